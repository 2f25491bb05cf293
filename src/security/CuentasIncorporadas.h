#pragma once
// The two built-in accounts of the login: the superuser and the institution-level
// administrator. Their names and password hashes are installation settings
// (group "CuentasIncorporadas" of the installation file) whose defaults are the
// original accounts; no password is kept in the program, only its Argon2id hash.
#include "GlobalesServicios.h"  // nombreCuentaSuperusuario, esCuentaSuperusuario

#include <QString>

namespace vk {

enum class CuentaIncorporada { Ninguna, Superusuario, Institucion };

// Which built-in account the name typed at the login is, compared exactly as typed.
CuentaIncorporada cuentaIncorporada(const QString& nombreDigitado);

// Whether `clave` is the password of that built-in account (settings
// "CuentasIncorporadas/ClaveSuperusuario" and "CuentasIncorporadas/ClaveInstitucion",
// each an Argon2id hash). Each account accepts only its own password.
bool verificarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave);

// Stores a new password of a built-in account (its hash) in the installation settings.
bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave);

// Whether the installation settings hold a password of their own for that account
// (without one the account keeps the original installation's password).
bool tieneClaveIncorporada(CuentaIncorporada cuenta);

}  // namespace vk
