// The database layer on a generated registry, each measure beside the same work
// done with the engine's own client library (SQLite's C API, libpq), statements
// prepared once, on the same data in the same run:
//  - creating a new database (schema and seed data) vs running the same DDL;
//  - loading one person and the history by document through the facade vs the
//    two statements prepared once and read by position;
//  - listing the municipalities of a department, the same way;
//  - one row inserted in a transaction;
//  - the bulk path (many rows of one table) vs a prepared insert stepped per row.
// The desktop engine always runs; the server runs when VAKELOR_BENCH_PG (or
// VAKELOR_TEST_PG) names one ("host=… port=… user=… password=…").
// VAKELOR_BENCH_PERSONAS sets the registry's size (default 100000); VAKELOR_BENCH_MOTOR=A or S
// runs one engine only.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "NativoBase.h"
#include "generador.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace vk;
using namespace vk::bench;

namespace {

// With SELECT *, the column positions are those of the table definition. The facade reads by name,
// but BM_CargarPersona_SQL reads by position, so a change in the order of the columns of
// tblUsuarios affects it.
const QString kSqlPersona = QStringLiteral("SELECT * FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?");
// The order of this list is a contract with BM_CargarPersona_SQL, which reads strNomVacuna at
// position 1, intValorApli at 3 and strFechaVacuna at 4. A new column is best added at the end.
const QString kSqlHistoria = QStringLiteral(
    "SELECT h.strCodVacuna, v.strNomVacuna, h.strCodTipoApli, h.intValorApli, h.strFechaVacuna, h.intValorEdad, "
    "h.strUnidadMediEdad, h.strCodPrestador, h.strCodLote, h.strNomVacunador, h.logAplic "
    "FROM tblHistoria_Vac h INNER JOIN tblVacunas v ON v.strCodVacuna = h.strCodVacuna "
    "WHERE h.strNumDoc = ? AND h.strCodTipoId = ? ORDER BY h.strCodVacuna, h.strCodTipoApli, h.intValorApli");
const QString kSqlMunicipios = QStringLiteral(
    "SELECT strCodMpio, strNomMpio, strCodSubReg FROM tblMpios WHERE strCodPais = ? AND strCodDepto = ? "
    "ORDER BY strNomMpio");

// One engine under test. The registry and the place for new databases are kept apart because
// vaciar wipes the latter in each round. The open connection serves the facade benchmarks and also
// creates the write-test table for the SQL ones.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;  // the generated registry
    ParametrosConexion nueva;     // where new databases are created
    std::unique_ptr<Conexion> conexion;
    generador::OpcionesRegistro opciones;
};

std::vector<std::unique_ptr<Motor>> gMotores;
// Doesn't own the folder: it points to a local of main and is valid while main runs. vaciar uses
// it to place the new database files.
QTemporaryDir* gCarpeta = nullptr;
BasesServidor gBasesServidor;

// The registry of one engine, generated once for every benchmark of the run.
bool preparar(Motor& m)
{
    m.conexion = std::make_unique<Conexion>();
    if (!m.conexion->abrir(m.registro))
        return fallo("abrir el registro");
    QElapsedTimer reloj;
    // Started after the connection opens, so the seconds reported cover the schema and the
    // generated data.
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
    // On the desktop engine, pages written lately may still be in the write-ahead log, so its size
    // is added to that of the main file. A missing log counts as 0 bytes.
    const qint64 bytes = m.letra == kMotorServidor
                             ? m.conexion->escalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong()
                             : QFileInfo(m.registro.archivo).size() +
                                   QFileInfo(m.registro.archivo + QStringLiteral("-wal")).size();
    std::fprintf(stderr, "Registro %c: %.1f MB\n", m.letra, bytes / 1048576.0);
    return true;
}

// ---------------------------------------------------------------- creating a new database

