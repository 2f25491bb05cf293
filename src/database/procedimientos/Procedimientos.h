#pragma once
// The stored procedures of the database, written once in C++ and run on either
// engine. Each one is a function with the procedure's name and its positional,
// typed parameters, and is also callable by name with a list of values (the
// generic windows name their procedures in a descriptor).
//
// Every procedure runs in a transaction of its own, nested in the caller's when
// the caller has one, so that a failure leaves nothing half written. It returns
// whether it succeeded; on failure Err() holds the reason:
//  - an unknown procedure or a wrong number of values: ClaseError::Sintaxis (the
//    original's "error in the command text");
//  - a value that does not fit its parameter (too long, not a number, out of
//    range): ClaseError::Otro;
//  - a key or reference that refuses the change (duplicate row, row in use):
//    ClaseError::Restriccion, as the database reports it;
//  - a key left NULL, empty or blank, or a month outside 1 to 12: ClaseError::Otro;
//  - a modification whose row does not exist, or a delete of one row by its key
//    that removes nothing: ClaseError::Otro (nothing is reported as saved when
//    nothing was). The deletes of a set of rows (every dose of a person, the rows
//    of a summary filter, a coverage series) succeed with none to remove.
//
// Boolean parameters also take the legacy literals as text ("True"/"False",
// "1"/"0", "-1"). Text parameters refuse a value longer than their declared size.
#include "Conexion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vk {

namespace procedimientos {

enum class TipoParametro {
    Texto,     // variable text of the declared size
    Entero,    // 32-bit integer
    Entero16,  // 32-bit parameter stored in a 16-bit column: values outside -32768..32767 are refused
    Real,      // double
    Moneda,    // currency
    Logico     // boolean
};

struct Parametro {
    QString nombre;
    TipoParametro tipo = TipoParametro::Texto;
    int largo = 0;  // declared size of a text; 0 = sized to its value
    int ancho = 0;  // when narrower than the declared size: the column's width. The
                    // value is stored without surrounding blanks and must fit it.
    bool clave = false;  // part of the key of the row: NULL, empty or blanks are refused
    int minimo = 0;      // whole numbers: when maximo > minimo, the values allowed
    int maximo = 0;
};

// Runs the procedure of that name (without regard to case) with the values in
// the procedure's parameter order.
bool ejecutarProcedimiento(const QString& nombre, const QVariantList& valores, Conexion& c = gConexion);
bool existeProcedimiento(const QString& nombre);
// The parameters of a procedure, or nullptr when there is none of that name.
const QList<Parametro>* parametrosProcedimiento(const QString& nombre);
QStringList nombresProcedimientos();

}  // namespace procedimientos

// ---------------------------------------------------------------- registry of persons and doses

bool sp_IngresarUsrVac(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                       const QString& CodSubReg, const QString& CodMpio, const QString& CodLocali,
                       const QString& CodArea, const QString& CodAdmin, const QString& CodTipoUsr,
                       const QString& NumDocAnt, const QString& CodTipoIdAnt, const QString& NumDoc,
                       const QString& CodTipoId, const QString& Nombre1, const QString& Nombre2,
                       const QString& Apellido1, const QString& Apellido2, const QString& FecNac,
                       const QString& UnidadMediEdad, int ValorEdad, const QString& Sexo, bool Embarazada,
                       int MesesEmb, const QString& FUM, const QString& Zona, const QString& FechIngreso,
                       const QString& FechAct, const QString& dirUsu, const QString& TelsUsu, bool UsrActivo,
                       const QString& CodConglomerado, int CodEtnia, int CodGrupoPob, const QString& NomPadres,
                       const QString& Observaciones);
