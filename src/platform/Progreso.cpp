#include "Progreso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>

namespace vk {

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

Progreso::Progreso(QProgressBar* barra) : barra_(barra) {}

void Progreso::iniciar(int maximo, const QString& texto)
{
    maximo_ = maximo < 0 ? 0 : maximo;
    valor_ = 0;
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
    if (barra_)
        barra_->setValue(valor_);
    // Keep the window painting during a job that runs on the interface thread;
    // user input stays out so that nothing re-enters the job.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vk
