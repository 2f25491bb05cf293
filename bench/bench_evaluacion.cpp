// The risk evaluation of one department's municipalities over a year (report 88:
// the programming of the measuring dose summed per municipality, the doses of its
// residents, the coverage and the class), on the synthetic registry with an
// official programming of every municipality and a range for every application
// the doses use, beside the bare grouped statement that gives the same rows (the
// engine's own library, prepared once, rows read and thrown away) on the same
// engine. The figure to compare is the ratio (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_evaluacion
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "ProgramaRiesgoReportes.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

const QString kAno = QStringLiteral("2013");
const QString kGrupo = QStringLiteral("0101");
const QString kVacuna = QStringLiteral("POLI01");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString pais, region, depto;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// A range for every application the doses use in the one-year-olds (no limits of
// their own: the thresholds kept with the colours), and the official programming
// of each of them for every municipality of the year.
bool preparar(Motor& m, int personas)
{
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, nullptr))
        return false;
    const auto lugar = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto FROM tblDeptos ORDER BY strCodDepto"));
    if (!lugar)
        return bench::fallo("departamentos");
    m.pais = lugar->texto(0);
    m.region = lugar->texto(1);
    m.depto = lugar->texto(2);
    const QStringList pasos{
        "INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, strTipo) "
        "SELECT DISTINCT strCodVacuna, '0101', strCodTipoApli, intValorApli, 'H' FROM tblHistoria_Vac",
        "DELETE FROM tblRiesgos_Colores",
        "INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, strColor_Critico, "
        "intMax_Util, intMax_Riesgo, intMax_Critico) VALUES ('65280', '16776960', '33023', '255', 95, 80, 50)",
        "INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, "
        "intNroPersonas) SELECT 'O', m.strCodPais, m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio, '2013', "
        "r.strcodVacuna, r.strCodGrupoEdad, r.strCodTipoapli, r.intNumApli, '5', 'EPS000', 40 FROM tblMpios m, "
        "tblRiesgos_Rangos r",
        "ANALYZE"};
    for (const QString& p : pasos)
        if (!gConexion.ejecutar(p))
            return bench::fallo(qPrintable(p.left(40)));
    std::fprintf(stderr, "Registro %c: %d personas\n", m.letra, personas);
    return true;
}

PeticionReporte peticion(const Motor& m)
{
    PeticionReporte p;
    p.numero = 88;
    p.usuario = QStringLiteral("BENCH");
    p.pais = m.pais;
    p.region = m.region;
    p.depto = m.depto;
    p.vacuna = kVacuna;
    p.grupoEdadProg = kGrupo;
    p.anoRes = p.anoResHasta = kAno;
    p.mesRes = QStringLiteral("01");
    p.mesResHasta = QStringLiteral("12");
    p.formaRep = 0;
    p.cob = 3;  // the critical ones
    return p;
}

void BM_Evaluacion(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    const PeticionReporte p = peticion(*m);
    for (auto _ : state) {
        if (ModReportes::Evaluacion_Riesgos_Detalle(p) != ResultadoConstructor::Exito ||
            !ModReportes::ultimaEvaluacionRiesgos().poblacionHallada) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    establecerServicioMensajes(nullptr);
}

// The same rows, bare: the programming of the measuring dose and the residents'
// doses of the year, each grouped per municipality, joined, named and judged by
// the yearly critical limit.
void BM_SQL(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    const QString sql = QStringLiteral(
        "WITH prog AS (SELECT x.strCodPais AS pais, x.strCodRegion AS region, x.strCodDepto AS depto, x.strCodSubReg AS "
        "subreg, x.strCodMpio AS mpio, x.strAñoPob AS ano, SUM(x.intNroPersonas) AS pob FROM tblProgramacion x WHERE "
        "x.strTipoProg = 'O' AND x.strCodPais = ? AND x.strAñoPob >= ? AND x.strAñoPob <= ? AND x.strCodGrupoEdad = ? "
        "AND x.strCodRegion = ? AND x.strCodDepto = ? AND x.strCodVacuna = ? AND x.strCodTipoApli = 'D' AND "
        "x.intValorApli = 1 GROUP BY x.strCodPais, x.strCodRegion, x.strCodDepto, x.strCodSubReg, x.strCodMpio, "
        "x.strAñoPob), dos AS (SELECT d.strCodPais_Usrs AS pais, d.strCodDepto_Usrs AS depto, d.strCodMpio_Usrs AS mpio, "
        "CAST(d.intAñoResVac AS VARCHAR(4)) AS ano, SUM(d.lngTotAplicadas) AS n FROM tblResumenVacXVac d WHERE "
        "d.strCodPais_Usrs = ? AND d.strCodDepto_Usrs = ? AND d.intAñoResVac * 100 + d.intMesResVac >= 201301 AND "
        "d.intAñoResVac * 100 + d.intMesResVac <= 201312 AND d.strCodGredad = ? AND d.strCodVacuna = ? AND "
        "d.strCodTipoApli = 'D' AND d.intNumApli = 1 GROUP BY d.strCodPais_Usrs, d.strCodDepto_Usrs, d.strCodMpio_Usrs, "
        "d.intAñoResVac), filas AS (SELECT prog.*, COALESCE(dos.n, 0) AS vac, CASE WHEN prog.pob > 0 THEN "
        "COALESCE(dos.n, 0) * 100.0 / prog.pob ELSE 0.0 END AS cob FROM prog LEFT JOIN dos ON dos.pais = prog.pais AND "
        "dos.depto = prog.depto AND dos.mpio = prog.mpio AND dos.ano = prog.ano) SELECT f.pais, pa.strNomPais, f.region, "
        "re.strNomRegion, f.depto, de.strNomDepto, f.subreg, su.strNomSubReg, f.mpio, mu.strNomMpio, f.pob, f.vac, f.cob, "
        "f.ano FROM filas f INNER JOIN tblMpios mu ON mu.strCodPais = f.pais AND mu.strCodRegion = f.region AND "
        "mu.strCodDepto = f.depto AND mu.strCodSubReg = f.subreg AND mu.strCodMpio = f.mpio INNER JOIN tblRegiones re ON "
        "re.strCodPais = f.pais AND re.strCodRegion = f.region INNER JOIN tblPaises pa ON pa.strCodPais = f.pais INNER "
        "JOIN tblDeptos de ON de.strCodPais = f.pais AND de.strCodRegion = f.region AND de.strCodDepto = f.depto INNER "
        "JOIN tblSubReg su ON su.strCodPais = f.pais AND su.strCodRegion = f.region AND su.strCodDepto = f.depto AND "
        "su.strCodSubReg = f.subreg WHERE f.cob <= 50");
    const int n = nativa.ok() ? nativa.preparar(sql) : -1;
    if (n < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la consulta");
        return;
    }
    const auto valores = bench::valoresTexto(
        {m->pais, kAno, kAno, kGrupo, m->region, m->depto, kVacuna, m->pais, m->depto, kGrupo, kVacuna});
    for (auto _ : state) {
        int filas = 0;
        nativa.ejecutar(n, valores, [&](auto&&, int) { ++filas; });
        benchmark::DoNotOptimize(filas);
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
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_eval"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("Reporte88" + sufijo).c_str(), BM_Evaluacion, m.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Reporte88_SQL" + sufijo).c_str(), BM_SQL, m.get())
            ->Unit(benchmark::kMillisecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
