#pragma once
// What the kinds of the purge share: the steps' answers, counts, the checked
// backup-and-delete, and the unit runner.
#include "Depuracion.h"
#include "UnidadDepuracion.h"

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace vk::depuracion {

// A step that ends the run, with its message (if any) and answer.
PasoDepuracion terminar(bool depurado, QList<AvisoDepuracion> avisos = {});
inline PasoDepuracion rechazo(const QString& t) { return terminar(false, {{t, Icono::Critico}}); }
inline AvisoDepuracion informacion(const QString& t) { return {t, Icono::Informacion}; }
// A step that asks for the file of the backup `descripcion` next; the run
// answers `depurado` when it is not given.
PasoDepuracion pedir(const QString& descripcion, bool depurado = false, QList<AvisoDepuracion> avisos = {});
// A step that ends the run on a failure.
PasoDepuracion fallido(FalloDepuracion fallo, bool depurado = false);

// "Información de … Respaldada exitosamente", one per backup, in order.
QList<AvisoDepuracion> confirmarEscritos(const QStringList& descripciones);

// SELECT COUNT(*) FROM `desde` (no transaction is open); a failure is given in `fallo`.
std::optional<qint64> contar(const QString& desde, const QVariantList& valores, std::optional<FalloDepuracion>& fallo);

// A step that counts the rows of `desde`: with none the run ends on `nada` (with
// no text it goes on, asking for no file); with some, `antes` is shown and the file
// of the backup `descripcion` is asked for. `cuenta` receives the count when given.
EtapaDepuracion contarYPedir(const QString& desde, const QVariantList& valores, const QString& nada,
                             const QString& descripcion, std::shared_ptr<qint64> cuenta = {},
                             QList<AvisoDepuracion> antes = {});

bool respaldarYBorrar(Unidad& u, const RutasRespaldo& r, const QString& descripcion, const QString& tabla,
                      const QString& condicion, const QVariantList& valores,
                      const QString& columnasExtra = QString(), qint64 total = 0);

// Runs the unit `cuerpo` builds; its failure, kept after the rollback.
template <typename F>
std::optional<FalloDepuracion> unidad(const Avance& avance, F&& cuerpo)
{
    Unidad u(avance);
    if (u.iniciada() && cuerpo(u) && u.confirmar())
        return std::nullopt;
    return FalloDepuracion{u.ubicacion(), u.error()};
}

QList<EtapaDepuracion> etapasSaldosCero(const SolicitudDepuracion& s, const Avance& avance);
QList<EtapaDepuracion> etapasInicializarKardex(const SolicitudDepuracion& s, const Avance& avance);

}  // namespace vk::depuracion
