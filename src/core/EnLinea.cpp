#include "EnLinea.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "Procesos.h"

#include <QSet>

namespace vk {

namespace {

// Names are stored upper case; what is typed is folded here, in the program, so
// that every letter (ñ too) folds the same on both engines and the column is
// compared as stored.
QString nombreGuardado(const QString& nombre) { return nombre.trimmed().toUpper(); }

// Who holds a claim: this workstation, this process and, on the server, the
// server connection the claim was made on.
struct Titular {
    QString equipo;
    qint64 proceso = 0;
    qint64 conexion = 0;  // 0: none (desktop engine)
};

bool titularPropio(Conexion& c, Titular& t)
{
    t.equipo = identificadorEquipo();
    t.proceso = procesoActual();
    t.conexion = 0;
    if (!c.esServidor())
        return true;
    bool ok = true;
    t.conexion = c.escalar(QStringLiteral("SELECT pg_backend_pid()"), {}, &ok).toLongLong();
    return ok;
}

QVariant nuloSiCero(qint64 v) { return v > 0 ? QVariant(v) : QVariant(QMetaType::fromType<qint64>()); }

// The server connections open right now.
QSet<qint64> conexionesAbiertas(Conexion& c, bool* ok)
{
    QSet<qint64> r;
    for (const Fila& f : c.consultar(QStringLiteral("SELECT pid FROM pg_stat_activity"), {}, ok))
        r.insert(f.entero(u"pid"));
    return r;
}

// Whether the holder recorded in a claimed row still runs. On the server the
// claim's connection tells, whatever workstation made it; on the desktop engine
// only a process of this workstation can be checked. A claim that names no holder
// (one made by an earlier version) cannot be checked and counts as held.
bool titularVivo(const Fila& f, bool servidor, const QSet<qint64>& conexiones)
{
    const qint64 conexion = f.entero(u"intConexionEnLinea");
    if (servidor && conexion > 0)
        return conexiones.contains(conexion);
    const QString equipo = f.texto(u"strEquipoEnLinea");
    const qint64 proceso = f.entero(u"intProcesoEnLinea");
    if (equipo.isEmpty() || proceso <= 0 || equipo != identificadorEquipo())
        return true;
    return procesoEnEjecucion(proceso);
}

bool hayConexionRegistrada(const Filas& filas)
{
    for (const Fila& f : filas)
        if (f.entero(u"intConexionEnLinea") > 0)
            return true;
    return false;
}

}  // namespace

bool HayUsuariosEnLinea(const QString& codIPS, bool* ok)
{
    return HayUsuariosEnLinea(codIPS, gConexion, gUsuario, ok);
}

bool HayUsuariosEnLinea(const QString& codIPS, Conexion& conexion, const QString& loginActual, bool* ok)
{
    // The caller's own account is left out by name rather than by counting it as
    // one: an account that is not flagged (or a stale flag of the caller's own)
    // would otherwise make the count wrong by one. Only claims whose holder still
    // runs are counted.
    QString sql = QStringLiteral("SELECT NombreUsuario, strEquipoEnLinea, intProcesoEnLinea, intConexionEnLinea "
                                 "FROM Usuarios WHERE logEnLinea = ? AND NombreUsuario <> ?");
    QVariantList valores{true, nombreGuardado(loginActual)};
    if (!codIPS.isEmpty()) {
        sql += QStringLiteral(" AND strCodIPS = ?");
        valores.append(codIPS);
    }
    bool bien = true;
    const Filas filas = conexion.consultar(sql, valores, &bien);
    QSet<qint64> conexiones;
    if (bien && conexion.esServidor() && hayConexionRegistrada(filas))
        conexiones = conexionesAbiertas(conexion, &bien);
    if (ok)
        *ok = bien;
    if (!bien)
        return true;  // when it cannot be known, the process that must run alone does not run
    for (const Fila& f : filas)
        if (titularVivo(f, conexion.esServidor(), conexiones))
            return true;
    return false;
}

QString TextoUsuariosEnLinea(const QString& proceso)
{
    if (proceso.isEmpty())
        return QStringLiteral("En este momento no es conveniente realizar el proceso, \n"
                              "Porque hay varios usuarios en línea. Inténtelo mas tarde");
    return QStringLiteral("En este momento no es conveniente realizar ") + proceso +
           QStringLiteral(".\nPorque hay mas usuarios en línea. Inténtelo mas tarde.");
}

ResultadoEnLinea UsuariosEnLinea(const QString& nombreUsuario, bool enLinea)
{
    return UsuariosEnLinea(nombreUsuario, enLinea, gConexion, true);
}

namespace {

ResultadoEnLinea reclamar(const QString& nombre, Conexion& conexion, bool* ok)
{
    Titular propio;
    if (!(*ok = titularPropio(conexion, propio)))
        return ResultadoEnLinea::Fallo;
    const QVariantList titular{true, propio.equipo, propio.proceso, nuloSiCero(propio.conexion)};
    // A claim released between two steps is tried again; two rounds suffice
    // unless other workstations keep taking and releasing it.
    for (int intento = 0; intento < 3; ++intento) {
        // Test and set in one statement: of two sessions racing for the same
        // account, the database lets exactly one change the row.
        qint64 filas = 0;
        *ok = conexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ?, strEquipoEnLinea = ?, "
                                               "intProcesoEnLinea = ?, intConexionEnLinea = ? "
                                               "WHERE NombreUsuario = ? AND (logEnLinea = ? OR logEnLinea IS NULL)"),
                                titular + QVariantList{nombre, false}, &filas);
        if (!*ok)
            return ResultadoEnLinea::Fallo;
        if (filas > 0)
            return ResultadoEnLinea::Hecho;

