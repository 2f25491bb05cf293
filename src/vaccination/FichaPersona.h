#pragma once
// The person record of the vaccination window: identification (type and number of
// document), names, birth date, age, sex and pregnancy, residence, regime and
// insurer, ethnicity, group and conglomerate, with the checks run when a box is
// left, the save and delete of the person, the load of a registered person (read by
// CargarPersona) and the load of a person found by the search window.
//
// It works on the window's boxes, given at construction, and on the window's record;
// the window's mode, its buttons, the copies of the person on the other tabs, the
// openers and the dose entry's panel are reached through the window's interface
// (VentanaVacunacion.h).
//
// One class over several files: FichaPersonaCampos.cpp (the boxes' rules,
// identification, regime and classification), FichaPersonaResidencia.cpp (the
// residence lists, on the geography cascade), FichaPersonaNacimiento.cpp
// (birth date, age, pregnancy), FichaPersonaGrabar.cpp (save and delete),
// FichaPersonaCarga.cpp (load of a registered person), FichaPersonaBusqueda.cpp (load
// of a found person).
#include "CascadaGeografica.h"
#include "RegistroVacunacion.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Ui {
class frmUsuarios;
}

namespace vk {

struct PersonaCargada;
class VentanaVacunacion;

class FichaPersona {
public:
    FichaPersona(VentanaVacunacion& ventana, Ui::frmUsuarios& ui, RegistroVacunacionActual& registro);
    FichaPersona(const FichaPersona&) = delete;
    FichaPersona& operator=(const FichaPersona&) = delete;

    // Typing rules, date boxes that move on when full, focus colours and the checks
    // run when each box of the record is left.
    void instalarReglasCampos();

    // Loads the registered person with that identity into the record (nothing but the
    // emptied record when there is none). Refreshes the stored age and pregnancy.
    void TraerDatosUsuario(const QString& numDoc, const QString& codTipoId);
    // Loads the person of one row of the search window (its 34 columns, in the
    // search's order) without reading tblUsuarios again. An empty row only prepares
    // the dose panel; a failure is reported and leaves the record emptied, holding no
    // person.
    enum class CargaBuscado { FilaVacia, Cargado, Fallo };
    CargaBuscado CargarUsuarioBuscado(const QStringList& celdas);

    // Save and delete of the person.
    void cmdGrabar_Click();
    void cmdEliminar_Click();

    // Whether a change of the number or the type of document was confirmed in this
    // edit; forgotten when the edit starts or ends.
    bool cambioNumDoc() const { return logCambioNumDoc; }
    bool cambioTipoId() const { return logCambioTipoId; }
    void olvidarCambioIdentidad();

    // The code of the type of document the list shows.
    QString codigoTipoMostrado() const;
    // The boxes of the record emptied for another person.
    void LimpiarCamposUsr();
    // The number the next registered person gets (the count of persons plus one).
    void TraerProximoConsecutivo();
    double proximoConsecutivo() const { return dblProximoConsecutivo; }
    // The country the residence lists were last left at.
    void fijarPaisAnterior(const QString& pais) { gAntPais = pais; }
    // Months of pregnancy and trimester from the date of last menstruation.
    void Calcular_Meses_Emb();
    void optNO_Click();

private:
    // Identification
    void cmbTipoDoc_GotFocus();
    void cmbTipoDoc_LostFocus();
    void txtDocIdentidad_GotFocus();
    void txtDocIdentidad_LostFocus();
    void mostrarTipo(const QString& codigo);

    // Residence (FichaPersonaResidencia.cpp)
    void prepararResidencia();
    // The record's codes of the place into the cascade, and back.
    void aCascada();
    void desdeCascada();
    // Runs a step of the cascade on the record's codes.
    void enCascada(const std::function<void()>& paso);
    // The codes of what the residence lists show now, as the save reads them.
    void releerResidencia();
    void cmbPais_LostFocus();
    void cmbDepto_GotFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_GotFocus();
    void cmbMpio_LostFocus();
    void zona_Click(const QString& zona);
    void cmbLocali_GotFocus();
    void cmbLocali_LostFocus();
    void cmbArea_GotFocus();
    void cmbArea_LostFocus();

    // Regime and classification
    void cmbTipoUsuario_GotFocus();
    void cmbTipoUsuario_LostFocus();
    void cmbEPS_LostFocus();
    void cmbEtnia_LostFocus();
    void cmbGrupoPob_LostFocus();
    void cmbConglomerado_LostFocus();
    void cmbConglomerado_Suprimir();

    // Birth date, age and pregnancy
    enum class CajaNac { Dia, Mes, Ano };
    void FechaNac_LostFocus(CajaNac caja);
    void CompletarFechaNac(CajaNac caja);
    void optM_Click();
    void optF_Click();
    void optSI_Click();
    enum class CajaFum { Dia, Mes, Ano };
    void FechaFum_LostFocus(CajaFum caja);
    void txtMesesEmb_GotFocus();
    void txtMesesEmb_LostFocus();
    bool puedeEstarEmbarazada() const;
    void mostrarEmbarazo(bool visible);
    void limpiarEmbarazo();

    // Save
    bool CamposRequeridosOK();
    void ActualizarDatosUsr();
    // Re-runs, on what the boxes hold now, the checks that leaving them would run.
    bool RepetirComprobaciones();

    // Shows a person the load found (the boxes, options and chosen list entries).
    void mostrarPersona(const PersonaCargada& c);

    // The steps of the load of a found person, in order; `celdas` holds every column.
    bool cargarFilaBuscada(const QStringList& celdas);
    void prepararCargaBuscada();
    void identidadBuscada(const QStringList& celdas);
    void sexoBuscado(const QStringList& celdas, QString& sexo, QString& embarazo);
    void residenciaBuscada(const QStringList& celdas);
    void seguroBuscado(const QStringList& celdas);
    void otrosDatosBuscados(const QStringList& celdas);

    VentanaVacunacion& v_;
    Ui::frmUsuarios* ui;
    RegistroVacunacionActual& reg_;
    // The residence lists.
    CascadaGeografica geo_;

    bool logCambioNumDoc = false;
    bool logCambioTipoId = false;
    int intMesesEmbUsr = 0;
    int intMesesEmbAnt = 0;
    QString strEmbarazadaUsr;
    QString strGestanteUsr;
    double dblProximoConsecutivo = 0;
    QString gHisMedidaEdad;
    QString gAntPais;
};

}  // namespace vk
