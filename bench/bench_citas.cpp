// The day's count of booked persons at one institution (the appointments window's
// NumUsrs_Fecha) over a million appointments, beside the bare count of that
// institution's appointments that day (the engine's own library, prepared once) on the same engine:
// the figure to compare is the ratio (target: at most 2).
//
//   VAKELOR_BENCH_CITAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_citas
// (without VAKELOR_BENCH_CITAS, ten appointments for each of VAKELOR_BENCH_PERSONAS)
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "frmCitas.h"
#include "generador.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace vk;

namespace {

// The seeding in preparar and the three benchmarks build their days from this date with the same
// yyyy/MM/dd text. If one side changed alone, the counts would ask for days on which nothing was
// booked.
const QDate kPrimerDia(2014, 1, 1);
// Offsets are taken modulo this, 0 to 364, so the days run from 2014/01/01 to 2014/12/31.
constexpr int kDias = 365;

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QList<CitaEnMano> lugares;  // the institutions, place codes filled
};

// Benchmarks are registered with raw Motor pointers and run later, inside correrYTerminar, so
// these objects must keep their addresses and outlive that call.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The generated registry and `citas` appointments: person i books ten doses at one
// institution, on days spread over a year (some persons twice on one day).
bool preparar(Motor& m, int citas)
{
    const generador::OpcionesRegistro opciones{.personas = std::max(1, citas / 10)};
    generador::RegistroGenerado g;
    // Needs to leave gConexion open on the new registry: the query and inserts below go through
    // it, and main closes it afterwards.
    if (!bench::crearRegistro(m.letra, m.registro, opciones, &g))
        return false;
    bool ok = true;
    // The fixed order ties a person to an institution by position, whatever order the engine would
    // return the rows in by itself.
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strCodPais, strCodDepto, strCodMpio, strCodPrestador"
                                                            " FROM tblPrestador ORDER BY strCodPrestador"),
                                             {}, &ok)) {
        CitaEnMano c;
        c.gCitaCodPais = f.texto(u"strCodPais");
        c.gCitaCodDepto = f.texto(u"strCodDepto");
        c.gCitaCodMpio = f.texto(u"strCodMpio");
        c.gCitaCodIPS = f.texto(u"strCodPrestador");
        m.lugares << c;
    }
    // An empty list is refused because its size is the divisor that picks the institution, here
    // and in the benchmarks.
    if (!ok || m.lugares.isEmpty())
        return bench::fallo("instituciones");
    Transaccion tx;
    constexpr int kLote = 400;
    QString filas;
    QVariantList valores;
    // Sends the queued rows as one multi-row INSERT and empties both buffers together, since every
    // group of placeholders in filas stands for ten entries of valores. With nothing queued it
    // reports success, which the last call needs when the rows came out as an exact number of
    // batches.
    const auto volcar = [&] {
        if (valores.isEmpty())
            return true;
        const bool bien = gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita,"
                           " strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli, dtmFechaCumplida) VALUES ") +
                filas,
            valores);
        filas.clear();
        valores.clear();
        return bien;
    };
    int n = 0;
    for (int p = 0; p < opciones.personas && n < citas; ++p) {
        const CitaEnMano& lugar = m.lugares[p % m.lugares.size()];
        for (int k = 0; k < 10 && n < citas; ++k, ++n) {
            // Integer division pairs the doses, so k = 0 and 1 share a day, 2 and 3 the next, and
            // so on. Person 3 gets offsets 21, 58, 95, 132 and 169, two doses on each; person 60
            // starts at 420 % 365 = 55.
            const QString dia = kPrimerDia.addDays((p * 7 + k / 2 * 37) % kDias).toString(QStringLiteral("yyyy/MM/dd"));
            filas += (filas.isEmpty() ? QString() : QStringLiteral(", ")) +
                     QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
            // The order must follow the column list of the INSERT; dtmFechaCumplida is the literal
            // '' in the row text and takes no value here.
            valores << lugar.gCitaCodPais << lugar.gCitaCodDepto << lugar.gCitaCodMpio << lugar.gCitaCodIPS << dia
                    << generador::documentoPersona(p) << generador::tipoIdPersona(p)
                    << QStringLiteral("V%1").arg(k) << QStringLiteral("D") << 1;
            // Ten values make a row, so a batch goes out at 4000 values, that is 400 rows.
            if (valores.size() >= kLote * 10 && !volcar())
                return bench::fallo("citas");
        }
    }
    // The tail shorter than a batch goes out first; the transaction is confirmed only if that
    // worked.
    if (!volcar() || !tx.confirmar())
        return bench::fallo("citas");
    std::fprintf(stderr, "Registro %c: %d citas en %lld instituciones\n", m.letra, n, qint64(m.lugares.size()));
    return true;
}

