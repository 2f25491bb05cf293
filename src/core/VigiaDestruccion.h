#pragma once
// Whether a control, or any widget it sits in, has begun to be destroyed: what an
// event filter of the program asks before it runs any code of its window.
//
// A window is destroyed from its own class down: its destructor body frees what it
// holds (its ui) first; then QDialog's destructor hides it (a dialog deleted while
// visible: its controls get Hide and focus events there); then QWidget's clears the
// focus and deletes the children, and each control's own QWidget destructor sends it
// FocusOut while the filters parented to it are still alive. From the first of those
// steps on, nothing of the window may run.
//
// C++ tells it without any help from the windows: while an object's destructors run,
// its dynamic type is the class whose destructor is running, so its meta-object steps
// back to a base class of the one it had. The watch notes the meta-object of the
// control and of every widget it sits in while they are whole (when it is made, and
// each time the control is shown or takes the focus: a control must be shown to take
// the focus, and a widget moved to another parent is hidden until shown again); at
// an event it looks at them again. One that went back to a base class, or is gone,
// is being destroyed, and that never reverses. A note taken while one was still
// being built (a type that later grew to a derived class) is just taken again.
//
// What it cannot see: a widget whose class is QWidget itself (a bare container)
// changes no type as it dies, but it holds no code of the program, and each control
// in it gets its last events from its own destructor, when its own type has already
// stepped back.
#include <QPointer>
#include <QVarLengthArray>

class QEvent;
class QMetaObject;
class QWidget;

namespace vk {

class VigiaDestruccion {
public:
    explicit VigiaDestruccion(QWidget* control);

    // For the filter's eventFilter, before anything else: takes the note again when
    // the event shows the control or gives it the focus, and tells whether the
    // program's code may run for the event (false once the control, or a widget it
    // sits in, has begun its destruction).
    bool puedeAtender(const QEvent* evento);

    // Whether the control, or a widget it sat in at the last note, has begun its
    // destruction (or is gone).
    bool enDestruccion() const;

private:
    void anotar();

    struct Eslabon {
        QPointer<QWidget> widget;
        const QMetaObject* clase = nullptr;
    };
    QPointer<QWidget> control_;
    QVarLengthArray<Eslabon, 8> cadena_;
    mutable bool muriendo_ = false;
};

}  // namespace vk
