/*
 * Counts, for each row of a frame of age groups or places, the active persons and those vaccinated
 * or with a complete schedule, and writes both with their percentage. The builders compose one
 * statement as a chain of CTEs (`per`, `vac`, `marco` and the sums over them), so the bound values
 * have to be appended in the order their placeholders appear. Frames of age groups are first
 * checked for usable bounds, and the rows then go in within one transaction. The map builders run
 * a coverage builder first, read one row back from its work table, classify it and keep it as the
 * last map. The point counts of a map are then made from that kept value alone, without the
 * request.
 */
#include "CoberturasReportes.h"

#include "FiltrosCoberturas.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "TablasTrabajo.h"


namespace vk::ModReportes {

namespace {

// The text is concatenated into the SQL, so comparing a flag adds no placeholder and leaves the
// order of the bound values alone.
QString verdadero()
{
    return gConexion.verdadero();
}

// A bound text in a select list: the server needs to know its type there.
QString texto(int largo)
{
    // Every call puts one more `?` in the statement, so the value list given with that piece needs
    // one entry per call, in the same order.
    return QStringLiteral("CAST(? AS VARCHAR(") + QString::number(largo) + QStringLiteral("))");
}

// With alias "m" and columns a and b the result is "m.a, m.b"; an empty list gives an empty text.
// The same text is used as a select list and as a GROUP BY, which keeps the two in step.
QString prefijar(const QString& alias, const QStringList& columnas)
{
    // Joining a list leaves no comma at the end, so the caller adds its own when more columns
    // follow.
    QStringList l;
    for (const QString& c : columnas)
        l << alias + QLatin1Char('.') + c;
    return l.join(QStringLiteral(", "));
}

using Columna = ColumnaTrabajo;

// The typed form of the group columns, used to create the work tables. It has to name the same
// columns as kColumnasGrupo, which the INSERT lists are built from: a column added to one list
// alone would make the insert fail or stay empty.
const QList<Columna> kGrupo{{"strCodGrupoEdad", TipoColumna::Texto, 4}, {"strNomGrupoEdad", TipoColumna::Texto, 50},
                            {"intEdadIni", TipoColumna::Largo},          {"strMediEdad_I", TipoColumna::Texto, 1},
                            {"intEdadFin", TipoColumna::Largo},          {"strMediEdad_F", TipoColumna::Texto, 1},
                            {"strGenero", TipoColumna::Texto, 1},        {"strEmbarazadas", TipoColumna::Texto, 1}};
// The order matters where a target table uses other column names, because there the values are
// matched by position (see Esquemas_Ter_Datos_Def).
const QStringList kColumnasGrupo{"strCodGrupoEdad", "strNomGrupoEdad", "intEdadIni", "strMediEdad_I",
                                 "intEdadFin",      "strMediEdad_F",   "strGenero",  "strEmbarazadas"};
// These three names are also written out in the INSERT texts of the builders that use this list,
// so a renamed column has to change in both places.
const QList<Columna> kCifras{{"POBLACION", TipoColumna::Largo},
                             {"VACUNADOS", TipoColumna::Largo},
                             {"COBERTURA", TipoColumna::Real}};

// What a grouped count measures: Personas counts the active persons, Dosis the rows of the
// vaccination history joined to them, one per recorded application, and Completos the active
// persons flagged with a complete schedule. Dosis alone adds the vaccine, type and number columns
// to the result.
enum class Medida { Personas, Dosis, Completos };

// The active persons the request selects, grouped by age and sex (and, for the
// doses, by vaccine and application too): a handful of rows that every group
// of a frame is then matched against.
bool ctePersonas(SentenciaPersonas& s, const PeticionReporte& p, const QString& nombre, Medida m,
                 const QString& vacuna = QString())
{
    // Leaves a complete CTE in `s` when it returns true. The output names edad, unidad, sexo, emb
    // and n, and for doses vacuna, tipo and num, are the ones coincide and conCifras refer to.
    const bool dosis = m == Medida::Dosis;
    // The grouping part for doses has to name the same three columns as the select list below; a
    // column selected without being grouped is refused by a strict engine.
    const QString porDosis = dosis ? QStringLiteral("tblHistoria_Vac.strCodVacuna, tblHistoria_Vac.strCodTipoApli, "
                                                    "tblHistoria_Vac.intValorApli, ")
                                   : QString();
    // The parenthesis opened here is closed by the GROUP BY piece at the end, so a return in
    // between leaves `s` unusable.
    s.agregar(nombre + QStringLiteral(" AS (SELECT "));
    if (dosis)
        s.agregar(QStringLiteral("tblHistoria_Vac.strCodVacuna AS vacuna, tblHistoria_Vac.strCodTipoApli AS tipo, "
                                 "tblHistoria_Vac.intValorApli AS num, "));
    // Grouping by the raw age and unit keeps the result independent of the age groups: one pass
    // over the persons serves all rows of the frame, even when their windows overlap.
    s.agregar(QStringLiteral("tblUsuarios.intValorEdad AS edad, tblUsuarios.strUnidadMediEdad AS unidad, "
                             "tblUsuarios.strSexo AS sexo, tblUsuarios.logEmbarazada AS emb, COUNT(") +
              (dosis ? QStringLiteral("tblHistoria_Vac") : QStringLiteral("tblUsuarios")) +
              QStringLiteral(".strNumDoc) AS n FROM tblUsuarios"));
    if (dosis)
        s.agregar(QStringLiteral(" INNER JOIN tblHistoria_Vac ON tblUsuarios.strCodTipoId = tblHistoria_Vac.strCodTipoId "
                                 "AND tblUsuarios.strNumDoc = tblHistoria_Vac.strNumDoc"));
    // The active flag opens the WHERE in every case, so each later condition can start with AND
    // without checking whether it is the first.
    s.agregar(QStringLiteral(" WHERE tblUsuarios.logUsrActivo = ") + verdadero());
    if (dosis && !vacuna.isEmpty())
        s.agregar(QStringLiteral(" AND tblHistoria_Vac.strCodVacuna = ?"), {vacuna});
    // Completos differs from Personas by this condition alone, so its count is a subset of the
    // population and can't exceed it under the same filters.
    if (m == Medida::Completos)
        s.agregar(QStringLiteral(" AND tblUsuarios.logEsquemaCompleto = ") + verdadero());
    // The request's filters have to go in between the WHERE and the GROUP BY, and they bring their
    // own values. On false the statement is incomplete and the callers give it up.
    if (!Filtros_Coberturas_Det(s, p))
        return false;
    // The last parenthesis closes the CTE, so the caller can go on with a comma and the next one.
    s.agregar(QStringLiteral(" GROUP BY ") + porDosis +
              QStringLiteral("tblUsuarios.intValorEdad, tblUsuarios.strUnidadMediEdad, tblUsuarios.strSexo, "
                             "tblUsuarios.logEmbarazada)"));
    // True says no more than that the text is complete; nothing has been run on the server yet.
    return true;
}

// A grouped person row `x` belongs to the frame row `m` (the group's columns
// under their stored names): the one-scale age window, then sex and pregnancy.
QString coincide(const QString& x, const QString& m, bool embarazoNuloComoNo = false)
{
    // With the flag set, a frame row without a pregnancy mark is compared as 'N'. Without it, the
    // stored null reaches the sex condition unchanged. Report 12 sets the flag, the other builders
    // don't.
    const QString emb = embarazoNuloComoNo ? QStringLiteral("COALESCE(") + m + QStringLiteral(".strEmbarazadas, 'N')")
                                           : m + QStringLiteral(".strEmbarazadas");
    // Everything here is a column name and no value is bound, so the condition can be repeated for
    // `per` and `vac` without touching the value list.
    return condicionEdadEnColumnas(x + QStringLiteral(".edad"), x + QStringLiteral(".unidad"),
                                   m + QStringLiteral(".strCodGrupoEdad"), m + QStringLiteral(".intEdadIni"),
                                   m + QStringLiteral(".strMediEdad_I"), m + QStringLiteral(".intEdadFin"),
                                   m + QStringLiteral(".strMediEdad_F")) +
           QStringLiteral(" AND ") +
           condicionSexoEnColumnas(x + QStringLiteral(".sexo"), x + QStringLiteral(".emb"),
                                   m + QStringLiteral(".strGenero"), emb);
}

// The frame's rows `marco` (a CTE), each with its population and vaccinated
// summed from the grouped rows `per` and `vac`: CTEs `mp` and `mv` over the
// frame's columns. `dosis` names the frame's vaccine, type and number columns
// the doses are matched on (empty for the complete schedules, matched by group).
QString conCifras(const QStringList& columnas, const QStringList& dosis, bool embarazoNuloComoNo)
{
    // The sums are made in two steps because joining both counts at once would multiply them. If a
    // group matches 3 rows of `per` and 2 of `vac`, one join gives 6 rows, with the population
    // doubled and the vaccinated tripled. `mp` therefore closes the population to one row per
    // group before `mv` joins the vaccinated.
    const QString m = prefijar(QStringLiteral("m"), columnas);
    // The same columns under the second alias: `mv` reads them from `mp`, not from the frame.
    const QString mp = prefijar(QStringLiteral("mp"), columnas);
    // The text starts with a comma and expects CTEs named `marco`, `per` and `vac` before it. The
    // LEFT JOIN keeps a group nobody matches, and COALESCE turns its null sum into 0. The frame
    // must be distinct over `columnas`, as equal rows would fall into one group and add the same
    // persons again.
    QString sql = QStringLiteral(", mp AS (SELECT ") + m +
                  QStringLiteral(", CAST(COALESCE(SUM(per.n), 0) AS BIGINT) AS pob FROM marco m LEFT JOIN per ON ") +
                  coincide(QStringLiteral("per"), QStringLiteral("m"), embarazoNuloComoNo) + QStringLiteral(" GROUP BY ") +
                  m + QStringLiteral("), mv AS (SELECT ") + mp +
                  QStringLiteral(", mp.pob, CAST(COALESCE(SUM(vac.n), 0) AS BIGINT) AS vac FROM mp LEFT JOIN vac ON ");
    // The list is read by position, as vaccine, type and number, so it must be empty or hold all
    // three in that order. `vac` has those columns only when it was made with Medida::Dosis.
    if (!dosis.isEmpty())
        sql += QStringLiteral("vac.vacuna = mp.") + dosis[0] + QStringLiteral(" AND vac.tipo = mp.") + dosis[1] +
               QStringLiteral(" AND vac.num = mp.") + dosis[2] + QStringLiteral(" AND ");
    // The same window, sex and pregnancy test as for the population, so both figures of a row
    // speak of the same persons. `mp.pob` has to be in the GROUP BY since it is selected next to a
    // sum.
    sql += coincide(QStringLiteral("vac"), QStringLiteral("mp"), embarazoNuloComoNo) + QStringLiteral(" GROUP BY ") +
           mp + QStringLiteral(", mp.pob)");
    // The caller adds the final INSERT ... SELECT over `mv`, whose figures are named `pob` and
    // `vac`.
    return sql;
}

// A frame whose age bounds are missing or not numbers cannot be counted: the
// build stops before it writes anything.
bool edadesValidas(const SentenciaPersonas& marco, const QString& ubicacion)
{
    // Runs the frame by itself, before the persons are counted. `marco` has to be a closed CTE by
    // now, with its values in place.
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH ")).agregar(marco.sql, marco.valores);
    // A null bound is caught by the first two tests. The casts catch a bound that isn't a whole
    // number: 2.5 becomes an integer and no longer equals itself, while 6 stays 6 and passes.
    s.agregar(QStringLiteral(" SELECT COUNT(1) FROM marco WHERE intEdadIni IS NULL OR intEdadFin IS NULL "
                             "OR CAST(intEdadIni AS INTEGER) <> intEdadIni OR CAST(intEdadFin AS INTEGER) <> intEdadFin"));
    bool ok = false;
    // `ok` tells a query that failed from one that returned a count, and the two are reported
    // differently below.
    const QVariant n = gConexion.escalar(s.sql, s.valores, &ok);
    // An empty frame also counts 0 and passes; the build then goes on and writes no rows for it.
    if (ok && n.toLongLong() == 0)
        return true;
    // The error is set here only if the query itself ran and found a bad group. When the query
    // failed, the error is left as it stands for Mostrar_Error.
    if (ok)
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("Un grupo de edad no tiene edades numéricas"));
    Mostrar_Error(ubicacion);
    return false;
}

// Ends a failed write: undoes the transaction and reports under the place's name. It returns false
// in every case, so a builder can leave with a single `return fallo(...)`.
bool fallo(Transaccion& tx, const QString& ubicacion)
{
    tx.revertir();
    Mostrar_Error(ubicacion);
    return false;
}

// The user's rows of a report table replaced by those the statement writes, in
// one transaction.
bool reescribirFilas(const QString& tabla, const SentenciaPersonas& s, const QString& usuario,
                     const QString& ubicacion)
{
    // The rows written by `s` have to carry the same user in strGUI as the DELETE uses; otherwise
    // the next run would not find them and they would pile up. Rows of other users are not
    // touched.
    Transaccion tx;
    if (!tx.iniciada() ||
        !gConexion.ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE strGUI = ?"), {usuario}) ||
        !gConexion.ejecutar(s.sql, s.valores) || !tx.confirmar())
        return fallo(tx, ubicacion);
    // Reached only after the commit, so a reader finds either the previous rows or the complete
    // new set.
    return true;
}

// In one transaction: makes tmp_EsquemasTer with the columns `forma` and writes the
// rows of `s` in it, then copies them without the age units into the work table
// `resumen`.
bool escribirConResumen(const SentenciaPersonas& s, const QList<Columna>& forma, const QString& resumen,
                        const QString& ubicacion)
{
    // The columns and their names are collected in one pass, so the table made from one list and
    // the copy written with the other can't differ.
    QList<Columna> sinUnidades;
    QStringList nombres;
    // The comma operator puts both appends under the one `if`. For report 14, the 11 columns of
    // `forma` become 9.
    for (const Columna& c : forma)
        if (c.nombre != u"strMediEdad_I" && c.nombre != u"strMediEdad_F")
            sinUnidades << c, nombres << c.nombre;
    // Used on both sides of the copy, so the columns match by name and position.
    const QString lista = nombres.join(QStringLiteral(", "));
    // One transaction covers both tables, so the summary isn't committed without the detail it is
    // copied from.
    Transaccion tx;
    // The order is needed: `s` inserts into tmp_EsquemasTer, so that table is made before it runs,
    // and the copy reads it afterwards. The `||` chain stops at the first step that fails, and the
    // later ones are not tried.
    if (!tx.iniciada() || !rehacerTabla(QStringLiteral("tmp_EsquemasTer"), forma) ||
        !gConexion.ejecutar(s.sql, s.valores) || !rehacerTabla(resumen, sinUnidades) ||
        !gConexion.ejecutar(QStringLiteral("INSERT INTO ") + tablaPrivada(resumen) + QStringLiteral(" (") + lista +
                            QStringLiteral(") SELECT ") + lista + QStringLiteral(" FROM ") +
                            tablaPrivada(QStringLiteral("tmp_EsquemasTer"))) ||
        !tx.confirmar())
        return fallo(tx, ubicacion);
    return true;
}

// The last map measured, kept for the whole process. It is empty until a map passes all its checks
// or one is handed over, and each new attempt empties it first.
std::optional<MapaAnalisis>& ultimo()
{
    // A static inside the function is built at the first call, so it doesn't depend on the
    // start-up order of other globals.
    static std::optional<MapaAnalisis> m;
    return m;
}

// What opens the map window, installed from outside. It is empty until then, which is why it is
// tested before each call.
AbridorMapaAnalisis& abridor()
{
    static AbridorMapaAnalisis a;
    return a;
}

}  // namespace

