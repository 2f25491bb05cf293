#pragma once
// Maintenance services of the shared database: compaction, the list of system users,
// the statement time-out, and the generic update, delete and work-table purge.
//
// Table and column names are taken only from the schema registry (buscarTabla): a
// name it does not know is refused. Values are always bound.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace vk {

class AvisosModulo;

// Compacts the database, asking nothing and showing nothing but its failures (the
// windows run it through Compactar_BD, VentanasLote.h, which refuses it while other
// users are on line and lets the user skip it). It must run alone.
// Desktop engine: the file is copied compacted into "Vakelor_co.db" beside it, the
// copy is checked, and only then it takes the place of the database; the previous
// file is kept as "Vakelor_respaldo.db" until the new one has opened, and put back if
// it does not. The shared connection is open again afterwards in every case. A file
// another program holds open is not compacted: "No es posible compactar la base de
// datos, porque se encuentra abierta de modo exclusivo por otro usuario." (critical,
// "Verifique") is handed back; with `informarExito`, so is "La base de datos se
// compactó con éxito" when it was compacted.
// Server engine: VACUUM ANALYZE, without closing message.
// True when the database was compacted.
bool CompactarBaseDatos(bool informarExito, AvisosModulo& avisos);

// Writes every system user to "Ayudas/SystemUsP.txt" in the data folder, one line per
// user, every column followed by a comma, booleans "0"/"1"; the password column is
// left blank. No users: no file. True when written (or nothing to write). A data
// folder where the "Ayudas" folder cannot be made hands back its message (critical,
// "VERIFIQUE") for the window to show.
bool Exportar_UsuariosSistema(AvisosModulo& avisos);
QString rutaUsuariosSistema();

// Sets the statement time-out of the shared connection, and of its later reopenings,
// to `segundos`; 0 means no limit. Long jobs pass 0 and give back 60 at their end.
void AmpliarTiempoEspera(int segundos);
int tiempoEsperaActual();  // seconds, 0 = no limit
// Sets the time-out in force again on the shared connection (one just opened again
// after a loss). False when the statement failed (Err() says why).
bool RestablecerTiempoEspera();

// Empties a work table for the current user. The six permanent tables that have a
// staging copy ("tblUsuarios", "tblHistoria_Vac", "tblResumenVacXVac",
// "tblResumen_MoviXBiol", "tblResumen_MoviXJer", "tblResumen_EsqTer") are replaced by
// it, also in `tabla`. Rows are deleted only where strGUI is the current login when
// the table has that column; a table without it is emptied whole. A table missing
// from the database is passed over. False on an unknown name or a failure (shown).
bool LimpiarTblTemporal(QString& tabla);

// A condition of ActualizarCampoEnTabla; the conditions of one call are joined by AND.
struct CondicionCampo {
    enum class Tipo {
        Igual,        // column = value (a null value: column IS NULL)
        Distinto,     // column <> value
        EsNulo,       // column IS NULL
        VacioONulo,   // column = '' OR column IS NULL
        CeroONulo,    // column = 0 OR column IS NULL
        FueraDeONulo  // column IS NULL OR column NOT IN (values)
    };
    QString columna;
    Tipo tipo = Tipo::Igual;
    QVariantList valores;
};
using AsignacionCampo = QPair<QString, QVariant>;

// UPDATE table SET assignments [WHERE conditions]. A failure of the database hands
// back "Error <n>: <description> En ModBaseDatos(ActualizarCampoEnTabla (<table>.<assignment>))"
// (no icon) for the caller to show; unknown table or column names are refused without
// a message (recorded in the diagnostic log). `afectadas` receives the number of rows
// changed.
bool ActualizarCampoEnTabla(const QString& tabla, const QList<AsignacionCampo>& asignaciones,
                            const QList<CondicionCampo>& condiciones, AvisosModulo& avisos,
                            qint64* afectadas = nullptr);

// Deletes every row of the table whose two columns equal the two values (compared as
// text). A failure goes to Mostrar_Error with "ModBaseDatos(EliminarRegistro)".
bool EliminarRegistro(const QString& tabla, const QString& columna1, const QString& valor1,
                      const QString& columna2, const QString& valor2);

}  // namespace vk
