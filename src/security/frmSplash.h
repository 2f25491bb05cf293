#pragma once
// The login window: the gate between start-up and work. It checks the database's
// version, reloads the process tables when they are incomplete, accepts a built-in
// account or an account of Usuarios, claims the account's on-line flag and sets the
// login globals that every other window reads.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class frmSplash;
}

namespace vk {

// Failed password attempts of the run; the third ends the program.
extern int gIntentosLogin;

// Windows of other parts of the program that the login hands over to. Each is
// shown modally by whoever installs it; one that is not installed is passed over.
struct VentanasLogin {
    // The batch update of ages and adequate schedules, offered once a month.
    std::function<void(QWidget*)> actualizarEdadesEsquemas;
    // The what's-new window, shown while the installation has not suppressed it.
    std::function<void(QWidget*)> loNuevo;
};
VentanasLogin& ventanasLogin();

class frmSplash : public QDialog {
    Q_OBJECT
public:
    enum class Resultado {
        Abierta,    // still waiting
        Aceptado,   // a login was accepted: the main window comes next
        Cerrado,    // "&Cerrar": the program ends
        Terminado   // the version gate, a missing master-file folder or the third
                    // failed password: the program ends
    };

    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    Resultado resultado() const { return resultado_; }
    // The text for the first panel of the main window's status bar ("" for none).
    const QString& textoEstado() const { return textoEstado_; }

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdUpdate_Click();
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void txtLogin_GotFocus();
    void txtNombreUsuario_LostFocus();
    bool probarNombre(const QString& ubicacion);
    bool cuentaInicialPermitida(const QString& ubicacion);
    void mostrarMotor();
    void fallaClave();
    void terminar();
    bool reclamarEnLinea(const QString& nombre);
    void ofrecerActualizacion();
    void mostrarLoNuevo();
    void seleccionar(QLineEdit* caja);

    std::unique_ptr<Ui::frmSplash> ui;
    Resultado resultado_ = Resultado::Abierta;
    QString textoEstado_;
    bool mostrada_ = false;
};

// Shows the login window modally; true when a login was accepted. `textoEstado`
// receives the text for the main window's status bar.
// An accepted login is followed by ofrecerFijarClavesIncorporadas.
bool IngresarAlSistema(QString* textoEstado = nullptr);

// After a login is accepted, with the login window closed: when the account is an
// active system user of the administrator profile, the database holds no password for
// a built-in account (none was ever brought in) and the database's administrator has
// authorized setting them (a row in tblAutorizacionClaves), asks whether to set them
// and, if so, opens the installation-data window to type them. Nothing for any other
// account, nor without that authorization.
void ofrecerFijarClavesIncorporadas();

}  // namespace vk
