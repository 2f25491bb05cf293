#pragma once
// One dose of the person of the vaccination window: a dose typed from the person's
// paper card (historical entry), or the detail of a recorded dose, from which it can
// be corrected or deleted with the reversal of what its registration wrote.
#include "DetallesAplicacion.h"
#include "RegistroVacunacion.h"

#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmDetallesHistoria;
}

namespace vk {

class frmUsuarios;
namespace ModUsrVacunacion {
struct PeticionGrabacionHistoria;
struct ResultadoGrabacionHistoria;
}  // namespace ModUsrVacunacion

class frmDetallesHistoria : public QDialog {
    Q_OBJECT
public:
    // The mode is the vaccination window's gModoAplicacion: 1 historical entry,
    // 0 the detail of the dose the card handed over (gSeleccionCarnet).
    explicit frmDetallesHistoria(frmUsuarios& vacunacion, QWidget* parent = nullptr);
    ~frmDetallesHistoria() override;

    int modo() const { return modo_; }

public slots:
    void cmdGrabar_H_Click();
    void cmdModi_H_Click();
    void cmdEli_H_Click();
    void cmdCancelar_Historia_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    // The save's parts: the checks before its question, its request, its outcome.
    bool comprobarAntesDeGrabar();
    void llenarPeticion(ModUsrVacunacion::PeticionGrabacionHistoria& pet);
    void mostrarGrabacion(const ModUsrVacunacion::ResultadoGrabacionHistoria& res);
    void LimpiarVariablesHistoria();
    void cargarDetalle();
    void mostrarModo();
    void predeterminarInstitucion();
    // Field checks; each answers whether the field passed.
    bool diaMes_LostFocus(QLineEdit* caja, bool dia);
    bool ano_LostFocus();
    bool Validar_Fecha_Aplicacion();
    void VerificarEdadSegunEsquema_H(const QString& codVacuna);
    bool cmbVacuna_H_LostFocus();
    bool cmbBiol_H_LostFocus();
    void cmbVia_H_LostFocus();
    void cmbDepto_H_GotFocus();
    void cmbDepto_H_LostFocus();
    void cmbMpio_H_GotFocus();
    void cmbMpio_H_LostFocus();
    void cargarInstituciones();
    void cmbIPS_H_LostFocus();
    void cmbCodIps_H_LostFocus();
    void recargarVacunas();
    void refrescarCarnet();
    // The dose as stored, read again (modify and delete look the row up again).
    bool leerDosisGuardada(RegistroVacunacionActual& r, QString& fecha) const;
    bool puedeTocarDosis() const;

    std::unique_ptr<Ui::frmDetallesHistoria> ui;
    frmUsuarios& vacunacion_;
    RegistroVacunacionActual r_;      // the window's copy of the person and the dose
    int modo_ = 1;
    QString mSexo, mEmbarazada;
    QString mFechaNacimiento;
    int mEdadAplicacion = 0;
    QString mMedidaEdadAplicacion;
    QString mCodBiol;
    QString mViaAnterior;
    QString gHisMedidaEdad;
    QString gHisCodPais, gHisCodRegion, gHisCodDepto, gHisCodSubReg, gHisCodMpio, gHisCodIPS, gHisCodVacuna;
    QString gAplFecha;
    // The dose shown in the detail: its key as stored.
    QString clavVacuna_, claveTipo_, claveFecha_;
    int claveNumero_ = 0;
    bool cerrando_ = false;
    bool gEdadFueraEsquema = false;  // the vaccine has schedule rows
};

// Installs the dose-detail window as the vaccination window's opener for the card's
// entry button and for a date of the card.
void instalarDetallesHistoria();

}  // namespace vk
