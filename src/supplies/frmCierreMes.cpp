/*
 * Lets the user pick an institution, a product kind, a sector and a month, shows that month's
 * figures, and closes the month or reopens a closed one. Choosing the institution, kind or sector
 * leads to Traer_Primer_AnoMes_SinCerrar, which proposes a month; Cargar_Grid_Insumos then loads
 * it, as it also does when the year or month box is left. What was loaded is kept in mCargado, and
 * both closing and single-month undo go ahead only if it still matches the boxes and choices.
 * Clearing the grid discards mCargado too, so a month has to be loaded again before either can act
 * on it.
 */
#include "frmCierreMes.h"
#include "ui_frmCierreMes.h"

#include "AyudasVentana.h"
#include "Consultas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Transacciones.h"
#include "procedimientos/Procedimientos.h"
#include "TrabajoLargo.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidgetItem>

namespace vk {

// Code of the institution chosen in the dialog, empty while there is none. Being a global, it
// outlives the window; the handlers of the three lists above the institution empty it, so it does
// not point to a place the lists no longer show.
QString gCodIPSCierre;

namespace {

using namespace CierreMes;

// Red marks figures that do not balance, dark blue the two totals that agree, and black a closing
// balance that passes its row check.
const QColor kRojo(0xFF, 0x00, 0x00);
const QColor kAzulOscuro(0x00, 0x00, 0xC0);
const QColor kNegro(0x00, 0x00, 0x00);

// Grid columns: the product's name, the six figures, then the product code and
// the closed flag, which the closing reads and nobody needs to see.
enum Columna { ColNombre, ColSaldoAnt, ColEntradas, ColDistribuidas, ColAplicadas, ColPerdidas, ColSaldoAct,
               // The order is a contract: Limpiar_Grid gives the headers and mostrarFilas the cell
               // texts in this same sequence. The six figures must stay together, since the right
               // alignment covers the range ColSaldoAnt to ColSaldoAct. NumColumnas comes last so
               // that it equals the number of columns.
               ColCodigo, ColCerrado, NumColumnas };

// Pads to two digits with a zero: 3 gives "03", 12 stays "12". The month box holds this form.
QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Returns the code stored behind the chosen entry, not its visible text. With nothing chosen the
// index is -1 and the result is an empty string, which the rest of the dialog reads as "no
// choice".
QString codigo(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

// Sets both roles because a line edit paints its background with Base while a combo box may use
// Button. The palette is changed in a copy and handed back, as palette() gives read-only access.
void pintarFondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void colorTexto(QLineEdit* caja, const QColor& c)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Text, c);
    caja->setPalette(p);
}

// A period after the current calendar month (a later year, or a later month of
// the current year).
bool posteriorAlActual(int ano, int mes)
{
    // Year and month are compared together. With today in May 2024, 2024/06 and 2025/01 are later,
    // while 2024/05 and 2023/12 are not; the month alone would wrongly put 2023/12 after May.
    const QDate hoy = fechaActual();
    return ano > hoy.year() || (ano == hoy.year() && mes > hoy.month());
}

}  // namespace

