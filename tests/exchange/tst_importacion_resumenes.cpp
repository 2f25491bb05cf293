// The transfer of imported monthly summaries on both engines: the all-zero rows,
// the reference checks of each summary with their captions, the institution
// checks, the regime link, the four application rules, the period, repeated
// keys, the row texts, and the replace and insert procedures. Another user's
// staged rows stay exactly as they were.
#include "FixturaImportacion.h"
#include "procedimientos/Procedimientos.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModImportacion;

namespace {

// The four summary tables the tests run over. Adding "_import" to a name gives its staging table,
// and the name also picks the fixture call that stages a row: resumenDosis for kD, esquema for kE,
// movimiento for both kB and kJ.
const QString kD = QStringLiteral("tblResumenVacXVac");
const QString kB = QStringLiteral("tblResumen_MoviXBiol");
const QString kJ = QStringLiteral("tblResumen_MoviXJer");
const QString kE = QStringLiteral("tblResumen_EsqTer");

// Runs the transfer for the fixed period 2013/12 to 2013/12; the arguments go first year, last
// year, first month, last month. A false result is logged with the place of the failure and the
// error text, because the QVERIFY around the call would only show that it failed.
bool transferir(const QString& tabla, VentanaImportacion* v = nullptr)
{
    const bool ok = Transferir_Resumen(tabla, 2013, 2013, 12, 12, v);
    if (!ok)
        qWarning("%s: %s", qPrintable(UbicacionFallo()), qPrintable(Err().descripcion));
    return ok;
}

// Counts the rows of a table, or only those of one user. The table name is joined into the text
// because SQL cannot bind an identifier, while the user is bound. A user may be given only for a
// table with a strGUI column; the tests do so with the staging tables.
qint64 filas(const QString& tabla, const QString& usuario = QString())
{
    return usuario.isEmpty() ? numero("SELECT COUNT(*) FROM " + tabla)
                             : numero("SELECT COUNT(*) FROM " + tabla + " WHERE strGUI = ?", {usuario});
}

// The whole reason text expected for each copy of a repeated key; it is compared exactly.
const QString kDuplicado =
    QStringLiteral("Registro duplicado o La estructura de este registro es incorrecta o No coinciden los tipos de datos");

}  // namespace

// Each test is a slot with a _data partner that builds its rows. Qt Test runs init, the slot and
// cleanup once per data row, so each engine and case opens its own connection and stages its own
// rows.
class TstImportacionResumenes : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Opens the engine of the current data row and loads the base data. QFETCH reads the column by
    // name, so a test that calls this needs a char column called motor. The base data is loaded
    // only once the database is open, and callers skip the row on false.
    bool abrir()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            return false;
        sesion();
        return bd.abrir(motor) && datosBase();
    }

