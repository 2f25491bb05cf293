#pragma once
// Who is working right now: the on-line flag of each system account
// (Usuarios.logEnLinea) and the guard of the processes that must run alone.
#include <QString>

namespace vk {

class Conexion;

// True when some account other than the current login (gUsuario) is on line,
// within the institution `codIPS` when one is given ("" = all institutions).
// The current session never counts, whether its own flag is set or not, so the
// answer is the same for every kind of account. A claim whose holder is known to
// have ended (see UsuariosEnLinea) does not count. A database failure answers True
// (the process is refused) and leaves the error in Err() with *ok = false.
bool HayUsuariosEnLinea(const QString& codIPS, bool* ok = nullptr);
bool HayUsuariosEnLinea(const QString& codIPS, Conexion& conexion, const QString& loginActual, bool* ok = nullptr);

// The two refusal texts of a process that must run alone (the window shows them
// with the critical icon and the default title, see MensajeUsuariosEnLinea): with
// `proceso` (the process's own words, e.g. "el cierre de mes") the specific form,
// with an empty text the generic form.
QString TextoUsuariosEnLinea(const QString& proceso = QString());

enum class ResultadoEnLinea {
    Hecho,      // the flag now says what was asked
    YaEnLinea,  // claiming: the account was already on line (or does not exist)
    Fallo       // a database failure, already reported
};

// Sets (enLinea true) or clears the on-line flag of the account `nombreUsuario`.
// Setting claims the flag with one conditional statement, so of two workstations
// logging the same account in at the same moment exactly one gets it. The claim
// records its holder: this workstation and process and, on the server, the server
// connection. A claim whose holder no longer runs (that connection gone from the
// server, or that process gone from this workstation) is taken over; one whose
// holder cannot be checked (another workstation on the desktop engine, or a claim
// that names no holder) is not. Clearing gives back only this program's own claim
// (or one that names no holder). The account is found by its name as stored
// (upper case; the name given is folded here), never by its password. Failures are
// reported as "ModBaseDatos(UsuariosEnLinea)".
ResultadoEnLinea UsuariosEnLinea(const QString& nombreUsuario, bool enLinea);
ResultadoEnLinea UsuariosEnLinea(const QString& nombreUsuario, bool enLinea, Conexion& conexion,
                                 bool informar = true);

// Holds the account's claim on a connection just opened again after a loss, whose
// old server connection is gone. This program's own claim (this workstation and
// process) is moved to the new connection in one statement, whichever connection
// it named, so it is never seen free nor held by a dead connection once the
// program is back. A claim that is no longer this program's own is claimed as at a
// login: free, or taken over from a holder that no longer runs. False, with Err()
// set and nothing shown, on a failure or when another session holds the account
// (then a loss of number kPerdidaSesionAjena: the connection tries no more).
bool RenovarEnLinea(const QString& nombreUsuario, Conexion& conexion);

}  // namespace vk