// Prepares the widgets, filters and connections first and runs Form_Load last, because that may
// already load a month for the user's own institution. Message boxes can therefore appear while
// the dialog is still being constructed.
frmCierreMes::frmCierreMes(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmCierreMes>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCierreMes"));

    auto* g = ui->grdInsumos;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    AjustarColumnasGrid(g, {}, ColNombre);

    QPalette azul = ui->lbl_Cerrado->palette();
    azul.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    ui->lbl_Cerrado->setPalette(azul);
    QFont negrita = ui->lbl_Cerrado->font();
    negrita.setBold(true);
    ui->lbl_Cerrado->setFont(negrita);
    // These boxes show computed results. Without a focus policy they are skipped by Tab and by
    // Enter, and they cannot be typed in.
    for (QLineEdit* t : {ui->txtUno, ui->txtDos, ui->txtTres, ui->txtCuatro, ui->txtCinco, ui->txtSeis,
                         ui->txt_SaldoAnt, ui->txt_SaldoAct}) {
        t->setAlignment(Qt::AlignRight);
        t->setFocusPolicy(Qt::NoFocus);
        pintarFondo(t, QColor(0xE0, 0xE0, 0xE0));
    }
    colorTexto(ui->txt_SaldoAnt, kAzulOscuro);
    colorTexto(ui->txt_SaldoAct, kAzulOscuro);
    instalarSoloNumeros(ui->txtAno);
    instalarSoloNumeros(ui->txtMes);
    // The filter gives these six inputs their focus colours and makes Enter move on; for the year
    // and month boxes it also starts the load when they are left.
    for (QWidget* w : {static_cast<QWidget*>(ui->cmbPais), static_cast<QWidget*>(ui->cmbDepto),
                       static_cast<QWidget*>(ui->cmbMpio), static_cast<QWidget*>(ui->cmbIPS),
                       static_cast<QWidget*>(ui->txtAno), static_cast<QWidget*>(ui->txtMes)}) {
        w->installEventFilter(this);
        pintarFondo(w, kColorCajaSinFoco);
    }

    // The activated signal comes from a choice by the user, not from filling or selecting by code.
    // Loading a list therefore does not set off the chain of handlers, and Form_Load has to call
    // cmbIPS_Elegido itself.
    connect(ui->cmbPais, &QComboBox::activated, this, &frmCierreMes::cmbPais_Elegido);
    connect(ui->cmbDepto, &QComboBox::activated, this, &frmCierreMes::cmbDepto_Elegido);
    connect(ui->cmbMpio, &QComboBox::activated, this, &frmCierreMes::cmbMpio_Elegido);
    connect(ui->cmbIPS, &QComboBox::activated, this, &frmCierreMes::cmbIPS_Elegido);
    // Clicked is also emitted for an option that is already selected, so clicking it again repeats
    // the search for the month to close.
    connect(ui->optInsumo_0, &QRadioButton::clicked, this, [this] { optInsumo_Click(0); });
    connect(ui->optInsumo_1, &QRadioButton::clicked, this, [this] { optInsumo_Click(1); });
    connect(ui->optSector_0, &QRadioButton::clicked, this, [this] { optSector_Click(0); });
    connect(ui->optSector_1, &QRadioButton::clicked, this, [this] { optSector_Click(1); });
    // The year box hands over to the month box once its four digits are typed.
    connect(ui->txtAno, &QLineEdit::textEdited, this, [this](const QString& t) {
        // This hangs on textEdited, which setText does not emit, so a month proposed by the
        // program leaves the focus where it is. Moving the focus makes the year box lose it, and
        // that in turn runs txtAno_LostFocus.
        if (t.size() >= ui->txtAno->maxLength())
            ui->txtMes->setFocus(Qt::TabFocusReason);
    });
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &frmCierreMes::cmdAceptar_Click);
    connect(ui->cmdDeshacer, &QPushButton::clicked, this, &frmCierreMes::cmdDeshacer_Click);
    connect(ui->cmdDeshacerTodo, &QPushButton::clicked, this, &frmCierreMes::cmdDeshacerTodo_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &frmCierreMes::cmdCancelar_Click);

    // These resets must come before Form_Load. After it, they would disable the buttons and wipe
    // the month it may just have loaded.
    ui->cmdAceptar->setEnabled(false);
    ui->cmdDeshacer->setEnabled(false);
    ui->lbl_Cerrado->hide();
    Limpiar_Variables();
    Form_Load();
}

// Defined here, where Ui::frmCierreMes is a complete type, as the unique_ptr needs that to delete
// it.
frmCierreMes::~frmCierreMes() = default;

// Focus events are acted on and then passed along, so the widgets still draw and handle their own
// focus. Enter is the one event consumed here.
bool frmCierreMes::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return QDialog::eventFilter(objeto, evento);
    // Tells a real move between fields from the window losing activation or a popup opening.
    // Without it, a message box or an opened list would count as leaving the field and reload the
    // month. The cast is valid for focus events alone, so the event type must be tested before
    // this is called.
    const auto razonReal = [evento] {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (evento->type() == QEvent::FocusIn && razonReal()) {
        pintarFondo(w, kColorCajaConFoco);
        if (auto* caja = qobject_cast<QLineEdit*>(w))
            caja->selectAll();
    } else if (evento->type() == QEvent::FocusOut && razonReal()) {
        pintarFondo(w, kColorCajaSinFoco);
        if (w == ui->txtAno)
            txtAno_LostFocus();
        else if (w == ui->txtMes)
            txtMes_LostFocus();
    } else if (evento->type() == QEvent::KeyPress) {
        // Enter moves on to the next field.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // While a combo box has its list open, Enter is left to it so that it can take the
        // highlighted entry. Otherwise returning true stops the key from reaching the dialog,
        // where it could press the default button.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            !(qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->view()->isVisible())) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- opening and lists

void frmCierreMes::Form_Load()
{
    // Only the institution's own built-in account may reopen every closing at once.
    ui->cmdDeshacerTodo->setVisible(esCuentaInstitucion());
    // The country starts from the global setting, in the member as well as in the list, because
    // selecting by code does not run cmbPais_Elegido.
    mCodPais = gCodPais;
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPais);
    elegirCodigo(ui->cmbPais, gCodPais);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    // These are the values that option 0 of each pair sets in optInsumo_Click and optSector_Click,
    // so they have to agree with the options selected at the start.
    mTipoInsumo = QStringLiteral("B");
    mSector = QStringLiteral("O");
    // An institution chosen in an earlier opening is not carried into this one:
    // the lists start empty, and so does the choice they stand for.
    gCodIPSCierre.clear();

    // The user's institution code begins with its place: two characters for the department and
    // three for the municipality. A code starting "05001" gives "05" and "001".
    if (!gCodIPSUsuario.isEmpty()) {
        mCodDepto = gCodIPSUsuario.mid(0, 2);
        mCodMpio = gCodIPSUsuario.mid(2, 3);
        PredeterminarIPSUsuario(ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, mCodPais, mCodDepto, mCodMpio,
                                gCodIPSUsuario);
        // Goes on only if the institution was really found in its list. The codes are read back
        // from the lists, and the region is looked up before the subregion because the subregion
        // lookup takes it as an argument.
        if (ui->cmbIPS->currentIndex() >= 0) {
            mCodDepto = codigo(ui->cmbDepto);
            mCodRegion = TraerRegion_deDepto(mCodPais, mCodDepto);
            mCodMpio = codigo(ui->cmbMpio);
            mCodSubReg = TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio);
            cmbIPS_Elegido();
        }
    }
    // Clean-up procedures of the maintenance, where the database has them.
    for (const QString& sp : {QStringLiteral("sp_EliminarRegsInconsistentes_MvtoBiol"),
                              QStringLiteral("sp_EliminarRegsInconsistentes_MvtoJer")})
        if (procedimientos::existeProcedimiento(sp) && !procedimientos::ejecutarProcedimiento(sp, {}))
            Mostrar_Error(QStringLiteral("ModBaseDatos(Eliminar_Registros_Inconsistentes)"));
}

