// The programme reports on the synthetic registry with an official population
// and programming of every municipality and a range for every application the
// doses use, each beside the bare grouped statement that gives the same rows (the
// engine's own library, prepared once, rows read and thrown away) on the same
// engine:
//   - report 81 "Consolidado" for the whole country (the programming of every
//     ranged line against the residents' doses of the year, additional doses
//     counted with the dose of their number);
//   - report 81 detailed by municipality for one department (one vaccine, age
//     group and application);
//   - report 83 for the country over a year (first and last doses of the
//     multi-dose vaccines, the dropout);
//   - report 88 for one department's municipalities over a year (the programming
//     of the measuring dose, the doses of the residents, coverage and class).
// Before the figures, each builder's rows are read back and set against the bare
// statement's; a measure whose rows differ is skipped with the difference. The
// figure to compare is the ratio (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_evaluacion
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "Preparacion.h"
#include "ProgramaRiesgoReportes.h"
#include "TablasTrabajo.h"
#include "generador.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

const QString kAno = QStringLiteral("2013");
const QString kGrupo = QStringLiteral("0101");
const QString kVacuna = QStringLiteral("POLI01");

enum class Reporte { ConsolidadoPais, MpiosDepto, Continuidad, Riesgos };
const std::pair<Reporte, const char*> kReportes[] = {{Reporte::ConsolidadoPais, "Reporte81_Pais"},
                                                     {Reporte::MpiosDepto, "Reporte81_Depto"},
                                                     {Reporte::Continuidad, "Reporte83"},
                                                     {Reporte::Riesgos, "Reporte88"}};

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString pais, region, depto;
    // per report: why its rows differ from the bare statement's (empty when they agree)
    QHash<int, QString> diferencias;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The shared catalogue set-up (ranges for the one-year-olds with the limits 95,
// 80 and 50) and the official programming of every range line for every
// municipality of the year, 40 persons a line.
bool preparar(Motor& m, int personas)
{
    if (!bench::registroConDepartamento(m, personas))
        return false;
    bench::OpcionesProgramacion o;
    o.ano = kAno;
    o.personasPorLinea = 40;
    bench::ProgramacionGenerada g;
    if (!bench::prepararCatalogos() || !bench::generarProgramacion(o, &g))
        return false;
    std::fprintf(stderr, "Registro %c: %d personas, %lld filas de programación\n", m.letra, personas,
                 g.filasProgramacion);
    return true;
}

PeticionReporte peticion(const Motor& m, Reporte r)
{
    PeticionReporte p;
    p.usuario = QStringLiteral("BENCH");
    p.pais = m.pais;
    p.anoRes = p.anoResHasta = kAno;
    p.mesRes = QStringLiteral("01");
    p.mesResHasta = QStringLiteral("12");
    p.formaRep = 0;
    switch (r) {
    case Reporte::ConsolidadoPais:
        p.numero = 81;
        p.formaEvalua = 0;
        break;
    case Reporte::MpiosDepto:
        p.numero = 81;
        p.formaEvalua = 4;
        p.region = m.region;
        p.depto = m.depto;
        p.vacuna = kVacuna;
        p.grupoEdad.codigo = kGrupo;
        p.tipoAplic = QStringLiteral("D");
        p.numAplic = QStringLiteral("1");
        break;
    case Reporte::Continuidad:
        p.numero = 83;
        break;
    case Reporte::Riesgos:
        p.numero = 88;
        p.region = m.region;
        p.depto = m.depto;
        p.vacuna = kVacuna;
        p.grupoEdadProg = kGrupo;
        p.cob = 3;  // the critical ones
        break;
    }
    return p;
}

bool construir(const PeticionReporte& p, Reporte r)
{
    switch (r) {
    case Reporte::ConsolidadoPais:
    case Reporte::MpiosDepto: return ModReportes::Coberturas_Programaticas(p) == ResultadoConstructor::Exito;
    case Reporte::Continuidad: return ModReportes::Continuidad_Desercion(p).resultado == ResultadoConstructor::Exito;
    case Reporte::Riesgos:
        return ModReportes::Evaluacion_Riesgos_Detalle(p).resultado == ResultadoConstructor::Exito &&
               ModReportes::ultimaEvaluacionRiesgos().poblacionHallada;
    }
    return false;
}

// The builder's rows, in the columns the bare statement gives.
QString lecturaPrograma(Reporte r)
{
    switch (r) {
    case Reporte::ConsolidadoPais:
        return QStringLiteral("SELECT strcodVacuna, strNomvacuna, strCodTipoapli, intValorApli, strCodGrupoEdad, "
                              "strNomGrupoEdad, POBLACION, VACUNADOS, COBERTURA FROM ") +
               tablaPrivada(QStringLiteral("tmp_Coberturas_Final"));
    case Reporte::MpiosDepto:
        return QStringLiteral("SELECT strCodRegion, strCodDepto, strNomDepto, strCodSubReg, strNomSubReg, strCodMpio, "
                              "strNomMpio, POBLACION, VACUNADOS, COBERTURA FROM ") +
               tablaPrivada(QStringLiteral("tmp_Coberturas_Final"));
    case Reporte::Continuidad:
        return QStringLiteral("SELECT strCodvacuna, strNomvacuna, intCantidosis, strCodGredad, strNomGrupoEdad, "
                              "PRIMERAS, DOSIS_ULT, ULTIMAS, DESERCION FROM ") +
               tablaPrivada(QStringLiteral("tmp_Continuidad_primeras"));
    case Reporte::Riesgos:
        return QStringLiteral("SELECT strCodPais, strNomPais, strCodRegion, strNomRegion, strCodDepto, strNomDepto, "
                              "strCodSubReg, strNomSubReg, strCodMpio, strNomMpio, TOT_POBLACION, TOT_VACUNADOS, "
                              "COBERTURA, strAñoPob FROM ") +
               tablaPrivada(QStringLiteral("tmp_Riesgos_Def"));
    }
    return {};
}

// A programming line or a dose of the year has a range and a summary age group.
QString conRango(const QString& t, const QString& tipo, const QString& numero, const QString& grupo)
{
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM tblRiesgos_Rangos r WHERE r.strCodVacuna = ") + t +
           QStringLiteral(".strCodVacuna AND r.strCodTipoApli = ") + t + QLatin1Char('.') + tipo +
           QStringLiteral(" AND r.intNumApli = ") + t + QLatin1Char('.') + numero +
           QStringLiteral(" AND r.strCodGrupoEdad = ") + t + QLatin1Char('.') + grupo +
           QStringLiteral(") AND EXISTS (SELECT 1 FROM tblGruposEdadXVac g WHERE g.strCodVacuna = ") + t +
           QStringLiteral(".strCodVacuna AND g.strCodGrupoEdad = ") + t + QLatin1Char('.') + grupo +
           QStringLiteral(" AND g.logResumen = TRUE)");
}

// The doses of the residents whose municipality is known.
const QString kDosisResidentes = QStringLiteral(
    " FROM tblResumenVacXVac d INNER JOIN tblMpios m ON m.strCodPais = d.strCodPais_Usrs AND m.strCodRegion = "
    "d.strCodRegion_Usrs AND m.strCodDepto = d.strCodDepto_Usrs AND m.strCodSubReg = d.strCodSubReg_Usrs AND "
    "m.strCodMpio = d.strCodMpio_Usrs");

// The coverage of report 81 as it prints it: percent to two decimals, a half going
// to the even neighbour (24 of 3,840 is 0.625, printed 0.62), reckoned in whole
// hundredths of a percent so that both engines land on the same figure; 0 without
// programmed persons.
QString cobertura81(const QString& vacunados, const QString& poblacion)
{
    const QString v = QStringLiteral("CAST(") + vacunados + QStringLiteral(" AS BIGINT)");
    const QString p = QStringLiteral("CAST(") + poblacion + QStringLiteral(" AS BIGINT)");
    const QString cociente = QStringLiteral("((10000 * ") + v + QStringLiteral(") / ") + p + QLatin1Char(')');
    const QString resto = QStringLiteral("((10000 * ") + v + QStringLiteral(") % ") + p + QLatin1Char(')');
    return QStringLiteral("CASE WHEN ") + p + QStringLiteral(" > 0 THEN (") + cociente + QStringLiteral(" + CASE WHEN 2 * ") +
           resto + QStringLiteral(" > ") + p + QStringLiteral(" OR (2 * ") + resto + QStringLiteral(" = ") + p +
           QStringLiteral(" AND ") + cociente + QStringLiteral(" % 2 = 1) THEN 1 ELSE 0 END) / 100.0 ELSE 0 END");
}

// The bare grouped statement giving the builder's rows, with its values.
QString sqlNativa(const Motor& m, Reporte r, QVariantList& valores)
{
    switch (r) {
    case Reporte::ConsolidadoPais:
        // the programming and the doses, each summed per application and age group,
        // the doses without programming on lines of their own
        valores = {m.pais, kAno, m.pais, kAno.toInt()};
        return QStringLiteral(
                   "WITH prog AS (SELECT x.strCodVacuna AS vac, x.strCodTipoApli AS tipo, x.intValorApli AS num, "
                   "x.strCodGrupoEdad AS gru, SUM(x.intNroPersonas) AS pob FROM tblProgramacion x WHERE x.strCodPais = ? "
                   "AND x.strAñoPob = ? AND x.strTipoProg = 'O'") +
               conRango(QStringLiteral("x"), QStringLiteral("strCodTipoApli"), QStringLiteral("intValorApli"),
                        QStringLiteral("strCodGrupoEdad")) +
               QStringLiteral(" GROUP BY x.strCodVacuna, x.strCodTipoApli, x.intValorApli, x.strCodGrupoEdad), dos AS "
                              "(SELECT d.strCodVacuna AS vac, CASE WHEN d.strCodTipoApli = 'A' THEN 'D' ELSE "
                              "d.strCodTipoApli END AS tipo, d.intNumApli AS num, d.strCodGredad AS gru, "
                              "SUM(d.lngTotAplicadas) AS n") +
               kDosisResidentes +
               QStringLiteral(" WHERE d.strCodPais_Usrs = ? AND d.intAñoResVac = ? AND d.intMesResVac BETWEEN 1 AND 12") +
               conRango(QStringLiteral("d"), QStringLiteral("strCodTipoApli"), QStringLiteral("intNumApli"),
                        QStringLiteral("strCodGredad")) +
               QStringLiteral(
                   " GROUP BY d.strCodVacuna, CASE WHEN d.strCodTipoApli = 'A' THEN 'D' ELSE d.strCodTipoApli END, "
                   "d.intNumApli, d.strCodGredad), todas AS (SELECT prog.vac, prog.tipo, prog.num, prog.gru, prog.pob, "
                   "COALESCE(dos.n, 0) AS n FROM prog LEFT JOIN dos ON dos.vac = prog.vac AND dos.tipo = prog.tipo AND "
                   "dos.num = prog.num AND dos.gru = prog.gru UNION ALL SELECT dos.vac, dos.tipo, dos.num, dos.gru, 0, "
                   "dos.n FROM dos WHERE NOT EXISTS (SELECT 1 FROM prog WHERE dos.vac = prog.vac AND dos.tipo = "
                   "prog.tipo AND dos.num = prog.num AND dos.gru = prog.gru)) SELECT z.vac, v.strNomVacuna, z.tipo, "
                   "z.num, z.gru, ge.strNomGrupoEdad, z.pob, z.n, ") +
               cobertura81(QStringLiteral("z.n"), QStringLiteral("z.pob")) +
               QStringLiteral(" FROM todas z INNER JOIN tblVacunas v ON v.strCodVacuna = z.vac INNER JOIN "
                              "tblGruposEdad_Todos ge ON ge.strCodGrupoEdad = z.gru");
    case Reporte::MpiosDepto:
        // the department's programming of the application and its residents' doses,
        // each summed per municipality; the municipalities without programming with 0
        valores = {m.pais, m.region, m.depto, kAno, kVacuna, kGrupo, m.pais, m.region, m.depto, kAno.toInt(), kVacuna,
                   kGrupo, m.pais, m.region, m.depto, m.pais};
        return QStringLiteral(
                   "WITH prog AS (SELECT x.strCodRegion AS region, x.strCodDepto AS depto, x.strCodSubReg AS subreg, "
                   "x.strCodMpio AS mpio, SUM(x.intNroPersonas) AS pob FROM tblProgramacion x WHERE x.strCodPais = ? "
                   "AND x.strCodRegion = ? AND x.strCodDepto = ? AND x.strAñoPob = ? AND x.strTipoProg = 'O' AND "
                   "x.strCodVacuna = ? AND x.strCodGrupoEdad = ? AND x.strCodTipoApli = 'D' AND x.intValorApli = 1") +
               conRango(QStringLiteral("x"), QStringLiteral("strCodTipoApli"), QStringLiteral("intValorApli"),
                        QStringLiteral("strCodGrupoEdad")) +
               QStringLiteral(" GROUP BY x.strCodRegion, x.strCodDepto, x.strCodSubReg, x.strCodMpio), dos AS (SELECT "
                              "d.strCodRegion_Usrs AS region, d.strCodDepto_Usrs AS depto, d.strCodSubReg_Usrs AS "
                              "subreg, d.strCodMpio_Usrs AS mpio, SUM(d.lngTotAplicadas) AS n") +
               kDosisResidentes +
               QStringLiteral(
                   " WHERE d.strCodPais_Usrs = ? AND d.strCodRegion_Usrs = ? AND d.strCodDepto_Usrs = ? AND "
                   "d.intAñoResVac = ? AND d.intMesResVac BETWEEN 1 AND 12 AND d.strCodVacuna = ? AND d.strCodGredad = ? "
                   "AND d.strCodTipoApli = 'D' AND d.intNumApli = 1 GROUP BY d.strCodRegion_Usrs, d.strCodDepto_Usrs, "
                   "d.strCodSubReg_Usrs, d.strCodMpio_Usrs), todas AS (SELECT prog.region, prog.depto, prog.subreg, "
                   "prog.mpio, prog.pob, COALESCE(dos.n, 0) AS n FROM prog LEFT JOIN dos ON dos.region = prog.region "
                   "AND dos.depto = prog.depto AND dos.subreg = prog.subreg AND dos.mpio = prog.mpio UNION ALL SELECT "
                   "x.strCodRegion, x.strCodDepto, x.strCodSubReg, x.strCodMpio, 0, 0 FROM tblMpios x WHERE "
                   "x.strCodPais = ? AND x.strCodRegion = ? AND x.strCodDepto = ? AND NOT EXISTS (SELECT 1 FROM prog "
                   "WHERE prog.region = x.strCodRegion AND prog.depto = x.strCodDepto AND prog.subreg = x.strCodSubReg "
                   "AND prog.mpio = x.strCodMpio)) SELECT z.region, z.depto, de.strNomDepto, z.subreg, sr.strNomSubReg, "
                   "z.mpio, mu.strNomMpio, z.pob, z.n, ") +
               cobertura81(QStringLiteral("z.n"), QStringLiteral("z.pob")) +
               QStringLiteral(" FROM todas z INNER JOIN tblDeptos de ON de.strCodPais = ?") +
               QStringLiteral(" AND de.strCodRegion = z.region AND de.strCodDepto = z.depto INNER JOIN tblSubReg sr ON "
                              "sr.strCodPais = de.strCodPais AND sr.strCodRegion = z.region AND sr.strCodDepto = "
                              "z.depto AND sr.strCodSubReg = z.subreg INNER JOIN tblMpios mu ON mu.strCodPais = "
                              "de.strCodPais AND mu.strCodRegion = z.region AND mu.strCodDepto = z.depto AND "
                              "mu.strCodSubReg = z.subreg AND mu.strCodMpio = z.mpio");
    case Reporte::Continuidad:
        // the first and the last doses of the multi-dose vaccines in one pass over
        // the year's doses, per vaccine and summary age group
        valores = {kAno.toInt(), m.pais};
        return QStringLiteral(
            "SELECT d.strCodVacuna, v.strNomVacuna, v.intCantidosis, d.strCodGredad, ge.strNomGrupoEdad, "
            "SUM(CASE WHEN d.intNumApli = 1 THEN d.lngTotAplicadas ELSE 0 END) AS pri, "
            "CASE WHEN COUNT(CASE WHEN d.intNumApli = v.intCantidosis THEN 1 END) > 0 THEN v.intCantidosis ELSE 0 END, "
            "SUM(CASE WHEN d.intNumApli = v.intCantidosis THEN d.lngTotAplicadas ELSE 0 END) AS ult, "
            "CASE WHEN SUM(CASE WHEN d.intNumApli = 1 THEN d.lngTotAplicadas ELSE 0 END) > 0 THEN "
            "(SUM(CASE WHEN d.intNumApli = 1 THEN d.lngTotAplicadas ELSE 0 END) - SUM(CASE WHEN d.intNumApli = "
            "v.intCantidosis THEN d.lngTotAplicadas ELSE 0 END)) * 100.0 / SUM(CASE WHEN d.intNumApli = 1 THEN "
            "d.lngTotAplicadas ELSE 0 END) ELSE 0 END FROM tblResumenVacXVac d INNER JOIN tblVacunas v ON "
            "v.strCodVacuna = d.strCodVacuna INNER JOIN tblGruposEdadXVac g ON g.strCodVacuna = d.strCodVacuna AND "
            "g.strCodGrupoEdad = d.strCodGredad INNER JOIN tblGruposEdad_Todos ge ON ge.strCodGrupoEdad = "
            "d.strCodGredad WHERE g.logResumen = TRUE AND v.intCantidosis > 1 AND d.strCodTipoApli = 'D' AND "
            "d.intNumApli IN (1, v.intCantidosis) AND d.intAñoResVac = ? AND d.intMesResVac BETWEEN 1 AND 12 AND "
            "d.strCodPais_Usrs = ? GROUP BY d.strCodVacuna, v.strNomVacuna, v.intCantidosis, d.strCodGredad, "
            "ge.strNomGrupoEdad HAVING COUNT(CASE WHEN d.intNumApli = 1 THEN 1 END) > 0");
    case Reporte::Riesgos:
        // the programming of the measuring dose and the residents' doses of the
        // year, each grouped per municipality, joined, named and judged by the
        // yearly critical limit; the year and its months as lists of equals, as the
        // builder selects them, so both seek the summary's index past them
        valores = {m.pais, kAno, kAno, kGrupo, m.region, m.depto, kVacuna, m.pais, m.depto, kGrupo, kVacuna};
        return QStringLiteral(
            "WITH prog AS (SELECT x.strCodPais AS pais, x.strCodRegion AS region, x.strCodDepto AS depto, "
            "x.strCodSubReg AS subreg, x.strCodMpio AS mpio, x.strAñoPob AS ano, SUM(x.intNroPersonas) AS pob FROM "
            "tblProgramacion x WHERE x.strTipoProg = 'O' AND x.strCodPais = ? AND x.strAñoPob >= ? AND x.strAñoPob <= ? "
            "AND x.strCodGrupoEdad = ? AND x.strCodRegion = ? AND x.strCodDepto = ? AND x.strCodVacuna = ? AND "
            "x.strCodTipoApli = 'D' AND x.intValorApli = 1 GROUP BY x.strCodPais, x.strCodRegion, x.strCodDepto, "
            "x.strCodSubReg, x.strCodMpio, x.strAñoPob), dos AS (SELECT d.strCodPais_Usrs AS pais, d.strCodDepto_Usrs "
            "AS depto, d.strCodMpio_Usrs AS mpio, CAST(d.intAñoResVac AS VARCHAR(4)) AS ano, SUM(d.lngTotAplicadas) AS "
            "n FROM tblResumenVacXVac d WHERE d.strCodPais_Usrs = ? AND d.strCodDepto_Usrs = ? AND d.intAñoResVac IN "
            "(2013) AND d.intMesResVac IN (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) AND d.strCodGredad = ? "
            "AND d.strCodVacuna = ? AND d.strCodTipoApli = 'D' AND d.intNumApli = 1 GROUP BY d.strCodPais_Usrs, "
            "d.strCodDepto_Usrs, d.strCodMpio_Usrs, d.intAñoResVac), filas AS (SELECT prog.*, COALESCE(dos.n, 0) AS "
            "vac, CASE WHEN prog.pob > 0 THEN COALESCE(dos.n, 0) * 100.0 / prog.pob ELSE 0.0 END AS cob FROM prog "
            "LEFT JOIN dos ON dos.pais = prog.pais AND dos.depto = prog.depto AND dos.mpio = prog.mpio AND dos.ano = "
            "prog.ano) SELECT f.pais, pa.strNomPais, f.region, re.strNomRegion, f.depto, de.strNomDepto, f.subreg, "
            "su.strNomSubReg, f.mpio, mu.strNomMpio, f.pob, f.vac, f.cob, f.ano FROM filas f INNER JOIN tblMpios mu ON "
            "mu.strCodPais = f.pais AND mu.strCodRegion = f.region AND mu.strCodDepto = f.depto AND mu.strCodSubReg = "
            "f.subreg AND mu.strCodMpio = f.mpio INNER JOIN tblRegiones re ON re.strCodPais = f.pais AND "
            "re.strCodRegion = f.region INNER JOIN tblPaises pa ON pa.strCodPais = f.pais INNER JOIN tblDeptos de ON "
            "de.strCodPais = f.pais AND de.strCodRegion = f.region AND de.strCodDepto = f.depto INNER JOIN tblSubReg "
            "su ON su.strCodPais = f.pais AND su.strCodRegion = f.region AND su.strCodDepto = f.depto AND "
            "su.strCodSubReg = f.subreg WHERE f.cob <= 50");
    }
    return {};
}

// Runs each builder once and sets its rows against the bare statement's, on the
// program's own connection (the work tables are private to it).
void comprobar(Motor& m)
{
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    bench::Nativa nativa(gConexion);
    for (const auto& [r, nombre] : kReportes) {
        QString dif;
        QVariantList valores;
        std::optional<bench::FilasTexto> programa, bare;
        int n = -1;
        if (!construir(peticion(m, r), r))
            dif = QStringLiteral("el constructor falló: ") + Err().descripcion;
        else if (!(programa = bench::filasPrograma(lecturaPrograma(r))))
            dif = QStringLiteral("no se leyeron las filas del programa");
        // prepared after the build: the program's connection lets go of every
        // statement prepared in its session when a table is dropped, as builds do
        else if ((n = nativa.ok() ? nativa.preparar(sqlNativa(m, r, valores)) : -1) < 0 || !(bare = bench::filasNativas(nativa, n, bench::valoresTexto(valores))))
            dif = QStringLiteral("la consulta falló: ") + QString::fromUtf8(nativa.error());
        else
            dif = bench::diferencia(*programa, *bare);
        if (!dif.isEmpty())
            m.diferencias.insert(int(r), dif);
        std::fprintf(stderr, "%s/%c: %lld filas, %s\n", nombre, m.letra, programa ? qint64(programa->size()) : -1LL,
                     dif.isEmpty() ? "las mismas que la consulta" : qPrintable(dif));
    }
    establecerServicioMensajes(nullptr);
}

std::string medida(const Motor& m, Reporte r)
{
    for (const auto& [q, nombre] : kReportes)
        if (q == r)
            return std::string(nombre) + "/" + m.letra;
    return {};
}

void BM_Constructor(benchmark::State& state, Motor* m, Reporte r)
{
    if (m->diferencias.contains(int(r))) {
        state.SkipWithError(qPrintable(m->diferencias.value(int(r))));
        return;
    }
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    const PeticionReporte p = peticion(*m, r);
    for (auto _ : state) {
        if (!construir(p, r)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            establecerServicioMensajes(nullptr);
            return;
        }
    }
    establecerServicioMensajes(nullptr);
    const auto filas = bench::filasPrograma(lecturaPrograma(r));
    if (!filas)
        state.SkipWithError("no se leyeron las filas del programa");
    else
        bench::mismasFilas(state, medida(*m, r), qint64(filas->size()));
}

void BM_SQL(benchmark::State& state, Motor* m, Reporte r)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    QVariantList v;
    const int n = nativa.ok() ? nativa.preparar(sqlNativa(*m, r, v)) : -1;
    if (n < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la consulta");
        return;
    }
    const auto valores = bench::valoresTexto(v);
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        if (!nativa.ejecutar(n, valores, [&](auto&&, int) { ++filas; })) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
        benchmark::DoNotOptimize(filas);
    }
    bench::mismasFilas(state, medida(*m, r), filas);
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
        comprobar(*m);
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (const auto& [r, nombre] : kReportes) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), BM_Constructor, m.get(), r)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((nombre + std::string("_SQL") + sufijo).c_str(), BM_SQL, m.get(), r)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
