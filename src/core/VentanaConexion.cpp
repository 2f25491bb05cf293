#include "VentanaConexion.h"

#include "EsperaSocket.h"
#include "Mensajes.h"
#include "Progreso.h"
#include "TrabajoLargo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <optional>

namespace vk {

VentanaConexion::VentanaConexion(const ParametrosConexion& p, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("VentanaConexion"));
    setWindowTitle(tituloPrograma());
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lblServidor_ = new QLabel(this);
    lblServidor_->setObjectName(QStringLiteral("lblServidor"));
    lblServidor_->setText(QStringLiteral("Conectando con el servidor de base de datos %1,\nbase de datos %2...")
                              .arg(nombreServidor(p), p.baseDatos));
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

void VentanaConexion::mostrarResta()
{
    const qint64 segundos = (plazo_.remainingTime() + 999) / 1000;
    lblEspera_->setText(segundos == 1 ? QStringLiteral("Si el servidor no responde, la espera termina en 1 segundo.")
                                      : QStringLiteral("Si el servidor no responde, la espera termina en %1 segundos.")
                                            .arg(qMax<qint64>(0, segundos)));
}

namespace {

// The wait of one attempt on the interface thread. Until kRetardoVentanaMs have
// passed it waits on the socket alone, running nothing; then the window comes up
// and the wait runs an event loop of its own until the socket is ready, the time is
// up or the user cancels.
class EsperaEnVentana final : public EsperaConexion {
public:
    explicit EsperaEnVentana(const ParametrosConexion& p) : parametros_(p) { desde_.start(); }

    ~EsperaEnVentana() override
    {
        if (ventana_) {
            ventana_->hide();
            delete ventana_.data();
        }
        if (cursor_)
            QApplication::restoreOverrideCursor();
        if (padre_)
            padre_->activateWindow();
    }

    EstadoEspera esperar(qintptr socket, bool escritura, int ms) override
    {
        if (cancelada_)
            return EstadoEspera::Cancelada;
        const QDeadlineTimer plazo(ms);
        if (!ventana_) {
            const qint64 antes = EsperaConexionEnVentana::kRetardoVentanaMs - desde_.elapsed();
            if (antes >= ms)
                return esperarSocket(socket, escritura, ms) ? EstadoEspera::Lista : EstadoEspera::Agotada;
            if (antes > 0 && esperarSocket(socket, escritura, int(antes)))
                return EstadoEspera::Lista;
            mostrar();
        }
        ventana_->fijarPlazo(plazo);
        QEventLoop bucle;
        std::optional<EstadoEspera> r;
        const auto terminar = [&](EstadoEspera e) {
            if (!r)
                r = e;
            bucle.quit();
        };
        QSocketNotifier aviso(socket, escritura ? QSocketNotifier::Write : QSocketNotifier::Read);
        QObject::connect(&aviso, &QSocketNotifier::activated, &bucle, [&] { terminar(EstadoEspera::Lista); });
        QTimer tiempo;
        tiempo.setSingleShot(true);
        QObject::connect(&tiempo, &QTimer::timeout, &bucle, [&] { terminar(EstadoEspera::Agotada); });
        // The window closed (Cancelar, Escape, its own close) or gone with its parent.
        const QMetaObject::Connection cierre =
            QObject::connect(ventana_.data(), &QDialog::rejected, &bucle, [&] { terminar(EstadoEspera::Cancelada); });
        const QMetaObject::Connection ida =
            QObject::connect(ventana_.data(), &QObject::destroyed, &bucle, [&] { terminar(EstadoEspera::Cancelada); });
        const int resta = int(qMax<qint64>(0, plazo.remainingTime()));
        tiempo.start(resta);
        if (!r)
            bucle.exec();
        QObject::disconnect(cierre);
        QObject::disconnect(ida);
        if (r == EstadoEspera::Cancelada)
            cancelada_ = true;
        return r.value_or(EstadoEspera::Agotada);
    }

private:
    void mostrar()
    {
        padre_ = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        ventana_ = new VentanaConexion(parametros_, padre_);
        // The wait cursor of the window that connects stays off this window's button.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        cursor_ = true;
        ventana_->show();
        ventana_->raise();
        ventana_->activateWindow();
    }

    ParametrosConexion parametros_;
    QElapsedTimer desde_;
    QPointer<VentanaConexion> ventana_;
    QPointer<QWidget> padre_;
    bool cursor_ = false;
    bool cancelada_ = false;
};

bool esperaEnVentanaPosible()
{
    // A loop of the wait's own is refused while a long job runs, and nothing may run
    // while a transaction is open.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && enHiloInterfaz() && !trabajoLargoEnCurso() &&
           !transaccionAbierta();
}

}  // namespace

EsperaConexionEnVentana::EsperaConexionEnVentana()
{
    establecerEsperaConexion([](const ParametrosConexion& p) -> std::unique_ptr<EsperaConexion> {
        if (!esperaEnVentanaPosible())
            return nullptr;
        return std::make_unique<EsperaEnVentana>(p);
    });
}

EsperaConexionEnVentana::~EsperaConexionEnVentana()
{
    establecerEsperaConexion({});
}

}  // namespace vk
