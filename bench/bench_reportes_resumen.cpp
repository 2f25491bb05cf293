// The monthly-summary report builders on the summaries of a generated registry:
// report 41 consolidated and at level 4 over the busiest department for its
// busiest year, report 43 over that department from January to December, reports
// 451 and 461 for its busiest month. Beside each, the bare grouped SELECT that
// yields the same rows (the engine's own library, prepared once) on the same
// engine: the figures to compare are the ratios (target: at most 1.5). Each
// builder's counter "primera_pagina_ms" is the time from the request to the
// report's first page, measured once after the runs.
//
// The generated registry has no schedules, no summary flags of the age groups, no
// syringe and no completed-schedule summaries: they are made here from its dose
// and biological summaries.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_reportes_resumen
#include "Conexion.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "LanzadorReportes.h"
#include "NativoBase.h"
#include "ResumenesReportes.h"
#include "generador.h"
#include "reportes/ControlReporte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

// The settings of one engine and the slice of its registry to be measured. preparar fills it once;
// afterwards a builder and its bare statement read the same values, which is what makes their
// times comparable.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString region, depto, vacuna;
    int ano = 0, mes = 0;
    QList<std::pair<QString, int>> aplicaciones;  // the titles of report 41, in order
    // The same kind of list for m.vacuna alone, used by the level 4 statement.
    QList<std::pair<QString, int>> aplicacionesVacuna;
};

// The registered benchmarks keep raw pointers to these objects, so they must stay alive until the
// runs end. Holding them through unique_ptr also keeps their addresses fixed if the vector moves
// its elements.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

bool completar()
{
    const QString v = gConexion.verdadero();
    // The first two statements add only the combinations that are absent, so rows already in the
    // schedules and age groups stay as they are, flags included. The syringe J1 is inserted before
    // the movements that refer to it. Those movements are the biological ones summed over all
    // biologicals for each place, month and type. In the last statement lngTotal is COUNT(*), the
    // number of dose summary rows in the group and not the doses they add up to.
    const QStringList sql{
        QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) SELECT DISTINCT "
                       "r.strCodVacuna, r.strCodTipoApli, r.intNumApli FROM tblResumenVacXVac r WHERE NOT EXISTS "
                       "(SELECT 1 FROM tblEsquemasVac e WHERE e.strCodVacuna = r.strCodVacuna AND e.strCodTipoApli = "
                       "r.strCodTipoApli AND e.intValorApli = r.intNumApli)"),
        QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen) SELECT DISTINCT "
                       "r.strCodVacuna, r.strCodGredad, ") +
            v +
            QStringLiteral("FROM tblResumenVacXVac r WHERE NOT EXISTS (SELECT 1 FROM tblGruposEdadXVac g WHERE "
                           "g.strCodVacuna = r.strCodVacuna AND g.strCodGrupoEdad = r.strCodGredad)"),
        QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('J1', 'JERINGA', 'J')"),
        QStringLiteral("INSERT INTO tblResumen_MoviXJer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                       "strCodPrestador, intAñoResJer, intMesResJer, strCodJer, strTipoJer, lngSaldo_Ant, lngEntradas, "
                       "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) SELECT "
                       "strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, "
                       "intMesResBiol, 'J1', strTipoBiol, SUM(lngSaldo_Ant), SUM(lngEntradas), SUM(lngDistribuidas), "
                       "SUM(lngAplicadas), SUM(lngPerdidas), SUM(lngSaldo_Act), logAutomatico, logCerrado FROM "
                       "tblResumen_MoviXBiol GROUP BY strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                       "strCodPrestador, intAñoResBiol, intMesResBiol, strTipoBiol, logAutomatico, logCerrado"),
        QStringLiteral("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                       "strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes, strCodPais_Usrs, strCodRegion_Usrs, "
                       "strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, "
                       "strCodEtnia, strCodGrupoPob) SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                       "strCodMpio, strCodPrestador, strCodTipoUsr, strCodAdmin, intAñoResVac, intMesResVac, "
                       "strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, "
                       "strCodGredad, COUNT(*), logAutomatico, strCodEtnia, strCodGrupoPob FROM tblResumenVacXVac "
                       "GROUP BY strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, "
                       "strCodTipoUsr, strCodAdmin, intAñoResVac, intMesResVac, strCodPais_Usrs, strCodRegion_Usrs, "
                       "strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, logAutomatico, strCodEtnia, "
                       "strCodGrupoPob"),
    };
    // Stops at the first statement that fails and reports its error text, so the later ones don't
    // run on incomplete data.
    for (const QString& s : sql)
        if (!gConexion.ejecutar(s))
            return bench::fallo(qPrintable(Err().descripcion));
    return true;
}

