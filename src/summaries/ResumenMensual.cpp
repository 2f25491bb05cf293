/*
 * Holds the rules of the monthly summary that work on plain values, and hands the dose transfer to
 * the import routine with the one month as both ends of its range. The fixed date is the only
 * state kept here, shared by the whole process.
 */
#include "ResumenMensual.h"

#include "Conexion.h"
#include "procedimientos/Procedimientos.h"

#include <QStringList>

namespace vk::ResumenMensual {

namespace {

// Starts as an invalid date, which means that no date is fixed.
QDate& fechaFija()
{
    static QDate d;
    return d;
}

}  // namespace

QDate fechaActual()
{
    return fechaFija().isValid() ? fechaFija() : QDate::currentDate();
}

void establecerFechaActual(const QDate& fecha)
{
    fechaFija() = fecha;
}

bool CeldaAbierta(const QString& tipoApli, const GrupoColumna& g, const VentanaEsquema& w)
{
    // Needs both bounds present and zero; a null bound does not count as 0.
    const bool gruposCero = g.edadIni && g.edadFin && *g.edadIni == 0 && *g.edadFin == 0;
    if (tipoApli == QLatin1String("A") && gruposCero)
        return true;
    const QString ui = w.unidadIni.trimmed().toUpper();
    const QString uf = w.unidadFin.trimmed().toUpper();
    const bool anos = ui == QLatin1String("A") && uf == QLatin1String("A");
    const bool diasOMeses = ui == QLatin1String("D") || ui == QLatin1String("M");
    if (anos && g.edadIni && w.edadIni && *g.edadIni >= *w.edadIni) {
        // Either the group ends inside the window or the window ends inside it.
        if (g.edadFin && w.edadFin)
            return true;
    }
    if (diasOMeses && uf == QLatin1String("A") && g.edadFin && w.edadFin && *g.edadFin <= *w.edadFin)
        return true;
    if (diasOMeses && gruposCero)
        return true;
    // The group starts before the window but reaches its start: group 1 to 5 with a window from 3
    // is open, group 1 to 2 is not.
    if (anos && g.edadIni && g.edadFin && w.edadIni && *g.edadIni < *w.edadIni && *w.edadIni <= *g.edadFin)
        return true;
    return false;
}

bool TransferirResumenDosis(const QString& usuario, int ano, int mes, bool conInstitucion)
{
    // The import's replace and insert of the dose summary, over this one month.
    return transferirDosisImport(usuario, ano, ano, mes, mes, conInstitucion);
}

// Text beyond the 64-bit range or with thousands separators also fails to convert and counts 0.
qint64 NumeroCaja(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// What came in and did not go out or remain: 5 + 10 - 2 - 3 - 8 leaves 2. A negative result is
// returned as it is.
qint64 Perdidas(qint64 saldoAnt, qint64 entradas, qint64 distribuidas, qint64 aplicadas, qint64 saldoAct)
{
    return entradas + saldoAnt - aplicadas - distribuidas - saldoAct;
}

}  // namespace vk::ResumenMensual
