#pragma once
// What the vaccine, schedule and age-group windows share: their grids (titles and
// widths in twips, read-only cells, the Delete key), the typing rules of their
// boxes, the focus colours and whole-number conversion of box texts.
#include <QColor>
#include <QVariant>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace vk {

// ------------------------------------------------------------------ grids

// Titles and least widths (twips) of a grid's columns; each column grows to its
// header and content (AjustarColumnasGrid). The fixed left column of the
// grids is the row header, which these grids do not show.
using ColumnasGrid = QList<QPair<QString, int>>;

// Clears the grid and gives it its columns; rows read-only, whole-row selection,
// one row current at a time.
void prepararGrid(QTableWidget* grid, const ColumnasGrid& columnas);
// The grid keeps one empty row when it has no data row.
void dejarFilaVacia(QTableWidget* grid);
// The text of a cell ("" when it has none).
QString textoCelda(const QTableWidget* grid, int fila, int columna);
// Writes a cell (creating it), with data attached under Qt::UserRole when given.
void ponerCelda(QTableWidget* grid, int fila, int columna, const QString& texto, const QVariant& dato = {});
// Data attached to a cell.
QVariant datoCelda(const QTableWidget* grid, int fila, int columna);

// Runs `accion` when the Delete key is pressed in `grid`, but only while
// `permitido` says the user holds the delete right at that moment.
void alSuprimirEnGrid(QTableWidget* grid, std::function<bool()> permitido, std::function<void()> accion);

// ------------------------------------------------------------------ typing rules

enum class ReglaTeclas {
    Mayusculas,       // every key upper-cased
    DigitosYMenos,    // digits, "-" and backspace
    DigitosPuntoMenos,  // digits, ".", "-" and backspace (the count of points is the window's)
    SinSeparadores    // apostrophe, comma, grave accent and vertical bar refused
};
// Installs the rule on a box. Editing and cursor keys without text always pass.
// For DigitosPuntoMenos, `puntoPermitido` is asked before a "." is taken and
// `puntoTomado` told after.
void instalarReglaTeclas(QLineEdit* caja, ReglaTeclas regla, std::function<bool()> puntoPermitido = {},
                         std::function<void()> puntoTomado = {});

// ------------------------------------------------------------------ focus colours

// The box with the focus takes the focus colour; the others the colour of a box
// without the focus, which is never the grey of a locked box.
// `inicialmenteSinFoco` boxes start in that colour.
void instalarColoresFoco(const QList<QWidget*>& controles, const QList<QWidget*>& inicialmenteSinFoco);
QColor colorSinFoco();
QColor colorConFoco();

// Runs `accion` when `control` loses the focus to another control of the program
// (not when its window merely goes to the background or a list pops up). Neither
// these nor the colours and key rules above run once the control or its window has
// begun to be destroyed (VigiaDestruccion.h): a window going with the focus in a
// control runs none of its checks.
void alPerderFoco(QWidget* control, std::function<void()> accion);
// Runs `accion` when the control takes the focus (not when its window is merely activated).
void alTomarFoco(QWidget* control, std::function<void()> accion);
// For the tests: how many times the two above have run their action in this program,
// and the objectName of the filter each leaves as a child of its control.
quint64 manejadoresFocoEjecutados();
inline constexpr const char* kNombreManejadorFoco = "ManejadorFoco";

// ------------------------------------------------------------------ options

// Leaves every option of the list unchosen (option buttons are otherwise
// exclusive within their frame, so one cannot just be switched off).
void desmarcarOpciones(const QList<QAbstractButton*>& opciones);

// ------------------------------------------------------------------ numbers

// A box text as a 16-bit whole number, as the platform converts it: blanks
// around are ignored; empty, "-" alone or anything else that is no whole number
// fails and leaves the failure in Err() for the caller's error report.
std::optional<int> enteroDeCaja(const QString& texto);
// The same for a real number ("1.5", "-2", "0.0").
std::optional<double> realDeCaja(const QString& texto);

}  // namespace vk
