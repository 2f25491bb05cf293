#pragma once
// What the kinds of the purge share: the chosen backup files, counts, the checked
// backup-and-delete, and the unit runner.
#include "Depuracion.h"
#include "Mensajes.h"
#include "Progreso.h"
#include "UnidadDepuracion.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <optional>

class QWidget;

namespace vk::depuracion {

// The files the user chose for the backups of one unit, by description.
class Respaldos {
public:
    explicit Respaldos(QWidget* padre);
    // Shows the save dialog; false when the user cancels.
    bool elegir(const QString& descripcion);
    QString ruta(const QString& descripcion) const { return rutas_.value(descripcion); }
    bool tiene(const QString& descripcion) const { return rutas_.contains(descripcion); }
    // "Información de … Respaldada exitosamente", one per file, in order.
    void confirmarEscritos() const;

private:
    QWidget* padre_;
    QHash<QString, QString> rutas_;
    QStringList orden_;
};

// SELECT COUNT(*) FROM `desde`; a failure is shown (no transaction is open).
std::optional<qint64> contar(const QString& desde, const QVariantList& valores);

bool respaldarYBorrar(Unidad& u, const Respaldos& r, const QString& descripcion, const QString& tabla,
                      const QString& condicion, const QVariantList& valores,
                      const QString& columnasExtra = QString(), qint64 total = 0);

inline void critico(const QString& t) { MsgBox(t, Icono::Critico); }
inline void informacion(const QString& t) { MsgBox(t, Icono::Informacion); }

// Runs the unit `cuerpo` builds; reports its failure after the rollback.
template <typename F>
bool unidad(F&& cuerpo)
{
    QString ubicacion;
    ErrorActual error;
    bool ok = false;
    {
        CursorEspera espera;
        Unidad u;
        ok = u.iniciada() && cuerpo(u) && u.confirmar();
        if (!ok) {
            ubicacion = u.ubicacion();
            error = u.error();
        }
    }
    if (!ok)
        Unidad::informar(ubicacion, error);
    return ok;
}

bool depurarSaldosCero(const SolicitudDepuracion& s, QWidget* padre);
bool inicializarKardex(const SolicitudDepuracion& s, QWidget* padre);

}  // namespace vk::depuracion
