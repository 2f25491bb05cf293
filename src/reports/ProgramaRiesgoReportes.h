#pragma once
// The builders of the programme reports: the programmatic coverage (81), the
// continuity against dropout (83), the supplies management (84) and the risk
// evaluation of the municipalities (88 in print and on the map, 89). Each
// counts its figures in grouped statements, sets the doses against the
// programming by one join on the line's key, and writes its work table in one
// transaction: a failure leaves no result rows. None shows a message: the
// time-out notice and the map's refusals go back to the launcher
// (SalidaConstructor), which shows them once the build is over.
#include "LanzadorReportes.h"
#include "Listas.h"
#include "PeticionReporte.h"

#include <QHash>

namespace vk::ModReportes {

// Report 81: tmp_Coberturas_Final, the persons programmed for the year
// (POBLACION), the doses applied to the residents of the same places in the
// months (VACUNADOS) and the coverage (COBERTURA) of each range's vaccine,
// application and age group. "Consolidado" (formaEvalua 0): one line per vaccine,
// application and age group of the whole area, additional doses counted as the
// dose of the same number, doses without programming listed with POBLACION 0.
// Detailed: the chosen vaccine, age group and application, one line per
// subregion (3) or per municipality (2, 4, 5; the area's municipalities without
// programming listed with 0). SinFilas without programming for the filters.
ResultadoConstructor Coberturas_Programaticas(const PeticionReporte& p);

// Report 83: tmp_Continuidad_primeras, for each vaccine of more than one dose and
// each of its summary age groups, the first doses (PRIMERAS) applied in the span
// to the residents of the place (of the regime and insurer when chosen), broken
// down by the residence department and municipality when they are chosen with the
// levels above them; the last doses of the schedule of all regimes (ULTIMAS, with
// their number DOSIS_ULT; 0 and 0 without any) and the dropout in percent
// (DESERCION). The statement time-out is lifted during the build and given back.
SalidaConstructor Continuidad_Desercion(const PeticionReporte& p);

// Report 84: tmp_Suministros, the printed lines in their order (ORDEN): for the
// official sector, the non-official one or both (official first, two blank lines
// between), the sector's heading, "**** BIOLOGICOS ****" and one line per
// biological, "**** JERINGAS ****" and one line per syringe or supply, with the
// units available (previous balances + entries - distributions - final balances),
// applied and lost in the span at the chosen institutions' places.
ResultadoConstructor Manejo_Insumos(const PeticionReporte& p);

// ------------------------------------------------------------------ risk evaluation

// The coverage classes a risk evaluation can list.
enum class ClaseRiesgo { Ninguna, Ideal, Util, Riesgo, Critico };
// "Ideal", "Util", "Riesgo", "Crítico" ("" for none).
QString textoClaseRiesgo(ClaseRiesgo c);
// The class chosen in the request: report 89 by its summary options (Utiles, Bajo
// Riesgo, Alto Riesgo, Criticas), any other by the detailed ones (Utiles, Alto
// Riesgo, Bajo Riesgo, Criticas); Ninguna when none is chosen.
ClaseRiesgo claseRiesgoElegida(const PeticionReporte& p);

// The months of the request's span (first year and month to last year and
// month), from 1 for a single month up to 12: the share of the yearly level a
// coverage is judged against.
int indiceMesRiesgo(const PeticionReporte& p);
// A yearly limit (percent) spread to `mes` months: mes × limit / 12 to two
// decimals, halves to the even neighbour; the yearly limit itself at 12.
double limiteMensual(qint64 anual, int mes);

// What the last risk evaluation found and judged by.
struct EvaluacionRiesgos {
    quint64 corrida = 0;           // how many evaluations this program has run
    bool rangosHallados = false;   // some vaccine of the request has a range for the age group
    bool poblacionHallada = false; // and official programming in the filters
    qint64 totalMpios = 0;         // municipalities of the chosen place
    qint64 totalPoblacion = 0;
    LimitesClase limites;          // yearly limits (of the last vaccine judged)
    int mesIndice = 0;
    ClaseRiesgo clase = ClaseRiesgo::Ninguna;
};
const EvaluacionRiesgos& ultimaEvaluacionRiesgos();

// Report 88 "Datos": for the vaccine and programming age group, the official
// programming of the range's application summed per municipality and year
// (tmp_Coberturas), the doses of that application applied to the residents in the
// span (tmp_Vacunados, per municipality and year), the coverage of each row, and
// the rows of the chosen class with their place names (tmp_Riesgos_Def and its
// twin tmp_Riesgos_Def_2). The range's first application (type, then number)
// measures; its class limits come from the shared class-limit lookup, spread to the
// months of the span. Without a range or programmed persons it builds nothing and
// the report says "No existen registros con estos criterios".
SalidaConstructor Evaluacion_Riesgos_Detalle(const PeticionReporte& p);
// Report 89: the same for each selected vaccine, each measured and judged by its
// own range; tmp_Riesgos_Def then lists each municipality with a row in the class
// once (by way of tmp_RF).
SalidaConstructor Evaluacion_Riesgos_Resumen(const PeticionReporte& p);
// Report 88 "Mapa": the evaluation (once), then the map of the municipalities
// through the analysis-map hand-over; without a range or programmed persons no
// map, and SinFilas with "No hay registros con los criterios especificados" (without
// class colours, Mostrado with the message that says where to define them).
SalidaConstructor Mapa_Riesgos(const PeticionReporte& p);

// Puts the builders of these reports into the launcher's registry (they write
// only the connection's own tables).
void registrarConstructoresProgramaRiesgo(RegistroConstructores& registro);

}  // namespace vk::ModReportes
