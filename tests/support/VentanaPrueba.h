#pragma once
// Helpers for window tests: find controls by objectName, type into them, click.
#include "MensajesGuionados.h"
#include "TrabajoLargo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace vk::prueba {

template <typename T>
T* control(QWidget* ventana, const QString& nombre)
{
    T* c = ventana->findChild<T*>(nombre);
    if (!c)
        qWarning("No existe el control %s", qPrintable(nombre));
    return c;
}

// Whether this run's event dispatcher lets a long job hold Qt's queue of posted
// events (Qt's GLib one, Linux's unless QT_NO_GLIB is set); elsewhere the job's
// loop keeps what waits in a list of its own.
inline bool debeRetenerCola()
{
#ifdef Q_OS_LINUX
    return qEnvironmentVariableIsEmpty("QT_NO_GLIB");
#else
    return false;
#endif
}

// Replaces the text of a box the way a user does: focus, select all, type.
inline void escribir(QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    QTest::keyClicks(caja, texto);
}

inline void clic(QAbstractButton* boton)
{
    QTest::mouseClick(boton, Qt::LeftButton);
}

// Presses Alt+`tecla` where the focus is (or on the window), the way a user
// reaches a button by its underlined letter: no focus moves. Waits until the
// button the shortcut names has finished its click.
inline void atajo(QWidget* ventana, Qt::Key tecla)
{
    QAbstractButton* destino = nullptr;
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->shortcut() == QKeySequence(Qt::ALT | tecla))
            destino = b;
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == ventana->window() ? foco : ventana, tecla, Qt::AltModifier);
    if (destino)
        QTRY_VERIFY(!destino->isDown());
}

// The same, for the shortcut of a given button.
inline void atajo(QWidget* ventana, QAbstractButton* boton)
{
    QWidget* foco = QApplication::focusWidget();
    QTest::keySequence(foco && foco->window() == ventana->window() ? foco : ventana, boton->shortcut());
    QTRY_VERIFY(!boton->isDown());
}

// Enter in the box that has the focus.
inline void enter(QWidget* ventana)
{
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == ventana->window() ? foco : ventana, Qt::Key_Return);
}

// Chooses the item whose text is `texto`; false when there is none.
inline bool elegir(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i < 0)
        return false;
    lista->setCurrentIndex(i);
    return true;
}

// Chooses a name in a list with the mouse: a click opens its list (on its arrow, in
// a list one can type into), a click on the item closes it; the focus stays in the
// list until another control is clicked.
inline void elegirConRaton(QWidget* ventana, QComboBox* c, const QString& texto)
{
    // the click first leaves the control in hand, whose leave step may refill this list
    if (c->isEditable())
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 6, c->height() / 2));
    else
        QTest::mouseClick(c, Qt::LeftButton);
    QAbstractItemView* vista = c->view();
    QTRY_VERIFY(vista->isVisible());
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    const QModelIndex m = vista->model()->index(i, 0);
    vista->scrollTo(m);
    // a release this soon after the click that opened the list would count as part of it
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(m).center());
    QTRY_VERIFY(!vista->isVisible());
    // the test platform does not give the activation back by itself
    QApplication::setActiveWindow(ventana);
    QCoreApplication::processEvents();
    QCOMPARE(c->currentText(), texto);
}

// Chooses a name in a list from the keyboard: the arrows until it shows it.
inline void elegirConFlechas(QComboBox* c, const QString& texto)
{
    c->setFocus(Qt::TabFocusReason);
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    const Qt::Key flecha = c->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up;
    for (int n = 0; n <= c->count() && c->currentIndex() != i; ++n)
        QTest::keyClick(c, flecha);
    QCOMPARE(c->currentText(), texto);
}