QList<std::pair<QString, int>> aplicaciones(const QString& sql, const QVariantList& v)
{
    // Keeps the first 15 rows in the order of the query and passes over the rest. Each pair later
    // becomes a column with two bound values in columnas, so a bare statement gets at most 15 such
    // columns and 30 such values.
    QList<std::pair<QString, int>> r;
    for (const Fila& f : gConexion.consultar(sql, v))
        if (r.size() < 15)
            r.append({f.texto(0), int(f.entero(1))});
    return r;
}

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    // The order matters: completar derives its rows from the summaries that crearRegistro
    // generates, and the short circuit skips it when there is no registry.
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g) || !completar())
        return false;
    // Busiest is measured in summary rows, not in doses: the count is sorted downwards and the
    // first row is taken, which gives region, department and year together.
    const auto mayor = gConexion.primeraFila(QStringLiteral(
        "SELECT strCodRegion_Usrs, strCodDepto_Usrs, intAñoResVac, COUNT(*) AS n FROM tblResumenVacXVac "
        "WHERE strCodPais_Usrs = '057' GROUP BY strCodRegion_Usrs, strCodDepto_Usrs, intAñoResVac ORDER BY n DESC"));
    if (!mayor)
        return bench::fallo("el departamento de más filas");
    m.region = mayor->texto(0);
    m.depto = mayor->texto(1);
    m.ano = int(mayor->entero(2));
    // Groups by month and vaccine at once, so the two values come from the single pair with the
    // most rows in that year. The year is the only filter here; the department plays no part in
    // the choice.
    const auto mes = gConexion.primeraFila(
        QStringLiteral("SELECT intMesResVac, strCodVacuna, COUNT(*) AS n FROM tblResumenVacXVac WHERE intAñoResVac = ? "
                       "GROUP BY intMesResVac, strCodVacuna ORDER BY n DESC"),
        {m.ano});
    // The result is used without a test because m.ano was read from a row of this same table, so
    // the year has at least one row.
    m.mes = int(mes->entero(0));
    m.vacuna = mes->texto(1);
    // One application can belong to several vaccines; GROUP BY leaves it once, so it doesn't
    // become two equal columns. ORDER BY fixes the order of the columns.
    m.aplicaciones = aplicaciones(
        QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblEsquemasVac WHERE strCodVacuna IN (SELECT "
                       "strCodVacuna FROM tblResumenVacXVac WHERE strCodPais_Usrs = '057' AND strCodRegion_Usrs = ? AND "
                       "strCodDepto_Usrs = ? AND intAñoResVac = ?) GROUP BY strCodTipoApli, intValorApli ORDER BY 1, 2"),
        {m.region, m.depto, m.ano});
    m.aplicacionesVacuna = aplicaciones(QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblEsquemasVac WHERE "
                                                       "strCodVacuna = ? ORDER BY 1, 2"),
                                        {m.vacuna});
    std::fprintf(stderr, "Registro %c: %lld personas, %lld filas de resumen de dosis; departamento %s, %d, mes %d, "
                 "%lld filas del departamento en el año\n",
                 m.letra, g.personas, g.filasResumenDosis, qPrintable(m.depto), m.ano, m.mes, mayor->entero(3));
    return true;
}

