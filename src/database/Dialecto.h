#pragma once
// The SQL forms that differ between the two engines, chosen by the engine of a
// connection so that no caller tests the engine letter by hand.
//
// Every form takes expressions and names that the program itself writes (column
// names, table names from the schema, '?' placeholders) and returns statement
// text; values never go through here, they are bound as parameters.
#include "Conexion.h"
#include "Esquema.h"

#include <QString>
#include <QStringList>

namespace vk {

class Dialecto {
public:
    explicit Dialecto(char motor = kMotorEscritorio) : motor_(motor) {}
    // The dialect of a connection (of the shared one by default).
    static Dialecto de(const Conexion& c = gConexion) { return Dialecto(c.motor()); }

    char motor() const { return motor_; }
    bool esServidor() const { return motor_ == kMotorServidor; }

    // Boolean literals, with the trailing blank the statements expect. Both
    // engines take TRUE/FALSE; the server refuses a boolean compared with 1/0.
    QString verdadero() const { return QStringLiteral("TRUE "); }
    QString falso() const { return QStringLiteral("FALSE "); }
    QString logico(bool v) const { return v ? verdadero() : falso(); }

    // Characters inicio (1-based) to inicio + largo - 1 of an expression of any
    // type (the server only cuts text, so other types are converted first).
    QString subcadena(const QString& expr, int inicio, int largo) const;
    // Text joined from several expressions; NULL in any part gives NULL, as on
    // both engines; numbers are joined as their text.
    QString concatenar(const QStringList& partes) const;
    // An expression as text (integers and text give the same on both engines).
    QString comoTexto(const QString& expr) const;
    // "expr IS NULL" / "expr IS NOT NULL", bracketed.
    QString esNulo(const QString& expr) const;
    QString noEsNulo(const QString& expr) const;
    // The expression, or an alternative where it is NULL.
    QString siNulo(const QString& expr, const QString& alternativa) const;
    // The first value of a group (the smallest, the same on every run).
    QString primero(const QString& expr) const;
    // An expression compared as it is. The desktop engine gives a column
    // reference its column's affinity, and a comparison with an indexed expression
    // (an index on COALESCE(col, '')) may use that index only when the other side
    // has none; there the reference loses it (+expr). The server takes it as it is.
    QString sinAfinidad(const QString& expr) const;

    // Creates a work table from a SELECT with its bound values (the legacy
    // "SELECT … INTO name"). The server cannot prepare CREATE TABLE … AS, so there
    // the table is made from the shape of the result and filled by INSERT … SELECT.
    static bool crearTablaDesde(const QString& tabla, const QString& select, const QVariantList& valores = {},
                                Conexion& c = gConexion);
    // UPDATE of a table from the rows of another table joined to it: asignaciones
    // name the target's columns unqualified ("lngTotal = t.lngTotal"); desde is the
    // joined table with its alias, condicion the join and filter conditions.
    QString actualizarConJoin(const QString& tabla, const QString& asignaciones, const QString& desde,
                              const QString& condicion) const;
    // The first n rows of a SELECT (the legacy "SELECT TOP n …"); the select must
    // end with its ORDER BY, if any.
    QString limitar(const QString& select, int n) const;

    // A SELECT whose rows stay locked against other writers until the transaction
    // ends: the server's FOR UPDATE. The desktop engine has one writer at a time and
    // no row locks; there bloquearEscritura takes its write lock at the start of the
    // transaction, so that what is read for update cannot change before the commit.
    QString paraActualizar(const QString& select) const;
    // Desktop engine: takes the database's write lock now, inside the caller's
    // transaction, through an empty write on the table. Server: nothing to do.
    static bool bloquearEscritura(const QString& tabla, Conexion& c = gConexion);

    // Two writing statements run all or nothing. On the server outside a
    // transaction they go as one statement, the first as a data-modifying WITH in
    // front of the second: atomic on its own, in one round trip in place of four
    // (begin, the two, commit). Elsewhere they run in turn inside a transaction (a
    // savepoint within the caller's). Both parts of the one statement see the
    // tables as they were before it, so the second must not depend on what the
    // first changes. The first's values are bound before the second's.
    static bool ejecutarJuntas(const QString& primera, const QVariantList& valoresPrimera, const QString& segunda,
                               const QVariantList& valoresSegunda, Conexion& c = gConexion);

    // The engine's own identity of a row of a table without a key of its own, for
    // picking one row of several alike: SQLite's rowid, PostgreSQL's ctid.
    QString identidadFila() const { return esServidor() ? QStringLiteral("ctid") : QStringLiteral("rowid"); }

    // The column type of a work table built at run time.
    QString tipoColumna(TipoColumna tipo, int largo = 0) const;

private:
    char motor_;
};

}  // namespace vk
