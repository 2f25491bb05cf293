// Vaccinated persons, their responsible adult, conglomerates, contraindications,
// appointments and doses, with the catalogues of person attributes.
//
// The children of a person follow a change of identity (ON UPDATE CASCADE): the
// person's row is rewritten first and the doses and responsible adult after it.
#include "Esquema.h"

namespace vk::esquema {

namespace {
const QStringList kPersona{"strCodTipoId", "strNumDoc"};
}

void tablasPersonas(QList<Tabla>& t)
{
    // RC TI CC CE CN PA MS AS NU.
    t.append(Tabla("tblTiposIdentificacion")
                 .texto("strCodTipoId", 2, true)
                 .texto("strDescripcion", 50)
                 .pk({"strCodTipoId"})
                 .indice({"strDescripcion"}));

    // Ethnicity and population group codes are small whole numbers everywhere.
    t.append(Tabla("tblEtnias")
                 .entero("strCodEtnia", true)
                 .texto("strNomEtnia", 100)
                 .pk({"strCodEtnia"}));

    t.append(Tabla("tblGruposPoblacionales")
                 .entero("strCodGrupoPob", true)
                 .texto("strNomGrupoPob", 100)
                 .pk({"strCodGrupoPob"}));

    t.append(Tabla("tblTiposParentesco")
                 .texto("strCodParentesco", 2, true)
                 .texto("strNomParentesco", 100)
                 .pk({"strCodParentesco"}));

    t.append(Tabla("tblConglomerados")
                 .texto("strCod", 6, true)
                 .texto("strNom", 50)
                 .pk({"strCod"}));

    // Captions of the age units "1" years, "2" months, "3" days.
    t.append(Tabla("tblUnidadesMedidaEdad")
                 .texto("strValorUnidad", 1, true)
                 .texto("strDescrip", 20)
                 .pk({"strValorUnidad"}));

    // Column order is the one of the person file and of its staging table.
    // Locality, area, insurer and conglomerate may be empty, so only the
    // municipality of residence is a reference.
    t.append(Tabla("tblUsuarios")
                 .texto("strNumDoc", 20, true)
                 .texto("strCodTipoId", 2, true)
                 .texto("strCodTipoUsr", 1)
                 .texto("strNombre1", 20)
                 .texto("strNombre2", 20)
                 .texto("strApellido1", 30)
                 .texto("strApellido2", 30)
                 .texto("strCodPais", 3)
                 .texto("strCodRegion", 2)
                 .texto("strCodDepto", 2)
                 .texto("strCodSubReg", 2)
                 .texto("strCodMpio", 3)
                 .texto("strCodLocali", 4)
                 .texto("strCodArea", 6)
                 .texto("strZona", 1)
                 .texto("strCodAdmin", 6)
                 .texto("dtmFecNac", 10)
                 .texto("strUnidadMediEdad", 1)
                 .entero("intValorEdad")
                 .texto("strSexo", 1)
                 .logico("logEmbarazada")
                 .texto("dtmFUM", 10)
                 .entero("intMesesEmb")
                 .texto("dtmFechIngreso", 10)
                 .texto("dtmFechAct", 10)
                 .texto("strDirUsu", 50)
                 .texto("strTelsUsu", 20)
                 .texto("strCodConglomerado", 6)
                 .logico("logUsrActivo")
                 .entero("strCodEtnia", false, "6")
                 .entero("strCodGrupoPob", false, "5")
                 .texto("strNomPadres", 100)
                 .texto("strObservaciones", 100)
                 .logico("logEsquemaCompleto")
                 .pk(kPersona)
                 .fk({"strCodTipoId"}, "tblTiposIdentificacion", {"strCodTipoId"})
                 .fk({"strCodTipoUsr"}, "tblTiposUsuario", {"strCodTipoUsr"})
                 .fk({"strCodPais", "strCodDepto", "strCodMpio"}, "tblMpios", {"strCodPais", "strCodDepto", "strCodMpio"})
                 .fk({"strCodEtnia"}, "tblEtnias", {"strCodEtnia"})
                 .fk({"strCodGrupoPob"}, "tblGruposPoblacionales", {"strCodGrupoPob"})
                 .indice({"strNumDoc"})
                 .indice({"strApellido1", "strApellido2", "strNombre1", "strNombre2", "dtmFecNac"})
                 .indice({"dtmFecNac"})
                 .indice({"dtmFUM", "logEmbarazada"})
                 .indice({"strCodPais", "strCodDepto", "strCodMpio", "strCodLocali", "strCodArea"})
                 .indice({"logUsrActivo", "strUnidadMediEdad", "intValorEdad"})
                 .indice({"strCodTipoUsr", "strCodAdmin"})
                 .indice({"strCodAdmin"})
                 .indice({"strCodConglomerado"})
                 .indice({"dtmFechAct"})
                 .indice({"dtmFechIngreso"}));

    // At most one responsible adult per person; it goes with the person.
    t.append(Tabla("tblUsuarios_Resp")
                 .texto("strCodTipoId", 2, true)
                 .texto("strNumDoc", 20, true)
                 .texto("strCodTipoId_Resp", 2)
                 .texto("strNumDoc_Resp", 20)
                 .texto("strNombre1_Resp", 20)
                 .texto("strNombre2_Resp", 20)
                 .texto("strApellido1_Resp", 30)
                 .texto("strApellido2_Resp", 30)
                 .texto("strCodParentesco", 2)
                 .texto("strEmail", 100)
                 .entero("strEtnia", false, "6")
                 .logico("logDesplazado")
                 .pk(kPersona)
                 .fk(kPersona, "tblUsuarios", kPersona, true, true)
                 .fk({"strCodTipoId_Resp"}, "tblTiposIdentificacion", {"strCodTipoId"})
                 .fk({"strCodParentesco"}, "tblTiposParentesco", {"strCodParentesco"})
                 .fk({"strEtnia"}, "tblEtnias", {"strCodEtnia"}));

    // Extra conglomerates of a person; they go with the person.
    t.append(Tabla("tblUsuarios_Conglo")
                 .texto("strCodTipoId", 2, true)
                 .texto("strNumDoc", 20, true)
                 .texto("strCodConglomerado", 6, true)
                 .pk({"strCodTipoId", "strNumDoc", "strCodConglomerado"})
                 .fk(kPersona, "tblUsuarios", kPersona, true, true)
                 .fk({"strCodConglomerado"}, "tblConglomerados", {"strCod"})
                 .indice({"strCodConglomerado"}));

    // One application of one vaccine to one person, applied here (logAplic) or
    // typed from the person's card. Column order is the one of the history file
    // and of the recording procedure. Institution, biological, route, site,
    // syringe and procedure may be empty for a typed dose, so they are not
    // references; ethnicity and population group may hold 0 for none.
    t.append(Tabla("tblHistoria_Vac")
                 .texto("strCodPrestador", 12)
                 .texto("strNumDoc", 20, true)
                 .texto("strCodTipoId", 2, true)
                 .texto("strCodAdmin", 6)
                 .entero("intValorEdad")
                 .texto("strUnidadMediEdad", 1)
                 .logico("logEmbarazada")
                 .texto("strNumFactura", 20)
                 .texto("strCodTipoUsr", 1)
                 .texto("strFechaVacuna", 10)
                 .texto("strCodProc", 8)
                 .texto("strCodVacuna", 6, true)
                 .texto("strCodTipoApli", 1, true)
                 .entero("intValorApli", true)
                 .texto("strNomVacunador", 50)
                 .texto("strCodVacunador", 15)
                 .texto("strCodVia", 2)
                 .texto("strCodSitioAplicacion", 5)
                 .texto("strCodProducto", 11)
                 .texto("strCodLote", 15)
                 .texto("strNomLab", 50)
                 .texto("strCodBiol", 11)
                 .logico("logAplic")
                 .texto("strCodAmbito", 1)
                 .texto("strNumAutorizacion", 15)
                 .real("dblValorProcedimiento")
                 .texto("strObservaciones", 100)
                 .texto("strLoteJer", 15)
                 .texto("strCodLabJer", 15)
                 .texto("strNomLabJer", 50)
                 .texto("strSectorJer", 1)
                 .texto("strSectorBiol", 1)
                 .entero("strCodEtnia")
                 .entero("strCodGrupoPob")
                 .texto("strCodConglomerado", 6)
                 .pk({"strNumDoc", "strCodTipoId", "strCodVacuna", "strCodTipoApli", "intValorApli"})
                 .fk(kPersona, "tblUsuarios", kPersona, false, true)
                 .fk({"strCodVacuna"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"strCodTipoApli"}, "tblTipoApli", {"strCodTipoapli"})
                 .indice({"strCodVacuna", "strCodTipoApli", "intValorApli"})
                 .indice({"strCodBiol", "strCodPrestador"})
                 .indice({"strCodPrestador"})
                 .indice({"strFechaVacuna"})
                 .indice({"strCodAdmin"})
                 .indice({"strCodProducto"}));

    // Contraindications and adverse events of a person. A person who has any
    // cannot be deleted.
    t.append(Tabla("tblContrainPreca")
                 .texto("strNumDoc", 20, true)
                 .texto("strCodTipoId", 2, true)
                 .texto("strCodEvento", 4, true)
                 .texto("strCodTipoContraI", 1)
                 .pk({"strNumDoc", "strCodTipoId", "strCodEvento"})
                 .fk(kPersona, "tblUsuarios", kPersona, false, true)
                 .fk({"strCodEvento"}, "tblEventContra", {"strCodEvento"})
                 .indice({"strCodEvento"}));

    // Appointments for a due dose; the day is not part of the identity, and one
    // dose may have appointments at two institutions. They go with the person.
    t.append(Tabla("tblCitas")
                 .texto("strCodPais", 3, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strCodPrestador", 12, true)
                 .texto("dtmFechaCita", 10)
                 .texto("strNumDoc", 20, true)
                 .texto("strTipoDoc", 2, true)
                 .texto("strCodVacuna", 6, true)
                 .texto("strTipoAplic", 1, true)
                 .entero("intNumApli", true)
                 .texto("dtmFechaCumplida", 10)
                 .fk({"strTipoDoc", "strNumDoc"}, "tblUsuarios", kPersona, true, true)
                 .fk({"strCodPrestador"}, "tblPrestador", {"strCodPrestador"})
                 .indice({"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador", "strNumDoc", "strTipoDoc",
                          "strCodVacuna", "strTipoAplic", "intNumApli"},
                         true)
                 .indice({"strNumDoc", "strTipoDoc", "strCodVacuna", "strTipoAplic", "intNumApli"})
                 .indice({"strCodPrestador", "dtmFechaCita", "strNumDoc", "strTipoDoc"}));
}

}  // namespace vk::esquema
