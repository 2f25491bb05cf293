// The server engine through PostgreSQL's own client library (libpq).
#include "ConexionMotor.h"
#include "ErrorActual.h"
#include "EsperaSocket.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>
#include <QTime>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <libpq-fe.h>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vk::detalle {

namespace {

constexpr int kMaxSentencias = 200;

// Type identifiers of the server's built-in types.
enum : Oid {
    kOidBool = 16,
    kOidBytea = 17,
    kOidInt8 = 20,
    kOidInt2 = 21,
    kOidInt4 = 23,
    kOidRegproc = 24,
    kOidOid = 26,
    kOidXid = 28,
    kOidCid = 29,
    kOidFloat4 = 700,
    kOidFloat8 = 701,
    kOidDate = 1082,
    kOidTime = 1083,
    kOidTimestamp = 1114,
    kOidTimestampTz = 1184,
    kOidTimeTz = 1266,
    kOidNumeric = 1700,
};

// The kind of value a column of the given type gives the program.
QMetaType::Type tipoDeOid(Oid oid)
{
    switch (oid) {
    case kOidBool: return QMetaType::Bool;
    case kOidInt8: return QMetaType::LongLong;
    case kOidInt2:
    case kOidInt4:
    case kOidOid:
    case kOidRegproc:
    case kOidXid:
    case kOidCid: return QMetaType::Int;
    case kOidNumeric:
    case kOidFloat4:
    case kOidFloat8: return QMetaType::Double;
    case kOidDate: return QMetaType::QDate;
    case kOidTime:
    case kOidTimeTz: return QMetaType::QTime;
    case kOidTimestamp:
    case kOidTimestampTz: return QMetaType::QDateTime;
    case kOidBytea: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

QVariant valorDeTexto(QMetaType::Type tipo, const char* v, int largo)
{
    switch (tipo) {
    case QMetaType::Bool: return QVariant(v[0] == 't');
    case QMetaType::LongLong: return QVariant(qlonglong(std::strtoll(v, nullptr, 10)));
    case QMetaType::Int: return QVariant(int(std::strtol(v, nullptr, 10)));
    case QMetaType::Double: {
        bool ok = false;
        const double d = QByteArray::fromRawData(v, largo).toDouble(&ok);
        if (ok)
            return QVariant(d);
        if (qstrcmp(v, "Infinity") == 0)
            return QVariant(qInf());
        if (qstrcmp(v, "-Infinity") == 0)
            return QVariant(-qInf());
        return QVariant(qQNaN());
    }
    case QMetaType::QDate: return QVariant(QDate::fromString(QString::fromLatin1(v, largo), Qt::ISODate));
    case QMetaType::QTime: return QVariant(QTime::fromString(QString::fromLatin1(v, largo).left(12), Qt::ISODateWithMs));
    case QMetaType::QDateTime: {
        QString t = QString::fromLatin1(v, largo);
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        return QVariant(QDateTime::fromString(t, Qt::ISODateWithMs));
    }
    case QMetaType::QByteArray: {
        size_t n = 0;
        unsigned char* datos = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        QByteArray b(reinterpret_cast<const char*>(datos), qsizetype(n));
        PQfreemem(datos);
        return QVariant(b);
    }
    default: return QVariant(textoDeUtf8(v, largo));
    }
}

// A row of a result read in place: booleans, integers and text straight from
// the server's text, anything else through the value the generic row would hold.
class FilaPostgres final : public FilaCursor {
public:
    FilaPostgres(const PGresult* r, const std::vector<QMetaType::Type>& tipos) : r_(r), tipos_(tipos) {}
    int columnas() const override { return int(tipos_.size()); }
    bool esNulo(int i) const override { return nulo(i); }
    QString texto(int i) const override
    {
        if (nulo(i))
            return QString();
        if (tipos_[size_t(i)] == QMetaType::QString)
            return textoDeUtf8(PQgetvalue(r_, f, i), PQgetlength(r_, f, i));
        return Fila::textoDe(valor(i));
    }
    qint64 entero(int i) const override
    {
        if (nulo(i))
            return 0;
        switch (tipos_[size_t(i)]) {
        case QMetaType::Bool: return PQgetvalue(r_, f, i)[0] == 't' ? -1 : 0;
        case QMetaType::LongLong: return decimal(PQgetvalue(r_, f, i));
        case QMetaType::Int: return int(decimal(PQgetvalue(r_, f, i)));
        default: return Fila::enteroDe(valor(i));
        }
    }
    // The server writes an integer as an optional minus and its digits: read
    // here without strtoll's locale and white-space handling (the largest share
    // of reading a row of figures). The same value for every integer it writes,
    // the smallest 64-bit one included.
    static qint64 decimal(const char* s)
    {
        const bool negativo = *s == '-';
        if (negativo)
            ++s;
        quint64 v = 0;
        for (; *s >= '0' && *s <= '9'; ++s)
            v = v * 10 + quint64(*s - '0');
        return negativo ? qint64(0 - v) : qint64(v);
    }
    bool logico(int i) const override
    {
        if (nulo(i))
            return false;
        switch (tipos_[size_t(i)]) {
        case QMetaType::Bool: return PQgetvalue(r_, f, i)[0] == 't';
        case QMetaType::LongLong:
        case QMetaType::Int: return entero(i) != 0;
        default: return Fila::logicoDe(valor(i));
        }
    }
    double real(int i) const override { return nulo(i) ? 0.0 : Fila::realDe(valor(i)); }
    int f = 0;  // the row being read

private:
    bool nulo(int i) const { return i < 0 || i >= columnas() || PQgetisnull(r_, f, i); }
    QVariant valor(int i) const
    {
        return valorDeTexto(tipos_[size_t(i)], PQgetvalue(r_, f, i), PQgetlength(r_, f, i));
    }
    const PGresult* r_;
    const std::vector<QMetaType::Type>& tipos_;
};

ClaseError claseDeEstado(const QByteArray& estado)
{
    // The connection's own failures, and the server ending it: shut down by its
    // administrator or after a crash, or still starting again.
    if (estado.startsWith("08") || estado == "57P01" || estado == "57P02" || estado == "57P03")
        return ClaseError::ConexionPerdida;
    if (estado == "42P01")
        return ClaseError::TablaInexistente;
    if (estado.startsWith("42"))
        return ClaseError::Sintaxis;
    if (estado == "57014")
        return ClaseError::TiempoAgotado;
    if (estado == "55P03" || estado == "40P01")
        return ClaseError::Bloqueo;
    if (estado.startsWith("28"))
        return ClaseError::LoginFallido;
    if (estado.startsWith("23"))
        return ClaseError::Restriccion;
    if (estado == "22001" || estado == "22021" || estado == "22P05")
        return ClaseError::ValorInvalido;
    return ClaseError::Otro;
}

void fijarValorNulo()
{
    Err().fijar(ClaseError::ValorInvalido,
                QStringLiteral("Un valor contiene un carácter nulo, que la base de datos no admite"));
}

// '?' placeholders become $1, $2…, and '?N' becomes $N, except inside quoted
// text or names.
QByteArray conMarcadores(const QString& sql, int* cuantos)
{
    QString r;
    r.reserve(sql.size() + 16);
    QChar cierre;
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (!cierre.isNull()) {
            if (ch == cierre)
                cierre = QChar();
            r += ch;
        } else if (ch == QLatin1Char('?')) {
            r += QLatin1Char('$');
            // "?7" names the seventh value, as the desktop engine reads it: the
            // digits stay, and the count is the highest number named.
            const auto cifra = [&](qsizetype j) { return j < sql.size() && sql[j] >= u'0' && sql[j] <= u'9'; };
            if (cifra(i + 1)) {
                int numero = 0;
                while (cifra(i + 1)) {
                    numero = numero * 10 + sql[i + 1].digitValue();
                    r += sql[++i];
                }
                n = qMax(n, numero);
            } else {
                r += QString::number(++n);
            }
        } else {
            if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
                cierre = ch;
            r += ch;
        }
    }
    if (cuantos)
        *cuantos = n;
    return r.toUtf8();
}

// Statements the server does not prepare, or that are run once.
bool esUtilitaria(const QString& palabra)
{
    static const QStringList palabras = {
        QStringLiteral("BEGIN"),      QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),
        QStringLiteral("SAVEPOINT"),  QStringLiteral("RELEASE"),  QStringLiteral("SET"),
        QStringLiteral("RESET"),      QStringLiteral("CREATE"),   QStringLiteral("DROP"),
        QStringLiteral("ALTER"),      QStringLiteral("TRUNCATE"), QStringLiteral("VACUUM"),
        QStringLiteral("ANALYZE"),    QStringLiteral("DEALLOCATE"), QStringLiteral("DISCARD"),
        QStringLiteral("GRANT"),      QStringLiteral("REVOKE"),   QStringLiteral("COMMENT"),
        QStringLiteral("DO"),         QStringLiteral("LOCK"),     QStringLiteral("COPY"),
        QStringLiteral("END"),        QStringLiteral("ABORT"),    QStringLiteral("START"),
        QStringLiteral("REINDEX"),    QStringLiteral("CLUSTER"),  QStringLiteral("SHOW")};
    return palabras.contains(palabra);
}

// The values of one execution, as the server reads them: text for all but byte
// arrays, with a declared type where the value's kind fixes it (as a literal of
// that kind would) and left to the statement's context otherwise.
struct Valores {
    std::vector<QByteArray> datos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;
    std::vector<Oid> tipos;
    QString firma;

