/*
 * Lists the procedure rows of one institution, regime, insurer and date, and writes corrected
 * invoice numbers or values back. Cargar_Registros reads the rows through the filter of
 * Crear_tmp_Rips and sorts them in memory; the edited records return to Aplicar, which updates the
 * procedure row, the dose and the invoices in one transaction. Each record keeps its earlier
 * invoice number beside the editable cell, which is how Aplicar knows the invoice it leaves.
 * TotalFactura reads the rows again, so the amounts can only be set once the records are written.
 */
#include "AjusteRips.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Formatos.h"
#include "RutaDosis.h"
#include "procedimientos/Ejecucion.h"

#include <QSet>
#include <algorithm>

namespace vk::AjusteRips {

namespace {

// "yyyy/MM/dd" from a stored "dd/MM/yyyy".
QString fechaAnoMesDia(const QString& f)
{
    // Cuts by fixed positions, so day and month need two digits: "05/03/2024" gives "2024/03/05".
    // An empty text gives "//".
    return f.mid(6, 4) + QLatin1Char('/') + f.mid(3, 2) + QLatin1Char('/') + f.mid(0, 2);
}

// These two names serve as grid headings and are also put into the UPDATE text in Aplicar, so they
// have to be real columns of tblRips_Procedim.
const QString kFactura = QStringLiteral("strNumFactura");
const QString kValor = QStringLiteral("strValorProcedimiento");

}  // namespace

QStringList nombresColumnas(bool factura)
{
    // The position in this list is the Columna value, with an empty name for the selector at 0.
    // Only places 1 and 6 depend on the datum: number and value trade places. A new column needs
    // the same place here and in the enumeration.
    return {QString(),
            factura ? kFactura : kValor,
            QStringLiteral("strCodPrestador"),
            QStringLiteral("strCodTipoId"),
            QStringLiteral("strNumDoc"),
            QStringLiteral("FechaProc"),
            factura ? kValor : kFactura,
            QStringLiteral("CodVac"),
            QStringLiteral("TipoAplic"),
            QStringLiteral("NumAplic"),
            QStringLiteral("CodBiol"),
            QStringLiteral("strCodProc"),
            QStringLiteral("Valor_ant"),
            QStringLiteral("NumFac_ant")};
}

QString Crear_tmp_Rips(bool segunMotivo, const Seleccion& s)
{
    // The conditions begin with " AND" and carry no placeholders, so a caller can append them
    // after its own WHERE without touching its list of bound values.
    const QString conFactura = QStringLiteral(" AND (strNumFactura IS NOT NULL AND strNumFactura <> '')");
    if (!segunMotivo)
        return conFactura;
    // The value is compared as text: '0' counts as incomplete, whereas '0.00' falls on the side of
    // records that have a value.
    if (s.incompletos)
        return s.factura ? QStringLiteral(" AND (strNumFactura IS NULL OR strNumFactura = '')")
                         : QStringLiteral(" AND (strValorProcedimiento = '0')");
    return s.factura ? conFactura : QStringLiteral(" AND (strValorProcedimiento <> '0')");
}

bool Cargar_Registros(const Seleccion& s, QList<Registro>& registros)
{
    // Emptied before the query and again on failure, so the caller is never left with rows of an
    // earlier selection or with half a list.
    registros.clear();
    // The date is compared as stored; the index on (institution, regime, insurer,
    // date) answers the four equalities.
    const QString sql = QStringLiteral("SELECT strNumFactura, strCodPrestador, strCodTipoId, strNumDoc, strFechaProc, "
                                       "strValorProcedimiento, CodVac, TipoAplic, NumAplic, CodBiol, strCodProc "
                                       "FROM tblRips_Procedim WHERE strCodPrestador = ? AND strCodTipoUsr = ? "
                                       "AND strCodAdmin = ? AND strFechaProc = ?") +
                        Crear_tmp_Rips(true, s);
    const bool ok = gConexion.recorrerCursor(
        sql, {s.ips, s.regimen, s.admin, s.fechaRips()}, [&](const FilaCursor& f) {
            Registro r;
            const QString factura = f.texto(0);
            const QString valor = f.texto(5);
            r[ColDato] = s.factura ? factura : valor;
            r[ColIps] = f.texto(1);
            r[ColTipoId] = f.texto(2);
            r[ColNumDoc] = f.texto(3);
            // Kept as year/month/day, the form in which the dose table is matched; Aplicar
            // converts it back for the procedure row.
            r[ColFechaProc] = fechaAnoMesDia(f.texto(4));
            r[ColOtroDato] = s.factura ? valor : factura;
            r[ColCodVac] = f.texto(6);
            r[ColTipoAplic] = f.texto(7);
            // A NULL becomes an empty cell, not 0. The sort below reads both as 0, and later
            // columns separate them.
            r[ColNumAplic] = f.esNulo(8) ? QString() : QString::number(f.entero(8));
            r[ColCodBiol] = f.texto(9);
            r[ColCodProc] = f.texto(10);
            // Copies of what the database held. The user edits ColDato, so without them the
            // earlier number would be lost when Aplicar looks for the invoice a record has left.
            r[ColValorAnt] = valor;
            r[ColNumFacAnt] = factura;
            registros.append(r);
            return true;
        });
    if (!ok) {
        registros.clear();
        return false;
    }
    // A fixed order, the same on both engines whatever the server's collation.
    std::stable_sort(registros.begin(), registros.end(), [](const Registro& a, const Registro& b) {
        for (int c : {ColTipoId, ColNumDoc, ColCodProc, ColCodVac, ColTipoAplic}) {
            const int d = a[c].compare(b[c]);
            if (d != 0)
                return d < 0;
        }
        // Compared as numbers, since as text "10" would come before "9".
        const int na = a[ColNumAplic].toInt(), nb = b[ColNumAplic].toInt();
        if (na != nb)
            return na < nb;
        for (int c : {ColCodBiol, ColDato, ColOtroDato}) {
            const int d = a[c].compare(b[c]);
            if (d != 0)
                return d < 0;
        }
        return false;
    });
    return true;
}

bool valorNumerico(const QString& texto)
{
    double x = 0;
    // The blank test is separate because the reader alone is not enough: TotalFactura counts an
    // empty value as 0 through that same reader, while a value typed by the user must not be
    // blank.
    return !texto.trimmed().isEmpty() && leerNumeroPlano(texto, x);
}

bool TotalFactura(const QString& ips, const QString& admin, const QString& numFac, QString& total)
{
    // Summed here, the same on both engines: the server does not sum text, and a
    // cast would read a value that is not a number differently on each engine.
    double suma = 0;
    QString malo;
    const bool ok = gConexion.recorrerCursor(
        QStringLiteral("SELECT strValorProcedimiento FROM tblRips_Procedim WHERE strCodPrestador = ? "
                       "AND strCodAdmin = ? AND strNumFactura = ?"),
        {ips, admin, numFac}, [&](const FilaCursor& f) {
            double x = 0;
            // A text that is not a number is kept in malo and ends the walk. After the loop, a
            // non-null malo separates this case from a database failure and supplies the text for
            // the message.
            if (!leerNumeroPlano(f.texto(0), x)) {
                malo = f.texto(0);
                return false;
            }
            suma += x;
            return true;
        });
    if (!ok)
        return false;
    if (!malo.isNull()) {
        Err().fijar(ClaseError::Otro,
                    QStringLiteral("El valor del procedimiento \"%1\" de la factura %2 no es un número").arg(malo, numFac));
        return false;
    }
    // Four fixed decimals drop the residue of binary sums: 0.1 + 0.2 becomes "0.3000", never an
    // exponent form. Without rows the sum is 0.
    return procedimientos::decimalCanonico(QString::number(suma, 'f', 4), QStringLiteral("NetoPagar"), 15, total);
}

bool Aplicar(const Solicitud& s)
{
    const Seleccion& sel = s.seleccion;
    const QString donde = QStringLiteral(" AND strNumDoc = ? AND strCodTipoId = ? AND strCodProc = ?");
    // The placeholders run new datum, institution, date, document, type, procedure, vaccine. The
    // dose statement below keeps the same order, so one clave list serves both.
    const QString sqlRips = QStringLiteral("UPDATE tblRips_Procedim SET %1 = ? WHERE strCodPrestador = ? "
                                           "AND strFechaProc = ?")
                                .arg(sel.factura ? kFactura : kValor) +
                            donde + QStringLiteral(" AND ") +
                            // The person's index finds the record; the desktop engine, without
                            // statistics, would otherwise walk every record of the vaccine.
                            Dialecto::de().sinAfinidad(QStringLiteral("CodVac")) + QStringLiteral(" = ?");
    const QString sqlDosis = QStringLiteral("UPDATE tblHistoria_Vac SET %1 = ? WHERE strCodPrestador = ? "
                                            "AND strFechaVacuna = ?")
                                 .arg(sel.factura ? QStringLiteral("strNumFactura")
                                                  : QStringLiteral("dblValorProcedimiento")) +
                             donde + QStringLiteral(" AND strCodVacuna = ?");

    Transaccion tx;
    if (!tx.iniciada())
        return false;
    QStringList escritas;    // invoice numbers the records now carry
    QStringList anteriores;  // numbers they carried before a new one
    for (const Registro& r : s.registros) {
        const QString nuevo = s.todos ? s.valorTodos : r[ColDato];
        // An empty cell is skipped only in the one-by-one mode. With one value for all records, an
        // empty invoice number is written and so clears the number, while an empty procedure value
        // is refused below.
        if (!s.todos && nuevo.isEmpty())
            continue;
        QVariant valorDosis = nuevo;
        if (!sel.factura) {
            double x = 0;
            if (!valorNumerico(nuevo) || !leerNumeroPlano(nuevo, x)) {
                Err().fijar(ClaseError::ValorInvalido, QStringLiteral("El valor del procedimiento debe ser numérico"));
                return false;
            }
            valorDosis = x;
        }
        const QString fechaDosis = r[ColFechaProc];
        const QVariantList clave{r[ColNumDoc], r[ColTipoId], r[ColCodProc]};
        if (!gConexion.ejecutar(sqlRips, QVariantList{nuevo, sel.ips, ModUsrVacunacion::FechaRips(fechaDosis)} + clave +
                                             QVariantList{r[ColCodVac]}) ||
            !gConexion.ejecutar(sqlDosis, QVariantList{valorDosis, sel.ips, fechaDosis} + clave +
                                              QVariantList{r[ColCodVac]}))
            return false;
        // The invoice whose amount changes: the new number in invoice mode, or the number the
        // record already carries when its value is edited.
        const QString numFac = sel.factura ? nuevo : r[ColOtroDato];
        if (!numFac.isEmpty() && !escritas.contains(numFac))
            escritas.append(numFac);
        // Moving a record from F1 to F2 puts F2 in escritas and F1 in anteriores, because both
        // totals change.
        if (sel.factura && !r[ColNumFacAnt].isEmpty() && r[ColNumFacAnt] != nuevo &&
            !anteriores.contains(r[ColNumFacAnt]))
            anteriores.append(r[ColNumFacAnt]);
    }
    escritas.sort();
    anteriores.sort();

    const QString sqlNeto = QStringLiteral("UPDATE tblRips_Facturas SET strNetoAPagar = ? WHERE strCodIPS = ? "
                                           "AND strCodAdmin = ? AND strNumFac = ?");
    for (const QString& numFac : escritas) {
        QString total;
        qint64 afectadas = 0;
        if (!TotalFactura(sel.ips, sel.admin, numFac, total) ||
            !gConexion.ejecutar(sqlNeto, {total, sel.ips, sel.admin, numFac}, &afectadas))
            return false;
        // No row was updated, so the invoice does not exist yet and is created with the total just
        // computed.
        if (afectadas == 0 &&
            !ModUsrVacunacion::Adicionar_Rips_Facturas(sel.ips, s.nomIps, s.nitIps, sel.fechaDosis(), numFac, total,
                                                       sel.admin, s.nomAdmin, true))
            return false;
    }
    // The invoices the records left: their amount without them (an invoice left
    // without records keeps its row, with 0).
    for (const QString& numFac : anteriores) {
        // Already totalled above, after all records were written: this happens when one record
        // leaves F1 while another one enters it.
        if (escritas.contains(numFac))
            continue;
        QString total;
        if (!TotalFactura(sel.ips, sel.admin, numFac, total) ||
            !gConexion.ejecutar(sqlNeto, {total, sel.ips, sel.admin, numFac}))
            return false;
    }
    return tx.confirmar();
}

}  // namespace vk::AjusteRips
