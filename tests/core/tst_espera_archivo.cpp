// Two workstations on one desktop file: while the other holds its write lock (a
// transaction begun BEGIN IMMEDIATE) or, on a file in rollback-journal mode, a read
// that keeps a COMMIT from writing, a statement of the program waits in the program's
// own wait, never inside the engine's library on the calling thread. After a moment
// the waiting window comes up (on the interface thread, and over a long job's window
// for a job's statement), says that another workstation is using the database and
// names the file, and tells the time left of the time-out in force, or that the
// wait has no limit. Its Cancelar ends the statement with nothing written; left
// alone the wait ends at the time-out as busy, or goes on once the other lets go.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "MensajesGuionados.h"
#include "TrabajoLargo.h"
#include "VentanasEspera.h"
#include "UnidadRed.h"
#include "VentanaConexion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace vk;
using vk::prueba::Latido;
using vk::prueba::Lienzo;
using vk::prueba::SinTiempoEspera;

namespace {

// The other workstation: a connection of its own on its own thread (the error state
// is each thread's), which takes the file and lets it go when told, or on its own
// after `ms`, so that a wait that never ended shows as a statement that ran.
class OtraEstacion {
public:
    // "escritura": a transaction holding the write lock; "lectura": a read transaction.
    OtraEstacion(const QString& archivo, const QString& como, int ms = 15000)
    {
        hilo_ = std::thread([this, archivo, como, ms] {
            Conexion c;
            ParametrosConexion p;
            p.archivo = archivo;
            bool ok = c.abrir(p);
            if (ok && como == QLatin1String("escritura"))
                ok = c.iniciarTransaccion() && c.ejecutar(QStringLiteral("UPDATE tblPrueba SET n = n"));
            else if (ok)
                ok = c.ejecutar(QStringLiteral("BEGIN")) && c.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).isValid();
            std::unique_lock l(m_);
            tomado_ = ok ? 1 : -1;
            cv_.notify_all();
            cv_.wait_for(l, std::chrono::milliseconds(ms), [this] { return soltar_; });
            l.unlock();
            if (ok)
                c.ejecutar(QStringLiteral("ROLLBACK"));
            c.cerrar();
        });
        std::unique_lock l(m_);
        cv_.wait(l, [this] { return tomado_ != 0; });
    }
    ~OtraEstacion()
    {
        soltar();
        hilo_.join();
    }
    bool tomado() const { return tomado_ == 1; }
    void soltar()
    {
        const std::lock_guard l(m_);
        soltar_ = true;
        cv_.notify_all();
    }

private:
    std::thread hilo_;
    std::mutex m_;
    std::condition_variable cv_;
    int tomado_ = 0;
    bool soltar_ = false;
};

// What a case saw of the waiting window and what it did to it, `alCabo` ms after
// the statement began: "clic" on Cancelar, "Escape", "Alt+C", "cerrar", "soltar"
// (the other workstation lets go), or "nada".
struct Vista {
    qint64 primeraMs = -1;
    QString servidor, espera, trasCancelar;
    int latidosEnEspera = -1, latidosAlFinal = -1;
    int pintadasAntes = -1;
    bool repintada = false;
    bool sobre = false;  // over the window it was asked to go over, modal, in front
    bool hecho = false;
    QString tecleado;
};

void observar(Vista& v, const QElapsedTimer& reloj, const int& latidos, Lienzo& lienzo, QWidget* debajo,
              QLineEdit* caja, const QString& como, OtraEstacion& otra, int alCabo = 700)
{
    observarEsperaSentencia([&v, &reloj, &latidos, &lienzo, debajo, caja, como, &otra, alCabo](VentanaConexion* w) {
        v.latidosAlFinal = latidos;
        if (v.primeraMs < 0) {
            v.primeraMs = reloj.elapsed();
            v.servidor = w->findChild<QLabel*>(QStringLiteral("lblServidor"))->text();
            v.espera = w->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
            v.latidosEnEspera = latidos;
            v.pintadasAntes = lienzo.pintadas;
            v.sobre = w->parentWidget() == debajo && w->windowModality() == Qt::ApplicationModal &&
                      QApplication::activeModalWidget() == w;
            if (caja) {
                // The window under it takes nothing meanwhile.
                QTest::keyClick(caja, Qt::Key_A);
                QTest::keyClick(debajo, Qt::Key_Escape);
                v.tecleado = caja->text();
            }
            lienzo.update();
            return;
        }
        if (lienzo.pintadas > v.pintadasAntes)
            v.repintada = true;
        if (v.hecho || reloj.elapsed() < alCabo)
            return;
        v.hecho = true;
        auto* cancelar = w->findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
        if (como == QLatin1String("clic")) {
            QTest::mouseClick(cancelar, Qt::LeftButton);
        } else if (como == QLatin1String("Escape")) {
            QTest::keyClick(w, Qt::Key_Escape);
        } else if (como == QLatin1String("Alt+C")) {
            QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        } else if (como == QLatin1String("cerrar")) {
            QCloseEvent cierre;
            QCoreApplication::sendEvent(w->windowHandle(), &cierre);
        } else {
            if (como == QLatin1String("soltar"))
                otra.soltar();
            return;
        }
        v.trasCancelar = w->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
    });
}

