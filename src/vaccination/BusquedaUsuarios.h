#pragma once
// The search of vaccinated persons: which criterion the boxes of the search window
// give, the statement of each criterion (values always bound), the work rows of the
// found-persons report and the bulk replacement of one name column.
#include "Dialecto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vk::ModBusquedaUsr {

// Criteria, as the search window numbers them.
enum Criterio {
    kNinguno = 0,
    kApellidos = 1,
    kDocumento = 2,
    kFechaCompleta = 3,
    kAnoMes = 4,
    kAno = 5,
    kNombres = 6,
    kTipoDocumento = 7
};

// What the criterion boxes hold when the search runs.
struct TextosBusqueda {
    QString apellidos, nombres, documento;
    QString dia, mes, ano;   // day and month already written with two digits
    QString tipoMostrado;    // the text the document-type list shows
};

// The criterion the boxes give: the first rule that applies wins (surnames,
// document, full date, year and month, year, names, type). A box of blanks alone
// is no criterion. `silencio` is raised when a date criterion meets a year of
// fewer than four characters: the search then ends without a word and the
// criterion in force stays as it was.
int DecidirCriterio(const TextosBusqueda& t, bool* silencio = nullptr);

// The first two words of a surname or names text (blank-separated; a second blank
// in a row leaves the second word empty; the rest is not used).
QStringList PalabrasBusqueda(const QString& texto);

// The 34 columns every search lists, in the grid's order.
const QStringList& ColumnasBusqueda();

// The statement of a criterion with its bound values: prefixes and dates are
// compared as literal text (a "%" or "_" typed matches itself). `todos` lists
// every person (the "*" confirmed). Empty text when the criterion gives none.
struct ConsultaBusqueda {
    QString sql;
    QVariantList valores;
};
ConsultaBusqueda ArmarConsultaBusqueda(int criterio, const TextosBusqueda& t, const QString& codTipoId, bool todos,
                                       const Dialecto& d);

// ------------------------------------------------------------------ found-persons report

// One person as the report lists it: the grid's columns 1 to 9.
struct FilaReporteBusqueda {
    QString apellido1, apellido2, nombre1, nombre2, tipoId, numDoc, edad, unidad, fechaNac;
};
// Replaces the rows of `usuario` in rpt_BusquedaUsrs by the persons given, all or
// nothing. False on a failure (Err() set).
bool GrabarBusquedaUsrs(const QList<FilaReporteBusqueda>& filas, const QString& usuario);
bool BorrarBusquedaUsrs(const QString& usuario);
// The CRITERIO formula of the report for a criterion and the boxes' texts; empty
// for no criterion.
QString FormulaCriterio(int criterio, const TextosBusqueda& t);

// ------------------------------------------------------------------ replacement of names

// The column of tblUsuarios of each option of the replace window (0 to 3); "" else.
QString ColumnaReemplazo(int opcion);
// Counts the persons whose column equals `anterior` exactly and gives them
// `nuevo`, in one transaction. `cuenta` gets the count; false on a failure, with
// nothing changed (Err() set).
bool ReemplazarNombre(int opcion, const QString& anterior, const QString& nuevo, qint64& cuenta);

}  // namespace vk::ModBusquedaUsr
