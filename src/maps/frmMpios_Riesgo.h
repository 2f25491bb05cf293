#pragma once
// The vaccines for which one municipality is declared at risk (tblMpios_Riesgo),
// opened from the municipalities window on the municipality it selected: list,
// add, remove and print. The risk evaluation counts these declarations.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmMpios_Riesgo;
}

namespace vk {

class frmMpios_Riesgo : public QDialog {
    Q_OBJECT
public:
    // The municipality: country, region, department and subregion from the
    // geography window's selection (gGeoCodPais … gGeoCodSubReg), and its code and name.
    frmMpios_Riesgo(const QString& codMpio, const QString& nomMpio, QWidget* parent = nullptr);
    ~frmMpios_Riesgo() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

private:
    void CargarGridVacunas();
    void cargarVacunas();
    QVariantList clave() const;

    std::unique_ptr<Ui::frmMpios_Riesgo> ui;
    ControlReporte crpInforme_;
    QString pais_, region_, depto_, subReg_, mpio_;
};

// Installs the window as the opener of the municipalities window's "&Riesgos...".
void instalarRiesgosMpio();

}  // namespace vk
