#pragma once
#include <QString>

namespace vk {

constexpr int kVersionMayor = VAKELOR_VERSION_MAJOR;
constexpr int kVersionMenor = VAKELOR_VERSION_MINOR;
constexpr int kVersionRevision = VAKELOR_VERSION_PATCH;
// The program's build date: a database dated earlier must be updated first.
inline constexpr const char* kFechaVersion = "2014/03/06";

// "2.7.5"
QString versionPrograma();
// "2014.03.06"
QString fechaVersionConPuntos();
// The VERSION formula printed on every report: "VAKELOR 2.7.5 (2014.03.06)".
QString textoVersionReporte();

}  // namespace vk
