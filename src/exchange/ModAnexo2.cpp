/*
 * Builds the rows of AnexoTecnico_2 from the person registry, fills in their dose dates from the
 * vaccination history, and writes them as a tab-separated file. Construir_Anexo2 comes first,
 * because CargarFechas_Vacunas works on the persons already in the annex and Exportar_Anexo2 sends
 * what the tables hold at that moment. The build and the date load each run in one transaction and
 * report what they did only after it is confirmed. Both collect their findings during the walk and
 * write them together at the end, and ConsultaInconsistencias reads them back from the errors
 * table. The build filters on the registry's columns, while the date load and the export filter on
 * the annex's own.
 */
#include "ModAnexo2.h"

#include "Codificacion.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Esquema.h"
#include "Progreso.h"
#include "ReglasDosisAnexo2.h"
#include "TablasTrabajo.h"

#include <QRegularExpression>
#include <QVarLengthArray>

namespace vk::ModAnexo2 {

using namespace ModUsrVacunacion;

namespace {

// The order of the annex's columns is the contract of this code: the build appends values by
// position, the width check uses the same index, and the export writes the fields in that order.
const QString kAnexo = QStringLiteral("AnexoTecnico_2");
const QString kAnexoImport = QStringLiteral("AnexoTecnico_2_import");
// The build's row has 30 values before the dose columns (4 of the institution, 6 of document and
// names, 6 from birth date to population group, 12 from kinship to address, phone, and one empty),
// then the doses, then age and unit. A column added to the table changes this number and the row
// together.
constexpr int kColumnasAnexo = 112;
constexpr int kLote = 1000;

// The first condition opens the WHERE and later ones join with AND, so an empty text means no
// filter at all. A condition with a ? needs its value appended to c.valores in the same order.
void agregar(CondicionSql& c, const QString& condicion)
{
    c.texto += (c.texto.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicion;
}

// The unit of a simple age from its word.
QString unidadDePalabra(const QString& palabra)
{
    // Only the first letter counts, and it must be a capital. Any other word gives an empty text,
    // which makes Filtros_Edad_Anexo2 leave out the simple-age condition.
    if (palabra.startsWith(u'D'))
        return QStringLiteral("3");
    if (palabra.startsWith(u'M'))
        return QStringLiteral("2");
    if (palabra.startsWith(u'A'))
        return QStringLiteral("1");
    return {};
}

// The names of the annex columns in table order (the staging table adds STRGUI after them).
const QStringList& columnasAnexo()
{
    // Read from the schema once, on the first call; later calls return the same list, so positions
    // found in it stay valid for the whole run.
    static const QStringList l = [] {
        QStringList r;
        for (const Columna& c : buscarTabla(kAnexo)->columnas())
            r << c.nombre;
        return r;
    }();
    return l;
}

// Width of each text column of the annex, 0 for the number columns.
const QList<int>& anchosAnexo()
{
    // Parallel to columnasAnexo(): entry k is the width of column k. The 0 of a number column
    // tells the build to skip the length check there.
    static const QList<int> l = [] {
        QList<int> r;
        for (const Columna& c : buscarTabla(kAnexo)->columnas())
            r << (c.tipo == TipoColumna::Texto ? c.largo : 0);
        return r;
    }();
    return l;
}

QString desdeAnexo() { return QStringLiteral(" FROM ") + kAnexo; }

// The person query's FROM and WHERE over the registry.
QString desdeRegistro(bool conUniones)
{
    // Counting and deleting need just the registry's rows, so they leave the joins out. The walk
    // needs them for the responsible person, the kinship and the locality's name; as LEFT JOINs
    // they keep a person who has none of these.
    QString s = QStringLiteral(" FROM tblUsuarios");
    if (conUniones)
        s += QStringLiteral(
            " LEFT JOIN tblUsuarios_Resp ON (tblUsuarios.strCodTipoId = tblUsuarios_Resp.strCodTipoId"
            " AND tblUsuarios.strNumDoc = tblUsuarios_Resp.strNumDoc)"
            " LEFT JOIN tblTiposParentesco ON tblUsuarios_Resp.strCodParentesco = tblTiposParentesco.strCodParentesco"
            " LEFT JOIN tblLocalidades ON (tblUsuarios.strCodPais = tblLocalidades.strCodPais"
            " AND tblUsuarios.strCodRegion = tblLocalidades.strCodRegion"
            " AND tblUsuarios.strCodDepto = tblLocalidades.strCodDepto"
            " AND tblUsuarios.strCodSubReg = tblLocalidades.strCodSubReg"
            " AND tblUsuarios.strCodMpio = tblLocalidades.strCodMpio"
            " AND tblUsuarios.strCodLocali = tblLocalidades.strCodLocali)");
    return s;
}

// The count, the replacing delete and the walk share this condition, so they cover the same
// persons. The age filter's text is appended behind an open WHERE, so it has to be empty or begin
// with AND. Document type NU is excluded, and so is a null type, since a comparison with NULL is
// not true in SQL.
CondicionSql condicionRegistro(const SeleccionAnexo2& s)
{
    CondicionSql c = FiltroGrupoEdadAnexo2(s.textoEdad(), s.codDepto, s.codMpio, s.codRegimen, s.codEPS, s.etnia());
    c.texto = QStringLiteral(" WHERE tblUsuarios.logUsrActivo = ") + Dialecto::de().verdadero() +
              QStringLiteral("AND tblUsuarios.strCodTipoId <> 'NU'") + c.texto;
    return c;
}

// A CC person under 18 years or counted in months or days: the build removes
// such rows from the annex after the pass.
bool esMenorCC(const QString& tipo, const QVariant& edad, const QString& unidad, bool unidadNula)
{
    // Mirrors the delete at the end of the build, so that `escritos` leaves out the rows it
    // removes. For CC, 17 with unit 1 is a minor, 18 with unit 1 is not, and 30 with unit 2 is. A
    // null age with unit 1 does not count as a minor, just as NULL < 18 does not match in SQL.
    if (tipo != QLatin1String("CC") || unidadNula)
        return false;
    if (unidad != QLatin1String("1"))
        return true;
    return edad.isValid() && edad.toLongLong() < 18;
}

QString valorOVacio(const FilaCursor& f, int i) { return f.esNulo(i) ? QString() : f.texto(i); }

}  // namespace

// The age as one text for the registry's filter and checks. The range wins when both flags are
// set; otherwise number and word are joined, "6" and "MESES" giving "6 MESES". With neither flag
// the text is empty.
QString SeleccionAnexo2::textoEdad() const
{
    if (rangoEdad)
        return grupoEdad;
    if (edadSimple)
        return edadSimpleTexto + QLatin1Char(' ') + unidadEdad;
    return {};
}

// Looks at the texts and not at the two flags: a group is enough alone, but a simple age needs
// both its number and its unit word.
bool SeleccionAnexo2::hayEdad() const
{
    return !grupoEdad.isEmpty() || (!edadSimpleTexto.isEmpty() && !unidadEdad.isEmpty());
}

// The filter over the annex's own columns, used by the date load and the export. A known age band
// wins; a simple age is tried only when no band is found. The texts decide whether a place, regime
// or ethnic group is filtered, and the codes are what is compared.
CondicionSql Filtros_Edad_Anexo2(const SeleccionAnexo2& s, const Dialecto& d)
{
    CondicionSql c;
    if (const BandaEdadAnexo* b = BuscarBandaAnexo(s.grupoEdad)) {
        switch (b->limite) {
        case LimiteBanda::SoloUnidad:
            // The band's numbers and unit come from the rules table, not from typed text, so they
            // are written into the SQL directly. The codes further down are bound as values.
            agregar(c, QStringLiteral("(TIPOEDAD = '%1')").arg(QLatin1Char(b->unidad)));
            break;
        case LimiteBanda::Desde:
            agregar(c, QStringLiteral("(EDAD >=%1 AND TIPOEDAD = '%2')").arg(b->edadIni).arg(QLatin1Char(b->unidad)));
            break;
        case LimiteBanda::Rango:
            // Both ends belong to the band: limits 1 and 4 with unit 1 keep ages 1, 2, 3 and 4
            // counted in that unit, while a 3 with unit 2 stays out.
            agregar(c, QStringLiteral("(EDAD >=%1 and EDAD <=%2 AND TIPOEDAD = '%3')")
                           .arg(b->edadIni)
                           .arg(b->edadFin)
                           .arg(QLatin1Char(b->unidad)));
            break;
        }
    } else if (!s.edadSimpleTexto.isEmpty() && !s.unidadEdad.isEmpty() && SoloDigitos(s.edadSimpleTexto) &&
               !unidadDePalabra(s.unidadEdad).isEmpty()) {
        // The number and the unit digit are the program's own (a whole number read
        // from the list, one of three constants).
        agregar(c, QStringLiteral("(EDAD =%1 AND TIPOEDAD = '%2')")
                       .arg(s.edadSimpleTexto.toInt())
                       .arg(unidadDePalabra(s.unidadEdad)));
    }
    // DptoMpioIps holds department and municipality in one code: "05001" is matched as "05" and
    // "001". The municipality is looked at only inside a chosen department, because its three
    // digits mean nothing without the first two.
    if (!s.textoDepto.isEmpty()) {
        agregar(c, d.subcadena(QStringLiteral("DptoMpioIps"), 1, 2) + QStringLiteral(" = ?"));
        c.valores << s.codDepto;
        if (!s.textoMpio.isEmpty()) {
            agregar(c, d.subcadena(QStringLiteral("DptoMpioIps"), 3, 3) + QStringLiteral(" = ?"));
            c.valores << s.codMpio;
        }
    }
    if (!s.textoRegimen.isEmpty()) {
        agregar(c, QStringLiteral("RegimenVacunado = ?"));
        c.valores << s.codRegimen;
        // Nested under the regime: without a regime text the EPS is ignored, even when it is
        // filled.
        if (!s.textoEPS.isEmpty()) {
            agregar(c, QStringLiteral("CodAdminVacunado = ?"));
            c.valores << s.codEPS;
        }
    }
    if (!s.textoEtnia.isEmpty()) {
        agregar(c, QStringLiteral("EtniaVacunado = ?"));
        c.valores << s.codEtnia;
    }
    return c;
}

// ------------------------------------------------------------------ build

qint64 ContarPersonasAnexo2(const SeleccionAnexo2& s, bool* ok)
{
    // Returns 0 on failure as well as for an empty selection; `ok` tells the two apart, and may be
    // null for a caller that does not care.
    const CondicionSql c = condicionRegistro(s);
    bool bien = true;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(*)") + desdeRegistro(false) + c.texto,
                                         c.valores, &bien);
    if (ok)
        *ok = bien;
    return bien ? n.toLongLong() : 0;
}

// Clears or keeps the earlier rows, records the registry's findings, then walks the persons and
// inserts them in batches. A person with a bad document, birth date or field width goes to the
// findings instead of the annex, and the walk goes on. Database failures return false before the
// commit, with `resultado` untouched.
bool Construir_Anexo2(const SeleccionAnexo2& s, bool conservarErrores, bool conservarAnexo, const Avance& avance,
                      ResultadoConstruccion* resultado)
{
    ResultadoConstruccion r;
    // The clears, the registry's checks, the count and the walk's sort before its
    // first person have no count of their own; the persons walked do.
    Progreso progreso(avance);
    progreso.sinCuenta();
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    // Has to come before the registry's checks, which write to the errors table; a later clear
    // would wipe what they have just recorded.
    if (!conservarErrores && !gConexion.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2_Err")))
        return false;
    if (!Guardar_Inconsistencias_Anexo2(QStringLiteral("tblUsuarios"), QStringLiteral("strCodTipoId"),
                                        QStringLiteral("strNumDoc"), QStringLiteral("intValorEdad"),
                                        QStringLiteral("strUnidadMediEdad"), kTablaErroresAnexo, s.nombreIps,
                                        s.codDepto, s.codMpio, s.codRegimen, s.codEPS, s.etnia(), s.textoEdad()))
        return false;
    const CondicionSql c = condicionRegistro(s);
    if (!conservarAnexo) {
        if (!gConexion.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2")))
            return false;
    } else {
        // A person built again for the same institution replaces the earlier row.
        QVariantList v{s.codIps};
        v += c.valores;
        if (!gConexion.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2 WHERE CodigoIps = ? AND EXISTS (SELECT 1") +
                                    desdeRegistro(false) + c.texto +
                                    QStringLiteral(" AND tblUsuarios.strCodTipoId = AnexoTecnico_2.TipoDocVacunado"
                                                   " AND tblUsuarios.strNumDoc = AnexoTecnico_2.NumDocVacunado)"),
                                v))
            return false;
    }

    qint64 total = 0;
    {
        bool ok = true;
        total = ContarPersonasAnexo2(s, &ok);
        if (!ok)
            return false;
    }

    // Cut to the column's width here, because a longer name would fail the width check below for
    // each person and reject the whole selection.
    const QString nombreIps = s.nombreIps.left(AnchoColumna(kAnexo, QStringLiteral("NombreIps")));
    // The same split as in the annex filter, but Qt counts from 0: "05001" gives "05" and "001".
    const QString depto = s.dptoMpioIps.left(2);
    const QString mpio = s.dptoMpioIps.mid(2, 3);
    const QList<int>& anchos = anchosAnexo();
    QList<QVariantList> lote;
    lote.reserve(kLote);
    // The walk's findings are recorded together after it, before anything reads them.
    HallazgosAnexo2 hallazgos;
    bool bien = true;
    // An empty batch is a success, so the call after the walk needs no test of its own. With 2,500
    // accepted persons, two full batches of 1,000 leave during the walk and the last 500 after it.
    const auto vaciar = [&] {
        if (lote.isEmpty())
            return true;
        const bool ok = gConexion.insertarFilas(kAnexo, columnasAnexo(), lote);
        lote.clear();
        return ok;
    };
    // The column order is used by number in the walk: 0 to 5 are document and names, 6 the birth
    // date, 12 to 23 kinship to address, 24 the phones, 25 the age and 26 its unit. A column put
    // in the middle shifts all of these.
    const QString select = QStringLiteral(
        "SELECT tblUsuarios.strCodTipoId, tblUsuarios.strNumDoc, tblUsuarios.strNombre1, tblUsuarios.strNombre2,"
        " tblUsuarios.strApellido1, tblUsuarios.strApellido2, tblUsuarios.dtmFecNac, tblUsuarios.strSexo,"
        " tblUsuarios.strCodTipoUsr, tblUsuarios.strCodAdmin, tblUsuarios.strCodEtnia, tblUsuarios.strCodGrupoPob,"
        " tblTiposParentesco.strNomParentesco, tblUsuarios_Resp.strCodTipoId_Resp, tblUsuarios_Resp.strNumDoc_Resp,"
        " tblUsuarios_Resp.strNombre1_Resp, tblUsuarios_Resp.strNombre2_Resp, tblUsuarios_Resp.strApellido1_Resp,"
        " tblUsuarios_Resp.strApellido2_Resp, tblUsuarios.strCodDepto, tblUsuarios.strCodMpio, tblUsuarios.strZona,"
        " tblLocalidades.strNomLocali, tblUsuarios.strDirUsu, tblUsuarios.strTelsUsu, tblUsuarios.intValorEdad,"
        " tblUsuarios.strUnidadMediEdad");
    qint64 i = 0;
    const bool walked = gConexion.recorrerCursor(
        select + desdeRegistro(true) + c.texto +
            QStringLiteral(" ORDER BY tblUsuarios.strCodTipoId, tblUsuarios.strNumDoc"),
        c.valores, [&](const FilaCursor& f) {
            if (i == 0)
                progreso.iniciar(int(qMin<qint64>(total, INT_MAX)));
            progreso.fijar(int(qMin<qint64>(i++, INT_MAX)));
            ++r.seleccionados;
            const QString tipo = valorOVacio(f, 0);
            const QString numero = valorOVacio(f, 1);
            const QVariant edad = f.esNulo(25) ? QVariant() : QVariant(f.entero(25));
            const QString unidad = valorOVacio(f, 26);
            const QString regimen = valorOVacio(f, 8);
            const QString admin = valorOVacio(f, 9);
            const QString etnia = valorOVacio(f, 10);
            const QString fechaNac = valorOVacio(f, 6);
            // Returns true to keep the walk going: a rejected person is a result, not a failure,
            // and false would stop the cursor.
            const auto rechazar = [&](const QString& motivo) {
                ++r.rechazados;
                hallazgos.agregar(nombreIps, tipo, numero, motivo, edad, unidad, depto, mpio, regimen, admin, etnia);
                return true;
            };
            // Only the first reason found is recorded here: the birth date is looked at only when
            // the document passes, and the field widths only when both do.
            QString motivo = ChequeoDocumentoAnexo2(tipo, numero);
            if (motivo.isEmpty()) {
                // The registry's form is checked before the conversion: 2020/5/1 fails here for
                // its missing zeros, while 2020/13/01 has the right form and is left to
                // FechaAnexoBienFormada.
                static const QRegularExpression formato(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$"));
                if (fechaNac.isEmpty())
                    motivo = QStringLiteral("Fecha de nacimiento vacía");
                else if (!formato.match(fechaNac).hasMatch() ||
                         !FechaAnexoBienFormada(FechaAnexoDesdeRegistro(fechaNac)))
                    motivo = MensajeFormatoFechaAnexo(QStringLiteral("FechaNacVacunado"));
            }
            if (!motivo.isEmpty())
                return rechazar(motivo);

            QVariantList fila;
            fila.reserve(kColumnasAnexo);
            // The first column is stored as 0; the export writes a running line number in its
            // place.
            fila << qint64(0) << s.dptoMpioIps << s.codIps << nombreIps;
            for (int k = 0; k <= 5; ++k)
                fila << valorOVacio(f, k);
            fila << FechaAnexoDesdeRegistro(fechaNac) << valorOVacio(f, 7) << regimen << admin << etnia
                 << valorOVacio(f, 11);
            for (int k = 12; k <= 23; ++k)
                fila << valorOVacio(f, k);
            // The phones are cut to 10 characters rather than rejected for length. The column
            // after them and all the dose columns start empty; CargarFechas_Vacunas fills the
            // doses later.
            fila << valorOVacio(f, 24).left(10) << QString();
            for (int k = 0; k < esquema::kNumColumnasDosisAnexo; ++k)
                fila << QString();
            fila << edad << unidad;
            // A value that does not fit its column makes the person a data error,
            // the same on both engines.
            for (int k = 0; k < kColumnasAnexo; ++k)
                if (anchos[k] > 0 && fila[k].toString().size() > anchos[k])
                    return rechazar(QStringLiteral(
                        "Error de datos en algun(os) campo(s) (caracteres no validos). Puede ser el campo Direccion"));
            // A CC minor is appended like anyone else and removed by the delete after the walk, so
            // only the count leaves it out here.
            lote.append(fila);
            if (!esMenorCC(tipo, edad, unidad, f.esNulo(26)))
                ++r.escritos;
            // `bien` keeps the reason the walk stopped, so a failed insert makes the build fail
            // whatever recorrerCursor returns for a walk ended early.
            if (lote.size() >= kLote && !vaciar()) {
                bien = false;
                return false;
            }
            return true;
        });
    // The last rows, the findings, the CC minors' delete and the commit: no count.
    progreso.sinCuenta();
    // The order matters: the remaining rows are written only after a complete walk, and the
    // findings only once those rows are in.
    if (!walked || !bien || !vaciar() || !hallazgos.escribir())
        return false;
    // The CC minors the pre-check recorded do not stay in the annex.
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM AnexoTecnico_2 WHERE TipoDocVacunado = 'CC'"
                                           " AND ((TIPOEDAD = '1' AND EDAD < 18) OR (TIPOEDAD <> '1'))")))
        return false;
    if (!tx.confirmar())
        return false;
    progreso.terminar();
    if (resultado)
        *resultado = r;
    return true;
}

// ------------------------------------------------------------------ dose dates

qint64 ContarFilasAnexo2(const SeleccionAnexo2& s, bool* ok)
{
    // Counts annex rows under the same filter the date load walks; as in ContarPersonasAnexo2, 0
    // can also mean failure and `ok` tells.
    const CondicionSql c = Filtros_Edad_Anexo2(s, Dialecto::de());
    bool bien = true;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(*)") + desdeAnexo() + c.texto, c.valores, &bien);
    if (ok)
        *ok = bien;
    return bien ? n.toLongLong() : 0;
}

// Walks the annex joined to the history in order of person, gathers each person's dates in `p`,
// and hands them over when the key changes. The update sets all dose columns, so running it again
// replaces the earlier dates and blanks those whose history row is gone.
bool CargarFechas_Vacunas(const SeleccionAnexo2& s, const Avance& avance, qint64* personas)
{
    const CondicionSql c = Filtros_Edad_Anexo2(s, Dialecto::de());
    const QStringList& dosis = ColumnasDosisAnexo2();
    QHash<QString, int> posicion;
    for (int k = 0; k < dosis.size(); ++k)
        posicion.insert(dosis[k], k);
    // The persons' dates go to a private work table in batches and reach the annex
    // in one UPDATE … FROM per batch: one statement per person cost a round trip
    // each on the server.
    const QString fechas = tablaPrivada(QStringLiteral("tmp_FechasAnexo2"));
    // The same columns, in the same order, as the table created below and as the values built in
    // `escribir`: the three key fields, then the doses.
    QStringList columnasFechas{QStringLiteral("CodigoIps"), QStringLiteral("TipoDocVacunado"),
                               QStringLiteral("NumDocVacunado")};
    QString crear = QStringLiteral("CREATE TEMPORARY TABLE ") + fechas +
                    QStringLiteral(" (CodigoIps TEXT, TipoDocVacunado TEXT, NumDocVacunado TEXT");
    QString update = QStringLiteral("UPDATE AnexoTecnico_2 SET ");
    for (int k = 0; k < dosis.size(); ++k) {
        columnasFechas << dosis[k];
        crear += QStringLiteral(", ") + dosis[k] + QStringLiteral(" TEXT");
        update += (k ? QStringLiteral(", ") : QString()) + dosis[k] + QStringLiteral(" = t.") + dosis[k];
    }
    crear += QStringLiteral(")");
    update += QStringLiteral(" FROM ") + fechas +
              QStringLiteral(" t WHERE AnexoTecnico_2.CodigoIps = t.CodigoIps"
                             " AND AnexoTecnico_2.TipoDocVacunado = t.TipoDocVacunado"
                             " AND AnexoTecnico_2.NumDocVacunado = t.NumDocVacunado");

    // The work table, the count and the walk's sort before its first row have no
    // count of their own; the persons gathered do.
    Progreso progreso(avance);
    progreso.sinCuenta();
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    // A table of this name may remain on the connection from an earlier call, and the CREATE would
    // then fail.
    if (!gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + fechas) || !gConexion.ejecutar(crear))
        return false;
    QList<QVariantList> lote;
    constexpr int kLoteFechas = 2000;
    // The work table is emptied after each update, so the next batch does not write the earlier
    // persons again. With 4,500 persons it runs at 2,000 and 4,000, and once more after the walk
    // for the last 500.
    const auto vaciarLote = [&] {
        if (lote.isEmpty())
            return true;
        const bool hecho = gConexion.insertarFilas(fechas, columnasFechas, lote) && gConexion.ejecutar(update) &&
                           gConexion.ejecutar(QStringLiteral("DELETE FROM ") + fechas);
        lote.clear();
        return hecho;
    };
    bool ok = true;
    const qint64 total = ContarFilasAnexo2(s, &ok);
    if (!ok)
        return false;

