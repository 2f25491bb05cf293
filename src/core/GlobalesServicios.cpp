#include "GlobalesServicios.h"

#include "Globales.h"
#include "Rutas.h"

namespace vk {

QString gAsoTablaRel;
bool gEpsMarcadaRegimen = false;
bool gMesCerrado = false;
bool gBiolPrellenado = false;

int gVacCantDosis = 0;
int gVacCantRefuerzos = 0;
int gVacCantAdicionales = 0;
bool gVacunaAplicaEmbarazo = false;
double gVacFactorPerdida = 0.0;
QString gVacTipoApliIni;
int gVacNumApliIni = 0;
QString gVacTipoApliFin;
int gVacNumApliFin = 0;
QString gVacNomInsumo;

QString gCodGrupoEdadComp;
QString gEdadIniGrupo;
QString gEdadFinGrupo;
QString gEdadIniVar;
QString gEdadFinVar;
QString gGeneroGrupoEdad;
QString gEmbarazoGrupoEdad;
QString gGeneroGrupoEdadRep;
QString gEmbarazoGrupoEdadRep;

void ReiniciarGlobalesServicios()
{
    gAsoTablaRel.clear();
    gEpsMarcadaRegimen = gMesCerrado = gBiolPrellenado = false;
    gVacCantDosis = gVacCantRefuerzos = gVacCantAdicionales = 0;
    gVacunaAplicaEmbarazo = false;
    gVacFactorPerdida = 0.0;
    gVacTipoApliIni.clear();
    gVacNumApliIni = 0;
    gVacTipoApliFin.clear();
    gVacNumApliFin = 0;
    gVacNomInsumo.clear();
    gCodGrupoEdadComp.clear();
    gEdadIniGrupo.clear();
    gEdadFinGrupo.clear();
    gEdadIniVar.clear();
    gEdadFinVar.clear();
    gGeneroGrupoEdad.clear();
    gEmbarazoGrupoEdad.clear();
    gGeneroGrupoEdadRep.clear();
    gEmbarazoGrupoEdadRep.clear();
}

QString nombreCuentaInstitucion()
{
    const auto conf = configuracionInstalacion();
    const QString nombre =
        conf->value(QStringLiteral("CuentasIncorporadas/Institucion"), QStringLiteral("QMTLNE58")).toString();
    return nombre.trimmed().toUpper();
}

bool esCuentaInstitucion(const QString& login)
{
    const QString l = login.trimmed();
    return !l.isEmpty() && l.compare(nombreCuentaInstitucion(), Qt::CaseInsensitive) == 0;
}

bool esCuentaInstitucion()
{
    return esCuentaInstitucion(gUsuario);
}

QString nombreCuentaSuperusuario()
{
    const auto conf = configuracionInstalacion();
    const QString nombre =
        conf->value(QStringLiteral("CuentasIncorporadas/Superusuario"), QStringLiteral("SUPVTRQ92")).toString();
    return nombre.trimmed().toUpper();
}

bool esCuentaSuperusuario(const QString& login)
{
    const QString l = login.trimmed();
    return !l.isEmpty() && l.compare(nombreCuentaSuperusuario(), Qt::CaseInsensitive) == 0;
}

}  // namespace vk
