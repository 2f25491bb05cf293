// The reports of the report window on the generated registry: each request's
// settings applied and the whole report laid out (every page), beside the bare
// statement that selects the same rows (the one the report runs, prepared once in
// the engine's own library, every column read) on the same engine. The figure to
// compare is the ratio (target: at most 1.5).
//   19  service records of one institution in one month
//   193 doses of one biological at one institution in one year
//   111 persons of one department born in one year
//   114 persons of one municipality without a dose
//   61  kardex movements of one institution in one month
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_ventana_reportes
#include "AjustesReportes.h"
#include "Conexion.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "LanzadorReportes.h"
#include "NativoBase.h"
#include "generador.h"
#include "reportes/ControlReporte.h"
#include "reportes/DefinicionReporte.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace vk;

namespace {

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QMap<int, PeticionReporte> peticiones;  // by report number
};

// Answers every message at once, and prints it: a report that says something did not measure what it should.
class MensajesImpresos : public bench::SinMensajes {
public:
    Respuesta mostrar(const QString& texto, Icono i, Botones b, const QString& t) override
    {
        std::fprintf(stderr, "Mensaje: %s\n", qPrintable(texto));
        return bench::SinMensajes::mostrar(texto, i, b, t);
    }
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

QString primero(const QString& sql, const QVariantList& valores = {})
{
    bool ok = false;
    const Filas f = gConexion.consultar(sql, valores, &ok);
    return ok && !f.isEmpty() ? f.first().valor(0).toString() : QString();
}

PeticionReporte base(int numero)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.usuario = QStringLiteral("BENCH");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    p.activos = 0;
    return p;
}

void periodo(PeticionReporte& p, const QDate& desde, const QDate& hasta)
{
    p.diaIni = desde.toString(QStringLiteral("dd"));
    p.mesIni = desde.toString(QStringLiteral("MM"));
    p.anoIni = desde.toString(QStringLiteral("yyyy"));
    p.diaFin = hasta.toString(QStringLiteral("dd"));
    p.mesFin = hasta.toString(QStringLiteral("MM"));
    p.anoFin = hasta.toString(QStringLiteral("yyyy"));
}

void unMes(PeticionReporte& p, const QDate& dia)
{
    const QDate ini(dia.year(), dia.month(), 1);
    periodo(p, ini, ini.addMonths(1).addDays(-1));
}

// The generated registry and the requests of each report, their filters taken
// from the rows it holds.
bool preparar(Motor& m, int personas)
{
    generador::OpcionesRegistro opciones;
    opciones.personas = personas;
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, opciones, &g))
        return false;
    // the busiest institution, month, biological, department and year: the most rows each report can print
    bool ok = false;
    auto mayor = [&](const char* sql) {
        const Filas f = gConexion.consultar(QString::fromLatin1(sql), {}, &ok);
        return ok && !f.isEmpty() ? f.first() : Fila();
    };
    const Fila rips = mayor("SELECT strCodPrestador, substr(strFechaProc, 4, 7), COUNT(*) FROM tblRips_Procedim"
                            " GROUP BY strCodPrestador, substr(strFechaProc, 4, 7) ORDER BY 3 DESC");
    const Fila dosis = mayor("SELECT strCodPrestador, strCodBiol, substr(strFechaVacuna, 1, 4), COUNT(*) FROM tblHistoria_Vac"
                             " GROUP BY strCodPrestador, strCodBiol, substr(strFechaVacuna, 1, 4) ORDER BY 4 DESC");
    const Fila nacidos = mayor("SELECT strCodDepto, substr(dtmFecNac, 1, 4), COUNT(*) FROM tblUsuarios"
                               " GROUP BY strCodDepto, substr(dtmFecNac, 1, 4) ORDER BY 3 DESC");
    const Fila movs = mayor("SELECT strCodPrestador, substr(strFechamov, 1, 7), COUNT(*) FROM tblKardMoviInst"
                            " GROUP BY strCodPrestador, substr(strFechamov, 1, 7) ORDER BY 3 DESC");
    const QString ips = rips.valor(0).toString(), proc = QStringLiteral("01/") + rips.valor(1).toString();
    const QString ipsV = dosis.valor(0).toString(), biol = dosis.valor(1).toString();
    const QString vacuna = dosis.valor(2).toString();
    const QString depto = nacidos.valor(0).toString(), nacido = nacidos.valor(1).toString();
    const QString ipsK = movs.valor(0).toString(), mov = movs.valor(1).toString() + QStringLiteral("/01");
    const QString region = primero(QStringLiteral("SELECT strCodRegion FROM tblDeptos WHERE strCodDepto = ?"), {depto});
    const Filas mpio = gConexion.consultar(
        QStringLiteral("SELECT m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio, COUNT(*) FROM tblMpios m"
                       " INNER JOIN tblUsuarios u ON u.strCodDepto = m.strCodDepto AND u.strCodMpio = m.strCodMpio"
                       " GROUP BY m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio ORDER BY 5 DESC"),
        {}, &ok);
    if (ips.isEmpty() || ipsV.isEmpty() || biol.isEmpty() || ipsK.isEmpty() || region.isEmpty() || nacido.isEmpty() ||
        !ok || mpio.isEmpty())
        return bench::fallo("filtros");

    PeticionReporte p = base(19);
    p.ips = ips;
    unMes(p, QDate::fromString(proc, QStringLiteral("dd/MM/yyyy")));
    m.peticiones.insert(19, p);

    p = base(193);
    p.ips2 = ipsV;
    p.nombres[QStringLiteral("cmbIPS2")] = ipsV;
    p.tipoInsumo = biol;
    p.nombres[QStringLiteral("cmbBiol")] = biol;
    const int ano = vacuna.left(4).toInt();
    periodo(p, QDate(ano, 1, 1), QDate(ano, 12, 31));
    m.peticiones.insert(193, p);

    p = base(111);
    p.region = region;
    p.depto = depto;
    p.nombres[QStringLiteral("cmbDepto")] = depto;
    p.anoIni = nacido.left(4);
    m.peticiones.insert(111, p);

    p = base(114);
    p.region = mpio.first().valor(0).toString();
    p.depto = mpio.first().valor(1).toString();
    p.subReg = mpio.first().valor(2).toString();
    p.mpio = mpio.first().valor(3).toString();
    p.nombres[QStringLiteral("cmbDepto")] = p.depto;
    p.nombres[QStringLiteral("cmbMpio")] = p.mpio;
    m.peticiones.insert(114, p);

    p = base(61);
    p.ips = ipsK;
    unMes(p, QDate::fromString(mov, QStringLiteral("yyyy/MM/dd")));
    m.peticiones.insert(61, p);

    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis, %lld registros de servicios, %lld movimientos\n",
                 m.letra, g.personas, g.dosis, g.serviciosRips, g.movimientos);
    return true;
}

