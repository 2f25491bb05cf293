/*
 * Lets an operator list, create, change, delete and print the accounts in table Usuarios. A name
 * typed in the box or a row chosen in the grid loads an account into the boxes and the cod..._
 * fields; saving and deleting then read the database again before they decide. The place lists
 * form a chain, country to department to municipality to institution, where each choice fills the
 * next list. The flag cargando_ silences the list handlers while code, not the user, changes a
 * list. Creating, demoting or deleting an administrator also switches the initial account off or
 * on, after the row itself has been written.
 */
#include "frmAdmonusrs.h"

#include "ui_frmAdmonusrs.h"

#include "AyudasVentana.h"
#include "Claves.h"
#include "Conexion.h"
#include "CuentasIncorporadas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "InformeSeguridad.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Transacciones.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace vk {

namespace {

const QString kCuentaInicial = QStringLiteral("VAKELOR");
const QString kPerfilAdministrador = QStringLiteral("01");
const QString kPaisPredeterminado = QStringLiteral("057");

// The order is shared with the header labels and with the name list in CargarGrid, which fills
// column c from entry c. A new column goes before NumColumnas and into both lists at the same
// position.
enum Columna { ColUsuario, ColNombre, ColPerfil, ColCodPerfil, ColCodIPS, ColPrestadora, NumColumnas };

QString paisDeTrabajo() { return gCodPais.isEmpty() ? kPaisPredeterminado : gCodPais; }

bool esVocalTildada(const QString& t)
{
    // Matches one precomposed character; text of any other length is not a match.
    static const QString vocales = QStringLiteral("áéíóúÁÉÍÓÚ");
    return t.size() == 1 && vocales.contains(t.at(0));
}

}  // namespace

frmAdmonusrs::frmAdmonusrs(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAdmonusrs>())
{
    ui->setupUi(this);
    ui->grdUsuasis->setColumnCount(NumColumnas);
    ui->grdUsuasis->setHorizontalHeaderLabels({QStringLiteral("Usuario"), QStringLiteral("NombreCompleto"),
                                               QStringLiteral("Perfil"), QStringLiteral("strCodPerfil"),
                                               QStringLiteral("strCodIPS"), QStringLiteral("Prestadora")});
    // Hidden but still filled: grdUsuasis_Click reads the profile and institution codes from these
    // two columns.
    ui->grdUsuasis->setColumnHidden(ColCodPerfil, true);
    ui->grdUsuasis->setColumnHidden(ColCodIPS, true);
    AjustarColumnasGrid(ui->grdUsuasis, {90, 230, 110});

    // eventFilter handles the typing rules and the focus changes of these four boxes.
    for (QLineEdit* caja : {ui->txtUserName, ui->txtNomCompleto, ui->txtPassword, ui->txtPassword2})
        caja->installEventFilter(this);

    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmAdmonusrs::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmAdmonusrs::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmAdmonusrs::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdUsuasis, &QTableWidget::cellClicked, this, [this](int fila, int) { grdUsuasis_Click(fila); });
    connect(ui->grdUsuasis, &QTableWidget::cellActivated, this, [this](int fila, int) { grdUsuasis_Click(fila); });
    // toggled fires for the button switched off as well as for the one switched on; testing si
    // makes one change of option run the handler once.
    connect(ui->optAccesoIPS_0, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            optAccesoIPS_Click(0);
    });
    connect(ui->optAccesoIPS_1, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            optAccesoIPS_Click(1);
    });
    connect(ui->cmbPerfil, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cargando_ && i >= 0)
            codPerfil_ = ui->cmbPerfil->itemData(i).toString();
    });
    // Each place handler stores the chosen code first and then loads the next list, because that
    // load filters by the stored code. Index -1, sent when a list is emptied or deselected, is
    // ignored, so clearing a list never starts the chain.
    connect(ui->cmbPais, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_ || i < 0)
            return;
        codPais_ = ui->cmbPais->itemData(i).toString();
        cargarDeptos();
    });
    connect(ui->cmbDepto, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_ || i < 0)
            return;
        codDepto_ = ui->cmbDepto->itemData(i).toString();
        cargarMpios();
    });
    connect(ui->cmbMpio, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (cargando_ || i < 0)
            return;
        codMpio_ = ui->cmbMpio->itemData(i).toString();
        cargarIPS();
    });
    connect(ui->cmbIPS, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cargando_ && i >= 0)
            codIPS_ = ui->cmbIPS->itemData(i).toString();
    });

    // Load.
    codIPS_.clear();
    // The country code is set before cargarDeptos, which filters by it. The departments are
    // therefore ready although no country is shown as chosen. No access option is preselected
    // either, so the user has to decide on one.
    cargarPerfiles();
    cargarPaises();
    codPais_ = paisDeTrabajo();
    cargarDeptos();
    CargarGrid();
    ningunAcceso();
}

