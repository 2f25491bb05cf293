/*
 * Builds report conditions as trees of immutable, shared nodes and renders a tree in two ways: as
 * formula text through textoDe, and as SQL with '?' placeholders plus a list of values through
 * sqlNodo. The building functions do not report failure to their caller; a bad piece leaves a
 * message in its node's error, and the tree is refused later by valida or by sqlDe, which runs the
 * same check before rendering. Comparisons get their own step, sqlComparacion, because a literal
 * takes its kind from the other side. Seleccion holds one root expression and replaces it with a
 * larger one at each clause, placing AND clauses where the appended text would bind them.
 */
#include "SeleccionReporte.h"

#include <QRegularExpression>
#include <QSet>

namespace vk::reportes {

namespace {

using Clase = Expresion::Clase;
using Nodo = Expresion::Nodo;

// Every node built here passes through this function and becomes const. Subtrees can therefore be
// shared between expressions; a change is made by copying the node, altering the copy and wrapping
// it again.
Expresion hacer(Nodo n)
{
    return Expresion(std::make_shared<const Nodo>(std::move(n)));
}

// Kinds that sqlComparacion and the concatenation bind directly as values. A literal inside
// parentheses has the class Parentesis and does not count as one.
bool esLiteral(Clase c)
{
    return c == Clase::Texto || c == Clase::Numero || c == Clase::Logico;
}

// A run of AND (or OR) keeps growing as one list, as the formulas are appended.
Expresion unir(Clase clase, const Expresion& a, const Expresion& b, const QString& conector)
{
    // An empty side yields the other side untouched, so the connector is dropped without being
    // checked.
    if (a.vacia())
        return b;
    if (b.vacia())
        return a;
    Nodo n;
    n.clase = clase;
    // Not null here: an expression without a node is vacia and has already returned.
    const Nodo* na = a.nodo();
    // Only a list without blanks of its own is extended; otherwise its antes and despues would be
    // lost, so it is nested as a single child. Extending (A AND B) with C gives children A, B, C
    // and two separators; separadores always has one entry fewer than hijos. Only the left side is
    // flattened.
    if (na->clase == clase && na->antes.isEmpty() && na->despues.isEmpty()) {
        n.hijos = na->hijos;
        n.separadores = na->separadores;
        // The new node takes the place of the old list, so an earlier bad connector must be
        // carried over or the condition would turn valid again.
        n.error = na->error;
    } else {
        n.hijos.append(a);
    }
    n.hijos.append(b);
    n.separadores.append(conector);
    const QLatin1String palabra = clase == Clase::Y ? QLatin1String("and") : QLatin1String("or");
    // The connector appears in the formula while the SQL operator comes from clase, so both must
    // name the same operation. Case and surrounding blanks are free, and the first error found is
    // the one kept.
    if (n.error.isEmpty() && conector.trimmed().compare(palabra, Qt::CaseInsensitive) != 0)
        n.error = QStringLiteral("Conector no válido: %1").arg(conector);
    return hacer(std::move(n));
}

QString textoDe(const Expresion& e);

// A child whose operator binds less tightly than its parent gets parentheses in the
// text, so that the text reads as the structure means.
QString textoHijo(const Expresion& hijo, Clase padre)
{
    const QString t = textoDe(hijo);
    const Clase c = hijo.clase();
    // An OR under an AND gives "(a OR b) AND c", and a NOT over either list gives "NOT (a AND b)".
    // An AND under an OR needs nothing, since AND already binds more tightly. The child's own
    // blanks end up inside the parentheses.
    const bool envolver = (padre == Clase::Y && c == Clase::O) ||
                          (padre == Clase::No && (c == Clase::Y || c == Clase::O));
    return envolver ? QLatin1Char('(') + t + QLatin1Char(')') : t;
}

QString textoDe(const Expresion& e)
{
    const Nodo* n = e.nodo();
    if (!n)
        return {};
    QString t;
    switch (n->clase) {
    case Clase::Vacia:
        break;
    case Clase::Campo:
        t = QLatin1Char('{') + n->tabla + QLatin1Char('.') + n->columna + n->interior + QLatin1Char('}');
        break;
    case Clase::Texto:
        // The formula shows the value between single quotes, as it stands.
        t = QLatin1Char('\'') + n->valor.toString() + QLatin1Char('\'');
        break;
    case Clase::Numero:
    case Clase::Logico:
        t = n->escrito;
        break;
    case Clase::Comparacion:
        // value() returns an empty expression for a child that does not exist, which renders as no
        // text instead of reading out of range.
        t = textoDe(n->hijos.value(0)) + n->textoOperador + textoDe(n->hijos.value(1));
        break;
    case Clase::Y:
    case Clase::O:
        for (int i = 0; i < n->hijos.size(); ++i) {
            if (i > 0)
                t += n->separadores.value(i - 1);
            t += textoHijo(n->hijos[i], n->clase);
        }
        break;
    case Clase::No:
        t = n->escrito + textoHijo(n->hijos.value(0), Clase::No);
        break;
    case Clase::EsNulo:
        t = n->escrito + QLatin1Char('(') + textoDe(n->hijos.value(0)) + QLatin1Char(')');
        break;
    case Clase::Parentesis:
        t = QLatin1Char('(') + textoDe(n->hijos.value(0)) + QLatin1Char(')');
        break;
    case Clase::Mid:
        t = n->escrito + QLatin1Char('(') + textoDe(n->hijos.value(0)) + n->separadores.value(0) +
            textoDe(n->hijos.value(1)) + n->separadores.value(1) + textoDe(n->hijos.value(2)) + QLatin1Char(')');
        break;
    case Clase::Concatenar:
        for (int i = 0; i < n->hijos.size(); ++i) {
            if (i > 0)
                t += n->separadores.value(i - 1);
            t += textoDe(n->hijos[i]);
        }
        break;
    }
    return n->antes + t + n->despues;
}

// Depth-first search that looks at a node before its children and goes left to right, so the
// message returned is the outermost, leftmost one.
QString primerError(const Expresion& e)
{
    const Nodo* n = e.nodo();
    if (!n)
        return {};
    if (!n->error.isEmpty())
        return n->error;
    for (const Expresion& h : n->hijos) {
        const QString err = primerError(h);
        if (!err.isEmpty())
            return err;
    }
    return {};
}

void juntarCampos(const Expresion& e, QStringList& lista, QSet<QString>& vistos)
{
    const Nodo* n = e.nodo();
    if (!n)
        return;
    if (n->clase == Clase::Campo) {
        const QString c = n->tabla + QLatin1Char('.') + n->columna;
        // The lower-case form is used only to detect repeats; the list keeps the first spelling
        // met. {Ventas.Id} followed by {VENTAS.ID} yields the single entry "Ventas.Id".
        if (!vistos.contains(c.toLower())) {
            vistos.insert(c.toLower());
            lista.append(c);
        }
    }
    for (const Expresion& h : n->hijos)
        juntarCampos(h, lista, vistos);
}

// ------------------------------------------------------------------ SQL rendering

struct Operando {
    QString sql;  // empty for a literal not yet bound
    TipoDato tipo = TipoDato::Desconocido;
    bool literal = false;
    QVariant valor;
};

TipoDato tipoDeLiteral(const Nodo* n)
{
    switch (n->clase) {
    case Clase::Texto:
        return TipoDato::Texto;
    case Clase::Numero:
        return TipoDato::Numero;
    case Clase::Logico:
        return TipoDato::Logico;
    default:
        return TipoDato::Desconocido;
    }
}

bool sqlNodo(const Expresion& e, const ContextoSql& ctx, QVariantList& valores, QString& sql, TipoDato& tipo,
             QString* error);

// An operand of a comparison: a literal is held back until the other side's kind is known.
bool operando(const Expresion& e, const ContextoSql& ctx, QVariantList& valores, Operando& op, QString* error)
{
    const Nodo* n = e.nodo();
    if (n && esLiteral(n->clase)) {
        // No SQL is produced and nothing is added to valores; sqlComparacion binds the value once
        // it has been adjusted.
        op.literal = true;
        op.valor = n->valor;
        op.tipo = tipoDeLiteral(n);
        return true;
    }
    if (!sqlNodo(e, ctx, valores, op.sql, op.tipo, error))
        return false;
    return true;
}

bool sqlComparacion(const Nodo* n, const ContextoSql& ctx, QVariantList& valores, QString& sql, QString* error)
{
    // Values must be bound in the order their placeholders appear: render the
    // non-literal sides first into a scratch list, then assemble in order.
    Operando a, b;
    QVariantList va, vb;
    if (!operando(n->hijos.value(0), ctx, va, a, error) || !operando(n->hijos.value(1), ctx, vb, b, error))
        return false;
    // A column against TRUE/FALSE: true is any value other than zero, as the desktop
    // engine and work tables keep booleans as numbers (1 or -1).
    const bool igualdad = n->op == Operador::Igual || n->op == Operador::Distinto;
    // Decides whether a side can be tested against zero. A numeric column can on both engines; a
    // logical column, or one of unknown kind, only when ctx.servidor is false. In the remaining
    // cases TRUE or FALSE is bound as an ordinary value.
    auto comoNumero = [&](const Operando& campoOp) {
        return campoOp.tipo == TipoDato::Numero ||
               (!ctx.servidor && (campoOp.tipo == TipoDato::Logico || campoOp.tipo == TipoDato::Desconocido));
    };
    const Nodo* na = n->hijos.value(0).nodo();
    const Nodo* nb = n->hijos.value(1).nodo();
    const bool aLogico = na && na->clase == Clase::Logico, bLogico = nb && nb->clase == Clase::Logico;
    // Only equality and inequality have this meaning for TRUE and FALSE; an ordering such as <
    // goes on to the general path. Requiring a non-literal on the other side also leaves out a
    // comparison of two literals.
    if (igualdad && ((bLogico && !a.literal && comoNumero(a)) || (aLogico && !b.literal && comoNumero(b)))) {
        const Operando& campoOp = bLogico ? a : b;
        bool verdadero = (bLogico ? nb : na)->valor.toBool();
        // Inequality flips the test: {t.c} = TRUE becomes "(ref <> 0)", while {t.c} <> TRUE
        // becomes "(ref = 0)", as does {t.c} = FALSE.
        if (n->op == Operador::Distinto)
            verdadero = !verdadero;
        // The logical literal leaves no placeholder in this form, so only the values of the other
        // side are passed on.
        valores += bLogico ? va : vb;
        sql = QLatin1Char('(') + campoOp.sql + (verdadero ? QStringLiteral(" <> 0)") : QStringLiteral(" = 0)"));
        return true;
    }
    // The literal takes the column's kind: against a text column the number 5 is bound as "5", and
    // against a numeric column the text '12' is bound as 12. With an unknown column both value and
    // kind stay as they were, so a text literal still makes the comparison count as textual below.
    // Two literals are left alone.
    if (a.literal && !b.literal)
        a.valor = ajustarValor(a.valor, b.tipo), a.tipo = b.tipo == TipoDato::Desconocido ? a.tipo : b.tipo;
    if (b.literal && !a.literal)
        b.valor = ajustarValor(b.valor, a.tipo), b.tipo = a.tipo == TipoDato::Desconocido ? b.tipo : a.tipo;

    auto parte = [&](Operando& o, const QVariantList& propios) {
        if (o.literal) {
            valores.append(o.valor);
            return QStringLiteral("?");
        }
        valores += propios;
        return o.sql;
    };
    // The sides are rendered in two statements because each call appends to valores; the left one
    // must run first to match its placeholder. For 5 = Mid({t.c},1,2) the list becomes 5, 1, 2.
    const QString izq = parte(a, va);
    const QString der = parte(b, vb);
    const bool orden = !igualdad;
    const bool textos = a.tipo == TipoDato::Texto || b.tipo == TipoDato::Texto;
    sql = QLatin1Char('(') + izq + operadorSql(n->op) + der;
    // In PostgreSQL an explicit collation on one operand governs the whole comparison, so writing
    // it after the right side is enough. An unknown column compared as < 'b' gets it too, through
    // the literal's kind. Equality does not depend on the ordering and goes without it.
    if (ctx.servidor && orden && textos)
        sql += QStringLiteral(" COLLATE \"C\"");
    sql += QLatin1Char(')');
    return true;
}

// Renders one node and, by recursion, its children. Values are appended to valores in the order
// their '?' appear in sql, and tipo tells the enclosing comparison what the result holds. On
// failure valores may already hold part of the values, which is why sqlDe passes a scratch list.
bool sqlNodo(const Expresion& e, const ContextoSql& ctx, QVariantList& valores, QString& sql, TipoDato& tipo,
             QString* error)
{
    const Nodo* n = e.nodo();
    tipo = TipoDato::Desconocido;
    // An empty expression succeeds with empty SQL, which means no condition and not an error.
    if (!n || n->clase == Clase::Vacia) {
        sql.clear();
        return true;
    }
    if (!n->error.isEmpty()) {
        if (error)
            *error = n->error;
        return false;
    }
    switch (n->clase) {
    case Clase::Vacia:
        return true;
    case Clase::Campo: {
        // A context without a resolver is treated as one that knows no fields; calling an empty
        // std::function would throw.
        if (!ctx.resolver || !ctx.resolver(n->tabla, n->columna, &sql, &tipo)) {
            if (error)
                *error = QStringLiteral("El reporte no lee el campo {%1.%2}").arg(n->tabla, n->columna);
            return false;
        }
        return true;
    }
    case Clase::Texto:
    case Clase::Numero:
    case Clase::Logico:
        // Reached by literals that are not a direct operand of a comparison, for instance inside
        // parentheses. They are bound with their own kind, without ajustarValor.
        valores.append(n->valor);
        tipo = tipoDeLiteral(n);
        sql = QStringLiteral("?");
        return true;
    case Clase::Comparacion:
        return sqlComparacion(n, ctx, valores, sql, error);
    case Clase::Y:
    case Clase::O: {
        QStringList partes;
        for (const Expresion& h : n->hijos) {
            QString s;
            TipoDato t;
            if (!sqlNodo(h, ctx, valores, s, t, error))
                return false;
            // An empty child contributes no SQL, and skipping it keeps a dangling AND or OR out of
            // the joined text.
            if (!s.isEmpty())
                partes.append(s);
        }
        // The SQL puts every list in parentheses, so its grouping follows the tree and does not
        // depend on operator precedence as the formula text does.
        sql = QLatin1Char('(') + partes.join(n->clase == Clase::Y ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
              QLatin1Char(')');
        return true;
    }
    case Clase::No: {
        QString s;
        TipoDato t;
        if (!sqlNodo(n->hijos.value(0), ctx, valores, s, t, error))
            return false;
        sql = QStringLiteral("(NOT ") + s + QLatin1Char(')');
        return true;
    }
    case Clase::EsNulo: {
        QString s;
        TipoDato t;
        if (!sqlNodo(n->hijos.value(0), ctx, valores, s, t, error))
            return false;
        sql = QLatin1Char('(') + s + QStringLiteral(" IS NULL)");
        return true;
    }
    case Clase::Parentesis: {
        // The kind of the inner expression passes through, so a literal compared with a field in
        // parentheses is still adjusted to the column.
        if (!sqlNodo(n->hijos.value(0), ctx, valores, sql, tipo, error))
            return false;
        sql = QLatin1Char('(') + sql + QLatin1Char(')');
        return true;
    }
    case Clase::Mid: {
        QString s;
        TipoDato t;
        if (!sqlNodo(n->hijos.value(0), ctx, valores, s, t, error))
            return false;
        // The inner expression has already added its values, and its placeholders come before
        // these two in the text, so the order must stay: inner values, start, length. The children
        // are dereferenced unchecked, relying on mid() having built all three.
        valores.append(n->hijos.value(1).nodo()->valor.toLongLong());
        valores.append(n->hijos.value(2).nodo()->valor.toLongLong());
        sql = QStringLiteral("substr(CAST(") + s + QStringLiteral(" AS TEXT), ?, ?)");
        tipo = TipoDato::Texto;
        return true;
    }
    case Clase::Concatenar: {
        QStringList partes;
        for (const Expresion& h : n->hijos) {
            const Nodo* hn = h.nodo();
            if (hn && esLiteral(hn->clase)) {
                // Literals are bound as text whatever their kind, since the result of a
                // concatenation is text; other parts are cast unless they are known to be text
                // already.
                valores.append(hn->valor.toString());
                partes.append(QStringLiteral("?"));
                continue;
            }
            QString s;
            TipoDato t;
            if (!sqlNodo(h, ctx, valores, s, t, error))
                return false;
            partes.append(t == TipoDato::Texto ? s : QStringLiteral("CAST(") + s + QStringLiteral(" AS TEXT)"));
        }
        sql = QLatin1Char('(') + partes.join(QStringLiteral(" || ")) + QLatin1Char(')');
        tipo = TipoDato::Texto;
        return true;
    }
    }
    return true;
}

QString nombreInvalido(const QString& tabla, const QString& columna)
{
    if (!esIdentificador(tabla))
        return QStringLiteral("Nombre de tabla no válido: %1").arg(tabla);
    if (!esIdentificador(columna))
        return QStringLiteral("Nombre de columna no válido: %1").arg(columna);
    return {};
}

}  // namespace

QString operadorSql(Operador op)
{
    switch (op) {
    case Operador::Igual:
        return QStringLiteral(" = ");
    case Operador::Distinto:
        return QStringLiteral(" <> ");
    case Operador::Menor:
        return QStringLiteral(" < ");
    case Operador::MenorIgual:
        return QStringLiteral(" <= ");
    case Operador::Mayor:
        return QStringLiteral(" > ");
    case Operador::MayorIgual:
        return QStringLiteral(" >= ");
    }
    return QStringLiteral(" = ");
}

// ------------------------------------------------------------------ Expresion

Expresion::Clase Expresion::clase() const
{
    // Having no node and having a node of class Vacia are the same to callers.
    return n_ ? n_->clase : Clase::Vacia;
}

Expresion Expresion::conBlancos(const QString& antes, const QString& despues) const
{
    // With no node there is nowhere to keep the blanks, so they are dropped.
    if (!n_)
        return *this;
    // The node may be shared by other expressions, so the blanks go on a copy; the children are
    // shared, not duplicated.
    Nodo n = *n_;
    n.antes = antes;
    n.despues = despues;
    // These texts appear in the formula but not in the SQL. Anything other than blanks would make
    // the displayed condition say more than the one that runs.
    if (!antes.trimmed().isEmpty() || !despues.trimmed().isEmpty())
        n.error = QStringLiteral("Sólo se admiten blancos alrededor de una condición");
    return hacer(std::move(n));
}

QString Expresion::formula() const
{
    return textoDe(*this);
}

bool Expresion::valida(QString* error) const
{
    // *error is written on success as well, being cleared to an empty text.
    const QString e = primerError(*this);
    if (error)
        *error = e;
    return e.isEmpty();
}

QStringList Expresion::campos() const
{
    QStringList lista;
    QSet<QString> vistos;
    juntarCampos(*this, lista, vistos);
    return lista;
}

// ------------------------------------------------------------------ pieces

bool esIdentificador(const QString& nombre)
{
    // The pattern is compiled once and kept. An empty name does not match, because the first class
    // requires a character.
    static const QRegularExpression re(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    return re.match(nombre).hasMatch();
}

Expresion campo(const QString& tabla, const QString& columna, const QString& blancoInterior)
{
    Nodo n;
    n.clase = Clase::Campo;
    n.tabla = tabla;
    n.columna = columna;
    n.interior = blancoInterior;
    n.error = nombreInvalido(tabla, columna);
    // The name error takes precedence; the inner blanks are checked only when both names are
    // valid.
    if (n.error.isEmpty() && !blancoInterior.trimmed().isEmpty())
        n.error = QStringLiteral("Sólo se admiten blancos dentro de las llaves de un campo");
    return hacer(std::move(n));
}

Expresion texto(const QString& valor)
{
    Nodo n;
    n.clase = Clase::Texto;
    // '' is a text like any other: a null string would be bound as NULL, which
    // equals nothing, so "the field is empty" would select no row
    n.valor = valor.isNull() ? QString(QLatin1String("")) : valor;
    return hacer(std::move(n));
}

Expresion numero(qint64 valor)
{
    Nodo n;
    n.clase = Clase::Numero;
    n.valor = valor;
    n.escrito = QString::number(valor);
    return hacer(std::move(n));
}

Expresion numero(double valor)
{
    Nodo n;
    n.clase = Clase::Numero;
    n.valor = valor;
    // Fifteen digits round off binary noise in the text only: 0.1 + 0.2 is written "0.3", while
    // the value bound in SQL remains the full double.
    n.escrito = QString::number(valor, 'g', 15);
    return hacer(std::move(n));
}

Expresion numero(const QString& digitos)
{
    Nodo n;
    n.clase = Clase::Numero;
    // The digits are kept as given, blanks and zeros included, and only the value is normalised:
    // "1.50" still reads 1.50 in the formula and is bound as 1.5.
    n.escrito = digitos;
    const QString limpio = digitos.trimmed();
    bool ok = false;
    // Whole numbers are tried first so that they stay exact. One too large for 64 bits fails here
    // and is taken as a double, with the loss of digits that brings.
    const qint64 entero = limpio.toLongLong(&ok);
    if (ok) {
        n.valor = entero;
    } else {
        const double real = limpio.toDouble(&ok);
        if (ok)
            n.valor = real;
        else
            n.error = QStringLiteral("No es un número: '%1'").arg(digitos);
    }
    return hacer(std::move(n));
}

Expresion logico(bool valor, const QString& escrito)
{
    Nodo n;
    n.clase = Clase::Logico;
    n.valor = valor;
    n.escrito = escrito.isEmpty() ? (valor ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) : escrito;
    // The written form has to agree with valor, apart from case and outer blanks: " True" is
    // accepted for true, whereas "FALSE" or "Yes" marks the piece as not valid.
    const QString e = n.escrito.trimmed().toLower();
    if (e != (valor ? QLatin1String("true") : QLatin1String("false")))
        n.error = QStringLiteral("Valor lógico mal escrito: %1").arg(escrito);
    return hacer(std::move(n));
}

Expresion comparar(const Expresion& a, Operador op, const Expresion& b, const QString& textoOperador)
{
    Nodo n;
    n.clase = Clase::Comparacion;
    n.op = op;
    // This text is used only by the formula; the SQL operator is derived from op.
    n.textoOperador = textoOperador.isEmpty() ? operadorSql(op) : textoOperador;
    n.hijos = {a, b};
    if (a.vacia() || b.vacia())
        n.error = QStringLiteral("Comparación incompleta");
    return hacer(std::move(n));
}

Expresion igual(const Expresion& a, const Expresion& b, const QString& t)
{
    return comparar(a, Operador::Igual, b, t);
}
Expresion distinto(const Expresion& a, const Expresion& b, const QString& t)
{
    return comparar(a, Operador::Distinto, b, t);
}
Expresion menor(const Expresion& a, const Expresion& b, const QString& t)
{
    return comparar(a, Operador::Menor, b, t);
}
Expresion menorIgual(const Expresion& a, const Expresion& b, const QString& t)
{
    return comparar(a, Operador::MenorIgual, b, t);
}
Expresion mayor(const Expresion& a, const Expresion& b, const QString& t)
{
    return comparar(a, Operador::Mayor, b, t);
}
Expresion mayorIgual(const Expresion& a, const Expresion& b, const QString& t)
{
    return comparar(a, Operador::MayorIgual, b, t);
}

Expresion y(const Expresion& a, const Expresion& b, const QString& conector)
{
    return unir(Clase::Y, a, b, conector);
}

Expresion o(const Expresion& a, const Expresion& b, const QString& conector)
{
    return unir(Clase::O, a, b, conector);
}

Expresion no(const Expresion& x, const QString& escrito)
{
    Nodo n;
    n.clase = Clase::No;
    n.escrito = escrito;
    n.hijos = {x};
    // Trimmed before comparing because the blank after NOT is part of the written text, as in the
    // default "NOT ". Function names in esNulo and mid are compared without trimming, since the
    // opening parenthesis follows directly.
    if (escrito.trimmed().compare(QLatin1String("not"), Qt::CaseInsensitive) != 0)
        n.error = QStringLiteral("Negación mal escrita: %1").arg(escrito);
    return hacer(std::move(n));
}

Expresion esNulo(const Expresion& x, const QString& escrito)
{
    Nodo n;
    n.clase = Clase::EsNulo;
    n.escrito = escrito;
    n.hijos = {x};
    if (escrito.compare(QLatin1String("isnull"), Qt::CaseInsensitive) != 0)
        n.error = QStringLiteral("Función mal escrita: %1").arg(escrito);
    return hacer(std::move(n));
}

Expresion parentesis(const Expresion& x)
{
    Nodo n;
    n.clase = Clase::Parentesis;
    n.hijos = {x};
    return hacer(std::move(n));
}

Expresion mid(const Expresion& x, int inicio, int largo, const QString& escrito, const QString& sepInicio,
              const QString& sepLargo)
{
    Nodo n;
    n.clase = Clase::Mid;
    n.escrito = escrito;
    // The casts choose the overload: a plain int converts equally well to qint64 and to double, so
    // the call would be ambiguous.
    n.hijos = {x, numero(qint64(inicio)), numero(qint64(largo))};
    n.separadores = {sepInicio, sepLargo};
    if (escrito.compare(QLatin1String("mid"), Qt::CaseInsensitive) != 0)
        n.error = QStringLiteral("Función mal escrita: %1").arg(escrito);
    else if (inicio < 1 || largo < 0)
        n.error = QStringLiteral("Posiciones no válidas en Mid");
    else if (sepInicio.trimmed() != QLatin1String(",") || sepLargo.trimmed() != QLatin1String(","))
        n.error = QStringLiteral("Separadores no válidos en Mid");
    return hacer(std::move(n));
}

Expresion concatenar(const QList<Expresion>& partes, const QString& separador)
{
    Nodo n;
    n.clase = Clase::Concatenar;
    n.hijos = partes;
    // One separator for each gap between parts: three parts get two, matching the i - 1 lookup in
    // textoDe.
    for (int i = 1; i < partes.size(); ++i)
        n.separadores.append(separador);
    if (separador.trimmed() != QLatin1String("&"))
        n.error = QStringLiteral("Concatenación mal escrita: %1").arg(separador);
    return hacer(std::move(n));
}

Expresion fechaDMAComoAMD(const Expresion& f)
{
    // For "25/12/2023" the pieces are "2023", "12" and "25", giving "2023/12/25", whose order as
    // text is the order of the dates. The positions assume two-digit days and months and a
    // four-digit year.
    return concatenar({mid(f, 7, 4, QStringLiteral("Mid"), QStringLiteral(","), QStringLiteral(" ,")), texto(QStringLiteral("/")),
                       mid(f, 4, 2, QStringLiteral("Mid"), QStringLiteral(","), QStringLiteral(" ,")), texto(QStringLiteral("/")),
                       mid(f, 1, 2)});
}

// ------------------------------------------------------------------ SQL

QVariant ajustarValor(const QVariant& v, TipoDato tipo)
{
    if (v.isNull())
        return v;
    switch (tipo) {
    case TipoDato::Texto:
        // The same format as numero(double), so the bound text matches the number shown in the
        // formula.
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    case TipoDato::Numero: {
        // "12" becomes the integer 12 and "1.5" the double 1.5. Text that is no number is returned
        // unchanged instead of being turned into 0, which could match real rows.
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const qint64 e = v.toString().trimmed().toLongLong(&ok);
            if (ok)
                return e;
            const double d = v.toString().trimmed().toDouble(&ok);
            if (ok)
                return d;
            return v;
        }
        // True becomes -1, not 1. Equality tests against a numeric column do not depend on this,
        // because sqlComparacion turns them into a test against zero.
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1 : 0;
        return v;
    }
    case TipoDato::Logico: {
        if (v.typeId() == QMetaType::Bool)
            return v;
        if (v.typeId() == QMetaType::QString) {
            // Only these three spellings count as true; every other text, the empty one included,
            // gives false.
            const QString s = v.toString().trimmed().toLower();
            return s == QLatin1String("true") || s == QLatin1String("-1") || s == QLatin1String("1");
        }
        return v.toLongLong() != 0;
    }
    case TipoDato::Desconocido:
        break;
    }
    return v;
}

QString sqlDe(const Expresion& e, const ContextoSql& ctx, QVariantList& valores, QString* error)
{
    QString err;
    // The whole tree is checked before anything is rendered, so an error in any branch stops the
    // SQL.
    if (!e.valida(&err)) {
        if (error)
            *error = err;
        return {};
    }
    QString sql;
    TipoDato tipo;
    // Values are collected apart and handed over only on success, so a failure leaves the caller's
    // list as it was. An empty condition also returns an empty text, but without touching *error;
    // a caller that must tell the two apart should clear *error beforehand.
    QVariantList propios;
    if (!sqlNodo(e, ctx, propios, sql, tipo, error))
        return {};
    valores += propios;
    return sql;
}

// ------------------------------------------------------------------ Seleccion

namespace {

// Appending "AND e" to a text whose last operator is OR binds e to the last operand
// only (AND binds more tightly): the structure follows what the appended text means.
Expresion agregarY(const Expresion& raiz, const Expresion& e, const QString& conector)
{
    const Nodo* n = raiz.nodo();
    // A list with blanks around it is not entered; y() then wraps it whole, and textoHijo adds the
    // parentheses that show it.
    if (n && n->clase == Clase::O && n->antes.isEmpty() && n->despues.isEmpty() && !n->hijos.isEmpty()) {
        Nodo copia = *n;
        // With A OR B as the root, appending AND C replaces B by (B AND C), giving A OR (B AND C),
        // which the formula writes as "A OR B AND C". The recursion handles a last operand that is
        // itself an OR list.
        copia.hijos.last() = agregarY(copia.hijos.last(), e, conector);
        return hacer(std::move(copia));
    }
    return y(raiz, e, conector);
}

}  // namespace

void Seleccion::agregar(const Expresion& e, const QString& conector)
{
    // The connector of the first clause is ignored, not checked, so the same call can be used for
    // every clause.
    if (raiz_.vacia()) {
        raiz_ = e;
        return;
    }
    const QString c = conector.trimmed();
    // OR binds least tightly, so it applies to the whole root: A AND B followed by OR C gives (A
    // AND B) OR C, with no need to descend as agregarY does.
    if (c.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
        raiz_ = o(raiz_, e, conector);
    else
        // A connector that is neither AND nor OR marks the selection as not valid,
        // so that the report refuses to run.
        raiz_ = agregarY(raiz_, e, conector);
}

}  // namespace vk::reportes
