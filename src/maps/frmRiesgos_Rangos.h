#pragma once
// The coverage ranges of each vaccine (tblRiesgos_Rangos): the age groups and
// applications by which its coverage is measured, each from the individual
// histories ("Historia"), the monthly summaries ("Resumen") or both; and the
// colours of the coverage classes, with the window that sets them.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmRiesgos_Rangos;
}

namespace vk {

class frmRiesgos_Rangos : public QDialog {
    Q_OBJECT
public:
    explicit frmRiesgos_Rangos(QWidget* parent = nullptr);
    ~frmRiesgos_Rangos() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmbVac_LostFocus();
    void cmbGrupoEdad_LostFocus();
    void cmbTipoAplic_LostFocus();
    void grdRangos_Click(int fila, int columna);
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdColores_Click();

private:
    // The range the four lists show now; false after a refusal (shown).
    struct Rango {
        QString vacuna, grupo, tipo;
        int numero = 0;
    };
    bool rangoElegido(Rango& r);
    void CargarGridRangos();
    void LimpiarCampos();
    void pintarColores();

    std::unique_ptr<Ui::frmRiesgos_Rangos> ui;
    ControlReporte crpInforme_;
    QString codVacuna_;
    QString codGrupo_;
    bool derechoGrabar_ = false;
    bool derechoEliminar_ = false;
    bool derechoImprimir_ = false;
};

}  // namespace vk
