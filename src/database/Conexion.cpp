#include "Conexion.h"
#include "ContadorSentencias.h"

#include "ErrorActual.h"
#include "Esquema.h"
#include "Progreso.h"
#include "TrabajoLargo.h"

#include "ConexionMotor.h"

#include <QScopeGuard>

#include <array>
#include <atomic>

namespace vk {

namespace {
// Connections are used from more than one thread: a long job runs on a worker.
std::atomic<quint64> enviadas{0};  // statements sent by every connection
}  // namespace

quint64 sentenciasEnviadas()
{
    return enviadas;
}

Conexion gConexion;

namespace {
// Progress shown by a job holding the shared connection's transaction lets no
// other event run (timers, clicks, other windows' paints) until it ends.
[[maybe_unused]] const bool kConsultaTransaccion =
    (establecerConsultaTransaccion([] { return gConexion.profundidadTransaccion() > 0; }), true);
// A job's worker never opens a lost connection again: the interface thread does,
// before it hands the connection over.
[[maybe_unused]] const bool kAntesDelTrabajo = (establecerAntesDelTrabajo([] { gConexion.antesDelTrabajo(); }), true);
}  // namespace

// ---------------------------------------------------------------- Fila

namespace {

// The same name but for the case of its letters. Names of columns are ASCII and
// mostly differ within their first letters: those are settled here character by
// character, anything else by Qt's case folding.
bool mismoNombreSinMayusculas(QStringView a, QStringView b)
{
    const auto minuscula = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype k = 0; k < a.size(); ++k) {
        const char16_t x = a[k].unicode();
        const char16_t y = b[k].unicode();
        if (x >= 128 || y >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (minuscula(x) != minuscula(y))
            return false;
    }
    return true;
}

}  // namespace

Fila::Fila(std::shared_ptr<const QHash<QString, int>> indice, std::shared_ptr<const QStringList> nombres,
           QVariantList valores)
    : indice_(std::move(indice)), nombres_(std::move(nombres)), valores_(std::move(valores))
{
}

int Fila::posicion(QStringView columna) const
{
    // Names are looked up for every value read: a scan that compares only names of the
    // same length is cheaper than hashing the name (the first of two equal names wins).
    // Callers nearly always spell the name as the statement does: the plain comparison
    // settles those, before the far dearer one that folds the case.
    if (nombres_) {
        const QStringList& n = *nombres_;
        for (qsizetype i = 0; i < n.size(); ++i)
            if (n[i].size() == columna.size() &&
                (QStringView(n[i]) == columna || mismoNombreSinMayusculas(n[i], columna)))
                return int(i);
        return -1;
    }
    if (!indice_)
        return -1;
    return indice_->value(columna.toString().toLower(), -1);
}

bool Fila::tiene(QStringView columna) const
{
    return posicion(columna) >= 0;
}

QVariant Fila::valor(QStringView columna) const
{
    return valor(posicion(columna));
}

bool Fila::esNulo(QStringView columna) const
{
    return esNulo(posicion(columna));
}

const QVariant& Fila::en(int i) const
{
    // Read in place: no copy of the value.
    static const QVariant kAusente;
    return i >= 0 && i < valores_.size() ? valores_[i] : kAusente;
}

bool Fila::esNulo(int i) const
{
    const QVariant& v = en(i);
    return !v.isValid() || v.isNull();
}

QString Fila::texto(QStringView columna) const
{
    return texto(posicion(columna));
}

QString Fila::texto(int i) const
{
    return textoDe(en(i));
}

QString Fila::textoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

qint64 Fila::entero(QStringView columna) const
{
    return entero(posicion(columna));
}

qint64 Fila::entero(int i) const
{
    return enteroDe(en(i));
}

qint64 Fila::enteroDe(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.toLongLong();
}

double Fila::real(QStringView columna) const
{
    return real(posicion(columna));
}

double Fila::real(int i) const
{
    return realDe(en(i));
}

double Fila::realDe(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Fila::logico(QStringView columna) const
{
    return logico(posicion(columna));
}

bool Fila::logico(int i) const
{
    return logicoDe(en(i));
}

bool Fila::logicoDe(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("-1") ||
            s == QLatin1String("1") || s == QLatin1String("s") || s == QLatin1String("si"))
            return true;
        return false;
    }
    return v.toLongLong() != 0;
}

QString Fila::nombreColumna(int i) const
{
    return nombres_ && i >= 0 && i < nombres_->size() ? nombres_->at(i) : QString();
}

// ---------------------------------------------------------------- Conexion

