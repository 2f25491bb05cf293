#include "ModImportacion.h"

#include "Codificacion.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "procedimientos/Procedimientos.h"
#include "procedimientos/TablasImportacion.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace vk::ModImportacion {

using namespace TablasImportacion;

namespace {

// ---------------------------------------------------------------- where and for whom

struct Ambito {
    Conexion* conexion;
    QString usuario;
};
thread_local Ambito* gAmbito = nullptr;

Conexion& con()
{
    return gAmbito ? *gAmbito->conexion : gConexion;
}

QString usuario()
{
    return gAmbito ? gAmbito->usuario : gUsuario;
}

QString& ubicacion()
{
    static QString u;
    return u;
}

// Records the failing routine; the reason is already in Err().
bool fallo(const char* rutina)
{
    ubicacion() = QStringLiteral("ModImportacion(") + QString::fromUtf8(rutina) + QLatin1Char(')');
    if (!Err().hay())
        Err().fijar(ClaseError::Otro, QStringLiteral("Falló ") + ubicacion());
    return false;
}

// A request that names something the import does not know: the check cannot run.
bool noSoportado(const char* rutina, const QString& que)
{
    Err().fijar(ClaseError::Sintaxis, QStringLiteral("No se puede verificar %1").arg(que));
    return fallo(rutina);
}

QDate& fechaFija()
{
    static QDate d;
    return d;
}

// The date of the run as the rejected lines carry it.
QString fechaSinCeros()
{
    const QDate d = fechaActual();
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}
QString fechaDosDigitos()
{
    return fechaActual().toString(QStringLiteral("yyyy/MM/dd"));
}

void titulo(VentanaImportacion* v, const QString& t)
{
    if (v)
        v->fijarTitulo(t);
}
// The step that begins has no count: the window's bar moves without one.
void sinCuenta(VentanaImportacion* v)
{
    if (v)
        informarSinCuenta(v->avanceBarra());
}

// ---------------------------------------------------------------- row texts

enum class Tipo { Texto, Numero, Logico };
struct Col {
    QString nombre;
    Tipo tipo = Tipo::Texto;
};

// One value of a row text: NULL is empty, numbers are their plain digits and a
// yes/no is "1" or "0", the same on both engines.
QString valorTexto(const QString& alias, const Col& c)
{
    const QString e = alias + QLatin1Char('.') + c.nombre;
    switch (c.tipo) {
    case Tipo::Texto: return QStringLiteral("COALESCE(%1, '')").arg(e);
    case Tipo::Numero: return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(e);
    case Tipo::Logico: return QStringLiteral("CASE WHEN %1 IS NULL THEN '' WHEN %1 THEN '1' ELSE '0' END").arg(e);
    }
    return QStringLiteral("''");
}

QString textoFila(const QList<Col>& cols, const QString& alias = QStringLiteral("s"))
{
    QStringList p;
    for (const Col& c : cols)
        p << valorTexto(alias, c);
    return QLatin1Char('(') + p.join(QStringLiteral(" || ',' || ")) + QLatin1Char(')');
}

// A code in a reason: as staged, NULL empty, numbers as plain digits.
QString codigo(const QString& columna, const QString& alias = QStringLiteral("s"))
{
    return QStringLiteral("COALESCE(CAST(%1.%2 AS TEXT), '')").arg(alias, columna);
}

// A bound text in an expression.
const QString kTexto = QStringLiteral("CAST(? AS TEXT)");

const Tipo N = Tipo::Numero;

const QList<Col> kFilaUsuario{
    {"strNumDoc"},    {"strCodTipoId"}, {"strCodTipoUsr"}, {"strNombre1"}, {"strNombre2"}, {"strApellido1"},
    {"strApellido2"}, {"strCodPais"},   {"strCodRegion"},  {"strCodDepto"}, {"strCodSubReg"}, {"strCodMpio"},
    {"strCodLocali"}, {"strCodArea"},   {"strZona"},       {"strCodAdmin"}};
const QList<Col> kFilaHistoria{{"strCodPrestador"}, {"strNumDoc"},   {"strCodTipoId"},      {"strCodAdmin"},
                               {"strNumFactura"},   {"strCodTipoUsr"}, {"strFechaVacuna"},  {"strCodProc"},
                               {"strCodVacuna"},    {"strCodTipoApli"}, {"intValorApli", N}};
const QList<Col> kFilaHistoriaFecha = kFilaHistoria + QList<Col>{{"strNomVacunador"}, {"strCodVacunador"}, {"strCodVia"}};

const QList<Col> kLugar{{"strCodPais"}, {"strCodRegion"}, {"strCodDepto"},
                        {"strCodSubReg"}, {"strCodMpio"}, {"strCodPrestador"}};

// The row texts of the reference and institution checks of the summaries.
const QList<Col> kFilaDosisRef = kLugar + QList<Col>{{"strCodAdmin"},       {"strCodTipoUsr"},     {"intAñoResVac", N},
                                                     {"intMesResVac", N},   {"strCodPais_Usrs"},   {"strCodDepto_Usrs"},
                                                     {"strCodMpio_Usrs"},   {"strCodVacuna"},      {"strCodTipoApli"},
                                                     {"intNumApli", N},     {"strCodGredad"},      {"lngTotAplicadas", N},
                                                     {"logAutomatico", Tipo::Logico},  {"strCodRegion_Usrs"}, {"strCodSubReg_Usrs"}};
QList<Col> filaMovimiento(const QString& sufijo)
{
    return kLugar + QList<Col>{{"strCod" + sufijo},       {"strTipo" + sufijo},  {"intAñoRes" + sufijo, N},
                               {"intMesRes" + sufijo, N}, {"lngSaldo_Ant", N},   {"lngEntradas", N},
                               {"lngDistribuidas", N},    {"lngAplicadas", N},   {"lngPerdidas", N},
                               {"lngSaldo_Act", N},       {"logAutomatico", Tipo::Logico},  {"logCerrado", Tipo::Logico}};
}
const QList<Col> kFilaEsqTerRef = kLugar + QList<Col>{{"strCodTipoUsr"},      {"strCodAdmin"},     {"intAño", N},
                                                      {"intMes", N},          {"strCodPais_Usrs"}, {"strCodRegion_Usrs"},
                                                      {"strCodDepto_Usrs"},   {"strCodSubReg_Usrs"}, {"strCodMpio_Usrs"},
                                                      {"strCodGredad"},       {"lngTotal", N}};
// The row texts of the regime and application checks.
const QList<Col> kFilaDosisReglas = kLugar + QList<Col>{{"strCodAdmin"},      {"strCodTipoUsr"},     {"intAñoResVac", N},
                                                        {"intMesResVac", N},  {"strCodPais_Usrs"},   {"strCodDepto_Usrs"},
                                                        {"strCodMpio_Usrs"},  {"strCodVacuna"},      {"strCodTipoApli"},
                                                        {"intNumApli", N},    {"strCodGredad"},      {"lngTotAplicadas", N},
                                                        {"strCodRegion_Usrs"}, {"strCodSubReg_Usrs"}};
const QList<Col> kFilaEsqTerReglas = kLugar + QList<Col>{{"strCodAdmin"},      {"strCodTipoUsr"},   {"intAño", N},
                                                         {"intMes", N},        {"strCodPais_Usrs"}, {"strCodDepto_Usrs"},
                                                         {"strCodMpio_Usrs"},  {"strCodGredad"},    {"strCodRegion_Usrs"},
                                                         {"strCodSubReg_Usrs"}};

bool esResumen(const QString& t)
{
    return t == kDosis || t == kBiol || t == kJer || t == kEsqTer;
}

// The row text of a summary's reference and institution checks.
QList<Col> filaResumenRef(const QString& t)
{
    if (t == kDosis)
        return kFilaDosisRef;
    if (t == kBiol)
        return filaMovimiento(QStringLiteral("Biol"));
    if (t == kJer)
        return filaMovimiento(QStringLiteral("Jer"));
    return kFilaEsqTerRef;
}

// ---------------------------------------------------------------- refusal of staged rows

// A set of the user's staged rows: a condition over alias s with its values.
struct Seleccion {
    QString condicion;
    QVariantList valores;
    // The condition reads the staging again (the staged rows matched against their
    // own groups or codes). On the server, a staging last analysed while emptied is
    // reckoned one row however many it holds, and such a self-join is planned as a
    // nested loop that reads the staged rows again for every staged row: 5,000
    // persons took a minute, a million never ended. Hash and merge joins read them
    // once at any size, so nested loops are set aside for these statements.
    bool releeStaging = false;
};

// Copies the user's staged rows that meet the selection into the rejected lines
// (date, reason, row text, login, the file's line) and deletes exactly those rows. The reason is
// an expression over s with its own values. `rechazadas` gets their number.
bool rechazar(const QString& staging, const QString& fecha, const QString& motivo, const QVariantList& valoresMotivo,
              const QString& registro, const Seleccion& sel, qint64* rechazadas = nullptr)
{
    Conexion& c = con();
    const QString u = usuario();
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    QVariantList v{fecha};
    v += valoresMotivo;
    v << u << u;
    v += sel.valores;
    qint64 n = 0;
    const auto trabajo = [&] {
        if (!c.ejecutar(QStringLiteral("INSERT INTO tbl_ErroresImportacion (strFechaImportacion, strMotivoRechazo, "
                                       "strRegistro, strGUI, lngLinea) SELECT ") +
                            kTexto + QStringLiteral(", ") + motivo + QStringLiteral(", ") + registro +
                            QStringLiteral(", ") + kTexto + QStringLiteral(", s.lngLinea FROM ") + staging +
                            QStringLiteral(" s WHERE s.strGUI = ? AND (") + sel.condicion + QStringLiteral(")"),
                        v, &n))
            return false;
        if (n == 0)
            return true;
        QVariantList vd{u};
        vd += sel.valores;
        return c.ejecutar(QStringLiteral("DELETE FROM ") + staging + QStringLiteral(" AS s WHERE s.strGUI = ? AND (") +
                              sel.condicion + QStringLiteral(")"),
                          vd);
    };
    if (!(sel.releeStaging ? sinMetodoDePlan(c, "enable_nestloop", trabajo) : trabajo()))
        return false;
    if (rechazadas)
        *rechazadas = n;
    return tx.confirmar();
}

// A reason that is a fixed text.
bool rechazarCon(const QString& staging, const QString& fecha, const QString& motivo, const QString& registro,
                 const Seleccion& sel, qint64* rechazadas = nullptr)
{
    return rechazar(staging, fecha, kTexto, {motivo}, registro, sel, rechazadas);
}

// Empty: NULL, '' or blanks.
QString vacio(const QString& columna, Tipo tipo = Tipo::Texto)
{
    if (tipo != Tipo::Texto)
        return QStringLiteral("s.%1 IS NULL").arg(columna);
    return QStringLiteral("(s.%1 IS NULL OR TRIM(s.%1) = '')").arg(columna);
}

// How a key column of two staged rows d and s is compared.
enum class Comparacion { Igual, Institucion, NuloComoValor };
struct ColClave {
    QString nombre;
    Comparacion comparacion = Comparacion::Igual;
};

// The user's staged rows whose key another of the user's staged rows repeats.
Seleccion repetidos(const QString& staging, const QList<ColClave>& clave)
{
    if (std::all_of(clave.begin(), clave.end(), [](const ColClave& k) { return k.comparacion == Comparacion::Igual; })) {
        // The user's rows grouped once by the key, instead of a count of twins for
        // every row. A key with a NULL part has no twin either way: the count's
        // equalities fail, and so does the row's comparison with its group. On the
        // desktop engine the row's side is written +s.c, so that the engine does not
        // walk the staged rows in the groups' order (the refused rows are listed in
        // the order the staging is read, as before).
        const QString fila = con().esServidor() ? QStringLiteral("s.") : QStringLiteral("+s.");
        QStringList ds, ss;
        for (const ColClave& k : clave) {
            ds << QStringLiteral("d.") + k.nombre;
            ss << fila + k.nombre;
        }
        const QString lista = ds.join(QStringLiteral(", "));
        return {QLatin1Char('(') + ss.join(QStringLiteral(", ")) + QStringLiteral(") IN (SELECT ") + lista +
                    QStringLiteral(" FROM ") + staging + QStringLiteral(" d WHERE d.strGUI = ? GROUP BY ") + lista +
                    QStringLiteral(" HAVING COUNT(*) > 1)"),
                {usuario()},
                true};
    }
    QStringList p;
    for (const ColClave& k : clave)
        switch (k.comparacion) {
        case Comparacion::Igual: p << QStringLiteral("d.%1 = s.%1").arg(k.nombre); break;
        case Comparacion::Institucion:
            p << QStringLiteral("COALESCE(TRIM(d.%1), '') = COALESCE(TRIM(s.%1), '')").arg(k.nombre);
            break;
        case Comparacion::NuloComoValor: p << QStringLiteral("d.%1 IS NOT DISTINCT FROM s.%1").arg(k.nombre); break;
        }
    return {QStringLiteral("(SELECT COUNT(*) FROM ") + staging + QStringLiteral(" d WHERE d.strGUI = s.strGUI AND ") +
                p.join(QStringLiteral(" AND ")) + QStringLiteral(") > 1"),
            {}};
}

const QString kDuplicado =
    QStringLiteral("Registro duplicado o La estructura de este registro es incorrecta o No coinciden los tipos de datos");

// ---------------------------------------------------------------- names checked against the schema

// The schema's spelling of a table, or empty when the schema has none of that name.
QString tablaEsquema(const QString& nombre)
{
    const Tabla* t = buscarTabla(nombre);
    return t ? t->nombre() : QString();
}
// The schema's spelling of a column of a table, or empty.
QString columnaEsquema(const QString& tabla, const QString& columna)
{
    const Tabla* t = buscarTabla(tabla);
    const Columna* c = t ? t->columna(columna) : nullptr;
    return c ? c->nombre : QString();
}
bool esTexto(const QString& tabla, const QString& columna)
{
    const Tabla* t = buscarTabla(tabla);
    const Columna* c = t ? t->columna(columna) : nullptr;
    return c && (c->tipo == TipoColumna::Texto || c->tipo == TipoColumna::Memo);
}

// No reference row matches all the pairs (reference column, staged column).
QString sinReferencia(const QString& referencia, const QList<QPair<QString, QString>>& pares)
{
    QStringList p;
    for (const auto& [r, s] : pares)
        p << QStringLiteral("r.%1 = s.%2").arg(r, s);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + referencia + QStringLiteral(" r WHERE ") +
           p.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The user's staged codes that pass `filtro` (a condition over the staged columns)
// and are missing from the reference: a query that finds whether there is one, each
// distinct code searched once, and the staged rows of those codes, matched against
// the missing codes instead of one search of the reference for every staged row.
// When none is missing, which is the rule, the staged rows are not read again. A
// code with a NULL part matches no reference row, whatever its other parts hold: such
// a row is missing as it was row by row. On the desktop engine the row's side is
// written +s.c, so that the engine keeps reading the staging in its own order (the
// refused rows are listed as before).
struct CodigosFaltantes {
    QString prueba;
    QVariantList valoresPrueba;
    Seleccion filas;
};
CodigosFaltantes sinReferenciaDistintos(const QString& staging, const QString& referencia,
                                        const QList<QPair<QString, QString>>& pares, const QString& filtro)
{
    const QString fila = con().esServidor() ? QStringLiteral("s.") : QStringLiteral("+s.");
    QStringList filas, distintos, codigos, iguales, nulos;
    for (const auto& [r, s] : pares) {
        filas << fila + s;
        distintos << s;
        codigos << QStringLiteral("d.") + s;
        iguales << QStringLiteral("r.%1 = d.%2").arg(r, s);
        nulos << QStringLiteral("s.%1 IS NULL").arg(s);
    }
    const QString faltan = QStringLiteral(" FROM (SELECT DISTINCT ") + distintos.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + staging + QStringLiteral(" WHERE strGUI = ? AND ") + filtro +
                           QStringLiteral(") d WHERE NOT EXISTS (SELECT 1 FROM ") + referencia + QStringLiteral(" r WHERE ") +
                           iguales.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    QString c = QLatin1Char('(') + filas.join(QStringLiteral(", ")) + QStringLiteral(") IN (SELECT ") +
                codigos.join(QStringLiteral(", ")) + faltan + QLatin1Char(')');
    if (pares.size() > 1)
        c = QLatin1Char('(') + c + QStringLiteral(" OR ") + nulos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return {QStringLiteral("SELECT 1") + faltan + QStringLiteral(" LIMIT 1"), {usuario()}, {c, {usuario()}, true}};
}

QList<QPair<QString, QString>> ruta(const QStringList& niveles, const QString& sufijo = QString())
{
    QList<QPair<QString, QString>> r;
    for (const QString& n : niveles)
        r << qMakePair(n, n + sufijo);
    return r;
}

const QStringList kRutaRegion{"strCodPais", "strCodRegion"};
const QStringList kRutaDepto{"strCodPais", "strCodRegion", "strCodDepto"};
const QStringList kRutaSubReg{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg"};
const QStringList kRutaMpio{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"};
const QStringList kRutaLocali{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                              "strCodLocali"};

bool igual(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---------------------------------------------------------------- public state

QString UbicacionFallo()
{
    return ubicacion();
}

void LimpiarUbicacionFallo()
{
    ubicacion().clear();
}

AmbitoImportacion::AmbitoImportacion(Conexion& conexion, const QString& u) : anterior_(gAmbito)
{
    gAmbito = new Ambito{&conexion, u};
}

AmbitoImportacion::~AmbitoImportacion()
{
    delete gAmbito;
    gAmbito = static_cast<Ambito*>(anterior_);
}

QDate fechaActual()
{
    return fechaFija().isValid() ? fechaFija() : QDate::currentDate();
}

void establecerFechaActual(const QDate& fecha)
{
    fechaFija() = fecha;
}

// ---------------------------------------------------------------- reference check of persons and doses

bool Validar_TblsReferencia(const QString& strTabla, const QString& strCampo, const QString& strTablaRef,
                            const QString& strCampoRef, const QString& strTitulo)
{
    static const char* kRutina = "Validar_TblsReferencia";
    const bool personas = strTabla == kUsuarios;
    if (!personas && strTabla != kHistoria)
        return noSoportado(kRutina, strTabla);
    const QString staging = importDe(strTabla);
    const QString campo = columnaEsquema(staging, strCampo);
    if (campo.isEmpty())
        return noSoportado(kRutina, strTabla + QLatin1Char('.') + strCampo);

    static const QStringList kDirectas{"strCodTipoId",  "strCodtipoid", "strCodTipoUsr",   "strCodOcup",
                                       "strCodPais",    "strCodEtnia",  "strCodGrupoPob",  "strCodPrestador",
                                       "strNumDoc",     "strCodproc",   "strCodVacuna",    "strCodtipoapli",
                                       "strCodVacunador", "strCodVia",  "strCodSitioAplicacion", "strCodproducto",
                                       "strCodBiol",    "strCodAmbito", "strCodLabJer"};
    QString referencia;
    QList<QPair<QString, QString>> pares;
    if (kDirectas.contains(strCampo)) {
        const QString ref = tablaEsquema(strTablaRef);
        const QString colRef = columnaEsquema(strTablaRef, strCampoRef);
        if (ref.isEmpty() || colRef.isEmpty())
            return noSoportado(kRutina, strTablaRef + QLatin1Char('.') + strCampoRef);
        referencia = ref;
        pares = {{colRef, campo}};
        // A dose belongs to a registered person: number and type together.
        if (!personas && strCampo == QLatin1String("strNumDoc"))
            pares << qMakePair(QStringLiteral("strCodTipoId"), QStringLiteral("strCodTipoId"));
    } else if (strCampo == QLatin1String("strCodAdmin") || strCampo == QLatin1String("strCodadmin")) {
        referencia = QStringLiteral("tblEntidadesAdmin");
        pares = {{"strCodAdmin", "strCodAdmin"}};
    } else if (strCampo == QLatin1String("strCodRegion")) {
        referencia = QStringLiteral("tblRegiones");
        pares = ruta(kRutaRegion);
    } else if (strCampo == QLatin1String("strCodDepto")) {
        referencia = QStringLiteral("tblDeptos");
        pares = ruta(kRutaDepto);
    } else if (strCampo == QLatin1String("strCodSubReg")) {
        referencia = QStringLiteral("tblSubReg");
        pares = ruta(kRutaSubReg);
    } else if (strCampo == QLatin1String("strCodMpio")) {
        referencia = QStringLiteral("tblMpios");
        pares = ruta(kRutaMpio);
    } else if (strCampo == QLatin1String("strCodLocali")) {
        referencia = QStringLiteral("tblLocalidades");
        pares = ruta(kRutaLocali);
    } else {
        return noSoportado(kRutina, strTabla + QLatin1Char('.') + strCampo);
    }

    // A code that is NULL, or a text code of blanks (the files write an empty value
    // as one blank), passes; except in the columns the registry references, where
    // the registry would refuse it.
    const bool texto = esTexto(staging, campo);
    const bool vacioRechazado =
        personas ? (igual(campo, "strCodTipoUsr") || igual(campo, "strCodPais") || igual(campo, "strCodDepto") ||
                    igual(campo, "strCodMpio"))
                 : (igual(campo, "strCodVacuna") || igual(campo, "strCodTipoApli"));
    // The code is there, over the staged columns as `alias` names them.
    const auto presente = [&](const QString& alias) {
        QString p = alias + campo + QStringLiteral(" IS NOT NULL");
        if (texto && !vacioRechazado)
            p += QStringLiteral(" AND TRIM(") + alias + campo + QStringLiteral(") <> ''");
        return p;
    };
    const CodigosFaltantes falta = sinReferenciaDistintos(staging, referencia, pares, presente(QString()));
    bool ok = true;
    const bool alguno = con().primeraFila(falta.prueba, falta.valoresPrueba, &ok).has_value();
    if (!ok)
        return fallo(kRutina);
    if (!alguno)
        return true;
    Seleccion filas = falta.filas;
    filas.condicion += QStringLiteral(" AND ") + presente(QStringLiteral("s."));
    if (!rechazar(staging, fechaSinCeros(), kTexto + QStringLiteral(" || ' ' || ") + codigo(campo) +
                                                QStringLiteral(" || ' NO EXISTE'"),
                  {strTitulo}, textoFila(personas ? kFilaUsuario : kFilaHistoria), filas))
        return fallo(kRutina);
    return true;
}

// ---------------------------------------------------------------- persons

bool borrarfechmalas(long& omitidos, VentanaImportacion* ventana)
{
    static const char* kRutina = "borrarfechmalas";
    omitidos = 0;
    Conexion& c = con();
    const QString staging = importDe(kUsuarios);
    const QString fecha = fechaSinCeros();
    const QString registro = textoFila(kFilaUsuario);
    const QString motivo = QStringLiteral("FORMATO DE FECHAS MALAS");
    sinCuenta(ventana);
    Transaccion tx(c);
    qint64 principales = 0, fum = 0;
    if (!tx.iniciada() ||
        !c.ejecutar(QStringLiteral("UPDATE tblUsuarios_import SET dtmFUM = NULL WHERE strGUI = ? AND dtmFUM = '//'"),
                    {usuario()}) ||
        // A main date that is not year first; empty counts, NULL does not.
        !rechazarCon(staging, fecha, motivo, registro,
                     {QStringLiteral("substr(s.dtmFecNac, 5, 1) <> '/' OR substr(s.dtmFechIngreso, 5, 1) <> '/' OR "
                                     "substr(s.dtmFechAct, 5, 1) <> '/'"),
                      {}},
                     &principales) ||
        // The last-menstruation date is tested only when it is there.
        !rechazarCon(staging, fecha, motivo, registro,
                     {QStringLiteral("s.dtmFUM IS NOT NULL AND TRIM(s.dtmFUM) <> '' AND substr(s.dtmFUM, 5, 1) <> '/'"),
                      {}},
                     &fum) ||
        !tx.confirmar())
        return fallo(kRutina);
    omitidos = long(principales + fum);
    return true;
}

QString MensajeFechasMalas(long omitidos)
{
    return QStringLiteral(" Se omitieron ") + QStringLiteral("  ") + QString::number(omitidos) + QStringLiteral("  ") +
           QStringLiteral("por formato de fechas malas") + QLatin1Char('"');
}

bool ActualizartblUsuarios(int bytModoReemplazo, VentanaImportacion* ventana)
{
    static const char* kRutina = "ActualizartblUsuarios";
    Q_UNUSED(ventana);
    const char* reemplazo = bytModoReemplazo == 1   ? "sp_ReemplazarUsrs_import_SinConglomerado"
                            : bytModoReemplazo == 2 ? "sp_ReemplazarUsrsTodos_import"
                            : bytModoReemplazo == 3 ? "sp_ReemplazarUsrsSegSoc_import"
                                                    : nullptr;
    if (!reemplazo)
        return noSoportado(kRutina, QStringLiteral("el modo de reemplazo %1").arg(bytModoReemplazo));
    Conexion& c = con();
    const QString staging = importDe(kUsuarios);
    const QString fecha = fechaSinCeros();
    const QString registro = textoFila(kFilaUsuario);
    Transaccion tx(c);
    if (!tx.iniciada())
        return fallo(kRutina);

    // A person without document or type has no key in the registry.
    if (!rechazarCon(staging, fecha, QStringLiteral(" FALTA DOCUMENTO"), registro, {vacio("strNumDoc"), {}}) ||
        !rechazarCon(staging, fecha, QStringLiteral(" FALTA TIPO IDENTIFICACION"), registro, {vacio("strCodTipoId"), {}}))
        return fallo(kRutina);

    struct Chequeo {
        const char *campo, *tabla, *columna, *titulo;
    };
    static const Chequeo kChequeos[]{
        {"strCodTipoId", "tblTiposIdentificacion", "strCodTipoId", "TIPO IDENTIFICACION"},
        {"strCodTipoUsr", "tblTiposUsuario", "strCodtipousr", "REGIMEN"},
        {"strCodPais", "tblPaises", "strCodPais", "PAIS"},
        {"strCodRegion", "tblRegiones", "strCodRegion", "REGION"},
        {"strCodDepto", "tblDeptos", "strCodDepto", "DEPARTAMENTO"},
        {"strCodSubReg", "tblSubReg", "strCodSubReg", "SUBREGION"},
        {"strCodMpio", "tblMpios", "strCodMpio", "MUNICIPIO"},
        {"strCodAdmin", "tblEntidadesAdmin", "strCodAdmin", "ADMINISTRADORA"},
        {"strCodEtnia", "tblEtnias", "strCodEtnia", "ETNIA"},
        {"strCodGrupoPob", "tblGruposPoblacionales", "strCodGrupoPob", "GRUPO POBLACIONAL"},
    };
    for (const Chequeo& k : kChequeos)
        if (!Validar_TblsReferencia(kUsuarios, QString::fromUtf8(k.campo), QString::fromUtf8(k.tabla),
                                    QString::fromUtf8(k.columna), QString::fromUtf8(k.titulo)))
            return false;

    // A person twice in the file: the insert would break the key, the replace take either.
    if (!rechazarCon(staging, fecha, kDuplicado, registro,
                     repetidos(staging, {{"strCodTipoId"}, {"strNumDoc"}})))
        return fallo(kRutina);

    const QVariantList u{usuario()};
    if (!procedimientos::ejecutarProcedimiento(QString::fromUtf8(reemplazo), u, c) ||
        !procedimientos::ejecutarProcedimiento(QStringLiteral("sp_InsertarUsrs_import"), u, c) || !tx.confirmar())
        return fallo(kRutina);
    return true;
}

// ---------------------------------------------------------------- doses

bool Insertar_Historias(bool logReemplazar, VentanaImportacion* ventana)
{
    static const char* kRutina = "Insertar_Historias";
    Conexion& c = con();
    const QString staging = importDe(kHistoria);
    const QString fecha = fechaSinCeros();
    const QString registro = textoFila(kFilaHistoria);
    Transaccion tx(c);
    if (!tx.iniciada())
        return fallo(kRutina);
    sinCuenta(ventana);
    titulo(ventana, QStringLiteral("Validando información..."));

    // The registry compares vaccination dates as text: only yyyy/MM/dd of a real
    // day sorts and compares right. A NULL date passes.
    {
        const QString f = QStringLiteral("s.strFechaVacuna");
        QStringList forma{QStringLiteral("LENGTH(%1) = 10").arg(f), QStringLiteral("substr(%1, 5, 1) = '/'").arg(f),
                          QStringLiteral("substr(%1, 8, 1) = '/'").arg(f)};
        for (int i : {1, 2, 3, 4, 6, 7, 9, 10})
            forma << QStringLiteral("substr(%1, %2, 1) IN ('0','1','2','3','4','5','6','7','8','9')").arg(f).arg(i);
        const QString a = QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(f);
        const QString m = QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(f);
        const QString d = QStringLiteral("CAST(substr(%1, 9, 2) AS INTEGER)").arg(f);
        const QString dias = QStringLiteral("CASE WHEN %1 = 2 THEN CASE WHEN (%2 % 4 = 0 AND %2 % 100 <> 0) OR "
                                            "%2 % 400 = 0 THEN 29 ELSE 28 END WHEN %1 IN (4, 6, 9, 11) THEN 30 "
                                            "ELSE 31 END")
                                 .arg(m, a);
        const QString valida = QStringLiteral("CASE WHEN ") + forma.join(QStringLiteral(" AND ")) +
                               QStringLiteral(" THEN CASE WHEN %1 >= 1 AND %2 BETWEEN 1 AND 12 AND %3 BETWEEN 1 AND "
                                              "%4 THEN 1 ELSE 0 END ELSE 0 END")
                                   .arg(a, m, d, dias);
        if (!rechazarCon(staging, fecha, QStringLiteral("Fecha vacuna Incorrecta"), textoFila(kFilaHistoriaFecha),
                         {f + QStringLiteral(" IS NOT NULL AND ") + valida + QStringLiteral(" = 0"), {}}))
            return fallo(kRutina);
    }

    // The key of an application.
    if (!rechazarCon(staging, fecha, QStringLiteral(" FALTA DOCUMENTO"), registro, {vacio("strNumDoc"), {}}) ||
        !rechazarCon(staging, fecha, QStringLiteral(" FALTA TIPO IDENTIFICACION"), registro, {vacio("strCodTipoId"), {}}) ||
        !rechazarCon(staging, fecha, QStringLiteral(" FALTA NUMERO DE APLICACION"), registro,
                     {vacio("intValorApli", Tipo::Numero), {}}))
        return fallo(kRutina);

    struct Chequeo {
        const char *campo, *tabla, *columna, *titulo;
    };
    static const Chequeo kChequeos[]{
        {"strNumDoc", "tblUsuarios", "strNumDoc", "DOCUMENTO "},
        {"strCodtipoid", "tblTiposIdentificacion", "strCodTipoId", "TIPO IDENTIFICACION "},
        {"strCodTipoUsr", "tblTiposUsuario", "strCodtipousr", "REGIMEN "},
        {"strCodproc", "tblProcedimientos", "strCodproc", "PROCEDIMIENTO "},
        {"strCodVacuna", "tblVacunas", "strCodvacuna", "VACUNA "},
        {"strCodtipoapli", "tblTipoApli", "strCodTipoapli", "TIPO APLICACION "},
        {"strCodVia", "tblVias", "strcodVia", "VIA "},
        {"strCodSitioAplicacion", "tblSitios", "strcodSitio", "SITIO "},
        {"strCodBiol", "tblBiologicos", "strCodBiol", "BIOLOGICO "},
        {"strCodAmbito", "tblAmbitosProc", "strCodAmbito", "AMBITO "},
    };
    for (const Chequeo& k : kChequeos)
        if (!Validar_TblsReferencia(kHistoria, QString::fromUtf8(k.campo), QString::fromUtf8(k.tabla),
                                    QString::fromUtf8(k.columna), QString::fromUtf8(k.titulo)))
            return false;

    if (!rechazarCon(staging, fecha, kDuplicado, registro,
                     repetidos(staging, {{"strNumDoc"}, {"strCodTipoId"}, {"strCodVacuna"}, {"strCodTipoApli"},
                                         {"intValorApli"}})))
        return fallo(kRutina);

    titulo(ventana, QStringLiteral("Insertando nuevos registros..."));
    const QVariantList u{usuario()};
    if (logReemplazar) {
        titulo(ventana, QStringLiteral("Reemplazando registros..."));
        if (!procedimientos::ejecutarProcedimiento(QStringLiteral("sp_ReemplazarHis_import"), u, c))
            return fallo(kRutina);
    }
    if (!procedimientos::ejecutarProcedimiento(QStringLiteral("sp_InsertarHis_import"), u, c))
        return fallo(kRutina);
    if (!c.ejecutar(QStringLiteral("DELETE FROM tblHistoria_Vac_import WHERE strGUI = ?"), u) || !tx.confirmar())
        return fallo(kRutina);
    return true;
}

// ---------------------------------------------------------------- summaries: reference and institution checks

bool Buscar_codigo_tblsReferencia(const QString& strTabla, const QString& strCampo, const QString& strTablaRef,
                                  const QString& strCampoRef, const QString& strTitulo)
{
    static const char* kRutina = "Buscar_codigo_tblsReferencia";
    if (!esResumen(strTabla))
        return noSoportado(kRutina, strTabla);
    const QString staging = importDe(strTabla);
    const QString campo = columnaEsquema(staging, strCampo);
    if (campo.isEmpty())
        return noSoportado(kRutina, strTabla + QLatin1Char('.') + strCampo);

    QString falta;
    bool asociacion = false;
    if (strCampo == QLatin1String("strCodRegion"))
        falta = sinReferencia(QStringLiteral("tblRegiones"), ruta(kRutaRegion));
    else if (strCampo == QLatin1String("strCodRegion_Usrs"))
        falta = sinReferencia(QStringLiteral("tblRegiones"), ruta(kRutaRegion, QStringLiteral("_Usrs")));
    else if (strCampo == QLatin1String("strCodDepto"))
        falta = sinReferencia(QStringLiteral("tblDeptos"), ruta(kRutaDepto));
    else if (strCampo == QLatin1String("strCodDepto_Usrs"))
        falta = sinReferencia(QStringLiteral("tblDeptos"), ruta(kRutaDepto, QStringLiteral("_Usrs")));
    else if (strCampo == QLatin1String("strCodSubReg"))
        falta = sinReferencia(QStringLiteral("tblSubReg"), ruta(kRutaSubReg));
    else if (strCampo == QLatin1String("strCodSubReg_Usrs"))
        falta = sinReferencia(QStringLiteral("tblSubReg"), ruta(kRutaSubReg, QStringLiteral("_Usrs")));
    else if (strCampo == QLatin1String("strCodMpio"))
        falta = sinReferencia(QStringLiteral("tblMpios"), ruta(kRutaMpio));
    else if (strCampo == QLatin1String("strCodMpio_Usrs"))
        falta = sinReferencia(QStringLiteral("tblMpios"), ruta(kRutaMpio, QStringLiteral("_Usrs")));
    else if (strCampo == QLatin1String("strCodPrestador"))
        falta = sinReferencia(QStringLiteral("tblPrestador"),
                              ruta({"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador"}));
    else if (strCampo == QLatin1String("strCodAdmin") && (strTabla == kDosis || strTabla == kEsqTer))
        falta = sinReferencia(QStringLiteral("tblEntidadesAdmin"), ruta({"strCodPais", "strCodAdmin"}));
    else if (strCampo == QLatin1String("strCodGredad") && strTabla == kDosis) {
        falta = sinReferencia(QStringLiteral("tblGruposEdadXVac"),
                              {{"strCodVacuna", "strCodVacuna"}, {"strCodGrupoEdad", "strCodGredad"}});
        asociacion = true;
    } else {
        const QString ref = tablaEsquema(strTablaRef);
        const QString colRef = columnaEsquema(strTablaRef, strCampoRef);
        if (ref.isEmpty() || colRef.isEmpty())
            return noSoportado(kRutina, strTablaRef + QLatin1Char('.') + strCampoRef);
        falta = sinReferencia(ref, {{colRef, campo}});
    }

    // Insurer, regime, ethnicity and population group may come empty: the
    // periodic exports write an empty stored code as one blank, and such a summary
    // is stored with the code empty. Any other empty code matches nothing.
    QString condicion = falta;
    if (igual(campo, "strCodAdmin") || igual(campo, "strCodTipoUsr") || igual(campo, "strCodEtnia") ||
        igual(campo, "strCodGrupoPob"))
        condicion += QStringLiteral(" AND NOT ") + vacio(campo, esTexto(staging, campo) ? Tipo::Texto : Tipo::Numero);

    const QString veredicto = asociacion ? QStringLiteral(" || ' NO ESTA ASOCIADO A LA VACUNA DE ESTE REGISTRO'")
                                         : QStringLiteral(" || ' NO EXISTE'");
    if (!rechazar(staging, fechaDosDigitos(), kTexto + QStringLiteral(" || ' ' || ") + codigo(campo) + veredicto,
                  {strTitulo}, textoFila(filaResumenRef(strTabla)), {condicion, {}}))
        return fallo(kRutina);
    return true;
}

bool Validar_IPS_Activa(const QString& strTabla)
{
    static const char* kRutina = "Validar_IPS_Activa";
    if (!esResumen(strTabla))
        return noSoportado(kRutina, strTabla);
    const QString condicion = QStringLiteral(
        "EXISTS (SELECT 1 FROM tblPrestador r WHERE r.strCodPais = s.strCodPais AND r.strCodDepto = s.strCodDepto AND "
        "r.strCodMpio = s.strCodMpio AND r.strCodPrestador = s.strCodPrestador AND NOT r.logActiva)");
    if (!rechazar(importDe(strTabla), fechaDosDigitos(),
                  QStringLiteral("'IPS ' || ") + codigo(QStringLiteral("strCodPrestador")) + QStringLiteral(" || ' INACTIVA'"),
                  {}, textoFila(filaResumenRef(strTabla)), {condicion, {}}))
        return fallo(kRutina);
    return true;
}

// ---------------------------------------------------------------- summaries: regime and application checks

bool Insertar_Rechazado_Resumen(const QString& strRegistro, const QString& strConcepto, const QString& strCodigo,
                                qint64 linea)
{
    static const char* kRutina = "Insertar_Rechazado_Resumen";
    QString motivo;
    if (strCodigo != QLatin1String(" ") && !strCodigo.isEmpty())
        motivo = strConcepto + QLatin1Char(' ') + strCodigo +
                 (strConcepto == QLatin1String("GRUPO EDAD") ? QStringLiteral(" NO EXISTE PARA RESUMEN MENSUAL")
                                                             : QStringLiteral(" NO EXISTE"));
    else
        motivo = QStringLiteral(" FALTA ") + strConcepto;
    // The column holds 255 characters; a longer line is kept to that width, without
    // splitting a character.
    if (!con().ejecutar(QStringLiteral("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, "
                                       "strFechaImportacion, strGUI, lngLinea) VALUES (?, ?, ?, ?, ?)"),
                        {izquierdaEntera(strRegistro, 255), motivo, fechaSinCeros(), usuario(),
                         linea > 0 ? QVariant(linea) : QVariant()}))
        return fallo(kRutina);
    return true;
}

bool Validar_RegimenXAdmin_Resumen(const QString& strTablaImport)
{
    static const char* kRutina = "Validar_RegimenXAdmin_Resumen";
    QList<Col> fila;
    if (strTablaImport == importDe(kDosis))
        fila = kFilaDosisReglas;
    else if (strTablaImport == importDe(kEsqTer))
        fila = kFilaEsqTerReglas;
    else
        return noSoportado(kRutina, strTablaImport);
    // A row without regime or insurer names no pair to be linked.
    const QString condicion = QStringLiteral("NOT ") + vacio(QStringLiteral("strCodTipoUsr")) + QStringLiteral(" AND NOT ") +
                              vacio(QStringLiteral("strCodAdmin")) + QStringLiteral(" AND ") +
                              sinReferencia(QStringLiteral("tblRegimenXEPS"),
                                            {{"strCodTipoUsr", "strCodTipoUsr"}, {"strCodAdmin", "strCodAdmin"}});
    if (!rechazar(strTablaImport, fechaDosDigitos(),
                  QStringLiteral("'REGIMEN ' || ") + codigo(QStringLiteral("strCodTipoUsr")) +
                      QStringLiteral(" || ' NO ASOCIADO A LA ADMINISTRADORA ' || ") + codigo(QStringLiteral("strCodAdmin")),
                  {}, textoFila(fila), {condicion, {}}))
        return fallo(kRutina);
    return true;
}

bool Validar_Aplicacion_Resumen()
{
    static const char* kRutina = "Validar_Aplicacion_Resumen";
    const QString staging = importDe(kDosis);
    const QString fecha = fechaSinCeros();
    const QString registro = textoFila(kFilaDosisReglas);
    const QString tipo = codigo(QStringLiteral("strCodTipoApli"));
    const QString numero = codigo(QStringLiteral("intNumApli"));
    const QString vacuna = codigo(QStringLiteral("strCodVacuna"));
    const QString grupo = codigo(QStringLiteral("strCodGredad"));
    Transaccion tx(con());
    if (!tx.iniciada())
        return fallo(kRutina);

    // 1. The application type: A, D or R (an empty one is not).
    if (!rechazar(staging, fecha, QStringLiteral("'TIPO DE APLICACION ' || ") + tipo + QStringLiteral(" || ' INCORRECTA '"),
                  {}, registro, {QStringLiteral("COALESCE(s.strCodTipoApli, '') NOT IN ('A', 'D', 'R')"), {}}))
        return fallo(kRutina);
    // 2. The application number: from 1 up.
    if (!rechazar(staging, fecha,
                  QStringLiteral("'NUMERO DE APLICACION ' || ") + tipo + QStringLiteral(" || ' ' || ") + numero +
                      QStringLiteral(" || ' INCORRECTA '"),
                  {}, registro, {QStringLiteral("COALESCE(s.intNumApli, 0) <= 0"), {}}))
        return fallo(kRutina);
    // 3. The schedule's age window inside the age group. Only a window in months or
    // days staged in a group counted in years is refused, never in group "0000";
    // an unknown value makes a condition false, so it neither fits nor is refused.
    {
        const QString dentro = QStringLiteral("e.intEdad_I >= g.intEdadIni AND e.intEdad_F <= g.intEdadFin");
        const QString cabe =
            QStringLiteral("(g.strMediEdad_I = g.strMediEdad_F AND e.strMedida_Edad_I = e.strMedida_Edad_F AND ") +
            dentro + QStringLiteral(") OR (g.strMediEdad_I = e.strMedida_Edad_I AND g.strMediEdad_F = e.strMedida_Edad_F AND ") +
            dentro + QLatin1Char(')');
        const QString anosContraMeses = QStringLiteral(
            "g.strMediEdad_I = 'A' AND g.strMediEdad_F = 'A' AND ((e.strMedida_Edad_I = 'M' AND e.strMedida_Edad_F = "
            "'M') OR (e.strMedida_Edad_I = 'D' AND e.strMedida_Edad_F = 'D') OR (e.strMedida_Edad_I = 'D' AND "
            "e.strMedida_Edad_F = 'M')) AND s.strCodGredad <> '0000'");
        const QString condicion =
            QStringLiteral("EXISTS (SELECT 1 FROM tblEsquemasVac e, tblGruposEdad_Todos g WHERE e.strCodVacuna = "
                           "s.strCodVacuna AND e.strCodTipoApli = s.strCodTipoApli AND e.intValorApli = s.intNumApli "
                           "AND g.strCodGrupoEdad = s.strCodGredad AND (CASE WHEN ") +
            cabe + QStringLiteral(" THEN 1 ELSE 0 END) = 0 AND (CASE WHEN ") + anosContraMeses +
            QStringLiteral(" THEN 1 ELSE 0 END) = 1)");
        if (!rechazar(staging, fecha,
                      QStringLiteral("'APLICACION ' || ") + tipo + QStringLiteral(" || ") + numero +
                          QStringLiteral(" || ' NO VALIDA PARA LA VACUNA ' || ") + vacuna +
                          QStringLiteral(" || ' EN EL GRUPO DE EDAD ' || ") + grupo,
                      {}, QStringLiteral("substr(%1, 1, 200)").arg(registro), {condicion, {}}))
            return fallo(kRutina);
    }
    // 4. The age group used in the vaccine's monthly summaries (an empty flag is not false).
    if (!rechazar(staging, fecha,
                  QStringLiteral("'GRUPO DE EDAD ' || ") + grupo +
                      QStringLiteral(" || ' NO VALIDO PARA RESUMEN MENSUAL CON LA VACUNA ' || ") + vacuna,
                  {}, registro,
                  {QStringLiteral("EXISTS (SELECT 1 FROM tblGruposEdadXVac g WHERE g.strCodVacuna = s.strCodVacuna AND "
                                  "g.strCodGrupoEdad = s.strCodGredad AND NOT g.logResumen)"),
                   {}}))
        return fallo(kRutina);
    if (!tx.confirmar())
        return fallo(kRutina);
    return true;
}

// ---------------------------------------------------------------- summaries: replace and insert

namespace {

bool transferirResumenes(const char* rutina, bool reemplazar, const QString& strTabla, bool logNivelIPS,
                         int anoIni, int anoFin, int mesIni, int mesFin)
{
    QString sp;
    if (strTabla == kDosis)
        sp = (reemplazar ? QStringLiteral("sp_ReemplazarDosis_import") : QStringLiteral("sp_InsertarDosis_import")) +
             (logNivelIPS ? QString() : QStringLiteral("_mpio"));
    else if (strTabla == kBiol)
        sp = reemplazar ? QStringLiteral("sp_ReemplazarBiol_import") : QStringLiteral("sp_InsertarBiol_import");
    else if (strTabla == kJer)
        sp = reemplazar ? QStringLiteral("sp_ReemplazarJer_import") : QStringLiteral("sp_InsertarJer_import");
    else if (strTabla == kEsqTer)
        sp = reemplazar ? QStringLiteral("sp_ReemplazarEsq_import") : QStringLiteral("sp_InsertarEsq_import");
    else
        return noSoportado(rutina, strTabla);
    QVariantList v{usuario()};
    // Only the dose summary moves a period.
    if (strTabla == kDosis)
        v << anoIni << anoFin << mesIni << mesFin;
    if (!procedimientos::ejecutarProcedimiento(sp, v, con()))
        return fallo(rutina);
    return true;
}

}  // namespace

bool Reemplazar_Resumenes(const QString& strTabla, bool logNivelIPS, int intAnoIni, int intAnoFin, int intMesIni,
                          int intMesFin)
{
    return transferirResumenes("Reemplazar_Resumenes", true, strTabla, logNivelIPS, intAnoIni, intAnoFin, intMesIni,
                               intMesFin);
}

bool Insertar_Resumenes(const QString& strTabla, bool logNivelIPS, int intAnoIni, int intAnoFin, int intMesIni,
                        int intMesFin)
{
    return transferirResumenes("Insertar_Resumenes", false, strTabla, logNivelIPS, intAnoIni, intAnoFin, intMesIni,
                               intMesFin);
}

// ---------------------------------------------------------------- summaries: the transfer

bool Transferir_Resumen(const QString& strTabla, int intAnoIni, int intAnoFin, int intMesIni, int intMesFin,
                        VentanaImportacion* ventana)
{
    static const char* kRutina = "Transferir_Resumen";
    gHuboErrorProceso = false;
    sinCuenta(ventana);
    gRegistrosRechazados = 0;
    gRegistrosTransferidos = 0;
    gRegistrosResumen = 0;
    if (!esResumen(strTabla))
        return noSoportado(kRutina, strTabla);
    titulo(ventana, QStringLiteral("Verificando validez de la informacion en el archivo plano..."));

    Conexion& c = con();
    const QString staging = importDe(strTabla);
    const QString u = usuario();
    Transaccion tx(c);
    if (!tx.iniciada())
        return fallo(kRutina);

    // The user's rows with nothing to tell are dropped, counted and not listed.
    QString ceros;
    if (strTabla == kDosis)
        ceros = QStringLiteral("lngTotAplicadas = 0");
    else if (strTabla == kEsqTer)
        ceros = QStringLiteral("lngTotal = 0");
    else
        ceros = QStringLiteral("lngSaldo_Ant = 0 AND lngEntradas = 0 AND lngDistribuidas = 0 AND lngAplicadas = 0 AND "
                               "lngPerdidas = 0 AND lngSaldo_Act = 0");
    qint64 enCero = 0;
    if (!c.ejecutar(QStringLiteral("DELETE FROM ") + staging + QStringLiteral(" WHERE strGUI = ? AND ") + ceros, {u},
                    &enCero))
        return fallo(kRutina);
    gRegistrosResumen = long(enCero);

    // The dose summary moves the period's rows only: any other is refused, never
    // left behind while counted as imported.
    if (strTabla == kDosis &&
        !rechazar(staging, fechaSinCeros(),
                  QStringLiteral("'PERIODO ' || ") + codigo(QStringLiteral("intAñoResVac")) + QStringLiteral(" || '/' || ") +
                      codigo(QStringLiteral("intMesResVac")) + QStringLiteral(" || ' FUERA DEL PERIODO IMPORTADO'"),
                  {}, textoFila(kFilaDosisRef),
                  {QStringLiteral("(CASE WHEN s.intAñoResVac * 100 + s.intMesResVac BETWEEN ? AND ? THEN 1 ELSE 0 END) = 0"),
                   {intAnoIni * 100 + intMesIni, intAnoFin * 100 + intMesFin}}))
        return fallo(kRutina);

    // The reference checks, in order; columns D, B, J, E: which summaries run them.
    struct Chequeo {
        const char *titulo, *tituloBE, *campo, *tabla, *columna;
        bool d, b, j, e;
    };
    static const Chequeo kChequeos[]{
        {"PAIS", nullptr, "strCodPais", "tblPaises", "strCodPais", true, true, true, true},
        {"REGION", "REGIONES", "strCodRegion", "tblRegiones", "strCodRegion", true, true, true, true},
        {"DEPARTAMENTO", nullptr, "strCodDepto", "tblDeptos", "strCodDepto", true, true, true, true},
        {"SUBREGION", nullptr, "strCodSubReg", "tblSubReg", "strCodSubReg", true, true, true, true},
        {"MUNICIPIO", nullptr, "strCodMpio", "tblMpios", "strCodMpio", true, true, true, true},
        {"PRESTADOR", nullptr, "strCodPrestador", "tblPrestador", "strCodPrestador", true, true, true, true},
        {"BIOLOGICO", nullptr, "strCodBiol", "tblBiologicos", "strCodBiol", false, true, false, false},
        {"JERINGA", nullptr, "strCodJer", "tblInsumos", "strCodInsumo", false, false, true, false},
        {"REGIMEN", nullptr, "strCodtipousr", "tblTiposUsuario", "strCodtipousr", true, false, false, true},
        {"ADMINISTRADORA", nullptr, "strCodAdmin", "tblEntidadesAdmin", "strCodAdmin", true, false, false, true},
        {"VACUNA", nullptr, "strCodVacuna", "tblVacunas", "strCodVacuna", true, false, false, false},
        {"GRUPO DE EDAD", nullptr, "strCodGredad", "tblGruposEdad_Todos", "strCodGrupoEdad", true, false, false, true},
        {"PAIS RESIDENCIA", nullptr, "strCodPais_Usrs", "tblPaises", "strCodPais", true, false, false, false},
        {"REGION RESIDENCIA", nullptr, "strCodRegion_Usrs", "tblRegiones", "strCodRegion", true, false, false, false},
        {"DEPARTAMENTO RESIDENCIA", nullptr, "strCodDepto_Usrs", "tblDeptos", "strCodDepto", true, false, false, false},
        {"SUBREGION RESIDENCIA", nullptr, "strCodSubReg_Usrs", "tblSubReg", "strCodSubReg", true, false, false, false},
        {"MUNICIPIO RESIDENCIA", nullptr, "strCodMpio_Usrs", "tblMpios", "strCodMpio", true, false, false, false},
        {"ETNIA", nullptr, "strCodEtnia", "tblEtnias", "strCodEtnia", true, false, false, true},
        {"GRUPO POBLACIONAL", nullptr, "strCodGrupoPob", "tblGruposPoblacionales", "strCodGrupoPob", true, false, false,
         true},
    };
    const bool movimiento = strTabla == kBiol || strTabla == kJer;
    for (const Chequeo& k : kChequeos) {
        const bool corre = strTabla == kDosis ? k.d : strTabla == kBiol ? k.b : strTabla == kJer ? k.j : k.e;
        if (!corre)
            continue;
        const char* t = k.tituloBE && (strTabla == kBiol || strTabla == kEsqTer) ? k.tituloBE : k.titulo;
        if (!Buscar_codigo_tblsReferencia(strTabla, QString::fromUtf8(k.campo), QString::fromUtf8(k.tabla),
                                          QString::fromUtf8(k.columna), QString::fromUtf8(t)))
            return false;
    }

    if (strTabla == kDosis && (!Validar_Aplicacion_Resumen() || !Validar_RegimenXAdmin_Resumen(staging)))
        return false;
    if (strTabla == kEsqTer && !Validar_RegimenXAdmin_Resumen(staging))
        return false;
    if (!Validar_IPS_Activa(strTabla))
        return false;

    // An empty insurer or regime is stored as '', so that the key of the row finds
    // it again on the next import of the same summary.
    if ((strTabla == kDosis || strTabla == kEsqTer) &&
        !c.ejecutar(QStringLiteral("UPDATE ") + staging +
                        QStringLiteral(" SET strCodAdmin = COALESCE(strCodAdmin, ''), strCodTipoUsr = "
                                       "COALESCE(strCodTipoUsr, '') WHERE strGUI = ? AND (strCodAdmin IS NULL OR "
                                       "strCodTipoUsr IS NULL)"),
                    {u}))
        return fallo(kRutina);

    // A key twice in the file: the insert would break the summary's unique key.
    // Every row left names a registered institution.
    QList<ColClave> clave;
    if (movimiento) {
        const QString sufijo = strTabla == kBiol ? QStringLiteral("Biol") : QStringLiteral("Jer");
        clave = {{"strCodPrestador"},
                 {"intAñoRes" + sufijo},
                 {"intMesRes" + sufijo},
                 {"strCod" + sufijo},
                 {"strTipo" + sufijo},
                 {"logAutomatico"},
                 {"strCodPais"},
                 {"strCodRegion"},
                 {"strCodDepto"},
                 {"strCodSubReg"},
                 {"strCodMpio"}};
    } else {
        const Tabla* t = buscarTabla(staging);
        for (const Columna& col : t->columnas()) {
            if (igual(col.nombre, "strGUI") || col.nombre.compare(kLineaArchivo, Qt::CaseInsensitive) == 0 || igual(col.nombre, "lngTotAplicadas") ||
                igual(col.nombre, "lngTotal"))
                continue;
            Comparacion k = Comparacion::Igual;
            if (igual(col.nombre, "strCodEtnia") || igual(col.nombre, "strCodGrupoPob") || igual(col.nombre, "strSector"))
                k = Comparacion::NuloComoValor;
            clave << ColClave{col.nombre, k};
        }
    }
    if (!rechazarCon(staging, fechaSinCeros(), kDuplicado, textoFila(filaResumenRef(strTabla)),
                     repetidos(staging, clave)))
        return fallo(kRutina);

    titulo(ventana, QStringLiteral("Por favor Espere..."));
    if (!Reemplazar_Resumenes(strTabla, true, intAnoIni, intAnoFin, intMesIni, intMesFin) ||
        !Insertar_Resumenes(strTabla, true, intAnoIni, intAnoFin, intMesIni, intMesFin))
        return false;
    if (!tx.confirmar())
        return fallo(kRutina);
    return true;
}

}  // namespace vk::ModImportacion
