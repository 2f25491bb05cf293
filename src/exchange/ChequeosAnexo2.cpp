/*
 * Checks persons and doses for the Anexo 2 report and records what fails as findings. The age text
 * chosen by the user becomes an SQL condition, through the table of bands or as a single age; the
 * checks of documents and dates work on plain text. Findings are written one at a time, gathered
 * and written in bulk, or produced directly by one statement per rule over the registry. These
 * ways share the building of the row and the test for an existing finding, so they have to cut and
 * compare texts alike. Findings of an import go to a separate table, tagged with the user.
 */
#include "ChequeosAnexo2.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "ImportacionAnexo2.h"
#include "ModUsrVacunacion.h"
#include "TablasTrabajo.h"

#include <QVarLengthArray>

namespace vk::ModUsrVacunacion {

// The unit is '1' for years, '2' for months and '3' for days. The names are lookup keys, so
// changing one changes what BuscarBandaAnexo accepts. The limit kind decides which ages count: the
// first band uses neither of its ages, the last one ignores its 200, and the others include both
// ends. Rows must fill the declared size, since a missing one would be left with a null name.
const BandaEdadAnexo kBandasEdadAnexo[kNumBandasEdadAnexo] = {
    {"Recien nacidos (<=29 dias)", 0, 29, '3', LimiteBanda::SoloUnidad},
    {"Menores 1 año (1 a 11 meses)", 1, 11, '2', LimiteBanda::Rango},
    {"Niños y niñas (1 a 2 años)", 1, 2, '1', LimiteBanda::Rango},
    {"Niños y niñas (3 a 4 años)", 3, 4, '1', LimiteBanda::Rango},
    {"Niños y niñas (5 a 6 años)", 5, 6, '1', LimiteBanda::Rango},
    {"Niños y niñas (7 a 8 años)", 7, 8, '1', LimiteBanda::Rango},
    {"Niños y niñas (9 a 10 años)", 9, 10, '1', LimiteBanda::Rango},
    {"Niños y niñas (11 a 12 años)", 11, 12, '1', LimiteBanda::Rango},
    {"Niños y niñas (13 a 14 años)", 13, 14, '1', LimiteBanda::Rango},
    {"Niños y niñas (15 a 17 años)", 15, 17, '1', LimiteBanda::Rango},
    {"Adultos (18 a 22 años)", 18, 22, '1', LimiteBanda::Rango},
    {"Adultos (23 a 27 años)", 23, 27, '1', LimiteBanda::Rango},
    {"Adultos (28 a 32 años)", 28, 32, '1', LimiteBanda::Rango},
    {"Adultos (33 a 37 años)", 33, 37, '1', LimiteBanda::Rango},
    {"Adultos (38 a 42 años)", 38, 42, '1', LimiteBanda::Rango},
    {"Adultos (43 a 47 años)", 43, 47, '1', LimiteBanda::Rango},
    {"Adultos (48 a 52 años)", 48, 52, '1', LimiteBanda::Rango},
    {"Adultos (53 a 57 años)", 53, 57, '1', LimiteBanda::Rango},
    {"Adultos (58 a 62 años)", 58, 62, '1', LimiteBanda::Rango},
    {"Adultos (63 a 67 años)", 63, 67, '1', LimiteBanda::Rango},
    {"Adultos (68 a 72 años)", 68, 72, '1', LimiteBanda::Rango},
    {"Adultos (73 a 77 años)", 73, 77, '1', LimiteBanda::Rango},
    {"Adultos (78 a 82 años)", 78, 82, '1', LimiteBanda::Rango},
    {"Adultos (83 a 87 años)", 83, 87, '1', LimiteBanda::Rango},
    {"Adultos (>=88 años)", 88, 200, '1', LimiteBanda::Desde},
};

// The names hold accented letters and ñ as UTF-8 bytes, so they have to be decoded as such to
// equal the texts they are compared with.
QString NombreBanda(const BandaEdadAnexo& b) { return QString::fromUtf8(b.nombre); }

const BandaEdadAnexo* BuscarBandaAnexo(const QString& nombre)
{
    // The whole name must match, case and accents included. The pointer leads into the constant
    // table, so the caller neither frees nor changes it. Null means the text is no band, and the
    // filter then tries it as a single age.
    for (const BandaEdadAnexo& b : kBandasEdadAnexo)
        if (NombreBanda(b) == nombre)
            return &b;
    return nullptr;
}

std::optional<EdadSimpleAnexo> LeerEdadSimpleAnexo(const QString& texto)
{
    // One or two digits for days and months, one to three for years, then a blank
    // and the unit word.
    struct Forma {
        QChar letra;
        int maxDigitos;
        const char* unidad;
    };
    const Forma formas[] = {{u'D', 2, "3"}, {u'M', 2, "2"}, {u'A', 3, "1"}};
    for (const Forma& f : formas)
        for (int digitos = 1; digitos <= f.maxDigitos; ++digitos) {
            // The length is tested first so that the two index reads stay inside the text. For "12
            // Meses", one digit fails because position 1 holds '2'; with two digits the blank is
            // at 2 and 'M' at 3, giving 12 with unit "2". Only the first letter of the unit is
            // compared, as a capital.
            if (texto.size() < digitos + 2 || texto[digitos] != u' ' || texto[digitos + 1] != f.letra)
                continue;
            const QString valor = texto.left(digitos);
            // Needed because toInt would also accept a sign: "-5 M" has its blank and letter in
            // the right places for two digits.
            if (!SoloDigitos(valor))
                continue;
            return EdadSimpleAnexo{valor.toInt(), QString::fromLatin1(f.unidad)};
        }
    return std::nullopt;
}

CondicionSql FiltroGrupoEdadAnexo2(const QString& textoEdad, const QString& codDepto, const QString& codMpio,
                                   const QString& codRegimen, const QString& codEPS, int codEtnia)
{
    // Text and values are built side by side: each added "?" is followed by its value, so the
    // order of c.valores is that of the placeholders. The text starts with " AND", or is empty
    // when nothing restricts the query, and is meant to follow an existing condition.
    CondicionSql c;
    if (const BandaEdadAnexo* b = BuscarBandaAnexo(textoEdad)) {
        switch (b->limite) {
        case LimiteBanda::SoloUnidad:
            // Any age in days belongs to this band, whatever its number.
            c.texto = QStringLiteral(" AND (strUnidadMediEdad = '%1')").arg(QLatin1Char(b->unidad));
            break;
        case LimiteBanda::Desde:
            c.texto = QStringLiteral(" AND (intValorEdad >=%1 AND strUnidadMediEdad = '%2')")
                          .arg(b->edadIni)
                          .arg(QLatin1Char(b->unidad));
            break;
        case LimiteBanda::Rango:
            // Both ends are included: the band of 3 to 4 years gives intValorEdad >=3 and <=4 with
            // unit '1', so a child of 3 months, stored with unit '2', stays out.
            c.texto = QStringLiteral(" AND (intValorEdad >=%1 and intValorEdad <=%2 AND strUnidadMediEdad = '%3')")
                          .arg(b->edadIni)
                          .arg(b->edadFin)
                          .arg(QLatin1Char(b->unidad));
            break;
        }
    } else if (const auto e = LeerEdadSimpleAnexo(textoEdad)) {
        // The value is a whole number read from the text and the unit one of three
        // constants: both are written into the statement as the program's own.
        c.texto = QStringLiteral(" AND (intValorEdad =%1 AND strUnidadMediEdad = '%2')").arg(e->valor).arg(e->unidad);
    }
    // A text that is neither a band nor a single age adds no age condition, so all ages pass from
    // here on. The municipality is used only along with its department; given alone it is ignored.
    if (!codDepto.isEmpty()) {
        c.texto += QStringLiteral(" AND tblUsuarios.strCodDepto = ?");
        c.valores << codDepto;
        if (!codMpio.isEmpty()) {
            c.texto += QStringLiteral(" AND tblUsuarios.strCodMpio = ?");
            c.valores << codMpio;
        }
    }
    // The insurer depends on the regime in the same way: without a regime its code is not applied.
    if (!codRegimen.isEmpty()) {
        c.texto += QStringLiteral(" AND tblUsuarios.strCodTipoUsr = ?");
        c.valores << codRegimen;
        if (!codEPS.isEmpty()) {
            c.texto += QStringLiteral(" AND tblUsuarios.strCodadmin = ?");
            c.valores << codEPS;
        }
    }
    // 0 stands for no restriction by ethnicity, so this filter cannot select the persons stored
    // with 0.
    if (codEtnia != 0) {
        c.texto += QStringLiteral(" AND tblUsuarios.strCodEtnia = ?");
        c.valores << codEtnia;
    }
    return c;
}

namespace {

bool soloDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    // Compares with '0' to '9' directly, because QChar::isDigit would also accept the digits of
    // other scripts. Signs, blanks and the empty text are refused as well.
    for (QChar ch : texto)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

}  // namespace

bool SoloDigitos(const QString& texto) { return soloDigitos(texto); }

QString ChequeoDocumentoAnexo2(const QString& tipoDoc, const QString& numDoc)
{
    // Runs before the length rules and applies to each document type, so a number with a letter
    // gets this message even when its length is wrong too. The first failed rule decides the text,
    // and an empty result means the document passed.
    if (!SoloDigitos(numDoc))
        return QStringLiteral("Numero de identificacion contiene letras");
    const auto n = numDoc.size();
    if (tipoDoc == QLatin1String("RC") && n != 8 && n != 10 && n != 11)
        return QStringLiteral("Longitud del numero de documento incorrecto para RC (Debe ser de 8, 10, 11)");
    // The lengths have a gap: 3 to 8 digits and 10 digits pass, 9 digits do not.
    if (tipoDoc == QLatin1String("CC") && !((n >= 3 && n <= 8) || n == 10))
        return QStringLiteral("Longitud del numero de documento incorrecto para CC (Debe ser de 3 a 8 o 10)");
    if (tipoDoc == QLatin1String("CE") && n != 6)
        return QStringLiteral("Longitud del numero de documento incorrecto para CE (Debe ser de 6)");
    if (tipoDoc == QLatin1String("CN") && (n < 8 || n > 11))
        return QStringLiteral("Longitud del numero de documento incorrecto para CN (Debe ser de 8 a 11)");
    if (tipoDoc == QLatin1String("PA") && n != 16)
        return QStringLiteral("Longitud del numero de documento incorrecto para PA (Debe ser de 16)");
    if (tipoDoc == QLatin1String("TI") && (n < 10 || n > 11))
        return QStringLiteral("Longitud del numero de documento incorrecto TI (Debe ser de 10 a 11)");
    // Also reached by types without a length rule, which therefore only need a number made of
    // digits.
    return {};
}

QString FechaAnexoDesdeRegistro(const QString& fecha)
{
    // Turns "2024/03/05" into "05-03-2024" by fixed positions. An empty text gives "--", which
    // FechaAnexoBienFormada refuses for its length.
    return fecha.mid(8, 2) + QLatin1Char('-') + fecha.mid(5, 2) + QLatin1Char('-') + fecha.left(4);
}

bool FechaAnexoBienFormada(const QString& fecha)
{
    // The length test has to come first, since it makes the reads at positions 2 and 5 valid.
    // Texts longer than 10 characters are accepted, and what follows the month is not examined.
    if (fecha.size() < 10 || fecha[2] != u'-' || fecha[5] != u'-')
        return false;
    // Read in place: the check runs on every date of every staged row.
    const QStringView dia = QStringView(fecha).left(2);
    const QStringView mes = QStringView(fecha).mid(3, 2);
    // A day or month that is not made of digits does not read as a number at all.
    return soloDigitos(dia) && soloDigitos(mes) && dia.toInt() <= 31 && mes.toInt() <= 12;
}

bool FechaAnexoAnterior(const QString& fecha, const QString& fechaNacimiento)
{
    // Each date as year/month/day, put together on the stack.
    using Texto = QVarLengthArray<QChar, 16>;
    // Reorders dd-MM-yyyy so that comparing characters equals comparing dates: as written,
    // "05-03-2024" would sort before "10-01-2024", while 2024/03/05 rightly sorts after
    // 2024/01/10. The ten characters fit the 16 reserved, so nothing is allocated.
    const auto amd = [](QStringView f, Texto& t) {
        const QStringView ano = f.mid(6, 4), mes = f.mid(3, 2), dia = f.left(2);
        t.append(ano.data(), ano.size());
        t.append(QLatin1Char('/'));
        t.append(mes.data(), mes.size());
        t.append(QLatin1Char('/'));
        t.append(dia.data(), dia.size());
        return QStringView(t.constData(), t.size());
    };
    // The lambda returns views into these two buffers, so they must be separate and outlive the
    // comparison. It is strict: a dose on the day of birth is not earlier.
    Texto a, b;
    return amd(fecha, a) < amd(fechaNacimiento, b);
}

QString MensajeFormatoFechaAnexo(const QString& columna)
{
    // The wording is more than display: findings are recognised as already recorded by their
    // description, so a changed text would let an old finding be recorded a second time.
    return QStringLiteral("Formato campo fecha ") + columna +
           QStringLiteral(" incorrecto o longitud < 10 o dia > 31 o mes > 12");
}

QString MensajeFechaAntesDeNacimiento(const QString& columna)
{
    return QStringLiteral("Fecha de vacuna ") + columna + QStringLiteral(" < la fecha de nacimiento");
}

const QStringList& ColumnasDosisAnexo2()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole
    // program. The schema's order is preserved; only names beginning with BLANCO are dropped.
    static const QStringList l = [] {
        QStringList r;
        for (const QString& c : esquema::columnasDosisAnexo())
            if (!c.startsWith(QLatin1String("BLANCO")))
                r.append(c);
        return r;
    }();
    return l;
}

