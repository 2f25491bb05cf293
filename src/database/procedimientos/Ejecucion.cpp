/*
 * Runs a stored procedure by name: the name is looked up in a registry, each positional value is
 * converted to its parameter's declared type, and the body gets the checked values, normally
 * inside a transaction. Conversion finishes before the transaction or the body starts, and the
 * body then reads its values by parameter name through Valores. A refused value or a failed step
 * returns false up the chain, and that false is what leaves the transaction unconfirmed. The
 * remaining functions build the statements of the bodies: Condicion gathers conditions and their
 * values side by side, names are joined into the SQL text and values are bound to its markers.
 */
#include "Ejecucion.h"

#include "ErrorActual.h"
#include "Formatos.h"

#include <cmath>
#include <limits>

namespace vk::procedimientos {

namespace {

const QList<const Definicion*>& registro()
{
    // Built once, on the first call. The list holds bare pointers, so each group's definitions
    // must live as long as the program uses the registry.
    static const QList<const Definicion*> todas = [] {
        QList<const Definicion*> d;
        definicionesRegistro(d);
        definicionesResumenes(d);
        definicionesKardex(d);
        definicionesRips(d);
        definicionesCatalogos(d);
        definicionesMantenimiento(d);
        definicionesImportacion(d);
        definicionesEdades(d);
        return d;
    }();
    return todas;
}

// Ignores case and surrounding blanks. The first match in registration order wins, so a second
// definition with the same name would never be reached.
const Definicion* buscar(const QString& nombre)
{
    const QString n = nombre.trimmed();
    for (const Definicion* d : registro())
        if (d->nombre.compare(n, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

QString textoDe(const QVariant& v)
{
    // NULL becomes a non-null empty text here, so a text parameter reaches its body as '' and not
    // as NULL.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

bool enteroDe(const QVariant& v, qint64& n)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        n = v.toBool() ? -1 : 0;  // the original's True
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // A fraction is refused, not rounded: 3.0 gives 3, while 3.5, NaN and the infinities fail.
        if (!std::isfinite(d) || d != std::floor(d))
            return false;
        n = qint64(d);
        return true;
    }
    case QMetaType::QString: {
        bool ok = false;
        // Blank text is no number here and fails, as does "12.0"; " 12 " gives 12.
        n = v.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    default: {
        bool ok = false;
        n = v.toLongLong(&ok);
        return ok;
    }
    }
}

bool realDe(const QVariant& v, double& d)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    if (v.typeId() == QMetaType::QString)
        return leerNumeroPlano(v.toString(), d);
    d = v.toDouble(&ok);
    return ok && std::isfinite(d);
}

bool logicoDe(const QVariant& v, bool& b)
{
    // A missing value counts as false, whereas enteroDe and realDe refuse it.
    if (!v.isValid() || v.isNull()) {
        b = false;
        return true;
    }
    if (v.typeId() == QMetaType::Bool) {
        b = v.toBool();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        // Text must match one of these words: "2" is refused although the number 2 is true further
        // down.
        static const QStringList si{"true", "verdadero", "-1", "1", "t", "s", "si"};
        static const QStringList no{"false", "falso", "0", "f", "n", "no", ""};
        if (si.contains(s)) {
            b = true;
            return true;
        }
        if (no.contains(s)) {
            b = false;
            return true;
        }
        return false;
    }
    qint64 n = 0;
    if (!enteroDe(v, n))
        return false;
    b = n != 0;
    return true;
}

// The value of one parameter in its own type, or a refusal.
bool convertir(const Definicion& d, const Parametro& p, const QVariant& v, QVariant& salida)
{
    // Spelled out only for a refusal: most calls pass every check.
    const auto donde = [&] { return QStringLiteral("el parámetro %1 de %2").arg(p.nombre, d.nombre); };
    switch (p.tipo) {
    case TipoParametro::Texto: {
        QString s = textoDe(v);
        if (p.clave && s.trimmed().isEmpty())
            return rechazar(QStringLiteral("El valor de %1 no puede estar vacío").arg(donde()));
        // largo limits the text as it was passed, ancho the trimmed text. With largo 10 and ancho
        // 6, " ABCDEF " (8 characters) passes the first test, is trimmed to 6 and fits. Without
        // ancho the outer blanks are kept.
        if (p.largo > 0 && s.size() > p.largo)
            return rechazar(QStringLiteral("El valor de %1 excede su tamaño (%2 caracteres)").arg(donde()).arg(p.largo));
        if (p.ancho > 0) {
            s = s.trimmed();
            if (s.size() > p.ancho)
                return rechazar(
                    QStringLiteral("El valor de %1 no cabe en su columna (%2 caracteres)").arg(donde()).arg(p.ancho));
        }
        // An empty text is stored as '' (never NULL), as the original's strings were.
        salida = s.isNull() ? QStringLiteral("") : s;
        return true;
    }
    case TipoParametro::Entero:
    case TipoParametro::Entero16: {
        qint64 n = 0;
        if (!enteroDe(v, n))
            return rechazar(QStringLiteral("El valor de %1 no es un número entero").arg(donde()));
        const qint64 min = p.tipo == TipoParametro::Entero16 ? -32768 : std::numeric_limits<qint32>::min();
        const qint64 max = p.tipo == TipoParametro::Entero16 ? 32767 : std::numeric_limits<qint32>::max();
        // A parameter's own bounds count only when maximo is above minimo; equal bounds mean no
        // limit beyond the type's. For mes (1 to 12), 0 and 13 are refused.
        if (n < min || n > max || (p.maximo > p.minimo && (n < p.minimo || n > p.maximo)))
            return rechazar(QStringLiteral("El valor de %1 está fuera de rango").arg(donde()));
        // The range test above makes this narrowing lossless.
        salida = int(n);
        return true;
    }
    case TipoParametro::Real:
    case TipoParametro::Moneda: {
        double x = 0;
        if (!realDe(v, x))
            return rechazar(QStringLiteral("El valor de %1 no es un número").arg(donde()));
        salida = x;
        return true;
    }
    case TipoParametro::Logico: {
        bool b = false;
        if (!logicoDe(v, b))
            return rechazar(QStringLiteral("El valor de %1 no es verdadero ni falso").arg(donde()));
        salida = b;
        return true;
    }
    }
    return false;
}

// The match is exact, case included. An unknown name stops a debug build; otherwise -1 makes valor
// return an invalid QVariant, which the typed readers turn into "", 0 or false.
int posicion(const QList<Parametro>* parametros, QStringView nombre)
{
    for (int i = 0; i < parametros->size(); ++i)
        if (parametros->at(i).nombre == nombre)
            return i;
    Q_ASSERT_X(false, "Valores", "parámetro desconocido");
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- Valores

QVariant Valores::valor(QStringView nombre) const
{
    const int i = posicion(parametros_, nombre);
    return i >= 0 ? valores_[i] : QVariant();
}

// These readers report no conversion failure; they rely on convertir having already stored each
// value in its parameter's type.
QString Valores::texto(QStringView nombre) const { return valor(nombre).toString(); }
int Valores::entero(QStringView nombre) const { return valor(nombre).toInt(); }
double Valores::real(QStringView nombre) const { return valor(nombre).toDouble(); }
bool Valores::logico(QStringView nombre) const { return valor(nombre).toBool(); }

// ---------------------------------------------------------------- running

bool ejecutar(const Definicion& d, const QVariantList& valores, Conexion& c)
{
    // Values are matched to parameters by position alone, so the counts must agree before either
    // list is indexed.
    if (valores.size() != d.parametros.size()) {
        Err().fijar(ClaseError::Sintaxis,
                    QStringLiteral("El procedimiento %1 espera %2 parámetros y recibió %3")
                        .arg(d.nombre)
                        .arg(d.parametros.size())
                        .arg(valores.size()));
        return false;
    }
    QVariantList convertidos;
    convertidos.reserve(valores.size());
    for (int i = 0; i < valores.size(); ++i) {
        QVariant v;
        if (!convertir(d, d.parametros[i], valores[i], v))
            return false;
        convertidos.append(v);
    }
    // Within a caller's transaction even a one-statement body takes the nested transaction below.
    if (d.unaInstruccion && c.profundidadTransaccion() == 0)
        return d.cuerpo(c, Valores(&d.parametros, std::move(convertidos)));
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    if (!d.cuerpo(c, Valores(&d.parametros, std::move(convertidos))))
        return false;  // the transaction rolls back as it leaves scope
    // The outcome of the commit is the outcome of the call: a body that succeeded still reports
    // failure if its changes could not be confirmed.
    return tx.confirmar();
}

bool ejecutarProcedimiento(const QString& nombre, const QVariantList& valores, Conexion& c)
{
    const Definicion* d = buscar(nombre);
    if (!d) {
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("No existe el procedimiento almacenado %1").arg(nombre));
        return false;
    }
    return ejecutar(*d, valores, c);
}

bool existeProcedimiento(const QString& nombre)
{
    return buscar(nombre) != nullptr;
}

// The pointer leads into the registered definition and is not the caller's to delete; it is null
// for an unknown name.
const QList<Parametro>* parametrosProcedimiento(const QString& nombre)
{
    const Definicion* d = buscar(nombre);
    return d ? &d->parametros : nullptr;
}

QStringList nombresProcedimientos()
{
    QStringList r;
    for (const Definicion* d : registro())
        r.append(d->nombre);
    return r;
}

// ---------------------------------------------------------------- helpers of the bodies

bool rechazar(const QString& motivo)
{
    Err().fijar(ClaseError::Otro, motivo);
    return false;
}

bool numeroDeTexto(const QString& texto, const QString& nombre, int& numero)
{
    const QString s = texto.trimmed();
    if (s.isEmpty()) {
        numero = 0;
        return true;
    }
    bool ok = false;
    numero = s.toInt(&ok);
    // The result is an int but must fit in 16 bits: "40000" is refused. After a refusal numero may
    // already have been overwritten.
    if (!ok || numero < -32768 || numero > 32767)
        return rechazar(QStringLiteral("El valor de %1 no es un código numérico").arg(nombre));
    return true;
}

bool decimalCanonico(const QString& texto, const QString& nombre, int largo, QString& canonico)
{
    double x = 0;
    if (!leerNumeroPlano(texto, x))
        return rechazar(QStringLiteral("El valor de %1 no es un número").arg(nombre));
    // Rounds to four decimals, then strips the padding: 1500.5 becomes "1500.5000" and then
    // "1500.5"; 17000 becomes "17000.0000" and then "17000". The loop stops once the point is
    // gone, which protects the zeros of the whole part.
    canonico = QString::number(x, 'f', 4);
    while (canonico.contains(QLatin1Char('.')) && (canonico.endsWith(QLatin1Char('0')) || canonico.endsWith(QLatin1Char('.'))))
        canonico.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0".
    if (canonico == QLatin1String("-0"))
        canonico = QStringLiteral("0");
    // Measured on the stripped text, so "17000.0000" counts as 5 characters.
    if (largo > 0 && canonico.size() > largo)
        return rechazar(QStringLiteral("El valor de %1 excede su tamaño (%2 caracteres)").arg(nombre).arg(largo));
    return true;
}

bool sinInstitucion(const QString& codigo)
{
    return codigo.trimmed().isEmpty();
}

QVariant institucion(const QString& codigo)
{
    // A null QVariant of text type, so that NULL is bound and not ''. A code that is present
    // passes through untrimmed.
    return sinInstitucion(codigo) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(codigo);
}

// In SQL "= ?" is never true for a bound NULL, so rows without a value have to be sought with
// vacia.
Condicion& Condicion::igual(const QString& columna, const QVariant& valor)
{
    partes_.append(columna + QStringLiteral(" = ?"));
    valores_.append(valor);
    return *this;
}

Condicion& Condicion::vacia(const QString& columna)
{
    // Adds a condition without a marker, hence no value; markers and valores_ must stay equal in
    // number and order.
    partes_.append(QStringLiteral("COALESCE(TRIM(%1), '') = ''").arg(columna));
    return *this;
}

Condicion& Condicion::institucion(const QString& columna, const QString& codigo)
{
    return sinInstitucion(codigo) ? vacia(columna) : igual(columna, codigo);
}

QString Condicion::sql() const
{
    // With no conditions there is no WHERE at all: eliminar would then empty the table and contar
    // would count all of it.
    return partes_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes_.join(QStringLiteral(" AND "));
}

Campos campos(const Valores& v, std::initializer_list<Campo> lista)
{
    Campos r;
    // The columns keep the order of the list, and each parameter name must be one the procedure
    // declares.
    for (const Campo& c : lista)
        r.agregar(QString::fromUtf8(c.columna), v.valor(QString::fromUtf8(c.parametro)));
    return r;
}

bool insertar(Conexion& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores)
{
    Q_ASSERT(columnas.size() == valores.size());
    // One marker per column: two columns a and b give "(a, b) VALUES (?, ?)".
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas.append(QStringLiteral("?"));
    return c.ejecutar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                          QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      valores);
}

bool actualizar(Conexion& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores,
                const Condicion& donde, bool exigirFila)
{
    Q_ASSERT(columnas.size() == valores.size());
    QStringList asignaciones;
    for (const QString& col : columnas)
        asignaciones.append(col + QStringLiteral(" = ?"));
    qint64 afectadas = 0;
    // The SET values go before those of the condition because markers are filled in the order they
    // appear in the statement.
    if (!c.ejecutar(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", ")) +
                        donde.sql(),
                    valores + donde.valores(), &afectadas))
        return false;
    // A statement that meets no row still succeeds in SQL, so the count is what reveals a missing
    // record.
    if (exigirFila && afectadas == 0)
        return rechazar(QStringLiteral("No existe en %1 el registro que se quiere modificar").arg(tabla));
    return true;
}

