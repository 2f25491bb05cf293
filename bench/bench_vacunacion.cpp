// The next-application proposal.
//  - In memory, for one person against a 20-vaccine schedule: every vaccine's
//    history complete (the walk to the end of the schedule), and complete but for
//    the last application (interval and age checks).
//  - As the vaccination window makes it, on the generated registry: the real
//    CalcularProximaAplicacion, which reads the vaccine, its schedule and the
//    person's history of it through the data layer and then proposes; the same
//    reads through the data layer's loaders alone; and bare reads of the same rows
//    (the three statements prepared once in the engine's own library and read by
//    position). The desktop engine always runs; the server
//    runs when VAKELOR_BENCH_PG (or VAKELOR_TEST_PG) names one
//    ("host=… port=… user=… password=…"). VAKELOR_BENCH_PERSONAS sets the
//    registry's size (default 100000).
#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Mensajes.h"
#include "ModUsrVacunacion.h"
#include "NativoBase.h"
#include "generador.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace vk;
using namespace vk::bench;
using namespace vk::ModUsrVacunacion;

namespace {

// The two lists run in parallel: `historias[v]` is the person's history of `vacunas[v]`, so they
// must be filled together and in the same order.
struct Caso {
    QList<DatosVacuna> vacunas;
    QList<QList<AplicacionRegistrada>> historias;
};

const QDate kNacimiento(2010, 1, 15);

// Vaccine v: one newborn application, 3 to 5 doses two months apart, 1 or 2 boosters
// a year apart; stored in reverse order so the rules do the ordering. The person got
// each application on time; `faltan` applications at the end are not recorded yet.
Caso generar(int faltan)
{
    // Traced for v = 5: dosis is 3 + 5 % 3 = 5 and refuerzos is 1 + 5 % 2 = 2, so the schedule has
    // 1 + 5 + 2 = 8 entries. With `faltan` = 1 the history holds the first seven and lacks booster
    // 2. For v = 0 the schedule has five entries.
    Caso c;
    for (int v = 0; v < 20; ++v) {
        QList<EntradaEsquema> orden;
        orden.append(EntradaEsquema{"A", 1, 0, " ", 0, "D", 29, "D"});
        const int dosis = 3 + v % 3;
        for (int d = 1; d <= dosis; ++d)
            orden.append(EntradaEsquema{"D", d, 2, "M", 2 * d, "M", 10, "A"});
        const int refuerzos = 1 + v % 2;
        for (int r = 1; r <= refuerzos; ++r)
            orden.append(EntradaEsquema{"R", r, 1, "A", r + 1, "A", 12, "A"});
        DatosVacuna datos;
        datos.existe = true;
        // These counts must agree with the entries built above: one newborn application, then the
        // doses and the boosters.
        datos.cuentas = CuentasVacuna{1, dosis, refuerzos};
        for (auto it = orden.crbegin(); it != orden.crend(); ++it)
            datos.esquema.append(*it);
        QList<AplicacionRegistrada> h;
        QDate fecha = kNacimiento;
        // The history follows `orden`, the chronological list, and not the reversed copy in
        // `datos.esquema`. The sizes are signed, so a `faltan` above the list's length gives an
        // empty history and not a huge loop bound.
        for (qsizetype i = 0; i < orden.size() - faltan; ++i) {
            h.append(AplicacionRegistrada{fecha.toString("yyyy/MM/dd"), orden[i].strCodTipoApli, orden[i].intValorApli});
            // Two calendar months never exceed 62 days, so a 65-day step keeps every dose past its
            // two-month interval: doses 1, 2 and 3 fall 65, 130 and 195 days after birth.
            fecha = fecha.addDays(orden[i].strCodTipoApli == "R" ? 400 : 65);
        }
        c.vacunas.append(datos);
        c.historias.append(h);
    }
    return c;
}

// One iteration proposes for all 20 vaccines, so the reported time is that of a whole pass and not
// of one proposal. The case is built before the loop and stays out of the measurement.
void proponerTodas(benchmark::State& state, int faltan)
{
    SinMensajes silencio;
    // The service receives the address of a local object, so the call with nullptr at the end has
    // to run before this function returns.
    establecerServicioMensajes(&silencio);
    const Caso c = generar(faltan);
    // The birth date repeats `kNacimiento` as text and the 9 is the age in full years on
    // 2019/06/01, so these values have to change together. The longest generated history ends in
    // 2012, well before that date.
    const SolicitudPropuesta s{"A", "2010/01/15", "2019/06/01", 9, "A", 1};
    int propuestas = 0;
    for (auto _ : state) {
        LimpiarAvisosPropuesta();
        for (qsizetype v = 0; v < c.vacunas.size(); ++v) {
            AvisosModulo avisos;
            const Propuesta p = ProponerAplicacion(s, c.vacunas[v], c.historias[v], avisos);
            propuestas += p.hay() ? 1 : 0;
            // Keeps the compiler from discarding a proposal whose result is otherwise barely used.
            benchmark::DoNotOptimize(p);
        }
    }
    // `kAvgIterations` divides the total by the iterations, so the counter reads as proposals per
    // pass over the 20 vaccines. It shows whether both cases really take the path they are meant
    // to measure.
    state.counters["propuestas"] = benchmark::Counter(propuestas, benchmark::Counter::kAvgIterations);
    establecerServicioMensajes(nullptr);
}

void BM_PropuestaHistoriaCompleta(benchmark::State& state) { proponerTodas(state, 0); }
void BM_PropuestaFaltaUltima(benchmark::State& state) { proponerTodas(state, 1); }

// ---------------------------------------------------------------- on the generated registry

// The vaccines of the generated registry and a schedule for each: a newborn
// application, three doses two months apart, two boosters a year apart.
const char* const kVacunasRegistro[] = {"BCG001", "HEPB01", "POLI01", "PENT01", "ROTA01",
                                        "NEUM01", "SRP001", "FIAM01", "DPT001", "INFL01"};
// Derived from the array, so a code added there also enters the rotation of the benchmarks. Its
// row in tblVacunas must exist too, because `esquemas` only updates that table.
constexpr int kNumVacunasRegistro = int(sizeof(kVacunasRegistro) / sizeof(kVacunasRegistro[0]));
const QString kFechaAplicacion = QStringLiteral("2014/03/28");  // the registry's "today"

// Both direct readers take these columns by position, in the order of the fields of
// `CuentasVacuna`. Reordering the SELECT means changing both `leer` methods.
const QString kSqlVacuna =
    QStringLiteral("SELECT intCantAdi, intCantidosis, intCantiref FROM tblVacunas WHERE strCodVacuna = ?");
const QString kSqlEsquema = QStringLiteral(
    "SELECT strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I, "
    "intEdad_F, strMedida_Edad_F FROM tblEsquemasVac WHERE strCodVacuna = ? ORDER BY strCodTipoApli, intValorApli");
// The placeholders are bound in the order document, identity type, vaccine, in both direct
// readers.
const QString kSqlHistoria = QStringLiteral(
    "SELECT strFechaVacuna, strCodTipoApli, intValorApli FROM tblHistoria_Vac"
    " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ? ORDER BY strCodTipoApli, intValorApli");

// A person of the sample as the window holds it: identity, birth date and the age
// at the date of application.
struct PersonaMuestra {
    QString doc, tipo, nacimiento, unidad;
    int edad = 0;
};

// One engine under test. `motoresPedidos` creates these objects and `preparar` fills the sample,
// which must not be empty when a registry benchmark runs, since the index is taken modulo its
// size.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    std::vector<PersonaMuestra> muestra;
    bool listo = false;
};

