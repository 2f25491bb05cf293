// Progress shown by a job that holds a transaction: the bar paints, and nothing
// else runs (no timer, no posted event) until the transaction has ended.
#include "BaseDatosPrueba.h"
#include "VentanaPrueba.h"
#include "ErrorActual.h"
#include "Progreso.h"
#include "TrabajoLargo.h"
#include "UnidadDepuracion.h"

#include <QEvent>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <tuple>

using namespace vk;

namespace {

// Counts what reaches it: its posted event, and the paints of the widget it watches.
class Testigo : public QObject {
public:
    static inline const QEvent::Type kTipo = QEvent::Type(QEvent::registerEventType());
    int recibidos = 0;
    int pinturas = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == kTipo) {
            ++recibidos;
            return true;
        }
        return QObject::event(e);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

using Camino = std::function<void(QProgressBar*)>;


}  // namespace

Q_DECLARE_METATYPE(Camino)

class TstProgresoTransaccion : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { gConexion.cerrar(); }

    void soloLaBarraDentroDeLaTransaccion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<Camino>("camino");
        const std::pair<const char*, Camino> caminos[] = {
            {"Progreso",
             [](QProgressBar* b) {
                 Progreso p(b);
                 p.iniciar(10, QStringLiteral("Procesando"));
                 p.avanzar();
                 p.fijar(7);
                 p.terminar();
             }},
            {"avance en barra",
             [](QProgressBar* b) {
                 const Avance avance = avanceEnBarra(b);
                 avance(0, 100, QStringLiteral("Procesando"));
                 avance(40, 100, QString());
                 avance(40, 0, QString());
             }},
            {"Progreso con avance",
             [](QProgressBar* b) {
                 Progreso p(avanceEnBarra(b));
                 p.iniciar(10, QStringLiteral("Procesando"));
                 p.avanzar();
                 p.terminar();
             }},
            {"respaldo de la depuración",
             [](QProgressBar* b) {
                 const Avance avance = avanceEnBarra(b);
                 depuracion::avisarRespaldo(avance, 0, 100);
                 depuracion::avisarRespaldo(avance, 40, 100);
                 depuracion::avisarRespaldo(avance, 40, 0);
             }},
            {"eventos pedidos", [](QProgressBar* b) {
                 b->setValue(b->value() + 1);
                 if (!procesarEventosFueraDeTransaccion())
                     repintarAhora(b);
             }},
        };
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const auto& [nombre, camino] : caminos)
                QTest::addRow("%c %s", motor, nombre) << motor << camino;
    }
    void soloLaBarraDentroDeLaTransaccion()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(motor, gConexion, false), qPrintable(Err().descripcion));
        QFETCH(Camino, camino);
        QWidget ventana;
        auto* barra = new QProgressBar(&ventana);
        (new QVBoxLayout(&ventana))->addWidget(barra);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCoreApplication::processEvents();

        Testigo testigo;
        barra->installEventFilter(&testigo);
        bool temporizador = false;
        {
            Transaccion t;
            QVERIFY(t.iniciada());
            QTimer::singleShot(0, &testigo, [&temporizador] { temporizador = true; });
            QCoreApplication::postEvent(&testigo, new QEvent(Testigo::kTipo));
            camino(barra);
            QVERIFY(!temporizador);
            QCOMPARE(testigo.recibidos, 0);
            QVERIFY(testigo.pinturas > 0);
        }
        // Once the transaction has ended the same progress lets them run.
        camino(barra);
        QVERIFY(temporizador);
        QCOMPARE(testigo.recibidos, 1);
    }

    // A stage without a count, reported from a long job's worker: the window shows a
    // busy bar (range 0..0) in place of the count that stood, and the count that
    // follows shows on it again, whether the job counts on the bar itself or through
    // the window's sink; a new count starts from its own total.
    void sinCuentaDesdeElTrabajo_data()
    {
        QTest::addColumn<bool>("conAvance");
        QTest::newRow("Progreso en la barra") << false;
        QTest::newRow("Progreso con avance en barra") << true;
    }
    void sinCuentaDesdeElTrabajo()
    {
        QFETCH(bool, conAvance);
        QWidget ventana;
        auto* barra = new QProgressBar(&ventana);
        (new QVBoxLayout(&ventana))->addWidget(barra);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        prueba::PinturasBarra pinturas(barra);
        bool enElTrabajo = false;
        QStringList vistos;
        const auto ver = [&](const char* paso, int maximo, int valor) {
            if (pinturas.esperar(maximo, valor))
                vistos << QString::fromLatin1(paso);
        };
        ejecutarTrabajoLargo([&] {
            enElTrabajo = enHiloDelTrabajo();
            Progreso p = conAvance ? Progreso(avanceEnBarra(barra)) : Progreso(barra);
            p.iniciar(10);
            p.fijar(4);
            ver("4 de 10", 10, 4);
            p.sinCuenta();
            ver("sin cuenta", 0, 0);
            p.fijar(6);
            ver("6 de 10", 10, 6);
            p.sinCuenta();
            ver("sin cuenta", 0, 0);
            p.iniciar(3);
            p.avanzar();
            ver("1 de 3", 3, 1);
        });
        QVERIFY(enElTrabajo);
        QCOMPARE(vistos, (QStringList{"4 de 10", "sin cuenta", "6 de 10", "sin cuenta", "1 de 3"}));
        QCOMPARE(barra->maximum(), 3);
        QCOMPARE(barra->value(), 1);
    }

    // What the window's sink makes of each report: a total too big for the bar
    // is scaled, a count past the total stops at it, an empty text keeps the last.
    void avanceEnBarraMuestra()
    {
        QProgressBar barra;
        barra.setVisible(false);
        const Avance avance = avanceEnBarra(&barra);
        struct Caso {
            qint64 hecho, total;
            const char* texto;
            int maximo, valor;
            const char* formato;
        };
        const Caso casos[] = {
            {0, 250, "Respaldando 0 de 250 registros", 250, 0, "Respaldando 0 de 250 registros"},
            {40, 250, "", 250, 40, "Respaldando 0 de 250 registros"},
            {300, 250, "", 250, 250, "Respaldando 0 de 250 registros"},
            {5'000'000'000LL, 10'000'000'000LL, "Mitad", 1000, 500, "Mitad"},
            {7, 0, "Respaldando 7 registros", 0, -1, "Respaldando 7 registros"},
        };
        for (const Caso& c : casos) {
            avance(c.hecho, c.total, QString::fromUtf8(c.texto));
            QVERIFY(!barra.isHidden());
            QCOMPARE(barra.minimum(), 0);
            QCOMPARE(barra.maximum(), c.maximo);
            if (c.valor >= 0)
                QCOMPARE(barra.value(), c.valor);
            QCOMPARE(barra.format(), QString::fromUtf8(c.formato));
        }
        QVERIFY(!avanceEnBarra(nullptr));
    }

    // The text a purge's backup gives the run's sink: thousands marked with a dot,
    // the total when it is known; without a sink nothing is called.
    void textoDelRespaldo()
    {
        const struct {
            qint64 escritas, total;
            const char* texto;
        } casos[] = {
            {12345, 100000, "Respaldando 12.345 de 100.000 registros"},
            {0, 250, "Respaldando 0 de 250 registros"},
            {1000, 1000, "Respaldando 1.000 de 1.000 registros"},
            {999, 0, "Respaldando 999 registros"},
            {1234567, 0, "Respaldando 1.234.567 registros"},
        };
        for (const auto& c : casos) {
            QList<std::tuple<qint64, qint64, QString>> vistos;
            depuracion::avisarRespaldo(
                [&vistos](qint64 hecho, qint64 total, const QString& texto) { vistos.append({hecho, total, texto}); },
                c.escritas, c.total);
            QCOMPARE(vistos.size(), 1);
            QCOMPARE(std::get<0>(vistos[0]), c.escritas);
            QCOMPARE(std::get<1>(vistos[0]), c.total);
            QCOMPARE(std::get<2>(vistos[0]), QString::fromUtf8(c.texto));
        }
        depuracion::avisarRespaldo(Avance(), 1, 2);
    }

private:
    prueba::BaseDatosPrueba bd;
};

QTEST_MAIN(TstProgresoTransaccion)
#include "tst_progreso_transaccion.moc"
