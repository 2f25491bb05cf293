#pragma once
// The checks that the national annex build and the annex import share: the table of
// the 25 age bands, the age and filter condition over the registry, the document
// checks, the annex date test, and the writer of error rows. Nothing here shows a
// message: a failure is returned (Err() holds it) and the caller reports it once
// its transaction has ended.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace vk::ModUsrVacunacion {

// ------------------------------------------------------------------ age bands

// How a band limits the age value: both bounds, only the unit (the newborns,
// every age counted in days), or only the lower bound (the last band).
enum class LimiteBanda { Rango, SoloUnidad, Desde };

struct BandaEdadAnexo {
    const char* nombre;  // as the band list shows it (UTF-8)
    int edadIni;         // bounds the window keeps for the band
    int edadFin;
    char unidad;         // '1' years, '2' months, '3' days
    LimiteBanda limite;
};

inline constexpr int kNumBandasEdadAnexo = 25;
extern const BandaEdadAnexo kBandasEdadAnexo[kNumBandasEdadAnexo];

// The band of that exact name (accents and case count), or nullptr.
const BandaEdadAnexo* BuscarBandaAnexo(const QString& nombre);
QString NombreBanda(const BandaEdadAnexo& b);

// A simple age as the windows write it: the value, one blank and a unit word whose
// first letter tells the unit ("5 Días", "12 Meses", "100 Años").
struct EdadSimpleAnexo {
    int valor = 0;
    QString unidad;  // "3" days, "2" months, "1" years
};
std::optional<EdadSimpleAnexo> LeerEdadSimpleAnexo(const QString& texto);

// A condition in SQL text with its bound values.
struct CondicionSql {
    QString texto;
    QVariantList valores;
};

// The age condition of a band name or simple age text on the registry's
// intValorEdad and strUnidadMediEdad, then the residence, regime, insurer and
// ethnicity filters on tblUsuarios; each piece begins with " AND " (the caller has
// opened WHERE). A municipality counts only with a department, an insurer only
// with a regime; ethnicity 0 adds nothing. Codes are bound.
CondicionSql FiltroGrupoEdadAnexo2(const QString& textoEdad, const QString& codDepto, const QString& codMpio,
                                   const QString& codRegimen, const QString& codEPS, int codEtnia);

// ------------------------------------------------------------------ checks

// True when the text is not empty and made only of the digits 0 to 9 (no sign,
// blank, separator or exponent, whatever the workstation's locale).
bool SoloDigitos(const QString& texto);

// The message of the first document check that the number fails for its type
// ("Numero de identificacion contiene letras" first, then the length rules of RC,
// CC, CE, CN, PA and TI), or "" when it passes.
QString ChequeoDocumentoAnexo2(const QString& tipoDoc, const QString& numDoc);

// "yyyy/MM/dd" of the registry rearranged by position as the annex's "dd-MM-yyyy".
QString FechaAnexoDesdeRegistro(const QString& fecha);
// The annex date test: at least 10 characters, "-" at characters 3 and 6, a day
// of digits not above 31 and a month of digits not above 12.
bool FechaAnexoBienFormada(const QString& fecha);
// Both annex dates read as year/month/day; true when `fecha` comes before `fechaNacimiento`.
bool FechaAnexoAnterior(const QString& fecha, const QString& fechaNacimiento);
QString MensajeFormatoFechaAnexo(const QString& columna);
QString MensajeFechaAntesDeNacimiento(const QString& columna);

// The 78 dose columns of the annex in table order (the placeholders left out).
const QStringList& ColumnasDosisAnexo2();
// The width of a text column of a table of the schema (0 when unknown or not text).
int AnchoColumna(const QString& tabla, const QString& columna);

// ------------------------------------------------------------------ error rows

inline const QString kTablaErroresAnexo = QStringLiteral("AnexoTecnico_2_Err");
inline const QString kTablaErroresAnexoImport = QStringLiteral("AnexoTecnico_2_Err_import");

// Writes one error row into AnexoTecnico_2_Err (or AnexoTecnico_2_Err_import, with
// the login gUsuario as twelfth value). The unit becomes its letter; a text longer
// than its column is cut to the column; an age that is not a number goes as Null
// and a missing ethnicity as 0. A finding already in AnexoTecnico_2_Err (same
// institution name, type, number and description) is not written twice. False on
// a failure of the database or an unknown table (Err() set); nothing is shown.
bool Insertar_Errores_Anexo2(const QString& nombreIps, const QString& tipoDoc, const QString& numDoc,
                             const QString& descripcion, const QVariant& edad, const QString& unidad,
                             const QString& codDepto, const QString& codMpio, const QString& codRegimen,
                             const QString& codAdmin, const QVariant& codEtnia, const QString& tabla);

// The findings of one pass over many persons, kept as they come and recorded
// together in AnexoTecnico_2_Err: the same rows, in the same order, as one
// Insertar_Errores_Anexo2 per finding at that point, without a round trip each.
class HallazgosAnexo2 {
public:
    void agregar(const QString& nombreIps, const QString& tipoDoc, const QString& numDoc, const QString& descripcion,
                 const QVariant& edad, const QString& unidad, const QString& codDepto, const QString& codMpio,
                 const QString& codRegimen, const QString& codAdmin, const QVariant& codEtnia);
    // Records what was gathered (nothing to do when empty) inside the caller's
    // transaction. False on a failure of the database (Err() set); nothing is shown.
    bool escribir();

private:
    QList<QVariantList> filas_;
    QSet<QString> claves_;
};

// Registry mode ("tblUsuarios"): records the persons of the age text and filters,
// active or not, of type "NU" ("Tipo Identificacion NU no es valido") and of type
// "CC" under 18 years or counted in months or days ("Menor de edad con tipo
// documento CC"), with the caller's filter values in the last five columns. The
// registry is not changed. Other source tables do nothing here. False on a
// failure (Err() set).
// Import mode ("AnexoTecnico_2_import" with "AnexoTecnico_2_Err_import"): the
// checks of the running user's staged rows (Guardar_Inconsistencias_Importacion).
bool Guardar_Inconsistencias_Anexo2(const QString& tabla, const QString& columnaTipo, const QString& columnaNumero,
                                    const QString& columnaEdad, const QString& columnaUnidad,
                                    const QString& tablaErrores, const QString& nombreIps, const QString& codDepto,
                                    const QString& codMpio, const QString& codRegimen, const QString& codEPS,
                                    int codEtnia, const QString& textoEdad);

}  // namespace vk::ModUsrVacunacion
