#include "BaseDatosPrueba.h"

#include "ErrorActual.h"
#include "Esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vk::prueba {

namespace {

QString nombreBaseServidor()
{
    return QStringLiteral("vk_prueba_%1").arg(QCoreApplication::applicationPid());
}

// What a test's database holds when it opens. The tables and the seed rows are
// created once per process in a database of their own; each test's database is a
// copy of it, which both engines make several times faster than the tables, their
// indexes and the seed rows created again.
enum class Contenido { Vacia, Esquema, Tablas };

bool crearContenido(Contenido contenido, Conexion& c)
{
    if (contenido == Contenido::Esquema)
        return crearEsquema(c);
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    for (const Tabla& t : tablasEsquema())
        for (const QString& sql : ddlTabla(t, c.motor()))
            if (!c.ejecutar(sql))
                return false;
    return tx.confirmar();
}

QString sufijo(Contenido contenido)
{
    return contenido == Contenido::Esquema ? QStringLiteral("_esquema") : QStringLiteral("_tablas");
}

// The connection to the server's maintenance database that drops and copies this
// process's databases; opened once and kept for the process.
Conexion* adminServidor()
{
    static Conexion* admin = nullptr;
    static bool intentado = false;
    if (!intentado) {
        intentado = true;
        auto* c = new Conexion;
        ParametrosConexion p = parametrosServidorPrueba();
        p.baseDatos = QStringLiteral("postgres");
        if (c->abrir(p)) {
            admin = c;
            std::atexit([] {
                admin->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombreBaseServidor() +
                                QStringLiteral(" WITH (FORCE)"));
                for (Contenido k : {Contenido::Esquema, Contenido::Tablas})
                    admin->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombreBaseServidor() + sufijo(k));
            });
        } else {
            delete c;
        }
    }
    return admin;
}

// Creates the server's database of that content once for the process. It accepts
// no connection once made, which also keeps the autovacuum away from it: every copy
// starts with the planner's statistics of a new database (none), as tables created
// anew would.
bool plantillaServidor(Contenido contenido)
{
    static int estado[3] = {};  // per content: 0 not yet, 1 ready, -1 failed
    int& e = estado[int(contenido)];
    if (e != 0)
        return e == 1;
    e = -1;
    Conexion* admin = adminServidor();
    if (!admin)
        return false;
    const QString nombre = nombreBaseServidor() + sufijo(contenido);
    admin->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre);
    if (!admin->ejecutar(QStringLiteral("CREATE DATABASE ") + nombre +
                         QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")))
        return false;
    Conexion c;
    ParametrosConexion p = parametrosServidorPrueba();
    p.baseDatos = nombre;
    if (!c.abrir(p) || !crearContenido(contenido, c))
        return false;
    c.cerrar();
    if (!admin->ejecutar(QStringLiteral("ALTER DATABASE ") + nombre + QStringLiteral(" ALLOW_CONNECTIONS false")))
        return false;
    e = 1;
    return true;
}

// A new database for the test, a copy of the one of that content. Any connection
// still open on the previous test's database is ended.
bool baseServidorNueva(Contenido contenido)
{
    Conexion* admin = adminServidor();
    if (!admin || (contenido != Contenido::Vacia && !plantillaServidor(contenido)))
        return false;
    const QString plantilla =
        contenido == Contenido::Vacia ? QStringLiteral("template0") : nombreBaseServidor() + sufijo(contenido);
    return admin->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombreBaseServidor() +
                           QStringLiteral(" WITH (FORCE)")) &&
           admin->ejecutar(QStringLiteral("CREATE DATABASE ") + nombreBaseServidor() +
                           QStringLiteral(" ENCODING 'UTF8' TEMPLATE ") + plantilla);
}

// The desktop engine's file of that content, created once for the process.
QString plantillaEscritorio(Contenido contenido)
{
    static QTemporaryDir* dir = nullptr;
    static QString archivo[3];
    static bool intentado[3] = {};
    if (!dir) {
        dir = new QTemporaryDir;
        std::atexit([] { delete dir; });
    }
    const int k = int(contenido);
    if (!intentado[k] && dir->isValid()) {
        intentado[k] = true;
        Conexion c;
        ParametrosConexion p;
        p.motor = kMotorEscritorio;
        p.archivo = QDir(dir->path()).filePath(QStringLiteral("Plantilla%1.db").arg(k));
        // Closing the only connection folds the write-ahead log into the file.
        if (c.abrir(p) && crearContenido(contenido, c)) {
            c.cerrar();
            archivo[k] = p.archivo;
        }
    }
    return archivo[k];
}

}  // namespace

bool hayServidorPrueba()
{
    return !qEnvironmentVariable("VAKELOR_TEST_PG").trimmed().isEmpty();
}

ParametrosConexion parametrosServidorPrueba()
{
    ParametrosConexion p;
    p.motor = kMotorServidor;
    p.usuario = QStringLiteral("postgres");
    const QStringList partes = qEnvironmentVariable("VAKELOR_TEST_PG").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        const QString clave = parte.section(QLatin1Char('='), 0, 0);
        const QString valor = parte.section(QLatin1Char('='), 1);
        if (clave == QLatin1String("host"))
            p.servidor = valor;
        else if (clave == QLatin1String("port"))
            p.puerto = valor.toInt();
        else if (clave == QLatin1String("user"))
            p.usuario = valor;
        else if (clave == QLatin1String("password"))
            p.clave = valor;
        else if (clave == QLatin1String("dbname"))
            p.baseDatos = valor;
    }
    return p;
}

bool BaseDatosPrueba::abrir(char motor, Conexion& conexion, bool conEsquema)
{
    return abrirCon(motor, conexion, conEsquema ? int(Contenido::Esquema) : int(Contenido::Vacia));
}

bool BaseDatosPrueba::abrirSinSemilla(char motor, Conexion& conexion)
{
    return abrirCon(motor, conexion, int(Contenido::Tablas));
}

bool BaseDatosPrueba::abrirCon(char motor, Conexion& conexion, int contenido)
{
    const auto k = Contenido(contenido);
    Err().limpiar();
    conexion.cerrar();
    if (motor == kMotorServidor) {
        if (!hayServidorPrueba() || !baseServidorNueva(k))
            return false;
        parametros_ = parametrosServidorPrueba();
        parametros_.baseDatos = nombreBaseServidor();
        return conexion.abrir(parametros_);
    }
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid())
        return false;
    parametros_ = ParametrosConexion{};
    parametros_.motor = kMotorEscritorio;
    parametros_.archivo = QDir(dir_->path()).filePath(QStringLiteral("Vakelor.db"));
    if (k != Contenido::Vacia) {
        const QString plantilla = plantillaEscritorio(k);
        if (plantilla.isEmpty() || !QFile::copy(plantilla, parametros_.archivo)) {
            if (Err().descripcion.isEmpty())
                Err().descripcion = QStringLiteral("no se pudo copiar la base de prueba");
            return false;
        }
    }
    return conexion.abrir(parametros_);
}

bool BaseDatosPrueba::abrirOtra(Conexion& otra) const
{
    return otra.abrir(parametros_);
}

QStringList instantanea(const QString& tabla)
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT * FROM ") + tabla)) {
        QStringList campos;
        for (const QVariant& v : f.valores())
            campos.append(v.isNull() ? QStringLiteral("<nulo>") : v.toString());
        r.append(campos.join(u'|'));
    }
    r.sort();
    return r;
}

}  // namespace vk::prueba