int AnchoColumna(const QString& tabla, const QString& columna)
{
    // 0 means there is no width to apply: the table or the column is unknown, or the column does
    // not hold text. Callers must not read it as a width of zero characters.
    const Tabla* t = buscarTabla(tabla);
    const Columna* c = t ? t->columna(columna) : nullptr;
    return c && c->tipo == TipoColumna::Texto ? c->largo : 0;
}

namespace {

QString cortar(const QString& tabla, const QString& columna, const QString& valor)
{
    // Cuts a text to its column. Besides making it fit, this keeps the duplicate test working,
    // since a full description would never equal the shortened one already stored.
    const int ancho = AnchoColumna(tabla, columna);
    return ancho > 0 && valor.size() > ancho ? valor.left(ancho) : valor;
}

QVariant enteroONulo(const QVariant& v)
{
    // Gives back a null of integer type instead of an untyped one. The value is read through its
    // text, so " 12 " becomes 12, while a text that is not a whole number, or one outside the
    // range of int, becomes NULL.
    if (v.isNull() || !v.isValid())
        return QVariant(QMetaType(QMetaType::Int));
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

}  // namespace

namespace {

// The order is the one in which valoresError returns its values, and the two must change together.
// HallazgosAnexo2::escribir splits this text at ", " to get the names, so the separator has to
// stay exactly that.
const QString kColumnasError = QStringLiteral("NombreIps, TipoDocVacunado, NumDocVacunado, DescripcionError, EDAD, "
                                              "TIPOEDAD, CodDepto, CodMpio, CodRegimen, CodAdmin, CodEtnia");

// The eleven values of an error row as Insertar_Errores_Anexo2 writes them.
QVariantList valoresError(const QString& t, const QString& nombreIps, const QString& tipoDoc, const QString& numDoc,
                          const QString& descripcion, const QVariant& edad, const QString& unidad,
                          const QString& codDepto, const QString& codMpio, const QString& codRegimen,
                          const QString& codAdmin, const QVariant& codEtnia)
{
    // A missing or unreadable ethnicity is written as "0", not as NULL. The other codes are only
    // cut to the width of their columns.
    bool etniaOk = false;
    const int etnia = codEtnia.toString().trimmed().toInt(&etniaOk);
    return {cortar(t, QStringLiteral("NombreIps"), nombreIps),
            cortar(t, QStringLiteral("TipoDocVacunado"), tipoDoc),
            cortar(t, QStringLiteral("NumDocVacunado"), numDoc),
            cortar(t, QStringLiteral("DescripcionError"), descripcion),
            enteroONulo(edad),
            cortar(t, QStringLiteral("TIPOEDAD"), LetraUnidad(unidad)),
            cortar(t, QStringLiteral("CodDepto"), codDepto),
            cortar(t, QStringLiteral("CodMpio"), codMpio),
            cortar(t, QStringLiteral("CodRegimen"), codRegimen),
            cortar(t, QStringLiteral("CodAdmin"), codAdmin),
            cortar(t, QStringLiteral("CodEtnia"), QString::number(etniaOk ? etnia : 0))};
}

// The condition that no finding with that institution name, type, number and
// description is in AnexoTecnico_2_Err yet (each argument an SQL expression).
QString yaRegistrado(const QString& nombre, const QString& tipo, const QString& numero, const QString& descripcion)
{
    // The four expressions are placed in the order name, type, number, description. A caller that
    // passes "?" has to bind its values in this order, at the place where the condition stands in
    // the statement.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM AnexoTecnico_2_Err e WHERE e.NombreIps = ") + nombre +
           QStringLiteral(" AND e.TipoDocVacunado = ") + tipo + QStringLiteral(" AND e.NumDocVacunado = ") + numero +
           QStringLiteral(" AND e.DescripcionError = ") + descripcion + QLatin1Char(')');
}

}  // namespace

bool Insertar_Errores_Anexo2(const QString& nombreIps, const QString& tipoDoc, const QString& numDoc,
                             const QString& descripcion, const QVariant& edad, const QString& unidad,
                             const QString& codDepto, const QString& codMpio, const QString& codRegimen,
                             const QString& codAdmin, const QVariant& codEtnia, const QString& tabla)
{
    // The table name becomes part of the SQL text, where it cannot be bound, so only the two known
    // names are let through and any other ends with an error.
    const bool importacion = tabla == kTablaErroresAnexoImport;
    if (tabla != kTablaErroresAnexo && !importacion) {
        Err().fijar(ClaseError::TablaInexistente, QStringLiteral("Tabla de errores desconocida: ") + tabla);
        return false;
    }
    const QString t = importacion ? kTablaErroresAnexoImport : kTablaErroresAnexo;
    QVariantList v = valoresError(t, nombreIps, tipoDoc, numDoc, descripcion, edad, unidad, codDepto, codMpio,
                                  codRegimen, codAdmin, codEtnia);
    QString columnas = kColumnasError;
    QStringList marcas;
    // One mark for each of the eleven values, and a twelfth for the user's tag when the finding
    // belongs to an import.
    for (int i = 0; i < v.size() + (importacion ? 1 : 0); ++i)
        marcas << QStringLiteral("?");
    // Import findings are inserted as they come, without looking for an equal one, and carry the
    // user so that each user's rows can be told apart.
    if (importacion) {
        columnas += QStringLiteral(", STRGUI");
        v << cortar(t, QStringLiteral("STRGUI"), gUsuario);
        return gConexion.ejecutar(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + columnas +
                                      QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) +
                                      QLatin1Char(')'),
                                  v);
    }
    // A finding already recorded is not recorded again (one statement: the check
    // and the write in one round trip).
    const QVariantList clave{v[0], v[1], v[2], v[3]};
    // The first four values are bound twice: once as data for the SELECT and again for the NOT
    // EXISTS after it, fifteen in all. They are copied after cutting, so the comparison sees what
    // would be stored.
    v += clave;
    return gConexion.ejecutar(QStringLiteral("INSERT INTO AnexoTecnico_2_Err (") + columnas + QStringLiteral(") SELECT ") +
                                  marcas.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                                  yaRegistrado(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"),
                                               QStringLiteral("?")),
                              v);
}