PeticionReporte peticion(const Motor& m, int numero)
{
    // Carries two periods at once: January to December of the chosen year as the range, and the
    // chosen month in anoProg and mes. The bare statements use the same limits, so a change to
    // either period must be made on both sides.
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.region = m.region;
    p.depto = m.depto;
    p.anoRes = p.anoResHasta = QString::number(m.ano);
    p.mesRes = QStringLiteral("1");
    p.mesResHasta = QStringLiteral("12");
    p.tipoResumen = 0;
    p.formaEvalua = 0;
    p.anoProg = QString::number(m.ano);
    p.mes = QString::number(m.mes);
    // filasDelResultado filters on this same literal; with another name the counts by user would
    // find no rows.
    p.usuario = QStringLiteral("BENCH");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    return p;
}

PeticionReporte nivel4(const Motor& m)
{
    // Starts from the request of report 41 and narrows it to one vaccine, the same one that
    // BM_41_Nivel4_SQL binds.
    PeticionReporte p = peticion(m, 41);
    p.formaEvalua = 4;
    p.vacuna = m.vacuna;
    return p;
}

// The rows the build left in its result table (the user's rows where the table
// holds several users'); -1 when it cannot be read.
qint64 filasDelResultado(const QString& tabla, bool porUsuario)
{
    // The flag tells a count of zero, which is a valid result, from a query that failed; the
    // number alone could not. The table name is joined to the text because an identifier can't be
    // a bound value.
    bool ok = false;
    const qint64 n = gConexion
                         .escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                                      (porUsuario ? QStringLiteral(" WHERE strGUI = 'BENCH'") : QString()),
                                  {}, &ok)
                         .toLongLong();
    return ok ? n : -1;
}

std::string medida(const char* nombre, const Motor* m)
{
    // The builder and its bare statement pass the same name, for instance "Reporte43", so both
    // hand their row count to mismasFilas under one key for each engine.
    return std::string(nombre) + "/" + m->letra;
}

void correr(benchmark::State& state, Motor* m, const PeticionReporte& p, const char* nombre, const QString& tabla,
            bool porUsuario)
{
    // main closes the connection after preparing each engine, so every benchmark has to ask for
    // its own registry before it builds anything.
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // The builder is looked up once, outside the loop, so the timed part is the build alone.
    ConstructorReporte c = ModReportes::constructoresResumenes().value(p.numero).construir;
    for (auto _ : state) {
        const ResultadoConstructor r = c(p).resultado;
        if (r == ResultadoConstructor::FalloInformado) {
            state.SkipWithError(qPrintable(Err().descripcion));
            return;
        }
    }
    // The rows are counted after the timed loop, so the count costs the measurement nothing. When
    // the comparison returns false, the first page is not measured.
    if (!bench::mismasFilas(state, medida(nombre, m), filasDelResultado(tabla, porUsuario)))
        return;
    // from the request to the first page, once
    QElapsedTimer reloj;
    // The clock starts before another complete build, since the wait for the first page begins
    // with the request. The benchmark's timed loop is already over, so this extra build doesn't
    // alter its figure.
    reloj.start();
    c(p);
    ControlReporte control;
    ajustarReporte(p, control);
    control.fijarUsuario(p.usuario);
    const auto paginas = control.paginas();
    // Read once paginas() has returned, so it covers the build, the setup of the control and that
    // call, in whole milliseconds.
    state.counters["primera_pagina_ms"] = double(reloj.elapsed());
    state.counters["paginas"] = double(paginas.size());
    borrarFilasDeTrabajo(p.usuario);
}

// Both forms of report 41 leave their rows in this table, but they are counted differently: the
// consolidated form by the user's rows, level 4 by the whole table.
const QString kFinal41 = QStringLiteral("tmp_ResumenVac_Final");
void BM_41(benchmark::State& state, Motor* m) { correr(state, m, peticion(*m, 41), "Reporte41", kFinal41, true); }
void BM_41_Nivel4(benchmark::State& state, Motor* m)
{
    correr(state, m, nivel4(*m), "Reporte41_Nivel4", kFinal41, false);
}
void BM_43(benchmark::State& state, Motor* m)
{
    correr(state, m, peticion(*m, 43), "Reporte43", QStringLiteral("rpt_ResumenBiol"), true);
}
void BM_451(benchmark::State& state, Motor* m)
{
    // The last argument is false here and in report 461, so the whole result table is counted,
    // with no filter on strGUI.
    correr(state, m, peticion(*m, 451), "Reporte451", QStringLiteral("tmp_IPS_SinResumen"), false);
}
void BM_461(benchmark::State& state, Motor* m)
{
    correr(state, m, peticion(*m, 461), "Reporte461", QStringLiteral("tmp_MPIOS_SinResumen"), false);
}

