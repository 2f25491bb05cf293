#pragma once
// The lists of the persons of an age group who are up to date with a vaccine
// (report 17) and of those who are not (report 16), with the dates of their
// doses of the vaccine under the headers of its schedule.
//
// A build reads the vaccine's schedule once, the population in one statement and
// its doses of the vaccine in one statement; the up-to-date rule is decided in
// memory and the list rows are written in bulk, each with its headers and its
// dates already as "dd/MM/yyyy". The lists carry the user's login (strGUI): a
// run replaces only its user's rows.
#include "LanzadorReportes.h"
#include "ModUsrVacunacion.h"
#include "PeticionReporte.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace vk::ModReportes {

using ModUsrVacunacion::DatosVacuna;
using ModUsrVacunacion::EntradaEsquema;

// A person's dose of the vaccine.
struct DosisPersona {
    QString tipo;   // "A", "D", "R"
    int numero = 0;
    QString fecha;  // "yyyy/MM/dd" as stored
};

// Schedule order: the type as text ("A" before "D" before "R"), then the number
// as a number (D9 before D10).
bool antesEnEsquema(const QString& tipoA, int numeroA, const QString& tipoB, int numeroB);
void ordenarEsquema(QList<EntradaEsquema>& esquema);
// The most advanced dose (schedule order), not the most recent; nullptr for none.
const DosisPersona* ultimaDosis(const QList<DosisPersona>& dosis);

// Time from `desde` to `hasta` in a schedule's interval unit: "D" days, "M"
// calendar months (31 January to 1 February is one), "A" calendar years (31
// December to 1 January is one); any other unit 0. Negative when `hasta` is first.
qint64 transcurridoEn(const QString& unidad, const QDate& desde, const QDate& hasta);

// Whether a person is up to date with the vaccine: `esquema` in schedule order,
// the person's last dose, the stored age (unit "1", "2", "3") and today. The last
// entry of the schedule is up to date whatever its date; a last dose outside the
// schedule is not; otherwise the next entry is due once its interval has elapsed
// (a count equal to the interval is elapsed) and then missing, unless the age lies
// outside the next entry's window. `*ok` false (and false answered) when the last
// dose's date is needed and is not a date.
bool UltimaAplicacion_OK(const QList<EntradaEsquema>& esquema, const DosisPersona& ultima, int edad,
                         const QString& unidadEdad, const QDate& hoy, bool* ok = nullptr);

// The header of a schedule entry: "ADICIONAL", "DOSIS" or "REF." and its number.
QString encabezadoAplicacion(const QString& tipo, int numero);
// "yyyy/MM/dd" → "dd/MM/yyyy"; any other text is kept as it is.
QString InvertirFecha(const QString& fecha);

// The builders of reports 17 and 16 over a request: the chosen vaccine and its
// age group, and the person filters. `hoy` is the day the rule judges by.
ResultadoConstructor Poblacion_Vacunada(const PeticionReporte& p, const QDate& hoy = QDate());
ResultadoConstructor Poblacion_SinVacunar(const PeticionReporte& p, const QDate& hoy = QDate());

// The statements the last build sent to the database (a build costs the same
// number whatever the population's size).
int sentenciasUltimaLista();

// Registers the builders of reports 16 and 17, each with the list it fills.
void registrarListasPoblacion(RegistroConstructores& constructores);

}  // namespace vk::ModReportes
