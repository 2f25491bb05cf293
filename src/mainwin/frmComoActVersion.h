#pragma once
// How to bring the program to a new version, step by step.
#include <QDialog>
#include <memory>

namespace Ui {
class frmComoActVersion;
}

namespace vk {

class frmComoActVersion : public QDialog {
    Q_OBJECT
public:
    explicit frmComoActVersion(QWidget* padre = nullptr);
    ~frmComoActVersion() override;

public slots:
    void cmdCerrar_Click();

private:
    std::unique_ptr<Ui::frmComoActVersion> ui;
};

}  // namespace vk
