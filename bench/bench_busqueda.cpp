// The searches of the patient search window over the generated registry: a surname
// prefix of two words and a year of birth, each through the program (the statement the
// window builds, run through the facade, every column of every row read in order as the grid takes it) beside
// the same statement as bare SQL (the engine's own library, prepared once, values bound,
// every column read by position into text) on the same engine: the figures are ratios.
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_busqueda
#include "BusquedaUsuarios.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "generador.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::bench;
namespace bu = vk::ModBusquedaUsr;

namespace {

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    generador::OpcionesRegistro opciones;
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;

bool preparar(Motor& m)
{
    generador::RegistroGenerado g;
    if (!crearRegistro(m.letra, m.registro, m.opciones, &g))
        return false;
    std::fprintf(stderr, "Registro %c: %lld personas\n", m.letra, g.personas);
    return true;
}

// The two searches as the window gives them.
bu::ConsultaBusqueda consulta(int criterio, const Motor& m)
{
    bu::TextosBusqueda t;
    t.apellidos = QStringLiteral("GOMEZ RUIZ");
    t.ano = QStringLiteral("2010");
    return bu::ArmarConsultaBusqueda(criterio, t, QString(), false, Dialecto(m.letra));
}

void BM_Busqueda(benchmark::State& state, Motor* m, int criterio)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    qint64 filas = 0;
    for (auto _ : state) {
        const bu::ConsultaBusqueda c = consulta(criterio, *m);
        bool ok = true;
        const Filas r = gConexion.consultar(c.sql, c.valores, &ok);
        if (!ok) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        // What the grid takes: every column of every row, in order, as text.
        for (const Fila& f : r)
            for (const QVariant& v : f.valores())
                benchmark::DoNotOptimize(v.toString());
        filas = r.size();
    }
    state.counters["filas"] = double(filas);
    mismasFilas(state, "Busqueda" + std::to_string(criterio) + "/" + m->letra, filas);
}

void BM_Busqueda_SQL(benchmark::State& state, Motor* m, int criterio)
{
    Nativa n(m->registro);
    const bu::ConsultaBusqueda c = consulta(criterio, *m);
    const int s = n.preparar(c.sql);
    if (!n.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    const std::vector<QByteArray> valores = valoresTexto(c.valores);
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        const bool ok = n.ejecutar(s, valores, [&](auto&& valor, int columnas) {
            for (int i = 0; i < columnas; ++i)
                benchmark::DoNotOptimize(QString::fromUtf8(valor(i)));
            ++filas;
        });
        if (!ok) {
            state.SkipWithError("buscar");
            break;
        }
    }
    state.counters["filas"] = double(filas);
    mismasFilas(state, "Busqueda" + std::to_string(criterio) + "/" + m->letra, filas);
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
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_busqueda"));
    for (auto& m : gMotores)
        m->opciones.personas = personasPedidas();
    for (auto& m : gMotores) {
        if (!preparar(*m))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (const auto& [nombre, criterio] :
             {std::pair<const char*, int>{"BuscarApellidos", bu::kApellidos}, {"BuscarAnoNacimiento", bu::kAno}}) {
            benchmark::RegisterBenchmark((std::string(nombre) + sufijo).c_str(), BM_Busqueda, m.get(), criterio)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
            benchmark::RegisterBenchmark((std::string(nombre) + "_SQL" + sufijo).c_str(), BM_Busqueda_SQL, m.get(),
                                         criterio)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    }
    return correrYTerminar(gBasesServidor);
}
