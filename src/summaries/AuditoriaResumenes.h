#pragma once
// The audits of the monthly summaries of one institution and month: the balance
// carried from the previous month into the stock movement (biologicals or
// syringes, one sector), and the doses of the dose summary against the
// applications of the biologicals that contain each vaccine. They only read.
// Also the detail of one vaccine's biologicals, the print's work rows and the
// texts the print and the grid titles share.
#include <QList>
#include <QString>

namespace vk::auditoria {

// Which summary rows take part: both kinds, only those kept automatically, or
// only those typed.
enum class TipoFilas { Total, Automatico, Manual };

struct Filtro {
    QString pais, depto, mpio, ips;
    int ano = 0;
    int mes = 0;
    TipoFilas tipo = TipoFilas::Total;
};

// One grid line: code and name, then the two figures compared. Balance audit:
// total1 the previous month's closing balance, total2 the month's opening balance.
// Doses audit: total1 the applications of the biologicals, total2 the doses.
// `azul`: a vaccine with applications but no dose rows.
struct FilaAuditoria {
    QString codigo, nombre;
    qint64 total1 = 0;
    qint64 total2 = 0;
    bool azul = false;
    bool difiere() const { return QString::number(total1) != QString::number(total2); }
};

enum class Resultado { Ok, SinFilas, Fallo };

// Balance audit of kind "B" (tblResumen_MoviXBiol) or "J" (tblResumen_MoviXJer)
// and sector "O"/"P": the month's products by name with their summed opening
// balances, the previous month's closing balances added to them, and the products
// only the previous month has appended in name order. Fallo leaves Err() set.
Resultado Verificar_Saldos(const Filtro& f, const QString& tipo, const QString& sector, QList<FilaAuditoria>& filas);

// Column titles of the balance grid ("SALDO ACT.MES 2014/02", "SALDO ANT.MES 2014/03")
// and of the print, which has a blank after the point.
QString tituloSaldoActual(int ano, int mes, bool impreso = false);
QString tituloSaldoAnterior(int ano, int mes, bool impreso = false);

// Applications of the month in the biological movement summary, both sectors,
// summed over the biologicals that contain the vaccine for the summary
// (tblVacunaXBiol.logResumen), or over the one biological given. 0 when nothing
// matches; `ok` false on a failure (Err() set).
qint64 SumatoriaXBiologico(const Filtro& f, const QString& vacuna, const QString& biologico, bool* ok = nullptr);

// Doses audit: the vaccines of the dose summary by name with their doses and
// applications (against the vaccine's audit biological of tblVacXVac when that one
// has applications), then the vaccines with applications and no dose rows, in blue.
// On Fallo `ubicacion` names the routine that failed and `filas` is emptied: a
// partial run would show false differences.
Resultado Verificar_Totales_Aplicadas(const Filtro& f, QList<FilaAuditoria>& filas, QString* ubicacion = nullptr);

// The month's applications of the biologicals that contain the vaccine, one line
// per biological and sector, automatic and typed rows added together.
struct FilaDetalle {
    QString codigo, nombre, sector;
    qint64 aplicadas = 0;
};
QList<FilaDetalle> DetalleBiologicos(const Filtro& f, const QString& vacuna, bool* ok = nullptr);

// Replaces `usuario`'s rows of tmp_Auditoria by `filas`, in one transaction.
bool GrabarTmpAuditoria(const QList<FilaAuditoria>& filas, const QString& usuario);

}  // namespace vk::auditoria
