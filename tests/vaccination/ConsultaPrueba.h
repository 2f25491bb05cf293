#pragma once
// One value read from the database as text, for the checks of the vaccination
// tests; a failed query gives "<fallo: …>", so that the comparison shows why.
#include "Conexion.h"
#include "ErrorActual.h"

#include <QString>
#include <QVariant>

namespace vk::prueba {

inline QString texto(const QString& sql, const QVariantList& valores = {})
{
    bool ok = true;
    const QVariant v = gConexion.escalar(sql, valores, &ok);
    return ok ? v.toString() : QStringLiteral("<fallo: %1>").arg(Err().descripcion);
}

}  // namespace vk::prueba
