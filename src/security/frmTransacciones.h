#pragma once
// The user-action log (tblTransacciones_Usrs): listed by the user who acted and a
// period, printed, backed up and pruned.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmTransacciones;
}

namespace vk {

class CajasFecha;
class Fila;

class frmTransacciones : public QDialog {
    Q_OBJECT
public:
    explicit frmTransacciones(QWidget* parent = nullptr);
    ~frmTransacciones() override;

    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdBuscar_Click();
    void cmdLimpiar_Click();
    void cmdEliminar_Click();
    void cmdEliminarTodos_Click();
    void cmdImprimir_Click();
    void grdTransacc_Click(int fila, int columna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The rows a grid load selects: by user (empty: every user) and by date (a
    // start alone: that day; start and end: the period, both included).
    struct Filtro {
        QString usuario;
        QString inicio;
        QString fin;
        QString condicion(QVariantList& valores) const;
    };

    void Limpiar_Filtros();
    void Titulos_Grid();
    void CargarGrid(const QString& usuario, const QString& inicio, const QString& fin);

    std::unique_ptr<Ui::frmTransacciones> ui;
    ControlReporte crpInforme_;
    CajasFecha* fechas_ = nullptr;
    QString fechaInicio_;  // the dates of the last search
    QString fechaFin_;
    Filtro filtroGrid_;    // what filled the grid
};

}  // namespace vk
