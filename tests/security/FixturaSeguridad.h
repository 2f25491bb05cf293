#pragma once
// A database ready for the login: schema, the security seed, the environment row,
// and helpers to add accounts. The built-in accounts get test passwords here
// (installation settings), so no real password appears in the tests.
#include "BaseDatosPrueba.h"
#include "Claves.h"
#include "Conexion.h"
#include "CuentasIncorporadas.h"
#include "DatosSeguridad.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Rutas.h"
#include "frmSplash.h"

#include <QDate>
#include <QTest>

namespace vk::prueba {

inline const QString kClaveSuperPrueba = QStringLiteral("superpr01");
inline const QString kClaveIPSPrueba = QStringLiteral("ipsprue22");

// Test passwords for the two built-in accounts, kept as hashes in the settings.
inline void clavesIncorporadasDePrueba()
{
    QVERIFY(cambiarClaveIncorporada(CuentaIncorporada::Superusuario, kClaveSuperPrueba));
    QVERIFY(cambiarClaveIncorporada(CuentaIncorporada::Institucion, kClaveIPSPrueba));
}

// Globals as the start routine leaves them before the login: no batch-update
// offer unless a test asks for it.
inline void globalesDeArranque(char motor)
{
    ReiniciarGlobales();
    gIntentosLogin = 0;
    gMotorBD = QString(QLatin1Char(motor));
    gAnoUltimaAct = QDate::currentDate().year();
    gMesUltimaAct = QDate::currentDate().month();
    ventanasLogin() = VentanasLogin{};
}

inline bool prepararSeguridad(Conexion& c = gConexion, const QString& fechaBD = QStringLiteral("2014/03/06"))
{
    if (!DatosInicialesSeguridad(c))
        return false;
    return c.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strNomInst, strFecha_BD, logNoMostrarNew) "
                                     "VALUES (?, ?, ?)"),
                      {QStringLiteral("IPS DE PRUEBA"), fechaBD, true});
}

inline bool crearCuenta(const QString& nombre, const QString& clave, const QString& nombreCompleto,
                        const QString& perfil, const QString& ips = QString(), bool enLinea = false,
                        bool inicio = false, Conexion& c = gConexion)
{
    return c.ejecutar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, Inicio, "
                                     "strCodPerfil, logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {clave.isEmpty() ? QVariant() : QVariant(HashClave(clave)), nombre,
                       nombreCompleto.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(nombreCompleto),
                       inicio, perfil, enLinea, ips});
}

inline bool enLinea(const QString& nombre, Conexion& c = gConexion)
{
    const auto f = c.primeraFila(QStringLiteral("SELECT logEnLinea FROM Usuarios WHERE NombreUsuario = ?"), {nombre});
    return f && f->logico(u"logEnLinea");
}

inline QString claveGuardada(const QString& nombre, Conexion& c = gConexion)
{
    const auto f = c.primeraFila(QStringLiteral("SELECT Clave FROM Usuarios WHERE NombreUsuario = ?"), {nombre});
    return f ? f->texto(u"Clave") : QString();
}

}  // namespace vk::prueba
