#pragma once
// The program's start: the engine, the database, the installation's environment row,
// the login and the main window; and the end of a session. The routine and its
// windows are in Arranque.cpp, the work without windows in AperturaBaseDatos.cpp.
#include "ArchivoMotor.h"

#include <QString>
#include <functional>

class QMainWindow;

namespace vk {

// The start routine: one running instance, the program's regional formats, then
// Arrancar(); when it succeeds the login, the main window and the event loop.
// Returns the program's exit code.
int Main();

enum class ResultadoArranque {
    Listo,           // database open and environment row loaded: the login comes next
    Cancelado,       // the user closed the data-source or environment window, or cancelled the
                     // connection to the server: nothing more is shown
    SinBaseDatos     // the database could not be opened or brought up to date: the reason was shown
};

// The start without the single-instance check and the windows that follow: reads the
// engine file (a missing or damaged one opens frmFuenteDatos), opens the database,
// loads the environment row (frmCapturaEntorno when there is none) and rewrites the
// engine file with the engine in use.
ResultadoArranque Arrancar();

// Opens the shared connection for the engine of the engine file and sets gMotorBD,
// gVerdadero/gFalso, gCadenaConexion and gCarpetaReportes. A desktop file that does
// not exist is not created here, and a database without the environment table is
// not the program's. A database made by an earlier release is brought up to the
// schema of this one (see actualizarEsquema); when that fails `*sinActualizar` is
// set. On failure Err() says why and the connection stays closed.
bool AbrirBaseDatos(const ConfiguracionMotor& motor, bool* sinActualizar = nullptr);

// "No fue posible abrir la base de datos de VAKELOR." with the list of possible
// causes that fit the engine (the desktop file's two, or the server's three),
// numbered from 1, and the error found (the driver's words, only as detail);
// critical icon, default title. At start-up (`alArrancar`) it ends with how to
// choose another database; in the data-source window, with checking what was typed.
QString textoCausasBaseDatos(char motor, const QString& detalle, bool alArrancar = true);
// Shows that box for Err(), for the engine `motor`, and clears Err().
void MostrarCausasBaseDatos(char motor);

// Reads the environment row into the installation globals; when the row is missing
// or has no institution name, frmCapturaEntorno asks for it first. False when the
// user closed that window or the row could not be read (reported). A row without
// department or municipality is asked again while the database knows some for it
// (FaltaLugarInstalacion); closing the window then keeps the row as it is. On an
// installed database the built-in accounts' passwords are never asked: this
// workstation's earlier ones move in (LlevarClavesIncorporadas), and what is to be
// said about them is shown at the end.
bool Datos_Predeterminados();
// The loaded installation has no department (or no municipality) while the
// database holds departments of its country (or municipalities of its department).
bool FaltaLugarInstalacion();
// Only the reading of the row into the globals; false when there is no usable row.
bool CargarEntorno(bool* ok = nullptr);

// What comes after the start, supplied by the windows that own it. The login
// returns false when the user closed it (the program then ends); the main window
// is shown by Main and owned by it.
using FuncionIngreso = std::function<bool()>;
using FabricaVentanaPrincipal = std::function<QMainWindow*()>;
void establecerIngreso(FuncionIngreso ingreso);
void establecerVentanaPrincipal(FabricaVentanaPrincipal fabrica);
// The main window used until the program's own is installed: an empty MDI frame.
QMainWindow* crearVentanaPrincipalBasica();

// Closes the shared connection and clears the shared state.
void TerminarSesion();

}  // namespace vk
