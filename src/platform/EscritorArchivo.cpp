#include "EscritorArchivo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vk {

namespace {

// What the writer gathers before it hands it to the file: few system calls for a
// file written a line at a time.
constexpr qsizetype kBloque = 64 * 1024;

// The error code the system leaves for the calling thread, and its clearing: the
// code after a failed call is that call's reason only if nothing earlier left it.
void limpiarCodigoSistema()
{
#ifdef Q_OS_WIN
    SetLastError(0);
#else
    errno = 0;
#endif
}

int codigoSistema()
{
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

// A write that stores nothing and sets no error code (a system write that returns
// 0) is reported by Qt with whatever code an earlier call left behind ("Permission
// denied" from a check made before), which is no reason of this write.
QString razonSinCodigo()
{
    return QStringLiteral("El sistema no escribió nada en el archivo y no dio ninguna razón");
}

#ifndef Q_OS_WIN
int sinInterrupcion(int (*llamada)(int), int fd)
{
    int r;
    do {
        r = llamada(fd);
    } while (r != 0 && errno == EINTR);
    return r;
}

// The file's data, and what is needed to read it back (its size), to the disk.
int asentarDatos(int fd)
{
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return sinInterrupcion(::fdatasync, fd);
#else
    return sinInterrupcion(::fsync, fd);
#endif
}
#endif

}  // namespace

EscritorArchivo::EscritorArchivo(const QString& ruta) : ruta_(ruta) {}

EscritorArchivo::~EscritorArchivo()
{
    descartar();
}

bool EscritorArchivo::abrir()
{
    descartar();
    fallo_ = false;
    archivo_ = std::make_unique<QSaveFile>(ruta_);
    // Unbuffered: each block reaches the system at once, and a failure with it.
    if (!archivo_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString razon = archivo_->errorString();
        archivo_.reset();
        return fallar(razon);
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool EscritorArchivo::restringir(QFileDevice::Permissions permisos)
{
    if (!archivo_ || fallo_)
        return false;
    if (!archivo_->setPermissions(permisos))
        return fallar(archivo_->errorString());
    return true;
}

qint64 EscritorArchivo::readData(char*, qint64)
{
    return -1;
}

qint64 EscritorArchivo::writeData(const char* datos, qint64 largo)
{
    if (fallo_ || !archivo_)
        return -1;
    pendiente_.append(datos, largo);
    if (pendiente_.size() >= kBloque && !vaciar())
        return -1;
    return largo;
}

bool EscritorArchivo::vaciar()
{
    const char* p = pendiente_.constData();
    qint64 resto = pendiente_.size();
    while (resto > 0) {
        // A write the disk cuts short stores part of the bytes and reports no
        // error; the rest is written again, and that write, which stores nothing,
        // fails with the system's reason.
        limpiarCodigoSistema();
        const qint64 n = archivo_->write(p, resto);
        if (n <= 0) {
            const bool conCodigo = n < 0 && codigoSistema() != 0;
            pendiente_.clear();
            return fallar(conCodigo ? archivo_->errorString() : razonSinCodigo());
        }
        p += n;
        resto -= n;
    }
    pendiente_.clear();
    return true;
}

bool EscritorArchivo::volcar()
{
    if (fallo_)
        return false;
    if (!archivo_)
        return fallar(QStringLiteral("El archivo %1 no está abierto").arg(ruta_));
    return vaciar() && asentar();
}

bool EscritorArchivo::asentar()
{
    // Unbuffered, so everything written is already the system's: this asks the
    // system to put it on the disk, and the answer is the disk's.
    const int fd = archivo_->handle();
#ifdef Q_OS_WIN
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE)
        return fallar(qt_error_string(int(ERROR_INVALID_HANDLE)));
    if (!FlushFileBuffers(h))
        return fallar(qt_error_string(int(GetLastError())));
#else
    if (asentarDatos(fd) != 0)
        return fallar(qt_error_string(errno));
#endif
    return true;
}

bool EscritorArchivo::asentarCarpeta()
{
#ifdef Q_OS_WIN
    // NTFS keeps a folder's entries in its own journal; a folder cannot be flushed
    // through an ordinary handle there.
    return true;
#else
    // The rename lives in the folder: until the folder is flushed, a power cut may
    // bring back the earlier file, or no file, under the name.
    const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta_).absolutePath());
    const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this process may write in but not read is left to the system.
    if (fd < 0)
        return true;
    const int r = sinInterrupcion(::fsync, fd);
    const int error = errno;
    ::close(fd);
    // Some file systems (network shares among them) cannot flush a folder at all
    // and say so; that is no refusal of the entry.
    if (r == 0 || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EBADF)
        return true;
    return fallar(qt_error_string(error));
#endif
}

bool EscritorArchivo::fallar(const QString& razon)
{
    // The first failure is the one that says why; what follows it is its effect.
    if (!fallo_)
        setErrorString(razon);
    fallo_ = true;
    return false;
}

bool EscritorArchivo::confirmar()
{
    if (!archivo_) {
        if (!fallo_)
            fallar(QStringLiteral("El archivo %1 no está abierto").arg(ruta_));
        return false;
    }
    // On the disk before it takes the name: a flush the disk refuses leaves the
    // earlier file of the name as it was, and nothing beside it.
    if (!fallo_ && vaciar())
        asentar();
    if (fallo_) {
        descartar();
        return false;
    }
    QIODevice::close();
    const bool puesto = archivo_->commit();
    if (!puesto)
        fallar(archivo_->errorString());
    archivo_.reset();
    return puesto && asentarCarpeta();
}

void EscritorArchivo::descartar()
{
    pendiente_.clear();
    if (archivo_) {
        // Its temporary file goes with it; the final name is never touched.
        archivo_->cancelWriting();
        archivo_.reset();
    }
    if (isOpen())
        QIODevice::close();
}

bool EscribirArchivo(const QString& ruta, const QByteArray& datos, QString* razon, QFileDevice::Permissions permisos)
{
    EscritorArchivo archivo(ruta);
    const bool escrito = archivo.abrir() && (!permisos || archivo.restringir(permisos)) &&
                         archivo.write(datos) == datos.size() && archivo.confirmar();
    if (!escrito && razon)
        *razon = archivo.errorString();
    return escrito;
}

}  // namespace vk
