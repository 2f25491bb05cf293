#pragma once
// The vaccination card: one grid for the programme's vaccines (grdCarnet) and one for
// the complementary ones (grdNOKEV). One row per main vaccine name, one column per
// possible application: the newborn applications, then the doses, then the boosters,
// as many of each as the vaccine of that grid with most of them has.
//
// Every recorded dose has a column of its own: newborn application n goes to the n-th
// "R.Nacido" column, dose n and booster n to theirs, whatever the counts of the other
// kinds. The application a column stands for is kept with the column (its position),
// never read back from the header text.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QTableWidget;

namespace vk::ModUsrVacunacion {

// One application: type "A" (newborn or additional), "D" (dose) or "R" (booster) and
// its number.
struct AplicacionCarnet {
    QString tipo;
    int numero = 0;
    bool operator==(const AplicacionCarnet&) const = default;
};

// A date written on the card, with the vaccine whose dose it is.
struct CeldaCarnet {
    QString fecha;      // day/month/year
    QString codVacuna;
};

// The card of one grid, as data. Columns are counted without the fixed left column:
// column 0 is the vaccine name, the applications follow.
struct Carnet {
    int na = 0, nd = 0, nr = 0;        // newborn, dose and booster columns
    QStringList titulos;               // headers of every column
    QList<AplicacionCarnet> columnas;  // application of each column (empty type for the name column)
    QStringList vacunas;               // one name per row, in name order
    QStringList codigos;               // code of the first vaccine of each row's name
    QHash<quint64, CeldaCarnet> celdas;  // key: row << 32 | column
    bool vacio() const { return vacunas.isEmpty(); }
    std::optional<CeldaCarnet> celda(int fila, int columna) const;
    // The column of an application; none when the grid has no column for it.
    std::optional<int> columnaDe(const AplicacionCarnet& a) const;
};

// "Vacunas KEV " (programme) or "Vacunas COMPLEMENTARIAS ".
QString TituloCarnet(bool kev);
// A stored "yyyy/MM/dd" as the card shows it, "dd/MM/yyyy".
QString FechaCarnet(const QString& almacenada);
// The layout of the grid of that flag (no dates). False on a failed read (Err() set).
bool LeerDisposicionCarnet(bool kev, Carnet& carnet);
// The layout and the person's recorded doses of that grid. False on a failed read.
bool LeerCarnet(const QString& numDoc, const QString& tipoId, bool kev, Carnet& carnet);

// The grids (GridsCarnet.cpp). Writes a card into a grid (a card without vaccines
// leaves one empty cell, no title).
void MostrarCarnet(const Carnet& carnet, bool kev, QTableWidget* grid);
// Lays the grid out empty; a failure is reported as "ModUsrVacunacion(PintarGridsHistoria)".
bool PintarGridsHistoria(bool kev, QTableWidget* grid);
// Lays the grid out and writes the person's doses; a failure is reported as
// "ModUsrVacunacion(LlenarGridCarnet)".
bool LlenarGridCarnet(const QString& numDoc, const QString& tipoId, bool kev, QTableWidget* grid);
// The application a grid column stands for; none for the name column or a grid laid
// out empty.
std::optional<AplicacionCarnet> AplicacionDeColumna(const QTableWidget* grid, int columna);
// The vaccine code of the dose written in that cell ("" for an empty cell).
QString VacunaDeCelda(const QTableWidget* grid, int fila, int columna);

}  // namespace vk::ModUsrVacunacion
