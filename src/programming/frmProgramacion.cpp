/*
 * Edits a municipality's yearly population and vaccine programming in four grids, official and
 * affiliated. Leaving a list stores its code, and conjuntoPob or conjuntoProg joins the stored
 * codes and the year into the key a grid is read and written under. A tab keeps in cargado the key
 * its grid was loaded for; comparing it with the current key decides between reading again and
 * keeping typed figures. Typing goes through EntradaCelda to an empezar method, which may refuse
 * it, and an aceptar method, which writes the cell and renews the totals. Saving and deleting
 * first close the cell entry and call sincronizar, so lists and codes agree.
 */
#include "frmProgramacion.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "GridProgramacion.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "Progreso.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace vk {

// Starts with a colon because construirGridProg appends it to a sentence that has no final stop.
const QString kDondeDatosProgramacion = QStringLiteral(
    ": registre en Tablas / Vacunación / Vacunas, en \"Para programación\", la aplicación a evaluar desde y "
    "hasta.");
const QString kSinGruposProgramacion = QStringLiteral(
    "Esta vacuna no tiene grupos de edad del resumen mensual, que son las columnas de su programación: "
    "asócielos en Tablas / Evaluación / Grupos de edad por vacuna, con \"Resumen mensual\".");

namespace {

// Largest figure a cell or the pregnant women's box may hold, 2147483647. Sums are kept in qint64,
// so adding many cells near this limit does not overflow.
constexpr qint64 kMaximoCifra = std::numeric_limits<qint32>::max();
const QString kMensajeLugar =
    QStringLiteral("Para registrar datos, primero debe especificar el departamento, el municipio y el año");
const QString kMensajeCifraGrande = QStringLiteral("El número digitado es demasiado grande");

// The item data of these lists holds the code and the text holds the name. With nothing selected
// the result is an empty string, which callers store as "no code".
QString codigoDe(const QComboBox* c)
{
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

// Tests the shown text and not the index. In a list that cannot be edited, index -1 shows empty
// text, so this is also the test for "nothing chosen".
bool vacia(const QComboBox* c)
{
    return c->currentText().isEmpty();
}

// A real number as the original showed it: no exponent, no trailing zeros.
QString numeroGeneral(double x)
{
    // Six decimals are written first and then cut back from the end: 1.25 gives "1.250000" and
    // ends as "1.25"; 100 gives "100.000000", loses its decimals and then the point.
    QString s = QString::number(x, 'f', 6);
    // The test for a point stops the loop once the point itself has been cut; without it 100 would
    // go on losing zeros and end as "1".
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is cut to "-0", which is
    // shown as plain 0.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Reads a cell or box as a whole number. Empty text, or text that is not a number, counts as 0, so
// the sums need no check of their own for blank cells.
qint64 cifra(const QString& t)
{
    return t.trimmed().toLongLong();
}

// A largo of 0 means no limit of this form's own: the box then keeps Qt's default maximum length.
// The box is created without a parent, and a layout it is added to takes it over.
QLineEdit* caja(const QString& nombre, int largo, Qt::Alignment alineacion)
{
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    e->setAlignment(alineacion);
    return e;
}

// The width follows a fixed minimum of 14 characters instead of the longest item, so filling a
// list with long names does not stretch the window.
QComboBox* lista(const QString& nombre)
{
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Auto-default is turned off because in a dialog Enter would otherwise press a button, while here
// Enter accepts a typed figure or the year.
QPushButton* boton(const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

// The table's own editing is switched off: figures enter through EntradaCelda, where the form can
// refuse a key and renew the totals. Single-cell selection keeps one clear target for the next
// figure.
QTableWidget* nuevaGrid(const QString& nombre)
{
    auto* g = new QTableWidget;
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

// The regime and insurer lists of an affiliated tab, with their captions.
QHBoxLayout* filaRegimen(QComboBox* regimen, QComboBox* eps)
{
    auto* h = new QHBoxLayout;
    h->addWidget(rotulo(QStringLiteral("Régimen")));
    h->addWidget(regimen, 1);
    h->addWidget(rotulo(QStringLiteral("Administradora")));
    h->addWidget(eps, 2);
    return h;
}

// The order is tied to the column numbers used below: 1 and 2 are men and women of the Cabecera, 4
// and 5 those of the Resto, and 3 and 6 to 9 are sums. Moving a title means changing
// titulosGridPoblacion, recalcularPoblacion, and the loading and saving loops as well.
const QStringList kTitulosPoblacion{QStringLiteral("Edades"),        QStringLiteral("Hombres Cab."),
                                    QStringLiteral("Mujeres Cab."),  QStringLiteral("Total Cabecera"),
                                    QStringLiteral("Hombres Res."),  QStringLiteral("Mujeres Res."),
                                    QStringLiteral("Total Resto "),  QStringLiteral("Total Hombres"),
                                    QStringLiteral("Total Mujeres"), QStringLiteral("Total General")};

// Columns 1, 2, 4 and 5 take typed figures. Column 0 is the age, and the remaining five are worked
// out by recalcularPoblacion, so they are laid out as fixed cells and typing in them is refused.
bool columnaDigitable(int c)
{
    return c == 1 || c == 2 || c == 4 || c == 5;
}

}  // namespace

// construir must come first: abrir fills, selects in and sets permissions on widgets that
// construir creates.
frmProgramacion::frmProgramacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgramacion"));
    setWindowTitle(QStringLiteral("Programación"));
    construir();
    abrir();
}

frmProgramacion::~frmProgramacion() = default;

// Holds the opener of the population import in a function-local static, created on first use, so
// it can be set from anywhere without depending on the order in which globals are built. It starts
// empty.
static std::function<void(QWidget*)>& abridorImportarPoblacion()
{
    static std::function<void(QWidget*)> abridor;
    return abridor;
}

// Must be called before the dialog is created for the menu entry to be enabled, because
// construirMenu looks at the opener once, while building. The entry fetches the opener again on
// each use, so replacing one opener with another also reaches a dialog already open.
void establecerAbridorImportarPoblacion(std::function<void(QWidget*)> abridor)
{
    abridorImportarPoblacion() = std::move(abridor);
}

// ------------------------------------------------------------------ layout

void frmProgramacion::construir()
{
    // The order of construction matters: the regime and insurer lists must exist before the
    // affiliated tabs put them in their first row, and conectar comes last because it attaches to
    // widgets of all the sections.
    auto* raiz = new QVBoxLayout(this);
    construirMenu(raiz);
    construirLugar(raiz);

    tabProgramacion = new QTabWidget;
    tabProgramacion->setObjectName(QStringLiteral("tabProgramacion"));
    raiz->addWidget(tabProgramacion, 1);

    cmbRegimen = lista(QStringLiteral("cmbRegimen"));
    cmbEPS = lista(QStringLiteral("cmbEPS"));
    cmbRegimen_P = lista(QStringLiteral("cmbRegimen_P"));
    cmbEPS_P = lista(QStringLiteral("cmbEPS_P"));

    construirPestanaPoblacion(pobO_, QStringLiteral("O"), QStringLiteral("O"), QString(), QStringLiteral("cmdGrabar"),
                              QStringLiteral("&Grabar"), QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar"),
                              QStringLiteral("&1. Población oficial "));
    construirPestanaPoblacion(pobA_, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("_Afi"),
                              QStringLiteral("cmdGrabar_Afi"), QStringLiteral("G&rabar"),
                              QStringLiteral("cmdEliminar_Afi"), QStringLiteral("E&liminar"),
                              QStringLiteral("&2. Población afiliada "));
    // The official programming's save takes Alt+G: Alt+A is the File menu's.
    construirPestanaProgramacion(progO_, QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("cmbVacs"),
                                 QStringLiteral("cmdGrabar_Vac"), QStringLiteral("&Grabar"),
                                 QStringLiteral("cmdEliminar_Prog_O"), QStringLiteral("Eli&minar"),
                                 QStringLiteral("&3. Programación oficial"));
    construirPestanaProgramacion(progA_, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("cmbVacs_A"),
                                 QStringLiteral("cmdGrabar_Prog_A"), QStringLiteral("Gra&bar"),
                                 QStringLiteral("cmdEliminar_Prog_A"), QStringLiteral("&Elimi&nar"),
                                 QStringLiteral("&4. Programación afiliada"));
    construirPie(raiz);
    conectar();

    // Runs after the four grids exist; the tables are still empty here and get their rows and
    // columns when they are loaded.
    for (QTableWidget* g : {pobO_.grid, pobA_.grid, progO_.grid, progA_.grid})
        AjustarColumnasGrid(g);
    resize(1080, 680);
}

// "&Archivo": the population import and the way out.
void frmProgramacion::construirMenu(QVBoxLayout* raiz)
{
    auto* barra = new QMenuBar(this);
    QMenu* mnuArchi = barra->addMenu(QStringLiteral("&Archivo"));
    mnuArchi->setObjectName(QStringLiteral("mnuArchi"));
    mnuImpo = mnuArchi->addAction(QStringLiteral("&Importar población"));
    mnuImpo->setObjectName(QStringLiteral("mnuImpo"));
    // The population import comes with the flat-file exchange.
    mnuImpo->setEnabled(false);
    // Without a registered opener the entry stays visible but disabled, and nothing is connected
    // to it.
    if (abridorImportarPoblacion()) {
        mnuImpo->setEnabled(true);
        connect(mnuImpo, &QAction::triggered, this, [this] { abridorImportarPoblacion()(this); });
    }
    mnuSalir = mnuArchi->addAction(QStringLiteral("&Salir"));
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));
    // Calls done directly, so this way out does not pass through reject and its question.
    connect(mnuSalir, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    raiz->setMenuBar(barra);
}

// The place and year every tab works on.
void frmProgramacion::construirLugar(QVBoxLayout* raiz)
{
    auto* Frame1 = new QGroupBox;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QHBoxLayout(Frame1);
    cmbPaises = lista(QStringLiteral("cmbPaises"));
    cmbDeptos = lista(QStringLiteral("cmbDeptos"));
    cmbMpios = lista(QStringLiteral("cmbMpios"));
    // The limit of four characters also tells anoDigitado when a whole year has been typed, so
    // that method follows this number if it changes.
    txtAno = caja(QStringLiteral("txtAño"), 4, Qt::AlignCenter);
    // Room for six zeros plus 12 pixels, measured in the current font, so that four digits stay
    // readable with larger fonts.
    txtAno->setMinimumWidth(txtAno->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    txtAno->setMaximumWidth(80);
    instalarSoloNumeros(txtAno);
    f1->addWidget(rotulo(QStringLiteral("País")));
    f1->addWidget(cmbPaises, 1);
    f1->addWidget(rotulo(QStringLiteral("Departamento")));
    f1->addWidget(cmbDeptos, 1);
    f1->addWidget(rotulo(QStringLiteral("Municipio")));
    f1->addWidget(cmbMpios, 1);
    f1->addWidget(rotulo(QStringLiteral("Año")));
    f1->addWidget(txtAno);
    raiz->addWidget(Frame1);
}

// A population tab, official ("O") or affiliated ("A"): its grid, the pregnant women, the women
// of child-bearing age and its buttons.
void frmProgramacion::construirPestanaPoblacion(PestanaPob& p, const QString& tipo, const QString& sufijo,
                                                const QString& sufijoCaja, const QString& grabar,
                                                const QString& textoGrabar, const QString& eliminar,
                                                const QString& textoEliminar, const QString& titulo)
{
    // tipo is stored first because the callbacks below, and every later method that takes this
    // tab, use it to tell official from affiliated. The two suffixes differ: with "A" the grid is
    // grdPoblacion_A but the boxes end in _Afi, and with "O" the boxes have no suffix.
    p.tipo = tipo;
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    if (tipo == QLatin1String("A"))
        v->addLayout(filaRegimen(cmbRegimen, cmbEPS));
    auto* zonas = new QHBoxLayout;
    zonas->addWidget(rotulo(QStringLiteral("Cabecera")), 0, Qt::AlignCenter);
    zonas->addWidget(rotulo(QStringLiteral("Resto")), 0, Qt::AlignCenter);
    v->addLayout(zonas);
    p.grid = nuevaGrid(QStringLiteral("grdPoblacion_") + sufijo);
    v->addWidget(p.grid, 1);
    p.dato = caja(QStringLiteral("txtDato") + sufijoCaja, 0, Qt::AlignRight);
    p.gestantes = caja(QStringLiteral("txtGestantes") + sufijoCaja, 10, Qt::AlignRight);
    instalarSoloNumeros(p.gestantes);
    p.mef = caja(QStringLiteral("txtMEF") + sufijoCaja, 0, Qt::AlignRight);
    // Read-only because recalcularPoblacion fills it from the grid; the blue text sets it apart
    // from the boxes that are typed in.
    p.mef->setReadOnly(true);
    QPalette azul = p.mef->palette();
    azul.setColor(QPalette::Text, QColor(0, 0, 0xC0));
    p.mef->setPalette(azul);
    p.grabar = boton(grabar, textoGrabar);
    p.eliminar = boton(eliminar, textoEliminar);
    auto* pie = new QHBoxLayout;
    pie->addWidget(rotulo(QStringLiteral("Gestantes")));
    pie->addWidget(p.gestantes);
    pie->addWidget(rotulo(QStringLiteral("Total MEF")));
    pie->addWidget(p.mef);
    pie->addStretch(1);
    pie->addWidget(p.grabar);
    pie->addWidget(p.eliminar);
    v->addLayout(pie);
    tabProgramacion->addTab(w, titulo);
    // The first callback decides whether a key may start an entry, the second takes the finished
    // text, and the third tests that place and year are complete. They hold p by reference, so p
    // has to be a tab that lives as long as the dialog, as its own members do; a local copy would
    // leave them dangling.
    p.entrada = new EntradaCelda(
        p.grid, p.dato, [this, &p](int f, int c, const QString& t) { return empezarPoblacion(p, f, c, t); },
        [this, &p](int f, int c, const QString& t) { aceptarPoblacion(p, f, c, t); },
        [this] { return lugarCompletoParaDigitar(); });
}

// A programming tab, official ("O") or affiliated ("A"): the vaccine, its grid of persons to
// vaccinate, the quantities needed and its buttons.
void frmProgramacion::construirPestanaProgramacion(PestanaProg& p, const QString& tipo, const QString& s,
                                                   const QString& vacs, const QString& grabar,
                                                   const QString& textoGrabar, const QString& eliminar,
                                                   const QString& textoEliminar, const QString& titulo)
{
    // Works like the population tab, with one difference in naming: the grid and its entry box end
    // in _O or _A, while the other boxes have no suffix in the official tab and _A in the
    // affiliated one.
    p.tipo = tipo;
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    if (tipo == QLatin1String("A"))
        v->addLayout(filaRegimen(cmbRegimen_P, cmbEPS_P));
    auto* marco = new QGroupBox;
    marco->setObjectName(tipo == QLatin1String("O") ? QStringLiteral("fra") : QStringLiteral("Frame2"));
    auto* g = new QGridLayout(marco);
    p.vacs = lista(vacs);
    auto* hv = new QHBoxLayout;
    hv->addWidget(rotulo(QStringLiteral("Vacuna")));
    hv->addWidget(p.vacs, 1);
    g->addLayout(hv, 0, 0);
    g->addWidget(rotulo(QStringLiteral("Personas a vacunar")), 1, 0);
    p.grid = nuevaGrid(QStringLiteral("grdProg_") + s);
    g->addWidget(p.grid, 2, 0);
    g->setRowStretch(2, 1);
    p.dato = caja(QStringLiteral("txtDato_Prog_") + s, 0, Qt::AlignRight);
    const QString sf = tipo == QLatin1String("A") ? QStringLiteral("_A") : QString();
    p.factor = caja(QStringLiteral("txtFactorP") + sf, 0, Qt::AlignRight);
    p.factor->setReadOnly(true);
    auto* hf = new QHBoxLayout;
    hf->addWidget(rotulo(QStringLiteral("Factor de Pérdida")));
    hf->addWidget(p.factor);
    g->addLayout(hf, 0, 1);
    auto* cant = new QGroupBox(QStringLiteral("Cantidades necesarias"));
    auto* gc = new QGridLayout(cant);
    p.vacNecesaria = caja(QStringLiteral("txt_Vac_Necesaria") + sf, 0, Qt::AlignRight);
    p.biolNecesario = caja(QStringLiteral("txt_Biol_Necesario") + sf, 0, Qt::AlignRight);
    p.jer = caja(QStringLiteral("txtJer_Prog") + sf, 0, Qt::AlignRight);
    // The three quantities are results of recalcularProg, so they are locked and shown in the same
    // blue as the other calculated box.
    for (QLineEdit* e : {p.vacNecesaria, p.biolNecesario, p.jer}) {
        e->setReadOnly(true);
        QPalette azul = e->palette();
        azul.setColor(QPalette::Text, QColor(0, 0, 0xC0));
        e->setPalette(azul);
    }
    p.lblJer = rotulo(QStringLiteral("JERINGAS"));
    p.lblJer->setObjectName(QStringLiteral("lblJer_Prog") + sf);
    gc->addWidget(rotulo(QStringLiteral("VACUNA")), 0, 0);
    gc->addWidget(p.vacNecesaria, 0, 1);
    gc->addWidget(rotulo(QStringLiteral("BIOLOGICO")), 1, 0);
    gc->addWidget(p.biolNecesario, 1, 1);
    gc->addWidget(p.lblJer, 2, 0);
    gc->addWidget(p.jer, 2, 1);
    p.grabar = boton(grabar, textoGrabar);
    p.eliminar = boton(eliminar, textoEliminar);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(cant);
    derecha->addWidget(p.grabar);
    derecha->addWidget(p.eliminar);
    derecha->addStretch(1);
    // The right-hand column starts in row 1 and spans two rows, beside both the caption and the
    // grid, while row 2 alone takes the spare height.
    g->addLayout(derecha, 1, 1, 2, 1);
    g->setColumnStretch(0, 1);
    v->addWidget(marco, 1);
    tabProgramacion->addTab(w, titulo);
    // The supply row stays hidden until construirGridProg finds a vaccine that has a supply name;
    // that name then replaces the caption.
    p.lblJer->hide();
    p.jer->hide();
    // As in the population tabs, p is held by reference and must outlive the callbacks. Here they
    // lead to empezarProg and aceptarProg.
    p.entrada = new EntradaCelda(
        p.grid, p.dato, [this, &p](int f, int c, const QString& t) { return empezarProg(p, f, c, t); },
        [this, &p](int f, int c, const QString& t) { aceptarProg(p, f, c, t); },
        [this] { return lugarCompletoParaDigitar(); });
}

// The typing hint and the close button.
void frmProgramacion::construirPie(QVBoxLayout* raiz)
{
    auto* pie = new QHBoxLayout;
    auto* pista = new QLabel(QStringLiteral(
        "Para digitar los datos de poblacion o programacion, ubique el puntero del ratón en la celda deseada, "
        "luego escriba el dato, y finalmente presione ENTER para aceptarlo."));
    pista->setWordWrap(true);
    pista->setStyleSheet(QStringLiteral("color: #0000C0"));
    // Closing goes through cmdCancelar_Click, which asks first, since figures typed in the grids
    // are not written until a save button is pressed.
    cmdCancelar = boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cerrar"));
    pie->addWidget(pista, 1);
    pie->addWidget(cmdCancelar);
    raiz->addLayout(pie);
}

// The focus colours, what leaving each list or box does, and the buttons.
void frmProgramacion::conectar()
{
    // The same widgets are passed for both arguments of the colouring call. The grids are not
    // among them.
    const QList<QWidget*> conColor{cmbPaises, cmbDeptos, cmbMpios, txtAno,       cmbRegimen,      cmbEPS,
                                   cmbRegimen_P, cmbEPS_P, progO_.vacs, progA_.vacs, pobO_.gestantes, pobA_.gestantes};
    instalarColoresFoco(conColor, conColor);

    // Leaving a widget is what turns its text into a stored code. A selection made from code does
    // not pass through here, which is why abrir stores its codes itself and sincronizar repeats
    // this work before a save or a delete.
    alPerderFoco(cmbPaises, [this] { cmbPaises_LostFocus(); });
    alPerderFoco(cmbDeptos, [this] { cmbDeptos_LostFocus(); });
    alPerderFoco(cmbMpios, [this] { cmbMpios_LostFocus(); });
    alPerderFoco(txtAno, [this] { txtAno_LostFocus(); });
    // textEdited reports what the user types and not text set from code, so filling the box from
    // code would not start a load.
    connect(txtAno, &QLineEdit::textEdited, this, [this] { anoDigitado(); });
    // Installed after the digits-only filter, so that it sees Enter first.
    txtAno->installEventFilter(this);
    // Choosing the municipality is enough: the list need not be left.
    connect(cmbMpios, &QComboBox::activated, this, [this] { municipioElegido(false); });
    alPerderFoco(cmbRegimen, [this] { cmbRegimen_LostFocus(); });
    alPerderFoco(cmbEPS, [this] { cmbEPS_LostFocus(); });
    alPerderFoco(cmbRegimen_P, [this] { cmbRegimen_P_LostFocus(); });
    alPerderFoco(cmbEPS_P, [this] { cmbEPS_P_LostFocus(); });
    alPerderFoco(progO_.vacs, [this] { cmbVacs_LostFocus(); });
    alPerderFoco(progA_.vacs, [this] { cmbVacs_A_LostFocus(); });
    // An emptied box returns to 0 when it is left, so the save's test for an empty number of
    // pregnant women finds a figure there.
    alPerderFoco(pobO_.gestantes, [this] {
        if (pobO_.gestantes->text().isEmpty())
            pobO_.gestantes->setText(QStringLiteral("0"));
    });

    connect(pobO_.grabar, &QPushButton::clicked, this, [this] { cmdGrabar_Click(); });
    connect(pobA_.grabar, &QPushButton::clicked, this, [this] { cmdGrabar_Afi_Click(); });
    connect(pobO_.eliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(pobA_.eliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Afi_Click(); });
    connect(progO_.grabar, &QPushButton::clicked, this, [this] { cmdGrabar_Vac_Click(); });
    connect(progA_.grabar, &QPushButton::clicked, this, [this] { cmdGrabar_Prog_A_Click(); });
    connect(progO_.eliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Prog_O_Click(); });
    connect(progA_.eliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Prog_A_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// ------------------------------------------------------------------ opening

void frmProgramacion::abrir()
{
    // The order below follows dependence: the country code is set before the departments and
    // insurers that are read for it, and each regime and insurer code is stored before the
    // affiliated grid is loaded under it.
    tabProgramacion->setCurrentIndex(0);
    pobO_.gestantes->setText(QStringLiteral("0"));
    pobA_.gestantes->setText(QStringLiteral("0"));
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen_P);
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPaises);
    // If the country's name is not in the list, findText gives -1 and nothing is selected; the
    // stored code still comes from gCodPais on the next line.
    cmbPaises->setCurrentIndex(cmbPaises->findText(gNomPais));
    lugar_.pais = gCodPais;
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                progO_.vacs);
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                progA_.vacs);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), lugar_.pais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDeptos);
    // Each tab has its own process code, with one call for the save button and one for the delete
    // button, so rights can differ between the four tabs.
    PermisosBotonXProceso(QStringLiteral("01060100000000"), this, pobO_.grabar, QStringLiteral("Gr"));
    PermisosBotonXProceso(QStringLiteral("01060100000000"), this, pobO_.eliminar, QStringLiteral("El"));
    PermisosBotonXProceso(QStringLiteral("01060200000000"), this, pobA_.grabar, QStringLiteral("Gr"));
    PermisosBotonXProceso(QStringLiteral("01060200000000"), this, pobA_.eliminar, QStringLiteral("El"));
    PermisosBotonXProceso(QStringLiteral("01060300000000"), this, progO_.grabar, QStringLiteral("Gr"));
    PermisosBotonXProceso(QStringLiteral("01060300000000"), this, progO_.eliminar, QStringLiteral("El"));
    PermisosBotonXProceso(QStringLiteral("01060400000000"), this, progA_.grabar, QStringLiteral("Gr"));
    PermisosBotonXProceso(QStringLiteral("01060400000000"), this, progA_.eliminar, QStringLiteral("El"));
    // The lists show "OTRO" and "SIN DATO" and the codes behind them are taken
    // at once, so that nothing is loaded or saved under codes not shown.
    cmbRegimen->setCurrentIndex(cmbRegimen->findText(QStringLiteral("OTRO")));
    cmbRegimen_P->setCurrentIndex(cmbRegimen_P->findText(QStringLiteral("OTRO")));
    regimenPob_ = codigoDe(cmbRegimen);
    regimenProg_ = codigoDe(cmbRegimen_P);
    CargarEPS_SegunRegimen(lugar_.pais, QStringLiteral("5"), cmbEPS);
    cmbEPS->setCurrentIndex(cmbEPS->findText(QStringLiteral("SIN DATO")));
    adminPob_ = codigoDe(cmbEPS);
    // gCodAdmin is shared with the rest of the program, so it keeps its former value when the list
    // offers no "SIN DATO" item.
    if (!adminPob_.isEmpty())
        gCodAdmin = adminPob_;
    // Loads with an empty year and no municipality yet. Its use here is that the affiliated grid
    // gets its rows, titles and zeros at once, while the official grid waits for a place and year.
    cargarGridPoblacion(pobA_);
    CargarEPS_SegunRegimen(lugar_.pais, QStringLiteral("5"), cmbEPS_P);
    cmbEPS_P->setCurrentIndex(cmbEPS_P->findText(QStringLiteral("SIN DATO")));
    adminProg_ = codigoDe(cmbEPS_P);
}

