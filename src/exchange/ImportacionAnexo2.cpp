/*
 * Loads a tab-separated Anexo 2 text file into the user's rows of AnexoTecnico_2_import, checks
 * them and lists what was refused. ContarArchivoAnexo2 reads the file first and finds its encoding
 * and institution; ImportarAnexo2 then takes that count, reads the lines through LectorAnexo2,
 * loads them in batches and merges or rejects persons already staged. Its last step, the scan in
 * revisar, writes error rows and deletes the staged rows that fail. The import works in one
 * transaction, confirmed only at the end, and almost every statement is limited to one user by
 * STRGUI. The later functions build the inconsistency queries and copy their results into per-user
 * work tables. A failing step leaves its place in one shared string, which UbicacionFalloAnexo2
 * returns.
 */
#include "ImportacionAnexo2.h"

#include "ChequeosAnexo2.h"
#include "Codificacion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "ModUsrVacunacion.h"
#include "TablasTrabajo.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <tuple>

namespace vk {

namespace {

// These names are compared with the table names callers pass in, but several statements below
// spell the same tables out in their SQL, so renaming a table means changing both.
const QString kStaging = QStringLiteral("AnexoTecnico_2_import");
const QString kErrores = QStringLiteral("AnexoTecnico_2_Err_import");

// One string for the whole process. Each entry point sets it before it starts work, so after a
// failure it names the last step begun; a success does not clear it.
QString& ubicacionFallo()
{
    static QString u;
    return u;
}

// A value made only of blanks counts as empty, as the original engines compared
// text without its trailing blanks.
bool vacio(QStringView v) { return v.trimmed().isEmpty(); }

// The order has to be that of the values filaError returns, because the insert pairs columns and
// values by position.
QStringList columnasErrores()
{
    return {QStringLiteral("NombreIps"), QStringLiteral("TipoDocVacunado"), QStringLiteral("NumDocVacunado"),
            QStringLiteral("DescripcionError"), QStringLiteral("EDAD"), QStringLiteral("TIPOEDAD"),
            QStringLiteral("CodDepto"), QStringLiteral("CodMpio"), QStringLiteral("CodRegimen"),
            QStringLiteral("CodAdmin"), QStringLiteral("CodEtnia"), QStringLiteral("STRGUI")};
}

QString cortar(const QString& columna, const QString& valor)
{
    // A width of 0 or less means the column has no limit to apply, and the text is then returned
    // whole.
    const int ancho = ModUsrVacunacion::AnchoColumna(kErrores, columna);
    return ancho > 0 && valor.size() > ancho ? valor.left(ancho) : valor;
}

// A Null that still carries the integer type. Such a QVariant is valid, so filaError's isValid
// test lets it through and only replaces a variant with no type at all.
QVariant nulo() { return QVariant(QMetaType(QMetaType::Int)); }

// A whole number, or none when the text is blank or not one.
std::optional<int> entero(QStringView texto)
{
    // Blanks around the number are ignored: " 12 " gives 12. An empty text, "3.5" or a number
    // beyond the range of int gives none.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The same as a value: Null when there is none.
QVariant enteroONulo(QStringView texto)
{
    const std::optional<int> n = entero(texto);
    return n ? QVariant(*n) : nulo();
}

// One row of AnexoTecnico_2_Err_import, as the error-row writer stores it: the
// unit as its letter, texts cut to their columns, the ethnicity as its digits (0
// when not a number).
QVariantList filaError(const QString& nombreIps, const QString& tipo, const QString& numero, const QString& descripcion,
                       const QVariant& edad, const QString& unidad, const QString& depto, const QString& mpio,
                       const QString& regimen, const QString& admin, const QString& etnia, const QString& usuario)
{
    // The ethnicity is stored from the number and not from the text, so "06" becomes "6".
    bool ok = false;
    const int e = etnia.trimmed().toInt(&ok);
    return {cortar(QStringLiteral("NombreIps"), nombreIps),
            cortar(QStringLiteral("TipoDocVacunado"), tipo),
            cortar(QStringLiteral("NumDocVacunado"), numero),
            cortar(QStringLiteral("DescripcionError"), descripcion),
            edad.isValid() ? edad : nulo(),
            cortar(QStringLiteral("TIPOEDAD"), ModUsrVacunacion::LetraUnidad(unidad)),
            cortar(QStringLiteral("CodDepto"), depto),
            cortar(QStringLiteral("CodMpio"), mpio),
            cortar(QStringLiteral("CodRegimen"), regimen),
            cortar(QStringLiteral("CodAdmin"), admin),
            // An ethnicity that is not a whole number, or too wide for its column, is 0.
            ok && QString::number(e).size() <= qMax(1, ModUsrVacunacion::AnchoColumna(kErrores, QStringLiteral("CodEtnia")))
                ? QString::number(e)
                : QStringLiteral("0"),
            cortar(QStringLiteral("STRGUI"), usuario)};
}

bool escribirErrores(Conexion& c, const QList<QVariantList>& filas)
{
    // An empty list is a success and sends nothing to the database.
    return filas.isEmpty() || c.insertarFilas(kErrores, columnasErrores(), filas);
}

}  // namespace

// ====================================================================== checks

namespace ModUsrVacunacion {

namespace {

// Each length rule exists twice: as SQL for BuscarInconsistenciasXTipoYNumDoc and as a function
// for revisar, which returns true when the length is refused. Both forms and the message must
// change together, or the two checks would disagree.
struct ReglaLongitud {
    const char* tipo;
    const char* condicion;  // on NumDocVacunado, the program's own text
    const char* mensaje;
    bool (*rechaza)(qsizetype n);
};

// The position in this array also orders the error rows, RC being 0 and TI 5. A document type that
// is not listed has no length check.
const ReglaLongitud kReglasLongitud[] = {
    {"RC", "(length(NumDocVacunado) < 8 OR length(NumDocVacunado) = 9 OR length(NumDocVacunado) > 11)",
     "Longitud del numero de documento incorrecto para RC (Debe ser de 8, 10, 11)",
     [](qsizetype n) { return n < 8 || n == 9 || n > 11; }},
    {"CC", "(length(NumDocVacunado) < 3 OR length(NumDocVacunado) = 9 OR length(NumDocVacunado) > 10)",
     "Longitud del numero de documento incorrecto para CC (Debe ser de 3 a 8 o 10)",
     [](qsizetype n) { return n < 3 || n == 9 || n > 10; }},
    {"CE", "(length(NumDocVacunado) <> 6)", "Longitud del numero de documento incorrecto para CE (Debe ser de 6)",
     [](qsizetype n) { return n != 6; }},
    {"CN", "(length(NumDocVacunado) < 8 OR length(NumDocVacunado) > 11)",
     "Longitud del numero de documento incorrecto para CN (Debe ser de 8 a 11)",
     [](qsizetype n) { return n < 8 || n > 11; }},
    {"PA", "(length(NumDocVacunado) <> 16)", "Longitud del numero de documento incorrecto para PA (Debe ser de 16)",
     [](qsizetype n) { return n != 16; }},
    {"TI", "(length(NumDocVacunado) < 10 OR length(NumDocVacunado) > 11)",
     "Longitud del numero de documento incorrecto para TI (Debe ser de 10 a 11)",
     [](qsizetype n) { return n < 10 || n > 11; }},
};

// What a pass examines: the document rules, and which date columns.
struct Alcance {
    // With false, the type, age, empty birth date, digit and length rules are all skipped and only
    // the date columns are examined.
    bool documentos = true;
    QStringList fechas;
    // Silences the error row of a malformed date only; the staged row is still deleted and its
    // remaining dates are still left unexamined.
    bool omitirFormato = false;
};

// An error row with its sort key: the number of the check, the rule or date column within it, the
// class (0 bad format, 1 before birth) and the position of the staged row in the scan.
struct Hallazgo {
    int paso;
    int columna;
    int clase;
    qint64 orden;
    QVariantList fila;
};

// The columns read: 0 type, 1 number, 2 institution, 3 age, 4 unit, 5 DptoMpioIps,
// 6 regime, 7 insurer, 8 ethnicity, 9 birth date, then the date columns examined.
bool revisar(Conexion& c, const QString& usuario, const Alcance& a)
{
    // Both callers open a transaction before they come here, so the error rows and the deletions
    // are kept together or not at all.
    const QString nacimiento = QStringLiteral("FechaNacVacunado");
    QStringList columnas{QStringLiteral("TipoDocVacunado"), QStringLiteral("NumDocVacunado"), QStringLiteral("NombreIps"),
                         QStringLiteral("EDAD"), QStringLiteral("TIPOEDAD"), QStringLiteral("DptoMpioIps"),
                         QStringLiteral("RegimenVacunado"), QStringLiteral("CodAdminVacunado"),
                         QStringLiteral("EtniaVacunado"), nacimiento};
    // The ten fixed columns fill positions 0 to 9, so a.fechas[k] is read at 10 + k. A fixed
    // column added or removed has to move that offset too. The birth date is read twice when it is
    // also one of the dates examined.
    columnas += a.fechas;
    const QString select = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM AnexoTecnico_2_import WHERE STRGUI = ?"
                                          " ORDER BY TipoDocVacunado, NumDocVacunado");
    // Findings and keys are only collected while the cursor is open. The error rows are written
    // and the staged rows deleted after it ends, so the scan never changes the table it is
    // reading.
    QList<Hallazgo> hallazgos;
    QList<QVariantList> quitar;
    qint64 orden = 0;
    const bool ok = c.recorrerCursor(select, {usuario}, [&](const FilaCursor& f) {
        ++orden;
        const QString tipo = f.texto(0), numero = f.texto(1), ips = f.texto(2);
        const QVariant edad = f.esNulo(3) ? nulo() : QVariant(int(f.entero(3)));
        const QString unidad = f.texto(4);
        // Document findings carry no department, municipality, regime or insurer, and their
        // ethnicity is stored as "0"; the date findings below fill those columns.
        const auto documento = [&](int paso, int columna, const QString& mensaje) {
            hallazgos.append({paso, columna, 0, orden,
                              filaError(ips, tipo, numero, mensaje, edad, unidad, {}, {}, {}, {}, {}, usuario)});
        };
        const auto quitarFila = [&] { quitar.append({usuario, tipo, numero}); };
        if (a.documentos) {
            // The document rules run in a fixed order and the first that fails ends the row, so a
            // row gets at most one document finding and then no date finding. An NU row with a
            // wrong length is reported for its type alone.
            if (!f.esNulo(0) && tipo == QLatin1String("NU")) {
                documento(1, 0, QStringLiteral("Tipo Identificacion NU no es valido"));
                quitarFila();
                return true;
            }
            // Under unit "1" the age must be present and below 18; any other unit counts as a
            // minor whatever the age. So a CC with 17 and "1" is refused, and so is one with 40
            // and "2", while a Null unit, or "1" with a Null age, passes.
            const bool menor = !f.esNulo(4) && (unidad != QLatin1String("1") || (!f.esNulo(3) && f.entero(3) < 18));
            if (tipo == QLatin1String("CC") && menor) {
                documento(2, 0, QStringLiteral("Menor de edad con tipo documento CC"));
                quitarFila();
                return true;
            }
            // The date loop skips blank values, so this is the place where an empty birth date is
            // caught. In a pass without the document rules such a row stays staged.
            if (vacio(f.texto(9))) {
                documento(4, 0, QStringLiteral("Fecha de nacimiento vacía"));
                quitarFila();
                return true;
            }
            if (!SoloDigitos(numero)) {
                documento(5, 0, QStringLiteral("Numero de identificacion contiene letras"));
                quitarFila();
                return true;
            }
            // The number holds digits only by now, so its size is its count of digits. Nine digits
            // are refused for RC by rule 0 and accepted for CN.
            for (int k = 0; k < int(std::size(kReglasLongitud)); ++k)
                if (tipo == QLatin1String(kReglasLongitud[k].tipo) && kReglasLongitud[k].rechaza(numero.size())) {
                    documento(6, k, QString::fromUtf8(kReglasLongitud[k].mensaje));
                    quitarFila();
                    return true;
                }
        }
        const QString nac = f.texto(9);
        const QString dptoMpio = f.texto(5);
        for (int k = 0; k < a.fechas.size(); ++k) {
            const QString v = f.texto(10 + k);
            // A Null or blank date is not an error, as a person need not have every dose.
            if (f.esNulo(10 + k) || vacio(v))
                continue;
            const QString& col = a.fechas[k];
            const auto fecha = [&](int clase, const QString& mensaje) {
                // The five-digit code is split in two: "05001" gives department "05" and
                // municipality "001".
                hallazgos.append({7, k, clase, orden,
                                  filaError(ips, tipo, numero, mensaje, edad, unidad, dptoMpio.left(2),
                                            dptoMpio.mid(2, 3), f.texto(6), f.texto(7), f.texto(8), usuario)});
            };
            // The order matters here. The format finding comes first, the comparison with the
            // birth date is made for a malformed value as well, and only then does a malformed
            // date remove the row and end its checks. A date that is merely earlier than birth is
            // reported and the row stays staged, so one row can have several findings of that
            // class.
            const bool malformada = !FechaAnexoBienFormada(v);
            if (malformada && !a.omitirFormato)
                fecha(0, MensajeFormatoFechaAnexo(col));
            if (col != nacimiento && !vacio(nac) && FechaAnexoAnterior(v, nac))
                fecha(1, MensajeFechaAntesDeNacimiento(col));
            if (malformada) {
                quitarFila();
                return true;
            }
        }
        return true;
    });
    if (!ok)
        return false;
    // Groups the error rows by check, then by rule or column, then by class, and only then by
    // staged row. A finding (1, 0, 0, 2) on the second row is therefore written before (7, 0, 0,
    // 1) on the first.
    std::stable_sort(hallazgos.begin(), hallazgos.end(), [](const Hallazgo& x, const Hallazgo& y) {
        return std::tie(x.paso, x.columna, x.clase, x.orden) < std::tie(y.paso, y.columna, y.clase, y.orden);
    });
    QList<QVariantList> filas;
    filas.reserve(hallazgos.size());
    for (Hallazgo& h : hallazgos)
        filas.append(std::move(h.fila));
    if (!escribirErrores(c, filas))
        return false;
    // The key is the user, the type and the number, the same key by which the import recognises a
    // person.
    for (const QVariantList& clave : quitar)
        if (!c.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2_import WHERE STRGUI = ? AND TipoDocVacunado = ? "
                                       "AND NumDocVacunado = ?"),
                        clave))
            return false;
    return true;
}

}  // namespace

