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

int gFila = 0;
int gContador = 0;

QString gUsuario;
QString gNombreUsuario;
QString gCodPerfil;
QString gNomPerfil;
QString gNivelAcceso;
bool gSuperUsuario = false;
bool gAdministrador = false;
QString gCodIPSUsuario;
QString gUsuarioEnLinea;
QString gClaveEnLinea;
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
QString gCodLocali;
QString gCodArea;
QString gCodZona;
QString gCodTipoLocal;
QString gAntPaisRes;

bool gRegistroExiste = false;
bool gColoresDesdeRangos = false;

long gRegistrosResumen = 0;
long gRegistrosTransferidos = 0;
long gRegistrosRechazados = 0;

QString gOpcionMenu;
QString gTabla;
int gTipoReporte = 0;
QString gRepCodPais;
QString gRepCodRegion;
QString gRepCodDepto;
QString gRepCodSubReg;
QString gRepCodMpio;
QString gRepCodIPS;
QString gRepCodTipoUsr;
QString gRepCodAdmin;
QString gTablaImpExp;
QString gTipoExportacion;
int gTipoDepuracion = 0;
int gModoHomologacion = 0;
QString gMapaFormOrigen;
QString gMapaCodPais;
QString gMapaCodRegion;
QString gMapaCodDepto;
QString gMapaCodSubReg;
QString gMapaCodMpio;

void ReiniciarGlobales()
{
    gMotorBD.clear();
    gVerdadero = QStringLiteral("TRUE ");
    gFalso = QStringLiteral("FALSE ");
    gCadenaConexion.clear();
    gCarpetaReportes.clear();
    gSQL.clear();
    gHuboError = gHuboErrorProceso = false;
    gFila = gContador = 0;

    gUsuario.clear();
    gNombreUsuario.clear();
    gCodPerfil.clear();
    gNomPerfil.clear();
    gNivelAcceso.clear();
    gSuperUsuario = gAdministrador = gLoginIniciado = false;
    gCodIPSUsuario.clear();
    gUsuarioEnLinea.clear();
    gClaveEnLinea.clear();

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

    for (QString* s : {&gCodPais, &gCodDepto, &gCodMpio, &gCodAdmin, &gCodTipoUsr, &gCodTipoApli, &gCodLocali,
                       &gCodArea, &gCodZona, &gCodTipoLocal, &gAntPaisRes})
        s->clear();
    gRegistroExiste = gColoresDesdeRangos = false;

    gRegistrosResumen = gRegistrosTransferidos = gRegistrosRechazados = 0;

    gOpcionMenu.clear();
    gTabla.clear();
    gTipoReporte = 0;
    for (QString* s : {&gRepCodPais, &gRepCodRegion, &gRepCodDepto, &gRepCodSubReg, &gRepCodMpio, &gRepCodIPS,
                       &gRepCodTipoUsr, &gRepCodAdmin, &gTablaImpExp, &gTipoExportacion, &gMapaFormOrigen,
                       &gMapaCodPais, &gMapaCodRegion, &gMapaCodDepto, &gMapaCodSubReg, &gMapaCodMpio})
        s->clear();
    gTipoDepuracion = gModoHomologacion = 0;
}

}  // namespace vk
