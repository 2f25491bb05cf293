// Population by single age, persons to vaccinate (programming) and the yearly
// coverage series. Rows are official ("O") or of the affiliates of an insurer
// ("A"); official rows carry regime "5" and insurer "EPS000".
#include "Esquema.h"

namespace vk::esquema {

void tablasPoblacion(QList<Tabla>& t)
{
    // One row per single age 0-100 of a place and year. Column order is the one
    // of a population line of the exchange file. The counts must never be NULL.
    t.append(Tabla("tblPoblacion")
                 .texto("strTipoPoblacion", 1, true)
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strAñoPob", 4, true)
                 .entero("strEdadSimp", true)
                 .largo("intTotHCab", true, "0")
                 .largo("intTotHResto", true, "0")
                 .largo("intTotMCab", true, "0")
                 .largo("intTotMResto", true, "0")
                 .texto("strCodtipousr", 1, true)
                 .texto("strCodAdmin", 6, true)
                 .largo("intGestantes")
                 .indice({"strTipoPoblacion", "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                          "strCodMpio", "strAñoPob", "strEdadSimp", "strCodtipousr", "strCodAdmin"},
                         true)
                 .indice({"strCodAdmin"}));

    // Persons to vaccinate per vaccine, application and age group. Column order
    // is the one of a programming line of the exchange file.
    t.append(Tabla("tblProgramacion")
                 .texto("strTipoProg", 1, true)
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strAñoPob", 4, true)
                 .texto("strCodVacuna", 6, true)
                 .texto("strCodGrupoEdad", 4, true)
                 .texto("strCodTipoApli", 1, true)
                 .entero("intValorApli", true)
                 .texto("strCodtipousr", 1, true)
                 .texto("strCodAdmin", 6, true)
                 .largo("intNroPersonas")
                 .indice({"strTipoProg", "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                          "strAñoPob", "strCodVacuna", "strCodGrupoEdad", "strCodTipoApli", "intValorApli",
                          "strCodtipousr", "strCodAdmin"},
                         true)
                 .indice({"strAñoPob", "strCodPais", "strCodDepto", "strCodMpio"})
                 .indice({"strCodPais", "strAñoPob", "strCodVacuna", "strCodGrupoEdad", "strTipoProg"})
                 .indice({"strCodAdmin"}));

    // Yearly coverage series; rows generated automatically are locked in the
    // window. Generation leaves vaccinated and the flag unset.
    t.append(Tabla("tblCoberturas_Prog")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strAño", 4, true)
                 .texto("strCodVacuna", 6, true)
                 .texto("strTipoapli", 1, true)
                 .entero("intNumApli", true)
                 .texto("strCodGredad", 4, true)
                 .largo("lngPoblacion")
                 .largo("lngVacunados", false, "0")
                 .logico("logAutomatico", false, "FALSE")
                 .indice({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strAño",
                          "strCodVacuna", "strTipoapli", "intNumApli", "strCodGredad"},
                         true)
                 .indice({"strCodPais", "strCodDepto", "strCodMpio", "strAño", "strCodVacuna"}));
}

}  // namespace vk::esquema
