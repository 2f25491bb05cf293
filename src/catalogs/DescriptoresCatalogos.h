#pragma once
// What the catalogue windows are opened with. Half of the catalogues have no window
// of their own: the generic windows learn from a descriptor which table, columns,
// sizes and captions to work with. Every opener of those windows (the catalogue and
// system menus of the main window, and the buttons of a few task windows) is one
// entry of the table below, found by the name of the menu item or button.
//
// A window receives its descriptor when it opens and keeps it to itself; nothing is
// left behind for the next opening.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vk {

// Code/name (and code/name/yes-no) tables.
struct DescriptorTabla {
    QString tabla;
    QString campoCodigo;
    QString campoNombre;
    // frmTablas_SN: the boolean column shown as a yes/no choice; frmVarias_Tablas:
    // the zone column of the locality types (the urban/rural choice).
    QString campo3;
    int longCod = 0;      // characters of the code box
    int longNom = 0;      // characters of the name box
    int anchoColCod = 0;  // grid widths in twips (1/1440 inch)
    int anchoColNom = 0;
    // Procedures some openers name for the table's writes. The window writes its
    // table with its own statements; the names are kept for reference only.
    QString spIngresar, spModificar, spEliminar;
    QString titulo;       // the window's caption
    QString tituloMarco;  // caption of the yes/no frame (frmTablas_SN)
    QString reporte;      // report file of its print
    // Rows of the table the window lists and writes, when it shares the table with
    // other kinds of rows (syringes: strTipoInsumo "J").
    QString filtroColumna;
    QString filtroValor;
};

// The fields of a plain code/name table, as written in the table of openers.
struct CodigoNombre {
    const char* tabla;
    const char* codigo;
    const char* nombre;
    int longCod, longNom, anchoCod, anchoNom;
    const char* titulo;
    const char* reporte;
};
DescriptorTabla codigoNombre(const CodigoNombre& c);

// Association tables: the owner's rows (table 1) linked to rows of table 2.
struct DescriptorAsociacion {
    QString tabla1, campoCod1, campoNom1, titulo1;
    QString tabla2, campoCod2, campoNom2, titulo2;
    QString tablaRel, campoRel1, campoRel2;
    QString spTraer1, spTraer2, spExiste, spActualizar;  // kept for reference only
    QString titulo;   // the window's caption
    QString reporte;  // report file of its print
};

// One level of the geography for the geography window (frmUbicacionGeografica),
// which is designed for the deepest level and adapted to the others.
struct DescriptorGeografia {
    QString tabla, campoCodigo, campoNombre;
    QString titulo;
    int longCod = 0;
    // Captions of the place lists left visible, from the country down.
    QStringList listasVisibles;
    // "&Riesgos..." stays (municipalities); otherwise it is hidden and "&Grabar",
    // "&Eliminar", "&Imprimir" and "&Mapa" move 1095 twips to the right.
    bool riesgos = false;
    // Positions in twips for a level with fewer lists (empty for the areas, whose
    // layout is the designed one): top of the code label and box, top of the name
    // label and box, top of the grid, height of the frame, height of the window,
    // top of the buttons.
    QList<int> reubicacion;
};

enum class VentanaCatalogo { VariasTablas, TablasSN, AsociacionTablas, TiposMovto, Laboratorios, UbicacionGeografica };

struct EntradaCatalogo {
    QString control;     // menu item or button that opens the window ("mnuTiposID")
    QString caption;     // its caption ("Tipos de &identificación")
    // The menu option the window takes its rights from (gOpcionMenu); empty keeps
    // the option already in force (a window opened from inside a task window).
    QString opcionMenu;
    VentanaCatalogo ventana = VentanaCatalogo::VariasTablas;
    DescriptorTabla tabla;            // VariasTablas, TablasSN
    DescriptorAsociacion asociacion;  // AsociacionTablas
    DescriptorGeografia geografia;    // UbicacionGeografica
};

// Every opener, in menu order: the catalogue menu, the system menu's profiles, and
// the buttons of the vaccine, vaccinators, cold-chain and kardex windows.
const QList<EntradaCatalogo>& descriptoresCatalogos();
// The entry of a menu item or button (letter case ignored), or nullptr.
const EntradaCatalogo* buscarDescriptorCatalogo(const QString& control);

// The window of an entry, ready to show: gOpcionMenu takes the entry's option
// first (unless it keeps the one in force). nullptr for an unknown name, or for a
// kind of window that no part of the program has provided yet.
std::unique_ptr<QDialog> crearVentanaCatalogo(const QString& control, QWidget* padre = nullptr);

// The geography window belongs to the geography part of the program, which
// provides it here.
using FabricaVentanaCatalogo = std::function<std::unique_ptr<QDialog>(const EntradaCatalogo&, QWidget*)>;
void establecerFabricaGeografia(FabricaVentanaCatalogo fabrica);
// Creates that window and shows it modally; false for an unknown name.
bool abrirVentanaCatalogo(const QString& control, QWidget* padre = nullptr);

// Grid widths are given in twips; on screen 15 twips are one pixel.
int twipsAPixeles(int twips);

}  // namespace vk