// Receives the rows of a bare statement. Turning each cell into a QByteArray and adding its size
// forces every value to be read, as a program using the rows would do. A row with the cells 057
// and 12 adds 5 to n and 1 to filas.
struct Lector {
    qint64 n = 0, filas = 0;
    template <class Col>
    void operator()(Col&& col, int cols)
    {
        ++filas;
        for (int i = 0; i < cols; ++i)
            n += QByteArray(col(i)).size();
    }
};

// A bare statement and its values.
struct Desnuda {
    QString sql;
    // One value for each question mark of sql, in the order in which they appear in the text.
    QVariantList valores;
};

// The bare statements bind every value as text: the bounds compared with an
// expression (year × 100 + month) are cast, as a text never equals a number on the
// desktop engine.

// Each application's doses in its column, by conditional sums.
QString columnas(const QList<std::pair<QString, int>>& apl, QVariantList& v)
{
    QString s;
    for (const auto& [tipo, n] : apl) {
        // Each piece begins with a comma, so it can follow the last fixed column directly, and an
        // empty list leaves the statement valid. It has two question marks, filled by tipo and n.
        // These stand in the SELECT list, ahead of those in WHERE, so callers must call columnas
        // before adding their filter values to v.
        s += QStringLiteral(", SUM(CASE WHEN r.strCodTipoApli = ? AND r.intNumApli = ? THEN r.lngTotAplicadas ELSE 0 END)");
        v << tipo << n;
    }
    return s;
}

// The statements run one after the other in each iteration; the rows compared with
// the program's are those of the last (the report's rows), the ones before are the
// counts the program takes beside them.
void sqlDesnudo(benchmark::State& state, Motor* m, const char* nombre, const QList<Desnuda>& sentencias)
{
    // The statements run through this object, made from the engine's settings, and not through
    // gConexion, so the program's own data layer is left out of the time.
    bench::Nativa nativa(m->registro);
    std::vector<int> n;
    std::vector<std::vector<QByteArray>> v;
    for (const Desnuda& d : sentencias) {
        // After a failure the remaining statements get -1, which keeps n and v the same length;
        // the check below returns before any of these numbers is used. Preparing and converting to
        // text are done here, outside the timed loop.
        n.push_back(nativa.ok() ? nativa.preparar(d.sql) : -1);
        v.push_back(bench::valoresTexto(d.valores));
    }
    if (!nativa.ok()) {
        // An empty error text is replaced by a fixed word, so the skipped benchmark still shows a
        // reason.
        state.SkipWithError(nativa.error().isEmpty() ? "preparar" : nativa.error().constData());
        return;
    }
    Lector l;
    qint64 filas = 0;
    for (auto _ : state)
        for (size_t i = 0; i < n.size(); ++i) {
            // Reset before each statement, while l.n keeps adding up. With two counts of one row
            // each and a list of 40, filas goes 1, 1, 40 and ends as the size of the list.
            l.filas = 0;
            if (!nativa.ejecutar(n[i], v[i], l)) {
                state.SkipWithError(nativa.error().constData());
                return;
            }
            filas = l.filas;
        }
    // Uses the accumulated sizes, so the compiler can't drop the reading of the cells as work
    // without effect.
    benchmark::DoNotOptimize(l.n);
    bench::mismasFilas(state, medida(nombre, m), filas);
}

void sqlDesnudo(benchmark::State& state, Motor* m, const char* nombre, const QString& sql, const QVariantList& valores)
{
    // Wraps the single statement in a list of one, so the last statement, whose rows are compared,
    // is this one.
    sqlDesnudo(state, m, nombre, {{sql, valores}});
}

