/*
 * Runs the report configuration window: it builds the filter controls, fills their lists, and
 * turns what they show into a PeticionReporte for lanzarReporte(). Lists show names while the
 * codes behind them are kept in geo_ and in members that the leave steps update, so a request is
 * right only once those steps have run. aplicado_ ties the two together: it holds the text each
 * control had when it was last dealt with, and cambio() compares against it. On Generar, control
 * passes from ponerAlDia(), which runs the pending steps, to peticion(), then to the launcher, and
 * the outcome may bring a notice and move the focus. Code that fills or empties a control must
 * mark it with marcarAplicado() afterwards, or the change is taken for the user's.
 */
#include "frmConfig_Reportes.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Dialogos.h"
#include "Globales.h"
#include "LanzadorReportes.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "reportes/SalidaReporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

namespace {

// A QList of QRadioButton pointers does not convert to a QList of QAbstractButton pointers,
// although each pointer does, so the elements are copied one by one. cmdLimpiar_Click() uses this
// to join several groups into one list.
QList<QAbstractButton*> botonesDe(const QList<QRadioButton*>& l)
{
    QList<QAbstractButton*> r;
    for (QRadioButton* b : l)
        r << b;
    return r;
}

// The index of the option chosen in the group; -1 when none is.
int opcion(const QList<QRadioButton*>& grupo)
{
    // The answer is a position, so the order of the buttons in the list decides the number a
    // request carries: with the third of three checked it is 2. Reordering a group changes what
    // its reports receive.
    for (int i = 0; i < grupo.size(); ++i)
        if (grupo[i]->isChecked())
            return i;
    return -1;
}

}  // namespace

// ==================================================================== building

frmConfig_Reportes::frmConfig_Reportes(QWidget* padre, int numero) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmConfig_Reportes"));
    setWindowTitle(QStringLiteral("Configuración de reportes"));
    // A positive argument wins over the global. With numero = 0 and gTipoReporte = 11 the window
    // works as 111, and cmdLimpiar_Click() tests for the range 111 to 113, so 11 must not survive
    // past this point.
    numero_ = numero > 0 ? numero : gTipoReporte;
    if (numero_ == 11)
        numero_ = 111;
    // The controls must exist before the list below copies their pointers to register them with
    // geo_.
    construir();
    const MarcoGeografico& g = geografia_;
    const QList<QPair<NivelGeo, QComboBox*>> geografia{
        {N::Pais, g.cmbPais}, {N::Region, g.cmbRegiones}, {N::Depto, g.cmbDepto}, {N::SubReg, g.cmbSubReg},
        {N::Mpio, g.cmbMpio}, {N::Locali, g.cmbLocali},   {N::Area, g.cmbArea},   {N::IPS, g.cmbIPS}};
    for (const auto& n : geografia)
        geo_.mostrar(n.first, n.second);
    // the department and municipality are found by name, and give their region and subregion
    geo_.buscarPorNombre(true);
    // A list that the cascade itself touches has its present text recorded at once, so that
    // cambio() does not report it as the user's doing.
    geo_.alTocar([this](QComboBox* c) { marcarAplicado(c); });
    limpiarVariables();
    CursorEspera espera;
    cargarListas();
    disponer();
    if (disposicion_.bloqueo)
        aplicarBloqueo();
}

// Since gTipoReporte returns to 0 here, a caller that creates the next window without a number has
// to set the global again first.
frmConfig_Reportes::~frmConfig_Reportes()
{
    // The report filters that other windows may read do not outlive the window.
    gTipoReporte = 0;
    gRepCodPais.clear();
    gRepCodRegion.clear();
    gRepCodDepto.clear();
    gRepCodSubReg.clear();
    gRepCodMpio.clear();
    gRepCodIPS.clear();
    gRepCodTipoUsr.clear();
    gRepCodAdmin.clear();
    gCodAdmin.clear();
}

