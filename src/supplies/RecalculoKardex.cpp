/*
 * Rebuilds balances, numbering and stock for a selection of lots from their stored movements. The
 * public functions lead to recalcularEnTransaccion, which opens one transaction, moves headers
 * without a sector to the official one, loads the movement senses and runs ejecutarRecalculo for
 * each sector. There a single ordered walk keeps a running balance, writes lot headers and queues
 * movement corrections in Reescrituras. Headers without movements are then deleted, and the stock
 * is summed from those that remain, so these steps cannot be swapped. Messages to the user come
 * only after the transaction has ended.
 */
#include "RecalculoKardex.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "GrabacionKardex.h"
#include "ModInsumos.h"
#include "Transacciones.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace vk::ModInsumos {

namespace {

const QString kUbicacion = QStringLiteral("ModInsumos(Recalcular_MoviKardex)");

// The condition of the run's selection over a table whose product column is given.
QString seleccion(const QString& columnaProducto, const QString& producto, const QString& lote,
                  QVariantList& valores, const QString& prefijo = QString())
{
    // The first two placeholders are the institution and the sector, so `valores` must already
    // hold those two, in that order, on entry. The product and the lot are added here only when
    // given; an empty one means no restriction.
    QString w = QStringLiteral(" WHERE %1strCodPrestador = ? AND %1strSector = ?").arg(prefijo);
    if (!producto.isEmpty()) {
        w += QStringLiteral(" AND %1%2 = ?").arg(prefijo, columnaProducto);
        valores.append(producto);
    }
    if (!lote.isEmpty()) {
        w += QStringLiteral(" AND %1strNroLote = ?").arg(prefijo);
        valores.append(lote);
    }
    return w;
}

// Headers of the selection without a sector become official, their movements with them.
bool repararSectores(const QString& ips, const QString& producto, const QString& lote)
{
    // The run's sector plays no part here: the repair covers the institution, narrowed only by
    // product and lot, and is done once before any sector is recalculated.
    QString sql = QStringLiteral("SELECT strCodProducto, strNroLote, strSector FROM tblKardeencabeinst"
                                 " WHERE strCodPrestador = ? AND (strSector = '' OR strSector IS NULL)");
    QVariantList valores{ips};
    if (!producto.isEmpty()) {
        sql += QStringLiteral(" AND strCodProducto = ?");
        valores.append(producto);
    }
    if (!lote.isEmpty()) {
        sql += QStringLiteral(" AND strNroLote = ?");
        valores.append(lote);
    }
    bool ok = true;
    // The list is read in full before the loop, which inserts into and deletes from the same
    // table.
    const Filas sinSector = gConexion.consultar(sql, valores, &ok);
    if (!ok)
        return false;
    for (const Fila& f : sinSector) {
        const QString prod = f.texto(u"strCodProducto"), nro = f.texto(u"strNroLote");
        const QString antes = f.texto(u"strSector");
        const QVariantList oficial{ips, prod, nro, QStringLiteral("O")};
        // When the lot already has an official header no copy is made: the movements join that
        // header, and its quantity is not changed here.
        const QVariant hay = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblKardeencabeinst WHERE"
                                                              " strCodPrestador = ? AND strCodProducto = ? AND"
                                                              " strNroLote = ? AND strSector = ?"),
                                               oficial, &ok);
        if (!ok)
            return false;
        // The official header is made first (a copy), so that the movements can move to it.
        if (hay.toLongLong() == 0 &&
            !gConexion.ejecutar(QStringLiteral("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto,"
                                               " strCodPresen, intCantiPresen, strCodformaprod, strNroLote,"
                                               " strTipoInsumo, logBiolPrell, strCodlab, dtmFechaVenc, dtmFechaRecep,"
                                               " intValorUni, strSector, lngCantiActual)"
                                               " SELECT strCodPrestador, strCodProducto, strCodPresen, intCantiPresen,"
                                               " strCodformaprod, strNroLote, strTipoInsumo, logBiolPrell, strCodlab,"
                                               " dtmFechaVenc, dtmFechaRecep, intValorUni, 'O', lngCantiActual"
                                               " FROM tblKardeencabeinst WHERE strCodPrestador = ? AND"
                                               " strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                                {ips, prod, nro, antes}))
            return false;
        // The old header goes last, after its movements have been moved to the official one.
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblKardMoviInst SET strSector = 'O' WHERE strCodPrestador = ?"
                                               " AND strCodProd = ? AND strNroLote = ? AND strSector = ?"),
                                {ips, prod, nro, antes}) ||
            !gConexion.ejecutar(QStringLiteral("DELETE FROM tblKardeencabeinst WHERE strCodPrestador = ? AND"
                                               " strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                                {ips, prod, nro, antes}))
            return false;
    }
    return true;
}

// Brings a balance into the 32-bit range of the header and stock quantities. The limits are tested
// before the conversion because a larger value would not survive it: 3,000,000,000 becomes
// 2147483647. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
qint32 aEntero32(double v)
{
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483647.0)
        return -2147483647;
    return qint32(std::llround(v));
}

// A movement as the walk reads it.
struct Movimiento {
    qint64 id = 0;
    QString producto, lote;
    // Keeps a null quantity apart from a stored 0: a 0 goes through the balance, while a null
    // leaves the row's balances as they were.
    bool sinUnidades = false;
    qint64 unidades = 0;
    double valorUni = 0;
    QString tipo;
    double saldoUni = 0, saldoValor = 0;
    qint64 consecutivo = 0;
};

// The rewrites of a run, applied together: a movement already right is left alone,
// so a second run writes nothing.
struct Reescrituras {
    // A flat list, so its size must stay at four times `cuenta`; aplicar cuts it by position.
    QVariantList filas;  // id, unit balance, value balance, consecutive; four per movement
    int cuenta = 0;