QString MensajeLongitudImportacion(const QString& tipoDoc)
{
    // An unlisted type gives an empty string, which means that no length rule applies to it.
    for (const ReglaLongitud& r : kReglasLongitud)
        if (tipoDoc == QLatin1String(r.tipo))
            return QString::fromUtf8(r.mensaje);
    return {};
}

bool Guardar_Inconsistencias_Importacion(Conexion& c, const QString& usuario)
{
    // The document rules stay on by default. The birth date goes first among the dates, so a
    // malformed one removes the row before any dose is compared with it. ImportarAnexo2 calls this
    // with its own transaction already open on the same connection, so Transaccion is nested here.
    Alcance a;
    a.fechas << QStringLiteral("FechaNacVacunado") << ColumnasDosisAnexo2();
    Transaccion tx(c);
    return tx.iniciada() && revisar(c, usuario, a) && tx.confirmar();
}

bool BuscarInconsistenciasXTipoYNumDoc(const QString& tipoDoc, const QString& condicion, const QString& descripcion,
                                       const QString& codDepto, const QString& codMpio, const QString& codRegimen,
                                       const QString& codAdmin, int codEtnia, const QString& tabla,
                                       const QString& tablaErrores)
{
    // A table other than the staging one is left alone and reported as a success, not as an error.
    if (tabla != kStaging)
        return true;
    // The condition reaches the statement only when it is one of the program's own.
    const bool propia = std::any_of(std::begin(kReglasLongitud), std::end(kReglasLongitud),
                                    [&](const ReglaLongitud& r) { return condicion == QLatin1String(r.condicion); });
    if (!propia || tablaErrores != kErrores) {
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("Condición o tabla desconocida"));
        return false;
    }
    // The same FROM and WHERE text serves the SELECT and the DELETE, so inside the transaction the
    // rows removed are the rows reported. Its two placeholders are the user and the type, in that
    // order.
    const QString donde = QStringLiteral(" FROM AnexoTecnico_2_import WHERE STRGUI = ? AND TipoDocVacunado = ? AND ") +
                          condicion;
    QList<QVariantList> filas;
    Transaccion tx;
    const bool ok = tx.iniciada() &&
                    gConexion.recorrerCursor(
                        QStringLiteral("SELECT NombreIps, TipoDocVacunado, NumDocVacunado, EDAD, TIPOEDAD") + donde +
                            QStringLiteral(" ORDER BY NumDocVacunado"),
                        {gUsuario, tipoDoc}, [&](const FilaCursor& f) {
                            filas.append(filaError(f.texto(0), f.texto(1), f.texto(2), descripcion,
                                                   f.esNulo(3) ? nulo() : QVariant(int(f.entero(3))), f.texto(4),
                                                   codDepto, codMpio, codRegimen, codAdmin,
                                                   QString::number(codEtnia), gUsuario));
                            return true;
                        });
    return ok && escribirErrores(gConexion, filas) &&
           gConexion.ejecutar(QStringLiteral("DELETE") + donde, {gUsuario, tipoDoc}) && tx.confirmar();
}

