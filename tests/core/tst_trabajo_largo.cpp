// A long job that holds a transaction while its window waits: the window is
// served (a paint the system asks for comes within half a second, the progress
// shows, a busy bar moves), while the program's own timers, posted calls and the
// user's input wait for the commit or are dropped, and no statement but the job's
// reaches the transaction. What waited comes after the job, once each and in the
// order it came, to receivers that still exist, and the serving loop does not nest
// for it. The program is run by this test as it is and, a second time, with Qt's
// other event dispatcher (QT_NO_GLIB), where posted events cannot be held in Qt's
// queue.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "TrabajoLargo.h"
#include "VentanaPrueba.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <thread>

#if __has_include(<glib.h>)
#include <glib.h>
#define VK_PRUEBA_GLIB 1
#endif

using namespace vk;
using vk::prueba::debeRetenerCola;
using namespace std::chrono_literals;

namespace {

QElapsedTimer& reloj()
{
    static QElapsedTimer r;
    return r;
}

// Remembers when the events of one kind reached what it watches.
class Testigo : public QObject {
public:
    explicit Testigo(QEvent::Type tipo) : tipo_(tipo) {}
    QList<qint64> momentos;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == tipo_)
            momentos << reloj().elapsed();
        return false;
    }

private:
    QEvent::Type tipo_;
};

// Paints itself and remembers when; with `consultar` each paint also tries a
// statement on the shared connection, as careless window code might.
class Pintor : public QWidget {
public:
    QList<qint64> pinturas;
    bool consultar = false;
    QList<bool> consultasHechas;

protected:
    void paintEvent(QPaintEvent*) override
    {
        pinturas << reloj().elapsed();
        QPainter(this).fillRect(rect(), Qt::white);
        if (consultar)
            consultasHechas << gConexion.ejecutar(QStringLiteral("INSERT INTO vk_trabajo (n) VALUES (-1)"));
    }
    QSize sizeHint() const override { return {200, 60}; }
};

// The first moment at or after `desde`, or -1.
qint64 primeroDesde(const QList<qint64>& momentos, qint64 desde)
{
    for (qint64 m : momentos)
        if (m >= desde)
            return m;
    return -1;
}

struct Ventana {
    QWidget w;
    Pintor* pintor = new Pintor;
    QProgressBar* barra = new QProgressBar;
    QLineEdit* caja = new QLineEdit;
    Ventana()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(pintor);
        l->addWidget(barra);
        l->addWidget(caja);
    }
};

qint64 filas(const char* donde = "n >= 0")
{
    return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM vk_trabajo WHERE ") + QString::fromLatin1(donde))
        .toLongLong();
}

// Works inside a transaction for about `duracion`, writing a row and reporting its
// progress every few milliseconds; `aMitad` runs once, from the worker, 200 ms in.
// Returns when (on the test's clock) the commit ended.
qint64 trabajar(std::chrono::milliseconds duracion, const Avance& avance, const std::function<void()>& aMitad = {})
{
    Transaccion t;
    if (!t.iniciada())
        return -1;
    QElapsedTimer propio;
    propio.start();
    int n = 0;
    bool hecho = false;
    while (propio.elapsed() < duracion.count()) {
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO vk_trabajo (n) VALUES (?)"), {n}))
            return -1;
        ++n;
        informarAvance(avance, propio.elapsed(), duracion.count(), QStringLiteral("Procesando"));
        if (!hecho && propio.elapsed() >= 200 && aMitad) {
            hecho = true;
            aMitad();
        }
        std::this_thread::sleep_for(5ms);
    }
    if (!t.confirmar())
        return -1;
    return reloj().elapsed();
}


// Posts a call to `destino` that notes `nombre`, whether a job was still running
// then and how many rows of the job it saw.
struct Bitacora {
    QStringList llamadas;
    int duranteTrabajo = 0;
    QList<qint64> filasVistas;
    void publicar(QObject* destino, const QString& nombre)
    {
        QMetaObject::invokeMethod(
            destino,
            [this, nombre] {
                llamadas << nombre;
                if (trabajoLargoEnCurso())
                    ++duranteTrabajo;
                filasVistas << filas();
            },
            Qt::QueuedConnection);
    }
};

QStringList nombres(const QString& prefijo, int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("%1 %2").arg(prefijo).arg(i);
    return r;
}

// Counts the events of one kind that reach a widget, by class name of the event.
class BotonContado : public QPushButton {
public:
    using QPushButton::QPushButton;
    int focosPerdidos = 0;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        ++focosPerdidos;
        QPushButton::focusOutEvent(e);
    }
};

// Rows of each engine by each count, for a test that takes both.
void motoresPorCantidad(const char* columna, std::initializer_list<int> cantidades)
{
    QTest::addColumn<char>("motor");
    QTest::addColumn<int>(columna);
    for (char m : {kMotorEscritorio, kMotorServidor})
        for (int n : cantidades)
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QChar::fromLatin1(m)).arg(n))) << m << n;
}


// An event of a class that does not copy itself, as Qt's graphics-scene events do
// not, and what counts its deliveries.
constexpr QEvent::Type kSinCopia = QEvent::Type(QEvent::User + 17);
class EventoSinCopia : public QEvent {
public:
    EventoSinCopia() : QEvent(kSinCopia) {}
};
class ReceptorContado : public QObject {
public:
    int recibidos = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kSinCopia)
            return QObject::event(e);
        ++recibidos;
        return true;
    }
};

// A window with one busy bar (range 0..0), shown.
struct VentanaConBarraOcupada {
    QWidget w;
    QProgressBar* barra = new QProgressBar;
    VentanaConBarraOcupada()
    {
        auto* l = new QVBoxLayout(&w);
        barra->setRange(0, 0);
        barra->setMinimumWidth(300);
        l->addWidget(barra);
        w.show();
    }
};

// Posts an event of its own each time it lays itself out and asks to be laid out
// again, as careless window code might: something new waits after every pass of
// the loop.
class Incansable : public QWidget {
public:
    bool activo = true;
    int recibidos = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest && activo) {
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(QEvent::User + 18)));
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        if (e->type() != QEvent::User + 18)
            return QWidget::event(e);
        ++recibidos;
        return true;
    }
};

// A graphics item that counts the resizes it is told of.
class ElementoContado : public QGraphicsWidget {
public:
    int cambios = 0;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* e) override
    {
        ++cambios;
        QGraphicsWidget::resizeEvent(e);
    }
};

// A view that keeps its item the size of its viewport, as a chart's view does: the
// item's resize (an event Qt does not let copy) is sent from inside the view's.
class VistaAjustada : public QGraphicsView {
public:
    ElementoContado* elemento = new ElementoContado;
    explicit VistaAjustada(QWidget* padre) : QGraphicsView(padre)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setScene(new QGraphicsScene(this));
        scene()->addItem(elemento);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QGraphicsView::resizeEvent(e);
        elemento->resize(QSizeF(viewport()->size()));
    }
};

// Notes the message boxes that painted themselves.
class PinturasDeCajas : public QObject {
public:
    QSet<QWidget*> pintadas;

protected:
    bool eventFilter(QObject* receptor, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && receptor->isWidgetType())
            if (auto* caja = qobject_cast<QMessageBox*>(static_cast<QWidget*>(receptor)->window()))
                pintadas.insert(caja);
        return false;
    }
};

// Answers the box that is up, with Enter to the widget that has the keyboard, once
// the box has painted itself and holds the keyboard, and notes its text as it
// answers. A box that does neither within
// two seconds is noted and closed, so that a fault fails the test instead of
// leaving it waiting.
class Respondedor : public QObject {
public:
    QStringList faltas;
    explicit Respondedor(QStringList& orden) : orden_(orden)
    {
        qApp->installEventFilter(&pinturas_);
        connect(&temporizador_, &QTimer::timeout, this, [this] { responder(); });
        temporizador_.start(20);
    }
    ~Respondedor() override { qApp->removeEventFilter(&pinturas_); }

private:
    void responder()
    {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) {
            espera_.invalidate();
            return;
        }
        if (!espera_.isValid())
            espera_.start();
        QWidget* foco = QApplication::focusWidget();
        const bool pintada = pinturas_.pintadas.contains(caja);
        const bool conTeclado = foco && foco->window() == caja && QApplication::activeWindow() == caja;
        if (pintada && conTeclado) {
            espera_.invalidate();
            orden_ << caja->text();
            QTest::keyClick(foco, Qt::Key_Enter);
            return;
        }
        if (espera_.elapsed() > 2000) {
            faltas << QStringLiteral("%1: %2").arg(caja->text(), pintada ? QStringLiteral("sin el teclado")
                                                                         : QStringLiteral("sin pintarse"));
            espera_.invalidate();
            caja->done(QMessageBox::Ok);
        }
    }

    QStringList& orden_;
    PinturasDeCajas pinturas_;
    QTimer temporizador_;
    QElapsedTimer espera_;
};

