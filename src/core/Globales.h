#pragma once
// The program's shared state: the engine, the installation, the logged-in user and
// the window parameters that an opener sets right before it shows a window.
// Booleans are plain bool here (the original's 16-bit True = -1 is a storage detail).
#include <QString>

namespace vk {

// Engine and connection
extern QString gMotorBD;         // "A" desktop engine, "S" server
extern QString gVerdadero;       // boolean literals of the dialect, with a trailing blank
extern QString gFalso;
extern QString gCadenaConexion;  // connection description handed to the report engine
extern QString gCarpetaReportes; // "Reportes" or "Reportes_SQL"
extern QString gSQL;             // statement under construction (kept for callers that read it)

// Error flags
extern bool gHuboError;          // raised by Mostrar_Error
extern bool gHuboErrorProceso;   // raised by a failed step of a multi-step operation

// Login (set by the login window)
extern QString gUsuario;         // login name, trimmed and upper case; strGUI of work rows
extern QString gNombreUsuario;   // display name written to the action log
extern QString gCodPerfil;
extern QString gNomPerfil;
extern QString gNivelAcceso;     // "S" superuser, "A" administrator, "O" operator
extern bool gSuperUsuario;
extern bool gAdministrador;
extern QString gCodIPSUsuario;   // institution the user is bound to, "" for all
extern QString gUsuarioEnLinea;
extern bool gLoginIniciado;

// Installation (from tblEntornoSis)
extern QString gNomInstitucion;
extern QString gInstitucion;
extern QString gCodPaisInst;
extern QString gCodDeptoInst;
extern QString gCodMpioInst;
extern QString gNomPais;
extern QString gNomDepto;
extern QString gNomMpio;
extern QString gFechaBD;
extern int gMesUltimaAct;
extern int gAnoUltimaAct;
extern QString gRutaDatos;

// Current codes of the last list used
extern QString gCodPais;
extern QString gCodDepto;
extern QString gCodMpio;
extern QString gCodAdmin;
extern QString gCodTipoUsr;
extern QString gCodTipoApli;

// Window parameters
extern QString gOpcionMenu;      // menu item that opened the window: key of its permission checks
extern QString gTabla;
extern int gTipoReporte;

// Clears every login, installation and parameter global (at exit, and between tests).
void ReiniciarGlobales();

}  // namespace vk