// ==================================================================== report 12

bool Analisis_Coberturas_Detalle(const PeticionReporte& p)
{
    // Report 12: one row per application of a vaccine's schedule and age group linked to that
    // vaccine. The frame comes from the configuration tables, so an application nobody received
    // still appears, with 0 vaccinated.
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Analisis_Coberturas_Det)");
    const QStringList columnas{"strCodvacuna",   "strNomvacuna",  "strCodTipoApli", "intValorApli",
                               "strCodGrupoEdad", "strNomGrupoEdad", "intEdadIni",   "intEdadFin",
                               "strGenero",      "strEmbarazadas", "strMediEdad_I", "strMediEdad_F"};
    // every schedule application of a vaccine with every age group linked to it
    SentenciaPersonas marco;
    // Each selected column is given its output name because conCifras and the INSERT refer to
    // `marco` by the names in `columnas`. The WHERE stays open for the conditions below.
    marco.agregar(
        QStringLiteral("marco AS (SELECT tblEsquemasVac.strCodVacuna AS strCodvacuna, tblVacunas.strNomVacuna AS "
                       "strNomvacuna, tblEsquemasVac.strCodTipoApli AS strCodTipoApli, tblEsquemasVac.intValorApli AS "
                       "intValorApli, tblGruposEdadXVac.strCodGrupoEdad AS strCodGrupoEdad, "
                       "tblGruposEdad_Todos.strNomGrupoEdad AS strNomGrupoEdad, tblGruposEdad_Todos.intEdadIni AS "
                       "intEdadIni, tblGruposEdad_Todos.intEdadFin AS intEdadFin, tblGruposEdad_Todos.strGenero AS "
                       "strGenero, tblGruposEdad_Todos.strEmbarazadas AS strEmbarazadas, "
                       "tblGruposEdad_Todos.strMediEdad_I AS strMediEdad_I, tblGruposEdad_Todos.strMediEdad_F AS "
                       "strMediEdad_F FROM tblGruposEdad_Todos INNER JOIN tblGruposEdadXVac ON "
                       "tblGruposEdad_Todos.strCodGrupoEdad = tblGruposEdadXVac.strCodGrupoEdad INNER JOIN tblVacunas ON "
                       "tblGruposEdadXVac.strCodVacuna = tblVacunas.strCodVacuna INNER JOIN tblEsquemasVac ON "
                       "tblVacunas.strCodVacuna = tblEsquemasVac.strCodVacuna WHERE tblGruposEdadXVac.logOtrosProp = ") +
        verdadero());
    // The age group narrows the frame only together with a vaccine. With a group but no vaccine,
    // the report covers all the linked groups.
    if (!p.vacuna.isEmpty()) {
        // Text and value are added in the same call, which keeps the placeholder and its value in
        // step.
        marco.agregar(QStringLiteral(" AND tblEsquemasVac.strCodVacuna = ?"), {p.vacuna});
        // the chosen group is one of the vaccine's: its own window, sex and pregnancy
        if (!p.grupoEdad.vacio())
            marco.agregar(QStringLiteral(" AND tblGruposEdadXVac.strCodGrupoEdad = ?"), {p.grupoEdad.codigo});
    }
    // Grouping by all the selected columns removes repeated rows, which conCifras needs so as not
    // to add the same persons twice. The last parenthesis closes the CTE, so no condition can be
    // added after this.
    marco.agregar(QStringLiteral(" GROUP BY tblEsquemasVac.strCodVacuna, tblVacunas.strNomVacuna, "
                                 "tblEsquemasVac.strCodTipoApli, tblEsquemasVac.intValorApli, "
                                 "tblGruposEdadXVac.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad, "
                                 "tblGruposEdad_Todos.intEdadIni, tblGruposEdad_Todos.intEdadFin, "
                                 "tblGruposEdad_Todos.strGenero, tblGruposEdad_Todos.strEmbarazadas, "
                                 "tblGruposEdad_Todos.strMediEdad_I, tblGruposEdad_Todos.strMediEdad_F)"));
    // Checked before the large statement is composed; on false the user's previous rows are still
    // in the table.
    if (!edadesValidas(marco, ubicacion))
        return false;

    // The pieces are added as `per`, `vac`, `marco`, sums and INSERT. Values are bound by
    // position, so moving a piece means moving its values with it, which agregar does when both go
    // in one call.
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH "));
    if (!ctePersonas(s, p, QStringLiteral("per"), Medida::Personas))
        return false;
    // Each CTE ends without a comma, so the separator is added between them.
    s.agregar(QStringLiteral(", "));
    // A chosen vaccine limits the doses that are counted. With none chosen, the doses of all
    // vaccines are grouped and the match in conCifras assigns them.
    if (!ctePersonas(s, p, QStringLiteral("vac"), Medida::Dosis, p.vacuna))
        return false;
    // `marco` was built apart because edadesValidas had to run it alone; here its text and values
    // join the full statement.
    s.agregar(QStringLiteral(", ")).agregar(marco.sql, marco.valores);
    // a female group without a pregnancy condition counts the women not pregnant
    s.agregar(conCifras(columnas, {"strCodvacuna", "strCodTipoApli", "intValorApli"}, true));
    // The column list and the select both come from `columnas`, so they stay aligned; the three
    // figures and the user follow in the order named. The user is the last value bound. The ORDER
    // BY compares the bounds as stored, number first and then unit, so 2 months and 2 years stand
    // next to each other.
    s.agregar(QStringLiteral(" INSERT INTO rpt_Coberturas (") + columnas.join(QStringLiteral(", ")) +
                  QStringLiteral(", Poblacion, Vacunados, Cobertura, strGUI) SELECT ") +
                  prefijar(QStringLiteral("mv"), columnas) + QStringLiteral(", mv.pob, mv.vac, ") +
                  expresionCobertura(QStringLiteral("mv.vac"), QStringLiteral("mv.pob")) + QStringLiteral(", ") +
                  texto(50) +
                  QStringLiteral(" FROM mv ORDER BY mv.strNomvacuna, mv.intEdadIni, mv.strMediEdad_I, mv.intEdadFin, "
                                 "mv.strMediEdad_F, mv.strCodGrupoEdad, mv.strCodTipoApli, mv.intValorApli"),
              {p.usuario});

    // The user deleted here is the same one the statement writes in strGUI.
    return reescribirFilas(QStringLiteral("rpt_Coberturas"), s, p.usuario, ubicacion);
}