bool insertarFila(Conexion& c, const QString& tabla, const Campos& clave, const Campos& resto)
{
    return insertar(c, tabla, clave.columnas + resto.columnas, clave.valores + resto.valores);
}

bool actualizarFila(Conexion& c, const QString& tabla, const Campos& clave, const Campos& resto)
{
    // Each key column becomes an equality, and actualizar's default exigirFila turns a key that
    // matches no row into a refusal.
    Condicion donde;
    for (int i = 0; i < clave.columnas.size(); ++i)
        donde.igual(clave.columnas[i], clave.valores[i]);
    return actualizar(c, tabla, resto.columnas, resto.valores, donde);
}

bool eliminar(Conexion& c, const QString& tabla, const Condicion& donde)
{
    return c.ejecutar(QStringLiteral("DELETE FROM ") + tabla + donde.sql(), donde.valores());
}

bool eliminarFila(Conexion& c, const QString& tabla, const Condicion& donde)
{
    qint64 afectadas = 0;
    if (!c.ejecutar(QStringLiteral("DELETE FROM ") + tabla + donde.sql(), donde.valores(), &afectadas))
        return false;
    // Refusing makes the body fail, which also undoes its earlier statements when it runs in a
    // transaction.
    if (afectadas == 0)
        return rechazar(QStringLiteral("No existe en %1 el registro que se quiere eliminar").arg(tabla));
    return true;
}

qint64 contar(Conexion& c, const QString& tabla, const Condicion& donde)
{
    bool ok = false;
    const QVariant n = c.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + donde.sql(), donde.valores(), &ok);
    // Callers must tell -1 from 0: a failed query does not mean that there are no rows.
    return ok ? n.toLongLong() : -1;
}

}  // namespace vk::procedimientos
