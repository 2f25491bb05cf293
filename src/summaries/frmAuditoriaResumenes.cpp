/*
 * Compares, for one institution and month, either the doses applied counted by biological and by
 * vaccine, or the current and previous balances of biologicals or syringes, and shows the
 * differences in red. The place lists fill one another from country down to institution and leave
 * their codes in the gAud globals, which the query filter reads. A consult empties the grid,
 * checks the inputs, refreshes those codes, requires the month to be closed unless only manual
 * rows are asked for, and then fills the grid. A successful run is kept in mCorrida, so that
 * printing and the vaccine detail describe what was audited even if the lists change afterwards.
 */
#include "frmAuditoriaResumenes.h"
#include "ui_frmAuditoriaResumenes.h"

#include "AbridorAuditoria.h"
#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "Progreso.h"
#include "Rutas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableWidgetItem>
#include <algorithm>

namespace vk {

// Codes of the place being audited. The list handlers write them as the user chooses,
// cmdConsultar_Click rewrites the four from the lists, and filtro() and mesCerradoO() read them.
QString gAudCodPais, gAudCodDepto, gAudCodMpio, gAudCodIPS;
// The vaccine handed to the detail dialog; grdVerificacion_DblClick sets both just before building
// it and empties them afterwards.
QString gAudCodVacuna, gAudNomVacuna;

namespace {

using namespace auditoria;

const QColor kRojo(0xFF, 0x00, 0x00);
const QColor kNegro(0x00, 0x00, 0x00);
const QColor kAzulOscuro(0x00, 0x00, 0xC0);
const QString kVerifique = QStringLiteral("VERIFIQUE");
const QString kImportante = QStringLiteral("IMPORTANTE");

// A default QDate is invalid, which hoy() takes as "use the system date".
QDate gFechaFijada;
// Keeps the opener in a function-local static, so it is constructed on first use whatever the
// order in which other globals are initialised. It stays empty until one is registered, and
// reporte() tests for that.
AbridorReportes& abridorReportes()
{
    static AbridorReportes a;
    return a;
}

QDate hoy()
{
    return gFechaFijada.isValid() ? gFechaFijada : QDate::currentDate();
}

// Returns the code stored as the current item's user data, not its visible text; with nothing
// selected (index -1) it gives an empty string.
QString codigo(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

// The grid's columns at their narrowest; the name takes the room left over.
const QList<int> kAnchosGrid{80, 160, 120, 120};

// The item has no owner until setItem hands it to the table, so each one made here must be placed
// in a grid.
QTableWidgetItem* celda(const QString& texto, const QColor& color = kNegro)
{
    auto* it = new QTableWidgetItem(texto);
    it->setForeground(color);
    return it;
}

}  // namespace

void establecerAbridorReportesAuditoria(AbridorReportes abridor)
{
    abridorReportes() = std::move(abridor);
}

// The date set here limits the year and month checks; passing an invalid QDate goes back to the
// system date.
void establecerFechaAuditoria(const QDate& fecha)
{
    gFechaFijada = fecha;
}

// Registers how the window is opened. The dialog lives on the stack and exec() blocks, so it is
// destroyed as soon as the user closes it.
void instalarAuditoriaResumenes()
{
    establecerAbridorAuditoriaResumenes([](QWidget* padre) {
        frmAuditoriaResumenes w(padre);
        w.exec();
    });
}

// The signals are connected before Form_Load, which shows a modal message; the constructor
// therefore returns only after that message is dismissed, and the window appears after it.
frmAuditoriaResumenes::frmAuditoriaResumenes(QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmAuditoriaResumenes>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAuditoriaResumenes"));

    auto* g = ui->grdVerificacion;
    g->setColumnCount(4);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    anchoGrid();

    QPalette azul = ui->Label1->palette();
    azul.setColor(QPalette::WindowText, kAzulOscuro);
    ui->Label1->setPalette(azul);

    // Qt calls the event filter installed last first. Keeping the digit handling ahead of the
    // window's own filter in this order lets eventFilter see Enter before it is dropped.
    instalarSoloNumeros(ui->txtAno);
    instalarSoloNumeros(ui->txtMes);
    for (QWidget* w : {static_cast<QWidget*>(ui->cmbPaises), static_cast<QWidget*>(ui->cmbDepto),
                       static_cast<QWidget*>(ui->cmbMpio), static_cast<QWidget*>(ui->cmbIPS),
                       static_cast<QWidget*>(ui->txtAno), static_cast<QWidget*>(ui->txtMes)})
        w->installEventFilter(this);
    // Enter anywhere in the window consults.
    ui->cmdConsultar->setDefault(true);
    ui->cmdConsultar->setAutoDefault(true);

    // activated is emitted for the user's choices only, not for setCurrentIndex. Code that presets
    // a list must therefore call the handler itself, as Form_Load does for the country.
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmAuditoriaResumenes::cmbPaises_Elegido);
    connect(ui->cmbDepto, &QComboBox::activated, this, &frmAuditoriaResumenes::cmbDepto_Elegido);
    connect(ui->cmbMpio, &QComboBox::activated, this, &frmAuditoriaResumenes::cmbMpio_Elegido);
    connect(ui->cmbIPS, &QComboBox::activated, this, &frmAuditoriaResumenes::cmbIPS_Elegido);
    // The year box hands over to the month box once its four digits are typed.
    connect(ui->txtAno, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Moving the focus makes the year box lose it, so txtAno_LostFocus checks the year at this
        // moment. The tab reason counts as a real entry in eventFilter, which selects whatever the
        // month box already holds.
        if (t.size() >= ui->txtAno->maxLength())
            ui->txtMes->setFocus(Qt::TabFocusReason);
    });
    connect(ui->optResumen_0, &QRadioButton::clicked, this, [this] { optResumen_Click(0); });
    connect(ui->optResumen_1, &QRadioButton::clicked, this, [this] { optResumen_Click(1); });
    connect(ui->optResumen_2, &QRadioButton::clicked, this, [this] { optResumen_Click(2); });
    // Changing the row type or the sector consults again at once, so the grid does not keep
    // figures obtained under the previous choice.
    for (QRadioButton* o : {ui->optTipo_0, ui->optTipo_1, ui->optTipo_2, ui->optSector_0, ui->optSector_1})
        connect(o, &QRadioButton::clicked, this, &frmAuditoriaResumenes::cmdConsultar_Click);
    connect(ui->cmdConsultar, &QPushButton::clicked, this, &frmAuditoriaResumenes::cmdConsultar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmAuditoriaResumenes::cmdImprimir_Click);
    connect(ui->cmdRepDosis, &QPushButton::clicked, this,
            [this] { reporte(41, QStringLiteral(" Resumen mensual de dosis aplicadas ")); });
    connect(ui->cmdRepBiol, &QPushButton::clicked, this,
            [this] { reporte(43, QStringLiteral(" Resumen del movimiento de biológicos ")); });
    connect(ui->cmdRepJer, &QPushButton::clicked, this,
            [this] { reporte(44, QStringLiteral(" Resumen del movimiento de Jeringas ")); });
    connect(ui->cmdComoAjustar, &QPushButton::clicked, this, &frmAuditoriaResumenes::cmdComoAjustar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmAuditoriaResumenes::cmdCerrar_Click);
    connect(g, &QTableWidget::cellDoubleClicked, this, &frmAuditoriaResumenes::grdVerificacion_DblClick);