void BM_41_SQL(benchmark::State& state, Motor* m)
{
    QVariantList v;
    const QString cols = columnas(m->aplicaciones, v);
    // These eight values follow the pairs that columnas added and match the WHERE clause from left
    // to right. For 2023 the last two are 202301 and 202312. The year is also compared on its own
    // column, which limits the rows without computing year × 100 + month.
    v << true << QStringLiteral("057") << m->region << m->depto << m->ano << m->ano << m->ano * 100 + 1
      << m->ano * 100 + 12;
    // Gives one row for each vaccine and age group of the department in the year. The join with
    // tblGruposEdadXVac keeps only the groups whose logResumen is set, which is why completar has
    // to fill that table first.
    sqlDesnudo(state, m, "Reporte41",
               QStringLiteral("SELECT r.strCodPais_Usrs, r.strCodRegion_Usrs, r.strCodDepto_Usrs, r.intAñoResVac, "
                              "r.strCodVacuna, v.strNomVacuna, r.strCodGredad, g.strNomGrupoEdad, SUM(r.lngTotAplicadas)") +
                   cols +
                   QStringLiteral(" FROM tblResumenVacXVac r INNER JOIN tblGruposEdadXVac x ON r.strCodVacuna = "
                                  "x.strCodVacuna AND r.strCodGredad = x.strCodGrupoEdad INNER JOIN tblGruposEdad_Todos g "
                                  "ON x.strCodGrupoEdad = g.strCodGrupoEdad INNER JOIN tblVacunas v ON r.strCodVacuna = "
                                  "v.strCodVacuna WHERE x.logResumen = ? AND r.strCodPais_Usrs = ? AND "
                                  "r.strCodRegion_Usrs = ? AND r.strCodDepto_Usrs = ? AND r.intAñoResVac >= ? AND "
                                  "r.intAñoResVac <= ? AND r.intAñoResVac * 100 + r.intMesResVac BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER) "
                                  "GROUP BY r.strCodPais_Usrs, r.strCodRegion_Usrs, r.strCodDepto_Usrs, r.intAñoResVac, "
                                  "r.strCodVacuna, v.strNomVacuna, r.strCodGredad, g.strNomGrupoEdad"),
               v);
}

void BM_41_Nivel4_SQL(benchmark::State& state, Motor* m)
{
    QVariantList v;
    const QString cols = columnas(m->aplicacionesVacuna, v);
    // Here the vaccine comes after the department and before the years, as in the WHERE clause
    // below; there is no flag to bind because this statement doesn't join the age groups.
    v << QStringLiteral("057") << m->region << m->depto << m->vacuna << m->ano << m->ano << m->ano * 100 + 1
      << m->ano * 100 + 12;
    // Groups by subregion and municipality, so it gives one row for each municipality with doses
    // of that vaccine in the year.
    sqlDesnudo(state, m, "Reporte41_Nivel4",
               QStringLiteral("SELECT r.strCodPais_Usrs, r.strCodRegion_Usrs, r.strCodDepto_Usrs, r.strCodSubReg_Usrs, "
                              "r.strCodMpio_Usrs, SUM(r.lngTotAplicadas)") +
                   cols +
                   QStringLiteral(" FROM tblResumenVacXVac r WHERE r.strCodPais_Usrs = ? AND r.strCodRegion_Usrs = ? AND "
                                  "r.strCodDepto_Usrs = ? AND r.strCodVacuna = ? AND r.intAñoResVac >= ? AND "
                                  "r.intAñoResVac <= ? AND r.intAñoResVac * 100 + r.intMesResVac BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER) "
                                  "GROUP BY r.strCodPais_Usrs, r.strCodRegion_Usrs, r.strCodDepto_Usrs, "
                                  "r.strCodSubReg_Usrs, r.strCodMpio_Usrs"),
               v);
}

