#pragma once
// The schedule of one vaccine (tblEsquemasVac): one entry per application, by type
// and number, with the minimum interval since the previous application and the age
// window. The window proposes the number itself, so the numbers of a type run
// without gaps, and decides whether the interval applies to the entry.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QRadioButton;

namespace Ui {
class frmEsquemaVac;
}

namespace vk {

class frmEsquemaVac : public QDialog {
    Q_OBJECT
public:
    // The vaccine whose schedule is kept, as the vaccine window shows it;
    // `alGrabar` runs after each save (the vaccine window reloads its grid).
    frmEsquemaVac(const QString& codVacuna, const QString& nomVacuna, std::function<void()> alGrabar,
                  QWidget* parent = nullptr);
    ~frmEsquemaVac() override;

    ControlReporte& informe() { return crpInforme_; }
    int numeroPropuesto() const { return mNumApliPropuesto; }

public slots:
    // Runs when the user chooses a type in the list: the number proposal.
    void cmbTipoApli_LostFocus();
    void grdEsquemas_Click(int fila);
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdImprimirTodos_Click();

protected:
    void done(int resultado) override;

private:
    void CargarGridEsquemas();
    void LimpiarCamposEsquema();
    // The number check and entry loader.
    void txtNumApli_LostFocus();
    // The age-window check: false after its message.
    bool ValidarEdades();
    // The unit rules of the age boxes.
    void reglaEdad(bool inicial, const QString& unidad);
    void recargarTodosLosTipos();
    void imprimir(bool soloEsta);
    void soltarAsociacion();
    QString unidadElegida(QRadioButton* dias, QRadioButton* meses, QRadioButton* anos) const;
    void elegirUnidad(const QString& letra, QRadioButton* dias, QRadioButton* meses, QRadioButton* anos);
    void rechazar(const QString& mensaje, QWidget* foco);

    std::unique_ptr<Ui::frmEsquemaVac> ui;
    std::function<void()> alGrabar_;
    ControlReporte crpInforme_;
    QString mCodVacuna;
    int mNumApliPropuesto = 0;
    bool mTieneEsquema = false;
    QString mMedidaEdadI;
    QString mMedidaEdadF;
    QString medidaIntervalo_;  // unit letter of the interval of the entry being edited
    QString codTipoApli_;      // code of the type chosen in the list
    bool derechoGrabar_ = false;
    bool derechoEliminar_ = false;
    bool asociacionPropia_ = false;
};

}  // namespace vk
