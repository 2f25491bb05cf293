#include "VentanaConexion.h"

#include "EsperaSocket.h"
#include "Mensajes.h"
#include "TrabajoLargo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

namespace vk {

VentanaConexion::VentanaConexion(const ParametrosConexion& p, QWidget* padre)
    : VentanaConexion(QStringLiteral("Conectando con el servidor de base de datos %1,\nbase de datos %2...")
                          .arg(nombreServidor(p), p.baseDatos),
                      padre)
{
}

VentanaConexion::VentanaConexion(const QString& texto, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("VentanaConexion"));
    setWindowTitle(tituloPrograma());
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lblServidor_ = new QLabel(this);
    lblServidor_->setObjectName(QStringLiteral("lblServidor"));
    lblServidor_->setText(texto);
    lblEspera_ = new QLabel(this);
    lblEspera_->setObjectName(QStringLiteral("lblEspera"));
    barEspera_ = new QProgressBar(this);
    barEspera_->setObjectName(QStringLiteral("barEspera"));
    barEspera_->setRange(0, 0);
    barEspera_->setTextVisible(false);
    cmdCancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    // Only a deliberate key cancels: an Enter still held from the window that
    // started the attempt does not.
    cmdCancelar_->setAutoDefault(false);
    connect(cmdCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Its Alt+C cancels at once: a button's own shortcut clicks it on a timer, and
    // no timer fires while a statement waits.
    cmdCancelar_->installEventFilter(this);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCancelar_);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(lblServidor_);
    caja->addWidget(barEspera_);
    caja->addWidget(lblEspera_);
    caja->addLayout(botones);
    setMinimumWidth(420);

    reloj_.setInterval(250);
    connect(&reloj_, &QTimer::timeout, this, &VentanaConexion::mostrarResta);
    reloj_.start();
}

void VentanaConexion::fijarPlazo(QDeadlineTimer plazo)
{
    plazo_ = plazo;
    mostrarResta();
}

