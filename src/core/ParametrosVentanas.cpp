/*
 * Defines the three shared window parameters and returns them to their starting values.
 */
#include "ParametrosVentanas.h"

namespace vk {

int gTipoSinResumen = 0;
QString gFechaEsqAdecuados;
QString gHoraEsqAdecuados;

void ReiniciarParametrosVentanas()
{
    gTipoSinResumen = 0;
    gFechaEsqAdecuados.clear();
    gHoraEsqAdecuados.clear();
}

}  // namespace vk