// The order is controls, then layout, then connections: the layout and the conectar functions take
// the control pointers as they are, so a control created after them would be neither placed nor
// connected.
void frmConfig_Reportes::construir()
{
    // The frames are made in this order, which is also the keyboard order of the
    // fields that a report's own order does not name (see ordenarTabulacion()).
    FabricaControles f(this, celdas_);
    geografia_.construir(f);
    filtros_.construirPersonas(f);
    vacunas_.construirVacuna(f);
    filtros_.construirGruposDeVacuna(f);
    insumos_.construirTipoMovimiento(f);
    periodos_.construir(f);
    filtros_.construirMesesEmbarazo(f);
    opciones_.construirPersonasYFormas(f);
    vacunas_.construirMapaYAplicacion(f);
    insumos_.construirMarcos(f);
    opciones_.construirEvaluacion(f);
    vacunas_.construirListas(f);
    insumos_.construirListas(f);
    vacunas_.construirGrupoProgramado(f);

    // the geographic frame, the grid of the other frames, the buttons
    botones_.construir();
    auto* raiz = new QVBoxLayout(this);
    // With this constraint the window cannot be made smaller than its layout needs, and that
    // minimum follows the layout when frames are shown or hidden.
    raiz->setSizeConstraint(QLayout::SetMinimumSize);
    raiz->addWidget(geografia_.fraGeografica);
    // The grid is still empty here; this step just fixes its place between the geographic frame
    // and the row of buttons.
    rejilla_ = new QGridLayout;
    raiz->addLayout(rejilla_);
    raiz->addStretch(1);
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton* b : {botones_.cmdGenerar, botones_.cmdConfigurar, botones_.cmdLimpiar, botones_.cmdCerrar})
        fila->addWidget(b);
    raiz->addLayout(fila);

    conectarListas();
    conectarCajas();
    conectarOpciones();
    conectarVacunas();
    conectarBotones();
}

void frmConfig_Reportes::conectarListas()
{
    for (const auto& p : pasosDeSalida()) {
        // The method pointer is copied because the lambdas outlive the loop, while the list that
        // pasosDeSalida() returned is destroyed when the loop ends.
        auto metodo = p.second;
        alPerderFoco(p.first, [this, metodo] { (this->*metodo)(); });
        // A choice made in the list (a click, the arrows, a letter) runs the same step
        // at once, so that the lists it reloads never show, until the focus moves, a
        // choice that is no longer offered.
        if (p.first != vacunas_.cmbGEdadProg)
            connect(p.first, qOverload<int>(&QComboBox::activated), this, [this, metodo] { (this->*metodo)(); });
    }
    // lists whose leave step only keeps the chosen item's code
    for (QComboBox* c : {filtros_.cmbEtnia, filtros_.cmbGrupoPob, filtros_.cmbConglomerado, insumos_.cmbContrain,
                         insumos_.cmbTipoMovto, vacunas_.cmbGEdad_Mapa, insumos_.cmbLotes, insumos_.cmbVacunador,
                         vacunas_.cmbNumAplic})
        alPerderFoco(c, [this, c] { marcarAplicado(c); });
    // The loop above skips this list, so this is its one connection to activated; with both, a
    // single choice would run the step twice. The signal comes from a user's choice, not from
    // setCurrentIndex(), so loading code does not set it off.
    connect(vacunas_.cmbGEdadProg, qOverload<int>(&QComboBox::activated), this, [this] { cmbGEdadProg_LostFocus(); });
}

void frmConfig_Reportes::conectarBotones()
{
    connect(botones_.cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
    connect(botones_.cmdConfigurar, &QPushButton::clicked, this, [this] { cmdConfigurar_Click(); });
    connect(botones_.cmdLimpiar, &QPushButton::clicked, this, [this] { cmdLimpiar_Click(); });
    connect(botones_.cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
}

// ==================================================================== loading

void frmConfig_Reportes::limpiarVariables()
{
    // Codes of the levels above these two stay as they are; cmdLimpiar_Click() drops those from
    // region to institution itself, and only when no place is bound.
    geo_.olvidar({N::Locali, N::Area});
    mTipoUsr.clear();
    mConglomerado.clear();
    mEtnia = 0;
    mGrupoPob = 0;
}

void frmConfig_Reportes::cargarListas()
{
    const PeriodosReporte& p = periodos_;
    const QDate hoy = QDate::currentDate();
    p.txtAno_Res->setText(QString::number(hoy.year()));
    p.txtAno_Res_Hasta->setText(QString::number(hoy.year()));
    // The month is padded to two digits, so March gives "03". Both ends of the summary period
    // start at the current month.
    p.txtMes_Res->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    p.txtMes_Res_Hasta->setText(p.txtMes_Res->text());
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                geografia_.cmbPais, gNomPais);
    // The country's code is set before the regions and departments load, keeping the parent of the
    // cascade ahead of its children.
    geo_.fijar(N::Pais, gCodPais);
    regionesYDepartamentos();
    cargarRegimenes();
    cargarGruposEdad();
    cargarGruposEdadTerminados();
    cargarVacunas();
    cargarEtnias();
    cargarGruposPoblacionales();
    cargarVacunasMapa();
    cargarConglomerados();
    cargarTiposMovto();
    vaciar(vacunas_.cmbTipoAplic);
    vaciar(vacunas_.cmbNumAplic);
    // Everything just loaded becomes the baseline. Without this, the year and month written above
    // would count as changes, and the first Generar would run their leave steps although the user
    // had touched nothing.
    for (QComboBox* c : findChildren<QComboBox*>())
        marcarAplicado(c);
    for (QLineEdit* c : findChildren<QLineEdit*>())
        marcarAplicado(c);
}

// ==================================================================== codes kept

void frmConfig_Reportes::marcarAplicado(QWidget* w)
{
    // The text is kept rather than the index, so a reload that moves an item to another row does
    // not look like a change. Widgets of other kinds are ignored.
    if (auto* c = qobject_cast<QComboBox*>(w))
        aplicado_[w] = c->currentText();
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        aplicado_[w] = l->text();
}

// A control without an entry compares against an empty string: it counts as unchanged while empty
// and as changed once it holds text. ponerAlDia() relies on this when it removes an entry.
bool frmConfig_Reportes::cambio(QWidget* w) const
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return aplicado_.value(w) != c->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return aplicado_.value(w) != l->text();
    return false;
}

