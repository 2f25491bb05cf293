#pragma once
// Window parameters that the main window's menus hand to windows of other parts
// of the program, besides those of Globales.h. The opener sets them right before
// it creates the window, whose load reads them.
#include <QString>

namespace vk {

// Which list of places without a monthly summary the report window gives:
// 1 institutions, 2 municipalities (reports 45 and 46).
extern int gTipoSinResumen;
// Date and time of the last run of the batch update of adequate schedules, read
// by the adequate-schedules report (14) before it is built.
extern QString gFechaEsqAdecuados;
extern QString gHoraEsqAdecuados;

// Clears the parameters above (at exit, and between tests).
void ReiniciarParametrosVentanas();

}  // namespace vk
