#pragma once
// Small helpers the windows share: selecting a box's text on focus, the digit
// key filter, grid row highlighting, and the preset of the place and institution
// lists of a user bound to one institution.
#include <QColor>
#include <QDate>
#include <QString>

#include <QList>

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QTableView;
class QTableWidget;
class QWidget;

namespace vk {

// Selects the whole text of a text box, an editable list or a spin box.
void SeleccionarTexto(QWidget* control);

// Key filter of numeric boxes: the digits and backspace (8) pass unchanged, any
// other key code (the bar "|" included) becomes 0.
int SoloNumeros(int codigoTecla);
// Installs that filter on a box: keys whose text SoloNumeros turns into 0 are
// dropped; editing and cursor keys without text pass.
void instalarSoloNumeros(QLineEdit* caja);

// For windows built in code: a named list wide enough for `letras` characters, and a
// centred box of at most `largo` digits only as wide as they need (year, month, day).
QComboBox* listaConNombre(QWidget* padre, const char* nombre, int letras);
QLineEdit* cajaNumerica(QWidget* padre, const char* nombre, int largo);

// Background of a box that can be typed into, without and with the focus. Neither
// is the grey of a locked box: where to type is always plain to see, and the box
// being typed into stands out.
inline const QColor kColorCajaSinFoco = QColor(0xFF, 0xFF, 0xFF);
inline const QColor kColorCajaConFoco = QColor(0xFF, 0xFA, 0xCD);  // pale yellow

// Colours of the highlighted row and of the other rows.
inline const QColor kColorFilaResaltada = QColor(0x00, 0xFF, 0xFF);  // cyan
inline const QColor kColorFilaNormal = QColor(0xFF, 0xFF, 0xFF);

// When the current cell holds text and there is a current row: every cell white,
// then the current row's cells cyan. (The grids' fixed title row and column are
// the table's headers, so every cell is a data cell.) The three forms the windows
// call behave alike.
void ResaltarFilaGrid(QTableWidget* grid);
void ResaltarFilaGrid2(QTableWidget* grid);
void ResaltarFilaGrid3(QTableWidget* grid);
// Every cell white.
void LimpiarColoresGrid(QTableWidget* grid);

// The one way the program's grids size their columns, so that a person can read
// them: each visible column is as wide as its header and its widest cell (a date
// or a time is never cut short) and at least `anchosMinimos[i]` pixels where given;
// the last visible column (or `columnaElastica`) takes the room left over when the
// grid is wider, and the widths follow as rows change and the window is resized
// (a narrower window scrolls rather than cutting). Installing it again on the same
// grid only replaces its settings.
// The grid also keeps room for kFilasVisiblesGrid rows however small its window is made.
void AjustarColumnasGrid(QTableView* grid, const QList<int>& anchosMinimos = {}, int columnaElastica = -1);
inline constexpr int kFilasVisiblesGrid = 4;

// For a user bound to the institution `codIPS`: fills the country list (every
// country), the departments of the country, the municipalities of the
// department and the active institutions of the municipality, chooses the given
// codes in each (the lists' own selection handling runs) and disables the four
// lists. Nothing happens when the code is empty or names no institution. The
// codes given are used, not those stored in the institution's row. Failure:
// "ModBaseDatos(PredeterminarIPSUsuario)" (false).
bool PredeterminarIPSUsuario(QComboBox* paises, QComboBox* deptos, QComboBox* mpios, QComboBox* ips,
                             const QString& codPais, const QString& codDepto, const QString& codMpio,
                             const QString& codIPS);

// The checks of a date typed in three boxes (day, month, year): day 1 to 31,
// month 1 to 12, a four-digit year, and no date after today. Each window passes
// its own texts; an empty text refuses without a message.
struct TextosFecha {
    QString dia = QStringLiteral("El día debe estar entre 1 y 31");
    QString mes = QStringLiteral("El Mes debe estar entre 1 y 12");
    QString ano;
    QString futura;
};
enum class FalloFecha { Ninguno, Dia, Mes, Ano, Futura };
// The first check the date fails (a date that does not exist, such as 31/02, is
// not refused here: the window's own rules decide).
FalloFecha ComprobarCajasFecha(const QString& dia, const QString& mes, const QString& ano,
                               const QDate& hoy = QDate::currentDate());
// The same, showing the text of the failed check (critical icon); true when the
// date passes.
bool ValidarCajasFecha(const QString& dia, const QString& mes, const QString& ano,
                       const TextosFecha& textos = TextosFecha(), const QDate& hoy = QDate::currentDate());

// Chooses the item whose code (item data) is `codigo`; false when there is none.
bool elegirCodigo(QComboBox* lista, const QString& codigo);

// A box or list an action needs filled, tested on what it holds when the action
// runs (no focus event is needed). `aplica` false leaves it out of this run.
struct Requerido {
    QWidget* control;
    bool vacio;
    QString mensaje;
    bool aplica = true;
};
// The first empty one in order says its message (critical icon) and takes the
// focus; true when none is empty.
bool RequeridosCompletos(std::initializer_list<Requerido> requeridos);
// From now on, every list of the program opens its popup as wide as its longest
// entry (kept on the screen), rather than as wide as the list's box with the
// entries cut. Installed once for the whole application; calling it again does nothing.
void ListasDesplegadasComoSuContenido();

}  // namespace vk