bool ValidarFechas_Anexo2(const QString& columna, const QString& tabla, const QString& tablaErrores,
                          bool omitirFormato)
{
    if (tabla != kStaging)
        return true;
    // The column name becomes part of the SELECT text and cannot be bound as a value, so it must
    // be the birth date or one of the known dose columns before it goes further.
    if (tablaErrores != kErrores ||
        (columna != QLatin1String("FechaNacVacunado") && !ColumnasDosisAnexo2().contains(columna))) {
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("Columna o tabla desconocida: ") + columna);
        return false;
    }
    Alcance a;
    // Only the dates are examined. For the birth date column that leaves just the format check,
    // since it is never compared with itself.
    a.documentos = false;
    a.fechas << columna;
    a.omitirFormato = omitirFormato;
    Transaccion tx;
    return tx.iniciada() && revisar(gConexion, gUsuario, a) && tx.confirmar();
}

}  // namespace ModUsrVacunacion

// ====================================================================== import

namespace ModImportacion {

const QStringList& ColumnasAnexo2()
{
    // Takes the first kCamposAnexo2 columns of AnexoTecnico_2 in schema order, once, at the first
    // call. A column's position here is also its field position in the file, and every index
    // constant below relies on it, so reordering those columns in the schema changes how files are
    // read.
    static const QStringList l = [] {
        QStringList r;
        for (const Columna& c : buscarTabla(QStringLiteral("AnexoTecnico_2"))->columnas())
            r << c.nombre;
        return r.mid(0, kCamposAnexo2);
    }();
    return l;
}

namespace {

// Field positions count from 0. These two are the numeric fields of a line; the rest are handled
// as text.
const int kConsecutivo = 0;
const int kEdad = 110;

// Widths of the staging table's text columns (0 for the two numeric ones).
const QList<int>& anchos()
{
    static const QList<int> a = [] {
        QList<int> r;
        for (const QString& c : ColumnasAnexo2())
            r << ModUsrVacunacion::AnchoColumna(kStaging, c);
        return r;
    }();
    return a;
}

// Blank is accepted for a number and is later stored as Null.
bool esEntero(QStringView v) { return vacio(v) || entero(v).has_value(); }

QString estructura(const QString& detalle) { return QStringLiteral("Estructura incorrecta") + detalle; }

// Only an empty line or a single comma counts as blank. A line of spaces does not: it goes on to
// the structure check and is refused there for having one field.
bool enBlanco(QStringView linea) { return linea.isEmpty() || linea == QLatin1String(","); }

// The first 112 fields of a line as views of it (no text copied), and how many
// fields the line has.
struct CamposLinea {
    // The views point into the text of the line, so they are valid only while that string exists
    // and is not changed.
    std::array<QStringView, kCamposAnexo2> v;
    qsizetype total = 0;
};

void partir(QStringView linea, CamposLinea& c)
{
    qsizetype desde = 0;
    int i = 0;
    while (i < kCamposAnexo2) {
        const qsizetype tab = linea.indexOf(u'\t', desde);
        // The last field has no tab after it. When the line ends early, the later entries of c.v
        // keep what an earlier line left there, since the import reuses one object; total must
        // therefore be checked before the fields are read.
        if (tab < 0) {
            c.v[size_t(i++)] = linea.sliced(desde);
            c.total = i;
            return;
        }
        c.v[size_t(i++)] = linea.sliced(desde, tab - desde);
        desde = tab + 1;
    }
    // Reached when a tab follows field 112; the rest then holds one field more than it has tabs. A
    // line of 112 fields with a trailing tab gives 112 + 0 + 1 = 113.
    c.total = i + linea.sliced(desde).count(u'\t') + 1;
}

// Why a line is badly structured, or nothing when it is accepted.
QString razonRechazo(const CamposLinea& c)
{
    // This test comes first because the fields are complete only when total is large enough. A
    // line with more fields than expected is accepted and the extra ones are ignored. Below, the
    // first fault found is the only one reported.
    if (c.total < kCamposAnexo2)
        return estructura(QStringLiteral(" (campos: %1, se esperan %2)").arg(c.total).arg(kCamposAnexo2));
    const QStringList& cols = ColumnasAnexo2();
    for (int i = 0; i < kCamposAnexo2; ++i) {
        const QStringView v = c.v[size_t(i)];
        // A tab cannot appear inside a field because it is the separator, so this catches the
        // other control characters, such as a stray carriage return.
        for (QChar ch : v)
            if (ch.category() == QChar::Other_Control)
                return estructura(QStringLiteral(" (carácter no válido en ") + cols[i] + QLatin1Char(')'));
        // Too long a value rejects the line instead of being cut, unlike the texts of the error
        // table, which cortar shortens.
        if (anchos()[i] > 0 && v.size() > anchos()[i])
            return estructura(QStringLiteral(" (valor demasiado largo en ") + cols[i] + QLatin1Char(')'));
        if ((i == kConsecutivo || i == kEdad) && !esEntero(v))
            return estructura(QStringLiteral(" (") + cols[i] + QStringLiteral(" no es un número)"));
    }
    return {};
}

}  // namespace

LineaAnexo2 LeerLineaAnexo2(const QString& linea)
{
    LineaAnexo2 l;
    if (enBlanco(linea)) {
        l.estado = EstadoLinea::EnBlanco;
        return l;
    }
    CamposLinea c;
    partir(linea, c);
    l.razon = razonRechazo(c);
    // A rejected line keeps every field it has, which may be fewer or more than kCamposAnexo2; an
    // accepted one gets exactly that many. Check the state before indexing the fields.
    if (!l.razon.isEmpty()) {
        l.estado = EstadoLinea::Rechazada;
        l.campos = linea.split(u'\t');
        return l;
    }
    l.campos.reserve(kCamposAnexo2);
    for (const QStringView v : c.v)
        l.campos.append(v.toString());
    return l;
}

QVariantList ValoresStaging(const LineaAnexo2& linea, const QString& usuario)
{
    // Needs an accepted line, because the fields are indexed without a check. The user comes last,
    // after the file's columns.
    QVariantList v;
    v.reserve(kCamposAnexo2 + 1);
    for (int i = 0; i < kCamposAnexo2; ++i)
        v << ((i == kConsecutivo || i == kEdad) ? enteroONulo(linea.campos[i]) : QVariant(linea.campos[i]));
    v << usuario;
    return v;
}

// ------------------------------------------------------------------ the file

struct LectorAnexo2::Archivo {
    QFile f;
};

bool LectorAnexo2::abrir(const QString& ruta, bool utf8)
{
    // Every call starts from a fresh file object and resets the flags, so one reader can open
    // several files in turn. The encoding is the caller's to give; nothing is detected here.
    a_ = std::make_shared<Archivo>();
    a_->f.setFileName(ruta);
    utf8_ = utf8;
    primera_ = true;
    fallo_ = false;
    if (!a_->f.open(QIODevice::ReadOnly)) {
        Err().fijar(ClaseError::Otro, a_->f.errorString());
        fallo_ = true;
        return false;
    }
    return true;
}

bool LectorAnexo2::siguiente(QString& linea)
{
    // False means either the end of the file or a read failure, so the caller has to ask fallo()
    // once its loop ends.
    if (!a_ || fallo_ || a_->f.atEnd())
        return false;
    QByteArray b = a_->f.readLine();
    // readLine keeps the line terminator, so even a blank line has bytes; an empty result together
    // with an error is a failed read.
    if (b.isEmpty() && a_->f.error() != QFileDevice::NoError) {
        Err().fijar(ClaseError::Otro, a_->f.errorString());
        fallo_ = true;
        return false;
    }
    // Removes one LF and then one CR, which covers both kinds of line end and a last line with
    // neither. A second CR would stay in the text and be refused later as a control character.
    if (b.endsWith('\n'))
        b.chop(1);
    if (b.endsWith('\r'))
        b.chop(1);
    // The byte order mark can only open the file. Left in place it would become part of the first
    // field and make its number unreadable.
    if (primera_ && utf8_ && b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    primera_ = false;
    linea = utf8_ ? QString::fromUtf8(b) : desdeWindows1252(b);
    return true;
}

namespace {

// Well-formed UTF-8: every lead byte followed by its continuation bytes, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool utf8Valido(const QByteArray& b)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int largo = 0;
        unsigned int minimo = 0, cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte give the length of the sequence, and minimo is the
        // smallest code point that needs that length. A continuation byte in the lead position
        // falls through to the last branch.
        if ((c & 0xE0) == 0xC0) {
            largo = 2;
            cp = c & 0x1F;
            minimo = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            largo = 3;
            cp = c & 0x0F;
            minimo = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            largo = 4;
            cp = c & 0x07;
            minimo = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is not valid.
        if (i + largo > n)
            return false;
        for (int k = 1; k < largo; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits. For C3 B1 the lead gives 3, then 3 * 64 + 49 =
            // 241, which is U+00F1.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // C0 80, for example, decodes to 0, below the 0x80 a two-byte form must reach, so it is
        // refused as overlong.
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += largo;
    }
    return true;
}

}  // namespace

bool ContarArchivoAnexo2(const QString& ruta, ConteoAnexo2& conteo)
{
    conteo = {};
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        Err().fijar(ClaseError::Otro, f.errorString());
        return false;
    }
    // First pass: the lines, and whether the whole file is valid UTF-8.
    bool utf8 = true;
    // Kept as raw bytes, because whether the file is UTF-8 is known only after its last line has
    // been read.
    QByteArray ultima;
    bool alguna = false;
    while (!f.atEnd()) {
        QByteArray b = f.readLine();
        if (b.isEmpty() && f.error() != QFileDevice::NoError) {
            Err().fijar(ClaseError::Otro, f.errorString());
            return false;
        }
        // Blank and badly structured lines are counted too.
        ++conteo.lineas;
        // A line cut at its end keeps whole characters (lines end at a byte 0x0A).
        if (utf8)
            utf8 = utf8Valido(b);
        // Three tabs guarantee fields 0 to 3, which include the institution's code and name. The
        // last line that has them wins; when there is none, both values stay empty.
        if (b.count('\t') >= 3) {
            ultima = b;
            alguna = true;
        }
    }
    conteo.utf8 = utf8;
    if (alguna) {
        if (ultima.endsWith('\n'))
            ultima.chop(1);
        if (ultima.endsWith('\r'))
            ultima.chop(1);
        // The mark can be present only when the line kept is also the first of the file.
        if (conteo.utf8 && ultima.startsWith("\xEF\xBB\xBF"))
            ultima.remove(0, 3);
        const QStringList campos = (conteo.utf8 ? QString::fromUtf8(ultima) : desdeWindows1252(ultima)).split(u'\t');
        // A total import uses these two values to choose which earlier rows to delete: the code
        // for the staging table, the name for the error table.
        conteo.codigoIps = campos.value(2);
        conteo.nombreIps = campos.value(3);
    }
    return true;
}

// ------------------------------------------------------------------ merges

namespace {

// Field positions as in ColumnasAnexo2. Fields 70 and 109 are never written by a merge.
const int kTipoDoc = 4, kNumDoc = 5, kNombre1 = 6, kApellido1 = 8, kBlanco1 = 70, kBlanco2 = 109, kTipoEdad = 111;

// Doses fill positions 30 to 108 except 70, which lies inside that range but is not a dose.
bool esDosis(int i) { return (i >= 30 && i <= 108) && i != kBlanco1; }
bool seConserva(int i) { return i == kConsecutivo || i == kTipoDoc || i == kNumDoc || i == kBlanco1 || i == kBlanco2; }

bool fusionar(const QStringList& campos, bool reemplazar, Conexion& c, const QString& usuario)
{
    const QStringList& cols = ColumnasAnexo2();
    const QVariantList clave{usuario, campos.value(kTipoDoc), campos.value(kNumDoc)};
    const QString donde =
        QStringLiteral(" FROM AnexoTecnico_2_import WHERE STRGUI = ? AND TipoDocVacunado = ? AND NumDocVacunado = ?");
    // Tells a failed query from a search without result, since both come back with no row. A
    // missing row is a success with nothing to merge.
    bool ok = true;
    const std::optional<Fila> guardada =
        c.primeraFila(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + donde, clave, &ok);
    if (!ok)
        return false;
    if (!guardada)
        return true;
    QStringList asignaciones;
    QVariantList valores;
    const auto poner = [&](int i, const QVariant& v) {
        asignaciones << cols[i] + QStringLiteral(" = ?");
        valores << v;
    };
    // The age and its unit, fields 110 and 111, lie beyond this range and have their own rules
    // further down.
    for (int i = 1; i <= kBlanco2; ++i) {
        if (seConserva(i))
            continue;
        const QString& nuevo = campos[i];
        // The institution's code and name always come from the new line, so the SET list is never
        // empty. When replacing, every other field is overwritten, even by a blank, except a dose
        // whose stored value would be lost. When completing, only blank stored fields are filled,
        // and the first name and first surname are left alone even if blank. With a stored dose
        // and a blank new one, both modes therefore keep the stored dose.
        const bool guardadoVacio = guardada->esNulo(i) || vacio(guardada->texto(i));
        if (i == 2 || i == 3)
            poner(i, nuevo);
        else if (reemplazar)
            // A blank dose field never erases a stored date.
            (esDosis(i) && vacio(nuevo) && !guardadoVacio) ? void() : poner(i, nuevo);
        else if (i != kNombre1 && i != kApellido1 && guardadoVacio)
            poner(i, nuevo);
    }
    // Replacing takes the age as it comes, Null included. Completing fills the age only where it
    // is Null, and changes the unit only where the stored one is "0".
    if (reemplazar) {
        poner(kEdad, enteroONulo(campos[kEdad]));
        poner(kTipoEdad, campos[kTipoEdad]);
    } else {
        if (guardada->esNulo(kEdad))
            poner(kEdad, enteroONulo(campos[kEdad]));
        if (!guardada->esNulo(kTipoEdad) && guardada->texto(kTipoEdad) == QLatin1String("0"))
            poner(kTipoEdad, campos[kTipoEdad]);
    }
    // The key goes after the assigned values because the WHERE placeholders follow those of SET.
    valores += clave;
    return c.ejecutar(QStringLiteral("UPDATE AnexoTecnico_2_import SET ") + asignaciones.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE STRGUI = ? AND TipoDocVacunado = ? AND NumDocVacunado = ?"),
                      valores);
}

}  // namespace

bool Complementar_Anexo2(const QStringList& campos, Conexion& c, const QString& usuario)
{
    ubicacionFallo() = QStringLiteral("frmImportarAnexo2(Complementar_Anexo2)");
    // fusionar indexes the fields directly up to the last one, so a shorter list is turned away
    // here.
    return campos.size() >= kCamposAnexo2 && fusionar(campos, false, c, usuario);
}

bool Reemplazar_Anexo2(const QStringList& campos, Conexion& c, const QString& usuario)
{
    ubicacionFallo() = QStringLiteral("frmImportarAnexo2(Reemplazar_Anexo2)");
    return campos.size() >= kCamposAnexo2 && fusionar(campos, true, c, usuario);
}

QString UbicacionFalloAnexo2() { return ubicacionFallo(); }

// ------------------------------------------------------------------ the import

namespace {

// The reject row of a line: badly structured, or a person already loaded.
QVariantList filaRechazo(const QStringList& campos, const QString& linea, const QString& descripcion, bool existente,
                         const QString& usuario)
{
    const QString dptoMpio = campos.value(1);
    // For a person already loaded, a missing age is written as 0; for a badly structured line it
    // stays Null.
    QVariant edad = enteroONulo(campos.value(kEdad));
    if (existente && edad.isNull())
        edad = 0;
    // A line with three fields or fewer has no institution name, so the start of its text, up to
    // 50 characters, takes that place and helps to find the line in the file. The type and number
    // are filled only for an existing person.
    const QString ips = campos.size() > 3 ? campos[3] : linea.left(50);
    return filaError(ips, existente ? campos.value(kTipoDoc) : QString(), existente ? campos.value(kNumDoc) : QString(),
                     descripcion, edad, campos.value(kTipoEdad), dptoMpio.left(2), dptoMpio.mid(2, 3),
                     campos.value(12), campos.value(13), campos.value(14), usuario);
}

}  // namespace

// Accepted lines per batch.
constexpr int kLoteImportacion = 1000;

bool ImportarAnexo2(const PeticionImportacionAnexo2& p, ResultadoImportacionAnexo2& r, const AvisosImportacion& avisos,
                    Conexion& c, const QString& usuario)
{
    // The encoding and institution come from p.conteo, so the same file must have been counted
    // before. Each early return leaves the transaction unconfirmed.
    r = {};
    const QString enImportar = QStringLiteral("frmImportarAnexo2(cmdImportar)");
    ubicacionFallo() = enImportar;
    LectorAnexo2 lector;
    if (!lector.abrir(p.ruta, p.conteo.utf8))
        return false;
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    // This has to run before the staged keys are read, so that the persons it removes count as
    // new. Rows staged for other institutions stay, and a line of this file can still match one of
    // them.
    if (p.total && (!c.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2_import WHERE CodigoIps = ? AND STRGUI = ?"),
                                {p.conteo.codigoIps, usuario}) ||
                    !c.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2_Err_import WHERE STRGUI = ? AND NombreIps = ?"),
                                {usuario, p.conteo.nombreIps})))
        return false;

    // A person counts as already present when the user has staged the same type and
    // number (the table's unique key), an earlier line of this file included. The
    // user's keys are read once; lines then go to the database in batches (one
    // prepared insert stepped per row, COPY on the server), and the lines of a
    // batch are settled in file order: its new persons first, then the merges and
    // reject rows, so a merge always finds the row it completes.
    QSet<QPair<QString, QString>> presentes;
    if (!c.recorrerCursor(QStringLiteral("SELECT TipoDocVacunado, NumDocVacunado FROM AnexoTecnico_2_import WHERE "
                                         "STRGUI = ?"),
                          {usuario}, [&](const FilaCursor& f) {
                              presentes.insert({f.texto(0), f.texto(1)});
                              return true;
                          }))
        return false;
    // A new person's line goes to the bulk path as its UTF-8 bytes, field by field,
    // with its two numbers read once; the others keep their text for the merge or
    // the reject row, which read the line's fields again.
    struct Pendiente {
        EstadoLinea estado = EstadoLinea::Aceptada;
        bool nueva = false;
        QString texto;  // not new
        QString razon;  // rejected
        QByteArray utf8;  // new
        std::optional<int> consecutivo, edad;
    };
    QList<Pendiente> lote;
    int aceptadas = 0;
    const QStringList columnas = ColumnasAnexo2() + QStringList{QStringLiteral("STRGUI")};
    const QByteArray usuarioUtf8 = usuario.toUtf8();
    // Settles one batch: loads the new persons, then goes through all its lines in file order to
    // count, merge or reject them, and writes the reject rows last.
    const auto vaciarLote = [&]() -> bool {
        qsizetype k = 0;
        // Supplies one row per call and returns false when no new line is left. The index k lives
        // outside it and keeps its place between calls.
        const auto nuevas = [&](FilaCarga& f) {
            while (k < lote.size() && !lote[k].nueva)
                ++k;
            if (k == lote.size())
                return false;
            const Pendiente& q = lote[k++];
            const char* p = q.utf8.constData();
            const char* const fin = p + q.utf8.size();
            // A tab byte never occurs inside a UTF-8 multibyte character, so cutting the bytes
            // here gives the same fields that partir found in the text. The last field ends at
            // fin, and fields beyond the expected number are ignored.
            for (int i = 0; i < kCamposAnexo2; ++i) {
                const char* tab = static_cast<const char*>(std::memchr(p, '\t', size_t(fin - p)));
                const char* const hasta = tab ? tab : fin;
                if (i == kConsecutivo || i == kEdad) {
                    const std::optional<int>& n = i == kConsecutivo ? q.consecutivo : q.edad;
                    n ? f.entero(*n) : f.nulo();
                } else {
                    f.texto(QByteArrayView(p, hasta - p));
                }
                p = tab ? tab + 1 : fin;
            }
            // The user closes the row, matching STRGUI at the end of columnas.
            f.texto(usuarioUtf8);
            return true;
        };
        if (std::any_of(lote.cbegin(), lote.cend(), [](const Pendiente& q) { return q.nueva; }) &&
            !c.cargarFilas(kStaging, columnas, nuevas))
            return false;
        QList<QVariantList> rechazos;
        for (const Pendiente& q : lote) {
            if (q.estado == EstadoLinea::Rechazada) {
                rechazos << filaRechazo(q.texto.split(u'\t'), q.texto, q.razon, false, usuario);
                continue;
            }
            if (q.nueva) {
                // Counted once the bulk load has succeeded. A row that the final checks then
                // remove remains in this count.
                ++r.cargadas;
                continue;
            }
            ++r.existentes;
            const QStringList campos = LeerLineaAnexo2(q.texto).campos;
            // Stays true for Rechazar, which only adds an error row and leaves the stored person
            // as it was.
            bool hecho = true;
            switch (p.accion) {
            case AccionAnexo2::Complementar: hecho = Complementar_Anexo2(campos, c, usuario); break;
            case AccionAnexo2::Reemplazar: hecho = Reemplazar_Anexo2(campos, c, usuario); break;
            case AccionAnexo2::Rechazar:
                rechazos << filaRechazo(campos, q.texto, QStringLiteral("Usuario ya existe"), true, usuario);
                break;
            }
            if (!hecho)
                return false;
            // The merge functions put their own name in the shared place, so it is set back before
            // the next line.
            ubicacionFallo() = enImportar;
        }
        lote.clear();
        aceptadas = 0;
        return escribirErrores(c, rechazos);
    };
    QString texto;
    CamposLinea campos;
    // A blank line counts as read and is reported to alLeer, but never enters the batch.
    while (lector.siguiente(texto)) {
        ++r.leidas;
        if (avisos.alLeer)
            avisos.alLeer(r.leidas);
        if (enBlanco(texto)) {
            ++r.enBlanco;
            continue;
        }
        // The fields are views into texto, which the next read overwrites, so whatever the batch
        // needs later is copied into q.
        partir(texto, campos);
        Pendiente q;
        q.razon = razonRechazo(campos);
        if (!q.razon.isEmpty()) {
            ++r.estructura;
            q.estado = EstadoLinea::Rechazada;
            q.texto = texto;
        } else {
            ++aceptadas;
            // The key is the exact text of the type and number, untrimmed. Adding it at once makes
            // a second line for the same person in this file go to the merge or the reject row,
            // not to a second insert.
            QPair<QString, QString> clave{campos.v[kTipoDoc].toString(), campos.v[kNumDoc].toString()};
            q.nueva = !presentes.contains(clave);
            if (q.nueva) {
                presentes.insert(std::move(clave));
                q.utf8 = texto.toUtf8();
                q.consecutivo = entero(campos.v[kConsecutivo]);
                q.edad = entero(campos.v[kEdad]);
            } else {
                q.texto = texto;
            }
        }
        lote.append(std::move(q));
        // The batch is settled at 1000 accepted lines or at 4000 of any kind. The second limit
        // bounds the memory used by a file made mostly of rejected lines, which never raise
        // aceptadas.
        if ((aceptadas >= kLoteImportacion || lote.size() >= 4 * kLoteImportacion) && !vaciarLote())
            return false;
    }
    if (!vaciarLote())
        return false;
    // The loop also ends on a read failure. Without this test a file read only in part would be
    // checked and confirmed as if it were complete.
    if (lector.fallo())
        return false;
    if (avisos.alVerificar)
        avisos.alVerificar();
    // The checks cover all the rows the user has staged, including those from earlier imports.
    ubicacionFallo() = QStringLiteral("ModUsrVacunacion(Guardar_Inconsistencias_Anexo2)");
    if (!ModUsrVacunacion::Guardar_Inconsistencias_Importacion(c, usuario))
        return false;
    ubicacionFallo() = enImportar;
    return tx.confirmar();
}

