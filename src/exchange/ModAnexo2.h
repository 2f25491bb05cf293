#pragma once
// The national annex of the immunization register: the build of its person rows
// from the registry, the filling of its dose dates, the annex file for the local
// authority (mode 1) or the ministry (mode 2), and the rejected rows' listing.
// Functions over the window's choices, free of widgets; each long job runs in one
// transaction and shows nothing: a failure is returned with Err() set, and the
// caller reports it after the rollback.
#include "Avance.h"
#include "ChequeosAnexo2.h"

#include <QString>

namespace vk {
class Dialecto;
}

namespace vk::ModAnexo2 {

using ModUsrVacunacion::CondicionSql;

// What the annex window holds: a list "shows a choice" when its text is not empty.
struct SeleccionAnexo2 {
    QString nombreIps;    // text of the institution list
    QString codIps;       // its strCodPrestador
    QString dptoMpioIps;  // its department (2) and municipality (3)
    QString textoDepto, textoMpio, textoRegimen, textoEPS, textoEtnia;  // list texts
    QString codDepto, codMpio, codRegimen, codEPS;
    QString codEtnia = QStringLiteral("0");
    bool rangoEdad = false;   // option "Rango edad"
    bool edadSimple = false;  // option "Edad simple"
    QString grupoEdad;        // band list text
    QString edadSimpleTexto;  // simple-age list text
    QString unidadEdad;       // unit list text: "Días", "Meses" or "Años"

    // The age text of the registry checks: the band name, the simple age as
    // "value unit", or "" when no age is chosen.
    QString textoEdad() const;
    // A band or a complete simple age shows a choice.
    bool hayEdad() const;
    int etnia() const { return codEtnia.toInt(); }
};

// The window's conditions on the annex columns (EDAD, TIPOEDAD, DptoMpioIps,
// RegimenVacunado, CodAdminVacunado, EtniaVacunado): the first one opens WHERE and
// the others follow with AND; empty when nothing is chosen.
CondicionSql Filtros_Edad_Anexo2(const SeleccionAnexo2& s, const Dialecto& d);

// ------------------------------------------------------------------ build

struct ResultadoConstruccion {
    qint64 seleccionados = 0;  // persons of the selection walked
    qint64 escritos = 0;       // annex rows written and kept (after the CC-minor removal)
    qint64 rechazados = 0;     // persons given an error row instead
};

// Active persons of the selection (type "NU" left out), as the build will walk them.
qint64 ContarPersonasAnexo2(const SeleccionAnexo2& s, bool* ok);

// The build, all or nothing: empties the error table unless `conservarErrores` and
// the annex unless `conservarAnexo` (a kept annex has the rows of the same
// institution and person replaced), records the registry's NU and CC-minor persons,
// writes one annex row per person that passes the checks or an error row with the
// reason, and removes the CC minors from the annex. `avance` is told the persons
// walked of those counted, and that there is no count before the first one and
// after the last.
bool Construir_Anexo2(const SeleccionAnexo2& s, bool conservarErrores, bool conservarAnexo,
                      const Avance& avance = {}, ResultadoConstruccion* resultado = nullptr);

// ------------------------------------------------------------------ dose dates

// Annex rows of the window's conditions.
qint64 ContarFilasAnexo2(const SeleccionAnexo2& s, bool* ok);

// Writes the 78 dose columns of every annex row of the selection from the person's
// history, all or nothing. A dose whose date fails the annex date test leaves its
// column empty and is recorded; a dose dated before birth is written and recorded.
// `avance` is told the persons done of the annex rows counted, and that there is
// no count before the first one and after the last.
bool CargarFechas_Vacunas(const SeleccionAnexo2& s, const Avance& avance = {}, qint64* personas = nullptr);

// ------------------------------------------------------------------ the file

inline constexpr int kModoInstitucion = 1;   // AnexoTecnico_2, 112 fields
inline constexpr int kModoConsolidado = 2;   // AnexoTecnico_2_import, 110 fields

// Rows the export of that mode would write.
qint64 ContarFilasExportar(int modo, const SeleccionAnexo2& s, bool* ok);

// Writes the annex file at `ruta`: one line per row, fields separated by TAB, CR LF
// after each line, Windows-1252. The file is written beside the path and takes its
// place only when complete. `lineas` receives the number of lines.
bool Exportar_Anexo2(const QString& ruta, int modo, const SeleccionAnexo2& s, qint64* lineas = nullptr);

// ------------------------------------------------------------------ rejected rows

// The listing of AnexoTecnico_2_Err for an age range and unit letter (every row
// when `conEdad` is false), ordered by age, unit, type and number.
CondicionSql ConsultaInconsistencias(bool conEdad, int edadIni, int edadFin, const QString& unidad);

}  // namespace vk::ModAnexo2