frmAdmonusrs::~frmAdmonusrs() = default;

// ----------------------------------------------------------------- lists

void frmAdmonusrs::cargarPerfiles()
{
    // Filling a list moves its current index, which would otherwise look like a choice by the user
    // and overwrite codPerfil_. Index -1 then leaves no profile chosen, and cmdGrabar_Click
    // refuses to save in that state.
    cargando_ = true;
    CargarCombo(QStringLiteral("tblPerfiles"), QStringLiteral("strCodPerfil"), QStringLiteral("strNomPerfil"),
                ui->cmbPerfil);
    ui->cmbPerfil->setCurrentIndex(-1);
    cargando_ = false;
}

// Selecting `elegido` happens while cargando_ is set, so the country handler does not run: the
// caller must set codPais_ and call cargarDeptos itself.
void frmAdmonusrs::cargarPaises(const QString& elegido)
{
    cargando_ = true;
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                ui->cmbPais);
    ui->cmbPais->setCurrentIndex(-1);
    if (!elegido.isEmpty())
        elegirCodigo(ui->cmbPais, elegido);
    cargando_ = false;
}

// Loads the departments of codPais_ and empties the two lists below, whose entries belonged to the
// former department. Like the other loaders it ends with cargando_ false whatever it was before,
// so a caller that needs the flag afterwards has to set it again.
void frmAdmonusrs::cargarDeptos()
{
    cargando_ = true;
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codPais_}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    ui->cmbDepto->setCurrentIndex(-1);
    ui->cmbMpio->clear();
    ui->cmbIPS->clear();
    cargando_ = false;
}

// Needs codPais_ and codDepto_ set beforehand; the institutions shown belonged to the former
// municipality and are dropped.
void frmAdmonusrs::cargarMpios()
{
    cargando_ = true;
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), codPais_}, {QStringLiteral("strCodDepto"), codDepto_}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    ui->cmbMpio->setCurrentIndex(-1);
    ui->cmbIPS->clear();
    cargando_ = false;
}

// Needs all three place codes, codPais_, codDepto_ and codMpio_, set beforehand.
void frmAdmonusrs::cargarIPS()
{
    cargando_ = true;
    CargarPrestadoras(codPais_, codDepto_, codMpio_, ui->cmbIPS);
    ui->cmbIPS->setCurrentIndex(-1);
    cargando_ = false;
}