void HallazgosAnexo2::agregar(const QString& nombreIps, const QString& tipoDoc, const QString& numDoc,
                              const QString& descripcion, const QVariant& edad, const QString& unidad,
                              const QString& codDepto, const QString& codMpio, const QString& codRegimen,
                              const QString& codAdmin, const QVariant& codEtnia)
{
    QVariantList v = valoresError(kTablaErroresAnexo, nombreIps, tipoDoc, numDoc, descripcion, edad, unidad,
                                  codDepto, codMpio, codRegimen, codAdmin, codEtnia);
    // The second of two equal findings of one pass would have found the first recorded.
    const QString clave = v[0].toString() + QChar(0) + v[1].toString() + QChar(0) + v[2].toString() + QChar(0) +
                          v[3].toString();
    // The key joins name, type, number and description with a zero character between them, so that
    // "AB" with "C" cannot be taken for "A" with "BC". Age and codes are not part of it: the first
    // finding wins, as in the table.
    if (claves_.contains(clave))
        return;
    claves_.insert(clave);
    // The number of rows held so far becomes the Orden value, 0 for the first, so the rows can
    // later be recorded in the order found. It goes in front because Orden is the first column of
    // the temporary table.
    v.prepend(qint64(filas_.size()));
    filas_.append(std::move(v));
}

