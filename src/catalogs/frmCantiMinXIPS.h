#pragma once
// The minimum stock of each biological and syringe at each institution, one minimum
// for the official sector and one for the non-official sector. The current
// quantities of the same rows belong to the kardex: a new row starts them at 0 and
// this window never changes them.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

class QComboBox;

namespace Ui {
class frmCantiMinXIPS;
}

namespace vk {

class frmCantiMinXIPS : public QDialog {
    Q_OBJECT
public:
    explicit frmCantiMinXIPS(QWidget* padre = nullptr);
    ~frmCantiMinXIPS() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

private:
    QString codigoLista(int i) const;
    void listaElegida(int i);
    void tipoElegido(const QString& tipo);
    QComboBox* listaInsumos() const;
    void cargarInsumos();
    void cargarGrid();
    void insumoElegido();
    void filaElegida(int fila);
    bool faltaLugar(bool impresion);

    std::unique_ptr<Ui::frmCantiMinXIPS> ui;
    ControlReporte crpInforme_;
};

}  // namespace vk