// Neither access option chosen.
void frmAdmonusrs::ningunAcceso()
{
    const QSignalBlocker b0(ui->optAccesoIPS_0);
    const QSignalBlocker b1(ui->optAccesoIPS_1);
    for (QRadioButton* o : {ui->optAccesoIPS_0, ui->optAccesoIPS_1}) {
        // An auto-exclusive radio button that is checked cannot be unchecked by setChecked(false),
        // so exclusivity is lifted for the moment. The blockers above keep the toggled handlers
        // quiet meanwhile.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Gives 0 for total access, 1 for a single institution and -1 while neither is checked, which is
// how the window opens. Saving treats -1 as an error.
int frmAdmonusrs::accesoElegido() const
{
    if (ui->optAccesoIPS_0->isChecked())
        return 0;
    if (ui->optAccesoIPS_1->isChecked())
        return 1;
    return -1;
}

void frmAdmonusrs::CargarGrid()
{
    bool ok = true;
    // The inner join leaves out an account whose profile code has no row in tblPerfiles. The left
    // join keeps accounts without an institution, which are those with total access. Inicio = true
    // marks a switched-off account, so false and NULL are both listed.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT Usuarios.NombreUsuario AS Usuario, Usuarios.NombreCompleto, tblPerfiles.strNomPerfil AS "
                       "Perfil, Usuarios.strCodPerfil, Usuarios.strCodIPS, tblPrestador.strNomPrestador AS Prestadora "
                       "FROM (Usuarios INNER JOIN tblPerfiles ON Usuarios.strCodPerfil = tblPerfiles.strCodPerfil) "
                       "LEFT JOIN tblPrestador ON Usuarios.strCodIPS = tblPrestador.strCodPrestador "
                       "WHERE Usuarios.NombreUsuario <> ? AND (Usuarios.Inicio = ? OR Usuarios.Inicio IS NULL) "
                       "ORDER BY Usuarios.NombreUsuario"),
        {kCuentaInicial, false}, &ok);
    // A failed query leaves the rows already on screen untouched.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmAdmonusrs(CargarGrid)"));
        return;
    }
    ui->grdUsuasis->clearContents();
    ui->grdUsuasis->setRowCount(int(filas.size()));
    const QStringList columnas{QStringLiteral("Usuario"),    QStringLiteral("NombreCompleto"),
                               QStringLiteral("Perfil"),     QStringLiteral("strCodPerfil"),
                               QStringLiteral("strCodIPS"),  QStringLiteral("Prestadora")};
    for (int i = 0; i < filas.size(); ++i)
        for (int c = 0; c < NumColumnas; ++c)
            ui->grdUsuasis->setItem(i, c, new QTableWidgetItem(filas[i].texto(columnas[c])));
}

// ----------------------------------------------------------------- events

