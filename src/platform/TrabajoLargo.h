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
// questions to the window, and the progress the job hands over through
// enInterfaz. Meanwhile no user input reaches the program (what was typed or
// clicked is dropped when the job ends), no timer of the program fires (each one
// comes again after the job), and every other event that could run the program's
// code (a posted call, a deferred delete, a focus or activation change) waits and
// is delivered once the job has ended. A message box the job would have shown is
// kept and shown, in its turn, once the job is over; the connection refuses any
// statement that does not come from the job while the job runs.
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

}  // namespace vk
