/*
 * Finds applied doses that have no procedure row and writes the missing rows, using SQL for
 * everything up to the final insert. Doses are gathered into one work table, where dates and
 * pregnancy marks are put right; those without a match in tblRips_Procedim are then copied to a
 * second table, given a diagnosis and inserted one by one. The steps pass data on only through
 * these two tables, so their order matters: a correction made to the first table after the copy
 * would not reach the second. EjecutarRecuperarRips walks the list and decides from the shared
 * Err() whether a failed step is passed over or ends the run.
 */
#include "RecuperarRips.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "procedimientos/Procedimientos.h"

#include <optional>

namespace vk {

namespace {

// Both names are joined into the SQL text, since a table name cannot be a bound parameter; keep
// them fixed constants.
const QString kUnicas = QStringLiteral("tmp_HistoriasRips_unicas");
const QString kSinRips = QStringLiteral("tmp_HistoriasSinRips");

bool eliminarTabla(const QString& tabla)
{
    return gConexion.eliminarTablaSiExiste(tabla);
}

// sp_Crear_tmp_HistoriasRips_unicas: the doses applied through the program at an
// institution, once each, with the person's sex.
bool crearHistoriasUnicas()
{
    // The LEFT JOIN keeps a dose whose person is not in tblUsuarios, with strSexo NULL. DISTINCT
    // compares the whole selected row, so two rows that differ only in strNumFactura both stay.
    return Dialecto::crearTablaDesde(
        kUnicas,
        QStringLiteral(
            "SELECT DISTINCT h.strCodPrestador, h.strNumDoc, h.strCodTipoId, h.strCodAdmin, h.intValorEdad, "
            "h.strUnidadMediEdad, h.logEmbarazada, h.strNumFactura, h.strCodTipoUsr, h.strFechaVacuna AS strFechaProc, "
            "h.strCodProc, h.strCodAmbito, h.dblValorProcedimiento, h.strCodVacuna, h.strCodTipoApli, h.intValorApli, "
            "h.strCodBiol, h.strNomVacunador, h.strCodEtnia, h.strCodGrupoPob, h.strCodConglomerado, u.strSexo "
            "FROM tblHistoria_Vac h LEFT JOIN tblUsuarios u ON u.strNumDoc = h.strNumDoc "
            "AND u.strCodTipoId = h.strCodTipoId "
            "WHERE h.logAplic = ? AND h.strCodPrestador IS NOT NULL AND h.strCodPrestador <> ''"),
        {true});
}

// sp_InvertirFechas_TmpHistoriasRips: year/month/day becomes day/month/year.
bool invertirFechas()
{
    // With the text 2024/03/15, the pieces 15, 03 and 2024 are joined as 15/03/2024. The WHERE
    // takes only rows with a slash in fifth place, so a date already turned round, or NULL, is
    // left as it is.
    const Dialecto d = Dialecto::de();
    const QString f = QStringLiteral("strFechaProc");
    return gConexion.ejecutar(QStringLiteral("UPDATE ") + kUnicas + QStringLiteral(" SET strFechaProc = ") +
                              d.concatenar({d.subcadena(f, 9, 2), QStringLiteral("'/'"), d.subcadena(f, 6, 2),
                                            QStringLiteral("'/'"), d.subcadena(f, 1, 4)}) +
                              QStringLiteral(" WHERE ") + d.subcadena(f, 5, 1) + QStringLiteral(" = '/'"));
}

// sp_ActualizarEmbarazo_TmpHistoriasRips: a dose without its own pregnancy mark
// takes the person's, and none at all counts as not pregnant.
bool actualizarEmbarazo()
{
    // The order counts: the first update leaves NULL where the person is not found or has no mark,
    // and the second turns what is left into false. Run the other way round, no row would be left
    // to take the person's mark.
    return gConexion.ejecutar(QStringLiteral("UPDATE ") + kUnicas +
                              QStringLiteral(" SET logEmbarazada = (SELECT u.logEmbarazada FROM tblUsuarios u "
                                             "WHERE u.strNumDoc = ") +
                              kUnicas + QStringLiteral(".strNumDoc AND u.strCodTipoId = ") + kUnicas +
                              QStringLiteral(".strCodTipoId) WHERE logEmbarazada IS NULL")) &&
           gConexion.ejecutar(QStringLiteral("UPDATE ") + kUnicas +
                                  QStringLiteral(" SET logEmbarazada = ? WHERE logEmbarazada IS NULL"),
                              {false});
}

// sp_CargarRegistros_FaltantesEnRipsProc: the doses that have no procedure row of
// the same person, vaccine, application type and number.
bool cargarFaltantes()
{
    // The date is not compared, so a procedure row for the same dose number on another day counts
    // as present. The NULL cast gives the new table the strCodDiagPpal column that
    // obtenerDiagnosticos fills.
    return Dialecto::crearTablaDesde(
        kSinRips, QStringLiteral("SELECT t.*, CAST(NULL AS VARCHAR(5)) AS strCodDiagPpal FROM ") + kUnicas +
                      QStringLiteral(" t WHERE NOT EXISTS (SELECT 1 FROM tblRips_Procedim r "
                                     "WHERE r.strNumDoc = t.strNumDoc AND r.strCodTipoId = t.strCodTipoId "
                                     "AND r.CodVac = t.strCodVacuna AND r.TipoAplic = t.strCodTipoApli "
                                     "AND r.NumAplic = t.intValorApli)"));
}

// sp_ObtenerDx_TmpHistoriasRips: the main diagnosis of the procedure.
bool obtenerDiagnosticos()
{
    // MIN reduces several diagnoses of one procedure to a single value, the lowest code, as the
    // assignment needs; a procedure with none keeps NULL.
    return gConexion.ejecutar(QStringLiteral("UPDATE ") + kSinRips +
                              QStringLiteral(" SET strCodDiagPpal = (SELECT MIN(d.strCodDiagnostico) "
                                             "FROM tblDiagnosticosXProcedim d WHERE d.strCodProc = ") +
                              kSinRips + QStringLiteral(".strCodProc)"));
}

QString valorComoTexto(const Fila& f)
{
    if (f.esNulo(u"dblValorProcedimiento"))
        return QString();
    // Up to 15 significant digits without trailing zeros: 12500.0 gives 12500 and 1234.50 gives
    // 1234.5.
    return QString::number(f.real(u"dblValorProcedimiento"), 'g', 15);
}

// sp_InsertarHistorias_EnRipsProc: the missing rows, written as the dose road
// writes them (purpose "3", no authorisation, no related diagnosis), all or none.
bool insertarFaltantes()
{
    bool ok = true;
    // The rows are read before the transaction starts, so a failed read leaves nothing to undo.
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM ") + kSinRips, {}, &ok);
    if (!ok)
        return false;
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    for (const Fila& f : filas) {
        // The arguments go by position and most are strings, so the compiler will not notice two
        // that are swapped; check the order against the procedure's declaration. The first failed
        // row leaves before confirmar, giving up the rows already inserted.
        if (!sp_Ingresar_RipsProc(
                f.texto(u"strNumFactura"), f.texto(u"strCodPrestador"), f.texto(u"strCodTipoId"),
                f.texto(u"strNumDoc"), f.texto(u"strFechaProc"), QString(), f.texto(u"strCodProc"),
                f.texto(u"strCodAmbito"), QStringLiteral("3"), QString(), f.texto(u"strCodDiagPpal"), QString(),
                QString(), QString(), valorComoTexto(f), f.texto(u"strCodVacuna"), f.texto(u"strCodTipoApli"),
                int(f.entero(u"intValorApli")), f.texto(u"strCodBiol"), int(f.entero(u"intValorEdad")),
                f.texto(u"strUnidadMediEdad"), f.texto(u"strCodAdmin"), f.texto(u"strCodTipoUsr"),
                f.texto(u"strSexo"), f.logico(u"logEmbarazada"), f.texto(u"strCodConglomerado"),
                f.texto(u"strNomVacunador"), QString::number(f.entero(u"strCodEtnia")),
                QString::number(f.entero(u"strCodGrupoPob"))))
            return false;
    }
    return tx.confirmar();
}

}  // namespace

const QList<PasoRecuperacion>& pasosRecuperarRips()
{
    // Built on the first call and shared afterwards. Each drop comes before the step that creates
    // the same table, which clears what an earlier run left behind.
    static const QList<PasoRecuperacion> pasos = {
        {QStringLiteral("DROP TABLE tmp_HistoriasRips_unicas"), [] { return eliminarTabla(kUnicas); }},
        {QStringLiteral("sp_Crear_tmp_HistoriasRips_unicas"), crearHistoriasUnicas},
        {QStringLiteral("sp_InvertirFechas_TmpHistoriasRips"), invertirFechas},
        {QStringLiteral("sp_ActualizarEmbarazo_TmpHistoriasRips"), actualizarEmbarazo},
        {QStringLiteral("DROP TABLE tmp_HistoriasSinRips"), [] { return eliminarTabla(kSinRips); }},
        {QStringLiteral("sp_CargarRegistros_FaltantesEnRipsProc"), cargarFaltantes},
        {QStringLiteral("sp_ObtenerDx_TmpHistoriasRips"), obtenerDiagnosticos},
        {QStringLiteral("sp_InsertarHistorias_EnRipsProc"), insertarFaltantes}};
    return pasos;
}

QString PreguntaRecuperarRips()
{
    return QStringLiteral("Este proceso recupera los registros de vacunas automaticas que aun no se encuentran en "
                          "RipsProcedimientos\n¿ Desea realizarlo en este momento ?");
}

QString MensajeRipsRecuperados() { return QStringLiteral("Proceso realizado exitosamente"); }

std::optional<ErrorActual> EjecutarRecuperarRips()
{
    // An error left from earlier work would otherwise be taken for that of a step that fails
    // without setting one.
    Err().limpiar();
    for (const PasoRecuperacion& paso : pasosRecuperarRips()) {
        if (paso.ejecutar())
            continue;
        // Later steps still run after one is passed over. If tblHistoria_Vac is missing, for
        // example, the first work table is not created, and the steps that read it meet a missing
        // table in turn.
        if (Err().clase == ClaseError::TablaInexistente || Err().clase == ClaseError::Sintaxis) {
            qWarning("Recuperar Rips: paso %s omitido: %s", qPrintable(paso.nombre), qPrintable(Err().descripcion));
            Err().limpiar();
            continue;
        }
        // A step may return false with no error set; the caller still gets one that names the
        // step.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("Falló el paso ") + paso.nombre);
        // Copied before the clearing, because Err() is shared state and would be empty by the time
        // the caller reads it.
        const ErrorActual error = Err();
        Err().limpiar();
        return error;
    }
    // Also reached when steps were passed over, so an empty result does not prove that rows were
    // written.
    return std::nullopt;
}

}  // namespace vk
