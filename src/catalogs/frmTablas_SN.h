#pragma once
// The generic code/name/yes-no window: a catalogue whose rows carry one boolean
// besides code and name (the injectable biologicals, the predetermined procedure
// setting), chosen by the descriptor it is opened with.
#include "VentanaCodigoNombre.h"

#include <memory>

namespace Ui {
class frmTablas_SN;
}

namespace vk {

class frmTablas_SN : public VentanaCodigoNombre {
    Q_OBJECT
public:
    explicit frmTablas_SN(const DescriptorTabla& d, QWidget* padre = nullptr);
    ~frmTablas_SN() override;

protected:
    QStringList columnasExtra() const override { return {d_.campo3}; }
    QVariantList valoresExtra() const override;
    void mostrarExtra(const Fila& f) override;
    void limpiarExtra() override;
    QStringList titulosExtra() const override { return {d_.tituloMarco}; }
    QList<int> anchosGrid() const override;
    QString textoExtra(int columna, const Fila& f) const override;

private:
    std::unique_ptr<Ui::frmTablas_SN> ui;
};

}  // namespace vk
