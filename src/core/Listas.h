#pragma once
// List loaders: fill a drop-down list with the names of a table's rows, each item
// carrying its code as item data (the original's visible name list with its hidden
// code list at the same index). Lists end with nothing chosen, and filling them
// emits no selection signals. Every loader empties its list first, so names and
// codes never drift apart after a second fill.
//
// Table and column names given as text must be known to the schema registry;
// values are bound. A failure is reported with the loader's location text
// ("ModGeneral(CargarCombo)", ...) and the loader answers false.
#include "Conexion.h"
#include "NombresSql.h"

#include <QColor>
#include <QString>
#include <optional>

class QComboBox;

namespace vk {

// Every row of `tabla`, name `columnaNombre`, code `columnaCodigo`, ordered by
// name. Fixed filters: tblTiposMovto only the movement types to show (logMostrar),
// tblInsumos only syringes ("J"), tblBiologicos only the injectable ones while the
// association table in use (gAsoTablaRel) is "tblJeringasXBiol".
// With `elegir`, the entry showing that name is chosen (none when the list has no
// such entry), without signals, as the fill leaves the list.
bool CargarCombo(const QString& tabla, const QString& columnaCodigo, const QString& columnaNombre,
                 QComboBox* lista, const QString& elegir = {});

// The rows of `tabla` whose columns equal the values, ordered by name. The first
// condition is always applied (an empty value gives an empty list); a later
// condition with an empty column is skipped. A zone "U"/"R" given for the column
// strCodTipolocal is compared as the locality type "B"/"V". `elegir` as for CargarCombo.
bool CargarComboWHERE(const QString& tabla, const Condiciones& condiciones, const QString& columnaNombre,
                      const QString& columnaCodigo, QComboBox* lista, const QString& elegir = {});

// Every column of the rows of `tabla` whose first column equals the first value,
// the second pair applying only when the first was used and the third only when
// the second was, ordered by `orden` when given. Nothing on a failure
// ("ModGeneral(CargaDatos)").
std::optional<Filas> CargaDatos(const QString& tabla, const QString& columna1 = {}, const QVariant& valor1 = {},
                                const QString& columna2 = {}, const QVariant& valor2 = {},
                                const QString& columna3 = {}, const QVariant& valor3 = {},
                                const QString& orden = {});

// Active institutions (logActiva) of a municipality, in the order the database
// gives them; the code is `columnaCodigo` of tblPrestador.
bool CargarPrestadoras(const QString& pais, const QString& depto, const QString& mpio, QComboBox* lista,
                       const QString& columnaCodigo = QStringLiteral("strCodPrestador"));
// Codes alone (item text and data) of the institutions of a municipality that
// report vaccinations (logInformanVac).
bool CargarCodigosPrestadoras(const QString& pais, const QString& depto, const QString& mpio, QComboBox* codigos);

// Insurers of a regime (of the country when given). Raises gEpsMarcadaRegimen
// when there is any; never lowers it. Answers how many, or -1 on a failure.
int CargarEPS_SegunRegimen(const QString& pais, const QString& regimen, QComboBox* lista);
// The insurer serves the regime in that country (false also after a failure).
bool EpsMarcadaConRegimen(const QString& pais, const QString& codAdmin, const QString& regimen);

// Localities of a municipality (of the subregion when given); zone "U" only the
// urban ones (type "B"), "R" only the rural ones ("V"), anything else all.
bool CargarLocalidades(const QString& pais, const QString& depto, const QString& subReg, const QString& mpio,
                       const QString& zona, QComboBox* lista);
// Localities of a municipality whose locality type belongs to the zone, by name.
bool Cargar_Localidades_Segun_Zona(QComboBox* lista, const QString& pais, const QString& depto,
                                   const QString& mpio, const QString& zona);

// Names of the age groups counted in the summaries (logResumen) for a vaccine;
// the companion list is emptied and left empty.
bool CargarGruposEdad(QComboBox* lista, const QString& codVacuna, QComboBox* acompanante = nullptr);
// Names of the age groups with completed-schedule definitions: history ones
// (logHistoria) while gTipoReporte is 14, summary ones (logResumen) otherwise.
bool CargarComboGrupoEdad_Ter(QComboBox* lista);

// "ADICIONAL"/"A", "DOSIS"/"D", "REFUERZO"/"R" as the vaccine has additional
// applications, doses and boosters.
bool CargarTiposAplicacionXVac(QComboBox* lista, const QString& codVacuna);
// "1" … N for the vaccine's count of that application type ("A", "D", "R").
bool CargarNumerosAplicacionXVac(QComboBox* lista, const QString& codVacuna, const QString& tipo);
// The application types of the vaccine's schedule: "R.NACIDO"/"A", "DOSIS"/"D",
// "REFUERZO"/"R".
bool CargarTiposAplicacionConEsquema(const QString& codVacuna, QComboBox* lista);
// The application numbers of the vaccine's schedule of that type, into both lists.
bool CargarNumerosAplicacionConEsquema(const QString& codVacuna, const QString& tipo, QComboBox* lista,
                                       QComboBox* segunda = nullptr);
// Vaccines that have a schedule (name, code as data).
bool CargarVacunasConEsquema(QComboBox* lista);
// Routes of a biological (tblViasAplicacionVac holds the biological's code), by name.
bool CargarViasXVacuna(const QString& codBiologico, QComboBox* lista);
// Sites of a route, by name.
bool CargarSitiosxVia(QComboBox* lista, const QString& codVia);

// The four colours of the coverage-risk thresholds (a stored colour number is
// 0x00BBGGRR).
struct ColoresRiesgo {
    QColor ideal, util, riesgo, critico;
};
QColor colorDesdeNumero(qint64 numero);
// Nothing when the colours row is missing, or on a failure ("ModGeneral(CargarColores)").
std::optional<ColoresRiesgo> CargarColores();
// What a coverage range's save and a coverage or risk map say when no class colours
// are saved: the maps would otherwise draw every class in black.
extern const QString kSinColoresRiesgo;

// The class limits of a coverage range (percent): a coverage above `util` is
// Ideal, above `riesgo` Util, above `critico` Riesgo, and Crítico otherwise.
struct LimitesClase {
    qint64 util = 0, riesgo = 0, critico = 0;
};
// The limits of the first range row of the age group (of the vaccine when one is
// given), in application order (type, then number, then the vaccine's code over
// several vaccines): the row's own limits when any of the three is
// set, else the thresholds kept with the colours, else 0. Nothing when the group
// has no range row; `ok` false on a failure (reported by the caller).
std::optional<LimitesClase> LimitesClaseRango(const QString& grupoEdad, const QString& vacuna, bool* ok = nullptr);
enum class ClaseCobertura { Ideal, Util, Riesgo, Critico, SinInformacion };
ClaseCobertura ClasificarCobertura(double cobertura, const LimitesClase& limites);
// "Util", "Bajo riesgo", "Alto riesgo", "Crítico", "Sin Inf.".
QString nombreClaseCobertura(ClaseCobertura clase);
// The colour of a class (an invalid colour for a place without information).
QColor colorDeClase(ClaseCobertura clase, const ColoresRiesgo& colores);

}  // namespace vk
