#pragma once
// The appointments window: gives the person open in the vaccination window an
// appointment for one due dose (vaccine, application type and number) at one
// institution on one day, within the institution's daily capacity of persons; moves
// or cancels a pending appointment, lists and prints the person's appointments.
#include "Conexion.h"
#include "RegistroVacunacion.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmCitas;
}

namespace vk {

// The place and the dose in hand. The suggested-vaccines window presets the dose
// before it opens the window; closing the window empties the place only.
struct CitaEnMano {
    QString gCitaCodPais, gCitaCodDepto, gCitaCodMpio, gCitaCodIPS;
    QString gCitaCodVacuna, gCitaTipoApli;
    int gCitaNumApli = 0;
};
extern CitaEnMano gCita;

namespace ModCitas {

// Distinct persons with an appointment at the institution on that day (fulfilled
// ones too). -1 on a failure (Err() set).
int NumUsrs_Fecha(const CitaEnMano& c, const QString& fecha, Conexion& con = gConexion);

enum class Reserva { Asignada, Movida, Llena, Fallo };
// Books (or, with `mover`, moves the person's pending appointment of that dose to)
// `fecha`, in one step: the institution's row is locked, the day's persons counted
// and the row written only while the person fits the day (a person already booked
// that day takes no new place).
Reserva ReservarCita(const CitaEnMano& c, const QString& numDoc, const QString& tipoDoc, const QString& fecha,
                     int capacidad, bool mover, Conexion& con = gConexion);

}  // namespace ModCitas

// The institutions window, opened by the "..." beside the institution; without an
// opener the button is disabled.
using AbridorIPS = std::function<void(QWidget* padre)>;
void establecerAbridorIPS(AbridorIPS abridor);

class frmCitas : public QDialog {
    Q_OBJECT
public:
    // `registro` is the vaccination window's person and place of application.
    explicit frmCitas(const RegistroVacunacionActual& registro, QWidget* parent = nullptr);
    ~frmCitas() override;
    ControlReporte& informe() { return crpInforme_; }

    // Presets the dose as the suggested-vaccines window does (type name as the grid
    // shows it: "R.Nacido", "Dosis", "Refuerzo").
    void PresetDosis(const QString& nombreVacuna, const QString& tipoTexto, int numero);

public slots:
    void cmdConfirmar_Click();
    void cmdCancelar_Click();
    void cmdImprimir_Click();
    void cmdCerrar_Click();
    void dtmFechaCita_DateClick(const QDate& dia);

private:
    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbIPS_Elegido();
    void cmbVacuna_Elegido();
    void cmbTipoAplic_Elegido();
    void cmbNumAplic_Elegido();
    void LeerCapacidad(bool avisarCero);
    void Limpiar_Datos_Vacuna();
    void CargarGridCitas();
    void RecalcularContadores();
    void grdCitas_Click(int fila);
    int capacidad() const;

    std::unique_ptr<Ui::frmCitas> ui;
    RegistroVacunacionActual registro_;
    ControlReporte crpInforme_;
    QString numDoc_, tipoDoc_;
};

}  // namespace vk
