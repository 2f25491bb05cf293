/*
 * Keeps a job's messages and failures in one ordered list until MostrarAvisos walks it. A kept
 * failure carries its own copy of Err(), which is put back when its turn comes.
 */
#include "AvisosModulo.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"

namespace vk {

void AvisosModulo::informar(const QString& texto, Icono icono, const QString& titulo)
{
    lista_.append({texto, icono, titulo, std::nullopt});
}

void AvisosModulo::fallar(const QString& ubicacion)
{
    if (lista_.isEmpty() || gConexion.profundidadTransaccion() > 0) {
        Mostrar_Error(ubicacion);
        return;
    }
    // What Mostrar_Error would leave behind at once; the box comes in its turn.
    gHuboError = true;
    if (Err().clase == ClaseError::TiempoAgotado)
        gHuboErrorProceso = true;
    AvisoModulo a;
    // Copied before Err() is cleared below, or the kept failure would have no reason to show.
    a.fallo = FalloRetenido{ubicacion, Err()};
    lista_.append(a);
    Err().limpiar();
}

QStringList AvisosModulo::textos() const
{
    QStringList t;
    // A kept failure has an empty texto, so its location stands for it.
    for (const AvisoModulo& a : lista_)
        t << (a.fallo ? a.fallo->ubicacion : a.texto);
    return t;
}

void FallarEn(AvisosModulo* avisos, const QString& ubicacion)
{
    if (avisos)
        avisos->fallar(ubicacion);
    else
        Mostrar_Error(ubicacion);
}

void MostrarAvisos(const AvisosModulo& avisos)
{
    // The list is not emptied: a second call shows everything again.
    for (const AvisoModulo& a : avisos.lista()) {
        if (a.fallo) {
            // Mostrar_Error is given only the location, so the error must be back in Err() first.
            Err() = a.fallo->error;
            Mostrar_Error(a.fallo->ubicacion);
        } else {
            MsgBox(a.texto, a.icono, Botones::Aceptar, a.titulo);
        }
    }
}

}  // namespace vk
