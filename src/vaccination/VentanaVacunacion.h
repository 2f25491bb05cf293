#pragma once
// What the parts of the vaccination window (the person record, the dose entry, the
// history tab) need of the window that holds them. frmUsuarios implements it; the
// parts hold it instead of the window, so they know nothing of the window's class, and
// where one part needs another it asks through here too.
//
// Also the companion windows and actions the window opens, and their openers'
// registry: the window's public openers (establecerAbridorVacunacion in frmUsuarios.h)
// and those of its parts, which get the window through this interface, are kept in
// one registry.
#include <QString>
#include <functional>

class QWidget;

namespace vk {

struct RegistroVacunacionActual;
class PestanaHistoria;

// What the window opens or runs through an installable opener.
enum class Companera {
    Buscar,             // person search window (cmdBuscar, toolbar "Buscar", the tab guard)
    DatosResp,          // responsible adult (cmdDatosResp)
    Conglomerados,      // extra conglomerates (cmdAdicionarConglomerado)
    VacSugeridas,       // suggested vaccines (cmdVerVac)
    Vacunadores,        // vaccinators (cmdCrearVacunador)
    DetallesHistoria,   // dose detail, to enter a historical dose (cmdAdi_H)
    CopiaAplicaciones,  // copy of applications (cmdCopiarDpts)
    Citas,              // appointments (toolbar "Citas")
    Importar,           // flat-file import (File menu "I&mportar")
    // Actions of the other tabs, provided with their own parts of the program.
    RegistrarDosis,     // dose save (cmdAceptar)
    EliminarHistoria,   // delete of the whole history (cmdEli_Historia)
    VerHistoria,        // print of the history (cmdCarnet)
    VerCarnet,          // print of the card (cmdVerCarnet)
    ImprimirUsuario,    // print of the person (cmdImprimir)
    AdicionarContra,    // contraindication add (cmdAdi_Contra)
    EliminarContra,     // contraindication delete (cmdEli_Contra)
    CargarCarnet        // fills the card grids of the loaded person
};

class VentanaVacunacion {
public:
    // The person's identification, name, age and sex as the dose, history and
    // contraindication tabs show them.
    struct CopiasPersona {
        QString id, nombre, edad, sexo;
    };

    // The window as a widget: the parent of the dialogs and reports a part opens, and
    // the context of the connections a part makes.
    virtual QWidget& widget() = 0;
    // The person and the dose, with the controls copied into them first.
    virtual RegistroVacunacionActual& registro() = 0;
    // 0 nothing being edited, 1 a new person, 2 the loaded person modified, 3 deleted.
    virtual int modo() const = 0;
    virtual void establecerModo(int modo) = 0;
    // Whether the person shown exists in the database.
    virtual bool usuarioCargado() const = 0;
    // Runs the opener of a companion window or action (the window's own
    // responsible-adult and conglomerate windows when none is installed).
    virtual void abrir(Companera c) = 0;
    // Whether the user's profile grants that action on that process (a super user
    // has every right).
    virtual bool derecho(const QString& proceso, const QString& accion) const = 0;
    // The record's buttons back after an edit: search, enter, modify, delete, print.
    virtual void Mostrar_OtrosBotones() = 0;
    // The identification, name, age, sex and pregnancy of the record on the other tabs.
    virtual void PasarDatosID_OtrosTab() = 0;
    // Gives the other tabs the copies of a person just loaded: at once to the tab in
    // view, to the others when they come into view or their boxes are read.
    virtual void ponerCopias(CopiasPersona copias) = 0;
    // The copies still pending put into their boxes; whatever reads them calls it first.
    virtual void actualizarCopias() = 0;
    // The names of the person's registered events, in the contraindications grid.
    virtual void TraerContraI_Usr(const QString& numDoc) = 0;
    // The record's "Buscar": the record emptied for a search, then the search window.
    virtual void cmdBuscar_Click() = 0;
    // The record's "Cancelar": ends the edit, or closes the window when none is under way.
    virtual void cmdCancelar_Click() = 0;
    // The dose tab's "Ingresar" and "Cancelar": a dose entry started, or thrown away.
    virtual void cmdIngre_Click() = 0;
    virtual void cmdCancelar_R_Click() = 0;
    // Closes the window as Escape does (asking first while an edit or a dose is under way).
    virtual void salir() = 0;
    // The dose entry's panel reset and hidden, as a load of another person needs.
    virtual void InicializarPanelAplicacion() = 0;
    virtual void OcultarPanelAplicacion() = 0;
    // The history tab, whose actions the window runs through their openers.
    virtual PestanaHistoria& historia() = 0;

protected:
    ~VentanaVacunacion() = default;
};

// An opener that gets the window through its interface, as the parts install theirs.
using AbridorParte = std::function<void(VentanaVacunacion&)>;
// Installs (or, with an empty function, removes) such an opener, for every vaccination
// window created afterwards.
void establecerAbridorParte(Companera companera, AbridorParte abridor);
// The opener installed for that companion window or action; empty when there is none.
AbridorParte abridorVacunacion(Companera companera);
bool hayAbridorVacunacion(Companera companera);

}  // namespace vk