// The settings applied and every page laid out, as the preview does.
void BM_Reporte(benchmark::State& state, Motor* m, int numero)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const PeticionReporte p = m->peticiones.value(numero);
    ControlReporte c;
    qint64 paginas = 0;
    for (auto _ : state) {
        if (!ajustarReporte(p, c)) {
            state.SkipWithError("sin ajustes");
            return;
        }
        c.fijarUsuario(p.usuario);
        bool ok = false;
        const QList<reportes::PaginaReporte> l = c.paginas(&ok);
        if (!ok) {
            state.SkipWithError(qPrintable(Err().descripcion));
            return;
        }
        paginas = l.size();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["paginas"] = double(paginas);
}

// The statement the report runs, bare: prepared once, every column of every row read.
void BM_SQL(benchmark::State& state, Motor* m, int numero)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const PeticionReporte p = m->peticiones.value(numero);
    ControlReporte c;
    if (!ajustarReporte(p, c)) {
        state.SkipWithError("sin ajustes");
        return;
    }
    QString error;
    const auto def = reportes::DefinicionReporte::cargar(reportes::DefinicionReporte::buscarArchivo(c.archivo()), &error);
    QString sql;
    QVariantList valores;
    ConsultaReporte consulta(gConexion);
    if (!def || !consulta.construir(*def, c.seleccion(), p.usuario, &sql, &valores, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    bench::Nativa nativa(gConexion);
    const int n = nativa.ok() ? nativa.preparar(sql) : -1;
    if (n < 0 || !nativa.ok()) {
        state.SkipWithError("preparar la consulta");
        return;
    }
    const auto texto = bench::valoresTexto(valores);
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        std::size_t largo = 0;
        if (!nativa.ejecutar(n, texto, [&](auto&& valor, int columnas) {
                for (int i = 0; i < columnas; ++i)
                    if (const char* v = valor(i))
                        largo += std::strlen(v);
                ++filas;
            })) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
        benchmark::DoNotOptimize(largo);
    }
    state.counters["filas"] = double(filas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MensajesImpresos silencio;
    establecerServicioMensajes(&silencio);
    QTemporaryDir carpeta;
    instalarFuenteReportes();
    const int personas = bench::personasPedidas(100000);
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_ventana_reportes"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (int n : {19, 193, 111, 114, 61}) {
            const std::string nombre = std::to_string(n) + sufijo;
            benchmark::RegisterBenchmark(("Reporte_" + nombre).c_str(), BM_Reporte, m.get(), n)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("SQL_" + nombre).c_str(), BM_SQL, m.get(), n)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
