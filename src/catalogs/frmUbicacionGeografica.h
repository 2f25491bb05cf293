#pragma once
// The geographic hierarchy window: departments, subregions, municipalities or
// areas, one level per opening, chosen by the descriptor it is opened with. The
// user walks down the place lists to the parent of the items, sees them in the
// grid, saves (new item or new name), deletes (refused while the item has children
// or persons live there), prints the level's list, opens the map on which the
// item's point is placed and, for municipalities, the vaccines at risk.
#include "DescriptoresCatalogos.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QList>
#include <memory>

class QComboBox;
class QLabel;

namespace Ui {
class frmUbicacionGeografica;
}

namespace vk {

class frmUbicacionGeografica : public QDialog {
    Q_OBJECT
public:
    explicit frmUbicacionGeografica(const DescriptorGeografia& d, QWidget* padre = nullptr);
    ~frmUbicacionGeografica() override;

    ControlReporte& informe() { return crpInforme_; }
    // The window's message when persons are registered in a place being deleted.
    static QString mensajeUsuariosAsociados();

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdMapa_Click();
    void cmdRiesgos_Click();
    void cmdCancelar_Click();
    void done(int r) override;

private:
    enum class Nivel { Deptos, SubReg, Mpios, Areas };

    // The code of the place shown in list i (0 country … 5 locality), "" for none.
    QString codigoLista(int i) const;
    QString nombreLista(int i) const;
    // The codes of the parents of the items, from the country down.
    QStringList codigosPadre() const;
    QStringList columnasPadre() const;
    void listaElegida(int i);
    // Empties the lists below i, their codes and the selection globals of every
    // level below i (the items' own level included).
    void vaciarDebajo(int i);
    void fijarGlobalLista(int i, const QString& codigo);
    void cargarGrid();
    void limpiarCajas();
    void filaElegida(int fila);
    void txtCod_LostFocus();
    QString traerCodigoSubReg(const QString& codMpio);
    void fijarGlobalItem(const QString& codigo);
    // The item whose code the box holds, under the parents shown now.
    bool itemExiste(const QString& codigo, QString* nombre = nullptr, bool* ok = nullptr) const;
    QString ubicacion(const char* procedimiento) const;

    std::unique_ptr<Ui::frmUbicacionGeografica> ui;
    DescriptorGeografia d_;
    Nivel nivel_ = Nivel::Areas;
    int padres_ = 6;  // place lists shown: the parents of the items
    QList<QComboBox*> listas_;
    QList<QLabel*> etiquetas_;
    bool cerrando_ = false;
    bool derechoGrabar_ = false;
    bool derechoEliminar_ = false;
    bool derechoImprimir_ = false;
    ControlReporte crpInforme_;
};

// Makes the window known to the catalogue openers (the main window's menus).
void instalarVentanaGeografia();

}  // namespace vk