    // Sector and detail hint depend on the kind of audit, and none has run yet. optResumen_Click
    // shows the sector for balances; cmdConsultar_Click shows the hint for doses.
    ui->fraSector->hide();
    ui->lblDet->hide();
    limpiarGrid();
    Form_Load();
}

// Defaulted here and not in the header because unique_ptr needs the complete Ui type to delete it,
// and that type comes from the ui_ header included above.
frmAuditoriaResumenes::~frmAuditoriaResumenes() = default;

// Sizes the columns to the titles and figures of the run, and keeps the grid
// (and so the window) wide enough to show all four without scrolling: the
// balance titles carry the months and are wider than the doses ones.
void frmAuditoriaResumenes::anchoGrid()
{
    auto* g = ui->grdVerificacion;
    AjustarColumnasGrid(g, kAnchosGrid, 1);
    // Starts with what is not column: the frame on both sides and room for a vertical scroll bar.
    int ancho = 2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    // Each column counts as the widest of its minimum, its contents and its title, so the total is
    // at least 80 + 160 + 120 + 120 = 480 plus the frame and scroll bar. The cast is needed
    // because QTableView makes sizeHintForColumn protected while the base class leaves it public.
    for (int c = 0; c < g->columnCount(); ++c)
        ancho += std::max({int(kAnchosGrid.value(c)), static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c),
                           g->horizontalHeader()->sectionSizeHint(c)});
    g->setMinimumWidth(ancho);
}