namespace detalle {

IndiceColumnas IndiceColumnas::de(const QStringList& nombres)
{
    auto indice = std::make_shared<QHash<QString, int>>();
    for (int i = 0; i < nombres.size(); ++i) {
        const QString clave = nombres[i].toLower();
        if (!indice->contains(clave))  // the first of two equal names wins, as in the original
            indice->insert(clave, i);
    }
    return {std::move(indice), std::make_shared<const QStringList>(nombres)};
}

QString textoDeUtf8(const char* p, qsizetype n)
{
    if (n == 1 && p && static_cast<unsigned char>(*p) < 0x80) {
        static const std::array<QString, 128> letras = [] {
            std::array<QString, 128> r;
            for (int c = 0; c < 128; ++c)
                r[size_t(c)] = QString(QChar(c));
            return r;
        }();
        return letras[static_cast<unsigned char>(*p)];
    }
    return QString::fromUtf8(p, n);
}

void filaIncompleta()
{
    Err().fijar(ClaseError::Otro, QStringLiteral("Una fila no tiene tantos valores como columnas"));
}

QString primeraPalabra(QStringView sql)
{
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    int j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toString().toUpper();
}

bool cambiaEsquema(QStringView sql)
{
    const QString p = primeraPalabra(sql);
    if (p == QLatin1String("DROP") || p == QLatin1String("ALTER"))
        return true;
    if (p != QLatin1String("CREATE"))
        return false;
    return sql.left(64).toString().simplified().toUpper().contains(QLatin1String("OR REPLACE"));
}

}  // namespace detalle

Conexion::Conexion() = default;

Conexion::~Conexion()
{
    // Only the client libraries are touched here, never Qt's registries, so a
    // connection left open until the program ends is closed safely at exit.
    if (motor_)
        motor_->cerrar();
}

bool Conexion::abierta() const
{
    // Not a failure: for the asking thread the connection is simply not there.
    if (ocupadaPorOtroHilo())
        return false;
    return motor_ && motor_->abierto();
}

void* Conexion::manejadorNativo() const
{
    return abierta() ? motor_->manejador() : nullptr;
}

bool Conexion::abrir(const ParametrosConexion& p)
{
    if (ajenaAlTrabajo("Apertura rechazada"))
        return false;
    if (conectando()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Ya se está conectando con el servidor"));
        return false;
    }
    cerrar();
    Err().limpiar();
    parametros_ = p;
    profundidad_ = 0;
    return abrirMotor(p);
}

// The one way a connection is opened, the first time and after a loss.
bool Conexion::abrirMotor(const ParametrosConexion& p)
{
    // The engine is this connection's only once it is open: while an attempt waits
    // for the server, what the wait serves finds the connection closed.
    std::unique_ptr<detalle::Motor> nuevo =
        p.motor == kMotorServidor ? detalle::crearMotorPostgres() : detalle::crearMotorSqlite();
    abriendo_ = true;
    {
        const auto fin = qScopeGuard([this] { abriendo_ = false; });
        if (!nuevo->abrir(p))
            return false;
        // A reopening: the new session gets the time-out set last, not the profile's.
        if (tiempoSesion_ && !nuevo->reponerTiempoEspera(*tiempoSesion_)) {
            const ErrorActual motivo = Err();
            nuevo->cerrar();
            Err() = motivo;
            return false;
        }
    }
    motor_ = std::move(nuevo);
    static std::atomic<quint64> sesiones{0};
    sesion_ = ++sesiones;
    return true;
}

bool Conexion::conectando() const
{
    // The engine that is opening is not this connection's yet (abrirMotor): the flag
    // is the whole answer.
    return abriendo_;
}

void Conexion::cerrar()
{
    if (ajenaAlTrabajo("Cierre rechazado"))
        return;
    // An attempt waiting for the server is ended by its own wait (cancelled or
    // timed out), never from under it.
    if (conectando()) {
        qWarning("Cierre rechazado: la conexión con el servidor está en curso");
        return;
    }
    if (motor_) {
        motor_->cerrar();
        motor_.reset();
    }
    profundidad_ = 0;
    anulada_ = false;
    perdida_ = false;
    reintentoPermitido_ = true;
    alReconectar_ = nullptr;
    tiempoSesion_.reset();
    sinRetorno_.reset();
    temporales_.clear();
    guardoEnAccion_ = false;
    escritoEnTransaccion_ = false;
}

// ---------------------------------------------------------------- a lost connection

void Conexion::marcarPerdida()
{
    if (!perdida_) {
        perdida_ = true;
        ++perdidas_;
    }
    // The old connection is never used again; its prepared statements went with it.
    if (motor_)
        motor_->cerrar();
}

void Conexion::fijarTiempoEsperaSesion(int segundos)
{
    if (ajenaAlTrabajo("Tiempo de espera rechazado"))
        return;
    tiempoSesion_ = qMax(0, segundos);
    if (motor_)
        motor_->fijarTiempoEspera(segundos);
}

void Conexion::fijarErrorCancelada()
{
    // On the desktop engine what was waited for is the file another workstation held.
    const QString espera = esServidor() ? QStringLiteral("Se canceló la espera de la respuesta del servidor")
                                        : QStringLiteral("Se canceló la espera de la base de datos, que otra "
                                                         "estación de trabajo estaba usando");
    if (profundidad_ > 0)
        Err().fijar(ClaseError::Cancelada,
                    espera + QStringLiteral("; la transacción se revirtió y lo que se estaba guardando no se guardó"));
    else
        Err().fijar(ClaseError::Cancelada, espera + QStringLiteral("; la operación no se realizó"));
}

