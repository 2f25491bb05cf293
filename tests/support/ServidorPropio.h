#pragma once
// A PostgreSQL server of a test's own (VAKELOR_TEST_PGBIN names the server's
// programs), for what must not happen on the shared one of VAKELOR_TEST_PG, which
// other test programs use meanwhile: stopping it, or stopping one of its backends
// (which holds up CREATE and DROP DATABASE on its whole cluster).
#include "Conexion.h"
#include "ServidorMudo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vk::prueba {

inline bool comoRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// A throwaway cluster on a free loopback port, its socket in its own folder. The
// server refuses to run as root: then its programs run as the postgres user, in a
// folder that user owns. Every wait is bounded; a failure answers false with the
// programs' output and the server's log.
class ServidorPropio {
public:
    explicit ServidorPropio(QString bin)
        : bin_(std::move(bin)),
          dir_(comoRoot() ? QStringLiteral("/tmp/vakelor-reinicio-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/vakelor-reinicio-XXXXXX"))
    {
    }
    // Every way out, a failed case or set-up too, leaves no server running.
    ~ServidorPropio()
    {
        if (creado_) {
            QString salida;
            correr(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), datos(), QStringLiteral("-m"),
                                              QStringLiteral("immediate"), QStringLiteral("stop")},
                   30000, salida);
        }
    }

    bool preparar(QString& error)
    {
        if (!dir_.isValid())
            return fallo(error, QStringLiteral("no se pudo crear la carpeta temporal: ") + dir_.errorString());
        if (comoRoot()) {
            QString salida;
            if (!correrDirecto(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), dir_.path()}, 10000,
                               salida))
                return fallo(error, salida);
        }
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
        // A port free now; the server takes it again at each start.
        QString salida;
        puerto_ = puertoLibre(salida);
        if (puerto_ == 0)
            return fallo(error, salida);
        if (!correr(QStringLiteral("initdb"),
                    {QStringLiteral("-D"), datos(), QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-A"),
                     QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                     QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")},
                    120000, salida))
            return fallo(error, salida);
        creado_ = true;
        return iniciar(error);
    }

    bool iniciar(QString& error)
    {
        QString salida;
        const QString opciones = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k '%2' -c fsync=off "
                                                "-c full_page_writes=off")
                                     .arg(puerto_)
                                     .arg(dir_.path());
        if (!correr(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), datos(), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
                     QStringLiteral("-l"), registro(), QStringLiteral("-o"), opciones, QStringLiteral("start")},
                    40000, salida))
            return fallo(error, salida);
        enMarcha_ = true;
        return true;
    }

    // As an administrator restarts it: every connection is ended, the server goes down cleanly.
    bool parar(QString& error)
    {
        QString salida;
        if (!correr(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), datos(), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                     QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("stop")},
                    40000, salida))
            return fallo(error, salida);
        enMarcha_ = false;
        return true;
    }

    bool enMarcha() const { return enMarcha_; }

    // A profile with a statement time-out of its own, which the session shows back.
    ParametrosConexion parametros(int segundos = 7) const
    {
        ParametrosConexion p;
        p.motor = kMotorServidor;
        p.servidor = QStringLiteral("127.0.0.1");
        p.puerto = puerto_;
        p.baseDatos = QStringLiteral("postgres");
        p.usuario = QStringLiteral("postgres");
        p.tiempoEsperaSeg = segundos;
        return p;
    }

private:
    QString datos() const { return dir_.filePath(QStringLiteral("datos")); }
    QString registro() const { return dir_.filePath(QStringLiteral("servidor.log")); }

    bool fallo(QString& error, const QString& salida) const
    {
        QFile log(registro());
        error = salida;
        if (log.open(QIODevice::ReadOnly))
            error += QStringLiteral("\n--- registro del servidor ---\n") + QString::fromLocal8Bit(log.readAll());
        return false;
    }

    bool correr(const QString& programa, const QStringList& argumentos, int ms, QString& salida) const
    {
        const QString ejecutable = QDir(bin_).filePath(programa);
        if (comoRoot())
            return correrDirecto(QStringLiteral("runuser"),
                                 QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                             ejecutable} +
                                     argumentos,
                                 ms, salida);
        return correrDirecto(ejecutable, argumentos, ms, salida);
    }

    bool correrDirecto(const QString& programa, const QStringList& argumentos, int ms, QString& salida) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // A folder the postgres user may enter: its programs look up where they run.
        p.setWorkingDirectory(dir_.path());
        p.start(programa, argumentos);
        const bool terminado = p.waitForFinished(ms);
        if (!terminado && p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
        const bool ok = terminado && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        salida = QStringLiteral("%1 %2: %3\n%4")
                     .arg(programa, argumentos.join(u' '),
                          ok ? QStringLiteral("bien")
                             : (terminado ? QStringLiteral("código %1").arg(p.exitCode()) : p.errorString()),
                          QString::fromLocal8Bit(p.readAll()));
        return ok;
    }

    QString bin_;
    QTemporaryDir dir_;
    quint16 puerto_ = 0;
    bool creado_ = false;
    bool enMarcha_ = false;
};

// The cluster a test starts for itself, running and holding the one table its cases
// write (tblPrueba); null, with why in `error`, when it could not be made.
inline std::unique_ptr<ServidorPropio> servidorConTablaPrueba(const QString& bin, QString& error)
{
    auto servidor = std::make_unique<ServidorPropio>(bin);
    if (!servidor->preparar(error))
        return nullptr;
    Conexion c;
    if (!c.abrir(servidor->parametros()) ||
        !c.ejecutar(QStringLiteral("CREATE TABLE tblPrueba (strCodigo VARCHAR(5) PRIMARY KEY)"))) {
        error = Err().descripcion;
        return nullptr;
    }
    return servidor;
}


}  // namespace vk::prueba
