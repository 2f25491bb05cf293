#pragma once
// Where the program keeps its files and settings.
#include <QSettings>
#include <QString>
#include <memory>

namespace vk {

// Writable folder: engine file, desktop database, backups, exports.
// VAKELOR_DATA_DIR overrides the platform's application data folder.
QString carpetaDatos();
// Read-only files shipped with the program (report definitions, help pages, maps).
// VAKELOR_RESOURCE_DIR overrides; else "data" beside the program; else the source tree.
QString carpetaRecursos();
// Joins folder and file names with the platform's rules.
QString unirRuta(const QString& carpeta, const QString& nombre);

// Per-user settings store, already positioned in the section "Settings".
std::unique_ptr<QSettings> configuracionUsuario();
// Installation settings (one file in the data folder): built-in account names,
// web addresses and the like.
std::unique_ptr<QSettings> configuracionInstalacion();
// That file's path. Named without a QSettings: a new one for the file rewrites the
// values a failed save left pending in Qt's cache of the file.
QString rutaConfiguracionInstalacion();

}  // namespace vk
