#pragma once
// The second half of a flat-file import: the checks of the rows the import window
// staged (persons, doses, monthly summaries) against the reference data, and their
// transfer into the registry and the summaries through the import procedures.
//
// Every refused staged row of the user gets one line in tbl_ErroresImportacion
// (date, reason, row text, login, the number of the file's line it was staged
// from) and leaves the staging table before anything moves. Every statement acts on the current user's staged rows only.
//
// All of it runs inside the import run's transaction, on its connection: nothing
// here begins, commits or ends that transaction, and nothing is shown. Each
// routine returns whether it succeeded; on failure Err() holds the reason and
// UbicacionFallo() the location for Mostrar_Error, which the caller shows once it
// has rolled the run back. A failure ends the routine before anything moves.
#include "Avance.h"

#include <QDate>
#include <QString>

namespace vk {
class Conexion;
}

namespace vk::ModImportacion {

// The import window's caption and progress bar, as the transfer drives them.
class VentanaImportacion {
public:
    virtual ~VentanaImportacion() = default;
    virtual void fijarTitulo(const QString& titulo) = 0;
    // The window's bar, shown by the first report, the same sink for every step of
    // a run. A step that counts its own work (the ages and pregnancies of the staged
    // persons) shows its count; a step with none (the checks and the move of the
    // staged rows, each a few statements over all of them) begins with
    // informarSinCuenta, and the bar moves without a value until a count comes
    // again. None by default.
    virtual Avance avanceBarra() { return {}; }
};

// "ModImportacion(<routine>)" of the last failure; empty after LimpiarUbicacionFallo.
QString UbicacionFallo();
void LimpiarUbicacionFallo();

// Where and for whom the routines run: by default the shared connection and the
// login (gUsuario). A run on another connection (a second workstation in the
// tests) sets both for as long as this object lives.
class AmbitoImportacion {
public:
    AmbitoImportacion(Conexion& conexion, const QString& usuario);
    ~AmbitoImportacion();
    AmbitoImportacion(const AmbitoImportacion&) = delete;
    AmbitoImportacion& operator=(const AmbitoImportacion&) = delete;

private:
    void* anterior_;
};

// The date the rejected lines carry (tests fix it; an invalid date: today).
QDate fechaActual();
void establecerFechaActual(const QDate& fecha);

// ---------------------------------------------------------------- persons

// Removes the user's staged persons whose birth, entry or update date is not
// written year first ("/" at position 5; empty counts as malformed, NULL does not),
// or whose last-menstruation date, neither NULL nor empty, is not; a FUM of "//"
// is first made NULL. Each removed person gets a rejected line with the reason
// "FORMATO DE FECHAS MALAS". `omitidos` is their number; the caller shows
// MensajeFechasMalas(omitidos) after the run when it is above 0. The bar shows no
// count meanwhile.
bool borrarfechmalas(long& omitidos, VentanaImportacion* ventana = nullptr);
QString MensajeFechasMalas(long omitidos);

// Refuses the user's staged persons with a missing key, a code without its
// reference row (ten checks in order) or a key repeated in the file, then replaces
// the registered ones in the mode (1 every column but the conglomerate, 2 every
// column, 3 regime and insurer only) and inserts the new ones. Staged rows stay.
bool ActualizartblUsuarios(int bytModoReemplazo, VentanaImportacion* ventana = nullptr);

// One reference check of a staged column of "tblUsuarios" or "tblHistoria_Vac"
// (direct, geography path or insurer class): every user's staged row whose code,
// present and not blank, has no reference row is refused with strTitulo + " " +
// code + " NO EXISTE". Columns the registry references may not be blank.
bool Validar_TblsReferencia(const QString& strTabla, const QString& strCampo, const QString& strTablaRef,
                            const QString& strCampoRef, const QString& strTitulo);

// ---------------------------------------------------------------- doses

// Refuses the user's staged doses with a vaccination date that is not a calendar
// date written yyyy/MM/dd ("Fecha vacuna Incorrecta"), a missing key, a code
// without its reference row (ten checks) or a key repeated in the file; then, with
// logReemplazar, replaces the recorded applications, inserts the new ones, and
// clears the user's staged doses.
bool Insertar_Historias(bool logReemplazar, VentanaImportacion* ventana = nullptr);

// ---------------------------------------------------------------- monthly summaries

// The transfer of one staged summary ("tblResumenVacXVac", "tblResumen_MoviXBiol",
// "tblResumen_MoviXJer" or "tblResumen_EsqTer"): drops and counts the user's
// all-zero rows (gRegistrosResumen), refuses the dose rows outside the period, runs
// the reference, application, regime and institution checks, refuses repeated
// keys, then replaces and inserts.
bool Transferir_Resumen(const QString& strTabla, int intAnoIni, int intAnoFin, int intMesIni, int intMesFin,
                        VentanaImportacion* ventana = nullptr);

// The four rules of the staged dose summary: application type, application
// number, the schedule's age window against the age group, and the group's use
// in monthly summaries.
bool Validar_Aplicacion_Resumen();
// Refuses the staged rows whose regime is not served by their insurer
// ("tblResumenVacXVac_import" or "tblResumen_EsqTer_import").
bool Validar_RegimenXAdmin_Resumen(const QString& strTablaImport);
// Writes one refused line given as text (the cold-chain lines without institution),
// with the number of the file's line it is (none when 0).
bool Insertar_Rechazado_Resumen(const QString& strRegistro, const QString& strConcepto, const QString& strCodigo,
                                qint64 linea = 0);

// One reference check of a staged summary column along its code path.
bool Buscar_codigo_tblsReferencia(const QString& strTabla, const QString& strCampo, const QString& strTablaRef,
                                  const QString& strCampoRef, const QString& strTitulo);
// Refuses the staged rows whose institution is registered there and inactive.
bool Validar_IPS_Activa(const QString& strTabla);

// The replace and the insert of the user's staged summary rows through the import
// procedures (the dose summary: of the period; logNivelIPS false: the rows
// without institution).
bool Reemplazar_Resumenes(const QString& strTabla, bool logNivelIPS, int intAnoIni, int intAnoFin, int intMesIni,
                          int intMesFin);
bool Insertar_Resumenes(const QString& strTabla, bool logNivelIPS, int intAnoIni, int intAnoFin, int intMesIni,
                        int intMesFin);

}  // namespace vk::ModImportacion
