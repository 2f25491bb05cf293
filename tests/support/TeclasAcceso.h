#pragma once
// The access keys (Alt and the underlined letter) of a window: which keys two or
// more controls, tabs or menus in sight take at once. Read from the captions of
// what shows (a control not enabled yet counts, for it takes its key once it is),
// and asked of Qt's shortcut map, which knows every other kind of shortcut too:
// each key is pressed where the focus is, and a key more than one takes is pressed
// again until each of them has been reached, for Qt hands such a key to one at a
// time (the first press moves the focus to a button, the next opens a menu). No
// control acts: the shortcut events are kept from their receivers while it looks.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcutEvent>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace vk::prueba {

namespace detalle_teclas {

// The texts of the object that carry `tecla` as their access key.
inline QStringList textosCon(QObject* o, const QKeySequence& tecla)
{
    QStringList textos;
    const auto ver = [&](const QString& t) {
        if (QKeySequence::mnemonic(t) == tecla)
            textos.append(t);
    };
    if (auto* barra = qobject_cast<QMenuBar*>(o)) {
        for (QAction* a : barra->actions())
            if (a->isVisible())
                ver(a->text());
    } else if (auto* pestanas = qobject_cast<QTabBar*>(o)) {
        for (int i = 0; i < pestanas->count(); ++i)
            ver(pestanas->tabText(i));
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        ver(b->text());
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        ver(l->text());
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        ver(g->title());
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        ver(a->text());
    }
    return textos;
}

inline QString describir(QObject* o, const QKeySequence& tecla)
{
    QString nombre = o->objectName();
    if (nombre.isEmpty())
        nombre = QString::fromLatin1(o->metaObject()->className());
    const QStringList textos = textosCon(o, tecla);
    return textos.isEmpty() ? nombre : nombre + QStringLiteral(" «") + textos.join(QStringLiteral("», «")) + u'»';
}

// Keeps every shortcut event from its receiver and notes who it was for; an
// Alt+key that no shortcut takes is kept from the window's controls too (a box
// would take its letter as typed).
class Escucha : public QObject {
public:
    explicit Escucha(QWidget* ventana) : ventana_(ventana) {}
    struct Entrega {
        QPointer<QObject> receptor;
        int id = 0;
        bool ambiguo = false;
    };
    QList<Entrega> entregas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            auto* s = static_cast<QShortcutEvent*>(e);
            entregas.append({o, s->shortcutId(), s->isAmbiguous()});
            return true;
        }
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            return o->isWidgetType() && static_cast<QWidget*>(o)->window() == ventana_->window() &&
                   k->key() != Qt::Key_Alt && (k->modifiers() & Qt::AltModifier);
        }
        return false;
    }

private:
    QWidget* ventana_;
};

// Every key a text in the window could underline: the letters and digits, and any
// other the window's captions use.
inline QList<int> teclasCandidatas(QWidget* ventana)
{
    QList<int> teclas;
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        teclas.append(k);
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        teclas.append(k);
    QStringList textos;
    for (QObject* o : ventana->findChildren<QObject*>()) {
        for (const char* p : {"text", "title"}) {
            const QVariant v = o->property(p);
            if (v.typeId() == QMetaType::QString)
                textos.append(v.toString());
        }
        if (auto* pestanas = qobject_cast<QTabBar*>(o))
            for (int i = 0; i < pestanas->count(); ++i)
                textos.append(pestanas->tabText(i));
    }
    for (const QString& t : textos) {
        const QKeySequence k = QKeySequence::mnemonic(t);
        if (k.isEmpty())
            continue;
        const int tecla = k[0].key();
        if (!teclas.contains(tecla))
            teclas.append(tecla);
    }
    return teclas;
}

}  // namespace detalle_teclas

