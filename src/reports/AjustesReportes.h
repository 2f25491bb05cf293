#pragma once
// The settings of each report on the report control: its report file, its
// selection (built clause by clause, values bound by the engine) and its caption
// formulas by slot, all from the request value.
#include "LanzadorReportes.h"
#include "PeticionReporte.h"
#include "reportes/SeleccionReporte.h"

#include <QDate>
#include <QHash>

namespace vk {

class ControlReporte;

// Helpers the settings files share.
namespace formulas {
// A comparison of a field with a text, as the formulas write it (" = " by default):
// the operator's text decides the comparison, not only how it is written.
reportes::Expresion cmp(const QString& tabla, const QString& columna, const QString& valor,
                        const QString& op = QStringLiteral(" = "));
// A report file's name as the settings hand it over.
QString archivo(const char* nombre);
}  // namespace formulas

// The settings of every report whose settings are built (by number).
QHash<int, AjustesReporte> ajustesIniciales();

// The day the appointment report takes as today (tests fix it; invalid = today).
void fijarHoyReportes(const QDate& hoy);

// The person-list selection of `tabla` (tblUsuarios) and its caption slots.
void Filtros_Usuarios(const PeticionReporte& p, ControlReporte& c);

// The age condition of an age group on a table's age value and unit columns.
// The group "0000" is the persons whose age is held in months or days. A group
// whose bounds share one unit compares within it; a group across units compares
// on one scale (days below months below years): from 6 months to 2 years it takes
// 6 to 11 months and 1 to 2 years. `agrupar` writes each bound with its unit in
// parentheses (the service-record report's form).
reportes::Expresion condicionEdad(const QString& tabla, const GrupoEdadElegido& g, bool agrupar = false);

// What the last risk classification found, which the risk reports (88, 89) print:
// its builder sets it. Without ranges or programmed population the reports end
// with "No existen registros con estos criterios".
struct ResultadoRiesgos {
    bool rangosHallados = false;
    bool poblacionHallada = false;
    qint64 totalMpios = 0;
    qint64 maxUtil = 0;
    qint64 totalPoblacion = 0;
};
void fijarResultadoRiesgos(const ResultadoRiesgos& r);

// The settings of the programme, risk, series and per-biological reports (81, 83,
// 84, 88, 89, 91, 121, 193).
void agregarAjustesProgramaRiesgo(QHash<int, AjustesReporte>& ajustes);

}  // namespace vk
