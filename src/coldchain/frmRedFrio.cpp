/*
 * Runs a dialog with an equipment tab and a temperature tab, for the refrigeration equipment of
 * one institution and the readings taken on it. The choice goes down from country to department,
 * municipality and institution, and the institution's code lands in the global gCodIPSRedFrio,
 * which the equipment and reading queries use as their key. The equipment typed or picked on the
 * first tab is copied to a summary on the second, and readings are addressed by that summary. The
 * rules of the date, hour and temperature boxes run when a box is left and again when a reading is
 * saved. Storage is left to ModRedFrio; a failure there is shown through Mostrar_Error with the
 * name of the place where it happened.
 */
#include "frmRedFrio.h"
#include "ui_frmRedFrio.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "Frmcriterios.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "Rutas.h"
#include "Transacciones.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace vk {

namespace {

// The static lives inside the function, so it is built on the first call, whichever code asks
// first. It is one clock for the whole process, not one per dialog; while it is empty the system
// clock is used.
std::function<QDateTime()>& reloj()
{
    static std::function<QDateTime()> r;
    return r;
}

// Same arrangement as the clock: one process-wide slot, and an empty function means that dialogs
// are run with exec().
std::function<void(QDialog&)>& presentador()
{
    static std::function<void(QDialog&)> p;
    return p;
}

void critico(const QString& texto)
{
    MsgBox(texto, Icono::Critico);
}

const QString kProcesoEquipos = QStringLiteral("01040100000000");
const QString kProcesoTemperaturas = QStringLiteral("01040200000000");
// Shared by the three places that need a stored equipment: entering the temperature tab, opening
// the criteria dialog and saving a reading.
const QString kSinEquipo =
    QStringLiteral("Primero debe ingresar o seleccionar un equipo, para registrar las temperaturas");
const QString kFechaFutura = QStringLiteral(" Esta fecha es mayor que la del sistema");
const QString kHoraFutura = QStringLiteral("La hora de registro de la temperatura no puede ser superior a la hora actual");
const QString kHoraRango = QStringLiteral("La hora debe estar entre 0 y 24");
const QString kUbicacionGrabar = QStringLiteral("frmRedFrio(cmdaceptartemp_click)");

// Pads with a zero: 7 gives "07" and 12 stays "12". The fixed width matters because dates and
// hours are later compared as text.
QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A whole number typed in a box; nothing for any other text.
std::optional<int> entero(const QString& texto)
{
    bool ok = false;
    // The base is 10, so a padded "08" reads as 8. Empty text fails the conversion and gives
    // nothing, which lets callers tell a blank box from a typed 0.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> numero(const QString& texto)
{
    if (!ModRedFrio::EsTemperatura(texto))
        return std::nullopt;
    return texto.toDouble();
}

// Drops the keys the observations refuse: Enter, the apostrophe, the comma, the
// grave accent and the vertical bar; and keeps the text within 100 characters.
class FiltroObservaciones : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key before the box sees it. The length is not checked here: the
    // textChanged handler in the constructor cuts the text to 100 characters.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                return true;
            const QString t = k->text();
            // Arrows and similar keys carry no text, so the emptiness test has to come before
            // at(0).
            if (!t.isEmpty() && QStringLiteral("',`|").contains(t.at(0)))
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

// Passing an empty function brings the system clock back.
void establecerRelojRedFrio(std::function<QDateTime()> r)
{
    reloj() = std::move(r);
}

// The date and hour rules and the default date all ask the time here, so a replaced clock moves
// them together. In reloj()() the first call fetches the stored function and the second runs it.
QDateTime ahoraRedFrio()
{
    return reloj() ? reloj()() : QDateTime::currentDateTime();
}

void establecerPresentadorRedFrio(std::function<void(QDialog&)> p)
{
    presentador() = std::move(p);
}

// With a presenter set, the dialog is handed to it and exec() is not called. abrirCriterios passes
// a dialog that lives on its stack, so a presenter must not keep the reference after it returns.
void presentarRedFrio(QDialog& ventana)
{
    if (presentador())
        presentador()(ventana);
    else
        ventana.exec();
}

// Order counts here: setupUi creates the widgets that the rest uses, the lists are filled before a
// user's own institution is preset, and the grid's columns are prepared before its rows are
// loaded.
frmRedFrio::frmRedFrio(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRedFrio>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Nothing of an earlier opening carries over: the institution is chosen anew
    // (or preset below for a user bound to one).
    gCodIPSRedFrio.clear();

    ui->lblRango->hide();
    QPalette azul = ui->Txtcodequipot->palette();
    azul.setColor(QPalette::Text, Qt::blue);
    for (QLineEdit* c : {ui->Txtcodequipot, ui->Txtnomequit, ui->Txttipoequit, ui->Txttipotempt, ui->txtRango})
        c->setPalette(azul);

    // Typing rules.
    instalarReglaTeclas(ui->Txtcodequipo, ReglaTeclas::Mayusculas);
    // Accepts any text, even empty, that has no vertical bar.
    ui->Txtcodequipo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), ui->Txtcodequipo));
    instalarReglaTeclas(ui->txtNomEquipo, ReglaTeclas::Mayusculas);
    for (QLineEdit* c : {ui->Txtdiatemp, ui->Txtmestemp, ui->Txtanotemp, ui->Txthoratemp, ui->Txtminutemp})
        instalarReglaTeclas(c, ReglaTeclas::DigitosYMenos);
    // A temperature takes only a number's form: a leading minus, digits, one point.
    for (QLineEdit* c : {ui->txtTemp_max, ui->txtTemp_min, ui->txtTemp_act, ui->txtTemp_amb})
        c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*\\.?\\d*")), c));
    instalarReglaTeclas(ui->txtResponsable, ReglaTeclas::Mayusculas);
    // The filter has the text box as its parent, so Qt deletes it together with the box.
    ui->txtObs->installEventFilter(new FiltroObservaciones(ui->txtObs));
    connect(ui->txtObs, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = ui->txtObs->toPlainText();
        if (t.size() > 100) {
            // setPlainText fires textChanged again, but the second pass finds exactly 100
            // characters and stops there. It also sends the cursor to the start, hence the move to
            // the end after it.
            ui->txtObs->setPlainText(t.left(100));
            ui->txtObs->moveCursor(QTextCursor::End);
        }
    });
    instalarColoresFoco({ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS, ui->Txtcodequipo, ui->txtNomEquipo,
                         ui->Cmbtipoequipo, ui->Cmbtipotemp, ui->Txtdiatemp, ui->Txtmestemp, ui->Txtanotemp,
                         ui->Txthoratemp, ui->Txtminutemp, ui->txtTemp_max, ui->txtTemp_min, ui->txtTemp_act,
                         ui->txtTemp_amb, ui->txtResponsable},
                        {});
    for (QLineEdit* c : {ui->Txtdiatemp, ui->Txtmestemp, ui->Txtanotemp, ui->Txthoratemp, ui->Txtminutemp})
        alTomarFoco(c, [c] { SeleccionarTexto(c); });
    // Two digits of the day or month take the typing on to the next box.
    connect(ui->Txtdiatemp, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 2 && ui->Txtdiatemp->hasFocus())
            ui->Txtmestemp->setFocus(Qt::TabFocusReason);
    });
    connect(ui->Txtmestemp, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 2 && ui->Txtmestemp->hasFocus())
            ui->Txtanotemp->setFocus(Qt::TabFocusReason);
    });

    // Place lists.
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmRedFrio::cmbPaises_Elegido);
    connect(ui->cmbDeptos, &QComboBox::activated, this, &frmRedFrio::cmbDeptos_Elegido);
    connect(ui->cmbMpios, &QComboBox::activated, this, &frmRedFrio::cmbMpios_Elegido);
    connect(ui->cmbIPS, &QComboBox::activated, this, &frmRedFrio::cmbIPS_Elegido);
    // Entering either of these lists drops the equipment code and the summary at once, because
    // they belong to the institution that may be about to change.
    alTomarFoco(ui->cmbMpios, [this] { limpiacampost(); });
    alTomarFoco(ui->cmbIPS, [this] { limpiacampost(); });

    // Equipment.
    alPerderFoco(ui->Txtcodequipo, [this] { Txtcodequipo_Salir(); });
    alPerderFoco(ui->txtNomEquipo, [this] { txtNomEquipo_Salir(); });
    connect(ui->grdEquipos, &QTableWidget::cellClicked, this, [this](int fila, int) { grdEquipos_Elegir(fila); });
    // This catches moves made with the keyboard, which give no cellClicked. llenandoGrid_ keeps
    // out the changes caused by refilling the grid, and the focus test those that happen while the
    // user is elsewhere.
    connect(ui->grdEquipos, &QTableWidget::currentCellChanged, this, [this](int fila, int) {
        if (!llenandoGrid_ && ui->grdEquipos->hasFocus())
            grdEquipos_Elegir(fila);
    });
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &frmRedFrio::cmdAceptar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmRedFrio::cmdEliminar_Click);
    connect(ui->cmdTiposEquipos, &QPushButton::clicked, this, &frmRedFrio::cmdTiposEquipos_Click);
    connect(ui->cmdReporteEquipos, &QPushButton::clicked, this, &frmRedFrio::cmdReporteEquipos_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Command4, &QPushButton::clicked, this, &QDialog::accept);

    // Temperatures.
    alPerderFoco(ui->Txtdiatemp, [this] {
        if (ui->Txtdiatemp->text().isEmpty())
            Cargar_Temperatura();
        else if (!reglaDia())
            ui->Txtdiatemp->setFocus();
    });
    alPerderFoco(ui->Txtmestemp, [this] {
        if (ui->Txtmestemp->text().isEmpty())
            Cargar_Temperatura();
        else if (!reglaMes())
            ui->Txtmestemp->setFocus();
    });
    alPerderFoco(ui->Txtanotemp, [this] {
        if (ui->Txtanotemp->text().isEmpty())
            Cargar_Temperatura();
        else if (!reglaAno())
            ui->Txtanotemp->setFocus();
    });
    alPerderFoco(ui->Txthoratemp, [this] { reglaHora(false); });
    // The minutes are the last part of the date and hour, so leaving them filled is what looks up
    // a stored reading. An empty box takes the focus back.
    alPerderFoco(ui->Txtminutemp, [this] {
        if (ui->Txtminutemp->text().isEmpty())
            ui->Txtminutemp->setFocus();
        else
            Cargar_Temperatura();
    });
    // The box being left is passed along because it decides the wording of the message and which
    // value is cleared.
    alPerderFoco(ui->txtTemp_max, [this] { reglaMaximaMinima(ui->txtTemp_max, false); });
    alPerderFoco(ui->txtTemp_min, [this] { reglaMaximaMinima(ui->txtTemp_min, false); });
    alPerderFoco(ui->txtTemp_act, [this] { reglaActual(false); });
    alPerderFoco(ui->txtTemp_amb, [this] { vaciarSiNoEsNumero(ui->txtTemp_amb); });
    connect(ui->Cmdaceptartemp, &QPushButton::clicked, this, &frmRedFrio::Cmdaceptartemp_Click);
    // The two buttons open the same dialog and differ only in the mode number, 1 or 2.
    connect(ui->Command8, &QPushButton::clicked, this, [this] { abrirCriterios(1); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { abrirCriterios(2); });
    connect(ui->ssRedFrio, &QTabWidget::currentChanged, this, &frmRedFrio::ssRedFrio_Cambio);

    // Load.
    ui->ssRedFrio->setCurrentIndex(0);
    mTituloVentana = QStringLiteral("Red de Frío") + QStringLiteral(" - ") + gInstitucion;
    llenacomboscadenafrios();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                ui->cmbPaises);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
    // findText gives -1 when the country's name is not in the list, which leaves the list with
    // nothing chosen.
    ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    ui->cmbDeptos->setCurrentIndex(-1);
    // Setting the list's index above does not run cmbPaises_Elegido, so the country code is stored
    // here. Without it the first department chosen would be looked up under no country.
    mCodPais = gCodPais;

    // A false result is shown as an error only if one is pending; otherwise it is passed over in
    // silence. The click handlers later test isEnabled() on these buttons.
    const auto derecho = [this](const QString& proceso, QWidget* boton, const QString& accion) {
        if (!PermisosBotonXProceso(proceso, this, boton, accion) && Err().hay())
            Mostrar_Error(QStringLiteral("frmRedFrio(Form_Load)"));
    };
    derecho(kProcesoEquipos, ui->cmdAceptar, kAccionGrabar);
    derecho(kProcesoEquipos, ui->cmdEliminar, kAccionEliminar);
    derecho(kProcesoEquipos, ui->cmdReporteEquipos, kAccionImprimir);
    derecho(kProcesoTemperaturas, ui->Cmdaceptartemp, kAccionGrabar);
    derecho(kProcesoTemperaturas, ui->cmdImprimir, kAccionImprimir);

    prepararGrid(ui->grdEquipos, {{QStringLiteral("Código"), 1000},
                                  {QStringLiteral("Nombre"), 3500},
                                  {QStringLiteral("TipoEquipo"), 2500},
                                  {QStringLiteral("TipoTemperatura"), 2500}});
    dejarFilaVacia(ui->grdEquipos);
    ui->grdEquipos->setMinimumHeight(130);

    if (!gCodIPSUsuario.isEmpty()) {
        mCodPais = QStringLiteral("057");
        // The first two characters of the user's institution code are the department and the next
        // three the municipality: a code that begins "05001" gives "05" and "001". The region is
        // looked up between the two because the subregion search needs it.
        mCodDepto = gCodIPSUsuario.mid(0, 2);
        mCodRegion = TraerRegion_deDepto(mCodPais, mCodDepto);
        mCodMpio = gCodIPSUsuario.mid(2, 3);
        mCodSubReg = TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio);
        gCodIPSRedFrio = gCodIPSUsuario;
        // Has to come before the grid is loaded: Cargar_GridEquipos shows an empty row unless all
        // four lists have a current text.
        PredeterminarIPSUsuario(ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS, mCodPais, mCodDepto,
                                mCodMpio, gCodIPSUsuario);
        Cargar_GridEquipos();
    }
}

