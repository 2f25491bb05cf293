#pragma once
// The data-access facade over one database connection, on either engine:
// "A" the embedded desktop engine (an SQLite file) or "S" the server engine
// (PostgreSQL), each through its own client library. Values always travel as
// bound parameters ('?' placeholders, or '?N' naming the N-th value where one
// value is needed in several places: a statement uses one kind or the other);
// table and column names come only from the program's own constants. Statements
// are prepared once per connection and kept.
#include "ErrorActual.h"

#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace vk {

namespace detalle {
class Motor;
}

inline constexpr char kMotorEscritorio = 'A';
inline constexpr char kMotorServidor = 'S';

struct ParametrosConexion {
    char motor = kMotorEscritorio;
    QString archivo;  // desktop engine: the database file
    QString servidor = QStringLiteral("localhost");
    int puerto = 5432;
    QString baseDatos = QStringLiteral("vakelor");
    QString usuario;
    QString clave;
    int tiempoEsperaSeg = 60;  // statement time-out, and the most an attempt to connect to the server waits
};

// How an attempt to connect to the server waits while the server answers. The
// engine's client library connects without blocking: it hands over its socket and
// whether it waits to read or to write, and the attempt waits here, for no longer
// than what is left of the profile's time-out (tiempoEsperaSeg, for the whole
// attempt). A window can so stay painted and offer to cancel; the plain wait
// (esperarSocket) blocks the calling thread. The desktop engine never waits here.
enum class EstadoEspera {
    Lista,     // the socket is ready (or failed): the attempt goes on
    Agotada,   // the time given was up first
    Cancelada  // the user stopped the attempt: it fails, "Se canceló la conexión con el servidor"
};
class EsperaConexion {
public:
    // The attempt has ended, whichever way (the connection open, failed, cancelled).
    virtual ~EsperaConexion() = default;
    // A negative `socket` waits only a moment (the server's name is being resolved
    // meanwhile on another thread), `ms` being what is left of the attempt: Lista
    // once that moment has passed.
    virtual EstadoEspera esperar(qintptr socket, bool escritura, int ms) = 0;
};
// Makes the wait of one attempt, on the thread that connects; null for the plain wait.
using FabricaEsperaConexion = std::function<std::unique_ptr<EsperaConexion>(const ParametrosConexion&)>;
// Installs the wait of every attempt from now on, every connection's and every
// thread's (reopening a lost connection too); an empty one restores the plain wait.
// Install it while no attempt runs.
void establecerEsperaConexion(FabricaEsperaConexion fabrica);
// The wait for one attempt to connect to `p`: the installed one, or the plain one.
std::unique_ptr<EsperaConexion> crearEsperaConexion(const ParametrosConexion& p);

// How a statement sent to the server waits for its answer. `paso(ms)` reads what
// the server has sent and waits for the rest at most `ms` milliseconds (a negative
// `ms`: until the statement's own bound); it answers true once the wait is over,
// whichever way (the answer is whole, the bound has passed, the connection failed,
// a cancel asked for has been answered or given up). Setting `cancelar` asks the
// server to cancel the statement; `paso` then still waits a little for its answer.
// A cancel lands only on the statement it was asked for: once it is asked, the
// wait is over only when the answer is whole and the request has reached the
// server (it travels apart, on a connection of its own); when both have not
// happened within a short grace from the request, the connection is given up as
// lost, so that a request that comes late finds no statement of this session to
// cancel.
// `paso` may run on another thread than the one that sent the statement, as long as
// only one thread runs it at a time and it has returned true before esperar()
// returns. `plazo` is the statement's bound, for what a window shows (forever when
// the session has no time-out). The plain wait runs `paso` until it is done.
class EsperaSentencia {
public:
    virtual ~EsperaSentencia() = default;
    virtual void esperar(const std::function<bool(int ms)>& paso, std::atomic<bool>& cancelar,
                         QDeadlineTimer plazo) = 0;
};
// Makes the wait of one statement, on the thread that sends it; null for the plain wait.
using FabricaEsperaSentencia = std::function<std::unique_ptr<EsperaSentencia>(const ParametrosConexion&)>;
// Installs the wait of every statement from now on (every connection's and
// thread's); an empty one restores the plain wait. Install it while no statement runs.
void establecerEsperaSentencia(FabricaEsperaSentencia fabrica);
// The wait for one statement sent to `p`'s server: the installed one, or the plain one.
std::unique_ptr<EsperaSentencia> crearEsperaSentencia(const ParametrosConexion& p);
// How much longer than the session's time-out a statement waits for the server's
// answer (the server's own time-out answers first) before the connection is given up.
inline constexpr int kMargenEsperaMs = 2000;

