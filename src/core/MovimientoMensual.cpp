/*
 * Keeps the monthly movement summary of biologicals and syringes: it answers whether a month is
 * closed and posts kardex quantities to the month's row. Both public routines pick their table and
 * column names by kind through tablaDe, and build new rows with ParametrosResumenMoviBiol, whose
 * order the insert procedure expects. MesCerrado reads the month's automatic rows and, when there
 * are none, creates them at zero from the kardex in one transaction; it also sets the global
 * gMesCerrado. ActualizarMovimientoBiol_Jer tries an UPDATE first and inserts only when no row was
 * changed. Failures go through Err() and Mostrar_Error.
 */
#include "MovimientoMensual.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "GlobalesServicios.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "procedimientos/Procedimientos.h"

#include <array>

namespace vk {

namespace {

// Column names of the two summary tables.
struct TablaMovimiento {
    // `sector` is the summary column compared with the sector code, although its name in the table
    // begins with strTipo. `codCatalogo` is the catalogue's own key, which is joined to the kardex
    // product; for syringes it differs from the summary's product column (strCodInsumo against
    // strCodJer).
    QString tabla, ano, mes, producto, sector, catalogo, codCatalogo;
    QString spIngresar, spModificar;
};

// Any kind other than "B" is taken as syringes. MesCerrado chooses its prepared statement by the
// same test, so the two must stay in step.
TablaMovimiento tablaDe(const QString& tipo)
{
    if (tipo == QLatin1String("B"))
        return {QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("intAñoResBiol"),
                QStringLiteral("intMesResBiol"), QStringLiteral("strCodBiol"), QStringLiteral("strTipoBiol"),
                QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"),
                QStringLiteral("sp_IngresarResumenBiol"), QStringLiteral("sp_ModificarResumenBiol")};
    return {QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("intAñoResJer"), QStringLiteral("intMesResJer"),
            QStringLiteral("strCodJer"), QStringLiteral("strTipoJer"), QStringLiteral("tblInsumos"),
            QStringLiteral("strCodInsumo"), QStringLiteral("sp_IngresarResumenJer"),
            QStringLiteral("sp_ModificarResumenJer")};
}

// A summary row without institution is stored with none (NULL, or blanks from
// older data).
void condicionInstitucion(QString& sql, QVariantList& valores, const QString& columna, const QString& ips)
{
    // Appends one condition to `sql` and, only when there is an institution, one value to
    // `valores`. Call it at the point where the text and the values have reached the same
    // placeholder, or the later values shift.
    if (ips.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (%1 IS NULL OR TRIM(%1) = '')").arg(columna);
    } else {
        sql += QStringLiteral(" AND %1 = ?").arg(columna);
        valores.append(ips);
    }
}

}  // namespace

// The values are positional and many neighbours are plain ints, so two quantities swapped by a
// caller compile without complaint. The closing false is the Cerrado value: a row built from this
// list starts open.
QVariantList ParametrosResumenMoviBiol(const QString& pais, const QString& region, const QString& depto,
                                       const QString& subReg, const QString& mpio, const QString& ips, int ano,
                                       int mes, const QString& producto, const QString& sector, int saldoAnt,
                                       int entradas, int distribuidas, int aplicadas, int perdidas, int saldoAct,
                                       bool automatico)
{
    return {pais,    region,   depto,        subReg,    mpio,     ips,      ano,        mes,  producto,
            sector,  saldoAnt, entradas,     distribuidas, aplicadas, perdidas, saldoAct, automatico, false};
}

bool MesCerrado(const QString& pais, const QString& region, const QString& depto, const QString& subReg,
                const QString& mpio, const QString& ips, const QString& tipo, const QString& sector,
                const QString& ano, const QString& mes, bool& conFilas, bool* correcto, AvisosModulo* avisos)
{
    const QString ubicacion = QStringLiteral("ModGeneral(MesCerrado)");
    // Common exit for failures: the answer is false either way, and only `correcto` tells the
    // caller that it does not mean an open month. `conFilas` and gMesCerrado are still false on
    // each of these exits.
    const auto fallo = [correcto] {
        if (correcto)
            *correcto = false;
        return false;
    };
    if (correcto)
        *correcto = true;
    conFilas = false;
    // Despite its name this global follows `conFilas`, not the answer: it ends true for an open
    // month that has automatic rows.
    gMesCerrado = false;
    if (ano.trimmed().isEmpty() || mes.trimmed().isEmpty()) {
        const QString texto =
            QStringLiteral("Existe información inconsistente en el resumen mensual de ") +
            (tipo == QLatin1String("B") ? QStringLiteral("Biologicos") : QStringLiteral("Jeringas")) +
            (sector == QLatin1String("O") ? QStringLiteral(" Oficial") : QStringLiteral(" No Oficial"));
        if (avisos) {
            avisos->informar(texto, Icono::Critico);
        } else {
            // Mostrar_Error reports the pending error, so one has to be set first; no statement
            // has failed here.
            Err().fijar(ClaseError::Otro, texto);
            Mostrar_Error(ubicacion);
        }
        return fallo();
    }
    const TablaMovimiento t = tablaDe(tipo);
    const int nAno = ano.trimmed().toInt();
    const int nMes = mes.trimmed().toInt();
    const bool conIps = !ips.trimmed().isEmpty();
    const bool conSector = !sector.trimmed().isEmpty();

    // 1. The month's automatic rows. The statement of each kind and set of conditions is
    // made once: a vaccine's sector choice runs two of them.
    // Kept by kind (biological or syringe), with sector, with institution: index 4b + 2s + i.
    static const std::array<QString, 8> sentencias = [] {
        std::array<QString, 8> r;
        for (int k = 0; k < 8; ++k) {
            const TablaMovimiento tm = tablaDe(k & 4 ? QStringLiteral("B") : QStringLiteral("J"));
            // The placeholders are in the order flag, year, month, then sector and institution
            // when present. `valores` below is filled in that same order.
            r[size_t(k)] = QStringLiteral("SELECT logCerrado FROM %1 WHERE logAutomatico = ? AND %2 = ? AND %3 = ?")
                               .arg(tm.tabla, tm.ano, tm.mes);
            if (k & 2)
                r[size_t(k)] += QStringLiteral(" AND %1 = ?").arg(tm.sector);
            if (k & 1)
                r[size_t(k)] += QStringLiteral(" AND strCodPrestador = ?");
        }
        return r;
    }();
    // For example, "B" with a sector and no institution gives 4 + 2 + 0 = 6, the biological
    // statement that has the sector condition alone.
    const QString& sql =
        sentencias[size_t((tipo == QLatin1String("B") ? 4 : 0) + (conSector ? 2 : 0) + (conIps ? 1 : 0))];
    QVariantList valores{true, nAno, nMes};
    if (conSector)
        valores.append(sector);
    if (conIps)
        valores.append(ips);
    bool ok = true;
    int filas = 0;
    bool abierta = false;
    const bool leidas = gConexion.recorrerCursor(sql, valores, [&](const FilaCursor& f) {
        ++filas;
        // One open row is enough to make the month open. With rows closed, open, closed, `abierta`
        // turns true at the second and stays so, and the answer is false.
        abierta = abierta || !f.logico(0);
        return true;
    });
    if (!leidas) {
        Mostrar_Error(ubicacion);
        return fallo();
    }
    if (filas > 0) {
        // Rows were found, so nothing is created, whether they are open or closed.
        conFilas = gMesCerrado = true;
        return !abierta;
    }

    // 2. No rows yet: the products of that kind moved in the month get theirs.
    if (pais.trimmed().isEmpty())
        return false;
    const Dialecto d = Dialecto::de(gConexion);
    // The join with the catalogue keeps only the products of this kind. DISTINCT works on the
    // pair, so a product moved in both sectors gives two rows.
    QString sqlMov = QStringLiteral("SELECT DISTINCT m.strCodProd, m.strSector FROM tblKardMoviInst m "
                                    "INNER JOIN %1 c ON c.%2 = m.strCodProd WHERE %3 = ?")
                         .arg(t.catalogo, t.codCatalogo, d.subcadena(QStringLiteral("m.strFechamov"), 1, 7));
    // The month is padded to two digits to match the first seven characters of the movement date:
    // year "2024" and month "3" give "2024/03".
    QVariantList valMov{QStringLiteral("%1/%2").arg(ano.trimmed()).arg(nMes, 2, 10, QLatin1Char('0'))};
    if (conSector) {
        sqlMov += QStringLiteral(" AND m.strSector = ?");
        valMov.append(sector);
    }
    if (conIps) {
        sqlMov += QStringLiteral(" AND m.strCodPrestador = ?");
        valMov.append(ips);
    }
    sqlMov += QStringLiteral(" ORDER BY m.strCodProd, m.strSector");
    const Filas productos = gConexion.consultar(sqlMov, valMov, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return fallo();
    }
    if (productos.isEmpty())
        return false;
    // The rows are created together or not at all. A partial set would be found by step 1 on the
    // next call, and the products left out would never get their row here.
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return fallo();
    }
    for (const Fila& p : productos) {
        const QVariantList v = ParametrosResumenMoviBiol(pais, region, depto, subReg, mpio, ips, nAno, nMes,
                                                         p.texto(u"strCodProd"), p.texto(u"strSector"), 0, 0, 0, 0, 0,
                                                         0, true);
        if (!procedimientos::ejecutarProcedimiento(t.spIngresar, v)) {
            // The transaction is still open at this point, so the message is kept until it ends.
            Mostrar_Error(ubicacion);
            return fallo();
        }
    }
    if (!tx.confirmar()) {
        Mostrar_Error(ubicacion);
        return fallo();
    }
    conFilas = gMesCerrado = true;
    // The rows just created are open, so the month is not closed; `correcto` stays true.
    return false;
}

