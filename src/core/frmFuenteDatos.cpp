/*
 * Lets the user choose between a desktop database file and a database server, creates the database
 * when it does not exist yet, and records the choice. Accepting runs one of two preparation
 * methods, which check the boxes and may create a database; only then are the connection profile
 * and the engine file written, in that order. The free functions do the creating and also serve
 * callers without this window. Errors travel through the shared Err(), so the code copies it
 * before any call that could overwrite it and clears it once the user has been told or has
 * declined.
 */
#include "frmFuenteDatos.h"

#include "Arranque.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Rutas.h"
#include "ui_frmFuenteDatos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

namespace vk {

namespace {
// The holder is a static inside a function, so it is built on first use and can be filled even
// while other static objects are still being initialized.
PreparacionBaseNueva& preparacion()
{
    static PreparacionBaseNueva f;
    return f;
}
}  // namespace

// Replaces whatever step was installed before; it takes effect for databases created from then on.
void establecerPreparacionBaseNueva(PreparacionBaseNueva preparar)
{
    preparacion() = std::move(preparar);
}

// The schema goes first because the installed step works on the connection to the new database.
// With no step installed, a successful schema is enough.
bool crearBaseDatosNueva(Conexion& c)
{
    return crearEsquema(c) && (!preparacion() || preparacion()(c));
}

// Call it only for a path where no database exists: on failure it deletes the file at that path.
// On success the new connection is already closed, and the caller opens its own.
bool crearBaseDatosEscritorio(const QString& archivo)
{
    if (!QDir().mkpath(QFileInfo(archivo).absolutePath())) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo crear la carpeta de ") + archivo);
        return false;
    }
    bool ok;
    {
        // The inner block ends the connection's life before the removal below, since Windows does
        // not delete a file that is still open.
        Conexion nueva;
        ParametrosConexion p;
        p.motor = kMotorEscritorio;
        p.archivo = archivo;
        ok = nueva.abrir(p) && crearBaseDatosNueva(nueva);
        // Closing may touch Err(), so the creation's own error is put back afterwards for the
        // caller to show.
        const ErrorActual e = Err();
        nueva.cerrar();
        Err() = e;
    }
    // A half-made database must not pass for an existing one at the next try. SQLite's companion
    // files go too (for datos.db, also datos.db-wal, datos.db-shm and datos.db-journal), as a
    // leftover journal could be applied to a later file of the same name.
    if (!ok)
        for (const char* sufijo : {"", "-wal", "-shm", "-journal"})
            QFile::remove(archivo + QLatin1String(sufijo));
    return ok;
}

// Recognizes the error by PostgreSQL's code 3D000 or, when the text lacks it, by the English or
// Spanish wording. A server answering in another language without the code gives false, and the
// user then gets the general list of causes.
bool esBaseDatosInexistente(const ErrorActual& e)
{
    static const QRegularExpression enIngles(QStringLiteral("database \".*\" does not exist"));
    const QString& t = e.descripcion;
    return t.contains(QLatin1String("3D000")) || enIngles.match(t).hasMatch() ||
           t.contains(QLatin1String("no existe la base de datos"), Qt::CaseInsensitive);
}

// 63 is PostgreSQL's usual limit for an identifier, in bytes, and each of these characters takes
// one. Clinica_01 is accepted; clinica-01 is refused for its hyphen, so its creation is not
// offered.
bool nombreBaseDatosCreable(const QString& nombre)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,63}$"));
    return valido.match(nombre).hasMatch();
}

