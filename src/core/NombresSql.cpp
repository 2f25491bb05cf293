/*
 * Checks table and column names against the schema registry and fits values to a column's type.
 * The name look-ups trim what they get and give back the registry's own spelling, so the caller's
 * text is not what goes on; a refusal returns nothing and leaves the reason in Err(). The value
 * conversion never fails: what it cannot convert comes back unchanged.
 */
#include "NombresSql.h"

#include "ErrorActual.h"
#include "Esquema.h"

namespace vk {

std::optional<QString> tablaRegistrada(const QString& tabla)
{
    const Tabla* t = buscarTabla(tabla.trimmed());
    if (!t) {
        Err().fijar(ClaseError::Sintaxis,
                    QStringLiteral("La tabla \"%1\" no está definida en el esquema del programa").arg(tabla));
        return std::nullopt;
    }
    return t->nombre();
}

std::optional<QString> columnaRegistrada(const QString& tabla, const QString& columna)
{
    const Tabla* t = buscarTabla(tabla.trimmed());
    if (!t) {
        // Called only for its side effect: it repeats the failed look-up and sets the error that
        // names the table.
        tablaRegistrada(tabla);
        return std::nullopt;
    }
    const Columna* c = t->columna(columna.trimmed());
    if (!c) {
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("La columna \"%1\" no está definida en la tabla %2")
                                              .arg(columna, t->nombre()));
        return std::nullopt;
    }
    return c->nombre;
}

QVariant valorParaColumna(const QString& tabla, const QString& columna, const QVariant& valor)
{
    const Tabla* t = buscarTabla(tabla);
    const Columna* c = t ? t->columna(columna) : nullptr;
    return c ? valorParaColumna(*c, valor) : valor;
}

QVariant valorParaColumna(const Columna& columna, const QVariant& valor)
{
    const Columna* c = &columna;
    // Nulls leave before the switch; in a text column toString() would turn them into an empty
    // text.
    if (valor.isNull() || !valor.isValid())
        return valor;
    switch (c->tipo) {
    case TipoColumna::Entero:
    case TipoColumna::Largo:
    case TipoColumna::Autonumerico: {
        if (valor.typeId() == QMetaType::QString) {
            bool ok = false;
            // The text " 12 " becomes 12, while "12a" leaves ok false and goes on as the text it
            // was.
            const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
            if (ok)
                return n;
        }
        return valor;
    }
    case TipoColumna::Real:
    case TipoColumna::Moneda: {
        if (valor.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = valor.toString().trimmed().toDouble(&ok);
            if (ok)
                return d;
        }
        return valor;
    }
    case TipoColumna::Logico: {
        if (valor.typeId() == QMetaType::Bool)
            return valor;
        // Numbers pass through their text too: an integer -1 or 1 gives true, 0 gives false, and 2
        // stays 2.
        const QString s = valor.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("-1") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
        return valor;
    }
    case TipoColumna::Texto:
    case TipoColumna::Memo:
        return valor.typeId() == QMetaType::QString ? valor : QVariant(valor.toString());
    }
    return valor;
}

}  // namespace vk