void frmConfig_Reportes::recargarConservando(std::initializer_list<QComboBox*> listas,
                                             const std::function<void()>& cargar)
{
    // All the names are read before cargar() runs, because one load may empty several of these
    // lists.
    QList<QPair<QComboBox*, QString>> antes;
    for (QComboBox* c : listas)
        antes << qMakePair(c, c->currentText());
    cargar();
    for (const auto& [c, nombre] : antes) {
        {
            // The choice is restored by name, as its row may have moved: an item once in row 1 and
            // now in row 4 is found again, and one no longer offered gives -1, nothing chosen.
            // Signals are held back so that restoring does not pass for a new choice.
            const QSignalBlocker b(c);
            c->setCurrentIndex(nombre.isEmpty() ? -1 : c->findText(nombre));
        }
        marcarAplicado(c);
    }
}

// Empties the list and fills it with the statement's rows (the name shown, the
// code as the item's data), nothing chosen; a failed read is reported.
void frmConfig_Reportes::llenarLista(QComboBox* c, const QString& sql, const QVariantList& valores,
                                     QStringView columnaNombre, QStringView columnaCodigo, const QString& ubicacion)
{
    // Rows are added as they are read, so those that arrived before a failure stay in the list
    // beside the error message.
    vaciar(c);
    if (!gConexion.recorrer(sql, valores, [&](const Fila& f) {
            c->addItem(f.texto(columnaNombre), f.texto(columnaCodigo));
            return true;
        }))
        Mostrar_Error(ubicacion);
    // Qt selects the first item added to an empty list that is not editable; without this line the
    // filter would start on that row instead of on nothing.
    c->setCurrentIndex(-1);
    marcarAplicado(c);
}

// The lookup goes by the text shown and not by currentIndex(), which in an editable list may still
// point at an earlier row. Text that matches no item gives an empty code, and of two items with
// the same name the first one counts.
QString frmConfig_Reportes::codigo(const QComboBox* c) const
{
    if (c->currentText().isEmpty())
        return {};
    const int i = c->findText(c->currentText());
    return i < 0 ? QString() : c->itemData(i).toString();
}

// ==================================================================== keys

bool frmConfig_Reportes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Delete)
            if (auto* c = qobject_cast<QComboBox*>(objeto)) {
                // Delete drops the list's choice, and the key is consumed so that the list does
                // not handle it as well. Other keys and other controls go on to QDialog.
                suprimir(c);
                return true;
            }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ==================================================================== at an action

