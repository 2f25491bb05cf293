/*
 * Loads, edits, saves and deletes monthly vaccination totals: applied doses, biological and
 * syringe movements, and completed schedules. The choices in the lists end up as codes in the
 * mCod… members, and claveGrilla and condicionEsquemas turn those codes and the period into the
 * key of the queries. A dose typed in the grid goes first to the staging table
 * tblResumenVacXVac_import under the user's strGUI, and cmdGrabar_Click transfers what is staged;
 * completed schedules are written straight to their table. Building the dose grid restarts the
 * staging from the stored rows, so the build has to come before typing and saving. Button
 * permissions are read once in Form_Load and later combined with the state of the data.
 */
#include "frmResumenMensual.h"

#include "AyudasVentana.h"
#include "Consultas.h"
#include "DepuradorResumen.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "ResumenMensual.h"
#include "RutaDosis.h"
#include "frmResumenMensualComun.h"
#include "procedimientos/Procedimientos.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

#include <limits>

namespace vk {

using ModUsrVacunacion::ClaveResumenXVac;
using ModUsrVacunacion::CondicionResumenXVac;
using namespace AyudasResumenMensual;

namespace {

// The opener lives in a function-local static, so it is constructed on first use and can be
// installed before any window exists, whatever the order of static initialisation. It starts
// empty, and TomarFiltros tests for that before calling it.
std::function<void(const SolicitudReporteResumen&)>& abridorReporte()
{
    static std::function<void(const SolicitudReporteResumen&)> a;
    return a;
}

// Cells the schedule closes, and the totals, are painted grey; the others white.
const QColor kCeldaCerrada(0xC8, 0xC8, 0xC8);
const QColor kCeldaAbierta(0xFF, 0xFF, 0xFF);

const QString kTituloEsquina = QStringLiteral("  Dosis / Edades");
const QString kTituloTotalColumna = QStringLiteral("       Total");
const QString kTituloTotalFila = QStringLiteral("          Total");
const QString kTituloRecienNacido = QStringLiteral("           R.Nacido");

// Whether a cell may be typed into is kept with the cell, apart from its colour.
constexpr int kRolAbierta = Qt::UserRole + 1;

// The first list of `listas` that is empty is named and takes the focus; true
// when none is.
bool listasElegidas(const QList<std::pair<QComboBox*, const char*>>& listas)
{
    // Stops at the first empty list, so one message at most is shown, in the order the caller
    // gave. With the department and the institution both empty, the department is named and the
    // institution waits for the next attempt.
    for (const auto& [lista, mensaje] : listas)
        if (vacia(lista)) {
            // The messages are plain char literals with accents, so they have to be read as UTF-8
            // to show "País" correctly.
            critico(QString::fromUtf8(mensaje), lista);
            return false;
        }
    return true;
}

// Returns the item of a cell and creates it when there is none: QTableWidget gives null for a cell
// that was never set or was emptied by clearContents, so writing through item() directly could
// dereference null. The position must lie inside the table, because setItem takes ownership only
// of an item it can place.
QTableWidgetItem* celda(QTableWidget* g, int f, int c)
{
    QTableWidgetItem* it = g->item(f, c);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(f, c, it);
    }
    return it;
}

}  // namespace

void establecerAbridorReporteResumen(std::function<void(const SolicitudReporteResumen&)> abridor)
{
    abridorReporte() = std::move(abridor);
}

// The order of the steps matters. prepararLugares passes the list pointers to the two cascades, so
// it follows construir, and Form_Load fills those lists and reads mBiol and mJer, so it comes
// last.
frmResumenMensual::frmResumenMensual(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmResumenMensual"));
    setWindowTitle(QStringLiteral("Actualización de Resúmenes mensuales"));
    mBiol = new Movimiento;
    mJer = new Movimiento;
    construir();
    prepararLugares();
    Form_Load();
}

// The two Movimiento objects are allocated in the constructor without a Qt parent, so they are
// released by hand here.
frmResumenMensual::~frmResumenMensual()
{
    delete mBiol;
    delete mJer;
}

// One filter serves the grid, the cell editor and the other watched boxes, tested in that order;
// returning true keeps the event from the widget. txtDato leaves before the common focus handling,
// so it is not selected whole on FocusIn. If it were, the second digit typed would replace the one
// the cell was opened with.
bool frmResumenMensual::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return QDialog::eventFilter(objeto, evento);
    // Switching to another window or opening a popup also moves the focus, though the user has not
    // left the field. Without this test, coming back to the window would repeat the period checks
    // and reload the grids. The cast holds for focus events alone, so callers test the event type
    // first.
    const auto razonReal = [evento] {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (w == grdResumen && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        // isDigit also accepts digits of other scripts, hence the limit to codes below 128. The
        // digit opens the editor and becomes its first character: typing 25 over a cell opens it
        // with 2, and the editor itself receives the 5.
        if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) {
            abrirCelda(t);
            return true;
        }
        // Letters, signs and Enter open nothing.
        if (!t.isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return true;
        // Keys without text, such as the arrows, and Tab go on to the grid, so moving between
        // cells keeps working.
        return false;
    }
    if (w == txtDato) {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                confirmarCelda();
                return true;
            }
            // Backspace in an editor that is already empty puts a visible 0 there. confirmarCelda
            // reads an empty text as 0 as well, so Enter stages the same total in both cases.
            if (k->key() == Qt::Key_Backspace && txtDato->text().isEmpty()) {
                txtDato->setText(QStringLiteral("0"));
                return true;
            }
            // Consuming Escape abandons just this cell. Passed on, it would reach the dialog,
            // where Qt turns it into reject() and so into the question about leaving the window.
            if (k->key() == Qt::Key_Escape) {
                txtDato->hide();
                grdResumen->setFocus();
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            // Leaving the editor without Enter writes nothing.
            txtDato->hide();
            // With the flag off, confirmarCelda returns at its first test, so a late Enter cannot
            // write the abandoned text.
            mCeldaAbierta = false;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::FocusIn && razonReal()) {
        pintarFondo(w, kColorCajaConFoco);
        if (auto* caja = qobject_cast<QLineEdit*>(w))
            caja->selectAll();
    } else if (evento->type() == QEvent::FocusOut && razonReal()) {
        pintarFondo(w, kColorCajaSinFoco);
        if (w == txtAno)
            txtAno_LostFocus();
        else if (w == txtMes)
            txtMes_LostFocus();
        for (Movimiento* m : {mBiol, mJer})
            for (int i = 0; i < 6; ++i)
                if (w == m->cajas[i] && !m->cajas[i]->isReadOnly()) {
                    if (m->cajas[i]->text().isEmpty())
                        m->cajas[i]->setText(QStringLiteral("0"));
                    else
                        CalcularPerdidas(*m);
                }
    } else if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // The digit filter of the number boxes would swallow Tab: it moves on here.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && qobject_cast<QLineEdit*>(w) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the Shift modifier; the
            // expression is true, meaning forward, for a plain Tab and false for both backward
            // forms. Combinations with Ctrl or Alt are excluded above and keep their usual
            // handling.
            focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // Delete undoes a choice. The administrators are loaded for one regime, so clearing the
        // regime empties their list too, while clearing the administrator reloads the list for the
        // regime still held. The codes are cleared along with the lists, otherwise the next key
        // would carry a choice that is no longer on screen.
        if (k->key() == Qt::Key_Delete && (w == cmbRegimen || w == cmbAdmin)) {
            if (w == cmbRegimen) {
                CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                            QStringLiteral("strNomTipoUsr"), cmbRegimen);
                cmbAdmin->clear();
                mCodTipoUsr.clear();
                mCodAdmin.clear();
            } else {
                mCodAdmin.clear();
                CargarEPS_SegunRegimen(mCodPais, mCodTipoUsr, cmbAdmin);
            }
            return true;
        }
        // Enter in the period boxes moves on, as leaving them does.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (w == txtAno || w == txtMes)) {
            // Moving the focus sends FocusOut to the box, and that runs its period check.
            // Consuming Enter also keeps it from the dialog, which would press its default button
            // if it has one.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- load

