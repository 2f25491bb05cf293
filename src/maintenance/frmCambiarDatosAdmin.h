#pragma once
// Homologation of codes (insurers, institutions, localities, areas, syringes) and
// mass changes of persons' data (regime and insurer, locality, area,
// conglomerate). Opened with gModoHomologacion 88 (homologation) or 99 (mass
// change); an option sets the sub-mode, and "Reemplazar" runs it in one
// transaction (ModHomologacion).
#include "CascadaGeografica.h"
#include "NombresSql.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QComboBox;
class QRadioButton;

namespace Ui {
class frmCambiarDatosAdmin;
}

namespace vk {

class frmCambiarDatosAdmin : public QDialog {
    Q_OBJECT
public:
    explicit frmCambiarDatosAdmin(QWidget* padre = nullptr);
    ~frmCambiarDatosAdmin() override;

    // The codes the lists stand for, as the run uses them.
    struct Codigos {
        QString pais, depto, mpio, locali;
        QString regimenAnterior, epsAnterior, regimenNuevo, epsNueva;
        QString conglomAnterior, conglomNuevo;
    };
    Codigos codigos() const;

public slots:
    void cmdReemplazar_Click();

private:
    struct Modo;  // what one option of the window sets up and works on
    enum class Actuales;  // where a mode's current codes come from
    enum class Fuente;    // the name shown beside a code
    static const QList<Modo>& modos();
    // The entry of gModoHomologacion; null before an option is chosen.
    static const Modo* modoActual();
    void elegirModo(const Modo& modo);
    // The list of current codes of the mode, from what the place lists hold.
    void cargarActuales(const Modo& modo);
    // The name the mode shows for a current or new code.
    QString nombreDe(Fuente fuente, const QString& codigo) const;
    Condiciones lugar() const;
    void cmbPais_LostFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_LostFocus();
    void cmbLocali_LostFocus();
    void cmbEps_Click();
    void cmbCodLocali_Nuevo_Click();
    void cmbRegimen_Convenio_ant_LostFocus();
    void cmbEps_Convenio_ant_LostFocus();
    void cmbRegimen_Convenio_act_LostFocus();
    void cmbEps_Convenio_act_LostFocus();
    void cmbConglom_Anterior_LostFocus();
    void cmbConglom_Nuevo_LostFocus();
    void CargarComboLocalidadesUsr();
    void CargarComboAreasUsr();

    // Runs `paso` when the list's choice differs from the one it last acted on:
    // a list acts when the user picks in it and again when it loses the focus.
    void alElegir(QComboBox* lista, void (frmCambiarDatosAdmin::*paso)());
    bool cambioDesdeUltimo(QComboBox* lista);
    void olvidar(QComboBox* lista) { ultimo_.remove(lista); }
    // The codes of what the lists show now (a shortcut or Enter moves no focus).
    void releerCodigos();
    bool comprobar();
    QString confirmacion() const;
    void recargar();
    void limpiarCajas();
    bool llenarCodigos(QComboBox* lista, const QString& sql, const QVariantList& valores, const QString& ubicacion);
    bool fallarConsulta();

    std::unique_ptr<Ui::frmCambiarDatosAdmin> ui;
    CascadaGeografica geo_;  // country, department, municipality and locality
    Codigos m_;              // the regimes, insurers and conglomerates (the place is geo_'s)
    QHash<QComboBox*, QString> ultimo_;
    bool cerrando_ = false;
};

}  // namespace vk
