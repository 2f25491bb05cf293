#pragma once
// The search of vaccinated persons: one criterion at a time (surnames, names,
// document number, document type, date of birth), the list of persons found, the
// load of the chosen one into the vaccination window, the report of the list and
// the replacement of a name value in every person.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

class QProgressBar;

namespace Ui {
class frmBuscarUsr;
}

namespace vk {

class frmUsuarios;

class frmBuscarUsr : public QDialog {
    Q_OBJECT
public:
    // `vacunacion` receives the person chosen; without it a choice loads nothing.
    explicit frmBuscarUsr(frmUsuarios* vacunacion, QWidget* parent = nullptr);
    ~frmBuscarUsr() override;

    int criterio() const { return CriterioBusqueda; }
    ControlReporte& informe() { return crpInforme; }

public slots:
    void cmdBuscar_Click();
    void cmdImprimir_Click();
    void cmdReemplazar_Click();
    // Loads the person of the grid's current row (double click, "S").
    void grdUsuarios_DblClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void TitulosGrid();
    void LimpiarGrid();
    void CargarTipos();
    void criterioTomaFoco(QWidget* control);
    // Day and month: two digits and their range; year: four digits, not after this
    // year. The message, the focus back; false when refused.
    bool comprobarDia();
    bool comprobarMes();
    bool comprobarAno();
    void cmbTipoDoc_LostFocus();

    std::unique_ptr<Ui::frmBuscarUsr> ui;
    frmUsuarios* vacunacion_;
    QProgressBar* Animation1 = nullptr;
    ControlReporte crpInforme;
    int CriterioBusqueda = 0;
    QString CodTipoIdBusqueda;
    bool buscando_ = false;
};

// Installs the search window as the vaccination window's search opener.
void instalarBusquedaUsuarios();

}  // namespace vk
