#pragma once
// The vaccination rules read and write their text dates with the program's date
// helpers; these names keep them at hand in the rules' namespace.
#include "Fechas.h"

namespace vk::ModUsrVacunacion {

using vk::leerFecha;
using vk::textoFecha;
using vk::unirFecha;

}  // namespace vk::ModUsrVacunacion
