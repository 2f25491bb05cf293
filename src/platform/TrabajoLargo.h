#pragma once
// Long jobs (imports, the annex, purges, batch corrections, the month closing,
// homologation, exports) and the window that waits for them.
//
// A job that ran on the interface thread left its window unserved for as long as
// it lasted: not repainted when covered or moved, and marked by the desktop as not
// responding. Processing events from inside it is no cure: a timer, a posted call
// or a focus change would then run the program's own code, and its statements,
// inside the job's transaction.
//
// So the job runs on a worker thread, on the shared connection, while the
// interface thread serves the window: paints, moves and resizes, the system's
// questions to the window, the progress the job hands over through enInterfaz, and
// the animation of a busy bar (range 0..0), which the loop moves itself. The
// connection refuses any statement that does not come from the job while it runs.
//
// How the loop keeps what must wait:
// - Qt's own queue of posted events (posted calls, deferred deletes, everything
//   posted before or during the job) is held where it is: while the job runs the
//   event dispatcher delivers none of it (on the GLib dispatcher, the one of
//   Linux, its posted-event source is kept from dispatching), and the loop
//   delivers by type only the posted events that paint and lay out the window.
//   The loop is then one level deep, unless window work delivers that queue
//   itself (below).
// - An event the system sends meanwhile that would run the program's code (a
//   focus or activation change, anything not known to be harmless) is copied
//   (QEvent::clone) and the copy posted to its receiver, so it joins that queue
//   in the order it came. An event Qt does not let copy is one Qt sends itself as
//   it works (the geometry of a graphics item, as a chart's view resizes its
//   chart): it is delivered as it comes, and no event is ever kept by pointer
//   past its own delivery.
// - Window work that delivers Qt's queue itself (QCoreApplication::sendPostedEvents)
//   meets its posted calls in the filter even where the queue is held: each is lent
//   to the loop's own list and held as below, to the same bound and past it alike,
//   and delivered with what waited (the copy of another posted event it meets
//   joins the queue again, at its end).
// - Where the queue cannot be held (another event dispatcher: QT_NO_GLIB, Windows),
//   a posted event reaches the loop's filter: a copy is kept in the loop's own
//   list; a posted call, which cannot be copied (Qt keeps its class private), is
//   held by serving the window from inside its delivery, one level more for each
//   such call, up to profundidadMaximaDelTrabajo() levels (well under any
//   platform's main stack). At that bound the loop leaves Qt's queue as it is: the
//   window then gets only the paints of what the job hands over, and no longer the
//   system's requests, until the job ends; nothing is lost, reordered or delivered
//   during the job. There an event the system sends, copied, joins Qt's queue after
//   what is already in it, so it keeps its turn. The deepest level delivers the list
//   in order once the job has ended, and the levels below deliver nothing again.
// - There window work that runs the event loop itself (a modal progress dialog's
//   setValue does; where the queue is held that delivers none of it) takes the
//   loop one level deeper for each posted call its own loop meets, up to the same
//   bound. Past it the call is kept by the frame of its
//   delivery, which runs no loop and no window work, so the loop goes no deeper:
//   the window gets only its paints and layouts and the busy bars' movement, and
//   the job's window work waits, until the job ends. The job is then ended from
//   there: what waited, whole and in its order, then the window work that waited,
//   then the boxes.
// - Window work that starts an event loop of its own would get nothing in it that
//   the job holds (on GLib not even the end of its wait), and the job's end would
//   wait for that loop. A box or a menu with such a loop (QDialog::exec, and so
//   every message box's and dialog's; QMenu::exec) is refused at that loop's first
//   turn, before the box gets anything, alike on every dispatcher: closed as
//   rejected (exec gives QDialog::Rejected, for a message box no button, and a menu
//   no action), with a warning that names it, and the window work goes on. So no
//   box waits for a click while the job's transaction is open: the job's own
//   messages are kept for its end (retenerMensajeDelTrabajo). Where Qt's queue
//   cannot be held a posted call that the refused loop meets on its way out still
//   takes the serving loop a level deeper, as any, and the exec returns with that
//   level, once the job has ended. Any other loop of its own (QEventLoop::exec) is
//   a fault too, told in a warning: the job is ended from where that loop first
//   waits, once the worker is done, as from the frame past the bound but letting go
//   of Qt's queue there too, so that the loop gets what it waits for: what waited,
//   whole and in its order, from there and as the loop turns; then, once the loop
//   has returned, the window work that waited; then the boxes.
// - User input and requests to close are dropped, whether sent or posted, but for
//   an attended window (below); the program's timers do not fire (each one comes
//   again when due after the job, a box's own loop serving it too).
//
// Once the job has ended, in this order and alike on every dispatcher: the input
// still on its way is dropped and the wait cursor goes; then each message box the
// job would have shown (kept while it ran), each answered before the next, taking
// the keyboard; then what waited, once each, in the order it came, to the receivers
// that still exist: what the loop set aside in its own list, on every dispatcher
// and however the job ends, then what is in Qt's queue. Where Qt's queue is held it
// stays so while the boxes are up: only the posted events that paint and lay out a
// window are served beside them, and whatever else is posted meanwhile waits after
// what waited already. Where the queue is held, what waited in it is delivered by
// the event loop once this call has returned, so the caller's own messages come
// first too. Where it cannot be held a box's own loop delivers what is posted while
// the box is up: the first posted call it meets brings what waited with it, whole
// and in its order, under that box, so that nothing posted later comes before it (a
// posted event other than a call may still come under a box first). Past the loop's
// bound part of what waited is still in Qt's queue, where a box's own loop would
// deliver it under the box: there what waited comes first, whole and in its order,
// then the boxes.
//
// Every way out of the call, an exception's too, leaves nothing held: the worker is
// joined (the job runs to its end), the filter removed, the cursor restored, Qt's
// queue let go and what waited delivered. An exception of the job's window work
// (enInterfaz), of a kept box or of a call that waited goes no further than the
// loop: the rest of the window work still runs, the other boxes are still shown,
// the rest of what waited still comes. Then one exception comes out of the call:
// the job's own if it threw, otherwise the first one thrown on the interface thread
// (window work, boxes and what waited run in that order); the others are dropped.
// But where Qt's queue is held, what waited in it is delivered by the event loop
// once the call has returned (above; unless a loop of window work's own took it):
// an exception out of one of those calls comes out of that event loop, as any
// posted call's does, and not out of the call.
//
// A busy bar's animation moved by the loop goes on from where the loop left it.
#include <functional>
#include <optional>

