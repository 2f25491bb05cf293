#include "frmCapturaEntorno.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "GlobalesServicios.h"
#include "Mensajes.h"
#include "Progreso.h"
#include "ModGeneral.h"
#include "Rutas.h"
#include "Version.h"
#include "ui_frmCapturaEntorno.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>

namespace vk {

namespace {
const QString kUbicacionCarga = QStringLiteral("frmCapturaEntorno(Form_Load)");
}

ClavesIncorporadasNuevas& clavesIncorporadasNuevas()
{
    static ClavesIncorporadasNuevas c;
    return c;
}

bool LlevarClavesIncorporadas(QStringList* avisos)
{
    const ClavesIncorporadasNuevas& claves = clavesIncorporadasNuevas();
    return !claves.llevar || claves.llevar(avisos);
}

frmCapturaEntorno::frmCapturaEntorno(QWidget* padre, bool fijarClaves)
    : QDialog(padre), fijarClaves_(fijarClaves), ui(std::make_unique<Ui::frmCapturaEntorno>())
{
    ui->setupUi(this);
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &frmCapturaEntorno::cmdAceptar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // A row left half-written keeps what it has; a new installation starts in the default country.
    QString codPais = QStringLiteral("057");
    bool ok = true;
    if (const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEntornoSis"), {}, &ok)) {
        ui->txtNomInst->setText(f->texto(u"strNomInst"));
        instalada_ = !f->texto(u"strNomInst").trimmed().isEmpty();
        if (!f->texto(u"strCodPais").isEmpty())
            codPais = f->texto(u"strCodPais");
        codDeptoInicial_ = f->texto(u"strCodDepto");
        codMpioInicial_ = f->texto(u"strCodMpio");
    }
    if (!ok)
        Mostrar_Error(kUbicacionCarga);

    // The built-in passwords are asked only while the database has none of its own,
    // and on an installed database only of who may set them: anybody else typing
    // them there would become the superuser.
    const ClavesIncorporadasNuevas& claves = clavesIncorporadasNuevas();
    if (claves.falta && claves.guardar && ok && (!instalada_ || fijarClaves_)) {
        bool leidas = true;
        pideSuper_ = claves.falta(true, &leidas);
        if (leidas)
            pideIPS_ = claves.falta(false, &leidas);
        if (!leidas) {
            pideSuper_ = pideIPS_ = false;
            Mostrar_Error(kUbicacionCarga);
        }
    }
    ui->lblClaveSuper->setText(QStringLiteral("&Superusuario (") + nombreCuentaSuperusuario() + QStringLiteral("):"));
    ui->lblClaveIPS->setText(QStringLiteral("Administrador de la ins&titución (") + nombreCuentaInstitucion() +
                             QStringLiteral("):"));
    for (QWidget* w : {static_cast<QWidget*>(ui->lblClaveSuper), static_cast<QWidget*>(ui->txtClaveSuper),
                       static_cast<QWidget*>(ui->lblClaveSuper2), static_cast<QWidget*>(ui->txtClaveSuper2)})
        w->setVisible(pideSuper_);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblClaveIPS), static_cast<QWidget*>(ui->txtClaveIPS),
                       static_cast<QWidget*>(ui->lblClaveIPS2), static_cast<QWidget*>(ui->txtClaveIPS2)})
        w->setVisible(pideIPS_);
    ui->grpClaves->setVisible(pideSuper_ || pideIPS_);
    if (!ui->grpClaves->isVisibleTo(this))
        resize(width(), minimumSizeHint().height());

    if (llenar(ui->cboPais, QStringLiteral("SELECT strCodPais AS codigo, strNomPais AS nombre FROM tblPaises "
                                           "ORDER BY strNomPais"),
               {}, codPais))
        cboPais_Click();
    connect(ui->cboPais, &QComboBox::currentIndexChanged, this, &frmCapturaEntorno::cboPais_Click);
    connect(ui->cboDepto, &QComboBox::currentIndexChanged, this, &frmCapturaEntorno::cboDepto_Click);
    explicar();
}

