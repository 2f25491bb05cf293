/*
 * Turns a report definition and a selection into one SELECT with positional parameters, runs it
 * and passes each row's values to a visitor. recorrer is the entry point and leaves the text and
 * the bound values to construir. While building, construir asks columnasDe for column kinds, which
 * steer how values are adjusted, which selection fields are accepted and how text is sorted. Those
 * kinds sit in a cache that lasts for one build. Placeholders are matched by position, so each
 * piece of SQL holding a "?" must add its value in the same order as it appears in the text.
 */
#include "ConsultaReporte.h"

#include "ErrorActual.h"
#include "Esquema.h"

namespace vk {

using namespace reportes;

namespace {

// Five numeric column types collapse into Numero, since only the broad kind matters when a value
// is adjusted. With no default label, a compiler that checks switches can point out a newly added
// TipoColumna.
TipoDato tipoDeEsquema(TipoColumna t)
{
    switch (t) {
    case TipoColumna::Texto:
    case TipoColumna::Memo:
        return TipoDato::Texto;
    case TipoColumna::Logico:
        return TipoDato::Logico;
    case TipoColumna::Entero:
    case TipoColumna::Largo:
    case TipoColumna::Real:
    case TipoColumna::Moneda:
    case TipoColumna::Autonumerico:
        return TipoDato::Numero;
    }
    return TipoDato::Desconocido;
}

// The kind of a column from the type the engine reports for it.
TipoDato tipoDeMotor(const QString& tipo)
{
    // Matching by fragments copes with both engines' spellings and with lengths: "character
    // varying" and "VARCHAR(50)" both hold "char", "bigint" holds "int". A type with none of the
    // fragments, such as "date", ends as Desconocido.
    const QString t = tipo.toLower();
    if (t.contains(QLatin1String("bool")))
        return TipoDato::Logico;
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) || t.contains(QLatin1String("clob")))
        return TipoDato::Texto;
    if (t.contains(QLatin1String("int")) || t.contains(QLatin1String("real")) || t.contains(QLatin1String("floa")) ||
        t.contains(QLatin1String("doub")) || t.contains(QLatin1String("num")) || t.contains(QLatin1String("dec")))
        return TipoDato::Numero;
    return TipoDato::Desconocido;
}

// Resolves the prefix of a field against the tables the report reads, ignoring case. The pointer
// from buscar points into tablas, so the list must not change while it is in use.
struct Referencias {
    QList<DefinicionReporte::TablaLeida> tablas;

