// The national annex on a generated registry with annex doses, responsible adults
// and localities: the build of every person's row, the dose pass, the file of an
// institution and the listing of rejected rows, each beside bare SQL doing the same
// work on the same engine (the engine's own library, prepared once). The figures
// to compare are the ratios (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_anexo
#include "Codificacion.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "ImportacionAnexo2.h"
#include "ModAnexo2.h"
#include "NativoBase.h"
#include "ReglasDosisAnexo2.h"
#include "generador.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>

using namespace vk;
using namespace vk::ModAnexo2;

namespace {

// One engine under measurement, handed by pointer to each benchmark registered for it. `letra`
// picks the SQL dialect and goes into file and benchmark names, and `registro` tells the program
// and the bare connection what to open. The two counts stay at -1 until BM_Construir has run, and
// no real count equals -1, so BM_Construir_SQL can only match after it.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    qint64 filasAnexo = -1, filasErrores = -1;  // what the program's build left
};

// The rows of the annex and of its findings now.
bool contarConstruccion(qint64& anexo, qint64& errores)
{
    // Each query has its own flag, so a failure in either one makes the result false. The two
    // references are assigned even then, so callers must test the return value before using them.
    bool a = true, e = true;
    anexo = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2"), {}, &a).toLongLong();
    errores = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2_Err"), {}, &e).toLongLong();
    return a && e;
}

// Held through unique_ptr so that each Motor keeps its address when the vector grows or moves: the
// registered benchmarks keep the raw pointer until the run ends.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;
// Points at the temporary folder on main's stack; it is set before the first call of preparar,
// which writes the import file there.
QTemporaryDir* gCarpeta = nullptr;

// Every person of the registry, for the institution of the first generated one.
SeleccionAnexo2 seleccion()
{
    // With no provider in the registry the selection is returned as constructed. The SELECT's
    // order makes the choice repeatable, so the program and the bare statements work for the same
    // institution however often this is called.
    SeleccionAnexo2 s;
    const auto ips = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPrestador, strNomPrestador, strCodDepto, strCodMpio FROM tblPrestador "
                       "ORDER BY strCodPrestador"));
    if (ips) {
        s.codIps = ips->texto(0);
        s.nombreIps = ips->texto(1);
        // Department and municipality codes run together, for example "05" and "001" as "05001";
        // sentenciasConstruir cuts them apart again as two plus three characters.
        s.dptoMpioIps = ips->texto(2) + ips->texto(3);
    }
    return s;
}

// Leaves an engine ready for all the measures: the registry, the annex rows, their dose dates and
// the file to import, in that order, since each step reads what the one before wrote. The
// program's connection is still open on return, and main closes it.
bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    generador::OpcionesRegistro o;
    o.personas = personas;
    o.anexo = true;
    if (!bench::crearRegistro(m.letra, m.registro, o, &g))
        return false;
    ResultadoConstruccion r;
    // The dose pass runs only when the build succeeded, and before the export, so that the
    // exported file carries dose dates and the import's date checks have something to read.
    if (!Construir_Anexo2(seleccion(), false, false, nullptr, &r) || !CargarFechas_Vacunas(seleccion()))
        return bench::fallo("construir el anexo");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis; anexo: %lld filas, %lld rechazadas\n", m.letra,
                 g.personas, g.dosis, r.escritos, r.rechazados);
    // The institution file the import measures read, and a staging table to query.
    qint64 lineas = 0;
    // archivoImportar composes the same name; change both together or the import measures won't
    // find their file.
    const QString archivo = gCarpeta->filePath(QStringLiteral("Importar_%1.txt").arg(QLatin1Char(m.letra)));
    if (!Exportar_Anexo2(archivo, kModoInstitucion, seleccion(), &lineas))
        return bench::fallo("exportar el anexo");
    std::fprintf(stderr, "Archivo a importar %c: %lld lineas\n", m.letra, lineas);
    return true;
}

// Every benchmark that needs the program's connection calls this first, because the one before it
// may have closed the connection or left it on another engine.
bool usar(const Motor& m) { return bench::usarRegistro(m.letra, m.registro); }

// ------------------------------------------------------------------ the build

void BM_Construir(benchmark::State& state, Motor* m)
{
    // Opening the registry and reading the selection stay outside the loop, so only the build is
    // timed.
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    const SeleccionAnexo2 s = seleccion();
    ResultadoConstruccion r;
    for (auto _ : state)
        if (!Construir_Anexo2(s, false, false, nullptr, &r)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            return;
        }
    // Counted after the loop, from the tables, and kept in the Motor as the reference that
    // BM_Construir_SQL has to reach.
    if (!contarConstruccion(m->filasAnexo, m->filasErrores))
        return state.SkipWithError("contar las filas");
    state.counters["filas"] = double(m->filasAnexo);
    state.counters["hallazgos"] = double(m->filasErrores);
}

