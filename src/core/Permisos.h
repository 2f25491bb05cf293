#pragma once
// Permission checks: the save/delete/print buttons of a window and the menu items
// of the main window, from the rights of the user's profile on each process.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QAction;
class QWidget;

namespace vk {

// Action letters of the button checks: "Gr" save (logActualizar), "El" delete
// (logEliminar), "Im" print (logImprimir).
inline const QString kAccionGrabar = QStringLiteral("Gr");
inline const QString kAccionEliminar = QStringLiteral("El");
inline const QString kAccionImprimir = QStringLiteral("Im");

// Enables or disables `boton` of `ventana` for the window opened from the menu
// item `opcionMenu` (the process whose strNomOpion_Menu is that name, letter case
// ignored) and the action letter. The superuser gets every button. With no
// process or no right row for the profile the button keeps what the fixed rules
// left (disabled, or enabled by the schedule rule below); an unknown letter
// disables it.
// Fixed rules of the vaccine window's sub-windows (option "mnuVacu"):
//  - association window on vaccine pairs (gAsoTablaRel "tblVacXVac"): its
//    cmdIngresar and cmdEliminar stay disabled for everyone but the superuser,
//    whatever the order of the calls;
//  - schedule window (gAsoTablaRel "tblEsquemasVac") under the institution-level
//    built-in account: its cmdGrabar and cmdEliminar are enabled.
// A database failure is left in Err() for the calling window (result false).
bool PermisosBoton(const QString& opcionMenu, QWidget* ventana, QWidget* boton, const QString& accion);

// The same check on a fixed 14-digit process code (task windows). The window is
// not used. No right row, or another letter: the button stays disabled.
bool PermisosBotonXProceso(const QString& codProceso, QWidget* ventana, QWidget* boton, const QString& accion);

// Whether the profile may do `accion` on the process (no superuser rule); nothing
// on a database failure (Err() set).
std::optional<bool> DerechoPerfil(const QString& codPerfil, const QString& codProceso, const QString& accion);

// Menu headers and help items that every profile keeps enabled.
const QStringList& menusSiempreHabilitados();

// The menu item names (strNomOpion_Menu) the profile may open (logAbrir), or
// nothing on a database failure (Err() set).
std::optional<QStringList> OpcionesMenuPerfil(const QString& codPerfil);

// Sets the menu items of the main window from the profile `codPerfil` (default
// gCodPerfil): the superuser gets every item; otherwise every item but the
// separators is disabled, the headers and help items are enabled again, and the
// items whose objectName (letter case ignored) is a menu option the profile opens
// are enabled. A profile with no processes shows "El perfil del usuario actual no
// tiene procesos definidos. …" (not for the institution-level built-in account)
// and leaves only the headers and help items enabled. False on a database
// failure (reported as "ModGeneral(HabilitarMenusXPerfil)") or when the profile
// has no processes.
bool HabilitarMenusXPerfil(const QList<QAction*>& acciones);
bool HabilitarMenusXPerfil(const QList<QAction*>& acciones, const QString& codPerfil);

}  // namespace vk
