#include "TrabajoLargo.h"

#include "ErrorActual.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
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
#include <vector>

#ifdef VAKELOR_GLIB
#include <glib.h>
#endif

namespace vk {

namespace {

// An event that waits for the job in the loop's own list (where Qt's queue cannot
// be held): a copy of its own, or a posted call itself, kept alive by the level of
// the loop that serves from inside its delivery.
struct Espera {
    QPointer<QObject> receptor;
    std::unique_ptr<QEvent> copia;
    QEvent* prestado = nullptr;
    bool ajena = false;  // a posted call for the calls of other threads, which carries nothing
};

// How many levels the serving loop may go to where it must serve from inside the
// delivery of each posted call that waits: about a kilobyte of stack each, well
// under any platform's main stack.
constexpr int kProfundidadMaxima = 64;
constexpr int kPasadasFinales = 8;

// A level of the serving loop, or window work running from one (innermost last):
// the event loop's level then and, for window work, the box and the menu that were
// up when it began. A loop that window work starts itself is one level deeper.
struct Obra {
    int nivel = 0;
    bool ventana = false;
    QPointer<QWidget> modal;
    QPointer<QWidget> emergente;
};

struct Trabajo {
    std::mutex m;
    std::condition_variable cv;
    bool terminado = false;
    // What the worker hands to the interface thread, in order.
    std::deque<std::pair<const void*, std::function<void()>>> enInterfaz;
    // Message boxes the job would have shown, in order.
    std::deque<std::function<void()>> mensajes;