// The access keys of the controls, tabs and menus in sight of the window (shown,
// on the tab page that shows), enabled or not: a control not enabled yet takes its
// key once it is. Each key with the controls that take it.
inline QMap<int, QStringList> teclasEnVista(QWidget* ventana)
{
    using namespace detalle_teclas;
    QMap<int, QStringList> usos;
    const auto anotar = [&](QObject* o, const QString& texto) {
        const QKeySequence k = QKeySequence::mnemonic(texto);
        if (!k.isEmpty())
            usos[k[0].key()].append(describir(o, k));
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != ventana->window())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            anotar(b, b->text());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A caption without a control beside it takes no key.
            if (l->buddy())
                anotar(l, l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            anotar(g, g->title());
        } else if (auto* pestanas = qobject_cast<QTabBar*>(w)) {
            QSet<int> vistas;
            for (int i = 0; i < pestanas->count(); ++i) {
                const QKeySequence k = QKeySequence::mnemonic(pestanas->tabText(i));
                if (!k.isEmpty() && pestanas->isTabVisible(i) && !vistas.contains(k[0].key())) {
                    vistas.insert(k[0].key());
                    usos[k[0].key()].append(describir(pestanas, k));
                }
            }
        } else if (auto* barra = qobject_cast<QMenuBar*>(w)) {
            QSet<int> vistas;
            for (QAction* a : barra->actions()) {
                const QKeySequence k = QKeySequence::mnemonic(a->text());
                if (!k.isEmpty() && a->isVisible() && !vistas.contains(k[0].key())) {
                    vistas.insert(k[0].key());
                    usos[k[0].key()].append(describir(barra, k));
                }
            }
        }
    }
    return usos;
}

// The access keys that two or more in sight of the window take at once, each as
// "Alt+A: QMenuBar «&Archivo», cmdCerrar «Cerr&ar»"; empty when none is shared.
// Both by the captions of what is in sight (teclasEnVista) and by what Qt's
// shortcut map hands the key to. The window must be the active one (Qt hands no
// key to another's controls); the focus stays where it is.
inline QStringList teclasRepetidas(QWidget* ventana)
{
    using namespace detalle_teclas;
    if (QApplication::activeWindow() != ventana->window())
        return {QStringLiteral("la ventana no es la activa")};
    QMap<int, QStringList> repetidas;
    const QMap<int, QStringList> usos = teclasEnVista(ventana);
    for (auto it = usos.cbegin(); it != usos.cend(); ++it)
        if (it->size() > 1)
            repetidas.insert(it.key(), *it);
    Escucha escucha(ventana);
    qApp->installEventFilter(&escucha);
    for (const int tecla : teclasCandidatas(ventana)) {
        const auto pulsar = [&] {
            escucha.entregas.clear();
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && foco->window() == ventana->window() ? foco : ventana, Qt::Key(tecla),
                            Qt::AltModifier);
            return escucha.entregas.isEmpty() ? Escucha::Entrega{} : escucha.entregas.first();
        };
        const Escucha::Entrega primera = pulsar();
        if (!primera.receptor || !primera.ambiguo)
            continue;
        // Qt hands the key to each of those that take it in turn, and then starts over.
        QList<Escucha::Entrega> todas{primera};
        for (int i = 0; i < 32; ++i) {
            const Escucha::Entrega otra = pulsar();
            if (!otra.receptor || (otra.receptor == primera.receptor && otra.id == primera.id))
                break;
            todas.append(otra);
        }
        const QKeySequence secuencia(QKeyCombination(Qt::AltModifier, Qt::Key(tecla)));
        QStringList& quienes = repetidas[tecla];
        for (const Escucha::Entrega& e : todas)
            if (e.receptor)
                quienes.append(describir(e.receptor, secuencia));
    }
    qApp->removeEventFilter(&escucha);
    QStringList r;
    for (auto it = repetidas.begin(); it != repetidas.end(); ++it) {
        it->removeDuplicates();
        std::sort(it->begin(), it->end());
        r.append(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(it.key()))).toString() + QStringLiteral(": ") +
                 it->join(QStringLiteral(", ")));
    }
    return r;
}

}  // namespace vk::prueba
