#pragma once
// Look-ups of one value by name or by code. A look-up that finds nothing answers
// an empty text; a failure is reported with its location text and answers the
// same.
#include <QString>
#include <optional>

namespace vk {

// A vaccine's attributes as TraerCodigoVacuna reads them (nulls as 0 / "").
struct DatosVacuna {
    QString codigo;
    QString nombre;
    int cantDosis = 0;
    int cantRefuerzos = 0;
    int cantAdicionales = 0;
    bool aplicaEmbarazo = false;
    double factorPerdida = 0.0;
    QString tipoApliIni;
    int numApliIni = 0;
    QString tipoApliFin;
    int numApliFin = 0;
    QString codInsumo;
    QString nomInsumo;  // name of its syringe, "" when it names none
    bool kev = false;   // part of the official programme
    int edadMin = 0;
    int edadMax = 0;
};

// The vaccine of that name, or nothing (also after a failure, *ok false).
std::optional<DatosVacuna> LeerVacuna(const QString& nombreVacuna, bool* ok = nullptr);
// The code of the vaccine of that name. When found it also loads the vaccine
// globals (gVacCantDosis, …, gVacNomInsumo); after a miss they keep the values of
// the vaccine found before. Failure: "ModGeneral(TraerCodigoVacuna)".
QString TraerCodigoVacuna(const QString& nombreVacuna);

// The code of the biological of that name; when found gBiolPrellenado says
// whether it is injectable. Failure: "ModGeneral(TraerCodigoBiologico)".
QString TraerCodigoBiologico(const QString& nombreBiologico);
// The (first) procedure of a biological.
QString TraerCodigoProcXBiol(const QString& codBiologico);
// The identification number (NIT) of an institution.
QString Traer_Nit_IPS(const QString& codPrestador);
// The region of a department; the subregion of a municipality.
QString TraerRegion_deDepto(const QString& pais, const QString& depto);
QString TraerSubRegion_deMpio(const QString& pais, const QString& region, const QString& depto,
                              const QString& mpio);
// The code of the department of that name in the country; when found `region`
// takes its region and gCodDeptoInst the code (both untouched otherwise).
QString TraerCodigoDeptoActual(const QString& pais, QString& region, const QString& nombreDepto);
// The code of the municipality of that name; when found `subReg` takes its
// subregion and gCodMpioInst the code.
QString TraerCodigoMpioActual(QString& subReg, const QString& pais, const QString& depto,
                              const QString& nombreMpio);

// The age limits of the age group of that name. Empties gEmbarazoGrupoEdad;
// when found sets the four outputs and the age-group globals (gCodGrupoEdadComp,
// gEdadIniGrupo, gEdadFinGrupo, gEdadIniVar, gEdadFinVar, gGeneroGrupoEdad and,
// when not null, gEmbarazoGrupoEdad) and answers true; otherwise the outputs stay.
bool TraerEdadIniYFin(const QString& nombreGrupo, int& edadIni, int& edadFin, QString& unidadIni,
                      QString& unidadFin);
// The sex and pregnancy condition of the age group of that name (both emptied
// first), also copied into gGeneroGrupoEdadRep / gEmbarazoGrupoEdadRep.
bool TraerGeneroYEmbarazo(const QString& nombreGrupo, QString& sexo, QString& embarazo);
// The code of the age group with exactly these limits, sex and pregnancy
// condition. The captions of the report filters are turned into their letters in
// place first ("Femenino " → "F", "Masculino"/"Masculino " → "M", "Masculino y
// Femenino " → "A"; "Emb.)" → "S", "NoEmb.)" → "N", "Emb. y NoEmb.)" → "A"); a
// pregnancy condition "A" or "" is not compared.
QString TraerCodigoGrupoEdad_Completa(int edadIni, const QString& unidadIni, int edadFin, const QString& unidadFin,
                                      QString& sexo, QString& embarazo);

// The vaccine has schedule rows.
bool TieneEsquema(const QString& codVacuna);

// Days of a month ("01".."12") of a year: "28".."31"; "" when either is empty or
// the month is not one of the twelve two-digit texts.
QString TraerDiasMes(const QString& mes, const QString& ano);

}  // namespace vk
