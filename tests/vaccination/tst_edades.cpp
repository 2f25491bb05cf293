// Ages: completed years, else completed months, else days; the repair of impossible
// days of the month; and what CalcularEdad leaves when it computes no age.
#include "MensajesGuionados.h"
#include "ModUsrVacunacion.h"

#include <QTest>

using namespace vk;
using namespace vk::ModUsrVacunacion;

// Each table-driven slot pairs with a _data slot whose columns it fetches by name and type, so the
// two must change together. CalcularEdad returns whether it found an age and leaves the result in
// the globals gEdadCalculada and gUnidadEdadCalculada, with unit "1" for years, "2" for months and
// "3" for days. It takes the birth date by reference and may rewrite it, which is why the tests
// compare that text as well.
class TstEdades : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so an age left in the
    // globals by one row cannot satisfy the next.
    void init()
    {
        gEdadCalculada = 0;
        gUnidadEdadCalculada.clear();
    }

    void reglaDeEdad_data()
    {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("unidad");
        // A difference of zero days is reported as 1, so a valid age is not 0 here.
        QTest::newRow("el mismo día cuenta 1 día") << "2014/02/10" << "2014/02/10" << 1 << "3";
        QTest::newRow("mismo mes: días") << "2014/02/10" << "2014/02/25" << 15 << "3";
        QTest::newRow("mismo año, día alcanzado: meses") << "2014/01/15" << "2014/03/20" << 2 << "2";
        QTest::newRow("mismo año, día no alcanzado: un mes menos") << "2014/01/15" << "2014/03/14" << 1 << "2";
        // The month number advances by one, but day 28 has not reached 31, so 1 - 1 = 0 months and
        // the age falls back to days: 28.
        QTest::newRow("mismo año, menos de un mes: días") << "2014/01/31" << "2014/02/28" << 28 << "3";
        QTest::newRow("cumpleaños alcanzado") << "2013/03/05" << "2014/03/05" << 1 << "1";
        // Twelve calendar months apart, less one because day 4 is before day 5, gives 11 months
        // and no completed year.
        QTest::newRow("víspera del primer cumpleaños") << "2013/03/05" << "2014/03/04" << 11 << "2";
        QTest::newRow("víspera de un cumpleaños posterior") << "2010/03/05" << "2014/03/04" << 3 << "1";
        QTest::newRow("mes del cumpleaños pasado") << "2013/03/05" << "2014/04/01" << 1 << "1";
        QTest::newRow("cruce de año, día alcanzado: meses") << "2013/11/10" << "2014/01/20" << 2 << "2";
        // 2014 - 2012 = 2, less one because February comes before March. The 23 months elapsed are
        // still given as 1 year.
        QTest::newRow("cumpleaños aún no llegado") << "2012/03/05" << "2014/02/05" << 1 << "1";
        // 16 days left in December plus 10 in January make 26.
        QTest::newRow("cruce de año, menos de 30 días") << "2013/12/15" << "2014/01/10" << 26 << "3";
        QTest::newRow("cruce de año, años antes del cumpleaños") << "2011/11/30" << "2014/01/10" << 2 << "1";
        QTest::newRow("cruce de año, un mes completo") << "2013/11/30" << "2014/01/10" << 1 << "2";
        // Exactly 30 days without a completed month are 30 days, never 0 months.
        QTest::newRow("31 dic a 30 ene: 30 días") << "2013/12/31" << "2014/01/30" << 30 << "3";
        QTest::newRow("30 dic a 29 ene: 30 días") << "2013/12/30" << "2014/01/29" << 30 << "3";
        QTest::newRow("31 dic a 31 ene: un mes") << "2013/12/31" << "2014/01/31" << 1 << "2";
        // In a common year the 28th does not stand in for the 29th, so the year completes only on
        // 1 March, as the next row shows.
        QTest::newRow("29 feb a 28 feb: 11 meses") << "2012/02/29" << "2013/02/28" << 11 << "2";
        QTest::newRow("29 feb a 1 mar: un año") << "2012/02/29" << "2013/03/01" << 1 << "1";
        QTest::newRow("29 feb a 28 feb bisiesto") << "2012/02/29" << "2016/02/28" << 3 << "1";
        QTest::newRow("29 feb a 29 feb") << "2012/02/29" << "2016/02/29" << 4 << "1";
        // The short form is read day first: 10 February is 9 days after the 1st, whereas 2 October
        // would give months.
        QTest::newRow("referencia en formato corto") << "2014/02/01" << "10/02/2014" << 9 << "3";
    }
    void reglaDeEdad()
    {
        QFETCH(QString, nacimiento);
        QFETCH(QString, referencia);
        QFETCH(int, valor);
        QFETCH(QString, unidad);
        prueba::MensajesGuionados m;
        // A copy goes into the call so that the fetched value remains to prove that a valid date
        // is not rewritten.
        QString texto = nacimiento;
        QVERIFY(CalcularEdad(texto, referencia));
        QCOMPARE(gEdadCalculada, valor);
        QCOMPARE(gUnidadEdadCalculada, unidad);
        QCOMPARE(texto, nacimiento);
        QVERIFY(m.vistos().isEmpty());
    }

    void diaImposibleCorregido_data()
    {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("corregida");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("unidad");
        // The age is counted from the repaired date: from the 28th the year is complete, while day
        // 30 would not have been reached.
        QTest::newRow("30 feb") << "2013/02/30" << "2013/02/28" << "2014/02/28" << 1 << "1";
        // The repair goes to the 28th even in a leap year, so 1 March is 2 days away, not 1.
        QTest::newRow("30 feb bisiesto va al 28") << "2012/02/30" << "2012/02/28" << "2012/03/01" << 2 << "3";
        QTest::newRow("29 feb no bisiesto") << "2013/02/29" << "2013/02/28" << "2013/03/01" << 1 << "3";
        QTest::newRow("31 abr") << "2013/04/31" << "2013/04/30" << "2013/05/30" << 1 << "2";
        QTest::newRow("31 jun") << "2013/06/31" << "2013/06/30" << "2013/07/29" << 29 << "3";
        QTest::newRow("31 sep") << "2013/09/31" << "2013/09/30" << "2014/09/30" << 1 << "1";
        QTest::newRow("31 nov") << "2013/11/31" << "2013/11/30" << "2013/12/30" << 1 << "2";
        QTest::newRow("29 feb bisiesto se queda") << "2012/02/29" << "2012/02/29" << "2012/03/01" << 1 << "3";
    }
    void diaImposibleCorregido()
    {
        QFETCH(QString, nacimiento);
        QFETCH(QString, corregida);
        QFETCH(QString, referencia);
        QFETCH(int, valor);
        QFETCH(QString, unidad);
        prueba::MensajesGuionados m;
        // The fetched variable itself is passed, because the repair is written back into it and
        // checked next.
        QVERIFY(CalcularEdad(nacimiento, referencia));
        QCOMPARE(nacimiento, corregida);
        QCOMPARE(gEdadCalculada, valor);
        QCOMPARE(gUnidadEdadCalculada, unidad);
        QVERIFY(m.vistos().isEmpty());
    }

    // No age: the previous person's age never stays behind, the caller is told.
    void sinEdad_data()
    {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("reportaError");
        // A reference before the birth date gives no age and shows no message; the rows marked
        // true must report an error.
        QTest::newRow("referencia antes, mismo mes") << "2014/03/20" << "2014/03/06" << false;
        QTest::newRow("referencia antes, mismo año") << "2014/05/20" << "2014/03/06" << false;
        QTest::newRow("referencia en un año anterior") << "2015/01/01" << "2014/03/06" << false;
        QTest::newRow("mes 13 sin corrección") << "2013/13/01" << "2014/03/06" << true;
        // Day 32 is not repaired, unlike the day 31 of the 30-day months above.
        QTest::newRow("día 32 de enero") << "2013/01/32" << "2014/03/06" << true;
        QTest::newRow("texto vacío") << "" << "2014/03/06" << true;
        QTest::newRow("texto mal formado") << "abc" << "2014/03/06" << true;
        // Only the birth date gets its day repaired; the same 30 February as a reference is an
        // error.
        QTest::newRow("referencia imposible no se corrige") << "2013/01/01" << "2014/02/30" << true;
    }
    void sinEdad()
    {
        QFETCH(QString, nacimiento);
        QFETCH(QString, referencia);
        QFETCH(bool, reportaError);
        prueba::MensajesGuionados m;
        // A leftover age of 7 years is planted over the values from init, so the 0 and the empty
        // unit below can only come from the call.
        gEdadCalculada = 7;
        gUnidadEdadCalculada = QStringLiteral("1");
        const QString antes = nacimiento;
        QVERIFY(!CalcularEdad(nacimiento, referencia));
        QCOMPARE(gEdadCalculada, 0);
        QCOMPARE(gUnidadEdadCalculada, QString());
        QCOMPARE(nacimiento, antes);
        if (reportaError) {
            QCOMPARE(m.vistos().size(), 1);
            // Only the fixed start is compared, leaving the detail after the bracket free to vary.
            QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(CalcularEdad)\n[ ")));
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
        } else {
            QVERIFY(m.vistos().isEmpty());
        }
    }

    void unidades()
    {
        QCOMPARE(LetraUnidad(QStringLiteral("1")), QStringLiteral("A"));
        QCOMPARE(LetraUnidad(QStringLiteral("2")), QStringLiteral("M"));
        QCOMPARE(LetraUnidad(QStringLiteral("3")), QStringLiteral("D"));
        // A letter passes through unchanged, so callers may hold either the code or the letter.
        QCOMPARE(LetraUnidad(QStringLiteral("M")), QStringLiteral("M"));
        QCOMPARE(CodigoUnidad(QStringLiteral("D")), QStringLiteral("3"));
        QCOMPARE(TextoUnidadEdad(QStringLiteral("2")), QStringLiteral("Mes(es)"));
        QCOMPARE(TextoUnidadEdad(QStringLiteral("A")), QStringLiteral("Año(s)"));
        QCOMPARE(TextoUnidadIntervalo(QStringLiteral("D")), QStringLiteral("día(s)"));
        // A blank unit gives an empty text.
        QCOMPARE(TextoUnidadIntervalo(QStringLiteral(" ")), QString());
        QCOMPARE(TextoTipoApli(QStringLiteral("A")), QStringLiteral("R.Nacido"));
        QCOMPARE(TextoTipoApli(QStringLiteral("R")), QStringLiteral("Refuerzo"));
    }
};

QTEST_MAIN(TstEdades)
#include "tst_edades.moc"
