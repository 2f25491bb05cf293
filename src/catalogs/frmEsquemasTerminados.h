#pragma once
// The two schedule definitions of each age group (tblEsquemasTer): the completed
// schedule counted in the monthly summary ("Resumen mensual", kind "R") and the
// adequate schedule compared with each person's history ("Historia", kind "H").
// Every application of a definition is an entry of its vaccine's schedule whose
// age window suits the group.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmEsquemasTerminados;
}

namespace vk {

class frmEsquemasTerminados : public QDialog {
    Q_OBJECT
public:
    // The opener names the table the window deletes from (gTabla, "tblEsquemasTer").
    explicit frmEsquemasTerminados(QWidget* parent = nullptr);
    ~frmEsquemasTerminados() override;

    ControlReporte& informe() { return crpInforme_; }
    // The kind letter the options select: "R" or "H".
    QString tipoEsquema() const;

public slots:
    void cmbGrupoEdad_Click();
    void optTipo_Click(int indice);
    void cmbVac_LostFocus();
    void cmbTipoApli_LostFocus();
    void grdEsquemas_Click(int fila, int columna);
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

private:
    void TitulosGridVacunas();
    void CargarGridVacunasEsquema(const QString& tipo, const QString& codGrupo);
    void recargarVacunas();
    void limpiarTiposYNumeros();
    void rechazar(const QString& mensaje, QWidget* foco);

    std::unique_ptr<Ui::frmEsquemasTerminados> ui;
    ControlReporte crpInforme_;
    QString tabla_;  // the opener's table: removals only on tblEsquemasTer
    QString codGrupo_;
    QString grupoDelGrid_;  // the group whose definitions the grid lists
    int edadIni_ = 0;
    int edadFin_ = 0;
    QString unidadIni_;
    QString unidadFin_;
    QString codVacuna_;
    QString codTipoApli_;
};

}  // namespace vk
