// The month-closing window on both engines: the month it proposes, the review of
// an open and of a closed month, the month box, the closing and the undos through
// their shortcuts, and a user bound to an institution.
#include "FixturaCierre.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmCierreMes.h"
#include "procedimientos/Procedimientos.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::cierre;

namespace {

// The colours revision expects: red for the balance cell of a row below zero, blue for the two sum
// boxes when they agree.
const QColor kRojo(0xFF, 0x00, 0x00);
const QColor kAzul(0x00, 0x00, 0xC0);

// Owns one closing window and reaches its controls by object name. Constructing it already builds
// the window, so the session, the fixed date and the rows a test needs must be in place before.
// The tests declare the MensajesGuionados first, so it is destroyed after the window and covers
// its whole life.
struct Ventana {
    std::unique_ptr<frmCierreMes> w = std::make_unique<frmCierreMes>();

    template <class T>
    T* c(const char* nombre) const
    {
        return control<T>(w.get(), QString::fromLatin1(nombre));
    }
    QLineEdit* t(const char* n) const { return c<QLineEdit>(n); }
    QPushButton* b(const char* n) const { return c<QPushButton>(n); }
    QTableWidget* grid() const { return c<QTableWidget>("grdInsumos"); }
    QString ano() const { return t("txtAno")->text(); }
    QString mes() const { return t("txtMes")->text(); }
    // isHidden tells whether the label itself was hidden; isVisible would also be false whenever
    // the window is not on screen.
    bool cerradoVisible() const { return !c<QLabel>("lbl_Cerrado")->isHidden(); }

    // Waits for the window to be active, because the tests go on to read the focused widget and to
    // send keys and shortcuts, which depend on an active window. False means the wait ran out.
    bool mostrar()
    {
        w->show();
        return QTest::qWaitForWindowActive(w.get());
    }
    // The user picks an item of a list, as with the mouse.
    bool elegir(const char* lista, const QString& texto) const
    {
        // A text that is not in the list gives -1 and false, leaving the selection as it was, so
        // the caller's QVERIFY stops the test there.
        QComboBox* l = c<QComboBox>(lista);
        const int i = l->findText(texto);
        if (i < 0)
            return false;
        l->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is emitted by hand to run the code bound to it.
        emit l->activated(i);
        return true;
    }
    // Chooses from the widest list to the narrowest; the && stops at the first list that lacks its
    // text. The default name is the one shown for kIps1, the institution that owns the rows the
    // tests insert.
    bool institucion(const QString& nombre = QStringLiteral("HOSPITAL UNO")) const
    {
        return elegir("cmbDepto", QStringLiteral("ANTIOQUIA")) && elegir("cmbMpio", QStringLiteral("MEDELLIN")) &&
               elegir("cmbIPS", nombre);
    }
    // Types year and month and leaves the month box with Enter. The month box is
    // emptied first, as leaving the year box loads the month the boxes hold.
    void periodo(const QString& a, const QString& m) const
    {
        t("txtMes")->clear();
        escribir(t("txtAno"), a);
        // A year shorter than four characters gets the focus moved to the month box by hand. The
        // callers here pass four digits, such as 2014, and skip this step.
        if (a.size() < 4)
            t("txtMes")->setFocus();
        escribir(t("txtMes"), m);
        enter(w.get());
    }
    // Gives one string per row with its first seven columns joined by commas, such as
    // "ANTIPOLIO,0,5,0,0,0,5". A cell without an item yields an empty text, so the later columns
    // keep their position. Columns 7 and 8, hidden in the window, are left out.
    QStringList celdas() const
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i) {
            QStringList f;
            for (int j = 0; j < 7; ++j)
                f << (grid()->item(i, j) ? grid()->item(i, j)->text() : QString());
            r << f.join(u',');
        }
        return r;
    }
    // Joins the six column totals and then the two sums, in the order of the grid columns. With a
    // carried balance of 10, 5 entered and 3 applied it reads "10,5,0,3,0,12,15,15": 10+5 on one
    // side and 3+12 on the other.
    QString totales() const
    {
        QStringList r;
        for (const char* n : {"txtUno", "txtDos", "txtTres", "txtCuatro", "txtCinco", "txtSeis", "txt_SaldoAnt",
                              "txt_SaldoAct"})
            r << t(n)->text();
        return r.join(u',');
    }
};