private slots:
    // Clears the error left by the row before, so that a description printed on failure belongs to
    // the current one.
    void init() { Err().limpiar(); }
    // Runs after a failed or skipped row too, so the global connection never passes from one
    // engine's row to the next.
    void cleanup() { gConexion.cerrar(); }

    // Two engines by four tables give eight rows; the engine letter in front keeps the row names
    // distinct.
    void ceros_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const QString& t : {kD, kB, kJ, kE})
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + t)) << m << t;
    }
    // The user's all-zero rows are dropped unlisted and counted, before any check
    // (a zero row with unknown codes gives no line); a movement row with only a
    // previous balance is not all zero. Another user's zero rows stay.
    void ceros()
    {
        QFETCH(QString, tabla);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        // Stages one row in the table under test, for any user and with the given columns changed.
        // Within this test it hides the fixture function of the same name.
        const auto fila = [&](const QString& u, const QVariantMap& c) {
            if (tabla == kD)
                return resumenDosis(u, c);
            if (tabla == kE)
                return esquema(u, c);
            return movimiento(tabla, u, c);
        };
        // The columns that must be zero for a row to be dropped: a single total for doses and for
        // schedules, all six figures for a movement.
        const QVariantMap cero = tabla == kD   ? QVariantMap{{"lngTotAplicadas", 0}}
                                 : tabla == kE ? QVariantMap{{"lngTotal", 0}}
                                               : QVariantMap{{"lngSaldo_Ant", 0}, {"lngEntradas", 0}, {"lngDistribuidas", 0},
                                                             {"lngAplicadas", 0}, {"lngPerdidas", 0}, {"lngSaldo_Act", 0}};
        // A zero row that would also fail the country check. Were the checks run before the zero
        // rows are dropped, it would leave a line and the empty rechazos() below would fail.
        QVariantMap ceroMalo = cero;
        ceroMalo["strCodPais"] = "999";
        QVERIFY(fila("ANA", cero));
        QVERIFY(fila("ANA", ceroMalo));
        QVariantMap otro = tabla == kD ? QVariantMap{{"intNumApli", 2}} : tabla == kE ? QVariantMap{{"strCodGredad", "0000"}}
                                                                                     : QVariantMap{{"strTipo" + QString(tabla == kB ? "Biol" : "Jer"), "P"}};
        // For movements the surviving row is the zero row with a previous balance of 7, which
        // shows that one figure other than zero is enough to keep it.
        if (tabla == kB || tabla == kJ) {
            otro = cero;
            otro["lngSaldo_Ant"] = 7;
        }
        QVERIFY(fila("ANA", otro));
        QVERIFY(fila("LUIS", cero));
        QVERIFY(fila("LUIS", cero));
        // A value the transfer has to overwrite. ANA's two zero rows must give exactly 2: adding
        // to the counter would give 101, and counting LUIS's rows as well would give 4.
        gRegistrosResumen = 99;
        QVERIFY(transferir(tabla));
        QCOMPARE(gRegistrosResumen, 2L);
        QVERIFY(rechazos().isEmpty());
        QCOMPARE(filas(tabla), qint64(1));
        QCOMPARE(filas(tabla + "_import", "LUIS"), qint64(2));
        // The row that was stored also remains staged; a transfer takes only dropped and refused
        // rows out of staging.
        QCOMPARE(filas(tabla + "_import", "ANA"), qint64(1));
    }

    // One staged row per check of the summary, each failing that check only: one
    // line each, with the caption of the check, in the summary's own row text.
    void chequeos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QList<QVariantMap>>("casos");
        QTest::addColumn<QStringList>("esperado");
        // One change per level of the place. A wrong country also leaves its region without a
        // match, yet one line per row is expected, so a row refused by one check must not be
        // reported again by a later one. kIps3 is the provider that reglas_data lists under
        // another municipality.
        const QList<QVariantMap> lugar{{{"strCodPais", "999"}},
                                       {{"strCodRegion", "07"}},
                                       {{"strCodDepto", "07"}},
                                       {{"strCodSubReg", "07"}},
                                       {{"strCodMpio", "777"}},
                                       {{"strCodPrestador", kIps3}}};
        const QStringList lugarD{"PAIS 999 NO EXISTE",     "REGION 07 NO EXISTE",    "DEPARTAMENTO 07 NO EXISTE",
                                 "SUBREGION 07 NO EXISTE", "MUNICIPIO 777 NO EXISTE", "PRESTADOR " + kIps3 + " NO EXISTE"};
        // Biologicals and schedules write REGIONES where doses and syringes write REGION. Index 1
        // is the region entry, so the order of lugarD matters here.
        QStringList lugarBE = lugarD;
        lugarBE[1] = "REGIONES 07 NO EXISTE";
        // Six place changes and eleven more, matched one to one by the 17 texts of dosisE. The age
        // group case changes the vaccine as well: G001 is accepted with V1 elsewhere in these
        // tests, and with V2 it is the pair that has to be refused.
        const QList<QVariantMap> dosis = lugar + QList<QVariantMap>{
            {{"strCodTipoUsr", "9"}},        {{"strCodAdmin", "EPS999"}},      {{"strCodVacuna", "V9"}},
            {{"strCodGredad", "G001"}, {"strCodVacuna", "V2"}},              {{"strCodPais_Usrs", "999"}},
            {{"strCodRegion_Usrs", "07"}},   {{"strCodDepto_Usrs", "08"}},     {{"strCodSubReg_Usrs", "07"}},
            {{"strCodMpio_Usrs", "777"}},    {{"strCodEtnia", 77}},            {{"strCodGrupoPob", 88}}};
        const QStringList dosisE = lugarD + QStringList{"REGIMEN 9 NO EXISTE",
                                                        "ADMINISTRADORA EPS999 NO EXISTE",
                                                        "VACUNA V9 NO EXISTE",
                                                        "GRUPO DE EDAD G001 NO ESTA ASOCIADO A LA VACUNA DE ESTE REGISTRO",
                                                        "PAIS RESIDENCIA 999 NO EXISTE",
                                                        "REGION RESIDENCIA 07 NO EXISTE",
                                                        "DEPARTAMENTO RESIDENCIA 08 NO EXISTE",
                                                        "SUBREGION RESIDENCIA 07 NO EXISTE",
                                                        "MUNICIPIO RESIDENCIA 777 NO EXISTE",
                                                        "ETNIA 77 NO EXISTE",
                                                        "GRUPO POBLACIONAL 88 NO EXISTE"};
        const QList<QVariantMap> biol = lugar + QList<QVariantMap>{{{"strCodBiol", "B9"}}};
        const QList<QVariantMap> jer = lugar + QList<QVariantMap>{{{"strCodJer", "J9"}}};
        // The completed schedules do not check the residence: that row goes through.
        const QList<QVariantMap> esq = lugar + QList<QVariantMap>{
            {{"strCodTipoUsr", "9"}}, {{"strCodAdmin", "EPS999"}}, {{"strCodGredad", "G009"}},
            {{"strCodEtnia", 77}},     {{"strCodGrupoPob", 88}},    {{"strCodDepto_Usrs", "07"}}};
        const QStringList esqE = lugarBE + QStringList{"REGIMEN 9 NO EXISTE", "ADMINISTRADORA EPS999 NO EXISTE",
                                                       "GRUPO DE EDAD G009 NO EXISTE", "ETNIA 77 NO EXISTE",
                                                       "GRUPO POBLACIONAL 88 NO EXISTE"};
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e{QLatin1Char(m)};
            QTest::newRow(qPrintable(e + " dosis")) << m << kD << dosis << dosisE;
            QTest::newRow(qPrintable(e + " biológicos")) << m << kB << biol << (lugarBE + QStringList{"BIOLOGICO B9 NO EXISTE"});
            QTest::newRow(qPrintable(e + " jeringas")) << m << kJ << jer << (lugarD + QStringList{"JERINGA J9 NO EXISTE"});
            QTest::newRow(qPrintable(e + " esquemas")) << m << kE << esq << esqE;
        }
    }
    // All the cases are staged first and go through one transfer, so this also shows that refusing
    // some rows neither stops nor hides the others.
    void chequeos()
    {
        QFETCH(QString, tabla);
        QFETCH(QList<QVariantMap>, casos);
        QFETCH(QStringList, esperado);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        for (const QVariantMap& c : casos) {
            if (tabla == kD)
                QVERIFY(resumenDosis("ANA", c));
            else if (tabla == kE)
                QVERIFY(esquema("ANA", c));
            else
                QVERIFY(movimiento(tabla, "ANA", c));
        }
        // Another user's row, refused if it were the user's.
        if (tabla == kD)
            QVERIFY(resumenDosis("LUIS", {{"strCodPais", "999"}}));
        const QStringList otro = instantanea(tabla + "_import");
        VentanaGrabada v;
        QVERIFY(transferir(tabla, &v));
        // The window must get these texts in this order, and they do not depend on which summary
        // is transferred.
        QCOMPARE(v.pasos, (QStringList{"[sin cuenta]", "Verificando validez de la informacion en el archivo plano...",
                                       "Por favor Espere..."}));
        // QCOMPARE compares lists position by position, and the captions above are written in the
        // order of the checks, so they are sorted to line up with motivos().
        esperado.sort();
        QCOMPARE(motivos(), esperado);
        // Cases without a caption are the rows that pass: 17 - 17 = 0 for doses, 7 - 7 = 0 for
        // each movement table and 12 - 11 = 1 for schedules, the residence row.
        QCOMPARE(filas(tabla), qint64(casos.size() - esperado.size()));
        QCOMPARE(filas(tabla + "_import", "ANA"), qint64(casos.size() - esperado.size()));
        QVERIFY(motivos("LUIS").isEmpty());
        if (tabla == kD)
            QCOMPARE(filas(tabla + "_import", "LUIS"), qint64(1));
    }

    // One staged dose row, one expected reason (none: the row is stored).
    void reglas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("motivo");
        // Changed columns, SQL to run first, and the exact reason. Blanks in a reason count: an
        // empty type leaves two blanks before INCORRECTA, and a one-blank provider leaves three
        // before NO EXISTE. Some cases work in pairs: in G002, D1 is refused and D9 accepted; in
        // G004, a false logResumen refuses the row and a NULL one lets it through. Month 11 falls
        // outside because transferir always asks for 2013/12.
        const QList<std::tuple<const char*, QVariantMap, const char*, QString>> casos{
            {"tipo X", {{"strCodTipoApli", "X"}}, "", "TIPO DE APLICACION X INCORRECTA "},
            {"tipo vacío", {{"strCodTipoApli", ""}}, "", "TIPO DE APLICACION  INCORRECTA "},
            {"D 0", {{"intNumApli", 0}}, "", "NUMERO DE APLICACION D 0 INCORRECTA "},
            {"D1 de meses en grupo de años", {{"strCodGredad", "G002"}}, "",
             "APLICACION D1 NO VALIDA PARA LA VACUNA V1 EN EL GRUPO DE EDAD G002"},
            {"D1 en 0000", {{"strCodGredad", "0000"}}, "", ""},
            {"D1 en grupo de meses", {{"strCodGredad", "G001"}}, "", ""},
            {"D9 sin esquema", {{"intNumApli", 9}, {"strCodGredad", "G002"}}, "", ""},
            {"logResumen falso", {{"strCodTipoApli", "R"}, {"strCodGredad", "G004"}}, "",
             "GRUPO DE EDAD G004 NO VALIDO PARA RESUMEN MENSUAL CON LA VACUNA V1"},
            {"logResumen vacío", {{"strCodTipoApli", "R"}, {"strCodGredad", "G004"}},
             "UPDATE tblGruposEdadXVac SET logResumen = NULL WHERE strCodGrupoEdad = 'G004'", ""},
            {"régimen no asociado", {{"strCodAdmin", "EPS000"}}, "",
             "REGIMEN 1 NO ASOCIADO A LA ADMINISTRADORA EPS000"},
            {"administradora de un blanco", {{"strCodAdmin", " "}}, "", ""},
            {"régimen vacío", {{"strCodTipoUsr", ""}}, "", ""},
            {"etnia nula", {{"strCodEtnia", nulo()}}, "", ""},
            {"IPS inactiva", {{"strCodPrestador", kIps2}}, "", "IPS " + kIps2 + " INACTIVA"},
            {"IPS de otro municipio", {{"strCodPrestador", kIps3}}, "", "PRESTADOR " + kIps3 + " NO EXISTE"},
            {"IPS de un blanco", {{"strCodPrestador", " "}}, "", "PRESTADOR   NO EXISTE"},
            {"otro mes", {{"intMesResVac", 11}}, "", "PERIODO 2013/11 FUERA DEL PERIODO IMPORTADO"},
            {"tipo X sin sector", {{"strCodTipoApli", "X"}, {"strSector", nulo()}}, "", "TIPO DE APLICACION X INCORRECTA "},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [n, c, p, r] : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QString::fromUtf8(n)))
                    << m << c << QString::fromUtf8(p) << r;
    }
    void reglas()
    {
        QFETCH(QVariantMap, cambios);
        QFETCH(QString, preparar);
        QFETCH(QString, motivo);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        // The statement changes rows of the base data, so it can only run after abrir() has loaded
        // them, and it must run before the transfer reads them.
        if (!preparar.isEmpty())
            QVERIFY(fijar(preparar));
        QVERIFY(resumenDosis("ANA", cambios));
        QVERIFY(transferir(kD));
        QCOMPARE(motivos(), motivo.isEmpty() ? QStringList() : QStringList{motivo});
        QCOMPARE(filas(kD), qint64(motivo.isEmpty() ? 1 : 0));
        // A refused row leaves staging, while an accepted one is stored and stays staged, so both
        // counts are 1 or both are 0.
        QCOMPARE(filas(kD + "_import"), qint64(motivo.isEmpty() ? 1 : 0));
    }

    void textos_data() { VK_DATOS_MOTORES(); }
    // The row texts: 21 values (reference and institution checks), 20 (regime and
    // rules) of the dose summary; 18 of a movement row, 17 and 16 of a completed
    // schedule; with the date form of each writer, the same on both engines.
    void textos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        // The NULL residence subregion must come out as an empty last value, which is why the
        // expected text ends in a comma.
        QVERIFY(resumenDosis("ANA", {{"strCodPais_Usrs", "999"}, {"strCodSubReg_Usrs", nulo()}}));
        QVERIFY(resumenDosis("ANA", {{"strCodAdmin", "EPS000"}}));
        // The large total checks that numbers are written as plain digits, with no grouping or
        // exponent: 1234567.
        QVERIFY(resumenDosis("ANA", {{"strCodTipoApli", "X"}, {"lngTotAplicadas", 1234567}}));
        QVERIFY(transferir(kD));
        // The first text has 21 values and the other two have 20: the 0 between the total and the
        // last two codes appears only in the first.
        QCOMPARE(rechazos(),
                 (QStringList{
                     "PAIS RESIDENCIA 999 NO EXISTE | 057,01,05,01,001," + kIps1 + ",EPS001,1,2013,12,999,05,001,V1,D,1,"
                     "G001,5,0,01,",
                     "REGIMEN 1 NO ASOCIADO A LA ADMINISTRADORA EPS000 | 057,01,05,01,001," + kIps1 +
                         ",EPS000,1,2013,12,057,05,001,V1,D,1,G001,5,01,01",
                     "TIPO DE APLICACION X INCORRECTA  | 057,01,05,01,001," + kIps1 +
                         ",EPS001,1,2013,12,057,05,001,V1,X,1,G001,1234567,01,01"}));
        // The three lines split two to one between the date with leading zeros and the one
        // without, so making the writers agree on one form would fail here.
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/03/06'"), qint64(2));
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/3/6'"), qint64(1));

        // Emptied so that the next rechazos() holds the movement line alone.
        QVERIFY(gConexion.ejecutar("DELETE FROM tbl_ErroresImportacion"));
        QVERIFY(movimiento(kB, "ANA", {{"strCodPrestador", kIps2}, {"logCerrado", true}}));
        QVERIFY(transferir(kB));
        // The six figures run from previous to current balance and add up: 10 + 5 - 0 - 3 - 0 =
        // 12. The closed flag set on the row is written as 1 on both engines.
        QCOMPARE(rechazos(), QStringList{"IPS " + kIps2 + " INACTIVA | 057,01,05,01,001," + kIps2 +
                                         ",B1,O,2013,12,10,5,0,3,0,12,0,1"});

        QVERIFY(gConexion.ejecutar("DELETE FROM tbl_ErroresImportacion"));
        QVERIFY(esquema("ANA", {{"strCodRegion", "07"}}));
        QVERIFY(esquema("ANA", {{"strCodAdmin", "EPS000"}}));
        QVERIFY(transferir(kE));
        // The two schedule texts differ in more than length. The link text has 16 values, puts the
        // insurer before the regime and leaves out the total; the reference text has 17, puts the
        // regime first and ends with the total, 4.
        QCOMPARE(rechazos(), (QStringList{"REGIMEN 1 NO ASOCIADO A LA ADMINISTRADORA EPS000 | 057,01,05,01,001," + kIps1 +
                                              ",EPS000,1,2013,12,057,05,001,G002,01,01",
                                          "REGIONES 07 NO EXISTE | 057,07,05,01,001," + kIps1 +
                                              ",1,EPS001,2013,12,057,01,05,01,001,G002,4"}));
    }

    void regimen_tres_filas_data() { VK_DATOS_MOTORES(); }
    // Three rows of one unlinked regime and insurer: three lines, all three gone.
    void regimen_tres_filas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        // The rows differ only in age group, so they share one regime and insurer pair; a line per
        // pair instead of per row would give one, not three. Type R keeps out the rule that
        // refuses D1 in G002.
        for (const char* g : {"G001", "G002", "0000"})
            QVERIFY(resumenDosis("ANA", {{"strCodAdmin", "EPS000"}, {"strCodTipoApli", "R"}, {"strCodGredad", g}}));
        QVERIFY(transferir(kD));
        QCOMPARE(motivos(), QStringList(3, "REGIMEN 1 NO ASOCIADO A LA ADMINISTRADORA EPS000"));
        QCOMPARE(filas(kD + "_import", "ANA"), qint64(0));
        QCOMPARE(filas(kD), qint64(0));
    }

    void repetidos_data() { VK_DATOS_MOTORES(); }
    // A summary key twice in the file is refused twice; empty codes count as a key.
    void repetidos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        // In SQL a NULL never equals another NULL, so these two rows count as repeated only if the
        // empty code is compared as a value. Their totals, 3 and 4, are not part of the key.
        QVERIFY(resumenDosis("ANA", {{"strCodEtnia", nulo()}, {"lngTotAplicadas", 3}}));
        QVERIFY(resumenDosis("ANA", {{"strCodEtnia", nulo()}, {"lngTotAplicadas", 4}}));
        QVERIFY(resumenDosis("ANA", {{"intNumApli", 2}}));
        QVERIFY(movimiento(kB, "ANA"));
        QVERIFY(movimiento(kB, "ANA", {{"lngEntradas", 9}}));
        QVERIFY(transferir(kD));
        QVERIFY(transferir(kB));
        // Two copies from each table make four lines, since the list is not emptied between the
        // transfers. No copy is kept: only the dose row with application 2 is stored, and no
        // movement row.
        QCOMPARE(motivos(), QStringList(4, kDuplicado));
        QCOMPARE(filas(kD), qint64(1));
        QCOMPARE(filas(kB), qint64(0));
    }

    void procedimientos_periodo_data() { VK_DATOS_MOTORES(); }
    // The dose pair moves the user's rows of the period (first and last year and
    // month) that name an institution; the movement and schedule pairs take the
    // user alone; a replace takes the totals and keeps the closed flag.
    void procedimientos_periodo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        // The period below is 2013/11 to 2014/1, so the first and last of these rows lie just
        // outside it. The first month, 11, is greater than the last, 1, so comparing months apart
        // from years would match nothing; as year * 100 + month the range is 201311 to 201401.
        for (const auto& [a, m] : QList<QPair<int, int>>{{2013, 10}, {2013, 11}, {2014, 1}, {2014, 2}})
            QVERIFY(resumenDosis("ANA", {{"intAñoResVac", a}, {"intMesResVac", m}}));
        // This row lies within the period but has a blank provider, so the dose pair has to leave
        // it behind. The one for LUIS is also within the period and must stay because of its user.
        QVERIFY(resumenDosis("ANA", {{"intAñoResVac", 2013}, {"intMesResVac", 12}, {"strCodPrestador", " "}}));
        QVERIFY(resumenDosis("LUIS", {{"intAñoResVac", 2013}, {"intMesResVac", 12}}));
        // Nothing is stored yet, so the replace has no row to change and the insert adds both.
        QVERIFY(sp_ReemplazarDosis_import("ANA", 2013, 2014, 11, 1));
        QVERIFY(sp_InsertarDosis_import("ANA", 2013, 2014, 11, 1));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac WHERE intAñoResVac * 100 + intMesResVac IN (201311, 201401)"),
                 qint64(2));
        QCOMPARE(filas(kD), qint64(2));
        // The _mpio procedure takes the row the pair left behind, and its blank provider is stored
        // as NULL. It is called by name through the procedure registry, with the same five
        // arguments.
        QVERIFY(procedimientos::ejecutarProcedimiento("sp_InsertarDosis_import_mpio", {"ANA", 2013, 2013, 12, 12}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac WHERE strCodPrestador IS NULL"), qint64(1));

        // A closed stored movement row keeps its flag and takes the staged totals.
        QVERIFY(fila(kB, {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", "05"}, {"strCodSubReg", "01"},
                          {"strCodMpio", "001"}, {"strCodPrestador", kIps1}, {"intAñoResBiol", 2013},
                          {"intMesResBiol", 12}, {"strCodBiol", "B1"}, {"strTipoBiol", "O"}, {"lngSaldo_Ant", 1},
                          {"lngEntradas", 1}, {"lngDistribuidas", 1}, {"lngAplicadas", 1}, {"lngPerdidas", 1},
                          {"lngSaldo_Act", 1}, {"logAutomatico", false}, {"logCerrado", true}},
                     {}));
        // Has the key of the stored row, so the replace has to change that one and the insert must
        // not add it again.
        QVERIFY(movimiento(kB, "ANA"));
        // A period years away from the other row; it is moved all the same, because these
        // procedures get no period.
        QVERIFY(movimiento(kB, "ANA", {{"intMesResBiol", 3}, {"intAñoResBiol", 2010}}));
        QVERIFY(sp_ReemplazarBiol_import("ANA"));
        QVERIFY(sp_InsertarBiol_import("ANA"));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumen_MoviXBiol"), qint64(2));
        // Month 12 picks the row that was there before. Its figures were all 1 and must now be the
        // staged 10, 5 and 12, with the closed flag still set.
        const auto f = gConexion.primeraFila(
            "SELECT lngSaldo_Ant, lngEntradas, lngSaldo_Act, logCerrado FROM tblResumen_MoviXBiol WHERE intMesResBiol = 12");
        QVERIFY(f);
        QCOMPARE(f->entero(0), qint64(10));
        QCOMPARE(f->entero(1), qint64(5));
        QCOMPARE(f->entero(2), qint64(12));
        QVERIFY(f->logico(3));
        QVERIFY(procedimientos::existeProcedimiento("sp_ReemplazarEsq_import"));
        // Five parameters for doses, the user and the four period limits, against the user alone
        // for syringes.
        QCOMPARE(procedimientos::parametrosProcedimiento("sp_InsertarDosis_import")->size(), 5);
        QCOMPARE(procedimientos::parametrosProcedimiento("sp_InsertarJer_import")->size(), 1);
        QCOMPARE(procedimientos::parametrosProcedimiento("sp_InsertarJer_import")->at(0).largo, 50);
    }

    void segunda_vez_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const QString& t : {kD, kB, kJ, kE})
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + t)) << m << t;
    }
    // Replace then insert: a stored key takes the staged totals, a new key is
    // added; a second run on the same staged rows (empty codes included) leaves
    // the summary as the first left it.
    void segunda_vez()
    {
        QFETCH(QString, tabla);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        if (tabla == kD) {
            QVERIFY(resumenDosis("ANA"));
            // The blank and NULL codes are the hard part of a second run: if a stored NULL did not
            // match its staged row, the insert would add the row again and the snapshots would
            // differ.
            QVERIFY(resumenDosis("ANA", {{"strCodAdmin", " "}, {"strCodEtnia", nulo()}, {"strCodTipoUsr", nulo()}}));
        } else if (tabla == kE) {
            QVERIFY(esquema("ANA"));
            QVERIFY(esquema("ANA", {{"strCodAdmin", " "}, {"strCodGrupoPob", nulo()}}));
        } else {
            QVERIFY(movimiento(tabla, "ANA"));
            // Builds intMesResBiol or intMesResJer. Month 11 is outside the period transferir asks
            // for, yet two stored rows are expected: the period refuses dose rows, not movements.
            QVERIFY(movimiento(tabla, "ANA", {{"intMes" + QString(tabla == kB ? "ResBiol" : "ResJer"), 11}}));
        }
        QVERIFY(transferir(tabla));
        QCOMPARE(filas(tabla), qint64(2));
        const QStringList primera = instantanea(tabla);
        // Works on the same staged rows, which the first transfer must have left in place.
        QVERIFY(transferir(tabla));
        QCOMPARE(instantanea(tabla), primera);
        QVERIFY(rechazos().isEmpty());
        // Changed totals replace the stored ones.
        const QString total = tabla == kD ? "lngTotAplicadas" : tabla == kE ? "lngTotal" : "lngEntradas";
        // Changes every staged row; only ANA has any here.
        QVERIFY(gConexion.ejecutar("UPDATE " + tabla + "_import SET " + total + " = 77"));
        QVERIFY(transferir(tabla));
        // Both stored rows must take the 77 while the table stays at two rows, so the totals are
        // replaced in place, neither added up nor inserted as new rows.
        QCOMPARE(numero("SELECT COUNT(*) FROM " + tabla + " WHERE " + total + " = 77"), qint64(2));
        QCOMPARE(filas(tabla), qint64(2));
    }

    void rechazado_data() { VK_DATOS_MOTORES(); }
    // A refused line given as text: the concept and code, or what is missing.
    void rechazado()
    {
        // No base data is loaded: the call writes the reason from its arguments and does not look
        // the code up.
        VK_ABRIR_MOTOR(bd);
        sesion();
        // The arguments are the refused line, the concept and the code. A code of one blank turns
        // the reason into FALTA, and the concept GRUPO EDAD adds PARA RESUMEN MENSUAL to it.
        QVERIFY(Insertar_Rechazado_Resumen("E1,999,NEVERA", "IPS", "999"));
        QVERIFY(Insertar_Rechazado_Resumen("E2, ,NEVERA", "IPS", " "));
        QVERIFY(Insertar_Rechazado_Resumen("X", "GRUPO EDAD", "G9"));
        QCOMPARE(rechazos(), (QStringList{" FALTA IPS | E2, ,NEVERA", "GRUPO EDAD G9 NO EXISTE PARA RESUMEN MENSUAL | X",
                                          "IPS 999 NO EXISTE | E1,999,NEVERA"}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strFechaImportacion = '2014/3/6'"), qint64(3));

        // A line longer than the column is kept to its 255 characters, never to half of one.
        const QString cara = QStringLiteral("\U0001F600");  // two UTF-16 units
        // Lengths in UTF-16 units. 253 + 2 fills the 255 exactly, so only the X is lost. With 254
        // + 2 = 256 the cut would fall inside the pair, so the whole character goes and 254 units
        // are kept.
        const QList<std::pair<QString, QString>> largas{{QString(253, u'A') + cara + u'X', QString(253, u'A') + cara},
                                                        {QString(254, u'B') + cara + u'X', QString(254, u'B')}};
        for (const auto& [linea, guardada] : largas) {
            // The first letter of the line serves as its code, so each line gets its own reason,
            // IPS A NO EXISTE or IPS B NO EXISTE, by which the query below finds it.
            QVERIFY(Insertar_Rechazado_Resumen(linea, "IPS", linea.left(1)));
            QCOMPARE(gConexion.escalar("SELECT strRegistro FROM tbl_ErroresImportacion WHERE strMotivoRechazo = ?",
                                       {"IPS " + linea.left(1) + " NO EXISTE"})
                         .toString(),
                     guardada);
        }
    }
};

// The test class is declared in this source file, so the moc output has to be included here;
// without it the class has no meta-object code and the program does not link.
QTEST_MAIN(TstImportacionResumenes)
#include "tst_importacion_resumenes.moc"