// ------------------------------------------------------------------ work tables

namespace {

bool hacerTabla(Conexion& c, const QString& usuario, const QString& tabla, const QString& columnas,
                const char* maker)
{
    ubicacionFallo() = QStringLiteral("ModImportacion(%1)").arg(QLatin1String(maker));
    if (c.existeTabla(tabla)) {
        ColumnasResultado forma;
        // The condition is never true, so the query gives the column names without reading a row.
        if (!c.columnasDe(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), {}, forma))
            return false;
        const bool conUsuario = std::any_of(forma.begin(), forma.end(), [](const ColumnaResultado& col) {
            return col.nombre.compare(QLatin1String("strGUI"), Qt::CaseInsensitive) == 0;
        });
        // A table of the old layout, without the user's column, is made again.
        if (!conUsuario && !c.eliminarTablaSiExiste(tabla))
            return false;
    }
    // Covers both a table that never existed and one of the old layout just dropped.
    if (!c.existeTabla(tabla) &&
        !c.ejecutar(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" (") + columnas +
                    QStringLiteral(", strGUI VARCHAR(50))")))
        return false;
    registrarTablaTrabajo(tabla);
    // Leaves the work table empty for this user on every call and keeps the rows of the others.
    return c.ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE strGUI = ?"), {usuario});
}