    bool codificar(const QVariantList& parametros)
    {
        const int n = int(parametros.size());
        datos.resize(n);
        punteros.assign(n, nullptr);
        largos.assign(n, 0);
        formatos.assign(n, 0);
        tipos.assign(n, 0);
        firma.resize(n);
        for (int i = 0; i < n; ++i) {
            const QVariant& v = parametros[i];
            QChar marca = QLatin1Char('s');
            if (esValorNulo(v)) {
                firma[i] = marca;
                continue;
            }
            QByteArray& d = datos[i];
            switch (v.typeId()) {
            case QMetaType::Bool:
                d = v.toBool() ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
                tipos[i] = kOidBool;
                marca = QLatin1Char('b');
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar: {
                const qlonglong x = v.toLongLong();
                d = QByteArray::number(x);
                const bool corto = x >= std::numeric_limits<qint32>::min() && x <= std::numeric_limits<qint32>::max();
                tipos[i] = corto ? kOidInt4 : kOidInt8;
                marca = corto ? QLatin1Char('i') : QLatin1Char('l');
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float:
                d = textoReal(v.toDouble());
                tipos[i] = kOidNumeric;
                marca = QLatin1Char('d');
                break;
            case QMetaType::QByteArray:
                d = *static_cast<const QByteArray*>(v.constData());
                tipos[i] = kOidBytea;
                formatos[i] = 1;
                marca = QLatin1Char('y');
                break;
            case QMetaType::QDate: d = v.toDate().toString(Qt::ISODate).toLatin1(); break;
            case QMetaType::QDateTime: d = v.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); break;
            case QMetaType::QTime: d = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1(); break;
            case QMetaType::QString: {
                const QString& t = *static_cast<const QString*>(v.constData());
                if (t.contains(QChar(0))) {
                    fijarValorNulo();
                    return false;
                }
                d = t.toUtf8();
                break;
            }
            default: {
                const QString t = v.toString();
                if (t.contains(QChar(0))) {
                    fijarValorNulo();
                    return false;
                }
                d = t.toUtf8();
                break;
            }
            }
            firma[i] = marca;
            punteros[i] = d.constData();
            largos[i] = int(d.size());
        }
        return true;
    }

    static QByteArray textoReal(double x)
    {
        if (std::isnan(x))
            return QByteArrayLiteral("NaN");
        if (std::isinf(x))
            return x < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
        return QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
    }
};

void avisoServidor(void*, const char* mensaje)
{
    qWarning("%s", mensaje);
}

// How long a cancelled statement still waits, from the request, for the server to
// say it stopped and for the request to be settled (a server that does not answer a
// cancel, or a request that does not reach it, gives the connection up).
constexpr int kGraciaCancelacionMs = 2000;

// A cancel request on its way, shared with the thread that sends it: settled once
// PQcancel has returned, that is once the server has taken the request and closed
// its connection (it has acted on it by then), or once it could not be sent at all.
struct PeticionCancelacion {
    std::mutex m;
    std::condition_variable cv;
    bool resuelta = false;

