// The widgets of the monthly-summary window, frame by frame and tab by tab. Each
// builder creates its widgets in the order the user tabs through them; construir()
// calls them in the window's order, so the focus chain runs as the window reads.
#include "frmResumenMensualComun.h"

#include "AyudasVentana.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vk {

using namespace AyudasResumenMensual;

namespace {

// The blue marks the boxes of a movement tab that are built read-only, the previous balance and
// the losses. The colour is set once, so the previous balance stays blue even when
// cmbProducto_Elegido() later unlocks it for typing.
const QColor kAzul(0x00, 0x00, 0xC0);

// Every list and number box of the window paints its focus and reports its
// focus changes to the window.
QComboBox* lista(QWidget* ventana, const char* nombre)
{
    // The list starts as a child of the window and moves into its frame when that frame's layout
    // takes it. The event filter is tied to the window and not to the parent, so the move does not
    // undo it.
    auto* c = new QComboBox(ventana);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumContentsLength(14);
    // With this policy the width follows the minimum contents length, 14 characters unless a
    // builder sets more, and not the longest item. Refilling a list with longer names therefore
    // does not widen the window.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->installEventFilter(ventana);
    // The resting colour has to be painted here because the filter only sees focus changes. A list
    // that has not yet had the focus would otherwise show the colour of the style.
    pintarFondo(c, kColorCajaSinFoco);
    return c;
}

// Builds a number box. The limit `largo` counts characters and holds for setText() as well as for
// typing: Qt cuts a longer text down to it, so a box that shows a computed value needs room for
// every digit and for a minus sign.
QLineEdit* caja(QWidget* ventana, const char* nombre, int largo)
{
    auto* t = new QLineEdit(ventana);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    instalarSoloNumeros(t);
    t->installEventFilter(ventana);
    pintarFondo(t, kColorCajaSinFoco);
    return t;
}

// In a dialog Qt makes push buttons auto-default, and Enter in a box could then press one of them.
// Turning this off leaves Enter to the boxes, which matters on the dose tab, where the user is
// told to press it after each figure.
QPushButton* boton(QWidget* ventana, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, ventana);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

// The frame comes without a layout. The builder must create one with the frame as its parent,
// since adding the window's lists and boxes to that layout is what moves them inside.
QGroupBox* marco(QWidget* ventana, const char* nombre, const QString& titulo)
{
    auto* g = new QGroupBox(titulo, ventana);
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
}

// The label is made without a parent and gets one from the layout it is added to, so it must be
// added to one. None of the texts passed in has an ampersand, so the buddy gives no keyboard
// shortcut; it only ties the label to its field, for instance for accessibility tools.
QLabel* etiqueta(const QString& texto, QWidget* para)
{
    auto* l = new QLabel(texto);
    l->setBuddy(para);
    return l;
}

// Works on a copy of the current palette and replaces the text colour alone, so the background
// that caja() painted before is kept.
void colorTexto(QLineEdit* caja, const QColor& c)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Text, c);
    caja->setPalette(p);
}

// A grid of plain read-only cells.
QTableWidget* nuevaGrilla(const QString& nombre, QWidget* padre)
{
    // The grid has no columns yet; they come with the data. Selection by cell or by row is left to
    // the caller, because the dose grid works by cell and the others by row. With the edit
    // triggers off no cell opens an editor of its own, and the dose grid uses txtDato in its
    // place.
    auto* g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    return g;
}

// A column of buttons at the right of a tab.
QVBoxLayout* columnaBotones(std::initializer_list<QPushButton*> botones)
{
    // The layout has no parent, so the caller must hand it to another layout with addLayout(),
    // which takes ownership and moves the buttons into the tab's page.
    auto* b = new QVBoxLayout;
    for (QPushButton* x : botones)
        b->addWidget(x);
    // The stretch takes the spare height and keeps the buttons together at the top.
    b->addStretch();
    return b;
}

}  // namespace

