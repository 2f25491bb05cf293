#pragma once
// The message the catalogue windows show after a save or a delete of their own.

namespace vk {

// "Actualización exitosa" (1, 2) or "Eliminación exitosa" (3) in its box
// (information icon, the program's title); nothing for another value. Inside a
// transaction it waits for the transaction's end.
void MostrarMensajeActualizacion(int opcion);

}  // namespace vk
