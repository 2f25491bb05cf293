// The service-record adjustment window: its lists and their cascade, the NIT
// rule, the options, the date boxes, typing into the grid, "&Actualizar" by click
// and by its shortcut with every refusal, and a failure at each write leaving
// the data and the window as they were.
#include "FixturaAjusteRips.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmAjusteRips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::ajuste;

namespace {

// Compared character by character with what the window shows, line break included, both on leaving
// the institution list and when "&Actualizar" refuses. A change of wording in the window has to be
// made here too.
const QString kNitMensaje =
    QStringLiteral("Para ajustar Rips Procedimientos de esta prestadora debe actualizar el NIT.\n"
                   "Tablas/Seguridad Social/Instituciones Prestadoras de Servicios de Salud");
const QString kExito = QStringLiteral("Actualización exitosa en Rips Procedimientos");
const QString kPregunta = QStringLiteral("¿ Está seguro de realizar la actualización ?");

// Owns one window and drives it through the object names of its controls, so renaming a control in
// the form breaks the tests that use it. The window is built together with this struct, which is
// why the tests open the database and set the session globals before declaring one. They also
// declare the message script first, so it outlives the window.
struct Ventana {
    std::unique_ptr<frmAjusteRips> w = std::make_unique<frmAjusteRips>();

    template <class T>
    T* c(const char* n) const
    {
        return control<T>(w.get(), QString::fromLatin1(n));
    }
    QComboBox* l(const char* n) const { return c<QComboBox>(n); }
    QLineEdit* t(const char* n) const { return c<QLineEdit>(n); }
    QRadioButton* o(const char* n) const { return c<QRadioButton>(n); }
    QPushButton* actualizar() const { return c<QPushButton>("cmdActualizar"); }
    QTableWidget* grid() const { return c<QTableWidget>("grdProcedim"); }
    QLineEdit* editor() const { return t("txtDato"); }

    // Focus assertions need an active window, since QApplication::focusWidget() only reports focus
    // inside one. The result is false when activation does not arrive in time, and callers stop
    // there instead of failing later on a confusing focus comparison.
    bool mostrar() const
    {
        w->show();
        return QTest::qWaitForWindowActive(w.get());
    }
    // Chooses an entry and leaves the list with Tab, as a user does.
    bool elegirYSalir(const char* lista, const QString& texto) const
    {
        QComboBox* x = l(lista);
        // The list must hold the focus before Tab is sent, because the window's reactions (filling
        // the next list, the NIT check) hang on leaving it. If the text is not in the list, no Tab
        // is sent and the warning names both the list and the text.
        x->setFocus();
        if (!elegir(x, texto)) {
            qWarning("La lista %s no tiene '%s'", lista, qPrintable(texto));
            return false;
        }
        QTest::keyClick(x, Qt::Key_Tab);
        return true;
    }
    // The order is that of the cascade: a list gets its entries from the choices before it, so a
    // department cannot be picked before its country has been left. The && chain stops at the
    // first list that fails, and the warning from elegirYSalir tells which one. Insurers depend on
    // the regime in the same way.
    bool seleccion(const QString& ips = QStringLiteral("HOSPITAL UNO"),
                   const QString& admin = QStringLiteral("SALUD UNO")) const
    {
        return elegirYSalir("cmbPais", QStringLiteral("COLOMBIA")) &&
               elegirYSalir("cmbDepto", QStringLiteral("ANTIOQUIA")) &&
               elegirYSalir("cmbMpio", QStringLiteral("MEDELLIN")) && elegirYSalir("cmbIPS", ips) &&
               elegirYSalir("cmbRegimen", QStringLiteral("CONTRIBUTIVO")) && elegirYSalir("cmbAdmin", admin);
    }
    // Types the date in the three boxes and leaves the year box.
    void fecha(const QString& d = QStringLiteral("05"), const QString& m = QStringLiteral("07"),
               const QString& a = QStringLiteral("2013")) const
    {
        escribir(t("txtDia_Ini"), d);
        escribir(t("txtMes_Ini"), m);
        escribir(t("txtAno_Ini"), a);
        // The day and month boxes pass the focus on at their second character, but the year box
        // keeps it even with four digits. This Tab is therefore what leaves the year and makes the
        // grid load for the whole date.
        QTest::keyClick(t("txtAno_Ini"), Qt::Key_Tab);
    }
    // A cell without an item reads as an empty string, so expected lists such as {"", "", ""}
    // check the number of rows and their visible text, not whether an item exists.
    QStringList columna(int c) const
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i)
            r << (grid()->item(i, c) ? grid()->item(i, c)->text() : QString());
        return r;
    }
    void tecla(QWidget* destino, Qt::Key k) const { QTest::keyClick(destino, k); }
};