// Has neither WHERE nor ORDER BY, so it names a definite line only while the log holds one at
// most, as in the tests that use it. With no line the text is empty, which cierre_periodo takes as
// proof that nothing was logged.
QString registroBitacora()
{
    return gConexion.escalar(QStringLiteral("SELECT strDescripcion FROM tblTransacciones_Usrs")).toString();
}

}  // namespace

// In a test that took VK_DATOS_MOTORES: the test data on that engine, or a skip.
#define VK_ABRIR_CIERRE()                                                \
    QFETCH(char, motor);                                                 \
    if (motor == vk::kMotorServidor && !vk::prueba::hayServidorPrueba()) \
        QSKIP("VAKELOR_TEST_PG no está definido");                       \
    QVERIFY(abrir(motor))

// Qt Test runs init, the test and cleanup once for each data row, and the matching _data slot
// supplies the rows. Tests share this object and the globals behind the session and the date, so
// each one opens its own data and init resets the rest.
class TstFrmCierreMes : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Opens the database on the given engine and adds the base data plus one lot for each of two
    // biologicals, B1 with L1 and B2 with L2. The first failure returns false. There is no syringe
    // lot here; revision adds its own.
    bool abrir(char motor)
    {
        if (!bd.abrir(motor) || !datosBase())
            return false;
        return lote(kIps1, "B1", "L1", "O") && lote(kIps1, "B2", "L2", "O");
    }

