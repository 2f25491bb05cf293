#pragma once
// The engine file "Datos/Motor_BD.ini" in the program's data folder, and the two
// connection profiles that stand beside it.
//
// The engine file holds one quoted value: "A" for the desktop database, or "S," +
// scrambled server login + "," + scrambled password for the database server. It
// carries a database credential, so it is written readable by its owner only.
// Where the data is (the desktop file; the server's host, port and database) is
// kept in the installation settings, one group per engine.
#include "Conexion.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vk {

struct ConfiguracionMotor {
    char motor = kMotorEscritorio;
    QString usuario;  // server engine only
    QString clave;
    bool operator==(const ConfiguracionMotor&) const = default;
};

QString rutaArchivoMotor();

// The file's content and its reading. A value without quotes, an unknown engine
// letter or a server value without user is not a valid engine.
QByteArray textoArchivoMotor(const ConfiguracionMotor& c);
std::optional<ConfiguracionMotor> interpretarArchivoMotor(const QByteArray& contenido);

// Missing or damaged file: nullopt.
std::optional<ConfiguracionMotor> leerArchivoMotor(const QString& ruta = rutaArchivoMotor());
// Replaces the file (mode 0600). False, with Err() set, when it cannot be written
// or a value cannot be kept in it (see esCodificable).
bool escribirArchivoMotor(const ConfiguracionMotor& c, const QString& ruta = rutaArchivoMotor());

// The desktop database file of a new installation: "Vakelor.db" in the data folder.
QString rutaBaseDatosPredeterminada();

// Connection parameters of an engine: the saved profile, or the defaults, with the
// user and password of the engine file.
ParametrosConexion parametrosConexion(const ConfiguracionMotor& c);
// Saves where the data is (file, or host, port and database); never the password.
// False, with Err() saying why, when the installation settings could not be written.
bool guardarPerfilConexion(const ParametrosConexion& p);

}  // namespace vk
