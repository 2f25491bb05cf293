#pragma once
// The month's temperature chart of one equipment: a header block (programme and
// version, place, institution, equipment, month, date of the chart) over a line
// chart of the readings on a fixed value axis, with the limits of the allowed
// range drawn across it. frmgraf draws refrigeration, frmgrafcon freezing.
#include "frmRedFrio.h"

#include <QDialog>
#include <functional>

class QChart;
class QChartView;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;

namespace vk {

// Where the chart windows print (tests write a PDF file); empty: the default printer.
void establecerImpresoraGraficas(std::function<void(QPrinter&)> preparar);

class VentanaGraficaTemperatura : public QDialog {
    Q_OBJECT

public:
    ~VentanaGraficaTemperatura() override;

    QChart* grafica() const;
    // The drawing button: draws the month's readings.
    void dibujar();
    // Prints the window's picture (header and chart) without its buttons.
    void imprimir();

protected:
    struct Diseno {
        const char* nombre;         // the window's objectName
        const char* titulo;         // its caption
        const char* tituloHoja;     // the title of its header
        const char* boton;          // the drawing button's objectName
        const char* textoBoton;
        double minimo, maximo;      // the value axis
        QList<double> limites;      // the limit lines
        bool avisarSinLecturas;     // a message before closing when the month has nothing
        const char* ubicacionDibujo;
        const char* ubicacionImpresion;
    };
    VentanaGraficaTemperatura(const Diseno& d, const EquipoGrafica& equipo, const QString& ano, const QString& mes,
                              QWidget* parent);

private:
    Diseno d_;
    QList<ModRedFrio::PuntoGrafica> filas_;
    bool consultaBien_ = true;
    QFrame* fraEncabezado_ = nullptr;
    QFrame* fraBotones_ = nullptr;
    QLabel* lblFechaHoy_ = nullptr;
    QChartView* chrGrafica_ = nullptr;
    QPushButton* cmdImprimir_ = nullptr;
};

class frmgraf : public VentanaGraficaTemperatura {
    Q_OBJECT
public:
    frmgraf(const EquipoGrafica& equipo, const QString& ano, const QString& mes, QWidget* parent = nullptr);
};

class frmgrafcon : public VentanaGraficaTemperatura {
    Q_OBJECT
public:
    frmgrafcon(const EquipoGrafica& equipo, const QString& ano, const QString& mes, QWidget* parent = nullptr);
};

}  // namespace vk
