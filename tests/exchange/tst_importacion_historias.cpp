// The transfer of imported doses on both engines: the vaccination-date check,
// the document of another type, the reference checks, empty keys, repeated
// applications, "NO" and "SI", the captions, and the user's staged doses cleared
// while another user's stay.
#include "FixturaImportacion.h"
#include "procedimientos/Procedimientos.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModImportacion;

namespace {

QStringList aplicaciones()
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(QStringLiteral(
             "SELECT strNumDoc, strCodTipoApli, intValorApli, strFechaVacuna, strNomVacunador FROM tblHistoria_Vac "
             "ORDER BY strNumDoc, strCodTipoApli, intValorApli")))
        r << QStringLiteral("%1 %2%3 %4 %5").arg(f.texto(0), f.texto(1), f.texto(2), f.texto(3), f.texto(4));
    return r;
}

}  // namespace

class TstImportacionHistorias : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    bool abrir()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            return false;
        sesion();
        return bd.abrir(motor) && datosBase() && registrada("123") && registrada("456", {{"strCodTipoId", "TI"}});
    }

private slots:
    void init() { Err().limpiar(); }
    void cleanup() { gConexion.cerrar(); }

    void chequeos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<QString>("motivo");
        const QList<std::tuple<const char*, QVariantMap, QString>> casos{
            {"documento de otro tipo", {{"strNumDoc", "456"}}, "DOCUMENTO  456 NO EXISTE"},
            {"fecha sin ceros", {{"strFechaVacuna", "2013/3/5"}}, "Fecha vacuna Incorrecta"},
            {"fecha día primero", {{"strFechaVacuna", "05/03/2013"}}, "Fecha vacuna Incorrecta"},
            {"fecha imposible", {{"strFechaVacuna", "2013/02/30"}}, "Fecha vacuna Incorrecta"},
            {"fecha con letras", {{"strFechaVacuna", "2013/0a/05"}}, "Fecha vacuna Incorrecta"},
            {"fecha vacía", {{"strFechaVacuna", ""}}, "Fecha vacuna Incorrecta"},
            {"fecha bisiesta", {{"strFechaVacuna", "2012/02/29"}}, ""},
            {"fecha nula", {{"strFechaVacuna", nulo()}}, ""},
            {"vacuna y vía", {{"strCodVacuna", "V9"}, {"strCodVia", "99"}}, "VACUNA  V9 NO EXISTE"},
            {"vacuna de un blanco", {{"strCodVacuna", " "}}, "VACUNA    NO EXISTE"},
            {"tipo de aplicación", {{"strCodTipoApli", "X"}}, "TIPO APLICACION  X NO EXISTE"},
            {"régimen", {{"strCodTipoUsr", "9"}}, "REGIMEN  9 NO EXISTE"},
            {"procedimiento", {{"strCodProc", "P9"}}, "PROCEDIMIENTO  P9 NO EXISTE"},
            {"sitio", {{"strCodSitioAplicacion", "S9"}}, "SITIO  S9 NO EXISTE"},
            {"biológico", {{"strCodBiol", "B9"}}, "BIOLOGICO  B9 NO EXISTE"},
            {"ámbito", {{"strCodAmbito", "9"}}, "AMBITO  9 NO EXISTE"},
            {"vía de un blanco", {{"strCodVia", " "}}, ""},
            {"sin número", {{"intValorApli", nulo()}}, " FALTA NUMERO DE APLICACION"},
            {"sin documento", {{"strNumDoc", ""}}, " FALTA DOCUMENTO"},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [n, c, r] : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QString::fromUtf8(n)))
                    << m << c << r;
    }
    void chequeos()
    {
        QFETCH(QVariantMap, cambios);
        QFETCH(QString, motivo);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(dosis("LUIS", "123", {{"strFechaVacuna", "05/03/2013"}}));
        const QStringList luis = instantanea("tblHistoria_Vac_import");
        QVERIFY(dosis("ANA", "123", cambios));
        QVERIFY2(Insertar_Historias(false), qPrintable(UbicacionFallo() + Err().descripcion));
        QCOMPARE(motivos(), motivo.isEmpty() ? QStringList() : QStringList{motivo});
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac"), qint64(motivo.isEmpty() ? 1 : 0));
        // The user's staged doses are gone, the other user's stay.
        QCOMPARE(instantanea("tblHistoria_Vac_import"), luis);
        QVERIFY(motivos("LUIS").isEmpty());
    }

    void texto_fila_data() { VK_DATOS_MOTORES(); }
    // The date check lists 14 values, the reference checks 11; numbers as digits.
    void texto_fila()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(registrada("123"));
        sesion();
        QVERIFY(dosis("ANA", "123", {{"strFechaVacuna", "2013/3/5"}, {"strNumFactura", nulo()}, {"intValorApli", 12}}));
        QVERIFY(dosis("ANA", "999", {{"intValorApli", 3}, {"strCodProc", nulo()}}));
        QVERIFY(Insertar_Historias(true));
        QCOMPARE(rechazos(), (QStringList{"DOCUMENTO  999 NO EXISTE | 050010000001,999,CC,EPS001,,1,2013/03/05,,V1,D,3",
                                          "Fecha vacuna Incorrecta | 050010000001,123,CC,EPS001,,1,2013/3/5,P1,V1,D,12,"
                                          "LUZ,,01"}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/3/6'"), qint64(2));
    }

    // "NO" keeps a recorded application, "SI" rewrites it; a new one is added
    // either way, and the captions follow the steps.
    void reemplazo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("reemplazar");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " NO")) << m << false;
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " SI")) << m << true;
        }
    }
    void reemplazo()
    {
        QFETCH(bool, reemplazar);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(fila("tblHistoria_Vac",
                     {{"strNumDoc", "123"}, {"strCodTipoId", "CC"}, {"strCodVacuna", "V1"}, {"strCodTipoApli", "D"},
                      {"intValorApli", 1}, {"strFechaVacuna", "2013/01/01"}, {"strNomVacunador", "ANTES"}},
                     {}));
        QVERIFY(dosis("ANA", "123"));
        QVERIFY(dosis("ANA", "123", {{"intValorApli", 2}, {"strFechaVacuna", "2013/05/05"}}));
        QVERIFY(dosis("LUIS", "123", {{"strNomVacunador", "DE LUIS"}, {"intValorApli", 1}}));
        VentanaGrabada v;
        QVERIFY2(Insertar_Historias(reemplazar, &v), qPrintable(UbicacionFallo() + Err().descripcion));
        QCOMPARE(aplicaciones(), (QStringList{reemplazar ? "123 D1 2013/03/05 LUZ" : "123 D1 2013/01/01 ANTES",
                                              "123 D2 2013/05/05 LUZ"}));
        // The checks and the moves have no count: the bar moves without one throughout.
        QStringList pasos{"[sin cuenta]", "Validando información...", "Insertando nuevos registros..."};
        if (reemplazar)
            pasos << "Reemplazando registros...";
        QCOMPARE(v.pasos, pasos);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac_import WHERE strGUI = 'ANA'"), qint64(0));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac_import WHERE strGUI = 'LUIS'"), qint64(1));
    }

    void repetidos_data() { VK_DATOS_MOTORES(); }
    // The same application twice in the file is refused twice.
    void repetidos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        QVERIFY(registrada("123"));
        sesion();
        QVERIFY(dosis("ANA", "123"));
        QVERIFY(dosis("ANA", "123", {{"strNomVacunador", "OTRO"}}));
        QVERIFY(dosis("ANA", "123", {{"intValorApli", 2}}));
        QVERIFY(Insertar_Historias(true));
        QCOMPARE(motivos(), QStringList(2, "Registro duplicado o La estructura de este registro es incorrecta o No "
                                           "coinciden los tipos de datos"));
        QCOMPARE(aplicaciones(), QStringList{"123 D2 2013/03/05 LUZ"});
    }

    // On the server the transfer reaches the stored doses through their key's
    // index even when the table was empty when last analysed: a scan of the
    // table per staged dose grows with the rows the statement writes (an import
    // into an emptied table ran quadratic). The setting it needs stays local.
    void transferenciaPorIndice()
    {
        static const QString kRecorridos =
            QStringLiteral("SELECT seq_scan FROM pg_stat_xact_user_tables WHERE relname = 'tblhistoria_vac'");
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        sesion();
        QVERIFY(datosBase());
        QVERIFY(registrada("123"));
        for (int i = 1; i <= 300; ++i)
            QVERIFY(dosis("ANA", "123", {{"intValorApli", i}}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("ANALYZE tblHistoria_Vac")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("ANALYZE tblHistoria_Vac_import")));
        {
            Transaccion t;
            QVERIFY(t.iniciada());
            // The backend's counts may still hold earlier transactions' scans: compare around the call.
            const qint64 antes = numero(kRecorridos);
            QVERIFY2(sp_InsertarHis_import(QStringLiteral("ANA")), qPrintable(Err().descripcion));
            QCOMPARE(numero(kRecorridos) - antes, qint64(0));
            QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac"), qint64(300));
            QCOMPARE(gConexion.consultar(QStringLiteral("SHOW enable_seqscan")).value(0).texto(0), QStringLiteral("on"));
            QVERIFY(t.confirmar());
        }
        // Outside a transaction it opens its own, so the setting still applies to the statement alone.
        QVERIFY(dosis("ANA", "123", {{"intValorApli", 301}}));
        QVERIFY(sp_InsertarHis_import(QStringLiteral("ANA")));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac"), qint64(301));
        QCOMPARE(gConexion.consultar(QStringLiteral("SHOW enable_seqscan")).value(0).texto(0), QStringLiteral("on"));
    }
};

QTEST_MAIN(TstImportacionHistorias)
#include "tst_importacion_historias.moc"