// Opens an empty database where a new one is created (timing paused).
bool vaciar(Motor& m, Conexion& c, int vuelta)
{
    // The server's connection stays open between rounds and the database is emptied by dropping
    // its schema. CASCADE is needed because a schema that holds tables can't be dropped without
    // it. The schema is then created again, so that the new tables have a place to go.
    if (m.letra == kMotorServidor) {
        if (!c.abierta() && !c.abrir(m.nueva))
            return false;
        return c.ejecutar(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE")) &&
               c.ejecutar(QStringLiteral("CREATE SCHEMA public"));
    }
    c.cerrar();
    // Works on a copy, so m.nueva keeps its general settings while the file changes with the
    // round: round 3 uses nueva_3.db. Both creation benchmarks count from 1 and share these names,
    // hence the removal of any leftover before opening.
    ParametrosConexion p = m.nueva;
    p.archivo = QDir(gCarpeta->path()).filePath(QStringLiteral("nueva_%1.db").arg(vuelta));
    QFile::remove(p.archivo);
    return c.abrir(p);
}

// Ends a round on the desktop engine by closing the database and deleting its file with the two
// side files of the write-ahead log. The server has nothing to delete here, as the next vaciar
// drops the schema.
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
        // Emptying the target and cleaning up afterwards are kept out of the clock, so the measure
        // covers crearEsquema alone.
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
        // The clock must be running again when the round ends, because the next round begins by
        // pausing it and the library stops it itself after the last one.
        state.ResumeTiming();
    }
}