// The lists with a leave step of their own, in cascade order, so that at an
// action a changed parent refills its children first.
QList<QPair<QComboBox*, void (frmConfig_Reportes::*)()>> frmConfig_Reportes::pasosDeSalida() const
{
    const MarcoGeografico& g = geografia_;
    const FiltrosPoblacion& f = filtros_;
    const SeleccionVacunas& v = vacunas_;
    // Both conectarListas() and ponerAlDia() walk these pairs, so a list added here gets its step
    // on leaving, on choosing and before a report. A child placed ahead of its parent would be
    // handled first and then refilled.
    return {
        {g.cmbPais, &frmConfig_Reportes::cmbPais_LostFocus},
        {g.cmbRegiones, &frmConfig_Reportes::cmbRegiones_LostFocus},
        {g.cmbDepto, &frmConfig_Reportes::cmbDepto_LostFocus},
        {g.cmbSubReg, &frmConfig_Reportes::cmbSubReg_LostFocus},
        {g.cmbMpio, &frmConfig_Reportes::cmbMpio_LostFocus},
        {g.cmbLocali, &frmConfig_Reportes::cmbLocali_LostFocus},
        {g.cmbArea, &frmConfig_Reportes::cmbArea_LostFocus},
        {g.cmbIPS, &frmConfig_Reportes::cmbIPS_LostFocus},
        {insumos_.cmbIPS2, &frmConfig_Reportes::cmbIPS2_LostFocus},
        {f.cmbRegimen, &frmConfig_Reportes::cmbRegimen_LostFocus},
        {f.cmbEPS, &frmConfig_Reportes::cmbEPS_LostFocus},
        {f.cmbGrupoEdad, &frmConfig_Reportes::cmbGrupoEdad_LostFocus},
        {f.cmbGrupoEdad_Ter, &frmConfig_Reportes::cmbGrupoEdad_Ter_LostFocus},
        {v.cmbVac, &frmConfig_Reportes::cmbVac_LostFocus},
        {f.cmbGrupoEdadXVac, &frmConfig_Reportes::cmbGrupoEdadXVac_LostFocus},
        {v.cmbTipoAplic, &frmConfig_Reportes::cmbTipoAplic_LostFocus},
        {v.cmbVac_Mapa, &frmConfig_Reportes::cmbVac_Mapa_LostFocus},
        {insumos_.cmbBiol, &frmConfig_Reportes::cmbBiol_LostFocus},
        {v.cmbGEdadProg, &frmConfig_Reportes::cmbGEdadProg_LostFocus},
    };
}

// A button can be triggered from the keyboard without the focus leaving a field, so the leave
// steps may still be pending. False means that a box's rule refused its value, and the caller must
// then stop.
bool frmConfig_Reportes::ponerAlDia()
{
    const PeriodosReporte& per = periodos_;
    // cambio() is asked at each list's own turn, not beforehand, so a child that its parent's step
    // has just refilled is judged by its new text.
    for (const auto& l : pasosDeSalida())
        if (cambio(l.first))
            (this->*l.second)();
    // boxes: a changed one runs its whole leave step; every visible one is checked again
    const QList<QLineEdit*> cajas{per.txtDia_Ini, per.txtMes_Ini, per.txtAno_Ini, per.txtDia_Fin, per.txtMes_Fin,
                                  per.txtAno_Fin, per.txtAno_Res, per.txtMes_Res, per.txtMes_Res_Hasta};
    for (QLineEdit* c : cajas)
        if (c->isVisibleTo(this) && c->isEnabled() && cambio(c) && !reglaCaja(c))
            return false;
    // This pass looks at the contents whether or not they changed, so a bad value that was already
    // marked as applied is still caught. Empty boxes pass.
    for (QLineEdit* c : cajas) {
        if (!c->isVisibleTo(this) || c->text().isEmpty())
            continue;
        const bool dia = c == per.txtDia_Ini || c == per.txtDia_Fin;
        const bool mes = c == per.txtMes_Ini || c == per.txtMes_Fin || c == per.txtMes_Res || c == per.txtMes_Res_Hasta;
        bool ok = false;
        const int v = c->text().toInt(&ok);
        // Days and months are judged by value and years by length: "13" as a month and "24" as a
        // year are bad, "12" and "2024" are good. A day of 31 passes here whatever the month. A
        // disabled year box is not judged.
        const bool malo = (dia && (!ok || v < 1 || v > 31)) || (mes && (!ok || v < 1 || v > 12)) ||
                          (!dia && !mes && c->isEnabled() && c->text().size() < 4);
        if (malo) {
            // the box's own rule says why
            if (c == per.txtAno_Res_Hasta)
                continue;
            // Without its entry the box, which is not empty here, counts as changed again when its
            // rule runs. If the rule accepts the value, the check goes on to the next box.
            aplicado_.remove(c);
            if (!reglaCaja(c))
                return false;
        }
    }
    return true;
}

// ==================================================================== the request

PeticionReporte frmConfig_Reportes::peticion() const
{
    // Nothing is updated here, so ponerAlDia() has to come first; otherwise the request could pair
    // the names on screen with the codes of earlier choices.
    PeticionReporte p;
    p.numero = numero_;
    p.titulo = windowTitle();
    peticionLugar(p);
    peticionListas(p);
    peticionOpciones(p);
    peticionCajas(p);
    for (QComboBox* c : findChildren<QComboBox*>())
        p.nombres.insert(c->objectName(), c->currentText());
    p.usuario = gUsuario;
    p.institucion = gInstitucion;
    return p;
}