// Watches the four lists and the two boxes. Only Enter is consumed; focus events are acted upon
// and then passed on, since the widgets still need them.
bool frmAuditoriaResumenes::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaves out focus changes caused by switching windows or opening a popup. A message box takes
    // the focus in that way, and counting it would check the field again while its own error is on
    // screen. The cast holds only for focus events, so the type must be tested before calling
    // this.
    const auto razonReal = [evento] {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (evento->type() == QEvent::FocusIn && razonReal()) {
        if (auto* caja = qobject_cast<QLineEdit*>(objeto))
            caja->selectAll();
    } else if (evento->type() == QEvent::FocusOut && razonReal()) {
        // The result is ignored because the check has already shown its message and returned the
        // focus; cmdConsultar_Click is the caller that needs it.
        if (objeto == ui->txtAno)
            txtAno_LostFocus();
        else if (objeto == ui->txtMes)
            txtMes_LostFocus();
    } else if (evento->type() == QEvent::KeyPress) {
        // Enter anywhere consults (the boxes' digit filter would drop it).
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* lista = qobject_cast<QComboBox*>(objeto);
        // With a list open, Enter belongs to the list, to pick the highlighted entry.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(lista && lista->view()->isVisible())) {
            // Returning true ends the event here. If it went on to the dialog, the default button
            // would be pressed as well and the audit would run twice.
            ui->cmdConsultar->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- opening and lists

void frmAuditoriaResumenes::Form_Load()
{
    gAudCodVacuna.clear();
    gAudNomVacuna.clear();
    MsgBox(QStringLiteral("Esta opción le permite revisar y comparar la consistencia y veracidad de los datos.\n"
                          "entre el resúmen mensual de dosis aplicadas por vacuna y el movimiento de biológicos "
                          "del mismo mes.\n"
                          "así como los Saldos del mes anterior vs el mes actual de los movimientos de Biológicos y "
                          "los de Jeringas.\n \n"
                          "Si aún no tiene la certeza de como hacer la revisión, puede solicitar ayuda al grupo de "
                          "desarrollo de la XEMU."),
           Icono::Exclamacion, Botones::Aceptar, kImportante);
    gAudCodPais = gCodPais;
    gAudCodDepto.clear();
    gAudCodMpio.clear();
    gAudCodIPS.clear();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                ui->cmbPaises);
    // Selects by code and falls back on the name. If neither is found findText gives -1, the list
    // stays unselected and cmbPaises_Elegido returns at once, leaving gAudCodPais as set above.
    if (!elegirCodigo(ui->cmbPaises, gCodPais))
        ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    cmbPaises_Elegido();

    // A user tied to an institution starts with the whole place chosen. The institution code
    // carries it in its first five characters: "1234567890" gives department "12" and municipality
    // "345".
    if (!gCodIPSUsuario.isEmpty()) {
        gAudCodPais = QStringLiteral("057");
        gAudCodDepto = gCodIPSUsuario.mid(0, 2);
        gAudCodMpio = gCodIPSUsuario.mid(2, 3);
        // The region must be found first, because the subregion lookup takes it as an argument.
        mCodRegion = TraerRegion_deDepto(gAudCodPais, gAudCodDepto);
        mCodSubReg = TraerSubRegion_deMpio(gAudCodPais, mCodRegion, gAudCodDepto, gAudCodMpio);
        gAudCodIPS = gCodIPSUsuario;
        PredeterminarIPSUsuario(ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, gAudCodPais, gAudCodDepto,
                                gAudCodMpio, gCodIPSUsuario);
    }
}

void frmAuditoriaResumenes::cmbPaises_Elegido()
{
    if (ui->cmbPaises->currentText().isEmpty())
        return;
    gAudCodPais = codigo(ui->cmbPaises);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gAudCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    // Leaves the reloaded list without a selection, so its text is empty and the required-field
    // check asks for a department instead of accepting the first one.
    ui->cmbDepto->setCurrentIndex(-1);
}

void frmAuditoriaResumenes::cmbDepto_Elegido()
{
    if (ui->cmbDepto->currentText().isEmpty())
        return;
    gAudCodDepto = codigo(ui->cmbDepto);
    // Kept in a member because the municipality handler and the month-closed check need the
    // region, which has no list of its own in the window.
    mCodRegion = TraerRegion_deDepto(gAudCodPais, gAudCodDepto);
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), gAudCodPais}, {QStringLiteral("strCodDepto"), gAudCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    ui->cmbMpio->setCurrentIndex(-1);
}

