#pragma once
// The age groups each vaccine uses (tblGruposEdadXVac), for two purposes: the
// monthly dose summary ("Resumen mensual", logResumen) and the reports computed
// from the individual histories ("Historia", logOtrosProp). One row holds both
// purposes of a pair; it goes once neither is left.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmGruposEdadXVac;
}

namespace vk {

class frmGruposEdadXVac : public QDialog {
    Q_OBJECT
public:
    explicit frmGruposEdadXVac(QWidget* parent = nullptr);
    ~frmGruposEdadXVac() override;

    ControlReporte& informe() { return crpInforme_; }
    const QString& codigoVacuna() const { return codVacuna_; }
    const QString& codigoGrupo() const { return codGrupo_; }

public slots:
    void cmbVac_Click();
    void cmbGrupoEdad_LostFocus();
    void optTipo_Click(int indice);
    void grdEdades_Click(int fila, int columna);
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

private:
    void CargarGridGruposEdad(const QString& codVacuna);
    void cargarGrupos();
    bool paraResumen() const;
    bool puedeGrabar() const;
    bool puedeEliminar() const;
    void ajustarBotones();
    void rechazar(const QString& mensaje, QWidget* foco);

    std::unique_ptr<Ui::frmGruposEdadXVac> ui;
    ControlReporte crpInforme_;
    QString codVacuna_;
    QString codGrupo_;
    // The profile's rights on the window; the monthly-summary purpose is the
    // superuser's alone.
    QString vacunaDelGrid_;
    bool derechoGrabar_ = false;
    bool derechoEliminar_ = false;
};

}  // namespace vk
