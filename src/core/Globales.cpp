#include "Globales.h"

namespace vk {

QString gMotorBD;
QString gVerdadero = QStringLiteral("TRUE ");
QString gFalso = QStringLiteral("FALSE ");
QString gCadenaConexion;
QString gCarpetaReportes;
QString gSQL;

bool gHuboError = false;
bool gHuboErrorProceso = false;

QString gUsuario;
QString gNombreUsuario;
QString gCodPerfil;
QString gNomPerfil;
QString gNivelAcceso;
bool gSuperUsuario = false;
bool gAdministrador = false;
QString gCodIPSUsuario;
QString gUsuarioEnLinea;
bool gLoginIniciado = false;

QString gNomInstitucion;
QString gInstitucion;
QString gCodPaisInst;
QString gCodDeptoInst;
QString gCodMpioInst;
QString gNomPais;
QString gNomDepto;
QString gNomMpio;
QString gFechaBD;
int gMesUltimaAct = 0;
int gAnoUltimaAct = 0;
QString gRutaDatos;

QString gCodPais;
QString gCodDepto;
QString gCodMpio;
QString gCodAdmin;
QString gCodTipoUsr;
QString gCodTipoApli;

QString gOpcionMenu;
QString gTabla;
int gTipoReporte = 0;

void ReiniciarGlobales()
{
    gMotorBD.clear();
    gVerdadero = QStringLiteral("TRUE ");
    gFalso = QStringLiteral("FALSE ");
    gCadenaConexion.clear();
    gCarpetaReportes.clear();
    gSQL.clear();
    gHuboError = gHuboErrorProceso = false;
    gUsuario.clear();
    gNombreUsuario.clear();
    gCodPerfil.clear();
    gNomPerfil.clear();
    gNivelAcceso.clear();
    gSuperUsuario = gAdministrador = gLoginIniciado = false;
    gCodIPSUsuario.clear();
    gUsuarioEnLinea.clear();
    gNomInstitucion.clear();
    gInstitucion.clear();
    gCodPaisInst.clear();
    gCodDeptoInst.clear();
    gCodMpioInst.clear();
    gNomPais.clear();
    gNomDepto.clear();
    gNomMpio.clear();
    gFechaBD.clear();
    gMesUltimaAct = gAnoUltimaAct = 0;
    gRutaDatos.clear();
    gCodPais.clear();
    gCodDepto.clear();
    gCodMpio.clear();
    gCodAdmin.clear();
    gCodTipoUsr.clear();
    gCodTipoApli.clear();
    gOpcionMenu.clear();
    gTabla.clear();
    gTipoReporte = 0;
}

}  // namespace vk
