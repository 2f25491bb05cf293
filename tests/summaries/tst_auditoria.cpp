// The audits of the monthly summaries on both engines: the balance carried
// from the previous month, the doses against the applications of the
// biologicals, the detail of one vaccine and the print's work rows.
#include "AuditoriaResumenes.h"
#include "FixturaAuditoria.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::auditoria;
using namespace vk::auditoria;

namespace {

Filtro filtroDe(int ano, int mes, TipoFilas tipo = TipoFilas::Total)
{
    Filtro f;
    f.pais = QStringLiteral("057");
    f.depto = QStringLiteral("05");
    f.mpio = QStringLiteral("001");
    f.ips = kIps1;
    f.ano = ano;
    f.mes = mes;
    f.tipo = tipo;
    return f;
}

// "code|name|total1|total2" plus "|rojo" where the two differ and "|azul" for a
// vaccine without dose rows.
QStringList texto(const QList<FilaAuditoria>& filas)
{
    QStringList r;
    for (const FilaAuditoria& a : filas)
        r << QStringLiteral("%1|%2|%3|%4%5%6")
                 .arg(a.codigo, a.nombre, QString::number(a.total1), QString::number(a.total2),
                      a.azul ? QStringLiteral("|azul") : QString(), a.difiere() ? QStringLiteral("|rojo") : QString());
    return r;
}

// Balances: December 2013 to March 2014 of biologicals and syringes, with rows
// of the other sector and of the other institution that must not count.
bool saldosDePrueba()
{
    const QString B = QStringLiteral("B"), J = QStringLiteral("J"), O = QStringLiteral("O"), P = QStringLiteral("P");
    return saldo(B, 2013, 12, "B1", O, 0, 10) && saldo(B, 2013, 12, "B2", O, 0, 7) &&
           saldo(B, 2014, 1, "B1", O, 10, 0) && saldo(B, 2014, 1, "B2", O, 5, 0) &&
           saldo(B, 2014, 2, "B1", O, 0, 10) && saldo(B, 2014, 2, "B1", O, 0, 4, false) &&
           saldo(B, 2014, 2, "B3", O, 0, 6) && saldo(B, 2014, 2, "B2", O, 0, 3, false) &&
           saldo(B, 2014, 3, "B1", O, 10, 0) && saldo(B, 2014, 3, "B1", O, 5, 0, false) &&
           saldo(B, 2014, 3, "B2", O, 3, 0, false) &&
           saldo(B, 2014, 3, "B1", P, 99, 0) && saldo(B, 2014, 2, "B1", P, 0, 50) &&
           saldo(B, 2014, 3, "B1", O, 77, 0, true, kIps2) &&
           saldo(J, 2014, 2, "J1", O, 0, 20) && saldo(J, 2014, 2, "J2", O, 0, 4) && saldo(J, 2014, 3, "J1", O, 20, 0);
}

// Doses and applications of March 2014. V1 is in B1 and B5 (and in B4, which
// does not count for the summary); B2 holds V2, V3 and V4; V3 is audited against
// B3; V2's audit biological B3 does not hold it. V4 and V5 have applications but
// no doses.
bool dosisDePrueba()
{
    return fijar(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V5', 'ANTIAMARILICA')")) &&
           fijar(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B5', 'VOP2'), "
                                "('B6', 'FIEBRE AMARILLA')")) &&
           fijar(QStringLiteral("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria) VALUES "
                                "('B5', 'V1', ?, ?), ('B6', 'V5', ?, ?)"),
                 {true, true, true, true}) &&
           fijar(QStringLiteral("INSERT INTO tblVacXVac (strCodVacDestino, strCodVacOrigen, strCodBiolAuditoria) "
                                "VALUES ('V3', 'V2', 'B3'), ('V2', 'V3', 'B3'), ('V1', 'V2', NULL)")) &&
           dosis(2014, 3, "V1", 6) && dosis(2014, 3, "V1", 4, true, "G2") && dosis(2014, 3, "V2", 8) &&
           dosis(2014, 3, "V3", 5, false) && dosis(2014, 3, "V1", 50, true, "G1", kIps2) &&
           dosis(2014, 4, "V1", 9) &&
           aplicadas(2014, 3, "B1", 6) && aplicadas(2014, 3, "B1", 4, "P") && aplicadas(2014, 3, "B1", 2, "O", false) &&
           aplicadas(2014, 3, "B5", 3) && aplicadas(2014, 3, "B4", 100) && aplicadas(2014, 3, "B2", 8) &&
           aplicadas(2014, 3, "B3", 2, "O", false) && aplicadas(2014, 3, "B6", 1) &&
           aplicadas(2014, 3, "B1", 40, "O", true, kIps2) && aplicadas(2014, 2, "B1", 30);
}

}  // namespace