void Conexion::fijarErrorPerdida(bool enviada)
{
    if (sinRetorno_) {
        Err() = *sinRetorno_;
        return;
    }
    // A COMMIT of a transaction that held a write, or a write with no transaction
    // open, that reached the server may have been done there: only what never got
    // that far is known not saved. A transaction that held only reads and work
    // tables, or one whose start found the server away, had nothing to save.
    if (enviada && ((obra_ == Obra::Confirmacion && escritoEnTransaccion_) ||
                    (profundidad_ == 0 && obra_ == Obra::Escritura)))
        Err().fijar(ClaseError::ConexionPerdida,
                    QStringLiteral("Se perdió la conexión con el servidor de base de datos; no se sabe si lo que se "
                                   "estaba guardando se guardó"),
                    kPerdidaSinSaber);
    else if (obra_ == Obra::Escritura || (profundidad_ > 0 && escritoEnTransaccion_))
        Err().fijar(ClaseError::ConexionPerdida,
                    QStringLiteral("Se perdió la conexión con el servidor de base de datos; lo que se estaba "
                                   "guardando no se guardó"),
                    kPerdidaNoGuardado);
    else
        Err().fijar(ClaseError::ConexionPerdida, QStringLiteral("Se perdió la conexión con el servidor de base de datos"),
                    kPerdidaSinTransaccion);
}

bool Conexion::puedeReconectar() const
{
    // A long job's worker could not show the wait of a new connection: its job ends.
    return reintentoPermitido_ && !reconectando_ && profundidad_ == 0 && !sinRetorno_ && !trabajoLargoEnCurso();
}

void Conexion::antesDelTrabajo()
{
    if (trabajoLargoEnCurso() || profundidad_ > 0 || !motor_)
        return;
    // What the statement last begun is stays what its loss will be told as.
    const Obra enCurso = obra_;
    const ErrorActual previo = Err();
    listo(Obra::Lectura);
    Err() = previo;
    obra_ = enCurso;
}

void Conexion::alReconectar(std::function<bool()> f)
{
    if (ajenaAlTrabajo("Aviso de reconexión rechazado"))
        return;
    alReconectar_ = std::move(f);
}

bool Conexion::reconectar()
{
    if (ajenaAlTrabajo())
        return false;
    if (!perdida_) {
        if (abierta())
            return true;
        Err().fijar(ClaseError::Otro, QStringLiteral("La conexión con la base de datos no está abierta"));
        return false;
    }
    if (!puedeReconectar()) {
        fijarErrorPerdida();
        return false;
    }
    reconectando_ = true;
    const auto alSalir = qScopeGuard([this] { reconectando_ = false; });
    // This is the action's one try, whatever comes of it: a server that ends the new
    // connection again before the action's next statement gets no second one, so one
    // click never waits out the time-out once per statement.
    reintentoPermitido_ = false;
    const auto fallar = [this](const char* paso) {
        // The engine's own words go to the log; the user is told the loss.
        qWarning("%s: %s", paso, qPrintable(Err().descripcion));
        if (motor_)
            motor_->cerrar();
        perdida_ = true;
        ++perdidas_;
        return false;
    };
    if (motor_)
        motor_->cerrar();
    if (!abrirMotor(parametros_)) {
        fallar("No fue posible conectar de nuevo con el servidor de base de datos");
        fijarErrorPerdida();
        return false;
    }
    perdida_ = false;
    // The hook's statements are the connection's, not the user's: what the statement
    // that opened it does stays what its loss is told as (and what it makes, noted).
    const Obra enCurso = obra_;
    const bool aceptada = !alReconectar_ || alReconectar_();
    obra_ = enCurso;
    if (!aceptada) {
        // The hook's own reason stays, unless it was the connection again.
        const ErrorActual motivo = Err();
        fallar("La sesión no pudo restablecerse en la nueva conexión");
        Err() = motivo;
        if (motivo.clase == ClaseError::ConexionPerdida && motivo.numero == kPerdidaSesionAjena)
            // No new connection would do better: none is opened again, not even at the
            // user's next action, so the one reason is told once.
            sinRetorno_ = motivo;
        else if (motivo.clase == ClaseError::ConexionPerdida || !motivo.hay())
            fijarErrorPerdida();
        return false;
    }
    Err().limpiar();
    return true;
}

void Conexion::trasFallo()
{
    if (motor_ && motor_->abierto() && Err().clase == ClaseError::Cancelada) {
        // The user cancelled a statement: an open transaction is undone at once, whole
        // (savepoints too), and its remaining statements and its ending fail at once.
        if (profundidad_ > 0 && !anulada_) {
            anulada_ = true;
            motor_->ejecutar(QStringLiteral("ROLLBACK"), {}, nullptr, nullptr, nullptr);
            motor_->transaccionTerminada(true);
        }
        if (!motor_->abierto()) {
            marcarPerdida();
            reintentoPermitido_ = false;
        }
        fijarErrorCancelada();
        return;
    }
    if (!motor_ || (motor_->abierto() && Err().clase != ClaseError::ConexionPerdida))
        return;
    qWarning("Se perdió la conexión con el servidor de base de datos: %s", qPrintable(Err().descripcion));
    marcarPerdida();
    // The statement met the loss itself: the next try belongs to the user's next action.
    reintentoPermitido_ = false;
    fijarErrorPerdida(true);
}

