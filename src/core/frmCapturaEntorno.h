#pragma once
// The environment-capture window of a new installation: the institution's name and
// its country, department and municipality. It writes the one row of tblEntornoSis,
// keeping the database version date a new database carries (and writing the
// program's own when the row has none).
#include <QDialog>
#include <memory>

class QComboBox;

namespace Ui {
class frmCapturaEntorno;
}

namespace vk {

class frmCapturaEntorno : public QDialog {
    Q_OBJECT
public:
    explicit frmCapturaEntorno(QWidget* padre = nullptr);
    ~frmCapturaEntorno() override;

private slots:
    void cmdAceptar_Click();
    void cboPais_Click();
    void cboDepto_Click();

private:
    bool llenar(QComboBox* lista, const QString& sql, const QVariantList& valores, const QString& codigo);
    bool grabar();

    std::unique_ptr<Ui::frmCapturaEntorno> ui;
    QString codDeptoInicial_;
    QString codMpioInicial_;
};

}  // namespace vk
