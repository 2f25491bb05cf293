// The month closing on the busiest institution-month of a generated registry:
// the load of the month for review (its rebuild from the kardex and the rows the
// grid shows) and its closing with the carry-forward, beside the bare grouped
// query that sums the same four columns from the kardex (the engine's own library,
// prepared once) on the same engine, and beside the bare closing (those sums, the
// same writes set-based and the commit). The figures to compare are the ratios
// (target: at most 2).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_cierre_mes
#include "CierreMes.h"
#include "Conexion.h"
#include "Dialecto.h"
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

// Measures loading and closing one month of one institution, per database engine, through the
// program and through bare SQL. Control starts in main, which prepares a registry per engine and
// registers its benchmarks; they run afterwards, all in one go, and read what preparation left in
// the engine's Motor. The program's side works on the shared gConexion, which usar points at the
// right engine, while the bare side opens a connection of its own. The benchmarks share the stored
// month, so a round that closes it must reopen it before the next one starts.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    // Filled by preparar: the institution comes from the kardex, the place codes from its own
    // record and its municipality's.
    CierreMes::Contexto contexto;
    int ano = 0, mes = 0;
    qint64 movimientos = 0;
};

// The registered benchmarks hold raw pointers into this list, so the Motors must live until the
// run is over. Holding them by unique_ptr keeps their addresses fixed while the vector grows.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The bare query: the month's kardex units per product, concept and sense.
QString sumasSql(char motor)
{
    // Takes three values in this order: institution, sector and month as year/month text. The sum
    // is the fourth column, read by index 3 in the callbacks. The inner joins leave out movements
    // whose type or product has no record.
    return QStringLiteral("SELECT m.strCodProd, tm.strConcepto, tm.strOperaConcepto, SUM(m.lngCantiuni) "
                          "FROM tblKardMoviInst m INNER JOIN tblTiposMovto tm ON tm.strcodTipoMov = m.strCodTipomovi "
                          "INNER JOIN tblBiologicos c ON c.strCodBiol = m.strCodProd "
                          "WHERE m.strCodPrestador = ? AND m.strSector = ? AND %1 = ? "
                          "GROUP BY m.strCodProd, tm.strConcepto, tm.strOperaConcepto")
        .arg(Dialecto(motor).subcadena(QStringLiteral("m.strFechamov"), 1, 7));
}

