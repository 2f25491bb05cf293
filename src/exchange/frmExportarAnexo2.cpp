/*
 * Turns the choices in the Annex 2 window into runs of the ModAnexo2 routines and shows the rows
 * they reject. Each list handler stores the code behind the shown text in a member or in geo_;
 * asentarCodigos brings those codes up to date before an action, and seleccion() copies them for
 * the run. cmdVerificar_Click picks one of five jobs by radio button: refresh ages, build the
 * annex, add vaccination dates, or export it in one of two modes. The last four count their rows
 * before the long job starts. A successful build goes on to Consultar_Inconsistencias, which fills
 * the grid that cmdImprimir_Click prints with similar filters.
 */
#include "frmExportarAnexo2.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "Progreso.h"
#include "UsuarioVacunacion.h"
#include "VentanasLote.h"
#include "ui_frmExportarAnexo2.h"
#include "TrabajoLargo.h"

#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTableWidget>

namespace vk {

using namespace ModAnexo2;
using namespace ModUsrVacunacion;

namespace {

// The %1 takes the procedure's name, so a failure in the load is reported as
// frmExportarAnexo2(Form_Load).
const QString kUbicacion = QStringLiteral("frmExportarAnexo2(%1)");

QString ubicacion(const char* procedimiento) { return kUbicacion.arg(QLatin1String(procedimiento)); }

// The code travels as the item's data, not its text. An index of -1 gives an empty code. The age
// lists are filled here with text alone, so they are read through currentText() and never through
// this function.
QString codigoDe(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

// A choice is judged by the text shown. With the index at -1 a list that cannot be edited shows no
// text, which is why the fill routines below put it back to -1.
bool muestraEleccion(const QComboBox* lista) { return !lista->currentText().isEmpty(); }

// The blocker keeps the list's own change signals quiet while clear() moves the current index.
void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
}

// Sizes the list by a number of characters instead of by its longest item, so that loading long
// names does not widen the window.
void ajustarLista(QComboBox* lista, int caracteres)
{
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(caracteres);
}

// A finished run leaves the bar empty; one that ended without a count (nothing to
// walk) left it moving without one.
void vaciarBarra(QProgressBar* barra)
{
    // A range of 0 to 0 is Qt's busy state, in which the value shows nothing; a real range has to
    // return before setValue(0) can draw an empty bar.
    if (barra->maximum() == 0)
        barra->setRange(0, 100);
    barra->setValue(0);
}

// A run's bar stays in sight, emptied and still, under the messages of its end:
// emptied by the job's own last act (TrabajoLargoConFinal), so that a failure the
// job reports and keeps for its end finds it so too.
std::function<void()> vaciarAlFinal(QProgressBar* barra)
{
    // The guarded pointer turns null if the window and its bar are destroyed before the job's last
    // act, which then does nothing.
    return [b = QPointer<QProgressBar>(barra)] {
        if (b)
            vaciarBarra(b);
    };
}

}  // namespace

// The order matters: setupUi creates the controls, geo_ learns which lists show its levels, and
// only then are the lists loaded. The handlers are connected before that load, but activated fires
// on a user's pick and not on a fill from code, so loading runs none of them.
frmExportarAnexo2::frmExportarAnexo2(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmExportarAnexo2>())
{
    ui->setupUi(this);
    geo_.mostrar(NivelGeo::Depto, ui->cmbDepto);
    geo_.mostrar(NivelGeo::Mpio, ui->cmbMpio);
    for (QComboBox* l : {ui->cmbIPS, ui->cmbDepto, ui->cmbMpio, ui->cmbRegimen, ui->cmbEPS, ui->cmbEtnia})
        ajustarLista(l, 40);
    ajustarLista(ui->cmbGrupoEdad, 28);
    ajustarLista(ui->cmbUniEdad, 6);
    ajustarLista(ui->cmbEdadSimple, 4);
    // The five columns stand in the order in which Consultar_Inconsistencias writes fields 0 to 4
    // of each row. A column moved or added here needs the same change in that query and its loop.
    prepararGrid(ui->grdDatos, {{QStringLiteral("TipoDoc"), 800},
                                {QStringLiteral("NumDoc"), 1500},
                                {QStringLiteral("EDAD"), 800},
                                {QStringLiteral("TIPOEDAD"), 1000},
                                {QStringLiteral("DescripcionInconsistencia"), 4000}});
    ui->grdDatos->setMinimumWidth(520);
    // The wrapped notes keep room for their lines however narrow the window is made,
    // so that nothing below them is pushed over another control.
    const int linea = fontMetrics().lineSpacing();
    // Room for two and four lines of text plus two pixels: with a line spacing of 16 the notes get
    // at least 34 and 66 pixels.
    ui->lblNota1->setMinimumHeight(2 * linea + 2);
    ui->lblNota2->setMinimumHeight(4 * linea + 2);
    // Widens the window to 1300 pixels when the layout is narrower and leaves a wider one alone.
    resize(qMax(width(), 1300), height());

    // The position in this list is the option's number. opcionElegida repeats the same order and
    // cmdVerificar_Click switches on it, so the three must change together.
    const QList<QRadioButton*> opciones{ui->optAnexo2_0, ui->optAnexo2_1, ui->optAnexo2_2, ui->optAnexo2_3,
                                        ui->optAnexo2_4};
    // The index is captured by value; a reference to the loop variable would be dead by the time a
    // button is clicked.
    for (int i = 0; i < opciones.size(); ++i)
        connect(opciones[i], &QRadioButton::clicked, this, [this, i] { optAnexo2_Click(i); });
    connect(ui->optTipoEdad_0, &QRadioButton::clicked, this, [this] { optTipoEdad_Click(0); });
    connect(ui->optTipoEdad_1, &QRadioButton::clicked, this, [this] { optTipoEdad_Click(1); });
    // The handlers run at the moment of the pick, not when the focus leaves. A list whose text
    // changed in another way is caught up later by asentarCodigos.
    connect(ui->cmbIPS, &QComboBox::activated, this, &frmExportarAnexo2::cmbIPS_LostFocus);
    connect(ui->cmbDepto, &QComboBox::activated, this, &frmExportarAnexo2::cmbDepto_LostFocus);
    connect(ui->cmbMpio, &QComboBox::activated, this, &frmExportarAnexo2::cmbMpio_LostFocus);
    connect(ui->cmbRegimen, &QComboBox::activated, this, &frmExportarAnexo2::cmbRegimen_LostFocus);
    connect(ui->cmbEPS, &QComboBox::activated, this, &frmExportarAnexo2::cmbEPS_LostFocus);
    connect(ui->cmbEtnia, &QComboBox::activated, this, &frmExportarAnexo2::cmbEtnia_LostFocus);
    connect(ui->cmbGrupoEdad, &QComboBox::activated, this, &frmExportarAnexo2::cmbGrupoEdad_LostFocus);
    connect(ui->cmbUniEdad, &QComboBox::activated, this, &frmExportarAnexo2::cmbUniEdad_LostFocus);
    connect(ui->cmbEdadSimple, &QComboBox::activated, this, &frmExportarAnexo2::cmbEdadSimple_LostFocus);
    // Only these five lists answer the Delete key by dropping their choice; the institution and
    // age lists keep the default behaviour. teclaSuprimir has one branch for each list named here.
    for (QComboBox* l : {ui->cmbDepto, ui->cmbMpio, ui->cmbRegimen, ui->cmbEPS, ui->cmbEtnia})
        l->installEventFilter(this);
    connect(ui->cmdVerificar, &QPushButton::clicked, this, &frmExportarAnexo2::cmdVerificar_Click);
    connect(ui->cmdConsultar, &QPushButton::clicked, this, &frmExportarAnexo2::cmdConsultar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmExportarAnexo2::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmExportarAnexo2::cmdCerrar_Click);

    // Load: the four lists filled with nothing chosen; nothing else chosen.
    ui->lblmsg3->setVisible(false);
    ui->ProgressBar1->setVisible(false);
    // The caption and the bar of a run keep their room while hidden: the window's
    // size and its buttons stay as they are when they show.
    reservarLugarRotulo(ui->lblmsg3);
    // Follows setVisible(false) on both controls, since the room is reserved for them in their
    // hidden state.
    reservarLugarBarra(ui->ProgressBar1);
    ui->fraRechazados->setVisible(false);
    // The query button waits for option 1 or for a query that found rows; the print button waits
    // for a query that found rows.
    ui->cmdConsultar->setEnabled(false);
    ui->cmdImprimir->setEnabled(false);
    // The && stops at the first load that fails, so the lists after it stay unfilled and the error
    // reported below is that of the failed load.
    const bool cargadas = CargarCombo(QStringLiteral("tblPrestador"), QStringLiteral("strCodPrestador"),
                                      QStringLiteral("strNomprestador"), ui->cmbIPS) &&
                          geo_.cargar(NivelGeo::Depto, {}) &&
                          CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodtipousr"),
                                      QStringLiteral("strNomTipoUsr"), ui->cmbRegimen) &&
                          CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"),
                                      QStringLiteral("strNomEtnia"), ui->cmbEtnia);
    if (!cargadas && Err().hay())
        Mostrar_Error(ubicacion("Form_Load"));
}

