#pragma once
// The work tables this run of the program has made (the legacy "SELECT … INTO"
// tables). Several workstations share one database and the work tables have fixed
// names, so a run removes only the tables it made itself: those of another
// workstation may be in use at that very moment.
#include <QList>
#include <QString>
#include <QStringList>

namespace vk {

enum class TipoColumna;

// A column of a work table made at run time: its name, type and length (for text).
struct ColumnaTrabajo {
    QString nombre;
    TipoColumna tipo;
    int largo = 0;
};

// Records that this run made `tabla` (letter case is ignored). Always true, so it
// can end a chain of steps.
bool registrarTablaTrabajo(const QString& tabla);
// The table is gone (dropped by this run).
void olvidarTablaTrabajo(const QString& tabla);
bool esTablaTrabajoDeSesion(const QString& tabla);
// In the order they were first made.
QStringList tablasTrabajoSesion();
void reiniciarTablasTrabajoSesion();

// The name of `tabla` as a temporary table of the program's own connection
// ("temp." or "pg_temp."): the report reads it on this same connection, another
// workstation never sees it (nor can one drop the other's), and on the desktop
// engine it is written without touching the database's journal.
QString tablaPrivada(const QString& tabla);

// Drops the private work table `tabla` (a missing one is no failure) and forgets
// it. A build that failed calls it after its rollback: the rollback brings back
// the table as it stood before the build, with the rows of an earlier run, which
// no report may take for this run's. False when the drop failed.
bool soltarTablaPrivada(const QString& tabla);

// Drops and makes again the private work table `tabla` (see tablaPrivada) with
// these columns, inside the caller's transaction, and records it as made by this
// run. False when a statement failed (Err() says why).
bool rehacerTabla(const QString& tabla, const QList<ColumnaTrabajo>& columnas);

}  // namespace vk