// The registry, the busiest institution-month of official biologicals, and every
// earlier month of that institution closed, so that the month can be loaded.
bool preparar(Motor& m, int personas)
{
    // The global connection may still be open on the engine prepared before, so it is closed
    // before this registry is opened.
    gConexion.cerrar();
    if (!gConexion.abrir(m.registro))
        return bench::fallo("abrir el registro");
    gMotorBD = QString(QLatin1Char(m.letra));
    if (!crearEsquema(gConexion))
        return bench::fallo("crear el esquema");
    generador::OpcionesRegistro opciones;
    opciones.personas = personas;
    generador::RegistroGenerado g;
    if (!generador::generarRegistro(opciones, &g, gConexion))
        return bench::fallo("generar el registro");
    const Dialecto d = Dialecto::de(gConexion);
    const QString anoMes = d.subcadena(QStringLiteral("strFechamov"), 1, 7);
    // Ties on the count are broken by institution and then month, so the same data gives the same
    // choice on every run. The substring is repeated in GROUP BY because both %1 marks are
    // replaced by the one argument.
    const auto mayor = gConexion.primeraFila(
        d.limitar(QStringLiteral("SELECT strCodPrestador, %1 AS am, COUNT(*) AS n FROM tblKardMoviInst "
                                 "WHERE strSector = 'O' GROUP BY strCodPrestador, %1 ORDER BY 3 DESC, 1, 2")
                      .arg(anoMes),
                  1));
    if (!mayor)
        return bench::fallo("el mes de más movimientos");
    m.contexto.ips = mayor->texto(u"strCodPrestador");
    // The month arrives as seven characters: "2024/03" gives 2024 from the first four and 3 from
    // the two after the separator.
    m.ano = mayor->texto(u"am").left(4).toInt();
    m.mes = mayor->texto(u"am").mid(5, 2).toInt();
    m.movimientos = mayor->entero(u"n");
    // The inner join gives no row when the institution's municipality is not on record, and
    // preparation then stops, since the place codes are part of the context that every load and
    // closing receives.
    const auto lugar = gConexion.primeraFila(
        QStringLiteral("SELECT p.strCodPais, p.strCodDepto, p.strCodMpio, mp.strCodRegion, mp.strCodSubReg "
                       "FROM tblPrestador p INNER JOIN tblMpios mp ON mp.strCodPais = p.strCodPais AND "
                       "mp.strCodDepto = p.strCodDepto AND mp.strCodMpio = p.strCodMpio WHERE p.strCodPrestador = ?"),
        {m.contexto.ips});
    if (!lugar)
        return bench::fallo("el lugar de la institución");
    m.contexto.pais = lugar->texto(u"strCodPais");
    m.contexto.region = lugar->texto(u"strCodRegion");
    m.contexto.depto = lugar->texto(u"strCodDepto");
    m.contexto.subReg = lugar->texto(u"strCodSubReg");
    m.contexto.mpio = lugar->texto(u"strCodMpio");
    // Year and month are compared as a pair: for 2024/03 this marks all of 2023 and earlier, plus
    // 2024/01 and 2024/02, and leaves 2024/03 and later months as they are. Only the flag changes;
    // the balances stay as generated.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblResumen_MoviXBiol SET logCerrado = ? WHERE strCodPrestador = ? "
                                           "AND strTipoBiol = 'O' AND (intAñoResBiol < ? OR (intAñoResBiol = ? AND "
                                           "intMesResBiol < ?))"),
                            {true, m.contexto.ips, m.ano, m.ano, m.mes}))
        return bench::fallo("cerrar los meses anteriores");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld movimientos; %s %04d/%02d con %lld movimientos\n", m.letra,
                 g.personas, g.movimientos, qPrintable(m.contexto.ips), m.ano, m.mes, m.movimientos);
    return true;
}

// Reopens the global connection only when the engine changes, so consecutive benchmarks on one
// engine share it. The test looks at the letter alone, so a letter must stand for a single
// registry. Called ahead of the timed loops, which keeps the opening out of the figures.
bool usar(const Motor& m)
{
    if (gConexion.abierta() && gConexion.motor() == m.letra)
        return true;
    gConexion.cerrar();
    gMotorBD = QString(QLatin1Char(m.letra));
    return gConexion.abrir(m.registro);
}

void BM_CargarMes(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    for (auto _ : state) {
        const CierreMes::CargaMes c = CierreMes::CargarMes(m->contexto, m->ano, m->mes);
        // A load that finds the month in another state did different work, so the benchmark ends
        // in error instead of reporting its time. This relies on the closing benchmarks leaving
        // the month open.
        if (c.estado != CierreMes::EstadoMes::Abierto) {
            state.SkipWithError("la carga del mes");
            break;
        }
        benchmark::DoNotOptimize(c.filas.size());
    }
}

// The closing alone: the month is reopened between rounds, off the clock.
void BM_CerrarMes(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // Loaded once, ahead of the clock. The same rows are handed to every closing, which works
    // because undoing the closing puts the month back between rounds.
    const CierreMes::CargaMes c = CierreMes::CargarMes(m->contexto, m->ano, m->mes);
    if (c.estado != CierreMes::EstadoMes::Abierto || c.filas.isEmpty()) {
        state.SkipWithError("la carga del mes");
        return;
    }
    for (auto _ : state) {
        if (CierreMes::CerrarMes(m->contexto, m->ano, m->mes, c.filas) != CierreMes::ResultadoCierre::Cerrado) {
            state.SkipWithError("el cierre");
            break;
        }
        // The undo also follows the last round, so the benchmarks that come later find the month
        // open.
        state.PauseTiming();
        const bool reabierto = CierreMes::DeshacerCierre(m->contexto, m->ano, m->mes);
        state.ResumeTiming();
        if (!reabierto) {
            state.SkipWithError("deshacer el cierre");
            break;
        }
    }
}

