// Service records (RIPS): the procedure, user and invoice rows that every
// registered dose produces, and the control lines of the RIPS export. Dates in
// these tables are "dd/MM/yyyy" text, as the national files carry them.
#include "Esquema.h"

namespace vk::esquema {

void tablasRips(QList<Tabla>& t)
{
    // One row per person, in the order of the US file. No reference to the
    // person: when an identification changes, the row of the old one stays.
    t.append(Tabla("tblRips_Usuarios")
                 .texto("strCodTipoId", 2, true)
                 .texto("strNumDoc", 20, true)
                 .texto("strCodAdmin", 6)
                 // Regime; "6", "7", "8" for regimes 1–3 of displaced persons.
                 .texto("strCodTipoUsr", 1)
                 .texto("strApellido1", 30)
                 .texto("strApellido2", 30)
                 .texto("strNombre1", 20)
                 .texto("strNombre2", 20)
                 .entero("intValorEdad")
                 .texto("strUnidadMediEdad", 1)
                 .texto("strSexo", 1)
                 .texto("strCodDepto", 2)
                 .texto("strCodMpio", 3)
                 .texto("strZona", 1)
                 .pk({"strCodTipoId", "strNumDoc"})
                 .fk({"strCodTipoId"}, "tblTiposIdentificacion", {"strCodTipoId"}));

    // One row per applied dose, in the order of the writer's parameters; the AP
    // file is the first 15 columns. Several rows may be identical, so there is
    // no key. Diagnosis codes take the width of the diagnosis catalogue.
    t.append(Tabla("tblRips_Procedim")
                 .texto("strNumFactura", 20)
                 .texto("strCodPrestador", 12, true)
                 .texto("strCodTipoId", 2, true)
                 .texto("strNumDoc", 20, true)
                 .texto("strFechaProc", 10)
                 .texto("strNumAutori", 15)
                 .texto("strCodProc", 8)
                 .texto("strCodAmbito", 1)
                 .texto("strFinalidadProc", 1)
                 .texto("strCodPersonaAtiende", 1)
                 .texto("strCodDiagPpal", 5)
                 .texto("strCodDiagRela", 5)
                 .texto("strCodComplica", 5)
                 .texto("strFormaRealizacion", 1)
                 // Canonical decimal text ("." before any fraction), summed as a number.
                 .texto("strValorProcedimiento", 15)
                 .texto("CodVac", 6)
                 .texto("TipoAplic", 1)
                 .entero("NumAplic")
                 .texto("CodBiol", 11)
                 .entero("intValorEdad")
                 .texto("strUnidadMediEdad", 1)
                 .texto("strCodAdmin", 6)
                 .texto("strCodTipoUsr", 1)
                 .texto("strSexo", 1)
                 .logico("logEmbarazada")
                 .texto("strCodConglomerado", 6)
                 .texto("strNomVacunador", 50)
                 .entero("strCodEtnia")
                 .entero("strCodGrupoPob")
                 .fk({"strCodPrestador"}, "tblPrestador", {"strCodPrestador"})
                 .fk({"strCodTipoId"}, "tblTiposIdentificacion", {"strCodTipoId"})
                 .fk({"CodVac"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"TipoAplic"}, "tblTipoApli", {"strCodTipoapli"})
                 .indice({"strNumDoc", "strCodTipoId"})
                 .indice({"strCodPrestador", "strCodTipoUsr", "strCodAdmin", "strFechaProc"})
                 .indice({"strCodAdmin"})
                 .indice({"CodVac", "TipoAplic", "NumAplic"})
                 // The records of one invoice, which its amount sums.
                 .indice({"strCodPrestador", "strCodAdmin", "strNumFactura"})
                 // The month of an institution, as the RIPS export selects it.
                 .indiceExpresion("ix_tblRips_Procedim_mes",
                                  {"strCodPrestador", "substr(strFechaProc,7,4)", "substr(strFechaProc,4,2)"}));

    // One invoice per institution, number and insurer; every column is written
    // to the AF file in this order.
    t.append(Tabla("tblRips_Facturas")
                 .texto("strCodIPS", 12, true)
                 .texto("strNomIPS", 60)
                 .texto("strTipoId", 2)
                 .texto("strNumId", 20)
                 .texto("strNumFac", 20, true)
                 .texto("strFechaFac", 10)
                 .texto("strFechaIni", 10)
                 .texto("strFechaFin", 10)
                 .texto("strCodAdmin", 6, true)
                 .texto("strNomAdmin", 30)
                 .texto("strPlanBenef", 30)
                 .texto("strNumPoliza", 10)
                 .texto("strVrPagoComp", 15)
                 .texto("strVrComision", 15)
                 .texto("strVrDescto", 15)
                 .texto("strNetoAPagar", 15)
                 .fk({"strCodIPS"}, "tblPrestador", {"strCodPrestador"})
                 .indice({"strCodIPS", "strNumFac", "strCodAdmin"}, true)
                 .indice({"strCodAdmin"})
                 // The invoices of an institution's month, as the RIPS export selects them.
                 .indiceExpresion("ix_tblRips_Facturas_mes",
                                  {"strCodIPS", "substr(strFechaFac,7,4)", "substr(strFechaFac,4,2)"}));

    // Work space of the RIPS export (the CT file is every column in this order);
    // emptied after each complete export.
    t.append(Tabla("tblRips_Control")
                 .texto("strCodPrestador", 12, true)
                 .texto("strFechaRemision", 10, true)
                 .texto("strCodigoArchivo", 8, true)
                 .largo("lngTotalRegistros")
                 .indice({"strCodPrestador", "strFechaRemision", "strCodigoArchivo"}, true));
}

}  // namespace vk::esquema
