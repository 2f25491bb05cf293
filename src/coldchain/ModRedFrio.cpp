/*
 * Reads and writes the cold chain's equipment and temperature readings through the shared
 * gConexion. Queries report a failure through an ok pointer, while the writing functions work
 * inside a Transaccion and return early, without confirming it, when a step fails. A month starts
 * as placeholder rows from CargarTemperaturasMes, which GrabarLectura later fills in; a non-blank
 * hour is what turns a row into a real reading. The year, month and chart queries at the end read
 * those same rows, placeholders included.
 */
#include "ModRedFrio.h"

#include "ErrorActual.h"

#include <QDate>
#include <QRegularExpression>

namespace vk {

QString gCodIPSRedFrio;
// Zero is neither of the two modes: the criteria window then keeps its designed title and its
// button opens nothing.
int gModoCriterios = 0;
QString gMesGrafica;
QString gAnioGrafica;

namespace ModRedFrio {

namespace {

// The equipment with the names of its two types; an equipment whose types do
// not exist is not listed (both joins are inner joins).
const QString kSelectEquipo = QStringLiteral(
    "SELECT tblEquiFrio.strCodEquipo, tblEquiFrio.strNomEquipo, tblEquiFrio.strCodTipoEqui,"
    " tblEquiFrio.strCODTIPOTEMP, tblTiposEquipos.strNomTipoEqui, tbltipotemp.strNomTipoTemp"
    " FROM (tblTiposEquipos INNER JOIN tblEquiFrio ON tblTiposEquipos.strCodTipoEqui = tblEquiFrio.strCodTipoEqui)"
    " INNER JOIN tbltipotemp ON tblEquiFrio.strCODTIPOTEMP = tbltipotemp.strCodTipoTemp"
    " WHERE tblEquiFrio.strCodPrestador = ?");

// The values follow the declaration order of Equipo's fields. All six are strings, so two swapped
// values would still compile and only show up as wrong data.
Equipo equipoDe(const Fila& f)
{
    return Equipo{f.texto(u"strCodEquipo"),   f.texto(u"strNomEquipo"),  f.texto(u"strCodTipoEqui"),
                  f.texto(u"strNomTipoEqui"), f.texto(u"strCODTIPOTEMP"), f.texto(u"strNomTipoTemp")};
}

// The condition is appended after the institution's WHERE, so it must begin with " AND" and the
// first value must be the institution's code. Sorting by code makes the choice stable when several
// rows match.
std::optional<Equipo> primerEquipo(const QString& condicion, const QVariantList& valores, bool* ok)
{
    bool bien = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        kSelectEquipo + condicion + QStringLiteral(" ORDER BY tblEquiFrio.strCodEquipo"), valores, &bien);
    if (ok)
        *ok = bien;
    // No row and a failed query both return nothing; a caller that must tell them apart has to
    // pass ok.
    if (!bien || !f)
        return std::nullopt;
    return equipoDe(*f);
}

// A reading is real once it has an hour; the import treats a blank hour as none too.
const QString kConHora = QStringLiteral(" AND strhoratemp IS NOT NULL AND TRIM(strhoratemp) <> ''");

// Values are bound in this order: institution, equipment, year, month, day, shift. LeerLectura and
// the UPDATE of GrabarLectura share the clause, so the row that was found is the row that is
// changed.
const QString kClaveLectura = QStringLiteral(
    " WHERE strcodprestador = ? AND strcodequipo = ? AND strañotemp = ? AND strmestemp = ? AND strdiatemp = ?"
    " AND logjornada = ?");

}  // namespace

// Each bound is given as a number for contiene and as a text for texto(), and the two must be
// changed together. For "02", -15 is still inside, -14.9 is outside, and the text reads "-25 a
// -15".
std::optional<Rango> RangoTipoTemp(const QString& codTipoTemp)
{
    if (codTipoTemp == kTipoRefrigeracion)
        return Rango{2, 8, QStringLiteral("2"), QStringLiteral("8")};
    if (codTipoTemp == kTipoCongelacion)
        return Rango{-25, -15, QStringLiteral("-25"), QStringLiteral("-15")};
    return std::nullopt;
}

bool EsTemperatura(const QString& texto)
{
    // The first alternative takes "4.5" and "5.", the second takes ".5". A lone "-" or "." fails
    // both, and so does a decimal comma.
    static const QRegularExpression re(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    return re.match(texto).hasMatch();
}

bool EsTemperaturaParcial(const QString& texto)
{
    // Every part is optional, so each beginning of a valid number passes, and so do "" and "-",
    // which are no numbers yet. A finished text therefore still needs EsTemperatura.
    static const QRegularExpression re(QStringLiteral("^-?\\d*\\.?\\d*$"));
    return re.match(texto).hasMatch();
}

QString CorregirDiaFebrero(const QString& dia, const QString& mes, const QString& ano)
{
    bool okDia = false, okMes = false, okAno = false;
    const int d = dia.toInt(&okDia);
    const int m = mes.toInt(&okMes);
    const int a = ano.toInt(&okAno);
    // Anything that is not numeric, not February, without a four-character year, or already a real
    // date goes back untouched. So "31" of month "04" is returned as it came.
    if (!okDia || !okMes || !okAno || m != 2 || ano.size() != 4 || QDate(a, 2, d).isValid())
        return dia;
    // Only 29, 30 and 31 are corrected; "0" or "45" stay as typed. "30" of "02" becomes "28" in
    // 2023 and "29" in 2024.
    if (d < 29 || d > 31)
        return dia;
    return QDate::isLeapYear(a) ? QStringLiteral("29") : QStringLiteral("28");
}

// ------------------------------------------------------------------ equipment

QList<Equipo> ListarEquipos(const QString& codIPS, bool* ok)
{
    QList<Equipo> l;
    bool bien = true;
    const Filas filas = gConexion.consultar(
        kSelectEquipo + QStringLiteral(" ORDER BY tblEquiFrio.strNomEquipo, tblEquiFrio.strCodEquipo"), {codIPS},
        &bien);
    if (ok)
        *ok = bien;
    for (const Fila& f : filas)
        l.append(equipoDe(f));
    return l;
}

std::optional<Equipo> BuscarEquipoPorCodigo(const QString& codIPS, const QString& codigo, bool* ok)
{
    return primerEquipo(QStringLiteral(" AND tblEquiFrio.strCodEquipo = ?"), {codIPS, codigo}, ok);
}

// Names may repeat within an institution; the equipment with the lowest code is then the one
// returned.
std::optional<Equipo> BuscarEquipoPorNombre(const QString& codIPS, const QString& nombre, bool* ok)
{
    return primerEquipo(QStringLiteral(" AND tblEquiFrio.strNomEquipo = ?"), {codIPS, nombre}, ok);
}

// Counts in tblEquiFrio alone, without the joins of kSelectEquipo. An equipment whose types do not
// exist is not listed, yet its code counts as taken here, so GrabarEquipo updates it instead of
// inserting the code again.
bool ExisteEquipo(const QString& codIPS, const QString& codigo, bool* ok)
{
    bool bien = true;
    const qint64 n = gConexion
                         .escalar(QStringLiteral("SELECT COUNT(*) FROM tblEquiFrio WHERE strCodPrestador = ?"
                                                 " AND strCodEquipo = ?"),
                                  {codIPS, codigo}, &bien)
                         .toLongLong();
    if (ok)
        *ok = bien;
    // A failed query also gives false, so ok must be checked before reading the result as "does
    // not exist".
    return bien && n > 0;
}

// Looks the code up and then updates or inserts within the same transaction. Only the type codes
// are written; the type names in e are ignored, since they belong to the joined tables.
bool GrabarEquipo(const QString& codIPS, const Equipo& e)
{
    Transaccion t(gConexion);
    if (!t.iniciada())
        return false;
    bool ok = true;
    const bool existe = ExisteEquipo(codIPS, e.codigo, &ok);
    if (!ok)
        return false;
    const bool escrito =
        existe ? gConexion.ejecutar(QStringLiteral("UPDATE tblEquiFrio SET strNomEquipo = ?, strCodTipoEqui = ?,"
                                                   " strCODTIPOTEMP = ? WHERE strCodPrestador = ? AND strCodEquipo = ?"),
                                    {e.nombre, e.codTipoEqui, e.codTipoTemp, codIPS, e.codigo})
               : gConexion.ejecutar(QStringLiteral("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador,"
                                                   " strNomEquipo, strCodTipoEqui, strCODTIPOTEMP)"
                                                   " VALUES (?, ?, ?, ?, ?)"),
                                    {e.codigo, codIPS, e.nombre, e.codTipoEqui, e.codTipoTemp});
    return escrito && t.confirmar();
}

// The count of real readings must come before the deletes, because the first delete removes rows
// of either kind. The chain below stops at its first failure, so success means that both deletes
// and the confirmation went through.
Eliminacion EliminarEquipo(const QString& codIPS, const QString& codigo)
{
    Transaccion t(gConexion);
    if (!t.iniciada())
        return Eliminacion::Fallo;
    bool ok = true;
    const qint64 reales =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ? AND strcodequipo = ?") +
                         kConHora,
                     {codIPS, codigo}, &ok)
            .toLongLong();
    if (!ok)
        return Eliminacion::Fallo;
    // An equipment with 62 placeholders and no hour recorded counts 0 and can be deleted; a single
    // row with an hour refuses it.
    if (reales > 0)
        return Eliminacion::TieneLecturas;
    // What is left of its readings are the month placeholders: they go with it.
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblmeditempint WHERE strcodprestador = ? AND strcodequipo = ?"),
                            {codIPS, codigo}) ||
        !gConexion.ejecutar(QStringLiteral("DELETE FROM tblEquiFrio WHERE strCodPrestador = ? AND strCodEquipo = ?"),
                            {codIPS, codigo}) ||
        !t.confirmar())
        return Eliminacion::Fallo;
    return Eliminacion::Eliminado;
}

