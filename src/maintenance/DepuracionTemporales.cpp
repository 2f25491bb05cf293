/*
 * Clears temporary and summary data in two parts, between which the caller may ask whether
 * all-zero summaries should go too. The steps pass through sql() or procedimiento(), or call
 * detener() and record their failure themselves. An ordinary failure is added to a list and the
 * run goes on, while a cancel or a lost connection sets como_, after which the remaining steps do
 * nothing. The time-out is lifted at the start of the first part and set to 60 at the end of the
 * run, wherever it stops. mensaje() and icono() then read the outcome from the list and the stop
 * state.
 */
#include "DepuracionTemporales.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "ModGeneral.h"
#include "TablasTemporales.h"
#include "procedimientos/Procedimientos.h"

#include <QDate>
#include <optional>

namespace vk {

namespace {

// These two procedures run in the first part and again in the second when the all-zero summaries
// are removed, so their names are shared constants.
const QString kDosis1 = QStringLiteral("sp_EliminarRegsInconsistentes_Dosis_1");
const QString kDosis2 = QStringLiteral("sp_EliminarRegsInconsistentes_Dosis_2");

}  // namespace

const QStringList& tablasVaciadasDepuracion()
{
    // Built once, on the first call, and returned by reference. The names are joined straight into
    // a DELETE without a condition, so a table added here loses all its rows on each run.
    static const QStringList t = {
        QStringLiteral("tbl_ErroresImportacion"), QStringLiteral("tblResumenVacXVac_import"),
        QStringLiteral("tblResumen_MoviXBiol_import"), QStringLiteral("tblResumen_MoviXJer_import"),
        QStringLiteral("rpt_Coberturas"), QStringLiteral("rpt_CoberturasDetXDet"), QStringLiteral("rpt_ResumenBiol"),
        QStringLiteral("rpt_ResumenJer"), QStringLiteral("rpt_ResumenVac"), QStringLiteral("rpt_TitulosResumen"),
        QStringLiteral("rpt_Vacunas_Sug"), QStringLiteral("rpt_usuarios_exportar"), QStringLiteral("TMP_AREAS"),
        QStringLiteral("TMP_CARACTAREA"), QStringLiteral("TMP_CARACTLOCALI"), QStringLiteral("TMP_CONTRAINXUSR"),
        QStringLiteral("TMP_HISTORIAS"), QStringLiteral("_KEV1_REDIARIO_1"), QStringLiteral("_KEV1_REDIARIO_2"),
        QStringLiteral("_KEV1_REDIARIO_3"), QStringLiteral("_KEV1_REDIARIO_4")};
    return t;
}

QString PreguntaDepuracionTemporales()
{
    return QStringLiteral("Este proceso elimina información temporal generada durante varios procesos.\n\n"
                          "¿ Esta seguro de realizarlo ?");
}

QString PreguntaResumenesEnCero()
{
    return QStringLiteral("Desea eliminar todos los registros en cero de resúmenes mensuales ?");
}

// The kind of engine is read once, when the object is made. It decides whether duplicated dose
// summaries are merged and whether compaction is offered.
DepuracionTemporales::DepuracionTemporales() : escritorio_(!gConexion.esServidor()) {}

// Runs one statement; a missing table or a refused permission is no failure.
void DepuracionTemporales::sql(const QString& paso, const QString& sentencia, const QVariantList& valores)
{
    if (detenida())
        return;
    // Taken before the statement, so that detener() can tell a connection lost during this step
    // from one that was already lost, when the statement could not have reached the server.
    const bool perdidaAntes = gConexion.perdida();
    if (gConexion.ejecutar(sentencia, valores))
        return;
    // Err() is cleared so that the description of a passed-over error does not show up in the line
    // of a later step.
    if (errorTablaOPermiso()) {
        Err().limpiar();
        return;
    }
    if (!detener(paso, perdidaAntes, true))
        fallo(paso);
}

// Runs a clean-up procedure of the database; one this database does not have
// is passed over like a missing table.
void DepuracionTemporales::procedimiento(const QString& nombre)
{
    if (detenida())
        return;
    if (!procedimientos::existeProcedimiento(nombre))
        return;
    const bool perdidaAntes = gConexion.perdida();
    const QString paso = QStringLiteral("Procedimiento ") + nombre;
    // The last argument is false: a procedure is not treated as a single loose statement, so the
    // step counts as uncertain only when the error number itself says so.
    if (!procedimientos::ejecutarProcedimiento(nombre, {}) && !detener(paso, perdidaAntes, false))
        fallo(paso);
}

// Returns false for an ordinary failure and leaves Err() as it was, so that the caller can still
// record its description through fallo().
bool DepuracionTemporales::detener(const QString& paso, bool perdidaAntes, bool suelta)
{
    Interrupcion como = InterrupcionDe(Err());
    // A routine that told its failure itself leaves Err() clear: the connection
    // still says whether it was lost.
    if (como == Interrupcion::Ninguna && gConexion.perdida()) {
        Err().fijar(ClaseError::ConexionPerdida, QStringLiteral("Se perdió la conexión con el servidor de base de datos"),
                    kPerdidaSinTransaccion);
        como = Interrupcion::Perdida;
    }
    if (como == Interrupcion::Ninguna)
        return false;
    como_ = como;
    pasoDetenido_ = paso;
    // The copy has to be made before Err() is cleared below, since the window reads the cause from
    // errorDetencion_ after the run.
    errorDetencion_ = Err();
    // What the step's own statement reached: the connection's number says it for a
    // write of the user's and for a transaction's COMMIT; the tables this run empties
    // are mostly work tables, whose loss it tells as a read's, so a statement of its
    // own that was sent may have been done all the same.
    if (como != Interrupcion::Cancelada)
        pasoSinSaber_ = Err().numero == kPerdidaSinSaber ||
                        (suelta && !perdidaAntes && Err().numero == kPerdidaSinTransaccion);
    Err().limpiar();
    return true;
}

// Gives a line such as "- Vaciar TMP_AREAS [ reason ]", without the brackets when there is no
// description. Clearing Err() keeps that reason out of the next line.
void DepuracionTemporales::fallo(const QString& paso)
{
    QString linea = QStringLiteral("- ") + paso;
    if (!Err().descripcion.isEmpty())
        linea += QStringLiteral(" [ ") + Err().descripcion + QStringLiteral(" ]");
    fallidos_.append(linea);
    Err().limpiar();
}

void DepuracionTemporales::primeraParte()
{
    Err().limpiar();
    const bool perdidaAlEmpezar = gConexion.perdida();
    AmpliarTiempoEspera(0);
    // Lifting the time-out is the run's first statement: a cancel or a loss there
    // ends the run before any step.
    if (Err().hay() && detener(QStringLiteral("Inicio de la depuración"), perdidaAlEmpezar, false)) {
        // The usual time-out is set again even though the run ended before its first step; the
        // clearing that follows drops any error this call leaves behind.
        AmpliarTiempoEspera(60);
        Err().limpiar();
        return;
    }
    // An error that is neither a cancel nor a loss does not stop the run, which goes on with the
    // time-out it has.
    Err().limpiar();
    const QString temporales = QStringLiteral("Eliminación de las tablas temporales de esta sesión");
    const bool perdidaAntes = gConexion.perdida();
    // The line is added directly, without a reason in brackets. If this step stops the run, the
    // two loops below still turn, but each call returns at once.
    if (!Eliminar_TablasTemporales() && !detener(temporales, perdidaAntes, true))
        fallidos_.append(QStringLiteral("- ") + temporales);
    for (const QString& sp : {QStringLiteral("sp_EliminarRegsInconsistentes_Historias"), kDosis1, kDosis2})
        procedimiento(sp);
    for (const QString& tabla : tablasVaciadasDepuracion())
        sql(QStringLiteral("Vaciar ") + tabla, QStringLiteral("DELETE FROM ") + tabla);
    // A run stopped here has no second part to give the time-out back.
    if (detenida()) {
        AmpliarTiempoEspera(60);
        Err().limpiar();
    }
}

// Harmless after a stopped first part: sql() and procedimiento() return at once and the yearly
// loop does not start.
void DepuracionTemporales::segundaParte(bool ceros)
{
    if (ceros) {
        procedimiento(kDosis1);
        procedimiento(kDosis2);
        // All six amounts must be 0. A row with 5 entries and 5 applied doses has both balances at
        // 0 and still stays, as does a row with a null in one of these columns.
        const QString enCero = QStringLiteral(
            " WHERE lngSaldo_Ant = 0 and lngEntradas = 0 and lngDistribuidas = 0 and lngAplicadas = 0 "
            "and lngPerdidas = 0 and lngSaldo_Act = 0");
        sql(QStringLiteral("Resúmenes de movimiento de biológicos en cero"),
            QStringLiteral("DELETE FROM tblResumen_MoviXBiol") + enCero);
        sql(QStringLiteral("Resúmenes de movimiento de jeringas en cero"),
            QStringLiteral("DELETE FROM tblResumen_MoviXJer") + enCero);
    }
    sql(QStringLiteral("Resúmenes de movimiento de biológicos sin año"),
        QStringLiteral("DELETE FROM tblResumen_MoviXBiol WHERE intAñoResBiol < 1000"));
    sql(QStringLiteral("Resúmenes de movimiento de biológicos sin mes"),
        QStringLiteral("DELETE FROM tblResumen_MoviXBiol WHERE intMesResBiol = 0"));
    if (escritorio_ && depuradorResumenDosis()) {
        // Goes year by year from 2000 to the current one, so one failed year is listed by itself
        // and the others are still tried. The loop checks detenida() because the function is
        // called directly and not through a helper that would check it.
        for (int ano = 2000; ano <= QDate::currentDate().year() && !detenida(); ++ano) {
            const QString paso = QStringLiteral("Resúmenes de dosis aplicadas duplicados del año %1").arg(ano);
            const bool perdidaAntes = gConexion.perdida();
            if (!depuradorResumenDosis()(ano, 0, QString()) && !detener(paso, perdidaAntes, false))
                fallo(paso);
        }
    }
    sql(QStringLiteral("Vaciar tblResumenMinisterio"), QStringLiteral("DELETE FROM tblResumenMinisterio"));
    // Outside any condition, so the time-out is given back after a stopped run as well.
    AmpliarTiempoEspera(60);
}

QString DepuracionTemporales::mensaje() const
{
    // A stop takes precedence over the list of failures, which is then added below it. The
    // uncertain case has its own wording because the step may have been done; in the other two the
    // step is reported as not done.
    if (detenida()) {
        QString t;
        const QString paso = QStringLiteral("\n- ") + pasoDetenido_;
        if (como_ == Interrupcion::Cancelada)
            t = QStringLiteral("La depuración de temporales fue cancelada. No se realizó este paso ni los siguientes:") +
                paso;
        else if (pasoSinSaber_)
            t = QStringLiteral("La depuración de temporales se detuvo porque se perdió la conexión con el servidor de "
                               "base de datos. No se sabe si el servidor alcanzó a realizar este paso:") +
                paso + QStringLiteral("\nLos pasos siguientes no se realizaron.");
        else
            t = QStringLiteral("La depuración de temporales se detuvo porque se perdió la conexión con el servidor de "
                               "base de datos. No se realizó este paso ni los siguientes:") +
                paso;
        if (!fallidos_.isEmpty())
            t += QStringLiteral("\n\nAntes fallaron estos pasos:\n") + fallidos_.join(QLatin1Char('\n'));
        return t;
    }
    if (!fallidos_.isEmpty())
        return QStringLiteral("La depuración de temporales no se completó. Fallaron estos pasos:\n") +
               fallidos_.join(QLatin1Char('\n'));
    return QStringLiteral("Depuración de temporales exitosa");
}

Icono DepuracionTemporales::icono() const
{
    // The || binds tighter than the conditional, so a cancel or an uncertain step gives the
    // exclamation mark, and a loss where the step is known not to be done gives the critical icon.
    if (detenida())
        return como_ == Interrupcion::Cancelada || pasoSinSaber_ ? Icono::Exclamacion : Icono::Critico;
    return fallidos_.isEmpty() ? Icono::Informacion : Icono::Critico;
}

}  // namespace vk
