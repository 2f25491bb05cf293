#pragma once
// The purge of old or obsolete data: the engine behind the purge window, its
// backups and deletions, and the compaction of zero-balance lots.
//
// Every purge that backs its rows up does so inside the one transaction that
// selects, writes and deletes them: the rows written to each file must equal the
// rows the matching delete removes, or the whole unit is rolled back. The save
// dialogs come before that transaction opens, and a cancel ends the run with
// nothing deleted. A backup file appears under its final name only once it has
// been written whole.
//
// The engine shows nothing: a run is a list of steps, and between two of them the
// window shows what the step handed back (its messages, then its failure) and asks
// where the next backup goes. So the messages come after the commit or the
// rollback, and no dialog waits for a click while a unit holds its rows.
#include "Avance.h"
#include "ErrorActual.h"
#include "Mensajes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vk {

// What the purge window holds when "&Continuar" is pressed. An empty code means
// the level is not chosen.
struct SolicitudDepuracion {
    int tipo = 0;  // 2, 4, 5, 6, 7, 10, 11, 13, 14, 15 or 99
    QString codPais, codDepto, codMpio, codIPS, codEquipo, codRegimen, codEPS;
    QString codInsumo;  // kinds 5 and 99: the supply the list shows, or ""
    QString lote;       // kinds 5 and 99: the lot the list shows, or ""
    QString sector;     // "O", "P" or "" (kinds 5, 13, 14, 99)
    int opcionTipo = 0; // 0 "Automática" / "Cumplidas", 1 "Manual" / "InCumplidas"
    QString ano1, mes1, dia1, ano2, mes2, dia2;  // months and days with two digits
};

// A message of the purge, for the window to show.
struct AvisoDepuracion {
    QString texto;
    Icono icono = Icono::Ninguno;
    bool operator==(const AvisoDepuracion&) const = default;
};

// A failed step: where, and the database's error, kept after the rollback.
struct FalloDepuracion {
    QString ubicacion;
    ErrorActual error;
};

// The files the user chose for the backups of a run, in the order chosen.
class RutasRespaldo {
public:
    void elegir(const QString& descripcion, const QString& ruta) { rutas_.append({descripcion, ruta}); }
    QString ruta(const QString& descripcion) const;
    bool tiene(const QString& descripcion) const { return !ruta(descripcion).isEmpty(); }

private:
    QList<QPair<QString, QString>> rutas_;
};

// What one step hands back, to be dealt with in this order: its messages, its
// failure (reported as the error reporter reports it), then either the end of the
// run or the backup whose file the window asks for before the next step.
struct PasoDepuracion {
    QList<AvisoDepuracion> avisos;
    std::optional<FalloDepuracion> fallo;
    bool fin = false;
    QString respaldo;       // the description of the backup to ask a file for ("" none)
    bool depurado = false;  // the run's answer if it ends here or that file is not given
};

struct EtapaDepuracion {
    bool unidad = false;  // it runs a unit (a long step: the wait cursor shows meanwhile)
    std::function<PasoDepuracion(const RutasRespaldo&)> correr;
};

// The confirmation asked before anything.
QString PreguntaDepuracion(const SolicitudDepuracion& s);
// The messages shown once it is confirmed, before the first step.
QList<AvisoDepuracion> AvisosInicialesDepuracion(const SolicitudDepuracion& s);
// The steps of one purge: its checks and counts, backups, deletion and outcome.
// The backups report their count to `avance`. A run that has no step left answers
// what its last step said.
QList<EtapaDepuracion> EtapasDepuracion(const SolicitudDepuracion& s, const Avance& avance = {});

// The compaction of one zero-balance lot, step by step; each runs inside the
// caller's transaction, shows nothing and returns false with Err() set.
namespace depuracion {

// Writes one intermediate movement ("SF_DEPURACION") per run of movements of one
// month and one concept, in the order of their earliest movement.
bool ConsolidarSaldosCeroXMes(const QString& ips, const QString& producto, const QString& lote,
                              const QString& sector);
// Deletes the movements (other than consolidated ones) of the lot when its header
// quantity is zero or less; `eliminadas` receives how many.
bool Eliminar_Registros_InsumosCero_Kardex(const QString& ips, const QString& producto, const QString& sector,
                                           const QString& lote, qint64* eliminadas = nullptr);
// Numbers the lot's consolidated movements 1, 2, … by date, type and row.
bool Ajustar_Consecutivos_LotesDepurados(const QString& ips, const QString& producto, const QString& sector,
                                         const QString& lote);
// Merges the lot's consolidated movements (intermediate ones and the final ones of
// an earlier purge) into one final movement per month and type, numbered by month
// then type; the merged movements are deleted.
bool AgruparXTipoMovimiento_Depuracion(const QString& ips, const QString& producto, const QString& lote,
                                       const QString& sector);

}  // namespace depuracion

}  // namespace vk
