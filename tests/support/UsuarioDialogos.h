#pragma once
// A user at the program's own file dialog, for tests that drive the real one.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

namespace vk::prueba {

// A user at the program's own file dialog and at the question boxes over it, step
// by step: each step waits until a window of its kind is the modal one on top, then
// acts on it. A dialog left open with no step for it is cancelled after a while, so
// that a test fails instead of waiting for ever.
class UsuarioDialogos : public QObject {
public:
    UsuarioDialogos() { reloj_ = startTimer(20); }
    // In the file dialog: the filter number `filtro` chosen with the arrow keys (-1:
    // the one shown), `nombre` typed over the name box, then Enter.
    void escribir(const QString& nombre, int filtro = -1) { pasos_.enqueue({nombre, filtro, QMessageBox::NoButton}); }
    // In a question box: the button `boton` clicked.
    void responder(QMessageBox::StandardButton boton) { pasos_.enqueue({QString(), -1, boton}); }
    // In a message box: the key `tecla` pressed where the box has its focus (Enter
    // takes its default button).
    void pulsar(Qt::Key tecla) { pasos_.enqueue({QString(), -1, QMessageBox::NoButton, tecla}); }
    qsizetype pendientes() const { return pasos_.size(); }
    // The boxes answered: their text, and their buttons' texts joined by "/".
    QStringList preguntas;
    QStringList botones;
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
        QMessageBox::StandardButton boton;
        Qt::Key tecla = Qt::Key_unknown;
    };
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
        pasos_.dequeue();
        if (paso.filtro >= 0) {
            auto* tipos = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; tipos && i < tipos->count() && tipos->currentIndex() < paso.filtro; ++i)
                QTest::keyClick(tipos, Qt::Key_Down);
        }
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, paso.nombre);
        // The list of names that start like the one typed is not what is tested here.
        if (QCompleter* c = caja->completer(); c && c->popup())
            c->popup()->hide();
        // Enter after this turn: a question it opens runs a loop of its own, where the
        // next step finds it.
        QTimer::singleShot(0, caja, [caja] { QTest::keyClick(caja, Qt::Key_Return); });
        return true;
    }
    QQueue<Paso> pasos_;
    int reloj_ = 0;
    int esperas_ = 0;
};

}  // namespace vk::prueba
