#pragma once
// The month closing of the stock movement: one month of one institution, one
// supply kind ("B" biologicals, "J" syringes) and one sector ("O" official, "P"
// non-official) is rebuilt from the kardex into its automatic summary rows
// (tblResumen_MoviXBiol / tblResumen_MoviXJer), reviewed, closed with its
// balances carried into the next month, and can be reopened.
//
// Every operation that writes runs in one transaction: a failure leaves the
// summary tables and the kardex as they were. The operations report nothing
// themselves while their transaction is open; on failure they report through
// Mostrar_Error(ubicacion) once the transaction is rolled back, and answer false.
#include <QDate>
#include <QList>
#include <QString>

namespace vk::CierreMes {

// The names that depend on the supply kind.
struct TablaResumen {
    QString tabla;        // tblResumen_MoviXBiol / tblResumen_MoviXJer
    QString ano, mes;     // intAñoResBiol, intMesResBiol / …Jer
    QString producto;     // strCodBiol / strCodJer
    QString sector;       // strTipoBiol / strTipoJer (holds the sector)
    QString catalogo;     // tblBiologicos / tblInsumos
    QString codCatalogo;  // strCodBiol / strCodInsumo
    QString nomCatalogo;  // strNomBiol / strNomInsumo
    QString spIngresar;   // sp_IngresarResumenBiol / …Jer
};
TablaResumen tablaDe(const QString& tipo);

// The place, institution, kind and sector being closed.
struct Contexto {
    QString pais, region, depto, subReg, mpio, ips;
    QString tipo = QStringLiteral("B");
    QString sector = QStringLiteral("O");
};

// Today as the closing sees it (the calendar month decides what may be closed);
// tests set it, an invalid date restores the clock.
QDate fechaActual();
void establecerFechaActual(const QDate& fecha);

// The month before and the month after (January ↔ December of the year next to it).
void mesAnterior(int ano, int mes, int& anoAnt, int& mesAnt);
void mesSiguiente(int ano, int mes, int& anoSig, int& mesSig);
// Days of the month, 29 for February of a leap year.
int diasDelMes(int ano, int mes);

// One automatic summary row as the closing grid shows it.
struct FilaCierre {
    QString producto;  // product code
    QString nombre;    // product name
    qint64 saldoAnt = 0, entradas = 0, distribuidas = 0, aplicadas = 0, perdidas = 0, saldoAct = 0;
    bool cerrado = false;
    // The balance the row must end with: Saldo_Ant + Entradas − Distribuidas − Aplicadas − Perdidas.
    qint64 saldoCalculado() const { return saldoAnt + entradas - distribuidas - aplicadas - perdidas; }
};

enum class EstadoMes {
    Fallo,               // reported; nothing written
    MesAnteriorAbierto,  // the previous month has rows and is not closed
    Cerrado,             // the month is closed: its stored rows
    Abierto              // rebuilt from the kardex: previous balances carried in, balances recomputed
};

struct CargaMes {
    EstadoMes estado = EstadoMes::Fallo;
    QList<FilaCierre> filas;
    bool siguienteCerrado = false;  // closed month: the month after it is closed too
};

// Loads a month for review. The previous month is checked first (it may get its
// zero rows from the kardex, and then blocks); a closed month is read as stored;
// an open month is rebuilt: the four movement columns of its open automatic rows
// are summed again from the kardex, and every product moved in the month or
// closed with a row in the previous month gets a row (never a second one). Typed
// rows are not touched. The rows come back ordered by product name; in an open
// month Saldo_Ant is the previous month's closing balance where the product has
// an automatic row there, and Saldo_Act is recomputed. Movements and lot headers
// of the institution stored without a sector count as official and are repaired
// first. Failure: "frmCierreMes(Cargar_Grid_Insumos)".
CargaMes CargarMes(const Contexto& c, int ano, int mes);

enum class ResultadoCierre { Fallo, SinFilas, Cerrado };

// Closes the month with the figures of `filas` (as the review showed them) and
// carries each closed row's balance into the next month's open automatic row
// (created with zero movement when missing; should a product have two closed
// rows of one place, the larger balance). A product shown twice is closed with
// the figures it was shown with last. When the month is the current
// calendar month, the institution's current quantity of each product and sector
// (tblInsumos_CantiMinXIPS, never a new row) becomes the sum of its lot headers.
// Summary rows without institution or product are purged first (every
// institution). No row in `filas`: only that purge. Failure:
// "frmCierreMes(cmdAceptar_click)".
ResultadoCierre CerrarMes(const Contexto& c, int ano, int mes, const QList<FilaCierre>& filas);

// Reopens the month; deletes the next month's automatic open rows without any
// movement (typed rows and rows with movement stay), and the month's adjustment
// lots (numbers beginning "AJ_CIERRE", received on day 30) with their movements
// of the month; a lot header goes only when no movement of it is left. Failure:
// "frmCierreMes(cmdDeshacer_click)".
bool DeshacerCierre(const Contexto& c, int ano, int mes);

// Reopens every closed automatic row of the place, institution, kind and sector;
// no row is deleted. Failure: "frmCierreMes(cmdDeshacerTodo)".
bool DeshacerTodos(const Contexto& c);

// ---------------------------------------------------------------- the month to close next

// Movements of the institution, kind and sector (-1 on failure).
qint64 contarMovimientos(const Contexto& c);
// The last closed automatic month (year, month), if any; ok false on failure.
bool ultimoMesCerrado(const Contexto& c, int& ano, int& mes, bool& hay);
// The earliest movement date of the institution, kind and sector ("" when none).
bool fechaMenorMovimiento(const Contexto& c, QString& fecha);
// The latest movement date of the whole kardex ("" when none).
bool fechaMayorMovimiento(QString& fecha);
// The earliest open automatic month of the place and institution, if any.
bool primerMesAbierto(const Contexto& c, int& ano, int& mes, bool& hay);
// True when (ano, mes) is the latest month with summary rows of the institution
// and sector, whatever their flags. Failure: "frmCierreMes(Ultimo_Mes_Pendiente)", false.
bool Ultimo_Mes_Pendiente(const QString& ips, const QString& tipo, const QString& sector, int ano, int mes);

}  // namespace vk::CierreMes
