// The cold chain's data on both engines: the month placeholders, a morning and an
// afternoon reading written and read back by the same shift value, the delete of
// an equipment (with its placeholders, refused by a real reading), the chart rows
// and the forms a typed temperature or a February day may take.
#include "FixturaRedFrio.h"

using namespace vk;
using namespace vk::prueba;

namespace {

// The scene with refrigerator N1 and its placeholders of May 2013.
bool neveraConMayo()
{
    // The chain stops at the first step that fails, so the month is loaded only when the scene and
    // N1 are already in the database. The caller sees a single false, whichever step it was.
    return escenario() && equipo(kIps, "N1", "NEVERA UNO", "01", "01") &&
           ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "05");
}

// A reading of N1 in May 2013 by ANA.
ModRedFrio::Lectura lecturaDeMayo(const QString& dia, bool manana, const QString& hora, const QString& minutos,
                                  const QString& actual)
{
    // The minimum, the maximum, the ambient temperature and the observation are left as a new
    // Lectura has them; a test that needs them sets them on the returned copy. An ambient
    // temperature left this way is read back as one space in lecturaIdaYVuelta.
    ModRedFrio::Lectura l;
    l.codIPS = kIps;
    l.codEquipo = QStringLiteral("N1");
    l.ano = QStringLiteral("2013");
    l.mes = QStringLiteral("05");
    l.dia = dia;
    l.manana = manana;
    l.hora = hora;
    l.minutos = minutos;
    l.actual = actual;
    l.responsable = QStringLiteral("ANA");
    return l;
}

}  // namespace

