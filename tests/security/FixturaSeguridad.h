#pragma once
// A database ready for the login: schema, the security seed, the environment row,
// and helpers to add accounts. The built-in accounts get test passwords here (kept
// with the database, as the program keeps them).
#include "BaseDatosPrueba.h"
#include "Claves.h"
#include "Conexion.h"
#include "CuentasIncorporadas.h"
#include "DatosSeguridad.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "Rutas.h"
#include "frmSplash.h"

#include <QDate>
#include <utility>
#include <QTest>

namespace vk::prueba {

inline const QString kClaveSuperPrueba = QStringLiteral("superpr01");
inline const QString kClaveIPSPrueba = QStringLiteral("ipsprue22");

// The row of each built-in account in the database's table of their passwords.
inline const QString kFilaSuperusuario = QStringLiteral("SUPERUSUARIO");
inline const QString kFilaInstitucion = QStringLiteral("INSTITUCION");

// Test passwords for the two built-in accounts, kept as hashes in the database. The
// hashes are made once per test program: each one takes a moment, by design.
inline bool clavesIncorporadasDePrueba(Conexion& c = gConexion)
{
    static const QString hashSuper = HashClave(kClaveSuperPrueba);
    static const QString hashIPS = HashClave(kClaveIPSPrueba);
    for (const auto& [fila, hash] : {std::pair{kFilaSuperusuario, hashSuper}, std::pair{kFilaInstitucion, hashIPS}})
        if (!c.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas WHERE strCuenta = ?"), {fila}) ||
            !c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) VALUES (?, ?)"),
                        {fila, hash}))
            return false;
    return true;
}

// What the database keeps for a built-in account ("" without a row).
inline QString claveIncorporadaGuardada(const QString& fila, Conexion& c = gConexion)
{
    return c.escalar(QStringLiteral("SELECT strClave FROM tblClavesIncorporadas WHERE strCuenta = ?"), {fila})
        .toString();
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
    if (!DatosInicialesSeguridad(c) || !clavesIncorporadasDePrueba(c))
        return false;
    // The environment row of the new database, as the first start completes it.
    qint64 filas = 0;
    if (!c.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = ?, strFecha_BD = ?, logNoMostrarNew = ?"),
                    {QStringLiteral("IPS DE PRUEBA"), fechaBD, true}, &filas))
        return false;
    return filas > 0 ||
           c.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strNomInst, strFecha_BD, logNoMostrarNew) "
                                     "VALUES (?, ?, ?)"),
                      {QStringLiteral("IPS DE PRUEBA"), fechaBD, true});
}

// A fresh database of the engine with the security data, and the globals as
// the start routine leaves them before the login.
inline bool abrirBaseSeguridad(BaseDatosPrueba& bd, char motor = kMotorEscritorio)
{
    if (!bd.abrir(motor))
        return false;
    globalesDeArranque(motor);
    return prepararSeguridad();
}

// The administrator "JEFE" (profile 01) working in the window under test.
inline void sesionDelJefe()
{
    gUsuario = QStringLiteral("JEFE");
    gNombreUsuario = QStringLiteral("EL JEFE");
    gCodPerfil = QStringLiteral("01");
    gAdministrador = true;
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

namespace vk::prueba {

// A small geography: country 057, one department with two municipalities, and
// three institutions of the first municipality (one of them closed).
inline bool crearGeografia(Conexion& c = gConexion)
{
    if (!municipioDePrueba(c))
        return false;
    const QList<QPair<QString, QVariantList>> filas{
        {QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                        "strNomMpio) VALUES (?, ?, ?, ?, ?, ?)"),
         {"057", "01", "05", "01", "088", "BELLO"}},
        {QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, "
                        "strNomPrestador, logActiva) VALUES (?, ?, ?, ?, ?, ?)"),
         {"057", "05", "001", "050010000001", "HOSPITAL GENERAL", true}},
        {QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, "
                        "strNomPrestador, logActiva) VALUES (?, ?, ?, ?, ?, ?)"),
         {"057", "05", "001", "050010000002", "CLINICA NORTE", true}},
        {QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, "
                        "strNomPrestador, logActiva) VALUES (?, ?, ?, ?, ?, ?)"),
         {"057", "05", "001", "050010000003", "CENTRO CERRADO", false}},
    };
    for (const auto& f : filas)
        if (!c.ejecutar(f.first, f.second))
            return false;
    return true;
}

// One account's row, or nothing.
inline std::optional<Fila> cuenta(const QString& nombre, Conexion& c = gConexion)
{
    return c.primeraFila(QStringLiteral("SELECT * FROM Usuarios WHERE NombreUsuario = ?"), {nombre});
}

inline QStringList lineasDelLog(Conexion& c = gConexion)
{
    QStringList r;
    for (const Fila& f : c.consultar(QStringLiteral("SELECT strDescripcion FROM tblTransacciones_Usrs ORDER BY "
                                                    "dtmFecha, dtmHora")))
        r.append(f.texto(u"strDescripcion"));
    return r;
}

}  // namespace vk::prueba

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vk::prueba {

// Types any characters (also those without a key of their own on the test
// keyboard, such as ñ or ó) into the widget that has them.
inline void teclear(QWidget* w, const QString& texto)
{
    for (QChar c : texto) {
        QKeyEvent presion(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &presion);
        QKeyEvent suelta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &suelta);
    }
}

// Like escribir(), for texts with any characters.
inline void digitar(QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    teclear(caja, texto);
}

}  // namespace vk::prueba