void BM_CrearBaseDatos_SQL(benchmark::State& state, Motor* m)
{
    // The statements are generated once, before the loop, so the rounds time their execution and
    // not the building of their text.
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
        // vaciar leaves c open on the emptied database. Its parameters are copied and it is
        // closed, so that the native connection works on the same database without a second one
        // beside it.
        ParametrosConexion p = c.parametros();
        c.cerrar();
        bool ok;
        {
            // Opened while the clock is paused, and destroyed at the end of this block with the
            // clock paused again. Neither opening nor closing the connection is timed.
            Nativa n(p);
            state.ResumeTiming();
            // The whole DDL goes in one transaction, with each statement prepared and run once.
            // After the first failure ok stays false, and the remaining statements and the COMMIT
            // are skipped.
            ok = n.ok() && n.ejecutar(n.preparar(QStringLiteral("BEGIN")));
            for (const QString& sql : ddl)
                ok = ok && n.ejecutar(n.preparar(sql));
            ok = ok && n.ejecutar(n.preparar(QStringLiteral("COMMIT")));
            state.PauseTiming();
        }
        // terminar and the next vaciar act through c, so it is opened again on the same database,
        // outside the timing.
        c.abrir(p);
        state.ResumeTiming();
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
    // A fixed seed, the same as in BM_CargarPersona_SQL, makes both sides ask for the same
    // sequence of persons.
    std::mt19937 azar(7);
    Conexion& c = *m->conexion;
    qint64 dosis = 0;
    for (auto _ : state) {
        // The remainder keeps the index within 0 and personas - 1: with 100000 persons, a draw of
        // 250007 gives person 50007. The generator's functions then rebuild that person's document
        // and type from the index, without any lookup.
        const int i = int(azar() % quint32(m->opciones.personas));
        // The document goes before its type, in the order of the placeholders in both queries.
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
    // Average length of the histories read: 1200 doses in 100 rounds give 12. The test on
    // iterations avoids a division by zero when no round was completed.
    state.counters["dosis/persona"] = state.iterations() ? double(dosis) / double(state.iterations()) : 0.0;
}

void BM_CargarPersona_SQL(benchmark::State& state, Motor* m)
{
    std::mt19937 azar(7);
    Nativa n(m->registro);
    const int persona = n.preparar(kSqlPersona), historia = n.preparar(kSqlHistoria);
    if (!n.ok()) {
        state.SkipWithError("prepare");
        return;
    }
    qint64 dosis = 0;
    for (auto _ : state) {
        const int i = int(azar() % quint32(m->opciones.personas));
        const std::vector<QByteArray> id{generador::documentoPersona(i).toUtf8(),
                                         generador::tipoIdPersona(i).toUtf8()};
        int vistas = 0;
        // The callback runs once per row, and vistas counts the calls. Anything but one row is
        // taken as an error, which catches both a missing person and a repeated one.
        n.ejecutar(persona, id, [&](auto&& valor, int cols) {
            for (int c = 0; c < cols; ++c)
                benchmark::DoNotOptimize(valor(c));
            // These two values are also turned into QString, as the facade side does with the two
            // fields it reads. The positions 5 and 16 depend on the column order of tblUsuarios.
            benchmark::DoNotOptimize(QString::fromUtf8(valor(5)));
            benchmark::DoNotOptimize(QString::fromUtf8(valor(16)));
            ++vistas;
        });
        if (vistas != 1) {
            state.SkipWithError("persona no encontrada");
            break;
        }
        if (!n.ejecutar(historia, id, [&](auto&& valor, int cols) {
                for (int c = 0; c < cols; ++c)
                    benchmark::DoNotOptimize(valor(c));
                benchmark::DoNotOptimize(QString::fromUtf8(valor(1)));
                benchmark::DoNotOptimize(QString::fromUtf8(valor(4)));
                benchmark::DoNotOptimize(atoi(valor(3)));
                ++dosis;
            })) {
            state.SkipWithError("historia");
            break;
        }
    }
    state.counters["dosis/persona"] = state.iterations() ? double(dosis) / double(state.iterations()) : 0.0;
}

// ---------------------------------------------------------------- municipalities of a department

void BM_MunicipiosDepto(benchmark::State& state, Motor* m)
{
    // Goes round the departments in order and starts again after the last: with 30 of them, round
    // 30 asks for index 0 again. The SQL version follows the same cycle, so both list the same
    // departments.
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
    Nativa n(m->registro);
    const int q = n.preparar(kSqlMunicipios);
    if (!n.ok()) {
        state.SkipWithError("prepare");
        return;
    }
    int d = 0;
    for (auto _ : state) {
        const std::vector<QByteArray> filtro{
            QByteArrayLiteral("057"), generador::codigoDepartamento(d++ % m->opciones.departamentos).toUtf8()};
        // The code and the name become QString, the two fields that the facade side reads; the
        // third column is fetched without conversion.
        if (!n.ejecutar(q, filtro, [&](auto&& valor, int) {
                benchmark::DoNotOptimize(QString::fromUtf8(valor(0)));
                benchmark::DoNotOptimize(QString::fromUtf8(valor(1)));
                benchmark::DoNotOptimize(valor(2));
            })) {
            state.SkipWithError("exec");
            break;
        }
    }
}

// ---------------------------------------------------------------- one row inserted in a transaction

const QString kSqlCrearPrueba = QStringLiteral(
    "CREATE TABLE tblBenchEscritura (intId INTEGER PRIMARY KEY, strTexto VARCHAR(50), intCantidad INTEGER, "
    "strFecha VARCHAR(10))");
// This column order is shared by filaEscritura, the list given to insertarFilas and the COPY
// statement, so a change in one has to reach them all.
const QString kSqlInsertar =
    QStringLiteral("INSERT INTO tblBenchEscritura (intId, strTexto, intCantidad, strFecha) VALUES (?, ?, ?, ?)");

// Drops the table and creates it empty, which lets the row numbers start from 0 again without
// breaking the primary key.
bool tablaEscritura(Motor* m)
{
    Conexion& c = *m->conexion;
    return c.eliminarTablaSiExiste(QStringLiteral("tblBenchEscritura")) && c.ejecutar(kSqlCrearPrueba);
}

qint64 filasEscritas(Motor* m)
{
    return m->conexion->escalar(QStringLiteral("SELECT COUNT(*) FROM tblBenchEscritura")).toLongLong();
}

// A row that depends on i alone, so both sides write the same data. For i = 100 the text ends in 3
// (100 % 97) and the quantity is 9 (100 % 13). The id must be unique, as it is the primary key;
// the other columns repeat.
QVariantList filaEscritura(int i)
{
    return {i, QStringLiteral("VACUNADOR D'ALEMAN %1").arg(i % 97), i % 13, QStringLiteral("2014/03/28")};
}

void BM_InsertarFila(benchmark::State& state, Motor* m)
{
    // The library may call this function several times while it looks for a suitable number of
    // rounds. Each call starts with i = 0, so the table has to be emptied first or the ids would
    // collide.
    if (!tablaEscritura(m)) {
        state.SkipWithError(qPrintable(Err().descripcion));
        return;
    }
    Conexion& c = *m->conexion;
    int i = 0;
    for (auto _ : state) {
        Transaccion t(c);
        if (!c.ejecutar(kSqlInsertar, filaEscritura(i++)) || !t.confirmar()) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
}

void BM_InsertarFila_SQL(benchmark::State& state, Motor* m)
{
    if (!tablaEscritura(m)) {
        state.SkipWithError(qPrintable(Err().descripcion));
        return;
    }
    // Opened after the table has been created, since the insert can't be prepared on a table that
    // doesn't exist.
    Nativa n(m->registro);
    // On SQLite, IMMEDIATE takes the write lock at the start of the transaction and not at the
    // first write. PostgreSQL doesn't know the word, so it gets a plain BEGIN.
    const int inicio = n.preparar(m->letra == kMotorServidor ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    const int insertar = n.preparar(kSqlInsertar), confirmar = n.preparar(QStringLiteral("COMMIT"));
    if (!n.ok()) {
        state.SkipWithError("prepare");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // The row is built and turned into text inside the loop because the facade version also
        // builds its row there, so both times include that work.
        const QVariantList f = filaEscritura(i++);
        const std::vector<QByteArray> v{f[0].toString().toUtf8(), f[1].toString().toUtf8(), f[2].toString().toUtf8(),
                                        f[3].toString().toUtf8()};
        if (!n.ejecutar(inicio) || !n.ejecutar(insertar, v) || !n.ejecutar(confirmar)) {
            state.SkipWithError("insert");
            break;
        }
    }
}

// ---------------------------------------------------------------- the bulk path

constexpr int kFilasCarga = 20000;

void BM_CargaMasiva(benchmark::State& state, Motor* m)
{
    Conexion& c = *m->conexion;
    // The rows are built once before the loop, so the rounds time the load and not the making of
    // the data.
    QList<QVariantList> filas;
    for (int i = 0; i < kFilasCarga; ++i)
        filas.append(filaEscritura(i));
    const QStringList columnas{"intId", "strTexto", "intCantidad", "strFecha"};
    for (auto _ : state) {
        // Every round loads the same ids, so the table is created anew each time, outside the
        // clock. Its result is checked after the clock resumes, so that a failure leaves the loop
        // by the same path as a failed load.
        state.PauseTiming();
        const bool listo = tablaEscritura(m);
        state.ResumeTiming();
        if (!listo || !c.insertarFilas(QStringLiteral("tblBenchEscritura"), columnas, filas)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    // Lets the library report rows per second: 3 rounds count as 60000 rows.
    state.SetItemsProcessed(state.iterations() * kFilasCarga);
    // The table is emptied before each round, so a complete load leaves 20000 rows however many
    // rounds were run. The SQL version passes the same key with its own count.
    mismasFilas(state, std::string("CargaMasiva/") + m->letra, filasEscritas(m));
}

// The bare bulk load inside one transaction, as a careful hand would write it on
// each engine: a prepared insert stepped per row on the desktop engine, one COPY on
// the server. `porFila` keeps the server's former baseline beside it: a prepared
// insert executed per row (one round trip each).
void BM_CargaMasiva_SQL(benchmark::State& state, Motor* m, bool porFila)
{
    std::vector<std::vector<QByteArray>> filas;
    for (int i = 0; i < kFilasCarga; ++i) {
        const QVariantList f = filaEscritura(i);
        filas.push_back({f[0].toString().toUtf8(), f[1].toString().toUtf8(), f[2].toString().toUtf8(),
                         f[3].toString().toUtf8()});
    }
    Nativa n(m->registro);
    const int inicio = n.preparar(QStringLiteral("BEGIN"));
    const int insertar = n.preparar(kSqlInsertar), confirmar = n.preparar(QStringLiteral("COMMIT"));
    if (!n.ok()) {
        state.SkipWithError("prepare");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool listo = tablaEscritura(m);
        state.ResumeTiming();
        bool ok = listo && n.ejecutar(inicio);
        // COPY exists just on the server, and porFila turns it off there. The desktop engine takes
        // the row-by-row branch whatever the flag says.
        if (n.servidor() && !porFila) {
            // Declared inside the round, so each COPY starts again from the first row.
            size_t i = 0;
            ok = ok && n.copiar(QStringLiteral("COPY tblBenchEscritura (intId, strTexto, intCantidad, strFecha) FROM STDIN"),
                                [&](QByteArray& linea) {
                                    // Returning false tells copiar that there are no more rows;
                                    // returning true hands over the line just built.
                                    if (i >= filas.size())
                                        return false;
                                    linea.clear();
                                    for (const QByteArray& v : filas[i]) {
                                        // A tab goes before each field but the first. An empty
                                        // line is enough to recognise the first field, because
                                        // that one is the id and always has at least one digit.
                                        // Row 1 becomes its id, the text, 1 and the date,
                                        // separated by tabs and ended by a newline.
                                        if (!linea.isEmpty())
                                            linea += '\t';
                                        campoCopia(linea, v.constData());
                                    }
                                    linea += '\n';
                                    ++i;
                                    return true;
                                });
        } else {
            // After a failed insert ok stays false, so the rest of the loop runs through without
            // touching the database.
            for (const auto& f : filas)
                ok = ok && n.ejecutar(insertar, f);
        }
        if (!(ok && n.ejecutar(confirmar))) {
            // The native connection has no error text when the failure came from tablaEscritura,
            // which works through the facade; the fixed word is used then.
            state.SkipWithError(n.error().isEmpty() ? "insert" : n.error().constData());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFilasCarga);
    mismasFilas(state, std::string("CargaMasiva/") + m->letra, filasEscritas(m));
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
    // ok is false when the variable is missing or isn't a whole number. In that case, as with zero
    // or a negative number, the generator's default size stays.
    const int personas = qEnvironmentVariableIntValue("VAKELOR_BENCH_PERSONAS", &ok);
    if (ok && personas > 0)
        opciones.personas = personas;

    // VAKELOR_BENCH_MOTOR=A or S runs one engine only.
    const QString soloMotor = qEnvironmentVariable("VAKELOR_BENCH_MOTOR").trimmed().toUpper();
    auto escritorio = std::make_unique<Motor>();
    escritorio->letra = kMotorEscritorio;
    escritorio->opciones = opciones;
    escritorio->registro.archivo = QDir(carpeta.path()).filePath(QStringLiteral("registro.db"));
    // Generating a large registry runs statements longer than a workstation's time-out.
    escritorio->registro.tiempoEsperaSeg = 3600;
    // Each engine is left out by the other's letter, so an empty or unknown value of the variable
    // leaves both in play. Case and outer spaces don't matter, as the value was trimmed and put in
    // capitals.
    if (soloMotor != QLatin1String("S"))
        gMotores.push_back(std::move(escritorio));
    if (const auto p = soloMotor == QLatin1String("A") ? std::nullopt : servidor()) {
        // Databases are created and dropped from a connection to another one, because PostgreSQL
        // can't drop the database a session is connected to.
        gBasesServidor.admin = *p;
        gBasesServidor.admin.baseDatos = QStringLiteral("postgres");
        // The process id in the names keeps two runs on the same server from using each other's
        // databases.
        const QString sufijo = QString::number(QCoreApplication::applicationPid());
        auto s = std::make_unique<Motor>();
        s->letra = kMotorServidor;
        s->opciones = opciones;
        s->registro = s->nueva = *p;
        s->registro.baseDatos = QStringLiteral("vk_bench_registro_") + sufijo;
        s->registro.tiempoEsperaSeg = 3600;
        s->nueva.baseDatos = QStringLiteral("vk_bench_nueva_") + sufijo;
        // Two databases are needed because the creation benchmarks drop the whole public schema,
        // which would take the generated registry with it. If either can't be created, the server
        // is left out and the desktop engine still runs.
        if (gBasesServidor.crear(s->registro.baseDatos) && gBasesServidor.crear(s->nueva.baseDatos))
            gMotores.push_back(std::move(s));
        else
            fallo("crear las bases del servidor");
    }

    for (auto& m : gMotores) {
        if (!preparar(*m))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        // With a fixed 10 rounds the library doesn't keep adding rounds to reach its minimum time,
        // each of which would also cost an untimed reset of the database.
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
        benchmark::RegisterBenchmark(("InsertarFila" + sufijo).c_str(), BM_InsertarFila, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("InsertarFila_SQL" + sufijo).c_str(), BM_InsertarFila_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CargaMasiva" + sufijo).c_str(), BM_CargaMasiva, m.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("CargaMasiva_SQL" + sufijo).c_str(), BM_CargaMasiva_SQL, m.get(), false)
            ->Unit(benchmark::kMillisecond);
        // Registered for the server alone: on the desktop engine CargaMasiva_SQL already inserts
        // row by row, so this would measure the same thing twice.
        if (m->letra == kMotorServidor)
            benchmark::RegisterBenchmark(("CargaMasiva_SQL_PorFila" + sufijo).c_str(), BM_CargaMasiva_SQL, m.get(), true)
                ->Unit(benchmark::kMillisecond);
    }
    const bool bien = correrBenchmarks();
    benchmark::Shutdown();
    // The connections are closed before borrar runs, since PostgreSQL refuses to drop a database
    // that still has sessions open.
    for (auto& m : gMotores)
        m->conexion.reset();
    gMotores.clear();
    gBasesServidor.borrar();
    return bien ? 0 : 1;
}
