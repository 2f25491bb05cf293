#include "Conexion.h"

#include "ErrorActual.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>

namespace vk {

Conexion gConexion;

// ---------------------------------------------------------------- Fila

Fila::Fila(std::shared_ptr<const QHash<QString, int>> indice, std::shared_ptr<const QStringList> nombres,
           QVariantList valores)
    : indice_(std::move(indice)), nombres_(std::move(nombres)), valores_(std::move(valores))
{
}

int Fila::posicion(QStringView columna) const
{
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
    const QVariant v = valor(columna);
    return !v.isValid() || v.isNull();
}

QString Fila::texto(QStringView columna) const
{
    const QVariant v = valor(columna);
    return v.isNull() ? QString() : v.toString();
}

qint64 Fila::entero(QStringView columna) const
{
    const QVariant v = valor(columna);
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
    const QVariant v = valor(columna);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Fila::logico(QStringView columna) const
{
    const QVariant v = valor(columna);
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

// ---------------------------------------------------------------- errors

void registrarErrorBD(const QSqlError& error, char motor)
{
    const QString codigo = error.nativeErrorCode();
    const QString texto = error.text();
    const QString bajo = texto.toLower();
    ClaseError clase = ClaseError::Otro;
    if (motor == kMotorServidor) {
        if (codigo == QLatin1String("42P01"))
            clase = ClaseError::TablaInexistente;
        else if (codigo.startsWith(QLatin1String("42")))
            clase = ClaseError::Sintaxis;
        else if (codigo == QLatin1String("57014") || codigo == QLatin1String("55P03") ||
                 codigo == QLatin1String("40P01"))
            clase = ClaseError::TiempoAgotado;
        else if (codigo.startsWith(QLatin1String("28")) || bajo.contains(QLatin1String("authentication")))
            clase = ClaseError::LoginFallido;
        else if (codigo.startsWith(QLatin1String("23")))
            clase = ClaseError::Restriccion;
    } else {
        if (bajo.contains(QLatin1String("no such table")))
            clase = ClaseError::TablaInexistente;
        else if (bajo.contains(QLatin1String("syntax error")) || bajo.contains(QLatin1String("no such column")) ||
                 bajo.contains(QLatin1String("no such function")))
            clase = ClaseError::Sintaxis;
        else if (codigo == QLatin1String("5") || codigo == QLatin1String("6") ||
                 bajo.contains(QLatin1String("database is locked")))
            clase = ClaseError::TiempoAgotado;
        else if (codigo == QLatin1String("19") || bajo.contains(QLatin1String("constraint")))
            clase = ClaseError::Restriccion;
    }
    bool okNum = false;
    const int numero = codigo.toInt(&okNum);
    Err().fijar(clase, texto.trimmed(), okNum ? numero : -1);
}

// ---------------------------------------------------------------- Conexion

namespace {
QAtomicInt gSiguienteConexion(0);
}

Conexion::Conexion()
    : nombre_(QStringLiteral("vakelor_%1").arg(gSiguienteConexion.fetchAndAddRelaxed(1)))
{
}

Conexion::~Conexion()
{
    cerrar();
}

QSqlDatabase Conexion::baseDatos() const
{
    return QSqlDatabase::database(nombre_, false);
}

bool Conexion::abierta() const
{
    return registrada_ && baseDatos().isOpen();
}

bool Conexion::abrir(const ParametrosConexion& p)
{
    cerrar();
    Err().limpiar();
    parametros_ = p;
    profundidad_ = 0;
    registrada_ = true;
    if (!abrirDriver()) {
        cerrar();
        return false;
    }
    const int ms = qMax(1, p.tiempoEsperaSeg) * 1000;
    bool ok;
    if (esServidor()) {
        ok = ejecutar(QStringLiteral("SET statement_timeout = %1").arg(ms)) &&
             ejecutar(QStringLiteral("SET client_min_messages = warning"));
    } else {
        // Referential integrity refuses deletes of rows in use, as on the server.
        ok = ejecutar(QStringLiteral("PRAGMA foreign_keys = ON"));
        if (ok)
            ejecutar(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    if (!ok)
        cerrar();
    return ok;
}

bool Conexion::abrirDriver()
{
    const ParametrosConexion& p = parametros_;
    const bool servidor = p.motor == kMotorServidor;
    QSqlDatabase db = QSqlDatabase::addDatabase(servidor ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                nombre_);
    if (!db.isValid()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No está disponible el controlador de base de datos"));
        return false;
    }
    if (servidor) {
        db.setHostName(p.servidor);
        db.setPort(p.puerto);
        db.setDatabaseName(p.baseDatos);
        db.setUserName(p.usuario);
        db.setPassword(p.clave);
        db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(qMax(1, p.tiempoEsperaSeg)));
    } else {
        db.setDatabaseName(p.archivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(1, p.tiempoEsperaSeg) * 1000));
    }
    if (db.open())
        return true;
    registrarErrorBD(db.lastError(), p.motor);
    if (servidor && Err().clase == ClaseError::Otro) {
        const QString t = db.lastError().text();
        for (const char* marca : {"password", "authentication", "role \""})
            if (t.contains(QLatin1String(marca), Qt::CaseInsensitive))
                Err().clase = ClaseError::LoginFallido;
    }
    return false;
}

void Conexion::cerrar()
{
    // A connection never opened (or already closed) does not touch the driver
    // registry, which may be gone when a global connection is destroyed at exit.
    if (!registrada_)
        return;
    registrada_ = false;
    if (!pendientes_.empty()) {
        // Leaving an aborted transaction first lets the server free what the queries prepared.
        if (abortada_ && baseDatos().isOpen())
            QSqlQuery(baseDatos()).exec(QStringLiteral("ROLLBACK"));
        pendientes_.clear();
    }
    abortada_ = false;
    if (QSqlDatabase::contains(nombre_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(nombre_, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(nombre_);
    }
    profundidad_ = 0;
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

std::unique_ptr<QSqlQuery> Conexion::nuevaConsulta() const
{
    return std::make_unique<QSqlQuery>(baseDatos());
}

void Conexion::registrarFallo(const QSqlError& error)
{
    registrarErrorBD(error, motor());
    if (esServidor() && profundidad_ > 0)
        abortada_ = true;
}

void Conexion::soltar(std::unique_ptr<QSqlQuery> q)
{
    // Destroying the query makes the driver free its prepared statement, which the
    // server refuses (with a warning, leaving it behind) while the transaction is aborted.
    if (abortada_)
        pendientes_.push_back(std::move(q));
}

void Conexion::liberarPendientes()
{
    abortada_ = false;
    pendientes_.clear();
}

bool Conexion::prepararYEjecutar(QSqlQuery& q, const QString& sql, const QVariantList& parametros)
{
    if (!abierta()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("La conexión con la base de datos no está abierta"));
        return false;
    }
    // On the server a forward-only query streams its rows, and any other statement run
    // while they are read (a visitor that writes) would drop the rest; read them whole there.
    q.setForwardOnly(!esServidor());
    if (parametros.isEmpty()) {
        if (!q.exec(sql)) {
            registrarFallo(q.lastError());
            return false;
        }
        return true;
    }
    if (!q.prepare(sql)) {
        registrarFallo(q.lastError());
        return false;
    }
    for (int i = 0; i < parametros.size(); ++i)
        q.bindValue(i, parametros[i]);
    if (!q.exec()) {
        registrarFallo(q.lastError());
        return false;
    }
    return true;
}

bool Conexion::ejecutar(const QString& sql, const QVariantList& parametros, qint64* afectadas)
{
    auto q = nuevaConsulta();
    const bool ok = prepararYEjecutar(*q, sql, parametros);
    if (afectadas)
        *afectadas = ok ? q->numRowsAffected() : 0;
    soltar(std::move(q));
    return ok;
}

bool Conexion::recorrer(const QString& sql, const QVariantList& parametros,
                        const std::function<bool(const Fila&)>& visitante)
{
    auto consulta = nuevaConsulta();
    QSqlQuery& q = *consulta;
    // A visitor's own statement may fail and abort the transaction while this query is open.
    const auto alSalir = qScopeGuard([&] { soltar(std::move(consulta)); });
    if (!prepararYEjecutar(q, sql, parametros))
        return false;
    const QSqlRecord rec = q.record();
    auto nombres = std::make_shared<QStringList>();
    auto indice = std::make_shared<QHash<QString, int>>();
    for (int i = 0; i < rec.count(); ++i) {
        nombres->append(rec.fieldName(i));
        const QString clave = rec.fieldName(i).toLower();
        if (!indice->contains(clave))  // the first of two equal names wins, as in the original
            indice->insert(clave, i);
    }
    std::shared_ptr<const QHash<QString, int>> ci = indice;
    std::shared_ptr<const QStringList> cn = nombres;
    while (q.next()) {
        QVariantList valores;
        valores.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            valores.append(q.value(i));
        if (!visitante(Fila(ci, cn, std::move(valores))))
            break;
    }
    if (q.lastError().isValid()) {
        registrarFallo(q.lastError());
        return false;
    }
    return true;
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

bool Conexion::columnasDe(const QString& sql, const QVariantList& parametros, QSqlRecord& columnas)
{
    auto q = nuevaConsulta();
    const bool ok = prepararYEjecutar(*q, sql, parametros);
    if (ok)
        columnas = q->record();
    soltar(std::move(q));
    return ok;
}

bool Conexion::iniciarTransaccion()
{
    const QString sql = profundidad_ == 0 ? QStringLiteral("BEGIN")
                                          : QStringLiteral("SAVEPOINT vk_sp%1").arg(profundidad_);
    if (!ejecutar(sql))
        return false;
    ++profundidad_;
    return true;
}

bool Conexion::confirmarTransaccion()
{
    if (profundidad_ <= 0)
        return false;
    if (profundidad_ == 1 && abortada_) {
        // The server has already thrown the work away: its COMMIT would end as a
        // silent rollback, so the caller is told the truth instead.
        ejecutar(QStringLiteral("ROLLBACK"));
        liberarPendientes();
        --profundidad_;
        Err().fijar(ClaseError::Otro,
                    QStringLiteral("La transacción no se confirmó porque una instrucción anterior falló"));
        return false;
    }
    const QString sql = profundidad_ == 1 ? QStringLiteral("COMMIT")
                                          : QStringLiteral("RELEASE SAVEPOINT vk_sp%1").arg(profundidad_ - 1);
    if (!ejecutar(sql))
        return false;
    --profundidad_;
    // Committing an aborted transaction ends it as a rollback.
    if (profundidad_ == 0)
        liberarPendientes();
    return true;
}

bool Conexion::revertirTransaccion()
{
    if (profundidad_ <= 0)
        return false;
    bool ok;
    if (profundidad_ == 1) {
        ok = ejecutar(QStringLiteral("ROLLBACK"));
        liberarPendientes();
    } else {
        const QString sp = QStringLiteral("vk_sp%1").arg(profundidad_ - 1);
        ok = ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        // A failure can only have happened after the savepoint, which undid it.
        if (ok)
            liberarPendientes();
        ok = ok && ejecutar(QStringLiteral("RELEASE SAVEPOINT ") + sp);
    }
    --profundidad_;
    return ok;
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

}  // namespace vk
