// The month closing on both engines: the rebuild of a month from the kardex, the
// closing with its carry-forward, the undo of one closing and of all, and that a
// failure at any row written leaves every table as it was.
#include "FixturaCierre.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::cierre;
using CierreMes::EstadoMes;
using CierreMes::FilaCierre;

namespace {

// Gives the figures in the same order as filas(), so shown and stored rows read alike. The last
// one is the balance: in B1:90,10,0,2,0,98 it is 90 + 10 - 0 - 2 - 0.
QString cifras(const FilaCierre& f)
{
    return QStringLiteral("%1:%2,%3,%4,%5,%6,%7")
        .arg(f.producto)
        .arg(f.saldoAnt)
        .arg(f.entradas)
        .arg(f.distribuidas)
        .arg(f.aplicadas)
        .arg(f.perdidas)
        .arg(f.saldoAct);
}

// Keeps the order of the list and does not sort, so a comparison also checks the order in which
// the load returns its rows.
QStringList cifras(const QList<FilaCierre>& l)
{
    QStringList r;
    for (const FilaCierre& f : l)
        r << cifras(f);
    return r;
}

}  // namespace

// Qt Test calls each slot once for every row of its _data partner, with init and cleanup around
// each call, so every row starts from a database it opens and fills itself. The usual path is
// datosBase, then lots and movements, then an earlier month as a closed row, then the call under
// test and a comparison of what is shown with what is stored.
class TstCierreMes : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        Err().limpiar();
        sesion();
        // A fixed day later than each month the tests close, so a closing does not count as
        // closing the current month unless a test sets another day.
        CierreMes::establecerFechaActual(QDate(2015, 6, 15));
    }
    void cleanup()
    {
        gConexion.cerrar();
        // The day is static state of CierreMes and would outlive the test, so the fixed one is
        // replaced by a null date.
        CierreMes::establecerFechaActual(QDate());
    }

    // What a load of March 2014 writes into the month's rows and shows.
    void reconstruccion_data()
    {
        // mostradas follows the product names, which is why B3 (BCG) stands before B2 (TRIPLE
        // VIRAL); marzo comes from filas(), sorted as text. The balances differ too: a load works
        // out the carried and final balance for display but does not write them into the row of an
        // open month.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mostradas");  // product:SaldoAnt,E,D,A,P,SaldoAct in name order
        QTest::addColumn<QStringList>("marzo");      // stored rows of March 2014 afterwards
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            // B1 gets 6 + 4 - 3 = 7 entries and ends at 7 - 2 - 4 - 1 = 0. B2 has 3 units taken
            // back and nothing added; its entries are 0, not -3.
            QTest::newRow(p + " sumas por concepto")
                << m << "sumas" << QStringList{"B1:0,7,2,4,1,0", "B2:0,0,0,0,0,0"}
                << QStringList{kIps1 + "|2014/3|B1|O|0,7,2,4,1,0|A|-", kIps1 + "|2014/3|B2|O|0,0,0,0,0,0|A|-"};
            // B3 has no lot and no movement; its balance of 5 in February is enough to give it a
            // March row, shown as 5 but stored with zeros.
            QTest::newRow(p + " saldo traido del mes cerrado")
                << m << "traido" << QStringList{"B1:0,7,2,4,1,0", "B3:5,0,0,0,0,5", "B2:0,0,0,0,0,0"}
                << QStringList{kIps1 + "|2014/3|B1|O|0,7,2,4,1,0|A|-", kIps1 + "|2014/3|B2|O|0,0,0,0,0,0|A|-",
                               kIps1 + "|2014/3|B3|O|0,0,0,0,0,0|A|-"};
            // A stale automatic row is summed again, never doubled; a typed row keeps its figures.
            QTest::newRow(p + " fila existente y fila digitada")
                << m << "existente" << QStringList{"B1:3,7,2,4,1,3", "B2:0,0,0,0,0,0"}
                << QStringList{kIps1 + "|2014/3|B1|O|1,99,0,0,0,100|M|-", kIps1 + "|2014/3|B1|O|3,7,2,4,1,9|A|-",
                               kIps1 + "|2014/3|B2|O|0,0,0,0,0,0|A|-"};
            // A closed month is shown as stored and not rewritten.
            QTest::newRow(p + " mes cerrado")
                << m << "cerrado" << QStringList{"B1:4,50,0,0,0,54"}
                << QStringList{kIps1 + "|2014/3|B1|O|4,50,0,0,0,54|A|C"};
        }
    }
    void reconstruccion()
    {
        QFETCH(char, motor);
        QFETCH(QString, caso);
        QFETCH(QStringList, mostradas);
        QFETCH(QStringList, marzo);
        // Checked before opening, so a machine without the test server skips the row instead of
        // failing it.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        // In place before any call under test; the empty list at the end proves that the loads
        // showed no message.
        MensajesGuionados m;
        // Lot L1 of B1 exists three times: kIps1 official, kIps1 in the other sector, and kIps2. A
        // sum that matched by lot number alone would mix their units.
        QVERIFY(lote(kIps1, "B1", "L1", "O") && lote(kIps1, "B2", "L2", "O") && lote(kIps1, "B1", "L1", "P") &&
                lote(kIps2, "B1", "L1", "O") && lote(kIps1, "J1", "LJ", "O"));
        // Entries: 10 in, 3 taken back; B2 only has entries taken back; the other
        // sector, institution, month and kind are not counted.
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/01", "E+", 6) && mov(kIps1, "B1", "L1", "O", "2014/03/31", "E+", 4) &&
                mov(kIps1, "B1", "L1", "O", "2014/03/10", "E-", 3) && mov(kIps1, "B1", "L1", "O", "2014/03/11", "A+", 4) &&
                mov(kIps1, "B1", "L1", "O", "2014/03/12", "D+", 2) && mov(kIps1, "B1", "L1", "O", "2014/03/13", "P+", 1) &&
                mov(kIps1, "B2", "L2", "O", "2014/03/14", "E-", 3) && mov(kIps1, "B1", "L1", "P", "2014/03/14", "E+", 50) &&
                mov(kIps2, "B1", "L1", "O", "2014/03/14", "E+", 70) && mov(kIps1, "B1", "L1", "O", "2014/04/01", "E+", 80) &&
                mov(kIps1, "B1", "L1", "O", "2014/02/28", "E+", 90) && mov(kIps1, "J1", "LJ", "O", "2014/03/05", "E+", 60));
        // February is closed (without it March could not be loaded).
        QVERIFY(resumen("B", kIps1, 2014, 2, "B1", "O", {0, 90, 0, 0, 0, 90}, true, true));
        if (caso == QLatin1String("traido")) {
            // Without a WHERE this touches every row, so it has to run before B3 is added, whose 5
            // would otherwise become 0 and carry nothing.
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET lngSaldo_Act = 0"));
            QVERIFY(resumen("B", kIps1, 2014, 2, "B3", "O", {0, 5, 0, 0, 0, 5}, true, true));
        } else if (caso == QLatin1String("existente")) {
            // Must also come before the March rows are added. The load then replaces the movement
            // figures 1,1,1,1 of the automatic row by 7,2,4,1 but leaves its stored 3 and 9; shown
            // is 3 + 7 - 2 - 4 - 1 = 3.
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET lngSaldo_Act = 3"));
            QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {3, 1, 1, 1, 1, 9}, true, false));
            QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {1, 99, 0, 0, 0, 100}, false, false));
        } else if (caso == QLatin1String("cerrado")) {
            // February keeps 90 as its balance and the kardex sums to 7 entries; neither may show,
            // because the closed row says 4 and 50.
            QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {4, 50, 0, 0, 0, 54}, true, true));
        } else {
            // The 90 left by February would otherwise be the opening balance of B1.
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET lngSaldo_Act = 0"));
        }
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(), 2014, 3);
        QCOMPARE(c.estado, caso == QLatin1String("cerrado") ? EstadoMes::Cerrado : EstadoMes::Abierto);
        QCOMPARE(cifras(c.filas), mostradas);
        QStringList guardadas;
        for (const QString& f : filas())
            if (f.contains(QLatin1String("|2014/3|")))
                guardadas << f;
        QCOMPARE(guardadas, marzo);
        // A second load gives the same rows.
        const QStringList antes = instantaneaTodo();
        // The first load has already written the rows, so this one must leave all five tables
        // unchanged. Sums added to the stored figures instead of replacing them would show as 14
        // entries.
        const CierreMes::CargaMes otra = CierreMes::CargarMes(contexto(), 2014, 3);
        QCOMPARE(cifras(otra.filas), mostradas);
        QCOMPARE(instantaneaTodo(), antes);
        QVERIFY(m.vistos().isEmpty());
    }

    // A load that finds nothing to write answers from a single read; whatever
    // changed since the last load (the kardex, the month before, the month's
    // rows, the following month) still shows in the next one.
    void carga_repetida_data()
    {
        // Each row names a change made between two loads and what the second must answer. In the
        // unchanged case 90 and 100 are shown while the stored row has 0 in both places: the
        // balances of an open month are worked out from the month before on each load.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("mostradas");
        QTest::addColumn<QString>("marzo");  // a stored row of March 2014 expected afterwards ("" none)
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " nada") << m << "" << int(EstadoMes::Abierto) << QStringList{"B1:90,10,0,0,0,100"}
                                       << kIps1 + "|2014/3|B1|O|0,10,0,0,0,0|A|-";
            QTest::newRow(p + " movimiento nuevo")
                << m << "movimiento" << int(EstadoMes::Abierto) << QStringList{"B1:90,10,0,2,0,98"}
                << kIps1 + "|2014/3|B1|O|0,10,0,2,0,0|A|-";
            QTest::newRow(p + " producto nuevo")
                << m << "producto" << int(EstadoMes::Abierto) << QStringList{"B1:90,10,0,0,0,100", "B2:0,5,0,0,0,5"}
                << kIps1 + "|2014/3|B2|O|0,5,0,0,0,0|A|-";
            // The March row stays as it was while the shown balance falls to 50 + 10 = 60, so an
            // unchanged row does not mean unchanged figures.
            QTest::newRow(p + " saldo del mes anterior")
                << m << "saldo" << int(EstadoMes::Abierto) << QStringList{"B1:50,10,0,0,0,60"}
                << kIps1 + "|2014/3|B1|O|0,10,0,0,0,0|A|-";
            // With February open no rows are returned, and the empty marzo skips the check of
            // stored rows.
            QTest::newRow(p + " mes anterior reabierto")
                << m << "reabierto" << int(EstadoMes::MesAnteriorAbierto) << QStringList{} << QString();
            QTest::newRow(p + " lote sin sector")
                << m << "sinsector" << int(EstadoMes::Abierto) << QStringList{"B1:90,10,0,0,0,100", "B2:0,5,0,0,0,5"}
                << kIps1 + "|2014/3|B2|O|0,5,0,0,0,0|A|-";
            // Closing writes the balances 90 and 100 into the row, unlike a load.
            QTest::newRow(p + " mes cerrado")
                << m << "cerrado" << int(EstadoMes::Cerrado) << QStringList{"B1:90,10,0,0,0,100"}
                << kIps1 + "|2014/3|B1|O|90,10,0,0,0,100|A|C";
        }
    }
    void carga_repetida()
    {
        QFETCH(char, motor);
        QFETCH(QString, cambio);
        QFETCH(int, estado);
        QFETCH(QStringList, mostradas);
        QFETCH(QString, marzo);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        QVERIFY(lote(kIps1, "B1", "L1", "O"));
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/01", "E+", 10));
        QVERIFY(resumen("B", kIps1, 2014, 2, "B1", "O", {0, 90, 0, 0, 0, 90}, true, true));
        // This load creates March's row. Without it the load after the change would be a first one
        // and would rebuild the month whatever the change was.
        QCOMPARE(cifras(CierreMes::CargarMes(contexto(), 2014, 3).filas), QStringList{"B1:90,10,0,0,0,100"});
        if (cambio == QLatin1String("movimiento")) {
            QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "A+", 2));
        } else if (cambio == QLatin1String("producto")) {
            QVERIFY(lote(kIps1, "B2", "L2", "O") && mov(kIps1, "B2", "L2", "O", "2014/03/06", "E+", 5));
        } else if (cambio == QLatin1String("saldo")) {
            // Limited to month 2, so March's own row remains untouched and the new balance has to
            // come from February.
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET lngSaldo_Act = 50 WHERE intMesResBiol = 2"));
        } else if (cambio == QLatin1String("reabierto")) {
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET logCerrado = ? WHERE intMesResBiol = 2", {false}));
        } else if (cambio == QLatin1String("sinsector")) {
            // A lot stored without a sector is repaired to the official one and counted.
            QVERIFY(lote(kIps1, "B2", "L2", "") && mov(kIps1, "B2", "L2", "", "2014/03/06", "E+", 5));
        } else if (cambio == QLatin1String("cerrado")) {
            QVERIFY(CierreMes::CerrarMes(contexto(), 2014, 3, CierreMes::CargarMes(contexto(), 2014, 3).filas) ==
                    CierreMes::ResultadoCierre::Cerrado);
        }
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(), 2014, 3);
        QCOMPARE(int(c.estado), estado);
        QCOMPARE(cifras(c.filas), mostradas);
        // Looks for one line and not the full list, because February, and after a closing April,
        // have rows as well.
        if (!marzo.isEmpty())
            QVERIFY2(filas().contains(marzo), qPrintable(filas().join(QLatin1Char('\n'))));
        if (cambio == QLatin1String("cerrado")) {
            // April got the carried row; once April is closed too, the review says so.
            QVERIFY(!c.siguienteCerrado);
            // The flag is set straight in the table: what is tested is how the review of March
            // reads it, not the closing of April.
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET logCerrado = ? WHERE intMesResBiol = 4", {true}));
            QVERIFY(CierreMes::CargarMes(contexto(), 2014, 3).siguienteCerrado);
        }
        QVERIFY(m.vistos().isEmpty());
    }

    // The rows come in the order of the product names as the engine sorts them,
    // then by code, whether the load rebuilt the month or answered from its single
    // read: case, accents, an empty and a missing name, a name shared by three
    // products, and a character past U+FFFF beside two just below it (UTF-16 puts
    // it before them, code point order after).
    void orden_de_nombres_data()
    {
        QTest::addColumn<char>("motor");
        for (char m : {kMotorEscritorio, kMotorServidor})
            QTest::newRow(QByteArray(1, m)) << m;
    }
    void orden_de_nombres()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        // C5, C8 and C0 share a name and so must come as C0, C5, C8. U+1D538 is stored in UTF-16
        // as the pair D835 DD38; D835 is below E000 and FB00, while 1D538 is above both, so the
        // two orders put C9 on different sides of CA and CB.
        const QList<QPair<QString, QVariant>> nombres{
            {"C1", QStringLiteral("vacuna b")},       {"C2", QStringLiteral("Vacuna a")},
            {"C3", QStringLiteral("ÁNTRAX")},         {"C4", QStringLiteral("antrax")},
            {"C5", QStringLiteral("Zeta")},           {"C6", QStringLiteral("")},
            {"C7", QVariant()},                       {"C8", QStringLiteral("Zeta")},
            {"C9", QStringLiteral("\U0001D538lfa")}, {"CA", QStringLiteral("\uFB00")},
            {"CB", QStringLiteral("\uE000")},         {"C0", QStringLiteral("Zeta")}};
        // The lot and the movement give each product its row in March; B2 and B3, which get
        // neither, have none.
        for (const auto& [codigo, nombre] : nombres)
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES (?, ?)"),
                          {codigo, nombre}) &&
                    lote(kIps1, codigo, "L" + codigo, "O") &&
                    mov(kIps1, codigo, "L" + codigo, "O", "2014/03/05", "E+", 1));
        // Closes February so that March can be loaded. The row names B1, which has no lot and no
        // movement, and this is enough to give B1 a place in March.
        QVERIFY(resumen("B", kIps1, 2014, 2, "B1", "O", {0, 0, 0, 0, 0, 0}, true, true));
        // What the engine itself gives for the products with a row in March.
        QStringList esperado;
        // The engine is asked instead of keeping a fixed list because the two differ: by default
        // PostgreSQL sorts NULL last and SQLite sorts it first, which moves C7. B2 and B3 are left
        // out as they have no March row.
        for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strCodBiol FROM tblBiologicos WHERE strCodBiol "
                                                                "NOT IN ('B2', 'B3') ORDER BY strNomBiol, strCodBiol")))
            esperado << f.texto(u"strCodBiol");
        // Twelve names plus B1 make 13; any other size would mean the comparison below covers the
        // wrong products.
        QCOMPARE(esperado.size(), nombres.size() + 1);
        // Codes are compared rather than names, since three equal names could not show a wrong
        // order among themselves.
        const auto codigos = [](const CierreMes::CargaMes& c) {
            QStringList r;
            for (const FilaCierre& f : c.filas)
                r << f.producto;
            return r;
        };
        const CierreMes::CargaMes primera = CierreMes::CargarMes(contexto(), 2014, 3);  // rebuilt
        QCOMPARE(primera.estado, EstadoMes::Abierto);
        QCOMPARE(codigos(primera), esperado);
        const QStringList antes = instantaneaTodo();
        const CierreMes::CargaMes segunda = CierreMes::CargarMes(contexto(), 2014, 3);  // nothing to write
        QCOMPARE(instantaneaTodo(), antes);
        QCOMPARE(codigos(segunda), esperado);
        // The codes already match, so both lists have the same length. The names must match as
        // well, including the empty and the missing one, which the two ways of loading could turn
        // into different texts.
        for (int i = 0; i < segunda.filas.size(); ++i)
            QCOMPARE(segunda.filas[i].nombre, primera.filas[i].nombre);
        QVERIFY(m.vistos().isEmpty());
    }

    // Movements of the month before, which would give it its rows and block the
    // load, are those whose date begins with its year and month: the load that
    // answers from its single read (a range of the date's bytes, served by an
    // index) tells them as the one that rebuilds does (the date's first seven
    // characters). September against October, December against the January
    // after it; ":" follows "9" and "2"; empty, missing and malformed dates.
    void movimientos_del_mes_anterior_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("bloquea");
        // ano and mes are the month loaded; fecha is the date of one extra movement, and bloquea
        // tells whether it counts for the month before.
        struct Caso {
            int ano, mes;
            QString fecha;
            bool bloquea;
        };
        // Each case tests an edge of the prefix. "2014/091" is no real date but begins with
        // 2014/09 and blocks; "2014/09é" still sorts below "2014/0:" because 9 comes before the
        // colon, so bytes beyond ASCII after the prefix do not matter. "2014/9/05" and the date
        // with a leading space do not begin with the prefix, and "2014/10/01" belongs to the month
        // loaded.
        const QList<Caso> casos{
            {2014, 10, QStringLiteral("2014/09/01"), true},   {2014, 10, QStringLiteral("2014/09/30"), true},
            {2014, 10, QStringLiteral("2014/09"), true},      {2014, 10, QStringLiteral("2014/091"), true},
            {2014, 10, QStringLiteral("2014/09é"), true},     {2014, 10, QStringLiteral("2014/08/31"), false},
            {2014, 10, QStringLiteral("2014/0:"), false},     {2014, 10, QStringLiteral("2014/0:/01"), false},
            {2014, 10, QStringLiteral("2014/9/05"), false},   {2014, 10, QStringLiteral("2014/0"), false},
            {2014, 10, QStringLiteral("2013/09/15"), false},  {2014, 10, QStringLiteral("2014-09-05"), false},
            {2014, 10, QStringLiteral(" 2014/09/5"), false}, {2014, 10, QStringLiteral(""), false},
            {2014, 10, QString(), false},                     {2014, 10, QStringLiteral("2014/10/01"), false},
            {2015, 1, QStringLiteral("2014/12/01"), true},    {2015, 1, QStringLiteral("2014/12/31"), true},
            {2015, 1, QStringLiteral("2014/12"), true},       {2015, 1, QStringLiteral("2014/11/30"), false},
            {2015, 1, QStringLiteral("2014/1:"), false},      {2015, 1, QStringLiteral("2014/13/01"), false},
            {2015, 1, QStringLiteral("2015/12/31"), false},   {2015, 1, QStringLiteral("2014/1"), false},
            {2015, 1, QStringLiteral("2015/01/01"), false}};
        // A null and an empty date would give the same row name, so the null one is labelled NULL.
        // The brackets make the leading space visible.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& k : casos)
                QTest::newRow(QStringLiteral("%1 %2/%3 [%4]")
                                  .arg(QLatin1Char(m))
                                  .arg(k.ano)
                                  .arg(k.mes)
                                  .arg(k.fecha.isNull() ? QStringLiteral("NULL") : k.fecha)
                                  .toUtf8()
                                  .constData())
                    << m << k.ano << k.mes << k.fecha << k.bloquea;
    }
    void movimientos_del_mes_anterior()
    {
        QFETCH(char, motor);
        QFETCH(int, ano);
        QFETCH(int, mes);
        QFETCH(QString, fecha);
        QFETCH(bool, bloquea);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        // The month is padded to two digits, so January gives 2015/01/05; without the zero the
        // first seven characters would be 2015/1/ and the movement would not count.
        const QString delMes = QStringLiteral("%1/%2/05").arg(ano).arg(mes, 2, 10, QLatin1Char('0'));
        QVERIFY(lote(kIps1, "B1", "L1", "O") && mov(kIps1, "B1", "L1", "O", delMes, "E+", 8));
        // The month before has neither rows nor movements: the month is rebuilt.
        QCOMPARE(cifras(CierreMes::CargarMes(contexto(), ano, mes).filas), QStringList{"B1:0,8,0,0,0,8"});
        // The month already has its stored row, so the next load meets this date in its single
        // read. The 3 units give 11 if the date lies in the month itself, as 2014/10/01 does for
        // October, and leave 8 if it belongs to neither month.
        QVERIFY(mov(kIps1, "B1", "L1", "O", fecha, "E+", 3));
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(), ano, mes);
        QCOMPARE(c.estado, bloquea ? EstadoMes::MesAnteriorAbierto : EstadoMes::Abierto);
        int anoAnt = 0, mesAnt = 0;
        // Fills the last two arguments: 2015 and 1 give 2014 and 12.
        CierreMes::mesAnterior(ano, mes, anoAnt, mesAnt);
        // Compared with bloquea both ways, so it also proves that a date which does not block
        // leaves no zero row behind in the month before.
        QCOMPARE(filas().contains(kIps1 + QStringLiteral("|%1/%2|B1|O|0,0,0,0,0,0|A|-").arg(anoAnt).arg(mesAnt)),
                 bloquea);
        // A movement of the month itself is counted in it.
        if (!bloquea)
            QCOMPARE(cifras(c.filas), QStringList{fecha.startsWith(delMes.left(7)) ? "B1:0,11,0,0,0,11"
                                                                                    : "B1:0,8,0,0,0,8"});
        QVERIFY(m.vistos().isEmpty());
    }

    // The single read of a load tells a movement type's summary column, sense and
    // the catalogue's class in SQL; the rebuild tells them from the texts. They
    // must agree: March's open row holds what a looser reading would compute
    // (a concept matched without regard to case, an empty one taken for the
    // first, a subtracting sense taken as adding...), and the load must still
    // show and store what the rebuild computes. Where the two agree, the stored
    // row already holds it.
    void conceptos_y_sentidos_data()
    {
        // guardada and esperada hold entries, distributed, applied and lost units in that order.
        // The two differ in every case, so a load that left the stored row as it was would fail.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QVariant>("concepto");
        QTest::addColumn<QVariant>("sentido");
        QTest::addColumn<QList<qint64>>("guardada");  // E, D, A, P of March's open row before the load
        QTest::addColumn<QList<qint64>>("esperada");  // E, D, A, P after it
        const QList<qint64> cero{0, 0, 0, 0};
        struct Caso {
            const char* nombre;
            const char* tipo;
            const char* producto;
            QVariant concepto, sentido;
            QList<qint64> guardada, esperada;
        };
        // Units add to a column when the concept is E, D, A or P in capitals and the sense is S; R
        // subtracts, and 5 taken from nothing gives 0. With X or an empty concept the 5 units fall
        // in no column. For syringes the catalogue's class must be exactly J: J2 has B and J3 has
        // j, so their units stay out.
        const QList<Caso> casos{
            {"entrada", "B", "B1", "E", "S", cero, {5, 0, 0, 0}},
            {"distribucion", "B", "B1", "D", "S", cero, {0, 5, 0, 0}},
            {"aplicacion", "B", "B1", "A", "S", cero, {0, 0, 5, 0}},
            {"perdida", "B", "B1", "P", "S", cero, {0, 0, 0, 5}},
            {"solo resta", "B", "B1", "E", "R", {5, 0, 0, 0}, cero},
            {"concepto en minuscula", "B", "B1", "e", "S", {5, 0, 0, 0}, cero},
            {"concepto vacio", "B", "B1", "", "S", {5, 0, 0, 0}, cero},
            {"concepto nulo", "B", "B1", QVariant(QMetaType::fromType<QString>()), "S", {5, 0, 0, 0}, cero},
            {"concepto ajeno", "B", "B1", "X", "S", {0, 0, 0, 5}, cero},
            {"sentido en minuscula", "B", "B1", "D", "s", {0, 5, 0, 0}, cero},
            {"sentido vacio", "B", "B1", "A", "", {0, 0, 5, 0}, cero},
            {"sentido nulo", "B", "B1", "A", QVariant(QMetaType::fromType<QString>()), {0, 0, 5, 0}, cero},
            {"jeringa", "J", "J1", "E", "S", cero, {5, 0, 0, 0}},
            {"insumo de otra clase", "J", "J2", "E", "S", {5, 0, 0, 0}, cero},
            {"clase en minuscula", "J", "J3", "E", "S", {5, 0, 0, 0}, cero},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::newRow(QByteArray(1, m) + " " + c.nombre)
                    << m << QString::fromLatin1(c.tipo) << QString::fromLatin1(c.producto) << c.concepto << c.sentido
                    << c.guardada << c.esperada;
    }
    void conceptos_y_sentidos()
    {
        QFETCH(char, motor);
        QFETCH(QString, tipo);
        QFETCH(QString, producto);
        QFETCH(QVariant, concepto);
        QFETCH(QVariant, sentido);
        QFETCH(QList<qint64>, guardada);
        QFETCH(QList<qint64>, esperada);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        // Both classes differ from the J that lote writes into the lot header from the code's
        // first letter, so these cases show that the catalogue's class decides.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES "
                                     "('J2', 'GUANTES', 'B'), ('J3', 'JERINGA 5 ML', 'j')")));
        // X1 is the one type the movement uses, so concept and sense are what varies;
        // strFormaOperacion stays S throughout.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion, "
                                     "strConcepto, strOperaConcepto, logMostrar) VALUES ('X1', 'PRUEBA', 'S', ?, ?, ?)"),
                      {concepto, sentido, true}));
        QVERIFY(lote(kIps1, producto, "L1", "O") && mov(kIps1, producto, "L1", "O", "2014/03/05", "X1", 5));
        QVERIFY(resumen(tipo, kIps1, 2014, 2, producto, "O", {0, 0, 0, 0, 0, 0}, true, true));
        // Stored as automatic and open: a typed row would keep its figures and a closed one would
        // be shown as stored, and neither would test the sums.
        QVERIFY(resumen(tipo, kIps1, 2014, 3, producto, "O", {0, guardada[0], guardada[1], guardada[2], guardada[3], 0},
                        true, false));
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(tipo), 2014, 3);
        QCOMPARE(c.estado, EstadoMes::Abierto);
        // May be negative: 5 units distributed with nothing in stock give -5, and the load must
        // show it so.
        const qint64 saldo = esperada[0] - esperada[1] - esperada[2] - esperada[3];
        const QString cifrasEsperadas = QStringLiteral("%1:0,%2,%3,%4,%5,%6")
                                            .arg(producto)
                                            .arg(esperada[0])
                                            .arg(esperada[1])
                                            .arg(esperada[2])
                                            .arg(esperada[3])
                                            .arg(saldo);
        QCOMPARE(cifras(c.filas), QStringList{cifrasEsperadas});
        // The stored row keeps 0 as final balance even when the shown one is 5 or -5, and
        // February's closed row remains as it was.
        QCOMPARE(filas(tipo), (QStringList{kIps1 + "|2014/2|" + producto + "|O|0,0,0,0,0,0|A|C",
                                           QStringLiteral("%1|2014/3|%2|O|0,%3,%4,%5,%6,0|A|-")
                                               .arg(kIps1, producto)
                                               .arg(esperada[0])
                                               .arg(esperada[1])
                                               .arg(esperada[2])
                                               .arg(esperada[3])}));
        QVERIFY(m.vistos().isEmpty());
    }

    // The month before must be closed; January looks at December of the year before.
    void mes_anterior_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("anterior");  // "" none, "movimientos", "abierto", "cerrado"
        QTest::addColumn<int>("estado");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            // January 2015 is loaded. With no rows and no movements in December there is nothing
            // to close first, so the load goes through.
            QTest::newRow(p + " sin filas ni movimientos") << m << 1 << "" << int(EstadoMes::Abierto);
            QTest::newRow(p + " diciembre con movimientos") << m << 1 << "movimientos" << int(EstadoMes::MesAnteriorAbierto);
            QTest::newRow(p + " diciembre abierto") << m << 1 << "abierto" << int(EstadoMes::MesAnteriorAbierto);
            QTest::newRow(p + " diciembre cerrado") << m << 1 << "cerrado" << int(EstadoMes::Abierto);
            // January closed: December is none of February's business.
            QTest::newRow(p + " febrero, diciembre abierto") << m << 2 << "abierto" << int(EstadoMes::Abierto);
        }
    }
    void mes_anterior()
    {
        QFETCH(char, motor);
        QFETCH(int, mes);
        QFETCH(QString, anterior);
        QFETCH(int, estado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        QVERIFY(lote(kIps1, "B1", "L1", "O"));
        // The movement falls in the month loaded, 2015/01/05 or 2015/02/05, so each load that goes
        // through shows 8 units in.
        QVERIFY(mov(kIps1, "B1", "L1", "O", QStringLiteral("2015/%1/05").arg(mes, 2, 10, QLatin1Char('0')), "E+", 8));
        if (mes == 2)  // January of 2015 closed, December of 2014 open: only January counts
            QVERIFY(resumen("B", kIps1, 2015, 1, "B1", "O", {0, 0, 0, 0, 0, 0}, true, true));
        if (anterior == QLatin1String("movimientos"))
            QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/12/20", "E+", 3));
        else if (!anterior.isEmpty())
            QVERIFY(resumen("B", kIps1, 2014, 12, "B1", "O", {0, 0, 0, 0, 0, 0}, true, anterior == "cerrado"));
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(), 2015, mes);
        QCOMPARE(int(c.estado), estado);
        if (anterior == QLatin1String("movimientos")) {
            // December got its zero rows, and they stay to block the load until it is closed.
            QVERIFY(filas().contains(kIps1 + "|2014/12|B1|O|0,0,0,0,0,0|A|-"));
            // The refused load leaves December's new rows in place, but nothing may be written for
            // the month that was asked for.
            QVERIFY(!filas().join(' ').contains(QLatin1String("|2015/1|")));
        }
        if (c.estado == EstadoMes::Abierto)
            QCOMPARE(cifras(c.filas), QStringList{"B1:0,8,0,0,0,8"});
    }

    void cierre_data()
    {
        // The cases differ in what the closing finds: no row in January, so one is inserted; an
        // open row with its own movements, which is updated; and syringes, whose rows live in
        // another table.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " diciembre a enero, sin fila siguiente") << m << "insertada";
            QTest::newRow(p + " fila siguiente abierta con movimientos") << m << "existente";
            QTest::newRow(p + " jeringas") << m << "jeringas";
        }
    }
    void cierre()
    {
        QFETCH(char, motor);
        QFETCH(QString, caso);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        const bool jer = caso == QLatin1String("jeringas");
        const QString prod = jer ? QStringLiteral("J1") : QStringLiteral("B1");
        const QString tipo = jer ? QStringLiteral("J") : QStringLiteral("B");
        QVERIFY(lote(kIps1, prod, "L1", "O") && lote(kIps1, prod, "L1", "P"));
        QVERIFY(mov(kIps1, prod, "L1", "O", "2014/12/01", "E+", 20) && mov(kIps1, prod, "L1", "O", "2014/12/02", "A+", 5));
        // Its 10 are December's opening balance: 10 + 20 - 5 = 25, which the closing must carry to
        // January.
        QVERIFY(resumen(tipo, kIps1, 2014, 11, prod, "O", {0, 10, 0, 0, 0, 10}, true, true));
        // The other sector's row of January is never touched by this sector's closing.
        QVERIFY(resumen(tipo, kIps1, 2015, 1, prod, "P", {1, 1, 0, 0, 0, 2}, true, false));
        // The stored opening balance 0 becomes 25 and the final one 25 + 7 - 1 - 2 - 1 = 28; the
        // movement figures 7,1,2,1 stay.
        if (caso == QLatin1String("existente"))
            QVERIFY(resumen(tipo, kIps1, 2015, 1, prod, "O", {0, 7, 1, 2, 1, 3}, true, false));
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(tipo), 2014, 12);
        QCOMPARE(c.estado, EstadoMes::Abierto);
        QCOMPARE(cifras(c.filas), QStringList{prod + ":10,20,0,5,0,25"});
        // The closing takes the rows as the load returned them and stores 10 and 25 in December's
        // row, which the load leaves without balances.
        QCOMPARE(CierreMes::CerrarMes(contexto(tipo), 2014, 12, c.filas), CierreMes::ResultadoCierre::Cerrado);
        const QString enero = caso == QLatin1String("existente") ? kIps1 + "|2015/1|" + prod + "|O|25,7,1,2,1,28|A|-"
                                                                 : kIps1 + "|2015/1|" + prod + "|O|25,0,0,0,0,25|A|-";
        // The list is complete, so an extra or doubled January row fails the test as well as a
        // wrong figure.
        QCOMPARE(filas(tipo), QStringList({kIps1 + "|2014/11|" + prod + "|O|0,10,0,0,0,10|A|C",
                                           kIps1 + "|2014/12|" + prod + "|O|10,20,0,5,0,25|A|C", enero,
                                           kIps1 + "|2015/1|" + prod + "|P|1,1,0,0,0,2|A|-"}));
        QVERIFY(m.vistos().isEmpty());
        // The next load of January shows the carried balance.
        const CierreMes::CargaMes e = CierreMes::CargarMes(contexto(tipo), 2015, 1);
        QCOMPARE(e.estado, EstadoMes::Abierto);
        QCOMPARE(e.filas.first().saldoAnt, 25);
    }

    // Closing the current calendar month sets the current quantity of each closed
    // product from its lots; another month leaves it alone; no row is added.
    void cantidades_actuales_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("esperado");  // lngCantiActual_Ofi,lngCantiActual_Pri of B1
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            // The official closing puts the sum of the two lots, 10 + 2 = 12, into
            // lngCantiActual_Ofi and leaves the other sector's 7; the second case mirrors it with
            // 3 and 12. On 2 April March is a past month, so both starting values, 3 and 7,
            // remain.
            QTest::newRow(p + " mes actual, oficial") << m << QDate(2014, 3, 31) << "O" << "12,7";
            QTest::newRow(p + " mes actual, no oficial") << m << QDate(2014, 3, 31) << "P" << "3,12";
            QTest::newRow(p + " mes pasado") << m << QDate(2014, 4, 2) << "O" << "3,7";
        }
    }
    void cantidades_actuales()
    {
        QFETCH(char, motor);
        QFETCH(QDate, hoy);
        QFETCH(QString, sector);
        QFETCH(QString, esperado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        // Replaces the day set by init; it has to come before the closing, whose result depends on
        // whether the month closed is the current one.
        CierreMes::establecerFechaActual(hoy);
        // The 100 of kIps2 and the 4 of B2 are there to be left out: a sum over too many lots
        // would give 112, 16 or 116 instead of 12.
        QVERIFY(lote(kIps1, "B1", "L1", sector, "2014/01/01", 10) && lote(kIps1, "B1", "L2", sector, "2014/01/01", 2) &&
                lote(kIps2, "B1", "L1", sector, "2014/01/01", 100) && lote(kIps1, "B2", "L1", sector, "2014/01/01", 4));
        // Both products get a March row and are closed, though just B1 has a row in
        // tblInsumos_CantiMinXIPS.
        QVERIFY(mov(kIps1, "B1", "L1", sector, "2014/03/01", "E+", 12) && mov(kIps1, "B2", "L1", sector, "2014/03/01", "E+", 4));
        QVERIFY(fijar("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, strTipoInsumo, "
                      "lngCantMinima_Ofi, lngCantMinima_Pri, lngCantiActual_Ofi, lngCantiActual_Pri) "
                      "VALUES (?, 'B1', 'B', 1, 1, 3, 7)",
                      {kIps1}));
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto("B", sector), 2014, 3);
        QCOMPARE(c.estado, EstadoMes::Abierto);
        QCOMPARE(CierreMes::CerrarMes(contexto("B", sector), 2014, 3, c.filas), CierreMes::ResultadoCierre::Cerrado);
        const auto f = gConexion.primeraFila("SELECT lngCantiActual_Ofi, lngCantiActual_Pri FROM tblInsumos_CantiMinXIPS");
        QVERIFY(f);
        const QString ahora = QStringLiteral("%1,%2").arg(f->entero(u"lngCantiActual_Ofi")).arg(f->entero(u"lngCantiActual_Pri"));
        QCOMPARE(ahora, esperado);
        // Two rows here would mean that closing B2 added one for it.
        QCOMPARE(numero("SELECT COUNT(*) FROM tblInsumos_CantiMinXIPS"), 1);
    }

    void deshacer_data() { VK_DATOS_MOTORES(); }
    void deshacer()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        MensajesGuionados m;
        // One of the three closed March rows belongs to kIps2, which must stay closed and keep its
        // carried April row.
        QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
        QVERIFY(resumen("B", kIps1, 2014, 3, "B2", "O", {0, 2, 0, 0, 0, 2}, true, true));
        QVERIFY(resumen("B", kIps2, 2014, 3, "B1", "O", {0, 2, 0, 0, 0, 2}, true, true));
        // April: a carried row without movement goes; one with movement and a typed zero row stay.
        QVERIFY(resumen("B", kIps1, 2014, 4, "B1", "O", {5, 0, 0, 0, 0, 5}, true, false));
        QVERIFY(resumen("B", kIps1, 2014, 4, "B2", "O", {2, 0, 0, 1, 0, 1}, true, false));
        QVERIFY(resumen("B", kIps1, 2014, 4, "B3", "O", {0, 0, 0, 0, 0, 0}, false, false));
        QVERIFY(resumen("B", kIps2, 2014, 4, "B1", "O", {2, 0, 0, 0, 0, 2}, true, false));
        // Adjustment lots of March: one only moved in March (it goes), one moved in
        // May too (its header stays), one received another day and one of the other
        // sector (both stay).
        QVERIFY(lote(kIps1, "B1", "AJ_CIERRE1", "O", "2014/03/30") && lote(kIps1, "B2", "AJ_CIERRE2", "O", "2014/03/30") &&
                lote(kIps1, "B1", "AJ_CIERRE3", "O", "2014/03/29") && lote(kIps1, "B1", "AJ_CIERRE1", "P", "2014/03/30"));
        // AJ_CIERRE2 has a movement in March and one in May. The undo removes the first, but the
        // header has to stay because the second still refers to that lot.
        QVERIFY(mov(kIps1, "B1", "AJ_CIERRE1", "O", "2014/03/30", "E+", 1) && mov(kIps1, "B2", "AJ_CIERRE2", "O", "2014/03/30", "E+", 1) &&
                mov(kIps1, "B2", "AJ_CIERRE2", "O", "2014/05/02", "A+", 1) && mov(kIps1, "B1", "AJ_CIERRE3", "O", "2014/03/29", "E+", 1) &&
                mov(kIps1, "B1", "AJ_CIERRE1", "P", "2014/03/30", "E+", 1));
        QVERIFY(CierreMes::DeshacerCierre(contexto(), 2014, 3));
        QCOMPARE(filas(), QStringList({kIps1 + "|2014/3|B1|O|0,5,0,0,0,5|A|-", kIps1 + "|2014/3|B2|O|0,2,0,0,0,2|A|-",
                                       kIps1 + "|2014/4|B2|O|2,0,0,1,0,1|A|-", kIps1 + "|2014/4|B3|O|0,0,0,0,0,0|M|-",
                                       kIps2 + "|2014/3|B1|O|0,2,0,0,0,2|A|C", kIps2 + "|2014/4|B1|O|2,0,0,0,0,2|A|-"}));
        QStringList lotes;
        for (const Fila& f : gConexion.consultar("SELECT strCodProducto, strNroLote, strSector FROM tblKardeencabeinst"))
            lotes << f.texto(u"strCodProducto") + "/" + f.texto(u"strNroLote") + "/" + f.texto(u"strSector");
        lotes.sort();
        QCOMPARE(lotes, QStringList({"B1/AJ_CIERRE1/P", "B1/AJ_CIERRE3/O", "B2/AJ_CIERRE2/O"}));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblKardMoviInst WHERE strNroLote = 'AJ_CIERRE2'"), 1);
        // Five movements were written and two go: the March ones of AJ_CIERRE1 in the official
        // sector and of AJ_CIERRE2.
        QCOMPARE(numero("SELECT COUNT(*) FROM tblKardMoviInst"), 3);
        QVERIFY(m.vistos().isEmpty());
    }

    void deshacer_todos_data() { VK_DATOS_MOTORES(); }
    void deshacer_todos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        // The two closed months lie in different years, so the undo must not stop at the year of
        // one closing.
        QVERIFY(resumen("B", kIps1, 2013, 12, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
        QVERIFY(resumen("B", kIps1, 2014, 1, "B1", "O", {5, 0, 0, 0, 0, 5}, true, true));
        QVERIFY(resumen("B", kIps1, 2014, 2, "B1", "O", {5, 0, 0, 0, 0, 5}, true, false));
        QVERIFY(resumen("B", kIps1, 2014, 1, "B1", "O", {0, 3, 0, 0, 0, 3}, false, true));
        QVERIFY(resumen("B", kIps1, 2014, 1, "B1", "P", {0, 3, 0, 0, 0, 3}, true, true));
        QVERIFY(resumen("B", kIps2, 2014, 1, "B1", "O", {0, 3, 0, 0, 0, 3}, true, true));
        // Reopens both closed automatic rows of kIps1 in the official sector and keeps their
        // figures. The typed row, the other sector and kIps2 stay closed. The carried row of
        // February stays too, although it has no movements; DeshacerCierre removes such a row from
        // the month after the one it reopens.
        QVERIFY(CierreMes::DeshacerTodos(contexto()));
        QCOMPARE(filas(), QStringList({kIps1 + "|2013/12|B1|O|0,5,0,0,0,5|A|-", kIps1 + "|2014/1|B1|O|0,3,0,0,0,3|M|C",
                                       kIps1 + "|2014/1|B1|O|5,0,0,0,0,5|A|-", kIps1 + "|2014/1|B1|P|0,3,0,0,0,3|A|C",
                                       kIps1 + "|2014/2|B1|O|5,0,0,0,0,5|A|-", kIps2 + "|2014/1|B1|O|0,3,0,0,0,3|A|C"}));
    }

    // Lots and movements stored without a sector count as official: the load
    // repairs those of its institution only, and sums them.
    void sector_vacio_data() { VK_DATOS_MOTORES(); }
    void sector_vacio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        MensajesGuionados m;
        // Both institutions have the same lot and quantity, so the result shows whose rows were
        // repaired.
        QVERIFY(lote(kIps1, "B1", "L1", "", "2014/01/01", 6) && lote(kIps2, "B1", "L1", "", "2014/01/01", 6));
        QVERIFY(mov(kIps1, "B1", "L1", "", "2014/03/02", "E+", 6) && mov(kIps2, "B1", "L1", "", "2014/03/02", "E+", 6));
        const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(), 2014, 3);
        QCOMPARE(c.estado, EstadoMes::Abierto);
        QCOMPARE(cifras(c.filas), QStringList{"B1:0,6,0,0,0,6"});
        QStringList lotes;
        for (const Fila& f : gConexion.consultar("SELECT strCodPrestador, strSector, lngCantiActual FROM tblKardeencabeinst"))
            lotes << QStringLiteral("%1/%2/%3").arg(f.texto(u"strCodPrestador"), f.texto(u"strSector")).arg(f.entero(u"lngCantiActual"));
        lotes.sort();
        // The double slash is the empty sector that kIps2 keeps. The quantity is 6 in both, so the
        // repair alters the sector alone.
        QCOMPARE(lotes, QStringList({kIps1 + "/O/6", kIps2 + "//6"}));
        // The movement is repaired along with its lot; left without a sector it would not match
        // the official one.
        QCOMPARE(numero("SELECT COUNT(*) FROM tblKardMoviInst WHERE strSector = 'O'"), 1);
        QCOMPARE(numero("SELECT COUNT(*) FROM tblKardMoviInst WHERE strSector = ''"), 1);
    }

    void ultimo_mes_pendiente_data() { VK_DATOS_MOTORES(); }
    void ultimo_mes_pendiente()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        // December 2013 has the highest month number but an earlier year, so the latest month must
        // be found by year first. November 2014 is later than October but belongs to the other
        // sector.
        QVERIFY(resumen("J", kIps1, 2013, 12, "J1", "O", {0, 0, 0, 0, 0, 0}, true, true));
        QVERIFY(resumen("J", kIps1, 2014, 9, "J1", "O", {0, 0, 0, 0, 0, 0}, true, true));
        QVERIFY(resumen("J", kIps1, 2014, 10, "J1", "O", {0, 0, 0, 0, 0, 0}, false, false));
        QVERIFY(resumen("J", kIps1, 2014, 11, "J1", "P", {0, 0, 0, 0, 0, 0}, true, false));
        // October is open and the latest official row, though typed, so the answer is true.
        // September is closed and followed by October, and kind B and kIps2 have no rows: all
        // three give false.
        QVERIFY(CierreMes::Ultimo_Mes_Pendiente(kIps1, "J", "O", 2014, 10));
        QVERIFY(!CierreMes::Ultimo_Mes_Pendiente(kIps1, "J", "O", 2014, 9));
        QVERIFY(!CierreMes::Ultimo_Mes_Pendiente(kIps1, "B", "O", 2014, 10));
        QVERIFY(!CierreMes::Ultimo_Mes_Pendiente(kIps2, "J", "O", 2014, 10));
    }

    // A failure at any row that a load, a closing or an undo writes leaves every
    // table as it was; the operation goes through once no write fails.
    void fallo_en_cada_escritura_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("operacion");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* op : {"carga", "cierre", "deshacer", "deshacer todos"})
                QTest::newRow(QByteArray(1, m) + " " + op) << m << QString::fromLatin1(op);
    }
    void fallo_en_cada_escritura()
    {
        QFETCH(char, motor);
        QFETCH(QString, operacion);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(datosBase());
        MensajesGuionados m;
        // With today inside March the closing also writes the current quantities, which adds to
        // the writes that can fail.
        CierreMes::establecerFechaActual(QDate(2014, 3, 31));
        // A kardex with a lot without sector (repaired by the load), two products
        // moved, one carried, the current quantities, an adjustment lot.
        QVERIFY(lote(kIps1, "B1", "L1", "O", "2014/01/01", 9) && lote(kIps1, "B2", "L2", "", "2014/01/01", 4) &&
                lote(kIps1, "B1", "AJ_CIERRE", "O", "2014/03/30", 1));
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/01", "E+", 10) && mov(kIps1, "B2", "L2", "", "2014/03/02", "E+", 4) &&
                mov(kIps1, "B1", "L1", "O", "2014/03/03", "A+", 1) && mov(kIps1, "B1", "AJ_CIERRE", "O", "2014/03/30", "E+", 1));
        QVERIFY(resumen("B", kIps1, 2014, 2, "B1", "O", {0, 2, 0, 0, 0, 2}, true, true));
        QVERIFY(resumen("B", kIps1, 2014, 2, "B3", "O", {0, 6, 0, 0, 0, 6}, true, true));
        // April has a row for B1 alone, so the closing must update one row and insert others, and
        // either kind of write can be the one refused.
        QVERIFY(resumen("B", kIps1, 2014, 4, "B1", "O", {0, 0, 0, 1, 0, -1}, true, false));
        QVERIFY(fijar("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, strTipoInsumo, "
                      "lngCantiActual_Ofi) VALUES (?, 'B1', 'B', 0), (?, 'B2', 'B', 0)",
                      {kIps1, kIps1}));
        QList<FilaCierre> mostradas;
        // What the operation needs first is done here, before the triggers exist: a closing needs
        // the rows of a load, and an undo needs a month already closed.
        if (operacion != QLatin1String("carga")) {
            const CierreMes::CargaMes c = CierreMes::CargarMes(contexto(), 2014, 3);
            QCOMPARE(c.estado, EstadoMes::Abierto);
            mostradas = c.filas;
            if (operacion != QLatin1String("cierre"))
                QCOMPARE(CierreMes::CerrarMes(contexto(), 2014, 3, mostradas), CierreMes::ResultadoCierre::Cerrado);
        }
        // Installed after the preparation, so that the writes above are neither refused nor
        // counted.
        QVERIFY(instalarFallo());
        // True when the operation went through, whatever it returns itself: a load must come back
        // Abierto, a closing Cerrado, and the undos return a bool.
        const auto ejecutar = [&] {
            if (operacion == QLatin1String("carga"))
                return CierreMes::CargarMes(contexto(), 2014, 3).estado == EstadoMes::Abierto;
            if (operacion == QLatin1String("cierre"))
                return CierreMes::CerrarMes(contexto(), 2014, 3, mostradas) == CierreMes::ResultadoCierre::Cerrado;
            if (operacion == QLatin1String("deshacer"))
                return CierreMes::DeshacerCierre(contexto(), 2014, 3);
            return CierreMes::DeshacerTodos(contexto());
        };
        int n = 1;
        // Attempt n lets n - 1 rows through and refuses the next. An operation that writes 5 rows
        // fails at n = 1 to 5 and succeeds at 6, which ends the loop. Each failed attempt must put
        // everything back, because the next one starts from the same tables. The limit of 200
        // stops an operation that keeps failing.
        for (; n < 200; ++n) {
            const QStringList antes = instantaneaTodo();
            QVERIFY(falloEn(n));
            // Drops the message of the previous attempt, so ultimo() below speaks of this one.
            m.limpiar();
            const bool hecho = ejecutar();
            if (hecho)
                break;
            QCOMPARE(instantaneaTodo(), antes);
            // The text is the one raised in the trigger; a failure for some other reason could
            // also leave the tables unchanged and would otherwise pass.
            QVERIFY2(m.ultimo() && m.ultimo()->texto.contains(QLatin1String("fallo provocado")),
                     qPrintable(QStringLiteral("escritura %1").arg(n)));
        }
        // n is the attempt that succeeded, so 3 or more means that at least two writes were
        // refused in turn.
        QVERIFY2(n > 2, "the operation wrote too little to test");
        QVERIFY(n < 200);
    }
};

// The class is declared in this .cpp, so the code that moc generates for it is included below,
// after the class.
QTEST_MAIN(TstCierreMes)
#include "tst_cierre_mes.moc"