// The same rows and findings set-based: the findings of NU and CC minors, the rows of
// the persons whose document and birth date pass (the checks as SQL conditions), the
// findings of the others, and the removal of the CC minors, in one transaction.
QStringList sentenciasConstruir(bool servidor, const SeleccionAnexo2& s)
{
    const Dialecto d(servidor ? kMotorServidor : kMotorEscritorio);
    // The GLOB pattern finds any character that is not a digit, so '12A4' fails. An empty text has
    // no such character and would pass, hence the extra `<> ''`; the server's `+` already asks for
    // at least one digit.
    const QString digitos = servidor ? QStringLiteral("u.strNumDoc ~ '^[0-9]+$'")
                                     : QStringLiteral("u.strNumDoc NOT GLOB '*[^0-9]*' AND u.strNumDoc <> ''");
    // Looks at the shape only: four, two and two digits with slashes between them. Month and day
    // ranges are not examined here.
    const QString fecha = servidor ? QStringLiteral("u.dtmFecNac ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'")
                                   : QStringLiteral("u.dtmFecNac GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]'");
    // Accepted lengths per document type; a type outside the list passes with any length. Nine
    // characters fail for both RC (8, 10 or 11) and CC (3 to 8, or 10).
    const QString largo = QStringLiteral(
        "(u.strCodTipoId NOT IN ('RC','CC','CE','CN','PA','TI') OR (u.strCodTipoId = 'RC' AND length(u.strNumDoc) IN "
        "(8,10,11)) OR (u.strCodTipoId = 'CC' AND (length(u.strNumDoc) BETWEEN 3 AND 8 OR length(u.strNumDoc) = 10)) "
        "OR (u.strCodTipoId = 'CE' AND length(u.strNumDoc) = 6) OR (u.strCodTipoId = 'CN' AND length(u.strNumDoc) "
        "BETWEEN 8 AND 11) OR (u.strCodTipoId = 'PA' AND length(u.strNumDoc) = 16) OR (u.strCodTipoId = 'TI' AND "
        "length(u.strNumDoc) BETWEEN 10 AND 11))");
    // Used as it stands to choose the rows of the annex and negated to choose the findings, so for
    // non-null values a person falls on exactly one side.
    const QString bien = QStringLiteral("(%1 AND %2 AND %3)").arg(digitos, largo, fecha);
    // Prefix of the findings' INSERT statements. Each SELECT appended to it must give eleven
    // values in this column order.
    const QString err = QStringLiteral("INSERT INTO AnexoTecnico_2_Err (NombreIps, TipoDocVacunado, NumDocVacunado, "
                                       "DescripcionError, EDAD, TIPOEDAD, CodDepto, CodMpio, CodRegimen, CodAdmin, "
                                       "CodEtnia) ");
    // Age unit as the findings hold it: 1 becomes A, 2 becomes M, 3 becomes D, and another value
    // stays unchanged. The annex row itself keeps the unit as stored, which is why the last DELETE
    // compares TIPOEDAD with '1'.
    const QString letra = QStringLiteral("CASE u.strUnidadMediEdad WHEN '1' THEN 'A' WHEN '2' THEN 'M' WHEN '3' THEN "
                                         "'D' ELSE u.strUnidadMediEdad END");
    // One empty text per dose column. The INSERT into AnexoTecnico_2 names no columns, so the
    // number of these must match the table or every later value would shift.
    QString dosis;
    for (int k = 0; k < esquema::kNumColumnasDosisAnexo; ++k)
        dosis += QStringLiteral(", ''");
    // Turns yyyy/mm/dd into dd-mm-yyyy by position: from '2019/03/07' it takes '07' at 9, '03' at
    // 6 and '2019' at 1, giving '07-03-2019'.
    const QString fechaAnexo = d.concatenar({d.subcadena(QStringLiteral("u.dtmFecNac"), 9, 2), QStringLiteral("'-'"),
                                             d.subcadena(QStringLiteral("u.dtmFecNac"), 6, 2), QStringLiteral("'-'"),
                                             d.subcadena(QStringLiteral("u.dtmFecNac"), 1, 4)});
    const QString etnia = d.comoTexto(QStringLiteral("u.strCodEtnia"));
    // Shared by the INSERT of accepted rows and the findings of the others, so both see the same
    // persons. The LEFT JOINs keep those with no responsible adult, kinship or locality. NU
    // documents are left out here because the first findings statement already reports them.
    const QString desde = QStringLiteral(
        " FROM tblUsuarios u LEFT JOIN tblUsuarios_Resp r ON (u.strCodTipoId = r.strCodTipoId AND u.strNumDoc = "
        "r.strNumDoc) LEFT JOIN tblTiposParentesco p ON r.strCodParentesco = p.strCodParentesco LEFT JOIN "
        "tblLocalidades l ON (u.strCodPais = l.strCodPais AND u.strCodRegion = l.strCodRegion AND u.strCodDepto = "
        "l.strCodDepto AND u.strCodSubReg = l.strCodSubReg AND u.strCodMpio = l.strCodMpio AND u.strCodLocali = "
        "l.strCodLocali) WHERE u.logUsrActivo = TRUE AND u.strCodTipoId <> 'NU'");
    // The name is cut to 50 characters before its quotes are doubled. The other way round, the cut
    // could fall between the two quotes of a pair and end the SQL text early.
    const QString ips = QStringLiteral("'%1'").arg(s.nombreIps.left(50).replace(QLatin1Char('\''), QStringLiteral("''")));
    const QString depto = s.dptoMpioIps.left(2), mpio = s.dptoMpioIps.mid(2, 3);
    // The order matters. Both tables are emptied first, so repeated iterations don't pile up rows.
    // CC minors go into the annex with everyone else and are removed by the last statement, which
    // therefore has to follow the INSERT. An age in months or days counts as a minor whatever its
    // value: 20 months has unit 2. The first two findings read tblUsuarios without the active
    // filter that `desde` carries.
    return {
        QStringLiteral("DELETE FROM AnexoTecnico_2_Err"),
        err + QStringLiteral("SELECT %1, u.strCodTipoId, u.strNumDoc, 'Tipo Identificacion NU no es valido', "
                             "u.intValorEdad, %2, '', '', '', '', '0' FROM tblUsuarios u WHERE u.strCodTipoId = 'NU'")
                  .arg(ips, letra),
        err + QStringLiteral("SELECT %1, u.strCodTipoId, u.strNumDoc, 'Menor de edad con tipo documento CC', "
                             "u.intValorEdad, %2, '', '', '', '', '0' FROM tblUsuarios u WHERE u.strCodTipoId = 'CC' "
                             "AND ((u.strUnidadMediEdad = '1' AND u.intValorEdad < 18) OR u.strUnidadMediEdad <> '1')")
                  .arg(ips, letra),
        QStringLiteral("DELETE FROM AnexoTecnico_2"),
        QStringLiteral("INSERT INTO AnexoTecnico_2 SELECT 0, '%1', '%2', %3, u.strCodTipoId, u.strNumDoc, "
                       "u.strNombre1, u.strNombre2, u.strApellido1, u.strApellido2, %4, u.strSexo, u.strCodTipoUsr, "
                       "u.strCodAdmin, %5, %6, p.strNomParentesco, r.strCodTipoId_Resp, r.strNumDoc_Resp, "
                       "r.strNombre1_Resp, r.strNombre2_Resp, r.strApellido1_Resp, r.strApellido2_Resp, u.strCodDepto, "
                       "u.strCodMpio, u.strZona, l.strNomLocali, u.strDirUsu, %7, ''%8, u.intValorEdad, "
                       "u.strUnidadMediEdad")
                .arg(s.dptoMpioIps, s.codIps, ips, fechaAnexo, etnia, d.comoTexto(QStringLiteral("u.strCodGrupoPob")),
                     d.subcadena(QStringLiteral("u.strTelsUsu"), 1, 10), dosis) +
            desde + QStringLiteral(" AND ") + bien + QStringLiteral(" ORDER BY u.strCodTipoId, u.strNumDoc"),
        err + QStringLiteral("SELECT %1, u.strCodTipoId, u.strNumDoc, 'Numero de identificacion contiene letras', "
                             "u.intValorEdad, %2, '%3', '%4', u.strCodTipoUsr, u.strCodAdmin, %5")
                  .arg(ips, letra, depto, mpio, etnia) +
            desde + QStringLiteral(" AND NOT ") + bien,
        QStringLiteral("DELETE FROM AnexoTecnico_2 WHERE TipoDocVacunado = 'CC' AND ((TIPOEDAD = '1' AND EDAD < 18) "
                       "OR (TIPOEDAD <> '1'))"),
    };
}

