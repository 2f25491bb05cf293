/*
 * Builds the SQL of each periodic export and writes the rows to plain text files: monthly service
 * records, summaries, cold chain, ministry summary and stock balance. The query builders return a
 * Consulta whose values stand in the order of its question marks; the exporting functions run them
 * through gConexion and ModBaseDatos, put failures in Err() or show them with Mostrar_Error, and
 * leave the row count in gRegistrosExportados. Service records go file by file through
 * Exportar_Rips, and Terminar_Rips then takes their counts to make the control file. The ministry
 * rows must be built by Construir_Resumen_Ministerio before consultaMinisterio can read them. The
 * stock balance passes through a work table and a temporary file, and gets its final name after
 * the commit.
 */
#include "ExportacionesPeriodicas.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Esquema.h"
#include "ExportacionTablas.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "Transacciones.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace vk::ExportacionesPeriodicas {

namespace {

// Places named to Mostrar_Error when something fails. They name an operation, not the C++
// function: Terminar_Rips and BorrarControlCorrida both report under this first one.
const QString kUbicacionRips = QStringLiteral("frmRips_Exportar(Exportar_Rips)");
const QString kUbicacionControl = QStringLiteral("frmRips_Exportar(Generar_Rip_Control)");
const QString kUbicacionResumen = QStringLiteral("frmRips_Exportar(Exportar_Resumen)");
const QString kUbicacionRedFrio = QStringLiteral("frmRips_Exportar(Exportar_RedFrio)");

// The year and month of a service-record date (dd/MM/yyyy), the same expressions
// as the indexes of the service-record tables, so that the month is found by index.
QString anoDe(const QString& columna)
{
    // SQL counts characters from 1, so "05/03/2024" gives "2024" here. The result is text and is
    // compared with text.
    return QStringLiteral("substr(") + columna + QStringLiteral(",7,4)");
}
QString mesDe(const QString& columna)
{
    // "05/03/2024" gives "03" with its zero, so the month bound against this must be written with
    // two digits; "3" would match no row.
    return QStringLiteral("substr(") + columna + QStringLiteral(",4,2)");
}

// Columns of a table in the schema's order, less `sin`.
QStringList columnasDe(const QString& tabla, const QStringList& sin = {})
{
    // The schema's order becomes the order of the fields in the file, so a column added to or
    // moved in the schema changes the exported lines too. A table the schema does not know gives
    // an empty list.
    QStringList r;
    if (const Tabla* t = buscarTabla(tabla))
        for (const Columna& c : t->columnas())
            if (!sin.contains(c.nombre, Qt::CaseInsensitive))
                r << c.nombre;
    return r;
}

// The prefix must bring its own dot, as in "tblRips_Usuarios.", because nothing is put between it
// and the column name.
QString prefijadas(const QString& prefijo, const QStringList& columnas)
{
    QStringList r;
    for (const QString& c : columnas)
        r << prefijo + c;
    return r.join(QStringLiteral(", "));
}

// An order that puts Null after every value on both engines (the desktop engine
// sorts it first, the server last), so that both give the same lines.
QString ordenEstable(const QStringList& columnas)
{
    // For columns a and b this gives "a IS NULL, a, b IS NULL, b": the test is false for a value
    // and true for Null, and false sorts first. Each entry must therefore be a bare column or
    // expression that can be written twice.
    QStringList r;
    for (const QString& c : columnas)
        r << c + QStringLiteral(" IS NULL, ") + c;
    return r.join(QStringLiteral(", "));
}

// Whether the query returns any row; nothing on a failure.
std::optional<bool> hayFilas(const Consulta& c)
{
    // The flag keeps a failed query apart from an answer of 0. Callers must test the optional
    // itself before its value, or an error would pass for an empty result.
    bool ok = true;
    const QVariant v = gConexion.escalar(
        QStringLiteral("SELECT CASE WHEN EXISTS (") + c.sql + QStringLiteral(") THEN 1 ELSE 0 END"), c.valores, &ok);
    if (!ok)
        return std::nullopt;
    return v.toInt() == 1;
}

// The four summary files: table, columns after the institution column, the sums
// and constants in their places, and the period columns.
struct Resumen {
    // One row describes one summary. The argument callers pass and the table name are held apart
    // because they can differ in letter case. The texts are UTF-8, since some column names hold an
    // ñ, and must be read with fromUtf8.
    const char* argumento;
    const char* tabla;
    const char* ano;
    const char* mes;
    const char* vacio;
};

constexpr Resumen kResumenes[] = {
    {"tblResumenVacxVac", "tblResumenVacXVac", "intAñoResVac", "intMesResVac", "Dosis aplicadas"},
    {"tblResumen_MovixBiol", "tblResumen_MoviXBiol", "intAñoResBiol", "intMesResBiol", "Movimiento de biológicos"},
    {"tblResumen_MovixJer", "tblResumen_MoviXJer", "intAñoResJer", "intMesResJer", "Movimiento de jeringas"},
    {"tblResumen_EsqTer", "tblResumen_EsqTer", "intAño", "intMes", "Esquemas terminados"},
};

// The match is exact, case included. The pointer leads into the constant table and so stays valid;
// null means that the name is not one of the summaries, which consultaResumen and Exportar_Resumen
// use to tell them from the plain tables.
const Resumen* resumenDe(const QString& argumento)
{
    for (const Resumen& r : kResumenes)
        if (argumento == QString::fromUtf8(r.argumento))
            return &r;
    return nullptr;
}

// The select list after the institution column, as plain columns and computed
// items (sums, constants) in file order; the plain ones are also the grouping.
struct Elemento {
    // The text goes into the select list as it stands. With agrupa set it goes into GROUP BY as
    // well, so it must then be a bare column with no alias and no aggregate.
    QString texto;
    bool agrupa;
};

QList<Elemento> restoResumen(const QString& argumento, const Dialecto& d)
{
    // Two short builders keep the lists below readable: p for a column that is also grouped, x for
    // a sum or constant that is not.
    const auto p = [](const char* c) { return Elemento{QString::fromUtf8(c), true}; };
    const auto x = [](const QString& t) { return Elemento{t, false}; };
    const QString falso = d.falso().trimmed();
    // The order of this list is the order of the fields in the file, which is why the sum and the
    // constant stand in the middle and not at the end.
    if (argumento == QLatin1String("tblResumenVacxVac"))
        return {p("strCodAdmin"), p("strCodTipoUsr"), p("intAñoResVac"), p("intMesResVac"), p("strCodPais_Usrs"),
                p("strCodDepto_Usrs"), p("strCodMpio_Usrs"), p("strCodVacuna"), p("strCodTipoApli"), p("intNumApli"),
                p("strCodGredad"), x(QStringLiteral("SUM(lngTotAplicadas) AS SumaDelngTotAplicadas")),
                x(falso + QStringLiteral(" AS logAutomatico")), p("strCodRegion_Usrs"), p("strCodSubReg_Usrs"),
                p("strCodEtnia"), p("strCodGrupoPob"), p("strSector")};
    if (argumento == QLatin1String("tblResumen_EsqTer"))
        return {p("strCodTipoUsr"), p("strCodAdmin"), p("intAño"), p("intMes"), p("strCodPais_Usrs"),
                p("strCodRegion_Usrs"), p("strCodDepto_Usrs"), p("strCodSubReg_Usrs"), p("strCodMpio_Usrs"),
                p("strCodGredad"), x(QStringLiteral("SUM(lngTotal) AS TOTAL")),
                x(falso + QStringLiteral(" AS logAutomatico")), p("strCodEtnia"), p("strCodGrupoPob")};
    // The two movement summaries share one layout and differ in the ending of four column names:
    // "Biol" gives intAñoResBiol and strCodBiol, "Jer" gives intAñoResJer and strCodJer. Anything
    // not handled above is taken as "Jer", so the caller must already have checked the argument
    // with resumenDe.
    const QString prod = argumento == QLatin1String("tblResumen_MovixBiol") ? QStringLiteral("Biol")
                                                                             : QStringLiteral("Jer");
    return {Elemento{QStringLiteral("intAñoRes") + prod, true},
            Elemento{QStringLiteral("intMesRes") + prod, true},
            Elemento{QStringLiteral("strCod") + prod, true},
            Elemento{QStringLiteral("strTipo") + prod, true},
            x(QStringLiteral("SUM(lngSaldo_Ant) AS SumaDelngSaldo_ant")),
            x(QStringLiteral("SUM(lngEntradas) AS SumaDelngEntradas")),
            x(QStringLiteral("SUM(lngDistribuidas) AS SumaDelngDistribuidas")),
            x(QStringLiteral("SUM(lngAplicadas) AS SumaDelngAplicadas")),
            x(QStringLiteral("SUM(lngPerdidas) AS SumaDelngPerdidas")),
            x(QStringLiteral("SUM(lngSaldo_Act) AS SumaDelngSaldo_Act")),
            x(falso + QStringLiteral(" AS logAutomatico")),
            x(falso + QStringLiteral(" AS logCerrado"))};
}

// A whole number typed in a box; -1 when the text is not one.
int entero(const QString& t)
{
    // " 07 " gives 7, while an empty box or "7a" gives -1. Exportar_Resumen refuses a year or
    // month below 0 before it runs a summary.
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : -1;
}

}  // namespace