void frmResumenMensual::Form_Load()
{
    // The load goes from general to particular: movements at zero and default codes, then the
    // catalogue lists, then the permissions, and last the place of a user tied to an institution.
    // That last block shows texts in lists that must already be filled.
    for (Movimiento* m : {mBiol, mJer})
        cerosMovimiento(*m);
    mCodGrupoEdadTer.clear();
    mCodEtnia = 6;
    mCodGrupoPob = 5;
    for (CascadaGeografica* geo : {&mServicio, &mResidencia}) {
        geo->cargar(NivelGeo::Pais);
        geo->fijar(NivelGeo::Pais, gCodPais);
    }
    // The departments are restricted by the country, so both cascades must have their country code
    // before this pass.
    for (CascadaGeografica* geo : {&mServicio, &mResidencia})
        geo->cargar(NivelGeo::Depto, {NivelGeo::Pais});
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                cmbVac_Aplic);
    CargarCombo(mBiol->catalogo, mBiol->catCodigo, mBiol->catNombre, mBiol->cmbProducto);
    CargarCombo(mJer->catalogo, mJer->catCodigo, mJer->catNombre, mJer->cmbProducto);
    CargarGruposEdadResumen();
    elegirCodigo(cmbPais, gCodPais);
    elegirCodigo(cmbPais_A, gCodPais);
    // cmbPais_Elegido compares with mAntPais and ignores an equal text. Remembering the initial
    // country here keeps it from being taken as a change, which would empty the municipalities.
    gAntPaisRes = cmbPais->currentText();
    mAntPais = cmbPais->currentText();
    // Region and subregion have no list of their own in this window: their codes arrive with the
    // department and the municipality, so none is held until those are chosen.
    mServicio.olvidar({NivelGeo::Region, NivelGeo::SubReg});

    // The entries go in threes, save, delete and print for each process, because the loop takes
    // the action from i % 3. Index 4, the delete button of mBiol, gives 4 % 3 = 1 and so
    // kAccionEliminar. A button added out of that order would be checked against the wrong action.
    const QList<std::pair<QPushButton*, QString>> botones{
        {cmdGrabar, QStringLiteral("01030100000000")},         {cmdEliminar, QStringLiteral("01030100000000")},
        {cmdReporte_Dosis, QStringLiteral("01030100000000")},  {mBiol->cmdGrabar, mBiol->proceso},
        {mBiol->cmdEliminar, mBiol->proceso},                  {mBiol->cmdReporte, mBiol->proceso},
        {mJer->cmdGrabar, mJer->proceso},                      {mJer->cmdEliminar, mJer->proceso},
        {mJer->cmdReporte, mJer->proceso},                     {cmdGrabar_Esq, QStringLiteral("01030400000000")},
        {cmdEliminar_Esq, QStringLiteral("01030400000000")},   {cmdReporte_Esq, QStringLiteral("01030400000000")},
    };
    const QStringList acciones{kAccionGrabar, kAccionEliminar, kAccionImprimir};
    for (int i = 0; i < botones.size(); ++i) {
        if (!PermisosBotonXProceso(botones[i].second, this, botones[i].first, acciones[i % 3]))
            Mostrar_Error(ubicacion("Form_Load"));
        // The enabled state right after the permission check is the permission itself, so it is
        // copied now. Later code turns the buttons on and off according to the data, and habilitar
        // needs the original answer to avoid enabling one the user may not use.
        mPermitido[botones[i].first] = botones[i].first->isEnabled();
    }

    // Only the two built-in accounts, known by their login, may work on the
    // automatic rows.
    fraTipoRes->setEnabled(esCuentaSuperusuario(gUsuario) || esCuentaInstitucion());

    if (!gCodIPSUsuario.trimmed().isEmpty()) {
        // this window's lock: the place from the institution's code, the lists
        // left enabled, the residence on the same department and municipality
        using N = NivelGeo;
        // The place is cut out of the institution's code: characters 0 and 1 are the department
        // and 2 to 4 the municipality, so a code beginning 05001 gives 05 and 001. The levels go
        // from parent to child because the region lookup reads the department code just set, and
        // the subregion lookup reads the region and the municipality.
        mServicio.fijar(N::Pais, QStringLiteral("057"));
        mServicio.fijar(N::Depto, gCodIPSUsuario.mid(0, 2));
        mServicio.fijar(N::Region, TraerRegion_deDepto(mCodPais, mCodDepto));
        mServicio.fijar(N::Mpio, gCodIPSUsuario.mid(2, 3));
        mServicio.fijar(N::SubReg, TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio));
        mServicio.fijar(N::IPS, gCodIPSUsuario);
        PredeterminarIPSUsuario(cmbPais, cmbDepto, cmbMpio, cmbIPS, mCodPais, mCodDepto, mCodMpio, gCodIPSUsuario);
        // The residence list must hold the municipalities of this department before the text of
        // the municipality can be shown in it below.
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio_A);
        for (N n : {N::Depto, N::Region, N::Mpio, N::SubReg})
            mResidencia.fijar(n, mServicio.codigo(n));
        mostrarTexto(cmbDepto_A, cmbDepto->currentText());
        mostrarTexto(cmbMpio_A, cmbMpio->currentText());
    }

    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), cmbGrupoPob);
    // The codes and the texts shown beside them have to agree: 6 goes with OTRAS ETNIAS and 5 with
    // OTRO GRUPO POBLACIONAL. cmbEtnia_Elegido and cmbGrupoPob_Elegido fall back on the same two
    // numbers when their list is empty, so a change here must be repeated there.
    mCodEtnia = 6;
    mCodGrupoPob = 5;
    mostrarTexto(cmbEtnia, QStringLiteral("OTRAS ETNIAS"));
    mostrarTexto(cmbGrupoPob, QStringLiteral("OTRO GRUPO POBLACIONAL"));

    // Nothing of the grid shows before a vaccine is chosen.
    grdResumen->hide();
    lbl_dosis->hide();
    cmdGrabar->hide();
    cmdEliminar->hide();
    cmdReporte_Dosis->hide();
    mostrarCamposDosis(true);
}

// The list shows one entry per name. Where several codes share a name, grouping joins them and MIN
// keeps the lowest: a name stored under 03 and 07 appears once, with 03 as its data. The list is
// emptied before the query, so a failed read leaves it empty and not showing old groups.
void frmResumenMensual::CargarGruposEdadResumen()
{
    cmbGrupoEdad->clear();
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblGruposEdad_Todos.strNomGrupoEdad, MIN(tblGruposEdad_Todos.strCodGrupoEdad) AS cod"
                       " FROM tblEsquemasTer INNER JOIN tblGruposEdad_Todos ON tblEsquemasTer.strCodGrupoEdad = "
                       "tblGruposEdad_Todos.strCodGrupoEdad WHERE tblEsquemasTer.logResumen = ") +
            gVerdadero + QStringLiteral(" GROUP BY tblGruposEdad_Todos.strNomGrupoEdad"
                                        " ORDER BY tblGruposEdad_Todos.strNomGrupoEdad"),
        {}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarGruposEdadResumen"));
        return;
    }
    for (const Fila& f : filas)
        cmbGrupoEdad->addItem(f.texto(u"strNomGrupoEdad"), f.texto(u"cod"));
    // Qt selects the first item added to an empty combo box. Going back to -1 leaves the list
    // without a choice, so the checks for an empty list work and no group is taken by accident.
    cmbGrupoEdad->setCurrentIndex(-1);
}

void frmResumenMensual::mostrarCamposDosis(bool visibles)
{
    // The casts give the braced list a single element type; a mix of label, combo and group box
    // pointers could not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(lblRegimen), static_cast<QWidget*>(cmbRegimen),
                       static_cast<QWidget*>(lblAdmin), static_cast<QWidget*>(cmbAdmin),
                       static_cast<QWidget*>(fraAmbito), static_cast<QWidget*>(fraEtnia_Pob)})
        w->setVisible(visibles);
}

// Whatever is not the second option button counts as manual, even when neither button is marked.
// CargarGridAplicacion and accionPermitida therefore test both buttons before relying on this
// answer.
bool frmResumenMensual::automatico() const
{
    return optTipoResumen_1->isChecked();
}

// The answer is "O" whenever optSectorVac_1 is off, so there is no third value for an unmarked
// choice.
QString frmResumenMensual::sectorDosis() const
{
    return optSectorVac_1->isChecked() ? QStringLiteral("P") : QStringLiteral("O");
}

// An empty or non-numeric box gives 0, here and in mes(), so 0 means that there is no usable
// period. cmbGrupoEdad_Elegido tests for it before it queries.
int frmResumenMensual::ano() const
{
    return txtAno->text().toInt();
}

int frmResumenMensual::mes() const
{
    return txtMes->text().toInt();
}

// Gathers the filters shared by the whole dose grid. The application type, its number and the age
// group are left at their defaults: dosisGuardadasAplicacion uses the key like that to read all
// the cells of the grid, and confirmarCelda fills in the three to address a single cell.
ClaveResumenXVac frmResumenMensual::claveGrilla() const
{
    ClaveResumenXVac k;
    k.pais = mCodPais;
    k.region = mCodRegion;
    k.depto = mCodDepto;
    k.subReg = mCodSubReg;
    k.mpio = mCodMpio;
    k.ips = mCodIPS;
    k.admin = mCodAdmin;
    k.regimen = mCodTipoUsr;
    k.ano = ano();
    k.mes = mes();
    k.paisUsr = mCodPais_Usrs;
    k.regionUsr = mCodRegion_Usrs;
    k.deptoUsr = mCodDepto_Usrs;
    k.subRegUsr = mCodSubReg_Usrs;
    k.mpioUsr = mCodMpio_Usrs;
    k.codVacuna = mCodVacuna;
    k.etnia = mCodEtnia;
    k.grupoPob = mCodGrupoPob;
    k.sector = sectorDosis();
    // The key carries the kind of summary as -1 or 0, while the stored-procedure functions receive
    // the bool from automatico() directly.
    k.automatico = automatico() ? -1 : 0;
    return k;
}

// A request to switch on takes effect only if Form_Load recorded the permission; switching off
// needs none. Code that enables a button because there is data should come through here and not
// call setEnabled(true).
void frmResumenMensual::habilitar(QPushButton* boton, bool encendido)
{
    boton->setEnabled(encendido && permitido(boton));
}

// ---------------------------------------------------------------- filters

