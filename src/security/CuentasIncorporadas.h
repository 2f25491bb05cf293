#pragma once
// The two built-in accounts of the login: the superuser and the institution-level
// administrator. Their names are installation settings (group "CuentasIncorporadas"
// of the installation file) whose defaults are the original accounts. Their passwords
// are kept with the database (table tblClavesIncorporadas), only as Argon2id hashes,
// so that the passwords chosen when the database was installed hold on every
// workstation that works on it. The program knows no password of its own: while the
// database holds none for an account, no password opens that account.
#include "Conexion.h"
#include "GlobalesServicios.h"  // nombreCuentaSuperusuario, esCuentaSuperusuario

#include <QString>

namespace vk {

enum class CuentaIncorporada { Ninguna, Superusuario, Institucion };

// Which built-in account the name typed at the login is, compared exactly as typed.
CuentaIncorporada cuentaIncorporada(const QString& nombreDigitado);

// Whether `clave` is the password of that built-in account, as the database keeps it.
// Each account accepts only its own password, and only a stored Argon2id hash opens it.
// A database that cannot be read sets `*ok` false (Err() says why) and accepts nothing.
bool verificarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c = gConexion,
                               bool* ok = nullptr);

// Stores a new password of a built-in account (its hash) in the database, in place of
// the one it had; the other workstations open with it from their next login. False,
// with Err() set, when it could not be stored.
bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c = gConexion);

// Whether the database holds a password (a hash) for that account. A database that
// cannot be read sets `*ok` false and counts as holding one, so that nothing is asked
// on top of the error.
bool tieneClaveIncorporada(CuentaIncorporada cuenta, Conexion& c = gConexion, bool* ok = nullptr);

// Earlier versions kept the hashes in this workstation's installation settings
// ("CuentasIncorporadas/ClaveSuperusuario" and ".../ClaveInstitucion"). For each
// account the database holds no password for, the hash kept there moves into the
// database; from then on the database is what counts, and the copy in the settings is
// removed (also when the database already had one), so that it can never reach another
// database later. False, with Err() set, when the database could not be read or written.
bool llevarClavesIncorporadasALaBase(Conexion& c = gConexion);

}  // namespace vk