    // Kept by the interface thread alone.
    std::thread obrero;
    ErrorActual error;  // the worker's on its way in, then the job's
    std::exception_ptr excepcion;           // the job's own
    std::exception_ptr excepcionInterfaz;   // the first of its window work, boxes or what waited
    QObject* guardia = nullptr;  // the event filter installed for the job
    bool cursor = false;
    bool cerrado = false;       // the job's end has begun
    bool liberado = false;      // the worker joined, the filter off, the cursor back
    bool cajasMostradas = false;
    bool colaSoltada = false;
    bool ultimoNivel = false;   // a call met past the bound is kept by the frame of its delivery
    bool colaRetenida = false;  // Qt's posted events are held in Qt's queue
    std::deque<Espera> esperan;  // otherwise, what waits, in order
    int retenidosEnPasada = 0;  // what the filter kept in the last pass of the loop
    int pasadasFinales = 0;     // passes since the job ended that still kept something
    bool enElTope = false;      // the loop reached its bound and left Qt's queue as it was
    int profundidad = 0;
    int profundidadMaxima = 0;
    QElapsedTimer reloj;  // the busy bars' animation
    qint64 ultimoPaso = 0;
    std::vector<QPointer<QAbstractAnimation>> animadas;  // the animations the loop moved
    std::vector<Obra> obras;
    QMetaObject::Connection vigiaDeBucles;  // the dispatcher's signal at a loop's first turn
    QPointer<QWidget> cajaRechazada;        // the box being closed: its request to close passes
    bool desdeUnBucle = false;  // ended from a loop of window work's own, which then gets Qt's queue
    QPointer<QWidget> atendida;  // a window of the job's own that gets its events as usual
    // Windows the job's window work brought up for the user meanwhile (atenderEnElTrabajo), the same way.
    std::vector<QPointer<QWidget>> atendidas;
    bool flecha = false;  // the arrow over the wait cursor while one of them is up
    bool deUnaEspera = false;    // the job is a wait with a window of its own (a statement's)
};

// Whether `receptor` is `ventana`, a widget inside it or its window-system window.
bool deLaVentana(const QWidget* ventana, QObject* receptor)
{
    if (!ventana || !receptor)
        return false;
    if (receptor->isWindowType())
        return receptor == ventana->windowHandle();
    for (QObject* o = receptor; o; o = o->parent())
        if (o == ventana)
            return true;
    return false;
}

// Whether `receptor` belongs to an attended window: the job's own, or one its window work brought up.
bool deLaAtendida(const Trabajo& t, QObject* receptor)
{
    if (deLaVentana(t.atendida, receptor))
        return true;
    for (const QPointer<QWidget>& v : t.atendidas)
        if (deLaVentana(v, receptor))
            return true;
    return false;
}

// Whether some window takes the user's input now.
bool conAtendida(const Trabajo& t)
{
    return t.atendida || std::any_of(t.atendidas.begin(), t.atendidas.end(),
                                     [](const QPointer<QWidget>& v) { return !v.isNull(); });
}

// The running job, set and cleared on the interface thread. Another thread reads it
// only under gPublicacion, which its clearing takes: the job cannot end under it.
std::atomic<Trabajo*> gTrabajo{nullptr};
std::mutex gPublicacion;
// The running job's worker thread, set before the worker starts its job and cleared
// by the worker itself as it ends: no thread that is not the worker ever sees its
// own id here, and only the worker, whose job cannot end under it, reads the job
// through it.
std::atomic<std::thread::id> gHiloDelTrabajo{};
int gProfundidadUltimo = 0;
bool gColaRetenidaUltimo = false;

// An exception on the interface thread (the job's window work, a box, what waited)
// goes no further than the loop: the first one is kept for the caller.
void anotar(Trabajo& t)
{
    if (!t.excepcionInterfaz)
        t.excepcionInterfaz = std::current_exception();
}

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
        Obra obra;
        obra.nivel = QThread::currentThread()->loopLevel();
        obra.ventana = true;
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            obra.modal = QApplication::activeModalWidget();
            obra.emergente = QApplication::activePopupWidget();
        }
        t.obras.push_back(std::move(obra));
        try {
            if (f)
                f();
        } catch (...) {
            anotar(t);
        }
        t.obras.pop_back();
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
// The source is looked up once and kept; an application object that ends takes its
// dispatcher's sources with it, and the next one's own is found again.
GSource* gFuente = nullptr;

GSource* fuenteDePublicados()
{
    if (gFuente && !g_source_is_destroyed(gFuente))
        return gFuente;
    if (gFuente) {
        g_source_unref(gFuente);
        gFuente = nullptr;
    }
    // The dispatcher of the interface thread works on the default context.
    GMainContext* contexto = g_main_context_default();
    for (guint id = 1; id < (1u << 20); ++id) {
        GSource* s = g_main_context_find_source_by_id(contexto, id);
        if (!s)
            continue;
        const char* nombre = g_source_get_name(s);
        if (nombre && std::strcmp(nombre, "[Qt] GPostEventSource") == 0) {
            g_source_ref(s);
            gFuente = s;
            break;
        }
    }
    return gFuente;
}

// The source held and its own functions. A job that starts while another's end
// still holds the queue (from a box of that end) finds it held and leaves it so.
GSource* gRetenida = nullptr;
int gRetenciones = 0;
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
    if (gRetenciones > 0) {
        ++gRetenciones;
        return true;
    }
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
    gRetenida = fuente;
    gRetenciones = 1;
    return true;
#else
    return false;
#endif
}

void soltarColaQt()
{
#ifdef VAKELOR_GLIB
    if (gRetenciones <= 0 || --gRetenciones > 0)
        return;
    if (gRetenida && gFuncionesQt)
        gRetenida->source_funcs = gFuncionesQt;
    gRetenida = nullptr;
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
    case QEvent::GraphicsSceneResize:
    case QEvent::GraphicsSceneMove:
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
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneHoverEnter:
    case QEvent::GraphicsSceneHoverMove:
    case QEvent::GraphicsSceneHoverLeave:
    case QEvent::GraphicsSceneHelp:
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDragLeave:
    case QEvent::GraphicsSceneDrop:
    case QEvent::GraphicsSceneWheel:
    case QEvent::GraphicsSceneLeave:
        return Trato::Descartar;
    default:
        return e->isInputEvent() ? Trato::Descartar : Trato::Retener;
    }
}

