#pragma once
// The vaccination history tab of the vaccination window (the card, its reports and
// the delete of the whole history) and the print of the person's record on its first
// tab. They reach the window through its openers; instalarHistoriaVacunacion()
// installs them, conectarCarnet() ties the card's clicks to one window.
#include "RegistroVacunacion.h"

#include <QString>
#include <functional>

namespace vk {

class ControlReporte;
class frmUsuarios;

// The recorded dose the card hands to the dose-detail window.
struct SeleccionCarnet {
    QString gSelNumDoc;
    QString gSelCodVacuna;
    QString gSelFecha;       // day/month/year as the card shows it
    QString gSelTipoApli;    // "A", "D", "R"
    int gSelNumApli = 0;
    QString gAplFecha;       // the date last clicked
};
extern SeleccionCarnet gSeleccionCarnet;

// Installs the openers of the card load, the history delete, the card and history
// reports, the person's print and the appointments window.
void instalarHistoriaVacunacion();
// Click and double click on both card grids of `w`; a double click on a date calls
// `abrirDetalle` once the dose is handed over (gModoAplicacion 0, gSeleccionCarnet).
void conectarCarnet(frmUsuarios& w, std::function<void()> abrirDetalle);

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