bool HallazgosAnexo2::escribir()
{
    if (filas_.isEmpty())
        return true;
    // Staged by the bulk path (one COPY on the server), then recorded in one
    // statement that leaves out what the table already holds, in the order found.
    const QString tabla = tablaPrivada(QStringLiteral("tmp_HallazgosAnexo2"));
    const QStringList columnas = QStringList{QStringLiteral("Orden")} + kColumnasError.split(QStringLiteral(", "));
    // Columns are created in the order of the staged rows, Orden first and then those of
    // kColumnasError. Only EDAD and Orden are integers; the rest are text, since valoresError has
    // already cut them to their final widths.
    QString crear = QStringLiteral("CREATE TEMPORARY TABLE ") + tabla + QStringLiteral(" (Orden INTEGER");
    for (int i = 1; i < columnas.size(); ++i)
        crear += QStringLiteral(", ") + columnas[i] +
                 (columnas[i] == QLatin1String("EDAD") ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    crear += QLatin1Char(')');
    const QString registrar =
        QStringLiteral("INSERT INTO AnexoTecnico_2_Err (") + kColumnasError + QStringLiteral(") SELECT ") +
        QStringList(columnas.mid(1)).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabla +
        QStringLiteral(" h WHERE ") +
        yaRegistrado(QStringLiteral("h.NombreIps"), QStringLiteral("h.TipoDocVacunado"),
                     QStringLiteral("h.NumDocVacunado"), QStringLiteral("h.DescripcionError")) +
        QStringLiteral(" ORDER BY h.Orden");
    // The steps are chained, so the first failure skips the rest. The initial DROP clears a table
    // that an earlier failed pass may have left on this connection, where CREATE would otherwise
    // stop.
    const bool ok = gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + tabla) &&
                    gConexion.ejecutar(crear) && gConexion.insertarFilas(tabla, columnas, filas_) &&
                    gConexion.ejecutar(registrar) && gConexion.ejecutar(QStringLiteral("DROP TABLE ") + tabla);
    // The findings are forgotten only after a complete write. After a failure they stay in memory,
    // and a later call can try again with the same rows.
    if (ok) {
        filas_.clear();
        claves_.clear();
    }
    return ok;
}

