#pragma once
// The age-group catalogue (tblGruposEdad_Todos): a closed range of ages in one
// unit, for one or both sexes and, for women, a pregnancy condition. The groups
// of the vaccines, the schedule definitions, the summaries and the reports refer
// to a group by its code.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

class QRadioButton;

namespace Ui {
class frmGruposEdad_todos;
}

namespace vk {

class frmGruposEdad_todos : public QDialog {
    Q_OBJECT
public:
    explicit frmGruposEdad_todos(QWidget* parent = nullptr);
    ~frmGruposEdad_todos() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void grdEdades_Click(int fila, int columna);
    void txtCodigo_LostFocus();
    void txtMin_LostFocus();

private:
    void CargarGridEdades();
    void LimpiarCampos();
    void chkF_Click();
    void chkM_Click();
    void elegirUnidad(const QString& letra, bool inicial);
    QString unidadInicial() const;
    void rechazar(const QString& mensaje, QWidget* foco);

    std::unique_ptr<Ui::frmGruposEdad_todos> ui;
    ControlReporte crpInforme_;
    bool derechoGrabar_ = false;
    bool derechoEliminar_ = false;
    // What the last save computed.
    QString genero_;
    QString embarazo_;
    QString unidad_;
};

}  // namespace vk
