#pragma once
// The inconsistencies of the national annex, of the annex this installation
// generated ("IPS/ESE") or of the one it consolidated from its institutions
// ("DLS"): duplicated persons, persons without any dose, doses dated before birth
// and the lines an import rejected, listed and printed.
#include "ImportacionAnexo2.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmReporteInconsistenciasAnexos2;
}

namespace vk {

class frmReporteInconsistenciasAnexos2 : public QDialog {
    Q_OBJECT
public:
    explicit frmReporteInconsistenciasAnexos2(QWidget* padre = nullptr);
    ~frmReporteInconsistenciasAnexos2() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void optOpcionFuente_Click(int indice);
    void optOpcion_Click(int indice);
    void cmdConsultar_Click();
    void grdDatos_Click();
    void cmdImprimir_Click();
    void cmdCerrar_Click();

private:
    void cmbDpto_LostFocus();
    void cmbMpio_LostFocus();
    bool Consultar_Inconsistencias(const QString& codIps, const QString& nombreIps);
    ModImportacion::TipoInconsistencia tipo() const;
    bool importado() const;
    void limpiarGrid();

    std::unique_ptr<Ui::frmReporteInconsistenciasAnexos2> ui;
    ControlReporte crpInforme_;
    QString mCodDepto, mCodMpio;
    // The list on screen, as its query read it; printing copies this list.
    bool listaCargada_ = false;
    ModUsrVacunacion::CondicionSql lista_;
};

}  // namespace vk
