// The two builders of the lists of municipalities without population or without
// programming (reports 75 and 77: the list of the municipalities that have no
// data, with the number that should report and the number that did), on a
// population and programming generated for the municipalities of the synthetic
// registry, beside the bare statement that answers the same (the builder's own
// SELECT: one probe per municipality, both counts, read and thrown away; the
// engine's own library, prepared once) on the same engine: the figure to compare
// is the ratio (target: at most 2). Beside them, for the record, the earlier bare
// list (NOT EXISTS without the figures or the counts) and the sums of every row
// of the year that the builders made before.
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_programacion
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModProgramacion.h"
#include "NativoBase.h"
#include "Preparacion.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

const QString kAno = QStringLiteral("2020");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString pais;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// Official population of every single age and official programming of three
// vaccines in three age groups for four municipalities out of five.
bool preparar(Motor& m, int personas)
{
    if (!bench::registroConDepartamento(m, personas))
        return false;
    bench::OpcionesProgramacion o;
    o.ano = kAno;
    o.omitirCada = 5;
    for (const char* vac : {"V1", "V2", "V3"})
        for (const char* grupo : {"G1", "G2", "G3"})
            o.lineas.push_back({QString::fromLatin1(vac), QString::fromLatin1(grupo), QStringLiteral("D"), 1});
    o.personasPorLinea = 50;
    bench::ProgramacionGenerada g;
    if (!bench::generarProgramacion(o, &g))
        return false;
    std::fprintf(stderr, "Registro %c: %d personas, %lld municipios, %lld filas de población, %lld de programación\n",
                 m.letra, personas, g.municipios, g.filasPoblacion, g.filasProgramacion);
    return true;
}

FiltrosMpiosSin filtros(const Motor& m, int id)
{
    FiltrosMpiosSin f;
    f.id = id;
    f.pais = m.pais;
    f.textoPais = QStringLiteral("PAIS");
    f.ano = kAno;
    return f;
}

void BM_Constructor(benchmark::State& state, Motor* m, bool poblacion)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    const FiltrosMpiosSin f = filtros(*m, poblacion ? 75 : 77);
    for (auto _ : state) {
        const bool ok = poblacion ? ConstruirMpiosSinPoblacion(f) : ConstruirMpiosSinProgramacion(f);
        if (!ok) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    establecerServicioMensajes(nullptr);
}

// The earlier bare list of the municipalities without rows of the year: no figure
// tested, no count.
void BM_NoExiste_SQL(benchmark::State& state, Motor* m, bool poblacion)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    const QString sub =
        poblacion ? QStringLiteral("SELECT 1 FROM tblPoblacion p WHERE p.strCodPais = m.strCodPais "
                                   "AND p.strCodRegion = m.strCodRegion AND p.strCodDepto = m.strCodDepto "
                                   "AND p.strCodSubReg = m.strCodSubReg AND p.strCodMpio = m.strCodMpio "
                                   "AND p.strTipoPoblacion = 'O' AND p.strAñoPob = ?")
                  : QStringLiteral("SELECT 1 FROM tblProgramacion p WHERE p.strCodPais = m.strCodPais "
                                   "AND p.strCodRegion = m.strCodRegion AND p.strCodDepto = m.strCodDepto "
                                   "AND p.strCodSubReg = m.strCodSubReg AND p.strCodMpio = m.strCodMpio "
                                   "AND p.strTipoProg = 'O' AND p.strAñoPob = ?");
    const int n = nativa.ok() ? nativa.preparar(QStringLiteral("SELECT m.strCodMpio, m.strNomMpio FROM tblMpios m "
                                                               "WHERE m.strCodPais = ? AND NOT EXISTS (") +
                                                sub + QStringLiteral(") ORDER BY m.strNomMpio"))
                              : -1;
    if (n < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la consulta");
        return;
    }
    const auto valores = bench::valoresTexto({m->pais, kAno});
    for (auto _ : state) {
        int filas = 0;
        nativa.ejecutar(n, valores, [&](auto&&, int) { ++filas; });
        benchmark::DoNotOptimize(filas);
    }
}

