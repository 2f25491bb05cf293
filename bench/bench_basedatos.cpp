// The database layer on a generated registry, each measure beside the same work
// done by bare SQL on the same engine:
//  - creating a new database (schema and seed data) vs running the same DDL;
//  - loading one person and the history by document through the facade vs a
//    prepared query read by position;
//  - listing the municipalities of a department, the same way.
// The desktop engine always runs; the server runs when VAKELOR_BENCH_PG (or
// VAKELOR_TEST_PG) names one ("host=… port=… user=… password=…").
// VAKELOR_BENCH_PERSONAS sets the registry's size (default 100000).
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "generador.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

using namespace vk;

namespace {

const QString kSqlPersona = QStringLiteral("SELECT * FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?");
const QString kSqlHistoria = QStringLiteral(
    "SELECT h.strCodVacuna, v.strNomVacuna, h.strCodTipoApli, h.intValorApli, h.strFechaVacuna, h.intValorEdad, "
    "h.strUnidadMediEdad, h.strCodPrestador, h.strCodLote, h.strNomVacunador, h.logAplic "
    "FROM tblHistoria_Vac h INNER JOIN tblVacunas v ON v.strCodVacuna = h.strCodVacuna "
    "WHERE h.strNumDoc = ? AND h.strCodTipoId = ? ORDER BY h.strCodVacuna, h.strCodTipoApli, h.intValorApli");
const QString kSqlMunicipios = QStringLiteral(
    "SELECT strCodMpio, strNomMpio, strCodSubReg FROM tblMpios WHERE strCodPais = ? AND strCodDepto = ? "
    "ORDER BY strNomMpio");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;  // the generated registry
    ParametrosConexion nueva;     // where new databases are created
    std::unique_ptr<Conexion> conexion;
    generador::OpcionesRegistro opciones;
};

std::vector<std::unique_ptr<Motor>> gMotores;
QTemporaryDir* gCarpeta = nullptr;
QStringList gBasesServidor;
ParametrosConexion gAdminServidor;

bool fallo(const char* donde)
{
    std::fprintf(stderr, "%s: %s\n", donde, qPrintable(Err().descripcion));
    return false;
}

std::optional<ParametrosConexion> servidor()
{
    QString texto = qEnvironmentVariable("VAKELOR_BENCH_PG");
    if (texto.trimmed().isEmpty())
        texto = qEnvironmentVariable("VAKELOR_TEST_PG");
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    ParametrosConexion p;
    p.motor = kMotorServidor;
    p.usuario = QStringLiteral("postgres");
    for (const QString& parte : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString clave = parte.section(QLatin1Char('='), 0, 0), valor = parte.section(QLatin1Char('='), 1);
        if (clave == QLatin1String("host"))
            p.servidor = valor;
        else if (clave == QLatin1String("port"))
            p.puerto = valor.toInt();
        else if (clave == QLatin1String("user"))
            p.usuario = valor;
        else if (clave == QLatin1String("password"))
            p.clave = valor;
    }
    return p;
}

bool crearBaseServidor(const QString& nombre)
{
    Conexion admin;
    if (!admin.abrir(gAdminServidor))
        return false;
    admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre);
    if (!admin.ejecutar(QStringLiteral("CREATE DATABASE ") + nombre + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")))
        return false;
    gBasesServidor.append(nombre);
    return true;
}

void borrarBasesServidor()
{
    if (gBasesServidor.isEmpty())
        return;
    Conexion admin;
    if (admin.abrir(gAdminServidor))
        for (const QString& b : gBasesServidor)
            admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + b + QStringLiteral(" WITH (FORCE)"));
}

// The registry of one engine, generated once for every benchmark of the run.
bool preparar(Motor& m)
{
    m.conexion = std::make_unique<Conexion>();
    if (!m.conexion->abrir(m.registro))
        return fallo("abrir el registro");
    QElapsedTimer reloj;
    reloj.start();
    if (!crearEsquema(*m.conexion))
        return fallo("crear el esquema");
    generador::RegistroGenerado g;
    if (!generador::generarRegistro(m.opciones, &g, *m.conexion))
        return fallo("generar el registro");
    std::fprintf(stderr,
                 "Registro %c: %lld personas, %lld dosis, %lld municipios, %lld instituciones, %lld lotes, "
                 "%lld movimientos, %lld filas de resumen de dosis, %lld de movimiento, en %.1f s\n",
                 m.letra, g.personas, g.dosis, g.municipios, g.instituciones, g.lotes, g.movimientos,
                 g.filasResumenDosis, g.filasResumenMovimiento, reloj.elapsed() / 1000.0);
    return true;
}

