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
//   for them, and no login is offered to set them: its start says that the accounts
//   stay closed until the installing workstation starts this version, and ordinary
//   users log in as always. Whoever typed them there would become the superuser,
//   which no profile grants.
// - Lost (no workstation holds them any longer): first the database's administrator
//   authorizes it, by SQL, with a row in tblAutorizacionClaves. The program never
//   writes a row there, and on the server its roles get only SELECT and DELETE on that
//   table, so neither a login of the program nor a role's own SQL can forge it (on the
//   desktop engine whoever has the file can run the INSERT with the sqlite3 tool, as
//   they could any other statement). Only while such a row is there is an active
//   system user of the administrator profile who logs in offered to set them
//   (ofrecerFijarClavesIncorporadas, frmSplash.h); setting them deletes the row, in
//   the same transaction, so that the authorization serves once. Any setting of them
//   (the installing workstation's too) ends it the same way.
// The passwords are set together (fijarClavesIncorporadas): every account given is
// written in one statement, inside one transaction that keeps all of them or none, and
// only where the database holds none. Of two workstations setting them at once, one
// wins every account and the other keeps nothing of its own in the database and is
// told so. The installing workstation brings none of its copies while the database
// holds, for an account it keeps a copy of, a password other than that copy, so that a
// pair never comes half from each of two workstations; an ini holding one copy only
// (the other was brought in before, or is missing there) brings that one. A workstation whose
// vakelor.ini holds hashes other than the database's keeps the database's, is told so
// with what to do, and keeps its own copy in vakelor.ini: it is the installation's only
// record, and if a database administrator deletes the rows the database holds, that
// workstation's next start brings its own in.
#include "Conexion.h"
#include "GlobalesServicios.h"  // nombreCuentaSuperusuario, esCuentaSuperusuario

#include <QString>
#include <functional>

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
// with Err() set, when it could not be stored. Only for who may change it: setting them
// where the database holds none goes through fijarClavesIncorporadas.
bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c = gConexion);

enum class ClaveFijada {
    Fijada,           // the database held none for the accounts and now holds these
    YaFijada,         // it held one already for some (another workstation set it first):
                      // it keeps what it held, and nothing given here was written
    SinAutorizacion,  // asked with the administrator's authorization, and there is none:
                      // nothing was written
    Fallo             // it could not be written or read; Err() says why
};

// Sets the passwords of the built-in accounts given (an empty one is not set), only
// where the database holds none (no row, or a row without a hash): all of them in one
// statement and one transaction that keeps all or none, so that of two workstations
// setting them at once one wins every account. `yaFijadas` receives, on YaFijada, the
// accounts given that the database held a password for. `conAutorizacion`: only with
// the database administrator's row in tblAutorizacionClaves (see above). Whenever they
// are set, that row, if any, is deleted in the same transaction. `conEllas`, when given,
// runs in that transaction too, once they are written and before it is committed (what
// is kept with them or not at all); it shows nothing, and when it fails (Err() set) the
// answer is Fallo with nothing written. On YaFijada and SinAutorizacion it does not run.
// On the server, a role that may not write the tables gets a Fallo whose Err()
// (numbered kErrorPermisoServidor) names the GRANT needed.
ClaveFijada fijarClavesIncorporadas(const QString& claveSuperusuario, const QString& claveInstitucion,
                                    bool conAutorizacion, Conexion& c = gConexion,
                                    QList<CuentaIncorporada>* yaFijadas = nullptr,
                                    const std::function<bool()>& conEllas = {});

// Whether the database's administrator has authorized setting the built-in passwords
// (a row in tblAutorizacionClaves). A database that cannot be read sets `*ok` false
// and counts as not authorizing.
bool autorizacionFijarClaves(Conexion& c = gConexion, bool* ok = nullptr);

// Whether the database holds a password (a hash) for that account. A database that
// cannot be read sets `*ok` false and counts as holding one, so that nothing is asked
// on top of the error.
bool tieneClaveIncorporada(CuentaIncorporada cuenta, Conexion& c = gConexion, bool* ok = nullptr);

// Run at each start on a database whose installation is made. Earlier versions kept
// the hashes in this workstation's installation settings
// ("CuentasIncorporadas/ClaveSuperusuario" and ".../ClaveInstitucion"). The hashes
// kept there for the accounts the database holds no password for move into the
// database together (as fijarClavesIncorporadas sets them: one workstation wins them
// all), unless the database holds, for the other account, a hash other than this
// workstation's copy; the copy in the settings is removed once the database holds that
// very hash. A database that holds another one keeps it; the copy stays in the
// settings, and `avisos` gets, once for the hashes the database holds, the text that
// says so (and which copy was not brought beside it) and what to do. An account the
// database still holds no password for gets, at every start, the text that says it
// stays closed, until when, and what the database's administrator runs to authorize
// setting lost ones. The texts are for after the start, with no transaction open.
// False, with Err() set, when the database could not be read or written (numbered
// kErrorPermisoServidor when the server role lacks the right).
bool llevarClavesIncorporadasALaBase(QStringList* avisos, Conexion& c = gConexion);

}  // namespace vk
