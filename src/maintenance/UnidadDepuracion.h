#pragma once
// One unit of a purge: a transaction in which backups are written and rows are
// deleted, each delete checked against the rows its backup holds. Nothing is
// shown inside it; the caller shows the failure after the rollback.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Respaldo.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class QProgressBar;

namespace vk::depuracion {

inline const QString kUbicacionMotor = QStringLiteral("ModGeneral(DepurarInformacion)");
inline const QString kUbicacionRespaldo = QStringLiteral("frmMain(ExportarRegsDepurar)");
inline const QString kUbicacionBorrado = QStringLiteral("frmMain(EliminarExportados)");

// The progress bar the units of a run report to (none: nothing is shown).
class BarraAvance {
public:
    explicit BarraAvance(QProgressBar* barra);
    ~BarraAvance();
    BarraAvance(const BarraAvance&) = delete;
    BarraAvance& operator=(const BarraAvance&) = delete;
    // "Respaldando 12.345 de 100.000 registros" (the total when known, else 0).
    static void respaldando(qint64 escritas, qint64 total);
    static void terminar();
};

class Unidad {
public:
    Unidad();
    ~Unidad();
    Unidad(const Unidad&) = delete;
    Unidad& operator=(const Unidad&) = delete;

    bool iniciada() const { return t_.iniciada(); }
    // The backup: streams the rows of the query into a new file at `ruta`
    // (put under its name only by confirmar()); `escritas` receives how many.
    // A failure is reported at "frmMain(ExportarRegsDepurar)".
    bool ExportarRegsDepurar(const QString& ruta, const QString& sql, const QVariantList& valores,
                             qint64& escritas, qint64 total = 0);
    // The deletion of what was backed up: it must remove exactly `esperadas`
    // rows (a negative number: any count, given back in `eliminadas`), or the
    // unit fails at "frmMain(EliminarExportados)".
    bool EliminarExportados(const QString& sql, const QVariantList& valores, qint64 esperadas,
                            qint64* eliminadas = nullptr);
    // Any other statement of the unit.
    bool ejecutar(const QString& sql, const QVariantList& valores = {}, const QString& ubicacion = kUbicacionMotor);
    // Marks the failure's location when a step outside the helpers fails.
    bool fallar(const QString& ubicacion);
    // Puts the files under their names, then commits.
    bool confirmar();
    // After the unit has left its scope: reports a failure (the pending error) at
    // its location.
    static void informar(const QString& ubicacion, const ErrorActual& error);

    const QString& ubicacion() const { return ubicacion_; }
    const ErrorActual& error() const { return error_; }

private:
    Transaccion t_;
    QList<std::shared_ptr<RespaldoEnCurso>> archivos_;
    QString ubicacion_ = kUbicacionMotor;
    ErrorActual error_;
};

}  // namespace vk::depuracion
