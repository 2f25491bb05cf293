/*
 * Keeps one process-wide opener in a function-local static; installing another replaces it, and an
 * empty one makes opening return false.
 */
#include "AbridorAuditoria.h"

namespace vk {

namespace {
AbridorVentana& abridor()
{
    static AbridorVentana a;
    return a;
}
}  // namespace

void establecerAbridorAuditoriaResumenes(AbridorVentana a)
{
    abridor() = std::move(a);
}

bool abrirAuditoriaResumenes(QWidget* padre)
{
    if (!abridor())
        return false;
    abridor()(padre);
    return true;
}

}  // namespace vk