// The place: the code of each level whose list shows a name, or the bound user's.
void frmConfig_Reportes::peticionLugar(PeticionReporte& p) const
{
    const MarcoGeografico& g = geografia_;
    // A kept code counts only while its list shows a name, so a list emptied on screen sends no
    // filter even if its code is still held.
    auto si = [](const QComboBox* c, const QString& cod) { return conTexto(c) ? cod : QString(); };
    p.pais = si(g.cmbPais, cod(N::Pais));
    p.region = si(g.cmbRegiones, cod(N::Region));
    p.depto = si(g.cmbDepto, cod(N::Depto));
    // A region travels only together with a department: with a region chosen and no department,
    // the request carries neither.
    if (p.depto.isEmpty())
        p.region.clear();
    // The subregion skips the test on its own list because a municipality brings its subregion
    // with it. The code is kept if either of the two lists shows a name, and dropped if both are
    // empty or there is no department.
    p.subReg = cod(N::SubReg);
    p.mpio = si(g.cmbMpio, cod(N::Mpio));
    if (p.mpio.isEmpty() && !conTexto(g.cmbSubReg))
        p.subReg.clear();
    if (p.depto.isEmpty())
        p.subReg.clear();
    p.locali = si(g.cmbLocali, cod(N::Locali));
    p.area = si(g.cmbArea, cod(N::Area));
    p.zona = g.optUrbana->isChecked() ? QStringLiteral("U") : g.optRural->isChecked() ? QStringLiteral("R") : QString();
    p.ips = si(g.cmbIPS, cod(N::IPS));
    p.ips2 = conTexto(insumos_.cmbIPS2) ? codigo(insumos_.cmbIPS2) : QString();
    // For a bound user these codes replace whatever the lists gave, and both institution fields
    // receive the same one. Region, subregion, locality, area and zone still come from the
    // controls.
    if (const CascadaGeografica::Bloqueo& b = geo_.bloqueo(); disposicion_.bloqueo && b.activo()) {
        p.bloqueado = true;
        p.pais = b.pais;
        p.depto = b.depto;
        p.mpio = b.mpio;
        p.ips = p.ips2 = b.ips;
    }
}

// The other lists: the code of the item each shows (the age groups with what was
// read of them when the list was left, while it still shows that name); report
// 89's selected vaccines by their names.
void frmConfig_Reportes::peticionListas(PeticionReporte& p) const
{
    const FiltrosPoblacion& f = filtros_;
    const SeleccionVacunas& v = vacunas_;
    const InsumosReporte& in = insumos_;
    auto si = [](const QComboBox* c, const QString& cod) { return conTexto(c) ? cod : QString(); };
    auto suCodigo = [this](const QComboBox* c) { return conTexto(c) ? codigo(c) : QString(); };
    p.tipoUsr = suCodigo(f.cmbRegimen);
    // cmbEPS depends on cmbRegimen: without a code from the first list, the choice in the second
    // is not sent.
    p.admin = p.tipoUsr.isEmpty() ? QString() : suCodigo(f.cmbEPS);
    bool ok = false;
    // A code that is no number converts to 0, the same value as nothing chosen, which is why ok is
    // not looked at.
    p.etnia = conTexto(f.cmbEtnia) ? codigo(f.cmbEtnia).toInt(&ok) : 0;
    p.grupoPob = conTexto(f.cmbGrupoPob) ? codigo(f.cmbGrupoPob).toInt(&ok) : 0;
    p.conglomerado = suCodigo(f.cmbConglomerado);
    // These six reports take their age group from cmbGrupoEdad_Ter and the others from
    // cmbGrupoEdad. A report that changes list must be changed here too, or its choice is read
    // from the wrong one.
    const QComboBox* listaGrupo = numero_ == 14 || numero_ == 12 || numero_ == 121 || numero_ == 13 || numero_ == 41 ||
                                          numero_ == 81
                                      ? f.cmbGrupoEdad_Ter
                                      : f.cmbGrupoEdad;
    // mGrupoEdad serves both lists, so the name is compared before use: data read for one group
    // must not go out under the name of another. On a mismatch the request keeps its default
    // group.
    if (conTexto(listaGrupo) && mGrupoEdad.nombre == listaGrupo->currentText())
        p.grupoEdad = mGrupoEdad;
    if (conTexto(f.cmbGrupoEdadXVac) && mGrupoEdadXVac.nombre == f.cmbGrupoEdadXVac->currentText())
        p.grupoEdadXVac = mGrupoEdadXVac;
    // The single list has priority. When it is empty but lstVac_Sel has items, the kept mVacuna is
    // sent, and with both empty there is no vaccine filter.
    p.vacuna = conTexto(v.cmbVac) ? codigo(v.cmbVac) : v.lstVac_Sel->count() > 0 ? mVacuna : QString();
    p.tipoAplic = letraAplicacion(v.cmbTipoAplic->currentText());
    p.numAplic = v.cmbNumAplic->currentText();
    p.mapaVacuna = suCodigo(v.cmbVac_Mapa);
    p.mapaGrupoEdad = suCodigo(v.cmbGEdad_Mapa);
    p.grupoEdadProg = suCodigo(v.cmbGEdadProg);
    for (int i = 0; i < v.lstVac_Sel->count(); ++i)
        p.vacunasSel << v.lstVac_Sel->item(i)->text();
    p.biol = si(in.cmbBiol, mBiol);
    p.tipoInsumo = si(in.cmbBiol, mTipoInsumo);
    p.evento = suCodigo(in.cmbContrain);
    p.tipoMovto = suCodigo(in.cmbTipoMovto);
    p.lote = in.cmbLotes->currentText();
    p.vacunador = in.cmbVacunador->currentText();
}

