#pragma once
// The about window and the credits window: the program's version, the engine, the
// dates of the program and of the database, and the installation's institution.
// The about window also opens the institution-data window; the credits window is
// the last window of a run and closes itself one second after it shows.
#include <QDialog>
#include <QTimer>
#include <memory>

namespace Ui {
class frmAbout;
}

namespace vk {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* padre = nullptr);
    ~frmAbout() override;

public slots:
    void cmdVerRegistro_Click();
    void cmdOK_Click();

protected:
    // The credits window shares the display, without buttons.
    frmAbout(QWidget* padre, bool creditos);
    std::unique_ptr<Ui::frmAbout> ui;
};

class frmAbout2 : public frmAbout {
    Q_OBJECT
public:
    explicit frmAbout2(QWidget* padre = nullptr);
    QTimer& Timer1() { return timer_; }

public slots:
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QTimer timer_;
};

}  // namespace vk
