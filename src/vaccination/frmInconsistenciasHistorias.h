#pragma once
// The dates of the registry that break the date format or come before birth: the
// list of dose dates or of birth dates, the correction of one listed date, and the
// print of the list.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vk {

class frmInconsistenciasHistorias : public QDialog {
    Q_OBJECT
public:
    explicit frmInconsistenciasHistorias(QWidget* padre = nullptr);
    ~frmInconsistenciasHistorias() override;

    QRadioButton *optTabla[2], *optInconsis[3];
    QGroupBox *fraTipoInconsis, *fraIPS;
    QComboBox* cmbIPS;
    QLineEdit *txtNumRegs, *txtUsuario, *txtVacuna, *txtFecha, *txtAno, *txtMes, *txtDia;
    QLabel* lblVacuna;
    QTableWidget* grdInconsistencias;
    QPushButton *cmdConsultar, *cmdGrabar, *cmdReporte, *cmdCerrar;

    void CargarGrid(int tabla, int tipo);
    void LimpiarTodo();
    // The report control of the print, as the last print left it.
    ControlReporte crpInforme;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int tabla() const;
    int tipo() const;
    void optTabla_Click(int i);
    void optInconsis_Click();
    void cmdConsultar_Click();
    void grdInconsistencias_Click(int fila);
    void cmdGrabar_Click();
    void cmdReporte_Click();
    void vaciarLista();

    QList<QStringList> filas_;  // the cells of each listed row, from column 1 on
    int tablaFilas_ = 1;        // the table the list was loaded from
    QStringList detalle_;       // the row whose date the boxes correct
    int tablaDetalle_ = 0;
};

}  // namespace vk
