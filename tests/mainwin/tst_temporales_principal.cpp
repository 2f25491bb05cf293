// The purge of temporary data as the main window runs it: with the program's own
// clean-up procedures and the summary merge that the main window installs.
#include "../maintenance/FixturaDepuraciones.h"
#include "DepuradorResumen.h"
#include "MantenimientoPrincipal.h"
#include "MensajesGuionados.h"
#include "Principal.h"
#include "procedimientos/Procedimientos.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// One dose-summary cell of July 2013 held twice, with counts 3 and 5.
bool celdaRepetida()
{
    for (int cuenta : {3, 5})
        if (!fijar(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodDepto, strCodMpio, strCodAdmin,"
                                  " strCodTipoUsr, intAñoResVac, intMesResVac, lngTotAplicadas, logAutomatico,"
                                  " strCodEtnia, strCodGrupoPob, strSector) VALUES ('057', '05', '001', 'EPS001',"
                                  " '1', 2013, 7, ?, ?, 6, 5, 'O')"),
                   {cuenta, true}))
            return false;
    return true;
}

}  // namespace

class TstTemporalesPrincipal : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { gConexion.cerrar(); }
    // With the program's own clean-up procedures and summary merge installed as the
    // start of the program installs them: no step fails, the persons and doses
    // stay, and on the desktop engine a dose-summary cell held twice becomes one row
    // with the larger count.
    void temporales_procedimientos_reales_data() { VK_DATOS_MOTORES(); }
    void temporales_procedimientos_reales()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        QVERIFY(lugarEInstitucion());
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01"), QString(), true));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"));
        QVERIFY(vacunaYProcedimiento());
        QVERIFY(persona(QStringLiteral("RC"), QStringLiteral("1001")));
        QVERIFY(dosis(QStringLiteral("RC"), QStringLiteral("1001"), QStringLiteral("D"), 1, true));
        QVERIFY(celdaRepetida());
        for (const char* sp : {"sp_EliminarRegsInconsistentes_Historias", "sp_EliminarRegsInconsistentes_Dosis_1",
                               "sp_EliminarRegsInconsistentes_Dosis_2"})
            QVERIFY2(procedimientos::existeProcedimiento(QString::fromLatin1(sp)), sp);
        establecerDepuradorResumenDosis({});
        InstalarVentanaPrincipal();
        QVERIFY(static_cast<bool>(depuradorResumenDosis()));

        MensajesGuionados mensajes;
        mensajes.responder(Respuesta::Si);
        mensajes.responder(Respuesta::Si);  // the summaries in zero too
        const bool escritorio = !gConexion.esServidor();
        if (escritorio)
            mensajes.responder(Respuesta::Si);  // skips the compaction
        const auto fallidos = DepurarTemporales();
        establecerDepuradorResumenDosis({});
        QVERIFY(fallidos);
        QVERIFY2(fallidos->isEmpty(), qPrintable(fallidos->join(u'\n')));
        QVERIFY(mensajes.vio(QStringLiteral("Depuración de temporales exitosa")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios")), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac")), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac")), escritorio ? 1 : 2);
        QCOMPARE(contar(QStringLiteral("SELECT MAX(lngTotAplicadas) FROM tblResumenVacXVac")), 5);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The summary merge that the start of the program installs shows its failure
    // itself, once the merge's transaction is over, and answers that it failed;
    // the summary is as it was.
    void fusion_fallida_se_muestra()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(lugarEInstitucion());
        QVERIFY(celdaRepetida());
        QVERIFY(fijar(QStringLiteral("CREATE TRIGGER bloqueo BEFORE INSERT ON tblResumenVacXVac "
                                     "BEGIN SELECT RAISE(ABORT, 'alta bloqueada'); END")));
        establecerDepuradorResumenDosis({});
        InstalarVentanaPrincipal();
        MensajesGuionados mensajes;
        const bool ok = depuradorResumenDosis()(2013, 0, QString());
        establecerDepuradorResumenDosis({});
        QVERIFY(!ok);
        QCOMPARE(mensajes.vistos().size(), 1);
        QVERIFY2(mensajes.ultimo()->texto.startsWith(QStringLiteral("Error ")) &&
                     mensajes.ultimo()->texto.contains(QStringLiteral("alta bloqueada")),
                 qPrintable(mensajes.ultimo()->texto));
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac")), 2);
    }
};

QTEST_MAIN(TstTemporalesPrincipal)
#include "tst_temporales_principal.moc"