// How the server's name is resolved to its addresses before connecting (numeric
// addresses, as text). Runs on a thread of its own, which the attempt may leave
// behind when it is cancelled or its time is up; it must touch nothing that the
// attempt owns. An empty list is a name that has no address.
using ResolutorNombres = std::function<QStringList(const QString& host)>;
// For tests: replaces the system's resolver (an empty one restores it).
void establecerResolutorNombres(ResolutorNombres resolutor);

// The server of a profile as a user reads it: "host:puerto".
QString nombreServidor(const ParametrosConexion& p);

// One row of a result; columns are found by name without regard to case
// (the server engine folds unquoted names to lower case).
class Fila {
public:
    Fila() = default;
    Fila(std::shared_ptr<const QHash<QString, int>> indice, std::shared_ptr<const QStringList> nombres,
         QVariantList valores);

    bool tiene(QStringView columna) const;
    QVariant valor(QStringView columna) const;  // invalid QVariant when absent
    QVariant valor(int i) const { return i >= 0 && i < valores_.size() ? valores_[i] : QVariant(); }
    // The same readings by position, for rows read often enough that the name look-up shows.
    bool esNulo(int i) const;
    QString texto(int i) const;
    qint64 entero(int i) const;
    bool logico(int i) const;
    double real(int i) const;
    bool esNulo(QStringView columna) const;
    QString texto(QStringView columna) const;  // NULL reads as ""
    qint64 entero(QStringView columna) const;  // NULL reads as 0
    double real(QStringView columna) const;    // NULL reads as 0
    bool logico(QStringView columna) const;    // real booleans, 1/-1/0 and "true"/"false"
    int columnas() const { return int(valores_.size()); }
    QString nombreColumna(int i) const;
    const QVariantList& valores() const { return valores_; }

    // How a value reads as text, integer or boolean: shared with FilaCursor.
    static QString textoDe(const QVariant& v);
    static qint64 enteroDe(const QVariant& v);
    static bool logicoDe(const QVariant& v);
    static double realDe(const QVariant& v);

private:
    int posicion(QStringView columna) const;
    const QVariant& en(int i) const;  // an invalid QVariant when absent
    std::shared_ptr<const QHash<QString, int>> indice_;
    std::shared_ptr<const QStringList> nombres_;
    QVariantList valores_;
};

using Filas = QList<Fila>;

// A row read in place from the engine's result while a visitor of
// Conexion::recorrerCursor runs: by position only, no value copied into a
// variant first. Each reading gives what Fila's reading of the same position
// gives (a missing column reads as NULL). Valid only inside the visitor.
class FilaCursor {
public:
    virtual int columnas() const = 0;
    virtual bool esNulo(int i) const = 0;
    virtual QString texto(int i) const = 0;  // NULL reads as ""
    virtual qint64 entero(int i) const = 0;  // NULL reads as 0
    virtual bool logico(int i) const = 0;    // NULL reads as false
    virtual double real(int i) const = 0;    // NULL reads as 0

protected:
    ~FilaCursor() = default;
};

// One row handed to the bulk path value by value, in the order of its columns:
// for loads whose texts the caller already holds as UTF-8, so that no value is
// built for a text that only passes through.
class FilaCarga {
public:
    virtual void nulo() = 0;
    // Read in place: the bytes stay the caller's until the row has been written
    // (the source is asked for the next row). An empty text is '', not NULL.
    virtual void texto(QByteArrayView utf8) = 0;
    virtual void entero(qint64 n) = 0;
    virtual void real(double d) = 0;

protected:
    ~FilaCarga() = default;
};
// Fills the next row and answers true, or answers false when no row is left.
using FuenteCarga = std::function<bool(FilaCarga&)>;

// A column of a result: its name and the kind of value it holds.
struct ColumnaResultado {
    QString nombre;
    QMetaType::Type tipo = QMetaType::QString;
};
using ColumnasResultado = QList<ColumnaResultado>;

class Conexion {
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Opens the database; on failure Err() holds the classified reason.
    bool abrir(const ParametrosConexion& parametros);
    void cerrar();
    bool abierta() const;

