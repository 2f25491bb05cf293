#pragma once
// One unit of a purge: a transaction in which backups are written and rows are
// deleted, each delete checked against the rows its backup holds. Nothing is
// shown inside it; the caller shows the failure after the rollback.
#include "Avance.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Respaldo.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

namespace vk::depuracion {

inline const QString kUbicacionMotor = QStringLiteral("ModGeneral(DepurarInformacion)");
inline const QString kUbicacionRespaldo = QStringLiteral("frmMain(ExportarRegsDepurar)");
inline const QString kUbicacionBorrado = QStringLiteral("frmMain(EliminarExportados)");

// Tells the run's sink how far a backup has come: "Respaldando 12.345 de 100.000
// registros" when its total is known (else 0: "Respaldando 12.345 registros").
void avisarRespaldo(const Avance& avance, qint64 escritas, qint64 total);

class Unidad {
public:
    // `avance`: the run's sink, which the backups report to (none: nobody watches).
    explicit Unidad(Avance avance = {});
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
    // unit fails at "frmMain(EliminarExportados)". The sink is told it has no count.
    bool EliminarExportados(const QString& sql, const QVariantList& valores, qint64 esperadas,
                            qint64* eliminadas = nullptr);
    // Any other statement of the unit.
    bool ejecutar(const QString& sql, const QVariantList& valores = {}, const QString& ubicacion = kUbicacionMotor);
    // Marks the failure's location when a step outside the helpers fails.
    bool fallar(const QString& ubicacion);
    // Puts the files under their names, then commits.
    bool confirmar();
    const QString& ubicacion() const { return ubicacion_; }
    const ErrorActual& error() const { return error_; }

private:
    Transaccion t_;
    Avance avance_;
    QList<std::shared_ptr<RespaldoEnCurso>> archivos_;
    QString ubicacion_ = kUbicacionMotor;
    ErrorActual error_;
};

}  // namespace vk::depuracion