void frmAuditoriaResumenes::cmbMpio_Elegido()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    gAudCodMpio = codigo(ui->cmbMpio);
    // Relies on the region stored when the department was chosen.
    mCodSubReg = TraerSubRegion_deMpio(gAudCodPais, mCodRegion, gAudCodDepto, gAudCodMpio);
    CargarPrestadoras(gAudCodPais, gAudCodDepto, gAudCodMpio, ui->cmbIPS);
    ui->cmbIPS->setCurrentIndex(-1);
}

void frmAuditoriaResumenes::cmbIPS_Elegido()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    gAudCodIPS = codigo(ui->cmbIPS);
}

// ---------------------------------------------------------------- year and month boxes

bool frmAuditoriaResumenes::txtAno_LostFocus()
{
    // Returns true when the year can stay as it is. Empty passes, so the user can leave the box
    // blank; the required-field check of the consult rejects it later.
    const QString t = ui->txtAno->text();
    if (t.isEmpty())
        return true;
    // The first rule that fails gives the message. With 2024 as the current year, "0" is not
    // valid, "2025" is later than today, and "24" passes both tests but has fewer than four
    // digits. toInt() also gives 0 for text that is not a number.
    QString mensaje;
    if (t.toInt() == 0)
        mensaje = QStringLiteral("debe suministrar un año valido");
    else if (t.toInt() > hoy().year())
        mensaje = QStringLiteral("el año no debe ser posterior que el año actual");
    else if (t.size() < 4)
        mensaje = QStringLiteral("El año debe contener 4 digitos");
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, Icono::Critico);
    // Once the focus has moved on, coming back counts as a real entry in eventFilter, so the
    // rejected year is selected and typing replaces it.
    ui->txtAno->setFocus();
    return false;
}

bool frmAuditoriaResumenes::txtMes_LostFocus()
{
    QString t = ui->txtMes->text();
    if (t.isEmpty())
        return true;
    // "3" becomes "03" in the box itself, because later steps take the month as text: the
    // closed-month check, the stored run and the reports. "0" becomes "00" and fails the range
    // test below.
    if (t.size() == 1) {
        t.prepend(QLatin1Char('0'));
        ui->txtMes->setText(t);
    }
    const int mes = t.toInt();
    // The future-month rule applies only when the year is the current one. In May 2024, "06" is
    // rejected for 2024 and accepted for 2023; with the year still blank only the range 1 to 12 is
    // checked.
    QString mensaje;
    if (mes < 1 || mes > 12)
        mensaje = QStringLiteral("El mes debe estar entre 1 y 12");
    else if (!ui->txtAno->text().isEmpty() && ui->txtAno->text().toInt() == hoy().year() && mes > hoy().month())
        mensaje = QStringLiteral("El mes no debe ser posterior al mes actual");
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, Icono::Critico);
    ui->txtMes->setFocus();
    return false;
}

// ---------------------------------------------------------------- consult

int frmAuditoriaResumenes::audit() const
{
    if (ui->optResumen_0->isChecked())
        return 0;
    if (ui->optResumen_1->isChecked())
        return 1;
    if (ui->optResumen_2->isChecked())
        return 2;
    // No option chosen: the consult stops with a message, while printing treats it as the doses
    // audit.
    return -1;
}

Filtro frmAuditoriaResumenes::filtro() const
{
    // Mixes two sources: the place comes from the gAud globals and the period and row type from
    // the controls. The globals must be up to date before calling it, which cmdConsultar_Click
    // sees to.
    Filtro f;
    f.pais = gAudCodPais;
    f.depto = gAudCodDepto;
    f.mpio = gAudCodMpio;
    f.ips = gAudCodIPS;
    f.ano = ui->txtAno->text().toInt();
    f.mes = ui->txtMes->text().toInt();
    // Total is the fallback, used whenever neither the manual nor the automatic option is checked.
    f.tipo = ui->optTipo_2->isChecked()   ? TipoFilas::Manual
             : ui->optTipo_1->isChecked() ? TipoFilas::Automatico
                                          : TipoFilas::Total;
    return f;
}

void frmAuditoriaResumenes::limpiarGrid()
{
    auto* g = ui->grdVerificacion;
    // clearContents deletes the cells but keeps rows and titles, so both are reset separately. The
    // stored run is not touched; cmdConsultar_Click resets it on its own.
    g->clearContents();
    g->setRowCount(1);
    g->setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
}

