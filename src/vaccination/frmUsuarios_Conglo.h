#pragma once
// The extra conglomerates of the person shown in the vaccination window (rows of
// tblUsuarios_Conglo); on closing, the main conglomerate is written to the person
// when two or more extra ones are recorded.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmUsuarios_Conglo;
}

namespace vk {

struct PacienteActual;

class frmUsuarios_Conglo : public QDialog {
    Q_OBJECT
public:
    explicit frmUsuarios_Conglo(const PacienteActual& persona, QWidget* parent = nullptr);
    ~frmUsuarios_Conglo() override;

public slots:
    void cmdAdicionar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CargarGrid();
    void cmbConglomerado_LostFocus();
    int extras() const;

    std::unique_ptr<Ui::frmUsuarios_Conglo> ui;
    const PacienteActual& persona_;
    QString codConglo_;
    bool cerrado_ = false;
    ControlReporte crpInforme_;

public:
    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }
};

}  // namespace vk
