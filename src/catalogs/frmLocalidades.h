#pragma once
// The localities of a municipality (neighbourhoods and rural districts), each with
// its type: add, rename or change the type, delete (refused while it has areas or
// persons live there), print, and the map on which the locality's point is placed.
#include "AyudasGeografia.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;

namespace Ui {
class frmLocalidades;
}

namespace vk {

class frmLocalidades : public QDialog {
    Q_OBJECT
public:
    explicit frmLocalidades(QWidget* padre = nullptr);
    ~frmLocalidades() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdMapa_Click();
    void done(int r) override;

private:
    QString codigoLista(int i) const;
    QStringList codigos() const;
    void listaElegida(int i);
    void cargarGrid();
    void cargarTipos();
    void filaElegida(int fila);
    void txtCodLocali_LostFocus();
    bool existeLocalidad(const QString& codigo, QString* nombre, QString* tipo, bool* ok) const;

    std::unique_ptr<Ui::frmLocalidades> ui;
    QList<QComboBox*> listas_;
    DerechosVentana derechos_;
    bool cerrando_ = false;
    ControlReporte crpInforme_;
};

}  // namespace vk
