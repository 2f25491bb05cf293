/*
 * Prepares what a map window needs and reaches the windows through openers installed at run time.
 * Two function-local statics hold the openers; each is empty until its establecer function fills
 * it, and the matching abrir function returns false until then. Picture paths are built from place
 * codes alone, without touching the disk, and imagenMapaLegible then tells whether such a file can
 * be read.
 */
#include "MapasGeografia.h"

#include "Globales.h"
#include "Rutas.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace vk {

namespace {
AbridorMapaGeografia& abridorMapa()
{
    static AbridorMapaGeografia a;
    return a;
}
AbridorRiesgosMpio& abridorRiesgos()
{
    static AbridorRiesgosMpio a;
    return a;
}
}  // namespace

void fijarSeleccionMapa(const SeleccionMapa& s)
{
    gMapaCodPais = s.pais;
    gMapaCodRegion = s.region;
    gMapaCodDepto = s.depto;
    gMapaCodSubReg = s.subReg;
    gMapaCodMpio = s.mpio;
    gCodLocali = s.locali;
    gCodArea = s.area;
}

QString rutaImagenMapa(const QStringList& codigos, const QString& sufijo)
{
    // The "+" refuses an empty code, so a missing level gives no path instead of a shorter name.
    // Codes "12" and "05" with suffix "00" give "120500.jpg".
    static const QRegularExpression valido(QStringLiteral("^[0-9-]+$"));
    QString nombre;
    for (const QString& c : codigos) {
        if (!valido.match(c).hasMatch())
            return {};
        nombre += c;
    }
    if (!sufijo.isEmpty() && !valido.match(sufijo).hasMatch())
        return {};
    return unirRuta(unirRuta(carpetaRecursos(), QStringLiteral("Mapas")), nombre + sufijo + QStringLiteral(".jpg"));
}

bool imagenMapaLegible(const QString& ruta)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return false;
    QImageReader lector(ruta);
    return lector.canRead();
}

void establecerAbridorMapaGeografia(AbridorMapaGeografia abridor)
{
    abridorMapa() = std::move(abridor);
}

bool abrirMapaGeografia(QWidget* padre, const QString& imagen, const QString& titulo)
{
    if (!abridorMapa())
        return false;
    // A copy is run, so an opener that installs another one during the call does not destroy the
    // function being executed.
    const AbridorMapaGeografia a = abridorMapa();
    a(padre, imagen, titulo);
    return true;
}

void establecerAbridorRiesgosMpio(AbridorRiesgosMpio abridor)
{
    abridorRiesgos() = std::move(abridor);
}

bool abrirRiesgosMpio(QWidget* padre, const QString& codMpio, const QString& nomMpio)
{
    if (!abridorRiesgos())
        return false;
    const AbridorRiesgosMpio a = abridorRiesgos();
    a(padre, codMpio, nomMpio);
    return true;
}

}  // namespace vk