void BM_43_SQL(benchmark::State& state, Motor* m)
{
    // Each limit is used twice: to bound the period and to choose the month of a balance. Entries,
    // distributions, applications and losses are added over the twelve months, but a balance is a
    // stock and adding it would repeat it. For 2023 the opening balance comes only from 202301 and
    // the closing one only from 202312.
    const int desde = m->ano * 100 + 1, hasta = m->ano * 100 + 12;
    sqlDesnudo(state, m, "Reporte43",
               QStringLiteral("SELECT t.strCodPais, t.strCodRegion, t.strCodDepto, t.strCodBiol, c.strNomBiol, "
                              "SUM(CASE WHEN t.intAñoResBiol * 100 + t.intMesResBiol = CAST(? AS INTEGER) THEN t.lngSaldo_Ant ELSE 0 END), "
                              "SUM(t.lngEntradas), SUM(t.lngDistribuidas), SUM(t.lngAplicadas), SUM(t.lngPerdidas), "
                              "SUM(CASE WHEN t.intAñoResBiol * 100 + t.intMesResBiol = CAST(? AS INTEGER) THEN t.lngSaldo_Act ELSE 0 END) "
                              "FROM tblResumen_MoviXBiol t INNER JOIN tblBiologicos c ON t.strCodBiol = c.strCodBiol "
                              "WHERE t.intAñoResBiol >= ? AND t.intAñoResBiol <= ? AND t.intAñoResBiol * 100 + "
                              "t.intMesResBiol BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER) AND t.strCodPais = ? AND t.strCodRegion = ? AND "
                              "t.strCodDepto = ? GROUP BY t.strCodPais, t.strCodRegion, t.strCodDepto, t.strCodBiol, "
                              "c.strNomBiol"),
               {desde, hasta, m->ano, m->ano, desde, hasta, QStringLiteral("057"), m->region, m->depto});
}

// The program takes two counts beside the list (the institutions with a summary
// in the month, the ones that must send one) and lists those without: three
// statements here too, so the counts run even when the list is empty.
void BM_451_SQL(benchmark::State& state, Motor* m)
{
    // The date is compared as text, so the month needs its leading zero: as text, 2023/10 would
    // come before 2023/4, but it comes after 2023/04.
    const QString fecha = QStringLiteral("%1/%2").arg(m->ano).arg(m->mes, 2, 10, QLatin1Char('0'));
    // Shared by the second count and the list, so both apply the same conditions. The marker %1
    // takes each engine's own way of cutting the first seven characters, year and month. An
    // institution with no authorization date is accepted, and one with a closing date is left out.
    const QString esperadas = QStringLiteral(
        "p.strCodPais = ? AND p.strCodDepto = ? AND p.logInformanVac = ? AND p.logActiva = ? AND (p.dtmFechaCierre = '' "
        "OR p.dtmFechaCierre IS NULL) AND (%1 <= ? OR p.dtmFechaHabilitacion = '' OR p.dtmFechaHabilitacion IS NULL)")
                                  .arg(m->letra == kMotorServidor ? QStringLiteral("SUBSTRING(p.dtmFechaHabilitacion, 1, 7)")
                                                                  : QStringLiteral("substr(p.dtmFechaHabilitacion, 1, 7)"));
    // Five values for the five question marks of esperadas, in its order. The four of delMes serve
    // both the first count and the NOT EXISTS of the list, which comes after esperadas; hence
    // deben + delMes in the third statement.
    const QVariantList deben{QStringLiteral("057"), m->depto, true, true, fecha};
    const QVariantList delMes{QStringLiteral("057"), m->depto, m->ano, m->mes};
    sqlDesnudo(state, m, "Reporte451",
               {{QStringLiteral("SELECT COUNT(DISTINCT r.strCodPrestador) FROM tblResumenVacXVac r WHERE "
                                "r.strCodPais = ? AND r.strCodDepto = ? AND r.intAñoResVac = ? AND r.intMesResVac = ? "
                                "AND r.strCodPrestador <> ''"),
                 delMes},
                {QStringLiteral("SELECT COUNT(*) FROM tblPrestador p WHERE ") + esperadas, deben},
                {QStringLiteral("SELECT p.strCodPrestador, p.strNomPrestador, p.strCodPais, p.strCodDepto, p.strCodMpio "
                                "FROM tblPrestador p WHERE ") +
                     esperadas +
                     QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tblResumenVacXVac r WHERE r.strCodPais = ? AND "
                                    "r.strCodDepto = ? AND r.intAñoResVac = ? AND r.intMesResVac = ? AND "
                                    "r.strCodPrestador = p.strCodPrestador) ORDER BY p.strNomPrestador"),
                 deben + delMes}});
}