// Times a fixed list of statements as one transaction per iteration on a bare connection.
// Everything is prepared before the first one runs, so each table named must already exist; a list
// that creates its own tables can't go through here.
void correrSentencias(benchmark::State& state, Motor* m, const QStringList& sql)
{
    bench::Nativa nativa(m->registro);
    std::vector<int> n;
    // Without a connection nothing is prepared and the index stays at -1, so the single check
    // below covers a failed connection and a failed statement alike.
    const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    const int fin = nativa.ok() ? nativa.preparar(QStringLiteral("COMMIT")) : -1;
    for (const QString& s : sql)
        n.push_back(nativa.ok() ? nativa.preparar(s) : -1);
    if (!nativa.ok() || inicio < 0 || fin < 0 || std::find(n.begin(), n.end(), -1) != n.end())
        return state.SkipWithError("preparar las sentencias");
    for (auto _ : state) {
        // After the first failure the `&&` skips the remaining statements and the `||` below skips
        // the COMMIT, so a partial result is never committed and the benchmark ends with the
        // engine's error.
        bool ok = nativa.ejecutar(inicio);
        for (int k : n)
            ok = ok && nativa.ejecutar(k);
        if (!ok || !nativa.ejecutar(fin)) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
}

void BM_Construir_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    // Built while the program's connection is open, since seleccion reads the provider through it.
    // The connection is closed right after, so that the bare one works on the registry alone.
    const QStringList sql = sentenciasConstruir(m->letra == kMotorServidor, seleccion());
    gConexion.cerrar();
    correrSentencias(state, m, sql);
    // The bare statements must leave the rows and findings the program left.
    qint64 anexo = 0, errores = 0;
    // correrSentencias has returned and its connection is gone; the program's connection is opened
    // again only to count.
    if (!usar(*m) || !contarConstruccion(anexo, errores))
        return state.SkipWithError("contar las filas");
    state.counters["filas"] = double(anexo);
    state.counters["hallazgos"] = double(errores);
    // Compares the numbers of rows and findings, not their contents. A difference marks the
    // benchmark as failed, because a ratio between unequal amounts of work would mean nothing.
    if (anexo != m->filasAnexo || errores != m->filasErrores)
        state.SkipWithError(qPrintable(QStringLiteral("el anexo bare difiere: %1 filas y %2 hallazgos, el programa %3 y %4")
                                           .arg(anexo)
                                           .arg(errores)
                                           .arg(m->filasAnexo)
                                           .arg(m->filasErrores)));
}

// ------------------------------------------------------------------ the dose pass

