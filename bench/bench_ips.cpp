// The related-data test of an institution's delete (frmIPS::Info_Relacionada_IPS:
// one existence query per table that hangs on an institution, stopping at the first
// row found) on the generated registry, beside the same existence queries run bare
// (the engine's own library, prepared once) on the same engine. Two cases: an
// institution with doses (the first table answers) and one without any related row
// (every table is asked). The figure to compare is the ratio (target: at most 2).
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_ips
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "NativoBase.h"
#include "NombresSql.h"
#include "frmIPS.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

// The tables the test asks, in its order, and the column that names the institution.
const QList<QPair<QString, QString>> kRelacionadas{
    {"tblHistoria_Vac", "strCodPrestador"},    {"tblInsumos_CantiMinXIPS", "strCodPrestador"},
    {"tblKardeencabeinst", "strCodPrestador"}, {"tblKardMoviInst", "strCodPrestador"},
    {"tblMeditempint", "strCodPrestador"},     {"tblResumen_MoviXBiol", "strCodPrestador"},
    {"tblResumen_MoviXJer", "strCodPrestador"}, {"tblResumenVacXVac", "strCodPrestador"},
    {"tblRips_Procedim", "strCodPrestador"},   {"tblRips_Facturas", "strCodIps"},
    {"Usuarios", "strCodIps"}};

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QStringList conDatos;  // institutions of the registry
    QString sinDatos = QStringLiteral("999990000001");
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    bool ok = true;
    const Filas f = gConexion.consultar(QStringLiteral("SELECT strCodPais, strCodDepto, strCodMpio, strCodPrestador "
                                                       "FROM tblPrestador ORDER BY strCodPrestador"),
                                        {}, &ok);
    if (!ok || f.isEmpty())
        return bench::fallo("instituciones");
    for (const Fila& x : f)
        m.conDatos << x.texto(u"strCodPrestador");
    // An institution of the same place with nothing hanging on it.
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, "
                                           "strCodPrestador, strNomPrestador, logActiva) VALUES (?, ?, ?, ?, ?, ?)"),
                            {f[0].texto(u"strCodPais"), f[0].texto(u"strCodDepto"), f[0].texto(u"strCodMpio"),
                             m.sinDatos, QStringLiteral("SIN DATOS"), true}))
        return bench::fallo("institución sin datos");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis, %lld instituciones\n", m.letra, g.personas, g.dosis,
                 g.instituciones);
    return true;
}

QString codigo(const Motor& m, bool conDatos, int i)
{
    return conDatos ? m.conDatos[i % m.conDatos.size()] : m.sinDatos;
}

void BM_Info_Relacionada_IPS(benchmark::State& state, Motor* m, bool conDatos)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const auto r = frmIPS::Info_Relacionada_IPS(codigo(*m, conDatos, i++));
        if (!r || *r != conDatos) {
            state.SkipWithError("respuesta inesperada");
            break;
        }
        benchmark::DoNotOptimize(*r);
    }
}

// The same existence queries, bare.
void BM_Existencia_SQL(benchmark::State& state, Motor* m, bool conDatos)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    QList<int> sentencias;
    for (const auto& [t, c] : kRelacionadas)
        if (buscarTabla(t))
            sentencias << nativa.preparar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? LIMIT 1").arg(c, t));
    if (!nativa.ok() || sentencias.contains(-1)) {
        state.SkipWithError("preparar las consultas");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const auto valores = bench::valoresTexto({codigo(*m, conDatos, i++)});
        bool hay = false;
        for (int s : sentencias) {
            nativa.ejecutar(s, valores, [&](auto&&, int) { hay = true; });
            if (hay)
                break;
        }
        benchmark::DoNotOptimize(hay);
    }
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
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_ips"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (bool conDatos : {true, false}) {
            const std::string caso = conDatos ? "/ConDatos" : "/SinDatos";
            benchmark::RegisterBenchmark(("Info_Relacionada_IPS" + caso + sufijo).c_str(), BM_Info_Relacionada_IPS,
                                         m.get(), conDatos)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Existencia_SQL" + caso + sufijo).c_str(), BM_Existencia_SQL, m.get(),
                                         conDatos)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