    void resolver()
    {
        {
            const std::lock_guard l(m);
            resuelta = true;
        }
        cv.notify_all();
    }
    // Waits at most `ms` for it to be settled; whether it is.
    bool esperar(qint64 ms)
    {
        std::unique_lock l(m);
        return cv.wait_for(l, std::chrono::milliseconds(std::max<qint64>(0, ms)), [this] { return resuelta; });
    }
};

// A connection whose network went silent is given up, on both ends, once nothing
// came back for about a minute: keepalives after 30 s with nothing sent or received,
// then every 10 s, 3 unanswered (30 + 3 x 10 s), and the same minute for data sent
// and not acknowledged. A server that works on a statement, however long, answers
// its keepalives: only the network or the host going away ends it so.
constexpr int kKeepaliveInactivoSeg = 30;
constexpr int kKeepaliveIntervaloSeg = 10;
constexpr int kKeepaliveCuenta = 3;
constexpr int kSilencioRedSeg = 60;
// A session idle inside a transaction that long is ended by the server.
constexpr int kInactivaEnTransaccionMin = 10;
// How often the server looks, while it runs a statement, whether its workstation's
// connection is still there: a backend busy in a statement reads nothing from the
// socket, so it would otherwise keep the transaction and its locks until that
// statement ends, however long after the connection was given up.
constexpr int kComprobarClienteSeg = 1;

// Asks the server to cancel what the connection runs, from a short-lived thread of
// its own: the request opens a connection of its own, which blocks, and a server
// that does not answer must not hold the wait's window. The thread owns all it
// touches but the request's state, which it shares.
std::shared_ptr<PeticionCancelacion> pedirCancelacion(PGconn* c)
{
    auto peticion = std::make_shared<PeticionCancelacion>();
    PGcancel* cancelacion = PQgetCancel(c);
    if (!cancelacion) {
        peticion->resolver();
        return peticion;
    }
    try {
        std::thread([cancelacion, peticion] {
            char error[256];
            if (!PQcancel(cancelacion, error, int(sizeof error)))
                qWarning("No se pudo pedir al servidor que cancele la sentencia: %s", error);
            PQfreeCancel(cancelacion);
            peticion->resolver();
        }).detach();
    } catch (...) {
        // No thread to be had: the cancel is never sent, and the wait's grace gives the
        // connection up unless the statement ends first.
        PQfreeCancel(cancelacion);
        peticion->resolver();
    }
    return peticion;
}

// One wait for the server, with the connection in non-blocking mode: until what was
// queued is sent (Vaciar), or until the whole answer of the statement sent is read
// (Recibir: as PQexec gives it, the first failure or else the last result, a COPY's
// start at once). It touches the connection only from paso(), and nothing else of
// the engine: paso() may run on a long job's worker while the interface thread
// serves the window.
//
// A cancel lands only on the statement it was asked for. The request travels on a
// connection of its own, and one that reached the server after the statement had
// ended would cancel whatever the connection ran next. So once a cancel has been
// asked for, the wait is over only when the statement's answer is whole (or the
// connection failed) and the request is settled (pedirCancelacion); when that has
// not happened within kGraciaCancelacionMs of the request, the wait runs out and
// the connection is given up as lost: nothing more is sent on it, and a request
// that still comes finds its session gone.
class Recepcion {
public:
    enum class Modo { Vaciar, Recibir };
    Recepcion(PGconn* c, Modo modo, QDeadlineTimer plazo) : c_(c), modo_(modo), plazo_(plazo) {}
    ~Recepcion()
    {
        PQclear(ultimo_);
        PQclear(error_);
    }
    Recepcion(const Recepcion&) = delete;
    Recepcion& operator=(const Recepcion&) = delete;

    std::atomic<bool>* cancelar = nullptr;

    // Reads what came, waits at most `ms` for more (negative: up to the bound).
    // True once the wait is over.
    bool paso(int ms)
    {
        if (hecho_)
            return true;
        const QDeadlineTimer tramo(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
        for (;;) {
            if (cancelar && cancelar->load() && !cancelacionPedida_ && !respondida_) {
                cancelacionPedida_ = true;
                gracia_ = QDeadlineTimer(kGraciaCancelacionMs);
                peticion_ = pedirCancelacion(c_);
            }
            if (respondida_) {
                // The answer is whole: only the cancel request is waited for.
                if (!peticion_ || peticion_->esperar(0))
                    return terminar();
                const QDeadlineTimer fin = finDeLaEspera();
                if (fin.hasExpired()) {
                    agotada_ = true;
                    return terminar();
                }
                if (tramo.hasExpired())
                    return false;
                peticion_->esperar(tramo.isForever() ? fin.remainingTime()
                                                     : std::min(fin.remainingTime(), tramo.remainingTime()));
                continue;
            }
            const int pendiente = PQflush(c_);
            if (pendiente < 0)
                return terminar();
            if (modo_ == Modo::Vaciar && pendiente == 0) {
                respondida_ = true;
                continue;
            }
            if (!PQconsumeInput(c_) && modo_ == Modo::Vaciar)
                return terminar();
            if (modo_ == Modo::Recibir && pendiente == 0) {
                while (!respondida_ && !PQisBusy(c_)) {
                    PGresult* r = PQgetResult(c_);
                    if (!r) {
                        respondida_ = true;
                        break;
                    }
                    const ExecStatusType e = PQresultStatus(r);
                    if (e == PGRES_COPY_IN || e == PGRES_COPY_OUT || e == PGRES_COPY_BOTH) {
                        PQclear(ultimo_);
                        ultimo_ = r;
                        respondida_ = true;
                        break;
                    }
                    if (e == PGRES_FATAL_ERROR || e == PGRES_BAD_RESPONSE || e == PGRES_NONFATAL_ERROR) {
                        if (error_)
                            PQclear(r);
                        else
                            error_ = r;
                    } else {
                        PQclear(ultimo_);
                        ultimo_ = r;
                    }
                }
                if (respondida_)
                    continue;
            }
            if (PQstatus(c_) == CONNECTION_BAD)
                return terminar();
            const QDeadlineTimer fin = finDeLaEspera();
            if (fin.hasExpired()) {
                agotada_ = true;
                return terminar();
            }
            if (tramo.hasExpired())
                return false;
            qint64 espera = std::min(fin.remainingTime() < 0 ? std::numeric_limits<qint64>::max() : fin.remainingTime(),
                                     tramo.remainingTime() < 0 ? std::numeric_limits<qint64>::max()
                                                               : tramo.remainingTime());
            // A cancel asked for from another thread is seen within this.
            if (cancelar && !cancelacionPedida_)
                espera = std::min<qint64>(espera, 50);
            const int socket = PQsocket(c_);
            if (socket < 0)
                return terminar();
            esperarSocket(qintptr(socket), pendiente == 1, int(std::min<qint64>(espera, 1000)));
        }
    }

    // The wait ran out (the bound, or a cancel's grace) before the server answered.
    bool agotada() const { return agotada_; }
    bool cancelacionPedida() const { return cancelacionPedida_; }
    // The answer, PQexec's way; the caller owns it. Null when the wait ran out.
    PGresult* resultado()
    {
        PGresult*& r = error_ ? error_ : ultimo_;
        PGresult* dado = r;
        r = nullptr;
        return dado;
    }

private:
    bool terminar()
    {
        hecho_ = true;
        return true;
    }
    // The statement's bound, or the cancel's grace when that ends first.
    QDeadlineTimer finDeLaEspera() const
    {
        return cancelacionPedida_ && gracia_.deadlineNSecs() < plazo_.deadlineNSecs() ? gracia_ : plazo_;
    }
    PGconn* c_;
    Modo modo_;
    QDeadlineTimer plazo_;
    QDeadlineTimer gracia_;
    PGresult* ultimo_ = nullptr;
    PGresult* error_ = nullptr;
    bool hecho_ = false;
    bool agotada_ = false;
    bool cancelacionPedida_ = false;
    // The answer is whole (or all was sent); a cancel request may still be settling.
    bool respondida_ = false;
    std::shared_ptr<PeticionCancelacion> peticion_;
};

// The name of the server, resolved on a thread of its own so that a name server that
// does not answer is waited for like the server itself: the state is shared with that
// thread, which an attempt that ends first leaves behind.
struct Resolucion {
    std::mutex m;
    bool hecha = false;
    QStringList direcciones;
};

// Whether libpq is handed an address already (or a local socket's folder).
bool esDireccion(const QString& host)
{
    if (host.isEmpty() || host.startsWith(u'/') || host.contains(u','))
        return true;
    return esDireccionNumerica(host);
}

class MotorPostgres final : public Motor {
public:
    ~MotorPostgres() override { cerrar(); }