// ------------------------------------------------------------------ place, year, regime, insurer

void frmProgramacion::actualizarLugar()
{
    // With nothing selected in the list the last known country stays, so the other lists keep a
    // country to be filled for.
    if (!vacia(cmbPaises))
        lugar_.pais = codigoDe(cmbPaises);
}

// Builds the key of a population set from the stored codes, not from what the lists show, so call
// it after those codes are up to date. The year is taken as typed. Official sets leave regime and
// insurer empty, so changing an insurer does not make an official grid look out of date.
ConjuntoProg frmProgramacion::conjuntoPob(const QString& tipo) const
{
    ConjuntoProg c{tipo, lugar_, txtAno->text(), QString(), QString()};
    if (tipo == QLatin1String("A")) {
        c.regimen = regimenPob_;
        c.admin = adminPob_;
    }
    return c;
}

// Same as conjuntoPob but with the regime and insurer of the programming tab. The two affiliated
// tabs keep separate choices, so their keys can name different insurers at the same moment.
ConjuntoProg frmProgramacion::conjuntoProg(const QString& tipo) const
{
    ConjuntoProg c{tipo, lugar_, txtAno->text(), QString(), QString()};
    if (tipo == QLatin1String("A")) {
        c.regimen = regimenProg_;
        c.admin = adminProg_;
    }
    return c;
}

