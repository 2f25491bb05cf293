/*
 * Holds the strings that catalogue windows share; each starts empty and keeps what was last
 * assigned until the reset.
 */
#include "GlobalesCatalogos.h"

namespace vk {

QString gDatoCodigo;
QString gDatoNombre;
QString gDatoAdicional1;
QString gDatoAdicional2;
QString gGeoCodPais;
QString gGeoCodRegion;
QString gGeoCodDepto;
QString gGeoCodSubReg;
QString gTipoInsumo;
QString gCodIPSVacunador;

// A string added above must be cleared here too, or it outlives the reset.
void ReiniciarGlobalesCatalogos()
{
    gDatoCodigo.clear();
    gDatoNombre.clear();
    gDatoAdicional1.clear();
    gDatoAdicional2.clear();
    gGeoCodPais.clear();
    gGeoCodRegion.clear();
    gGeoCodDepto.clear();
    gGeoCodSubReg.clear();
    gTipoInsumo.clear();
    gCodIPSVacunador.clear();
}

}  // namespace vk
