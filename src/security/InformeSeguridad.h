#pragma once
// The common settings of the print buttons of the security windows.
#include "reportes/ControlReporte.h"

#include <QString>

namespace vk {

// Clears the report control and sets formula 0 (VERSION), the report file in the
// report folder of the engine (gCarpetaReportes), the connection text and a
// maximised preview.
void prepararInformeSeguridad(ControlReporte& informe, const QString& archivo);

}  // namespace vk