bool frmAuditoriaResumenes::mesCerradoO(const QString& tipo, const QString& sector, const QString& mensaje,
                                        const QString& titulo)
{
    // Both are filled in by MesCerrado: conFilas says whether the month has rows at all, correcto
    // whether the check itself could be done.
    bool conFilas = false;
    bool correcto = true;
    AvisosModulo avisos;
    const bool cerrado =
        MesCerrado(gAudCodPais, mCodRegion, gAudCodDepto, mCodSubReg, gAudCodMpio, gAudCodIPS, tipo, sector,
                   ui->txtAno->text(), ui->txtMes->text(), conFilas, &correcto, &avisos);
    MostrarAvisos(avisos);
    // A month with nothing to close passes.
    if (cerrado || (correcto && !conFilas))
        return true;
    // Three ways to get here without a pass become two: an open month with rows gets the caller's
    // message, and a failed check returns false without it, since saying the month is open would
    // be unfounded.
    if (correcto)
        MsgBox(mensaje, Icono::Critico, Botones::Aceptar, titulo);
    return false;
}

void frmAuditoriaResumenes::cmdConsultar_Click()
{
    // Grid and stored run are emptied before any check, so a consult that stops halfway leaves no
    // old rows on screen and nothing that printing or the detail would take as a finished audit.
    limpiarGrid();
    mCorrida = Corrida();
    const int resumen = audit();
    if (resumen < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el tipo de resúmen"), Icono::Critico);
        return;
    }
    // The lists' codes as they stand now: a list chosen without its selection
    // handling having run (keyboard, preset) still counts.
    if (!RequeridosCompletos({
            {ui->cmbPaises, ui->cmbPaises->currentText().isEmpty(), QStringLiteral("Debe seleccionar el pais")},
            {ui->cmbDepto, ui->cmbDepto->currentText().isEmpty(), QStringLiteral("Debe seleccionar el departamento")},
            {ui->cmbMpio, ui->cmbMpio->currentText().isEmpty(), QStringLiteral("Debe seleccionar el municipio")},
            {ui->txtAno, ui->txtAno->text().isEmpty(), QStringLiteral("Debe especificar el año")},
            {ui->txtMes, ui->txtMes->text().isEmpty(), QStringLiteral("Debe especificar el mes")},
            {ui->cmbIPS, ui->cmbIPS->currentText().isEmpty(),
             QStringLiteral("Debe seleccionar la Institución prestadora")},
        }))
        return;
    // The checks the boxes make when they are left: Enter or a shortcut leaves none.
    if (!txtAno_LostFocus() || !txtMes_LostFocus())
        return;
    gAudCodPais = codigo(ui->cmbPaises);
    gAudCodDepto = codigo(ui->cmbDepto);
    gAudCodMpio = codigo(ui->cmbMpio);
    gAudCodIPS = codigo(ui->cmbIPS);
    // Looked up again from the codes just read, because mesCerradoO passes both to the
    // closed-month check.
    mCodRegion = TraerRegion_deDepto(gAudCodPais, gAudCodDepto);
    mCodSubReg = TraerSubRegion_deMpio(gAudCodPais, mCodRegion, gAudCodDepto, gAudCodMpio);

    // The closed month is required for total and automatic rows; an audit of manual rows alone
    // skips that check.
    const bool manual = ui->optTipo_2->isChecked();
    // Doses are not split by sector here, so the biological movement must be closed for both "O"
    // and "P"; the first one still open ends the consult.
    if (resumen == 0) {
        if (!manual) {
            if (!mesCerradoO(QStringLiteral("B"), QStringLiteral("O"),
                             QStringLiteral("No es posible realizar la auditoría, pues el movimiento de BIOLOGICOS "
                                            "OFICIAL del mes seleccionado NO se encuentra CERRADO."),
                             kVerifique))
                return;
            if (!mesCerradoO(QStringLiteral("B"), QStringLiteral("P"),
                             QStringLiteral("No es posible realizar la auditoria, pues el movimiento de BIOLOGICOS NO "
                                            "OFICIAL del mes seleccionado NO se encuentra CERRADO."),
                             QString()))
                return;
        }
        ui->lblDet->show();
        mostrarDosis();
        return;
    }
    ui->lblDet->hide();
    // A balance belongs to one sector. Without a choice the consult ends silently with an empty
    // grid, and clicking a sector option starts it again.
    QString sector;
    if (ui->optSector_0->isChecked())
        sector = QStringLiteral("O");
    else if (ui->optSector_1->isChecked())
        sector = QStringLiteral("P");
    else
        return;
    // Only 1 and 2 reach this line: 1 audits biologicals ("B") and 2 syringes ("J").
    const QString tipo = resumen == 1 ? QStringLiteral("B") : QStringLiteral("J");
    if (!manual) {
        const QString producto = resumen == 1 ? QStringLiteral("BIOLOGICOS") : QStringLiteral("JERINGAS");
        const QString nombreSector = sector == QLatin1String("O") ? QStringLiteral("OFICIAL") : QStringLiteral("NO OFICIAL");
        if (!mesCerradoO(tipo, sector,
                         QStringLiteral("No es posible realizar la auditoría, pues el movimiento de %1 %2 del mes "
                                        "seleccionado NO se encuentra CERRADO.")
                             .arg(producto, nombreSector),
                         kVerifique))
            return;
    }
    mostrarSaldos(tipo, sector);
}