    // Sets the statement time-out in force on the session (what the server was told
    // last), `segundos` 0 for none: a statement waits for the server's answer that
    // long plus kMargenEsperaMs; then the connection is given up as lost (below).
    // On the desktop engine the wait is for the file another connection holds (the
    // same bound, with no margin), through the same installed wait as the server's
    // answers (EsperaSentencia).
    // abrir() takes the profile's time-out; a reopening keeps what was set here:
    // the new session is told it (the server's statement time-out) and its
    // statements wait by it, before the hook (alReconectar) runs.
    void fijarTiempoEsperaSesion(int segundos);
    // The time-out in force: the one set last, or the profile's (seconds, 0 for none).
    int tiempoEsperaSesion() const { return tiempoSesion_.value_or(parametros_.tiempoEsperaSeg); }

    // A lost connection. When the server ends the connection or can no longer be
    // reached (ClaseError::ConexionPerdida), the connection is opened again with
    // the same parameters, by the same path as abrir(), at the start of the next
    // statement or transaction begun with no transaction open. An idle connection
    // the server has already closed is seen before a statement is sent, so that
    // statement runs on the new connection; a statement that finds the loss itself
    // fails, for whether the server did its work cannot be known. So does a
    // statement the server leaves unanswered past its bound (fijarTiempoEsperaSesion):
    // the connection is given up and the same path follows.
    // Once per user action: after one try to open it again, whether the new
    // connection opened or not (the server may end it again before the next
    // statement), or once a statement met the loss itself, no other try is made
    // until nuevaAccion() is called (the program calls it at the click or key that
    // begins the user's next action, see ModGeneral); the statements meanwhile fail
    // at once with the loss. So the many statements of one action make one wait,
    // not one each.
    // Inside a transaction nothing is opened again: the transaction is lost, its
    // statements and its ending fail with the loss (the depth still goes back to
    // 0), and the rollback leaves Err() saying that what it held was not saved
    // (kPerdidaNoGuardado), or nothing of saving when it held no write of the
    // user's (below). A long job's worker never opens it again: its job ends
    // with the loss; a job begun with the connection lost and no transaction open
    // gets it opened again first, on the interface thread, under the same rule
    // (antesDelTrabajo).
    // What the loss says of the work (the number of Err()), from the statements the
    // user's work sent: when it met a COMMIT of a transaction that held a write, or
    // a write sent outside a transaction, the server may have done it before the
    // answer was lost (kPerdidaSinSaber); a transaction that held a write, lost
    // before its COMMIT was sent, or a write that found the server away, was not
    // saved (kPerdidaNoGuardado); anything else sent nothing to save
    // (kPerdidaSinTransaccion): reads, the start of a transaction, a transaction
    // that held only reads. A write to a work table (one of the session's own, such
    // as a report's temporary tables, or one the schema keeps as a work table, whose
    // rows the program tells apart by user) saves nothing of the user's, and is told
    // as a read. A statement with CTEs (WITH …) is told by what it writes, its main
    // statement and its data-modifying CTEs alike: the user's write when any of them
    // writes a table of the user's, a work table's when they write only work tables.
    // The statements a reopening runs for the program (alReconectar) are the
    // connection's own: neither the loss of the statement that opened it nor
    // guardoEnLaAccion takes them for the user's. What the user's action had saved
    // before the statement that met the loss: guardoEnLaAccion.
    // When the hook (alReconectar) refuses the new connection with a loss of
    // number kPerdidaSesionAjena, the session cannot go on on any new connection:
    // no other try is made until abrir(), and every statement fails at once with
    // the hook's reason, one finding (perdidasHalladas) for them all.
    // The server's temporary tables belong to the connection that made them: a
    // statement that finds one missing because it was made before the connection
    // was opened again fails with the loss, not with a missing table.
    // True while the connection is lost and not opened again yet.
    bool perdida() const { return perdida_; }
    // True when a statement can be sent now: the connection is open (the server has
    // not ended it), or it was lost and is opened again now under the rule above.
    // On false Err() says why.
    bool disponible() { return listo(Obra::Lectura); }
    // How many times a loss was found or a try to open again failed: one loss
    // told to the user is told once, not once per statement that failed with it.
    quint64 perdidasHalladas() const { return perdidas_; }
    // Whether, since the user's action began (nuevaAccion) or the connection was
    // opened, a write of the user's outside a transaction, or the COMMIT of a
    // transaction that held one, was done by the server or sent with its answer
    // lost: part of what the action was saving may be saved, even when a later
    // statement meets the loss. Work tables and the reopening's own statements do
    // not count; nor does a write the server refused.
    bool guardoEnLaAccion() const { return guardoEnAccion_; }
    // The user began another action (the program says so at the click or key that
    // begins one, see ModGeneral's VigilarAccionesUsuario): a lost connection may be
    // tried once more, and guardoEnLaAccion starts afresh. One call for both, so
    // that the action whose try the loss used up is the one whose saves its box
    // tells of.
    void nuevaAccion()
    {
        reintentoPermitido_ = true;
        guardoEnAccion_ = false;
    }
    // Runs after the connection was opened again, before the statement that opened
    // it: what the program had set on the session it sets again. When it answers
    // false (with Err() set) the new connection is closed and the loss stands.
    // Set after opening; abrir() and cerrar() forget it.
    void alReconectar(std::function<bool()> f);
    // Run on the interface thread before a long job hands the shared connection to
    // its worker, which could not show the wait of a new connection: a lost
    // connection with no transaction open is opened again here, when the rule above
    // lets it. Err() is left as it was; when it cannot be opened, the job's first
    // statement fails with the loss.
    void antesDelTrabajo();
    // While a long job runs on its worker the shared connection is the job's alone,
    // which may even close and reopen it (the compaction does): any other thread
    // gets no statement run, cannot open, close or hook it (refused with Err()
    // set, as a statement is), and is told it is not open.
    bool ocupadaPorOtroHilo() const;
    char motor() const { return parametros_.motor; }
    bool esServidor() const { return parametros_.motor == kMotorServidor; }
    const ParametrosConexion& parametros() const { return parametros_; }
    // Another number each time a connection opens: what a session made for itself
    // (its temporary tables) is there while this number stays the same.
    quint64 sesion() const { return sesion_; }
    // A description of where the data is, handed to reports and messages (never the password).
    QString cadenaConexion() const;
    // The engine library's own handle of this connection (sqlite3* or PGconn*), null when
    // closed: for measuring tools that run bare calls beside the program on the same
    // connection. The program itself never uses it.
    void* manejadorNativo() const;

