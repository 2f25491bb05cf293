// Report and work tables that live in the database: the program only deletes
// and inserts their rows. Most are shared by every workstation and tell their
// rows apart by strGUI (the login name); several are written by position, so
// their column order is part of the report's contract.
#include "Esquema.h"

namespace vk::esquema {

void tablasReportes(QList<Tabla>& t)
{
    // Person-record print: one row per print.
    t.append(Tabla("rpt_InfoUsr")
                 .texto("strNombreCompleto", 100)
                 .texto("strCodTipoId", 2)
                 .texto("strNumDoc", 20)
                 .texto("dtmFecNac", 10)
                 .texto("strEdad", 10)
                 .texto("strUnidadEdad", 10)
                 .texto("strSexo", 1)
                 .texto("strEmbarazada", 2)
                 .texto("dtmFUM", 10)
                 .entero("intMesesEmb")
                 .texto("strNomPais", 50)
                 .texto("strNomDepto", 50)
                 .texto("strNomMpio", 50)
                 .texto("strZona", 1)
                 .texto("strNomLocali", 50)
                 .texto("strNomArea", 50)
                 .texto("strDirUsu", 50)
                 .texto("strTelsUsu", 20)
                 .texto("strNomPadres", 100)
                 .texto("strObservaciones", 100)
                 .texto("strNomTipoUsr", 50)
                 .texto("strNomAdmin", 50)
                 .texto("strNomEtnia", 100)
                 .texto("strNomGrupoPob", 100)
                 .texto("strNomConglomerado", 100)
                 .texto("strGUI", 50)
                 .trabajo());

    // Found persons, as the search grid shows them.
    t.append(Tabla("rpt_BusquedaUsrs")
                 .texto("strNombreCompleto", 100)
                 .texto("strCodTipoId", 2)
                 .texto("strNumDoc", 20)
                 .texto("strEdad", 10)
                 .texto("strDescrip", 50)
                 .texto("dtmFecNac", 10)
                 .texto("strGUI", 50)
                 .trabajo());

    // Suggested vaccines; intGrilla 1 = programme grid, 0 = complementary.
    t.append(Tabla("rpt_Vacunas_Sug")
                 .texto("strNomInst", 200)
                 .texto("strNombreCompleto", 100)
                 .texto("strNumDoc", 20)
                 .texto("strCodTipoId", 2)
                 .texto("strNomVacuna", 50)
                 .texto("strNomTipoApli", 10)
                 .entero("intNumApli")
                 .entero("intGrilla")
                 .texto("strGUI", 50)
                 .trabajo());

    t.append(Tabla("rpt_Coberturas")
                 .texto("strCodvacuna", 6)
                 .texto("strNomvacuna", 50)
                 .texto("strCodTipoApli", 1)
                 .entero("intValorApli")
                 .texto("strCodGrupoEdad", 4)
                 .texto("strNomGrupoEdad", 50)
                 .entero("intEdadIni")
                 .entero("intEdadFin")
                 .texto("strGenero", 1)
                 .texto("strEmbarazadas", 1)
                 .texto("strMediEdad_I", 1)
                 .texto("strMediEdad_F", 1)
                 .largo("Poblacion")
                 .largo("Vacunados")
                 .texto("strGUI", 50)
                 .real("Cobertura")  // percent, two decimals
                 .trabajo());

    // Detailed coverage by municipality or locality; each run replaces only its
    // user's rows (strGUI). The upper-case columns stamp the filters of the run.
    t.append(Tabla("rpt_CoberturasDetXDet")
                 .texto("strGUI", 50)
                 .largo("lngPoblacion")
                 .largo("lngVacunados")
                 .texto("strNomPais", 50)
                 .texto("strNomDepto", 50)
                 .texto("strNomVacuna", 50)
                 .texto("strNomGrupoEdad", 50)
                 .texto("strCodPais", 3)
                 .texto("strCodRegion", 2)
                 .texto("strCodDepto", 2)
                 .texto("strCodSubReg", 2)
                 .texto("strCodMpio", 3)
                 .texto("strNomMpio", 50)
                 .texto("strCodLocali", 4)
                 .texto("strNomLocali", 50)
                 .texto("ZONA", 1)
                 .texto("MUNICIPIO", 50)
                 .texto("REGIMEN", 50)
                 .texto("ADMINISTRADORA", 50)
                 .texto("CONGLOMERADO", 50)
                 .texto("ETNIA", 100)
                 .texto("GRUPOPOB", 100)
                 .largo("Tot_pob_Urbana")
                 .largo("Tot_Vac_Urbana")
                 .largo("Tot_pob_Rural")
                 .largo("Tot_Vac_Rural")
                 .real("dblCobertura")  // percent, two decimals
                 .trabajo());

    // One row per adequate-schedule age group for the whole database, written
    // by position; FECHA_EJECUCION "yyyy/MM/dd", HORA_EJECUCION "H:mm".
    t.append(Tabla("rpt_EsquemasAdecuados")
                 .texto("CODIGO_GRUPOEDAD", 4)
                 .texto("NOMBRE_GRUPOEDAD", 50)
                 .entero("EDAD_INI")
                 .texto("UNI_EDAD_INI", 1)
                 .entero("EDAD_FIN")
                 .texto("UNI_EDAD_FIN", 1)
                 .texto("Genero", 1)
                 .texto("Embarazadas", 1)
                 .largo("POBLACION")
                 .largo("VACUNADOS")
                 .texto("FECHA_EJECUCION", 10)
                 .texto("HORA_EJECUCION", 5)
                 .indice({"CODIGO_GRUPOEDAD"}, true));

    // Stock movement per biological / syringe over a period.
    for (const bool biol : {true, false}) {
        t.append(Tabla(biol ? "rpt_ResumenBiol" : "rpt_ResumenJer")
                     .texto("strCodPais", 3)
                     .texto("strCodRegion", 2)
                     .texto("strCodDepto", 2)
                     .texto("strCodSubReg", 2)
                     .texto("strCodMpio", 3)
                     .texto("strCodPrestador", 12)
                     .texto(biol ? "strCodBiol" : "strCodJer", 11)
                     .texto(biol ? "strNomBiol" : "strNomInsumo", 40)
                     .largo("SumaDelngSaldo_Ant")
                     .largo("SumaDelngEntradas")
                     .largo("SumaDelngDistribuidas")
                     .largo("SumaDelngAplicadas")
                     .largo("SumaDelngPerdidas")
                     .largo("SumaDelngSaldo_Act")
                     .entero("AÑO")
                     .entero("MES_INI")
                     .entero("MES_FIN")
                     .texto("strGUI", 50)
                     .trabajo());
    }

    // Pivoted dose summary: one count column per application of the titles row.
    Tabla resumenVac("rpt_ResumenVac");
    resumenVac.texto("strCodPais_Usrs", 3)
        .texto("strCodRegion_Usrs", 2)
        .texto("strCodDepto_Usrs", 2)
        .texto("strCodSubReg_Usrs", 2)
        .texto("strCodMpio_Usrs", 3)
        .texto("strCodPrestador", 12)
        .entero("intAñoResVac")
        .entero("intMesResVac")
        .texto("strCodvacuna", 6)
        .texto("strNomvacuna", 50)
        .texto("strCodGredad", 4)
        .texto("strNomGrupoEdad", 50)
        .texto("strCodTipoapli", 1)
        .entero("intNumApli")
        .largo("SumaDelngTotAplicadas");
    for (int i = 1; i <= 15; ++i)
        resumenVac.largo(QStringLiteral("APLIC%1").arg(i), false, "0");
    t.append(resumenVac.texto("strGUI", 50).trabajo());

    Tabla titulos("rpt_TitulosResumen");
    for (int i = 1; i <= 15; ++i)
        titulos.texto(QStringLiteral("E%1").arg(i), 15);
    t.append(titulos.texto("strGUI", 50).trabajo());

    // Persons without / with the doses of a coverage run (both emptied whole).
    for (const char* nombre : {"rpt_PobSinVacunar", "tmp_PobVacunada"}) {
        Tabla p(QString::fromUtf8(nombre));
        p.texto("NUM_DOC", 20)
            .texto("TIPO_DOC", 2)
            .texto("APELLIDO1", 30)
            .texto("APELLIDO2", 30)
            .texto("NOMBRE1", 20)
            .texto("NOMBRE2", 20)
            .texto("SEXO", 1)
            .logico("EMBARAZADA")
            .texto("FECHA_NAC", 10)
            .entero("EDAD")
            .texto("UNI_EDAD", 1)
            .texto("TELEFONO", 20)
            .texto("DIRECCION", 50)
            .texto("COD_DEPTO", 2)
            .texto("COD_MPIO", 3)
            .texto("REGIMEN", 1)
            .texto("COD_ADMIN", 6)
            .texto("ZONA", 1)
            .texto("LOCALI", 50)
            .texto("COD_AREA", 6);
        for (int i = 1; i <= 8; ++i)
            p.texto(QStringLiteral("NOMAPLIC%1").arg(i), 12);
        for (int i = 1; i <= 8; ++i)
            p.texto(QStringLiteral("APLIC%1").arg(i), 10);
        // each user's run replaces only that user's rows
        p.texto("strGUI", 50).trabajo().indice({"strGUI"});
        t.append(p);
    }

    // Persons chosen for a histories export; joined to the doses by document.
    t.append(Tabla("rpt_Usuarios_exportar")
                 .texto("strNumDoc", 20)
                 .texto("strCodTipoId", 2)
                 .texto("strCodPais", 3)
                 .texto("strCodDepto", 2)
                 .texto("strCodMpio", 3)
                 .texto("strCodLocali", 4)
                 .texto("dtmFechAct", 10)
                 .texto("strGUI", 50)
                 .trabajo()
                 .indice({"strGUI", "strNumDoc", "strCodTipoId"}));

    // One age per distinct birth date, for the batch update of ages; one run
    // per database at a time.
    t.append(Tabla("tbl_Edades")
                 .texto("FECHA_NAC", 10)
                 .entero("EDAD")
                 .texto("UNI_EDAD", 1)
                 .indice({"FECHA_NAC"}));

    // Stock balance of biologicals of one department and month, by municipality,
    // for the national register: for each vaccine group (PO … RU) and measure
    // (SAMA opening balance, ENT entries, APL applied, PER losses, SAL closing
    // balance, DIS distributed), in this column order. Emptied and refilled by each
    // export; it keeps the last run's rows.
    {
        Tabla saldos("_KEV1_SALDOS");
        saldos.texto("CODIGO", 12).texto("REGION", 2).texto("MPIOCOD", 3).texto("CODDEP", 2).entero("MES").entero("ANO");
        for (const char* medida : {"SAMA", "ENT", "APL", "PER", "SAL", "DIS"})
            for (const char* vacuna : {"PO", "DP", "SA", "BC", "HB", "TT", "MC", "AM", "TD", "HI", "MR", "RU"})
                saldos.real(QLatin1String(vacuna) + QLatin1String(medida));
        saldos.texto("CFLAG", 1)
            .entero("CAMPO1")
            .entero("CAMPO2")
            .entero("CAMPO3")
            .entero("CAMPO4")
            .entero("CAMPO5")
            .texto("CAMPO6", 10);
        t.append(saldos);
    }

    // Ministry dose summary lines per user; counts by regime, ethnicity and
    // population group. strAplicacion is the type letter and number ("D1").
    t.append(Tabla("tblResumenMinisterio")
                 .texto("strCodDepto", 2, true)
                 .texto("strCodMpio", 3, true)
                 .entero("intAño", true)
                 .entero("intMes", true)
                 .texto("strSector", 1, true)
                 .texto("strCodVac", 6, true)
                 .texto("strCodGrupoEdad", 4, true)
                 .texto("strAplicacion", 3, true)
                 .largo("intRegCon")
                 .largo("intRegSub")
                 .largo("intRegPob")
                 .largo("intRegPart")
                 .largo("intRegOtro")
                 .largo("intEtnInd")
                 .largo("intEtnRom")
                 .largo("intEtnRai")
                 .largo("intEtnPal")
                 .largo("intEtnNeg")
                 .largo("intEtnOtra")
                 .largo("intPobInd")
                 .largo("intPobInf")
                 .largo("intPobMad")
                 .largo("intPobArt")
                 .largo("intPobOtro")
                 .largo("intPobDis")
                 .largo("intPobDesm")
                 .largo("intPobDesp")
                 .largo("intPobPsiq")
                 .largo("intPobMig")
                 .largo("intPobCarc")
                 .largo("intPobNomig")
                 .texto("strGUI", 50, true)
                 .trabajo()
                 .pk({"strCodDepto", "strCodMpio", "intAño", "intMes", "strSector", "strCodVac", "strCodGrupoEdad",
                      "strAplicacion", "strGUI"}));

    // Printed audit grid of the summary audit window: code, name and the two
    // figures compared, one set of rows per user in the grid's order (intOrden).
    t.append(Tabla("tmp_Auditoria")
                 .texto("CODIGO", 11)
                 .texto("NOMBRE", 50)
                 .largo("TOTAL1")
                 .largo("TOTAL2")
                 .largo("intOrden")
                 .texto("strGUI", 50)
                 .trabajo()
                 .indice({"strGUI"}));

    // Prints of the duplicated persons and of the inconsistent dates: each user's rows.
    t.append(Tabla("tmp_Dupli")
                 .texto("APELLIDO1", 50)
                 .texto("APELLIDO2", 50)
                 .texto("NOMBRE1", 50)
                 .texto("NOMBRE2", 50)
                 .texto("FECHA_NAC", 50)
                 .largo("CANT")
                 .texto("strGUI", 50)
                 .trabajo()
                 .indice({"strGUI"}));
    t.append(Tabla("tmp_Inconsistencias")
                 .texto("DOC", 25)
                 .texto("USUARIO", 110)
                 .texto("CODVAC", 6)
                 .texto("NOMVAC", 50)
                 .texto("TIPOAPLIC", 20)
                 .texto("NUMAPLIC", 3)
                 .texto("FECHAVAC", 10)
                 .texto("FECHA_NAC", 10)
                 .texto("strGUI", 50)
                 .trabajo()
                 .indice({"strGUI"}));
    t.append(Tabla("tmp_InconsistenciasFechaNac")
                 .texto("DOC", 25)
                 .texto("USUARIO", 110)
                 .texto("FECHA_NAC", 10)
                 .texto("strGUI", 50)
                 .trabajo()
                 .indice({"strGUI"}));
}

}  // namespace vk::esquema
