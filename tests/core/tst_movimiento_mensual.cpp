// The monthly stock-movement summary: the closed-month test and the per-movement
// upkeep of a month's automatic row.
#include "AvisosModulo.h"
#include "FixturasServicios.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "MovimientoMensual.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <latch>
#include <optional>
#include <thread>

using namespace vk;
using namespace vk::prueba;

namespace {

// Runs MesCerrado and ActualizarMovimientoBiol_Jer against a real database and checks the returned
// result, the rows left in the two summary tables and the messages raised. The helpers write lots,
// dated movements and ready-made summary rows, and filasResumen turns a summary table into short
// strings to compare. Database tests open an engine first, because the code works through the
// shared gConexion unless it is given another connection. gMesCerrado is shared state as well, so
// tests preset it to the wrong value before a call. A MensajesGuionados created before the call
// collects what would be shown to the user.
const QString kIps1 = QStringLiteral("050010000001");
const QString kIps2 = QStringLiteral("080010000001");

// Order matters: resumenBiol passes its 18 values by position, ten that identify the row, six
// quantities, then the automatic and closed flags. Moving a name without its value writes data to
// the wrong column. The ñ in the year column needs this source to stay UTF-8, because QString
// reads a char literal as UTF-8.
const QStringList kColumnasResumen{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                   "strCodPrestador", "intAñoResBiol", "intMesResBiol", "strCodBiol", "strTipoBiol",
                                   "lngSaldo_Ant", "lngEntradas", "lngDistribuidas", "lngAplicadas", "lngPerdidas",
                                   "lngSaldo_Act", "logAutomatico", "logCerrado"};

// A biological summary row of 2014/03 at the first institution's place.
bool resumenBiol(const QString& ips, const QString& biol, const QString& sector, bool automatico, bool cerrado,
                 int mes = 3)
{
    // The six quantities are 0 because the closed-month test compares only which rows exist and
    // their two flags. The sector goes into strTipoBiol, so "O" here matches the "O" that
    // movements carry in strSector.
    return fila("tblResumen_MoviXBiol", kColumnasResumen,
                {"057", "01", "05", "01", "001", ips, 2014, mes, biol, sector, 0, 0, 0, 0, 0, 0, automatico, cerrado});
}

// The lot number is the same for each product and contains an apostrophe, so a statement that
// pasted it between quotes would break. tipo separates biologicals "B" from syringes "J"; the
// movements written here carry no kind of their own.
bool lote(const QString& ips, const QString& producto, const QString& tipo, const QString& sector)
{
    return fila("tblKardeencabeinst",
                {"strCodPrestador", "strCodProducto", "strNroLote", "strTipoInsumo", "strSector", "lngCantiActual"},
                {ips, producto, "L'1", tipo, sector, 0});
}

// fecha is zero-padded year/month/day text, so comparing two of them as text gives calendar order.
// Quantity, type and consecutive are fixed, which means two movements of one lot differ only by
// date, as B01 does on 2014/03/15 and 2014/04/01.
bool movimiento(const QString& ips, const QString& producto, const QString& sector, const QString& fecha)
{
    return fila("tblKardMoviInst",
                {"strCodPrestador", "strCodProd", "strNroLote", "strFechamov", "strCodTipomovi", "lngCantiuni",
                 "lngConsecutivo", "strSector"},
                {ips, producto, "L'1", fecha, "01", 5, 1, sector});
}

// Kardex of the first institution, sector "O": both biologicals and the syringe
// moved in March 2014, one biological in April. The second institution moved in
// March too.
bool kardex()
{
    // Lots go in before the movements that name them, and && stops at the first insert that fails.
    // B02 moved only on 2014/03/31, so its automatic row in the March cases shows that the last
    // day belongs to the month. JER01 is the only syringe, so a month of kind "J" gets a single
    // row.
    return lote(kIps1, "B01", "B", "O") && lote(kIps1, "B02", "B", "O") && lote(kIps1, "JER01", "J", "O") &&
           lote(kIps2, "B01", "B", "O") && movimiento(kIps1, "B01", "O", "2014/03/15") &&
           movimiento(kIps1, "B02", "O", "2014/03/31") && movimiento(kIps1, "JER01", "O", "2014/03/02") &&
           movimiento(kIps1, "B01", "O", "2014/04/01") && movimiento(kIps2, "B01", "O", "2014/03/10");
}

// producto is a column name, used both for the ordering and to read the product. Table and column
// names cannot be bound as parameters, so they are placed in the SQL text; pass literals only.
QStringList filasResumen(const char* tabla, const char* producto)
{
    QStringList r;
    const Filas f = gConexion.consultar(
        QStringLiteral("SELECT * FROM %1 ORDER BY strCodPrestador, %2").arg(QString::fromLatin1(tabla), QString::fromLatin1(producto)));
    // Gives one string per row, such as 050010000001|B01|auto|cerrado. Quantities are left out, so
    // a test that depends on them has to read the row itself, as filasCreadas does.
    for (const Fila& x : f)
        r.append(QStringLiteral("%1|%2|%3|%4").arg(x.texto(u"strCodPrestador"), x.texto(QString::fromLatin1(producto)),
                                               x.logico(u"logAutomatico") ? "auto" : "manual",
                                               x.logico(u"logCerrado") ? "cerrado" : "abierto"));
    return r;
}

}  // namespace