    // Runs a statement that returns no rows. On failure sets Err() and returns false.
    bool ejecutar(const QString& sql, const QVariantList& parametros = {}, qint64* afectadas = nullptr);
    // Runs a query and returns all its rows; on failure returns none and sets Err() and *ok=false.
    Filas consultar(const QString& sql, const QVariantList& parametros = {}, bool* ok = nullptr);
    // Walks the rows one at a time; the visitor returns false to stop early.
    bool recorrer(const QString& sql, const QVariantList& parametros,
                  const std::function<bool(const Fila&)>& visitante);
    // The same walk for rows read often enough that building their values shows:
    // each row is read in place by position.
    bool recorrerCursor(const QString& sql, const QVariantList& parametros,
                        const std::function<bool(const FilaCursor&)>& visitante);
    std::optional<Fila> primeraFila(const QString& sql, const QVariantList& parametros = {},
                                    bool* ok = nullptr);
    // First column of the first row; an invalid QVariant when there is none.
    QVariant escalar(const QString& sql, const QVariantList& parametros = {}, bool* ok = nullptr);
    // The columns (names and types) a query returns, without reading its rows.
    bool columnasDe(const QString& sql, const QVariantList& parametros, ColumnasResultado& columnas);

    // Writes many rows into one table at once, all or nothing: inside its own
    // transaction (a savepoint when one is open), one prepared insert stepped per
    // row on the desktop engine and one COPY on the server. Each row holds the
    // values of `columnas` in order. On failure nothing of `filas` is written.
    bool insertarFilas(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas);
    // The same load with the rows given by a source, value by value; each row must
    // give one value per column (a row that does not fails the load). A text is
    // stored as the same text given as a QString would be; a whole or real number likewise.
    bool cargarFilas(const QString& tabla, const QStringList& columnas, const FuenteCarga& fuente);

    // Transactions nest: the outermost one begins and commits, inner ones are savepoints.
    // An outermost COMMIT that fails ends the transaction all the same: what it held
    // is rolled back where the engine still holds it, the depth goes back to 0 and
    // the end is told (alTerminarTransaccion), Err() keeping the COMMIT's reason (a
    // loss of its answer after a write: kPerdidaSinSaber); a rollback after it
    // changes nothing.
    // A statement the user cancels while it waits for the server (ClaseError::Cancelada)
    // undoes the whole open transaction at once, savepoints too: its later statements
    // and its confirmation fail at once saying so, and its rollbacks only count the
    // depth back down.
    bool iniciarTransaccion();
    bool confirmarTransaccion();
    bool revertirTransaccion();
    int profundidadTransaccion() const { return profundidad_.load(); }
    // Runs `f` each time the outermost transaction has ended (committed or rolled
    // back), when nothing of it holds rows or the file any longer: messages kept
    // while it was open are shown then. Err() is left as the ending set it.
    void alTerminarTransaccion(std::function<void()> f);