void frmConfig_Reportes::peticionOpciones(PeticionReporte& p) const
{
    const OpcionesReporte& o = opciones_;
    const InsumosReporte& in = insumos_;
    // Each number is the position of the checked button within its group, and -1 stands for no
    // choice, so a reader of the request must allow for -1 before using it as an index.
    p.tipoU = opcion(o.optTipoU);
    p.forma = opcion(o.optForma);
    p.formaEvalua = opcion(o.optFormaEvalua);
    p.formaRep = opcion(o.optFormaRep);
    p.tipoResumen = opcion(o.optTipoResumen);
    p.tipoR = opcion(o.optTipoR);
    p.tipoInsu = opcion(in.optTipoInsu);
    p.concepto = opcion(in.optConcepto);
    p.tipoKardex = opcion(in.optTipoKardex);
    p.vacunadosPor = opcion(in.optVacunadosPor);
    p.activos = opcion(o.optActivos);
    p.cob = opcion(o.optCob);
    p.cobRes = opcion(o.optCob_Res);
    p.detalle = o.optDetalle->isChecked();
    p.resumen = o.optResumen->isChecked();
    p.mapa = o.optMapa->isChecked();
    p.sector = sectorElegido();
}

// The boxes as they stand; a summary month the report hides counts as none.
void frmConfig_Reportes::peticionCajas(PeticionReporte& p) const
{
    const PeriodosReporte& per = periodos_;
    p.diaIni = per.txtDia_Ini->text();
    p.mesIni = per.txtMes_Ini->text();
    p.anoIni = per.txtAno_Ini->text();
    p.diaFin = per.txtDia_Fin->text();
    p.mesFin = per.txtMes_Fin->text();
    p.anoFin = per.txtAno_Fin->text();
    p.anoRes = per.txtAno_Res->text();
    // cargarListas() writes the current month even into a hidden box; sent as it is, a report
    // without months opened in March would be narrowed to "03". isVisibleTo() asks whether the box
    // is shown within this window, whereas isVisible() would also be false while the window itself
    // is not on screen.
    p.mesRes = per.txtMes_Res->isVisibleTo(this) ? per.txtMes_Res->text() : QString();
    p.anoResHasta = per.txtAno_Res_Hasta->text();
    p.mesResHasta = per.txtMes_Res_Hasta->isVisibleTo(this) ? per.txtMes_Res_Hasta->text() : QString();
    p.anoProg = geografia_.txtAno_Prog->text();
    p.mes = geografia_.txtMes->text();
    p.mesesEmb = filtros_.txtMesesEmb->text();
}