    bool abrir(const ParametrosConexion& p) override
    {
        // The wait of an attempt may serve a window's events; the facade attaches this
        // engine only once it is open, and refuses another attempt meanwhile.
        cerrar();
        PGconn* nueva = conectar(p);
        if (!nueva)
            return false;
        con_ = nueva;
        parametros_ = p;
        PQsetNoticeProcessor(con_, avisoServidor, nullptr);
        const int ms = qMax(1, p.tiempoEsperaSeg) * 1000;
        limiteMs_ = ms;
        // A wait for another connection's rows gives up a little before the statement's
        // own time-out, so that a lock conflict is told as such.
        const int bloqueo = qMax(1, ms - qMin(ms / 10, 1000));
        bloqueoMs_ = bloqueo;
        const bool ok = ejecutar(QStringLiteral("SET statement_timeout = %1").arg(ms), {}, nullptr, nullptr, nullptr) &&
                        ejecutar(QStringLiteral("SET lock_timeout = %1").arg(bloqueo), {}, nullptr, nullptr, nullptr) &&
                        ejecutar(QStringLiteral("SET client_min_messages = warning"), {}, nullptr, nullptr, nullptr);
        if (!ok || !acotarSesion()) {
            cerrar();
            return false;
        }
        return true;
    }

    // What a session whose workstation went silent may keep on the server, asked of
    // the server by the session itself at each start (a reopening too): the server
    // drops a peer whose network went silent once its keepalives go unanswered, or
    // what it sent stays unacknowledged, for about a minute (kSilencioRedSeg), and a
    // session left idle inside a transaction for kInactivaEnTransaccionMin minutes
    // (a live but stuck workstation), undoing the transaction and its locks; a
    // statement it is running when that minute is up is ended within a second
    // (kComprobarClienteSeg), not when it would have ended by itself. The
    // bound must pass any gap between two statements of a transaction, which a long
    // job's worker may spend computing or writing a file (a purge's backup, say): a
    // few seconds, a minute or two at the most. The settings a server lacks (an
    // older one) are left out; one the server refuses is told in the log and the
    // session goes on without it. False only when the connection was lost meanwhile.
    bool acotarSesion()
    {
        const QString sql = QStringLiteral(
                                "SELECT count(set_config(v.nombre, v.valor, false)) FROM (VALUES "
                                "('idle_in_transaction_session_timeout', '%1'), ('tcp_keepalives_idle', '%2'), "
                                "('tcp_keepalives_interval', '%3'), ('tcp_keepalives_count', '%4'), "
                                "('tcp_user_timeout', '%5'), ('client_connection_check_interval', '%6')) "
                                "AS v(nombre, valor) JOIN pg_settings s ON s.name = v.nombre")
                                .arg(kInactivaEnTransaccionMin * 60 * 1000)
                                .arg(kKeepaliveInactivoSeg)
                                .arg(kKeepaliveIntervaloSeg)
                                .arg(kKeepaliveCuenta)
                                .arg(kSilencioRedSeg * 1000)
                                .arg(kComprobarClienteSeg * 1000);
        const ErrorActual previo = Err();
        PGresult* r = exec(sql.toUtf8().constData());
        const auto alSalir = qScopeGuard([&r] { PQclear(r); });
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            return true;
        if (!con_ || PQstatus(con_) == CONNECTION_BAD) {
            fallo(r);
            return false;
        }
        qWarning("El servidor no aceptó las cotas de la sesión: %s",
                 r ? PQresultErrorMessage(r) : PQerrorMessage(con_));
        Err() = previo;
        return true;
    }