void frmResumenMensual::prepararLugares()
{
    // Both places: leaving the country loads its departments and empties the
    // municipalities; the department and the municipality are found by name with
    // their region and subregion, and leaving a level forgets nothing below. The
    // institutions of the place of service are this window's own (cmbMpio_Elegido).
    using N = NivelGeo;
    using Salida = CascadaGeografica::Salida;
    using CodigoDe = CascadaGeografica::CodigoDe;
    const QList<std::pair<CascadaGeografica*, std::array<QComboBox*, 3>>> lugares{
        {&mServicio, {cmbPais, cmbDepto, cmbMpio}}, {&mResidencia, {cmbPais_A, cmbDepto_A, cmbMpio_A}}};
    // Both places get identical rules bound to their own three lists, so a rule changed here
    // changes the place of service and the residence alike.
    for (const auto& [geo, listas] : lugares) {
        geo->mostrar(N::Pais, listas[0]);
        geo->mostrar(N::Depto, listas[1]);
        geo->mostrar(N::Mpio, listas[2]);
        geo->reglas(N::Pais, Salida{CodigoDe::Elegido, {}, false, false, {{N::Depto, {N::Pais}}}, {N::Mpio}});
        geo->reglas(N::Depto,
                    Salida{CodigoDe::NombreConPadre, {}, false, false, {{N::Mpio, {N::Pais, N::Depto}}}, {}});
        geo->reglas(N::Mpio, Salida{CodigoDe::NombreConPadre, {}, false, false, {}, {}});
    }
    mServicio.mostrar(N::IPS, cmbIPS);
    mServicio.reglas(N::IPS, Salida{CodigoDe::Elegido, {}, false, false, {}, {}});
}

// Choosing the country already shown returns at once, so the department and the municipality keep
// their choice. For a new country the place of service goes first, since it takes the code that is
// then handed to the residence. The residence can still be changed on its own afterwards.
void frmResumenMensual::cmbPais_Elegido()
{
    if (vacia(cmbPais) || cmbPais->currentText() == mAntPais)
        return;
    mAntPais = gAntPaisRes = cmbPais->currentText();
    mServicio.salir(NivelGeo::Pais);
    // the residence follows to the same country
    mResidencia.fijar(NivelGeo::Pais, mCodPais);
    mResidencia.recargarDebajo(NivelGeo::Pais);
    mostrarTexto(cmbPais_A, cmbPais->currentText());
}

// Nothing is copied to the residence unless the department was resolved. The residence
// municipalities are loaded here for the new department, because setting a code with fijar and
// showing a text do not go through the residence's own rule for leaving that level.
void frmResumenMensual::cmbDepto_Elegido()
{
    if (!mServicio.salir(NivelGeo::Depto))
        return;
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio_A);
    mResidencia.fijar(NivelGeo::Depto, mCodDepto);
    mResidencia.fijar(NivelGeo::Region, mCodRegion);
    // The residence follows the place of service; a residence list of another
    // country is brought back to the place's country so that it can show it.
    if (cmbDepto_A->findText(cmbDepto->currentText()) < 0) {
        mResidencia.fijar(NivelGeo::Pais, mCodPais);
        mResidencia.cargar(NivelGeo::Depto, {NivelGeo::Pais});
        mostrarTexto(cmbPais_A, cmbPais->currentText());
    }
    mostrarTexto(cmbDepto_A, cmbDepto->currentText());
}

// The institution list and its code are dropped before the municipality is resolved. Even when
// that fails, no institution of the former municipality remains selected or in the key.
void frmResumenMensual::cmbMpio_Elegido()
{
    mServicio.vaciar({NivelGeo::IPS});
    mServicio.olvidar({NivelGeo::IPS});
    if (!mServicio.salir(NivelGeo::Mpio))
        return;
    mResidencia.fijar(NivelGeo::Mpio, mCodMpio);
    mResidencia.fijar(NivelGeo::SubReg, mCodSubReg);
    mostrarTexto(cmbMpio_A, cmbMpio->currentText());
    // The institutions of the municipality that report vaccination, by name.
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodPrestador, strNomPrestador FROM tblPrestador WHERE strCodPais = ? AND "
                       "strCodDepto = ? AND strCodMpio = ? AND logInformanVac = ") +
            gVerdadero + QStringLiteral(" ORDER BY strNomPrestador"),
        {mCodPais, mCodDepto, mCodMpio}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmbIPS_GotFocus"));
        return;
    }
    for (const Fila& f : filas)
        cmbIPS->addItem(f.texto(u"strNomPrestador"), f.texto(u"strCodPrestador"));
    // Filling the list selects its first institution. Without this reset the list would look
    // chosen although cmbIPS_Elegido had not taken any code.
    cmbIPS->setCurrentIndex(-1);
}

// Takes the code and calls no grid load. The grids follow when a period box is left, a vaccine is
// chosen or another filter refreshes them.
void frmResumenMensual::cmbIPS_Elegido()
{
    mServicio.tomar(NivelGeo::IPS);
}

// The administrators offered depend on the country and the regime, so choosing a regime reloads
// them. The dose grid is not refreshed until an administrator is picked, in cmbAdmin_Elegido.
void frmResumenMensual::cmbRegimen_Elegido()
{
    if (vacia(cmbRegimen))
        return;
    mCodTipoUsr = codigo(cmbRegimen);
    CargarEPS_SegunRegimen(mCodPais, mCodTipoUsr, cmbAdmin);
}

void frmResumenMensual::cmbAdmin_Elegido()
{
    if (vacia(cmbAdmin))
        return;
    mCodAdmin = codigo(cmbAdmin);
    refrescarDosis();
}

void frmResumenMensual::cmbPais_A_Elegido()
{
    mResidencia.salir(NivelGeo::Pais);
}

void frmResumenMensual::cmbDepto_A_Elegido()
{
    mResidencia.salir(NivelGeo::Depto);
}

void frmResumenMensual::cmbMpio_A_Elegido()
{
    mResidencia.salir(NivelGeo::Mpio);
}

void frmResumenMensual::cmbEtnia_Elegido()
{
    // An empty list is read as code 6, so the key has an ethnicity even without a choice;
    // cmbGrupoPob_Elegido does the same with 5.
    mCodEtnia = vacia(cmbEtnia) ? 6 : codigo(cmbEtnia).toInt();
    refrescarDosis();
}

void frmResumenMensual::cmbGrupoPob_Elegido()
{
    mCodGrupoPob = vacia(cmbGrupoPob) ? 5 : codigo(cmbGrupoPob).toInt();
    refrescarDosis();
}

// Called after a change of administrator, ethnicity or population group, all of them parts of the
// grid's key. It demands the place, the institution and the period, but passes false so that a
// still incomplete set of insurance lists raises no message while the user is filling them in.
void frmResumenMensual::refrescarDosis()
{
    if (vacia(cmbVac_Aplic))
        return;
    mCodVacuna = TraerCodigoVacuna(cmbVac_Aplic->currentText());
    if (Verificar_Campos_Requeridos(false))
        CargarGridAplicacion();
}

// The period boxes are tested here just for being empty. Their range is checked when they are
// left, in txtAno_LostFocus and txtMes_LostFocus. The residence lists are not covered either;
// listasDosisElegidas and listasEsquemas test those.
bool frmResumenMensual::Verificar_Campos_Requeridos(bool pRegimen)
{
    // The insurance and population lists count only for the dose summary.
    if (!RequeridosCompletos({
            {cmbPais, vacia(cmbPais), QStringLiteral("Debe seleccionar el País")},
            {cmbDepto, vacia(cmbDepto), QStringLiteral("Debe seleccionar el Departamento")},
            {cmbMpio, vacia(cmbMpio), QStringLiteral("Debe seleccionar el Municipio")},
            {cmbIPS, vacia(cmbIPS), QStringLiteral("Debe seleccionar la prestadora")},
            {cmbRegimen, vacia(cmbRegimen), QStringLiteral("debe suministrar el régimen"), pRegimen},
            {cmbAdmin, vacia(cmbAdmin), QStringLiteral("debe suministrar la administradora"), pRegimen},
            {cmbEtnia, vacia(cmbEtnia), QStringLiteral("debe suministrar la pertenencia Etnica"), pRegimen},
            {cmbGrupoPob, vacia(cmbGrupoPob), QStringLiteral("debe suministrar el Grupo Poblacional"), pRegimen},
            {txtAno, txtAno->text().isEmpty(), QStringLiteral("debe suministrar el año ")},
            {txtMes, txtMes->text().isEmpty(), QStringLiteral("debe suministrar el mes")},
        }))
        return false;
    return true;
}

// Manual and automatic totals are stored apart, so a change of kind means reading again. The dose
// grid is reread if a vaccine is held and the schedules if an age group is held; the two movement
// grids are reread in any case once there is a period.
void frmResumenMensual::optTipoResumen_Click()
{
    if (txtMes->text().isEmpty() || txtAno->text().isEmpty())
        return;
    if (!mCodVacuna.isEmpty())
        CargarGridAplicacion();
    if (!mCodGrupoEdadTer.isEmpty())
        CargarGridEsquemas();
    CargarGridMovimiento(*mBiol);
    CargarGridMovimiento(*mJer);
}

// Tabs 1 and 2 are the movements, which do not use the insurance and population filters, so those
// fields are hidden and no period is demanded here. The other tabs show the fields again and stop
// at the first missing period box.
void frmResumenMensual::tabResumen_Click(int tab)
{
    if (tab == 1 || tab == 2) {
        mostrarCamposDosis(false);
        CargarGridMovimiento(tab == 1 ? *mBiol : *mJer);
        return;
    }
    mostrarCamposDosis(true);
    if (txtAno->text().isEmpty()) {
        critico(QStringLiteral("Debe registrar el año del resúmen"), txtAno);
        return;
    }
    if (txtMes->text().isEmpty()) {
        critico(QStringLiteral("Debe registrar el mes del resúmen"), txtMes);
        return;
    }
    if (tab == 0 && !vacia(cmbVac_Aplic)) {
        mCodVacuna = TraerCodigoVacuna(cmbVac_Aplic->currentText());
        CargarGridAplicacion();
    }
    CargarGridEsquemas();
}

