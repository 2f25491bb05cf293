#include "Mensajes.h"

#include "AjustePantalla.h"
#include "TrabajoLargo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QBasicTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QWindow>

#include <utility>

namespace vk {

namespace {

// The program's windows in the order the window system last activated them, the
// latest last. Hiding the active window (a file dialog, a box, once answered)
// leaves the program with no active window until the window manager activates
// another, which comes later through the event loop; a box shown meanwhile needs
// to know the window the user was in.
QList<QPointer<QWidget>>& activadas()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

void anotarActivacion()
{
    QWidget* w = QApplication::activeWindow();
    if (!w)
        return;
    QList<QPointer<QWidget>>& l = activadas();
    l.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
    l.append(w);
    // Only the last few are ever looked for.
    if (l.size() > 16)
        l.removeFirst();
}

bool ventanaEnPantalla(const QWidget* w)
{
    return w && w->isVisible() && !w->isMinimized();
}

// Whether the window takes input: a modal window blocks every other but itself and
// the windows over it that it opened (a report preview over the task window that
// asked for it).
bool recibeEntrada(const QWidget* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == modal)
            return true;
    return false;
}

// The window the user goes back to once a window of the program has closed and no
// other is active: the window that opened the closed one, when it takes input; else
// the one active last that is still on the screen and takes input; else the modal
// one on top.
QWidget* ventanaDeRegreso(QWidget* abridora)
{
    if (ventanaEnPantalla(abridora) && recibeEntrada(abridora))
        return abridora;
    const QList<QPointer<QWidget>>& l = activadas();
    for (auto it = l.crbegin(); it != l.crend(); ++it)
        if (QWidget* w = it->data(); ventanaEnPantalla(w) && recibeEntrada(w))
            return w;
    QWidget* modal = QApplication::activeModalWidget();
    return ventanaEnPantalla(modal) ? modal : nullptr;
}

// A window that hides while it is the active one leaves the program with no active
// window: Qt hands the activation on to no other, and the window manager activates
// the next one only when it gets to it. A question answered just before (its box
// over the window, hidden an instant earlier) leaves the window manager two windows
// gone in a row, and it can end with none of the program's active (openbox then
// keeps the keyboard on a window of its own): the window under them is in front,
// but the keys go nowhere until it is clicked. So once the window has hidden, and
// while still no window of the program is active, the activation is asked for the
// window the user returns to, whose focus goes back to the control that had it;
// unless a window was shown meanwhile, which the window manager activates. A
// window hidden while the user was in another program takes nothing back. Only the
// opener of the window hidden last is kept, guarded, and only until the request is
// made; the hidden window itself is not touched again (it may be being destroyed).
// The request waits for a timer, not a posted call: a call posted among those a
// long job holds back would let them through before the job's boxes.
class DevolverActivacion final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type clase = evento->type();
        if ((clase != QEvent::Hide && clase != QEvent::Show) || !objeto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objeto);
        const Qt::WindowType tipo = w->windowType();
        if (!w->isWindow() || (tipo != Qt::Window && tipo != Qt::Dialog))
            return false;
        if (clase == QEvent::Show) {
            // A window shown meanwhile (the report a question asked for, say) is the
            // one the user goes to, and the window manager activates it.
            if (pendiente_) {
                otraMostrada_ = true;
                abridora_ = nullptr;
            }
            return false;
        }
        if (QApplication::activeWindow())
            return false;
        // The one the user was in, or one hidden right after it, before the request.
        const bool eraLaActiva = w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle();
        if (!eraLaActiva && !pendiente_)
            return false;
        if (eraLaActiva)
            otraMostrada_ = false;
        if (!otraMostrada_) {
            QWidget* padre = w->parentWidget();
            abridora_ = padre ? padre->window() : nullptr;
        }
        if (!pendiente_) {
            pendiente_ = true;
            reloj_.start(0, this);
        }
        return false;
    }

    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() != reloj_.timerId())
            return QObject::timerEvent(e);
        reloj_.stop();
        devolver();
    }

private:
    void devolver()
    {
        const bool otraMostrada = std::exchange(otraMostrada_, false);
        pendiente_ = false;
        const QPointer<QWidget> abridora = std::exchange(abridora_, nullptr);
        if (otraMostrada || QApplication::activeWindow() || QCoreApplication::closingDown())
            return;
        if (QWidget* regreso = ventanaDeRegreso(abridora.data())) {
            regreso->raise();
            regreso->activateWindow();
        }
    }

    QBasicTimer reloj_;
    QPointer<QWidget> abridora_;
    bool pendiente_ = false;
    bool otraMostrada_ = false;
};

void seguirActivaciones()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [] { anotarActivacion(); });
        app->installEventFilter(new DevolverActivacion(app));
    }
}
Q_COREAPP_STARTUP_FUNCTION(seguirActivaciones)

// The window a box belongs to: the active one or, when there is none, the one
// active last that is still on the screen. A box of no window is the whole
// program's (the window manager is told it stands for all of them), and once it is
// answered the window manager brings in front and activates any of the program's
// windows: the one that opened the window the user was in, say. Once a box that
// belongs to a window is answered, the window manager activates that window.
QWidget* ventanaDeLaCaja()
{
    if (QWidget* activa = QApplication::activeWindow())
        return activa;
    const QList<QPointer<QWidget>>& l = activadas();
    for (auto it = l.crbegin(); it != l.crend(); ++it)
        if (QWidget* w = it->data(); ventanaEnPantalla(w))
            return w;
    return nullptr;
}