QString Conexion::cadenaConexion() const
{
    if (parametros_.motor == kMotorServidor)
        return QStringLiteral("host=%1;port=%2;database=%3;uid=%4")
            .arg(parametros_.servidor)
            .arg(parametros_.puerto)
            .arg(parametros_.baseDatos, parametros_.usuario);
    return QStringLiteral("file=%1").arg(parametros_.archivo);
}

bool Conexion::ocupadaPorOtroHilo() const
{
    // While a long job runs on its worker the shared connection, and the
    // transaction it holds, are the job's alone. A job starts and ends only on the
    // interface thread, so on that thread the answer cannot change under its caller.
    return this == &gConexion && trabajoLargoEnCurso() && !enHiloDelTrabajo();
}

bool Conexion::ajenaAlTrabajo(const char* rechazo) const
{
    if (!ocupadaPorOtroHilo())
        return false;
    qWarning("%s: la conexión es del proceso en curso", rechazo);
    Err().fijar(ClaseError::Otro, QStringLiteral("La base de datos está ocupada por un proceso en curso; la operación no "
                                                 "se realizó"));
    return true;
}

bool Conexion::listo(Obra obra)
{
    if (ajenaAlTrabajo())
        return false;
    obra_ = obra;
    if (anulada_ && profundidad_ > 0) {
        fijarErrorCancelada();
        return false;
    }
    // Before a statement begun with no transaction open: has the server ended the connection?
    if (profundidad_ == 0 && !perdida_ && motor_ && motor_->perdido())
        marcarPerdida();
    if (abierta())
        return true;
    if (perdida_) {
        if (puedeReconectar())
            return reconectar();
        // A job's worker that finds the loss ends its job with it: that was this
        // action's try, as when a statement meets the loss.
        if (trabajoLargoEnCurso())
            reintentoPermitido_ = false;
        fijarErrorPerdida();
        return false;
    }
    Err().fijar(ClaseError::Otro, QStringLiteral("La conexión con la base de datos no está abierta"));
    return false;
}

namespace {

// The statement's first word, read in place (every statement is read so).
QStringView palabraInicial(QStringView sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == u'('))
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i);
}

bool es(QStringView palabra, QLatin1StringView otra)
{
    return palabra.compare(otra, Qt::CaseInsensitive) == 0;
}

// What a statement that begins with `palabra` does (WITH aside): only a write can
// leave the server having saved something whose answer never came.
bool esEscritura(QStringView palabra)
{
    static constexpr std::array<QLatin1StringView, 11> kLecturas{
        QLatin1StringView("SELECT"), QLatin1StringView("SHOW"),      QLatin1StringView("VALUES"),
        QLatin1StringView("EXPLAIN"), QLatin1StringView("TABLE"),    QLatin1StringView("SET"),
        QLatin1StringView("RESET"),   QLatin1StringView("ROLLBACK"), QLatin1StringView("SAVEPOINT"),
        QLatin1StringView("RELEASE"), QLatin1StringView("PRAGMA")};
    for (QLatin1StringView l : kLecturas)
        if (es(palabra, l))
            return false;
    return true;
}

bool caracterDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// From `i` on, past blanks and comments.
qsizetype trasBlancos(QStringView sql, qsizetype i)
{
    while (i < sql.size()) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            const qsizetype fin = sql.indexOf(u'\n', i);
            i = fin < 0 ? sql.size() : fin + 1;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype fin = sql.indexOf(u"*/", i + 2);
            i = fin < 0 ? sql.size() : fin + 2;
        } else {
            break;
        }
    }
    return i;
}

// Past the name or word at `i` (a quoted name whole); `i` itself when none is there.
qsizetype trasNombre(QStringView sql, qsizetype i)
{
    if (i < sql.size() && sql[i] == u'"') {
        const qsizetype fin = sql.indexOf(u'"', i + 1);
        return fin < 0 ? i : fin + 1;
    }
    while (i < sql.size() && caracterDeNombre(sql[i]))
        ++i;
    return i;
}

// Past the parenthesis that closes the one at `i`, over quoted texts and names
// (a doubled quote reads as two quoted pieces side by side) and comments, whose
// parentheses do not count; -1 when it is never closed.
qsizetype trasParentesis(QStringView sql, qsizetype i)
{
    int nivel = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fin = sql.indexOf(c, i + 1);
            if (fin < 0)
                return -1;
            i = fin + 1;
        } else if (sql.mid(i, 2) == u"--" || sql.mid(i, 2) == u"/*") {
            i = trasBlancos(sql, i);
        } else {
            if (c == u'(')
                ++nivel;
            else if (c == u')' && --nivel == 0)
                return i + 1;
            ++i;
        }
    }
    return -1;
}