// Returns false after a message when the year cannot be used, and true for a good or an empty one.
// The tests run from broad to narrow: "0000" fails as 0, a later year fails against the current
// one, and "95" passes both and is caught by its length.
bool frmResumenMensual::txtAno_LostFocus()
{
    const QString t = txtAno->text();
    if (t.isEmpty())
        return true;
    const int a = t.toInt();
    QString error;
    if (a == 0)
        error = QStringLiteral("debe suministrar un año valido");
    else if (a > ResumenMensual::fechaActual().year())
        error = QStringLiteral("el año no debe ser posterior que el año actual");
    else if (t.size() < 4)
        error = QStringLiteral("El año debe contener 4 digitos");
    if (!error.isEmpty()) {
        critico(error, txtAno);
        return false;
    }
    // The reload waits until the other period box and the whole place are filled. Whichever of the
    // two boxes is completed last therefore triggers it.
    if (!txtMes->text().isEmpty() && !vacia(cmbIPS) && !vacia(cmbMpio) && !vacia(cmbDepto) && !vacia(cmbPais))
        Cargar_Grids();
    return true;
}

// A single digit is padded before the checks, so 3 is kept as "03", while 0 becomes "00" and fails
// the range. A later month is refused just within the current year: month 12 of a past year is
// accepted. With the year still empty the range is all that can be tested.
bool frmResumenMensual::txtMes_LostFocus()
{
    QString t = txtMes->text();
    if (t.isEmpty())
        return true;
    if (t.size() == 1) {
        t.prepend(QLatin1Char('0'));
        txtMes->setText(t);
    }
    const int m = t.toInt();
    if (m < 1 || m > 12) {
        critico(QStringLiteral("El mes debe estar entre 1 y 12"), txtMes);
        return false;
    }
    if (txtAno->text().isEmpty())
        return true;
    const QDate hoy = ResumenMensual::fechaActual();
    if (ano() == hoy.year() && m > hoy.month()) {
        critico(QStringLiteral("El mes no debe ser posterior al mes actual"), txtMes);
        return false;
    }
    if (!vacia(cmbIPS) && !vacia(cmbMpio) && !vacia(cmbDepto) && !vacia(cmbPais))
        Cargar_Grids();
    return true;
}

// Reloads the grid of the tab in view and then, whatever the tab, the dose grid if a vaccine is
// chosen. It is called when the place and the period are complete, so its callees can build their
// keys.
void frmResumenMensual::Cargar_Grids()
{
    const int tab = tabResumen->currentIndex();
    if (tab == 1 || tab == 2) {
        Movimiento& m = tab == 1 ? *mBiol : *mJer;
        CargarGridMovimiento(m);
        if (!vacia(m.cmbProducto))
            cmbProducto_Elegido(m);
    } else if (tab == 3) {
        CargarGridEsquemas();
    }
    if (!vacia(cmbVac_Aplic)) {
        mCodVacuna = TraerCodigoVacuna(cmbVac_Aplic->currentText());
        CargarGridAplicacion();
    }
}

// Leaving discards what was typed and not saved: the user's staged rows are deleted, so they do
// not linger for a later session. A failed delete is reported and the window still closes.
void frmResumenMensual::cmdCancelar_Click()
{
    if (MsgBox(QStringLiteral("¿Está seguro de salir del resumen mensual ? Es posible que pierda datos no grabados."),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumenVacXVac_import WHERE strGUI = ?"), {gUsuario}))
        Mostrar_Error(ubicacion("cmdCancelar_Click"));
    // The base class is named on purpose. This dialog's own reject() calls cmdCancelar_Click, so
    // an unqualified call would ask the question again without end.
    QDialog::reject();
}

// Qt routes both Escape and the window's close button to reject(). Overriding it sends them
// through the same question and clean-up as the cancel button.
void frmResumenMensual::reject()
{
    cmdCancelar_Click();
}

// ---------------------------------------------------------------- dose grid

void frmResumenMensual::cmbVac_Aplic_Elegido()
{
    const QString nombre = cmbVac_Aplic->currentText();
    // The same vaccine chosen again keeps what was typed.
    if (nombre == mAntVacuna && grdResumen->isVisible())
        return;
    // mDatosPendientes is set by confirmarCelda and cleared by a save or a new build. If the user
    // answers no, the list goes back to the former vaccine and the method returns before any
    // build, so the grid and its staged values stay.
    if (nombre != mAntVacuna && !mAntVacuna.isEmpty() && mDatosPendientes) {
        if (MsgBox(QStringLiteral("Aún tiene información pendiente por GRABAR, si cambia de vacuna sin antes grabar "
                                  "perderá los datos registrados.\nRealmente desea cambiar de vacuna ? "),
                   Icono::Ninguno, Botones::SiNo) != Respuesta::Si) {
            mostrarTexto(cmbVac_Aplic, mAntVacuna);
            cmdEliminar->hide();
            return;
        }
    }
    if (nombre.isEmpty())
        return;
    mCodVacuna = TraerCodigoVacuna(nombre);
    if (!Verificar_Campos_Requeridos(true))
        return;
    // The vaccine is remembered only once the required fields are complete. If one is missing,
    // choosing the same vaccine again after filling it in still counts as a new choice and builds
    // the grid.
    mAntVacuna = nombre;
    CargarGridAplicacion();
}

// Reduces the grid to its corner title and one row. Emptying mFilas matters as much as clearing
// the cells: abrirCelda and confirmarCelda check their row against it, so a bare grid accepts no
// digits.
void frmResumenMensual::TitulosGridAplicacion()
{
    txtDato->hide();
    grdResumen->clearContents();
    grdResumen->setRowCount(1);
    if (grdResumen->columnCount() < 1)
        grdResumen->setColumnCount(1);
    QStringList titulos{kTituloEsquina};
    for (int c = 1; c < grdResumen->columnCount(); ++c)
        titulos << QString();
    grdResumen->setHorizontalHeaderLabels(titulos);
    mFilas.clear();
}

// Builds the dose grid in stages: armarGrillaAplicacion lays out the cells at 0,
// ponerGuardadasAplicacion puts in the stored totals, recalcularTotales sums them and
// Establecer_GruposEdad_Aplicacion_OK opens the cells the schedule allows. It works from
// mCodVacuna and not from the text of the vaccine list, so callers must have set the code
// beforehand.
void frmResumenMensual::CargarGridAplicacion()
{
    // Checks first: a build they stop leaves the user's staging as it was.
    if (!optTipoResumen_0->isChecked() && !optTipoResumen_1->isChecked()) {
        critico(QStringLiteral("Debe seleccionar el tipo de resúmen que desea actualizar o consultar"));
        return;
    }
    if (!listasElegidas({{cmbPais_A, "Debe seleccionar el País"},
                         {cmbDepto_A, "Debe seleccionar el Departamento"},
                         {cmbMpio_A, "Debe seleccionar el Municipio"},
                         {cmbIPS, "Debe seleccionar la prestadora"}}))
        return;
    // Past the checks every build empties the user's staging, whichever way it
    // ends. Where the stored rows are copied in, the clear goes with the copy
    // (one statement on the server, one transaction on the desktop engine), so it
    // waits until the build knows whether it copies; every other way out clears
    // it alone. Nothing before the copy reads the staging.
    bool stagingPorVaciar = true;
    // The flag goes down before the delete runs, so a delete that fails is reported once and not
    // tried again by the scope guard.
    const auto vaciarStaging = [this, &stagingPorVaciar] {
        stagingPorVaciar = false;
        if (gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumenVacXVac_import WHERE strGUI = ?"), {gUsuario}))
            return true;
        Mostrar_Error(ubicacion("CargarGridAplicacion"));
        return false;
    };
    // Covers the returns below, error exits included. It uses stagingPorVaciar and vaciarStaging
    // by reference, so it must stay declared after both: locals are destroyed in reverse order,
    // and the guard has to run while they still exist.
    const auto alSalir = qScopeGuard([&] {
        if (stagingPorVaciar)
            vaciarStaging();
    });
    mCodGredad.clear();
    mTipoApli.clear();
    mNumApli = 0;
    mDatosPendientes = false;

    // Runs on engine "A" alone, and only after testing that a function is installed. It receives
    // the period and the vaccine, and a false result stops the build.
    if (gMotorBD == QLatin1String("A") && depuradorResumenDosis() &&
        !depuradorResumenDosis()(ano(), mes(), mCodVacuna)) {
        Mostrar_Error(ubicacion("CargarGridAplicacion"));
        return;
    }

    // Everything is hidden while the grid is being rebuilt, and the early returns that follow
    // leave it so. accionPermitida refuses a button that is not visible, so a grid that was not
    // completed cannot be saved or deleted from.
    grdResumen->hide();
    lbl_dosis->hide();
    cmdGrabar->hide();
    cmdReporte_Dosis->hide();
    cmdEliminar->hide();
    if (vacia(cmbVac_Aplic))
        return;
    // Used when the chosen vaccine cannot have a grid. Forgetting mAntVacuna makes the next choice
    // count as a first one, with no question about pending data.
    const auto recargarVacunas = [this] {
        CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                    cmbVac_Aplic);
        mAntVacuna.clear();
        cmbVac_Aplic->setFocus();
    };
    if (!TieneEsquema(mCodVacuna)) {
        critico(QStringLiteral("Esta vacuna no tiene esquema de vacunación asociado"));
        recargarVacunas();
        return;
    }
    TitulosGridAplicacion();

    bool ok = true;
    const Filas grupos = gruposEdadAplicacion(&ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarGridAplicacion"));
        return;
    }
    if (grupos.isEmpty()) {
        MsgBox(QStringLiteral("La vacuna  ") + cmbVac_Aplic->currentText() +
                   QStringLiteral("  no tiene grupos de edad asociados"),
               Icono::Critico, Botones::Aceptar, kVerifique);
        recargarVacunas();
        cmdEliminar->setEnabled(false);
        return;
    }

    armarGrillaAplicacion(grupos);
    grdResumen->show();
    lbl_dosis->show();
    cmdGrabar->show();
    cmdReporte_Dosis->show();
    cmdEliminar->show();

    // The grid can be built without a regime or an administrator, for instance from a tab change.
    // It then shows zeros: the stored rows are not read, because the key would be incomplete, and
    // deletion is not offered.
    const bool filtrosCompletos =
        !vacia(cmbPais) && !vacia(cmbDepto) && !vacia(cmbMpio) && !vacia(cmbAdmin) && !vacia(cmbRegimen) &&
        !txtAno->text().isEmpty() && !txtMes->text().isEmpty() && !vacia(cmbPais_A) && !vacia(cmbDepto_A) &&
        !vacia(cmbMpio_A) && !vacia(cmbVac_Aplic) && !vacia(cmbEtnia) && !vacia(cmbGrupoPob);
    if (!filtrosCompletos) {
        cmdEliminar->hide();
        if (!vaciarStaging())
            return;
    } else {
        const Filas guardadas = dosisGuardadasAplicacion(&ok);
        if (!ok) {
            Mostrar_Error(ubicacion("CargarGridAplicacion"));
            return;
        }
        if (!guardadas.isEmpty()) {
            // The variant for the municipality is taken when there is no institution code. Both
            // loaders accept the same arguments, which lets one call serve the two.
            const bool conIps = !vacia(cmbIPS) && !mCodIPS.trimmed().isEmpty();
            // A failed copy leaves the staging as it was; leaving the build clears it.
            const auto cargar = conIps ? &RecargarResumenDosis_Temp : &RecargarResumenDosis_Temp_mpio;
            if (!cargar(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodIPS, mCodAdmin, mCodTipoUsr, ano(),
                        mes(), mCodPais_Usrs, mCodDepto_Usrs, mCodMpio_Usrs, mCodVacuna, automatico(),
                        mCodRegion_Usrs, mCodSubReg_Usrs, mCodEtnia, mCodGrupoPob, sectorDosis(), gUsuario)) {
                Mostrar_Error(ubicacion("CargarGridAplicacion"));
                return;
            }
            // The copy has already replaced the user's staging. Leaving the flag up would make the
            // scope guard delete the rows just copied, so it goes down here, and only after the
            // copy succeeded.
            stagingPorVaciar = false;
            habilitar(cmdGrabar, true);
            habilitar(cmdEliminar, true);
            ponerGuardadasAplicacion(guardadas);
        } else {
            if (!vaciarStaging())
                return;
            // With nothing stored, a manual summary may be started but an automatic one may not,
            // and there is nothing to delete. When rows exist, as in the branch above, both kinds
            // may be saved and deleted, always within the user's permission.
            habilitar(cmdGrabar, !automatico());
            cmdEliminar->setEnabled(false);
        }
        recalcularTotales();
    }
    Establecer_GruposEdad_Aplicacion_OK();
    // Column 0 holds the row labels, so the first cell for data is row 0, column 1.
    grdResumen->setCurrentCell(0, 1);
    grdResumen->setFocus();
    mDatosPendientes = false;
    mCodGredad.clear();
    mTipoApli.clear();
    mNumApli = 0;
}

// The vaccine's age groups of the monthly summary: the grid's columns.
Filas frmResumenMensual::gruposEdadAplicacion(bool* ok) const
{
    // The order of these rows becomes the order of the columns: the first group goes to column 1,
    // the second to column 2. armarGrillaAplicacion also keeps the codes in this order.
    return gConexion.consultar(
        QStringLiteral("SELECT tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad, "
                       "tblGruposEdad_Todos.intEdadIni, tblGruposEdad_Todos.intEdadFin FROM (tblGruposEdadXVac "
                       "INNER JOIN tblVacunas ON tblGruposEdadXVac.strCodVacuna = tblVacunas.strCodVacuna) INNER JOIN "
                       "tblGruposEdad_Todos ON tblGruposEdadXVac.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad "
                       "WHERE tblGruposEdadXVac.strCodVacuna = ? AND tblGruposEdadXVac.logResumen = ") +
            gVerdadero + QStringLiteral(" ORDER BY tblGruposEdad_Todos.strNomGrupoEdad"),
        {mCodVacuna}, ok);
}

// The stored totals of the grid's filters.
Filas frmResumenMensual::dosisGuardadasAplicacion(bool* ok) const
{
    // CondicionResumenXVac writes the condition and fills valores together, so the two have to be
    // used as a pair. Any extra placeholder must come after the condition, with its value appended
    // at the end.
    const ClaveResumenXVac k = claveGrilla();
    QVariantList valores;
    const QString cond = CondicionResumenXVac(k, valores);
    return gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas FROM tblResumenVacXVac "
                       "WHERE ") +
            cond + QStringLiteral(" ORDER BY strCodGredad, strCodTipoApli, intNumApli"),
        valores, ok);
}

