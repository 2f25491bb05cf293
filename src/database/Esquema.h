#pragma once
// The database schema: one definition of every permanent table, which yields the
// DDL of both engines, plus the seed reference data of a new database.
#include "Conexion.h"

namespace vk {

// Creates every permanent table, index and the seed data in an empty database.
bool crearEsquema(Conexion& c = gConexion);

}  // namespace vk
