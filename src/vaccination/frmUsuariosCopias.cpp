// The copies of the vaccination window's person on its dose, history and
// contraindication tabs, and the person's events in the contraindications grid.
#include "frmUsuarios.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Listas.h"
#include "ModGeneral.h"

#include <QHeaderView>

namespace vk {

using namespace usuarios;

void frmUsuarios::ponerCopias(CopiasPersona copias)
{
    copias_ = std::move(copias);
    copiaPendiente_ = {true, true, true};
    const int t = ui->SSTabUsr->currentIndex();
    if (t >= 1 && t <= 3)
        mostrarCopias(t - 1);
}

void frmUsuarios::mostrarCopias(int n)
{
    if (n < 0 || n > 2 || !copiaPendiente_[size_t(n)])
        return;
    copiaPendiente_[size_t(n)] = false;
    const CajasCopia c = cajasCopia(n);
    ponerTexto(c.id, copias_.id);
    ponerTexto(c.nombre, copias_.nombre);
    ponerTexto(c.edad, copias_.edad);
    ponerTexto(c.sexo, copias_.sexo);
}

frmUsuarios::CajasCopia frmUsuarios::cajasCopia(int n) const
{
    switch (n) {
    case 0: return {ui->txtIdUsr_0, ui->txtNomUsr_0, ui->txtEdadUsr_0, ui->txtSexoUsr_0};
    case 1: return {ui->txtIdUsr_1, ui->txtNomUsr_1, ui->txtEdadUsr_1, ui->txtSexoUsr_1};
    default: return {ui->txtIdUsr_2, ui->txtNomUsr_2, ui->txtEdadUsr_2, ui->txtSexoUsr_2};
    }
}

void frmUsuarios::actualizarCopias()
{
    for (int n = 0; n < 3; ++n)
        mostrarCopias(n);
}

void frmUsuarios::TraerContraI_Usr(const QString& numDoc)
{
    QTableWidget* grid = ui->grdContraI;
    QStringList eventos;
    const bool ok = gConexion.recorrerCursor(
        QStringLiteral("SELECT e.strNomEvento FROM tblContrainPreca c INNER JOIN tblEventContra e"
                       " ON c.strCodEvento = e.strCodEvento WHERE c.strNumDoc = ? AND c.strCodTipoId = ?"
                       " ORDER BY e.strNomEvento"),
        {numDoc, registro_.paciente.gCodTipoId}, [&eventos](const FilaCursor& f) {
            eventos.append(f.texto(0));
            return true;
        });
    // Every load of a person comes here: a grid that has its column only loses its rows.
    const QTableWidgetItem* titulo = grid->horizontalHeaderItem(0);
    const bool preparado = grid->columnCount() == 1 && titulo && titulo->text() == QLatin1String("Evento");
    // Most persons have none, and the grid then already shows just its empty row
    // (nothing in it, nothing chosen): emptying it and adding that row again would
    // leave it exactly so.
    if (ok && eventos.isEmpty() && preparado && grid->rowCount() == 1 && !grid->item(0, 0) &&
        !grid->currentIndex().isValid() && !grid->selectionModel()->hasSelection())
        return;
    if (preparado)
        grid->setRowCount(0);
    else
        prepararGrid(grid, {{QStringLiteral("Evento"), 9000}});
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(TraerContraI_Usr)"));
        return;
    }
    grid->setRowCount(int(eventos.size()));
    for (int i = 0; i < eventos.size(); ++i)
        ponerCelda(grid, i, 0, eventos[i]);
    dejarFilaVacia(grid);
}

}  // namespace vk