void BM_Sumas_SQL(benchmark::State& state, Motor* m)
{
    bench::Nativa nativa(m->registro);
    const int sumas = nativa.ok() ? nativa.preparar(sumasSql(m->letra)) : -1;
    if (sumas < 0 || !nativa.ok()) {
        state.SkipWithError("preparar las sumas");
        return;
    }
    // The month is padded to two digits to match the seven characters cut from the date: March
    // must be bound as "2024/03", as "2024/3" would equal no row and the sums would come out
    // empty.
    const auto valores = bench::valoresTexto(
        {m->contexto.ips, QStringLiteral("O"), QStringLiteral("%1/%2").arg(m->ano).arg(m->mes, 2, 10, QLatin1Char('0'))});
    for (auto _ : state) {
        qint64 total = 0;
        nativa.ejecutar(sumas, valores, [&](auto&& valor, int) {
            // Values come as text, with a null pointer for SQL NULL, which counts as zero. Product
            // and sum are both read, so that fetching them is part of the measured work.
            const char* v = valor(3);
            total += v ? std::atoll(v) : 0;
            benchmark::DoNotOptimize(valor(0));
        });
        benchmark::DoNotOptimize(total);
    }
}

// The bare closing: in one transaction, the same purge, the grouped sums, the
// month's rows closed with the figures shown (one UPDATE over a VALUES list), the
// balances carried into the next month (one UPDATE … FROM and one INSERT … SELECT)
// and the commit; the engine's own library, statements prepared once. The month
// is reopened between rounds off the clock, as for the program.
void BM_Cerrar_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // The program's own load supplies the figures that the bare closing writes. The grouped sums
    // still run in every round, for their cost, but their total goes nowhere else.
    const CierreMes::CargaMes c = CierreMes::CargarMes(m->contexto, m->ano, m->mes);
    if (c.estado != CierreMes::EstadoMes::Abierto || c.filas.isEmpty()) {
        state.SkipWithError("la carga del mes");
        return;
    }
    bench::Nativa nativa(m->registro);
    if (!nativa.ok()) {
        state.SkipWithError("abrir la conexión nativa");
        return;
    }
    const QString lugar = QStringLiteral("strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador");
    QStringList mismoLugar;
    // A plain equality is never true between two NULLs, so place codes missing on both sides are
    // matched explicitly. The institution is left out because it is compared with a bound value
    // instead.
    for (const QString& k : lugar.split(QStringLiteral(", ")))
        if (k != QLatin1String("strCodPrestador"))
            mismoLugar << QStringLiteral("(n.%1 = p.%1 OR (n.%1 IS NULL AND p.%1 IS NULL))").arg(k);
    // One balance per place, product and sector of the month just closed; MAX folds repeated rows
    // into one. It selects on logCerrado, so the closing UPDATE has to run first or there would be
    // nothing to carry. Takes six values: year, month, sector, automatic, closed, institution.
    const QString cerradas = QStringLiteral("(SELECT %1, strCodBiol AS producto, strTipoBiol AS sector, "
                                            "MAX(COALESCE(lngSaldo_Act, 0)) AS saldo FROM tblResumen_MoviXBiol WHERE "
                                            "intAñoResBiol = ? AND intMesResBiol = ? AND strTipoBiol = ? AND "
                                            "logAutomatico = ? AND logCerrado = ? AND strCodPrestador = ? GROUP BY %1, "
                                            "strCodBiol, strTipoBiol) p")
                                 .arg(lugar);
    // Ties a row n of the next month to its balance p. Takes five values: institution, year,
    // month, automatic and closed, the last bound as false so that a closed month is not touched.
    const QString siguiente = QStringLiteral("n.strCodPrestador = ? AND n.intAñoResBiol = ? AND n.intMesResBiol = ? AND n.strCodBiol = p.producto "
                                             "AND n.strTipoBiol = p.sector AND n.logAutomatico = ? AND n.logCerrado = ? "
                                             "AND ") +
                              mismoLugar.join(QStringLiteral(" AND "));
    QStringList tuplas;
    // One tuple of seven marks per row, so two rows make 14. The values are bound as text and a
    // VALUES list has no column types to take over, hence the casts on the six figures. An empty
    // list would not be valid SQL, which the check on the loaded rows rules out.
    for (int i = 0; i < c.filas.size(); ++i)
        tuplas << QStringLiteral("(?, CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), "
                                 "CAST(? AS INTEGER), CAST(? AS INTEGER))");
    const int comenzar = nativa.preparar(QStringLiteral("BEGIN"));
    const int confirmar = nativa.preparar(QStringLiteral("COMMIT"));
    const int purgaB = nativa.preparar(QStringLiteral("DELETE FROM tblResumen_MoviXBiol WHERE (strCodPrestador IS NULL "
                                                      "OR strCodPrestador = '') OR (strCodBiol IS NULL OR strCodBiol = '')"));
    const int purgaJ = nativa.preparar(QStringLiteral("DELETE FROM tblResumen_MoviXJer WHERE (strCodPrestador IS NULL "
                                                      "OR strCodPrestador = '') OR (strCodJer IS NULL OR strCodJer = '')"));
    const int sumas = nativa.preparar(sumasSql(m->letra));
    // column1 to column7 are the default names of the columns of a VALUES list: the product, then
    // the six figures in the order of the SET clause.
    const int cerrar = nativa.preparar(
        QStringLiteral("UPDATE tblResumen_MoviXBiol SET lngSaldo_Ant = v.column2, lngEntradas = v.column3, "
                       "lngDistribuidas = v.column4, lngAplicadas = v.column5, lngPerdidas = v.column6, lngSaldo_Act = "
                       "v.column7, logCerrado = ? FROM (VALUES %1) AS v WHERE tblResumen_MoviXBiol.strCodBiol = "
                       "v.column1 AND tblResumen_MoviXBiol.intAñoResBiol = ? AND tblResumen_MoviXBiol.intMesResBiol = ? "
                       "AND tblResumen_MoviXBiol.strTipoBiol = ? AND tblResumen_MoviXBiol.logAutomatico = ? AND "
                       "tblResumen_MoviXBiol.strCodPrestador = ?")
            .arg(tuplas.join(QStringLiteral(", "))));
    // The new balance is rebuilt from the carried one and the movements already in the next month:
    // with 40 carried, 10 received, 5 distributed, 20 applied and 1 lost it becomes (40 + 10) - (5
    // + 20 + 1) = 24.
    const int llevar = nativa.preparar(
        QStringLiteral("UPDATE tblResumen_MoviXBiol AS n SET lngSaldo_Ant = p.saldo, lngSaldo_Act = (p.saldo + "
                       "COALESCE(lngEntradas, 0)) - (COALESCE(lngDistribuidas, 0) + COALESCE(lngAplicadas, 0) + "
                       "COALESCE(lngPerdidas, 0)) FROM %1 WHERE %2")
            .arg(cerradas, siguiente));
    // Covers the products with no open row in the next month: a new row starts with the carried
    // balance as both opening and current balance, and no movements.
    const int agregar = nativa.preparar(
        QStringLiteral("INSERT INTO tblResumen_MoviXBiol (%1, intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, "
                       "logAutomatico, lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, lngPerdidas, "
                       "lngSaldo_Act, logCerrado) SELECT %1, CAST(? AS INTEGER), CAST(? AS INTEGER), p.producto, "
                       "p.sector, TRUE, p.saldo, 0, 0, 0, 0, p.saldo, FALSE FROM %2 WHERE NOT EXISTS (SELECT 1 FROM "
                       "tblResumen_MoviXBiol n WHERE %3)")
            .arg(lugar, cerradas, siguiente));
    if (!nativa.ok() || comenzar < 0 || confirmar < 0 || purgaB < 0 || purgaJ < 0 || sumas < 0 || cerrar < 0 ||
        llevar < 0 || agregar < 0) {
        std::fprintf(stderr, "%s\n", nativa.error().constData());
        state.SkipWithError("preparar el cierre");
        return;
    }
    int anoSig = 0, mesSig = 0;
    CierreMes::mesSiguiente(m->ano, m->mes, anoSig, mesSig);
    const QString ips = m->contexto.ips;
    // The order must follow the marks of the closing UPDATE: the closed flag, seven values per
    // row, then year, month, sector, automatic and institution. Two rows make 1 + 14 + 5 = 20
    // values.
    QVariantList figuras{true};
    for (const CierreMes::FilaCierre& f : c.filas)
        figuras << f.producto << f.saldoAnt << f.entradas << f.distribuidas << f.aplicadas << f.perdidas << f.saldoAct;
    figuras << m->ano << m->mes << QStringLiteral("O") << true << ips;
    const QVariantList valoresCerradas{m->ano, m->mes, QStringLiteral("O"), true, true, ips};
    const auto vFiguras = bench::valoresTexto(figuras);
    const auto vSumas = bench::valoresTexto(
        {ips, QStringLiteral("O"), QStringLiteral("%1/%2").arg(m->ano).arg(m->mes, 2, 10, QLatin1Char('0'))});
    // Six values for the closed balances and five for the next month, 11 in all. The INSERT puts
    // year and month of the new row in front, which makes 13.
    const auto vLlevar = bench::valoresTexto(valoresCerradas + QVariantList{ips, anoSig, mesSig, true, false});
    const auto vAgregar =
        bench::valoresTexto(QVariantList{anoSig, mesSig} + valoresCerradas + QVariantList{ips, anoSig, mesSig, true, false});
    for (auto _ : state) {
        qint64 total = 0;
        // The chain stops at the first failure, so COMMIT is reached only when all the steps
        // before it succeeded. The count of changed rows is read right after the closing UPDATE,
        // before another statement can replace it, and must equal the rows loaded: fewer would
        // mean that a product was not closed.
        bool bien = nativa.ejecutar(comenzar) && nativa.ejecutar(purgaB) && nativa.ejecutar(purgaJ) &&
                    nativa.ejecutar(sumas, vSumas, [&](auto&& valor, int) {
                        const char* v = valor(3);
                        total += v ? std::atoll(v) : 0;
                        benchmark::DoNotOptimize(valor(0));
                    }) &&
                    nativa.ejecutar(cerrar, vFiguras) && nativa.cambios() == c.filas.size() &&
                    nativa.ejecutar(llevar, vLlevar) && nativa.ejecutar(agregar, vAgregar) &&
                    nativa.ejecutar(confirmar);
        benchmark::DoNotOptimize(total);
        if (!bien) {
            std::fprintf(stderr, "%s\n", nativa.error().constData());
            state.SkipWithError("el cierre nativo");
            break;
        }
        state.PauseTiming();
        // The undo goes through gConexion, not the native connection, so it can see the closing
        // only because that was committed first.
        const bool reabierto = CierreMes::DeshacerCierre(m->contexto, m->ano, m->mes);
        state.ResumeTiming();
        if (!reabierto) {
            state.SkipWithError("deshacer el cierre");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Takes the library's own flags out of argv; anything left over ends the program here, before
    // the costly generation of registries.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SinMensajes silencio;
    // The global service points at a local object, so it is set back to null before main returns.
    establecerServicioMensajes(&silencio);
    QTemporaryDir carpeta;
    // VAKELOR_BENCH_CONSERVAR keeps the desktop registry to look at its plans afterwards.
    if (qEnvironmentVariableIsSet("VAKELOR_BENCH_CONSERVAR")) {
        carpeta.setAutoRemove(false);
        std::fprintf(stderr, "Registro de escritorio en %s\n", qPrintable(carpeta.path()));
    }
    const int personas = bench::personasPedidas();
    for (const auto& [letra, registro] : bench::registrosPedidos(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_cierre"))) {
        auto m = std::make_unique<Motor>();
        m->letra = letra;
        m->registro = registro;
        gMotores.push_back(std::move(m));
    }
    for (auto& m : gMotores) {
        // An engine that cannot be prepared gets no benchmarks, and the others go on.
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        // Nothing is measured yet: registering only stores the function and its Motor.
        benchmark::RegisterBenchmark(("CargarMes" + sufijo).c_str(), BM_CargarMes, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CerrarMes" + sufijo).c_str(), BM_CerrarMes, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Sumas_SQL" + sufijo).c_str(), BM_Sumas_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Cerrar_SQL" + sufijo).c_str(), BM_Cerrar_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    const bool bien = bench::correrBenchmarks();
    // The connection is closed before the server databases are dropped, because a server such as
    // PostgreSQL refuses to drop a database that still has sessions.
    gConexion.cerrar();
    establecerServicioMensajes(nullptr);
    benchmark::Shutdown();
    gBasesServidor.borrar();
    return bien ? 0 : 1;
}
