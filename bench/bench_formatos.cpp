// Formatting of amounts with the forced regional formats, as reports do per cell.
#include "Formatos.h"

#include <benchmark/benchmark.h>

static void BM_FormatoMoneda(benchmark::State& state)
{
    double v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vk::formatoMoneda(v));
        v += 1234.567;
    }
}
BENCHMARK(BM_FormatoMoneda);

BENCHMARK_MAIN();