void BM_NumUsrs_Fecha(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // Institution and day advance together: with 20 institutions, iteration 400 asks for
        // institution 0 on day offset 35. The other two benchmarks walk the same sequence, so
        // their times cover the same questions.
        const CitaEnMano& c = m->lugares[i % m->lugares.size()];
        const QString dia = kPrimerDia.addDays(i % kDias).toString(QStringLiteral("yyyy/MM/dd"));
        ++i;
        // Zero is a valid count for a day without appointments; a negative result is the failure.
        const int n = ModCitas::NumUsrs_Fecha(c, dia);
        if (n < 0) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        benchmark::DoNotOptimize(n);
    }
}

// The bare count of the institution's appointments that day.
void BM_Contar_SQL(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    // Prepared before the loop, so parsing the statement stays out of the measured time; -1 stands
    // for a connection that did not open.
    const int contar = nativa.ok() ? nativa.preparar(QStringLiteral(
                                         "SELECT COUNT(*) FROM tblCitas WHERE strCodPrestador = ? AND dtmFechaCita = ?"))
                                   : -1;
    if (contar < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la cuenta");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const CitaEnMano& c = m->lugares[i % m->lugares.size()];
        // Formatting the date and converting the values happen inside the timed loop, as the date
        // formatting does in the other two benchmarks.
        const auto valores = bench::valoresTexto(
            {c.gCitaCodIPS, kPrimerDia.addDays(i % kDias).toString(QStringLiteral("yyyy/MM/dd"))});
        ++i;
        int n = 0;
        nativa.ejecutar(contar, valores, [&](auto&& valor, int) { n = std::atoi(valor(0)); });
        benchmark::DoNotOptimize(n);
    }
}

// The bare count through the program's query facade: what the facade itself costs.
void BM_Contar_Fachada(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const CitaEnMano& c = m->lugares[i % m->lugares.size()];
        const QString dia = kPrimerDia.addDays(i % kDias).toString(QStringLiteral("yyyy/MM/dd"));
        ++i;
        // The statement text is handed over on each iteration instead of a prepared index, so the
        // distance to Contar_SQL is what the facade adds.
        benchmark::DoNotOptimize(
            gConexion
                .escalar(QStringLiteral("SELECT COUNT(*) FROM tblCitas WHERE strCodPrestador = ? AND dtmFechaCita = ?"),
                         {c.gCitaCodIPS, dia})
                .toInt());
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
    // Ten appointments a person: VAKELOR_BENCH_CITAS, or ten times the registry's
    // size asked of every benchmark (a million by default).
    bool ok = false;
    int citas = qEnvironmentVariableIntValue("VAKELOR_BENCH_CITAS", &ok);
    // An unset, non-numeric, zero or negative variable falls back to the registry size: 100000
    // persons give 1000000 appointments.
    if (!ok || citas <= 0)
        citas = 10 * bench::personasPedidas();

    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_citas"));
    for (auto& m : gMotores) {
        // An engine that cannot be prepared registers no benchmarks, and the remaining ones still
        // run.
        if (!preparar(*m, citas))
            continue;
        // The connection left open by preparar is closed before the next engine is prepared; the
        // benchmarks open their own registry through usarRegistro.
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("NumUsrs_Fecha" + sufijo).c_str(), BM_NumUsrs_Fecha, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Contar_SQL" + sufijo).c_str(), BM_Contar_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Contar_Fachada" + sufijo).c_str(), BM_Contar_Fachada, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
