// The widgets of the kardex window, frame by frame. Each builder creates its widgets
// in the order the user tabs through them, and construir() calls them in the order
// the window reads: institution, supply, lot, movement, the lots' grid, the buttons.
#include "frmInsumos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vk {

namespace {

// A largo of 0 leaves Qt's own length limit in place, which the read-only amounts rely on. A
// positive one caps typing and also cuts any text set from code, so a setText() longer than largo
// loses its tail.
QLineEdit* caja(QWidget* padre, const char* nombre, int largo = 0, Qt::Alignment al = Qt::AlignLeft)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        c->setMaxLength(largo);
    c->setAlignment(al);
    return c;
}

// The size policy ties the width to the minimum contents length instead of the entries, so filling
// a list with long names later does not widen the window. Callers that need more room than 12
// characters raise that length after the call. NoInsert matters for an editable list: text typed
// and confirmed with Enter does not become a new entry.
QComboBox* lista(QWidget* padre, const char* nombre, bool editable = false)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// A date typed in three boxes (day, month, year), each with its caption and room for its digits.
QWidget* fechaEnCajas(QWidget* padre, const char* nombre, QLineEdit*& dia, QLineEdit*& mes, QLineEdit*& ano)
{
    const QString n = QLatin1String(nombre);
    // The three references are the window's own members, set here for the caller. qPrintable()
    // points into a temporary that dies at the end of the statement; that is long enough, because
    // caja() copies the name into the object name before returning. With nombre "Venc" the boxes
    // become txtDia_Venc, txtMes_Venc and txtAno_Venc. The lengths 2, 2 and 4 also decide when
    // conectar() moves the focus on.
    dia = caja(padre, qPrintable(QStringLiteral("txtDia_") + n), 2, Qt::AlignCenter);
    mes = caja(padre, qPrintable(QStringLiteral("txtMes_") + n), 2, Qt::AlignCenter);
    ano = caja(padre, qPrintable(QStringLiteral("txtAno_") + n), 4, Qt::AlignCenter);
    auto* fecha = new QWidget(padre);
    auto* h = new QHBoxLayout(fecha);
    h->setContentsMargins(0, 0, 0, 0);
    // The pairs copy the pointers, so the boxes must exist before this loop. fromUtf8() is needed
    // for the accented captions: read as Latin-1, "Día" would show two wrong characters in place
    // of the í.
    for (auto [t, c] : {std::pair{"Día", dia}, {"Mes", mes}, {"Año", ano}}) {
        h->addWidget(new QLabel(QString::fromUtf8(t), fecha));
        // Five zeros give one digit more than the longest box holds, the four of the year, so the
        // text is not clipped by the frame; day and month get the same width.
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        // The boxes were created as children of padre; adding them to this layout moves them under
        // fecha, so the caller places, shows or hides the whole date as one widget.
        h->addWidget(c);
    }
    return fecha;
}

}  // namespace

// The order is binding: the frames must exist before they are added to the rows, and conectar()
// comes last because it dereferences widgets from all the builders, the grid and the buttons
// included. Called earlier, it would use pointers that are not set yet.
void frmInsumos::construir()
{
    setWindowTitle(QStringLiteral("Kardex"));
    auto* raiz = new QVBoxLayout(this);
    construirPrestadora();
    construirInsumo();
    construirCaracteristicas();
    construirMovimiento();
    // The two row layouts are created without a parent; raiz takes ownership of them in
    // addLayout(). The frames already belong to the window.
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(fraPrestadora);
    arriba->addWidget(fraInsumo);
    auto* medio = new QHBoxLayout;
    medio->addWidget(fraVacuna);
    medio->addWidget(fraMovimiento);
    raiz->addLayout(arriba);
    raiz->addLayout(medio);
    construirGrillaYBotones(raiz);
    conectar();
}