    bool existeTabla(const QString& tabla);
    QStringList tablas();
    // Drops a table if it exists; true when it no longer exists.
    bool eliminarTablaSiExiste(const QString& tabla);

    // Boolean literals of the dialect, with the trailing blank the statements expect.
    QString verdadero() const { return QStringLiteral("TRUE "); }
    QString falso() const { return QStringLiteral("FALSE "); }

private:
    // What the statement in course does, for what a loss met by it says.
    // A write to a work table (Temporal: the session's own, or one the schema keeps
    // as a work table) saves nothing of the user's: its loss is told as a read's.
    enum class Obra { Lectura, Escritura, Temporal, Inicio, Confirmacion };
    // `obra`: what the statement about to be sent does.
    bool listo(Obra obra);
    bool reconectar();
    bool abrirMotor(const ParametrosConexion& p);
    void marcarPerdida();
    void trasFallo();
    // `enviada`: the statement in course was sent and its answer lost.
    void fijarErrorPerdida(bool enviada = false);
    Obra obraDe(QStringView sql) const;
    // What one statement writes (a WITH by its parts), a transaction's ends aside.
    Obra obraDeSentencia(QStringView sql) const;
    void anotarTemporal(const QString& sql);
    bool temporalPerdida(const QString& sql) const;
    void temporalesPerdidas();
    // What the statement about to be sent adds to the open transaction, and,
    // once it has ended (`hecha`: done), what the action has saved (guardoEnLaAccion).
    void anotarEnvio();
    void anotarRespuesta(bool hecha);
    // What a write of many rows into `tabla` (insertarFilas, cargarFilas) does.
    Obra obraDeTabla(const QString& tabla) const;
    void fijarErrorCancelada();
    // Ends the outermost transaction whose COMMIT failed.
    void confirmacionFallida();
    bool puedeReconectar() const;
    bool ajenaAlTrabajo(const char* rechazo = "Sentencia rechazada") const;
    bool ejecutarInterno(const QString& sql, const QVariantList& parametros,
                         const std::function<bool(const Fila&)>* visitante, qint64* afectadas,
                         ColumnasResultado* columnas);
    bool abortada() const;
    // An attempt to open is waiting for the server.
    bool conectando() const;
    ParametrosConexion parametros_;
    std::unique_ptr<detalle::Motor> motor_;
    void transaccionTerminada();
    // Read by the interface thread while a long job's worker moves it.
    std::atomic<int> profundidad_ = 0;
    quint64 sesion_ = 0;
    bool abriendo_ = false;
    std::function<void()> finTransaccion_;
    bool perdida_ = false;
    // The open transaction was undone when the user cancelled one of its statements.
    bool anulada_ = false;
    bool reconectando_ = false;
    bool reintentoPermitido_ = true;
    std::atomic<bool> guardoEnAccion_{false};
    // The open transaction holds a write of the user's (not a work table's).
    bool escritoEnTransaccion_ = false;
    std::atomic<quint64> perdidas_ = 0;
    std::function<bool()> alReconectar_;
    // The time-out set last (fijarTiempoEsperaSesion), for a reopening; none while the
    // profile's holds.
    std::optional<int> tiempoSesion_;
    Obra obra_ = Obra::Lectura;
    // Set when the hook refused for good (kPerdidaSesionAjena): its reason.
    std::optional<ErrorActual> sinRetorno_;
    // The server's temporary tables made on this connection (lower case, no
    // schema), each with the session (sesion()) it was made in.
    QHash<QString, quint64> temporales_;
};

// The one shared connection of the program.
extern Conexion gConexion;

// Begins a transaction and rolls it back when it leaves scope without confirmar().
class Transaccion {
public:
    explicit Transaccion(Conexion& c = gConexion);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    bool iniciada() const { return iniciada_; }
    bool confirmar();
    void revertir();

private:
    Conexion& c_;
    bool iniciada_ = false;
    bool terminada_ = false;
};

// Runs `trabajo` with one of the server's planner methods ("enable_seqscan",
// "enable_nestloop") set aside for its statements alone: SET LOCAL inside a
// savepoint of the open transaction, or inside a transaction of its own when none
// is open. On every path the method is then set back to the value it had before
// (off stays off). When the work fails the answer is false with its reason in
// Err(): inside an open transaction the work done stays, unless the failure left
// the server's transaction aborted, in which case it is undone back to the savepoint
// (the caller's transaction then goes on). For statements over a staging table
// whose last statistics no longer tell its size. The desktop engine has no such
// setting: there it only runs `trabajo`.
bool sinMetodoDePlan(Conexion& c, const char* metodo, const std::function<bool()>& trabajo);

}  // namespace vk