void servir(Trabajo& t);
void guardarHastaElFin(Trabajo& t);

// The receiver of the calls other threads hand to the interface thread (below),
// once made.
std::atomic<QObject*> gReceptorDeAjenas{nullptr};

// Installed on the application while a job runs on its worker.
class Guardia final : public QObject {
public:
    explicit Guardia(Trabajo& t) : t_(t) {}

protected:
    bool eventFilter(QObject* receptor, QEvent* e) override
    {
        if (deLaAtendida(t_, receptor))
            return false;
        if (e->type() == QEvent::Close && t_.cajaRechazada
            && (receptor == t_.cajaRechazada || receptor == t_.cajaRechazada->windowHandle()))
            return false;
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
            ++t_.retenidosEnPasada;
            if (t_.colaRetenida || t_.enElTope)
                // It joins Qt's queue, after what was posted before it (held, or past
                // the bound left as it is and delivered after the loop's own list).
                QCoreApplication::postEvent(receptor, copia.release());
            else
                t_.esperan.push_back({QPointer<QObject>(receptor), std::move(copia), nullptr});
            return true;
        }
        if (e->type() == QEvent::MetaCall && !t_.cerrado && t_.deUnaEspera) {
            // A wait gives back to Qt's queue what waited for it (see entregarEsperas):
            // the call that brings another thread's calls carries nothing, and is
            // posted again then, instead of being kept alive by a frame of the loop
            // whose delivery would come before the caller.
            if (receptor == gReceptorDeAjenas.load()) {
                ++t_.retenidosEnPasada;
                t_.esperan.push_back({QPointer<QObject>(receptor), nullptr, nullptr, true});
                return true;
            }
        }
        if (e->type() == QEvent::MetaCall && !t_.cerrado) {
            // A posted call (its class is Qt's private one, with no copy) lives
            // until its delivery returns: the window is served from here until the
            // job has ended, and the deepest level then delivers it in its turn.
            // Past the bound (only window work that runs the loop itself, or
            // delivers Qt's queue, meets one there) this frame serves no window
            // work and runs no loop, so it cannot go deeper, and ends the job.
            ++t_.retenidosEnPasada;
            t_.esperan.push_back({QPointer<QObject>(receptor), nullptr, e});
            if (t_.profundidad < kProfundidadMaxima && !t_.ultimoNivel)
                servir(t_);
            else
                guardarHastaElFin(t_);
            return true;
        }
        // Any other event Qt does not let copy is one Qt sends itself as it works
        // (a graphics item's geometry, say): it is delivered as it comes. Kept by
        // pointer it would outlive its sender's frame, and served from inside its
        // delivery the loop would nest and leave its sender half done.
        return false;
    }

    Trabajo& t_;
};

// Input is kept back while Qt's queue is held and dropped at the job's end (see
// cerrar); elsewhere it is dropped as it comes.
QEventLoop::ProcessEventsFlags banderasDeServicio(const Trabajo& t)
{
    QEventLoop::ProcessEventsFlags f = QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    // The attended window takes input: the rest of it is dropped as it comes.
    if (t.colaRetenida && !conAtendida(t))
        f |= QEventLoop::ExcludeUserInputEvents;
    return f;
}

// The posted events that keep the window painted, while Qt's queue is held and,
// elsewhere, once the loop has reached its bound or a frame keeps the job until its
// end (before, the dispatcher delivers them with the rest).
void servirPublicados(Trabajo& t)
{
    if (!t.colaRetenida && !t.enElTope && !t.ultimoNivel)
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
            for (QAbstractAnimation* a : animaciones) {
                if (a->state() != QAbstractAnimation::Running)
                    continue;
                a->setCurrentTime(a->currentTime() + paso);
                if (std::find(t.animadas.begin(), t.animadas.end(), a) == t.animadas.end())
                    t.animadas.emplace_back(a);
            }
        }
    }
}