// 1. Institution.
void frmInsumos::construirPrestadora()
{
    fraPrestadora = new QGroupBox(QStringLiteral("1.Prestadora"), this);
    fraPrestadora->setObjectName(QStringLiteral("fraPrestadora"));
    auto* g1 = new QGridLayout(fraPrestadora);
    cmbPais_P = lista(fraPrestadora, "cmbPais_P");
    cmbDepto_P = lista(fraPrestadora, "cmbDepto_P");
    cmbMpio_P = lista(fraPrestadora, "cmbMpio_P");
    cmbPrestadora = lista(fraPrestadora, "cmbPrestadora");
    cmbPrestadora->setMinimumContentsLength(24);
    g1->addWidget(new QLabel(QStringLiteral("País"), fraPrestadora), 0, 0);
    g1->addWidget(cmbPais_P, 0, 1);
    g1->addWidget(new QLabel(QStringLiteral("Departamento"), fraPrestadora), 1, 0);
    g1->addWidget(cmbDepto_P, 1, 1);
    g1->addWidget(new QLabel(QStringLiteral("Municipio"), fraPrestadora), 2, 0);
    g1->addWidget(cmbMpio_P, 2, 1);
    g1->addWidget(new QLabel(QStringLiteral("Prestadora"), fraPrestadora), 3, 0);
    g1->addWidget(cmbPrestadora, 3, 1);
}

// 2. Supply.
void frmInsumos::construirInsumo()
{
    fraInsumo = new QGroupBox(QStringLiteral("2.Insumo"), this);
    fraInsumo->setObjectName(QStringLiteral("fraInsumo"));
    auto* g2 = new QGridLayout(fraInsumo);
    auto* tipos = new QWidget(fraInsumo);
    auto* ht = new QHBoxLayout(tipos);
    ht->setContentsMargins(0, 0, 0, 0);
    // Radio buttons exclude each other among siblings of one parent. The pair lives in its own
    // widget, tipos, so choosing a type cannot uncheck an option of another pair.
    optBiol = new QRadioButton(QStringLiteral("Biológico"), tipos);
    optBiol->setObjectName(QStringLiteral("optBiol"));
    optInsu = new QRadioButton(QStringLiteral("Jeringa"), tipos);
    optInsu->setObjectName(QStringLiteral("optInsu"));
    ht->addWidget(optBiol);
    ht->addWidget(optInsu);
    ht->addStretch();
    lblInsumo = new QLabel(QStringLiteral("Insumo"), fraInsumo);
    lblInsumo->setObjectName(QStringLiteral("lblInsumo"));
    cmbInsumos = lista(fraInsumo, "cmbInsumos");
    cmbInsumos->setMinimumContentsLength(24);
    // This box is hidden and is not placed in the grid below: it can hold text for the code but
    // takes no room. It still belongs to the frame, which deletes it.
    txtCodInsumo = caja(fraInsumo, "txtCodInsumo");
    txtCodInsumo->hide();
    lblCantMin = new QLabel(QStringLiteral("Cant.mín.Oficial"), fraInsumo);
    lblCantMin->setObjectName(QStringLiteral("lblCantMin"));
    txtCantMin = caja(fraInsumo, "txtCantMin", 0, Qt::AlignCenter);
    txtSaldoCant_Insumo = caja(fraInsumo, "txtSaldoCant_Insumo", 0, Qt::AlignCenter);
    txtSaldoVr_Insumo = caja(fraInsumo, "txtSaldoVr_Insumo", 0, Qt::AlignCenter);
    // Read-only stops typing, not setText(), so code can still refresh these figures and the user
    // can still select and copy them.
    for (QLineEdit* c : {txtCantMin, txtSaldoCant_Insumo, txtSaldoVr_Insumo})
        c->setReadOnly(true);
    g2->addWidget(tipos, 0, 0, 1, 4);
    g2->addWidget(lblInsumo, 1, 0);
    g2->addWidget(cmbInsumos, 1, 1, 1, 3);
    g2->addWidget(lblCantMin, 2, 0);
    g2->addWidget(txtCantMin, 2, 1);
    g2->addWidget(new QLabel(QStringLiteral("Cantidad actual"), fraInsumo), 3, 0);
    g2->addWidget(txtSaldoCant_Insumo, 3, 1);
    g2->addWidget(new QLabel(QStringLiteral("Valor actual"), fraInsumo), 3, 2);
    g2->addWidget(txtSaldoVr_Insumo, 3, 3);
}

