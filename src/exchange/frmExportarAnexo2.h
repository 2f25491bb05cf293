#pragma once
// The national annex window: option 1 updates every person's age, 2 builds the
// annex rows from the registry (with the rejected persons listed), 3 fills their
// dose dates, 4 writes the institution's file and 5 the consolidated file. The
// parameters (institution, age band or simple age, residence, regime, insurer,
// ethnicity) restrict options 2 to 5.
#include "CascadaGeografica.h"
#include "ModAnexo2.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

class QComboBox;

namespace Ui {
class frmExportarAnexo2;
}

namespace vk {

class frmExportarAnexo2 : public QDialog {
    Q_OBJECT
public:
    explicit frmExportarAnexo2(QWidget* padre = nullptr);
    ~frmExportarAnexo2() override;

    ControlReporte& informe() { return crpInforme_; }

    // The window state the steps read.
    QString mCodIPS, mDptoMpioIPS, mCodRegimen, mCodEPS;
    // The department and municipality codes the geography lists hold.
    const QString& codDepto() const { return geo_.codigo(NivelGeo::Depto); }
    const QString& codMpio() const { return geo_.codigo(NivelGeo::Mpio); }
    QString mCodEtnia = QStringLiteral("0");
    int mEdadIni = 0;
    int mEdadFin = 0;
    QString mTipoEdad;
    // Persons the last build of this window wrote and kept.
    qint64 mProcesados = 0;

    // The choices as the steps take them.
    ModAnexo2::SeleccionAnexo2 seleccion() const;

public slots:
    void optAnexo2_Click(int indice);
    void optTipoEdad_Click(int indice);
    void Construir_ListadoGruposEdad();
    void Construir_ListadoEdadesSimples(int limite);
    void cmdVerificar_Click();
    void cmdConsultar_Click();
    void cmdImprimir_Click();
    void cmdCerrar_Click();
    bool Consultar_Inconsistencias();
    QString TraerCodigo_DptoMpio_IPS(const QString& codIps);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // What leaving each list settles (the cascades included).
    void cmbIPS_LostFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_LostFocus();
    void cmbRegimen_LostFocus();
    void cmbEPS_LostFocus();
    void cmbEtnia_LostFocus();
    void cmbGrupoEdad_LostFocus();
    void cmbUniEdad_LostFocus();
    void cmbEdadSimple_LostFocus();
    void teclaSuprimir(QComboBox* lista);
    // The codes and age bounds of what the lists hold now, without refilling any list.
    void asentarCodigos();
    int opcionElegida() const;
    bool faltaIPS();
    bool faltaEdad(bool exigirTipo);
    void Construir_Anexo2();
    void CargarFechas_Vacunas();
    void Exportar_Anexo2(const QString& nombre, int modo);
    void reiniciarGrid();

    std::unique_ptr<Ui::frmExportarAnexo2> ui;
    CascadaGeografica geo_;  // department and municipality
    ControlReporte crpInforme_;
};

}  // namespace vk