void BM_461_SQL(benchmark::State& state, Motor* m)
{
    // Kept apart from the period because the second count needs only the place. The other two
    // statements bind place and then period.
    const QVariantList lugar{QStringLiteral("057"), m->depto};
    const QVariantList mes{m->ano, m->mes};
    // The first count goes over distinct municipalities, since one has many summary rows in a
    // month. In the list, NOT EXISTS takes country, department and municipality from the outer
    // row, so only year and month are bound inside it. The list comes last because its rows are
    // the ones compared with the report's.
    sqlDesnudo(state, m, "Reporte461",
               {{QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT strCodPais, strCodDepto, strCodMpio FROM "
                                "tblResumenVacXVac WHERE strCodPais = ? AND strCodDepto = ? AND intAñoResVac = ? AND "
                                "intMesResVac = ?) y"),
                 lugar + mes},
                {QStringLiteral("SELECT COUNT(*) FROM tblMpios x WHERE x.strCodPais = ? AND x.strCodDepto = ?"), lugar},
                {QStringLiteral("SELECT t.strCodPais, t.strCodDepto, t.strCodMpio, t.strNomMpio FROM tblMpios t WHERE "
                                "t.strCodPais = ? AND t.strCodDepto = ? AND NOT EXISTS (SELECT 1 FROM tblResumenVacXVac r "
                                "WHERE r.strCodPais = t.strCodPais AND r.strCodDepto = t.strCodDepto AND r.strCodMpio = "
                                "t.strCodMpio AND r.intAñoResVac = ? AND r.intMesResVac = ?) ORDER BY t.strCodPais, "
                                "t.strCodDepto, t.strNomMpio"),
                 lugar + mes}});
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the options it knows; anything left over ends the program
    // before a registry is generated.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SinMensajes silencio;
    // Only the address is handed over, so silencio must outlive every build; as a local of main it
    // lasts until the runs have finished.
    establecerServicioMensajes(&silencio);
    instalarFuenteReportes();
    // Removed with its contents when main returns, which is after the last benchmark has run.
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_resumenes"));
    for (auto& m : gMotores) {
        // An engine that can't be prepared registers no benchmarks, and the others go on.
        if (!preparar(*m, personas))
            continue;
        // preparar leaves the connection open. It is closed here so the next engine starts without
        // it; each builder benchmark opens its registry again through usarRegistro.
        gConexion.cerrar();
        const std::string s = std::string("/") + m->letra;
        auto registrar = [&](const char* nombre, void (*f)(benchmark::State&, Motor*)) {
            // The pointer is stored now and passed to f when the benchmark runs, well after this
            // loop has ended. It stays valid because gMotores owns the object.
            benchmark::RegisterBenchmark((nombre + s).c_str(), f, m.get())->Unit(benchmark::kMillisecond);
        };
        // Each builder is registered just before its bare statement, so the two figures of a ratio
        // come out on adjacent lines for the same engine.
        registrar("Reporte41", BM_41);
        registrar("Reporte41_SQL", BM_41_SQL);
        registrar("Reporte41_Nivel4", BM_41_Nivel4);
        registrar("Reporte41_Nivel4_SQL", BM_41_Nivel4_SQL);
        registrar("Reporte43", BM_43);
        registrar("Reporte43_SQL", BM_43_SQL);
        registrar("Reporte451", BM_451);
        registrar("Reporte451_SQL", BM_451_SQL);
        registrar("Reporte461", BM_461);
        registrar("Reporte461_SQL", BM_461_SQL);
    }
    // The benchmarks run inside this call, while the folder, the message service and gMotores
    // still exist.
    return bench::correrYTerminar(gBasesServidor);
}
