// The dose grid of the monthly-summary window on the busiest vaccine-month of an
// institution in a generated registry: the build's staging (the user's staged
// rows cleared and the stored rows of the key copied in, together) and the save (the staged
// rows replaced into, or added to, the permanent summary all or nothing: one
// statement on the server, one transaction on the desktop engine),
// beside the bare INSERT … SELECT of the same rows into the staging (the engine's
// own library, prepared once) on the same engine. The figures to compare are the
// ratios (target: at most 2).
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_resumen_mensual
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "NativoBase.h"
#include "ResumenMensual.h"
#include "generador.h"
#include "procedimientos/Procedimientos.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

const QString kUsuario = QStringLiteral("BENCH");

// The key of one grid: every column of the summary but the application, its
// number, the age group and the total.
const QStringList kClave{"strCodPais",       "strCodRegion",      "strCodDepto",      "strCodSubReg",
                         "strCodMpio",       "strCodPrestador",   "strCodAdmin",      "strCodTipoUsr",
                         "intAñoResVac",     "intMesResVac",      "strCodPais_Usrs",  "strCodDepto_Usrs",
                         "strCodMpio_Usrs",  "strCodVacuna",      "logAutomatico",    "strCodRegion_Usrs",
                         "strCodSubReg_Usrs", "strCodEtnia",      "strCodGrupoPob",   "strSector"};
const QStringList kColumnas{"strCodPais",      "strCodRegion",     "strCodDepto",      "strCodSubReg",     "strCodMpio",
                            "strCodPrestador", "strCodAdmin",      "strCodTipoUsr",    "intAñoResVac",     "intMesResVac",
                            "strCodPais_Usrs", "strCodDepto_Usrs", "strCodMpio_Usrs",  "strCodVacuna",     "strCodTipoApli",
                            "intNumApli",      "strCodGredad",     "lngTotAplicadas",  "logAutomatico",    "strCodRegion_Usrs",
                            "strCodSubReg_Usrs", "strCodEtnia",    "strCodGrupoPob",   "strSector"};

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    Fila clave;
    qint64 filas = 0;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

QString condicion()
{
    QStringList partes;
    for (const QString& c : kClave)
        partes << c + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

QVariantList valoresClave(const Motor& m)
{
    QVariantList v;
    for (const QString& c : kClave)
        v << m.clave.valor(c);
    return v;
}

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    // The server measured settled: the freshly loaded registry vacuumed and analysed
    // and its pages written out before any round, so that no benchmark (the first
    // ones most) shares the server with the autovacuum of millions of new rows or
    // with a checkpoint of the load.
    if (gConexion.esServidor() &&
        (!gConexion.ejecutar(QStringLiteral("VACUUM ANALYZE")) || !gConexion.ejecutar(QStringLiteral("CHECKPOINT"))))
        return bench::fallo("asentar el registro");
    const QString lista = kClave.join(QStringLiteral(", "));
    const auto mayor = gConexion.primeraFila(QStringLiteral("SELECT ") + lista +
                                             QStringLiteral(", COUNT(*) AS n FROM tblResumenVacXVac WHERE "
                                                            "strCodPrestador IS NOT NULL GROUP BY ") +
                                             lista + QStringLiteral(" ORDER BY n DESC"));
    if (!mayor)
        return bench::fallo("la clave de más filas");
    m.clave = *mayor;
    m.filas = mayor->entero(u"n");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis; %s %lld/%lld vacuna %s con %lld filas\n", m.letra,
                 g.personas, g.dosis, qPrintable(mayor->texto(u"strCodPrestador")), mayor->entero(u"intAñoResVac"),
                 mayor->entero(u"intMesResVac"), qPrintable(mayor->texto(u"strCodVacuna")), m.filas);
    return true;
}

bool usar(const Motor& m)
{
    return bench::usarRegistro(m.letra, m.registro);
}

// The staging vacuumed every so many rounds, off the clock and alike for the build
// and its bare copy. Each round deletes the rows of the one before, and a server
// frees deleted rows only when it vacuums the table: thousands of rounds a second,
// as no user builds grids, would leave the user's few rows among hundreds of
// thousands of dead ones within a minute, between two passes of the autovacuum.
// Only the build pays for reading past them, since the bare side's own delete runs
// off the clock: its cost would grow with the rounds run, not with the registry.
// Vacuumed this often the staging stays as small as on a server in use.
constexpr int kRondasPorLimpieza = 20;

bool limpiarStaging(const Motor& m)
{
    return m.letra != kMotorServidor || gConexion.ejecutar(QStringLiteral("VACUUM tblResumenVacXVac_import"));
}