// Rewrites the person found by (NumDocAnt, CodTipoIdAnt), storing the new identity
// (NumDoc, CodTipoId); the person's doses and responsible adult follow the new
// identity through the references.
bool sp_ModificarUsrVac(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                        const QString& CodSubReg, const QString& CodMpio, const QString& CodLocali,
                        const QString& CodArea, const QString& CodAdmin, const QString& CodTipoUsr,
                        const QString& NumDocAnt, const QString& CodTipoIdAnt, const QString& NumDoc,
                        const QString& CodTipoId, const QString& Nombre1, const QString& Nombre2,
                        const QString& Apellido1, const QString& Apellido2, const QString& FecNac,
                        const QString& UnidadMediEdad, int ValorEdad, const QString& Sexo, bool Embarazada,
                        int MesesEmb, const QString& FUM, const QString& Zona, const QString& FechIngreso,
                        const QString& FechAct, const QString& dirUsu, const QString& TelsUsu, bool UsrActivo,
                        const QString& CodConglomerado, int CodEtnia, int CodGrupoPob, const QString& NomPadres,
                        const QString& Observaciones);
// Deletes the person with the responsible adult and the extra conglomerates; a
// person with doses or contraindications is refused. The service-record user is
// kept (it belongs to the records already exported).
bool sp_EliminarUsrVac(const QString& NumDoc, const QString& CodTipoId);

bool sp_IngresarHistoria(const QString& strCodprestador, const QString& strNumDoc, const QString& strCodtipoid,
                         const QString& strCodadmin, int intValorEdad, const QString& strUnidadMediEdad,
                         bool logEmbarazada, const QString& strNumfactura, const QString& strCodTipoUsr,
                         const QString& strFechaVacuna, const QString& strCodproc, const QString& strCodVacuna,
                         const QString& strCodtipoapli, int intValorapli, const QString& strNomVacunador,
                         const QString& strCodVacunador, const QString& strCodVia,
                         const QString& strCodSitioAplicacion, const QString& strCodproducto,
                         const QString& strCodLote, const QString& strNomLab, const QString& strCodBiol,
                         bool logAplic, const QString& strCodAmbito, const QString& strNumAutorizacion,
                         const QString& dblValorProcedimiento, const QString& strObservaciones,
                         const QString& strLoteJer, const QString& strCodLabJer, const QString& strNomLabJer,
                         const QString& strSectorJer, const QString& strSectorBiol, int CodEtnia, int CodGrupoPob,
                         const QString& CodConglomerado);
// Rewrites the dose of the same person, vaccine, application type and number.
bool sp_ModificarHistoria(const QString& strCodprestador, const QString& strNumDoc, const QString& strCodtipoid,
                          const QString& strCodadmin, int intValorEdad, const QString& strUnidadMediEdad,
                          bool logEmbarazada, const QString& strNumfactura, const QString& strCodTipoUsr,
                          const QString& strFechaVacuna, const QString& strCodproc, const QString& strCodVacuna,
                          const QString& strCodtipoapli, int intValorapli, const QString& strNomVacunador,
                          const QString& strCodVacunador, const QString& strCodVia,
                          const QString& strCodSitioAplicacion, const QString& strCodproducto,
                          const QString& strCodLote, const QString& strNomLab, const QString& strCodBiol,
                          bool logAplic, const QString& strCodAmbito, const QString& strNumAutorizacion,
                          const QString& dblValorProcedimiento, const QString& strObservaciones,
                          const QString& strLoteJer, const QString& strCodLabJer, const QString& strNomLabJer,
                          const QString& strSectorJer, const QString& strSectorBiol, int CodEtnia, int CodGrupoPob,
                          const QString& CodConglomerado);
bool sp_EliminarHistoriaCompleta(const QString& strNumDoc, const QString& strCodtipoid);

bool sp_Ingresar_Resp(const QString& CodTipoId, const QString& NumDoc, const QString& CodTipoId_Resp,
                      const QString& NumDoc_Resp, const QString& Nombre1, const QString& Nombre2,
                      const QString& Apellido1, const QString& Apellido2, const QString& CodParentesco,
                      const QString& Email, int Etnia, bool Deplazazado);
