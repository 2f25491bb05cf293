/*
 * Sets two sums per product or vaccine side by side, taken from the monthly summary tables and
 * matched in memory by code. Both audits work alike: a first query fixes the lines and their
 * order, a second supplies the other figure through a hash, and codes that the second alone has
 * can be appended after them. Conditions and bound values are built up in parallel, so each added
 * placeholder needs its value pushed at the same position. A finished list can then be stored as
 * numbered work rows, which keep its order.
 */
#include "AuditoriaResumenes.h"

#include "Conexion.h"
#include "ErrorActual.h"

#include <QHash>
#include <QSet>

namespace vk::auditoria {

namespace {

// Pads to at least two digits without cutting longer numbers: 3 gives "03", 2014 stays "2014".
QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// " AND <tabla>.logAutomatico = ?" for the automatic or typed rows only.
void filtroTipo(const Filtro& f, const QString& tabla, QString& sql, QVariantList& v)
{
    // With Total neither text nor value is added, so both kinds of rows stay in the sum.
    if (f.tipo == TipoFilas::Total)
        return;
    // Must run while the WHERE clause is still open, before GROUP BY is appended. The value goes
    // to the end of the list because its placeholder is the last one in the text so far.
    sql += QStringLiteral(" AND ") + tabla + QStringLiteral(".logAutomatico = ?");
    v << (f.tipo == TipoFilas::Automatico);
}

// Names that differ between the two movement tables, so that one query text serves both. The last
// three describe the catalogue that gives the product its name.
struct TablaMovimiento {
    QString tabla, producto, ano, mes, sector, catalogo, codCatalogo, nomCatalogo;
};

// Anything other than "J" falls through to the biologicals, so an unknown kind is not reported.
TablaMovimiento tablaMovimiento(const QString& tipo)
{
    if (tipo == QLatin1String("J"))
        return {QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("strCodJer"), QStringLiteral("intAñoResJer"),
                QStringLiteral("intMesResJer"), QStringLiteral("strTipoJer"), QStringLiteral("tblInsumos"),
                QStringLiteral("strCodInsumo"), QStringLiteral("strNomInsumo")};
    return {QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("strCodBiol"), QStringLiteral("intAñoResBiol"),
            QStringLiteral("intMesResBiol"), QStringLiteral("strTipoBiol"), QStringLiteral("tblBiologicos"),
            QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol")};
}

// One month's balances of the kind and sector, summed per product, by name.
bool saldosDelMes(const Filtro& f, const TablaMovimiento& t, const QString& sector, int ano, int mes,
                  const QString& columna, Filas& filas)
{
    // Table and column names cannot be bound as parameters, so they are put into the text, while
    // the filter values stay bound. All nine go in through one arg() call, which fills the places
    // in a single pass. The inner join leaves out movement rows whose product is not in the
    // catalogue.
    QString sql = QStringLiteral("SELECT m.%1 AS CodInsumo, c.%2 AS NomInsumo, SUM(m.%3) AS Saldo FROM %4 m "
                                 "INNER JOIN %5 c ON m.%1 = c.%6 WHERE m.strCodPais = ? AND m.strCodDepto = ? "
                                 "AND m.strCodMpio = ? AND m.strCodPrestador = ? AND m.%7 = ? AND m.%8 = ? "
                                 "AND m.%9 = ?")
                      .arg(t.producto, t.nomCatalogo, columna, t.tabla, t.catalogo, t.codCatalogo, t.ano, t.mes,
                           t.sector);
    // Same order as the placeholders above: place, institution, year, month, sector.
    QVariantList v{f.pais, f.depto, f.mpio, f.ips, ano, mes, sector};
    filtroTipo(f, QStringLiteral("m"), sql, v);
    // The code as second sort key keeps products with equal names in a stable order.
    sql += QStringLiteral(" GROUP BY m.%1, c.%2 ORDER BY c.%2, m.%1").arg(t.producto, t.nomCatalogo);
    bool ok = false;
    filas = gConexion.consultar(sql, v, &ok);
    return ok;
}

}  // namespace

// Takes the audited month and names the one before it, whose closing balance the column shows:
// 2014 and 3 give 2014/02, 2014 and 1 give 2013/12.
QString tituloSaldoActual(int ano, int mes, bool impreso)
{
    const int anoAnt = mes == 1 ? ano - 1 : ano;
    const int mesAnt = mes == 1 ? 12 : mes - 1;
    return (impreso ? QStringLiteral("SALDO ACT. MES ") : QStringLiteral("SALDO ACT.MES ")) + dosDigitos(anoAnt) +
           QLatin1Char('/') + dosDigitos(mesAnt);
}

QString tituloSaldoAnterior(int ano, int mes, bool impreso)
{
    return (impreso ? QStringLiteral("SALDO ANT. MES ") : QStringLiteral("SALDO ANT.MES ")) + dosDigitos(ano) +
           QLatin1Char('/') + dosDigitos(mes);
}

// The opening balance query runs first and decides whether there is anything to audit; the
// previous month is then merged into its lines. For example, a closing balance of 35 against an
// opening one of 40 gives total1 35 and total2 40, and difiere() is true.
Resultado Verificar_Saldos(const Filtro& f, const QString& tipo, const QString& sector, QList<FilaAuditoria>& filas)
{
    filas.clear();
    const TablaMovimiento t = tablaMovimiento(tipo);
    Filas actual;
    if (!saldosDelMes(f, t, sector, f.ano, f.mes, QStringLiteral("lngSaldo_Ant"), actual))
        return Resultado::Fallo;
    // A month without rows ends here, even if the previous month has balances.
    if (actual.isEmpty())
        return Resultado::SinFilas;
    // Maps a product code to its index in filas. Indexes stay valid while the list grows, which
    // pointers to its elements would not.
    QHash<QString, int> posicion;
    for (const Fila& r : actual) {
        FilaAuditoria a;
        a.codigo = r.texto(u"CodInsumo");
        a.nombre = r.texto(u"NomInsumo");
        a.total2 = r.entero(u"Saldo");
        posicion.insert(a.codigo, int(filas.size()));
        filas.append(a);
    }
    Filas anterior;
    // January looks back to December of the year before: 2014/1 reads 2013/12.
    if (!saldosDelMes(f, t, sector, f.mes == 1 ? f.ano - 1 : f.ano, f.mes == 1 ? 12 : f.mes - 1,
                      QStringLiteral("lngSaldo_Act"), anterior)) {
        // Drops the half-built lines, whose total1 of 0 would look like a missing closing balance.
        filas.clear();
        return Resultado::Fallo;
    }
    for (const Fila& r : anterior) {
        const QString codigo = r.texto(u"CodInsumo");
        const auto it = posicion.constFind(codigo);
        if (it != posicion.constEnd()) {
            filas[it.value()].total1 += r.entero(u"Saldo");
            continue;
        }
        // The product has no row in the audited month, so total2 keeps its 0 and any closing
        // balance other than 0 shows as a difference.
        FilaAuditoria a;
        a.codigo = codigo;
        a.nombre = r.texto(u"NomInsumo");
        a.total1 = r.entero(u"Saldo");
        posicion.insert(codigo, int(filas.size()));
        filas.append(a);
    }
    return Resultado::Ok;
}

qint64 SumatoriaXBiologico(const Filtro& f, const QString& vacuna, const QString& biologico, bool* ok)
{
    // The join to the associations limits the sum to biologicals linked to the vaccine and marked
    // for the summary. Sector is not filtered, so both are added.
    QString sql = QStringLiteral(
        "SELECT SUM(m.lngAplicadas) FROM tblResumen_MoviXBiol m INNER JOIN tblVacunaXBiol vb "
        "ON m.strCodBiol = vb.strCodBiol WHERE m.intAñoResBiol = ? AND m.intMesResBiol = ? AND vb.logResumen = ? "
        "AND m.strCodPais = ? AND m.strCodDepto = ? AND m.strCodMpio = ? AND m.strCodPrestador = ? "
        "AND vb.strCodVacuna = ?");
    QVariantList v{f.ano, f.mes, true, f.pais, f.depto, f.mpio, f.ips, vacuna};
    // An empty code means no restriction to one biological. This condition and the row-kind one
    // are appended in the same order as their values.
    if (!biologico.isEmpty()) {
        sql += QStringLiteral(" AND m.strCodBiol = ?");
        v << biologico;
    }
    filtroTipo(f, QStringLiteral("m"), sql, v);
    bool bien = false;
    const QVariant s = gConexion.escalar(sql, v, &bien);
    if (ok)
        *ok = bien;
    // SUM over no rows yields NULL, which converts to 0. A failure also returns 0, so only the
    // flag tells the two apart.
    return bien ? s.toLongLong() : 0;
}

// Runs three queries before it fills any line: doses per vaccine, applications per vaccine and
// biological, and the audit biological of each vaccine. Any failure up to there leaves the list
// empty.
Resultado Verificar_Totales_Aplicadas(const Filtro& f, QList<FilaAuditoria>& filas, QString* ubicacion)
{
    filas.clear();
    // Shared exit for a failed query; ubicacion is written only here, so on other results it keeps
    // what the caller had in it.
    const auto fallo = [&](const char* donde) {
        filas.clear();
        if (ubicacion)
            *ubicacion = QString::fromLatin1(donde);
        return Resultado::Fallo;
    };
    const char* kAqui = "frmAuditoriaResumenes(Verificar_Totales_Aplicadas)";
    const char* kSuma = "frmAuditoriaResumenes(SumatoriaXBiologico)";

    // The doses of each vaccine in the dose summary.
    QString sql = QStringLiteral(
        "SELECT r.strCodVacuna AS strCodVacuna, v.strNomVacuna AS strNomVacuna, SUM(r.lngTotAplicadas) AS Dosis "
        "FROM tblResumenVacXVac r INNER JOIN tblVacunas v ON r.strCodVacuna = v.strCodVacuna "
        "WHERE r.intAñoResVac = ? AND r.intMesResVac = ? AND r.strCodPais = ? AND r.strCodDepto = ? "
        "AND r.strCodMpio = ? AND r.strCodPrestador = ?");
    QVariantList v{f.ano, f.mes, f.pais, f.depto, f.mpio, f.ips};
    filtroTipo(f, QStringLiteral("r"), sql, v);
    sql += QStringLiteral(" GROUP BY r.strCodVacuna, v.strNomVacuna ORDER BY v.strNomVacuna, r.strCodVacuna");
    bool ok = false;
    const Filas dosis = gConexion.consultar(sql, v, &ok);
    if (!ok)
        return fallo(kAqui);
    // Without dose rows the audit stops, so the lines for vaccines with applications alone appear
    // only next to at least one dose row.
    if (dosis.isEmpty())
        return Resultado::SinFilas;

    // The month's applications per vaccine and biological, over the associations
    // kept for the summary: each vaccine's sum over its biologicals, and its audit
    // biological's own sum, come from these rows (one query, not one per vaccine).
    sql = QStringLiteral(
        "SELECT vb.strCodVacuna AS strCodVacuna, v.strNomVacuna AS strNomVacuna, m.strCodBiol AS strCodBiol, "
        "SUM(m.lngAplicadas) AS Aplicadas "
        "FROM (tblResumen_MoviXBiol m INNER JOIN tblVacunaXBiol vb ON m.strCodBiol = vb.strCodBiol) "
        "LEFT JOIN tblVacunas v ON vb.strCodVacuna = v.strCodVacuna "
        "WHERE m.intAñoResBiol = ? AND m.intMesResBiol = ? AND vb.logResumen = ? AND m.strCodPais = ? "
        "AND m.strCodDepto = ? AND m.strCodMpio = ? AND m.strCodPrestador = ?");
    // Reassigned, not extended: the values of the dose query must not stay in front of these.
    v = {f.ano, f.mes, true, f.pais, f.depto, f.mpio, f.ips};
    filtroTipo(f, QStringLiteral("m"), sql, v);
    sql += QStringLiteral(" GROUP BY vb.strCodVacuna, v.strNomVacuna, m.strCodBiol "
                          "ORDER BY v.strNomVacuna, vb.strCodVacuna, m.strCodBiol");
    const Filas porBiologico = gConexion.consultar(sql, v, &ok);
    if (!ok)
        return fallo(kSuma);
    // What one vaccine gathers from the rows: its sum over the biologicals, and each biological's
    // share for the later audit lookup. A biological linked to two vaccines counts in full for
    // both.
    struct Aplicadas {
        QString nombre;
        bool conNombre = false;
        qint64 total = 0;
        QHash<QString, qint64> porBiologico;
    };
    QHash<QString, Aplicadas> aplicadas;
    QStringList ordenAplicadas;  // vaccines with a name, by name
    for (const Fila& r : porBiologico) {
        const QString codigo = r.texto(u"strCodVacuna");
        auto it = aplicadas.find(codigo);
        if (it == aplicadas.end()) {
            it = aplicadas.insert(codigo, Aplicadas());
            // The left join gives a NULL name when the vaccine is not in the catalogue. Such a
            // vaccine still gets its sums but is kept out of the ordered list, so it never becomes
            // a line of its own.
            it->conNombre = !r.valor(u"strNomVacuna").isNull();
            it->nombre = r.texto(u"strNomVacuna");
            if (it->conNombre)
                ordenAplicadas << codigo;
        }
        const qint64 n = r.entero(u"Aplicadas");
        it->total += n;
        it->porBiologico[r.texto(u"strCodBiol")] += n;
    }

    // A vaccine given inside another one's biological is audited against that
    // biological alone, when it has applications: the first one named per vaccine.
    const Filas auditoria = gConexion.consultar(
        QStringLiteral("SELECT strCodVacDestino, MIN(strCodBiolAuditoria) AS strCodBiolAuditoria FROM tblVacXVac "
                       "WHERE strCodBiolAuditoria IS NOT NULL AND strCodBiolAuditoria <> '' "
                       "GROUP BY strCodVacDestino"),
        {}, &ok);
    if (!ok)
        return fallo(kAqui);
    // One biological per vaccine: MIN picks the lowest code when several are named.
    QHash<QString, QString> biologicoAuditoria;
    for (const Fila& r : auditoria)
        biologicoAuditoria.insert(r.texto(u"strCodVacDestino"), r.texto(u"strCodBiolAuditoria"));

    for (const Fila& r : dosis) {
        FilaAuditoria a;
        a.codigo = r.texto(u"strCodVacuna");
        a.nombre = r.texto(u"strNomVacuna");
        a.total2 = r.entero(u"Dosis");
        const auto it = aplicadas.constFind(a.codigo);
        a.total1 = it == aplicadas.constEnd() ? 0 : it->total;
        // Besides skipping vaccines without applications, this test keeps the iterator from being
        // used when the vaccine was not found, since total1 is 0 then.
        if (a.total1 > 0) {
            const auto b = biologicoAuditoria.constFind(a.codigo);
            if (b != biologicoAuditoria.constEnd()) {
                // With 120 applications in all and 30 of the audit biological, total1 becomes 30;
                // if that biological has none, it stays 120.
                const qint64 d = it->porBiologico.value(b.value(), 0);
                if (d > 0)
                    a.total1 = d;
            }
        }
        filas.append(a);
    }

    // Vaccines whose biologicals were applied but that have no dose rows.
    QSet<QString> enGrilla;
    for (const FilaAuditoria& a : filas)
        enGrilla.insert(a.codigo);
    for (const QString& codigo : ordenAplicadas) {
        // The code is always present, because it entered the ordered list together with its hash
        // entry, so operator[] adds nothing here.
        const Aplicadas& x = aplicadas[codigo];
        if (x.total <= 0 || enGrilla.contains(codigo))
            continue;
        FilaAuditoria a;
        a.codigo = codigo;
        a.nombre = x.nombre;
        a.total1 = x.total;
        // total2 keeps its 0, as there are no doses to compare with.
        a.azul = true;
        enGrilla.insert(codigo);
        filas.append(a);
    }
    return Resultado::Ok;
}

// The filter on positive applications acts on single rows before they are summed. The row kind in
// the filter is not looked at.
QList<FilaDetalle> DetalleBiologicos(const Filtro& f, const QString& vacuna, bool* ok)
{
    bool bien = false;
    const Filas r = gConexion.consultar(
        QStringLiteral("SELECT m.strCodBiol AS Cod_Biologico, b.strNomBiol AS Nom_Biologico, m.strTipoBiol AS Sector, "
                       "SUM(m.lngAplicadas) AS APLICADAS FROM tblBiologicos b INNER JOIN (tblResumen_MoviXBiol m "
                       "INNER JOIN tblVacunaXBiol vb ON m.strCodBiol = vb.strCodBiol) ON b.strCodBiol = vb.strCodBiol "
                       "WHERE vb.strCodVacuna = ? AND m.strCodPais = ? AND m.strCodDepto = ? AND m.strCodMpio = ? "
                       "AND m.strCodPrestador = ? AND m.intAñoResBiol = ? AND m.intMesResBiol = ? "
                       "AND m.lngAplicadas > 0 AND vb.logResumen = ? "
                       "GROUP BY m.strCodBiol, b.strNomBiol, m.strTipoBiol ORDER BY m.strCodBiol, m.strTipoBiol"),
        {vacuna, f.pais, f.depto, f.mpio, f.ips, f.ano, f.mes, true}, &bien);
    if (ok)
        *ok = bien;
    QList<FilaDetalle> d;
    for (const Fila& x : r)
        d.append({x.texto(u"Cod_Biologico"), x.texto(u"Nom_Biologico"), x.texto(u"Sector"), x.entero(u"APLICADAS")});
    return d;
}

bool GrabarTmpAuditoria(const QList<FilaAuditoria>& filas, const QString& usuario)
{
    // Delete and inserts share this transaction; each early return leaves before confirmar(), the
    // only place where the new set is confirmed.
    Transaccion tx(gConexion);
    if (!tx.iniciada())
        return false;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tmp_Auditoria WHERE strGUI = ?"), {usuario}))
        return false;
    // Numbers the rows from 1 in list order, so the print can sort by intOrden. An empty list just
    // deletes the user's earlier rows.
    int orden = 0;
    for (const FilaAuditoria& a : filas)
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tmp_Auditoria (CODIGO, NOMBRE, TOTAL1, TOTAL2, intOrden, "
                                               "strGUI) VALUES (?, ?, ?, ?, ?, ?)"),
                                {a.codigo, a.nombre, a.total1, a.total2, ++orden, usuario}))
            return false;
    return tx.confirmar();
}

}  // namespace vk::auditoria
