#pragma once
// The reference-table engine: generic look-ups of one value in a catalogue and the
// per-table writers of the catalogue windows.
//
// Look-ups take the table and its columns as text; the names must be known to the
// schema registry (a name it does not know is refused and reported, never pasted
// into a statement). Values are bound, each with the type of the column it is
// compared with, so a numeric key given as text ("3") still finds its row and a
// name with an apostrophe is just a name.
//
// Writers: option 1 inserts, 2 updates, 3 deletes. They show nothing: after their
// statements they hand back "Actualización exitosa" (1, 2) or "Eliminación exitosa"
// (3), and a refusal of their own, in the AvisosModulo given, for the window to
// show once the writer is over (and, inside the window's transaction, once that
// is committed). A statement the database refuses is reported by the writer with
// its location text ("ModActuali_tblBasicas(<writer>)") through the error
// reporter, and no success message follows; the result tells the caller what
// happened.
#include "NombresSql.h"

#include "Conexion.h"

#include <QString>
#include <optional>

namespace vk {

class AvisosModulo;

// ---------------------------------------------------------------- look-ups

// The code column of the first row of `tabla` whose columns equal the values; ""
// when there is none or after a failure (reported as
// "ModActualizar_tblBasicas(TraerCodigo)"). The conditions end at the first one
// whose column is empty; at least one is needed. The statement is left in gSQL.
QString TraerCodigo(const QString& tabla, const QString& columnaCodigo, const Condiciones& condiciones);

// The same for a name column. It first empties gCodZona; on tblLocalidades a row
// found also leaves its locality type in gCodTipoLocal. Failure:
// "ModActualizar_tblBasicas(TraerNombre)".
QString TraerNombre(const QString& tabla, const QString& columnaNombre, const Condiciones& condiciones);

// The first row of `tabla` whose columns equal the values (conditions end at the
// first empty column), or nothing. *ok is false after a failure, which the caller
// reports.
std::optional<Fila> BuscarDato(const QString& tabla, const Condiciones& condiciones, bool* ok = nullptr);

// True when `tabla` has a row whose columns equal the values. The row found is
// copied into the current-row globals (TraerDatosRegistro). Failure: false,
// reported as "ModActualizar_tblBasicas(ExisteDato)".
bool ExisteDato(const QString& tabla, const Condiciones& condiciones);

// Copies a row of `tabla` into gDatoCodigo, gDatoNombre, gDatoAdicional1 and
// gDatoAdicional2 for the tables that have a list of their own (regions,
// departments, subregions, municipalities, localities, areas, insurers, age groups
// of a vaccine, system users); any other table leaves them as they are. For system
// users gDatoCodigo is emptied: a password hash is never copied anywhere.
void TraerDatosRegistro(const QString& tabla, const Fila& fila);

// The ages of a schedule entry.
struct EdadesEsquema {
    int edadIni = 0;
    QString medidaIni;
    int edadFin = 0;
    QString medidaFin;
};

// True when the vaccine's schedule has the entry (type, number); its ages go to
// *edades. Failure: false, "ModActualizar_tblBasicas(ExisteEsquemaVac)".
bool ExisteEsquemaVac(const QString& codVacuna, const QString& tipoApli, int numero,
                      EdadesEsquema* edades = nullptr);

// True when a coverage range exists for the vaccine, age group, application type
// and number. Failure: false, "ModActualizar_tblBasicas(ExisteRangoRiesgo)".
bool ExisteRangoRiesgo(const QString& codVacuna, const QString& codGrupoEdad, const QString& tipoApli,
                       int numero);

// ---------------------------------------------------------------- writers

inline constexpr int kOpcionIngresar = 1;
inline constexpr int kOpcionModificar = 2;
inline constexpr int kOpcionEliminar = 3;

enum class ResultadoEscritura {
    Hecha,    // written; the success message was handed back
    Fallida,  // refused or failed; reported with the writer's location
    EnUso,    // a delete refused because the row is still referenced
    Negada    // refused before writing (child rows, unknown option): its own message handed back
};

// "Actualización exitosa" for 1 and 2, "Eliminación exitosa" for 3; "" for
// another value.
QString mensajeActualizacion(int opcion);
// Hands that message back with the information icon (nothing for another value).
void avisarActualizacion(int opcion, AvisosModulo& avisos);

// tblVacunas: every column but the age limits.
ResultadoEscritura ActualizarVacuna(const QString& codigo, const QString& nombre, int cantDosis, int cantRefuerzos,
                                    int cantAdicionales, bool aplicaEmbarazo, const QString& observaciones,
                                    bool programa, double factorPerdida, const QString& tipoApliDesde,
                                    int numApliDesde, const QString& tipoApliHasta, int numApliHasta,
                                    const QString& codInsumo, bool principal, int opcion, AvisosModulo& avisos);

// tblEsquemasVac, keyed by vaccine, application type and number.
ResultadoEscritura ActualizarEsquemaVac(const QString& codVacuna, int intervalo, const QString& medidaIntervalo,
                                        int edadIni, const QString& medidaEdadIni, int edadFin,
                                        const QString& medidaEdadFin, const QString& tipoApli, int numero,
                                        int opcion, AvisosModulo& avisos);

// tblGruposEdad_Todos. A delete refused because the group is in use is NOT
// reported here: the result EnUso lets the age-group window show its own refusal.
ResultadoEscritura ActualizarGrupoEdad(const QString& codigo, const QString& nombre, int edadIni, int edadFin,
                                       const QString& genero, const QString& embarazo, const QString& medidaIni,
                                       const QString& medidaFin, int opcion, AvisosModulo& avisos);

// tblGruposEdadXVac through sp_ActualizarGrupoEdadXVac (the same on both engines):
// 1 inserts with both flags, 2 sets both flags, 3 clears the flags given as true
// and removes the pair once neither is left.
ResultadoEscritura ActualizarGrupoEdadxVac(const QString& codVacuna, const QString& codGrupoEdad, bool resumen,
                                           bool otrosProp, int opcion, AvisosModulo& avisos);

// tblEsquemasTer, kind "H" (history definition, logHistoria) or "R" (summary
// definition, logResumen): 1 raises the kind's flag (inserting the row when
// missing), 3 lowers it and removes the row once the other flag is clear too.
ResultadoEscritura ActualizarEsquemaTer(const QString& tipo, const QString& codGrupoEdad, const QString& codVacuna,
                                        const QString& tipoApli, int numero, int opcion, AvisosModulo& avisos);

// tblContrainPreca: 1 records the event as a contraindication ("C") of the person,
// 3 removes it. Option 2 has nothing to change: no statement and no message.
ResultadoEscritura ActualizarContrainXUsr(const QString& numDoc, const QString& tipoId, const QString& codEvento,
                                          int opcion, AvisosModulo& avisos);

// One level of the geography: tblRegiones, tblDeptos, tblSubReg, tblMpios,
// tblLocalidades or tblAreas. The codes of the levels above go in their places;
// `noveno` is the locality type (tblLocalidades) or the locality code (tblAreas);
// `decimo` is the row's own code (for tblRegiones the region argument is). A delete
// is refused while the item has children (its message handed back, critical icon),
// and also when that cannot be checked; the item's map point goes with it. A delete the database
// refuses because the place is still used answers EnUso without a message: the
// window shows its own.
ResultadoEscritura ActualizarTablasGeo(const QString& tabla, const QString& columnaNombre, const QString& nombre,
                                       const QString& pais, const QString& region, const QString& depto,
                                       const QString& subReg, const QString& mpio, const QString& noveno,
                                       const QString& decimo, int opcion, AvisosModulo& avisos);

// The child test of a geography delete: true when the item has rows in the level
// below. *ok is false when it could not be checked (reported as
// "ModActuali_tblBasicas(VerificarRegistrosRelacionados)").
bool VerificarRegistrosRelacionados(const QString& tablaHija, const QString& pais, const QString& region,
                                    const QString& depto, const QString& subReg, const QString& mpio,
                                    const QString& locali, bool* ok);

// tblPrestador. Empty manager, address, telephones, fax, e-mail and dates are
// stored as one blank.
ResultadoEscritura ActualizarIPS(const QString& pais, const QString& depto, const QString& mpio,
                                 const QString& codigo, const QString& nombre, const QString& gerente,
                                 const QString& direccion, const QString& telefonos, const QString& fax,
                                 const QString& email, bool informaVacunacion, bool predeterminada,
                                 const QString& oficialPrivado, bool activa, int citasDia,
                                 const QString& fechaHabilitacion, const QString& fechaCierre,
                                 const QString& tipoId, const QString& numId, int opcion, AvisosModulo& avisos);

// tblEntidadesAdmin (country, code, name).
ResultadoEscritura ActualizarEPS(const QString& pais, const QString& codigo, const QString& nombre, int opcion,
                                 AvisosModulo& avisos);

// tblVacunadores, keyed by institution and vaccinator code.
ResultadoEscritura ActualizarVacunador(const QString& codigo, const QString& nombre, const QString& codCargo,
                                       const QString& codTipoEdu, const QString& codPrestador, int opcion,
                                       AvisosModulo& avisos);

// tblInsumos_CantiMinXIPS. An update changes the two minimums only (the kardex
// keeps the current quantities).
ResultadoEscritura ActualizarCantidadesMin(const QString& codPrestador, const QString& codInsumo, qint64 minimaOfi,
                                           qint64 minimaPri, qint64 actualOfi, qint64 actualPri,
                                           const QString& tipoInsumo, int opcion, AvisosModulo& avisos);

// tblRiesgos_Rangos through sp_ActualizarRangoRiesgo (the same on both engines):
// 1 inserts the range, 2 changes its kind, 3 deletes it.
ResultadoEscritura ActualizarRangoCobXVac(const QString& codVacuna, const QString& codGrupoEdad,
                                          const QString& tipoApli, int numero, const QString& tipoRango,
                                          int opcion, AvisosModulo& avisos);

}  // namespace vk