// A new country makes everything below it meaningless, so the dependent lists and their codes are
// emptied together. Clearing just one side would let contexto() mix the new country with an old
// department or institution.
void frmCierreMes::cmbPais_Elegido()
{
    if (ui->cmbPais->currentText().isEmpty())
        return;
    mCodPais = codigo(ui->cmbPais);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    mCodRegion.clear();
    mCodDepto.clear();
    mCodSubReg.clear();
    mCodMpio.clear();
    gCodIPSCierre.clear();
    ui->cmbMpio->clear();
    ui->cmbIPS->clear();
}

// Fills the municipalities and empties what hangs from the previous one. The region is fetched
// here, from the country and department, because cmbMpio_Elegido needs it later for the subregion.
void frmCierreMes::cmbDepto_Elegido()
{
    if (ui->cmbDepto->currentText().isEmpty())
        return;
    mCodDepto = codigo(ui->cmbDepto);
    mCodRegion = TraerRegion_deDepto(mCodPais, mCodDepto);
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    ui->cmbIPS->clear();
    mCodSubReg.clear();
    mCodMpio.clear();
    gCodIPSCierre.clear();
}

void frmCierreMes::cmbMpio_Elegido()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    mCodMpio = codigo(ui->cmbMpio);
    mCodSubReg = TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio);
    CargarPrestadoras(mCodPais, mCodDepto, mCodMpio, ui->cmbIPS);
    // Leaves the list without a choice, so that its first institution is not taken as selected
    // while gCodIPSCierre is empty.
    ui->cmbIPS->setCurrentIndex(-1);
    gCodIPSCierre.clear();
}

void frmCierreMes::cmbIPS_Elegido()
{
    if (ui->cmbIPS->currentText().isEmpty())
        return;
    // Must be set before the search, which reads it through contexto() and stops with a message if
    // it is empty.
    gCodIPSCierre = codigo(ui->cmbIPS);
    Traer_Primer_AnoMes_SinCerrar();
}

// The kind is part of the context for the search and the closing, so a change looks for the month
// again. With no institution chosen yet, the search stops and asks for one.
void frmCierreMes::optInsumo_Click(int indice)
{
    mTipoInsumo = indice == 1 ? QStringLiteral("J") : QStringLiteral("B");
    Traer_Primer_AnoMes_SinCerrar();
}

void frmCierreMes::optSector_Click(int indice)
{
    mSector = indice == 1 ? QStringLiteral("P") : QStringLiteral("O");
    Traer_Primer_AnoMes_SinCerrar();
}

// Gathers the current choices into one value. Cargar_Grid_Insumos keeps the copy it loaded with,
// and cargadoEsElDeLasCajas later compares it with a fresh one to notice any change.
CierreMes::Contexto frmCierreMes::contexto() const
{
    CierreMes::Contexto c;
    c.pais = mCodPais;
    c.region = mCodRegion;
    c.depto = mCodDepto;
    c.subReg = mCodSubReg;
    c.mpio = mCodMpio;
    c.ips = gCodIPSCierre;
    c.tipo = mTipoInsumo;
    c.sector = mSector;
    return c;
}

// ---------------------------------------------------------------- year and month boxes

void frmCierreMes::txtAno_LostFocus()
{
    // The month box may still be empty at this point. Cargar_Grid_Insumos then stops silently with
    // the grid cleared and closing disabled.
    if (!ui->txtAno->text().isEmpty()) {
        Cargar_Grid_Insumos();
        return;
    }
    for (QLineEdit* t : {ui->txtUno, ui->txtDos, ui->txtTres, ui->txtCuatro, ui->txtCinco, ui->txtSeis})
        t->clear();
}

