/*
 * Registers two openers, each building its window on the stack and blocking in exec() until the
 * user closes it.
 */
#include "SugeridasYCopia.h"

#include "frmCopiaAplicaciones.h"
#include "frmUsuarios.h"
#include "frmVac_Sugeridas.h"

namespace vk {

void instalarSugeridasYCopia()
{
    establecerAbridorVacunacion(Companera::VacSugeridas, [](frmUsuarios& w) {
        frmVac_Sugeridas v(w.registro(), &w);
        v.exec();
    });
    establecerAbridorVacunacion(Companera::CopiaAplicaciones, [](frmUsuarios& w) {
        // The pointer is to the person inside the window's own record, not a copy.
        frmCopiaAplicaciones v(&w, &w.registro().paciente);
        v.exec();
    });
}

}  // namespace vk
