#pragma once
// The menus and the toolbar of the main window, as data. Each item says what it
// is called, where it stands, what it checks and sets before it opens its window,
// and which window it opens (or which job of the main window it runs). The main
// window builds its menus, applies the profile's rights and makes its toolbar from
// these tables; nothing about an item is written anywhere else.
#include "Mensajes.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <optional>

namespace vk {

// Whose sessions the on-line guard of an item counts besides the current one.
enum class AlcanceGuardia {
    Ninguno,  // no guard
    Todas,    // users of every institution
    Propia    // users of the current user's institution (all, for a user bound to none)
};

// A question or notice before the window opens.
struct Pregunta {
    QString texto;
    QString titulo;  // empty: the program's title
    Icono icono = Icono::Ninguno;
    bool soloAviso = false;            // an OK notice: the item always goes on
    bool despuesDeParametros = false;  // asked once the parameters are set
};

// The parameters an item sets before its window loads; those not given keep
// their value (gOpcionMenu in particular keeps the option of the last item that
// wrote it).
struct ParametrosItem {
    std::optional<QString> opcionMenu;
    std::optional<int> tipoReporte;
    std::optional<int> tipoSinResumen;
    std::optional<QString> tablaImpExp;
    std::optional<QString> tipoExportacion;
    std::optional<int> tipoDepuracion;
    std::optional<int> modoHomologacion;
    std::optional<QString> tabla;

    void aplicar() const;
};

// What an item does to its window after the window has loaded and before it shows.
// (The geography window adapts itself to its level from its descriptor.)
enum class Ajuste {
    Ninguno,
    FechasYOpcionUsuarios,  // export of persons: date frame and users/histories option shown
    SoloFechas,             // export of responsible adults: date frame shown
    CopiaMasiva             // copy of applications for every person of an age group
};

// Jobs that run in the main window itself.
enum class Trabajo {
    Ninguno,
    Salir,                        // asks, then closes the main window (the exit sequence)
    Compactar,                    // the engine's compaction
    Ayuda,                        // a help page
    PaginasWeb,                   // the maker's web pages
    DepurarTemporales,            // purge of temporary data
    DepurarUsuariosSinHistorias,  // purge of persons without doses
    RecuperarRips,                // recovery of service-record procedures
    EsquemasAdecuados             // last run of the adequate schedules, then the report window
};

struct ItemMenu {
    QString control;  // objectName of the action, and the key of its process
    QString padre;    // the menu that holds it; "" for the menu bar
    QString caption;  // "&" marks the access key; "-" is a separator
    QKeySequence atajo;
    bool esMenu = false;  // a menu or submenu that holds items

    // Before the window: the built-in accounts are refused, the on-line guard
    // (with the process's own words for its refusal, or the generic refusal when
    // empty), a question, the parameters.
    bool soloCuentasComunes = false;
    AlcanceGuardia guardia = AlcanceGuardia::Ninguno;
    QString rechazo;
    std::optional<Pregunta> pregunta;
    ParametrosItem parametros;

    // The window (by its class name) and the caption it is given; or a job.
    QString ventana;
    std::optional<QString> tituloVentana;
    Ajuste ajuste = Ajuste::Ninguno;
    Trabajo trabajo = Trabajo::Ninguno;
    QString pagina;  // help page of Trabajo::Ayuda, under the help folder

    bool esSeparador() const { return caption == QLatin1String("-"); }
};

// Every menu and item of the main window, each menu before its items, in menu order.
const QList<ItemMenu>& itemsMenuPrincipal();
// The item of a control (letter case ignored), or nullptr.
const ItemMenu* buscarItemMenu(const QString& control);

// One button of the toolbar. Each click tests the right to open one of the
// processes (any one suffices; the superuser always passes) and refuses in
// silence; the rights are not fixed once at load as the menus' are.
struct BotonBarra {
    int indice = 0;         // 1 to 18, the position on the bar
    QString descripcion;    // tooltip; empty for a separator
    QStyle::StandardPixmap icono = QStyle::SP_CustomBase;
    QStringList procesos;   // 14-digit codes; none: the button acts at once
    QString opcionMenu;     // written before the rights are tested ("" keeps it)
    bool guardiaPrimero = false;  // the item's on-line guard runs before the rights test
    ItemMenu accion;        // what the button does once the right is granted

    bool esSeparador() const { return descripcion.isEmpty(); }
};

const QList<BotonBarra>& botonesBarra();
const BotonBarra* buscarBotonBarra(int indice);

}  // namespace vk
