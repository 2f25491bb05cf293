#pragma once
// The window shown while the program connects to the database server: it names
// the server ("host:puerto") and the database, moves a busy bar, tells how long the
// wait may still last, and offers "&Cancelar" (Escape and closing it cancel too).
// Through it an attempt that a server leaves unanswered neither freezes the program
// nor stops the user from giving up.
#include "Conexion.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vk {

class VentanaConexion : public QDialog {
    Q_OBJECT
public:
    explicit VentanaConexion(const ParametrosConexion& p, QWidget* padre = nullptr);
    // The end of the wait, for the time still shown.
    void fijarPlazo(QDeadlineTimer plazo);

private:
    void mostrarResta();
    QLabel* lblServidor_;
    QLabel* lblEspera_;
    QProgressBar* barEspera_;
    QPushButton* cmdCancelar_;
    QDeadlineTimer plazo_;
    QTimer reloj_;
};

// While an object lives, every attempt to connect to the server made on the
// interface thread waits in an event loop on the server's socket: the program stays
// painted, and after a short while (a server that answers at once shows nothing)
// VentanaConexion comes up, modal, until the attempt ends; its "Cancelar" ends the
// attempt at once ("Se canceló la conexión con el servidor"). Elsewhere the plain
// wait holds: on a long job's worker (its window is served meanwhile), on the
// interface thread while a job runs or a transaction is open (nothing may run there
// then), and without a window system. Every way out of an attempt leaves no loop,
// timer, notifier or window behind.
class EsperaConexionEnVentana {
public:
    EsperaConexionEnVentana();
    ~EsperaConexionEnVentana();
    EsperaConexionEnVentana(const EsperaConexionEnVentana&) = delete;
    EsperaConexionEnVentana& operator=(const EsperaConexionEnVentana&) = delete;
    // How long an attempt waits before its window comes up.
    static constexpr int kRetardoVentanaMs = 300;
};

}  // namespace vk