    // The person being gathered: its key, what its error rows carry, its dates.
    struct Persona {
        QString ips, tipo, numero, nombreIps, unidad, dptoMpio, regimen, admin, etnia, fechaNac;
        QVariant edad;
        QStringList fechas;
        QList<QPair<QString, QString>> hallazgos;  // column, message
    };
    Persona p;
    // Nothing reads the findings during the walk: they are recorded together after it.
    HallazgosAnexo2 hallazgos;
    bool hay = false;
    bool bien = true;
    qint64 hechas = 0;
    // Closes the person in `p`: queues its row, passes on its findings and advances the progress
    // by one person, however many history rows it had.
    const auto escribir = [&] {
        QVariantList v;
        v.reserve(dosis.size() + 3);
        v << p.ips << p.tipo << p.numero;
        for (const QString& f : p.fechas)
            v << f;
        lote.append(v);
        if (lote.size() >= kLoteFechas && !vaciarLote())
            return false;
        for (const auto& h : p.hallazgos)
            hallazgos.agregar(p.nombreIps, p.tipo, p.numero, h.second, p.edad, p.unidad, p.dptoMpio.left(2),
                              p.dptoMpio.mid(2, 3), p.regimen, p.admin, p.etnia);
        progreso.fijar(int(qMin<qint64>(++hechas, INT_MAX)));
        return true;
    };
    // The LEFT JOIN keeps a person without history as one row with empty h columns, so that person
    // is gathered as well and ends with all dates blank.
    const QString select = QStringLiteral(
        "SELECT AnexoTecnico_2.CodigoIps, AnexoTecnico_2.TipoDocVacunado, AnexoTecnico_2.NumDocVacunado,"
        " AnexoTecnico_2.NombreIps, AnexoTecnico_2.EDAD, AnexoTecnico_2.TIPOEDAD, AnexoTecnico_2.DptoMpioIps,"
        " AnexoTecnico_2.RegimenVacunado, AnexoTecnico_2.CodAdminVacunado, AnexoTecnico_2.EtniaVacunado,"
        " AnexoTecnico_2.FechaNacVacunado, h.strCodVacuna, h.strCodTipoApli, h.intValorApli, h.strFechaVacuna,"
        " h.strCodBiol"
        " FROM AnexoTecnico_2 LEFT JOIN tblHistoria_Vac h ON (h.strNumDoc = AnexoTecnico_2.NumDocVacunado"
        " AND h.strCodTipoId = AnexoTecnico_2.TipoDocVacunado)");
    const bool walked = gConexion.recorrerCursor(
        select + c.texto +
            QStringLiteral(" ORDER BY AnexoTecnico_2.CodigoIps, AnexoTecnico_2.TipoDocVacunado,"
                           " AnexoTecnico_2.NumDocVacunado, h.strCodVacuna, h.strCodTipoApli, h.intValorApli"),
        c.valores, [&](const FilaCursor& f) {
            if (!hay)
                progreso.iniciar(int(qMin<qint64>(total, INT_MAX)));
            const QString ips = valorOVacio(f, 0), tipo = valorOVacio(f, 1), numero = valorOVacio(f, 2);
            // The sort brings a person's rows together, so a changed key means the one before is
            // complete. Without that order a person would be split, and its later part would
            // overwrite the earlier one with blanks.
            if (!hay || ips != p.ips || tipo != p.tipo || numero != p.numero) {
                // The assignment inside the test lets the code after the walk see that a write
                // failed.
                if (hay && !(bien = escribir()))
                    return false;
                hay = true;
                p = Persona{ips,
                            tipo,
                            numero,
                            valorOVacio(f, 3),
                            valorOVacio(f, 5),
                            valorOVacio(f, 6),
                            valorOVacio(f, 7),
                            valorOVacio(f, 8),
                            valorOVacio(f, 9),
                            valorOVacio(f, 10),
                            f.esNulo(4) ? QVariant() : QVariant(f.entero(4)),
                            QStringList(),
                            {}};
                // One blank for each dose column, so that index k below is always in range and the
                // queued row has as many values as the work table has columns.
                for (int k = 0; k < dosis.size(); ++k)
                    p.fechas << QString();
            }
            if (f.esNulo(11))  // no history row
                return true;
            // The null marks travel beside the values so that the rules can tell a missing dose
            // number from 0 and a missing type from an empty text.
            DosisHistoria d;
            d.vacuna = f.texto(11);
            d.tipoNulo = f.esNulo(12);
            d.tipo = f.texto(12);
            d.numeroNulo = f.esNulo(13);
            d.numero = int(f.entero(13));
            d.fecha = f.texto(14);
            d.biologicoNulo = f.esNulo(15);
            d.biologico = f.texto(15);
            const ReglaDosisAnexo* regla = ReglaDeDosis(d);
            // A dose that matches no rule, or whose column is not among the annex's, has no place
            // there: it is passed over without a finding.
            if (!regla)
                return true;
            const QString columna = QString::fromUtf8(regla->columna);
            const int k = posicion.value(columna, -1);
            if (k < 0)
                return true;
            const QString fecha = FechaAnexoDesdeRegistro(f.esNulo(14) ? QString() : d.fecha);
            // When several history rows fall in one column the last in sort order decides, so a
            // malformed date also blanks one stored there before it. The finding names the column.
            if (!FechaAnexoBienFormada(fecha)) {
                p.fechas[k].clear();
                p.hallazgos.append({columna, MensajeFormatoFechaAnexo(columna)});
                return true;
            }
            p.fechas[k] = fecha;
            // A dose before birth is recorded but its date stays in the annex, unlike a malformed
            // one. The comparison needs a well-formed birth date, so without one this check is
            // left out.
            if (FechaAnexoBienFormada(p.fechaNac) && FechaAnexoAnterior(fecha, p.fechaNac))
                p.hallazgos.append({columna, MensajeFechaAntesDeNacimiento(columna)});
            return true;
        });
    // No key change follows the last person, so it is written here. `hay` is false when the
    // selection had no rows, and then there is nothing to write.
    if (!walked || !bien || (hay && !escribir()))
        return false;
    // The last batch, the findings and the commit: no count.
    progreso.sinCuenta();
    if (!vaciarLote() || !hallazgos.escribir() ||
        !gConexion.ejecutar(QStringLiteral("DROP TABLE ") + fechas))
        return false;
    if (!tx.confirmar())
        return false;
    // `personas` receives the number of persons gathered, and only after the commit.
    progreso.terminar();
    if (personas)
        *personas = hechas;
    return true;
}