        // Held: by whom, and does that holder still run?
        const auto fila = conexion.primeraFila(QStringLiteral("SELECT logEnLinea, strEquipoEnLinea, "
                                                              "intProcesoEnLinea, intConexionEnLinea FROM Usuarios "
                                                              "WHERE NombreUsuario = ?"),
                                               {nombre}, ok);
        if (!*ok)
            return ResultadoEnLinea::Fallo;
        if (!fila)
            return ResultadoEnLinea::YaEnLinea;  // no such account
        if (!fila->logico(u"logEnLinea"))
            continue;
        QSet<qint64> conexiones;
        const qint64 conexionTitular = fila->entero(u"intConexionEnLinea");
        if (conexion.esServidor() && conexionTitular > 0) {
            const QVariant n = conexion.escalar(
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {conexionTitular}, ok);
            if (!*ok)
                return ResultadoEnLinea::Fallo;
            if (n.toLongLong() > 0)
                conexiones.insert(conexionTitular);
        }
        if (titularVivo(*fila, conexion.esServidor(), conexiones))
            return ResultadoEnLinea::YaEnLinea;

        // Taken over only from the very holder found dead: when another login
        // took it over first, the row no longer matches and this one is refused.
        QString sql = QStringLiteral("UPDATE Usuarios SET logEnLinea = ?, strEquipoEnLinea = ?, "
                                     "intProcesoEnLinea = ?, intConexionEnLinea = ? WHERE NombreUsuario = ? "
                                     "AND logEnLinea = ? AND strEquipoEnLinea = ? AND intProcesoEnLinea = ? AND ");
        QVariantList valores = titular + QVariantList{nombre, true, fila->texto(u"strEquipoEnLinea"),
                                                      fila->entero(u"intProcesoEnLinea")};
        if (conexionTitular > 0) {
            sql += QStringLiteral("intConexionEnLinea = ?");
            valores.append(conexionTitular);
        } else {
            sql += QStringLiteral("intConexionEnLinea IS NULL");
        }
        *ok = conexion.ejecutar(sql, valores, &filas);
        if (!*ok)
            return ResultadoEnLinea::Fallo;
        return filas > 0 ? ResultadoEnLinea::Hecho : ResultadoEnLinea::YaEnLinea;
    }
    return ResultadoEnLinea::YaEnLinea;
}

}  // namespace

bool RenovarEnLinea(const QString& nombreUsuario, Conexion& conexion)
{
    const QString nombre = nombreGuardado(nombreUsuario);
    Titular propio;
    if (!titularPropio(conexion, propio))
        return false;
    qint64 filas = 0;
    if (!conexion.ejecutar(QStringLiteral("UPDATE Usuarios SET intConexionEnLinea = ? WHERE NombreUsuario = ? AND "
                                          "logEnLinea = ? AND strEquipoEnLinea = ? AND intProcesoEnLinea = ?"),
                           {nuloSiCero(propio.conexion), nombre, true, propio.equipo, propio.proceso}, &filas))
        return false;
    if (filas > 0)
        return true;
    bool ok = true;
    switch (reclamar(nombre, conexion, &ok)) {
    case ResultadoEnLinea::Hecho: return true;
    case ResultadoEnLinea::YaEnLinea:
        // A loss no new connection mends: the account is the other login's now.
        Err().fijar(ClaseError::ConexionPerdida,
                    QStringLiteral("Mientras no había conexión con el servidor de base de datos, otra persona ingresó "
                                   "con este usuario"),
                    kPerdidaSesionAjena);
        return false;
    case ResultadoEnLinea::Fallo: break;
    }
    return false;
}

ResultadoEnLinea UsuariosEnLinea(const QString& nombreUsuario, bool enLinea, Conexion& conexion, bool informar)
{
    const QString nombre = nombreGuardado(nombreUsuario);
    bool ok = true;
    ResultadoEnLinea r = ResultadoEnLinea::Hecho;
    if (enLinea) {
        r = reclamar(nombre, conexion, &ok);
    } else {
        // Only this program's own claim (or one that names no holder) is given
        // back: a claim another login took over stays with it.
        Titular propio;
        propio.equipo = identificadorEquipo();
        propio.proceso = procesoActual();
        ok = conexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ?, strEquipoEnLinea = NULL, "
                                              "intProcesoEnLinea = NULL, intConexionEnLinea = NULL "
                                              "WHERE NombreUsuario = ? AND (strEquipoEnLinea IS NULL OR "
                                              "intProcesoEnLinea IS NULL OR (strEquipoEnLinea = ? AND "
                                              "intProcesoEnLinea = ?))"),
                               {false, nombre, propio.equipo, propio.proceso});
    }
    if (!ok) {
        if (informar)
            Mostrar_Error(QStringLiteral("ModBaseDatos(UsuariosEnLinea)"));
        return ResultadoEnLinea::Fallo;
    }
    return r;
}

}  // namespace vk
