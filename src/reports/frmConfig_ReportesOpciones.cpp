// The report window's options that shape a report: each refines the report
// number and shows, hides, loads or frees what that report uses.
#include "frmConfig_Reportes.h"

#include "Globales.h"
#include "ParametrosVentanas.h"
#include "Listas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

void OpcionesReporte::construirPersonasYFormas(FabricaControles& f)
{
    // optTipoU_Click reads these by position: 0, 1, 2 and 4 each lead to a report number of their
    // own, while 3, "Incumplidas", changes none.
    fraTipoUsr = f.marcoConOpciones("fraTipoUsr", QStringLiteral("Tipo de usuarios"), optTipoU, "optTipoU",
                                    {QStringLiteral("Todos"), QStringLiteral("Nuevos"), QStringLiteral("Actualizados"),
                                     QStringLiteral("Incumplidas"), QStringLiteral("Sin Historia Vacunación")});
    fraUsrActivos = f.marcoConOpciones("fraUsrActivos", QStringLiteral("Usuarios"), optActivos, "optActivos",
                                       {QStringLiteral("Activos"), QStringLiteral("Inactivos")});
    fraDetalles = f.marco(QStringLiteral("fraDetalles"), QStringLiteral("Forma del reporte"));
    {
        auto* h = new QHBoxLayout(fraDetalles);
        optDetalle = f.opcion(QStringLiteral("optDetalle"), QStringLiteral("Detallado"));
        optResumen = f.opcion(QStringLiteral("optResumen"), QStringLiteral("Resumido"));
        optMapa = f.opcion(QStringLiteral("optMapa"), QStringLiteral("Mapa"));
        h->addWidget(optDetalle);
        h->addWidget(optResumen);
        h->addWidget(optMapa);
    }
    f.celda(fraDetalles);
    // In optFormaRep_Click position 0 ("Datos") and position 1 ("Gráfico") have effects of their
    // own, so these two must keep their places.
    fraMapaEsq = f.marcoConOpciones("fraMapaEsq", QStringLiteral("Forma del reporte"), optFormaRep, "optFormaRep",
                                    {QStringLiteral("Datos"), QStringLiteral("Gráfico"), QStringLiteral("Quienes SI"),
                                     QStringLiteral("Quienes NO")});
}

void OpcionesReporte::construirEvaluacion(FabricaControles& f)
{
    fraTipoResumen = f.marcoConOpciones("fraTipoResumen", QStringLiteral("Tipo de Resumen"), optTipoResumen,
                                        "optTipoResumen",
                                        {QStringLiteral("Total"), QStringLiteral("Manual"), QStringLiteral("Automático")});
    // Each position selects an entry in the two number tables of optTipoR_Click, so captions and
    // tables have to change together.
    fraTipoR = f.marcoConOpciones("fraTipoR", QStringLiteral("Tipo de Resumen"), optTipoR, "optTipoR",
                                  {QStringLiteral("Dosis Aplicadas"), QStringLiteral("Movimiento Biologicos"),
                                   QStringLiteral("Movimiento Jeringas"), QStringLiteral("Esquemas terminados")});
    fraFormaEvaluacion = f.marco(QStringLiteral("fraFormaEvaluacion"), QString());
    {
        auto* g = new QGridLayout(fraFormaEvaluacion);
        const QStringList t{QStringLiteral("Consolidado"),
                            QStringLiteral("Detallado (DeptosXPais) "),
                            QStringLiteral("Detallado (MpiosXPais) "),
                            QStringLiteral("Detallado (SubRegXDpto) "),
                            QStringLiteral("Detallado (MpiosXDpto) "),
                            QStringLiteral("Detallado (MpiosXSubReg) "),
                            QStringLiteral("Detallado (IPS X Mpios)"),
                            QStringLiteral("Detallado EPS")};
        // Four options to a row: i = 5 lands in row 1, column 1. They are appended in the same
        // order, so the number in the object name equals the index that optFormaEvalua_Click
        // receives.
        for (int i = 0; i < t.size(); ++i) {
            auto* r = f.opcion(QStringLiteral("optFormaEvalua_%1").arg(i), t[i]);
            g->addWidget(r, i / 4, i % 4);
            optFormaEvalua << r;
        }
    }
    f.celda(fraFormaEvaluacion);
    fraForma = f.marcoConOpciones("fraForma", QStringLiteral("Nivel de detalle"), optForma, "optForma",
                                  {QStringLiteral("Consolidado"), QStringLiteral("MpiosXDepto"),
                                   QStringLiteral("LocalidadesXMpio")});
    fraCob = f.marcoConOpciones("fraCob", QStringLiteral("Coberturas a evaluar"), optCob_Res, "optCob_Res",
                                {QStringLiteral("Utiles"), QStringLiteral("Bajo Riesgo"), QStringLiteral("Alto Riesgo"),
                                 QStringLiteral("Críticas")},
                                false);
    fraRiesgos = f.marcoConOpciones("fraRiesgos", QStringLiteral("Coberturas a evaluar"), optCob, "optCob",
                                    {QStringLiteral("Ideales"), QStringLiteral("Utiles"), QStringLiteral("en Riesgo"),
                                     QStringLiteral("Criticas")},
                                    false);
    // The reports that show these options caption the second "Alto Riesgo" and the
    // third "Bajo Riesgo" (each index keeps its class): they stand from the lowest
    // risk to the highest, as the map's legend does.
    if (auto* columna = qobject_cast<QBoxLayout*>(fraRiesgos->layout())) {
        // Only the place in the layout moves: on screen the order becomes 0, 2, 1, 3, while optCob
        // keeps its indexes. removeWidget neither deletes nor reparents the button. If the frame's
        // layout were not a box layout, the cast would give null and the options would stay in
        // index order.
        columna->removeWidget(optCob[2]);
        columna->insertWidget(1, optCob[2]);
    }
}

