#pragma once
// The selection of a report: a structured condition built from the same pieces as
// the report tool's selection formula ({table.column} operands, comparisons, AND/OR,
// parentheses, NOT ISNULL(...), Mid(...) and & for date reordering). Values are held
// apart from the text: the condition renders its formula text (for display and for
// comparison with the expected formula) and, separately, SQL with '?' placeholders
// and the list of values to bind. Nothing here ever parses a text with values in it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace vk::reportes {

enum class Operador { Igual, Distinto, Menor, MenorIgual, Mayor, MayorIgual };

// What the database says a column holds; used to give a bound value the column's type.
enum class TipoDato { Desconocido, Texto, Numero, Logico };

class Expresion {
public:
    enum class Clase {
        Vacia,
        Campo,
        Texto,
        Numero,
        Logico,
        Comparacion,
        Y,
        O,
        No,
        EsNulo,
        Parentesis,
        Mid,
        Concatenar
    };
    struct Nodo;

    Expresion() = default;
    explicit Expresion(std::shared_ptr<const Nodo> n) : n_(std::move(n)) {}

    Clase clase() const;
    bool vacia() const { return clase() == Clase::Vacia; }
    const Nodo* nodo() const { return n_.get(); }

    // Blanks written before and after this piece in the formula text (the formulas
    // of the program carry their own spacing, which is part of their text).
    Expresion conBlancos(const QString& antes, const QString& despues = {}) const;

    // The formula text, exactly as the report tool's syntax writes it.
    QString formula() const;
    // False when a piece could not be built (a number that is not a number, a
    // table or column name that is not a plain identifier); *error says which.
    bool valida(QString* error = nullptr) const;
    // Every {table.column} the condition names, as "table.column" (without regard to case, once each).
    QStringList campos() const;

private:
    std::shared_ptr<const Nodo> n_;
};

struct Expresion::Nodo {
    Clase clase = Clase::Vacia;
    QString tabla, columna, interior;  // Campo: {tabla.columna<interior>}
    QVariant valor;                    // Texto, Numero, Logico
    QString escrito;                   // how a Numero or Logico, or a function name, is written
    Operador op = Operador::Igual;
    QString textoOperador;             // Comparacion: the operator with its blanks
    QList<Expresion> hijos;
    QStringList separadores;           // Y, O, Concatenar: text between children; Mid: before start and length
    QString antes, despues;
    QString error;
};

// ------------------------------------------------------------------ building pieces
Expresion campo(const QString& tabla, const QString& columna, const QString& blancoInterior = {});
Expresion texto(const QString& valor);                  // 'valor' in the formula
Expresion numero(qint64 valor);
Expresion numero(double valor);
Expresion numero(const QString& digitos);               // a whole or decimal number written as text
Expresion logico(bool valor, const QString& escrito = {});  // TRUE / FALSE unless written otherwise

// The comparison as SQL writes it, with a blank each side (" = ", " <> " …); a formula
// written without a text of its own for the operator writes it the same way.
QString operadorSql(Operador op);

// `textoOperador` is the operator with its blanks (" =", " = ", "=" …); empty: " = ", " <> " …
Expresion comparar(const Expresion& a, Operador op, const Expresion& b, const QString& textoOperador = {});
Expresion igual(const Expresion& a, const Expresion& b, const QString& textoOperador = {});
Expresion distinto(const Expresion& a, const Expresion& b, const QString& textoOperador = {});
Expresion menor(const Expresion& a, const Expresion& b, const QString& textoOperador = {});
Expresion menorIgual(const Expresion& a, const Expresion& b, const QString& textoOperador = {});
Expresion mayor(const Expresion& a, const Expresion& b, const QString& textoOperador = {});
Expresion mayorIgual(const Expresion& a, const Expresion& b, const QString& textoOperador = {});

// a AND b (a run of ANDs stays one list); `conector` is the text between them.
Expresion y(const Expresion& a, const Expresion& b, const QString& conector = QStringLiteral(" AND "));
Expresion o(const Expresion& a, const Expresion& b, const QString& conector = QStringLiteral(" OR "));
Expresion no(const Expresion& x, const QString& escrito = QStringLiteral("NOT "));
Expresion esNulo(const Expresion& x, const QString& escrito = QStringLiteral("ISNULL"));
Expresion parentesis(const Expresion& x);
// Mid(x, inicio, largo) with the separators written before the start and the length.
Expresion mid(const Expresion& x, int inicio, int largo, const QString& escrito = QStringLiteral("Mid"),
              const QString& sepInicio = QStringLiteral(","), const QString& sepLargo = QStringLiteral(","));
Expresion concatenar(const QList<Expresion>& partes, const QString& separador = QStringLiteral(" & "));
// A day/month/year text field read as year/month/day:
// Mid({f},7 ,4) & '/' & Mid({f},4 ,2) & '/' & Mid({f},1,2)
Expresion fechaDMAComoAMD(const Expresion& campoFecha);

// ------------------------------------------------------------------ SQL
struct ContextoSql {
    // Gives the SQL reference of a field ("alias.columna") and its kind; false when
    // the report does not read that table or column.
    std::function<bool(const QString& tabla, const QString& columna, QString* referencia, TipoDato* tipo)>
        resolver;
    // Server engine: text is ordered byte by byte, as on the desktop engine.
    bool servidor = false;
};

// The condition as SQL with '?' placeholders; the values to bind are appended to
// `valores` in order. Returns an empty text and sets *error when it cannot be built.
QString sqlDe(const Expresion& e, const ContextoSql& ctx, QVariantList& valores, QString* error);

// Gives a value the kind of the column it is compared with.
QVariant ajustarValor(const QVariant& v, TipoDato tipo);

// ------------------------------------------------------------------ the selection
// The selection formula of a report control: empty (every record), or a condition
// that the settings build clause by clause, as the formula texts are appended.
class Seleccion {
public:
    void limpiar() { raiz_ = Expresion(); }
    bool vacia() const { return raiz_.vacia(); }
    // Replaces the selection.
    void fijar(const Expresion& e) { raiz_ = e; }
    // Appends a clause with its connector (" AND ", " And ", " OR " …); on an empty
    // selection the clause becomes the whole selection and the connector is dropped.
    void agregar(const Expresion& e, const QString& conector = QStringLiteral(" AND "));
    const Expresion& expresion() const { return raiz_; }
    QString formula() const { return raiz_.formula(); }
    bool valida(QString* error = nullptr) const { return raiz_.valida(error); }

private:
    Expresion raiz_;
};

// A plain identifier: letters (accented ones too), digits and underscores, not starting with a digit.
bool esIdentificador(const QString& nombre);

}  // namespace vk::reportes