// The answer depends on the arguments alone, and an empty string means that there is nothing to
// explain.
QString avisoCatalogoReporte(int numero, Desenlace desenlace, const QString& foco, bool listaVacia)
{
    // This is the tail of several messages and starts in mid-sentence, so each text placed before
    // it has to end with a space.
    const QString programacion = QStringLiteral(
        "la programación oficial del año, que se registra en Actualización / Población/Programación (pestaña "
        "\"Programación oficial\"), para vacunas y grupos de edad con rango de cobertura (Tablas / Evaluación / "
        "Rangos de cobertura por vacuna).");
    if (desenlace == Desenlace::Rechazado) {
        // A refusal is explained only for 88 and 89, and only when the list had nothing to offer.
        // With items in it, the user simply has not chosen one.
        if (!listaVacia || (numero != 88 && numero != 89))
            return {};
        // the lists offer what has any programming of the year there; the evaluation
        // measures only what the official programming and the ranges give it
        if (foco == QLatin1String("cmbVac") || foco == QLatin1String("lstVac_Sel"))
            return QStringLiteral("No hay vacunas programadas para el año y el lugar elegidos: la evaluación de "
                                  "riesgos ofrece las vacunas con programación del año en el lugar y evalúa las de ") +
                   programacion;
        if (foco == QLatin1String("cmbGEdadProg"))
            return QStringLiteral("No hay grupos de edad programados para el año y el lugar elegidos: la evaluación "
                                  "de riesgos ofrece los grupos de edad con programación del año en el lugar y "
                                  "evalúa los de ") +
                   programacion;
        return {};
    }
    // From here on the report ran and found no rows; the texts say which catalogue entries its
    // figures depend on. Numbers without a text of their own stay silent.
    if (desenlace != Desenlace::SinFilas)
        return {};
    switch (numero) {
    case 41:
        return QStringLiteral("El reporte suma las dosis del resumen mensual: una dosis se cuenta en un grupo de edad "
                              "de su vacuna con \"Resumen mensual\" (Tablas / Evaluación / Grupos de edad por "
                              "vacuna) que contenga su edad; un menor de un año, en un grupo de 0 a 0.");
    case 12:
        return QStringLiteral("El reporte cuenta, para cada aplicación del esquema de la vacuna, las personas activas "
                              "de los grupos de edad asociados a la vacuna con \"Historia\" (Tablas / Evaluación / "
                              "Grupos de edad por vacuna) y, de ellas, las que tienen la dosis.");
    case 13:
        return QStringLiteral("El reporte cuenta, para cada aplicación de los esquemas adecuados (Tablas / Vacunación / "
                              "Esquemas terminados para la edad, con la opción Historia), las personas activas del "
                              "grupo de edad y, de ellas, las que tienen la dosis.");
    case 81:
        return QStringLiteral("La cobertura programática compara con las dosis del resumen mensual del período ") +
               programacion;
    case 88:
    case 89:
        return QStringLiteral("La evaluación de riesgos compara con las dosis del resumen mensual del período ") +
               programacion;
    case 83:
        return QStringLiteral("La continuidad compara las primeras y las últimas dosis del resumen mensual del período "
                              "de las vacunas de más de una dosis, en sus grupos de edad con \"Resumen mensual\" "
                              "(Tablas / Evaluación / Grupos de edad por vacuna).");
    default:
        return {};
    }
}

// ==================================================================== buttons

