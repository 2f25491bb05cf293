#pragma once
// The report launcher: the checks of a request, the dispatch to the table builder
// of its report, and the report engine call with the report's settings. Every
// step takes the request value; none reads a control or a filter global.
//
// Builders register per report number (the refined one: 12, 121, 451 …). A builder
// fills its work tables for the request and answers how it went; one that fails
// has already shown its error. Until a report's builder is registered the request
// says "No es posible generar el reporte" and runs nothing.
#include "Mensajes.h"
#include "PeticionReporte.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace vk {

class ControlReporte;

enum class ResultadoConstructor {
    Exito,           // the work tables are ready
    FalloInformado,  // it failed and said so
    SinFilas,        // nothing matches the filters (its messages, when it has any, say so in place of the launcher's)
    Mostrado         // it showed its own window (a map) in place of the report
};

// A message a builder or a report's settings hand to the launcher, which shows it:
// builders show nothing themselves, so that no message waits for a click while a
// transaction is open.
struct AvisoReporte {
    QString texto;
    Icono icono = Icono::Ninguno;
    QString titulo;  // "" = the program's
};

// What a builder answers: how it went, the messages to show once it is over (in
// order, before the launcher's own), or the Yes/No question to ask before it
// builds anything; on "Sí" the launcher calls it again with `confirmado` set, on
// "No" the request ends as a failed build.
struct SalidaConstructor {
    ResultadoConstructor resultado = ResultadoConstructor::Exito;
    QList<AvisoReporte> avisos;
    std::optional<AvisoReporte> pregunta;

    SalidaConstructor() = default;
    SalidaConstructor(ResultadoConstructor r) : resultado(r) {}  // NOLINT: a bare outcome is a whole answer
    SalidaConstructor(ResultadoConstructor r, AvisoReporte aviso) : resultado(r), avisos{std::move(aviso)} {}
    static SalidaConstructor preguntar(AvisoReporte p)
    {
        SalidaConstructor s;
        s.pregunta = std::move(p);
        return s;
    }
};
using ConstructorReporte = std::function<SalidaConstructor(const PeticionReporte&)>;

// A builder with the shared work tables it writes the user's rows into: tables of
// the database that every workstation shares, whose rows carry the login in
// strGUI (names, documents and addresses among them). A builder is registered
// with its tables, none or some, never apart from them: the launcher empties the
// user's rows of every table a registered builder has named when a request starts
// and when it ends, so nothing of a request outlives it.
struct ConstructorRegistrado {
    ConstructorReporte construir;
    QStringList tablasCompartidas;
};
using RegistroConstructores = QHash<int, ConstructorRegistrado>;

void registrarConstructor(int numero, ConstructorReporte constructor, const QStringList& tablasCompartidas);
// The builder goes; the tables it named stay on the list (rows of an earlier run
// may still be there).
void quitarConstructor(int numero);
// The report numbers with a registered builder, in increasing order.
QList<int> numerosConConstructor();
// Every shared work table that a registered builder has named, in the order first named.
QStringList tablasTrabajoCompartidas();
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
// A message of the settings that does not stop the request: the launcher shows
// the settings' messages in order once they are applied, before the paper question.
void avisarConAjustes(const AvisoReporte& aviso);
// The messages the last settings applied handed over (ajustarReporte empties them).
const QList<AvisoReporte>& avisosDeAjustes();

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
// with no text: the month's check failed and has shown its error already; a summary
// found inconsistent is refused with its message (critical icon, default title).
std::optional<Rechazo> comprobarMesCerrado(const PeticionReporte& p);

enum class Desenlace {
    Rechazado,      // a check refused it (message shown, focus named)
    NoEjecutable,   // no builder or no settings: "No es posible generar el reporte"
    FalloBuilder,   // the builder failed: its message, then "No es posible generar el reporte"
    SinFilas,       // "No existen registros con los criterios seleccionados", or the builder's or settings' own words
    Mostrado,       // a map (or nothing more to do)
    Declinado,      // "No" at the paper question
    Error,          // the engine refused the definition (reported)
    Ejecutado       // the preview holds the report
};
struct ResultadoLanzamiento {
    Desenlace desenlace = Desenlace::Rechazado;
    QString foco;  // the control to focus after a refusal ("" = none)
};

// Runs a builder as a request does: its question (if it has one) asked first and,
// on "Sí", the builder run again with the answer; its messages shown, in order,
// once it is over. Answers the builder's outcome ("No": FalloInformado).
ResultadoConstructor ejecutarConstructor(const ConstructorReporte& construir, const PeticionReporte& p);

// The whole request: checks, builder, settings, paper question, preview.
ResultadoLanzamiento lanzarReporte(const PeticionReporte& p, ControlReporte& control, QWidget* padre);

// The paper the printout needs: OFICIO for 16, 17, 19 and 112, CARTA otherwise.
QString preguntaPapel(int numero);

// The user's rows (strGUI = login) of every shared work table of the builders
// (tablasTrabajoCompartidas): deleted when a request ends, when the user's next
// request starts and at the program's exit. A request whose closing delete fails
// says kFilasDeTrabajoQuedaron once its preview has closed (at once when it shows
// none).
bool borrarFilasDeTrabajo(const QString& usuario);

inline const QString kNoEsPosible = QStringLiteral("No es posible generar el reporte");
inline const QString kFilasDeTrabajoQuedaron = QStringLiteral(
    "No fue posible borrar los datos de las personas (nombres, documentos y direcciones) que este reporte dejó en "
    "las tablas de trabajo de la base de datos.\n\nSe borrarán al generar el próximo reporte o al salir del programa.");

}  // namespace vk