// ==================================================================== report 121

bool Analisis_Coberturas_Detalle_MpioLocali(const PeticionReporte& p)
{
    // Report 121: one row per place instead of per age group. Choosing a municipality changes the
    // level: the rows are then its localities, otherwise the municipalities of the place chosen.
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Analisis_Cobertura_Detalle_MpioLocali)");
    const bool porLocalidad = !p.mpio.isEmpty();
    bool ok = false;
    // The number is converted before any SQL is composed. " 2 " becomes 2; an empty or non-numeric
    // text ends the build with a message.
    const int numero = p.numAplic.trimmed().toInt(&ok);
    if (!ok) {
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("El número de aplicación no es un número"));
        Mostrar_Error(ubicacion);
        return false;
    }
    // A municipality is identified by all five codes together, so the join for municipalities uses
    // the whole list.
    const QStringList lugar{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"};

    // the places: the department's municipalities, or the municipality's localities
    // (a locality whose type is not known keeps its row, with no zone)
    SentenciaPersonas marco;
    // The condition's text and its values grow side by side: one `?` here for each entry in `vd`.
    QString donde;
    QVariantList vd;
    // Adds an equality on `x`, or nothing for an empty value. With a country, no region and a
    // department it gives " WHERE x.strCodPais = ? AND x.strCodDepto = ?" and two values.
    auto igual = [&](const char* columna, const QString& valor) {
        if (valor.isEmpty())
            return;
        donde += (donde.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QStringLiteral("x.") +
                 QLatin1String(columna) + QStringLiteral(" = ?");
        vd << valor;
    };
    // These three apply at both levels; the subregion and municipality are added only when the
    // rows are localities.
    igual("strCodPais", p.pais);
    igual("strCodRegion", p.region);
    igual("strCodDepto", p.depto);
    if (porLocalidad) {
        igual("strCodSubReg", p.subReg);
        igual("strCodMpio", p.mpio);
        // The municipality's name is bound in the select list, ahead of the WHERE, so it goes in
        // front of `vd` in the values. The empty text for an unknown zone must not become null:
        // null is what marks the extra row without locality further down.
        marco.agregar(QStringLiteral("marco AS (SELECT x.strCodPais, x.strCodRegion, x.strCodDepto, x.strCodSubReg, "
                                     "x.strCodMpio, ") +
                          texto(50) +
                          QStringLiteral(" AS strNomMpio, x.strCodLocali AS strCodLocali, x.strNomLocali AS strNomLocali, "
                                         "COALESCE(t.strZona, '') AS ZONA FROM tblLocalidades x LEFT JOIN "
                                         "TblTipolocalidad t ON t.strCodTipolocal = x.strCodTipoLocal") +
                          donde + QLatin1Char(')'),
                      QVariantList{p.nombre(QStringLiteral("cmbMpio"))} + vd);
    } else {
        // Locality and zone are empty texts here, which gives both levels the same nine columns
        // and lets these rows pass the final test on ZONA.
        marco.agregar(QStringLiteral("marco AS (SELECT x.strCodPais, x.strCodRegion, x.strCodDepto, x.strCodSubReg, "
                                     "x.strCodMpio, x.strNomMpio AS strNomMpio, '' AS strCodLocali, '' AS strNomLocali, "
                                     "'' AS ZONA FROM tblMpios x") +
                          donde + QLatin1Char(')'),
                      vd);
    }

    // the persons of the request per place of residence, and those vaccinated
    const QStringList claves = porLocalidad ? QStringList{"strCodLocali"} : lugar;
    // The grouping uses the same key columns as the join to the frame: the locality's code alone,
    // or the five codes of a municipality.
    const QString agrupar = prefijar(QStringLiteral("tblUsuarios"), claves);
    // Writes the CTE `nombre` with one row per place and its count `n`. As in ctePersonas, false
    // means the filters failed and `s` is to be dropped.
    auto cuenta = [&](SentenciaPersonas& s, const QString& nombre, bool dosis) {
        s.agregar(nombre + QStringLiteral(" AS (SELECT ") + agrupar + QStringLiteral(", COUNT(tblUsuarios.strNumDoc) AS n "
                                                                                    "FROM tblUsuarios"));
        if (dosis)
            s.agregar(QStringLiteral(" INNER JOIN tblHistoria_Vac ON tblUsuarios.strCodTipoId = "
                                     "tblHistoria_Vac.strCodTipoId AND tblUsuarios.strNumDoc = tblHistoria_Vac.strNumDoc"));
        s.agregar(QStringLiteral(" WHERE tblUsuarios.logUsrActivo = ") + verdadero());
        // The type and number are bound along with the vaccine, so exactly one application is
        // counted, not all the doses of the vaccine.
        if (dosis)
            s.agregar(QStringLiteral(" AND tblHistoria_Vac.strCodVacuna = ? AND tblHistoria_Vac.strCodTipoApli = ? "
                                     "AND tblHistoria_Vac.intValorApli = ?"),
                      {p.vacuna, p.tipoAplic, numero});
        // Both counts go through the same filters, so the vaccinated are taken from the persons
        // that make up the population.
        if (!Filtros_Coberturas_Det(s, p))
            return false;
        s.agregar(QStringLiteral(" GROUP BY ") + agrupar + QLatin1Char(')'));
        return true;
    };
    // The same order as in the other builders: the persons' CTEs first, then the frame with its
    // values.
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH "));
    if (!cuenta(s, QStringLiteral("per"), false))
        return false;
    s.agregar(QStringLiteral(", "));
    if (!cuenta(s, QStringLiteral("vac"), true))
        return false;
    s.agregar(QStringLiteral(", ")).agregar(marco.sql, marco.valores);
    // A join condition with %1 in place of the alias, filled in later for `per` and for `vac`. For
    // localities it is "%1.strCodLocali = m.strCodLocali"; for municipalities there are five such
    // terms, and one arg call replaces every %1. A null code equals nothing in SQL, so a person
    // lacking one of them matches no place.
    QString une;
    for (const QString& c : claves)
        une += (une.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("%1.") + c +
               QStringLiteral(" = m.") + c;
    // These nine columns and the two counts fix the shape of `filas`; the extra row added by UNION
    // ALL has to give eleven values in the same order.
    const QStringList columnasMarco{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                    "strNomMpio", "strCodLocali", "strNomLocali", "ZONA"};
    // Both counts can be joined at once here, unlike in conCifras, because `per` and `vac` hold at
    // most one row per place and can't multiply each other. A place without persons stays, with 0.
    s.agregar(QStringLiteral(", filas AS (SELECT ") + prefijar(QStringLiteral("m"), columnasMarco) +
              QStringLiteral(", COALESCE(per.n, 0) AS pob, COALESCE(vac.n, 0) AS vac FROM marco m LEFT JOIN per ON ") +
              une.arg(QStringLiteral("per")) + QStringLiteral(" LEFT JOIN vac ON ") + une.arg(QStringLiteral("vac")));
    // Without this row the persons left out of the join would vanish from the report. Of 100
    // persons with 90 in listed localities, 6 with no code and 4 with a code not in the frame, it
    // shows the remaining 10.
    if (porLocalidad) {
        // the persons of no known locality, counted the same way on both sides
        const QString sinLocalidad = QStringLiteral(" WHERE %1.strCodLocali IS NULL OR NOT EXISTS (SELECT 1 FROM marco "
                                                    "WHERE marco.strCodLocali = %1.strCodLocali)");
        // The first six columns are bound values because no frame row supplies them. The null zone
        // keeps this row out of the urban and rural totals and lets the final WHERE recognise it.
        // The space before the name puts it ahead of the localities where texts are compared by
        // character code.
        s.agregar(QStringLiteral(" UNION ALL SELECT ") + texto(3) + QStringLiteral(", ") + texto(2) +
                      QStringLiteral(", ") + texto(2) + QStringLiteral(", ") + texto(2) + QStringLiteral(", ") + texto(3) +
                      QStringLiteral(", ") + texto(50) +
                      QStringLiteral(", '', ' SIN LOCALIDAD', NULL, (SELECT COALESCE(SUM(per.n), 0) FROM per") +
                      sinLocalidad.arg(QStringLiteral("per")) +
                      QStringLiteral("), (SELECT COALESCE(SUM(vac.n), 0) FROM vac") + sinLocalidad.arg(QStringLiteral("vac")) +
                      QLatin1Char(')'),
                  {p.pais, p.region, p.depto, p.subReg, p.mpio, p.nombre(QStringLiteral("cmbMpio"))});
    }
    // Closes `filas`, at both levels.
    s.agregar(QStringLiteral(")"));

    // the stamps of the filters, where their lists showed a name
    auto sello = [&](const char* lista, bool cuando = true) {
        // Gives a null instead of an empty text when the list shows no name or the condition
        // doesn't hold, so the column is stored as NULL.
        const QString n = p.nombre(QString::fromUtf8(lista));
        return cuando && !n.isEmpty() ? QVariant(n) : QVariant();
    };
    // The insurer's name is stamped only if a regime was chosen, whatever its own list still
    // shows.
    const bool regimen = !p.nombre(QStringLiteral("cmbRegimen")).isEmpty();
    // One value per texto() of the INSERT below, in the same order: the user, the four names that
    // follow the figures, and the six stamps after the zone. Adding a column means changing both
    // places.
    QVariantList vi{p.usuario,
                    p.nombre(QStringLiteral("cmbPais")),
                    p.nombre(QStringLiteral("cmbDepto")),
                    p.nombre(QStringLiteral("cmbVac")),
                    p.nombre(QStringLiteral("cmbGrupoEdad_Ter")),
                    sello("cmbMpio", porLocalidad),
                    sello("cmbRegimen"),
                    sello("cmbEPS", regimen),
                    sello("cmbConglomerado"),
                    sello("cmbEtnia"),
                    sello("cmbGrupoPob")};
    // %1 is the figure and %2 the zone. The totals are taken over all of `filas` and repeated on
    // each row: with urban localities of 40 and 60 persons and a rural one of 20, every row
    // carries 100 and 20. A locality with an empty zone counts in neither.
    const QString total = QStringLiteral("(SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) FROM filas WHERE ZONA = '%2')");
    const QString totales = porLocalidad ? total.arg(QStringLiteral("pob"), QStringLiteral("U")) + QStringLiteral(", ") +
                                               total.arg(QStringLiteral("vac"), QStringLiteral("U")) + QStringLiteral(", ") +
                                               total.arg(QStringLiteral("pob"), QStringLiteral("R")) + QStringLiteral(", ") +
                                               total.arg(QStringLiteral("vac"), QStringLiteral("R"))
                                         : QStringLiteral("NULL, NULL, NULL, NULL");
    // The select follows the column list position by position, mixing bound values with columns of
    // `filas`. The final WHERE can drop just one kind of row: the one without locality (null zone)
    // when it has no population. Listed places stay even with 0 persons.
    s.agregar(QStringLiteral(" INSERT INTO rpt_CoberturasDetXDet (strGUI, lngPoblacion, lngVacunados, strNomPais, "
                             "strNomDepto, strNomVacuna, strNomGrupoEdad, strCodPais, strCodRegion, strCodDepto, "
                             "strCodSubReg, strCodMpio, strNomMpio, strCodLocali, strNomLocali, ZONA, MUNICIPIO, REGIMEN, "
                             "ADMINISTRADORA, CONGLOMERADO, ETNIA, GRUPOPOB, Tot_pob_Urbana, Tot_Vac_Urbana, "
                             "Tot_pob_Rural, Tot_Vac_Rural, dblCobertura) SELECT ") +
                  texto(50) + QStringLiteral(", f.pob, f.vac, ") + texto(50) + QStringLiteral(", ") + texto(50) +
                  QStringLiteral(", ") + texto(50) + QStringLiteral(", ") + texto(50) +
                  QStringLiteral(", f.strCodPais, f.strCodRegion, f.strCodDepto, f.strCodSubReg, f.strCodMpio, "
                                 "f.strNomMpio, f.strCodLocali, f.strNomLocali, f.ZONA, ") +
                  texto(50) + QStringLiteral(", ") + texto(50) + QStringLiteral(", ") + texto(50) + QStringLiteral(", ") +
                  texto(50) + QStringLiteral(", ") + texto(100) + QStringLiteral(", ") + texto(100) +
                  QStringLiteral(", ") + totales + QStringLiteral(", ") +
                  expresionCobertura(QStringLiteral("f.vac"), QStringLiteral("f.pob")) +
                  QStringLiteral(" FROM filas f WHERE f.ZONA IS NOT NULL OR f.pob > 0 ORDER BY f.strNomMpio, f.strNomLocali"),
              vi);

    // The work is the same as for report 12, with the user's rows of this report's table replaced
    // in one transaction.
    return reescribirFilas(QStringLiteral("rpt_CoberturasDetXDet"), s, p.usuario, ubicacion);
}

// ==================================================================== reports 13 and 131

bool Analisis_Coberturas_Resumen(const PeticionReporte& p)
{
    // Reports 13 and 131 share the counting and differ in the frame: report 13 takes the
    // adequate-schedule applications, the map the coverage ranges of its vaccine.
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Analisis_Coberturas_Resumen)");
    const bool mapa = p.numero == 131;
    // The application number has another column name in each frame. The chosen name is used for
    // the frame, the dose match, the INSERT and the work table, and CalcularCobertura later sorts
    // by the map's one.
    const QString numero = mapa ? QStringLiteral("intNumApli") : QStringLiteral("intValorApli");
    // In the order conCifras reads them: vaccine, type, number.
    const QStringList dosis{"strCodvacuna", "strCodTipoApli", numero};
    const QString g = QStringLiteral("tblGruposEdad_Todos.");
    // The group columns common to both frames. The text ends in a comma because the vaccine
    // columns follow it.
    const QString deGrupo = g + QStringLiteral("strNomGrupoEdad AS strNomGrupoEdad, ") + g +
                            QStringLiteral("intEdadIni AS intEdadIni, ") + g + QStringLiteral("strMediEdad_I AS strMediEdad_I, ") +
                            g + QStringLiteral("intEdadFin AS intEdadFin, ") + g +
                            QStringLiteral("strMediEdad_F AS strMediEdad_F, ") + g + QStringLiteral("strGenero AS strGenero, ") +
                            g + QStringLiteral("strEmbarazadas AS strEmbarazadas, ");
    SentenciaPersonas marco;
    GrupoEdadElegido elegido;
    // Both branches leave the WHERE open with one condition already in it, so the age filter below
    // can be added to either.
    if (mapa) {
        // every coverage range of the map's vaccine
        marco.agregar(QStringLiteral("marco AS (SELECT tblRiesgos_Rangos.strCodGrupoEdad AS strCodGrupoEdad, ") + deGrupo +
                          QStringLiteral("tblRiesgos_Rangos.strcodVacuna AS strCodvacuna, tblVacunas.strNomVacuna AS "
                                         "strNomvacuna, tblRiesgos_Rangos.strCodTipoapli AS strCodTipoApli, "
                                         "tblRiesgos_Rangos.intNumApli AS intNumApli FROM tblRiesgos_Rangos INNER JOIN "
                                         "tblGruposEdad_Todos ON tblGruposEdad_Todos.strCodGrupoEdad = "
                                         "tblRiesgos_Rangos.strCodGrupoEdad INNER JOIN tblVacunas ON tblVacunas.strCodVacuna = "
                                         "tblRiesgos_Rangos.strcodVacuna WHERE tblRiesgos_Rangos.strcodVacuna = ?"),
                      {p.mapaVacuna});
        // The request holds just the group's code here, so the group is looked up. `ok` tells a
        // failed lookup, which ends the build, from one that gives an empty group, which leaves
        // the frame unfiltered.
        if (!p.mapaGrupoEdad.isEmpty()) {
            bool ok = true;
            elegido = grupoDeFiltro(p, &ok);
            if (!ok) {
                Mostrar_Error(ubicacion);
                return false;
            }
        }
    } else {
        // the adequate-schedule applications of the groups
        marco.agregar(QStringLiteral("marco AS (SELECT tblEsquemasTer.strCodGrupoEdad AS strCodGrupoEdad, ") + deGrupo +
                      QStringLiteral("tblEsquemasTer.strCodvacuna AS strCodvacuna, tblVacunas.strNomVacuna AS strNomvacuna, "
                                     "tblEsquemasTer.strCodTipoApli AS strCodTipoApli, tblEsquemasTer.intValorApli AS "
                                     "intValorApli FROM tblEsquemasTer INNER JOIN tblVacunas ON tblEsquemasTer.strCodvacuna = "
                                     "tblVacunas.strCodVacuna INNER JOIN tblGruposEdad_Todos ON "
                                     "tblEsquemasTer.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad WHERE "
                                     "tblEsquemasTer.logHistoria = ") +
                      verdadero());
        // Here the request already carries the whole group, so no lookup is needed.
        elegido = p.grupoEdad;
    }
    // This narrows the frame's groups, not the persons: those are filtered in ctePersonas and
    // matched to the remaining groups afterwards.
    if (!elegido.vacio())
        Filtro_Edades(marco, elegido);
    // The frame is closed without a GROUP BY, unlike in reports 12 and 14.
    marco.agregar(QStringLiteral(")"));
    if (!edadesValidas(marco, ubicacion))
        return false;

    // The twelve columns that identify a row. `forma` below has to name the same ones, plus the
    // three figures.
    QStringList columnas = kColumnasGrupo;
    columnas << QStringLiteral("strCodvacuna") << QStringLiteral("strNomvacuna") << QStringLiteral("strCodTipoApli")
             << numero;
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH "));
    if (!ctePersonas(s, p, QStringLiteral("per"), Medida::Personas))
        return false;
    s.agregar(QStringLiteral(", "));
    // The map counts the doses of its own vaccine; report 13 groups those of all vaccines and lets
    // the match by vaccine, type and number assign them.
    if (!ctePersonas(s, p, QStringLiteral("vac"), Medida::Dosis, mapa ? p.mapaVacuna : QString()))
        return false;
    s.agregar(QStringLiteral(", ")).agregar(marco.sql, marco.valores);
    // The last argument is false, so a null pregnancy mark reaches the sex condition as it is
    // stored.
    s.agregar(conCifras(columnas, dosis, false));
    // Only the name is needed now: the table is made in escribirConResumen just before this
    // statement runs.
    const QString tabla = tablaPrivada(QStringLiteral("tmp_EsquemasTer"));
    // `columnas` gives both the target list and the select, so they can't fall out of step; the
    // figures follow in the order named.
    s.agregar(QStringLiteral(" INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
              QStringLiteral(", POBLACION, VACUNADOS, COBERTURA) SELECT ") + prefijar(QStringLiteral("mv"), columnas) +
              QStringLiteral(", mv.pob, mv.vac, ") + expresionCobertura(QStringLiteral("mv.vac"), QStringLiteral("mv.pob")) +
              QStringLiteral(" FROM mv ORDER BY mv.intEdadIni, mv.strMediEdad_I, mv.intEdadFin, mv.strMediEdad_F, "
                             "mv.strCodGrupoEdad, mv.strCodvacuna, mv.strCodTipoApli, mv.") +
              numero);

    // The copy of kGrupo is extended, so the shared list stays unchanged for the other builders.
    QList<Columna> forma = kGrupo;
    forma << Columna{"strCodvacuna", TipoColumna::Texto, 6} << Columna{"strNomvacuna", TipoColumna::Texto, 50}
          << Columna{"strCodTipoApli", TipoColumna::Texto, 1}
          << Columna{numero, TipoColumna::Largo};
    // Added last, after the identifying columns; the INSERT names its columns, so their position
    // in the table doesn't matter to it.
    forma << kCifras;
    // Leaves tmp_EsquemasTer filled as well as the summary, and the map reads its row from the
    // first of the two.
    return escribirConResumen(s, forma, QStringLiteral("tmpCoberturas_Resumen"), ubicacion);
}

// ==================================================================== report 14

bool Esquemas_Ter(const PeticionReporte& p)
{
    // Report 14 by group: the population against the persons with a complete schedule, with no
    // vaccine columns.
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Esquemas_Ter)");
    SentenciaPersonas marco;
    // The schedule table has a row per application, while the report needs one per group, so the
    // frame selects the group's columns alone and is grouped below.
    marco.agregar(QStringLiteral("marco AS (SELECT tblEsquemasTer.strCodGrupoEdad AS strCodGrupoEdad, "
                                 "tblGruposEdad_Todos.strNomGrupoEdad AS strNomGrupoEdad, tblGruposEdad_Todos.intEdadIni AS "
                                 "intEdadIni, tblGruposEdad_Todos.strMediEdad_I AS strMediEdad_I, "
                                 "tblGruposEdad_Todos.intEdadFin AS intEdadFin, tblGruposEdad_Todos.strMediEdad_F AS "
                                 "strMediEdad_F, tblGruposEdad_Todos.strGenero AS strGenero, "
                                 "tblGruposEdad_Todos.strEmbarazadas AS strEmbarazadas FROM tblEsquemasTer INNER JOIN "
                                 "tblVacunas ON tblEsquemasTer.strCodvacuna = tblVacunas.strCodVacuna INNER JOIN "
                                 "tblGruposEdad_Todos ON tblEsquemasTer.strCodGrupoEdad = "
                                 "tblGruposEdad_Todos.strCodGrupoEdad WHERE tblEsquemasTer.logHistoria = ") +
                  verdadero());
    // Has to come before the GROUP BY, while the WHERE is still open.
    if (!p.grupoEdad.vacio())
        Filtro_Edades(marco, p.grupoEdad);
    // Makes one row of a group with several applications. Left ungrouped, a group with 5
    // applications and 200 persons would join five times and show a population of 1000.
    marco.agregar(QStringLiteral(" GROUP BY tblEsquemasTer.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad, "
                                 "tblGruposEdad_Todos.intEdadIni, tblGruposEdad_Todos.strMediEdad_I, "
                                 "tblGruposEdad_Todos.intEdadFin, tblGruposEdad_Todos.strMediEdad_F, "
                                 "tblGruposEdad_Todos.strGenero, tblGruposEdad_Todos.strEmbarazadas)"));
    if (!edadesValidas(marco, ubicacion))
        return false;
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH "));
    if (!ctePersonas(s, p, QStringLiteral("per"), Medida::Personas))
        return false;
    s.agregar(QStringLiteral(", "));
    // the active persons of complete schedule: the same persons as the population
    if (!ctePersonas(s, p, QStringLiteral("vac"), Medida::Completos))
        return false;
    s.agregar(QStringLiteral(", ")).agregar(marco.sql, marco.valores);
    // The empty list leaves out the match by dose: the `vac` made with Medida::Completos has no
    // vaccine, type or number columns to compare.
    s.agregar(conCifras(kColumnasGrupo, {}, false));
    const QString tabla = tablaPrivada(QStringLiteral("tmp_EsquemasTer"));
    // Writes the same table as reports 13 and 131, but with other columns. That works because
    // escribirConResumen makes the table again on each run.
    s.agregar(QStringLiteral(" INSERT INTO ") + tabla + QStringLiteral(" (") + kColumnasGrupo.join(QStringLiteral(", ")) +
              QStringLiteral(", POBLACION, VACUNADOS, COBERTURA) SELECT ") + prefijar(QStringLiteral("mv"), kColumnasGrupo) +
              QStringLiteral(", mv.pob, mv.vac, ") + expresionCobertura(QStringLiteral("mv.vac"), QStringLiteral("mv.pob")) +
              QStringLiteral(" FROM mv ORDER BY mv.intEdadIni, mv.intEdadFin, mv.strCodGrupoEdad"));
    // Eight group columns and three figures, with no vaccine or application number;
    // CalcularCobertura takes this into account when it is given no vaccine.
    QList<Columna> forma = kGrupo;
    forma << kCifras;
    return escribirConResumen(s, forma, QStringLiteral("tmp_EsquemasTer_Resumen"), ubicacion);
}

// Works in two calls. The first checks the batch update and returns a question with its date; the
// second comes with p.confirmado set, repeats the checks and builds the rows. Failures come back
// as FalloInformado, either with a message of their own or after Mostrar_Error.
SalidaConstructor Esquemas_Ter_Datos_Def(const PeticionReporte& p)
{
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Esquemas_Ter_Datos_Def)");
    // every adequate-schedule group must have its row of the last batch update
    bool ok = false;
    // Counts the groups still lacking a row: with 8 groups in the schedules and 7 of them in the
    // update's table, the result is 1 and the report stops.
    const QVariant faltan = gConexion.escalar(
        QStringLiteral("SELECT COUNT(1) FROM (SELECT strCodGrupoEdad FROM tblEsquemasTer WHERE logHistoria = ") +
            verdadero() +
            QStringLiteral(" GROUP BY strCodGrupoEdad) g WHERE NOT EXISTS (SELECT 1 FROM rpt_EsquemasAdecuados r "
                           "WHERE r.CODIGO_GRUPOEDAD = g.strCodGrupoEdad)"),
        {}, &ok);
    // A failed query must not be read as a count of 0, which would pass for a complete update.
    if (!ok) {
        Mostrar_Error(ubicacion);
        return ResultadoConstructor::FalloInformado;
    }
    // This isn't a database error, so the message goes back to the caller instead of through
    // Mostrar_Error.
    if (faltan.toLongLong() > 0)
        return {ResultadoConstructor::FalloInformado,
                {QStringLiteral("La última actualización de esquemas adecuados no fué realizada en su totalidad, por "
                                "favor continúe el proceso"),
                 Icono::Critico}};
    // Takes the newest stamp, sorting by date and then by time. Rows without a date are left out,
    // since a null may sort first in descending order and would leave the question without its
    // date.
    const auto ultima = gConexion.primeraFila(
        Dialecto::de().limitar(QStringLiteral("SELECT FECHA_EJECUCION, HORA_EJECUCION FROM rpt_EsquemasAdecuados "
                                              "WHERE FECHA_EJECUCION IS NOT NULL AND FECHA_EJECUCION <> '' "
                                              "ORDER BY FECHA_EJECUCION DESC, HORA_EJECUCION DESC"),
                               1),
        {}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return ResultadoConstructor::FalloInformado;
    }
    // If no row has a date, both texts are empty and the question is still asked, with blanks in
    // their place.
    const QString fecha = ultima ? ultima->texto(0) : QString();
    const QString hora = ultima ? ultima->texto(1) : QString();
    const QString pregunta =
        QStringLiteral("La última actualización de esquemas adecuados fué realizada el dia: ") + fecha +
        QStringLiteral(" a las ") + hora + QLatin1Char('\n') +
        QStringLiteral("Es posible que haya ingresado y/o vacunado mas usuarios después de esa fecha y hora. ") +
        QLatin1Char('\n') +
        QStringLiteral("En tal caso es necesario ejecutar de nuevo la actualización de esquemas adecuados.  ") +
        QStringLiteral("\n\n") + QStringLiteral("¿ Desea generar el reporte en este momento, sabiendo esto ? ");
    // the caller asks before anything is built, and calls again on "Sí"
    if (!p.confirmado)
        return SalidaConstructor::preguntar({pregunta, Icono::Ninguno, QStringLiteral("VERIFIQUE")});
    // The other forms end here with success and write no table, leaving tmp_EsquemasAdecuados as
    // it was.
    if (p.formaRep != 0)
        return ResultadoConstructor::Exito;  // the person lists read no counts

    // "Datos": the batch update's rows, counted for this request in a table of the run
    SentenciaPersonas marco;
    // The update's columns are renamed to the group names because the age check, conCifras and
    // coincide refer to those. The groups come from this table, but the figures are counted again
    // with the request's filters.
    marco.agregar(QStringLiteral("marco AS (SELECT CODIGO_GRUPOEDAD AS strCodGrupoEdad, NOMBRE_GRUPOEDAD AS "
                                 "strNomGrupoEdad, EDAD_INI AS intEdadIni, UNI_EDAD_INI AS strMediEdad_I, EDAD_FIN AS "
                                 "intEdadFin, UNI_EDAD_FIN AS strMediEdad_F, Genero AS strGenero, Embarazadas AS "
                                 "strEmbarazadas, FECHA_EJECUCION, HORA_EJECUCION FROM rpt_EsquemasAdecuados"));
    // The frame has no WHERE yet, so this condition opens it. The group is picked by its code and
    // not by its window.
    if (!p.grupoEdad.vacio())
        marco.agregar(QStringLiteral(" WHERE CODIGO_GRUPOEDAD = ?"), {p.grupoEdad.codigo});
    marco.agregar(QStringLiteral(")"));
    // The same check as for the configured groups, applied here to the bounds the update stored.
    if (!edadesValidas(marco, ubicacion))
        return ResultadoConstructor::FalloInformado;
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH "));
    if (!ctePersonas(s, p, QStringLiteral("per"), Medida::Personas))
        return ResultadoConstructor::FalloInformado;
    s.agregar(QStringLiteral(", "));
    if (!ctePersonas(s, p, QStringLiteral("vac"), Medida::Completos))
        return ResultadoConstructor::FalloInformado;
    s.agregar(QStringLiteral(", ")).agregar(marco.sql, marco.valores);
    // The date and time go along as columns of the frame, so conCifras groups by them and hands
    // them on unchanged.
    QStringList columnas = kColumnasGrupo;
    columnas << QStringLiteral("FECHA_EJECUCION") << QStringLiteral("HORA_EJECUCION");
    s.agregar(conCifras(columnas, {}, false));
    // The target names differ from those of `columnas`, so the values are matched by position:
    // this list has to follow the order of kColumnasGrupo, then date, time and the figures.
    s.agregar(QStringLiteral(" INSERT INTO ") + tablaPrivada(QStringLiteral("tmp_EsquemasAdecuados")) +
              QStringLiteral(" (CODIGO_GRUPOEDAD, NOMBRE_GRUPOEDAD, EDAD_INI, UNI_EDAD_INI, EDAD_FIN, UNI_EDAD_FIN, "
                             "Genero, Embarazadas, FECHA_EJECUCION, HORA_EJECUCION, POBLACION, VACUNADOS, COBERTURA) "
                             "SELECT ") +
              prefijar(QStringLiteral("mv"), columnas) + QStringLiteral(", mv.pob, mv.vac, ") +
              expresionCobertura(QStringLiteral("mv.vac"), QStringLiteral("mv.pob")) + QStringLiteral(" FROM mv"));
    // The order here differs from that of the INSERT, which makes no difference because the INSERT
    // names its columns.
    const QList<Columna> forma{{"CODIGO_GRUPOEDAD", TipoColumna::Texto, 4}, {"NOMBRE_GRUPOEDAD", TipoColumna::Texto, 50},
                               {"EDAD_INI", TipoColumna::Largo},            {"UNI_EDAD_INI", TipoColumna::Texto, 1},
                               {"EDAD_FIN", TipoColumna::Largo},            {"UNI_EDAD_FIN", TipoColumna::Texto, 1},
                               {"Genero", TipoColumna::Texto, 1},           {"Embarazadas", TipoColumna::Texto, 1},
                               {"POBLACION", TipoColumna::Largo},           {"VACUNADOS", TipoColumna::Largo},
                               {"FECHA_EJECUCION", TipoColumna::Texto, 10}, {"HORA_EJECUCION", TipoColumna::Texto, 5},
                               {"COBERTURA", TipoColumna::Real}};
    Transaccion tx;
    // The table is made before the statement that fills it, in the same transaction. There is no
    // summary copy, so escribirConResumen isn't used.
    if (!tx.iniciada() || !rehacerTabla(QStringLiteral("tmp_EsquemasAdecuados"), forma) ||
        !gConexion.ejecutar(s.sql, s.valores) || !tx.confirmar()) {
        // The false it returns is dropped, since this method answers with a SalidaConstructor.
        fallo(tx, ubicacion);
        return ResultadoConstructor::FalloInformado;
    }
    return ResultadoConstructor::Exito;
}

