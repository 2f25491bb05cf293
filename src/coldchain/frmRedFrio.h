#pragma once
// The cold-chain window: an institution's refrigerators and freezers (first tab)
// and the temperature log of the chosen equipment (second tab), from which the
// month's chart or printed sheet is asked for.
#include "reportes/ControlReporte.h"
#include "ModRedFrio.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmRedFrio;
}

namespace vk {

// The clock of the temperature log (tests set it; empty: the system's).
void establecerRelojRedFrio(std::function<QDateTime()> reloj);
QDateTime ahoraRedFrio();

// How the cold-chain windows show the windows they open (the criteria window,
// the chart windows). Tests install their own to act on them without a nested
// event loop; an empty function restores exec().
void establecerPresentadorRedFrio(std::function<void(QDialog&)> presentador);
void presentarRedFrio(QDialog& ventana);

// What the criteria and chart windows read of the cold-chain window.
struct EquipoGrafica {
    QString codIPS;
    QString codEquipo;
    QString nomEquipo;
    QString nomTipoTemp;  // "REFRIGERACION", "CONGELACION" or another name
    QString pais, depto, mpio, ips;  // the place lists' texts
};

class frmRedFrio : public QDialog {
    Q_OBJECT

public:
    explicit frmRedFrio(QWidget* parent = nullptr);
    ~frmRedFrio() override;

    // The report control of the equipment list (as the last print left it).
    const ControlReporte& informe() const { return crpInforme_; }

    // The window procedures the other parts of the window call.
    void Cargar_Temperatura();
    void limpiacampost();

private:
    QString codigo(const QComboBox* lista) const;
    void cmbPaises_Elegido();
    void cmbDeptos_Elegido();
    void cmbMpios_Elegido();
    void cmbIPS_Elegido();
    void llenacomboscadenafrios();
    void Cargar_GridEquipos();
    bool lugarCompleto(bool minusculas);
    void Txtcodequipo_Salir();
    void txtNomEquipo_Salir();
    void grdEquipos_Elegir(int fila);
    void mostrarEquipo(const ModRedFrio::Equipo& e);
    void llenarResumen(const ModRedFrio::Equipo& e);
    void limpiarResumen();
    bool sincronizarEquipo();
    bool equipoGuardado();
    void cmdAceptar_Click();
    void cmdEliminar_Click();
    void cmdTiposEquipos_Click();
    void cmdReporteEquipos_Click();
    void abrirCriterios(int modo);
    void ssRedFrio_Cambio(int indice);
    void ponerFechaHoraActual();
    void ponerJornadaDeHora();

    // Rules of the reading boxes, run when a box is left and again by the save;
    // each shows its own message and answers whether the box passes.
    bool reglaDia();
    bool reglaMes();
    bool reglaAno();
    bool reglaHora(bool alGrabar);
    bool reglaMaximaMinima(QLineEdit* dejada, bool alGrabar);
    bool reglaActual(bool alGrabar);
    void vaciarSiNoEsNumero(QLineEdit* caja);
    bool fechaFutura(const QString& fecha);
    void fechaFuturaRechazada();
    void Cmdaceptartemp_Click();

    std::unique_ptr<Ui::frmRedFrio> ui;
    QString mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio;
    QString mTituloVentana;
    QString codTipoTempResumen_;  // temperature type of the equipment of the summary boxes
    bool llenandoGrid_ = false;
    ControlReporte crpInforme_;
};

}  // namespace vk