// 3. Lot characteristics.
void frmInsumos::construirCaracteristicas()
{
    fraVacuna = new QGroupBox(QStringLiteral("3.Caracteristicas"), this);
    fraVacuna->setObjectName(QStringLiteral("fraVacuna"));
    auto* g3 = new QGridLayout(fraVacuna);
    cmbLotes = lista(fraVacuna, "cmbLotes", true);
    // lineEdit() is null unless the list is editable, so the true passed to lista() is what makes
    // this line, the validator and the connection in conectar() possible.
    cmbLotes->lineEdit()->setMaxLength(15);
    // The pattern must match the whole text, so a typed '|' or ',' is refused while an empty lot
    // is accepted. Text set from code is not held back by a validator.
    cmbLotes->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|,]*")), cmbLotes));
    // A group box of its own keeps this pair exclusive apart from the others; fraPrellenado does
    // the same for its Si and No. In a shared parent, choosing one option would clear the rest.
    Frame1 = new QGroupBox(QStringLiteral("Procedencia"), fraVacuna);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The two options one over the other, beside the three rows they span, so that
    // the window fits a 1024-pixel screen.
    auto* hs = new QVBoxLayout(Frame1);
    optOficial = new QRadioButton(QStringLiteral("Oficial"), Frame1);
    optOficial->setObjectName(QStringLiteral("optOficial"));
    optPrivado = new QRadioButton(QStringLiteral("No oficial"), Frame1);
    optPrivado->setObjectName(QStringLiteral("optPrivado"));
    hs->addWidget(optOficial);
    hs->addWidget(optPrivado);
    cmbLaboratorios = lista(fraVacuna, "cmbLaboratorios");
    cmbLaboratorios->setMinimumContentsLength(20);
    auto* venc = fechaEnCajas(fraVacuna, "Venc", txtDia_Venc, txtMes_Venc, txtAno_Venc);
    fraDatosBiol = new QGroupBox(fraVacuna);
    fraDatosBiol->setObjectName(QStringLiteral("fraDatosBiol"));
    auto* gb = new QGridLayout(fraDatosBiol);
    cmbTiposPresentacion = lista(fraDatosBiol, "cmbTiposPresentacion");
    cmbFormasInsumo = lista(fraDatosBiol, "cmbFormasInsumo");
    fraPrellenado = new QGroupBox(QStringLiteral("¿ Prellenado ?"), fraDatosBiol);
    fraPrellenado->setObjectName(QStringLiteral("fraPrellenado"));
    auto* hp = new QHBoxLayout(fraPrellenado);
    optPrellenado_SI = new QRadioButton(QStringLiteral("Si"), fraPrellenado);
    optPrellenado_SI->setObjectName(QStringLiteral("optPrellenado_SI"));
    optPrellenado_NO = new QRadioButton(QStringLiteral("No"), fraPrellenado);
    optPrellenado_NO->setObjectName(QStringLiteral("optPrellenado_NO"));
    hp->addWidget(optPrellenado_SI);
    hp->addWidget(optPrellenado_NO);
    gb->addWidget(new QLabel(QStringLiteral("Presentación"), fraDatosBiol), 0, 0);
    gb->addWidget(cmbTiposPresentacion, 0, 1);
    gb->addWidget(new QLabel(QStringLiteral("Forma"), fraDatosBiol), 1, 0);
    gb->addWidget(cmbFormasInsumo, 1, 1);
    gb->addWidget(fraPrellenado, 0, 2, 2, 1);
    g3->addWidget(new QLabel(QStringLiteral("Lote"), fraVacuna), 0, 0);
    g3->addWidget(cmbLotes, 0, 1);
    g3->addWidget(Frame1, 0, 2, 3, 1);
    g3->addWidget(new QLabel(QStringLiteral("Casa productora"), fraVacuna), 1, 0);
    g3->addWidget(cmbLaboratorios, 1, 1);
    g3->addWidget(new QLabel(QStringLiteral("Fecha de vencimiento"), fraVacuna), 2, 0);
    g3->addWidget(venc, 2, 1);
    g3->addWidget(fraDatosBiol, 3, 0, 1, 3);
}

