#include "BaseDatosPrueba.h"

#include "ErrorActual.h"
#include "Esquema.h"

#include <QCoreApplication>
#include <QDir>

namespace vk::prueba {

namespace {

QString nombreBaseServidor()
{
    return QStringLiteral("vk_prueba_%1").arg(QCoreApplication::applicationPid());
}

// Creates this process's database on the test server once, and drops it at exit.
bool prepararBaseServidor()
{
    static int estado = 0;  // 0 not yet, 1 ready, -1 failed
    if (estado != 0)
        return estado == 1;
    Conexion admin;
    ParametrosConexion p = parametrosServidorPrueba();
    p.baseDatos = QStringLiteral("postgres");
    if (!admin.abrir(p)) {
        estado = -1;
        return false;
    }
    admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombreBaseServidor());
    estado = admin.ejecutar(QStringLiteral("CREATE DATABASE ") + nombreBaseServidor() +
                            QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"))
                 ? 1
                 : -1;
    admin.cerrar();
    if (estado == 1) {
        std::atexit([] {
            Conexion a;
            ParametrosConexion q = parametrosServidorPrueba();
            q.baseDatos = QStringLiteral("postgres");
            if (a.abrir(q))
                a.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombreBaseServidor() +
                           QStringLiteral(" WITH (FORCE)"));
        });
    }
    return estado == 1;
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
    Err().limpiar();
    conexion.cerrar();
    if (motor == kMotorServidor) {
        if (!hayServidorPrueba() || !prepararBaseServidor())
            return false;
        parametros_ = parametrosServidorPrueba();
        parametros_.baseDatos = nombreBaseServidor();
        if (!conexion.abrir(parametros_))
            return false;
        // A clean schema per test.
        if (!conexion.ejecutar(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE")) ||
            !conexion.ejecutar(QStringLiteral("CREATE SCHEMA public")))
            return false;
    } else {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid())
            return false;
        parametros_ = ParametrosConexion{};
        parametros_.motor = kMotorEscritorio;
        parametros_.archivo = QDir(dir_->path()).filePath(QStringLiteral("Vakelor.db"));
        if (!conexion.abrir(parametros_))
            return false;
    }
    return !conEsquema || crearEsquema(conexion);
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
