#pragma once
// The kardex writers every part of the program shares: a lot header, a lot
// movement, the current quantity of a lot, and the list of products that have lots.
//
// The writers report nothing themselves: they return whether they succeeded and
// leave the reason in Err(). Most of them run inside a caller's transaction (a dose
// posts several rows that stand or fall together), and a message shown while that
// transaction is still open would tell of a state that the rollback then undoes; the
// caller reports with Mostrar_Error(ubicacion) once its transaction is over, under
// the location given beside each writer.
#include <QString>
#include <QStringList>

namespace vk::ModInsumos {

// Inserts one lot header (tblKardeencabeinst) through sp_Ingresar_KardexEncab.
// Location: "ModInsumos(InsertarKardexEncab)".
bool InsertarKardexEncab(const QString& ips, const QString& producto, const QString& presentacion,
                         int cantidadPresentacion, const QString& forma, const QString& lote,
                         const QString& tipoInsumo, bool prellenado, const QString& laboratorio,
                         const QString& fechaVencimiento, const QString& fechaRecepcion, double valorUnitario,
                         const QString& sector, qint32 cantidadActual);

// Appends one movement (tblKardMoviInst) through sp_Ingresar_KardexMov. The value
// balance is the unit balance times the unit value; the user name is cut to 50
// characters; the recording date is today's ("yyyy/MM/dd"). Units, balance and
// consecutive are 32-bit. Location: "ModInsumos(InsertarKardexMov)".
bool InsertarKardexMov(const QString& ips, const QString& producto, const QString& lote,
                       const QString& laboratorio, const QString& fechaMovimiento, const QString& tipoMovimiento,
                       qint32 unidades, double valorUnitario, qint32 saldoUnidades, const QString& usuario,
                       qint32 consecutivo, const QString& observaciones, const QString& sector);
// The value balance sent with a movement.
double SaldoValor(qint32 saldoUnidades, double valorUnitario);

// Sets the current quantity of the lot header (institution, product, lot, sector).
// When the header is missing it is created as a copy of the lot's header in the
// other sector (any sector when the one given is neither "O" nor "P"), with its own
// sector and quantity; with no header to copy it starts from no presentation and
// form ("00"), empty codes and dates,
// zero values and false. Location:
// "ModInsumos(InsertarActualizar_Lote_KardexEncabezado)".
bool InsertarActualizar_Lote_KardexEncabezado(const QString& ips, const QString& producto, const QString& sector,
                                              const QString& lote, qint32 cantidadActual);

// The names of the products with lot headers anywhere in the database, of the kind
// ("B" biologicals, "J" syringes) and, when given, of the sector; each name once,
// sorted. Location: "ModInsumos(CargarCombo_InsumosKardex)".
bool CargarCombo_InsumosKardex(const QString& tipoInsumo, const QString& sector, QStringList& nombres);

}  // namespace vk::ModInsumos
