#pragma once
// The yearly coverage series of the municipalities: rows typed one at a time
// (manual registration) or built for a whole municipality and year from its
// official programming and typed dose summaries (automatic generation, whose
// mode button stays disabled).
#include "ModProgramacion.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vk {

class frmCoberturas : public QDialog {
    Q_OBJECT
public:
    explicit frmCoberturas(QWidget* parent = nullptr);

    int modo() const { return modo_; }
    void cmdRegistrar_Click();
    void cmdGenerar_Click();
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdCerrar_Click();

    void cmbPais_LostFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_LostFocus();
    void txtAno_LostFocus();
    void cmbVac_LostFocus();
    void cmbTipoApli_LostFocus();
    void cmbGrupoEdad_LostFocus();

    // Builds the series of the chosen municipality and year (the work of the
    // automatic mode's "&Generar").
    void Generar_Automatica();

    void reject() override;

private:
    void AjustarFormulario();
    bool CargarVacunas_Resumen();
    bool CargarGruposEdad_Vac(const QString& codVacuna);
    void CalcularCobertura();
    void LimpiarDatos();
    void buscarFila();
    void actualizarCodigos();
    bool comprobar();
    ClaveCobertura clave() const;

    QGroupBox *fraMpio, *fraDatos;
    QComboBox *cmbPais, *cmbDepto, *cmbMpio, *cmbVac, *cmbTipoApli, *cmbNumAplic, *cmbGrupoEdad;
    QLineEdit *txtAno, *txtPob, *txtVac, *txtCob;
    QPushButton *cmdRegistrar, *cmdGenerar, *cmdGrabar, *cmdEliminar, *cmdCerrar;

    int modo_ = 0;
    LugarProg lugar_;
    QString codVacuna_, tipoApli_, codGrupo_;
};

}  // namespace vk