// Defined here, where the generated header has made the Ui type complete; the unique_ptr needs the
// full type to delete it.
frmExportarAnexo2::~frmExportarAnexo2() = default;

// ------------------------------------------------------------------ options

void frmExportarAnexo2::optAnexo2_Click(int indice)
{
    // A change of option puts away the bar and the rejected rows left by the previous run.
    ui->ProgressBar1->setVisible(false);
    ui->fraRechazados->setVisible(false);
    // Option 0 works on the whole of tblUsuarios and takes no filter from the window, so the frame
    // is enabled only for the other four options.
    ui->fraAnexo2->setEnabled(indice != 0);
    // Option 0 leaves the query button as it was. Options 2 to 4 disable it and drop the grid's
    // rows, so that rejected rows from an earlier build are not taken for results of the new
    // option.
    if (indice == 1) {
        ui->cmdConsultar->setEnabled(true);
    } else if (indice >= 2) {
        ui->cmdConsultar->setEnabled(false);
        reiniciarGrid();
    }
}

// The two kinds of age exclude each other, so changing kind empties the lists of the other one.
// The limits in mEdadIni, mEdadFin and mTipoEdad stay as they are until a new age is picked or
// asentarCodigos works them out again.
void frmExportarAnexo2::optTipoEdad_Click(int indice)
{
    reiniciarGrid();
    if (indice == 0) {
        vaciar(ui->cmbUniEdad);
        vaciar(ui->cmbEdadSimple);
        Construir_ListadoGruposEdad();
    } else {
        vaciar(ui->cmbGrupoEdad);
        vaciar(ui->cmbUniEdad);
        const QSignalBlocker b(ui->cmbUniEdad);
        // These captions are also keys: cmbUniEdad_LostFocus compares them whole, and
        // cmbEdadSimple_LostFocus takes their first letter (D, M or A) as the unit. Rewording one
        // changes both.
        ui->cmbUniEdad->addItems({QStringLiteral("Días"), QStringLiteral("Meses"), QStringLiteral("Años")});
        ui->cmbUniEdad->setCurrentIndex(-1);
    }
}