// The statements a WITH is made of: the body of each of its CTEs, then its main
// statement, in order. None when `sql` is no WITH or its CTEs cannot be read.
QList<QStringView> partesDeWith(QStringView sql)
{
    qsizetype i = trasBlancos(sql, 0);
    const auto palabra = [&](const char* w) {
        const qsizetype fin = trasNombre(sql, i);
        if (!es(sql.mid(i, fin - i), QLatin1StringView(w)))
            return false;
        i = trasBlancos(sql, fin);
        return true;
    };
    if (!palabra("WITH"))
        return {};
    palabra("RECURSIVE");
    QList<QStringView> partes;
    for (;;) {
        const qsizetype nombre = trasNombre(sql, i);
        if (nombre == i)
            return {};
        i = trasBlancos(sql, nombre);
        if (i < sql.size() && sql[i] == u'(') {  // its columns
            const qsizetype fin = trasParentesis(sql, i);
            if (fin < 0)
                return {};
            i = trasBlancos(sql, fin);
        }
        if (!palabra("AS"))
            return {};
        palabra("NOT");
        palabra("MATERIALIZED");
        const qsizetype fin = i < sql.size() && sql[i] == u'(' ? trasParentesis(sql, i) : -1;
        if (fin < 0)
            return {};
        partes.append(sql.mid(i + 1, fin - i - 2));
        i = trasBlancos(sql, fin);
        if (i >= sql.size() || sql[i] != u',')
            break;
        i = trasBlancos(sql, i + 1);
    }
    partes.append(sql.mid(i));
    return partes;
}

// Where `nombre` appears in `sql` as a whole name (not inside a longer one).
bool nombraTabla(QStringView sql, const QString& nombre)
{
    for (qsizetype i = sql.indexOf(nombre, 0, Qt::CaseInsensitive); i >= 0;
         i = sql.indexOf(nombre, i + 1, Qt::CaseInsensitive)) {
        const qsizetype fin = i + nombre.size();
        if ((i == 0 || !caracterDeNombre(sql[i - 1])) && (fin >= sql.size() || !caracterDeNombre(sql[fin])))
            return true;
    }
    return false;
}

// The first words of a statement, as written (up to a few hundred characters).
QStringList palabrasIniciales(QStringView sql)
{
    return sql.left(200).toString().simplified().split(u' ');
}

// A table's name as the program writes it, without its schema, quotes or column list.
QString nombreDeTabla(const QString& palabra)
{
    QString nombre = palabra.section(u'(', 0, 0);
    nombre = nombre.section(u'.', -1);
    nombre.remove(u'"');
    return nombre.toLower();
}

// The table a plain write changes: INSERT INTO t, UPDATE t, DELETE FROM t,
// TRUNCATE [TABLE] t, DROP TABLE [IF EXISTS] t, and the session's own table that
// CREATE TEMP[ORARY] TABLE [IF NOT EXISTS] t makes. No table for any other form.
struct Destino {
    QString tabla;
    bool temporalNueva = false;  // made by the statement, for the session alone
    bool deLaSesion = false;     // named in the session's own schema ("pg_temp.t", "temp.t")
};

// A table's name as the program writes it (see nombreDeTabla), with the schema it names.
Destino destinoDeNombre(const QString& palabra)
{
    const QString conEsquema = palabra.section(u'(', 0, 0);
    QString esquema = conEsquema.section(u'.', 0, -2);
    esquema.remove(u'"');
    return {nombreDeTabla(conEsquema), false,
            esquema.compare(QLatin1String("pg_temp"), Qt::CaseInsensitive) == 0 ||
                esquema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0};
}

// A table the schema keeps as a work table (a report's rows, told apart by user):
// nothing the user saves is in it.
bool tablaDeTrabajo(const QString& tabla)
{
    const Tabla* t = buscarTabla(tabla);
    return t && t->esTrabajo();
}

Destino destinoDe(QStringView sql)
{
    const QStringView palabra = palabraInicial(sql);
    if (!es(palabra, QLatin1StringView("INSERT")) && !es(palabra, QLatin1StringView("UPDATE")) &&
        !es(palabra, QLatin1StringView("DELETE")) && !es(palabra, QLatin1StringView("TRUNCATE")) &&
        !es(palabra, QLatin1StringView("DROP")) && !es(palabra, QLatin1StringView("CREATE")))
        return {};
    const QStringList p = palabrasIniciales(sql);
    const auto igual = [&p](qsizetype i, const char* w) {
        return i < p.size() && p[i].compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    qsizetype i = -1;
    bool temporalNueva = false;
    if (igual(0, "CREATE") && p.size() > 1 && p[1].startsWith(QLatin1String("TEMP"), Qt::CaseInsensitive) &&
        igual(2, "TABLE")) {
        i = igual(3, "IF") ? 6 : 3;
        temporalNueva = true;
    } else if (igual(0, "INSERT") && igual(1, "INTO"))
        i = 2;
    else if (igual(0, "UPDATE"))
        i = 1;
    else if (igual(0, "DELETE") && igual(1, "FROM"))
        i = 2;
    else if (igual(0, "TRUNCATE"))
        i = igual(1, "TABLE") ? 2 : 1;
    else if (igual(0, "DROP") && igual(1, "TABLE"))
        i = igual(2, "IF") && igual(3, "EXISTS") ? 4 : 2;
    if (i < 0 || i >= p.size())
        return {};
    Destino d = destinoDeNombre(p[i]);
    d.temporalNueva = temporalNueva;
    return d;
}

}  // namespace

