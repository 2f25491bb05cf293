#pragma once
// The monthly stock-movement summary of biologicals ("B", tblResumen_MoviXBiol)
// and syringes ("J", tblResumen_MoviXJer): whether a month is closed, and the
// upkeep of a month's automatic row for each kardex movement.
#include "Conexion.h"

#include <QString>
#include <QVariantList>

namespace vk {

class AvisosModulo;

// Whether the month is closed for the kind ("B"/"J"), sector ("O"/"P"; empty =
// both) and institution (empty = every institution): true exactly when the month
// has automatic summary rows and every one is closed.
//
// Side effect, on purpose: a month without automatic rows but with kardex
// movements of that kind gets one open automatic row per product moved (all
// quantities 0), provided a country is given. `conFilas` (and gMesCerrado) says
// whether the month now has automatic rows (found, or just created).
//
// An empty year or month answers false and hands "Existe información inconsistente en
// el resumen mensual de …" (critical icon) back in `avisos`, for the window to show; a
// caller with no list to hand it to (a job whose year and month never come empty)
// gets it reported as a failure of MesCerrado. Failure: "ModGeneral(MesCerrado)",
// false. `correcto` (when given) tells those two cases from an open month: it is
// false after either, true otherwise.
bool MesCerrado(const QString& pais, const QString& region, const QString& depto, const QString& subReg,
                const QString& mpio, const QString& ips, const QString& tipo, const QString& sector,
                const QString& ano, const QString& mes, bool& conFilas, bool* correcto = nullptr,
                AvisosModulo* avisos = nullptr);

// The 18 values of the summary-row procedures (sp_IngresarResumenBiol, …Jer,
// sp_ModificarResumenBiol, …Jer) in their order: CodPais, codRegion, CodDepto,
// CodSubReg, CodMpio, CodIps, Año, Mes, CodInsumo, Sector, SaldoAnt, Entradas,
// Distribuidas, Aplicadas, Perdidas, SaldoAct, Automatico and Cerrado (false).
QVariantList ParametrosResumenMoviBiol(const QString& pais, const QString& region, const QString& depto,
                                       const QString& subReg, const QString& mpio, const QString& ips, int ano,
                                       int mes, const QString& producto, const QString& sector, int saldoAnt,
                                       int entradas, int distribuidas, int aplicadas, int perdidas, int saldoAct,
                                       bool automatico);

// Adds ("S") or takes away ("R") `cantidad` units in the concept's column ("E"
// entries, "A" applied, "D" distributed, "P" losses) of the month's row with that
// automatic flag, then recomputes the balance Saldo_Act = Saldo_Ant + Entradas −
// Distribuidas − Aplicadas − Perdidas and writes the row (a new one when there was
// none). Taking away more than the column holds leaves the column as it is.
// Failure: "ModGeneral(ActualizarMovimientoBiol_Jer)", false.
//
// Safe with several workstations on one server: the row is changed in one
// statement from what it holds then, and a row inserted by another workstation in
// the meantime is changed rather than refused.
bool ActualizarMovimientoBiol_Jer(const QString& tipo, const QString& pais, const QString& region,
                                  const QString& depto, const QString& subReg, const QString& mpio,
                                  const QString& ips, int ano, int mes, const QString& producto,
                                  const QString& sector, int cantidad, const QString& concepto,
                                  const QString& operacion, bool automatico, Conexion& c = gConexion);

}  // namespace vk
