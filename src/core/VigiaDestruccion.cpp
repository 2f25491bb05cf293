#include "VigiaDestruccion.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace vk {

VigiaDestruccion::VigiaDestruccion(QWidget* control) : control_(control)
{
    anotar();
}

bool VigiaDestruccion::puedeAtender(const QEvent* evento)
{
    if (evento->type() == QEvent::Show || evento->type() == QEvent::FocusIn)
        anotar();
    return !enDestruccion();
}

bool VigiaDestruccion::enDestruccion() const
{
    if (muriendo_)
        return true;
    // Only through the QWidget of each one: the classes derived from it may be gone.
    QWidget* w = control_.data();
    if (!w) {
        muriendo_ = true;
        return true;
    }
    // The widgets it sits in now, from the control up, against the note. Parents stay
    // as they are while a window is destroyed; where the chain differs from the note
    // the control was moved while alive, and the rest of the note says nothing of it.
    for (const Eslabon& e : cadena_) {
        if (!w || e.widget.data() != w)
            break;
        const QMetaObject* ahora = w->metaObject();
        if (ahora != e.clase) {
            if (e.clase->inherits(ahora)) {
                muriendo_ = true;
                return true;
            }
            // Noted while it was still being built: it has grown since.
            const_cast<Eslabon&>(e).clase = ahora;
        }
        w = w->parentWidget();
    }
    return false;
}

void VigiaDestruccion::anotar()
{
    // A destruction begun stays seen: what the window does as it goes (a dialog
    // hiding itself moves the focus) must not note its stepped-back types as whole.
    if (enDestruccion())
        return;
    cadena_.clear();
    for (QWidget* w = control_.data(); w; w = w->parentWidget())
        cadena_.append(Eslabon{w, w->metaObject()});
}

}  // namespace vk
