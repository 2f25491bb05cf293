// The transfer of an import on a generated registry: staged persons (mode 1) and
// staged doses ("SI") built from the registry itself (a share changed, a share
// new, a share refused), and a department's staged dose summary of one month,
// each through ModImportacion, beside bare set-based SQL doing the same checks,
// refusals and moves in one transaction (the engine's own library on the same
// connection). Every round stages its rows and ends with a rollback, both off the
// clock, so each round transfers the same rows into the same registry. The
// figures to compare are the ratios (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_transferencia
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "ModImportacion.h"
#include "NativoBase.h"
#include "generador.h"
#include "procedimientos/TablasImportacion.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

// Tags the staged rows and the refusals of both sides: it is bound where the staging statements
// write strGUI, bound to the placeholders of the bare statements, and copied to gUsuario before
// the program's transfer. filasDeLaRonda counts refusals by it too, so the uses have to agree.
const QString kUsuario = QStringLiteral("BENCH");

// One engine with its generated registry. preparar fills depto after the registry exists, and
// stage binds it for the summary.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString depto;
};

// Held through pointers because the registered benchmarks keep the raw Motor address until they
// run, and an address inside the vector itself would change when it grows.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The columns a staged row brings from its line: the staging table's, without the
// user tag and the number of the file's line.
QStringList columnasStaging(const QString& tabla)
{
    // The list comes from the schema, so a column added to a staging table reaches both the staged
    // rows and the bare INSERT without a change here. The table name plus "_import" has to exist
    // in the schema, since the result of buscarTabla is dereferenced directly.
    QStringList r;
    for (const Columna& c : buscarTabla(tabla + QStringLiteral("_import"))->columnas())
        if (c.nombre != QLatin1String("strGUI") &&
            c.nombre.compare(TablasImportacion::kLineaArchivo, Qt::CaseInsensitive) != 0)
            r << c.nombre;
    return r;
}

// The staged rows of a round: every staged column copied from the registry, some
// changed, each row numbered as the lines of a file are.
QString staging(const QString& tabla, const QString& desde, const QHash<QString, QString>& cambios)
{
    // The keys of cambios are column names and the values SQL expressions; a column without an
    // entry is copied as it stands. The names must be spelled as in the schema, or the change is
    // silently not applied.
    const QStringList cols = columnasStaging(tabla);
    QStringList origen;
    for (const QString& c : cols)
        origen << cambios.value(c, c);
    // The placeholder of the user tag stands in the select list, before anything in desde, so the
    // tag is bound first and the parameters of desde after it.
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral("_import (") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(", strGUI, ") + TablasImportacion::kLineaArchivo + QStringLiteral(") SELECT ") +
           origen.join(QStringLiteral(", ")) + QStringLiteral(", ?, ROW_NUMBER() OVER () FROM ") + desde;
}

// The last digit of a generated document: 0 changed, 1 new, 2 refused.
const QString kDigito = QStringLiteral("substr(strNumDoc, 10, 1)");

// A document ending its ten characters in 1 gets an 'N' appended, so its key matches no stored
// person and the row is inserted. Digit 2 gets the user type '9', which has to stay absent from
// tblTiposUsuario for the refusal to happen. Digit 0 keeps its key and updates the surname.
QString stagingPersonas()
{
    return staging(QStringLiteral("tblUsuarios"),
                   QStringLiteral("tblUsuarios WHERE ") + kDigito + QStringLiteral(" IN ('0', '1', '2')"),
                   {{"strNumDoc", "CASE WHEN " + kDigito + " = '1' THEN strNumDoc || 'N' ELSE strNumDoc END"},
                    {"strApellido1", "'CAMBIADO'"},
                    {"strCodTipoUsr", "CASE WHEN " + kDigito + " = '2' THEN '9' ELSE strCodTipoUsr END"}});
}

