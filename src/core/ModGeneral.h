#pragma once
// Common services every window uses.
#include "ErrorActual.h"
#include "Mensajes.h"

#include <QString>
#include <optional>

namespace vk {

// The one error reporter. `ubicacion` is "Window(Procedure)". Shows the pending
// error (Err()) and raises gHuboError; a database time-out gets its own message
// and also raises gHuboErrorProceso. The pending error is cleared.
//
// A lost connection to the server (ClaseError::ConexionPerdida) gets one message,
// whatever routine met it, whose words follow from what the connection knows of the
// statements of this action of the user (the number of the error, and
// Conexion::guardoEnLaAccion): the connection was lost (and, when an open
// transaction held a write or a write found the server away, that what was being
// saved was not saved), wait for the server and repeat the operation, or close the
// program and start it again. When the loss met a COMMIT or a write sent with no
// transaction open, or the same action had already saved something (a write or a
// COMMIT the server did), part of it may be saved: the message says instead "No se
// sabe si el servidor alcanzó a guardar lo que se estaba guardando: revise antes de
// repetir la operación." and does not ask to repeat it ("Cuando el servidor vuelva a
// estar disponible, VAKELOR se conectará de nuevo."), in every routine (the reload
// of a grid after its save too). When another login took the account while the
// connection was away (kPerdidaSesionAjena), it says that, then "VAKELOR ya no
// puede trabajar con la base de datos en esta sesión: cierre VAKELOR. Podrá volver a
// ingresar con este usuario cuando esa persona salga de VAKELOR."
// When nothing of the user's had been sent, a loss says nothing of saving (a
// report's build, whose work tables hold nothing of the user's, among them), but
// in a routine that saves (its name says so: the Grabar, Guardar, Eliminar,
// Adicionar, Actualizar, Reemplazar or Confirmar routines, "frmX(cmdGrabar_Click)")
// it is what that save had reached: nothing of it was saved, and the message says so.
// One loss is told once: the routines that fail with it afterwards, until the next
// try to connect again, show nothing more. It also raises gHuboErrorProceso.
//
// While the shared connection holds a transaction nothing is shown: a box waiting
// for a click would keep the lot rows (server) or the whole file (desktop engine)
// from every other workstation. The failure is kept instead, Err() stays as it is
// for the caller, and the message comes the moment the outermost transaction ends,
// after its rollback or commit (unless the caller took it to report it itself).
// The transaction of a long job running on another thread is not the caller's: a
// report from the interface thread meanwhile goes as outside one (its box waits
// for the job's end, as every box does then) and TomarFalloRetenido takes nothing there.
void Mostrar_Error(const QString& ubicacion);
// The same at the program's exit: a lost connection's message says that the program
// ends without the exit's steps on the database ("VAKELOR se cerrará sin registrar en
// la base de datos la salida de este usuario."), and asks to repeat nothing.
void Mostrar_ErrorAlSalir(const QString& ubicacion);

// How a job's failed statement ended, as the connection knows it, so that the job's
// own closing words agree with the connection's: a job (an import, a purge) that
// meets a cancel or a loss ends there, at the step where it stopped.
enum class Interrupcion {
    Ninguna,    // any other failure: the job's own words for a failure stand
    Cancelada,  // the user cancelled the wait for the server: that statement was not done
    Perdida,    // the connection was lost before what was being saved was saved
    SinSaber    // the connection was lost after a write or a COMMIT that the server may have
                // done, or after the same action had saved something: whether it was saved
                // cannot be known (the loss box's own reading, Conexion::guardoEnLaAccion)
};
Interrupcion InterrupcionDe(const ErrorActual& e);
// Reports a job's failure (Err()) once the job is over, and says how it ended: a loss
// through the loss box (Mostrar_Error), a cancel through nothing here, for the job's
// own box says that it was cancelled, and anything else through Mostrar_Error.
// Err() is left clear.
Interrupcion ReportarFalloDelTrabajo(const QString& ubicacion);

// A message of one button from a service that may run inside a transaction: shown
// at once outside one, kept for the end of the transaction inside one.
void Avisar(const QString& texto, Icono icono = Icono::Ninguno, const QString& titulo = QString());

// The first failure kept inside the transaction in course: where it happened and
// why. Taking it removes it, so that the caller reports it once, in its own words,
// after rolling back.
struct FalloRetenido {
    QString ubicacion;
    ErrorActual error;
};
std::optional<FalloRetenido> TomarFalloRetenido();

// Tells the shared connection that the user began another action (Conexion::
// nuevaAccion) at each click or key, so that a lost connection is tried again once
// per action and the loss message speaks of this action's saves. A click or key in
// a message box (the one telling the loss, or a routine's own) or in the window of
// a wait for the server, which a routine brings up in its middle, goes on with that
// routine's action, as does one while a long job runs: the rest of that action goes
// on without a new wait, and one action shows one loss box. Installed once on the
// application; nothing without a QApplication.
void VigilarAccionesUsuario();

}  // namespace vk
