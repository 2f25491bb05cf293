#pragma once
// The purge of persons without vaccination histories (Utilidades > Depurar
// información > Usuarios sin historias): the persons of tblUsuarios with no dose
// under their identification are counted, confirmed, backed up to a text file the
// user names, and deleted.
//
// Nothing is deleted unless the backup was written. The deletions run in one
// transaction; a person the database refuses to delete (a contraindication still
// refers to him) is named at the end and the others are deleted. Only persons of
// the backup are deleted, and only while they still have no dose.
#include "Conexion.h"

#include <QStringList>
#include <optional>

class QWidget;

namespace vk {

// The 34 columns of the backup, in file order.
const QStringList& columnasUsuariosSinHistorias();

enum class ResultadoRespaldo { Respaldado, Cancelado, Fallido };

// Writes the rows (the values of `columnas` in that order) to a text file chosen
// in the save dialog ("Escriba un nombre de archivo para respaldar " + description,
// the description as proposed name) through the shared backup writer: one line per
// row, each value followed by a comma, booleans "0"/"1", empty and null values as
// nothing, a value holding a comma, quote or line break between double quotes, CR
// LF line ends, Windows-1252. Confirms with "Información de " + description + "
// Respaldada exitosamente". A failure is reported as
// "frmMain(Respaldar_RegistrosEliminar)".
ResultadoRespaldo Respaldar_RegistrosEliminar(const Filas& filas, const QStringList& columnas,
                                              const QString& descripcion, QWidget* padre = nullptr);

struct ResultadoDepuracionUsuarios {
    int eliminados = 0;
    QStringList rechazados;  // "CC 123: reason" of each person the database kept
};

// Runs the purge with its questions and messages; nothing when it stopped before
// deleting (no persons, a No, the backup cancelled or failed, a database failure).
std::optional<ResultadoDepuracionUsuarios> DepurarUsuariosSinHistorias(QWidget* padre = nullptr);

}  // namespace vk