// ---------------------------------------------------------------- the writer

bool Generar_Plano(const Consulta& c, const QString& ruta, bool rips, AvisosModulo& avisos)
{
    // The service-record files and the rest differ here only in how a line ends, which the rips
    // flag chooses.
    return ModBaseDatos::Exportar(QString(), c.sql, c.valores, ruta, false, &avisos,
                                  rips ? ModBaseDatos::FinDeLinea::SinComa : ModBaseDatos::FinDeLinea::ConComa);
}

// Inside a transaction: the rows are read into a work file, with no count message.
static bool Generar_PlanoSinMensaje(const Consulta& c, const QString& ruta)
{
    // The null notices keep the exporter from announcing anything while the caller's transaction
    // is open. Exportar_Saldos picks the count up from gRegistrosExportados afterwards and hands
    // it to Publicar_Plano, which makes the announcement.
    return ModBaseDatos::Exportar(QString(), c.sql, c.valores, ruta, false, nullptr,
                                  ModBaseDatos::FinDeLinea::ConComa);
}

// Takes a finished work file to its final name: its bytes are read whole into memory, written to
// ruta, and only then are the count set and the message shown. The caller must keep the work file
// in place until this returns.
bool Publicar_Plano(const QString& temporal, qint32 filas, const QString& ruta, AvisosModulo& avisos)
{
    QFile origen(temporal);
    QString razon;
    bool publicado = false;
    // Three outcomes in one chain: the file does not open, fewer bytes come back than its size, or
    // the whole content is written on. The size is compared because readAll returns what it
    // managed to read and has no failure result of its own.
    if (!origen.open(QIODevice::ReadOnly))
        razon = origen.errorString();
    else if (const QByteArray datos = origen.readAll(); datos.size() != origen.size())
        razon = origen.errorString();
    else
        publicado = EscribirArchivo(ruta, datos, &razon);
    if (!publicado) {
        // The reason is stored in Err() first, and the failure is then raised under the exporter's
        // own place name, as for a file written directly.
        Err().fijar(ClaseError::Otro, razon);
        avisos.fallar(QStringLiteral("ModBaseDatos(Exportar)"));
        return false;
    }
    // Set only after a successful write, so a failure does not replace the count with one for a
    // file that was not published.
    ModBaseDatos::gRegistrosExportados = filas;
    // Even a run of no rows is announced by its count here.
    avisos.informar(ModBaseDatos::TextoExportados(filas, ruta), Icono::Informacion);
    return true;
}

// ---------------------------------------------------------------- service records

QString codigoRips(int numArchivo, const Seleccion& s)
{
    // The position follows the file numbers of consultaRips: 1 is AP, 2 is US, 3 is AF and 4 is
    // CT. File 1 for year 2024 and month 03 gives "AP202403"; a number outside 1 to 4 gives an
    // empty code.
    static const char* const kCodigos[] = {"AP", "US", "AF", "CT"};
    if (numArchivo < 1 || numArchivo > 4)
        return {};
    return QLatin1String(kCodigos[numArchivo - 1]) + s.ano + s.mes;
}

QString nombreRips(int numArchivo, const Seleccion& s)
{
    return codigoRips(numArchivo, s) + QStringLiteral(".txt");
}

QString fechaRemision(const Seleccion& s)
{
    // The date comes from the selection and not from the clock. It is part of the key of the
    // control rows, so a run that passes midnight with the same selection still finds the rows it
    // wrote.
    return s.hoy.toString(QStringLiteral("dd/MM/yyyy"));
}