// The applied value is part of the dose's key, so adding 50 makes a new dose: a stored value of 1
// is staged as 51 and inserted. Digit 2 takes a vaccine code that must not exist in tblVacunas.
QString stagingDosis()
{
    return staging(QStringLiteral("tblHistoria_Vac"),
                   QStringLiteral("tblHistoria_Vac WHERE ") + kDigito + QStringLiteral(" IN ('0', '1', '2')"),
                   {{"intValorApli", "CASE WHEN " + kDigito + " = '1' THEN intValorApli + 50 ELSE intValorApli END"},
                    {"strNomVacunador", "'CAMBIADO'"},
                    {"strCodVacuna", "CASE WHEN " + kDigito + " = '2' THEN 'ZZZ' ELSE strCodVacuna END"}});
}

// These rows keep their keys, so the transfer updates and inserts nothing. Adding 1 also lifts a
// stored total of 0 to 1, past the step that drops zero totals. The month must be the one that
// transferir and baseResumen accept.
QString stagingResumen()
{
    return staging(QStringLiteral("tblResumenVacXVac"),
                   QStringLiteral("tblResumenVacXVac WHERE strCodDepto = ? AND intAñoResVac = 2013 AND intMesResVac = 12 "
                                  "AND strCodPrestador IS NOT NULL"),
                   {{"lngTotAplicadas", "lngTotAplicadas + 1"}});
}

// ---------------------------------------------------------------- the bare side

// A refusal pair: the rows of the condition copied with a reason and a row text,
// then deleted. Each statement binds the user where a '?' stands.
void par(QStringList& s, const QString& staging, const QString& registro, const QString& condicion)
{
    // The copy has to run before the delete, which removes the rows it reads. As refused rows
    // leave the staging table, later checks no longer see them and a line is recorded under one
    // reason. The parentheses keep an OR inside the condition from escaping the filter on the
    // user. The literal date is the day main sets for the program.
    s << QStringLiteral("INSERT INTO tbl_ErroresImportacion (strFechaImportacion, strMotivoRechazo, strRegistro, strGUI, "
                        "lngLinea) SELECT '2014/3/6', 'RECHAZO', ") +
             registro + QStringLiteral(", s.strGUI, s.lngLinea FROM ") + staging + QStringLiteral(" s WHERE s.strGUI = ? AND (") +
             condicion + QLatin1Char(')');
    s << QStringLiteral("DELETE FROM ") + staging + QStringLiteral(" AS s WHERE s.strGUI = ? AND (") + condicion +
             QLatin1Char(')');
}

// Builds the row text of a refusal, the values joined by commas. COALESCE is needed because one
// NULL would turn the whole concatenation into NULL: '057' followed by a NULL gives '057,'.
QString texto(const QStringList& cols)
{
    QStringList p;
    for (const QString& c : cols)
        p << QStringLiteral("COALESCE(CAST(s.%1 AS TEXT), '')").arg(c);
    return p.join(QStringLiteral(" || ',' || "));
}