void frmCapturaEntorno::explicar()
{
    // The window opens on a new database, whose row, when it has one, holds no
    // institution yet; and again for an installation made before its geography was
    // typed, once the database knows the department or municipality it lacks.
    QString t;
    if (!instalada_) {
        t = QStringLiteral("Esta base de datos todavía no tiene los datos de la instalación: es la primera vez que "
                           "se abre. Escriba los datos de la institución donde se instala VAKELOR.");
        if (ui->cboPais->currentIndex() >= 0 && ui->cboDepto->count() > 0 && ui->cboMpio->count() > 0)
            t += QStringLiteral(" Se piden solo esta vez.");
        else if (ui->cboPais->currentIndex() >= 0 && ui->cboDepto->count() == 0)
            t += QStringLiteral("\n\nLa base de datos aún no tiene departamentos de este país: la instalación queda "
                                "sin departamento ni municipio hasta que se escriban en Tablas › Ubicación "
                                "geográfica; entonces esta ventana los pedirá al iniciar.");
        else if (ui->cboDepto->currentIndex() >= 0 && ui->cboMpio->count() == 0)
            t += QStringLiteral("\n\nLa base de datos aún no tiene municipios de este departamento: la instalación "
                                "queda sin municipio hasta que se escriban en Tablas › Ubicación geográfica; "
                                "entonces esta ventana lo pedirá al iniciar.");
    } else {
        // An installed database whose built-in passwords no workstation brought,
        // opened for an administrator to set them; and an installation made before
        // its geography was typed. The window may open for both.
        const bool pideClaves = pideSuper_ || pideIPS_;
        QStringList partes;
        if (pideClaves)
            partes.append(QStringLiteral(
                "La base de datos no tiene todavía las contraseñas de las cuentas incorporadas. Como "
                "administrador del sistema, escríbalas: se guardan en la base de datos y valen en todos los "
                "equipos que trabajan con ella. Si cancela, esas cuentas siguen cerradas."));
        const bool faltaLugar = codDeptoInicial_.isEmpty() ? ui->cboDepto->count() > 0
                                                           : codMpioInicial_.isEmpty() && ui->cboMpio->count() > 0;
        if (!pideClaves || faltaLugar)
            partes.append(codDeptoInicial_.isEmpty()
                              ? QStringLiteral("La instalación se hizo cuando la base de datos no tenía "
                                               "departamentos. Ya los tiene: seleccione el departamento y el "
                                               "municipio de la institución. Si cancela, la instalación sigue sin "
                                               "ellos y se le pedirán al iniciar de nuevo.")
                              : QStringLiteral("La instalación se hizo cuando la base de datos no tenía municipios "
                                               "de su departamento. Ya los tiene: seleccione el municipio de la "
                                               "institución. Si cancela, la instalación sigue sin él y se le "
                                               "pedirá al iniciar de nuevo."));
        t = partes.join(QStringLiteral("\n\n"));
    }
    ui->lblInstrucciones->setText(t);
    // A longer reason must not squeeze the texts below it: the window grows to hold
    // every wrapped line at its width.
    if (QLayout* l = layout()) {
        l->activate();
        const int alto = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
        if (alto > height())
            resize(width(), alto);
    }
}

frmCapturaEntorno::~frmCapturaEntorno() = default;

bool frmCapturaEntorno::llenar(QComboBox* lista, const QString& sql, const QVariantList& valores,
                               const QString& codigo)
{
    const QSignalBlocker bloqueo(lista);
    lista->clear();
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacionCarga);
        return false;
    }
    for (const Fila& f : filas)
        lista->addItem(f.texto(u"nombre"), f.texto(u"codigo"));
    lista->setCurrentIndex(lista->findData(codigo));
    if (lista->currentIndex() < 0 && lista->count() == 1)
        lista->setCurrentIndex(0);
    lista->setEnabled(lista->count() > 0);
    return true;
}

void frmCapturaEntorno::cboPais_Click()
{
    llenar(ui->cboDepto,
           QStringLiteral("SELECT strCodDepto AS codigo, strNomDepto AS nombre FROM tblDeptos WHERE strCodPais = ? "
                          "ORDER BY strNomDepto"),
           {ui->cboPais->currentData().toString()}, codDeptoInicial_);
    cboDepto_Click();
}

