#pragma once
// The builders of the coverage reports (12, 121, 13, 131 and 14) and the counts
// of the coverage maps. Every figure is counted by the database in one grouped
// statement per build, whatever the number of rows or places, and written to its
// own row by key; each build writes its rows in one transaction. Each row carries
// its coverage (vaccinated ÷ population × 100, two decimals, halves to the even
// neighbour; 0 without population), since the report definitions do no arithmetic.
#include "Listas.h"
#include "LanzadorReportes.h"
#include "PeticionReporte.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vk::ModReportes {

// ------------------------------------------------------------------ builders
// Each answers whether it succeeded; a failure has been reported through
// Mostrar_Error and nothing of the build was written. None shows a message or
// asks a question: those go back to the caller (SalidaConstructor).

// Report 12: the user's rows of rpt_Coberturas, one per schedule application and
// age group of the vaccine (every vaccine when none is chosen).
bool Analisis_Coberturas_Detalle(const PeticionReporte& p);
// Report 121: the user's rows of rpt_CoberturasDetXDet, one per municipality of
// the department, or (a municipality chosen) per locality of the municipality
// plus " SIN LOCALIDAD" for the persons of no known locality.
bool Analisis_Coberturas_Detalle_MpioLocali(const PeticionReporte& p);
// tmp_EsquemasTer in its schedule shape: the adequate-schedule applications of
// the groups inside the chosen group (report 13), or the coverage ranges of the
// map's vaccine (131), with POBLACION, VACUNADOS and COBERTURA; and its copy
// tmpCoberturas_Resumen, which the summary report reads.
bool Analisis_Coberturas_Resumen(const PeticionReporte& p);
// tmp_EsquemasTer in its age-group shape (report 14): the adequate-schedule
// groups with their population and their active persons of complete schedule;
// and its copy tmp_EsquemasTer_Resumen.
bool Esquemas_Ter(const PeticionReporte& p);
// Report 14 "Datos", "Quienes SI", "Quienes NO": the check that the last batch
// update covered every group (its message and a failure when not), then, until
// the request is `confirmado`, the "VERIFIQUE" question for the caller to ask;
// for "Datos", the rows of rpt_EsquemasAdecuados (read, never rewritten) copied
// into the run's own tmp_EsquemasAdecuados with the counts of this request.
SalidaConstructor Esquemas_Ter_Datos_Def(const PeticionReporte& p);

// ------------------------------------------------------------------ coverage maps

// What an analysis map is handed: the level and the place, the figures of the
// whole selection, the classes, and the row measured (its age window and dose),
// so that the map counts each place the same way.
struct MapaAnalisis {
    int reporte = 0;        // 131 or 14
    QString tablaPuntos;    // "tblcaractdepto", "tblcaractmpio", "tblcaractlocali" or "tblcaractarea"
    QString pais, region, depto, subReg, mpio, locali, area;  // the place chosen
    QString zona;           // "U", "R" or "" as chosen
    QString tipoUsr, admin; // regime and insurer of the population
    QString titulo;         // the map window's caption
    QMap<QString, QString> nombres;  // the names the report window's lists showed
    // the general figures
    qint64 poblacion = 0;
    qint64 vacunados = 0;
    double cobertura = 0;
    LimitesClase limites;
    ColoresRiesgo colores;
    ClaseCobertura clase = ClaseCobertura::SinInformacion;
    QColor colorPunto;
    // the row measured: age window as stored (units "A", "M", "D"), sex, pregnancy
    QString codGrupoEdad, nomGrupoEdad;
    int edadIni = 0, edadFin = 0;
    QString unidadIni, unidadFin, sexo, embarazo;
    // report 131: the dose measured
    QString vacuna, nomVacuna, tipoAplic;
    int numAplic = 0;
    // risk maps (88, 92 and 93): the municipalities come from the evaluation's
    // result table tmp_Riesgos_Def (same connection); the class chosen ("Ideal",
    // "Util", "Riesgo", "Crítico", or empty for every class), the yearly limits of
    // the vaccine and age group, and the month index the limits are spread to.
    QString claseRiesgo;
    bool claseElegida = false;  // false: no class option chosen (general frame hidden)
    int maxUtil = 0, maxRiesgo = 0, maxCritico = 0;
    int mesIndice = 0;
    QString nomGrupoEdadProg;  // the age-group text shown in the caption of 88
};

// One place of a map level: its key (the point table's codes, in order), its
// population and, when that is above 0, its vaccinated, coverage and class.
struct ConteoLugar {
    QStringList clave;
    qint64 poblacion = 0;
    qint64 vacunados = 0;
    double cobertura = 0;
    ClaseCobertura clase = ClaseCobertura::SinInformacion;
    QColor color;  // invalid for a place without information
};
// Counts every place of the map's level in one call: the points of the level
// under the chosen place, each with its active persons of the measured window
// and, of them, the vaccinated (131: with the dose; 14: with a complete
// schedule). `soloUrbana` counts urban residents only, whatever the locality.
// Nothing on a failure ("ModReportes(CalcularPoblacion)", reported).
std::optional<QList<ConteoLugar>> ContarLugaresMapa(const MapaAnalisis& m, bool soloUrbana = false);

// The map window's opener; without one the maps compute and prepare the
// hand-over, then stop.
using AbridorMapaAnalisis = std::function<void(const MapaAnalisis&)>;
void establecerAbridorMapaAnalisis(AbridorMapaAnalisis abridor);
// The hand-over of the last map prepared (none after a refusal or a failure).
const std::optional<MapaAnalisis>& ultimoMapaAnalisis();
// Makes `m` the last map prepared and gives it to the opener when there is one;
// nothing forgets the last one (a map refused or failed).
void entregarMapaAnalisis(const std::optional<MapaAnalisis>& m);

// The general coverage of the first row (type, then number) of tmp_EsquemasTer
// for the vaccine (none: report 14) and age group, its class by the group's
// range, and the map level of the request's place; then the hand-over, to the
// opener when there is one: Mostrado. When it cannot, Mostrado with the message
// to show ("No existe poblacion", "Este grupo de edad no tiene rangos asociados",
// the missing colours) and nothing prepared; FalloInformado on a failure (reported).
SalidaConstructor CalcularCobertura(const PeticionReporte& p, const QString& vacuna, const QString& grupoEdad);
// Report 131 and report 14 "Gráfico" as a whole (131 without its vaccine or age
// group: Mostrado with the message that asks for it).
SalidaConstructor Mapa_Coberturas(const PeticionReporte& p);
SalidaConstructor Mapa_EsquemasCompletos(const PeticionReporte& p);

// Puts the builders of 12, 121, 13, 131 and 14 into the launcher's registry,
// with the shared tables they fill.
void registrarConstructoresCoberturas(RegistroConstructores& registro);

}  // namespace vk::ModReportes
