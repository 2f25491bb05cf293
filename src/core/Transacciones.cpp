#include "Transacciones.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModGeneral.h"

#include <QtGlobal>

namespace vk {

namespace {

// Writes one log row. The row goes in through the action-log procedure of the
// database layer once it exists; until then this statement does its work.
bool ingresarTransaccion(const QString& fecha, const QString& hora, const QString& usuario,
                         const QString& descripcion)
{
    return gConexion.ejecutar(QStringLiteral("INSERT INTO tblTransacciones_Usrs "
                                             "(dtmFecha, dtmHora, strNomUsr, strDescripcion) VALUES (?, ?, ?, ?)"),
                              {fecha, hora, usuario, descripcion});
}

}  // namespace

QString fechaTransaccion(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("yyyy/MM/dd"));
}

QString horaTransaccion(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("HH:mm:ss"));
}

bool AdicionarTransaccion_Usr(const QString& nombreUsuario, const QString& descripcion)
{
    if (gSuperUsuario)
        return true;
    const QDateTime ahora = QDateTime::currentDateTime();
    // The columns hold 50 and 200 characters; a longer text is cut, not refused.
    if (ingresarTransaccion(fechaTransaccion(ahora), horaTransaccion(ahora), nombreUsuario.left(50),
                            descripcion.left(200)))
        return true;
    if (Err().clase == ClaseError::Otro) {
        // The general failure is not shown to the user, but it is not lost either.
        qWarning("ModBaseDatos(AdicionarTransaccion_Usr): %s", qPrintable(Err().descripcion));
        Err().limpiar();
        return false;
    }
    Mostrar_Error(QStringLiteral("ModBaseDatos(AdicionarTransaccion_Usr)"));
    return false;
}

}  // namespace vk