// Builds the whole window once. The objects behind mBiol and mJer must exist before this runs,
// because the movement tabs fill them in and keep references to them.
void frmResumenMensual::construir()
{
    // The place and period frames are not kept in fields, so they travel from their builders to
    // disponer() through these two local pointers. The other frames are reached there through
    // fields.
    QGroupBox* lugar = construirLugar();
    construirResidencia();
    QGroupBox* periodo = construirTipoYPeriodo();
    // The tab widget must exist before the four tab builders run, as each ends by adding its page
    // to it. The order of those calls sets the tab numbers, from 0 for the doses to 3 for the
    // completed schedules.
    tabResumen = new QTabWidget(this);
    tabResumen->setObjectName(QStringLiteral("tabResumen"));
    construirPestanaDosis();
    construirPestanaMovimiento(*mBiol, true);
    construirPestanaMovimiento(*mJer, false);
    construirPestanaEsquemas();
    cmdCancelar = boton(this, "cmdCancelar", QStringLiteral("&Cerrar"));
    disponer(lugar, periodo);
    // The connections come last because they need every widget to exist. It also keeps the
    // building quiet: adding the first page to an empty tab widget emits currentChanged, which
    // would run tabResumen_Click() on a half-built window.
    conectar();
}

QGroupBox* frmResumenMensual::construirLugar()
{
    // The six lists are created here in one run, ahead of the labels and the layout, so that the
    // order of creation and thus of the Tab key is the order of these lines and not that of the
    // grid cells.
    cmbPais = lista(this, "cmbPais");
    cmbDepto = lista(this, "cmbDepto");
    cmbMpio = lista(this, "cmbMpio");
    cmbIPS = lista(this, "cmbIPS");
    cmbIPS->setMinimumContentsLength(28);
    cmbRegimen = lista(this, "cmbRegimen");
    cmbAdmin = lista(this, "cmbAdmin");
    auto* Frame1 = marco(this, "Frame1", QStringLiteral("Lugar de prestación del servicio"));
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(etiqueta(QStringLiteral("País"), cmbPais), 0, 0);
    g1->addWidget(cmbPais, 0, 1);
    g1->addWidget(etiqueta(QStringLiteral("Departamento"), cmbDepto), 0, 2);
    g1->addWidget(cmbDepto, 0, 3);
    g1->addWidget(etiqueta(QStringLiteral("Municipio"), cmbMpio), 0, 4);
    g1->addWidget(cmbMpio, 0, 5);
    g1->addWidget(etiqueta(QStringLiteral("Institución Prestadora"), cmbIPS), 1, 0);
    // The provider list spans columns 1 to 5, the whole width right of its label, which suits its
    // wider minimum of 28 characters.
    g1->addWidget(cmbIPS, 1, 1, 1, 5);
    // These two labels are kept in fields and named, unlike the others of this frame, so that code
    // outside this builder can reach them.
    lblRegimen = etiqueta(QStringLiteral("Régimen"), cmbRegimen);
    lblRegimen->setObjectName(QStringLiteral("lblRegimen"));
    lblAdmin = etiqueta(QStringLiteral("Administradora"), cmbAdmin);
    lblAdmin->setObjectName(QStringLiteral("lblAdmin"));
    g1->addWidget(lblRegimen, 2, 0);
    g1->addWidget(cmbRegimen, 2, 1);
    g1->addWidget(lblAdmin, 2, 2);
    g1->addWidget(cmbAdmin, 2, 3, 1, 3);
    return Frame1;
}

