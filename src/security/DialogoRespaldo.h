#pragma once
// The save dialog in which the user names a backup file before rows are deleted.
#include <QString>

class QWidget;

namespace vk {

// Asks for the backup file in a save dialog titled "Escriba un nombre de archivo
// para respaldar " + descripcion, proposing `descripcion` as its name. An empty
// text when the user cancels.
QString ElegirArchivoRespaldo(QWidget* padre, const QString& descripcion);

}  // namespace vk