// ==================================================================== maps

void establecerAbridorMapaAnalisis(AbridorMapaAnalisis a)
{
    // Replaces the opener installed before; handing over an empty one makes maps be kept without
    // being opened.
    abridor() = std::move(a);
}

// Returns a reference to the shared value, not a copy: the next map attempt empties or replaces
// it, so a caller that needs it for longer has to copy it.
const std::optional<MapaAnalisis>& ultimoMapaAnalisis()
{
    return ultimo();
}

// Sets the last map from outside, without measuring anything. An empty value clears it and opens
// nothing; a map is opened if there is an opener.
void entregarMapaAnalisis(const std::optional<MapaAnalisis>& m)
{
    // Stored before the opener runs, so code called from there already finds it in
    // ultimoMapaAnalisis.
    ultimo() = m;
    if (m && abridor())
        abridor()(*m);
}

// Measures one row of tmp_EsquemasTer, so the builder that fills the table has to have run just
// before: Analisis_Coberturas_Resumen for a vaccine, Esquemas_Ter for an empty one. Missing
// population, colours or ranges end with a notice as Mostrado, a database failure as
// FalloInformado.
SalidaConstructor CalcularCobertura(const PeticionReporte& p, const QString& vacuna, const QString& grupoEdad)
{
    // This local value hides the function of the same name within this method, so `return fallo`
    // here rolls nothing back.
    const SalidaConstructor fallo(ResultadoConstructor::FalloInformado);
    auto aviso = [](const QString& texto) {
        return SalidaConstructor(ResultadoConstructor::Mostrado, {texto, Icono::Critico});
    };
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(CalcularCobertura)");
    // Emptied first, so any early return leaves no map of an earlier request behind.
    ultimo().reset();
    // the row measured: the first application of the selection, the same on both engines
    QString sql = QStringLiteral("SELECT * FROM ") + tablaPrivada(QStringLiteral("tmp_EsquemasTer"));
    QVariantList v;
    if (!vacuna.isEmpty()) {
        // intNumApli exists only when the table was made for report 131. Of a group with
        // applications A-1, A-2 and B-1, the row taken is A-1.
        sql += QStringLiteral(" WHERE strCodvacuna = ? AND strCodGrupoEdad = ? ORDER BY strCodTipoApli, intNumApli");
        v << vacuna << grupoEdad;
    } else {
        // This form of the table has no vaccine columns, so the group alone picks the row.
        sql += QStringLiteral(" WHERE strCodGrupoEdad = ? ORDER BY strCodGrupoEdad");
        v << grupoEdad;
    }
    bool ok = false;
    const auto fila = gConexion.primeraFila(Dialecto::de().limitar(sql, 1), v, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return fallo;
    }
    // No row and no population get the same notice, and the percentage below is then always taken
    // over a number above 0.
    if (!fila || fila->entero(u"POBLACION") <= 0)
        return aviso(QStringLiteral("No existe poblacion"));
    // Filled field by field and published at the end, so a half-filled map is never visible to
    // others.
    MapaAnalisis m;
    m.reporte = p.numero;
    m.poblacion = fila->entero(u"POBLACION");
    m.vacunados = fila->entero(u"VACUNADOS");
    // Calculated again from the two counts instead of read from the COBERTURA column;
    // ContarLugaresMapa uses the same function for each place.
    m.cobertura = porcentajeCobertura(m.vacunados, m.poblacion);
    m.codGrupoEdad = fila->texto(u"strCodGrupoEdad");
    m.nomGrupoEdad = fila->texto(u"strNomGrupoEdad");
    m.edadIni = int(fila->entero(u"intEdadIni"));
    m.edadFin = int(fila->entero(u"intEdadFin"));
    m.unidadIni = fila->texto(u"strMediEdad_I");
    m.unidadFin = fila->texto(u"strMediEdad_F");
    m.sexo = fila->texto(u"strGenero");
    m.embarazo = fila->texto(u"strEmbarazadas");
    // Without a vaccine these columns aren't in the table, and the fields keep their initial
    // values.
    if (!vacuna.isEmpty()) {
        m.vacuna = fila->texto(u"strCodvacuna");
        m.nomVacuna = fila->texto(u"strNomvacuna");
        m.tipoAplic = fila->texto(u"strCodTipoApli");
        m.numAplic = int(fila->entero(u"intNumApli"));
    }

    // Cleared before the call because the flag is shared: a true left by something earlier would
    // look like a failure to load the colours. The flag tells a failure from a table without
    // colours.
    gHuboError = false;
    const auto colores = CargarColores();
    if (gHuboError)
        return fallo;
    // without class colours every place and the legend would be black
    if (!colores)
        return aviso(kSinColoresRiesgo);
    m.colores = *colores;

    // the map shows the level below the place chosen
    if (!p.area.isEmpty() || !p.locali.isEmpty())
        m.tablaPuntos = QStringLiteral("tblcaractarea");
    else if (!p.mpio.isEmpty())
        m.tablaPuntos = QStringLiteral("tblcaractlocali");
    else if (!p.depto.isEmpty())
        m.tablaPuntos = QStringLiteral("tblcaractmpio");
    else
        m.tablaPuntos = QStringLiteral("tblcaractdepto");
    // The place and the person filters are copied so that ContarLugaresMapa can count the same
    // selection later from the map alone.
    m.pais = p.pais;
    m.region = p.region;
    m.depto = p.depto;
    m.subReg = p.subReg;
    m.mpio = p.mpio;
    m.locali = p.locali;
    m.area = p.area;
    m.zona = p.zona;
    m.tipoUsr = p.tipoUsr;
    m.admin = p.admin;
    m.nombres = p.nombres;

    // Two outcomes have to be kept apart: `ok` false is a failed query, an empty result with `ok`
    // true is a group that has no ranges.
    const auto limites = LimitesClaseRango(grupoEdad, vacuna, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return fallo;
    }
    if (!limites)
        return aviso(QStringLiteral("Este grupo de edad no tiene rangos asociados"));
    m.limites = *limites;
    // The class needs both the percentage and the limits, and the colour needs the class, so these
    // steps can't be reordered.
    m.clase = ClasificarCobertura(m.cobertura, m.limites);
    m.colorPunto = colorDeClase(m.clase, m.colores);
    // The title uses the names shown in the lists, not the codes; without a vaccine it carries no
    // group name.
    m.titulo = QStringLiteral("Análisis de coberturas ") +
               (vacuna.isEmpty() ? QStringLiteral("Esquemas terminados para la edad ")
                                 : QStringLiteral(" Vacuna : ") + p.nombre(QStringLiteral("cmbVac_Mapa")) +
                                       QStringLiteral(" Grupo edad : ") + p.nombre(QStringLiteral("cmbGEdad_Mapa")));
    // Reached only when all the checks have passed, and stored before the window opens.
    ultimo() = m;
    if (abridor())
        abridor()(m);
    // The result is Mostrado and not Exito even when no opener is installed.
    return ResultadoConstructor::Mostrado;
}

