// The summary audit window on both engines: the notice at load, the filters and
// their order, the period boxes, the closed-month gate of each audit, the option
// clicks, a bound user, the double click and its detail window, the print, the
// report requests and the help window, by mouse and by keyboard.
#include "AbridorAuditoria.h"
#include "ConsultaReporte.h"
#include "FixturaAuditoria.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmAuditoriaResumenes.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::auditoria;

namespace {

// celdas compares these with the foreground of each cell by exact equality. If the window paints
// another shade, the cell loses its mark and the expected rows no longer match, so a colour
// changed there has to be changed here too.
const QColor kRojo(0xFF, 0x00, 0x00);
const QColor kNegro(0x00, 0x00, 0x00);
const QColor kAzul(0x00, 0x00, 0xC0);

const QString kAbiertoBO = QStringLiteral(
    "No es posible realizar la auditoría, pues el movimiento de BIOLOGICOS OFICIAL del mes seleccionado NO se "
    "encuentra CERRADO.");
const QString kAbiertoBP = QStringLiteral(
    "No es posible realizar la auditoría, pues el movimiento de BIOLOGICOS NO OFICIAL del mes seleccionado NO se "
    "encuentra CERRADO.");
// Differs from kAbiertoBP in one accent, "auditoria" against "auditoría". The doses audit is
// expected to give this spelling and the balance audit the other, and the texts are compared
// whole, so the two constants cannot be merged.
const QString kAbiertoBPDosis = QStringLiteral(
    "No es posible realizar la auditoria, pues el movimiento de BIOLOGICOS NO OFICIAL del mes seleccionado NO se "
    "encuentra CERRADO.");
const QString kAbiertoJO = QStringLiteral(
    "No es posible realizar la auditoría, pues el movimiento de JERINGAS OFICIAL del mes seleccionado NO se "
    "encuentra CERRADO.");
const QString kAbiertoJP = QStringLiteral(
    "No es posible realizar la auditoría, pues el movimiento de JERINGAS NO OFICIAL del mes seleccionado NO se "
    "encuentra CERRADO.");
const QString kSinSaldos = QStringLiteral("No existen registros con los criterios especificados");
const QString kSinDosis = QStringLiteral("No existen registros de DOSIS APLICADAS con los criterios especificados");

// Clicks an option on its round mark, as a user does (a stretched option does
// not take clicks beyond its text).
void marcar(QRadioButton* o)
{
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

// Building this struct builds the form, and the form shows its notice while it is being
// constructed. The database must therefore be open, the session set and a MensajesGuionados
// declared before a Ventana is, as the tests below do. Declared after the recorder, it is also
// destroyed before it.
struct Ventana {
    std::unique_ptr<frmAuditoriaResumenes> w = std::make_unique<frmAuditoriaResumenes>();

    template <class T>
    T* c(const char* nombre) const
    {
        return control<T>(w.get(), QString::fromLatin1(nombre));
    }
    QLineEdit* t(const char* n) const { return c<QLineEdit>(n); }
    QPushButton* b(const char* n) const { return c<QPushButton>(n); }
    QRadioButton* o(const char* n) const { return c<QRadioButton>(n); }
    QTableWidget* grid() const { return c<QTableWidget>("grdVerificacion"); }

    bool mostrar()
    {
        w->show();
        // The tests type keys, use shortcuts and ask for the focus widget, all of which need an
        // active window. The wait gives false on a timeout, and the callers check it with QVERIFY
        // before going on.
        return QTest::qWaitForWindowActive(w.get());
    }
    bool elegirLista(const char* lista, const QString& texto) const
    {
        QComboBox* l = c<QComboBox>(lista);
        const int i = l->findText(texto);
        if (i < 0)
            return false;
        l->setCurrentIndex(i);
        // A user's pick emits activated, while setCurrentIndex does not; without this line the
        // window would show the new text but miss the choice. It is sent even when the index was
        // already the current one, as when a user picks the same entry again.
        emit l->activated(i);
        return true;
    }
    bool institucion(const QString& nombre = QStringLiteral("HOSPITAL UNO")) const
    {
        // The && keeps the order department, municipality, institution and stops at the first text
        // that is not in its list, so a later list is not touched after a failed step.
        return elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA")) && elegirLista("cmbMpio", QStringLiteral("MEDELLIN")) &&
               elegirLista("cmbIPS", nombre);
    }
    // Types the year (which moves on to the month box by itself) and the month.
    void periodo(const QString& a, const QString& m) const
    {
        escribir(t("txtAno"), a);
        // A year of four digits leaves the move to the month box to the window. A shorter one such
        // as "201" does not trigger it, so the focus is moved here before the month is typed.
        if (a.size() < 4)
            t("txtMes")->setFocus();
        escribir(t("txtMes"), m);
    }
    // Everything chosen and Enter pressed in the month box.
    bool consultar(const QString& a = QStringLiteral("2014"), const QString& m = QStringLiteral("03")) const
    {
        if (!institucion())
            return false;
        periodo(a, m);
        enter(w.get());
        // True says only that the lists had their entries and that Enter was sent. Whether the
        // audit ran or was refused has to be read from the messages or from the grid.
        return true;
    }
    QStringList titulos() const
    {
        QStringList r;
        for (int j = 0; j < grid()->columnCount(); ++j) {
            const QTableWidgetItem* h = grid()->horizontalHeaderItem(j);
            r << (h ? h->text() : QString());
        }
        return r;
    }
    // Rows as "a|b|c|d", with "*" after a red figure and "~" after a blue name.
    QStringList celdas() const
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i) {
            QStringList f;
            // Four columns are read whatever the grid holds, and a missing item counts as empty
            // text. An empty grid with its one blank row therefore reads "|||", the value the
            // tests use for "nothing was listed". A vaccine without doses, with code and name in
            // blue and a red 2 against 0, reads "V6~|D'ACUNA~|2*|0".
            for (int j = 0; j < 4; ++j) {
                const QTableWidgetItem* it = grid()->item(i, j);
                QString s = it ? it->text() : QString();
                if (it && it->foreground().color() == kRojo)
                    s += u'*';
                if (it && it->foreground().color() == kAzul)
                    s += u'~';
                f << s;
            }
            r << f.join(u'|');
        }
        return r;
    }
};

}  // namespace