// Reloads the departments when the country really changed; leaving the list with the same country
// keeps the department already chosen.
void frmProgramacion::cmbPaises_LostFocus()
{
    if (vacia(cmbPaises))
        return;
    const QString antes = lugar_.pais;
    lugar_.pais = codigoDe(cmbPaises);
    if (lugar_.pais != antes) {
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), lugar_.pais}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDeptos);
        // The municipalities belong to the old country. Emptying the list also forces
        // cmbDeptos_LostFocus to fill it again, even if the new department happens to have the
        // same code as the former one.
        cmbMpios->clear();
    }
}

void frmProgramacion::cmbDeptos_LostFocus()
{
    if (vacia(cmbDeptos))
        return;
    const QString antes = lugar_.depto, regionAntes = lugar_.region;
    QString region;
    lugar_.depto = TraerCodigoDeptoActual(lugar_.pais, region, cmbDeptos->currentText());
    lugar_.region = region;
    // The list is filled again if department or region changed, or if it is empty. Otherwise it is
    // left alone, because filling it would lose the municipality already selected.
    if (lugar_.depto != antes || lugar_.region != regionAntes || cmbMpios->count() == 0)
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), lugar_.pais}, {QStringLiteral("strCodDepto"), lugar_.depto}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpios);
}

void frmProgramacion::cmbMpios_LostFocus()
{
    municipioElegido(true);
}

