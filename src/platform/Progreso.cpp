#include "Progreso.h"

#include "TrabajoLargo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <limits>
#include <memory>
#include <mutex>

namespace vk {

namespace {
bool (*gTransaccionAbierta)() = nullptr;
}

void establecerConsultaTransaccion(bool (*abierta)())
{
    gTransaccionAbierta = abierta;
}

bool transaccionAbierta()
{
    return gTransaccionAbierta && gTransaccionAbierta();
}

bool procesarEventosFueraDeTransaccion(QEventLoop::ProcessEventsFlags flags)
{
    // A long job's worker has no window to serve, and the loop that waits for
    // the job serves it already.
    if (!enHiloInterfaz() || trabajoLargoEnCurso() || transaccionAbierta())
        return false;
    QCoreApplication::processEvents(flags);
    return true;
}

void repintarAhora(QWidget* control)
{
    if (control)
        enInterfaz([control] { control->repaint(); }, control);
}

namespace {

bool cursorPropio()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && enHiloInterfaz();
}

}  // namespace

// Off the interface thread (a long job's worker) the cursor is the job's: the
// loop that waits for it shows the wait cursor already.
CursorEspera::CursorEspera() : propio_(cursorPropio())
{
    if (propio_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    if (propio_)
        QApplication::restoreOverrideCursor();
}

namespace {

void mostrarEnBarra(QProgressBar* barra, qint64 hecho, qint64 total, const QString& texto)
{
        barra->setVisible(true);
        if (total <= 0) {
            barra->setRange(0, 0);
        } else if (total <= std::numeric_limits<int>::max()) {
            barra->setRange(0, int(total));
            barra->setValue(int(qBound<qint64>(0, hecho, total)));
        } else {
            barra->setRange(0, 1000);
            barra->setValue(int(qBound<qint64>(0, hecho, total) * 1000 / total));
        }
        if (!texto.isEmpty())
            barra->setFormat(texto);
        if (!procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents))
            barra->repaint();
}

}  // namespace

Avance avanceEnBarra(QProgressBar* barra)
{
    if (!barra)
        return {};
    // A long job's worker reports through the interface thread, which shows the
    // last state reported (a text once given stays until another one comes).
    struct Estado {
        std::mutex m;
        qint64 hecho = 0, total = 0;
        QString texto;
        bool pendiente = false;
    };
    auto estado = std::make_shared<Estado>();
    return [barra, estado](qint64 hecho, qint64 total, const QString& texto) {
        if (enHiloInterfaz()) {
            mostrarEnBarra(barra, hecho, total, texto);
            return;
        }
        bool encolar = false;
        {
            std::lock_guard l(estado->m);
            estado->hecho = hecho;
            estado->total = total;
            if (!texto.isEmpty())
                estado->texto = texto;
            encolar = !std::exchange(estado->pendiente, true);
        }
        if (encolar)
            enInterfaz([barra, estado] {
                qint64 h, t;
                QString x;
                {
                    std::lock_guard l(estado->m);
                    h = estado->hecho;
                    t = estado->total;
                    x = std::exchange(estado->texto, QString());
                    estado->pendiente = false;
                }
                mostrarEnBarra(barra, h, t, x);
            });
    };
}

std::function<void()> ocultarAlFinal(QProgressBar* barra)
{
    if (!barra)
        return {};
    return [b = QPointer<QProgressBar>(barra)] {
        if (b)
            b->hide();
    };
}

void ejecutarConBarraOcupada(QProgressBar* barra, const std::function<void()>& trabajo)
{
    if (!barra) {
        ejecutarTrabajoLargo(trabajo);
        return;
    }
    const QPointer<QProgressBar> b(barra);
    const bool oculta = barra->isHidden();
    const int minimo = barra->minimum(), maximo = barra->maximum(), valor = barra->value();
    const std::function<void()> devolver = [b, oculta, minimo, maximo, valor] {
        if (!b)
            return;
        if (oculta)
            b->hide();
        b->setRange(minimo, maximo);
        if (valor < minimo)
            b->reset();
        else
            b->setValue(valor);
    };
    barra->setRange(0, 0);
    barra->show();
    TrabajoLargoConFinal(devolver, trabajo);
}

namespace {

// The layout counts a hidden control as if it showed.
void retenerLugar(QWidget* control)
{
    if (!control)
        return;
    QSizePolicy p = control->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    control->setSizePolicy(p);
}

}  // namespace

void reservarLugarBarra(QProgressBar* barra)
{
    retenerLugar(barra);
}

void reservarLugarRotulo(QLabel* rotulo)
{
    retenerLugar(rotulo);
}

Progreso::Progreso(QProgressBar* barra) : barra_(barra) {}

Progreso::Progreso(Avance avance) : avance_(std::move(avance)) {}

void Progreso::iniciar(int maximo, const QString& texto)
{
    maximo_ = maximo < 0 ? 0 : maximo;
    valor_ = 0;
    sinCuenta_ = false;
    if (avance_) {
        avance_(0, maximo_, texto);
        return;
    }
    if (barra_)
        enInterfaz([b = barra_, m = maximo_, texto] {
            b->setRange(0, m);
            if (!texto.isEmpty())
                b->setFormat(texto + QStringLiteral(" %p%"));
            b->setVisible(true);
        });
    mostrar();
}

void Progreso::sinCuenta(const QString& texto)
{
    sinCuenta_ = true;
    if (avance_) {
        informarSinCuenta(avance_, texto);
        return;
    }
    if (barra_)
        enInterfaz([b = barra_, texto] {
            if (!texto.isEmpty())
                b->setFormat(texto + QStringLiteral(" %p%"));
            b->setVisible(true);
        });
    mostrar();
}

void Progreso::avanzar(int pasos)
{
    fijar(valor_ + pasos);
}

void Progreso::fijar(int valor)
{
    valor_ = valor > maximo_ ? maximo_ : valor;
    sinCuenta_ = false;
    mostrar();
}

void Progreso::terminar()
{
    valor_ = maximo_;
    sinCuenta_ = false;
    mostrar();
    if (barra_)
        enInterfaz([b = barra_] { b->setValue(0); }, barra_);
}

void Progreso::mostrar()
{
    // Without a count the bar is a busy one: range 0..0, no value.
    const int maximo = sinCuenta_ ? 0 : maximo_;
    const int valor = sinCuenta_ ? 0 : valor_;
    if (avance_) {
        avance_(valor, maximo, QString());
        return;
    }
    if (barra_ && !enHiloInterfaz()) {
        // A long job's worker: the loop that waits for it shows the last state.
        enInterfaz(
            [b = barra_, maximo, valor] {
                b->setRange(0, maximo);
                b->setValue(valor);
                b->repaint();
            },
            barra_);
        return;
    }
    if (barra_) {
        barra_->setRange(0, maximo);
        barra_->setValue(valor);
    }
    // Keep the window painting during a job that runs on the interface thread;
    // user input stays out so that nothing re-enters the job. Inside a
    // transaction nothing else may run, so the bar paints itself alone.
    if (!procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents) && barra_)
        barra_->repaint();
}

}  // namespace vk
