#pragma once
// The lines the last import run of this user refused, with their reasons (at most
// 200 in the grid), and their printed list.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmRechazados;
}

namespace vk {

// What the printed list says of the run: the file, the target and the period.
struct ContextoRechazados {
    QString archivo;  // the path of the imported file
    QString tabla;    // the target (staging or permanent name)
    QString ano, mes;  // the period boxes of the import window
};

class frmRechazados : public QDialog {
    Q_OBJECT
public:
    explicit frmRechazados(const ContextoRechazados& contexto, QWidget* padre = nullptr);
    ~frmRechazados() override;

    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdImprimir_Click();
    void cmdCerrar_Click();

private:
    void Form_Load();

    std::unique_ptr<Ui::frmRechazados> ui;
    ContextoRechazados contexto_;
    ControlReporte crpInforme_;
};

// How the import window shows the list (modal by default); tests install their own.
void establecerPresentadorRechazados(std::function<void(QDialog&)> presentador);
void presentarRechazados(QDialog& ventana);

}  // namespace vk
