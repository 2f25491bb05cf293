#pragma once
// The vaccination rules: ages, age windows and intervals, the proposal of the next
// application of a vaccine, and the identification-change log.
//
// The rules work on plain data (a vaccine's counts and schedule, a person's recorded
// applications); thin loaders read that data from the database. The functions that
// take codes instead of data load it first and report failures through Mostrar_Error.
#include "RegistroVacunacion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vk {
class AvisosModulo;
class Conexion;
}

namespace vk::ModUsrVacunacion {

// ------------------------------------------------------------------ plain data

// An age: a value with a unit, "1" years, "2" months, "3" days (the person form) or
// "A", "M", "D" (the letter form of schedules and age groups).
struct Edad {
    int valor = 0;
    QString unidad;
    bool operator==(const Edad&) const = default;
};

// The counts of a vaccine: which application types exist for it.
struct CuentasVacuna {
    int intCantAdi = 0;     // newborn or additional applications ("A")
    int intCantidosis = 0;  // doses ("D")
    int intCantiref = 0;    // boosters ("R")
    bool ninguna() const { return intCantAdi == 0 && intCantidosis == 0 && intCantiref == 0; }
};

// One entry of a vaccine's schedule. Empty (Null) numbers are nullopt; an empty unit is "".
struct EntradaEsquema {
    QString strCodTipoApli;  // "A", "D", "R"
    int intValorApli = 0;
    std::optional<int> intIntervalo;  // minimum interval since the previous application
    QString strMedida_Intervalo;      // "D", "M", "A"; " " where no interval applies
    std::optional<int> intEdad_I;     // age window, start
    QString strMedida_Edad_I;
    std::optional<int> intEdad_F;     // age window, end
    QString strMedida_Edad_F;
};

// A vaccine with its schedule, as the proposal needs it.
struct DatosVacuna {
    bool existe = false;  // the vaccine has a row in tblVacunas
    CuentasVacuna cuentas;
    QList<EntradaEsquema> esquema;  // any order; the rules walk it in schedule order
};

// One application of a vaccine recorded for a person.
struct AplicacionRegistrada {
    QString strFechaVacuna;  // "yyyy/MM/dd"
    QString strCodTipoApli;
    int intValorApli = 0;
};

// The proposed application: a type and a number above 0, or "" and 0 for none.
struct Propuesta {
    QString tipo;
    int numero = 0;
    bool hay() const { return !tipo.isEmpty() && numero > 0; }
    bool operator==(const Propuesta&) const = default;
};

// Time elapsed between two applications: whole days, expressed in years of 365 days
// from 365 days on, in months of 30 days from 30 days on, else in days.
struct Transcurrido {
    qint64 dias = 0;
    qint64 meses = 0;  // whole part (toward minus infinity) of dias / 30
    qint64 anos = 0;   // whole part of dias / 365
    QString unidad;    // "A", "M" or "D"
    qint64 valor = 0;  // in that unit
};

// What the proposal needs besides the vaccine's data and the person's history.
struct SolicitudPropuesta {
    QString modo;             // "A" a dose applied now, "H" a dose typed from the card
    QString fechaNacimiento;  // text dates, "yyyy/MM/dd" or "dd/MM/yyyy"
    QString fechaAplicacion;
    int edad = 0;             // age at the date of application
    QString unidadEdad;       // "A", "M", "D"
    int modoAplicacion = 1;   // the dose's gModoAplicacion: 1 new dose, 2 modification
};

// ------------------------------------------------------------------ shared state

// The last computed age; written by every CalcularEdad, cleared when it computes none.
extern int gEdadCalculada;
extern QString gUnidadEdadCalculada;  // "1", "2", "3"

// Warn-once flags of the proposal: once a warning is shown its flag is set and the
// same warning is not shown again until the caller clears the flags (at the next
// choice of a vaccine). They never change what is proposed.
extern bool gMsjEdadSinHistoria;   // age outside the window of the first application
extern bool gMsjSinEsquema;        // the vaccine has no schedule
extern bool gMsjIntervalo;         // interval too short, same unit
extern bool gMsjIntervaloUnidad;   // interval in years, less than a year elapsed
extern bool gMsjIntervaloUnidad2;  // interval in months, less than 30 days elapsed
extern bool gMsjEdadNoCorresponde; // age outside the window, interval met in a larger unit
extern bool gMsjEsquemaCompleto;   // the schedule is complete
// True when the last proposal found the date of application before the last recorded one.
extern bool gFechaVacAnterior;

// Clears the seven warn-once flags.
void LimpiarAvisosPropuesta();

// ------------------------------------------------------------------ captions and units

// "1" → "A", "2" → "M", "3" → "D"; any other text unchanged.
QString LetraUnidad(const QString& unidad);
// "A" → "1", "M" → "2", "D" → "3"; any other text unchanged.
QString CodigoUnidad(const QString& unidad);
// Beside an age: "Año(s)", "Mes(es)", "Día(s)" (either form); "" otherwise.
QString TextoUnidadEdad(const QString& unidad);
// In interval messages: "año(s)", "mes(es)", "día(s)" for "A", "M", "D"; "" otherwise.
QString TextoUnidadIntervalo(const QString& unidad);
// "R.Nacido", "Dosis", "Refuerzo" for "A", "D", "R"; "" otherwise.
QString TextoTipoApli(const QString& tipo);

// ------------------------------------------------------------------ ages

// Rewrites a birth date whose day does not exist in its month to that month's last
// day ("2013/02/30" → "2013/02/28", February always the 28th). Only when the text is
// no date and its month (characters 6-7) is 02, 04, 06, 09 or 11. True when rewritten.
bool CorregirDiaImposible(QString& fechaNacimiento);

// The age at `referencia` of a person born on `nacimiento`: completed years from the
// first birthday on, else completed months, else days (never 0 days). None when the
// reference date is before the birth date or either date is invalid.
std::optional<Edad> EdadEntre(const QDate& nacimiento, const QDate& referencia);

// Computes the age between two text dates into gEdadCalculada / gUnidadEdadCalculada
// and returns whether it computed one. The birth date may be rewritten by
// CorregirDiaImposible. A date that does not convert is reported through
// Mostrar_Error; a reference date before the birth date gives no age silently. When
// there is no age both globals are cleared (0, "").
bool CalcularEdad(QString& fechaNacimiento, const QString& fechaReferencia);

// ------------------------------------------------------------------ windows and intervals

// Whether an age lies in an entry's age window. The unit may be in either form.
bool EdadEnVentana(const EntradaEsquema& entrada, int edad, const QString& unidad);
// Time elapsed from `anterior` to `aplicacion`.
Transcurrido MedirTranscurrido(const QDate& anterior, const QDate& aplicacion);
// Whether the time from `anterior` to `aplicacion` reaches the entry's minimum interval.
bool IntervaloCumplido(const EntradaEsquema& entrada, const QDate& anterior, const QDate& aplicacion);

// The same checks against the schedule entry stored for the vaccine, type and number;
// false when there is no such entry or on a failure (reported).
bool Edad_Permitida(const QString& codVacuna, int edad, const QString& unidad, int numApli,
                    const QString& tipoApli);
bool Intervalo_OK(const QString& fechaAnterior, const QString& fechaAplicacion, const QString& codVacuna,
                  const QString& tipoApli, int numApli);

// ------------------------------------------------------------------ next-application proposal

// The proposal over plain data. Hands the rules' messages back in `avisos` for the
// window to show (warn-once flags above), raises gFechaVacAnterior when the date is
// before the last recorded application. Never proposes an application that is
// already recorded.
Propuesta ProponerAplicacion(const SolicitudPropuesta& solicitud, const DatosVacuna& vacuna,
                             const QList<AplicacionRegistrada>& historia, AvisosModulo& avisos);
// The first application of the vaccine for a person without a usable history.
Propuesta ProponerSinHistoria(const QString& modo, const DatosVacuna& vacuna, int edad,
                              const QString& unidad, AvisosModulo& avisos);

// Loads the vaccine and the person's recorded applications of it, then proposes.
// `modoAplicacion` is the dose's gModoAplicacion. The proposal is left in tipoApli and
// numApli ("" and 0 for none).
void CalcularProximaAplicacion(const QString& modo, const QString& strNumDoc, const QString& strCodTipoId,
                               const QString& fechaNacimiento, int edad, const QString& unidad,
                               const QString& codVacuna, QString& tipoApli, int& numApli,
                               const QString& fechaAplicacion, int modoAplicacion, AvisosModulo& avisos);
void ProximaAplicacion_SinHistoria(const QString& modo, const QString& codVacuna, QString& tipoApli,
                                   int& numApli, int edad, const QString& unidad, AvisosModulo& avisos);

// The proposal for the person and the dose of the vaccination record: computes the age
// at the date of application (no age, no proposal), keeps it in gEdadResumen /
// gUnidadEdadResumen, proposes, and writes the proposal into gAplTipoApli, gAplNumApli,
// txtDosis_R and lbl_Dosis. Without a proposal all four are empty (gAplNumApli 0);
// without an age gEdadResumen is 0 and gUnidadEdadResumen empty too.
Propuesta ProponerAplicacionActual(const QString& modo, RegistroVacunacionActual& registro, AvisosModulo& avisos);

// ------------------------------------------------------------------ loaders

// The vaccine's counts and schedule. False on a database failure (Err() holds it);
// a vaccine without a row gives `existe` false and counts 0.
bool CargarDatosVacuna(const QString& codVacuna, DatosVacuna& datos);
// One schedule entry; nullopt when there is none or on a failure (*ok false).
std::optional<EntradaEsquema> CargarEntradaEsquema(const QString& codVacuna, const QString& tipoApli,
                                                   int numApli, bool* ok = nullptr);
// The applications of one vaccine recorded for a person, in schedule order.
bool CargarHistoriaVacuna(const QString& strNumDoc, const QString& strCodTipoId, const QString& codVacuna,
                          QList<AplicacionRegistrada>& historia);
// The statements of a person's applications of one vaccine (values: document,
// identification type, vaccine): all of them in schedule order (strCodTipoApli,
// intValorApli, strFechaVacuna), and the last one first (strCodTipoApli, intValorApli).
// The last one is the last row of the first: the dose tab reads it from there.
const QString& SqlAplicacionesPrevias();
const QString& SqlUltimaAplicacion();

// ------------------------------------------------------------------ identification changes

// Logs that a person's identification changed from the old to the new one, once per
// change (the same four values are recorded only the first time), dated today.
// False on a failure (reported), so that the caller can undo its own save.
bool Adicionar_Cambio_Id(const QString& numDocAnt, const QString& tipoIdAnt, const QString& numDocNuevo,
                         const QString& tipoIdNuevo);
bool Adicionar_Cambio_Id(const QString& numDocAnt, const QString& tipoIdAnt, const QString& numDocNuevo,
                         const QString& tipoIdNuevo, const QDate& hoy);

// The description a reference table holds for an integer code, or "" when no row has
// it or on a failure (reported). Table and columns must be names of the schema.
QString TraerDescripcion(const QString& tabla, const QString& columnaDescripcion, const QString& columnaClave,
                         int clave);

}  // namespace vk::ModUsrVacunacion
