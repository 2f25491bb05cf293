#include "UnidadDepuracion.h"

#include "ModGeneral.h"
#include "Progreso.h"

#include <QLocale>
#include <QProgressBar>

namespace vk::depuracion {

namespace {
QProgressBar* gBarra = nullptr;

QString miles(qint64 n)
{
    QString t = QString::number(n);
    for (int i = int(t.size()) - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}
}  // namespace

BarraAvance::BarraAvance(QProgressBar* barra) { gBarra = barra; }

BarraAvance::~BarraAvance()
{
    terminar();
    gBarra = nullptr;
}

void BarraAvance::respaldando(qint64 escritas, qint64 total)
{
    if (!gBarra)
        return;
    gBarra->setVisible(true);
    if (total > 0) {
        gBarra->setRange(0, 1000);
        gBarra->setValue(int(qMin<qint64>(1000, escritas * 1000 / total)));
        gBarra->setFormat(QStringLiteral("Respaldando %1 de %2 registros").arg(miles(escritas), miles(total)));
    } else {
        gBarra->setRange(0, 0);
        gBarra->setFormat(QStringLiteral("Respaldando %1 registros").arg(miles(escritas)));
    }
    // A unit writes its backups inside its transaction: the bar paints alone.
    if (!procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents))
        repintarAhora(gBarra);
}

void BarraAvance::terminar()
{
    if (gBarra)
        gBarra->setVisible(false);
}

Unidad::Unidad()
{
    if (!t_.iniciada())
        fallar(kUbicacionMotor);
}

Unidad::~Unidad() = default;

bool Unidad::fallar(const QString& ubicacion)
{
    ubicacion_ = ubicacion;
    error_ = Err();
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
    BarraAvance::respaldando(0, total);
    if (!archivo->escribir(sql, valores, &escritas, [total](qint64 n) { BarraAvance::respaldando(n, total); }))
        return fallar(kUbicacionRespaldo);
    BarraAvance::respaldando(escritas, total);
    archivos_.append(archivo);
    return true;
}

bool Unidad::EliminarExportados(const QString& sql, const QVariantList& valores, qint64 esperadas, qint64* eliminadas)
{
    qint64 n = 0;
    if (!gConexion.ejecutar(sql, valores, &n))
        return fallar(kUbicacionBorrado);
    if (eliminadas)
        *eliminadas = n;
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
    for (const auto& a : archivos_)
        if (!a->confirmar())
            return fallar(kUbicacionRespaldo);
    archivos_.clear();
    return t_.confirmar() || fallar(kUbicacionMotor);
}

void Unidad::informar(const QString& ubicacion, const ErrorActual& error)
{
    Err() = error;
    Mostrar_Error(ubicacion);
}

}  // namespace vk::depuracion
