#pragma once
// The regions of a country: add, rename, delete (refused while the region has
// departments), print, and the country's map on which the region's point is placed.
#include "AyudasGeografia.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmRegiones;
}

namespace vk {

class frmRegiones : public QDialog {
    Q_OBJECT
public:
    explicit frmRegiones(QWidget* padre = nullptr);
    ~frmRegiones() override;

    ControlReporte& informe() { return crpInforme_; }
    // The refusal of a region that still has departments.
    static QString mensajeConDepartamentos();

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdMapa_Click();
    void done(int r) override;

private:
    QString codPais() const;
    void cmbPaises_Elegido();
    void cargarGrid();
    void filaElegida(int fila);
    void txtCodReg_LostFocus();
    // The region of the code under the chosen country, looked up now.
    bool existeRegion(const QString& codigo, QString* nombre, bool* ok) const;

    std::unique_ptr<Ui::frmRegiones> ui;
    DerechosVentana derechos_;
    bool cerrando_ = false;
    ControlReporte crpInforme_;
};

}  // namespace vk
