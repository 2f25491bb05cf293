// Reading a stored date: the two forms, the separators, the blanks around, and every
// text that is no date. Plain ASCII digits are read by hand and anything else by the
// patterns: both roads must give the same answers.
#include "Fechas.h"

#include <QScopeGuard>
#include <QTest>

#include <ctime>

using namespace vk;

class TstFechas : public QObject {
    Q_OBJECT

private slots:
    void leer_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        const QDate nula;
        QTest::newRow("año primero") << "2014/03/28" << QDate(2014, 3, 28);
        QTest::newRow("año primero, un dígito") << "2014/3/8" << QDate(2014, 3, 8);
        QTest::newRow("año primero, guiones") << "2014-03-28" << QDate(2014, 3, 28);
        QTest::newRow("separadores mezclados") << "2014-03/28" << QDate(2014, 3, 28);
        QTest::newRow("día primero") << "28/03/2014" << QDate(2014, 3, 28);
        QTest::newRow("día primero, un dígito") << "8-3-2014" << QDate(2014, 3, 8);
        QTest::newRow("blancos alrededor") << "  2014/03/28\t\n" << QDate(2014, 3, 28);
        QTest::newRow("29 de febrero bisiesto") << "2012/02/29" << QDate(2012, 2, 29);
        QTest::newRow("29 de febrero no bisiesto") << "2013/02/29" << nula;
        QTest::newRow("mes 13") << "2014/13/01" << nula;
        QTest::newRow("día 0") << "00/03/2014" << nula;
        QTest::newRow("año 0000") << "0000/01/01" << nula;
        QTest::newRow("vacía") << "" << nula;
        QTest::newRow("solo blancos") << "   " << nula;
        QTest::newRow("año de tres dígitos") << "201/03/28" << nula;
        QTest::newRow("año de cinco dígitos") << "20140/03/28" << nula;
        QTest::newRow("día de tres dígitos") << "2014/03/028" << nula;
        QTest::newRow("dos años") << "2014/03/2014" << nula;
        QTest::newRow("dos partes") << "2014/03" << nula;
        QTest::newRow("cuatro partes") << "2014/03/28/01" << nula;
        QTest::newRow("separador al final") << "2014/03/28/" << nula;
        QTest::newRow("separador al principio") << "/2014/03/28" << nula;
        QTest::newRow("parte vacía") << "2014//28" << nula;
        QTest::newRow("punto") << "2014.03.28" << nula;
        QTest::newRow("blanco dentro") << "2014/ 03/28" << nula;
        QTest::newRow("letra") << "2014/03/2a" << nula;
        QTest::newRow("signo") << "2014/+3/28" << nula;
        QTest::newRow("hora detrás") << "2014/03/28 10:00" << nula;
        // Other scripts' digits match the pattern but are no number the program reads.
        QTest::newRow("cifras arábigo-índicas") << QString::fromUtf8("٢٠١٤/٠٣/٢٨") << nula;
        QTest::newRow("cifras mezcladas") << QString::fromUtf8("2014/03/2٨") << nula;
        QTest::newRow("letra no ASCII") << QString::fromUtf8("2014/03/28é") << nula;
        QTest::newRow("blanco no ASCII alrededor") << QString::fromUtf8("\u00a02014/03/28\u00a0") << QDate(2014, 3, 28);
    }
    void leer()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        QCOMPARE(leerFecha(texto), fecha);
    }

    // The dose entry compares these texts as dates: always ten characters, year padded.
    void escribir_data()
    {
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("comun") << QDate(2014, 3, 28) << QStringLiteral("2014/03/28");
        QTest::newRow("fin de año") << QDate(1999, 12, 31) << QStringLiteral("1999/12/31");
        QTest::newRow("año de tres cifras") << QDate(987, 1, 5) << QStringLiteral("0987/01/05");
        QTest::newRow("año uno") << QDate(1, 1, 1) << QStringLiteral("0001/01/01");
        QTest::newRow("último año") << QDate(9999, 12, 31) << QStringLiteral("9999/12/31");
        QTest::newRow("inválida") << QDate() << QString();
    }
    void escribir()
    {
        QFETCH(QDate, fecha);
        QFETCH(QString, texto);
        QCOMPARE(textoFecha(fecha), texto);
        QCOMPARE(textoFecha(fecha).isNull(), texto.isNull());
        if (fecha.isValid())
            QCOMPARE(textoFecha(fecha), fecha.toString(QStringLiteral("yyyy/MM/dd")));
    }

    // The boxes of a date joined as typed: blanks dropped, month and day given two digits.
    void unir_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("texto");
        QTest::newRow("una cifra") << "2014" << "3" << "5" << "2014/03/05";
        QTest::newRow("dos cifras") << "2014" << "12" << "31" << "2014/12/31";
        QTest::newRow("blancos") << " 2014 " << " 7\t" << "\u00a01 " << "2014/07/01";
        QTest::newRow("vacías") << "" << "" << "" << "/00/00";
        QTest::newRow("largas") << "02014" << "123" << "007" << "02014/123/007";
    }
    void unir()
    {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(QString, texto);
        QCOMPARE(unirFecha(ano, mes, dia), texto);
    }

    // The kept day follows a change of the time zone: two zones 26 hours apart never
    // share a date. POSIX zone texts need no zone database.
    void hoyConLaZona()
    {
        const QByteArray antes = qgetenv("TZ");
        const bool habia = qEnvironmentVariableIsSet("TZ");
        const auto restaurar = qScopeGuard([&] {
            if (habia)
                qputenv("TZ", antes);
            else
                qunsetenv("TZ");
            tzset();
        });
        QCOMPARE(fechaHoy(), QDate::currentDate());
        qputenv("TZ", "ESTE-14");
        tzset();
        const QDate este = fechaHoy();
        QCOMPARE(este, QDate::currentDate());
        QCOMPARE(fechaHoy(), este);
        qputenv("TZ", "OESTE+12");
        tzset();
        const QDate oeste = fechaHoy();
        QCOMPARE(oeste, QDate::currentDate());
        QVERIFY(oeste < este);
    }
};

QTEST_MAIN(TstFechas)
#include "tst_fechas.moc"