// ------------------------------------------------------------------ the file

namespace {

// Adds the institution to the annex filter; an empty code exports all institutions. The count and
// the export share it, so both see the same rows.
CondicionSql condicionExportar(const SeleccionAnexo2& s)
{
    CondicionSql c = Filtros_Edad_Anexo2(s, Dialecto::de());
    if (!s.codIps.isEmpty()) {
        agregar(c, QStringLiteral("CodigoIps = ?"));
        c.valores << s.codIps;
    }
    return c;
}

// A value as the file carries it: separators inside it become a blank, and an
// empty value (or Null) one blank.
QString campo(const QString& valor)
{
    // A tab left inside a value would shift the fields after it, and a line end would break the
    // row in two. Each such character becomes one blank, so the length does not change.
    if (valor.isEmpty())
        return QStringLiteral(" ");
    QString v = valor;
    for (QChar& ch : v)
        if (ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == QChar(0))
            ch = u' ';
    return v;
}

}  // namespace

// The consolidated mode counts the staging table and any other mode the annex itself, the same
// choice Exportar_Anexo2 makes.
qint64 ContarFilasExportar(int modo, const SeleccionAnexo2& s, bool* ok)
{
    const CondicionSql c = condicionExportar(s);
    bool bien = true;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                             (modo == kModoConsolidado ? kAnexoImport : kAnexo) + c.texto,
                                         c.valores, &bien);
    if (ok)
        *ok = bien;
    return bien ? n.toLongLong() : 0;
}

