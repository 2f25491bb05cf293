// Waits on a database server that stops answering: a backend of a server of this
// program's own stopped (SIGSTOP, always resumed), a statement that runs long, a row
// another session holds locked, a name server that never answers, and a slow link (a
// relay that holds new connections: a connection opened again, a cancel request) in
// front of the server. Every wait ends: by the bound (the session's time-out and a
// margin: the connection is given up as lost), or by the waiting window's Cancelar.
// On the interface thread the window comes up, every window stays painted, and none
// of the program's own code (a timer, a posted call) runs while the statement waits,
// or the connection it opens again.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "MensajesGuionados.h"
#include "Relevo.h"
#include "ServidorPropio.h"
#include "TrabajoLargo.h"
#include "VentanasEspera.h"
#include "VentanaConexion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace vk;
using vk::prueba::Latido;
using vk::prueba::Lienzo;
using vk::prueba::SinTiempoEspera;
using vk::prueba::ServidorPropio;

namespace {

// Stops a backend and resumes it on every way out; a case whose wait never ended
// would otherwise hang: the guard also resumes it on its own after `ms`, so that an
// unbounded wait shows as a statement that ran.
class Detenido {
public:
    Detenido(qint64 pid, int ms) : pid_(pid)
    {
        ::kill(pid_t(pid_), SIGSTOP);
        vigia_ = std::thread([this, ms] {
            std::unique_lock l(m_);
            if (!cv_.wait_for(l, std::chrono::milliseconds(ms), [this] { return fin_; }))
                ::kill(pid_t(pid_), SIGCONT);
        });
    }
    ~Detenido()
    {
        {
            const std::lock_guard l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        vigia_.join();
        ::kill(pid_t(pid_), SIGCONT);
    }

private:
    qint64 pid_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    std::thread vigia_;
};

qint64 pidDe(Conexion& c)
{
    return c.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
}

// Counts the focus and activation events a box of the program's window gets, apart
// from those that came before the statement returned to its caller: a box's focus
// handler would run the program's checks there, inside the caller's transaction.
class TestigoFoco final : public QObject {
public:
    bool volvio = false;  // the statement has returned
    int antes = 0, despues = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
        case QEvent::ActivationChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            ++(volvio ? despues : antes);
            break;
        default:
            break;
        }
        return false;
    }
};

// What a case saw of a statement's waiting window, turn by turn, and what it did.
struct Vista {
    int vueltas = 0;
    qint64 primeraMs = -1;  // when the window first came up, from the statement's start
    QString servidor, espera, trasCancelar;
    int latidosEnEspera = -1;  // the program's timer, as first seen in the wait
    int latidosAlFinal = -1;   // and at the wait's last turn
    int pintadasAntes = -1, pintadasDespues = -1;
    bool hecho = false;
    const bool* llamada = nullptr;  // a call the program posted has run
    bool llamadaEnEspera = false;
    std::atomic<bool>* ajena = nullptr;  // handed to the interface thread by another thread during the wait
};

// Watches the waiting window and, `alCabo` ms after the statement began, does `como`
// to it: "clic" on Cancelar, "Escape", "Alt+C", "cerrar", or "nada".
void observar(Vista& v, const QElapsedTimer& reloj, const int& latidos, Lienzo& lienzo, const QString& como,
              int alCabo = 700)
{
    observarEsperaSentencia([&v, &reloj, &latidos, &lienzo, como, alCabo](VentanaConexion* w) {
        ++v.vueltas;
        v.latidosAlFinal = latidos;
        if (v.llamada && *v.llamada)
            v.llamadaEnEspera = true;
        if (v.primeraMs < 0) {
            v.primeraMs = reloj.elapsed();
            v.servidor = w->findChild<QLabel*>(QStringLiteral("lblServidor"))->text();
            v.espera = w->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
            v.latidosEnEspera = latidos;
            v.pintadasAntes = lienzo.pintadas;
            if (v.ajena)
                std::thread([a = v.ajena] { enInterfaz([a] { a->store(true); }); }).join();
            lienzo.update();
            return;
        }
        if (v.pintadasDespues < 0 && lienzo.pintadas > v.pintadasAntes)
            v.pintadasDespues = lienzo.pintadas;
        if (v.hecho || reloj.elapsed() < alCabo)
            return;
        v.hecho = true;
        auto* cancelar = w->findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
        if (como == QLatin1String("clic"))
            QTest::mouseClick(cancelar, Qt::LeftButton);
        else if (como == QLatin1String("Escape"))
            QTest::keyClick(w, Qt::Key_Escape);
        else if (como == QLatin1String("Alt+C"))
            QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        else if (como == QLatin1String("cerrar"))
            w->close();
        else
            return;
        v.trasCancelar = w->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
    });
}

const QString kCanceladaSin =
    QStringLiteral("Se canceló la espera de la respuesta del servidor; la operación no se realizó");
const QString kCanceladaEn = QStringLiteral("Se canceló la espera de la respuesta del servidor; la transacción se "
                                            "revirtió y lo que se estaba guardando no se guardó");

}  // namespace

class TstEsperaServidor : public QObject {
    Q_OBJECT
    std::unique_ptr<ServidorPropio> servidor_;

