#pragma once
// A user at the program's own file dialog, for tests that drive the real one.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QList>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeView>
#include <QWindow>

namespace vk::prueba {

// A user at the program's own file dialog and at the question boxes over it, step
// by step: each step waits until a window of its kind is the modal one on top, then
// acts on it. A dialog left open with no step for it is cancelled after a while, so
// that a test fails instead of waiting for ever.
class UsuarioDialogos : public QObject {
public:
    UsuarioDialogos() { reloj_ = startTimer(20); }
    // How the dialog is accepted: Enter in the name box, or a click on its Guardar
    // button.
    enum class Aceptar { Intro, Guardar };
    // How a kind of file is chosen in the dialog's list of kinds: with the arrow keys
    // on the closed list, or in the list opened (Alt+Down, the arrow keys, Enter),
    // where the kind shown can be chosen again.
    enum class Lista { Flechas, Abierta };
    // In the file dialog: the filter number `filtro` chosen with the arrow keys (-1:
    // the one shown), `nombre` typed over the name box, then Enter (or Guardar).
    void escribir(const QString& nombre, int filtro = -1, Aceptar aceptar = Aceptar::Intro)
    {
        pasos_.enqueue({nombre, filtro, {}, Lista::Flechas, aceptar, QMessageBox::NoButton});
    }
    // The same, with the box's text selected and typed over, as a user does who
    // never empties the box first: Qt's list then holds no folder selected while the
    // box was empty.
    void escribirEncima(const QString& nombre)
    {
        pasos_.enqueue({nombre, -1, {}, Lista::Flechas, Aceptar::Intro, QMessageBox::NoButton, false});
    }
    // In the file dialog: `nombre` typed over the name box unless it is null (the
    // name the dialog proposed stays), then the kinds `tipos` chosen one after
    // another, each as `lista` says, with what the box holds after each choice noted
    // in `vistos`; then Enter (or Guardar).
    void elegirTipos(const QString& nombre, const QList<int>& tipos, Lista lista = Lista::Flechas,
                     Aceptar aceptar = Aceptar::Intro)
    {
        pasos_.enqueue({nombre, -1, tipos, lista, aceptar, QMessageBox::NoButton});
    }
    // In a question box: the button `boton` clicked.
    void responder(QMessageBox::StandardButton boton)
    {
        pasos_.enqueue({QString(), -1, {}, Lista::Flechas, Aceptar::Intro, boton});
    }
    // In a message box: the key `tecla` pressed where the box has its focus (Enter
    // takes its default button).
    void pulsar(Qt::Key tecla)
    {
        pasos_.enqueue({QString(), -1, {}, Lista::Flechas, Aceptar::Intro, QMessageBox::NoButton, true, tecla});
    }
    qsizetype pendientes() const { return pasos_.size(); }
    // The boxes answered: their text, and their buttons' texts joined by "/".
    QStringList preguntas;
    QStringList botones;
    // What the name box held when each step in the file dialog found it, and after
    // each kind of file chosen.
    QStringList encontrados;
    QStringList vistos;
    // What the dialog's list showed as each step in it was accepted: the names, and
    // the names or other texts of it its columns cut short (name: text).
    QList<QStringList> listados;
    QList<QStringList> recortados;
    // The window each box answered stood over, as the window manager is told it
    // (the box's transient parent), or none: a box of no window is the whole
    // program's, and closing it leaves the window manager to choose which window
    // comes in front.
    QList<QPointer<QWindow>> duenos;
    bool cancelado = false;

protected:
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() != reloj_)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (pasos_.isEmpty() || !actuar(modal)) {
            if (++esperas_ > 250) {
                cancelado = true;
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
            }
            return;
        }
        esperas_ = 0;
    }

