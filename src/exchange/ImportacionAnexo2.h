#pragma once
// The annex import of a consolidating installation: the reading of an
// institution's annex file line by line, its loading into AnexoTecnico_2_import
// under the importing user's login (persons already loaded merged or rejected),
// the document and date checks of the user's staged rows, the work tables of the
// inconsistency prints and the list of imported institutions.
//
// Nothing here shows a message: a failure is returned with Err() set and
// UbicacionFalloAnexo2() names the place for Mostrar_Error, which the caller shows
// once the transaction has ended.
#include "ChequeosAnexo2.h"
#include "Conexion.h"
#include "Globales.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>


namespace vk::ModUsrVacunacion {

// The document and date checks of the user's staged annex rows, as one pass:
// type NU, CC of a minor, empty birth date, letters in the number, the length
// of the number by type (RC, CC, CE, CN, PA, TI), then the birth date and each of
// the 78 dose columns (malformed, or before birth). Each finding becomes a row of
// AnexoTecnico_2_Err_import in that order (by rule, then column, then person);
// the offending rows are removed, except those whose dose only comes before birth.
// Only the user's rows are read, recorded and removed.
bool Guardar_Inconsistencias_Importacion(Conexion& c = gConexion, const QString& usuario = gUsuario);

// One length rule of the import over the user's staged rows of that type:
// `condicion` is one of the program's own conditions on the length of
// NumDocVacunado. Records and removes the offenders. Other source tables do
// nothing here.
bool BuscarInconsistenciasXTipoYNumDoc(const QString& tipoDoc, const QString& condicion, const QString& descripcion,
                                       const QString& codDepto, const QString& codMpio, const QString& codRegimen,
                                       const QString& codAdmin, int codEtnia, const QString& tabla,
                                       const QString& tablaErrores);

// The date check of one column of the user's staged rows: malformed dates are
// recorded (unless `omitirFormato`) and their rows removed; a dose before birth is
// recorded and its row kept. Other source tables do nothing here.
bool ValidarFechas_Anexo2(const QString& columna, const QString& tabla, const QString& tablaErrores,
                          bool omitirFormato);

// The length rule's description of a type for the import ("" for other types).
QString MensajeLongitudImportacion(const QString& tipoDoc);

}  // namespace vk::ModUsrVacunacion