    // Queues a movement only if something in it changes. A null `saldo` means that the stored
    // balances stay and only the number may differ.
    void agregar(const Movimiento& m, qint64 consecutivo, const double* saldo)
    {
        const double nuevo = saldo ? *saldo : m.saldoUni;
        const double valor = saldo ? *saldo * m.valorUni : m.saldoValor;
        // Unit balances are compared exactly, but the value balance gets a margin of half a
        // hundredth, since a stored amount can differ from the computed one by rounding. A stored
        // 1.00 against a computed 0.999 differs by 0.001 and counts as right; without the margin
        // such rows would be rewritten on each run.
        if (m.consecutivo == consecutivo && m.saldoUni == nuevo && std::abs(m.saldoValor - valor) < 0.005)
            return;
        filas << m.id << nuevo << valor << consecutivo;
        ++cuenta;
    }

    // One statement per block of movements, each found by its row identity.
    bool aplicar()
    {
        // Limits the parameters in one statement: 200 movements bind 800 values. A run of 450
        // corrections goes out as 200, 200 and 50.
        constexpr int kBloque = 200;
        const Dialecto d = Dialecto::de();
        // A parameter inside a VALUES list has no column to take its type from, so each one is
        // cast to the type of the column it will update or be matched with.
        const QString fila = QStringLiteral("(CAST(? AS BIGINT), CAST(? AS %1), CAST(? AS %2), CAST(? AS %3))")
                                 .arg(d.tipoColumna(TipoColumna::Real), d.tipoColumna(TipoColumna::Moneda),
                                      d.tipoColumna(TipoColumna::Largo));
        // `desde` counts movements, not values, hence the factor of 4 in the slice below: the
        // block starting at movement 200 takes the values from position 800 on.
        for (int desde = 0; desde < cuenta; desde += kBloque) {
            const int n = std::min(kBloque, cuenta - desde);
            QStringList valores;
            for (int i = 0; i < n; ++i)
                valores.append(fila);
            // column1 to column4 are the names the database gives to the columns of VALUES. They
            // follow the order in which agregar appends, so a change there must be repeated here.
            if (!gConexion.ejecutar(
                    QStringLiteral("UPDATE tblKardMoviInst SET lngSaldoUni = v.column2, lngSaldoValor = v.column3,"
                                   " lngConsecutivo = v.column4 FROM (VALUES ") +
                        valores.join(QStringLiteral(", ")) +
                        QStringLiteral(") AS v WHERE tblKardMoviInst.lngIdMovimiento = v.column1"),
                    filas.mid(desde * 4, n * 4)))
                return false;
        }
        return true;
    }
};

// Looks among the biologicals first and then among the other supplies. It serves only the progress
// notice, so a product found in neither gives an empty name and does not stop the run.
QString nombreProducto(const QString& producto)
{
    bool ok = true;
    QString n = gConexion.escalar(QStringLiteral("SELECT strNomBiol FROM tblBiologicos WHERE strCodBiol = ?"),
                                  {producto}, &ok)
                    .toString();
    if (n.isEmpty())
        n = gConexion.escalar(QStringLiteral("SELECT strNomInsumo FROM tblInsumos WHERE strCodInsumo = ?"), {producto},
                              &ok)
                .toString();
    return n;
}

// The senses of the movement types ("S" adds, "R" takes), read once per run.
bool leerSentidos(QHash<QString, QString>& sentidos)
{
    bool ok = true;
    const Filas tipos =
        gConexion.consultar(QStringLiteral("SELECT strcodTipoMov, strFormaOperacion FROM tblTiposMovto"), {}, &ok);
    for (const Fila& t : tipos)
        sentidos.insert(t.texto(u"strcodTipoMov"), t.texto(u"strFormaOperacion"));
    return ok;
}

// One sector of a run, after the sector repair.
bool ejecutarRecalculo(const QString& ips, const QString& producto, const QString& sector, const QString& lote,
                       const QHash<QString, QString>& sentidos, AvisosRecalculo* avisos)
{
    bool ok = true;
    // The headers of the selection as they stand: only those that change are written,
    // and only when one has no movement is the deletion below run. They are read
    // before the movements: a header saved meanwhile by another workstation, if seen
    // here, has its movement seen below as well, since both are committed together.
    QHash<QString, qint64> cabeceras;
    // Starts with the headers of the selection and loses each lot the walk meets. What is left
    // only decides whether the deletion runs; the statement itself checks which headers have no
    // movement.
    QSet<QString> sinMovimientos;
    {
        QVariantList v{ips, sector};
        const QString w = seleccion(QStringLiteral("strCodProducto"), producto, lote, v);
        const Filas encabezados = gConexion.consultar(
            QStringLiteral("SELECT strCodProducto, strNroLote, lngCantiActual FROM tblKardeencabeinst") + w, v, &ok);
        if (!ok)
            return false;
        for (const Fila& e : encabezados) {
            // The line break between the parts keeps different pairs apart: product "1" with lot
            // "23" and product "12" with lot "3" would otherwise share a key. The walk must build
            // its keys in the same way.
            const QString clave = e.texto(u"strCodProducto") + QLatin1Char('\n') + e.texto(u"strNroLote");
            // A header without product or lot number matches no movement.
            const bool nulo = e.esNulo(u"strNroLote") || e.esNulo(u"strCodProducto");
            // The marker contains no line break, so it equals no lot's key and the walk cannot
            // remove it.
            sinMovimientos.insert(nulo ? QStringLiteral("\x01") : clave);
            // A null quantity is left out of the map, so the header does not pass for an unchanged
            // one and is written even when its balance comes to 0.
            if (!e.esNulo(u"lngCantiActual"))
                cabeceras.insert(clave, e.entero(u"lngCantiActual"));
        }
    }
    // The selection, lot by lot in stored consecutive order (the row identity breaks ties).
    QVariantList valores{ips, sector};
    const QString donde = seleccion(QStringLiteral("strCodProd"), producto, lote, valores, QStringLiteral("m."));
    // The join leaves out movements whose lot has no header in this sector. The order is
    // essential: rows of one lot must be adjacent for the walk to close each lot once, and their
    // sequence decides every balance.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT m.lngIdMovimiento, m.strCodProd, m.strNroLote, m.lngCantiuni, m.lngValorUni,"
                       " m.strCodTipomovi, m.lngSaldoUni, m.lngSaldoValor, m.lngConsecutivo"
                       " FROM tblKardMoviInst m INNER JOIN tblKardeencabeinst e ON m.strCodPrestador ="
                       " e.strCodPrestador AND m.strCodProd = e.strCodProducto AND m.strNroLote = e.strNroLote AND"
                       " m.strSector = e.strSector") +
            donde +
            QStringLiteral(" ORDER BY m.strCodProd, m.strNroLote, m.lngConsecutivo, m.lngIdMovimiento"),
        valores, &ok);
    if (!ok)
        return false;

    // Closes a lot. The stored quantity is compared with the balance after it is brought to 32
    // bits, the form in which it would be written, so a capped balance is not rewritten on each
    // run.
    auto escribirCabecera = [&](const QString& prod, const QString& nro, double saldo) {
        const auto it = cabeceras.constFind(prod + QLatin1Char('\n') + nro);
        if (it != cabeceras.constEnd() && *it == aEntero32(saldo))
            return true;
        return InsertarActualizar_Lote_KardexEncabezado(ips, prod, sector, nro, aEntero32(saldo));
    };
    Reescrituras reescrituras;
    const int total = int(filas.size());
    if (total > 0 && avisos)
        avisos->iniciar(total);
    // State of the walk: `abierto` is false until the first movement, `actual` is the first
    // movement of the current lot, `saldo` its running balance and `siguiente` the number for the
    // next row.
    bool abierto = false;
    Movimiento actual;
    double saldo = 0;
    qint64 siguiente = 0;
    QString nombre;
    int cuenta = 0;
    for (const Fila& f : filas) {
        Movimiento m;
        m.id = f.entero(u"lngIdMovimiento");
        m.producto = f.texto(u"strCodProd");
        m.lote = f.texto(u"strNroLote");
        m.sinUnidades = f.esNulo(u"lngCantiuni");
        m.unidades = f.entero(u"lngCantiuni");
        m.valorUni = f.real(u"lngValorUni");
        m.tipo = f.texto(u"strCodTipomovi");
        m.saldoUni = f.real(u"lngSaldoUni");
        m.saldoValor = f.real(u"lngSaldoValor");
        m.consecutivo = f.entero(u"lngConsecutivo");

        ++cuenta;
        if (avisos) {
            // Rows come sorted by product, so the name is queried once per product and not once
            // per movement. The first row needs its own test because `actual` is still empty, and
            // without a progress listener no name is queried.
            if (cuenta == 1 || m.producto != actual.producto)
                nombre = nombreProducto(m.producto);
            avisos->avanzar(cuenta, total, nombre, m.lote);
        }
        // The product is compared as well as the lot, because two products may use the same lot
        // number and are then separate lots.
        if (!abierto || m.producto != actual.producto || m.lote != actual.lote) {
            if (abierto && !escribirCabecera(actual.producto, actual.lote, saldo))
                return false;
            abierto = true;
            sinMovimientos.remove(m.producto + QLatin1Char('\n') + m.lote);
            actual = m;
            // The first movement opens the balance with its units, and its sense is not consulted.
            // Opening with 100, then "R" 30 and "S" 10, gives balances 100, 70 and 80, numbered 1,
            // 2 and 3 whatever gaps the stored numbers had.
            saldo = double(m.unidades);
            reescrituras.agregar(m, 1, &saldo);
            siguiente = 2;
            continue;
        }
        const auto sentido = sentidos.constFind(m.tipo);
        // The running balance passes over such a movement unchanged: after 70, a row of an unknown
        // type keeps its stored balances, and the next "S" of 10 still gives 80.
        if (m.sinUnidades || sentido == sentidos.constEnd()) {
            // Kept as it is, with the number the walk gives it.
            reescrituras.agregar(m, siguiente, nullptr);
            ++siguiente;
            continue;
        }
        // A known type with another sense does not move the balance, but unlike the case above its
        // row does receive the running balance.
        if (*sentido == QLatin1String("S"))
            saldo += double(m.unidades);
        else if (*sentido == QLatin1String("R"))
            saldo -= double(m.unidades);
        reescrituras.agregar(m, siguiente, &saldo);
        ++siguiente;
    }
    // Inside the loop a lot is closed by the first row of the next one, so the last lot has to be
    // closed here. With no movements at all there is nothing to close.
    if (abierto && !escribirCabecera(actual.producto, actual.lote, saldo))
        return false;
    // The corrections are written after the headers of their lots; the transaction around the run
    // keeps the two together, and a failure here undoes the headers too.
    if (!reescrituras.aplicar())
        return false;

    // Headers of the selection left without movements.
    QVariantList valoresEnc{ips, sector};
    const QString dondeEnc =
        seleccion(QStringLiteral("strCodProducto"), producto, lote, valoresEnc, QStringLiteral("e."));
    // The set spares the statement when each header had a movement. The first subquery repeats the
    // run's selection, so headers of other products, lots or sectors are not touched, and its
    // placeholders are the only ones, which is why `valoresEnc` is enough.
    if (!sinMovimientos.isEmpty() &&
        !gConexion.ejecutar(QStringLiteral("DELETE FROM tblKardeencabeinst WHERE EXISTS (SELECT 1 FROM"
                                           " tblKardeencabeinst e") +
                                dondeEnc +
                                QStringLiteral(" AND e.strCodPrestador = tblKardeencabeinst.strCodPrestador AND"
                                               " e.strCodProducto = tblKardeencabeinst.strCodProducto AND"
                                               " e.strNroLote = tblKardeencabeinst.strNroLote AND"
                                               " e.strSector = tblKardeencabeinst.strSector) AND NOT EXISTS"
                                               " (SELECT 1 FROM tblKardMoviInst m WHERE m.strCodPrestador ="
                                               " tblKardeencabeinst.strCodPrestador AND m.strCodProd ="
                                               " tblKardeencabeinst.strCodProducto AND m.strNroLote ="
                                               " tblKardeencabeinst.strNroLote AND m.strSector ="
                                               " tblKardeencabeinst.strSector)"),
                            valoresEnc))
        return false;

    // Each product's stock in the sector: the sum of its headers that remain.
    QVariantList valoresStock{ips, sector};
    // The lot is left out on purpose, because the stock covers the whole product. In a run on one
    // lot holding 30, with another lot of 50, the stock must become 80 and not 30.
    const QString dondeStock =
        seleccion(QStringLiteral("strCodProducto"), producto, QString(), valoresStock);
    // Runs after the deletion, so removed headers no longer count. MAX reduces the product type to
    // one value per product; it is used only if the stock row has to be created.
    const Filas totales = gConexion.consultar(
        QStringLiteral("SELECT strCodProducto, MAX(strTipoInsumo) AS TIPO, SUM(lngCantiActual) AS TOTAL"
                       " FROM tblKardeencabeinst") +
            dondeStock + QStringLiteral(" GROUP BY strCodProducto"),
        valoresStock, &ok);
    if (!ok)
        return false;
    // Must match the column FijarExistenciaInsumo chooses for the sector; otherwise the comparison
    // below would read one column while the write goes to the other.
    const QString columnaStock = sector == QLatin1String("O") ? QStringLiteral("lngCantiActual_Ofi")
                                                              : QStringLiteral("lngCantiActual_Pri");
    // Null stocks are kept out by the query, so such a product does not pass for unchanged and is
    // written even when its total is 0.
    QHash<QString, qint64> existencias;
    for (const Fila& e : gConexion.consultar(QStringLiteral("SELECT strCodInsumo, %1 AS CANTIDAD FROM"
                                                            " tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND"
                                                            " %1 IS NOT NULL")
                                                 .arg(columnaStock),
                                             {ips}, &ok))
        existencias.insert(e.texto(u"strCodInsumo"), e.entero(u"CANTIDAD"));
    if (!ok)
        return false;
    for (const Fila& t : totales) {
        const auto it = existencias.constFind(t.texto(u"strCodProducto"));
        if (it != existencias.constEnd() && *it == aEntero32(t.real(u"TOTAL")))
            continue;
        if (!FijarExistenciaInsumo(ips, t.texto(u"strCodProducto"), t.texto(u"TIPO"), sector,
                                   aEntero32(t.real(u"TOTAL"))))
            return false;
    }
    return true;
}

}  // namespace

