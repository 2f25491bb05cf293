#pragma once
// The windows the tests of a statement's wait watch: a window of the program that
// counts its paints, and a long job's window (a box with the focus and a moving
// bar) whose box and Escape must take nothing while the waiting window is over it;
// a timer of the program's, which must not beat while a statement waits; and the
// session's time-out taken off, as a long job does.
#include "Mantenimiento.h"

#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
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

// Beats every 20 ms from its construction: `latidos` counts the beats.
class Latido {
public:
    int latidos = 0;

    Latido()
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { ++latidos; });
        reloj_.start(20);
    }

private:
    QTimer reloj_;
};

// While it lives, and only when `activo`, the session has no time-out (a long job's
// AmpliarTiempoEspera(0)); the profile's 60 seconds come back at its end.
class SinTiempoEspera {
public:
    explicit SinTiempoEspera(bool activo = true) : activo_(activo)
    {
        if (activo_)
            AmpliarTiempoEspera(0);
    }
    ~SinTiempoEspera()
    {
        if (activo_)
            AmpliarTiempoEspera(60);
    }
    SinTiempoEspera(const SinTiempoEspera&) = delete;
    SinTiempoEspera& operator=(const SinTiempoEspera&) = delete;

private:
    bool activo_;
};

}  // namespace vk::prueba
