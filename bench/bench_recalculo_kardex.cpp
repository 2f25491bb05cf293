// The kardex recalculation (Recalcular_MoviKardex) of the busiest institution of
// a generated registry, every product and both sectors, beside the bare set-based
// rebalance of the same movements (a running sum per lot by window function and
// one update per sector, both in one transaction as the recalculation runs them,
// the engine's own library) on the same engine. Each round starts from
// balances and numbers spoiled the same way. The figure to compare is the ratio
// (target: at most 2).
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_recalculo_kardex
#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "RecalculoKardex.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString ips;  // the institution with the most movements
    // Rows of that institution alone, shown as a counter beside both timings.
    qint64 movimientos = 0;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;
// Global because main installs it once for the whole run, so it must outlive every benchmark.
bench::SinMensajes gSinMensajes;

// Innermost, each lot's movements are numbered from 1 by old number, then id. The running sum
// takes the first quantity as opening balance whatever its type, adds for 'S', subtracts for 'R'
// and ignores other types. Quantities 100, 20 with 'S' and 30 with 'R' give balances 100, 120 and
// 90. A null quantity counts as 0, and the LEFT JOIN keeps movements of unknown type. The
// placeholders are institution, then sector.
const QString kRebalance = QStringLiteral(
    "UPDATE tblKardMoviInst SET lngSaldoUni = s.saldo, lngSaldoValor = s.saldo * tblKardMoviInst.lngValorUni,"
    " lngConsecutivo = s.n FROM (SELECT id, n, SUM(CASE WHEN n = 1 THEN u WHEN f = 'S' THEN u WHEN f = 'R' THEN -u"
    " ELSE 0 END) OVER (PARTITION BY prod, lote, sector ORDER BY n) AS saldo FROM (SELECT m.lngIdMovimiento AS id,"
    " m.strCodProd AS prod, m.strNroLote AS lote, m.strSector AS sector, COALESCE(m.lngCantiuni, 0) AS u,"
    " t.strFormaOperacion AS f, ROW_NUMBER() OVER (PARTITION BY m.strCodProd, m.strNroLote, m.strSector ORDER BY"
    " m.lngConsecutivo, m.lngIdMovimiento) AS n FROM tblKardMoviInst m LEFT JOIN tblTiposMovto t ON"
    " t.strcodTipoMov = m.strCodTipomovi WHERE m.strCodPrestador = ? AND m.strSector = ?) x) s"
    " WHERE tblKardMoviInst.lngIdMovimiento = s.id");

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    // Ties in the count are broken by code, so the same registry yields the same institution each
    // time.
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPrestador, COUNT(*) AS N FROM tblKardMoviInst GROUP BY strCodPrestador"
                       " ORDER BY COUNT(*) DESC, strCodPrestador"));
    if (!f)
        return bench::fallo("la institución de más movimientos");
    m.ips = f->texto(u"strCodPrestador");
    m.movimientos = f->entero(u"N");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld movimientos; %s tiene %lld\n", m.letra, g.personas,
                 g.movimientos, qPrintable(m.ips), m.movimientos);
    return true;
}

// Every balance and number of the institution spoiled, so that each round rewrites them all.
bool estropear(const Motor& m)
{
    // Doubling the numbers spoils them without losing their order (1, 2, 3 become 2, 4, 6), which
    // the rebalance needs to sort by. A constant, as used for the balances, would leave only the
    // id to sort on.
    return gConexion.ejecutar(QStringLiteral("UPDATE tblKardMoviInst SET lngSaldoUni = -1, lngSaldoValor = -1,"
                                             " lngConsecutivo = lngConsecutivo * 2 WHERE strCodPrestador = ?"),
                              {m.ips});
}

void BM_Recalcular_MoviKardex(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    for (auto _ : state) {
        // Spoiling rewrites every movement of the institution, so it is kept out of the measured
        // time.
        state.PauseTiming();
        if (!estropear(*m)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        AvisosModulo mensajes;
        // Both sectors are passed in one call; the bare side answers with one update for each.
        const bool bien = ModInsumos::Recalcular_MoviKardex(
            m->ips, {}, QStringList{QStringLiteral("O"), QStringLiteral("P")}, {}, mensajes);
        if (!bien) {
            state.SkipWithError("recalcular");
            break;
        }
    }
    state.counters["movimientos"] = double(m->movimientos);
}

void BM_Rebalance_SQL(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    // Prepared once, before the loop, so that parsing is not timed. The statements are tried only
    // while the connection is good, and a negative number stops the benchmark.
    const int rebalance = nativa.ok() ? nativa.preparar(kRebalance) : -1;
    const int empezar = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    const int terminar = nativa.ok() ? nativa.preparar(QStringLiteral("COMMIT")) : -1;
    if (rebalance < 0 || empezar < 0 || terminar < 0 || !nativa.ok()) {
        state.SkipWithError("preparar el rebalance");
        return;
    }
    // The order follows the placeholders of kRebalance: institution first, then sector.
    const auto oficial = bench::valoresTexto({m->ips, QStringLiteral("O")});
    const auto privado = bench::valoresTexto({m->ips, QStringLiteral("P")});
    for (auto _ : state) {
        state.PauseTiming();
        if (!estropear(*m)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        // Both sectors in one transaction, as the recalculation runs them.
        bool bien = nativa.ejecutar(empezar, {}, [](auto&&, int) {});
        // Pointers avoid copying the value lists inside the timed part. After a failure the &&
        // skips the remaining updates and the commit.
        for (const auto* valores : {&oficial, &privado})
            bien = bien && nativa.ejecutar(rebalance, *valores, [](auto&&, int) {});
        // The commit is timed too, as the recalculation also has to pay for its own.
        bien = bien && nativa.ejecutar(terminar, {}, [](auto&&, int) {});
        if (!bien) {
            state.SkipWithError("rebalance");
            break;
        }
    }
    state.counters["movimientos"] = double(m->movimientos);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Set before any registry is prepared and left in place, so neither the preparation nor the
    // timed calls use another message service.
    establecerServicioMensajes(&gSinMensajes);
    gNombreUsuario = QStringLiteral("BENCH");
    // Declared ahead of the run because its destructor deletes the directory, which must still
    // exist while the benchmarks execute.
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_recalculo"));
    for (auto& m : gMotores) {
        // A failed preparation drops this engine only, and the loop goes on to the next.
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        // Both benchmarks can run alone or in either order, since each round spoils the balances
        // before it measures.
        benchmark::RegisterBenchmark(("Recalcular_MoviKardex" + sufijo).c_str(), BM_Recalcular_MoviKardex, m.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Rebalance_SQL" + sufijo).c_str(), BM_Rebalance_SQL, m.get())
            ->Unit(benchmark::kMillisecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