// The text and the values grow together: each added condition appends its value at once, since
// parameters are bound by position. An unknown file number leaves the query empty.
Consulta consultaRips(int numArchivo, const Seleccion& s)
{
    Consulta c;
    switch (numArchivo) {
    case 1: {
        // This order is the order of the fields in the file. The columns are written with their
        // table name because strCodTipoId and strNumDoc also exist in tblUsuarios, which may be
        // joined below.
        static const QStringList kAP{"strNumFactura",   "strCodPrestador",  "strCodTipoId",        "strNumDoc",
                                     "strFechaProc",    "strNumAutori",     "strCodProc",          "strCodAmbito",
                                     "strFinalidadProc", "strCodPersonaAtiende", "strCodDiagPpal", "strCodDiagRela",
                                     "strCodComplica",  "strFormaRealizacion", "strValorProcedimiento"};
        const QString p = QStringLiteral("tblRips_Procedim.");
        c.sql = QStringLiteral("SELECT ") + prefijadas(p, kAP) + QStringLiteral(" FROM tblRips_Procedim");
        // The join is there only to reach the person's regime and administrator. Being an inner
        // join it drops procedures whose person is not in tblUsuarios; with no regime chosen,
        // those procedures stay in the file.
        if (s.hayRegimen)
            c.sql += QStringLiteral(" INNER JOIN tblUsuarios ON tblRips_Procedim.strCodTipoId = tblUsuarios.strCodTipoId"
                                    " AND tblRips_Procedim.strNumDoc = tblUsuarios.strNumDoc");
        c.sql += QStringLiteral(" WHERE tblRips_Procedim.strCodPrestador = ? AND ") + anoDe(p + "strFechaProc") +
                 QStringLiteral(" = ? AND ") + mesDe(p + "strFechaProc") + QStringLiteral(" = ?");
        c.valores = {s.ips, s.ano, s.mes};
        // Must test the same flag as the join above, because these conditions name tblUsuarios.
        // The administrator narrows files 1 and 2 only when a regime is chosen as well.
        if (s.hayRegimen) {
            c.sql += QStringLiteral(" AND tblUsuarios.strCodTipoUsr = ?");
            c.valores << s.regimen;
            if (s.hayAdmin) {
                c.sql += QStringLiteral(" AND tblUsuarios.strCodAdmin = ?");
                c.valores << s.admin;
            }
        }
        // By the day of the procedure, then the person, the procedure and the invoice;
        // the other columns settle rows that share all of these.
        QStringList orden{p + QStringLiteral("strCodTipoId"), p + QStringLiteral("strNumDoc"),
                          p + QStringLiteral("strCodProc"), p + QStringLiteral("strNumFactura")};
        // Adds the columns not yet in the order, without repeating the four that lead it. Rows
        // that still tie are then equal in every exported column, so their relative order cannot
        // change the file.
        for (const QString& col : kAP)
            if (!orden.contains(p + col))
                orden << p + col;
        // Year, month and day are sorted as separate pieces because the date is text that begins
        // with the day: as a whole, "01/02/2024" would come before "31/01/2024".
        c.sql += QStringLiteral(" ORDER BY ") + anoDe(p + "strFechaProc") + QStringLiteral(", ") +
                 mesDe(p + "strFechaProc") + QStringLiteral(", substr(") + p + QStringLiteral("strFechaProc,1,2), ") +
                 ordenEstable(orden);
        break;
    }
    // The IN test asks only whether the person appears among the month's procedures. A join would
    // repeat the user's line for each one, so a person with three procedures would come out three
    // times.
    case 2: {
        static const QStringList kUS{"strCodTipoId", "strNumDoc",   "strCodAdmin",  "strCodTipoUsr",     "strApellido1",
                                     "strApellido2", "strNombre1",  "strNombre2",   "intValorEdad",      "strUnidadMediEdad",
                                     "strSexo",      "strCodDepto", "strCodMpio",   "strZona"};
        const QString u = QStringLiteral("tblRips_Usuarios.");
        // One line per user row that has a procedure of the month at the institution.
        // Found from the month's procedures (by their index), each user row once.
        c.sql = QStringLiteral("SELECT ") + prefijadas(u, kUS) +
                QStringLiteral(" FROM tblRips_Usuarios WHERE (tblRips_Usuarios.strCodTipoId, tblRips_Usuarios.strNumDoc)"
                               " IN (SELECT tblRips_Procedim.strCodTipoId, tblRips_Procedim.strNumDoc"
                               " FROM tblRips_Procedim WHERE tblRips_Procedim.strCodPrestador = ? AND ") +
                anoDe(QStringLiteral("tblRips_Procedim.strFechaProc")) + QStringLiteral(" = ? AND ") +
                mesDe(QStringLiteral("tblRips_Procedim.strFechaProc")) + QStringLiteral(" = ?)");
        // These three belong to the question marks inside the subquery, which stand in the text
        // before the regime and administrator conditions, so they must be bound first.
        c.valores = {s.ips, s.ano, s.mes};
        if (s.hayRegimen) {
            c.sql += QStringLiteral(" AND tblRips_Usuarios.strCodTipoUsr = ?");
            c.valores << s.regimen;
            if (s.hayAdmin) {
                c.sql += QStringLiteral(" AND tblRips_Usuarios.strCodAdmin = ?");
                c.valores << s.admin;
            }
        }
        c.sql += QStringLiteral(" ORDER BY tblRips_Usuarios.strCodTipoId, tblRips_Usuarios.strNumDoc");
        break;
    }
    case 3: {
        // Unlike files 1 and 2, whose columns are listed here, the invoice and control files take
        // theirs from the schema.
        const QStringList cols = columnasDe(QStringLiteral("tblRips_Facturas"));
        c.sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblRips_Facturas WHERE strCodIPS = ?");
        c.valores = {s.ips};
        // For invoices the administrator is applied on its own, whether or not a regime is chosen.
        if (s.hayAdmin) {
            c.sql += QStringLiteral(" AND strCodAdmin = ?");
            c.valores << s.admin;
        }
        c.sql += QStringLiteral(" AND ") + anoDe(QStringLiteral("strFechaFac")) + QStringLiteral(" = ? AND ") +
                 mesDe(QStringLiteral("strFechaFac")) + QStringLiteral(" = ?");
        // Appended last because the date conditions follow the optional administrator in the text;
        // binding them earlier would shift every value by one place when an administrator is
        // chosen.
        c.valores << s.ano << s.mes;
        c.sql += QStringLiteral(" ORDER BY strNumFac, strCodAdmin");
        break;
    }
    case 4: {
        const QStringList cols = columnasDe(QStringLiteral("tblRips_Control"));
        c.sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblRips_Control WHERE strCodPrestador = ? AND strFechaRemision = ?"
                               " AND strCodigoArchivo IN (?, ?, ?) ORDER BY CASE substr(strCodigoArchivo,1,2)"
                               " WHEN 'AP' THEN 1 WHEN 'US' THEN 2 ELSE 3 END");
        // For March 2024 the codes are AP202403, US202403 and AF202403, listed in that order by
        // the CASE. The control file has no line for itself, as its own CT code is not asked for.
        c.valores = {s.ips, fechaRemision(s), codigoRips(1, s), codigoRips(2, s), codigoRips(3, s)};
        break;
    }
    default: break;
    }
    return c;
}

