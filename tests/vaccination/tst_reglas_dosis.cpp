// The rules of the dose road one at a time: the next application of another vaccine
// of the biological, the summary age group, the adequate and completed schedules,
// the service records' invoice, regime and zone, the kardex posting, the companion
// and newborn doses, and the appointment.
#include "BaseDatosPrueba.h"
#include "ConsultaPrueba.h"
#include "FixturaDosis.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModUsrVacunacion;

namespace {

// The two seeding helpers below share one fixed profile: insurer EPS001, ethnic group 6,
// population group 5, year 2024. A person counted by personaContada therefore lines up with the
// summary row seeded here when institution, month and age group also agree. Change one profile and
// the other has to follow, or the lowering in esquemaTerminado finds no row.
bool resumenEsqTer(const QString& ips, int mes, const QString& grupo, int total, bool automatico)
{
    return fijar(QStringLiteral("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                                " strCodMpio, strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes,"
                                " strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs,"
                                " strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, strCodEtnia, strCodGrupoPob)"
                                " VALUES ('057', '01', '05', '01', '001', ?, '1', 'EPS001', 2024, ?, '057', '01',"
                                " '05', '01', '001', ?, ?, ?, 6, 5)"),
                 {ips, mes, grupo, total, automatico});
}

// The values are bound in the order of the SQL columns (institution, document, group, month), not
// in the order of the parameters. Swapping two of them would still compile, since three are
// strings.
bool personaContada(const QString& numero, const QString& ips, int mes, const QString& grupo)
{
    return fijar(QStringLiteral("INSERT INTO tblEsqTerResumenXUsr (strCodIps, strCodRegimen, strCodAdmin, strCodEtnia,"
                                " strCodGrupoPob, strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes)"
                                " VALUES (?, '1', 'EPS001', 6, 5, ?, 'CC', ?, 2024, ?)"),
                 {ips, numero, grupo, mes});
}

// All doses get the same date, 2024/01/01, so a person's doses differ only by vaccine, type and
// number. That is enough for checks that ask which applications exist; it does not serve a check
// on intervals.
bool dosisGuardada(const QString& numero, const QString& vacuna, const QString& tipo, int n)
{
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli,"
                                " intValorApli, strFechaVacuna) VALUES (?, 'CC', ?, ?, ?, '2024/01/01')"),
                 {numero, vacuna, tipo, n});
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like it with _data supplies its rows.
// The fixtures are built again in the body of each database test, so rows do not depend on the
// order they run in.
class TstReglasDosis : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test calls this before each data row, not once per function, so global state such as
    // gConexion and Err() starts afresh for every row.
    void init() { reiniciarTodo(); }
    // A failed QVERIFY or QCOMPARE returns from the test body at once. Closing the connection
    // here, and not at the end of each body, means that it is also closed after a failure.
    void cleanup() { gConexion.cerrar(); }

    // ---------------------------------------------------------------- plain rules

    void siguienteAplicacion_data()
    {
        // The last application is written as one letter and a number, "D3", and is cut apart in
        // the test. An empty "siguiente" means that no proposal is expected.
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("cuentas");  // highest "A", "D", "R"
        QTest::addColumn<QString>("siguiente");
        // From "A" the road leads to "D1" only when the biological's vaccine has exactly the one
        // "A" and at least one "D": counts 1,3,1 give "D1", while 2,3,1 give nothing, not even
        // "A2".
        QTest::newRow("A1 de 1, con dosis") << "A1" << "1,3,1" << "D1";
        QTest::newRow("A1 de 2: sin regla") << "A1" << "2,3,1" << "";
        QTest::newRow("A1 sin dosis: sin regla") << "A1" << "1,0,0" << "";
        QTest::newRow("D2 de 3") << "D2" << "0,3,1" << "D3";
        // The end of the "D" series passes on to the boosters only if there are any: with counts
        // 0,3,1 "D3" leads to "R1", with 0,3,0 it leads nowhere.
        QTest::newRow("D3 de 3 con refuerzo") << "D3" << "0,3,1" << "R1";
        QTest::newRow("D3 de 3 sin refuerzo") << "D3" << "0,3,0" << "";
        QTest::newRow("R1 de 2") << "R1" << "0,3,2" << "R2";
        QTest::newRow("R2 de 2") << "R2" << "0,3,2" << "";
    }
    void siguienteAplicacion()
    {
        QFETCH(QString, ultima);
        QFETCH(QString, cuentas);
        QFETCH(QString, siguiente);
        const QStringList c = cuentas.split(QLatin1Char(','));
        // "D3" splits into type "D" and number 3, and "0,3,1" into the highest "A", "D" and "R" in
        // that order. The row must hold three counts, because c[0] to c[2] are read without a
        // length check.
        const Propuesta p =
            SiguienteAplicacionMismoBiol(ultima.left(1), ultima.mid(1).toInt(), c[0].toInt(), c[1].toInt(), c[2].toInt());
        // The type and number of the proposal are read only when hay() says there is one.
        // Otherwise a null QString is compared, which equals the empty text of the row.
        QCOMPARE(p.hay() ? p.tipo + QString::number(p.numero) : QString(), siguiente);
    }

    void sexoEmbarazoResumen_data()
    {
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("mujer");
        QTest::addColumn<bool>("embarazada");
        QTest::addColumn<QString>("esperado");
        // Units "1" and "A" both mean years here and "2" means months. Sex and pregnancy are kept
        // at 12 and 49 years but become "A/A" at 9 and 55 years, and for an age in months. A boy
        // of 12 keeps "M" with an empty pregnancy value, so the expected text ends in the slash.
        QTest::newRow("niña gestante de 12") << 12 << "1" << true << true << "F/S";
        QTest::newRow("niña de 12") << 12 << "A" << true << false << "F/N";
        QTest::newRow("niño de 12") << 12 << "1" << false << false << "M/";
        QTest::newRow("mujer de 49") << 49 << "1" << true << true << "F/S";
        QTest::newRow("mujer de 55") << 55 << "1" << true << true << "A/A";
        QTest::newRow("niña de 9") << 9 << "1" << true << false << "A/A";
        QTest::newRow("meses") << 11 << "2" << true << true << "A/A";
    }
    void sexoEmbarazoResumen()
    {
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QFETCH(bool, mujer);
        QFETCH(bool, embarazada);
        QFETCH(QString, esperado);
        QString sexo, embarazo;
        // The last two arguments are outputs. Joining them with a slash lets one comparison check
        // both, and shows which of the two is wrong.
        SexoEmbarazoResumen(edad, unidad, mujer, embarazada, sexo, embarazo);
        QCOMPARE(sexo + QLatin1Char('/') + embarazo, esperado);
    }

    void grupoCalifica_data()
    {
        QTest::addColumn<QString>("grupo");  // sex/pregnancy of the group
        QTest::addColumn<QString>("persona");  // sex/pregnancy of the person
        QTest::addColumn<int>("edad");
        QTest::addColumn<bool>("califica");
        QTest::newRow("A cualquiera") << "A/N" << "M/N" << 20 << true;
        QTest::newRow("fuera de rango") << "A/A" << "F/N" << 50 << false;
        QTest::newRow("F/A mujer") << "F/A" << "F/S" << 20 << true;
        QTest::newRow("F/A hombre") << "F/A" << "M/N" << 20 << false;
        QTest::newRow("F/S gestante") << "F/S" << "F/S" << 20 << true;
        QTest::newRow("F/S no gestante") << "F/S" << "F/N" << 20 << false;
        QTest::newRow("F/N no gestante") << "F/N" << "F/N" << 20 << true;
        // For a group of men the pregnancy value plays no part: "M/S" accepts a man marked "N".
        // For women it decides, and an empty value, as in "F/", matches nobody instead of
        // everybody.
        QTest::newRow("M hombre") << "M/S" << "M/N" << 20 << true;
        QTest::newRow("F vacío") << "F/" << "F/N" << 20 << false;
        QTest::newRow("otro sexo") << "X/A" << "F/N" << 20 << false;
    }
    void grupoCalifica()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, persona);
        QFETCH(int, edad);
        QFETCH(bool, califica);
        // Every row uses the range 10 to 49, so only the row with age 50 fails on age.
        // section('/', 1) takes what follows the slash, which for "F/" is an empty string.
        QCOMPARE(GrupoEdadCalifica(grupo.section('/', 0, 0), grupo.section('/', 1), 10, 49, edad,
                                   persona.section('/', 0, 0), persona.section('/', 1)),
                 califica);
    }

    void regimenRips_data()
    {
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<int>("grupoPob");
        QTest::addColumn<QString>("esperado");  // "!" refused
        // Population group 9 moves regimes 1, 2 and 3 up by five, to 6, 7 and 8. Regime 4 stays as
        // it is, and other groups leave the regime alone: "2" with group 5 remains "2".
        QTest::newRow("1 desplazado") << "1" << 9 << "6";
        QTest::newRow("2 desplazado") << "2" << 9 << "7";
        QTest::newRow("3 desplazado") << "3" << 9 << "8";
        QTest::newRow("4 desplazado") << "4" << 9 << "4";
        QTest::newRow("2 otro grupo") << "2" << 5 << "2";
        // A regime that is not a number is refused only where it has to be converted, for group 9.
        // With group 5 the "X" passes through unchanged.
        QTest::newRow("no numérico desplazado") << "X" << 9 << "!";
        QTest::newRow("no numérico otro grupo") << "X" << 5 << "X";
    }
    void regimenRips()
    {
        QFETCH(QString, regimen);
        QFETCH(int, grupoPob);
        QFETCH(QString, esperado);
        QString r;
        const bool ok = RegimenRips(regimen, grupoPob, r);
        // The output is looked at only after a true result. "!" stands for a refusal, so a refused
        // regime cannot be mistaken for an empty one.
        QCOMPARE(ok ? r : QStringLiteral("!"), esperado);
    }

    void netoFactura_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");  // "!" refused
        // A null stored amount and an empty value both count as 0: null plus 2000 gives "2000",
        // and 700 plus "" gives "700". Text such as "abc" is refused, not taken as 0.
        QTest::newRow("nulo cuenta 0") << QVariant() << "2000" << "2000";
        QTest::newRow("suma") << QVariant("15000") << "2000" << "17000";
        // The sum is written without trailing zeros: 1500.25 plus 0.25 gives "1500.5", not
        // "1500.50".
        QTest::newRow("fracción") << QVariant("1500.25") << "0.25" << "1500.5";
        QTest::newRow("valor vacío") << QVariant("700") << "" << "700";
        QTest::newRow("no numérico") << QVariant("abc") << "1" << "!";
    }
    void netoFactura()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QString neto;
        // NetoFactura is the condition of the expression, so it has finished filling neto before
        // neto is read.
        QCOMPARE(NetoFactura(guardado, valor, neto) ? neto : QStringLiteral("!"), esperado);
        // The service records want day first: year/month/day 2014/01/09 becomes 09/01/2014. This
        // check does not depend on the row and is simply repeated with each one.
        QCOMPARE(FechaRips(QStringLiteral("2014/01/09")), QStringLiteral("09/01/2014"));
    }

    // An infinite or undefined amount is no number either: it would pass the invoice
    // comparisons the wrong way. Refused with the invoice's own message, not left to
    // fail later on its digits.
    void netoFacturaNoFinito_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("valor");
        // Qt's own text to double conversion accepts "inf" and "nan" as valid, so a successful
        // conversion alone does not prove a usable amount. Both the stored amount and the added
        // value are tried, the latter also with spaces and mixed case.
        QTest::newRow("guardado inf") << QVariant("inf") << "1";
        QTest::newRow("guardado -inf") << QVariant("-inf") << "1";
        QTest::newRow("guardado nan") << QVariant("nan") << "1";
        QTest::newRow("valor inf") << QVariant("700") << "inf";
        QTest::newRow("valor NaN") << QVariant("700") << " NaN ";
    }
    void netoFacturaNoFinito()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QString, valor);
        // Err() is shared by the whole program. It is cleared first so that the description read
        // below can only come from this call, and again at the end so that nothing is left behind.
        Err().limpiar();
        QString neto;
        QVERIFY(!NetoFactura(guardado, valor, neto));
        QCOMPARE(Err().descripcion, QStringLiteral("El valor de la factura no es un número"));
        Err().limpiar();
    }

    // ---------------------------------------------------------------- against the database

    // The summary group of a vaccine: range, sex and pregnancy; lowest code first.
    void grupoResumen_data()
    {
        // The body fetches the other five columns itself; the engine is dealt with by
        // VK_ABRIR_MOTOR, which has to run before any fixture is written.
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("mujer");
        QTest::addColumn<bool>("embarazada");
        QTest::addColumn<QString>("grupo");
        // The last case expects an empty code because the widest group, GZ01, ends at 99 years.
        // The boy of 8 is below the groups that start at 10 and falls to GZ01; the child of 5
        // months belongs to GA01, whose range is 0 to 0 years.
        const QList<std::tuple<const char*, int, const char*, bool, bool, const char*>> casos{
            {"gestante de 12", 12, "1", true, true, "GF01"},
            {"niña de 12", 12, "1", true, false, "GF02"},
            {"niño de 12", 12, "1", false, false, "GM01"},
            {"mujer de 55 gestante", 55, "1", true, true, "GZ01"},
            {"niño de 8", 8, "1", false, false, "GZ01"},
            {"5 meses", 5, "2", true, false, "GA01"},
            {"100 años", 100, "1", false, false, ""},
        };
        // Each case is run on both engines, 2 times 7 rows, with the engine's letter in front of
        // the row name to keep names distinct. The names are read as UTF-8 because some hold
        // accented letters.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [nombre, edad, unidad, mujer, embarazada, grupo] : casos)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QString::fromUtf8(nombre))))
                    << m << edad << QString::fromLatin1(unidad) << mujer << embarazada << QString::fromLatin1(grupo);
    }
    void grupoResumen()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QFETCH(bool, mujer);
        QFETCH(bool, embarazada);
        QFETCH(QString, grupo);
        QVERIFY(vacunaConCuentas("VX", "VACUNA X", 1, 0, 0));
        // The arguments after the name are first age, last age, their common unit, sex and
        // pregnancy. The codes are chosen so that the special groups sort before GZ01, which also
        // fits a person of 12: lowest code first then yields GF01, GF02 or GM01.
        QVERIFY(grupoEdad("GA01", "MENORES", 0, 0, "A", "A", "A"));
        QVERIFY(grupoEdad("GF01", "GESTANTES", 10, 49, "A", "F", "S"));
        QVERIFY(grupoEdad("GF02", "NO GESTANTES", 10, 49, "A", "F", "N"));
        QVERIFY(grupoEdad("GM01", "HOMBRES", 10, 49, "A", "M", "A"));
        QVERIFY(grupoEdad("GZ01", "TODOS", 1, 99, "A", "A", "A"));
        QVERIFY(grupoEdad("GZ02", "NO RESUMEN", 1, 99, "A", "A", "A"));
        for (const char* g : {"GA01", "GF01", "GF02", "GM01", "GZ01"})
            QVERIFY(grupoVacuna("VX", g, true, false));
        // GZ02 covers the same 1 to 99 years as GZ01 but is linked with the two flags the other
        // way round, and no case expects it.
        QVERIFY(grupoVacuna("VX", "GZ02", false, true));
        QString sexo, embarazo;
        // The lookup takes the reduced sex and pregnancy, not the raw ones. A pregnant woman of 55
        // becomes "A/A" first, is beyond the 49 years of GF01, and so ends in GZ01.
        SexoEmbarazoResumen(edad, unidad, mujer, embarazada, sexo, embarazo);
        // An empty code can be a valid answer, as for 100 years. The separate ok tells "no group
        // fits" from a lookup that failed, so both are checked.
        bool ok = false;
        QCOMPARE(TraerCodigoGrupoEdad_SegunVacuna(edad, unidad, sexo, embarazo, "VX", &ok), grupo);
        QVERIFY(ok);
    }

    // The person's group is tested for range, sex and pregnancy even when it is the only one.
    void grupoUnico_data() { VK_DATOS_MOTORES(); }
    void grupoUnico()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunaConCuentas("VX", "VACUNA X", 1, 0, 0));
        QVERIFY(entradaEsquema("VX", "D", 1, 0, " ", 0, "A", 99, "A"));
        QVERIFY(grupoEdad("G020", "MUJERES", 10, 49, "A", "F", "S"));
        QVERIFY(esquemaTer("G020", "VX", "D", 1, true, false));
        // G020 is for pregnant women of 10 to 49 years. The calls that follow change one condition
        // at a time: not pregnant, 60 years, then 20 months in place of 20 years. Each must give
        // an empty code although no other group exists.
        QCOMPARE(TraerCodigoGrupoEdadUnico(20, "1", "F", "S"), QStringLiteral("G020"));
        QCOMPARE(TraerCodigoGrupoEdadUnico(20, "1", "F", "N"), QString());
        QCOMPARE(TraerCodigoGrupoEdadUnico(60, "A", "F", "S"), QString());
        QCOMPARE(TraerCodigoGrupoEdadUnico(20, "2", "F", "S"), QString());  // another unit
        // From here two groups fit the pregnant woman of 20, and the lower code, G010, wins over
        // G020 although it was added later.
        QVERIFY(grupoEdad("G010", "TODOS", 10, 49, "A", "A", "A"));
        QVERIFY(esquemaTer("G010", "VX", "D", 1, true, false));
        QCOMPARE(TraerCodigoGrupoEdadUnico(20, "1", "F", "S"), QStringLiteral("G010"));
        // A group whose ends are in two units never qualifies.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni,"
                                     " intEdadFin, strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas)"
                                     " VALUES ('G001', 'MIXTO', 0, 5, 'M', 'A', 'A', 'A')")));
        // G001 runs from 0 months to 5 years, so 3 months would lie inside it if the units were
        // converted. The expected answer is still empty, and G010 and G020 cannot step in because
        // they start at 10 years.
        QVERIFY(esquemaTer("G001", "VX", "D", 1, true, false));
        QCOMPARE(TraerCodigoGrupoEdadUnico(3, "2", "F", "N"), QString());
    }

    // Mode "H": the flag follows the adequate schedule; mode "R": the counted person
    // who lacks an application leaves the row they were counted in.
    void esquemaTerminado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("dosis");
        QTest::addColumn<bool>("contadoAntes");
        QTest::addColumn<int>("totalAntes");
        QTest::addColumn<QString>("flag");   // logEsquemaCompleto after, "" unchanged
        QTest::addColumn<int>("total");      // automatic row after
        QTest::addColumn<bool>("contado");   // still counted after
        // The group asks for D1 to D3 only, so the extra R1 and R2 do not alter the result. In
        // mode "R" a counted person who lacks D3 lowers the total from 4 to 3 and is removed; one
        // who was not counted leaves it at 4. A total of 0 stays 0 instead of going negative, yet
        // the person is still removed.
        const QList<std::tuple<const char*, const char*, QStringList, bool, int, const char*, int, bool>> casos{
            {"H dos de tres", "H", {"D1", "D2"}, false, 0, "N", 0, false},
            {"H tres de tres", "H", {"D1", "D2", "D3"}, false, 0, "S", 0, false},
            {"H con otras dosis", "H", {"D1", "D2", "D3", "R1", "R2"}, false, 0, "S", 0, false},
            {"R completo", "R", {"D1", "D2", "D3"}, true, 4, "", 4, true},
            {"R incompleto contado", "R", {"D1", "D2"}, true, 4, "", 3, false},
            {"R incompleto no contado", "R", {"D1"}, false, 4, "", 4, false},
            {"R total en cero", "R", {"D1"}, true, 0, "", 0, false},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [nombre, modo, dosis, antes, totalAntes, flag, total, despues] : casos)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(nombre))))
                    << m << QString::fromLatin1(modo) << dosis << antes << totalAntes << QString::fromLatin1(flag)
                    << total << despues;
    }
    void esquemaTerminado()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, modo);
        QFETCH(QStringList, dosis);
        QFETCH(bool, contadoAntes);
        QFETCH(int, totalAntes);
        QFETCH(QString, flag);
        QFETCH(int, total);
        QFETCH(bool, contado);
        QVERIFY(instituciones());
        QVERIFY(vacunaConCuentas("VX", "VACUNA X", 3, 2, 0));
        QVERIFY(grupoEdad("G005", "1 A 5", 1, 5, "A", "A", "A"));
        for (int n = 1; n <= 3; ++n)
            QVERIFY(entradaEsquema("VX", "D", n, 0, " ", 0, "A", 99, "A"));
        // The vaccine's schedule alone does not make an application required for the group. These
        // rows tie D1 to D3 to G005, and they are what the person's doses are measured against.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(esquemaTer("G005", "VX", "D", n, true, true));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin)"
                                     " VALUES ('057', 'EPS001', 'ASEGURADORA')")));
        QVERIFY(personaRegistro("CC", "77", "2020/01/01", "M", "1", 5));
        for (const QString& d : dosis)
            QVERIFY(dosisGuardada("77", "VX", d.left(1), d.mid(1).toInt()));
        // Counted in May at the other institution; rows of other months and typed rows stay.
        QVERIFY(resumenEsqTer(kOtraIps, 5, "G005", totalAntes, true));
        // This typed row and the June row differ from the automatic May row by one key value each.
        // Their totals, 9 and 5, must survive, which shows that the lowering picks its row by both
        // month and automatic flag.
        QVERIFY(resumenEsqTer(kOtraIps, 5, "G005", 9, false));
        QVERIFY(resumenEsqTer(kOtraIps, 6, "G005", 5, true));
        // The person is recorded with the institution, month and group of the automatic May row,
        // since that record tells mode "R" which total to lower.
        if (contadoAntes)
            QVERIFY(personaContada("77", kOtraIps, 5, "G005"));
        PacienteActual p;
        QVERIFY(TerminaEsquema_Edad(p, "G005", "77", "CC", modo));
        // The two engines may return a logical value as "1" or as "true", in either case of
        // letters. Both forms are accepted, and anything else counts as not complete.
        const QString guardado = texto("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = '77'").toLower();
        const bool completo = guardado == QLatin1String("1") || guardado == QLatin1String("true");
        if (flag.isEmpty()) {
            QVERIFY(!completo);
            // Mode "R" leaves the person's flag alone and touches neither option, so both keep the
            // false they had in the new PacienteActual.
            QCOMPARE(p.optEsquema, (std::array<bool, 2>{false, false}));
        } else {
            QCOMPARE(completo, flag == QLatin1String("S"));
            // The two options exclude each other: the first means complete, the second not
            // complete. With D1 and D2 of three, the pair is false, true.
            QCOMPARE(p.optEsquema, (std::array<bool, 2>{completo, !completo}));
        }
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer WHERE intMes = 5 AND logAutomatico = ?", {true}).toInt(),
                 total);
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer WHERE intMes = 5 AND logAutomatico = ?", {false}),
                 QStringLiteral("9"));
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer WHERE intMes = 6"), QStringLiteral("5"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblEsqTerResumenXUsr") == QLatin1String("1"), contado);
        // An empty group changes nothing.
        QVERIFY(TerminaEsquema_Edad(p, QString(), "77", "CC", QStringLiteral("H")));
    }

    // Setting a total inserts it; adding on a missing row inserts the given total, then adds one.
    void resumenEsquemasTer_data() { VK_DATOS_MOTORES(); }
    void resumenEsquemasTer()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(grupoEdad("G005", "1 A 5", 1, 5, "A", "A", "A"));
        // The same key is used for every call below, so they all work on one row. A difference in
        // any key field would make a second row and break the count at the end.
        ClaveResumenEsqTer k;
        k.pais = "057";
        k.region = "01";
        k.depto = "05";
        k.subReg = "01";
        k.mpio = "001";
        k.ips = "IPS1";
        k.paisUsr = "057";
        k.grupoEdad = "G005";
        k.regimen = "1";
        k.admin = "EPS000";
        k.ano = 2024;
        k.mes = 5;
        QVERIFY2(Actualizar_Resumen_EsquemasTer(k, 4, true), qPrintable(Err().descripcion));
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer"), QStringLiteral("4"));
        // The row now exists, so the given 4 is ignored and one is added: the total becomes 5, not
        // 8.
        QVERIFY(Actualizar_Resumen_EsquemasTer(k, 4, true));
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer"), QStringLiteral("5"));
        // With false the total is set, not added to: 5 becomes 1. The first lowering takes it to 0
        // and the second leaves it there, and the row itself is kept, as the count of 1 shows.
        QVERIFY(Actualizar_Resumen_EsquemasTer(k, 1, false));
        QVERIFY(Disminuir_Resumen_EsquemasTer(k));
        QVERIFY(Disminuir_Resumen_EsquemasTer(k));
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer"), QStringLiteral("0"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblResumen_EsqTer"), QStringLiteral("1"));
    }

    // Invoices: added to by number, institution and insurer; lowered and deleted on reversal.
    void facturas_data() { VK_DATOS_MOTORES(); }
    void facturas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones());
        // Filtering by insurer alone is enough here, because each insurer has at most one invoice
        // in this test.
        auto neto = [](const QString& admin) {
            return texto("SELECT strNetoAPagar FROM tblRips_Facturas WHERE strCodAdmin = ?", {admin});
        };
        QVERIFY(Adicionar_Rips_Facturas(kIps, "H", "1", "2014/01/09", "F9", "15000", "EPS001", "A", false));
        // The second posting finds invoice F9 of EPS001 and adds to it, 15000 plus 2000. The
        // invoice keeps the date of its first posting, 9 January, although this one is dated 10
        // February.
        QVERIFY(Adicionar_Rips_Facturas(kIps, "H", "1", "2014/02/10", "F9", "2000", "EPS001", "A", false));
        QCOMPARE(neto("EPS001"), QStringLiteral("17000"));
        QCOMPARE(texto("SELECT strFechaFac FROM tblRips_Facturas"), QStringLiteral("09/01/2014"));
        // The number F9 is the same but the insurer is another, so a separate invoice of 3000 is
        // made and that of EPS001 is not increased.
        QVERIFY(Adicionar_Rips_Facturas(kIps, "H", "1", "2014/02/10", "F9", "3000", "EPS002", "B", false));
        QCOMPARE(neto("EPS002"), QStringLiteral("3000"));
        // With the last argument true the call succeeds but adds nothing: the amount stays 3000,
        // not 3999. An empty invoice number likewise succeeds without creating a row, which leaves
        // two invoices in all.
        QVERIFY(Adicionar_Rips_Facturas(kIps, "H", "1", "2014/02/10", "F9", "999", "EPS002", "B", true));
        QCOMPARE(neto("EPS002"), QStringLiteral("3000"));
        QVERIFY(Adicionar_Rips_Facturas(kIps, "H", "1", "2014/02/10", "", "999", "EPS003", "B", false));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Facturas"), QStringLiteral("2"));
        QVERIFY(!Adicionar_Rips_Facturas(kIps, "H", "1", "2014/02/10", "F9", "mil", "EPS002", "B", false));

        // The reversal takes 5000 from 17000 and leaves 12000. The next one asks for 20000, more
        // than remains, and still returns true, so a true result does not mean that the amount was
        // lowered.
        QVERIFY(EliminarRips_Proc("1", "CC", "B", "2014/01/09", kIps, "F9", 5000, "EPS001"));
        QCOMPARE(neto("EPS001"), QStringLiteral("12000"));
        QVERIFY(EliminarRips_Proc("1", "CC", "B", "2014/01/09", kIps, "F9", 20000, "EPS001"));
        QCOMPARE(neto("EPS001"), QStringLiteral("12000"));  // a value above the amount is not taken off
        // Taking 3000 from 3000 leaves nothing, and the invoice is then deleted instead of staying
        // at 0.
        QVERIFY(EliminarRips_Proc("1", "CC", "B", "2014/01/09", kIps, "F9", 3000, "EPS002"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Facturas WHERE strCodAdmin = 'EPS002'"), QStringLiteral("0"));
    }

    // The user row: inserted the first time, rewritten afterwards; the zone is empty without an option.
    void usuarioRips_data() { VK_DATOS_MOTORES(); }
    void usuarioRips()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(Adicionar_Rips_Usuarios("CC", "9", "EPS001", "7", "A", "B", "C", "D", 30, "1", "F", "", "05", "001"));
        // The same document, CC 9, is posted with another insurer, age and zone. The row must take
        // the new values, with age 30 becoming 31, and must not be doubled.
        QVERIFY(Adicionar_Rips_Usuarios("CC", "9", "EPS002", "1", "A", "B", "C", "D", 31, "1", "F", "R", "05", "002"));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRips_Usuarios"));
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strCodAdmin"), QStringLiteral("EPS002"));
        QCOMPARE(f->entero(u"intValorEdad"), 31);
        QCOMPARE(f->texto(u"strZona"), QStringLiteral("R"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Usuarios"), QStringLiteral("1"));
    }

    // Kardex: balance and consecutive from the lot's last movement whatever the month;
    // the unit value of this lot's own header; header and stock move both ways.
    void kardex_data() { VK_DATOS_MOTORES(); }
    void kardex()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones());
        QVERIFY(biologico("B1", "BIOLOGICO", {}));
        // The lot starts with 1 unit at a value of 800. The same lot at the other institution has
        // 50 units at 999, so a lookup that forgot the institution would show up in the value or
        // in the balance.
        QVERIFY(lote("B1", "L1", "B", "P", 1, 800, 0, 1));
        QVERIFY(lote("B1", "L1", "B", "P", 50, 999, 0, 0, kOtraIps));  // same lot elsewhere, another value
        // The name is longer than the movement row keeps: of these 60 characters 50 are stored, as
        // checked further down.
        gNombreUsuario = QString(60, QLatin1Char('N'));
        // Two units leave a lot that holds one. The balance goes 1, 0, -1 under consecutives 1, 2
        // and 3: running out of stock does not stop the posting.
        for (int i = 0; i < 2; ++i)
            QVERIFY(ActualizarKardex("B", 1, "B1", "L1", "LAB01", "P", "2024", "05", "07", "CC", "5", kIps, "00"));
        // The balance is compared as a number, so it does not matter whether an engine writes -1
        // or -1.0.
        QCOMPARE(texto("SELECT lngSaldoUni FROM tblKardMoviInst WHERE strCodPrestador = ? AND lngConsecutivo = 3",
                       {kIps})
                     .toDouble(),
                 -1.0);
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ?", {kIps}),
                 QStringLiteral("-1"));
        QCOMPARE(texto("SELECT lngCantiActual_Pri FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ?", {kIps}),
                 QStringLiteral("-1"));
        QCOMPARE(texto("SELECT lngValorUni FROM tblKardMoviInst WHERE strCodPrestador = ? AND lngConsecutivo = 2",
                       {kIps})
                     .toDouble(),
                 800.0);
        QCOMPARE(texto("SELECT strPersonaMovi FROM tblKardMoviInst WHERE strCodPrestador = ? AND lngConsecutivo = 2",
                       {kIps})
                     .size(),
                 50);
        // A return in a month without movements still adds its unit back.
        QVERIFY(ActualizarKardex("B", 2, "B1", "L1", "LAB01", "P", "2025", "11", "30", "CC", "5", kIps, "94"));
        const auto m = gConexion.primeraFila(
            QStringLiteral("SELECT * FROM tblKardMoviInst WHERE strCodPrestador = ? AND lngConsecutivo = 4"), {kIps});
        QVERIFY(m.has_value());
        QCOMPARE(m->real(u"lngSaldoUni"), 0.0);
        QCOMPARE(m->texto(u"strObservaciones"), QStringLiteral("DEL USUARIO CC 5"));
        QCOMPARE(m->texto(u"strFechamov"), QStringLiteral("2025/11/30"));
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ?", {kIps}),
                 QStringLiteral("0"));
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ?", {kOtraIps}),
                 QStringLiteral("50"));
        // Another sector of the lot, or an unknown operation, is refused.
        QVERIFY(!ActualizarKardex("B", 1, "B1", "L1", "LAB01", "O", "2024", "05", "07", "CC", "5", kIps, "00"));
        QVERIFY(!ActualizarKardex("B", 3, "B1", "L1", "LAB01", "P", "2024", "05", "07", "CC", "5", kIps, "00"));
    }

    // The companion dose at 10 years; the newborn dose of "BA1374" stored as "D",
    // its appointment kept as "A"; a dose by the dose detail (mode "H").
    void historia_data() { VK_DATOS_MOTORES(); }
    void historia()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones());
        QVERIFY(vacunaConCuentas("TD0001", "TD", 2, 1, 0));
        QVERIFY(vacunaConCuentas("TD0002", "TD ADULTO", 2, 1, 0));
        QVERIFY(vacunaConCuentas("BA1374", "BCG", 1, 0, 1));
        // The biological lists only TD0001. The TD0002 row expected at 10 years therefore comes
        // from the companion rule and not from the biological's list of vaccines.
        QVERIFY(biologico("J07AV043701", "TD", {{"TD0001", true}}));
        QVERIFY(biologico("BCGB", "BCG", {{"BA1374", true}}));
        QVERIFY(personaRegistro("CC", "50", "2010/01/01", "M", "1", 5));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                     " strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli)"
                                     " VALUES ('057', '05', '001', ?, '50', 'CC', 'BA1374', 'A', 1)"),
                      {kIps}));
        // The rule needs both the number 10 and the unit of years: 9 years and 10 months give one
        // row, 10 years gives two.
        for (const auto& [edad, unidad, filas] :
             QList<std::tuple<int, const char*, int>>{{9, "1", 1}, {10, "2", 1}, {10, "1", 2}}) {
            // The history is emptied at each turn, otherwise the rows of earlier turns would be
            // counted too.
            QVERIFY(fijar(QStringLiteral("DELETE FROM tblHistoria_Vac")));
            RegistroVacunacionActual r =
                registro("CC", "50", "2010/01/01", "TD0001", "TD", "J07AV043701", "L1", "2020/05/05");
            r.dosis.gModoAplicacion = 1;
            r.dosis.gAplicacionHistorica = false;
            r.dosis.gAplTipoApli = QStringLiteral("D");
            r.dosis.gAplNumApli = 1;
            // An invoice number is filled in on purpose: a dose posted in mode "H" must be stored
            // without it.
            r.dosis.txtNumFac = QStringLiteral("F1");
            QVERIFY(ActualizarHistoria(r, "H", edad, QLatin1String(unidad), "2020/05/05"));
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac").toInt(), filas);
            // A historical dose: not applied here, no invoice, value 0.
            QCOMPARE(texto("SELECT strNumFactura FROM tblHistoria_Vac WHERE strCodVacuna = 'TD0001'"), QString());
        }
        QCOMPARE(texto("SELECT strCodTipoApli FROM tblHistoria_Vac WHERE strCodVacuna = 'TD0002'"), QStringLiteral("D"));

        RegistroVacunacionActual r = registro("CC", "50", "2010/01/01", "BA1374", "BCG", "BCGB", "L1", "2010/01/05");
        r.dosis.gModoAplicacion = 1;
        r.dosis.gAplicacionHistorica = true;
        r.dosis.gAplTipoApli = QStringLiteral("A");
        r.dosis.gAplNumApli = 1;
        // The age is 4 days, unit "3". The dose is asked for as "A" and stored as "D", while the
        // appointment is still found under "A" and gets the dose's date as its fulfilled date.
        // Searching it by the stored type would match nothing.
        QVERIFY(ActualizarHistoria(r, "A", 4, "3", "2010/01/05"));
        QCOMPARE(texto("SELECT strCodTipoApli FROM tblHistoria_Vac WHERE strCodVacuna = 'BA1374'"), QStringLiteral("D"));
        QCOMPARE(texto("SELECT dtmFechaCumplida FROM tblCitas"), QStringLiteral("2010/01/05"));
        QCOMPARE(texto("SELECT strCodAmbito FROM tblHistoria_Vac WHERE strCodVacuna = 'BA1374'"), QStringLiteral("1"));

        // Mode 2 rewrites the dose and the other vaccines' rows of its original date.
        QVERIFY(fijar(QStringLiteral("DELETE FROM tblHistoria_Vac")));
        // TD0002 now belongs to the biological as well, so it could be reached both as companion
        // and as another vaccine. The count of 2 below shows that it is still stored once.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria)"
                                     " VALUES ('J07AV043701', 'TD0002', ?, ?)"),
                      {false, true}));
        RegistroVacunacionActual m = registro("CC", "50", "2010/01/01", "TD0001", "TD", "J07AV043701", "L1", "2020/05/05");
        m.dosis.gModoAplicacion = 1;
        m.dosis.gAplTipoApli = QStringLiteral("D");
        m.dosis.gAplNumApli = 1;
        QVERIFY(ActualizarHistoria(m, "H", 10, "1", "2020/05/05"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("2"));
        m.dosis.gModoAplicacion = 2;
        m.dosis.gAplCodLote = QStringLiteral("L9");
        // The last argument is the date the rows have now, 2020/05/05, and serves to find them;
        // the one before it is the new date. Both the TD0001 and the TD0002 row must move to
        // 2020/06/06 and take lot L9.
        QVERIFY(ActualizarHistoria(m, "H", 10, "1", "2020/06/06", "2020/05/05"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strFechaVacuna = '2020/06/06' AND strCodLote = 'L9'"),
                 QStringLiteral("2"));

        // The whole history, and the flag also for a person without applications.
        QVERIFY(Eliminar_HistoriaCompleta("50", "CC"));
        QVERIFY(Eliminar_HistoriaCompleta("50", "CC"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("0"));
    }

    // The other vaccines of the biological: the next application, age and interval
    // for a dose applied here, none for a schedule already complete.
    void otrasVacunas_data() { VK_DATOS_MOTORES(); }
    void otrasVacunas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones());
        QVERIFY(vacunaConCuentas("VA", "VACUNA A", 1, 0, 0));
        QVERIFY(entradaEsquema("VA", "D", 1, 0, " ", 0, "D", 10, "A"));
        QVERIFY(vacunaConCuentas("VB", "VACUNA B", 3, 0, 0));
        // After the dose number come the least interval since the dose before with its unit, then
        // the lowest and highest age with theirs. "D" 3 of VB thus needs 6 months since "D" 2 and
        // an age from 6 months to 5 years.
        QVERIFY(entradaEsquema("VB", "D", 1, 0, " ", 2, "M", 5, "A"));
        QVERIFY(entradaEsquema("VB", "D", 2, 2, "M", 4, "M", 5, "A"));
        QVERIFY(entradaEsquema("VB", "D", 3, 6, "M", 6, "M", 5, "A"));
        QVERIFY(vacunaConCuentas("VC", "VACUNA C", 1, 0, 0));
        QVERIFY(entradaEsquema("VC", "D", 1, 0, " ", 0, "D", 10, "A"));
        QVERIFY(vacunaConCuentas("VD", "VACUNA D", 2, 0, 0));
        QVERIFY(entradaEsquema("VD", "D", 1, 0, " ", 20, "A", 30, "A"));
        QVERIFY(entradaEsquema("VD", "D", 2, 1, "A", 21, "A", 31, "A"));
        QVERIFY(biologico("BX", "COMBINADA", {{"VA", true}, {"VB", false}, {"VC", false}, {"VD", false}}));
        QVERIFY(personaRegistro("CC", "60", "2020/01/01", "F", "1", 5));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna,"
                                     " strCodTipoApli, intValorApli, strFechaVacuna) VALUES"
                                     " ('60', 'CC', 'VB', 'D', 1, '2020/03/01'), ('60', 'CC', 'VB', 'D', 2, '2020/05/01'),"
                                     " ('60', 'CC', 'VC', 'D', 1, '2020/03/01')")));
        // "D" 2 of VB was given on 2020/05/01. On 2020/08/01 the child is 7 months old, which the
        // age rule allows, but only 3 months have passed, so nothing is recorded. On 2020/12/01 it
        // is 7 months and "D" 3 goes in.
        for (const auto& [fecha, registrada] :
             QList<QPair<const char*, bool>>{{"2020/08/01", false}, {"2020/12/01", true}}) {
            RegistroVacunacionActual r = registro("CC", "60", "2020/01/01", "VA", "A", "BX", "L1", fecha);
            r.dosis.gModoAplicacion = 1;
            r.dosis.gAplicacionHistorica = true;
            r.dosis.gAplTipoApli = QStringLiteral("D");
            r.dosis.gAplNumApli = 1;
            // The dose of VA from the turn before is removed, so that each turn applies "D" 1 of
            // VA as new. The rows of VB and VC stay.
            QVERIFY(fijar(QStringLiteral("DELETE FROM tblHistoria_Vac WHERE strCodVacuna = 'VA'")));
            const int meses = fecha == QLatin1String("2020/08/01") ? 7 : 11;
            QVERIFY2(ActualizarHistoria(r, "A", meses, "2", QLatin1String(fecha)),
                     qPrintable(gUbicacionFallo + Err().descripcion));
            // VB "D" 3 needs 6 months after "D" 2; VC is complete; VD's age window is not met.
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VB' AND intValorApli = 3") ==
                         QLatin1String("1"),
                     registrada);
            // The single row is the VC dose seeded above. VD adds none, since its first dose
            // starts at 20 years.
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna IN ('VC', 'VD')"),
                     QStringLiteral("1"));
            // The other vaccines are handled with the same record, so its type and number must
            // read "D" 1 again afterwards and not the "D" 3 proposed for VB.
            QCOMPARE(r.dosis.gAplTipoApli + QString::number(r.dosis.gAplNumApli), QStringLiteral("D1"));
        }
        // A dose from the card records the first application of the schedule without age test.
        RegistroVacunacionActual h = registro("CC", "60", "2020/01/01", "VA", "A", "BX", "L1", "2021/01/01");
        h.dosis.gModoAplicacion = 1;
        h.dosis.gAplTipoApli = QStringLiteral("D");
        h.dosis.gAplNumApli = 2;
        // The age given is 1 year, far below the 20 years VD asks for, yet VD gets its row. In
        // mode "A" the same vaccine was left out.
        QVERIFY(ActualizarHistoria(h, "H", 1, "1", "2021/01/01"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VD'"), QStringLiteral("1"));
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included after the class. Without it the slots could not be found and the program would not
// link.
QTEST_MAIN(TstReglasDosis)
#include "tst_reglas_dosis.moc"
