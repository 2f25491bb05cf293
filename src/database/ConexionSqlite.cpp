// The desktop engine through SQLite's own C library.
#include "ConexionMotor.h"
#include "ErrorActual.h"
#include "UnidadRed.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <QTime>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace vk::detalle {

// How a value is bound: the same rules as the values the program always bound
// (a null string or an invalid date is NULL, an empty string is '').
bool esValorNulo(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    default: return false;
    }
}

QString mensajeBloqueo(const QString& detalle)
{
    // The engine's own words are English and say nothing the user can act on: they go
    // to the log. What holds the file or the row may be another workstation's reading
    // as well as its saving.
    qWarning("Base de datos ocupada: %s", qPrintable(detalle));
    return QStringLiteral("La base de datos está ocupada: otra estación de trabajo la está usando y no la dejó "
                          "libre a tiempo. Intente de nuevo en unos momentos.");
}

QString mensajeClaveRepetida(const QString& detalle)
{
    qWarning("Clave repetida: %s", qPrintable(detalle));
    return QStringLiteral("Ese código ya está guardado en la base de datos: otra estación de trabajo acaba de "
                          "guardarlo");
}

namespace {

constexpr int kMaxSentencias = 200;

ClaseError claseSqlite(int extendido, const QString& texto, bool alPreparar)
{
    switch (extendido & 0xff) {
    case SQLITE_ERROR:
        // The engine gives every fault of a statement's text this one code.
        if (texto.startsWith(QLatin1String("no such table")))
            return ClaseError::TablaInexistente;
        if (alPreparar || texto.startsWith(QLatin1String("no such")))
            return ClaseError::Sintaxis;
        return ClaseError::Otro;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ClaseError::Bloqueo;
    case SQLITE_INTERRUPT: return ClaseError::TiempoAgotado;
    case SQLITE_CONSTRAINT:
        // The schema checks declared sizes with length(column) <= size.
        if (extendido == SQLITE_CONSTRAINT_CHECK && texto.contains(QLatin1String("length("), Qt::CaseInsensitive))
            return ClaseError::ValorInvalido;
        return ClaseError::Restriccion;
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: return ClaseError::ValorInvalido;
    default: return ClaseError::Otro;
    }
}

// The column names as the program always saw them: no quotes, no table prefix.
QString nombreColumna(const char* nombre)
{
    QString n = QString::fromUtf8(nombre ? nombre : "");
    n.remove(QLatin1Char('"'));
    const qsizetype punto = n.lastIndexOf(QLatin1Char('.'));
    return punto >= 0 ? n.mid(punto + 1) : n;
}

QMetaType::Type tipoDeclarado(const char* decl)
{
    const QString t = QString::fromUtf8(decl ? decl : "").toLower();
    if (t == QLatin1String("integer") || t == QLatin1String("int"))
        return QMetaType::Int;
    if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("real") ||
        t.startsWith(QLatin1String("numeric")))
        return QMetaType::Double;
    if (t == QLatin1String("blob"))
        return QMetaType::QByteArray;
    if (t == QLatin1String("boolean") || t == QLatin1String("bool"))
        return QMetaType::Bool;
    return QMetaType::QString;
}

bool soloEspacios(const char* p)
{
    for (; p && *p; ++p)
        if (!(*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';'))
            return false;
    return true;
}

class MotorSqlite final : public Motor {
public:
    ~MotorSqlite() override { cerrar(); }