bool Exportar_Rips(int numArchivo, const Seleccion& s, const QString& ruta, AvisosModulo& avisos)
{
    // Cleared before the write so that the count of an earlier file is not carried into this one.
    ModBaseDatos::gRegistrosExportados = 0;
    if (!Generar_Plano(consultaRips(numArchivo, s), ruta, true, avisos))
        return false;
    // The transaction log gets its entry with the procedures file alone, and only once that file
    // is written, so a run of several files is logged once here.
    if (numArchivo == 1)
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("REALIZO EXPORTACION DE RIPS"), avisos);
    return true;
}

bool Generar_Rip_Control(int numArchivo, const Seleccion& s, qint32 registros)
{
    // The three values that identify a control row. The update is tried first and the insert
    // follows only when no row changed, so a second count for the same institution, day and file
    // replaces the first and adds no second row.
    const QVariantList clave{s.ips, fechaRemision(s), codigoRips(numArchivo, s)};
    qint64 cambiadas = 0;
    // The count comes before the key here and after it in the insert, because the question marks
    // stand in that order in each statement.
    bool ok = gConexion.ejecutar(QStringLiteral("UPDATE tblRips_Control SET lngTotalRegistros = ? WHERE "
                                                "strCodPrestador = ? AND strFechaRemision = ? AND strCodigoArchivo = ?"),
                                 QVariantList{registros} + clave, &cambiadas);
    if (ok && cambiadas == 0)
        ok = gConexion.ejecutar(QStringLiteral("INSERT INTO tblRips_Control (strCodPrestador, strFechaRemision, "
                                               "strCodigoArchivo, lngTotalRegistros) VALUES (?, ?, ?, ?)"),
                                clave + QVariantList{registros});
    if (!ok)
        Mostrar_Error(kUbicacionControl);
    return ok;
}

bool BorrarControlCorrida(const Seleccion& s)
{
    // The conditions are the same as those by which file 4 of consultaRips finds its rows. The two
    // must change together, or rows would be exported and then left behind, or deleted without
    // having been listed.
    const bool ok = gConexion.ejecutar(
        QStringLiteral("DELETE FROM tblRips_Control WHERE strCodPrestador = ? AND strFechaRemision = ? "
                       "AND strCodigoArchivo IN (?, ?, ?)"),
        {s.ips, fechaRemision(s), codigoRips(1, s), codigoRips(2, s), codigoRips(3, s)});
    if (!ok)
        Mostrar_Error(kUbicacionRips);
    return ok;
}

// Called after the record files are written, with the number of rows of each. The counts go into
// tblRips_Control, are read back into the control file and are deleted again, all in one
// transaction, so the table only lends its place for the length of the run. With an empty
// rutaControl the rows are still written and removed, but no file is made.
bool Terminar_Rips(const Seleccion& s, const QList<ConteoRips>& escritos, const QString& rutaControl,
                   AvisosModulo& avisos)
{
    ModBaseDatos::gRegistrosExportados = 0;
    // The control file is written beside its name while the transaction holds its
    // rows, and takes the name only once the commit has held.
    std::unique_ptr<EscritorArchivo> control;
    // The count and the writer above are declared outside the block because both are used after
    // the transaction has ended.
    qint32 filas = 0;
    {
        Transaccion tx;
        if (!tx.iniciada()) {
            Mostrar_Error(kUbicacionRips);
            return false;
        }
        bool ok = true;
        // The test of ok comes first, so after one failure no further control row is attempted.
        for (const ConteoRips& c : escritos)
            ok = ok && Generar_Rip_Control(c.numArchivo, s, c.registros);
        if (ok && !rutaControl.isEmpty()) {
            control = std::make_unique<EscritorArchivo>(rutaControl);
            if (!control->abrir()) {
                Err().fijar(ClaseError::Otro, control->errorString());
                Mostrar_Error(QStringLiteral("ModBaseDatos(Exportar)"));
                ok = false;
            }
            const Consulta c = consultaRips(4, s);
            // A writer that failed to open is never written to, since ok is already false. On
            // success filas receives the number of control lines.
            ok = ok &&
                 ModBaseDatos::EscribirPlano(*control, QString(), c.sql, c.valores, false,
                                             ModBaseDatos::FinDeLinea::SinComa, filas);
            if (ok && !ModBaseDatos::BorrarTrabajoExportar()) {
                Mostrar_Error(QStringLiteral("ModBaseDatos(Exportar)"));
                ok = false;
            }
        }
        // The control rows belonged to this run alone.
        ok = ok && BorrarControlCorrida(s);
        // Leaving here drops the writer without its confirmar, so the control file does not take
        // its final name when the rows are undone.
        if (!ok) {
            tx.revertir();  // what was kept is shown now
            return false;
        }
        // The commit must come before the file takes its name; in the reverse order a failed
        // commit would leave a control file for a run that was undone.
        if (!tx.confirmar()) {
            Mostrar_Error(kUbicacionRips);
            return false;
        }
    }
    // No control file was asked for, so there is nothing to name or announce.
    if (!control)
        return true;
    // The database work is already final at this point, so a failure can be reported but no longer
    // undone.
    if (!control->confirmar()) {
        Err().fijar(ClaseError::Otro, control->errorString());
        Mostrar_Error(QStringLiteral("ModBaseDatos(Exportar)"));
        return false;
    }
    ModBaseDatos::gRegistrosExportados = filas;
    ModBaseDatos::AnunciarPlano(filas, rutaControl, avisos);
    return true;
}

// ---------------------------------------------------------------- summaries, institutions, supplies

QString nombreResumen(const QString& prefijo, const Seleccion& s)
{
    // The month comes before the year here, the reverse of codigoRips. Month 03, year 2024,
    // department 05, municipality 001 and an empty institution give the prefix followed by
    // "032024_05001.txt"; an empty part adds nothing and leaves no gap.
    return prefijo + s.mes + s.ano + QStringLiteral("_") + s.depto + s.mpio + s.ips + QStringLiteral(".txt");
}