bool frmAdmonusrs::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only typed keys pass through here; pasted text does not, which is why nombreReservado
    // converts to upper case itself.
    if (evento->type() == QEvent::KeyPress &&
        (objeto == ui->txtUserName || objeto == ui->txtNomCompleto)) {
        auto* caja = static_cast<QLineEdit*>(objeto);
        const QString t = static_cast<QKeyEvent*>(evento)->text();
        // Control keys and shortcuts give no single printable character and go on to the box
        // unchanged.
        if (t.size() == 1 && t.at(0).isPrint()) {
            if (objeto == ui->txtUserName &&
                (t == QLatin1String(" ") || t == QLatin1String(",") || t == QLatin1String("|") || esVocalTildada(t)))
                return true;
            const QString mayuscula = t.toUpper();
            // The capital is inserted by hand and the key swallowed, or the small letter would be
            // added too: "a" becomes "A". For "5" both forms are equal, so the box handles the key
            // as usual.
            if (mayuscula != t) {
                caja->insert(mayuscula);
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup such as the context menu is not leaving
        // the box. Without this test, a mere change of window would reload the account and wipe
        // what had been typed in the other boxes.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            if (evento->type() == QEvent::FocusIn && objeto != ui->txtUserName)
                SeleccionarTexto(static_cast<QWidget*>(objeto));
            else if (evento->type() == QEvent::FocusOut && objeto == ui->txtUserName &&
                     !ui->txtUserName->text().isEmpty())
                txtUserName_LostFocus();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The built-in accounts and the initial account are the superuser's to touch.
// Names are compared as stored (upper case), whatever case reached the box.
bool frmAdmonusrs::nombreReservado(const QString& nombre)
{
    const QString n = nombre.trimmed().toUpper();
    return (n == kCuentaInicial || esCuentaSuperusuario(n) || esCuentaInstitucion(n)) &&
           !esCuentaSuperusuario(gUsuario);
}

// Loads the boxes for the name typed. A reserved name is refused and everything emptied; a stored
// account fills the boxes; an unknown name leaves them blank for a new account. Returns false for
// a refusal or a failed query, and the save and delete handlers then stop.
bool frmAdmonusrs::txtUserName_LostFocus()
{
    const QString nombre = ui->txtUserName->text();
    // Kept exactly as typed, untrimmed, because cargarNombreEscrito compares it with the raw text
    // of the box.
    nombreCargado_ = nombre;
    if (nombreReservado(nombre)) {
        MsgBox(QStringLiteral("Este Usuario no puede ser actualizado."), Icono::Critico);
        ui->txtUserName->clear();
        ui->txtNomCompleto->clear();
        ui->txtPassword->clear();
        ui->txtPassword2->clear();
        cargarPerfiles();
        nombreCargado_.clear();
        ui->txtUserName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool ok = true;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT NombreCompleto, strCodPerfil, strCodIPS FROM Usuarios WHERE NombreUsuario = ?"),
        {nombre.trimmed()}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmAdmonusrs(txtUserName_LostFocus)"));
        return false;
    }
    if (fila) {
        // A stored password is never shown: empty boxes keep it. The account's
        // scope is shown as a chosen row shows it.
        ui->txtNomCompleto->setText(fila->texto(u"NombreCompleto"));
        ui->txtPassword->clear();
        ui->txtPassword2->clear();
        codPerfil_ = codPerfilAnt_ = fila->texto(u"strCodPerfil");
        cargando_ = true;
        // A code missing from the list leaves no profile chosen instead of the previous account's
        // one, so saving asks for a profile.
        if (!elegirCodigo(ui->cmbPerfil, codPerfil_))
            ui->cmbPerfil->setCurrentIndex(-1);
        cargando_ = false;
        mostrarAlcance(fila->texto(u"strCodIPS"));
        return true;
    }
    ui->txtNomCompleto->clear();
    ui->txtPassword->clear();
    ui->txtPassword2->clear();
    cargarPerfiles();
    cargarPaises();
    // No need for cargando_ here: an emptied list reports index -1, which the handlers ignore.
    ui->cmbDepto->clear();
    ui->cmbMpio->clear();
    ui->cmbIPS->clear();
    codPais_.clear();
    codDepto_.clear();
    codMpio_.clear();
    codIPS_.clear();
    codPerfilAnt_.clear();
    return true;
}

// A shortcut or Enter moves no focus: when the name in the box is not the one
// the boxes were last loaded for, the load of leaving the box runs now, as a
// click on the button would have run it. False when it refused the name.
bool frmAdmonusrs::cargarNombreEscrito()
{
    // An empty name counts as loaded, so the callers go on and give their own message for it.
    if (ui->txtUserName->text().isEmpty() || ui->txtUserName->text() == nombreCargado_)
        return true;
    return txtUserName_LostFocus();
}

// Index 1 limits the account to one institution and enables the place lists; index 0 disables
// them. Both start the place again from the working country and erase the department, municipality
// and institution codes, so a caller with codes to show must set them after this call.
void frmAdmonusrs::optAccesoIPS_Click(int indice)
{
    const bool limitado = indice == 1;
    for (QComboBox* lista : {ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS})
        lista->setEnabled(limitado);
    cargarPaises(limitado ? paisDeTrabajo() : QString());
    codPais_ = paisDeTrabajo();
    codDepto_.clear();
    codMpio_.clear();
    codIPS_.clear();
    cargarDeptos();
}

void frmAdmonusrs::grdUsuasis_Click(int fila)
{
    QTableWidget* g = ui->grdUsuasis;
    // A cell without an item reads as empty text, so a blank row is treated like a row number
    // outside the grid: the boxes are cleared and nothing is loaded.
    const auto celda = [g, fila](int c) { return g->item(fila, c) ? g->item(fila, c)->text() : QString(); };
    if (fila < 0 || fila >= g->rowCount() || celda(ColUsuario).isEmpty()) {
        ui->txtUserName->clear();
        ui->txtNomCompleto->clear();
        ui->txtPassword->clear();
        ui->txtPassword2->clear();
        return;
    }
    g->setCurrentCell(fila, ColUsuario);
    ui->txtUserName->setText(celda(ColUsuario));
    ui->txtNomCompleto->setText(celda(ColNombre));
    codPerfil_ = codPerfilAnt_ = celda(ColCodPerfil);
    cargando_ = true;
    if (!elegirCodigo(ui->cmbPerfil, codPerfil_))
        ui->cmbPerfil->setCurrentIndex(-1);
    cargando_ = false;

    // Marks the name as loaded, so saving or deleting does not load it again over edits made since
    // the row was chosen. The reserved-name check of txtUserName_LostFocus is skipped on this
    // path; cmdGrabar_Click and cmdEliminar_Click make it themselves.
    nombreCargado_ = celda(ColUsuario);
    mostrarAlcance(celda(ColCodIPS));
    // The stored password is never shown; empty boxes keep it.
    ui->txtPassword->clear();
    ui->txtPassword2->clear();
}

// The access option and the place of an account's institution ("TOTAL" for an
// empty code).
void frmAdmonusrs::mostrarAlcance(const QString& codigoIPS)
{
    const QString ips = codigoIPS.trimmed();
    const int opcion = ips.isEmpty() ? 0 : 1;
    {
        // The handler is silenced and then called once directly below. Relying on toggled would
        // miss the case where the option was already checked, since no signal is sent when nothing
        // changes.
        const QSignalBlocker b0(ui->optAccesoIPS_0);
        const QSignalBlocker b1(ui->optAccesoIPS_1);
        (opcion == 0 ? ui->optAccesoIPS_0 : ui->optAccesoIPS_1)->setChecked(true);
    }
    optAccesoIPS_Click(opcion);
    // The place is worked out from the institution code, which yields only department and
    // municipality here; the country is taken as the default one.
    codPais_ = kPaisPredeterminado;
    if (opcion == 1) {
        codIPS_ = ips;
        cargarPaises(kPaisPredeterminado);
        cargarDeptos();
        // The first two characters are the department and the next three the municipality:
        // "110010001" gives "11" and "001". Each code is stored before the list that filters by it
        // is loaded, because the handlers that would store it are silenced.
        codDepto_ = ips.left(2);
        if (!codDepto_.trimmed().isEmpty()) {
            cargando_ = true;
            elegirCodigo(ui->cmbDepto, codDepto_);
            cargando_ = false;
            cargarMpios();
            codMpio_ = ips.mid(2, 3);
            // Set again because cargarMpios has just switched it off. Without it, selecting the
            // municipality would run its handler and load the institutions an extra time.
            cargando_ = true;
            elegirCodigo(ui->cmbMpio, codMpio_);
            cargando_ = false;
            cargarIPS();
            cargando_ = true;
            elegirCodigo(ui->cmbIPS, ips);
            cargando_ = false;
        }
    } else {
        codIPS_.clear();
        cargarPaises();
        codDepto_.clear();
        cargarDeptos();
        codMpio_.clear();
        ui->cmbMpio->clear();
        ui->cmbIPS->clear();
    }
}

// ----------------------------------------------------------------- save

int frmAdmonusrs::contarAdministradores(bool* ok)
{
    // Counts every holder of the profile, the initial account and switched-off accounts included.
    // The number means something only when *ok is true, so callers test that first.
    return gConexion
        .escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL FROM Usuarios WHERE strCodPerfil = ?"),
                 {kPerfilAdministrador}, ok)
        .toInt();
}

// Administrators other than `nombre` that can log in: with a password (the
// initial account as delivered has none, so it does not count until someone
// gives it one) and switched on, or the initial account, which a delete that
// leaves it alone switches on again.
int frmAdmonusrs::contarOtrosAdministradoresConAcceso(const QString& nombre, bool* ok)
{
    // Leaving out `nombre` answers what would remain after deleting it. A NULL Clave fails the
    // length test just as an empty one does.
    return gConexion
        .escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL FROM Usuarios WHERE strCodPerfil = ? AND NombreUsuario <> ? "
                                "AND (Inicio = ? OR Inicio IS NULL OR NombreUsuario = ?) AND LENGTH(Clave) > 0"),
                 {kPerfilAdministrador, nombre, false, kCuentaInicial}, ok)
        .toInt();
}