void frmConfig_Reportes::conectarOpciones()
{
    // The connections use clicked, which a user's click emits and setChecked does not. That is why
    // the handlers can check their own option, and call one another, without being triggered
    // again.
    const OpcionesReporte& o = opciones_;
    const InsumosReporte& in = insumos_;
    connect(o.optDetalle, &QRadioButton::clicked, this, [this] { optDetalle_Click(); });
    connect(o.optResumen, &QRadioButton::clicked, this, [this] { optResumen_Click(); });
    connect(o.optMapa, &QRadioButton::clicked, this, [this] { optMapa_Click(); });
    connect(geografia_.optUrbana, &QRadioButton::clicked, this, [this] { optZona_Click(QStringLiteral("U")); });
    connect(geografia_.optRural, &QRadioButton::clicked, this, [this] { optZona_Click(QStringLiteral("R")); });
    connect(in.optOfi, &QRadioButton::clicked, this, [this] { optSector_Click(QStringLiteral("O")); });
    connect(in.optPri, &QRadioButton::clicked, this, [this] { optSector_Click(QStringLiteral("P")); });
    // Connects a whole list of options to one method and passes each option's position. The lambda
    // copies i and the member pointer, since both are gone by the time a click arrives.
    auto enlazar = [this](const QList<QRadioButton*>& l, void (frmConfig_Reportes::*m)(int)) {
        for (int i = 0; i < l.size(); ++i)
            connect(l[i], &QRadioButton::clicked, this, [this, m, i] { (this->*m)(i); });
    };
    enlazar(o.optForma, &frmConfig_Reportes::optForma_Click);
    enlazar(o.optTipoU, &frmConfig_Reportes::optTipoU_Click);
    enlazar(o.optTipoR, &frmConfig_Reportes::optTipoR_Click);
    enlazar(o.optFormaEvalua, &frmConfig_Reportes::optFormaEvalua_Click);
    enlazar(o.optFormaRep, &frmConfig_Reportes::optFormaRep_Click);
    enlazar(in.optTipoInsu, &frmConfig_Reportes::optTipoInsu_Click);
    enlazar(in.optConcepto, &frmConfig_Reportes::optConcepto_Click);
}

// ==================================================================== the coverage report's form

void frmConfig_Reportes::optDetalle_Click()
{
    formaCobertura(true);
}

void frmConfig_Reportes::optResumen_Click()
{
    formaCobertura(false);
}

