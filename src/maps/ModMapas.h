#pragma once
// The map point store: the one point (centre and radius, in twips of the map
// window) that each geographic item may have over the picture of its area, kept
// in one table per level (tblcaractpais … tblcaractarea).
//
// A point is keyed by the item's codes from the country down to its level, and
// the store never reaches past that key: a save or a delete needs every code of
// it, and codes below the level (a locality or area still chosen in the
// selection) are never used on a higher level's table.
//
// The store takes the selection as a value and shows no message of its own (a
// failure goes to the error reporter): what it has to say comes back as data, and
// the map window shows it once the call is over.
#include "MapasGeografia.h"
#include "Mensajes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vk {

// A stored point as the map draws it: the key of its place, the place's name
// (for the hover), the centre and the radius.
struct PuntoMapa {
    QStringList codigos;
    QString nombre;
    int x = 0;
    int y = 0;
    int tam = 0;
};
using PuntosMapa = QList<PuntoMapa>;

namespace ModMapas {

// A message for the map window to show.
struct AvisoMapa {
    QString texto;
    Icono icono = Icono::Ninguno;
};

// What a call of the point store answers: whether it went through, and the
// message to show after it (none: nothing to say).
struct SalidaPuntos {
    bool ok = false;
    std::optional<AvisoMapa> aviso;
};

// The point table of a geography table (tblPaises → tblcaractpais, …); "" for any other.
QString tablaPuntosDe(const QString& tablaGeografia);
// The geography table of a point table; "" for any other.
QString tablaGeografiaDe(const QString& tablaPuntos);

// A coordinate or size as stored or typed: a whole number from -32768 to 32767
// (blanks around it allowed), or nothing.
std::optional<int> enteroPunto(const QString& texto);

// The stored points of the selected item `s`: the codes from the country down
// to the table's level, up to the first empty one, so an item not saved yet
// shows the points of the items beside it. Rows whose coordinates or size are
// not whole numbers are left out. With none, " No hay puntos registrados". Not
// ok after a failed query (Err() holds it; the caller reports it).
SalidaPuntos puntoarea(const QString& tablaPuntos, const SeleccionMapa& s, PuntosMapa& puntos);

// The points of the locality map. With a locality chosen in `s`, its own point
// only, added to those already drawn (*reemplazar false); without one, the
// village points of the selected municipality and its seat ("0000") when the
// seat is urban, replacing the drawing; " No hay puntos registrados" when there
// are none. A failure goes to the error reporter as "ModMapas(puntolocali)".
SalidaPuntos puntolocali(const SeleccionMapa& s, PuntosMapa& puntos, bool* reemplazar = nullptr);

// Saves the point typed in the map window for the selected item `s`: the row is
// changed when the item has one ("Cambios exitosos"), added otherwise ("Punto
// ingresado exitosamente"). Boxes empty or not whole numbers: not ok with "Las
// coordenas X,Y y el tamaño del punto son campos requeridos", nothing written. A
// selection missing a code of the item's key writes nothing and says nothing.
SalidaPuntos grabarpuntoarea(const QString& tablaPuntos, const SeleccionMapa& s, const QString& x, const QString& y,
                             const QString& tam);

// Deletes the point of exactly the item `s` down to the table's level: "Punto
// eliminado exitosamente" when a row went, " No hay puntos registrados" when
// there was none. A missing code of the key deletes nothing and is not ok.
SalidaPuntos EliminarPunto(const QString& tablaPuntos, const SeleccionMapa& s);

// The name of the item whose point lies under (x, y), from the points already
// loaded: inside its drawn disc, or within 20 twips of its centre on each axis;
// "" when there is none. It queries nothing.
QString TraerNombrePunto(double x, double y, const PuntosMapa& puntos);

}  // namespace ModMapas
}  // namespace vk