// A box as tall as its text would run off a small screen, with its last lines and its
// buttons beyond the bottom edge (the list of a job's steps, say). Its text goes into
// a scrolled area as tall as the screen leaves room for, as wide as Qt wraps a box's
// text to, and the buttons stay in view; a box that fits is left as Qt lays it out.
void acotarAltura(QMessageBox& caja)
{
    auto* etiqueta = caja.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grilla = qobject_cast<QGridLayout*>(caja.layout());
    const QRect libre = areaLibre(caja);
    if (!etiqueta || !grilla || libre.isEmpty() || grilla->indexOf(etiqueta) < 0)
        return;
    // Qt wraps a box's text to half the screen's width, at most 500 pixels, the
    // icon and the margins included, and never makes a box wider than the screen's
    // width less 480 pixels.
    const int icono = caja.iconPixmap().isNull() ? 0 : caja.iconPixmap().width() + grilla->horizontalSpacing();
    const QMargins m = grilla->contentsMargins();
    const int barra = caja.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int ancho = qMax(200, qMin(libre.width() / 2, 500) - icono - m.left() - m.right() - barra - 2);
    etiqueta->setWordWrap(true);
    const QMargins marco = margenesMarco(caja);
    int resto = m.top() + m.bottom() + marco.top() + marco.bottom() + 2 * qMax(0, grilla->verticalSpacing());
    if (auto* botones = caja.findChild<QDialogButtonBox*>())
        resto += botones->sizeHint().height();
    const int cabe = libre.height() - resto;
    if (etiqueta->heightForWidth(ancho) <= cabe)
        return;
    int fila = 0, columna = 0, filas = 1, columnas = 1;
    grilla->getItemPosition(grilla->indexOf(etiqueta), &fila, &columna, &filas, &columnas);
    // Qt's own label stays out of sight: Qt sizes the box by it and sets its wrapping
    // as it shows, which a label in a scrolled area must not follow.
    grilla->removeWidget(etiqueta);
    etiqueta->hide();
    auto* texto = new QLabel(etiqueta->text());
    texto->setObjectName(QStringLiteral("textoMensaje"));
    texto->setTextFormat(etiqueta->textFormat());
    texto->setTextInteractionFlags(etiqueta->textInteractionFlags());
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setWordWrap(true);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("areaTextoMensaje"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWidget(texto);
    area->setFixedSize(ancho + barra, cabe);
    grilla->addWidget(area, fila, columna, filas, columnas);
}

class MensajesInteractivos final : public ServicioMensajes {
public:
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones,
                      const QString& titulo) override
    {
        QMessageBox caja(ventanaDeLaCaja());
        caja.setWindowTitle(titulo);
        caja.setText(texto);
        switch (icono) {
        case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
        case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
        case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
        case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
        case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
        }
        switch (botones) {
        case Botones::Aceptar: caja.setStandardButtons(QMessageBox::Ok); break;
        case Botones::SiNo: caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Botones::AceptarCancelar:
            caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Botones::SiNoCancelar:
            caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        const std::pair<QMessageBox::StandardButton, const char*> textos[] = {
            {QMessageBox::Yes, "&Sí"}, {QMessageBox::No, "&No"},
            {QMessageBox::Ok, "Aceptar"}, {QMessageBox::Cancel, "Cancelar"}};
        for (const auto& [boton, texto] : textos)
            if (QAbstractButton* b = caja.button(boton))
                b->setText(QString::fromUtf8(texto));
        acotarAltura(caja);
        switch (caja.exec()) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        case QMessageBox::Cancel: return Respuesta::Cancelar;
        default: return Respuesta::Aceptar;
        }
    }
};

MensajesInteractivos& interactivos()
{
    static MensajesInteractivos s;
    return s;
}

ServicioMensajes* gServicio = nullptr;

}  // namespace

ServicioMensajes& servicioMensajes()
{
    return gServicio ? *gServicio : interactivos();
}

void establecerServicioMensajes(ServicioMensajes* servicio)
{
    gServicio = servicio;
}

QString tituloPrograma()
{
    return QStringLiteral("VAKELOR");
}

Respuesta MsgBox(const QString& texto, Icono icono, Botones botones, const QString& titulo)
{
    const QString t = titulo.isNull() ? tituloPrograma() : titulo;
    if (trabajoLargoEnCurso()) {
        // A box waiting for a click would hand the user's input back to the program
        // while a long job holds its transaction: it comes once the job has ended.
        if (botones == Botones::Aceptar) {
            if (retenerMensajeDelTrabajo([texto, icono, t] { servicioMensajes().mostrar(texto, icono, Botones::Aceptar, t); }))
                return Respuesta::Aceptar;
        } else {
            // A job gets its answers before it starts; a question asked inside one is a
            // fault of the program, answered with the safe choice.
            qWarning("Pregunta durante un proceso en curso, respondida No: %s", qPrintable(texto));
            return botones == Botones::AceptarCancelar ? Respuesta::Cancelar : Respuesta::No;
        }
    }
    return servicioMensajes().mostrar(texto, icono, botones, t);
}

}  // namespace vk
