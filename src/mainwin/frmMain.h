#pragma once
// The main window: the one frame of the program, from whose menus and toolbar
// every task window opens (modally, over it). Its start sequence runs once, after
// the login and before the window first shows; closing it runs the exit sequence,
// which ends the program.
//
// Menus and toolbar are made from the tables of MenuPrincipal.h. Menu items are
// enabled once, at the start, by the rights of the user's profile; an item whose
// window is not part of this build stays disabled. Toolbar buttons test the right
// to open on every click and refuse in silence.
#include "MenuPrincipal.h"

#include <QHash>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;

namespace vk {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* padre = nullptr);
    ~frmMain() override;

    // The main window after a login: the status text the login left, then the
    // start sequence.
    static frmMain* crear(const QString& textoEstado);

    // The start sequence: version and caption, menu rights, the login's log line,
    // engine label, window bounds from the user's settings, the program's regional
    // formats and, while it is due, the what's-new window.
    void MDIForm_Load();

    // Panel 1 of the status bar: who is working (written by the login).
    void fijarTextoEstado(const QString& texto);
    QString textoEstado() const;

    QAction* accion(const QString& control) const;  // menu item or menu, by control name
    QMenu* menu(const QString& control) const;
    QAction* botonBarra(int indice) const;
    QToolBar* ssTppal() const { return ssTppal_; }
    QStatusBar* sbStatusBar() const;
    QLabel* lblMensajes() const { return lblMensajes_; }
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }

    // Runs a menu item as a click on it does; false when the item is unknown or
    // disabled (nothing runs then).
    bool ejecutarItem(const QString& control);

    // Whether the user's profile may open the process (logAbrir); a database
    // failure is reported and refuses.
    bool Permitido_Abrir_frm(const QString& codProceso);

    // Bounds in twips as the settings keep them, in the order left, top, width, height.
    static QRect limitesGuardados(bool* ok = nullptr, QString* claveErronea = nullptr);

    // The last run of the batch update of adequate schedules: date and time of the
    // latest row, by date and then time; nothing when none is recorded (*ok false
    // on a database failure).
    static std::optional<std::pair<QString, QString>> UltimaEjecucionEsquemas(bool* ok = nullptr);

    bool salidaEjecutada() const { return salidaEjecutada_; }

public slots:
    void ssTppal_ButtonClick(int indice);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construirMenus();
    void construirBarra();
    void construirFondo();
    void construirEstado();
    void HabilitarMenus();
    void MDIForm_Unload();
    void guardarLimites();

    bool ejecutar(const ItemMenu& item, bool guardiaHecha);
    bool pasaGuardia(const ItemMenu& item);
    bool abrirVentana(const ItemMenu& item);
    void Salir();
    void Compactar();
    void Ayuda(const QString& pagina);
    void PaginasWeb();
    bool EsquemasAdecuados();

    QHash<QString, QAction*> acciones_;
    QHash<QString, QMenu*> menus_;
    QHash<int, QAction*> botones_;
    QMdiArea* mdiArea_ = nullptr;
    QWidget* fondo_ = nullptr;
    QToolBar* ssTppal_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lbl_Motor_ = nullptr;
    QLabel* lblMensajes_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QProgressBar* barraEstado_ = nullptr;
    QLabel* panelEstado_ = nullptr;
    QLabel* panelFecha_ = nullptr;
    QLabel* panelHora_ = nullptr;
    QTimer* reloj_ = nullptr;
    bool salidaEjecutada_ = false;
};

}  // namespace vk
