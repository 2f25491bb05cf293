// The reports of the report window on the generated registry: each request's
// settings applied and the whole report laid out (every page), beside the bare
// statement that selects the same rows (the one the report runs, prepared once in
// the engine's own library, every column read) on the same engine, and beside that
// statement with its rows written as text to a file (`Archivo`: each value, " | "
// between them, one line a row), the least a printed report of many rows does.
//   19  service records of one institution in one month
//   193 doses of one biological at one institution in one year
//   111 persons of one department born in one year
//   114 persons of one municipality without a dose
//   61  kardex movements of one institution in one month
//   1110 report 111 over the first 10 births of that department (a short report)
//   1111 report 111 over its first 10,000 births (all of them when it has fewer)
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
#include <QDir>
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
QString gCarpetaArchivos;  // where the file baseline writes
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

    // Report 111 by birth dates, over as many persons as asked: from the department's
    // first birth to the n-th one (persons born on that day included).
    const Filas nacimientos = gConexion.consultar(
        QStringLiteral("SELECT dtmFecNac FROM tblUsuarios WHERE strCodDepto = ? AND dtmFecNac IS NOT NULL"
                       " ORDER BY dtmFecNac"),
        {depto}, &ok);
    if (!ok || nacimientos.isEmpty())
        return bench::fallo("nacimientos");
    auto porNacimientos = [&](int numero, qsizetype n) {
        PeticionReporte q = base(111);
        q.region = region;
        q.depto = depto;
        q.nombres[QStringLiteral("cmbDepto")] = depto;
        const QString f = QStringLiteral("yyyy/MM/dd");
        const QDate desde = QDate::fromString(nacimientos.first().valor(0).toString().left(10), f);
        const QDate hasta =
            QDate::fromString(nacimientos.at(std::min(n, nacimientos.size()) - 1).valor(0).toString().left(10), f);
        periodo(q, desde, hasta);
        m.peticiones.insert(numero, q);
    };
    porNacimientos(1110, 10);
    porNacimientos(1111, 10000);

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
    if (p.numero == 0) {
        state.SkipWithError("sin petición");
        return;
    }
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

// The statement the report runs, bare: prepared once, every column of every row read;
// with `archivo`, each row's values also written as one line of text to a file
// (opened once, written over from its start each time and flushed to the system),
// what a report of many rows cannot do with less.
void BM_SQL(benchmark::State& state, Motor* m, int numero, bool archivo)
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
    const QByteArray ruta = QDir(gCarpetaArchivos).filePath(QStringLiteral("filas.txt")).toLocal8Bit();
    std::FILE* salida = archivo ? std::fopen(ruta.constData(), "wb") : nullptr;
    if (archivo && !salida) {
        state.SkipWithError("abrir el archivo");
        return;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> cerrar(salida, [](std::FILE* f) {
        return f ? std::fclose(f) : 0;
    });
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        std::size_t largo = 0;
        if (salida)
            std::rewind(salida);
        const bool bien = nativa.ejecutar(n, texto, [&](auto&& valor, int columnas) {
            for (int i = 0; i < columnas; ++i) {
                const char* v = valor(i);
                const std::size_t l = v ? std::strlen(v) : 0;
                largo += l;
                if (salida) {
                    if (i > 0)
                        std::fwrite(" | ", 1, 3, salida);
                    std::fwrite(v ? v : "", 1, l, salida);
                }
            }
            if (salida)
                std::fputc('\n', salida);
            ++filas;
        });
        if (salida && std::fflush(salida) != 0) {
            state.SkipWithError("escribir el archivo");
            return;
        }
        if (!bien) {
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
    gCarpetaArchivos = carpeta.path();
    instalarFuenteReportes();
    const int personas = bench::personasPedidas(100000);
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_ventana_reportes"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (int n : {19, 193, 111, 114, 61, 1110, 1111}) {
            const std::string nombre = std::to_string(n) + sufijo;
            benchmark::RegisterBenchmark(("Reporte_" + nombre).c_str(), BM_Reporte, m.get(), n)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("SQL_" + nombre).c_str(), BM_SQL, m.get(), n, false)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Archivo_" + nombre).c_str(), BM_SQL, m.get(), n, true)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
