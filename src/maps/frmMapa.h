#pragma once
// The map window: the picture of an area with the point of each place drawn over
// it. Opened by a geography window it edits the point of one place: the entry
// frame takes a centre (typed or clicked) and a size, tries it on the map, saves
// it or deletes it through the point store. The mouse resting on a point names
// its place.
//
// One pixel of the picture is 15 twips: stored points are in twips, so a point
// keeps its place on the same picture whatever installation stored it.
#include "AnalisisMapa.h"
#include "ModMapas.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace vk {

// A point as the window paints it, in pixels of the picture.
struct PuntoDibujado {
    QStringList codigos;
    QString nombre;
    QPoint centro;
    int radio = 0;
    QColor color;
};

class frmMapa : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTwipsPorPixel = 15;

    // Edit mode on the picture `imagen` with the caption `titulo`, for the place
    // the geography window left in the map selection (gTabla, gMapaFormOrigen,
    // gMapaCodPais … gCodArea).
    frmMapa(const QString& imagen, const QString& titulo, QWidget* padre = nullptr);
    // Analysis mode on a report's hand-over. When the area's picture is missing
    // it says "Mapa no encontrado" and stays unloaded (cargada() false).
    explicit frmMapa(const ModReportes::MapaAnalisis& analisis, QWidget* padre = nullptr);

    bool cargada() const { return cargada_; }
    bool modoAnalisis() const { return analisis_.has_value(); }
    const std::optional<ModMapas::AnalisisMapa>& analisis() const { return analisis_; }
    // Opens the analysis modally (nothing after "Mapa no encontrado").
    static void abrirAnalisis(const ModReportes::MapaAnalisis& analisis, QWidget* padre);

    // What is drawn now: the stored points, or the trial point alone after "&Dibujar".
    const QList<PuntoDibujado>& modelo() const { return modelo_; }
    QString nombreBajoMouse() const { return nombreHover_; }

    // Lets tests send the printed map to a file instead of the printer.
    static void establecerImpresoraMapa(std::function<void(QPrinter&)> preparar);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void construir(const QString& titulo);
    void colocarControles();
    void construirAnalisis();
    void mostrarAnalisis();
    void cargarPuntos();
    QString tablaPuntos() const;
    bool tieneCodigoPropio() const;
    void Command4_Click();
    void Command1_Click();
    void Command5_Click();
    void Command6_Click();
    void cmdEliminar_Click();
    void cmdImprimirMapa_Click();
    void vaciarCajas();
    void fijarModelo(const PuntosMapa& puntos, const QColor& color);
    void hover(const QPoint& pixel);

    bool cargada_ = true;
    std::optional<ModMapas::AnalisisMapa> analisis_;
    QImage imagen_;
    PuntosMapa puntos_;
    QList<PuntoDibujado> modelo_;
    QString nombreHover_;
    QFrame* Frame1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmdImprimirMapa = nullptr;
    QLabel* tip = nullptr;
    // analysis mode
    QGroupBox* fraColor = nullptr;
    QGroupBox* fraCob = nullptr;
    QLineEdit* txtIdeal = nullptr;
    QLineEdit* txtUtil = nullptr;
    QLineEdit* txtRiesgo = nullptr;
    QLineEdit* txtCritico = nullptr;
    QLineEdit* Text8 = nullptr;
    QLabel* lblTipoCob = nullptr;
    QLineEdit* txtPob = nullptr;
    QLineEdit* txtVac = nullptr;
    QLineEdit* txtCob = nullptr;
    QLabel* lblCob = nullptr;
};

// Installs the map window as the opener of the coverage and risk maps.
void instalarMapaAnalisis();

}  // namespace vk