// The result tells the caller what is left to say. NoOfrecida gives back the error found on entry,
// still to be shown; Rechazada and Creada leave Err() cleared; Fallo has already shown its error.
BaseServidorNueva ofrecerBaseDatosServidor(const ParametrosConexion& p, const QString& ubicacion)
{
    // Taken before the maintenance connection is tried, because that attempt can replace the error
    // the caller came with.
    const ErrorActual original = Err();
    auto noOfrecida = [&] {
        Err() = original;
        return BaseServidorNueva::NoOfrecida;
    };
    if (p.motor != kMotorServidor || !nombreBaseDatosCreable(p.baseDatos))
        return noOfrecida();
    // The server's maintenance database tells whether this login may create databases.
    Conexion admin;
    ParametrosConexion mantenimiento = p;
    mantenimiento.baseDatos = QStringLiteral("postgres");
    if (!admin.abrir(mantenimiento)) {
        // Cancelled by the user: nothing more is asked or said.
        if (Err().clase == ClaseError::Cancelada) {
            Err().limpiar();
            return BaseServidorNueva::Rechazada;
        }
        return noOfrecida();
    }
    bool ok = true;
    // A PostgreSQL superuser may create databases even without the rolcreatedb attribute, hence
    // both are looked at. A query that fails counts as no permission.
    const QVariant puede = admin.escalar(
        QStringLiteral("SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE rolname = current_user"), {}, &ok);
    if (!ok || !puede.toBool())
        return noOfrecida();
    if (MsgBox(QStringLiteral("No existe la base de datos ") + p.baseDatos + QStringLiteral(" en el servidor ") +
                   p.servidor + QStringLiteral(".\n¿ Desea crear una base de datos nueva de VAKELOR ?"),
               Icono::Pregunta, Botones::SiNo) != Respuesta::Si) {
        Err().limpiar();
        return BaseServidorNueva::Rechazada;
    }
    CursorEspera cursor;
    // The name was checked above (letters, digits, underscore) and is quoted as an
    // identifier, so it is created exactly as typed. UTF-8 where the server's
    // locale allows it, else the server's own encoding.
    const QString identificador = u'"' + p.baseDatos + u'"';
    // PostgreSQL accepts an encoding different from the template's only with template0. Any
    // failure of the first statement leads to the plain one, and only when both fail is an error
    // shown.
    if (!admin.ejecutar(QStringLiteral("CREATE DATABASE ") + identificador +
                        QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8'")) &&
        !admin.ejecutar(QStringLiteral("CREATE DATABASE ") + identificador)) {
        Mostrar_Error(ubicacion);
        return BaseServidorNueva::Fallo;
    }
    bool creada;
    {
        // This connection must be gone before the DROP DATABASE below: PostgreSQL refuses to drop
        // a database that has sessions connected.
        Conexion nueva;
        creada = nueva.abrir(p) && crearBaseDatosNueva(nueva);
        const ErrorActual e = Err();
        nueva.cerrar();
        Err() = e;
    }
    if (!creada) {
        // The drop runs through the same Err(), so the reason the creation failed is kept aside
        // and is what the user sees.
        const ErrorActual e = Err();
        admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + identificador);
        Err() = e;
        Mostrar_Error(ubicacion);
        return BaseServidorNueva::Fallo;
    }
    Err().limpiar();
    return BaseServidorNueva::Creada;
}

frmFuenteDatos::frmFuenteDatos(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmFuenteDatos>())
{
    ui->setupUi(this);
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &frmFuenteDatos::cmdAceptar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdExaminar, &QPushButton::clicked, this, &frmFuenteDatos::cmdExaminar_Click);
    connect(ui->optEscritorio, &QRadioButton::toggled, this, &frmFuenteDatos::optMotor_Click);
    connect(ui->optServidor, &QRadioButton::toggled, this, &frmFuenteDatos::optMotor_Click);

    // What a previous installation left, even from a damaged engine file, fills the boxes.
    const std::optional<ConfiguracionMotor> anterior = leerArchivoMotor();
    ConfiguracionMotor servidor;
    servidor.motor = kMotorServidor;
    if (anterior && anterior->motor == kMotorServidor)
        servidor = *anterior;
    const ParametrosConexion ps = parametrosConexion(servidor);
    // The file box starts from a default configuration, whatever the engine file held; only the
    // server boxes take values from it.
    const ParametrosConexion pe = parametrosConexion(ConfiguracionMotor{});
    ui->txtArchivo->setText(QDir::toNativeSeparators(pe.archivo));
    ui->txtServidor->setText(ps.servidor);
    ui->txtPuerto->setValue(ps.puerto);
    ui->txtBaseDatos->setText(ps.baseDatos);
    ui->txtUsuario->setText(ps.usuario);
    ui->txtClave->setText(ps.clave);
    (anterior && anterior->motor == kMotorServidor ? ui->optServidor : ui->optEscritorio)->setChecked(true);
    // Called directly because setChecked emits toggled only on a change: a button already checked
    // in the form would leave the frames as designed.
    optMotor_Click();
}

