#pragma once
// The vaccines due for the person of the vaccination window, programme vaccines on
// the left and complementary ones on the right; a double click hands one to the
// appointments window, and the list can be printed.
#include "RegistroVacunacion.h"
#include "VacunasSugeridas.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <functional>
#include <memory>

class QTableWidget;

namespace Ui {
class frmVac_Sugeridas;
}

namespace vk {

class frmCitas;

class frmVac_Sugeridas : public QDialog {
    Q_OBJECT
public:
    // `registro` is the vaccination window's person (read) and place of application
    // (handed to the appointments window).
    explicit frmVac_Sugeridas(RegistroVacunacionActual& registro, QWidget* parent = nullptr,
                              const QDate& hoy = QDate::currentDate());
    ~frmVac_Sugeridas() override;

    ControlReporte& informe() { return crpInforme_; }
    const ModUsrVacunacion::ResultadoSugeridas& sugeridas() const { return resultado_; }

    // How the appointments window is shown once the dose is handed over (tests
    // replace the modal run).
    using MostrarCitas = std::function<void(frmCitas&)>;
    static void fijarMostrarCitas(MostrarCitas m);

public slots:
    void cmdImprimir_Click();
    void grid_DblClick(QTableWidget* grid, int fila);

private:
    void LlenarGrid(QTableWidget* grid, const QList<ModUsrVacunacion::Sugerida>& lista);
    bool EscribirFilasReporte();
    bool BorrarFilasReporte();

    std::unique_ptr<Ui::frmVac_Sugeridas> ui;
    RegistroVacunacionActual& registro_;
    ModUsrVacunacion::ResultadoSugeridas resultado_;
    ControlReporte crpInforme_;
};

}  // namespace vk