void BM_Fechas(benchmark::State& state, Motor* m)
{
    // Works on the annex rows already in the table, so a build must have run before; the
    // registration order in main sees to that.
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    const SeleccionAnexo2 s = seleccion();
    qint64 n = 0;
    for (auto _ : state)
        if (!CargarFechas_Vacunas(s, nullptr, &n)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    // `n` is set by each pass, so the counter shows the last pass and not a sum over the
    // iterations.
    state.counters["personas"] = double(n);
}

// One grouped pivot of the persons' doses (a column per rule) and one UPDATE from it.
void BM_Fechas_SQL(benchmark::State& state, Motor* m)
{
    const Dialecto d(m->letra);
    // The same change of form as for the birth date: a dose of '2021/11/04' is written
    // '04-11-2021'.
    const QString f = d.concatenar({d.subcadena(QStringLiteral("h.strFechaVacuna"), 9, 2), QStringLiteral("'-'"),
                                    d.subcadena(QStringLiteral("h.strFechaVacuna"), 6, 2), QStringLiteral("'-'"),
                                    d.subcadena(QStringLiteral("h.strFechaVacuna"), 1, 4)});
    // Both lists are filled in the order of kReglasDosisAnexo, the order in which the columns of
    // vk_pivote are defined too. The INSERT into that table goes by position, so the loops must
    // keep walking the same rules in the same order.
    QStringList pivote, asignar;
    for (const ReglaDosisAnexo& r : kReglasDosisAnexo) {
        const QString c = QString::fromUtf8(r.columna);
        // The two-argument arg fills %1 and %2 in one go, and the next call fills the %3 that is
        // left.
        QString cond = QStringLiteral("h.strCodVacuna = '%1' AND h.strCodTipoApli = '%2' AND h.intValorApli = %3")
                           .arg(QLatin1String(r.vacuna), QString(QLatin1Char(r.tipo)))
                           .arg(r.numero);
        // A rule with no `biologico` accepts the dose whatever its product.
        if (r.biologico)
            cond += QStringLiteral(" AND h.strCodBiol = '%1'").arg(QLatin1String(r.biologico));
        // For a given person the CASE is NULL on each dose that doesn't meet the rule, and MAX
        // ignores NULLs. With three doses of which one matches, the result is that one's date;
        // with none it is NULL.
        pivote << QStringLiteral("MAX(CASE WHEN %1 THEN %2 END)").arg(cond, f);
        // A person without the dose gets '' and not NULL, the value the build leaves in these
        // columns; a date from an earlier pass is overwritten as well.
        asignar << QStringLiteral("%1 = COALESCE(t.%1, '')").arg(c);
    }
    // The pivot's table is made once, outside the measure.
    QStringList definicion;
    // Ten characters hold a date as dd-mm-yyyy.
    for (const ReglaDosisAnexo& r : kReglasDosisAnexo)
        definicion << QString::fromUtf8(r.columna) + QStringLiteral(" VARCHAR(10)");
    // Dropped first in case it is left over from before. It has to exist before correrSentencias,
    // which prepares the statements that name it ahead of running any.
    if (!usar(*m) || !gConexion.eliminarTablaSiExiste(QStringLiteral("vk_pivote")) ||
        !gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_pivote (ips VARCHAR(12), tipo VARCHAR(2), num VARCHAR(20), ") +
                            definicion.join(QStringLiteral(", ")) + QLatin1Char(')')))
        return state.SkipWithError("crear la tabla del pivote");
    // The LEFT JOIN keeps persons without doses in the pivot, so the UPDATE reaches them too.
    // Grouping by institution, document type and number gives one pivot row per key, and the
    // UPDATE joins on those same three columns, so no annex row finds two sources.
    const QStringList sql{
        QStringLiteral("DELETE FROM vk_pivote"),
        QStringLiteral("INSERT INTO vk_pivote SELECT a.CodigoIps, a.TipoDocVacunado, a.NumDocVacunado, ") +
            pivote.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM AnexoTecnico_2 a LEFT JOIN tblHistoria_Vac h ON (h.strNumDoc = a.NumDocVacunado AND "
                           "h.strCodTipoId = a.TipoDocVacunado) GROUP BY a.CodigoIps, a.TipoDocVacunado, "
                           "a.NumDocVacunado"),
        QStringLiteral("UPDATE AnexoTecnico_2 SET ") + asignar.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM vk_pivote t WHERE AnexoTecnico_2.CodigoIps = t.ips AND "
                           "AnexoTecnico_2.TipoDocVacunado = t.tipo AND AnexoTecnico_2.NumDocVacunado = t.num"),
    };
    gConexion.cerrar();
    correrSentencias(state, m, sql);
}

// ------------------------------------------------------------------ the file

void BM_Exportar(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    const SeleccionAnexo2 s = seleccion();
    // A name apart from the import file and the bare export, so this measure replaces neither of
    // them; each iteration writes the same file again.
    const QString ruta = gCarpeta->filePath(QStringLiteral("Anexo2_%1.txt").arg(QLatin1Char(m->letra)));
    qint64 n = 0;
    for (auto _ : state)
        if (!Exportar_Anexo2(ruta, kModoInstitucion, s, &n)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    state.counters["lineas"] = double(n);
}

// The same rows in the same order, written with the same bytes.
void BM_Exportar_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    const SeleccionAnexo2 s = seleccion();
    QStringList columnas;
    // The names are listed one by one to fix the order of the result: the loop below treats
    // columns 0 and 16 by position.
    for (const Columna& c : buscarTabla(QStringLiteral("AnexoTecnico_2"))->columnas())
        columnas << c.nombre;
    // The column names and the selection are already in hand, so the program's connection can go
    // before the bare one opens.
    gConexion.cerrar();
    bench::Nativa nativa(m->registro);
    const int q = nativa.ok() ? nativa.preparar(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                                                QStringLiteral(" FROM AnexoTecnico_2 WHERE CodigoIps = ? ORDER BY "
                                                               "CodigoIps, TipoDocVacunado, NumDocVacunado"))
                              : -1;
    if (q < 0)
        return state.SkipWithError("preparar la consulta");
    const auto valores = bench::valoresTexto({s.codIps});
    const QString ruta = gCarpeta->filePath(QStringLiteral("Anexo2_SQL_%1.txt").arg(QLatin1Char(m->letra)));
    // Opening, writing and closing the file all count. The QFile is destroyed at the end of the
    // body, so its buffer is flushed within the iteration.
    for (auto _ : state) {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("abrir el archivo");
            break;
        }
        qint64 n = 0;
        nativa.ejecutar(q, valores, [&](auto&& col, int cols) {
            ++n;
            QString linea;
            for (int i = 0; i < cols; ++i) {
                if (i)
                    linea += u'\t';
                // Column 0 is stored as 0 by the bare build, so the file gets the running line
                // number in its place: 1 for the first row, 2 for the next.
                QString v = i == 0 ? QString::number(n) : QString::fromUtf8(col(i));
                // An empty value is written as one space, so two tabs never stand side by side.
                if (v.isEmpty())
                    v = QStringLiteral(" ");
                // Column 16 is the kinship name, the seventeenth value of the build's INSERT.
                // 'MADRE' and a blank stay, and any other becomes 'OTRO', so 'PADRE' is written
                // 'OTRO'. The test compares with a space, so it must come after the replacement of
                // empty values.
                if (i == 16 && v != QLatin1String(" ") && v != QLatin1String("MADRE"))
                    v = QStringLiteral("OTRO");
                linea += v;
            }
            // The line is assembled as Unicode and converted once, with its CR LF, into the
            // Windows-1252 bytes of the file.
            linea += QStringLiteral("\r\n");
            f.write(aWindows1252(linea));
        });
    }
}

// ------------------------------------------------------------------ rejected rows

void BM_Listado(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    // BM_Listado_SQL asks for the query with these same arguments; change both together, or the
    // ratio would compare two different listings.
    const CondicionSql c = ConsultaInconsistencias(true, 1, 17, QStringLiteral("A"));
    qint64 n = 0;
    for (auto _ : state) {
        const Filas f = gConexion.consultar(c.texto, c.valores);
        n = f.size();
        // Keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(n);
    }
    state.counters["filas"] = double(n);
}

