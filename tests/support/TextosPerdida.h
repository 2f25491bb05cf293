#pragma once
// The words of a lost connection's box, as the tests of its several roads expect them:
// what happened, what of the work was not saved, what to do, and the text of a save
// whose outcome cannot be known.
#include <QString>

namespace vk::prueba {

inline const QString kPerdida = QStringLiteral("Se perdió la conexión con el servidor de base de datos.");
inline const QString kNoGuardado = QStringLiteral(" Lo que se estaba guardando no se guardó.");
inline const QString kConsejo = QStringLiteral(
    "\n\nEspere a que el servidor vuelva a estar disponible y repita la operación: VAKELOR se conectará de "
    "nuevo. Si no lo logra, cierre VAKELOR y vuelva a iniciarlo.");
inline const QString kSinSaber = QStringLiteral(
    "Se perdió la conexión con el servidor de base de datos. No se sabe si el servidor alcanzó a guardar lo que "
    "se estaba guardando: revise antes de repetir la operación.\n\nCuando el servidor vuelva a estar "
    "disponible, VAKELOR se conectará de nuevo. Si no lo logra, cierre VAKELOR y vuelva a iniciarlo.");

}  // namespace vk::prueba