// Checks the month box and hands back both numbers. It pads a single digit, so "3" becomes "03";
// text that is not a number reads as 0 and fails the range. On failure it clears the grid, which
// also drops the loaded month, shows a message and returns to the month box. An empty year passes,
// so a month can be typed first.
bool frmCierreMes::mesDeLasCajas(int& ano, int& mes)
{
    QString texto = ui->txtMes->text();
    if (texto.size() == 1)
        texto.prepend(QLatin1Char('0'));
    if (texto != ui->txtMes->text())
        ui->txtMes->setText(texto);
    mes = texto.toInt();
    if (mes < 1 || mes > 12) {
        Limpiar_Grid();
        MsgBox(QStringLiteral("El mes debe estar entre 1 y 12"), Icono::Critico);
        ui->txtMes->setFocus();
        return false;
    }
    ano = ui->txtAno->text().toInt();
    if (!ui->txtAno->text().isEmpty() && posteriorAlActual(ano, mes)) {
        Limpiar_Grid();
        MsgBox(QStringLiteral("El Mes no debe ser mayor al actual"), Icono::Critico);
        ui->txtMes->setFocus();
        return false;
    }
    return true;
}

// Disables both buttons before checking anything, so a rejected month leaves neither usable;
// Cargar_Grid_Insumos decides afterwards which to enable. True means that the load was run, not
// that it found any rows.
bool frmCierreMes::txtMes_LostFocus()
{
    ui->cmdDeshacer->setEnabled(false);
    ui->cmdAceptar->setEnabled(false);
    ui->lbl_Cerrado->hide();
    if (ui->txtMes->text().isEmpty()) {
        for (QLineEdit* t : {ui->txtUno, ui->txtDos, ui->txtTres, ui->txtCuatro, ui->txtCinco, ui->txtSeis})
            t->clear();
        return false;
    }
    int ano = 0, mes = 0;
    if (!mesDeLasCajas(ano, mes))
        return false;
    Cargar_Grid_Insumos();
    return true;
}

// ---------------------------------------------------------------- clearing

void frmCierreMes::Limpiar_Grid()
{
    auto* g = ui->grdInsumos;
    // clear() removes the headers along with the cells, so the labels are set again each time. The
    // column count must come first, because labels are applied to existing columns. This is also
    // how the headings follow a change between "B" and "J".
    g->clear();
    g->setRowCount(0);
    g->setColumnCount(NumColumnas);
    const bool jeringas = mTipoInsumo == QLatin1String("J");
    g->setHorizontalHeaderLabels({jeringas ? QStringLiteral("Jeringa") : QStringLiteral("Biológico"),
                                  QStringLiteral("Saldo_Ant"), QStringLiteral("Entradas"),
                                  QStringLiteral("Distribuidas"),
                                  jeringas ? QStringLiteral("Utilizadas") : QStringLiteral("Aplicadas"),
                                  QStringLiteral("Perdidas"), QStringLiteral("Saldo_Act"),
                                  jeringas ? QStringLiteral("strCodJer") : QStringLiteral("strCodBiol"),
                                  QStringLiteral("logCerrado")});
    g->setColumnHidden(ColCodigo, true);
    g->setColumnHidden(ColCerrado, true);
    // An empty grid and a valid loaded month must never coexist: this reset makes
    // cargadoEsElDeLasCajas answer false until the next successful load.
    mCargado = MesCargado();
}

void frmCierreMes::mostrarTotales(bool visibles)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->lbl_Totales), static_cast<QWidget*>(ui->txtUno),
                       static_cast<QWidget*>(ui->txtDos), static_cast<QWidget*>(ui->txtTres),
                       static_cast<QWidget*>(ui->txtCuatro), static_cast<QWidget*>(ui->txtCinco),
                       static_cast<QWidget*>(ui->txtSeis), static_cast<QWidget*>(ui->txt_SaldoAnt),
                       static_cast<QWidget*>(ui->txt_SaldoAct), static_cast<QWidget*>(ui->lbl_Parte1),
                       static_cast<QWidget*>(ui->lbl_Parte2)})
        w->setVisible(visibles);
}

void frmCierreMes::Limpiar_Variables()
{
    for (QLineEdit* t : {ui->txtUno, ui->txtDos, ui->txtTres, ui->txtCuatro, ui->txtCinco, ui->txtSeis,
                         ui->txt_SaldoAnt, ui->txt_SaldoAct})
        t->clear();
    mostrarTotales(false);
    Limpiar_Grid();
}

// ---------------------------------------------------------------- the month to close next