// Owns the engines for the whole run. The registered benchmarks keep raw pointers to them, so an
// element must not be removed or replaced before the run ends.
std::vector<std::unique_ptr<Motor>> gMotores;
generador::OpcionesRegistro gOpciones;
BasesServidor gBasesServidor;

// The shared connection on the engine's registry (the loaders work on it).
bool usar(const Motor& m)
{
    // The connection is kept when it is open on the same engine, file and database, so repeated
    // calls by the benchmarks cost little. All engines are prepared before any benchmark runs, so
    // with two engines the first benchmark finds the connection on the other one and has to reopen
    // it.
    const ParametrosConexion& p = gConexion.parametros();
    if (gConexion.abierta() && p.motor == m.letra && p.archivo == m.registro.archivo &&
        p.baseDatos == m.registro.baseDatos)
        return true;
    gConexion.cerrar();
    return gConexion.abrir(m.registro);
}

// Runs after the registry is generated, because the UPDATE needs the vaccine rows. It writes 6
// schedule rows for each of the 10 vaccines, 60 in all, in one transaction. Once a statement
// fails, `ok` short-circuits the rest and `confirmar` is not reached.
bool esquemas()
{
    Transaccion tx;
    bool ok = tx.iniciada();
    const QString ins = QStringLiteral(
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, "
        "intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const char* v : kVacunasRegistro) {
        const QString vac = QString::fromLatin1(v);
        ok = ok && gConexion.ejecutar(ins, {vac, "A", 1, 0, " ", 0, "D", 29, "D"});
        for (int d = 1; d <= 3; ++d)
            ok = ok && gConexion.ejecutar(ins, {vac, "D", d, 2, "M", 2 * d, "M", 10, "A"});
        for (int r = 1; r <= 2; ++r)
            ok = ok && gConexion.ejecutar(ins, {vac, "R", r, 1, "A", r + 1, "A", 12, "A"});
        // The counts 1, 3 and 2 have to match the rows just inserted: one newborn application,
        // three doses and two boosters.
        ok = ok && gConexion.ejecutar(QStringLiteral("UPDATE tblVacunas SET intCantAdi = 1, intCantidosis = 3, "
                                                     "intCantiref = 2 WHERE strCodVacuna = ?"),
                                      {vac});
    }
    return ok && tx.confirmar();
}