void frmCapturaEntorno::cboDepto_Click()
{
    llenar(ui->cboMpio,
           QStringLiteral("SELECT strCodMpio AS codigo, strNomMpio AS nombre FROM tblMpios WHERE strCodPais = ? "
                          "AND strCodDepto = ? ORDER BY strNomMpio"),
           {ui->cboPais->currentData().toString(), ui->cboDepto->currentData().toString()}, codMpioInicial_);
    explicar();
}

void frmCapturaEntorno::cmdAceptar_Click()
{
    if (ui->txtNomInst->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Escriba el nombre de la institución."), Icono::Exclamacion);
        ui->txtNomInst->setFocus();
        return;
    }
    // Each place is asked whenever the database knows some for the level above; a
    // database whose geography is not loaded yet is installed without them.
    const struct {
        QComboBox* lista;
        const char* mensaje;
    } listas[] = {{ui->cboPais, "Seleccione el país."},
                  {ui->cboDepto, "Seleccione el departamento."},
                  {ui->cboMpio, "Seleccione el municipio."}};
    for (const auto& l : listas)
        if (l.lista->count() > 0 && l.lista->currentIndex() < 0) {
            MsgBox(QString::fromUtf8(l.mensaje), Icono::Exclamacion);
            l.lista->setFocus();
            return;
        }
    if (!clavesValidas())
        return;
    if (pideSuper_ || pideIPS_) {
        // The row goes in the passwords' own transaction: a row written with no password
        // kept would leave the accounts closed without asking again, and of two windows
        // on a new database the one whose passwords are kept keeps its row with them.
        // When another workstation's stand, its row stands with them: nothing typed
        // here is written, and the start goes on with that installation.
        const Claves claves = guardarClaves();
        if (claves == Claves::Fallo)
            return;
        // Only the passwords were refused: the place asked for is kept alone.
        if (claves == Claves::SinAutorizacion && !grabar())
            return;
    } else if (!grabar()) {
        return;
    }
    accept();
}

// Each password asked: not empty, long enough, and typed the same twice.
bool frmCapturaEntorno::clavesValidas()
{
    const struct {
        bool pide;
        QLineEdit* clave;
        QLineEdit* confirmacion;
        QString cuenta;
    } claves[] = {{pideSuper_, ui->txtClaveSuper, ui->txtClaveSuper2, QStringLiteral("del superusuario")},
                  {pideIPS_, ui->txtClaveIPS, ui->txtClaveIPS2,
                   QStringLiteral("del administrador de la institución")}};
    for (const auto& c : claves) {
        if (!c.pide)
            continue;
        if (c.clave->text().size() < kLargoMinimoClaveIncorporada) {
            MsgBox(QStringLiteral("Escriba la contraseña ") + c.cuenta +
                       QStringLiteral(", de %1 a 10 caracteres.").arg(kLargoMinimoClaveIncorporada),
                   Icono::Exclamacion);
            c.clave->setFocus();
            c.clave->selectAll();
            return false;
        }
        if (c.confirmacion->text() != c.clave->text()) {
            MsgBox(QStringLiteral("La confirmación de la contraseña ") + c.cuenta +
                       QStringLiteral(" no coincide. Escríbala de nuevo."),
                   Icono::Exclamacion);
            c.confirmacion->clear();
            c.confirmacion->setFocus();
            return false;
        }
    }
    return true;
}

