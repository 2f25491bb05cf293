#pragma once
// The road of one dose: the application record and everything a dose writes beside
// it (the other vaccines of its biological, the monthly dose summary, the adequate
// and completed schedules, the service records, the kardex and the appointment),
// and the reversal of those writes when a recorded dose is deleted.
//
// The writers report nothing themselves. They return whether they succeeded; on a
// failure Err() holds the reason and gUbicacionFallo the location to report it
// under ("ModUsrVacunacion(Grabar_Historia)"). They run inside the caller's
// transaction: RegistrarDosis and RevertirDosis open one around the whole road, roll
// it all back on the first failure and report it only once the data is as it was.
#include "ModUsrVacunacion.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vk {
class AvisosModulo;
}

namespace vk::ModUsrVacunacion {

// Where the last failed step of the road failed; cleared by the roads.
extern QString gUbicacionFallo;

// ------------------------------------------------------------------ application record

// Stores one application of `codVacuna` through sp_IngresarHistoria (modo 1) or
// sp_ModificarHistoria (modo 2) with the person and dose data of the record, then
// marks the appointment of that application (type and number as given) kept. The
// vaccine "BA1374" of type "A" is stored as "D" while its appointment keeps "A".
bool Grabar_Historia(const RegistroVacunacionActual& r, const QString& codVacuna, const QString& tipoApli,
                     int numApli, int edad, const QString& unidad, const QString& fecha, int modo);
// Stores the dose of the record (vaccine gAplCodVacunaReg, type and number
// gAplTipoApli / gAplNumApli, mode gModoAplicacion), its companion "TD0002" for the
// biological "J07AV043701" at 10 years or more, stamps the person's last update
// (tblUsuarios.dtmFechAct and txtFechaAct) and, for a new dose, records the other
// vaccines of the biological. Mode 2 rewrites the other vaccines' records of the
// biological dated `fechaOriginal` (the dose's date before the change; "" = same).
// `modo` is "A" (vaccination window) or "H" (dose detail); unit "1", "2", "3".
bool ActualizarHistoria(RegistroVacunacionActual& r, const QString& modo, int edad, const QString& unidad,
                        const QString& fecha, const QString& fechaOriginal = QString());
bool Eliminar_AplicacionHistoria(const QString& numDoc, const QString& tipoId, const QString& codVacuna,
                                 const QString& tipoApli, int numApli);
// Deletes every application of the person and clears logEsquemaCompleto (also for a
// person without applications).
bool Eliminar_HistoriaCompleta(const QString& numDoc, const QString& tipoId);

// ------------------------------------------------------------------ other vaccines of one biological

// The application that follows a person's last application of a vaccine whose
// schedule has nA, nD and nR applications of each type; none when the schedule is
// complete or the rules do not cover the last one.
Propuesta SiguienteAplicacionMismoBiol(const QString& tipo, int numero, int nA, int nD, int nR);
// Records, for each other vaccine of the biological, the application the dose stands
// for (see SiguienteAplicacionMismoBiol; the first of the schedule for a vaccine
// never received). Leaves the last recorded application in gAplTipoApli/gAplNumApli.
bool ActualizarFechasVac_MismoBiol(RegistroVacunacionActual& r, const QString& modo, int edad,
                                   const QString& unidad, const QString& fecha);
QString TraerPrimerTipoAplicacion(int edad, const QString& unidad, const QString& codVacuna);
// The schedule entry after (tipo, numero): its type is returned and written to
// `tipo`, its number to `numero`; "" and the arguments unchanged when there is none.
QString TraerSiguienteAplicacionEsquema(const QString& codVacuna, QString& tipo, int& numero);
bool TraerNumAplicaciones(const QString& codVacuna, int& nA, int& nD, int& nR);

// ------------------------------------------------------------------ appointments

// Stamps the appointments of that application at that institution as kept on `fecha`.
bool Cumplir_Cita(const QString& pais, const QString& depto, const QString& mpio, const QString& ips,
                  const QString& numDoc, const QString& tipoDoc, const QString& codVacuna, const QString& tipoApli,
                  int numApli, const QString& fecha);

// ------------------------------------------------------------------ monthly dose summary

// The key of one row of tblResumenVacXVac.
struct ClaveResumenXVac {
    QString pais, region, depto, subReg, mpio, ips;  // place of application
    QString admin;                                    // "EPS000" when the person has none
    QString regimen;
    int ano = 0, mes = 0;
    QString paisUsr, regionUsr, deptoUsr, subRegUsr, mpioUsr;  // residence
    QString codVacuna, tipoApli;
    int numApli = 0;
    QString grupoEdad;
    int etnia = 0, grupoPob = 0;
    QString sector;  // "O", "P"
    int automatico = -1;  // -1 true, 0 false, anything else: not compared
};
// The condition (without WHERE) that picks the row of the key, with its values
// appended to `valores`. An empty or one-blank institution is the row without one;
// an empty type leaves out type, number and age group.
QString CondicionResumenXVac(const ClaveResumenXVac& k, QVariantList& valores);

// Sex and pregnancy letters of the summary age group: "F"/"M" and "S"/"N" (women
// only) from 10 to 49 years at the application date, "A" and "A" otherwise.
void SexoEmbarazoResumen(int edad, const QString& unidad, bool mujer, bool embarazada, QString& sexo,
                         QString& embarazo);
// The summary age group of a vaccine for an age (unit in either form), sex and
// pregnancy letters; the lowest code when several match, "" when none.
QString TraerCodigoGrupoEdad_SegunVacuna(int edad, const QString& unidad, const QString& sexo,
                                         const QString& embarazo, const QString& codVacuna, bool* ok = nullptr);
// The warning of a dose left out of the monthly summary because no summary age group of
// the vaccine holds its age: names the vaccine and the age, and the rule of the groups.
QString DosisSinGrupoResumen(const QString& codVacuna, int edad, const QString& unidad);
// The vaccine under which a biological is reported, "" when it names none.
QString TraerCodVacunaResumen(const QString& codBiol);

// Adds one applied dose to the automatic row of each summary vaccine of the dose's
// biological, on the full key, in one statement (the row is inserted with 1 when
// missing; an insert that meets another workstation's row turns into the add).
// With no summary vaccine, the warning text is appended to `avisos`; so is, for each
// summary vaccine whose summary age groups leave the dose's age out, the warning of
// DosisSinGrupoResumen.
bool Actualizar_ResumenXVac(const RegistroVacunacionActual& r, const QString& tipoApli, int numApli, int ano,
                            int mes, const QString& sector, QStringList& avisos);
// Takes one dose off the row of the key of each summary vaccine (`codVacuna` among
// them) of the biological; never below 0. A "BA1374" dose of type "D" in group
// "0000" is counted under type "A".
bool Descontar_ResumenXVac(const ClaveResumenXVac& clave, const QString& codBiol);
// The key of the dose's row of one summary vaccine, from the record.
ClaveResumenXVac ClaveResumenDosis(const RegistroVacunacionActual& r, const QString& codVacuna,
                                   const QString& tipoApli, int numApli, const QString& grupoEdad, int ano, int mes,
                                   const QString& sector);

// ------------------------------------------------------------------ completed schedules

// Whether a group (its sex "A"/"F"/"M" and pregnancy "A"/"S"/"N") holds a person.
bool GrupoEdadCalifica(const QString& genero, const QString& embarazadas, int edadIni, int edadFin, int edad,
                       const QString& sexo, const QString& embarazo);
// The age group of a person among the groups with adequate-schedule rows in the
// person's unit, lowest code first; "" when none qualifies.
QString TraerCodigoGrupoEdadUnico(int edad, const QString& unidad, const QString& sexo, const QString& embarazo,
                                  bool* ok = nullptr);

struct ClaveResumenEsqTer {
    QString pais, region, depto, subReg, mpio, ips;
    QString paisUsr, regionUsr, deptoUsr, subRegUsr, mpioUsr;
    QString grupoEdad;
    int etnia = 0, grupoPob = 0;
    QString regimen, admin;
    int ano = 0, mes = 0;
};
QString CondicionResumenEsqTer(const ClaveResumenEsqTer& k, QVariantList& valores);
// Sets the automatic row's total, or adds one to it (sumar) in one statement; the
// row is inserted when missing (with `total`, also when adding).
bool Actualizar_Resumen_EsquemasTer(const ClaveResumenEsqTer& k, qint64 total, bool sumar);
// Takes one off the automatic row's total; a total of 0 stays 0.
bool Disminuir_Resumen_EsquemasTer(const ClaveResumenEsqTer& k);
// Stores the person's adequate-schedule flag and shows it in optEsquema.
bool Actualizar_UsrsEsqCompleto(PacienteActual& p, const QString& numDoc, const QString& tipoDoc, bool completo);
// Mode "H": sets the person's adequate-schedule flag for the group. Mode "R": a
// person counted for the group (tblEsqTerResumenXUsr) who no longer has every
// application of its completed schedule is taken out of the count, in the row they
// were counted in (institution, regime, insurer, ethnicity, population group and
// month of the counted row; the person's residence).
bool TerminaEsquema_Edad(PacienteActual& p, const QString& grupoEdad, const QString& numDoc,
                         const QString& tipoDoc, const QString& modo);

// ------------------------------------------------------------------ service records

// "dd/MM/yyyy" from "yyyy/MM/dd".
QString FechaRips(const QString& fecha);
// The regime of the service-record user: 1, 2, 3 become "6", "7", "8" for the
// population group 9. False when that regime is not a number.
bool RegimenRips(const QString& regimen, int grupoPob, QString& resultado);
// The invoice's new net amount: the stored one (null counts as 0) plus the value,
// as plain decimal text.
bool NetoFactura(const QVariant& netoGuardado, const QString& valor, QString& neto);

// The three service records of the dose (procedure, user, invoice).
bool AdicionarRegistroEn_RIPS(const RegistroVacunacionActual& r, const QString& codVacuna, const QString& tipoApli,
                              int numApli, const QString& fecha, int edad, const QString& unidad);
bool Adicionar_Rips_Procedim(const RegistroVacunacionActual& r, const QString& codVacuna, const QString& tipoApli,
                             int numApli, const QString& fecha, const QString& sexo, int edad,
                             const QString& unidad);
// Inserts or rewrites the person's user row (sp_Ingresar_RipsUsr / sp_ModificarUsr_Rips).
bool Adicionar_Rips_Usuarios(const QString& tipoDoc, const QString& numDoc, const QString& admin,
                             const QString& regimen, const QString& apellido1, const QString& apellido2,
                             const QString& nombre1, const QString& nombre2, int edad, const QString& unidad,
                             const QString& sexo, const QString& zona, const QString& depto, const QString& mpio);
// Inserts the invoice or adds the value to it; with soloInsertar an existing one is
// left alone. An empty invoice number writes nothing.
bool Adicionar_Rips_Facturas(const QString& ips, const QString& nomIps, const QString& nit, const QString& fecha,
                             const QString& numFac, const QString& valor, const QString& admin,
                             const QString& nomAdmin, bool soloInsertar);
// Deletes the dose's procedure row (and the user row when none is left), lowers the
// invoice by the value and deletes it when it comes to 0 or less.
bool EliminarRips_Proc(const QString& numDoc, const QString& tipoId, const QString& codBiol, const QString& fecha,
                       const QString& ips, const QString& numFac, double valor, const QString& admin);

// ------------------------------------------------------------------ kardex

// The unit value of the lot (its own header's), 0 without a header.
double TraerVrUnitarioLote(const QString& ips, const QString& producto, const QString& lote,
                           const QString& sector, bool* ok = nullptr);
// Posts one unit of the lot (institution, product, lot, sector): operation 1 takes
// it out (movement `tipoMov`, "AL USUARIO …"), 2 returns it ("DEL USUARIO …"). The
// movement's consecutive is the lot's last + 1 and its balance the lot's last ∓ 1;
// the lot header and the institution's stock of the sector move by one unit. The lot
// is locked from the read of its last movement to the end of the transaction. A lot
// without header is refused.
bool ActualizarKardex(const QString& tipoInsumo, int operacion, const QString& producto, const QString& lote,
                      const QString& laboratorio, const QString& sector, const QString& ano, const QString& mes,
                      const QString& dia, const QString& tipoId, const QString& numDoc, const QString& ips,
                      const QString& tipoMov);

// ------------------------------------------------------------------ the roads

// Registers the dose of the record in one transaction: the application record with
// the other vaccines of its biological, the kardex discharge of the biological and
// the syringe with the monthly movement summaries, the monthly dose summary, the
// service records, the adequate-schedule flag, the action log line, the appointment
// and the completed-schedule count. On success hands back, for the window to show,
// the warnings met (critical icon), then "Aplicación registrada exitosamente" and
// "Transacción exitosa."; on a failure nothing is written, the record is left as it
// was and the failure is reported once the transaction is rolled back.
bool RegistrarDosis(RegistroVacunacionActual& r, AvisosModulo& mensajes);

// A recorded dose, as its reversal needs it.
struct DosisRegistrada {
    QString codVacuna, tipoApli;
    int numApli = 0;
    QString fecha;  // "yyyy/MM/dd"
};
// Deletes a recorded dose applied here and takes back, in one transaction, what its
// registration wrote: the dose summary (and, with otrasVacunas, the other vaccines'
// records of the biological on that date with their summaries), the completed-
// schedule count, the service records, the kardex (movement "94") and the monthly
// movement summaries when the month is open. Hands back "Registro eliminado
// exitosamente" after the commit; on a failure nothing changes and it is reported.
bool RevertirDosis(RegistroVacunacionActual& r, const DosisRegistrada& dosis, bool otrasVacunas,
                   AvisosModulo& mensajes);

}  // namespace vk::ModUsrVacunacion
