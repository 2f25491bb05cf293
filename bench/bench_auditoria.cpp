// The two audits of the monthly summaries on the busiest institution-month of a
// generated registry: the balance carry-over (biologicals, official sector) and
// the doses against the applications, each beside the bare grouped queries that
// compute the same sums (the engine's own library, prepared once) on the same
// engine. The figures to compare are the ratios (target: at most 2).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_auditoria
#include "AuditoriaResumenes.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "NativoBase.h"
#include "generador.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

// One engine under test, with the place of its registry and the institution-month it is measured
// on. preparar fills filtro and sector once; the benchmarks then read them, so the audit and the
// bare queries work on the same month.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    auditoria::Filtro filtro;
    QString sector;
};

// The benchmarks are registered with raw Motor pointers, so the objects must stay alive and in
// place until the run ends. Holding them through unique_ptr keeps their addresses fixed even if
// the vector moves its elements.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// One month's balances of the sector per product, as the balance audit sums them.
const QString kSaldosSql = QStringLiteral(
    "SELECT m.strCodBiol, c.strNomBiol, SUM(m.%1) FROM tblResumen_MoviXBiol m "
    "INNER JOIN tblBiologicos c ON m.strCodBiol = c.strCodBiol WHERE m.strCodPais = ? AND m.strCodDepto = ? "
    "AND m.strCodMpio = ? AND m.strCodPrestador = ? AND m.intAñoResBiol = ? AND m.intMesResBiol = ? "
    "AND m.strTipoBiol = ? GROUP BY m.strCodBiol, c.strNomBiol ORDER BY c.strNomBiol, m.strCodBiol");
// The month's doses per vaccine.
const QString kDosisSql = QStringLiteral(
    "SELECT r.strCodVacuna, v.strNomVacuna, SUM(r.lngTotAplicadas) FROM tblResumenVacXVac r "
    "INNER JOIN tblVacunas v ON r.strCodVacuna = v.strCodVacuna WHERE r.intAñoResVac = ? AND r.intMesResVac = ? "
    "AND r.strCodPais = ? AND r.strCodDepto = ? AND r.strCodMpio = ? AND r.strCodPrestador = ? "
    "GROUP BY r.strCodVacuna, v.strNomVacuna ORDER BY v.strNomVacuna, r.strCodVacuna");
// The month's applications per vaccine over the biologicals that contain it.
const QString kAplicadasSql = QStringLiteral(
    "SELECT vb.strCodVacuna, v.strNomVacuna, SUM(m.lngAplicadas) FROM (tblResumen_MoviXBiol m "
    "INNER JOIN tblVacunaXBiol vb ON m.strCodBiol = vb.strCodBiol) INNER JOIN tblVacunas v "
    "ON vb.strCodVacuna = v.strCodVacuna WHERE m.intAñoResBiol = ? AND m.intMesResBiol = ? AND vb.logResumen = ? "
    "AND m.strCodPais = ? AND m.strCodDepto = ? AND m.strCodMpio = ? AND m.strCodPrestador = ? "
    "GROUP BY vb.strCodVacuna, v.strNomVacuna ORDER BY v.strNomVacuna, vb.strCodVacuna");

