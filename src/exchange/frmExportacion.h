#pragma once
// The table export window: one exchanged table of the registry (named by
// gTablaImpExp when the window is made) written to a comma-separated file,
// narrowed by the residence, person, age-group, date and place-of-application
// filters its layout shows for that table.
#include "CascadaGeografica.h"
#include "ExportacionProceso.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmExportacion;
}

namespace vk {

class frmExportacion : public QDialog {
    Q_OBJECT
public:
    explicit frmExportacion(QWidget* padre = nullptr);
    ~frmExportacion() override;

    // Window state the run reads (codes settled by the lists, dates by the boxes;
    // the residence's country, department and locality also in the shared globals).
    QString mCodRegimen, mCodVacuna;
    QString mFechaIni, mFechaFin, mFechaIni_Vac, mFechaFin_Vac;
    QString mCodGrupoEdad;
    int mCodEtnia = 0;
    int mCodGrupoPob = 0;
    QString mCodConglomerado;
    QString mCodTipoId;

    // The choices as the run takes them.
    ModExportacionTablas::SeleccionExportacion seleccion() const;

public slots:
    void optUsrHis_Click(int indice);
    void optUsrs_Click(int indice);
    void optOFI_Click();
    void optAFI_Click();
    void grdUsr_Click();
    void TIPOESUAEXPORT();
    void Command1_Click();
    void cmdExport_Click();
    void cmdBuscar_Click();
    void cmdCerrar_Click();
    void CrearFechaIni();
    void CrearFechaFin();
    void CrearFechaIni_Vac();
    void CrearFechaFin_vac();
    QString TraerCodigoLocali(const QString& pais, const QString& depto, const QString& mpio, const QString& nombre);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void cmbPaises_LostFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_LostFocus();
    void cmbLocali_LostFocus();
    void cmbTipoUsuario_Click();
    void cmbTipoUsuario_LostFocus();
    void cmbEPS_LostFocus();
    void cmbEtnia_LostFocus();
    void cmbGrupoPob_LostFocus();
    void cmbConglomerado_LostFocus();
    void cmbGrupoEdad_LostFocus();
    void cmbVacuna_LostFocus();
    void cmbPais_Aplic_LostFocus();
    void cmbDepto_Aplic_LostFocus();
    void cmbMpio_Aplic_LostFocus();
    void cmbIPS_LostFocus();
    // The year boxes hold four digits when they hold anything; false (with the
    // message and the focus back in the box) otherwise.
    bool comprobarAno(QLineEdit* caja);
    // What the lists and boxes hold now, settled as leaving each would settle it
    // (an action runs without the focus events that would have done it).
    bool asentar();
    void crearFecha(QLineEdit* dia, QLineEdit* mes, QLineEdit* ano, bool ultimoDia, QString& destino);
    void enfocar(const QString& control);
    void ocultarRegimenYEps();

    std::unique_ptr<Ui::frmExportacion> ui;
    // The residence (country, department, municipality, locality) and the place of
    // application (country, department, municipality, institution).
    CascadaGeografica residencia_, aplicacion_;
    QString ultimoArchivo_;        // the path the save dialog gave last in this window
    QString codPaisInstalacion_;  // the code of the installation's country
};

}  // namespace vk
