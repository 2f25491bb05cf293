/*
 * Fills combo boxes from the lots in tblKardeencabeinst: the products that have lots in a sector,
 * or the lot numbers of one institution. Both functions empty the list first, bind the caller's
 * values to the query, store the code as item data and end with nothing selected. A failed query
 * is shown here and also told by the return value.
 */
#include "ListasDepuracion.h"

#include "Conexion.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vk {

bool Cargar_Insumos(QComboBox* lista, const QString& sector, bool soloCero)
{
    // Clearing, filling and selecting would each fire the list's change signals; they stay silent
    // until the function returns.
    const QSignalBlocker b(lista);
    lista->clear();
    const QString cero = soloCero ? QStringLiteral(" AND e.lngCantiActual = 0") : QString();
    bool ok = true;
    // The grouping gives a product one item however many lots it has.
    const Filas biologicos = gConexion.consultar(
        QStringLiteral("SELECT b.strCodBiol, b.strNomBiol FROM tblKardeencabeinst e INNER JOIN tblBiologicos b ON"
                       " e.strCodProducto = b.strCodBiol WHERE e.strSector = ?") +
            cero + QStringLiteral(" GROUP BY b.strCodBiol, b.strNomBiol ORDER BY b.strNomBiol"),
        {sector}, &ok);
    for (const Fila& f : biologicos)
        lista->addItem(QLatin1Char(' ') + f.texto(1), f.texto(0));
    // Skipped when the first query failed, so its error is the one shown. If this second query
    // fails, the biologicals already added remain in the list.
    const Filas insumos = ok ? gConexion.consultar(
                                   QStringLiteral("SELECT i.strCodInsumo, i.strNomInsumo FROM tblKardeencabeinst e INNER"
                                                  " JOIN tblInsumos i ON e.strCodProducto = i.strCodInsumo WHERE"
                                                  " e.strSector = ?") +
                                       cero + QStringLiteral(" GROUP BY i.strCodInsumo, i.strNomInsumo ORDER BY"
                                                             " i.strNomInsumo"),
                                   {sector}, &ok)
                             : Filas();
    for (const Fila& f : insumos)
        lista->addItem(f.texto(1), f.texto(0));
    // Qt selects the first item added to an empty combo box; -1 takes that choice back.
    lista->setCurrentIndex(-1);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmDepurarInfo(CargarInsumos_SaldosCero)"));
    return ok;
}

std::optional<qsizetype> CargarLotesSaldosCero(QComboBox* lista, const QString& ips, const QString& producto,
                                               const QString& sector, bool soloCero)
{
    const QSignalBlocker b(lista);
    lista->clear();
    QString sql = QStringLiteral("SELECT strNroLote FROM tblKardeencabeinst WHERE strCodPrestador = ? AND strSector = ?");
    // The values stand in the order of the marks in the text, so a new condition must add its text
    // and its value together.
    QVariantList v{ips, sector};
    // With no product the lots of every product are listed, and a number shared by two products
    // appears twice.
    if (!producto.isEmpty()) {
        sql += QStringLiteral(" AND strCodProducto = ?");
        v << producto;
    }
    if (soloCero)
        sql += QStringLiteral(" AND lngCantiActual <= 0");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql + QStringLiteral(" ORDER BY strNroLote"), v, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargarLotesSaldosCero)"));
        return std::nullopt;
    }
    if (filas.isEmpty())
        return 0;
    for (const Fila& f : filas)
        lista->addItem(f.texto(0), f.texto(0));
    lista->setCurrentIndex(-1);
    return filas.size();
}

}  // namespace vk