// The residence of the users, and their ethnicity and population group.
void frmResumenMensual::construirResidencia()
{
    cmbPais_A = lista(this, "cmbPais_A");
    cmbDepto_A = lista(this, "cmbDepto_A");
    cmbMpio_A = lista(this, "cmbMpio_A");
    // This frame and fraEtnia_Pob are stored in fields, and disponer() later sets them side by
    // side. Until then they belong to no layout of the window.
    fraAmbito = marco(this, "fraAmbito", QStringLiteral("Residencia de los usuarios"));
    auto* g2 = new QGridLayout(fraAmbito);
    g2->addWidget(etiqueta(QStringLiteral("País"), cmbPais_A), 0, 0);
    g2->addWidget(cmbPais_A, 0, 1);
    g2->addWidget(etiqueta(QStringLiteral("Departamento"), cmbDepto_A), 1, 0);
    g2->addWidget(cmbDepto_A, 1, 1);
    g2->addWidget(etiqueta(QStringLiteral("Municipio"), cmbMpio_A), 2, 0);
    g2->addWidget(cmbMpio_A, 2, 1);
    cmbEtnia = lista(this, "cmbEtnia");
    cmbGrupoPob = lista(this, "cmbGrupoPob");
    // The title is empty on purpose of layout only: the two labels inside already say what the
    // lists hold.
    fraEtnia_Pob = marco(this, "fraEtnia_Pob", QString());
    auto* g3 = new QGridLayout(fraEtnia_Pob);
    g3->addWidget(etiqueta(QStringLiteral("Pertenencia Etnica"), cmbEtnia), 0, 0);
    g3->addWidget(cmbEtnia, 0, 1);
    g3->addWidget(etiqueta(QStringLiteral("Grupo Poblacional"), cmbGrupoPob), 1, 0);
    g3->addWidget(cmbGrupoPob, 1, 1);
}

// The kind of summary (fraTipoRes) and the period, whose frame it returns.
QGroupBox* frmResumenMensual::construirTipoYPeriodo()
{
    fraTipoRes = marco(this, "fraTipoRes", QStringLiteral("Tipo de Resúmenes"));
    // Qt makes radio buttons with the same parent exclude one another. Creating this pair on its
    // own frame keeps it apart from the KEV pair and the two origin pairs; with one shared parent,
    // choosing in one pair would clear the choice in another.
    optTipoResumen_0 = new QRadioButton(QStringLiteral("Manuales"), fraTipoRes);
    optTipoResumen_0->setObjectName(QStringLiteral("optTipoResumen_0"));
    optTipoResumen_1 = new QRadioButton(QStringLiteral("Automáticos"), fraTipoRes);
    optTipoResumen_1->setObjectName(QStringLiteral("optTipoResumen_1"));
    // setChecked() does not emit clicked, the signal the handlers listen to, so setting the
    // initial choice does not start a load.
    optTipoResumen_0->setChecked(true);
    auto* l4 = new QVBoxLayout(fraTipoRes);
    l4->addWidget(optTipoResumen_0);
    l4->addWidget(optTipoResumen_1);
    // The limit of four is also what conectar() compares with to move on to the month, so changing
    // it changes when the focus jumps.
    txtAno = caja(this, "txtAno", 4);
    txtMes = caja(this, "txtMes", 2);
    for (QLineEdit* t : {txtAno, txtMes}) {
        // The width is that of eight zeros in the window's font, twice the four digits of the
        // year, which leaves room for the margins and the border. It is measured once, when the
        // window is built.
        t->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
        t->setAlignment(Qt::AlignCenter);
    }
    auto* Frame3 = marco(this, "Frame3", QStringLiteral("Periodo"));
    auto* g5 = new QGridLayout(Frame3);
    g5->addWidget(etiqueta(QStringLiteral("Año"), txtAno), 0, 0);
    g5->addWidget(txtAno, 0, 1);
    g5->addWidget(etiqueta(QStringLiteral("Mes"), txtMes), 1, 0);
    g5->addWidget(txtMes, 1, 1);
    return Frame3;
}

