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
//   The loop is then one level deep whatever comes.
// - An event the system sends meanwhile that would run the program's code (a
//   focus or activation change, anything not known to be harmless) is copied
//   (QEvent::clone) and the copy posted to its receiver, so it joins that queue
//   in the order it came. An event Qt does not let copy is one Qt sends itself as
//   it works (the geometry of a graphics item, as a chart's view resizes its
//   chart): it is delivered as it comes, and no event is ever kept by pointer
//   past its own delivery.
// - Where the queue cannot be held (another event dispatcher: QT_NO_GLIB, Windows),
//   a posted event reaches the loop's filter: a copy is kept in the loop's own
//   list; a posted call, which cannot be copied (Qt keeps its class private), is
//   held by serving the window from inside its delivery, one level more for each
//   such call, up to profundidadMaximaDelTrabajo() levels (well under any
//   platform's main stack). At that bound the loop leaves Qt's queue as it is: the
//   window then gets only the paints of what the job hands over, and no longer the
//   system's requests, until the job ends; nothing is lost, reordered or delivered
//   during the job. The deepest level delivers the list in order once the job has
//   ended, and the levels below deliver nothing again.
// - User input and requests to close are dropped, whether sent or posted; the
//   program's timers do not fire (each one comes again when due after the job, a
//   box's own loop serving it too).
//
// Once the job has ended, in this order and alike on every dispatcher: the input
// still on its way is dropped and the wait cursor goes; then each message box the
// job would have shown (kept while it ran), each answered before the next, taking
// the keyboard; then what waited, once each, in the order it came, to the
// receivers that still exist. While the boxes are up Qt's queue stays held: only
// the posted events that paint and lay out a window are served beside them, and
// whatever else is posted meanwhile waits after what waited already. Where the
// queue is held, what waited is delivered by the event loop once this call has
// returned, so the caller's own messages come first too. Past the loop's bound on
// another dispatcher part of what waited is still in Qt's queue, where a box's own
// loop would deliver it under the box: there what waited comes first, whole and in
// its order, then the boxes.
//
// A busy bar's animation moved by the loop goes on from where the loop left it.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace vk {

// Runs `trabajo` to its end, under the wait cursor. On the program's interface
// thread it runs on a worker thread as described above; anywhere else (no
// window system, another thread, a job inside a job) it runs right here.
// An exception of the job comes out of this call.
void ejecutarTrabajoLargo(const std::function<void()>& trabajo);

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
// Whether the calling thread is the worker thread of the running job.
bool enHiloDelTrabajo();
// Whether the calling thread is the program's interface thread (true where there
// is no application object, as in a program without windows).
bool enHiloInterfaz();

// Runs `f` on the interface thread: at once when called there, otherwise at the
// serving loop's next turn, in the order given. A pending `f` with the same
// non-null `clave` is replaced by the new one (a progress bar shows only its last
// state). `f` only updates widgets: it must not run statements.
void enInterfaz(std::function<void()> f, const void* clave = nullptr);

// A message of one button that a job would show: kept while the job runs and shown
// once it has ended, in order. Returns false when no job runs (show it now).
bool retenerMensajeDelTrabajo(const std::function<void()>& mostrar);

// For tests: how many levels deep the serving loop of the last job went (1 when
// nothing had to be held by nesting), and whether that job held Qt's queue.
int profundidadDelUltimoTrabajo();
bool colaRetenidaEnElUltimoTrabajo();
// The most levels the serving loop goes to where Qt's queue cannot be held.
int profundidadMaximaDelTrabajo();

}  // namespace vk