bool Guardar_Inconsistencias_Anexo2(const QString& tabla, const QString& columnaTipo, const QString& columnaNumero,
                                    const QString& columnaEdad, const QString& columnaUnidad,
                                    const QString& tablaErrores, const QString& nombreIps, const QString& codDepto,
                                    const QString& codMpio, const QString& codRegimen, const QString& codEPS,
                                    int codEtnia, const QString& textoEdad)
{
    // Import mode: the staged rows of the running user, with their own institution and codes.
    if (tabla == QLatin1String("AnexoTecnico_2_import"))
        return tablaErrores == kTablaErroresAnexoImport && Guardar_Inconsistencias_Importacion();
    // Any other table has no rules here and counts as a success with nothing recorded.
    if (tabla != QLatin1String("tblUsuarios"))
        return true;
    // Column names reach the statement only when the schema knows them.
    const Tabla* t = buscarTabla(tabla);
    // All four names are checked before any SQL is put together. An unknown table leaves t null,
    // and the first column then reports the error.
    for (const QString& c : {columnaTipo, columnaNumero, columnaEdad, columnaUnidad})
        if (!t || !t->columna(c)) {
            Err().fijar(ClaseError::Sintaxis, QStringLiteral("Columna desconocida: ") + c);
            return false;
        }
    const bool importacion = tablaErrores == kTablaErroresAnexoImport;
    if (tablaErrores != kTablaErroresAnexo && !importacion) {
        Err().fijar(ClaseError::TablaInexistente, QStringLiteral("Tabla de errores desconocida: ") + tablaErrores);
        return false;
    }
    const CondicionSql filtro = FiltroGrupoEdadAnexo2(textoEdad, codDepto, codMpio, codRegimen, codEPS, codEtnia);
    struct Regla {
        QString condicion;
        QString mensaje;
    };
    // The second rule finds holders of a CC who are not adults: 17 with unit '1' is caught by the
    // age, and 5 with unit '2' by the unit, since an age in months or days is always below 18
    // years. A person of 18 with unit '1' passes.
    const Regla reglas[] = {
        {columnaTipo + QStringLiteral(" = 'NU'"), QStringLiteral("Tipo Identificacion NU no es valido")},
        {QStringLiteral("%1 = 'CC' AND ((%2 = '1' AND %3 < 18) OR %2 <> '1')").arg(columnaTipo, columnaUnidad,
                                                                                 columnaEdad),
         QStringLiteral("Menor de edad con tipo documento CC")},
    };
    // Each rule is one statement over the registry: the values the row-by-row
    // writer gives (the unit as its letter, Null as an empty unit, the caller's
    // codes cut to their columns), in the persons' order, a finding already
    // recorded left out.
    const QString& te = tablaErrores;
    const QString unidad = QStringLiteral("CASE %1 WHEN '1' THEN 'A' WHEN '2' THEN 'M' WHEN '3' THEN 'D' "
                                          "ELSE COALESCE(%1, '') END")
                               .arg(columnaUnidad);
    // An age outside the range of int becomes NULL, as enteroONulo does for single findings:
    // 3000000000 is recorded without an age.
    const QString edad = QStringLiteral("CASE WHEN %1 BETWEEN -2147483648 AND 2147483647 THEN %1 END").arg(columnaEdad);
    // Calls the shared builder only for the values equal in all rows. Name (0) and the codes (6 to
    // 10) are used; the empty arguments between them stand for what the SELECT takes from each
    // person or from the rule.
    const QVariantList fijos =
        valoresError(te, nombreIps, QString(), QString(), QString(), QVariant(), QString(), codDepto, codMpio,
                     codRegimen, codEPS, codEtnia);
    for (const Regla& r : reglas) {
        const QString descripcion = cortar(te, QStringLiteral("DescripcionError"), r.mensaje);
        QString sql = QStringLiteral("INSERT INTO ") + te + QStringLiteral(" (") + kColumnasError +
                      (importacion ? QStringLiteral(", STRGUI") : QString()) + QStringLiteral(") SELECT ?, ") +
                      columnaTipo + QStringLiteral(", ") + columnaNumero + QStringLiteral(", ?, ") + edad +
                      QStringLiteral(", ") + unidad + QStringLiteral(", ?, ?, ?, ?, ?") +
                      (importacion ? QStringLiteral(", ?") : QString()) +
                      QStringLiteral(" FROM tblUsuarios WHERE ") + r.condicion + filtro.texto;
        // Seven values for the seven marks of the SELECT: name, description and the five codes.
        // What follows has to keep the order of the text: the user's tag in the column list, then
        // the filter's values, then those of the duplicate test.
        QVariantList v{fijos[0], descripcion, fijos[6], fijos[7], fijos[8], fijos[9], fijos[10]};
        if (importacion)
            v << cortar(te, QStringLiteral("STRGUI"), gUsuario);
        v += filtro.valores;
        if (!importacion) {
            // Type and number carry the table's name because the condition sits inside a subquery
            // over the findings, where a bare name would be looked up first. Only name and
            // description are bound, which is why just two values are added.
            sql += QStringLiteral(" AND ") + yaRegistrado(QStringLiteral("?"), QStringLiteral("tblUsuarios.") + columnaTipo,
                                                          QStringLiteral("tblUsuarios.") + columnaNumero,
                                                          QStringLiteral("?"));
            v << fijos[0] << descripcion;
        }
        // Inserts the findings by document type and number, so they enter in a stable order and
        // not in whatever order the registry is read.
        sql += QStringLiteral(" ORDER BY %1, %2").arg(columnaTipo, columnaNumero);
        if (!gConexion.ejecutar(sql, v))
            return false;
    }
    return true;
}

}  // namespace vk::ModUsrVacunacion