    QString filas()
    {
        return gConexion.escalar(QStringLiteral("SELECT string_agg(strCodigo, ',' ORDER BY strCodigo) FROM tblPrueba"))
            .toString();
    }

private slots:
    void initTestCase()
    {
        const QString bin = qEnvironmentVariable("VAKELOR_TEST_PGBIN");
        if (bin.isEmpty())
            QSKIP("VAKELOR_TEST_PGBIN no está definido: no hay programas del servidor con que iniciar uno propio");
        QString error;
        servidor_ = prueba::servidorConTablaPrueba(bin, error);
        QVERIFY2(servidor_, qPrintable(error));
    }
    void cleanupTestCase() { servidor_.reset(); }
    void init()
    {
        ReiniciarGlobales();
        QVERIFY2(gConexion.abrir(servidor_->parametros(1)), qPrintable(Err().descripcion));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblPrueba")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('A')")));
    }
    void cleanup()
    {
        observarEsperaSentencia({});
        establecerResolutorNombres({});
        gConexion.cerrar();
    }

    // A statement sent to a backend that stopped answering ends after the session's
    // time-out (the profile's, or the one set since) and the margin: the connection
    // is given up, the loss is said in Spanish, and an open transaction is lost
    // with it. The user's next action connects again, on a new backend. On the
    // plain wait (no window system's wait installed) and on a long job's worker,
    // whose waiting window, left alone, changes nothing of that.
    void sinRespuesta_data()
    {
        QTest::addColumn<int>("perfil");
        QTest::addColumn<int>("ampliado");  // -1: the profile's stays
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<bool>("enTrabajo");
        QTest::newRow("perfil") << 1 << -1 << false << false;
        QTest::newRow("perfil, en transacción") << 1 << -1 << true << false;
        QTest::newRow("ampliado a 2 s") << 30 << 2 << false << false;
        QTest::newRow("trabajo largo") << 1 << -1 << false << true;
        QTest::newRow("trabajo largo, en transacción, ampliado") << 30 << 1 << true << true;
    }
    void sinRespuesta()
    {
        QFETCH(int, perfil);
        QFETCH(int, ampliado);
        QFETCH(bool, enTransaccion);
        QFETCH(bool, enTrabajo);
        QVERIFY2(gConexion.abrir(servidor_->parametros(perfil)), qPrintable(Err().descripcion));
        if (ampliado >= 0)
            AmpliarTiempoEspera(ampliado);
        const int segundos = ampliado >= 0 ? ampliado : perfil;
        // A job's worker brings up the waiting window over the job's; left alone, it
        // ends at the same bound.
        std::optional<EsperaConexionEnVentana> espera;
        bool ventana = false;
        if (enTrabajo) {
            espera.emplace();
            observarEsperaSentencia([&ventana](VentanaConexion*) { ventana = true; });
        }
        const qint64 pid = pidDe(gConexion);
        std::optional<Transaccion> t;
        if (enTransaccion) {
            t.emplace();
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")));
        }
        const auto sentencia = [] {
            return gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('C')"));
        };
        bool ok = true;
        ErrorActual error;
        QElapsedTimer reloj;
        {
            Detenido parado(pid, 15000);
            reloj.start();
            if (enTrabajo)
                ok = TrabajoLargo([&] {
                    const bool r = sentencia();
                    if (r || !enTransaccion)
                        return r;
                    // The job's own transaction ends on its worker, as a job's does.
                    t.reset();
                    return false;
                });
            else
                ok = sentencia();
            error = Err();
        }
        const qint64 ms = reloj.elapsed();
        QVERIFY2(!ok, qPrintable(QStringLiteral("la sentencia se ejecutó a los %1 ms").arg(ms)));
        const qint64 cota = qint64(segundos) * 1000 + kMargenEsperaMs;
        QVERIFY2(ms >= cota - 100 && ms < cota + 2000, qPrintable(QString::number(ms)));
        QCOMPARE(int(error.clase), int(ClaseError::ConexionPerdida));
        // A write sent with no transaction open may have been done by the server
        // before it stopped answering: whether it was cannot be known.
        QCOMPARE(error.numero, enTransaccion ? kPerdidaNoGuardado : kPerdidaSinSaber);
        const QString perdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos");
        QVERIFY2(error.descripcion.startsWith(perdida), qPrintable(error.descripcion));
        QVERIFY(gConexion.perdida());
        QCOMPARE(ventana, enTrabajo);
        if (t) {
            QVERIFY(!t->confirmar());
            t.reset();
        }
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        gConexion.nuevaAccion();
        QCOMPARE(filas(), QStringLiteral("A"));
        QVERIFY(pidDe(gConexion) != pid);
    }

    // A bulk load whose backend stops once the load has begun: the load ends at the
    // bound with the loss, and nothing of it is written.
    void cargaSinRespuesta()
    {
        const qint64 pid = pidDe(gConexion);
        std::optional<Detenido> parado;
        int filasDadas = 0;
        QElapsedTimer reloj;
        const bool ok = gConexion.cargarFilas(QStringLiteral("tblPrueba"), {QStringLiteral("strCodigo")},
                                              [&](FilaCarga& fila) {
                                                  if (filasDadas == 1) {
                                                      parado.emplace(pid, 15000);
                                                      reloj.start();
                                                  }
                                                  if (filasDadas == 3)
                                                      return false;
                                                  fila.texto(QByteArray::number(++filasDadas));
                                                  return true;
                                              });
        const ErrorActual error = Err();
        const qint64 ms = reloj.elapsed();
        parado.reset();
        QVERIFY2(!ok, qPrintable(QStringLiteral("la carga terminó a los %1 ms").arg(ms)));
        QVERIFY2(ms >= 1000 + kMargenEsperaMs - 100 && ms < 1000 + kMargenEsperaMs + 1500,
                 qPrintable(QString::number(ms)));
        QCOMPARE(int(error.clase), int(ClaseError::ConexionPerdida));
        QCOMPARE(error.numero, kPerdidaNoGuardado);
        gConexion.nuevaAccion();
        QCOMPARE(filas(), QStringLiteral("A"));
    }

    // On the interface thread, with the program's waits installed: after a moment
    // the waiting window names the server and the time left; meanwhile every window
    // is painted and a timer of the program does not fire (it does once the
    // statement has ended). Left alone, the wait ends at the bound with the loss.
    // Its Cancelar asks the server to stop, which a stopped backend cannot hear:
    // after a short grace the connection is given up too.
    void ventanaBackendDetenido_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<int>("segundos");  // the session's time-out
        QTest::addColumn<int>("cotaMs");    // when the statement ends, at the latest
        QTest::addColumn<QString>("resta");  // the time left the window shows first
        QTest::newRow("nada") << QStringLiteral("nada") << false << 1 << 1000 + kMargenEsperaMs << QStringLiteral("3");
        QTest::newRow("nada, en transacción")
            << QStringLiteral("nada") << true << 1 << 1000 + kMargenEsperaMs << QStringLiteral("3");
        QTest::newRow("Cancelar") << QStringLiteral("clic") << false << 8 << 700 + 2000 << QStringLiteral("10");
    }
    void ventanaBackendDetenido()
    {
        QFETCH(QString, como);
        QFETCH(bool, enTransaccion);
        QFETCH(int, segundos);
        QFETCH(int, cotaMs);
        QFETCH(QString, resta);
        QVERIFY2(gConexion.abrir(servidor_->parametros(segundos)), qPrintable(Err().descripcion));
        const EsperaConexionEnVentana espera;
        prueba::MensajesGuionados mensajes;
        Lienzo lienzo;
        lienzo.resize(300, 200);
        auto* caja = new QLineEdit(&lienzo);
        TestigoFoco foco;
        caja->installEventFilter(&foco);
        lienzo.installEventFilter(&foco);
        lienzo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lienzo));
        lienzo.activateWindow();
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        Latido latido;
        const int& latidos = latido.latidos;
        QTRY_VERIFY(latidos > 0);
        const qint64 pid = pidDe(gConexion);
        std::optional<Transaccion> t;
        if (enTransaccion)
            t.emplace();
        Vista vista;
        // A call the program posted just before: it waits for the statement's end too,
        // and for its caller's, on every dispatcher.
        bool llamada = false;
        enLaSiguienteVuelta(&lienzo, [&llamada] { llamada = true; });
        vista.llamada = &llamada;
        // One of Qt's posted calls (its class has no copy) waits for the statement's
        // end; where Qt's queue cannot be held it comes before the caller.
        bool deQt = false;
        QMetaObject::invokeMethod(&lienzo, [&deQt] { deQt = true; }, Qt::QueuedConnection);
        std::atomic<bool> ajena{false};
        vista.ajena = &ajena;
        QElapsedTimer reloj;
        bool ok = true;
        ErrorActual error;
        {
            Detenido parado(pid, 15000);
            observar(vista, reloj, latidos, lienzo, como);
            foco.antes = 0;  // what the box's focus gave before the statement
            reloj.start();
            ok = gConexion.ejecutar(QStringLiteral("UPDATE tblPrueba SET strCodigo = 'Z'"));
            foco.volvio = true;
            error = Err();
        }
        const qint64 ms = reloj.elapsed();
        const int antesDeVolver = latidos;
        const bool llamadaAlVolver = llamada;
        const bool ajenaAlVolver = ajena;
        QVERIFY2(!ok, qPrintable(QStringLiteral("la sentencia se ejecutó a los %1 ms").arg(ms)));
        QVERIFY2(ms < cotaMs + 1000, qPrintable(QString::number(ms)));
        QCOMPARE(int(error.clase), int(ClaseError::ConexionPerdida));
        // An update sent with no transaction open may have been done by the server
        // before it stopped answering: whether it was cannot be known.
        QCOMPARE(error.numero, enTransaccion ? kPerdidaNoGuardado : kPerdidaSinSaber);
        QVERIFY2(vista.primeraMs >= EsperaConexionEnVentana::kRetardoVentanaMs && vista.primeraMs < 1000,
                 qPrintable(QString::number(vista.primeraMs)));
        QCOMPARE(vista.servidor, QStringLiteral("Esperando la respuesta del servidor de base de datos 127.0.0.1:%1...")
                                     .arg(servidor_->parametros().puerto));
        QCOMPARE(vista.espera,
                 QStringLiteral("Si el servidor no responde, la espera termina en %1 segundos.").arg(resta));
        QVERIFY(vista.vueltas > 5);
        QCOMPARE(vista.latidosAlFinal, vista.latidosEnEspera);
        QVERIFY2(vista.pintadasDespues > vista.pintadasAntes, qPrintable(QString::number(vista.pintadasDespues)));
        if (como != QLatin1String("nada"))
            QCOMPARE(vista.trasCancelar, QStringLiteral("Cancelando la operación en el servidor..."));
        // Nothing of the program ran during the wait; it does now.
        QCOMPARE(antesDeVolver, vista.latidosAlFinal);
        QVERIFY(!vista.llamadaEnEspera);
        QVERIFY(!llamadaAlVolver);
        QVERIFY(!ajenaAlVolver);
        QCOMPARE(foco.antes, 0);
        QTRY_VERIFY(latidos > antesDeVolver);
        QTRY_VERIFY(llamada);
        QTRY_VERIFY(deQt);
        QTRY_VERIFY(ajena);
        // The waiting window took the focus from the box, and gave it back, after.
        QTRY_VERIFY(foco.despues > 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(mensajes.vistos().isEmpty());
        if (t) {
            QVERIFY(!t->confirmar());
            t.reset();
        }
        gConexion.nuevaAccion();
        QCOMPARE(filas(), QStringLiteral("A"));
    }

    // Cancelar (clicked, Escape, Alt+C, the window closed) on a statement the server
    // is working on, or waiting for a row another session holds: the server stops it
    // at once and the connection stays. Outside a transaction nothing was done;
    // inside one, the whole transaction is undone and said so, its later statements
    // and its confirmation fail, and the next one works.
    void ventanaCancelar_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("bloqueo");
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<bool>("sinLimite");  // the session's time-out taken off (AmpliarTiempoEspera(0))
        const QString resta = QStringLiteral("Si el servidor no responde, la espera termina en 32 segundos.");
        QTest::addColumn<QString>("espera");  // what the window says of the time left
        QTest::newRow("larga, clic") << QStringLiteral("clic") << false << false << false << resta;
        QTest::newRow("larga, Escape") << QStringLiteral("Escape") << false << false << false << resta;
        QTest::newRow("larga, Alt+C") << QStringLiteral("Alt+C") << false << false << false << resta;
        QTest::newRow("larga, cerrar") << QStringLiteral("cerrar") << false << false << false << resta;
        QTest::newRow("larga, en transacción") << QStringLiteral("clic") << false << true << false << resta;
        QTest::newRow("larga, sin límite") << QStringLiteral("clic") << false << false << true
                                           << QStringLiteral("La espera no tiene un tiempo límite.");
        QTest::newRow("bloqueo, Escape") << QStringLiteral("Escape") << true << false << false << resta;
        QTest::newRow("bloqueo, en transacción, Alt+C") << QStringLiteral("Alt+C") << true << true << false << resta;
    }
    void ventanaCancelar()
    {
        QFETCH(QString, como);
        QFETCH(bool, bloqueo);
        QFETCH(bool, enTransaccion);
        QFETCH(bool, sinLimite);
        QFETCH(QString, espera);
        QVERIFY2(gConexion.abrir(servidor_->parametros(30)), qPrintable(Err().descripcion));
        const SinTiempoEspera devolver(sinLimite);
        const EsperaConexionEnVentana esperaEnVentana;
        prueba::MensajesGuionados mensajes;
        Lienzo lienzo;
        lienzo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lienzo));
        Latido latido;
        const int& latidos = latido.latidos;
        const qint64 pid = pidDe(gConexion);
        Conexion otra;
        if (bloqueo) {
            QVERIFY2(otra.abrir(servidor_->parametros(30)), qPrintable(Err().descripcion));
            QVERIFY(otra.iniciarTransaccion());
            QVERIFY(otra.ejecutar(QStringLiteral("UPDATE tblPrueba SET strCodigo = 'A' WHERE strCodigo = 'A'")));
        }
        std::optional<Transaccion> t;
        if (enTransaccion) {
            t.emplace();
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")));
            QVERIFY(gConexion.iniciarTransaccion());  // a savepoint: undone with the rest
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('C')")));
        }
        Vista vista;
        QElapsedTimer reloj;
        observar(vista, reloj, latidos, lienzo, como);
        reloj.start();
        const bool ok = bloqueo ? gConexion.ejecutar(QStringLiteral("UPDATE tblPrueba SET strCodigo = 'Z'"))
                                : gConexion.ejecutar(QStringLiteral("SELECT pg_sleep(20)"));
        const ErrorActual error = Err();
        const qint64 ms = reloj.elapsed();
        QVERIFY(!ok);
        QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
        QVERIFY(vista.hecho);
        QCOMPARE(vista.espera, espera);
        QCOMPARE(vista.trasCancelar, QStringLiteral("Cancelando la operación en el servidor..."));
        QCOMPARE(vista.latidosAlFinal, vista.latidosEnEspera);
        QCOMPARE(int(error.clase), int(ClaseError::Cancelada));
        QCOMPARE(error.descripcion, enTransaccion ? kCanceladaEn : kCanceladaSin);
        QVERIFY(!gConexion.perdida());
        QVERIFY(mensajes.vistos().isEmpty());
        if (t) {
            QCOMPARE(gConexion.profundidadTransaccion(), 2);
            // Undone already: what follows in it fails at once, saying so.
            QVERIFY(!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('D')")));
            QCOMPARE(Err().descripcion, kCanceladaEn);
            QVERIFY(gConexion.revertirTransaccion());
            QVERIFY(!t->confirmar());
            QCOMPARE(Err().descripcion, kCanceladaEn);
            t.reset();
        }
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        if (bloqueo)
            QVERIFY(otra.revertirTransaccion());
        QCOMPARE(pidDe(gConexion), pid);
        QCOMPARE(filas(), QStringLiteral("A"));
        Transaccion despues;
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('E')")));
        QVERIFY(despues.confirmar());
        QCOMPARE(filas(), QStringLiteral("A,E"));
    }

    // Cancelar behind a slow link: the cancel request, a connection of its own, reaches
    // the server only after the statement has ended. The window waits for it, saying
    // that it cancels; the statement has then done its work, and the next one, which
    // the request would otherwise have met, runs its whole course.
    void cancelarTarde()
    {
        ParametrosConexion p = servidor_->parametros(10);
        prueba::Relevo relevo(p.servidor, quint16(p.puerto));
        p.puerto = relevo.puerto();
        QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
        const EsperaConexionEnVentana espera;
        prueba::MensajesGuionados mensajes;
        Lienzo lienzo;
        lienzo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lienzo));
        int latidos = 0;
        relevo.retrasarNuevas(1500);
        Vista vista;
        QElapsedTimer reloj;
        observar(vista, reloj, latidos, lienzo, QStringLiteral("clic"), 400);
        reloj.start();
        const bool ok = gConexion.ejecutar(QStringLiteral("SELECT pg_sleep(1.2)"));
        const qint64 ms = reloj.elapsed();
        const ErrorActual error = Err();
        observarEsperaSentencia({});
        relevo.retrasarNuevas(0);
        QVERIFY2(ok, qPrintable(error.descripcion));
        QVERIFY(vista.hecho);
        QCOMPARE(vista.trasCancelar, QStringLiteral("Cancelando la operación en el servidor..."));
        QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) SELECT 'B' FROM pg_sleep(1)")),
                 qPrintable(Err().descripcion));
        QCOMPARE(filas(), QStringLiteral("A,B"));
        QVERIFY2(ms >= 1800 && ms < 3000, qPrintable(QString::number(ms)));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A statement that begins by opening the lost connection again, on a server slow to
    // take the new connection: the attempt's window comes up, and none of the program's
    // code runs until the statement has returned to its caller, neither a call it posted
    // nor its timer, both set before; they come afterwards, in that order. The window
    // names the server and the database; the statement runs on the new connection.
    void reconexionEnVentana()
    {
        ParametrosConexion p = servidor_->parametros(10);
        prueba::Relevo relevo(p.servidor, quint16(p.puerto));
        p.puerto = relevo.puerto();
        QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
        const EsperaConexionEnVentana espera;
        prueba::MensajesGuionados mensajes;
        Lienzo lienzo;
        lienzo.resize(300, 200);
        lienzo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lienzo));
        Conexion otra;
        QVERIFY2(otra.abrir(servidor_->parametros(10)), qPrintable(Err().descripcion));
        const qint64 pid = pidDe(gConexion);
        QVERIFY(otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool());
        relevo.retrasarNuevas(900);

        QStringList corrieron;
        enLaSiguienteVuelta(&lienzo, [&corrieron] { corrieron << QStringLiteral("llamada"); });
        QTimer temporizador;
        temporizador.setSingleShot(true);
        connect(&temporizador, &QTimer::timeout, [&corrieron] { corrieron << QStringLiteral("temporizador"); });
        temporizador.start(50);
        QString visto;
        int vueltas = 0;
        bool corrioEnLaEspera = false;
        observarEsperaSentencia([&](VentanaConexion* w) {
            ++vueltas;
            if (visto.isEmpty())
                visto = w->findChild<QLabel*>(QStringLiteral("lblServidor"))->text();
            if (!corrieron.isEmpty())
                corrioEnLaEspera = true;
        });
        QElapsedTimer reloj;
        reloj.start();
        bool ok = false;
        const qint64 nuevo = gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()"), {}, &ok).toLongLong();
        const qint64 ms = reloj.elapsed();
        const QStringList alVolver = corrieron;
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY2(alVolver.isEmpty(), qPrintable(alVolver.join(u',')));
        QVERIFY(nuevo != pid);
        QVERIFY2(ms >= 850, qPrintable(QString::number(ms)));
        QCOMPARE(visto, QStringLiteral("Conectando con el servidor de base de datos 127.0.0.1:%1,\nbase de datos %2...")
                            .arg(relevo.puerto())
                            .arg(p.baseDatos));
        QVERIFY2(vueltas > 3, qPrintable(QString::number(vueltas)));
        QVERIFY(!corrioEnLaEspera);
        QTRY_COMPARE(corrieron, (QStringList{QStringLiteral("llamada"), QStringLiteral("temporizador")}));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A wait with a window for another connection, a statement's or an attempt's to
    // connect, opens nothing: the program's connection, whose server ended it
    // meanwhile, is not opened again under it, and its hook does not run there. Its own
    // next statement opens it again.
    void esperaDeOtraConexion_data()
    {
        QTest::addColumn<bool>("conectar");  // the other connection waits to connect; else for a statement
        QTest::newRow("sentencia") << false;
        QTest::newRow("conexión") << true;
    }
    void esperaDeOtraConexion()
    {
        QFETCH(bool, conectar);
        QVERIFY2(gConexion.abrir(servidor_->parametros(10)), qPrintable(Err().descripcion));
        int ganchos = 0;
        gConexion.alReconectar([&ganchos] {
            ++ganchos;
            return true;
        });
        const EsperaConexionEnVentana espera;
        prueba::MensajesGuionados mensajes;
        ParametrosConexion p = servidor_->parametros(10);
        prueba::Relevo relevo(p.servidor, quint16(p.puerto));
        p.puerto = relevo.puerto();
        Conexion otra;
        QVERIFY2(otra.abrir(p), qPrintable(Err().descripcion));
        const qint64 pid = pidDe(gConexion);
        const quint64 sesion = gConexion.sesion();
        QVERIFY(otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool());
        int vueltas = 0;
        int ganchosEnLaEspera = -1;
        observarEsperaSentencia([&](VentanaConexion*) {
            ++vueltas;
            ganchosEnLaEspera = ganchos;
        });
        if (conectar) {
            relevo.retrasarNuevas(800);
            Conexion tercera;
            QVERIFY2(tercera.abrir(p), qPrintable(Err().descripcion));
        } else {
            QVERIFY2(otra.ejecutar(QStringLiteral("SELECT pg_sleep(0.8)")), qPrintable(Err().descripcion));
        }
        QVERIFY(vueltas > 0);
        QCOMPARE(ganchosEnLaEspera, 0);
        QCOMPARE(ganchos, 0);
        QCOMPARE(gConexion.sesion(), sesion);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT 1")).toInt(), 1);
        QCOMPARE(ganchos, 1);
        QVERIFY(pidDe(gConexion) != pid);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A connection opened again after a loss keeps the time-out last set on the session
    // (fijarTiempoEsperaSesion), with no hook of the program's to set it again: the
    // server's statement time-out, and the bound of the wait for an answer, which a
    // backend that stops answering meets. A hook finds it in force already.
    void reaperturaConservaTiempoEspera_data()
    {
        QTest::addColumn<int>("perfil");
        QTest::addColumn<int>("fijado");
        QTest::addColumn<bool>("gancho");
        QTest::addColumn<QString>("enServidor");  // what the server says it holds
        QTest::newRow("más corto") << 30 << 1 << false << QStringLiteral("1s");
        QTest::newRow("sin límite") << 1 << 0 << false << QStringLiteral("0");
        QTest::newRow("con gancho") << 30 << 1 << true << QStringLiteral("1s");
    }
    void reaperturaConservaTiempoEspera()
    {
        QFETCH(int, perfil);
        QFETCH(int, fijado);
        QFETCH(bool, gancho);
        QFETCH(QString, enServidor);
        QVERIFY2(gConexion.abrir(servidor_->parametros(perfil)), qPrintable(Err().descripcion));
        // What the program does: it tells the server, then the connection.
        QVERIFY(gConexion.escalar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
                                  {QString::number(fijado * 1000)})
                    .isValid());
        gConexion.fijarTiempoEsperaSesion(fijado);
        QString enElGancho;
        if (gancho)
            gConexion.alReconectar([&enElGancho] {
                enElGancho = gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString();
                return true;
            });
        Conexion otra;
        QVERIFY2(otra.abrir(servidor_->parametros(10)), qPrintable(Err().descripcion));
        const qint64 pid = pidDe(gConexion);
        QVERIFY(otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool());
        QCOMPARE(gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString(), enServidor);
        const qint64 nuevo = pidDe(gConexion);
        QVERIFY(nuevo != pid);
        if (gancho)
            QCOMPARE(enElGancho, enServidor);
        bool ok = true;
        ErrorActual error;
        QElapsedTimer reloj;
        {
            Detenido parado(nuevo, 5000);
            reloj.start();
            ok = gConexion.ejecutar(QStringLiteral("UPDATE tblPrueba SET strCodigo = 'Z'"));
            error = Err();
        }
        const qint64 ms = reloj.elapsed();
        if (fijado > 0) {
            QVERIFY2(!ok, qPrintable(QStringLiteral("la sentencia se ejecutó a los %1 ms").arg(ms)));
            QCOMPARE(int(error.clase), int(ClaseError::ConexionPerdida));
            const qint64 cota = qint64(fijado) * 1000 + kMargenEsperaMs;
            QVERIFY2(ms >= cota - 100 && ms < cota + 1500, qPrintable(QString::number(ms)));
        } else {
            // No bound: the statement is answered once the backend goes on (the guard
            // resumes it on its own).
            QVERIFY2(ok, qPrintable(error.descripcion));
            QVERIFY2(ms >= 4900, qPrintable(QString::number(ms)));
        }
    }

    // A long job's statement that the server leaves unanswered, with the session's
    // time-out lifted as an import lifts it: after a moment the same waiting window
    // comes up over the job's window, modal, saying that the wait has no limit, and
    // takes the user's input while the job's window still drops it. Its Cancelar
    // (clicked, Escape, Alt+C, the window system's close) gets the job out within a
    // few seconds: a backend that works (pg_sleep) or waits for a row another
    // session holds stops and the statement fails as cancelled, its transaction
    // undone at once; a stopped backend cannot answer the cancel, and after the grace
    // the connection is given up as lost. Nothing of the job is written, and the next
    // job, at the user's next action, runs on a new connection.
    void trabajoLargoCancelar_data()
    {
        QTest::addColumn<QString>("caso");  // "detenido", "pg_sleep", "bloqueo"
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("detenido, clic") << QStringLiteral("detenido") << QStringLiteral("clic") << false;
        QTest::newRow("detenido, en transacción, Escape")
            << QStringLiteral("detenido") << QStringLiteral("Escape") << true;
        QTest::newRow("detenido, Alt+C") << QStringLiteral("detenido") << QStringLiteral("Alt+C") << false;
        QTest::newRow("detenido, en transacción, cerrar")
            << QStringLiteral("detenido") << QStringLiteral("cerrar") << true;
        QTest::newRow("pg_sleep, clic") << QStringLiteral("pg_sleep") << QStringLiteral("clic") << false;
        QTest::newRow("pg_sleep, en transacción, Alt+C")
            << QStringLiteral("pg_sleep") << QStringLiteral("Alt+C") << true;
        QTest::newRow("bloqueo, en transacción, Escape")
            << QStringLiteral("bloqueo") << QStringLiteral("Escape") << true;
        QTest::newRow("bloqueo, cerrar") << QStringLiteral("bloqueo") << QStringLiteral("cerrar") << false;
    }
    void trabajoLargoCancelar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, como);
        QFETCH(bool, enTransaccion);
        QVERIFY2(gConexion.abrir(servidor_->parametros(30)), qPrintable(Err().descripcion));
        const SinTiempoEspera devolver;
        const EsperaConexionEnVentana esperaEnVentana;
        prueba::MensajesGuionados mensajes;
        // The job's window: its bar moves, its box and its Escape take nothing meanwhile.
        prueba::VentanaTrabajo ventanaTrabajo;
        QVERIFY(ventanaTrabajo.mostrar());
        QDialog& trabajo = ventanaTrabajo.dialogo;
        QLineEdit* caja = ventanaTrabajo.caja;
        const int& rechazos = ventanaTrabajo.rechazos;
        const qint64 pid = pidDe(gConexion);
        Conexion otra;
        if (caso == QLatin1String("bloqueo")) {
            QVERIFY2(otra.abrir(servidor_->parametros(30)), qPrintable(Err().descripcion));
            QVERIFY(otra.iniciarTransaccion());
            QVERIFY(otra.ejecutar(QStringLiteral("UPDATE tblPrueba SET strCodigo = 'A' WHERE strCodigo = 'A'")));
        }

        struct {
            qint64 primeraMs = -1;
            QString espera, trasCancelar;
            bool sobreElTrabajo = false, modal = false, delante = false;
            bool hecho = false;
            QString tecleado;  // what the job's box got of a key typed meanwhile
        } vista;
        QElapsedTimer reloj;
        observarEsperaSentencia([&](VentanaConexion* w) {
            if (vista.primeraMs < 0) {
                vista.primeraMs = reloj.elapsed();
                vista.espera = w->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
                vista.sobreElTrabajo = w->parentWidget() == &trabajo;
                vista.modal = w->windowModality() == Qt::ApplicationModal && w->isVisible();
                vista.delante = QApplication::activeModalWidget() == w;
                QTest::keyClick(caja, Qt::Key_A);
                QTest::keyClick(&trabajo, Qt::Key_Escape);
                vista.tecleado = caja->text();
                return;
            }
            if (vista.hecho || reloj.elapsed() < 700)
                return;
            vista.hecho = true;
            if (como == QLatin1String("clic")) {
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
            } else if (como == QLatin1String("Escape")) {
                QTest::keyClick(w, Qt::Key_Escape);
            } else if (como == QLatin1String("Alt+C")) {
                QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
            } else {
                // The title bar's close: the window system asks the window to close.
                QCloseEvent cierre;
                QCoreApplication::sendEvent(w->windowHandle(), &cierre);
            }
            vista.trasCancelar = w->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
        });
        std::optional<Detenido> parado;
        reloj.start();
        const bool ok = TrabajoLargo([&] {
            std::optional<Transaccion> t;
            if (enTransaccion) {
                t.emplace();
                if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")))
                    return false;
            }
            if (caso == QLatin1String("detenido"))
                parado.emplace(pid, 15000);
            if (caso == QLatin1String("pg_sleep"))
                return gConexion.ejecutar(QStringLiteral("SELECT pg_sleep(20)"));
            // The update waits for the row the other session holds.
            return gConexion.ejecutar(enTransaccion && caso == QLatin1String("detenido")
                                          ? QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('C')")
                                          : QStringLiteral("UPDATE tblPrueba SET strCodigo = 'Z'"));
        });
        const qint64 ms = reloj.elapsed();
        const ErrorActual error = Err();
        parado.reset();
        QVERIFY2(!ok, qPrintable(QStringLiteral("la sentencia se ejecutó a los %1 ms").arg(ms)));
        QVERIFY2(vista.primeraMs >= EsperaConexionEnVentana::kRetardoVentanaMs && vista.primeraMs < 1000,
                 qPrintable(QString::number(vista.primeraMs)));
        QCOMPARE(vista.espera, QStringLiteral("La espera no tiene un tiempo límite."));
        QVERIFY(vista.sobreElTrabajo);
        QVERIFY(vista.modal);
        QVERIFY(vista.delante);
        QCOMPARE(vista.tecleado, QString());
        QVERIFY(vista.hecho);
        QCOMPARE(vista.trasCancelar, QStringLiteral("Cancelando la operación en el servidor..."));
        const bool detenido = caso == QLatin1String("detenido");
        // A stopped backend's cancel goes unanswered for the grace, then the loss.
        QVERIFY2(ms < (detenido ? 700 + 2000 + 1500 : 700 + 1500), qPrintable(QString::number(ms)));
        if (detenido) {
            QCOMPARE(int(error.clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(error.numero, enTransaccion ? kPerdidaNoGuardado : kPerdidaSinSaber);
        } else {
            QCOMPARE(int(error.clase), int(ClaseError::Cancelada));
            QCOMPARE(error.descripcion, enTransaccion ? kCanceladaEn : kCanceladaSin);
            QVERIFY(!gConexion.perdida());
        }
        // The waiting window is gone, the job's window took nothing.
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("VentanaConexion"));
        QVERIFY(trabajo.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(rechazos, 0);
        QCOMPARE(caja->text(), QString());
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        if (otra.abierta())
            QVERIFY(otra.revertirTransaccion());
        // The user's next action: the job runs again, on a new connection if it was lost.
        gConexion.nuevaAccion();
        const bool otraVez = TrabajoLargo([] {
            Transaccion t;
            return gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('E')")) &&
                   t.confirmar();
        });
        QVERIFY2(otraVez, qPrintable(Err().descripcion));
        QVERIFY(detenido ? pidDe(gConexion) != pid : pidDe(gConexion) == pid);
        // An update sent with no transaction open may have been done by the stopped
        // backend once it goes on: whether it was cannot be known.
        if (!detenido || enTransaccion)
            QCOMPARE(filas(), QStringLiteral("A,E"));
    }

    // A name server that does not answer: the waiting window comes up for the
    // lookup as for the connection, and its Cancelar ends it; left alone the
    // attempt ends at its time-out; a name with no address is said in Spanish. The
    // lookup left behind touches nothing of the attempt's. A name that resolves is
    // handed to the server's library as its address.
    void nombreDelServidor_data()
    {
        QTest::addColumn<QString>("resolucion");  // "cuelga", "vacía", "local"
        QTest::addColumn<QString>("como");        // what is done with the waiting window
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cuelga, Cancelar") << QStringLiteral("cuelga") << QStringLiteral("clic")
                                          << int(ClaseError::Cancelada)
                                          << QStringLiteral("Se canceló la conexión con el servidor");
        QTest::newRow("cuelga, sin tocar")
            << QStringLiteral("cuelga") << QStringLiteral("nada") << int(ClaseError::TiempoAgotado)
            << QStringLiteral("No se encontró la dirección del servidor de base de datos "
                              "servidor-lento.prueba:%1 en 2 segundos: el servicio de nombres no respondió");
        QTest::newRow("sin dirección") << QStringLiteral("vacía") << QStringLiteral("nada") << int(ClaseError::Otro)
                                       << QStringLiteral("No se encontró la dirección del servidor de base de datos "
                                                         "servidor-lento.prueba:%1: revise el nombre del servidor");
        QTest::newRow("resuelto") << QStringLiteral("local") << QStringLiteral("nada") << int(ClaseError::Ninguno)
                                  << QString();
    }
    void nombreDelServidor()
    {
        QFETCH(QString, resolucion);
        QFETCH(QString, como);
        QFETCH(int, clase);
        QFETCH(QString, mensaje);
        gConexion.cerrar();
        struct Puerta {
            std::mutex m;
            std::condition_variable cv;
            bool abierta = false;
            QString pedido;
        };
        const auto puerta = std::make_shared<Puerta>();
        establecerResolutorNombres([puerta, resolucion](const QString& host) -> QStringList {
            std::unique_lock l(puerta->m);
            puerta->pedido = host;
            if (resolucion == QLatin1String("cuelga"))
                puerta->cv.wait_for(l, std::chrono::seconds(20), [&] { return puerta->abierta; });
            if (resolucion == QLatin1String("local"))
                return {QStringLiteral("127.0.0.1")};
            return {};
        });
        const auto abrir = qScopeGuard([puerta] {
            {
                const std::lock_guard l(puerta->m);
                puerta->abierta = true;
            }
            puerta->cv.notify_all();
        });
        const EsperaConexionEnVentana espera;
        ParametrosConexion p = servidor_->parametros(2);
        p.servidor = QStringLiteral("servidor-lento.prueba");
        QString visto;
        // At the wait's first turn with its window up.
        observarEsperaSentencia([&](VentanaConexion* w) {
            if (!visto.isEmpty())
                return;
            visto = w->findChild<QLabel*>(QStringLiteral("lblServidor"))->text();
            if (como == QLatin1String("clic"))
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        });
        QElapsedTimer reloj;
        reloj.start();
        const bool ok = gConexion.abrir(p);
        const qint64 ms = reloj.elapsed();
        {
            const std::lock_guard l(puerta->m);
            QCOMPARE(puerta->pedido, QStringLiteral("servidor-lento.prueba"));
        }
        if (clase == int(ClaseError::Ninguno)) {
            QVERIFY2(ok, qPrintable(Err().descripcion));
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT inet_server_addr()::text")).toString(),
                     QStringLiteral("127.0.0.1/32"));
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(int(Err().clase) == clase, qPrintable(QStringLiteral("clase %1 a los %2 ms; ventana vista: %3")
                                                           .arg(int(Err().clase)).arg(ms).arg(!visto.isEmpty())));
        QCOMPARE(Err().descripcion, mensaje.contains(QLatin1String("%1")) ? mensaje.arg(p.puerto) : mensaje);
        if (resolucion == QLatin1String("cuelga")) {
            QCOMPARE(visto, QStringLiteral("Conectando con el servidor de base de datos servidor-lento.prueba:%1,\n"
                                           "base de datos postgres...")
                                .arg(p.puerto));
            QVERIFY2(ms < (como == QLatin1String("clic") ? 1500 : 2600), qPrintable(QString::number(ms)));
        }
    }
};

QTEST_MAIN(TstEsperaServidor)
#include "tst_espera_servidor.moc"