// Has to be called with p.numero 131: that number makes the builder use the ranges' frame and the
// intNumApli column that CalcularCobertura sorts by.
SalidaConstructor Mapa_Coberturas(const PeticionReporte& p)
{
    // Emptied here too, since the checks below can return before CalcularCobertura is reached.
    ultimo().reset();
    if (p.mapaVacuna.isEmpty())
        return {ResultadoConstructor::Mostrado, {QStringLiteral("Debe seleccionar la vacuna"), Icono::Critico}};
    if (p.mapaGrupoEdad.isEmpty())
        return {ResultadoConstructor::Mostrado, {QStringLiteral("Debe seleccionar el grupo de edad"), Icono::Critico}};
    // Also fills the work table from which the next call reads its row.
    if (!Analisis_Coberturas_Resumen(p))
        return ResultadoConstructor::FalloInformado;
    return CalcularCobertura(p, p.mapaVacuna, p.mapaGrupoEdad);
}

// The map of complete schedules: the same path without a vaccine, measured on the group chosen in
// the request.
SalidaConstructor Mapa_EsquemasCompletos(const PeticionReporte& p)
{
    ultimo().reset();
    if (!Esquemas_Ter(p))
        return ResultadoConstructor::FalloInformado;
    // The empty vaccine selects the form without vaccine columns. With no group chosen the code is
    // empty too, and the row is looked up by that empty code.
    return CalcularCobertura(p, QString(), p.grupoEdad.codigo);
}

