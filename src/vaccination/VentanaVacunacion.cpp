// The registry of the vaccination window's openers.
#include "VentanaVacunacion.h"

#include <QHash>

namespace vk {

namespace {

QHash<int, AbridorParte>& abridores()
{
    // Created on the first call, so an opener installed during static initialisation elsewhere
    // already finds a built map.
    static QHash<int, AbridorParte> a;
    return a;
}

}  // namespace

void establecerAbridorParte(Companera companera, AbridorParte abridor)
{
    // Removing instead of storing an empty function keeps contains() equal to having a callable
    // opener.
    if (abridor)
        abridores().insert(int(companera), std::move(abridor));
    else
        abridores().remove(int(companera));
}

AbridorParte abridorVacunacion(Companera companera)
{
    return abridores().value(int(companera));
}

bool hayAbridorVacunacion(Companera companera)
{
    return abridores().contains(int(companera));
}

}  // namespace vk
