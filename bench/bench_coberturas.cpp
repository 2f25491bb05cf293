// The coverage builders on the synthetic registry, beside the bare grouped
// statements that give the same counts (the engine's own library, prepared once,
// rows read and thrown away) on the same engine: report 12 for every vaccine,
// report 121 for one department, report 13 for one age group, and the map counts
// of one department's municipalities. The figure to compare is the ratio of each
// builder to its bare statements (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_coberturas
#include "CoberturasReportes.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "Preparacion.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString pais, region, depto;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// What the coverage reports read beyond the registry (the shared catalogue
// set-up): the age groups' units, sex and pregnancy, every schedule entry the
// doses use, every vaccine linked to every group, a range per vaccine and a map
// point per municipality; and, of their own, the adequate schedule of the
// one-year-olds.
bool preparar(Motor& m, int personas)
{
    if (!bench::registroConDepartamento(m, personas))
        return false;
    bench::OpcionesCatalogos o;
    o.puntoX = o.puntoY = QStringLiteral("10");
    o.puntoTamano = QStringLiteral("5");
    o.pasosPropios << QStringLiteral(
        "INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, intValorApli, logHistoria, "
        "logResumen) SELECT '0101', strCodVacuna, strCodTipoApli, intValorApli, TRUE, FALSE FROM tblEsquemasVac");
    if (!bench::prepararCatalogos(o))
        return false;
    std::fprintf(stderr, "Registro %c: %d personas\n", m.letra, personas);
    return true;
}

PeticionReporte peticion(const Motor& m, int numero)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = m.pais;
    p.usuario = QStringLiteral("BENCH");
    if (numero == 121) {
        p.region = m.region;
        p.depto = m.depto;
        p.vacuna = QStringLiteral("POLI01");
        p.tipoAplic = QStringLiteral("D");
        p.numAplic = QStringLiteral("1");
    }
    if (numero == 13 || numero == 121) {
        p.grupoEdad.codigo = QStringLiteral("0101");
        p.grupoEdad.nombre = QStringLiteral("01 AÑO");
        p.grupoEdad.edadIni = 1;
        p.grupoEdad.edadFin = 1;
        p.grupoEdad.unidadIni = p.grupoEdad.unidadFin = QStringLiteral("1");
        p.grupoEdad.sexo = p.grupoEdad.embarazo = QStringLiteral("A");
    }
    if (numero == 131) {
        p.region = m.region;
        p.depto = m.depto;
        p.mapaVacuna = QStringLiteral("POLI01");
        p.mapaGrupoEdad = QStringLiteral("0101");
    }
    return p;
}

enum class Medida { Detalle, PorMpio, Resumen, Mapa };

void BM_Constructor(benchmark::State& state, Motor* m, Medida medida)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    std::optional<ModReportes::MapaAnalisis> mapa;
    if (medida == Medida::Mapa) {
        ModReportes::Mapa_Coberturas(peticion(*m, 131));
        mapa = ModReportes::ultimoMapaAnalisis();
        if (!mapa) {
            state.SkipWithError("el mapa no se preparó");
            establecerServicioMensajes(nullptr);
            return;
        }
    }
    for (auto _ : state) {
        bool ok = false;
        switch (medida) {
        case Medida::Detalle: ok = ModReportes::Analisis_Coberturas_Detalle(peticion(*m, 12)); break;
        case Medida::PorMpio: ok = ModReportes::Analisis_Coberturas_Detalle_MpioLocali(peticion(*m, 121)); break;
        case Medida::Resumen: ok = ModReportes::Analisis_Coberturas_Resumen(peticion(*m, 13)); break;
        case Medida::Mapa: ok = bool(ModReportes::ContarLugaresMapa(*mapa)); break;
        }
        if (!ok) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    establecerServicioMensajes(nullptr);
}

