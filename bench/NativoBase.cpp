#include "NativoBase.h"

#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "Mantenimiento.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace vk::bench {

namespace {
// A step of a set-up failed: its benchmarks may never have been registered, so the
// run fails even when every benchmark that ran ended well.
bool gPreparacionFallida = false;
}  // namespace

bool fallo(const char* donde)
{
    std::fprintf(stderr, "%s: %s\n", donde, qPrintable(Err().descripcion));
    gPreparacionFallida = true;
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

int personasPedidas(int porDefecto)
{
    bool ok = false;
    const int personas = qEnvironmentVariableIntValue("VAKELOR_BENCH_PERSONAS", &ok);
    return ok && personas > 0 ? personas : porDefecto;
}

std::vector<RegistroPedido> registrosPedidos(const QString& carpeta, BasesServidor& bases, const QString& prefijo)
{
    std::vector<RegistroPedido> r;
    const QByteArray soloMotor = qgetenv("VAKELOR_BENCH_MOTOR");
    if (soloMotor.isEmpty() || soloMotor == "A") {
        RegistroPedido escritorio{kMotorEscritorio, {}};
        escritorio.registro.archivo = QDir(carpeta).filePath(QStringLiteral("registro.db"));
        escritorio.registro.tiempoEsperaSeg = 3600;
        r.push_back(escritorio);
    }
    if (const auto p = servidor(); p && (soloMotor.isEmpty() || soloMotor == "S")) {
        bases.admin = *p;
        bases.admin.baseDatos = QStringLiteral("postgres");
        const QString base = QStringLiteral("%1_%2").arg(prefijo).arg(QCoreApplication::applicationPid());
        if (bases.crear(base)) {
            RegistroPedido s{kMotorServidor, *p};
            s.registro.baseDatos = base;
            s.registro.tiempoEsperaSeg = 3600;
            r.push_back(s);
        } else {
            fallo("crear la base del servidor");
        }
    }
    return r;
}

namespace {

// Opens the shared connection on the run's registry with the registry's time-out as
// the program's own.
bool abrirRegistro(const ParametrosConexion& registro)
{
    if (!gConexion.abrir(registro))
        return false;
    AmpliarTiempoEspera(registro.tiempoEsperaSeg);
    return true;
}

// The cache of generated registries (VAKELOR_BENCH_CACHE): a 10^6-person registry
// takes minutes to generate and every benchmark program would make the same one.
// A registry is kept under a key of its options and of the generator's build, so a
// changed generator never hands out an old registry; the desktop engine keeps a
// file, the server a database used as the template of the run's own database.
// Benchmarks only ever change their run's copy.
QString carpetaCache()
{
    return qEnvironmentVariable("VAKELOR_BENCH_CACHE");
}

QString claveCache(const generador::OpcionesRegistro& o)
{
    const QByteArray texto = generador::claveOpciones(o).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex().left(16));
}

QString nombreBaseCache(const QString& clave)
{
    return QStringLiteral("vkcache_") + clave;
}

// The figures of a generated registry, in one order for writing and reading.
QList<qint64*> camposCifras(generador::RegistroGenerado& g)
{
    return {&g.personas, &g.duplicados, &g.dosis, &g.municipios, &g.instituciones, &g.lotes, &g.movimientos,
            &g.filasResumenDosis, &g.filasResumenMovimiento, &g.serviciosRips, &g.facturasRips};
}

bool leerCifras(const QString& ruta, generador::RegistroGenerado* g)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> v = f.readAll().trimmed().split(' ');
    generador::RegistroGenerado leido;
    const QList<qint64*> campos = camposCifras(leido);
    if (v.size() != campos.size())
        return false;
    for (int i = 0; i < campos.size(); ++i)
        *campos[i] = v[i].toLongLong();
    if (g)
        *g = leido;
    return true;
}

bool escribirCifras(const QString& ruta, generador::RegistroGenerado g)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArrayList v;
    for (const qint64* c : camposCifras(g))
        v << QByteArray::number(*c);
    f.write(v.join(' '));
    return f.commit();
}

ParametrosConexion adminDe(ParametrosConexion p)
{
    p.baseDatos = QStringLiteral("postgres");
    return p;
}