// "Detallado" (12) or "Resumido" (13): the person lists come back, the map goes;
// the detail shows its vaccine, age group and level of detail.
void frmConfig_Reportes::formaCobertura(bool detalle)
{
    // Undoes the width that optMapa_Click reserves for the middle column, now that the frames
    // which fill it come back.
    rejilla_->setColumnMinimumWidth(1, 0);
    (detalle ? opciones_.optDetalle : opciones_.optResumen)->setChecked(true);
    // A first value only: optForma_Click at the end works the number out again from the checked
    // option and arrives at the same 12 or 13.
    numero_ = detalle ? 12 : 13;
    vacunas_.fraVacuna->setVisible(detalle);
    filtros_.fraGrupoEdad_Ter->setVisible(detalle);
    for (QWidget* w : {static_cast<QWidget*>(filtros_.fraInstitucion), static_cast<QWidget*>(filtros_.fraEtnia),
                       static_cast<QWidget*>(filtros_.fraGrupoPob), static_cast<QWidget*>(filtros_.fraConglomerado)})
        w->show();
    vacunas_.fraMapa->hide();
    celdas_.value(QStringLiteral("cmbArea"))->show();
    // The age groups and vaccines start over with every change of form, in the detail's lists as
    // well as the map's, so no choice made for one form reaches the other.
    vaciar(filtros_.cmbGrupoEdad_Ter);
    cargarVacunas();
    cargarVacunasMapa();
    vaciar(vacunas_.cmbGEdad_Mapa);
    opciones_.fraForma->setVisible(detalle);
    // Returns to "Consolidado", which hides the application frame, removes the bold and reopens
    // the place lists. It must come after the form's option is checked above, because it reads
    // optResumen to decide between 12 and 13.
    optForma_Click(0);
}