void Conexion::anotarTemporal(const QString& sql)
{
    const Destino d = destinoDe(sql);
    if (d.temporalNueva && !d.tabla.isEmpty())
        temporales_.insert(d.tabla, sesion_);
}

bool Conexion::temporalPerdida(const QString& sql) const
{
    // A table dropped was wanted gone: that it went with the old connection is no loss
    // (the program's clean-up drops its work tables by name, missing or not).
    if (es(palabraInicial(sql), QLatin1StringView("DROP")))
        return false;
    for (auto it = temporales_.cbegin(); it != temporales_.cend(); ++it)
        if (it.value() != sesion_ && nombraTabla(sql, it.key()))
            return true;
    return false;
}

Conexion::Obra Conexion::obraDe(QStringView sql) const
{
    const QStringView palabra = palabraInicial(sql);
    if (es(palabra, QLatin1StringView("COMMIT")) || es(palabra, QLatin1StringView("END")))
        return Obra::Confirmacion;
    if (es(palabra, QLatin1StringView("BEGIN")) || es(palabra, QLatin1StringView("START")))
        return Obra::Inicio;
    return obraDeSentencia(sql);
}

Conexion::Obra Conexion::obraDeSentencia(QStringView sql) const
{
    const QStringView palabra = palabraInicial(sql);
    if (es(palabra, QLatin1StringView("WITH"))) {
        // What it writes is what its parts write: a report's rows built from CTEs
        // (WITH … INSERT INTO rpt_…) fill a work table, two writes sent as one
        // statement write both their tables.
        const QList<QStringView> partes = partesDeWith(sql);
        // One that cannot be read is taken for the user's write: its loss never
        // then says that nothing was saved.
        if (partes.isEmpty())
            return Obra::Escritura;
        Obra obra = Obra::Lectura;
        for (QStringView parte : partes) {
            const Obra o = obraDeSentencia(parte);
            if (o == Obra::Escritura)
                return o;
            if (o == Obra::Temporal)
                obra = o;
        }
        return obra;
    }
    if (!esEscritura(palabra))
        return Obra::Lectura;
    const Destino d = destinoDe(sql);
    return d.temporalNueva || d.deLaSesion ||
                   (!d.tabla.isEmpty() && (temporales_.contains(d.tabla) || tablaDeTrabajo(d.tabla)))
               ? Obra::Temporal
               : Obra::Escritura;
}

Conexion::Obra Conexion::obraDeTabla(const QString& tabla) const
{
    const Destino d = destinoDeNombre(tabla);
    return d.deLaSesion || temporales_.contains(d.tabla) || tablaDeTrabajo(d.tabla) ? Obra::Temporal
                                                                                   : Obra::Escritura;
}

bool Conexion::abortada() const
{
    return motor_ && motor_->transaccionFallida();
}

bool Conexion::ejecutarInterno(const QString& sql, const QVariantList& parametros,
                               const std::function<bool(const Fila&)>* visitante, qint64* afectadas,
                               ColumnasResultado* columnas)
{
    if (!listo(obraDe(sql)))
        return false;
    ++enviadas;
    anotarEnvio();
    if (motor_->ejecutar(sql, parametros, visitante, afectadas, columnas)) {
        if (obra_ == Obra::Temporal)
            anotarTemporal(sql);
        anotarRespuesta(true);
        return true;
    }
    trasFallo();
    anotarRespuesta(false);
    if (Err().clase == ClaseError::TablaInexistente && temporalPerdida(sql))
        temporalesPerdidas();
    return false;
}

void Conexion::anotarEnvio()
{
    if (obra_ == Obra::Inicio && profundidad_ == 0)
        escritoEnTransaccion_ = false;
    else if (obra_ == Obra::Escritura && profundidad_ > 0)
        escritoEnTransaccion_ = true;
}

void Conexion::anotarRespuesta(bool hecha)
{
    // A reopening's own statements save nothing of the user's.
    if (reconectando_)
        return;
    // Done, or sent with its answer lost (the server may have done it); a write the
    // server refused saved nothing.
    if (!hecha && Err().clase != ClaseError::ConexionPerdida)
        return;
    if ((obra_ == Obra::Escritura && profundidad_ == 0) || (obra_ == Obra::Confirmacion && escritoEnTransaccion_))
        guardoEnAccion_ = true;
}

void Conexion::temporalesPerdidas()
{
    // The table went with the connection lost under the work: the user is told the
    // loss, and repeating the work makes the table again on this connection.
    qWarning("Tabla temporal perdida con la conexión anterior: %s", qPrintable(Err().descripcion));
    ++perdidas_;
    fijarErrorPerdida();
}

bool Conexion::ejecutar(const QString& sql, const QVariantList& parametros, qint64* afectadas)
{
    if (afectadas)
        *afectadas = 0;
    return ejecutarInterno(sql, parametros, nullptr, afectadas, nullptr);
}

bool Conexion::recorrer(const QString& sql, const QVariantList& parametros,
                        const std::function<bool(const Fila&)>& visitante)
{
    return ejecutarInterno(sql, parametros, &visitante, nullptr, nullptr);
}

