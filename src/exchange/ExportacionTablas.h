#pragma once
// The one writer of the comma-separated table files that installations exchange:
// one query row per line, no header, no quoting. Each value is followed by a comma
// (the last one too) except in the service-record files, whose lines end with their
// last value. Bytes: Windows-1252 ("?" for a character the code page lacks), CR LF
// after each line, no byte-order mark.
#include <QString>
#include <QVariantList>

class QIODevice;

namespace vk {
class AvisosModulo;
}

namespace vk::ModBaseDatos {

// Rows written to the file by the last call of Exportar (0 when it wrote none or failed).
extern qint32 gRegistrosExportados;

enum class FinDeLinea {
    ConComa,  // every value followed by a comma: every exchange file but the service records
    SinComa   // commas only between values: the service-record files of the periodic export
};

// Runs `sql` with its bound `valores` and writes every row to `ruta`, replacing any
// file of that name only once the whole file is written: a failure leaves the earlier
// file (or none) as it was. A value is written as
//  - "1" or "0" for a boolean, or for the texts "Verdadero" and "Falso";
//  - for Null, an empty text or a text of one blank: the column's default in the
//    layout of `tabla` (persons, doses, dose and completed-schedule summaries), else
//    one blank;
//  - otherwise its text, each comma, CR or LF in it as one blank so that later values
//    keep their places; numbers in plain decimal with ".", no exponent, no trailing
//    zeros; with `codificar` the text passes through Codificar.
// With `avisos` the count (or the empty file) is announced there, for the window to
// show. Afterwards the user's rows of rpt_Usuarios_exportar are deleted. A failure
// is reported with "ModBaseDatos(Exportar)" (after the caller's transaction ends,
// when one is open; through `avisos`, behind what waits there, when given) and
// returns false; the work rows then stay.
bool Exportar(const QString& tabla, const QString& sql, const QVariantList& valores, const QString& ruta,
              bool codificar, AvisosModulo* avisos, FinDeLinea fin = FinDeLinea::ConComa);

// The lines of Exportar written into `destino` (open), for a file that the caller
// completes or discards itself, such as one whose rows are read inside a
// transaction and that takes its name only after the commit. `filas` gets the
// count. A failure is reported with "ModBaseDatos(Exportar)" (kept until the
// caller's transaction ends; through `avisos` when given) and returns false.
bool EscribirPlano(QIODevice& destino, const QString& tabla, const QString& sql, const QVariantList& valores,
                   bool codificar, FinDeLinea fin, qint32& filas, AvisosModulo* avisos = nullptr);
// The count message of Exportar for the file at `ruta`, added to `avisos`.
void AnunciarPlano(qint32 filas, const QString& ruta, AvisosModulo& avisos);
// Its text for a file of `filas` rows ("Se exportaron …").
QString TextoExportados(qint32 filas, const QString& ruta);
// Deletes the user's work rows of rpt_Usuarios_exportar, as Exportar does after each file.
bool BorrarTrabajoExportar();

}  // namespace vk::ModBaseDatos