// Posts calls that note their name in one list, and how many of them ran while
// a job was still on.
struct Anotador {
    QStringList orden;
    int duranteTrabajo = 0;
    QObject destino;
    void publicar(const QString& nombre)
    {
        QMetaObject::invokeMethod(
            &destino,
            [this, nombre] {
                orden << nombre;
                if (trabajoLargoEnCurso())
                    ++duranteTrabajo;
            },
            Qt::QueuedConnection);
    }
};

// A box that notes in a list when it loses the keyboard.
class CampoAnotado : public QLineEdit {
public:
    explicit CampoAnotado(QStringList& orden) : orden_(orden) {}

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        orden_ << QStringLiteral("foco");
        QLineEdit::focusOutEvent(e);
    }

private:
    QStringList& orden_;
};

// Ends a loop of the job's window work that is still up after three seconds, so
// that a runner that keeps it up fails the test instead of leaving it waiting. On
// GLib a source of GLib's own, of high priority, ends it: the runner's filter never
// sees it, and no source of Qt's can keep it waiting. Elsewhere its timer reaches a
// filter installed after the runner's, which Qt asks first: it comes even while the
// runner drops the program's timers.
class Vigia : public QObject {
public:
    bool actuo = false;
    explicit Vigia(std::function<void()> cerrar) : cerrar_(std::move(cerrar))
    {
#ifdef VK_PRUEBA_GLIB
        if (debeRetenerCola()) {
            fuente_ = g_timeout_source_new(3000);
            g_source_set_priority(fuente_, G_PRIORITY_HIGH);
            g_source_set_callback(fuente_, &Vigia::alVencer, this, nullptr);
            g_source_attach(fuente_, g_main_context_default());
            return;
        }
#endif
        qApp->installEventFilter(this);
        id_ = startTimer(3000);
    }
    ~Vigia() override
    {
#ifdef VK_PRUEBA_GLIB
        if (fuente_) {
            g_source_destroy(fuente_);
            g_source_unref(fuente_);
        }
#endif
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receptor, QEvent* e) override
    {
        if (receptor != this || e->type() != QEvent::Timer || static_cast<QTimerEvent*>(e)->timerId() != id_)
            return false;
        killTimer(id_);
        actuar();
        return true;
    }

private:
    void actuar()
    {
        actuo = true;
        cerrar_();
    }
#ifdef VK_PRUEBA_GLIB
    static gboolean alVencer(gpointer p)
    {
        static_cast<Vigia*>(p)->actuar();
        return G_SOURCE_REMOVE;
    }
    GSource* fuente_ = nullptr;
#endif
    std::function<void()> cerrar_;
    int id_ = 0;
};

// The kinds of box with a loop of its own that window work might open.
enum class CajaConBucle { Mensaje, Pregunta, Dialogo, Menu };

// Rows of how many calls wait: a few, and more than the loop's bound.
void pocasYMasQueElTope()
{
    QTest::addColumn<int>("n");
    QTest::newRow("pocas") << 3;
    QTest::newRow("más que el tope") << profundidadMaximaDelTrabajo() + 86;
}

#ifdef VK_PRUEBA_GLIB
// Runs `f` on the interface thread the first time GLib's default context is served
// after the job has ended but before the call that ran it returns: the job's last
// look at the window system.
struct AlCierre {
    std::function<void()> f;
    bool dentro = false;
    bool hecho = false;
    static gboolean alServir(gpointer p)
    {
        auto* a = static_cast<AlCierre*>(p);
        if (trabajoLargoEnCurso())
            return G_SOURCE_CONTINUE;
        if (a->dentro) {
            a->f();
            a->hecho = true;
        }
        return G_SOURCE_REMOVE;
    }
};
#endif
}  // namespace

