// The movement and completed-schedule tabs of the monthly-summary window on both
// engines, and what each report button hands to the report window.
#include "MensajesGuionados.h"
#include "ResumenMensual.h"
#include "VentanaResumen.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::resumen;

namespace {

// Stores one movement row of institution kIps1 with fixed figures: opening balance 10, 20 in, 0
// distributed, 5 applied, 0 lost. The closing balance is the caller's, and the stored loss is not
// derived from it: with saldoAct 15 the sum would be 10 + 20 - 0 - 5 - 15 = 10. That lets a test
// tell a row the window has saved again from one it left alone.
bool movimiento(int ano, int mes, const QString& producto, qint64 saldoAct, bool cerrado = false,
                bool automatico = false, const QString& sector = QStringLiteral("O"))
{
    // The values follow the question marks, not the function's parameters: automatico goes in
    // before cerrado, because logAutomatico precedes logCerrado in the column list.
    return fijar(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto, "
                                "strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol, strCodBiol, "
                                "strTipoBiol, lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, lngPerdidas, "
                                "lngSaldo_Act, logAutomatico, logCerrado) VALUES ('057', '01', '05', '01', '001', ?, ?, "
                                "?, ?, ?, 10, 20, 0, 5, 0, ?, ?, ?)"),
                 {kIps1, ano, mes, producto, sector, saldoAct, automatico, cerrado});
}

// Returns the whole table as text, one line per row, so that one comparison covers both what
// changed and what had to stay. A line holds institution, year/month, product, sector, the six
// figures, the two flags, region and subregion; "MC" is a typed row of a closed month, "A-" an
// automatic row of an open one. The expected lists rely on the sort order of the query.
QStringList filasMovimiento()
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(QStringLiteral(
             "SELECT strCodPrestador, intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, "
             "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado, strCodRegion, "
             "strCodSubReg FROM tblResumen_MoviXBiol ORDER BY intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, logAutomatico")))
        r << QStringLiteral("%1 %2/%3 %4 %5 %6 %7 %8 %9 %10 %11 %12%13 %14 %15")
                 .arg(f.texto(u"strCodPrestador"))
                 .arg(f.entero(u"intAñoResBiol"))
                 .arg(f.entero(u"intMesResBiol"))
                 .arg(f.texto(u"strCodBiol"), f.texto(u"strTipoBiol"))
                 .arg(f.entero(u"lngSaldo_Ant"))
                 .arg(f.entero(u"lngEntradas"))
                 .arg(f.entero(u"lngDistribuidas"))
                 .arg(f.entero(u"lngAplicadas"))
                 .arg(f.entero(u"lngPerdidas"))
                 .arg(f.entero(u"lngSaldo_Act"))
                 .arg(f.logico(u"logAutomatico") ? QStringLiteral("A") : QStringLiteral("M"))
                 .arg(f.logico(u"logCerrado") ? QStringLiteral("C") : QStringLiteral("-"))
                 .arg(f.texto(u"strCodRegion"), f.texto(u"strCodSubReg"));
    return r;
}

// Reads the quantity boxes in the column order of the table, losses before the closing balance, so
// a list from here can be held against the six figures of a filasMovimiento() line.
QStringList cajas(const Ventana& v)
{
    QStringList r;
    for (const char* n : {"txtSaldo_Ant", "txtEntradas", "txtDistribuidas", "txtAplicadas", "txtPerdidas", "txtSaldo_Act"})
        r << v.t(n)->text();
    return r;
}

// Types into a quantity box and leaves it, as a user does with Tab.
void cantidad(const Ventana& v, const char* caja, const QString& texto)
{
    escribir(v.t(caja), texto);
    // The Tab matters as much as the text: perdidas() reads the losses straight after it with no
    // save in between, so they are worked out when a box is left.
    QTest::keyClick(v.t(caja), Qt::Key_Tab);
}

}  // namespace