const QString kColumnasErroresTmp = QStringLiteral(
    "NombreIps VARCHAR(50),TipoDocVacunado VARCHAR(2),NumDocVacunado VARCHAR(20),EDAD INT, TIPOEDAD VARCHAR(1), "
    "DescripcionError VARCHAR(200)");

}  // namespace

bool Crear_tmpDupli(Conexion& c, const QString& usuario)
{
    return hacerTabla(c, usuario, QStringLiteral("tmp_Dupli"),
                      QStringLiteral("APELLIDO1 VARCHAR(50),APELLIDO2 VARCHAR(50),NOMBRE1 VARCHAR(50),NOMBRE2 "
                                     "VARCHAR(50), FECHA_NAC VARCHAR(50), CANT INTEGER"),
                      "Crear_tmpDupli");
}

bool Crear_tmpUsrsSinHistoria(Conexion& c, const QString& usuario)
{
    return hacerTabla(c, usuario, QStringLiteral("tmpUsrsSinHistoria"),
                      QStringLiteral("Consecutivo INT,CodigoIps VARCHAR(12),NombreIps VARCHAR(50),TipoDocVacunado "
                                     "VARCHAR(2),NumDocVacunado VARCHAR(20),Apellido1Vacunado VARCHAR(50),"
                                     "Apellido2Vacunado VARCHAR(50),Nombre1Vacunado VARCHAR(50),Nombre2Vacunado "
                                     "VARCHAR(50),FechaNacVacunado VARCHAR(10),SexoVacunado VARCHAR(1),"
                                     "BarrioResidenciaVacunado VARCHAR(50),DirResidenciaVacunado VARCHAR(40),"
                                     "TelefonoVacunadoContacto VARCHAR(10),CelularVacunadoContacto VARCHAR(10)"),
                      "Crear_tmpUsrsSinHistoria");
}

