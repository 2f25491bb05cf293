#include "DialogoRespaldo.h"

#include "Dialogos.h"
#include "Rutas.h"

namespace vk {

QString ElegirArchivoRespaldo(QWidget* padre, const QString& descripcion)
{
    return servicioDialogos().guardarArchivo(padre,
                                             QStringLiteral("Escriba un nombre de archivo para respaldar ") + descripcion,
                                             unirRuta(carpetaDatos(), descripcion),
                                             QStringLiteral("Archivos de texto(*.txt)"));
}

}  // namespace vk
