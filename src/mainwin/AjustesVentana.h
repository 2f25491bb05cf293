#pragma once
// What some menu items change in their window after it has loaded and before it
// shows: the frames of the person exports, and the copy of applications made for
// every person of an age group. Controls are found by name; a window without one
// of them is left as it is.
#include "MenuPrincipal.h"

class QDialog;

namespace vk {

void ajustarVentana(QDialog& ventana, Ajuste ajuste);

}  // namespace vk
