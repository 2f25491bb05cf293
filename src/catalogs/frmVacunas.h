#pragma once
// The vaccine catalogue (tblVacunas): every vaccine in a grid, one vaccine in the
// fields, its save with the rules of the programming range, its delete and print,
// and the doors to the vaccine's schedule and to the vaccines associated with it.
// The names of the vaccines without a schedule stand in red.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmVacunas;
}

namespace vk {

class Fila;

class frmVacunas : public QDialog {
    Q_OBJECT
public:
    explicit frmVacunas(QWidget* parent = nullptr);
    ~frmVacunas() override;

    // Rebuilds the grid from the database (also after each save of the schedule window).
    void CargarGridVacunas();
    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }

    // What the save keeps of the window's state: the type codes of the two ends
    // of the programming range and the programming syringe.
    const QString& tipoApliDesde() const { return tipoDesde_; }
    const QString& tipoApliHasta() const { return tipoHasta_; }
    const QString& codJeringa() const { return codJeringa_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdEsquemas_Click();
    void cmdAsociacionVacs_Click();
    void grdVacunas_Click(int fila);
    void txtCodVac_LostFocus();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The grid's texts of one vaccine (columns 1 to 14 of the grid, left to right).
    QStringList textosVacuna(const Fila& f) const;
    // Shows a vaccine from its grid texts, its stored type codes and syringe.
    void mostrarVacuna(const QStringList& celdas, const QString& tipoDesde, const QString& tipoHasta,
                       const QString& codInsumo);
    void LimpiarCampos();
    void limpiarBasicos();
    void cargarTipos(QComboBox* lista);
    void cargarJeringas();
    void borrarExtremo(bool desde);
    // The range check of the save: true when it passes or is incomplete, false
    // after its refusal; nothing when a box holds no number (Err() set).
    std::optional<bool> Validar_Aplicaciones();
    void rechazar(const QString& mensaje, QWidget* foco);

    std::unique_ptr<Ui::frmVacunas> ui;
    ControlReporte crpInforme_;
    QString tipoDesde_;
    QString tipoHasta_;
    QString codJeringa_;
    int puntos_ = 0;  // decimal points typed in the factor since the fields were last cleared
    bool cargando_ = false;
    bool derechoEliminar_ = false;
};

}  // namespace vk
