#include "TrabajoLargo.h"

#include "ErrorActual.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vk {

namespace {

struct Trabajo {
    std::mutex m;
    std::condition_variable cv;
    bool terminado = false;
    std::thread::id hilo;
    // What the worker hands to the interface thread, in order.
    std::deque<std::pair<const void*, std::function<void()>>> enInterfaz;
    // Message boxes the job would have shown, in order.
    std::deque<std::function<void()>> mensajes;

    // Kept by the interface thread alone.
    std::thread obrero;
    ErrorActual error;  // the worker's on its way in, then the job's
    std::exception_ptr excepcion;
    QObject* guardia = nullptr;  // the event filter installed for the job
    bool cursor = false;
    bool cerrado = false;
};

std::atomic<Trabajo*> gTrabajo{nullptr};

// Runs what the worker handed over so far; each function runs without the lock.
void drenar(Trabajo& t)
{
    for (;;) {
        std::function<void()> f;
        {
            std::lock_guard l(t.m);
            if (t.enInterfaz.empty())
                return;
            f = std::move(t.enInterfaz.front().second);
            t.enInterfaz.pop_front();
        }
        if (f)
            f();
    }
}

// What becomes of an event of the interface thread while a job runs.
enum class Trato {
    Servir,    // what keeps the window painted and laid out: delivered now
    Descartar, // user input and a request to close: dropped; a timer: it comes again
    Retener,   // anything else that could run the program's code: delivered once the job has ended
};

Trato tratoDe(QObject* receptor, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::WinIdChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::StyleChange:
    case QEvent::StyleAnimationUpdate:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::ZOrderChange:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ModifiedChange:
    case QEvent::EnabledChange:
    case QEvent::WindowStateChange:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::ThreadChange:
    case QEvent::CursorChange:
    case QEvent::ToolTipChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::ReadOnlyChange:
    case QEvent::MouseTrackingChange:
    case QEvent::TabletTrackingChange:
    case QEvent::IconTextChange:
    case QEvent::ActionChanged:
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::PlatformPanel:
        return Trato::Servir;
    case QEvent::Timer:
    case QEvent::ZeroTimerEvent: {
        // The animation driver's ticks move a busy bar; no code of the program
        // hangs on them.
        const char* clase = receptor ? receptor->metaObject()->className() : "";
        if (qstrcmp(clase, "QDefaultAnimationDriver") == 0 || qstrcmp(clase, "QUnifiedTimer") == 0)
            return Trato::Servir;
        return Trato::Descartar;
    }
    case QEvent::Close:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::WhatsThis:
    case QEvent::QueryWhatsThis:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
        return Trato::Descartar;
    default:
        return e->isInputEvent() ? Trato::Descartar : Trato::Retener;
    }
}

void servir(Trabajo& t);

// Installed on the application while a job runs on its worker.
class Guardia final : public QObject {
public:
    explicit Guardia(Trabajo& t) : t_(t) {}
    // Once the job has ended: what the user typed or clicked meanwhile is dropped.
    bool soloEntrada = false;

protected:
    bool eventFilter(QObject* receptor, QEvent* e) override
    {
        const Trato trato = tratoDe(receptor, e);
        if (soloEntrada)
            return trato == Trato::Descartar && e->type() != QEvent::Timer && e->type() != QEvent::ZeroTimerEvent &&
                   descartar(e);
        if (t_.cerrado)
            return false;
        switch (trato) {
        case Trato::Servir: return false;
        case Trato::Descartar: return descartar(e);
        case Trato::Retener:
            // Delivered in its turn once the job has ended; the window is served meanwhile.
            servir(t_);
            return false;
        }
        return false;
    }

private:
    static bool descartar(QEvent* e)
    {
        if (e->type() == QEvent::Close)
            e->ignore();
        return true;
    }
    Trabajo& t_;
};

constexpr QEventLoop::ProcessEventsFlags kServicio =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

void cerrar(Trabajo& t);

