#pragma once
// The generic code/name window: one catalogue table of code and name, chosen by the
// descriptor it is opened with (caption, box lengths, grid widths, report). For the
// locality types it also writes the zone ("U" urban, "R" rural); for the countries
// it offers the country's map.
#include "VentanaCodigoNombre.h"

#include <functional>
#include <memory>

namespace Ui {
class frmVarias_Tablas;
}

namespace vk {

class frmVarias_Tablas : public VentanaCodigoNombre {
    Q_OBJECT
public:
    explicit frmVarias_Tablas(const DescriptorTabla& d, QWidget* padre = nullptr);
    ~frmVarias_Tablas() override;

    // The map window of the country being edited (picture, code, name), provided
    // by the maps subsystem; without one "&Mapa" only checks the picture.
    using AbridorMapaPais =
        std::function<void(QWidget* padre, const QString& imagen, const QString& codPais, const QString& nomPais)>;
    static void establecerAbridorMapaPais(AbridorMapaPais abridor);
    // The picture the "&Mapa" button shows.
    static QString imagenMapaPaises();

public slots:
    void cmdMapa_Click();

protected:
    // Only for the window of a fixed table (frmLaboratorios), which starts itself.
    frmVarias_Tablas(const DescriptorTabla& d, QWidget* padre, bool iniciarAhora);

    QStringList columnasExtra() const override;
    QVariantList valoresExtra() const override;
    void mostrarExtra(const Fila& f) override;
    void limpiarExtra() override;
    bool validarGrabar(const QString& codigo, const QString& nombre, const std::optional<Fila>& guardada) override;
    void iniciarVentana();

    std::unique_ptr<Ui::frmVarias_Tablas> ui;

private:
    bool conZona() const { return !d_.campo3.isEmpty(); }
    void fijarZona(const QString& zona);
};

}  // namespace vk
