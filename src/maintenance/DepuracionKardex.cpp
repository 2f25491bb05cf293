// The two purges of the kardex: the compaction of a zero-balance lot into monthly
// movements, and the initialisation of an institution's kardex.
#include "Depuracion.h"

#include "Conexion.h"
#include "DepuracionInterna.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "procedimientos/Procedimientos.h"
#include "RecalculoKardex.h"
#include "Transacciones.h"

#include <QDate>
#include <QSet>
#include <limits>

namespace vk {

namespace depuracion {

namespace {

// This text goes into the observation of each monthly movement that ConsolidarSaldosCeroXMes
// writes, and AgruparXTipoMovimiento_Depuracion deletes by it at its end. Both uses must keep the
// same value, or the intermediate rows could no longer be recognised by their observation.
const QString kIntermedia = QStringLiteral("SF_DEPURACION");
// The two conditions split the movements into ordinary ones and consolidated ones, and a row whose
// type is null matches neither. Both name the alias m, so a DELETE that has no alias must rewrite
// the prefix before it uses them.
const QString kNoConsolidados = QStringLiteral(" AND m.strCodTipomovi NOT IN ('81', '82', '83', '84')");
const QString kConsolidados = QStringLiteral(" AND m.strCodTipomovi IN ('81', '82', '83', '84')");

// An unknown concept gives an empty string, which the consolidation tests to skip the group. The
// codes returned here must stay within the list of kConsolidados, because the later steps find the
// new movements through that list.
QString tipoDeConcepto(const QString& concepto)
{
    if (concepto == QLatin1String("E"))
        return QStringLiteral("81");
    if (concepto == QLatin1String("A"))
        return QStringLiteral("82");
    if (concepto == QLatin1String("D"))
        return QStringLiteral("83");
    if (concepto == QLatin1String("P"))
        return QStringLiteral("84");
    return QString();
}

// The last text serves type 84 and would serve any other value too. The caller passes types read
// through kConsolidados, so only the four codes arrive here.
QString observacionFinal(const QString& tipo)
{
    if (tipo == QLatin1String("81"))
        return QStringLiteral("SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS");
    if (tipo == QLatin1String("82"))
        return QStringLiteral("SALDO FINAL APLICADAS X DEPURACION DE INSUMOS");
    if (tipo == QLatin1String("83"))
        return QStringLiteral("SALDO FINAL DISTRIBUIDAS X DEPURACION DE INSUMOS");
    return QStringLiteral("SALDO FINAL PERDIDAS X DEPURACION DE INSUMOS");
}

// The month of a movement followed by "/01".
QString fechaMes(const Dialecto& d)
{
    // For a date such as 2023/05/17 the pieces are 2023 and 05, giving 2023/05/01. The separator
    // in position 5 is skipped, so the column must hold a four-digit year and a two-digit month in
    // that layout. Being year first, the result sorts as text in date order.
    return d.concatenar({d.subcadena(QStringLiteral("m.strFechamov"), 1, 4), QStringLiteral("'/'"),
                         d.subcadena(QStringLiteral("m.strFechamov"), 6, 2), QStringLiteral("'/01'")});
}

// The movements of the lot (or of every lot of the selection when product or lot are empty).
QString lote(const QString& ips, const QString& producto, const QString& nro, const QString& sector,
             QVariantList& v)
{
    // Appends its values to v in the same order as the question marks it writes, so the fragment
    // and v must be used together, and further placeholders must come after it. A lot given
    // without a product is ignored: with an empty product the condition covers the whole
    // institution and sector.
    QString w = QStringLiteral(" m.strCodPrestador = ? AND m.strSector = ?");
    v << ips << sector;
    if (!producto.isEmpty()) {
        w += QStringLiteral(" AND m.strCodProd = ?");
        v << producto;
        if (!nro.isEmpty()) {
            w += QStringLiteral(" AND m.strNroLote = ?");
            v << nro;
        }
    }
    return w;
}

// Checks a 64-bit value before it is narrowed to int. 2147483647 passes, while 2147483648 is
// refused and leaves its message in Err(), so the caller only has to return false.
bool cabe32(qint64 n)
{
    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        return true;
    Err().fijar(ClaseError::Otro, QStringLiteral("La cantidad %1 excede el rango permitido").arg(n));
    return false;
}

// The quantity and the sequence number are both checked before anything is written, since the
// procedure takes them as int and a plain cast would change an oversized value.
bool escribirMovimiento(const QString& ips, const QString& producto, const QString& nro, const QString& lab,
                        const QString& fecha, const QString& tipo, qint64 cantidad, double valor, qint64 consecutivo,
                        const QString& obs, const QString& sector)
{
    if (!cabe32(cantidad) || !cabe32(consecutivo))
        return false;
    // The quantity is passed both as an integer and as a real number, and the total is quantity
    // times unit value: 7 units at 250.0 give 1750.0. The user name is cut to 50 characters, and
    // the last argument is the day of the run, while fecha is the month being consolidated.
    return sp_Ingresar_KardexMov(ips, producto, nro, lab, fecha, tipo, int(cantidad), valor, double(cantidad),
                                 double(cantidad) * valor, gNombreUsuario.left(50), int(consecutivo), obs, sector,
                                 QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

}  // namespace

// Reads the ordinary movements grouped by month and concept, nets each run of groups and writes
// one movement of type 81 to 84 for it. It deletes nothing, so it has to run before
// Eliminar_Registros_InsumosCero_Kardex, while the movements it adds up still exist.
bool ConsolidarSaldosCeroXMes(const QString& ips, const QString& producto, const QString& nro, const QString& sector)
{
    const Dialecto d = Dialecto::de();
    const QString fecha = fechaMes(d);
    QVariantList v;
    const QString w = lote(ips, producto, nro, sector, v);
    bool ok = true;
    // The grouping also separates strOperaConcepto, so additions and subtractions of one concept
    // arrive as different rows and can be netted below. The ordering by the first sequence number,
    // then by the first row id, makes the order of the runs the same each time. The only
    // placeholders are those of w, so v needs nothing more.
    const Filas grupos = gConexion.consultar(
        QStringLiteral("SELECT ") + fecha +
            QStringLiteral(" AS Fecha, t.strConcepto, t.strOperaConcepto, MIN(m.strcodLab) AS strcodLab,"
                           " SUM(m.lngCantiuni) AS lngCantiuni, MAX(m.lngValorUni) AS lngValorUni,"
                           " MIN(m.lngConsecutivo) AS primero, MIN(m.lngIdMovimiento) AS primeraFila"
                           " FROM tblKardMoviInst m INNER JOIN tblTiposMovto t ON t.strcodTipoMov = m.strCodTipomovi"
                           " INNER JOIN tblKardeencabeinst e ON e.strNroLote = m.strNroLote AND e.strCodProducto ="
                           " m.strCodProd AND e.strCodPrestador = m.strCodPrestador AND e.strSector = m.strSector"
                           " WHERE e.lngCantiActual = 0 AND") +
            w + kNoConsolidados +
            QStringLiteral(" GROUP BY m.strCodPrestador, m.strCodProd, m.strNroLote, m.strSector, t.strConcepto,"
                           " t.strOperaConcepto, ") +
            fecha + QStringLiteral(" ORDER BY m.strCodProd, m.strNroLote, ") + fecha +
            QStringLiteral(", MIN(m.lngConsecutivo), MIN(m.lngIdMovimiento)"),
        v, &ok);
    if (!ok)
        return false;
    // A run is a longest sequence of groups of one month and one concept.
    qint64 consecutivo = 1;
    // The number is raised just before use, so the first movement written gets 2. A concept
    // without a type does not reach the increment and uses up no number.
    int i = 0;
    while (i < grupos.size()) {
        const Fila& primero = grupos[i];
        const QString mes = primero.texto(u"Fecha"), concepto = primero.texto(u"strConcepto");
        // Groups marked S add and groups marked R subtract; any other mark stays in the run but
        // counts as nothing. For month 2023/05/01 and concept E, an S group of 10 and an R group
        // of 3 give 7, written as one movement of type 81.
        qint64 total = 0;
        int j = i;
        // Only neighbouring groups are joined. If the month holds E with S, then A, then E with R,
        // there are three runs and two movements of type 81, one of them negative.
        // AgruparXTipoMovimiento_Depuracion adds them together later, so 10 and -3 still end as 7.
        for (; j < grupos.size() && grupos[j].texto(u"Fecha") == mes && grupos[j].texto(u"strConcepto") == concepto;
             ++j) {
            const QString opera = grupos[j].texto(u"strOperaConcepto");
            if (opera == QLatin1String("S"))
                total += grupos[j].entero(u"lngCantiuni");
            else if (opera == QLatin1String("R"))
                total -= grupos[j].entero(u"lngCantiuni");
        }
        const QString tipo = tipoDeConcepto(concepto);
        // A concept the consolidation does not know yields no movement.
        if (!tipo.isEmpty() &&
            !escribirMovimiento(ips, producto, nro, primero.texto(u"strcodLab"), mes, tipo, total,
                                primero.real(u"lngValorUni"), ++consecutivo, kIntermedia, sector))
            return false;
        // j stands on the first group that did not belong to the run. It is at least i + 1,
        // because the group at i matches itself, so the outer loop moves forward each time.
        i = j;
    }
    return true;
}

// Deletes the ordinary movements of the selected lots and reports through eliminadas how many rows
// went, which the caller compares with the backup. The movements just written by the consolidation
// have types 81 to 84 and are left out by kNoConsolidados.
bool Eliminar_Registros_InsumosCero_Kardex(const QString& ips, const QString& producto, const QString& sector,
                                           const QString& nro, qint64* eliminadas)
{
    QVariantList v;
    QString w = lote(ips, producto, nro, sector, v);
    // The DELETE has no alias, so the prefix m. becomes the table's full name. That name is also
    // what ties the outer row to the subquery, where an unqualified strCodPrestador would be taken
    // from e. The replacement touches only SQL text, as the user's values are bound in v.
    w.replace(QStringLiteral("m."), QStringLiteral("tblKardMoviInst."));
    QString tipos = kNoConsolidados;
    tipos.replace(QStringLiteral("m."), QStringLiteral("tblKardMoviInst."));
    return gConexion.ejecutar(
        QStringLiteral("DELETE FROM tblKardMoviInst WHERE") + w + tipos +
            QStringLiteral(" AND EXISTS (SELECT 1 FROM tblKardeencabeinst e WHERE e.strCodPrestador ="
                           " tblKardMoviInst.strCodPrestador AND e.strCodProducto = tblKardMoviInst.strCodProd AND"
                           " e.strNroLote = tblKardMoviInst.strNroLote AND e.strSector = tblKardMoviInst.strSector"
                           " AND e.lngCantiActual <= 0)"),
        v, eliminadas);
}

// Numbers the consolidated movements of the selection 1, 2, 3 and so on, by date, then type, then
// form of operation. The row id closes the ordering, so rows equal in the rest still get a fixed
// order. The count runs over the whole selection and does not restart at a new lot.
bool Ajustar_Consecutivos_LotesDepurados(const QString& ips, const QString& producto, const QString& sector,
                                         const QString& nro)
{
    QVariantList v;
    const QString w = lote(ips, producto, nro, sector, v);
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT m.lngIdMovimiento FROM tblKardMoviInst m INNER JOIN tblTiposMovto t ON"
                       " t.strcodTipoMov = m.strCodTipomovi WHERE") +
            w + kConsolidados +
            QStringLiteral(" ORDER BY m.strFechamov, m.strCodTipomovi, t.strFormaOperacion DESC, m.lngIdMovimiento"),
        v, &ok);
    if (!ok)
        return false;
    qint64 n = 0;
    // Each row is updated by its id, the only column read. The first failed update ends the loop
    // with false, leaving the rows after it with their old numbers.
    for (const Fila& f : filas)
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblKardMoviInst SET lngConsecutivo = ? WHERE lngIdMovimiento = ?"),
                                {++n, f.entero(0)}))
            return false;
    return true;
}