// Serves the summaries listed in kResumenes and three plain tables. Any other name returns an
// empty query, which Exportar_Resumen takes as an error.
Consulta consultaResumen(const QString& tabla, const Seleccion& s)
{
    Consulta c;
    if (const Resumen* r = resumenDe(tabla)) {
        const Dialecto d = Dialecto::de();
        // The institution stays apart only when a municipality or an institution is
        // chosen; otherwise the institutions of a place add into one line.
        const bool porIps = s.hayMpio || s.hayIps;
        QStringList lista{QStringLiteral("strCodPais"), QStringLiteral("strCodRegion"), QStringLiteral("strCodDepto"),
                          QStringLiteral("strCodSubReg"), QStringLiteral("strCodMpio")};
        // The grouping starts as a copy of the select list and then grows apart from it: each
        // plain column goes into both, while sums and constants go only into lista. A plain column
        // missing from grupo would not be a valid selection on a strict server.
        QStringList grupo = lista;
        if (porIps) {
            lista << QStringLiteral("strCodPrestador");
            grupo << QStringLiteral("strCodPrestador");
        } else {
            // A constant holds the institution's place so that the lines keep the same number of
            // fields in both shapes. Two institutions of one municipality with 30 and 12 doses,
            // alike in all other grouped columns, give one line of 42 here and two lines when
            // porIps is set.
            lista << QStringLiteral("'000000000000' AS IPS");
        }
        for (const Elemento& e : restoResumen(tabla, d)) {
            lista << e.texto;
            if (e.agrupa)
                grupo << e.texto;
        }
        c.sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                QString::fromUtf8(r->tabla) + QStringLiteral(" WHERE strCodPais = ?");
        c.valores = {s.pais};
        // The department is always chosen here (the window checks it first).
        c.sql += QStringLiteral(" AND strCodDepto = ?");
        c.valores << s.depto;
        if (s.hayMpio) {
            c.sql += QStringLiteral(" AND strCodMpio = ?");
            c.valores << s.mpio;
        }
        if (s.hayIps) {
            c.sql += QStringLiteral(" AND strCodPrestador = ?");
            c.valores << s.ips;
        }
        c.sql += QStringLiteral(" AND ") + QString::fromUtf8(r->ano) + QStringLiteral(" = ? AND ") +
                 QString::fromUtf8(r->mes) + QStringLiteral(" = ?");
        // Bound as numbers, unlike the service records, where year and month are pieces of a text
        // date. "03" is therefore bound as 3.
        c.valores << entero(s.ano) << entero(s.mes);
        // Sorting by the full grouping list leaves no ties, since no two groups share all their
        // grouped values.
        c.sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ") +
                 ordenEstable(grupo);
        return c;
    }
    if (tabla == QLatin1String("tblPrestador")) {
        c.sql = QStringLiteral("SELECT ") + columnasDe(tabla).join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblPrestador WHERE strCodPais = ? AND strCodDepto = ?");
        c.valores = {s.pais, s.depto};
        // The list of institutions is narrowed by municipality at most; the chosen institution and
        // the period play no part in it.
        if (s.hayMpio) {
            c.sql += QStringLiteral(" AND strCodMpio = ?");
            c.valores << s.mpio;
        }
        c.sql += QStringLiteral(" ORDER BY strCodPrestador");
    } else if (tabla == QLatin1String("tblKardeencabeinst")) {
        // The stock headers are taken for the institution as a whole, with no condition on the
        // period.
        c.sql = QStringLiteral("SELECT ") + columnasDe(tabla).join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblKardeencabeinst WHERE strCodPrestador = ?"
                               " ORDER BY strCodProducto, strNroLote, strSector");
        c.valores = {s.ips};
    } else if (tabla == QLatin1String("tblKardMoviInst")) {
        // The row's own identity is this database's number, not part of the exchange.
        c.sql = QStringLiteral("SELECT ") +
                columnasDe(tabla, {QStringLiteral("lngIdMovimiento")}).join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblKardMoviInst WHERE strCodPrestador = ?"
                               " ORDER BY strCodProd, strNroLote, strSector, lngConsecutivo, lngIdMovimiento");
        // The identity is left out of the exported fields but still closes the sort above, so
        // movements that share all the other sort columns keep one fixed order.
        c.valores = {s.ips};
    }
    return c;
}

Resultado Exportar_Resumen(const QString& tabla, const Seleccion& s, const QString& ruta, AvisosModulo& avisos)
{
    const Consulta c = consultaResumen(tabla, s);
    // The period is checked only for the summaries, because the plain tables do not use it and may
    // be exported without one. The check stands before any query is run, so a bad year is an error
    // and not an empty result.
    if (c.sql.isEmpty() || (resumenDe(tabla) && (entero(s.ano) < 0 || entero(s.mes) < 0))) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Año o tabla no válidos"));
        Mostrar_Error(kUbicacionResumen);
        return Resultado::Fallo;
    }
    // Asked before writing, so that a selection without rows leaves ruta untouched and creates no
    // empty file.
    const std::optional<bool> hay = hayFilas(c);
    if (!hay) {
        Mostrar_Error(kUbicacionResumen);
        return Resultado::Fallo;
    }
    if (!*hay) {
        // Only the summaries have a text for this case. For the institution and stock tables Vacio
        // is returned without a message, and telling the user is left to the caller.
        if (const Resumen* r = resumenDe(tabla))
            avisos.informar(QStringLiteral("No se generó archivo plano de ") + QString::fromUtf8(r->vacio) +
                                QStringLiteral(", porque no existen registros con los criterios seleccionados"),
                            Icono::Informacion);
        return Resultado::Vacio;
    }
    return Generar_Plano(c, ruta, false, avisos) ? Resultado::Escrito : Resultado::Fallo;
}

// ---------------------------------------------------------------- cold chain

Consulta consultaRedFrio(const QString& tabla, const Seleccion& s)
{
    Consulta c;
    if (tabla == QLatin1String("tblEquiFrio")) {
        c.sql = QStringLiteral("SELECT ") + columnasDe(tabla).join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblEquiFrio WHERE strCodPrestador = ? ORDER BY strCodEquipo");
        c.valores = {s.ips};
    } else if (tabla == QLatin1String("tblmeditempint")) {
        // A reading's day compared as numbers, so that "5" and "05" are the same day.
        const QString dia = QStringLiteral("(CAST(strañotemp AS INTEGER) * 10000 + CAST(strmestemp AS INTEGER) * 100 "
                                           "+ CAST(strdiatemp AS INTEGER))");
        // The day expression above turns the three text parts into one number that keeps date
        // order: year "2024", month "3" and day "5" give 20240305, and so do "03" and "05".
        c.sql = QStringLiteral("SELECT ") + columnasDe(tabla).join(QStringLiteral(", ")) +
                QStringLiteral(" FROM tblmeditempint WHERE strcodprestador = ?");
        c.valores = {s.ips};
        // The range is applied only when both dates are valid. With one of them missing, all the
        // readings of the institution are taken.
        if (s.desde.isValid() && s.hasta.isValid()) {
            c.sql += QStringLiteral(" AND ") + dia + QStringLiteral(" BETWEEN ? AND ?");
            // Must use the same weights as the SQL expression: 5 March 2024 gives 2024 * 10000 + 3
            // * 100 + 5 = 20240305. BETWEEN includes both end days.
            const auto numero = [](const QDate& f) { return f.year() * 10000 + f.month() * 100 + f.day(); };
            c.valores << numero(s.desde) << numero(s.hasta);
        }
        // Morning reading before the afternoon one.
        c.sql += QStringLiteral(" ORDER BY strcodequipo, ") + dia +
                 QStringLiteral(", logjornada DESC, strhoratemp, strminutemp");
    }
    return c;
}

