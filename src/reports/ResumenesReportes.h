#pragma once
// The builders of the monthly-summary reports: doses applied (41), movement of
// biologicals and syringes (43, 44), completed schedules (47) and the institutions
// and municipalities without a summary for a month (451 to 464).
//
// Each builder runs in one transaction on the shared connection: the work rows of
// the user's run (rpt_ tables, strGUI = login) and the connection's private work
// tables, which the report reads on this same connection. A failure rolls all of it
// back, reports the builder's error and leaves no row of the run. None shows a
// message: a period box that is no number, the time-out notice of 41 and "nothing
// pending" of 451 to 455 go back to the launcher (SalidaConstructor), which shows
// them once the build is over.
#include "LanzadorReportes.h"
#include "PeticionReporte.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

namespace vk::ModReportes {

// The filters of the doses-applied summary as conditions over a summary table (or a
// copy with its column names). Text values empty = no condition.
struct FiltroResumen {
    QString tabla;  // one of the program's own names: "tblResumenVacXVac", …
    QString region, depto, subReg, mpio, ips;
    QString tipoUsr, admin, grupoEdad, vacuna;
    QString anoIni, anoFin, mesIni, mesFin;  // the boxes' texts
    QChar modo = QLatin1Char('R');           // 'R' residence columns, 'I' the institution's, other: none
    int etnia = 0, grupoPob = 0;
    QString sector = QStringLiteral("A");    // "O", "P" or "A" (both)
};
// The filter of a request over `tabla`, in the given geography mode.
FiltroResumen filtroDe(const PeticionReporte& p, const QString& tabla, QChar modo = QLatin1Char('R'));

// Appends " AND …" conditions to `sql`, their values to `valores`. A period bound
// that is no whole number appends nothing and answers the message the report window
// gives for that box.
std::optional<QString> Filtros_Resumenes(const FiltroResumen& f, QString& sql, QVariantList& valores);

// The builders, each over the request (registered per report number).
SalidaConstructor Resumen_DosisAplicadas(const PeticionReporte& p);
// Levels 1 to 7 of report 41 (the window offers 3 to 7).
SalidaConstructor Resumen_DosisAplicadas_Detallado(const PeticionReporte& p);
SalidaConstructor Resumen_Biologico_Jeringa(const PeticionReporte& p);
// Levels 1 and 2 (per municipality or institution) and 7 (per insurer) of 43 and 44.
SalidaConstructor Resumen_Biologico_Jeringa_Detallado(const PeticionReporte& p);
SalidaConstructor Resumen_EsquemasTer(const PeticionReporte& p);
// No institution expected to report: Mostrado with kSinPendientes.
SalidaConstructor Instituciones_SinResumen(const PeticionReporte& p);
SalidaConstructor Municipios_SinResumen(const PeticionReporte& p);

// The builders by report number, with the shared tables they fill, for the
// launcher's registry.
RegistroConstructores constructoresResumenes();

// The figures of the last missing-summary build, printed beside its list.
struct TotalesSinResumen {
    int ipsDebenInformar = 0;
    int ipsConResumen = 0;
    int mpiosDebenInformar = 0;
    int mpiosConResumen = 0;
};
const TotalesSinResumen& totalesSinResumen();

// The dose-column title of an application (type letter and number) at column k
// (1-based): the first nine are worded (newborn, dose, booster 1 to 5), the rest
// keep their code.
QString tituloAplicacion(const QString& tipo, int numero, int columna);

// Tests: the n-th statement of the next builds fails as the engine would (0 = none),
// and how many statements the last build ran.
void fijarFalloEnSentencia(int n);
int sentenciasUltimaConstruccion();

inline const QString kSinPendientes =
    QStringLiteral("No existen registros con estos criterios o No existen Instituciones Pendientes por Resumen Mensual");

}  // namespace vk::ModReportes