// The run's registry made from the cached one; false when there is none yet.
bool tomarDeCache(char letra, const ParametrosConexion& registro, const QString& clave,
                  generador::RegistroGenerado* generado)
{
    const QDir cache(carpetaCache());
    const QString cifras = cache.filePath(clave + QStringLiteral(".cifras"));
    if (!leerCifras(cifras, generado))
        return false;
    if (letra == kMotorEscritorio) {
        const QString origen = cache.filePath(clave + QStringLiteral(".db"));
        if (!QFile::exists(origen))
            return false;
        for (const char* sufijo : {"", "-wal", "-shm"})
            QFile::remove(registro.archivo + QLatin1String(sufijo));
        return QFile::copy(origen, registro.archivo);
    }
    Conexion admin;
    if (!admin.abrir(adminDe(registro)))
        return false;
    if (!admin.escalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nombreBaseCache(clave)})
             .isValid())
        return false;
    // Names made by the program itself (the run's prefix and pid, a hex key).
    return admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + registro.baseDatos)
        && admin.ejecutar(QStringLiteral("CREATE DATABASE ") + registro.baseDatos + QStringLiteral(" TEMPLATE ")
                          + nombreBaseCache(clave));
}

// Keeps the registry just generated (the shared connection is open on it and is
// left open on it).
void guardarEnCache(char letra, const ParametrosConexion& registro, const QString& clave,
                    const generador::RegistroGenerado& g)
{
    const QDir cache(carpetaCache());
    bool hecho = false;
    if (letra == kMotorEscritorio) {
        gConexion.ejecutar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QString destino = cache.filePath(clave + QStringLiteral(".db"));
        QFile::remove(destino + QStringLiteral(".tmp"));
        hecho = QFile::copy(registro.archivo, destino + QStringLiteral(".tmp"))
            && (QFile::remove(destino) || !QFile::exists(destino))
            && QFile::rename(destino + QStringLiteral(".tmp"), destino);
    } else {
        gConexion.cerrar();
        Conexion admin;
        if (admin.abrir(adminDe(registro))) {
            admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombreBaseCache(clave));
            hecho = admin.ejecutar(QStringLiteral("CREATE DATABASE ") + nombreBaseCache(clave)
                                   + QStringLiteral(" TEMPLATE ") + registro.baseDatos);
        }
        admin.cerrar();
        abrirRegistro(registro);
    }
    if (hecho)
        escribirCifras(cache.filePath(clave + QStringLiteral(".cifras")), g);
    else
        std::fprintf(stderr, "no se guardó el registro en la caché\n");
}

}  // namespace

bool crearRegistro(char letra, const ParametrosConexion& registro, const generador::OpcionesRegistro& opciones,
                   generador::RegistroGenerado* generado)
{
    gConexion.cerrar();
    const bool conCache = !carpetaCache().isEmpty() && QDir().mkpath(carpetaCache());
    const QString clave = conCache ? claveCache(opciones) : QString();
    if (conCache && tomarDeCache(letra, registro, clave, generado)) {
        gMotorBD = QString(QLatin1Char(letra));
        if (!abrirRegistro(registro))
            return fallo("abrir el registro");
        return true;
    }
    if (!abrirRegistro(registro))
        return fallo("abrir el registro");
    gMotorBD = QString(QLatin1Char(letra));
    if (!crearEsquema(gConexion))
        return fallo("crear el esquema");
    generador::RegistroGenerado propio;
    if (!generador::generarRegistro(opciones, generado ? generado : &propio, gConexion))
        return fallo("generar el registro");
    if (conCache)
        guardarEnCache(letra, registro, clave, generado ? *generado : propio);
    return true;
}

bool usarRegistro(char letra, const ParametrosConexion& registro)
{
    if (gConexion.abierta() && gConexion.motor() == letra) {
        // A job that lifts the time-out for its work (the imports) ends by setting the
        // workstation's usual 60 s, too short for a bare statement at 10^6 persons.
        AmpliarTiempoEspera(registro.tiempoEsperaSeg);
        return true;
    }
    gConexion.cerrar();
    gMotorBD = QString(QLatin1Char(letra));
    return abrirRegistro(registro);
}