void frmCierreMes::Traer_Primer_AnoMes_SinCerrar()
{
    // Proposes the month to work on. If nothing was ever closed it is the month of the earliest
    // movement; otherwise the last closed month is compared with the month of the latest movement,
    // and cases those comparisons do not settle go to primerMesAbierto. Most paths end in
    // Cargar_Grid_Insumos, which does the actual loading.
    const QString ubicacion = QStringLiteral("frmCierreMes(Traer_Primer_AñoMes_SinCerrar)");
    Limpiar_Grid();
    if (gCodIPSCierre.isEmpty()) {
        MsgBox(QStringLiteral("Seleccione la prestadora"), Icono::Critico);
        ui->cmbIPS->setFocus();
        return;
    }
    const CierreMes::Contexto c = contexto();
    // A negative count means that the query failed and zero that there are no movements; the two
    // get different messages.
    const qint64 movimientos = contarMovimientos(c);
    if (movimientos < 0) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (movimientos == 0) {
        Limpiar_Grid();
        ui->lbl_Cerrado->hide();
        MsgBox(QStringLiteral("No existen registros de movimiento de %1 %2")
                   .arg(mTipoInsumo == QLatin1String("J") ? QStringLiteral("Jeringas") : QStringLiteral("Biológicos"),
                        mSector == QLatin1String("P") ? QStringLiteral("NO OFICIALES") : QStringLiteral("OFICIALES")),
               Icono::Critico);
        return;
    }
    const auto mostrarMes = [this](int ano, int mes) {
        ui->txtAno->setText(QString::number(ano));
        ui->txtMes->setText(dosDigitos(mes));
    };
    const auto nadaPendiente = [this] {
        Limpiar_Grid();
        ui->lbl_Cerrado->hide();
        MsgBox(QStringLiteral("No tiene movimientos de insumos pendientes para cerrar."), Icono::Informacion);
    };
    int anoCerrado = 0, mesCerrado = 0;
    bool hayCerrado = false;
    // The return value tells success from failure, and hayCerrado whether a closed month exists.
    // The year and month are meaningful only when both are true.
    if (!ultimoMesCerrado(c, anoCerrado, mesCerrado, hayCerrado)) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (!hayCerrado) {
        // Never closed: the month of the earliest movement.
        QString fecha;
        if (!fechaMenorMovimiento(c, fecha)) {
            Mostrar_Error(ubicacion);
            return;
        }
        // The date is cut by position: "2024-03-15" gives year "2024" and month "03". An empty
        // date falls through to the primerMesAbierto search below.
        if (!fecha.isEmpty()) {
            ui->txtAno->setText(fecha.mid(0, 4));
            ui->txtMes->setText(dosDigitos(fecha.mid(5, 2).toInt()));
            Cargar_Grid_Insumos();
            return;
        }
    } else {
        QString fecha;
        if (!fechaMayorMovimiento(fecha)) {
            Mostrar_Error(ubicacion);
            return;
        }
        if (fecha.isEmpty()) {
            ui->txtMes->setFocus();
            return;
        }
        const int a = fecha.mid(0, 4).toInt();
        const int n = fecha.mid(5, 2).toInt();
        mostrarMes(a, n);
        // The latest month with movements is already closed. It is loaded all the same, after the
        // message has cleared the grid, so that it can be looked at or undone.
        if (n == mesCerrado && a == anoCerrado) {
            nadaPendiente();
            Cargar_Grid_Insumos();
            return;
        }
        // Within one year, the month after the last closed one is next: closed 2024/02 with
        // movements up to 2024/05 proposes 2024/03. The sum cannot pass 12, because mesCerrado is
        // below n.
        if (mesCerrado < n && anoCerrado == a) {
            mostrarMes(anoCerrado, mesCerrado + 1);
            Cargar_Grid_Insumos();
            return;
        }
        if (mesCerrado < n && anoCerrado > a) {
            Cargar_Grid_Insumos();
            return;
        }
    }
    // Reached, for example, across a change of year: with 2023/12 closed and movements up to
    // 2024/02, 12 is not below 2 and none of the shortcuts above applies.
    MsgBox(QStringLiteral("Cargando información del movimiento de insumos\ndel año y el mes con el que debe iniciar "
                          "el proceso de cierre."),
           Icono::Informacion);
    int ano = 0, mes = 0;
    bool hay = false;
    if (!primerMesAbierto(c, ano, mes, hay)) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (!hay)
        return;
    // An open month that has not arrived yet counts as nothing pending.
    if (posteriorAlActual(ano, mes)) {
        nadaPendiente();
        return;
    }
    mostrarMes(ano, mes);
    Cargar_Grid_Insumos();
}

// ---------------------------------------------------------------- the month's rebuild and review

bool frmCierreMes::listasElegidas()
{
    return !ui->cmbPais->currentText().isEmpty() && !ui->cmbDepto->currentText().isEmpty() &&
           !ui->cmbMpio->currentText().isEmpty() && !ui->cmbIPS->currentText().isEmpty();
}