class QObject;
class QWidget;
#include <type_traits>
#include <utility>

namespace vk {

// Runs `trabajo` to its end, under the wait cursor. On the program's interface
// thread it runs on a worker thread as described above; anywhere else (no window
// system, another thread, a job inside a job) it runs right here. So does a job
// started on the interface thread while another runs (from that one's window work,
// say): it runs on the interface thread, where the connection refuses its
// statements while the other job holds it; they fail. An exception of the job comes
// out of this call (see above for the others).
void ejecutarTrabajoLargo(const std::function<void()>& trabajo);
// The same for a wait that a window of its own lets the user end: `ventanaAtendida`
// (shown before the call) and everything in it get their events as they would with
// no job, input included, and there is no wait cursor; everything else is held as
// above. What runs in that window must be as harmless as window work (no statement,
// no box, no loop of its own).
// Such a wait (a statement's, or an attempt's to connect) runs inside its caller,
// who may hold a transaction
// open: what waited for it is given back to Qt's queue at its end, in its order, and
// comes once the caller is back in the event loop, on every dispatcher alike (a focus
// handler's checks do not run between two statements of the caller's). Only a posted
// call of Qt's own class that Qt's queue could not hold (QT_NO_GLIB, Windows) is
// delivered as the wait ends, since the frame that keeps it alive goes then: the
// program posts its own calls through enLaSiguienteVuelta, and the calls other
// threads hand over through enInterfaz wait for the caller too.
void ejecutarTrabajoLargo(const std::function<void()>& trabajo, QWidget* ventanaAtendida);

// For the running job's window work, on the interface thread: `ventana`, a window
// that the window work has just brought up over the job's own for the user to answer
// (a statement's waiting window, whose Cancelar must be reached), gets its events as
// an attended window does (its input, its closing), from now until
// dejarDeAtenderEnElTrabajo(ventana) or its end; everything else stays held as
// before, the job's own window too (make the window modal over it); the wait cursor
// is off meanwhile. What runs in it must be as harmless as window work (no
// statement, no box, no loop of its own). Anywhere else (no job, another thread) it
// does nothing.
void atenderEnElTrabajo(QWidget* ventana);
void dejarDeAtenderEnElTrabajo(QWidget* ventana);

// Installs what runs on the interface thread before each job that runs on a worker
// thread, before anything is held: the data-access layer opens a lost connection
// again there, with its own waiting window, since the worker never does. A wait with
// a window of its own (above) is no such job: it does not run.
void establecerAntesDelTrabajo(void (*f)());

// The same for a job that returns a value.
template <class F>
auto TrabajoLargo(F&& trabajo) -> std::invoke_result_t<F&>
{
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
        ejecutarTrabajoLargo([&trabajo] { trabajo(); });
    } else {
        std::optional<R> r;
        ejecutarTrabajoLargo([&trabajo, &r] { r.emplace(trabajo()); });
        return std::move(*r);
    }
}

// Whether a job runs on a worker thread now (asked from any thread).
bool trabajoLargoEnCurso();
// Whether the calling thread is the worker thread of the running job (asked from
// any thread).
bool enHiloDelTrabajo();
// Whether the calling thread is the program's interface thread (true where there
// is no application object, as in a program without windows).
bool enHiloInterfaz();

// Runs `f` on the interface thread. Called there, at once. Called by the running
// job (its worker, or a job inside it), at the serving loop's next turn, in the
// order given; a pending `f` with the same non-null `clave` is replaced by the new
// one (a progress bar shows only its last state). Called from any other thread,
// even as a job ends, `f` is posted to the interface thread as a call: it comes at
// the event loop's next turn and, while a job runs, waits for the job's end like
// any posted call; `clave` plays no part there. `f` only updates widgets: it must
// not run statements, nor open a box or run a loop of its own (see above). An
// exception out of it during a job: see above.
void enInterfaz(std::function<void()> f, const void* clave = nullptr);

// Runs `f` on the interface thread at the event loop's next turn, unless `contexto`
// is gone by then: what QTimer::singleShot(0, contexto, f) does, but as an event that
// a job or a statement's wait can hold like any other. A posted call of Qt's own
// cannot wait past the frame that delivers it (see above), so the program posts its
// own calls through here.
void enLaSiguienteVuelta(QObject* contexto, std::function<void()> f);

// A message of one button that a job would show: kept while the job runs and shown
// once it has ended, in order (an exception out of `mostrar`: see above). Returns
// false when no job runs (show it now). Asked from any thread.
bool retenerMensajeDelTrabajo(const std::function<void()>& mostrar);

// For tests: how many levels deep the serving loop of the last job went (1 when
// nothing had to be held by nesting; the frame that keeps a call past the bound
// runs no loop and is not a level), and whether that job held Qt's queue.
int profundidadDelUltimoTrabajo();
bool colaRetenidaEnElUltimoTrabajo();
// The most levels the serving loop goes to where Qt's queue cannot be held.
int profundidadMaximaDelTrabajo();

}  // namespace vk
