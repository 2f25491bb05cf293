#pragma once
// A test program that needs a screen of a given size: the offscreen platform's
// screen is 800 × 800 unless a description of the screen is given, so the program
// writes one before its application object exists.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vk::prueba {

// Call first in main(); `carpeta` must live until the application ends. Under
// another platform (a real display) the screen stays what it is.
inline void pedirPantalla(QTemporaryDir& carpeta, int ancho, int alto)
{
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty() && plataforma != "offscreen")
        return;
    QFile f(carpeta.filePath(QStringLiteral("pantalla.json")));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"pantalla\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                           "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(ancho)
                .arg(alto)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir::toNativeSeparators(f.fileName()).toUtf8());
}

}  // namespace vk::prueba