// Qt's animation clock last ticked before the job: its next tick would add the
// whole job's time on top of what the loop already moved. Paused and resumed, an
// animation is taken up again from where it stands, as one that just started.
void reanudarAnimaciones(Trabajo& t)
{
    for (const QPointer<QAbstractAnimation>& a : t.animadas)
        if (a && a->state() == QAbstractAnimation::Running) {
            a->pause();
            a->resume();
        }
    t.animadas.clear();
}

void cerrar(Trabajo& t);

// Serves the window until the job has ended and all it handed over has run; then
// closes the job, in whichever level of the loop that happens first. Nothing
// thrown on the interface thread leaves it: the first exception is kept.
void servir(Trabajo& t)
{
    using namespace std::chrono_literals;
    ++t.profundidad;
    t.profundidadMaxima = std::max(t.profundidadMaxima, t.profundidad);
    Obra nivel;
    nivel.nivel = QThread::currentThread()->loopLevel();
    t.obras.push_back(nivel);
    // Every further pass would deliver the next posted call, which could only wait
    // one level deeper: Qt's queue stays as it is, and so does the window but for
    // what the job hands over, until the job has ended.
    if (!t.colaRetenida && t.profundidad >= kProfundidadMaxima)
        t.enElTope = true;
    while (!t.cerrado) {
        // Read before the pass, so that the pass sees all the worker posted.
        bool fin = false;
        {
            std::lock_guard l(t.m);
            fin = t.terminado && t.enInterfaz.empty();
        }
        try {
            drenar(t);
            if (t.cerrado)
                break;  // window work met a call past the bound, and the job ended there
            servirPublicados(t);
            t.retenidosEnPasada = 0;
            if (!t.enElTope) {
                QCoreApplication::processEvents(banderasDeServicio(t));
                if (t.cerrado)
                    break;  // a deeper level closed the job
            }
            servirPublicados(t);
            moverBarrasOcupadas(t);
        } catch (...) {
            // The window's own code (a paint) threw from inside Qt's delivery.
            anotar(t);
            if (t.cerrado)
                break;
        }
        // Where the loop keeps what waits in its own list, the job ends with a pass
        // that kept nothing more, so that what the events of the last passes posted
        // is kept too; a few passes at the most, should some code post anew at each.
        if (fin && (t.colaRetenida || t.retenidosEnPasada == 0 || ++t.pasadasFinales >= kPasadasFinales)) {
            cerrar(t);
            break;
        }
        if (!fin) {
            std::unique_lock l(t.m);
            t.cv.wait_for(l, 15ms, [&t] { return t.terminado || !t.enInterfaz.empty(); });
        }
    }
    t.obras.pop_back();
    --t.profundidad;
}

// The frame that keeps a posted call met past the bound, or a loop of window work's
// own that waits: until the job's worker ends it serves only the posted events that
// paint and lay out the window (which deliver no call) and moves the busy bars; the
// job's window work waits. Then it ends the job from here: what waited is delivered,
// a call kept here last; back in the delivery that met it, or in that loop, the rest
// of Qt's queue follows in its order, then the window work that waited, and the boxes
// once the loop is back at its bottom.
void guardarHastaElFin(Trabajo& t)
{
    using namespace std::chrono_literals;
    t.ultimoNivel = true;
    for (;;) {
        bool fin = false;
        {
            std::lock_guard l(t.m);
            fin = t.terminado;
        }
        try {
            servirPublicados(t);
            moverBarrasOcupadas(t);
        } catch (...) {
            anotar(t);
        }
        if (fin)
            break;
        std::unique_lock l(t.m);
        t.cv.wait_for(l, 15ms, [&t] { return t.terminado; });
    }
    cerrar(t);
}

