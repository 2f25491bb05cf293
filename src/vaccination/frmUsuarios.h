#pragma once
// The vaccination window: find, register, correct, re-identify or delete a vaccinated
// person, and the frame (tabs, toolbar, File menu, rights) of the dose entry, the
// vaccination card and the contraindications of that person.
//
// The companion windows and the actions that other parts of the program provide open
// through installable openers; a button whose opener is not installed stays disabled.
//
// The person record, the dose entry and the history tab are parts the window holds
// (FichaPersona.h, EntradaDosis.h, PestanaHistoria in frmUsuariosHistoria.h); they
// reach the window, and one another, only through its interface, VentanaVacunacion
// (VentanaVacunacion.h), which the window implements. The window itself is one class
// over several files: frmUsuarios.cpp (frame, tabs, toolbar, menu, states),
// frmUsuariosCopias.cpp (the copies of the person on the other tabs),
// frmUsuariosContra.cpp (contraindications).
#include "Conexion.h"
#include "EntradaDosis.h"
#include "FichaPersona.h"
#include "frmUsuariosHistoria.h"
#include "RegistroVacunacion.h"
#include "VentanaVacunacion.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace Ui {
class frmUsuarios;
}

namespace vk {

class frmUsuarios;

// The opener of a companion window or action (Companera, in VentanaVacunacion.h).
using AbridorCompanera = std::function<void(frmUsuarios&)>;
// Installs (or, with an empty function, removes) the opener of a companion window or
// action, for every vaccination window created afterwards (hayAbridorVacunacion tells
// whether one is installed).
void establecerAbridorVacunacion(Companera companera, AbridorCompanera abridor);

class frmUsuarios : public QDialog, public VentanaVacunacion {
    Q_OBJECT
public:
    explicit frmUsuarios(QWidget* parent = nullptr);
    ~frmUsuarios() override;

    // The person and the dose as the controls hold them now, with the window's shared
    // codes; companion windows read it and may change the codes.
    RegistroVacunacionActual& registro() override;
    int modo() const override { return intModo; }
    bool cambioNumDoc() const { return ficha_->cambioNumDoc(); }
    bool cambioTipoId() const { return ficha_->cambioTipoId(); }
    bool usuarioCargado() const override { return registro_.paciente.gUsrModificado; }
    // Marks whether the person shown exists in the database (the search window sets it
    // after it loaded a person).
    void establecerUsuarioCargado(bool cargado);
    QMenuBar* menuArchivo() const { return menu_; }
    QToolBar* barraHerramientas() const { return Toolbar1_; }

    // Loads the registered person with that identity into the window (nothing but the
    // emptied record when there is none). Refreshes the stored age and pregnancy.
    void TraerDatosUsuario(const QString& numDoc, const QString& codTipoId)
    {
        ficha_->TraerDatosUsuario(numDoc, codTipoId);
    }
    // Gives the copies of the person's identification, name, age and sex on the dose,
    // history and contraindication tabs the person's values where a load left them
    // pending (see copias_); whatever reads those boxes calls it first.
    void actualizarCopias() override;