// Needs a motor column in the data function and the member abrir. As a macro its QSKIP and QVERIFY
// leave the test function itself, so nothing after it runs without a database. Tests with more
// columns may fetch them before it, because fetching does not touch the database.
#define VK_ABRIR_AUDITORIA()                                             \
    QFETCH(char, motor);                                                 \
    if (motor == vk::kMotorServidor && !vk::prueba::hayServidorPrueba()) \
        QSKIP("VAKELOR_TEST_PG no está definido");                       \
    QVERIFY(abrir(motor))

// The tests share one pattern: open the engine named by the data row, insert the rows, declare the
// message recorder, build the window, act on it and compare messages, grid and globals. The window
// and its helpers also talk through global variables, a settable date and a settable report
// opener, so init puts these in a known state before each data row and cleanup releases them after
// it.
class TstFrmAuditoriaResumenes : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // The base rows are loaded only if the engine opened, and each data row calls this once,
    // before its own inserts. The names used below, such as HOSPITAL UNO or ANTIPOLIO, are
    // expected to be there afterwards.
    bool abrir(char motor) { return bd.abrir(motor) && datosBase(); }

    // March 2014 of HOSPITAL UNO, closed: balances of biologicals (both sectors)
    // and syringes, February's closing balances, doses and applications.
    static bool mesCerrado()
    {
        // The figures are chosen to give both equal and different pairs. In the official sector B1
        // closes February with 10 and opens March with 10; B3 closes with 6 and has no March
        // balance there; B2 opens with a typed 5 and has no February. In the other sector B1 goes
        // from 2 to 3. Applications come from B2 (8) and B3 (2), against doses of 6 for V1 and 8
        // for V2. Changing one number changes the expected rows of several tests.
        const QString B = QStringLiteral("B"), J = QStringLiteral("J"), O = QStringLiteral("O"), P = QStringLiteral("P");
        return saldo(B, 2014, 2, "B1", O, 0, 10) && saldo(B, 2014, 2, "B3", O, 0, 6) &&
               saldo(B, 2014, 3, "B1", O, 10, 0) && saldo(B, 2014, 3, "B2", O, 5, 0, false) &&
               saldo(B, 2014, 2, "B1", P, 0, 2) && saldo(B, 2014, 3, "B1", P, 3, 0) &&
               saldo(J, 2014, 3, "J1", O, 4, 0) && saldo(J, 2014, 3, "J1", P, 0, 0) &&
               dosis(2014, 3, "V1", 6) && dosis(2014, 3, "V2", 8) &&
               movimiento(B, 2014, 3, "B2", O, {0, 8, 0, 8, 0, 0}, true, true) &&
               fijar(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V6', 'D''ACUNA')")) &&
               fijar(QStringLiteral("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria) "
                                    "VALUES ('B3', 'V6', ?, ?)"),
                     {true, true}) &&
               movimiento(B, 2014, 3, "B3", P, {0, 2, 0, 2, 0, 0}, true, true);
    }

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void init()
    {
        Err().limpiar();
        sesion();
        // "Today" is fixed at 15 June 2015, so that the data rows of periodo keep their meaning on
        // any day: 2015/07 is the month after the current one and 2016 a future year.
        establecerFechaAuditoria(QDate(2015, 6, 15));
        establecerAbridorReportesAuditoria({});
        // Stale values put there on purpose: carga can then prove that the window empties both
        // variables when it loads, which it could not if they were empty from the start.
        gAudCodVacuna = QStringLiteral("VIEJA");
        gAudNomVacuna = QStringLiteral("VIEJA");
    }
    void cleanup()
    {
        // QtTest calls this after each data row, also when the test failed. Clearing the opener
        // matters because reportes installs a lambda that holds a reference to a local list; left
        // in place it would point to a variable that no longer exists.
        gConexion.cerrar();
        establecerFechaAuditoria(QDate());
        establecerAbridorReportesAuditoria({});
    }

    void carga_data() { VK_DATOS_MOTORES(); }
    void carga()
    {
        VK_ABRIR_AUDITORIA();
        MensajesGuionados m;
        Ventana v;
        // Checked before the window is shown, which pins the notice to the construction of the
        // form. The comparison of the whole list also proves that it is the only message.
        QCOMPARE(m.textos(),
                 QStringList{"Esta opción le permite revisar y comparar la consistencia y veracidad de los datos.\n"
                             "entre el resúmen mensual de dosis aplicadas por vacuna y el movimiento de biológicos del "
                             "mismo mes.\n"
                             "así como los Saldos del mes anterior vs el mes actual de los movimientos de Biológicos y "
                             "los de Jeringas.\n \n"
                             "Si aún no tiene la certeza de como hacer la revisión, puede solicitar ayuda al grupo de "
                             "desarrollo de la XEMU."});
        QCOMPARE(m.ultimo()->icono, Icono::Exclamacion);
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("IMPORTANTE"));
        QVERIFY(v.mostrar());
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Auditoría de Resúmenes"));
        QVERIFY(v.o("optResumen_0")->isChecked() && v.o("optTipo_0")->isChecked() && v.o("optSector_0")->isChecked());
        // The sector choice and the label lblDet belong to other states: the sector frame appears
        // with a balance audit and lblDet after a doses audit has run. At load the doses option is
        // marked but nothing has been listed, so both stay hidden.
        QVERIFY(v.c<QGroupBox>("fraSector")->isHidden());
        QVERIFY(v.c<QLabel>("lblDet")->isHidden());
        QVERIFY(!v.c<QLabel>("lblGrid")->isHidden());
        QCOMPARE(v.c<QComboBox>("cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
        QVERIFY(v.t("txtAno")->text().isEmpty() && v.t("txtMes")->text().isEmpty());
        QVERIFY(gAudCodVacuna.isEmpty() && gAudNomVacuna.isEmpty());
        // The country is already known at load because the window starts with COLOMBIA selected,
        // while the institution stays empty until it is picked or given by the user's session.
        QCOMPARE(gAudCodPais, QStringLiteral("057"));
        QVERIFY(gAudCodIPS.isEmpty());
    }

    // The first filter missing, in order; by the button, by Enter and by an option click.
    void filtros_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("llenos");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        // This list and focos run in parallel, in the order in which the window makes its checks.
        // Position i is the filter found missing when the first i are filled: with i = 3 the
        // country, department and municipality are there, so the year is asked for and txtAno gets
        // the focus. A new filter has to enter both lists at the same position.
        const QStringList mensajes{"Debe seleccionar el pais", "Debe seleccionar el departamento",
                                   "Debe seleccionar el municipio", "Debe especificar el año",
                                   "Debe especificar el mes", "Debe seleccionar la Institución prestadora"};
        const QStringList focos{"cmbPaises", "cmbDepto", "cmbMpio", "txtAno", "txtMes", "cmbIPS"};
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            for (int i = 0; i < mensajes.size(); ++i)
                QTest::newRow(p + " falta " + focos[i].toLatin1()) << m << i << "boton" << mensajes[i] << focos[i];
            // The three extra rows reach the same checks by other ways: Enter, the syringes option
            // and the "manual" option. A click on an option consults at once, so with no country
            // chosen it must give the first message of the list, and with only the institution
            // missing the last.
            QTest::newRow(p + " enter sin mes") << m << 4 << "enter" << mensajes[4] << focos[4];
            QTest::newRow(p + " saldos jeringas sin nada") << m << 0 << "jeringas" << mensajes[0] << focos[0];
            QTest::newRow(p + " tipo manual sin institucion") << m << 5 << "manual" << mensajes[5] << focos[5];
        }
    }
    void filtros()
    {
        QFETCH(int, llenos);
        QFETCH(QString, via);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        VK_ABRIR_AUDITORIA();
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        // Filled in the order of the checks: country, department, municipality,
        // year, month, institution.
        if (llenos == 0)
            v.c<QComboBox>("cmbPaises")->setCurrentIndex(-1);
        // One filled filter needs no step, because the country comes selected at load; that is
        // also why the case of 0 has to take the selection away. From here on each condition adds
        // one more filter to those before it.
        if (llenos >= 2)
            QVERIFY(v.elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA")));
        if (llenos >= 3)
            QVERIFY(v.elegirLista("cmbMpio", QStringLiteral("MEDELLIN")));
        if (llenos >= 4)
            escribir(v.t("txtAno"), QStringLiteral("2014"));
        if (llenos >= 5)
            escribir(v.t("txtMes"), QStringLiteral("03"));
        // Drops the notice of the load and whatever the filling raised, so that the list compared
        // below holds the answer to this one action.
        m.limpiar();
        if (via == QLatin1String("boton"))
            clic(v.b("cmdConsultar"));
        else if (via == QLatin1String("enter"))
            enter(v.w.get());
        else if (via == QLatin1String("jeringas"))
            marcar(v.o("optResumen_2"));
        else
            marcar(v.o("optTipo_2"));
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(m.ultimo()->titulo, tituloPrograma());
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // The refusal must leave the grid as it was at load, with its single blank row.
        QCOMPARE(v.celdas(), QStringList{"|||"});
    }

    // The period boxes on leaving them (Tab) and when Enter consults without leaving.
    void periodo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        // "tab" leaves the month box, "enter" consults from within it and "ano" tests the year box
        // alone; the rows of the last kind leave mes and queda empty because the test returns
        // before using them.
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " mes de un digito") << m << "2014" << "7" << "tab" << "" << "07";
            QTest::newRow(p + " mes trece") << m << "2014" << "13" << "tab" << "El mes debe estar entre 1 y 12" << "13";
            // The month is completed to two digits before it is judged, so a rejected "0" stays in
            // the box as "00". In the same way "7" becomes "07" whether it is then accepted, as in
            // 2014, or refused, as in 2015.
            QTest::newRow(p + " mes cero con enter") << m << "2014" << "0" << "enter" << "El mes debe estar entre 1 y 12" << "00";
            QTest::newRow(p + " mes siguiente al actual") << m << "2015" << "07" << "tab"
                                                          << "El mes no debe ser posterior al mes actual" << "07";
            QTest::newRow(p + " mes siguiente con enter") << m << "2015" << "7" << "enter"
                                                          << "El mes no debe ser posterior al mes actual" << "07";
            QTest::newRow(p + " año cero") << m << "0000" << "" << "ano" << "debe suministrar un año valido" << "";
            QTest::newRow(p + " año futuro") << m << "2016" << "" << "ano" << "el año no debe ser posterior que el año actual" << "";
            QTest::newRow(p + " año corto") << m << "201" << "" << "ano" << "El año debe contener 4 digitos" << "";
        }
    }
    void periodo()
    {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, tecla);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        VK_ABRIR_AUDITORIA();
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.institucion());
        m.limpiar();
        if (tecla == QLatin1String("ano")) {
            // A year of four digits is judged as soon as it is typed, so "0000" and "2016" already
            // have their message here. "201" gets none until the box is left, hence the Tab below,
            // which is sent only when no message has come: a second key after a refusal could
            // bring a second message and break the comparison.
            escribir(v.t("txtAno"), ano);
            // A short year stays in its box; leave it.
            if (m.textos().isEmpty())
                QTest::keyClick(v.t("txtAno"), Qt::Key_Tab);
            QCOMPARE(m.textos(), QStringList{mensaje});
            // A refused year keeps the user in its box, even though a full year would normally
            // move on to the month.
            QCOMPARE(QApplication::focusWidget(), v.t("txtAno"));
            return;
        }
        v.periodo(ano, mes);
        if (tecla == QLatin1String("tab"))
            QTest::keyClick(v.t("txtMes"), Qt::Key_Tab);
        else
            enter(v.w.get());
        QCOMPARE(v.t("txtMes")->text(), queda);
        if (mensaje.isEmpty()) {
            QVERIFY(m.textos().isEmpty());
            return;
        }
        // Looks at the first message alone. value(0) gives an empty text when there is none, so a
        // missing message fails the comparison instead of reading past the end of the list.
        QCOMPARE(m.textos().value(0), mensaje);
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(QApplication::focusWidget(), v.t("txtMes"));
        QCOMPARE(v.celdas(), QStringList{"|||"});
    }

    // The closed-month gate: which check refuses, with which message and title,
    // or lets the audit run.
    void mes_cerrado_data()
    {
        QTest::addColumn<char>("motor");
        // Two letters name the movement left open: B or J for the kind, O or P for the sector.
        // Empty means that no summary rows are inserted at all, and "kardex" that there are stock
        // movements without a summary.
        QTest::addColumn<QString>("abierto");  // the open movement: kind and sector
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensaje");
        // An empty title stands for the program's own, which the test asks for with
        // tituloPrograma() because it is not known as a constant here.
        QTest::addColumn<QString>("titulo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            // The doses audit has no sector to choose and looks at both: either open sector of the
            // biologicals stops it. A balance audit is tested with the movement of its own kind
            // and sector open.
            QTest::newRow(p + " dosis, oficial abierto") << m << "BO" << "optResumen_0" << "" << "optTipo_0" << kAbiertoBO << "VERIFIQUE";
            QTest::newRow(p + " dosis, no oficial abierto") << m << "BP" << "optResumen_0" << "" << "optTipo_1" << kAbiertoBPDosis << "";
            QTest::newRow(p + " biologicos oficiales") << m << "BO" << "optResumen_1" << "optSector_0" << "optTipo_0" << kAbiertoBO << "VERIFIQUE";
            QTest::newRow(p + " biologicos no oficiales") << m << "BP" << "optResumen_1" << "optSector_1" << "optTipo_1" << kAbiertoBP << "VERIFIQUE";
            QTest::newRow(p + " jeringas oficiales") << m << "JO" << "optResumen_2" << "optSector_0" << "optTipo_0" << kAbiertoJO << "VERIFIQUE";
            QTest::newRow(p + " jeringas no oficiales") << m << "JP" << "optResumen_2" << "optSector_1" << "optTipo_0" << kAbiertoJP << "VERIFIQUE";
            // Nothing to close: the audit runs (and finds nothing).
            QTest::newRow(p + " sin nada que cerrar, saldos") << m << "" << "optResumen_2" << "optSector_1" << "optTipo_0" << kSinSaldos << "";
            QTest::newRow(p + " sin nada que cerrar, dosis") << m << "" << "optResumen_0" << "" << "optTipo_0" << kSinDosis << "";
            // Kardex movements but no summary rows yet: the zero rows made are open.
            QTest::newRow(p + " kardex sin resumen") << m << "kardex" << "optResumen_1" << "optSector_0" << "optTipo_0" << kAbiertoBO << "VERIFIQUE";
            // "Manual" skips the gate.
            QTest::newRow(p + " manual no mira el cierre") << m << "BO" << "optResumen_1" << "optSector_0" << "optTipo_2" << kSinSaldos << "";
            QTest::newRow(p + " manual, dosis") << m << "BO" << "optResumen_0" << "" << "optTipo_2" << kSinDosis << "";
        }
    }
    void mes_cerrado()
    {
        QFETCH(QString, abierto);
        QFETCH(QString, opcion);
        QFETCH(QString, sector);
        QFETCH(QString, tipo);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        VK_ABRIR_AUDITORIA();
        // Both sectors of both kinds have closed automatic rows in April 2014 except the open one.
        for (const char* ks : {"BO", "BP", "JO", "JP"}) {
            const QString k = QString::fromLatin1(ks);
            // Neither case wants closed rows: with them the month would have a summary, and
            // "nothing to close" and "not summarised yet" could no longer be tested.
            if (abierto.isEmpty() || abierto == QLatin1String("kardex"))
                break;
            const QString producto = k[0] == u'B' ? QStringLiteral("B1") : QStringLiteral("J1");
            // The last argument is whether the row is closed. With abierto "JP" the rows of BO, BP
            // and JO go in closed and the one of JP open, so exactly one movement can cause the
            // refusal.
            QVERIFY(movimiento(k.left(1), 2014, 4, producto, k.mid(1), {0, 0, 0, 0, 0, 0}, true, k != abierto));
        }
        // One movement type, one stock lot of B1 and one entry of 5 units on 3 April 2014, all for
        // the institution and month that are consulted below. No summary row is inserted, so those
        // found at the end were made by the consultation.
        if (abierto == QLatin1String("kardex")) {
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion, "
                                         "strConcepto, strOperaConcepto, logMostrar) VALUES ('E+', 'ENTRADA', 'S', 'E', "
                                         "'S', ?)"),
                          {true}));
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strNroLote, "
                                         "strTipoInsumo, strSector, dtmFechaRecep, lngCantiActual) VALUES "
                                         "(?, 'B1', 'L1', 'B', 'O', '2014/04/01', 5)"),
                          {kIps1}));
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, "
                                         "strFechamov, strCodTipomovi, lngCantiuni, lngConsecutivo, strSector) VALUES "
                                         "(?, 'B1', 'L1', '2014/04/03', 'E+', 5, 1, 'O')"),
                          {kIps1}));
        }
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        // The options go before the filters on purpose. A click consults, and with filters missing
        // it can only raise a message about them, which limpiar removes further down. Clicked
        // after the period, the audit would already have run and the button would run it a second
        // time. The kind goes first because it decides whether the sector frame is visible.
        marcar(v.o(opcion.toLatin1().constData()));
        if (!sector.isEmpty())
            marcar(v.o(sector.toLatin1().constData()));
        marcar(v.o(tipo.toLatin1().constData()));
        QVERIFY(v.institucion());
        v.periodo(QStringLiteral("2014"), QStringLiteral("04"));
        m.limpiar();
        atajo(v.w.get(), v.b("cmdConsultar"));
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(m.ultimo()->titulo, titulo.isEmpty() ? tituloPrograma() : titulo);
        QCOMPARE(v.celdas(), QStringList{"|||"});
        // One product with movements must give one row, open and with a closing balance of 0
        // despite the entry of 5: the row made by the gate is a placeholder, not a calculated
        // summary.
        if (abierto == QLatin1String("kardex"))
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol WHERE "
                                                      "logCerrado = ? AND lngSaldo_Act = 0"),
                                       {false})
                         .toInt(),
                     1);
    }

    // A run of each audit through Enter; an option click runs it again.
    void auditorias_data() { VK_DATOS_MOTORES(); }
    // Walks through the options on one window, so each expected grid depends on the options
    // clicked before it: the sector and the row type stay marked when the kind of audit changes.
    // Inserting a click in the middle changes the results that follow.
    void auditorias()
    {
        VK_ABRIR_AUDITORIA();
        QVERIFY(mesCerrado());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.consultar());
        QVERIFY(m.textos().size() == 1);  // the notice at load only
        QCOMPARE(v.titulos(), (QStringList{"Código", "Nombre Vacuna", "Sumatoria x Biológico", "Sumatoria x Vacuna"}));
        // Third column by biological, fourth by vaccine. V2 agrees, 8 and 8 through B2. V1 has 6
        // doses but no applications of its biologicals. V6, V4 and V3 have no doses and come
        // after, in blue: V6 gets the 2 of B3, V4 the 8 of B2, and V3 both, 8 + 2 = 10. The last
        // entry is the blank row that closes a doses listing.
        QCOMPARE(v.celdas(), (QStringList{"V1|ANTIPOLIO|0*|6", "V2|TRIPLE VIRAL|8|8", "V6~|D'ACUNA~|2*|0", "V4~|PAPERAS~|8*|0",
                                          "V3~|SARAMPION~|10*|0", "|||"}));
        QVERIFY(!v.c<QLabel>("lblDet")->isHidden());

        marcar(v.o("optResumen_1"));
        QVERIFY(!v.c<QGroupBox>("fraSector")->isHidden());
        QVERIFY(v.c<QLabel>("lblGrid")->isHidden());
        QVERIFY(v.c<QLabel>("lblDet")->isHidden());
        QCOMPARE(v.titulos(), (QStringList{"CODIGO", "NOMBRE", "SALDO ACT.MES 2014/02", "SALDO ANT.MES 2014/03"}));
        // B2 shows 0 because it has no February balance, and 5 from its typed March row. B3 has no
        // official March row, so it is added after the others with 0 against February's 6. Unlike
        // the doses listing, no blank row follows.
        QCOMPARE(v.celdas(), (QStringList{"B2|SRP|0|5*", "B1|VOP|10|10", "B3|SR|6|0*"}));
        QCOMPARE(v.grid()->item(0, 3)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop));

        // The other sector: B1 closed with 2 and opened with 3. B3 appears with two zeros because
        // its movement of applications in mesCerrado also makes a March row in this sector.
        marcar(v.o("optSector_1"));
        QCOMPARE(v.celdas(), (QStringList{"B3|SR|0|0", "B1|VOP|2|3*"}));
        // Nothing changes with the automatic rows alone, because mesCerrado has no typed row in
        // this sector. The mark stays for the clicks below.
        marcar(v.o("optTipo_1"));
        QCOMPARE(v.celdas(), (QStringList{"B3|SR|0|0", "B1|VOP|2|3*"}));
        marcar(v.o("optSector_0"));
        // B2 loses the 5, which was typed, but stays in the list with 0 through its automatic
        // movement row. The other two rows are automatic and keep their figures.
        QCOMPARE(v.celdas(), (QStringList{"B2|SRP|0|0", "B1|VOP|10|10", "B3|SR|6|0*"}));
        marcar(v.o("optResumen_2"));
        // J1 opens March with 4 and has no row in February, so the missing balance counts as 0 and
        // the difference is red.
        QCOMPARE(v.celdas(), (QStringList{"J1|JERINGA 1 ML|0|4*"}));
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // A user bound to an institution finds it chosen and the lists locked.
    void usuario_vinculado_data() { VK_DATOS_MOTORES(); }
    void usuario_vinculado()
    {
        VK_ABRIR_AUDITORIA();
        QVERIFY(mesCerrado());
        // The only row of the second institution, with a figure that no other row has: 70 in the
        // grid proves that the bound institution was consulted and that nothing of HOSPITAL UNO
        // was mixed in.
        QVERIFY(saldo(QStringLiteral("B"), 2014, 3, "B1", QStringLiteral("O"), 70, 0, true, kIps2));
        // Has to come after the database is open and before the window is built, because the
        // window takes the user's institution while it loads. It replaces the unbound session set
        // by init.
        sesion(kIps2);
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        for (const char* l : {"cmbPaises", "cmbDepto", "cmbMpio", "cmbIPS"})
            QVERIFY2(!v.c<QComboBox>(l)->isEnabled(), l);
        QCOMPARE(v.c<QComboBox>("cmbIPS")->currentText(), QStringLiteral("HOSPITAL DOS"));
        QCOMPARE(gAudCodIPS, kIps2);
        marcar(v.o("optResumen_1"));
        // The click on the option before the period was typed may have raised a message about the
        // missing year; what counts below is that the period alone is enough, with no list
        // touched.
        m.limpiar();
        v.periodo(QStringLiteral("2014"), QStringLiteral("03"));
        enter(v.w.get());
        QCOMPARE(m.textos(), QStringList{});
        QCOMPARE(v.celdas(), (QStringList{"B1|VOP|0|70*"}));
    }

    // The double click: only on a vaccine row of a doses audit, after a question.
    void doble_clic_data() { VK_DATOS_MOTORES(); }
    void doble_clic()
    {
        VK_ABRIR_AUDITORIA();
        QVERIFY(mesCerrado());
        // mesCerrado leaves V1 without applications. These typed rows of B1, 4 in one sector and 1
        // in the other, give its detail window two lines to show.
        QVERIFY(aplicadas(2014, 3, "B1", 4, QStringLiteral("P"), false) &&
                aplicadas(2014, 3, "B1", 1, QStringLiteral("O"), false));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.consultar());
        // Sends the grid's signal directly instead of two mouse clicks, so the result does not
        // depend on where the cell is drawn. The current cell is set first, as a real click would
        // do.
        const auto dobleClic = [&v](int fila, int columna) {
            v.grid()->setCurrentCell(fila, columna);
            emit v.grid()->cellDoubleClicked(fila, columna);
        };
        const QString pregunta =
            QStringLiteral("Desea visualizar el movimiento de los biológicos que contienen esta vacuna ?");
        // The empty last row: nothing.
        m.limpiar();
        // The last row is the blank one that closes the doses listing; it has no vaccine to ask
        // about.
        dobleClic(v.grid()->rowCount() - 1, 0);
        QVERIFY(m.textos().isEmpty());
        // No: nothing opens.
        m.responder(Respuesta::No);
        dobleClic(0, 1);
        QCOMPARE(m.textos(), QStringList{pregunta});
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("IMPORTANTE"));
        QCOMPARE(m.ultimo()->botones, Botones::SiNo);
        // Yes: the detail of ANTIPOLIO.
        m.responder(Respuesta::Si);
        QString titulo;
        QStringList lineas, cabeceras;
        // The detail window is modal, so the double click below does not return until it is
        // closed. The timer has to be started first: it fires inside the modal window's own event
        // loop, copies what is shown into the local variables and presses the close button. If
        // another window or none is active it copies nothing, and the comparisons after the double
        // click fail on the empty values.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmAuditoria_Detalles*>(QApplication::activeModalWidget());
            if (!d)
                return;
            titulo = d->windowTitle();
            for (int j = 0; j < d->grdBiol->columnCount(); ++j)
                cabeceras << d->grdBiol->horizontalHeaderItem(j)->text();
            for (int i = 0; i < d->grdBiol->rowCount(); ++i) {
                QStringList f;
                for (int j = 0; j < d->grdBiol->columnCount(); ++j)
                    f << d->grdBiol->item(i, j)->text();
                lineas << f.join(u'|');
            }
            // The code of the vaccine reaches the detail window through this global. It is checked
            // while the window is open, because both variables are expected to be empty again once
            // it has closed.
            QCOMPARE(gAudCodVacuna, QStringLiteral("V1"));
            clic(d->findChild<QPushButton*>("cmdCerrar"));
        });
        dobleClic(0, 1);
        QCOMPARE(titulo, QStringLiteral("Movimiento de Biológicos por la Vacuna... ANTIPOLIO"));
        QCOMPARE(cabeceras, (QStringList{"Cod_Biologico", "Nom_Biologico", "Sector", "APLICADAS"}));
        // One line per biological and sector, so the two typed rows of B1 are listed apart and not
        // added up to 5.
        QCOMPARE(lineas, (QStringList{"B1|VOP|O|1", "B1|VOP|P|4"}));
        QVERIFY(gAudCodVacuna.isEmpty() && gAudNomVacuna.isEmpty());

        // After a balance audit column 1 holds a product: no question.
        marcar(v.o("optResumen_1"));
        // Makes sure that row 0 really holds a product. Otherwise the silence checked below could
        // come from a blank row, which raises no question in any audit.
        QVERIFY(v.grid()->rowCount() > 0 && !v.grid()->item(0, 0)->text().isEmpty());
        m.limpiar();
        dobleClic(0, 1);
        QVERIFY(m.textos().isEmpty());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The print: the grid's rows and the formulas of the audit that ran.
    void impresion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("filas");
        // The column titles travel in different positions by case: 8 and 9 for doses, 11 and 12
        // for balances, and 10 instead of 11 when the month is January and the previous one falls
        // in the year before. The positions not used must be empty, which is why all five are
        // listed.
        QTest::addColumn<QStringList>("formulas");  // positions 8 to 12
        QTest::addColumn<QString>("titulo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " dosis") << m << "optResumen_0" << "optSector_0" << "03"
                                        << QStringList{"V1|ANTIPOLIO|0|6", "V2|TRIPLE VIRAL|8|8", "V6|D'ACUNA|2|0", "V4|PAPERAS|8|0",
                                                       "V3|SARAMPION|10|0"}
                                        << QStringList{"TOTAL1 = 'APLICADAS X BIOLOGICO'", "TOTAL2 = 'APLICADAS X VACUNA'", "", "", ""}
                                        << "AUDITORIA DE DOSIS APLICADAS";
            QTest::newRow(p + " saldos oficiales") << m << "optResumen_1" << "optSector_0" << "03"
                                                   << QStringList{"B2|SRP|0|5", "B1|VOP|10|10", "B3|SR|6|0"}
                                                   << QStringList{"", "", "", "TOTAL1 = 'SALDO ACT. MES 2014/02'", "TOTAL2 = 'SALDO ANT. MES 2014/03'"}
                                                   << "AUDITORIA DE SALDOS EN INSUMOS OFICIALES";
            // January has one row, inserted by the test itself, with an opening balance of 3.
            // December has none and counts as 0, and its title carries the year 2013.
            QTest::newRow(p + " saldos no oficiales de enero") << m << "optResumen_1" << "optSector_1" << "01"
                                                               << QStringList{"B1|VOP|0|3"}
                                                               << QStringList{"", "", "TOTAL1 = 'SALDO ACT. MES 2013/12'", "", "TOTAL2 = 'SALDO ANT. MES 2014/01'"}
                                                               << "AUDITORIA DE SALDOS EN INSUMOS NO OFICIALES";
        }
    }
    void impresion()
    {
        QFETCH(QString, opcion);
        QFETCH(QString, sector);
        QFETCH(QString, mes);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, formulas);
        QFETCH(QString, titulo);
        VK_ABRIR_AUDITORIA();
        QVERIFY(mesCerrado());
        // Serves the January case. It does no harm to the March ones, because March is compared
        // with the closing balance of February.
        QVERIFY(saldo(QStringLiteral("B"), 2014, 1, "B1", QStringLiteral("P"), 3, 0));
        gInstitucion = QStringLiteral("SECRETARIA DE SALUD");
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        marcar(v.o(opcion.toLatin1().constData()));
        marcar(v.o(sector.toLatin1().constData()));
        QVERIFY(v.consultar(QStringLiteral("2014"), mes));
        // Lists and options changed after the run do not change what is printed.
        QVERIFY(v.elegirLista("cmbIPS", QStringLiteral("HOSPITAL DOS")));
        escribir(v.t("txtMes"), QStringLiteral("05"));
        // setChecked moves the mark without emitting clicked, so the audit does not run again and
        // the grid keeps the rows of the first run. With a real click the test would print another
        // audit and prove nothing.
        v.o("optResumen_2")->setChecked(true);
        v.o(sector == QLatin1String("optSector_0") ? "optSector_1" : "optSector_0")->setChecked(true);
        m.limpiar();
        atajo(v.w.get(), Qt::Key_I);
        QStringList escritas;
        // Reads the work rows of the current user only, in the order in which they are to be
        // printed. The blank row that closes a doses listing in the grid must not be among them,
        // and D'ACUNA must arrive with its apostrophe.
        for (const Fila& f : gConexion.consultar(
                 QStringLiteral("SELECT * FROM tmp_Auditoria WHERE strGUI = ? ORDER BY intOrden"), {gUsuario}))
            escritas << QStringLiteral("%1|%2|%3|%4")
                            .arg(f.texto(u"CODIGO"), f.texto(u"NOMBRE"))
                            .arg(f.entero(u"TOTAL1"))
                            .arg(f.entero(u"TOTAL2"));
        QCOMPARE(escritas, filas);
        const ControlReporte& r = v.w->informe();
        QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(r.formula(1), QStringLiteral("INSTITUCION = 'SECRETARIA DE SALUD'"));
        QCOMPARE(r.formula(2), QStringLiteral("PAIS = 'COLOMBIA'"));
        QCOMPARE(r.formula(3), QStringLiteral("DPTO = 'ANTIOQUIA'"));
        QCOMPARE(r.formula(4), QStringLiteral("MPIO = 'MEDELLIN'"));
        QCOMPARE(r.formula(5), QStringLiteral("IPS = 'HOSPITAL UNO'"));
        QCOMPARE(r.formula(6), QStringLiteral("AÑO = '2014'"));
        // Year and month are those of the run: the box holds "05" by now, and the formula still
        // has to say "03" or "01", with its leading zero. The same goes for the institution above,
        // changed to HOSPITAL DOS after the run.
        QCOMPARE(r.formula(7), QStringLiteral("MES = '") + mes + u'\'');
        // The expected list starts at position 8, so formula 8 is compared with entry 0 and
        // formula 12 with entry 4.
        for (int i = 8; i <= 12; ++i)
            QCOMPARE(r.formula(i), formulas[i - 8]);
        QCOMPARE(r.titulo(), titulo);
        QVERIFY(r.archivo().endsWith(QLatin1String("rpAuditoria.rpt")));
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'/')));
        // The report shows the rows.
        bool ok = false;
        const QString texto = const_cast<ControlReporte&>(r).texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        // section takes the second field of the first expected row: "V1|ANTIPOLIO|0|6" gives
        // "ANTIPOLIO", which must appear in the text of the report.
        QVERIFY(texto.contains(filas.first().section(u'|', 1, 1)));
        // The preview is a window of its own and would stay open into the next data row; there may
        // be none, hence the condition.
        if (auto* vista = r.ventana())
            vista->close();
    }

    // Each report button's request, by its shortcut.
    void reportes_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("boton");
        // False leaves the lists at the country and types the year alone, to see what a request
        // carries when the place is incomplete.
        QTest::addColumn<bool>("completo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("titulo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray p(1, m);
            QTest::newRow(p + " dosis") << m << "cmdRepDosis" << true << 41 << " Resumen mensual de dosis aplicadas ";
            QTest::newRow(p + " biologicos") << m << "cmdRepBiol" << true << 43 << " Resumen del movimiento de biológicos ";
            QTest::newRow(p + " jeringas") << m << "cmdRepJer" << true << 44 << " Resumen del movimiento de Jeringas ";
            QTest::newRow(p + " jeringas con solo el pais") << m << "cmdRepJer" << false << 44 << " Resumen del movimiento de Jeringas ";
        }
    }
    void reportes()
    {
        QFETCH(QString, boton);
        QFETCH(bool, completo);
        QFETCH(int, id);
        QFETCH(QString, titulo);
        VK_ABRIR_AUDITORIA();
        // A mark to recognise an untouched variable: the incomplete request must leave it as it
        // is, while the complete one must replace it with the code of the institution.
        gRepCodIPS = QStringLiteral("ANTES");
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QList<SolicitudReporte> pedidas;
        // Takes the place of the real report window: the request is only stored, so nothing modal
        // opens and its fields can be compared after the shortcut.
        establecerAbridorReportesAuditoria([&pedidas](const SolicitudReporte& s, QWidget*) { pedidas << s; });
        if (completo) {
            QVERIFY(v.institucion());
            v.periodo(QStringLiteral("2014"), QStringLiteral("03"));
        } else {
            escribir(v.t("txtAno"), QStringLiteral("2014"));
        }
        atajo(v.w.get(), v.b(boton.toLatin1().constData()));
        // Exactly one request per shortcut; the check also comes before first(), which needs a
        // list that is not empty.
        QCOMPARE(pedidas.size(), 1);
        const SolicitudReporte& s = pedidas.first();
        QCOMPARE(s.id, id);
        QCOMPARE(gTipoReporte, id);
        QCOMPARE(s.titulo, titulo);
        QCOMPARE(s.pais, QStringLiteral("COLOMBIA"));
        QCOMPARE(s.codPais, QStringLiteral("057"));
        QCOMPARE(gRepCodPais, QStringLiteral("057"));
        // The fields are gathered in one list so that the complete case is compared at once and
        // the incomplete one with ten empty texts. The order has to match the expected list below.
        const QStringList lugar{s.depto, s.codDepto, s.codRegion, s.mpio, s.codMpio, s.codSubReg, s.ips, s.codIPS, s.ano, s.mes};
        if (completo) {
            QCOMPARE(lugar, (QStringList{"ANTIOQUIA", "05", "01", "MEDELLIN", "001", "01", "HOSPITAL UNO", kIps1, "2014", "03"}));
            QCOMPARE(gRepCodIPS, kIps1);
            QCOMPARE(gRepCodSubReg, QStringLiteral("01"));
        } else {
            // Neither the period nor the institution go without a municipality.
            QCOMPARE(lugar, QStringList(10, QString()));
            QCOMPARE(gRepCodIPS, QStringLiteral("ANTES"));
        }
    }

    // The help window: the four cases, the account's name from the settings, no password.
    void como_ajustar_data() { VK_DATOS_MOTORES(); }
    void como_ajustar()
    {
        VK_ABRIR_AUDITORIA();
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QString titulo;
        QStringList marcos, textos;
        // As with the detail window, the help is modal and the click that opens it returns only
        // when it is closed, so the reading and the closing are left to a timer started
        // beforehand.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmAuditorias_ComoAjustar*>(QApplication::activeModalWidget());
            if (!d)
                return;
            titulo = d->windowTitle();
            for (auto* g : d->findChildren<QGroupBox*>())
                marcos << g->title();
            for (auto* l : d->findChildren<QLabel*>())
                textos << l->text();
            clic(d->findChild<QPushButton*>("cmdCerrar"));
        });
        clic(v.b("cmdComoAjustar"));
        QCOMPARE(titulo, QStringLiteral("Como ajustar las auditorias..."));
        QCOMPARE(marcos, (QStringList{"Caso #1: SumatoriaXBiológico MENOR que el valor real",
                                      "Caso #2: SumatoriaXBiológico MAYOR que el valor real",
                                      "Caso #3: SumatoriaXVacuna MENOR que el valor real",
                                      "Caso #4: SumatoriaXVacuna MAYOR que el valor real"}));
        // findChildren follows the order of the object tree, so the first and last texts used
        // below depend on how the window creates its labels. A label added or moved there changes
        // this count or what last() gives.
        QCOMPARE(textos.size(), 7);
        QCOMPARE(textos.first(), QStringLiteral("Antes de realizar ajustes, lea muy bien cada caso, para que identifique "
                                                "la situación particular y su solución."));
        const QString caso4 = textos.last();
        // The account's name is asked for at run time and not written into the expected text, so
        // the test holds whatever name the settings give.
        QVERIFY2(caso4.startsWith(QStringLiteral("Solución 2: Salir de Vakelor, volver a ingresar con el usuario: ") +
                                  nombreCuentaInstitucion() + QStringLiteral(". Desde la opción  Actualización/")),
                 qPrintable(caso4));
        for (const QString& t : textos)
            QVERIFY2(!t.contains(QLatin1String("contraseña"), Qt::CaseInsensitive), qPrintable(t));
    }

    // At the window's smallest, after each audit, every column shows its whole
    // title and its widest figure without scrolling (the balance titles carry the
    // months); and the help's wrapped texts keep the height their lines need.
    void legible_data() { VK_DATOS_MOTORES(); }
    void legible()
    {
        VK_ABRIR_AUDITORIA();
        QVERIFY(mesCerrado());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.consultar());
        const struct {
            const char* opcion;
            // Comparing the last title after each click confirms that the grid belongs to the
            // audit being measured and not to the one before, whose titles have another width.
            QString ultimoTitulo;
        } casos[] = {{"optResumen_0", QStringLiteral("Sumatoria x Vacuna")},
                     {"optResumen_1", QStringLiteral("SALDO ANT.MES 2014/03")},
                     {"optResumen_2", QStringLiteral("SALDO ANT.MES 2014/03")}};
        for (const auto& caso : casos) {
            marcar(v.o(caso.opcion));
            // Qt does not go below the minimum size of the window, so asking for 1 by 1 gives the
            // smallest size a user can reach. The short wait lets the layout and the header settle
            // before they are measured.
            v.w->resize(1, 1);
            QTest::qWait(50);
            QTableWidget* g = v.grid();
            QCOMPARE(v.titulos().last(), caso.ultimoTitulo);
            QHeaderView* h = g->horizontalHeader();
            const QFontMetrics fm(g->font());
            for (int c = 0; c < g->columnCount(); ++c) {
                const QString donde = QStringLiteral("%1, columna %2").arg(QLatin1String(caso.opcion)).arg(c);
                // The header must be at least as wide as it asks to be, which leaves room for the
                // whole title. For the figures the width has to be strictly greater than the text,
                // since a cell also needs some margin around it.
                QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c), qPrintable(donde));
                for (int f = 0; f < g->rowCount(); ++f)
                    if (const QTableWidgetItem* it = g->item(f, c))
                        QVERIFY2(h->sectionSize(c) > fm.horizontalAdvance(it->text()), qPrintable(donde));
                // The right edge of each column has to fall within the visible area, which means
                // that no horizontal scrolling is needed. A column that starts at 300 and is 120
                // wide needs a viewport of at least 420.
                QVERIFY2(h->sectionViewportPosition(c) + h->sectionSize(c) <= g->viewport()->width(), qPrintable(donde));
            }
        }

        frmAuditorias_ComoAjustar ayuda(v.w.get());
        ayuda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ayuda));
        ayuda.resize(1, 1);
        QTest::qWait(50);
        // heightForWidth tells how high the wrapped text is at the width the label really got. A
        // lower label would cut its last lines, and the first 40 characters in the message tell
        // which one it was.
        for (const QLabel* l : ayuda.findChildren<QLabel*>())
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text().left(40)));
    }

    // The opener other windows call.
    void abridor_data() { VK_DATOS_MOTORES(); }
    void abridor()
    {
        VK_ABRIR_AUDITORIA();
        MensajesGuionados m;
        // Registers the window with the opener, so it has to come before abrirAuditoriaResumenes,
        // as it would at the start of the program.
        instalarAuditoriaResumenes();
        QString titulo;
        // The window opens modally and holds the call below until it is closed. If nothing opens,
        // the title stays empty and the last comparison fails.
        QTimer::singleShot(0, [&] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                titulo = d->windowTitle();
                clic(d->findChild<QPushButton*>("cmdCerrar"));
            }
        });
        QVERIFY(abrirAuditoriaResumenes(nullptr));
        QCOMPARE(titulo, QStringLiteral("Auditoría de Resúmenes"));
    }
};

// Creates the QApplication that the widgets need and runs the private slots. The .moc include
// after it is required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TstFrmAuditoriaResumenes)
#include "tst_frmAuditoriaResumenes.moc"
