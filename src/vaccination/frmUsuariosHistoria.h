#pragma once
// The vaccination history tab of the vaccination window (the card, its reports and
// the delete of the whole history) and the print of the person's record on its first
// tab. They reach the window through its openers; instalarHistoriaVacunacion()
// installs them. The card's clicks are tied to the window by conectarCarnet().
#include "ClicsCarnet.h"
#include "RegistroVacunacion.h"

#include <QString>

namespace vk {

class ControlReporte;
class frmUsuarios;

// Installs the openers of the card load, the history delete, the card and history
// reports, the person's print and the appointments window.
void instalarHistoriaVacunacion();

// Deletes every recorded dose of the person, clears its complete-schedule flag and
// logs "ELIMINO HISTORIA COMPLETA DEL USUARIO <doc> <type>", all or nothing. A
// failure is reported; false then.
bool EliminarHistoriaUsuario(const QString& numDoc, const QString& tipoId);
// Replaces the rows of `usuario` in rpt_InfoUsr by the one row of the person's print.
bool GrabarInfoUsr(const PacienteActual& p, const QString& usuario);
bool BorrarInfoUsr(const QString& usuario);

// The report controls of the history tab (card and history) and of the person's
// print, owned by the window.
ControlReporte& informeCarnet(frmUsuarios& w);
ControlReporte& informeUsuario(frmUsuarios& w);

}  // namespace vk