    bool abrir(const ParametrosConexion& p) override
    {
        const QByteArray archivo = p.archivo.toUtf8();
        const int rc = sqlite3_open_v2(archivo.constData(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            fallo(rc, false);
            cerrar();
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        parametros_ = p;
        limiteMs_ = qMax(1, p.tiempoEsperaSeg) * 1000;
        // The file held by another workstation is waited for by the program's own
        // wait (avanzar), never inside the library where nothing else can run.
        sqlite3_busy_handler(db_, &MotorSqlite::ocupado, this);
        // Referential integrity refuses deletes of rows in use, as on the server.
        if (!ejecutar(QStringLiteral("PRAGMA foreign_keys = ON"), {}, nullptr, nullptr, nullptr)) {
            cerrar();
            return false;
        }
        if (!elegirDiario(p)) {
            const ErrorActual motivo = Err();
            cerrar();
            Err() = motivo;
            return false;
        }
        // A window reads a person, then a vaccine's schedule and lots, then the next person:
        // with the library's 2 MB of pages each step pushes the others' pages out and they
        // are read from the file again. 64 MB keeps a large registry's working pages.
        ejecutar(QStringLiteral("PRAGMA cache_size = -65536"), {}, nullptr, nullptr, nullptr);
        return true;
    }

    // WAL lets the file's readers and its one writer work at once, but only among
    // programs of one computer: its index lives in memory that the programs share,
    // which a network file system does not share between computers. On a shared
    // folder the file is kept in rollback-journal mode, which needs only the file
    // system's own locks. The mode is the file's, kept across openings, and changes
    // only while no other program has the file open (this asks without waiting):
    // otherwise it stays as it is. On a local disk both modes are safe, and WAL is
    // asked for again at the next opening. A file found on a share in WAL mode that
    // cannot be changed (a program on the computer that holds the folder opened it
    // from its own disk) could be damaged from here: the opening is refused.
    bool elegirDiario(const ParametrosConexion& p)
    {
        const ErrorActual previo = Err();
        const bool red = enUnidadDeRed(p.archivo);
        sinEspera_ = true;
        const auto alSalir = qScopeGuard([this] { sinEspera_ = false; });
        // The connection learns the file's mode when it first reads the file.
        ejecutar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), {}, nullptr, nullptr, nullptr);
        ejecutar(red ? QStringLiteral("PRAGMA journal_mode = DELETE") : QStringLiteral("PRAGMA journal_mode = WAL"), {},
                 nullptr, nullptr, nullptr);
        QString modo;
        const Visitante leer = [&modo](const Fila& f) {
            modo = f.texto(0).toLower();
            return false;
        };
        ejecutar(QStringLiteral("PRAGMA journal_mode"), {}, &leer, nullptr, nullptr);
        Err() = previo;
        if (red && modo == QLatin1String("wal")) {
            Err().fijar(ClaseError::Otro,
                        QStringLiteral("La base de datos %1 está en una carpeta compartida de la red y otro programa "
                                       "la tiene abierta en modo WAL, que solo sirve entre programas de un mismo "
                                       "equipo: usarla así desde otro equipo podría dañarla. Cierre VAKELOR en los "
                                       "demás equipos, también en el que guarda la carpeta, y ábrala de nuevo; cada "
                                       "equipo debe abrirla desde la carpeta compartida.")
                            .arg(nombreArchivo()));
            return false;
        }
        if (modo != QLatin1String("wal") && !red)
            qWarning("La base de datos %s sigue en modo %s: otro programa la tenía abierta", qPrintable(p.archivo),
                     qPrintable(modo));
        return true;
    }