// Tab 0: the doses applied, a grid typed cell by cell through txtDato.
void frmResumenMensual::construirPestanaDosis()
{
    // The page has no parent until addTab() hands it to the tab widget. The widgets made on the
    // window move into it through the layout l0.
    auto* t0 = new QWidget;
    cmbVac_Aplic = lista(this, "cmbVac_Aplic");
    cmbVac_Aplic->setMinimumContentsLength(24);
    auto* Frame6 = marco(this, "Frame6", QString());
    optSectorVac_0 = new QRadioButton(QStringLiteral("KEV"), Frame6);
    optSectorVac_0->setObjectName(QStringLiteral("optSectorVac_0"));
    optSectorVac_1 = new QRadioButton(QStringLiteral("NO KEV"), Frame6);
    optSectorVac_1->setObjectName(QStringLiteral("optSectorVac_1"));
    optSectorVac_0->setChecked(true);
    auto* l6 = new QHBoxLayout(Frame6);
    l6->addWidget(optSectorVac_0);
    l6->addWidget(optSectorVac_1);
    lbl_dosis = new QLabel(QStringLiteral("Para digitar los datos de dosis aplicadas, ubique el puntero del ratón en la "
                                          "celda deseada, luego escriba el dato, y finalmente presione ENTER para "
                                          "aceptarlo."));
    lbl_dosis->setObjectName(QStringLiteral("lbl_dosis"));
    lbl_dosis->setWordWrap(true);
    grdResumen = nuevaGrilla(QStringLiteral("grdResumen"), t0);
    // Cells are selected one at a time, since each cell of this grid is a figure of its own to be
    // typed.
    grdResumen->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The grid itself is watched by the window too, which nuevaGrilla() does not arrange for the
    // other grids.
    grdResumen->installEventFilter(this);
    AjustarColumnasGrid(grdResumen);
    // The editor is a child of the viewport, the area of the cells without the headers, so the
    // rectangle Qt gives for a cell can be used directly as its position. It is in no layout:
    // whoever shows it must also place and size it.
    txtDato = new QLineEdit(grdResumen->viewport());
    txtDato->setObjectName(QStringLiteral("txtDato"));
    // Nine digits allow at most 999999999, which fits a 32-bit integer; a tenth digit could go
    // beyond 2147483647.
    txtDato->setMaxLength(9);
    txtDato->setAlignment(Qt::AlignRight);
    instalarSoloNumeros(txtDato);
    txtDato->installEventFilter(this);
    // Hiding it explicitly is needed because a child that was not hidden appears together with its
    // parent, and the editor would then lie over the grid's corner as soon as the window opens.
    txtDato->hide();
    cmdGrabar = boton(this, "cmdGrabar", QStringLiteral("&Grabar"));
    cmdEliminar = boton(this, "cmdEliminar", QStringLiteral("&Eliminar"));
    cmdReporte_Dosis = boton(this, "cmdReporte_Dosis", QStringLiteral("&Reporte"));
    auto* l0 = new QGridLayout(t0);
    auto* fila0 = new QHBoxLayout;
    fila0->addWidget(etiqueta(QStringLiteral("Vacuna"), cmbVac_Aplic));
    fila0->addWidget(cmbVac_Aplic, 1);
    fila0->addWidget(Frame6);
    // The product row and the hint span both columns; below them the grid takes column 0 and the
    // buttons column 1.
    l0->addLayout(fila0, 0, 0, 1, 2);
    l0->addWidget(lbl_dosis, 1, 0, 1, 2);
    l0->addWidget(grdResumen, 2, 0);
    l0->addLayout(columnaBotones({cmdGrabar, cmdEliminar, cmdReporte_Dosis}), 2, 1);
    tabResumen->addTab(t0, QStringLiteral("Dosis aplicadas"));
}

