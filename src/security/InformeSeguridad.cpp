#include "InformeSeguridad.h"

#include "Globales.h"
#include "Rutas.h"

namespace vk {

void prepararInformeSeguridad(ControlReporte& informe, const QString& archivo)
{
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    informe.limpiarFormulas(0, 9);
    informe.seleccion().limpiar();
    informe.fijarFormula(0, ControlReporte::formulaVersion());
    informe.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), archivo));
    informe.fijarCadenaConexion(gCadenaConexion);
    informe.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    informe.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
}

}  // namespace vk