// ---------------------------------------------------------------- creating a new database

// Opens an empty database where a new one is created (timing paused).
bool vaciar(Motor& m, Conexion& c, int vuelta)
{
    if (m.letra == kMotorServidor) {
        if (!c.abierta() && !c.abrir(m.nueva))
            return false;
        return c.ejecutar(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE")) &&
               c.ejecutar(QStringLiteral("CREATE SCHEMA public"));
    }
    c.cerrar();
    ParametrosConexion p = m.nueva;
    p.archivo = QDir(gCarpeta->path()).filePath(QStringLiteral("nueva_%1.db").arg(vuelta));
    QFile::remove(p.archivo);
    return c.abrir(p);
}

void terminar(Motor& m, Conexion& c)
{
    if (m.letra == kMotorServidor)
        return;
    const QString archivo = c.parametros().archivo;
    c.cerrar();
    QFile::remove(archivo);
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
}

void BM_CrearBaseDatos(benchmark::State& state, Motor* m)
{
    Conexion c;
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!vaciar(*m, c, ++vuelta)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        if (!crearEsquema(c)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.PauseTiming();
        terminar(*m, c);
        state.ResumeTiming();
    }
}

void BM_CrearBaseDatos_SQL(benchmark::State& state, Motor* m)
{
    QStringList ddl;
    for (const Tabla& t : tablasEsquema())
        ddl += ddlTabla(t, m->letra);
    Conexion c;
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!vaciar(*m, c, ++vuelta)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        QSqlQuery q(c.baseDatos());
        bool ok = q.exec(QStringLiteral("BEGIN"));
        for (const QString& sql : ddl)
            ok = ok && q.exec(sql);
        ok = ok && q.exec(QStringLiteral("COMMIT"));
        if (!ok) {
            state.SkipWithError("DDL");
            break;
        }
        state.PauseTiming();
        terminar(*m, c);
        state.ResumeTiming();
    }
}

// ---------------------------------------------------------------- one person and the history

void BM_CargarPersona(benchmark::State& state, Motor* m)
{
    std::mt19937 azar(7);
    Conexion& c = *m->conexion;
    qint64 dosis = 0;
    for (auto _ : state) {
        const int i = int(azar() % quint32(m->opciones.personas));
        const QVariantList id{generador::documentoPersona(i), generador::tipoIdPersona(i)};
        const auto p = c.primeraFila(kSqlPersona, id);
        if (!p) {
            state.SkipWithError("persona no encontrada");
            break;
        }
        benchmark::DoNotOptimize(p->texto(u"strApellido1"));
        benchmark::DoNotOptimize(p->texto(u"dtmFecNac"));
        for (const Fila& f : c.consultar(kSqlHistoria, id)) {
            benchmark::DoNotOptimize(f.texto(u"strNomVacuna"));
            benchmark::DoNotOptimize(f.texto(u"strFechaVacuna"));
            benchmark::DoNotOptimize(f.entero(u"intValorApli"));
            ++dosis;
        }
    }
    state.counters["dosis/persona"] = state.iterations() ? double(dosis) / double(state.iterations()) : 0.0;
}