// The items carry no data; cmbGrupoEdad_LostFocus finds the band again by its text, so what
// NombreBanda gives must be what BuscarBandaAnexo recognises.
void frmExportarAnexo2::Construir_ListadoGruposEdad()
{
    vaciar(ui->cmbGrupoEdad);
    const QSignalBlocker b(ui->cmbGrupoEdad);
    for (const BandaEdadAnexo& banda : kBandasEdadAnexo)
        ui->cmbGrupoEdad->addItem(NombreBanda(banda));
    // Adding the first item to an empty list makes it current. Without this line the first band
    // would count as chosen though the user picked nothing.
    ui->cmbGrupoEdad->setCurrentIndex(-1);
}

// Offers the ages from 1 to the limit, both included: a limit of 12 gives 1 to 12, and zero is not
// offered. Refilling drops the age chosen for the previous unit.
void frmExportarAnexo2::Construir_ListadoEdadesSimples(int limite)
{
    vaciar(ui->cmbEdadSimple);
    const QSignalBlocker b(ui->cmbEdadSimple);
    for (int i = 1; i <= limite; ++i)
        ui->cmbEdadSimple->addItem(QString::number(i));
    ui->cmbEdadSimple->setCurrentIndex(-1);
}

// clearContents removes the cells but keeps the headings; the row count then goes to zero.
void frmExportarAnexo2::reiniciarGrid()
{
    ui->grdDatos->clearContents();
    ui->grdDatos->setRowCount(0);
}

// ------------------------------------------------------------------ the lists

QString frmExportarAnexo2::TraerCodigo_DptoMpio_IPS(const QString& codIps)
{
    // The result is the department's code followed at once by the municipality's: "05" and "001"
    // give "05001". It is empty when the institution is not found, and also when the query fails,
    // after the error has been shown.
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strCodDepto, strCodMpio FROM tblPrestador WHERE strCodPrestador = ?"), {codIps}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("TraerCodigo_DptoMpio_IPS"));
        return {};
    }
    return f ? f->texto(0) + f->texto(1) : QString();
}

// Each call with a choice runs a query for the institution's place, which is why asentarCodigos
// calls it only when the code has changed.
void frmExportarAnexo2::cmbIPS_LostFocus()
{
    mCodIPS.clear();
    if (!muestraEleccion(ui->cmbIPS))
        return;
    mCodIPS = codigoDe(ui->cmbIPS);
    mDptoMpioIPS = TraerCodigo_DptoMpio_IPS(mCodIPS);
}

// The annex has no country: the departments of every country, the municipalities
// of the department alone; a department left empty keeps the municipality's code.
void frmExportarAnexo2::cmbDepto_LostFocus()
{
    geo_.olvidar({NivelGeo::Depto});
    if (!muestraEleccion(ui->cmbDepto))
        return;
    // The department's code goes into geo_ before the municipalities are loaded, because that load
    // names the department as its filter. The old municipality is forgotten first, as it belonged
    // to the previous department.
    geo_.fijar(NivelGeo::Depto, codigoDe(ui->cmbDepto));
    geo_.olvidar({NivelGeo::Mpio});
    geo_.cargar(NivelGeo::Mpio, {NivelGeo::Depto});
}

void frmExportarAnexo2::cmbMpio_LostFocus()
{
    geo_.olvidar({NivelGeo::Mpio});
    if (muestraEleccion(ui->cmbMpio))
        geo_.fijar(NivelGeo::Mpio, codigoDe(ui->cmbMpio));
}

// The EPS list depends on the regime, so a new regime drops the EPS code and refills that list.
// When no regime is shown the method returns before touching either.
void frmExportarAnexo2::cmbRegimen_LostFocus()
{
    mCodRegimen.clear();
    if (!muestraEleccion(ui->cmbRegimen))
        return;
    mCodRegimen = codigoDe(ui->cmbRegimen);
    mCodEPS.clear();
    CargarEPS_SegunRegimen(QStringLiteral("057"), mCodRegimen, ui->cmbEPS);
}

void frmExportarAnexo2::cmbEPS_LostFocus()
{
    mCodEPS.clear();
    if (muestraEleccion(ui->cmbEPS))
        mCodEPS = codigoDe(ui->cmbEPS);
}

// The value "0" means no ethnic group chosen; cmdImprimir_Click adds its condition only when the
// number is not zero.
void frmExportarAnexo2::cmbEtnia_LostFocus()
{
    mCodEtnia = QStringLiteral("0");
    if (muestraEleccion(ui->cmbEtnia))
        mCodEtnia = codigoDe(ui->cmbEtnia);
}