// Lets the event loop that waits go on once the box it waited for is closed: on GLib
// the loop waits until some source is dispatched, and while Qt's queue is held none
// of Qt's may be.
void despertarBucle(const Trabajo& t)
{
#ifdef VAKELOR_GLIB
    if (t.colaRetenida)
        g_idle_add_full(G_PRIORITY_HIGH, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
#else
    (void)t;
#endif
}

// A box or a menu with a loop of its own that window work opened: closed, rejected,
// before its loop gives it anything.
void rechazarCaja(Trabajo& t, QWidget* caja)
{
    const auto* mensaje = qobject_cast<QMessageBox*>(caja);
    qWarning("Caja con bucle propio abierta por el trabajo de ventana de un proceso en curso, rechazada: %s \"%s\"",
             caja->metaObject()->className(), qPrintable(mensaje ? mensaje->text() : caja->windowTitle()));
    t.cajaRechazada = caja;
    try {
        if (auto* d = qobject_cast<QDialog*>(caja))
            d->done(QDialog::Rejected);
        else
            caja->close();
    } catch (...) {
        anotar(t);
    }
    t.cajaRechazada = nullptr;
    despertarBucle(t);
}

// At the first turn of an event loop while the job runs (the dispatcher's signal,
// before the loop delivers anything): a loop that the innermost window work started
// itself is a box's or a menu's, refused, or one of its own, from which the job is
// ended once its worker is done. The levels of the serving loop and window work
// that only process events go on as they are.
void alGirarUnBucle(Trabajo& t)
{
    if (t.cerrado || t.obras.empty() || !t.obras.back().ventana)
        return;
    const Obra obra = t.obras.back();
    if (QThread::currentThread()->loopLevel() <= obra.nivel)
        return;
    try {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QWidget* emergente = QApplication::activePopupWidget();
            if (emergente && emergente != obra.emergente) {
                rechazarCaja(t, emergente);
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != obra.modal && qobject_cast<QDialog*>(modal)) {
                rechazarCaja(t, modal);
                return;
            }
        }
        qWarning("Bucle propio en el trabajo de ventana de un proceso en curso: termina el proceso desde él");
        t.desdeUnBucle = true;
        guardarHastaElFin(t);
    } catch (...) {
        anotar(t);
    }
}

// How many deliveries of what waited are under way: a call one of them delivers
// (another job's, that ended under a box of this one) is not one the box's own loop
// met.
int gEntregando = 0;

// What waited in the loop's own list, in order. The levels below this one hold the
// posted calls lent to the list: they return without delivering them again.
//
// A wait with a window of its own (a statement's) runs inside its caller, who may
// have a transaction open: what waited for it goes back to Qt's queue, in its order,
// and comes once the caller is back in the event loop, on every dispatcher alike. Only
// a posted call of Qt's own class (kept alive by the frame of its delivery) cannot
// wait so long: it is delivered now.
void entregarEsperas(Trabajo& t)
{
    std::deque<Espera> esperan;
    esperan.swap(t.esperan);
    ++gEntregando;
    for (Espera& e : esperan)
        if (e.receptor) {
            try {
                if (e.ajena) {
                    QMetaObject::invokeMethod(e.receptor, "atender",
                                              t.deUnaEspera ? Qt::QueuedConnection : Qt::DirectConnection);
                } else if (e.copia && t.deUnaEspera) {
                    QCoreApplication::postEvent(e.receptor, e.copia.release());
                } else {
                    QCoreApplication::sendEvent(e.receptor, e.copia ? e.copia.get() : e.prestado);
                }
            } catch (...) {
                anotar(t);
            }
        }
    --gEntregando;
}

// Where Qt's queue cannot be held, a box's own loop delivers what is posted while
// it is up: the first posted call it meets brings what waited with it, whole and in
// its order, so that nothing posted later comes before it.
class GuardiaCajas final : public QObject {
public:
    explicit GuardiaCajas(Trabajo& t) : t_(t) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MetaCall && gEntregando == 0 && !t_.esperan.empty())
            entregarEsperas(t_);
        return false;
    }

private:
    Trabajo& t_;
};