bool VentanaConexion::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == cmdCancelar_ && e->type() == QEvent::Shortcut) {
        if (cmdCancelar_->isEnabled())
            reject();
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

void VentanaConexion::reject()
{
    if (!alCancelar_) {
        QDialog::reject();
        return;
    }
    if (cancelando_)
        return;
    cancelando_ = true;
    reloj_.stop();
    lblEspera_->setText(deArchivo_ ? QStringLiteral("Cancelando la operación...")
                                   : QStringLiteral("Cancelando la operación en el servidor..."));
    cmdCancelar_->setEnabled(false);
    alCancelar_();
}

void VentanaConexion::mostrarResta()
{
    if (cancelando_)
        return;
    if (plazo_.isForever()) {
        lblEspera_->setText(QStringLiteral("La espera no tiene un tiempo límite."));
        return;
    }
    const qint64 segundos = qMax<qint64>(0, (plazo_.remainingTime() + 999) / 1000);
    // A desktop file ends its wait when the other workstation lets it go, not when a server answers.
    const QString si = deArchivo_ ? QStringLiteral("Si la base de datos sigue ocupada")
                                  : QStringLiteral("Si el servidor no responde");
    lblEspera_->setText(si + (segundos == 1 ? QStringLiteral(", la espera termina en 1 segundo.")
                                            : QStringLiteral(", la espera termina en %1 segundos.").arg(segundos)));
}

namespace {

constexpr int kTramoSinSocketMs = 20;

// The window a wait's window goes over: the box or the window in front.
QWidget* ventanaDelante()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// A wait's window brought up over it, taking the keyboard.
void presentar(VentanaConexion* v)
{
    v->show();
    v->raise();
    v->activateWindow();
}

// The wait's window gone, and the keyboard given back to the window it went over.
void retirar(const QPointer<VentanaConexion>& v, const QPointer<QWidget>& padre)
{
    if (v) {
        v->hide();
        delete v.data();
    }
    if (padre)
        padre->activateWindow();
}

std::function<void(VentanaConexion*)> gObservador;

// The rest of a wait whose window is up, the connection's and the statement's alike:
// run as a long job with that window attended (ejecutarTrabajoLargo), `paso(ms)`
// waiting on the worker at most `ms` at a time until it answers true. Every window
// stays painted and the window takes its input while none of the program's own code
// runs: what waits comes once the caller is back in the event loop. At each turn the
// window shows the time left.
void esperarConVentana(const QPointer<VentanaConexion>& ventana, QDeadlineTimer plazo,
                       const std::function<bool(int)>& paso)
{
    int clave = 0;
    const auto mirar = [&] {
        enInterfaz(
            [ventana, plazo] {
                if (!ventana)
                    return;
                ventana->fijarPlazo(plazo);
                if (gObservador)
                    gObservador(ventana.data());
            },
            &clave);
    };
    ejecutarTrabajoLargo(
        [&] {
            mirar();
            while (!paso(50))
                mirar();
        },
        ventana.data());
}

// The wait of one attempt on the interface thread. Until kRetardoVentanaMs have
// passed it waits on the socket alone, running nothing; then the window comes up and
// each stretch of the wait goes on as a wait with a window (esperarConVentana), until
// the socket is ready, the stretch's time is up or the user cancels. A cancel between
// two stretches ends the next one at once.
class EsperaEnVentana final : public EsperaConexion {
public:
    explicit EsperaEnVentana(const ParametrosConexion& p) : parametros_(p) { desde_.start(); }

    ~EsperaEnVentana() override
    {
        if (cursor_)
            QApplication::restoreOverrideCursor();
        retirar(ventana_, padre_);
    }

    EstadoEspera esperar(qintptr socket, bool escritura, int ms) override
    {
        if (cancelada_)
            return EstadoEspera::Cancelada;
        const QDeadlineTimer plazo(ms);
        // Without a socket (the name being resolved) only a moment is waited, `ms` being what the attempt has left.
        const int tramo = socket < 0 ? qMin(ms, kTramoSinSocketMs) : ms;
        if (!ventana_) {
            const qint64 antes = EsperaConexionEnVentana::kRetardoVentanaMs - desde_.elapsed();
            if (socket < 0 && antes > 0) {
                QThread::msleep(ulong(qMin<qint64>(antes, tramo)));
                return EstadoEspera::Lista;
            }
            if (antes >= ms)
                return esperarSocket(socket, escritura, ms) ? EstadoEspera::Lista : EstadoEspera::Agotada;
            if (antes > 0 && esperarSocket(socket, escritura, int(antes)))
                return EstadoEspera::Lista;
            mostrar();
        }
        if (!ventana_)
            return EstadoEspera::Cancelada;
        const QDeadlineTimer fin(tramo);
        bool lista = false;
        esperarConVentana(ventana_, plazo, [&](int paso) {
            if (cancelada_)
                return true;
            const int resta = int(qBound<qint64>(0, fin.remainingTime(), qint64(paso)));
            if (socket < 0)
                QThread::msleep(ulong(resta));
            else if (esperarSocket(socket, escritura, resta))
                return lista = true;
            return fin.hasExpired();
        });
        // A cancel that came in the same turn as the end of this stretch still cancels.
        if (cancelada_)
            return EstadoEspera::Cancelada;
        return socket < 0 || lista ? EstadoEspera::Lista : EstadoEspera::Agotada;
    }

private:
    void mostrar()
    {
        padre_ = ventanaDelante();
        ventana_ = new VentanaConexion(parametros_, padre_);
        // Closed at any moment of the attempt (Cancelar, Escape, its own close), or gone with its parent.
        QObject::connect(ventana_.data(), &QDialog::rejected, ventana_.data(), [this] { cancelada_ = true; });
        QObject::connect(ventana_.data(), &QObject::destroyed, ventana_.data(), [this] { cancelada_ = true; });
        // The wait cursor of the window that connects stays off this window's button.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        cursor_ = true;
        presentar(ventana_);
    }

    ParametrosConexion parametros_;
    QElapsedTimer desde_;
    QPointer<VentanaConexion> ventana_;
    QPointer<QWidget> padre_;
    bool cursor_ = false;
    // Set on the interface thread, read by the stretch's worker too.
    std::atomic<bool> cancelada_{false};
};

// The first moment of a statement's wait, on the socket alone and running nothing:
// whether the answer came before a window is worth bringing up.
bool respondidaSinVentana(const std::function<bool(int)>& paso)
{
    QElapsedTimer desde;
    desde.start();
    for (;;) {
        const qint64 antes = EsperaConexionEnVentana::kRetardoVentanaMs - desde.elapsed();
        if (antes <= 0)
            return false;
        if (paso(int(antes)))
            return true;
    }
}

// What a statement's waiting window says it waits for. A desktop file waits only
// when another workstation holds it; it is named as the user chose it.
QString textoEsperaSentencia(const ParametrosConexion& p)
{
    if (p.motor != kMotorServidor)
        return QStringLiteral("Otra estación de trabajo está usando la base de datos %1.\nEsperando a que termine...")
            .arg(QFileInfo(p.archivo).fileName());
    return QStringLiteral("Esperando la respuesta del servidor de base de datos %1...").arg(nombreServidor(p));
}

// A statement's waiting window, with the words of its engine.
VentanaConexion* ventanaEsperaSentencia(const ParametrosConexion& p, QWidget* padre, QDeadlineTimer plazo)
{
    auto* v = new VentanaConexion(textoEsperaSentencia(p), padre);
    if (p.motor != kMotorServidor)
        v->esperaDeArchivo();
    v->fijarPlazo(plazo);
    return v;
}

// The wait of one statement on the interface thread (see the header).
class EsperaSentenciaEnVentana final : public EsperaSentencia {
public:
    explicit EsperaSentenciaEnVentana(const ParametrosConexion& p) : parametros_(p) {}

    void esperar(const std::function<bool(int)>& paso, std::atomic<bool>& cancelar, QDeadlineTimer plazo) override
    {
        if (respondidaSinVentana(paso))
            return;
        const QPointer<QWidget> padre = ventanaDelante();
        QPointer<VentanaConexion> ventana = ventanaEsperaSentencia(parametros_, padre, plazo);
        ventana->alCancelar([&cancelar] { cancelar.store(true); });
        presentar(ventana);
        const auto quitar = qScopeGuard([&] {
            if (ventana)
                ventana->alCancelar({});
            retirar(ventana, padre);
        });
        esperarConVentana(ventana, plazo, paso);
    }

private:
    ParametrosConexion parametros_;
};

// The window of a statement's wait on the running job's worker, and what its
// Cancelar asks for. The worker only reads `cancelar` and sets `terminada`; the rest
// belongs to the interface thread, whose window work (handed over by enInterfaz, in
// order, after the worker may have gone on) brings the window up and takes it down.
// Shared by both: the window's callbacks touch nothing of the worker's stack.
struct VentanaDelTrabajo {
    std::atomic<bool> cancelar{false};
    std::atomic<bool> terminada{false};
    QPointer<VentanaConexion> ventana;
    QPointer<QWidget> padre;

    // Window work: over the job's window, modal, attended by the job so that its
    // Cancelar (Escape, Alt+C, closing it) is reached while the rest stays held.
    static void mostrar(const std::shared_ptr<VentanaDelTrabajo>& e, const ParametrosConexion& p,
                        QDeadlineTimer plazo)
    {
        if (e->terminada.load() || e->ventana)
            return;  // the answer came first
        e->padre = ventanaDelante();
        e->ventana = ventanaEsperaSentencia(p, e->padre, plazo);
        e->ventana->alCancelar([e] { e->cancelar.store(true); });
        atenderEnElTrabajo(e->ventana);
        presentar(e->ventana);
    }
    void refrescar(QDeadlineTimer plazo)
    {
        if (!ventana || terminada.load())
            return;
        ventana->fijarPlazo(plazo);
        if (gObservador)
            gObservador(ventana.data());
    }
    void quitar()
    {
        if (ventana) {
            ventana->alCancelar({});
            dejarDeAtenderEnElTrabajo(ventana);
        }
        retirar(ventana, padre);
    }
};

// The wait of one statement on the running job's worker: the same window and the
// same cancel as on the interface thread, brought up over the job's window by the
// job's window work.
class EsperaSentenciaEnElTrabajo final : public EsperaSentencia {
public:
    explicit EsperaSentenciaEnElTrabajo(const ParametrosConexion& p) : parametros_(p) {}

    void esperar(const std::function<bool(int)>& paso, std::atomic<bool>& cancelar, QDeadlineTimer plazo) override
    {
        if (respondidaSinVentana(paso))
            return;
        const auto estado = std::make_shared<VentanaDelTrabajo>();
        enInterfaz([estado, p = parametros_, plazo] { VentanaDelTrabajo::mostrar(estado, p, plazo); });
        // However the wait ends, the window goes, at the job's next turn (before the
        // job ends): a window still to come no longer comes.
        const auto quitar = qScopeGuard([&estado] {
            estado->terminada.store(true);
            enInterfaz([estado] { estado->quitar(); });
        });
        while (!paso(50)) {
            if (estado->cancelar.load())
                cancelar.store(true);
            enInterfaz([estado, plazo] { estado->refrescar(plazo); }, estado.get());
        }
    }

private:
    ParametrosConexion parametros_;
};

bool esperaEnVentanaPosible()
{
    // A long job's worker has its job's window served already (a connection there
    // waits the plain way), and so does the interface thread while a job runs.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && enHiloInterfaz() && !trabajoLargoEnCurso();
}

}  // namespace

EsperaConexionEnVentana::EsperaConexionEnVentana()
{
    establecerEsperaConexion([](const ParametrosConexion& p) -> std::unique_ptr<EsperaConexion> {
        if (!esperaEnVentanaPosible())
            return nullptr;
        return std::make_unique<EsperaEnVentana>(p);
    });
    establecerEsperaSentencia([](const ParametrosConexion& p) -> std::unique_ptr<EsperaSentencia> {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return nullptr;
        // A long job's statements wait on its worker, their window over the job's.
        if (enHiloDelTrabajo())
            return std::make_unique<EsperaSentenciaEnElTrabajo>(p);
        if (!enHiloInterfaz() || trabajoLargoEnCurso())
            return nullptr;
        return std::make_unique<EsperaSentenciaEnVentana>(p);
    });
}

EsperaConexionEnVentana::~EsperaConexionEnVentana()
{
    establecerEsperaSentencia({});
    establecerEsperaConexion({});
}

void observarEsperaSentencia(std::function<void(VentanaConexion*)> f)
{
    gObservador = std::move(f);
}

}  // namespace vk
