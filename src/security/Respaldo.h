#pragma once
// Backup of rows before they are deleted: a text file chosen by the user, one
// line per row, every value followed by a comma, booleans "0"/"1", empty and null
// values as nothing (Windows-1252, CR LF).
#include "Conexion.h"

#include <QString>

class QWidget;

namespace vk {

// Asks for the backup file in a save dialog titled "Escriba un nombre de archivo
// para respaldar " + descripcion, proposing `descripcion` as its name. An empty
// text when the user cancels.
QString ElegirArchivoRespaldo(QWidget* padre, const QString& descripcion);

// Writes the rows to the file (replacing it). False on a failure, with Err() set.
bool EscribirRespaldo(const QString& ruta, const Filas& filas);

}  // namespace vk
