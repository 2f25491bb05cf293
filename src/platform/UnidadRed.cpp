/*
 * Tells whether a path lies on a network file system by asking the platform about the nearest part
 * of the path that exists. A detector installed at run time answers instead of the platform, and
 * both its installation and its reading go through one mutex.
 */
#include "UnidadRed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/vfs.h>
#elif defined(Q_OS_UNIX)
#include <sys/mount.h>
#endif

namespace vk {

namespace {

QMutex candado;
std::function<bool(const QString&)>& detectorInstalado()
{
    // Callers hold candado for as long as they use the returned reference.
    static std::function<bool(const QString&)> d;
    return d;
}

// The file itself, or the nearest folder above it that exists.
QString existente(const QString& archivo)
{
    QFileInfo f(QFileInfo(archivo).absoluteFilePath());
    while (!f.exists()) {
        const QString arriba = f.absolutePath();
        // A root is its own parent, so the climb ends there even when nothing on the path exists.
        if (arriba == f.absoluteFilePath())
            break;
        f = QFileInfo(arriba);
    }
    return f.absoluteFilePath();
}

bool delSistema(const QString& archivo)
{
    const QString ruta = existente(archivo);
#if defined(Q_OS_WIN)
    const QString nativa = QDir::toNativeSeparators(ruta);
    if (nativa.startsWith(QLatin1String("\\\\")))
        return true;  // \\servidor\carpeta
    const QString raiz = nativa.left(3);  // "C:\"
    // The drive type is asked of the root with its backslash: "C:\datos\x.db" is cut to "C:\".
    return GetDriveTypeW(reinterpret_cast<const wchar_t*>(raiz.utf16())) == DRIVE_REMOTE;
#elif defined(Q_OS_LINUX)
    struct statfs s{};
    if (statfs(QFile::encodeName(ruta).constData(), &s) != 0)
        return false;
    // The cast keeps constants with the high bit set, such as 0xFF534D42, comparable where f_type
    // is a signed 32-bit number.
    switch (static_cast<unsigned long>(s.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x01021997UL:  // 9P (virtual machines' and WSL's shared folders)
    case 0x5346414FUL:  // AFS
    case 0x00C36400UL:  // Ceph
    case 0x0BD00BD0UL:  // Lustre
    case 0x65735546UL:  // FUSE (sshfs and other remote mounts)
    case 0x564CUL:      // NCP
    case 0x73757245UL:  // Coda
        return true;
    default:
        return false;
    }
#elif defined(Q_OS_UNIX)
    struct statfs s{};
    if (statfs(QFile::encodeName(ruta).constData(), &s) != 0)
        return false;
    return (s.f_flags & MNT_LOCAL) == 0;
#else
    Q_UNUSED(ruta);
    return false;
#endif
}

}  // namespace

bool enUnidadDeRed(const QString& archivo)
{
    std::function<bool(const QString&)> d;
    {
        const QMutexLocker bloqueo(&candado);
        // The detector is copied under the lock and called outside it, so one that is slow, or
        // that installs another, does not hold up the mutex.
        d = detectorInstalado();
    }
    return d ? d(archivo) : delSistema(archivo);
}

void establecerDetectorRed(std::function<bool(const QString& archivo)> detector)
{
    const QMutexLocker bloqueo(&candado);
    detectorInstalado() = std::move(detector);
}

}  // namespace vk
