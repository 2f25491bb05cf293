#pragma once
// The producers catalogue (tblLaboratorios): a code/name window on the producers.
// The kardex and the dose windows turn a producer's name back into its code, so two
// producers may not share a name.
#include "frmVarias_Tablas.h"

namespace vk {

class frmLaboratorios : public frmVarias_Tablas {
    Q_OBJECT
public:
    explicit frmLaboratorios(QWidget* padre = nullptr);

    static DescriptorTabla descriptorLaboratorios();

protected:
    bool validarGrabar(const QString& codigo, const QString& nombre, const std::optional<Fila>& guardada) override;
};

}  // namespace vk
