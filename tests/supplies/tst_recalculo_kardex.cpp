// The kardex recalculation on both engines: renumbering, running balances, lots
// that end below 0, remarks with quotes, other institutions left alone, and a
// failure part-way that leaves everything as it was.
#include "AvisosModulo.h"
#include "FixturaKardex.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ListasKardex.h"
#include "RecalculoKardex.h"

#include <QComboBox>
#include <QTest>
#include <functional>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModInsumos;

namespace {

// The institution that is recalculated. kOtra holds similar rows that must come through each run
// unchanged.
const QString kIps = QStringLiteral("050010000001");
const QString kOtra = QStringLiteral("050010000002");

// Returns the first column of each row as text. NULL is written out as a word, so that it cannot
// be mistaken for an empty string in a comparison.
QStringList columna(const QString& sql, const QVariantList& valores = {})
{
    QStringList l;
    for (const Fila& f : gConexion.consultar(sql, valores))
        l.append(f.valores().value(0).isNull() ? QStringLiteral("NULL") : f.valores().value(0).toString());
    return l;
}

// Consecutive / unit balance / value balance of a lot's movements, by consecutive.
QStringList movimientos(const QString& lote, const QString& producto = QStringLiteral("B1"),
                        const QString& ips = kIps)
{
    // Rows with the same consecutive are ordered by row id, which keeps the list stable. The
    // sector is not part of the filter, so a case with movements in both sectors would get them in
    // one list.
    QStringList l;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT lngConsecutivo, lngSaldoUni, lngSaldoValor, strObservaciones FROM tblKardMoviInst"
                            " WHERE strCodPrestador = ? AND strCodProd = ? AND strNroLote = ?"
                            " ORDER BY lngConsecutivo, lngIdMovimiento"),
             {ips, producto, lote}))
        l.append(QStringLiteral("%1/%2/%3").arg(f.entero(u"lngConsecutivo")).arg(f.real(u"lngSaldoUni")).arg(
            f.real(u"lngSaldoValor")));
    return l;
}

