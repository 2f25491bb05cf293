#pragma once
// The environment-capture window of a new installation: the institution's name and
// its country, department and municipality. It writes the one row of tblEntornoSis,
// keeping the database version date a new database carries (and writing the
// program's own when the row has none). While the database holds no password for a
// built-in account, it also asks that password (typed twice): on a new database, and
// on an installed one only when opened for who may set them (an administrator's
// login once the database's administrator authorized it, see
// ofrecerFijarClavesIncorporadas). The passwords typed are kept together or not at
// all, and with the installation's row in the same transaction: when another
// workstation set one meanwhile, the database keeps its passwords and its row, nothing
// typed here is written, and the user is told.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;

namespace Ui {
class frmCapturaEntorno;
}

namespace vk {

// Why the passwords typed were not kept, when they were not.
struct ClavesNoGuardadas {
    bool yaSuperusuario = false;  // another workstation set the superuser's first
    bool yaInstitucion = false;   // another workstation set the institution account's first
    bool sinAutorizacion = false; // the database's administrator's authorization is not there
};

// How the built-in accounts' passwords are kept with the database; the security part
// installs it. Without it the window asks no password.
struct ClavesIncorporadasNuevas {
    // True while the database holds no password for that account. A database that
    // cannot be read sets `*ok` false (Err() says why).
    std::function<bool(bool superusuario, bool* ok)> falta;
    // Keeps the passwords typed (only their hashes; an empty one is not asked) where the
    // database holds none, together: all of them or none. `conAutorizacion`: on an
    // installed database, only with its administrator's authorization, which is then
    // used up. `conEllas` runs inside the same transaction once they are written, before
    // it is committed (the installation's row, which is kept with them or not at all);
    // it shows nothing, and its failure (Err() set) undoes them too. True with `r`
    // saying which accounts another workstation set first, or that there was no
    // authorization: nothing typed here was kept then, and `conEllas` did not run.
    // False, with Err() set, when they could not be kept.
    std::function<bool(const QString& claveSuperusuario, const QString& claveInstitucion, bool conAutorizacion,
                       ClavesNoGuardadas* r, const std::function<bool()>& conEllas)>
        guardar;
    // Brings into the database the passwords this workstation kept before the database
    // kept them (run at start on a database whose installation is made), and adds to
    // `avisos` what the user is to be told about them after the start. False, with
    // Err() set, on failure.
    std::function<bool(QStringList* avisos)> llevar;
};
ClavesIncorporadasNuevas& clavesIncorporadasNuevas();

// At start, on a database whose installation is made: brings this workstation's
// earlier passwords into the database (the window never asks for them there) and
// gives what is to be said about them. False, with Err() set, when the database
// could not be read or written.
bool LlevarClavesIncorporadas(QStringList* avisos);

// Shortest password accepted for a built-in account; the login box takes 10.
inline constexpr int kLargoMinimoClaveIncorporada = 6;

class frmCapturaEntorno : public QDialog {
    Q_OBJECT
public:
    // `fijarClaves`: opened for who may set the built-in passwords of an installed
    // database that holds none; otherwise only a new installation asks for them.
    explicit frmCapturaEntorno(QWidget* padre = nullptr, bool fijarClaves = false);
    ~frmCapturaEntorno() override;

private slots:
    void cmdAceptar_Click();
    void cboPais_Click();
    void cboDepto_Click();

private:
    bool llenar(QComboBox* lista, const QString& sql, const QVariantList& valores, const QString& codigo);
    // What became of the passwords typed.
    enum class Claves { Guardadas, DeOtraEstacion, SinAutorizacion, Fallo };
    // The installation's row, in its own transaction; a failure is shown.
    bool grabar();
    // Its statements alone, inside the caller's transaction: nothing is shown, a
    // failure leaves Err() set.
    bool escribirEntorno();
    bool clavesValidas();
    // Keeps the passwords typed and, with them, the installation's row; says after the
    // transaction is over why they were not kept, when they were not.
    Claves guardarClaves();
    // Says why the window opened and what the installation's place will be.
    void explicar();

    bool pideSuper_ = false;
    bool pideIPS_ = false;
    bool fijarClaves_ = false;

    std::unique_ptr<Ui::frmCapturaEntorno> ui;
    // The row already names its institution: the window asks only for the place the
    // installation was made without.
    bool instalada_ = false;
    QString codDeptoInicial_;
    QString codMpioInicial_;
};

}  // namespace vk
