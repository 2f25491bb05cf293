// The coverage map of one department's municipalities opened on the synthetic
// registry: the map window in analysis mode built from the report's hand-over
// (its points, the counts of every municipality, the classes and the drawing
// model) and painted to an offscreen image, beside the bare grouped statements
// that give the same counts (the engine's own library, prepared once, rows read
// and thrown away) on the same engine. The figure to compare is the ratio
// (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_mapas
#include "CoberturasReportes.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "Preparacion.h"
#include "frmMapa.h"
#include "generador.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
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

// What the coverage map reads beyond the registry (the shared catalogue set-up):
// the one-year-olds' group in years, every schedule entry the doses use linked to
// that group, a range per vaccine with its limits, the class colours, and a point
// per municipality in the middle of the picture.
bool preparar(Motor& m, int personas)
{
    if (!bench::registroConDepartamento(m, personas))
        return false;
    bench::OpcionesCatalogos o;
    o.puntoX = o.puntoY = QStringLiteral("1500");
    o.puntoTamano = QStringLiteral("150");
    if (!bench::prepararCatalogos(o))
        return false;
    std::fprintf(stderr, "Registro %c: %d personas\n", m.letra, personas);
    return true;
}

PeticionReporte peticion(const Motor& m)
{
    PeticionReporte p;
    p.numero = 131;
    p.pais = m.pais;
    p.region = m.region;
    p.depto = m.depto;
    p.usuario = QStringLiteral("BENCH");
    p.mapaVacuna = QStringLiteral("POLI01");
    p.mapaGrupoEdad = QStringLiteral("0101");
    return p;
}

void BM_Mapa(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    ModReportes::Mapa_Coberturas(peticion(*m));
    const std::optional<ModReportes::MapaAnalisis> mapa = ModReportes::ultimoMapaAnalisis();
    if (!mapa) {
        state.SkipWithError("el mapa no se preparó");
        establecerServicioMensajes(nullptr);
        return;
    }
    QImage lienzo(12345 / frmMapa::kTwipsPorPixel, 8145 / frmMapa::kTwipsPorPixel, QImage::Format_RGB32);
    for (auto _ : state) {
        frmMapa w(*mapa);
        if (!w.cargada() || !w.analisis() || w.analisis()->lugares.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("sin mapa: ") + Err().descripcion));
            break;
        }
        QPainter p(&lienzo);
        w.render(&p);
        benchmark::DoNotOptimize(lienzo.constBits());
    }
    establecerServicioMensajes(nullptr);
}

// The same counts, bare: the population of each municipality of the department
// and, of it, the persons with the dose.
void BM_SQL(benchmark::State& state, Motor* m)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(m->registro);
    const QString ventana = QStringLiteral(
        " u.logUsrActivo = TRUE AND u.strUnidadMediEdad = '1' AND u.intValorEdad >= g.intEdadIni AND "
        "u.intValorEdad <= g.intEdadFin");
    const QString historia = QStringLiteral(" INNER JOIN tblHistoria_Vac h ON h.strCodTipoId = u.strCodTipoId AND "
                                            "h.strNumDoc = u.strNumDoc");
    const QString lugar = QStringLiteral(" AND u.strCodPais = '") + m->pais + QStringLiteral("' AND u.strCodDepto = '") +
                          m->depto + QStringLiteral("' AND g.strCodGrupoEdad = '0101'");
    const QStringList sql{
        QStringLiteral("SELECT u.strCodMpio, COUNT(u.strNumDoc) FROM tblGruposEdad_Todos g, tblUsuarios u WHERE") +
            ventana + lugar + QStringLiteral(" GROUP BY u.strCodMpio"),
        QStringLiteral("SELECT u.strCodMpio, COUNT(h.strNumDoc) FROM tblGruposEdad_Todos g, tblUsuarios u") + historia +
            QStringLiteral(" WHERE") + ventana + lugar +
            QStringLiteral(" AND h.strCodVacuna = 'POLI01' AND h.strCodTipoApli = 'D' AND h.intValorApli = 1 "
                           "GROUP BY u.strCodMpio")};
    std::vector<int> n;
    for (const QString& s : sql)
        n.push_back(nativa.ok() ? nativa.preparar(s) : -1);
    for (int i : n)
        if (i < 0 || !nativa.ok()) {
            state.SkipWithError("preparar la consulta");
            return;
        }
    const auto v = bench::valoresTexto({});
    for (auto _ : state) {
        int filas = 0;
        for (int i : n)
            nativa.ejecutar(i, v, [&](auto&&, int) { ++filas; });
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
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_mapas"));
    // the department's picture, in a resource folder of the run's own
    QDir(carpeta.path()).mkpath(QStringLiteral("recursos/Mapas"));
    qputenv("VAKELOR_RESOURCE_DIR", carpeta.filePath(QStringLiteral("recursos")).toLocal8Bit());
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        QImage foto(600, 500, QImage::Format_RGB32);
        foto.fill(QColor(220, 238, 247));
        foto.save(carpeta.filePath(QStringLiteral("recursos/Mapas/%1%2.jpg").arg(m->pais, m->depto)), "JPG", 90);
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("MapaMpios" + sufijo).c_str(), BM_Mapa, m.get())->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("MapaMpios_SQL" + sufijo).c_str(), BM_SQL, m.get())->Unit(benchmark::kMillisecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
