#pragma once
// The purge of old or obsolete data: the engine behind the purge window, its
// backups and deletions, and the compaction of zero-balance lots.
//
// Every purge that backs its rows up does so inside the one transaction that
// selects, writes and deletes them: the rows written to each file must equal the
// rows the matching delete removes, or the whole unit is rolled back. The save
// dialogs come before that transaction opens, and a cancel ends the run with
// nothing deleted. A backup file appears under its final name only once it has
// been written whole. Messages come after the commit or the rollback.
#include <QString>
#include <QStringList>

class QProgressBar;
class QWidget;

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

// Runs one purge with its confirmation, backups, deletion and messages. The
// dialogs are parented to `padre`; the backups report their count on `barra`
// when given. Returns true when rows were purged.
bool DepurarInformacion(const SolicitudDepuracion& s, QWidget* padre = nullptr, QProgressBar* barra = nullptr);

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
