#pragma once
// Wait cursor and progress reporting for long jobs, which run on the interface thread.
#include "Avance.h"
#include "TrabajoLargo.h"

#include <QEventLoop>
#include <QString>

#include <functional>
#include <type_traits>

class QLabel;
class QProgressBar;
class QWidget;

namespace vk {

// Whether the program's connection holds a transaction open; the database layer
// installs the question (without it none is ever open).
void establecerConsultaTransaccion(bool (*abierta)());
bool transaccionAbierta();

// Lets pending events run (as QCoreApplication::processEvents) only when no
// transaction is open: inside one a timer, a posted event or another window's
// paint would run code against half-done work while the transaction holds its
// rows (server) or the whole file (desktop engine). Returns whether they ran.
bool procesarEventosFueraDeTransaccion(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
// Shows a progress widget's new state now by painting it alone, processing no
// event at all: what a job may do inside a transaction. From a long job's worker
// the interface thread paints it at its next turn.
void repintarAhora(QWidget* control);

// Shows the wait cursor for the lifetime of the object.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool propio_;
};

// The window's sink for a job's progress: shows it on the bar (its range, its
// value, the text as the bar's format) and keeps the interface painting; inside
// a transaction only the bar itself repaints. A null bar: no sink.
Avance avanceEnBarra(QProgressBar* barra);

// A bar shown only while a job runs keeps its room in the window's layout while
// it is hidden: showing it squeezes nothing above it and does not make the window
// grow, and hiding it leaves the window the size it was before the job.
void reservarLugarBarra(QProgressBar* barra);
// The same for a caption that tells how a job goes ("Procesando...", the table it
// works on): hidden, and while still empty, it keeps its line.
void reservarLugarRotulo(QLabel* rotulo);

namespace detalle {
// Hands `f` to the interface thread as it goes out of scope, an exception's way out
// too (enInterfaz takes its own copy).
struct AlTerminar {
    const std::function<void()>& f;
    ~AlTerminar() { enInterfaz(f); }
};
}  // namespace detalle

// Runs `trabajo` as a long job (TrabajoLargo, TrabajoLargo.h) whose own last act,
// on an exception's way out too, is `alFinal`, handed to the interface thread: the
// loop serving the window runs it before the job is closed, and only the closing
// shows the message boxes the job kept for its end (a failure it reported, a
// warning), so `alFinal` is what those boxes find. Without a worker it runs as the
// job ends. `alFinal` only updates widgets; an empty one: the job alone.
template <class F>
auto TrabajoLargoConFinal(const std::function<void()>& alFinal, F&& trabajo) -> std::invoke_result_t<F&>
{
    return TrabajoLargo([&]() -> std::invoke_result_t<F&> {
        const detalle::AlTerminar fin{alFinal};
        return trabajo();
    });
}

// The last act (TrabajoLargoConFinal) of a job that shows `barra` while it runs:
// the bar is hidden, so no box the job kept waits on the user over a bar still up.
// A bar gone meanwhile is left alone; a null bar: nothing to do.
std::function<void()> ocultarAlFinal(QProgressBar* barra);

// Runs `trabajo` as a long job (ejecutarTrabajoLargo, TrabajoLargo.h) with `barra`
// shown as a busy bar (range 0..0), which the loop serving the window moves, for a
// job that has no count to give (one statement over the whole database). The job's
// own end puts the bar back as it found it (hidden, or its range and value), on
// the interface thread and before the message boxes the job kept for its end: no
// box of the job waits on the user over a bar still moving. A null bar: the job
// alone, under the wait cursor.
void ejecutarConBarraOcupada(QProgressBar* barra, const std::function<void()>& trabajo);

// Counts a job's steps and reports them to a progress bar or to a sink (if any),
// keeping the interface painting while the job runs; inside a transaction only
// the bar itself repaints.
class Progreso {
public:
    explicit Progreso(QProgressBar* barra = nullptr);
    explicit Progreso(Avance avance);
    void iniciar(int maximo, const QString& texto = QString());
    // A stage with no count of its own begins (a query that gathers what is to be
    // counted, one statement over every row): the bar moves without a value
    // (range 0..0) instead of standing at the last count. The next avanzar, fijar
    // or terminar shows the count again, and iniciar starts a new one.
    void sinCuenta(const QString& texto = QString());
    void avanzar(int pasos = 1);
    void fijar(int valor);
    void terminar();
    int valor() const { return valor_; }
    int maximo() const { return maximo_; }

private:
    void mostrar();
    QProgressBar* barra_ = nullptr;
    Avance avance_;
    int valor_ = 0;
    int maximo_ = 0;
    bool sinCuenta_ = false;
};

}  // namespace vk
