// Catalogues of vaccines and their schedules, age groups, biologicals, supplies,
// routes and sites, events, producers and stock movement types.
#include "Esquema.h"

namespace vk::esquema {

// Appends the catalogue tables so that each reference names a table already in the list:
// tblVacunas and tblTipoApli come before tblEsquemasVac, and that before tblEsquemasTer. Keep this
// order when adding or moving a table, because an engine such as PostgreSQL refuses a reference to
// a table that does not exist yet. The mark true stands on exactly the columns that form a table's
// key.
void tablasCatalogos(QList<Tabla>& t)
{
    // Supplies (syringes "J"); a vaccine names the syringe used for programming.
    t.append(Tabla("tblInsumos")
                 .texto("strCodInsumo", 11, true)
                 .texto("strNomInsumo", 40)
                 .texto("strTipoInsumo", 1)
                 .pk({"strCodInsumo"}));

    // The syringe code may be empty, so it is not a reference.
    t.append(Tabla("tblVacunas")
                 .texto("strCodVacuna", 6, true)
                 .texto("strNomVacuna", 50)
                 .entero("intCantidosis")
                 .entero("intCantiref")
                 .entero("intCantAdi")
                 .logico("logAplienbar")
                 .texto("strObserva", 50)
                 .logico("logKEV")
                 .real("intFactorPerdida")
                 .texto("strTipoApli_desde", 1)
                 .entero("intNumApli_desde")
                 .texto("strTipoApli_hasta", 1)
                 .entero("intNumApli_hasta")
                 .texto("strCodInsumo", 11)
                 .logico("logPpal")
                 .entero("intEdadMin")
                 .entero("intEdadMax")
                 .pk({"strCodVacuna"})
                 .indice({"strNomVacuna"})
                 .indice({"strCodInsumo"}));

    // "A" R. NACIDO, "D" DOSIS, "R" REFUERZO.
    t.append(Tabla("tblTipoApli")
                 .texto("strCodTipoapli", 1, true)
                 .texto("strnomtipo", 20)
                 .pk({"strCodTipoapli"}));

    // The schedule has one row per vaccine, application type and number, so "D" 1, "D" 2 and "R" 1
    // of one vaccine are three rows. The interval and each age limit have a unit column of their
    // own, and the number means nothing without it. tblEsquemasTer references the three key
    // columns together, so a change to this key must be made there too. The parent table spells
    // its column strCodTipoapli, hence the two spellings in the reference.
    t.append(Tabla("tblEsquemasVac")
                 .texto("strCodVacuna", 6, true)
                 .texto("strCodTipoApli", 1, true)
                 .entero("intValorApli", true)
                 .entero("intIntervalo")
                 .texto("strMedida_Intervalo", 1)
                 .entero("intEdad_I")
                 .texto("strMedida_Edad_I", 1)
                 .entero("intEdad_F")
                 .texto("strMedida_Edad_F", 1)
                 .pk({"strCodVacuna", "strCodTipoApli", "intValorApli"})
                 .fk({"strCodVacuna"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"strCodTipoApli"}, "tblTipoApli", {"strCodTipoapli"}));

    // "0000" is all ages (under one year in the summaries).
    t.append(Tabla("tblGruposEdad_Todos")
                 .texto("strCodGrupoEdad", 4, true)
                 .texto("strNomGrupoEdad", 50)
                 .entero("intEdadIni")
                 .entero("intEdadFin")
                 .texto("strMediEdad_I", 1)
                 .texto("strMediEdad_F", 1)
                 .texto("strGenero", 1)
                 .texto("strEmbarazadas", 1)
                 .pk({"strCodGrupoEdad"})
                 .indice({"strNomGrupoEdad"}));

    // The two flags belong to the pair, so the same age group can be marked for one vaccine and
    // not for another. The key allows a group once per vaccine, and both must exist before they
    // can be joined here.
    t.append(Tabla("tblGruposEdadXVac")
                 .texto("strCodVacuna", 6, true)
                 .texto("strCodGrupoEdad", 4, true)
                 .logico("logResumen")
                 .logico("logOtrosProp")
                 .pk({"strCodVacuna", "strCodGrupoEdad"})
                 .fk({"strCodVacuna"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"strCodGrupoEdad"}, "tblGruposEdad_Todos", {"strCodGrupoEdad"}));

    // Every application of a definition is an entry of the vaccine's schedule.
    t.append(Tabla("tblEsquemasTer")
                 .texto("strCodGrupoEdad", 4, true)
                 .texto("strCodvacuna", 6, true)
                 .texto("strCodTipoApli", 1, true)
                 .entero("intValorApli", true)
                 .logico("logHistoria")
                 .logico("logResumen")
                 .pk({"strCodGrupoEdad", "strCodvacuna", "strCodTipoApli", "intValorApli"})
                 .fk({"strCodGrupoEdad"}, "tblGruposEdad_Todos", {"strCodGrupoEdad"})
                 .fk({"strCodvacuna", "strCodTipoApli", "intValorApli"}, "tblEsquemasVac",
                     {"strCodVacuna", "strCodTipoApli", "intValorApli"}));

    // Both codes reference tblVacunas, and their order matters: destination X with origin Y and
    // destination Y with origin X are two different rows. strCodBiolAuditoria is as wide as a
    // biological code but is not a reference; tblBiologicos is appended only after this table.
    t.append(Tabla("tblVacXVac")
                 .texto("strCodVacDestino", 6, true)
                 .texto("strCodVacOrigen", 6, true)
                 .texto("strCodBiolAuditoria", 11)
                 .pk({"strCodVacDestino", "strCodVacOrigen"})
                 .fk({"strCodVacDestino"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"strCodVacOrigen"}, "tblVacunas", {"strCodVacuna"}));

    // The reporting vaccine may be empty (the dose's own vaccine is meant), so it
    // is not a reference.
    t.append(Tabla("tblBiologicos")
                 .texto("strCodBiol", 11, true)
                 .texto("strNomBiol", 40)
                 .texto("strCodVacResumen", 6)
                 .logico("logInyectada")
                 .pk({"strCodBiol"})
                 .indice({"strNomBiol"}));

    // logResumen: the biological's doses count under this vaccine in the
    // summaries; logHistoria is the second check the association window offers.
    t.append(Tabla("tblVacunaXBiol")
                 .texto("strCodBiol", 11, true)
                 .texto("strCodVacuna", 6, true)
                 .logico("logResumen")
                 .logico("logHistoria")
                 .pk({"strCodBiol", "strCodVacuna"})
                 .fk({"strCodBiol"}, "tblBiologicos", {"strCodBiol"})
                 .fk({"strCodVacuna"}, "tblVacunas", {"strCodVacuna"})
                 .indice({"strCodVacuna"}));

    // Joins biologicals and supplies, many to many. The key leads with the biological and so
    // serves a search from that side; the separate index serves the search from the supply. The
    // reference accepts any row of tblInsumos, whatever its strTipoInsumo, so it does not check
    // that the supply is a syringe.
    t.append(Tabla("tblJeringasXBiol")
                 .texto("strCodBiol", 11, true)
                 .texto("strCodInsumo", 11, true)
                 .pk({"strCodBiol", "strCodInsumo"})
                 .fk({"strCodBiol"}, "tblBiologicos", {"strCodBiol"})
                 .fk({"strCodInsumo"}, "tblInsumos", {"strCodInsumo"})
                 .indice({"strCodInsumo"}));

    // The code is text, which keeps any leading zeros. Its width of 8 is repeated in
    // tblProcedimXBiol and tblDiagnosticosXProcedim, so the three have to change together.
    t.append(Tabla("tblProcedimientos")
                 .texto("strCodProc", 8, true)
                 .texto("strNomProc", 255)
                 .pk({"strCodProc"}));

    // Stands before tblDiagnosticosXProcedim, which references it and repeats the code's width of
    // 5.
    t.append(Tabla("tblDiagnosticos")
                 .texto("strCodDiagnostico", 5, true)
                 .texto("strNomDiagnostico", 255)
                 .pk({"strCodDiagnostico"}));

    // A biological can have several procedures and a procedure several biologicals; the key only
    // bars the same pair twice. Both parents must have their rows before the pair can be inserted.
    t.append(Tabla("tblProcedimXBiol")
                 .texto("strCodBiol", 11, true)
                 .texto("strCodProc", 8, true)
                 .pk({"strCodBiol", "strCodProc"})
                 .fk({"strCodBiol"}, "tblBiologicos", {"strCodBiol"})
                 .fk({"strCodProc"}, "tblProcedimientos", {"strCodProc"}));

    // No table here joins a biological to a diagnosis directly: the path goes from
    // tblProcedimXBiol to this table by strCodProc. If a biological has procedure P and P has two
    // diagnoses here, the biological reaches both, and so does any other biological that has P.
    t.append(Tabla("tblDiagnosticosXProcedim")
                 .texto("strCodProc", 8, true)
                 .texto("strCodDiagnostico", 5, true)
                 .pk({"strCodProc", "strCodDiagnostico"})
                 .fk({"strCodProc"}, "tblProcedimientos", {"strCodProc"})
                 .fk({"strCodDiagnostico"}, "tblDiagnosticos", {"strCodDiagnostico"}));

    // Four later tables reference this code: the routes of a biological, the sites of a route and
    // the two tables of defaults. Each repeats the width of 2.
    t.append(Tabla("tblVias")
                 .texto("strCodVia", 2, true)
                 .texto("strNomVia", 50)
                 .pk({"strCodVia"}));

    // Referenced by tblSitiosXVia and tbl_Pred_SitiosXVias, which repeat the width of 5. A site
    // carries no route of its own, so one site can serve several routes.
    t.append(Tabla("tblSitios")
                 .texto("strCodSitio", 5, true)
                 .texto("strNomSitio", 50)
                 .pk({"strCodSitio"}));

    // Despite its name, strCodVacuna holds a biological code here.
    t.append(Tabla("tblViasAplicacionVac")
                 .texto("strCodVacuna", 11, true)
                 .texto("strCodVia", 2, true)
                 .pk({"strCodVacuna", "strCodVia"})
                 .fk({"strCodVacuna"}, "tblBiologicos", {"strCodBiol"})
                 .fk({"strCodVia"}, "tblVias", {"strCodVia"}));

    // Lists the sites of each route. The default site in tbl_Pred_SitiosXVias references tblSitios
    // and not this pair, so the schema alone does not tie a default to a row listed here.
    t.append(Tabla("tblSitiosXVia")
                 .texto("strCodVia", 2, true)
                 .texto("strCodSitio", 5, true)
                 .pk({"strCodVia", "strCodSitio"})
                 .fk({"strCodVia"}, "tblVias", {"strCodVia"})
                 .fk({"strCodSitio"}, "tblSitios", {"strCodSitio"}));

    // Default route of a biological and default site of a route.
    t.append(Tabla("tbl_Pred_ViasXBiol")
                 .texto("strCodBiol", 11, true)
                 .texto("strCodVia", 2)
                 .pk({"strCodBiol"})
                 .fk({"strCodBiol"}, "tblBiologicos", {"strCodBiol"})
                 .fk({"strCodVia"}, "tblVias", {"strCodVia"}));

    // The key is the route alone, so a route has at most one default site. strCodSitio is outside
    // the key: a null passes the reference, while an empty text would need a site with an empty
    // code. Read after tbl_Pred_ViasXBiol, this table leads from a biological to its default route
    // and on to that route's default site.
    t.append(Tabla("tbl_Pred_SitiosXVias")
                 .texto("strCodVia", 2, true)
                 .texto("strCodSitio", 5)
                 .pk({"strCodVia"})
                 .fk({"strCodVia"}, "tblVias", {"strCodVia"})
                 .fk({"strCodSitio"}, "tblSitios", {"strCodSitio"}));

    // Only the code identifies an event. Its width of 4 is repeated in tblBiologicosXContrain,
    // which references it and so has to come later.
    t.append(Tabla("tblEventContra")
                 .texto("strCodEvento", 4, true)
                 .texto("strNomEvento", 50)
                 .pk({"strCodEvento"})
                 .indice({"strNomEvento"}));

    // The key leads with the event and finds the biologicals joined to it; the index on strCodBiol
    // serves the opposite question, which events a biological has, without reading the whole
    // table.
    t.append(Tabla("tblBiologicosXContrain")
                 .texto("strCodEvento", 4, true)
                 .texto("strCodBiol", 11, true)
                 .pk({"strCodEvento", "strCodBiol"})
                 .fk({"strCodEvento"}, "tblEventContra", {"strCodEvento"})
                 .fk({"strCodBiol"}, "tblBiologicos", {"strCodBiol"})
                 .indice({"strCodBiol"}));

    // Procedure settings; the history stores "1" when none is chosen.
    t.append(Tabla("tblAmbitosProc")
                 .texto("strCodAmbito", 1, true)
                 .texto("strNomAmbito", 50)
                 .logico("logPredeterminado")
                 .pk({"strCodAmbito"})
                 .indice({"strNomAmbito"}));

    // Producers.
    t.append(Tabla("tblLaboratorios")
                 .texto("strCodLab", 15, true)
                 .texto("strNomLab", 50)
                 .pk({"strCodLab"})
                 .indice({"strNomLab"}));

    // "00" stands for no presentation / no form.
    t.append(Tabla("tblTiposPresentacionBiol")
                 .texto("strcodpresent", 4, true)
                 .texto("strNompresent", 50)
                 .pk({"strcodpresent"}));

    // The code has to stay text: as a number, the "00" that datosIniciales inserts here would
    // become 0 and no longer match.
    t.append(Tabla("tblFormasInsumos")
                 .texto("strCodForma", 4, true)
                 .texto("strNomForma", 50)
                 .pk({"strCodForma"}));

    // Stock movement types. strFormaOperacion: "S" adds to the lot's balance, "R"
    // subtracts; strConcepto: the summary column the movement counts in (E, A, D,
    // P) and strOperaConcepto its sense. "00" is the application of a dose, "94"
    // the return of a deleted dose, "81"-"84" the consolidated balances.
    t.append(Tabla("tblTiposMovto")
                 .texto("strcodTipoMov", 2, true)
                 .texto("strNomTipoMov", 50)
                 .texto("strFormaOperacion", 1)
                 .texto("strConcepto", 1)
                 .texto("strOperaConcepto", 1)
                 .logico("logMostrar")
                 .pk({"strcodTipoMov"})
                 .indice({"strNomTipoMov"}, true));
}

}  // namespace vk::esquema