// 4. Movement.
void frmInsumos::construirMovimiento()
{
    fraMovimiento = new QGroupBox(QStringLiteral("4.Movimiento"), this);
    fraMovimiento->setObjectName(QStringLiteral("fraMovimiento"));
    auto* g4 = new QGridLayout(fraMovimiento);
    cmbTipoMovto = lista(fraMovimiento, "cmbTipoMovto");
    cmbTipoMovto->setMinimumContentsLength(24);
    auto* fecha = fechaEnCajas(fraMovimiento, "Recepcion", txtDia_Recepcion, txtMes_Recepcion, txtAno_Recepcion);
    // Eight digits at most, so the largest quantity is 99999999, which fits in a 32-bit integer.
    txtCant_Movi = caja(fraMovimiento, "txtCant_Movi", 8, Qt::AlignRight);
    // Digits only; Enter still reaches the window's default button.
    txtCant_Movi->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCant_Movi));
    // The 12 characters count separators too: "1,234,567.89" fills the box exactly. The pattern
    // takes commas anywhere before one optional point, and also an empty text or a lone ".", so
    // whoever reads the box must remove the commas and cope with text that is not a number.
    txtValUnit = caja(fraMovimiento, "txtValUnit", 12, Qt::AlignRight);
    txtValUnit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), txtValUnit));
    // No length cap here: a product of quantity and unit value can be longer than either, and a
    // cap would cut the figure shown.
    txtValTot_Movi = caja(fraMovimiento, "txtValTot_Movi", 0, Qt::AlignRight);
    lbl_Saldo = new QLabel(QStringLiteral("Saldo x lote"), fraMovimiento);
    lbl_Saldo->setObjectName(QStringLiteral("lbl_Saldo"));
    txtCant_Saldo_lote = caja(fraMovimiento, "txtCant_Saldo_lote", 0, Qt::AlignRight);
    txtValTot_Saldo_lote = caja(fraMovimiento, "txtValTot_Saldo_lote", 0, Qt::AlignRight);
    for (QLineEdit* c : {txtValTot_Movi, txtCant_Saldo_lote, txtValTot_Saldo_lote})
        c->setReadOnly(true);
    // Room for the largest amounts the boxes show.
    for (QLineEdit* c : {txtValUnit, txtCant_Movi, txtValTot_Movi, txtCant_Saldo_lote, txtValTot_Saldo_lote})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.00")));
    txtDescripcion = caja(fraMovimiento, "txtDescripcion", 200);
    // Both labels have a place in the last grid row but start hidden. A layout gives hidden
    // widgets no room, and an explicit hide() holds when the window is shown, until code shows
    // them.
    lblConcepto = new QLabel(QStringLiteral("Concepto"), fraMovimiento);
    lblConcepto->setObjectName(QStringLiteral("lblConcepto"));
    lblConcepto->hide();
    lblOperaConcepto = new QLabel(QStringLiteral("Operacion"), fraMovimiento);
    lblOperaConcepto->setObjectName(QStringLiteral("lblOperaConcepto"));
    lblOperaConcepto->hide();
    g4->addWidget(new QLabel(QStringLiteral("Tipo"), fraMovimiento), 0, 0);
    g4->addWidget(cmbTipoMovto, 0, 1, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("Fecha"), fraMovimiento), 1, 0);
    g4->addWidget(fecha, 1, 1, 1, 3);
    g4->addWidget(new QLabel(QStringLiteral("Valor unitario por dosis"), fraMovimiento), 2, 0);
    g4->addWidget(txtValUnit, 2, 1);
    g4->addWidget(new QLabel(QStringLiteral("Cantidad x dosis"), fraMovimiento), 2, 2);
    g4->addWidget(txtCant_Movi, 2, 3);
    g4->addWidget(new QLabel(QStringLiteral("Valor total"), fraMovimiento), 3, 0);
    g4->addWidget(txtValTot_Movi, 3, 1);
    g4->addWidget(lbl_Saldo, 4, 0);
    g4->addWidget(txtCant_Saldo_lote, 4, 1);
    g4->addWidget(new QLabel(QStringLiteral("Valor saldo"), fraMovimiento), 4, 2);
    g4->addWidget(txtValTot_Saldo_lote, 4, 3);
    g4->addWidget(new QLabel(QStringLiteral("Descripción"), fraMovimiento), 5, 0);
    g4->addWidget(txtDescripcion, 5, 1, 1, 3);
    g4->addWidget(lblConcepto, 6, 0);
    g4->addWidget(lblOperaConcepto, 6, 1);
}

