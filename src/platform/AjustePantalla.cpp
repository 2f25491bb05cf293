#include "AjustePantalla.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QVBoxLayout>
#include <QWidget>

namespace vk {

namespace {

// A title bar and borders as large as those of the usual desktops at 96 dpi.
constexpr QMargins kMarcoUsual(8, 32, 8, 8);

bool explicitamenteOculto(const QWidget& w)
{
    return w.testAttribute(Qt::WA_WState_Hidden) && w.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Scrolls the area so that the control shows whole, or from its start when it is
// larger than the area.
void mostrarEntero(QScrollArea& area, QWidget& control)
{
    const QRect r(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    const QSize vista = area.viewport()->size();
    area.ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 4, r.height() / 2 + 4);
    if (r.width() + 8 >= vista.width())
        area.horizontalScrollBar()->setValue(r.left());
    if (r.height() + 8 >= vista.height())
        area.verticalScrollBar()->setValue(r.top());
}

// Moves the window's contents, with their layout and the controls placed by hand,
// into a scrolled area that fills the window.
void ponerEnDesplazable(QWidget& ventana)
{
    const QSize minimo = ventana.minimumSize();
    const QSize maximo = ventana.maximumSize();
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenidoDesplazable"));
    const QList<QWidget*> hijos = ventana.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The layout moves with the controls it lays out; those placed by hand follow.
    if (QLayout* l = ventana.layout())
        contenido->setLayout(l);
    for (QWidget* h : hijos) {
        // The window's own size grip stays in its corner.
        if (h->parentWidget() != &ventana || h->isWindow() || qobject_cast<QSizeGrip*>(h))
            continue;
        const QPoint donde = h->pos();
        const bool oculto = explicitamenteOculto(*h);
        h->setParent(contenido);
        h->move(donde);
        if (!oculto)
            h->show();
    }
    contenido->setMinimumSize(minimo.expandedTo(contenido->layout() ? QSize() : contenido->childrenRect().size()));
    contenido->setMaximumSize(maximo);

    auto* area = new QScrollArea(&ventana);
    area->setObjectName(QStringLiteral("areaDesplazable"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contenido);
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(area);
    ventana.setMinimumSize(0, 0);
    // The control that takes the focus, by a key, a click or the program, is brought
    // into view whole (the area's own following shows only a box's caret).
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* ahora) {
        if (!ahora || !area->widget() || !area->widget()->isAncestorOf(ahora))
            return;
        mostrarEntero(*area, *ahora);
    });
}

// Moves the window, its frame `m` around it, wholly inside the free area when a part
// of it lies outside; one wholly inside stays where it is. A window larger than the
// area keeps its top left corner inside it.
bool ponerDentro(QWidget& ventana, const QRect& libre, const QMargins& m)
{
    const QRect marco(ventana.pos(), ventana.size().grownBy(m));
    if (libre.contains(marco))
        return false;
    const int x = std::clamp(marco.x(), libre.left(), std::max(libre.left(), libre.right() + 1 - marco.width()));
    const int y = std::clamp(marco.y(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - marco.height()));
    if (QPoint(x, y) == marco.topLeft())
        return false;
    ventana.move(x, y);
    return true;
}

// A shown window (not minimised, maximised or full screen) put wholly inside its
// free area, by its frame as it is or as large as the usual ones.
bool colocarEnPantalla(QWidget& ventana)
{
    const QRect libre = areaLibre(ventana);
    if (libre.isEmpty() || (ventana.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    return ponerDentro(ventana, libre, margenesMarco(ventana));
}

// Set on a dialog from the end of its showing (when it has its place: its own, or
// the one Qt centres it on) until it hides.
constexpr char kColocada[] = "vkColocadaEnPantalla";

class AjusteAlMostrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::Show && tipo != QEvent::ShowToParent && tipo != QEvent::Hide && tipo != QEvent::Move &&
            tipo != QEvent::Resize)
            return false;
        if (evento->spontaneous() || !objeto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objeto);
        if (!w->isWindow() || !qobject_cast<QDialog*>(w) || w->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        switch (tipo) {
        case QEvent::Show: caberEnPantalla(*w); break;
        // A dialog Qt placed itself (centred over its parent, by its own idea of the
        // frame) is put inside the free area once it has its place.
        case QEvent::ShowToParent:
            w->setProperty(kColocada, true);
            colocarEnPantalla(*w);
            break;
        case QEvent::Hide: w->setProperty(kColocada, QVariant()); break;
        // The window's own code or layout moved or resized it once shown (a layout
        // that grows as the window fills itself): it is put back inside. What the
        // window system reports (the person moving or resizing it) is left as it is.
        default:
            if (w->isVisible() && w->property(kColocada).toBool())
                colocarEnPantalla(*w);
            break;
        }
        return false;
    }
};

}  // namespace

QRect areaLibre(const QWidget& ventana)
{
    QScreen* pantalla = nullptr;
    if (const QWidget* padre = ventana.parentWidget())
        pantalla = padre->window()->screen();
    if (!pantalla)
        pantalla = ventana.screen();
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

QMargins margenesMarco(const QWidget& ventana)
{
    const QRect dentro = ventana.geometry();
    const QRect marco = ventana.frameGeometry();
    if (ventana.isVisible() && marco != dentro)
        return QMargins(dentro.left() - marco.left(), dentro.top() - marco.top(), marco.right() - dentro.right(),
                        marco.bottom() - dentro.bottom());
    return kMarcoUsual;
}

bool caberEnPantalla(QWidget& ventana)
{
    const QRect libre = areaLibre(ventana);
    if (!ventana.isWindow() || libre.isEmpty())
        return false;
    const QMargins m = margenesMarco(ventana);
    const QSize cabe = libre.marginsRemoved(m).size();
    const QSize tam = ventana.size();
    if (tam.width() <= cabe.width() && tam.height() <= cabe.height())
        return ventana.testAttribute(Qt::WA_Moved) && ponerDentro(ventana, libre, m);
    if (QLayout* l = ventana.layout())
        l->activate();
    const QSize minimo = ventana.minimumSizeHint().expandedTo(ventana.minimumSize());
    if (minimo.width() > cabe.width() || minimo.height() > cabe.height())
        ponerEnDesplazable(ventana);
    ventana.resize(tam.boundedTo(cabe));
    // A window placed by its own code is put back inside the free area; a dialog
    // that was not is centred there as it shows.
    if (ventana.testAttribute(Qt::WA_Moved))
        ponerDentro(ventana, libre, m);
    return true;
}

void instalarAjustePantalla()
{
    static QPointer<AjusteAlMostrar> filtro;
    if (filtro || !qApp)
        return;
    filtro = new AjusteAlMostrar(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace vk
