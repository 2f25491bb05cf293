#include "TrabajoLargo.h"

#include "ErrorActual.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>

#ifdef VAKELOR_GLIB
#include <glib.h>
#endif

namespace vk {

namespace {

// An event that waits for the job in the loop's own list (where Qt's queue cannot
// be held): a copy of its own, or the event itself, kept alive by the level of the
// loop that serves from inside its delivery.
struct Espera {
    QPointer<QObject> receptor;
    std::unique_ptr<QEvent> copia;
    QEvent* prestado = nullptr;
};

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
    bool colaRetenida = false;  // Qt's posted events are held in Qt's queue
    std::deque<Espera> esperan;  // otherwise, what waits, in order
    int profundidad = 0;
    int profundidadMaxima = 0;
    QElapsedTimer reloj;  // the busy bars' animation
    qint64 ultimoPaso = 0;
};

std::atomic<Trabajo*> gTrabajo{nullptr};
int gProfundidadUltimo = 0;
bool gColaRetenidaUltimo = false;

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

// ---------------------------------------------------------------------------
// Holding Qt's queue of posted events.
//
// Qt's GLib dispatcher delivers the posted events from a GLib source of its own.
// While the queue is held that source keeps preparing (the dispatcher's source of
// window-system events reads what its preparation finds) but never says it is
// ready, so GLib never dispatches it; everything else the dispatcher serves.
#ifdef VAKELOR_GLIB
GSource* fuenteDePublicados()
{
    static GSource* fuente = []() -> GSource* {
        // The dispatcher of the interface thread works on the default context.
        GMainContext* contexto = g_main_context_default();
        for (guint id = 1; id < (1u << 20); ++id) {
            GSource* s = g_main_context_find_source_by_id(contexto, id);
            if (!s)
                continue;
            const char* nombre = g_source_get_name(s);
            if (nombre && std::strcmp(nombre, "[Qt] GPostEventSource") == 0) {
                g_source_ref(s);
                return s;
            }
        }
        return nullptr;
    }();
    return fuente;
}

const GSourceFuncs* gFuncionesQt = nullptr;
GSourceFuncs gFuncionesRetenidas;

gboolean prepararRetenida(GSource* s, gint* espera)
{
    gFuncionesQt->prepare(s, espera);
    if (espera)
        *espera = -1;
    return FALSE;
}

gboolean comprobarRetenida(GSource* s)
{
    if (gFuncionesQt->check)
        gFuncionesQt->check(s);
    return FALSE;
}
#endif

bool retenerColaQt()
{
#ifdef VAKELOR_GLIB
    const QAbstractEventDispatcher* despachador = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!despachador || !despachador->inherits("QEventDispatcherGlib"))
        return false;
    GSource* fuente = fuenteDePublicados();
    if (!fuente)
        return false;
    gFuncionesQt = fuente->source_funcs;
    gFuncionesRetenidas = *gFuncionesQt;
    gFuncionesRetenidas.prepare = prepararRetenida;
    gFuncionesRetenidas.check = comprobarRetenida;
    fuente->source_funcs = &gFuncionesRetenidas;
    return true;
#else
    return false;
#endif
}

void soltarColaQt()
{
#ifdef VAKELOR_GLIB
    GSource* fuente = fuenteDePublicados();
    if (fuente && gFuncionesQt)
        fuente->source_funcs = gFuncionesQt;
    gFuncionesQt = nullptr;
#endif
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        d->wakeUp();
}

// The posted events that paint and lay out the window, delivered while Qt's queue
// is held.
constexpr QEvent::Type kPublicadosServidos[] = {
    QEvent::UpdateRequest, QEvent::UpdateLater, QEvent::LayoutRequest, QEvent::PolishRequest,
    QEvent::Polish,        QEvent::Expose,      QEvent::Resize,        QEvent::Move,
    QEvent::StyleAnimationUpdate,
};

// User input and requests to close, dropped from Qt's queue when the job ends.
constexpr QEvent::Type kEntrada[] = {
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::ShortcutOverride,
    QEvent::Shortcut,
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::MouseMove,
    QEvent::Wheel,
    QEvent::HoverEnter,
    QEvent::HoverLeave,
    QEvent::HoverMove,
    QEvent::Enter,
    QEvent::Leave,
    QEvent::ContextMenu,
    QEvent::InputMethod,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
    QEvent::TouchEnd,
    QEvent::TouchCancel,
    QEvent::TabletPress,
    QEvent::TabletMove,
    QEvent::TabletRelease,
    QEvent::TabletEnterProximity,
    QEvent::TabletLeaveProximity,
    QEvent::NativeGesture,
    QEvent::DragEnter,
    QEvent::DragMove,
    QEvent::DragLeave,
    QEvent::Drop,
    QEvent::Close,
    QEvent::NonClientAreaMouseButtonPress,
    QEvent::NonClientAreaMouseButtonRelease,
    QEvent::NonClientAreaMouseButtonDblClick,
    QEvent::NonClientAreaMouseMove,
    QEvent::WhatsThis,
    QEvent::QueryWhatsThis,
    QEvent::ToolTip,
    QEvent::StatusTip,
};

// What becomes of an event of the interface thread while a job runs.
enum class Trato {
    Servir,    // what keeps the window painted and laid out: delivered now
    Descartar, // user input and a request to close: dropped; a timer: it comes again
    Retener,   // anything else that could run the program's code: delivered once the job has ended
};

