/*
 * Writes and reads the kardex tables for the rest of the module. The two insert functions hand
 * their values to stored-procedure wrappers, adding only what can be derived here, such as the
 * value balance and the recording date. InsertarActualizar_Lote_KardexEncabezado builds on the
 * header insert when there is no row to update. Nothing here opens a transaction, so writes that
 * belong together need one from the caller.
 */
#include "ModInsumos.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "procedimientos/Procedimientos.h"

#include <QDate>

namespace vk::ModInsumos {

// The units are converted before the product is taken, so the multiplication is done in floating
// point: 40 units at 12.5 give 500.
double SaldoValor(qint32 saldoUnidades, double valorUnitario)
{
    return double(saldoUnidades) * valorUnitario;
}

// Passes the codes on unchanged. Turning an empty presentation or form into "00" is left to the
// callers.
bool InsertarKardexEncab(const QString& ips, const QString& producto, const QString& presentacion,
                         int cantidadPresentacion, const QString& forma, const QString& lote,
                         const QString& tipoInsumo, bool prellenado, const QString& laboratorio,
                         const QString& fechaVencimiento, const QString& fechaRecepcion, double valorUnitario,
                         const QString& sector, qint32 cantidadActual)
{
    return sp_Ingresar_KardexEncab(ips, producto, presentacion, cantidadPresentacion, forma, lote, tipoInsumo,
                                   prellenado, laboratorio, fechaVencimiento, fechaRecepcion, valorUnitario, sector,
                                   cantidadActual);
}

// The value balance is worked out here from the unit balance, so the two cannot disagree in one
// row. `saldoUnidades` is the balance after the movement, and the caller must already have chosen
// the consecutive.
bool InsertarKardexMov(const QString& ips, const QString& producto, const QString& lote,
                       const QString& laboratorio, const QString& fechaMovimiento, const QString& tipoMovimiento,
                       qint32 unidades, double valorUnitario, qint32 saldoUnidades, const QString& usuario,
                       qint32 consecutivo, const QString& observaciones, const QString& sector)
{
    return sp_Ingresar_KardexMov(ips, producto, lote, laboratorio, fechaMovimiento, tipoMovimiento, unidades,
                                 valorUnitario, saldoUnidades, SaldoValor(saldoUnidades, valorUnitario),
                                 usuario.left(50), consecutivo, observaciones, sector,
                                 textoFecha(QDate::currentDate()));
}

// Has three outcomes: update the header, create it as a copy of another sector's, or create it
// nearly empty. The quantity stored is `cantidadActual` in all three.
bool InsertarActualizar_Lote_KardexEncabezado(const QString& ips, const QString& producto, const QString& sector,
                                              const QString& lote, qint32 cantidadActual)
{
    // The sector is left out of this condition because the uses differ: the count and the update
    // add the given sector, while the search for a header to copy adds the other one or none.
    const QString donde = QStringLiteral(" WHERE strCodPrestador = ? AND strCodProducto = ? AND strNroLote = ?");
    bool ok = true;
    const QVariant hay = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM tblKardeencabeinst") + donde + QStringLiteral(" AND strSector = ?"),
        {ips, producto, lote, sector}, &ok);
    if (!ok)
        return false;
    // Only the quantity is touched, so the header keeps its expiry date, laboratory and unit
    // value.
    if (hay.toLongLong() > 0)
        return gConexion.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = ?") + donde +
                                      QStringLiteral(" AND strSector = ?"),
                                  {cantidadActual, ips, producto, lote, sector});

    // A copy of the lot's header in the other sector.
    QString sql = QStringLiteral("SELECT strCodPresen, intCantiPresen, strCodformaprod, strTipoInsumo, logBiolPrell,"
                                 " strCodlab, dtmFechaVenc, dtmFechaRecep, intValorUni FROM tblKardeencabeinst") +
                  donde;
    QVariantList valores{ips, producto, lote};
    // A missing "O" header looks for the "P" one and the reverse. For another sector value there
    // is no filter, and the ORDER BY below makes the choice repeatable when the lot has several
    // headers: the first by sector is copied.
    if (sector == QLatin1String("O") || sector == QLatin1String("P")) {
        sql += QStringLiteral(" AND strSector = ?");
        valores.append(sector == QLatin1String("O") ? QStringLiteral("P") : QStringLiteral("O"));
    }
    sql += QStringLiteral(" ORDER BY strSector");
    const std::optional<Fila> otra = gConexion.primeraFila(sql, valores, &ok);
    if (!ok)
        return false;
    if (!otra)
        return InsertarKardexEncab(ips, producto, QStringLiteral("00"), 0, QStringLiteral("00"), lote, QString(), false,
                                   QString(),
                                   QString(), QString(), 0.0, sector, cantidadActual);
    // Empty presentation and form codes are stored as "00" (none), as the lot writer keeps them.
    auto codigo = [](const QString& c) { return c.isEmpty() ? QStringLiteral("00") : c; };
    // The copied header's own quantity is not read, since each sector keeps its own balance: if
    // "P" holds 80 and "O" is being set to 25, the new "O" header starts at 25.
    return InsertarKardexEncab(ips, producto, codigo(otra->texto(u"strCodPresen")),
                               int(otra->entero(u"intCantiPresen")), codigo(otra->texto(u"strCodformaprod")), lote,
                               otra->texto(u"strTipoInsumo"), otra->logico(u"logBiolPrell"),
                               otra->texto(u"strCodlab"), otra->texto(u"dtmFechaVenc"),
                               otra->texto(u"dtmFechaRecep"), otra->real(u"intValorUni"), sector, cantidadActual);
}

// Any kind other than "B" is looked up in tblInsumos. The inner join drops headers whose product
// is not in the chosen catalogue, and the grouping turns a product with several lots into one
// name.
bool CargarCombo_InsumosKardex(const QString& tipoInsumo, const QString& sector, QStringList& nombres)
{
    nombres.clear();
    const bool biologico = tipoInsumo == QLatin1String("B");
    QString sql = biologico ? QStringLiteral("SELECT tblBiologicos.strNomBiol AS NomInsumo FROM tblKardeencabeinst"
                                             " INNER JOIN tblBiologicos ON tblKardeencabeinst.strCodProducto ="
                                             " tblBiologicos.strCodBiol")
                            : QStringLiteral("SELECT tblInsumos.strNomInsumo AS NomInsumo FROM tblKardeencabeinst"
                                             " INNER JOIN tblInsumos ON tblKardeencabeinst.strCodProducto ="
                                             " tblInsumos.strCodInsumo");
    QVariantList valores;
    if (!sector.isEmpty()) {
        sql += QStringLiteral(" WHERE tblKardeencabeinst.strSector = ?");
        valores.append(sector);
    }
    sql += biologico ? QStringLiteral(" GROUP BY tblBiologicos.strNomBiol ORDER BY tblBiologicos.strNomBiol")
                     : QStringLiteral(" GROUP BY tblInsumos.strNomInsumo ORDER BY tblInsumos.strNomInsumo");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    // The loop runs before the outcome is looked at, so callers must go by the return value; an
    // empty list alone does not tell a failure from a kardex without lots.
    for (const Fila& f : filas)
        nombres.append(f.texto(u"NomInsumo"));
    return ok;
}

}  // namespace vk::ModInsumos