Resultado Exportar_RedFrio(const QString& tabla, const Seleccion& s, const QString& ruta, AvisosModulo& avisos)
{
    const Consulta c = consultaRedFrio(tabla, s);
    // An unknown table gives an empty query, which is turned into the same "no answer" as a failed
    // one and never reaches the database.
    const std::optional<bool> hay = c.sql.isEmpty() ? std::nullopt : hayFilas(c);
    if (!hay) {
        Mostrar_Error(kUbicacionRedFrio);
        return Resultado::Fallo;
    }
    if (!*hay) {
        // Only the two known tables get this far, so the second text always speaks of the
        // temperature readings.
        avisos.informar(tabla == QLatin1String("tblEquiFrio")
                            ? QStringLiteral("No existen EQUIPOS en esta prestadora, para exportar")
                            : QStringLiteral("No existen TEMPERATURAS en esta prestadora, para exportar"));
        return Resultado::Vacio;
    }
    return Generar_Plano(c, ruta, false, avisos) ? Resultado::Escrito : Resultado::Fallo;
}

// ---------------------------------------------------------------- ministry summary

namespace {

// The count columns of the ministry summary, by family, code and column.
struct Cuenta {
    // Ties a column of tblResumenMinisterio to the code it counts. The family is numbered from 1
    // and is used, less one, as the index into contados.
    const char* columna;
    const char* codigo;  // compared as text (regime) or as a number
    int familia;         // 1 regime, 2 ethnicity, 3 population group
};

// The population group list has gaps: codes 6, 10 and 11 have no column, so their doses are not
// counted in that family. A new entry needs a column of the same name in tblResumenMinisterio, and
// nothing else here, because the insert is built from this table.
constexpr Cuenta kCuentas[] = {
    {"intRegCon", "1", 1},   {"intRegSub", "2", 1},   {"intRegPob", "3", 1},    {"intRegPart", "4", 1},
    {"intRegOtro", "5", 1},  {"intEtnInd", "1", 2},   {"intEtnRom", "2", 2},    {"intEtnRai", "3", 2},
    {"intEtnPal", "4", 2},   {"intEtnNeg", "5", 2},   {"intEtnOtra", "6", 2},   {"intPobInd", "1", 3},
    {"intPobInf", "2", 3},   {"intPobMad", "3", 3},   {"intPobArt", "4", 3},    {"intPobOtro", "5", 3},
    {"intPobDis", "7", 3},   {"intPobDesm", "8", 3},  {"intPobDesp", "9", 3},   {"intPobPsiq", "12", 3},
    {"intPobMig", "13", 3},  {"intPobCarc", "14", 3}, {"intPobNomig", "15", 3},
};

// Any number other than 1 or 2 is taken as the population group.
QString columnaFamilia(int familia)
{
    return familia == 1 ? QStringLiteral("strCodTipoUsr")
                        : familia == 2 ? QStringLiteral("strCodEtnia") : QStringLiteral("strCodGrupoPob");
}

// The regime is compared as text, giving '1', and the other two families as numbers, giving 12.
// The kind must match the column, since a strict server does not compare text with a number. The
// codes are constants of this file, so they can be put straight into the SQL.
QString literalCodigo(const Cuenta& c)
{
    return c.familia == 1 ? QStringLiteral("'") + QLatin1String(c.codigo) + QStringLiteral("'")
                          : QString::fromLatin1(c.codigo);
}

const QString kUbicacionMinisterio = QStringLiteral("frmRips_Exportar(Exportar_Resumen_Ministerio)");

}  // namespace

QString nombreMinisterio(const Seleccion& s)
{
    // Works on a copy of the name; the selection keeps the original text.
    QString vacuna = s.nomVacuna;
    // The vaccine's name becomes part of a file name.
    for (QChar& c : vacuna)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // Only sector "O" gives the _KEV ending; every other value gives _NOKEV. A vaccine called A/B
    // for March 2024 in sector "O" gives "Resumen_Ministerio_202403_A_B_KEV.txt".
    return QStringLiteral("Resumen_Ministerio_") + s.ano + s.mes + QStringLiteral("_") + vacuna +
           (s.sector == QLatin1String("O") ? QStringLiteral("_KEV.txt") : QStringLiteral("_NOKEV.txt"));
}

bool BorrarResumenMinisterio()
{
    // Each user's rows carry that user's mark in strGUI, so one user's rebuild leaves the rows of
    // the others alone. Rows without a mark belong to nobody and are cleared along the way.
    const bool ok = gConexion.ejecutar(
        QStringLiteral("DELETE FROM tblResumenMinisterio WHERE strGUI = ? OR strGUI IS NULL"), {gUsuario});
    if (!ok)
        Mostrar_Error(kUbicacionMinisterio);
    return ok;
}

