/*
 * Shows the text mensajeActualizacion gives for an option, or nothing when it is empty.
 */
#include "MensajesCatalogos.h"

#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"

namespace vk {

void MostrarMensajeActualizacion(int opcion)
{
    if (const QString texto = mensajeActualizacion(opcion); !texto.isEmpty())
        Avisar(texto, Icono::Informacion);
}

}  // namespace vk