void frmAdmonusrs::cmdGrabar_Click()
{
    const QString ubicacion = QStringLiteral("frmAdmonUsrs(cmdGrabar_click)");
    const auto rechazar = [](const QString& texto, QWidget* foco) {
        MsgBox(texto, Icono::Critico);
        if (foco)
            foco->setFocus(Qt::OtherFocusReason);
    };
    // What leaving the name box checks and loads holds for the name typed now,
    // however the button was reached.
    if (!cargarNombreEscrito())
        return;
    const QString nombre = ui->txtUserName->text().trimmed();
    // Catches a reserved account chosen in the grid, whose name already counts as loaded and so
    // passed the call above without being checked. Calling txtUserName_LostFocus gives the refusal
    // message and empties the boxes.
    if (!nombre.isEmpty() && nombreReservado(nombre)) {
        txtUserName_LostFocus();
        return;
    }
    // The account is the one the name names now; its stored profile, not the one a
    // chosen row left behind, decides whether the administrator rule counts.
    bool ok = true;
    const auto guardada =
        nombre.isEmpty()
            ? std::nullopt
            : gConexion.primeraFila(
                  QStringLiteral("SELECT NombreUsuario, strCodPerfil FROM Usuarios WHERE NombreUsuario = ?"), {nombre},
                  &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    const bool existe = guardada.has_value();
    // Empty for a new account, so choosing the administrator profile for it always counts as a
    // change in the rule below.
    codPerfilAnt_ = existe ? guardada->texto(u"strCodPerfil") : QString();
    // An existing account whose password boxes are left empty keeps its password.
    const bool conservarClave = existe && ui->txtPassword->text().isEmpty() && ui->txtPassword2->text().isEmpty();

    if (ui->txtUserName->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar el usuario"), ui->txtUserName);
    if (ui->txtNomCompleto->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar el nombre completo del usuario"), ui->txtNomCompleto);
    if (!conservarClave) {
        if (ui->txtPassword->text().isEmpty())
            return rechazar(QStringLiteral("Debe suministrar la contraseña del usuario"), ui->txtPassword);
        if (ui->txtPassword2->text().isEmpty())
            return rechazar(QStringLiteral("Debe confirmar la contraseña"), ui->txtPassword2);
        if (ui->txtPassword->text() != ui->txtPassword2->text()) {
            ui->txtPassword2->clear();
            return rechazar(QStringLiteral("Su contraseña no fue confirmada correctamente. Asegúrese de que la "
                                           "contraseña de confirmación coincida con la nueva."),
                            ui->txtPassword2);
        }
    }
    if (ui->cmbPerfil->currentText().isEmpty())
        return rechazar(QStringLiteral("debe seleccionar el perfil del usuario"), ui->cmbPerfil);
    const int acceso = accesoElegido();
    if (acceso < 0)
        return rechazar(QStringLiteral("debe seleccionar el tipo de acceso a la información de las IPS"), nullptr);
    if (acceso == 1) {
        if (ui->cmbPais->currentText().isEmpty())
            return rechazar(QStringLiteral("debe seleccionar el pais"), ui->cmbPais);
        if (ui->cmbDepto->currentText().isEmpty())
            return rechazar(QStringLiteral("debe seleccionar el departamento"), ui->cmbDepto);
        if (ui->cmbMpio->currentText().isEmpty())
            return rechazar(QStringLiteral("debe seleccionar el municipio"), ui->cmbMpio);
        if (ui->cmbIPS->currentText().isEmpty())
            return rechazar(QStringLiteral("debe seleccionar la IPS"), ui->cmbIPS);
    }
    // Both codes are taken from what the lists show now, not from what loading left in the fields.
    // Total access stores an empty institution code, which mostrarAlcance later reads back as
    // total access.
    codIPS_ = acceso == 1 ? ui->cmbIPS->currentData().toString() : QString();
    codPerfil_ = ui->cmbPerfil->currentData().toString();

    // One administrator besides the initial account.
    if (codPerfil_ == kPerfilAdministrador && codPerfil_ != codPerfilAnt_) {
        // Only an account that becomes administrator is counted against the limit; one that
        // already was can be saved freely. With just the initial account holding the profile the
        // total is 1 and the save goes on. Once there is a second holder the total is 2 and a
        // third is refused.
        const int total = contarAdministradores(&ok);
        if (!ok) {
            Mostrar_Error(ubicacion);
            return;
        }
        if (total >= 2) {
            MsgBox(QStringLiteral("No es posible tener mas de un usuario administrador"), Icono::Critico,
                   Botones::Aceptar, QStringLiteral("VERIFIQUE"));
            ui->cmbPerfil->setFocus();
            return;
        }
    }

    // An empty string tells ActualizarUsuario to leave the stored password alone. It cannot reach
    // InsertarUsuario, because conservarClave requires an existing account and an empty box was
    // refused above.
    const QString clave = conservarClave ? QString() : ui->txtPassword->text();
    if (existe) {
        if (codPerfilAnt_ == kPerfilAdministrador && codPerfil_ != kPerfilAdministrador) {
            // Giving up the administrator profile needs a confirmation. The initial account is
            // looked at only after a successful update, since ActivarUsuarioInicial counts the
            // rows as they then stand.
            if (MsgBox(QStringLiteral("Está seguro de cambiarle el perfil al ADMINISTRADOR actual por el de ") +
                           ui->cmbPerfil->currentText() + QStringLiteral(" ? "),
                       Icono::Ninguno, Botones::SiNo) == Respuesta::Si &&
                ActualizarUsuario(nombre, clave))
                ActivarUsuarioInicial();
        } else {
            ActualizarUsuario(nombre, clave);
        }
    } else {
        if (clave.size() < 6)
            return rechazar(QStringLiteral("Por seguridad la contraseña debe tener de 6 a 10 caracteres"),
                            ui->txtPassword);
        if (InsertarUsuario(nombre, clave) && codPerfil_ == kPerfilAdministrador)
            InActivarUsuarioInicial();
    }
    terminarEdicion();
}

// Writes the name box together with codPerfil_ and codIPS_, which cmdGrabar_Click must have set
// before. The account name is the key of the update and is not changed by it. Returns true only
// when the row was written, and only then is the change logged.
bool frmAdmonusrs::ActualizarUsuario(const QString& nombre, const QString& clave)
{
    bool ok;
    if (clave.isEmpty()) {
        ok = gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET NombreCompleto = ?, strCodPerfil = ?, strCodIPS = ? "
                                               "WHERE NombreUsuario = ?"),
                                {ui->txtNomCompleto->text(), codPerfil_, codIPS_, nombre});
    } else {
        const QString hash = HashClave(clave);
        // An empty hash means hashing failed. It is turned into an error for Mostrar_Error to show
        // and the UPDATE is skipped, so the stored password is not replaced by an empty one.
        if (hash.isEmpty())
            Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la contraseña"));
        ok = !hash.isEmpty() &&
             gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET NombreCompleto = ?, Clave = ?, strCodPerfil = ?, "
                                               "strCodIPS = ? WHERE NombreUsuario = ?"),
                                {ui->txtNomCompleto->text(), hash, codPerfil_, codIPS_, nombre});
    }
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmAdmonUsrs(cmdGrabar_click)"));
        return false;
    }
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("MODIFICO EL USUARIO DE SISTEMA ") + nombre);
    MsgBox(QStringLiteral("Actualización exitosa"), Icono::Informacion);
    return true;
}

