#pragma once
// The institution-data window: shows the installation's row of tblEntornoSis and lets
// the administrator profile ("01") or the superuser correct the institution's name
// and contact data, and print them.
#include <QDialog>
#include <memory>

namespace Ui {
class frmRegistro;
}

namespace vk {

class frmRegistro : public QDialog {
    Q_OBJECT
public:
    explicit frmRegistro(QWidget* padre = nullptr);
    ~frmRegistro() override;

    // Who may change and print the data.
    static bool puedeActualizar();
    // The sheet that "&Imprimir" prints, as rich text.
    QString hojaImpresion() const;

private slots:
    void cmdActualizar_Click();
    void cmdImprimir_Click();

private:
    void cargar();
    std::unique_ptr<Ui::frmRegistro> ui;
};

}  // namespace vk
