#include "CierreMes.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "GlobalesServicios.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "procedimientos/Procedimientos.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <QSet>

namespace vk::CierreMes {

namespace {

QDate gFechaFijada;

QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString anoMesTexto(int ano, int mes)
{
    // Built by hand: it is made on every load of the month closing.
    QString r = QString::number(ano);
    r.reserve(r.size() + 3);
    r += QLatin1Char('/');
    if (mes >= 0 && mes < 10)
        r += QLatin1Char('0');
    r += QString::number(mes);
    return r;
}

// Ends a failed operation: the transaction is rolled back before the reason is
// shown, so the message never tells of writes that are then undone.
bool fallar(Transaccion& tx, const QString& ubicacion)
{
    const ErrorActual causa = Err();
    tx.revertir();
    Err() = causa;
    Mostrar_Error(ubicacion);
    return false;
}

// The conditions on the place, institution and sector that every statement of
// an undo shares ("r." columns).
void condicionLugar(QString& sql, QVariantList& v, const TablaResumen& t, const Contexto& c)
{
    sql += QStringLiteral(" strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? "
                          "AND strCodMpio = ? AND strCodPrestador = ? AND %1 = ?")
               .arg(t.sector);
    v << c.pais << c.region << c.depto << c.subReg << c.mpio << c.ips << c.sector;
}

// Lot headers and movements of the institution stored without a sector belong to
// the official one. A header and its movements change together (the movements
// refer to their header): an official copy of the header takes the movements, then
// the old header goes. A lot that already has an official header is left for the
// kardex recalculation to sort out.
bool repararSectores(const QString& ips)
{
    Conexion& cx = gConexion;
    bool ok = true;
    const Filas malos = cx.consultar(
        QStringLiteral("SELECT h.strCodProducto, h.strNroLote, h.strSector FROM tblKardeencabeinst h "
                       "WHERE h.strCodPrestador = ? AND h.strSector NOT IN ('O', 'P') AND NOT EXISTS "
                       "(SELECT 1 FROM tblKardeencabeinst o WHERE o.strCodPrestador = h.strCodPrestador AND "
                       "o.strCodProducto = h.strCodProducto AND o.strNroLote = h.strNroLote AND o.strSector = 'O')"),
        {ips}, &ok);
    if (!ok)
        return false;
    for (const Fila& f : malos) {
        const QVariantList lote{ips, f.texto(u"strCodProducto"), f.texto(u"strNroLote"), f.texto(u"strSector")};
        if (!cx.ejecutar(QStringLiteral(
                             "INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strCodPresen, "
                             "intCantiPresen, strCodformaprod, strNroLote, strTipoInsumo, logBiolPrell, strCodlab, "
                             "dtmFechaVenc, dtmFechaRecep, intValorUni, strSector, lngCantiActual) "
                             "SELECT strCodPrestador, strCodProducto, strCodPresen, intCantiPresen, strCodformaprod, "
                             "strNroLote, strTipoInsumo, logBiolPrell, strCodlab, dtmFechaVenc, dtmFechaRecep, "
                             "intValorUni, 'O', lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ? "
                             "AND strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                         lote) ||
            !cx.ejecutar(QStringLiteral("UPDATE tblKardMoviInst SET strSector = 'O' WHERE strCodPrestador = ? "
                                        "AND strCodProd = ? AND strNroLote = ? AND strSector = ?"),
                         lote) ||
            !cx.ejecutar(QStringLiteral("DELETE FROM tblKardeencabeinst WHERE strCodPrestador = ? AND "
                                        "strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                         lote))
            return false;
    }
    return true;
}

// What the rebuild of an open month reads: the month's kardex units per product,
// concept and sense, the products closed with a row in the month before, and
// the month's automatic rows.
struct Suma {
    QString producto;
    int concepto = -1;     // the summary column: 0..3 for "E", "D", "A", "P"; -1 none
    int sentido = 0;       // kSumaUnidades adds, kRestaUnidades subtracts, 0 neither
    bool jeringa = false;  // the catalogue's class is "J"
    qint64 total = 0, n = 0;
};
enum SentidoSuma { kSumaUnidades = 1, kRestaUnidades = 2 };

// A group of movements as the rebuild tells it from the texts of its movement
// type and catalogue: the concept one of "E", "D", "A", "P" exactly, the sense
// "S" or "R" exactly, the class "J" exactly. The single read of a load computes the
// same codes in SQL (consultaUnaLectura): the two must agree.
Suma sumaDeTextos(const QString& producto, const QString& concepto, const QString& sentido, const QString& clase,
                  qint64 total, qint64 n)
{
    static const QString kConceptos = QStringLiteral("EDAP");  // entries, distributed, applied, losses
    Suma r;
    r.producto = producto;
    r.concepto = concepto.size() == 1 ? int(kConceptos.indexOf(concepto)) : -1;
    r.sentido = sentido == QLatin1String("S") ? kSumaUnidades : sentido == QLatin1String("R") ? kRestaUnidades : 0;
    r.jeringa = clase == QLatin1String("J");
    r.total = total;
    r.n = n;
    return r;
}
struct Existente {
    QString producto;
    std::array<qint64, 4> movimiento{};
    bool cerrado = false;
};
// What the rebuild writes: the missing rows, and the open rows whose four
// movement columns change.
struct Plan {
    QStringList nuevos;
    QList<QPair<QString, std::array<qint64, 4>>> cambios;
    bool vacio() const { return nuevos.isEmpty() && cambios.isEmpty(); }
};

// Each concept's column of the open rows: the adding units less the subtracting
// ones, for the products with at least one adding movement of the concept; 0 for
// every other product. Every product of the kind's catalogue moved in the month
// and every product closed with a row in the month before gets a row (never a
// second one); a closed row is never rewritten.
Plan planear(const Contexto& c, const QList<Suma>& sumas, const QStringList& previos,
             const QList<Existente>& existentes)
{
    const bool jeringas = c.tipo == QLatin1String("J");
    // Everything known of one product, found through one look-up per row read.
    struct Producto {
        QString codigo;
        qint64 suma[4] = {0, 0, 0, 0};
        qint64 resta[4] = {0, 0, 0, 0};
        bool conSuma[4] = {false, false, false, false};
        bool movido = false;   // among the products moved in the month or carried
        bool conFila = false;  // has an automatic row in the month
        bool enOrden = false;  // among the products whose open rows are compared
        QList<std::array<qint64, 4>> abiertas;  // the figures each open row holds now
    };
    std::vector<Producto> datos;
    datos.reserve(size_t(sumas.size() + previos.size() + existentes.size()));
    // A month moves a few products: a scan of those already met is then cheaper
    // than hashing every code.
    const bool pocos = sumas.size() + previos.size() + existentes.size() <= 64;
    QHash<QString, int> posicion;
    // The rows of each kind mostly come in the same order of products: the one
    // after the last found is tried first.
    size_t siguiente = 0;
    const auto de = [&](const QString& p) {
        if (pocos) {
            if (siguiente < datos.size() && datos[siguiente].codigo == p)
                return int(siguiente++);
            for (size_t i = 0; i < datos.size(); ++i)
                if (datos[i].codigo == p) {
                    siguiente = i + 1;
                    return int(i);
                }
        } else if (const auto it = posicion.constFind(p); it != posicion.cend()) {
            return *it;
        }
        if (!pocos)
            posicion.insert(p, int(datos.size()));
        datos.push_back(Producto{});
        datos.back().codigo = p;
        siguiente = datos.size();
        return int(datos.size()) - 1;
    };
    std::vector<int> productos;  // moved, then carried, each once, in the order first met
    for (const Suma& f : sumas) {
        const int n = de(f.producto);
        Producto& k = datos[size_t(n)];
        if (!k.movido) {
            k.movido = true;
            productos.push_back(n);
        }
        // For syringes only the catalogue's syringes ("J") are summed.
        if (jeringas && !f.jeringa)
            continue;
        const int i = f.concepto;
        if (i < 0 || i > 3)
            continue;
        if (f.sentido == kSumaUnidades) {
            k.suma[i] += f.total;
            k.conSuma[i] = k.conSuma[i] || f.n > 0;
        } else if (f.sentido == kRestaUnidades) {
            k.resta[i] += f.total;
        }
    }
    siguiente = 0;
    for (const QString& p : previos) {
        const int n = de(p);
        Producto& k = datos[size_t(n)];
        if (!k.movido) {
            k.movido = true;
            productos.push_back(n);
        }
    }

    std::vector<int> orden;  // the open rows' products first, then the new ones
    siguiente = 0;
    for (const Existente& f : existentes) {
        const int n = de(f.producto);
        Producto& k = datos[size_t(n)];
        k.conFila = true;
        if (!f.cerrado) {
            if (!k.enOrden) {
                k.enOrden = true;
                orden.push_back(n);
            }
            k.abiertas.append(f.movimiento);
        }
    }
    Plan plan;
    for (const int i : productos) {
        Producto& k = datos[size_t(i)];
        if (k.conFila)
            continue;
        plan.nuevos << k.codigo;
        if (!k.enOrden) {
            k.enOrden = true;
            orden.push_back(i);
        }
        k.abiertas.append({0, 0, 0, 0});
    }
    for (const int i : orden) {
        const Producto& k = datos[size_t(i)];
        std::array<qint64, 4> nuevo{};
        for (int j = 0; j < 4; ++j)
            nuevo[j] = k.conSuma[j] ? k.suma[j] - k.resta[j] : 0;
        bool cambia = false;
        for (const auto& actual : k.abiertas)
            cambia = cambia || actual != nuevo;
        if (cambia)
            plan.cambios.append({k.codigo, nuevo});
    }
    return plan;
}

// The month's kardex units per product, concept and sense (the kind's catalogue
// joined), as one SELECT over `m` and `c` binding institution, sector and month:
// what follows its select list.
// `marcas` are the placeholders of institution, sector and month, "?" each unless given.
QString desdeSumas(const Contexto& c, const TablaResumen& t, const Dialecto& d,
                   const std::array<QString, 3>& marcas = {QStringLiteral("?"), QStringLiteral("?"),
                                                           QStringLiteral("?")})
{
    const bool jeringas = c.tipo == QLatin1String("J");
    return QStringLiteral(" FROM tblKardMoviInst m INNER JOIN %1 c ON c.%2 = m.strCodProd "
                          "LEFT JOIN tblTiposMovto tm ON tm.strcodTipoMov = m.strCodTipomovi "
                          "WHERE m.strCodPrestador = %5 AND m.strSector = %6 AND %3 = %7 "
                          "GROUP BY m.strCodProd, tm.strConcepto, tm.strOperaConcepto%4")
        .arg(t.catalogo, t.codCatalogo, d.subcadena(QStringLiteral("m.strFechamov"), 1, 7),
             jeringas ? QStringLiteral(", c.strTipoInsumo") : QString(), marcas[0], marcas[1], marcas[2]);
}

QString consultaSumas(const Contexto& c, const TablaResumen& t, const Dialecto& d)
{
    const bool jeringas = c.tipo == QLatin1String("J");
    return QStringLiteral("SELECT m.strCodProd AS producto, tm.strConcepto AS concepto, tm.strOperaConcepto AS "
                          "sentido, %1 AS clase, SUM(m.lngCantiuni) AS total, COUNT(*) AS n")
               .arg(jeringas ? QStringLiteral("c.strTipoInsumo") : QStringLiteral("''")) +
           desdeSumas(c, t, d);
}

// The rebuild of an open month: the four movement columns summed again from the
// kardex, and a row for every product moved in the month or closed with a row in
// the month before.
bool reconstruir(const Contexto& c, const TablaResumen& t, int ano, int mes)
{
    Conexion& cx = gConexion;
    const Dialecto d = Dialecto::de(cx);
    bool ok = true;

    const Filas filasSumas = cx.consultar(consultaSumas(c, t, d), {c.ips, c.sector, anoMesTexto(ano, mes)}, &ok);
    if (!ok)
        return false;
    QList<Suma> sumas;
    for (const Fila& f : filasSumas)
        sumas.append(sumaDeTextos(f.texto(u"producto"), f.texto(u"concepto"), f.texto(u"sentido"), f.texto(u"clase"),
                                  f.entero(u"total"), f.entero(u"n")));

    int anoAnt = 0, mesAnt = 0;
    mesAnterior(ano, mes, anoAnt, mesAnt);
    const Filas filasPrevios = cx.consultar(QStringLiteral("SELECT DISTINCT %1 AS producto FROM %2 WHERE %3 = ? AND "
                                                           "%4 = ? AND %5 = ? AND strCodPrestador = ? AND "
                                                           "logCerrado = ? AND logAutomatico = ? ORDER BY 1")
                                                .arg(t.producto, t.tabla, t.ano, t.mes, t.sector),
                                            {anoAnt, mesAnt, c.sector, c.ips, true, true}, &ok);
    if (!ok)
        return false;
    QStringList previos;
    for (const Fila& f : filasPrevios)
        previos << f.texto(u"producto");

    const Filas filasExistentes = cx.consultar(QStringLiteral("SELECT %1 AS producto, lngEntradas, lngDistribuidas, "
                                                              "lngAplicadas, lngPerdidas, logCerrado FROM %2 WHERE "
                                                              "%3 = ? AND %4 = ? AND %5 = ? AND strCodPrestador = ? "
                                                              "AND logAutomatico = ?")
                                                   .arg(t.producto, t.tabla, t.ano, t.mes, t.sector),
                                               {ano, mes, c.sector, c.ips, true}, &ok);
    if (!ok)
        return false;
    QList<Existente> existentes;
    for (const Fila& f : filasExistentes)
        existentes.append({f.texto(u"producto"),
                           {f.entero(u"lngEntradas"), f.entero(u"lngDistribuidas"), f.entero(u"lngAplicadas"),
                            f.entero(u"lngPerdidas")},
                           f.logico(u"logCerrado")});

    const Plan plan = planear(c, sumas, previos, existentes);
    for (const QString& p : plan.nuevos)
        if (!procedimientos::ejecutarProcedimiento(
                t.spIngresar, ParametrosResumenMoviBiol(c.pais, c.region, c.depto, c.subReg, c.mpio, c.ips, ano, mes,
                                                        p, c.sector, 0, 0, 0, 0, 0, 0, true)))
            return false;
    for (const auto& [p, nuevo] : plan.cambios)
        if (!cx.ejecutar(QStringLiteral("UPDATE %1 SET lngEntradas = ?, lngDistribuidas = ?, lngAplicadas = ?, "
                                        "lngPerdidas = ? WHERE logCerrado = ? AND logAutomatico = ? AND "
                                        "strCodPrestador = ? AND %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                             .arg(t.tabla, t.sector, t.ano, t.mes, t.producto),
                         {nuevo[0], nuevo[1], nuevo[2], nuevo[3], false, true, c.ips, c.sector, ano, mes, p}))
            return false;
    return true;
}

// The month's automatic rows with the product name, ordered by it; with the
// previous month's closing balance of the same product beside each.
bool leerFilas(const Contexto& c, const TablaResumen& t, int ano, int mes, bool abierto, QList<FilaCierre>& filas)
{
    int anoAnt = 0, mesAnt = 0;
    mesAnterior(ano, mes, anoAnt, mesAnt);
    bool ok = true;
    const Filas r = gConexion.consultar(
        QStringLiteral("SELECT c.%1 AS nombre, r.%2 AS producto, r.lngSaldo_Ant, r.lngEntradas, r.lngDistribuidas, "
                       "r.lngAplicadas, r.lngPerdidas, r.lngSaldo_Act, r.logCerrado, "
                       "(SELECT MIN(p.lngSaldo_Act) FROM %3 p WHERE p.strCodPrestador = r.strCodPrestador AND "
                       "p.%4 = ? AND p.%5 = ? AND p.%6 = r.%6 AND p.%2 = r.%2 AND p.logAutomatico = ?) AS previo "
                       "FROM %3 r INNER JOIN %7 c ON c.%8 = r.%2 WHERE r.strCodPrestador = ? AND r.%4 = ? AND "
                       "r.%5 = ? AND r.%6 = ? AND r.logAutomatico = ? ORDER BY c.%1, r.%2")
            .arg(t.nomCatalogo, t.producto, t.tabla, t.ano, t.mes, t.sector, t.catalogo, t.codCatalogo),
        {anoAnt, mesAnt, true, c.ips, ano, mes, c.sector, true}, &ok);
    if (!ok)
        return false;
    filas.clear();
    for (const Fila& f : r) {
        FilaCierre x;
        x.producto = f.texto(u"producto");
        x.nombre = f.texto(u"nombre");
        x.saldoAnt = f.entero(u"lngSaldo_Ant");
        x.entradas = f.entero(u"lngEntradas");
        x.distribuidas = f.entero(u"lngDistribuidas");
        x.aplicadas = f.entero(u"lngAplicadas");
        x.perdidas = f.entero(u"lngPerdidas");
        x.saldoAct = f.entero(u"lngSaldo_Act");
        x.cerrado = f.logico(u"logCerrado");
        if (abierto) {
            if (!f.esNulo(u"previo"))
                x.saldoAnt = f.entero(u"previo");
            x.saldoAct = x.saldoCalculado();
        }
        filas << x;
    }
    return true;
}

// The columns of the single read, by position: the read runs on every load and
// its rows are few, so they are taken by place rather than looked up by name.
// The kinds of row share the columns: kTexto holds a month's row's product name;
// kN0… the figures each kind has (see consultaUnaLectura).
enum ColumnaLectura { kClave, kProducto, kTexto, kCerrado, kN0, kN1, kN2, kN3, kN4, kN5, kN6, kN7 };
// What each row of the single read is (its first column).
enum ParteLectura { kFilaMes = 1, kFilaPrevia, kFilaSiguiente, kEstados, kSuma };

// The values of the single read, each bound once and named by its number
// wherever the statement needs it.
enum ValorLectura { kVAno = 1, kVMes, kVSector, kVIps, kVAnoAnt, kVMesAnt, kVAnoSig, kVMesSig, kVAnoMes, kVDesde, kVHasta };
QString marca(ValorLectura v)
{
    return QLatin1Char('?') + QString::number(int(v));
}

// The month's movements of the institution and sector: those whose date begins
// with "yyyy/mm". Compared byte by byte (code point by code point in UTF-8), the
// dates that begin with it are exactly those from "yyyy/mm" up to that text with
// its last character raised by one, a range that an index on institution, sector
// and date serves without reading every movement of the institution. The desktop
// engine compares text that way; the server compares it by its collation, in
// which such a range need not be a prefix, so there the range is taken with its
// byte-wise operators, which its index of the date by bytes serves.
QString condicionMesMovimientos(const Dialecto& d)
{
    if (d.esServidor())
        return QStringLiteral("m.strFechamov ~>=~ %1 AND m.strFechamov ~<~ %2").arg(marca(kVDesde), marca(kVHasta));
    return QStringLiteral("m.strFechamov >= %1 AND m.strFechamov < %2").arg(marca(kVDesde), marca(kVHasta));
}

QVariantList valoresMesMovimientos(int ano, int mes)
{
    const QString prefijo = anoMesTexto(ano, mes);
    QString hasta = prefijo;
    hasta.back() = QChar(hasta.back().unicode() + 1);
    return {prefijo, hasta};
}

// Text in the desktop engine's order: its default collation compares the UTF-8
// bytes, that is code point by code point (NULL goes first: the caller tells it
// apart). UTF-16 code units follow code points except that the surrogates of
// characters past U+FFFF sort below U+E000–U+FFFF: the usual fix-up moves them
// above.
int compararComoEscritorio(QStringView x, QStringView y)
{
    const qsizetype n = qMin(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = x[i].unicode(), v = y[i].unicode();
        if (u == v)
            continue;
        const auto orden = [](char16_t w) {
            return w >= 0xE000 ? char16_t(w - 0x800) : w >= 0xD800 ? char16_t(w + 0x2000) : w;
        };
        return orden(u) < orden(v) ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

// The single read of a load: the month's automatic rows with their product
// names, the previous and the following month's rows, one row telling whether
// the previous month has movements and whether lots without sector are left,
// and the month's grouped sums, told apart by the first column. No ORDER BY over
// the whole union: sorting every branch costs more than the rest of the read. The
// month's rows come in the order of the product names as the engine sorts them:
// the server numbers them in its collation; on the desktop engine, whose order the
// program reproduces exactly, they are sorted once read (numbering them there
// costs the engine a window over a temporary table, about as much as the rest
// of the branch).
QString consultaUnaLectura(const Contexto& c, const TablaResumen& t)
{
    const Dialecto d = Dialecto::de(gConexion);
    // The server's place of each month's row in the order of the names: one more
    // column, NULL in the other branches.
    const QString numero = d.esServidor() ? QStringLiteral(", NULL") : QString();
    // The first branch gives every column its type (the server resolves a union's
    // types branch by branch); the others fill the columns they need.
    const QString filasMes =
        QStringLiteral("SELECT %9 AS k, r.%1 AS producto, c.%2 AS texto, "
                       "r.logCerrado AS cerrado, r.lngSaldo_Ant AS n0, r.lngEntradas AS n1, r.lngDistribuidas AS n2, "
                       "r.lngAplicadas AS n3, r.lngPerdidas AS n4, r.lngSaldo_Act AS n5, "
                       "CASE WHEN c.%3 IS NULL THEN 0 ELSE 1 END AS n6%10 "
                       "FROM %4 r LEFT JOIN %5 c ON c.%3 = r.%1 "
                       "WHERE r.%6 = :ano AND r.%7 = :mes AND r.%8 = :sector AND r.strCodPrestador = :ips AND "
                       "r.logAutomatico = TRUE")
            .arg(t.producto, t.nomCatalogo, t.codCatalogo, t.tabla, t.catalogo, t.ano, t.mes, t.sector,
                 QString::number(kFilaMes),
                 d.esServidor() ? QStringLiteral(", ROW_NUMBER() OVER (ORDER BY c.%1, r.%2) AS n7")
                                      .arg(t.nomCatalogo, t.producto)
                                : QString());
    // The automatic rows of the months before and after: which month (the first
    // column), their state and balance (n0); whether the row counts as closed where the
    // month before is carried (n1, as the rebuild asks for it) and where the
    // month after is told closed (n2, as the closed-month check counts it).
    const auto vecinas = [&](const QString& clase, const QString& meses) {
        return QStringLiteral(" UNION ALL SELECT %1, %2, NULL, logCerrado, lngSaldo_Act, CASE WHEN logCerrado = TRUE "
                              "THEN 1 ELSE 0 END, CASE WHEN logCerrado THEN 1 ELSE 0 END, NULL, NULL, NULL, NULL%3 "
                              "FROM %4 WHERE strCodPrestador = :ips AND %5 AND %6 = :sector AND logAutomatico = TRUE")
            .arg(clase, t.producto, numero, t.tabla, meses, t.sector);
    };
    const QString mesAnt = QStringLiteral("%1 = :anoAnt AND %2 = :mesAnt").arg(t.ano, t.mes);
    const QString mesSig = QStringLiteral("%1 = :anoSig AND %2 = :mesSig").arg(t.ano, t.mes);
    // The server searches its index once for each month of an OR; the desktop
    // engine's search for an OR of two months reads every row of the
    // institution, so there each month has a branch of its own.
    const QString filasVecinas =
        d.esServidor()
            ? vecinas(QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                          .arg(mesAnt, QString::number(kFilaPrevia), QString::number(kFilaSiguiente)),
                      QStringLiteral("((%1) OR (%2))").arg(mesAnt, mesSig))
            : vecinas(QString::number(kFilaPrevia), mesAnt) + vecinas(QString::number(kFilaSiguiente), mesSig);
    // One row: whether the month before has movements that would give it its
    // rows should it have none (n0), and whether the institution has lots stored
    // without a sector to repair first (n1). Each test stops at its first row.
    const QString estados =
        QStringLiteral(" UNION ALL SELECT %4, NULL, NULL, NULL, CASE WHEN EXISTS (SELECT 1 FROM tblKardMoviInst m "
                       "INNER JOIN %1 c ON c.%2 = m.strCodProd WHERE m.strCodPrestador = :ips AND m.strSector = "
                       ":sector AND %3) THEN 1 ELSE 0 END, CASE WHEN EXISTS (SELECT 1 FROM tblKardeencabeinst h "
                       "WHERE h.strCodPrestador = :ips AND h.strSector NOT IN ('O', 'P') AND NOT EXISTS (SELECT 1 FROM "
                       "tblKardeencabeinst o WHERE o.strCodPrestador = h.strCodPrestador AND o.strCodProducto = "
                       "h.strCodProducto AND o.strNroLote = h.strNroLote AND o.strSector = 'O')) THEN 1 ELSE 0 END, "
                       "NULL, NULL, NULL, NULL, NULL%5")
            .arg(t.catalogo, t.codCatalogo, condicionMesMovimientos(d), QString::number(kEstados), numero);
    // The sums of consultaSumas as a branch of their own (no subquery to go
    // through): units (n0), and the concept, sense and catalogue class of each
    // group as the codes sumaDeTextos gives them (n1, n2, n3), so that no text is
    // handed over per group. A group has at least one movement: no count.
    const QString sumas = QStringLiteral(" UNION ALL SELECT %1, m.strCodProd, NULL, NULL, "
                                         "SUM(m.lngCantiuni), CASE tm.strConcepto WHEN 'E' THEN 0 WHEN 'D' THEN 1 "
                                         "WHEN 'A' THEN 2 WHEN 'P' THEN 3 ELSE -1 END, CASE tm.strOperaConcepto "
                                         "WHEN 'S' THEN %4 WHEN 'R' THEN %5 ELSE 0 END, %2, NULL, NULL, NULL%3")
                              .arg(QString::number(kSuma),
                                   c.tipo == QLatin1String("J")
                                       ? QStringLiteral("CASE WHEN c.strTipoInsumo = 'J' THEN 1 ELSE 0 END")
                                       : QStringLiteral("0"),
                                   numero, QString::number(kSumaUnidades), QString::number(kRestaUnidades)) +
                          desdeSumas(c, t, d, {QStringLiteral(":ips"), QStringLiteral(":sector"), QStringLiteral(":anoMes")});
    // Each value bound once, named by its number wherever it is needed (the
    // longer names first: ":anoAnt" before ":ano").
    QString texto = filasMes + filasVecinas + estados + sumas;
    const std::pair<const char*, ValorLectura> nombres[] = {
        {":anoAnt", kVAnoAnt}, {":mesAnt", kVMesAnt}, {":anoSig", kVAnoSig}, {":mesSig", kVMesSig},
        {":anoMes", kVAnoMes}, {":ano", kVAno},       {":mes", kVMes},       {":sector", kVSector},
        {":ips", kVIps}};
    for (const auto& [nombre, valor] : nombres)
        texto.replace(QLatin1String(nombre), marca(valor));
    return texto;
}

// A load that would write nothing -- no lot without sector to repair, the
// previous month's and the month's rows already there, the open rows' figures
// already what the kardex says -- is answered by that one statement, outside any
// transaction (one statement reads one consistent state). Anything to write
// leaves `resuelta` false and the caller takes the full path, which reads again
// inside its transaction. A repeated load, and the review of a closed month,
// thus cost one round trip.
bool cargaDeUnaLectura(const Contexto& c, const TablaResumen& t, int ano, int mes, CargaMes& r, bool& resuelta)
{
    resuelta = false;
    int anoAnt = 0, mesAnt = 0, anoSig = 0, mesSig = 0;
    mesAnterior(ano, mes, anoAnt, mesAnt);
    mesSiguiente(ano, mes, anoSig, mesSig);
    const Dialecto d = Dialecto::de(gConexion);
    // The text depends only on the kind and the engine: built once.
    static QHash<QString, QString> textos;
    const QString clave = c.tipo + QLatin1Char(gConexion.motor());
    auto texto = textos.constFind(clave);
    if (texto == textos.cend())
        texto = textos.insert(clave, consultaUnaLectura(c, t));

    // The month's rows as read, with what places them in the order of the names.
    struct DelMes {
        FilaCierre fila;
        bool enCatalogo = false;
        bool nombreNulo = false;
        qint64 numero = 0;  // the server's place in the order
    };
    QList<DelMes> delMes;
    QList<Suma> sumasMes;
    QStringList previos;
    QList<Existente> existentes;
    QHash<QString, qint64> saldoPrevio;  // the smallest stored balance per product, NULLs left out
    bool hayPrevias = false, previoCerrado = true, haySiguientes = false, siguienteCerrado = true;
    bool movimientosAntes = true;
    bool cerrado = true;
    bool loteSinSector = false;
    // In the order of ValorLectura.
    QVariantList valores{ano, mes, c.sector, c.ips, anoAnt, mesAnt, anoSig, mesSig, anoMesTexto(ano, mes)};
    valores += valoresMesMovimientos(anoAnt, mesAnt);
    const bool ok = gConexion.recorrerCursor(
        *texto,
        valores,
        [&](const FilaCursor& f) {
            switch (f.entero(kClave)) {
            case kFilaMes: {
                DelMes m;
                FilaCierre& x = m.fila;
                x.producto = f.texto(kProducto);
                x.nombre = f.texto(kTexto);
                x.saldoAnt = f.entero(kN0);
                x.entradas = f.entero(kN1);
                x.distribuidas = f.entero(kN2);
                x.aplicadas = f.entero(kN3);
                x.perdidas = f.entero(kN4);
                x.saldoAct = f.entero(kN5);
                x.cerrado = f.logico(kCerrado);
                m.enCatalogo = f.entero(kN6) == 1;
                m.nombreNulo = f.esNulo(kTexto);
                m.numero = d.esServidor() ? f.entero(kN7) : 0;
                cerrado = cerrado && x.cerrado;
                existentes.append({x.producto, {x.entradas, x.distribuidas, x.aplicadas, x.perdidas}, x.cerrado});
                delMes << std::move(m);
                break;
            }
            case kFilaPrevia: {
                const QString p = f.texto(kProducto);
                hayPrevias = true;
                previoCerrado = previoCerrado && f.logico(kCerrado);
                if (f.entero(kN1) == 1 && !previos.contains(p))
                    previos << p;
                if (!f.esNulo(kN0)) {
                    const qint64 saldo = f.entero(kN0);
                    const auto it = saldoPrevio.find(p);
                    if (it == saldoPrevio.end())
                        saldoPrevio.insert(p, saldo);
                    else if (saldo < *it)
                        *it = saldo;
                }
                break;
            }
            case kFilaSiguiente:
                haySiguientes = true;
                siguienteCerrado = siguienteCerrado && f.entero(kN2) == 1;
                break;
            case kEstados:
                movimientosAntes = f.entero(kN0) == 1;
                loteSinSector = f.entero(kN1) == 1;
                break;
            case kSuma:
                sumasMes.append({f.texto(kProducto), int(f.entero(kN1)), int(f.entero(kN2)), f.entero(kN3) == 1,
                                 f.entero(kN0), 1});
                break;
            }
            return true;
        });
    if (!ok)
        return false;
    if (loteSinSector)
        return true;
    // A month without rows gets them made from its movements: the full path.
    if (!hayPrevias && movimientosAntes)
        return true;
    gMesCerrado = true;
    if (hayPrevias && !previoCerrado) {
        r.estado = EstadoMes::MesAnteriorAbierto;
        resuelta = true;
        return true;
    }
    if (delMes.isEmpty())
        return true;
    if (!cerrado) {
        // The rebuild would change nothing: sums and carried products are what the rows hold.
        previos.sort();
        if (!planear(c, sumasMes, previos, existentes).vacio())
            return true;
    } else if (!haySiguientes) {
        // A closed month with rows asks about the month after, which may get its rows made: the full path.
        bool alguna = false;
        for (const DelMes& m : delMes)
            alguna = alguna || m.enCatalogo;
        if (alguna)
            return true;
    }
    // In the order of the product names, as the engine sorts them.
    if (d.esServidor())
        std::sort(delMes.begin(), delMes.end(), [](const DelMes& a, const DelMes& b) { return a.numero < b.numero; });
    else
        std::stable_sort(delMes.begin(), delMes.end(), [](const DelMes& a, const DelMes& b) {
            if (a.nombreNulo != b.nombreNulo)
                return a.nombreNulo;
            const int nombre = compararComoEscritorio(a.fila.nombre, b.fila.nombre);
            return nombre != 0 ? nombre < 0 : compararComoEscritorio(a.fila.producto, b.fila.producto) < 0;
        });
    for (DelMes& m : delMes) {
        if (!m.enCatalogo)
            continue;  // a product missing from the catalogue is not shown
        FilaCierre& x = m.fila;
        if (!cerrado) {
            const auto it = saldoPrevio.constFind(x.producto);
            if (it != saldoPrevio.cend())
                x.saldoAnt = *it;
            x.saldoAct = x.saldoCalculado();
        }
        r.filas << std::move(x);
    }
    r.siguienteCerrado = cerrado && !r.filas.isEmpty() && siguienteCerrado;
    r.estado = cerrado ? EstadoMes::Cerrado : EstadoMes::Abierto;
    resuelta = true;
    return true;
}

}  // namespace

TablaResumen tablaDe(const QString& tipo)
{
    if (tipo == QLatin1String("J"))
        return {QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("intAñoResJer"), QStringLiteral("intMesResJer"),
                QStringLiteral("strCodJer"),          QStringLiteral("strTipoJer"),   QStringLiteral("tblInsumos"),
                QStringLiteral("strCodInsumo"),       QStringLiteral("strNomInsumo"), QStringLiteral("sp_IngresarResumenJer")};
    return {QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("intAñoResBiol"), QStringLiteral("intMesResBiol"),
            QStringLiteral("strCodBiol"),           QStringLiteral("strTipoBiol"),   QStringLiteral("tblBiologicos"),
            QStringLiteral("strCodBiol"),           QStringLiteral("strNomBiol"),    QStringLiteral("sp_IngresarResumenBiol")};
}

QDate fechaActual()
{
    return gFechaFijada.isValid() ? gFechaFijada : QDate::currentDate();
}

void establecerFechaActual(const QDate& fecha)
{
    gFechaFijada = fecha;
}

void mesAnterior(int ano, int mes, int& anoAnt, int& mesAnt)
{
    anoAnt = mes <= 1 ? ano - 1 : ano;
    mesAnt = mes <= 1 ? 12 : mes - 1;
}

void mesSiguiente(int ano, int mes, int& anoSig, int& mesSig)
{
    anoSig = mes >= 12 ? ano + 1 : ano;
    mesSig = mes >= 12 ? 1 : mes + 1;
}

int diasDelMes(int ano, int mes)
{
    return QDate(ano, mes, 1).daysInMonth();
}

CargaMes CargarMes(const Contexto& c, int ano, int mes)
{
    const QString ubicacion = QStringLiteral("frmCierreMes(Cargar_Grid_Insumos)");
    const TablaResumen t = tablaDe(c.tipo);
    CargaMes r;
    bool resuelta = false;
    if (!cargaDeUnaLectura(c, t, ano, mes, r, resuelta)) {
        Mostrar_Error(ubicacion);
        return r;
    }
    if (resuelta)
        return r;
    r = CargaMes();
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return r;
    }
    if (!repararSectores(c.ips)) {
        fallar(tx, ubicacion);
        return r;
    }
    // MesCerrado reports its own failures.
    const auto mesCerrado = [&](int a, int m, bool& conFilas, bool& correcto) {
        return MesCerrado(c.pais, c.region, c.depto, c.subReg, c.mpio, c.ips, c.tipo, c.sector, QString::number(a),
                          dosDigitos(m), conFilas, &correcto);
    };
    int anoAnt = 0, mesAnt = 0;
    mesAnterior(ano, mes, anoAnt, mesAnt);
    bool conFilas = false, correcto = true;
    const bool anteriorCerrado = mesCerrado(anoAnt, mesAnt, conFilas, correcto);
    if (!correcto) {
        tx.revertir();
        return r;
    }
    if (!anteriorCerrado && conFilas) {
        // The previous month's rows just made from its movements stay: they are what blocks.
        if (!tx.confirmar()) {
            fallar(tx, ubicacion);
            return r;
        }
        r.estado = EstadoMes::MesAnteriorAbierto;
        return r;
    }
    const bool cerrado = mesCerrado(ano, mes, conFilas, correcto);
    if (!correcto) {
        tx.revertir();
        return r;
    }
    if (!cerrado && !reconstruir(c, t, ano, mes)) {
        fallar(tx, ubicacion);
        return r;
    }
    if (!leerFilas(c, t, ano, mes, !cerrado, r.filas)) {
        fallar(tx, ubicacion);
        return r;
    }
    if (cerrado && !r.filas.isEmpty()) {
        int anoSig = 0, mesSig = 0;
        mesSiguiente(ano, mes, anoSig, mesSig);
        r.siguienteCerrado = mesCerrado(anoSig, mesSig, conFilas, correcto);
        if (!correcto) {
            tx.revertir();
            r.filas.clear();
            return r;
        }
    }
    if (!tx.confirmar()) {
        fallar(tx, ubicacion);
        r.filas.clear();
        return r;
    }
    r.estado = cerrado ? EstadoMes::Cerrado : EstadoMes::Abierto;
    return r;
}

ResultadoCierre CerrarMes(const Contexto& c, int ano, int mes, const QList<FilaCierre>& filas)
{
    const QString ubicacion = QStringLiteral("frmCierreMes(cmdAceptar_click)");
    const TablaResumen t = tablaDe(c.tipo);
    Conexion& cx = gConexion;
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return ResultadoCierre::Fallo;
    }
    const auto falla = [&] {
        fallar(tx, ubicacion);
        return ResultadoCierre::Fallo;
    };
    // Summary rows that name no institution or no product serve nobody.
    for (const QString& k : {QStringLiteral("B"), QStringLiteral("J")}) {
        const TablaResumen u = tablaDe(k);
        if (!cx.ejecutar(QStringLiteral("DELETE FROM %1 WHERE (strCodPrestador IS NULL OR strCodPrestador = '') OR "
                                        "(%2 IS NULL OR %2 = '')")
                             .arg(u.tabla, u.producto)))
            return falla();
    }
    if (filas.isEmpty())
        return tx.confirmar() ? ResultadoCierre::SinFilas : falla();

    // The shown rows, closed with the figures shown: one statement per few
    // hundred rows, the figures bound in a VALUES list. A product shown twice is
    // closed with the figures it was shown with last.
    QList<const FilaCierre*> cerrar;
    {
        QHash<QString, int> posicion;
        for (const FilaCierre& f : filas) {
            const auto it = posicion.constFind(f.producto);
            if (it != posicion.cend()) {
                cerrar[*it] = &f;
            } else {
                posicion.insert(f.producto, int(cerrar.size()));
                cerrar << &f;
            }
        }
    }
    constexpr int kPorSentencia = 500;
    for (int desde = 0; desde < cerrar.size(); desde += kPorSentencia) {
        const int hasta = qMin(int(cerrar.size()), desde + kPorSentencia);
        QStringList tuplas;
        QVariantList v{true};  // logCerrado, before the VALUES list
        for (int i = desde; i < hasta; ++i) {
            const FilaCierre& f = *cerrar[i];
            tuplas << QStringLiteral("(?, CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), "
                                     "CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER))");
            v << f.producto << f.saldoAnt << f.entradas << f.distribuidas << f.aplicadas << f.perdidas << f.saldoAct;
        }
        v << ano << mes << c.sector << true << c.ips;
        if (!cx.ejecutar(QStringLiteral("UPDATE %1 SET lngSaldo_Ant = v.column2, lngEntradas = v.column3, "
                                        "lngDistribuidas = v.column4, lngAplicadas = v.column5, lngPerdidas = "
                                        "v.column6, lngSaldo_Act = v.column7, logCerrado = ? FROM (VALUES %2) AS v "
                                        "WHERE %1.%3 = v.column1 AND %1.%4 = ? AND %1.%5 = ? AND %1.%6 = ? AND "
                                        "%1.logAutomatico = ? AND %1.strCodPrestador = ?")
                             .arg(t.tabla, tuplas.join(QStringLiteral(", ")), t.producto, t.ano, t.mes, t.sector),
                         v))
            return falla();
    }

    // Each closed row's balance opens the next month: the open automatic row of
    // the same place, product and sector takes it as Saldo_Ant and recomputes
    // Saldo_Act; where there is none, a row with no movement is added. The closed
    // rows of one place and product are one (the largest balance, should a
    // product have two).
    const Dialecto d = Dialecto::de(cx);
    int anoSig = 0, mesSig = 0;
    mesSiguiente(ano, mes, anoSig, mesSig);
    static const char* const kLugar[] = {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                         "strCodPrestador"};
    QStringList lugar, mismoLugar;
    for (const char* col : kLugar) {
        const QString k = QString::fromLatin1(col);
        lugar << k;
        if (k != QLatin1String("strCodPrestador"))
            mismoLugar << QStringLiteral("(n.%1 = p.%1 OR (n.%1 IS NULL AND p.%1 IS NULL))").arg(k);
    }
    const QString cerradas = QStringLiteral("(SELECT %1, %2 AS producto, %3 AS sector, MAX(COALESCE(lngSaldo_Act, 0)) "
                                            "AS saldo FROM %4 WHERE %5 = ? AND %6 = ? AND %3 = ? AND logAutomatico = ? "
                                            "AND logCerrado = ? AND strCodPrestador = ? GROUP BY %1, %2, %3) p")
                                 .arg(lugar.join(QStringLiteral(", ")), t.producto, t.sector, t.tabla, t.ano, t.mes);
    const QVariantList valoresCerradas{ano, mes, c.sector, true, true, c.ips};
    // Every closed row is the institution's: its code bound finds the next month's rows by index.
    const QString siguiente = QStringLiteral("n.strCodPrestador = ? AND n.%1 = ? AND n.%2 = ? AND n.%3 = p.producto AND "
                                             "n.%4 = p.sector AND n.logAutomatico = ? AND n.logCerrado = ? AND ")
                                  .arg(t.ano, t.mes, t.producto, t.sector) +
                              mismoLugar.join(QStringLiteral(" AND "));
    if (!cx.ejecutar(QStringLiteral("UPDATE %1 AS n SET lngSaldo_Ant = p.saldo, lngSaldo_Act = (p.saldo + "
                                    "COALESCE(lngEntradas, 0)) - (COALESCE(lngDistribuidas, 0) + "
                                    "COALESCE(lngAplicadas, 0) + COALESCE(lngPerdidas, 0)) FROM %2 WHERE %3")
                         .arg(t.tabla, cerradas, siguiente),
                     valoresCerradas + QVariantList{c.ips, anoSig, mesSig, true, false}))
        return falla();
    // The added row reads a missing place as empty, as the closing always has.
    QStringList lugarLeido;
    for (const QString& k : lugar)
        lugarLeido << QStringLiteral("COALESCE(p.%1, '')").arg(k);
    if (!cx.ejecutar(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, logAutomatico, lngSaldo_Ant, lngEntradas, "
                                    "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logCerrado) SELECT %7, "
                                    "CAST(? AS INTEGER), CAST(? AS INTEGER), p.producto, p.sector, %10, p.saldo, 0, 0, 0, 0, "
                                    "p.saldo, %11 FROM %8 WHERE NOT EXISTS (SELECT 1 FROM %1 n WHERE %9)")
                         .arg(t.tabla, lugar.join(QStringLiteral(", ")), t.ano, t.mes, t.producto, t.sector,
                              lugarLeido.join(QStringLiteral(", ")), cerradas, siguiente)
                         .arg(d.logico(true), d.logico(false)),
                     QVariantList{anoSig, mesSig} + valoresCerradas +
                         QVariantList{c.ips, anoSig, mesSig, true, false}))
        return falla();

    // Closing the current month: the current quantity of each closed product is
    // what its lots hold.
    const QDate hoy = fechaActual();
    if (ano == hoy.year() && mes == hoy.month() &&
        !cx.ejecutar(QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET %1 = (SELECT COALESCE(SUM(k.lngCantiActual), 0) "
                                    "FROM tblKardeencabeinst k WHERE k.strCodPrestador = ? AND k.strCodProducto = "
                                    "tblInsumos_CantiMinXIPS.strCodInsumo AND k.strSector = ?) WHERE strCodPrestador = ? "
                                    "AND strTipoInsumo = ? AND strCodInsumo IN (SELECT %2 FROM %3 WHERE %4 = ? AND "
                                    "%5 = ? AND %6 = ? AND logAutomatico = ? AND logCerrado = ? AND strCodPrestador = ?)")
                         .arg(c.sector == QLatin1String("P") ? QStringLiteral("lngCantiActual_Pri")
                                                             : QStringLiteral("lngCantiActual_Ofi"),
                              t.producto, t.tabla, t.ano, t.mes, t.sector),
                     QVariantList{c.ips, c.sector, c.ips, c.tipo} + valoresCerradas))
        return falla();
    return tx.confirmar() ? ResultadoCierre::Cerrado : falla();
}

bool DeshacerCierre(const Contexto& c, int ano, int mes)
{
    const QString ubicacion = QStringLiteral("frmCierreMes(cmdDeshacer_click)");
    const TablaResumen t = tablaDe(c.tipo);
    Conexion& cx = gConexion;
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // The month open again.
    QString sql = QStringLiteral("UPDATE %1 SET logCerrado = ? WHERE").arg(t.tabla);
    QVariantList v{false};
    condicionLugar(sql, v, t, c);
    sql += QStringLiteral(" AND %1 = ? AND %2 = ? AND logAutomatico = ?").arg(t.ano, t.mes);
    v << ano << mes << true;
    if (!cx.ejecutar(sql, v))
        return fallar(tx, ubicacion);

    // The rows the closing carried into the next month, where nothing moved since.
    int anoSig = 0, mesSig = 0;
    mesSiguiente(ano, mes, anoSig, mesSig);
    sql = QStringLiteral("DELETE FROM %1 WHERE").arg(t.tabla);
    v.clear();
    condicionLugar(sql, v, t, c);
    sql += QStringLiteral(" AND %1 = ? AND %2 = ? AND logAutomatico = ? AND logCerrado = ? AND "
                          "COALESCE(lngEntradas, 0) = 0 AND COALESCE(lngDistribuidas, 0) = 0 AND "
                          "COALESCE(lngAplicadas, 0) = 0 AND COALESCE(lngPerdidas, 0) = 0")
               .arg(t.ano, t.mes);
    v << anoSig << mesSig << true << false;
    if (!cx.ejecutar(sql, v))
        return fallar(tx, ubicacion);

    // The month's adjustment lots: their movements of the month, and the header
    // once no movement of it is left.
    const Dialecto d = Dialecto::de(cx);
    const QString desde = anoMesTexto(ano, mes) + QStringLiteral("/01");
    const QString hasta = anoMesTexto(ano, mes) + QStringLiteral("/31");
    bool ok = true;
    const Filas lotes = cx.consultar(
        QStringLiteral("SELECT strCodPrestador, strCodProducto, strNroLote FROM tblKardeencabeinst WHERE "
                       "strTipoInsumo = ? AND %1 = ? AND strCodPrestador = ? AND strSector = ? AND dtmFechaRecep = ? "
                       "ORDER BY strCodProducto, strNroLote")
            .arg(d.subcadena(QStringLiteral("strNroLote"), 1, 9)),
        {c.tipo, QStringLiteral("AJ_CIERRE"), c.ips, c.sector, anoMesTexto(ano, mes) + QStringLiteral("/30")}, &ok);
    if (!ok)
        return fallar(tx, ubicacion);
    for (const Fila& l : lotes) {
        const QVariantList lote{l.texto(u"strCodPrestador"), l.texto(u"strCodProducto"), l.texto(u"strNroLote"),
                                c.sector};
        if (!cx.ejecutar(QStringLiteral("DELETE FROM tblKardMoviInst WHERE strCodPrestador = ? AND strCodProd = ? "
                                        "AND strNroLote = ? AND strSector = ? AND strFechamov >= ? AND "
                                        "strFechamov <= ?"),
                         lote + QVariantList{desde, hasta}))
            return fallar(tx, ubicacion);
        if (!cx.ejecutar(QStringLiteral("DELETE FROM tblKardeencabeinst WHERE strCodPrestador = ? AND "
                                        "strCodProducto = ? AND strNroLote = ? AND strSector = ? AND "
                                        "dtmFechaRecep >= ? AND dtmFechaRecep <= ? AND NOT EXISTS (SELECT 1 FROM "
                                        "tblKardMoviInst m WHERE m.strCodPrestador = tblKardeencabeinst.strCodPrestador "
                                        "AND m.strCodProd = tblKardeencabeinst.strCodProducto AND m.strNroLote = "
                                        "tblKardeencabeinst.strNroLote AND m.strSector = tblKardeencabeinst.strSector)"),
                         lote + QVariantList{desde, hasta}))
            return fallar(tx, ubicacion);
    }
    if (!tx.confirmar())
        return fallar(tx, ubicacion);
    return true;
}

bool DeshacerTodos(const Contexto& c)
{
    const QString ubicacion = QStringLiteral("frmCierreMes(cmdDeshacerTodo)");
    const TablaResumen t = tablaDe(c.tipo);
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return false;
    }
    QString sql = QStringLiteral("UPDATE %1 SET logCerrado = ? WHERE").arg(t.tabla);
    QVariantList v{false};
    condicionLugar(sql, v, t, c);
    sql += QStringLiteral(" AND logAutomatico = ? AND logCerrado = ?");
    v << true << true;
    if (!gConexion.ejecutar(sql, v) || !tx.confirmar())
        return fallar(tx, ubicacion);
    return true;
}

// ---------------------------------------------------------------- the month to close next

namespace {

QString joinCatalogo(const TablaResumen& t)
{
    return QStringLiteral("tblKardMoviInst m INNER JOIN %1 c ON m.strCodProd = c.%2").arg(t.catalogo, t.codCatalogo);
}

}  // namespace

qint64 contarMovimientos(const Contexto& c)
{
    bool ok = true;
    const QVariant n = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) AS TOTAL_REGS FROM %1 WHERE m.strCodPrestador = ? AND m.strSector = ?")
            .arg(joinCatalogo(tablaDe(c.tipo))),
        {c.ips, c.sector}, &ok);
    return ok ? n.toLongLong() : -1;
}

bool ultimoMesCerrado(const Contexto& c, int& ano, int& mes, bool& hay)
{
    const TablaResumen t = tablaDe(c.tipo);
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT %1 AS ANIO, %2 AS MES FROM %3 WHERE %4 = ? AND logAutomatico = ? AND logCerrado = ? "
                       "AND strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND strCodPrestador = ? "
                       "ORDER BY %1 DESC, %2 DESC")
            .arg(t.ano, t.mes, t.tabla, t.sector),
        {c.sector, true, true, c.pais, c.depto, c.mpio, c.ips}, &ok);
    hay = ok && f.has_value();
    if (hay) {
        ano = int(f->entero(u"ANIO"));
        mes = int(f->entero(u"MES"));
    }
    return ok;
}

bool fechaMenorMovimiento(const Contexto& c, QString& fecha)
{
    bool ok = true;
    const QVariant v = gConexion.escalar(
        QStringLiteral("SELECT MIN(m.strFechamov) AS FECHA_MENOR FROM %1 WHERE m.strCodPrestador = ? AND "
                       "m.strSector = ?")
            .arg(joinCatalogo(tablaDe(c.tipo))),
        {c.ips, c.sector}, &ok);
    fecha = v.isNull() ? QString() : v.toString();
    return ok;
}

bool fechaMayorMovimiento(QString& fecha)
{
    bool ok = true;
    const QVariant v =
        gConexion.escalar(QStringLiteral("SELECT MAX(strFechamov) AS FECHA_MAYOR FROM tblKardMoviInst"), {}, &ok);
    fecha = v.isNull() ? QString() : v.toString();
    return ok;
}

bool primerMesAbierto(const Contexto& c, int& ano, int& mes, bool& hay)
{
    const TablaResumen t = tablaDe(c.tipo);
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT %1 AS Anio, %2 AS Mes FROM %3 WHERE %4 = ? AND logAutomatico = ? AND logCerrado = ? "
                       "AND strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND strCodPrestador = ? "
                       "GROUP BY %1, %2 ORDER BY %1, %2")
            .arg(t.ano, t.mes, t.tabla, t.sector),
        {c.sector, true, false, c.pais, c.depto, c.mpio, c.ips}, &ok);
    hay = ok && f.has_value();
    if (hay) {
        ano = int(f->entero(u"Anio"));
        mes = int(f->entero(u"Mes"));
    }
    return ok;
}

bool Ultimo_Mes_Pendiente(const QString& ips, const QString& tipo, const QString& sector, int ano, int mes)
{
    const TablaResumen t = tablaDe(tipo);
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT %1 AS ANIO, %2 AS MES FROM %3 WHERE strCodPrestador = ? "
                                                        "AND %4 = ? ORDER BY %1 DESC, %2 DESC")
                                             .arg(t.ano, t.mes, t.tabla, t.sector),
                                         {ips, sector}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCierreMes(Ultimo_Mes_Pendiente)"));
        return false;
    }
    return f && f->entero(u"ANIO") == ano && f->entero(u"MES") == mes;
}

}  // namespace vk::CierreMes
