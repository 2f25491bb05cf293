// Monthly summaries: applied doses, stock movement of biologicals and syringes,
// completed schedules, and who was counted in the completed schedules.
//
// strCodPrestador is NULL in the municipality-level rows of a summary, so these
// tables have no primary key: their logical key is a unique index in which a
// NULL institution counts as the empty one.
#include "Esquema.h"

namespace vk::esquema {

namespace {

// The biological and syringe movement summaries share their layout; four names
// differ.
Tabla movimientoMensual(const QString& tabla, const QString& sufijo, const QString& producto,
                        const QString& catalogo, const QString& codCatalogo)
{
    const QString anio = QStringLiteral("intAñoRes") + sufijo;
    const QString mes = QStringLiteral("intMesRes") + sufijo;
    const QString cod = QStringLiteral("strCod") + producto;
    const QString sector = QStringLiteral("strTipo") + producto;
    return Tabla(tabla)
        .texto("strCodPais", 3)
        .texto("strCodRegion", 2)
        .texto("strCodDepto", 2)
        .texto("strCodSubReg", 2)
        .texto("strCodMpio", 3)
        .texto("strCodPrestador", 12)
        .entero(anio)
        .entero(mes)
        .texto(cod, 11)
        .texto(sector, 1)  // the sector "O"/"P", not the supply kind
        .largo("lngSaldo_Ant")
        .largo("lngEntradas")
        .largo("lngDistribuidas")
        .largo("lngAplicadas")
        .largo("lngPerdidas")
        .largo("lngSaldo_Act")
        .logico("logAutomatico")
        .logico("logCerrado")
        .texto("strCodAdmin", 6)
        .fk({cod}, catalogo, {codCatalogo})
        .unicoNuloComoVacio({"strCodPrestador", anio, mes, cod, sector, "logAutomatico", "strCodPais",
                             "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"},
                            {"strCodPrestador"})
        .indice({anio, mes, "strCodPais", "strCodDepto", "strCodMpio"})
        .indice({"strCodPrestador", anio, mes})
        .indice({cod});
}

}  // namespace

void tablasResumenes(QList<Tabla>& t)
{
    // Applied doses per month: place of application, institution, insurer,
    // regime, period, residence, vaccine, application, age group, ethnicity,
    // population group and sector. Column order is the one of the summary file.
    // Ethnicity and population group may hold 0 for none.
    const QStringList claveVacXVac{
        "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodPrestador",
        "strCodAdmin", "strCodTipoUsr", "intAñoResVac", "intMesResVac", "strCodPais_Usrs", "strCodDepto_Usrs",
        "strCodMpio_Usrs", "strCodVacuna", "strCodTipoApli", "intNumApli", "strCodGredad", "logAutomatico",
        "strCodRegion_Usrs", "strCodSubReg_Usrs", "strCodEtnia", "strCodGrupoPob", "strSector"};
    t.append(Tabla("tblResumenVacXVac")
                 .texto("strCodPais", 3)
                 .texto("strCodRegion", 2)
                 .texto("strCodDepto", 2)
                 .texto("strCodSubReg", 2)
                 .texto("strCodMpio", 3)
                 .texto("strCodPrestador", 12)
                 .texto("strCodAdmin", 6)
                 .texto("strCodTipoUsr", 1)
                 .entero("intAñoResVac")
                 .entero("intMesResVac")
                 .texto("strCodPais_Usrs", 3)
                 .texto("strCodDepto_Usrs", 2)
                 .texto("strCodMpio_Usrs", 3)
                 .texto("strCodVacuna", 6)
                 .texto("strCodTipoApli", 1)
                 .entero("intNumApli")
                 .texto("strCodGredad", 4)
                 .largo("lngTotAplicadas")
                 .logico("logAutomatico")
                 .texto("strCodRegion_Usrs", 2)
                 .texto("strCodSubReg_Usrs", 2)
                 .entero("strCodEtnia")
                 .entero("strCodGrupoPob")
                 .texto("strSector", 1)
                 .fk({"strCodVacuna"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"strCodGredad"}, "tblGruposEdad_Todos", {"strCodGrupoEdad"})
                 .unicoNuloComoVacio(claveVacXVac, {"strCodPrestador"})
                 .indice({"intAñoResVac", "intMesResVac", "strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador"})
                 .indice({"strCodPais_Usrs", "intAñoResVac", "intMesResVac", "strCodVacuna", "strCodGredad"})
                 .indice({"strCodVacuna"})
                 .indice({"strCodGredad"})
                 .indice({"strCodAdmin"}));

    t.append(movimientoMensual("tblResumen_MoviXBiol", "Biol", "Biol", "tblBiologicos", "strCodBiol"));
    t.append(movimientoMensual("tblResumen_MoviXJer", "Jer", "Jer", "tblInsumos", "strCodInsumo"));

    // Persons who completed the schedule per month. Column order is the one of
    // its writer and of the summary file.
    const QStringList claveEsqTer{
        "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodPrestador",
        "strCodTipoUsr", "strCodAdmin", "intAño", "intMes", "strCodPais_Usrs", "strCodRegion_Usrs",
        "strCodDepto_Usrs", "strCodSubReg_Usrs", "strCodMpio_Usrs", "strCodGredad", "logAutomatico",
        "strCodEtnia", "strCodGrupoPob"};
    t.append(Tabla("tblResumen_EsqTer")
                 .texto("strCodPais", 3)
                 .texto("strCodRegion", 2)
                 .texto("strCodDepto", 2)
                 .texto("strCodSubReg", 2)
                 .texto("strCodMpio", 3)
                 .texto("strCodPrestador", 12)
                 .texto("strCodTipoUsr", 1)
                 .texto("strCodAdmin", 6)
                 .entero("intAño")
                 .entero("intMes")
                 .texto("strCodPais_Usrs", 3)
                 .texto("strCodRegion_Usrs", 2)
                 .texto("strCodDepto_Usrs", 2)
                 .texto("strCodSubReg_Usrs", 2)
                 .texto("strCodMpio_Usrs", 3)
                 .texto("strCodGredad", 4)
                 .largo("lngTotal")
                 .logico("logAutomatico")
                 .entero("strCodEtnia")
                 .entero("strCodGrupoPob")
                 .fk({"strCodGredad"}, "tblGruposEdad_Todos", {"strCodGrupoEdad"})
                 .unicoNuloComoVacio(claveEsqTer, {"strCodPrestador"})
                 .indice({"intAño", "intMes", "strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador"})
                 .indice({"strCodGredad"})
                 .indice({"strCodAdmin"}));

    // Who was counted in the completed-schedule summary: at most once per person
    // and age group. Its writer inserts by position, in this column order.
    t.append(Tabla("tblEsqTerResumenXUsr")
                 .texto("strCodIps", 12)
                 .texto("strCodRegimen", 1)
                 .texto("strCodAdmin", 6)
                 .entero("strCodEtnia")
                 .entero("strCodGrupoPob")
                 .texto("strNumDoc", 20, true)
                 .texto("strCodTipoId", 2, true)
                 .texto("strCodGEdad", 4, true)
                 .entero("intAño")
                 .entero("intMes")
                 .pk({"strNumDoc", "strCodTipoId", "strCodGEdad"})
                 .indice({"strCodIps", "intAño", "intMes", "strCodGEdad"}));
}

}  // namespace vk::esquema
