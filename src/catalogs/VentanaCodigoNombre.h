#pragma once
// What the code/name catalogue windows share (frmVarias_Tablas, frmTablas_SN,
// frmLaboratorios, frmTiposMovto): a grid of the table's rows ordered by name, a
// code box and a name box, and the save, delete and print buttons under the rights
// of the menu option that opened the window.
//
//  - A row chosen in the grid is copied into the boxes and becomes the existing row;
//    leaving the code box looks the typed code up.
//  - Save decides insert or update by a fresh look-up of the code.
//  - Delete works only on an existing row, after a question; a row still in use is
//    refused by the database and reported.
//  - The Delete key in the grid deletes, for a user who holds the delete right.
//  - Every action checks its right again where it runs.
// A derived window adds the columns written with the code and the name.
#include "DescriptoresCatalogos.h"
#include "reportes/ControlReporte.h"

#include "Conexion.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vk {

class VentanaCodigoNombre : public QDialog {
    Q_OBJECT
public:
    ~VentanaCodigoNombre() override;

    const DescriptorTabla& descriptor() const { return d_; }
    // The shown code belongs to a stored row.
    bool registroExiste() const { return registroExiste_; }
    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

protected:
    VentanaCodigoNombre(const DescriptorTabla& d, QWidget* padre);

    struct Controles {
        QTableWidget* grid = nullptr;
        QLineEdit* txtCod = nullptr;
        QLineEdit* txtNom = nullptr;
        QPushButton* cmdGrabar = nullptr;
        QPushButton* cmdEliminar = nullptr;
        QPushButton* cmdImprimir = nullptr;
        QPushButton* cmdCerrar = nullptr;
    };
    // Called at the end of the derived constructor: caption, box lengths, rights,
    // then the grid.
    void iniciar(const Controles& c);

    // Columns written with the code and the name, and their values.
    virtual QStringList columnasExtra() const { return {}; }
    virtual QVariantList valoresExtra() const { return {}; }
    // Shows a stored row's extra columns; empties them.
    virtual void mostrarExtra(const Fila&) {}
    virtual void limpiarExtra() {}
    // Grid columns after code and name: titles, widths (pixels) and texts.
    virtual QStringList titulosExtra() const { return {}; }
    virtual QList<int> anchosGrid() const;
    virtual QString textoExtra(int /*columna*/, const Fila&) const { return {}; }
    // Checks of a save (the stored row of the code, if any) and of a delete; each
    // shows its own refusal and answers false.
    virtual bool validarGrabar(const QString& codigo, const QString& nombre, const std::optional<Fila>& guardada);
    virtual bool validarEliminar(const QString& codigo);

    // Fills the grid again from the table.
    void cargarGrid();
    // Empties the boxes; the shown code no longer names a stored row.
    void limpiar();
    QString ubicacion(const char* procedimiento) const;

    DescriptorTabla d_;
    Controles c_;

private:
    void mostrarFila(int fila);
    void txtCod_LostFocus();
    // The row of a code (and of the descriptor's filter), or nothing; *ok false on failure.
    std::optional<Fila> buscarCodigo(const QString& codigo, bool* ok) const;
    bool codigoNumerico() const;

    // The table and its columns as the schema registry spells them (empty when the
    // descriptor names something it does not know).
    QString tabla_, codigo_, nombre_, filtro_;
    QList<Fila> filas_;
    bool registroExiste_ = false;
    bool derechoGrabar_ = false;
    bool derechoEliminar_ = false;
    bool derechoImprimir_ = false;
    ControlReporte crpInforme_;
};

}  // namespace vk