// Inserts the account switched on (Inicio false) and not in session (logEnLinea false), so it
// appears in the grid and can be deleted later. It uses codPerfil_ and codIPS_ as cmdGrabar_Click
// left them, and a failed hash stops the insert.
bool frmAdmonusrs::InsertarUsuario(const QString& nombre, const QString& clave)
{
    const QString hash = HashClave(clave);
    if (hash.isEmpty())
        Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la contraseña"));
    if (hash.isEmpty() ||
        !gConexion.ejecutar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, Inicio, "
                                           "strCodPerfil, logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {hash, nombre, ui->txtNomCompleto->text(), false, codPerfil_, false, codIPS_})) {
        Mostrar_Error(QStringLiteral("frmAdmonUsrs(cmdGrabar_click)"));
        return false;
    }
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ADICIONO EL USUARIO DE SISTEMA ") + nombre);
    MsgBox(QStringLiteral("Actualización exitosa"), Icono::Informacion);
    return true;
}

// The initial account is switched off while two accounts hold the administrator
// profile, and on again when one is left.
void frmAdmonusrs::InActivarUsuarioInicial()
{
    bool ok = true;
    const int total = contarAdministradores(&ok);
    // Runs after the insert, so the new administrator is already in the total: it and the initial
    // account make 2. True in Inicio means off.
    if (ok && total == 2)
        ok = gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Inicio = ? WHERE NombreUsuario = ?"),
                                {true, kCuentaInicial});
    if (!ok)
        Mostrar_Error(QStringLiteral("frmAdmonusrs(InActivarUsuarioInicial)"));
}

