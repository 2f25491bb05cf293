#pragma once
// The environment-capture window of a new installation: the institution's name and
// its country, department and municipality. It writes the one row of tblEntornoSis,
// keeping the database version date a new database carries (and writing the
// program's own when the row has none). While the installation settings hold no
// password for a built-in account, it also asks that password (typed twice).
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;

namespace Ui {
class frmCapturaEntorno;
}

namespace vk {

// How the built-in accounts' passwords of a new installation are kept; the
// security part installs it. Without it the window asks no password.
struct ClavesIncorporadasNuevas {
    // True while the installation settings hold no password for that account.
    std::function<bool(bool superusuario)> falta;
    // Keeps the password (only its hash) in the installation settings.
    std::function<bool(bool superusuario, const QString& clave)> guardar;
};
ClavesIncorporadasNuevas& clavesIncorporadasNuevas();

// Shortest password accepted for a built-in account; the login box takes 10.
inline constexpr int kLargoMinimoClaveIncorporada = 6;

class frmCapturaEntorno : public QDialog {
    Q_OBJECT
public:
    explicit frmCapturaEntorno(QWidget* padre = nullptr);
    ~frmCapturaEntorno() override;

private slots:
    void cmdAceptar_Click();
    void cboPais_Click();
    void cboDepto_Click();

private:
    bool llenar(QComboBox* lista, const QString& sql, const QVariantList& valores, const QString& codigo);
    bool grabar();
    bool clavesValidas();
    bool guardarClaves();
    // Says why the window opened and what the installation's place will be.
    void explicar();

    bool pideSuper_ = false;
    bool pideIPS_ = false;

    std::unique_ptr<Ui::frmCapturaEntorno> ui;
    // The row already names its institution: the window asks only for the place the
    // installation was made without.
    bool instalada_ = false;
    QString codDeptoInicial_;
    QString codMpioInicial_;
};

}  // namespace vk
