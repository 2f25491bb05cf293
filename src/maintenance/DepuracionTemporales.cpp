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

const QString kDosis1 = QStringLiteral("sp_EliminarRegsInconsistentes_Dosis_1");
const QString kDosis2 = QStringLiteral("sp_EliminarRegsInconsistentes_Dosis_2");

}  // namespace

const QStringList& tablasVaciadasDepuracion()
{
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

DepuracionTemporales::DepuracionTemporales() : escritorio_(!gConexion.esServidor()) {}

// Runs one statement; a missing table or a refused permission is no failure.
void DepuracionTemporales::sql(const QString& paso, const QString& sentencia, const QVariantList& valores)
{
    if (gConexion.ejecutar(sentencia, valores))
        return;
    if (errorTablaOPermiso()) {
        Err().limpiar();
        return;
    }
    fallo(paso);
}

// Runs a clean-up procedure of the database; one this database does not have
// is passed over like a missing table.
void DepuracionTemporales::procedimiento(const QString& nombre)
{
    if (!procedimientos::existeProcedimiento(nombre))
        return;
    if (!procedimientos::ejecutarProcedimiento(nombre, {}))
        fallo(QStringLiteral("Procedimiento ") + nombre);
}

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
    AmpliarTiempoEspera(0);
    if (!Eliminar_TablasTemporales())
        fallidos_.append(QStringLiteral("- Eliminación de las tablas temporales de esta sesión"));
    for (const QString& sp : {QStringLiteral("sp_EliminarRegsInconsistentes_Historias"), kDosis1, kDosis2})
        procedimiento(sp);
    for (const QString& tabla : tablasVaciadasDepuracion())
        sql(QStringLiteral("Vaciar ") + tabla, QStringLiteral("DELETE FROM ") + tabla);
}

void DepuracionTemporales::segundaParte(bool ceros)
{
    if (ceros) {
        procedimiento(kDosis1);
        procedimiento(kDosis2);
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
        for (int ano = 2000; ano <= QDate::currentDate().year(); ++ano)
            if (!depuradorResumenDosis()(ano, 0, QString()))
                fallo(QStringLiteral("Resúmenes de dosis aplicadas duplicados del año %1").arg(ano));
    }
    sql(QStringLiteral("Vaciar tblResumenMinisterio"), QStringLiteral("DELETE FROM tblResumenMinisterio"));
    AmpliarTiempoEspera(60);
}

QString DepuracionTemporales::mensaje() const
{
    if (!fallidos_.isEmpty())
        return QStringLiteral("La depuración de temporales no se completó. Fallaron estos pasos:\n") +
               fallidos_.join(QLatin1Char('\n'));
    return QStringLiteral("Depuración de temporales exitosa");
}

Icono DepuracionTemporales::icono() const { return fallidos_.isEmpty() ? Icono::Informacion : Icono::Critico; }

}  // namespace vk
