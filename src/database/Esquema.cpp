#include "Esquema.h"

namespace vk {

bool crearEsquema(Conexion&)
{
    return true;
}

}  // namespace vk
