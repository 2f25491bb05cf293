#pragma once
// What is new in this version. Shown once per database (the installation's flag
// logNoMostrarNew, which its load sets) and whenever the help menu asks for it.
#include <QDialog>
#include <memory>

namespace Ui {
class frmLoNuevo;
}

namespace vk {

class frmLoNuevo : public QDialog {
    Q_OBJECT
public:
    explicit frmLoNuevo(QWidget* padre = nullptr);
    ~frmLoNuevo() override;

    // Whether the window is still due: the installation row exists and its flag is
    // null or false. A database failure answers false (nothing is shown).
    static bool pendiente();

public slots:
    void cmdCerrar_Click();

private:
    std::unique_ptr<Ui::frmLoNuevo> ui;
};

}  // namespace vk
