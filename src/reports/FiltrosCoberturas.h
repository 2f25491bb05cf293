#pragma once
// The person conditions of the coverage and population reports: which persons of
// tblUsuarios a count or a list takes. Each appends to a statement under
// construction whose values travel bound ('?'), never pasted into the text.
//
// An age window is read on one scale: days below months below years. A window
// whose start and end units differ takes what lies between them (from 6 months
// to 2 years: 6 to 11 months and 1 to 2 years); a start of 0 is birth, so a
// window from 0 years also takes the persons whose age is held in months or days.
// The group "0000", and a window from 0 to 0 years, are the persons under one year
// (age held in months or days).
#include "PeticionReporte.h"

#include <QString>
#include <QVariantList>

namespace vk::ModReportes {

// A statement being written: its text and the values of its '?' in order.
struct SentenciaPersonas {
    QString sql;
    QVariantList valores;
    SentenciaPersonas& agregar(const QString& texto, const QVariantList& v = {})
    {
        sql += texto;
        valores += v;
        return *this;
    }
};

// The sex and pregnancy class of a group: the rows of a work table that a count
// belongs to.
enum class ClaseGeneroEmbarazo : quint8 {
    Ambos = 2,          // no sex condition
    Hombres = 3,        // male
    Mujeres = 4,        // female, pregnancy not tested
    Embarazadas = 5,    // female, pregnant
    NoEmbarazadas = 6,  // female, not pregnant
};
ClaseGeneroEmbarazo claseGeneroEmbarazo(const QString& sexo, const QString& embarazo);

// An age window in the person's units "1" years, "2" months, "3" days.
struct VentanaEdad {
    int ini = 0;
    QString unidadIni;
    int fin = 0;
    QString unidadFin;
    bool menoresDeUnAno = false;
};
// The window of an age-group row as stored (units "A", "M", "D"; digits are taken
// as they are), with the group's code for the "0000" rule.
VentanaEdad ventanaDeGrupo(int ini, const QString& unidadIni, int fin, const QString& unidadFin,
                           const QString& codigo = QString());
VentanaEdad ventanaDeGrupo(const GrupoEdadElegido& g);

// The age condition of a window on `tabla`'s intValorEdad and strUnidadMediEdad,
// in brackets, its values appended to `valores`. A unit outside the three (or an
// end below the start) selects nobody.
QString condicionVentanaEdad(const VentanaEdad& v, QVariantList& valores,
                             const QString& tabla = QStringLiteral("tblUsuarios"));

// Opens the WHERE clause: the active persons of one age window, sex and pregnancy
// (units as stored, "A", "M", "D"; pregnancy "" when the group holds none). Returns
// the class of the sex and pregnancy written.
ClaseGeneroEmbarazo Filtro_Edad_Usuarios(SentenciaPersonas& s, int ini, const QString& unidadIni, int fin,
                                         const QString& unidadFin, const QString& sexo, const QString& embarazo,
                                         const QString& codigoGrupo = QString());

// Appends " AND" conditions of every person filter chosen in the request:
// residence (region only with the department, subregion only with the
// municipality, the area only with the locality), zone, regime and insurer, the
// chosen age group with its sex and pregnancy, ethnicity and population group (as
// numbers), cluster. `sinZona` leaves the zone out; with both flags the locality
// and area are left out too. False (error reported as
// "frmConfig_Reportes(Filtros_Coberturas_Det)") when the chosen group cannot be read.
bool Filtros_Coberturas_Det(SentenciaPersonas& s, const PeticionReporte& p, bool sinZona = false,
                            bool sinLocalidad = false);

// The age group the request filters persons by: the first of the map, programming,
// general, adequate-schedule and vaccine age-group lists that shows a value. A
// list that carries only a code is read from tblGruposEdad_Todos; `ok` false when
// that read fails.
GrupoEdadElegido grupoDeFiltro(const PeticionReporte& p, bool* ok = nullptr);

// ------------------------------------------------------------------ set-based forms

// The same age condition between a person row and an age-group row held in
// columns (expressions of the program's own columns): the person's age value and
// unit ("1", "2", "3") against the group's code, bounds and units as stored ("A",
// "M", "D"). For counting many groups in one statement.
QString condicionEdadEnColumnas(const QString& valorPersona, const QString& unidadPersona, const QString& codigoGrupo,
                                const QString& ini, const QString& unidadIni, const QString& fin,
                                const QString& unidadFin);
// The sex and pregnancy rule of Filtro_Edad_Usuarios between columns.
QString condicionSexoEnColumnas(const QString& sexoPersona, const QString& embarazadaPersona,
                                const QString& sexoGrupo, const QString& embarazoGrupo);

// The age groups (rows of `tabla`, tblGruposEdad_Todos by default) whose window
// lies inside the chosen group's, whatever the units; then the chosen group's
// sex ("M") or sex and pregnancy ("F" with "S" or "N").
void Filtro_Edades(SentenciaPersonas& s, const GrupoEdadElegido& g,
                   const QString& tabla = QStringLiteral("tblGruposEdad_Todos"));

// Coverage in percent, two decimals, halves to the even neighbour; 0 when the
// population is 0. The SQL form takes two integer expressions.
double porcentajeCobertura(qint64 vacunados, qint64 poblacion);
QString expresionCobertura(const QString& vacunados, const QString& poblacion);

}  // namespace vk::ModReportes