// The dose grid's rows (newborn or additional applications, doses, boosters) and
// columns (the vaccine's age groups), every cell at 0 and closed.
void frmResumenMensual::armarGrillaAplicacion(const Filas& grupos)
{
    // Each row keeps its application with the grid, so schedules of ten or more
    // doses work.
    QStringList rotulos;
    // Rows go in the order A, D, R, and mFilas[r] describes grid row r. With one additional
    // application, three doses and two boosters it holds A1, D1, D2, D3, R1 and R2, and the total
    // row comes after them at index 6 without an entry of its own.
    for (int i = 1; i <= gVacCantAdicionales; ++i) {
        mFilas.append({QStringLiteral("A"), 1});
        rotulos << kTituloRecienNacido;
    }
    for (int i = 1; i <= gVacCantDosis; ++i) {
        mFilas.append({QStringLiteral("D"), i});
        rotulos << QString::number(i) + QStringLiteral("a. Dosis");
    }
    for (int i = 1; i <= gVacCantRefuerzos; ++i) {
        mFilas.append({QStringLiteral("R"), i});
        rotulos << QString::number(i) + QStringLiteral("o. Refuerzo");
    }
    const int nFilas = int(mFilas.size());
    const int g = int(grupos.size());
    // Entry c of these two lists belongs to grid column c + 1, since column 0 holds the labels.
    // The other grid methods rely on that shift and on both lists having the same length.
    mGruposEdadColumna.clear();
    mRangosEdadColumna.clear();
    QList<ResumenMensual::GrupoColumna> columnas;
    QStringList titulos{kTituloEsquina};
    for (const Fila& f : grupos) {
        titulos << f.texto(u"strNomGrupoEdad");
        mGruposEdadColumna << f.texto(u"strCodGrupoEdad");
        // The age range is kept as text, start and end joined by a hyphen: 12 and 23 give "12-23".
        // abrirCelda looks for the exact text "0-0" on the newborn rows, so the format cannot
        // change in one place alone.
        mRangosEdadColumna << QStringLiteral("%1-%2").arg(f.entero(u"intEdadIni")).arg(f.entero(u"intEdadFin"));
        ResumenMensual::GrupoColumna col;
        col.codigo = f.texto(u"strCodGrupoEdad");
        col.nombre = f.texto(u"strNomGrupoEdad");
        if (!f.esNulo(u"intEdadIni"))
            col.edadIni = int(f.entero(u"intEdadIni"));
        if (!f.esNulo(u"intEdadFin"))
            col.edadFin = int(f.entero(u"intEdadFin"));
        columnas << col;
    }
    titulos << kTituloTotalColumna;
    // Besides the g age groups there is the label column and the total column: four groups give
    // six columns, with the totals in column 5, which is g + 1. The count is set before the titles
    // because Qt ignores labels for columns that do not exist yet.
    grdResumen->setColumnCount(g + 2);
    grdResumen->setHorizontalHeaderLabels(titulos);
    grdResumen->setRowCount(nFilas + 1);
    rotulos << kTituloTotalFila;
    for (int r = 0; r <= nFilas; ++r) {
        QTableWidgetItem* rot = celda(grdResumen, r, 0);
        rot->setText(rotulos[r]);
        rot->setData(kRolAbierta, false);
        for (int c = 1; c <= g + 1; ++c) {
            QTableWidgetItem* it = celda(grdResumen, r, c);
            it->setText(QStringLiteral("0"));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setData(kRolAbierta, false);
            it->setBackground(kCeldaCerrada);
        }
    }
}