// Defined here, where ui_frmRedFrio.h makes Ui::frmRedFrio a complete type; unique_ptr needs that
// to delete it.
frmRedFrio::~frmRedFrio() = default;

// The lists show names and carry the codes as item data. With nothing chosen the result is an
// empty string, which cmdAceptar_Click takes as a missing field.
QString frmRedFrio::codigo(const QComboBox* l) const
{
    return l->currentIndex() >= 0 ? l->currentData().toString() : QString();
}

// ------------------------------------------------------------------ place

void frmRedFrio::cmbPaises_Elegido()
{
    if (ui->cmbPaises->currentText().isEmpty())
        return;
    mCodPais = codigo(ui->cmbPaises);
    gMapaCodPais = mCodPais;
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
    // The department is left unchosen on purpose, so that lugarCompleto asks for it. The two lists
    // below are emptied because their contents belonged to the former country.
    ui->cmbDeptos->setCurrentIndex(-1);
    ui->cmbMpios->clear();
    ui->cmbIPS->clear();
}

void frmRedFrio::cmbDeptos_Elegido()
{
    if (ui->cmbDeptos->currentText().isEmpty())
        return;
    mCodDepto = codigo(ui->cmbDeptos);
    // The region has no list of its own, but cmbMpios_Elegido needs it to find the subregion, so
    // it is renewed with each department.
    mCodRegion = TraerRegion_deDepto(mCodPais, mCodDepto);
    gMapaCodDepto = mCodDepto;
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpios);
    ui->cmbMpios->setCurrentIndex(-1);
    ui->cmbIPS->clear();
}

