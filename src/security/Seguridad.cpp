/*
 * Wires the login, the initial security data and the built-in account passwords into hooks that
 * other code calls later. Installing only stores lambdas; they read gConexion when they run. The
 * login hook writes gTextoEstado, and textoEstadoIngreso hands that text out.
 */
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
        // Cleared before each attempt, so text from an earlier login cannot outlive it.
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
    clavesIncorporadasNuevas().guardar = [](const QString& claveSuper, const QString& claveIPS,
                                            bool conAutorizacion, ClavesNoGuardadas* r,
                                            const std::function<bool()>& conEllas) {
        QList<CuentaIncorporada> ya;
        const ClaveFijada f =
            fijarClavesIncorporadas(claveSuper, claveIPS, conAutorizacion, gConexion, &ya, conEllas);
        *r = ClavesNoGuardadas{};
        r->yaSuperusuario = ya.contains(CuentaIncorporada::Superusuario);
        r->yaInstitucion = ya.contains(CuentaIncorporada::Institucion);
        r->sinAutorizacion = f == ClaveFijada::SinAutorizacion;
        // A missing authorization still returns true and is told through r->sinAutorizacion; only
        // Fallo returns false, so callers must read both.
        return f != ClaveFijada::Fallo;
    };
    clavesIncorporadasNuevas().llevar = [](QStringList* avisos) { return llevarClavesIncorporadasALaBase(avisos); };
}

QString textoEstadoIngreso() { return gTextoEstado; }

}  // namespace vk