// Generates the registry, then picks from its data the month to be measured. It queries through
// gConexion, which is still open on this registry when it returns, so the caller closes it. A
// false return means that filtro or sector may be unset and the engine must not be benchmarked.
bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    // The institution-month with most dose rows that has biological movements too (a
    // small registry's busiest month may have none) and a month before it in the
    // movement summary, so that the balance audit has both sides.
    const auto mayor = gConexion.primeraFila(QStringLiteral(
        "SELECT r.strCodPais, r.strCodDepto, r.strCodMpio, r.strCodPrestador, r.intAñoResVac, r.intMesResVac, "
        "COUNT(*) AS n FROM tblResumenVacXVac r WHERE r.strCodPrestador IS NOT NULL AND r.intMesResVac > 1 "
        "AND EXISTS (SELECT 1 FROM tblResumen_MoviXBiol b WHERE b.strCodPrestador = r.strCodPrestador "
        "AND b.intAñoResBiol = r.intAñoResVac AND b.intMesResBiol = r.intMesResVac) "
        "GROUP BY r.strCodPais, r.strCodDepto, r.strCodMpio, r.strCodPrestador, r.intAñoResVac, r.intMesResVac "
        "ORDER BY n DESC"));
    // No row means that no institution has a month after January with both doses and movements, as
    // can happen with very few persons. Without a month there is nothing to measure, so the engine
    // is given up here.
    if (!mayor)
        return bench::fallo("el mes de más filas");
    auditoria::Filtro& f = m.filtro;
    f.pais = mayor->texto(u"strCodPais");
    f.depto = mayor->texto(u"strCodDepto");
    f.mpio = mayor->texto(u"strCodMpio");
    f.ips = mayor->texto(u"strCodPrestador");
    f.ano = int(mayor->entero(u"intAñoResVac"));
    f.mes = int(mayor->entero(u"intMesResVac"));
    // The sector is taken from the data: the one with most movement rows in the chosen month. With
    // 40 rows of one strTipoBiol and 12 of another, the descending count puts the first on top and
    // primeraFila takes it.
    const auto sector = gConexion.primeraFila(
        QStringLiteral("SELECT strTipoBiol, COUNT(*) AS n FROM tblResumen_MoviXBiol WHERE strCodPrestador = ? "
                       "AND intAñoResBiol = ? AND intMesResBiol = ? GROUP BY strTipoBiol ORDER BY n DESC"),
        {f.ips, f.ano, f.mes});
    if (!sector)
        return bench::fallo("el sector del mes");
    m.sector = sector->texto(u"strTipoBiol");
    // Both audits run once here, outside any timing, so that the summary on stderr can tell how
    // many lines each one gives for the chosen month.
    QList<auditoria::FilaAuditoria> saldos, dosis;
    auditoria::Verificar_Saldos(f, QStringLiteral("B"), m.sector, saldos);
    auditoria::Verificar_Totales_Aplicadas(f, dosis);
    // The %lld conversions need 64-bit arguments, hence the qint64 casts on the list sizes. The
    // strings from qPrintable live until the end of this call, which is long enough for fprintf.
    std::fprintf(stderr,
                 "Registro %c: %lld personas, %lld dosis; %s %d/%02d sector %s: %lld filas de dosis, %lld líneas de "
                 "saldos, %lld de dosis\n",
                 m.letra, g.personas, g.dosis, qPrintable(f.ips), f.ano, f.mes, qPrintable(m.sector),
                 mayor->entero(u"n"), qint64(saldos.size()), qint64(dosis.size()));
    return true;
}

// The audits take no connection argument, so the engine's registry has to be put in use before
// their loops start. The SQL benchmarks don't need this, because they open a connection of their
// own from m->registro.
bool usar(const Motor& m)
{
    return bench::usarRegistro(m.letra, m.registro);
}

void BM_VerificarSaldos(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    QList<auditoria::FilaAuditoria> filas;
    for (auto _ : state) {
        // Fallo is the one result that stops the measure; any other outcome of the audit counts as
        // a valid round. The break must follow SkipWithError, since the library doesn't leave the
        // loop by itself.
        if (auditoria::Verificar_Saldos(m->filtro, QStringLiteral("B"), m->sector, filas) ==
            auditoria::Resultado::Fallo) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        benchmark::DoNotOptimize(filas.size());
    }
    // Read after the loop, so this is the line count of the list as the last round left it, not a
    // sum over the rounds.
    state.counters["lineas"] = double(filas.size());
}

// Same course as BM_VerificarSaldos, but this audit needs just the filter: it takes neither the
// product type nor the sector.
void BM_VerificarTotalesAplicadas(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    QList<auditoria::FilaAuditoria> filas;
    for (auto _ : state) {
        if (auditoria::Verificar_Totales_Aplicadas(m->filtro, filas) == auditoria::Resultado::Fallo) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        benchmark::DoNotOptimize(filas.size());
    }
    state.counters["lineas"] = double(filas.size());
}

// The bare side reads every row's three columns into strings, as the audit keeps them.
struct Lector {
    // Running total of bytes over all rows and rounds. The benchmarks hand it to DoNotOptimize at
    // the end, which keeps the string copies from being dropped as unused work.
    qint64 n = 0;
    // Called with an accessor for the columns of a row and their number. Building a QByteArray
    // copies the text, so the cost of keeping the value is included. Columns reading 12, BCG and
    // 340 add 2 + 3 + 3 = 8 to n.
    template <class Col>
    void operator()(Col&& col, int cols)
    {
        for (int i = 0; i < cols; ++i)
            n += QByteArray(col(i)).size();
    }
};

