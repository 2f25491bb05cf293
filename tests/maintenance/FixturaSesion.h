#pragma once
// What the tests of the utilities and of the main window share: a database with the
// security seed and the installation row, the login globals of a session, and small
// row builders.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "DatosSeguridad.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "GlobalesServicios.h"
#include "ParametrosVentanas.h"
#include "TablasTrabajo.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace vk::prueba {

inline bool fijar(const QString& sql, const QVariantList& valores = {}, Conexion& c = gConexion)
{
    if (c.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

inline int contar(const QString& sql, const QVariantList& valores = {}, Conexion& c = gConexion)
{
    bool ok = true;
    const QVariant v = c.escalar(sql, valores, &ok);
    return ok ? v.toInt() : -1;
}

// Profiles, processes and rights of a new database, and its installation row
// (the what's-new flag still unset).
inline bool prepararBase(Conexion& c = gConexion)
{
    if (!DatosInicialesSeguridad(c))
        return false;
    qint64 filas = 0;
    const QVariantList v{QStringLiteral("IPS DE PRUEBA"), QStringLiteral("ANTIOQUIA"), QStringLiteral("MEDELLIN"),
                         QStringLiteral("2014/03/06")};
    if (!c.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = ?, strNomDepto = ?, strNomMpio = ?, "
                                   "strFecha_BD = ?, logNoMostrarNew = NULL"),
                    v, &filas))
        return false;
    return filas > 0 || c.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strNomInst, strNomDepto, strNomMpio, "
                                                  "strFecha_BD) VALUES (?, ?, ?, ?)"),
                                   v);
}

// A new database of the engine, prepared as above.
inline bool abrirBase(BaseDatosPrueba& bd, char motor = kMotorEscritorio)
{
    return bd.abrir(motor) && prepararBase();
}

inline bool crearCuenta(const QString& nombre, const QString& perfil, const QString& ips = QString(),
                        bool enLinea = false)
{
    return fijar(QStringLiteral("INSERT INTO Usuarios (NombreUsuario, NombreCompleto, Inicio, strCodPerfil, "
                                "logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?)"),
                 {nombre, QStringLiteral("NOMBRE ") + nombre, false, perfil, enLinea, ips});
}

// The globals the login leaves for an account of Usuarios (or, with `super`, for
// the built-in superuser), on the engine of the shared connection.
inline void sesion(const QString& usuario, const QString& perfil, bool super = false, const QString& ips = QString())
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    ReiniciarGlobalesCatalogos();
    ReiniciarParametrosVentanas();
    reiniciarTablasTrabajoSesion();
    Err().limpiar();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gUsuario = usuario.trimmed().toUpper();
    gUsuarioEnLinea = usuario;
    gNombreUsuario = super ? usuario : QStringLiteral("NOMBRE ") + usuario;
    gCodPerfil = perfil;
    gSuperUsuario = super;
    gNivelAcceso = super ? QStringLiteral("S") : QStringLiteral("O");
    gCodIPSUsuario = ips;
    gInstitucion = QStringLiteral("IPS DE PRUEBA");
    gNomInstitucion = gInstitucion;
    gNomDepto = QStringLiteral("ANTIOQUIA");
    gNomMpio = QStringLiteral("MEDELLIN");
}

// A profile with exactly the given rights: each pair is the menu option of a
// process and its right to open.
inline bool perfilConDerechos(const QString& perfil, const QList<QPair<QString, bool>>& derechos)
{
    if (!fijar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil, logAdmin, logSuper) "
                              "VALUES (?, ?, ?, ?)"),
               {perfil, QStringLiteral("PERFIL ") + perfil, false, false}))
        return false;
    for (const auto& d : derechos) {
        const QString proceso =
            gConexion.escalar(QStringLiteral("SELECT strCodProceso FROM tblProcesos WHERE strNomOpion_Menu = ?"),
                              {d.first})
                .toString();
        if (proceso.isEmpty()) {
            qWarning("fixture: no process for %s", qPrintable(d.first));
            return false;
        }
        if (!fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, "
                                  "logActualizar, logEliminar, logImprimir) VALUES (?, ?, ?, ?, ?, ?)"),
                   {perfil, proceso, d.second, d.second, false, d.second}))
            return false;
    }
    return true;
}

inline QStringList transacciones(const QString& nombre, Conexion& c = gConexion)
{
    QStringList l;
    for (const Fila& f : c.consultar(QStringLiteral("SELECT strDescripcion FROM tblTransacciones_Usrs WHERE "
                                                    "strNomUsr = ?"),
                                     {nombre}))
        l.append(f.texto(u"strDescripcion"));
    return l;
}

// A place (country "057", department "05", municipality "001") and an institution of it.
inline bool lugarEInstitucion(const QString& ips = QStringLiteral("050010000001"))
{
    return municipioDePrueba() &&
           fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "logActiva) VALUES (?, ?, ?, ?, ?, ?)",
                 {"057", "05", "001", ips, "E.S.E. DE PRUEBA", true});
}

}  // namespace vk::prueba
