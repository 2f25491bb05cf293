// Look-ups by name or code: found, not found, failure, and the globals they leave.
#include "Consultas.h"
#include "FixturasServicios.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"

#include <QTest>
#include <functional>

using namespace vk;
using namespace vk::prueba;

namespace {

// One look-up with the text it must answer. The call is kept as a function because the rows are
// made before any database is open; it runs only once the test has loaded the catalogues.
struct Caso {
    const char* nombre;
    std::function<QString()> consulta;
    QString esperado;
};

// filasMotorCaso() makes the rows from this list and consultas() picks its case by position in it,
// so both must see the same list in the same order; hence a single static one.
const QList<Caso>& casos()
{
    // Names with apostrophes stand among the cases because an apostrophe pasted into a statement
    // would end its text early. "POLIO D'" must miss although "POLIO D'ORAL" exists: the whole
    // name is compared, not its beginning. A null NIT and an IPS that is not found both answer an
    // empty string, so the caller cannot tell them apart.
    static const QList<Caso> c = {
        {"TraerCodigoVacuna encontrada", [] { return TraerCodigoVacuna("BCG D'PRUEBA"); }, "BCG"},
        {"TraerCodigoVacuna no encontrada", [] { return TraerCodigoVacuna("NO EXISTE"); }, ""},
        {"TraerCodigoBiologico", [] { return TraerCodigoBiologico("POLIO D'ORAL"); }, "B01"},
        {"TraerCodigoBiologico no encontrado", [] { return TraerCodigoBiologico("POLIO D'"); }, ""},
        {"TraerCodigoProcXBiol el primero", [] { return TraerCodigoProcXBiol("B02"); }, "P1"},
        {"TraerCodigoProcXBiol sin procedimiento", [] { return TraerCodigoProcXBiol("B01"); }, ""},
        {"Traer_Nit_IPS", [] { return Traer_Nit_IPS("050010000001"); }, "890'1"},
        {"Traer_Nit_IPS nulo", [] { return Traer_Nit_IPS("050010000002"); }, ""},
        {"Traer_Nit_IPS no encontrada", [] { return Traer_Nit_IPS("X'"); }, ""},
        {"TraerRegion_deDepto", [] { return TraerRegion_deDepto("057", "08"); }, "01"},
        {"TraerRegion_deDepto otro pais", [] { return TraerRegion_deDepto("058", "05"); }, "09"},
        {"TraerRegion_deDepto no encontrado", [] { return TraerRegion_deDepto("057", "99"); }, ""},
        {"TraerSubRegion_deMpio", [] { return TraerSubRegion_deMpio("057", "01", "05", "002"); }, "02"},
        {"TraerSubRegion_deMpio no encontrado", [] { return TraerSubRegion_deMpio("057", "02", "05", "002"); }, ""},
        {"TieneEsquema si", [] { return TieneEsquema("POL") ? QStringLiteral("si") : QStringLiteral("no"); }, "si"},
        {"TieneEsquema no", [] { return TieneEsquema("BCG") ? QStringLiteral("si") : QStringLiteral("no"); }, "no"},
        {"TraerCodigoProcXBiol con apostrofe", [] { return TraerCodigoProcXBiol("B'02"); }, ""},
        {"TraerRegion_deDepto con apostrofe", [] { return TraerRegion_deDepto("057", "0'8"); }, ""},
        {"TraerSubRegion_deMpio con apostrofe", [] { return TraerSubRegion_deMpio("057", "01", "05", "'"); }, ""},
        {"TraerCodigoDeptoActual con apostrofe",
         [] {
             // The answer and the out parameter go joined into the one text a case compares:
             // department 08 and region 01 give 0801. The join reads r after the call has filled
             // it.
             QString r;
             return TraerCodigoDeptoActual("057", r, "D'ATLANTICO") + r;
         },
         "0801"},
        {"TraerEdadIniYFin con apostrofe",
         [] {
             int a = 0, b = 0;
             QString u, v;
             return TraerEdadIniYFin("MENORES D'UN AÑO", a, b, u, v) ? QStringLiteral("si") : QStringLiteral("no");
         },
         "si"},
        {"TraerGeneroYEmbarazo con apostrofe",
         [] {
             // The returned answer is dropped: on a miss both texts would be empty and differ from
             // the expected AN, which is gender A followed by condition N.
             QString s, e;
             TraerGeneroYEmbarazo("MENORES D'UN AÑO", s, e);
             return s + e;
         },
         "AN"},
        {"TieneEsquema con apostrofe",
         [] { return TieneEsquema("P'OL") ? QStringLiteral("si") : QStringLiteral("no"); },
         "no"},
    };
    return c;
}

}  // namespace

