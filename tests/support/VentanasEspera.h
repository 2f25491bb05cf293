#pragma once
// The windows the tests of a statement's wait watch: a window of the program that
// counts its paints, and a long job's window (a box with the focus and a moving
// bar) whose box and Escape must take nothing while the waiting window is over it.
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace vk::prueba {

class Lienzo final : public QWidget {
public:
    int pintadas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pintadas; }
};

class VentanaTrabajo {
public:
    QDialog dialogo;
    QLineEdit* caja = new QLineEdit(&dialogo);
    int rechazos = 0;  // how often its Escape or closing reached it

    VentanaTrabajo()
    {
        auto* barra = new QProgressBar(&dialogo);
        barra->setRange(0, 0);
        auto* disposicion = new QVBoxLayout(&dialogo);
        disposicion->addWidget(caja);
        disposicion->addWidget(barra);
        QObject::connect(&dialogo, &QDialog::rejected, [this] { ++rechazos; });
    }
    // Shown, in front, its box with the focus.
    bool mostrar()
    {
        dialogo.show();
        if (!QTest::qWaitForWindowExposed(&dialogo))
            return false;
        dialogo.activateWindow();
        caja->setFocus();
        return QTest::qWaitFor([this] { return caja->hasFocus(); });
    }
};

}  // namespace vk::prueba