// Counts the persons of the measured row again, now per point of the map. Returns nullopt after a
// reported failure and an empty list when the place has no points. With `soloUrbana`, the persons
// are limited to zone 'U'.
std::optional<QList<ConteoLugar>> ContarLugaresMapa(const MapaAnalisis& m, bool soloUrbana)
{
    const QString ubicacion = QStringLiteral("ModReportes(CalcularPoblacion)");
    // the level's place columns, in the person row and in the point table
    static const QStringList personas{"strCodPais", "strCodDepto", "strCodMpio", "strCodLocali", "strCodArea"};
    // The same five levels in the same order as `personas`, so one index serves both lists, the
    // table names and the codes.
    static const QStringList puntos{"strcodpais", "strcoddepto", "strcodmpio", "strcodlocali", "strCodArea"};
    const QStringList tablas{"tblcaractpais", "tblcaractdepto", "tblcaractmpio", "tblcaractlocali", "tblcaractarea"};
    // The position in the list is the level. With a department chosen and no municipality the
    // table is tblcaractmpio, so the level is 2 and three key columns are used: country,
    // department and municipality.
    const int nivel = int(tablas.indexOf(m.tablaPuntos));
    // Refuses an unknown name (-1) and also the country table (0).
    if (nivel < 1) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Nivel de mapa desconocido: ") + m.tablaPuntos);
        Mostrar_Error(ubicacion);
        return std::nullopt;
    }
    const QStringList codigos{m.pais, m.depto, m.mpio, m.locali, m.area};
    // A level's key includes all the levels above it, as a code is matched together with those of
    // the places that contain it.
    const int claves = nivel + 1;

    // the persons of the measured row: active, its window, sex and pregnancy, the
    // place, regime and insurer; the vaccinated are the same persons
    auto cuenta = [&](SentenciaPersonas& s, const QString& nombre, bool vacunados) {
        // The first columns of `personas`, as many as the level needs, are both grouped and
        // selected.
        const QString agrupar = prefijar(QStringLiteral("tblUsuarios"), personas.mid(0, claves));
        QStringList alias;
        for (int i = 0; i < claves; ++i)
            alias << QStringLiteral("tblUsuarios.") + personas[i] + QStringLiteral(" AS c") + QString::number(i);
        // Report 131 counts the doses of the measured application; any other map counts complete
        // schedules.
        const bool dosis = vacunados && m.reporte == 131;
        s.agregar(nombre + QStringLiteral(" AS (SELECT ") + alias.join(QStringLiteral(", ")) + QStringLiteral(", COUNT(") +
                  (dosis ? QStringLiteral("tblHistoria_Vac") : QStringLiteral("tblUsuarios")) +
                  QStringLiteral(".strNumDoc) AS n FROM tblUsuarios"));
        if (dosis)
            s.agregar(QStringLiteral(" INNER JOIN tblHistoria_Vac ON tblUsuarios.strCodTipoId = "
                                     "tblHistoria_Vac.strCodTipoId AND tblUsuarios.strNumDoc = tblHistoria_Vac.strNumDoc"));
        // This piece has to open the WHERE: it comes right after the FROM and joins, and all the
        // conditions below begin with AND.
        Filtro_Edad_Usuarios(s, m.edadIni, m.unidadIni, m.edadFin, m.unidadFin, m.sexo, m.embarazo, m.codGrupoEdad);
        // The country always applies. After it, the first empty code ends the loop, so with a
        // country and a department but no municipality two conditions are added, and a code below
        // a gap is not used.
        for (int i = 0; i < 5; ++i) {
            if (i > 0 && codigos[i].isEmpty())
                break;
            // In the urban count the locality and area chosen don't limit the persons; the zone
            // condition below does.
            if (i >= 3 && soloUrbana)
                break;
            s.agregar(QStringLiteral(" AND tblUsuarios.") + personas[i] + QStringLiteral(" = ?"), {codigos[i]});
        }
        // The insurer counts only under a user type; given by itself it is ignored.
        if (!m.tipoUsr.isEmpty()) {
            s.agregar(QStringLiteral(" AND tblUsuarios.strCodTipoUsr = ?"), {m.tipoUsr});
            if (!m.admin.isEmpty())
                s.agregar(QStringLiteral(" AND tblUsuarios.strCodAdmin = ?"), {m.admin});
        }
        if (soloUrbana)
            s.agregar(QStringLiteral(" AND tblUsuarios.strZona = 'U'"));
        // The three values identify the application of the measured row, so the points add up the
        // same dose as the title figure.
        if (dosis)
            s.agregar(QStringLiteral(" AND tblHistoria_Vac.strCodVacuna = ? AND tblHistoria_Vac.strCodTipoApli = ? "
                                     "AND tblHistoria_Vac.intValorApli = ?"),
                      {m.vacuna, m.tipoAplic, m.numAplic});
        else if (vacunados)
            s.agregar(QStringLiteral(" AND tblUsuarios.logEsquemaCompleto = ") + verdadero());
        s.agregar(QStringLiteral(" GROUP BY ") + agrupar + QLatin1Char(')'));
    };
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH "));
    // Population and vaccinated are written by the same lambda, so a filter changed there changes
    // both counts alike.
    cuenta(s, QStringLiteral("pob"), false);
    s.agregar(QStringLiteral(", "));
    cuenta(s, QStringLiteral("vac"), true);
    QString unePob, uneVac;
    // c0, c1 and so on are the aliases given in the counts; each is tied to the point table's
    // column of the same level.
    for (int i = 0; i < claves; ++i) {
        const QString y = i ? QStringLiteral(" AND ") : QString();
        unePob += y + QStringLiteral("pob.c") + QString::number(i) + QStringLiteral(" = pt.") + puntos[i];
        uneVac += y + QStringLiteral("vac.c") + QString::number(i) + QStringLiteral(" = pt.") + puntos[i];
    }
    // The LEFT JOINs keep points without persons, with 0. Both counts have at most one row per
    // key, so they can be joined together. The country's value is bound after those of the two
    // counts.
    s.agregar(QStringLiteral(" SELECT ") + prefijar(QStringLiteral("pt"), puntos.mid(0, claves)) +
              QStringLiteral(", COALESCE(pob.n, 0), COALESCE(vac.n, 0) FROM ") + m.tablaPuntos +
              QStringLiteral(" pt LEFT JOIN pob ON ") + unePob + QStringLiteral(" LEFT JOIN vac ON ") + uneVac +
              QStringLiteral(" WHERE pt.strcodpais = ?"),
              {m.pais});
    // the points of the place chosen
    for (int i = 1; i < nivel; ++i)
        if (!codigos[i].isEmpty())
            s.agregar(QStringLiteral(" AND pt.") + puntos[i] + QStringLiteral(" = ?"), {codigos[i]});
    // Sorting by the whole key gives the places in a fixed order from one run to the next.
    s.agregar(QStringLiteral(" ORDER BY ") + prefijar(QStringLiteral("pt"), puntos.mid(0, claves)));

    QList<ConteoLugar> lugares;
    // The key columns take the positions 0 to claves - 1, so the population is at `claves` and the
    // vaccinated right after it: 3 and 4 for municipalities.
    const bool bien = gConexion.recorrer(s.sql, s.valores, [&](const Fila& f) {
        ConteoLugar c;
        for (int i = 0; i < claves; ++i)
            c.clave << f.texto(i);
        c.poblacion = f.entero(claves);
        // A point without population stays in the list, but its percentage, class and colour keep
        // their initial values.
        if (c.poblacion > 0) {
            c.vacunados = f.entero(claves + 1);
            c.cobertura = porcentajeCobertura(c.vacunados, c.poblacion);
            // Classified with the limits and colours kept in the map, so a point and the measured
            // row follow the same scale.
            c.clase = ClasificarCobertura(c.cobertura, m.limites);
            c.color = colorDeClase(c.clase, m.colores);
        }
        lugares << c;
        return true;
    });
    // A failure partway through the rows returns nothing, even if some places were already
    // collected.
    if (!bien) {
        Mostrar_Error(ubicacion);
        return std::nullopt;
    }
    return lugares;
}

