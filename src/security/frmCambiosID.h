#pragma once
// The identification-change log (tblCambios_Id_Usr): listed by the user who made
// the change and a period, printed and pruned.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <memory>

namespace Ui {
class frmCambiosID;
}

namespace vk {

class CajasFecha;

class frmCambiosID : public QDialog {
    Q_OBJECT
public:
    explicit frmCambiosID(QWidget* parent = nullptr);
    ~frmCambiosID() override;

    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdConsultar_Click();
    void cmdLimpiar_Click();
    void cmdEliminar_Click();
    void cmdEliminarTodos_Click();
    void cmdImprimir_Click();
    void grdCambiosId_Click(int fila, int columna);

private:
    // A user and a period, both optional; applied only when given in full.
    struct Filtro {
        QString usuario;
        QString inicio;
        QString fin;
        QString condicion(QVariantList& valores) const;
    };

    void CargarComboUsrs();
    Filtro Filtros() const;
    void CargarGrid(const Filtro& filtro);

    std::unique_ptr<Ui::frmCambiosID> ui;
    ControlReporte crpInforme_;
    CajasFecha* fechas_ = nullptr;
    Filtro filtroGrid_;  // what filled the grid
};

}  // namespace vk