// What the grid's build does in the database: the user's staging cleared and
// the stored rows of the key staged, together (one statement on the server, one
// transaction on the desktop engine).
bool cargarStaging(const Motor& m)
{
    const Fila& k = m.clave;
    return RecargarResumenDosis_Temp(
               k.texto(u"strCodPais"), k.texto(u"strCodRegion"), k.texto(u"strCodDepto"), k.texto(u"strCodSubReg"),
               k.texto(u"strCodMpio"), k.texto(u"strCodPrestador"), k.texto(u"strCodAdmin"), k.texto(u"strCodTipoUsr"),
               int(k.entero(u"intAñoResVac")), int(k.entero(u"intMesResVac")), k.texto(u"strCodPais_Usrs"),
               k.texto(u"strCodDepto_Usrs"), k.texto(u"strCodMpio_Usrs"), k.texto(u"strCodVacuna"),
               k.logico(u"logAutomatico"), k.texto(u"strCodRegion_Usrs"), k.texto(u"strCodSubReg_Usrs"),
               int(k.entero(u"strCodEtnia")), int(k.entero(u"strCodGrupoPob")), k.texto(u"strSector"), kUsuario);
}

void BM_CargarGrilla(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    int ronda = 0;
    for (auto _ : state) {
        if (++ronda % kRondasPorLimpieza == 0) {
            state.PauseTiming();
            const bool limpio = limpiarStaging(*m);
            state.ResumeTiming();
            if (!limpio) {
                state.SkipWithError(qPrintable(Err().descripcion));
                break;
            }
        }
        if (!cargarStaging(*m)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    state.counters["filas"] = double(m->filas);
}

void BM_GrabarGrilla(benchmark::State& state, Motor* m)
{
    if (!usar(*m) || !cargarStaging(*m)) {
        state.SkipWithError("preparar la grilla");
        return;
    }
    // Every staged total changed between rounds, off the clock, so that each save
    // writes every row as a save of a typed grid does (a total written again
    // unchanged may cost the desktop engine no write at all).
    const QString cambiar =
        QStringLiteral("UPDATE tblResumenVacXVac_import SET lngTotAplicadas = lngTotAplicadas + 1 WHERE strGUI = ?");
    for (auto _ : state) {
        state.PauseTiming();
        const bool cambiado = gConexion.ejecutar(cambiar, {kUsuario});
        state.ResumeTiming();
        if (!cambiado || !ResumenMensual::TransferirResumenDosis(kUsuario, int(m->clave.entero(u"intAñoResVac")),
                                                    int(m->clave.entero(u"intMesResVac")), true)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
}

// The bare INSERT … SELECT of the key's rows into the staging; the rows are
// removed between rounds off the clock, and the staging vacuumed as for the build.
void BM_InsertSelect_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    const QString sql = QStringLiteral("INSERT INTO tblResumenVacXVac_import (") + kColumnas.join(QStringLiteral(", ")) +
                        QStringLiteral(", strGUI) SELECT ") + kColumnas.join(QStringLiteral(", ")) +
                        QStringLiteral(", ? FROM tblResumenVacXVac WHERE ") + condicion();
    const int insertar = nativa.ok() ? nativa.preparar(sql) : -1;
    const int borrar =
        nativa.ok() ? nativa.preparar(QStringLiteral("DELETE FROM tblResumenVacXVac_import WHERE strGUI = ?")) : -1;
    if (insertar < 0 || borrar < 0 || !nativa.ok()) {
        state.SkipWithError("preparar el INSERT … SELECT");
        return;
    }
    QVariantList v{kUsuario};
    v += valoresClave(*m);
    // Booleans as the server and the desktop file store them.
    for (QVariant& x : v)
        if (x.typeId() == QMetaType::Bool)
            x = nativa.servidor() ? QVariant(x.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                  : QVariant(x.toBool() ? 1 : 0);
    const auto valores = bench::valoresTexto(v);
    const auto usuario = bench::valoresTexto({kUsuario});
    int ronda = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nativa.ejecutar(borrar, usuario);
        const bool limpio = ++ronda % kRondasPorLimpieza != 0 || limpiarStaging(*m);
        state.ResumeTiming();
        if (!limpio) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        if (!nativa.ejecutar(insertar, valores)) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    nativa.ejecutar(borrar, usuario);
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
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_resumen"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("CargarGrilla" + sufijo).c_str(), BM_CargarGrilla, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GrabarGrilla" + sufijo).c_str(), BM_GrabarGrilla, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("InsertSelect_SQL" + sufijo).c_str(), BM_InsertSelect_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