// ------------------------------------------------------------------ readings

bool CargarTemperaturasMes(const QString& codIPS, const QString& codEquipo, const QString& ano, const QString& mes)
{
    Transaccion t(gConexion);
    if (!t.iniciada())
        return false;
    bool ok = true;
    const qint64 n = gConexion
                         .escalar(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = ?"
                                                 " AND strcodprestador = ? AND strañotemp = ? AND strmestemp = ?"),
                                  {codEquipo, codIPS, ano, mes}, &ok)
                         .toLongLong();
    if (!ok)
        return false;
    // One row is enough to leave the month alone. A month that already holds some rows is not
    // completed to 62, and calling this again for the same month adds nothing.
    if (n > 0)
        return true;
    QList<QVariantList> filas;
    // Two shifts of 31 days give the 62 rows, with days padded to two digits (7 becomes "07"). The
    // length of the month is not considered, so February also gets "30" and "31". The hour is not
    // among the inserted columns.
    for (bool manana : {true, false})
        for (int d = 1; d <= 31; ++d)
            filas.append({codEquipo, codIPS, ano, mes, QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), manana,
                          kSinRegistrar});
    if (!gConexion.insertarFilas(QStringLiteral("tblmeditempint"),
                                 {QStringLiteral("strcodequipo"), QStringLiteral("strcodprestador"),
                                  QStringLiteral("strañotemp"), QStringLiteral("strmestemp"),
                                  QStringLiteral("strdiatemp"), QStringLiteral("logjornada"),
                                  QStringLiteral("strrespmedi")},
                                 filas)) {
        // Another workstation opened the same month at the same moment: its rows
        // are the same placeholders.
        if (Err().clase == ClaseError::Restriccion) {
            // The failed insert is undone before the error is cleared. Clearing matters because
            // the function reports success, and a later look at Err() would otherwise find this
            // error.
            t.revertir();
            Err().limpiar();
            return true;
        }
        return false;
    }
    return t.confirmar();
}