void frmAuditoriaResumenes::mostrarSaldos(const QString& tipo, const QString& sector)
{
    auto* g = ui->grdVerificacion;
    limpiarGrid();
    // The balance titles stay blank until there are rows, so a failed or empty query does not
    // announce months without figures.
    g->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QString(), QString()});
    // Taken once, so the query and the month titles refer to the same period.
    const Filtro f = filtro();
    QList<FilaAuditoria> filas;
    const Resultado r = Verificar_Saldos(f, tipo, sector, filas);
    if (r == Resultado::Fallo) {
        Mostrar_Error(QStringLiteral("frmAuditoriaResumenes(Verificar_Saldos)"));
        return;
    }
    if (r == Resultado::SinFilas) {
        MsgBox(QStringLiteral("No existen registros con los criterios especificados"), Icono::Critico);
        return;
    }
    g->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                                  tituloSaldoActual(f.ano, f.mes), tituloSaldoAnterior(f.ano, f.mes)});
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const FilaAuditoria& a = filas[i];
        g->setItem(i, 0, celda(a.codigo));
        g->setItem(i, 1, celda(a.nombre));
        g->setItem(i, 2, celda(QString::number(a.total1)));
        // The mark goes on the second figure, the previous balance; the doses audit marks its
        // first figure instead.
        g->setItem(i, 3, celda(QString::number(a.total2), a.difiere() ? kRojo : kNegro));
        g->item(i, 2)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        g->item(i, 3)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Must follow the filling, because the widths are measured from the titles and cells present.
    anchoGrid();
    // Reached only with rows on screen. The visible names are copied along with the rows, so a
    // later change in the lists does not alter what is printed.
    mCorrida.valida = true;
    mCorrida.resumen = tipo == QLatin1String("B") ? 1 : 2;
    mCorrida.sector = sector;
    mCorrida.filas = filas;
    mCorrida.pais = ui->cmbPaises->currentText();
    mCorrida.depto = ui->cmbDepto->currentText();
    mCorrida.mpio = ui->cmbMpio->currentText();
    mCorrida.ips = ui->cmbIPS->currentText();
    mCorrida.ano = ui->txtAno->text();
    mCorrida.mes = ui->txtMes->text();
}

void frmAuditoriaResumenes::mostrarDosis()
{
    auto* g = ui->grdVerificacion;
    CursorEspera espera;
    limpiarGrid();
    const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Nombre Vacuna"),
                              QStringLiteral("Sumatoria x Biológico"), QStringLiteral("Sumatoria x Vacuna")};
    g->setHorizontalHeaderLabels(titulos);
    QList<FilaAuditoria> filas;
    QString ubicacion;
    // On failure ubicacion carries the place of the error, which goes straight to Mostrar_Error.
    const Resultado r = Verificar_Totales_Aplicadas(filtro(), filas, &ubicacion);
    if (r == Resultado::Fallo) {
        limpiarGrid();
        Mostrar_Error(ubicacion);
        return;
    }
    if (r == Resultado::SinFilas) {
        limpiarGrid();
        MsgBox(QStringLiteral("No existen registros de DOSIS APLICADAS con los criterios especificados"),
               Icono::Critico);
        return;
    }
    // The grid ends with one empty row.
    g->setRowCount(int(filas.size()) + 1);
    for (int i = 0; i < filas.size(); ++i) {
        const FilaAuditoria& a = filas[i];
        // The azul flag of a row colours its code and name only; the difference keeps its own red
        // on the figure by biological.
        const QColor nombre = a.azul ? kAzulOscuro : kNegro;
        g->setItem(i, 0, celda(a.codigo, nombre));
        g->setItem(i, 1, celda(a.nombre, nombre));
        g->setItem(i, 2, celda(QString::number(a.total1), a.difiere() ? kRojo : kNegro));
        g->setItem(i, 3, celda(QString::number(a.total2)));
    }
    anchoGrid();
    mCorrida.valida = true;
    // No sector is stored, since printing uses it for balances only.
    mCorrida.resumen = 0;
    mCorrida.filas = filas;
    mCorrida.pais = ui->cmbPaises->currentText();
    mCorrida.depto = ui->cmbDepto->currentText();
    mCorrida.mpio = ui->cmbMpio->currentText();
    mCorrida.ips = ui->cmbIPS->currentText();
    mCorrida.ano = ui->txtAno->text();
    mCorrida.mes = ui->txtMes->text();
}

