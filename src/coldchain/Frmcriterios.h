#pragma once
// The month criteria of the temperature chart and of the printed temperature
// sheet: a year and a month out of those in which the equipment has rows.
#include "reportes/ControlReporte.h"
#include "frmRedFrio.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Frmcriterios;
}

namespace vk {

class Frmcriterios : public QDialog {
    Q_OBJECT

public:
    Frmcriterios(const EquipoGrafica& equipo, QWidget* parent = nullptr);
    ~Frmcriterios() override;

    // The report control of the printed sheet (as the last print left it).
    const ControlReporte& informe() const { return crpInforme_; }

private:
    void llenaano();
    void llenames();
    void CmdGRAF_Click();
    void ReporteTemperaturas();

    std::unique_ptr<Ui::Frmcriterios> ui;
    EquipoGrafica equipo_;
    ControlReporte crpInforme_;
};

}  // namespace vk
