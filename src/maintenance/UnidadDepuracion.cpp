/*
 * Carries a purge through one transaction: rows are streamed to backup files, deleted, and counted
 * against what was backed up. Any step that fails goes through one helper that keeps the place and
 * a copy of the error, so the caller can show them later. Nothing is final until the confirmation,
 * which must come last.
 */
#include "UnidadDepuracion.h"


namespace vk::depuracion {

namespace {
QString miles(qint64 n)
{
    QString t = QString::number(n);
    // Works from the right, so a dot put in does not shift the places still to come: 1234567
    // becomes 1234.567, then 1.234.567.
    for (int i = int(t.size()) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}
}  // namespace

void avisarRespaldo(const Avance& avance, qint64 escritas, qint64 total)
{
    if (!avance)
        return;
    avance(escritas, total,
           total > 0 ? QStringLiteral("Respaldando %1 de %2 registros").arg(miles(escritas), miles(total))
                     : QStringLiteral("Respaldando %1 registros").arg(miles(escritas)));
}

Unidad::Unidad(Avance avance) : avance_(std::move(avance))
{
    if (!t_.iniciada())
        fallar(kUbicacionMotor);
}

Unidad::~Unidad() = default;

bool Unidad::fallar(const QString& ubicacion)
{
    ubicacion_ = ubicacion;
    error_ = Err();
    // A step can fail without leaving a pending error; the caller still gets a text to show.
    if (!error_.hay())
        error_.fijar(ClaseError::Otro, QStringLiteral("Falla sin descripción"));
    return false;
}

bool Unidad::ExportarRegsDepurar(const QString& ruta, const QString& sql, const QVariantList& valores, qint64& escritas,
                       qint64 total)
{
    auto archivo = std::make_shared<RespaldoEnCurso>();
    escritas = 0;
    if (!archivo->abrir(ruta))
        return fallar(kUbicacionRespaldo);
    avisarRespaldo(avance_, 0, total);
    if (!archivo->escribir(sql, valores, &escritas, [this, total](qint64 n) { avisarRespaldo(avance_, n, total); }))
        return fallar(kUbicacionRespaldo);
    avisarRespaldo(avance_, escritas, total);
    archivos_.append(archivo);
    return true;
}

bool Unidad::EliminarExportados(const QString& sql, const QVariantList& valores, qint64 esperadas, qint64* eliminadas)
{
    // One statement with no count: the bar moves rather than stand at the backup's
    // full count while a large delete runs.
    informarSinCuenta(avance_);
    qint64 n = 0;
    if (!gConexion.ejecutar(sql, valores, &n))
        return fallar(kUbicacionBorrado);
    if (eliminadas)
        *eliminadas = n;
    // The delete has already run inside the transaction. With 120 rows backed up and 118 deleted
    // the unit fails, and the caller must not confirm it.
    if (esperadas >= 0 && n != esperadas) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Se eliminarían %1 registros y se respaldaron %2; no se "
                                                     "eliminó nada")
                                          .arg(n)
                                          .arg(esperadas));
        return fallar(kUbicacionBorrado);
    }
    return true;
}

bool Unidad::ejecutar(const QString& sql, const QVariantList& valores, const QString& ubicacion)
{
    return gConexion.ejecutar(sql, valores) || fallar(ubicacion);
}

bool Unidad::confirmar()
{
    // Files before commit: the other way round, rows could be gone while their backup still had no
    // final name.
    for (const auto& a : archivos_)
        if (!a->confirmar())
            return fallar(kUbicacionRespaldo);
    archivos_.clear();
    return t_.confirmar() || fallar(kUbicacionMotor);
}

}  // namespace vk::depuracion