// What tells the two movement tabs apart: tables, columns, catalogue, process,
// report and messages.
void frmResumenMensual::describirMovimiento(Movimiento& m, bool biol)
{
    // Table and column names cannot be bound as query parameters, so the queries paste these texts
    // into the SQL. They must match the database letter for letter, including the ñ of the year
    // columns.
    m.tipo = biol ? QStringLiteral("B") : QStringLiteral("J");
    m.tabla = biol ? QStringLiteral("tblResumen_MoviXBiol") : QStringLiteral("tblResumen_MoviXJer");
    m.colAno = biol ? QStringLiteral("intAñoResBiol") : QStringLiteral("intAñoResJer");
    m.colMes = biol ? QStringLiteral("intMesResBiol") : QStringLiteral("intMesResJer");
    m.colProducto = biol ? QStringLiteral("strCodBiol") : QStringLiteral("strCodJer");
    m.colSector = biol ? QStringLiteral("strTipoBiol") : QStringLiteral("strTipoJer");
    m.catalogo = biol ? QStringLiteral("tblBiologicos") : QStringLiteral("tblInsumos");
    // For syringes the code has one name in the movement table, strCodJer, and another in the
    // catalogue, strCodInsumo. For biologicals both are strCodBiol, which is why the product
    // condition names its table.
    m.catCodigo = biol ? QStringLiteral("strCodBiol") : QStringLiteral("strCodInsumo");
    m.catNombre = biol ? QStringLiteral("strNomBiol") : QStringLiteral("strNomInsumo");
    // Used twice: as the label of the product list and as the heading of the grid's first column.
    m.tituloProducto = biol ? QStringLiteral("Biológico") : QStringLiteral("Jeringa");
    m.proceso = biol ? QStringLiteral("01030200000000") : QStringLiteral("01030300000000");
    m.reporte = biol ? 43 : 44;
    m.tituloReporte = biol ? QStringLiteral(" Resumen del movimiento de biológicos ")
                           : QStringLiteral("Resumen mensual del movimiento de Jeringas ");
    // The messages are stored as whole sentences because the Spanish article changes with the
    // noun, as in "del biológico" and "de la jeringa".
    m.msgProcedencia = biol ? QStringLiteral("Debe seleccionar la procedencia del biológico")
                            : QStringLiteral("Debe seleccionar la procedencia de la jeringa");
    m.msgProducto = biol ? QStringLiteral("Debe seleccionar el biológico") : QStringLiteral("Debe seleccionar la jeringa");
    m.msgPregunta = biol ? QStringLiteral("¿ Está seguro de eliminar el resumen de este biológico ?")
                         : QStringLiteral("¿ Está seguro de eliminar el resumen de esta jeringa ?");
    m.msgEliminado = biol ? QStringLiteral("Resumen por biológico eliminado exitosamente")
                          : QStringLiteral("Resumen por jeringa eliminado exitosamente");
    m.msgGrabado = biol ? QStringLiteral("Movimiento de biológicos actualizado exitosamente")
                        : QStringLiteral("Movimiento de jeringas actualizado exitosamente");
}

