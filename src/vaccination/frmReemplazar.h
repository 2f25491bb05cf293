#pragma once
// Replaces one name value (first or second surname, first or second name) in every
// registered person whose column holds exactly that value.
#include <QDialog>
#include <memory>

namespace Ui {
class frmReemplazar;
}

namespace vk {

class frmReemplazar : public QDialog {
    Q_OBJECT
public:
    explicit frmReemplazar(QWidget* parent = nullptr);
    ~frmReemplazar() override;

public slots:
    void cmdReemplazar_Click();

private:
    std::unique_ptr<Ui::frmReemplazar> ui;
};

}  // namespace vk