// Quantity in the header of one lot, always for kIps; the other institution is read with its own
// query where a case needs it.
qint64 cabecera(const QString& lote, const QString& producto = QStringLiteral("B1"),
                const QString& sector = QStringLiteral("O"))
{
    return enteroK(QStringLiteral("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ? AND"
                                  " strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                   {kIps, producto, lote, sector});
}

// Snapshot of the four tables a run can write: headers, movements, stock and action log. Comparing
// two of them shows any partial change that a rollback missed.
QStringList todo()
{
    QStringList l;
    for (const char* t : {"tblKardeencabeinst", "tblKardMoviInst", "tblInsumos_CantiMinXIPS", "tblTransacciones_Usrs"})
        l += instantanea(QString::fromLatin1(t));
    return l;
}

// One scenario of the table. preparar seeds it and returns false if a statement fails; comprobar
// looks at the tables after the run. An empty producto or lote leaves the run open to all of them.
// The name is printed on failure, so it should say which rule is being checked.
struct Caso {
    const char* nombre;
    std::function<bool()> preparar;
    QString producto, lote;
    std::function<void()> comprobar;
};

}  // namespace

// Most rules live in casos(), a list of scenarios that casosTabla() runs one by one, each on its
// own database and each twice to see that a repeat changes nothing. The other tests cover what
// does not fit that pattern: rollback, message texts and the lot list. Recalculated balances are
// written as consecutive/units/value, e.g. "2/7/700".
class TstRecalculoKardex : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Seeded movements start with balance 0 unless a case passes another one, so a row that still
    // reads 0 afterwards was not touched by the run.
    static QList<Caso> casos()
    {
        return {
            {"consecutivos con huecos se renumeran en orden",
             [] {
                 return loteK(kIps, "B1", "L1", "O", 0) && movK(kIps, "B1", "L1", "O", 1, "01", 5) &&
                        movK(kIps, "B1", "L1", "O", 2, "01", 5) && movK(kIps, "B1", "L1", "O", 4, "01", 5) &&
                        movK(kIps, "B1", "L1", "O", 7, "01", 5);
             },
             {}, {},
             [] {
                 // Numbers 1, 2, 4, 7 become 1, 2, 3, 4 in the same order. Units add up 5, 10, 15,
                 // 20, and at a value of 100 each the last balance is 2000.
                 QCOMPARE(movimientos("L1"), (QStringList{"1/5/500", "2/10/1000", "3/15/1500", "4/20/2000"}));
                 QCOMPARE(cabecera("L1"), 20);
             }},
            {"entrada, salida y entrada a 100",
             [] {
                 // The header starts at 99, which does not match its movements, so the run has to
                 // correct it and not merely leave it.
                 return loteK(kIps, "B1", "L1", "O", 99) && movK(kIps, "B1", "L1", "O", 1, "01", 10) &&
                        movK(kIps, "B1", "L1", "O", 2, "10", 3) && movK(kIps, "B1", "L1", "O", 3, "01", 5);
             },
             {}, {},
             [] {
                 // 10, then 10 - 3 = 7, then 7 + 5 = 12; the value balance is each of these times
                 // 100. The last unit balance becomes the header quantity.
                 QCOMPARE(movimientos("L1"), (QStringList{"1/10/1000", "2/7/700", "3/12/1200"}));
                 QCOMPARE(cabecera("L1"), 12);
                 // The stock row is created from the headers.
                 QCOMPARE(enteroK("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ?"
                                  " AND strCodInsumo = 'B1'",
                                  {kIps}),
                          12);
             }},
            {"un lote que termina bajo cero conserva sus movimientos",
             [] {
                 // More goes out than came in: 2 - 5 = -3. A stock row with recognisable numbers
                 // is added, so that the check can tell which of its four quantities the run
                 // rewrites.
                 return loteK(kIps, "B1", "L1", "O", 0) && movK(kIps, "B1", "L1", "O", 1, "01", 2) &&
                        movK(kIps, "B1", "L1", "O", 2, "10", 5) &&
                        fijarK("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, lngCantMinima_Ofi,"
                               " lngCantMinima_Pri, lngCantiActual_Ofi, lngCantiActual_Pri, strTipoInsumo)"
                               " VALUES ('050010000001', 'B1', 4, 6, 50, 7, 'B')");
             },
             {}, {},
             [] {
                 // The negative balance is stored as it is; it is neither raised to 0 nor a reason
                 // to drop the movement.
                 QCOMPARE(movimientos("L1"), (QStringList{"1/2/200", "2/-3/-300"}));
                 QCOMPARE(cabecera("L1"), -3);
                 // Minimums and the other sector stay.
                 QCOMPARE(columna("SELECT lngCantMinima_Ofi || '/' || lngCantMinima_Pri || '/' || lngCantiActual_Ofi"
                                  " || '/' || lngCantiActual_Pri FROM tblInsumos_CantiMinXIPS"),
                          QStringList{"4/6/-3/7"});
             }},
            {"observaciones con apostrofo y movimientos que comparten numero, fecha y observacion",
             [] {
                 // Both rows share number, date and remark, so nothing but the row id tells them
                 // apart. An update that looked for those shared fields would hit both rows. The
                 // apostrophe would break any SQL that pasted the remark into its text.
                 return loteK(kIps, "B1", "L1", "O", 0) &&
                        movK(kIps, "B1", "L1", "O", 1, "01", 4, 100, "2024/01/05", "DE L'ALMACEN") &&
                        movK(kIps, "B1", "L1", "O", 1, "01", 6, 100, "2024/01/05", "DE L'ALMACEN");
             },
             {}, {},
             [] {
                 // Row id decides the order between equals: 4 first, then 4 + 6 = 10.
                 QCOMPARE(movimientos("L1"), (QStringList{"1/4/400", "2/10/1000"}));
                 QCOMPARE(columna("SELECT DISTINCT strObservaciones FROM tblKardMoviInst"), QStringList{"DE L'ALMACEN"});
             }},
            {"sin unidades o de tipo desconocido: conserva saldos y toma su numero",
             [] {
                 // The second movement has no type and the third no units, so neither can be added
                 // or subtracted. They carry balances of 77 and 55 to show that these are kept.
                 return loteK(kIps, "B1", "L1", "O", 0) && movK(kIps, "B1", "L1", "O", 3, "01", 10) &&
                        movK(kIps, "B1", "L1", "O", 5, QVariant(), 4, 100, "2024/01/05", "", 77) &&
                        movK(kIps, "B1", "L1", "O", 8, "01", QVariant(), 100, "2024/01/05", "", 55) &&
                        movK(kIps, "B1", "L1", "O", 9, "10", 1);
             },
             {}, {},
             [] {
                 // The two odd rows take numbers 2 and 3 but are skipped by the running balance,
                 // so the exit goes on from 10: 10 - 1 = 9, not 55 - 1 = 54.
                 QCOMPARE(movimientos("L1"), (QStringList{"1/10/1000", "2/77/7700", "3/55/5500", "4/9/900"}));
                 QCOMPARE(cabecera("L1"), 9);
             }},
            {"dos productos con el mismo lote son dos lotes; solo el producto elegido",
             [] {
                 // A lot is identified by product and number together. The run is limited to B2,
                 // so B1 serves as the control.
                 return loteK(kIps, "B1", "L1", "O", 0) && loteK(kIps, "B2", "L1", "O", 0) &&
                        movK(kIps, "B1", "L1", "O", 4, "01", 3) && movK(kIps, "B2", "L1", "O", 6, "01", 8);
             },
             QStringLiteral("B2"), {},
             [] {
                 QCOMPARE(movimientos("L1", "B2"), QStringList{"1/8/800"});
                 // Still number 4 with balance 0: the movement of B1 was neither renumbered nor
                 // recalculated.
                 QCOMPARE(movimientos("L1", "B1"), QStringList{"4/0/0"});
                 QCOMPARE(cabecera("L1", "B2"), 8);
                 QCOMPARE(cabecera("L1", "B1"), 0);
             }},
            {"la cabecera sin movimientos de otro producto con el mismo lote se borra",
             [] {
                 // The header of B2 has no movements of its own, but B1 has some under the same
                 // lot number. Looking for movements by lot number alone would keep the header by
                 // mistake.
                 return loteK(kIps, "B1", "L1", "O", 0) && movK(kIps, "B1", "L1", "O", 2, "01", 3) &&
                        loteK(kIps, "B2", "L1", "O", 6);
             },
             {}, {},
             [] {
                 QCOMPARE(columna("SELECT strCodProducto FROM tblKardeencabeinst WHERE strNroLote = 'L1'"),
                          QStringList{"B1"});
                 QCOMPARE(cabecera("L1", "B1"), 3);
             }},
            {"otras instituciones y otro sector no se tocan; cabeceras sin movimientos se borran",
             [] {
                 // Each row that should change has a twin that should not: the empty lot also
                 // exists in sector P and in the other institution, and that institution has a lot
                 // L1 with a gap in its numbering.
                 return loteK(kIps, "B1", "L1", "O", 0) && movK(kIps, "B1", "L1", "O", 2, "01", 3) &&
                        loteK(kIps, "B1", "VACIO", "O", 9) && loteK(kIps, "B1", "VACIO", "P", 9) &&
                        loteK(kOtra, "B1", "L1", "O", 40) && movK(kOtra, "B1", "L1", "O", 5, "01", 3) &&
                        loteK(kOtra, "B1", "VACIO", "O", 1);
             },
             {}, {},
             [] {
                 QCOMPARE(movimientos("L1"), QStringList{"1/3/300"});
                 // The sector O header without movements is gone, and the one in sector P stays
                 // because the run was for O.
                 QCOMPARE(columna("SELECT strSector FROM tblKardeencabeinst WHERE strNroLote = 'VACIO' AND"
                                  " strCodPrestador = ?",
                                  {kIps}),
                          QStringList{"P"});
                 // Number 5 and balance 0 are as seeded, though the same lot in kIps was
                 // renumbered to 1.
                 QCOMPARE(movimientos("L1", "B1", kOtra), QStringList{"5/0/0"});
                 QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = ? AND"
                                  " strNroLote = 'L1'",
                                  {kOtra}),
                          40);
                 // Counts the empty lot too: its header is deleted just in the institution being
                 // recalculated.
                 QCOMPARE(enteroK("SELECT COUNT(*) FROM tblKardeencabeinst WHERE strCodPrestador = ?", {kOtra}), 2);
             }},
        };
    }