// The stored totals into the cells of their application and age group.
void frmResumenMensual::ponerGuardadasAplicacion(const Filas& guardadas)
{
    const int nFilas = int(mFilas.size());
    for (const Fila& f : guardadas) {
        const QString tipo = f.texto(u"strCodTipoApli");
        const int num = int(f.entero(u"intNumApli"));
        const int c = int(mGruposEdadColumna.indexOf(f.texto(u"strCodGredad")));
        // A stored total whose age group is no longer a column of this vaccine is left out, and so
        // it does not enter the sums shown either.
        if (c < 0)
            continue;
        for (int r = 0; r < nFilas; ++r) {
            // Doses and boosters match by type and number. Type A matches by type alone, because
            // its rows carry the number 1 whatever number was stored.
            const bool esta = mFilas[r].tipo == tipo && (tipo == QLatin1String("A") || mFilas[r].numero == num);
            // Only a cell still at 0 is filled, so when two stored rows fall on the same cell the
            // first non-zero one stays: 12 followed by 5 shows 12.
            if (esta && textoCelda(grdResumen, r, c + 1) == QLatin1String("0"))
                celda(grdResumen, r, c + 1)->setText(QString::number(f.entero(u"lngTotAplicadas")));
        }
    }
}

// Opens the cells where the vaccine's schedule allows a dose, comparing the age range of each
// column with the age window of the row's application. If the schedule cannot be read, the cells
// keep the closed state given by armarGrillaAplicacion and nothing can be typed.
void frmResumenMensual::Establecer_GruposEdad_Aplicacion_OK()
{
    bool ok = true;
    const Filas esquema = gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, intValorApli, intEdad_I, strMedida_Edad_I, intEdad_F, "
                       "strMedida_Edad_F FROM tblEsquemasVac WHERE strCodVacuna = ?"),
        {mCodVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("Establecer_GruposEdad_Aplicacion_OK"));
        return;
    }
    for (int r = 0; r < mFilas.size(); ++r) {
        // Points into esquema, which lives until the method ends. If several schedule rows fit,
        // the last one counts; if none does, the pointer stays null and the whole row is closed.
        const Fila* ventana = nullptr;
        for (const Fila& f : esquema)
            if (f.texto(u"strCodTipoApli") == mFilas[r].tipo && f.entero(u"intValorApli") == mFilas[r].numero)
                ventana = &f;
        for (int c = 0; c < mGruposEdadColumna.size(); ++c) {
            bool abierta = false;
            if (ventana) {
                ResumenMensual::GrupoColumna g;
                // Takes the text apart again: "12-23" gives 12 and 23, and a missing part reads as
                // 0. The hyphen is the separator, so the ages must not be negative.
                const QStringList rango = mRangosEdadColumna[c].split(QLatin1Char('-'));
                g.edadIni = rango.value(0).toInt();
                g.edadFin = rango.value(1).toInt();
                ResumenMensual::VentanaEsquema w;
                // A null age leaves the field at its default, so CeldaAbierta can tell a missing
                // limit from a stored number.
                if (!ventana->esNulo(u"intEdad_I"))
                    w.edadIni = int(ventana->entero(u"intEdad_I"));
                if (!ventana->esNulo(u"intEdad_F"))
                    w.edadFin = int(ventana->entero(u"intEdad_F"));
                w.unidadIni = ventana->texto(u"strMedida_Edad_I");
                w.unidadFin = ventana->texto(u"strMedida_Edad_F");
                abierta = ResumenMensual::CeldaAbierta(mFilas[r].tipo, g, w);
            }
            QTableWidgetItem* it = celda(grdResumen, r, c + 1);
            // The role decides whether a digit is accepted and the colour shows it to the user;
            // they are set together so that they do not drift apart.
            it->setData(kRolAbierta, abierta);
            it->setBackground(abierta ? kCeldaAbierta : kCeldaCerrada);
        }
    }
}

// Sums the texts of the cells, so it has to run after any change to them. With rows 2, 3 and 1, 4
// the columns give 3 and 7, the rows 5 and 5, and the corner 10. The corner is accumulated from
// the columns, which equals the sum of the rows. A text that is not a number counts as 0.
void frmResumenMensual::recalcularTotales()
{
    const int nFilas = int(mFilas.size());
    const int g = int(mGruposEdadColumna.size());
    qint64 general = 0;
    for (int c = 1; c <= g; ++c) {
        qint64 s = 0;
        for (int r = 0; r < nFilas; ++r)
            s += textoCelda(grdResumen, r, c).toLongLong();
        celda(grdResumen, nFilas, c)->setText(QString::number(s));
        general += s;
    }
    for (int r = 0; r < nFilas; ++r) {
        qint64 s = 0;
        for (int c = 1; c <= g; ++c)
            s += textoCelda(grdResumen, r, c).toLongLong();
        celda(grdResumen, r, g + 1)->setText(QString::number(s));
    }
    celda(grdResumen, nFilas, g + 1)->setText(QString::number(general));
}

// Opens the editor over the current cell with the digit that was typed. The value in the cell is
// not changed here: it is replaced when confirmarCelda has staged the new one, and it survives if
// the editor is left.
void frmResumenMensual::abrirCelda(const QString& digito)
{
    const int r = grdResumen->currentRow();
    const int c = grdResumen->currentColumn();
    const int g = int(mGruposEdadColumna.size());
    // The labels and the totals take nothing.
    if (r < 0 || c < 1 || r >= mFilas.size() || c > g)
        return;
    QTableWidgetItem* it = celda(grdResumen, r, c);
    if (!it->data(kRolAbierta).toBool()) {
        critico(QStringLiteral("Según el esquema de vacunación, no es permitido registrar dosis aplicadas en esta celda"));
        return;
    }
    // A second condition for type A rows: even where the schedule opens the cell, the column must
    // be the group whose range is "0-0".
    if (mFilas[r].tipo == QLatin1String("A") && mRangosEdadColumna.value(c - 1) != QLatin1String("0-0")) {
        critico(QStringLiteral("Las dosis de recien nacido solo se permiten para menores de 1 año"));
        return;
    }
    // The position is remembered because the write must go to the cell the editor was opened for,
    // whatever cell is current when Enter arrives.
    mFila = r;
    mColumna = c;
    txtDato->setText(digito);
    const QRect rect = grdResumen->visualItemRect(it);
    txtDato->setGeometry(rect);
    txtDato->show();
    txtDato->raise();
    // The focus reason matters: with a Tab reason QLineEdit selects its text, and the next digit
    // would replace the first. With the cursor at the end, 1 followed by 2 gives 12.
    txtDato->setFocus(Qt::OtherFocusReason);
    txtDato->setCursorPosition(int(txtDato->text().size()));
    mCeldaAbierta = true;
}

// Takes the typed value through four steps: stage it, show it, renew the totals and move to the
// next cell. It returns at once if no editor is open or the grid has since been reset.
void frmResumenMensual::confirmarCelda()
{
    if (!mCeldaAbierta || mFila < 0 || mFila >= mFilas.size())
        return;
    // The text is copied and the flag cleared before the editor is hidden, because hiding a
    // focused widget sends it FocusOut, and eventFilter reacts to that while this method is still
    // running.
    const QString texto = txtDato->text();
    mCeldaAbierta = false;
    txtDato->hide();
    grdResumen->setFocus();
    const int total = texto.isEmpty() ? 0 : texto.toInt();
    mTipoApli = mFilas[mFila].tipo;
    mNumApli = mFilas[mFila].numero;
    mCodGredad = mGruposEdadColumna.value(mColumna - 1);

    // Staged first: the cell shows a value only once it is staged.
    ClaveResumenXVac k = claveGrilla();
    // These three fields narrow the grid's key to a single cell, so the count below concerns just
    // that application and age group.
    k.tipoApli = mTipoApli;
    k.numApli = mNumApli;
    k.grupoEdad = mCodGredad;
    QVariantList valores;
    const QString cond = CondicionResumenXVac(k, valores);
    bool ok = true;
    // Tells whether the cell is already staged for this user: 0 leads to an insert, anything else
    // to an update. The user's value is appended last because its placeholder comes after the
    // condition.
    const qint64 tr = gConexion
                          .escalar(QStringLiteral("SELECT COUNT(strCodPais) AS TR FROM tblResumenVacXVac_import WHERE ") +
                                       cond + QStringLiteral(" AND strGUI = ?"),
                                   valores << gUsuario, &ok)
                          .toLongLong();
    // An empty institution code is written as a single space. The trimmed test treats both forms
    // as no institution and picks the update for the municipality; the insert has one form for
    // both cases.
    const QString ips = mCodIPS.isEmpty() ? QStringLiteral(" ") : mCodIPS;
    const bool sinIps = ips.trimmed().isEmpty();
    const auto escribir = tr == 0 ? &sp_IngresarResumenDosis_temp
                                  : (sinIps ? &sp_ModificarResumenDosis_temp_mpio : &sp_ModificarResumenDosis_temp);
    // A failed count stops the write, since it could not tell an insert from an update. On any
    // failure the cell keeps its former value and is selected again, so the user can retype it.
    if (!ok || !escribir(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, ips, mCodAdmin, mCodTipoUsr, ano(),
                         mes(), mCodPais_Usrs, mCodDepto_Usrs, mCodMpio_Usrs, mCodVacuna, mTipoApli, mNumApli,
                         mCodGredad, total, automatico(), mCodRegion_Usrs, mCodSubReg_Usrs, mCodEtnia, mCodGrupoPob,
                         sectorDosis(), gUsuario)) {
        Mostrar_Error(ubicacion("txtDato_KeyPress"));
        grdResumen->setCurrentCell(mFila, mColumna);
        return;
    }
    celda(grdResumen, mFila, mColumna)->setText(QString::number(total));
    recalcularTotales();
    // Enter works down the column and then starts the next one at the top: with three rows, row 2
    // of column 1 leads to row 0 of column 2. After the last age group it lands on the total
    // column, where abrirCelda accepts nothing; the minimum keeps the position inside the table.
    const int ultimaFila = int(mFilas.size()) - 1;
    if (mFila < ultimaFila)
        grdResumen->setCurrentCell(mFila + 1, mColumna);
    else
        grdResumen->setCurrentCell(0, std::min(mColumna + 1, grdResumen->columnCount() - 1));
    grdResumen->setFocus();
    mDatosPendientes = true;
}

