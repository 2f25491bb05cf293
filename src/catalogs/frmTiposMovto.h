#pragma once
// The movement-types catalogue (tblTiposMovto): each type says whether it adds to or
// takes from a lot's balance, the concept of the monthly movement summary it counts
// in, whether it adds to or takes from that concept, and whether the kardex offers
// it. The types the program itself writes ("00" application of a dose, "94" return
// of a deleted dose, "81" to "84" consolidated balances of the kardex purge) keep
// their meaning: they cannot be deleted, and their operation and concept cannot
// change.
#include "VentanaCodigoNombre.h"

#include <memory>

namespace Ui {
class frmTiposMovto;
}

namespace vk {

class frmTiposMovto : public VentanaCodigoNombre {
    Q_OBJECT
public:
    explicit frmTiposMovto(QWidget* padre = nullptr);
    ~frmTiposMovto() override;

    static DescriptorTabla descriptorTiposMovto();

    struct TipoReservado {
        const char* codigo;
        const char* formaOperacion;
        const char* concepto;
        const char* operaConcepto;
    };
    // The reserved types with their fixed meaning; nullptr for another code.
    static const TipoReservado* tipoReservado(const QString& codigo);

protected:
    QStringList columnasExtra() const override;
    QVariantList valoresExtra() const override;
    void mostrarExtra(const Fila& f) override;
    void limpiarExtra() override;
    QStringList titulosExtra() const override;
    QList<int> anchosGrid() const override;
    QString textoExtra(int columna, const Fila& f) const override;
    bool validarGrabar(const QString& codigo, const QString& nombre, const std::optional<Fila>& guardada) override;
    bool validarEliminar(const QString& codigo) override;

private:
    std::unique_ptr<Ui::frmTiposMovto> ui;
};

}  // namespace vk
