#include "frmSplash.h"

#include "ui_frmSplash.h"

#include "AvisosModulo.h"
#include "Claves.h"
#include "Conexion.h"
#include "CuentasIncorporadas.h"
#include "Dialecto.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "PlanosMaestros.h"
#include "Rutas.h"
#include "Version.h"
#include "frmCapturaEntorno.h"
#include "Arranque.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QProcess>

namespace vk {

int gIntentosLogin = 0;

VentanasLogin& ventanasLogin()
{
    static VentanasLogin v;
    return v;
}

namespace {

const QString kCuentaInicial = QStringLiteral("VAKELOR");
const QString kPerfilAdministrador = QStringLiteral("01");

QString tituloVersion() { return QStringLiteral("VAKELOR ") + versionPrograma(); }

// Address of the maker's update page (installation setting).
QString paginaActualizacion()
{
    const QString pagina =
        configuracionInstalacion()->value(QStringLiteral("Web/PaginaActualizacion")).toString().trimmed();
    return pagina.isEmpty() ? QStringLiteral("la página de actualizaciones de VAKELOR") : pagina;
}

bool esVocalTildada(const QString& t)
{
    static const QString vocales = QStringLiteral("áéíóúÁÉÍÓÚ");
    return t.size() == 1 && vocales.contains(t.at(0));
}

// Every login global, cleared at the start of each attempt so that nothing of an
// earlier attempt of the run stays behind.
void limpiarGlobalesLogin()
{
    gUsuario.clear();
    gNombreUsuario.clear();
    gCodPerfil.clear();
    gNomPerfil.clear();
    gNivelAcceso.clear();
    gSuperUsuario = false;
    gAdministrador = false;
    gCodIPSUsuario.clear();
    gUsuarioEnLinea.clear();
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmSplash>())
{
    ui->setupUi(this);
    ui->ProgressBar1->setVisible(false);
    ui->lblVersion->setText(QStringLiteral("Versión ") + versionPrograma());
    ui->lblFechaVersion->setText(fechaVersionConPuntos());
    if (!gNomInstitucion.isEmpty())
        ui->lbl_Inst->setText(gNomInstitucion);
    ui->TxtNombreUsuario->installEventFilter(this);
    ui->TxtLogin->installEventFilter(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmSplash::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmSplash::cmdCancel_Click);
    connect(ui->cmdUpdate, &QPushButton::clicked, this, &frmSplash::cmdUpdate_Click);
}

frmSplash::~frmSplash() = default;

void frmSplash::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    mostrarMotor();
    if (!mostrada_) {
        mostrada_ = true;
        ui->TxtNombreUsuario->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool frmSplash::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->TxtNombreUsuario && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        if (t.size() == 1 && t.at(0).isPrint()) {
            if (esVocalTildada(t))
                return true;  // accented vowels are not part of a login name
            const QString mayuscula = t.toUpper();
            if (mayuscula != t) {
                ui->TxtNombreUsuario->insert(mayuscula);
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        // Focus that comes and goes with a message box or with another window is
        // not the user moving between the boxes.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            if (objeto == ui->TxtLogin && evento->type() == QEvent::FocusIn)
                txtLogin_GotFocus();
            else if (objeto == ui->TxtNombreUsuario && evento->type() == QEvent::FocusOut)
                txtNombreUsuario_LostFocus();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The engine in use and where the data is: the server of the server engine, or
// this workstation's database file.
void frmSplash::mostrarMotor()
{
    const bool servidor = gMotorBD == QLatin1String("S");
    if (servidor)
        ui->lblMotor->setText(QStringLiteral("Motor BD: PostgreSQL"));
    else if (gMotorBD == QLatin1String("A"))
        ui->lblMotor->setText(QStringLiteral("Motor BD: SQLite (archivo)"));
    if (!gConexion.abierta())
        return;
    const ParametrosConexion& p = gConexion.parametros();
    if (servidor) {
        ui->lblServidor->setText(QStringLiteral("Servidor : %1:%2 (%3)").arg(p.servidor).arg(p.puerto).arg(p.baseDatos));
        ui->lblServidor->setToolTip(QString());
    } else {
        ui->lblServidor->setText(QStringLiteral("Servidor : este equipo (") + QFileInfo(p.archivo).fileName() +
                                 u')');
        ui->lblServidor->setToolTip(QDir::toNativeSeparators(p.archivo));
    }
}

void frmSplash::seleccionar(QLineEdit* caja)
{
    caja->setFocus(Qt::OtherFocusReason);
    caja->selectAll();
}

// The name test, run when the password box gets the focus.
void frmSplash::txtLogin_GotFocus()
{
    const QString nombre = ui->TxtNombreUsuario->text();
    if (cuentaIncorporada(nombre) != CuentaIncorporada::Ninguna)
        return;
    if (nombre.isEmpty()) {
        MsgBox(QStringLiteral("Digite el nombre del Usuario"), Icono::Critico);
        return;
    }
    probarNombre(QStringLiteral("frmSplash(txtLogin_GotFocus)"));
}

// Whether the name typed is an account that may log in; when it is not, says so
// and gives the name box the focus. Run by the password box's focus and again by
// "&Aceptar", whatever path the focus took.
bool frmSplash::probarNombre(const QString& ubicacion)
{
    bool ok = true;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT NombreUsuario FROM Usuarios WHERE NombreUsuario = ? AND (Inicio = ? OR Inicio IS NULL)"),
        {ui->TxtNombreUsuario->text(), false}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    if (fila) {
        gLoginIniciado = true;
        return true;
    }
    MsgBox(QStringLiteral("Digite un Nombre válido de Usuario"), Icono::Critico);
    seleccionar(ui->TxtNombreUsuario);
    return false;
}

// Leaving the name box with the initial account's name while the administrator
// profile is already held by more than one account.
void frmSplash::txtNombreUsuario_LostFocus()
{
    cuentaInicialPermitida(QStringLiteral("frmSplash(txtNombreUsuario)"));
}

// False (after saying so) when the name is the initial account's and more than
// one account holds the administrator profile.
bool frmSplash::cuentaInicialPermitida(const QString& ubicacion)
{
    if (ui->TxtNombreUsuario->text() != kCuentaInicial)
        return true;
    bool ok = true;
    const QVariant total = gConexion.escalar(
        QStringLiteral("SELECT COUNT(1) AS TOT FROM Usuarios WHERE strCodPerfil = ?"), {kPerfilAdministrador}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    if (total.toLongLong() > 1) {
        MsgBox(QStringLiteral("Digite un nombre de usuario válido"), Icono::Critico);
        seleccionar(ui->TxtNombreUsuario);
        return false;
    }
    return true;
}

void frmSplash::terminar()
{
    resultado_ = Resultado::Terminado;
    done(QDialog::Rejected);
}

void frmSplash::fallaClave()
{
    ++gIntentosLogin;
    if (gIntentosLogin >= 3) {
        terminar();
        return;
    }
    MsgBox(QStringLiteral("El usuario y/o la contraseña es incorrecto(a)"), Icono::Critico);
    seleccionar(ui->TxtLogin);
}

// Claims the account's on-line flag; of two workstations logging the same account
// in at the same moment, exactly one gets it.
bool frmSplash::reclamarEnLinea(const QString& nombre)
{
    const ResultadoEnLinea r = UsuariosEnLinea(nombre, true);
    if (r == ResultadoEnLinea::Hecho)
        return true;
    if (r == ResultadoEnLinea::YaEnLinea)
        MsgBox(QStringLiteral("Otra persona ya esta trabajando en ") + tituloVersion() +
                   QStringLiteral(" con este usuario y contraseña.") + QStringLiteral("\n\n") +
                   QStringLiteral(" O es posible que su usuario se encuentre bloqueado, solícite al administrador "
                                  "del sistema desbloquear su usuario."),
               Icono::Critico, Botones::Aceptar, QStringLiteral("VERIFIQUE"));
    return false;
}

void frmSplash::cmdOK_Click()
{
    limpiarGlobalesLogin();
    const QString ubicacion = QStringLiteral("frmSplash(cmdOk_Click)");

    // The database must be at least as recent as the program.
    bool ok = true;
    const auto entorno = gConexion.primeraFila(QStringLiteral("SELECT strFecha_BD FROM tblEntornoSis"), {}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (!entorno || entorno->esNulo(u"strFecha_BD") ||
        entorno->texto(u"strFecha_BD") < QLatin1String(kFechaVersion)) {
        const QString fecha = entorno ? entorno->texto(u"strFecha_BD") : QString();
        MsgBox(QStringLiteral("La última actualización de su base de datos fué realizada en la fecha: ") + fecha +
                   QStringLiteral("\n \nDebe volver a actualizarla ejecutando el utilitario Update_Vakelor_") +
                   versionPrograma() + QStringLiteral(".(") + QLatin1String(kFechaVersion) +
                   QStringLiteral(")\n \nObténgalo en ") + paginaActualizacion() +
                   QStringLiteral("\no solicítelo al grupo de desarrollo de la ZUKO."),
               Icono::Critico, Botones::Aceptar, tituloVersion());
        terminar();
        return;
    }

    // Incomplete process tables are reloaded from the master files.
    const QVariant procesos =
        gConexion.escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL_REG FROM tblProcesos"), {}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (procesos.toLongLong() < kMinimoProcesos) {
        AvisosModulo avisos;
        const ResultadoPlanos r = CargarPlanosProcesos(avisos);
        MostrarAvisos(avisos);
        if (r == ResultadoPlanos::SinCarpeta) {
            terminar();
            return;
        }
    }

    const QString nombre = ui->TxtNombreUsuario->text();
    const QString clave = ui->TxtLogin->text();
    gUsuario = nombre.trimmed().toUpper();

    // Built-in accounts: each name accepts only its own password.
    const CuentaIncorporada incorporada = cuentaIncorporada(nombre);
    if (incorporada != CuentaIncorporada::Ninguna) {
        // Enter pressed in the name box is no attempt yet: the password is asked.
        if (clave.isEmpty()) {
            MsgBox(QStringLiteral("Digite la Contraseña de acceso"), Icono::Critico);
            ui->TxtLogin->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Their passwords are the database's, the same on every workstation.
        const bool aceptada = verificarClaveIncorporada(incorporada, clave, gConexion, &ok);
        if (!ok) {
            Mostrar_Error(ubicacion);
            return;
        }
        if (!aceptada) {
            fallaClave();
            return;
        }
        if (incorporada == CuentaIncorporada::Superusuario) {
            // The superuser leaves the on-line flags alone: it is the account that
            // unlocks the others, so no flag may ever lock it out.
            gNombreUsuario = nombre;
            gNivelAcceso = QStringLiteral("S");
            gSuperUsuario = true;
            textoEstado_ = QStringLiteral("SUPER ADMINISTRADOR");
            resultado_ = Resultado::Aceptado;
            accept();
            return;
        }
        // The institution account gets a row of its own, switched off for the
        // ordinary login, so that its on-line flag is kept and counted like any other.
        const auto fila = gConexion.primeraFila(QStringLiteral("SELECT NombreUsuario FROM Usuarios WHERE "
                                                               "NombreUsuario = ?"),
                                                {nombre}, &ok);
        if (!ok) {
            Mostrar_Error(ubicacion);
            return;
        }
        if (!fila &&
            !gConexion.ejecutar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, Inicio, "
                                               "strCodPerfil, logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {QVariant(QMetaType::fromType<QString>()), nombre, nombre, true,
                                 QVariant(QMetaType::fromType<QString>()), false,
                                 QVariant(QMetaType::fromType<QString>())})) {
            // Another workstation may have just created it: the claim decides.
            Err().limpiar();
        }
        if (!reclamarEnLinea(nombre))
            return;
        gUsuarioEnLinea = nombre;
        gNombreUsuario = nombre;
        gCodPerfil = QStringLiteral("00");
        gNivelAcceso = QStringLiteral("A");
        gSuperUsuario = false;
        gAdministrador = true;
        textoEstado_ = QStringLiteral("ADMINISTRADOR IPS");
        resultado_ = Resultado::Aceptado;
        accept();
        return;
    }

    if (nombre.isEmpty()) {
        MsgBox(QStringLiteral("Digite el Nombre del Usuario"), Icono::Critico);
        ui->TxtNombreUsuario->setFocus(Qt::OtherFocusReason);
        return;
    }
    // What the boxes' focus checks test, tested again on what they hold now: Enter
    // or a focus moved by the program does not run those checks.
    if (!cuentaInicialPermitida(ubicacion) || !probarNombre(ubicacion))
        return;
    if (clave.isEmpty()) {
        MsgBox(QStringLiteral("Digite la Contraseña de acceso"), Icono::Critico);
        ui->TxtLogin->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Dialecto dialecto = Dialecto::de();
    gVerdadero = dialecto.verdadero();
    gFalso = dialecto.falso();

    // The account. One that is switched off (Inicio) is no account for the login.
    const auto cuenta = gConexion.primeraFila(
        QStringLiteral("SELECT Clave, NombreUsuario, NombreCompleto, Inicio, strCodPerfil, strCodIPS "
                       "FROM Usuarios WHERE NombreUsuario = ?"),
        {nombre}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (!cuenta || cuenta->logico(u"Inicio")) {
        MsgBox(QStringLiteral("Digite un Nombre válido de Usuario"), Icono::Critico);
        seleccionar(ui->TxtNombreUsuario);
        return;
    }

    bool legado = false;
    const bool aceptada = VerificarClave(cuenta->texto(u"Clave"), clave, &legado);
    if (!gLoginIniciado) {
        MsgBox(QStringLiteral("Digite un Nombre válido de Usuario"), Icono::Critico);
        seleccionar(ui->TxtNombreUsuario);
        return;
    }
    if (!aceptada) {
        fallaClave();
        return;
    }
    if (legado) {
        // A password kept by an earlier version is stored as a hash from now on.
        const QString hash = HashClave(clave);
        if (!hash.isEmpty() &&
            !gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE NombreUsuario = ?"),
                                {hash, nombre}))
            Mostrar_Error(ubicacion);
    }

    if (!reclamarEnLinea(nombre))
        return;
    gUsuarioEnLinea = nombre;

    // From here on a failure gives the account back, so that it is not left on line
    // with nobody working in it.
    const auto soltar = [&] {
        Mostrar_Error(ubicacion);
        UsuariosEnLinea(nombre, false);
        limpiarGlobalesLogin();
    };
    gCodIPSUsuario = cuenta->texto(u"strCodIPS").trimmed();
    gCodPerfil = cuenta->texto(u"strCodPerfil");
    gNombreUsuario = cuenta->texto(u"NombreCompleto");
    const auto perfil = gConexion.primeraFila(
        QStringLiteral("SELECT strNomPerfil, logAdmin FROM tblPerfiles WHERE strCodPerfil = ?"), {gCodPerfil}, &ok);
    if (!ok) {
        soltar();
        return;
    }
    if (perfil) {
        gNomPerfil = perfil->texto(u"strNomPerfil");
        gAdministrador = perfil->logico(u"logAdmin");
        gNivelAcceso = gAdministrador ? QStringLiteral("A") : QStringLiteral("O");
    }

    ofrecerActualizacion();

    if (!gNombreUsuario.isEmpty())
        textoEstado_ = gNombreUsuario + QStringLiteral(" : ") + gNomPerfil;
    resultado_ = Resultado::Aceptado;
    hide();
    mostrarLoNuevo();
    accept();
}

// Once a month the batch update of ages and adequate schedules is offered, when
// this build has the window that does it.
void frmSplash::ofrecerActualizacion()
{
    if (!ventanasLogin().actualizarEdadesEsquemas)
        return;
    const QDate hoy = QDate::currentDate();
    if (hoy.year() == gAnoUltimaAct && hoy.month() == gMesUltimaAct)
        return;
    ui->ProgressBar1->setVisible(false);
    if (MsgBox(QStringLiteral("Desea Actualizar edades y esquemas adecuados en este momento ?'"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    bool ok = true;
    if (HayUsuariosEnLinea(QString(), &ok)) {
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmSplash(cmdOk_Click)"));
            return;
        }
        MsgBox(QStringLiteral("En este momento no es conveniente realizar las Actualizaciones de este módulo.\n"
                              "Porque hay mas usuarios en línea. Inténtelo mas tarde."),
               Icono::Critico);
        return;  // the login goes on to the main window
    }
    ventanasLogin().actualizarEdadesEsquemas(this);
}

void frmSplash::mostrarLoNuevo()
{
    if (!ventanasLogin().loNuevo)
        return;
    bool ok = true;
    const auto fila = gConexion.primeraFila(QStringLiteral("SELECT logNoMostrarNew FROM tblEntornoSis"), {}, &ok);
    if (!ok) {
        Err().limpiar();
        return;
    }
    if (fila && (fila->esNulo(u"logNoMostrarNew") || !fila->logico(u"logNoMostrarNew")))
        ventanasLogin().loNuevo(parentWidget());
}

void frmSplash::cmdCancel_Click()
{
    AvisosModulo avisos;
    Exportar_UsuariosSistema(avisos);
    MostrarAvisos(avisos);
    resultado_ = Resultado::Cerrado;
    QDialog::reject();
}

void frmSplash::reject()
{
    if (resultado_ == Resultado::Abierta)
        cmdCancel_Click();
    else
        QDialog::reject();
}

void frmSplash::closeEvent(QCloseEvent* evento)
{
    if (resultado_ == Resultado::Abierta) {
        evento->ignore();
        cmdCancel_Click();
        return;
    }
    QDialog::closeEvent(evento);
}

void frmSplash::cmdUpdate_Click()
{
    // The update program of this version, in the "Update" folder beside the
    // program, named as this platform names programs.
#ifdef Q_OS_WIN
    const QString archivo = QStringLiteral("Update_Vakelor_") + versionPrograma() + QStringLiteral(".exe");
#else
    const QString archivo = QStringLiteral("Update_Vakelor_") + versionPrograma();
#endif
    const QString carpeta = unirRuta(QCoreApplication::applicationDirPath(), QStringLiteral("Update"));
    const QString ruta = unirRuta(carpeta, archivo);
    if (!QFileInfo(ruta).isExecutable()) {
        MsgBox(QStringLiteral("Esta instalación no tiene el programa de actualización ") + archivo +
                   QStringLiteral("\nSe busca en la carpeta ") + QDir::toNativeSeparators(carpeta) +
                   QStringLiteral("\n\nSi aún no lo tiene, descárguelo de ") + paginaActualizacion() +
                   QStringLiteral("\no solicítelo al grupo de desarrollo de la ZUKO."),
               Icono::Informacion, Botones::Aceptar, tituloVersion());
        return;
    }
    if (!QProcess::startDetached(ruta, {}, QFileInfo(ruta).absolutePath())) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible ejecutar ") + QDir::toNativeSeparators(ruta));
        Mostrar_Error(QStringLiteral("frmSplash(cmdUpdate)"));
    }
}

bool IngresarAlSistema(QString* textoEstado)
{
    bool aceptado;
    {
        frmSplash ventana;
        ventana.exec();
        if (textoEstado)
            *textoEstado = ventana.textoEstado();
        aceptado = ventana.resultado() == frmSplash::Resultado::Aceptado;
    }
    if (aceptado)
        ofrecerFijarClavesIncorporadas();
    return aceptado;
}

void ofrecerFijarClavesIncorporadas()
{
    // Who may set them proved it at the login: an ordinary account (built-in ones
    // leave gUsuarioEnLinea or the profile apart) of the administrator profile.
    if (gSuperUsuario || gUsuarioEnLinea.isEmpty() ||
        cuentaIncorporada(gUsuarioEnLinea) != CuentaIncorporada::Ninguna || gCodPerfil != kPerfilAdministrador)
        return;
    bool ok = true;
    QStringList faltan;
    for (CuentaIncorporada c : {CuentaIncorporada::Superusuario, CuentaIncorporada::Institucion}) {
        if (!tieneClaveIncorporada(c, gConexion, &ok))
            faltan.append(c == CuentaIncorporada::Superusuario ? nombreCuentaSuperusuario()
                                                               : nombreCuentaInstitucion());
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmSplash(ofrecerFijarClavesIncorporadas)"));
            return;
        }
    }
    if (faltan.isEmpty())
        return;
    // The database is installed: its passwords come from the workstation that installed
    // it, and only the database's administrator, by SQL, may open the way to setting
    // lost ones. Without that, this login is asked nothing.
    const bool autorizada = autorizacionFijarClaves(gConexion, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmSplash(ofrecerFijarClavesIncorporadas)"));
        return;
    }
    if (!autorizada)
        return;
    const bool una = faltan.size() == 1;
    const QString texto =
        (una ? QStringLiteral("La base de datos no tiene la contraseña de la cuenta incorporada ") + faltan.first() +
                   QStringLiteral(", que sigue cerrada.")
             : QStringLiteral("La base de datos no tiene las contraseñas de las cuentas incorporadas ") +
                   faltan.join(QStringLiteral(" y ")) + QStringLiteral(", que siguen cerradas.")) +
        QStringLiteral(" Si el equipo donde se instaló VAKELOR las guarda todavía en su archivo vakelor.ini, "
                       "las llevará a la base de datos cuando inicie esta versión: espere a que lo haga.\n\n"
                       "El administrador de la base de datos autorizó fijarlas de nuevo: si ya ningún equipo las "
                       "guarda, usted, como administrador del sistema, puede fijarlas ahora. ¿Desea fijarlas ahora?");
    if (MsgBox(texto, Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;
    frmCapturaEntorno captura(nullptr, true);
    if (captura.exec() == QDialog::Accepted && !CargarEntorno(&ok) && !ok)
        Mostrar_Error(QStringLiteral("frmSplash(ofrecerFijarClavesIncorporadas)"));
}

}  // namespace vk