private:
    struct Paso {
        QString nombre;
        int filtro;
        QList<int> tipos;
        Lista lista;
        Aceptar aceptar;
        QMessageBox::StandardButton boton;
        bool vaciar = true;  // the box emptied before the name is typed
        Qt::Key tecla = Qt::Key_unknown;
    };
    // The kind number `tipo` made the one shown, as `lista` says.
    static void elegir(QComboBox* tipos, int tipo, Lista lista)
    {
        const auto mover = [tipos, tipo](QWidget* donde) {
            for (int i = 0; i < tipos->count() && tipos->currentIndex() != tipo; ++i)
                QTest::keyClick(donde, tipos->currentIndex() < tipo ? Qt::Key_Down : Qt::Key_Up);
        };
        if (lista == Lista::Flechas) {
            mover(tipos);
            return;
        }
        QTest::keyClick(tipos, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* vista = tipos->view();
        if (!QTest::qWaitForWindowExposed(vista->window()))
            return;
        for (int i = 0; i < tipos->count() && vista->currentIndex().row() != tipo; ++i)
            QTest::keyClick(vista, vista->currentIndex().row() < tipo ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(vista, Qt::Key_Return);
    }
    // Typed key by key, as a keyboard does, letters beyond ASCII too.
    static void teclear(QWidget* caja, const QString& texto)
    {
        for (const QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(caja, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    bool actuar(QWidget* modal)
    {
        const Paso paso = pasos_.head();
        if (paso.boton != QMessageBox::NoButton || paso.tecla != Qt::Key_unknown) {
            auto* caja = qobject_cast<QMessageBox*>(modal);
            if (!caja)
                return false;
            pasos_.dequeue();
            preguntas << caja->text();
            QStringList textos;
            for (QAbstractButton* b : caja->buttons())
                textos << b->text().remove(u'&');
            botones << textos.join(u'/');
            duenos << QPointer<QWindow>(caja->windowHandle() ? caja->windowHandle()->transientParent() : nullptr);
            if (paso.tecla != Qt::Key_unknown) {
                QWidget* foco = QApplication::focusWidget();
                QTest::keyClick(foco && foco->window() == caja ? foco : caja, paso.tecla);
            } else if (QAbstractButton* b = caja->button(paso.boton)) {
                b->click();
            }
            return true;
        }
        auto* dialogo = qobject_cast<QFileDialog*>(modal);
        auto* caja = dialogo ? dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!caja)
            return false;
        // A user types into the window that has the keyboard: Qt's dialog reads the
        // name box as typed into only then (its list keeps a selection otherwise).
        if (!dialogo->isActiveWindow()) {
            dialogo->activateWindow();
            return false;
        }
        pasos_.dequeue();
        encontrados << caja->text();
        auto* tipos = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (paso.filtro >= 0 && tipos)
            elegir(tipos, paso.filtro, Lista::Flechas);
        if (!paso.nombre.isNull()) {
            caja->setFocus();
            caja->selectAll();
            if (paso.vaciar)
                QTest::keyClick(caja, Qt::Key_Delete);
            teclear(caja, paso.nombre);
            // The list of names that start like the one typed is not what is tested here.
            if (QCompleter* c = caja->completer(); c && c->popup())
                c->popup()->hide();
        }
        for (const int tipo : paso.tipos) {
            if (!tipos)
                break;
            tipos->setFocus();
            elegir(tipos, tipo, paso.lista);
            vistos << caja->text();
        }
        caja->setFocus();
        // Enter after this turn: a question it opens runs a loop of its own, where the
        // next step finds it.
        if (paso.aceptar == Aceptar::Intro)
            QTimer::singleShot(0, caja, [this, dialogo, caja, tipos = !paso.tipos.isEmpty()] {
                anotarLista(dialogo, tipos);
                QTest::keyClick(caja, Qt::Key_Return);
            });
        else
            QTimer::singleShot(0, dialogo, [this, dialogo, tipos = !paso.tipos.isEmpty()] {
                anotarLista(dialogo, tipos);
                if (auto* botones = dialogo->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
                    if (QPushButton* guardar = botones->button(QDialogButtonBox::Save))
                        QTest::mouseClick(guardar, Qt::LeftButton);
            });
        return true;
    }
    void anotarLista(QFileDialog* dialogo, bool tipos)
    {
        // The list sorts and filters anew for a kind chosen at its next turns (a wait
        // elsewhere would let the list of names that start like the one typed come
        // up again, and take the Enter).
        if (tipos)
            QTest::qWait(100);
        QStringList nombres, cortos;
        if (auto* vista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView")); vista && vista->model()) {
            const QAbstractItemModel* m = vista->model();
            for (int i = 0; i < m->rowCount(vista->rootIndex()); ++i) {
                nombres << m->index(i, 0, vista->rootIndex()).data().toString();
                for (int c = 0; c < m->columnCount(vista->rootIndex()); ++c) {
                    const QModelIndex x = m->index(i, c, vista->rootIndex());
                    if (!vista->isColumnHidden(c) && vista->columnWidth(c) < vista->sizeHintForIndex(x).width())
                        cortos << nombres.last() + QStringLiteral(": ") + x.data().toString();
                }
            }
        }
        listados << nombres;
        recortados << cortos;
    }
    QQueue<Paso> pasos_;
    int reloj_ = 0;
    int esperas_ = 0;
};

}  // namespace vk::prueba
