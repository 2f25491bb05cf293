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
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcutEvent>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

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

// Every menu of the window's menu bar and every submenu, as the keyboard goes
// through them: in each menu no two items take one access key (an item not enabled
// counts, for it takes its key once it is), and each enabled item with a key is
// reached by it at the first press, its way there pressed as a person would (Alt
// and the menu bar's key, then the key of each submenu on the way): a submenu
// opens, any other item is chosen, and nothing else happens. Each fault as
// "Utilidades › D: «&Depurar información», «Recalcular &Dosis aplicadas»" or
// "Utilidades › Recalcular &Dosis aplicadas: Alt+U, D abre «&Depurar información»";
// empty when there is none. The window must be the active one. The items are
// chosen for real: the caller keeps their own reactions from running (disconnects
// them), and the menus are closed again after each press.
inline QStringList teclasMenus(QWidget* ventana, QMenuBar* barra)
{
    if (QApplication::activeWindow() != ventana->window())
        return {QStringLiteral("la ventana no es la activa")};
    const auto sinAmpersand = [](QString t) { return t.remove(u'&'); };
    const auto teclaDe = [](const QAction* a) {
        const QKeySequence k = QKeySequence::mnemonic(a->text());
        return k.isEmpty() ? 0 : k[0].key();
    };
    const auto nombreTecla = [](int tecla) { return QKeySequence(tecla).toString(); };
    struct Item {
        QAction* accion;
        QList<QAction*> camino;  // the menus above it, from the menu bar's down
    };
    QList<Item> items;
    QStringList faltas;
    // The items of a menu and of its submenus, with their shared keys.
    std::function<void(const QList<QAction*>&, const QList<QAction*>&)> recorrer =
        [&](const QList<QAction*>& acciones, const QList<QAction*>& camino) {
            QStringList ruta;
            for (QAction* m : camino)
                ruta.append(sinAmpersand(m->text()));
            QMap<int, QStringList> usos;
            for (QAction* a : acciones) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                items.append({a, camino});
                if (const int k = teclaDe(a))
                    usos[k].append(u'«' + a->text() + u'»');
                if (a->menu()) {
                    QList<QAction*> debajo = camino;
                    debajo.append(a);
                    recorrer(a->menu()->actions(), debajo);
                }
            }
            for (auto it = usos.cbegin(); it != usos.cend(); ++it)
                if (it->size() > 1)
                    faltas.append((ruta.isEmpty() ? QStringLiteral("barra de menús") : ruta.join(QStringLiteral(" › "))) +
                                  QStringLiteral(" › ") + nombreTecla(it.key()) + QStringLiteral(": ") +
                                  it->join(QStringLiteral(", ")));
        };
    recorrer(barra->actions(), {});

    // What each press leads to: the menu open on top, and the items chosen.
    QList<QAction*> elegidas;
    QList<QMetaObject::Connection> conexiones;
    for (const Item& it : std::as_const(items))
        if (!it.accion->menu())
            conexiones.append(QObject::connect(it.accion, &QAction::triggered, barra,
                                               [&elegidas, a = it.accion] { elegidas.append(a); }));
    const auto abierto = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    const auto cerrar = [&] {
        for (int i = 0; i < 16 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        // The menu bar keeps the keyboard after its menu closes; Escape hands it back.
        if (QApplication::focusWidget() == barra)
            QTest::keyClick(barra, Qt::Key_Escape);
        // The test platform may hand the activation to the closed menu late: it goes back.
        QTest::qWait(20);
        QApplication::setActiveWindow(ventana->window());
        QTest::qWaitFor([&] { return QApplication::activeWindow() == ventana->window(); }, 1000);
    };
    // What the press did, in the menu it was pressed in (none: the menu bar).
    const auto describirEfecto = [&](QMenu* donde) -> QString {
        QStringList r;
        for (QAction* a : std::as_const(elegidas))
            r.append(QStringLiteral("elige «") + a->text() + u'»');
        if (QMenu* m = abierto()) {
            if (m != donde)
                r.append(QStringLiteral("abre «") + m->title() + u'»');
            else if (m->activeAction())
                r.append(QStringLiteral("solo marca «") + m->activeAction()->text() + u'»');
            else
                r.append(QStringLiteral("deja abierto «") + m->title() + u'»');
        }
        return r.isEmpty() ? QStringLiteral("no hace nada") : r.join(QStringLiteral(" y "));
    };
    for (const Item& it : std::as_const(items)) {
        QAction* a = it.accion;
        const int tecla = teclaDe(a);
        bool alcanzable = tecla != 0 && a->isEnabled();
        for (QAction* m : it.camino)
            alcanzable = alcanzable && m->isEnabled() && teclaDe(m) != 0;
        if (!alcanzable)
            continue;
        QStringList ruta, pulsadas;
        for (QAction* m : it.camino)
            ruta.append(sinAmpersand(m->text()));
        ruta.append(a->text());
        const QString nombre = ruta.join(QStringLiteral(" › "));
        elegidas.clear();
        bool llego = true;
        QList<QAction*> pasos = it.camino;
        pasos.append(a);
        for (int i = 0; i < pasos.size() && llego; ++i) {
            QAction* paso = pasos[i];
            const int k = teclaDe(paso);
            QMenu* donde = abierto();
            if (i == 0) {
                QWidget* foco = QApplication::focusWidget();
                QTest::keyClick(foco && foco->window() == ventana->window() ? foco : ventana, Qt::Key(k),
                                Qt::AltModifier);
                pulsadas.append(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(k))).toString());
            } else {
                QTest::keyClick(donde ? static_cast<QWidget*>(donde) : ventana, Qt::Key(k));
                pulsadas.append(nombreTecla(k));
            }
            const bool ultimo = i == pasos.size() - 1;
            if (paso->menu()) {
                llego = QTest::qWaitFor([&] { return abierto() == paso->menu(); }, 1000) && elegidas.isEmpty();
            } else {
                llego = QTest::qWaitFor([&] { return !elegidas.isEmpty(); }, 1000);
                // Whatever else the press does comes at once with it.
                QCoreApplication::processEvents();
                llego = llego && elegidas == QList<QAction*>{paso} && !abierto();
            }
            if (!llego)
                faltas.append(nombre + QStringLiteral(": ") + pulsadas.join(QStringLiteral(", ")) + u' ' +
                              describirEfecto(donde) + (ultimo ? QString() : QStringLiteral(" en el camino")));
        }
        cerrar();
    }
    for (const QMetaObject::Connection& c : std::as_const(conexiones))
        QObject::disconnect(c);
    return faltas;
}

}  // namespace vk::prueba