const QString kCanceladaSin = QStringLiteral(
    "Se canceló la espera de la base de datos, que otra estación de trabajo estaba usando; la operación no se realizó");
const QString kCanceladaEn = QStringLiteral(
    "Se canceló la espera de la base de datos, que otra estación de trabajo estaba usando; la transacción se "
    "revirtió y lo que se estaba guardando no se guardó");

}  // namespace

class TstEsperaArchivo : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;
    QString archivo_;

    QString filas()
    {
        return gConexion.escalar(QStringLiteral("SELECT group_concat(strCodigo, ',') FROM (SELECT strCodigo FROM "
                                                "tblPrueba ORDER BY strCodigo)"))
            .toString();
    }
    // "delete": the file as on a shared folder, where every workstation keeps it in
    // rollback-journal mode.
    bool abrir(int segundos, const QString& diario)
    {
        if (diario == QLatin1String("delete"))
            establecerDetectorRed([](const QString&) { return true; });
        ParametrosConexion p;
        p.archivo = archivo_;
        p.tiempoEsperaSeg = segundos;
        return gConexion.abrir(p);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(carpeta_.isValid());
        archivo_ = carpeta_.filePath(QStringLiteral("Vakelor.db"));
    }
    void init()
    {
        ReiniciarGlobales();
        ParametrosConexion p;
        p.archivo = archivo_;
        QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE IF NOT EXISTS tblPrueba (strCodigo TEXT PRIMARY KEY, "
                                                  "n INTEGER DEFAULT 0)")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblPrueba")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('A')")));
    }
    void cleanup()
    {
        establecerDetectorRed({});
        observarEsperaSentencia({});
        gConexion.cerrar();
    }

    // On the interface thread: a save outside a transaction, the start of a
    // transaction, and (rollback journal) a COMMIT that another's read keeps from
    // writing. The window comes up after the first moment, with every window painted
    // and none of the program's own code run; Cancelar, however given, ends the
    // statement at once with nothing written, an open transaction undone; left alone
    // the wait ends at the time-out as busy; the other letting go lets the statement
    // do its work, once.
    void enVentana_data()
    {
        QTest::addColumn<QString>("diario");
        QTest::addColumn<QString>("otra");  // what the other workstation holds
        QTest::addColumn<QString>("que");   // "insertar", "transaccion", "confirmar"
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("sinLimite");
        const QString resta = QStringLiteral("Si la base de datos sigue ocupada, la espera termina en 30 segundos.");
        QTest::addColumn<QString>("espera");
        const QString wal = QStringLiteral("wal"), del = QStringLiteral("delete");
        const QString esc = QStringLiteral("escritura"), lec = QStringLiteral("lectura");
        QTest::newRow("wal, guardar, clic") << wal << esc << "insertar" << "clic" << false << resta;
        QTest::newRow("wal, guardar, Escape") << wal << esc << "insertar" << "Escape" << false << resta;
        QTest::newRow("wal, transacción, Alt+C") << wal << esc << "transaccion" << "Alt+C" << false << resta;
        QTest::newRow("wal, transacción, cerrar") << wal << esc << "transaccion" << "cerrar" << false << resta;
        QTest::newRow("wal, guardar, sin límite") << wal << esc << "insertar" << "clic" << true
                                                  << QStringLiteral("La espera no tiene un tiempo límite.");
        QTest::newRow("delete, guardar, clic") << del << esc << "insertar" << "clic" << false << resta;
        QTest::newRow("delete, confirmar, Escape") << del << lec << "confirmar" << "Escape" << false << resta;
        QTest::newRow("wal, guardar, se suelta") << wal << esc << "insertar" << "soltar" << false << resta;
        QTest::newRow("delete, confirmar, se suelta") << del << lec << "confirmar" << "soltar" << false << resta;
        QTest::newRow("wal, guardar, agotada") << wal << esc << "insertar" << "nada" << false
                                               << QStringLiteral("Si la base de datos sigue ocupada, la espera "
                                                                 "termina en 2 segundos.");
    }
    void enVentana()
    {
        QFETCH(QString, diario);
        QFETCH(QString, otra);
        QFETCH(QString, que);
        QFETCH(QString, como);
        QFETCH(bool, sinLimite);
        QFETCH(QString, espera);
        const bool agotada = como == QLatin1String("nada");
        QVERIFY2(abrir(agotada ? 2 : 30, diario), qPrintable(Err().descripcion));
        QCOMPARE(gConexion.escalar(QStringLiteral("PRAGMA journal_mode")).toString(), diario);
        const SinTiempoEspera devolver(sinLimite);
        const EsperaConexionEnVentana esperaEnVentana;
        prueba::MensajesGuionados mensajes;
        Lienzo lienzo;
        lienzo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lienzo));
        Latido latido;
        const int& latidos = latido.latidos;
        std::optional<Transaccion> t;
        if (que == QLatin1String("confirmar")) {
            t.emplace();
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")));
        }
        OtraEstacion estacion(archivo_, otra);
        QVERIFY(estacion.tomado());
        Vista vista;
        QElapsedTimer reloj;
        observar(vista, reloj, latidos, lienzo, &lienzo, nullptr, como, estacion);
        reloj.start();
        bool ok;
        if (que == QLatin1String("insertar")) {
            ok = gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')"));
        } else if (que == QLatin1String("transaccion")) {
            t.emplace();
            ok = t->iniciada() && gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")) &&
                 t->confirmar();
        } else {
            ok = t->confirmar();
        }
        const ErrorActual error = Err();
        const qint64 ms = reloj.elapsed();
        estacion.soltar();
        t.reset();
        // The other workstation's opening changed nothing of the file's mode.
        QCOMPARE(gConexion.escalar(QStringLiteral("PRAGMA journal_mode")).toString(), diario);
        QVERIFY2(vista.primeraMs >= EsperaConexionEnVentana::kRetardoVentanaMs && vista.primeraMs < 1000,
                 qPrintable(QString::number(vista.primeraMs)));
        QCOMPARE(vista.servidor,
                 QStringLiteral("Otra estación de trabajo está usando la base de datos Vakelor.db.\nEsperando a que "
                                "termine..."));
        QCOMPARE(vista.espera, espera);
        QVERIFY(vista.sobre);
        QVERIFY(vista.repintada);
        // No timer of the program ran while the statement waited.
        QCOMPARE(vista.latidosAlFinal, vista.latidosEnEspera);
        QVERIFY(mensajes.vistos().isEmpty());
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("VentanaConexion") || !w->isVisible());
        if (como == QLatin1String("soltar")) {
            QVERIFY2(ok, qPrintable(error.descripcion));
            QVERIFY2(ms < 700 + 1500, qPrintable(QString::number(ms)));
            QCOMPARE(filas(), QStringLiteral("A,B"));
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(filas(), QStringLiteral("A"));
        if (agotada) {
            QCOMPARE(int(error.clase), int(ClaseError::Bloqueo));
            // In Spanish, and what is known: another workstation holds the file.
            QCOMPARE(error.descripcion, QStringLiteral("La base de datos está ocupada: otra estación de trabajo la "
                                                       "está usando y no la dejó libre a tiempo. Intente de nuevo en "
                                                       "unos momentos."));
            QVERIFY2(ms >= 1900 && ms < 2000 + 1500, qPrintable(QString::number(ms)));
            return;
        }
        QVERIFY2(ms < 700 + 1500, qPrintable(QString::number(ms)));
        QVERIFY(vista.hecho);
        QCOMPARE(vista.trasCancelar, QStringLiteral("Cancelando la operación..."));
        QCOMPARE(int(error.clase), int(ClaseError::Cancelada));
        // A transaction waits at its start, which took nothing: only a COMMIT's cancel undoes one.
        QCOMPARE(error.descripcion, que == QLatin1String("confirmar") ? kCanceladaEn : kCanceladaSin);
        // The connection goes on: the same save once the other has let go.
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('C')")));
        QCOMPARE(filas(), QStringLiteral("A,C"));
    }

    // A long job's statement, its time-out lifted: the same window over the job's
    // window, saying that the wait has no limit; the job's own window takes nothing;
    // Cancelar ends the job's statement with its transaction undone, the job fails,
    // and it runs again once the other has let go.
    void trabajoLargo_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("clic") << QStringLiteral("clic") << false;
        QTest::newRow("en transacción, Escape") << QStringLiteral("Escape") << true;
        QTest::newRow("en transacción, Alt+C") << QStringLiteral("Alt+C") << true;
        QTest::newRow("cerrar") << QStringLiteral("cerrar") << false;
        QTest::newRow("se suelta") << QStringLiteral("soltar") << true;
    }
    void trabajoLargo()
    {
        QFETCH(QString, como);
        QFETCH(bool, enTransaccion);
        QVERIFY2(abrir(30, QStringLiteral("wal")), qPrintable(Err().descripcion));
        const SinTiempoEspera devolver;
        const EsperaConexionEnVentana esperaEnVentana;
        prueba::MensajesGuionados mensajes;
        // The job's window: its bar moves, its box and its Escape take nothing meanwhile.
        prueba::VentanaTrabajo ventanaTrabajo;
        QVERIFY(ventanaTrabajo.mostrar());
        QDialog& trabajo = ventanaTrabajo.dialogo;
        QLineEdit* caja = ventanaTrabajo.caja;
        const int& rechazos = ventanaTrabajo.rechazos;
        Lienzo lienzo;
        int latidos = 0;
        std::optional<OtraEstacion> estacion(std::in_place, archivo_, QStringLiteral("escritura"));
        QVERIFY(estacion->tomado());
        Vista vista;
        QElapsedTimer reloj;
        observar(vista, reloj, latidos, lienzo, &trabajo, caja, como, *estacion);
        reloj.start();
        const auto guardar = [enTransaccion](const QString& codigo) {
            std::optional<Transaccion> t;
            if (enTransaccion && !t.emplace().iniciada())
                return false;
            if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES (?)"), {codigo}))
                return false;
            return !t || t->confirmar();
        };
        const bool ok = TrabajoLargo([&] { return guardar(QStringLiteral("B")); });
        const qint64 ms = reloj.elapsed();
        const ErrorActual error = Err();
        estacion.reset();
        QVERIFY2(vista.primeraMs >= EsperaConexionEnVentana::kRetardoVentanaMs && vista.primeraMs < 1000,
                 qPrintable(QString::number(vista.primeraMs)));
        QCOMPARE(vista.servidor,
                 QStringLiteral("Otra estación de trabajo está usando la base de datos Vakelor.db.\nEsperando a que "
                                "termine..."));
        QCOMPARE(vista.espera, QStringLiteral("La espera no tiene un tiempo límite."));
        QVERIFY(vista.sobre);
        QCOMPARE(vista.tecleado, QString());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(trabajo.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(rechazos, 0);
        QCOMPARE(caja->text(), QString());
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QVERIFY2(ms < 700 + 1500, qPrintable(QString::number(ms)));
        if (como == QLatin1String("soltar")) {
            QVERIFY2(ok, qPrintable(error.descripcion));
            QCOMPARE(filas(), QStringLiteral("A,B"));
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(vista.trasCancelar, QStringLiteral("Cancelando la operación..."));
        QCOMPARE(int(error.clase), int(ClaseError::Cancelada));
        // A transaction waits at its start: nothing had begun.
        QCOMPARE(error.descripcion, kCanceladaSin);
        QCOMPARE(filas(), QStringLiteral("A"));
        gConexion.nuevaAccion();
        QVERIFY2(TrabajoLargo([&] { return guardar(QStringLiteral("C")); }), qPrintable(Err().descripcion));
        QCOMPARE(filas(), QStringLiteral("A,C"));
    }

    // With no window system's wait (the plain one): the statement waits on its own
    // thread, for the time-out in force, and goes on when the other lets go.
    void esperaSimple()
    {
        QVERIFY2(abrir(1, QStringLiteral("wal")), qPrintable(Err().descripcion));
        {
            OtraEstacion estacion(archivo_, QStringLiteral("escritura"));
            QElapsedTimer reloj;
            reloj.start();
            QVERIFY(!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")));
            QCOMPARE(int(Err().clase), int(ClaseError::Bloqueo));
            QVERIFY2(reloj.elapsed() >= 900 && reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
        }
        const SinTiempoEspera devolver;
        {
            // Let go after twice the profile's time-out: no limit is in force.
            OtraEstacion estacion(archivo_, QStringLiteral("escritura"), 2000);
            QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('C')")),
                     qPrintable(Err().descripcion));
        }
        QCOMPARE(filas(), QStringLiteral("A,C"));
    }
};

QTEST_MAIN(TstEsperaArchivo)
#include "tst_espera_archivo.moc"
