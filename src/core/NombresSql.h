#pragma once
// Table and column names that reach SQL text only after the schema registry
// knows them. The generic services (list loaders, CargaDatos, ...) take names
// as text from their callers: a name the registry does not know is refused,
// never pasted into a statement. Values always travel as bound parameters.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vk {

class Tabla;
struct Columna;

// The registered spelling of a table, or nothing (and Err() says which name
// was refused).
std::optional<QString> tablaRegistrada(const QString& tabla);
// The registered spelling of a column of a registered table, or nothing (Err() set).
std::optional<QString> columnaRegistrada(const QString& tabla, const QString& columna);

// A value converted to the type of the column it is compared with or written to,
// so that a code typed as text compares as a number in a numeric column, and a
// boolean column receives a real boolean. Texts stay as they are (quotes included).
QVariant valorParaColumna(const QString& tabla, const QString& columna, const QVariant& valor);
// The same for a column already found in the schema (no look-up of its name).
QVariant valorParaColumna(const Columna& columna, const QVariant& valor);

// One "column = value" condition of a generic service.
struct Condicion {
    QString columna;
    QVariant valor;
};
using Condiciones = QList<Condicion>;

}  // namespace vk
