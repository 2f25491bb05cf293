#pragma once
// Reading back what a report printed, and what a failed build left behind, for the
// report builders' tests.
#include "Conexion.h"
#include "ErrorActual.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "TextoPdf.h"
#include "reportes/ControlReporte.h"

#include <QStringList>
#include <initializer_list>

namespace vk::prueba {

// The text of the first page of the report `p` printed to `ruta`, or why it was not printed.
inline QString imprimirReporte(const PeticionReporte& p, const QString& ruta)
{
    ControlReporte c;
    if (!ajustarReporte(p, c))
        return QStringLiteral("sin ajustes");
    if (c.archivo().isEmpty())
        return QStringLiteral("sin archivo");
    c.fijarUsuario(p.usuario);
    if (!c.escribirPdf(ruta))
        return QStringLiteral("ERROR: ") + Err().descripcion;
    return leerPdf(ruta).value(0).todo();
}

// Whether a work table is gone or empty.
inline bool sinFilas(const QString& tabla)
{
    bool ok = true;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(1) FROM ") + tabla, {}, &ok);
    return !ok || n.toLongLong() == 0;
}

// The texts (UTF-8) that `impreso` lacks, one a line, followed by `impreso`; empty
// when it holds them all.
inline QString faltanEn(const QString& impreso, std::initializer_list<const char*> textos)
{
    QStringList faltan;
    for (const char* x : textos)
        if (!impreso.contains(QString::fromUtf8(x)))
            faltan << QString::fromUtf8(x);
    return faltan.isEmpty() ? QString() : faltan.join(QLatin1Char('\n')) + QLatin1Char('\n') + impreso;
}

// After a build that failed through the launcher: its error at `ubicacion` and the
// closing notice were the only messages, and `tabla` (when given) holds no row.
// Empty when so, otherwise what differs.
inline QString falloInformado(const MensajesGuionados& mensajes, const QString& ubicacion,
                              const QString& tabla = QString())
{
    const QStringList t = mensajes.textos();
    if (t.size() != 2)
        return QStringLiteral("mensajes: ") + t.join(QStringLiteral(" | "));
    if (!t.first().contains(ubicacion))
        return QStringLiteral("sin ") + ubicacion + QStringLiteral(": ") + t.first();
    if (t.last() != kNoEsPosible)
        return QStringLiteral("último mensaje: ") + t.last();
    if (!tabla.isEmpty() && !sinFilas(tabla))
        return tabla + QStringLiteral(" tiene filas");
    return QString();
}

}  // namespace vk::prueba
