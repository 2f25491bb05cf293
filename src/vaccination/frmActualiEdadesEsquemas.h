/*
 * Declares a dialog with four radio buttons, place, period and group criteria, a results grid and
 * a progress bar. Its widgets are public, while the codes of the chosen place and age group and
 * the two totals are private members that outlast a single handler call.
 */
#pragma once
// The batch update of the registry: ages, pregnancies, adequate schedules per age
// group and the completed-schedule summary of one institution, month and group.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vk {

class CajasPeriodo;

class frmActualiEdadesEsquemas : public QDialog {
    Q_OBJECT
public:
    explicit frmActualiEdadesEsquemas(QWidget* padre = nullptr);
    ~frmActualiEdadesEsquemas() override;

    // These widget pointers have no initialiser, so they are indeterminate until the constructor
    // assigns them; the array's valid indexes are 0 to 3.
    QRadioButton* optActuali[4];
    QGroupBox *fraUbicacion, *fraCriterio, *fraPeriodo, *fraIps, *fraSegSocial;
    QComboBox *cmbPais, *cmbDepto, *cmbMpio, *cmbGrupoEdad, *cmbIps, *cmbRegimen, *cmbAdmin, *cmbEtnia, *cmbGrupoPob;
    QLineEdit *txtMes, *txtAno;
    QTableWidget* grdEdades;
    QLabel* lblGrid;
    QProgressBar* ProgressBar1;
    QPushButton *cmdActualizar, *cmdCerrar;

private:
    int opcion() const;
    void optActuali_Click(int indice);
    void LimpiarGrid();
    void anchoGrid();
    void CargarGruposEdad(const QString& tipo);
    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbRegimen_Elegido();
    void cmbAdmin_Elegido();
    void cmbGrupoEdad_Elegido();
    void cmdActualizar_Click();
    void actualizarEdades();
    void actualizarEmbarazos();
    void verificarEsquemas();
    void actualizarResumen();
    bool marcarActualizacion();
    void escribirFila(int fila, const QString& grupo, const QString& poblacion, const QString& completos);
    void quitarGrupoElegido();

    QString mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, mCodGrupoEdad;
    qint64 mPoblacion = 0, mCompletos = 0;
    // The forward declaration above is enough for a pointer; calling into the object or deleting
    // it needs the full type.
    CajasPeriodo* periodo_ = nullptr;
};

}  // namespace vk
