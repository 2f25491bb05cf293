// Age windows in mixed units and minimum intervals counted in 365-day years and
// 30-day months.
#include "DatosPrueba.h"
#include "Fechas.h"

#include <QTest>

using namespace vk::ModUsrVacunacion;

class TstVentanas : public QObject {
    Q_OBJECT
private slots:
    void ventanaDeEdad_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("permitida");
        const QString meses = QStringLiteral("D1 0_ 2M-11M");
        QTest::newRow("2M-11M: 2 meses, límite inferior") << meses << 2 << "2" << true;
        QTest::newRow("2M-11M: 11 meses, límite superior") << meses << 11 << "2" << true;
        QTest::newRow("2M-11M: 12 meses") << meses << 12 << "2" << false;
        QTest::newRow("2M-11M: 1 mes") << meses << 1 << "2" << false;
        QTest::newRow("2M-11M: unidad en letra") << meses << 11 << "M" << true;
        QTest::newRow("2M-11M: 1 año no se compara") << meses << 1 << "1" << false;
        const QString mixta = QStringLiteral("D1 0_ 2M-5A");
        QTest::newRow("2M-5A: 3 años, solo el fin") << mixta << 3 << "1" << true;
        QTest::newRow("2M-5A: 5 años") << mixta << 5 << "1" << true;
        QTest::newRow("2M-5A: 6 años") << mixta << 6 << "1" << false;
        QTest::newRow("2M-5A: 3 meses, solo el inicio") << mixta << 3 << "2" << true;
        QTest::newRow("2M-5A: 1 mes") << mixta << 1 << "2" << false;
        QTest::newRow("2M-5A: 20 días") << mixta << 20 << "3" << false;
        QTest::newRow("2M-5A: letra A igual que 1") << mixta << 6 << "A" << false;
        QTest::newRow("1D-5A: 4 meses, de días a años") << "D1 0_ 1D-5A" << 4 << "2" << true;
        QTest::newRow("1D-5A: 40 meses") << "D1 0_ 1D-5A" << 40 << "M" << true;
        QTest::newRow("1D-11M: 1 año") << "D1 0_ 1D-11M" << 1 << "1" << false;
        QTest::newRow("1D-11M: 20 días") << "D1 0_ 1D-11M" << 20 << "3" << true;
        QTest::newRow("0D-29D: 30 días") << "A1 0_ 0D-29D" << 30 << "3" << false;
    }
    void ventanaDeEdad()
    {
        QFETCH(QString, entrada);
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QFETCH(bool, permitida);
        QCOMPARE(EdadEnVentana(prueba_vac::entrada(entrada), edad, unidad), permitida);
    }

    void ventanaConLimiteVacio()
    {
        EntradaEsquema e = prueba_vac::entrada(QStringLiteral("D1 0_ 2M-11M"));
        e.intEdad_I.reset();
        QVERIFY(!EdadEnVentana(e, 5, QStringLiteral("2")));
        e = prueba_vac::entrada(QStringLiteral("D1 0_ 2M-5A"));
        e.intEdad_F.reset();
        QVERIFY(!EdadEnVentana(e, 3, QStringLiteral("1")));
        QVERIFY(EdadEnVentana(e, 3, QStringLiteral("2")));
    }

    void tiempoTranscurrido_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("aplicacion");
        QTest::addColumn<qint64>("dias");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<qint64>("valor");
        QTest::newRow("29 días") << "2014/01/01" << "2014/01/30" << qint64(29) << "D" << qint64(29);
        QTest::newRow("30 días: un mes") << "2014/01/01" << "2014/01/31" << qint64(30) << "M" << qint64(1);
        QTest::newRow("59 días: un mes") << "2014/01/01" << "2014/03/01" << qint64(59) << "M" << qint64(1);
        QTest::newRow("364 días: 12 meses") << "2014/01/01" << "2014/12/31" << qint64(364) << "M" << qint64(12);
        QTest::newRow("365 días: un año") << "2014/01/01" << "2015/01/01" << qint64(365) << "A" << qint64(1);
        QTest::newRow("bisiesto: 365 días antes del aniversario")
            << "2016/01/01" << "2016/12/31" << qint64(365) << "A" << qint64(1);
        QTest::newRow("729 días: un año") << "2014/01/01" << "2015/12/31" << qint64(729) << "A" << qint64(1);
        QTest::newRow("negativo: días") << "2014/02/01" << "2014/01/01" << qint64(-31) << "D" << qint64(-31);
    }
    void tiempoTranscurrido()
    {
        QFETCH(QString, anterior);
        QFETCH(QString, aplicacion);
        QFETCH(qint64, dias);
        QFETCH(QString, unidad);
        QFETCH(qint64, valor);
        const Transcurrido t = MedirTranscurrido(vk::leerFecha(anterior), vk::leerFecha(aplicacion));
        QCOMPARE(t.dias, dias);
        QCOMPARE(t.unidad, unidad);
        QCOMPARE(t.valor, valor);
    }

    void intervalo_data()
    {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("aplicacion");
        QTest::addColumn<QString>("intervalo");
        QTest::addColumn<bool>("cumplido");
        QTest::newRow("28 días, intervalo 28D") << "2014/01/01" << "2014/01/29" << "28D" << true;
        QTest::newRow("28 días, intervalo 1M") << "2014/01/01" << "2014/01/29" << "1M" << false;
        QTest::newRow("27 días, intervalo 28D") << "2014/01/01" << "2014/01/28" << "28D" << false;
        QTest::newRow("30 días, intervalo 1M") << "2014/01/01" << "2014/01/31" << "1M" << true;
        QTest::newRow("30 días, intervalo 28D") << "2014/01/01" << "2014/01/31" << "28D" << true;
        QTest::newRow("364 días, intervalo 12M") << "2014/01/01" << "2014/12/31" << "12M" << true;
        QTest::newRow("364 días, intervalo 1A") << "2014/01/01" << "2014/12/31" << "1A" << false;
        QTest::newRow("365 días, intervalo 1A") << "2014/01/01" << "2015/01/01" << "1A" << true;
        QTest::newRow("400 días, intervalo 6M") << "2014/01/01" << "2015/02/05" << "6M" << true;
        QTest::newRow("400 días, intervalo 2A") << "2014/01/01" << "2015/02/05" << "2A" << false;
        QTest::newRow("misma fecha, intervalo 0D") << "2014/01/01" << "2014/01/01" << "0D" << false;
        QTest::newRow("fecha anterior, intervalo 0D") << "2014/02/01" << "2014/01/01" << "0D" << false;
        QTest::newRow("sin unidad de intervalo") << "2014/01/01" << "2014/03/01" << "0_" << false;
    }
    void intervalo()
    {
        QFETCH(QString, anterior);
        QFETCH(QString, aplicacion);
        QFETCH(QString, intervalo);
        QFETCH(bool, cumplido);
        const EntradaEsquema e = prueba_vac::entrada(QStringLiteral("D2 %1 2M-5A").arg(intervalo));
        QCOMPARE(IntervaloCumplido(e, vk::leerFecha(anterior), vk::leerFecha(aplicacion)), cumplido);
    }
};

QTEST_MAIN(TstVentanas)
#include "tst_ventanas.moc"