void frmConfig_Reportes::optMapa_Click()
{
    const FiltrosPoblacion& fp = filtros_;
    const SeleccionVacunas& v = vacunas_;
    opciones_.optMapa->setChecked(true);
    // The map has a number of its own, and choosing "Detallado" or "Resumido" replaces it through
    // formaCobertura.
    numero_ = 131;
    // The map frame takes the social-security frame's place; the middle column,
    // emptied, keeps its width so that the report form stays where it was.
    if (fp.fraEtnia->isVisible())
        rejilla_->setColumnMinimumWidth(1, fp.fraEtnia->width() + std::max(0, rejilla_->horizontalSpacing()));
    // Hiding has to wait until the width has been read, as the test above needs fraEtnia still
    // visible. With a frame 240 wide and a spacing of 6 the column keeps 246; a spacing reported
    // as -1 counts as 0. On a second click the frame is already hidden and the reserved width
    // stays.
    for (QWidget* w : {static_cast<QWidget*>(v.fraVacuna), static_cast<QWidget*>(fp.fraGrupoEdad_Ter),
                       static_cast<QWidget*>(fp.fraInstitucion), static_cast<QWidget*>(fp.fraEtnia),
                       static_cast<QWidget*>(fp.fraGrupoPob), static_cast<QWidget*>(fp.fraConglomerado),
                       static_cast<QWidget*>(opciones_.fraForma), static_cast<QWidget*>(v.fraAplic)})
        w->hide();
    v.fraMapa->setTitle(QString());
    // without its caption the frame's own labels carry the weight
    for (const char* n : {"Label9", "Label14"})
        if (auto* l = v.fraMapa->findChild<QLabel*>(QString::fromLatin1(n))) {
            // QLabel returns its font as a constant reference, so a copy is changed and set back.
            // A label that isn't found in the frame is simply passed over.
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    v.fraMapa->show();
    // The whole cell is hidden, so the label above the list goes with it.
    celdas_.value(QStringLiteral("cmbArea"))->hide();
    // The frames of these lists are hidden now, and emptying them keeps an earlier choice from
    // lingering out of sight.
    vaciar(fp.cmbGrupoEdad_Ter);
    vaciar(v.cmbTipoAplic);
    vaciar(v.cmbNumAplic);
}

void frmConfig_Reportes::optForma_Click(int i)
{
    const MarcoGeografico& g = geografia_;
    const SeleccionVacunas& v = vacunas_;
    // Chooses the level of detail of the coverage report. Positions 1 and 2 share report 121 and
    // differ in whether the municipality can be chosen; position 0 restores the plain detail or
    // summary.
    opciones_.optForma[i]->setChecked(true);
    if (i == 1 || i == 2) {
        numero_ = 121;
        if (i == 1) {
            // Subregions and municipalities are reloaded for the place chosen above them, and only
            // then are the codes from the municipality down forgotten. The municipality is closed
            // because this level breaks the department down by municipality.
            geo_.cargar(N::SubReg, {N::Pais, N::Region, N::Depto});
            geo_.cargar(N::Mpio, {N::Pais, N::Depto});
            geo_.olvidar({N::Mpio, N::Locali, N::Area});
            g.cmbMpio->setEnabled(false);
            marcarAplicado(g.cmbMpio);
        } else {
            // The breakdown here is by locality within a municipality, so the municipality can be
            // chosen.
            g.cmbMpio->setEnabled(true);
        }
        // Both levels of detail stop above these lists, so locality, area and zone are closed for
        // either one.
        g.cmbLocali->setEnabled(false);
        g.cmbArea->setEnabled(false);
        g.fraZona->setEnabled(false);
        // The application is asked for only at these levels; the bold sets it off together with
        // the vaccine and the age group.
        v.fraAplic->show();
        negrita(v.fraAplic, true);
        negrita(v.fraVacuna, true);
        negrita(filtros_.fraGrupoEdad_Ter, true);
        return;
    }
    // The number is derived from the form still checked and not from the previous numero_, which
    // may be 121 when coming back from a detail level.
    numero_ = opciones_.optResumen->isChecked() ? 13 : 12;
    v.fraAplic->hide();
    vaciar(v.cmbTipoAplic);
    vaciar(v.cmbNumAplic);
    negrita(v.fraVacuna, false);
    negrita(filtros_.fraGrupoEdad_Ter, false);
    // "Consolidado" gives back the lists that the detail levels took away
    g.cmbMpio->setEnabled(!geo_.bloqueo().activo() || !disposicion_.bloqueo);
    // The municipality above stays closed when a lock is active and this report's layout applies
    // it; otherwise it opens like these.
    g.cmbLocali->setEnabled(true);
    g.cmbArea->setEnabled(true);
    g.fraZona->setEnabled(true);
}

// ==================================================================== person lists and summaries

void frmConfig_Reportes::optTipoU_Click(int i)
{
    QGroupBox* periodo = periodos_.fraPeriodo;
    opciones_.optTipoU[i]->setChecked(true);
    // The option is checked in any case, but the number and the period frame change only within
    // the family 111 to 114. Accepting all four numbers lets the user move from one to another, as
    // from 112 to 113.
    if (numero_ != 111 && numero_ != 112 && numero_ != 113 && numero_ != 114)
        return;
    switch (i) {
    case 0:
        numero_ = 111;
        periodo->show();
        periodo->setTitle(QStringLiteral("Nacidos en..."));
        break;
    case 1:
        numero_ = 112;
        periodo->show();
        periodo->setTitle(QStringLiteral("Período de ingreso"));
        break;
    case 2:
        numero_ = 113;
        periodo->show();
        periodo->setTitle(QStringLiteral("Período de actualización"));
        break;
    case 4:
        numero_ = 114;
        // This person list takes no period, so the frame goes; the three cases above show it again
        // when one of them is chosen.
        periodo->hide();
        break;
    // Position 3 ends here and keeps the current number, period and title.
    default:
        break;
    }
}

void frmConfig_Reportes::optTipoR_Click(int i)
{
    opciones_.optTipoR[i]->setChecked(true);
    // Both tables are indexed by the option's position, so they need one entry for each caption of
    // optTipoR, in the same order.
    static const int inst[] = {451, 453, 454, 455};
    static const int mpios[] = {461, 462, 463, 464};
    // The ranges also accept numbers already refined, so the choice can be changed again: from
    // 453, position 3 gives 455; from 46, position 1 gives 462. The first test wins when both
    // could apply, and a report outside both families keeps its number.
    if (gTipoSinResumen == 1 || numero_ == 45 || (numero_ > 450 && numero_ < 460))
        numero_ = inst[i];
    else if (gTipoSinResumen == 2 || numero_ == 46 || (numero_ > 460 && numero_ < 470))
        numero_ = mpios[i];
}

void frmConfig_Reportes::optFormaRep_Click(int i)
{
    opciones_.optFormaRep[i]->setChecked(true);
    if (numero_ == 14) {
        // For report 14 only the graph, position 1, hides the area and the population frames; the
        // other forms show them again.
        const bool ver = i != 1;
        for (QWidget* w : {celdas_.value(QStringLiteral("cmbArea")), static_cast<QWidget*>(filtros_.fraConglomerado),
                           static_cast<QWidget*>(filtros_.fraEtnia), static_cast<QWidget*>(filtros_.fraGrupoPob)})
            w->setVisible(ver);
        // Only "Datos" reloads the age groups; the other forms keep the list as it stands.
        if (i == 0)
            cargarGruposEdadTerminados();
    } else if (numero_ == 88) {
        // In report 88 the coverage classes are set in bold for "Datos" and return to normal
        // weight for the other forms.
        negrita(opciones_.fraRiesgos, i == 0);
    }
}

// ==================================================================== the evaluation's form

void frmConfig_Reportes::optFormaEvalua_Click(int i)
{
    // Position 0 is tested first, so the two detail methods receive only 1 to 7. Reports 43 and 44
    // work with a product, the rest with a vaccine.
    opciones_.optFormaEvalua[i]->setChecked(true);
    if (i == 0)
        evaluacionConsolidada();
    else if (numero_ == 43 || numero_ == 44)
        evaluacionPorProducto(i);
    else
        evaluacionDetallada(i);
    // The branches above have refilled, emptied or closed many lists. Marking every combo box of
    // the window, at whatever depth, makes their present contents the applied ones.
    for (QComboBox* c : findChildren<QComboBox*>())
        marcarAplicado(c);
}

void frmConfig_Reportes::regionesYDepartamentos()
{
    // Both lists are loaded by country alone, so the departments offered are not narrowed by a
    // region.
    geo_.cargar(N::Region, {N::Pais});
    geo_.cargar(N::Depto, {N::Pais});
}

// "Consolidado": every place list free again, the vaccine back, the product gone.
void frmConfig_Reportes::evaluacionConsolidada()
{
    const MarcoGeografico& g = geografia_;
    const SeleccionVacunas& v = vacunas_;
    filtros_.cmbEPS->setEnabled(true);
    // The remembered vaccine and age group go together with their lists; otherwise the report
    // could still filter by something no longer shown.
    mVacuna.clear();
    mGrupoEdad = {};
    vaciar(filtros_.cmbGrupoEdad_Ter);
    regionesYDepartamentos();
    geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio, N::IPS});
    // Reports 43 and 44 are about supplies, so they get no vaccine frame back.
    if (numero_ != 43 && numero_ != 44)
        v.fraVacuna->show();
    filtros_.fraGrupoEdad_Ter->hide();
    v.fraAplic->hide();
    cargarVacunas();
    vaciar(v.cmbTipoAplic);
    vaciar(v.cmbNumAplic);
    for (QComboBox* c : {g.cmbRegiones, g.cmbDepto, g.cmbSubReg, g.cmbMpio, g.cmbIPS})
        c->setEnabled(true);
    celdas_.value(QStringLiteral("cmbBiol"))->hide();
    // The lock comes last on purpose: the loop above enables the lists and the codes were
    // forgotten earlier, so applying it sooner would lose the user's institution and leave its
    // lists open.
    if (disposicion_.bloqueo)
        aplicarBloqueo();
}