class TstTrabajoLargo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { reloj().start(); }
    void init() { Err().limpiar(); }
    void cleanup() { gConexion.cerrar(); }

    void ventanaServida_data() { VK_DATOS_MOTORES(); }
    void ventanaServida()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        Ventana v;
        v.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        QCoreApplication::processEvents();

        // The program's own: a timer due during the job and a posted call, each of
        // which would query the table the job is filling.
        qint64 alTemporizador = -1, alEvento = -1, vistasTemporizador = -1, vistasEvento = -1;
        QObject destino;
        QTimer::singleShot(50, &destino, [&] {
            alTemporizador = reloj().elapsed();
            vistasTemporizador = filas();
        });
        QMetaObject::invokeMethod(
            &destino,
            [&] {
                alEvento = reloj().elapsed();
                vistasEvento = filas();
            },
            Qt::QueuedConnection);

        // What reaches the window: the system's request to show it again (after
        // it was covered), and the bar's paints as the job reports its progress.
        Testigo exposiciones(QEvent::Expose), pinturasBarra(QEvent::Paint);
        v.w.windowHandle()->installEventFilter(&exposiciones);
        v.barra->installEventFilter(&pinturasBarra);
        std::atomic<qint64> pedido{-1};
        qint64 inicio = reloj().elapsed();
        qint64 confirmado = -1;
        ejecutarTrabajoLargo([&] {
            confirmado = trabajar(1500ms, avanceEnBarra(v.barra), [&] {
                pedido = reloj().elapsed();
                QCoreApplication::postEvent(v.w.windowHandle(), new QExposeEvent(QRegion(v.w.rect())));
                // and the job's own window work (a label, a grid): it paints at once too
                enInterfaz([&] { v.pintor->update(); });
            });
        });
        QVERIFY(confirmado > 0);
        QVERIFY(pedido >= 0);

        // Served within half a second of being asked, while the job still worked.
        const qint64 expuesto = primeroDesde(exposiciones.momentos, pedido);
        QVERIFY2(expuesto >= 0, "la ventana no atendió al sistema durante el proceso");
        QVERIFY2(expuesto - pedido <= 500, qPrintable(QStringLiteral("%1 ms").arg(expuesto - pedido)));
        QVERIFY(expuesto < confirmado);
        const qint64 pintado = primeroDesde(v.pintor->pinturas, pedido);
        QVERIFY2(pintado >= 0 && pintado - pedido <= 500 && pintado < confirmado,
                 qPrintable(QStringLiteral("%1 ms").arg(pintado - pedido)));
        // The bar painted all along the job, not only at its end.
        QVERIFY(primeroDesde(pinturasBarra.momentos, inicio) >= 0);
        QVERIFY(primeroDesde(pinturasBarra.momentos, inicio) < inicio + 500);
        const qint64 tarde = primeroDesde(pinturasBarra.momentos, confirmado - 500);
        QVERIFY(tarde >= 0 && tarde < confirmado);
        QCOMPARE(v.barra->format(), QStringLiteral("Procesando"));
        QVERIFY(v.barra->value() > 0);

        // Neither ran before the commit; both run after it and see the job's rows.
        const qint64 total = filas();
        QVERIFY(total > 0);
        QTRY_VERIFY(alTemporizador >= 0);
        QTRY_VERIFY(alEvento >= 0);
        QVERIFY2(alEvento >= confirmado, qPrintable(QStringLiteral("%1 < %2").arg(alEvento).arg(confirmado)));
        QVERIFY2(alTemporizador >= confirmado,
                 qPrintable(QStringLiteral("%1 < %2").arg(alTemporizador).arg(confirmado)));
        QCOMPARE(vistasEvento, total);
        QCOMPARE(vistasTemporizador, total);
    }

    // A statement from the interface thread while the job holds the connection is
    // refused, and nothing of it reaches the job's transaction.
    void sentenciaAjenaRechazada_data() { VK_DATOS_MOTORES(); }
    void sentenciaAjenaRechazada()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        Ventana v;
        v.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        v.pintor->consultar = true;
        qint64 confirmado = -1;
        ejecutarTrabajoLargo([&] {
            confirmado = trabajar(600ms, {}, [&] { enInterfaz([&] { v.pintor->update(); }); });
        });
        v.pintor->consultar = false;
        QVERIFY(confirmado > 0);
        QVERIFY(!v.pintor->consultasHechas.isEmpty());
        QVERIFY(!v.pintor->consultasHechas.contains(true));
        QCOMPARE(filas("n < 0"), 0);
        QVERIFY(filas() > 0);
        // Once the job is over the connection serves everyone again.
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO vk_trabajo (n) VALUES (-2)")));
    }

    // What the user types or clicks while the job runs does not reach the program,
    // neither during the job nor after it; a closing request is refused.
    void entradaDescartada()
    {
        Ventana v;
        v.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        v.caja->setFocus();
        // Made here, posted from the worker as the system would queue them.
        auto* tecla = new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        auto* cierre = new QCloseEvent;
        ejecutarTrabajoLargo([&] {
            QCoreApplication::postEvent(v.caja, tecla);
            QCoreApplication::postEvent(v.w.windowHandle(), cierre);
            std::this_thread::sleep_for(200ms);
        });
        QCoreApplication::processEvents();
        QCOMPARE(v.caja->text(), QString());
        QVERIFY(v.w.isVisible());
        // The same key outside a job is typed.
        QCoreApplication::postEvent(v.caja, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QCoreApplication::processEvents();
        QCOMPARE(v.caja->text(), QStringLiteral("a"));
    }

    // A window that the job's window work brings up for the user (a statement's
    // waiting window) and attends gets its keys and its closing while the job's own
    // window still takes nothing, with the arrow over the wait cursor; once no longer
    // attended it takes nothing either. The job's end lets go of one still attended,
    // the cursors too.
    void ventanaAtendidaDesdeElTrabajo()
    {
        Ventana v;
        v.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        QPointer<QDialog> suya;
        QLineEdit* caja = nullptr;
        int cerrada = 0;
        QList<int> cursores;
        const auto cursor = [&cursores] {
            cursores << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        };
        bool seQuedo = false;
        ejecutarTrabajoLargo([&] {
            enInterfaz([&] {
                suya = new QDialog(&v.w);
                suya->setWindowModality(Qt::ApplicationModal);
                caja = new QLineEdit(suya);
                connect(suya.data(), &QDialog::rejected, [&cerrada] { ++cerrada; });
                suya->show();
                cursor();
                atenderEnElTrabajo(suya);
                cursor();
                QTest::keyClicks(caja, QStringLiteral("ab"));
                QTest::keyClicks(v.caja, QStringLiteral("cd"));
            });
            std::this_thread::sleep_for(100ms);
            enInterfaz([&] {
                dejarDeAtenderEnElTrabajo(suya);
                cursor();
                QTest::keyClicks(caja, QStringLiteral("ef"));
                QCloseEvent cierre;
                QCoreApplication::sendEvent(suya->windowHandle(), &cierre);
                seQuedo = suya->isVisible();
                atenderEnElTrabajo(suya);
                QCoreApplication::sendEvent(suya->windowHandle(), &cierre);
                cursor();
                atenderEnElTrabajo(suya);  // left attended: the job's end lets it go
            });
            std::this_thread::sleep_for(100ms);
        });
        QVERIFY(suya);
        QCOMPARE(caja->text(), QStringLiteral("ab"));
        QCOMPARE(v.caja->text(), QString());
        QVERIFY(seQuedo);
        QCOMPARE(cerrada, 1);
        QVERIFY(!suya->isVisible());
        const QList<int> esperados = {int(Qt::WaitCursor), int(Qt::ArrowCursor), int(Qt::WaitCursor),
                                      int(Qt::ArrowCursor)};
        QCOMPARE(cursores, esperados);
        QVERIFY(!QApplication::overrideCursor());
        // Nothing is attended any longer, and no job holds anything: the job's window types again.
        QTest::keyClicks(v.caja, QStringLiteral("g"));
        QCOMPARE(v.caja->text(), QStringLiteral("g"));
        delete suya.data();
    }

    // The job's messages come once it has ended, in the order it met them, with
    // its error for the window to report; a question inside it is not asked.
    void mensajesAlTerminar_data() { VK_DATOS_MOTORES(); }
    void mensajesAlTerminar()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados mensajes;
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int vistosDentro = -1;
        Respuesta pregunta = Respuesta::Si;
        bool enObrero = true;
        ejecutarTrabajoLargo([&] {
            enObrero = enHiloDelTrabajo() && !enHiloInterfaz();
            MsgBox(QStringLiteral("Primero"), Icono::Informacion);
            {
                Transaccion t;
                Err().fijar(ClaseError::Otro, QStringLiteral("falla de prueba"));
                Mostrar_Error(QStringLiteral("Prueba(Segundo)"));
                t.revertir();
            }
            pregunta = MsgBox(QStringLiteral("¿Continuar?"), Icono::Pregunta, Botones::SiNo);
            MsgBox(QStringLiteral("Tercero"));
            vistosDentro = int(mensajes.vistos().size());
            Err().fijar(ClaseError::Restriccion, QStringLiteral("del proceso"));
        });
        QVERIFY(enObrero);
        QCOMPARE(vistosDentro, 0);
        QCOMPARE(pregunta, Respuesta::No);
        const QStringList t = mensajes.textos();
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0], QStringLiteral("Primero"));
        QVERIFY2(t[1].startsWith(QStringLiteral("Ha ocurrido un Error en Prueba(Segundo)")), qPrintable(t[1]));
        QVERIFY(t[1].contains(QStringLiteral("falla de prueba")));
        QCOMPARE(t[2], QStringLiteral("Tercero"));
        QCOMPARE(mensajes.vistos()[0].icono, Icono::Informacion);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(Err().clase, ClaseError::Restriccion);
        QCOMPARE(Err().descripcion, QStringLiteral("del proceso"));
        QVERIFY(!trabajoLargoEnCurso());
    }

    // Calls posted before the job and from the job while it runs come after the
    // commit, each once, in the order they were posted; the loop stays one level
    // where Qt's queue is held, and within its fixed bound elsewhere, however many
    // calls wait.
    void llamadasEnOrden_data() { motoresPorCantidad("n", {3, 100, 10000}); }
    void llamadasEnOrden()
    {
        QFETCH(int, n);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        Ventana v;
        v.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        QCoreApplication::processEvents();
        QObject destino;
        Bitacora b;
        for (const QString& nombre : nombres(QStringLiteral("antes"), n))
            b.publicar(&destino, nombre);
        qint64 confirmado = -1, pedido = -1;
        ejecutarTrabajoLargo([&] {
            confirmado = trabajar(300ms, {}, [&] {
                for (const QString& nombre : nombres(QStringLiteral("durante"), n))
                    b.publicar(&destino, nombre);
                // The job's own window work still paints, at the loop's bound too.
                enInterfaz([&] {
                    pedido = reloj().elapsed();
                    v.pintor->update();
                });
            });
        });
        QVERIFY(confirmado > 0);
        QVERIFY(pedido >= 0);
        const qint64 pintado = primeroDesde(v.pintor->pinturas, pedido);
        QVERIFY2(pintado >= 0 && pintado < confirmado, qPrintable(QStringLiteral("%1, %2").arg(pintado).arg(confirmado)));
        const qint64 total = filas();
        QTRY_COMPARE(b.llamadas.size(), 2 * n);
        QCoreApplication::processEvents();
        QCOMPARE(b.llamadas, nombres(QStringLiteral("antes"), n) + nombres(QStringLiteral("durante"), n));
        QCOMPARE(b.duranteTrabajo, 0);
        for (qint64 vistas : b.filasVistas)
            QCOMPARE(vistas, total);
        QCOMPARE(colaRetenidaEnElUltimoTrabajo(), debeRetenerCola());
        if (colaRetenidaEnElUltimoTrabajo())
            QCOMPARE(profundidadDelUltimoTrabajo(), 1);
        else
            QVERIFY2(profundidadDelUltimoTrabajo() <= profundidadMaximaDelTrabajo(),
                     qPrintable(QString::number(profundidadDelUltimoTrabajo())));
    }

    // Input queued as posted events while the job runs (a click on the window's
    // button, its mnemonic, Escape, another mnemonic, a request to close) is never
    // delivered, however many calls wait with it; the calls still come.
    void entradaNuncaEntregada_data() { motoresPorCantidad("esperan", {0, 1, 3, 100}); }
    void entradaNuncaEntregada()
    {
        QFETCH(int, esperan);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* importar = new QPushButton(QStringLiteral("&Importar"));
        auto* cerrarBoton = new QPushButton(QStringLiteral("&Cerrar"));
        auto* caja = new QLineEdit;
        l->addWidget(caja);
        l->addWidget(importar);
        l->addWidget(cerrarBoton);
        int importaciones = 0;
        QObject::connect(importar, &QPushButton::clicked, [&] { ++importaciones; });
        QObject::connect(cerrarBoton, &QPushButton::clicked, &d, &QDialog::reject);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        caja->setFocus();
        QCoreApplication::processEvents();
        QObject destino;
        Bitacora b;
        for (const QString& nombre : nombres(QStringLiteral("espera"), esperan))
            b.publicar(&destino, nombre);
        const auto publicarEntrada = [&] {
            const QPointF centro = QPointF(importar->rect().center());
            QCoreApplication::postEvent(importar, new QMouseEvent(QEvent::MouseButtonPress, centro, importar->mapToGlobal(centro),
                                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(importar, new QMouseEvent(QEvent::MouseButtonRelease, centro, importar->mapToGlobal(centro),
                                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            for (auto [tecla, mod] : {std::pair{Qt::Key_I, Qt::AltModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier},
                                      std::pair{Qt::Key_C, Qt::AltModifier}, std::pair{Qt::Key_X, Qt::NoModifier}}) {
                QCoreApplication::postEvent(caja, new QKeyEvent(QEvent::KeyPress, tecla, mod,
                                                                tecla == Qt::Key_X ? QStringLiteral("x") : QString()));
                QCoreApplication::postEvent(caja, new QKeyEvent(QEvent::KeyRelease, tecla, mod));
            }
            QCoreApplication::postEvent(d.windowHandle(), new QCloseEvent);
        };
        qint64 confirmado = -1;
        ejecutarTrabajoLargo([&] { confirmado = trabajar(300ms, {}, publicarEntrada); });
        QVERIFY(confirmado > 0);
        QTRY_COMPARE(b.llamadas.size(), esperan);
        QTest::qWait(100);
        QCOMPARE(b.llamadas, nombres(QStringLiteral("espera"), esperan));
        QCOMPARE(importaciones, 0);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCOMPARE(caja->text(), QString());
        // Outside a job the same input is taken.
        QTest::keyClicks(caja, QStringLiteral("x"));
        QCOMPARE(caja->text(), QStringLiteral("x"));
        QTest::mouseClick(importar, Qt::LeftButton);
        QCOMPARE(importaciones, 1);
    }

    // A call that waited for the job and shows a message box: the box takes the
    // keyboard, and Enter answers it.
    void mensajeDeUnaLlamadaQueEspero_data() { VK_DATOS_MOTORES(); }
    void mensajeDeUnaLlamadaQueEspero()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QObject destino;
        QList<int> respuestas;
        // Whatever box is up is answered through its own keyboard.
        QTimer respondedor;
        QObject::connect(&respondedor, &QTimer::timeout, [] {
            if (QWidget* caja = QApplication::activeModalWidget())
                QTest::keyClick(caja, Qt::Key_Enter);
        });
        respondedor.start(50);
        // A real box, not the scripted message service: what is tested is that the
        // box takes the keyboard once the job is over.
        const auto preguntar = [&] {
            respuestas << QMessageBox::question(&w, QStringLiteral("VAKELOR"), QStringLiteral("¿Continuar?"),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        };
        QMetaObject::invokeMethod(&destino, preguntar, Qt::QueuedConnection);
        ejecutarTrabajoLargo([&] {
            trabajar(300ms, {}, [&] { QMetaObject::invokeMethod(&destino, preguntar, Qt::QueuedConnection); });
        });
        if (colaRetenidaEnElUltimoTrabajo())
            QCOMPARE(respuestas.size(), 0);
        QTRY_COMPARE(respuestas, (QList<int>{QMessageBox::Yes, QMessageBox::Yes}));
    }

    // A receiver deleted while its events waited gets nothing (and nothing
    // crashes); the focus change of a widget that still exists comes after the job.
    void receptorBorrado_data() { VK_DATOS_MOTORES(); }
    void receptorBorrado()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* primero = new BotonContado(QStringLiteral("Primero"));
        auto* segundo = new QLineEdit;
        l->addWidget(primero);
        l->addWidget(segundo);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        primero->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(primero->focosPerdidos, 0);
        auto* efimero = new QObject;
        Bitacora b;
        b.publicar(efimero, QStringLiteral("al borrado"));
        QObject destino;
        b.publicar(&destino, QStringLiteral("al que queda"));
        int perdidosDurante = -1;
        ejecutarTrabajoLargo([&] {
            trabajar(300ms, {}, [&] {
                enInterfaz([&] {
                    segundo->setFocus();
                    perdidosDurante = primero->focosPerdidos;
                    delete segundo;  // with its focus event still waiting
                    delete efimero;  // with its posted call still waiting
                });
            });
        });
        QCOMPARE(perdidosDurante, 0);
        QTRY_COMPARE(b.llamadas, QStringList{QStringLiteral("al que queda")});
        QTRY_COMPARE(primero->focosPerdidos, 1);
        QTest::qWait(50);
        QCOMPARE(b.llamadas, QStringList{QStringLiteral("al que queda")});
    }

    // A busy bar (range 0..0) that nobody updates moves during a job: painted at
    // least ten times a second, and not the same picture twice apart.
    void barraOcupadaSeMueve()
    {
        VentanaConBarraOcupada v;
        QProgressBar* barra = v.barra;
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        QCoreApplication::processEvents();
        Testigo pinturas(QEvent::Paint);
        barra->installEventFilter(&pinturas);
        QImage primera, ultima;
        qint64 inicio = 0, fin = 0;
        ejecutarTrabajoLargo([&] {
            inicio = reloj().elapsed();
            std::this_thread::sleep_for(200ms);
            enInterfaz([&] { primera = barra->grab().toImage(); });
            std::this_thread::sleep_for(700ms);
            enInterfaz([&] { ultima = barra->grab().toImage(); });
            std::this_thread::sleep_for(100ms);
            fin = reloj().elapsed();
        });
        int durante = 0;
        for (qint64 m : pinturas.momentos)
            if (m >= inicio && m <= fin)
                ++durante;
        QVERIFY2(durante >= 10, qPrintable(QStringLiteral("%1 pinturas en %2 ms").arg(durante).arg(fin - inicio)));
        QVERIFY(!primera.isNull() && !ultima.isNull());
        QVERIFY2(primera != ultima, "la barra ocupada no se movió");
    }

    // A view that keeps its graphics item the size of its viewport, resized five
    // times by the job's window work: the item follows each resize once, as it does
    // outside a job, and ends at the viewport's size; another event that does not
    // copy reaches its receiver as it is sent; neither nests the loop.
    void escenaSigueCadaTamano()
    {
        QWidget w;
        w.resize(700, 500);
        auto* vista = new VistaAjustada(&w);
        vista->setGeometry(0, 0, 200, 150);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        ReceptorContado receptor;
        QList<int> recibidosAlVolver;
        const auto redimensionar = [vista](int i) { vista->resize(220 + 40 * i, 160 + 30 * i); };

        vista->elemento->cambios = 0;
        for (int i = 0; i < 5; ++i)
            redimensionar(i);
        QCOMPARE(vista->elemento->cambios, 5);

        vista->resize(200, 150);
        QCoreApplication::processEvents();
        vista->elemento->cambios = 0;
        ejecutarTrabajoLargo([&] {
            for (int i = 0; i < 5; ++i) {
                enInterfaz([&, i] {
                    redimensionar(i);
                    EventoSinCopia e;
                    QCoreApplication::sendEvent(&receptor, &e);
                    recibidosAlVolver << receptor.recibidos;
                });
                std::this_thread::sleep_for(30ms);
            }
            std::this_thread::sleep_for(50ms);
        });
        QCOMPARE(vista->elemento->cambios, 5);
        QCOMPARE(vista->elemento->size(), QSizeF(vista->viewport()->size()));
        QCOMPARE(recibidosAlVolver, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(receptor.recibidos, 5);
        // Elsewhere the scene's own posted calls wait one level deeper each.
        if (colaRetenidaEnElUltimoTrabajo())
            QCOMPARE(profundidadDelUltimoTrabajo(), 1);
        else
            QVERIFY(profundidadDelUltimoTrabajo() <= profundidadMaximaDelTrabajo());
    }

    // The job's last look at the window system, once it has ended, meets events
    // that do not copy (a graphics item's resize, and one of a class of its own):
    // each reaches its receiver as it is sent, once, and nothing keeps it past that.
    void eventoSinCopiaAlCerrar()
    {
#ifndef VK_PRUEBA_GLIB
        QSKIP("Sin GLib no hay una última mirada al sistema de ventanas");
#else
        if (!debeRetenerCola())
            QSKIP("Solo donde la cola de Qt se retiene hay una última mirada al sistema de ventanas");
        QGraphicsScene escena;
        auto* elemento = new ElementoContado;
        escena.addItem(elemento);
        elemento->resize(10, 10);
        elemento->cambios = 0;
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        ReceptorContado receptor;
        int vistosAlVolver = -1, recibidosAlVolver = -1;
        AlCierre alCierre;
        alCierre.f = [&] {
            elemento->resize(120, 80);
            vistosAlVolver = elemento->cambios;
            EventoSinCopia e;
            QCoreApplication::sendEvent(&receptor, &e);
            recibidosAlVolver = receptor.recibidos;
        };
        GSource* fuente = g_idle_source_new();
        g_source_set_priority(fuente, G_PRIORITY_DEFAULT);
        g_source_set_callback(fuente, &AlCierre::alServir, &alCierre, nullptr);
        g_source_attach(fuente, g_main_context_default());
        alCierre.dentro = true;
        ejecutarTrabajoLargo([] { std::this_thread::sleep_for(100ms); });
        alCierre.dentro = false;
        g_source_destroy(fuente);
        g_source_unref(fuente);
        QVERIFY2(alCierre.hecho, "la prueba no alcanzó la última mirada del proceso");
        QCOMPARE(vistosAlVolver, 1);
        QCOMPARE(recibidosAlVolver, 1);
        QTest::qWait(50);
        QCOMPARE(elemento->cambios, 1);
        QCOMPARE(elemento->size(), QSizeF(120, 80));
        QCOMPARE(receptor.recibidos, 1);
#endif
    }

    // The job's own boxes, the program's real ones: each paints itself, takes the
    // keyboard and is answered with Enter before the next shows; what waited for the job (calls
    // posted before it and from it) comes once the last box is answered, in its
    // order, never under a box. Where Qt's queue cannot be held and more calls
    // wait than the loop's bound, what waited comes first, whole, then the boxes.
    void cajasYLoQueEspero_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("una llamada de cada lado") << 1;
        QTest::newRow("más llamadas que el tope") << profundidadMaximaDelTrabajo() + 10;
    }
    void cajasYLoQueEspero()
    {
        QFETCH(int, n);
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        QStringList orden;
        QObject destino;
        const auto publicar = [&](const QString& nombre) {
            QMetaObject::invokeMethod(&destino, [&orden, nombre] { orden << nombre; }, Qt::QueuedConnection);
        };
        Respondedor respondedor(orden);
        const QStringList antes = nombres(QStringLiteral("antes"), n), durante = nombres(QStringLiteral("durante"), n);
        for (const QString& nombre : antes)
            publicar(nombre);
        ejecutarTrabajoLargo([&] {
            for (const QString& nombre : durante)
                publicar(nombre);
            MsgBox(QStringLiteral("caja 1"), Icono::Informacion);
            std::this_thread::sleep_for(100ms);
            MsgBox(QStringLiteral("caja 2"), Icono::Critico);
        });
        QTRY_COMPARE(orden.size(), 2 + 2 * n);
        QTest::qWait(50);
        QCOMPARE(respondedor.faltas, QStringList());
        const QStringList cajas{QStringLiteral("caja 1"), QStringLiteral("caja 2")};
        const bool esperaPrimero = !colaRetenidaEnElUltimoTrabajo() && profundidadDelUltimoTrabajo() >= profundidadMaximaDelTrabajo();
        if (esperaPrimero)
            QCOMPARE(orden, antes + durante + cajas);
        else
            QCOMPARE(orden, cajas + antes + durante);
        QCOMPARE(esperaPrimero, !debeRetenerCola() && n > profundidadMaximaDelTrabajo());
    }

    // A job that starts from a timer while an earlier job's box is up, with Qt's
    // queue still held for that box, runs and ends as any other (the queue is not
    // held twice over, nor let go under the box); what waited for the first comes
    // once its box is answered.
    void trabajoBajoLaCajaDeOtro()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        QStringList orden;
        Respondedor respondedor(orden);
        QObject destino;
        const auto publicar = [&](const QString& nombre) {
            QMetaObject::invokeMethod(&destino, [&orden, nombre] { orden << nombre; }, Qt::QueuedConnection);
        };
        publicar(QStringLiteral("antes"));
        ejecutarTrabajoLargo([&] {
            enInterfaz([&] {
                // Due during this job, it fires once the job is over, under its box.
                QTimer::singleShot(50, &destino, [&] {
                    ejecutarTrabajoLargo([&] {
                        publicar(QStringLiteral("del segundo"));
                        std::this_thread::sleep_for(100ms);
                    });
                    orden << QStringLiteral("segundo terminado");
                });
            });
            MsgBox(QStringLiteral("caja del primero"));
            std::this_thread::sleep_for(300ms);
        });
        QTRY_COMPARE(orden.size(), 4);
        QTest::qWait(50);
        QCOMPARE(respondedor.faltas, QStringList());
        // Where Qt's queue cannot be held, the second job delivers its own list at
        // its end, as it returns, under the first one's box like the rest of it.
        if (debeRetenerCola())
            QCOMPARE(orden, (QStringList{QStringLiteral("segundo terminado"), QStringLiteral("caja del primero"),
                                         QStringLiteral("antes"), QStringLiteral("del segundo")}));
        else
            QCOMPARE(orden, (QStringList{QStringLiteral("del segundo"), QStringLiteral("segundo terminado"),
                                         QStringLiteral("caja del primero"), QStringLiteral("antes")}));
    }

    // A window that posts something new at every pass of the loop does not keep the
    // job from ending; what it posted during the job comes after it.
    void publicaSinFin()
    {
        Incansable w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::postEvent(&w, new QEvent(QEvent::LayoutRequest));
        int alEmpezar = -1;
        ejecutarTrabajoLargo([&] {
            enInterfaz([&] { alEmpezar = w.recibidos; });
            std::this_thread::sleep_for(100ms);
        });
        w.activo = false;
        QTRY_VERIFY(w.recibidos > alEmpezar + 1);
    }

    // A busy bar that was moving before the job goes on from where the loop left it
    // once the job is over: Qt's animation clock does not add the job's time again.
    void barraSinSaltoAlTerminar()
    {
        VentanaConBarraOcupada v;
        QProgressBar* barra = v.barra;
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        QTest::qWait(200);
        const auto animaciones = barra->findChildren<QAbstractAnimation*>();
        QVERIFY(!animaciones.isEmpty());
        QAbstractAnimation* a = animaciones.first();
        QCOMPARE(a->state(), QAbstractAnimation::Running);
        const int antes = a->currentTime();
        ejecutarTrabajoLargo([] { std::this_thread::sleep_for(1200ms); });
        const int alTerminar = a->currentTime();
        QVERIFY2(alTerminar - antes >= 1000, qPrintable(QStringLiteral("%1 ms").arg(alTerminar - antes)));
        QElapsedTimer espera;
        espera.start();
        QTest::qWait(300);
        const qint64 pasado = espera.elapsed();
        const int despues = a->currentTime();
        QVERIFY2(despues >= alTerminar, qPrintable(QStringLiteral("%1 -> %2").arg(alTerminar).arg(despues)));
        QVERIFY2(despues - alTerminar <= pasado + 400,
                 qPrintable(QStringLiteral("avanzó %1 ms en %2 ms").arg(despues - alTerminar).arg(pasado)));
    }

    // A value, an exception, and a job inside a job (which runs where it is).
    void resultadoYExcepcion()
    {
        QWidget w;
        w.show();
        QCOMPARE(TrabajoLargo([] { return 42; }), 42);
        bool interiorAqui = false;
        ejecutarTrabajoLargo([&] {
            const auto hilo = std::this_thread::get_id();
            ejecutarTrabajoLargo([&] { interiorAqui = std::this_thread::get_id() == hilo; });
        });
        QVERIFY(interiorAqui);
        bool atrapada = false;
        try {
            ejecutarTrabajoLargo([] { throw std::runtime_error("x"); });
        } catch (const std::runtime_error&) {
            atrapada = true;
        }
        QVERIFY(atrapada);
        QVERIFY(!trabajoLargoEnCurso());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Window work the job hands over that delivers Qt's posted events itself
    // (QCoreApplication::sendPostedEvents), again and again while the job runs: the
    // calls that waited still come after the job, each once and in their order, and
    // the loop stays within its bound, however many wait.
    void entregaPropiaDeLaVentana_data() { pocasYMasQueElTope(); }
    void entregaPropiaDeLaVentana()
    {
        QFETCH(int, n);
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        Anotador a;
        const QStringList antes = nombres(QStringLiteral("antes"), n);
        for (const QString& nombre : antes)
            a.publicar(nombre);
        int entregas = 0;
        ejecutarTrabajoLargo([&] {
            for (int i = 0; i < n + 5; ++i) {
                enInterfaz([&] {
                    QCoreApplication::sendPostedEvents();
                    ++entregas;
                });
                std::this_thread::sleep_for(2ms);
            }
            a.publicar(QStringLiteral("durante"));
            std::this_thread::sleep_for(50ms);
        });
        QCOMPARE(entregas, n + 5);
        QTRY_COMPARE(a.orden.size(), n + 1);
        QTest::qWait(50);
        QCOMPARE(a.orden, antes + QStringList{QStringLiteral("durante")});
        QCOMPARE(a.duranteTrabajo, 0);
        QVERIFY2(profundidadDelUltimoTrabajo() <= profundidadMaximaDelTrabajo(),
                 qPrintable(QString::number(profundidadDelUltimoTrabajo())));
    }

    // An exception out of the job's window work, out of a box it kept, or out of
    // all of them and the job itself: the job runs to its end, the other box is
    // shown, nothing stays held (cursor, input, Qt's queue, the next job), what
    // waited comes in its order, and one exception comes out of the call: the
    // job's own, or else the first its window work or boxes threw.
    void excepcionesDeLaVentanaYDeLasCajas_data()
    {
        QTest::addColumn<bool>("enVentana");
        QTest::addColumn<bool>("enCaja");
        QTest::addColumn<bool>("enTrabajo");
        QTest::addColumn<QString>("sale");
        QTest::newRow("de la ventana") << true << false << false << QStringLiteral("ventana");
        QTest::newRow("de una caja") << false << true << false << QStringLiteral("caja");
        QTest::newRow("de la ventana y de una caja") << true << true << false << QStringLiteral("ventana");
        QTest::newRow("de todos") << true << true << true << QStringLiteral("trabajo");
    }
    void excepcionesDeLaVentanaYDeLasCajas()
    {
        QFETCH(bool, enVentana);
        QFETCH(bool, enCaja);
        QFETCH(bool, enTrabajo);
        QFETCH(QString, sale);
        Ventana v;
        v.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.w));
        QApplication::setActiveWindow(&v.w);
        v.caja->setFocus();
        QCoreApplication::processEvents();
        Anotador a;
        a.publicar(QStringLiteral("antes"));
        QStringList cajas;
        bool alFinal = false;
        QString salio;
        try {
            ejecutarTrabajoLargo([&] {
                a.publicar(QStringLiteral("durante"));
                if (enVentana)
                    enInterfaz([] { throw std::runtime_error("ventana"); });
                if (enCaja)
                    retenerMensajeDelTrabajo([] { throw std::runtime_error("caja"); });
                retenerMensajeDelTrabajo([&] { cajas << QStringLiteral("otra caja"); });
                std::this_thread::sleep_for(150ms);
                alFinal = true;
                if (enTrabajo)
                    throw std::runtime_error("trabajo");
            });
        } catch (const std::runtime_error& e) {
            salio = QString::fromLatin1(e.what());
        }
        QCOMPARE(salio, sale);
        QVERIFY(alFinal);
        QVERIFY(!trabajoLargoEnCurso());
        QVERIFY(!QApplication::overrideCursor());
        QTRY_COMPARE(a.orden, (QStringList{QStringLiteral("antes"), QStringLiteral("durante")}));
        // Nothing is held any more: a call posted now comes, a key is typed...
        a.publicar(QStringLiteral("después"));
        QTRY_COMPARE(a.orden.size(), 3);
        QCOMPARE(cajas, QStringList{QStringLiteral("otra caja")});
        QCoreApplication::postEvent(v.caja, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QTRY_COMPARE(v.caja->text(), QStringLiteral("a"));
        // ...and the next job holds and lets go as any.
        ejecutarTrabajoLargo([&] {
            a.publicar(QStringLiteral("del siguiente"));
            std::this_thread::sleep_for(50ms);
        });
        QTRY_COMPARE(a.orden.size(), 4);
        QCOMPARE(a.orden.last(), QStringLiteral("del siguiente"));
        QCOMPARE(a.duranteTrabajo, 0);
    }

    // A focus change the job's window work makes (an event sent, not posted) keeps
    // its turn after the calls posted before it, however many wait.
    void focoGuardaSuTurno_data() { pocasYMasQueElTope(); }
    void focoGuardaSuTurno()
    {
        QFETCH(int, n);
        Anotador a;
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* primero = new CampoAnotado(a.orden);
        auto* segundo = new QLineEdit;
        l->addWidget(primero);
        l->addWidget(segundo);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        primero->setFocus();
        QCoreApplication::processEvents();
        a.orden.clear();
        const QStringList llamadas = nombres(QStringLiteral("llamada"), n);
        for (const QString& nombre : llamadas)
            a.publicar(nombre);
        ejecutarTrabajoLargo([&] {
            std::this_thread::sleep_for(200ms);
            enInterfaz([&] { segundo->setFocus(); });
            std::this_thread::sleep_for(100ms);
        });
        QTRY_COMPARE(a.orden.size(), n + 1);
        QTest::qWait(50);
        QCOMPARE(a.orden, llamadas + QStringList{QStringLiteral("foco")});
        QCOMPARE(a.duranteTrabajo, 0);
    }

    // Window work that runs the event loop itself, as a modal progress dialog's
    // setValue does, many times over: the loop stays within its bound, every step
    // shows, and the calls that waited come after the job, in order.
    void ventanaQueCorreElBucle_data() { pocasYMasQueElTope(); }
    void ventanaQueCorreElBucle()
    {
        QFETCH(int, n);
        QProgressDialog dialogo(QStringLiteral("Procesando"), QString(), 0, 60);
        dialogo.setWindowModality(Qt::ApplicationModal);
        dialogo.setMinimumDuration(0);
        dialogo.setAutoReset(false);
        dialogo.setAutoClose(false);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCoreApplication::processEvents();
        Anotador a;
        const QStringList llamadas = nombres(QStringLiteral("llamada"), n);
        for (const QString& nombre : llamadas)
            a.publicar(nombre);
        int pasos = 0;
        ejecutarTrabajoLargo([&] {
            for (int i = 1; i <= 60; ++i) {
                enInterfaz([&, i] {
                    dialogo.setValue(i);
                    ++pasos;
                });
                std::this_thread::sleep_for(5ms);
            }
            std::this_thread::sleep_for(50ms);
        });
        QCOMPARE(pasos, 60);
        QCOMPARE(dialogo.value(), 60);
        QVERIFY2(profundidadDelUltimoTrabajo() <= profundidadMaximaDelTrabajo(),
                 qPrintable(QString::number(profundidadDelUltimoTrabajo())));
        QTRY_COMPARE(a.orden.size(), n);
        QTest::qWait(50);
        QCOMPARE(a.orden, llamadas);
        QCOMPARE(a.duranteTrabajo, 0);
    }

    // A call posted while one of the job's boxes is up never comes before what
    // waited for the job. Where Qt's queue is held it waits for the last box too;
    // elsewhere (a box's own loop delivers Qt's queue) it brings what waited with
    // it, whole and in its order, under that box.
    void llamadaBajoUnaCaja()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        Anotador a;
        Respondedor respondedor(a.orden);
        a.publicar(QStringLiteral("antes"));
        ejecutarTrabajoLargo([&] {
            a.publicar(QStringLiteral("durante"));
            retenerMensajeDelTrabajo([&] {
                a.publicar(QStringLiteral("bajo la caja"));
                MsgBox(QStringLiteral("caja 1"));
            });
            MsgBox(QStringLiteral("caja 2"));
            std::this_thread::sleep_for(100ms);
        });
        QTRY_COMPARE(a.orden.size(), 5);
        QTest::qWait(50);
        QCOMPARE(respondedor.faltas, QStringList());
        const QStringList esperaron{QStringLiteral("antes"), QStringLiteral("durante"), QStringLiteral("bajo la caja")};
        const QStringList cajas{QStringLiteral("caja 1"), QStringLiteral("caja 2")};
        if (debeRetenerCola())
            QCOMPARE(a.orden, cajas + esperaron);
        else
            QCOMPARE(a.orden, esperaron + cajas);
        QCOMPARE(a.duranteTrabajo, 0);
    }

    // enInterfaz from a thread that is neither the interface thread nor a job's:
    // the function runs on the interface thread, and while a job runs it waits for
    // the job's end like any posted call.
    void enInterfazDesdeOtroHilo()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool enSuHilo = false, duranteTrabajo = false;
        int veces = 0;
        const auto anotar = [&] {
            enSuHilo = QThread::currentThread() == qApp->thread();
            duranteTrabajo = trabajoLargoEnCurso();
            ++veces;
        };
        std::thread([&] { enInterfaz(anotar); }).join();
        QTRY_COMPARE(veces, 1);
        QVERIFY(enSuHilo);
        enSuHilo = false;
        ejecutarTrabajoLargo([&] {
            std::thread([&] { enInterfaz(anotar); }).join();
            std::this_thread::sleep_for(100ms);
        });
        QTRY_COMPARE(veces, 2);
        QVERIFY(enSuHilo);
        QVERIFY(!duranteTrabajo);
    }

    // Window work that opens a box with a loop of its own (a message box, a question,
    // a dialog, a menu): the box is refused at its loop's first turn, with a warning
    // that names it, and its exec returns rejected (no button, no action), where Qt's
    // queue is held at once, while the job still runs; the window work goes on, the
    // box is gone, and what waited for the job comes after it as ever. No box waits
    // for a click while the job's transaction is open.
    void cajaConBucleEnLaVentana_data()
    {
        QTest::addColumn<CajaConBucle>("tipo");
        QTest::newRow("QMessageBox::exec") << CajaConBucle::Mensaje;
        QTest::newRow("QMessageBox::question") << CajaConBucle::Pregunta;
        QTest::newRow("QDialog::exec") << CajaConBucle::Dialogo;
        QTest::newRow("QMenu::exec") << CajaConBucle::Menu;
    }
    void cajaConBucleEnLaVentana()
    {
        QFETCH(CajaConBucle, tipo);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* caja = new QLineEdit;
        l->addWidget(caja);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        caja->setFocus();
        QCoreApplication::processEvents();
        Anotador a;
        a.publicar(QStringLiteral("antes"));
        int resultado = -1;
        bool volvio = false, duranteAlVolver = false, vigiaActuo = false, visibleAlVolver = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Caja con bucle propio .* rechazada")));
        ejecutarTrabajoLargo([&] {
            a.publicar(QStringLiteral("durante"));
            enInterfaz([&] {
                // Hidden, not closed: the runner refuses a request to close.
                Vigia vigia([&] {
                    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                        d->setResult(-7);
                        d->hide();
                    }
                    if (QWidget* m = QApplication::activePopupWidget())
                        m->hide();
                });
                switch (tipo) {
                case CajaConBucle::Mensaje: {
                    QMessageBox m(QMessageBox::Information, QStringLiteral("VAKELOR"), QStringLiteral("Aviso"),
                                  QMessageBox::Ok, &w);
                    resultado = m.exec();
                    visibleAlVolver = m.isVisible();
                    break;
                }
                case CajaConBucle::Pregunta:
                    resultado = QMessageBox::question(&w, QStringLiteral("VAKELOR"), QStringLiteral("¿Continuar?"),
                                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
                    visibleAlVolver = QApplication::activeModalWidget() != nullptr;
                    break;
                case CajaConBucle::Dialogo: {
                    QDialog d(&w);
                    auto* ld = new QVBoxLayout(&d);
                    ld->addWidget(new QLineEdit);
                    resultado = d.exec();
                    visibleAlVolver = d.isVisible();
                    break;
                }
                case CajaConBucle::Menu: {
                    QMenu m(&w);
                    m.addAction(QStringLiteral("Uno"));
                    m.addAction(QStringLiteral("Dos"));
                    resultado = m.exec(w.mapToGlobal(QPoint(5, 5))) ? 1 : 0;
                    visibleAlVolver = m.isVisible();
                    break;
                }
                }
                volvio = true;
                duranteAlVolver = trabajoLargoEnCurso();
                vigiaActuo = vigia.actuo;
            });
            std::this_thread::sleep_for(300ms);
        });
        QVERIFY(volvio);
        QVERIFY2(!vigiaActuo, "la caja quedó abierta durante el proceso");
        QCOMPARE(resultado, 0);
        QVERIFY(!visibleAlVolver);
        // Elsewhere a posted call that the refused loop meets on its way out takes the
        // serving loop one level deeper, as any loop of window work's own does, and
        // the exec returns with that level, once the job has ended.
        if (debeRetenerCola())
            QVERIFY(duranteAlVolver);
        QVERIFY(!trabajoLargoEnCurso());
        QVERIFY(!QApplication::overrideCursor());
        QTRY_COMPARE(a.orden, (QStringList{QStringLiteral("antes"), QStringLiteral("durante")}));
        QCOMPARE(a.duranteTrabajo, 0);
        // Nothing is held any more: a key is typed, and a box outside a job is served.
        QCoreApplication::postEvent(caja, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QTRY_COMPARE(caja->text(), QStringLiteral("a"));
        QTimer::singleShot(50, &w, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Accepted);
        });
        QDialog fuera(&w);
        QCOMPARE(fuera.exec(), int(QDialog::Accepted));
    }

    // Window work that runs a loop of its own that waits (QEventLoop::exec) and is no
    // box's: nothing it could wait for comes during the job, so the job is ended from
    // where it waits, once its worker is done, with a warning that says so; what
    // waited comes then, whole and in its order, and the loop gets its own timer;
    // the rest of that window work follows, and the job's boxes last.
    void bucleAnidadoEnLaVentana()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        Anotador a;
        a.publicar(QStringLiteral("antes"));
        bool duranteAlVolver = true, vigiaActuo = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Bucle propio .* termina el proceso")));
        ejecutarTrabajoLargo([&] {
            a.publicar(QStringLiteral("durante"));
            enInterfaz([&] {
                QEventLoop bucle;
                Vigia vigia([&] { bucle.quit(); });
                QTimer::singleShot(50, &bucle, [&] {
                    a.orden << QStringLiteral("su temporizador");
                    bucle.quit();
                });
                bucle.exec();
                duranteAlVolver = trabajoLargoEnCurso();
                vigiaActuo = vigia.actuo;
                a.orden << QStringLiteral("volvió");
            });
            retenerMensajeDelTrabajo([&] { a.orden << QStringLiteral("caja"); });
            std::this_thread::sleep_for(300ms);
        });
        QVERIFY2(!vigiaActuo, "el bucle no volvió");
        QVERIFY(!duranteAlVolver);
        QVERIFY(!trabajoLargoEnCurso());
        QVERIFY(!QApplication::overrideCursor());
        QTRY_COMPARE(a.orden.size(), 5);
        QTest::qWait(50);
        QCOMPARE(a.orden, (QStringList{QStringLiteral("antes"), QStringLiteral("durante"), QStringLiteral("su temporizador"),
                                       QStringLiteral("volvió"), QStringLiteral("caja")}));
        QCOMPARE(a.duranteTrabajo, 0);
        // The next job holds and lets go as any.
        ejecutarTrabajoLargo([&] {
            a.publicar(QStringLiteral("del siguiente"));
            std::this_thread::sleep_for(50ms);
        });
        QTRY_COMPARE(a.orden.size(), 6);
        QCOMPARE(a.duranteTrabajo, 0);
    }

    // An exception out of a call that waited for the job. Where Qt's queue is held,
    // what waited there is delivered by the event loop once the call has returned,
    // and its exception comes out of that loop (here, the delivery the test runs); a
    // call the loop set aside in its own list (elsewhere, or one that the job's window
    // work met delivering Qt's queue itself) throws out of the call.
    void excepcionDeLoQueEspero_data()
    {
        QTest::addColumn<bool>("antes");
        QTest::addColumn<bool>("entregaLaVentana");
        QTest::newRow("publicada antes") << true << false;
        QTest::newRow("publicada durante") << false << false;
        QTest::newRow("que la ventana entregó") << false << true;
    }
    void excepcionDeLoQueEspero()
    {
        QFETCH(bool, antes);
        QFETCH(bool, entregaLaVentana);
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        QObject destino;
        const auto publicar = [&] {
            QMetaObject::invokeMethod(&destino, [] { throw std::runtime_error("lo que esperó"); }, Qt::QueuedConnection);
        };
        if (antes)
            publicar();
        QString delLlamado, despues;
        try {
            ejecutarTrabajoLargo([&] {
                if (!antes)
                    publicar();
                if (entregaLaVentana)
                    enInterfaz([] { QCoreApplication::sendPostedEvents(); });
                std::this_thread::sleep_for(100ms);
            });
        } catch (const std::runtime_error& e) {
            delLlamado = QString::fromUtf8(e.what());
        }
        try {
            QCoreApplication::sendPostedEvents();
        } catch (const std::runtime_error& e) {
            despues = QString::fromUtf8(e.what());
        }
        const bool enLaCola = colaRetenidaEnElUltimoTrabajo() && !entregaLaVentana;
        QCOMPARE(colaRetenidaEnElUltimoTrabajo(), debeRetenerCola());
        QCOMPARE(delLlamado, enLaCola ? QString() : QStringLiteral("lo que esperó"));
        QCOMPARE(despues, enLaCola ? QStringLiteral("lo que esperó") : QString());
        QVERIFY(!trabajoLargoEnCurso());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A long job started by the running job's window work runs right there, on the
    // interface thread, while the other holds the connection: its statements are
    // refused and nothing of it reaches the running job's transaction, which
    // commits as ever.
    void trabajoDesdeLaVentanaDeOtro_data() { VK_DATOS_MOTORES(); }
    void trabajoDesdeLaVentanaDeOtro()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool corrio = false, enInterfazDentro = false, delTrabajoDentro = true, enCursoDentro = false, aceptada = true;
        qint64 confirmado = -1;
        ejecutarTrabajoLargo([&] {
            confirmado = trabajar(300ms, {}, [&] {
                enInterfaz([&] {
                    ejecutarTrabajoLargo([&] {
                        corrio = true;
                        enInterfazDentro = enHiloInterfaz();
                        delTrabajoDentro = enHiloDelTrabajo();
                        enCursoDentro = trabajoLargoEnCurso();
                        aceptada = gConexion.ejecutar(QStringLiteral("INSERT INTO vk_trabajo (n) VALUES (-1)"));
                    });
                });
            });
        });
        QVERIFY(corrio);
        QVERIFY(enInterfazDentro);
        QVERIFY(!delTrabajoDentro);
        QVERIFY(enCursoDentro);
        QVERIFY(!aceptada);
        QVERIFY(confirmado > 0);
        QCOMPARE(filas("n < 0"), 0);
        QVERIFY(filas() > 0);
    }

    // enInterfaz, enHiloDelTrabajo and retenerMensajeDelTrabajo from a thread that is
    // neither the interface thread nor a job's, again and again while jobs start and
    // end one after another: each function runs once on the interface thread, each
    // message kept comes once, and that thread is never taken for a job's. A build
    // with ThreadSanitizer checks that none of it reads a job that has just ended.
    void otroHiloMientrasLosTrabajosTerminan()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        std::atomic<bool> parar{false};
        std::atomic<int> publicadas{0}, retenidos{0}, tomadoPorElTrabajo{0};
        int corridas = 0, mostrados = 0, fueraDelHilo = 0;
        std::thread otro([&] {
            while (!parar.load()) {
                enInterfaz([&] {
                    ++corridas;
                    if (!enHiloInterfaz())
                        ++fueraDelHilo;
                });
                ++publicadas;
                if (enHiloDelTrabajo())
                    ++tomadoPorElTrabajo;
                if (retenerMensajeDelTrabajo([&] { ++mostrados; }))
                    ++retenidos;
                std::this_thread::sleep_for(100us);
            }
        });
        for (int i = 0; i < 500; ++i)
            ejecutarTrabajoLargo([i] {
                if (i % 3 == 0)
                    std::this_thread::sleep_for(1ms);
            });
        parar = true;
        otro.join();
        QTRY_COMPARE(corridas, publicadas.load());
        QCOMPARE(fueraDelHilo, 0);
        QCOMPARE(tomadoPorElTrabajo.load(), 0);
        QCOMPARE(mostrados, retenidos.load());
        QVERIFY(publicadas.load() > 0);
    }

    // A job begun with the server connection lost and no transaction open (an
    // import repeated once the server is back): the interface thread opens the
    // connection again before the worker gets it, when the user's action allows a
    // try, and the job runs on the new connection. Within the action that met the
    // loss it makes no new try: the job fails at once with the loss.
    void trabajoTrasLaPerdida_data()
    {
        QTest::addColumn<bool>("nuevaAccion");
        QTest::newRow("la siguiente acción") << true;
        QTest::newRow("la misma acción") << false;
    }
    void trabajoTrasLaPerdida()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, nuevaAccion);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE vk_trabajo (n INTEGER)")));
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto pid = [](Conexion& c) { return c.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); };
        const qint64 antes = pid(gConexion);
        // The first job meets the loss itself, on its worker.
        bool ok = true;
        ejecutarTrabajoLargo([&] {
            otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {antes});
            ok = gConexion.ejecutar(QStringLiteral("INSERT INTO vk_trabajo (n) VALUES (1)"));
        });
        QVERIFY(!ok);
        QVERIFY(gConexion.perdida());
        const quint64 sesion = gConexion.sesion();
        if (nuevaAccion)
            gConexion.nuevaAccion();
        Err().limpiar();
        bool enObrero = false;
        qint64 durante = 0;
        ejecutarTrabajoLargo([&] {
            enObrero = enHiloDelTrabajo();
            ok = gConexion.ejecutar(QStringLiteral("INSERT INTO vk_trabajo (n) VALUES (2)"));
            if (ok)
                durante = pid(gConexion);
        });
        QVERIFY(enObrero);
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM vk_trabajo")).toInt(), nuevaAccion ? 1 : 0);
        if (nuevaAccion) {
            QVERIFY2(ok, qPrintable(Err().descripcion));
            QVERIFY(!gConexion.perdida());
            QVERIFY(durante != antes);
        } else {
            QVERIFY(!ok);
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QVERIFY(gConexion.perdida());
            QCOMPARE(gConexion.sesion(), sesion);
        }
    }

private:
    prueba::BaseDatosPrueba bd;
};

QTEST_MAIN(TstTrabajoLargo)
#include "tst_trabajo_largo.moc"