// The product, its origin and the six quantities of a movement tab.
QGroupBox* frmResumenMensual::construirPanelMovimiento(Movimiento& m, bool biol)
{
    // The suffix keeps the object names of the two tabs apart: txtEntradas for biologicals,
    // txtEntradas_J for syringes.
    const QString s = biol ? QString() : QStringLiteral("_J");
    auto* panel = marco(this, biol ? "fraMovi" : "Frame4", QString());
    auto* gp = new QGridLayout(panel);
    m.cmbProducto = lista(this, biol ? "cmbBiol" : "cmbJer");
    m.cmbProducto->setMinimumContentsLength(24);
    gp->addWidget(etiqueta(m.tituloProducto, m.cmbProducto), 0, 0);
    gp->addWidget(m.cmbProducto, 0, 1, 1, 3);
    m.optOfi = new QRadioButton(QStringLiteral("Oficial"), panel);
    m.optOfi->setObjectName(biol ? QStringLiteral("optOfi_B") : QStringLiteral("optOfi_J"));
    m.optNoOfi = new QRadioButton(QStringLiteral("No oficial"), panel);
    m.optNoOfi->setObjectName(biol ? QStringLiteral("optNoOfi_B") : QStringLiteral("optNoOfi_J"));
    m.optOfi->setChecked(true);
    gp->addWidget(m.optOfi, 0, 4);
    gp->addWidget(m.optNoOfi, 0, 5);
    // This order is a contract. The same positions are used by the titles below, the quantity
    // columns read from the database, the grid columns and the array that is saved, so moving one
    // name means changing all of them.
    const char* nombres[6] = {"txtSaldo_Ant", "txtEntradas", "txtDistribuidas", "txtAplicadas", "txtPerdidas",
                              "txtSaldo_Act"};
    const QStringList titulos{QStringLiteral("Saldo anterior"), QStringLiteral("Entradas"),
                              QStringLiteral("Distribuídas"),
                              biol ? QStringLiteral("Aplicadas") : QStringLiteral("Utilizadas"),
                              QStringLiteral("Perdidas"), QStringLiteral("Saldo actual")};
    for (int i = 0; i < 6; ++i) {
        // The joined name is held in a variable so that the pointer passed to caja() stays valid
        // during the call; caja() makes its own copy.
        const QByteArray n = QByteArray(nombres[i]) + s.toLatin1();
        // Nine digits: every quantity and every sum of them stays a whole number
        // the summary procedures take.
        m.cajas[i] = caja(this, n.constData(), 9);
        m.cajas[i]->setAlignment(Qt::AlignCenter);
        m.cajas[i]->setText(QStringLiteral("0"));
        // Three label and box pairs fit in a row, under the product in row 0. For i = 4 the row is
        // 1 + 4 / 3 = 2 and the label's column (4 % 3) * 2 = 2, with the box in column 3.
        gp->addWidget(etiqueta(titulos[i], m.cajas[i]), 1 + i / 3, (i % 3) * 2);
        gp->addWidget(m.cajas[i], 1 + i / 3, (i % 3) * 2 + 1);
    }
    // The previous balance starts locked. cmbProducto_Elegido() unlocks it when there is no row
    // for the month before.
    m.cajas[0]->setReadOnly(true);
    m.cajas[4]->setReadOnly(true);
    // With nine characters setText() would cut a result such as -999999999, which takes ten, and
    // show a wrong figure.
    m.cajas[4]->setMaxLength(12);  // worked out from five nine-digit boxes
    m.cajas[4]->setFocusPolicy(Qt::NoFocus);
    colorTexto(m.cajas[0], kAzul);
    colorTexto(m.cajas[4], kAzul);
    return panel;
}

// Tabs 1 and 2: the movement of biologicals and of syringes.
void frmResumenMensual::construirPestanaMovimiento(Movimiento& m, bool biol)
{
    auto* t = new QWidget;
    // This must come before the panel is built, because the panel takes the product's label from
    // m.tituloProducto.
    describirMovimiento(m, biol);
    m.grid = nuevaGrilla(biol ? QStringLiteral("grdMovimiento") : QStringLiteral("grdMovimiento_Jer"), t);
    m.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AjustarColumnasGrid(m.grid, {}, 0);
    QGroupBox* panel = construirPanelMovimiento(m, biol);
    // The shortcut letters differ within each tab. Alt+R serves both the report of the dose tab
    // and this save button, which works because Qt only fires the shortcut of a visible button,
    // and only one page is visible at a time.
    m.cmdGrabar = boton(this, biol ? "cmdGrabar_Biol" : "cmdGrabar_Jer",
                        biol ? QStringLiteral("G&rabar") : QStringLiteral("Gr&abar"));
    m.cmdEliminar = boton(this, biol ? "cmdEliminar_Biol" : "cmdEliminar_Jer",
                          biol ? QStringLiteral("E&liminar") : QStringLiteral("El&iminar"));
    m.cmdReporte = boton(this, biol ? "cmdReporte_Biol" : "cmdReporte_Jer",
                         biol ? QStringLiteral("Re&porte") : QStringLiteral("Rep&orte"));
    auto* l = new QGridLayout(t);
    l->addWidget(m.grid, 0, 0);
    l->addWidget(panel, 1, 0);
    // The buttons span both rows, beside the grid and the panel.
    l->addLayout(columnaBotones({m.cmdGrabar, m.cmdEliminar, m.cmdReporte}), 0, 1, 2, 1);
    tabResumen->addTab(t, biol ? QStringLiteral("Movimiento de biológicos") : QStringLiteral("Movimiento de jeringas"));

    // The lambdas keep a reference to the Movimiento itself, not to a copy, so that object must
    // stay in place for as long as the window lives. Replacing it would leave these handlers with
    // a dangling reference.
    connect(m.cmbProducto, &QComboBox::activated, this, [this, &m] { cmbProducto_Elegido(m); });
    // clicked comes once per choice and after the button's state has changed, so sector() already
    // gives the new origin when the grid is reloaded. toggled would come twice, once for each
    // button of the pair.
    connect(m.optOfi, &QRadioButton::clicked, this, [this, &m] {
        if (Verificar_Campos_Requeridos(false))
            CargarGridMovimiento(m);
    });
    connect(m.optNoOfi, &QRadioButton::clicked, this, [this, &m] {
        if (Verificar_Campos_Requeridos(false))
            CargarGridMovimiento(m);
    });
    // The column is dropped because a click anywhere in the row loads the whole row into the
    // boxes.
    connect(m.grid, &QTableWidget::cellClicked, this, [this, &m](int f, int) { grdMovimiento_Click(m, f); });
    connect(m.cmdGrabar, &QPushButton::clicked, this, [this, &m] { cmdGrabarMovimiento_Click(m); });
    connect(m.cmdEliminar, &QPushButton::clicked, this, [this, &m] { cmdEliminarMovimiento_Click(m); });
    connect(m.cmdReporte, &QPushButton::clicked, this, [this, &m] { cmdReporteMovimiento_Click(m); });
}

