/*
 * Turns one typed movement into writes that depend on each other: the lot header, the movement
 * row, the stock figure and the monthly summary. GrabarMovimientoKardex owns the transaction and
 * takes the write lock, and grabar does the work inside it. Results travel forward in
 * ResultadoGrabacion: the new balance goes into the movement row, and the type's concept goes into
 * the summary. The order matters because the stock figure is a sum over the headers, including the
 * one just written. FijarExistenciaInsumo opens no transaction of its own, and the recalculation
 * uses it too.
 */
#include "GrabacionKardex.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "ModInsumos.h"
#include "MovimientoMensual.h"

#include <limits>

namespace vk::ModInsumos {

namespace {

// Placeholder order is institution, product, lot, sector. The header's SELECT and UPDATE share
// this text, so their bound values must end in that same order.
const QString kLote = QStringLiteral(" WHERE strCodPrestador = ? AND strCodProducto = ? AND strNroLote = ?"
                                     " AND strSector = ?");

QString oNinguno(const QString& codigo)
{
    return codigo.isEmpty() ? QStringLiteral("00") : codigo;
}

// Gives the location and the result in one expression and leaves Err() alone, so the error already
// pending reaches the caller. A null `ubicacion` is accepted.
RechazoGrabacion fallo(QString* ubicacion, const char* donde)
{
    if (ubicacion)
        *ubicacion = QString::fromLatin1(donde);
    return RechazoGrabacion::Fallo;
}

// Must run inside the caller's transaction. A return other than Ninguno can come after some rows
// are already written, and undoing them is left to the caller's rollback; `r` may then be partly
// filled.
RechazoGrabacion grabar(const MovimientoKardex& m, ResultadoGrabacion& r, QString* ubicacion)
{
    const char* const kAqui = "frmInsumos(cmdGrabar_Click)";
    bool ok = true;
    const std::optional<Fila> tipo = gConexion.primeraFila(
        QStringLiteral("SELECT strFormaOperacion, strConcepto, strOperaConcepto FROM tblTiposMovto"
                       " WHERE strcodTipoMov = ?"),
        {m.tipoMovimiento}, &ok);
    if (!ok)
        return fallo(ubicacion, kAqui);
    // An unknown type leaves these texts empty, so it ends in the same TipoMovimiento refusal as a
    // type whose sense is neither "S" nor "R".
    r.formaOperacion = tipo ? tipo->texto(u"strFormaOperacion") : QString();
    r.concepto = tipo ? tipo->texto(u"strConcepto") : QString();
    r.operaConcepto = tipo ? tipo->texto(u"strOperaConcepto") : QString();
    const bool suma = r.formaOperacion == QLatin1String("S");
    if (!suma && r.formaOperacion != QLatin1String("R"))
        return RechazoGrabacion::TipoMovimiento;

    // The lot's header, locked until the commit.
    const QVariantList clave{m.ips, m.producto, m.lote, m.sector};
    const Dialecto dialecto = Dialecto::de();
    const std::optional<Fila> encabezado = gConexion.primeraFila(
        dialecto.paraActualizar(QStringLiteral("SELECT lngCantiActual FROM tblKardeencabeinst") + kLote), clave, &ok);
    if (!ok)
        return fallo(ubicacion, kAqui);
    // A missing header counts as a balance of 0, so a lot cannot begin with a withdrawal: taking 5
    // gives -5 and is refused below.
    const qint64 antes = encabezado ? encabezado->entero(u"lngCantiActual") : 0;
    // The quantity is widened to 64 bits before it is negated or added, so neither step can
    // overflow. With 120 in the lot, an "R" of 30 leaves 90, and an "R" of 130 gives -10, which is
    // CantidadMayor.
    const qint64 despues = antes + (suma ? qint64(m.cantidad) : -qint64(m.cantidad));
    if (despues < 0)
        return RechazoGrabacion::CantidadMayor;
    // No database call has failed at this point, so the error is set by hand; otherwise Fallo
    // would reach the caller with no reason of its own in Err().
    if (despues > std::numeric_limits<qint32>::max()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("El saldo del lote excede el máximo que el kardex puede llevar"));
        return fallo(ubicacion, kAqui);
    }
    r.nuevoLote = !encabezado;
    r.saldoLote = qint32(despues);
    // An existing header changes only in its quantity. The presentation, laboratory, expiry date
    // and unit value in `m` are used only when the header is created, and the movement's date then
    // becomes its reception date.
    if (encabezado) {
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = ?") + kLote,
                                {r.saldoLote, m.ips, m.producto, m.lote, m.sector}))
            return fallo(ubicacion, kAqui);
    } else if (!InsertarKardexEncab(m.ips, m.producto, oNinguno(m.presentacion), m.cantidad, oNinguno(m.forma), m.lote,
                                    m.tipoInsumo, m.prellenado, m.laboratorio, m.fechaVencimiento,
                                    m.fechaMovimiento, m.valorUnitario, m.sector, r.saldoLote)) {
        return fallo(ubicacion, "ModInsumos(InsertarKardexEncab)");
    }

    // The next number of the lot: its highest, so that a lot with gaps never repeats one.
    const QVariant ultimo = gConexion.escalar(
        QStringLiteral("SELECT MAX(lngConsecutivo) FROM tblKardMoviInst WHERE strCodPrestador = ? AND strCodProd = ?"
                       " AND strNroLote = ? AND strSector = ?"),
        clave, &ok);
    if (!ok)
        return fallo(ubicacion, "frmInsumos(ActualizarKardexMovto)");
    // MAX over a lot without movements is null, which counts as 0 and makes the first number 1. A
    // lot holding 1, 2 and 5 gets 6, while counting its rows would have given 4.
    const qint64 consecutivo = (ultimo.isNull() ? 0 : ultimo.toLongLong()) + 1;
    if (consecutivo > std::numeric_limits<qint32>::max()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("El lote excede el número de movimientos que el kardex puede llevar"));
        return fallo(ubicacion, "frmInsumos(ActualizarKardexMovto)");
    }
    r.consecutivo = qint32(consecutivo);
    // The balance stored with the movement is the one after it, the same figure just written to
    // the header.
    if (!InsertarKardexMov(m.ips, m.producto, m.lote, m.laboratorio, m.fechaMovimiento, m.tipoMovimiento, m.cantidad,
                           m.valorUnitario, r.saldoLote, m.usuario, r.consecutivo, m.descripcion, m.sector))
        return fallo(ubicacion, "ModInsumos(InsertarKardexMov)");

    // The institution's stock of the product in the sector: the sum of its lots.
    const QVariant suma_ = gConexion.escalar(
        QStringLiteral("SELECT SUM(lngCantiActual) FROM tblKardeencabeinst WHERE strCodPrestador = ? AND"
                       " strCodProducto = ? AND strSector = ?"),
        {m.ips, m.producto, m.sector}, &ok);
    if (!ok)
        return fallo(ubicacion, "frmInsumos(ActualizarCantidadesActuales)");
    const qint64 existencia = suma_.toLongLong();
    // The stock is capped, where the lot balance above is refused. Two lots of 1,500,000,000 are
    // each valid, but their sum of 3,000,000,000 is stored as 2147483647.
    r.existencia = existencia > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max()
                                                                     : qint32(existencia);
    if (!FijarExistenciaInsumo(m.ips, m.producto, m.tipoInsumo, m.sector, r.existencia))
        return fallo(ubicacion, "frmInsumos(ActualizarCantidadesActuales)");

    // The month's automatic summary row.
    const int ano = m.fechaMovimiento.left(4).toInt();
    // Both parts are cut by position from "yyyy/MM/dd": "2024/03/15" gives 2024 and 3. Text in
    // another layout would send the quantity to the wrong month, and a part that is not a number
    // becomes 0.
    const int mes = m.fechaMovimiento.mid(5, 2).toInt();
    if (!ActualizarMovimientoBiol_Jer(m.tipoInsumo, m.pais, m.region, m.depto, m.subReg, m.mpio, m.ips, ano, mes,
                                      m.producto, m.sector, m.cantidad, r.concepto, r.operaConcepto, true))
        return fallo(ubicacion, "ModGeneral(ActualizarMovimientoBiol_Jer)");
    return RechazoGrabacion::Ninguno;
}

}  // namespace