void frmCierreMes::Cargar_Grid_Insumos()
{
    // Closing starts enabled here and each early exit below turns it off again; a new exit must do
    // the same. The grid is cleared before the checks, so a stopped load does not leave the
    // previous month's figures on view.
    ui->cmdDeshacer->setEnabled(false);
    ui->cmdAceptar->setEnabled(true);
    ui->txt_SaldoAnt->clear();
    ui->txt_SaldoAct->clear();
    Limpiar_Grid();
    // Stops without a message, because this also runs on focus changes while the form is still
    // half filled.
    if (!listasElegidas() || ui->txtAno->text().isEmpty() || ui->txtMes->text().isEmpty() ||
        gCodIPSCierre.isEmpty()) {
        ui->cmdAceptar->setEnabled(false);
        return;
    }
    const int ano = ui->txtAno->text().toInt();
    const int mes = ui->txtMes->text().toInt();
    // Repeats the range check because the year box and the month search reach this point without
    // going through mesDeLasCajas.
    if (mes < 1 || mes > 12 || ano < 1) {
        ui->cmdAceptar->setEnabled(false);
        return;
    }
    const CierreMes::Contexto c = contexto();
    const CargaMes carga = CargarMes(c, ano, mes);
    if (carga.estado == EstadoMes::Fallo) {
        ui->cmdAceptar->setEnabled(false);
        mostrarTotales(false);
        return;
    }
    // Months are closed in sequence, so this one is not offered while the month before it is open.
    if (carga.estado == EstadoMes::MesAnteriorAbierto) {
        ui->cmdAceptar->setEnabled(false);
        mostrarTotales(false);
        MsgBox(QStringLiteral("No ha cerrado el mes anterior. verifique"), Icono::Critico);
        Limpiar_Grid();
        return;
    }
    if (carga.filas.isEmpty()) {
        MsgBox(QStringLiteral("No existen registros en el mes seleccionado"), Icono::Critico);
        Limpiar_Grid();
        mostrarTotales(false);
        ui->cmdDeshacer->setEnabled(false);
        ui->cmdAceptar->setEnabled(false);
        ui->txtMes->clear();
        ui->txtAno->setFocus();
        return;
    }
    const bool abierto = carga.estado == EstadoMes::Abierto;
    mostrarFilas(carga.filas, abierto);
    // Keeps exactly what was put on screen, context included. CerrarMes later receives these rows,
    // so the closing works from the figures the user reviewed rather than from a new reading.
    mCargado.valido = true;
    mCargado.contexto = c;
    mCargado.ano = ano;
    mCargado.mes = mes;
    mCargado.estado = carga.estado;
    mCargado.siguienteCerrado = carga.siguienteCerrado;
    mCargado.filas = carga.filas;
    ui->lbl_Cerrado->setVisible(!abierto);

    if (!abierto) {
        ui->cmdAceptar->setEnabled(false);
        // Undo needs an administrator or the superuser, and a following month that is not closed.
        ui->cmdDeshacer->setEnabled(!carga.siguienteCerrado && (gAdministrador || gSuperUsuario));
        mostrarTotales(false);
        return;
    }
    // Totals and the balance identity.
    qint64 sumas[6] = {0, 0, 0, 0, 0, 0};
    // In an open month, what was there plus what came in must equal what went out plus what is
    // left. For example, 100 + 50 = 150 and 30 + 60 + 5 + 55 = 150, so the two sides agree.
    bool inconsistente = false;
    for (const FilaCierre& f : carga.filas) {
        const qint64 v[6] = {f.saldoAnt, f.entradas, f.distribuidas, f.aplicadas, f.perdidas, f.saldoAct};
        for (int i = 0; i < 6; ++i)
            sumas[i] += v[i];
        // Each row is checked as well, because errors can cancel out in the totals: one product 5
        // over and another 5 under still give equal sums. A negative closing balance also blocks
        // the closing.
        if (f.saldoAct != f.saldoCalculado() || f.saldoAct < 0)
            inconsistente = true;
    }
    const qint64 parte1 = sumas[0] + sumas[1];
    const qint64 parte2 = sumas[2] + sumas[3] + sumas[4] + sumas[5];
    QLineEdit* cajas[6] = {ui->txtUno, ui->txtDos, ui->txtTres, ui->txtCuatro, ui->txtCinco, ui->txtSeis};
    for (int i = 0; i < 6; ++i)
        cajas[i]->setText(QString::number(sumas[i]));
    ui->txt_SaldoAnt->setText(QString::number(parte1));
    ui->txt_SaldoAct->setText(QString::number(parte2));
    mostrarTotales(true);
    // Both sides take the same colour, since the comparison alone does not say which of them is
    // wrong.
    const QColor color = parte1 != parte2 ? kRojo : kAzulOscuro;
    colorTexto(ui->txt_SaldoAnt, color);
    colorTexto(ui->txt_SaldoAct, color);
    // Stored as well as used for the button, because cmdAceptar_Click tests it again before
    // closing.
    mCargado.inconsistente = inconsistente || parte1 != parte2;
    ui->cmdAceptar->setEnabled(!mCargado.inconsistente);
}