frmFuenteDatos::~frmFuenteDatos() = default;

// Reads both buttons instead of the signal's argument, so it gives the same result for either
// signal and when the constructor calls it.
void frmFuenteDatos::optMotor_Click()
{
    ui->fraEscritorio->setEnabled(ui->optEscritorio->isChecked());
    ui->fraServidor->setEnabled(ui->optServidor->isChecked());
}

void frmFuenteDatos::cmdExaminar_Click()
{
    const QString actual = QDir::fromNativeSeparators(ui->txtArchivo->text().trimmed());
    const QString carpeta = actual.isEmpty() ? carpetaDatos() : QFileInfo(actual).absolutePath();
    const QString ruta = servicioDialogos().abrirArchivo(
        this, QStringLiteral("Seleccione la base de datos de VAKELOR"), carpeta,
        QStringLiteral("Base de datos VAKELOR (*.db);;Todos los archivos (*)"));
    // A cancelled dialog returns an empty path, and the box keeps its text.
    if (!ruta.isEmpty())
        ui->txtArchivo->setText(QDir::toNativeSeparators(ruta));
}

// Fills `p` only on success. An existing file is accepted without being opened; a missing one is
// created after asking.
bool frmFuenteDatos::prepararEscritorio(ParametrosConexion& p)
{
    QString ruta = QDir::fromNativeSeparators(ui->txtArchivo->text().trimmed());
    if (ruta.isEmpty()) {
        MsgBox(QStringLiteral("Escriba el nombre del archivo de la base de datos."), Icono::Exclamacion);
        ui->txtArchivo->setFocus();
        return false;
    }
    // Must come before absoluteFilePath, which would resolve against the process's current
    // directory: datos.db means that file inside carpetaDatos().
    if (QDir::isRelativePath(ruta))
        ruta = unirRuta(carpetaDatos(), ruta);
    ruta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    if (QFileInfo(ruta).isDir()) {
        MsgBox(QStringLiteral("Escriba el nombre del archivo de la base de datos, no el de una carpeta."),
               Icono::Exclamacion);
        ui->txtArchivo->setFocus();
        return false;
    }
    if (!QFileInfo::exists(ruta)) {
        if (MsgBox(QStringLiteral("No existe la base de datos ") + QDir::toNativeSeparators(ruta) +
                       QStringLiteral(".\n¿ Desea crear una base de datos nueva de VAKELOR ?"),
                   Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
            return false;
        CursorEspera cursor;
        if (!crearBaseDatosEscritorio(ruta)) {
            Mostrar_Error(QStringLiteral("frmFuenteDatos(cmdAceptar_Click)"));
            return false;
        }
    }
    p.motor = kMotorEscritorio;
    p.archivo = ruta;
    return true;
}

// Server, port and database name go only into `p`, for the profile; engine, user and password also
// go into `c`, for the engine file. Both may be partly filled when it returns false.
bool frmFuenteDatos::prepararServidor(ParametrosConexion& p, ConfiguracionMotor& c)
{
    p.motor = c.motor = kMotorServidor;
    p.servidor = ui->txtServidor->text().trimmed();
    p.puerto = ui->txtPuerto->value();
    p.baseDatos = ui->txtBaseDatos->text().trimmed();
    p.usuario = c.usuario = ui->txtUsuario->text().trimmed();
    p.clave = c.clave = ui->txtClave->text();
    if (p.servidor.isEmpty() || p.baseDatos.isEmpty() || p.usuario.isEmpty()) {
        MsgBox(QStringLiteral("Escriba el servidor, la base de datos y el usuario."), Icono::Exclamacion);
        (p.servidor.isEmpty() ? ui->txtServidor : p.baseDatos.isEmpty() ? ui->txtBaseDatos : ui->txtUsuario)
            ->setFocus();
        return false;
    }
    // The user and password must come back the same from the engine file.
    if (interpretarArchivoMotor(textoArchivoMotor(c)) != c) {
        MsgBox(QStringLiteral("El usuario o la contraseña tienen caracteres que no se pueden guardar en el "
                              "archivo del motor de base de datos."),
               Icono::Exclamacion);
        return false;
    }
    CursorEspera cursor;
    // While the server is being reached (its window may come up), the buttons of this
    // window start nothing more.
    bloquearBotones(true);
    // Unlocks the buttons on every return below, whether the connection succeeded or not.
    const auto desbloquear = qScopeGuard([this] { bloquearBotones(false); });
    Conexion prueba;
    if (!prueba.abrir(p)) {
        // The user cancelled the attempt: the window stays as it was, for another try.
        if (Err().clase == ClaseError::Cancelada) {
            Err().limpiar();
            return false;
        }
        if (esBaseDatosInexistente(Err())) {
            switch (ofrecerBaseDatosServidor(p, QStringLiteral("frmFuenteDatos(cmdAceptar_Click)"))) {
            // The tables were already created there, so the check for an empty database below is
            // not needed.
            case BaseServidorNueva::Creada: return true;
            case BaseServidorNueva::Rechazada:
            case BaseServidorNueva::Fallo: return false;
            // Goes on to the general explanation, which relies on Err() holding the connection's
            // error again.
            case BaseServidorNueva::NoOfrecida: break;
            }
        }
        const QString detalle = Err().descripcion;
        Err().limpiar();
        MsgBox(textoCausasBaseDatos(kMotorServidor, detalle, false), Icono::Critico);
        return false;
    }
    // tablas() returns just a list, so a failure shows only in Err(). Cleared first and checked
    // after, it keeps a failed listing from being taken for an empty database.
    Err().limpiar();
    const bool vacia = prueba.tablas().isEmpty();
    if (Err().hay()) {
        Mostrar_Error(QStringLiteral("frmFuenteDatos(cmdAceptar_Click)"));
        return false;
    }
    if (vacia) {
        if (MsgBox(QStringLiteral("La base de datos ") + p.baseDatos +
                       QStringLiteral(" está vacía.\n¿ Desea crear en ella las tablas de VAKELOR ?"),
                   Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
            return false;
        // On failure the database is not dropped, unlike one made by ofrecerBaseDatosServidor:
        // this one existed before.
        if (!crearBaseDatosNueva(prueba)) {
            Mostrar_Error(QStringLiteral("frmFuenteDatos(cmdAceptar_Click)"));
            return false;
        }
    }
    return true;
}

void frmFuenteDatos::bloquearBotones(bool si)
{
    // A disabled button hands its focus on: the focus comes back where it was.
    if (si)
        focoAntesDeConectar_ = focusWidget();
    ui->cmdAceptar->setEnabled(!si);
    ui->cmdCancelar->setEnabled(!si);
    // Comes after the buttons are enabled again, since a disabled widget cannot take the focus.
    if (!si && focoAntesDeConectar_)
        focoAntesDeConectar_->setFocus();
}

void frmFuenteDatos::cmdAceptar_Click()
{
    ParametrosConexion p;
    ConfiguracionMotor c;
    // Only the chosen engine's boxes are checked. For the desktop engine `c` keeps its default
    // values.
    if (ui->optServidor->isChecked() ? !prepararServidor(p, c) : !prepararEscritorio(p))
        return;
    // With the engine file written over a profile not saved, the next start would
    // open the earlier profile's database without a word: the user is told why,
    // the engine file is left as it was (so the next start asks again), and the
    // window stays for another try.
    if (!guardarPerfilConexion(p)) {
        const QString razon = Err().descripcion;
        Err().limpiar();
        MsgBox(QStringLiteral("No fue posible guardar el perfil de la conexión en la configuración de la "
                              "instalación ") +
                   QDir::toNativeSeparators(rutaConfiguracionInstalacion()) + QStringLiteral(".\n[ ") +
                   razon + QStringLiteral(" ]"),
               Icono::Critico);
        return;
    }
    if (!escribirArchivoMotor(c)) {
        Mostrar_Error(QStringLiteral("frmFuenteDatos(cmdAceptar_Click)"));
        return;
    }
    // Set only once both writes have succeeded, so an accepted window always carries the
    // configuration that was written.
    configuracion_ = c;
    accept();
}

}  // namespace vk
