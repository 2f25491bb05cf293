// The month closing on the busiest institution-month of a generated registry:
// the load of the month for review (its rebuild from the kardex and the rows the
// grid shows) and its closing with the carry-forward, beside the bare grouped
// query that sums the same four columns from the kardex (the engine's own library,
// prepared once) on the same engine. The figures to compare are the ratios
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

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    CierreMes::Contexto contexto;
    int ano = 0, mes = 0;
    qint64 movimientos = 0;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The bare query: the month's kardex units per product, concept and sense.
QString sumasSql(char motor)
{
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
    const auto mayor = gConexion.primeraFila(
        d.limitar(QStringLiteral("SELECT strCodPrestador, %1 AS am, COUNT(*) AS n FROM tblKardMoviInst "
                                 "WHERE strSector = 'O' GROUP BY strCodPrestador, %1 ORDER BY 3 DESC, 1, 2")
                      .arg(anoMes),
                  1));
    if (!mayor)
        return bench::fallo("el mes de más movimientos");
    m.contexto.ips = mayor->texto(u"strCodPrestador");
    m.ano = mayor->texto(u"am").left(4).toInt();
    m.mes = mayor->texto(u"am").mid(5, 2).toInt();
    m.movimientos = mayor->entero(u"n");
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
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblResumen_MoviXBiol SET logCerrado = ? WHERE strCodPrestador = ? "
                                           "AND strTipoBiol = 'O' AND (intAñoResBiol < ? OR (intAñoResBiol = ? AND "
                                           "intMesResBiol < ?))"),
                            {true, m.contexto.ips, m.ano, m.ano, m.mes}))
        return bench::fallo("cerrar los meses anteriores");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld movimientos; %s %04d/%02d con %lld movimientos\n", m.letra,
                 g.personas, g.movimientos, qPrintable(m.contexto.ips), m.ano, m.mes, m.movimientos);
    return true;
}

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
    const auto valores = bench::valoresTexto(
        {m->contexto.ips, QStringLiteral("O"), QStringLiteral("%1/%2").arg(m->ano).arg(m->mes, 2, 10, QLatin1Char('0'))});
    for (auto _ : state) {
        qint64 total = 0;
        nativa.ejecutar(sumas, valores, [&](auto&& valor, int) {
            const char* v = valor(3);
            total += v ? std::atoll(v) : 0;
            benchmark::DoNotOptimize(valor(0));
        });
        benchmark::DoNotOptimize(total);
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
    bool ok = false;
    int personas = qEnvironmentVariableIntValue("VAKELOR_BENCH_PERSONAS", &ok);
    if (!ok || personas <= 0)
        personas = 100000;
    const QByteArray soloMotor = qgetenv("VAKELOR_BENCH_MOTOR");

    if (soloMotor.isEmpty() || soloMotor == "A") {
        auto escritorio = std::make_unique<Motor>();
        escritorio->registro.archivo = QDir(carpeta.path()).filePath(QStringLiteral("registro.db"));
        escritorio->registro.tiempoEsperaSeg = 3600;
        gMotores.push_back(std::move(escritorio));
    }
    if (const auto p = bench::servidor(); p && (soloMotor.isEmpty() || soloMotor == "S")) {
        gBasesServidor.admin = *p;
        gBasesServidor.admin.baseDatos = QStringLiteral("postgres");
        const QString base = QStringLiteral("vk_bench_cierre_%1").arg(QCoreApplication::applicationPid());
        if (gBasesServidor.crear(base)) {
            auto s = std::make_unique<Motor>();
            s->letra = kMotorServidor;
            s->registro = *p;
            s->registro.baseDatos = base;
            s->registro.tiempoEsperaSeg = 3600;
            gMotores.push_back(std::move(s));
        }
    }
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("CargarMes" + sufijo).c_str(), BM_CargarMes, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CerrarMes" + sufijo).c_str(), BM_CerrarMes, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Sumas_SQL" + sufijo).c_str(), BM_Sumas_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    gConexion.cerrar();
    establecerServicioMensajes(nullptr);
    benchmark::Shutdown();
    gBasesServidor.borrar();
    return 0;
}