// A window of type W made with the given arguments, shown and made active (its
// shortcuts need an active window), with its controls found by name.
template <class W>
struct Abierta {
    std::unique_ptr<W> w;
    template <class... A>
    explicit Abierta(A&&... a) : w(std::make_unique<W>(std::forward<A>(a)...))
    {
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
    }
    QLineEdit* caja(const char* n) const { return control<QLineEdit>(w.get(), QLatin1String(n)); }
    QComboBox* lista(const char* n) const { return control<QComboBox>(w.get(), QLatin1String(n)); }
    QTableWidget* grid(const char* n) const { return control<QTableWidget>(w.get(), QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    QCheckBox* marca(const char* n) const { return control<QCheckBox>(w.get(), QLatin1String(n)); }
};

// The option buttons, check boxes and labels shown in `ventana` that are drawn
// smaller than they need, or cut by the edge of what holds them, each with its
// size and what it needs; empty when nothing is clipped.
inline QStringList controlesApretados(QWidget* ventana)
{
    QStringList r;
    const auto revisar = [&](QWidget* w, const QSize& necesita) {
        if (!w->isVisibleTo(ventana))
            return;
        const QWidget* padre = w->parentWidget();
        if (w->width() >= necesita.width() && w->height() >= necesita.height() &&
            padre->rect().contains(w->geometry()))
            return;
        r << QStringLiteral("%1 %2x%3 en %4x%5 (necesita %6x%7)")
                 .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                 .arg(w->width())
                 .arg(w->height())
                 .arg(padre->width())
                 .arg(padre->height())
                 .arg(necesita.width())
                 .arg(necesita.height());
    };
    for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
            revisar(b, b->sizeHint());
    for (QLabel* l : ventana->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            revisar(l, l->wordWrap() ? QSize(l->minimumSizeHint().width(), l->heightForWidth(l->width()))
                                     : l->sizeHint());
    return r;
}

// What a progress bar showed each time it was painted while visible (during a long
// job the window thread paints it as the job reports), with the window's caption,
// the controls of the window clipped and whether a long job ran at that moment; and
// what it was each time the window's caption changed (a job's caption comes after
// the reports it gave before it, so each step's caption finds the bar as the step
// left it).
struct PinturaBarra {
    QString titulo;
    int minimo = 0, maximo = 0, valor = 0;
    QStringList apretados;
    bool visible = true;
    bool enTrabajo = false;
    bool ocupada() const { return minimo == 0 && maximo == 0; }
};
class VigiaBarra : public QObject {
public:
    explicit VigiaBarra(QProgressBar* barra) : barra_(barra)
    {
        barra->installEventFilter(this);
        barra->window()->installEventFilter(this);
    }
    QList<PinturaBarra> pinturas;
    QList<PinturaBarra> titulos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == barra_ && evento->type() == QEvent::Paint && barra_->isVisible())
            pinturas << estado();
        if (objeto == barra_->window() && evento->type() == QEvent::WindowTitleChange)
            titulos << estado();
        return false;
    }

private:
    PinturaBarra estado() const
    {
        return {barra_->window()->windowTitle(), barra_->minimum(), barra_->maximum(), barra_->value(),
                controlesApretados(barra_->window()), barra_->isVisible(), trabajoLargoEnCurso()};
    }
    QProgressBar* barra_;
};

// A window's bar through the compaction the window offers after its run: what it
// showed from the compaction's question on, and the boxes shown over it meanwhile.
class VigiaCompactacion {
public:
    VigiaCompactacion(QProgressBar* barra, MensajesGuionados& mensajes, const QString& pregunta)
        : barra_(barra), vigia_(barra), mensajes_(mensajes)
    {
        mensajes.alMostrar = [this, pregunta](const QString& texto) {
            if (texto == pregunta)
                desdePregunta_ = vigia_.pinturas.size();
            if (barra_->isVisible())
                conBarra_ << texto;
        };
    }
    ~VigiaCompactacion() { mensajes_.alMostrar = {}; }
    VigiaCompactacion(const VigiaCompactacion&) = delete;
    VigiaCompactacion& operator=(const VigiaCompactacion&) = delete;

    // Empty when the question came, the bar was painted busy while the compaction
    // ran, inside its job and with nothing of the window clipped, no box showed
    // over it and it ended hidden; otherwise what went wrong.
    QString falta() const
    {
        if (desdePregunta_ < 0)
            return QStringLiteral("no se preguntó por la compactación");
        const QList<PinturaBarra> compactacion = vigia_.pinturas.mid(desdePregunta_);
        if (compactacion.isEmpty())
            return QStringLiteral("la barra no se vio durante la compactación");
        for (const PinturaBarra& p : compactacion) {
            if (!p.enTrabajo)
                return QStringLiteral("la barra se pintó fuera del proceso");
            if (!p.ocupada())
                return QStringLiteral("la barra contaba: %1 a %2").arg(p.minimo).arg(p.maximo);
            if (!p.apretados.isEmpty())
                return p.apretados.join(u'\n');
        }
        if (!conBarra_.isEmpty())
            return QStringLiteral("cajas sobre la barra: ") + conBarra_.join(u'\n');
        if (barra_->isVisible())
            return QStringLiteral("la barra quedó a la vista");
        return {};
    }

private:
    QProgressBar* barra_;
    VigiaBarra vigia_;
    MensajesGuionados& mensajes_;
    qsizetype desdePregunta_ = -1;
    QStringList conBarra_;
};

// The ranges and values a bar was painted with (from 0), for a long job's worker
// to wait on: the job goes on only once the window has shown what it reported, so
// that a state the next report would replace is seen all the same.
class PinturasBarra : public QObject {
public:
    explicit PinturasBarra(QProgressBar* barra) : barra_(barra) { barra->installEventFilter(this); }
    // Waits (up to 10 s) for a paint, after the one the last wait found, of that
    // range, and of that value when the bar counts.
    bool esperar(int maximo, int valor)
    {
        std::unique_lock l(m_);
        return cambio_.wait_for(l, std::chrono::seconds(10), [&] {
            for (qsizetype i = desde_; i < vistas_.size(); ++i)
                if (vistas_[i].first == maximo && (maximo == 0 || vistas_[i].second == valor)) {
                    desde_ = i + 1;
                    return true;
                }
            return false;
        });
    }
    // What was painted, in order, a state painted twice running once: "sin cuenta"
    // for a busy bar, else "<value> de <maximum>".
    QStringList vistas()
    {
        std::lock_guard l(m_);
        QStringList r;
        for (const auto& [maximo, valor] : vistas_) {
            const QString v = maximo == 0 ? QStringLiteral("sin cuenta") : QStringLiteral("%1 de %2").arg(valor).arg(maximo);
            if (r.isEmpty() || r.last() != v)
                r << v;
        }
        return r;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == barra_ && e->type() == QEvent::Paint && barra_->minimum() == 0) {
            std::lock_guard l(m_);
            vistas_.append({barra_->maximum(), barra_->value()});
            cambio_.notify_all();
        }
        return false;
    }

private:
    QProgressBar* barra_;
    std::mutex m_;
    std::condition_variable cambio_;
    QList<std::pair<int, int>> vistas_;
    qsizetype desde_ = 0;
};

}  // namespace vk::prueba