void frmAuditoriaResumenes::optResumen_Click(int indice)
{
    limpiarGrid();
    // Index 0 shows the grid caption and hides the sector; 1 and 2 do the opposite.
    ui->fraSector->setVisible(indice == 1 || indice == 2);
    ui->lblGrid->setVisible(indice == 0);
    // Choosing a kind of audit consults immediately, so with fields still missing the user gets
    // the message for them at this point.
    cmdConsultar_Click();
}

// ---------------------------------------------------------------- detail

void frmAuditoriaResumenes::grdVerificacion_DblClick()
{
    auto* g = ui->grdVerificacion;
    // Works from the current cell, which the first press of the double click has already set.
    const int fila = g->currentRow();
    const QTableWidgetItem* actual = g->currentItem();
    if (fila < 0 || !actual || actual->text().isEmpty())
        return;
    // Column 1 holds a vaccine only after a doses audit; a balance audit's
    // product code would be read as a vaccine.
    if (!mCorrida.valida || mCorrida.resumen != 0)
        return;
    if (MsgBox(QStringLiteral("Desea visualizar el movimiento de los biológicos que contienen esta vacuna ?"),
               Icono::Pregunta, Botones::SiNo, kImportante) != Respuesta::Si)
        return;
    // Both must be set before the dialog is built, because its constructor reads them for the
    // title and the query.
    gAudCodVacuna = g->item(fila, 0) ? g->item(fila, 0)->text() : QString();
    gAudNomVacuna = g->item(fila, 1) ? g->item(fila, 1)->text() : QString();
    // The month audited, whatever the boxes hold now.
    Filtro f = filtro();
    // If March was audited and the month box now says 04, the detail still asks for month 3. Place
    // and row type come from filtro() as they stand.
    f.ano = mCorrida.ano.toInt();
    f.mes = mCorrida.mes.toInt();
    frmAuditoria_Detalles d(f, this);
    d.exec();
    // Covers the ways of closing that skip the dialog's own button.
    gAudCodVacuna.clear();
    gAudNomVacuna.clear();
}

// ---------------------------------------------------------------- printing and reports

void frmAuditoriaResumenes::cmdImprimir_Click()
{
    const QString ubicacion = QStringLiteral("frmAuditoriasResumen(cmdImprimir_Click)");
    // The print describes the audit that filled the grid; before any run, the
    // place and period of the lists with no rows.
    Corrida c = mCorrida;
    if (!c.valida) {
        // audit() gives -1 when nothing is chosen, and max turns it into 0, the doses audit.
        c.resumen = std::max(0, audit());
        c.sector = ui->optSector_1->isChecked() ? QStringLiteral("P") : QStringLiteral("O");
        c.pais = ui->cmbPaises->currentText();
        c.depto = ui->cmbDepto->currentText();
        c.mpio = ui->cmbMpio->currentText();
        c.ips = ui->cmbIPS->currentText();
        c.ano = ui->txtAno->text();
        c.mes = ui->txtMes->text();
    }
    // The rows are saved under the user's name before the preview is launched; if that fails there
    // is no preview. Without a valid run the list is empty.
    if (!GrabarTmpAuditoria(c.filas, gUsuario)) {
        Mostrar_Error(ubicacion);
        return;
    }
    ControlReporte& r = crpInforme;
    // The control is shared and a print does not set every slot: doses use 8 and 9, balances use
    // 12 and either 10 or 11. Clearing 0 to 12 keeps the titles of an earlier print out of this
    // one.
    r.limpiarFormulas(0, 12);
    r.seleccion().limpiar();
    // Builds a text assignment for the report: PAIS with the value X gives PAIS = 'X'.
    const auto formula = [](const QString& nombre, const QString& valor) {
        return nombre + QStringLiteral(" = '") + valor + QLatin1Char('\'');
    };
    r.fijarFormula(0, ControlReporte::formulaVersion());
    r.fijarFormula(1, formula(QStringLiteral("INSTITUCION"), gInstitucion));
    r.fijarFormula(2, formula(QStringLiteral("PAIS"), c.pais));
    r.fijarFormula(3, formula(QStringLiteral("DPTO"), c.depto));
    r.fijarFormula(4, formula(QStringLiteral("MPIO"), c.mpio));
    r.fijarFormula(5, formula(QStringLiteral("IPS"), c.ips));
    r.fijarFormula(6, formula(QStringLiteral("AÑO"), c.ano));
    r.fijarFormula(7, formula(QStringLiteral("MES"), c.mes));
    QString titulo;
    if (c.resumen == 0) {
        r.fijarFormula(8, QStringLiteral("TOTAL1 = 'APLICADAS X BIOLOGICO'"));
        r.fijarFormula(9, QStringLiteral("TOTAL2 = 'APLICADAS X VACUNA'"));
        titulo = QStringLiteral("AUDITORIA DE DOSIS APLICADAS");
    } else {
        const int ano = c.ano.toInt();
        const int mes = c.mes.toInt();
        // The current-balance title goes in slot 10 for January and in slot 11 for the other
        // months, under the same name TOTAL1.
        r.fijarFormula(mes == 1 ? 10 : 11, formula(QStringLiteral("TOTAL1"), tituloSaldoActual(ano, mes, true)));
        r.fijarFormula(12, formula(QStringLiteral("TOTAL2"), tituloSaldoAnterior(ano, mes, true)));
        titulo = c.sector == QLatin1String("P") ? QStringLiteral("AUDITORIA DE SALDOS EN INSUMOS NO OFICIALES")
                                                : QStringLiteral("AUDITORIA DE SALDOS EN INSUMOS OFICIALES");
    }
    // Without a configured folder, the report is looked for in Reportes under the resources
    // folder.
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    r.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpAuditoria.rpt")));
    r.fijarCadenaConexion(gCadenaConexion);
    r.fijarTitulo(titulo);
    r.fijarUsuario(gUsuario);
    r.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!r.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion);
}