// The order is part of the contract. The schedule methods take mid(3) to start at the institution,
// and cmdGrabar_Esq_Click inserts its own entry at index 6 of that remainder. Adding or moving an
// entry here shifts both.
QList<std::pair<QComboBox*, const char*>> frmResumenMensual::listasFiltro() const
{
    return {
        {cmbPais, "Debe seleccionar el País"},
        {cmbDepto, "Debe seleccionar el Departamento"},
        {cmbMpio, "Debe seleccionar el Municipio"},
        {cmbIPS, "Debe seleccionar la prestadora"},
        {cmbRegimen, "Debe seleccionar el régimen"},
        {cmbAdmin, "Debe seleccionar la Administradora"},
        {cmbPais_A, "Debe seleccionar el País de residencia"},
        {cmbDepto_A, "Debe seleccionar el Departamento de residencia"},
        {cmbMpio_A, "Debe seleccionar el Municipio de residencia"},
        {cmbEtnia, "Debe seleccionar la Pertenencia Etnica"},
        {cmbGrupoPob, "Debe seleccionar el grupo poblacional"},
    };
}

// Common gate of the save and delete buttons, tested before any message about the lists.
// Visibility counts because the dose buttons are hidden while there is no finished grid;
// conRegimen says whether the insurance and population lists are demanded at this point.
bool frmResumenMensual::accionPermitida(QPushButton* boton, bool conRegimen)
{
    if (!permitido(boton) || !boton->isVisible())
        return false;
    if (!Verificar_Campos_Requeridos(conRegimen))
        return false;
    if (!optTipoResumen_0->isChecked() && !optTipoResumen_1->isChecked()) {
        critico(QStringLiteral("Debe seleccionar el tipo de resúmen"));
        return false;
    }
    return true;
}

// Adds the residence lists to what accionPermitida has tested; they are part of the key, and a
// missing one would address other rows.
bool frmResumenMensual::listasDosisElegidas(bool conVacuna)
{
    auto listas = listasFiltro();
    if (conVacuna)
        listas.append({cmbVac_Aplic, "Debe seleccionar la vacuna "});
    return listasElegidas(listas);
}

// Saves what is staged and does not read the grid: the rows copied in by the build plus the cells
// confirmed since. A value still in the editor is not included, as it is staged only on Enter.
void frmResumenMensual::cmdGrabar_Click()
{
    if (!accionPermitida(cmdGrabar, true))
        return;
    if (!listasDosisElegidas(true))
        return;
    if (MsgBox(kPreguntaCorrectos, Icono::Ninguno, Botones::SiNo, kVerifique) == Respuesta::Si) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool conInstitucion = !mCodIPS.trimmed().isEmpty();
        const bool hecho = ResumenMensual::TransferirResumenDosis(gUsuario, ano(), mes(), conInstitucion);
        // The cursor is restored before either message appears, so the user does not answer a box
        // under the wait cursor.
        QApplication::restoreOverrideCursor();
        if (!hecho) {
            Mostrar_Error(ubicacion("cmdGrabar_Click"));
        } else {
            MsgBox(QStringLiteral("Resumen Actualizado exitosamente"), Icono::Informacion);
            mDatosPendientes = false;
            habilitar(cmdEliminar, true);
        }
    }
    mCodGredad.clear();
    mTipoApli.clear();
    mNumApli = 0;
}

// Deletes the stored and the staged totals of the vaccine for the current filters, after checking
// permission, required fields and the user's answer.
void frmResumenMensual::cmdEliminar_Click()
{
    if (!accionPermitida(cmdEliminar, true))
        return;
    if (vacia(cmbVac_Aplic)) {
        critico(QStringLiteral("Debe seleccionar la vacuna "), cmbVac_Aplic);
        return;
    }
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar los datos de esta vacuna ?"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // The vaccine is the one the list shows now.
    mCodVacuna = TraerCodigoVacuna(cmbVac_Aplic->currentText());
    if (mCodVacuna.isEmpty()) {
        critico(QStringLiteral("Debe seleccionar la vacuna "), cmbVac_Aplic);
        return;
    }
    bool hecho = false;
    {
        // Stored and staged rows go in one transaction: staged rows left behind would be there for
        // the next save to transfer. Each step runs only if the one before succeeded, and the
        // commit is the last, so hecho is true only when everything held. The inner block destroys
        // t before any message is shown.
        Transaccion t;
        hecho = t.iniciada() &&
                sp_EliminarResumenDosis(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodIPS, mCodAdmin,
                                        mCodTipoUsr, ano(), mes(), mCodPais_Usrs, mCodDepto_Usrs, mCodMpio_Usrs,
                                        mCodVacuna, automatico(), mCodRegion_Usrs, mCodSubReg_Usrs, mCodEtnia,
                                        mCodGrupoPob, sectorDosis()) &&
                sp_EliminarResumenDosis_temp(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodIPS,
                                             mCodAdmin, mCodTipoUsr, ano(), mes(), mCodPais_Usrs, mCodDepto_Usrs,
                                             mCodMpio_Usrs, mCodVacuna, automatico(), mCodRegion_Usrs,
                                             mCodSubReg_Usrs, mCodEtnia, mCodGrupoPob, sectorDosis(), gUsuario) &&
                t.confirmar();
    }
    if (!hecho) {
        Mostrar_Error(ubicacion("cmdEliminar_Click"));
        return;
    }
    MsgBox(QStringLiteral("Resumen eliminado exitosamente"), Icono::Informacion);
    // Also empties mFilas, so the bare grid takes no digits until it is built again.
    TitulosGridAplicacion();
    cmbVac_Aplic->setFocus();
}

// Tests the permission and the visibility but not the filters: TomarFiltros passes on whichever
// lists have a choice, so a report can be requested with a partial filter. cmdReporte_Esq_Click
// works the same way.
void frmResumenMensual::cmdReporte_Dosis_Click()
{
    if (permitido(cmdReporte_Dosis) && cmdReporte_Dosis->isVisible())
        TomarFiltros(41, QStringLiteral(" Resumen mensual de dosis aplicadas "));
}

// ---------------------------------------------------------------- completed schedules

bool frmResumenMensual::listasEsquemas()
{
    return listasElegidas(listasFiltro());
}

// Appends to v one value per placeholder, in the order of the text, so any column added must be
// added to both at the same position. With an age group held there are 19 values and the condition
// addresses one row; without it there are 18 and it covers all the groups of the filters.
QString frmResumenMensual::condicionEsquemas(QVariantList& v) const
{
    QString s = QStringLiteral(
        " WHERE strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? AND strCodMpio = ? AND "
        "strCodPrestador = ? AND intAño = ? AND intMes = ? AND strCodTipoUsr = ? AND strCodAdmin = ? AND "
        "strCodPais_Usrs = ? AND strCodRegion_Usrs = ? AND strCodDepto_Usrs = ? AND strCodSubReg_Usrs = ? AND "
        "strCodMpio_Usrs = ?");
    v << mCodPais << mCodRegion << mCodDepto << mCodSubReg << mCodMpio << mCodIPS << ano() << mes() << mCodTipoUsr
      << mCodAdmin << mCodPais_Usrs << mCodRegion_Usrs << mCodDepto_Usrs << mCodSubReg_Usrs << mCodMpio_Usrs;
    if (!mCodGrupoEdadTer.isEmpty()) {
        s += QStringLiteral(" AND strCodGredad = ?");
        v << mCodGrupoEdadTer;
    }
    s += QStringLiteral(" AND logAutomatico = ? AND strCodEtnia = ? AND strCodGrupoPob = ?");
    v << automatico() << mCodEtnia << mCodGrupoPob;
    return s;
}

// Lists the completed schedules of the filters. The held age group is cleared first, otherwise
// condicionEsquemas would restrict the list to that group.
void frmResumenMensual::CargarGridEsquemas()
{
    mCodGrupoEdadTer.clear();
    // The lists from the institution on.
    if (!listasElegidas(listasFiltro().mid(3)))
        return;
    // The old rows go before the second check, so if a list is missing the table is empty and does
    // not show totals of other filters.
    grdEsqueTer->clearContents();
    grdEsqueTer->setRowCount(0);
    MsgBox(QStringLiteral("Presione tecla para cargar Esquemas Terminados"), Icono::Informacion);
    if (!listasEsquemas())
        return;
    QVariantList v;
    // Building the text also fills v, so the statement is completed before the values are handed
    // to the query.
    const QString sql = QStringLiteral("SELECT tblGruposEdad_Todos.strNomGrupoEdad AS GrupoEdad, "
                                       "tblResumen_EsqTer.lngTotal FROM tblResumen_EsqTer INNER JOIN "
                                       "tblGruposEdad_Todos ON tblResumen_EsqTer.strCodGredad = "
                                       "tblGruposEdad_Todos.strCodGrupoEdad") +
                        condicionEsquemas(v) + QStringLiteral(" ORDER BY tblGruposEdad_Todos.strNomGrupoEdad");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarGridEsquemas"));
        return;
    }
    llenarGrilla(grdEsqueTer, {QStringLiteral("GrupoEdad"), QStringLiteral("lngTotal")}, filas);
    habilitar(cmdEliminar_Esq, !filas.isEmpty());
    mCodGrupoEdadTer.clear();
}