private slots:
    // An ordinary user is needed here, because a super user's actions are not logged and
    // casosTabla() expects a log line.
    void init()
    {
        Err().limpiar();
        gNombreUsuario = QStringLiteral("PRUEBA");
        gSuperUsuario = false;
    }
    void cleanup() { gConexion.cerrar(); }

    void casosTabla_data() { VK_DATOS_MOTORES(); }
    // Runs the scenarios in a loop, once for each engine. The database is opened at the top and
    // closed at the bottom of each turn, so the rows of one scenario cannot affect the next.
    void casosTabla()
    {
        for (const Caso& c : casos()) {
            VK_ABRIR_MOTOR(bd);
            MensajesGuionados m;
            QVERIFY(datosKardex());
            QVERIFY2(c.preparar(), c.nombre);
            AvisosModulo mensajes;
            // The product goes in as a code without its name, so the closing message expected for
            // a chosen product has nothing between "de " and " Recalculado".
            QVERIFY2(Recalcular_MoviKardex(kIps, c.producto, QStringLiteral("O"), c.lote, mensajes), c.nombre);
            c.comprobar();
            // A QCOMPARE inside the comprobar lambda returns from the lambda and not from this
            // test. Without this check the loop would carry on after a failure and the scenario's
            // name would not be reported.
            if (QTest::currentTestFailed())
                QFAIL(c.nombre);
            // The closing message is handed back, and the run itself shows nothing.
            QCOMPARE(mensajes.textos(), QStringList{c.producto.isEmpty()
                                                        ? QStringLiteral("Kardex OFICIAL Recalculado exitosamente ")
                                                        : QStringLiteral("Kardex OFICIAL de  Recalculado exitosamente ")});
            QCOMPARE(mensajes.lista().first().icono, Icono::Informacion);
            // The function hands its notice to the caller, who decides when to show it; the window
            // uses this to wait until both sectors are done.
            QCOMPARE(m.textos(), QStringList());
            // Read before the second run, so exactly one line is expected.
            QCOMPARE(columna("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                     QStringList{"RECALCULÓ SALDOS KARDEX "});
            // A second run finds nothing to change.
            const QStringList antes = instantanea("tblKardMoviInst") + instantanea("tblKardeencabeinst");
            AvisosModulo otra;
            QVERIFY(Recalcular_MoviKardex(kIps, c.producto, QStringLiteral("O"), c.lote, otra));
            // Log and stock are left out of this comparison; it covers movements and headers.
            QCOMPARE(instantanea("tblKardMoviInst") + instantanea("tblKardeencabeinst"), antes);
            gConexion.cerrar();
        }
    }

    // A failure at the stock write, after every movement was rewritten, changes nothing.
    void falloDejaTodoIgual_data() { VK_DATOS_MOTORES(); }
    // The seeded data gives the run something to do at each step: numbers 3 and 9 to renumber and
    // an empty lot to delete. The error comes at the stock table, so all of that has to be rolled
    // back.
    void falloDejaTodoIgual()
    {
        VK_ABRIR_MOTOR(bd);
        MensajesGuionados m;
        QVERIFY(datosKardex());
        QVERIFY(loteK(kIps, "B1", "L1", "O", 0) && movK(kIps, "B1", "L1", "O", 3, "01", 4) &&
                movK(kIps, "B1", "L1", "O", 9, "10", 1));
        QVERIFY(loteK(kIps, "B1", "VACIO", "O", 2));
        // No stock row is seeded, so the write that is rejected is an INSERT; the desktop trigger
        // covers just that, while the server one covers updates as well.
        if (gConexion.esServidor())
            QVERIFY(fijarK("CREATE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'rechazo';"
                           " END $$ LANGUAGE plpgsql") &&
                    fijarK("CREATE TRIGGER vk_rechazo BEFORE INSERT OR UPDATE ON tblInsumos_CantiMinXIPS"
                           " FOR EACH ROW EXECUTE FUNCTION vk_rechazo()"));
        else
            QVERIFY(fijarK("CREATE TRIGGER vk_rechazo BEFORE INSERT ON tblInsumos_CantiMinXIPS BEGIN"
                           " SELECT RAISE(ABORT, 'rechazo'); END"));
        const QStringList antes = todo();
        AvisosModulo mensajes;
        QVERIFY(!Recalcular_MoviKardex(kIps, {}, QStringLiteral("O"), {}, mensajes));
        // Includes the action log, so a failed run must not leave a line saying that the
        // recalculation was done.
        QCOMPARE(todo(), antes);
        // Nothing waits before the failure: it is reported at once, after the rollback.
        QVERIFY(m.ultimo());
        // Reading ultimo() relies on the check just above, which stops the test when no message
        // was shown.
        QVERIFY(m.ultimo()->texto.contains(QStringLiteral("ModInsumos(Recalcular_MoviKardex)")));
        QVERIFY(!m.vio(QStringLiteral("Kardex OFICIAL Recalculado exitosamente ")));
        // The caller gets no closing message to show after a failure.
        QVERIFY(mensajes.vacio());
    }

    // The two flags are varied separately from the texts. A lot without a product gives the
    // general message, since the lot is named just as an addition to the product.
    void mensajes_data()
    {
        QTest::addColumn<QString>("sector");
        QTest::addColumn<bool>("conProducto");
        QTest::addColumn<bool>("conLote");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("O") << "O" << false << false << "Kardex OFICIAL Recalculado exitosamente ";
        QTest::newRow("O producto") << "O" << true << false << "Kardex OFICIAL de TRIPLE Recalculado exitosamente ";
        QTest::newRow("O lote") << "O" << true << true
                                << "Kardex OFICIAL de TRIPLE Lote L1 Recalculado exitosamente ";
        QTest::newRow("O lote sin producto") << "O" << false << true << "Kardex OFICIAL Recalculado exitosamente ";
        QTest::newRow("P") << "P" << false << false << "Kardex NO OFICIAL Recalculado exitosamente ";
        QTest::newRow("P lote") << "P" << true << true
                                << "Kardex NO OFICIAL de TRIPLE Lote L1 Recalculado exitosamente ";
    }
    // Name and lot are passed in each row, even when the flags are off, so the result shows that
    // the flags decide and not whether the texts are empty. It needs no database.
    void mensajes()
    {
        QFETCH(QString, sector);
        QFETCH(bool, conProducto);
        QFETCH(bool, conLote);
        QFETCH(QString, esperado);
        QCOMPARE(mensajeRecalculo(sector, QStringLiteral("TRIPLE"), QStringLiteral("L1"), conProducto, conLote),
                 esperado);
    }

    void lotesKardex_data() { VK_DATOS_MOTORES(); }
    // Fills the list with four combinations of filters; an empty institution or product means that
    // filter is not applied. L1 exists in both sectors and L2 is seeded before it, to test
    // repetition and order.
    void lotesKardex()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosKardex());
        QVERIFY(loteK(kIps, "B1", "L2", "O", 0) && loteK(kIps, "B1", "L1", "P", 0) && loteK(kIps, "B2", "L3", "O", 0) &&
                loteK(kOtra, "B1", "L9", "O", 0) && loteK(kIps, "B1", "L1", "O", 0));
        QComboBox lista;
        // Captures the combo by reference, so each call reads its current entries. The same combo
        // is used throughout, and each load must replace what the one before left.
        auto items = [&] {
            QStringList l;
            for (int i = 0; i < lista.count(); ++i)
                l.append(lista.itemText(i));
            return l;
        };
        QVERIFY(CargarLotesKardex(&lista, kIps, "B1", "O"));
        // L3 is missing because it belongs to B2, and L9 because it belongs to the other
        // institution.
        QCOMPARE(items(), (QStringList{"L1", "L2"}));
        QVERIFY(CargarLotesKardex(&lista, kIps, "", "P"));
        QCOMPARE(items(), (QStringList{"L1"}));
        // With neither institution nor product the sector does not narrow the list: L2, L3 and L9
        // have headers in O alone and are still expected for P. L1 appears once despite its two
        // headers.
        QVERIFY(CargarLotesKardex(&lista, "", "", "P"));
        QCOMPARE(items(), (QStringList{"L1", "L2", "L3", "L9"}));
        QVERIFY(CargarLotesKardex(&lista, "", "B1", "O"));
        // Product without institution: L9 of the other institution comes in, and L3 stays out
        // because it is a lot of B2.
        QCOMPARE(items(), (QStringList{"L1", "L2", "L9"}));
    }
};

QTEST_MAIN(TstRecalculoKardex)
#include "tst_recalculo_kardex.moc"