void frmRedFrio::cmbMpios_Elegido()
{
    if (ui->cmbMpios->currentText().isEmpty())
        return;
    mCodMpio = codigo(ui->cmbMpios);
    mCodSubReg = TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio);
    gMapaCodMpio = mCodMpio;
    // The institutions depend on country, department and municipality together, so the three codes
    // must already be in the members. The list is then left unchosen, as with the levels above.
    CargarPrestadoras(mCodPais, mCodDepto, mCodMpio, ui->cmbIPS);
    ui->cmbIPS->setCurrentIndex(-1);
}

void frmRedFrio::cmbIPS_Elegido()
{
    // The boxes are emptied before the test, so they go blank even when no institution is chosen.
    // The code must be stored before Cargar_GridEquipos runs, since the grid is listed by that
    // global.
    ui->Txtcodequipo->clear();
    ui->txtNomEquipo->clear();
    if (ui->cmbIPS->currentText().isEmpty())
        return;
    gCodIPSRedFrio = codigo(ui->cmbIPS);
    Cargar_GridEquipos();
}

// Clears the code box and the summary together. If only one were emptied the two codes would
// differ, and sincronizarEquipo compares them to decide whether a lookup is due.
void frmRedFrio::limpiacampost()
{
    ui->Txtcodequipo->clear();
    limpiarResumen();
}

void frmRedFrio::limpiarResumen()
{
    for (QLineEdit* c : {ui->Txtnomequit, ui->Txtcodequipot, ui->Txttipoequit, ui->Txttipotempt})
        c->clear();
    // The type code goes with the boxes because reglaActual uses it to find the range it warns
    // about.
    codTipoTempResumen_.clear();
}

// Goes from country down to institution and stops at the first blank list, which gets the message
// and the focus. It is more than a test: on success it also renews gCodIPSRedFrio. The flag only
// picks the second set of wordings, used by the report.
bool frmRedFrio::lugarCompleto(bool minusculas)
{
    const struct {
        QComboBox* lista;
        const char* mensaje;
        const char* minuscula;
    } lugar[] = {{ui->cmbPaises, "Debe seleccionar el País", "Debe seleccionar el pais"},
                 {ui->cmbDeptos, "Debe seleccionar el Departamento", "Debe seleccionar el departamento"},
                 {ui->cmbMpios, "Debe seleccionar el Municipio", "Debe seleccionar el municipio"},
                 {ui->cmbIPS, "Debe seleccionar la prestadora", "Debe seleccionar la prestadora"}};
    for (const auto& l : lugar)
        if (l.lista->currentText().isEmpty()) {
            // The messages are plain char literals with accented letters, so they are converted
            // from UTF-8 explicitly.
            critico(QString::fromUtf8(minusculas ? l.minuscula : l.mensaje));
            l.lista->setFocus();
            return false;
        }
    // The institution the lists show is the one worked on.
    gCodIPSRedFrio = codigo(ui->cmbIPS);
    return true;
}

// ------------------------------------------------------------------ equipment

void frmRedFrio::llenacomboscadenafrios()
{
    CargarCombo(QStringLiteral("tblTiposEquipos"), QStringLiteral("strCodTipoEqui"), QStringLiteral("strNomTipoEqui"),
                ui->Cmbtipoequipo);
    CargarCombo(QStringLiteral("tbltipotemp"), QStringLiteral("strCodTipoTemp"), QStringLiteral("strNomTipoTemp"),
                ui->Cmbtipotemp);
    // Both lists end with nothing chosen. Callers rely on this to reset the types when the
    // equipment on show is new, deleted or absent.
    ui->Cmbtipoequipo->setCurrentIndex(-1);
    ui->Cmbtipotemp->setCurrentIndex(-1);
}

// Refills the grid from the database. llenandoGrid_ is raised first and has to be lowered on each
// way out, the early return included; if it stayed raised, moving through the grid with the
// keyboard would no longer pick equipment.
void frmRedFrio::Cargar_GridEquipos()
{
    llenandoGrid_ = true;
    ui->grdEquipos->setRowCount(0);
    if (ui->cmbPaises->currentText().isEmpty() || ui->cmbDeptos->currentText().isEmpty() ||
        ui->cmbMpios->currentText().isEmpty() || ui->cmbIPS->currentText().isEmpty()) {
        dejarFilaVacia(ui->grdEquipos);
        llenandoGrid_ = false;
        return;
    }
    bool ok = true;
    const QList<ModRedFrio::Equipo> equipos = ModRedFrio::ListarEquipos(gCodIPSRedFrio, &ok);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmRedFrio(Cargar_GridEquipos)"));
    // Without equipment the code, name and types are emptied too, so nothing of another
    // institution stays in the boxes.
    if (equipos.isEmpty()) {
        ui->Txtcodequipo->clear();
        ui->txtNomEquipo->clear();
        llenacomboscadenafrios();
    }
    ui->grdEquipos->setRowCount(int(equipos.size()));
    for (int i = 0; i < equipos.size(); ++i) {
        const ModRedFrio::Equipo& e = equipos[i];
        ponerCelda(ui->grdEquipos, i, 0, e.codigo);
        ponerCelda(ui->grdEquipos, i, 1, e.nombre);
        ponerCelda(ui->grdEquipos, i, 2, e.nomTipoEqui);
        ponerCelda(ui->grdEquipos, i, 3, e.nomTipoTemp);
    }
    dejarFilaVacia(ui->grdEquipos);
    // Leaves no cell current, so that no equipment looks chosen after a refill. It can fire
    // currentCellChanged, so it has to stay before the flag is lowered.
    ui->grdEquipos->setCurrentCell(-1, -1);
    llenandoGrid_ = false;
}

