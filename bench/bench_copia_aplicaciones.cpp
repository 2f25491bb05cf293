// The mass copy of applications (every person's polio applications into the free
// slots of a paired hexavalent vaccine) over the generated registry, beside a bare
// INSERT … SELECT of the same origin rows under the destination code, run with the
// engine's own library on the same engine: the figure to compare is the ratio
// (target: at most 2). Each run starts with no destination application.
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_copia_aplicaciones
#include "AvisosModulo.h"
#include "Conexion.h"
#include "CopiaAplicaciones.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

// The pair is used in both directions of argument order: tblVacXVac takes origin then destination,
// CopiaAplicacionesPar takes destination then origin. Swapping them in one place would copy from a
// vaccine that has no applications.
const QString kOrigen = QStringLiteral("POLI01");
const QString kDestino = QStringLiteral("HEXA01");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    // Upper bound for the rows a run can copy, since an application of the origin yields at most
    // one of the destination; preparar prints it to be read beside the "filas" counters.
    qint64 filasOrigen = 0;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The registry, and the destination vaccine (three doses and a booster, like polio)
// paired with polio.
bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    // The counts 0, 3 and 1 give the destination no additional doses, three doses and one booster.
    // Both rows are needed: the vaccine itself and its pairing with the origin.
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantAdi,"
                                           " intCantidosis, intCantiref, logKEV, logPpal) VALUES (?, ?, 0, 3, 1, ?, ?)"),
                            {kDestino, QStringLiteral("HEXAVALENTE"), true, true}) ||
        !gConexion.ejecutar(QStringLiteral("INSERT INTO tblVacXVac (strCodVacOrigen, strCodVacDestino) VALUES (?, ?)"),
                            {kOrigen, kDestino}))
        return bench::fallo("vacuna destino");
    m.filasOrigen =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = ?"), {kOrigen})
            .toLongLong();
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis, %lld de la vacuna origen\n", m.letra, g.personas,
                 g.dosis, m.filasOrigen);
    return true;
}

// Restores the starting state of a run. Without it the second iteration would find the slots
// filled by the first and measure a copy with little or nothing to insert.
bool vaciarDestino()
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblHistoria_Vac WHERE strCodVacuna = ?"), {kDestino});
}

