#pragma once
// The builders of the programme reports: the programmatic coverage (81), the
// continuity against dropout (83) and the supplies management (84). Each
// counts its figures in grouped statements, sets the doses against the
// programming by one join on the line's key, and writes its work table in one
// transaction: a failure leaves no result rows.
#include "LanzadorReportes.h"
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
ResultadoConstructor Continuidad_Desercion(const PeticionReporte& p);

// Report 84: tmp_Suministros, the printed lines in their order (ORDEN): for the
// official sector, the non-official one or both (official first, two blank lines
// between), the sector's heading, "**** BIOLOGICOS ****" and one line per
// biological, "**** JERINGAS ****" and one line per syringe or supply, with the
// units available (previous balances + entries - distributions - final balances),
// applied and lost in the span at the chosen institutions' places.
ResultadoConstructor Manejo_Insumos(const PeticionReporte& p);

// Puts the builders of these reports into the launcher's registry.
void registrarConstructoresProgramaRiesgo(QHash<int, ConstructorReporte>& registro);

}  // namespace vk::ModReportes