bool Crear_tmpAnexos2FechaVacMenorFechaNac(Conexion& c, const QString& usuario)
{
    return hacerTabla(c, usuario, QStringLiteral("tmpAnexos2FechaVacMenorFechaNac"), kColumnasErroresTmp,
                      "Crear_tmpAnexos2FechaVacMenorFechaNac");
}

bool Crear_tmpAnexos2_RechazadosImportacion(Conexion& c, const QString& usuario)
{
    return hacerTabla(c, usuario, QStringLiteral("tmpAnexos2RechazadosImportacion"), kColumnasErroresTmp,
                      "Crear_tmpAnexos2_RechazadosImportacion");
}

// ------------------------------------------------------------------ inconsistency lists

using ModUsrVacunacion::CondicionSql;

namespace {

// Used both as the target list and as the SELECT list when the work table is filled, so each name
// must exist in the Anexo table and in tmpUsrsSinHistoria.
const char* const kColumnasSinHistoria =
    "Consecutivo,CodigoIps,NombreIps,TipoDocVacunado,NumDocVacunado,Apellido1Vacunado,Apellido2Vacunado,"
    "Nombre1Vacunado,Nombre2Vacunado,FechaNacVacunado,SexoVacunado,BarrioResidenciaVacunado,DirResidenciaVacunado,"
    "TelefonoVacunadoContacto,CelularVacunadoContacto";

QString tablaAnexo(bool importado) { return importado ? kStaging : QStringLiteral("AnexoTecnico_2"); }

}  // namespace