    void cerrar() override
    {
        for (Sentencia* s : std::as_const(cache_)) {
            sqlite3_finalize(s->st);
            delete s;
        }
        cache_.clear();
        porDireccion_.clear();
        if (db_) {
            // An open transaction is rolled back by the library.
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }

    void* manejador() const override { return db_; }
    bool abierto() const override { return db_ != nullptr; }

    void fijarTiempoEspera(int segundos) override { limiteMs_ = qMax(0, segundos) * 1000; }

    QString inicioTransaccion() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool enTransaccion() const override { return db_ && !sqlite3_get_autocommit(db_); }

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
        Sentencia* s = nullptr;
        Sentencia temporal;
        // Most statements come from one constant string: found by its address first.
        // The entry holds a copy sharing that text, so while it lives no other text
        // can sit at the same address (text made with fromRawData is never a statement).
        Sentencia* directa = porDireccion_.value(sql.constData());
        if (directa && directa->clave.constData() == sql.constData() && directa->clave.size() == sql.size() &&
            !directa->enUso) {
            s = directa;
        } else if (auto it = cache_.find(sql); it != cache_.end() && !(*it)->enUso) {
            s = *it;
            if (s->clave.constData() == sql.constData())
                porDireccion_.insert(sql.constData(), s);
        } else {
            // A statement already being stepped (a visitor running the same text) gets one of its own.
            const bool guardar = !cache_.contains(sql) && primeraPalabra(sql) != QLatin1String("CREATE") &&
                                 primeraPalabra(sql) != QLatin1String("DROP");
            sqlite3_stmt* st = nullptr;
            if (!preparar(sql, guardar, &st))
                return false;
            if (!st)  // nothing but blanks or comments
                return true;
            if (guardar) {
                s = new Sentencia;
                s->st = st;
                s->uso = ++reloj_;
                s->clave = sql;
                cache_.insert(sql, s);
                porDireccion_.insert(sql.constData(), s);
                podar();
            } else {
                temporal.st = st;
                s = &temporal;
            }
        }
        s->uso = ++reloj_;
        s->enUso = true;
        // The bound texts in the file's encoding, kept until the statement is reset.
        Textos textos;
        const auto alSalir = qScopeGuard([&] {
            sqlite3_reset(s->st);
            s->enUso = false;
            if (s == &temporal)
                sqlite3_finalize(temporal.st);
        });
        if (!ligar(s->st, parametros, textos))
            return false;
        int rc = avanzar(s->st);
        // Described after the first step: a kept statement whose tables changed (a column
        // added, say) is prepared again by the library only when it is stepped.
        if (columnas) {
            columnas->clear();
            for (int i = 0; i < sqlite3_column_count(s->st); ++i)
                columnas->append({nombreColumna(sqlite3_column_name(s->st, i)),
                                  tipoDeclarado(sqlite3_column_decltype(s->st, i))});
        }
        if (rc == SQLITE_ROW && cursor) {
            const FilaSqlite fila(s->st);
            while (rc == SQLITE_ROW) {
                if (!(*cursor)(fila))
                    return true;
                rc = sqlite3_step(s->st);
            }
        } else if (rc == SQLITE_ROW && visitante) {
            // The statement may have been prepared again by the library after a change
            // of its tables: its columns are read anew then.
            const int veces = sqlite3_stmt_status(s->st, SQLITE_STMTSTATUS_REPREPARE, 0);
            if (!s->indice.indice || veces != s->repreparada) {
                QStringList nombres;
                for (int i = 0; i < sqlite3_column_count(s->st); ++i)
                    nombres.append(nombreColumna(sqlite3_column_name(s->st, i)));
                s->indice = IndiceColumnas::de(nombres);
                s->repreparada = veces;
            }
            const IndiceColumnas indice = s->indice;
            const int n = int(indice.nombres->size());
            while (rc == SQLITE_ROW) {
                QVariantList valores;
                valores.reserve(n);
                for (int i = 0; i < n; ++i)
                    valores.append(valor(s->st, i));
                if (!(*visitante)(Fila(indice.indice, indice.nombres, std::move(valores))))
                    return true;
                rc = sqlite3_step(s->st);
            }
        } else {
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(s->st);
        }
        if (rc != SQLITE_DONE) {
            fallo(rc, false);
            return false;
        }
        if (afectadas)
            *afectadas = sqlite3_changes64(db_);
        return true;
    }

    bool insertarFilas(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas) override
    {
        sqlite3_stmt* st = nullptr;
        if (!preparar(sentenciaCarga(tabla, columnas), false, &st))
            return false;
        const auto alSalir = qScopeGuard([&] { sqlite3_finalize(st); });
        for (const QVariantList& fila : filas) {
            Textos textos;
            if (!ligar(st, fila, textos))
                return false;
            const int rc = avanzar(st);
            if (rc != SQLITE_DONE) {
                fallo(rc, false);
                sqlite3_reset(st);
                return false;
            }
            sqlite3_reset(st);
        }
        return true;
    }