// Each database test opens an engine, loads the same catalogue rows with fixtureCatalogos() and
// calls the look-ups, which answer through their return value, through out parameters and through
// globals. What a miss does to the last two differs from one look-up to the next, so the tests fix
// it one by one.
class TstConsultas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // The look-ups leave values in globals, so a test must not start with those of the one before.
    void init() { globalesIniciales(); }
    void cleanup() { gConexion.cerrar(); }

    void consultas_data()
    {
        filasMotorCaso(casos());
    }
    void consultas()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(int, caso);
        MensajesGuionados msg;
        QCOMPARE(casos()[caso].consulta(), casos()[caso].esperado);
        // A failing look-up also answers an empty string, as fallos() shows, so for the cases that
        // expect one this is the check that tells a plain miss from a broken statement.
        QVERIFY(msg.vistos().isEmpty());
    }

    // The vaccine globals are loaded on a hit (nulls as 0 and "") and kept after a miss.
    void globalesDeVacuna_data() { VK_DATOS_MOTORES(); }
    void globalesDeVacuna()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QCOMPARE(TraerCodigoVacuna(QStringLiteral("POLIO")), QStringLiteral("POL"));
        QCOMPARE(gVacCantDosis, 3);
        QCOMPARE(gVacCantRefuerzos, 2);
        QCOMPARE(gVacCantAdicionales, 1);
        QVERIFY(gVacunaAplicaEmbarazo);
        QCOMPARE(gVacFactorPerdida, 2.0);
        QCOMPARE(gVacTipoApliIni, QStringLiteral("A"));
        QCOMPARE(gVacNumApliIni, 1);
        QCOMPARE(gVacTipoApliFin, QStringLiteral("R"));
        QCOMPARE(gVacNumApliFin, 2);
        QCOMPARE(gVacNomInsumo, QStringLiteral("JERINGA D'1 ML"));

        // The globals still hold the POLIO values here, so a miss that cleared them would show up
        // as 0 and an empty text.
        QCOMPARE(TraerCodigoVacuna(QStringLiteral("NO EXISTE")), QString());
        QCOMPARE(gVacCantDosis, 3);
        QCOMPARE(gVacNomInsumo, QStringLiteral("JERINGA D'1 ML"));

        // This vaccine has nulls where POLIO had values. They must be written as 0, false or an
        // empty text, or the counts of the vaccine looked up before would pass for its own.
        QCOMPARE(TraerCodigoVacuna(QStringLiteral("SIN CONTEOS")), QStringLiteral("SIN"));
        QCOMPARE(gVacCantDosis, 0);
        QCOMPARE(gVacCantAdicionales, 0);
        QVERIFY(!gVacunaAplicaEmbarazo);
        QCOMPARE(gVacFactorPerdida, 0.0);
        QCOMPARE(gVacTipoApliIni, QString());
        QCOMPARE(gVacNumApliFin, 0);
        QCOMPARE(gVacNomInsumo, QString());

        const auto d = LeerVacuna(QStringLiteral("BCG D'PRUEBA"));
        QVERIFY(d.has_value());
        QCOMPARE(d->factorPerdida, 1.5);
        QVERIFY(!LeerVacuna(QStringLiteral("NADA")).has_value());
    }

    void biologicoInyectable_data() { VK_DATOS_MOTORES(); }
    void biologicoInyectable()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QCOMPARE(TraerCodigoBiologico(QStringLiteral("PENTAVALENTE")), QStringLiteral("B02"));
        QVERIFY(gBiolPrellenado);
        // The flag is true at this point, so a miss that reset it would be noticed; the last
        // look-up then shows that a hit writes false as well as true.
        QCOMPARE(TraerCodigoBiologico(QStringLiteral("NADA")), QString());
        QVERIFY(gBiolPrellenado);  // unchanged after a miss
        QCOMPARE(TraerCodigoBiologico(QStringLiteral("POLIO D'ORAL")), QStringLiteral("B01"));
        QVERIFY(!gBiolPrellenado);
    }

    // Department and municipality by name: the out codes and the installation
    // globals take the values found, and stay after a miss.
    void deptoYMpioActual_data() { VK_DATOS_MOTORES(); }
    void deptoYMpioActual()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        // Marker values that no look-up here answers: they show whether a miss wrote to the
        // globals or to the out parameters.
        gCodDeptoInst = QStringLiteral("XX");
        gCodMpioInst = QStringLiteral("YYY");
        QString region = QStringLiteral("r");
        QCOMPARE(TraerCodigoDeptoActual(QStringLiteral("057"), region, QStringLiteral("NADA")), QString());
        QCOMPARE(region, QStringLiteral("r"));
        QCOMPARE(gCodDeptoInst, QStringLiteral("XX"));
        QCOMPARE(TraerCodigoDeptoActual(QStringLiteral("057"), region, QStringLiteral("D'ATLANTICO")),
                 QStringLiteral("08"));
        QCOMPARE(region, QStringLiteral("01"));
        QCOMPARE(gCodDeptoInst, QStringLiteral("08"));

        QString subReg = QStringLiteral("s");
        QCOMPARE(TraerCodigoMpioActual(subReg, QStringLiteral("057"), QStringLiteral("08"), QStringLiteral("MEDELLIN")),
                 QString());
        QCOMPARE(subReg, QStringLiteral("s"));
        QCOMPARE(gCodMpioInst, QStringLiteral("YYY"));
        // The department is the one passed in: gCodDeptoInst still holds 08 from above, yet the
        // municipality is found under 05.
        QCOMPARE(TraerCodigoMpioActual(subReg, QStringLiteral("057"), QStringLiteral("05"),
                                       QStringLiteral("SAN JOSE D'LA MONTAÑA")),
                 QStringLiteral("002"));
        QCOMPARE(subReg, QStringLiteral("02"));
        QCOMPARE(gCodMpioInst, QStringLiteral("002"));
    }

    void gruposDeEdad_data() { VK_DATOS_MOTORES(); }
    void gruposDeEdad()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        int ini = -1, fin = -1;
        QString uIni = QStringLiteral("?"), uFin = QStringLiteral("?");
        gEmbarazoGrupoEdad = QStringLiteral("X");
        QVERIFY(!TraerEdadIniYFin(QStringLiteral("NADA"), ini, fin, uIni, uFin));
        QCOMPARE(ini, -1);
        QCOMPARE(uFin, QStringLiteral("?"));
        // The miss leaves the out parameters alone but empties this global, which held X: unlike
        // the vaccine globals, it does not keep its earlier value.
        QCOMPARE(gEmbarazoGrupoEdad, QString());

        QVERIFY(TraerEdadIniYFin(QStringLiteral("MENORES D'UN AÑO"), ini, fin, uIni, uFin));
        QCOMPARE(ini, 0);
        QCOMPARE(fin, 0);
        QCOMPARE(uIni, QStringLiteral("M"));
        QCOMPARE(gCodGrupoEdadComp, QStringLiteral("0000"));
        QCOMPARE(gEdadIniGrupo, QStringLiteral("0"));
        QCOMPARE(gEdadIniVar, QStringLiteral("M"));
        QCOMPARE(gGeneroGrupoEdad, QStringLiteral("A"));
        QCOMPARE(gEmbarazoGrupoEdad, QStringLiteral("N"));

        // A null pregnancy condition leaves the global empty.
        QVERIFY(TraerEdadIniYFin(QStringLiteral("MUJERES EN EDAD FERTIL"), ini, fin, uIni, uFin));
        QCOMPARE(fin, 49);
        QCOMPARE(gEdadFinGrupo, QStringLiteral("49"));
        QCOMPARE(gEmbarazoGrupoEdad, QString());

        QString sexo = QStringLiteral("x"), emb = QStringLiteral("y");
        QVERIFY(TraerGeneroYEmbarazo(QStringLiteral("GESTANTES"), sexo, emb));
        QCOMPARE(sexo, QStringLiteral("F"));
        QCOMPARE(emb, QStringLiteral("S"));
        QCOMPARE(gGeneroGrupoEdadRep, QStringLiteral("F"));
        QCOMPARE(gEmbarazoGrupoEdadRep, QStringLiteral("S"));
        // Here a miss does empty the out parameters, F and S until now, while TraerEdadIniYFin()
        // leaves them as they were.
        QVERIFY(!TraerGeneroYEmbarazo(QStringLiteral("NADA"), sexo, emb));
        QCOMPARE(sexo, QString());
        QCOMPARE(emb, QString());
    }

    void grupoEdadCompleta_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("ini");
        QTest::addColumn<QString>("uIni");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("uFin");
        // sexo and emb go in as legends or letters and the call replaces the legends with letters;
        // sexoLetra and embLetra are what they must hold afterwards.
        QTest::addColumn<QString>("sexo");
        QTest::addColumn<QString>("emb");
        QTest::addColumn<QString>("sexoLetra");
        QTest::addColumn<QString>("embLetra");
        QTest::addColumn<QString>("codigo");
        porMotor([](const QByteArray& m, char motor) {
            // Two groups share ages 10 to 49 and gender F, so the pregnancy condition decides: S
            // gives 0002, while A or an empty text is left out of the comparison and gives 0001. N
            // does count, and finds no group.
            QTest::newRow(m + "gestantes por leyendas")
                << motor << 10 << "A" << 49 << "A" << "Femenino " << "Emb.)" << "F" << "S" << "0002";
            QTest::newRow(m + "embarazo A no se compara")
                << motor << 10 << "A" << 49 << "A" << "Femenino " << "Emb. y NoEmb.)" << "F" << "A" << "0001";
            QTest::newRow(m + "embarazo vacio no se compara")
                << motor << 10 << "A" << 49 << "A" << "F" << "" << "F" << "" << "0001";
            QTest::newRow(m + "no embarazadas sin grupo")
                << motor << 10 << "A" << 49 << "A" << "Femenino " << "NoEmb.)" << "F" << "N" << "";
            QTest::newRow(m + "ambos sexos")
                << motor << 0 << "M" << 0 << "M" << "Masculino y Femenino " << "N" << "A" << "N" << "0000";
            // The letter is set even when no group is found: Masculino becomes M and the code
            // stays empty.
            QTest::newRow(m + "masculino sin blanco")
                << motor << 0 << "M" << 0 << "M" << "Masculino" << "" << "M" << "" << "";
            QTest::newRow(m + "valores con apostrofe")
                << motor << 0 << "M'" << 0 << "M" << "A'" << "" << "A'" << "" << "";
        });
    }
    void grupoEdadCompleta()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(int, ini);
        QFETCH(QString, uIni);
        QFETCH(int, fin);
        QFETCH(QString, uFin);
        QFETCH(QString, sexo);
        QFETCH(QString, emb);
        QFETCH(QString, sexoLetra);
        QFETCH(QString, embLetra);
        QFETCH(QString, codigo);
        QCOMPARE(TraerCodigoGrupoEdad_Completa(ini, uIni, fin, uFin, sexo, emb), codigo);
        QCOMPARE(sexo, sexoLetra);
        QCOMPARE(emb, embLetra);
    }

    void diasMes_data()
    {
        // There is no engine column: the answer comes from the two arguments alone, with no
        // database open.
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("dias");
        QTest::newRow("enero") << "01" << "2014" << "31";
        QTest::newRow("diciembre") << "12" << "2014" << "31";
        QTest::newRow("abril") << "04" << "2014" << "30";
        QTest::newRow("noviembre") << "11" << "2013" << "30";
        // 2012 divides by 4 and gives 29 days; 1900 divides by 100 but not by 400 and gives 28;
        // 2000 divides by 400 and gives 29.
        QTest::newRow("febrero bisiesto") << "02" << "2012" << "29";
        QTest::newRow("febrero comun") << "02" << "2014" << "28";
        QTest::newRow("febrero 1900") << "02" << "1900" << "28";
        QTest::newRow("febrero 2000") << "02" << "2000" << "29";
        // The month needs its two digits: 2 alone answers an empty text and not 29.
        QTest::newRow("mes de un digito") << "2" << "2012" << "";
        QTest::newRow("mes 13") << "13" << "2012" << "";
        QTest::newRow("mes vacio") << "" << "2012" << "";
        // The year is needed even for January, whose length does not depend on it.
        QTest::newRow("año vacio") << "01" << "" << "";
    }
    void diasMes()
    {
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, dias);
        QCOMPARE(TraerDiasMes(mes, ano), dias);
    }

    // A failing look-up is reported with its location and answers "".
    void fallos_data() { VK_DATOS_MOTORES(); }
    void fallos()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        MensajesGuionados msg;
        // The server refuses to drop a table that other objects depend on unless CASCADE is given;
        // the desktop engine gets the plain statement.
        for (const char* t : {"tblVacunas", "tblProcedimXBiol", "tblDeptos", "tblGruposEdad_Todos"})
            QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t) +
                                       (motor == kMotorServidor ? QStringLiteral(" CASCADE") : QString())));
        QCOMPARE(TraerCodigoVacuna(QStringLiteral("X")), QString());
        QVERIFY(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModGeneral(TraerCodigoVacuna)\n")));
        QCOMPARE(TraerCodigoProcXBiol(QStringLiteral("X")), QString());
        // The text is compared literally, so the blank before the parenthesis, which the other
        // locations in this test lack, is part of what must stay.
        QVERIFY(msg.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModGeneral (TraerCodigoProcXBiol)\n")));
        QString r;
        QCOMPARE(TraerCodigoDeptoActual(QStringLiteral("057"), r, QStringLiteral("X")), QString());
        QVERIFY(msg.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModGeneral(TraerCodigoDeptoActual)\n")));
        QString s = QStringLiteral("x"), e;
        QCOMPARE(TraerCodigoGrupoEdad_Completa(0, "A", 0, "A", s, e), QString());
        QVERIFY(msg.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModGeneral(TraerCodigoGrupoEdad_Completa)\n")));
        // One message for each of the four failed look-ups: none stays silent and none reports
        // twice.
        QCOMPARE(msg.vistos().size(), 4);
    }
};

QTEST_MAIN(TstConsultas)
#include "tst_consultas.moc"
