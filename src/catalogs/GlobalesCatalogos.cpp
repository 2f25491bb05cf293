#include "GlobalesCatalogos.h"

namespace vk {

QString gDatoCodigo;
QString gDatoNombre;
QString gDatoAdicional1;
QString gDatoAdicional2;

void ReiniciarGlobalesCatalogos()
{
    gDatoCodigo.clear();
    gDatoNombre.clear();
    gDatoAdicional1.clear();
    gDatoAdicional2.clear();
}

}  // namespace vk