// The job's message boxes, in order, each once, whatever one of them throws. While
// Qt's queue is still held a box's own loop delivers none of it: the posted events
// that paint and lay out a window are served beside the box, the rest keeps waiting
// until the last box is answered.
void mostrarMensajes(Trabajo& t)
{
    if (t.cajasMostradas)
        return;
    t.cajasMostradas = true;
    std::deque<std::function<void()>> mensajes;
    {
        std::lock_guard l(t.m);
        mensajes.swap(t.mensajes);
    }
    std::unique_ptr<QTimer> pintor;
    std::unique_ptr<GuardiaCajas> guardia;
    if (!mensajes.empty()) {
        if (t.colaRetenida) {
            pintor = std::make_unique<QTimer>();
            pintor->setInterval(10);
            QObject::connect(pintor.get(), &QTimer::timeout, [&t] { servirPublicados(t); });
            pintor->start();
        } else if (!t.esperan.empty()) {
            guardia = std::make_unique<GuardiaCajas>(t);
            QCoreApplication::instance()->installEventFilter(guardia.get());
        }
    }
    for (const auto& m : mensajes) {
        Err() = t.error;
        try {
            m();
        } catch (...) {
            anotar(t);
        }
    }
    if (guardia)
        QCoreApplication::instance()->removeEventFilter(guardia.get());
    Err() = t.error;
}

// The first step of every ending: the worker joined (the job runs to its end), the
// user's input of meanwhile dropped, the filter off, the cursor back. Qt's queue
// stays held where it is, until the boxes have been answered.
void liberar(Trabajo& t)
{
    if (t.liberado)
        return;
    t.liberado = true;
    t.cerrado = true;
    if (t.obrero.joinable())
        t.obrero.join();
    QObject::disconnect(t.vigiaDeBucles);
    {
        std::lock_guard p(gPublicacion);
        gTrabajo.store(nullptr);
    }
    // What the window system still has of the time of the job (the input the
    // serving loop kept back among it) goes through the filter once more. Only while
    // Qt's queue is held: elsewhere this would deliver posted events that can no
    // longer wait.
    if (t.colaRetenida) {
        try {
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
        } catch (...) {
            anotar(t);
        }
    }
    for (QEvent::Type tipo : kEntrada)
        QCoreApplication::removePostedEvents(nullptr, tipo);
    QCoreApplication::instance()->removeEventFilter(t.guardia);
    if (t.flecha)
        QApplication::restoreOverrideCursor();
    t.flecha = false;
    t.atendidas.clear();
    if (t.cursor)
        QApplication::restoreOverrideCursor();
    reanudarAnimaciones(t);
    gProfundidadUltimo = t.profundidadMaxima;
    gColaRetenidaUltimo = t.colaRetenida;
    Err() = t.error;
}

void soltar(Trabajo& t)
{
    if (!t.colaRetenida || t.colaSoltada)
        return;
    t.colaSoltada = true;
    soltarColaQt();
}

// The job's end in the deepest level of the loop, while the calls lent to the
// loop's list are still alive: the job let go, then the job's message boxes, each
// answered, and only then what waited, in order, on every dispatcher. Past the
// bound, or from a loop of window work's own, part of what waited is still in Qt's
// queue, where a box's own loop would deliver it: what waited comes first, whole and
// in its order (the rest of Qt's queue as the loop unwinds, or as that loop turns,
// and in concluir), then the boxes.
void cerrar(Trabajo& t)
{
    liberar(t);
    if (t.enElTope || t.ultimoNivel) {
        entregarEsperas(t);
        // A loop of window work's own goes on from here and gets what it waits for.
        if (t.desdeUnBucle)
            soltar(t);
        return;
    }
    mostrarMensajes(t);
    entregarEsperas(t);
    // What waited in Qt's queue is delivered by the event loop once the caller is back.
    soltar(t);
}

// At the bottom of the loop, once it has unwound (and on any way out): whatever the
// ending has not done yet, in its order.
void concluir(Trabajo& t)
{
    liberar(t);
    drenar(t);  // window work that a call kept past the bound held back
    if (!t.cajasMostradas && !t.colaRetenida) {
        try {
            QCoreApplication::sendPostedEvents();
        } catch (...) {
            anotar(t);
        }
    }
    mostrarMensajes(t);
    entregarEsperas(t);
    soltar(t);
}

