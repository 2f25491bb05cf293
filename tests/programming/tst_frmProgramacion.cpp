// The population and programming window: opening, the population grids and their
// storage with the copy into the programming, the programming grids, their typing
// and storage, and the sets of two regimes of one insurer.
#include "BaseDatosPrueba.h"
#include "FixturaProgramacion.h"
#include "GridProgramacion.h"
#include "MensajesGuionados.h"
#include "ModProgramacion.h"
#include "VentanaPrueba.h"
#include "frmProgramacion.h"

#include <QAction>
#include <QAbstractItemView>
#include <QTabBar>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// Age n sits in row n + 1: age 30 is row 31 and age 100, the last, is row 101, which makes the 102
// rows the tests expect.
constexpr int kFilaEdad0 = 1;  // the grid's row of age 0 (row 0 holds the totals)

// Gives the caller a shown window that owns nothing outside the returned pointer. Typing in these
// tests goes to whichever widget has the focus, and a widget gets the application's focus when its
// window is active, hence the wait. A window that does not become active leaves just a warning
// here, so later focus checks are where the trouble shows.
std::unique_ptr<frmProgramacion> abrir()
{
    auto w = std::make_unique<frmProgramacion>();
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("la ventana no quedó activa");
    return w;
}

// Follows the order a user would: department, municipality, year. Each LostFocus handler is called
// by hand right after its own value is set, because the window reacts to leaving a field; the
// municipality list in particular is filled when the department is left, so the second choice
// finds nothing if the first handler is skipped.
void elegirLugar(frmProgramacion& w, const QString& mpio = QStringLiteral("MEDELLIN"),
                 const QString& ano = QStringLiteral("2020"))
{
    elegir(control<QComboBox>(&w, QStringLiteral("cmbDeptos")), QStringLiteral("ANTIOQUIA"));
    w.cmbDeptos_LostFocus();
    elegir(control<QComboBox>(&w, QStringLiteral("cmbMpios")), mpio);
    w.cmbMpios_LostFocus();
    // The year goes last, so its handler runs with the place already known and can bring the
    // population grid. A value such as "201" makes this same call show the error about four
    // digits, which some tests rely on.
    escribir(control<QLineEdit>(&w, QStringLiteral("txtAño")), ano);
    w.txtAno_LostFocus();
}

// The window with the test place and year chosen.
std::unique_ptr<frmProgramacion> abrirEnLugar()
{
    auto w = abrir();
    elegirLugar(*w);
    return w;
}

// The official programming tab with `vacuna` chosen: its grid.
QTableWidget* programacionOficial(frmProgramacion& w, const QString& vacuna)
{
    // Tab 2 holds the official programming and tab 3 the affiliated one. The tab is brought
    // forward before the vaccine is chosen, since typing into the grid later needs it visible to
    // take the focus.
    control<QTabWidget>(&w, QStringLiteral("tabProgramacion"))->setCurrentIndex(2);
    elegir(control<QComboBox>(&w, QStringLiteral("cmbVacs")), vacuna);
    w.cmbVacs_LostFocus();
    return control<QTableWidget>(&w, QStringLiteral("grdProg_O"));
}

// Types a figure into a cell the way a user does: a digit on the cell, the rest
// in the box that opens, Enter.
void digitar(QTableWidget* g, int fila, int columna, const QString& cifra)
{
    // For "120" the "1" goes to the grid, which opens the edit box and hands it the focus; "20"
    // then goes to the box, and Enter puts the figure in the cell and moves the current cell on. A
    // caller that needs the same cell again has to select it again.
    g->setFocus();
    g->setCurrentCell(fila, columna);
    QTest::keyClicks(g, cifra.left(1));
    // The box is reached through the focus and not by name, so the same helper serves the
    // population grids and the programming grids, whose boxes differ. It has to be read after the
    // first key, when the box has taken the focus from the grid.
    QWidget* caja = QApplication::focusWidget();
    if (cifra.size() > 1)
        QTest::keyClicks(caja, cifra.mid(1));
    QTest::keyClick(caja, Qt::Key_Return);
}

// Row first, then column. Row 0 gives the totals in both the population and the programming grids.
QString celda(QTableWidget* g, int f, int c)
{
    return textoCeldaProg(g, f, c);
}

// The window keeps two separate pairs of regime and insurer, one for the population and one for
// the programming, whose controls differ by the suffix "_P". With `programacion` false the
// population pair is set and the other is left as it was, so a test that moves from one part to
// the other has to call this twice.
void elegirAfiliado(frmProgramacion& w, const QString& regimen, const QString& eps, bool programacion)
{
    const QString s = programacion ? QStringLiteral("_P") : QString();
    elegir(control<QComboBox>(&w, QStringLiteral("cmbRegimen") + s), regimen);
    // The regime's handler runs before the insurer is chosen. A set is identified by both values,
    // and changing the order would pick the insurer under the former regime.
    programacion ? w.cmbRegimen_P_LostFocus() : w.cmbRegimen_LostFocus();
    elegir(control<QComboBox>(&w, QStringLiteral("cmbEPS") + s), eps);
    programacion ? w.cmbEPS_P_LostFocus() : w.cmbEPS_LostFocus();
}

}  // namespace

// Qt Test runs each private slot as a test, except the "_data" ones, which supply rows, and
// cleanupTestCase. The tests share no window or data: each one declares its database, then the
// scripted messages, then the window. C++ destroys locals in reverse, so the window goes first,
// while the database and the message script it may use still exist. Keep that order in new tests.
class TstFrmProgramacion : public QObject {
    Q_OBJECT

private slots:
    // Runs once, after the last test. The connection is a global used by the tests and not a local
    // of any of them, so it is closed here.
    void cleanupTestCase() { gConexion.cerrar(); }

