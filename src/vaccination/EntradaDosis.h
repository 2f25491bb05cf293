#pragma once
// The dose entry of the vaccination window, a part the window holds: the place of
// application, the entry panel (vaccine, date, route, site, vaccinator, setting,
// value, invoice), the sector options with their closed-month checks, the lot and
// syringe grids, and the registration, which hands the dose to the dose road.
//
// It works on the window's form and record, given at construction, and reaches the
// window only through its interface (VentanaVacunacion.h). Its own controls are built
// in EntradaDosisPanel.cpp.
#include "CascadaGeografica.h"
#include "Conexion.h"
#include "RegistroVacunacion.h"

#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace Ui {
class frmUsuarios;
}

namespace vk {

class VentanaVacunacion;

class EntradaDosis : public QObject {
public:
    // Builds the tab's own controls beside those of the form and connects them; the
    // part is the window's child.
    EntradaDosis(VentanaVacunacion& ventana, Ui::frmUsuarios& ui, RegistroVacunacionActual& registro);

    // Whether a dose is being entered (from "Ingresar" to its registration or cancel).
    bool enCurso() const { return logAplicacionEnCurso; }
    void marcarEnCurso() { logAplicacionEnCurso = true; }
    // The tax number of the institution of application, as its choice read it.
    const QString& nitIPS() const { return strNitIPS; }
    // A user bound to an institution finds the place of application preset to it.
    void predeterminarLugar();

    void cmdAceptar_Click();
    void InicializarPanelAplicacion();
    void MostrarPanelAplicacion();
    void OcultarPanelAplicacion();
    void TitulosGridFechas();
    void TitulosGridLotesBiol();
    void TitulosGridLotesJer();
    void AyudaJeringas();
    void CargarAmbitoPredeterminado();
    RegistroVacunacionActual& registroParaPropuesta();
    void cmbVacuna_Aplic_LostFocus();
    bool Validar_Fecha_Aplic();
    // The person's applications of the vaccine into their grid; `leidas` (when given) gets
    // the rows read, in schedule order. False when they could not be read (reported).
    bool CargarGridDosis(const QString& codVacuna, const QString& numDoc, Filas* leidas = nullptr);
    void CargarGridLotes(const QString& codVacuna, const QString& sector, const QString& ips);
    void CargarGridJeringas(const QString& sector, const QString& codBiol, const QString& ips);
    void grdLotes_Elegir();
    void grdJeringas_Elegir();
    // Sector options: kind "B" or "J", sector "O" or "P".
    void opcionSector_Click(const QString& tipo, const QString& sector);
    void Verificar_Contraindicaciones(const QString& numDoc, const QString& codBiol);
    // Ends the entry: the panel emptied and hidden, the lot forgotten, "Ingresar" back.
    void cerrarEntradaDosis();

private:
    enum class CajaAplica { Dia, Mes, Ano };
    void construirPanelDosis();
    void conectarPanelDosis();
    void prepararLugar();
    bool FechaAplica_LostFocus(CajaAplica caja);
    bool VerificarEdadSegunEsquema(const QString& codVacuna);
    void VerificarJeringa(const QString& codBiol, const QString& lote);
    void Traer_ultimo_ano_mes_cerrado(const QString& tipo, const QString& sector);
    void cmbVia_LostFocus();
    void cmbSitioAplica_LostFocus();
    void cmbVacunador_LostFocus();
    void cmbAmbito_LostFocus();
    void cmbPais_R_LostFocus();
    void cmbDepto_R_LostFocus();
    void cmbMpio_R_LostFocus();
    void cmbIPS_R_GotFocus();
    void cmbIPS_R_LostFocus();
    void cmbCodIps_R_LostFocus();
    bool vacunaElegida() const;
    void olvidarLote();
    void olvidarJeringa();
    // Copies the dose's own controls into the record.
    void copiarDosis();
    // The place's codes are the record's: the cascade takes them before a step and
    // gives them back after it.
    void codigosALaCascada();
    void codigosAlRegistro();

    VentanaVacunacion& w_;
    Ui::frmUsuarios* ui;
    RegistroVacunacionActual& registro_;
    bool logAplicacionEnCurso = false;
    QString strNitIPS;
    // Country, department, municipality and institution of application.
    CascadaGeografica lugar_;

    // The controls of the dose tab that the part builds itself, and the tab's state.
    struct Panel {
        QLabel* Label37 = nullptr;
        QTableWidget* grdDosis = nullptr;
        QLabel* lbl_Via = nullptr;
        QComboBox* cmbVia = nullptr;
        QLabel* Label28 = nullptr;
        QComboBox* cmbSitioAplica = nullptr;
        QGroupBox* fraViaSitio = nullptr;
        QGroupBox* fraBiologicos = nullptr;
        QRadioButton* optOficial_B = nullptr;
        QRadioButton* optPrivado_B = nullptr;
        QLineEdit* txtLoteBiol = nullptr;
        QTableWidget* grdLotes = nullptr;
        QGroupBox* fraJeringas = nullptr;
        QRadioButton* optOficial_J = nullptr;
        QRadioButton* optPrivado_J = nullptr;
        QLineEdit* txtLoteJer = nullptr;
        QTableWidget* grdJeringas = nullptr;
        QLabel* lblAyudaJeringas = nullptr;
        QLineEdit* txtCodIPS_R = nullptr;

        bool logRequiereJeringa = false;
        QString strFechaRecepLoteBiol, strFechaRecepLoteJer;
        int intAnoUltimoCerrado = 0;
        QString strMesUltimoCerrado = QStringLiteral("00");
        // The vaccine that passed its checks, and the date the proposal was made for.
        QString vacunaAceptada, fechaPropuesta;
        // The vaccine whose checks ran when it was chosen in the open list: leaving the
        // list right after does not run them a second time.
        QString vacunaRevisada;
        bool listaVacunasAbierta = false;
        QString antPais_R, antMpio_R;
    };
    Panel p_;
};

}  // namespace vk
