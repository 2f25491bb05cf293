#pragma once
// What the database benchmarks share: the server named by the environment, the
// throwaway databases made on it, and the bare baseline every facade figure is
// divided by (the engine's own client library, statements prepared once, values
// bound as text, columns read by position).
#include "Conexion.h"
#include "Mensajes.h"
#include "generador.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sqlite3.h>
#include <vector>

namespace vk::bench {

// A message service that answers every message at once, so the measured code never waits on a box.
class SinMensajes : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones, const QString&) override { return Respuesta::Aceptar; }
};

// Prints where a step failed and the facade's last error; returns false. The run
// then fails at its end (see correrBenchmarks).
bool fallo(const char* donde);

// The server of VAKELOR_BENCH_PG (or VAKELOR_TEST_PG): "host=… port=… user=… password=…".
std::optional<ParametrosConexion> servidor();

// Databases created on the server for one run, dropped at its end.
class BasesServidor {
public:
    ParametrosConexion admin;  // the server, on its "postgres" database
    // Creates (after dropping a leftover of the same name) an empty UTF-8 database.
    bool crear(const QString& nombre);
    void borrar();

private:
    QStringList creadas_;
};

// The persons of the generated registry: VAKELOR_BENCH_PERSONAS, `porDefecto` when it names none.
int personasPedidas(int porDefecto = 100000);

// A registry a run measures, on one engine.
struct RegistroPedido {
    char letra;
    ParametrosConexion registro;
};
// The registries of a run: the desktop file "registro.db" in `carpeta`, and a throwaway
// database `prefijo`_<pid> made through `bases` when a server is named;
// VAKELOR_BENCH_MOTOR=A or S keeps one engine only.
// A server database that cannot be made is reported and left out.
std::vector<RegistroPedido> registrosPedidos(const QString& carpeta, BasesServidor& bases, const QString& prefijo);

// One `M` per registry of registrosPedidos, its `letra` and `registro` filled.
template <class M>
std::vector<std::unique_ptr<M>> motoresPedidos(const QString& carpeta, BasesServidor& bases, const QString& prefijo)
{
    std::vector<std::unique_ptr<M>> motores;
    for (const auto& [letra, registro] : registrosPedidos(carpeta, bases, prefijo)) {
        auto m = std::make_unique<M>();
        m->letra = letra;
        m->registro = registro;
        motores.push_back(std::move(m));
    }
    return motores;
}

// The shared connection opened afresh on an engine's registry (gMotorBD set to the
// engine), the program's schema created and the synthetic registry of `opciones`
// generated in it; false, with the failed step reported, on a failure.
bool crearRegistro(char letra, const ParametrosConexion& registro, const generador::OpcionesRegistro& opciones,
                   generador::RegistroGenerado* generado);

// The shared connection on an engine's registry (gMotorBD set to the engine), opened
// again only when it is closed or another engine holds it.
bool usarRegistro(char letra, const ParametrosConexion& registro);

// The end of a run's main: runs the benchmarks the command line asks for, closes the
// shared connection, lets go of the message service, and drops the run's server
// databases. Returns main's exit code: 1 when any benchmark ended in an error (a
// bare side that failed, rows that differ, a registry that could not be made), so a
// figure beside a broken baseline never passes for a result.
int correrYTerminar(BasesServidor& bases);
// Only the run of the benchmarks the command line asks for, for a main that ends
// them itself: false when any ended in an error or a set-up step failed (fallo).
bool correrBenchmarks();

// The rows one side of a measure produced (read, written or changed), under the
// measure's name without the side (the program's and its bare baseline's share it,
// e.g. "Reporte451/A"). The first side to report leaves its figure; the other is
// compared with it, and a difference ends the benchmark in an error (failing the
// run) with both figures. False then.
bool mismasFilas(benchmark::State& state, const std::string& medida, qint64 filas);

// The server's placeholders: $1, $2, … in place of '?'.
QByteArray sqlServidor(const QString& sql);
// libpq's connection string for the parameters.
QByteArray conexionServidor(const ParametrosConexion& p);
// Values as the text the engines bind: booleans as 1/0 (both engines take them
// so), a null value as SQL NULL.
std::vector<QByteArray> valoresTexto(const QVariantList& valores);