// Copies the limits and the unit letter of the band whose name is shown. A text that matches no
// band, the empty one included, leaves 0, 0 and no unit.
void frmExportarAnexo2::cmbGrupoEdad_LostFocus()
{
    mEdadIni = 0;
    mEdadFin = 0;
    mTipoEdad.clear();
    if (const BandaEdadAnexo* b = BuscarBandaAnexo(ui->cmbGrupoEdad->currentText())) {
        mEdadIni = b->edadIni;
        mEdadFin = b->edadFin;
        mTipoEdad = QString(QLatin1Char(b->unidad));
    }
}

// The unit sets how far the ages run: 31 days, 12 months or 200 years. With no unit shown the age
// list is left as it is.
void frmExportarAnexo2::cmbUniEdad_LostFocus()
{
    const QString u = ui->cmbUniEdad->currentText();
    if (u == QStringLiteral("Días"))
        Construir_ListadoEdadesSimples(31);
    else if (u == QLatin1String("Meses"))
        Construir_ListadoEdadesSimples(12);
    else if (u == QStringLiteral("Años"))
        Construir_ListadoEdadesSimples(200);
}

// A single age is kept as a range with equal ends, so that the query treats both kinds alike: 5
// with "Meses" gives 5, 5 and "M". Both lists must show a choice, otherwise the limits stay at
// zero.
void frmExportarAnexo2::cmbEdadSimple_LostFocus()
{
    mEdadIni = 0;
    mEdadFin = 0;
    mTipoEdad.clear();
    if (muestraEleccion(ui->cmbEdadSimple) && muestraEleccion(ui->cmbUniEdad)) {
        mEdadIni = mEdadFin = ui->cmbEdadSimple->currentText().toInt();
        mTipoEdad = ui->cmbUniEdad->currentText().left(1);
    }
}

// Returning true stops the key from reaching the list itself. The type is tested before the cast
// because only a key event has a key to read.
bool frmExportarAnexo2::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete)
        if (auto* lista = qobject_cast<QComboBox*>(objeto)) {
            teclaSuprimir(lista);
            return true;
        }
    return QDialog::eventFilter(objeto, evento);
}

// Drops a list's choice along with whatever hangs from it: the department takes the municipality
// with it, and the regime takes the EPS. The codes are forgotten before the reload, so a failed
// load does not leave an old filter in force.
void frmExportarAnexo2::teclaSuprimir(QComboBox* lista)
{
    if (lista == ui->cmbDepto) {
        geo_.olvidar({NivelGeo::Depto, NivelGeo::Mpio});
        vaciar(ui->cmbMpio);
        geo_.cargar(NivelGeo::Depto, {});
    } else if (lista == ui->cmbMpio) {
        geo_.olvidar({NivelGeo::Mpio});
        vaciar(ui->cmbMpio);
        // Municipalities are loaded only under a department; without one the list stays empty.
        if (!geo_.codigo(NivelGeo::Depto).isEmpty())
            geo_.cargar(NivelGeo::Mpio, {NivelGeo::Depto});
    } else if (lista == ui->cmbRegimen) {
        mCodRegimen.clear();
        mCodEPS.clear();
        vaciar(ui->cmbEPS);
        CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodtipousr"),
                    QStringLiteral("strNomTipoUsr"), ui->cmbRegimen);
    } else if (lista == ui->cmbEPS) {
        mCodEPS.clear();
        vaciar(ui->cmbEPS);
        // Same rule as for municipalities: no regime, no EPS list.
        if (!mCodRegimen.isEmpty())
            CargarEPS_SegunRegimen(QStringLiteral("057"), mCodRegimen, ui->cmbEPS);
    } else if (lista == ui->cmbEtnia) {
        mCodEtnia = QStringLiteral("0");
        CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"),
                    ui->cmbEtnia);
    }
}

// Must run before seleccion() or any direct use of the age limits, since those read the members
// and not the lists.
void frmExportarAnexo2::asentarCodigos()
{
    // Codes of lists that show a choice follow what they show; the others keep theirs.
    if (muestraEleccion(ui->cmbIPS) && codigoDe(ui->cmbIPS) != mCodIPS)
        cmbIPS_LostFocus();
    // Sets the code directly instead of calling cmbDepto_LostFocus, which would forget the
    // municipality and reload its list just as an action is about to use it.
    if (muestraEleccion(ui->cmbDepto))
        geo_.fijar(NivelGeo::Depto, codigoDe(ui->cmbDepto));
    if (muestraEleccion(ui->cmbMpio))
        geo_.fijar(NivelGeo::Mpio, codigoDe(ui->cmbMpio));
    // Direct for the same reason: cmbRegimen_LostFocus would clear the EPS code and refill its
    // list.
    if (muestraEleccion(ui->cmbRegimen))
        mCodRegimen = codigoDe(ui->cmbRegimen);
    if (muestraEleccion(ui->cmbEPS))
        mCodEPS = codigoDe(ui->cmbEPS);
    if (muestraEleccion(ui->cmbEtnia))
        mCodEtnia = codigoDe(ui->cmbEtnia);
    // The age range is looked at first, the single age only when no range is shown.
    // optTipoEdad_Click empties the other kind's lists, so normally just one of them has text.
    if (muestraEleccion(ui->cmbGrupoEdad))
        cmbGrupoEdad_LostFocus();
    else if (muestraEleccion(ui->cmbEdadSimple))
        cmbEdadSimple_LostFocus();
}

