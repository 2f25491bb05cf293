/*
 * Builds the SQL fragments and statements whose form depends on the engine, by splicing the given
 * expressions into templates unchanged. The text methods touch no connection and can be nested,
 * one result serving as the expression of the next. crearTablaDesde is the exception: it runs
 * statements, takes column types from tipoColumna and registers the new table once it exists.
 */
#include "Dialecto.h"

#include "TablasTrabajo.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vk {

// PostgreSQL has no substr for numbers, hence the cast there; SQLite converts by itself.
QString Dialecto::subcadena(const QString& expr, int inicio, int largo) const
{
    const QString base = esServidor() ? comoTexto(expr) : expr;
    return QStringLiteral("substr(%1, %2, %3)").arg(base).arg(inicio).arg(largo);
}

// On the server {a, b} gives (CAST(a AS TEXT) || CAST(b AS TEXT)). The brackets keep the result
// whole inside a larger expression, and an empty list still yields a valid one.
QString Dialecto::concatenar(const QStringList& partes) const
{
    if (partes.isEmpty())
        return QStringLiteral("''");
    QStringList p;
    p.reserve(partes.size());
    // The server has no text operator between two numbers: every part goes as text.
    for (const QString& e : partes)
        p.append(esServidor() ? comoTexto(e) : e);
    return QLatin1Char('(') + p.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialecto::comoTexto(const QString& expr) const
{
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString Dialecto::esNulo(const QString& expr) const
{
    return QStringLiteral("(%1 IS NULL)").arg(expr);
}

QString Dialecto::noEsNulo(const QString& expr) const
{
    return QStringLiteral("(%1 IS NOT NULL)").arg(expr);
}

// Both texts go in with a single arg call, so a "%2" inside expr is not taken for the second
// marker.
QString Dialecto::siNulo(const QString& expr, const QString& alternativa) const
{
    return QStringLiteral("COALESCE(%1, %2)").arg(expr, alternativa);
}

// MIN skips NULLs, so the result is NULL only when the group has no other value.
QString Dialecto::primero(const QString& expr) const
{
    return QStringLiteral("MIN(%1)").arg(expr);
}

bool Dialecto::crearTablaDesde(const QString& tabla, const QString& select, const QVariantList& valores, Conexion& c)
{
    const QString crear = QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" AS ") + select;
    // One statement is enough on the desktop engine, and on the server too when there is nothing
    // to bind. The name is registered only if the creation succeeded.
    if (!c.esServidor() || valores.isEmpty())
        return c.ejecutar(crear, valores) && registrarTablaTrabajo(tabla);

    // The shape of the result, read from an empty run of the same SELECT.
    QSqlQuery q(c.baseDatos());
    q.setForwardOnly(true);
    // LIMIT 0 yields the column names and types without rows. The parameters still have to be
    // bound, because the inner SELECT keeps its placeholders.
    if (!q.prepare(QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") vk_forma LIMIT 0"))) {
        registrarErrorBD(q.lastError(), c.motor());
        return false;
    }
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec()) {
        registrarErrorBD(q.lastError(), c.motor());
        return false;
    }
    const QSqlRecord rec = q.record();
    // The record is already copied, so the probe can be released before the table is created.
    q.finish();
    const Dialecto d(c.motor());
    QStringList columnas;
    for (int i = 0; i < rec.count(); ++i) {
        QString tipo;
        switch (rec.field(i).metaType().id()) {
        case QMetaType::Bool: tipo = d.tipoColumna(TipoColumna::Logico); break;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int: tipo = d.tipoColumna(TipoColumna::Largo); break;
        // Unsigned 32-bit values reach 4294967295, beyond INTEGER's 2147483647, so they share
        // BIGINT with the 64-bit types.
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: tipo = QStringLiteral("BIGINT"); break;
        case QMetaType::Float:
        case QMetaType::Double: tipo = d.tipoColumna(TipoColumna::Real); break;
        // Any type not listed, dates included, is stored as TEXT.
        default: tipo = d.tipoColumna(TipoColumna::Memo); break;
        }
        columnas.append(rec.fieldName(i) + QLatin1Char(' ') + tipo);
    }
    // Creation and filling share one transaction, and the chain stops at the first step that
    // fails, so registration comes only after the commit. The INSERT names no columns and fills
    // them by position, which works because columnas follows the order of the SELECT.
    Transaccion tx(c);
    return tx.iniciada() &&
           c.ejecutar(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (") +
                      columnas.join(QStringLiteral(", ")) + QLatin1Char(')')) &&
           c.ejecutar(QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' ') + select, valores) && tx.confirmar() &&
           registrarTablaTrabajo(tabla);
}

QString Dialecto::actualizarConJoin(const QString& tabla, const QString& asignaciones, const QString& desde,
                                    const QString& condicion) const
{
    // Both engines take the FROM form; the target's columns stay unqualified in SET.
    QString sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones +
                  QStringLiteral(" FROM ") + desde;
    // Without a condition nothing ties the two tables together, and every row of the target is
    // updated as long as desde yields rows.
    if (!condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;
    return sql;
}

QString Dialecto::limitar(const QString& select, int n) const
{
    // SQLite reads a negative LIMIT as no limit and PostgreSQL rejects it; raising -1 to 0 gives
    // no rows on both.
    return select + QStringLiteral(" LIMIT %1").arg(qMax(0, n));
}

// largo counts only for Texto on the server, where 0 or less means 255.
QString Dialecto::tipoColumna(TipoColumna tipo, int largo) const
{
    const bool s = esServidor();
    switch (tipo) {
    case TipoColumna::Texto:
        return s ? QStringLiteral("VARCHAR(%1)").arg(largo > 0 ? largo : 255) : QStringLiteral("TEXT");
    case TipoColumna::Memo: return QStringLiteral("TEXT");
    case TipoColumna::Entero: return s ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER");
    case TipoColumna::Largo: return QStringLiteral("INTEGER");
    case TipoColumna::Real: return s ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case TipoColumna::Moneda: return s ? QStringLiteral("NUMERIC(19,4)") : QStringLiteral("NUMERIC");
    case TipoColumna::Logico: return QStringLiteral("BOOLEAN");
    // The desktop INTEGER numbers its rows by itself only when the column is also declared the
    // primary key, which this type text does not do.
    case TipoColumna::Autonumerico:
        return s ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY") : QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

}  // namespace vk
