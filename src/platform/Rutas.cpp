/*
 * Resolves the data and resource folders, environment variables first, and builds file paths and
 * QSettings stores on them. Nothing is cached: each call reads the variables again, and asking for
 * the data folder also tries to create it.
 */
#include "Rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vk {

QString carpetaDatos()
{
    QString carpeta = qEnvironmentVariable("VAKELOR_DATA_DIR");
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::home().filePath(QStringLiteral(".vakelor"));
    QDir().mkpath(carpeta);
    return QDir::cleanPath(carpeta);
}

QString carpetaRecursos()
{
    const QString env = qEnvironmentVariable("VAKELOR_RESOURCE_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    // applicationDirPath needs an application object; without one the lookup goes straight to the
    // source tree's folder.
    if (QCoreApplication::instance()) {
        const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
        if (QFileInfo(junto).isDir())
            return junto;
    }
    return QStringLiteral(VAKELOR_SOURCE_DATA_DIR);
}

QString unirRuta(const QString& carpeta, const QString& nombre)
{
    // An absolute name ignores the folder; a relative one is joined and cleaned, so "/a" with
    // "../b.ini" gives "/b.ini".
    return QDir::cleanPath(QDir(carpeta).filePath(nombre));
}

std::unique_ptr<QSettings> configuracionUsuario()
{
    std::unique_ptr<QSettings> s;
    // An overridden data folder also takes the user's settings, keeping them apart from the
    // platform's native store.
    if (!qEnvironmentVariable("VAKELOR_DATA_DIR").isEmpty())
        s = std::make_unique<QSettings>(unirRuta(carpetaDatos(), QStringLiteral("usuario.ini")),
                                        QSettings::IniFormat);
    else
        s = std::make_unique<QSettings>(QStringLiteral("VAKELOR"), QStringLiteral("VAKELOR"));
    s->beginGroup(QStringLiteral("Settings"));
    return s;
}

QString rutaConfiguracionInstalacion()
{
    return unirRuta(carpetaDatos(), QStringLiteral("vakelor.ini"));
}

std::unique_ptr<QSettings> configuracionInstalacion()
{
    return std::make_unique<QSettings>(rutaConfiguracionInstalacion(), QSettings::IniFormat);
}

}  // namespace vk