private slots:
    // Fixes today as 15 June 2015, so that "later than the current month" has the same meaning on
    // any day the tests run. The default session must be one that may undo a closing, since
    // deshacer_por_teclado relies on it; tests that need another user call sesion again before
    // building the window.
    void init()
    {
        Err().limpiar();
        sesion();
        // A global that outlives the window: without this an institution chosen in one test would
        // still be set in the next.
        gCodIPSCierre.clear();
        CierreMes::establecerFechaActual(QDate(2015, 6, 15));
    }
    // Replaces the fixed date with a null one, so that a day set by a test does not outlast it.
    void cleanup()
    {
        gConexion.cerrar();
        CierreMes::establecerFechaActual(QDate());
    }

    // The caso column is no label: mes_propuesto reads it to decide which summaries to insert and
    // whether to click another option afterwards. periodo is what the two boxes must end up
    // showing, as year/month.
    void mes_propuesto_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("cerrado");
        const QString nada = QStringLiteral("No tiene movimientos de insumos pendientes para cerrar.");
        const QString cargando = QStringLiteral("Cargando información del movimiento de insumos\ndel año y el mes con "
                                                "el que debe iniciar el proceso de cierre.");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // A one-character array with the engine's code, put before the row names so that the
            // same case has a different name on each engine.
            const QByteArray p(1, m);
            QTest::newRow(p + " nunca cerrado: el mes del primer movimiento")
                << m << "nunca" << "2014/03" << QStringList{} << false;
            // April has no movement of its own, since the test inserts them in March and May only;
            // it is proposed just because March is closed.
            QTest::newRow(p + " el mes siguiente al ultimo cerrado") << m << "marzo" << "2014/04" << QStringList{} << false;
            // Nothing is left after May, so the boxes stay on that closed month and the closed
            // label shows.
            QTest::newRow(p + " el ultimo cerrado es el del ultimo movimiento")
                << m << "todo" << "2014/05" << QStringList{nada} << true;
            // The step after month 12 is month 1 of the next year, not month 13. The pending
            // movement is of February, yet January is proposed, as no month may be skipped.
            QTest::newRow(p + " diciembre cerrado y movimientos del año siguiente")
                << m << "diciembre" << "2015/01" << QStringList{cargando} << false;
            // The boxes keep the month of the latest movement.
            QTest::newRow(p + " mes abierto posterior al actual")
                << m << "futuro" << "2015/02" << QStringList{cargando, nada} << false;
            // In this case and the next the month was found for the official biologicals first;
            // switching the option empties the grid but leaves 2014/03 in the boxes.
            QTest::newRow(p + " sin jeringas") << m << "jeringas" << "2014/03"
                                               << QStringList{"No existen registros de movimiento de Jeringas OFICIALES"}
                                               << false;
            QTest::newRow(p + " sin biologicos no oficiales")
                << m << "no oficial" << "2014/03"
                << QStringList{"No existen registros de movimiento de Biológicos NO OFICIALES"} << false;
        }
    }
    void mes_propuesto()
    {
        QFETCH(char, motor);
        QFETCH(QString, caso);
        QFETCH(QString, periodo);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, cerrado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5) && mov(kIps1, "B1", "L1", "O", "2014/05/02", "E+", 5));
        if (caso == QLatin1String("marzo") || caso == QLatin1String("todo")) {
            // The six figures run from the carried balance to the final one, in the order of the
            // grid columns. The last flag marks the month as closed.
            QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
        }
        if (caso == QLatin1String("todo")) {
            QVERIFY(resumen("B", kIps1, 2014, 4, "B1", "O", {5, 0, 0, 0, 0, 5}, true, true));
            QVERIFY(resumen("B", kIps1, 2014, 5, "B1", "O", {5, 5, 0, 0, 0, 10}, true, true));
        }
        if (caso == QLatin1String("diciembre") || caso == QLatin1String("futuro")) {
            // Closed up to December 2014 (or to June 2015), the carried month open.
            const bool futuro = caso == QLatin1String("futuro");
            QVERIFY(mov(kIps1, "B1", "L1", "O", "2015/02/02", "E+", 5));
            // With June 2015 closed the open month is July, one past the fixed date of 15 June
            // 2015, so there is nothing that may be closed yet.
            QVERIFY(resumen("B", kIps1, futuro ? 2015 : 2014, futuro ? 6 : 12, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
            QVERIFY(resumen("B", kIps1, 2015, futuro ? 7 : 1, "B1", "O", {5, 0, 0, 0, 0, 5}, true, false));
        }
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        // These cases start like "nunca", with March proposed. The messages are cleared after that
        // check so that only those caused by the click are compared.
        if (caso == QLatin1String("jeringas") || caso == QLatin1String("no oficial")) {
            QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/03"));
            m.limpiar();
            clic(v.c<QRadioButton>(caso == QLatin1String("jeringas") ? "optInsumo_1" : "optSector_1"));
            QCOMPARE(v.grid()->rowCount(), 0);
        }
        QCOMPARE(v.ano() + "/" + v.mes(), periodo);
        QCOMPARE(m.textos(), mensajes);
        QCOMPARE(v.cerradoVisible(), cerrado);
        if (caso == QLatin1String("futuro"))
            QCOMPARE(v.grid()->rowCount(), 0);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void sin_prestadora_data() { VK_DATOS_MOTORES(); }
    void sin_prestadora()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        // Set before the window is built: had the window gone on using this old code, the click
        // below would find an institution and the message would not appear.
        gCodIPSCierre = kIps1;  // left by an earlier opening
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        clic(v.c<QRadioButton>("optInsumo_1"));
        QCOMPARE(m.textos(), QStringList{"Seleccione la prestadora"});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // After the refusal the focus goes to the list the user has to fill in.
        QCOMPARE(v.c<QComboBox>("cmbIPS"), QApplication::focusWidget());
    }

    // Opening runs the database's clean-up procedures of the movement summaries:
    // they succeed and take no row, not even rows in zero or of month 0.
    void limpieza_al_abrir_data() { VK_DATOS_MOTORES(); }
    // Inserts the rows a clean-up might be tempted to delete, then compares the whole database
    // before and after the window opens.
    void limpieza_al_abrir()
    {
        VK_ABRIR_CIERRE();
        // Checked first, because unchanged tables would also be the result if there were no
        // procedure to run. The name is passed to QVERIFY2 so a failure tells which one is absent.
        for (const char* sp : {"sp_EliminarRegsInconsistentes_MvtoBiol", "sp_EliminarRegsInconsistentes_MvtoJer"})
            QVERIFY2(procedimientos::existeProcedimiento(QString::fromLatin1(sp)), sp);
        QVERIFY(resumen("B", kIps1, 2015, 4, "B1", "O", {0, 0, 0, 0, 0, 0}, true, true));
        QVERIFY(resumen("B", kIps1, 2015, 0, "B2", "O", {5, 1, 0, 1, 0, 5}, true, false));
        QVERIFY(resumen("J", kIps1, 2015, 4, "J1", "O", {0, 0, 0, 0, 0, 0}, false, false));
        // Taken after the rows are inserted and before the window is built, so any difference
        // comes from the opening alone.
        const QStringList antes = instantaneaTodo();
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(instantaneaTodo(), antes);
    }

    // The month box pads, refuses and loads, through the keyboard.
    void caja_mes_data()
    {
        // queda is the text left in the month box and mensaje the only message expected; an empty
        // mensaje means the month is accepted and loaded.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " un digito") << m << "2014" << "3" << "03" << "";
            QTest::newRow(p + " cero") << m << "2014" << "00" << "00" << "El mes debe estar entre 1 y 12";
            QTest::newRow(p + " trece") << m << "2014" << "13" << "13" << "El mes debe estar entre 1 y 12";
            QTest::newRow(p + " posterior en el año actual") << m << "2015" << "07" << "07" << "El Mes no debe ser mayor al actual";
            // Month 1 is below the current 6, yet 2016/01 is later than 2015/06: the year has to
            // count in the comparison, not just the month number.
            QTest::newRow(p + " posterior en un año siguiente") << m << "2016" << "01" << "01" << "El Mes no debe ser mayor al actual";
            // June 2015 is not later than the fixed date, so it passes the range checks and fails
            // only for lack of rows. In that case the month box is emptied.
            QTest::newRow(p + " el actual") << m << "2015" << "06" << "" << "No existen registros en el mes seleccionado";
        }
    }
    // Starts from the proposed 2014/03, types the period of the row and checks one of three
    // outcomes: refused, loaded, or valid but without records.
    void caja_mes()
    {
        QFETCH(char, motor);
        QFETCH(QString, ano);
        QFETCH(QString, escrito);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/03"));
        // Emptied before the messages are cleared, so that the list compared below holds only what
        // typing the period brings.
        v.t("txtMes")->setText(QString());
        m.limpiar();
        v.periodo(ano, escrito);
        QCOMPARE(v.mes(), queda);
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        // The three refusals begin with "El" and leave the focus in the month box for another try.
        // "No existen registros..." falls to the last branch, where the focus goes back to the
        // year.
        if (mensaje.startsWith(QLatin1String("El"))) {
            QCOMPARE(QApplication::focusWidget(), v.t("txtMes"));
            QCOMPARE(v.grid()->rowCount(), 0);
            QVERIFY(!v.b("cmdAceptar")->isEnabled());
        } else if (mensaje.isEmpty()) {
            // No earlier month is stored, so the carried balance is 0 and the 5 entered give
            // 0+5=5.
            QCOMPARE(v.celdas(), QStringList{"ANTIPOLIO,0,5,0,0,0,5"});
            QVERIFY(v.b("cmdAceptar")->isEnabled());
        } else {
            QCOMPARE(QApplication::focusWidget(), v.t("txtAno"));
            QVERIFY(!v.b("cmdAceptar")->isEnabled());
        }
    }

    void mes_anterior_abierto_data() { VK_DATOS_MOTORES(); }
    // February is the first month with movements and is still open, so asking for March must be
    // refused with nothing drawn: no rows, no totals and no closing.
    void mes_anterior_abierto()
    {
        VK_ABRIR_CIERRE();
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/02/05", "E+", 5) && mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/02"));
        m.limpiar();
        v.periodo("2014", "3");
        QCOMPARE(m.textos(), QStringList{"No ha cerrado el mes anterior. verifique"});
        QCOMPARE(v.grid()->rowCount(), 0);
        QVERIFY(!v.b("cmdAceptar")->isEnabled());
        QVERIFY(v.t("txtUno")->isHidden());
        QVERIFY(v.t("txt_SaldoAnt")->isHidden());
    }

    // The review of an open month: carried and recomputed balances, totals, the
    // marks of a negative balance, and whether the month may be closed.
    void revision_data()
    {
        // tipo is "B" for biologicals or "J" for syringes, and also picks the product and lot
        // used; negativo adds a second product that is applied without ever having entered.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("negativo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " todo cuadra") << m << "B" << false;
            QTest::newRow(p + " un saldo negativo") << m << "B" << true;
            QTest::newRow(p + " jeringas") << m << "J" << false;
        }
    }
    void revision()
    {
        QFETCH(char, motor);
        QFETCH(QString, tipo);
        QFETCH(bool, negativo);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        const bool jer = tipo == QLatin1String("J");
        const QString p1 = jer ? QStringLiteral("J1") : QStringLiteral("B1");
        // Only the syringe case needs this lot, as abrir creates those of the biologicals alone;
        // for "B" the condition is true without inserting.
        QVERIFY(!jer || lote(kIps1, "J1", "LJ", "O"));
        const QString l1 = jer ? QStringLiteral("LJ") : QStringLiteral("L1");
        // February closed with 10 of the first product; in March 5 enter and 3 are applied.
        QVERIFY(resumen(tipo, kIps1, 2014, 2, p1, "O", {0, 10, 0, 0, 0, 10}, true, true));
        QVERIFY(mov(kIps1, p1, l1, "O", "2014/03/05", "E+", 5) && mov(kIps1, p1, l1, "O", "2014/03/06", "A+", 3));
        // The second product has no February summary, so it starts from 0 and ends the month at
        // 0-4=-4.
        if (negativo)
            QVERIFY(mov(kIps1, "B2", "L2", "O", "2014/03/07", "A+", 4));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        // Clicked before an institution is chosen, which brings up the request to select one, as
        // in sin_prestadora; the clearing that follows drops that message.
        if (jer)
            clic(v.c<QRadioButton>("optInsumo_1"));
        m.limpiar();
        QVERIFY(v.institucion());
        QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/03"));
        QVERIFY(m.vistos().isEmpty());
        auto* g = v.grid();
        QCOMPARE(g->horizontalHeaderItem(0)->text(), jer ? QStringLiteral("Jeringa") : QStringLiteral("Biológico"));
        QCOMPARE(g->horizontalHeaderItem(4)->text(), jer ? QStringLiteral("Utilizadas") : QStringLiteral("Aplicadas"));
        QVERIFY(g->isColumnHidden(7) && g->isColumnHidden(8));
        const QString nombre = jer ? QStringLiteral("JERINGA 1 ML") : QStringLiteral("ANTIPOLIO");
        // The final balance is recomputed from the movements: 10 carried + 5 entered - 3 applied =
        // 12.
        QStringList esperadas{nombre + ",10,5,0,3,0,12"};
        if (negativo)
            esperadas << "TRIPLE VIRAL,0,0,0,4,0,-4";
        QCOMPARE(v.celdas(), esperadas);
        // With the negative row the applied total is 3+4=7 and the final one 12-4=8. The sums
        // still match, 10+5=15 and 7+8=15, so comparing them cannot reveal a product below zero.
        QCOMPARE(v.totales(), negativo ? QStringLiteral("10,5,0,7,0,8,15,15") : QStringLiteral("10,5,0,3,0,12,15,15"));
        for (int i = 0; i < g->rowCount(); ++i) {
            QVERIFY(g->item(i, 6)->font().bold());
            // Row 1 exists only in the negative case and is the product at -4; the other balances
            // stay black.
            QCOMPARE(g->item(i, 6)->foreground().color(), i == 1 ? kRojo : QColor(Qt::black));
        }
        // The two sums agree: blue, even with a negative balance.
        QCOMPARE(v.t("txt_SaldoAnt")->palette().color(QPalette::Text), kAzul);
        QCOMPARE(v.t("txt_SaldoAct")->palette().color(QPalette::Text), kAzul);
        QVERIFY(!v.t("txtUno")->isHidden() && !v.c<QLabel>("lbl_Parte1")->isHidden());
        // One product below zero is enough to block the closing, although the two sums agree.
        QCOMPARE(v.b("cmdAceptar")->isEnabled(), !negativo);
        QVERIFY(!v.b("cmdDeshacer")->isEnabled());
        QVERIFY(!v.cerradoVisible());
    }

    // A closed month is shown as stored; its undo is for the superuser and
    // administrators while the next month is open.
    void mes_cerrado_data()
    {
        // deshacer is the expected state of the undo button: true when admin or super is set and
        // siguienteCerrado is not.
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("super");
        QTest::addColumn<bool>("siguienteCerrado");
        QTest::addColumn<bool>("deshacer");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " administrador") << m << true << false << false << true;
            QTest::newRow(p + " superusuario") << m << false << true << false << true;
            QTest::newRow(p + " operador") << m << false << false << false << false;
            QTest::newRow(p + " siguiente mes cerrado") << m << true << false << true << false;
        }
    }
    void mes_cerrado()
    {
        QFETCH(char, motor);
        QFETCH(bool, admin);
        QFETCH(bool, super);
        QFETCH(bool, siguienteCerrado);
        QFETCH(bool, deshacer);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        // Replaces the session set by init, and must come before the window is built for the
        // user's rights to count.
        sesion(QStringLiteral("ANA"), admin, super);
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/11/05", "E+", 5));
        // December stored with figures that do not add up: shown as they are.
        QVERIFY(resumen("B", kIps1, 2014, 11, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
        // 5+1 would give 6, while 9 is stored. A review that recomputed closed months would show 6
        // and fail the comparison below.
        QVERIFY(resumen("B", kIps1, 2014, 12, "B1", "O", {5, 1, 0, 0, 0, 9}, true, true));
        QVERIFY(resumen("B", kIps1, 2015, 1, "B1", "O", {9, 0, 0, 0, 0, 9}, true, siguienteCerrado));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        // Choosing the institution loads a proposed month and may report on it; only the messages
        // of the period typed next matter here.
        m.limpiar();
        v.periodo("2014", "12");
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(v.celdas(), QStringList{"ANTIPOLIO,5,1,0,0,0,9"});
        QVERIFY(v.cerradoVisible());
        // The totals belong to the review of an open month and are hidden for a closed one.
        QVERIFY(v.t("txtUno")->isHidden() && v.t("txt_SaldoAct")->isHidden());
        QVERIFY(!v.b("cmdAceptar")->isEnabled());
        QCOMPARE(v.b("cmdDeshacer")->isEnabled(), deshacer);
    }

    // The whole closing through its shortcut: the questions, the rows closed and
    // carried, the log line, and the window moved on to the next month.
    void cierre_por_teclado_data() { VK_DATOS_MOTORES(); }
    // Goes through the shortcut twice: answering No must leave the month open, and answering Yes
    // closes it.
    void cierre_por_teclado()
    {
        VK_ABRIR_CIERRE();
        // Moves today to 10 April 2014, so March is over and the closing asks only its usual
        // question, without the warning about an unfinished month.
        CierreMes::establecerFechaActual(QDate(2014, 4, 10));
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5) && mov(kIps1, "B1", "L1", "O", "2014/04/02", "A+", 1));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/03"));
        QVERIFY(v.b("cmdAceptar")->isEnabled());
        m.limpiar();
        // The answer is queued before the shortcut, since the question appears and is resolved
        // while the shortcut is being handled.
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_R);
        QCOMPARE(m.textos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Tenga en cuenta que después de cerrado el mes")));
        QCOMPARE(m.ultimo()->botones, Botones::SiNo);
        // The flag is bound as a parameter, which keeps the same SQL text for both engines.
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumen_MoviXBiol WHERE logCerrado = ?", {true}), 0);

        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_R);
        // Skips the question, already checked in the first round, and leaves the notice that
        // follows it.
        QCOMPARE(m.textos().mid(1), QStringList{"Cierre de mes exitoso"});
        QCOMPARE(m.vistos().at(1).icono, Icono::Informacion);
        QCOMPARE(registroBitacora(), QStringLiteral("REALIZO CIERRE DE MES 2014-03"));
        // April's stored balance is written by its own closing; the review shows it recomputed.
        QCOMPARE(filas(), QStringList({kIps1 + "|2014/3|B1|O|0,5,0,0,0,5|A|C", kIps1 + "|2014/4|B1|O|5,0,0,1,0,5|A|-"}));
        // On to April, rebuilt from its movements.
        QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/04"));
        // The review takes the application of 2 April into account, 5-1=4, while the stored row
        // still says 5.
        QCOMPARE(v.celdas(), QStringList{"ANTIPOLIO,5,0,0,1,0,4"});
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The checks of the period at the moment of closing: the boxes are read as
    // they are, even when the month box was never left.
    void cierre_periodo_data()
    {
        // primero is only the beginning of the first message expected, as the full question goes
        // on after it; mesEscrito, when not empty, replaces the month in the box.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("mesEscrito");
        QTest::addColumn<QString>("primero");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            const QString final = QStringLiteral("Tenga en cuenta que después de cerrado el mes");
            const QString noTermina = QStringLiteral("Tenga en cuenta que el mes que está intentando cerrar, aun no ha terminado, \nCerrarlo de todas maneras ?");
            // 2024 has a 29 February, so on the 28th one day is left and the unfinished month
            // warning comes first. The next two rows are the last day of February in a leap and in
            // a common year, where it must not appear.
            QTest::newRow(p + " febrero bisiesto, dia 28") << m << QDate(2024, 2, 28) << "" << noTermina;
            QTest::newRow(p + " febrero bisiesto, dia 29") << m << QDate(2024, 2, 29) << "" << final;
            QTest::newRow(p + " febrero comun, dia 28") << m << QDate(2023, 2, 28) << "" << final;
            QTest::newRow(p + " mes posterior sin salir de la caja")
                << m << QDate(2024, 2, 28) << "03" << "El Período que esta intentando cerrar es posterior al período actual";
        }
    }
    void cierre_periodo()
    {
        QFETCH(char, motor);
        QFETCH(QDate, hoy);
        QFETCH(QString, mesEscrito);
        QFETCH(QString, primero);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        CierreMes::establecerFechaActual(hoy);
        // The 01 is copied as it stands by the date format, giving the first day of the month of
        // hoy, such as 2024/02/01. Being the only movement, it makes February the proposed month.
        QVERIFY(mov(kIps1, "B1", "L1", "O", hoy.toString("yyyy/MM/01"), "E+", 5));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        QCOMPARE(v.mes(), QStringLiteral("02"));
        QVERIFY(v.b("cmdAceptar")->isEnabled());
        // Typed with no Enter after it, so the button is still enabled from the review of February
        // when the shortcut is pressed.
        if (!mesEscrito.isEmpty())
            escribir(v.t("txtMes"), mesEscrito);
        m.limpiar();
        const QStringList antes = instantaneaTodo();
        // No is the answer to whichever question comes up, so none of the rows gets as far as
        // closing, and the snapshot and the log must stay as they were.
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_R);
        QVERIFY(!m.textos().isEmpty());
        QVERIFY2(m.textos().first().startsWith(primero), qPrintable(m.textos().first()));
        if (!mesEscrito.isEmpty()) {
            QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
            QCOMPARE(QApplication::focusWidget(), v.t("txtMes"));
        }
        QCOMPARE(instantaneaTodo(), antes);
        QVERIFY(registroBitacora().isEmpty());
    }

    void deshacer_por_teclado_data() { VK_DATOS_MOTORES(); }
    // Undoes March while April is only carried and still open, the state in which a single undo is
    // allowed.
    void deshacer_por_teclado()
    {
        VK_ABRIR_CIERRE();
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5));
        QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
        QVERIFY(resumen("B", kIps1, 2014, 4, "B1", "O", {5, 0, 0, 0, 0, 5}, true, false));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        // The window proposes April, the month after the last closed one, so the test has to go
        // back to March to reach its undo.
        v.periodo("2014", "3");
        QVERIFY(v.b("cmdDeshacer")->isEnabled());
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_D);
        QCOMPARE(m.textos(), QStringList({"Está seguro de deshacer el cierre del mes 2014/03?", "Transacción exitosa"}));
        QCOMPARE(registroBitacora(), QStringLiteral("DESHIZO CIERRE DE MES 2014-03"));
        // March keeps its figures and loses only the closed mark. The April row is gone, as it was
        // just the balance carried by the closing now undone.
        QCOMPARE(filas(), QStringList{kIps1 + "|2014/3|B1|O|0,5,0,0,0,5|A|-"});
        // The undone month is not reloaded: the year remains, and the empty month box takes the
        // focus for the next period.
        QVERIFY(v.mes().isEmpty());
        QCOMPARE(QApplication::focusWidget(), v.t("txtMes"));
        QVERIFY(!v.b("cmdDeshacer")->isEnabled());
        QVERIFY(!v.cerradoVisible());
        QCOMPARE(v.grid()->rowCount(), 0);
    }

    // Only the institution's built-in account sees the undo of every closing.
    void deshacer_todos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("cuentaInstitucion");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(QByteArray(1, m) + " cuenta de la institucion") << m << true;
            QTest::newRow(QByteArray(1, m) + " otro administrador") << m << false;
        }
    }
    void deshacer_todos()
    {
        QFETCH(char, motor);
        QFETCH(bool, cuentaInstitucion);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        // Only the name differs between the two cases; the other arguments of the session stay at
        // their defaults, so the name alone decides whether the button shows.
        sesion(cuentaInstitucion ? nombreCuentaInstitucion() : QStringLiteral("ANA"));
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5));
        QVERIFY(resumen("B", kIps1, 2014, 3, "B1", "O", {0, 5, 0, 0, 0, 5}, true, true));
        QVERIFY(resumen("B", kIps1, 2014, 4, "B1", "O", {5, 0, 0, 0, 0, 5}, true, true));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QCOMPARE(!v.b("cmdDeshacerTodo")->isHidden(), cuentaInstitucion);
        // With the button hidden there is nothing more to try for this user.
        if (!cuentaInstitucion)
            return;
        // The only answer queued in this test. The first press stops at the missing department
        // without asking anything, so the Yes serves the confirmation of the second press.
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_O);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el departamento"});
        QVERIFY(v.institucion());
        m.limpiar();
        atajo(v.w.get(), Qt::Key_O);
        QCOMPARE(m.textos(), QStringList({"¿ Está seguro de deshacer todos los cierres ?", "Transacción exitosa"}));
        // Both months are reopened and both rows stay with their figures. April survives here,
        // unlike in deshacer_por_teclado, because it had been closed itself and was not just a
        // carried row.
        QCOMPARE(filas(), QStringList({kIps1 + "|2014/3|B1|O|0,5,0,0,0,5|A|-", kIps1 + "|2014/4|B1|O|5,0,0,0,0,5|A|-"}));
        // The space at the end is part of the stored text.
        QCOMPARE(registroBitacora(), QStringLiteral("DESHIZO TODOS LOS CIERRES "));
        QCOMPARE(v.grid()->rowCount(), 0);
    }

    // A user bound to an institution finds it chosen and fixed, and its month loaded.
    void usuario_de_institucion_data() { VK_DATOS_MOTORES(); }
    // The window is never shown: choosing the institution, locking the lists and loading the month
    // must all be done by the time it is constructed.
    void usuario_de_institucion()
    {
        VK_ABRIR_CIERRE();
        // The fourth argument binds the user to the institution, with neither administrator nor
        // superuser rights. It has to precede the window, which reads the session while being
        // built.
        sesion(QStringLiteral("ANA"), false, false, kIps1);
        QVERIFY(mov(kIps1, "B1", "L1", "O", "2014/03/05", "E+", 5));
        MensajesGuionados m;
        Ventana v;
        for (const char* l : {"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS"})
            QVERIFY2(!v.c<QComboBox>(l)->isEnabled(), l);
        QCOMPARE(v.c<QComboBox>("cmbIPS")->currentText(), QStringLiteral("HOSPITAL UNO"));
        // init left this global empty, so the value can only come from the window.
        QCOMPARE(gCodIPSCierre, kIps1);
        QCOMPARE(v.ano() + "/" + v.mes(), QStringLiteral("2014/03"));
        QCOMPARE(v.celdas(), QStringList{"ANTIPOLIO,0,5,0,0,0,5"});
        QVERIFY(v.b("cmdDeshacerTodo")->isHidden());
        QVERIFY(m.vistos().isEmpty());
    }
};

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmCierreMes)
#include "tst_frmCierreMes.moc"