Resultado Construir_Resumen_Ministerio(const Seleccion& s, AvisosModulo& avisos)
{
    // The count and the insert below share this text and the same values, so both look at the same
    // period, department, sector and vaccine.
    const QString filtro = QStringLiteral(" FROM tblResumenVacXVac WHERE intAñoResVac = ? AND intMesResVac = ? "
                                          "AND strCodDepto_Usrs = ? AND strSector = ? AND strCodVacuna = ?");
    const QVariantList valores{entero(s.ano), entero(s.mes), s.depto, s.sector, s.vacuna};
    // The user's earlier rows go first, before it is known whether there is new data. After an
    // empty or failed result they are therefore already gone, and consultaMinisterio cannot return
    // an older summary in its place.
    if (!BorrarResumenMinisterio())
        return Resultado::Fallo;
    bool ok = true;
    const QVariant dosis = gConexion.escalar(QStringLiteral("SELECT COUNT(1)") + filtro, valores, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacionMinisterio);
        return Resultado::Fallo;
    }
    if (dosis.toLongLong() == 0) {
        avisos.informar(QStringLiteral("No existen registros en el resumen mensual de dosis aplicadas, según los "
                                       "criterios especificados"),
                        Icono::Critico);
        return Resultado::Vacio;
    }
    // One grouped statement gives each line its counts of every code: the same rows
    // and sums as a pass per family and code, with 0 where a code has no dose.
    const Dialecto d = Dialecto::de();
    // columnas and sumas are filled in the same pass, so the nth name receives the nth sum.
    // contados gathers the codes of each family for the row filter.
    QStringList columnas, sumas, contados[3];
    for (const Cuenta& c : kCuentas) {
        columnas << QString::fromLatin1(c.columna);
        // The CASE gives Null for any other code and SUM skips it; COALESCE turns a sum of nothing
        // into 0. Within one line, 10 doses of regime 1 and 4 of regime 2, all of ethnicity 6,
        // give intRegCon 10, intRegSub 4 and intEtnOtra 14. The families split the same doses
        // again, so their columns must not be added together.
        sumas << QStringLiteral("COALESCE(SUM(CASE WHEN ") + columnaFamilia(c.familia) + QStringLiteral(" = ") +
                     literalCodigo(c) + QStringLiteral(" THEN lngTotAplicadas END), 0)");
        contados[c.familia - 1] << literalCodigo(c);
    }
    // A source row takes part if at least one of its three codes has a column. Without this
    // filter, rows with no listed code would produce lines whose counts are all 0.
    QStringList alguno;
    for (int f = 0; f < 3; ++f)
        alguno << columnaFamilia(f + 1) + QStringLiteral(" IN (") + contados[f].join(QStringLiteral(", ")) +
                      QStringLiteral(")");
    // The select list must follow the order of the insert's columns, ending with the user's mark.
    // That mark is cast because a bare parameter in a select list gives the server no type to go
    // by.
    const QString sql =
        QStringLiteral("INSERT INTO tblResumenMinisterio (strCodDepto, strCodMpio, intAño, intMes, strSector, "
                       "strCodVac, strCodGrupoEdad, strAplicacion, ") +
        columnas.join(QStringLiteral(", ")) +
        QStringLiteral(", strGUI) SELECT COALESCE(strCodDepto_Usrs, ''), COALESCE(strCodMpio_Usrs, ''), "
                       "intAñoResVac, intMesResVac, strSector, strCodVacuna, COALESCE(strCodGredad, ''), ") +
        d.concatenar({QStringLiteral("COALESCE(strCodTipoApli, '')"), d.comoTexto(QStringLiteral("intNumApli"))}) +
        QStringLiteral(", ") + sumas.join(QStringLiteral(", ")) + QStringLiteral(", CAST(? AS VARCHAR(50))") + filtro +
        QStringLiteral(" AND (") + alguno.join(QStringLiteral(" OR ")) +
        QStringLiteral(") GROUP BY strCodDepto_Usrs, strCodMpio_Usrs, intAñoResVac, intMesResVac, strSector, "
                       "strCodVacuna, strCodGredad, strCodTipoApli, intNumApli");
    // The user's mark is bound first because its question mark stands in the select list, ahead of
    // those in the filter.
    if (!gConexion.ejecutar(sql, QVariantList{gUsuario} + valores)) {
        Mostrar_Error(kUbicacionMinisterio);
        return Resultado::Fallo;
    }
    return Resultado::Escrito;
}

Consulta consultaMinisterio(const Seleccion& s)
{
    Consulta c;
    // There is no condition on year or month: Construir_Resumen_Ministerio empties the user's rows
    // before each build, so what is found is the latest one. The selection must still have the
    // vaccine and sector it was built with.
    c.sql = QStringLiteral("SELECT ") + columnasDe(QStringLiteral("tblResumenMinisterio")).join(QStringLiteral(", ")) +
            QStringLiteral(" FROM tblResumenMinisterio WHERE strGUI = ? AND strCodVac = ? AND strSector = ? "
                           "ORDER BY strCodDepto, strCodMpio, intAño, intMes, strSector, strCodVac, strCodGrupoEdad, "
                           "strAplicacion");
    c.valores = {gUsuario, s.vacuna, s.sector};
    return c;
}

// ---------------------------------------------------------------- stock balance

namespace {

const QString kUbicacionSaldos = QStringLiteral("frmRips_Exportar(Exportar_Resumen_REDUREVAZ)");

// The biologicals that count for each vaccine group of the stock table.
struct GrupoSaldo {
    // The prefix is the first half of a column name in _KEV1_SALDOS; a suffix from kMedidasSaldo
    // completes it.
    const char* prefijo;
    std::initializer_list<const char*> biologicos;
};

// A combined product counts in every group it covers: J07CV030711 stands under PO, DP and HI. The
// balances of the groups therefore overlap and do not add up to a total stock.
const GrupoSaldo kGruposSaldo[] = {
    {"PO", {"J07BV004201", "J07BV004711", "J07CV026701", "J07CV030711", "J07CV027701", "J07CV031711"}},
    {"DP", {"J07AV009701", "J07CV023701", "J07CV029711", "J07CV022701", "J07CV026701", "J07CV030711", "J07AV043701",
            "J07CV024701", "J07CV028711", "J07CV025701", "J07CV027701", "J07CV031711"}},
    {"SA", {"J07BV020701", "J07BV007701"}},
    {"BC", {"J07AV010701"}},
    {"HB", {"J07BV002701", "J07CV029711", "J07CV023701", "J07CV024701", "J07CV028711"}},
    {"TT", {"J06AT019701"}},
    {"MC", {"J07AV039701", "J07AV038701", "J07AV037701"}},
    {"AM", {"J07BV001701"}},
    {"TD", {"J06AT018701", "J06AT017702"}},
    {"HI", {"J07AV008701", "J07CV029711", "J07CV022701", "J07CV030711", "J07CV028711", "J07CV025701", "J07CV031711"}},
    {"MR", {"J07BV020701"}},
    {"RU", {"J07BV006701", "J07BV020701"}},
};

// Pairs the second half of the target column's name with the column of tblResumen_MoviXBiol that
// is summed into it.
struct MedidaSaldo {
    const char* sufijo;
    const char* columna;
};

// Crossed with the twelve groups, these six measures give 72 columns: "PO" with "ENT" is POENT,
// the sum of lngEntradas over the PO products.
constexpr MedidaSaldo kMedidasSaldo[] = {
    {"SAMA", "lngSaldo_Ant"}, {"ENT", "lngEntradas"}, {"APL", "lngAplicadas"},
    {"PER", "lngPerdidas"},   {"SAL", "lngSaldo_Act"}, {"DIS", "lngDistribuidas"},
};

// Begins with a space and FROM so that it can follow any select list. Its values are always
// department, year and month, in that order; haySaldos and seleccionSaldos both rely on it.
const QString kFiltroSaldos = QStringLiteral(" FROM tblResumen_MoviXBiol WHERE strCodDepto = ? AND intAñoResBiol = ? "
                                             "AND intMesResBiol = ?");

}  // namespace

