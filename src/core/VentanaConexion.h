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
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vk {

class VentanaConexion : public QDialog {
    Q_OBJECT
public:
    explicit VentanaConexion(const ParametrosConexion& p, QWidget* padre = nullptr);
    // The same window saying `texto` of what it waits for.
    VentanaConexion(const QString& texto, QWidget* padre);
    // The end of the wait, for the time still shown (forever: no limit is shown).
    void fijarPlazo(QDeadlineTimer plazo);
    // With `f` set, Cancelar (Escape, closing) calls it and the window stays up,
    // saying that it cancels, until its owner takes it down.
    void alCancelar(std::function<void()> f) { alCancelar_ = std::move(f); }
    // What the window says of the wait and of a cancel fits a desktop file that
    // another workstation holds, not a server that does not answer.
    void esperaDeArchivo() { deArchivo_ = true; mostrarResta(); }
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void mostrarResta();
    std::function<void()> alCancelar_;
    bool cancelando_ = false;
    bool deArchivo_ = false;
    QLabel* lblServidor_;
    QLabel* lblEspera_;
    QProgressBar* barEspera_;
    QPushButton* cmdCancelar_;
    QDeadlineTimer plazo_;
    QTimer reloj_;
};

// While an object lives, every attempt to connect to the server made on the
// interface thread, and every statement sent to the server from there while no long
// job runs (inside a transaction too), waits in one way. For kRetardoVentanaMs it
// waits on the socket alone, running nothing (a server that answers at once shows
// nothing); then VentanaConexion comes up, modal, and the rest of the wait runs as a
// long job (ejecutarTrabajoLargo) with that window attended: every window stays
// painted while none of the program's own code runs (timers, posted calls and focus
// changes wait until the code that sent the statement, or opened the connection, is
// back in the event loop; other input is dropped).
//
// An attempt's window names the server and the database; its "Cancelar" (Escape,
// closing) ends the attempt at once ("Se canceló la conexión con el servidor"), at
// any moment of it, the name's lookup too. The wait lasts at most the profile's
// time-out.
//
// A statement's window says "Esperando la respuesta del servidor de base de datos
// host:puerto..." and how long the wait may still last. On the desktop engine the
// same window comes up when another workstation holds the database file, saying so
// and naming the file; its Cancelar ends the statement with nothing written. "Cancelar" (Escape,
// closing) asks the server to cancel the statement and says "Cancelando la
// operación en el servidor..."; the statement then fails as cancelled, its open
// transaction undone (Conexion), or, when the server does not answer the cancel
// within a moment, the connection is given up as lost.
//
// A running long job's statements wait the same way on its worker (the session's
// time-out is often lifted there, and a stopped server would otherwise hold the job
// with no way out): for kRetardoVentanaMs on the socket alone, then the job's window
// work brings up the same window over the job's window, modal, attended by the job
// (atenderEnElTrabajo) so that its Cancelar, Escape, Alt+C and closing reach it while
// the job's own window still takes no input; with no time-out in force it says that
// the wait has no limit. Its Cancelar sets the same cancel, so the statement ends the
// same ways (a job's transaction is undone at once: the job then fails, and its
// window says so once it has ended). What the window touches is shared with the
// worker, never on its stack, and the window goes at the job's next turn after the
// wait, before the job ends.
//
// Elsewhere the plain wait holds, with the same bounds (the session's time-out and
// kMargenEsperaMs): a connection attempt on a long job's worker or on the interface
// thread while a job runs, and anything without a window system. Every way out
// leaves no window behind.
class EsperaConexionEnVentana {
public:
    EsperaConexionEnVentana();
    ~EsperaConexionEnVentana();
    EsperaConexionEnVentana(const EsperaConexionEnVentana&) = delete;
    EsperaConexionEnVentana& operator=(const EsperaConexionEnVentana&) = delete;
    // How long an attempt, or a statement, waits before its window comes up.
    static constexpr int kRetardoVentanaMs = 300;
};

// For tests: runs at each turn of a wait once its window is up, a statement's (a
// job's worker's too) or an attempt's to connect, as the wait's window work (on the
// interface thread; it may click or type in the window, and must run no statement).
// An empty one removes it.
void observarEsperaSentencia(std::function<void(VentanaConexion*)> f);

}  // namespace vk