// Tab 3: the completed schedules.
void frmResumenMensual::construirPestanaEsquemas()
{
    auto* t3 = new QWidget;
    grdEsqueTer = nuevaGrilla(QStringLiteral("grdEsqueTer"), t3);
    grdEsqueTer->setSelectionBehavior(QAbstractItemView::SelectRows);
    AjustarColumnasGrid(grdEsqueTer, {}, 0);
    cmbGrupoEdad = lista(this, "cmbGrupoEdad");
    cmbGrupoEdad->setMinimumContentsLength(24);
    txtTotal = caja(this, "txtTotal", 9);
    txtTotal->setAlignment(Qt::AlignCenter);
    cmdGrabar_Esq = boton(this, "cmdGrabar_Esq", QStringLiteral("Gra&bar"));
    cmdEliminar_Esq = boton(this, "cmdEliminar_Esq", QStringLiteral("Eli&minar"));
    cmdReporte_Esq = boton(this, "cmdReporte_Esq", QStringLiteral("Repor&te"));
    auto* l3 = new QGridLayout(t3);
    // The grid spans the four columns of the two label and field pairs below it; the buttons stand
    // in a fifth column, over both rows.
    l3->addWidget(grdEsqueTer, 0, 0, 1, 4);
    l3->addWidget(etiqueta(QStringLiteral("Grupo de Edad"), cmbGrupoEdad), 1, 0);
    l3->addWidget(cmbGrupoEdad, 1, 1);
    l3->addWidget(etiqueta(QStringLiteral("Total"), txtTotal), 1, 2);
    l3->addWidget(txtTotal, 1, 3);
    l3->addLayout(columnaBotones({cmdGrabar_Esq, cmdEliminar_Esq, cmdReporte_Esq}), 0, 4, 2, 1);
    tabResumen->addTab(t3, QStringLiteral("Esquemas Terminados"));
}

// The place beside the kind and period, the residence beside the population,
// the tabs and the close button.
void frmResumenMensual::disponer(QGroupBox* lugar, QGroupBox* periodo)
{
    auto* arriba = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the place, while the kind and period keep the
    // width they ask for.
    arriba->addWidget(lugar, 1);
    auto* lado = new QVBoxLayout;
    lado->addWidget(fraTipoRes);
    lado->addWidget(periodo);
    arriba->addLayout(lado);
    auto* medio = new QHBoxLayout;
    medio->addWidget(fraAmbito, 1);
    medio->addWidget(fraEtnia_Pob, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cmdCancelar);
    // Creating this layout on the window installs it. The inner layouts have no parent until they
    // are added here, and adding them also places their frames in the window.
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(medio);
    // Only the tabs have a stretch, so a taller window gives its extra height to the grids and not
    // to the filters.
    todo->addWidget(tabResumen, 1);
    todo->addLayout(abajo);
}