QStringList textosLista(const QComboBox* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i);
    return r;
}

// Joins the contents of the three tables the update writes to. Tests take it before an action and
// compare it afterwards, so a partial write in just one of the tables is enough to make them
// differ.
QStringList tablas()
{
    return instantanea(QStringLiteral("tblRips_Procedim")) + instantanea(QStringLiteral("tblHistoria_Vac")) +
           instantanea(QStringLiteral("tblRips_Facturas"));
}

// Three records of the date without invoice number, valued 1000, 2500 and 0.
bool tresRegistros()
{
    // The first two records share the document number 1001 and differ by vaccine code; the third
    // has document 1002 and keeps the default value. That lets a test pick out each one in SQL,
    // and gives the value mode exactly one record at zero and two above it.
    Rips a, b, c;
    a.valor = QStringLiteral("1000");
    b.codVac = QStringLiteral("HEPB01");
    b.valor = QStringLiteral("2500");
    c.numDoc = QStringLiteral("1002");
    return ripsConDosis(a, 1000) && ripsConDosis(b, 2500) && ripsConDosis(c);
}

}  // namespace

// Each test opens its own database through the shared bd member, builds a window on it and works
// the controls with simulated keys and clicks. Results are checked in three places: the messages
// recorded, the state of the controls and the rows in the tables.
class TstFrmAjusteRips : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // The steps depend on each other: the engine first, then the base data, then the records that
    // refer to it. The first failure skips the rest and makes the caller's QVERIFY stop the test.
    bool abrir(char motor = kMotorEscritorio) { return bd.abrir(motor) && datosBase() && tresRegistros(); }