bool Conexion::recorrerCursor(const QString& sql, const QVariantList& parametros,
                              const std::function<bool(const FilaCursor&)>& visitante)
{
    if (!listo(obraDe(sql)))
        return false;
    ++enviadas;
    anotarEnvio();
    if (motor_->recorrerCursor(sql, parametros, visitante)) {
        anotarRespuesta(true);
        return true;
    }
    trasFallo();
    anotarRespuesta(false);
    if (Err().clase == ClaseError::TablaInexistente && temporalPerdida(sql))
        temporalesPerdidas();
    return false;
}

Filas Conexion::consultar(const QString& sql, const QVariantList& parametros, bool* ok)
{
    Filas filas;
    const bool bien = recorrer(sql, parametros, [&](const Fila& f) {
        filas.append(f);
        return true;
    });
    if (ok)
        *ok = bien;
    if (!bien)
        filas.clear();
    return filas;
}

std::optional<Fila> Conexion::primeraFila(const QString& sql, const QVariantList& parametros, bool* ok)
{
    std::optional<Fila> fila;
    const bool bien = recorrer(sql, parametros, [&](const Fila& f) {
        fila = f;
        return false;
    });
    if (ok)
        *ok = bien;
    return bien ? fila : std::nullopt;
}

QVariant Conexion::escalar(const QString& sql, const QVariantList& parametros, bool* ok)
{
    const auto f = primeraFila(sql, parametros, ok);
    return f ? f->valor(0) : QVariant();
}

bool Conexion::columnasDe(const QString& sql, const QVariantList& parametros, ColumnasResultado& columnas)
{
    ColumnasResultado c;
    if (!ejecutarInterno(sql, parametros, nullptr, nullptr, &c))
        return false;
    columnas = c;
    return true;
}

bool Conexion::insertarFilas(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas)
{
    const Obra obra = obraDeTabla(tabla);
    if (!listo(obra))
        return false;
    for (const QVariantList& f : filas)
        if (f.size() != columnas.size()) {
            detalle::filaIncompleta();
            return false;
        }
    if (filas.isEmpty())
        return true;
    Transaccion tx(*this);
    if (!tx.iniciada())
        return false;
    // The transaction's start was the statement in course meanwhile.
    obra_ = obra;
    anotarEnvio();
    if (!motor_->insertarFilas(tabla, columnas, filas)) {
        trasFallo();
        return false;
    }
    return tx.confirmar();
}

bool Conexion::cargarFilas(const QString& tabla, const QStringList& columnas, const FuenteCarga& fuente)
{
    const Obra obra = obraDeTabla(tabla);
    if (!listo(obra))
        return false;
    Transaccion tx(*this);
    if (!tx.iniciada())
        return false;
    // The transaction's start was the statement in course meanwhile.
    obra_ = obra;
    anotarEnvio();
    if (!motor_->cargarFilas(tabla, columnas, fuente)) {
        trasFallo();
        return false;
    }
    return tx.confirmar();
}

bool Conexion::iniciarTransaccion()
{
    if (!listo(Obra::Inicio))
        return false;
    // The desktop engine takes the write lock at once, so a second writer waits
    // for it (up to its time-out) instead of failing when it first writes.
    const QString sql = profundidad_ == 0 ? motor_->inicioTransaccion()
                                          : QStringLiteral("SAVEPOINT vk_sp%1").arg(profundidad_);
    if (!ejecutar(sql)) {
        // A file the engine may only read takes no write lock; its transactions only read.
        constexpr int kSoloLectura = 8;
        if (profundidad_ > 0 || esServidor() || Err().numero != kSoloLectura || !ejecutar(QStringLiteral("BEGIN")))
            return false;
    }
    ++profundidad_;
    return true;
}

bool Conexion::confirmarTransaccion()
{
    if (ajenaAlTrabajo())
        return false;
    if (profundidad_ <= 0 || !motor_)
        return false;
    if (anulada_) {
        // Undone already when its statement was cancelled: the caller's rollback ends it.
        fijarErrorCancelada();
        return false;
    }
    if (profundidad_ == 1 && abortada()) {
        // The server has already thrown the work away: its COMMIT would end as a
        // silent rollback, so the caller is told the truth instead.
        Err().fijar(ClaseError::Otro,
                    QStringLiteral("La transacción no se confirmó porque una instrucción anterior falló"));
        confirmacionFallida();
        return false;
    }
    const QString sql = profundidad_ == 1 ? QStringLiteral("COMMIT")
                                          : QStringLiteral("RELEASE SAVEPOINT vk_sp%1").arg(profundidad_ - 1);
    if (!ejecutar(sql)) {
        if (profundidad_ == 1)
            confirmacionFallida();
        return false;
    }
    --profundidad_;
    if (profundidad_ == 0) {
        motor_->transaccionTerminada(false);
        transaccionTerminada();
    }
    return true;
}

