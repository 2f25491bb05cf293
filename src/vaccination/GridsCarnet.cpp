// The vaccination card's grids: a card read by CarnetVacunacion.cpp written into
// its grid, and the application and vaccine a clicked cell stands for.
#include "CarnetVacunacion.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ModGeneral.h"

#include <QColor>
#include <QHeaderView>
#include <QTableWidget>

namespace vk::ModUsrVacunacion {

namespace {

// Each grid keeps the application of each of its columns here, by position.
constexpr int kRolAplicacion = Qt::UserRole + 1;

}  // namespace

void MostrarCarnet(const Carnet& c, bool kev, QTableWidget* grid)
{
    if (c.vacio()) {
        // Empty, the grid still says which card it is: a header without a title reads as a fault.
        prepararGrid(grid, {{TituloCarnet(kev), 2500}});
        grid->setRowCount(1);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        return;
    }
    ColumnasGrid columnas;
    for (int i = 0; i < c.titulos.size(); ++i) {
        const AplicacionCarnet& a = c.columnas[i];
        columnas.append({c.titulos[i], a.tipo.isEmpty() ? 2500 : a.tipo == QLatin1String("R") ? 1200 : 1000});
    }
    prepararGrid(grid, columnas);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int i = 0; i < c.columnas.size(); ++i) {
        QTableWidgetItem* h = grid->horizontalHeaderItem(i);
        if (h && !c.columnas[i].tipo.isEmpty())
            h->setData(kRolAplicacion, QStringLiteral("%1%2").arg(c.columnas[i].tipo).arg(c.columnas[i].numero));
    }
    grid->setRowCount(int(c.vacunas.size()));
    for (int fila = 0; fila < c.vacunas.size(); ++fila) {
        ponerCelda(grid, fila, 0, c.vacunas[fila], c.codigos[fila]);
        grid->item(fila, 0)->setBackground(Qt::white);
    }
    for (auto it = c.celdas.constBegin(); it != c.celdas.constEnd(); ++it)
        ponerCelda(grid, int(it.key() >> 32), int(it.key() & 0xFFFFFFFFu), it->fecha, it->codVacuna);
}

bool PintarGridsHistoria(bool kev, QTableWidget* grid)
{
    Carnet c;
    const bool ok = LeerDisposicionCarnet(kev, c);
    MostrarCarnet(ok ? c : Carnet(), kev, grid);
    if (!ok)
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(PintarGridsHistoria)"));
    return ok;
}

bool LlenarGridCarnet(const QString& numDoc, const QString& tipoId, bool kev, QTableWidget* grid)
{
    Carnet c;
    if (!LeerCarnet(numDoc, tipoId, kev, c)) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(LlenarGridCarnet)"));
        return false;
    }
    MostrarCarnet(c, kev, grid);
    return true;
}

std::optional<AplicacionCarnet> AplicacionDeColumna(const QTableWidget* grid, int columna)
{
    const QTableWidgetItem* h = columna >= 0 ? grid->horizontalHeaderItem(columna) : nullptr;
    const QString a = h ? h->data(kRolAplicacion).toString() : QString();
    if (a.size() < 2)
        return std::nullopt;
    return AplicacionCarnet{a.left(1), a.mid(1).toInt()};
}

QString VacunaDeCelda(const QTableWidget* grid, int fila, int columna)
{
    if (textoCelda(grid, fila, columna).isEmpty())
        return QString();
    return datoCelda(grid, fila, columna).toString();
}

}  // namespace vk::ModUsrVacunacion
