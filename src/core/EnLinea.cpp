#include "EnLinea.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"

namespace vk {

bool HayUsuariosEnLinea(const QString& codIPS, bool* ok)
{
    return HayUsuariosEnLinea(codIPS, gConexion, gUsuario, ok);
}

bool HayUsuariosEnLinea(const QString& codIPS, Conexion& conexion, const QString& loginActual, bool* ok)
{
    // The caller's own account is left out by name rather than by counting it as
    // one: an account that is not flagged (or a stale flag of the caller's own)
    // would otherwise make the count wrong by one.
    QString sql = QStringLiteral("SELECT COUNT(*) AS TOTAL FROM Usuarios WHERE logEnLinea = ? "
                                 "AND UPPER(NombreUsuario) <> UPPER(?)");
    QVariantList valores{true, loginActual.trimmed()};
    if (!codIPS.isEmpty()) {
        sql += QStringLiteral(" AND strCodIPS = ?");
        valores.append(codIPS);
    }
    bool bien = true;
    const QVariant total = conexion.escalar(sql, valores, &bien);
    if (ok)
        *ok = bien;
    if (!bien)
        return true;  // when it cannot be known, the process that must run alone does not run
    return total.toLongLong() > 0;
}

void MensajeUsuariosEnLinea(const QString& proceso)
{
    if (proceso.isEmpty())
        MsgBox(QStringLiteral("En este momento no es conveniente realizar el proceso, \n"
                              "Porque hay varios usuarios en línea. Inténtelo mas tarde"),
               Icono::Critico);
    else
        MsgBox(QStringLiteral("En este momento no es conveniente realizar ") + proceso +
                   QStringLiteral(".\nPorque hay mas usuarios en línea. Inténtelo mas tarde."),
               Icono::Critico);
}

ResultadoEnLinea UsuariosEnLinea(const QString& nombreUsuario, bool enLinea)
{
    return UsuariosEnLinea(nombreUsuario, enLinea, gConexion, true);
}

ResultadoEnLinea UsuariosEnLinea(const QString& nombreUsuario, bool enLinea, Conexion& conexion, bool informar)
{
    const QString nombre = nombreUsuario.trimmed();
    qint64 filas = 0;
    bool ok;
    if (enLinea) {
        // Test and set in one statement: of two sessions racing for the same
        // account, the database lets exactly one change the row.
        ok = conexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ? "
                                              "WHERE UPPER(NombreUsuario) = UPPER(?) "
                                              "AND (logEnLinea = ? OR logEnLinea IS NULL)"),
                               {true, nombre, false}, &filas);
    } else {
        ok = conexion.ejecutar(
            QStringLiteral("UPDATE Usuarios SET logEnLinea = ? WHERE UPPER(NombreUsuario) = UPPER(?)"),
            {false, nombre}, &filas);
    }
    if (!ok) {
        if (informar)
            Mostrar_Error(QStringLiteral("ModBaseDatos(UsuariosEnLinea)"));
        return ResultadoEnLinea::Fallo;
    }
    if (enLinea && filas < 1)
        return ResultadoEnLinea::YaEnLinea;
    return ResultadoEnLinea::Hecho;
}

}  // namespace vk
