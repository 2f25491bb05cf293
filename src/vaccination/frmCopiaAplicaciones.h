#pragma once
// The window from which the copy of applications between paired vaccines is chosen
// and started: for the person of the vaccination window ("Individual", as the window
// opens) or, prepared so by the main window's menu, for everybody ("Masiva"), then
// optionally restricted to an age group of the destination vaccine. The user cannot
// switch between the two.
#include "RegistroVacunacion.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmCopiaAplicaciones;
}

namespace vk {

class frmCopiaAplicaciones : public QDialog {
    Q_OBJECT
public:
    // `persona` is the person of an individual copy (none from the main window).
    explicit frmCopiaAplicaciones(QWidget* parent = nullptr, const PacienteActual* persona = nullptr);
    ~frmCopiaAplicaciones() override;

    bool masiva() const;

public slots:
    void cmdIniciar_Click();

private:
    void CargarVacunasDestino();
    void cmbVacDestino_Click();
    void CargarGruposEdad();
    void optOpcion_Click();

    std::unique_ptr<Ui::frmCopiaAplicaciones> ui;
    QString tipoId_, numDoc_;
};

}  // namespace vk