// The registry, the schedules and a sample of persons with their ages, once per run.
bool preparar(Motor& m)
{
    if (!usar(m))
        return fallo("abrir el registro");
    QElapsedTimer reloj;
    reloj.start();
    generador::RegistroGenerado g;
    // The order matters: tables first, then the rows of the registry, then the schedules that
    // complete its vaccines.
    if (!crearEsquema(gConexion) || !generador::generarRegistro(gOpciones, &g, gConexion) || !esquemas())
        return fallo("generar el registro");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis, en %.1f s\n", m.letra, g.personas, g.dosis,
                 reloj.elapsed() / 1000.0);
    // The fixed seed gives every engine the same persons, and every run too while the registry's
    // size stays the same. The 512 draws may repeat a person. The size must be above zero because
    // it is the divisor.
    std::mt19937 azar(11);
    for (int k = 0; k < 512; ++k) {
        const int i = int(azar() % quint32(gOpciones.personas));
        PersonaMuestra p{generador::documentoPersona(i), generador::tipoIdPersona(i), {}, {}, 0};
        p.nacimiento = gConexion
                           .escalar(QStringLiteral("SELECT dtmFecNac FROM tblUsuarios WHERE strNumDoc = ? AND "
                                                   "strCodTipoId = ?"),
                                    {p.doc, p.tipo})
                           .toString();
        // As the window does: the age at the date of application, its unit as a letter.
        if (!ModUsrVacunacion::CalcularEdad(p.nacimiento, kFechaAplicacion))
            return fallo("edad");
        // `CalcularEdad` leaves its result in module variables, so age and unit are copied before
        // the next person's call overwrites them.
        p.edad = ModUsrVacunacion::gEdadCalculada;
        p.unidad = ModUsrVacunacion::LetraUnidad(ModUsrVacunacion::gUnidadEdadCalculada);
        m.muestra.push_back(p);
    }
    m.listo = true;
    return true;
}

// Person and vaccine advance together: k = 515 takes person 3 and vaccine 5, NEUM01. As 512 and 10
// share the factor 2, the pairs repeat after 2560 iterations and an even-numbered person meets
// only even-numbered vaccines. The other two registry benchmarks use the same sequence from k = 0,
// which makes their times comparable.
void BM_ProximaAplicacion(benchmark::State& state, Motor* m)
{
    // Done before the loop, so a reconnection is not timed.
    if (!usar(*m)) {
        state.SkipWithError(qPrintable(Err().descripcion));
        return;
    }
    SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    size_t k = 0;
    int propuestas = 0;
    for (auto _ : state) {
        const PersonaMuestra& p = m->muestra[k % m->muestra.size()];
        const QString vacuna = QString::fromLatin1(kVacunasRegistro[k % kNumVacunasRegistro]);
        ++k;
        LimpiarAvisosPropuesta();
        QString tipo;
        // Reset in each iteration because a value above zero is what counts as a proposal below.
        int numero = 0;
        AvisosModulo avisos;
        CalcularProximaAplicacion(QStringLiteral("A"), p.doc, p.tipo, p.nacimiento, p.edad, p.unidad, vacuna, tipo,
                                  numero, kFechaAplicacion, 1, avisos);
        propuestas += numero > 0 ? 1 : 0;
        benchmark::DoNotOptimize(tipo);
    }
    state.counters["propuestas"] = benchmark::Counter(propuestas, benchmark::Counter::kAvgIterations);
    establecerServicioMensajes(nullptr);
}

