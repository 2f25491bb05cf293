/*
 * Builds the path of a report file and loads a report control with what one print needs.
 */
#include "ImpresionCatalogos.h"

#include "Globales.h"
#include "Rutas.h"
#include "reportes/ControlReporte.h"

namespace vk {

QString rutaReporte(const QString& archivo)
{
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    return unirRuta(unirRuta(carpetaRecursos(), carpeta), archivo);
}

void prepararInforme(ControlReporte& informe, const QString& archivo)
{
    // Emptying comes first: done after fijarFormula it would wipe the version text just put in
    // formula 0.
    informe.limpiarFormulas(0, 9);
    informe.seleccion().limpiar();
    informe.fijarFormula(0, ControlReporte::formulaVersion());
    informe.fijarArchivo(rutaReporte(archivo));
    informe.fijarCadenaConexion(gCadenaConexion);
    informe.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
}

}  // namespace vk