namespace vk::ModImportacion {

inline constexpr int kCamposAnexo2 = 112;
inline constexpr int kMaxLineasEscritorio = 400000;

// The 112 annex columns of the staging table, in file order (STRGUI not included).
const QStringList& ColumnasAnexo2();

// ------------------------------------------------------------------ one line

enum class EstadoLinea { Aceptada, EnBlanco, Rechazada };

struct LineaAnexo2 {
    EstadoLinea estado = EstadoLinea::Aceptada;
    QStringList campos;  // every field of the line (the first 112 when accepted)
    QString razon;       // "Estructura incorrecta…" when rejected
};

// Judges one line (without its line end): blank ("" or ","), rejected with the
// reason, or accepted with its fields. Nothing of a rejected line is staged.
LineaAnexo2 LeerLineaAnexo2(const QString& linea);

// The 113 values of the staged row of an accepted line: the texts as they stand,
// Consecutivo and EDAD as whole numbers (a blank one as Null), then the login.
QVariantList ValoresStaging(const LineaAnexo2& linea, const QString& usuario);

// ------------------------------------------------------------------ the file

// The file's lines, read in turn: Windows-1252, or UTF-8 when the whole file is
// valid UTF-8 (a leading BOM dropped); CR LF or LF, the last line maybe without.
class LectorAnexo2 {
public:
    bool abrir(const QString& ruta, bool utf8);
    bool siguiente(QString& linea);  // false at the end
    bool fallo() const { return fallo_; }

private:
    struct Archivo;
    std::shared_ptr<Archivo> a_;
    bool utf8_ = false;
    bool primera_ = true;
    bool fallo_ = false;
};

struct ConteoAnexo2 {
    qint64 lineas = 0;  // every line, blank ones included
    QString codigoIps;  // fields 2 and 3 of the last line that has at least four
    QString nombreIps;
    bool utf8 = false;
};

// The counting pass. False when the file cannot be read (Err() set).
bool ContarArchivoAnexo2(const QString& ruta, ConteoAnexo2& conteo);

// ------------------------------------------------------------------ the import

enum class AccionAnexo2 { Complementar, Reemplazar, Rechazar };

struct PeticionImportacionAnexo2 {
    QString ruta;
    bool total = true;  // "Total": the user's earlier rows of the institution go first
    AccionAnexo2 accion = AccionAnexo2::Complementar;
    ConteoAnexo2 conteo;  // from ContarArchivoAnexo2
};

struct ResultadoImportacionAnexo2 {
    qint64 leidas = 0;
    qint64 cargadas = 0;
    qint64 enBlanco = 0;
    qint64 estructura = 0;   // lines rejected as badly structured
    qint64 existentes = 0;   // persons already loaded (merged or rejected)
};

struct AvisosImportacion {
    std::function<void(qint64)> alLeer;   // each line, with its number
    std::function<void()> alVerificar;    // before the checks
};

// The whole import in one transaction: the "Total" clearing, the loading with
// its merges and reject rows, then the checks. On failure nothing is changed.
bool ImportarAnexo2(const PeticionImportacionAnexo2& p, ResultadoImportacionAnexo2& r,
                    const AvisosImportacion& avisos = {}, Conexion& c = gConexion, const QString& usuario = gUsuario);

// Merge of a line whose person the user has already staged: fills the staged
// row's empty columns (Null, empty or blanks), or replaces every column but the
// ones kept; neither erases a stored dose date. Both move the person to the
// line's institution.
bool Complementar_Anexo2(const QStringList& campos, Conexion& c = gConexion, const QString& usuario = gUsuario);
bool Reemplazar_Anexo2(const QStringList& campos, Conexion& c = gConexion, const QString& usuario = gUsuario);

// "frmImportarAnexo2(cmdImportar)", or the merge's or the checks' location.
QString UbicacionFalloAnexo2();

// ------------------------------------------------------------------ work tables

// Each maker makes its print table when missing (a table without strGUI is made
// again) and empties the user's rows. False on failure (Err() set).
bool Crear_tmpDupli(Conexion& c = gConexion, const QString& usuario = gUsuario);
bool Crear_tmpUsrsSinHistoria(Conexion& c = gConexion, const QString& usuario = gUsuario);
bool Crear_tmpAnexos2FechaVacMenorFechaNac(Conexion& c = gConexion, const QString& usuario = gUsuario);
bool Crear_tmpAnexos2_RechazadosImportacion(Conexion& c = gConexion, const QString& usuario = gUsuario);

// ------------------------------------------------------------------ inconsistency lists

enum class TipoInconsistencia { Duplicados = 0, SinHistoria = 1, FechaAntesNacimiento = 2, Rechazados = 3 };

// The list of one kind over the generated annex (`importado` false: AnexoTecnico_2
// and its error table) or the imported one; an empty code means every
// institution. The duplicates list groups equal surnames, names and birth date
// (at least two rows with a first surname); the without-history list takes the
// rows whose 78 dose columns are all empty or blanks; the dose-before-birth and
// rejected lists read the user's error rows (the rejected ones of one
// institution name).
ModUsrVacunacion::CondicionSql ConsultaInconsistenciasAnexo2(TipoInconsistencia tipo, bool importado,
                                                             const QString& codIps, const QString& nombreIps,
                                                             const QString& usuario = gUsuario);
// Rows of the annex with a first surname (of the institution when given).
ModUsrVacunacion::CondicionSql ConsultaConteoAnexo2(bool importado, const QString& codIps);
// The imported rows of one duplicated person: surnames, names and birth date as
// listed (an empty value matches an empty or Null one).
ModUsrVacunacion::CondicionSql DetallesDuplicadoAnexo2(const QStringList& claves);
// Makes the kind's print table and fills the user's rows from the list's own
// query, all of them, in one transaction. False on failure (Err() set).
bool LlenarTablaInconsistencias(TipoInconsistencia tipo, const ModUsrVacunacion::CondicionSql& lista,
                                Conexion& c = gConexion, const QString& usuario = gUsuario);

// Appends the name of every institution with staged rows to `nombres` (Null
// names skipped), as they are read. False on failure (Err() set), with the names
// read until then appended.
bool IPS_Importadas(QStringList& nombres);

}  // namespace vk::ModImportacion