// The pairs hold the reference column first and the staged column second, compared under the
// aliases r and s. A NULL staged code equals nothing, so the condition is true for it; callers
// that let empty codes pass add their own IS NOT NULL.
QString noExiste(const QString& ref, const QList<QPair<QString, QString>>& pares)
{
    QStringList p;
    for (const auto& [r, c] : pares)
        p << QStringLiteral("r.%1 = s.%2").arg(r, c);
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + ref + QStringLiteral(" r WHERE ") +
           p.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// Moves the accepted rows: stored keys are updated, then the remaining keys inserted. The update
// goes first, since after the insert it would match the new rows too and write them twice.
// Duplicates must have been refused before, or two staged rows would compete for one stored row.
void replaceInsert(QStringList& s, const QString& tabla, const QStringList& clave, const QStringList& asignadas)
{
    const QString staging = tabla + QStringLiteral("_import");
    QStringList a, k, kr;
    for (const QString& c : asignadas)
        a << QStringLiteral("%1 = s.%1").arg(c);
    // In the summary the stored institution as its unique index holds it; the
    // codes that may be empty compare NULL with NULL.
    const QStringList nulos{"strCodEtnia", "strCodGrupoPob", "strSector"};
    const bool resumen = tabla == QLatin1String("tblResumenVacXVac");
    for (const QString& c : clave) {
        // Each key comparison is built twice: with the table's own name for the UPDATE target, and
        // with the alias r for the subquery of the INSERT.
        for (const QString& r : {tabla, QStringLiteral("r")}) {
            QString e = QStringLiteral("%1.%2 = s.%2").arg(r, c);
            if (resumen && c == QLatin1String("strCodPrestador"))
                e = QStringLiteral("COALESCE(%1.%2, '') = s.%2").arg(r, c);
            else if (resumen && nulos.contains(c))
                e = QStringLiteral("%1.%2 IS NOT DISTINCT FROM s.%2").arg(r, c);
            (r == tabla ? k : kr) << e;
        }
    }
    s << QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + a.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM ") + staging + QStringLiteral(" s WHERE s.strGUI = ? AND ") + k.join(QStringLiteral(" AND "));
    // The insert takes the full staged column list, not just the assigned ones, so a new row also
    // gets its key and the columns an update leaves alone.
    const QStringList cols = columnasStaging(tabla);
    QStringList o;
    for (const QString& c : cols)
        o << QStringLiteral("s.") + c;
    s << QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
             QStringLiteral(") SELECT ") + o.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + staging +
             QStringLiteral(" s WHERE s.strGUI = ? AND NOT EXISTS (SELECT 1 FROM ") + tabla + QStringLiteral(" r WHERE ") +
             kr.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// Works on its own copy and keeps the order of what remains. The comparison is case sensitive, so
// a name spelled differently from the schema stays in the list.
QStringList menos(QStringList a, const QStringList& b)
{
    for (const QString& x : b)
        a.removeAll(x);
    return a;
}

// Key columns that may be empty in a summary compare NULL with NULL, as the transfer does.
QString dup(const QString& staging, const QStringList& clave, const QStringList& nulos = {})
{
    // The count includes the row itself, hence more than 1. With plain equality a row holding a
    // NULL in its key does not even match itself, counts 0 and is not refused as a duplicate.
    QStringList p;
    for (const QString& c : clave)
        p << (nulos.contains(c) ? QStringLiteral("d.%1 IS NOT DISTINCT FROM s.%1").arg(c)
                                : QStringLiteral("d.%1 = s.%1").arg(c));
    return QStringLiteral("(SELECT COUNT(*) FROM ") + staging + QStringLiteral(" d WHERE d.strGUI = s.strGUI AND ") +
           p.join(QStringLiteral(" AND ")) + QStringLiteral(") > 1");
}

// Ordered from the widest place to the narrowest, because ruta takes the first n as the key of
// level n.
const QStringList kRuta{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"};
// The pairs for a place of level n, with n from 1 to 5. The suffix goes on the staged side alone:
// ruta(2, "_Usrs") compares strCodPais with strCodPais_Usrs and strCodRegion with
// strCodRegion_Usrs.
QList<QPair<QString, QString>> ruta(int n, const QString& sufijo = QString())
{
    QList<QPair<QString, QString>> r;
    for (int i = 0; i < n; ++i)
        r << qMakePair(kRuta[i], kRuta[i] + sufijo);
    return r;
}

// The bare transfer of persons: refusals first, one pair of statements per rule, then the move of
// what is left.
QStringList basePersonas()
{
    const QString t = QStringLiteral("tblUsuarios_import");
    const QString reg = texto({"strNumDoc", "strCodTipoId", "strCodTipoUsr", "strNombre1", "strNombre2", "strApellido1",
                               "strApellido2", "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                               "strCodLocali", "strCodArea", "strZona", "strCodAdmin"});
    QStringList s;
    par(s, t, reg, "s.strNumDoc IS NULL OR TRIM(s.strNumDoc) = ''");
    par(s, t, reg, "s.strCodTipoId IS NULL OR TRIM(s.strCodTipoId) = ''");
    // A blank type has already been refused by the pair before, so the extra conditions keep this
    // pair to codes that are filled in but unknown.
    par(s, t, reg, noExiste("tblTiposIdentificacion", {{"strCodTipoId", "strCodTipoId"}}) + " AND s.strCodTipoId IS NOT NULL AND TRIM(s.strCodTipoId) <> ''");
    par(s, t, reg, noExiste("tblTiposUsuario", {{"strCodTipoUsr", "strCodTipoUsr"}}) + " AND s.strCodTipoUsr IS NOT NULL");
    par(s, t, reg, noExiste("tblPaises", {{"strCodPais", "strCodPais"}}) + " AND s.strCodPais IS NOT NULL");
    // The table index is the level, which is why the first two entries are blank: level 3 looks in
    // tblDeptos by country, region and department. A blank code passes at levels 2 and 4; at 3 and
    // 5 a NULL passes but a blank is looked up.
    for (int n = 2; n <= 5; ++n) {
        static const char* tablas[] = {"", "", "tblRegiones", "tblDeptos", "tblSubReg", "tblMpios"};
        const QString c = kRuta[n - 1];
        par(s, t, reg, noExiste(tablas[n], ruta(n)) + " AND s." + c + " IS NOT NULL" +
                           (n == 2 || n == 4 ? " AND TRIM(s." + c + ") <> ''" : QString()));
    }
    par(s, t, reg, noExiste("tblEntidadesAdmin", {{"strCodAdmin", "strCodAdmin"}}) + " AND s.strCodAdmin IS NOT NULL AND TRIM(s.strCodAdmin) <> ''");
    par(s, t, reg, noExiste("tblEtnias", {{"strCodEtnia", "strCodEtnia"}}) + " AND s.strCodEtnia IS NOT NULL");
    par(s, t, reg, noExiste("tblGruposPoblacionales", {{"strCodGrupoPob", "strCodGrupoPob"}}) + " AND s.strCodGrupoPob IS NOT NULL");
    // Placed after the other refusals, so a row already refused does not make its twin a
    // duplicate.
    par(s, t, reg, dup(t, {"strCodTipoId", "strNumDoc"}));
    // strCodConglomerado is left out of the update, so a stored person keeps its own, while a new
    // person receives the staged one.
    replaceInsert(s, "tblUsuarios", {"strCodTipoId", "strNumDoc"},
                  menos(columnasStaging("tblUsuarios"), {"strCodTipoId", "strNumDoc", "strCodConglomerado"}));
    return s;
}

// The bare transfer of doses. The person must already be in the registry, and the staged vaccine
// and application codes are checked against their tables before the move.
QStringList baseDosis()
{
    const QString t = QStringLiteral("tblHistoria_Vac_import");
    const QString reg = texto({"strCodPrestador", "strNumDoc", "strCodTipoId", "strCodAdmin", "strNumFactura",
                               "strCodTipoUsr", "strFechaVacuna", "strCodProc", "strCodVacuna", "strCodTipoApli",
                               "intValorApli"});
    QStringList s;
    // Checks the shape of the date, not its value: '2014/03/06' passes, '2014/3/6' has eight
    // characters and is refused. A NULL date passes.
    par(s, t, reg, "s.strFechaVacuna IS NOT NULL AND (LENGTH(s.strFechaVacuna) <> 10 OR substr(s.strFechaVacuna, 5, 1) <> '/' "
                   "OR substr(s.strFechaVacuna, 8, 1) <> '/')");
    par(s, t, reg, "s.strNumDoc IS NULL OR TRIM(s.strNumDoc) = ''");
    par(s, t, reg, "s.strCodTipoId IS NULL OR TRIM(s.strCodTipoId) = ''");
    par(s, t, reg, "s.intValorApli IS NULL");
    par(s, t, reg, noExiste("tblUsuarios", {{"strNumDoc", "strNumDoc"}, {"strCodTipoId", "strCodTipoId"}}) + " AND s.strNumDoc IS NOT NULL");
    // Reference table, its column, the staged column, and whether a blank code passes. The two
    // columns differ for the site: strCodSitio against strCodSitioAplicacion.
    const QList<std::tuple<QString, QString, QString, bool>> chequeos{
        {"tblTiposIdentificacion", "strCodTipoId", "strCodTipoId", true},
        {"tblTiposUsuario", "strCodTipoUsr", "strCodTipoUsr", true},
        {"tblProcedimientos", "strCodProc", "strCodProc", true},
        {"tblVacunas", "strCodVacuna", "strCodVacuna", false},
        {"tblTipoApli", "strCodTipoApli", "strCodTipoApli", false},
        {"tblVias", "strCodVia", "strCodVia", true},
        {"tblSitios", "strCodSitio", "strCodSitioAplicacion", true},
        {"tblBiologicos", "strCodBiol", "strCodBiol", true},
        {"tblAmbitosProc", "strCodAmbito", "strCodAmbito", true}};
    for (const auto& [ref, col, campo, vacioPasa] : chequeos)
        par(s, t, reg, noExiste(ref, {{col, campo}}) + " AND s." + campo + " IS NOT NULL" +
                           (vacioPasa ? " AND TRIM(s." + campo + ") <> ''" : QString()));
    par(s, t, reg, dup(t, {"strNumDoc", "strCodTipoId", "strCodVacuna", "strCodTipoApli", "intValorApli"}));
    const QStringList clave{"strNumDoc", "strCodTipoId", "strCodVacuna", "strCodTipoApli", "intValorApli"};
    // The same five columns identify a duplicate and a stored dose; if the two lists diverged, the
    // update could find two staged rows for one dose.
    replaceInsert(s, "tblHistoria_Vac", clave, menos(columnasStaging("tblHistoria_Vac"), clave));
    // Empties the user's staging after the move, a step the bare persons and summary transfers do
    // not have.
    s << QStringLiteral("DELETE FROM tblHistoria_Vac_import WHERE strGUI = ?");
    return s;
}

QStringList baseResumen()
{
    const QString t = QStringLiteral("tblResumenVacXVac_import");
    const QStringList todas = columnasStaging("tblResumenVacXVac");
    // The three codes that may be empty are left out of the row text, though they remain part of
    // the key below.
    const QString reg = texto(menos(todas, {"strCodEtnia", "strCodGrupoPob", "strSector"}));
    QStringList s;
    // Lines with a total of zero are dropped without a refusal, and before the checks, so they
    // cannot add to the refused count.
    s << QStringLiteral("DELETE FROM tblResumenVacXVac_import WHERE strGUI = ? AND lngTotAplicadas = 0");
    // Year and month become one number, 2013 * 100 + 12 = 201312. The CASE turns an unknown result
    // into 0, so a line with a NULL year or month is refused instead of slipping through.
    par(s, t, reg, "(CASE WHEN s.intAñoResVac * 100 + s.intMesResVac BETWEEN 201312 AND 201312 THEN 1 ELSE 0 END) = 0");
    // No IS NOT NULL is added here, unlike for persons: a summary line without a country is
    // refused, and likewise for the places below.
    par(s, t, reg, noExiste("tblPaises", {{"strCodPais", "strCodPais"}}));
    par(s, t, reg, noExiste("tblRegiones", ruta(2)));
    par(s, t, reg, noExiste("tblDeptos", ruta(3)));
    par(s, t, reg, noExiste("tblSubReg", ruta(4)));
    par(s, t, reg, noExiste("tblMpios", ruta(5)));
    par(s, t, reg, noExiste("tblPrestador", {{"strCodPais", "strCodPais"}, {"strCodDepto", "strCodDepto"},
                                             {"strCodMpio", "strCodMpio"}, {"strCodPrestador", "strCodPrestador"}}));
    par(s, t, reg, noExiste("tblTiposUsuario", {{"strCodTipoUsr", "strCodTipoUsr"}}) + " AND NOT (s.strCodTipoUsr IS NULL OR TRIM(s.strCodTipoUsr) = '')");
    par(s, t, reg, noExiste("tblEntidadesAdmin", {{"strCodPais", "strCodPais"}, {"strCodAdmin", "strCodAdmin"}}) +
                       " AND NOT (s.strCodAdmin IS NULL OR TRIM(s.strCodAdmin) = '')");
    par(s, t, reg, noExiste("tblVacunas", {{"strCodVacuna", "strCodVacuna"}}));
    par(s, t, reg, noExiste("tblGruposEdadXVac", {{"strCodVacuna", "strCodVacuna"}, {"strCodGrupoEdad", "strCodGredad"}}));
    par(s, t, reg, noExiste("tblPaises", {{"strCodPais", "strCodPais_Usrs"}}));
    // The same place check on the second set of columns, those ending in _Usrs; the country of
    // that set is checked just above.
    for (int n = 2; n <= 5; ++n) {
        static const char* tablas[] = {"", "", "tblRegiones", "tblDeptos", "tblSubReg", "tblMpios"};
        par(s, t, reg, noExiste(tablas[n], ruta(n, "_Usrs")));
    }
    par(s, t, reg, noExiste("tblEtnias", {{"strCodEtnia", "strCodEtnia"}}) + " AND s.strCodEtnia IS NOT NULL");
    par(s, t, reg, noExiste("tblGruposPoblacionales", {{"strCodGrupoPob", "strCodGrupoPob"}}) + " AND s.strCodGrupoPob IS NOT NULL");
    par(s, t, reg, "COALESCE(s.strCodTipoApli, '') NOT IN ('A', 'D', 'R')");
    par(s, t, reg, "COALESCE(s.intNumApli, 0) <= 0");
    par(s, t, reg,
        "EXISTS (SELECT 1 FROM tblEsquemasVac e, tblGruposEdad_Todos g WHERE e.strCodVacuna = s.strCodVacuna AND "
        "e.strCodTipoApli = s.strCodTipoApli AND e.intValorApli = s.intNumApli AND g.strCodGrupoEdad = s.strCodGredad AND "
        "(CASE WHEN (g.strMediEdad_I = g.strMediEdad_F AND e.strMedida_Edad_I = e.strMedida_Edad_F AND e.intEdad_I >= "
        "g.intEdadIni AND e.intEdad_F <= g.intEdadFin) OR (g.strMediEdad_I = e.strMedida_Edad_I AND g.strMediEdad_F = "
        "e.strMedida_Edad_F AND e.intEdad_I >= g.intEdadIni AND e.intEdad_F <= g.intEdadFin) THEN 1 ELSE 0 END) = 0 AND "
        "(CASE WHEN g.strMediEdad_I = 'A' AND g.strMediEdad_F = 'A' AND ((e.strMedida_Edad_I = 'M' AND "
        "e.strMedida_Edad_F = 'M') OR (e.strMedida_Edad_I = 'D' AND e.strMedida_Edad_F = 'D') OR (e.strMedida_Edad_I = "
        "'D' AND e.strMedida_Edad_F = 'M')) AND s.strCodGredad <> '0000' THEN 1 ELSE 0 END) = 1)");
    par(s, t, reg, "EXISTS (SELECT 1 FROM tblGruposEdadXVac g WHERE g.strCodVacuna = s.strCodVacuna AND g.strCodGrupoEdad = "
                   "s.strCodGredad AND NOT g.logResumen)");
    // The pairing of user type and administrator is checked when both codes are filled in; a line
    // lacking one of them passes.
    par(s, t, reg, "NOT (s.strCodTipoUsr IS NULL OR TRIM(s.strCodTipoUsr) = '') AND NOT (s.strCodAdmin IS NULL OR "
                   "TRIM(s.strCodAdmin) = '') AND " +
                       noExiste("tblRegimenXEPS", {{"strCodTipoUsr", "strCodTipoUsr"}, {"strCodAdmin", "strCodAdmin"}}));
    // Finds an institution that exists but is not active. An unknown one was refused by the
    // earlier pair on the same four columns.
    par(s, t, reg, "EXISTS (SELECT 1 FROM tblPrestador r WHERE r.strCodPais = s.strCodPais AND r.strCodDepto = s.strCodDepto "
                   "AND r.strCodMpio = s.strCodMpio AND r.strCodPrestador = s.strCodPrestador AND NOT r.logActiva)");
    // Everything except the total is the key, both here and in the move below, so two lines
    // differing just in lngTotAplicadas are duplicates.
    par(s, t, reg, dup(t, menos(todas, {"lngTotAplicadas"}),
                       {"strCodEtnia", "strCodGrupoPob", "strSector"}));
    QStringList clave = menos(todas, {"lngTotAplicadas"});
    replaceInsert(s, "tblResumenVacXVac", clave, {"lngTotAplicadas"});
    return s;
}

// ---------------------------------------------------------------- rounds

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    // Refreshes the planner's statistics and writes out the pages dirtied by the generation, so
    // that this work does not fall into the timed rounds. PostgreSQL refuses VACUUM inside a
    // transaction, so none may be open here.
    if (gConexion.esServidor() &&
        (!gConexion.ejecutar(QStringLiteral("VACUUM ANALYZE")) || !gConexion.ejecutar(QStringLiteral("CHECKPOINT"))))
        return bench::fallo("asentar el registro");
    m.depto = generador::codigoDepartamento(0);
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis, %lld filas de resumen de dosis\n", m.letra, g.personas,
                 g.dosis, g.filasResumenDosis);
    return true;
}

enum class Que { Personas, Dosis, Resumen };

// Fills the staging table inside the transaction its caller has opened. The summary binds two
// values, the tag and then the department, in the order staging places them.
bool stage(Que q, const Motor& m)
{
    switch (q) {
    case Que::Personas: return gConexion.ejecutar(stagingPersonas(), {kUsuario});
    case Que::Dosis: return gConexion.ejecutar(stagingDosis(), {kUsuario});
    case Que::Resumen: return gConexion.ejecutar(stagingResumen(), {kUsuario, m.depto});
    }
    return false;
}

// Runs the program's side. The summary's years and months, 2013 to 2013 and 12 to 12, cover the
// month that stagingResumen copies.
bool transferir(Que q)
{
    switch (q) {
    case Que::Personas: return ModImportacion::ActualizartblUsuarios(1);
    case Que::Dosis: return ModImportacion::Insertar_Historias(true);
    case Que::Resumen: return ModImportacion::Transferir_Resumen(QStringLiteral("tblResumenVacXVac"), 2013, 2013, 12, 12);
    }
    return false;
}

// What a round leaves before its rollback: the rows of the destination and the
// refused lines. The program and the bare statements must leave as many.
qint64 filasDeLaRonda(Que q)
{
    // Packs two counts into one number for the comparison: 1200 rows and 35 refusals give
    // 1200000035. They stay apart while the refusals are under a million. It has to be read before
    // the rollback, which takes both counts away.
    const char* destino = q == Que::Personas ? "tblUsuarios" : q == Que::Dosis ? "tblHistoria_Vac" : "tblResumenVacXVac";
    return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(destino)).toLongLong() * 1000000 +
           gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = ?"), {kUsuario})
               .toLongLong();
}

// The name leaves out which side ran, so the program and the bare SQL report their rows to
// mismasFilas under the same key.
std::string medida(const Motor& m, Que q)
{
    return std::string(q == Que::Personas ? "Personas/" : q == Que::Dosis ? "Dosis/" : "ResumenDepartamento/") + m.letra;
}

void BM_Transferencia(benchmark::State& state, Motor* m, Que q)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // The program's transfer reads its user from this global, which must equal the tag of the
    // staged rows.
    gUsuario = kUsuario;
    qint64 filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The staging goes in the same transaction as the transfer, so one rollback undoes both
        // and the next round starts from the same registry.
        const bool listo = gConexion.iniciarTransaccion() && stage(q, *m);
        state.ResumeTiming();
        const bool hecho = listo && transferir(q);
        state.PauseTiming();
        const qint64 n = hecho ? filasDeLaRonda(q) : 0;
        // Runs after a failure as well, so no open transaction is left behind for the next
        // benchmark.
        gConexion.revertirTransaccion();
        state.ResumeTiming();
        if (!hecho) {
            state.SkipWithError(qPrintable(ModImportacion::UbicacionFallo() + Err().descripcion));
            break;
        }
        filas = n;
    }
    bench::mismasFilas(state, medida(*m, q), filas);
}