QString nombreSaldos(const Seleccion& s)
{
    // Department 05 in March 2024 gives "SAL202403_05.txt".
    return QStringLiteral("SAL") + s.ano + s.mes + QStringLiteral("_") + s.depto + QStringLiteral(".txt");
}

Resultado haySaldos(const Seleccion& s, AvisosModulo& avisos)
{
    // Uses the same filter as the export, so the answer holds for the rows that Exportar_Saldos
    // would gather.
    const std::optional<bool> hay =
        hayFilas(Consulta{QStringLiteral("SELECT 1") + kFiltroSaldos, {s.depto, entero(s.ano), entero(s.mes)}});
    if (!hay) {
        Mostrar_Error(kUbicacionSaldos);
        return Resultado::Fallo;
    }
    if (!*hay) {
        avisos.informar(QStringLiteral("No se generó archivo plano de Movimiento de biológicos, porque no existen "
                                       "registros con los criterios seleccionados"),
                        Icono::Informacion);
        return Resultado::Vacio;
    }
    // Here Escrito means only that there are rows to export; no file has been written yet.
    return Resultado::Escrito;
}

namespace {

// Returns the balance query and appends the names of its summed columns to columnas, which must
// come in empty, so that the nth name belongs to the nth sum.
Consulta seleccionSaldos(const Seleccion& s, QStringList& columnas)
{
    QStringList sumas;
    // Measures run on the outside and groups on the inside: POSAMA, DPSAMA and so on through all
    // the groups, then POENT, DPENT.
    for (const MedidaSaldo& m : kMedidasSaldo)
        for (const GrupoSaldo& g : kGruposSaldo) {
            columnas << QLatin1String(g.prefijo) + QLatin1String(m.sufijo);
            QStringList codigos;
            for (const char* b : g.biologicos)
                codigos << QStringLiteral("'") + QLatin1String(b) + QStringLiteral("'");
            sumas << QStringLiteral("COALESCE(SUM(CASE WHEN strCodBiol IN (") + codigos.join(QStringLiteral(", ")) +
                         QStringLiteral(") THEN ") + QLatin1String(m.columna) + QStringLiteral(" END), 0)");
        }
    // The constants before and after the sums fill the fixed columns of the insert in
    // Exportar_Saldos: the first '' is CODIGO, and at the end '' is CFLAG, the five zeros are
    // CAMPO1 to CAMPO5 and '0' is CAMPO6. Adding or moving one here means doing the same there.
    return {QStringLiteral("SELECT '', strCodSubReg, strCodMpio, strCodDepto, intMesResBiol, intAñoResBiol, ") +
                sumas.join(QStringLiteral(", ")) + QStringLiteral(", '', 0, 0, 0, 0, 0, '0'") + kFiltroSaldos +
                QStringLiteral(" GROUP BY strCodDepto, strCodSubReg, strCodMpio, intAñoResBiol, intMesResBiol"),
            {s.depto, entero(s.ano), entero(s.mes)}};
}

}  // namespace

Consulta consultaSaldos(const Seleccion& s)
{
    QStringList columnas;
    // The column names are needed only by the insert, so here they are gathered and dropped.
    return seleccionSaldos(s, columnas);
}

bool Exportar_Saldos(const Seleccion& s, const QString& ruta, AvisosModulo& avisos)
{
    QStringList columnas;
    const Consulta saldos = seleccionSaldos(s, columnas);
    // The fixed names stand in the order of the select list in seleccionSaldos: subregion goes to
    // REGION, municipality to MPIOCOD, department to CODDEP. The statement has no parameters
    // beyond those of that query.
    const QString llenar = QStringLiteral("INSERT INTO _KEV1_SALDOS (CODIGO, REGION, MPIOCOD, CODDEP, MES, ANO, ") +
                           columnas.join(QStringLiteral(", ")) +
                           QStringLiteral(", CFLAG, CAMPO1, CAMPO2, CAMPO3, CAMPO4, CAMPO5, CAMPO6) ") + saldos.sql;
    // Read back in the schema's column order, which need not be the order in which the insert
    // names them.
    const Consulta leer{QStringLiteral("SELECT ") + columnasDe(QStringLiteral("_KEV1_SALDOS")).join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM _KEV1_SALDOS ORDER BY ") +
                            ordenEstable({QStringLiteral("CODDEP"), QStringLiteral("REGION"), QStringLiteral("MPIOCOD")}),
                        {}};
    // The rows read under the lock go to a work file; it takes the final name only
    // once the commit has held, so that a failed commit cannot leave a file of rows
    // that were undone, nor take away an earlier file of that name.
    QTemporaryDir trabajo;
    // The directory is removed with its contents when this object goes out of scope, so the work
    // file disappears on every way out. It must outlive the call to Publicar_Plano at the end.
    if (!trabajo.isValid()) {
        Err().fijar(ClaseError::Otro, trabajo.errorString());
        Mostrar_Error(kUbicacionSaldos);
        return false;
    }
    const QString temporal = trabajo.filePath(QStringLiteral("_KEV1_SALDOS.txt"));
    bool ok = false;
    {
        // The lock has to be the first statement, before the delete, or two runs could mix their
        // rows. On the server this mode shuts out other writers and other runs but still lets
        // plain reads through; it is held until the transaction ends.
        Transaccion tx;
        // One run at a time: the table is emptied, refilled and read under one write lock.
        ok = tx.iniciada() &&
             (gConexion.esServidor()
                  ? gConexion.ejecutar(QStringLiteral("LOCK TABLE _KEV1_SALDOS IN SHARE ROW EXCLUSIVE MODE"))
                  : Dialecto::bloquearEscritura(QStringLiteral("_KEV1_SALDOS"))) &&
             gConexion.ejecutar(QStringLiteral("DELETE FROM _KEV1_SALDOS")) &&
             gConexion.ejecutar(llenar, saldos.valores);
        // Any step of the chain may have failed, the start of the transaction included; the later
        // ones are then skipped and everything is undone before the error is shown.
        if (!ok) {
            tx.revertir();
            Mostrar_Error(kUbicacionSaldos);
            return false;
        }
        // The writer reports its own failure once the transaction has ended.
        if (!Generar_PlanoSinMensaje(leer, temporal)) {
            tx.revertir();
            return false;
        }
        // After the commit the rows stay in _KEV1_SALDOS until the next run empties it.
        if (!tx.confirmar()) {
            Mostrar_Error(kUbicacionSaldos);
            return false;
        }
    }
    // Runs after the block, so the transaction has ended and its lock is released before the final
    // file is written. The count is the one left by Generar_PlanoSinMensaje, so no other export
    // may come in between.
    return Publicar_Plano(temporal, ModBaseDatos::gRegistrosExportados, ruta, avisos);
}

}  // namespace vk::ExportacionesPeriodicas