namespace {

// Covers all the sectors with one transaction, so either every sector is recalculated or none is.
// After the first failure `bien` stays false, and the short-circuit skips the remaining work.
bool recalcularEnTransaccion(const QString& ips, const QString& producto, const QStringList& sectores,
                             const QString& lote, AvisosRecalculo* avisos)
{
    Transaccion t;
    QHash<QString, QString> sentidos;
    // The lock precedes the reads that the new balances depend on. The repair precedes the sectors
    // because it moves movements into "O", where the walk has to find them.
    bool bien = t.iniciada() && Dialecto::bloquearEscritura(QStringLiteral("tblKardeencabeinst")) &&
                repararSectores(ips, producto, lote) && leerSentidos(sentidos);
    for (const QString& sector : sectores)
        bien = bien && ejecutarRecalculo(ips, producto, sector, lote, sentidos, avisos);
    // One line per run, however many sectors it covers.
    bien = bien && AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("RECALCULÓ SALDOS KARDEX ")) &&
           t.confirmar();
    // A failed commit arrives here too, since it is the last term of the chain.
    if (!bien) {
        // The error is copied before the rollback and put back after it, so the caller gets the
        // reason for the failure whatever the rollback leaves in Err().
        const ErrorActual pendiente = Err();
        t.revertir();
        Err() = pendiente;
    }
    return bien;
}

}  // namespace