void BM_CargarPersona_SQL(benchmark::State& state, Motor* m)
{
    std::mt19937 azar(7);
    QSqlQuery persona(m->conexion->baseDatos()), historia(m->conexion->baseDatos());
    persona.setForwardOnly(true);
    historia.setForwardOnly(true);
    if (!persona.prepare(kSqlPersona) || !historia.prepare(kSqlHistoria)) {
        state.SkipWithError("prepare");
        return;
    }
    qint64 dosis = 0;
    for (auto _ : state) {
        const int i = int(azar() % quint32(m->opciones.personas));
        const QString doc = generador::documentoPersona(i), tipo = generador::tipoIdPersona(i);
        persona.bindValue(0, doc);
        persona.bindValue(1, tipo);
        if (!persona.exec() || !persona.next()) {
            state.SkipWithError("persona no encontrada");
            break;
        }
        benchmark::DoNotOptimize(persona.value(5).toString());
        benchmark::DoNotOptimize(persona.value(16).toString());
        persona.finish();
        historia.bindValue(0, doc);
        historia.bindValue(1, tipo);
        if (!historia.exec()) {
            state.SkipWithError("historia");
            break;
        }
        while (historia.next()) {
            benchmark::DoNotOptimize(historia.value(1).toString());
            benchmark::DoNotOptimize(historia.value(4).toString());
            benchmark::DoNotOptimize(historia.value(3).toInt());
            ++dosis;
        }
        historia.finish();
    }
    state.counters["dosis/persona"] = state.iterations() ? double(dosis) / double(state.iterations()) : 0.0;
}

// ---------------------------------------------------------------- municipalities of a department

void BM_MunicipiosDepto(benchmark::State& state, Motor* m)
{
    int d = 0;
    for (auto _ : state) {
        const QVariantList filtro{QStringLiteral("057"),
                                  generador::codigoDepartamento(d++ % m->opciones.departamentos)};
        for (const Fila& f : m->conexion->consultar(kSqlMunicipios, filtro)) {
            benchmark::DoNotOptimize(f.texto(u"strCodMpio"));
            benchmark::DoNotOptimize(f.texto(u"strNomMpio"));
        }
    }
}

void BM_MunicipiosDepto_SQL(benchmark::State& state, Motor* m)
{
    QSqlQuery q(m->conexion->baseDatos());
    q.setForwardOnly(true);
    if (!q.prepare(kSqlMunicipios)) {
        state.SkipWithError("prepare");
        return;
    }
    int d = 0;
    for (auto _ : state) {
        q.bindValue(0, QStringLiteral("057"));
        q.bindValue(1, generador::codigoDepartamento(d++ % m->opciones.departamentos));
        if (!q.exec()) {
            state.SkipWithError("exec");
            break;
        }
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
        }
        q.finish();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir carpeta;
    gCarpeta = &carpeta;
    generador::OpcionesRegistro opciones;
    bool ok = false;
    const int personas = qEnvironmentVariableIntValue("VAKELOR_BENCH_PERSONAS", &ok);
    if (ok && personas > 0)
        opciones.personas = personas;

    auto escritorio = std::make_unique<Motor>();
    escritorio->letra = kMotorEscritorio;
    escritorio->opciones = opciones;
    escritorio->registro.archivo = QDir(carpeta.path()).filePath(QStringLiteral("registro.db"));
    gMotores.push_back(std::move(escritorio));
    if (const auto p = servidor()) {
        gAdminServidor = *p;
        gAdminServidor.baseDatos = QStringLiteral("postgres");
        const QString sufijo = QString::number(QCoreApplication::applicationPid());
        auto s = std::make_unique<Motor>();
        s->letra = kMotorServidor;
        s->opciones = opciones;
        s->registro = s->nueva = *p;
        s->registro.baseDatos = QStringLiteral("vk_bench_registro_") + sufijo;
        s->nueva.baseDatos = QStringLiteral("vk_bench_nueva_") + sufijo;
        if (crearBaseServidor(s->registro.baseDatos) && crearBaseServidor(s->nueva.baseDatos))
            gMotores.push_back(std::move(s));
        else
            fallo("crear las bases del servidor");
    }

    for (auto& m : gMotores) {
        if (!preparar(*m))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("CrearBaseDatos" + sufijo).c_str(), BM_CrearBaseDatos, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("CrearBaseDatos_SQL" + sufijo).c_str(), BM_CrearBaseDatos_SQL, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(("CargarPersona" + sufijo).c_str(), BM_CargarPersona, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CargarPersona_SQL" + sufijo).c_str(), BM_CargarPersona_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("MunicipiosDepto" + sufijo).c_str(), BM_MunicipiosDepto, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("MunicipiosDepto_SQL" + sufijo).c_str(), BM_MunicipiosDepto_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& m : gMotores)
        m->conexion.reset();
    gMotores.clear();
    borrarBasesServidor();
    return 0;
}
