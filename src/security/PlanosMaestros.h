#pragma once
// Master files: flat files that carry master tables between installations, one
// table per file, every value scrambled with Codificar and followed by a comma,
// one row per line (Windows-1252, CR LF), no header. The files live in the folder
// "Update/Planos" of the data folder; the processes window writes them and the
// login reads the process tables back from them when they are incomplete.
#include <QList>
#include <QString>

namespace vk {

class AvisosModulo;
class Conexion;

// A table of the master export and the name of its file.
struct PlanoMaestro {
    QString tabla;
    QString archivo;
};

// "Update/Planos" under the data folder.
QString carpetaPlanos();
// The nineteen tables of the master export, in the order they are written; the
// first two are the process tables that the login reads back under the same names.
const QList<PlanoMaestro>& planosMaestros();
QString rutaPlano(const QString& archivo);

// The login reloads the process tables while tblProcesos holds fewer rows.
inline constexpr int kMinimoProcesos = 182;

struct ResumenCarga {
    int cargadas = 0;   // rows inserted or replaced
    int omitidas = 0;   // lines that could not be loaded (too few values, a bad
                        // value, a row the database refused)
};

// Loads every line of a master file into the table, replacing the row of the same
// key and inserting the others, with bound values. Empty lines and lines holding
// only "," are passed over; every other line that cannot be loaded is skipped and
// counted. Runs inside the caller's transaction when there is one (each line in a
// savepoint). False when the file cannot be read (the caller says so) or the
// database fails beyond one line (Err() set).
bool CargarPlanoEnTabla(const QString& tabla, const QString& ruta, ResumenCarga* resumen = nullptr,
                        Conexion* conexion = nullptr);

enum class ResultadoPlanos {
    Cargados,      // both files loaded (or what could be), committed together
    SinCarpeta,    // the folder is missing: its message is handed back and the program must end
    Fallo          // the database failed: nothing was changed (the failure handed back)
};

// These show nothing and move no cursor: their messages and failures go to
// `avisos`, in the order met, for the window to show once the job is over.

// What the login does when the process tables are incomplete: loads the processes
// file, then the rights file, in one transaction. A missing file, and the lines
// that were skipped, each have a message; a missing folder ends the program.
ResultadoPlanos CargarPlanosProcesos(AvisosModulo& avisos);

// Writes one table to its master file (replacing it). A table without rows writes
// nothing. "Se exportaron …" after a file is written. False on a failure,
// "frmProcesos(GenerarPlano_TablaMaestra)".
bool GenerarPlano_TablaMaestra(const QString& tabla, const QString& ruta, AvisosModulo& avisos);

// Writes the nineteen master files and closes with
// "Generación de Archivos Planos de Tablas Maestras finalizado con exito".
void ExportarTablasMaestras(AvisosModulo& avisos);

}  // namespace vk
