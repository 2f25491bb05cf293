#pragma once
// The builders of the programme reports: the programmatic coverage (81). Each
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

// Puts the builders of these reports into the launcher's registry.
void registrarConstructoresProgramaRiesgo(QHash<int, ConstructorReporte>& registro);

}  // namespace vk::ModReportes
