#pragma once
// The two built-in accounts of the login: the superuser and the institution-level
// administrator. Their names are installation settings (group "CuentasIncorporadas"
// of the installation file) whose defaults are the original accounts. Their passwords
// are kept with the database (table tblClavesIncorporadas), only as Argon2id hashes,
// so that the passwords chosen when the database was installed hold on every
// workstation that works on it. The program knows no password of its own: while the
// database holds none for an account, no password opens that account.
//
// Who may set them where the database holds none:
// - A new installation (no institution in tblEntornoSis yet): the installation-data
//   window asks for them.
// - A database installed by an earlier version, which kept the hashes in the
//   installing workstation's vakelor.ini: only that workstation brings them, at its
//   next start (llevarClavesIncorporadasALaBase). Any other workstation asks nobody
//   for them; its start says once that the accounts stay closed until the installing
//   workstation starts this version, and ordinary users log in as always.
// - Lost (no workstation holds them any longer): an active system user of the
//   administrator profile proves the authority by logging in; the login then offers
//   to set them (ofrecerFijarClavesIncorporadas, frmSplash.h). Nobody else may.
// Each of those setters writes a password only where the database holds none, in one
// statement (fijarClaveIncorporada): of two workstations setting one at once, the
// first wins and the second is told so. A workstation whose vakelor.ini holds hashes
// other than the database's keeps the database's, is told so with what to do, and
// keeps its own copy in vakelor.ini: it is the installation's only record, and if a
// database administrator deletes the rows the database holds, that workstation's
// next start brings its own in.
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
// with Err() set, when it could not be stored. Only for who may change it: setting one
// where the database holds none goes through fijarClaveIncorporada.
bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c = gConexion);

enum class ClaveFijada {
    Fijada,     // the database held none for the account and now holds this one
    YaFijada,   // it held one already (another workstation set it first): it keeps it
    Fallo       // it could not be written or read; Err() says why
};

// Sets the password of a built-in account only where the database holds none (no row,
// or a row without a hash), in one statement, so that of two workstations setting it
// at once the first wins. On the server, a role that may not write the table gets a
// Fallo whose Err() (numbered kErrorPermisoServidor) names the GRANT needed.
ClaveFijada fijarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c = gConexion);

// Whether the database holds a password (a hash) for that account. A database that
// cannot be read sets `*ok` false and counts as holding one, so that nothing is asked
// on top of the error.
bool tieneClaveIncorporada(CuentaIncorporada cuenta, Conexion& c = gConexion, bool* ok = nullptr);

// Run at each start on a database whose installation is made. Earlier versions kept
// the hashes in this workstation's installation settings
// ("CuentasIncorporadas/ClaveSuperusuario" and ".../ClaveInstitucion"). For each
// account the database holds no password for, the hash kept there moves into the
// database (as fijarClaveIncorporada does: the first workstation wins), and the copy
// in the settings is removed once the database holds that very hash. A database that
// holds another one keeps it; the copy stays in the settings, and `avisos` gets, once
// for the hashes the database holds, the text that says so and what to do. An account
// the database still holds no password for gets, at every start, the text that says
// it stays closed and until when. The texts are for after the start, with no
// transaction open. False, with Err() set, when the database could not be read or
// written (numbered kErrorPermisoServidor when the server role lacks the right).
bool llevarClavesIncorporadasALaBase(QStringList* avisos, Conexion& c = gConexion);

}  // namespace vk
