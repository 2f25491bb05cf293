/*
 * Inserts one row each for a region, a department, a subregion and a municipality, every one
 * carrying the codes of those above it, so that fixtures can refer to them. The country itself
 * gets no row here.
 */
#pragma once
// The place most fixtures hang their rows on: country "057", region "01" (ANDINA),
// department "05" (ANTIOQUIA), subregion "01" (VALLE DE ABURRA) and municipality
// "001" (MEDELLIN).
#include "Conexion.h"
#include "ErrorActual.h"

#include <QList>
#include <QPair>

namespace vk::prueba {

inline bool municipioDePrueba(Conexion& c = gConexion)
{
    // Ordered from the region down to the municipality, so that a row's parents exist before it
    // does.
    const QList<QPair<QString, QVariantList>> filas{
        {QStringLiteral("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES (?, ?, ?)"),
         {"057", "01", "ANDINA"}},
        {QStringLiteral("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES (?, ?, ?, ?)"),
         {"057", "01", "05", "ANTIOQUIA"}},
        {QStringLiteral("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {"057", "01", "05", "01", "VALLE DE ABURRA"}},
        {QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                        "strNomMpio) VALUES (?, ?, ?, ?, ?, ?)"),
         {"057", "01", "05", "01", "001", "MEDELLIN"}},
    };
    // Stops at the first insert that fails; nothing here undoes the rows already inserted.
    for (const auto& f : filas)
        if (!c.ejecutar(f.first, f.second)) {
            qWarning("fixture: %s -> %s", qPrintable(f.first), qPrintable(Err().descripcion));
            return false;
        }
    return true;
}

}  // namespace vk::prueba
