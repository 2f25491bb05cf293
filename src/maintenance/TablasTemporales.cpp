/*
 * Drops the fixed-name work tables one by one, passing over names this session did not create. The
 * list of names drives the loop, the session's register of work tables decides which are dropped,
 * and the pending error left by a failed DROP decides whether the loop goes on or stops. A table
 * known to be gone is struck from the register, while one the database refuses to drop stays in
 * it.
 */
#include "TablasTemporales.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "ModGeneral.h"
#include "TablasTrabajo.h"

namespace vk {

const QStringList& tablasTemporales()
{
    // Built on the first call and shared by later ones, so the reference returned stays valid. The
    // clean-up looks at no other names: a new work table needs an entry here as well as its
    // registration.
    static const QStringList t = {
        // 1 to 10
        QStringLiteral("tmp_Contratos"), QStringLiteral("tmp_Embarazadas"), QStringLiteral("tmp_Encab_Aplic"),
        QStringLiteral("tmp_EsquemasTer"), QStringLiteral("tmp_EsquemasTer_Resumen"),
        QStringLiteral("tmp_PoblacionTotal"), QStringLiteral("tmp_PoblacionXEdad"), QStringLiteral("tmp_ResumenVac"),
        QStringLiteral("tmp_ResumenVac_Final"), QStringLiteral("tmp_ResumenXBiol"),
        // 11 to 20
        QStringLiteral("tmp_ResumenXJer"), QStringLiteral("tmp_RIPS"), QStringLiteral("tmp_RIPS_Usr"),
        QStringLiteral("tmp_Rips1"), QStringLiteral("tmp_SALDOS"), QStringLiteral("tmp_saldosEncab"),
        QStringLiteral("tmp_UsrsAlgunaDosis"), QStringLiteral("tmp_UsrsCompletos"), QStringLiteral("tmp_UsrsEdad"),
        QStringLiteral("tmp_Usuarios"),
        // 21 to 30
        QStringLiteral("tmp_Usuarios_exportar"), QStringLiteral("tmp2"), QStringLiteral("tmpCoberturas_Resumen"),
        QStringLiteral("tmpKardex1"), QStringLiteral("tmpPobla_ord"), QStringLiteral("tmpPoblacion_Menores1Año"),
        QStringLiteral("tmpTitulosResumen"), QStringLiteral("tmp_Cob"), QStringLiteral("tmp_Coberturas"),
        QStringLiteral("tmp_Coberturas_Final"),
        // 31 to 40
        QStringLiteral("tmp_Coberturas_Vac"), QStringLiteral("tmp_CoberturasDetXDet"),
        QStringLiteral("tmp_Contraindicaciones"), QStringLiteral("tmp_PoblacionXHistoria"),
        QStringLiteral("tmp_Transacciones"), QStringLiteral("tmp_VacunadosXBiol"), QStringLiteral("tmpCoberturas"),
        QStringLiteral("tmpInventario"), QStringLiteral("tmpGEdadXVac"), QStringLiteral("tmp_Mpios_ConResumen"),
        // 41 to 50
        QStringLiteral("tmp_MPIOS_SinResumen"), QStringLiteral("tmp_Auditoria"), QStringLiteral("tmp_CaractMpio"),
        QStringLiteral("tmp_Continuidad_primeras"), QStringLiteral("tmp_Continuidad_ultimas"),
        QStringLiteral("tmp_IPS_ConResumen"), QStringLiteral("tmp_IPS_SinResumen"),
        QStringLiteral("tmp_resumen_REDUREVAZ"), QStringLiteral("tmp_resumen_REDUREVAZ_2"), QStringLiteral("tmp_RF"),
        // 51 to 60
        QStringLiteral("tmp_Riesgos_Def"), QStringLiteral("tmp_Riesgos_Def_2"), QStringLiteral("tmp_Suministros"),
        QStringLiteral("TMP_VAC"), QStringLiteral("tmp_VacsMayor1dosis"), QStringLiteral("tmp_Vacunados"),
        QStringLiteral("tmp_Dupli"), QStringLiteral("tmp_ResumenxEsq"), QStringLiteral("TMP_REDUREVAZ"),
        QStringLiteral("TMP_TEMPERATURAS"),
        // 61 to 70
        QStringLiteral("tmp_Usrs1049DPT"), QStringLiteral("tmp_usrs1049Td"), QStringLiteral("tmp_RipsProc"),
        QStringLiteral("tmp_RipsProcSinRipsUsrs"), QStringLiteral("tmp_Ips"), QStringLiteral("tmp_cumpli_esqTer"),
        QStringLiteral("tmp_cumplimiento_vac"), QStringLiteral("tmp_Mpios_SinPoblacion"),
        QStringLiteral("tmp_Mpios_SinProgramacion"), QStringLiteral("tmp_Mpios_ConProgramacion"),
        // 71 to 80
        QStringLiteral("tmp_Vacunas_Sug"), QStringLiteral("tmpinsumosvencer"), QStringLiteral("TMP_RES"),
        QStringLiteral("tmp_Resumen_Detallado"), QStringLiteral("tmp_EventosAdversos"), QStringLiteral("tmp_Series"),
        QStringLiteral("tmp_Usrs"), QStringLiteral("tmpInsumosMinimo"), QStringLiteral("tmp_resumen_REDUREVAZ_Etn"),
        QStringLiteral("tmp_resumen_REDUREVAZ_Etn2"),
        // 81 to 86
        QStringLiteral("tmp_resumen_REDUREVAZ_Gp"), QStringLiteral("tmp_resumen_REDUREVAZ_Gp2"),
        QStringLiteral("tmpTitulosResumen"), QStringLiteral("tmp_HistoriasRips_Unicas"),
        QStringLiteral("tmp_HistoriasSinRips"), QStringLiteral("tmpSaldosDepuracionKardex")};
    return t;
}

bool errorTablaOPermiso()
{
    // Reads the pending error, so it must be called before anything clears or replaces it. The
    // number 42501 counts only on a server connection.
    const ErrorActual& e = Err();
    // PostgreSQL reports a refused permission as SQLSTATE 42501.
    return e.clase == ClaseError::TablaInexistente || (gConexion.esServidor() && e.numero == 42501);
}

bool Eliminar_TablasTemporales()
{
    for (const QString& tabla : tablasTemporales()) {
        // The DROP below does not ask whose table it is; this test is what spares a table of the
        // same name made by another session.
        if (!esTablaTrabajoDeSesion(tabla))
            continue;
        if (gConexion.ejecutar(QStringLiteral("DROP TABLE ") + tabla)) {
            olvidarTablaTrabajo(tabla);
            continue;
        }
        if (errorTablaOPermiso()) {
            // A missing table has no more use for its entry in the register. One refused for lack
            // of permission still exists and keeps its entry, so a later call tries it again.
            if (Err().clase == ClaseError::TablaInexistente)
                olvidarTablaTrabajo(tabla);
            // Cleared so that a failure passed over does not linger as the pending error for
            // whoever reads Err() next.
            Err().limpiar();
            continue;
        }
        // Tables dropped before this point stay dropped; only the rest of the list is abandoned.
        Mostrar_Error(QStringLiteral("frmMain(ELiminar_TablasTemporales)"));
        return false;
    }
    return true;
}

}  // namespace vk
