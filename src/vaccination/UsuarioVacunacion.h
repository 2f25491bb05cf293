#pragma once
// The person record of the vaccination window, without widgets: the rules that bind
// the identification type to the age and the document's length, pregnancy months and
// trimesters, the save of a person with its identity change, and the updates of the
// stored ages and pregnancies.
#include "Avance.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace vk::ModUsrVacunacion {

// ------------------------------------------------------------------ identification rules

// The first identification rule (1 to 14) that the type, document and age break, or 0
// when they pass. The unit is "1" years, "2" months, "3" days. The document is taken
// as given (the caller trims it).
int ReglaIdentificacionFallida(const QString& codTipoId, const QString& documento, int edad,
                               const QString& unidad);
// The message of a rule (1 to 14); "" for any other number.
QString MensajeReglaIdentificacion(int regla);
// Rules whose refusal points at the type list (1, 12, 13, 14); the others at the document.
bool ReglaDeTipo(int regla);

// ------------------------------------------------------------------ pregnancy

// Calendar months from the date of last menstruation to `hoy` (the days do not count).
int MesesCalendario(const QDate& fum, const QDate& hoy);
// 1 for up to 3 months, 2 for 4 to 6, 3 from 7 on.
int TrimestreEmbarazo(int meses);
// The date of last menstruation `meses` calendar months before `hoy`, on today's day or
// the last day of that month when it has fewer days.
QDate FumDesdeMeses(int meses, const QDate& hoy);
// A woman of 10 to 49 completed years (unit "1") may be recorded as pregnant.
bool PuedeEstarEmbarazada(bool femenino, int edad, const QString& unidad);

// What a stored pregnancy becomes on `hoy`: its months (negative for a date after today),
// or nothing when it has ended (10 months or more, or 9 and past the day of the date).
std::optional<int> EstadoEmbarazo(const QDate& fum, const QDate& hoy);

// ------------------------------------------------------------------ stored ages and pregnancies

// Stores the age of one person of tblUsuarios. Failure: "ModUsrVacunacion(ActualizarEdadUsr)".
bool ActualizarEdadUsr(const QString& numDoc, const QString& codTipoId, int edad, const QString& unidad);
// Applies the pregnancy rule to one person of tblUsuarios ("" and "//" change nothing).
// Failure: "ModUsrVacunacion(ActualizarEmbarazoUsr)".
bool ActualizarEmbarazoUsr(const QString& numDoc, const QString& codTipoId, const QString& fum,
                           const QDate& hoy = QDate::currentDate());
// The place condition of a person table (alias `t`): country, then department, then
// municipality, each only with the one before; values bound. Starts with " AND ", or
// is empty without a country.
QString FiltroLugar(const QString& t, const QString& pais, const QString& depto, const QString& mpio,
                    QVariantList& valores);
// Batch: the age of every person of `tabla` (tblUsuarios or tblUsuarios_import), computed
// once per distinct birth date of the place (country, department, municipality, each only
// with the one before) and stored by one set-based update. All or nothing. Shows
// nothing: its progress goes to `avance` (one step per birth date; no count while
// the dates are gathered and while the update runs) and a failure is reported
// after the rollback.
// `etiqueta` (tblUsuarios_import only): just the rows staged under that user tag;
// another user's staged persons are theirs. `aviso`: on success it receives the
// completion message, "Actualización de edades exitosa", for the caller to show (a
// window once the run is over; a caller inside a transaction once it has been
// confirmed, and never after a rollback).
bool ActualizarEdades(const Avance& avance, const QString& tabla, const QString& pais = {},
                      const QString& depto = {}, const QString& mpio = {},
                      const QDate& hoy = QDate::currentDate(), const QString& etiqueta = {},
                      QString* aviso = nullptr);
// Batch: pregnancies of the place brought up to date, one update per distinct date of
// last menstruation. All or nothing. `etiqueta` as for ActualizarEdades. A pregnant
// person whose date is not a date stops the run with its report; with `etiqueta` (an
// import's staged persons) that pregnancy is ended instead, as a malformed date's is.
// Progress to `avance`, one step per date (no count before them, while the place's
// updates run and the dates are gathered); shows nothing but its failure.
bool ActualizarEmbarazos(const Avance& avance, const QString& tabla, const QString& pais = {},
                         const QString& depto = {}, const QString& mpio = {},
                         const QDate& hoy = QDate::currentDate(), const QString& etiqueta = {});

// ------------------------------------------------------------------ person save

// The 35 values of sp_IngresarUsrVac / sp_ModificarUsrVac.
struct DatosPersona {
    QString CodPais, codRegion, CodDepto, CodSubReg, CodMpio, CodLocali, CodArea, CodAdmin, CodTipoUsr;
    QString NumDocAnt, CodTipoIdAnt, NumDoc, CodTipoId;
    QString Nombre1, Nombre2, Apellido1, Apellido2;
    QString FecNac, UnidadMediEdad;
    int ValorEdad = 0;
    QString Sexo;
    bool Embarazada = false;
    int MesesEmb = 0;
    QString FUM, Zona, FechIngreso, FechAct, dirUsu, TelsUsu;
    bool UsrActivo = true;
    QString CodConglomerado;
    int CodEtnia = 6;
    int CodGrupoPob = 5;
    QString NomPadres, Observaciones;
    // For the service-record copy of an identity change: the unit of the last computed
    // age ("1", "2", "3").
    QString unidadEdadCalculada;
};

enum class ResultadoGrabar {
    Grabado,          // written and committed
    IdentidadDeOtro,  // the new identity belongs to another person: nothing written
    Fallo             // a step failed (reported): nothing written
};

// Inserts (`nueva`) or updates the person found by (NumDocAnt, CodTipoIdAnt), in one
// transaction. After a confirmed identity change every person-keyed row follows the new
// identity; the service-record user is refreshed and copied to the new identity (the old
// row stays); one change-log row. A new person's adequate-schedule flag is stored false.
// A modify that finds no row to update fails. Any failure rolls everything back.
ResultadoGrabar GrabarPersona(const DatosPersona& d, bool nueva, bool cambioNumDoc, bool cambioTipoId);

// Why a person may not be deleted: 0 none, 1 contraindications, 2 doses, -1 a failure
// (reported).
int ImpedimentoEliminar(const QString& numDoc, const QString& codTipoId);

}  // namespace vk::ModUsrVacunacion
