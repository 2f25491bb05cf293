#pragma once
// The working parts of the monthly-summary window that do not need the window:
// the rule that opens or closes a dose cell, the transfer of a user's staged dose
// rows into the permanent summary, and the losses of a movement row.
#include <QDate>
#include <QString>
#include <optional>

namespace vk::ResumenMensual {

// Today, as the year and month checks of the window see it (tests fix it).
QDate fechaActual();
void establecerFechaActual(const QDate& fecha);  // an invalid date: the real today

// One age group of a vaccine's summary (a column of the dose grid) and one
// application of its schedule (a row).
struct GrupoColumna {
    QString codigo, nombre;
    std::optional<int> edadIni, edadFin;
};
struct VentanaEsquema {
    std::optional<int> edadIni, edadFin;  // intEdad_I, intEdad_F
    QString unidadIni, unidadFin;          // "A" years, "M" months, "D" days
};
// Whether the schedule lets doses of the application type ("A", "D", "R") be
// typed for the age group. The group's bounds count as years; a null bound makes
// the condition that needs it false.
bool CeldaAbierta(const QString& tipoApli, const GrupoColumna& grupo, const VentanaEsquema& ventana);

// Moves the user's staged dose rows of the month into tblResumenVacXVac: a row
// whose key is there takes the staged total, the others are added. Institution
// level (`conInstitucion`) moves the staged rows that name an institution;
// municipality level those without one, stored with no institution (NULL).
// All or nothing: on a failure neither table is changed and Err() holds why.
bool TransferirResumenDosis(const QString& usuario, int ano, int mes, bool conInstitucion);

// The losses of a movement row from its other five quantities, in 64 bits so that
// twelve-digit boxes neither fail nor wrap. Text that is no whole number counts 0.
qint64 NumeroCaja(const QString& texto);
qint64 Perdidas(qint64 saldoAnt, qint64 entradas, qint64 distribuidas, qint64 aplicadas, qint64 saldoAct);

}  // namespace vk::ResumenMensual