// The supplies' movement (43 biologicals, 44 syringes) in detail: the product list
// instead of the vaccine, and the place lists the level of detail leaves.
void frmConfig_Reportes::evaluacionPorProducto(int i)
{
    const MarcoGeografico& g = geografia_;
    const InsumosReporte& in = insumos_;
    vacunas_.fraVacuna->hide();
    // The cell holds the list and its label, so showing it brings back both, and
    // evaluacionConsolidada hides them the same way.
    QWidget* par = celdas_.value(QStringLiteral("cmbBiol"));
    par->show();
    if (numero_ == 43) {
        in.lblBiol->setText(QStringLiteral("Biologico"));
        cargarBiologicos();
    } else {
        in.lblBiol->setText(QStringLiteral("Jeringa"));
        CargarCombo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"), QStringLiteral("strNomInsumo"),
                    in.cmbBiol);
    }
    // The list has just been refilled, so a code taken from the earlier contents no longer matches
    // what is shown.
    mBiol.clear();
    // Positions 1, 2 and 7 adjust the place lists; 3 to 6 change only the product list and leave
    // the places as they are.
    if (i == 1) {
        geo_.cargar(N::Mpio, {N::Pais, N::Depto});
        geo_.cargar(N::IPS);
        geo_.olvidar({N::SubReg, N::Mpio});
        g.cmbSubReg->setEnabled(false);
        g.cmbMpio->setEnabled(false);
        // Under a lock the institution's code is kept, since it is the user's own; without one it
        // is forgotten, because the closed list could no longer change it.
        if (!geo_.bloqueo().activo())
            geo_.olvidar({N::IPS});
        g.cmbIPS->setEnabled(false);
    } else if (i == 2) {
        // Unlike position 1, subregion and municipality can be chosen here, unless a lock has
        // fixed the place.
        g.cmbSubReg->setEnabled(!geo_.bloqueo().activo());
        g.cmbMpio->setEnabled(!geo_.bloqueo().activo());
        geo_.cargar(N::IPS);
        if (!geo_.bloqueo().activo())
            geo_.olvidar({N::IPS});
        g.cmbIPS->setEnabled(false);
    } else if (i == 7) {
        // per insurer any place down to the institution may be chosen
        for (QComboBox* c : {g.cmbSubReg, g.cmbMpio, g.cmbIPS})
            c->setEnabled(!geo_.bloqueo().activo());
    }
}

