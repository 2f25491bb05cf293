// The detection of duplicated persons over the generated registry, with 1% of its
// persons registered a second time under another document: the list of groups as
// the duplicates window loads it (the grouped query through the facade, every group
// read into the window's list) beside the bare grouped SELECT (the engine's own
// library, prepared once, every column read by position into text) on the same
// engine: the figures are ratios.
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_correcciones
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModCorrecciones.h"
#include "NativoBase.h"
#include "generador.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::bench;
namespace mc = vk::ModCorrecciones;

namespace {

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    generador::OpcionesRegistro opciones;
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;

// The registry, then every hundredth person once more under the document "D" + its
// number (same names and birth date).
bool preparar(Motor& m)
{
    generador::RegistroGenerado g;
    if (!crearRegistro(m.letra, m.registro, m.opciones, &g) || !usarRegistro(m.letra, m.registro))
        return false;
    if (!gConexion.ejecutar(QStringLiteral(
            "INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strNombre2, strApellido1,"
            " strApellido2, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, dtmFecNac,"
            " strUnidadMediEdad, intValorEdad, strSexo, logUsrActivo, strCodEtnia, strCodGrupoPob)"
            " SELECT 'D' || strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strNombre2, strApellido1, strApellido2,"
            " strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, dtmFecNac, strUnidadMediEdad,"
            " intValorEdad, strSexo, logUsrActivo, strCodEtnia, strCodGrupoPob FROM tblUsuarios"
            " WHERE strNumDoc LIKE '%00'"))) {
        std::fprintf(stderr, "duplicados: %s\n", qPrintable(Err().descripcion));
        return false;
    }
    std::fprintf(stderr, "Registro %c: %lld personas\n", m.letra, g.personas);
    gConexion.cerrar();
    return true;
}

void BM_Duplicados(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    qint64 grupos = 0;
    for (auto _ : state) {
        QList<mc::GrupoDuplicado> g;
        if (!mc::CargarGruposDuplicados(g)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        grupos = g.size();
    }
    state.counters["grupos"] = double(grupos);
}

void BM_Duplicados_SQL(benchmark::State& state, Motor* m)
{
    Nativa n(m->registro);
    const int s = n.preparar(mc::ConsultaGruposDuplicados() +
                             QStringLiteral(" ORDER BY strApellido1, strApellido2, strNombre1, strNombre2, dtmFecNac"));
    if (!n.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    qint64 grupos = 0;
    for (auto _ : state) {
        grupos = 0;
        const bool ok = n.ejecutar(s, {}, [&](auto&& valor, int columnas) {
            for (int i = 0; i < columnas; ++i)
                benchmark::DoNotOptimize(QString::fromUtf8(valor(i)));
            ++grupos;
        });
        if (!ok) {
            state.SkipWithError("agrupar");
            break;
        }
    }
    state.counters["grupos"] = double(grupos);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SinMensajes mudos;
    establecerServicioMensajes(&mudos);
    QTemporaryDir carpeta;
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_correcciones"));
    for (auto& m : gMotores)
        m->opciones.personas = personasPedidas();
    for (auto& m : gMotores) {
        if (!preparar(*m))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("Duplicados" + sufijo).c_str(), BM_Duplicados, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("Duplicados_SQL" + sufijo).c_str(), BM_Duplicados_SQL, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    return correrYTerminar(gBasesServidor);
}