    bool cargarFilas(const QString& tabla, const QStringList& columnas, const FuenteCarga& fuente) override
    {
        sqlite3_stmt* st = nullptr;
        if (!preparar(sentenciaCarga(tabla, columnas), false, &st))
            return false;
        const auto alSalir = qScopeGuard([&] { sqlite3_finalize(st); });
        // Each value is bound as it comes; the texts stay the caller's until the step.
        struct Ligador final : FilaCarga {
            sqlite3_stmt* st = nullptr;
            int n = 0;
            int rc = SQLITE_OK;
            void poner(int r)
            {
                ++n;
                if (rc == SQLITE_OK)
                    rc = r;
            }
            void nulo() override { poner(sqlite3_bind_null(st, n + 1)); }
            void texto(QByteArrayView t) override
            {
                // A null pointer would bind NULL: an empty text is ''.
                poner(sqlite3_bind_text(st, n + 1, t.isEmpty() ? "" : t.data(), int(t.size()), SQLITE_STATIC));
            }
            void entero(qint64 v) override { poner(sqlite3_bind_int64(st, n + 1, v)); }
            void real(double v) override { poner(sqlite3_bind_double(st, n + 1, v)); }
        } ligador;
        ligador.st = st;
        for (;;) {
            ligador.n = 0;
            if (!fuente(ligador))
                return true;
            if (ligador.n != columnas.size()) {
                filaIncompleta();
                return false;
            }
            const int rc = ligador.rc == SQLITE_OK ? avanzar(st) : ligador.rc;
            if (rc != SQLITE_DONE) {
                fallo(rc, false);
                sqlite3_reset(st);
                return false;
            }
            sqlite3_reset(st);
        }
    }

private:
    static QString sentenciaCarga(const QString& tabla, const QStringList& columnas)
    {
        return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") +
               QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    struct Sentencia {
        QString clave;
        sqlite3_stmt* st = nullptr;
        IndiceColumnas indice;
        int repreparada = 0;
        bool enUso = false;
        quint64 uso = 0;
    };

    // The first step of a statement. When another connection holds the file, the
    // library calls ocupado(), which waits no longer than the slice it is given: the
    // step then gives up as busy and is stepped again, so that the wait runs where
    // the installed wait puts it (a window's worker too: the connection is opened
    // without the library's mutex, which allows any one thread at a time) and its
    // Cancelar is heard. A step is taken again only where the library allows it: a
    // statement outside a transaction, or the COMMIT, which stays open when it
    // fails as busy; these gave up before doing anything. Inside a transaction
    // (which already holds the write lock, taken at its start) any other statement
    // fails at once, for the caller to roll back. The wait lasts at most the
    // time-out in force (none: no limit); a cancelled one fails with
    // kSqliteCancelada, having written nothing.
    int avanzar(sqlite3_stmt* st)
    {
        // What the wait needs is worked out only when the file is found busy: most
        // steps (a bulk load's rows) never are.
        espera_ = Espera{};
        espera_.st = st;
        espera_.fueraDeTransaccion = sqlite3_get_autocommit(db_) != 0;
        int rc = sqlite3_step(st);
        if (!espera_.rendida)
            return rc;
        std::atomic<bool> cancelar{false};
        espera_.cancelar = &cancelar;
        bool hecho = false;
        // Only the step's result and the wait's state are touched here: the error is
        // set afterwards on the thread that runs the statement (Err() is each thread's).
        const auto paso = [&](int ms) {
            if (hecho)
                return true;
            espera_.rendida = false;
            espera_.tramo = ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
            rc = sqlite3_step(st);
            hecho = !espera_.rendida;
            return hecho;
        };
        crearEsperaSentencia(parametros_)->esperar(paso, cancelar, espera_.plazo);
        // The wait ends only once paso() has said so; a wait that returned early is ended here.
        while (!paso(-1)) {
        }
        espera_.cancelar = nullptr;
        return espera_.cancelada ? kSqliteCancelada : rc;
    }

    static bool esConfirmacion(sqlite3_stmt* st)
    {
        const QString palabra = primeraPalabra(QString::fromUtf8(sqlite3_sql(st)));
        return palabra == QLatin1String("COMMIT") || palabra == QLatin1String("END");
    }

    // The library's busy handler: true (non-zero) to wait a little more and try again.
    static int ocupado(void* motor, int /*veces*/)
    {
        auto* m = static_cast<MotorSqlite*>(motor);
        Espera& e = m->espera_;
        if (!e.vista) {
            // The statement's first time busy: its bound runs from now, and the
            // first step gives up at once, for the installed wait to take over.
            e.vista = true;
            e.reintentable = !m->sinEspera_ && (e.fueraDeTransaccion || esConfirmacion(e.st));
            e.plazo = m->limiteMs_ > 0 ? QDeadlineTimer(m->limiteMs_) : QDeadlineTimer(QDeadlineTimer::Forever);
            e.tramo = QDeadlineTimer(0);
        }
        if (e.cancelar && e.cancelar->load()) {
            e.cancelada = true;
            e.rendida = false;
            return 0;
        }
        if (e.plazo.hasExpired() || !e.reintentable)
            return 0;
        if (e.tramo.hasExpired()) {
            e.rendida = true;
            return 0;
        }
        qint64 ms = 10;
        if (!e.plazo.isForever())
            ms = qMin(ms, e.plazo.remainingTime());
        if (!e.tramo.isForever())
            ms = qMin(ms, e.tramo.remainingTime());
        QThread::msleep(ulong(qMax<qint64>(1, ms)));
        return 1;
    }

    void fallo(int rc, bool alPreparar)
    {
        if (rc == kSqliteCancelada) {
            Err().fijar(ClaseError::Cancelada,
                        QStringLiteral("Se canceló la espera de la base de datos %1").arg(nombreArchivo()));
            return;
        }
        const int extendido = db_ ? sqlite3_extended_errcode(db_) : rc;
        const QString texto = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        const ClaseError clase = claseSqlite(extendido, texto, alPreparar);
        if (extendido == SQLITE_CONSTRAINT_UNIQUE || extendido == SQLITE_CONSTRAINT_PRIMARYKEY) {
            Err().fijar(clase, mensajeClaveRepetida(texto), kClaveRepetida);
            return;
        }
        Err().fijar(clase, clase == ClaseError::Bloqueo ? mensajeBloqueo(texto) : texto, extendido & 0xff);
    }

    bool preparar(const QString& sql, bool persistente, sqlite3_stmt** st)
    {
        const QByteArray texto = sql.toUtf8();
        const char* resto = nullptr;
        const int rc = sqlite3_prepare_v3(db_, texto.constData(), int(texto.size()),
                                          persistente ? SQLITE_PREPARE_PERSISTENT : 0, st, &resto);
        if (rc != SQLITE_OK) {
            fallo(rc, true);
            return false;
        }
        if (!soloEspacios(resto)) {
            sqlite3_finalize(*st);
            *st = nullptr;
            Err().fijar(ClaseError::Sintaxis, QStringLiteral("No se puede ejecutar más de una instrucción a la vez"),
                        SQLITE_ERROR);
            return false;
        }
        return true;
    }

    using Textos = QVarLengthArray<QByteArray, 8>;

    // `textos` keeps the texts bound in place until the statement is reset.
    bool ligar(sqlite3_stmt* st, const QVariantList& parametros, Textos& textos)
    {
        if (sqlite3_bind_parameter_count(st) != parametros.size()) {
            Err().fijar(ClaseError::Sintaxis,
                        QStringLiteral("La instrucción espera %1 valores y recibió %2")
                            .arg(sqlite3_bind_parameter_count(st))
                            .arg(parametros.size()),
                        SQLITE_RANGE);
            return false;
        }
        for (int i = 0; i < parametros.size(); ++i) {
            const QVariant& v = parametros[i];
            const int n = i + 1;
            int rc;
            if (esValorNulo(v)) {
                rc = sqlite3_bind_null(st, n);
            } else {
                switch (v.typeId()) {
                case QMetaType::QString: {
                    const QString& t = *static_cast<const QString*>(v.constData());
                    if (QStringView(t).isValidUtf16()) {
                        // Given in the file's encoding: the library would otherwise convert
                        // it itself, into memory of its own, at every bind.
                        textos.append(t.toUtf8());
                        const QByteArray& b = textos.last();
                        rc = sqlite3_bind_text(st, n, b.constData(), int(b.size()), SQLITE_STATIC);
                    } else {
                        // The list outlives the step: the text is read in place.
                        rc = sqlite3_bind_text16(st, n, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_STATIC);
                    }
                    break;
                }
                case QMetaType::Bool:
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
                case QMetaType::UChar: rc = sqlite3_bind_int64(st, n, v.toLongLong()); break;
                case QMetaType::Double:
                case QMetaType::Float: rc = sqlite3_bind_double(st, n, v.toDouble()); break;
                case QMetaType::QByteArray: {
                    const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
                    rc = sqlite3_bind_blob(st, n, b.constData(), int(b.size()), SQLITE_STATIC);
                    break;
                }
                case QMetaType::QDateTime: rc = ligarTexto(st, n, v.toDateTime().toString(Qt::ISODateWithMs)); break;
                case QMetaType::QTime: rc = ligarTexto(st, n, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))); break;
                default: rc = ligarTexto(st, n, v.toString()); break;
                }
            }
            if (rc != SQLITE_OK) {
                fallo(rc, false);
                return false;
            }
        }
        return true;
    }

    static int ligarTexto(sqlite3_stmt* st, int n, const QString& t)
    {
        return sqlite3_bind_text16(st, n, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }

    // The value as the program has always received it: integers as qlonglong, reals
    // as double, text as QString and NULL as a null QString.
    static QVariant valor(sqlite3_stmt* st, int i)
    {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
        case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB: {
            const void* b = sqlite3_column_blob(st, i);
            return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
        }
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(textoDeUtf8(t, sqlite3_column_bytes(st, i)));
        }
        }
    }

    // The row under the statement, read in place: integers and text straight from
    // the library, anything else through the value the generic row would hold.
    // Each reading fetches the column's value once and asks it its type and
    // content (the single-threaded connection may read an unprotected value).
    class FilaSqlite final : public FilaCursor {
    public:
        explicit FilaSqlite(sqlite3_stmt* st) : st_(st), n_(sqlite3_column_count(st)) {}
        int columnas() const override { return n_; }
        bool esNulo(int i) const override { return tipo(en(i)) == SQLITE_NULL; }
        QString texto(int i) const override
        {
            sqlite3_value* v = en(i);
            switch (tipo(v)) {
            case SQLITE_NULL: return QString();
            case SQLITE_TEXT:
                return textoDeUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
            default: return Fila::textoDe(valor(st_, i));
            }
        }
        qint64 entero(int i) const override
        {
            sqlite3_value* v = en(i);
            switch (tipo(v)) {
            case SQLITE_NULL: return 0;
            case SQLITE_INTEGER: return sqlite3_value_int64(v);
            default: return Fila::enteroDe(valor(st_, i));
            }
        }
        bool logico(int i) const override
        {
            sqlite3_value* v = en(i);
            switch (tipo(v)) {
            case SQLITE_NULL: return false;
            case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
            default: return Fila::logicoDe(valor(st_, i));
            }
        }
        double real(int i) const override
        {
            sqlite3_value* v = en(i);
            switch (tipo(v)) {
            case SQLITE_NULL: return 0.0;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: return sqlite3_value_double(v);
            default: return Fila::realDe(valor(st_, i));
            }
        }

    private:
        // A position past the columns has no value and reads as NULL.
        sqlite3_value* en(int i) const { return i >= 0 && i < n_ ? sqlite3_column_value(st_, i) : nullptr; }
        static int tipo(sqlite3_value* v) { return v ? sqlite3_value_type(v) : SQLITE_NULL; }
        sqlite3_stmt* st_;
        int n_;
    };

    // Keeps the cache bounded: the statements used longest ago go first.
    void podar()
    {
        while (cache_.size() > kMaxSentencias) {
            auto viejo = cache_.end();
            for (auto it = cache_.begin(); it != cache_.end(); ++it)
                if (!(*it)->enUso && (viejo == cache_.end() || (*it)->uso < (*viejo)->uso))
                    viejo = it;
            if (viejo == cache_.end())
                return;
            if (porDireccion_.value((*viejo)->clave.constData()) == *viejo)
                porDireccion_.remove((*viejo)->clave.constData());
            sqlite3_finalize((*viejo)->st);
            delete *viejo;
            cache_.erase(viejo);
        }
    }

    QString nombreArchivo() const { return QFileInfo(parametros_.archivo).fileName(); }

    // The wait of the statement being stepped, read by the busy handler on the
    // thread that steps it.
    struct Espera {
        sqlite3_stmt* st = nullptr;
        bool fueraDeTransaccion = false;
        bool vista = false;    // found busy: the fields below are set
        QDeadlineTimer plazo;  // the time-out in force
        QDeadlineTimer tramo;  // the slice the wait gave this step
        std::atomic<bool>* cancelar = nullptr;
        bool reintentable = false;
        bool rendida = false;    // the step gave up at the slice's end: step it again
        bool cancelada = false;  // the user's Cancelar ended it
    };
    // No code of the library's: the step that met the user's Cancelar.
    static constexpr int kSqliteCancelada = -1;

    sqlite3* db_ = nullptr;
    ParametrosConexion parametros_;
    int limiteMs_ = 60000;  // the time-out in force, 0 for none
    Espera espera_;
    bool sinEspera_ = false;  // a busy file fails the statement at once
    QHash<QString, Sentencia*> cache_;
    QHash<const QChar*, Sentencia*> porDireccion_;
    quint64 reloj_ = 0;
};

}  // namespace

std::unique_ptr<Motor> crearMotorSqlite()
{
    return std::make_unique<MotorSqlite>();
}

}  // namespace vk::detalle
