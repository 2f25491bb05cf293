#pragma once
// The save of one kardex movement typed in the kardex window, apart from the
// window: the lot header, the movement row, the institution's stock of the product
// and the month's automatic movement summary, all or nothing.
#include <QString>

namespace vk::ModInsumos {

struct MovimientoKardex {
    // The institution and its place (the summary row is kept per place).
    QString pais, region, depto, subReg, mpio, ips;
    QString producto;
    QString tipoInsumo;  // "B" biological, "J" syringe
    QString sector;      // "O" official, "P" non-official
    QString lote;
    // What a new lot header takes; an existing header keeps its own.
    QString presentacion, forma;  // empty: "00"
    QString laboratorio;
    bool prellenado = false;
    QString fechaVencimiento;  // "yyyy/MM/dd"
    double valorUnitario = 0;
    // The movement.
    QString fechaMovimiento;  // "yyyy/MM/dd"
    QString tipoMovimiento;
    qint32 cantidad = 0;
    QString descripcion;
    QString usuario;
};

struct ResultadoGrabacion {
    bool nuevoLote = false;
    qint32 saldoLote = 0;       // the lot's balance after the movement
    qint32 consecutivo = 0;     // the movement's number within its lot
    qint32 existencia = 0;      // the institution's stock of the product in the sector
    QString formaOperacion, concepto, operaConcepto;  // of the movement type
};

enum class RechazoGrabacion { Ninguno, TipoMovimiento, CantidadMayor, Fallo };

// Saves the movement in one transaction. The lot is locked from the read of its
// header to the commit, so that saves on one lot from several workstations follow
// one another. The new balance is the stored one plus or minus the quantity (the
// type's sense); a result below 0 is refused (CantidadMayor, nothing written), as is
// a type that neither adds nor subtracts (TipoMovimiento). A new lot's header is
// created with the movement's quantity; the movement takes the lot's highest
// consecutive + 1; the institution's stock of the product in the sector becomes the
// sum of its lot headers (the row is created when missing); the month's automatic
// movement summary takes the quantity in the type's concept. On a failed write the
// transaction is rolled back (Fallo) and the pending error stays in Err(), with
// the failing routine's location in `ubicacion`. Nothing is shown.
RechazoGrabacion GrabarMovimientoKardex(const MovimientoKardex& m, ResultadoGrabacion& r,
                                        QString* ubicacion = nullptr);

// Sets the institution's current stock of the product in the sector
// (tblInsumos_CantiMinXIPS), creating the row with minimums 0 and the other
// sector at 0 when missing.
bool FijarExistenciaInsumo(const QString& ips, const QString& producto, const QString& tipoInsumo,
                           const QString& sector, qint32 cantidad);

}  // namespace vk::ModInsumos