void frmCierreMes::mostrarFilas(const QList<FilaCierre>& filas, bool abierto)
{
    auto* g = ui->grdInsumos;
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const FilaCierre& f = filas[r];
        // The texts are read by column index below, so their order must follow Columna.
        const QStringList textos{f.nombre,
                                 QString::number(f.saldoAnt),
                                 QString::number(f.entradas),
                                 QString::number(f.distribuidas),
                                 QString::number(f.aplicadas),
                                 QString::number(f.perdidas),
                                 QString::number(f.saldoAct),
                                 f.producto,
                                 f.cerrado ? QStringLiteral("Verdadero") : QStringLiteral("Falso")};
        for (int col = 0; col < NumColumnas; ++col) {
            auto* it = new QTableWidgetItem(textos[col]);
            if (col >= ColSaldoAnt && col <= ColSaldoAct)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when it is cleared or replaced.
            g->setItem(r, col, it);
        }
        if (abierto) {
            // The closing balance stands out, red where the month leaves it negative.
            QTableWidgetItem* saldo = g->item(r, ColSaldoAct);
            QFont fuente = saldo->font();
            fuente.setBold(true);
            saldo->setFont(fuente);
            // This is the same test that blocks the closing in Cargar_Grid_Insumos. Keep the two
            // alike, or a month could be blocked with no red row to show why.
            const bool bien = f.saldoAct == f.saldoCalculado() && f.saldoAct >= 0;
            saldo->setForeground(bien ? kNegro : kRojo);
        }
    }
}

// ---------------------------------------------------------------- closing

bool frmCierreMes::cargadoEsElDeLasCajas(int ano, int mes) const
{
    // True when the loaded month and every part of its context match the boxes and choices of this
    // moment. Changing just the sector or the kind is enough to make it false.
    const CierreMes::Contexto c = contexto();
    const CierreMes::Contexto& k = mCargado.contexto;
    return mCargado.valido && mCargado.ano == ano && mCargado.mes == mes && k.pais == c.pais &&
           k.region == c.region && k.depto == c.depto && k.subReg == c.subReg && k.mpio == c.mpio && k.ips == c.ips &&
           k.tipo == c.tipo && k.sector == c.sector;
}

