#include "Seguridad.h"

#include "Arranque.h"
#include "CuentasIncorporadas.h"
#include "DatosSeguridad.h"
#include "frmCapturaEntorno.h"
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
    auto cuenta = [](bool superusuario) {
        return superusuario ? CuentaIncorporada::Superusuario : CuentaIncorporada::Institucion;
    };
    clavesIncorporadasNuevas().falta = [cuenta](bool s) { return !tieneClaveIncorporada(cuenta(s)); };
    clavesIncorporadasNuevas().guardar = [cuenta](bool s, const QString& clave) {
        return cambiarClaveIncorporada(cuenta(s), clave);
    };
}

QString textoEstadoIngreso() { return gTextoEstado; }

}  // namespace vk
