#pragma once
// The vaccinators of each provider institution, with their job title and education
// type (whose catalogues "C&argos..." and "&Tipos educación..." maintain). Opened
// from the main window and from the vaccination window; its buttons always follow
// the rights of the vaccinators' own menu option.
#include "AyudasGeografia.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmVacunadores;
}

namespace vk {

class frmVacunadores : public QDialog {
    Q_OBJECT
public:
    explicit frmVacunadores(QWidget* padre = nullptr);
    ~frmVacunadores() override;

    ControlReporte& informe() { return crpInforme_; }
    static QString opcionMenu() { return QStringLiteral("mnuVacunadores"); }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void done(int r) override;

private:
    QString codigoLista(int i) const;
    void listaElegida(int i);
    void cargarCatalogos();
    void cargarGrid();
    void filaElegida(int fila);
    void txtCodVacunador_LostFocus();
    void limpiar();
    bool faltaLugar();

    std::unique_ptr<Ui::frmVacunadores> ui;
    DerechosVentana derechos_;
    bool cerrando_ = false;
    ControlReporte crpInforme_;
};

}  // namespace vk
