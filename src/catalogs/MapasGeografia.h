#pragma once
// What the "&Mapa" buttons of the geography windows hand to the map window, and the
// hand-over of the municipality-risk window. The map and risk windows belong to the
// maps part of the program, which installs their openers here; without one a button
// prepares the hand-over (selection globals, gTabla, gMapaFormOrigen) and stops.
//
// The picture of a level is a ".jpg" of the "Mapas" folder named by the codes of
// the place it shows. Only codes made of digits and "-" make a name: anything else
// could lead outside that folder, and is treated as a place without a picture.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vk {

// The selection the map keys a point by, from the country down; the levels below
// the item are empty.
struct SeleccionMapa {
    QString pais, region, depto, subReg, mpio, locali, area;
};
// Writes the selection into gMapaCodPais … gMapaCodMpio, gCodLocali and gCodArea.
void fijarSeleccionMapa(const SeleccionMapa& s);

// The path of the picture named by the codes joined without separators and the
// suffix ("0000", "00" or ""), in the "Mapas" folder beside the program; empty when
// a code is empty or holds anything but digits and "-".
QString rutaImagenMapa(const QStringList& codigos, const QString& sufijo = QString());
// True when the path names a picture that can be read.
bool imagenMapaLegible(const QString& ruta);

// Opens the map window in point-editing mode on the picture, with the caption.
using AbridorMapaGeografia = std::function<void(QWidget* padre, const QString& imagen, const QString& titulo)>;
void establecerAbridorMapaGeografia(AbridorMapaGeografia abridor);
// Runs the installed opener; false when there is none.
bool abrirMapaGeografia(QWidget* padre, const QString& imagen, const QString& titulo);

// Opens the window of the vaccines at risk in a municipality (its code and name).
using AbridorRiesgosMpio = std::function<void(QWidget* padre, const QString& codMpio, const QString& nomMpio)>;
void establecerAbridorRiesgosMpio(AbridorRiesgosMpio abridor);
bool abrirRiesgosMpio(QWidget* padre, const QString& codMpio, const QString& nomMpio);

}  // namespace vk