bool sp_Modificar_Resp(const QString& CodTipoId, const QString& NumDoc, const QString& CodTipoId_Resp,
                       const QString& NumDoc_Resp, const QString& Nombre1, const QString& Nombre2,
                       const QString& Apellido1, const QString& Apellido2, const QString& CodParentesco,
                       const QString& Email, int Etnia, bool Deplazazado);
bool sp_Ingresar_ConglomeradoXUsr(const QString& TipoId, const QString& NumDoc, const QString& CodConglo);
bool sp_Eliminar_ConglomeradoXUsr(const QString& TipoId, const QString& NumDoc, const QString& CodConglo);

// ---------------------------------------------------------------- monthly summaries
// In the permanent summaries an empty institution ('' or blanks) is stored and
// looked for as "no institution" (NULL); the staging rows keep a single blank.

// Ethnicity and population group arrive as decimal text and are stored as numbers.
bool sp_IngresarResumenDosis(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                             const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                             const QString& CodEps, const QString& Regimen, int Ano, int Mes,
                             const QString& CodPaisRes, const QString& CodDeptoRes, const QString& CodMpioRes,
                             const QString& Codvac, const QString& TipoAplic, int NumAplic, const QString& CodGEdad,
                             int TotAplicadas, bool Automatico, const QString& codRegionRes,
                             const QString& codSubRegRes, const QString& CodEtnia, const QString& CodGrupoPob,
                             const QString& Sector);
bool sp_ModificarResumenDosis(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                              const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                              const QString& CodEps, const QString& Regimen, int Ano, int Mes,
                              const QString& CodPaisRes, const QString& CodDeptoRes, const QString& CodMpioRes,
                              const QString& Codvac, const QString& TipoAplic, int NumAplic, const QString& CodGEdad,
                              int TotAplicadas, bool Automatico, const QString& codRegionRes,
                              const QString& codSubRegRes, const QString& CodEtnia, const QString& CodGrupoPob,
                              const QString& Sector);

bool sp_IngresarResumenEsqTer(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                              const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                              const QString& CodRegimen, const QString& CodAdmin, int Ano, int Mes,
                              const QString& Pais_usrs, const QString& codRegion_usrs, const QString& Dpto_usrs,
                              const QString& CodSubReg_usrs, const QString& Mpio_usrs, const QString& GEdad,
                              int Total, bool Automatico, int CodEtnia, int CodGrupoPob);
bool sp_ModificarResumenEsqTer(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                               const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                               const QString& CodRegimen, const QString& CodAdmin, int Ano, int Mes,
                               const QString& Pais_usrs, const QString& codRegion_usrs, const QString& Dpto_usrs,
                               const QString& CodSubReg_usrs, const QString& Mpio_usrs, const QString& GEdad,
                               int Total, bool Automatico, int CodEtnia, int CodGrupoPob);
bool sp_EliminarResumenEsqTer(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                              const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                              const QString& CodRegimen, const QString& CodAdmin, int Ano, int Mes,
                              const QString& Pais_usrs, const QString& codRegion_usrs, const QString& Dpto_usrs,
                              const QString& CodSubReg_usrs, const QString& Mpio_usrs, const QString& GEdad,
                              int Total, bool Automatico, int CodEtnia, int CodGrupoPob);

// Copies the dose-summary rows of the key (every type, number and age group of
// the vaccine) into the user's staging rows. _mpio: the rows without institution.
bool sp_CargarResumenDosis_Temp(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                                const QString& CodSubReg_usrs, int CodEtnia, int CodGrupoPob, const QString& sector,
                                const QString& strGUI);
bool sp_CargarResumenDosis_Temp_mpio(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                     const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                     const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                     const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                     const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                                     const QString& CodSubReg_usrs, int CodEtnia, int CodGrupoPob,
                                     const QString& sector, const QString& strGUI);