// The builder's own statement, bare: the municipalities of the country each with
// whether one row of the year holds a figure above zero, both counts and the list
// of those without, read and thrown away (the builder writes them into its table).
void BM_Lista_SQL(benchmark::State& state, Motor* m, bool poblacion)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    const QString sonda =
        poblacion ? QStringLiteral("SELECT 1 FROM tblPoblacion p WHERE p.strCodPais = tblMpios.strCodPais "
                                   "AND p.strCodRegion = tblMpios.strCodRegion AND p.strCodDepto = tblMpios.strCodDepto "
                                   "AND p.strCodSubReg = tblMpios.strCodSubReg AND p.strCodMpio = tblMpios.strCodMpio "
                                   "AND p.strTipoPoblacion = ? AND p.strAñoPob = ? AND (p.intTotHCab > 0 "
                                   "OR p.intTotHResto > 0 OR p.intTotMCab > 0 OR p.intTotMResto > 0)")
                  : QStringLiteral("SELECT 1 FROM tblProgramacion p WHERE p.strCodPais = tblMpios.strCodPais "
                                   "AND p.strCodRegion = tblMpios.strCodRegion AND p.strCodDepto = tblMpios.strCodDepto "
                                   "AND p.strCodSubReg = tblMpios.strCodSubReg AND p.strCodMpio = tblMpios.strCodMpio "
                                   "AND p.strTipoProg = ? AND p.strAñoPob = ? AND p.intNroPersonas > 0");
    const QString sql =
        QStringLiteral("WITH m AS (SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio, "
                       "CASE WHEN EXISTS (") +
        sonda +
        QStringLiteral(") THEN 1 ELSE 0 END AS informo FROM tblMpios WHERE strCodPais = ?) "
                       "SELECT m.strCodPais, m.strCodRegion, m.strCodDepto, tblDeptos.strNomDepto, m.strCodSubReg, "
                       "m.strCodMpio, m.strNomMpio, (SELECT COUNT(1) FROM m), (SELECT COUNT(1) FROM m WHERE informo = 1) "
                       "FROM tblDeptos INNER JOIN m ON tblDeptos.strCodPais = m.strCodPais "
                       "AND tblDeptos.strCodRegion = m.strCodRegion AND tblDeptos.strCodDepto = m.strCodDepto "
                       "WHERE m.informo = 0 ORDER BY tblDeptos.strNomDepto, m.strNomMpio");
    const int n = nativa.ok() ? nativa.preparar(sql) : -1;
    if (n < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la consulta");
        return;
    }
    const auto valores = bench::valoresTexto({QStringLiteral("O"), kAno, m->pais});
    for (auto _ : state) {
        int filas = 0;
        nativa.ejecutar(n, valores, [&](auto&&, int) { ++filas; });
        benchmark::DoNotOptimize(filas);
    }
}

// The sums the builders made before: the SELECT of the municipalities with data of
// the year by summing every group of rows, read and thrown away.
void BM_Suma_SQL(benchmark::State& state, Motor* m, bool poblacion)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    const QString sql =
        poblacion
            ? QStringLiteral("SELECT strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                             "SUM(intTotHCab), SUM(intTotHResto), SUM(intTotMCab), SUM(intTotMResto), "
                             "SUM(intTotHCab) + SUM(intTotHResto) + SUM(intTotMCab) + SUM(intTotMResto) "
                             "FROM tblPoblacion WHERE strTipoPoblacion = 'O' AND strAñoPob = ? AND strCodPais = ? "
                             "GROUP BY strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                             "strCodMpio, strCodtipousr, strCodAdmin, strAñoPob "
                             "HAVING SUM(intTotHCab) + SUM(intTotHResto) + SUM(intTotMCab) + SUM(intTotMResto) > 0")
            : QStringLiteral("SELECT strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                             "strAñoPob, strCodVacuna, strCodtipousr, strCodAdmin, SUM(intNroPersonas) "
                             "FROM tblProgramacion WHERE strTipoProg = 'O' AND strAñoPob = ? AND strCodPais = ? "
                             "GROUP BY strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                             "strAñoPob, strCodVacuna, strCodtipousr, strCodAdmin HAVING SUM(intNroPersonas) > 0");
    const int n = nativa.ok() ? nativa.preparar(sql) : -1;
    if (n < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la consulta");
        return;
    }
    const auto valores = bench::valoresTexto({kAno, m->pais});
    for (auto _ : state) {
        int filas = 0;
        nativa.ejecutar(n, valores, [&](auto&&, int) { ++filas; });
        benchmark::DoNotOptimize(filas);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_prog"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (bool poblacion : {true, false}) {
            const std::string que = poblacion ? "SinPoblacion" : "SinProgramacion";
            benchmark::RegisterBenchmark(("Mpios_" + que + sufijo).c_str(), BM_Constructor, m.get(), poblacion)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Lista_SQL_" + que + sufijo).c_str(), BM_Lista_SQL, m.get(), poblacion)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("NoExiste_SQL_" + que + sufijo).c_str(), BM_NoExiste_SQL, m.get(),
                                         poblacion)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Suma_SQL_" + que + sufijo).c_str(), BM_Suma_SQL, m.get(), poblacion)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
