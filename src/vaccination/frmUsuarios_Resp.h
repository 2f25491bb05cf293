#pragma once
// The responsible adult (parent or guardian) of the person shown in the vaccination
// window: one row of tblUsuarios_Resp per person.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmUsuarios_Resp;
}

namespace vk {

struct PacienteActual;

class frmUsuarios_Resp : public QDialog {
    Q_OBJECT
public:
    // Reads the person's type, document and names from `persona` when it loads and,
    // for the type and document, again when it saves.
    explicit frmUsuarios_Resp(const PacienteActual& persona, QWidget* parent = nullptr);
    ~frmUsuarios_Resp() override;

public slots:
    void cmdGrabar_Click();
    void cmdNuevo_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Limpiar_campos();
    void cmbTipoDoc_Resp_LostFocus();
    void cmbVinculo_LostFocus();
    void cmbEtnia_LostFocus();
    bool Ejecutar_Actualizacion(bool modificar);

    std::unique_ptr<Ui::frmUsuarios_Resp> ui;
    const PacienteActual& persona_;
    QString codTipoDoc_;
    QString codVinculo_;
    int codEtnia_ = 6;
};

}  // namespace vk