// Shared by picking a municipality and by leaving the list. It stores the codes, and once a year
// is typed it brings the official population and programming grids to the new place. alSalir is
// true when the list is being left, which alone allows the focus to move.
void frmProgramacion::municipioElegido(bool alSalir)
{
    if (vacia(cmbMpios))
        return;
    QString subReg;
    lugar_.mpio = TraerCodigoMpioActual(subReg, lugar_.pais, lugar_.depto, cmbMpios->currentText());
    lugar_.subReg = subReg;
    // Without a year there is no complete key, so the codes are stored and the loading is left to
    // the year box.
    if (txtAno->text().isEmpty())
        return;
    // True on the first load as well, when cargado is still empty. The comparison covers the place
    // and the year together.
    const bool cambio = !pobO_.cargado || *pobO_.cargado != conjuntoPob(QStringLiteral("O"));
    // When both official grids already show this key nothing is read, which keeps figures typed
    // but not yet saved. If just the population matches, the programming grid alone is rebuilt
    // below.
    if (pobO_.cargado && !cambio && progO_.cargado &&
        progO_.cargado->first == conjuntoProg(QStringLiteral("O")))
        return;
    if (cambio)
        cargarGridPoblacion(pobO_);
    cmbVacs_LostFocus();
    // A choice keeps the focus in the list, where the next arrow still moves
    // through it; leaving the list goes on to the grid.
    if (cambio && alSalir)
        pobO_.grid->setFocus(Qt::OtherFocusReason);
}