// The other evaluations in detail: the vaccine, age group and application in bold,
// and the place lists from the level of detail down closed.
void frmConfig_Reportes::evaluacionDetallada(int i)
{
    const MarcoGeografico& g = geografia_;
    const SeleccionVacunas& v = vacunas_;
    // The institution is forgotten, emptied and closed for every level; only the insurer's level
    // at the end opens it again.
    geo_.olvidar({N::IPS});
    vaciar(g.cmbIPS);
    g.cmbIPS->setEnabled(false);
    v.fraVacuna->show();
    negrita(v.fraVacuna, true);
    filtros_.fraGrupoEdad_Ter->show();
    negrita(filtros_.fraGrupoEdad_Ter, true);
    // Report 41 goes without the application's type and number.
    if (numero_ != 41) {
        v.fraAplic->show();
        negrita(v.fraAplic, true);
    }
    // Positions 1 and 2 cover the whole country, so no place below it may narrow the report: codes
    // are forgotten, the lists under the region emptied and all four closed.
    if (i <= 2) {
        geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio});
        regionesYDepartamentos();
        for (QComboBox* c : {g.cmbDepto, g.cmbSubReg, g.cmbMpio})
            vaciar(c);
        for (QComboBox* c : {g.cmbRegiones, g.cmbDepto, g.cmbSubReg, g.cmbMpio})
            c->setEnabled(false);
    } else if (i <= 6) {
        regionesYDepartamentos();
        geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio});
        vaciar(g.cmbSubReg);
        vaciar(g.cmbMpio);
        g.cmbRegiones->setEnabled(true);
        g.cmbDepto->setEnabled(true);
        // The lists open as far as the level being broken down: positions 3 and 4 leave region and
        // department, 5 adds the subregion and 6 the municipality too.
        g.cmbSubReg->setEnabled(i >= 5);
        g.cmbMpio->setEnabled(i >= 6);
        if (i == 6)
            g.cmbIPS->setEnabled(false);
    } else {
        g.cmbSubReg->setEnabled(true);
        g.cmbMpio->setEnabled(true);
        g.cmbIPS->setEnabled(true);
        // This level breaks the result down by insurer, so choosing a single one is closed;
        // evaluacionConsolidada enables the list again.
        filtros_.cmbEPS->setEnabled(false);
    }
}

}  // namespace vk
