#pragma once
// What the start-up needs from the security part.
#include <QString>

namespace vk {

// Installs the login window as the start routine's login (Arranque's
// establecerIngreso), the profiles, processes and rights as part of every new
// database (establecerPreparacionBaseNueva) and the keeping of the built-in
// accounts' passwords in the database, which the installation-data window asks while
// the database has none (clavesIncorporadasNuevas). Call once,
// before Main().
void InstalarSeguridad();

// The text for the first panel of the main window's status bar left by the last
// accepted login ("" when there is none).
QString textoEstadoIngreso();

}  // namespace vk
