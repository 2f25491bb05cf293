// The transfer of imported persons on both engines: the date purge with its
// message and rejected lines, the ten reference checks in order with their
// reasons and row text, empty codes and keys, repeated documents, and the three
// replace modes. Another user's staged persons stay exactly as they were.
#include "FixturaImportacion.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModImportacion;

namespace {

const QString kDuplicado =
    QStringLiteral("Registro duplicado o La estructura de este registro es incorrecta o No coinciden los tipos de datos");

QStringList stagedDe(const QString& usuario)
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT strNumDoc, strCodTipoId, dtmFecNac, dtmFechIngreso, dtmFechAct, dtmFUM, strCodTipoUsr "
                            "FROM tblUsuarios_import WHERE strGUI = ? ORDER BY strNumDoc, strCodTipoId"),
             {usuario})) {
        QStringList v;
        for (int i = 0; i < f.columnas(); ++i)
            v << (f.esNulo(i) ? QStringLiteral("NULL") : f.texto(i));
        r << v.join(QLatin1Char(' '));
    }
    return r;
}

QStringList registrados()
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT strNumDoc, strApellido1, strCodTipoUsr, strCodAdmin, strCodConglomerado "
                            "FROM tblUsuarios ORDER BY strNumDoc")))
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(f.texto(0), f.texto(1), f.texto(2), f.texto(3), f.texto(4));
    return r;
}

}  // namespace

class TstImportacionPersonas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    bool abrir()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            return false;
        sesion();
        return bd.abrir(motor) && datosBase();
    }