    // Nothing is chosen or typed after opening, so each value compared is a default. The
    // department has no selection (-1), while regime and insurer do start with one.
    void apertura()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir();
        QCOMPARE(w->windowTitle(), QStringLiteral("Programación"));
        QCOMPARE(control<QTabWidget>(w.get(), "tabProgramacion")->currentIndex(), 0);
        QCOMPARE(control<QComboBox>(w.get(), "cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(control<QComboBox>(w.get(), "cmbDeptos")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(w.get(), "cmbRegimen")->currentText(), QStringLiteral("OTRO"));
        QCOMPARE(control<QComboBox>(w.get(), "cmbRegimen_P")->currentText(), QStringLiteral("OTRO"));
        QCOMPARE(control<QComboBox>(w.get(), "cmbEPS")->currentText(), QStringLiteral("SIN DATO"));
        QCOMPARE(control<QComboBox>(w.get(), "cmbEPS_P")->currentText(), QStringLiteral("SIN DATO"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtGestantes")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtGestantes_Afi")->text(), QStringLiteral("0"));
        // The codes behind the names shown are taken at once.
        QCOMPARE(w->regimenPoblacion(), QStringLiteral("5"));
        // "5" and "EPS000" are the codes under which the official population and programming are
        // stored in the tests below, so their hand-written INSERTs have to use the same pair for
        // the window to find the rows.
        QCOMPARE(w->adminPoblacion(), QStringLiteral("EPS000"));
        QCOMPARE(w->regimenProgramacion(), QStringLiteral("5"));
        QCOMPARE(w->adminProgramacion(), QStringLiteral("EPS000"));
        // The import is present and waits for the flat-file exchange.
        QAction* impo = w->findChild<QAction*>(QStringLiteral("mnuImpo"));
        QVERIFY(impo);
        QCOMPARE(impo->text(), QStringLiteral("&Importar población"));
        QVERIFY(!impo->isEnabled());
        // The affiliated population grid is laid out (101 ages and the totals row), the official one is not.
        QCOMPARE(control<QTableWidget>(w.get(), "grdPoblacion_A")->rowCount(), 102);
        QCOMPARE(control<QTableWidget>(w.get(), "grdPoblacion_O")->rowCount(), 0);
        for (const char* b : {"cmdGrabar", "cmdGrabar_Afi", "cmdGrabar_Vac", "cmdGrabar_Prog_A"})
            QVERIFY2(control<QPushButton>(w.get(), b)->isEnabled(), b);
        // Opening with no place or year is a normal state and must not raise a message.
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A profile's rights decide each tab's buttons at opening.
    void derechos()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('07', 'P')")));
        // The two processes may already be in the catalogue, so each is added when the count is 0;
        // a blind INSERT could collide with the existing row.
        for (const char* proceso : {"01060300000000", "01060400000000"})
            if (contar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos WHERE strCodProceso = ?"), {proceso}) == 0)
                QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso) VALUES (?, ?)"),
                                 {proceso, "Programación"}));
        // The profile receives rights on the first process alone. The second one exists in the
        // catalogue but has no row for profile 07, which is the case of a right not granted.
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, "
                                        "logActualizar, logEliminar) VALUES (?, ?, ?, ?, ?)"),
                         {"07", "01060300000000", true, true, true}));
        // Both globals have to be set before the window is built, because the rights are applied
        // as it opens. A super user would not show the effect of the profile.
        gSuperUsuario = false;
        gCodPerfil = QStringLiteral("07");
        MensajesGuionados mensajes;
        auto w = abrir();
        QVERIFY(control<QPushButton>(w.get(), "cmdGrabar_Vac")->isEnabled());
        QVERIFY(control<QPushButton>(w.get(), "cmdEliminar_Prog_O")->isEnabled());
        // No rights row covers these buttons: saving and deleting affiliated programming, and
        // saving the official population, stay disabled even though the official programming
        // buttons above are enabled. Rights on one tab do not spill over to another.
        QVERIFY(!control<QPushButton>(w.get(), "cmdGrabar_Prog_A")->isEnabled());
        QVERIFY(!control<QPushButton>(w.get(), "cmdEliminar_Prog_A")->isEnabled());
        QVERIFY(!control<QPushButton>(w.get(), "cmdGrabar")->isEnabled());
        // The global outlives this test, so it is set back for the ones that follow, which expect
        // their buttons enabled.
        gSuperUsuario = true;
    }

    // One window goes through a chain of states, and each step starts from what the one before
    // left: the place chosen together with the wrong year "201" is still in force when "2020" is
    // typed further down.
    void anio_y_mensajes_de_digitacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir();
        auto* ano = control<QLineEdit>(w.get(), "txtAño");
        // Letters and the minus sign never reach the year box.
        escribir(ano, QStringLiteral("2a-0"));
        QCOMPARE(ano->text(), QStringLiteral("20"));
        elegirLugar(*w, QStringLiteral("MEDELLIN"), QStringLiteral("201"));
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("El año debe contener cuatro dígitos"));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        // The year is worked out from the current date, so the value stays one year ahead whenever
        // the test is run. It has four digits, which gets it past the length check and on to the
        // check against the present year.
        escribir(ano, QString::number(QDate::currentDate().year() + 1));
        w->txtAno_LostFocus();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("El año debe no ser posterior al actual"));
        // With no year, a letter on an age cell asks for the place and year; with a year, letters do nothing.
        ano->clear();
        auto* g = control<QTableWidget>(w.get(), "grdPoblacion_A");
        // Emptying the list first lets the comparison below cover the complete set of messages:
        // one key must give exactly one message.
        mensajes.limpiar();
        g->setFocus();
        // Row kFilaEdad0 + 5 is age 5 and column 1 can be typed in, so the message can be put down
        // to the missing year and not to a locked cell.
        g->setCurrentCell(kFilaEdad0 + 5, 1);
        QTest::keyClick(g, Qt::Key_A);
        QCOMPARE(mensajes.textos(),
                 QStringList{"Para registrar datos, primero debe especificar el departamento, el municipio y el año"});
        escribir(ano, QStringLiteral("2020"));
        w->txtAno_LostFocus();
        mensajes.limpiar();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_A);
        QVERIFY(mensajes.vistos().isEmpty());
        QVERIFY(!control<QLineEdit>(w.get(), "txtDato_Afi")->isVisible());
        // On the affiliated tab an empty regime is asked for.
        control<QComboBox>(w.get(), "cmbRegimen")->setCurrentIndex(-1);
        g->setFocus();
        g->setCurrentCell(kFilaEdad0, 2);
        // A digit is used here because, with place and year known, letters are dropped silently
        // and would not reach the check on the regime.
        QTest::keyClick(g, Qt::Key_3);
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Para registrar datos, debe seleccionar el régimen"));
        // A computed column takes no typing.
        auto* o = control<QTableWidget>(w.get(), "grdPoblacion_O");
        mensajes.limpiar();
        o->setFocus();
        // Column 3 is the sum of columns 1 and 2. The key is dropped without opening the box and
        // without a message, so the sum cannot be made to disagree with its parts.
        o->setCurrentCell(kFilaEdad0, 3);
        QTest::keyClick(o, Qt::Key_4);
        QVERIFY(!control<QLineEdit>(w.get(), "txtDato")->isVisible());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Columns 1, 2, 4 and 5 are typed and the rest are worked out: 3 = 1 + 2, 6 = 4 + 5, 7 = 1 +
    // 4, 8 = 2 + 5 and 9 = 7 + 8. Row 0 adds up each column over the ages. The steps build on one
    // another, so a figure added early changes the totals expected later.
    void grid_poblacion_totales_y_mef()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrirEnLugar();
        auto* g = control<QTableWidget>(w.get(), "grdPoblacion_O");
        QCOMPARE(g->rowCount(), 102);
        const int f30 = kFilaEdad0 + 30;
        digitar(g, f30, 1, QStringLiteral("10"));
        digitar(g, f30, 2, QStringLiteral("12"));
        digitar(g, f30, 4, QStringLiteral("5"));
        digitar(g, f30, 5, QStringLiteral("7"));
        // With 10, 12, 5 and 7 typed at age 30: 10 + 12 = 22, 5 + 7 = 12, 10 + 5 = 15, 12 + 7 =
        // 19, and 15 + 19 = 34. The total row shows the same 34 because no other age has a figure
        // yet.
        QCOMPARE(celda(g, f30, 3), QStringLiteral("22"));
        QCOMPARE(celda(g, f30, 6), QStringLiteral("12"));
        QCOMPARE(celda(g, f30, 7), QStringLiteral("15"));
        QCOMPARE(celda(g, f30, 8), QStringLiteral("19"));
        QCOMPARE(celda(g, f30, 9), QStringLiteral("34"));
        QCOMPARE(celda(g, 0, 9), QStringLiteral("34"));
        // Women aged 9 and 50 are no women of fertile age; those of 10 and 49 are.
        digitar(g, kFilaEdad0 + 9, 2, QStringLiteral("100"));
        digitar(g, kFilaEdad0 + 50, 5, QStringLiteral("200"));
        digitar(g, kFilaEdad0 + 10, 2, QStringLiteral("1"));
        digitar(g, kFilaEdad0 + 49, 5, QStringLiteral("2"));
        // 12 + 7 at age 30, 1 at age 10 and 2 at age 49 give 22. The large 100 and 200 at ages 9
        // and 50 would stand out at once if either limit were off by one.
        QCOMPARE(control<QLineEdit>(w.get(), "txtMEF")->text(), QStringLiteral("22"));
        // Replacing a figure moves every total by the difference; "007" stays as typed and counts 7.
        digitar(g, f30, 1, QStringLiteral("007"));
        QCOMPARE(celda(g, f30, 1), QStringLiteral("007"));
        // The row goes from 22 to 19, as 7 replaces 10 beside the 12, and the total of column 1
        // goes from 10 to 7. Adding the new figure without taking the old one off would give 17.
        QCOMPARE(celda(g, f30, 3), QStringLiteral("19"));
        QCOMPARE(celda(g, 0, 1), QStringLiteral("7"));
        // Enter on age 100 moves to age 0 of the next column.
        digitar(g, kFilaEdad0 + 100, 4, QStringLiteral("3"));
        // Row 1 and not row 0: the jump to the next column has to pass over the totals row.
        QCOMPARE(g->currentRow(), kFilaEdad0);
        QCOMPARE(g->currentColumn(), 5);
        // Clicking elsewhere while the box is open drops the figure.
        g->setFocus();
        g->setCurrentCell(kFilaEdad0 + 1, 1);
        QTest::keyClicks(g, QStringLiteral("9"));
        QVERIFY(control<QLineEdit>(w.get(), "txtDato")->isVisible());
        // Moving the focus by code stands in for the click. The cell must keep its "0", since
        // Enter is what takes a figure; losing the focus does not.
        control<QLineEdit>(w.get(), "txtGestantes")->setFocus();
        QVERIFY(!control<QLineEdit>(w.get(), "txtDato")->isVisible());
        QCOMPARE(celda(g, kFilaEdad0 + 1, 1), QStringLiteral("0"));
        // A paste takes digits only: a negative figure or a text is refused.
        g->setFocus();
        g->setCurrentCell(kFilaEdad0 + 2, 1);
        // The "4" opens the box and stays there as the text that each refused paste must leave
        // untouched. The list covers a sign, a letter after a digit, and a leading space before a
        // good digit.
        QTest::keyClicks(g, QStringLiteral("4"));
        auto* caja = control<QLineEdit>(w.get(), "txtDato");
        for (const char* pegado : {"-5", "1a", " 6"}) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(pegado));
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(caja->text(), QStringLiteral("4"));
        }
        // An accepted paste goes in at the cursor, after the "4", so the cell ends up with 412 and
        // not 12. It also shows that the refusals above did not block pasting altogether.
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(celda(g, kFilaEdad0 + 2, 1), QStringLiteral("412"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Qt Test calls this before the test of the same name, which then runs once for each row added
    // here. The storage tests do this so that the same SQL is exercised on each database engine
    // listed.
    void grabar_poblacion_y_copia_a_programacion_data() { VK_DATOS_MOTORES(); }
    void grabar_poblacion_y_copia_a_programacion()
    {
        BaseDatosPrueba bd;
        // The database is opened on the engine of the current row before the test data go in,
        // because mundoProgramacion writes to the connection that is open. The tests without
        // engine rows do both steps through mundoEnEscritorio.
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        MensajesGuionados mensajes;
        auto w = abrirEnLugar();
        auto* g = control<QTableWidget>(w.get(), "grdPoblacion_O");
        // Age 0 gets 40 in column 1 and 35 in column 5, so the under-one total is 75. Using two
        // columns shows that the copy takes the total of the row and not a single typed column.
        digitar(g, kFilaEdad0, 1, QStringLiteral("40"));
        digitar(g, kFilaEdad0, 5, QStringLiteral("35"));
        digitar(g, kFilaEdad0 + 20, 2, QStringLiteral("9"));
        escribir(control<QLineEdit>(w.get(), "txtGestantes"), QStringLiteral("12"));
        // A stored figure in the copied cell is overwritten.
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblProgramacion VALUES ('O','057','01','05','01','001','2020',"
                                        "'VOP','G001','D',1,'5','EPS000',3)")));
        // The answer is queued before the action, because the question comes up inside the save
        // and has to find its reply waiting. The same order holds in front of each save and delete
        // in this class.
        mensajes.responder(Respuesta::Si);
        atajo(w.get(), Qt::Key_G);
        QCOMPARE(mensajes.textos(), (QStringList{"¿ Está seguro de grabar la información registrada ? ",
                                                  "Población oficial almacenada exitosamente"}));
        // Each age from 0 to 100 gets a row, also those left at zero, which makes 101. The number
        // of pregnant women belongs to the whole set and is repeated in each of those rows.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion WHERE strTipoPoblacion = 'O' "
                                       "AND strCodMpio = '001' AND strAñoPob = '2020' AND intGestantes = 12 "
                                       "AND strCodtipousr = '5' AND strCodAdmin = 'EPS000'")),
                 101);
        // `contar` returns the number the query gives, so it serves to read a stored figure as
        // well as a count. Column 5 of the grid goes to intTotMResto and column 2 to intTotMCab.
        QCOMPARE(contar(QStringLiteral("SELECT intTotMResto FROM tblPoblacion WHERE strEdadSimp = 0")), 35);
        QCOMPARE(contar(QStringLiteral("SELECT intTotMCab FROM tblPoblacion WHERE strEdadSimp = 20")), 9);
        // The under-one total reaches the first programmed application of each vaccine's 0-0 group.
        QCOMPARE(contar(QStringLiteral("SELECT intNroPersonas FROM tblProgramacion WHERE strCodVacuna = 'VOP' "
                                       "AND strCodGrupoEdad = 'G001' AND strCodTipoApli = 'D' AND intValorApli = 1")),
                 75);
        // The first application differs by vaccine: for VOP it is dose 1 ('D'), for HB the
        // additional one ('A'). The copy has to follow each vaccine's own range and not assume a
        // first dose.
        QCOMPARE(contar(QStringLiteral("SELECT intNroPersonas FROM tblProgramacion WHERE strCodVacuna = 'HB' "
                                       "AND strCodGrupoEdad = 'G001' AND strCodTipoApli = 'A' AND intValorApli = 1")),
                 75);
        QVERIFY(control<QPushButton>(w.get(), "cmdEliminar")->isEnabled());

        // A second save updates the same 101 rows.
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        w->cmdGrabar_Click();
        // Still 101 and not 202: the second save finds the rows of the same place, year, regime
        // and insurer. The question is asked again, hence the new answer queued above.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion")), 101);

        // Reloading puts every stored age on its own row.
        QVERIFY(fijarSql(QStringLiteral("DELETE FROM tblPoblacion WHERE strEdadSimp = 5")));
        // The new window is built before the assignment destroys the old one. The old grid goes
        // with it, so `g` has to be looked up again before it is used.
        w = abrirEnLugar();
        g = control<QTableWidget>(w.get(), "grdPoblacion_O");
        QCOMPARE(celda(g, kFilaEdad0 + 20, 2), QStringLiteral("9"));
        QCOMPARE(celda(g, kFilaEdad0 + 20, 0), QStringLiteral("20"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtGestantes")->text(), QStringLiteral("12"));
        // Leaving the year unchanged keeps what was typed.
        digitar(g, kFilaEdad0 + 3, 1, QStringLiteral("4"));
        // The handler runs with the same year still in the box. If it loaded the grid again, the 4
        // just typed and not yet saved would be replaced by the stored figure.
        w->txtAno_LostFocus();
        QCOMPARE(celda(g, kFilaEdad0 + 3, 1), QStringLiteral("4"));

        // The programming grid of the vaccine shows the copy in its locked cell.
        auto* p = programacionOficial(*w, QStringLiteral("POLIO"));
        QCOMPARE(p->horizontalHeaderItem(1)->text(), QStringLiteral("01 AÑO"));
        QCOMPARE(p->horizontalHeaderItem(2)->text(), QStringLiteral("<01 AÑO"));
        // Row 1 is the first application and column 2 the group under one year, where the 75 from
        // the population was copied. The official grid locks that cell so that it keeps agreeing
        // with the population; it is changed by saving the population again.
        QCOMPARE(celda(p, 1, 2), QStringLiteral("75"));
        QVERIFY(celdaFija(p, 1, 2));
        mensajes.limpiar();
        p->setFocus();
        p->setCurrentCell(1, 2);
        QTest::keyClick(p, Qt::Key_5);
        QCOMPARE(mensajes.textos(), QStringList{"No debe modificar los datos de programacion para menores que un año"});
        // No question may have come up beyond those for which an answer was queued.
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A failure of the copy into the programming leaves the population unsaved.
    void fallo_en_la_copia_data() { VK_DATOS_MOTORES(); }
    // The population and its copy have to stand or fall together. If the population were kept when
    // the copy fails, the locked under-one cell would no longer match it.
    void fallo_en_la_copia()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        MensajesGuionados mensajes;
        auto w = abrirEnLugar();
        digitar(control<QTableWidget>(w.get(), "grdPoblacion_O"), kFilaEdad0, 1, QStringLiteral("8"));
        // Renaming the table makes the copy fail in the middle of a real save: the population rows
        // can be written, but the programming cannot. It is done after the window has opened and
        // loaded, so nothing else is disturbed.
        QVERIFY(fijarSql(QStringLiteral("ALTER TABLE tblProgramacion RENAME TO tblProgramacion_fuera")));
        mensajes.responder(Respuesta::Si);
        w->cmdGrabar_Click();
        // The name is put back before the results are examined, so that the schema is whole again
        // whichever check fails.
        QVERIFY(fijarSql(QStringLiteral("ALTER TABLE tblProgramacion_fuera RENAME TO tblProgramacion")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion")), 0);
        QVERIFY(!mensajes.vio(QStringLiteral("Población oficial almacenada exitosamente")));
        // The error shown names the routine that failed, which tells a reader that the save
        // stopped in the copy and not in the population itself.
        QVERIFY(mensajes.ultimo()->texto.contains(QStringLiteral("GrabarPobMenor1AñoEnProgramacion")));
    }

    // Saving the population also writes under-one figures into the programming, so this test gets
    // its programming data without typing any. That is why the delete asks about losing them.
    void eliminar_poblacion_pregunta_por_programacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrirEnLugar();
        digitar(control<QTableWidget>(w.get(), "grdPoblacion_O"), kFilaEdad0, 1, QStringLiteral("8"));
        mensajes.responder(Respuesta::Si);
        w->cmdGrabar_Click();
        mensajes.limpiar();
        mensajes.responder(Respuesta::No);
        w->cmdEliminar_Click();
        // Answering no at the first question ends the delete: one message in all, and the 101 rows
        // are still there.
        QCOMPARE(mensajes.textos(),
                 QStringList{"Está intentanto eliminar todos los datos de la población del municipio y año "
                             "seleccionado. \nPero este tiene datos de programación almacenados, desea perderlos ?"});
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion")), 101);
        mensajes.limpiar();
        // Two answers are queued because a confirmed delete asks twice when there is programming:
        // first about losing that data, then to confirm the delete. One answer alone would leave
        // the second question without a reply.
        mensajes.responder(Respuesta::Si);
        mensajes.responder(Respuesta::Si);
        atajo(w.get(), Qt::Key_E);
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Población oficial eliminada existosamente"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion")), 0);
        // The programming goes along with the population it was copied from, so no rows remain for
        // a population that is gone.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblProgramacion")), 0);
        QVERIFY(!control<QPushButton>(w.get(), "cmdEliminar")->isEnabled());
        QCOMPARE(control<QLineEdit>(w.get(), "txtGestantes")->text(), QStringLiteral("0"));
    }

    // The applications programmed, from the vaccine's range.
    void filas_de_aplicaciones_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("numIni");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int>("numFin");
        QTest::addColumn<int>("adicionales");
        QTest::addColumn<int>("dosis");
        QTest::addColumn<int>("refuerzos");
        QTest::addColumn<QStringList>("titulos");
        // From dose 1 to booster 2: the range ends in another kind, so the doses run to the
        // vaccine's full count of 3 before the boosters begin, and stop at booster 2. That gives 3
        // + 2 = 5 titles.
        QTest::newRow("dosis 1 a refuerzo 2") << "D" << 1 << "R" << 2 << 0 << 3 << 2
                                              << QStringList{"1a. Dosis", "2a. Dosis", "3a. Dosis", "1o. Refuerzo",
                                                             "2o. Refuerzo"};
        QTest::newRow("adicional a refuerzo") << "A" << 1 << "R" << 1 << 1 << 3 << 1
                                              << QStringList{"1a. Adicional", "1a. Dosis", "2a. Dosis", "3a. Dosis",
                                                             "1o. Refuerzo"};
        // Start and end are of the same kind here, so dose 1 is left out although the vaccine has
        // 3 doses. The counts alone do not decide the rows.
        QTest::newRow("desde la dosis 2") << "D" << 2 << "D" << 3 << 0 << 3 << 0
                                          << QStringList{"2a. Dosis", "3a. Dosis"};
        // Doses 9 to 11 of 12 cross into two digits, which a numbering that handles a single digit
        // would get wrong. The twelfth lies past the end of the range and is left out.
        QTest::newRow("diez dosis o más") << "D" << 9 << "D" << 11 << 0 << 12 << 0
                                          << QStringList{"9a. Dosis", "10a. Dosis", "11a. Dosis"};
        // With both numbers at 0 the list comes out empty even though the vaccine counts one dose.
        // The window treats such a vaccine as one that cannot be programmed, as vacuna_sin_rango
        // shows.
        QTest::newRow("sin rango") << "" << 0 << "" << 0 << 0 << 1 << 0 << QStringList{};
    }
    void filas_de_aplicaciones()
    {
        // QFETCH finds each value by the variable's name, so names and types here must match the
        // columns added in the "_data" slot; a mismatch stops the test at run time, not at compile
        // time.
        QFETCH(QString, ini);
        QFETCH(int, numIni);
        QFETCH(QString, fin);
        QFETCH(int, numFin);
        QFETCH(int, adicionales);
        QFETCH(int, dosis);
        QFETCH(int, refuerzos);
        QFETCH(QStringList, titulos);
        DatosVacuna v;
        v.tipoApliIni = ini;
        v.numApliIni = numIni;
        v.tipoApliFin = fin;
        v.numApliFin = numFin;
        v.cantAdicionales = adicionales;
        v.cantDosis = dosis;
        v.cantRefuerzos = refuerzos;
        QStringList t;
        for (const AplicacionProg& a : AplicacionesProgramadas(v))
            t << a.titulo;
        QCOMPARE(t, titulos);
    }

    void programacion_oficial_digitar_y_grabar_data() { VK_DATOS_MOTORES(); }
    // The grid has one row for each application of the vaccine, under the totals row, and one
    // column for each age group, between the titles and the totals. For POLIO that is 5 rows and 2
    // groups, hence 4 columns.
    void programacion_oficial_digitar_y_grabar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        MensajesGuionados mensajes;
        auto w = abrirEnLugar();
        auto* p = programacionOficial(*w, QStringLiteral("POLIO"));
        QStringList titulos;
        for (int r = 1; r < p->rowCount(); ++r)
            titulos << celda(p, r, 0);
        QCOMPARE(titulos, (QStringList{"1a. Dosis", "2a. Dosis", "3a. Dosis", "1o. Refuerzo", "2o. Refuerzo"}));
        QCOMPARE(p->columnCount(), 4);
        QCOMPARE(p->horizontalHeaderItem(3)->text(), QStringLiteral("   Totales"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtFactorP")->text(), QStringLiteral("1.5"));
        // Delete stays disabled while nothing is stored for the vaccine; it is enabled by the save
        // further down and disabled again by the delete.
        QVERIFY(!control<QPushButton>(w.get(), "cmdEliminar_Prog_O")->isEnabled());
        QVERIFY(!celdaFija(p, 1, 2));  // nothing stored: nothing locked
        // Without population there is nothing to program.
        p->setFocus();
        p->setCurrentCell(2, 1);
        QTest::keyClick(p, Qt::Key_7);
        QCOMPARE(mensajes.ultimo()->texto,
                 QStringLiteral("No existe población oficial para el municipio y año especificado"));
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        // A single row for age 0 is enough, as the typing asks whether a population exists and not
        // how large it is. Its place, year, regime and insurer are those the window has chosen.
        // The window is not reloaded afterwards, so the check is made against the database at the
        // time of typing.
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, "
                                        "strCodDepto, strCodSubReg, strCodMpio, strAñoPob, strEdadSimp, "
                                        "strCodtipousr, strCodAdmin) VALUES ('O','057','01','05','01','001',"
                                        "'2020',0,'5','EPS000')")));
        mensajes.limpiar();
        digitar(p, 2, 1, QStringLiteral("7"));
        QCOMPARE(celda(p, 2, 3), QStringLiteral("7"));
        QCOMPARE(celda(p, 0, 1), QStringLiteral("7"));
        QCOMPARE(celda(p, 0, 3), QStringLiteral("7"));
        QCOMPARE(control<QLineEdit>(w.get(), "txt_Vac_Necesaria")->text(), QStringLiteral("7"));
        // People to vaccinate times the loss factor of 1.5: 7 × 1.5 = 10.5. The result keeps its
        // decimals.
        QCOMPARE(control<QLineEdit>(w.get(), "txt_Biol_Necesario")->text(), QStringLiteral("10.5"));
        QCOMPARE(p->currentRow(), 3);
        // Enter on the last application row moves to the first row of the next column.
        digitar(p, 5, 1, QStringLiteral("120"));
        QCOMPARE(p->currentRow(), 1);
        QCOMPARE(p->currentColumn(), 2);
        digitar(p, 5, 2, QStringLiteral("30"));
        // The row adds up 120 + 30 = 150, and the 7 typed on the second dose brings the overall
        // total to 157.
        QCOMPARE(celda(p, 5, 3), QStringLiteral("150"));
        QCOMPARE(celda(p, 0, 3), QStringLiteral("157"));
        // A letter, the minus sign and Escape are dropped in the box.
        p->setFocus();
        p->setCurrentCell(4, 1);
        QTest::keyClicks(p, QStringLiteral("2"));
        QWidget* caja = QApplication::focusWidget();
        QTest::keyClicks(caja, QStringLiteral("a-"));
        QTest::keyClick(caja, Qt::Key_Escape);
        // Escape neither closes the box nor clears it, unlike in many editors: the "2" is still
        // there and the Enter that follows puts it in the cell.
        QCOMPARE(static_cast<QLineEdit*>(caja)->text(), QStringLiteral("2"));
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(celda(p, 4, 1), QStringLiteral("2"));
        QVERIFY(mensajes.vistos().isEmpty());

        // The save by its key, Alt+G ("&Grabar"; Alt+A is the "&Archivo" menu's), from the grid.
        mensajes.responder(Respuesta::Si);
        auto* grabar = control<QPushButton>(w.get(), "cmdGrabar_Vac");
        QCOMPARE(grabar->text(), QStringLiteral("&Grabar"));
        // The focus is put back in the grid first, because the shortcut has to work from where the
        // user has just been typing and not just when the button has the focus.
        p->setFocus();
        atajo(w.get(), grabar);
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Programación Oficial almacenada exitosamente"));
        // 5 applications by 2 age groups make 10 rows. Cells left at zero are stored too, so the
        // count does not depend on how many were typed.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblProgramacion WHERE strCodVacuna = 'VOP' "
                                       "AND strTipoProg = 'O' AND strCodtipousr = '5' AND strCodAdmin = 'EPS000'")),
                 10);
        // Column 1 of the grid is group G002, and row 5 is the second booster, where 120 was
        // typed; row 4 is the first booster, with the 2. Reading both back shows that rows and
        // columns are not swapped on the way to the table.
        QCOMPARE(contar(QStringLiteral("SELECT intNroPersonas FROM tblProgramacion WHERE strCodVacuna = 'VOP' "
                                       "AND strCodGrupoEdad = 'G002' AND strCodTipoApli = 'R' AND intValorApli = 2")),
                 120);
        QCOMPARE(contar(QStringLiteral("SELECT intNroPersonas FROM tblProgramacion WHERE strCodVacuna = 'VOP' "
                                       "AND strCodGrupoEdad = 'G002' AND strCodTipoApli = 'R' AND intValorApli = 1")),
                 2);
        QVERIFY(control<QPushButton>(w.get(), "cmdEliminar_Prog_O")->isEnabled());

        // Deleting asks, removes the vaccine's programming and rebuilds the grid with zeros.
        mensajes.responder(Respuesta::Si);
        w->cmdEliminar_Prog_O_Click();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Datos de programación de esta vacuna eliminados exitosamente"));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblProgramacion")), 0);
        // `p` is still valid: the grid is rebuilt in place and not replaced, so the pointer taken
        // at the start can be used.
        QCOMPARE(celda(p, 0, 3), QStringLiteral("0"));
        QVERIFY(!control<QPushButton>(w.get(), "cmdEliminar_Prog_O")->isEnabled());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A vaccine whose catalogue lacks what the grid is built from: the window says what
    // and where it is typed, when the list is left from the keyboard. Without the
    // applications to evaluate the list is emptied; without monthly-summary age groups
    // the grid has no column.
    void vacuna_sin_rango()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        // SIN GRUPOS has a proper range, dose 1 to dose 1, so it gets past the check that stops
        // SIN RANGO. What it lacks is set in the next INSERT: its one age group is not marked for
        // the monthly summary.
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, "
                                        "intCantAdi, intFactorPerdida, strTipoApli_desde, intNumApli_desde, "
                                        "strTipoApli_hasta, intNumApli_hasta) VALUES ('SG', 'SIN GRUPOS', 1, 0, 0, 1.0, "
                                        "'D', 1, 'D', 1)")));
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                        "logOtrosProp) VALUES ('SG', 'G001', ?, ?)"),
                         {false, true}));
        const struct {
            const char* vacuna;
            QString mensaje;
            int indiceDespues;  // -1: emptied
        } casos[] = {
            {"SIN RANGO", QStringLiteral("Esta vacuna no tiene datos para realizar su programación") +
                              kDondeDatosProgramacion, -1},
            {"SIN GRUPOS", kSinGruposProgramacion, 0},
        };
        for (const auto& c : casos) {
            // Messages and window are new for each case, so the comparison below sees the messages
            // of one vaccine alone, and the second case does not start from a list that the first
            // has emptied.
            MensajesGuionados mensajes;
            auto w = abrirEnLugar();
            control<QTabWidget>(w.get(), QStringLiteral("tabProgramacion"))->setCurrentIndex(2);
            auto* vacs = control<QComboBox>(w.get(), "cmbVacs");
            vacs->setFocus(Qt::TabFocusReason);
            const int i = vacs->findText(QLatin1String(c.vacuna));
            QVERIFY(i >= 0);
            vacs->setCurrentIndex(i);
            // Leaving with a real Tab, and not by calling the handler as the helpers do, makes the
            // window's own focus handling show the message. A message box opened while the focus
            // moves could bring the handler in again; exactly one message is accepted.
            QTest::keyClick(vacs, Qt::Key_Tab);
            QCOMPARE(mensajes.textos(), QStringList{c.mensaje});
            // Just the sign of indiceDespues counts: -1 expects an emptied list, and 0 expects the
            // vaccine to remain chosen at its own position `i`, not at position 0.
            QCOMPARE(vacs->currentIndex(), c.indiceDespues < 0 ? -1 : i);
            QVERIFY(c.mensaje.contains(QStringLiteral("Tablas / ")));
            QVERIFY(contar(QStringLiteral("SELECT COUNT(*) FROM tblProgramacion")) == 0);
        }
    }

    // An affiliated set belongs to one regime and one insurer.
    void dos_regimenes_de_una_administradora_data() { VK_DATOS_MOTORES(); }
    // The insurer is the same in both sets and the regime alone differs. Any query that filtered
    // by insurer and forgot the regime would mix the 11 and the 22 and show up in the counts
    // below.
    void dos_regimenes_de_una_administradora()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        MensajesGuionados mensajes;
        auto w = abrirEnLugar();
        auto* g = control<QTableWidget>(w.get(), "grdPoblacion_A");
        const QList<QPair<QString, QString>> casos{{QStringLiteral("CONTRIBUTIVO"), QStringLiteral("11")},
                                                   {QStringLiteral("SUBSIDIADO"), QStringLiteral("22")}};
        for (const auto& c : casos) {
            // The set is chosen before the figure is typed, as changing regime changes the set the
            // grid stands for. The save then files the grid under the pair chosen at that moment.
            elegirAfiliado(*w, c.first, QStringLiteral("SALUD TOTAL"), false);
            digitar(g, kFilaEdad0, 1, c.second);
            mensajes.responder(Respuesta::Si);
            w->cmdGrabar_Afi_Click();
            QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Población afiliada almacenada exitosamente"));
        }
        // Two sets of 101 ages each. Had the second save updated the rows of the first, there
        // would be 101.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion WHERE strTipoPoblacion = 'A'")), 202);
        // Each regime's programming got its own under-one figure.
        QCOMPARE(contar(QStringLiteral("SELECT intNroPersonas FROM tblProgramacion WHERE strTipoProg = 'A' "
                                       "AND strCodtipousr = '1' AND strCodVacuna = 'VOP'")),
                 11);
        QCOMPARE(contar(QStringLiteral("SELECT intNroPersonas FROM tblProgramacion WHERE strTipoProg = 'A' "
                                       "AND strCodtipousr = '2' AND strCodVacuna = 'VOP'")),
                 22);
        // Going back to the first regime shows its own figures.
        elegirAfiliado(*w, QStringLiteral("CONTRIBUTIVO"), QStringLiteral("SALUD TOTAL"), false);
        // The grid was last used for the second regime and held 22, so the 11 can only have come
        // from storage.
        QCOMPARE(celda(g, kFilaEdad0, 1), QStringLiteral("11"));
        // The affiliated programming grid of the second regime counts only its own rows.
        control<QTabWidget>(w.get(), "tabProgramacion")->setCurrentIndex(3);
        // Here the programming pair is set, which is independent of the population pair left at
        // CONTRIBUTIVO a few lines above. The total of 22, and not 11 or 33, shows which of the
        // two the programming grid follows.
        elegirAfiliado(*w, QStringLiteral("SUBSIDIADO"), QStringLiteral("SALUD TOTAL"), true);
        elegir(control<QComboBox>(w.get(), "cmbVacs_A"), QStringLiteral("POLIO"));
        w->cmbVacs_A_LostFocus();
        auto* p = control<QTableWidget>(w.get(), "grdProg_A");
        QCOMPARE(celda(p, 0, 3), QStringLiteral("22"));
        // In the affiliated grid the under-one cell can be typed.
        digitar(p, 1, 2, QStringLiteral("25"));
        QCOMPARE(celda(p, 1, 2), QStringLiteral("25"));
        // Deleting the affiliated population of the second regime leaves the first one's.
        mensajes.responder(Respuesta::Si);
        mensajes.responder(Respuesta::Si);
        // Back to the population pair, which still stood at CONTRIBUTIVO: without this call the
        // delete would remove the first regime's rows instead.
        elegirAfiliado(*w, QStringLiteral("SUBSIDIADO"), QStringLiteral("SALUD TOTAL"), false);
        w->cmdEliminar_Afi_Click();
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion WHERE strCodtipousr = '1'")), 101);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblPoblacion WHERE strCodtipousr = '2'")), 0);
        // The two rows left are the under-one figures that the copy wrote for the first regime,
        // one for each vaccine that receives it. Those of the second regime went with its
        // population.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblProgramacion WHERE strTipoProg = 'A' "
                                       "AND strCodtipousr = '1'")),
                 2);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }


    // The official population comes in either order of place and year. The year
    // typed first: choosing the municipality, by mouse or by arrows, shows the grid
    // without leaving the list. The place chosen first: typing the year shows it,
    // whether the box is then left by Enter (which goes on to the grid), Tab or a
    // click on the tabs, which take no focus.
    void lugar_y_anio_en_cualquier_orden_data()
    {
        QTest::addColumn<bool>("anoPrimero");
        QTest::addColumn<QString>("como");
        QTest::newRow("año primero, lugar con el ratón") << true << "raton";
        QTest::newRow("año primero, lugar con las flechas") << true << "flechas";
        QTest::newRow("lugar primero, año y Enter") << false << "enter";
        QTest::newRow("lugar primero, año y Tab") << false << "tab";
        QTest::newRow("lugar primero, año y clic en las pestañas") << false << "pestanas";
    }
    void lugar_y_anio_en_cualquier_orden()
    {
        // These cases drive the window with real clicks and keys and call no LostFocus handler,
        // because what matters here is which event brings the grid.
        QFETCH(bool, anoPrimero);
        QFETCH(QString, como);
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        // Stored figures of two years of MEDELLIN: the grid shows those of the year typed.
        const QString fila = QStringLiteral(
            "INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
            "strCodMpio, strAñoPob, strEdadSimp, intTotHCab, strCodtipousr, strCodAdmin, intGestantes) "
            "VALUES ('O', '057', '01', '05', '01', '001', ?, 3, ?, '5', 'EPS000', 0)");
        // Age 3 gets 41 in 2020 and 17 in 2019, so the figure shown tells which year was loaded,
        // and not merely that something was.
        QVERIFY(fijarSql(fila, {"2020", 41}));
        QVERIFY(fijarSql(fila, {"2019", 17}));
        MensajesGuionados mensajes;
        auto w = abrir();
        auto* ano = control<QLineEdit>(w.get(), "txtAño");
        auto* deptos = control<QComboBox>(w.get(), "cmbDeptos");
        auto* mpios = control<QComboBox>(w.get(), "cmbMpios");
        auto* g = control<QTableWidget>(w.get(), "grdPoblacion_O");
        // True for the first row alone. The cases that begin with the place choose it with the
        // arrows, whatever way they leave the year box.
        const bool raton = como == QLatin1String("raton");
        // A list's entry chosen from its popup with the mouse, or with the arrows of the closed list.
        const auto escoger = [&](QComboBox* lista, const QString& texto) {
            if (raton) {
                QTest::mouseClick(lista, Qt::LeftButton);
                QTRY_VERIFY(QApplication::activePopupWidget());
                // the popup takes no release that comes as quickly as a double click
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                QAbstractItemView* vista = lista->view();
                // visualRect gives the entry's position inside the viewport, so the click has to
                // go to the viewport and not to the view, whose frame would shift it.
                const QRect r = vista->visualRect(vista->model()->index(lista->findText(texto), 0));
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
                QTRY_VERIFY(!QApplication::activePopupWidget());
            } else {
                lista->setFocus(Qt::TabFocusReason);
                // The number of key presses is bounded by the size of the list. A text that is not
                // in it ends in the failed comparison below and not in an endless loop.
                for (int n = 0; n <= lista->count() && lista->currentText() != texto; ++n)
                    QTest::keyClick(lista, Qt::Key_Down);
            }
            QCOMPARE(lista->currentText(), texto);
        };
        // The Qt Test macros leave with a plain return, so both lambdas have to return nothing,
        // and a failed check inside them ends the lambda while the test goes on, already marked as
        // failed.
        const auto lugar = [&] {
            escoger(deptos, QStringLiteral("ANTIOQUIA"));
            // the municipalities come when the department list is left
            if (!raton)
                QTest::keyClick(deptos, Qt::Key_Tab);
            escoger(mpios, QStringLiteral("MEDELLIN"));
        };
        if (anoPrimero) {
            QTest::mouseClick(ano, Qt::LeftButton);
            QTest::keyClicks(ano, QStringLiteral("2019"));
            QTest::mouseClick(deptos, Qt::LeftButton);  // leaving the year box with no place says nothing
            // The click on the department list may have opened its popup. It has to be closed
            // first, or the next mouse click would go to the popup and not open the list as
            // `escoger` expects.
            if (QApplication::activePopupWidget())
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QCOMPARE(g->rowCount(), 0);
            lugar();
            // Nothing has left the municipality list at this point: the choice itself loaded the
            // grid, with the 2019 typed earlier.
            QCOMPARE(g->rowCount(), 102);
            QCOMPARE(celda(g, kFilaEdad0 + 3, 1), QStringLiteral("17"));
            QVERIFY(mpios->hasFocus());  // the next arrow still moves through the list
        } else {
            lugar();
            QCOMPARE(g->rowCount(), 0);  // no year yet
            QTest::mouseClick(ano, Qt::LeftButton);
            QTest::keyClicks(ano, QStringLiteral("2020"));
            if (como == QLatin1String("enter")) {
                QTest::keyClick(ano, Qt::Key_Return);
                // Enter loads the grid and moves the focus into it, so that typing can go on
                // there. With Tab the next field is not fixed, and it is enough that the box has
                // lost the focus.
                QCOMPARE(QApplication::focusWidget(), g);
            } else if (como == QLatin1String("tab")) {
                QTest::keyClick(ano, Qt::Key_Tab);
                QVERIFY(!ano->hasFocus());
            } else {
                // The tab clicked is number 0, the one the window opens on, so no change of tab
                // takes place that could load the grid by itself.
                QTabBar* pestanas = control<QTabWidget>(w.get(), "tabProgramacion")->tabBar();
                QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(0).center());
            }
            QCOMPARE(g->rowCount(), 102);
            QCOMPARE(celda(g, kFilaEdad0 + 3, 1), QStringLiteral("41"));
        }
        // Age 3 is the one stored age, so the total of its column has to equal it. This shows that
        // loading works out the totals as typing does.
        QCOMPARE(celda(g, 0, 1), celda(g, kFilaEdad0 + 3, 1));
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join('|')));
    }

    // Enter with a year that cannot be taken says so and stays in the box; with
    // the place not chosen yet it says nothing, as leaving the box does.
    void enter_en_el_anio()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir();
        auto* ano = control<QLineEdit>(w.get(), "txtAño");
        escribir(ano, QStringLiteral("2020"));
        QTest::keyClick(ano, Qt::Key_Return);
        QVERIFY(mensajes.vistos().isEmpty());
        QVERIFY(ano->hasFocus());
        elegirLugar(*w, QStringLiteral("MEDELLIN"), QStringLiteral("201"));
        // elegirLugar runs the year's handler and has already raised the message for "201". It is
        // cleared so that the one compared below is that of the Enter key.
        mensajes.limpiar();
        ano->setFocus();
        QTest::keyClick(ano, Qt::Key_Return);
        QCOMPARE(mensajes.textos(), QStringList{"El año debe contener cuatro dígitos"});
        QVERIFY(ano->hasFocus());
        // a year after this one, typed whole, loads nothing until it is taken
        mensajes.limpiar();
        // The row count is taken before typing and compared afterwards, so the check does not
        // depend on whether the grid already had its rows at this point.
        const auto cargadas = control<QTableWidget>(w.get(), "grdPoblacion_O")->rowCount();
        escribir(ano, QString::number(QDate::currentDate().year() + 1));
        QVERIFY(mensajes.vistos().isEmpty());
        QCOMPARE(control<QTableWidget>(w.get(), "grdPoblacion_O")->rowCount(), cargadas);
        QTest::keyClick(ano, Qt::Key_Return);
        QCOMPARE(mensajes.textos(), QStringList{"El año debe no ser posterior al actual"});
        QVERIFY(ano->hasFocus());
    }

    // The two ways out differ: the button's shortcut asks first and a "no" keeps the window open,
    // while the menu entry closes it without a question. No answer is queued for the menu, and the
    // message list must stay empty.
    void cerrar_y_salir()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir();
        mensajes.responder(Respuesta::No);
        atajo(w.get(), Qt::Key_C);
        QCOMPARE(mensajes.textos(),
                 QStringList{"¿ Está seguro de salir de programación ? Es posible que pierda datos no grabados."});
        QVERIFY(w->isVisible());
        mensajes.limpiar();
        w->findChild<QAction*>(QStringLiteral("mnuSalir"))->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(mensajes.vistos().isEmpty());
    }
};

QTEST_MAIN(TstFrmProgramacion)
#include "tst_frmProgramacion.moc"
