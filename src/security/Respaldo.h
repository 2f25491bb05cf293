#pragma once
// Backup of rows before they are deleted: a text file chosen by the user (in the
// dialog of DialogoRespaldo.h), one line per row, every value followed by a comma,
// booleans "0"/"1", numbers in plain decimal (no exponent, no thousands separator,
// no trailing zeros), empty and null values as nothing (Windows-1252, CR LF).
#include "Conexion.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace vk {

class EscritorArchivo;

// Writes the rows to the file (replacing it). False on a failure, with Err() set
// to the system's reason.
// A value holding a comma, a double quote, CR or LF is written between double
// quotes with its quotes doubled, so that the line reads back into the same values;
// every other value is written as it is.
bool EscribirRespaldo(const QString& ruta, const Filas& filas);

// The text a value takes in a backup line (without its comma).
QString textoRespaldo(const QVariant& v);

// A backup written while a query returns its rows, kept under a temporary name
// until confirmar(): a run that fails or is abandoned leaves no file under the
// final name (and an earlier file of that name untouched). A failure of the file
// sets Err() to the system's reason ("No space left on device").
class RespaldoEnCurso {
public:
    RespaldoEnCurso();
    ~RespaldoEnCurso();
    RespaldoEnCurso(const RespaldoEnCurso&) = delete;
    RespaldoEnCurso& operator=(const RespaldoEnCurso&) = delete;

    bool abrir(const QString& ruta);
    // Appends the rows of the query; `escritas` receives how many. False on a
    // failure of the query or of the file, with Err() set. `avance` (optional) is
    // told every 1000 rows.
    bool escribir(const QString& sql, const QVariantList& valores, qint64* escritas = nullptr,
                  const std::function<void(qint64)>& avance = {});
    // Puts the file under its final name. False on a failure, with Err() set.
    bool confirmar();
    const QString& ruta() const { return ruta_; }

private:
    std::unique_ptr<EscritorArchivo> archivo_;
    QString ruta_;
};

// The streaming form in one call: the rows of the query to the file, replacing it
// only when everything was written. `escritas` receives the row count.
bool EscribirRespaldo(const QString& ruta, const QString& sql, const QVariantList& valores,
                      qint64* escritas = nullptr);

}  // namespace vk