class TstRedFrioDatos : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each data row, also after one that stopped at a failed check. The
    // next row may be for the other engine, so the shared connection must not stay open on this
    // one's database.
    void cleanup()
    {
        establecerRelojRedFrio({});
        gConexion.cerrar();
    }

    // Two questions about the same text: whether it is a finished number, and whether it could
    // still become one while it is being typed. The rows where the answers differ are "-", ".",
    // "-." and the empty text; no row is a number without also being an acceptable partial text.
    void temperaturas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<bool>("parcial");
        QTest::newRow("entero") << "4" << true << true;
        QTest::newRow("decimal") << "4.5" << true << true;
        QTest::newRow("negativo") << "-18" << true << true;
        QTest::newRow("punto al final") << "5." << true << true;
        QTest::newRow("punto al comienzo") << ".5" << true << true;
        QTest::newRow("menos solo") << "-" << false << true;
        QTest::newRow("punto solo") << "." << false << true;
        QTest::newRow("menos y punto") << "-." << false << true;
        QTest::newRow("vacio") << "" << false << true;
        // From here on the text is refused by both checks, because no further character could turn
        // it into a number: "1-" has its sign in the wrong place, and "4.5.1" has a second point.
        QTest::newRow("menos despues de cifra") << "1-" << false << false;
        QTest::newRow("dos menos") << "--4" << false << false;
        QTest::newRow("dos puntos") << "4.5.1" << false << false;
        QTest::newRow("letra") << "4a" << false << false;
    }
    void temperaturas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(bool, parcial);
        QCOMPARE(ModRedFrio::EsTemperatura(texto), numero);
        QCOMPARE(ModRedFrio::EsTemperaturaParcial(texto), parcial);
    }

    // A day past the end of February comes back as its last day, which depends on the year. 2000
    // divides by 400 and has 29 days, while 1900 divides by 100 but not by 400 and has 28; a plain
    // "divides by 4" rule would fail the 1900 row.
    void febrero_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("30 de 2013") << "30" << "02" << "2013" << "28";
        QTest::newRow("30 de 2012") << "30" << "02" << "2012" << "29";
        QTest::newRow("29 de 2013") << "29" << "02" << "2013" << "28";
        QTest::newRow("29 de 2012") << "29" << "02" << "2012" << "29";
        QTest::newRow("31 de 2000") << "31" << "02" << "2000" << "29";
        QTest::newRow("31 de 1900") << "31" << "02" << "1900" << "28";
        QTest::newRow("28 sigue") << "28" << "02" << "2013" << "28";
        // Only month "02" is corrected. Day 31 of April comes back as it went in, so the result is
        // no proof that the day exists in its month.
        QTest::newRow("otro mes") << "31" << "04" << "2013" << "31";
    }
    void febrero()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, resultado);
        QCOMPARE(ModRedFrio::CorregirDiaFebrero(dia, mes, ano), resultado);
    }

    void placeholders_data() { VK_DATOS_MOTORES(); }
    // The first load of a month writes 62 rows once; another month or equipment
    // gets its own.
    void placeholders()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        QVERIFY(equipo(kIps, "N1", "NEVERA UNO", "01", "01"));
        QVERIFY(equipo(kIps, "C1", "CONGELADOR UNO", "02", "02"));
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "05"));
        // The repeated load must succeed and add nothing: the count below is 62, two shifts for
        // each of 31 days, and would be 124 if the load wrote again.
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "05"));
        const QString porEquipo = QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = ?");
        QCOMPARE(cuenta(porEquipo, {"N1"}), 62);
        QCOMPARE(cuenta(porEquipo + QStringLiteral(" AND logjornada = ?"), {"N1", true}), 31);
        QCOMPARE(cuenta(porEquipo + QStringLiteral(" AND strhoratemp IS NULL AND strrespmedi = 'SIN REGISTRAR'"),
                        {"N1"}),
                 62);
        // The days are text, so MIN and MAX compare them as strings. That gives 01 and 31 because
        // they are stored with two digits; an unpadded "9" would sort after "31".
        QCOMPARE(texto(QStringLiteral("SELECT MIN(strdiatemp) || '-' || MAX(strdiatemp) FROM tblmeditempint")),
                 QStringLiteral("01-31"));
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "C1", "2013", "05"));
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "06"));
        // Three loads of 62 rows each: N1 in May, C1 in May and N1 in June. June counts 62 like
        // the others, so the number of rows does not follow the length of the month.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint")), 186);
        // A month that already has a reading gets no placeholders.
        QVERIFY(lectura("C1", "2013", "07", "03", true, "08", "-20"));
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "C1", "2013", "07"));
        QCOMPARE(cuenta(porEquipo + QStringLiteral(" AND strmestemp = '07'"), {"C1"}), 1);
    }

    void lecturaIdaYVuelta_data() { VK_DATOS_MOTORES(); }
    // Morning and afternoon of one day are two rows, each found again by its shift;
    // a second save of a shift changes its row and keeps its observation.
    void lecturaIdaYVuelta()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(neveraConMayo());
        // The ambient temperature is not set on this reading, which is what the check for a single
        // space further down relies on.
        ModRedFrio::Lectura l = lecturaDeMayo("05", true, "07", "30", "4.5");
        l.minima = "3";
        l.maxima = "6";
        l.observaciones = "PUERTA CERRADA";
        QVERIFY(ModRedFrio::GrabarLectura(l));
        // The afternoon is a copy, so it has the same equipment, date, minutes, minimum and
        // maximum. The shift is what sends it to another row.
        ModRedFrio::Lectura tarde = l;
        tarde.manana = false;
        tarde.hora = "15";
        tarde.actual = "-1";
        tarde.ambiente = "24";
        // An empty observation saved on a row that had none is stored as null. The later save of
        // the morning, also with an empty observation, finds a text there and must leave it.
        tarde.observaciones.clear();
        QVERIFY(ModRedFrio::GrabarLectura(tarde));

        bool ok = false;
        std::optional<Fila> m = ModRedFrio::LeerLectura(kIps, "N1", "2013", "05", "05", true, &ok);
        QVERIFY(ok && m);
        QCOMPARE(m->texto(u"strhoratemp"), QStringLiteral("07"));
        QCOMPARE(m->texto(u"strvaltemp"), QStringLiteral("4.5"));
        QCOMPARE(m->texto(u"strvaltempambi"), QStringLiteral(" "));
        QCOMPARE(m->texto(u"strobservmedi"), QStringLiteral("PUERTA CERRADA"));
        QVERIFY(ModRedFrio::EsLecturaReal(*m));
        const std::optional<Fila> t = ModRedFrio::LeerLectura(kIps, "N1", "2013", "05", "05", false, &ok);
        QVERIFY(ok && t);
        QCOMPARE(t->texto(u"strhoratemp"), QStringLiteral("15"));
        QCOMPARE(t->texto(u"strvaltemp"), QStringLiteral("-1"));
        QCOMPARE(t->texto(u"strvaltempambi"), QStringLiteral("24"));
        QVERIFY(t->esNulo(u"strobservmedi"));
        // The placeholders of the day became the readings: still 62 rows.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint")), 62);

        // The same morning is saved with another hour, 09 for 07. It must land on the same row, so
        // the hour takes no part in finding a reading; equipment, date and shift do.
        l.hora = "09";
        l.actual = "5";
        l.observaciones.clear();
        QVERIFY(ModRedFrio::GrabarLectura(l));
        m = ModRedFrio::LeerLectura(kIps, "N1", "2013", "05", "05", true, &ok);
        QCOMPARE(m->texto(u"strhoratemp"), QStringLiteral("09"));
        QCOMPARE(m->texto(u"strvaltemp"), QStringLiteral("5"));
        QCOMPARE(m->texto(u"strobservmedi"), QStringLiteral("PUERTA CERRADA"));
        // Day 06 was never saved: its row is found, but it must not count as a reading. Finding a
        // row is therefore not enough to say that a measurement exists.
        const std::optional<Fila> marcador = ModRedFrio::LeerLectura(kIps, "N1", "2013", "05", "06", true, &ok);
        QVERIFY(ok && marcador && !ModRedFrio::EsLecturaReal(*marcador));
    }

    void eliminar_data() { VK_DATOS_MOTORES(); }
    // Placeholders alone go with their equipment; a real reading refuses the delete
    // and leaves every row.
    void eliminar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        QVERIFY(equipo(kIps, "N1", "NEVERA UNO", "01", "01"));
        QVERIFY(equipo(kIps, "N2", "NEVERA DOS", "01", "01"));
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "05"));
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "N2", "2013", "05"));
        // The reading is of April while the placeholders are of May, so one reading in another
        // month is enough to refuse the delete. N2 then has 62 + 1 = 63 rows, and all of them must
        // still be there afterwards.
        QVERIFY(lectura("N2", "2013", "04", "10", false, "14", "5"));
        QCOMPARE(ModRedFrio::EliminarEquipo(kIps, "N2"), ModRedFrio::Eliminacion::TieneLecturas);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = 'N2'")), 63);
        QCOMPARE(ModRedFrio::EliminarEquipo(kIps, "N1"), ModRedFrio::Eliminacion::Eliminado);
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = 'N1'")), 0);
        // N2 alone is left, so the refused delete also kept the equipment's own row.
        QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM tblEquiFrio")), 1);
    }

    void filasGrafica_data() { VK_DATOS_MOTORES(); }
    // By day; within a day a row without an hour comes before a reading.
    void filasGrafica()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(neveraConMayo());
        QVERIFY(ModRedFrio::GrabarLectura(lecturaDeMayo("02", false, "14", "05", "7")));
        bool ok = false;
        const QList<ModRedFrio::PuntoGrafica> p = ModRedFrio::LecturasGrafica(kIps, "N1", "2013", "05", &ok);
        QVERIFY(ok);
        QCOMPARE(p.size(), 62);
        // Two points a day put day 01 at positions 0 and 1, day 02 at 2 and 3, and day 31 at 60
        // and 61. On day 02 the morning placeholder, without an hour, is at 2 and the saved
        // afternoon at 3.
        QCOMPARE(p[0].dia, QStringLiteral("01"));
        QCOMPARE(p[2].dia, QStringLiteral("02"));
        // A placeholder's value is an invalid QVariant and not a zero, so the chart can tell a
        // missing reading from 0 degrees.
        QVERIFY(!p[2].valor.isValid());
        QCOMPARE(p[3].dia, QStringLiteral("02"));
        QCOMPARE(p[3].valor.toString(), QStringLiteral("7"));
        QCOMPARE(p[61].dia, QStringLiteral("31"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it; without
// that include its meta-object is undefined and the program does not link.
QTEST_MAIN(TstRedFrioDatos)
#include "tst_redfrio_datos.moc"
