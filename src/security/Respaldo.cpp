#include "Respaldo.h"

#include "Codificacion.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Formatos.h"

namespace vk {

QString textoRespaldo(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (const auto plano = textoPlanoNumeroOLogico(v))
        return *plano;
    QString t = v.toString();
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\r')) ||
        t.contains(QLatin1Char('\n'))) {
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

namespace {

QByteArray lineaRespaldo(const Fila& f)
{
    QString linea;
    for (int i = 0; i < f.columnas(); ++i) {
        linea += textoRespaldo(f.valor(i));
        linea += QLatin1Char(',');
    }
    return aWindows1252(linea) + QByteArrayLiteral("\r\n");
}

}  // namespace

RespaldoEnCurso::RespaldoEnCurso() = default;

RespaldoEnCurso::~RespaldoEnCurso() = default;

bool RespaldoEnCurso::abrir(const QString& ruta)
{
    ruta_ = ruta;
    archivo_ = std::make_unique<EscritorArchivo>(ruta);
    if (!archivo_->abrir()) {
        Err().fijar(ClaseError::Otro, archivo_->errorString());
        archivo_.reset();
        return false;
    }
    return true;
}

bool RespaldoEnCurso::escribir(const QString& sql, const QVariantList& valores, qint64* escritas,
                               const std::function<void(qint64)>& avance)
{
    qint64 n = 0;
    bool archivoBien = archivo_ != nullptr;
    const bool ok = archivoBien && gConexion.recorrer(sql, valores, [&](const Fila& f) {
        const QByteArray linea = lineaRespaldo(f);
        if (archivo_->write(linea) != linea.size()) {
            archivoBien = false;
            return false;
        }
        ++n;
        if (avance && n % 1000 == 0)
            avance(n);
        return true;
    });
    if (escritas)
        *escritas = n;
    // On disk before the caller deletes what the file holds.
    if (ok && archivoBien)
        archivoBien = archivo_->volcar();
    if (!archivoBien) {
        Err().fijar(ClaseError::Otro, archivo_ ? archivo_->errorString() : QStringLiteral("Archivo no abierto"));
        return false;
    }
    return ok;
}

bool RespaldoEnCurso::confirmar()
{
    if (!archivo_ || !archivo_->confirmar()) {
        Err().fijar(ClaseError::Otro, archivo_ ? archivo_->errorString() : QStringLiteral("Archivo no abierto"));
        archivo_.reset();
        return false;
    }
    archivo_.reset();
    return true;
}

bool EscribirRespaldo(const QString& ruta, const QString& sql, const QVariantList& valores, qint64* escritas)
{
    RespaldoEnCurso r;
    return r.abrir(ruta) && r.escribir(sql, valores, escritas) && r.confirmar();
}

bool EscribirRespaldo(const QString& ruta, const Filas& filas)
{
    QByteArray datos;
    for (const Fila& f : filas)
        datos += lineaRespaldo(f);
    QString razon;
    if (!EscribirArchivo(ruta, datos, &razon)) {
        Err().fijar(ClaseError::Otro, razon);
        return false;
    }
    return true;
}

}  // namespace vk