// Turns the consolidated movements into one final movement per month and type. The sums are read
// into memory first, then the rows behind them are deleted, then the sums are written; deleting
// before the read would lose the quantities.
bool AgruparXTipoMovimiento_Depuracion(const QString& ips, const QString& producto, const QString& nro,
                                       const QString& sector)
{
    const Dialecto d = Dialecto::de();
    const QString fecha = fechaMes(d);
    QVariantList v;
    const QString w = lote(ips, producto, nro, sector, v);
    bool ok = true;
    // Rows left by an earlier purge are summed with the new ones. If May already holds a final
    // movement of 20 of type 81 and this run added 7, the new row carries 27. The unit value kept
    // is the highest of the group, not an average.
    const Filas grupos = gConexion.consultar(
        QStringLiteral("SELECT ") + fecha +
            QStringLiteral(" AS Fecha, m.strCodTipomovi, MIN(m.strcodLab) AS strcodLab, SUM(m.lngCantiuni) AS"
                           " lngCantiuni, MAX(m.lngValorUni) AS lngValorUni FROM tblKardMoviInst m WHERE") +
            w + kConsolidados + QStringLiteral(" GROUP BY ") + fecha + QStringLiteral(", m.strCodTipomovi ORDER BY ") +
            fecha + QStringLiteral(", m.strCodTipomovi"),
        v, &ok);
    if (!ok)
        return false;
    // The merged movements (intermediate ones and earlier final ones) give way to
    // the new final movements, which include them.
    QString borrar = w;
    // This DELETE has no subquery, so the prefix can simply be dropped and the bare column names
    // remain. The placeholders keep their order, so v still fits.
    borrar.replace(QStringLiteral("m."), QStringLiteral(""));
    QString tipos = kConsolidados;
    tipos.replace(QStringLiteral("m."), QStringLiteral(""));
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblKardMoviInst WHERE") + borrar + tipos, v))
        return false;
    // Raised before each write, so the final movements are numbered from 1 in order of month and
    // then type.
    qint64 n = 0;
    for (const Fila& g : grupos) {
        const QString tipo = g.texto(u"strCodTipomovi");
        if (!escribirMovimiento(ips, producto, nro, g.texto(u"strcodLab"), g.texto(u"Fecha"), tipo,
                                g.entero(u"lngCantiuni"), g.real(u"lngValorUni"), ++n, observacionFinal(tipo), sector))
            return false;
    }
    // The intermediate movements are written for this selection only, so only its
    // rows are looked at: through the lot index, not a scan of every institution's
    // movements.
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblKardMoviInst WHERE") + borrar +
                                  QStringLiteral(" AND strObservaciones = ?"),
                              v + QVariantList{kIntermedia});
}

