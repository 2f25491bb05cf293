#pragma once
// Homologation of codes and mass changes of persons' data, free of widgets: the
// window fills a request with what its lists and boxes hold and shows the outcome.
//
// One run is one transaction: every table that carries the code is rewritten, or
// none is. Values are always bound; the tables and columns come from the rewrite
// registry below, which names only tables of the schema.
#include "ErrorActual.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace vk {

// The sub-modes of the window (gModoHomologacion once an option is chosen).
enum ModoHomologacion : int {
    kHomAdministradoras = 11,
    kHomPrestadoras = 12,
    kHomLocalidades = 13,
    kHomAreas = 14,
    kHomJeringas = 15,
    kMasivoAdministradora = 21,
    kMasivoLocalidad = 22,
    kMasivoArea = 23,
    kMasivoConglomerado = 25,
};

struct SolicitudHomologacion {
    int modo = 0;
    QString actual;  // the current code (11 to 15, 22, 23)
    QString nuevo;   // the new code
    // The place of a locality or area (13, 14, 22, 23).
    QString pais, depto, mpio, locali;
    // Mode 21.
    QString regimenAnterior, epsAnterior, regimenNuevo, epsNueva;
    // Mode 25.
    QString conglomAnterior, conglomNuevo;
};

struct ResultadoHomologacion {
    bool ok = false;
    // A refusal found before anything changed (a lot that both codes hold, or no
    // equipment number left for a fridge of the old institution): the text to show;
    // empty when the run failed on a statement.
    QString rechazo;
    // The failing step's location and the database's error, kept after the rollback.
    QString ubicacion;
    ErrorActual error;
    // Whether the new code already existed (a merge) in modes 11, 12, 13, 14 and 15.
    bool fusion = false;
    // In a merge of institutions, each cold-chain equipment of the old institution
    // whose number the new one already used, with the number it took there
    // (old number, new number), in the order of the old numbers.
    QList<QPair<QString, QString>> equiposRenumerados;
};

// Called before each table is rewritten: the table, its number and how many there are.
using AvisoHomologacion = std::function<void(const QString& tabla, int paso, int total)>;

// Runs the change of the request in one transaction. Nothing is shown: the caller
// shows the failure after the rollback, and writes the log line after the commit.
// A new value equal to the current one changes nothing and succeeds.
ResultadoHomologacion EjecutarHomologacion(const SolicitudHomologacion& s, const AvisoHomologacion& aviso = {});

// True when `nuevo` differs from `actual` (exactly, case included) and some row of
// the table holds `nuevo` in the column. *ok is false when the query failed.
bool Existe_NuevoCodigo(const QString& tabla, const QString& columna, const QString& actual, const QString& nuevo,
                        bool* ok = nullptr);

// The action-log line of a run; empty for mode 25, which writes none.
QString lineaBitacoraHomologacion(const SolicitudHomologacion& s);

// ------------------------------------------------------------ rewrite registry

enum class ClaseCodigo { Administradora, Prestadora, Jeringa, Localidad, Area };

// How the rows of a table are rewritten where a row of the new code may already
// stand at the same key.
enum class PoliticaCodigo {
    Actualizar,      // the column is rewritten; a clash of keys fails the run
    Catalogo,        // a parent row: copied under the new code (unless there is one
                     // already) before its children move, the old row deleted after
    ConservarNuevo,  // an association row: the new code's row stays, the old one goes
    ConservarCumplida,  // an appointment: where both codes hold it, the kept (fulfilled) row
                        // stays; the new code's when both or neither were kept
    EquipoFrio,      // a cold-chain equipment, numbered within its institution: a catalogue
                     // row whose number, where the new institution already uses it, becomes
                     // the first number free at both, so that no two fridges become one
    LecturasEquipo,  // measured rows of an equipment: they follow it to its number at the
                     // new code; none is dropped or put under another equipment
    Sumar,           // a summary row: its counts are added into the new code's row
    RegimenXEps,     // the old insurer's regimes go when the new insurer has any
};

struct ColumnaCodigo {
    QString tabla;
    QString columna;
    PoliticaCodigo politica = PoliticaCodigo::Actualizar;
    QStringList sumas;          // counts added by Sumar
    bool lugarPrestadora = false;  // department and municipality follow the institution code
    QString cumplida;           // ConservarCumplida: the column that, filled, marks the row kept
};

// Every (table, column) that holds a code of that kind, in the order of rewriting
// (parents first). The first entry is the catalogue of the code.
const QList<ColumnaCodigo>& registroCodigos(ClaseCodigo clase);

// Tables whose codes are never rewritten: work and report tables (rpt_, tmp_),
// import staging (_import), rejected import lines and the national annex, which are
// rebuilt by their own runs or hold other installations' data. Why, or "" when the
// table is rewritten.
QString exclusionHomologacion(const QString& tabla);

}  // namespace vk
