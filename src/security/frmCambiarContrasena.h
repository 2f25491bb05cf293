#pragma once
// The logged-in user replaces his own password.
#include <QDialog>
#include <memory>

namespace Ui {
class frmCambiarContrasena;
}

namespace vk {

class frmCambiarContrasena : public QDialog {
    Q_OBJECT
public:
    explicit frmCambiarContrasena(QWidget* parent = nullptr);
    ~frmCambiarContrasena() override;

public slots:
    void cmdGrabar_Click();

private:
    std::unique_ptr<Ui::frmCambiarContrasena> ui;
};

}  // namespace vk