void frmAuditoriaResumenes::reporte(int id, const QString& titulo)
{
    // Gathers the request from the lists as they are now, not from the stored run, so a report can
    // be opened without auditing first.
    SolicitudReporte s;
    s.id = id;
    s.titulo = titulo;
    gTipoReporte = id;
    // The place and the one audited month, as far as the lists are chosen; each
    // step only inside the one before it.
    if (!ui->cmbPaises->currentText().isEmpty()) {
        s.pais = ui->cmbPaises->currentText();
        s.codPais = codigo(ui->cmbPaises);
        if (!ui->cmbDepto->currentText().isEmpty()) {
            s.depto = ui->cmbDepto->currentText();
            s.codDepto = codigo(ui->cmbDepto);
            s.codRegion = TraerRegion_deDepto(s.codPais, s.codDepto);
        }
        // s.depto is filled only in the step above, so a municipality left in its list without a
        // department is not passed on.
        if (!s.depto.isEmpty() && !ui->cmbMpio->currentText().isEmpty()) {
            s.mpio = ui->cmbMpio->currentText();
            s.codMpio = codigo(ui->cmbMpio);
            s.codSubReg = TraerSubRegion_deMpio(s.codPais, s.codRegion, s.codDepto, s.codMpio);
            if (!ui->cmbIPS->currentText().isEmpty()) {
                s.ips = ui->cmbIPS->currentText();
                s.codIPS = codigo(ui->cmbIPS);
            }
            // Year and month travel once a municipality is chosen, even if the institution is
            // still missing.
            s.ano = ui->txtAno->text();
            s.mes = ui->txtMes->text();
        }
    }
    // Filters not handed over keep what they held, as the report window expects.
    if (!s.pais.isEmpty())
        gRepCodPais = s.codPais;
    // Each level is written together with the code derived from it, so department and region, or
    // municipality and subregion, do not come from different choices.
    if (!s.depto.isEmpty()) {
        gRepCodDepto = s.codDepto;
        gRepCodRegion = s.codRegion;
    }
    if (!s.mpio.isEmpty()) {
        gRepCodMpio = s.codMpio;
        gRepCodSubReg = s.codSubReg;
    }
    if (!s.ips.isEmpty())
        gRepCodIPS = s.codIPS;
    // With no opener registered nothing opens, though the report globals above have already been
    // updated.
    if (abridorReportes())
        abridorReportes()(s, this);
}

void frmAuditoriaResumenes::cmdComoAjustar_Click()
{
    frmAuditorias_ComoAjustar w(this);
    w.exec();
}

void frmAuditoriaResumenes::cmdCerrar_Click()
{
    // Only the vaccine is cleared; the place codes keep their values until the window is opened
    // again and Form_Load resets them.
    gAudCodVacuna.clear();
    gAudNomVacuna.clear();
    close();
}

}  // namespace vk