// Fills the editing boxes and the summary from the same record. Both codes then agree, and
// sincronizarEquipo has no need to look the equipment up again.
void frmRedFrio::mostrarEquipo(const ModRedFrio::Equipo& e)
{
    ui->Txtcodequipo->setText(e.codigo);
    ui->txtNomEquipo->setText(e.nombre);
    elegirCodigo(ui->Cmbtipoequipo, e.codTipoEqui);
    elegirCodigo(ui->Cmbtipotemp, e.codTipoTemp);
    llenarResumen(e);
}

void frmRedFrio::llenarResumen(const ModRedFrio::Equipo& e)
{
    ui->Txtcodequipot->setText(e.codigo);
    ui->Txtnomequit->setText(e.nombre);
    ui->Txttipoequit->setText(e.nomTipoEqui);
    ui->Txttipotempt->setText(e.nomTipoTemp);
    // The code is kept beside the visible name because the range is found by code. A type without
    // a range leaves txtRango blank.
    codTipoTempResumen_ = e.codTipoTemp;
    const std::optional<ModRedFrio::Rango> r = ModRedFrio::RangoTipoTemp(e.codTipoTemp);
    ui->txtRango->setText(r ? r->texto() : QString());
}

// Looks up the typed code once there is an institution to search in. A failed query returns before
// anything is changed, so it is not mistaken for a new code.
void frmRedFrio::Txtcodequipo_Salir()
{
    if (ui->Txtcodequipo->text().isEmpty() || ui->cmbIPS->currentText().isEmpty())
        return;
    bool ok = true;
    const std::optional<ModRedFrio::Equipo> e =
        ModRedFrio::BuscarEquipoPorCodigo(gCodIPSRedFrio, ui->Txtcodequipo->text(), &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRedFrio(Txtcodequipo_LostFocus)"));
        return;
    }
    if (e) {
        mostrarEquipo(*e);
        return;
    }
    // A new code: its name and types are still to be chosen.
    ui->txtNomEquipo->clear();
    llenacomboscadenafrios();
    // Only the code is filled, so the summary names the new equipment with blank name, types and
    // range. The codes now agree, but equipoGuardado still answers no until the equipment is
    // stored.
    ModRedFrio::Equipo nuevo;
    nuevo.codigo = ui->Txtcodequipo->text();
    llenarResumen(nuevo);
}

// Looks the equipment up by name. A match replaces the code and types on show with the stored
// ones; with no match nothing is touched, so the name typed for a new equipment stays.
void frmRedFrio::txtNomEquipo_Salir()
{
    bool ok = true;
    const std::optional<ModRedFrio::Equipo> e =
        ModRedFrio::BuscarEquipoPorNombre(gCodIPSRedFrio, ui->txtNomEquipo->text(), &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRedFrio(cmbnomequipo_Lostfocus)"));
        return;
    }
    if (e)
        mostrarEquipo(*e);
    setWindowTitle(mTituloVentana);
}

void frmRedFrio::grdEquipos_Elegir(int fila)
{
    if (!lugarCompleto(false))
        return;
    // A row of -1 means no current cell, and the blank row at the end gives an empty code. In both
    // cases no query is made and the boxes are emptied, ready for a new equipment.
    const QString cod = fila >= 0 ? textoCelda(ui->grdEquipos, fila, 0) : QString();
    bool ok = true;
    const std::optional<ModRedFrio::Equipo> e =
        cod.isEmpty() ? std::nullopt : ModRedFrio::BuscarEquipoPorCodigo(gCodIPSRedFrio, cod, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRedFrio(grdEquipos_Click)"));
        return;
    }
    if (!e) {
        ui->Txtcodequipo->clear();
        ui->txtNomEquipo->clear();
        llenacomboscadenafrios();
        return;
    }
    mostrarEquipo(*e);
}

// The summary of the temperature tab follows the code box: a code typed and not
// yet left is looked up now, so that the readings, the criteria lists and the
// chart all address the same equipment.
bool frmRedFrio::sincronizarEquipo()
{
    if (ui->Txtcodequipo->text() != ui->Txtcodequipot->text())
        Txtcodequipo_Salir();
    return !ui->Txtcodequipot->text().isEmpty();
}

bool frmRedFrio::equipoGuardado()
{
    // sincronizarEquipo has to run before the name is tested, because the lookup it may start
    // fills or clears the name box. A typed code alone is not enough: the equipment must also
    // exist in the database.
    if (!sincronizarEquipo() || ui->txtNomEquipo->text().isEmpty())
        return false;
    bool ok = true;
    const bool existe = ModRedFrio::ExisteEquipo(gCodIPSRedFrio, ui->Txtcodequipot->text(), &ok);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmRedFrio(ssRedFrio_Click)"));
    return existe;
}

void frmRedFrio::cmdAceptar_Click()
{
    // A disabled button sends no clicked signal, so the first test matters when the method is
    // called directly. lugarCompleto also fixes the institution under which the equipment is
    // stored.
    if (!ui->cmdAceptar->isEnabled() || !lugarCompleto(false))
        return;
    if (!RequeridosCompletos({
            {ui->Txtcodequipo, ui->Txtcodequipo->text().isEmpty(),
             QStringLiteral("Debe diligenciar el código del equipo")},
            {ui->txtNomEquipo, ui->txtNomEquipo->text().isEmpty(),
             QStringLiteral("Debe diligenciar el nombre del equipo")},
            {ui->Cmbtipoequipo, codigo(ui->Cmbtipoequipo).isEmpty(),
             QStringLiteral("Debe seleccionar el tipo de equipo")},
            {ui->Cmbtipotemp, codigo(ui->Cmbtipotemp).isEmpty(),
             QStringLiteral("Debe seleccionar el tipo de temperatura")},
        }))
        return;
    ModRedFrio::Equipo e;
    e.codigo = ui->Txtcodequipo->text();
    e.nombre = ui->txtNomEquipo->text();
    // Code and name of each type are both taken from the lists, so llenarResumen can show the
    // saved equipment without reading it back.
    e.codTipoEqui = codigo(ui->Cmbtipoequipo);
    e.nomTipoEqui = ui->Cmbtipoequipo->currentText();
    e.codTipoTemp = codigo(ui->Cmbtipotemp);
    e.nomTipoTemp = ui->Cmbtipotemp->currentText();
    if (!ModRedFrio::GrabarEquipo(gCodIPSRedFrio, e)) {
        Mostrar_Error(QStringLiteral("frmRedFrio(cmdAceptar_click)"));
        return;
    }
    MsgBox(QStringLiteral("Actualización exitosa"), Icono::Informacion);
    llenarResumen(e);
    Cargar_GridEquipos();
    // Cargar_GridEquipos empties these boxes when its list comes back empty, so they are written
    // again after it and not before.
    ui->Txtcodequipo->setText(e.codigo);
    ui->txtNomEquipo->setText(e.nombre);
    ui->Txtcodequipo->setFocus();
}

