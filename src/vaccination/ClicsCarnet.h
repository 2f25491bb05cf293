#pragma once
// The clicks on the vaccination card's two grids (applied and not applied doses): a
// click notes the date and the vaccine, a double click or Enter on a date hands that
// dose to the dose-detail window through gSeleccionCarnet.
#include "RegistroVacunacion.h"

#include <QString>
#include <functional>

class QObject;
class QTableWidget;

namespace vk {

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

// Ties the clicks of both grids, for as long as `ventana` lives. `registro` gives the
// window's record as its controls hold it when a date is clicked; a double click on a
// date calls `abrirDetalle` once the dose is handed over (gModoAplicacion 0).
void conectarCarnet(QTableWidget* carnet, QTableWidget* noKev, QObject* ventana,
                    std::function<RegistroVacunacionActual&()> registro, std::function<void()> abrirDetalle);

}  // namespace vk