namespace {

// The display the command line asks for, noting whether any run ended in an error.
class ReporteVigilado : public benchmark::BenchmarkReporter {
public:
    ReporteVigilado() : interno_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& contexto) override { return interno_->ReportContext(contexto); }
    void ReportRuns(const std::vector<Run>& corridas) override
    {
        for (const Run& r : corridas)
            if (r.error_occurred) {
                errores_ = true;
                std::fprintf(stderr, "ERROR en %s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
            }
        interno_->ReportRuns(corridas);
    }
    void Finalize() override { interno_->Finalize(); }
    bool errores() const { return errores_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> interno_;
    bool errores_ = false;
};

QHash<QByteArray, qint64>& filasDeMedidas()
{
    static QHash<QByteArray, qint64> filas;
    return filas;
}

}  // namespace

bool mismasFilas(benchmark::State& state, const std::string& medida, qint64 filas)
{
    const QByteArray clave = QByteArray::fromStdString(medida);
    const auto otra = filasDeMedidas().constFind(clave);
    if (otra == filasDeMedidas().cend()) {
        filasDeMedidas().insert(clave, filas);
        return true;
    }
    if (*otra == filas)
        return true;
    const std::string motivo = medida + ": " + std::to_string(filas) + " filas contra " + std::to_string(*otra) +
                               " del otro lado";
    state.SkipWithError(motivo.c_str());
    return false;
}

bool correrBenchmarks()
{
    ReporteVigilado reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    if (reporte.errores())
        std::fprintf(stderr, "la corrida falló: hubo benchmarks que terminaron en error\n");
    if (gPreparacionFallida)
        std::fprintf(stderr, "la corrida falló: hubo pasos de la preparación que fallaron\n");
    return !reporte.errores() && !gPreparacionFallida;
}

int correrYTerminar(BasesServidor& bases)
{
    const bool bien = correrBenchmarks();
    gConexion.cerrar();
    establecerServicioMensajes(nullptr);
    benchmark::Shutdown();
    bases.borrar();
    return bien ? 0 : 1;
}

bool BasesServidor::crear(const QString& nombre)
{
    Conexion c;
    if (!c.abrir(admin))
        return false;
    c.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre);
    if (!c.ejecutar(QStringLiteral("CREATE DATABASE ") + nombre + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")))
        return false;
    creadas_.append(nombre);
    return true;
}

void BasesServidor::borrar()
{
    if (creadas_.isEmpty())
        return;
    Conexion c;
    if (c.abrir(admin))
        for (const QString& b : creadas_)
            c.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + b + QStringLiteral(" WITH (FORCE)"));
    creadas_.clear();
}

QByteArray sqlServidor(const QString& sql)
{
    QString r;
    int n = 0;
    for (const QChar c : sql)
        r += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
    return r.toUtf8();
}

QByteArray conexionServidor(const ParametrosConexion& p)
{
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
        .arg(p.servidor)
        .arg(p.puerto)
        .arg(p.baseDatos, p.usuario, p.clave)
        .toUtf8();
}

bool copiarServidor(const ParametrosConexion& p, const QString& sentencia,
                    const std::function<bool(QByteArray&)>& linea)
{
    PGconn* pg = PQconnectdb(conexionServidor(p).constData());
    bool ok = PQstatus(pg) == CONNECTION_OK;
    auto orden = [&](const QByteArray& sql, ExecStatusType esperado) {
        PGresult* r = PQexec(pg, sql.constData());
        const bool bien = PQresultStatus(r) == esperado;
        PQclear(r);
        return bien;
    };
    ok = ok && orden("BEGIN", PGRES_COMMAND_OK) && orden(sentencia.toUtf8(), PGRES_COPY_IN);
    QByteArray l;
    while (ok && linea(l))
        ok = PQputCopyData(pg, l.constData(), int(l.size())) == 1;
    if (PQstatus(pg) == CONNECTION_OK) {
        ok = PQputCopyEnd(pg, ok ? nullptr : "cancelado") == 1 && ok;
        PGresult* r = PQgetResult(pg);
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        while ((r = PQgetResult(pg)))
            PQclear(r);
        ok = orden(ok ? "COMMIT" : "ROLLBACK", PGRES_COMMAND_OK) && ok;
    }
    PQfinish(pg);
    return ok;
}

void campoCopia(QByteArray& linea, const char* valor)
{
    if (!valor) {
        linea += "\\N";
        return;
    }
    campoCopiaVista(linea, QByteArrayView(valor));
}

void campoCopiaVista(QByteArray& linea, QByteArrayView valor)
{
    for (const char c : valor)
        switch (c) {
        case '\\': linea += "\\\\"; break;
        case '\t': linea += "\\t"; break;
        case '\n': linea += "\\n"; break;
        case '\r': linea += "\\r"; break;
        default: linea += c;
        }
}

bool Nativa::copiar(const QString& sentencia, const std::function<bool(QByteArray&)>& linea)
{
    cambios_ = 0;
    if (!servidor_ || !pg_) {
        error_ = "COPY solo en el servidor";
        return false;
    }
    PGresult* r = PQexec(pg_, sentencia.toUtf8().constData());
    bool ok = PQresultStatus(r) == PGRES_COPY_IN;
    if (!ok)
        error_ = PQresultErrorMessage(r);
    PQclear(r);
    if (!ok)
        return false;
    QByteArray l;
    while (ok && linea(l))
        ok = PQputCopyData(pg_, l.constData(), int(l.size())) == 1;
    ok = PQputCopyEnd(pg_, ok ? nullptr : "cancelado") == 1 && ok;
    while ((r = PQgetResult(pg_))) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            cambios_ = std::atoi(PQcmdTuples(r));
        else {
            ok = false;
            error_ = PQresultErrorMessage(r);
        }
        PQclear(r);
    }
    return ok;
}

