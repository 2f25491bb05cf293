#pragma once
// The program's shared state: the engine, the installation, the logged-in user and
// the window parameters that an opener sets right before it shows a window.
// Booleans are plain bool here (the original's 16-bit True = -1 is a storage detail).
//
// There are no shared recordsets or commands: every query and stored-procedure call
// opens its own result through the data-access facade (Conexion.h) on the one shared
// connection vk::gConexion, and releases it when done.
#include <QString>

namespace vk {

// Engine and connection
extern QString gMotorBD;         // "A" desktop engine, "S" server
extern QString gVerdadero;       // boolean literals of the dialect, with a trailing blank
extern QString gFalso;
extern QString gCadenaConexion;  // where the data is (never the password); handed to the report engine
extern QString gCarpetaReportes; // "Reportes" or "Reportes_SQL", under the program's resource folder
extern QString gSQL;             // statement under construction (kept for callers that read it)

// Error flags
extern bool gHuboError;          // raised by Mostrar_Error
extern bool gHuboErrorProceso;   // raised by a failed step of a multi-step operation

// Shared counters of report builders and code generators
extern int gFila;
extern int gContador;

// Login (set by the login window)
extern QString gUsuario;         // login name, trimmed and upper case; strGUI of work rows
extern QString gNombreUsuario;   // display name written to the action log
extern QString gCodPerfil;
extern QString gNomPerfil;
extern QString gNivelAcceso;     // "S" superuser, "A" administrator, "O" operator
extern bool gSuperUsuario;
extern bool gAdministrador;
extern QString gCodIPSUsuario;   // institution the user is bound to, "" for all
extern QString gUsuarioEnLinea;  // login whose on-line flag this session set
// Always empty: the on-line flag is found by login name alone, and no password
// (typed, scrambled or hashed) is ever kept in memory beyond the login check.
extern QString gClaveEnLinea;
extern bool gLoginIniciado;

// Installation (from tblEntornoSis)
extern QString gNomInstitucion;
extern QString gInstitucion;     // copy of gNomInstitucion, printed on reports
extern QString gCodPaisInst;
extern QString gCodDeptoInst;
extern QString gCodMpioInst;
extern QString gNomPais;
extern QString gNomDepto;
extern QString gNomMpio;
extern QString gFechaBD;         // database version date "yyyy/MM/dd"
extern int gMesUltimaAct;        // last batch update of ages and schedules (read at start only)
extern int gAnoUltimaAct;
extern QString gRutaDatos;       // folder of the desktop database file

// Current codes of the last list used (set when the list loses the focus)
extern QString gCodPais;         // the installation's country at start
extern QString gCodDepto;
extern QString gCodMpio;
extern QString gCodAdmin;
extern QString gCodTipoUsr;
extern QString gCodTipoApli;
extern QString gCodLocali;
extern QString gCodArea;
extern QString gCodZona;
extern QString gCodTipoLocal;
extern QString gAntPaisRes;      // text of a country list when it got the focus

// Flags of the catalogue windows (the results that the list loaders and look-ups
// leave, gMesCerrado, gVac*, the age group read last..., are in GlobalesServicios.h)
extern bool gRegistroExiste;        // the shown row exists
extern bool gColoresDesdeRangos;    // colour window opened from the range window

// Import counters
extern long gRegistrosResumen;
extern long gRegistrosTransferidos;
extern long gRegistrosRechazados;

// Window parameters
extern QString gOpcionMenu;      // menu item that opened the window: key of its permission checks
extern QString gTabla;           // table of the generic and geography windows, map level
extern int gTipoReporte;         // report asked for, with its filters
extern QString gRepCodPais;
extern QString gRepCodRegion;
extern QString gRepCodDepto;
extern QString gRepCodSubReg;
extern QString gRepCodMpio;
extern QString gRepCodIPS;
extern QString gRepCodTipoUsr;
extern QString gRepCodAdmin;
extern QString gTablaImpExp;     // table a flat-file import or export works on
extern QString gTipoExportacion; // "RIPS", "RESUMEN", "RED FRIO", "IPS" or "INSUMOS"
extern int gTipoDepuracion;      // kind of purge
extern int gModoHomologacion;
extern QString gMapaFormOrigen;  // window that opened the map
extern QString gMapaCodPais;     // geography selected on the map
extern QString gMapaCodRegion;
extern QString gMapaCodDepto;
extern QString gMapaCodSubReg;
extern QString gMapaCodMpio;

// Clears every login, installation and parameter global (at exit, and between tests).
void ReiniciarGlobales();

}  // namespace vk