    // Connects without blocking: libpq's steps, each after a wait for the socket
    // (the installed one, which may serve a window meanwhile), the whole attempt
    // bounded by the profile's time-out. libpq's own connect_timeout is no help
    // here: it holds only in its blocking connect, and then for each address in turn.
    // Null on failure, with Err() set and nothing left open.
    static PGconn* conectar(const ParametrosConexion& p)
    {
        const int segundos = qMax(1, p.tiempoEsperaSeg);
        const QDeadlineTimer plazo(qint64(segundos) * 1000);
        const std::unique_ptr<EsperaConexion> espera = crearEsperaConexion(p);
        // A name is resolved first, under the same wait and bound; libpq is then handed
        // the addresses (and the name, for what it checks against it) and looks up nothing.
        QByteArray direcciones, hosts;
        if (!esDireccion(p.servidor)) {
            const auto estado = std::make_shared<Resolucion>();
            try {
                std::thread([estado, resolver = resolutorVigente(), host = p.servidor] {
                    QStringList d = resolver(host);
                    const std::lock_guard l(estado->m);
                    estado->direcciones = std::move(d);
                    estado->hecha = true;
                }).detach();
            } catch (...) {
                Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible conectar con el servidor"));
                return nullptr;
            }
            for (;;) {
                {
                    const std::lock_guard l(estado->m);
                    if (estado->hecha)
                        break;
                }
                const qint64 resta = plazo.remainingTime();
                if (resta <= 0) {
                    Err().fijar(ClaseError::TiempoAgotado,
                                QStringLiteral("No se encontró la dirección del servidor de base de datos %1 en %2 "
                                               "segundos: el servicio de nombres no respondió")
                                    .arg(nombreServidor(p))
                                    .arg(segundos));
                    return nullptr;
                }
                if (espera->esperar(-1, false, int(resta)) == EstadoEspera::Cancelada) {
                    Err().fijar(ClaseError::Cancelada, QStringLiteral("Se canceló la conexión con el servidor"));
                    return nullptr;
                }
            }
            QStringList lista;
            {
                const std::lock_guard l(estado->m);
                lista = estado->direcciones;
            }
            lista.removeDuplicates();
            if (lista.isEmpty()) {
                Err().fijar(ClaseError::Otro,
                            QStringLiteral("No se encontró la dirección del servidor de base de datos %1: revise el "
                                           "nombre del servidor")
                                .arg(nombreServidor(p)));
                return nullptr;
            }
            direcciones = lista.join(u',').toUtf8();
            QStringList nombres;
            for (qsizetype i = 0; i < lista.size(); ++i)
                nombres.append(p.servidor);
            hosts = nombres.join(u',').toUtf8();
        }
        const QByteArray host = hosts.isEmpty() ? p.servidor.toUtf8() : hosts, puerto = QByteArray::number(p.puerto),
                         base = p.baseDatos.toUtf8(), usuario = p.usuario.toUtf8(), clave = p.clave.toUtf8();
        // A network gone silent under a statement with no time-out ends the wait too:
        // the client's keepalives and its bound on data left unacknowledged give the
        // connection up after about kSilencioRedSeg (acotarSesion: the server's side).
        const QByteArray inactivo = QByteArray::number(kKeepaliveInactivoSeg),
                         intervalo = QByteArray::number(kKeepaliveIntervaloSeg),
                         cuenta = QByteArray::number(kKeepaliveCuenta),
                         silencio = QByteArray::number(kSilencioRedSeg * 1000);
        const char* claves[] = {"host", "port", "dbname", "user", "password", "client_encoding", "application_name",
                                "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
                                "tcp_user_timeout", direcciones.isEmpty() ? nullptr : "hostaddr", nullptr};
        const char* valores[] = {host.constData(), puerto.constData(), base.constData(), usuario.constData(),
                                 clave.constData(), "UTF8", "VAKELOR", "1", inactivo.constData(),
                                 intervalo.constData(), cuenta.constData(), silencio.constData(),
                                 direcciones.constData(), nullptr};
        PGconn* c = PQconnectStartParams(claves, valores, 0);
        const auto fallar = [&c](ClaseError clase, const QString& texto) -> PGconn* {
            Err().fijar(clase, texto);
            if (c)
                PQfinish(c);
            return nullptr;
        };
        if (!c)
            return fallar(ClaseError::Otro, QStringLiteral("No fue posible conectar con el servidor"));
        PostgresPollingStatusType paso = PGRES_POLLING_WRITING;
        bool agotado = false;
        while (PQstatus(c) != CONNECTION_BAD && paso != PGRES_POLLING_OK && paso != PGRES_POLLING_FAILED) {
            const qint64 resta = plazo.remainingTime();
            const int socket = PQsocket(c);
            if (socket < 0)
                break;
            if (resta <= 0) {
                agotado = true;
                break;
            }
            const EstadoEspera e = espera->esperar(qintptr(socket), paso == PGRES_POLLING_WRITING, int(resta));
            if (e == EstadoEspera::Cancelada)
                return fallar(ClaseError::Cancelada, QStringLiteral("Se canceló la conexión con el servidor"));
            if (e == EstadoEspera::Agotada || plazo.hasExpired()) {
                agotado = true;
                break;
            }
            paso = PQconnectPoll(c);
        }
        if (PQstatus(c) == CONNECTION_OK && paso == PGRES_POLLING_OK)
            return c;
        if (agotado)
            return fallar(ClaseError::TiempoAgotado,
                          QStringLiteral("El servidor %1 no respondió en %2 segundos")
                              .arg(nombreServidor(p))
                              .arg(segundos));
        // A refused connection carries no SQLSTATE: libpq gives only its message.
        const QString texto = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        ClaseError clase = ClaseError::Otro;
        for (const char* marca : {"password", "authentication", "role \""})
            if (texto.contains(QLatin1String(marca), Qt::CaseInsensitive))
                clase = ClaseError::LoginFallido;
        if (clase == ClaseError::Otro && texto.contains(QLatin1String("timeout expired")))
            clase = ClaseError::TiempoAgotado;
        return fallar(clase, texto.isEmpty() ? QStringLiteral("No fue posible conectar con el servidor") : texto);
    }

    void cerrar() override
    {
        cache_.clear();
        preparadasEnTransaccion_.clear();
        porLiberar_.clear();
        if (con_) {
            PQfinish(con_);
            con_ = nullptr;
        }
    }

    void fijarTiempoEspera(int segundos) override { limiteMs_ = qMax(0, segundos) * 1000; }

    bool reponerTiempoEspera(int segundos) override
    {
        const int ms = qMax(0, segundos) * 1000;
        if (!ejecutar(QStringLiteral("SET statement_timeout = %1").arg(ms), {}, nullptr, nullptr, nullptr))
            return false;
        fijarTiempoEspera(segundos);
        return true;
    }

    void* manejador() const override
    {
        // For bare calls beside the program, which expect libpq's blocking mode.
        if (con_)
            PQsetnonblocking(con_, 0);
        return con_;
    }
    bool abierto() const override { return con_ && PQstatus(con_) == CONNECTION_OK; }

    bool transaccionFallida() const override { return con_ && PQtransactionStatus(con_) == PQTRANS_INERROR; }
    bool enTransaccion() const override
    {
        const PGTransactionStatusType t = con_ ? PQtransactionStatus(con_) : PQTRANS_UNKNOWN;
        return t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
    }

    bool perdido() override
    {
        if (!con_)
            return false;
        // What the server sent to an idle connection is read without waiting: when
        // it ended the connection (its notice, then the end of the stream), libpq
        // marks it bad. The second read finds the end of the stream when the first
        // only took the notice.
        if (PQstatus(con_) == CONNECTION_OK && PQtransactionStatus(con_) == PQTRANS_IDLE && PQconsumeInput(con_))
            PQconsumeInput(con_);
        return PQstatus(con_) == CONNECTION_BAD;
    }

    void transaccionTerminada(bool revertida) override
    {
        // What was prepared inside a transaction that was undone is let go with it.
        if (revertida) {
            for (const QString& clave : std::as_const(preparadasEnTransaccion_)) {
                auto it = cache_.find(clave);
                if (it != cache_.end()) {
                    porLiberar_.append(it->nombre);
                    cache_.erase(it);
                }
            }
        }
        preparadasEnTransaccion_.clear();
        liberar();
    }

    void vueltaAPunto() override { liberar(); }

    bool ejecutar(const QString& sql, const QVariantList& parametros, const Visitante* visitante, qint64* afectadas,
                  ColumnasResultado* columnas) override
    {
        return ejecutarComun(sql, parametros, visitante, nullptr, afectadas, columnas);
    }

