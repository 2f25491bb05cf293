#include "Progreso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

#include <limits>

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
    if (transaccionAbierta())
        return false;
    QCoreApplication::processEvents(flags);
    return true;
}

void repintarAhora(QWidget* control)
{
    if (control)
        control->repaint();
}

CursorEspera::CursorEspera()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

Avance avanceEnBarra(QProgressBar* barra)
{
    if (!barra)
        return {};
    return [barra](qint64 hecho, qint64 total, const QString& texto) {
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
            repintarAhora(barra);
    };
}

Progreso::Progreso(QProgressBar* barra) : barra_(barra) {}

Progreso::Progreso(Avance avance) : avance_(std::move(avance)) {}

void Progreso::iniciar(int maximo, const QString& texto)
{
    maximo_ = maximo < 0 ? 0 : maximo;
    valor_ = 0;
    if (avance_) {
        avance_(0, maximo_, texto);
        return;
    }
    if (barra_) {
        barra_->setRange(0, maximo_);
        if (!texto.isEmpty())
            barra_->setFormat(texto + QStringLiteral(" %p%"));
        barra_->setVisible(true);
    }
    mostrar();
}

void Progreso::avanzar(int pasos)
{
    fijar(valor_ + pasos);
}

void Progreso::fijar(int valor)
{
    valor_ = valor > maximo_ ? maximo_ : valor;
    mostrar();
}

void Progreso::terminar()
{
    valor_ = maximo_;
    mostrar();
    if (barra_)
        barra_->setValue(0);
}

void Progreso::mostrar()
{
    if (avance_) {
        avance_(valor_, maximo_, QString());
        return;
    }
    if (barra_)
        barra_->setValue(valor_);
    // Keep the window painting during a job that runs on the interface thread;
    // user input stays out so that nothing re-enters the job. Inside a
    // transaction nothing else may run, so the bar paints itself alone.
    if (!procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents))
        repintarAhora(barra_);
}

}  // namespace vk
