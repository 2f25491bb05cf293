#pragma once
// What the main-window tests share: the session fixture of the utilities, a
// presenter that records the windows the main window shows instead of running
// them, and the main window's bounds in the user's settings.
#include "../maintenance/FixturaSesion.h"
#include "Presentacion.h"
#include "Rutas.h"

#include <QDialog>
#include <QTest>

namespace vk::prueba {

// The windows the main window shows, recorded with their caption and the menu
// option in force when they showed; none runs its own event loop.
class VentanasVistas {
public:
    struct Vista {
        QString nombre;  // objectName
        QString clase;   // class name without the namespace
        QString titulo;
        QString opcion;  // gOpcionMenu at the time
    };
    VentanasVistas()
    {
        establecerPresentador([this](QDialog& d) {
            QString clase = QString::fromLatin1(d.metaObject()->className());
            clase = clase.mid(clase.lastIndexOf(u':') + 1);
            vistas.append(Vista{d.objectName(), clase, d.windowTitle(), gOpcionMenu});
            if (alMostrar)
                alMostrar(d);
        });
    }
    ~VentanasVistas() { establecerPresentador({}); }
    VentanasVistas(const VentanasVistas&) = delete;
    VentanasVistas& operator=(const VentanasVistas&) = delete;

    QStringList clases() const
    {
        QStringList l;
        for (const Vista& v : vistas)
            l.append(v.clase);
        return l;
    }
    QList<Vista> vistas;
    std::function<void(QDialog&)> alMostrar;
};

// Clears the bounds of the main window kept in the user's settings.
inline void borrarLimites()
{
    auto s = configuracionUsuario();
    for (const char* k : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        s->remove(QString::fromLatin1(k));
    s->sync();
}

inline void fijarLimites(const QStringList& valores)
{
    auto s = configuracionUsuario();
    const char* claves[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (int i = 0; i < 4; ++i)
        s->setValue(QString::fromLatin1(claves[i]), valores.value(i));
    s->sync();
}

inline QString limite(const char* clave)
{
    return configuracionUsuario()->value(QString::fromLatin1(clave)).toString();
}

}  // namespace vk::prueba
