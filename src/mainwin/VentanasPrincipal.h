#pragma once
// The windows that the main window's menus and toolbar can open in this build,
// by class name. An item whose window is not here (its part of the program is not
// built yet) stays in its menu, disabled.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vk {

struct ItemMenu;

// Creates (and thereby loads) a window; the opener has set its parameters first.
using FabricaVentana = std::function<std::unique_ptr<QDialog>(QWidget* padre)>;

// The factory of a window, or nullptr when the window is not part of this build.
const FabricaVentana* fabricaVentana(const QString& nombre);
QStringList ventanasDisponibles();

// Whether the item can act: its job exists, or its window (a catalogue window by
// its descriptor, or a window of the list above) is built.
bool itemDisponible(const ItemMenu& item);

// The item's window, loaded with the parameters in force; nullptr when it is not built.
std::unique_ptr<QDialog> crearVentanaItem(const ItemMenu& item, QWidget* padre);

}  // namespace vk