void BM_Transferencia_SQL(benchmark::State& state, Motor* m, Que q)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // Built on the shared connection, so its statements run inside the transaction opened through
    // gConexion and see the staged rows.
    bench::Nativa nativa(gConexion);
    const QStringList sentencias = q == Que::Personas ? basePersonas() : q == Que::Dosis ? baseDosis() : baseResumen();
    std::vector<int> n;
    std::vector<std::vector<QByteArray>> valores;
    for (const QString& s : sentencias) {
        n.push_back(nativa.preparar(s));
        // One copy of the tag per question mark, kept at the same index as the statement. The
        // count is textual, so a question mark inside a literal would be taken for a placeholder.
        valores.push_back(bench::valoresTexto(QVariantList(s.count(QLatin1Char('?')), kUsuario)));
        if (n.back() < 0 || !nativa.ok()) {
            state.SkipWithError(qPrintable(QStringLiteral("preparar: ") + s + QString::fromUtf8(nativa.error())));
            return;
        }
    }
    qint64 filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool listo = gConexion.iniciarTransaccion() && stage(q, *m);
        state.ResumeTiming();
        bool hecho = listo;
        // The statements run in list order and stop at the first failure, as the later ones rely
        // on what the earlier ones refused.
        for (size_t i = 0; hecho && i < n.size(); ++i)
            hecho = nativa.ejecutar(n[i], valores[i]);
        state.PauseTiming();
        const qint64 leidas = hecho ? filasDeLaRonda(q) : 0;
        gConexion.revertirTransaccion();
        state.ResumeTiming();
        if (!hecho) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
        filas = leidas;
    }
    bench::mismasFilas(state, medida(*m, q), filas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    // Fixes the program's day to the one written in the bare refusals, so the result does not
    // depend on when the benchmark runs.
    ModImportacion::establecerFechaActual(QDate(2014, 3, 6));
    // The temporary folder is deleted with this object, so it has to live until the runs at the
    // end of main are over.
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_transferencia"));
    for (auto& m : gMotores) {
        // An engine whose registry cannot be built is left out, and the others are still measured.
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        // Registers the program and its bare counterpart one after the other for each transfer, so
        // that the pair to compare appears together in the results.
        for (const auto& [nombre, q] : {std::pair{"Personas", Que::Personas}, std::pair{"Dosis", Que::Dosis},
                                        std::pair{"ResumenDepartamento", Que::Resumen}}) {
            benchmark::RegisterBenchmark((std::string(nombre) + sufijo).c_str(), BM_Transferencia, m.get(), q)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string(nombre) + "_SQL" + sufijo).c_str(), BM_Transferencia_SQL, m.get(), q)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