// Tries the update first and inserts only when no row was touched. Only the given sector's column
// is rewritten, so the other sector's stock survives; a sector other than "O" goes to the
// non-official column.
bool FijarExistenciaInsumo(const QString& ips, const QString& producto, const QString& tipoInsumo,
                           const QString& sector, qint32 cantidad)
{
    const bool oficial = sector == QLatin1String("O");
    const QString columna = oficial ? QStringLiteral("lngCantiActual_Ofi") : QStringLiteral("lngCantiActual_Pri");
    qint64 afectadas = 0;
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET %1 = ? WHERE strCodPrestador = ? AND"
                                           " strCodInsumo = ?")
                                .arg(columna),
                            {cantidad, ips, producto}, &afectadas))
        return false;
    if (afectadas > 0)
        return true;
    // The new row takes the quantity in one sector only: 40 for "P" stores 0 official and 40
    // non-official. An empty product type is stored as "B".
    return gConexion.ejecutar(QStringLiteral("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo,"
                                             " lngCantMinima_Ofi, lngCantMinima_Pri, lngCantiActual_Ofi,"
                                             " lngCantiActual_Pri, strTipoInsumo) VALUES (?, ?, 0, 0, ?, ?, ?)"),
                              {ips, producto, oficial ? cantidad : 0, oficial ? 0 : cantidad,
                               tipoInsumo.isEmpty() ? QStringLiteral("B") : tipoInsumo});
}

RechazoGrabacion GrabarMovimientoKardex(const MovimientoKardex& m, ResultadoGrabacion& r, QString* ubicacion)
{
    // Cleared first, so that a result object used again carries nothing over from an earlier save.
    r = ResultadoGrabacion();
    Transaccion t;
    // The lock comes before the first read, because the balance and the next number are both
    // computed from what is read.
    if (!t.iniciada() || !Dialecto::bloquearEscritura(QStringLiteral("tblKardeencabeinst")))
        return fallo(ubicacion, "frmInsumos(cmdGrabar_Click)");
    const RechazoGrabacion resultado = grabar(m, r, ubicacion);
    if (resultado != RechazoGrabacion::Ninguno) {
        // Refusals are rolled back as well, although they come before any write, so the
        // transaction ends here on every result but Ninguno.
        t.revertir();
        return resultado;
    }
    // If the commit fails, `r` already holds the new balance and number although they were not
    // confirmed; callers may use it only after Ninguno.
    if (!t.confirmar())
        return fallo(ubicacion, "frmInsumos(cmdGrabar_Click)");
    return RechazoGrabacion::Ninguno;
}

}  // namespace vk::ModInsumos