// Runs the checks from the lists down to the month and stops at the first failure with the focus
// on that field. It then requires a reviewed, open and balanced month, asks for confirmation,
// closes it and moves on to the next one.
void frmCierreMes::cmdAceptar_Click()
{
    const struct {
        QComboBox* lista;
        const char* mensaje;
    } requeridas[] = {{ui->cmbPais, "Debe seleccionar el pais"},
                      {ui->cmbDepto, "Debe seleccionar el departamento"},
                      {ui->cmbMpio, "Debe seleccionar el municipio"},
                      {ui->cmbIPS, "Debe seleccionar la Institución prestadora"}};
    // The entries follow the order in which the lists depend on each other, so the first empty one
    // is the one to fill next. The messages are plain char literals with accents, hence fromUtf8.
    for (const auto& r : requeridas)
        if (r.lista->currentText().isEmpty()) {
            MsgBox(QString::fromUtf8(r.mensaje), Icono::Critico);
            r.lista->setFocus();
            return;
        }
    if (ui->txtAno->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe especificar el año de cierre"), Icono::Critico);
        ui->txtAno->setFocus();
        return;
    }
    // Without this, "24" would be read as the year 24 and pass the later-period test below.
    if (ui->txtAno->text().size() < 4) {
        MsgBox(QStringLiteral("El año de cierre debe contener cuatro dígitos"), Icono::Critico);
        ui->txtAno->setFocus();
        return;
    }
    if (ui->txtMes->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe especificar el mes de cierre"), Icono::Critico);
        ui->txtMes->setFocus();
        return;
    }
    QString texto = ui->txtMes->text();
    // Keeps the box in two digits, which also gives the action log a uniform "2024-03".
    if (texto.size() == 1)
        ui->txtMes->setText(texto.prepend(QLatin1Char('0')));
    const int ano = ui->txtAno->text().toInt();
    const int mes = ui->txtMes->text().toInt();
    if (mes < 1 || mes > 12) {
        Limpiar_Grid();
        MsgBox(QStringLiteral("El mes debe estar entre 1 y 12"), Icono::Critico);
        ui->txtMes->setFocus();
        return;
    }
    if (posteriorAlActual(ano, mes)) {
        MsgBox(QStringLiteral("El Período que esta intentando cerrar es posterior al período actual"), Icono::Critico,
               Botones::Aceptar, QStringLiteral("VERIFIQUE"));
        ui->txtMes->setFocus();
        return;
    }
    // The boxes changed without leaving them (a shortcut, Enter): the month they
    // hold is shown for review first, and closed only from there.
    if (!cargadoEsElDeLasCajas(ano, mes)) {
        Cargar_Grid_Insumos();
        return;
    }
    // The button is normally disabled in these states; this holds the rule even if the click
    // arrives anyway.
    if (mCargado.estado != EstadoMes::Abierto || mCargado.inconsistente)
        return;
    const QDate hoy = fechaActual();
    // The extra question is asked just for the current month before its last day: on 10 May for
    // May, but not on 31 May nor for April. The conditions come first so that the message appears
    // only when they hold.
    if (ano == hoy.year() && mes == hoy.month() && hoy.day() < diasDelMes(ano, mes) &&
        MsgBox(QStringLiteral("Tenga en cuenta que el mes que está intentando cerrar, aun no ha terminado, \n"
                              "Cerrarlo de todas maneras ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    if (MsgBox(QStringLiteral("Tenga en cuenta que después de cerrado el mes, el sistema no le permitirá registrar "
                              "movimiento de insumos, \nni aplicar Biológicos, correspondientes al mes que va a "
                              "cerrar.\n \nEs importante que verifique los saldos aqui presentados con su movimiento "
                              "de insumos real. \nSi encuentra diferencias, realice los movimientos necesarios, para "
                              "ajustarlas e intente de nuevo el cierre.\n \nEstá seguro de realizar el cierre en "
                              "este momento ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    // The closing works on the long job's worker; the window stays served meanwhile.
    const ResultadoCierre r = TrabajoLargo([&] { return CerrarMes(mCargado.contexto, ano, mes, mCargado.filas); });
    // Any other result leaves the grid and boxes as they were, with no log line and no success
    // message.
    if (r != ResultadoCierre::Cerrado)
        return;
    // The log line takes its period from the boxes, so it must be written before the search below
    // puts the next month in them.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("REALIZO CIERRE DE MES ") + ui->txtAno->text() +
                                                 QLatin1Char('-') + ui->txtMes->text());
    MsgBox(QStringLiteral("Cierre de mes exitoso"), Icono::Informacion);
    Limpiar_Variables();
    Traer_Primer_AnoMes_SinCerrar();
}

// ---------------------------------------------------------------- undo

void frmCierreMes::cmdDeshacer_Click()
{
    // Only the superuser and administrators undo, and only a closed month whose
    // next month is still open: the month the boxes hold is checked again here.
    if (!(gAdministrador || gSuperUsuario))
        return;
    // Empty boxes are tested first, so that pressing undo without a month does not bring up the
    // range message of mesDeLasCajas.
    int ano = 0, mes = 0;
    if (ui->txtAno->text().isEmpty() || ui->txtMes->text().isEmpty() || !mesDeLasCajas(ano, mes))
        return;
    // If the boxes or choices changed since the load, the click just loads that month for review;
    // undoing it takes a second click.
    if (!cargadoEsElDeLasCajas(ano, mes)) {
        Cargar_Grid_Insumos();
        return;
    }
    // Undoing a month whose successor is closed would leave an open month before a closed one,
    // breaking the sequence.
    if (mCargado.estado != EstadoMes::Cerrado || mCargado.siguienteCerrado)
        return;
    if (MsgBox(QStringLiteral("Está seguro de deshacer el cierre del mes ") + ui->txtAno->text() +
                   QLatin1Char('/') + ui->txtMes->text() + QLatin1Char('?'),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    if (!TrabajoLargo([&] { return DeshacerCierre(mCargado.contexto, ano, mes); }))
        return;
    // Written before the month box is cleared below, since the text comes from it.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("DESHIZO CIERRE DE MES ") + ui->txtAno->text() +
                                                 QLatin1Char('-') + ui->txtMes->text());
    MsgBox(QStringLiteral("Transacción exitosa"), Icono::Informacion);
    Limpiar_Variables();
    // Limpiar_Variables leaves the closed label and the buttons alone, so they are reset here. The
    // year stays in its box, ready for another month to be typed.
    ui->lbl_Cerrado->hide();
    ui->cmdDeshacer->setEnabled(false);
    ui->cmdAceptar->setEnabled(false);
    ui->txtMes->clear();
    ui->txtMes->setFocus();
}

// Works from the choices alone and needs no loaded month. The account is checked here too,
// although Form_Load hides the button from others.
void frmCierreMes::cmdDeshacerTodo_Click()
{
    if (!esCuentaInstitucion())
        return;
    const struct {
        QComboBox* lista;
        const char* mensaje;
    } requeridas[] = {{ui->cmbPais, "Debe seleccionar el pais"},
                      {ui->cmbDepto, "Debe seleccionar el departamento"},
                      {ui->cmbMpio, "Debe seleccionar el municipio"},
                      {ui->cmbIPS, "Debe seleccionar la Institución prestadora"}};
    // For the institution its code is required as well as its visible text, because the code is
    // what the context carries.
    for (const auto& r : requeridas)
        if (r.lista->currentText().isEmpty() || (r.lista == ui->cmbIPS && gCodIPSCierre.isEmpty())) {
            MsgBox(QString::fromUtf8(r.mensaje), Icono::Critico);
            r.lista->setFocus();
            return;
        }
    if (MsgBox(QStringLiteral("¿ Está seguro de deshacer todos los cierres ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // The context is built before the job starts and captured by value, so the job works on its
    // own copy of the choices.
    if (!TrabajoLargo([c = contexto()] { return DeshacerTodos(c); }))
        return;
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("DESHIZO TODOS LOS CIERRES "));
    MsgBox(QStringLiteral("Transacción exitosa"), Icono::Informacion);
    // The grid still showed figures loaded before the undo, so it is emptied along with mCargado,
    // and the buttons stay off until a month is loaded again.
    Limpiar_Grid();
    ui->cmdAceptar->setEnabled(false);
    ui->cmdDeshacer->setEnabled(false);
    ui->lbl_Cerrado->hide();
}

void frmCierreMes::cmdCancelar_Click()
{
    // Closes the dialog with the rejected result; months already closed or reopened in this
    // session stay that way.
    reject();
}

}  // namespace vk