    // ------------------------------------------------------------ for the window's parts
    // What the parts reach of the window (VentanaVacunacion.h).
    QWidget& widget() override { return *this; }
    // The person record.
    FichaPersona& ficha() { return *ficha_; }
    PestanaHistoria& historia() override { return *historia_; }
    void establecerModo(int modo) override { intModo = modo; }
    void abrir(Companera c) override;
    bool derecho(const QString& proceso, const QString& accion) const override;
    void Mostrar_OtrosBotones() override;
    void PasarDatosID_OtrosTab() override;
    // The copies of the person on the dose, history and contraindication tabs (boxes
    // txtIdUsr_N, txtNomUsr_N, txtEdadUsr_N, txtSexoUsr_N, N = tab - 1). A load gives
    // them at once to the tab in view only: laying a box's text out is most of the
    // cost of a load, and a person is mostly looked up on the first tab. The other
    // tabs get them when they come into view or when something reads or changes their
    // boxes; until then they are pending here.
    void ponerCopias(CopiasPersona copias) override;
    void TraerContraI_Usr(const QString& numDoc) override;
    // Escape, from a part.
    void salir() override { reject(); }

public slots:
    // Person record
    void cmdBuscar_Click() override;
    void cmdIngresar_Click();
    void cmdModificar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdGrabar_Click();
    void cmdCancelar_Click() override;
    void cmdDatosResp_Click();
    void cmdAdicionarConglomerado_Click();
    // Dose entry and the other tabs
    void cmdIngre_Click() override;
    void cmdCancelar_R_Click() override;
    void cmdCancelar_Historia_Click();
    void cmdCancelar_Contra_Click();
    // Tabs, toolbar and File menu
    void SSTabUsr_Click(int tab);
    void Toolbar1_ButtonClick(int boton);
    void mnuImprimir_Click();
    void mnuSalir_Click();
    void mnuImportar_Click();
    // Months of pregnancy and trimester from the date of last menstruation.
    void Calcular_Meses_Emb() { ficha_->Calcular_Meses_Emb(); }

protected:
    // Escape and the close box.
    void reject() override;

private:
    // The constructor's steps, in order.
    void crearMenuYBarra();
    void conectarBotones();
    void instalarReglasCampos();
    void prepararDiseno();
    void Form_Load();
    // Window routines
    void CargarCombos();
    void LlenarCombosXDefecto();
    void AplicarPermisos();
    void Ubicar_cmdGrabar();
    void Ocultar_OtrosBotones();
    void LimpiarCamposRegVac();
    void LimpiarCamposHistorial();
    void LimpiarCamposContraI();
    void LimpiarPersonaParaBuscar();
    void RefrescarBotonesAplicacion();

    std::unique_ptr<Ui::frmUsuarios> ui;
    QMenuBar* menu_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    QAction* mnuImportar_ = nullptr;
    QAction* mnuImprimir_ = nullptr;
    QAction* mnuSalir_ = nullptr;

    RegistroVacunacionActual registro_;
    std::unique_ptr<FichaPersona> ficha_;
    std::unique_ptr<PestanaHistoria> historia_;
    int intModo = 0;
    // The button that began the entry of a person in course (Ingresar or Modificar).
    QPushButton* inicioEntrada_ = nullptr;
    int tabAnterior_ = 0;
    // The copies of the person pending for each tab (see ponerCopias).
    CopiasPersona copias_;
    std::array<bool, 3> copiaPendiente_{};
    void mostrarCopias(int n);
    // The identification, name, age and sex boxes of the copy tab `n` (0 to 2).
    struct CajasCopia {
        QLineEdit *id, *nombre, *edad, *sexo;
    };
    CajasCopia cajasCopia(int n) const;

public:
    // ============================================================ load of a found person
    // Loads the person of one row of the search window into the record (FichaPersona).
    using CargaBuscado = FichaPersona::CargaBuscado;
    CargaBuscado CargarUsuarioBuscado(const QStringList& celdas) { return ficha_->CargarUsuarioBuscado(celdas); }

public:
    // ============================================================ dose entry
    // The dose tab's entry panel, lots and sectors, place of application and
    // registration, a part of its own (EntradaDosis.h).
    EntradaDosis& entradaDosis() { return *entrada_; }
    // The panel's reset and hiding, which a load of a found person runs.
    void InicializarPanelAplicacion() override { entrada_->InicializarPanelAplicacion(); }
    void OcultarPanelAplicacion() override { entrada_->OcultarPanelAplicacion(); }

private:
    EntradaDosis* entrada_ = nullptr;  // the window's child

    // ============================================================ contraindications
    // The person's events on the fourth tab (frmUsuariosContra.cpp).
public:
    void cmdAdi_Contra_Click();
    void cmdEli_Contra_Click();

private:
    void iniciarPestanaContra();
    void CargarComboEventosAsociadosABiologicos();
    void cmbContra_LostFocus();
    void grdContraI_Click();
    void recargarContra();
    QString strCodEventoContra;
};

}  // namespace vk
