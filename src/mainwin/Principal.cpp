#include "Principal.h"

#include "Arranque.h"
#include "ConsultaReporte.h"
#include "DepuradorResumen.h"
#include "Globales.h"
#include "Mensajes.h"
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
    // The summary merge, where the monthly-summary window and the clean-up of
    // temporary data look for it; a failure is shown once its transaction is over.
    establecerDepuradorResumenDosis([](int ano, int mes, const QString& vacuna) {
        const FusionResumen r = Depurar_ResumenVacXVac(ano, mes, vacuna);
        if (!r.ok)
            MsgBox(r.error);
        return r.ok;
    });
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