// Calls handed to the interface thread by a thread that is neither it nor the job's
// worker, in order, each taken by a posted call of its own (by name: it carries
// nothing) to the receiver below. What a call carries is handed over under this
// lock, not only under Qt's own: a thread checker that does not see inside Qt
// (a build with ThreadSanitizer) sees the hand-over too.
std::mutex gAjenasM;
std::deque<std::function<void()>> gAjenas;

class ReceptorDeAjenas final : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void atender()
    {
        std::function<void()> f;
        {
            std::lock_guard l(gAjenasM);
            if (gAjenas.empty())
                return;
            f = std::move(gAjenas.front());
            gAjenas.pop_front();
        }
        f();
    }
};

// It lives on the interface thread for as long as the program.
QObject* receptorDeAjenas()
{
    static ReceptorDeAjenas* const r = [] {
        auto* nuevo = new ReceptorDeAjenas;
        nuevo->moveToThread(QCoreApplication::instance()->thread());
        gReceptorDeAjenas.store(nuevo);
        return nuevo;
    }();
    return r;
}

// A call the program posts to itself: an event of its own, which (unlike Qt's posted
// calls) can be copied, so that a job or a wait holds it like any other event.
class EventoLlamada final : public QEvent {
public:
    EventoLlamada(QObject* contexto, std::shared_ptr<const std::function<void()>> f)
        : QEvent(tipo()), contexto_(contexto), f_(std::move(f))
    {
    }
    EventoLlamada* clone() const override { return new EventoLlamada(*this); }

    static QEvent::Type tipo()
    {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    void llamar() const
    {
        if (contexto_ && f_ && *f_)
            (*f_)();
    }

private:
    EventoLlamada(const EventoLlamada&) = default;

    QPointer<QObject> contexto_;
    std::shared_ptr<const std::function<void()>> f_;
};

class ReceptorDeLlamadas final : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != EventoLlamada::tipo())
            return QObject::event(e);
        static_cast<EventoLlamada*>(e)->llamar();
        return true;
    }
};

QObject* receptorDeLlamadas()
{
    static ReceptorDeLlamadas* const r = [] {
        auto* nuevo = new ReceptorDeLlamadas;
        nuevo->moveToThread(QCoreApplication::instance()->thread());
        return nuevo;
    }();
    return r;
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
    return gHiloDelTrabajo.load() == std::this_thread::get_id();
}

