#include "CuentasIncorporadas.h"

#include "Claves.h"
#include "GlobalesServicios.h"
#include "Rutas.h"

namespace vk {

namespace {

const QString kGrupo = QStringLiteral("CuentasIncorporadas/");

// Hashes of the original passwords, computed once with HashClave.
const char* const kHashSuperusuario =
    "$argon2id$v=19$m=65536,t=2,p=1$bC0mUEl64p2Vj3RAkN6q+g$fhWCWgOi9HhQITWhQ+OUOxKPFsOpngC2JFx561vTjG8";
const char* const kHashInstitucion =
    "$argon2id$v=19$m=65536,t=2,p=1$4ttVcT4gp2O3y35AsyktGw$SgCrsNagqmanhJ8GBt8iU1c6pyuUIpGWY78+5UIBYhk";

QString claveClave(CuentaIncorporada cuenta)
{
    return kGrupo + (cuenta == CuentaIncorporada::Superusuario ? QStringLiteral("ClaveSuperusuario")
                                                                 : QStringLiteral("ClaveInstitucion"));
}

QString claveConfigurada(CuentaIncorporada cuenta)
{
    const auto conf = configuracionInstalacion();
    if (cuenta == CuentaIncorporada::Superusuario)
        return conf->value(kGrupo + QStringLiteral("ClaveSuperusuario"), QString::fromLatin1(kHashSuperusuario))
            .toString();
    if (cuenta == CuentaIncorporada::Institucion)
        return conf->value(kGrupo + QStringLiteral("ClaveInstitucion"), QString::fromLatin1(kHashInstitucion))
            .toString();
    return {};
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

bool verificarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave)
{
    const QString hash = claveConfigurada(cuenta);
    // Only a hash is accepted here: a setting holding anything else opens nothing.
    return EsHashClave(hash) && VerificarClave(hash, clave);
}

bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave)
{
    if (cuenta == CuentaIncorporada::Ninguna || clave.isEmpty())
        return false;
    const QString hash = HashClave(clave);
    if (hash.isEmpty())
        return false;
    auto conf = configuracionInstalacion();
    conf->setValue(claveClave(cuenta), hash);
    conf->sync();
    return conf->status() == QSettings::NoError;
}

bool tieneClaveIncorporada(CuentaIncorporada cuenta)
{
    return cuenta != CuentaIncorporada::Ninguna && configuracionInstalacion()->contains(claveClave(cuenta));
}

}  // namespace vk