// As the two above, the user's staged rows (of every key) cleared first, all or
// nothing: a failure leaves the staging as it was.
bool RecargarResumenDosis_Temp(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                               const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                               const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                               const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                               const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                               const QString& CodSubReg_usrs, int CodEtnia, int CodGrupoPob, const QString& sector,
                               const QString& strGUI);
bool RecargarResumenDosis_Temp_mpio(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                    const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                    const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                    const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                    const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                                    const QString& CodSubReg_usrs, int CodEtnia, int CodGrupoPob,
                                    const QString& sector, const QString& strGUI);
// The user's staged row of one cell: inserted, or its total set (_mpio: the row
// without institution).
bool sp_IngresarResumenDosis_temp(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                  const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                  const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                  const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                  const QString& CODVAC, const QString& TipoAplic, int NumApli, const QString& GEdad,
                                  int TotAplic, bool Automatico, const QString& codRegion_usrs,
                                  const QString& CodSubReg_usrs, int CodEtnia, int CodGrupoPob, const QString& sector,
                                  const QString& GUI);
bool sp_ModificarResumenDosis_temp(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                   const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                   const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                   const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                   const QString& CODVAC, const QString& TipoAplic, int NumApli,
                                   const QString& GEdad, int TotAplic, bool Automatico,
                                   const QString& codRegion_usrs, const QString& CodSubReg_usrs, int CodEtnia,
                                   int CodGrupoPob, const QString& sector, const QString& GUI);
bool sp_ModificarResumenDosis_temp_mpio(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                        const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                        const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                        const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                        const QString& CODVAC, const QString& TipoAplic, int NumApli,
                                        const QString& GEdad, int TotAplic, bool Automatico,
                                        const QString& codRegion_usrs, const QString& CodSubReg_usrs, int CodEtnia,
                                        int CodGrupoPob, const QString& sector, const QString& GUI);
// Deletes the dose-summary rows of the key for every type, number and age group
// of the vaccine; _temp: the user's staged rows of that key.
bool sp_EliminarResumenDosis(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                             const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                             const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                             const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                             const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                             const QString& CodSubReg_usrs, int Etnia, int GrupoPob, const QString& sector);
bool sp_EliminarResumenDosis_temp(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                                  const QString& CodSubReg, const QString& CodMpio, const QString& CodIps,
                                  const QString& CodAdmin, const QString& CodRegimen, int Ano, int Mes,
                                  const QString& Pais_usrs, const QString& Dpto_usrs, const QString& Mpio_usrs,
                                  const QString& CODVAC, bool Automatico, const QString& codRegion_usrs,
                                  const QString& CodSubReg_usrs, int Etnia, int GrupoPob, const QString& sector,
                                  const QString& Usuario);

// Monthly movement of a biological or a syringe. The modification replaces the
// six quantities of the row of the key and leaves its closed flag as it is.
bool sp_IngresarResumenBiol(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                            const QString& CodSubReg, const QString& CodMpio, const QString& CodIps, int Ano, int Mes,
                            const QString& CodInsumo, const QString& Sector, int SaldoAnt, int Entradas,
                            int Distribuidas, int Aplicadas, int Perdidas, int SaldoAct, bool Automatico,
                            bool Cerrado);
bool sp_ModificarResumenBiol(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                             const QString& CodSubReg, const QString& CodMpio, const QString& CodIps, int Ano,
                             int Mes, const QString& CodInsumo, const QString& Sector, int SaldoAnt, int Entradas,
                             int Distribuidas, int Aplicadas, int Perdidas, int SaldoAct, bool Automatico,
                             bool Cerrado);
bool sp_IngresarResumenJer(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                           const QString& CodSubReg, const QString& CodMpio, const QString& CodIps, int Ano, int Mes,
                           const QString& CodInsumo, const QString& Sector, int SaldoAnt, int Entradas,
                           int Distribuidas, int Aplicadas, int Perdidas, int SaldoAct, bool Automatico,
                           bool Cerrado);