// Runs the program's own query text and values on the bare connection, so the ratio shows what
// reading through gConexion adds and not a difference between queries.
void BM_Listado_SQL(benchmark::State& state, Motor* m)
{
    const CondicionSql c = ConsultaInconsistencias(true, 1, 17, QStringLiteral("A"));
    gConexion.cerrar();
    bench::Nativa nativa(m->registro);
    const int q = nativa.ok() ? nativa.preparar(c.texto) : -1;
    if (q < 0)
        return state.SkipWithError("preparar la consulta");
    const auto valores = bench::valoresTexto(c.valores);
    for (auto _ : state) {
        qint64 n = 0;
        nativa.ejecutar(q, valores, [&](auto&& col, int cols) {
            // Touches every column of every row, so the values are really fetched, as they are
            // when the program fills its rows.
            for (int i = 0; i < cols; ++i)
                n += QByteArray(col(i)).size();
        });
        benchmark::DoNotOptimize(n);
    }
}

// ------------------------------------------------------------------ the import

// The institution file of the registry, written once by the export, is loaded
// with its checks into an empty staging table (emptied outside the timing).
QString archivoImportar(const Motor& m)
{
    return gCarpeta->filePath(QStringLiteral("Importar_%1.txt").arg(QLatin1Char(m.letra)));
}

// Goes through gConexion, which must be open. Without it the bare inserts of a second iteration
// would land on top of the first and the final counts would be multiples.
bool vaciarStaging()
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2_import")) &&
           gConexion.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2_Err_import"));
}

// The staged rows and findings of the import now.
bool contarImportacion(qint64& staged, qint64& hallazgos)
{
    bool a = true, e = true;
    // Counts all rows whatever their STRGUI, which equals the import's own rows only because both
    // tables were emptied before it.
    staged = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2_import"), {}, &a).toLongLong();
    hallazgos = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2_Err_import"), {}, &e).toLongLong();
    return a && e;
}