// Quantities are posted as a change to the stored figures, so calling twice for one movement
// counts it twice. The statements run on `c`, which lets the caller make this part of its own
// transaction.
bool ActualizarMovimientoBiol_Jer(const QString& tipo, const QString& pais, const QString& region,
                                  const QString& depto, const QString& subReg, const QString& mpio,
                                  const QString& ips, int ano, int mes, const QString& producto,
                                  const QString& sector, int cantidad, const QString& concepto,
                                  const QString& operacion, bool automatico, Conexion& c)
{
    const QString ubicacion = QStringLiteral("ModGeneral(ActualizarMovimientoBiol_Jer)");
    const TablaMovimiento t = tablaDe(tipo);

    // The concept's column, and how it changes.
    QString columna;
    if (concepto == QLatin1String("E"))
        columna = QStringLiteral("lngEntradas");
    else if (concepto == QLatin1String("A"))
        columna = QStringLiteral("lngAplicadas");
    else if (concepto == QLatin1String("D"))
        columna = QStringLiteral("lngDistribuidas");
    else if (concepto == QLatin1String("P"))
        columna = QStringLiteral("lngPerdidas");
    const bool sumar = operacion == QLatin1String("S");
    const bool restar = operacion == QLatin1String("R");
    // With an empty `columna` no concept matches: an existing row only has its nulls turned to 0
    // and its balance recomputed, and a missing one is inserted with zeros. An unknown concept
    // ends the same way.
    if (!sumar && !restar)
        columna.clear();

    // Two workstations may post the same product in the same month at once: the
    // row is changed in one statement, from what it holds when the statement runs
    // (the server locks the row meanwhile), never from a value read earlier.
    QVariantList valores;
    // Returns the SQL for a column's new value and, for the column being changed, also appends its
    // bound values. Each call must therefore be followed by placing its text in the statement, in
    // the same order.
    auto nuevoValor = [&](const QString& col) {
        const QString actual = QStringLiteral("COALESCE(%1, 0)").arg(col);
        if (col != columna)
            return actual;
        if (sumar) {
            valores << cantidad;
            return QStringLiteral("(%1 + ?)").arg(actual);
        }
        // Taking away more than the column holds leaves it as it is.
        valores << cantidad << cantidad;
        // With 10 stored, taking away 4 leaves 6, and taking away 12 leaves 10. The quantity is
        // bound twice, for the comparison and for the subtraction.
        return QStringLiteral("(CASE WHEN %1 >= ? THEN %1 - ? ELSE %1 END)").arg(actual);
    };
    // Entries must stay first: the balance loop below adds the first column and subtracts the
    // others.
    const QStringList conceptos{QStringLiteral("lngEntradas"), QStringLiteral("lngDistribuidas"),
                                QStringLiteral("lngAplicadas"), QStringLiteral("lngPerdidas")};
    QStringList asignaciones{QStringLiteral("lngSaldo_Ant = COALESCE(lngSaldo_Ant, 0)")};
    for (const QString& col : conceptos)
        asignaciones << col + QStringLiteral(" = ") + nuevoValor(col);
    // The balance from the new figures (the values are bound in the order they appear).
    QString saldo = QStringLiteral("lngSaldo_Act = COALESCE(lngSaldo_Ant, 0)");
    // In standard SQL the right-hand sides of a SET read the row as it was before the update, so
    // the balance repeats each new-value expression instead of naming the column. Previous balance
    // 20, entries 10 plus 5, distributed 3, applied 4 and losses 1 give 20 + 15 - 3 - 4 - 1 = 27.
    for (int i = 0; i < conceptos.size(); ++i)
        saldo += (i == 0 ? QStringLiteral(" + ") : QStringLiteral(" - ")) + nuevoValor(conceptos[i]);
    asignaciones << saldo;
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? "
                                 "AND strCodSubReg = ? AND strCodMpio = ?")
                      .arg(t.tabla, asignaciones.join(QStringLiteral(", ")));
    // The values of the SET part are already in the list; those of the WHERE follow, in the order
    // of its conditions.
    valores << pais << region << depto << subReg << mpio;
    condicionInstitucion(sql, valores, QStringLiteral("strCodPrestador"), ips);
    sql += QStringLiteral(" AND %1 = ? AND %2 = ? AND %3 = ? AND %4 = ? AND logAutomatico = ?")
               .arg(t.ano, t.mes, t.producto, t.sector);
    valores << ano << mes << producto << sector << automatico;

    // Kept as a lambda because it may run twice with the same text and values, so `valores` must
    // not change after this point.
    auto actualizar = [&](qint64& cambiadas) { return c.ejecutar(sql, valores, &cambiadas); };
    qint64 cambiadas = 0;
    if (!actualizar(cambiadas)) {
        Mostrar_Error(ubicacion);
        return false;
    }
    if (cambiadas > 0)
        return true;

    // No row yet: a new one. The procedure runs in a savepoint of its own; when
    // another workstation inserted the row in the meantime the unique key refuses
    // this one, the savepoint is rolled back and that row is changed instead.
    qint64 valor = 0;
    // A missing row counts as 0 in every column, and the UPDATE's rule is applied to that: adding
    // 5 gives 5, while taking away 5 is more than there is and leaves 0, so a row of zeros is
    // inserted.
    if (sumar)
        valor = cantidad;
    else if (restar && 0 >= cantidad)
        valor = -qint64(cantidad);
    auto de = [&](const char* col) { return columna == QLatin1String(col) ? int(valor) : 0; };
    const int entradas = de("lngEntradas"), distribuidas = de("lngDistribuidas"), aplicadas = de("lngAplicadas"),
              perdidas = de("lngPerdidas");
    // The previous balance starts at 0. Adding 5 applied units to a month without a row inserts
    // applied 5 and balance 0 - 0 - 5 - 0 = -5.
    const QVariantList v = ParametrosResumenMoviBiol(pais, region, depto, subReg, mpio, ips, ano, mes, producto,
                                                     sector, 0, entradas, distribuidas, aplicadas, perdidas,
                                                     entradas - distribuidas - aplicadas - perdidas, automatico);
    if (procedimientos::ejecutarProcedimiento(t.spIngresar, v, c))
        return true;
    if (Err().clase == ClaseError::Restriccion) {
        // Copied before the second UPDATE, whose own run may replace the pending error.
        const ErrorActual rechazo = Err();
        if (!actualizar(cambiadas)) {
            Mostrar_Error(ubicacion);
            return false;
        }
        if (cambiadas > 0) {
            // The row was changed after all, so the refused insert must not stay pending for the
            // caller to find.
            Err().limpiar();
            return true;
        }
        Err() = rechazo;  // not a row inserted meanwhile: the insert's own refusal
    }
    Mostrar_Error(ubicacion);
    return false;
}

}  // namespace vk
