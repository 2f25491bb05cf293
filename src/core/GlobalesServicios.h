#pragma once
// Shared state of the common services (lists, look-ups, monthly stock summary)
// that the windows read after calling them. Reset with the other globals at exit.
#include <QString>

namespace vk {

// Association table named by the last opener ("tblJeringasXBiol", "tblVacXVac",
// "tblEsquemasVac", ...): read by PermisosBoton and CargarCombo.
extern QString gAsoTablaRel;

// Raised by CargarEPS_SegunRegimen when the regime has insurers; it never lowers
// it: the caller lowers it before the call.
extern bool gEpsMarcadaRegimen;

// Left by every MesCerrado: the month asked about has automatic movement-summary
// rows (found or just created). Whether it is closed is MesCerrado's answer.
extern bool gMesCerrado;

// The biological last found by TraerCodigoBiologico is injectable.
extern bool gBiolPrellenado;

// Attributes of the vaccine last found by TraerCodigoVacuna (kept after a miss).
extern int gVacCantDosis;
extern int gVacCantRefuerzos;
extern int gVacCantAdicionales;
extern bool gVacunaAplicaEmbarazo;
extern double gVacFactorPerdida;
extern QString gVacTipoApliIni;
extern int gVacNumApliIni;
extern QString gVacTipoApliFin;
extern int gVacNumApliFin;
extern QString gVacNomInsumo;

// The age group last read by TraerEdadIniYFin / TraerGeneroYEmbarazo.
extern QString gCodGrupoEdadComp;
extern QString gEdadIniGrupo;
extern QString gEdadFinGrupo;
extern QString gEdadIniVar;
extern QString gEdadFinVar;
extern QString gGeneroGrupoEdad;
extern QString gEmbarazoGrupoEdad;
extern QString gGeneroGrupoEdadRep;
extern QString gEmbarazoGrupoEdadRep;

// Clears every global above.
void ReiniciarGlobalesServicios();

// Login name of the built-in institution-level account (an installation setting
// whose default is the original name). Its session has its own rules in the
// permission checks and the menu set-up.
QString nombreCuentaInstitucion();
// True when `login` (default: gUsuario) is that account.
bool esCuentaInstitucion(const QString& login);
bool esCuentaInstitucion();

// Login name of the built-in superuser account (installation setting
// "CuentasIncorporadas/Superusuario", whose default is the original name).
QString nombreCuentaSuperusuario();
// True when `login` is that account (blanks and letter case aside).
bool esCuentaSuperusuario(const QString& login);

}  // namespace vk