// The handlers of the filters, the dose and completed-schedule tabs and the close
// button (each movement tab connects its own).
void frmResumenMensual::conectar()
{
    // activated is emitted only when the user picks an item, even the one already shown. Filling a
    // list or setting its index from code therefore runs none of these handlers.
    connect(cmbPais, &QComboBox::activated, this, &frmResumenMensual::cmbPais_Elegido);
    connect(cmbDepto, &QComboBox::activated, this, &frmResumenMensual::cmbDepto_Elegido);
    connect(cmbMpio, &QComboBox::activated, this, &frmResumenMensual::cmbMpio_Elegido);
    connect(cmbIPS, &QComboBox::activated, this, &frmResumenMensual::cmbIPS_Elegido);
    connect(cmbRegimen, &QComboBox::activated, this, &frmResumenMensual::cmbRegimen_Elegido);
    connect(cmbAdmin, &QComboBox::activated, this, &frmResumenMensual::cmbAdmin_Elegido);
    connect(cmbPais_A, &QComboBox::activated, this, &frmResumenMensual::cmbPais_A_Elegido);
    connect(cmbDepto_A, &QComboBox::activated, this, &frmResumenMensual::cmbDepto_A_Elegido);
    connect(cmbMpio_A, &QComboBox::activated, this, &frmResumenMensual::cmbMpio_A_Elegido);
    connect(cmbEtnia, &QComboBox::activated, this, &frmResumenMensual::cmbEtnia_Elegido);
    connect(cmbGrupoPob, &QComboBox::activated, this, &frmResumenMensual::cmbGrupoPob_Elegido);
    connect(cmbVac_Aplic, &QComboBox::activated, this, &frmResumenMensual::cmbVac_Aplic_Elegido);
    connect(cmbGrupoEdad, &QComboBox::activated, this, &frmResumenMensual::cmbGrupoEdad_Elegido);
    // Both buttons lead to one slot and the signal does not tell which was pressed, so the choice
    // has to be read from the buttons. The same holds for the KEV pair.
    connect(optTipoResumen_0, &QRadioButton::clicked, this, &frmResumenMensual::optTipoResumen_Click);
    connect(optTipoResumen_1, &QRadioButton::clicked, this, &frmResumenMensual::optTipoResumen_Click);
    connect(optSectorVac_0, &QRadioButton::clicked, this, &frmResumenMensual::CargarGridAplicacion);
    connect(optSectorVac_1, &QRadioButton::clicked, this, &frmResumenMensual::CargarGridAplicacion);
    connect(tabResumen, &QTabWidget::currentChanged, this, &frmResumenMensual::tabResumen_Click);
    // The year box hands over to the month box once its four digits are typed.
    connect(txtAno, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited ignores setText(), so a year set from code does not move the focus: "202"
        // stays, "2024" jumps. The Tab reason makes the month box select its text, so that the
        // next digit replaces the old month.
        if (t.size() >= txtAno->maxLength())
            txtMes->setFocus(Qt::TabFocusReason);
    });
    connect(grdEsqueTer, &QTableWidget::cellClicked, this, [this](int f, int) { grdEsqueTer_Click(f); });
    connect(cmdGrabar, &QPushButton::clicked, this, &frmResumenMensual::cmdGrabar_Click);
    connect(cmdEliminar, &QPushButton::clicked, this, &frmResumenMensual::cmdEliminar_Click);
    connect(cmdReporte_Dosis, &QPushButton::clicked, this, &frmResumenMensual::cmdReporte_Dosis_Click);
    connect(cmdGrabar_Esq, &QPushButton::clicked, this, &frmResumenMensual::cmdGrabar_Esq_Click);
    connect(cmdEliminar_Esq, &QPushButton::clicked, this, &frmResumenMensual::cmdEliminar_Esq_Click);
    connect(cmdReporte_Esq, &QPushButton::clicked, this, &frmResumenMensual::cmdReporte_Esq_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmResumenMensual::cmdCancelar_Click);
}

}  // namespace vk
