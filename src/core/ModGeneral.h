#pragma once
// Common services every window uses.
#include <QString>

namespace vk {

// The one error reporter. `ubicacion` is "Window(Procedure)". Shows the pending
// error (Err()) and raises gHuboError; a database time-out gets its own message
// and also raises gHuboErrorProceso. The pending error is cleared.
void Mostrar_Error(const QString& ubicacion);

}  // namespace vk