// Serves the window until the job has ended and all it handed over has run; then
// closes the job, wherever that happens first (the outermost loop, or a loop
// serving while an event waits for its turn), so that what waited comes after it.
void servir(Trabajo& t)
{
    using namespace std::chrono_literals;
    while (!t.cerrado) {
        drenar(t);
        QCoreApplication::processEvents(kServicio);
        if (t.cerrado)
            return;
        {
            std::unique_lock l(t.m);
            if (!t.terminado || !t.enInterfaz.empty()) {
                t.cv.wait_for(l, 20ms, [&t] { return t.terminado || !t.enInterfaz.empty(); });
                continue;
            }
        }
        cerrar(t);
    }
}

// The job's end on the interface thread: the worker joined, the user's input of
// meanwhile dropped, the cursor back, and the job's message boxes shown in order.
void cerrar(Trabajo& t)
{
    if (t.cerrado)
        return;
    t.cerrado = true;
    t.obrero.join();
    gTrabajo.store(nullptr);
    static_cast<Guardia*>(t.guardia)->soloEntrada = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    QCoreApplication::instance()->removeEventFilter(t.guardia);
    if (t.cursor)
        QApplication::restoreOverrideCursor();
    std::deque<std::function<void()>> mensajes;
    {
        std::lock_guard l(t.m);
        mensajes.swap(t.mensajes);
    }
    for (const auto& m : mensajes) {
        Err() = t.error;
        m();
    }
    Err() = t.error;
}

bool hayVentanas()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

bool enHiloInterfaz()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

bool trabajoLargoEnCurso()
{
    return gTrabajo.load() != nullptr;
}

bool enHiloDelTrabajo()
{
    Trabajo* t = gTrabajo.load();
    return t && t->hilo == std::this_thread::get_id();
}

void enInterfaz(std::function<void()> f, const void* clave)
{
    if (!f)
        return;
    Trabajo* t = gTrabajo.load();
    if (enHiloInterfaz() || !t) {
        f();
        return;
    }
    {
        std::lock_guard l(t->m);
        // The newer state goes last, after whatever was handed over in between.
        if (clave)
            for (auto it = t->enInterfaz.begin(); it != t->enInterfaz.end(); ++it)
                if (it->first == clave) {
                    t->enInterfaz.erase(it);
                    break;
                }
        t->enInterfaz.emplace_back(clave, std::move(f));
    }
    t->cv.notify_all();
}

bool retenerMensajeDelTrabajo(const std::function<void()>& mostrar)
{
    Trabajo* t = gTrabajo.load();
    if (!t)
        return false;
    std::lock_guard l(t->m);
    t->mensajes.push_back(mostrar);
    return true;
}

void ejecutarTrabajoLargo(const std::function<void()>& trabajo)
{
    if (!hayVentanas() || !enHiloInterfaz() || gTrabajo.load()) {
        trabajo();
        return;
    }
    Trabajo t;
    t.cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (t.cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    Guardia guardia(t);
    t.guardia = &guardia;
    QCoreApplication::instance()->installEventFilter(&guardia);

    // Each thread has its own error object: the worker starts from the caller's,
    // and the caller reads the job's once it has ended.
    t.error = Err();
    {
        std::unique_lock l(t.m);
        t.obrero = std::thread([&t, &trabajo] {
            {
                std::lock_guard inicio(t.m);  // the interface thread has published the job
                Err() = t.error;
            }
            try {
                trabajo();
            } catch (...) {
                t.excepcion = std::current_exception();
            }
            {
                std::lock_guard fin(t.m);
                t.error = Err();
                t.terminado = true;
            }
            t.cv.notify_all();
        });
        t.hilo = t.obrero.get_id();
        gTrabajo.store(&t);
    }
    servir(t);
    // The events that waited for the job may have run since; the caller reads the job's error.
    Err() = t.error;
    if (t.excepcion)
        std::rethrow_exception(t.excepcion);
}

}  // namespace vk