void frmConfig_Reportes::cmdGenerar_Click()
{
    if (!ponerAlDia())
        return;
    const ResultadoLanzamiento r = lanzarReporte(peticion(), crpInforme, this);
    bool listaVacia = false;
    // The launcher names the control by its object name; an empty name leaves the focus where it
    // is.
    QWidget* foco = r.foco.isEmpty() ? nullptr : controlPorNombre(r.foco);
    if (auto* lista = qobject_cast<QComboBox*>(foco))
        listaVacia = lista->count() == 0;
    else if (auto* lista = qobject_cast<QListWidget*>(foco))
        listaVacia = lista->count() == 0 && vacunas_.lstVac_Disp->count() == 0;
    if (const QString aviso = avisoCatalogoReporte(numero_, r.desenlace, r.foco, listaVacia); !aviso.isEmpty())
        MsgBox(aviso, Icono::Informacion);
    // The focus is set last, because the message box above would otherwise take it away.
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

void frmConfig_Reportes::cmdLimpiar_Click()
{
    const MarcoGeografico& g = geografia_;
    const FiltrosPoblacion& f = filtros_;
    const SeleccionVacunas& v = vacunas_;
    const InsumosReporte& in = insumos_;
    // With a bound place, the lists and codes from region to institution are left alone, so
    // clearing the form does not release the user from it.
    const bool libre = !geo_.bloqueo().activo();
    if (libre) {
        regionesYDepartamentos();
        geo_.vaciar({N::SubReg, N::Mpio, N::IPS});
        vaciar(in.cmbIPS2);
        geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio, N::IPS});
    }
    mGrupoEdad = {};
    mGrupoEdadXVac = {};
    for (QComboBox* c : {f.cmbGrupoEdad, f.cmbGrupoEdad_Ter, f.cmbGrupoEdadXVac, v.cmbGEdadProg, g.cmbLocali,
                         g.cmbArea, f.cmbEPS})
        vaciar(c);
    // cmbGEdadProg has just been emptied, so the record of what it was loaded with must go as
    // well.
    cargaGruposProg_ = CargaGruposProg::Ninguna;
    cargarRegimenes();
    // The age-group lists were emptied above and are refilled just for the reports named here and
    // below; for other numbers they stay empty at this point.
    if (numero_ == 15 || numero_ == 19 || numero_ == 20 || (numero_ >= 111 && numero_ <= 113) || numero_ == 21)
        cargarGruposEdad();
    if (numero_ == 14)
        cargarGruposEdadTerminados();
    // Report 88 offers programmed vaccines, so it reloads through its own method instead of taking
    // the general list.
    if (numero_ == 88)
        recargarVacunasProgramadas();
    else
        cargarVacunas();
    cargarEtnias();
    cargarGruposPoblacionales();
    // The boxes end up empty, not with the current year and month that they have when the window
    // opens.
    for (QLineEdit* c : cajas())
        c->clear();
    QList<QAbstractButton*> opts{in.optOfi, in.optPri, g.optUrbana, g.optRural};
    opts << botonesDe(in.optTipoInsu) << botonesDe(in.optVacunadosPor) << botonesDe(opciones_.optCob)
         << botonesDe(in.optConcepto);
    desmarcarOpciones(opts);
    if (numero_ >= 61 && numero_ <= 64)
        vaciar(in.cmbBiol);
    else if (numero_ == 19 || numero_ == 193)
        cargarBiologicos();
    mBiol.clear();
    vaciar(in.cmbLotes);
    if (numero_ != 63)
        cargarLotesKardex(QString(), QString());
    for (QComboBox* c : {v.cmbTipoAplic, v.cmbNumAplic, v.cmbGEdad_Mapa})
        vaciar(c);
    v.lstVac_Disp->clear();
    v.lstVac_Sel->clear();
    cargarVacunasMapa();
    geo_.olvidar({N::Locali, N::Area});
    mVacuna.clear();
    mTipoUsr.clear();
    gCodZona.clear();
    mConglomerado.clear();
    mEvento.clear();
    mEtnia = 0;
    mGrupoPob = 0;
    cargarConglomerados();
    if (numero_ == 22)
        cargarContraindicaciones();
    cargarVacunadores();
    cargarTiposMovto();
    // This has to follow all the emptying and reloading above: the cleared controls become the new
    // baseline, and the next ponerAlDia() does not run a leave step for each of them.
    for (QComboBox* c : findChildren<QComboBox*>())
        marcarAplicado(c);
    for (QLineEdit* c : findChildren<QLineEdit*>())
        marcarAplicado(c);
}

void frmConfig_Reportes::cmdCerrar_Click()
{
    if (MsgBox(QStringLiteral("Está seguro de salir de reportes ?"), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    QApplication::restoreOverrideCursor();
    // done() is called directly because reject() is overridden to come back to this method;
    // calling it here would ask the question again without end.
    done(QDialog::Rejected);
}

// Escape and the title bar's close button reach a QDialog through reject(), so they ask the same
// question as the Cerrar button, and a "no" leaves the window open.
void frmConfig_Reportes::reject()
{
    cmdCerrar_Click();
}

void frmConfig_Reportes::cmdConfigurar_Click()
{
    // This printer object lives only for the dialog; if the user cancels, nothing is remembered
    // and the earlier choice stands.
    QPrinter impresora;
    reportes::prepararImpresora(impresora, reportes::Papel::Carta, false);
    // the printer chosen is where this program's previews and prints start from;
    // the system's default printer stays as it was
    if (servicioDialogos().configurarImpresion(this, impresora))
        reportes::recordarImpresoraPrograma(impresora);
}

// ==================================================================== opener

std::unique_ptr<QDialog> crearVentanaReportes(QWidget* padre)
{
    // No number is passed, so gTipoReporte must hold the report before this call. The caller owns
    // the window although padre is also its Qt parent, and must destroy it before padre goes, or
    // it would be deleted twice.
    auto w = std::make_unique<frmConfig_Reportes>(padre);
    // A null result means that the window did not load, and callers must test for it. The
    // discarded window still runs its destructor, which resets gTipoReporte and the report
    // filters.
    if (!w->cargada())
        return nullptr;
    return w;
}

}  // namespace vk