    bool recorrerCursor(const QString& sql, const QVariantList& parametros, const VisitanteCursor& visitante) override
    {
        return ejecutarComun(sql, parametros, nullptr, &visitante, nullptr, nullptr);
    }

    bool ejecutarComun(const QString& sql, const QVariantList& parametros, const Visitante* visitante,
                       const VisitanteCursor* cursor, qint64* afectadas, ColumnasResultado* columnas)
    {
        Valores v;
        if (!v.codificar(parametros))
            return false;
        PGresult* r = nullptr;
        Sentencia* s = nullptr;
        const QString clave = sql + QChar(0x1f) + v.firma;
        const auto guardada = cache_.constFind(clave);
        if (guardada == cache_.cend() && esUtilitaria(primeraPalabra(sql))) {
            if (parametros.isEmpty()) {
                r = exec(sql.toUtf8().constData());
            } else {
                const QByteArray texto = conMarcadores(sql, nullptr);
                const bool enviada = listaParaEnviar() &&
                                     PQsendQueryParams(con_, texto.constData(), int(parametros.size()), v.tipos.data(),
                                                       v.punteros.data(), v.largos.data(), v.formatos.data(), 0);
                r = enviada ? recibir() : nullptr;
            }
        } else {
            s = sentencia(clave, sql, v);
            if (!s)
                return false;
            r = ejecutarPreparada(*s, v);
            const QByteArray estado = estadoDe(r);
            // The statement is gone from the server, or its table changed the shape of
            // its rows: outside a transaction it is prepared again and run once more;
            // inside one the server has already failed the transaction.
            if (estado == "26000" || estado == "0A000") {
                if (estado == "0A000")
                    porLiberar_.append(s->nombre);
                cache_.remove(clave);
                s = nullptr;
                if (PQtransactionStatus(con_) == PQTRANS_IDLE) {
                    PQclear(r);
                    r = nullptr;
                    liberar();
                    s = sentencia(clave, sql, v);
                    if (!s)
                        return false;
                    r = ejecutarPreparada(*s, v);
                }
            }
        }
        const auto alSalir = qScopeGuard([&] { PQclear(r); });
        const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) {
            fallo(r);
            return false;
        }
        if (s == nullptr && cambiaEsquema(sql))
            olvidarTodo();
        if (afectadas)
            *afectadas = QByteArray(PQcmdTuples(r)).toLongLong();
        const int n = PQnfields(r);
        std::vector<QMetaType::Type> tipos(n);
        for (int i = 0; i < n; ++i)
            tipos[i] = tipoDeOid(PQftype(r, i));
        if (columnas) {
            columnas->clear();
            for (int i = 0; i < n; ++i)
                columnas->append({QString::fromUtf8(PQfname(r, i)), tipos[i]});
        }
        if (cursor && estado == PGRES_TUPLES_OK) {
            // The whole result is already here: a visitor may run statements of its own.
            FilaPostgres fila(r, tipos);
            for (const int filas = PQntuples(r); fila.f < filas; ++fila.f)
                if (!(*cursor)(fila))
                    break;
            return true;
        }
        if (!visitante || estado != PGRES_TUPLES_OK)
            return true;
        IndiceColumnas indice;
        if (s && s->indice.indice && s->indice.nombres->size() == n) {
            indice = s->indice;
        } else {
            QStringList nombres;
            for (int i = 0; i < n; ++i)
                nombres.append(QString::fromUtf8(PQfname(r, i)));
            indice = IndiceColumnas::de(nombres);
            if (s)
                s->indice = indice;
        }
        // The whole result is already here: a visitor may run statements of its own.
        const int filas = PQntuples(r);
        for (int f = 0; f < filas; ++f) {
            QVariantList valores;
            valores.reserve(n);
            for (int i = 0; i < n; ++i) {
                if (PQgetisnull(r, f, i))
                    valores.append(QVariant(QMetaType(tipos[i])));
                else
                    valores.append(valorDeTexto(tipos[i], PQgetvalue(r, f, i), PQgetlength(r, f, i)));
            }
            if (!(*visitante)(Fila(indice.indice, indice.nombres, std::move(valores))))
                break;
        }
        return true;
    }

    bool insertarFilas(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas) override
    {
        qsizetype siguiente = 0;
        return copiar(tabla, columnas, [&](QByteArray& lote) {
            if (siguiente == filas.size())
                return Linea::Fin;
            const QVariantList& fila = filas[siguiente++];
            for (int i = 0; i < fila.size(); ++i) {
                if (i > 0)
                    lote += '\t';
                if (!codificarCopia(fila[i], lote))
                    return Linea::Mala;
            }
            return Linea::Escrita;
        });
    }

    bool cargarFilas(const QString& tabla, const QStringList& columnas, const FuenteCarga& fuente) override
    {
        // Each value is written into the COPY text as it comes.
        struct Codificador final : FilaCarga {
            QByteArray* lote = nullptr;
            int n = 0;
            bool malo = false;
            void separar()
            {
                if (n++ > 0)
                    *lote += '\t';
            }
            void nulo() override
            {
                separar();
                *lote += "\\N";
            }
            void texto(QByteArrayView t) override
            {
                separar();
                if (!escaparCopia(t, *lote))
                    malo = true;
            }
            void entero(qint64 v) override
            {
                separar();
                *lote += QByteArray::number(v);
            }
            void real(double v) override
            {
                separar();
                *lote += Valores::textoReal(v);
            }
        } codificador;
        bool incompleta = false;
        const bool ok = copiar(tabla, columnas, [&](QByteArray& lote) {
            codificador.lote = &lote;
            codificador.n = 0;
            if (!fuente(codificador))
                return Linea::Fin;
            incompleta = codificador.n != columnas.size();
            return codificador.malo || incompleta ? Linea::Mala : Linea::Escrita;
        });
        if (incompleta)
            filaIncompleta();
        return ok;
    }

private:
    struct Sentencia {
        QByteArray nombre;
        IndiceColumnas indice;
        quint64 uso = 0;
    };

    static QByteArray estadoDe(const PGresult* r)
    {
        const char* e = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        return e ? QByteArray(e) : QByteArray();
    }