void BM_Importar(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    ModImportacion::PeticionImportacionAnexo2 p;
    p.ruta = archivoImportar(*m);
    p.total = false;
    p.accion = ModImportacion::AccionAnexo2::Rechazar;
    // Done once, ahead of the loop: the count travels inside the request to each import, so its
    // cost is not in the measure.
    if (!ModImportacion::ContarArchivoAnexo2(p.ruta, p.conteo))
        return state.SkipWithError("contar el archivo");
    ModImportacion::ResultadoImportacionAnexo2 r;
    // The staging part: up to the start of the checks.
    QElapsedTimer reloj;
    // Milliseconds summed over all the iterations. The callback adds the time elapsed when the
    // checks begin, and the division further down gives the mean: 400, 420 and 440 ms add up to
    // 1260 and are shown as 420.
    qint64 escalonado = 0;
    ModImportacion::AvisosImportacion avisos;
    avisos.alVerificar = [&] { escalonado += reloj.elapsed(); };
    for (auto _ : state) {
        state.PauseTiming();
        // The result is kept and tested only after the timer resumes, so a failed emptying ends
        // the benchmark through the same path as a failed import.
        const bool vacio = vaciarStaging();
        state.ResumeTiming();
        reloj.start();
        if (!vacio || !ModImportacion::ImportarAnexo2(p, r, avisos, gConexion, QStringLiteral("BENCH"))) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    qint64 staged = 0, hallazgos = 0;
    if (!contarImportacion(staged, hallazgos))
        return state.SkipWithError("contar las filas");
    // BM_Importar_SQL passes the same two keys, so the counts of the program and of the bare
    // import meet under one name.
    bench::mismasFilas(state, std::string("Importar/") + m->letra, staged);
    bench::mismasFilas(state, std::string("ImportarHallazgos/") + m->letra, hallazgos);
    // The qMax avoids a division by zero when no iteration has been completed.
    state.counters["escalonado_ms"] = double(escalonado) / double(qMax<qint64>(1, state.iterations()));
    state.counters["lineas"] = double(r.leidas);
    state.counters["cargadas"] = double(r.cargadas);
    // `leidas` is the count of one import, and this flag makes the library multiply it by the
    // iterations before dividing by the time: 100000 lines, three times in 6 s, give 50000 lines
    // per second.
    state.counters["lineas/s"] = benchmark::Counter(double(r.leidas), benchmark::Counter::kIsIterationInvariantRate);
}

// The check pass set-based over the user's staged rows, each statement with its
// values: the document findings (the first rule a row breaks, in the program's
// order) and the removal of those rows; then, in one statement, the findings of
// every date column (malformed, or a dose before birth) and the removal of the
// rows with a malformed date. (The program stops at a row's first malformed date;
// these statements record every one, which differs only on rows with two, and the
// generated file has none: the rows are counted against the program's.)
struct Sentencia {
    // A statement and what it binds: `valores` must follow the order of the `?` marks in `texto`,
    // one for each.
    QString texto;
    std::vector<QByteArray> valores;
};
std::vector<Sentencia> sentenciasChequeos(bool servidor)
{
    // The tag that both imports write into STRGUI. With another text here the checks would select
    // no row.
    const QByteArray usuario("BENCH");
    // Twelve columns, with STRGUI last; every SELECT that follows this prefix must supply them all
    // in this order.
    const QString err = QStringLiteral("INSERT INTO AnexoTecnico_2_Err_import (NombreIps, TipoDocVacunado, "
                                       "NumDocVacunado, DescripcionError, EDAD, TIPOEDAD, CodDepto, CodMpio, "
                                       "CodRegimen, CodAdmin, CodEtnia, STRGUI) ");
    const QString letra = QStringLiteral("CASE TIPOEDAD WHEN '1' THEN 'A' WHEN '2' THEN 'M' WHEN '3' THEN 'D' ELSE "
                                         "TIPOEDAD END");
    // Tests for exactly n digits. For n = 2 the server gets '^[0-9]{2}$' and SQLite the pattern
    // '[0-9][0-9]'.
    const auto digitos = [&](const QString& e, int n) {
        return servidor ? QStringLiteral("%1 ~ '^[0-9]{%2}$'").arg(e).arg(n)
                        : QStringLiteral("%1 GLOB '%2'").arg(e, QStringLiteral("[0-9]").repeated(n));
    };
    // The rule below negates this. On the server a NULL document would make the match NULL and its
    // negation NULL too, so COALESCE turns it into false and the rule applies.
    const QString soloDigitos = servidor ? QStringLiteral("COALESCE(NumDocVacunado ~ '^[0-9]+$', FALSE)")
                                         : QStringLiteral("(NumDocVacunado <> '' AND NumDocVacunado NOT GLOB '*[^0-9]*')");
    // The rules in order, each with its message.
    QList<QPair<QString, QString>> reglas{
        {QStringLiteral("TipoDocVacunado = 'NU'"), QStringLiteral("Tipo Identificacion NU no es valido")},
        {QStringLiteral("(TipoDocVacunado = 'CC' AND TIPOEDAD IS NOT NULL AND (TIPOEDAD <> '1' OR EDAD < 18))"),
         QStringLiteral("Menor de edad con tipo documento CC")},
        {QStringLiteral("COALESCE(TRIM(FechaNacVacunado), '') = ''"), QStringLiteral("Fecha de nacimiento vacía")},
        {QStringLiteral("NOT ") + soloDigitos, QStringLiteral("Numero de identificacion contiene letras")}};
    // Each condition describes a wrong length, the reverse of `largo` in the build. They are added
    // after the general rules, so a CE document '12AB' is reported for its letters and not for its
    // four characters.
    const QList<std::tuple<const char*, const char*>> largos{
        {"RC", "(length(NumDocVacunado) < 8 OR length(NumDocVacunado) = 9 OR length(NumDocVacunado) > 11)"},
        {"CC", "(length(NumDocVacunado) < 3 OR length(NumDocVacunado) = 9 OR length(NumDocVacunado) > 10)"},
        {"CE", "(length(NumDocVacunado) <> 6)"},
        {"CN", "(length(NumDocVacunado) < 8 OR length(NumDocVacunado) > 11)"},
        {"PA", "(length(NumDocVacunado) <> 16)"},
        {"TI", "(length(NumDocVacunado) < 10 OR length(NumDocVacunado) > 11)"}};
    for (const auto& [tipo, condicion] : largos)
        reglas.append({QStringLiteral("(TipoDocVacunado = '%1' AND %2)").arg(QLatin1String(tipo), QLatin1String(condicion)),
                       ModUsrVacunacion::MensajeLongitudImportacion(QLatin1String(tipo))});
    // `cuando`, `alguna` and `mensajes` grow together, one entry per rule. CASE stops at the first
    // true branch, so the order of the rules decides which message a row gets, and the nth message
    // belongs to the nth `?`. The CAST gives the placeholder a definite type.
    QStringList cuando, alguna;
    std::vector<QByteArray> mensajes;
    for (const auto& [condicion, mensaje] : reglas) {
        cuando << QStringLiteral("WHEN ") + condicion + QStringLiteral(" THEN CAST(? AS VARCHAR(200))");
        alguna << condicion;
        mensajes.push_back(mensaje.toUtf8());
    }
    // The INSERT of findings and the DELETE share this text, so the rows removed are exactly those
    // just reported.
    const QString donde = QStringLiteral(" FROM AnexoTecnico_2_import WHERE STRGUI = ? AND (") +
                          alguna.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    std::vector<Sentencia> r;
    Sentencia documentos{err + QStringLiteral("SELECT NombreIps, TipoDocVacunado, NumDocVacunado, CASE ") +
                             cuando.join(u' ') + QStringLiteral(" END, EDAD, ") + letra +
                             QStringLiteral(", '', '', '', '', '0', STRGUI") + donde,
                         mensajes};
    // The user comes after the messages because its `?` stands in the WHERE clause, behind those
    // of the CASE in the select list.
    documentos.valores.push_back(usuario);
    r.push_back(documentos);
    r.push_back({QStringLiteral("DELETE") + donde, {usuario}});

    // A date of the annex form: dd-mm-yyyy, day up to 31, month up to 12.
    const auto malformada = [&](const QString& c) {
        // A blank date is not malformed. The inner CASE is there because SQL doesn't promise to
        // evaluate AND from left to right: without it a CAST could meet letters and stop the
        // server with an error. '15-13-2020' is malformed by its month and '2020-01-05' by its
        // third character, while '31-02-2020' passes, as only the limits 31 and 12 are applied.
        return QStringLiteral("(TRIM(%1) <> '' AND NOT (length(%1) >= 10 AND substr(%1, 3, 1) = '-' AND substr(%1, 6, "
                              "1) = '-' AND %2 AND %3 AND CASE WHEN %2 AND %3 THEN CAST(substr(%1, 1, 2) AS INTEGER) "
                              "<= 31 AND CAST(substr(%1, 4, 2) AS INTEGER) <= 12 ELSE FALSE END))")
            .arg(c, digitos(QStringLiteral("substr(%1, 1, 2)").arg(c), 2),
                 digitos(QStringLiteral("substr(%1, 4, 2)").arg(c), 2));
    };
    const auto amd = [](const QString& c) {
        // Puts the year first so that comparing texts compares dates. As dd-mm-yyyy, '05-03-2019'
        // would sort before '20-01-2018'; as '2019/03/05' and '2018/01/20' the order is right.
        return QStringLiteral("(substr(%1, 7, 4) || '/' || substr(%1, 4, 2) || '/' || substr(%1, 1, 2))").arg(c);
    };
    const QString nac = QStringLiteral("FechaNacVacunado");
    // One reading of the rows keeps those with any finding in a work table; each
    // check then reads only those.
    const QString fila = QStringLiteral(", EDAD, ") + letra +
                         QStringLiteral(", substr(DptoMpioIps, 1, 2), substr(DptoMpioIps, 3, 3), RegimenVacunado, "
                                        "CodAdminVacunado, EtniaVacunado, STRGUI FROM tmpBenchChequeos WHERE ");
    // `malas` holds only the malformed dates and decides which rows are deleted. `alguno` adds the
    // doses before birth and decides which rows enter the work table, so a row whose only finding
    // is an early dose is reported but stays staged.
    QStringList ramas, malas, alguno;
    Sentencia fechas;
    const QStringList columnas = QStringList{nac} + ModUsrVacunacion::ColumnasDosisAnexo2();
    for (const QString& c : columnas) {
        ramas << QStringLiteral("SELECT NombreIps, TipoDocVacunado, NumDocVacunado, CAST(? AS VARCHAR(200))") + fila +
                     malformada(c);
        // Added right after its branch: the branches are joined in this order, so their `?` marks
        // and these values have to stay in step.
        fechas.valores.push_back(ModUsrVacunacion::MensajeFormatoFechaAnexo(c).toUtf8());
        malas << malformada(c);
        alguno << malformada(c);
        // The birth date only has its form checked; it can't precede itself.
        if (c == nac)
            continue;
        // Applies only when both dates are filled. Born 10-05-2020 with a dose on 09-05-2020
        // compares '2020/05/09' < '2020/05/10' and gives a finding; a dose on the day of birth
        // gives none.
        const QString antes = QStringLiteral("(TRIM(%1) <> '' AND COALESCE(TRIM(%2), '') <> '' AND %3 < %4)")
                                  .arg(c, nac, amd(c), amd(nac));
        ramas << QStringLiteral("SELECT NombreIps, TipoDocVacunado, NumDocVacunado, CAST(? AS VARCHAR(200))") + fila +
                     antes;
        fechas.valores.push_back(ModUsrVacunacion::MensajeFechaAntesDeNacimiento(c).toUtf8());
        alguno << antes;
    }
    // `WHERE 1 = 0` copies the columns and no rows. The next statements name this table, so they
    // can't be prepared until this one has run.
    r.push_back({QStringLiteral("CREATE TEMP TABLE tmpBenchChequeos AS SELECT * FROM AnexoTecnico_2_import WHERE 1 = 0"),
                 {}});
    r.push_back({QStringLiteral("INSERT INTO tmpBenchChequeos SELECT * FROM AnexoTecnico_2_import WHERE STRGUI = ? AND (") +
                     alguno.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                 {usuario}});
    // UNION ALL keeps one finding for each column at fault: a row with three early doses gives
    // three findings.
    fechas.texto = err + ramas.join(QStringLiteral(" UNION ALL "));
    r.push_back(fechas);
    r.push_back({QStringLiteral("DELETE FROM AnexoTecnico_2_import WHERE STRGUI = ? AND (") +
                     malas.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                 {usuario}});
    r.push_back({QStringLiteral("DROP TABLE tmpBenchChequeos"), {}});
    return r;
}

// Bare: the same file read, each line turned into UTF-8 once and split in place (its
// fields bound as they lie in the line: one prepared 113-value insert per line on
// SQLite, one COPY on the server), and the check pass as set-based statements, in
// one transaction. The staged rows and findings are then counted against the
// program's.
void BM_Importar_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    // The column list ends with STRGUI, after the 112 fields of the file. The constants 112, 113
    // and 110 in the line splitter depend on this layout and must change along with it.
    const QStringList columnas = ModImportacion::ColumnasAnexo2() + QStringList{QStringLiteral("STRGUI")};
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString ruta = archivoImportar(*m);
    const QByteArray etiqueta("BENCH");
    QElapsedTimer reloj;
    qint64 escalonado = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The tables are emptied through the program's connection, which is then closed, all with
        // the timer paused, so each iteration starts from empty tables with the bare connection
        // alone on them.
        const bool vacio = usar(*m) && vaciarStaging();
        gConexion.cerrar();
        state.ResumeTiming();
        // Connecting and preparing fall inside the benchmark's time but before `reloj` starts, so
        // they don't count in escalonado_ms.
        bench::Nativa nativa(m->registro);
        const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
        const int fin = nativa.ok() ? nativa.preparar(QStringLiteral("COMMIT")) : -1;
        const std::vector<Sentencia> chequeos = sentenciasChequeos(m->letra == kMotorServidor);
        // On the server this stays at -1 as a matter of course, since the rows go in by COPY.
        const int insertar = nativa.ok() && !m->registro.archivo.isEmpty() && m->letra == kMotorEscritorio
                                 ? nativa.preparar(QStringLiteral("INSERT INTO AnexoTecnico_2_import (") +
                                                   columnas.join(u',') + QStringLiteral(") VALUES (") +
                                                   marcas.join(u',') + QLatin1Char(')'))
                                 : -1;
        QFile f(ruta);
        if (!vacio || inicio < 0 || fin < 0 || !f.open(QIODevice::ReadOnly)) {
            state.SkipWithError(nativa.error().isEmpty() ? "preparar" : nativa.error().constData());
            break;
        }
        reloj.start();
        bool ok = nativa.ejecutar(inicio);
        // The next line of the file in UTF-8 and its first 112 fields as views of it
        // (a blank number is NULL, an empty text ''), the user's tag last.
        QByteArray utf8;
        // The fields are views into `utf8` and own no bytes. The next call of `siguiente` replaces
        // that buffer, so a line must be bound or copied out before the following one is read.
        std::vector<QByteArray> campos(113);
        auto siguiente = [&]() {
            if (f.atEnd())
                return false;
            QByteArray b = f.readLine();
            // The line end is removed in two steps, so CR LF, a lone LF and a last line with no
            // ending all leave the same text.
            if (b.endsWith('\n'))
                b.chop(1);
            if (b.endsWith('\r'))
                b.chop(1);
            // Splitting after the conversion is correct because in UTF-8 the tab byte never occurs
            // inside a longer character.
            utf8 = desdeWindows1252(b).toUtf8();
            const char* p = utf8.constData();
            const char* const fin = p + utf8.size();
            for (int i = 0; i < 112; ++i) {
                // When no tab is left the field runs to the end of the line and `p` stays there,
                // so the fields missing from a short line come out empty. Anything beyond the
                // 112th field is ignored.
                const char* tab = static_cast<const char*>(std::memchr(p, '\t', size_t(fin - p)));
                const char* const hasta = tab ? tab : fin;
                // Fields 0 and 110 are the numbers: the line number and the age, next to last of
                // the 112. Left blank they become a null QByteArray, meaning NULL. A blank text
                // gets a view with a non-null pointer and length zero, so it remains ''.
                const bool numero = i == 0 || i == 110;
                campos[size_t(i)] = numero && hasta == p ? QByteArray() : QByteArray::fromRawData(p ? p : "", hasta - p);
                p = tab ? tab + 1 : fin;
            }
            campos[112] = QByteArray::fromRawData(etiqueta.constData(), etiqueta.size());
            return true;
        };
        if (m->letra == kMotorServidor) {
            // COPY on the bare connection, inside its transaction.
            ok = ok && nativa.copiar(QStringLiteral("COPY AnexoTecnico_2_import (") + columnas.join(u',') +
                                         QStringLiteral(") FROM STDIN"),
                                     [&](QByteArray& linea) {
                                         // Returning false ends the COPY once the file has been
                                         // read.
                                         if (!siguiente())
                                             return false;
                                         linea.clear();
                                         for (size_t i = 0; i < campos.size(); ++i) {
                                             if (i)
                                                 linea += '\t';
                                             // COPY's text format writes NULL as \N; an empty
                                             // field between tabs would be an empty text.
                                             if (campos[i].isNull())
                                                 linea += "\\N";
                                             else
                                                 bench::campoCopiaVista(linea, campos[i]);
                                         }
                                         linea += '\n';
                                         return true;
                                     });
        } else {
            // Each insert is executed before `siguiente` runs again, while the views still point
            // at the current line. The first failure ends the loop.
            while (ok && siguiente())
                ok = nativa.ejecutar(insertar, campos);
        }
        // Read before the first check, the same point at which BM_Importar takes its time through
        // alVerificar, so the two escalonado_ms figures cover the same stretch.
        escalonado += reloj.elapsed();
        // Each prepared when it runs: the work table exists only from the first.
        for (const Sentencia& q : chequeos) {
            const int n = ok ? nativa.preparar(q.texto) : -1;
            // Once one statement fails, the rest are neither prepared nor executed, and the COMMIT
            // below is skipped.
            ok = n >= 0 && nativa.ejecutar(n, q.valores);
        }
        if (!ok || !nativa.ejecutar(fin)) {
            state.SkipWithError(nativa.error().isEmpty() ? "importar" : nativa.error().constData());
            break;
        }
    }
    state.counters["escalonado_ms"] = double(escalonado) / double(qMax<qint64>(1, state.iterations()));
    qint64 staged = 0, hallazgos = 0;
    // Counts what the last iteration left, on the program's connection, since the bare one ended
    // with that iteration.
    if (!usar(*m) || !contarImportacion(staged, hallazgos))
        return state.SkipWithError("contar las filas");
    bench::mismasFilas(state, std::string("Importar/") + m->letra, staged);
    bench::mismasFilas(state, std::string("ImportarHallazgos/") + m->letra, hallazgos);
}