// Drives the window through its boxes, grids and shortcuts, then checks the tables, the messages
// and the report request. QtTest runs init() and cleanup() around each data row, and each test
// body builds its own window and message script and adds the records it needs.
class TstFrmResumenMensualPestanas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // The window on the biological tab for the month, the fixture's place chosen.
    void biologicos(Ventana& v, const QString& ano, const QString& mes)
    {
        // QVERIFY leaves through a return without a value, so this helper has to stay void.
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar());
        v.periodo(ano, mes);
        // Tab positions used in these tests: 0 doses, 1 biologicals, 2 syringes, 3 completed
        // schedules. Place and period are set first, so the tab opens on the month under test.
        v.c<QTabWidget>("tabResumen")->setCurrentIndex(1);
    }

private slots:
    void init()
    {
        // Err() keeps its contents from one call to the next, so whatever the previous row left
        // there is cleared before the new one starts.
        Err().limpiar();
        sesion();
        // A fixed today makes the results independent of the day the tests run. The months used,
        // December 2014 to March 2015, all lie before it.
        ResumenMensual::establecerFechaActual(QDate(2015, 6, 15));
    }
    void cleanup()
    {
        gConexion.cerrar();
        ResumenMensual::establecerFechaActual(QDate());
        // reportes() installs an opener that holds a reference to a list local to the test. That
        // list is gone once the test returns, so the opener must not outlive it; doing this in
        // cleanup() covers a test that stopped at a failed check too.
        establecerAbridorReporteResumen({});
    }

    // The previous balance comes from the month before (December for January) and
    // cannot be changed; without that row it is typed.
    void saldo_anterior_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<bool>("soloLectura");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // The same cases run on both engines, and the prefix tells their rows apart in the
            // test output.
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            // January 2015 looks back across the year's end to December 2014, whose closing
            // balance is 40. That row's own opening balance is 10, so reading the wrong column
            // would show up.
            QTest::newRow(qPrintable(e + "enero, diciembre anterior")) << m << "1" << "ANTIPOLIO" << "40" << true;
            QTest::newRow(qPrintable(e + "marzo, febrero")) << m << "3" << "ANTIPOLIO" << "33" << true;
            // BCG does have a December row, with balance 70, but an automatic one. Expecting 0 and
            // an editable box proves that it is not carried over.
            QTest::newRow(qPrintable(e + "sin mes anterior")) << m << "1" << "BCG" << "0" << false;
        }
    }
    void saldo_anterior()
    {
        VK_ABRIR();
        QFETCH(QString, mes);
        QFETCH(QString, producto);
        QFETCH(QString, saldo);
        QFETCH(bool, soloLectura);
        QVERIFY(todosLosDerechos());
        // The table holds codes and the combo shows names: B1 is ANTIPOLIO, B2 is BCG. No row is
        // stored for the month on screen, so a balance that appears can only come from the month
        // before.
        QVERIFY(movimiento(2014, 12, "B1", 40));
        QVERIFY(movimiento(2015, 2, "B1", 33));
        QVERIFY(movimiento(2014, 12, "B2", 70, false, true));  // automatic: not the typed kind
        MensajesGuionados mensajes;
        Ventana v;
        biologicos(v, QStringLiteral("2015"), mes);
        QVERIFY(v.elegir("cmbBiol", producto));
        // Choosing a product fills in the opening balance alone; the other boxes stay at 0, even
        // though the earlier row has 20 entries and 5 applied.
        QCOMPARE(cajas(v), (QStringList{saldo, "0", "0", "0", "0", "0"}));
        QCOMPARE(v.t("txtSaldo_Ant")->isReadOnly(), soloLectura);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The losses as the boxes are left, with both checks.
    void perdidas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("valores");  // saldo anterior, entradas, distribuidas, aplicadas, saldo actual
        QTest::addColumn<QString>("perdidas");
        QTest::addColumn<QString>("mensaje");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            // Losses are opening balance + entries - distributed - applied - closing balance, here
            // 5 + 10 - 0 - 3 - 2 = 10.
            QTest::newRow(qPrintable(e + "cuadra")) << m << QStringList{"5", "10", "0", "3", "2"} << "10" << "";
            // 0 + 0 - 0 - 5 - 0 = -5. The negative figure stays in the box beside the message.
            // This text spells "perdidas" without the accent, while the refusal of the save, in
            // rechazos_movimiento_data(), spells it "pérdidas"; both are compared letter by
            // letter.
            QTest::newRow(qPrintable(e + "negativas"))
                << m << QStringList{"0", "0", "0", "5", "0"} << "-5" << "El valor de las perdidas no debe ser negativo";
            QTest::newRow(qPrintable(e + "nueve cifras"))
                << m << QStringList{"999999999", "999999999", "0", "0", "0"} << "1999999998" << "";
        }
    }
    void perdidas()
    {
        VK_ABRIR();
        QFETCH(QStringList, valores);
        QFETCH(QString, perdidas);
        QFETCH(QString, mensaje);
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        biologicos(v, QStringLiteral("2015"), QStringLiteral("3"));
        // This test stores no February row, so the opening balance can be typed like the other
        // boxes.
        QVERIFY(v.elegir("cmbBiol", QStringLiteral("BCG")));
        // Same order as the strings in valores. The losses box is missing because it is the result
        // being tested.
        const char* nombres[5] = {"txtSaldo_Ant", "txtEntradas", "txtDistribuidas", "txtAplicadas", "txtSaldo_Act"};
        mensajes.limpiar();
        for (int i = 0; i < 5; ++i) {
            // In the negative case the losses are already -5 once the applied box is left.
            // Clearing before the last box means that only what the closing balance brings up is
            // counted, which has to be one message or none.
            if (i == 4)
                mensajes.limpiar();
            cantidad(v, nombres[i], valores[i]);
        }
        QCOMPARE(v.t("txtPerdidas")->text(), perdidas);
        QCOMPARE(mensajes.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    }

    // Insert, then update of the exact key; a closed month keeps its flag; the
    // other kind and the other sector are left alone.
    void grabar_movimiento_data()
    {
        VK_DATOS_MOTORES();
    }
    void grabar_movimiento()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        // February's closing balance, 30, becomes the opening balance of March for the product
        // saved below.
        QVERIFY(movimiento(2015, 2, "B1", 30));
        QVERIFY(movimiento(2015, 3, "B2", 15, true));
        QVERIFY(movimiento(2015, 3, "B1", 99, false, true));
        // Same product, month and kind as the row about to be saved, but sector P. Together with
        // the automatic row above it proves that the save matches kind and sector too: neither 77
        // nor 99 may change.
        QVERIFY(movimiento(2015, 3, "B1", 77, false, false, "P"));
        MensajesGuionados mensajes;
        Ventana v;
        biologicos(v, QStringLiteral("2015"), QStringLiteral("3"));
        QCOMPARE(v.c<QTableWidget>("grdMovimiento")->rowCount(), 1);  // B2 of the typed kind, sector O
        QVERIFY(v.elegir("cmbBiol", QStringLiteral("ANTIPOLIO")));
        cantidad(v, "txtEntradas", QStringLiteral("10"));
        cantidad(v, "txtAplicadas", QStringLiteral("12"));
        // With the 30 carried over, the losses come to 30 + 10 - 0 - 12 - 25 = 3, the figure
        // expected in the stored row.
        cantidad(v, "txtSaldo_Act", QStringLiteral("25"));
        mensajes.limpiar();
        // The answer is queued before the shortcut is sent, because the question comes up and
        // wants its answer while the shortcut is still being handled.
        mensajes.responder(Respuesta::Si);
        // The current tab decides what this key does: here it saves the movement, on the doses tab
        // reportes() uses it to ask for a report.
        atajo(v.w.get(), Qt::Key_R);
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("¿ Todos los datos suministrados están correctos ?"),
                                                 QStringLiteral("Movimiento de biológicos actualizado exitosamente")}));
        QCOMPARE(cajas(v), (QStringList{"0", "0", "0", "0", "0", "0"}));
        QCOMPARE(v.c<QTableWidget>("grdMovimiento")->rowCount(), 2);
        // The closed month's row: picked from the grid, changed, saved; still closed.
        auto* g = v.c<QTableWidget>("grdMovimiento");
        // The row is looked up by its text, so the test does not depend on how the grid sorts the
        // two products.
        const int fila = g->findItems(QStringLiteral("BCG"), Qt::MatchExactly).first()->row();
        emit g->cellClicked(fila, 2);
        QCOMPARE(v.l("cmbBiol")->currentText(), QStringLiteral("BCG"));
        // Picking the row shows the figures as stored, including the loss of 0 that does not match
        // them.
        QCOMPARE(cajas(v), (QStringList{"10", "20", "0", "5", "0", "15"}));
        // Leaving this box works the losses out anew: 10 + 21 - 0 - 5 - 15 = 11 takes the place of
        // the stored 0.
        cantidad(v, "txtEntradas", QStringLiteral("21"));
        mensajes.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_R);
        // Four rows were stored at the start and one was added. The second line is the insert, the
        // last one the update, which still carries its C; the other three are as they were.
        QCOMPARE(filasMovimiento(),
                 (QStringList{kIps1 + " 2015/2 B1 O 10 20 0 5 0 30 M- 01 01",
                              kIps1 + " 2015/3 B1 O 30 10 0 12 3 25 M- 01 01",
                              kIps1 + " 2015/3 B1 O 10 20 0 5 0 99 A- 01 01",
                              kIps1 + " 2015/3 B1 P 10 20 0 5 0 77 M- 01 01",
                              kIps1 + " 2015/3 B2 O 10 21 0 5 11 15 MC 01 01"}));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The save's refusals in their order; nothing is written and the boxes stay.
    void rechazos_movimiento_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "sin institución")) << m << "ips" << "Debe seleccionar la prestadora";
            QTest::newRow(qPrintable(e + "sin producto")) << m << "producto" << "Debe seleccionar el biológico";
            // Here 9 are applied instead of 1, so the losses are 0 + 4 - 0 - 9 - 3 = -8. In the
            // other cases they are 0 + 4 - 0 - 1 - 3 = 0, which leaves one reason for the refusal.
            QTest::newRow(qPrintable(e + "pérdidas negativas"))
                << m << "perdidas" << "El valor de las pérdidas no debe ser negativo";
            QTest::newRow(qPrintable(e + "falla la escritura")) << m << "fallo" << "";
        }
    }
    void rechazos_movimiento()
    {
        VK_ABRIR();
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        biologicos(v, QStringLiteral("2015"), QStringLiteral("3"));
        if (caso != QLatin1String("producto"))
            QVERIFY(v.elegir("cmbBiol", QStringLiteral("BCG")));
        cantidad(v, "txtEntradas", QStringLiteral("4"));
        cantidad(v, "txtAplicadas", caso == QLatin1String("perdidas") ? QStringLiteral("9") : QStringLiteral("1"));
        cantidad(v, "txtSaldo_Act", QStringLiteral("3"));
        if (caso == QLatin1String("ips"))
            v.l("cmbIPS")->setCurrentIndex(-1);
        if (caso == QLatin1String("fallo"))
            QVERIFY(fallarEn(QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("INSERT")));
        // Taken after the case has been set up, so the later comparison shows what the save does
        // to the boxes and not what clearing the institution may have done.
        const QStringList antes = cajas(v);
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_R);
        // A failed write is recognised by the critical icon and the absence of the success text,
        // not by its wording. The refusals are compared as the complete list of messages, so they
        // also prove that the confirmation question was never reached.
        if (mensaje.isEmpty()) {
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            QVERIFY(!mensajes.vio(QStringLiteral("Movimiento de biológicos actualizado exitosamente")));
        } else {
            QCOMPARE(mensajes.textos(), QStringList{mensaje});
        }
        QCOMPARE(cajas(v), antes);
        // No movement row was stored beforehand, so a count of 0 means that the save wrote nothing
        // at all.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol")), qint64(0));
    }

    // The delete removes the month's row of the product, sector and kind only.
    void eliminar_movimiento_data()
    {
        VK_DATOS_MOTORES();
    }
    void eliminar_movimiento()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        // The row to be deleted. Each of the next two differs from it in one part of the key,
        // first the kind and then the month.
        QVERIFY(movimiento(2015, 3, "B1", 30));
        QVERIFY(movimiento(2015, 3, "B1", 99, false, true));
        QVERIFY(movimiento(2015, 2, "B1", 20));
        MensajesGuionados mensajes;
        Ventana v;
        biologicos(v, QStringLiteral("2015"), QStringLiteral("3"));
        QVERIFY(v.elegir("cmbBiol", QStringLiteral("ANTIPOLIO")));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_L);
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("¿ Está seguro de eliminar el resumen de este biológico ?"),
                                                 QStringLiteral("Resumen por biológico eliminado exitosamente")}));
        // The closing balances identify the survivors: 20 from February and the automatic 99. The
        // typed 30 of March is gone.
        QCOMPARE(filasMovimiento(), (QStringList{kIps1 + " 2015/2 B1 O 10 20 0 5 0 20 M- 01 01",
                                                 kIps1 + " 2015/3 B1 O 10 20 0 5 0 99 A- 01 01"}));
    }

    // A save replaces the total of the key, a delete removes the row; the row pick
    // and a group that left the completed schedules.
    void esquemas_data()
    {
        VK_DATOS_MOTORES();
    }
    void esquemas()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar());
        v.periodo(QStringLiteral("2015"), QStringLiteral("3"));
        v.c<QTabWidget>("tabResumen")->setCurrentIndex(3);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Presione tecla para cargar Esquemas Terminados")});
        QCOMPARE(v.l("cmbGrupoEdad")->count(), 2);  // the groups flagged for the summary
        // The first pass has to insert and the second to update the same key. The row count stays
        // at 1, and the stored total goes from 12 to 20.
        for (const QString& total : {QStringLiteral("12"), QStringLiteral("20")}) {
            QVERIFY(v.elegir("cmbGrupoEdad", QStringLiteral("DE 1 A 4 AÑOS")));
            escribir(v.t("txtTotal"), total);
            mensajes.limpiar();
            mensajes.responder(Respuesta::Si);
            atajo(v.w.get(), Qt::Key_B);
            QVERIFY(mensajes.vio(QStringLiteral("Esquemas terminados actualizados exitosamente")));
            QCOMPARE(filasEsqTer(), qint64(1));
            QCOMPARE(numero(QStringLiteral("SELECT lngTotal FROM tblResumen_EsqTer WHERE strCodGredad = 'G002' AND "
                                           "intAño = 2015 AND intMes = 3 AND strCodPrestador = ?"),
                            {kIps1}),
                     total.toLongLong());
        }
        // The save puts the total back to 0, so the 20 checked next must have been read from the
        // table.
        QCOMPARE(v.t("txtTotal")->text(), QStringLiteral("0"));
        // Choosing the group again shows its stored total.
        QVERIFY(v.elegir("cmbGrupoEdad", QStringLiteral("DE 1 A 4 AÑOS")));
        QCOMPARE(v.t("txtTotal")->text(), QStringLiteral("20"));
        // The row pick, then the delete through its shortcut.
        QVERIFY(v.elegir("cmbGrupoEdad", QStringLiteral("DE 5 A 9 AÑOS")));
        // The other group has just been chosen, so the click has to change both the combo and the
        // total for the two checks after it to hold.
        auto* g = v.c<QTableWidget>("grdEsqueTer");
        QCOMPARE(g->rowCount(), 1);
        emit g->cellClicked(0, 1);
        QCOMPARE(v.l("cmbGrupoEdad")->currentText(), QStringLiteral("DE 1 A 4 AÑOS"));
        QCOMPARE(v.t("txtTotal")->text(), QStringLiteral("20"));
        QVERIFY(v.b("cmdEliminar_Esq")->isEnabled());
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_M);
        QVERIFY(mensajes.vio(QStringLiteral("Esquema terminado eliminado exitosamente")));
        QCOMPARE(filasEsqTer(), qint64(0));
        // A group no longer among the completed schedules.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, "
                                     "strCodSubReg, strCodMpio, strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, "
                                     "intMes, strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, "
                                     "strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, strCodEtnia, "
                                     "strCodGrupoPob) VALUES ('057', '01', '05', '01', '001', ?, '1', 'EPS001', 2015, 3, "
                                     "'057', '01', '05', '01', '001', 'G004', 9, ?, 6, 5)"),
                      {kIps1, false}));
        // Going to another tab and back makes the window load the grid again. Setting index 3
        // directly would do nothing, because QTabWidget reports no change when the tab is already
        // current.
        v.c<QTabWidget>("tabResumen")->setCurrentIndex(2);
        v.c<QTabWidget>("tabResumen")->setCurrentIndex(3);
        QCOMPARE(g->rowCount(), 1);
        mensajes.limpiar();
        emit g->cellClicked(0, 0);
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("El grupo de edad seleccionado ya no hace parte de los esquemas terminados")});
        // The stored 9 of group G004 is not shown: the pick is turned down and the total stays at
        // 0.
        QCOMPARE(v.t("txtTotal")->text(), QStringLiteral("0"));
    }

    // Each report button's request: report, caption, the place, institution,
    // regime, insurer, period and kind.
    void reportes_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("automaticos");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            // Titles are compared exactly, so the spaces at their ends count. The last column
            // alternates, which has both kinds pass through the request.
            QTest::newRow(qPrintable(e + "dosis")) << m << 0 << int(Qt::Key_R) << 41
                                                   << " Resumen mensual de dosis aplicadas " << false;
            QTest::newRow(qPrintable(e + "biológicos")) << m << 1 << int(Qt::Key_P) << 43
                                                        << " Resumen del movimiento de biológicos " << true;
            QTest::newRow(qPrintable(e + "jeringas")) << m << 2 << int(Qt::Key_O) << 44
                                                      << "Resumen mensual del movimiento de Jeringas " << false;
            QTest::newRow(qPrintable(e + "esquemas")) << m << 3 << int(Qt::Key_T) << 47
                                                      << "Resumen mensual de esquemas terminados" << true;
        }
    }
    void reportes()
    {
        VK_ABRIR();
        QFETCH(int, pestana);
        QFETCH(int, tecla);
        QFETCH(int, id);
        QFETCH(QString, titulo);
        QFETCH(bool, automaticos);
        sesion(nombreCuentaSuperusuario(), true);
        QList<SolicitudReporteResumen> pedidas;
        // Takes the place of the report window: a request is kept in pedidas, where its fields can
        // be checked after the shortcut.
        establecerAbridorReporteResumen([&](const SolicitudReporteResumen& s) { pedidas << s; });
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        if (automaticos)
            v.c<QRadioButton>("optTipoResumen_1")->click();
        // The kind is chosen before the tab is changed, so it has to survive the change to reach
        // the request.
        v.c<QTabWidget>("tabResumen")->setCurrentIndex(pestana);
        atajo(v.w.get(), Qt::Key(tecla));
        QCOMPARE(pedidas.size(), 1);
        const SolicitudReporteResumen& s = pedidas.first();
        QCOMPARE(s.id, id);
        // The report number travels twice, in the request and in a global; the institution and
        // region codes checked below are globals as well. All of them have to agree with the
        // window.
        QCOMPARE(gTipoReporte, id);
        QCOMPARE(s.titulo, titulo);
        QCOMPARE((QStringList{s.pais, s.depto, s.mpio, s.ips, s.regimen, s.admin}),
                 (QStringList{"COLOMBIA", "ANTIOQUIA", "MEDELLIN", "HOSPITAL UNO", "CONTRIBUTIVO", "NUEVA EPS"}));
        QCOMPARE((QStringList{s.codPais, s.codDepto, s.codMpio, s.codIPS, s.codRegimen, s.codAdmin}),
                 (QStringList{"057", "05", "001", kIps1, "1", "EPS001"}));
        QCOMPARE(gRepCodIPS, kIps1);
        QCOMPARE(gRepCodRegion, QStringLiteral("01"));
        QCOMPARE(s.ano, QStringLiteral("2015"));
        // The month is handed over with two digits, "03", whereas the other tests pick it as "3".
        QCOMPARE(s.mes, QStringLiteral("03"));
        QCOMPARE(s.tipo, automaticos ? QStringLiteral("Automático") : QStringLiteral("Manual"));
    }
};

// QTEST_MAIN creates the application object with widget support, without which the window could
// not be built.
QTEST_MAIN(TstFrmResumenMensualPestanas)
#include "tst_frmResumenMensual_pestanas.moc"