void BM_CopiaMasiva(benchmark::State& state, Motor* m)
{
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // Fixed before the loop, so the copy runs under the same session globals on every engine.
    gSuperUsuario = false;
    gNombreUsuario = QStringLiteral("BENCH");
    int copiadas = 0;
    for (auto _ : state) {
        // The delete is kept out of the measured time; timing resumes just before the copy is
        // called.
        state.PauseTiming();
        if (!vaciarDestino()) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        AvisosModulo avisos;
        // Any result other than Copiada ends the benchmark as an error, a run that copied nothing
        // included if it is reported with another value. The number of rows comes back through the
        // last argument.
        if (ModBaseDatos::CopiaAplicacionesPar(kDestino, kOrigen, QString(), QString(), QString(), avisos, nullptr,
                                               &copiadas) != ModBaseDatos::ResultadoCopia::Copiada) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    // Holds the count of the last iteration, not a sum; the iterations start from the same state,
    // so one is enough.
    state.counters["filas"] = copiadas;
    // InsertSelect_SQL reports under the same key, "Copia/" and the engine's letter, which ties
    // the two row counts together.
    bench::mismasFilas(state, std::string("Copia/") + m->letra, copiadas);
    establecerServicioMensajes(nullptr);
}

// The bare copy: the origin rows inserted under the destination code as they are,
// in one transaction; like the program, only the first application of a person's
// date (by type, then number) is copied.
void BM_InsertSelect_SQL(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // The program's connection is closed again before the bare one opens, so the writes below come
    // from a single connection.
    gConexion.cerrar();
    bench::Nativa nativa(m->registro);
    // Used both as the INSERT list and as the SELECT list, so the copied columns match by position
    // by construction. The columns that differ from the origin row are appended after it and must
    // keep the same order in both halves.
    const QString columnas = QStringLiteral(
        "strCodPrestador, strNumDoc, strCodTipoId, strCodAdmin, intValorEdad, strUnidadMediEdad, logEmbarazada,"
        " strCodTipoUsr, strFechaVacuna, strCodProc, strNomVacunador, strCodVacunador, strCodVia,"
        " strCodSitioAplicacion, strCodProducto, strCodLote, strNomLab, strCodBiol, strCodAmbito, strNumAutorizacion,"
        " strObservaciones, strLoteJer, strCodLabJer, strNomLabJer, strSectorJer, strSectorBiol, strCodEtnia,"
        " strCodGrupoPob, strCodConglomerado");
    const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    // The NOT EXISTS keeps a row only if the same person has no origin application on that date
    // with a lower type, or the same type and a lower number. With D 2, D 3 and R 1 on one date, D
    // 2 is the one copied. The first placeholder is the destination code, the second the origin.
    const int copiar = nativa.ok() ? nativa.preparar(
                                         QStringLiteral("INSERT INTO tblHistoria_Vac (") + columnas +
                                         QStringLiteral(", strCodVacuna, strCodTipoApli, intValorApli, strNumFactura,"
                                                        " logAplic, dblValorProcedimiento) SELECT ") +
                                         columnas +
                                         QStringLiteral(", ?, strCodTipoApli, intValorApli, '', FALSE, 0"
                                                        " FROM tblHistoria_Vac h WHERE strCodVacuna = ?"
                                                        " AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac e"
                                                        " WHERE e.strCodVacuna = h.strCodVacuna"
                                                        " AND e.strNumDoc = h.strNumDoc AND e.strCodTipoId = h.strCodTipoId"
                                                        " AND e.strFechaVacuna = h.strFechaVacuna"
                                                        " AND (e.strCodTipoApli < h.strCodTipoApli"
                                                        " OR (e.strCodTipoApli = h.strCodTipoApli"
                                                        " AND e.intValorApli < h.intValorApli)))"))
                                   : -1;
    const int fin = nativa.ok() ? nativa.preparar(QStringLiteral("COMMIT")) : -1;
    const int vaciar =
        nativa.ok() ? nativa.preparar(QStringLiteral("DELETE FROM tblHistoria_Vac WHERE strCodVacuna = ?")) : -1;
    if (inicio < 0 || copiar < 0 || fin < 0 || vaciar < 0 || !nativa.ok()) {
        state.SkipWithError(nativa.error().constData());
        return;
    }
    const auto destino = bench::valoresTexto({kDestino});
    const auto valores = bench::valoresTexto({kDestino, kOrigen});
    int filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nativa.ejecutar(vaciar, destino);
        state.ResumeTiming();
        // The measured part is the transaction: BEGIN, the copy and the COMMIT further down.
        if (!nativa.ejecutar(inicio) || !nativa.ejecutar(copiar, valores)) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
        // Read before the COMMIT runs, while the last statement is still the INSERT.
        filas = nativa.cambios();
        if (!nativa.ejecutar(fin)) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
    }
    state.counters["filas"] = filas;
    bench::mismasFilas(state, std::string("Copia/") + m->letra, filas);
    // Takes the copied rows out again, so the registry is left as preparar built it.
    nativa.ejecutar(vaciar, destino);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir carpeta;
    // The copy is measured on a large registry: a million persons unless the environment names a size.
    const int personas = bench::personasPedidas(1000000);
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_copia"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        // The iteration count is fixed because the library otherwise chooses it from the measured
        // time, which leaves out the paused deletes; on a large registry those could take far
        // longer than the figure suggests.
        benchmark::RegisterBenchmark(("CopiaMasiva" + sufijo).c_str(), BM_CopiaMasiva, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("InsertSelect_SQL" + sufijo).c_str(), BM_InsertSelect_SQL, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return bench::correrYTerminar(gBasesServidor);
}
