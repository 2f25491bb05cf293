#pragma once
// Shared state of the reference-table engine: the current-row values that
// ExisteDato leaves for the windows that read them right after the call.
#include <QString>

namespace vk {

extern QString gDatoCodigo;
extern QString gDatoNombre;
extern QString gDatoAdicional1;
extern QString gDatoAdicional2;

// The place last chosen in the geography window (country down to subregion), read by
// the municipality-risk window; kept after the window closes.
extern QString gGeoCodPais;
extern QString gGeoCodRegion;
extern QString gGeoCodDepto;
extern QString gGeoCodSubReg;

// Supply kind of the minimum-stock window: "B" biological, "J" syringe.
extern QString gTipoInsumo;
// The institution chosen in the vaccinators window; kept after it closes.
extern QString gCodIPSVacunador;

// Clears the values above (at exit, and between tests).
void ReiniciarGlobalesCatalogos();

}  // namespace vk