private slots:
    void init() { Err().limpiar(); }
    void cleanup() { gConexion.cerrar(); }

    void fechas_data() { VK_DATOS_MOTORES(); }
    // Year-first dates stay; a day-first or empty main date, or a day-first last
    // menstruation, removes the person with a rejected line; NULL never does.
    void fechas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        QVERIFY(persona("ANA", "1"));
        QVERIFY(persona("ANA", "2", {{"dtmFecNac", "05/01/2010"}}));
        QVERIFY(persona("ANA", "3", {{"dtmFechAct", ""}}));
        QVERIFY(persona("ANA", "4", {{"dtmFUM", "05/03/2013"}}));
        QVERIFY(persona("ANA", "5", {{"dtmFecNac", nulo()}, {"dtmFechIngreso", nulo()}, {"dtmFechAct", nulo()}}));
        QVERIFY(persona("ANA", "6", {{"dtmFUM", "//"}}));
        QVERIFY(persona("ANA", "7", {{"dtmFUM", "2013/03/05"}}));
        QVERIFY(persona("LUIS", "2", {{"dtmFecNac", "05/01/2010"}}));
        QVERIFY(persona("LUIS", "6", {{"dtmFUM", "//"}}));
        const QStringList luis = stagedDe("LUIS");

        VentanaGrabada v;
        long omitidos = -1;
        QVERIFY2(borrarfechmalas(omitidos, &v), qPrintable(Err().descripcion));
        QCOMPARE(omitidos, 3L);
        QCOMPARE(MensajeFechasMalas(omitidos), QStringLiteral(" Se omitieron   3  por formato de fechas malas\""));
        QCOMPARE(v.pasos, QStringList{"[sin cuenta]"});
        QCOMPARE(stagedDe("ANA"), (QStringList{"1 CC 2010/01/05 2013/01/01 2013/01/02 NULL 1",
                                              "5 CC NULL NULL NULL NULL 1",
                                              "6 CC 2010/01/05 2013/01/01 2013/01/02 NULL 1",
                                              "7 CC 2010/01/05 2013/01/01 2013/01/02 2013/03/05 1"}));
        QCOMPARE(rechazos(), (QStringList{"FORMATO DE FECHAS MALAS | 2,CC,1,ANA,,PEREZ,,057,01,05,01,001,,,U,EPS001",
                                          "FORMATO DE FECHAS MALAS | 3,CC,1,ANA,,PEREZ,,057,01,05,01,001,,,U,EPS001",
                                          "FORMATO DE FECHAS MALAS | 4,CC,1,ANA,,PEREZ,,057,01,05,01,001,,,U,EPS001"}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/3/6'"), qint64(3));
        QCOMPARE(stagedDe("LUIS"), luis);

        // Nothing to drop: no count, nothing listed.
        QVERIFY(gConexion.ejecutar("DELETE FROM tbl_ErroresImportacion"));
        QVERIFY(borrarfechmalas(omitidos));
        QCOMPARE(omitidos, 0L);
        QVERIFY(rechazos().isEmpty());
    }

    // One staged person, one expected reason (none: the person is registered).
    void chequeos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<QString>("motivo");
        const QList<std::tuple<const char*, QVariantMap, QString>> casos{
            {"tipo", {{"strCodTipoId", "XX"}}, "TIPO IDENTIFICACION XX NO EXISTE"},
            {"tipo y régimen", {{"strCodTipoId", "XX"}, {"strCodTipoUsr", "9"}}, "TIPO IDENTIFICACION XX NO EXISTE"},
            {"régimen", {{"strCodTipoUsr", "9"}}, "REGIMEN 9 NO EXISTE"},
            {"régimen de un blanco", {{"strCodTipoUsr", " "}}, "REGIMEN   NO EXISTE"},
            {"país", {{"strCodPais", "999"}}, "PAIS 999 NO EXISTE"},
            {"región", {{"strCodRegion", "07"}}, "REGION 07 NO EXISTE"},
            {"departamento de otra región", {{"strCodRegion", "02"}}, "DEPARTAMENTO 05 NO EXISTE"},
            {"subregión", {{"strCodSubReg", "09"}}, "SUBREGION 09 NO EXISTE"},
            {"municipio", {{"strCodMpio", "777"}}, "MUNICIPIO 777 NO EXISTE"},
            {"municipio vacío", {{"strCodMpio", ""}}, "MUNICIPIO  NO EXISTE"},
            {"administradora", {{"strCodAdmin", "EPS999"}}, "ADMINISTRADORA EPS999 NO EXISTE"},
            {"etnia", {{"strCodEtnia", 77}}, "ETNIA 77 NO EXISTE"},
            {"grupo poblacional", {{"strCodGrupoPob", 88}}, "GRUPO POBLACIONAL 88 NO EXISTE"},
            {"sin documento", {{"strNumDoc", " "}}, " FALTA DOCUMENTO"},
            {"sin tipo", {{"strCodTipoId", nulo()}}, " FALTA TIPO IDENTIFICACION"},
            {"administradora de un blanco", {{"strCodAdmin", " "}}, ""},
            {"región vacía", {{"strCodRegion", ""}}, "DEPARTAMENTO 05 NO EXISTE"},
            // A place with a NULL part names no row of the level that needs it.
            {"país nulo", {{"strCodPais", nulo()}}, "REGION 01 NO EXISTE"},
            {"región nula", {{"strCodRegion", nulo()}}, "DEPARTAMENTO 05 NO EXISTE"},
            {"etnia nula", {{"strCodEtnia", nulo()}}, ""},
            {"zona nula", {{"strZona", nulo()}}, ""},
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
        QVERIFY(persona("ANA", "123", cambios));
        QVERIFY(persona("LUIS", "123", {{"strCodTipoUsr", "9"}}));
        const QStringList luis = stagedDe("LUIS");
        QVERIFY2(ActualizartblUsuarios(1), qPrintable(UbicacionFallo() + Err().descripcion));
        QCOMPARE(motivos(), motivo.isEmpty() ? QStringList() : QStringList{motivo});
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios"), qint64(motivo.isEmpty() ? 1 : 0));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios_import WHERE strGUI = 'ANA'"), qint64(motivo.isEmpty() ? 1 : 0));
        QCOMPARE(stagedDe("LUIS"), luis);
        QVERIFY(motivos("LUIS").isEmpty());
    }

    void texto_fila_data() { VK_DATOS_MOTORES(); }
    // The 16 values of a refused person, a NULL column as empty, and the date of
    // the run without leading zeros.
    void texto_fila()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        QVERIFY(persona("ANA", "123", {{"strCodTipoUsr", "9"}, {"strNombre2", "MARIA"}, {"strApellido2", nulo()},
                                       {"strCodLocali", "0001"}, {"strCodArea", "A1"}}));
        QVERIFY(ActualizartblUsuarios(2));
        const auto f = gConexion.primeraFila(
            "SELECT strFechaImportacion, strMotivoRechazo, strRegistro, strGUI FROM tbl_ErroresImportacion");
        QVERIFY(f);
        QCOMPARE(f->texto(0), QStringLiteral("2014/3/6"));
        QCOMPARE(f->texto(1), QStringLiteral("REGIMEN 9 NO EXISTE"));
        QCOMPARE(f->texto(2), QStringLiteral("123,CC,9,ANA,MARIA,PEREZ,,057,01,05,01,001,0001,A1,U,EPS001"));
        QCOMPARE(f->texto(3), QStringLiteral("ANA"));
    }

    // Mode 1 keeps the stored conglomerate, mode 2 takes it, mode 3 only regime
    // and insurer; a new person is inserted whole whatever the mode.
    void modos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("reemplazada");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e{QLatin1Char(m)};
            QTest::newRow(qPrintable(e + " 1")) << m << 1 << "100 PEREZ 1 EPS001 C9";
            QTest::newRow(qPrintable(e + " 2")) << m << 2 << "100 PEREZ 1 EPS001 C1";
            QTest::newRow(qPrintable(e + " 3")) << m << 3 << "100 GOMEZ 1 EPS001 C9";
        }
    }
    void modos()
    {
        QFETCH(int, modo);
        QFETCH(QString, reemplazada);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(registrada("100", {{"strApellido1", "GOMEZ"}, {"strCodTipoUsr", "5"}, {"strCodAdmin", "EPS000"},
                                   {"strCodConglomerado", "C9"}}));
        QVERIFY(registrada("900", {{"strApellido1", "SOLO"}}));
        QVERIFY(persona("ANA", "100"));
        QVERIFY(persona("ANA", "200"));
        QVERIFY(persona("LUIS", "900", {{"strApellido1", "OTRO"}}));
        VentanaGrabada v;
        QVERIFY2(ActualizartblUsuarios(modo, &v), qPrintable(UbicacionFallo() + Err().descripcion));
        QCOMPARE(registrados(), (QStringList{reemplazada, "200 PEREZ 1 EPS001 C1", "900 SOLO 1 EPS001 C1"}));
        QVERIFY(rechazos().isEmpty());
        // The staged rows stay for the window to clear.
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios_import"), qint64(3));
        // A second run on the same staged rows changes nothing.
        const QStringList antes = instantanea("tblUsuarios");
        QVERIFY(ActualizartblUsuarios(modo));
        QCOMPARE(instantanea("tblUsuarios"), antes);
        QVERIFY(!ActualizartblUsuarios(4));
        QCOMPARE(UbicacionFallo(), QStringLiteral("ModImportacion(ActualizartblUsuarios)"));
    }

    void repetidos_data() { VK_DATOS_MOTORES(); }
    // A document twice in the file is refused twice; the other persons go on.
    void repetidos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        QVERIFY(persona("ANA", "300"));
        QVERIFY(persona("ANA", "300", {{"strApellido1", "DIAZ"}}));
        QVERIFY(persona("ANA", "300", {{"strCodTipoId", "TI"}}));
        QVERIFY(persona("LUIS", "300"));
        QVERIFY(ActualizartblUsuarios(1));
        const QString d =
            "Registro duplicado o La estructura de este registro es incorrecta o No coinciden los tipos de datos";
        QCOMPARE(rechazos(), (QStringList{d + " | 300,CC,1,ANA,,DIAZ,,057,01,05,01,001,,,U,EPS001",
                                          d + " | 300,CC,1,ANA,,PEREZ,,057,01,05,01,001,,,U,EPS001"}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios"), qint64(1));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios_import WHERE strGUI = 'LUIS'"), qint64(1));
    }

    // On the server the refusals that match the staged persons against their own
    // documents or codes read the staging a few times in all, even when it was last
    // analysed while emptied (as the server's own maintenance does after an import):
    // reckoned one row, it was joined to itself by a nested loop that read it, or
    // the catalogue, again for every staged person. The setting stays local.
    void rechazosConStagingAnalizadaVacia()
    {
        static const QString kLecturas = QStringLiteral(
            "SELECT COALESCE(SUM(seq_scan + COALESCE(idx_scan, 0)), 0) FROM pg_stat_xact_user_tables "
            "WHERE relname IN ('tblusuarios_import', 'tblpaises')");
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        sesion();
        QVERIFY(datosBase());
        QVERIFY(gConexion.ejecutar(QStringLiteral(
            "INSERT INTO tblUsuarios_import (strNumDoc, strCodTipoId, strGUI) "
            "SELECT CAST(i AS VARCHAR), 'CC', 'OTRO' FROM generate_series(1, 3000) i")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblUsuarios_import")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("ANALYZE tblUsuarios_import")));
        QCOMPARE(numero("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE relname = 'tblusuarios_import'"), qint64(0));
        QVERIFY(numero("SELECT relpages FROM pg_class WHERE relname = 'tblusuarios_import'") > 0);

        const int personas = 300;
        Transaccion t;
        QVERIFY(t.iniciada());
        // Staged inside the transaction, so that no analysis of the server's own sees them.
        for (int i = 1; i <= personas; ++i)
            QVERIFY(persona("ANA", QString::number(i)));
        QVERIFY(persona("ANA", "7", {{"strApellido1", "DIAZ"}}));
        QVERIFY(persona("ANA", "900", {{"strCodPais", "999"}}));
        // The backend's counts may still hold earlier transactions' reads: compare around the call.
        const qint64 antes = numero(kLecturas);
        QVERIFY2(ActualizartblUsuarios(1), qPrintable(UbicacionFallo() + Err().descripcion));
        const qint64 lecturas = numero(kLecturas) - antes;
        QVERIFY2(lecturas < personas, qPrintable(QStringLiteral("%1 lecturas").arg(lecturas)));
        QCOMPARE(motivos(), (QStringList{"PAIS 999 NO EXISTE", kDuplicado, kDuplicado}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios"), qint64(personas - 1));
        QCOMPARE(gConexion.consultar(QStringLiteral("SHOW enable_nestloop")).value(0).texto(0), QStringLiteral("on"));
        QVERIFY(t.confirmar());
    }
};

QTEST_MAIN(TstImportacionPersonas)
#include "tst_importacion_personas.moc"
