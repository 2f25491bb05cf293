#pragma once
// The purge of persons without vaccination histories (Utilidades > Depurar
// información > Usuarios sin historias): the persons of tblUsuarios with no dose
// under their identification are counted, confirmed, backed up to a text file the
// user names, and deleted. The steps show nothing: the main window asks, chooses
// the file and shows each outcome between them.
//
// Nothing is deleted unless the backup was written. The deletions run in one
// transaction; a person the database refuses to delete (a contraindication still
// refers to him) is named at the end and the others are deleted. Only persons of
// the backup are deleted, and only while they still have no dose.
#include "Conexion.h"
#include "Mensajes.h"

#include <QStringList>
#include <optional>

namespace vk {

// The 34 columns of the backup, in file order.
const QStringList& columnasUsuariosSinHistorias();

// The persons of tblUsuarios with no dose under their identification, with the
// backup's columns; nothing when the query failed (Err() holds why, for the window
// to report at kUbicacionUsuariosSinHistorias).
std::optional<Filas> UsuariosSinHistorias();
inline const QString kUbicacionUsuariosSinHistorias = QStringLiteral("frmMain(mnuDepUsrsSinHist)");

// The question the window asks once it knows how many there are.
QString PreguntaUsuariosSinHistorias(qsizetype cuantos);

// Writes the rows (the values of `columnas` in that order) to the text file the
// window had the user choose ("Escriba un nombre de archivo para respaldar " +
// description, the description as proposed name) through the shared backup writer:
// one line per row, each value followed by a comma, booleans "0"/"1", empty and null
// values as nothing, a value holding a comma, quote or line break between double
// quotes, CR LF line ends, Windows-1252. False on a failure (Err() holds why, for the
// window to report at "frmMain(Respaldar_RegistrosEliminar)"); the window confirms a
// written one with "Información de " + description + " Respaldada exitosamente".
bool Respaldar_RegistrosEliminar(const Filas& filas, const QStringList& columnas, const QString& ruta);

struct ResultadoDepuracionUsuarios {
    int eliminados = 0;
    QStringList rechazados;  // "CC 123: reason" of each person the database kept
};

// Deletes the persons of the backup in one transaction, each only while he still
// has no dose; nothing when the transaction failed (Err() holds why, kept past the
// rollback).
std::optional<ResultadoDepuracionUsuarios> EliminarUsuariosSinHistorias(const Filas& filas);

// The closing message: how many went, and who stayed.
QString MensajeUsuariosEliminados(const ResultadoDepuracionUsuarios& r);
Icono IconoUsuariosEliminados(const ResultadoDepuracionUsuarios& r);

}  // namespace vk