Trato tratoDe(QEvent* e)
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
    case QEvent::ZeroTimerEvent:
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

protected:
    bool eventFilter(QObject* receptor, QEvent* e) override
    {
        switch (tratoDe(e)) {
        case Trato::Servir: return false;
        case Trato::Descartar: return descartar(e);
        case Trato::Retener: return retener(receptor, e);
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

    bool retener(QObject* receptor, QEvent* e)
    {
        std::unique_ptr<QEvent> copia(e->clone());
        if (copia && typeid(*copia) == typeid(*e)) {
            if (t_.colaRetenida)
                // It joins Qt's held queue, after what was posted before it.
                QCoreApplication::postEvent(receptor, copia.release());
            else
                t_.esperan.push_back({QPointer<QObject>(receptor), std::move(copia), nullptr});
            return true;
        }
        // An event Qt does not let copy lives until its delivery returns: the
        // window is served from here until the job has ended, and the deepest
        // level then delivers it in its turn.
        t_.esperan.push_back({QPointer<QObject>(receptor), nullptr, e});
        servir(t_);
        return true;
    }

    Trabajo& t_;
};

// Input is kept back while Qt's queue is held and dropped at the job's end (see
// cerrar); elsewhere it is dropped as it comes.
QEventLoop::ProcessEventsFlags banderasDeServicio(const Trabajo& t)
{
    QEventLoop::ProcessEventsFlags f = QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    if (t.colaRetenida)
        f |= QEventLoop::ExcludeUserInputEvents;
    return f;
}

// The posted events that keep the window painted, while Qt's queue is held.
void servirPublicados(Trabajo& t)
{
    if (!t.colaRetenida)
        return;
    for (QEvent::Type tipo : kPublicadosServidos)
        QCoreApplication::sendPostedEvents(nullptr, tipo);
}

// A busy bar's animation belongs to the style, is driven by Qt's timers and started
// by a posted call, none of which comes during a job: the loop moves it by the time
// gone by.
void moverBarrasOcupadas(Trabajo& t)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const qint64 ahora = t.reloj.elapsed();
    const int paso = int(ahora - t.ultimoPaso);
    if (paso <= 0)
        return;
    t.ultimoPaso = ahora;
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* v : ventanas) {
        if (!v->isVisible())
            continue;
        const auto barras = v->findChildren<QProgressBar*>();
        for (QProgressBar* b : barras) {
            if (b->minimum() != b->maximum() || !b->isVisible())
                continue;
            const auto animaciones = b->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
            for (QAbstractAnimation* a : animaciones)
                if (a->state() == QAbstractAnimation::Running)
                    a->setCurrentTime(a->currentTime() + paso);
        }
    }
}

void cerrar(Trabajo& t);

// Serves the window until the job has ended and all it handed over has run; then
// closes the job, in whichever level of the loop that happens first.
void servir(Trabajo& t)
{
    using namespace std::chrono_literals;
    ++t.profundidad;
    t.profundidadMaxima = std::max(t.profundidadMaxima, t.profundidad);
    while (!t.cerrado) {
        drenar(t);
        servirPublicados(t);
        QCoreApplication::processEvents(banderasDeServicio(t));
        if (t.cerrado)
            break;
        servirPublicados(t);
        moverBarrasOcupadas(t);
        {
            std::unique_lock l(t.m);
            if (!t.terminado || !t.enInterfaz.empty()) {
                t.cv.wait_for(l, 15ms, [&t] { return t.terminado || !t.enInterfaz.empty(); });
                continue;
            }
        }
        cerrar(t);
    }
    --t.profundidad;
}

// The job's end on the interface thread: the worker joined, the user's input of
// meanwhile dropped, the cursor back, the job's message boxes shown in order, and
// what waited let go, in order.
void cerrar(Trabajo& t)
{
    if (t.cerrado)
        return;
    t.cerrado = true;
    t.obrero.join();
    gTrabajo.store(nullptr);
    // What the window system still has of the time of the job (the input the
    // serving loop kept back among it) goes through the filter once more. Only while
    // Qt's queue is held: elsewhere this would deliver posted events that can no
    // longer wait.
    if (t.colaRetenida)
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    for (QEvent::Type tipo : kEntrada)
        QCoreApplication::removePostedEvents(nullptr, tipo);
    if (t.colaRetenida)
        soltarColaQt();
    QCoreApplication::instance()->removeEventFilter(t.guardia);
    if (t.cursor)
        QApplication::restoreOverrideCursor();
    gProfundidadUltimo = t.profundidadMaxima;
    gColaRetenidaUltimo = t.colaRetenida;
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
    // The levels below this one hold the events lent to the list: they return
    // without delivering them again.
    std::deque<Espera> esperan;
    esperan.swap(t.esperan);
    for (Espera& e : esperan)
        if (e.receptor)
            QCoreApplication::sendEvent(e.receptor, e.copia ? e.copia.get() : e.prestado);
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

int profundidadDelUltimoTrabajo()
{
    return gProfundidadUltimo;
}

bool colaRetenidaEnElUltimoTrabajo()
{
    return gColaRetenidaUltimo;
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
    t.colaRetenida = retenerColaQt();
    t.reloj.start();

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
    // What waited may have run since; the caller reads the job's error.
    Err() = t.error;
    if (t.excepcion)
        std::rethrow_exception(t.excepcion);
}

}  // namespace vk
