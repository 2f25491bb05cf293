#include "Transacciones.h"

#include "AvisosModulo.h"

#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "procedimientos/Procedimientos.h"

#include <QtGlobal>

namespace vk {

QString fechaTransaccion(const QDateTime& momento)
{
    return textoFecha(momento.date());
}

QString horaTransaccion(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

bool adicionar(const QString& nombreUsuario, const QString& descripcion, AvisosModulo* avisos)
{
    if (gSuperUsuario)
        return true;
    const QDateTime ahora = QDateTime::currentDateTime();
    // The columns hold 50 and 200 characters; a longer text is cut, not refused.
    if (sp_IngresarTransaccion(fechaTransaccion(ahora), horaTransaccion(ahora), nombreUsuario.left(50),
                               descripcion.left(200)))
        return true;
    if (Err().clase == ClaseError::Otro) {
        // The general failure is not shown to the user, but it is not lost either.
        qWarning("ModBaseDatos(AdicionarTransaccion_Usr): %s", qPrintable(Err().descripcion));
        Err().limpiar();
        return false;
    }
    FallarEn(avisos, QStringLiteral("ModBaseDatos(AdicionarTransaccion_Usr)"));
    return false;
}

}  // namespace

bool AdicionarTransaccion_Usr(const QString& nombreUsuario, const QString& descripcion)
{
    return adicionar(nombreUsuario, descripcion, nullptr);
}

bool AdicionarTransaccion_Usr(const QString& nombreUsuario, const QString& descripcion, AvisosModulo& avisos)
{
    return adicionar(nombreUsuario, descripcion, &avisos);
}

}  // namespace vk
