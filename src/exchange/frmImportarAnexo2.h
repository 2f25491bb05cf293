#pragma once
// The annex import of a consolidating installation: one click of "&Importar"
// loads an institution's annex file, in "Total" or "Parcial" mode, under the
// user's login; the persons already loaded are complemented, replaced or
// rejected; the loaded rows are checked; the rejected lines of an institution are
// listed and printed.
#include "ImportacionAnexo2.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmImportarAnexo2;
}

namespace vk {

class frmImportarAnexo2 : public QDialog {
    Q_OBJECT
public:
    explicit frmImportarAnexo2(QWidget* padre = nullptr);
    ~frmImportarAnexo2() override;

    ControlReporte& informe() { return crpInforme_; }
    // The file dialog's filters and the requirements question.
    static const QString& filtroArchivo();
    static const QString& requisitos();
    // What the last import did.
    const ModImportacion::ResultadoImportacionAnexo2& resultado() const { return resultado_; }

public slots:
    void optOpcionEnvio_Click(int indice);
    void cmdImportar_Click();
    void cmdConsultar_Click();
    void cmdImprimir_Click();
    void cmdCerrar_Click();
    void LimpiarGrid_rechazos();
    // The window is only as tall as what it shows; the rejected lines make it grow.
    void ajustarAltura();

private:
    std::unique_ptr<Ui::frmImportarAnexo2> ui;
    ControlReporte crpInforme_;
    ModImportacion::ResultadoImportacionAnexo2 resultado_;
};

}  // namespace vk
