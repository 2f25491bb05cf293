/*
 * Keeps two replaceable functions, one that shows a modal window and one that opens a web page,
 * falls back to exec() and the desktop's browser while they are empty, and reads web addresses
 * from the installation settings.
 */
#include "Presentacion.h"

#include "Rutas.h"

#include <QDesktopServices>

namespace vk {

namespace {

// A static inside a function is built on first use, so a setter called early finds it ready.
Presentador& presentador()
{
    static Presentador p;
    return p;
}

AbridorWeb& abridor()
{
    static AbridorWeb a;
    return a;
}

}  // namespace

void establecerPresentador(Presentador p)
{
    presentador() = std::move(p);
}

void presentarModal(QDialog& ventana)
{
    if (presentador())
        presentador()(ventana);
    else
        ventana.exec();
}

void establecerAbridorWeb(AbridorWeb a)
{
    abridor() = std::move(a);
}

bool abrirWeb(const QUrl& direccion)
{
    if (abridor())
        return abridor()(direccion);
    return QDesktopServices::openUrl(direccion);
}

QString direccionWeb(const char* clave)
{
    return configuracionInstalacion()->value(QString::fromLatin1(clave)).toString().trimmed();
}

QString textoDireccionWeb(const char* clave)
{
    const QString d = direccionWeb(clave);
    return d.isEmpty() ? QStringLiteral("(esta instalación no tiene configurada la dirección de la página)") : d;
}

}  // namespace vk
