#include "EscritorArchivo.h"

#include <QSaveFile>

namespace vk {

namespace {

// What the writer gathers before it hands it to the file: few system calls for a
// file written a line at a time.
constexpr qsizetype kBloque = 64 * 1024;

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
        const qint64 n = archivo_->write(p, resto);
        if (n <= 0) {
            pendiente_.clear();
            return fallar(archivo_->errorString());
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
    return vaciar();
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
    if (!fallo_)
        vaciar();
    if (fallo_) {
        descartar();
        return false;
    }
    QIODevice::close();
    const bool puesto = archivo_->commit();
    if (!puesto)
        fallar(archivo_->errorString());
    archivo_.reset();
    return puesto;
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