std::vector<QByteArray> valoresTexto(const QVariantList& valores)
{
    std::vector<QByteArray> t;
    t.reserve(size_t(valores.size()));
    for (const QVariant& v : valores)
        if (v.isNull())
            t.emplace_back();
        else if (v.typeId() == QMetaType::Bool)
            t.push_back(v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
        else {
            QByteArray texto = v.toString().toUtf8();
            t.push_back(texto.isNull() ? QByteArrayLiteral("") : texto);  // an empty text is not NULL
        }
    return t;
}

Nativa::Nativa(const ParametrosConexion& p) : servidor_(p.motor == kMotorServidor)
{
    if (servidor_) {
        pg_ = PQconnectdb(conexionServidor(p).constData());
        ok_ = PQstatus(pg_) == CONNECTION_OK;
    } else {
        ok_ = sqlite3_open_v2(p.archivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
        if (ok_)
            sqlite3_busy_timeout(db_, 60000);
    }
}

Nativa::Nativa(const Conexion& programa) : servidor_(programa.esServidor()), prestada_(true)
{
    if (servidor_)
        pg_ = static_cast<PGconn*>(programa.manejadorNativo());
    else
        db_ = static_cast<sqlite3*>(programa.manejadorNativo());
    ok_ = pg_ || db_;
}

Nativa::~Nativa()
{
    for (sqlite3_stmt* st : sentencias_)
        sqlite3_finalize(st);
    if (prestada_) {
        // The program's connection stays open: only what was prepared on it goes.
        for (const QByteArray& nombre : nombres_)
            if (pg_ && !nombre.isEmpty())
                PQclear(PQexec(pg_, ("DEALLOCATE " + nombre).constData()));
        return;
    }
    if (db_)
        sqlite3_close_v2(db_);
    if (pg_)
        PQfinish(pg_);
}

int Nativa::preparar(const QString& sql)
{
    const int n = int(nombres_.size());
    if (servidor_) {
        const QByteArray nombre = "bare" + QByteArray::number(n);
        PGresult* r = PQprepare(pg_, nombre.constData(), sqlServidor(sql).constData(), 0, nullptr);
        ok_ = ok_ && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        nombres_.push_back(nombre);
    } else {
        sqlite3_stmt* st = nullptr;
        const QByteArray t = sql.toUtf8();
        ok_ = ok_ && sqlite3_prepare_v3(db_, t.constData(), int(t.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) ==
                         SQLITE_OK;
        sentencias_.push_back(st);
        nombres_.push_back(QByteArray());
    }
    return n;
}

}  // namespace vk::bench