// The same counts, bare: the population of each group (or place) and the persons
// of each application in it, by plain grouped statements over the age groups
// written in years (the registry's persons all have their age in years).
void BM_SQL(benchmark::State& state, Motor* m, Medida medida)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    QStringList sql;
    QVariantList valores;
    const QString ventana = QStringLiteral(
        " u.logUsrActivo = TRUE AND u.strUnidadMediEdad = '1' AND u.intValorEdad >= g.intEdadIni AND "
        "u.intValorEdad <= g.intEdadFin");
    const QString historia = QStringLiteral(" INNER JOIN tblHistoria_Vac h ON h.strCodTipoId = u.strCodTipoId AND "
                                            "h.strNumDoc = u.strNumDoc");
    switch (medida) {
    case Medida::Detalle:
    case Medida::Resumen: {
        const QString grupo = medida == Medida::Resumen ? QStringLiteral(" AND g.strCodGrupoEdad = '0101'") : QString();
        sql << QStringLiteral("SELECT g.strCodGrupoEdad, COUNT(u.strNumDoc) FROM tblGruposEdad_Todos g, tblUsuarios u "
                              "WHERE") +
                   ventana + grupo + QStringLiteral(" GROUP BY g.strCodGrupoEdad");
        sql << QStringLiteral("SELECT g.strCodGrupoEdad, h.strCodVacuna, h.strCodTipoApli, h.intValorApli, "
                              "COUNT(h.strNumDoc) FROM tblGruposEdad_Todos g, tblUsuarios u") +
                   historia + QStringLiteral(" WHERE") + ventana + grupo +
                   QStringLiteral(" GROUP BY g.strCodGrupoEdad, h.strCodVacuna, h.strCodTipoApli, h.intValorApli");
        break;
    }
    case Medida::PorMpio:
    case Medida::Mapa: {
        const QString lugar = QStringLiteral(" AND u.strCodPais = '") + m->pais + QStringLiteral("' AND u.strCodDepto = '") +
                              m->depto + QStringLiteral("' AND g.strCodGrupoEdad = '0101'");
        sql << QStringLiteral("SELECT u.strCodMpio, COUNT(u.strNumDoc) FROM tblGruposEdad_Todos g, tblUsuarios u WHERE") +
                   ventana + lugar + QStringLiteral(" GROUP BY u.strCodMpio");
        sql << QStringLiteral("SELECT u.strCodMpio, COUNT(h.strNumDoc) FROM tblGruposEdad_Todos g, tblUsuarios u") +
                   historia + QStringLiteral(" WHERE") + ventana + lugar +
                   QStringLiteral(" AND h.strCodVacuna = 'POLI01' AND h.strCodTipoApli = 'D' AND h.intValorApli = 1 "
                                  "GROUP BY u.strCodMpio");
        break;
    }
    }
    std::vector<int> n;
    for (const QString& s : sql)
        n.push_back(nativa.ok() ? nativa.preparar(s) : -1);
    for (int i : n)
        if (i < 0 || !nativa.ok()) {
            state.SkipWithError("preparar la consulta");
            return;
        }
    const auto v = bench::valoresTexto(valores);
    for (auto _ : state) {
        int filas = 0;
        for (int i : n)
            if (!nativa.ejecutar(i, v, [&](auto&&, int) { ++filas; })) {
                state.SkipWithError(nativa.error().constData());
                return;
            }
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
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_cob"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        const std::pair<Medida, const char*> medidas[] = {
            {Medida::Detalle, "Reporte12"}, {Medida::PorMpio, "Reporte121"}, {Medida::Resumen, "Reporte13"},
            {Medida::Mapa, "MapaMpios"}};
        for (const auto& [medida, nombre] : medidas) {
            benchmark::RegisterBenchmark((std::string(nombre) + sufijo).c_str(), BM_Constructor, m.get(), medida)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string(nombre) + "_SQL" + sufijo).c_str(), BM_SQL, m.get(), medida)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