// The two grouped balance queries (the month's opening balances, the previous
// month's closing balances).
void BM_Saldos_SQL(benchmark::State& state, Motor* m)
{
    bench::Nativa nativa(m->registro);
    // A column name can't be a bound parameter, so it is put into the text through %1, giving
    // SUM(m.lngSaldo_Ant) here and SUM(m.lngSaldo_Act) below. An index of -1 stands for a
    // connection that didn't open, and the check below rejects it.
    const int actual = nativa.ok() ? nativa.preparar(kSaldosSql.arg(QStringLiteral("lngSaldo_Ant"))) : -1;
    const int anterior = nativa.ok() ? nativa.preparar(kSaldosSql.arg(QStringLiteral("lngSaldo_Act"))) : -1;
    if (actual < 0 || anterior < 0 || !nativa.ok()) {
        state.SkipWithError("preparar las sumas de saldos");
        return;
    }
    const auditoria::Filtro& f = m->filtro;
    // The values must follow the order of the question marks in kSaldosSql: place, institution,
    // year, month, sector. They are turned into text once, outside the loop, so the conversion
    // isn't timed.
    const auto vActual = bench::valoresTexto({f.pais, f.depto, f.mpio, f.ips, f.ano, f.mes, m->sector});
    // The previous month crosses the year in January: year 2014 and month 1 give 2013 and 12,
    // while 2014 and 3 give 2014 and 2.
    const auto vAnterior = bench::valoresTexto({f.pais, f.depto, f.mpio, f.ips, f.mes == 1 ? f.ano - 1 : f.ano,
                                                f.mes == 1 ? 12 : f.mes - 1, m->sector});
    Lector l;
    for (auto _ : state) {
        // One round runs both sums, because the audit it is compared with needs both sides of the
        // carry-over. If the first query fails, the second isn't tried.
        if (!nativa.ejecutar(actual, vActual, l) || !nativa.ejecutar(anterior, vAnterior, l)) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    benchmark::DoNotOptimize(l.n);
}

// The grouped doses per vaccine and the grouped applications per vaccine.
void BM_Totales_SQL(benchmark::State& state, Motor* m)
{
    bench::Nativa nativa(m->registro);
    const int dosis = nativa.ok() ? nativa.preparar(kDosisSql) : -1;
    const int aplicadas = nativa.ok() ? nativa.preparar(kAplicadasSql) : -1;
    if (dosis < 0 || aplicadas < 0 || !nativa.ok()) {
        state.SkipWithError("preparar las sumas de dosis");
        return;
    }
    const auditoria::Filtro& f = m->filtro;
    const auto vDosis = bench::valoresTexto({f.ano, f.mes, f.pais, f.depto, f.mpio, f.ips});
    // kAplicadasSql has one more condition than kDosisSql, vb.logResumen, between the month and
    // the country. The true has to stay in third place or the later values would shift to the
    // wrong columns.
    const auto vAplicadas = bench::valoresTexto({f.ano, f.mes, true, f.pais, f.depto, f.mpio, f.ips});
    Lector l;
    for (auto _ : state) {
        if (!nativa.ejecutar(dosis, vDosis, l) || !nativa.ejecutar(aplicadas, vAplicadas, l)) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    benchmark::DoNotOptimize(l.n);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so what is left here is a mistake on the
    // command line. Stopping now avoids generating a registry for a run that wouldn't do what was
    // asked.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The message service is registered by address, so this object must outlive the benchmarks; it
    // lives until main returns.
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_auditoria"));
    for (auto& m : gMotores) {
        // An engine that can't be prepared is left out and the others still run.
        if (!preparar(*m, personas))
            continue;
        // Closes what preparar left open, so that the next engine starts afresh and the audit
        // benchmarks open their registry through usar.
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        // Each audit is registered next to its SQL counterpart, so the two times of a ratio come
        // out on neighbouring lines, told apart between engines by the letter in the suffix.
        benchmark::RegisterBenchmark(("VerificarSaldos" + sufijo).c_str(), BM_VerificarSaldos, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Saldos_SQL" + sufijo).c_str(), BM_Saldos_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("VerificarTotalesAplicadas" + sufijo).c_str(), BM_VerificarTotalesAplicadas,
                                     m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Totales_SQL" + sufijo).c_str(), BM_Totales_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