// QTest runs init before and cleanup after each data row, also when a failed QVERIFY has ended the
// test early. The global connection is therefore closed before the next row opens its engine.
class TstMovimientoMensual : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { globalesIniciales(); }
    void cleanup() { gConexion.cerrar(); }

    // previo selects the summary rows written beforehand: 0 none, 1 both biologicals closed, 2 the
    // same with B02 open, 3 one typed closed row, 4 a closed row of the second institution. filas
    // is the whole table afterwards, so it also shows whether the call added rows.
    void mesCerrado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("previo");     // summary rows present before the call
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("ips");
        QTest::addColumn<QString>("pais");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("cerrado");
        QTest::addColumn<bool>("conFilas");
        QTest::addColumn<QStringList>("filas");  // rows of the kind's table after the call
        // The callback gets a name prefix and an engine code; the prefix tells in the test output
        // which engine a failing case ran on.
        porMotor([](const QByteArray& m, char motor) {
            const QString i1 = kIps1;
            QTest::newRow(m + "todas cerradas") << motor << 1 << "B" << "O" << i1 << "057" << "03" << true << true
                                                << QStringList{i1 + "|B01|auto|cerrado", i1 + "|B02|auto|cerrado"};
            // The month arrives as text but is stored as a number, so "3" has to find the same
            // rows as "03".
            QTest::newRow(m + "mes de un digito") << motor << 1 << "B" << "O" << i1 << "057" << "3" << true << true
                                                  << QStringList{i1 + "|B01|auto|cerrado", i1 + "|B02|auto|cerrado"};
            // One open automatic row is enough for the month not to be closed. conFilas is still
            // true, since it tells that the month has rows, not that they are closed.
            QTest::newRow(m + "alguna abierta") << motor << 2 << "B" << "O" << i1 << "057" << "03" << false << true
                                                << QStringList{i1 + "|B01|auto|cerrado", i1 + "|B02|auto|abierto"};
            // Only typed rows: they do not count, and the month gets its automatic rows.
            QTest::newRow(m + "solo filas digitadas")
                << motor << 3 << "B" << "O" << i1 << "057" << "03" << false << true
                << QStringList{i1 + "|B01|auto|abierto", i1 + "|B01|manual|cerrado", i1 + "|B02|auto|abierto"};
            // With no automatic rows, MesCerrado itself creates an open one for each product that
            // moved. The flag comes back true because rows now exist, while the answer is false in
            // the same call.
            QTest::newRow(m + "ninguna, con movimientos de biologicos")
                << motor << 0 << "B" << "O" << i1 << "057" << "03" << false << true
                << QStringList{i1 + "|B01|auto|abierto", i1 + "|B02|auto|abierto"};
            QTest::newRow(m + "ninguna, con movimientos de jeringas")
                << motor << 0 << "J" << "O" << i1 << "057" << "03" << false << true
                << QStringList{i1 + "|JER01|auto|abierto"};
            // Without a country no row is created although March has movements, and the flag comes
            // back false.
            QTest::newRow(m + "ninguna, con movimientos y sin pais")
                << motor << 0 << "B" << "O" << i1 << "" << "03" << false << false << QStringList{};
            QTest::newRow(m + "ninguna y sin movimientos del sector")
                << motor << 0 << "B" << "P" << i1 << "057" << "03" << false << false << QStringList{};
            QTest::newRow(m + "ninguna y sin movimientos del mes")
                << motor << 0 << "B" << "O" << i1 << "057" << "05" << false << false << QStringList{};
            // The second institution's closed rows do not close the first one's month.
            QTest::newRow(m + "filas de otra institucion")
                << motor << 4 << "B" << "O" << i1 << "057" << "03" << false << true
                << QStringList{i1 + "|B01|auto|abierto", i1 + "|B02|auto|abierto", kIps2 + "|B01|auto|cerrado"};
            // An empty institution does not filter. The one row found, closed and of the second
            // institution, answers for the month, so nothing is created for the first institution
            // although it moved products in March.
            QTest::newRow(m + "todas las instituciones")
                << motor << 4 << "B" << "O" << "" << "057" << "03" << true << true
                << QStringList{kIps2 + "|B01|auto|cerrado"};
        });
    }
    void mesCerrado()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QVERIFY(kardex());
        QFETCH(int, previo);
        QFETCH(QString, tipo);
        QFETCH(QString, sector);
        QFETCH(QString, ips);
        QFETCH(QString, pais);
        QFETCH(QString, mes);
        QFETCH(bool, cerrado);
        QFETCH(bool, conFilas);
        QFETCH(QStringList, filas);
        switch (previo) {
        case 1: QVERIFY(resumenBiol(kIps1, "B01", "O", true, true) && resumenBiol(kIps1, "B02", "O", true, true)); break;
        case 2: QVERIFY(resumenBiol(kIps1, "B01", "O", true, true) && resumenBiol(kIps1, "B02", "O", true, false)); break;
        case 3: QVERIFY(resumenBiol(kIps1, "B01", "O", false, true)); break;
        case 4: QVERIFY(resumenBiol(kIps2, "B01", "O", true, true)); break;
        default: break;
        }
        MensajesGuionados msg;
        // Both flags start at the opposite of what is expected. With conFilas true they begin
        // false and must end true, so a call that left either one untouched would fail.
        gMesCerrado = !conFilas;  // must be set either way
        bool bandera = !conFilas;
        QCOMPARE(MesCerrado(pais, "01", "05", "01", "001", ips, tipo, sector, "2014", mes, bandera), cerrado);
        QCOMPARE(bandera, conFilas);
        // The global follows the row flag, not the returned answer: in the case with an open row
        // the call returns false and gMesCerrado ends true.
        QCOMPARE(gMesCerrado, conFilas);
        QStringList vistas = tipo == QLatin1String("B") ? filasResumen("tblResumen_MoviXBiol", "strCodBiol")
                                                        : filasResumen("tblResumen_MoviXJer", "strCodJer");
        // The query does not settle the order between a typed and an automatic row of the same
        // product, and engines may collate text differently. Sorting both lists leaves only their
        // content to compare.
        std::sort(vistas.begin(), vistas.end());
        std::sort(filas.begin(), filas.end());
        QCOMPARE(vistas, filas);
        QVERIFY(msg.vistos().isEmpty());
    }

    // The rows a month gets carry the place, institution, year, month, product and
    // sector, every quantity 0, automatic and open.
    void filasCreadas_data() { VK_DATOS_MOTORES(); }
    void filasCreadas()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QVERIFY(kardex());
        bool bandera = false;
        QVERIFY(!MesCerrado("057", "01", "05", "01", "001", kIps1, "J", "O", "2014", "03", bandera));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblResumen_MoviXJer"));
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strCodPais"), QStringLiteral("057"));
        QCOMPARE(f->texto(u"strCodRegion"), QStringLiteral("01"));
        QCOMPARE(f->texto(u"strCodDepto"), QStringLiteral("05"));
        QCOMPARE(f->texto(u"strCodSubReg"), QStringLiteral("01"));
        QCOMPARE(f->texto(u"strCodMpio"), QStringLiteral("001"));
        QCOMPARE(f->entero(u"intAñoResJer"), 2014);
        QCOMPARE(f->entero(u"intMesResJer"), 3);
        QCOMPARE(f->texto(u"strTipoJer"), QStringLiteral("O"));
        for (const char* c : {"lngSaldo_Ant", "lngEntradas", "lngDistribuidas", "lngAplicadas", "lngPerdidas",
                              "lngSaldo_Act"})
            QCOMPARE(f->entero(QString::fromLatin1(c)), 0);
        // Asked again, the month now has its rows: open, so not closed.
        QVERIFY(!MesCerrado("057", "01", "05", "01", "001", kIps1, "J", "O", "2014", "03", bandera));
        QVERIFY(bandera);
        // Still one row: the second call found what the first had created and did not add another.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXJer")).toInt(), 1);
    }

    // Empty text counts as missing, and so does a blank such as the year " ". Kind and sector
    // choose the wording: "B" with "P" ends in "Biologicos No Oficial", "J" with "O" in "Jeringas
    // Oficial".
    void mesVacio_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("texto");
        const QString t = QStringLiteral("Existe información inconsistente en el resumen mensual de ");
        QTest::newRow("biologicos oficial") << "B" << "O" << "" << "03" << t + "Biologicos Oficial";
        QTest::newRow("biologicos no oficial") << "B" << "P" << "2014" << "" << t + "Biologicos No Oficial";
        QTest::newRow("jeringas oficial") << "J" << "O" << "" << "" << t + "Jeringas Oficial";
        QTest::newRow("jeringas no oficial") << "J" << "P" << " " << "03" << t + "Jeringas No Oficial";
    }
    // The test opens no engine, so the check on year and month has to answer before it needs a
    // database. bandera, correcto and gMesCerrado all start true, so the false values after the
    // first call come from the call.
    void mesVacio()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, sector);
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, texto);
        MensajesGuionados msg;
        gMesCerrado = true;
        bool bandera = true;
        bool correcto = true;
        AvisosModulo avisos;
        QVERIFY(!MesCerrado("057", "01", "05", "01", "001", kIps1, tipo, sector, ano, mes, bandera, &correcto, &avisos));
        // Handed back for the window to show, never shown here.
        QVERIFY(msg.vistos().isEmpty());
        QCOMPARE(avisos.textos(), QStringList{texto});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Critico);
        QVERIFY(!correcto);
        QVERIFY(!bandera);
        QVERIFY(!gMesCerrado);

        // A caller with no list to hand it to gets it as a failure of the check.
        QVERIFY(!MesCerrado("057", "01", "05", "01", "001", kIps1, tipo, sector, ano, mes, bandera, &correcto));
        // The count is 1 because the first call, which had a list to fill, showed nothing. The
        // text is the same notice wrapped in the routine's error heading.
        QCOMPARE(msg.vistos().size(), 1);
        QCOMPARE(msg.ultimo()->texto,
                 QStringLiteral("Ha ocurrido un Error en ModGeneral(MesCerrado)\n[ ") + texto + QStringLiteral(" ]."));
        QVERIFY(!correcto);
    }

    void mesCerradoFalla_data() { VK_DATOS_MOTORES(); }
    void mesCerradoFalla()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        // With the table gone the query fails on a live connection. bandera starts true and must
        // be cleared on this path too, so that a caller does not take a failed check for a month
        // with rows.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblResumen_MoviXBiol")));
        MensajesGuionados msg;
        bool bandera = true;
        QVERIFY(!MesCerrado("057", "01", "05", "01", "001", kIps1, "B", "O", "2014", "03", bandera));
        QVERIFY(!bandera);
        QVERIFY(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModGeneral(MesCerrado)\n")));
    }

    void parametros()
    {
        // The seventeen arguments come back in the same order, followed by a false in the place
        // that logCerrado has in kColumnasResumen: a new row is open. The quantities 1 to 6 all
        // differ, so two swapped values would show.
        const QVariantList v = ParametrosResumenMoviBiol("057", "01", "05", "01", "001", "IPS", 2014, 3, "B01", "O",
                                                         1, 2, 3, 4, 5, 6, true);
        QCOMPARE(v.size(), 18);
        QCOMPARE(v, (QVariantList{"057", "01", "05", "01", "001", "IPS", 2014, 3, "B01", "O", 1, 2, 3, 4, 5, 6, true,
                                  false}));
    }

    // Each movement updates its concept and the balance identity holds.
    void actualizarMovimiento_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("ips");
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "institucion") << motor << kIps1;
            // A null institution must still lead to one row. The count of 1 after nine calls shows
            // that later calls find the row the first one made.
            QTest::newRow(m + "sin institucion") << motor << QString();
        });
    }
    void actualizarMovimiento()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(QString, ips);
        MensajesGuionados msg;
        // Concept "E" counts as entries, "A" as applied, "D" as distributed and "P" as lost;
        // operation "S" adds and "R" takes away. Sector and automatico help identify the row, so
        // changing either one starts another row.
        auto mover = [&](int cantidad, const char* concepto, const char* operacion, const char* sector = "O",
                         bool automatico = true) {
            return ActualizarMovimientoBiol_Jer("B", "057", "01", "05", "01", "001", ips, 2014, 3, "B02", sector,
                                                cantidad, concepto, operacion, automatico);
        };
        // This lambda reads a row and, for the rest of the test, hides the fixture helper of the
        // same name, which inserts one.
        auto fila = [&](const char* sector = "O", bool automatico = true) {
            return gConexion.primeraFila(QStringLiteral("SELECT * FROM tblResumen_MoviXBiol WHERE strTipoBiol = ? "
                                                        "AND logAutomatico = ?"),
                                         {QString::fromLatin1(sector), automatico});
        };
        // The list holds entries, applied, distributed, lost and balance, which is not the table's
        // column order. A missing row gives an empty list and a broken balance a lone -999;
        // neither can equal five expected numbers.
        auto valores = [&](const char* sector = "O") {
            const auto f = fila(sector);
            if (!f)
                return QList<qint64>{};
            // The balance identity holds after every write.
            const qint64 saldo = f->entero(u"lngSaldo_Ant") + f->entero(u"lngEntradas") -
                                 f->entero(u"lngDistribuidas") - f->entero(u"lngAplicadas") -
                                 f->entero(u"lngPerdidas");
            if (saldo != f->entero(u"lngSaldo_Act"))
                return QList<qint64>{-999};
            return QList<qint64>{f->entero(u"lngEntradas"), f->entero(u"lngAplicadas"),
                                 f->entero(u"lngDistribuidas"), f->entero(u"lngPerdidas"), f->entero(u"lngSaldo_Act")};
        };
        // A new row.
        QVERIFY(mover(100, "E", "S"));
        QCOMPARE(valores(), (QList<qint64>{100, 0, 0, 0, 100}));
        QVERIFY(fila()->logico(u"logAutomatico"));
        QVERIFY(!fila()->logico(u"logCerrado"));
        // The same row, each concept.
        QVERIFY(mover(10, "A", "S"));
        QVERIFY(mover(20, "D", "S"));
        QVERIFY(mover(5, "P", "S"));
        // With a previous balance of 0, 100 - 10 - 20 - 5 = 65.
        QCOMPARE(valores(), (QList<qint64>{100, 10, 20, 5, 65}));
        // Taking away: only what the column holds.
        QVERIFY(mover(4, "A", "R"));
        QCOMPARE(valores(), (QList<qint64>{100, 6, 20, 5, 69}));
        // The applied column holds 6, so taking away 7 changes nothing, yet the call returns true.
        // Taking exactly 6 afterwards is allowed: the column reaches 0 and the balance goes from
        // 69 to 75.
        QVERIFY(mover(7, "A", "R"));
        QCOMPARE(valores(), (QList<qint64>{100, 6, 20, 5, 69}));
        QVERIFY(mover(6, "A", "R"));
        QCOMPARE(valores(), (QList<qint64>{100, 0, 20, 5, 75}));
        // An unknown concept or sense changes nothing but still writes the balance.
        QVERIFY(mover(3, "X", "S"));
        QVERIFY(mover(3, "E", "X"));
        QCOMPARE(valores(), (QList<qint64>{100, 0, 20, 5, 75}));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol")).toInt(), 1);
        // The previous balance takes part in the new balance.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblResumen_MoviXBiol SET lngSaldo_Ant = 50")));
        QVERIFY(mover(1, "P", "S"));
        QCOMPARE(valores(), (QList<qint64>{100, 0, 20, 6, 124}));
        // Another sector is another row; a typed row is another row too.
        QVERIFY(mover(8, "E", "S", "P"));
        QCOMPARE(valores("P"), (QList<qint64>{8, 0, 0, 0, 8}));
        // The typed entry of 2 lands in its own row and the automatic one keeps its 124. Three
        // rows remain: automatic "O", automatic "P" and typed "O".
        QVERIFY(mover(2, "E", "S", "O", false));
        QCOMPARE(fila("O", false)->entero(u"lngEntradas"), 2);
        QCOMPARE(valores(), (QList<qint64>{100, 0, 20, 6, 124}));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol")).toInt(), 3);
        QVERIFY(msg.vistos().isEmpty());
    }

    void actualizarJeringas_data() { VK_DATOS_MOTORES(); }
    // Kind "J" writes to the syringe table: 30 in less 1 applied leaves 29, and the biological
    // table stays empty.
    void actualizarJeringas()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QVERIFY(ActualizarMovimientoBiol_Jer("J", "057", "01", "05", "01", "001", kIps1, 2014, 3, "JER01", "O", 30,
                                             "E", "S", true));
        QVERIFY(ActualizarMovimientoBiol_Jer("J", "057", "01", "05", "01", "001", kIps1, 2014, 3, "JER01", "O", 1,
                                             "A", "S", true));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblResumen_MoviXJer"));
        QVERIFY(f.has_value());
        QCOMPARE(f->entero(u"lngSaldo_Act"), 29);
        QCOMPARE(f->texto(u"strCodJer"), QStringLiteral("JER01"));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol")).toInt(), 0);
    }

    // Two workstations post the same product in the same month on the server. The
    // second posts while the first holds its change uncommitted (the row changed,
    // or a new row not yet visible): nothing is lost and no second row appears.
    // The second may post inside a transaction of its own (a savepoint then
    // takes back its refused insert).
    void dosEstacionesElMismoMes_data()
    {
        QTest::addColumn<bool>("conFila");
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("la fila existe") << true << false;
        QTest::newRow("la fila es nueva") << false << false;
        QTest::newRow("la fila existe, en una transaccion") << true << true;
        QTest::newRow("la fila es nueva, en una transaccion") << false << true;
    }
    void dosEstacionesElMismoMes()
    {
        QFETCH(bool, conFila);
        QFETCH(bool, enTransaccion);
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(abrirSinSemilla(bd, kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(fixtureCatalogos());
        MensajesGuionados msg;
        auto mover = [](int cantidad, Conexion& c) {
            return ActualizarMovimientoBiol_Jer("B", "057", "01", "05", "01", "001", kIps1, 2014, 3, "B02", "O",
                                                cantidad, "E", "S", true, c);
        };
        // Written before the thread starts and outside a transaction opened here, so both
        // connections begin from a row holding 10.
        if (conFila)
            QVERIFY(mover(10, gConexion));

        const ParametrosConexion p = bd.parametros();
        std::atomic<bool> okOtra{false};
        // The latch fixes the order: the main thread posts only once the other has made its
        // attempt and not yet committed. Both branches must count it down, or wait() would block
        // for ever when the connection cannot be opened.
        std::latch publicado(1);
        // The thread opens, uses and closes a connection of its own. It reports through okOtra
        // because a failed QVERIFY in here would only return from the lambda, possibly before the
        // latch is released.
        std::thread otra([&] {
            Conexion c;
            if (c.abrir(p) && c.iniciarTransaccion()) {
                okOtra = mover(5, c);
                publicado.count_down();
                // Holds its change while the other workstation posts.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                okOtra = okOtra && c.confirmarTransaccion();
            } else {
                publicado.count_down();
            }
            c.cerrar();
        });
        publicado.wait();
        bool ok = false;
        {
            std::optional<Transaccion> tx;
            if (enTransaccion)
                tx.emplace(gConexion);
            // This posting meets the uncommitted one and has to add to it. confirmar runs only if
            // the posting succeeded, and the enclosing block ends the optional transaction before
            // the join.
            ok = mover(7, gConexion) && (!tx || tx->confirmar());
        }
        // The join comes before the checks: a failed QVERIFY returns from the function, and
        // destroying a thread that is still joinable calls std::terminate.
        otra.join();
        QVERIFY(okOtra);
        QVERIFY2(ok, qPrintable(msg.textos().join(" | ")));
        QVERIFY(msg.vistos().isEmpty());
        const Filas f = gConexion.consultar(QStringLiteral("SELECT * FROM tblResumen_MoviXBiol"));
        QCOMPARE(f.size(), 1);
        // Gives 22 when the row existed and 12 when it was new. If one posting overwrote the
        // other, the sum would fall short, for example 17 instead of 22.
        QCOMPARE(f[0].entero(u"lngEntradas"), (conFila ? 10 : 0) + 5 + 7);
        QCOMPARE(f[0].entero(u"lngSaldo_Act"), (conFila ? 10 : 0) + 5 + 7);
    }

    // A write the database refuses (unknown product) is reported; nothing is written.
    void actualizarFalla_data() { VK_DATOS_MOTORES(); }
    void actualizarFalla()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        MensajesGuionados msg;
        QVERIFY(!ActualizarMovimientoBiol_Jer("B", "057", "01", "05", "01", "001", kIps1, 2014, 3, "B'99", "O", 1,
                                              "E", "S", true));
        // Only the heading is compared, because the rest of the text comes from the failure and
        // can differ between engines.
        QVERIFY(msg.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModGeneral(ActualizarMovimientoBiol_Jer)\n")));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol")).toInt(), 0);
    }
};

QTEST_MAIN(TstMovimientoMensual)
#include "tst_movimiento_mensual.moc"