// The server's COPY … FROM STDIN `sentencia` on a connection of its own, inside its
// own transaction: `linea` fills the next line (text format, "\n" at its end) and
// answers false when there is none left. True when the server took every line.
bool copiarServidor(const ParametrosConexion& p, const QString& sentencia,
                    const std::function<bool(QByteArray&)>& linea);

// A value appended to a line of COPY's text format: backslash, tab, newline and
// carriage return escaped; a null pointer is SQL NULL.
void campoCopia(QByteArray& linea, const char* valor);
// The same for a value read where it lies (never NULL).
void campoCopiaVista(QByteArray& linea, QByteArrayView valor);

// One connection of the engine's own library with the statements prepared on it.
class Nativa {
public:
    explicit Nativa(const ParametrosConexion& p);
    // On the program's own open connection (borrowed, left open): the bare statements
    // then share its page cache and session with the program's.
    explicit Nativa(const Conexion& programa);
    ~Nativa();
    Nativa(const Nativa&) = delete;
    Nativa& operator=(const Nativa&) = delete;
    bool ok() const { return ok_; }
    bool servidor() const { return servidor_; }

    // Prepares a statement ('?' placeholders) and returns its number.
    int preparar(const QString& sql);

    // Runs statement n with the values as text; each row's values go to the visitor
    // as (column -> text, number of columns).
    template <class F>
    bool ejecutar(int n, const std::vector<QByteArray>& valores, F&& fila)
    {
        if (servidor_) {
            std::vector<const char*> p;
            for (const QByteArray& v : valores)
                p.push_back(v.isNull() ? nullptr : v.constData());
            PGresult* r = PQexecPrepared(pg_, nombres_[n].constData(), int(p.size()), p.data(), nullptr, nullptr, 0);
            const ExecStatusType e = PQresultStatus(r);
            const bool bien = e == PGRES_TUPLES_OK || e == PGRES_COMMAND_OK;
            cambios_ = e == PGRES_COMMAND_OK ? std::atoi(PQcmdTuples(r)) : 0;
            if (!bien)
                error_ = PQresultErrorMessage(r);
            if (bien) {
                const int filas = PQntuples(r), cols = PQnfields(r);
                for (int f = 0; f < filas; ++f)
                    fila([&](int i) { return PQgetvalue(r, f, i); }, cols);
            }
            PQclear(r);
            return bien;
        }
        sqlite3_stmt* st = sentencias_[n];
        for (int i = 0; i < int(valores.size()); ++i)
            if (valores[i].isNull())
                sqlite3_bind_null(st, i + 1);
            else
                sqlite3_bind_text(st, i + 1, valores[i].constData(), int(valores[i].size()), SQLITE_STATIC);
        int rc;
        const int cols = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            fila([&](int i) { return reinterpret_cast<const char*>(sqlite3_column_text(st, i)); }, cols);
        cambios_ = sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes(db_);
        if (rc != SQLITE_DONE)
            error_ = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
    bool ejecutar(int n, const std::vector<QByteArray>& valores = {})
    {
        return ejecutar(n, valores, [](auto&&, int) {});
    }
    // On the server, the COPY … FROM STDIN `sentencia` on this connection (inside
    // the transaction open on it, if any): `linea` fills the next line (text format,
    // "\n" at its end; see campoCopia) and answers false when there is none left.
    // True when the server took every line; cambios() then holds their number.
    bool copiar(const QString& sentencia, const std::function<bool(QByteArray&)>& linea);

    // The rows the last statement inserted, updated or deleted (0 after a read).
    int cambios() const { return cambios_; }
    // The engine's message of the last failure.
    const QByteArray& error() const { return error_; }

private:
    bool servidor_;
    bool prestada_ = false;
    bool ok_ = false;
    int cambios_ = 0;
    QByteArray error_;
    sqlite3* db_ = nullptr;
    PGconn* pg_ = nullptr;
    std::vector<sqlite3_stmt*> sentencias_;
    std::vector<QByteArray> nombres_;
};

}  // namespace vk::bench