// ---------------------------------------------------------------- kind 5

QList<EtapaDepuracion> etapasSaldosCero(const SolicitudDepuracion& s, const Avance& avance)
{
    // Copied into locals so that the lambda below can capture them by value: it runs as a later
    // stage, after this function has returned and when s may be gone.
    const QString ips = s.codIPS, producto = s.codInsumo, sector = s.sector, nro = s.lote;
    // The lot's header, only when its quantity is exactly 0.
    QString cabecera = QStringLiteral("lngCantiActual = 0 AND strCodPrestador = ?");
    QVariantList vc{ips};
    if (!producto.isEmpty()) {
        cabecera += QStringLiteral(" AND strCodProducto = ? AND strSector = ?");
        vc << producto << sector;
        if (!nro.isEmpty()) {
            cabecera += QStringLiteral(" AND strNroLote = ?");
            vc << nro;
        }
    }
    const QString descCab = QStringLiteral("EncabezadosKardexSaldos=0"), descMov = QStringLiteral("DetallesKardexSaldos=0");
    QVariantList vm;
    // This must select the same rows as the DELETE in Eliminar_Registros_InsumosCero_Kardex, here
    // written with the alias m. It is used for the count, for the backup and, through the number
    // of rows, for the check after the deletion. Changing one condition without the other makes
    // that check fail.
    const QString movimientos =
        lote(ips, producto, nro, sector, vm) + kNoConsolidados +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM tblKardeencabeinst e WHERE e.strCodPrestador = m.strCodPrestador"
                       " AND e.strCodProducto = m.strCodProd AND e.strNroLote = m.strNroLote AND e.strSector ="
                       " m.strSector AND e.lngCantiActual <= 0)");
    // Everything is captured by copy because the stage runs later. The backup comes first, then
    // the consolidation, the deletion, the renumbering, the grouping and the recalculation; each
    // needs the result of the one before, and the first failure returns at once.
    auto depurar = [=](const RutasRespaldo& r) {
        if (auto falla = unidad(avance, [&](Unidad& u) {
                qint64 cabeceras = 0, escritas = 0, eliminadas = 0;
                if (!u.ExportarRegsDepurar(r.ruta(descCab),
                                           QStringLiteral("SELECT * FROM tblKardeencabeinst WHERE ") + cabecera, vc,
                                           cabeceras) ||
                    !u.ExportarRegsDepurar(r.ruta(descMov),
                                           QStringLiteral("SELECT m.* FROM tblKardMoviInst m WHERE") + movimientos, vm,
                                           escritas))
                    return false;
                // The monthly movements are added after the export, but their types are excluded
                // both from the exported rows and from the deleted ones, so they do not disturb
                // the comparison of the two counts.
                if (!ConsolidarSaldosCeroXMes(ips, producto, nro, sector))
                    return u.fallar(QStringLiteral("ModGeneral(ConsolidarSaldosCeroXMes)"));
                if (!Eliminar_Registros_InsumosCero_Kardex(ips, producto, sector, nro, &eliminadas))
                    return u.fallar(QStringLiteral("ModGeneral(Eliminar_Registros_InsumosCero_Kardex)"));
                // Each deleted movement has to be in the backup. With 120 rows exported and 121
                // deleted, for example because a movement came in between, the unit ends in
                // failure instead of going on.
                if (eliminadas != escritas) {
                    Err().fijar(ClaseError::Otro, QStringLiteral("Se eliminarían %1 registros y se respaldaron %2; no se "
                                                                 "eliminó nada")
                                                      .arg(eliminadas)
                                                      .arg(escritas));
                    return u.fallar(kUbicacionBorrado);
                }
                if (!Ajustar_Consecutivos_LotesDepurados(ips, producto, sector, nro))
                    return u.fallar(QStringLiteral("ModGeneral(Ajustar_Consecutivos_LotesDepurados)"));
                if (!AgruparXTipoMovimiento_Depuracion(ips, producto, nro, sector))
                    return u.fallar(QStringLiteral("ModGeneral(AgruparXTipoMovimiento_Depuracion)"));
                // The recalculation comes last, when the movements of the lots already have their
                // final dates, quantities and numbers.
                if (!ModInsumos::Recalcular_MoviKardexEnCurso(ips, producto, sector, nro))
                    return u.fallar(QStringLiteral("ModInsumos(Recalcular_MoviKardex)"));
                return true;
            }))
            return fallido(*falla);
        // Reached only when the unit succeeded, so a failed purge leaves no entry of success in
        // the user's transactions and does not confirm the backup files.
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("REALIZO DEPURACION INSUMOS CON SALDOS=0"));
        QList<AvisoDepuracion> avisos = confirmarEscritos({descCab, descMov});
        avisos.append(informacion(QStringLiteral("Depuración exitosa")));
        return terminar(true, avisos);
    };
    // The stages run the two counts first and the purge last. The descriptions given here are the
    // same ones that depurar uses to look up its backup paths, so each pair must stay equal.
    return {contarYPedir(QStringLiteral("tblKardeencabeinst WHERE ") + cabecera, vc,
                         QStringLiteral("No existen registros en encabezados del Kardex con saldos en cero, con los "
                                        "criterios seleccionados"),
                         descCab),
            contarYPedir(QStringLiteral("tblKardMoviInst m WHERE") + movimientos, vm,
                         QStringLiteral("No existen registros en detalles del Kardex con saldos en cero, con los "
                                        "criterios seleccionados"),
                         descMov),
            {true, depurar}};
}

