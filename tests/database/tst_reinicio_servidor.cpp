// A PostgreSQL server really stopped and started again under an open connection,
// as a workstation's server is restarted: with no transaction open and inside one,
// the next statement run while the server is back or while it is still stopped,
// and the one box the common reporter shows for the loss. The server is a cluster
// of this program's own (VAKELOR_TEST_PGBIN names the server's programs), never the
// shared one of VAKELOR_TEST_PG, which other test programs use meanwhile.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "ServidorMudo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace vk;

namespace {

bool comoRoot()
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
        puerto_ = prueba::puertoLibre(salida);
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
    ParametrosConexion parametros() const
    {
        ParametrosConexion p;
        p.motor = kMotorServidor;
        p.servidor = QStringLiteral("127.0.0.1");
        p.puerto = puerto_;
        p.baseDatos = QStringLiteral("postgres");
        p.usuario = QStringLiteral("postgres");
        p.tiempoEsperaSeg = 7;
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

const QString kPerdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
const QString kNoGuardado = QStringLiteral(" Lo que se estaba guardando no se guardó.");
const QString kConsejo = QStringLiteral(
    "\n\nEspere a que el servidor vuelva a estar disponible y repita la operación: VAKELOR se conectará de nuevo. "
    "Si no lo logra, cierre VAKELOR y vuelva a iniciarlo.");

}  // namespace

class TstReinicioServidor : public QObject {
    Q_OBJECT
    std::unique_ptr<ServidorPropio> servidor_;

    static qint64 pidServidor() { return gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

    // A routine of the program that meets the loss: its statement fails with that
    // number, and the failure goes to the common reporter, as the routine's does.
    static bool falla(const QString& sql, const QVariantList& valores, int numero)
    {
        Err().limpiar();
        const bool ok = gConexion.ejecutar(sql, valores);
        if (ok || Err().clase != ClaseError::ConexionPerdida || Err().numero != numero) {
            qWarning("%s: %s (número %d)", qPrintable(sql), ok ? "se ejecutó" : qPrintable(Err().descripcion),
                     Err().numero);
            return false;
        }
        Mostrar_Error(QStringLiteral("frmPrueba(cmdGuardar_Click)"));
        return true;
    }

private slots:
    void initTestCase()
    {
        const QString bin = qEnvironmentVariable("VAKELOR_TEST_PGBIN");
        if (bin.isEmpty())
            QSKIP("VAKELOR_TEST_PGBIN no está definido: no hay programas del servidor con que iniciar uno propio");
        servidor_ = std::make_unique<ServidorPropio>(bin);
        QString error;
        if (!servidor_->preparar(error))
            QFAIL(qPrintable(error));
        Conexion c;
        QVERIFY2(c.abrir(servidor_->parametros()), qPrintable(Err().descripcion));
        QVERIFY2(c.ejecutar(QStringLiteral("CREATE TABLE tblPrueba (strCodigo VARCHAR(5) PRIMARY KEY)")),
                 qPrintable(Err().descripcion));
    }
    void cleanupTestCase() { servidor_.reset(); }
    void init() { ReiniciarGlobales(); }
    void cleanup()
    {
        gConexion.cerrar();
        // A case that failed while the server was stopped leaves it running for the next.
        QString error;
        if (servidor_ && !servidor_->enMarcha() && !servidor_->iniciar(error))
            qWarning("%s", qPrintable(error));
    }

    // The server stopped (as its administrator restarts it) under an open
    // connection. With no transaction open and the server back, the next statement
    // runs on a new connection with the profile's settings, and the user is told
    // nothing. When the loss is met by a statement (the server still stopped, or a
    // transaction open) it fails at once, the transaction's work is lost and said so
    // once; the rest of that action fails at once with no new try, even once the
    // server is back; the user's next action connects again.
    void servidorReiniciado_data()
    {
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<bool>("sigueParado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin transacción, el servidor de vuelta") << false << false << QString();
        QTest::newRow("sin transacción, el servidor parado") << false << true << kPerdida + kConsejo;
        QTest::newRow("en transacción, el servidor de vuelta") << true << false << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("en transacción, el servidor parado") << true << true << kPerdida + kNoGuardado + kConsejo;
    }
    void servidorReiniciado()
    {
        QFETCH(bool, enTransaccion);
        QFETCH(bool, sigueParado);
        QFETCH(QString, mensaje);
        const QStringList mensajes = mensaje.isEmpty() ? QStringList() : QStringList{mensaje};
        QVERIFY2(gConexion.abrir(servidor_->parametros()), qPrintable(Err().descripcion));
        const QString insertar = QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES (?)");
        const QString filas = QStringLiteral("SELECT string_agg(strCodigo, ',' ORDER BY strCodigo) FROM tblPrueba");
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblPrueba")));
        QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("A")}));
        const QString espera = gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString();
        QCOMPARE(espera, QStringLiteral("7s"));
        const qint64 pid = pidServidor();
        prueba::MensajesGuionados m;

        std::optional<Transaccion> t;
        if (enTransaccion) {
            t.emplace();
            QVERIFY(t->iniciada());
            QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("B")}));
        }
        QString error;
        QVERIFY2(servidor_->parar(error), qPrintable(error));
        if (!sigueParado)
            QVERIFY2(servidor_->iniciar(error), qPrintable(error));

        QElapsedTimer reloj;
        reloj.start();
        if (enTransaccion) {
            QVERIFY(falla(insertar, {QStringLiteral("C")}, kPerdidaNoGuardado));
            QVERIFY(!t->confirmar());
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(Err().numero, kPerdidaNoGuardado);
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            Mostrar_Error(QStringLiteral("frmPrueba(cmdGuardar_Click)"));
        } else if (sigueParado) {
            // The one try of this action finds no server: refused, not waited for.
            QVERIFY(falla(QStringLiteral("SELECT 1"), {}, kPerdidaSinTransaccion));
        }
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(reloj.elapsed())));
        if (enTransaccion || sigueParado) {
            QVERIFY(gConexion.perdida());
            const quint64 hallazgos = gConexion.perdidasHalladas();
            QVERIFY(falla(QStringLiteral("SELECT 1"), {}, kPerdidaSinTransaccion));
            if (sigueParado)
                QVERIFY2(servidor_->iniciar(error), qPrintable(error));
            reloj.restart();
            // A row save that found the server away was never sent: not saved.
            QVERIFY(falla(insertar, {QStringLiteral("C")}, kPerdidaNoGuardado));
            QVERIFY(!gConexion.iniciarTransaccion());
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            QVERIFY(reloj.elapsed() < 500);
            QCOMPARE(gConexion.perdidasHalladas(), hallazgos);
            QVERIFY(gConexion.perdida());
        }
        QCOMPARE(m.textos(), mensajes);

        // The user's next action. The insert prepared on the old connection is made again on the new one.
        gConexion.permitirReconexion();
        QVERIFY2(gConexion.ejecutar(insertar, {QStringLiteral("C")}), qPrintable(Err().descripcion));
        QVERIFY(!gConexion.perdida());
        QVERIFY(pidServidor() != pid);
        QCOMPARE(gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString(), espera);
        QCOMPARE(gConexion.escalar(filas).toString(), QStringLiteral("A,C"));
        QCOMPARE(m.textos(), mensajes);
        if (!mensajes.isEmpty())
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }
};

QTEST_MAIN(TstReinicioServidor)
#include "tst_reinicio_servidor.moc"