// The loaders the call uses, without the proposal: what the data layer costs.
void BM_ProximaAplicacion_Lecturas(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError(qPrintable(Err().descripcion));
        return;
    }
    size_t k = 0;
    DatosVacuna datos;
    QList<AplicacionRegistrada> historia;
    for (auto _ : state) {
        const PersonaMuestra& p = m->muestra[k % m->muestra.size()];
        const QString vacuna = QString::fromLatin1(kVacunasRegistro[k % kNumVacunasRegistro]);
        ++k;
        if (!CargarDatosVacuna(vacuna, datos) || !CargarHistoriaVacuna(p.doc, p.tipo, vacuna, historia)) {
            // `SkipWithError` does not leave the loop by itself, so the break is needed.
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        benchmark::DoNotOptimize(datos);
    }
}

// The same three reads in the engine's own library: prepared once, values bound,
// columns read by position into the same structures.
class LecturasSqlite {
public:
    // Opens its own connection, apart from `gConexion`. Read-only mode does not create a missing
    // file, so the registry must have been generated before. A failure leaves `ok_` false, which
    // `lecturasDirectas` checks before reading.
    explicit LecturasSqlite(const QString& archivo)
    {
        if (sqlite3_open_v2(archivo.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return;
        ok_ = preparar(kSqlVacuna, vacuna_) && preparar(kSqlEsquema, esquema_) && preparar(kSqlHistoria, historia_);
    }
    // Statements go first: `sqlite3_close` refuses to close a connection that still has
    // unfinalized ones. Finalizing a null pointer does nothing, so a constructor that stopped
    // halfway is covered.
    ~LecturasSqlite()
    {
        for (sqlite3_stmt* s : {vacuna_, esquema_, historia_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

    bool leer(const PersonaMuestra& p, const QByteArray& vacuna, DatosVacuna& datos,
              QList<AplicacionRegistrada>& historia)
    {
        // The caller reuses both objects between iterations and the rows are appended, so without
        // this clearing the previous person's data would pile up.
        datos = DatosVacuna();
        historia.clear();
        texto(vacuna_, 1, vacuna);
        if (sqlite3_step(vacuna_) == SQLITE_ROW) {
            datos.existe = true;
            datos.cuentas = CuentasVacuna{sqlite3_column_int(vacuna_, 0), sqlite3_column_int(vacuna_, 1),
                                          sqlite3_column_int(vacuna_, 2)};
        }
        // A statement has to be reset before it can be bound again in the next call; binding one
        // that is still in progress is refused.
        sqlite3_reset(vacuna_);
        texto(esquema_, 1, vacuna);
        while (sqlite3_step(esquema_) == SQLITE_ROW) {
            EntradaEsquema e;
            e.strCodTipoApli = columna(esquema_, 0);
            e.intValorApli = sqlite3_column_int(esquema_, 1);
            // `entero` keeps an SQL NULL as an empty optional, where `sqlite3_column_int` would
            // turn it into 0.
            e.intIntervalo = entero(esquema_, 2);
            e.strMedida_Intervalo = columna(esquema_, 3);
            e.intEdad_I = entero(esquema_, 4);
            e.strMedida_Edad_I = columna(esquema_, 5);
            e.intEdad_F = entero(esquema_, 6);
            e.strMedida_Edad_F = columna(esquema_, 7);
            datos.esquema.append(e);
        }
        sqlite3_reset(esquema_);
        // Named variables and not temporaries, because the bound text is not copied and must live
        // until the last step of the query.
        const QByteArray doc = p.doc.toUtf8(), tipo = p.tipo.toUtf8();
        texto(historia_, 1, doc);
        texto(historia_, 2, tipo);
        texto(historia_, 3, vacuna);
        int rc;
        // The loop ends on the last row and on an error alike; `rc` is kept to tell them apart,
        // and only SQLITE_DONE counts as a complete history.
        while ((rc = sqlite3_step(historia_)) == SQLITE_ROW)
            historia.append(AplicacionRegistrada{columna(historia_, 0), columna(historia_, 1),
                                                 sqlite3_column_int(historia_, 2)});
        sqlite3_reset(historia_);
        return rc == SQLITE_DONE;
    }

private:
    bool preparar(const QString& sql, sqlite3_stmt*& s)
    {
        return sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK;
    }
    // Parameters count from 1, while the columns read below count from 0. SQLITE_STATIC makes
    // SQLite use the caller's bytes in place, so `v` must outlive the steps that follow.
    static void texto(sqlite3_stmt* s, int i, const QByteArray& v)
    {
        sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_STATIC);
    }
    // A NULL column comes as a null pointer with length 0 and gives a null QString.
    static QString columna(sqlite3_stmt* s, int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    }
    static std::optional<int> entero(sqlite3_stmt* s, int i)
    {
        return sqlite3_column_type(s, i) == SQLITE_NULL ? std::nullopt : std::optional<int>(sqlite3_column_int(s, i));
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt *vacuna_ = nullptr, *esquema_ = nullptr, *historia_ = nullptr;
    bool ok_ = false;
};

// The server's counterpart, with the same `ok` and `leer` so that `lecturasDirectas` works with
// either. The statements are prepared under names on a connection of its own and exist as long as
// that connection does.
class LecturasServidor {
public:
    explicit LecturasServidor(const ParametrosConexion& p)
    {
        pg_ = PQconnectdb(conexionServidor(p).constData());
        if (PQstatus(pg_) != CONNECTION_OK)
            return;
        ok_ = preparar("vacuna", kSqlVacuna, 1) && preparar("esquema", kSqlEsquema, 1) &&
              preparar("historia", kSqlHistoria, 3);
    }
    // `PQfinish` is due even after a failed connection, since `PQconnectdb` still returns an
    // object to release.
    ~LecturasServidor() { PQfinish(pg_); }
    bool ok() const { return ok_; }

    bool leer(const PersonaMuestra& p, const QByteArray& vacuna, DatosVacuna& datos,
              QList<AplicacionRegistrada>& historia)
    {
        datos = DatosVacuna();
        historia.clear();
        // Parameters travel as null-terminated text, which is why lengths and formats are passed
        // as nullptr. The same array serves the first two statements.
        const char* v[] = {vacuna.constData()};
        PGresult* r = PQexecPrepared(pg_, "vacuna", 1, v, nullptr, nullptr, 0);
        bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (ok && PQntuples(r) > 0) {
            datos.existe = true;
            // A NULL count becomes 0, as it does with `sqlite3_column_int` in the desktop reader.
            datos.cuentas = CuentasVacuna{entero(r, 0, 0).value_or(0), entero(r, 0, 1).value_or(0),
                                          entero(r, 0, 2).value_or(0)};
        }
        PQclear(r);
        r = PQexecPrepared(pg_, "esquema", 1, v, nullptr, nullptr, 0);
        // `ok` gathers the outcome of the three queries. After a failure the rest are still sent
        // but their rows are ignored, and each result is released on every path.
        ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
        for (int i = 0; ok && i < PQntuples(r); ++i) {
            EntradaEsquema e;
            e.strCodTipoApli = columna(r, i, 0);
            e.intValorApli = entero(r, i, 1).value_or(0);
            e.intIntervalo = entero(r, i, 2);
            e.strMedida_Intervalo = columna(r, i, 3);
            e.intEdad_I = entero(r, i, 4);
            e.strMedida_Edad_I = columna(r, i, 5);
            e.intEdad_F = entero(r, i, 6);
            e.strMedida_Edad_F = columna(r, i, 7);
            datos.esquema.append(e);
        }
        PQclear(r);
        const QByteArray doc = p.doc.toUtf8(), tipo = p.tipo.toUtf8();
        const char* h[] = {doc.constData(), tipo.constData(), vacuna.constData()};
        r = PQexecPrepared(pg_, "historia", 3, h, nullptr, nullptr, 0);
        ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
        for (int i = 0; ok && i < PQntuples(r); ++i)
            historia.append(AplicacionRegistrada{columna(r, i, 0), columna(r, i, 1), entero(r, i, 2).value_or(0)});
        PQclear(r);
        return ok;
    }

private:
    // The shared SQL marks its parameters with ?, while PostgreSQL numbers them $1, $2 and so on,
    // so the text goes through `sqlServidor` first. Without explicit types, the server infers them
    // from the statement.
    bool preparar(const char* nombre, const QString& sql, int n)
    {
        PGresult* r = PQprepare(pg_, nombre, sqlServidor(sql).constData(), n, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }
    static QString columna(const PGresult* r, int i, int j) { return QString::fromUtf8(PQgetvalue(r, i, j)); }
    // Results are requested in text format, so numbers arrive as digits and are converted here.
    // NULL is asked for separately because `PQgetvalue` returns an empty string for it.
    static std::optional<int> entero(const PGresult* r, int i, int j)
    {
        return PQgetisnull(r, i, j) ? std::nullopt : std::optional<int>(std::atoi(PQgetvalue(r, i, j)));
    }
    PGconn* pg_ = nullptr;
    bool ok_ = false;
};

// The timed loop for either reader. `Lecturas` needs `ok()` and a `leer` that replaces the
// contents of `datos` and `historia`.
template <class Lecturas>
void lecturasDirectas(benchmark::State& state, Motor* m, Lecturas& lecturas)
{
    if (!lecturas.ok()) {
        state.SkipWithError("preparar las lecturas");
        return;
    }
    // The codes are converted once, outside the loop, so that this work is not charged to the
    // reads.
    QByteArray vacunas[kNumVacunasRegistro];
    for (int v = 0; v < kNumVacunasRegistro; ++v)
        vacunas[v] = QByteArray(kVacunasRegistro[v]);
    size_t k = 0;
    qint64 dosis = 0;
    DatosVacuna datos;
    QList<AplicacionRegistrada> historia;
    for (auto _ : state) {
        const PersonaMuestra& p = m->muestra[k % m->muestra.size()];
        const QByteArray& vacuna = vacunas[k % kNumVacunasRegistro];
        ++k;
        if (!lecturas.leer(p, vacuna, datos, historia)) {
            state.SkipWithError("lectura");
            break;
        }
        dosis += historia.size();
        benchmark::DoNotOptimize(datos);
    }
    // Average number of history rows per read, which tells how much data lies behind the time.
    state.counters["dosis"] = benchmark::Counter(double(dosis), benchmark::Counter::kAvgIterations);
}

// The reader is built on each call, before the loop, so connecting and preparing are not timed. It
// does not touch the shared connection, so `usar` is not needed.
void BM_ProximaAplicacion_SQL(benchmark::State& state, Motor* m)
{
    if (m->letra == kMotorServidor) {
        LecturasServidor l(m->registro);
        lecturasDirectas(state, m, l);
    } else {
        LecturasSqlite l(m->registro.archivo);
        lecturasDirectas(state, m, l);
    }
}

}  // namespace

// These two need no database and are registered statically; the registry benchmarks are registered
// in `main`, once their engine is ready.
BENCHMARK(BM_PropuestaHistoriaCompleta);
BENCHMARK(BM_PropuestaFaltaUltima);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // `Initialize` removes the library's own options from argv, so whatever is left is unknown and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Declared in `main` so that the directory, deleted by its destructor, lasts until the
    // benchmarks have run.
    QTemporaryDir carpeta;
    // Set before the loop because `preparar` uses it both to generate the registry and to draw the
    // sample.
    gOpciones.personas = personasPedidas();
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_vacunacion"));
    for (auto& m : gMotores) {
        // An engine that cannot be prepared is left out, while the in-memory benchmarks and the
        // other engine still run.
        if (!preparar(*m))
            continue;
        // The engine's letter ends each name, which keeps the results of the engines apart and
        // lets a filter select one.
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("ProximaAplicacion" + sufijo).c_str(), BM_ProximaAplicacion, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ProximaAplicacion_Lecturas" + sufijo).c_str(), BM_ProximaAplicacion_Lecturas,
                                     m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ProximaAplicacion_SQL" + sufijo).c_str(), BM_ProximaAplicacion_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
    }
    return correrYTerminar(gBasesServidor);
}