// ---------------------------------------------------------------- kind 99

QList<EtapaDepuracion> etapasInicializarKardex(const SolicitudDepuracion& s, const Avance& avance)
{
    // Without a sector, neither product nor lot narrows.
    auto filtro = [&s](const QString& columnaSector, const QString& columnaProducto, bool conLote, QVariantList& v) {
        // The tables name their sector and product columns differently, so the caller passes the
        // names. Values enter v in the order of their question marks. The summaries pass false for
        // conLote, so a chosen lot does not narrow them: they are filtered by sector and product
        // at most.
        QString w = QStringLiteral("strCodPrestador = ?");
        v << s.codIPS;
        if (!s.sector.isEmpty()) {
            w += QStringLiteral(" AND ") + columnaSector + QStringLiteral(" = ?");
            v << s.sector;
            if (!s.codInsumo.isEmpty()) {
                w += QStringLiteral(" AND ") + columnaProducto + QStringLiteral(" = ?");
                v << s.codInsumo;
                if (conLote && !s.lote.isEmpty()) {
                    w += QStringLiteral(" AND strNroLote = ?");
                    v << s.lote;
                }
            }
        }
        return w;
    };
    QVariantList vm, vc, vb, vj;
    const QString movimientos = filtro(QStringLiteral("strSector"), QStringLiteral("strCodProd"), true, vm);
    const QString cabeceras = filtro(QStringLiteral("strSector"), QStringLiteral("strCodProducto"), true, vc);
    const QString biol =
        filtro(QStringLiteral("strTipoBiol"), QStringLiteral("strCodBiol"), false, vb) +
        QStringLiteral(" AND logAutomatico = ?");
    // The value for logAutomatico is added after the call because its question mark stands at the
    // end of the condition. Only summary rows flagged as automatic are counted, backed up and
    // deleted.
    vb << true;
    const QString jer =
        filtro(QStringLiteral("strTipoJer"), QStringLiteral("strCodJer"), false, vj) +
        QStringLiteral(" AND logAutomatico = ?");
    vj << true;

    const QString descMov = QStringLiteral("Movimientos_Kardex"), descCab = QStringLiteral("Encabezados_Kardex"),
                  descBiol = QStringLiteral("Movimiento Biologicos"), descJer = QStringLiteral("Movimiento Jeringas");
    auto depurar = [=](const RutasRespaldo& r) {
        if (auto falla = unidad(avance, [&](Unidad& u) {
                // The products and sectors whose kardex goes: their stock is set again
                // from the lot headers that remain.
                QSet<QPair<QString, QString>> tocados;
                bool bien = true;
                // The pairs have to be collected before the deletion, since afterwards the rows
                // that name them are gone. When the walk fails, the right side of the || sets bien
                // to false, which also keeps the second walk from starting.
                gConexion.recorrer(QStringLiteral("SELECT DISTINCT strCodProducto, strSector FROM tblKardeencabeinst WHERE ") +
                                       cabeceras,
                                   vc, [&](const Fila& f) {
                                       tocados.insert({f.texto(0), f.texto(1)});
                                       return true;
                                   }) ||
                    (bien = false);
                // Movements may name a product that has no header in the selection, so both tables
                // are read. The set keeps one copy of a pair found in both, and its stock is
                // updated once.
                bien = bien && gConexion.recorrer(QStringLiteral("SELECT DISTINCT strCodProd, strSector FROM tblKardMoviInst"
                                                                 " WHERE ") +
                                                      movimientos,
                                                  vm, [&](const Fila& f) {
                                                      tocados.insert({f.texto(0), f.texto(1)});
                                                      return true;
                                                  });
                if (!bien)
                    return u.fallar(kUbicacionMotor);
                if (!respaldarYBorrar(u, r, QStringLiteral("Movimientos_Kardex"), QStringLiteral("tblKardMoviInst"), movimientos,
                                      vm) ||
                    !respaldarYBorrar(u, r, QStringLiteral("Encabezados_Kardex"), QStringLiteral("tblKardeencabeinst"),
                                      cabeceras, vc))
                    return false;
                // Both summaries go through the same steps with their own table, condition and
                // values. The descriptions must equal descBiol and descJer, because r is asked for
                // the backup by that text.
                for (const auto& [descripcion, tabla, condicion, valores] :
                     {std::tuple{QStringLiteral("Movimiento Biologicos"), QStringLiteral("tblResumen_MoviXBiol"), biol, vb},
                      std::tuple{QStringLiteral("Movimiento Jeringas"), QStringLiteral("tblResumen_MoviXJer"), jer, vj}}) {
                    // A summary that has a backup is exported and deleted together. Without one
                    // there is nothing to export, and the DELETE is given 0 as the number of rows
                    // backed up.
                    if (r.tiene(descripcion)) {
                        if (!respaldarYBorrar(u, r, descripcion, tabla, condicion, valores))
                            return false;
                    } else if (!u.EliminarExportados(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ") + condicion,
                                         valores, 0)) {
                        return false;
                    }
                }
                // Runs after the headers are deleted, so the sum counts only the lots that remain.
                // If a product had lots of 40 and 60 and only the first was removed, its stock
                // becomes 60; if none remains, COALESCE turns the null sum into 0.
                for (const auto& [producto, sector] : tocados) {
                    const QString columna = sector == QLatin1String("P") ? QStringLiteral("lngCantiActual_Pri")
                                                                         : QStringLiteral("lngCantiActual_Ofi");
                    // Sector P has its own stock column and any other sector goes to the second
                    // one. The column name comes from these two literals, not from the data. The
                    // first three values belong to the subquery and the last two to the row being
                    // updated.
                    if (!u.ejecutar(QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET ") + columna +
                                        QStringLiteral(" = (SELECT COALESCE(SUM(e.lngCantiActual), 0) FROM tblKardeencabeinst e"
                                                       " WHERE e.strCodPrestador = ? AND e.strCodProducto = ? AND"
                                                       " e.strSector = ?) WHERE strCodPrestador = ? AND strCodInsumo = ?"),
                                    {s.codIPS, producto, sector, s.codIPS, producto}))
                        return false;
                }
                return true;
            }))
            return fallido(*falla);
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("INICIALIZO KARDEX"));
        // Movements and headers are backed up in each run that gets here, while a summary is
        // confirmed only if it had a backup file.
        QStringList escritos{descMov, descCab};
        for (const QString& d : {descBiol, descJer})
            if (r.tiene(d))
                escritos.append(d);
        QList<AvisoDepuracion> avisos = confirmarEscritos(escritos);
        avisos.append(informacion(QStringLiteral("Depuración exitosa")));
        return terminar(true, avisos);
    };
    // Each count in its turn, then the file of its backup; a summary without rows
    // needs none.
    return {contarYPedir(QStringLiteral("tblKardMoviInst WHERE ") + movimientos, vm,
                         QStringLiteral("No existen movimientos de Kardex con los criterios seleccionados"), descMov, {},
                         {informacion(QStringLiteral("Se respaldará la información a eliminar, antes de iniciar el "
                                                     "proceso."))}),
            contarYPedir(QStringLiteral("tblKardeencabeinst WHERE ") + cabeceras, vc,
                         QStringLiteral("El Kardex(Encabezados) se encuentra vacío"), descCab),
            contarYPedir(QStringLiteral("tblResumen_MoviXBiol WHERE ") + biol, vb, QString(), descBiol),
            contarYPedir(QStringLiteral("tblResumen_MoviXJer WHERE ") + jer, vj, QString(), descJer),
            {true, depurar}};
}

}  // namespace depuracion

}  // namespace vk
