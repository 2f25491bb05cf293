#pragma once
// What the map window shows when a coverage or risk report opens it: the title,
// the picture of the area, the general-coverage frame, and every place of the
// level with a point, coloured by its coverage class. Computed once, without a
// window, from the report's hand-over.
//
// Coverage maps (reports 131 and 14) count every place in one set-based call;
// risk maps (88, 92 and 93) read the municipalities the risk evaluation left in
// tmp_Riesgos_Def and class them with the yearly limits spread over the months
// evaluated.
#include "CoberturasReportes.h"
#include "ModMapas.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace vk::ModMapas {

// One place of the analysis with its point.
struct LugarAnalisis {
    PuntoMapa punto;
    qint64 poblacion = 0;
    qint64 vacunados = 0;
    double cobertura = 0;
    ClaseCobertura clase = ClaseCobertura::SinInformacion;
    QColor color;  // invalid: the colour of places without information
};

struct AnalisisMapa {
    int reporte = 0;
    QString titulo;
    QString imagen;        // the picture's path; empty when its name holds a code that names none
    bool conImagen = false;  // the level names a picture at all
    QString tablaPuntos;
    // the general-coverage frame
    bool marcoGeneral = true;
    QString poblacion, vacunados, cobertura;
    QString tipoCobertura;                     // lblTipoCob
    std::optional<ClaseCobertura> claseGeneral;  // lblCob and the colour of txtCob
    ColoresRiesgo colores;
    QList<LugarAnalisis> lugares;  // the places drawn, in the order drawn
    bool sinPuntos = false;        // a coverage map whose level has no point at all
    std::optional<AvisoMapa> aviso;  // what the window says once the analysis is computed
};

bool esReporteAnalisis(int reporte);

// Title, level and picture of the hand-over (no database work).
AnalisisMapa prepararAnalisis(const ModReportes::MapaAnalisis& m);

// The frame and the places. False on a failure, reported through Mostrar_Error
// as "frmMapa(Form_Activate)" (or by the count call); what was computed stays. A
// coverage level without points leaves its message in `aviso`: nothing is shown.
bool calcularAnalisis(const ModReportes::MapaAnalisis& m, AnalisisMapa& a);

// A number rounded to `decimales`, halves to the even neighbour.
double redondearPar(double v, int decimales = 0);

// The general coverage's label: the coverage rounded to a whole number (halves
// to even), classed: "Util", "Bajo Riesgo", "Alto Riesgo", "Crítico".
ClaseCobertura claseGeneral(double cobertura, const LimitesClase& limites);
QString textoClaseGeneral(ClaseCobertura clase);

// The three limits of a risk map for the month index (0 to 12): the yearly limit
// × month ÷ 12, two decimals (halves to even); 12 gives the yearly limit itself.
struct LimitesMes {
    double util = 0, riesgo = 0, critico = 0;
};
std::optional<LimitesMes> limitesDelMes(int maxUtil, int maxRiesgo, int maxCritico, int mes);
ClaseCobertura clasificarEnMes(double cobertura, const LimitesMes& l);

}  // namespace vk::ModMapas