// The lots of the supply and, below them, the window's buttons.
void frmInsumos::construirGrillaYBotones(QVBoxLayout* raiz)
{
    grdLotes = new QTableWidget(this);
    grdLotes->setObjectName(QStringLiteral("grdLotes"));
    // No click or key opens a cell editor, so the cells change from code only. Together with
    // single selection of whole rows, a click stands for one lot, whatever the column.
    grdLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLotes->verticalHeader()->hide();
    // The stretch of 1 gives the grid the extra height when the window grows, since the rows above
    // and the buttons below have none.
    raiz->addWidget(grdLotes, 1);

    auto* botones = new QHBoxLayout;
    cmdGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdVerMovi = new QPushButton(QStringLiteral("&Ver registros movimiento"), this);
    cmdVerMovi->setObjectName(QStringLiteral("cmdVerMovi"));
    cmdVerTiposMovto = new QPushButton(QStringLiteral("Ver &Tipos de Movimiento..."), this);
    cmdVerTiposMovto->setObjectName(QStringLiteral("cmdVerTiposMovto"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (QPushButton* b : {cmdGrabar, cmdVerMovi, cmdVerTiposMovto, cmdCerrar}) {
        // Buttons in a QDialog are auto-default from the start: whichever has the focus would take
        // over as the default button. Turning that off keeps cmdGrabar, set below, as the one that
        // Enter in a box reaches.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    cmdGrabar->setDefault(true);
    raiz->addLayout(botones);
}

void frmInsumos::conectar()
{
    // currentIndexChanged also fires when code selects, fills or clears a list, not just when the
    // user picks. Each handler wired to it must therefore cope with index -1, and code that
    // refills one of these lists sets off its handler unless it blocks the signals first.
    connect(cmbPais_P, &QComboBox::currentIndexChanged, this, [this] { cmbPais_Elegido(); });
    connect(cmbDepto_P, &QComboBox::currentIndexChanged, this, [this] { cmbDepto_Elegido(); });
    connect(cmbMpio_P, &QComboBox::currentIndexChanged, this, [this] { cmbMpio_Elegido(); });
    connect(cmbPrestadora, &QComboBox::currentIndexChanged, this, [this] { cmbPrestadora_Elegido(); });
    connect(cmbInsumos, &QComboBox::currentIndexChanged, this, [this] { cmbInsumos_Elegido(); });
    connect(cmbLaboratorios, &QComboBox::currentIndexChanged, this, [this] { cmbLaboratorios_Elegido(); });
    connect(cmbTiposPresentacion, &QComboBox::currentIndexChanged, this,
            [this] { cmbTiposPresentacion_Elegido(); });
    connect(cmbFormasInsumo, &QComboBox::currentIndexChanged, this, [this] { cmbFormasInsumo_Elegido(); });
    // activated fires on a user's choice only, even when the same entry is picked again, so
    // selecting a movement type or a lot from code does not run these two handlers.
    connect(cmbTipoMovto, &QComboBox::activated, this, [this] { cmbTipoMovto_Elegido(); });
    connect(cmbLotes, &QComboBox::activated, this, [this] { cmbLotes_LostFocus(); });
    // textEdited reports the user's edits and not setText(), so the correction does not call
    // itself again. setText() sends the cursor to the end, hence the saved position: typing x
    // inside "AB" gives "AxB" with the cursor at 2, and after "AXB" is written it returns to 2
    // instead of 3.
    connect(cmbLotes->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = cmbLotes->lineEdit()->cursorPosition();
            cmbLotes->lineEdit()->setText(t.toUpper());
            cmbLotes->lineEdit()->setCursorPosition(pos);
        }
    });
    connect(txtDescripcion, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Besides the upper case, four characters are dropped: quote, backquote, comma and bar.
        // The text can get shorter, so the cursor is limited to its new length: "caja'" with the
        // cursor at 5 becomes "CAJA" with the cursor at 4. This covers pasted text as well as
        // single keys.
        QString limpio = t.toUpper();
        limpio.remove(QRegularExpression(QStringLiteral("['`,|]")));
        if (limpio != t) {
            const int pos = txtDescripcion->cursorPosition();
            txtDescripcion->setText(limpio);
            txtDescripcion->setCursorPosition(qMin(pos, int(limpio.size())));
        }
    });
    // A date box that is full moves the focus on.
    const std::pair<QLineEdit*, QWidget*> siguiente[] = {{txtDia_Venc, txtMes_Venc},
                                                         {txtMes_Venc, txtAno_Venc},
                                                         {txtDia_Recepcion, txtMes_Recepcion},
                                                         {txtMes_Recepcion, txtAno_Recepcion},
                                                         {txtAno_Recepcion, cmbTipoMovto}};
    // Inside this loop caja is the box from the table and hides the helper function of the same
    // name. txtAno_Venc is not a source in the table because its next stop depends on the type of
    // supply; it is wired after the loop.
    for (const auto& [caja, s] : siguiente) {
        // A plain copy for the lambda: clang before 16 cannot capture a structured binding.
        QLineEdit* c = caja;
        // Only the characters are checked here, not the range: "99" passes as a month. The box
        // owns its validator.
        c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), c));
        QWidget* destino = s;
        // The pointers are captured by value because the table is gone once conectar() returns.
        // With a limit of 2, "1" stays in the box and "12" moves on; a one-digit day needs the Tab
        // key. Dates filled in from code leave the focus alone, as textEdited does not fire for
        // them.
        connect(c, &QLineEdit::textEdited, this, [c, destino](const QString& t) {
            if (t.size() >= c->maxLength())
                destino->setFocus();
        });
    }
    txtAno_Venc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), txtAno_Venc));
    connect(txtAno_Venc, &QLineEdit::textEdited, this, [this](const QString& t) {
        // A syringe skips the presentation list and goes straight to the reception date; a
        // biological, or no type chosen yet, goes to the presentation. The 4 must match the year
        // length given in fechaEnCajas(). The cast gives both branches one pointer type, which the
        // conditional operator requires.
        if (t.size() >= 4)
            (optInsu->isChecked() ? static_cast<QWidget*>(txtDia_Recepcion) : cmbTiposPresentacion)->setFocus();
    });
    // clicked does not fire on setChecked(), so code can preset or clear the type and the sector
    // without running these handlers; it must then do itself whatever the handler would have done.
    // Clicking an option that is already checked runs its handler again.
    connect(optBiol, &QRadioButton::clicked, this, [this] { optTipo_Click(true); });
    connect(optInsu, &QRadioButton::clicked, this, [this] { optTipo_Click(false); });
    connect(optOficial, &QRadioButton::clicked, this, [this] { optSector_Click(true); });
    connect(optPrivado, &QRadioButton::clicked, this, [this] { optSector_Click(false); });
    // cellClicked answers the mouse only: moving through the rows with the arrow keys does not
    // call grdLotes_Click().
    connect(grdLotes, &QTableWidget::cellClicked, this, [this](int fila, int) { grdLotes_Click(fila); });
    connect(cmdGrabar, &QPushButton::clicked, this, [this] { cmdGrabar_Click(); });
    connect(cmdVerMovi, &QPushButton::clicked, this, [this] { cmdVerMovi_Click(); });
    connect(cmdVerTiposMovto, &QPushButton::clicked, this, [this] { cmdVerTiposMovto_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
    // The list type is spelled out because the widgets have different classes and no common type
    // would be deduced. cmbLotes itself is watched, not its inner line edit, since an editable
    // QComboBox receives the focus on behalf of that edit. A new control whose events
    // eventFilter() must see has to be added here.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbLotes, cmbTipoMovto, txtDia_Venc, txtMes_Venc, txtAno_Venc,
                                                      txtDia_Recepcion, txtMes_Recepcion, txtAno_Recepcion,
                                                      txtCant_Movi, txtValUnit, txtDescripcion, grdLotes})
        w->installEventFilter(this);
}

}  // namespace vk