// ------------------------------------------------------------------ duplicates of the imported annex

void BM_Duplicados(benchmark::State& state, Motor* m)
{
    if (!usar(*m))
        return state.SkipWithError("abrir el registro");
    // The query looks at the imported annex, so its result depends on the rows the import measures
    // left staged; that is why these two are registered after them.
    const CondicionSql c = ModImportacion::ConsultaInconsistenciasAnexo2(ModImportacion::TipoInconsistencia::Duplicados,
                                                                         true, {}, {});
    qint64 n = 0;
    for (auto _ : state) {
        // Tells a failed query from one that finds no duplicates, as both would give zero rows.
        bool ok = true;
        const Filas f = gConexion.consultar(c.texto, c.valores, &ok);
        if (!ok) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        n = f.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["grupos"] = double(n);
}

void BM_Duplicados_SQL(benchmark::State& state, Motor* m)
{
    const CondicionSql c = ModImportacion::ConsultaInconsistenciasAnexo2(ModImportacion::TipoInconsistencia::Duplicados,
                                                                         true, {}, {});
    gConexion.cerrar();
    bench::Nativa nativa(m->registro);
    const int q = nativa.ok() ? nativa.preparar(c.texto) : -1;
    if (q < 0)
        return state.SkipWithError("preparar la consulta");
    for (auto _ : state) {
        qint64 n = 0;
        // Executed with no values, so the text obtained with these arguments must contain no
        // placeholder.
        nativa.ejecutar(q, {}, [&](auto&& col, int cols) {
            for (int i = 0; i < cols; ++i)
                n += QByteArray(col(i)).size();
        });
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Takes the library's own options out of argv; whatever remains is unknown to it and ends the
    // program before any registry is generated.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Installed before the registries are prepared, so it covers the preparation as well as the
    // measures. It lives on main's stack, which lasts until the run is over.
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    QTemporaryDir carpeta;
    gCarpeta = &carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_anexo"));
    for (auto& m : gMotores) {
        // An engine that can't be prepared registers no benchmarks, and the others go on.
        if (!preparar(*m, personas))
            continue;
        // Closed so that no measure starts on a connection left over from the preparation.
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        const auto registrar = [&](const char* nombre, void (*f)(benchmark::State&, Motor*)) {
            // Three fixed iterations, because each one rebuilds or reloads a whole registry and
            // the library would otherwise choose the number itself.
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), f, m.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        };
        // The library runs these in the order registered, and the measures rely on it: Construir
        // sets the counts that Construir_SQL checks, the dose pass and the exports read the rows
        // built, and Duplicados reads what the imports staged.
        registrar("Construir", BM_Construir);
        registrar("Construir_SQL", BM_Construir_SQL);
        registrar("Fechas", BM_Fechas);
        registrar("Fechas_SQL", BM_Fechas_SQL);
        registrar("Exportar", BM_Exportar);
        registrar("Exportar_SQL", BM_Exportar_SQL);
        registrar("Listado", BM_Listado);
        registrar("Listado_SQL", BM_Listado_SQL);
        registrar("Importar", BM_Importar);
        registrar("Importar_SQL", BM_Importar_SQL);
        registrar("Duplicados", BM_Duplicados);
        registrar("Duplicados_SQL", BM_Duplicados_SQL);
    }
    // Runs the benchmarks while `carpeta`, `silencio` and the engines still exist; the temporary
    // folder and its files go when main returns.
    return bench::correrYTerminar(gBasesServidor);
}