class TstAuditoria : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    bool abrir(char motor) { return bd.abrir(motor) && datosBase(); }

private slots:
    void init()
    {
        Err().limpiar();
        sesion();
    }
    void cleanup() { gConexion.cerrar(); }

    void saldos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("esperado");
        const int total = int(TipoFilas::Total), autom = int(TipoFilas::Automatico), manual = int(TipoFilas::Manual);
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            // Automatic and typed rows add up under "Total"; a product only the
            // previous month has is appended with 0.
            QTest::newRow(p + " total") << m << "B" << "O" << total << 3
                                        << QStringList{"B2|SRP|3|3", "B1|VOP|14|15|rojo", "B3|SR|6|0|rojo"};
            QTest::newRow(p + " automaticos") << m << "B" << "O" << autom << 3
                                              << QStringList{"B1|VOP|10|10", "B3|SR|6|0|rojo"};
            QTest::newRow(p + " manuales") << m << "B" << "O" << manual << 3
                                           << QStringList{"B2|SRP|3|3", "B1|VOP|4|5|rojo"};
            QTest::newRow(p + " enero contra diciembre")
                << m << "B" << "O" << total << 1 << QStringList{"B2|SRP|7|5|rojo", "B1|VOP|10|10"};
            QTest::newRow(p + " no oficial") << m << "B" << "P" << total << 3 << QStringList{"B1|VOP|50|99|rojo"};
            // No previous month: every opening balance but 0 differs.
            QTest::newRow(p + " sin mes anterior") << m << "J" << "O" << total << 2
                                                   << QStringList{"J1|JERINGA 1 ML|0|0", "J2|JERINGA 5 ML|0|0"};
            QTest::newRow(p + " jeringas") << m << "J" << "O" << total << 3
                                           << QStringList{"J1|JERINGA 1 ML|20|20", "J2|JERINGA 5 ML|4|0|rojo"};
        }
    }
    void saldos()
    {
        QFETCH(char, motor);
        QFETCH(QString, tipo);
        QFETCH(QString, sector);
        QFETCH(int, filas);
        QFETCH(int, mes);
        QFETCH(QStringList, esperado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        QVERIFY(saldosDePrueba());
        QList<FilaAuditoria> r;
        QCOMPARE(Verificar_Saldos(filtroDe(2014, mes, TipoFilas(filas)), tipo, sector, r), Resultado::Ok);
        QCOMPARE(texto(r), esperado);
    }

    void saldos_sin_filas_data() { VK_DATOS_MOTORES(); }
    void saldos_sin_filas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase() && saldosDePrueba());
        QList<FilaAuditoria> r{FilaAuditoria()};
        // April has no rows, though March (its previous month) has.
        QCOMPARE(Verificar_Saldos(filtroDe(2014, 4), QStringLiteral("B"), QStringLiteral("O"), r), Resultado::SinFilas);
        QVERIFY(r.isEmpty());
        Filtro otra = filtroDe(2014, 3);
        otra.ips = QStringLiteral("050010000009");
        QCOMPARE(Verificar_Saldos(otra, QStringLiteral("B"), QStringLiteral("O"), r), Resultado::SinFilas);
    }

    void titulos_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("impreso");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("anterior");
        QTest::newRow("marzo") << 2014 << 3 << false << "SALDO ACT.MES 2014/02" << "SALDO ANT.MES 2014/03";
        QTest::newRow("enero") << 2014 << 1 << false << "SALDO ACT.MES 2013/12" << "SALDO ANT.MES 2014/01";
        QTest::newRow("enero impreso") << 2014 << 1 << true << "SALDO ACT. MES 2013/12" << "SALDO ANT. MES 2014/01";
        QTest::newRow("diciembre impreso") << 2014 << 12 << true << "SALDO ACT. MES 2014/11" << "SALDO ANT. MES 2014/12";
    }
    void titulos()
    {
        QFETCH(int, ano);
        QFETCH(int, mes);
        QFETCH(bool, impreso);
        QFETCH(QString, actual);
        QFETCH(QString, anterior);
        QCOMPARE(tituloSaldoActual(ano, mes, impreso), actual);
        QCOMPARE(tituloSaldoAnterior(ano, mes, impreso), anterior);
    }

    void dosis_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QStringList>("esperado");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            // V1: B1 of both sectors and kinds (12) + B5 (3), not B4. V3: its audit
            // biological B3 alone. V2: B3 does not hold it, so B2 stands.
            QTest::newRow(p + " total") << m << int(TipoFilas::Total)
                                        << QStringList{"V1|ANTIPOLIO|15|10|rojo", "V3|SARAMPION|2|5|rojo",
                                                       "V2|TRIPLE VIRAL|8|8", "V5|ANTIAMARILICA|1|0|azul|rojo",
                                                       "V4|PAPERAS|8|0|azul|rojo"};
            // V3's audit biological has no automatic applications: all of its biologicals count.
            QTest::newRow(p + " automaticos") << m << int(TipoFilas::Automatico)
                                              << QStringList{"V1|ANTIPOLIO|13|10|rojo", "V2|TRIPLE VIRAL|8|8",
                                                             "V5|ANTIAMARILICA|1|0|azul|rojo",
                                                             "V4|PAPERAS|8|0|azul|rojo", "V3|SARAMPION|8|0|azul|rojo"};
            QTest::newRow(p + " manuales") << m << int(TipoFilas::Manual)
                                           << QStringList{"V3|SARAMPION|2|5|rojo", "V1|ANTIPOLIO|2|0|azul|rojo"};
        }
    }
    void dosis()
    {
        QFETCH(char, motor);
        QFETCH(int, filas);
        QFETCH(QStringList, esperado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        QVERIFY(dosisDePrueba());
        QList<FilaAuditoria> r;
        QCOMPARE(Verificar_Totales_Aplicadas(filtroDe(2014, 3, TipoFilas(filas)), r), Resultado::Ok);
        QCOMPARE(texto(r), esperado);
    }

    void dosis_sin_filas_data() { VK_DATOS_MOTORES(); }
    void dosis_sin_filas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase() && dosisDePrueba());
        // February has applications but no doses.
        QList<FilaAuditoria> r;
        QCOMPARE(Verificar_Totales_Aplicadas(filtroDe(2014, 2), r), Resultado::SinFilas);
        QVERIFY(r.isEmpty());
    }

    // A sum that fails ends the run: counting it as 0 would show a false difference.
    void suma_que_falla_data() { VK_DATOS_MOTORES(); }
    void suma_que_falla()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase() && dosisDePrueba());
        QVERIFY(fijar(QStringLiteral("ALTER TABLE tblResumen_MoviXBiol RENAME TO tblResumen_MoviXBiol_x")));
        QList<FilaAuditoria> r;
        QString ubicacion;
        QCOMPARE(Verificar_Totales_Aplicadas(filtroDe(2014, 3), r, &ubicacion), Resultado::Fallo);
        QCOMPARE(ubicacion, QStringLiteral("frmAuditoriaResumenes(SumatoriaXBiologico)"));
        QVERIFY(r.isEmpty());
        QVERIFY(!Err().descripcion.isEmpty());
    }

    void detalle_data() { VK_DATOS_MOTORES(); }
    void detalle()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase() && dosisDePrueba());
        bool ok = false;
        QStringList r;
        for (const FilaDetalle& d : DetalleBiologicos(filtroDe(2014, 3), QStringLiteral("V1"), &ok))
            r << QStringLiteral("%1|%2|%3|%4").arg(d.codigo, d.nombre, d.sector).arg(d.aplicadas);
        QVERIFY(ok);
        // Automatic and typed rows together, one line per biological and sector.
        QCOMPARE(r, (QStringList{"B1|VOP|O|8", "B1|VOP|P|4", "B5|VOP2|O|3"}));
        QVERIFY(DetalleBiologicos(filtroDe(2014, 4), QStringLiteral("V1"), &ok).isEmpty());
        QVERIFY(ok);
    }

    // The work rows are the user's own: another user's print keeps its rows.
    void filas_impresas_data() { VK_DATOS_MOTORES(); }
    void filas_impresas()
    {
        VK_ABRIR_MOTOR(bd);
        FilaAuditoria a{QStringLiteral("V1"), QStringLiteral("D'ANTIPOLIO"), 40000, 12};
        FilaAuditoria b{QStringLiteral("V2"), QStringLiteral("TRIPLE VIRAL"), 3, 3};
        QVERIFY(GrabarTmpAuditoria({b}, QStringLiteral("LUIS")));
        QVERIFY2(GrabarTmpAuditoria({b, a}, QStringLiteral("ANA")), qPrintable(Err().descripcion));
        QVERIFY(GrabarTmpAuditoria({a, b}, QStringLiteral("ANA")));
        QStringList r;
        for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT * FROM tmp_Auditoria ORDER BY strGUI, intOrden")))
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(f.texto(u"strGUI"), f.texto(u"CODIGO"), f.texto(u"NOMBRE"))
                     .arg(f.entero(u"TOTAL1"))
                     .arg(f.entero(u"TOTAL2"));
        QCOMPARE(r, (QStringList{"ANA|V1|D'ANTIPOLIO|40000|12", "ANA|V2|TRIPLE VIRAL|3|3", "LUIS|V2|TRIPLE VIRAL|3|3"}));
    }
};

QTEST_MAIN(TstAuditoria)
#include "tst_auditoria.moc"
