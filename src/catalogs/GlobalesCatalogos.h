#pragma once
// Shared state of the reference-table engine: the current-row values that
// ExisteDato leaves for the windows that read them right after the call.
#include <QString>

namespace vk {

extern QString gDatoCodigo;
extern QString gDatoNombre;
extern QString gDatoAdicional1;
extern QString gDatoAdicional2;

// Clears the values above (at exit, and between tests).
void ReiniciarGlobalesCatalogos();

}  // namespace vk