// Nothing is returned both when the row does not exist and when the query fails, and ok tells
// which. GrabarLectura depends on that difference: a missing row means an insert, a failure means
// giving up.
std::optional<Fila> LeerLectura(const QString& codIPS, const QString& codEquipo, const QString& ano,
                                const QString& mes, const QString& dia, bool manana, bool* ok)
{
    bool bien = true;
    std::optional<Fila> f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblmeditempint") + kClaveLectura,
                                                  {codIPS, codEquipo, ano, mes, dia, manana}, &bien);
    if (ok)
        *ok = bien;
    return bien ? f : std::nullopt;
}

// The same rule as kConHora, applied to a row already read. The two must stay in step, or a row
// taken here for a placeholder could block the deletion in EliminarEquipo.
bool EsLecturaReal(const Fila& fila)
{
    return !fila.esNulo(u"strhoratemp") && !fila.texto(u"strhoratemp").trimmed().isEmpty();
}

bool GrabarLectura(const Lectura& l)
{
    Transaccion t(gConexion);
    if (!t.iniciada())
        return false;
    bool ok = true;
    // Read inside the transaction, so the choice between update and insert and the write itself
    // belong together.
    const std::optional<Fila> f = LeerLectura(l.codIPS, l.codEquipo, l.ano, l.mes, l.dia, l.manana, &ok);
    if (!ok)
        return false;
    const QString ambiente = l.ambiente.isEmpty() ? QStringLiteral(" ") : l.ambiente;
    const bool conObs = !l.observaciones.isEmpty();
    bool escrito;
    if (f) {
        QString sql = QStringLiteral("UPDATE tblmeditempint SET strhoratemp = ?, strminutemp = ?, strvaltemp = ?,"
                                     " strvaltempambi = ?, strvaltemp_min = ?, strvaltemp_max = ?, strrespmedi = ?");
        // The list must follow the question marks of the statement: seven values for SET, the
        // observations if given, then the six of kClaveLectura. That makes 13 values without
        // observations and 14 with them.
        QVariantList v{l.hora, l.minutos, l.actual, ambiente, l.minima, l.maxima, l.responsable};
        if (conObs) {
            sql += QStringLiteral(", strobservmedi = ?");
            v << l.observaciones;
        }
        v << l.codIPS << l.codEquipo << l.ano << l.mes << l.dia << l.manana;
        escrito = gConexion.ejecutar(sql + kClaveLectura, v);
    } else {
        // Here the equipment comes before the institution, the reverse of kClaveLectura. Missing
        // observations are stored as null, as a new row has no earlier text to keep.
        escrito = gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp,"
                           " strdiatemp, strhoratemp, strminutemp, strvaltemp, strvaltempambi, strvaltemp_min,"
                           " strvaltemp_max, logjornada, strrespmedi, strobservmedi)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.codEquipo, l.codIPS, l.ano, l.mes, l.dia, l.hora, l.minutos, l.actual, ambiente, l.minima, l.maxima,
             l.manana, l.responsable, conObs ? QVariant(l.observaciones) : QVariant()});
    }
    return escrito && t.confirmar();
}

