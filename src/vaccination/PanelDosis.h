#pragma once
// The dose tab's state and the controls the vaccination window builds for it; shared
// by the files of the window's dose tab only.
#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace vk {

// The controls of the dose tab that the window builds itself, and the tab's state.
class PanelDosis : public QObject {
public:
    using QObject::QObject;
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

}  // namespace vk
