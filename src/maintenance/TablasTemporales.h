#pragma once
// The per-run work tables that report builders, exports, audits and repair tools
// make with fixed names, and their removal at exit and by the purge of temporary
// data. Only the tables this run made are dropped (TablasTrabajo.h): another
// workstation may be using its own at that very moment.
#include <QStringList>

namespace vk {

// The names the clean-up knows, in the order it drops them (tmpTitulosResumen
// stands twice, so 86 entries name 85 tables).
const QStringList& tablasTemporales();

// Drops every table of the list that this run made. A table that no longer exists
// or may not be dropped is passed over; any other failure is reported as
// "frmMain(ELiminar_TablasTemporales)" and the tables after it are left for the
// next run. False after such a failure.
bool Eliminar_TablasTemporales();

// The pending error (Err()) is one the clean-ups pass over: a missing table, or
// a permission the database refused.
bool errorTablaOPermiso();

}  // namespace vk
