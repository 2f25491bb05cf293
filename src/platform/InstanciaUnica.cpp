#include "InstanciaUnica.h"

#include "Rutas.h"
#include "Version.h"

#include <QDir>
#include <QStandardPaths>

namespace vk {

QString InstanciaUnica::rutaBloqueo()
{
    QString carpeta;
    if (!qEnvironmentVariable("VAKELOR_DATA_DIR").isEmpty())
        carpeta = carpetaDatos();
    else
        carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    return unirRuta(carpeta, QStringLiteral("vakelor.lock"));
}

bool InstanciaUnica::adquirir()
{
    bloqueo_ = std::make_unique<QLockFile>(rutaBloqueo());
    bloqueo_->setStaleLockTime(0);  // a lock left by a crashed run is detected by its dead process
    if (bloqueo_->tryLock(0))
        return true;
    // tryLock already removes a lock whose process no longer runs.
    bloqueo_.reset();
    return false;
}

QString InstanciaUnica::mensajeOtraInstancia()
{
    return QStringLiteral("Ya existe una instancia de VAKELOR ") + versionPrograma() +
           QStringLiteral(". ejecutándose");
}

}  // namespace vk