// Copies the choices by value, so a run works on them as they stood when it began and has no need
// to read the controls. Texts and codes both go along. The age travels as the shown texts and the
// two flags, not as mEdadIni and mEdadFin.
SeleccionAnexo2 frmExportarAnexo2::seleccion() const
{
    SeleccionAnexo2 s;
    s.nombreIps = ui->cmbIPS->currentText();
    s.codIps = mCodIPS;
    s.dptoMpioIps = mDptoMpioIPS;
    s.textoDepto = ui->cmbDepto->currentText();
    s.textoMpio = ui->cmbMpio->currentText();
    s.textoRegimen = ui->cmbRegimen->currentText();
    s.textoEPS = ui->cmbEPS->currentText();
    s.textoEtnia = ui->cmbEtnia->currentText();
    s.codDepto = geo_.codigo(NivelGeo::Depto);
    s.codMpio = geo_.codigo(NivelGeo::Mpio);
    s.codRegimen = mCodRegimen;
    s.codEPS = mCodEPS;
    s.codEtnia = mCodEtnia;
    s.rangoEdad = ui->optTipoEdad_0->isChecked();
    s.edadSimple = ui->optTipoEdad_1->isChecked();
    s.grupoEdad = ui->cmbGrupoEdad->currentText();
    s.edadSimpleTexto = ui->cmbEdadSimple->currentText();
    s.unidadEdad = ui->cmbUniEdad->currentText();
    return s;
}

// ------------------------------------------------------------------ the run

int frmExportarAnexo2::opcionElegida() const
{
    const QList<QRadioButton*> opciones{ui->optAnexo2_0, ui->optAnexo2_1, ui->optAnexo2_2, ui->optAnexo2_3,
                                        ui->optAnexo2_4};
    for (int i = 0; i < opciones.size(); ++i)
        if (opciones[i]->isChecked())
            return i;
    // No button is checked; cmdVerificar_Click takes this as its cue to ask for an option.
    return -1;
}

// True means the institution is missing and the user has been told, so callers just return on
// true.
bool frmExportarAnexo2::faltaIPS()
{
    if (muestraEleccion(ui->cmbIPS))
        return false;
    MsgBox(QStringLiteral("Debe seleccionar la IPS responsable de la información"), Icono::Critico);
    ui->cmbIPS->setFocus();
    return true;
}

// Has the same sense as faltaIPS: true stops the caller. With exigirTipo false an age is optional,
// but once a kind of age is checked its lists must be filled in. Only the first gap found is
// reported.
bool frmExportarAnexo2::faltaEdad(bool exigirTipo)
{
    // Returns true after the message so that each check below can report and leave in one
    // statement.
    const auto falta = [](const QString& texto, QWidget* lista) {
        MsgBox(texto, Icono::Critico);
        lista->setFocus();
        return true;
    };
    if (exigirTipo && !ui->optTipoEdad_0->isChecked() && !ui->optTipoEdad_1->isChecked())
        return falta(QStringLiteral("Debe seleccionar el tipo de edad"), ui->cmbGrupoEdad);
    if (ui->optTipoEdad_0->isChecked() && !muestraEleccion(ui->cmbGrupoEdad))
        return falta(QStringLiteral("Debe seleccionar el rango de edad"), ui->cmbGrupoEdad);
    if (ui->optTipoEdad_1->isChecked() && !muestraEleccion(ui->cmbEdadSimple))
        return falta(QStringLiteral("Debe seleccionar la edad simple"), ui->cmbEdadSimple);
    if (ui->optTipoEdad_1->isChecked() && !muestraEleccion(ui->cmbUniEdad))
        return falta(QStringLiteral("Debe seleccionar la unidad de medida de edad simple"), ui->cmbUniEdad);
    return false;
}