// Gives the code already held and reads the list only when none is held. A caller that needs the
// group shown at this moment must therefore clear mCodGrupoEdadTer first, as the save and the
// delete do. Without a choice in the list the result is empty.
QString frmResumenMensual::codigoGrupoEdadTer()
{
    if (vacia(cmbGrupoEdad))
        return {};
    if (mCodGrupoEdadTer.isEmpty())
        mCodGrupoEdadTer = codigo(cmbGrupoEdad);
    return mCodGrupoEdadTer;
}

// Shows the stored total of the chosen group. The code is taken before the query because
// condicionEsquemas uses it to narrow the condition to one row.
void frmResumenMensual::cmbGrupoEdad_Elegido()
{
    mCodGrupoEdadTer = codigo(cmbGrupoEdad);
    // Set before any exit, so a missing filter, a failed read or a group with no stored row all
    // leave 0 and not the total of the former group.
    txtTotal->setText(QStringLiteral("0"));
    if (mCodGrupoEdadTer.isEmpty()) {
        cmdEliminar_Esq->setEnabled(false);
        return;
    }
    // Without a valid period nothing is read.
    if (ano() <= 0 || mes() < 1 || mes() > 12)
        return;
    const std::pair<QComboBox*, bool> listas[] = {{cmbPais, true}, {cmbDepto, true}, {cmbMpio, true},
                                                   {cmbIPS, true}, {cmbRegimen, true}, {cmbAdmin, true},
                                                   {cmbPais_A, true}, {cmbDepto_A, true}, {cmbMpio_A, true},
                                                   {cmbEtnia, true}, {cmbGrupoPob, true}};
    for (const auto& l : listas)
        if (vacia(l.first)) {
            listasEsquemas();
            return;
        }
    QVariantList v;
    bool ok = true;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT tblResumen_EsqTer.lngTotal FROM tblResumen_EsqTer") + condicionEsquemas(v), v, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmbGrupoEdad_LostFocus"));
        return;
    }
    if (fila)
        txtTotal->setText(QString::number(fila->entero(u"lngTotal")));
}

// Brings a row of the table into the edit fields. A click outside the rows or on a blank one
// resets them instead: no group, total 0 and the delete button off.
void frmResumenMensual::grdEsqueTer_Click(int fila)
{
    const QString nombre = textoCelda(grdEsqueTer, fila, 0);
    if (fila < 0 || nombre.isEmpty()) {
        CargarGruposEdadResumen();
        txtTotal->setText(QStringLiteral("0"));
        cmdEliminar_Esq->setEnabled(false);
        return;
    }
    // The table holds just names and totals, so the group is found by name and its code is taken
    // from the list. The name may be missing there: the list is limited to groups marked with
    // logResumen, while the table shows whatever was stored.
    const int i = cmbGrupoEdad->findText(nombre);
    if (i < 0) {
        critico(QStringLiteral("El grupo de edad seleccionado ya no hace parte de los esquemas terminados"));
        return;
    }
    cmbGrupoEdad->setCurrentIndex(i);
    mCodGrupoEdadTer = codigo(cmbGrupoEdad);
    txtTotal->setText(textoCelda(grdEsqueTer, fila, 1));
    habilitar(cmdEliminar_Esq, true);
}

// Writes one age group straight to its table, without staging. The steps are checks, confirmation,
// group code, insert or update, and then a reload that leaves the fields ready for the next group.
void frmResumenMensual::cmdGrabar_Esq_Click()
{
    if (!accionPermitida(cmdGrabar_Esq, false))
        return;
    auto listas = listasFiltro().mid(3);
    listas.insert(6, {cmbGrupoEdad, "Debe seleccionar el grupo de edad"});  // before the ethnicity
    if (!listasElegidas(listas))
        return;
    if (MsgBox(kPreguntaCorrectos, Icono::Ninguno, Botones::SiNo, kVerifique) != Respuesta::Si)
        return;
    // The age group is the one the list shows, whatever was held before.
    mCodGrupoEdadTer.clear();
    const QString grupo = codigoGrupoEdadTer();
    if (grupo.isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el grupo de edad"), cmbGrupoEdad);
        return;
    }
    // The count decides between the two writes: 0 inserts, 1 or more updates. It relies on
    // codigoGrupoEdadTer having just stored the group in mCodGrupoEdadTer; without it the
    // condition would count rows of other groups and choose an update for a row that does not
    // exist.
    QVariantList v;
    bool ok = true;
    const qint64 n = gConexion
                         .escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_EsqTer") + condicionEsquemas(v), v,
                                  &ok)
                         .toLongLong();
    const int total = txtTotal->text().toInt();
    const auto escribir = n > 0 ? &sp_ModificarResumenEsqTer : &sp_IngresarResumenEsqTer;
    if (!ok || !escribir(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodIPS, mCodTipoUsr, mCodAdmin,
                         ano(), mes(), mCodPais_Usrs, mCodRegion_Usrs, mCodDepto_Usrs, mCodSubReg_Usrs,
                         mCodMpio_Usrs, grupo, total, automatico(), mCodEtnia, mCodGrupoPob)) {
        Mostrar_Error(QStringLiteral("frmResumenMensual(cmdGrabar_Esq_click)"));
        return;
    }
    MsgBox(QStringLiteral("Esquemas terminados actualizados exitosamente"), Icono::Informacion);
    mCodGrupoEdadTer.clear();
    CargarGridEsquemas();
    // CargarGridEsquemas switches this button on when it finds rows. It is switched off after that
    // call because the group list is about to be reset and nothing will be chosen to delete.
    cmdEliminar_Esq->setEnabled(false);
    CargarGruposEdadResumen();
    txtTotal->setText(QStringLiteral("0"));
    cmbGrupoEdad->setFocus();
}

void frmResumenMensual::cmdEliminar_Esq_Click()
{
    if (!accionPermitida(cmdEliminar_Esq, false))
        return;
    if (vacia(cmbGrupoEdad)) {
        critico(QStringLiteral("Debe seleccionar el grupo de edad "), cmbGrupoEdad);
        return;
    }
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar los datos de este grupo de edad ?"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // Clearing first makes codigoGrupoEdadTer read the list again, so the group deleted is the one
    // on screen and not one held from an earlier click.
    mCodGrupoEdadTer.clear();
    const QString grupo = codigoGrupoEdadTer();
    if (!sp_EliminarResumenEsqTer(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodIPS, mCodTipoUsr,
                                  mCodAdmin, ano(), mes(), mCodPais_Usrs, mCodRegion_Usrs, mCodDepto_Usrs,
                                  mCodSubReg_Usrs, mCodMpio_Usrs, grupo, txtTotal->text().toInt(), automatico(),
                                  mCodEtnia, mCodGrupoPob)) {
        Mostrar_Error(ubicacion("cmdEliminar_Esq_Click"));
        return;
    }
    MsgBox(QStringLiteral("Esquema terminado eliminado exitosamente"), Icono::Informacion);
    CargarGridEsquemas();
    CargarGruposEdadResumen();
    txtTotal->setText(QStringLiteral("0"));
    cmbGrupoEdad->setFocus();
}

void frmResumenMensual::cmdReporte_Esq_Click()
{
    if (permitido(cmdReporte_Esq) && cmdReporte_Esq->isVisible())
        TomarFiltros(47, QStringLiteral("Resumen mensual de esquemas terminados"));
}

// ---------------------------------------------------------------- report hand-over

void frmResumenMensual::TomarFiltros(int id, const QString& titulo)
{
    // Copies the filters for the report window, into the request and into the gRepCod… globals.
    // The levels are nested: a municipality is taken only under a chosen department. With a
    // country and a department alone, the request carries those two and no period.
    gTipoReporte = id;
    SolicitudReporteResumen s;
    s.id = id;
    s.titulo = titulo;
    if (!vacia(cmbPais)) {
        s.pais = cmbPais->currentText();
        s.codPais = gRepCodPais = mCodPais;
        if (!vacia(cmbDepto)) {
            s.depto = cmbDepto->currentText();
            s.codDepto = gRepCodDepto = mCodDepto;
            gRepCodRegion = mCodRegion;
            if (!vacia(cmbMpio)) {
                s.mpio = cmbMpio->currentText();
                s.codMpio = gRepCodMpio = mCodMpio;
                gRepCodSubReg = mCodSubReg;
                if (!vacia(cmbIPS)) {
                    s.ips = cmbIPS->currentText();
                    s.codIPS = gRepCodIPS = mCodIPS;
                }
                // The regime and the period hang from the municipality and not from the
                // institution, so a report on a whole municipality can still have them. The
                // administrator in turn needs a regime.
                if (!vacia(cmbRegimen)) {
                    s.regimen = cmbRegimen->currentText();
                    s.codRegimen = gRepCodTipoUsr = mCodTipoUsr;
                    if (!vacia(cmbAdmin)) {
                        s.admin = cmbAdmin->currentText();
                        s.codAdmin = gRepCodAdmin = mCodAdmin;
                    }
                }
                s.ano = txtAno->text();
                s.mes = txtMes->text();
            }
        }
    }
    s.tipo = automatico() ? QStringLiteral("Automático") : QStringLiteral("Manual");
    // The request is kept before the opener is tested, so it is recorded even when no report
    // window has been installed.
    mSolicitud = s;
    if (abridorReporte())
        abridorReporte()(s);
}

}  // namespace vk
