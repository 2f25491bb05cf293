#pragma once
// The list of the application types a vaccine has, which the schedule window fills.
#include <QString>

class QComboBox;

namespace vk {

// Fills `lista` with the application types the vaccine has ("R. NACIDO" "A",
// "DOSIS" "D", "REFUERZO" "R", in that order, the code as item data; nothing
// chosen) and sets gVacCantAdicionales, gVacCantDosis and gVacCantRefuerzos from
// its counts (0 when the vaccine does not exist). False on a database failure,
// left in Err() for the caller.
bool CargarComboTipoAplicacion(const QString& codVacuna, QComboBox* lista);

}  // namespace vk
