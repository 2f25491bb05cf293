#include "Principal.h"

#include "Arranque.h"
#include "ConsultaReporte.h"
#include "Globales.h"
#include "Presentacion.h"
#include "ReparacionesBaseDatos.h"
#include "Seguridad.h"
#include "frmLoNuevo.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "frmActualiEdadesEsquemas.h"
#include "reportes/ControlReporte.h"

namespace vk {

void InstalarVentanaPrincipal()
{
    instalarFuenteReportes();
    InstalarDepuradorResumen();
    ventanasLogin().loNuevo = [](QWidget* padre) {
        frmLoNuevo loNuevo(padre);
        presentarModal(loNuevo);
    };
    ventanasLogin().actualizarEdadesEsquemas = [](QWidget* padre) {
        frmActualiEdadesEsquemas actualizacion(padre);
        presentarModal(actualizacion);
    };
    establecerVentanaPrincipal([] {
        // Reports show the per-user work rows of the user who logged in.
        ControlReporte::fijarUsuarioSesion(gUsuario);
        return frmMain::crear(textoEstadoIngreso());
    });
}

}  // namespace vk