bool sp_ModificarResumenJer(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                            const QString& CodSubReg, const QString& CodMpio, const QString& CodIps, int Ano, int Mes,
                            const QString& CodInsumo, const QString& Sector, int SaldoAnt, int Entradas,
                            int Distribuidas, int Aplicadas, int Perdidas, int SaldoAct, bool Automatico,
                            bool Cerrado);

// ---------------------------------------------------------------- transfer of imported rows
// The user's staged rows (strGUI = Usuario) into the registry and the summaries.
// A replace gives each stored row whose key a staged row repeats the staged
// values (persons: every column but the key and the conglomerate, every column
// but the key, or regime and insurer only; doses: every column but the key;
// summaries: the totals); an insert adds the staged rows whose key is not
// stored. Neither deletes staged rows. The dose summary moves the rows of the
// period (AnoIni/MesIni to AnoFin/MesFin) that name an institution, _mpio those
// without one, stored with no institution.
bool sp_ReemplazarUsrs_import_SinConglomerado(const QString& Usuario);
bool sp_ReemplazarUsrsTodos_import(const QString& Usuario);
bool sp_ReemplazarUsrsSegSoc_import(const QString& Usuario);
bool sp_InsertarUsrs_import(const QString& Usuario);
bool sp_ReemplazarHis_import(const QString& Usuario);
bool sp_InsertarHis_import(const QString& Usuario);
bool sp_ReemplazarDosis_import(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin);
bool sp_InsertarDosis_import(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin);
bool sp_ReemplazarDosis_import_mpio(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin);
bool sp_InsertarDosis_import_mpio(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin);
bool sp_ReemplazarBiol_import(const QString& Usuario);
bool sp_InsertarBiol_import(const QString& Usuario);
bool sp_ReemplazarJer_import(const QString& Usuario);
bool sp_InsertarJer_import(const QString& Usuario);
bool sp_ReemplazarEsq_import(const QString& Usuario);
bool sp_InsertarEsq_import(const QString& Usuario);
// The dose pair of the level (sp_ReemplazarDosis_import and sp_InsertarDosis_import,
// or their _mpio pair) run together, all or nothing: on the server outside a
// transaction as one statement, in one round trip.
bool transferirDosisImport(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin,
                           bool conInstitucion);

// ---------------------------------------------------------------- kardex

bool sp_Ingresar_KardexEncab(const QString& CodIps, const QString& CodProd, const QString& CodPresen,
                             int CantiPresen, const QString& CodForma, const QString& NumLote,
                             const QString& TipoInsu, bool Prellenado, const QString& CodLab,
                             const QString& FechaVenc, const QString& FechaRecep, double ValorUni,
                             const QString& Sector, int CantiActual);
bool sp_Ingresar_KardexMov(const QString& CodIps, const QString& CodProd, const QString& NumLote,
                           const QString& CodLab, const QString& FechaMov, const QString& CodTipoMov, int CantiUni,
                           double ValorUni, double SaldoUni, double SaldoVr, const QString& UsuarioMov, int Consec,
                           const QString& Obs, const QString& Sector, const QString& FechaSistema);

// ---------------------------------------------------------------- service records (RIPS)

// The procedure value is stored as plain decimal text; ethnicity and population
// group arrive as decimal text and are stored as numbers.
bool sp_Ingresar_RipsProc(const QString& NumFactura, const QString& CodPrestador, const QString& TipoDoc,
                          const QString& NumDoc, const QString& FechaProc, const QString& NumAutori,
                          const QString& CodProc, const QString& CodAmbito, const QString& FinalidadProc,
                          const QString& CodPersonaAtiende, const QString& CodDiagPpal, const QString& CodDiagRela,
                          const QString& CodComplica, const QString& FormaRealizacion,
                          const QString& ValorProcedimiento, const QString& CODVAC, const QString& TIPOAPLIC,
                          int NUMAPLIC, const QString& CodBiol, int ValorEdad, const QString& UnidadMediEdad,
                          const QString& Codadmin, const QString& CodTipoUsr, const QString& Sexo, bool Embarazada,
                          const QString& CodConglomerado, const QString& NomVacunador, const QString& CodEtnia,
                          const QString& CodGrupoPob);