frmCapturaEntorno::Claves frmCapturaEntorno::guardarClaves()
{
    const ClavesIncorporadasNuevas& claves = clavesIncorporadasNuevas();
    ClavesNoGuardadas no;
    bool ok;
    {
        CursorEspera cursor;  // a password hash takes a moment, by design
        // Both together, and on an installed database only as its administrator
        // authorized; the row with them. What is to be said waits for the end of the
        // transaction.
        ok = claves.guardar(pideSuper_ ? ui->txtClaveSuper->text() : QString(),
                            pideIPS_ ? ui->txtClaveIPS->text() : QString(), instalada_, &no,
                            [this] { return escribirEntorno(); });
    }
    if (!ok) {
        if (Err().numero == kErrorPermisoServidor) {
            MsgBox(Err().descripcion, Icono::Critico);
            Err().limpiar();
        } else {
            Mostrar_Error(QStringLiteral("frmCapturaEntorno(cmdAceptar_Click)"));
        }
        return Claves::Fallo;
    }
    // Another workstation set them while this window was open: the first one set
    // stays, and what was typed here is not kept.
    if (no.yaSuperusuario || no.yaInstitucion) {
        QStringList cuentas;
        if (no.yaSuperusuario)
            cuentas.append(nombreCuentaSuperusuario());
        if (no.yaInstitucion)
            cuentas.append(nombreCuentaInstitucion());
        const bool una = cuentas.size() == 1;
        MsgBox((una ? QStringLiteral("La contraseña de la cuenta incorporada ") + cuentas.first() +
                          QStringLiteral(" ya fue fijada por otra estación mientras se escribía aquí. VAKELOR "
                                         "conserva la de la base de datos y no guardó la que usted escribió: "
                                         "ingrese con la fijada en la otra estación.")
                    : QStringLiteral("Las contraseñas de las cuentas incorporadas ") +
                          cuentas.join(QStringLiteral(" y ")) +
                          QStringLiteral(" ya fueron fijadas por otra estación mientras se escribían aquí. VAKELOR "
                                         "conserva las de la base de datos y no guardó las que usted escribió: "
                                         "ingrese con las fijadas en la otra estación.")),
               Icono::Exclamacion);
        return Claves::DeOtraEstacion;
    }
    if (no.sinAutorizacion) {
        MsgBox(QStringLiteral("El administrador de la base de datos ya no autoriza fijar las contraseñas de las "
                              "cuentas incorporadas: VAKELOR no guardó las que usted escribió, y esas cuentas "
                              "siguen cerradas."),
               Icono::Exclamacion);
        return Claves::SinAutorizacion;
    }
    return Claves::Guardadas;
}

bool frmCapturaEntorno::grabar()
{
    bool ok;
    {
        Transaccion tx;
        ok = tx.iniciada() && escribirEntorno() && tx.confirmar();
    }
    // Said once the transaction is undone.
    if (!ok)
        Mostrar_Error(QStringLiteral("frmCapturaEntorno(cmdAceptar_Click)"));
    return ok;
}

bool frmCapturaEntorno::escribirEntorno()
{
    auto codigo = [](QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); };
    auto nombre = [](QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
    // The desktop database's folder; a server keeps what the row had.
    const QVariant rutaDatos = gConexion.esServidor()
                                   ? QVariant()
                                   : QVariant(QFileInfo(gConexion.parametros().archivo).absolutePath());
    const QVariantList valores{ui->txtNomInst->text().trimmed(),
                               codigo(ui->cboPais),
                               nombre(ui->cboPais),
                               codigo(ui->cboDepto),
                               nombre(ui->cboDepto),
                               codigo(ui->cboMpio),
                               nombre(ui->cboMpio),
                               rutaDatos,
                               QString::fromLatin1(kFechaVersion)};
    bool ok = true;
    const qint64 filas =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblEntornoSis"), {}, &ok).toLongLong();
    if (!ok)
        return false;
    if (filas == 0)
        return gConexion.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strNomInst, strCodPais, strNomPais, "
                                                 "strCodDepto, strNomDepto, strCodMpio, strNomMpio, strRutaDatos, "
                                                 "strFecha_BD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  valores);
    // The one row of the installation; a row without version date gets the program's.
    return gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = ?, strCodPais = ?, "
                                             "strNomPais = ?, strCodDepto = ?, strNomDepto = ?, strCodMpio = ?, "
                                             "strNomMpio = ?, strRutaDatos = COALESCE(?, strRutaDatos), "
                                             "strFecha_BD = COALESCE(strFecha_BD, ?)"),
                              valores);
}

}  // namespace vk
