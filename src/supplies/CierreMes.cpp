#include "CierreMes.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "procedimientos/Procedimientos.h"

#include <QHash>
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
    return QString::number(ano) + QLatin1Char('/') + dosDigitos(mes);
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

// "col = ?" for a value, "col IS NULL" for a stored NULL.
void igualA(QString& sql, QVariantList& valores, const QString& columna, const QVariant& valor)
{
    if (valor.isNull()) {
        sql += QStringLiteral(" AND %1 IS NULL").arg(columna);
    } else {
        sql += QStringLiteral(" AND %1 = ?").arg(columna);
        valores.append(valor);
    }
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

// The rebuild of an open month: the four movement columns summed again from the
// kardex, and a row for every product moved in the month or closed with a row in
// the month before.
bool reconstruir(const Contexto& c, const TablaResumen& t, int ano, int mes)
{
    Conexion& cx = gConexion;
    const Dialecto d = Dialecto::de(cx);
    bool ok = true;

    // The month's movements per product, concept and sense. Every product of the
    // kind's catalogue counts for the rows; for syringes only the catalogue's
    // syringes ("J") are summed.
    const bool jeringas = c.tipo == QLatin1String("J");
    const Filas sumas = cx.consultar(
        QStringLiteral("SELECT m.strCodProd AS producto, tm.strConcepto AS concepto, tm.strOperaConcepto AS "
                       "sentido, %1 AS clase, SUM(m.lngCantiuni) AS total, COUNT(*) AS n "
                       "FROM tblKardMoviInst m INNER JOIN %2 c ON c.%3 = m.strCodProd "
                       "LEFT JOIN tblTiposMovto tm ON tm.strcodTipoMov = m.strCodTipomovi "
                       "WHERE m.strCodPrestador = ? AND m.strSector = ? AND %4 = ? "
                       "GROUP BY m.strCodProd, tm.strConcepto, tm.strOperaConcepto%5")
            .arg(jeringas ? QStringLiteral("c.strTipoInsumo") : QStringLiteral("''"), t.catalogo, t.codCatalogo,
                 d.subcadena(QStringLiteral("m.strFechamov"), 1, 7),
                 jeringas ? QStringLiteral(", c.strTipoInsumo") : QString()),
        {c.ips, c.sector, anoMesTexto(ano, mes)}, &ok);
    if (!ok)
        return false;

    struct Conceptos {
        qint64 suma[4] = {0, 0, 0, 0};
        qint64 resta[4] = {0, 0, 0, 0};
        bool conSuma[4] = {false, false, false, false};
    };
    static const QString kConceptos = QStringLiteral("EDAP");  // entries, distributed, applied, losses
    QStringList productos;
    QHash<QString, Conceptos> porProducto;
    for (const Fila& f : sumas) {
        const QString p = f.texto(u"producto");
        if (!porProducto.contains(p))
            productos << p;
        Conceptos& k = porProducto[p];
        if (jeringas && f.texto(u"clase") != QLatin1String("J"))
            continue;
        const QString con = f.texto(u"concepto");
        const int i = con.size() == 1 ? int(kConceptos.indexOf(con)) : -1;
        if (i < 0)
            continue;
        if (f.texto(u"sentido") == QLatin1String("S")) {
            k.suma[i] += f.entero(u"total");
            k.conSuma[i] = k.conSuma[i] || f.entero(u"n") > 0;
        } else if (f.texto(u"sentido") == QLatin1String("R")) {
            k.resta[i] += f.entero(u"total");
        }
    }

    // Products that closed the month before with a row are listed in this month too.
    int anoAnt = 0, mesAnt = 0;
    mesAnterior(ano, mes, anoAnt, mesAnt);
    const Filas previos = cx.consultar(QStringLiteral("SELECT DISTINCT %1 AS producto FROM %2 WHERE %3 = ? AND "
                                                      "%4 = ? AND %5 = ? AND strCodPrestador = ? AND logCerrado = ? "
                                                      "AND logAutomatico = ? ORDER BY 1")
                                           .arg(t.producto, t.tabla, t.ano, t.mes, t.sector),
                                       {anoAnt, mesAnt, c.sector, c.ips, true, true}, &ok);
    if (!ok)
        return false;
    for (const Fila& f : previos)
        if (!productos.contains(f.texto(u"producto")))
            productos << f.texto(u"producto");

    // At most one automatic row per product: only the missing ones are added.
    const Filas existentes = cx.consultar(QStringLiteral("SELECT %1 AS producto, lngEntradas, lngDistribuidas, "
                                                         "lngAplicadas, lngPerdidas, logCerrado FROM %2 WHERE %3 = ? AND "
                                                         "%4 = ? AND %5 = ? AND strCodPrestador = ? AND "
                                                         "logAutomatico = ?")
                                              .arg(t.producto, t.tabla, t.ano, t.mes, t.sector),
                                          {ano, mes, c.sector, c.ips, true}, &ok);
    if (!ok)
        return false;
    QSet<QString> conFila;
    // The figures each open row holds now, to write only what changes.
    QHash<QString, QList<std::array<qint64, 4>>> abiertas;
    for (const Fila& f : existentes) {
        const QString p = f.texto(u"producto");
        conFila.insert(p);
        if (!f.logico(u"logCerrado"))
            abiertas[p].append({f.entero(u"lngEntradas"), f.entero(u"lngDistribuidas"), f.entero(u"lngAplicadas"),
                                f.entero(u"lngPerdidas")});
    }
    for (const QString& p : productos) {
        if (conFila.contains(p))
            continue;
        if (!procedimientos::ejecutarProcedimiento(
                t.spIngresar, ParametrosResumenMoviBiol(c.pais, c.region, c.depto, c.subReg, c.mpio, c.ips, ano, mes,
                                                        p, c.sector, 0, 0, 0, 0, 0, 0, true)))
            return false;
        abiertas[p].append({0, 0, 0, 0});
    }

    // Each concept's column of the open rows: the adding units less the
    // subtracting ones, for the products with at least one adding movement of the
    // concept; 0 for every other product. A closed row is never rewritten.
    for (auto it = abiertas.cbegin(); it != abiertas.cend(); ++it) {
        const Conceptos k = porProducto.value(it.key());
        std::array<qint64, 4> nuevo{};
        for (int i = 0; i < 4; ++i)
            nuevo[i] = k.conSuma[i] ? k.suma[i] - k.resta[i] : 0;
        bool cambia = false;
        for (const auto& actual : it.value())
            cambia = cambia || actual != nuevo;
        if (!cambia)
            continue;
        if (!cx.ejecutar(QStringLiteral("UPDATE %1 SET lngEntradas = ?, lngDistribuidas = ?, lngAplicadas = ?, "
                                        "lngPerdidas = ? WHERE logCerrado = ? AND logAutomatico = ? AND "
                                        "strCodPrestador = ? AND %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                             .arg(t.tabla, t.sector, t.ano, t.mes, t.producto),
                         {nuevo[0], nuevo[1], nuevo[2], nuevo[3], false, true, c.ips, c.sector, ano, mes, it.key()}))
            return false;
    }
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

    // The shown rows, closed with the figures shown.
    for (const FilaCierre& f : filas) {
        if (!cx.ejecutar(QStringLiteral("UPDATE %1 SET lngSaldo_Ant = ?, lngEntradas = ?, lngDistribuidas = ?, "
                                        "lngAplicadas = ?, lngPerdidas = ?, lngSaldo_Act = ?, logCerrado = ? WHERE "
                                        "%2 = ? AND %3 = ? AND %4 = ? AND %5 = ? AND logAutomatico = ? AND "
                                        "strCodPrestador = ?")
                             .arg(t.tabla, t.producto, t.ano, t.mes, t.sector),
                         {f.saldoAnt, f.entradas, f.distribuidas, f.aplicadas, f.perdidas, f.saldoAct, true,
                          f.producto, ano, mes, c.sector, true, c.ips}))
            return falla();
    }

    // Each closed row's balance opens the next month.
    bool ok = true;
    const Filas cerradas = cx.consultar(
        QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, "
                       "%1 AS producto, %2 AS sector, lngSaldo_Act FROM %3 WHERE %4 = ? AND %5 = ? AND %2 = ? AND "
                       "logAutomatico = ? AND logCerrado = ? AND strCodPrestador = ?")
            .arg(t.producto, t.sector, t.tabla, t.ano, t.mes),
        {ano, mes, c.sector, true, true, c.ips}, &ok);
    if (!ok)
        return falla();
    int anoSig = 0, mesSig = 0;
    mesSiguiente(ano, mes, anoSig, mesSig);
    const QDate hoy = fechaActual();
    const bool mesActual = ano == hoy.year() && mes == hoy.month();
    static const char* const kLugar[] = {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                         "strCodPrestador"};
    for (const Fila& f : cerradas) {
        const qint64 saldo = f.entero(u"lngSaldo_Act");
        QString sql = QStringLiteral("UPDATE %1 SET lngSaldo_Ant = ?, lngSaldo_Act = (? + COALESCE(lngEntradas, 0)) - "
                                     "(COALESCE(lngDistribuidas, 0) + COALESCE(lngAplicadas, 0) + "
                                     "COALESCE(lngPerdidas, 0)) WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ? AND "
                                     "logAutomatico = ? AND logCerrado = ?")
                          .arg(t.tabla, t.ano, t.mes, t.producto, t.sector);
        QVariantList v{saldo, saldo, anoSig, mesSig, f.texto(u"producto"), f.texto(u"sector"), true, false};
        for (const char* col : kLugar)
            igualA(sql, v, QString::fromLatin1(col), f.valor(QString::fromLatin1(col)));
        qint64 cambiadas = 0;
        if (!cx.ejecutar(sql, v, &cambiadas))
            return falla();
        if (cambiadas == 0 &&
            !procedimientos::ejecutarProcedimiento(
                t.spIngresar,
                ParametrosResumenMoviBiol(f.texto(u"strCodPais"), f.texto(u"strCodRegion"), f.texto(u"strCodDepto"),
                                          f.texto(u"strCodSubReg"), f.texto(u"strCodMpio"),
                                          f.texto(u"strCodPrestador"), anoSig, mesSig, f.texto(u"producto"),
                                          f.texto(u"sector"), int(saldo), 0, 0, 0, 0, int(saldo), true)))
            return falla();
        // Closing the current month: the current quantity is what the lots hold.
        if (mesActual &&
            !cx.ejecutar(QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET %1 = (SELECT COALESCE(SUM(lngCantiActual), 0) "
                                        "FROM tblKardeencabeinst WHERE strCodPrestador = ? AND strCodProducto = ? AND "
                                        "strSector = ?) WHERE strCodPrestador = ? AND strCodInsumo = ? AND "
                                        "strTipoInsumo = ?")
                             .arg(c.sector == QLatin1String("P") ? QStringLiteral("lngCantiActual_Pri")
                                                                 : QStringLiteral("lngCantiActual_Ofi")),
                         {c.ips, f.texto(u"producto"), c.sector, c.ips, f.texto(u"producto"), c.tipo}))
            return falla();
    }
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