void enInterfaz(std::function<void()> f, const void* clave)
{
    if (!f)
        return;
    if (enHiloInterfaz()) {
        f();
        return;
    }
    // Only the job's worker reads the job: its job cannot end under it.
    Trabajo* t = enHiloDelTrabajo() ? gTrabajo.load() : nullptr;
    if (!t) {
        // Neither the interface thread nor a job's worker: a call posted to the
        // interface thread, as any other.
        {
            std::lock_guard l(gAjenasM);
            gAjenas.push_back(std::move(f));
        }
        QMetaObject::invokeMethod(receptorDeAjenas(), "atender", Qt::QueuedConnection);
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

void enLaSiguienteVuelta(QObject* contexto, std::function<void()> f)
{
    if (!f || !contexto || !QCoreApplication::instance())
        return;
    QCoreApplication::postEvent(receptorDeLlamadas(),
                                new EventoLlamada(contexto, std::make_shared<const std::function<void()>>(std::move(f))));
}

bool retenerMensajeDelTrabajo(const std::function<void()>& mostrar)
{
    // From a thread that is not the worker the job may be ending: it lets go of the
    // job under this lock, and shows its boxes only after that.
    std::lock_guard p(gPublicacion);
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

int profundidadMaximaDelTrabajo()
{
    return kProfundidadMaxima;
}

void atenderEnElTrabajo(QWidget* ventana)
{
    Trabajo* t = enHiloInterfaz() ? gTrabajo.load() : nullptr;
    if (!t || !ventana || t->cerrado)
        return;
    std::erase_if(t->atendidas, [](const QPointer<QWidget>& v) { return v.isNull(); });
    if (std::find(t->atendidas.begin(), t->atendidas.end(), ventana) == t->atendidas.end())
        t->atendidas.emplace_back(ventana);
    // The wait cursor stays off what the user is to click.
    if (t->cursor && !t->flecha) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        t->flecha = true;
    }
}

void dejarDeAtenderEnElTrabajo(QWidget* ventana)
{
    Trabajo* t = enHiloInterfaz() ? gTrabajo.load() : nullptr;
    if (!t)
        return;
    std::erase_if(t->atendidas, [ventana](const QPointer<QWidget>& v) { return v.isNull() || v == ventana; });
    if (t->flecha && !conAtendida(*t)) {
        QApplication::restoreOverrideCursor();
        t->flecha = false;
    }
}

namespace {
void (*gAntesDelTrabajo)() = nullptr;
}  // namespace

void establecerAntesDelTrabajo(void (*f)())
{
    gAntesDelTrabajo = f;
}

void ejecutarTrabajoLargo(const std::function<void()>& trabajo)
{
    ejecutarTrabajoLargo(trabajo, nullptr);
}

void ejecutarTrabajoLargo(const std::function<void()>& trabajo, QWidget* ventanaAtendida)
{
    if (!hayVentanas() || !enHiloInterfaz() || gTrabajo.load()) {
        trabajo();
        return;
    }
    // Before anything is held: what it does may wait with a window of its own. A wait
    // with a window (a statement's, or a connection attempt's) hands no connection to
    // its worker, and runs inside the caller's use of one: nothing is opened for it.
    if (gAntesDelTrabajo && !ventanaAtendida)
        gAntesDelTrabajo();
    Trabajo t;
    t.atendida = ventanaAtendida;
    t.deUnaEspera = ventanaAtendida != nullptr;
    t.cursor = !ventanaAtendida && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (t.cursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    Guardia guardia(t);
    t.guardia = &guardia;
    QCoreApplication::instance()->installEventFilter(&guardia);
    t.colaRetenida = retenerColaQt();
    t.reloj.start();
    // A loop's first turn: on GLib the wait it starts with (a loop's every turn
    // waits; the serving loop's and window work's own processing of events never
    // does), elsewhere the dispatcher's waking, before it delivers Qt's queue.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())) {
        const auto alGirar = [&t] { alGirarUnBucle(t); };
        t.vigiaDeBucles = d->inherits("QEventDispatcherGlib")
            ? QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, &guardia, alGirar, Qt::DirectConnection)
            : QObject::connect(d, &QAbstractEventDispatcher::awake, &guardia, alGirar, Qt::DirectConnection);
    }

    // Each thread has its own error object: the worker starts from the caller's,
    // and the caller reads the job's once it has ended.
    t.error = Err();
    try {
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
                gHiloDelTrabajo.store(std::thread::id{});
            }
            t.cv.notify_all();
        });
        gHiloDelTrabajo.store(t.obrero.get_id());
        gTrabajo.store(&t);
    } catch (...) {
        // No worker: nothing ran, and nothing stays held.
        liberar(t);
        soltar(t);
        throw;
    }
    try {
        servir(t);
    } catch (...) {
        // Only the loop's own failure (out of memory) comes here, and the frames
        // that held the calls lent to its list are gone with their calls.
        std::erase_if(t.esperan, [](const Espera& e) { return e.prestado != nullptr; });
        anotar(t);
    }
    concluir(t);
    // What waited may have run since; the caller reads the job's error.
    Err() = t.error;
    if (t.excepcion)
        std::rethrow_exception(t.excepcion);
    if (t.excepcionInterfaz)
        std::rethrow_exception(t.excepcionInterfaz);
}

}  // namespace vk

#include "TrabajoLargo.moc"
