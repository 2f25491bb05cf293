// Settings of the programme reports: programmatic coverage (81), continuity
// against dropout (83), supplies management (84), risk evaluation (88, 89), the
// coverage time series (91), coverage detailed by place (121) and the persons
// vaccinated with one biological (193). Each formula text keeps its own spacing:
// the report files read them by name.
#include "AjustesReportes.h"

#include "reportes/ControlReporte.h"

#include <utility>

namespace vk {

using namespace reportes;

namespace {

// Holds the single risk result shared by this unit. fijarResultadoRiesgos writes through the
// returned reference and evaluacionRiesgos reads it; until the first write it has its default
// values.
ResultadoRiesgos& riesgos()
{
    static ResultadoRiesgos r;
    return r;
}

// The name passed in already carries the equals sign and the opening quote, so only the closing
// one is added: "PAIS = '" with X gives PAIS = 'X'. It is read as UTF-8 because names such as AÑO
// are not plain ASCII.
QString asignar(const char* nombre, const QString& valor)
{
    return QString::fromUtf8(nombre) + valor + QLatin1Char('\'');
}

using formulas::archivo;
using formulas::cmp;

// The place-caption cascade from `slot` on: the first level always, each further
// one only while the one above was set and its own list shows a name.
void cascadaNombres(const PeticionReporte& p, ControlReporte& c, int slot,
                    const QList<std::pair<const char*, const char*>>& niveles)
{
    // Each level has its fixed slot, whether or not it is reached. From slot 3 with country and
    // region shown but no department, slots 3 and 4 are written and the loop ends; 5 to 7 stay
    // untouched even if the municipality list shows a name.
    for (int i = 0; i < niveles.size(); ++i) {
        const QString lista = QString::fromLatin1(niveles[i].second);
        if (i > 0 && !p.muestra(lista))
            return;
        c.fijarFormula(slot + i, asignar(niveles[i].first, p.nombre(lista)));
    }
}

// Each pair joins the start of a formula to the list that supplies its value. The order of the
// levels is set by the caller, from the widest place to the narrowest.
const std::pair<const char*, const char*> kPais{"PAIS = '", "cmbPais"};
const std::pair<const char*, const char*> kRegion{"REGION = '", "cmbRegiones"};
const std::pair<const char*, const char*> kDpto{"DPTO = '", "cmbDepto"};
const std::pair<const char*, const char*> kSubReg{"SUBREG = '", "cmbSubReg"};
const std::pair<const char*, const char*> kMpio{"MPIO = '", "cmbMpio"};

QString institucion(const PeticionReporte& p)
{
    return asignar("INSTITUCION = '", p.institucion);
}

// ------------------------------------------------------------------ 81

void coberturasProgramaticas(const PeticionReporte& p, ControlReporte& c)
{
    // Form 0 is the consolidated report and stops after slot 12. The detailed forms use another
    // file and add slots 13 to 16.
    const bool consolidado = p.formaEvalua == 0;
    c.fijarArchivo(consolidado ? archivo("rpCoberturas_Prog.rpt") : archivo("rpCoberturas_Prog_det.rpt"));
    c.fijarFormula(2, institucion(p));
    // The five levels take slots 3 to 7, so the regime has to start at 8.
    cascadaNombres(p, c, 3, {kPais, kRegion, kDpto, kSubReg, kMpio});
    // The administrator is captioned only under a regime, even if its own list shows a name.
    if (p.muestra(QStringLiteral("cmbRegimen"))) {
        c.fijarFormula(8, asignar("REGIMEN = '", p.nombre(QStringLiteral("cmbRegimen"))));
        if (p.muestra(QStringLiteral("cmbEPS")))
            c.fijarFormula(9, asignar("ADMIN = '", p.nombre(QStringLiteral("cmbEPS"))));
    }
    c.fijarFormula(10, asignar("Mes_Ini = '", p.mesRes));
    c.fijarFormula(11, asignar("Mes_Fin = '", p.mesResHasta));
    c.fijarFormula(12, asignar("AÑO = '", p.anoRes));
    if (consolidado)
        return;
    c.fijarFormula(13, asignar("VACUNA ='", p.nombre(QStringLiteral("cmbVac"))));
    c.fijarFormula(14, asignar("GRUPOEDAD ='", p.nombre(QStringLiteral("cmbGrupoEdad_Ter"))));
    c.fijarFormula(15, asignar("APLICACION ='", p.nombre(QStringLiteral("cmbTipoAplic")) + QLatin1Char(' ') +
                                                    p.nombre(QStringLiteral("cmbNumAplic"))));
    static const char* const detalles[] = {"DEPARTAMENTOS POR PAIS", "MUNICIPIOS POR PAIS", "SUBREGION POR DEPARTAMENTO",
                                           "MUNICIPIOS POR DEPARTAMENTO", "MUNICIPIOS POR SUBREGION"};
    // The forms count from 1 and the array from 0: form 2 takes entry 1, MUNICIPIOS POR PAIS. The
    // range check prevents reading outside the array; any other form leaves slot 16 unset.
    if (p.formaEvalua >= 1 && p.formaEvalua <= 5)
        c.fijarFormula(16, asignar("TIPO_DETALLE ='", QString::fromLatin1(detalles[p.formaEvalua - 1])));
}

// ------------------------------------------------------------------ 83

void continuidad(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarArchivo(archivo("rpContinuidad.rpt"));
    c.fijarFormula(2, asignar("PAIS = '", p.nombre(QStringLiteral("cmbPais"))));
    // the subregion caption goes with the department, named or not, and the
    // municipality's does not wait for it
    if (p.muestra(QStringLiteral("cmbRegiones"))) {
        c.fijarFormula(3, asignar("REGION = '", p.nombre(QStringLiteral("cmbRegiones"))));
        if (p.muestra(QStringLiteral("cmbDepto"))) {
            c.fijarFormula(4, asignar("DPTO = '", p.nombre(QStringLiteral("cmbDepto"))));
            // With region and department shown but no subregion, this writes SUBREG = '' and the
            // municipality still reaches slot 6. cascadaNombres would have stopped here, so it
            // cannot replace this nesting.
            c.fijarFormula(5, asignar("SUBREG = '", p.nombre(QStringLiteral("cmbSubReg"))));
            if (p.muestra(QStringLiteral("cmbMpio")))
                c.fijarFormula(6, asignar("MPIO = '", p.nombre(QStringLiteral("cmbMpio"))));
        }
    }
    // The institution does not depend on the place levels: it is captioned whenever its list shows
    // a name.
    if (p.muestra(QStringLiteral("cmbIPS")))
        c.fijarFormula(7, asignar("IPS = '", p.nombre(QStringLiteral("cmbIPS"))));
    c.fijarFormula(8, asignar("MES_INI ='", p.mesRes));
    c.fijarFormula(9, asignar("MES_FIN ='", p.mesResHasta));
    c.fijarFormula(10, asignar("AÑO ='", p.anoRes));
    c.fijarFormula(11, institucion(p));
}

// ------------------------------------------------------------------ 84

void manejoInsumos(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarArchivo(archivo("rpManejo_insumos.rpt"));
    // The cascade takes slots 2 to 6 here, one lower than in report 81, which leaves 7 for the
    // institution that gives the service.
    cascadaNombres(p, c, 2, {kPais, kRegion, kDpto, kSubReg, kMpio});
    if (p.muestra(QStringLiteral("cmbIPS")))
        c.fijarFormula(7, asignar("IPS = '", p.nombre(QStringLiteral("cmbIPS"))));
    c.fijarFormula(8, asignar("MES_INI ='", p.mesRes));
    c.fijarFormula(9, asignar("MES_FIN ='", p.mesResHasta));
    c.fijarFormula(10, asignar("AÑO ='", p.anoRes));
    // Any sector other than O or P, an empty one included, is captioned as both kinds.
    c.fijarFormula(11, p.sector == QLatin1String("O")   ? QStringLiteral("TIPO_INSUMOS = 'OFICIALES'")
                       : p.sector == QLatin1String("P") ? QStringLiteral("TIPO_INSUMOS = 'NO OFICIALES'")
                                                        : QStringLiteral("TIPO_INSUMOS = 'OFICIALES Y NO OFICIALES'"));
    c.fijarFormula(12, institucion(p));
}

// ------------------------------------------------------------------ 88 and 89

void evaluacionRiesgos(const PeticionReporte& p, ControlReporte& c)
{
    // Relies on fijarResultadoRiesgos having been called for this run. If either the ranges or the
    // population were not found, the function gives notice and returns before choosing a file or
    // writing a formula.
    const ResultadoRiesgos& r = riesgos();
    if (!r.rangosHallados || !r.poblacionHallada) {
        detenerConAviso(QStringLiteral("No existen registros con estos criterios"), QStringLiteral("VERIFIQUE"));
        return;
    }
    // Both reports share this function. 88 is the detail and 89 the summary; they differ in the
    // file and in the vaccine caption of slot 11, which the summary leaves as an empty text.
    const bool detalle = p.numero == 88;
    c.fijarArchivo(detalle ? archivo("rpEvalua_Riesgos_detalle.rpt") : archivo("rpEvalua_Riesgos_resumen.rpt"));
    c.fijarFormula(1, institucion(p));
    // Only four levels are given, filling slots 2 to 5. A fifth would write the municipality into
    // slot 6, which holds the first month.
    cascadaNombres(p, c, 2, {kPais, kRegion, kDpto, kSubReg});
    // The months go without quotes in this report, unlike in 81, 83 and 84, where they are sent as
    // quoted text. The totals further down are unquoted as well.
    c.fijarFormula(6, QStringLiteral("MES_INI =") + p.mesRes);
    c.fijarFormula(7, QStringLiteral("MES_FIN =") + p.mesResHasta);
    c.fijarFormula(8, asignar("AÑO ='", p.anoRes));
    // the two option rows name their classes in a different order
    if (p.cob == 0 || p.cobRes == 0)
        c.fijarFormula(9, QStringLiteral("NOM_COBERTURA = 'UTILES'"));
    else if (p.cob == 2 || p.cobRes == 1)
        c.fijarFormula(9, QStringLiteral("NOM_COBERTURA = 'BAJO RIESGO'"));
    else if (p.cob == 1 || p.cobRes == 2)
        c.fijarFormula(9, QStringLiteral("NOM_COBERTURA = 'ALTO RIESGO'"));
    else if (p.cob == 3 || p.cobRes == 3)
        c.fijarFormula(9, QStringLiteral("NOM_COBERTURA = 'CRITICAS'"));
    c.fijarFormula(10, QStringLiteral("TOTAL_MPIOS = ") + QString::number(r.totalMpios));
    c.fijarFormula(11, detalle ? asignar("VACUNA = '", p.nombre(QStringLiteral("cmbVac"))) : QString());
    c.fijarFormula(12, asignar("GRUPOEDAD = '", p.nombre(QStringLiteral("cmbGEdadProg"))));
    c.fijarFormula(13, QStringLiteral("VR_COB_UTIL = ") + QString::number(r.maxUtil));
    c.fijarFormula(14, QStringLiteral("TOTPOB = ") + QString::number(r.totalPoblacion));
}

// ------------------------------------------------------------------ 91

void seriesCronologicas(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarArchivo(archivo("rpseriescrono.rpt"));
    const QString t = QStringLiteral("tblCoberturas_Prog");
    Seleccion& s = c.seleccion();
    // The first condition is put with fijar and the rest are added with agregar, so it has to stay
    // first. Both ends of the year range are included: 2001 to 2003 covers three years.
    s.fijar(cmp(t, QStringLiteral("strAño"), p.anoRes, QStringLiteral(" >= ")));
    s.agregar(cmp(t, QStringLiteral("strAño"), p.anoResHasta, QStringLiteral(" <= ")));
    s.agregar(cmp(t, QStringLiteral("strCodVacuna"), p.vacuna));
    s.agregar(cmp(t, QStringLiteral("strCodPais"), p.pais));
    c.fijarFormula(1, asignar("PAIS = '", p.nombre(QStringLiteral("cmbPais"))));
    // each level waits for the one above it: the lists' names decide, the codes filter
    const struct {
        const char* lista;
        const char* columna;
        const char* formula;
        const QString* codigo;
    } niveles[] = {{"cmbRegiones", "strCodRegion", "REGION = '", &p.region},
                   {"cmbDepto", "strCodDepto", "DPTO = '", &p.depto},
                   {"cmbSubReg", "strCodSubReg", "SUBREG = '", &p.subReg},
                   {"cmbMpio", "strCodMpio", "MPIO = '", &p.mpio}};
    int slot = 2;
    // A level whose list shows no name ends the loop, so the levels below it are left out of both
    // the filter and the captions. With region and department shown, slots 2 and 3 are filled and
    // 4 and 5 are not. Four levels reach slot 5 at most, which keeps 6 and 7 free for the formulas
    // after the loop.
    for (const auto& n : niveles) {
        const QString lista = QString::fromLatin1(n.lista);
        if (!p.muestra(lista))
            break;
        s.agregar(cmp(t, QString::fromLatin1(n.columna), *n.codigo));
        c.fijarFormula(slot++, asignar(n.formula, p.nombre(lista)));
    }
    // Only rows with logAutomatico false enter the series, whatever the filters say.
    s.agregar(igual(campo(t, QStringLiteral("logAutomatico")), logico(false), QStringLiteral(" = ")));
    c.fijarFormula(6, asignar("lbl_VACUNA = '", p.nombre(QStringLiteral("cmbVac"))));
    c.fijarFormula(7, institucion(p));
}

// ------------------------------------------------------------------ 121

void coberturaDetallePorLugar(const PeticionReporte& p, ControlReporte& c)
{
    // Form 1 prints by department; every other form uses the municipality file.
    const QString t = QStringLiteral("rpt_CoberturasDetXDet");
    c.fijarArchivo(p.forma == 1 ? archivo("rpCobertura_DetallexDet_Depto.rpt")
                                : archivo("rpCobertura_DetallexDet_Mpio.rpt"));
    // the work table holds every user's runs: only this user's rows
    c.seleccion().fijar(cmp(t, QStringLiteral("strGUI"), p.usuario, QStringLiteral(" =")).conBlancos(QStringLiteral(" ")));
    c.fijarFormula(13, institucion(p));
}

// ------------------------------------------------------------------ 193

void vacunadosPorBiologico(const PeticionReporte& p, ControlReporte& c)
{
    c.fijarArchivo(archivo("rpVacunadosXBiol.rpt"));
    // What slot 0 holds is read before the institution overwrites it, then moved to slot 15.
    // Reversing these steps would put the institution in both.
    const QString version = c.formula(0);
    c.fijarFormula(0, asignar("INSTITUCION='", p.institucion));
    c.fijarFormula(15, version);
    // Writes the caption without asking whether the list shows a name, so each slot filled this
    // way gets a formula, with whatever text the list gives.
    auto nombre = [&](int slot, const char* formula, const char* lista) {
        c.fijarFormula(slot, asignar(formula, p.nombre(QString::fromLatin1(lista))));
    };
    nombre(1, "PAIS = '", "cmbPais");
    nombre(2, "DEPTO = '", "cmbDepto");
    nombre(3, "MPIO = '", "cmbMpio");
    nombre(4, "LOCALI = '", "cmbLocali");
    nombre(5, "AREA = '", "cmbArea");
    nombre(6, "REGIMEN = '", "cmbRegimen");
    nombre(7, "ADMIN = '", "cmbEPS");
    nombre(8, "CONGLOMERADO = '", "cmbConglomerado");
    c.fijarFormula(9, p.vacunadosPor == 0   ? QStringLiteral("VACUNADOSPOR = 'HISTORIA'")
                      : p.vacunadosPor == 1 ? QStringLiteral("VACUNADOSPOR = 'APLICACION'")
                                            : QStringLiteral("VACUNADOSPOR = 'HISTORIA Y APLICACION'"));
    nombre(10, "BIOLOGICO = '", "cmbBiol");
    nombre(11, "LOTE ='", "cmbLotes");
    nombre(12, "VACUNADOR = '", "cmbVacunador");
    nombre(13, "IPS = '", "cmbIPS2");
    c.fijarFormula(14, asignar("PERIODO = '", QStringLiteral("Desde: ") + p.fechaIni() + QStringLiteral(" Hasta: ") +
                                                  p.fechaFin()));
    // Zero means no ethnic group was chosen: neither the caption nor the condition further down is
    // added. The population group works the same way, and each caption must keep the same test as
    // its condition.
    if (p.etnia != 0)
        nombre(16, "ETNIA = '", "cmbEtnia");
    if (p.grupoPob != 0)
        nombre(17, "GRUPOPOB = '", "cmbGrupoPob");

    // Conditions on the person's place, zone and conglomerate go to tblUsuarios; those on the
    // vaccination itself go to tblHistoria_Vac.
    const QString u = QStringLiteral("tblUsuarios");
    const QString h = QStringLiteral("tblHistoria_Vac");
    Seleccion& s = c.seleccion();
    s.fijar(cmp(u, QStringLiteral("strCodPais"), p.pais).conBlancos(QStringLiteral(" ")));
    // the place chain stops at the first level without a code
    const std::pair<const char*, const QString*> lugares[] = {{"strCodRegion", &p.region},
                                                              {"strCodDepto", &p.depto},
                                                              {"strCodMpio", &p.mpio},
                                                              {"strCodLocali", &p.locali},
                                                              {"strCodArea", &p.area}};
    // Here the codes decide, not the names shown. With region and department set, no municipality
    // and an area code present, only region and department are filtered, because the loop ends at
    // the first empty code.
    for (const auto& l : lugares) {
        if (l.second->isEmpty())
            break;
        s.agregar(cmp(u, QString::fromLatin1(l.first), *l.second));
    }
    s.agregar(igual(campo(u, QStringLiteral("logUsrActivo")), logico(true), QStringLiteral(" = ")));
    // Any zone other than U or R adds no condition, so persons of every zone are included.
    if (p.zona == QLatin1String("U") || p.zona == QLatin1String("R"))
        s.agregar(cmp(u, QStringLiteral("strZona"), p.zona));
    // The administrator filters only together with a user type; alone, its code is ignored.
    if (!p.tipoUsr.isEmpty()) {
        s.agregar(cmp(h, QStringLiteral("strCodTipoUsr"), p.tipoUsr));
        if (!p.admin.isEmpty())
            s.agregar(cmp(h, QStringLiteral("strCodadmin"), p.admin));
    }
    if (!p.conglomerado.isEmpty())
        s.agregar(cmp(u, QStringLiteral("strCodConglomerado"), p.conglomerado));
    if (p.etnia != 0)
        s.agregar(cmp(h, QStringLiteral("strCodEtnia"), QString::number(p.etnia)));
    if (p.grupoPob != 0)
        s.agregar(cmp(h, QStringLiteral("strCodGrupoPob"), QString::number(p.grupoPob)));
    // 0 asks for rows with logAplic false and 1 for rows with it true. Any other value adds no
    // condition, which matches the caption HISTORIA Y APLICACION in slot 9.
    if (p.vacunadosPor == 0 || p.vacunadosPor == 1)
        s.agregar(igual(campo(h, QStringLiteral("logAplic")), logico(p.vacunadosPor == 1), QStringLiteral(" = ")),
                  QStringLiteral(" And "));
    // Both dates are included in the period, as the caption in slot 14 announces it.
    s.agregar(cmp(h, QStringLiteral("strFechaVacuna"), p.fechaIni(), QStringLiteral(" >= ")));
    s.agregar(cmp(h, QStringLiteral("strFechaVacuna"), p.fechaFin(), QStringLiteral(" <= ")));
    s.agregar(cmp(h, QStringLiteral("strCodBiol"), p.tipoInsumo, QStringLiteral(" =")));
    // a bound user's institution, whatever the list shows
    if (p.muestra(QStringLiteral("cmbIPS2")) || p.bloqueado)
        s.agregar(cmp(h, QStringLiteral("strCodprestador"), p.ips2, QStringLiteral(" =")), QStringLiteral(" And "));
    // The lot is compared with the text the list shows, not with a separate code. The vaccinator
    // below is also matched by the name shown.
    if (p.muestra(QStringLiteral("cmbLotes")))
        s.agregar(cmp(h, QStringLiteral("strCodLote"), p.nombre(QStringLiteral("cmbLotes")), QStringLiteral(" =")),
                  QStringLiteral("  And "));
    if (p.muestra(QStringLiteral("cmbVacunador")))
        s.agregar(cmp(h, QStringLiteral("strNomVacunador"), p.nombre(QStringLiteral("cmbVacunador"))));
}

}  // namespace

// Must be called before report 88 or 89 is adjusted. Each call replaces the whole result, which
// then stays until the next one, so figures of an earlier run remain in place if this is not
// called again.
void fijarResultadoRiesgos(const ResultadoRiesgos& r)
{
    riesgos() = r;
}

// Registers each adjustment under its report number. Inserting into a QHash replaces an entry that
// already has that key, so a number must not be registered elsewhere as well. 88 and 89 point to
// one function, which tells them apart by the number in the request.
void agregarAjustesProgramaRiesgo(QHash<int, AjustesReporte>& a)
{
    a.insert(81, coberturasProgramaticas);
    a.insert(83, continuidad);
    a.insert(84, manejoInsumos);
    a.insert(88, evaluacionRiesgos);
    a.insert(89, evaluacionRiesgos);
    a.insert(91, seriesCronologicas);
    a.insert(121, coberturaDetallePorLugar);
    a.insert(193, vacunadosPorBiologico);
}

}  // namespace vk
