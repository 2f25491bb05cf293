#include "Seguridad.h"

#include "Arranque.h"
#include "Conexion.h"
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
    clavesIncorporadasNuevas().falta = [cuenta](bool s, bool* ok) {
        return !tieneClaveIncorporada(cuenta(s), gConexion, ok);
    };
    clavesIncorporadasNuevas().guardar = [cuenta](bool s, const QString& clave, bool* yaFijada) {
        const ClaveFijada r = fijarClaveIncorporada(cuenta(s), clave);
        *yaFijada = r == ClaveFijada::YaFijada;
        return r != ClaveFijada::Fallo;
    };
    clavesIncorporadasNuevas().llevar = [](QStringList* avisos) { return llevarClavesIncorporadasALaBase(avisos); };
}

QString textoEstadoIngreso() { return gTextoEstado; }

}  // namespace vk
