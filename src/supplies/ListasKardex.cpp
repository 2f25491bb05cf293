/*
 * Builds one query by adding each condition together with its bound value, so placeholders and
 * values stay in step, and fills the combo box from the result.
 */
#include "ListasKardex.h"

#include "Conexion.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vk::ModInsumos {

bool CargarLotesKardex(QComboBox* lista, const QString& ips, const QString& producto, const QString& sector)
{
    // Signals stay blocked until the function returns, so clearing and filling do not set off the
    // window's selection handlers.
    const QSignalBlocker b(lista);
    lista->clear();
    QString sql = QStringLiteral("SELECT DISTINCT strNroLote FROM tblKardeencabeinst WHERE strNroLote IS NOT NULL"
                                 " AND strNroLote <> ''");
    QVariantList valores;
    if (!ips.isEmpty()) {
        sql += QStringLiteral(" AND strCodPrestador = ?");
        valores.append(ips);
    }
    if (!producto.isEmpty()) {
        sql += QStringLiteral(" AND strCodProducto = ?");
        valores.append(producto);
    }
    // A sector given alone is ignored: without institution and product, the lots of both sectors
    // are listed.
    if (!sector.isEmpty() && (!ips.isEmpty() || !producto.isEmpty())) {
        sql += QStringLiteral(" AND strSector = ?");
        valores.append(sector);
    }
    sql += QStringLiteral(" ORDER BY strNroLote");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModReportes(CargarLotesKardex)"));
        return false;
    }
    for (const Fila& f : filas)
        lista->addItem(f.texto(u"strNroLote"));
    // Qt selects the first item added to an empty combo box; -1 leaves the choice to the user.
    lista->setCurrentIndex(-1);
    return true;
}

}  // namespace vk::ModInsumos
