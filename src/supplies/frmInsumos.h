#pragma once
// The kardex window: the stock movements of biologicals and syringes of one
// institution, lot by lot and sector by sector. The user works down four frames
// (institution, supply, lot, movement) with the grid of the supply's lots below;
// the save writes the movement and everything it moves in one transaction.
#include "Conexion.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace vk {

// The institution whose kardex is open, and the lot handed to the lot movements window.
extern QString gCodIPSKardex;
extern QString gSectorLote;
extern qint32 gSaldoLoteActual;

class frmInsumos : public QDialog {
    Q_OBJECT
public:
    explicit frmInsumos(QWidget* padre = nullptr);
    ~frmInsumos() override;

    // The first movement date of a lot (its movement number 1), "" when none.
    static QString TraerFechaPrimerMvto(const QString& ips, const QString& producto, const QString& lote,
                                        const QString& sector);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void construir();
    // construir()'s parts, in the window's order.
    void construirPrestadora();
    void construirInsumo();
    void construirCaracteristicas();
    void construirMovimiento();
    void construirGrillaYBotones(QVBoxLayout* raiz);
    void conectar();
    void Form_Load();
    void PresetIPSUsuario();

    // Lists and grid.
    void CargarCombosVarios();
    // Refills the catalogue lists (movement types, producers, presentations, forms)
    // keeping what each one shows.
    void RefrescarCombosVarios();
    void CargarComboInsumos(const QString& letra);
    void CargarComboLotes(const QString& sector);
    void CargarGridLotes(const QString& tipo, const QString& sector);
    void TitulosGridLotes();
    void LimpiarCamposLote();
    void LimpiarCamposMovto();
    void LimpiarCamposFormulario();
    void TraerCantidades();
    void CALCULAR_SALDOS();
    bool Controlar_SaldoConcepto();

    // Handlers.
    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbPrestadora_Elegido();
    void cmbInsumos_Elegido();
    void cmbLotes_LostFocus();
    void cmbLaboratorios_Elegido();
    void cmbTiposPresentacion_Elegido();
    void cmbFormasInsumo_Elegido();
    void cmbTipoMovto_Elegido();
    void optTipo_Click(bool biologico);
    void optSector_Click(bool oficial);
    void grdLotes_Click(int fila);
    bool txtDia_LostFocus(QLineEdit* caja, bool vencimiento);
    bool txtMes_Venc_LostFocus();
    bool txtAno_Venc_LostFocus();
    bool ComprobarVencimiento();
    bool txtMesAno_Recepcion_LostFocus(bool desdeMes);
    bool PruebasMes(bool desdeMes);
    void txtCant_Movi_LostFocus();
    void txtValUnit_LostFocus();
    void cmdGrabar_Click();
    void cmdVerMovi_Click();
    void cmdVerTiposMovto_Click();
    void cmdCerrar_Click();

    // Helpers.
    QString sectorElegido() const;  // "O", "P" or ""
    QString tipoElegido() const;    // "B", "J" or ""
    void limpiarOpciones(QRadioButton* a, QRadioButton* b);
    bool reglasDeCajas();
    void aplicarTipo(const std::optional<Fila>& tipo);

public:
    // Controls (named as the window's design names them).
    QComboBox *cmbPais_P, *cmbDepto_P, *cmbMpio_P, *cmbPrestadora;
    QGroupBox *fraPrestadora, *fraInsumo, *fraVacuna, *fraMovimiento, *fraDatosBiol, *Frame1, *fraPrellenado;
    QRadioButton *optBiol, *optInsu, *optOficial, *optPrivado, *optPrellenado_SI, *optPrellenado_NO;
    QComboBox *cmbInsumos, *cmbLotes, *cmbLaboratorios, *cmbTiposPresentacion, *cmbFormasInsumo, *cmbTipoMovto;
    QLineEdit *txtCodInsumo, *txtCantMin, *txtSaldoCant_Insumo, *txtSaldoVr_Insumo;
    QLineEdit *txtDia_Venc, *txtMes_Venc, *txtAno_Venc, *txtDia_Recepcion, *txtMes_Recepcion, *txtAno_Recepcion;
    QLineEdit *txtCant_Movi, *txtValUnit, *txtValTot_Movi, *txtCant_Saldo_lote, *txtValTot_Saldo_lote,
        *txtDescripcion;
    QLabel *lblInsumo, *lblCantMin, *lbl_Saldo, *lblConcepto, *lblOperaConcepto;
    QTableWidget* grdLotes;
    QPushButton *cmdGrabar, *cmdVerMovi, *cmdVerTiposMovto, *cmdCerrar;

private:
    QString mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio;
    QString mTipoInsumo, mSector, mCodInsumo, mCodLab, mCodPresentacion, mCodForma;
    QString mCodTipoMovto, mFormaOperacion, mConcepto, mOperaConcepto;
    qint32 mSaldoLote = 0;
    double mSaldoActual = 0;  // the lot's value before the movement
    qint32 mCantInsumo = 0;
    double mValorInsumo = 0;
    QString mFechaPrimerMvto, mUltimoLote;
    // Institution, supply, sector and lot of the last lot looked up: leaving the lot list
    // without changing any of them keeps what the user filled for the lot.
    QString mLoteConsultado;
    QString claveLote() const;
    // The movement type the list shows is the one the window applies (chosen while the lot
    // was empty, it was refused and not applied).
    bool tipoMostradoAplicado() const;
    QString mPrestadoraAnterior;
    bool mCerrando = false;
    bool mEnMensaje = false;
};

}  // namespace vk
