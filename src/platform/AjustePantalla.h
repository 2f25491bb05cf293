#pragma once
// Windows on a small screen. The windows are laid out for a screen of 1280 pixels
// or more; on a smaller one (down to 1024 × 768) each still opens inside the part
// of the screen that windows may take, with every control reachable.
#include <QMargins>
#include <QRect>

class QWidget;

namespace vk {

// The part of the window's screen that windows may take (the task bar left out).
QRect areaLibre(const QWidget& ventana);

// The window's frame (title bar and borders) around its contents: the frame the
// window system gave it once shown, before that a frame as large as the usual ones.
QMargins margenesMarco(const QWidget& ventana);

// Makes a top-level window that is larger than its free area fit it: the window is
// made smaller where its layout allows it; where its contents cannot be smaller they
// go into a scrolled area (which follows the focus, so the keyboard reaches every
// control), and the window takes the free area. The window is then placed inside
// it. A window that fits is left as it is. Returns whether the window was changed.
bool caberEnPantalla(QWidget& ventana);

// From now on every dialog of the program is fitted with caberEnPantalla as it is
// shown. Installing it again does nothing.
void instalarAjustePantalla();

}  // namespace vk
