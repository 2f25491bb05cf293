#pragma once
// The population and programming reports (ids 71 to 78 in gTipoReporte): the
// population and programming of a place and year, consolidated or by single
// age, and the lists of the municipalities that lack them.
#include "ModProgramacion.h"
#include "reportes/ControlReporte.h"

#include <QDialog>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vk {

class frmReportesProgramacion : public QDialog {
    Q_OBJECT
public:
    explicit frmReportesProgramacion(QWidget* parent = nullptr);
    ~frmReportesProgramacion() override;

    void cmbPais_LostFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_LostFocus();
    void cmbRegimen_LostFocus();
    void cmbEPS_LostFocus();
    void cmbVac_LostFocus();
    void optForma_Click(int indice);
    void cmdGenerar_Click();
    void cmdLimpiar_Click();
    void cmdConfigurar_Click();
    void cmdCerrar_Click();

    // The vaccine chosen for the report.
    QString codigoVacuna() const { return codVacuna_; }
    const ControlReporte& informe() const { return crpInforme_; }

    void reject() override;

private:
    void cargarEdades();
    void disponer();
    void actualizarCodigos();
    int forma() const;
    bool generar();
    FiltrosMpiosSin filtrosMpios() const;

    QGroupBox *fraForma, *fraGeografica, *fraInstitucion, *fraVacuna, *fraGrupoEdad;
    QComboBox *cmbPais, *cmbDepto, *cmbMpio, *cmbRegimen, *cmbEPS, *cmbVac, *cmbGEdad;
    QLabel *lblDepto, *lblMpio;
    QLineEdit* txtAno_Prog;
    QList<QRadioButton*> optForma_;
    QPushButton *cmdGenerar, *cmdConfigurar, *cmdLimpiar, *cmdCerrar;

    int id_ = 0;
    QString codVacuna_;
    ControlReporte crpInforme_;
};

}  // namespace vk