// A year of fewer than four digits, the empty one included, or one after the current year is
// refused: "202" fails the first test, and next year's number fails the second. With avisar false
// the same tests run silently, for callers that must not interrupt typing.
bool frmProgramacion::anoValido(bool avisar)
{
    const QString ano = txtAno->text();
    QString texto;
    if (ano.size() < 4)
        texto = QStringLiteral("El año debe contener cuatro dígitos");
    else if (ano.toInt() > QDate::currentDate().year())
        texto = QStringLiteral("El año debe no ser posterior al actual");
    if (texto.isEmpty())
        return true;
    if (avisar) {
        MsgBox(texto, Icono::Critico);
        txtAno->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// Loads the official population for a complete place and a valid year. The programming grids are
// not rebuilt here: leaving their vaccine list does that, and sincronizar does it before a save or
// delete.
void frmProgramacion::txtAno_LostFocus()
{
    if (txtAno->text().isEmpty() || vacia(cmbMpios) || vacia(cmbDeptos) || vacia(cmbPaises))
        return;
    if (!anoValido(true))
        return;
    // Figures typed for this same place and year stay until the key changes.
    if (pobO_.cargado && *pobO_.cargado == conjuntoPob(QStringLiteral("O")))
        return;
    cargarGridPoblacion(pobO_);
    pobO_.grid->setFocus(Qt::OtherFocusReason);
}

bool frmProgramacion::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter takes the year as leaving the box does, and goes on to the grid.
    if (objeto == txtAno && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            txtAno_LostFocus();
            // If the method above loaded the grid, the focus has already moved and this is
            // skipped. It serves the case where the grid was already showing this key: the method
            // then returned early, and Enter should still move on. The silent check avoids showing
            // the same message twice.
            if (txtAno->hasFocus() && anoValido(false) && pobO_.cargado &&
                *pobO_.cargado == conjuntoPob(QStringLiteral("O")))
                pobO_.grid->setFocus(Qt::OtherFocusReason);
            // The key is consumed here, so Enter does not travel on to the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmProgramacion::anoDigitado()
{
    // A click on a spot that takes no focus (the tabs, the window's background)
    // never leaves the box: the grid comes as soon as a whole year is typed for a
    // complete place. Its checks speak when the box is left or Enter is pressed.
    if (txtAno->text().size() < txtAno->maxLength() || vacia(cmbMpios) || vacia(cmbDeptos) || vacia(cmbPaises) ||
        !anoValido(false))
        return;
    if (pobO_.cargado && *pobO_.cargado == conjuntoPob(QStringLiteral("O")))
        return;
    // Loads without moving the focus, so the user can still correct the year. A later exit from
    // the box finds the key unchanged and does not read again.
    cargarGridPoblacion(pobO_);
}

// The insurers of the regime chosen; a list already filled for that regime keeps its choice.
void frmProgramacion::cargarEpsDeRegimen(QComboBox* regimen, QString& guardado, QComboBox* eps)
{
    if (vacia(regimen) || lugar_.pais.isEmpty())
        return;
    const QString nuevo = codigoDe(regimen);
    if (nuevo == guardado && eps->count() > 0)
        return;
    guardado = nuevo;
    CargarEPS_SegunRegimen(lugar_.pais, guardado, eps);
    eps->setCurrentIndex(-1);
}

void frmProgramacion::cmbRegimen_LostFocus()
{
    cargarEpsDeRegimen(cmbRegimen, regimenPob_, cmbEPS);
}

// Stores the insurer, also in the shared gCodAdmin, and loads the affiliated population if the key
// changed. The key holds place and year too, so leaving this list after changing the municipality
// also reloads the grid.
void frmProgramacion::cmbEPS_LostFocus()
{
    if (vacia(cmbEPS))
        return;
    adminPob_ = codigoDe(cmbEPS);
    gCodAdmin = adminPob_;
    if (pobA_.cargado && *pobA_.cargado == conjuntoPob(QStringLiteral("A")))
        return;
    cargarGridPoblacion(pobA_);
}

void frmProgramacion::cmbRegimen_P_LostFocus()
{
    cargarEpsDeRegimen(cmbRegimen_P, regimenProg_, cmbEPS_P);
}

// Stores the code and nothing more. The affiliated programming grid is rebuilt when its vaccine
// list is left, or by sincronizar.
void frmProgramacion::cmbEPS_P_LostFocus()
{
    if (vacia(cmbEPS_P))
        return;
    adminProg_ = codigoDe(cmbEPS_P);
}

// Does the work of leaving the lists once more, because a button's Alt shortcut can fire while a
// list still has the focus and its code is not yet stored. It goes from country to department to
// municipality and from regime to insurer, since each step reads codes set by the one before. A
// reload in here replaces the figures shown.
void frmProgramacion::sincronizar()
{
    cmbPaises_LostFocus();
    cmbDeptos_LostFocus();
    // Repeats the code lookup of municipioElegido without calling it, because that method may also
    // load grids and move the focus.
    if (!vacia(cmbMpios)) {
        QString subReg;
        lugar_.mpio = TraerCodigoMpioActual(subReg, lugar_.pais, lugar_.depto, cmbMpios->currentText());
        lugar_.subReg = subReg;
    }
    cmbRegimen_LostFocus();
    cmbEPS_LostFocus();
    cmbRegimen_P_LostFocus();
    cmbEPS_P_LostFocus();
    // A grid that shows another place, year or set than the lists now name is
    // reloaded, as leaving the lists would have done.
    if (pobO_.cargado && *pobO_.cargado != conjuntoPob(QStringLiteral("O")) && !txtAno->text().isEmpty() &&
        anoValido(false))
        cargarGridPoblacion(pobO_);
    if (progO_.cargado && (progO_.cargado->first != conjuntoProg(QStringLiteral("O")) ||
                           progO_.cargado->second != progO_.vacs->currentText()))
        cmbVacs_LostFocus();
    if (progA_.cargado && (progA_.cargado->first != conjuntoProg(QStringLiteral("A")) ||
                           progA_.cargado->second != progA_.vacs->currentText()))
        cmbVacs_A_LostFocus();
}

// ------------------------------------------------------------------ population grids

void frmProgramacion::titulosGridPoblacion(PestanaPob& p)
{
    // Lays the table out with zeros: row 0 holds the totals and age n sits in row n + 1, so age 0
    // is row 1 and age 10 is row 11. This is why there are kEdadMaxima + 2 rows. The last argument
    // of ponerCeldaProg marks a cell as fixed.
    QTableWidget* g = p.grid;
    g->clear();
    g->setColumnCount(10);
    g->setRowCount(kEdadMaxima + 2);
    g->setHorizontalHeaderLabels(kTitulosPoblacion);
    ponerCeldaProg(g, 0, 0, QStringLiteral("Totales-->"), true);
    for (int c = 1; c <= 9; ++c)
        ponerCeldaProg(g, 0, c, QStringLiteral("0"), true);
    for (int edad = 0; edad <= kEdadMaxima; ++edad) {
        const int f = edad + 1;
        ponerCeldaProg(g, f, 0, QString::number(edad), true);
        for (int c = 1; c <= 9; ++c)
            ponerCeldaProg(g, f, c, QStringLiteral("0"), !columnaDigitable(c));
    }
}

// Works out the sums from the typed columns, so they cannot drift from them. With 5 men and 6
// women in the Cabecera and 2 and 3 in the Resto, a row shows 11 in column 3, 5 in column 6, 7
// men, 9 women and 16 in all.
void frmProgramacion::recalcularPoblacion(PestanaPob& p)
{
    QTableWidget* g = p.grid;
    qint64 t1 = 0, t2 = 0, t4 = 0, t5 = 0, mef = 0;
    for (int edad = 0; edad <= kEdadMaxima; ++edad) {
        const int f = edad + 1;
        const qint64 a = cifra(textoCeldaProg(g, f, 1)), b = cifra(textoCeldaProg(g, f, 2));
        const qint64 c = cifra(textoCeldaProg(g, f, 4)), d = cifra(textoCeldaProg(g, f, 5));
        ponerCeldaProg(g, f, 3, QString::number(a + b), true);
        ponerCeldaProg(g, f, 6, QString::number(c + d), true);
        ponerCeldaProg(g, f, 7, QString::number(a + c), true);
        ponerCeldaProg(g, f, 8, QString::number(b + d), true);
        ponerCeldaProg(g, f, 9, QString::number(a + b + c + d), true);
        t1 += a;
        t2 += b;
        t4 += c;
        t5 += d;
        // The child-bearing ages run from 10 to 49, both included, and take the women of the two
        // zones.
        if (edad >= 10 && edad <= 49)
            mef += b + d;
    }
    // The order of these nine sums is that of columns 1 to 9, so tot[0] goes to column 1 and
    // tot[8] to the general total.
    const qint64 tot[] = {t1, t2, t1 + t2, t4, t5, t4 + t5, t1 + t4, t2 + t5, t1 + t2 + t4 + t5};
    for (int c = 1; c <= 9; ++c)
        ponerCeldaProg(g, 0, c, QString::number(tot[c - 1]), true);
    p.mef->setText(QString::number(mef));
}

// Replaces the whole grid with what is stored for the current key; typed figures that were not
// saved are dropped, so callers compare keys first when these should stay.
void frmProgramacion::cargarGridPoblacion(PestanaPob& p)
{
    // The entry is closed before the table is cleared, so no half-typed figure is left open over a
    // cell that is being replaced.
    p.entrada->cerrar();
    titulosGridPoblacion(p);
    const ConjuntoProg c = conjuntoPob(p.tipo);
    const auto leida = LeerPoblacion(c);
    if (!leida) {
        Mostrar_Error(QStringLiteral("frmProgramacion(CargarGridPoblacion_O)"));
        // After a failed read the grid shows zeros. Clearing the key keeps them from passing for
        // loaded data, and the next comparison reads again.
        p.cargado.reset();
        return;
    }
    // A set without stored rows has nothing to delete. The number of pregnant women is then shown
    // as 0, too.
    p.eliminar->setEnabled(leida->hayFilas);
    p.gestantes->setText(QString::number(leida->hayFilas ? leida->gestantes : 0));
    for (int edad = 0; edad <= kEdadMaxima; ++edad) {
        const CifrasEdad& e = leida->edades[size_t(edad)];
        ponerCeldaProg(p.grid, edad + 1, 1, QString::number(e.hCab));
        ponerCeldaProg(p.grid, edad + 1, 2, QString::number(e.mCab));
        ponerCeldaProg(p.grid, edad + 1, 4, QString::number(e.hRes));
        ponerCeldaProg(p.grid, edad + 1, 5, QString::number(e.mRes));
    }
    recalcularPoblacion(p);
    p.grid->setCurrentCell(1, 1);
    // Set last, with the key taken before reading, so cargado names a set that was read in full.
    p.cargado = c;
}

// Tests department, municipality and year before a figure may be typed. One message covers the
// three, and the focus goes to the year box whichever of them is empty.
bool frmProgramacion::lugarCompletoParaDigitar()
{
    if (vacia(cmbDeptos) || vacia(cmbMpios) || txtAno->text().isEmpty()) {
        MsgBox(kMensajeLugar, Icono::Critico);
        txtAno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Decides whether a key may open a cell entry; tecla must hold at least one character. Refusals
// for a wrong key or column are silent, while an incomplete place, regime or insurer shows a
// message and moves the focus there.
bool frmProgramacion::empezarPoblacion(PestanaPob& p, int fila, int columna, const QString& tecla)
{
    const QChar k = tecla.at(0);
    // A letter is dropped at once when a year is present. With the year empty it goes on, so that
    // the user gets the message about the incomplete place; it is still refused there.
    if (k < QLatin1Char('0') || k == QLatin1Char('|') || (k > QLatin1Char('9') && !txtAno->text().isEmpty()))
        return false;
    if (p.grid->rowCount() < 2 || !columnaDigitable(columna) || fila < 1)
        return false;
    if (!lugarCompletoParaDigitar())
        return false;
    if (p.tipo == QLatin1String("A")) {
        if (vacia(cmbRegimen)) {
            MsgBox(QStringLiteral("Para registrar datos, debe seleccionar el régimen"), Icono::Critico);
            cmbRegimen->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (vacia(cmbEPS)) {
            MsgBox(QStringLiteral("Para registrar datos, debe seleccionar la administradora"), Icono::Critico);
            cmbEPS->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return k >= QLatin1Char('0') && k <= QLatin1Char('9');
}

// Takes a finished figure: empty text becomes 0, and a figure above the limit leaves the cell as
// it was. After writing it goes one age down, and from the last age to age 0 of the next column,
// so a column can be typed straight through.
void frmProgramacion::aceptarPoblacion(PestanaPob& p, int fila, int columna, const QString& texto)
{
    const QString t = texto.isEmpty() ? QStringLiteral("0") : texto;
    if (cifra(t) > kMaximoCifra) {
        MsgBox(kMensajeCifraGrande, Icono::Critico);
        return;
    }
    ponerCeldaProg(p.grid, fila, columna, t);
    recalcularPoblacion(p);
    if (fila < kEdadMaxima + 1)
        p.grid->setCurrentCell(fila + 1, columna);
    else if (columna + 1 < p.grid->columnCount())
        p.grid->setCurrentCell(1, columna + 1);
    if (p.tipo == QLatin1String("O"))
        tabProgramacion->setCurrentIndex(0);
}

// Stops at the first item that fails, says which one, and moves the focus there. Both population
// saves, both population deletions and both programming saves depend on it to have a full key
// before they touch stored data.
bool frmProgramacion::comprobarLugarYAno()
{
    if (vacia(cmbPaises)) {
        MsgBox(QStringLiteral("Debe seleccionar el país"), Icono::Critico);
        cmbPaises->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (vacia(cmbDeptos)) {
        MsgBox(QStringLiteral("Debe seleccionar el departamento"), Icono::Critico);
        cmbDeptos->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (vacia(cmbMpios)) {
        MsgBox(QStringLiteral("Debe seleccionar el municipio"), Icono::Critico);
        cmbMpios->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (txtAno->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe suministrar el año"), Icono::Critico);
        txtAno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A year typed but never left is checked here as leaving the box would.
    return anoValido(true);
}

// Saves one population tab in a fixed order: close the entry, bring codes and grids up to date,
// check, ask, gather the cells and write. The checks come after sincronizar because it may change
// the stored codes and reload the grid.
void frmProgramacion::grabarPoblacion(PestanaPob& p)
{
    const bool oficial = p.tipo == QLatin1String("O");
    p.entrada->cerrar();
    sincronizar();
    if (!comprobarLugarYAno())
        return;
    if (p.gestantes->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe suministrar el número de gestantes"), oficial ? Icono::Informacion : Icono::Critico);
        p.gestantes->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!oficial) {
        if (vacia(cmbRegimen)) {
            MsgBox(QStringLiteral("Debe seleccionar el régimen)"), Icono::Critico);
            cmbRegimen->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (vacia(cmbEPS)) {
            MsgBox(QStringLiteral("Debe seleccionar la administradora"), Icono::Critico);
            cmbEPS->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Returns without saving, so that the user first sees what is stored for this place and year
    // and can decide on it.
    if (p.grid->rowCount() < kEdadMaxima + 2) {
        // Nothing laid out yet for this place and year: load it first.
        cargarGridPoblacion(p);
        return;
    }
    if (cifra(p.gestantes->text()) > kMaximoCifra) {
        MsgBox(kMensajeCifraGrande, Icono::Critico);
        p.gestantes->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (MsgBox(QStringLiteral("¿ Está seguro de grabar la información registrada ? "), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    std::array<CifrasEdad, kEdadMaxima + 1> edades{};
    // Gathers just the typed columns; the sums are left out because they are worked out again on
    // loading. Age n is read from row n + 1, as the grid was laid out.
    for (int edad = 0; edad <= kEdadMaxima; ++edad) {
        CifrasEdad& e = edades[size_t(edad)];
        e.hCab = cifra(textoCeldaProg(p.grid, edad + 1, 1));
        e.mCab = cifra(textoCeldaProg(p.grid, edad + 1, 2));
        e.hRes = cifra(textoCeldaProg(p.grid, edad + 1, 4));
        e.mRes = cifra(textoCeldaProg(p.grid, edad + 1, 5));
    }
    const ConjuntoProg c = conjuntoPob(p.tipo);
    bool copiaFallida = false;
    bool ok = false;
    {
        // The inner block limits the wait cursor to the write, so it is gone before a message box
        // opens.
        CursorEspera espera;
        ok = GrabarPoblacion(c, edades, cifra(p.gestantes->text()), &copiaFallida);
    }
    if (!ok) {
        // A true copiaFallida suppresses the general error message here; the save still counts as
        // failed and the key and buttons stay as they were.
        if (!copiaFallida)
            Mostrar_Error(oficial ? QStringLiteral("frmProgramacion(cmdGrabar_Click)")
                                  : QStringLiteral("frmProgramacion(cmdGrabar_Afi_Click)"));
        return;
    }
    MsgBox(oficial ? QStringLiteral("Población oficial almacenada exitosamente")
                   : QStringLiteral("Población afiliada almacenada exitosamente"),
           Icono::Informacion);
    p.eliminar->setEnabled(true);
    // The figures on screen are now the stored ones. Recording their key keeps the next exit from
    // a list from reading them again.
    p.cargado = c;
}

// Deletes a population set after one question, or two when programming is stored under the same
// key, since that is lost as well.
void frmProgramacion::eliminarPoblacion(PestanaPob& p)
{
    const bool oficial = p.tipo == QLatin1String("O");
    // Fewer than three rows means that the ages were not laid out, so there is nothing on screen
    // to delete.
    if (p.grid->rowCount() < 3)
        return;
    p.entrada->cerrar();
    sincronizar();
    if (!comprobarLugarYAno())
        return;
    const ConjuntoProg c = conjuntoPob(p.tipo);
    // A negative count signals that the query failed, which is kept apart from 0, meaning no
    // programming. A failed count stops the deletion, because the user could not be warned of what
    // would be lost.
    const qint64 programados = ContarProgramacion(c);
    const QString ubicacion = oficial ? QStringLiteral("frmProgramación(cmdEliminar_Click)")
                                      : QStringLiteral("frmProgramación(cmdEliminar_Afi_Click)");
    if (programados < 0) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (programados > 0) {
        const QString pregunta =
            oficial ? QStringLiteral("Está intentanto eliminar todos los datos de la población del municipio y año "
                                     "seleccionado. \nPero este tiene datos de programación almacenados, desea "
                                     "perderlos ?")
                    : QStringLiteral("Está intentanto eliminar todos los datos de la poblacion del municipio y año "
                                     "seleccionado.\nPero este tiene datos de programacion almacenados, desea "
                                     "perderlos ?");
        if (MsgBox(pregunta, Icono::Ninguno, Botones::SiNo) == Respuesta::No)
            return;
    }
    if (MsgBox(oficial ? QStringLiteral("Está seguro de eliminar la información seleccionada ? ")
                       : QStringLiteral("¿ Está seguro de eliminar la información seleccionada ? "),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    bool ok = false;
    {
        CursorEspera espera;
        ok = EliminarPoblacion(c);
    }
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    MsgBox(oficial ? QStringLiteral("Población oficial eliminada existosamente")
                   : QStringLiteral("Población afialiada eliminada existosamente"),
           Icono::Informacion);
    // Reading again shows zeros and, as no rows are found, disables the delete button.
    cargarGridPoblacion(p);
    // The programming of the set went with it.
    for (PestanaProg* g : {&progO_, &progA_})
        if (g->tipo == p.tipo && g->cargado && g->cargado->first == c) {
            // The key is cleared as well, though the rebuild sets it again if the lists are
            // complete. The comparison above limits this to the grid of the same type and key: an
            // affiliated grid on another insurer keeps its figures.
            g->cargado.reset();
            construirGridProg(*g);
        }
}

void frmProgramacion::cmdGrabar_Click()
{
    grabarPoblacion(pobO_);
}
void frmProgramacion::cmdGrabar_Afi_Click()
{
    grabarPoblacion(pobA_);
}
void frmProgramacion::cmdEliminar_Click()
{
    eliminarPoblacion(pobO_);
}
void frmProgramacion::cmdEliminar_Afi_Click()
{
    eliminarPoblacion(pobA_);
}

// ------------------------------------------------------------------ programming grids

void frmProgramacion::cmbVacs_LostFocus()
{
    // Rebuilds without comparing keys, so leaving the vaccine list reads the stored figures again
    // and drops typed ones that were not saved.
    construirGridProg(progO_);
}

void frmProgramacion::cmbVacs_A_LostFocus()
{
    construirGridProg(progA_);
}

// Rebuilds a programming grid for the vaccine chosen. It starts by emptying grid, rows, columns,
// vaccine and key together, so an early return leaves an empty tab and not a mix of two vaccines.
void frmProgramacion::construirGridProg(PestanaProg& p)
{
    const bool oficial = p.tipo == QLatin1String("O");
    p.entrada->cerrar();
    QTableWidget* g = p.grid;
    g->clear();
    g->setRowCount(1);
    g->setColumnCount(2);
    g->setHorizontalHeaderLabels({QString(), QString()});
    p.lblJer->hide();
    p.jer->hide();
    p.filas.clear();
    p.columnas.clear();
    p.vacuna = DatosVacuna();
    p.cargado.reset();
    // The affiliated tab also needs a regime and an insurer, because they are part of the key its
    // figures are stored under.
    const bool listo = oficial ? !vacia(p.vacs) : (!vacia(p.vacs) && !vacia(cmbRegimen_P) && !vacia(cmbEPS_P));
    if (!listo) {
        g->setCurrentCell(0, 1);
        return;
    }
    for (QLineEdit* e : {p.vacNecesaria, p.biolNecesario, p.jer})
        e->setText(QStringLiteral("0"));
    const QString nombre = p.vacs->currentText();
    // The gVac globals are copied right after this lookup. Keep the two together: another lookup
    // in between could leave the attributes of a different vaccine in them.
    const QString codigo = TraerCodigoVacuna(nombre);
    // The attributes are kept with this grid: the other grid may show another vaccine.
    DatosVacuna v;
    v.codigo = codigo;
    v.nombre = nombre;
    v.cantDosis = gVacCantDosis;
    v.cantRefuerzos = gVacCantRefuerzos;
    v.cantAdicionales = gVacCantAdicionales;
    v.factorPerdida = gVacFactorPerdida;
    v.tipoApliIni = gVacTipoApliIni;
    v.numApliIni = gVacNumApliIni;
    v.tipoApliFin = gVacTipoApliFin;
    v.numApliFin = gVacNumApliFin;
    v.nomInsumo = gVacNomInsumo;
    if (codigo.isEmpty())
        return;
    p.vacuna = v;
    p.factor->setText(numeroGeneral(v.factorPerdida));
    // Without a starting application there are no rows to build. The vaccine is emptied again
    // below, and with an empty code eliminarProg stops and typing is refused.
    if (v.tipoApliIni.isEmpty()) {
        MsgBox(QStringLiteral("Esta vacuna no tiene datos para realizar su programación") + kDondeDatosProgramacion,
               Icono::Critico);
        g->setRowCount(2);
        CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                    p.vacs);
        p.vacuna = DatosVacuna();
        p.vacs->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!v.nomInsumo.isEmpty()) {
        p.lblJer->setText(v.nomInsumo);
        p.lblJer->show();
        p.jer->show();
    }
    const QString ubicacion = oficial ? QStringLiteral("frmProgramacion(cmbVacs_Lostfocus)")
                                      : QStringLiteral("frmProgramacion(cmbVacs_A_Lostfocus)");
    // One row per application; its tipo and numero identify it when stored figures are placed and
    // when the grid is saved.
    p.filas = AplicacionesProgramadas(v);
    const auto grupos = GruposProgramacion(codigo);
    // No value means that the reading failed; an empty list is a valid answer, handled further
    // down with its own message.
    if (!grupos) {
        Mostrar_Error(QStringLiteral("frmProgramación(TraerRangosEdad)"));
        return;
    }
    p.columnas = *grupos;
    const int n = int(p.columnas.size()), m = int(p.filas.size());
    const ConjuntoProg c = conjuntoProg(p.tipo);
    // Recorded before the test for age groups, so a vaccine without them also counts as shown, and
    // municipioElegido and sincronizar do not repeat its message while key and vaccine stay the
    // same. The name is kept because the key does not include the vaccine.
    p.cargado = std::make_pair(c, nombre);
    if (n == 0) {
        // The grid's columns are the vaccine's monthly-summary age groups: without one the
        // grid stays empty and nothing can be programmed.
        MsgBox(kSinGruposProgramacion, Icono::Exclamacion);
        return;
    }
    // Row 0 and the last column hold totals, column 0 the titles. With 3 age groups and 2
    // applications there are 5 columns and 3 rows: figures sit in rows 1 to 2 and columns 1 to 3,
    // and the general total in row 0, column 4.
    g->setColumnCount(n + 2);
    g->setRowCount(m + 1);
    QStringList titulos{QString()};
    for (const GrupoProg& gr : p.columnas)
        titulos << gr.nombre;
    titulos << QStringLiteral("   Totales");
    g->setHorizontalHeaderLabels(titulos);
    ponerCeldaProg(g, 0, 0, QStringLiteral("   Totales"), true);
    for (int r = 0; r < m; ++r)
        ponerCeldaProg(g, r + 1, 0, p.filas[r].titulo, true);
    for (int col = 1; col <= n + 1; ++col)
        ponerCeldaProg(g, 0, col, QStringLiteral("0"), true);
    for (int r = 1; r <= m; ++r) {
        for (int col = 1; col <= n; ++col)
            ponerCeldaProg(g, r, col, QStringLiteral("0"));
        ponerCeldaProg(g, r, n + 1, QStringLiteral("0"), true);
    }
    std::optional<QList<CeldaProg>> guardadas;
    {
        CursorEspera espera;
        guardadas = LeerProgramacion(c, codigo);
    }
    if (!guardadas) {
        Mostrar_Error(ubicacion);
        return;
    }
    p.eliminar->setEnabled(!guardadas->isEmpty());
    if (!guardadas->isEmpty()) {
        // Once programming is stored, the official tab locks the first application for the group
        // named exactly "<01 AÑO"; empezarProg then refuses typing there. The affiliated tab
        // leaves the cell open. It must run before the stored figures are placed, because those
        // writes keep the lock they find.
        for (int col = 1; col <= n; ++col)
            if (p.columnas[col - 1].nombre == QStringLiteral("<01 AÑO") && m > 0)
                ponerCeldaProg(g, 1, col, textoCeldaProg(g, 1, col), oficial);
        // A stored figure is placed where group, type and number all match. One whose group or
        // application is not among the present columns and rows is not shown.
        for (const CeldaProg& k : *guardadas) {
            for (int col = 1; col <= n; ++col) {
                if (p.columnas[col - 1].codigo != k.grupo)
                    continue;
                // celdaFija passes on the cell's present state, so writing the stored figure does
                // not unlock a cell locked above.
                for (int r = 1; r <= m; ++r)
                    if (p.filas[r - 1].tipo == k.tipo && p.filas[r - 1].numero == k.numero)
                        ponerCeldaProg(g, r, col, QString::number(k.personas), celdaFija(g, r, col));
            }
        }
    }
    recalcularProg(p);
    g->setCurrentCell(0, 1);
}

// Adds up rows and columns and derives the quantities: doses and supplies equal the general total,
// and the biological is that total times the loss factor. With a factor of 1.25 and 90 persons it
// shows 112.5.
void frmProgramacion::recalcularProg(PestanaProg& p)
{
    QTableWidget* g = p.grid;
    const int n = int(p.columnas.size()), m = int(p.filas.size());
    // A grid that was never laid out has no total cells to write, so it is left as it is.
    if (n == 0 || g->columnCount() < n + 2)
        return;
    qint64 total = 0;
    QList<qint64> columnas(n, 0);
    for (int r = 1; r <= m; ++r) {
        qint64 fila = 0;
        for (int col = 1; col <= n; ++col) {
            const qint64 x = cifra(textoCeldaProg(g, r, col));
            fila += x;
            columnas[col - 1] += x;
        }
        ponerCeldaProg(g, r, n + 1, QString::number(fila), true);
        total += fila;
    }
    for (int col = 1; col <= n; ++col)
        ponerCeldaProg(g, 0, col, QString::number(columnas[col - 1]), true);
    ponerCeldaProg(g, 0, n + 1, QString::number(total), true);
    p.vacNecesaria->setText(QString::number(total));
    p.biolNecesario->setText(numeroGeneral(p.vacuna.factorPerdida * double(total)));
    p.jer->setText(QString::number(total));
}

// Decides whether a key may open an entry, with the cheap tests first and the query of the
// population last. Digits alone go on, and only inside the application rows and group columns, so
// totals and titles are refused silently.
bool frmProgramacion::empezarProg(PestanaProg& p, int fila, int columna, const QString& tecla)
{
    const bool oficial = p.tipo == QLatin1String("O");
    const QChar k = tecla.at(0);
    if (k < QLatin1Char('0') || k > QLatin1Char('9'))
        return false;
    const int n = int(p.columnas.size());
    if (n == 0 || fila < 1 || columna < 1 || columna > n)
        return false;
    if (oficial && celdaFija(p.grid, fila, columna)) {
        MsgBox(QStringLiteral("No debe modificar los datos de programacion para menores que un año"), Icono::Critico);
        return false;
    }
    if (!lugarCompletoParaDigitar())
        return false;
    if (!oficial) {
        if (vacia(cmbRegimen_P)) {
            MsgBox(QStringLiteral("Para registrar datos, debe seleccionar el régimen"), Icono::Critico);
            cmbRegimen_P->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (vacia(cmbEPS_P)) {
            MsgBox(QStringLiteral("Para registrar datos, debe seleccionar la administradora"), Icono::Critico);
            cmbEPS_P->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    if (vacia(p.vacs)) {
        MsgBox(QStringLiteral("Para registrar datos, debe seleccionar la vacuna"), Icono::Critico);
        p.vacs->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool ok = false;
    // Programming needs a stored population under the same key; for the affiliated tab that means
    // the regime and insurer chosen here, not those of the population tab. ok separates a failed
    // query from the answer "none".
    const bool hay = ExistePoblacion(conjuntoProg(p.tipo), &ok);
    if (!ok) {
        Mostrar_Error(oficial ? QStringLiteral("frmProgramacion(grdProg_O_KeyPress)")
                              : QStringLiteral("frmProgramacion(grdProg_A_KeyPress)"));
        return false;
    }
    if (!hay) {
        MsgBox(oficial ? QStringLiteral("No existe población oficial para el municipio y año especificado")
                       : QStringLiteral("No existe población afiliada para el municipio,año y administradora "
                                        "especificados"),
               Icono::Critico, Botones::Aceptar, QStringLiteral("VERIFIQUE"));
        return false;
    }
    return !p.vacuna.codigo.isEmpty();
}

// Same handling as in the population grid: empty text is 0 and a figure above the limit changes
// nothing. From the last application it goes on to the first application of the next group; after
// the last group that is the totals column, where typing is refused.
void frmProgramacion::aceptarProg(PestanaProg& p, int fila, int columna, const QString& texto)
{
    const QString t = texto.isEmpty() ? QStringLiteral("0") : texto;
    if (cifra(t) > kMaximoCifra) {
        MsgBox(kMensajeCifraGrande, Icono::Critico);
        return;
    }
    ponerCeldaProg(p.grid, fila, columna, t);
    recalcularProg(p);
    const int m = int(p.filas.size());
    if (fila < m)
        p.grid->setCurrentCell(fila + 1, columna);
    else
        p.grid->setCurrentCell(1, columna + 1);
}

// Saves one programming tab. sincronizar may rebuild the grid if the lists name another key or
// vaccine, and the cells gathered afterwards are then the ones just read. They are collected after
// the question, from the grid as it stands.
void frmProgramacion::grabarProg(PestanaProg& p)
{
    const bool oficial = p.tipo == QLatin1String("O");
    p.entrada->cerrar();
    sincronizar();
    if (!comprobarLugarYAno())
        return;
    if (!oficial) {
        if (vacia(cmbRegimen_P)) {
            MsgBox(QStringLiteral("Debe seleccionar el régimen"), Icono::Critico);
            cmbRegimen_P->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (vacia(cmbEPS_P)) {
            MsgBox(QStringLiteral("Debe seleccionar la administradora"), Icono::Critico);
            cmbEPS_P->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (vacia(p.vacs)) {
        MsgBox(QStringLiteral("Debe seleccionar la vacuna"), Icono::Critico);
        p.vacs->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No key means that the grid does not belong to the present lists. Building it supplies the
    // vaccine code and the rows and columns that the loop below walks through.
    if (!p.cargado)
        construirGridProg(p);
    if (MsgBox(QStringLiteral("¿ Está seguro de grabar la información registrada ? "), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // Zeros are included, so 2 applications and 3 groups give 6 cells. Row r matches filas[r - 1]
    // and column col matches columnas[col - 1], because row 0 and column 0 of the grid are
    // headings and totals.
    QList<CeldaProg> celdas;
    for (int r = 1; r <= p.filas.size(); ++r)
        for (int col = 1; col <= p.columnas.size(); ++col)
            celdas.append({p.columnas[col - 1].codigo, p.filas[r - 1].tipo, p.filas[r - 1].numero,
                           cifra(textoCeldaProg(p.grid, r, col))});
    bool ok = false;
    {
        CursorEspera espera;
        ok = GrabarProgramacion(conjuntoProg(p.tipo), p.vacuna.codigo, celdas);
    }
    if (!ok) {
        Mostrar_Error(oficial ? QStringLiteral("frmProgramacion(cmdGrabar_Vac_click)")
                              : QStringLiteral("frmProgramacion(cmdGrabar_Prog_A_click)"));
        return;
    }
    MsgBox(oficial ? QStringLiteral("Programación Oficial almacenada exitosamente")
                   : QStringLiteral("Programación Afiliada almacenada exitosamente"),
           Icono::Informacion);
    p.eliminar->setEnabled(true);
}

// Deletes the programming of one vaccine under the current key, and of one insurer in the
// affiliated tab. The population stays.
void frmProgramacion::eliminarProg(PestanaProg& p)
{
    const bool oficial = p.tipo == QLatin1String("O");
    if (p.grid->rowCount() < 2)
        return;
    p.entrada->cerrar();
    sincronizar();
    // Tested again because sincronizar may have rebuilt the grid, which can leave it empty or
    // without a vaccine code to delete by.
    if (p.vacuna.codigo.isEmpty() || p.grid->rowCount() < 2)
        return;
    if (MsgBox(oficial ? QStringLiteral("¿ Está seguro de eliminar los datos de programación registrados para esta "
                                        "vacuna ? ")
                       : QStringLiteral("¿ Está seguro de eliminar los datos de programación registrados para esta "
                                        "vacuna en esta administradora ? "),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    bool ok = false;
    {
        CursorEspera espera;
        ok = EliminarProgramacion(conjuntoProg(p.tipo), p.vacuna.codigo);
    }
    if (!ok) {
        Mostrar_Error(oficial ? QStringLiteral("frmProgramacion(cmdEliminar_Prog_O_Click)")
                              : QStringLiteral("frmProgramacion(cmdEliminar_Prog_A_Click)"));
        return;
    }
    MsgBox(oficial ? QStringLiteral("Datos de programación de esta vacuna eliminados exitosamente")
                   : QStringLiteral("Datos de programación de esta vacuna en esta administradora eliminados "
                                    "exitosamente"),
           Icono::Informacion);
    // Rebuilding reads the set again: the figures return to 0, the lock on the group under one
    // year is gone, and the delete button is disabled.
    construirGridProg(p);
}

void frmProgramacion::cmdGrabar_Vac_Click()
{
    grabarProg(progO_);
}
void frmProgramacion::cmdGrabar_Prog_A_Click()
{
    grabarProg(progA_);
}
void frmProgramacion::cmdEliminar_Prog_O_Click()
{
    eliminarProg(progO_);
}
void frmProgramacion::cmdEliminar_Prog_A_Click()
{
    eliminarProg(progA_);
}

// ------------------------------------------------------------------ close

void frmProgramacion::cmdCancelar_Click()
{
    // Leaves through done and not reject, because reject calls this method and the two would call
    // each other without end. A different answer than yes leaves the dialog open with its typed
    // figures.
    if (MsgBox(QStringLiteral("¿ Está seguro de salir de programación ? Es posible que pierda datos no grabados."),
               Icono::Ninguno, Botones::SiNo) == Respuesta::Si)
        done(QDialog::Rejected);
}

void frmProgramacion::reject()
{
    // Escape and the title bar's close ask as "&Cerrar" does.
    cmdCancelar_Click();
}

}  // namespace vk
