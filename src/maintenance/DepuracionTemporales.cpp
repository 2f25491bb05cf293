#include "DepuracionTemporales.h"

#include "Conexion.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "TablasTemporales.h"
#include "procedimientos/Procedimientos.h"

#include <QDate>
#include <optional>

namespace vk {

namespace {

class Pasos {
public:
    // Runs one statement; a missing table or a refused permission is no failure.
    void sql(const QString& paso, const QString& sentencia, const QVariantList& valores = {})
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
    void procedimiento(const QString& nombre)
    {
        if (!procedimientos::existeProcedimiento(nombre))
            return;
        if (!procedimientos::ejecutarProcedimiento(nombre, {}))
            fallo(QStringLiteral("Procedimiento ") + nombre);
    }
    void fallo(const QString& paso)
    {
        QString linea = QStringLiteral("- ") + paso;
        if (!Err().descripcion.isEmpty())
            linea += QStringLiteral(" [ ") + Err().descripcion + QStringLiteral(" ]");
        fallidos.append(linea);
        Err().limpiar();
    }
    QStringList fallidos;
};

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

std::optional<QStringList> DepurarTemporales()
{
    bool ok = true;
    if (HayUsuariosEnLinea(QString(), &ok)) {
        if (!ok)
            Mostrar_Error(QStringLiteral("frmMain(mnuEliTempo_Click)"));
        else
            MensajeUsuariosEnLinea();
        return std::nullopt;
    }
    if (MsgBox(QStringLiteral("Este proceso elimina información temporal generada durante varios procesos.\n\n"
                              "¿ Esta seguro de realizarlo ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return std::nullopt;

    const bool escritorio = !gConexion.esServidor();
    AmpliarTiempoEspera(0);
    Pasos p;
    {
        std::optional<CursorEspera> cursor(std::in_place);
        if (!Eliminar_TablasTemporales())
            p.fallidos.append(QStringLiteral("- Eliminación de las tablas temporales de esta sesión"));
        for (const QString& sp : {QStringLiteral("sp_EliminarRegsInconsistentes_Historias"), kDosis1, kDosis2})
            p.procedimiento(sp);
        for (const QString& tabla : tablasVaciadasDepuracion())
            p.sql(QStringLiteral("Vaciar ") + tabla, QStringLiteral("DELETE FROM ") + tabla);

        cursor.reset();
        const bool ceros = MsgBox(QStringLiteral("Desea eliminar todos los registros en cero de resúmenes mensuales ?"),
                                  Icono::Ninguno, Botones::SiNo) == Respuesta::Si;
        cursor.emplace();
        if (ceros) {
            p.procedimiento(kDosis1);
            p.procedimiento(kDosis2);
            const QString enCero = QStringLiteral(
                " WHERE lngSaldo_Ant = 0 and lngEntradas = 0 and lngDistribuidas = 0 and lngAplicadas = 0 "
                "and lngPerdidas = 0 and lngSaldo_Act = 0");
            p.sql(QStringLiteral("Resúmenes de movimiento de biológicos en cero"),
                  QStringLiteral("DELETE FROM tblResumen_MoviXBiol") + enCero);
            p.sql(QStringLiteral("Resúmenes de movimiento de jeringas en cero"),
                  QStringLiteral("DELETE FROM tblResumen_MoviXJer") + enCero);
        }
        p.sql(QStringLiteral("Resúmenes de movimiento de biológicos sin año"),
              QStringLiteral("DELETE FROM tblResumen_MoviXBiol WHERE intAñoResBiol < 1000"));
        p.sql(QStringLiteral("Resúmenes de movimiento de biológicos sin mes"),
              QStringLiteral("DELETE FROM tblResumen_MoviXBiol WHERE intMesResBiol = 0"));
        if (escritorio && depuradorResumenDosis()) {
            for (int ano = 2000; ano <= QDate::currentDate().year(); ++ano)
                if (!depuradorResumenDosis()(ano, 0, QString()))
                    p.fallo(QStringLiteral("Resúmenes de dosis aplicadas duplicados del año %1").arg(ano));
        }
        p.sql(QStringLiteral("Vaciar tblResumenMinisterio"), QStringLiteral("DELETE FROM tblResumenMinisterio"));
    }
    AmpliarTiempoEspera(60);

    if (!p.fallidos.isEmpty()) {
        MsgBox(QStringLiteral("La depuración de temporales no se completó. Fallaron estos pasos:\n") +
                   p.fallidos.join(QLatin1Char('\n')),
               Icono::Critico);
        return p.fallidos;
    }
    MsgBox(QStringLiteral("Depuración de temporales exitosa"), Icono::Informacion);
    if (escritorio)
        Compactar_BD(true);
    return QStringList();
}

}  // namespace vk
