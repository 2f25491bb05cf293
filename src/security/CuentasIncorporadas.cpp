#include "CuentasIncorporadas.h"

#include "Claves.h"
#include "ErrorActual.h"
#include "GlobalesServicios.h"
#include "Rutas.h"

namespace vk {

namespace {

const QString kGrupo = QStringLiteral("CuentasIncorporadas/");

// The account's row in tblClavesIncorporadas.
QString filaCuenta(CuentaIncorporada cuenta)
{
    return cuenta == CuentaIncorporada::Superusuario ? QStringLiteral("SUPERUSUARIO") : QStringLiteral("INSTITUCION");
}

// Where an earlier version kept the account's hash in the installation settings.
QString claveConfiguracion(CuentaIncorporada cuenta)
{
    return kGrupo + (cuenta == CuentaIncorporada::Superusuario ? QStringLiteral("ClaveSuperusuario")
                                                                 : QStringLiteral("ClaveInstitucion"));
}

// What the database keeps for the account: "" when it has no row.
QString claveGuardada(CuentaIncorporada cuenta, Conexion& c, bool* ok)
{
    bool bien = true;
    const QVariant v = c.escalar(QStringLiteral("SELECT strClave FROM tblClavesIncorporadas WHERE strCuenta = ?"),
                                 {filaCuenta(cuenta)}, &bien);
    if (ok)
        *ok = bien;
    return bien ? v.toString() : QString();
}

void quitarCopiaConfiguracion(CuentaIncorporada cuenta)
{
    auto conf = configuracionInstalacion();
    if (!conf->contains(claveConfiguracion(cuenta)))
        return;
    conf->remove(claveConfiguracion(cuenta));
    conf->sync();
}

}  // namespace

CuentaIncorporada cuentaIncorporada(const QString& nombreDigitado)
{
    if (nombreDigitado.isEmpty())
        return CuentaIncorporada::Ninguna;
    if (nombreDigitado == nombreCuentaSuperusuario())
        return CuentaIncorporada::Superusuario;
    if (nombreDigitado == nombreCuentaInstitucion())
        return CuentaIncorporada::Institucion;
    return CuentaIncorporada::Ninguna;
}

bool verificarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c, bool* ok)
{
    if (ok)
        *ok = true;
    if (cuenta == CuentaIncorporada::Ninguna)
        return false;
    const QString hash = claveGuardada(cuenta, c, ok);
    // Only a hash is accepted here: a row holding anything else opens nothing.
    return EsHashClave(hash) && VerificarClave(hash, clave);
}

bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c)
{
    if (cuenta == CuentaIncorporada::Ninguna || clave.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No hay contraseña para guardar"));
        return false;
    }
    const QString hash = HashClave(clave);
    if (hash.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la nueva contraseña"));
        return false;
    }
    if (!c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) VALUES (?, ?) "
                                   "ON CONFLICT (strCuenta) DO UPDATE SET strClave = excluded.strClave"),
                    {filaCuenta(cuenta), hash}))
        return false;
    // The database is what counts: a copy left by an earlier version goes.
    quitarCopiaConfiguracion(cuenta);
    return true;
}

bool tieneClaveIncorporada(CuentaIncorporada cuenta, Conexion& c, bool* ok)
{
    if (ok)
        *ok = true;
    if (cuenta == CuentaIncorporada::Ninguna)
        return false;
    bool bien = true;
    const QString hash = claveGuardada(cuenta, c, &bien);
    if (ok)
        *ok = bien;
    return !bien || EsHashClave(hash);
}

bool llevarClavesIncorporadasALaBase(Conexion& c)
{
    for (CuentaIncorporada cuenta : {CuentaIncorporada::Superusuario, CuentaIncorporada::Institucion}) {
        const QString copia = configuracionInstalacion()->value(claveConfiguracion(cuenta)).toString();
        if (copia.isEmpty())
            continue;
        bool ok = true;
        const QString guardada = claveGuardada(cuenta, c, &ok);
        if (!ok)
            return false;
        // Only a hash moves; a database that has its own keeps it (another workstation
        // may have brought its copy first).
        if (EsHashClave(guardada)) {
            quitarCopiaConfiguracion(cuenta);
            continue;
        }
        if (!EsHashClave(copia))
            continue;
        if (!c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) VALUES (?, ?) "
                                       "ON CONFLICT (strCuenta) DO NOTHING"),
                        {filaCuenta(cuenta), copia}))
            return false;
        // The copy goes once the database holds a password for the account.
        if (EsHashClave(claveGuardada(cuenta, c, &ok)))
            quitarCopiaConfiguracion(cuenta);
        else if (!ok)
            return false;
    }
    return true;
}

}  // namespace vk