private slots:
    // Qt Test runs this before each test function and again before each data row, so the rows of
    // fechas or refusals do not inherit state from one another.
    void init() { reiniciar(); }

    void usuario_vinculado()
    {
        QVERIFY(abrir());
        // Assigned before the window is built, so that the value is already there when the window
        // fixes its lists to the user's institution.
        gCodIPSUsuario = kIpsSinNit;
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        const QList<QPair<const char*, QString>> listas{{"cmbPais", "COLOMBIA"},
                                                        {"cmbDepto", "ANTIOQUIA"},
                                                        {"cmbMpio", "MEDELLIN"},
                                                        {"cmbIPS", "CENTRO SIN NIT"}};
        for (const auto& [n, texto] : listas) {
            QCOMPARE(v.l(n)->currentText(), texto);
            QVERIFY(!v.l(n)->isEnabled());
        }
        // With the four place lists filled and disabled, the first control the user can still
        // change is the regime, so the focus has to start there.
        QCOMPARE(QApplication::focusWidget(), v.l("cmbRegimen"));
        // The preset institution has no NIT, yet opening the window stays silent. In cascada_y_nit
        // the same institution brings up the message because the user leaves the list with it
        // chosen.
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(!v.actualizar()->isEnabled());
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Ajustar Rips Procedimientos"));
    }

    // Country to departments to municipalities, the reporting institutions of the
    // place, the NIT message on leaving one without it (the grid loads all the
    // same), and a new regime emptying the insurer list.
    void cascada_y_nit()
    {
        QVERIFY(abrir());
        Rips r;
        r.ips = kIpsSinNit;
        // Gives the institution without NIT a record of its own; the three base records do not
        // show up under it. Without this row the grid would be empty and the test could not show
        // that the NIT message leaves loading alone.
        QVERIFY(rips(r));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QCOMPARE(QApplication::focusWidget(), v.l("cmbPais"));
        QCOMPARE(v.l("cmbPais")->currentText(), QStringLiteral("COLOMBIA"));
        // The country is already displayed on opening, but departments are filled only when its
        // list is left. Showing an entry is not the same as having chosen it.
        QCOMPARE(v.l("cmbDepto")->count(), 0);
        QVERIFY(v.elegirYSalir("cmbPais", QStringLiteral("COLOMBIA")));
        QCOMPARE(v.l("cmbDepto")->count(), 1);
        QVERIFY(v.elegirYSalir("cmbDepto", QStringLiteral("ANTIOQUIA")));
        QVERIFY(v.elegirYSalir("cmbMpio", QStringLiteral("MEDELLIN")));
        v.l("cmbIPS")->setFocus();
        QCOMPARE(textosLista(v.l("cmbIPS")), (QStringList{"CENTRO SIN NIT", "HOSPITAL UNO"}));
        QVERIFY(v.elegirYSalir("cmbIPS", QStringLiteral("CENTRO SIN NIT")));
        QCOMPARE(m.textos(), QStringList{kNitMensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Ninguno);
        QCOMPARE(m.ultimo()->botones, Botones::Aceptar);
        QVERIFY(v.elegirYSalir("cmbRegimen", QStringLiteral("CONTRIBUTIVO")));
        QVERIFY(v.elegirYSalir("cmbAdmin", QStringLiteral("SALUD UNO")));
        v.fecha();
        QCOMPARE(v.columna(4), QStringList{"1001"});
        QCOMPARE(v.columna(2), QStringList{kIpsSinNit});
        // The missing NIT does not disable the button. The update is refused only when the button
        // is used, which the "nit" row of refusals covers.
        QVERIFY(v.actualizar()->isEnabled());
        // Another regime: the insurers that serve it, none chosen; the grid stays.
        QVERIFY(v.elegirYSalir("cmbRegimen", QStringLiteral("SUBSIDIADO")));
        QCOMPARE(v.l("cmbAdmin")->currentText(), QString());
        QCOMPARE(textosLista(v.l("cmbAdmin")), QStringList{"SALUD DOS"});
        QCOMPARE(v.columna(4), QStringList{"1001"});
        // Passing through the institution list empties it.
        m.limpiar();
        v.l("cmbIPS")->setFocus();
        QTest::keyClick(v.l("cmbIPS"), Qt::Key_Tab);
        QCOMPARE(v.l("cmbIPS")->currentText(), QString());
        // The list was left with nothing chosen, so there is no institution whose NIT could be
        // missing and no message is due.
        QVERIFY(m.vistos().isEmpty());
    }

    void opciones()
    {
        QVERIFY(abrir());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        auto* valor = v.c<QGroupBox>("fraNumFac");
        auto* rotulo = v.c<QLabel>("lbl_Dato");
        QVERIFY(v.o("optMotivo_0")->isChecked() && v.o("optDato_0")->isChecked() && v.o("optOpcion_0")->isChecked());
        QVERIFY(valor->isHidden());
        // The opening caption differs from the "Nro.Factura" set later by the option buttons, in
        // its spacing and its trailing blank, so the two expected texts must not be merged into
        // one constant.
        QCOMPARE(rotulo->text(), QStringLiteral("Nro. de factura "));
        // Without a regime or an insurer neither mode stays chosen.
        QTest::mouseClick(v.o("optOpcion_1"), Qt::LeftButton);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el regimen"});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(!v.o("optOpcion_0")->isChecked() && !v.o("optOpcion_1")->isChecked());
        QCOMPARE(QApplication::focusWidget(), v.l("cmbRegimen"));
        QVERIFY(v.elegirYSalir("cmbRegimen", QStringLiteral("CONTRIBUTIVO")));
        m.limpiar();
        // The regime is checked before the insurer. With the regime now chosen, the same kind of
        // click gets as far as the second check, and the focus follows the message to the list
        // that is lacking.
        QTest::mouseClick(v.o("optOpcion_0"), Qt::LeftButton);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la administradora"});
        QCOMPARE(QApplication::focusWidget(), v.l("cmbAdmin"));
        QVERIFY(v.elegirYSalir("cmbAdmin", QStringLiteral("SALUD UNO")));
        m.limpiar();
        QTest::mouseClick(v.o("optOpcion_1"), Qt::LeftButton);
        QVERIFY(!valor->isHidden());
        QCOMPARE(QApplication::focusWidget(), v.t("txtNumFac"));
        QCOMPARE(rotulo->text(), QStringLiteral("Nro.Factura"));
        // Some text has to be in the box so that the next click can prove that changing the datum
        // empties it. A number typed as an invoice must not survive as a procedure value.
        QTest::keyClicks(v.t("txtNumFac"), QStringLiteral("F'1"));
        QTest::mouseClick(v.o("optDato_1"), Qt::LeftButton);
        QCOMPARE(rotulo->text(), QStringLiteral("Vr.Procedimiento"));
        QVERIFY(v.t("txtNumFac")->text().isEmpty());
        QTest::mouseClick(v.o("optDato_0"), Qt::LeftButton);
        QCOMPARE(rotulo->text(), QStringLiteral("Nro.Factura"));
        QTest::mouseClick(v.o("optOpcion_0"), Qt::LeftButton);
        QVERIFY(valor->isHidden());
        QCOMPARE(QApplication::focusWidget(), v.grid());
        QVERIFY(m.vistos().isEmpty());
    }

    // The columns are the box, the text typed, the text left afterwards and the message. An empty
    // "queda" means the box was cleared, and an empty message means the entry was accepted. Days
    // and months are padded to two digits, so 5 becomes 05 and 7 becomes 07.
    void fechas_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        const QString dia = QStringLiteral("El día debe estar entre 1 y 31");
        const QString mes = QStringLiteral("El Mes debe estar entre 1 y 12");
        const QString ano = QStringLiteral("El año debe contener 4 digitos");
        QTest::newRow("día 5") << "txtDia_Ini" << "5" << "05" << QString();
        QTest::newRow("día 31") << "txtDia_Ini" << "31" << "31" << QString();
        QTest::newRow("día 0") << "txtDia_Ini" << "0" << "" << dia;
        QTest::newRow("día 00") << "txtDia_Ini" << "00" << "" << dia;
        QTest::newRow("día 32") << "txtDia_Ini" << "32" << "" << dia;
        QTest::newRow("día -") << "txtDia_Ini" << "-" << "" << dia;
        QTest::newRow("mes 13") << "txtMes_Ini" << "13" << "" << mes;
        QTest::newRow("mes 7") << "txtMes_Ini" << "7" << "07" << QString();
        QTest::newRow("mes -1") << "txtMes_Ini" << "-1" << "" << mes;
        QTest::newRow("año 201") << "txtAno_Ini" << "201" << "" << ano;
        // The year is checked for having four digits and not for a range, so 0000 is accepted as
        // typed. The next row has four characters too, but the minus sign is not a digit and -201
        // is refused.
        QTest::newRow("año 0000") << "txtAno_Ini" << "0000" << "0000" << QString();
        QTest::newRow("año -201") << "txtAno_Ini" << "-201" << "" << ano;
        // With the letter dropped, "2o13" leaves 213 in the box, which is three digits and so
        // fails the same check as 201.
        QTest::newRow("año letras") << "txtAno_Ini" << "2o13" << "" << ano;  // the letter never gets in
    }
    void fechas()
    {
        QFETCH(QString, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        QVERIFY(abrir());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QLineEdit* b = v.t(qPrintable(caja));
        escribir(b, tecleado);
        // Two characters in the day or month box move on by themselves.
        if (tecleado.size() < 2 || caja == QLatin1String("txtAno_Ini"))
            QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(b->text(), queda);
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        // A refused entry puts the focus back in the box it came from, even when the second
        // character had already begun to move it on. The user cannot go past a wrong date part.
        if (!mensaje.isEmpty()) {
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            QCOMPARE(QApplication::focusWidget(), b);
        }
    }

    void fecha_pasa_al_siguiente()
    {
        QVERIFY(abrir());
        Ventana v;
        QVERIFY(v.mostrar());
        escribir(v.t("txtDia_Ini"), QStringLiteral("12"));
        QCOMPARE(v.t("txtDia_Ini")->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), v.t("txtMes_Ini"));
        // The letter is dropped and does not count towards the two characters: after "1a" the box
        // holds 1 and keeps the focus, and only the 2 completes 12 and moves on to the year.
        QTest::keyClicks(v.t("txtMes_Ini"), QStringLiteral("1a2"));
        QCOMPARE(v.t("txtMes_Ini")->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), v.t("txtAno_Ini"));
        // The fifth digit is discarded, leaving 2013. The focus stays put, unlike in the other two
        // boxes, so whatever needs the year to be left has to send a Tab or move the focus.
        QTest::keyClicks(v.t("txtAno_Ini"), QStringLiteral("20134"));
        QCOMPARE(v.t("txtAno_Ini")->text(), QStringLiteral("2013"));
        QCOMPARE(QApplication::focusWidget(), v.t("txtAno_Ini"));
    }

    // "Datos incompletos" finding nothing says so for its datum and disables the
    // button; "Error en datos" finding nothing is silent.
    void nada_que_listar()
    {
        QVERIFY(abrir());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.seleccion());
        v.fecha();
        QVERIFY(v.actualizar()->isEnabled());
        QCOMPARE(v.columna(1), (QStringList{"", "", ""}));
        QCOMPARE(v.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("strNumFactura"));
        QVERIFY(v.grid()->isColumnHidden(12) && v.grid()->isColumnHidden(13));
        // Another day: its two digits move on to the month, and leaving the day reloads.
        escribir(v.t("txtDia_Ini"), QStringLiteral("06"));
        QCOMPARE(m.textos(), QStringList{"No existen registros en Rips Procedimientos en esta fecha y con el Numero de "
                                         "la factura vacía."});
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        QVERIFY(!v.actualizar()->isEnabled());
        // Takes the focus out of the month box now, so that the message of that reload is wiped by
        // the limpiar below. Otherwise it could arrive with the click on the option and spoil the
        // comparison with exactly one message.
        v.grid()->setFocus();  // leaving the month box reloads too
        m.limpiar();
        QTest::mouseClick(v.o("optDato_1"), Qt::LeftButton);
        QCOMPARE(m.textos(), QStringList{"No existen registros en Rips Procedimientos en esta fecha y con el valor del "
                                         "procedimento en Cero."});
        m.limpiar();
        QTest::mouseClick(v.o("optMotivo_1"), Qt::LeftButton);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(!v.actualizar()->isEnabled());
        // Back to the date with records, "Error en datos" on the value: 1000 and 2500.
        v.fecha();
        // "Error en datos" lists records that already have a value, so the one at 0 is left out.
        // "Datos incompletos" would do the reverse and list just that one.
        QCOMPARE(v.columna(1), (QStringList{"1000", "2500"}));
        QCOMPARE(v.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("strValorProcedimiento"));
        QVERIFY(v.actualizar()->isEnabled());
    }

    void teclear_en_el_grid()
    {
        QVERIFY(abrir());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.seleccion());
        v.fecha();
        QTableWidget* g = v.grid();
        QCOMPARE(g->rowCount(), 3);
        g->setFocus();
        // Column 1 is the one that accepts typing. The first digit pressed on the grid opens the
        // editor and becomes its first character, so 7 followed by "5x" gives 75 once the letter
        // is dropped.
        g->setCurrentCell(0, 1);
        QTest::keyClick(g, Qt::Key_7);
        QVERIFY(v.editor()->isVisible());
        QCOMPARE(v.editor()->text(), QStringLiteral("7"));
        QTest::keyClicks(v.editor(), QStringLiteral("5x"));
        QCOMPARE(v.editor()->text(), QStringLiteral("75"));
        QTest::keyClick(v.editor(), Qt::Key_Return);
        QVERIFY(!v.editor()->isVisible());
        QCOMPARE(v.columna(1), (QStringList{"75", "", ""}));
        // Enter confirms the value and steps down a row, so consecutive values can be typed
        // without the mouse. On the last row there is nowhere to go and the current row stays at
        // 2, as checked further down.
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(QApplication::focusWidget(), g);
        // A letter, or a digit in another column, types nothing.
        QTest::keyClick(g, Qt::Key_A);
        g->setCurrentCell(1, 2);
        QTest::keyClick(g, Qt::Key_3);
        QVERIFY(!v.editor()->isVisible());
        // Leaving the editor without Enter keeps the cell as it was.
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_4);
        QVERIFY(v.editor()->isVisible());
        // Clicking another cell takes the focus from the editor. The 4 typed there is thrown away,
        // because only Enter copies the editor's text to the cell.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 3)).center());
        QVERIFY(!v.editor()->isVisible());
        QCOMPARE(v.columna(1), (QStringList{"75", "", ""}));
        // Enter on the last row writes the cell and gives the grid the focus back.
        g->setFocus();
        g->setCurrentCell(2, 1);
        QTest::keyClick(g, Qt::Key_9);
        QTest::keyClick(v.editor(), Qt::Key_Enter);
        QCOMPARE(v.columna(1), (QStringList{"75", "", "9"}));
        QCOMPARE(g->currentRow(), 2);
        QCOMPARE(QApplication::focusWidget(), g);
        // Under "Todos" the grid takes no typing.
        QTest::mouseClick(v.o("optOpcion_1"), Qt::LeftButton);
        g->setFocus();
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_1);
        QVERIFY(!v.editor()->isVisible());
        QVERIFY(m.vistos().isEmpty());
    }

    // "Uno a uno" with one cell emptied, through the button and through its
    // shortcut typed in the editor's row: the question, the write after it, the
    // success message and the window reset for the next date.
    void actualizar_uno_a_uno_data()
    {
        QTest::addColumn<bool>("atajo");
        QTest::newRow("clic") << false;
        QTest::newRow("Alt+A") << true;
    }
    void actualizar_uno_a_uno()
    {
        QFETCH(bool, atajo);
        QVERIFY(abrir());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.seleccion());
        v.fecha();
        QTableWidget* g = v.grid();
        g->setFocus();
        // Row 0 receives 1 and row 1 receives 2, each confirmed with Enter. The records are worth
        // 1000 and 2500, which is where the invoice totals checked below come from.
        for (int fila : {0, 1}) {
            g->setCurrentCell(fila, 1);
            QTest::keyClick(g, fila == 0 ? Qt::Key_1 : Qt::Key_2);
            QTest::keyClick(v.editor(), Qt::Key_Return);
        }
        // A value typed and not confirmed is not written.
        g->setCurrentCell(2, 1);
        QTest::keyClick(g, Qt::Key_3);
        // The answer has to be queued beforehand, since the question is asked and answered while
        // the click or shortcut is still being handled.
        m.responder(Respuesta::Si);
        // The function needs its full name because the local bool fetched from the data table is
        // also called atajo and hides it.
        if (atajo)
            vk::prueba::atajo(v.w.get(), Qt::Key_A);
        else
            clic(v.actualizar());
        QCOMPARE(m.textos(), (QStringList{kPregunta, kExito}));
        QCOMPARE(m.vistos()[0].icono, Icono::Ninguno);
        QCOMPARE(m.vistos()[0].botones, Botones::SiNo);
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        QCOMPARE(texto("SELECT strNumFactura FROM tblRips_Procedim WHERE CodVac = 'BCG001' AND strNumDoc = '1001'"),
                 QStringLiteral("1"));
        QCOMPARE(texto("SELECT strNumFactura FROM tblHistoria_Vac WHERE strCodVacuna = 'HEPB01'"), QStringLiteral("2"));
        // COALESCE turns only a NULL into 'nada', so this tells an untouched record from one
        // overwritten with an empty string. The unconfirmed 3 must not have reached it.
        QCOMPARE(texto("SELECT COALESCE(strNumFactura, 'nada') FROM tblRips_Procedim WHERE strNumDoc = '1002'"),
                 QStringLiteral("nada"));
        QCOMPARE(netoFactura("1"), QStringLiteral("1000"));
        QCOMPARE(netoFactura("2"), QStringLiteral("2500"));
        for (const char* n : {"txtDia_Ini", "txtMes_Ini", "txtAno_Ini", "txtNumFac", "txtDato"})
            QVERIFY(v.t(n)->text().isEmpty());
        QVERIFY(!v.actualizar()->isEnabled());
        QCOMPARE(v.columna(1), QStringList{""});
        QCOMPARE(v.l("cmbAdmin")->currentText(), QStringLiteral("SALUD UNO"));
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // Each refusal of "&Actualizar", in its order, with its icon and focus;
    // nothing is written after any of them.
    void refusals_data()
    {
        // "caso" selects the preparation in refusals(), so each new key needs its branch there. An
        // empty "foco" means that the focus is not checked for that row.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("departamento") << "depto" << "Debe seleccionar el departamento" << "cmbDepto";
        QTest::newRow("institución") << "ips" << "Debe seleccionar la Institución prestadora" << "cmbIPS";
        QTest::newRow("administradora") << "admin" << "Debe seleccionar la administradora" << "cmbAdmin";
        QTest::newRow("día") << "dia" << "Debe suministrar el dia " << "txtDia_Ini";
        QTest::newRow("mes") << "mes" << "Debe suministrar el mes" << "txtMes_Ini";
        QTest::newRow("año") << "ano" << "Debe suministrar el año" << "txtAno_Ini";
        QTest::newRow("nit") << "nit" << kNitMensaje << "";
        QTest::newRow("opción") << "opcion" << "Debe seleccionar la opcion de actualización" << "";
        QTest::newRow("pregunta no") << "no" << kPregunta << "";
        QTest::newRow("todos vacío") << "todos" << "Debe suministrar el dato para actualizar todos los registros"
                                     << "txtNumFac";
        QTest::newRow("valor no numérico") << "valor" << "El valor del procedimiento debe ser numérico"
                                           << "txtNumFac";
    }
    void refusals()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        QVERIFY(abrir());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        // This institution needs a record of its own, or the grid would find nothing and the
        // button would stay disabled. Choosing it already shows the NIT message once; the limpiar
        // before the final click removes that one, so the message counted is the button's.
        if (caso == QLatin1String("nit")) {
            Rips r;
            r.ips = kIpsSinNit;
            QVERIFY(rips(r));
            QVERIFY(v.seleccion(QStringLiteral("CENTRO SIN NIT")));
        } else {
            QVERIFY(v.seleccion());
        }
        v.fecha();
        QVERIFY(v.actualizar()->isEnabled());
        const QStringList antes = tablas();
        if (caso == QLatin1String("depto")) {
            // Leaving the country list again reloads the departments with none chosen, which is
            // how the department comes to be missing while the button is still enabled.
            QVERIFY(v.elegirYSalir("cmbPais", QStringLiteral("COLOMBIA")));
        } else if (caso == QLatin1String("ips")) {
            v.l("cmbIPS")->setFocus();
            QTest::keyClick(v.l("cmbIPS"), Qt::Key_Tab);
        } else if (caso == QLatin1String("admin")) {
            QVERIFY(v.elegirYSalir("cmbRegimen", QStringLiteral("SUBSIDIADO")));
        } else if (caso == QLatin1String("dia") || caso == QLatin1String("mes") || caso == QLatin1String("ano")) {
            QLineEdit* b = v.t(caso == QLatin1String("dia")   ? "txtDia_Ini"
                               : caso == QLatin1String("mes") ? "txtMes_Ini"
                                                              : "txtAno_Ini");
            escribir(b, QString());  // left empty by the click, which reloads nothing
        } else if (caso == QLatin1String("opcion")) {
            // After a missing day both modes are cleared; the day typed again, none is chosen.
            escribir(v.t("txtDia_Ini"), QString());
            clic(v.actualizar());
            QCOMPARE(m.textos(), QStringList{"Debe suministrar el dia "});
            QVERIFY(!v.o("optOpcion_0")->isChecked() && !v.o("optOpcion_1")->isChecked());
            m.limpiar();
            escribir(v.t("txtDia_Ini"), QStringLiteral("05"));
        } else if (caso == QLatin1String("no")) {
            m.responder(Respuesta::No);
        } else if (caso == QLatin1String("todos") || caso == QLatin1String("valor")) {
            if (caso == QLatin1String("valor"))
                QTest::mouseClick(v.o("optDato_1"), Qt::LeftButton);  // value mode, records with value 0
            QTest::mouseClick(v.o("optOpcion_1"), Qt::LeftButton);
            if (caso == QLatin1String("valor"))
                QTest::keyClicks(v.t("txtNumFac"), QStringLiteral("15O0"));
            m.responder(Respuesta::Si);
        }
        m.limpiar();
        clic(v.actualizar());
        // value() returns an empty string for an index out of range, so if no message appeared at
        // all the comparison fails normally instead of stopping the program on an invalid index.
        QCOMPARE(m.textos().value(m.textos().size() - 1), mensaje);
        if (caso != QLatin1String("no"))
            QCOMPARE(m.textos().size(), caso == QLatin1String("todos") || caso == QLatin1String("valor") ? 2 : 1);
        const Icono icono = caso == QLatin1String("nit") || caso == QLatin1String("no") ? Icono::Ninguno : Icono::Critico;
        QCOMPARE(m.ultimo()->icono, icono);
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        if (caso == QLatin1String("dia") || caso == QLatin1String("mes") || caso == QLatin1String("ano"))
            QVERIFY(!v.o("optOpcion_0")->isChecked() && !v.o("optOpcion_1")->isChecked());
        QCOMPARE(tablas(), antes);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // A write refused by the database at each step: the three tables as they
    // were, no success message, the window as it was.
    void falla_en_cada_escritura_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("numero");
        for (const auto& [m, n] : QList<QPair<char, QString>>{{kMotorEscritorio, "A"}, {kMotorServidor, "S"}}) {
            // The number decides which write happens on the invoice table: F9 has no invoice yet
            // and leads to an INSERT, while F1 already exists and leads to an UPDATE of its
            // amount.
            QTest::newRow(qPrintable(n + " registro")) << m << "tblRips_Procedim" << "UPDATE" << "F9";
            QTest::newRow(qPrintable(n + " dosis")) << m << "tblHistoria_Vac" << "UPDATE" << "F9";
            QTest::newRow(qPrintable(n + " factura nueva")) << m << "tblRips_Facturas" << "INSERT" << "F9";
            QTest::newRow(qPrintable(n + " importe")) << m << "tblRips_Facturas" << "UPDATE" << "F1";
        }
    }
    void falla_en_cada_escritura()
    {
        QFETCH(char, motor);
        QFETCH(QString, tabla);
        QFETCH(QString, operacion);
        QFETCH(QString, numero);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        Rips conF1;
        conF1.numDoc = QStringLiteral("2001");
        conF1.tipoId = QStringLiteral("TI");
        conF1.numFac = QStringLiteral("F1");
        // Dated four days before the date typed below, so this record stays out of the grid. It is
        // there to give invoice F1 a record and an existing row to update.
        conF1.fecha = QStringLiteral("01/07/2013");
        QVERIFY(ripsConDosis(conF1) && factura("F1", "0"));
        // Must come after the data is prepared: a rejected INSERT on tblRips_Facturas would
        // otherwise stop factura() itself, and not the write under test.
        QVERIFY(rechazar(tabla, operacion));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.seleccion());
        v.fecha();
        QTest::mouseClick(v.o("optOpcion_1"), Qt::LeftButton);
        QTest::keyClicks(v.t("txtNumFac"), numero);
        const QStringList antes = tablas();
        const QStringList grid = v.columna(1) + v.columna(4);
        m.limpiar();
        m.responder(Respuesta::Si);
        vk::prueba::atajo(v.w.get(), Qt::Key_A);
        QCOMPARE(m.textos().size(), 2);
        QCOMPARE(m.textos()[0], kPregunta);
        // Only the fixed beginning is compared, because the rest of an error text can vary with
        // the engine and the operation refused.
        QVERIFY2(m.textos()[1].startsWith(QStringLiteral("Ha ocurrido un Error en frmAjustarRips(cmdActualizar_Click)")),
                 qPrintable(m.textos()[1]));
        QVERIFY(!m.vio(kExito));
        QCOMPARE(tablas(), antes);
        QCOMPARE(v.columna(1) + v.columna(4), grid);
        QCOMPARE(v.t("txtNumFac")->text(), numero);
        QCOMPARE(v.t("txtDia_Ini")->text() + v.t("txtMes_Ini")->text() + v.t("txtAno_Ini")->text(),
                 QStringLiteral("05072013"));
        QVERIFY(v.actualizar()->isEnabled());
        // A failed update has to close its transaction as well as undo its rows. One left open
        // would swallow the following writes, which could then be lost together.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
    }

    // The write right: without it the button stays disabled, and a right taken
    // away after the window opened is asked again when the button is used.
    void derecho_de_grabar()
    {
        QVERIFY(abrir());
        // Both globals are set before a window exists, so that the right is looked up for profile
        // 09. The rows inserted next let that profile open the process but not update it.
        gSuperUsuario = false;
        gCodPerfil = QStringLiteral("09");
        QVERIFY(fijar("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('09', 'PRUEBA')") &&
                fijar("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu) "
                      "VALUES ('04080100000000', 'Ajustar RIPS procedimientos', 'mnuAjustesRips')") &&
                fijar("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, logActualizar, "
                      "logEliminar, logImprimir) VALUES ('09', '04080100000000', ?, ?, ?, ?)",
                      {true, false, false, false}));
        MensajesGuionados m;
        {
            Ventana v;
            QVERIFY(v.mostrar());
            QVERIFY(v.seleccion());
            v.fecha();
            // The records are listed even without the write right; only the button is affected.
            // The row count also proves that the button is disabled for lack of the right and not
            // for lack of data.
            QCOMPARE(v.grid()->rowCount(), 3);
            QVERIFY(!v.actualizar()->isEnabled());
        }
        QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logActualizar = ?", {true}));
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.seleccion());
        v.fecha();
        QVERIFY(v.actualizar()->isEnabled());
        QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logActualizar = ?", {false}));
        const QStringList antes = tablas();
        m.limpiar();
        // Calls the handler directly while the button is still enabled from the earlier check. The
        // right is read again at this point, and its loss ends the update silently, before the
        // question, and disables the button.
        v.w->cmdActualizar_Click();
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(tablas(), antes);
        QVERIFY(!v.actualizar()->isEnabled());
    }
};

QTEST_MAIN(TstFrmAjusteRips)
#include "tst_frmAjusteRips.moc"
