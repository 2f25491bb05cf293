#pragma once
// What the procedure bodies share: the definition of a procedure, the checked
// values of one call, and the few statement builders they are written with.
// Table and column names are the program's own constants; values are bound.
#include "Procedimientos.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

namespace vk::procedimientos {

// The values of one call, converted to their parameters' types and checked.
class Valores {
public:
    Valores(const QList<Parametro>* parametros, QVariantList valores)
        : parametros_(parametros), valores_(std::move(valores))
    {
    }
    QVariant valor(QStringView nombre) const;  // ready to bind
    QString texto(QStringView nombre) const;
    int entero(QStringView nombre) const;
    double real(QStringView nombre) const;
    bool logico(QStringView nombre) const;

private:
    const QList<Parametro>* parametros_;
    QVariantList valores_;
};

using Cuerpo = std::function<bool(Conexion& c, const Valores& v)>;

struct Definicion {
    QString nombre;
    QList<Parametro> parametros;
    Cuerpo cuerpo;
    // The body is one statement, all or nothing on its own: outside a caller's
    // transaction it needs no transaction of its own (which would cost a begin and
    // a commit, two round trips on the server).
    bool unaInstruccion = false;
};

// Checks and converts the values, then runs the body in a (nested) transaction,
// or on its own when it is one statement and no transaction is open.
bool ejecutar(const Definicion& d, const QVariantList& valores, Conexion& c = gConexion);

// Each group of procedures adds its definitions to the registry.
void definicionesRegistro(QList<const Definicion*>& d);
void definicionesResumenes(QList<const Definicion*>& d);
void definicionesKardex(QList<const Definicion*>& d);
void definicionesRips(QList<const Definicion*>& d);
void definicionesCatalogos(QList<const Definicion*>& d);
void definicionesMantenimiento(QList<const Definicion*>& d);
void definicionesImportacion(QList<const Definicion*>& d);
void definicionesEdades(QList<const Definicion*>& d);

// Parameter declarations.
inline Parametro texto(const char* nombre, int largo, int ancho = 0)
{
    return {QString::fromUtf8(nombre), TipoParametro::Texto, largo, ancho};
}
inline Parametro entero(const char* nombre) { return {QString::fromUtf8(nombre), TipoParametro::Entero, 0, 0}; }
inline Parametro entero16(const char* nombre) { return {QString::fromUtf8(nombre), TipoParametro::Entero16, 0, 0}; }
inline Parametro real(const char* nombre) { return {QString::fromUtf8(nombre), TipoParametro::Real, 0, 0}; }
inline Parametro moneda(const char* nombre) { return {QString::fromUtf8(nombre), TipoParametro::Moneda, 0, 0}; }
inline Parametro logico(const char* nombre) { return {QString::fromUtf8(nombre), TipoParametro::Logico, 0, 0}; }
// A parameter that is part of the row's key: a NULL, empty or blank value is refused.
inline Parametro clave(Parametro p)
{
    p.clave = true;
    return p;
}
// The month of a summary: 1 to 12.
inline Parametro mes(const char* nombre)
{
    Parametro p = entero16(nombre);
    p.minimo = 1;
    p.maximo = 12;
    return p;
}

// Records a refusal of a value in Err() and returns false.
bool rechazar(const QString& motivo);

// A whole number given as decimal text (ethnicity, population group); blank is 0.
bool numeroDeTexto(const QString& texto, const QString& nombre, int& numero);
// A decimal number given as text ("." before any fraction) as the plain text
// that is stored ("17000", "1500.5"); blank is "0".
bool decimalCanonico(const QString& texto, const QString& nombre, int largo, QString& canonico);
// "No institution" in the permanent summaries: empty or blanks become NULL.
QVariant institucion(const QString& codigo);
bool sinInstitucion(const QString& codigo);

// The conditions of a WHERE clause, each with its bound value.
class Condicion {
public:
    Condicion& igual(const QString& columna, const QVariant& valor);
    // The row has no institution: NULL, '' or blanks.
    Condicion& vacia(const QString& columna);
    // Equal to the code, or without institution when the code is empty.
    Condicion& institucion(const QString& columna, const QString& codigo);
    QString sql() const;  // " WHERE …", or "" without conditions
    const QVariantList& valores() const { return valores_; }

private:
    QStringList partes_;
    QVariantList valores_;
};

// Parameter → column pairs of a writer, and the columns and values they give.
struct Campo {
    const char* parametro;
    const char* columna;
};
struct Campos {
    QStringList columnas;
    QVariantList valores;
    void agregar(const QString& columna, const QVariant& valor)
    {
        columnas.append(columna);
        valores.append(valor);
    }
};
Campos campos(const Valores& v, std::initializer_list<Campo> lista);

bool insertar(Conexion& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores);
// Sets the columns of the rows that meet the condition. With exigirFila, no row
// met is a failure: nothing is reported as saved when nothing was.
bool actualizar(Conexion& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores,
                const Condicion& donde, bool exigirFila = true);
// A row given as its key and its other columns: insertarFila adds it whole;
// actualizarFila sets the other columns of the row with that key, which must exist.
bool insertarFila(Conexion& c, const QString& tabla, const Campos& clave, const Campos& resto);
bool actualizarFila(Conexion& c, const QString& tabla, const Campos& clave, const Campos& resto);
// Deletes the rows that meet the condition; none is no failure (a set of rows).
bool eliminar(Conexion& c, const QString& tabla, const Condicion& donde);
// Deletes the one row of that key: no row removed is a failure, as for a modification.
bool eliminarFila(Conexion& c, const QString& tabla, const Condicion& donde);
// Rows that meet the condition (-1 on failure).
qint64 contar(Conexion& c, const QString& tabla, const Condicion& donde);

}  // namespace vk::procedimientos
