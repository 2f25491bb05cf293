#pragma once
// The vaccination history tab of the vaccination window (the card, its reports and
// the delete of the whole history) and the print of the person's record on its first
// tab: a part the window holds (PestanaHistoria). The window reaches it through its
// openers, which instalarHistoriaVacunacion() installs: without them its buttons stay
// disabled. It reaches the window only through its interface (VentanaVacunacion.h).
// The card's clicks are tied to the window by conectarCarnet().
#include "ClicsCarnet.h"
#include "RegistroVacunacion.h"

#include <QString>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace vk {

class ControlReporte;
class VentanaVacunacion;

class PestanaHistoria {
public:
    // The card grids (grdCarnet, grdNOKEV) and the tab's copy of the person's name
    // (txtNomUsr_1), which tells whether the tab holds a person.
    PestanaHistoria(VentanaVacunacion& ventana, QTableWidget* carnet, QTableWidget* noKev, QLineEdit* nombre);
    ~PestanaHistoria();
    PestanaHistoria(const PestanaHistoria&) = delete;
    PestanaHistoria& operator=(const PestanaHistoria&) = delete;

    // The card grids of the loaded person.
    void cargarCarnet();
    // The delete of the whole history, asked first.
    void eliminarHistoria();
    // The card and the history, in their report's preview.
    void verCarnet();
    void verHistoria();
    // The print of the person's record.
    void imprimirUsuario();

    // The report controls of the card and history, and of the person's print.
    ControlReporte& informeCarnet() { return *crpCarnet_; }
    ControlReporte& informeUsuario() { return *crpInforme_; }

private:
    bool sinPersona() const;
    void imprimirCarnet(const QString& archivo, const QString& ubicacion);

    VentanaVacunacion& v_;
    QTableWidget* grdCarnet_;
    QTableWidget* grdNOKEV_;
    QLineEdit* txtNomUsr_;
    std::unique_ptr<ControlReporte> crpCarnet_;
    std::unique_ptr<ControlReporte> crpInforme_;
};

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
// print, held by the window's history tab.
ControlReporte& informeCarnet(VentanaVacunacion& w);
ControlReporte& informeUsuario(VentanaVacunacion& w);

}  // namespace vk