void frmExportarAnexo2::cmdVerificar_Click()
{
    const int opcion = opcionElegida();
    if (opcion < 0) {
        MsgBox(QStringLiteral("Debe seleccionar la opción"), Icono::Critico);
        return;
    }
    // Done before the switch, so every option sees codes that agree with the lists.
    asentarCodigos();
    const QString seguro = QStringLiteral("¿Está seguro de realizarlo en este momento?");
    switch (opcion) {
    case 0: {
        if (MsgBox(QStringLiteral("Se actualizaran las edades de todos los usuarios de la base de datos. ") + seguro,
                   Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
            return;
        // The job only gathers its notice here; MostrarAvisos shows it once the job has returned
        // and the bar is gone.
        AvisosModulo avisos;
        // Gone before the run's messages, which wait on the user, as the build's bar
        // is: by the job's own last act, so that a failure the job keeps finds it gone too.
        TrabajoLargoConFinal(ocultarAlFinal(ui->ProgressBar1), [&, avance = avanceEnBarra(ui->ProgressBar1)] {
            QString aviso;
            // Ages are worked out as of today over tblUsuarios, with nothing taken from the
            // window's filters.
            const bool ok = ModUsrVacunacion::ActualizarEdades(avance, QStringLiteral("tblUsuarios"), {}, {}, {},
                                                               QDate::currentDate(), {}, &aviso);
            if (!aviso.isEmpty())
                avisos.informar(aviso, Icono::Informacion);
            return ok;
        });
        MostrarAvisos(avisos);
        return;
    }
    case 1: {
        // The || stops at the first gap, so the user gets one message at a time. The age may be
        // left out here, and the annex is then built for every age.
        if (faltaIPS() || faltaEdad(false))
            return;
        if (MsgBox(QStringLiteral("Para  Generar información general del anexo tecnico #2 se recomienda tener las "
                                  "edades actualizadas. Esta seguro de realizar el proceso en este momento ?"),
                   Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
            return;
        // Only changes the wording of the second question: without an age the user is warned that
        // all users in the database will be processed.
        const bool conEdad = ui->optTipoEdad_0->isChecked() || ui->optTipoEdad_1->isChecked();
        if (MsgBox(QStringLiteral("Se construirá el Anexo2 con la información general,") +
                       (conEdad ? QStringLiteral(" para los usuarios del grupo de edad seleccionado. ")
                                : QStringLiteral(" para TODOS los usuarios de la base de datos. NO RECOMENDABLE para "
                                                 "bases de datos con ALTO volumen de información. ")) +
                       seguro,
                   Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
            return;
        Construir_Anexo2();
        ui->lblmsg3->setVisible(false);
        return;
    }
    case 2:
        // Unlike the build, this option insists on a kind of age, because its question speaks of
        // the selected age group.
        if (faltaIPS() || faltaEdad(true))
            return;
        if (MsgBox(QStringLiteral("Se complementará el Anexo2 con la historia vacunal,") +
                       QStringLiteral(" para los usuarios del grupo de edad seleccionado. ") + seguro,
                   Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
            return;
        // The caption is shown around the whole call because CargarFechas_Vacunas writes its
        // success text in it, to be seen behind the closing message.
        ui->lblmsg3->setVisible(true);
        CargarFechas_Vacunas();
        ui->lblmsg3->setVisible(false);
        return;
    // Options 3 and 4 propose the same file name and differ only in the mode handed to
    // Exportar_Anexo2. Neither asks for an institution or an age first.
    case 3:
        if (MsgBox(QStringLiteral("Se creará archivo plano con la estructura del Anexo2 para ser enviado a la DLS. "
                                  "¿Está seguro de exportar el Anexo2, en este momento?"),
                   Icono::Ninguno, Botones::SiNo) == Respuesta::Si)
            Exportar_Anexo2(QStringLiteral("Anexo2.txt"), kModoInstitucion);
        return;
    case 4:
        if (MsgBox(QStringLiteral("Se creará archivo plano con la estructura del Anexo2 para ser enviado al "
                                  "Ministerio. ¿Está seguro de exportar el Anexo2, en este momento?"),
                   Icono::Ninguno, Botones::SiNo) == Respuesta::Si)
            Exportar_Anexo2(QStringLiteral("Anexo2.txt"), kModoConsolidado);
        return;
    }
}

void frmExportarAnexo2::Construir_Anexo2()
{
    // Reset at the start and set again only after success, so a failed build does not leave the
    // previous run's count for Consultar_Inconsistencias to show.
    mProcesados = 0;
    ui->fraRechazados->setVisible(false);
    ui->cmdImprimir->setEnabled(false);
    // Both questions and the count come before anything is written.
    const bool conservarErrores =
        MsgBox(QStringLiteral("Desea CONSERVAR los registros de ERRORES que puedan existir del AnexoTecnico2, antes "
                              "de iniciar este proceso ?"),
               Icono::Ninguno, Botones::SiNo) == Respuesta::Si;
    const bool conservarAnexo =
        MsgBox(QStringLiteral("Desea CONSERVAR los registros que puedan existir en el AnexoTecnico2, antes de iniciar "
                              "este proceso ?"),
               Icono::Ninguno, Botones::SiNo) == Respuesta::Si;
    const SeleccionAnexo2 s = seleccion();
    bool ok = true;
    // A failed count is told apart from a true zero by ok; reading the number alone would announce
    // a failure as no users found.
    const qint64 personas = ContarPersonasAnexo2(s, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("Construir_Anexo2"));
        return;
    }
    ResultadoConstruccion r;
    if (personas == 0) {
        // The clears and the registry's findings still take place.
        const bool hecho =
            TrabajoLargo([&] { return ModAnexo2::Construir_Anexo2(s, conservarErrores, conservarAnexo, {}, &r); });
        if (!hecho) {
            Mostrar_Error(ubicacion("Construir_Anexo2"));
            return;
        }
        MsgBox(QStringLiteral("No existen usuarios con los criterios seleccionados"), Icono::Critico);
        return;
    }
    MsgBox(QStringLiteral("Presione tecla para iniciar proceso"), Icono::Informacion);
    ui->lblmsg3->setText(QStringLiteral("Procesando... Por favor espere..."));
    ui->lblmsg3->setAlignment(Qt::AlignCenter);
    ui->lblmsg3->setVisible(true);
    ui->ProgressBar1->setVisible(true);
    // The lambda captures r and s by reference, which holds because TrabajoLargo returns the job's
    // result only after the job has finished.
    const bool hecho = TrabajoLargo([&, avance = avanceEnBarra(ui->ProgressBar1)] {
        return ModAnexo2::Construir_Anexo2(s, conservarErrores, conservarAnexo, avance, &r);
    });
    // Both are hidden before the outcome is tested, so neither the error message nor the final one
    // appears over a running bar.
    ui->lblmsg3->setVisible(false);
    ui->ProgressBar1->setVisible(false);
    if (!hecho) {
        Mostrar_Error(ubicacion("Construir_Anexo2"));
        return;
    }
    vaciarBarra(ui->ProgressBar1);
    // Has to precede Consultar_Inconsistencias, which writes this number into the caption beside
    // the count of rejected rows.
    mProcesados = r.escritos;
    MsgBox(QStringLiteral("Proceso finalizado exitosamente"), Icono::Informacion);
    Consultar_Inconsistencias();
    // The window is modal over the main one: its own bar moves while the file is compacted.
    Compactar_BD(true, ui->ProgressBar1);
}

void frmExportarAnexo2::CargarFechas_Vacunas()
{
    const SeleccionAnexo2 s = seleccion();
    bool ok = true;
    // Counts annex rows, not people: this step completes rows that the build has already written,
    // so with none for the chosen filters there is nothing to do.
    const qint64 filas = ContarFilasAnexo2(s, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarFechas_Vacunas"));
        return;
    }
    if (filas == 0) {
        MsgBox(QStringLiteral("No existen registros en el AnexoTecnico#2, con los criterios seleccioandos"),
               Icono::Critico);
        return;
    }
    // The bar stays visible after the run, emptied; choosing an option again hides it.
    ui->ProgressBar1->setVisible(true);
    // Emptied before the run's messages, its failure's too.
    const bool hecho = TrabajoLargoConFinal(vaciarAlFinal(ui->ProgressBar1),
                                            [&, avance = avanceEnBarra(ui->ProgressBar1)] {
                                                return ModAnexo2::CargarFechas_Vacunas(s, avance);
                                            });
    if (!hecho) {
        Mostrar_Error(ubicacion("CargarFechas_Vacunas"));
        return;
    }
    // Names the group just processed: a band by its text, a single age with its unit, so 5 and
    // "Años" end as "Grupo 5 Años exitosa.". It is set before the message because the caller hides
    // the caption once that closes.
    if (!ui->cmbGrupoEdad->currentText().isEmpty())
        ui->lblmsg3->setText(QStringLiteral("Generación de la historia vacunal del Grupo ") +
                             ui->cmbGrupoEdad->currentText() + QStringLiteral(" exitosa."));
    else if (!ui->cmbEdadSimple->currentText().isEmpty())
        ui->lblmsg3->setText(QStringLiteral("Generación de la historia vacunal del Grupo ") +
                             ui->cmbEdadSimple->currentText() + QLatin1Char(' ') + ui->cmbUniEdad->currentText() +
                             QStringLiteral(" exitosa."));
    MsgBox(QStringLiteral("Generación de historia vacunal exitosa"), Icono::Informacion);
}

void frmExportarAnexo2::Exportar_Anexo2(const QString& nombre, int modo)
{
    const SeleccionAnexo2 s = seleccion();
    bool ok = true;
    const qint64 filas = ContarFilasExportar(modo, s, &ok);
    // Zero counts as nothing to export only when the count itself succeeded; a failed count goes
    // on to the error message below.
    if (ok && filas == 0) {
        MsgBox(QStringLiteral("No existen registros para exportar. Ejecute todas las opciones en el orden sugerido "
                              "(1,2,3,4)"),
               Icono::Critico);
        return;
    }
    // Shared by the count and the write. The number and description are read before the error is
    // cleared, and clearing keeps it from being mistaken for a later step's failure.
    const auto fallo = [] {
        MsgBox(QStringLiteral("Error exportando anexo tecnico #2 ") + QString::number(Err().numero) +
               QLatin1Char(' ') + Err().descripcion);
        Err().limpiar();
    };
    if (!ok) {
        fallo();
        return;
    }
    const QString ruta = servicioDialogos().guardarArchivo(
        this, QStringLiteral("Seleccione la ruta donde exportará el archivo plano ") + nombre,
        rutaInicialDialogo(nombre), QStringLiteral("Archivos de texto(*.txt)"));
    // An empty path means the dialog was cancelled; nothing has been written or remembered by
    // then.
    if (ruta.isEmpty())
        return;
    // The folder is remembered as soon as it is chosen, whether or not the export then succeeds.
    recordarCarpetaDialogo(ruta);
    setWindowTitle(QStringLiteral("Generando el archivo plano ") + ruta);
    qint64 lineas = 0;
    const bool hecho = TrabajoLargo([&] { return ModAnexo2::Exportar_Anexo2(ruta, modo, s, &lineas); });
    if (!hecho) {
        fallo();
        return;
    }
    MsgBox(QStringLiteral("se exportaron ") + QString::number(lineas) + QStringLiteral(" registros en el archivo: ") +
           ruta);
}

// ------------------------------------------------------------------ rejected rows

void frmExportarAnexo2::cmdConsultar_Click()
{
    // The query uses mEdadIni, mEdadFin and mTipoEdad directly, so they are brought into line with
    // the lists first.
    asentarCodigos();
    Consultar_Inconsistencias();
}

// True covers both rows found and no rows at all; false means a choice is missing or the query
// failed, with the user told in each case.
bool frmExportarAnexo2::Consultar_Inconsistencias()
{
    if (faltaIPS() || faltaEdad(false))
        return false;
    // The unit goes through LetraUnidad before it is compared; cmdImprimir_Click does the same, so
    // grid and report use the same form.
    mTipoEdad = LetraUnidad(mTipoEdad);
    const bool conEdad = ui->optTipoEdad_0->isChecked() || ui->optTipoEdad_1->isChecked();
    // The condition arrives as text with its values apart, and both go to the connection, so the
    // ages and the unit are bound and not pasted into the SQL.
    const CondicionSql c = ConsultaInconsistencias(conEdad, mEdadIni, mEdadFin, mTipoEdad);
    bool ok = true;
    const Filas filas = gConexion.consultar(c.texto, c.valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("Consultar_Inconsistencias"));
        return false;
    }
    // An empty result disables printing and ends here, before the frame and the grid are touched.
    if (filas.isEmpty()) {
        ui->cmdImprimir->setEnabled(false);
        MsgBox(QStringLiteral("No existen registros inconsistentes en este grupo de edad"), Icono::Informacion);
        return true;
    }
    ui->lblmsg3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->lblmsg3->setText(QStringLiteral("Registros consistentes del proceso actual, que si se exportarán... ") +
                         QString::number(mProcesados));
    ui->fraRechazados->setTitle(QStringLiteral("Registros inconsistentes del proceso actual, que no se exportarán... ") +
                                QString::number(filas.size()));
    ui->cmdConsultar->setEnabled(true);
    ui->cmdImprimir->setEnabled(true);
    ui->fraRechazados->setVisible(true);
    // Old rows go before the new count is set, so no cell of an earlier query survives in the
    // grid.
    reiniciarGrid();
    ui->grdDatos->setRowCount(int(filas.size()));
    // Field k goes to column k; the 5 is the number of columns given to prepararGrid in the
    // constructor.
    for (int i = 0; i < filas.size(); ++i)
        for (int k = 0; k < 5; ++k)
            ponerCelda(ui->grdDatos, i, k, filas[i].texto(k));
    return true;
}

void frmExportarAnexo2::cmdImprimir_Click()
{
    using namespace reportes;
    asentarCodigos();
    prepararInforme(crpInforme_, QStringLiteral("rpRechazados_Anexo2.rpt"));
    const QString banda = ui->cmbGrupoEdad->currentText();
    crpInforme_.fijarFormula(1, banda.isEmpty() ? QStringLiteral("RangoEdad ='TODOS'")
                                                : QStringLiteral("RangoEdad ='") + banda + QLatin1Char('\''));
    // Formulas 2 to 6 carry the texts shown in the lists, for the report's heading; the filtering
    // is done separately with the codes added below.
    crpInforme_.fijarFormula(2, QStringLiteral("DptoRes ='") + ui->cmbDepto->currentText() + QLatin1Char('\''));
    crpInforme_.fijarFormula(3, QStringLiteral("MpioRes ='") + ui->cmbMpio->currentText() + QLatin1Char('\''));
    crpInforme_.fijarFormula(4, QStringLiteral("Regimen ='") + ui->cmbRegimen->currentText() + QLatin1Char('\''));
    crpInforme_.fijarFormula(5, QStringLiteral("Admin ='") + ui->cmbEPS->currentText() + QLatin1Char('\''));
    crpInforme_.fijarFormula(6, QStringLiteral("Etnia ='") + ui->cmbEtnia->currentText() + QLatin1Char('\''));

    const QString t = QStringLiteral("AnexoTecnico_2_Err");
    const QString y = QStringLiteral(" AND  ");
    // A reference, not a copy: the conditions must land in the report's own selection for the
    // preview to apply them.
    Seleccion& sel = crpInforme_.seleccion();
    // The first condition opens the formula with a blank; the others follow " AND  ".
    const auto agregar = [&](const Expresion& e) { sel.agregar(sel.vacia() ? e.conBlancos(QStringLiteral(" ")) : e, y); };
    const auto igualTexto = [&](const char* col, const QString& v) {
        agregar(igual(campo(t, QLatin1String(col)), texto(v), QStringLiteral(" =")));
    };
    // A band adds three conditions: with limits 1 and 4 and unit A, EDAD >= 1, EDAD <= 4 and
    // TIPOEDAD = A. Both ends are included.
    if (!banda.isEmpty()) {
        agregar(mayorIgual(campo(t, QStringLiteral("EDAD")), numero(qint64(mEdadIni)), QStringLiteral(" >= ")));
        agregar(menorIgual(campo(t, QStringLiteral("EDAD")), numero(qint64(mEdadFin)), QStringLiteral(" <= ")));
        igualTexto("TIPOEDAD", LetraUnidad(mTipoEdad));
    }
    // The municipality is tested only inside its department, so a municipality's code left without
    // a department does not filter the report.
    if (const QString& depto = geo_.codigo(NivelGeo::Depto); !depto.isEmpty()) {
        igualTexto("CodDepto", depto);
        if (const QString& mpio = geo_.codigo(NivelGeo::Mpio); !mpio.isEmpty())
            igualTexto("CodMpio", mpio);
    }
    // The EPS depends on the regime in the same way and is left out without one.
    if (!mCodRegimen.isEmpty()) {
        igualTexto("CodRegimen", mCodRegimen);
        if (!mCodEPS.isEmpty())
            igualTexto("CodAdmin", mCodEPS);
    }
    // An empty or non-numeric code converts to 0, the same as no choice, so no condition is added.
    if (mCodEtnia.toInt() != 0)
        igualTexto("CodEtnia", mCodEtnia);
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    // The preview opens with this window as its parent; a message appears only when it fails.
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_click"));
}

// Closes the window with the rejected result, whatever runs were made in it.
void frmExportarAnexo2::cmdCerrar_Click() { reject(); }

}  // namespace vk
