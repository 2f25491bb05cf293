#pragma once
// What the program's start needs from the main window.
namespace vk {

// Installs, before the start routine runs: the main window that follows an
// accepted login (with the login's status text, the report engine's user of the
// session, and its start sequence), the what's-new window that the login offers,
// and the shared connection as the data source of every report.
void InstalarVentanaPrincipal();

}  // namespace vk
