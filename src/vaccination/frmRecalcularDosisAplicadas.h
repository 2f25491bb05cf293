#pragma once
// The recount of the automatic applied doses of one institution and month from its
// service records.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vk {

class CajasPeriodo;

class frmRecalcularDosisAplicadas : public QDialog {
    Q_OBJECT
public:
    explicit frmRecalcularDosisAplicadas(QWidget* padre = nullptr);
    ~frmRecalcularDosisAplicadas() override;

    QComboBox *cmbPais, *cmbDepto, *cmbMpio, *cmbIps;
    QLineEdit *txtAno, *txtMes;
    QPushButton *cmdIniciar, *cmdCerrar;

private:
    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmdIniciar_Click();

    QString mCodPais, mCodDepto, mCodMpio;
    CajasPeriodo* periodo_ = nullptr;
};

}  // namespace vk