void Conexion::confirmacionFallida()
{
    // Left open, the transaction would keep the file or its rows from every other
    // workstation, every message kept for its end would wait for ever, and no lost
    // connection could be opened again (that needs no transaction open): so it ends
    // here, whatever the caller does next. The server ends its own at a COMMIT that
    // fails; the desktop engine keeps it open after a COMMIT it could not finish (the
    // file busy, a deferred check), and only its rollback lets the file go. A
    // connection lost at the COMMIT took the transaction with it. The reason stays.
    const ErrorActual motivo = Err();
    if (motor_ && motor_->abierto() && !anulada_ && motor_->enTransaccion() &&
        !motor_->ejecutar(QStringLiteral("ROLLBACK"), {}, nullptr, nullptr, nullptr))
        qWarning("La transacción no pudo revertirse tras su confirmación fallida: %s", qPrintable(Err().descripcion));
    profundidad_ = 0;
    anulada_ = false;
    if (motor_)
        motor_->transaccionTerminada(true);
    Err() = motivo;
    transaccionTerminada();
}

bool Conexion::revertirTransaccion()
{
    if (ajenaAlTrabajo())
        return false;
    if (profundidad_ <= 0 || !motor_)
        return false;
    // The reason the work is undone stays the one the caller sees.
    const ErrorActual previo = Err();
    if (anulada_) {
        if (--profundidad_ == 0) {
            anulada_ = false;
            transaccionTerminada();
        }
        Err() = previo;
        return true;
    }
    bool ok;
    if (profundidad_ == 1) {
        ok = ejecutar(QStringLiteral("ROLLBACK"));
        --profundidad_;
        motor_->transaccionTerminada(true);
    } else {
        const QString sp = QStringLiteral("vk_sp%1").arg(profundidad_ - 1);
        ok = ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        // A failure can only have happened after the savepoint, which undid it.
        if (ok)
            motor_->vueltaAPunto();
        ok = ok && ejecutar(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        --profundidad_;
    }
    // A COMMIT whose answer was lost stays what the caller is told: the rollback
    // that follows it cannot undo what the server may have done.
    if ((ok && previo.hay()) || (previo.clase == ClaseError::ConexionPerdida && previo.numero == kPerdidaSinSaber))
        Err() = previo;
    if (profundidad_ == 0)
        transaccionTerminada();
    return ok;
}

void Conexion::alTerminarTransaccion(std::function<void()> f)
{
    // Read by the job's worker when its transaction ends.
    if (ajenaAlTrabajo("Aviso de fin de transacción rechazado"))
        return;
    finTransaccion_ = std::move(f);
}

void Conexion::transaccionTerminada()
{
    if (!finTransaccion_)
        return;
    const ErrorActual error = Err();
    finTransaccion_();
    Err() = error;
}

QStringList Conexion::tablas()
{
    QStringList r;
    const QString sql =
        esServidor()
            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    for (const Fila& f : consultar(sql))
        r.append(f.valor(0).toString());
    return r;
}

bool Conexion::existeTabla(const QString& tabla)
{
    const QString sql =
        esServidor()
            ? QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND table_name = lower(?)")
            : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
    return escalar(sql, {tabla}).isValid();
}

bool Conexion::eliminarTablaSiExiste(const QString& tabla)
{
    // The name is the program's own; it is never typed by a user.
    return ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + tabla);
}

// ---------------------------------------------------------------- Transaccion

Transaccion::Transaccion(Conexion& c) : c_(c)
{
    iniciada_ = c_.iniciarTransaccion();
}

Transaccion::~Transaccion()
{
    if (iniciada_ && !terminada_)
        c_.revertirTransaccion();
}

bool Transaccion::confirmar()
{
    if (!iniciada_ || terminada_)
        return false;
    terminada_ = true;
    if (c_.confirmarTransaccion())
        return true;
    c_.revertirTransaccion();
    return false;
}

void Transaccion::revertir()
{
    if (iniciada_ && !terminada_) {
        terminada_ = true;
        c_.revertirTransaccion();
    }
}

bool sinMetodoDePlan(Conexion& c, const char* metodo, const std::function<bool()>& trabajo)
{
    if (!c.esServidor())
        return trabajo();
    // A transaction of its own, or a savepoint inside the open one: when the work
    // fails and leaves the server's transaction aborted, going back to it undoes
    // the setting too, and the caller's next statements are planned as before.
    const bool propia = c.profundidadTransaccion() == 0;
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    const QString nombre = QLatin1String(metodo);
    bool ok = true;
    // The value in force, which may already be off (set by the caller or the session).
    const QString previo = c.escalar(QStringLiteral("SELECT current_setting(?)"), {nombre}, &ok).toString();
    if (!ok || !c.ejecutar(QStringLiteral("SET LOCAL ") + nombre + QStringLiteral(" = off")))
        return false;
    const bool hecho = trabajo();
    const ErrorActual motivo = Err();
    // set_config(…, true) is SET LOCAL with the value bound.
    c.escalar(QStringLiteral("SELECT set_config(?, ?, true)"), {nombre, previo}, &ok);
    if (hecho)
        return ok && tx.confirmar();
    if (ok && !propia)
        tx.confirmar();  // the work done stays the caller's to keep or undo, as without the setting
    else
        tx.revertir();
    Err() = motivo;
    return false;
}

}  // namespace vk