// The regime and the zone may come with up to 2 and 3 characters and are stored
// as one; a longer value is refused, not cut.
bool sp_Ingresar_RipsUsr(const QString& TipoDoc, const QString& NumDoc, const QString& Codadmin,
                         const QString& Regimen, const QString& Apellido1, const QString& Apellido2,
                         const QString& Nombre1, const QString& Nombre2, int ValorEdad, const QString& UniEdad,
                         const QString& Sexo, const QString& CodDpto, const QString& CodMpio, const QString& Zona);
bool sp_ModificarUsr_Rips(const QString& TipoDoc, const QString& NumDoc, const QString& Codadmin,
                          const QString& Regimen, const QString& Apellido1, const QString& Apellido2,
                          const QString& Nombre1, const QString& Nombre2, int ValorEdad, const QString& UniEdad,
                          const QString& Sexo, const QString& CodDpto, const QString& CodMpio, const QString& Zona);
bool sp_Ingresar_RipsFac(const QString& CodIPS, const QString& NomIPS, const QString& TipoId, const QString& Nit,
                         const QString& NumFac, const QString& FechaFac, const QString& FechaIni,
                         const QString& FechaFin, const QString& CodEps, const QString& NomEps,
                         const QString& PlanBenef, const QString& NumPoliza, const QString& VrPagoComp,
                         const QString& VrComision, const QString& VrDescto, const QString& NetoPagar);

// ---------------------------------------------------------------- catalogues and the action log

bool sp_IngresarTransaccion(const QString& dtmFecha, const QString& dtmHora, const QString& strNomUsr,
                            const QString& strDescripcion);
// Opc 1 inserts the pair with its flags; 2 sets both flags; 3 clears the flags
// given as true and deletes the pair once both are false.
bool sp_ActualizarGrupoEdadXVac(const QString& CodVac, const QString& GrEdad, bool Resumen, bool OtrosProp, int Opc);
// Opc 1 inserts the range, 2 changes its kind, 3 deletes it.
bool sp_ActualizarRangoRiesgo(int Opc, const QString& CodVac, const QString& CodGEdad, const QString& TipoApli,
                              int NumApli, const QString& TipoReg);
bool sp_SeriesCrono_Eliminar(const QString& CodPais, const QString& CodDepto, const QString& CodMpio,
                             const QString& Ano);

// Code/name catalogues of the generic windows (the locality types also carry the zone).
bool sp_IngresarTipoLoc(const QString& Codigo, const QString& Nombre, const QString& Zona);
bool sp_ModificarTipoLoc(const QString& Codigo, const QString& Nombre, const QString& Zona);
bool sp_EliminarTipoLoc(const QString& Codigo);
bool sp_IngresarCargo(const QString& Codigo, const QString& Nombre);
bool sp_ModificarCargo(const QString& Codigo, const QString& Nombre);
bool sp_EliminarCargo(const QString& Codigo);
bool sp_IngresarTipoEdu(const QString& Codigo, const QString& Nombre);
bool sp_ModificarTipoEdu(const QString& Codigo, const QString& Nombre);
bool sp_EliminarTipoEdu(const QString& Codigo);
bool sp_IngresarTipoEquipo(const QString& Codigo, const QString& Nombre);
bool sp_ModificarTipoEquipo(const QString& Codigo, const QString& Nombre);
bool sp_EliminarTipoEquipo(const QString& Codigo);

// Recomputes the stored age of the persons of the place (country, department and
// municipality, each only with the one before), narrowed to those whose stored
// unit is UniEdad when given; deletes nothing.
bool sp_ReCalcularEdad(const QString& CodPais, const QString& CodDpto, const QString& CodMpio, const QString& UniEdad);

}  // namespace vk