CondicionSql ConsultaConteoAnexo2(bool importado, const QString& codIps)
{
    CondicionSql c;
    c.texto = QStringLiteral("SELECT COUNT(Apellido1Vacunado) AS TotRegs FROM ") + tablaAnexo(importado);
    // An empty code counts the rows of every institution. COUNT on a column leaves out the rows
    // where the first surname is Null.
    if (!codIps.isEmpty()) {
        c.texto += QStringLiteral(" WHERE CodigoIps = ?");
        c.valores << codIps;
    }
    return c;
}

CondicionSql ConsultaInconsistenciasAnexo2(TipoInconsistencia tipo, bool importado, const QString& codIps,
                                           const QString& nombreIps, const QString& usuario)
{
    CondicionSql c;
    const QString errores = importado ? kErrores : ModUsrVacunacion::kTablaErroresAnexo;
    switch (tipo) {
    case TipoInconsistencia::Duplicados: {
        const QString grupo = QStringLiteral(
            "Apellido1Vacunado, Apellido2Vacunado, Nombre1Vacunado, Nombre2Vacunado, FechaNacVacunado");
        // LlenarTablaInconsistencias reads these aliases by name, so they must change together.
        // The count skips a Null first surname, so a group without one has a count of 0 and is not
        // listed.
        c.texto = QStringLiteral("SELECT Apellido1Vacunado AS Apellido1, Apellido2Vacunado AS Apellido2, "
                                 "Nombre1Vacunado AS Nombre1, Nombre2Vacunado AS Nombre2, FechaNacVacunado AS "
                                 "FechaNac, COUNT(Apellido1Vacunado) AS REGS FROM ") +
                  tablaAnexo(importado);
        if (!codIps.isEmpty()) {
            c.texto += QStringLiteral(" WHERE CodigoIps = ?");
            c.valores << codIps;
        }
        c.texto += QStringLiteral(" GROUP BY ") + grupo +
                   QStringLiteral(" HAVING COUNT(Apellido1Vacunado) >= 2 ORDER BY ") + grupo;
        break;
    }
    case TipoInconsistencia::SinHistoria: {
        // All the dose columns are joined with AND, so a single dose date is enough to keep a
        // person out of this list.
        QStringList vacias;
        for (const QString& d : ModUsrVacunacion::ColumnasDosisAnexo2())
            vacias << QStringLiteral("TRIM(") + d + QStringLiteral(") = ''");
        c.texto = QStringLiteral("SELECT ") + QLatin1String(kColumnasSinHistoria) + QStringLiteral(" FROM ") +
                  tablaAnexo(importado) + QStringLiteral(" WHERE ") + vacias.join(QStringLiteral(" AND "));
        if (!codIps.isEmpty()) {
            c.texto += QStringLiteral(" AND CodigoIps = ?");
            c.valores << codIps;
        }
        break;
    }
    case TipoInconsistencia::FechaAntesNacimiento:
        c.texto = QStringLiteral("SELECT NombreIps, TipoDocVacunado AS TipoDoc, NumDocVacunado AS NumDoc, EDAD, "
                                 "TIPOEDAD, DescripcionError AS DescripcionInconsistencia FROM ") +
                  errores + QStringLiteral(" WHERE ");
        // The user is a condition only for the import's error table.
        if (importado) {
            c.texto += QStringLiteral("STRGUI = ? AND ");
            c.valores << usuario;
        }
        // Rows are recognised by how their error text ends, so this pattern depends on the wording
        // of the message written by the date check.
        c.texto += QStringLiteral("DescripcionError LIKE '%< la fecha de nacimiento'");
        break;
    case TipoInconsistencia::Rechazados:
        c.texto = QStringLiteral("SELECT NombreIps AS Institucion, TipoDocVacunado AS TipoDoc, NumDocVacunado AS "
                                 "NumDoc, EDAD, TIPOEDAD, DescripcionError AS DescripcionInconsistencia FROM ") +
                  kErrores + QStringLiteral(" WHERE STRGUI = ? AND NombreIps = ?");
        // The institution is matched by name because the error table has no column for its code.
        // This case reads the import's error table whatever `importado` says.
        c.valores << usuario << nombreIps;
        break;
    }
    return c;
}

