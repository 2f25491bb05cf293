#pragma once
// The error of the last failed operation, which the common error reporter shows.
// Data-access failures are classified into the kinds the program reacts to.
#include <QString>

namespace vk {

enum class ClaseError {
    Ninguno,
    Sintaxis,          // faulty command text
    TablaInexistente,  // the statement names a table that does not exist
    TiempoAgotado,     // the database did not answer in time (or was locked)
    LoginFallido,      // the server refused the user or password
    Restriccion,       // a key or reference refused the change (row in use, duplicate)
    Otro,
    ValorInvalido,     // a value the column cannot hold: longer than its size, or a character
                       // the engine refuses (a NUL on the server); nothing was written
    Bloqueo,           // another connection held the rows or the file for longer than the time-out
    ConexionPerdida,   // the server closed the connection or cannot be reached any longer (the number
                       // says whether an open transaction was lost with it: see below)
    Cancelada          // the user stopped the attempt (a connection to the server) before it ended
};

// The numbers of a lost connection's error.
// Nothing of the user's was being saved: no write of theirs had been sent (a read,
// the start of a transaction, a transaction of reads, a write to a work table).
inline constexpr int kPerdidaSinTransaccion = 1;
// What was being saved was not saved: the open transaction, which held a write, was
// lost before its COMMIT was sent, or a write found the server away and was never sent.
inline constexpr int kPerdidaNoGuardado = 2;
// The loss met the COMMIT of a transaction that held a write, or a write sent
// outside a transaction, before its answer came: the server may have done it, and
// whether it was saved cannot be known.
inline constexpr int kPerdidaSinSaber = 3;
// The connection was opened again, but the session cannot go on on it: another
// login took this run's account meanwhile (the description says so). No other try
// is made; the program can only be closed.
inline constexpr int kPerdidaSesionAjena = 4;

// The number of a Restriccion that is a key or a unique column refusing a value
// already stored, on either engine (the server's own code for it): where the window
// had looked for the code just before, another workstation saved it meanwhile.
inline constexpr int kClaveRepetida = 23505;

struct ErrorActual {
    int numero = 0;
    QString descripcion;
    ClaseError clase = ClaseError::Ninguno;

    bool hay() const { return clase != ClaseError::Ninguno; }
    void limpiar()
    {
        numero = 0;
        descripcion.clear();
        clase = ClaseError::Ninguno;
    }
    void fijar(ClaseError c, const QString& texto, int num = -1)
    {
        clase = c;
        descripcion = texto;
        numero = num;
    }
};

// The one error object of the program (like the original's Err).
ErrorActual& Err();

}  // namespace vk
