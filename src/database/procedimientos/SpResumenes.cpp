// Monthly summaries: applied doses (permanent and staged), completed schedules,
// and the movement of biologicals and syringes.
#include "Dialecto.h"
#include "Ejecucion.h"

namespace vk {

using namespace procedimientos;

namespace {

// The permanent dose summary. Its procedures build a condition over the key columns and treat the
// total as the one figure that changes, so a total must never be added to a key helper: an update
// would then look for the new figure instead of the stored row.
const QString kResumen = QStringLiteral("tblResumenVacXVac");
// The staging counterpart. It takes the same 24 columns as the permanent table plus strGUI, which
// tells one user's rows from another's, so statements on it have to set or compare strGUI as well.
const QString kResumenImport = QStringLiteral("tblResumenVacXVac_import");
// Completed schedules keep year and month in intAño and intMes, without the ResVac ending of the
// dose table, so the two tables cannot share a column list.
const QString kEsqTer = QStringLiteral("tblResumen_EsqTer");

// The applied-dose summary's columns in table order.
const QStringList kColumnasResumen{
    "strCodPais",       "strCodRegion",      "strCodDepto",       "strCodSubReg",     "strCodMpio",
    "strCodPrestador",  "strCodAdmin",       "strCodTipoUsr",     "intAñoResVac",     "intMesResVac",
    "strCodPais_Usrs",  "strCodDepto_Usrs",  "strCodMpio_Usrs",   "strCodVacuna",     "strCodTipoApli",
    "intNumApli",       "strCodGredad",      "lngTotAplicadas",   "logAutomatico",    "strCodRegion_Usrs",
    "strCodSubReg_Usrs", "strCodEtnia",      "strCodGrupoPob",    "strSector",
};

// ---------------------------------------------------------------- registered doses

// The sector parameter is declared with two characters; the column holds one.
const QList<Parametro> kParamResumenDosis{
    clave(texto("CodPais", 3)), texto("codRegion", 2), clave(texto("CodDepto", 2)), texto("CodSubReg", 2),
    clave(texto("CodMpio", 3)), texto("CodIps", 12),  texto("CodEps", 6),       texto("Regimen", 1),
    entero16("Año"),         mes("Mes"),              texto("CodPaisRes", 3),   texto("CodDeptoRes", 2),
    texto("CodMpioRes", 3),  clave(texto("Codvac", 6)), clave(texto("TipoAplic", 1)), entero16("NumAplic"),
    clave(texto("CodGEdad", 4)),    entero("TotAplicadas"),  logico("Automatico"),     texto("codRegionRes", 2),
    texto("codSubRegRes", 2), texto("CodEtnia", 2),   texto("CodGrupoPob", 2),  texto("Sector", 2, 1),
};

// The key of a summary row, as the condition that finds it and as the columns and
// values of its insert: the institution, then the other key columns.
void claveConInstitucion(const QString& ips, const Campos& resto, Condicion& donde, Campos& fila)
{
    // The institution is written apart from the rest because it is matched through institucion()
    // rather than by plain equality. For that reason resto must not carry strCodPrestador too: the
    // insert would name the column twice. Both outputs are appended to, never cleared, so callers
    // pass them in empty.
    donde.institucion(QStringLiteral("strCodPrestador"), ips);
    fila.agregar(QStringLiteral("strCodPrestador"), institucion(ips));
    // Columns and values are parallel lists joined only by index. The loop is bounded by the
    // columns, so each column needs its value at the same position.
    for (int i = 0; i < resto.columnas.size(); ++i) {
        donde.igual(resto.columnas[i], resto.valores[i]);
        fila.agregar(resto.columnas[i], resto.valores[i]);
    }
}

// The key of the automatic row, and its columns and values for an insert.
bool claveResumenDosis(const Valores& v, Condicion& donde, Campos& fila)
{
    // This procedure receives ethnicity and population group as text, while the staging and
    // schedule procedures take them as numbers. Both are converted before anything is added to
    // donde or fila, so a false return leaves the two outputs as they came in and the callers stop
    // without touching the table.
    int etnia = 0, grupo = 0;
    if (!numeroDeTexto(v.texto(u"CodEtnia"), QStringLiteral("CodEtnia"), etnia) ||
        !numeroDeTexto(v.texto(u"CodGrupoPob"), QStringLiteral("CodGrupoPob"), grupo))
        return false;
    const QString ips = v.texto(u"CodIps");
    // These are the 22 key columns other than the institution. TotAplicadas is deliberately
    // absent: the insert adds it afterwards and the update writes it, so the same key serves both.
    // Ethnicity and group come from the converted numbers, not from the text parameters.
    const QList<std::pair<const char*, QVariant>> valores{
        {"strCodPais", v.valor(u"CodPais")},
        {"strCodRegion", v.valor(u"codRegion")},
        {"strCodDepto", v.valor(u"CodDepto")},
        {"strCodSubReg", v.valor(u"CodSubReg")},
        {"strCodMpio", v.valor(u"CodMpio")},
        {"strCodAdmin", v.valor(u"CodEps")},
        {"strCodTipoUsr", v.valor(u"Regimen")},
        {"intAñoResVac", v.valor(u"Año")},
        {"intMesResVac", v.valor(u"Mes")},
        {"strCodPais_Usrs", v.valor(u"CodPaisRes")},
        {"strCodDepto_Usrs", v.valor(u"CodDeptoRes")},
        {"strCodMpio_Usrs", v.valor(u"CodMpioRes")},
        {"strCodVacuna", v.valor(u"Codvac")},
        {"strCodTipoApli", v.valor(u"TipoAplic")},
        {"intNumApli", v.valor(u"NumAplic")},
        {"strCodGredad", v.valor(u"CodGEdad")},
        {"logAutomatico", v.valor(u"Automatico")},
        {"strCodRegion_Usrs", v.valor(u"codRegionRes")},
        {"strCodSubReg_Usrs", v.valor(u"codSubRegRes")},
        {"strCodEtnia", etnia},
        {"strCodGrupoPob", grupo},
        {"strSector", v.valor(u"Sector")},
    };
    Campos resto;
    // The names are narrow strings and one of them, intAñoResVac, has a letter outside ASCII that
    // takes two bytes in UTF-8. Decoding as Latin-1 would turn it into two characters and the
    // column would not be found.
    for (const auto& [columna, valor] : valores)
        resto.agregar(QString::fromUtf8(columna), valor);
    // The institution is placed first and the others follow in list order. The insert names its
    // columns explicitly, so this order need not be that of the table.
    claveConInstitucion(ips, resto, donde, fila);
    return true;
}

// The condition is built along with the row but goes unused here, since an insert needs only the
// columns and values. With the institution, the 22 other key columns and the total, the row has 24
// columns, one for each declared parameter.
const Definicion kIngresarResumenDosis{
    QStringLiteral("sp_IngresarResumenDosis"), kParamResumenDosis, [](Conexion& c, const Valores& v) {
        Condicion donde;
        Campos fila;
        if (!claveResumenDosis(v, donde, fila))
            return false;
        // The total goes in after the key has been built successfully. If either text code fails
        // to convert, the procedure has already returned false and no insert is tried.
        fila.agregar(QStringLiteral("lngTotAplicadas"), v.valor(u"TotAplicadas"));
        return insertar(c, kResumen, fila.columnas, fila.valores);
    }};

// The mirror of the insert: here the condition is used and the row is dropped. The && keeps the
// update from running with an empty condition when the key could not be built. The value passed is
// the complete new total, not an amount to add to the stored one.
const Definicion kModificarResumenDosis{
    QStringLiteral("sp_ModificarResumenDosis"), kParamResumenDosis, [](Conexion& c, const Valores& v) {
        Condicion donde;
        Campos fila;
        return claveResumenDosis(v, donde, fila) &&
               actualizar(c, kResumen, {QStringLiteral("lngTotAplicadas")}, {v.valor(u"TotAplicadas")}, donde);
    }};

// ---------------------------------------------------------------- typed doses: load, stage, delete

// The filter of the typed-summary window: place, institution, insurer, regime,
// month, residence, vaccine, kind, ethnicity, population group and sector.
const QList<Parametro> kParamFiltroDosis{
    clave(texto("CodPais", 3)), texto("codRegion", 2),      clave(texto("CodDepto", 2)), texto("CodSubReg", 2),
    clave(texto("CodMpio", 3)), texto("CodIps", 12),        texto("CodAdmin", 6),  texto("CodRegimen", 1),
    entero16("Año"),           mes("Mes"),                  texto("Pais_usrs", 3), texto("Dpto_usrs", 2),
    texto("Mpio_usrs", 3),     clave(texto("CODVAC", 6)),          logico("Automatico"),  texto("codRegion_usrs", 2),
    texto("CodSubReg_usrs", 2), entero16("CodEtnia"),       entero16("CodGrupoPob"), texto("sector", 1),
};

// The list is taken by value, so the shared list it is built from stays as it was. The position
// matters: the entry points pass values without names, so the added parameter must also be the
// last value sent. The 20 filter parameters plus the user make 21.
QList<Parametro> conUltimo(QList<Parametro> p, const Parametro& ultimo)
{
    p.append(ultimo);
    return p;
}

// Changes the name alone; type, width and position stay, so callers may go on sending values in
// the same order. The match is exact, and a name that is not in the list leaves the copy unchanged
// without any sign of it.
QList<Parametro> renombrado(QList<Parametro> p, const QString& de, const QString& a)
{
    for (Parametro& x : p)
        if (x.nombre == de)
            x.nombre = a;
    return p;
}

// The filter as a condition; the institution is left to the caller.
Condicion filtroDosis(const Valores& v, const QString& etnia, const QString& grupo)
{
    // The names of the ethnicity and group parameters are passed in because the loads call them
    // CodEtnia and CodGrupoPob, and the deletes Etnia and GrupoPob. The other parameters have the
    // same names in every list that reaches this function.
    Condicion d;
    // These 19 comparisons leave out the kind of application, its number and the age group. One
    // filter therefore covers a whole block of cells: doses 1 and 2 of the same vaccine in three
    // age groups are up to six rows for each kind. A caller that wants a single cell has to add
    // those columns itself.
    d.igual(QStringLiteral("strCodPais"), v.valor(u"CodPais"))
        .igual(QStringLiteral("strCodRegion"), v.valor(u"codRegion"))
        .igual(QStringLiteral("strCodDepto"), v.valor(u"CodDepto"))
        .igual(QStringLiteral("strCodSubReg"), v.valor(u"CodSubReg"))
        .igual(QStringLiteral("strCodMpio"), v.valor(u"CodMpio"))
        .igual(QStringLiteral("strCodAdmin"), v.valor(u"CodAdmin"))
        .igual(QStringLiteral("strCodTipoUsr"), v.valor(u"CodRegimen"))
        .igual(QStringLiteral("intAñoResVac"), v.valor(u"Año"))
        .igual(QStringLiteral("intMesResVac"), v.valor(u"Mes"))
        .igual(QStringLiteral("strCodPais_Usrs"), v.valor(u"Pais_usrs"))
        .igual(QStringLiteral("strCodDepto_Usrs"), v.valor(u"Dpto_usrs"))
        .igual(QStringLiteral("strCodMpio_Usrs"), v.valor(u"Mpio_usrs"))
        .igual(QStringLiteral("strCodVacuna"), v.valor(u"CODVAC"))
        .igual(QStringLiteral("logAutomatico"), v.valor(u"Automatico"))
        .igual(QStringLiteral("strCodRegion_Usrs"), v.valor(u"codRegion_usrs"))
        .igual(QStringLiteral("strCodSubReg_Usrs"), v.valor(u"CodSubReg_usrs"))
        .igual(QStringLiteral("strCodEtnia"), v.valor(etnia))
        .igual(QStringLiteral("strCodGrupoPob"), v.valor(grupo))
        .igual(QStringLiteral("strSector"), v.valor(u"sector"));
    return d;
}

// Copies the permanent rows of the filter into the user's staging rows; rows
// without institution are staged with a single blank. The statement and its
// values go to `sql` and `valores`.
void copiaTemporal(const Valores& v, bool sinIps, QString& sql, QVariantList& valores)
{
    // The institution is added after the shared filter, and donde.valores() is read only once both
    // are in place. Reading the values earlier would leave the text and its bound values out of
    // step.
    Condicion donde = filtroDosis(v, QStringLiteral("CodEtnia"), QStringLiteral("CodGrupoPob"));
    const QString ips = v.texto(u"CodIps");
    // sinIps wins over the parameter: with it set, the rows without institution are copied even if
    // CodIps holds a code. Otherwise CodIps itself decides between the two cases.
    if (sinIps || sinInstitucion(ips))
        donde.vacia(QStringLiteral("strCodPrestador"));
    else
        donde.igual(QStringLiteral("strCodPrestador"), ips);
    // This list is a copy, so kColumnasResumen still names the target columns unchanged. Source
    // and target pair up by position, and for that reason an entry may be replaced but not removed
    // or moved.
    QStringList origen = kColumnasResumen;
    // The sixth entry, index 5, becomes the literal blank, so the stored empty form of the
    // institution is not carried into the staging. indexOf looks for the whole name: should the
    // column be renamed in the list, it would give -1 and the assignment would fall outside the
    // list.
    if (sinIps || sinInstitucion(ips))
        origen[origen.indexOf(QStringLiteral("strCodPrestador"))] = QStringLiteral("' '");
    // strGUI is the extra target column and the ? closing the select list supplies it: 24 copied
    // columns and the user make 25 on each side. donde.sql() follows the table name directly, so
    // it has to bring its own WHERE.
    sql = QStringLiteral("INSERT INTO ") + kResumenImport + QStringLiteral(" (") +
          kColumnasResumen.join(QStringLiteral(", ")) + QStringLiteral(", strGUI) SELECT ") +
          origen.join(QStringLiteral(", ")) + QStringLiteral(", ? FROM ") + kResumen + donde.sql();
    // Placeholders are bound in the order they appear in the text. The user's ? is in the select
    // list, ahead of the condition, so its value goes first; with the lists swapped, each value
    // would move to another column's place.
    valores = QVariantList{v.valor(u"strGUI")} + donde.valores();
}

// Adds to whatever the user has already staged. Nothing is cleared here, so running it twice with
// the same filter stages the matching rows twice; a caller that needs a fresh start uses
// recargarTemporal. A filter that finds no rows simply copies none.
bool cargarTemporal(Conexion& c, const Valores& v, bool sinIps)
{
    QString sql;
    QVariantList valores;
    copiaTemporal(v, sinIps, sql, valores);
    return c.ejecutar(sql, valores);
}

// The user's staged rows cleared and the copy made, all or nothing: one statement
// on the server, one transaction on the desktop engine. Both parts of the one
// statement see the staging as it was before it, so the clear removes only the
// rows staged earlier (the staging's index of user and key is not unique: the old
// and the new rows of a key may stand together until the statement ends).
bool recargarTemporal(Conexion& c, const Valores& v, bool sinIps)
{
    // The copy is prepared before anything runs, as both statements are handed over together. The
    // delete goes by user alone and not by the filter: rows staged earlier for another month or
    // vaccine go too, and if the new filter finds nothing the user is left with an empty staging.
    QString sql;
    QVariantList valores;
    copiaTemporal(v, sinIps, sql, valores);
    return Dialecto::ejecutarJuntas(QStringLiteral("DELETE FROM ") + kResumenImport + QStringLiteral(" WHERE strGUI = ?"),
                                    {v.valor(u"strGUI")}, sql, valores, c);
}

// Built from kParamFiltroDosis while the program starts. Objects of one source file are
// initialised from top to bottom, so this line must stay below the list it copies; above it, the
// copy would read a list not yet constructed.
const QList<Parametro> kParamCargar = conUltimo(kParamFiltroDosis, texto("strGUI", 50));

// Passing false leaves the choice to CodIps: a code stages the rows of that institution, and a
// value that counts as no institution stages the rows without one, under a blank.
const Definicion kCargarResumenDosisTemp{
    QStringLiteral("sp_CargarResumenDosis_Temp"), kParamCargar,
    [](Conexion& c, const Valores& v) { return cargarTemporal(c, v, false); },
    true};

// Passing true fixes the choice: CodIps is still declared and sent, because the parameter list is
// shared, but it has no effect on which rows are copied.
const Definicion kCargarResumenDosisTempMpio{
    QStringLiteral("sp_CargarResumenDosis_Temp_mpio"), kParamCargar,
    [](Conexion& c, const Valores& v) { return cargarTemporal(c, v, true); },
    true};

// The same loads with the user's staging cleared first (not in the registry: the
// grid's build calls them directly). The body runs its own transaction where it
// needs one, so the procedure adds none.
const Definicion kRecargarResumenDosisTemp{
    QStringLiteral("sp_CargarResumenDosis_Temp"), kParamCargar,
    [](Conexion& c, const Valores& v) { return recargarTemporal(c, v, false); },
    true};

// Carries the same procedure name as kCargarResumenDosisTempMpio but also clears. Adding it to the
// registry would put two definitions with different effects under one name.
const Definicion kRecargarResumenDosisTempMpio{
    QStringLiteral("sp_CargarResumenDosis_Temp_mpio"), kParamCargar,
    [](Conexion& c, const Valores& v) { return recargarTemporal(c, v, true); },
    true};

// One staged cell: the filter's first 14 values, the cell and its total, then the
// rest of the filter and the user.
const QList<Parametro> kParamCelda{
    clave(texto("CodPais", 3)), texto("codRegion", 2),  clave(texto("CodDepto", 2)), texto("CodSubReg", 2),
    clave(texto("CodMpio", 3)), texto("CodIps", 12),    texto("CodAdmin", 6),     texto("CodRegimen", 1),
    entero16("Año"),           mes("Mes"),              texto("Pais_usrs", 3),    texto("Dpto_usrs", 2),
    texto("Mpio_usrs", 3),     clave(texto("CODVAC", 6)), clave(texto("TipoAplic", 1)), entero16("NumApli"),
    clave(texto("GEdad", 6, 4)),      entero("TotAplic"),      logico("Automatico"),     texto("codRegion_usrs", 2),
    texto("CodSubReg_usrs", 2), entero16("CodEtnia"),   entero16("CodGrupoPob"),  texto("sector", 1),
    texto("GUI", 50),
};

// The block filter narrowed to one cell of one user. The kind, number and age group pick the cell,
// and strGUI keeps an edit from reaching the same cell staged by someone else. The total stays
// out, being the figure the updates change.
Condicion celdaTemporal(const Valores& v, bool sinIps)
{
    Condicion d = filtroDosis(v, QStringLiteral("CodEtnia"), QStringLiteral("CodGrupoPob"));
    d.igual(QStringLiteral("strCodTipoApli"), v.valor(u"TipoAplic"))
        .igual(QStringLiteral("intNumApli"), v.valor(u"NumApli"))
        .igual(QStringLiteral("strCodGredad"), v.valor(u"GEdad"))
        .igual(QStringLiteral("strGUI"), v.valor(u"GUI"));
    // Rows without institution were staged with a blank in place of a code, so comparing with
    // CodIps is not enough to find them. The caller decides which form applies, because the
    // municipal update must use the blank one whatever CodIps says.
    if (sinIps)
        d.vacia(QStringLiteral("strCodPrestador"));
    else
        d.igual(QStringLiteral("strCodPrestador"), v.valor(u"CodIps"));
    return d;
}

const Definicion kIngresarResumenDosisTemp{
    QStringLiteral("sp_IngresarResumenDosis_temp"), kParamCelda, [](Conexion& c, const Valores& v) {
        // Each pair goes from parameter name to column name, and the 25 pairs use up the 25
        // declared parameters. They are looked up by name, so the order of the pairs is free; a
        // new parameter needs its pair here and also its place in the entry point.
        const Campos f = campos(v, {
                                       {"CodPais", "strCodPais"},
                                       {"codRegion", "strCodRegion"},
                                       {"CodDepto", "strCodDepto"},
                                       {"CodSubReg", "strCodSubReg"},
                                       {"CodMpio", "strCodMpio"},
                                       {"CodIps", "strCodPrestador"},
                                       {"CodAdmin", "strCodAdmin"},
                                       {"CodRegimen", "strCodTipoUsr"},
                                       {"Año", "intAñoResVac"},
                                       {"Mes", "intMesResVac"},
                                       {"Pais_usrs", "strCodPais_Usrs"},
                                       {"Dpto_usrs", "strCodDepto_Usrs"},
                                       {"Mpio_usrs", "strCodMpio_Usrs"},
                                       {"CODVAC", "strCodVacuna"},
                                       {"TipoAplic", "strCodTipoApli"},
                                       {"NumApli", "intNumApli"},
                                       {"GEdad", "strCodGredad"},
                                       {"TotAplic", "lngTotAplicadas"},
                                       {"Automatico", "logAutomatico"},
                                       {"codRegion_usrs", "strCodRegion_Usrs"},
                                       {"CodSubReg_usrs", "strCodSubReg_Usrs"},
                                       {"CodEtnia", "strCodEtnia"},
                                       {"CodGrupoPob", "strCodGrupoPob"},
                                       {"sector", "strSector"},
                                       {"GUI", "strGUI"},
                                   });
        return insertar(c, kResumenImport, f.columnas, f.valores);
    }};

const Definicion kModificarResumenDosisTemp{
    QStringLiteral("sp_ModificarResumenDosis_temp"), kParamCelda, [](Conexion& c, const Valores& v) {
        // The branch is taken from CodIps, by the same test the load uses, so a cell is searched
        // for in the form in which the load stored it. The total sent replaces the staged one.
        return actualizar(c, kResumenImport, {QStringLiteral("lngTotAplicadas")}, {v.valor(u"TotAplic")},
                          celdaTemporal(v, sinInstitucion(v.texto(u"CodIps"))));
    }};

const Definicion kModificarResumenDosisTempMpio{
    QStringLiteral("sp_ModificarResumenDosis_temp_mpio"), kParamCelda, [](Conexion& c, const Valores& v) {
        // The counterpart of the municipal load: that load stages rows with a blank institution,
        // and the fixed true looks for them in that form.
        return actualizar(c, kResumenImport, {QStringLiteral("lngTotAplicadas")}, {v.valor(u"TotAplic")},
                          celdaTemporal(v, true));
    }};

// Two renames, one inside the other, each on its own copy; their order makes no difference. The
// new names must agree with those the two deletes below hand to filtroDosis, since the values are
// fetched by name.
const QList<Parametro> kParamEliminarDosis =
    renombrado(renombrado(kParamFiltroDosis, QStringLiteral("CodEtnia"), QStringLiteral("Etnia")),
               QStringLiteral("CodGrupoPob"), QStringLiteral("GrupoPob"));

const Definicion kEliminarResumenDosis{
    QStringLiteral("sp_EliminarResumenDosis"), kParamEliminarDosis, [](Conexion& c, const Valores& v) {
        // One call removes the whole block: the rows of the filter for each kind, number and age
        // group. Automatico is part of the filter, so deleting typed figures leaves the automatic
        // rows of the same month in place, and the reverse.
        Condicion donde = filtroDosis(v, QStringLiteral("Etnia"), QStringLiteral("GrupoPob"));
        donde.institucion(QStringLiteral("strCodPrestador"), v.texto(u"CodIps"));
        return eliminar(c, kResumen, donde);
    }};

const Definicion kEliminarResumenDosisTemp{
    QStringLiteral("sp_EliminarResumenDosis_temp"), conUltimo(kParamEliminarDosis, texto("Usuario", 50)),
    [](Conexion& c, const Valores& v) {
        // The same block in the staging, limited to one user. The parameter is called Usuario here
        // and is compared with strGUI, the column the loads fill from their own strGUI parameter;
        // the two must carry the same value for the rows to be found.
        Condicion donde = filtroDosis(v, QStringLiteral("Etnia"), QStringLiteral("GrupoPob"));
        donde.institucion(QStringLiteral("strCodPrestador"), v.texto(u"CodIps"))
            .igual(QStringLiteral("strGUI"), v.valor(u"Usuario"));
        return eliminar(c, kResumenImport, donde);
    }};

// ---------------------------------------------------------------- completed schedules

const QList<Parametro> kParamEsqTer{
    clave(texto("CodPais", 3)), texto("codRegion", 2),     clave(texto("CodDepto", 2)), texto("CodSubReg", 2),
    clave(texto("CodMpio", 3)), texto("CodIps", 12),       texto("CodRegimen", 1),     texto("CodAdmin", 6),
    entero16("Año"),           mes("Mes"),                 texto("Pais_usrs", 3),      texto("codRegion_usrs", 2),
    texto("Dpto_usrs", 2),     texto("CodSubReg_usrs", 2), texto("Mpio_usrs", 3),      clave(texto("GEdad", 6, 4)),
    entero("Total"),           logico("Automatico"),       entero16("CodEtnia"),       entero16("CodGrupoPob"),
};

// Unlike the dose key this one cannot fail, as ethnicity and group already arrive as numbers.
// Parameters are fetched by name here, but the entry points send them by position, and this list
// has its own order: CodRegimen before CodAdmin and codRegion_usrs before Dpto_usrs, the opposite
// of the dose filter.
void claveEsqTer(const Valores& v, Condicion& donde, Campos& fila)
{
    // 18 of the 20 parameters are paired. CodIps is left for claveConInstitucion, and Total is the
    // figure, which each procedure treats in its own way.
    const Campos f = campos(v, {
                                   {"CodPais", "strCodPais"},
                                   {"codRegion", "strCodRegion"},
                                   {"CodDepto", "strCodDepto"},
                                   {"CodSubReg", "strCodSubReg"},
                                   {"CodMpio", "strCodMpio"},
                                   {"CodRegimen", "strCodTipoUsr"},
                                   {"CodAdmin", "strCodAdmin"},
                                   {"Año", "intAño"},
                                   {"Mes", "intMes"},
                                   {"Pais_usrs", "strCodPais_Usrs"},
                                   {"codRegion_usrs", "strCodRegion_Usrs"},
                                   {"Dpto_usrs", "strCodDepto_Usrs"},
                                   {"CodSubReg_usrs", "strCodSubReg_Usrs"},
                                   {"Mpio_usrs", "strCodMpio_Usrs"},
                                   {"GEdad", "strCodGredad"},
                                   {"Automatico", "logAutomatico"},
                                   {"CodEtnia", "strCodEtnia"},
                                   {"CodGrupoPob", "strCodGrupoPob"},
                               });
    claveConInstitucion(v.texto(u"CodIps"), f, donde, fila);
}

const Definicion kIngresarResumenEsqTer{
    QStringLiteral("sp_IngresarResumenEsqTer"), kParamEsqTer, [](Conexion& c, const Valores& v) {
        Condicion donde;
        Campos fila;
        claveEsqTer(v, donde, fila);
        // Completes the row: the institution, 18 key columns and the total give 20 columns.
        fila.agregar(QStringLiteral("lngTotal"), v.valor(u"Total"));
        return insertar(c, kEsqTer, fila.columnas, fila.valores);
    }};

const Definicion kModificarResumenEsqTer{
    QStringLiteral("sp_ModificarResumenEsqTer"), kParamEsqTer, [](Conexion& c, const Valores& v) {
        Condicion donde;
        Campos fila;
        claveEsqTer(v, donde, fila);
        // Only lngTotal is written. The key columns appear in the condition alone, so moving a
        // figure to another month or age group takes a delete and an insert.
        return actualizar(c, kEsqTer, {QStringLiteral("lngTotal")}, {v.valor(u"Total")}, donde);
    }};

const Definicion kEliminarResumenEsqTer{
    QStringLiteral("sp_EliminarResumenEsqTer"), kParamEsqTer, [](Conexion& c, const Valores& v) {
        Condicion donde;
        Campos fila;
        claveEsqTer(v, donde, fila);
        // The key reaches down to the age group, so the target is a single row and not a block as
        // in the dose delete. Total is declared because the three procedures share one list; its
        // value is not compared, so the row is found whatever figure it holds.
        return eliminarFila(c, kEsqTer, donde);
    }};

// ---------------------------------------------------------------- movement of biologicals and syringes

const QList<Parametro> kParamMovimiento{
    clave(texto("CodPais", 3)), texto("codRegion", 2), clave(texto("CodDepto", 2)), texto("CodSubReg", 2),
    clave(texto("CodMpio", 3)), texto("CodIps", 12), entero16("Año"),     mes("Mes"),
    clave(texto("CodInsumo", 11)), texto("Sector", 1),  entero("SaldoAnt"),    entero("Entradas"),
    entero("Distribuidas"), entero("Aplicadas"), entero("Perdidas"),    entero("SaldoAct"),
    logico("Automatico"), logico("Cerrado"),
};

// Names what differs between the two movement tables, so one set of functions can serve both. The
// members are filled by position and share one type: exchanging two of the names still compiles
// and shows up only when a statement runs.
struct TablaMovimiento {
    QString tabla, ano, mes, producto, sector;
};
// The last name receives the Sector parameter, although the column is called a type. The literals
// become QString through its conversion from char pointers, which reads them as UTF-8, as the ñ in
// the year column requires.
const TablaMovimiento kBiol{"tblResumen_MoviXBiol", "intAñoResBiol", "intMesResBiol", "strCodBiol", "strTipoBiol"};
const TablaMovimiento kJer{"tblResumen_MoviXJer", "intAñoResJer", "intMesResJer", "strCodJer", "strTipoJer"};

// Must stay in step with cantidades(): the name at each position belongs to the value at the same
// position there. Both the insert and the update rely on it.
const QStringList kCantidades{"lngSaldo_Ant", "lngEntradas", "lngDistribuidas",
                              "lngAplicadas", "lngPerdidas", "lngSaldo_Act"};

// Six integers, so a wrong order would store, say, losses as applied doses without raising an
// error. The balances are stored as sent; nothing here derives the closing one from the other
// figures.
QVariantList cantidades(const Valores& v)
{
    return {v.valor(u"SaldoAnt"),  v.valor(u"Entradas"), v.valor(u"Distribuidas"),
            v.valor(u"Aplicadas"), v.valor(u"Perdidas"), v.valor(u"SaldoAct")};
}

// The 11 columns that identify a movement row: six with fixed names, four whose names come from
// the table description, and the automatic flag. The closed flag is left out, so a row is found
// whether its month is closed or open.
Campos claveMovimiento(const TablaMovimiento& t, const Valores& v)
{
    Campos f = campos(v, {{"CodPais", "strCodPais"},
                          {"codRegion", "strCodRegion"},
                          {"CodDepto", "strCodDepto"},
                          {"CodSubReg", "strCodSubReg"},
                          {"CodMpio", "strCodMpio"},
                          {"CodIps", "strCodPrestador"}});
    f.agregar(t.ano, v.valor(u"Año"));
    f.agregar(t.mes, v.valor(u"Mes"));
    f.agregar(t.producto, v.valor(u"CodInsumo"));
    f.agregar(t.sector, v.valor(u"Sector"));
    f.agregar(QStringLiteral("logAutomatico"), v.valor(u"Automatico"));
    return f;
}

bool ingresarMovimiento(Conexion& c, const TablaMovimiento& t, const Valores& v)
{
    // Starts from the key and grows both lists by the same amount: 11 key columns, six quantities
    // and the closed flag make 18, the number of declared parameters. Extending one list without
    // the other would shift the pairs.
    Campos f = claveMovimiento(t, v);
    f.columnas += kCantidades;
    f.valores += cantidades(v);
    // The flag is written when the row is created and is set apart from the quantities because the
    // update reuses kCantidades and must not include it.
    f.agregar(QStringLiteral("logCerrado"), v.valor(u"Cerrado"));
    return insertar(c, t.tabla, f.columnas, f.valores);
}

// Every caller sends "not closed"; writing it would reopen a closed month as a
// side effect of a change of figures, so the closing and its undo remain the only
// writers of the flag.
bool modificarMovimiento(Conexion& c, const TablaMovimiento& t, const Valores& v)
{
    // The local variable hides the clave() function used in the parameter lists, which therefore
    // cannot be called inside this body. The insert's columns and values are reused as
    // comparisons, so both operations agree on what identifies a row.
    const Campos clave = claveMovimiento(t, v);
    Condicion donde;
    for (int i = 0; i < clave.columnas.size(); ++i)
        donde.igual(clave.columnas[i], clave.valores[i]);
    return actualizar(c, t.tabla, kCantidades, cantidades(v), donde);
}

// The four movement definitions share one parameter list and differ in the table description and
// in whether they insert or update. The descriptions are at namespace scope, so the lambdas use
// them without a capture.
const Definicion kIngresarResumenBiol{QStringLiteral("sp_IngresarResumenBiol"), kParamMovimiento,
                                      [](Conexion& c, const Valores& v) { return ingresarMovimiento(c, kBiol, v); }};
const Definicion kModificarResumenBiol{QStringLiteral("sp_ModificarResumenBiol"), kParamMovimiento,
                                       [](Conexion& c, const Valores& v) { return modificarMovimiento(c, kBiol, v); }};
const Definicion kIngresarResumenJer{QStringLiteral("sp_IngresarResumenJer"), kParamMovimiento,
                                     [](Conexion& c, const Valores& v) { return ingresarMovimiento(c, kJer, v); }};
const Definicion kModificarResumenJer{QStringLiteral("sp_ModificarResumenJer"), kParamMovimiento,
                                      [](Conexion& c, const Valores& v) { return modificarMovimiento(c, kJer, v); }};

}  // namespace

// Appends the addresses of the 16 definitions and keeps whatever the list already held. They are
// namespace-scope constants, so the pointers stay valid while the program runs. A new definition
// does not register itself: it has to be added here, unless it is meant to be reached only through
// its typed function, like the two reloads.
void procedimientos::definicionesResumenes(QList<const Definicion*>& d)
{
    d << &kIngresarResumenDosis << &kModificarResumenDosis << &kCargarResumenDosisTemp
      << &kCargarResumenDosisTempMpio << &kIngresarResumenDosisTemp << &kModificarResumenDosisTemp
      << &kModificarResumenDosisTempMpio << &kEliminarResumenDosis << &kEliminarResumenDosisTemp
      << &kIngresarResumenEsqTer << &kModificarResumenEsqTer << &kEliminarResumenEsqTer << &kIngresarResumenBiol
      << &kModificarResumenBiol << &kIngresarResumenJer << &kModificarResumenJer;
}

// ---------------------------------------------------------------- typed entry points

#define VK_RESUMEN_DOSIS(nombre, def)                                                                              \
    bool nombre(const QString& CodPais, const QString& codRegion, const QString& CodDepto, const QString& CodSubReg, \
                const QString& CodMpio, const QString& CodIps, const QString& CodEps, const QString& Regimen, int Ano, \
                int Mes, const QString& CodPaisRes, const QString& CodDeptoRes, const QString& CodMpioRes,          \
                const QString& Codvac, const QString& TipoAplic, int NumAplic, const QString& CodGEdad,             \
                int TotAplicadas, bool Automatico, const QString& codRegionRes, const QString& codSubRegRes,        \
                const QString& CodEtnia, const QString& CodGrupoPob, const QString& Sector)                         \
    {                                                                                                              \
        return ejecutar(def, {CodPais,    codRegion,   CodDepto,    CodSubReg,   CodMpio,      CodIps,             \
                              CodEps,     Regimen,     Ano,         Mes,         CodPaisRes,   CodDeptoRes,        \
                              CodMpioRes, Codvac,      TipoAplic,   NumAplic,    CodGEdad,     TotAplicadas,       \
                              Automatico, codRegionRes, codSubRegRes, CodEtnia,  CodGrupoPob,  Sector});           \
    }
// Each use expands to a typed function that passes its arguments as one unnamed list, so position
// alone ties a value to its declaration: Ano is the ninth value and meets Año, the ninth
// parameter. Most arguments are strings, so exchanging two of them compiles; the signature, the
// value list and kParamResumenDosis have to change together.
VK_RESUMEN_DOSIS(sp_IngresarResumenDosis, kIngresarResumenDosis)
VK_RESUMEN_DOSIS(sp_ModificarResumenDosis, kModificarResumenDosis)
#undef VK_RESUMEN_DOSIS

#define VK_ESQTER(nombre, def)                                                                                     \
    bool nombre(const QString& CodPais, const QString& codRegion, const QString& CodDepto, const QString& CodSubReg, \
                const QString& CodMpio, const QString& CodIps, const QString& CodRegimen, const QString& CodAdmin,   \
                int Ano, int Mes, const QString& Pais_usrs, const QString& codRegion_usrs, const QString& Dpto_usrs, \
                const QString& CodSubReg_usrs, const QString& Mpio_usrs, const QString& GEdad, int Total,           \
                bool Automatico, int CodEtnia, int CodGrupoPob)                                                     \
    {                                                                                                              \
        return ejecutar(def, {CodPais,   codRegion,      CodDepto,  CodSubReg,      CodMpio,   CodIps,   CodRegimen, \
                              CodAdmin,  Ano,            Mes,       Pais_usrs,      codRegion_usrs,     Dpto_usrs, \
                              CodSubReg_usrs, Mpio_usrs, GEdad,     Total,          Automatico, CodEtnia,          \
                              CodGrupoPob});                                                                       \
    }
VK_ESQTER(sp_IngresarResumenEsqTer, kIngresarResumenEsqTer)
VK_ESQTER(sp_ModificarResumenEsqTer, kModificarResumenEsqTer)
VK_ESQTER(sp_EliminarResumenEsqTer, kEliminarResumenEsqTer)
#undef VK_ESQTER

#define VK_CARGAR(nombre, def)                                                                                     \
    bool nombre(const QString& CodPais, const QString& codRegion, const QString& CodDepto, const QString& CodSubReg, \
                const QString& CodMpio, const QString& CodIps, const QString& CodAdmin, const QString& CodRegimen,   \
                int Ano, int Mes, const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,      \
                const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,                              \
                const QString& CodSubReg_usrs, int CodEtnia, int CodGrupoPob, const QString& sector,                \
                const QString& strGUI)                                                                              \
    {                                                                                                              \
        return ejecutar(def, {CodPais,   codRegion, CodDepto,   CodSubReg,      CodMpio,        CodIps,   CodAdmin, \
                              CodRegimen, Ano,      Mes,        Pais_usrs,      Dpto_usrs,      Mpio_usrs, CODVAC,  \
                              Automatico, codRegion_usrs, CodSubReg_usrs, CodEtnia, CodGrupoPob, sector, strGUI}); \
    }
VK_CARGAR(sp_CargarResumenDosis_Temp, kCargarResumenDosisTemp)
VK_CARGAR(sp_CargarResumenDosis_Temp_mpio, kCargarResumenDosisTempMpio)
VK_CARGAR(RecargarResumenDosis_Temp, kRecargarResumenDosisTemp)
VK_CARGAR(RecargarResumenDosis_Temp_mpio, kRecargarResumenDosisTempMpio)
#undef VK_CARGAR

#define VK_CELDA(nombre, def)                                                                                      \
    bool nombre(const QString& CodPais, const QString& codRegion, const QString& CodDepto, const QString& CodSubReg, \
                const QString& CodMpio, const QString& CodIps, const QString& CodAdmin, const QString& CodRegimen,   \
                int Ano, int Mes, const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,      \
                const QString& CODVAC, const QString& TipoAplic, int NumApli, const QString& GEdad, int TotAplic,   \
                bool Automatico, const QString& codRegion_usrs, const QString& CodSubReg_usrs, int CodEtnia,        \
                int CodGrupoPob, const QString& sector, const QString& GUI)                                         \
    {                                                                                                              \
        return ejecutar(def, {CodPais,    codRegion, CodDepto,  CodSubReg, CodMpio,   CodIps,         CodAdmin,    \
                              CodRegimen, Ano,       Mes,       Pais_usrs, Dpto_usrs, Mpio_usrs,      CODVAC,      \
                              TipoAplic,  NumApli,   GEdad,     TotAplic,  Automatico, codRegion_usrs, CodSubReg_usrs, \
                              CodEtnia,   CodGrupoPob, sector,  GUI});                                             \
    }
VK_CELDA(sp_IngresarResumenDosis_temp, kIngresarResumenDosisTemp)
VK_CELDA(sp_ModificarResumenDosis_temp, kModificarResumenDosisTemp)
VK_CELDA(sp_ModificarResumenDosis_temp_mpio, kModificarResumenDosisTempMpio)
#undef VK_CELDA

bool sp_EliminarResumenDosis(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                             const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                             const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                             const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                             const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                             const QString& CodSubReg_usrs, int Etnia, int GrupoPob, const QString& sector)
{
    // The 20 values follow the filter's order. Renaming the last codes did not move them, so Etnia
    // and GrupoPob sit where the loads have CodEtnia and CodGrupoPob, just ahead of the sector.
    return ejecutar(kEliminarResumenDosis,
                    {CodPais, codRegion, CodDepto, CodSubReg, CodMpio, CodIps, CodAdmin, CodRegimen, Ano, Mes,
                     Pais_usrs, Dpto_usrs, Mpio_usrs, CODVAC, Automatico, codRegion_usrs, CodSubReg_usrs, Etnia,
                     GrupoPob, sector});
}

bool sp_EliminarResumenDosis_temp(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                  const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                  const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                  const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                  const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                                  const QString& CodSubReg_usrs, int Etnia, int GrupoPob, const QString& sector,
                                  const QString& Usuario)
{
    // The same 20 values with Usuario at the end, the place conUltimo gave it. Left out or placed
    // earlier, it would no longer line up with the parameter that limits the delete to one user.
    return ejecutar(kEliminarResumenDosisTemp,
                    {CodPais, codRegion, CodDepto, CodSubReg, CodMpio, CodIps, CodAdmin, CodRegimen, Ano, Mes,
                     Pais_usrs, Dpto_usrs, Mpio_usrs, CODVAC, Automatico, codRegion_usrs, CodSubReg_usrs, Etnia,
                     GrupoPob, sector, Usuario});
}

// The 18 values follow kParamMovimiento. Six of them are consecutive integers, from SaldoAnt to
// SaldoAct, where the compiler cannot notice an exchange. Cerrado is accepted by the four
// functions, but only the inserts store it.
#define VK_MOVIMIENTO(nombre, def)                                                                                 \
    bool nombre(const QString& CodPais, const QString& codRegion, const QString& CodDepto, const QString& CodSubReg, \
                const QString& CodMpio, const QString& CodIps, int Ano, int Mes, const QString& CodInsumo,           \
                const QString& Sector, int SaldoAnt, int Entradas, int Distribuidas, int Aplicadas, int Perdidas,   \
                int SaldoAct, bool Automatico, bool Cerrado)                                                        \
    {                                                                                                              \
        return ejecutar(def, {CodPais,  codRegion, CodDepto,     CodSubReg, CodMpio,  CodIps,   Ano,       Mes,     \
                              CodInsumo, Sector,   SaldoAnt,     Entradas,  Distribuidas, Aplicadas, Perdidas,     \
                              SaldoAct, Automatico, Cerrado});                                                     \
    }
// The functions have one signature for biologicals and syringes: CodInsumo carries the product
// code in both cases, and the definition given as second argument decides which table and which
// product column it goes to.
VK_MOVIMIENTO(sp_IngresarResumenBiol, kIngresarResumenBiol)
VK_MOVIMIENTO(sp_ModificarResumenBiol, kModificarResumenBiol)
VK_MOVIMIENTO(sp_IngresarResumenJer, kIngresarResumenJer)
VK_MOVIMIENTO(sp_ModificarResumenJer, kModificarResumenJer)
#undef VK_MOVIMIENTO

}  // namespace vk