// ==================================================================== registry

void registrarConstructoresCoberturas(RegistroConstructores& r)
{
    // Turns the builders' bool into a result. False becomes FalloInformado, as they have already
    // reported their own errors where they show them.
    auto segun = [](bool ok) { return ok ? ResultadoConstructor::Exito : ResultadoConstructor::FalloInformado; };
    // Each entry is keyed by report number and pairs the builder with the shared tables it writes.
    r.insert(12, {[segun](const PeticionReporte& p) { return segun(Analisis_Coberturas_Detalle(p)); },
                  {QStringLiteral("rpt_Coberturas")}});
    r.insert(121, {[segun](const PeticionReporte& p) { return segun(Analisis_Coberturas_Detalle_MpioLocali(p)); },
                   {QStringLiteral("rpt_CoberturasDetXDet")}});
    // the rest of the coverage builders write only the connection's own tables
    r.insert(13, {[segun](const PeticionReporte& p) { return segun(Analisis_Coberturas_Resumen(p)); }, {}});
    // Goes through Mapa_Coberturas and not straight to the builder, because it returns its own
    // outcome and `segun` isn't needed.
    r.insert(131, {[](const PeticionReporte& p) { return Mapa_Coberturas(p); }, {}});
    // Report 14 has two paths: form 1 builds and shows the map without asking, and the other forms
    // go through the check of the batch update and its question.
    r.insert(14, {[](const PeticionReporte& p) {
                      return p.formaRep == 1 ? Mapa_EsquemasCompletos(p) : Esquemas_Ter_Datos_Def(p);
                  },
                  {}});
}

}  // namespace vk::ModReportes
