#pragma once
// Rebuilds the kardex of one institution, of one sector or of both, for every
// product, one product or one lot. The main window opens it only while no other
// user is on line.
#include "RecalculoKardex.h"

#include <QDialog>

class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vk {

class frmRecalcularKardex : public QDialog, private ModInsumos::AvisosRecalculo {
    Q_OBJECT
public:
    explicit frmRecalcularKardex(QWidget* padre = nullptr);
    ~frmRecalcularKardex() override;

    QComboBox *cmbPais, *cmbDepto, *cmbMpio, *cmbIps, *cmbInsumos, *cmbLote;
    QRadioButton *optInsumoB, *optInsumoJ, *optSectorO, *optSectorP;
    QProgressBar* ProgressBar1;
    QPushButton *cmdIniciar, *cmdCerrar;

private:
    void iniciar(int total) override;
    void avanzar(int cuenta, int total, const QString& producto, const QString& lote) override;
    void terminar() override;

    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbIps_Elegido();
    void optInsumo_Click();
    void optSector_Click();
    void cmbInsumos_Elegido();
    void cmdIniciar_Click();
    QString tipo() const;
    QString codigoProducto() const;
    QString sector() const;
    void limpiar(QRadioButton* a, QRadioButton* b);

    QString mCodPais, mCodDepto, mCodMpio, mCodIps, mCodInsumo;
};

}  // namespace vk
