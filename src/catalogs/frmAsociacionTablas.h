#pragma once
// The association window: links rows of an owner table to rows of an associated
// table through a link table (vaccines of a biological, syringes of a biological,
// routes of a biological, …), chosen by the descriptor it is opened with.
//
// While it is open the link table is the association in force (gAsoTablaRel): the
// list loaders and the rights check read it. It is cleared when the window closes.
//  - Choosing an owner lists its links (code and name of the associated rows).
//  - "&Adicionar" links the two chosen rows; "&Eliminar" (or the Delete key in the
//    grid, for a user who holds the delete right) removes the chosen link.
//  - Routes of a biological and sites of a route: a double click on a link makes it
//    the default one of the owner.
//  - Vaccines of a biological: the superuser marks each link for the summaries and
//    for the history ("Resumen", "Historia").
#include "DescriptoresCatalogos.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmAsociacionTablas;
}

namespace vk {

class frmAsociacionTablas : public QDialog {
    Q_OBJECT
public:
    explicit frmAsociacionTablas(const DescriptorAsociacion& d, QWidget* padre = nullptr);
    ~frmAsociacionTablas() override;

    const DescriptorAsociacion& descriptor() const { return d_; }
    ControlReporte& informe() { return crpInforme_; }
    void done(int resultado) override;

public slots:
    void cmdIngresar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

private:
    enum class Predeterminado { Ninguno, ViaDeBiologico, SitioDeVia };

    void cargarGrid();
    void grdAsociacion_DblClick(int fila);
    void mostrarMarcas(int fila);
    void marcar(const QString& columna, bool valor);
    QString codigoDuena() const;
    QString codigoFila(int fila) const;
    bool esRelacion(const char* tabla) const;
    void soltarAsociacion();

    std::unique_ptr<Ui::frmAsociacionTablas> ui;
    DescriptorAsociacion d_;
    // The link table and its columns as the schema registry spells them.
    QString rel_, rel1_, rel2_, tabla2_, cod2_, nom2_;
    Predeterminado predeterminado_ = Predeterminado::Ninguno;
    bool conMarcas_ = false;  // the "Resumen | Historia" checks
    bool derechoIngresar_ = false;
    bool derechoEliminar_ = false;
    bool derechoImprimir_ = false;
    bool asociacionPropia_ = false;
    ControlReporte crpInforme_;
};

}  // namespace vk