bool Exportar_Anexo2(const QString& ruta, int modo, const SeleccionAnexo2& s, qint64* lineas)
{
    const bool consolidado = modo == kModoConsolidado;
    // The consolidated file leaves out the last two columns, age and unit, and so has 110 fields
    // instead of 112. The filter can still use them, because it works on the table and not on the
    // selected fields.
    const int campos = consolidado ? kColumnasAnexo - 2 : kColumnasAnexo;
    const CondicionSql c = condicionExportar(s);
    // The order fixes the line numbers written below. The staging table can hold the same person
    // of the same institution more than once, and STRGUI then settles which row comes first.
    const QString select = QStringLiteral("SELECT ") + columnasAnexo().mid(0, campos).join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + (consolidado ? kAnexoImport : kAnexo) + c.texto +
                           QStringLiteral(" ORDER BY CodigoIps, TipoDocVacunado, NumDocVacunado") +
                           (consolidado ? QStringLiteral(", STRGUI") : QString());
    const int columnaParentesco = int(columnasAnexo().indexOf(QStringLiteral("CodParentescoAcudiente")));

    EscritorArchivo archivo(ruta);
    if (!archivo.abrir()) {
        Err().fijar(ClaseError::Otro, archivo.errorString());
        return false;
    }
    qint64 n = 0;
    QByteArray linea;
    bool escrito = true;
    const bool ok = gConexion.recorrerCursor(select, c.valores, [&](const FilaCursor& f) {
        ++n;
        QString texto;
        for (int k = 0; k < campos; ++k) {
            if (k)
                texto += u'\t';
            // The line's number replaces the stored value. A null there leaves a blank but still
            // uses up its number: with a null in the third row the file reads 1, 2, blank, 4.
            if (k == 0) {
                texto += f.esNulo(0) ? QStringLiteral(" ") : QString::number(n);
                continue;
            }
            // Cleaned before the kinship test, so an empty kinship is already one blank and stays
            // so: "PADRE" becomes "OTRO", "MADRE" and a blank are kept.
            QString v = campo(valorOVacio(f, k));
            // Every kinship but the mother is sent as "OTRO"; the stored row keeps its name.
            if (k == columnaParentesco && v != QLatin1String(" ") && v != QLatin1String("MADRE"))
                v = QStringLiteral("OTRO");
            texto += v;
        }
        texto += QStringLiteral("\r\n");
        linea = aWindows1252(texto);
        // Compared with the encoded bytes, not the characters of the text; a shorter write ends
        // the walk.
        if (archivo.write(linea) != linea.size()) {
            escrito = false;
            return false;
        }
        return true;
    });
    if (!ok)
        return false;
    // The test of `escrito` comes first, so a file with a failed write is not confirmed.
    if (!escrito || !archivo.confirmar()) {
        Err().fijar(ClaseError::Otro, archivo.errorString());
        return false;
    }
    if (lineas)
        *lineas = n;
    return true;
}

// ------------------------------------------------------------------ rejected rows

CondicionSql ConsultaInconsistencias(bool conEdad, int edadIni, int edadFin, const QString& unidad)
{
    // Unlike the other conditions here, the text is the whole statement, ready to run with its
    // values. Both age ends are included and the unit must be equal: 0 to 11 with unit 2 leaves
    // out an 11 with unit 1, and rows without an age drop out too. Without `conEdad` all findings
    // are listed and the other arguments are ignored.
    CondicionSql c;
    c.texto = QStringLiteral("SELECT TipoDocVacunado AS TipoDoc, NumDocVacunado AS NumDoc, EDAD, TIPOEDAD,"
                             " DescripcionError AS DescripcionInconsistencia FROM AnexoTecnico_2_Err");
    if (conEdad) {
        c.texto += QStringLiteral(" WHERE (EDAD >= ? AND EDAD <= ?) AND (TIPOEDAD = ?)");
        c.valores << edadIni << edadFin << unidad;
    }
    c.texto += QStringLiteral(" ORDER BY EDAD, TIPOEDAD, TipoDocVacunado, NumDocVacunado");
    return c;
}

}  // namespace vk::ModAnexo2
