/*
 * Runs three maintenance jobs from start to finish, keeping the dialogs between the long calls
 * rather than inside them. Each job asks first, hands its work to ejecutarTrabajoLargo or
 * TrabajoLargo, and then shows either the error or the closing message. An early return means that
 * the user declined, that there was nothing to do or that a step failed, and the later steps are
 * then not reached. In the purge of persons the order is fixed: list, question, backup, deletion.
 */
#include "MantenimientoPrincipal.h"

#include "DepuracionTemporales.h"
#include "DialogoRespaldo.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "RecuperarRips.h"
#include "TrabajoLargo.h"
#include "VentanasLote.h"

namespace vk {

std::optional<QStringList> DepurarTemporales()
{
    bool ok = true;
    // A true answer with ok false means that the check itself failed, not that someone is on line;
    // the purge does not start in either case.
    if (HayUsuariosEnLinea(QString(), &ok)) {
        if (!ok)
            Mostrar_Error(kUbicacionTemporalesEnLinea);
        else
            MensajeUsuariosEnLinea();
        return std::nullopt;
    }
    if (MsgBox(PreguntaDepuracionTemporales(), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return std::nullopt;
    DepuracionTemporales depuracion;
    ejecutarTrabajoLargo([&] { depuracion.primeraParte(); });
    // A cancel or a loss ended the run where it stopped: nothing more is asked or tried.
    if (!depuracion.detenida()) {
        const bool ceros = MsgBox(PreguntaResumenesEnCero(), Icono::Ninguno, Botones::SiNo) == Respuesta::Si;
        ejecutarTrabajoLargo([&] { depuracion.segundaParte(ceros); });
    }
    // Reached after either half. A stopped run reports its stored error through Err(), and still
    // goes on to the summary message and returns its list of failed steps.
    if (depuracion.detenida()) {
        Err() = depuracion.errorDetencion();
        ReportarFalloDelTrabajo(kUbicacionTemporalesEnLinea);
    }
    MsgBox(depuracion.mensaje(), depuracion.icono());
    if (depuracion.ofrecerCompactacion())
        Compactar_BD(true);
    return depuracion.fallidos();
}

std::optional<ResultadoDepuracionUsuarios> DepurarUsuariosSinHistorias(QWidget* padre)
{
    const std::optional<Filas> filas = TrabajoLargo([] { return UsuariosSinHistorias(); });
    if (!filas) {
        Mostrar_Error(kUbicacionUsuariosSinHistorias);
        return std::nullopt;
    }
    if (filas->isEmpty()) {
        MsgBox(QStringLiteral("No existen usuarios sin historias en su base de datos"), Icono::Informacion);
        return std::nullopt;
    }
    if (MsgBox(PreguntaUsuariosSinHistorias(filas->size()), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return std::nullopt;

    // Without a backup nothing is deleted.
    const QString descripcion = QStringLiteral("Usuarios sin historias");
    const QString ruta = ElegirArchivoRespaldo(padre, descripcion);
    if (ruta.isEmpty())
        return std::nullopt;
    if (!TrabajoLargo([&] { return Respaldar_RegistrosEliminar(*filas, columnasUsuariosSinHistorias(), ruta); })) {
        Mostrar_Error(QStringLiteral("frmMain(Respaldar_RegistrosEliminar)"));
        return std::nullopt;
    }
    MsgBox(QStringLiteral("Información de ") + descripcion + QStringLiteral(" Respaldada exitosamente"),
           Icono::Informacion);

    // The deletion gets the same rows that were counted in the question and written to the backup.
    // Listing them again here could delete persons the backup lacks.
    const std::optional<ResultadoDepuracionUsuarios> r = TrabajoLargo([&] { return EliminarUsuariosSinHistorias(*filas); });
    if (!r) {
        Mostrar_Error(kUbicacionUsuariosSinHistorias);
        return std::nullopt;
    }
    MsgBox(MensajeUsuariosEliminados(*r), IconoUsuariosEliminados(*r));
    return r;
}

bool RecuperarRips()
{
    if (MsgBox(PreguntaRecuperarRips(), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return false;
    // Here a value means failure and an empty result means success, the reverse of the optionals
    // in the purge above.
    const std::optional<ErrorActual> fallo = TrabajoLargo([] { return EjecutarRecuperarRips(); });
    if (fallo) {
        Err() = *fallo;
        Mostrar_Error(kUbicacionRecuperarRips);
        return false;
    }
    MsgBox(MensajeRipsRecuperados(), Icono::Informacion);
    return true;
}

}  // namespace vk