    // The table a selection field names: by alias first, then by the table's own name.
    const DefinicionReporte::TablaLeida* buscar(const QString& nombre) const
    {
        for (const auto& t : tablas)
            if (!t.alias.isEmpty() && t.alias.compare(nombre, Qt::CaseInsensitive) == 0)
                return &t;
        // Unaliased entries go before aliased ones for a table joined to itself: with "Cuentas p"
        // and plain "Cuentas" both read, the name "Cuentas" means the plain one, whichever is
        // listed first.
        for (const auto& t : tablas)
            if (t.alias.isEmpty() && t.tabla.compare(nombre, Qt::CaseInsensitive) == 0)
                return &t;
        for (const auto& t : tablas)
            if (t.tabla.compare(nombre, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
};

}  // namespace

ConsultaReporte::ConsultaReporte(Conexion& conexion) : c_(conexion) {}

// Fills the cache on first use of a table. The reference returned points into columnas_, and a
// later call for another table may insert and move the entries, so use it before calling again.
const QHash<QString, TipoDato>& ConsultaReporte::columnasDe(const QString& tabla)
{
    const QString clave = tabla.toLower();
    auto it = columnas_.find(clave);
    if (it != columnas_.end())
        return *it;
    QHash<QString, TipoDato> cols;
    if (const Tabla* t = buscarTabla(tabla)) {
        for (const Columna& c : t->columnas())
            cols.insert(c.nombre.toLower(), tipoDeEsquema(c.tipo));
    }
    // Work tables made at run time are not in the schema: ask the engine.
    if (cols.isEmpty() && esIdentificador(tabla)) {
        // The server folds unquoted names to lower case, hence lower(?) there. Both forms return
        // name and type in that order, which the loop below relies on.
        const QString sql =
            c_.esServidor()
                ? QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND table_name = lower(?)")
                : QStringLiteral("SELECT name, type FROM pragma_table_info(?)");
        bool ok = false;
        const Filas filas = c_.consultar(sql, {tabla}, &ok);
        for (const Fila& f : filas)
            cols.insert(f.valor(0).toString().toLower(), tipoDeMotor(f.valor(1).toString()));
    }
    // An empty result is stored too, so a table nobody knows is looked up once per build and not
    // once per field.
    return *columnas_.insert(clave, cols);
}

// Writes *sql and *valores only on success. Both pointers must be valid, while error may be null.
bool ConsultaReporte::construir(const DefinicionReporte& def, const Seleccion& seleccion, const QString& usuario,
                                QString* sql, QVariantList* valores, QString* error)
{
    // Work tables can be remade with other columns between two reports, so kinds kept from an
    // earlier build could be wrong.
    columnas_.clear();
    Referencias refs{def.tablasLeidas()};
    const bool servidor = c_.esServidor();

    // The kind of a field written "referencia.columna" in the definition.
    auto tipoCampo = [&](const QString& campo) {
        // "c.nombre" splits into reference "c" and column "nombre". A field without a dot has an
        // empty column part and so comes out as Desconocido.
        const QString ref = campo.section(QLatin1Char('.'), 0, 0);
        const QString col = campo.section(QLatin1Char('.'), 1);
        const DefinicionReporte::TablaLeida* t = refs.buscar(ref);
        return t ? columnasDe(t->tabla).value(col.toLower(), TipoDato::Desconocido) : TipoDato::Desconocido;
    };

    // Numbered aliases c0, c1 and so on keep result names distinct when two tables share a column
    // name. The visitor gets values in the order of camposLeidos.
    QStringList lista;
    for (int i = 0; i < def.camposLeidos().size(); ++i)
        lista.append(def.camposLeidos()[i] + QStringLiteral(" AS c") + QString::number(i));
    QString s = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + def.tabla;
    if (!def.aliasTabla.isEmpty())
        s += QLatin1Char(' ') + def.aliasTabla;
    QStringList ausencias;
    // the values of the joins come before those of the conditions, as their places do
    QVariantList vals, valsAusencias;
    // A normal union becomes a JOIN in the FROM part. One marked ausente becomes a NOT EXISTS
    // condition that keeps just the rows without a match, so its values wait in valsAusencias
    // until the filters have added theirs.
    for (const UnionDef& u : def.uniones) {
        QStringList igualdades;
        for (const auto& par : u.igualdades)
            igualdades.append(par.first + QStringLiteral(" = ") + par.second);
        // Constants belong to the ON part: in a LEFT JOIN they narrow the joined table without
        // dropping rows of the left one, as a WHERE condition would.
        for (const auto& par : u.constantes) {
            igualdades.append(par.first + QStringLiteral(" = ?"));
            QVariant v = ajustarValor(par.second, tipoCampo(par.first));
            (u.ausente ? valsAusencias : vals).append(v);
        }
        if (u.ausente) {
            ausencias.append(QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + u.tabla +
                             (u.alias.isEmpty() ? QString() : QLatin1Char(' ') + u.alias) + QStringLiteral(" WHERE ") +
                             igualdades.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
            continue;
        }
        s += u.izquierda ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ");
        s += u.tabla;
        if (!u.alias.isEmpty())
            s += QLatin1Char(' ') + u.alias;
        s += QStringLiteral(" ON ") + igualdades.join(QStringLiteral(" AND "));
    }

    QStringList condiciones;
    for (const FiltroDef& f : def.filtros) {
        condiciones.append(f.campo + operadorSql(f.op) + QStringLiteral("?"));
        vals.append(ajustarValor(f.valor, tipoCampo(f.campo)));
    }
    // Conditions and values are extended in step. With a join constant 5, a filter 'A', an absence
    // constant 7 and user 'ana', the list is 5, 'A', 7, 'ana', the same order as the question
    // marks.
    condiciones += ausencias;
    vals += valsAusencias;
    if (!def.campoUsuario.isEmpty()) {
        condiciones.append(def.campoUsuario + QStringLiteral(" = ?"));
        vals.append(usuario);
    }
    if (!seleccion.vacia()) {
        // The selection goes last because sqlDe works on vals itself, which by now must hold the
        // values of all earlier placeholders.
        ContextoSql ctx;
        ctx.servidor = servidor;
        ctx.resolver = [&](const QString& tabla, const QString& columna, QString* referencia, TipoDato* tipo) {
            const DefinicionReporte::TablaLeida* t = refs.buscar(tabla);
            if (!t || !esIdentificador(columna))
                return false;
            const QHash<QString, TipoDato>& cols = columnasDe(t->tabla);
            // An empty set means nothing is known about the table, so the column is let through
            // with kind Desconocido. When the columns are known, a name not among them is refused.
            if (!cols.isEmpty() && !cols.contains(columna.toLower()))
                return false;
            *referencia = t->referencia() + QLatin1Char('.') + columna;
            *tipo = cols.value(columna.toLower(), TipoDato::Desconocido);
            return true;
        };
        QString err;
        const QString cond = sqlDe(seleccion.expresion(), ctx, vals, &err);
        // An empty condition counts as failure here, since an empty selection never gets this far.
        if (cond.isEmpty()) {
            if (error)
                *error = err;
            return false;
        }
        condiciones.append(cond);
    }
    if (!condiciones.isEmpty())
        s += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));

    // Group fields sort ahead of the definition's own order, which keeps the rows of one group
    // together.
    QStringList orden;
    auto ordenar = [&](const QString& campo, bool desc) {
        QString o = campo;
        // "C" compares text by bytes, as SQLite does by default, so 'Z' comes before 'a' on both
        // engines. A locale's collation on the server could order the same report differently.
        if (servidor && tipoCampo(campo) == TipoDato::Texto)
            o += QStringLiteral(" COLLATE \"C\"");
        orden.append(o + (desc ? QStringLiteral(" DESC") : QString()));
    };
    for (const GrupoDef& g : def.grupos)
        ordenar(g.campo, false);
    for (const auto& o : def.orden)
        ordenar(o.first, o.second);
    if (!orden.isEmpty())
        s += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));

    *sql = s;
    *valores = vals;
    return true;
}

// A selection that can't be translated is recorded in Err() and returns false before any statement
// is sent.
bool ConsultaReporte::recorrer(const DefinicionReporte& def, const Seleccion& seleccion, const QString& usuario,
                               const std::function<bool(const QVariantList&)>& visitante)
{
    QString sql, error;
    QVariantList valores;
    if (!construir(def, seleccion, usuario, &sql, &valores, &error)) {
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("La fórmula de selección no es válida: %1").arg(error));
        return false;
    }
    return c_.recorrer(sql, valores, [&](const Fila& f) { return visitante(f.valores()); });
}

void instalarFuenteReportes()
{
    // The static object is built on the first call and lives until the program ends, so the
    // pointer handed over stays valid. Calling again installs the same object.
    static ConsultaReporte fuente(gConexion);
    establecerFuenteReportes(&fuente);
}

}  // namespace vk
