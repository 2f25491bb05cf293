#include "Seguridad.h"

#include "Arranque.h"
#include "DatosSeguridad.h"
#include "frmFuenteDatos.h"
#include "frmSplash.h"

namespace vk {

namespace {
QString gTextoEstado;
}

void InstalarSeguridad()
{
    establecerIngreso([] {
        gTextoEstado.clear();
        return IngresarAlSistema(&gTextoEstado);
    });
    establecerPreparacionBaseNueva([](Conexion& c) { return DatosInicialesSeguridad(c); });
}

QString textoEstadoIngreso() { return gTextoEstado; }

}  // namespace vk