void frmAdmonusrs::ActivarUsuarioInicial()
{
    bool ok = true;
    const int total = contarAdministradores(&ok);
    // Runs after the demotion or delete. If two administrators were stored and one went, the total
    // is 1 and Inicio goes back to false; with any other total nothing is changed.
    if (ok && total == 1)
        ok = gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Inicio = ? WHERE NombreUsuario = ?"),
                                {false, kCuentaInicial});
    if (!ok)
        Mostrar_Error(QStringLiteral("frmAdmonusrs(ActivarUsuarioInicial)"));
}

void frmAdmonusrs::terminarEdicion()
{
    ui->txtUserName->clear();
    ui->txtNomCompleto->clear();
    ui->txtPassword->clear();
    ui->txtPassword2->clear();
    codPerfil_.clear();
    codPerfilAnt_.clear();
    // Forgotten so that typing the same name again loads the account afresh from the database.
    nombreCargado_.clear();
    cargarPerfiles();
    CargarGrid();
    ui->txtUserName->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- delete

void frmAdmonusrs::cmdEliminar_Click()
{
    const QString ubicacion = QStringLiteral("frmadmonusrs(cmdEliminar_Click)");
    if (!cargarNombreEscrito())
        return;
    const QString nombre = ui->txtUserName->text().trimmed();
    // As in saving, this stops a reserved account that was chosen in the grid.
    if (!nombre.isEmpty() && nombreReservado(nombre)) {
        txtUserName_LostFocus();
        return;
    }
    bool ok = true;
    const auto cuenta =
        nombre.isEmpty()
            ? std::nullopt
            : gConexion.primeraFila(
                  QStringLiteral("SELECT strCodPerfil, logEnLinea FROM Usuarios WHERE NombreUsuario = ?"), {nombre}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    // An empty name skips the query with ok still true, so it ends here with the same message as a
    // name that is not stored.
    if (!cuenta) {
        MsgBox(QStringLiteral("No ha seleccionado un usuario para eliminar"), Icono::Critico);
        return;
    }
    // Nobody deletes the account he works with, an account someone works with, or
    // the last administrator.
    if (nombre.compare(gUsuario, Qt::CaseInsensitive) == 0 ||
        nombre.compare(gUsuarioEnLinea, Qt::CaseInsensitive) == 0) {
        MsgBox(QStringLiteral("No es posible eliminar el usuario con el que está trabajando"), Icono::Critico);
        return;
    }
    if (cuenta->logico(u"logEnLinea")) {
        MsgBox(QStringLiteral("No es posible eliminar un usuario que se encuentra en línea"), Icono::Critico);
        return;
    }
    const bool administrador = cuenta->texto(u"strCodPerfil") == kPerfilAdministrador;
    if (administrador) {
        // Suppose the only other administrator is the initial account, switched off. If it has a
        // password the count is 1, the delete goes on and ActivarUsuarioInicial switches it on
        // again afterwards. If it has none the count is 0 and the delete is refused, since nobody
        // could log in as administrator.
        const int otros = contarOtrosAdministradoresConAcceso(nombre, &ok);
        if (!ok) {
            Mostrar_Error(ubicacion);
            return;
        }
        if (otros == 0) {
            MsgBox(QStringLiteral("No es posible eliminar el único usuario administrador"), Icono::Critico);
            return;
        }
    }
    if (MsgBox(QStringLiteral("¿Está seguro de eliminar este usuario?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM Usuarios WHERE NombreUsuario = ?"), {nombre})) {
        Mostrar_Error(ubicacion);
        return;
    }
    // Has to follow the DELETE, because it counts the administrators that are left.
    if (administrador)
        ActivarUsuarioInicial();
    MsgBox(QStringLiteral("Usuario eliminado exitosamente"), Icono::Informacion);
    // Uses the local copy of the name and comes before terminarEdicion, which empties the box.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO EL USUARIO DE SISTEMA ") + nombre);
    terminarEdicion();
}

void frmAdmonusrs::cmdImprimir_Click()
{
    // Every account but the initial one.
    prepararInformeSeguridad(crpInforme_, QStringLiteral("rpadmonusrs.rpt"));
    // Only the initial account is filtered out, so the report can show switched-off accounts that
    // the grid leaves out.
    crpInforme_.seleccion().fijar(reportes::distinto(reportes::campo(QStringLiteral("Usuarios"),
                                                                     QStringLiteral("NombreUsuario")),
                                                     reportes::texto(kCuentaInicial), QStringLiteral(" <> ")));
    crpInforme_.fijarTitulo(gInstitucion);
    crpInforme_.fijarFormula(1, QStringLiteral("INSTITUCION = '") + gInstitucion + QLatin1Char('\''));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmAdmonUsrs(cmdImprimir_Click)"));
}

}  // namespace vk