// Placeholder rows count too, so a year appears as soon as one of its months has been opened, even
// without a real reading. The years are sorted as text, which is also their order in time while
// they have four digits.
QStringList AniosConLecturas(const QString& codIPS, const QString& codEquipo, bool* ok)
{
    QStringList l;
    bool bien = true;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT DISTINCT strañotemp FROM tblmeditempint"
                                                            " WHERE strcodprestador = ? AND strcodequipo = ?"
                                                            " ORDER BY strañotemp"),
                                             {codIPS, codEquipo}, &bien))
        l << f.texto(u"strañotemp");
    if (ok)
        *ok = bien;
    return l;
}

// The months are sorted as text, so the two-digit form matters: "09" comes before "10", whereas
// "9" would come after it.
QStringList MesesConLecturas(const QString& codIPS, const QString& codEquipo, const QString& ano, bool* ok)
{
    QStringList l;
    bool bien = true;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT DISTINCT strmestemp FROM tblmeditempint"
                                                            " WHERE strcodprestador = ? AND strcodequipo = ?"
                                                            " AND strañotemp = ? ORDER BY strmestemp"),
                                             {codIPS, codEquipo, ano}, &bien))
        l << f.texto(u"strmestemp");
    if (ok)
        *ok = bien;
    return l;
}

// Both shifts are read and the shift itself is not returned, so one day can give two points with
// the same dia. If day "05" has a reading at "08" and a placeholder for the other shift, the
// placeholder's point comes first and the reading's second.
QList<PuntoGrafica> LecturasGrafica(const QString& codIPS, const QString& codEquipo, const QString& ano,
                                    const QString& mes, bool* ok)
{
    QList<PuntoGrafica> l;
    bool bien = true;
    // The engines sort a missing hour differently: it is put first explicitly.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strdiatemp, strvaltemp FROM tblmeditempint WHERE strcodequipo = ?"
                       " AND strcodprestador = ? AND strañotemp = ? AND strmestemp = ?"
                       " ORDER BY strañotemp, strmestemp, strdiatemp,"
                       " CASE WHEN strhoratemp IS NULL THEN 0 ELSE 1 END, strhoratemp, strminutemp"),
        {codEquipo, codIPS, ano, mes}, &bien);
    if (ok)
        *ok = bien;
    // A null value is passed on as an invalid QVariant rather than as an empty text, so the chart
    // can tell a row without a temperature from one with a stored value.
    for (const Fila& f : filas)
        l.append({f.texto(u"strdiatemp"), f.esNulo(u"strvaltemp") ? QVariant() : QVariant(f.texto(u"strvaltemp"))});
    return l;
}

}  // namespace ModRedFrio
}  // namespace vk
