#pragma once
// The report launcher: the checks of a request, the dispatch to the table builder
// of its report, and the report engine call with the report's settings. Every
// step takes the request value; none reads a control or a filter global.
//
// Builders register per report number (the refined one: 12, 121, 451 …). A builder
// fills its work tables for the request and answers how it went; one that fails
// has already shown its error. Until a report's builder is registered the request
// says "No es posible generar el reporte" and runs nothing.
#include "PeticionReporte.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vk {

class ControlReporte;

enum class ResultadoConstructor {
    Exito,           // the work tables are ready
    FalloInformado,  // it failed and said so
    SinFilas,        // nothing matches the filters
    Mostrado         // it showed its own window (a map) in place of the report
};
using ConstructorReporte = std::function<ResultadoConstructor(const PeticionReporte&)>;

void registrarConstructor(int numero, ConstructorReporte constructor);
void quitarConstructor(int numero);
// Whether the request of that number and form runs a builder before its report.
bool llevaConstructor(const PeticionReporte& p);

// The report's settings: file, selection and formula slots of the control
// (already emptied, slot 0 holding the version). False when the number has none.
using AjustesReporte = std::function<void(const PeticionReporte&, ControlReporte&)>;
void registrarAjustes(int numero, AjustesReporte ajustes);
void quitarAjustes(int numero);
// Empties the control (file, selection, every slot, title), writes the version in
// slot 0 and applies the number's settings; false when it has none.
bool ajustarReporte(const PeticionReporte& p, ControlReporte& control);
// Settings that end the request without a report (the build found nothing to
// print) say why here and leave the report file empty; the launcher shows the
// message after the settings and runs nothing.
void detenerConAviso(const QString& texto, const QString& titulo = {});

// A refused request: the message, its title ("" = the program's), the control to focus.
struct Rechazo {
    QString texto;
    QString control;
    QString titulo;
};
// The checks of the request, before anything is built: the period order, the
// country, then the report's own checks (the closed-month test apart).
std::optional<Rechazo> comprobarPeticion(const PeticionReporte& p);
// Reports 43 and 44: the first month of the summary period must be closed. A refusal
// with no text: the month's check failed and has shown its error already.
std::optional<Rechazo> comprobarMesCerrado(const PeticionReporte& p);

enum class Desenlace {
    Rechazado,      // a check refused it (message shown, focus named)
    NoEjecutable,   // no builder or no settings: "No es posible generar el reporte"
    FalloBuilder,   // the builder failed: its message, then "No es posible generar el reporte"
    SinFilas,       // "No existen registros con los criterios seleccionados"
    Mostrado,       // a map (or nothing more to do)
    Declinado,      // "No" at the paper question
    Error,          // the engine refused the definition (reported)
    Ejecutado       // the preview holds the report
};
struct ResultadoLanzamiento {
    Desenlace desenlace = Desenlace::Rechazado;
    QString foco;  // the control to focus after a refusal ("" = none)
};

// The whole request: checks, builder, settings, paper question, preview.
ResultadoLanzamiento lanzarReporte(const PeticionReporte& p, ControlReporte& control, QWidget* padre);

// The paper the printout needs: OFICIO for 16, 17, 19 and 112, CARTA otherwise.
QString preguntaPapel(int numero);

// The work rows of the user's runs (rpt_ tables, strGUI = login): deleted when a
// request ends and when the user's next run starts.
bool borrarFilasDeTrabajo(const QString& usuario);

inline const QString kNoEsPosible = QStringLiteral("No es posible generar el reporte");

}  // namespace vk