// Shows neither progress nor messages; on false the reason is in Err() for the caller to report.
bool Recalcular_MoviKardexEnCurso(const QString& ips, const QString& producto, const QString& sector,
                                  const QString& lote)
{
    return recalcularEnTransaccion(ips, producto, QStringList{sector}, lote, nullptr);
}

// With sector "O", product "BCG" and lot "A1" the text is "Kardex OFICIAL de BCG Lote A1
// Recalculado exitosamente ". The lot is named only along with a product, so a run on a lot alone
// reads like one on the whole sector.
QString mensajeRecalculo(const QString& sector, const QString& textoProducto, const QString& textoLote,
                         bool conProducto, bool conLote)
{
    QString m = sector == QLatin1String("O") ? QStringLiteral("Kardex OFICIAL ") : QStringLiteral("Kardex NO OFICIAL ");
    if (conProducto) {
        m += QStringLiteral("de ") + textoProducto + QLatin1Char(' ');
        if (conLote)
            m += QStringLiteral("Lote ") + textoLote + QLatin1Char(' ');
    }
    return m + QStringLiteral("Recalculado exitosamente ");
}

bool Recalcular_MoviKardex(const QString& ips, const QString& producto, const QString& sector, const QString& lote,
                           AvisosModulo& mensajes, const QString& textoProducto, const QString& textoLote,
                           AvisosRecalculo* avisos)
{
    return Recalcular_MoviKardex(ips, producto, QStringList{sector}, lote, mensajes, textoProducto, textoLote, avisos);
}

bool Recalcular_MoviKardex(const QString& ips, const QString& producto, const QStringList& sectores,
                           const QString& lote, AvisosModulo& mensajes, const QString& textoProducto,
                           const QString& textoLote, AvisosRecalculo* avisos)
{
    const bool bien = recalcularEnTransaccion(ips, producto, sectores, lote, avisos);
    // Called on success and on failure, before any message is given. It also runs when there was
    // no movement to walk and iniciar was not called, so a listener must accept it without a
    // start.
    if (avisos)
        avisos->terminar();
    if (!bien) {
        mensajes.fallar(kUbicacion);
        return false;
    }
    // One message per sector, given only once the shared transaction is confirmed, so no sector is
    // announced as done while another could still undo it.
    for (const QString& sector : sectores)
        mensajes.informar(mensajeRecalculo(sector, textoProducto, textoLote, !producto.isEmpty(), !lote.isEmpty()),
                          Icono::Informacion);
    return true;
}

}  // namespace vk::ModInsumos
