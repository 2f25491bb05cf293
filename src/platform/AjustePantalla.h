#pragma once
// Windows on a small screen. The windows are laid out for a screen of 1280 pixels
// or more; on a smaller one (down to 1024 × 768) each still opens wholly inside the
// part of the screen that windows may take, with every control reachable: one
// larger than that part is made to fit it, and one that fits by its size but lies
// partly outside it is moved into it.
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
// control), and the window takes the free area. A window placed by its own code
// (moved before it shows), whether it had to be made smaller or fits by its size, is
// then moved wholly inside the free area when a part of it lies outside; one wholly
// inside stays where it is. A window that fits and lies inside, or that was not
// placed yet, is left as it is. Returns whether the window was changed.
bool caberEnPantalla(QWidget& ventana);

// From now on every dialog of the program is fitted with caberEnPantalla as it is
// shown, and opens wholly inside its free area: once shown (where its code put it,
// or centred over its parent by Qt, whose idea of the frame may fall short), and
// whenever its code or its layout moves or resizes it afterwards (a layout that
// grows as the window fills its lists once it shows), a dialog partly outside the
// free area is moved inside it; one wholly inside stays where it is. Where the
// window system moves or resizes it (the person dragging it, a maximised window) it
// is left as it is. The program's windows are all dialogs over the main window
// (which opens maximised); its MDI area holds none. Installing it again does
// nothing.
void instalarAjustePantalla();

}  // namespace vk