void frmRedFrio::cmdEliminar_Click()
{
    if (!ui->cmdEliminar->isEnabled())
        return;
    const QString cod = ui->Txtcodequipo->text();
    bool ok = true;
    // A blank name or code ends the test before the database is asked, and ok then stays true: the
    // user is told to select an equipment and sees no error.
    const bool existe = !ui->txtNomEquipo->text().isEmpty() && !cod.isEmpty() &&
                        ModRedFrio::ExisteEquipo(gCodIPSRedFrio, cod, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRedFrio(cmdEliminar_Click)"));
        return;
    }
    if (!existe) {
        critico(QStringLiteral(" Primero seleccione el equipo a eliminar"));
        return;
    }
    bool lecturas = false;
    {
        // Asked before the question; the delete itself checks again.
        bool bien = true;
        // Only rows with an hour count as readings here. A row whose strhoratemp is null or blank
        // does not stop the deletion at this point.
        lecturas = gConexion
                       .escalar(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ?"
                                               " AND strcodequipo = ? AND strhoratemp IS NOT NULL"
                                               " AND TRIM(strhoratemp) <> ''"),
                                {gCodIPSRedFrio, cod}, &bien)
                       .toLongLong() > 0;
        if (!bien) {
            Mostrar_Error(QStringLiteral("frmRedFrio(cmdEliminar_Click)"));
            return;
        }
    }
    const QString kConLecturas =
        QStringLiteral("Este equipo tiene temperaturas registradas, por lo tanto no puede eliminarse");
    if (lecturas) {
        critico(kConLecturas);
        return;
    }
    if (MsgBox(QStringLiteral("Esta seguro de eliminar este equipo ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // The question can stay open for a while, so the answer of the delete itself decides. If it
    // finds readings, the same refusal is shown as before the question.
    switch (ModRedFrio::EliminarEquipo(gCodIPSRedFrio, cod)) {
    case ModRedFrio::Eliminacion::Fallo:
        Mostrar_Error(QStringLiteral("frmRedFrio(cmdEliminar_Click)"));
        return;
    case ModRedFrio::Eliminacion::TieneLecturas:
        critico(kConLecturas);
        return;
    case ModRedFrio::Eliminacion::Eliminado:
        break;
    }
    MsgBox(QStringLiteral("Equipo eliminado exitosamente"), Icono::Informacion);
    ui->Txtcodequipo->clear();
    ui->txtNomEquipo->clear();
    llenacomboscadenafrios();
    // The summary may belong to another equipment than the one in the code box, so it is emptied
    // only when it shows the deleted code.
    if (ui->Txtcodequipot->text() == cod)
        limpiarResumen();
    Cargar_GridEquipos();
}

void frmRedFrio::cmdTiposEquipos_Click()
{
    abrirVentanaCatalogo(QStringLiteral("frmRedFrio.cmdTiposEquipos"), this);
    // The list is read again after the call, so that types changed in the catalogue can be chosen.
    // This also drops the type that was selected.
    CargarCombo(QStringLiteral("tblTiposEquipos"), QStringLiteral("strCodTipoEqui"), QStringLiteral("strNomTipoEqui"),
                ui->Cmbtipoequipo);
    ui->Cmbtipoequipo->setCurrentIndex(-1);
}

void frmRedFrio::cmdReporteEquipos_Click()
{
    if (!ui->cmdReporteEquipos->isEnabled() || !lugarCompleto(true))
        return;
    using namespace reportes;
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    ControlReporte& c = crpInforme_;
    // The report control is a member and is used again on each click, so formulas left by an
    // earlier run are cleared before the new ones are set.
    c.limpiarFormulas(0, 9);
    // Limits the report to the equipment of the institution that lugarCompleto has just stored.
    c.seleccion().fijar(
        igual(campo(QStringLiteral("tblEquiFrio"), QStringLiteral("strcodprestador")), texto(gCodIPSRedFrio)));
    c.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpEquipos.rpt")));
    c.fijarFormula(0, ControlReporte::formulaVersion());
    // The name goes between single quotes, so a country shown as ABC gives the formula PAIS =
    // 'ABC'. The next three do the same for department, municipality and institution.
    c.fijarFormula(1, QStringLiteral("PAIS = '") + ui->cmbPaises->currentText() + QLatin1Char('\''));
    c.fijarFormula(2, QStringLiteral("DPTO = '") + ui->cmbDeptos->currentText() + QLatin1Char('\''));
    c.fijarFormula(3, QStringLiteral("MPIO = '") + ui->cmbMpios->currentText() + QLatin1Char('\''));
    c.fijarFormula(4, QStringLiteral("IPS = '") + ui->cmbIPS->currentText() + QLatin1Char('\''));
    c.fijarCadenaConexion(gCadenaConexion);
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!c.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmRedFrio(cmdReporteEquipos_Click)"));
}

void frmRedFrio::abrirCriterios(int modo)
{
    if (!equipoGuardado()) {
        critico(kSinEquipo);
        return;
    }
    // The mode travels in a global and not among the constructor's arguments, so it is set before
    // the dialog is created.
    gModoCriterios = modo;
    EquipoGrafica e;
    e.codIPS = gCodIPSRedFrio;
    // The equipment is taken from the summary, which equipoGuardado has just matched with the code
    // box and checked in the database.
    e.codEquipo = ui->Txtcodequipot->text();
    e.nomEquipo = ui->Txtnomequit->text();
    e.nomTipoTemp = ui->Txttipotempt->text();
    e.pais = ui->cmbPaises->currentText();
    e.depto = ui->cmbDeptos->currentText();
    e.mpio = ui->cmbMpios->currentText();
    e.ips = ui->cmbIPS->currentText();
    Frmcriterios criterios(e, this);
    presentarRedFrio(criterios);
}

// ------------------------------------------------------------------ tabs

void frmRedFrio::ponerFechaHoraActual()
{
    // The clock is read once for all five boxes. Separate reads around midnight could join the old
    // day with the new hour. At 9:07 the last two boxes get "09" and "07".
    const QDateTime ahora = ahoraRedFrio();
    ui->Txtdiatemp->setText(dosDigitos(ahora.date().day()));
    ui->Txtmestemp->setText(dosDigitos(ahora.date().month()));
    ui->Txtanotemp->setText(QString::number(ahora.date().year()));
    ui->Txthoratemp->setText(dosDigitos(ahora.time().hour()));
    ui->Txtminutemp->setText(dosDigitos(ahora.time().minute()));
}

void frmRedFrio::ponerJornadaDeHora()
{
    const std::optional<int> h = entero(ui->Txthoratemp->text());
    if (!h)
        return;
    // Noon belongs to the afternoon: 11 selects optJornada_0, the morning, and 12 selects
    // optJornada_1. An hour that is not a whole number leaves the choice as it was.
    if (*h >= 12)
        ui->optJornada_1->setChecked(true);
    else
        ui->optJornada_0->setChecked(true);
}

void frmRedFrio::ssRedFrio_Cambio(int indice)
{
    for (QLineEdit* c : {ui->Txtdiatemp, ui->Txtmestemp, ui->Txtanotemp, ui->Txthoratemp, ui->Txtminutemp,
                         ui->txtTemp_act, ui->txtResponsable, ui->txtTemp_amb})
        c->clear();
    // The date and hour must be filled before the half day is derived from them, and both before
    // Cargar_Temperatura, which searches by date and half day.
    ponerFechaHoraActual();
    ponerJornadaDeHora();
    if (indice == 0)
        return;
    if (!equipoGuardado()) {
        critico(kSinEquipo);
        // Going back to the first tab fires currentChanged, so this method runs again with index
        // 0. That inner call resets the boxes and returns at the test above, so the message is not
        // repeated.
        ui->ssRedFrio->setCurrentIndex(0);
        return;
    }
    Cargar_Temperatura();
}

// ------------------------------------------------------------------ readings

bool frmRedFrio::fechaFutura(const QString& fecha)
{
    // Comparing text works because year, month and day have a fixed width: "09/30" sorts before
    // "10/01", while "9/30" would sort after it. The padding done by reglaDia and reglaMes is
    // therefore needed.
    return fecha > ahoraRedFrio().date().toString(QStringLiteral("yyyy/MM/dd"));
}

void frmRedFrio::fechaFuturaRechazada()
{
    critico(kFechaFutura);
    ui->txtTemp_act->clear();
    ui->txtResponsable->clear();
    ui->txtTemp_amb->clear();
    // The boxes go back to the present moment, so they hold an acceptable date again and the same
    // message does not come up when they are next left.
    ponerFechaHoraActual();
}

void frmRedFrio::Cargar_Temperatura()
{
    // Works on the equipment of the summary, not on the code box. Without an equipment or with
    // part of the date missing there is nothing to look up, and it returns without a message.
    const QString cod = ui->Txtcodequipot->text();
    if (cod.isEmpty() || ui->Txtdiatemp->text().isEmpty() || ui->Txtmestemp->text().isEmpty() ||
        ui->Txtanotemp->text().isEmpty())
        return;
    const QString ano = ui->Txtanotemp->text(), mes = ui->Txtmestemp->text(), dia = ui->Txtdiatemp->text();
    const QString fecha = ano + QLatin1Char('/') + mes + QLatin1Char('/') + dia;
    // reglaDia accepts up to 31 for any month, so a day such as 31 April is caught here.
    if (!QDate::fromString(fecha, QStringLiteral("yyyy/MM/dd")).isValid()) {
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("La fecha ") + fecha + QStringLiteral(" no existe"));
        Mostrar_Error(QStringLiteral("frmRedFrio(Cargar_Temperatura)"));
        return;
    }
    if (fechaFutura(fecha)) {
        fechaFuturaRechazada();
        return;
    }
    if (!ui->optJornada_0->isChecked() && !ui->optJornada_1->isChecked())
        return;
    bool ok = true;
    // Each day can hold a morning and an afternoon reading, so the half day is part of the key
    // along with institution, equipment and date.
    const std::optional<Fila> f =
        ModRedFrio::LeerLectura(gCodIPSRedFrio, cod, ano, mes, dia, ui->optJornada_0->isChecked(), &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmRedFrio(Cargar_Temperatura)"));
        return;
    }
    // With no row for this half day the boxes keep what they hold, and the month is handed to
    // CargarTemperaturasMes.
    if (!f) {
        if (!ModRedFrio::CargarTemperaturasMes(gCodIPSRedFrio, cod, ano, mes))
            Mostrar_Error(QStringLiteral("frmRedFrio(Cargar_Temperatura)"));
        return;
    }
    // A null hour or minute leaves what is typed in the box. The temperatures further down are
    // overwritten in any case.
    if (!f->esNulo(u"strhoratemp"))
        ui->Txthoratemp->setText(f->texto(u"strhoratemp"));
    if (!f->esNulo(u"strminutemp"))
        ui->Txtminutemp->setText(f->texto(u"strminutemp"));
    ui->txtTemp_act->setText(f->texto(u"strvaltemp"));
    ui->txtTemp_min->setText(f->texto(u"strvaltemp_min"));
    ui->txtTemp_max->setText(f->texto(u"strvaltemp_max"));
    ui->txtTemp_amb->setText(f->texto(u"strvaltempambi").trimmed());
    const QString resp = f->texto(u"strrespmedi");
    // kSinRegistrar marks a row without a real name, so it is not shown as the person responsible.
    if (!resp.isEmpty() && resp != ModRedFrio::kSinRegistrar)
        ui->txtResponsable->setText(resp);
    if (!f->texto(u"strobservmedi").isEmpty())
        ui->txtObs->setPlainText(f->texto(u"strobservmedi"));
}

bool frmRedFrio::reglaDia()
{
    QLineEdit* c = ui->Txtdiatemp;
    // Pads before checking, because the date is put together as text: "7" becomes "07". A lone "0"
    // becomes "00" and is refused by the range test.
    if (c->text().size() == 1)
        c->setText(QLatin1Char('0') + c->text());
    const std::optional<int> d = entero(c->text());
    if (!d || *d < 1 || *d > 31) {
        critico(QStringLiteral("El día debe estar entre 1 y 31"));
        return false;
    }
    return true;
}

bool frmRedFrio::reglaMes()
{
    QLineEdit* c = ui->Txtmestemp;
    // Padded as the day is, so "3" becomes "03" and fits the yyyy/MM/dd form.
    if (c->text().size() == 1)
        c->setText(QLatin1Char('0') + c->text());
    const std::optional<int> m = entero(c->text());
    if (!m || *m < 1 || *m > 12) {
        critico(QStringLiteral("El mes  debe estar entre 1 y 12"));
        return false;
    }
    return true;
}

bool frmRedFrio::reglaAno()
{
    const QString t = ui->Txtanotemp->text();
    const std::optional<int> a = entero(t);
    // A short year such as "24" is refused and not completed to four digits. The upper limit comes
    // from ahoraRedFrio, so it follows a replaced clock.
    if (t.size() < 4 || !a) {
        critico(QStringLiteral("El año debe contener cuatro digitos"));
        return false;
    }
    if (*a > ahoraRedFrio().date().year()) {
        critico(QStringLiteral("El año  debe ser menor o igual al año actual"));
        return false;
    }
    return true;
}

// Checks the hour, sets the half day from it and refuses a time still to come. With alGrabar false
// the box is being left, and a bad hour is cleared; when saving it is kept for the user to
// correct.
bool frmRedFrio::reglaHora(bool alGrabar)
{
    QLineEdit* h = ui->Txthoratemp;
    if (h->text().isEmpty()) {
        if (alGrabar) {
            critico(kHoraRango);
        } else {
            // The lookup may fill the hour from a stored reading. The focus returns to the box
            // either way.
            Cargar_Temperatura();
        }
        h->setFocus();
        return false;
    }
    if (h->text().size() == 1)
        h->setText(QLatin1Char('0') + h->text());
    const std::optional<int> v = entero(h->text());
    // Hour 24 stands for the end of the day, so it can only go with minutes 00. For the current
    // day it is refused further down, since "24:00" sorts after every hour of the clock.
    if (v && *v == 24)
        ui->Txtminutemp->setText(QStringLiteral("00"));
    if (!v || *v > 24 || *v < 0) {
        critico(kHoraRango);
        if (!alGrabar)
            h->clear();
        h->setFocus();
        return false;
    }
    // Must run before a reading is searched or saved, as the half day is part of its key.
    ponerJornadaDeHora();
    const QString ano = ui->Txtanotemp->text(), mes = ui->Txtmestemp->text();
    if (ano.isEmpty() || mes.isEmpty() || ui->Txtdiatemp->text().isEmpty())
        return true;
    ui->Txtdiatemp->setText(ModRedFrio::CorregirDiaFebrero(ui->Txtdiatemp->text(), mes, ano));
    const QString fecha = ano + QLatin1Char('/') + mes + QLatin1Char('/') + ui->Txtdiatemp->text();
    // An impossible date is not reported here and counts as passed. Cmdaceptartemp_Click tests the
    // date itself before it calls this rule.
    if (!QDate::fromString(fecha, QStringLiteral("yyyy/MM/dd")).isValid())
        return true;
    const QDateTime ahora = ahoraRedFrio();
    const QString hoy = ahora.date().toString(QStringLiteral("yyyy/MM/dd"));
    const std::optional<int> minutos = entero(ui->Txtminutemp->text());
    // The minutes are padded because the comparison is between texts. At 09:30 a typed 9 and 5
    // gives "09:05", which is accepted; unpadded, "09:5" would sort after "09:30". Blank minutes
    // give "09:", which sorts before it and passes.
    const QString hhmm = h->text() + QLatin1Char(':') + (minutos ? dosDigitos(*minutos) : ui->Txtminutemp->text());
    // The hour is compared only from today on; for an earlier day any hour within the range is
    // accepted.
    if (fecha >= hoy && hhmm > ahora.time().toString(QStringLiteral("HH:mm"))) {
        critico(kHoraFutura);
        if (!alGrabar)
            h->clear();
        h->setFocus();
        return false;
    }
    return true;
}

// Drops leftovers such as a lone "-", which the validator lets through while typing. An empty box
// is left alone, since these values are optional.
void frmRedFrio::vaciarSiNoEsNumero(QLineEdit* caja)
{
    if (!caja->text().isEmpty() && !ModRedFrio::EsTemperatura(caja->text()))
        caja->clear();
}

bool frmRedFrio::reglaMaximaMinima(QLineEdit* dejada, bool alGrabar)
{
    vaciarSiNoEsNumero(dejada);
    const std::optional<double> maxima = numero(ui->txtTemp_max->text());
    const std::optional<double> minima = numero(ui->txtTemp_min->text());
    // The rule applies only when both limits are present, and equal limits pass: 5 and 5 is
    // accepted, a minimum of 6 with a maximum of 5 is not.
    if (!maxima || !minima || *minima <= *maxima)
        return true;
    critico(dejada == ui->txtTemp_max ? QStringLiteral("La temperatura máxima debe ser mayor que la temperatura mínima")
                                      : QStringLiteral("La temperatura mínima debe ser menor que la temperatura máxima"));
    // When the box is left, the value that broke the rule is removed. When saving, both values
    // stay so that the user can see and correct them.
    if (!alGrabar)
        dejada->clear();
    dejada->setFocus();
    return false;
}

bool frmRedFrio::reglaActual(bool alGrabar)
{
    QLineEdit* c = ui->txtTemp_act;
    if (c->text() == QLatin1String("-") || c->text() == QLatin1String("."))
        c->clear();
    const std::optional<double> actual = numero(c->text());
    const std::optional<double> maxima = numero(ui->txtTemp_max->text());
    const std::optional<double> minima = numero(ui->txtTemp_min->text());
    // The limits typed by the user are binding and inclusive: with 2 and 8, both 2 and 8 pass and
    // 9 is refused. If one of them is missing the test is skipped.
    if (actual && maxima && minima && (*actual < *minima || *actual > *maxima)) {
        MsgBox(QStringLiteral("La temperatura ACTUAL debe estar entre ") + ui->txtTemp_min->text() +
               QStringLiteral(" y ") + ui->txtTemp_max->text());
        c->setFocus();
        return false;
    }
    // The comparison with the range of the equipment's type is made only when the box is left. On
    // saving, Cmdaceptartemp_Click gives its own notice about that range.
    if (alGrabar || !actual)
        return true;
    const std::optional<ModRedFrio::Rango> r = ModRedFrio::RangoTipoTemp(codTipoTempResumen_);
    // This is advice and not a refusal: the message is shown and the method still returns true.
    // The limits in the text come from the range itself.
    if (r && !r->contiene(*actual)) {
        const QString tipo = codTipoTempResumen_ == ModRedFrio::kTipoRefrigeracion
                                 ? QStringLiteral("La temperatura máxima de REFRIGERACION debería estar entre ")
                                 : QStringLiteral("La temperatura máxima DE CONGELACION debería estar entre ");
        MsgBox(tipo + r->textoMinimo + QStringLiteral(" y ") + r->textoMaximo, Icono::Informacion);
    }
    return true;
}

void frmRedFrio::Cmdaceptartemp_Click()
{
    if (!ui->Cmdaceptartemp->isEnabled())
        return;
    if (!equipoGuardado()) {
        critico(kSinEquipo);
        return;
    }
    // Blank parts are asked for first, with a message of their own, since the rules below would
    // report them as out of range.
    const struct {
        QLineEdit* caja;
        const char* mensaje;
    } fecha[] = {{ui->Txtdiatemp, "Debe suministrar el dia de toma de temperatura"},
                 {ui->Txtmestemp, "Debe suministrar el mes de toma de temperatura"},
                 {ui->Txtanotemp, "Debe suministrar el año de toma de temperatura"}};
    for (const auto& f : fecha)
        if (f.caja->text().isEmpty()) {
            critico(QString::fromUtf8(f.mensaje));
            f.caja->setFocus();
            return;
        }
    // The rules of the boxes again, on what they hold now: a shortcut leaves no box.
    if (!reglaDia()) {
        ui->Txtdiatemp->setFocus();
        return;
    }
    if (!reglaMes()) {
        ui->Txtmestemp->setFocus();
        return;
    }
    if (!reglaAno()) {
        ui->Txtanotemp->setFocus();
        return;
    }
    const QString ano = ui->Txtanotemp->text(), mes = ui->Txtmestemp->text();
    // The correction depends on month and year, so it waits until both have passed their rules.
    // The day is read back from the box afterwards, so the corrected value is the one saved.
    ui->Txtdiatemp->setText(ModRedFrio::CorregirDiaFebrero(ui->Txtdiatemp->text(), mes, ano));
    const QString dia = ui->Txtdiatemp->text();
    const QString textoFecha = ano + QLatin1Char('/') + mes + QLatin1Char('/') + dia;
    if (!QDate::fromString(textoFecha, QStringLiteral("yyyy/MM/dd")).isValid()) {
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("La fecha ") + textoFecha + QStringLiteral(" no existe"));
        Mostrar_Error(kUbicacionGrabar);
        ui->Txtdiatemp->setFocus();
        return;
    }
    if (fechaFutura(textoFecha)) {
        fechaFuturaRechazada();
        return;
    }
    // Comes after the date checks because it compares the hour with the present one for today's
    // date. It also sets the half day under which the reading will be stored.
    if (!reglaHora(true))
        return;
    // Read after reglaHora, which writes "00" in the minutes box for hour 24. If read earlier, a
    // blank box with hour 24 would be taken as missing minutes.
    const std::optional<int> minutos = entero(ui->Txtminutemp->text());
    if (ui->Txtminutemp->text().isEmpty()) {
        critico(QStringLiteral("Debe suministrar los minutos de toma de temperatura"));
        ui->Txtminutemp->setFocus();
        return;
    }
    if (!minutos || *minutos < 0 || *minutos > 59) {
        critico(QStringLiteral("Los minutos deben estar entre 0 y 59"));
        ui->Txtminutemp->setFocus();
        return;
    }
    // These three are optional, so text that is not a number is dropped without stopping the save.
    // The current temperature is required and is checked apart.
    for (QLineEdit* c : {ui->txtTemp_max, ui->txtTemp_min, ui->txtTemp_amb})
        vaciarSiNoEsNumero(c);
    // One call is enough for both limits, because the rule reads the two boxes itself; the box
    // passed only decides the message and the focus.
    if (!reglaMaximaMinima(ui->txtTemp_max, true))
        return;
    const QString actual = ui->txtTemp_act->text();
    if (actual.isEmpty() || actual == QLatin1String("-")) {
        critico(QStringLiteral("Debe suministrar temperatura actual"));
        ui->txtTemp_act->setFocus();
        return;
    }
    const std::optional<double> valor = numero(actual);
    if (!valor) {
        Err().fijar(ClaseError::ValorInvalido,
                    QStringLiteral("La temperatura actual ") + actual + QStringLiteral(" no es un número"));
        Mostrar_Error(kUbicacionGrabar);
        ui->txtTemp_act->setFocus();
        return;
    }
    if (!reglaActual(true))
        return;
    if (ui->txtResponsable->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe suministrar el responsable "));
        ui->txtResponsable->setFocus();
        return;
    }
    const QString tipo = ui->Txttipotempt->text();
    // A value outside the type's range brings a notice and the save goes on, so the confirmation
    // below is where the user can stop. The limits in these two texts are written out by hand,
    // unlike those in reglaActual, so a change of range has to be made here too.
    if (tipo == ModRedFrio::kNombreRefrigeracion && !ModRedFrio::RangoTipoTemp(ModRedFrio::kTipoRefrigeracion)->contiene(*valor))
        MsgBox(QStringLiteral("La temperatura para refrigeración debe estar entre 2 y 8"));
    else if (tipo == ModRedFrio::kNombreCongelacion &&
             !ModRedFrio::RangoTipoTemp(ModRedFrio::kTipoCongelacion)->contiene(*valor))
        MsgBox(QStringLiteral("La temperatura de congelación debe estar entre -25 y -15"));
    if (MsgBox(QStringLiteral("¿Está seguro de grabar esta temperatura?"), Icono::Pregunta, Botones::SiNo) !=
        Respuesta::Si)
        return;

    ModRedFrio::Lectura l;
    l.codIPS = gCodIPSRedFrio;
    l.codEquipo = ui->Txtcodequipot->text();
    l.ano = ano;
    l.mes = mes;
    l.dia = dia;
    l.manana = ui->optJornada_0->isChecked();
    l.hora = ui->Txthoratemp->text();
    l.minutos = ui->Txtminutemp->text();
    // The reading keeps the text as typed; the converted number served only for the checks.
    l.actual = actual;
    l.ambiente = ui->txtTemp_amb->text();
    l.minima = ui->txtTemp_min->text();
    l.maxima = ui->txtTemp_max->text();
    l.responsable = ui->txtResponsable->text();
    l.observaciones = ui->txtObs->toPlainText();
    bool ok = true;
    const std::optional<Fila> previa = ModRedFrio::LeerLectura(l.codIPS, l.codEquipo, ano, mes, dia, l.manana, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacionGrabar);
        return;
    }
    // A row can exist without being a real reading. In that case the user is not asked about
    // replacing anything, and the save is logged as a first entry.
    const bool modifica = previa && ModRedFrio::EsLecturaReal(*previa);
    if (modifica && MsgBox(QStringLiteral("Ya se habia registrado la temperatura para esta fecha y en esta jornada, "
                                          "¿ desea modificarla ?"),
                           Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;
    if (!ModRedFrio::GrabarLectura(l)) {
        Mostrar_Error(kUbicacionGrabar);
        return;
    }
    MsgBox(QStringLiteral("Temperatura grabada correctamente"), Icono::Informacion);
    // Logged only after the save has succeeded. The same flag that asked about the change picks
    // the wording, so the log tells a correction from a first entry.
    AdicionarTransaccion_Usr(gNombreUsuario, (modifica ? QStringLiteral("MODIFICO TEMPERATURA EQUIPO ")
                                                       : QStringLiteral("REG.TEMPERATURA EQUIPO ")) +
                                                 l.codEquipo + QStringLiteral(" EL DIA ") + textoFecha +
                                                 (l.manana ? QStringLiteral(" MAÑANA") : QStringLiteral(" TARDE")));
    // Date, hour and person responsible stay in their boxes, and the focus goes to the hour, so
    // another reading can be entered without typing them again.
    for (QLineEdit* c : {ui->txtTemp_max, ui->txtTemp_min, ui->txtTemp_act, ui->txtTemp_amb})
        c->clear();
    ui->txtObs->clear();
    ui->Txthoratemp->setFocus();
}

}  // namespace vk