    void fallo(const PGresult* r)
    {
        // The wait already said why (the server did not answer, the user cancelled).
        if (errorPropio_)
            return;
        const QByteArray estado = estadoDe(r);
        QString texto = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(con_)).trimmed();
        if (texto.isEmpty())
            texto = QString::fromUtf8(PQerrorMessage(con_)).trimmed();
        // A connection the failure left unusable is lost, whatever the statement's own state says.
        const ClaseError clase =
            con_ && PQstatus(con_) == CONNECTION_BAD ? ClaseError::ConexionPerdida : claseDeEstado(estado);
        bool esNumero = false;
        const int numero = estado.toInt(&esNumero);
        if (clase == ClaseError::Restriccion && esNumero && numero == kClaveRepetida)
            texto = mensajeClaveRepetida(texto);
        else if (clase == ClaseError::Bloqueo)
            texto = mensajeBloqueo(texto);
        Err().fijar(clase, texto, esNumero ? numero : -1);
    }

    Sentencia* sentencia(const QString& clave, const QString& sql, const Valores& v)
    {
        auto it = cache_.find(clave);
        if (it != cache_.end()) {
            it->uso = ++reloj_;
            return &*it;
        }
        podar();
        Sentencia s;
        s.nombre = QByteArrayLiteral("vk") + QByteArray::number(++siguiente_);
        s.uso = ++reloj_;
        int cuantos = 0;
        const QByteArray texto = conMarcadores(sql, &cuantos);
        const bool enviada = listaParaEnviar() && PQsendPrepare(con_, s.nombre.constData(), texto.constData(),
                                                                int(v.tipos.size()), v.tipos.data());
        PGresult* r = enviada ? recibir() : nullptr;
        const auto alSalir = qScopeGuard([&] { PQclear(r); });
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            fallo(r);
            return nullptr;
        }
        if (PQtransactionStatus(con_) != PQTRANS_IDLE)
            preparadasEnTransaccion_.append(clave);
        return &*cache_.insert(clave, s);
    }

    PGresult* ejecutarPreparada(const Sentencia& s, const Valores& v)
    {
        const bool enviada = listaParaEnviar() && PQsendQueryPrepared(con_, s.nombre.constData(),
                                                                      int(v.punteros.size()), v.punteros.data(),
                                                                      v.largos.data(), v.formatos.data(), 0);
        return enviada ? recibir() : nullptr;
    }

    // Keeps the cache bounded: the statements used longest ago go first.
    void podar()
    {
        while (cache_.size() >= kMaxSentencias) {
            auto viejo = cache_.begin();
            for (auto it = cache_.begin(); it != cache_.end(); ++it)
                if (it->uso < viejo->uso)
                    viejo = it;
            porLiberar_.append(viejo->nombre);
            cache_.erase(viejo);
        }
        if (porLiberar_.size() >= 16)
            liberar();
    }

    // Frees the statements let go, unless a failed transaction keeps the server from it.
    void liberar()
    {
        if (porLiberar_.isEmpty() || !con_ || PQtransactionStatus(con_) == PQTRANS_INERROR)
            return;
        QByteArray sql;
        for (const QByteArray& nombre : std::as_const(porLiberar_))
            sql += "DEALLOCATE " + nombre + ';';
        porLiberar_.clear();
        PQclear(exec(sql.constData()));
    }

    // After a table is dropped or altered, statements prepared before may describe
    // rows of another shape: all are let go and prepared again when next used.
    void olvidarTodo()
    {
        if (cache_.isEmpty() && porLiberar_.isEmpty())
            return;
        cache_.clear();
        porLiberar_.clear();
        preparadasEnTransaccion_.clear();
        PQclear(exec("DEALLOCATE ALL"));
    }

    enum class Linea { Escrita, Fin, Mala };

    // One COPY … FROM STDIN of the rows `linea` writes into the text sent (each row's
    // values, tab-separated, without its line end), in parcels of 1 MB, each sent
    // before the next is made (libpq would otherwise queue the whole load in memory
    // and send it only at the end). A bad row ends the load: nothing of it is
    // written, and Err() says so. A cancel asked for while a parcel waits to be sent
    // (a row the server waits for, held by another session) ends the load there:
    // nothing more is sent but the end of the COPY, which the server refuses, and
    // the load fails as cancelled.
    bool copiar(const QString& tabla, const QStringList& columnas, const std::function<Linea(QByteArray&)>& linea)
    {
        const QString sql = QStringLiteral("COPY ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                            QStringLiteral(") FROM STDIN");
        PGresult* r = exec(sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COPY_IN) {
            fallo(r);
            PQclear(r);
            return false;
        }
        PQclear(r);
        // While the server waits on a lock it reads none of the rows, and the ones
        // sent stay unacknowledged behind its closed window, for as long as the
        // session's own time-outs let that wait last: the bound on data left
        // unacknowledged covers it for the load alone, and is set back after it.
        const qintptr socket = PQsocket(con_);
        fijarCotaSinAcuse(socket, cotaSinAcuseCargaMs());
        const auto reponer = qScopeGuard([this, socket] {
            if (con_ && PQsocket(con_) == socket)
                fijarCotaSinAcuse(socket, kSilencioRedSeg * 1000);
        });
        // The program encodes every value itself; the server never reads a file.
        QByteArray lote;
        lote.reserve(1 << 20);
        bool valorMalo = false, envioFallido = false, cancelada = false;
        for (;;) {
            const Linea l = linea(lote);
            if (l == Linea::Fin)
                break;
            if (l == Linea::Mala) {
                valorMalo = true;
                break;
            }
            lote += '\n';
            if (lote.size() >= (1 << 20)) {
                if (!enviarCopia(lote, cancelada)) {
                    envioFallido = true;
                    break;
                }
                lote.clear();
            }
        }
        if (!valorMalo && !envioFallido && !lote.isEmpty() && !enviarCopia(lote, cancelada))
            envioFallido = true;
        if (!con_ || errorPropio_)
            return false;  // the server stopped answering: the connection was given up
        const char* motivo = cancelada ? "carga cancelada" : valorMalo || envioFallido ? "carga interrumpida" : nullptr;
        int fin = 0;
        while ((fin = PQputCopyEnd(con_, motivo)) == 0)
            if (!vaciar(&cancelada))
                return false;
        PGresult* final = fin == 1 ? recibir() : nullptr;
        const auto alSalir = qScopeGuard([&] { PQclear(final); });
        if (!con_ || errorPropio_)
            return false;
        if (cancelada) {
            Err().fijar(ClaseError::Cancelada, QStringLiteral("Se canceló la espera de la respuesta del servidor"));
            return false;
        }
        const bool ok = final && PQresultStatus(final) == PGRES_COMMAND_OK;
        if (!ok && !valorMalo)
            fallo(final);
        if (valorMalo)
            fijarValorNulo();
        return ok && !valorMalo && !envioFallido;
    }

    // The longest the rows of a load may legitimately stay unacknowledged: a wait
    // for a lock, which the session bounds by its lock time-out (or by its statement
    // time-out when that ends first), and a margin; never less than the network's
    // own bound.
    int cotaSinAcuseCargaMs() const
    {
        const int espera = limiteMs_ > 0 ? qMin(bloqueoMs_, limiteMs_) : bloqueoMs_;
        return qMax(kSilencioRedSeg * 1000, espera + kMargenEsperaMs);
    }

    // A text in COPY's text form: backslash, line ends and tabs escaped. False for
    // a NUL character, which no text of the server holds.
    static bool escaparCopia(QByteArrayView t, QByteArray& salida)
    {
        qsizetype desde = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char* escape = nullptr;
            switch (t[i]) {
            case '\0': return false;
            case '\\': escape = "\\\\"; break;
            case '\n': escape = "\\n"; break;
            case '\r': escape = "\\r"; break;
            case '\t': escape = "\\t"; break;
            default: continue;
            }
            salida.append(t.data() + desde, i - desde);
            salida += escape;
            desde = i + 1;
        }
        salida.append(t.data() + desde, t.size() - desde);
        return true;
    }

    static bool codificarCopia(const QVariant& v, QByteArray& salida)
    {
        if (esValorNulo(v)) {
            salida += "\\N";
            return true;
        }
        switch (v.typeId()) {
        case QMetaType::Bool: salida += v.toBool() ? 't' : 'f'; return true;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: salida += QByteArray::number(v.toLongLong()); return true;
        case QMetaType::Double:
        case QMetaType::Float: salida += Valores::textoReal(v.toDouble()); return true;
        case QMetaType::QByteArray: salida += "\\\\x" + v.toByteArray().toHex(); return true;
        case QMetaType::QDate: salida += v.toDate().toString(Qt::ISODate).toLatin1(); return true;
        case QMetaType::QDateTime: salida += v.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); return true;
        default: break;
        }
        return escaparCopia(v.toString().toUtf8(), salida);
    }

    // The engine sends and reads without blocking; a measuring tool that borrowed the
    // handle (manejador) had it back in libpq's blocking mode.
    bool listaParaEnviar() const
    {
        if (!con_)
            return false;
        if (!PQisnonblocking(con_))
            PQsetnonblocking(con_, 1);
        return true;
    }

    // A statement sent without parameters, PQexec's way but with the engine's wait.
    PGresult* exec(const char* sql) { return listaParaEnviar() && PQsendQuery(con_, sql) ? recibir() : nullptr; }

    QDeadlineTimer plazoSentencia() const
    {
        return limiteMs_ > 0 ? QDeadlineTimer(qint64(limiteMs_) + kMargenEsperaMs)
                             : QDeadlineTimer(QDeadlineTimer::Forever);
    }

    // Waits for the server through the installed wait (which may serve a window and
    // offer to cancel). After the session's time-out and a margin with no answer, or
    // a cancel the server did not answer, or whose request was not settled, in time
    // (Recepcion), the connection is given up (a lost one); a statement the user
    // cancelled and the server stopped fails as cancelled. Both set Err()
    // (errorPropio_) and answer false.
    bool esperarServidor(Recepcion& r)
    {
        if (!r.paso(0)) {
            std::atomic<bool> cancelar{false};
            r.cancelar = &cancelar;
            const QDeadlineTimer plazo = plazoSentencia();
            crearEsperaSentencia(parametros_)->esperar([&r](int ms) { return r.paso(ms); }, cancelar, plazo);
            // The wait ends only once paso() has said so; a wait that returned early is ended here.
            while (!r.paso(-1)) {
            }
        }
        if (r.agotada()) {
            const QString servidor = nombreServidor(parametros_);
            const QString texto =
                r.cancelacionPedida()
                    ? QStringLiteral("El servidor de base de datos %1 no respondió a la cancelación; se dio por "
                                     "perdida la conexión")
                          .arg(servidor)
                    : QStringLiteral("El servidor de base de datos %1 no respondió en %2 segundos; se dio por "
                                     "perdida la conexión")
                          .arg(servidor)
                          .arg((limiteMs_ + kMargenEsperaMs + 999) / 1000);
            // Nothing more is sent on it: the server ends the session (and any
            // transaction it held) once it reads the end of the connection.
            PQfinish(con_);
            con_ = nullptr;
            Err().fijar(ClaseError::ConexionPerdida, texto);
            errorPropio_ = true;
            return false;
        }
        return true;
    }

    // The answer of the statement just sent (null when the wait gave up: Err() set).
    PGresult* recibir()
    {
        errorPropio_ = false;
        Recepcion r(con_, Recepcion::Modo::Recibir, plazoSentencia());
        if (!esperarServidor(r))
            return nullptr;
        PGresult* resultado = r.resultado();
        if (r.cancelacionPedida() && estadoDe(resultado) == "57014") {
            PQclear(resultado);
            Err().fijar(ClaseError::Cancelada, QStringLiteral("Se canceló la espera de la respuesta del servidor"));
            errorPropio_ = true;
            return nullptr;
        }
        return resultado;
    }

    // Sends what is queued (a COPY's rows). False when the wait gave up (Err() set).
    // `cancelada` is set when the user asked for a cancel meanwhile, which the wait
    // has had sent to the server.
    bool vaciar(bool* cancelada = nullptr)
    {
        if (!con_)
            return false;
        errorPropio_ = false;
        Recepcion r(con_, Recepcion::Modo::Vaciar, plazoSentencia());
        const bool ok = esperarServidor(r) && con_ && PQstatus(con_) == CONNECTION_OK;
        if (cancelada && r.cancelacionPedida())
            *cancelada = true;
        return ok;
    }

    // Queues one parcel of a COPY and waits until it is sent. False when it could not
    // be, or when the user cancelled meanwhile (`cancelada`).
    bool enviarCopia(const QByteArray& lote, bool& cancelada)
    {
        for (;;) {
            if (!con_)
                return false;
            const int n = PQputCopyData(con_, lote.constData(), int(lote.size()));
            if (n == 1)
                return vaciar(&cancelada) && !cancelada;
            if (n < 0 || !vaciar(&cancelada) || cancelada)
                return false;
        }
    }

    ParametrosConexion parametros_;
    int limiteMs_ = 0;
    // The session's lock time-out (the server's lock_timeout), in milliseconds.
    int bloqueoMs_ = 0;
    bool errorPropio_ = false;
    PGconn* con_ = nullptr;
    QHash<QString, Sentencia> cache_;
    QStringList preparadasEnTransaccion_;
    QList<QByteArray> porLiberar_;
    quint64 reloj_ = 0;
    int siguiente_ = 0;
};

}  // namespace

std::unique_ptr<Motor> crearMotorPostgres()
{
    return std::make_unique<MotorPostgres>();
}

}  // namespace vk::detalle