CondicionSql DetallesDuplicadoAnexo2(const QStringList& claves)
{
    // Leaves out the five columns that form the search key, whose values the caller already has,
    // and DptoMpioIps.
    static const QStringList excluidas{QStringLiteral("DptoMpioIps"), QStringLiteral("Nombre1Vacunado"),
                                       QStringLiteral("Nombre2Vacunado"), QStringLiteral("Apellido1Vacunado"),
                                       QStringLiteral("Apellido2Vacunado"), QStringLiteral("FechaNacVacunado")};
    QStringList columnas;
    for (const QString& c : ColumnasAnexo2())
        if (!excluidas.contains(c))
            columnas << c;
    // `claves` must hold its values in this order: both surnames, both names, birth date. A value
    // missing at the end counts as blank.
    const QStringList clave{QStringLiteral("Apellido1Vacunado"), QStringLiteral("Apellido2Vacunado"),
                            QStringLiteral("Nombre1Vacunado"), QStringLiteral("Nombre2Vacunado"),
                            QStringLiteral("FechaNacVacunado")};
    CondicionSql c;
    QStringList condiciones;
    for (int i = 0; i < clave.size(); ++i) {
        const QString v = claves.value(i);
        // A comparison with = never matches Null, so a blank key value looks for Null and blank
        // text alike. Only the other values are bound, in the order of their placeholders.
        if (vacio(v)) {
            condiciones << QStringLiteral("COALESCE(TRIM(") + clave[i] + QStringLiteral("), '') = ''");
        } else {
            condiciones << clave[i] + QStringLiteral(" = ?");
            c.valores << v;
        }
    }
    c.texto = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM AnexoTecnico_2_import WHERE ") + condiciones.join(QStringLiteral(" AND "));
    return c;
}

bool LlenarTablaInconsistencias(TipoInconsistencia tipo, const CondicionSql& lista, Conexion& c,
                                const QString& usuario)
{
    // `lista` has to be the query built for the same `tipo`, since each INSERT below expects that
    // query's column names or order. Preparing the work table is part of the same transaction as
    // filling it.
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    QString insertar;
    switch (tipo) {
    case TipoInconsistencia::Duplicados:
        if (!Crear_tmpDupli(c, usuario))
            return false;
        insertar = QStringLiteral("INSERT INTO tmp_Dupli (APELLIDO1, APELLIDO2, NOMBRE1, NOMBRE2, FECHA_NAC, CANT, "
                                  "strGUI) SELECT Apellido1, Apellido2, Nombre1, Nombre2, FechaNac, REGS, ? FROM (");
        break;
    case TipoInconsistencia::SinHistoria:
        if (!Crear_tmpUsrsSinHistoria(c, usuario))
            return false;
        insertar = QStringLiteral("INSERT INTO tmpUsrsSinHistoria (") + QLatin1String(kColumnasSinHistoria) +
                   QStringLiteral(", strGUI) SELECT ") + QLatin1String(kColumnasSinHistoria) +
                   QStringLiteral(", ? FROM (");
        break;
    case TipoInconsistencia::FechaAntesNacimiento:
    case TipoInconsistencia::Rechazados: {
        const QString tabla = tipo == TipoInconsistencia::Rechazados ? QStringLiteral("tmpAnexos2RechazadosImportacion")
                                                                     : QStringLiteral("tmpAnexos2FechaVacMenorFechaNac");
        if (!(tipo == TipoInconsistencia::Rechazados ? Crear_tmpAnexos2_RechazadosImportacion(c, usuario)
                                                      : Crear_tmpAnexos2FechaVacMenorFechaNac(c, usuario)))
            return false;
        // l.* copies by position, so both list queries must return institution, type, number, age,
        // unit and description in exactly this order.
        insertar = QStringLiteral("INSERT INTO ") + tabla +
                   QStringLiteral(" (NombreIps, TipoDocVacunado, NumDocVacunado, EDAD, TIPOEDAD, DescripcionError, "
                                  "strGUI) SELECT l.*, ? FROM (");
        break;
    }
    }
    // The user is bound first because its placeholder stands in the outer SELECT, ahead of those
    // inside the list query.
    return c.ejecutar(insertar + lista.texto + QStringLiteral(") l"), QVariantList{usuario} + lista.valores) &&
           tx.confirmar();
}

bool IPS_Importadas(QStringList& nombres)
{
    ubicacionFallo() = QStringLiteral("ModImportacion(CargarIPS_Importadas)");
    // Names are added to what `nombres` already holds, each one once thanks to the GROUP BY.
    return gConexion.recorrerCursor(
        QStringLiteral("SELECT NombreIps FROM AnexoTecnico_2_import WHERE NombreIps IS NOT NULL GROUP BY NombreIps"),
        {}, [&](const FilaCursor& f) {
            nombres.append(f.texto(0));
            return true;
        });
}

}  // namespace ModImportacion

}  // namespace vk
