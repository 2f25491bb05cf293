// The patient search window: its criteria and statements on both engines, the load
// of a found person into the vaccination window, the found-persons report and the
// replacement of names.
#include "BaseDatosPrueba.h"
#include "AyudasVentanasVacunas.h"
#include "BusquedaUsuarios.h"
#include "ConsultaPrueba.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "Relevo.h"
#include "TextosPerdida.h"
#include "VentanaPrueba.h"
#include "frmBuscarUsr.h"
#include "frmReemplazar.h"
#include "frmUsuarios.h"
#include "reportes/ControlReporte.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;
namespace bu = vk::ModBusquedaUsr;

namespace {

// Needs gConexion open already: the engine letter and the true and false literals are copied from
// the live connection. The resets run first so that the values set below them are the ones a test
// starts with. A test that wants another value, such as gSuperUsuario in abridor(), sets it after
// this call.
void sesion()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = false;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("HOSPITAL PRUEBA");
}

// "surname1|surname2|name1|name2|type|document|birth|unit"
bool persona(const QString& datos)
{
    // Empty parts are kept by split, so "GOMEZ|RUIZ|LUIS||RC|1002|2010/03/20|1" still gives eight
    // fields with an empty second name. A string with fewer than eight fields would be indexed
    // past its end.
    const QStringList p = datos.split(QLatin1Char('|'));
    // The age is always 5 and the sex always 'F', whatever the birth date says. The print test
    // relies on it: its expected row shows the stored 5, not an age worked out from 2010/03/20.
    return fijar(QStringLiteral("INSERT INTO tblUsuarios (strApellido1, strApellido2, strNombre1, strNombre2,"
                                " strCodTipoId, strNumDoc, dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 5, 'F')"),
                 {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]});
}

bool personas()
{
    for (const char* p : {"GOMEZ|PEREZ|ANA|MARIA|RC|1001|2010/03/05|1", "GOMEZ|RUIZ|LUIS||RC|1002|2010/03/20|1",
                          "GOMEZA|PEREZA|JUAN||TI|1003|2010/07/01|1", "DE|LA ROSA|PEDRO||CC|1234|1980/01/01|1",
                          "DE|LOS RIOS|PABLO||CC|1239|1981/02/02|1", "O'NEIL|SMITH|JOHN||CE|9123|1990/05/05|1",
                          "%RARO|X|ANA|LUZ|RC|5001|2011/01/01|1", "ROJAS||ANA|MARIA|TI|5002|2012/12/12|9"})
        if (!persona(QString::fromUtf8(p)))
            return false;
    // Reached only when all the inserts worked; the first failing one ends the loop with false, so
    // callers wrap the call in QVERIFY.
    return true;
}

// Owns one search window, shown and activated on construction and destroyed with the object. Tests
// put it in an inner block when they need a fresh window for each search. The optional vaccination
// window is only pointed to, so it has to outlive this object.
struct Busqueda {
    std::unique_ptr<frmBuscarUsr> w;
    Busqueda(frmUsuarios* vac = nullptr)
    {
        w = std::make_unique<frmBuscarUsr>(vac);
        w->show();
        // The focus rules of the boxes depend on focus events, and Qt gives keyboard focus only
        // inside the active window. The result of the wait is dropped, so a window that did not
        // become active shows up later, in the focus checks.
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowActive(w.get());
    }
    QLineEdit* caja(const char* n) const { return control<QLineEdit>(w.get(), QLatin1String(n)); }
    QTableWidget* grid() const { return control<QTableWidget>(w.get(), QStringLiteral("grdUsuarios")); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    // Reads column 5, the document number, from top to bottom, so comparing the list checks the
    // order as well as the persons. Rows without a document are skipped: a search that found
    // nobody reads as an empty list even when the grid keeps an empty row.
    QStringList documentos() const
    {
        QStringList d;
        for (int f = 0; f < grid()->rowCount(); ++f)
            if (grid()->item(f, 5) && !grid()->item(f, 5)->text().isEmpty())
                d << grid()->item(f, 5)->text();
        return d;
    }
    // Types a criterion the way a user does: click in the box, type, Enter.
    void teclear(const char* n, const QString& t) const
    {
        // The click matters as much as the keys, since entering a box is what clears the previous
        // search. Enter is not sent here: the caller follows with enter() when the search has to
        // run.
        QLineEdit* c = caja(n);
        QTest::mouseClick(c, Qt::LeftButton);
        QTest::keyClicks(c, t);
    }
};

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Tests that run on both engines open a local database per row, while bd_ serves
// tests tied to the desktop engine. All of them work through the global gConexion, so they cannot
// run side by side in one process.
class TstFrmBuscarUsr : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd_;

private slots:
    // Runs once, before the first test; the print test later reads the text of a laid-out report.
    void initTestCase() { instalarFuenteReportes(); }
    void cleanup()
    {
        // Runs after every test row, also after a failed one, so that an opener, the globals or an
        // open connection do not leak into the next row. Only the CargarCarnet opener is cleared
        // here; abridor() clears the Buscar one itself.
        establecerAbridorVacunacion(Companera::CargarCarnet, {});
        ReiniciarGlobales();
        gConexion.cerrar();
    }

    // A search that finds nobody puts the caret in the surnames box; the focus colour
    // goes with it, though the message box took the window's activation meanwhile
    // (the focus moves while the window is in the background, and it comes back
    // to the window, not to a control).
    void colorFocoTrasNadieEncontrado_data()
    {
        // The column holds the object name of the box to type into, while the row name is the
        // label the user sees.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Nro. Identificación") << "txtDoc" << "777";
        QTest::newRow("Nombre(s)") << "txtNombres" << "NADIE";
        QTest::newRow("Apellido(s)") << "txtApellidos" << "NADIE";
    }
    void colorFocoTrasNadieEncontrado()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QVERIFY(bd_.abrir(kMotorEscritorio));
        QVERIFY(personas());
        MensajesGuionados mensajes;
        // The scripted messages are answered by code, so this plain widget plays the part of the
        // message box and takes the activation away from the search window.
        QWidget caja_mensaje;
        caja_mensaje.resize(200, 100);
        // QVERIFY returns from the lambda only, not from the test. A failure in here is still
        // recorded, but the steps after the message go on running.
        mensajes.alMostrar = [&](const QString&) {
            caja_mensaje.show();
            QApplication::setActiveWindow(&caja_mensaje);
            QVERIFY(QTest::qWaitForWindowActive(&caja_mensaje));
        };
        Busqueda b;
        b.teclear(qPrintable(caja), texto);
        // Checked before the search too, so that the loss of colour verified further down is a
        // real change and not a box that was never coloured.
        QCOMPARE(b.caja(qPrintable(caja))->palette().color(QPalette::Base), colorConFoco());
        enter(b.w.get());
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existen usuarios con este criterio")});
        caja_mensaje.hide();
        QApplication::setActiveWindow(b.w.get());
        QVERIFY(QTest::qWaitForWindowActive(b.w.get()));
        QCOMPARE(QApplication::focusWidget(), b.caja("txtApellidos"));
        // Exactly one of the six boxes may carry the focus colour. For the two rows that start in
        // another box, this also proves that the starting box lost it.
        for (const char* n : {"txtApellidos", "txtNombres", "txtDoc", "txtDia_Nac", "txtMes_Nac", "txtAno_Nac"})
            QCOMPARE(b.caja(n)->palette().color(QPalette::Base),
                     QLatin1String(n) == QLatin1String("txtApellidos") ? colorConFoco() : colorSinFoco());
        // Typing goes where the colour is.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("GOMEZ"));
        QCOMPARE(b.caja("txtApellidos")->text(), QStringLiteral("GOMEZ"));
    }

    // The criterion decided from the boxes, without a database.
    void criterio_data()
    {
        QTest::addColumn<QString>("boxes");  // surnames|names|doc|day|month|year|type
        // The numbers seen in the rows are 0 for no criterion, 1 surnames, 2 document, 3 full
        // date, 4 year and month, 5 year, 6 names, 7 document type, and -1 for a year that is not
        // complete. FormulaCriterio() takes the same numbers when the report is printed.
        QTest::addColumn<int>("criterio");
        QTest::addColumn<bool>("silencio");
        QTest::newRow("todo vacío") << "||||||" << 0 << false;
        QTest::newRow("sólo blancos") << "   | |  ||||" << 0 << false;
        // Without a year, the day and month boxes are no criterion, neither alone nor together.
        QTest::newRow("día solo") << "|||05|||" << 0 << false;
        QTest::newRow("mes solo") << "||||03||" << 0 << false;
        QTest::newRow("día y mes") << "|||05|03||" << 0 << false;
        // The month is missing between day and year. The result is 0 and not 5: the day is not
        // dropped in order to search by the year alone.
        QTest::newRow("día y año") << "|||05||2010|" << 0 << false;
        // This row and the next ones fix the precedence by filling more boxes than needed. With
        // everything filled the surnames win; without them the document, then the date, then the
        // names, and the document type comes last.
        QTest::newRow("apellido gana") << "GOMEZ|ANA|123|05|03|2010|X" << 1 << false;
        QTest::newRow("documento") << "|ANA|123|||2010|X" << 2 << false;
        QTest::newRow("fecha completa") << "|ANA||05|03|2010|" << 3 << false;
        QTest::newRow("año y mes") << "||||03|2010|" << 4 << false;
        QTest::newRow("año") << "|||||2010|" << 5 << false;
        // The only row that returns -1 and raises the flag: "201" is a year still being typed,
        // which differs from a year left empty.
        QTest::newRow("año de tres cifras") << "|||||201|" << -1 << true;
        QTest::newRow("nombres") << "|ANA|||||X" << 6 << false;
        QTest::newRow("tipo") << "||||||REGISTRO CIVIL" << 7 << false;
    }
    void criterio()
    {
        QFETCH(QString, boxes);
        QFETCH(int, criterio);
        QFETCH(bool, silencio);
        const QStringList b = boxes.split(QLatin1Char('|'));
        // Filled by position, so the order of the seven parts has to match the field order of
        // TextosBusqueda: surnames, names, document, day, month, year, type.
        bu::TextosBusqueda t{b[0], b[1], b[2], b[3], b[4], b[5], b[6]};
        // Starts as false so that a call which leaves the flag alone compares equal to the rows
        // expecting false.
        bool s = false;
        QCOMPARE(bu::DecidirCriterio(t, &s), criterio);
        QCOMPARE(s, silencio);
    }

    // Each criterion typed and run with Enter, on both engines: the persons listed in
    // order, the count and the messages.
    void buscar_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caja");       // box typed into ("cmbTipoDoc" chooses a type)
        QTest::addColumn<QString>("valor");      // for the date boxes "day/month/year"
        // Two special values: "-" means that no search may run and no message may appear, while an
        // empty text means that the search ran and found nobody, which does bring a message.
        QTest::addColumn<QString>("esperados");  // documents in grid order, "," joined
        QTest::addColumn<QString>("mensaje");
        struct Caso {
            const char *nombre, *caja, *valor, *esperados, *mensaje;
        };
        // The expected lists follow from the rows of personas(). "GOMEZ PEREZ" also lists 1003,
        // because each word is matched as a prefix and GOMEZA PEREZA fits both. "DE LA ROSA"
        // leaves out DE LOS RIOS. With two blanks inside, "GOMEZ  RUIZ" lists all three GOMEZ
        // persons. "%" and "_" stand for themselves: only %RARO starts with the first and nobody
        // with the second. "123" does not list 9123, since only the start of the document counts.
        const Caso casos[] = {
            {"un apellido", "txtApellidos", "GOMEZ", "1001,1002,1003", ""},
            {"dos apellidos", "txtApellidos", "GOMEZ PEREZ", "1001,1003", ""},
            {"DE LA ROSA", "txtApellidos", "DE LA ROSA", "1234", ""},
            {"blancos alrededor", "txtApellidos", "  GOMEZ  RUIZ ", "1001,1002,1003", ""},
            {"apóstrofo", "txtApellidos", "O'NEIL", "9123", ""},
            {"porcentaje literal", "txtApellidos", "%", "5001", ""},
            {"guion bajo literal", "txtApellidos", "_", "", "No existen usuarios con este criterio"},
            {"prefijo de documento", "txtDoc", "123", "1234,1239", ""},
            {"fecha completa", "fecha", "5/3/2010", "1001", ""},
            {"año y mes", "fecha", "/03/2010", "1001,1002", ""},
            {"año", "fecha", "//2010", "1001,1002,1003", ""},
            {"año de tres cifras", "fecha", "//201", "-", ""},
            {"día solo", "fecha", "05//", "-", ""},
            {"nombres", "txtNombres", "ANA MARIA", "1001,5002", ""},
            {"unidad sin descripción", "txtNombres", "ANA", "5001,1001,5002", ""},
            {"tipo de documento", "cmbTipoDoc", "TARJETA IDENTIDAD", "1003,5002", ""},
            {"nadie", "txtDoc", "777", "", "No existen usuarios con este criterio"},
        };
        // Each case becomes one row per engine. The engine letter opens the row name, which keeps
        // the names distinct and shows in a failure which engine it was.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QString::fromUtf8(c.nombre))))
                    << m << c.caja << QString::fromUtf8(c.valor) << c.esperados << QString::fromUtf8(c.mensaje);
    }
    void buscar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, caja);
        QFETCH(QString, valor);
        QFETCH(QString, esperados);
        QFETCH(QString, mensaje);
        // Comes after the database is open, because it copies the engine letter and literals from
        // gConexion.
        sesion();
        QVERIFY(personas());
        // Declared before the window, so it is in place while the window is built and is still
        // there when the window is destroyed.
        MensajesGuionados mensajes;
        Busqueda b;
        if (caja == QLatin1String("fecha")) {
            // "//2010" splits into two empty parts and "2010". Empty parts are not typed, so those
            // boxes are never entered and stay as the window left them. A date value always needs
            // its two slashes, as three parts are read.
            const QStringList f = valor.split(QLatin1Char('/'));
            // The day box fills itself and moves on; the year box then the search button.
            if (!f[0].isEmpty())
                b.teclear("txtDia_Nac", f[0]);
            if (!f[1].isEmpty())
                b.teclear("txtMes_Nac", f[1]);
            if (!f[2].isEmpty())
                b.teclear("txtAno_Nac", f[2]);
        } else if (caja == QLatin1String("cmbTipoDoc")) {
            // The focus is set by code because a mouse click on a combo box would open its
            // drop-down list, which would then receive the keys.
            auto* l = control<QComboBox>(b.w.get(), caja);
            l->setFocus();
            QVERIFY(elegir(l, valor));
        } else {
            b.teclear(qPrintable(caja), valor);
        }
        enter(b.w.get());
        if (esperados == QLatin1String("-")) {
            // Nothing ran and nothing was said.
            QCOMPARE(b.documentos(), QStringList());
            QCOMPARE(mensajes.textos(), QStringList());
            // Printing stays disabled when nothing ran, as there is no list to print.
            QVERIFY(!b.boton("cmdImprimir")->isEnabled());
            return;
        }
        // Splitting an empty text gives a list with one empty string, not an empty list, so the
        // nobody case is built by hand.
        const QStringList docs = esperados.isEmpty() ? QStringList() : esperados.split(QLatin1Char(','));
        QCOMPARE(b.documentos(), docs);
        if (mensaje.isEmpty()) {
            QCOMPARE(mensajes.textos(), QStringList());
            // The count shown has to agree with the rows listed. The box is visible only after a
            // search that found somebody, so its visibility is checked along with its text.
            QCOMPARE(b.caja("txtRegs")->text(), QString::number(docs.size()));
            QVERIFY(b.caja("txtRegs")->isVisible());
            QVERIFY(b.boton("cmdImprimir")->isEnabled());
        } else {
            QCOMPARE(mensajes.textos(), QStringList{mensaje});
            QCOMPARE(mensajes.ultimo()->icono, Icono::Informacion);
            QVERIFY(!b.caja("txtRegs")->isVisible());
            QVERIFY(!b.boton("cmdImprimir")->isEnabled());
            // After the message the criterion is gone from the boxes, so the user starts afresh.
            QCOMPARE(b.caja("txtApellidos")->text(), QString());
            QCOMPARE(b.caja("txtDoc")->text(), QString());
        }
        // Applies to the row typed with outer blanks. They are trimmed from the box, while the two
        // blanks between the words stay, so "  GOMEZ  RUIZ " becomes "GOMEZ  RUIZ".
        if (caja == QLatin1String("txtApellidos") && valor.startsWith(QLatin1Char(' ')))
            QCOMPARE(b.caja("txtApellidos")->text(), QStringLiteral("GOMEZ  RUIZ"));
        // True for one row per engine, whose list is 5001, 1001, 5002. Grid row 2 is therefore
        // ROJAS with unit 9, and grid row 1 is GOMEZ PEREZ with unit 1. The unknown unit must not
        // drop the person from the list.
        if (valor == QLatin1String("ANA")) {
            // The person whose unit has no description is listed with none.
            QCOMPARE(b.grid()->item(2, 7)->text(), QString());
            QCOMPARE(b.grid()->item(1, 7)->text(), QStringLiteral("Año(s)"));
            QCOMPARE(b.grid()->horizontalHeaderItem(8)->text(), QStringLiteral("FechaNac"));
        }
    }

    // "*" alone asks first; No runs nothing and empties the box, Yes lists everybody.
    void todos_data() { VK_DATOS_MOTORES(); }
    void todos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(personas());
        MensajesGuionados mensajes;
        Busqueda b;
        // The box refuses a typed "*".
        b.teclear("txtApellidos", QStringLiteral("*go"));
        // The star is dropped and the letters are put in upper case, so "*go" leaves "GO".
        QCOMPARE(b.caja("txtApellidos")->text(), QStringLiteral("GO"));
        // Setting the text from code goes round the filter on typed keys, which is how the lone
        // star gets into the box here.
        b.caja("txtApellidos")->setText(QStringLiteral("*"));
        // The answer is queued before the click, because the question is asked and answered inside
        // click().
        mensajes.responder(Respuesta::No);
        b.boton("cmdBuscar")->click();
        QVERIFY(mensajes.vio(QStringLiteral(
            "La búsqueda de todos los usuarios en la base de datos puede tardar MUCHO. Esto se encuentra en proporción "
            "directa con la configuración de su computador y con el número de usuarios registrados. ¿Desea ejecutar la "
            "búsqueda?")));
        QCOMPARE(b.documentos(), QStringList());
        QCOMPARE(b.caja("txtApellidos")->text(), QString());
        b.caja("txtApellidos")->setText(QStringLiteral("*"));
        mensajes.responder(Respuesta::Si);
        b.boton("cmdBuscar")->click();
        // All eight persons in order of surname: %RARO first, then DE LA ROSA, DE LOS RIOS, GOMEZ
        // PEREZ, GOMEZ RUIZ, GOMEZA, O'NEIL and ROJAS. Both engines have to give this same order.
        QCOMPARE(b.documentos(), (QStringList{"5001", "1234", "1239", "1001", "1002", "1003", "9123", "5002"}));
        QCOMPARE(b.caja("txtRegs")->text(), QStringLiteral("8"));
        // Focusing another criterion clears the list and what can be printed.
        b.teclear("txtNombres", QStringLiteral("A"));
        // No Enter was sent after typing "A", so the list was emptied by entering the names box
        // and not by a new search.
        QCOMPARE(b.documentos(), QStringList());
        QCOMPARE(b.caja("txtApellidos")->text(), QString());
        QVERIFY(!b.boton("cmdImprimir")->isEnabled());
        QVERIFY(!b.caja("txtRegs")->isVisible());
    }

    // The focus checks of the date boxes; the search repeats them on Enter.
    void fechas()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(personas());
        MensajesGuionados mensajes;
        Busqueda b;
        b.teclear("txtDia_Nac", QStringLiteral("7"));
        // One digit does not fill the box, so the caret stays there until this click. Leaving the
        // box is what pads "7" to "07".
        QTest::mouseClick(b.caja("txtMes_Nac"), Qt::LeftButton);
        QCOMPARE(b.caja("txtDia_Nac")->text(), QStringLiteral("07"));
        QCOMPARE(mensajes.textos(), QStringList());
        b.teclear("txtDia_Nac", QStringLiteral("2"));  // "072" cannot be: the box holds two
        // Set from code so that the wrong day is in place without the typing rules taking part;
        // the click on the month box then sets off the check.
        b.caja("txtDia_Nac")->setText(QStringLiteral("32"));
        QTest::mouseClick(b.caja("txtMes_Nac"), Qt::LeftButton);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El dia debe estar entre 1 y 31")});
        // The click was on the month box, yet the focus is back in the day box, so the user cannot
        // leave the wrong value behind.
        QCOMPARE(QApplication::focusWidget(), b.caja("txtDia_Nac"));
        // Enter with a wrong month: the message again, no search.
        mensajes.limpiar();
        // The three boxes are filled from code, so no box is left and no check on leaving runs for
        // them. If Enter did not check again, 05/13/2010 would count as a full date and be
        // searched.
        b.caja("txtDia_Nac")->setText(QStringLiteral("05"));
        b.caja("txtMes_Nac")->setText(QStringLiteral("13"));
        b.caja("txtAno_Nac")->setText(QStringLiteral("2010"));
        enter(b.w.get());
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El Mes debe estar entre 1 y 12")});
        QCOMPARE(b.documentos(), QStringList());
        mensajes.limpiar();
        b.caja("txtMes_Nac")->setText(QStringLiteral("03"));
        // Taken from the clock so that the test does not go stale: next year is the first year
        // refused, as the current one is still allowed.
        b.caja("txtAno_Nac")->setText(QString::number(QDate::currentDate().year() + 1));
        enter(b.w.get());
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("El año de Nacimiento debe ser menor o igual al año Actual")});
        QCOMPARE(b.documentos(), QStringList());
        // Letters never reach a date or document box.
        b.teclear("txtDoc", QStringLiteral("12a-3"));
        // The letter is dropped and the hyphen is kept, so "12a-3" becomes "12-3".
        QCOMPARE(b.caja("txtDoc")->text(), QStringLiteral("12-3"));
    }

    // The found-persons print: the user's rows under strGUI while the report runs, the
    // criterion formula, and no row left after Yes and after No.
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(personas());
        // The work table is shared by all users and strGUI tells whose each row is. This foreign
        // row has to survive both prints and stay out of the report.
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_BusquedaUsrs (strNombreCompleto, strGUI) VALUES ('OTRO', 'MARIA')")));
        // Records what the work table holds when the question comes.
        struct Mensajes : MensajesGuionados {
            // Filled at the moment of the question. Reading the table after the click would be too
            // late, because the user's rows are deleted by then.
            QStringList filas;
            Respuesta mostrar(const QString& t, Icono i, Botones b, const QString& ti) override
            {
                if (t == QStringLiteral("Está seguro de visualizar el reporte?"))
                    for (const Fila& f : gConexion.consultar(QStringLiteral(
                             "SELECT strNombreCompleto, strCodTipoId, strNumDoc, strEdad, strDescrip, dtmFecNac"
                             " FROM rpt_BusquedaUsrs WHERE strGUI = 'LUIS' ORDER BY strNumDoc")))
                        filas << f.texto(u"strNombreCompleto") + QLatin1Char('|') + f.texto(u"strCodTipoId") +
                                     QLatin1Char('|') + f.texto(u"strNumDoc") + QLatin1Char('|') + f.texto(u"strEdad") +
                                     QLatin1Char('|') + f.texto(u"strDescrip") + QLatin1Char('|') + f.texto(u"dtmFecNac");
                // Handing the call on to the base keeps the queued answers and the list of texts
                // working; this override only adds the reading of the table.
                return MensajesGuionados::mostrar(t, i, b, ti);
            }
        } mensajes;
        Busqueda b;
        QVERIFY(!b.boton("cmdImprimir")->isEnabled());
        // The R narrows the second surname: RUIZ fits, while PEREZ and PEREZA do not, so just 1002
        // is left to print.
        b.teclear("txtApellidos", QStringLiteral("GOMEZ R"));
        enter(b.w.get());
        QCOMPARE(b.documentos(), QStringList{"1002"});
        mensajes.responder(Respuesta::No);
        b.boton("cmdImprimir")->click();
        // The full name joins the four name parts with blanks, so the empty second name leaves the
        // blank at its end. The age is the stored one, followed by the description of its unit.
        QCOMPARE(mensajes.filas, QStringList{QStringLiteral("GOMEZ RUIZ LUIS |RC|1002|5|Año(s)|2010/03/20")});
        QCOMPARE(texto("SELECT COUNT(*) FROM rpt_BusquedaUsrs WHERE strGUI = 'LUIS'"), QStringLiteral("0"));
        // Counted after the answer No: the clean-up took the rows of LUIS and left the one of
        // MARIA.
        QCOMPARE(texto("SELECT COUNT(*) FROM rpt_BusquedaUsrs WHERE strGUI = 'MARIA'"), QStringLiteral("1"));
        // Yes through Esc, which presses the print button.
        mensajes.filas.clear();
        mensajes.responder(Respuesta::Si);
        QTest::keyClick(b.grid(), Qt::Key_Escape);
        QCOMPARE(mensajes.filas.size(), 1);
        // The texts were not cleared between the two prints, so both questions are here, whereas
        // filas was cleared and holds the second print alone.
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("Está seguro de visualizar el reporte?"),
                                                 QStringLiteral("Está seguro de visualizar el reporte?")}));
        // Esc would normally close a dialog; here it has to print and leave the window open.
        QVERIFY(b.w->isVisible());
        // The report control keeps what the last print gave it, so its formulas, file and user can
        // be checked after the fact. Formula 2 carries the text as typed, "GOMEZ R".
        ControlReporte& c = b.w->informe();
        QCOMPARE(c.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(c.formula(1), QStringLiteral("INSTITUCION= 'HOSPITAL PRUEBA'"));
        QCOMPARE(c.formula(2), QStringLiteral("CRITERIO= 'CON APELLIDOS QUE COMIENZAN POR GOMEZ R'"));
        QVERIFY(c.archivo().endsWith(QStringLiteral("rpBusquedaUsrs.rpt")));
        QCOMPARE(c.usuario(), QStringLiteral("LUIS"));
        // The preview window may not exist, hence the null check. If there is one it is closed
        // before the table is counted.
        if (auto* vp = c.ventana())
            vp->close();
        QCOMPARE(texto("SELECT COUNT(*) FROM rpt_BusquedaUsrs WHERE strGUI = 'LUIS'"), QStringLiteral("0"));
        // The report lays out the user's rows.
        QVERIFY(bu::GrabarBusquedaUsrs({{"GOMEZ", "", "ANA", "", "RC", "1001", "5", "Año(s)", "2010/03/05"}},
                                       QStringLiteral("LUIS")));
        bool ok = false;
        // The print has already deleted its rows, so the one just written directly is what the
        // report lays out. Its empty second surname gives the two blanks in "GOMEZ  ANA". The
        // criterion sentence is still the one from the last print.
        const QString hoja = c.texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY2(hoja.contains(QStringLiteral("GOMEZ  ANA")), qPrintable(hoja));
        QVERIFY(hoja.contains(QStringLiteral("CON APELLIDOS QUE COMIENZAN POR GOMEZ R")));
        // The row of MARIA is still in the table, so its absence shows that the report picks its
        // rows by user.
        QVERIFY(!hoja.contains(QStringLiteral("OTRO")));
        // Every criterion's sentence.
        bu::TextosBusqueda t{"GOMEZ", "ANA", "123", "05", "03", "2010", "REGISTRO CIVIL"};
        // Every box of t is filled, so the sentence depends on the number alone: 2 takes the
        // document, 3 joins year, month and day as 2010/03/05, and 4 stops at 2010/03.
        QCOMPARE(bu::FormulaCriterio(2, t), QStringLiteral("CRITERIO= 'CON NUMEROS DE DOCUMENTO QUE COMIENCEN POR 123'"));
        QCOMPARE(bu::FormulaCriterio(3, t), QStringLiteral("CRITERIO= 'CON FECHA DE NACIMIENTO 2010/03/05'"));
        QCOMPARE(bu::FormulaCriterio(4, t), QStringLiteral("CRITERIO= 'CON AÑO/MES DE NACIMIENTO 2010/03'"));
        QCOMPARE(bu::FormulaCriterio(5, t), QStringLiteral("CRITERIO= 'CON AÑO DE NACIMIENTO 2010'"));
        QCOMPARE(bu::FormulaCriterio(6, t), QStringLiteral("CRITERIO= 'CON NOMBRES QUE COMIENCEN POR ANA'"));
        QCOMPARE(bu::FormulaCriterio(7, t), QStringLiteral("CRITERIO= 'CON TIPO DE DOCUMENTO REGISTRO CIVIL'"));
        // No criterion gives an empty text, not a formula with an empty sentence.
        QCOMPARE(bu::FormulaCriterio(0, t), QString());
    }

    // The load of a found person: a pregnant woman, an insurer outside the regime, a
    // man whose pregnancy cells are ignored, and the empty row of a search that found nobody.
    void cargar_data() { VK_DATOS_MOTORES(); }
    void cargar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(municipioDePrueba());
        // Four months back from today, while the rows below store 3 and 5 months. A value worked
        // out from the date can thus be told from one that was only read.
        const QString fum = QDate::currentDate().addMonths(-4).toString(QStringLiteral("yyyy/MM/dd"));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES"
                                     " ('057', 'EPS001', 'SALUD UNO')")));
        // Stores 3 months, an age of 20, no regime, and neither ethnicity nor population group.
        // The load has to bring the first two up to date and fill in defaults for the last two.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strApellido1, strApellido2,"
                                     " strNombre1, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
                                     " strZona, dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada,"
                                     " dtmFUM, intMesesEmb, strCodEtnia, strCodGrupoPob, logUsrActivo)"
                                     " VALUES ('2001', 'CC', 'ROJAS', 'DIAZ', 'LINA', '057', '01', '05', '01', '001',"
                                     " 'U', '2000/01/01', '1', 20, 'F', ?, ?, 3, NULL, NULL, ?)"),
                      {true, fum, true}));
        // A man stored with a pregnancy, a date and 5 months, cells that the load has to ignore.
        // No zone is given, and his insurer has no link to regime 1, as it was inserted without
        // one.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strApellido1, strNombre1,"
                                     " strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, dtmFecNac,"
                                     " strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, dtmFUM, intMesesEmb,"
                                     " strCodTipoUsr, strCodAdmin, strCodEtnia, strCodGrupoPob)"
                                     " VALUES ('2002', 'CC', 'MORA', 'JOSE', '057', '01', '05', '01', '001',"
                                     " '1990/06/01', '1', 30, 'M', ?, ?, 5, '1', 'EPS001', 6, 9)"),
                      {true, fum}));
        MensajesGuionados mensajes;
        // One vaccination window serves all the loads below, so each of them also checks that
        // nothing of the previous person stays behind.
        frmUsuarios vac;
        vac.show();
        const auto caja = [&](const char* n) { return control<QLineEdit>(&vac, QLatin1String(n)); };
        const auto opcion = [&](const char* n) { return control<QRadioButton>(&vac, QLatin1String(n))->isChecked(); };
        // Nobody found: the empty row only prepares the dose panel.
        {
            Busqueda b(&vac);
            b.teclear("txtDoc", QStringLiteral("999"));
            enter(b.w.get());
            QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existen usuarios con este criterio")});
            QTest::keyClick(b.grid(), Qt::Key_S);
            QVERIFY(b.w->isVisible());
            // Zero is the result of a dialog that was not accepted. Together with the window still
            // being visible it shows that "s" on the empty row does not close the search.
            QCOMPARE(b.w->result(), 0);
            QVERIFY(!vac.usuarioCargado());
            // Only the defaults for ethnicity, 6, and population group, 5, are set; the document
            // type stays empty because no person was loaded.
            QCOMPARE(vac.registro().paciente.gCodEtnia, 6);
            QCOMPARE(vac.registro().paciente.gCodGrupoPob, 5);
            QCOMPARE(vac.registro().paciente.gCodTipoId, QString());
        }
        // A pregnant woman, loaded with "s".
        mensajes.limpiar();
        {
            Busqueda b(&vac);
            b.teclear("txtDoc", QStringLiteral("2001"));
            enter(b.w.get());
            QCOMPARE(b.documentos(), QStringList{"2001"});
            QTest::keyClick(b.grid(), Qt::Key_S);
            // Accepted tells the caller that a person was loaded, and it also closes the search
            // window.
            QCOMPARE(b.w->result(), int(QDialog::Accepted));
        }
        QCOMPARE(mensajes.textos(), QStringList());
        QVERIFY(vac.usuarioCargado());
        // A reference into the window's own record, not a copy. The checks on the second person
        // below read it again and see his values.
        const PacienteActual& p = vac.registro().paciente;
        QCOMPARE(p.gCodTipoId, QStringLiteral("CC"));
        QCOMPARE(caja("txtDocIdentidad")->text(), QStringLiteral("2001"));
        QCOMPARE(caja("txtApellido1")->text(), QStringLiteral("ROJAS"));
        QVERIFY(opcion("optF"));
        QVERIFY(opcion("optSI"));
        QVERIFY(opcion("optSI_R_1"));
        QVERIFY(opcion("optUrbana"));
        // Rebuilt from the three boxes as year/month/day, so a month or day shown without its
        // leading zero would not match.
        QCOMPARE(caja("txtAno_FUM")->text() + QLatin1Char('/') + caja("txtMes_FUM")->text() + QLatin1Char('/') +
                     caja("txtDia_FUM")->text(),
                 fum);
        // The boxes show the 3 months of the row that was found, while the table already holds the
        // recalculated 4, as checked below.
        QCOMPARE(caja("txtMesesEmb")->text(), QStringLiteral("3"));
        QCOMPARE(caja("txtMesesE_2")->text(), QStringLiteral("3"));
        QCOMPARE(caja("txtTrimestre")->text(), QStringLiteral("1"));
        QVERIFY(control<QWidget>(&vac, QStringLiteral("fraEmbarazada"))->isVisible());
        // Ethnicity and population group left empty are the defaults.
        QCOMPARE(p.gCodEtnia, 6);
        QCOMPARE(p.gCodGrupoPob, 5);
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbEtnia"))->currentText(), QStringLiteral("OTRAS ETNIAS"));
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbGrupoPob"))->currentText(),
                 QStringLiteral("OTRO GRUPO POBLACIONAL"));
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbDepto"))->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbMpio"))->currentText(), QStringLiteral("MEDELLIN"));
        // The age is the one of today, shown and stored; the stored months follow the FUM.
        const int edad = QDate::currentDate().year() - 2000;  // born on 1 January
        QCOMPARE(caja("txtEdad")->text(), QString::number(edad));
        // The load writes to the table as well: the stored 20 is replaced by the age of today, so
        // merely opening a person can change her row.
        QCOMPARE(texto("SELECT intValorEdad FROM tblUsuarios WHERE strNumDoc = '2001'"), QString::number(edad));
        QCOMPARE(texto("SELECT intMesesEmb FROM tblUsuarios WHERE strNumDoc = '2001'"), QStringLiteral("4"));
        // She has no regime, so the tab guard keeps the other tabs closed: their copies are
        // what the window hands its companions, and what the boxes get once read.
        QCOMPARE(vac.registro().paciente.txtNomUsr[0], QStringLiteral("LINA  ROJAS DIAZ"));
        // The identity line is the type, a blank and the document. In the name line the empty
        // second name leaves two blanks before the surnames.
        QCOMPARE(vac.registro().paciente.txtIdUsr[1], QStringLiteral("CC 2001"));
        QCOMPARE(vac.registro().paciente.txtSexoUsr[2], QStringLiteral("Femenino"));
        // Moves the texts kept in the record into the boxes of the other tabs, so the same three
        // values are now expected there.
        vac.actualizarCopias();
        QCOMPARE(caja("txtNomUsr_0")->text(), QStringLiteral("LINA  ROJAS DIAZ"));
        QCOMPARE(caja("txtIdUsr_1")->text(), QStringLiteral("CC 2001"));
        QCOMPARE(caja("txtSexoUsr_2")->text(), QStringLiteral("Femenino"));

        // A man of a regime his insurer does not serve; his pregnancy cells count for nothing.
        mensajes.limpiar();
        {
            Busqueda b(&vac);
            b.teclear("txtApellidos", QStringLiteral("MORA"));
            enter(b.w.get());
            // An item has no rectangle until the grid has been laid out, and a click on an empty
            // one would miss the row. The macro keeps the event loop turning until the cell can be
            // hit.
            QTRY_VERIFY(!b.grid()->visualItemRect(b.grid()->item(0, 1)).isEmpty());
            const QPoint centro = b.grid()->visualItemRect(b.grid()->item(0, 1)).center();
            // Item rectangles are relative to the viewport, so the mouse events go there and not
            // to the grid. The double click is the second way to load a person, next to the "s"
            // key.
            QTest::mouseClick(b.grid()->viewport(), Qt::LeftButton, {}, centro);
            QTest::mouseDClick(b.grid()->viewport(), Qt::LeftButton, {}, centro);
            QCOMPARE(b.w->result(), int(QDialog::Accepted));
        }
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("La Administradora SALUD UNO No está asociada al régimen CONTRIBUTIVO por lo "
                                            "tanto debe verficar de nuevo su seguridad social")});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QCOMPARE(p.gCodAdmin, QStringLiteral("EPS001"));
        // The record keeps the insurer's code, but the combo box has nothing selected, so the user
        // has to choose an insurer again as the message asks.
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbEPS"))->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbTipoUsuario"))->currentText(), QStringLiteral("CONTRIBUTIVO"));
        QVERIFY(opcion("optM"));
        QVERIFY(!opcion("optSI"));
        // His row has no zone, and a missing zone is shown as rural.
        QVERIFY(opcion("optRural"));
        QVERIFY(!control<QWidget>(&vac, QStringLiteral("fraEmbarazada"))->isVisible());
        QCOMPARE(caja("txtAno_FUM")->text(), QString());
        QCOMPARE(caja("txtMesesE_0")->text(), QString());
        QCOMPARE(vac.registro().paciente.txtSexoUsr[0], QStringLiteral("Masculino"));
        vac.actualizarCopias();
        QCOMPARE(caja("txtSexoUsr_0")->text(), QStringLiteral("Masculino"));
        QCOMPARE(p.gCodGrupoPob, 9);
        QCOMPARE(control<QComboBox>(&vac, QStringLiteral("cmbGrupoPob"))->currentText(), QStringLiteral("DESPLAZADOS"));
        // Still the stored 5. Had the date of last menstruation been used for him, it would have
        // become 4, as it did for the woman.
        QCOMPARE(texto("SELECT intMesesEmb FROM tblUsuarios WHERE strNumDoc = '2002'"), QStringLiteral("5"));

        // A woman with no date of last menstruation: an empty date is no date, and no error.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strApellido1, strNombre1,"
                                     " strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strZona,"
                                     " dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, dtmFUM,"
                                     " intMesesEmb, strCodEtnia, strCodGrupoPob)"
                                     " VALUES ('2004', 'CC', 'SOTO', 'ELENA', '057', '01', '05', '01', '001', 'U',"
                                     " '1995/03/01', '1', 29, 'F', ?, NULL, 0, 6, 5)"),
                      {false}));
        mensajes.limpiar();
        {
            Busqueda b(&vac);
            b.teclear("txtDoc", QStringLiteral("2004"));
            enter(b.w.get());
            QCOMPARE(b.documentos(), QStringList{"2004"});
            QTest::keyClick(b.grid(), Qt::Key_S);
            QCOMPARE(b.w->result(), int(QDialog::Accepted));
        }
        QCOMPARE(mensajes.textos(), QStringList());
        QCOMPARE(caja("txtApellido1")->text(), QStringLiteral("SOTO"));
        QVERIFY(opcion("optF"));
        QVERIFY(opcion("optNO"));

        // A row whose number cells are no numbers: reported, and the window holds nobody.
        mensajes.limpiar();
        // Builds 34 empty cells, one per grid column, and fills just a few. The positions are
        // those of the grid: 5 is the document, 6 the age, 7 its unit and 9 the sex. "abc" in the
        // age is the cell that cannot be read as a number.
        QStringList fila(34);
        fila[0] = QStringLiteral("X");
        fila[4] = QStringLiteral("CC");
        fila[5] = QStringLiteral("3003");
        fila[6] = QStringLiteral("abc");
        fila[7] = QStringLiteral("Año(s)");
        fila[9] = QStringLiteral("F");
        // Called directly, without a search window, because the grid would not offer such a row.
        // The text of the message still names the double click of the search.
        QCOMPARE(vac.CargarUsuarioBuscado(fila), frmUsuarios::CargaBuscado::Fallo);
        QCOMPARE(mensajes.textos().size(), 1);
        QVERIFY(mensajes.textos()[0].startsWith(QStringLiteral("Ha ocurrido un Error en frmBuscarUsr(grdUsuarios_DblClick)")));
        QVERIFY(!vac.usuarioCargado());
        // ELENA SOTO was loaded just before. A failed load must leave neither her data nor half of
        // the new row in the window.
        QCOMPARE(caja("txtApellido1")->text(), QString());
        QCOMPARE(caja("txtDocIdentidad")->text(), QString());
    }

    // The vaccination window's search button opens the search; the person chosen there
    // is the window's once the search closes.
    void abridor()
    {
        QVERIFY(bd_.abrir(kMotorEscritorio));
        sesion();
        // Set after sesion(), which puts it to false.
        gSuperUsuario = true;
        QVERIFY(personas());
        // Registers the opener that cmdBuscar_Click() uses to reach the search window.
        instalarBusquedaUsuarios();
        MensajesGuionados mensajes;
        frmUsuarios vac;
        vac.show();
        bool visto = false;
        // cmdBuscar_Click() does not return while the modal search is open, so the user's steps
        // are queued beforehand. The timer fires inside the modal event loop, once the window
        // exists.
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<frmBuscarUsr*>(QApplication::activeModalWidget());
            if (!b)
                return;
            // Stays false if no search window was active when the timer fired, which tells that
            // case apart from a search that opened but loaded nobody.
            visto = true;
            auto* doc = control<QLineEdit>(b, QStringLiteral("txtDoc"));
            QTest::mouseClick(doc, Qt::LeftButton);
            QTest::keyClicks(doc, QStringLiteral("1002"));
            QTest::keyClick(doc, Qt::Key_Return);
            // This key also ends the modal loop: loading the person closes the search, and
            // cmdBuscar_Click() can then return.
            QTest::keyClick(control<QTableWidget>(b, QStringLiteral("grdUsuarios")), Qt::Key_S);
        });
        vac.cmdBuscar_Click();
        // Comes before the checks because a failing QVERIFY leaves the test at once and would
        // leave the opener installed for later tests.
        establecerAbridorVacunacion(Companera::Buscar, {});
        QVERIFY(visto);
        QVERIFY(vac.usuarioCargado());
        QCOMPARE(control<QLineEdit>(&vac, QStringLiteral("txtApellido2"))->text(), QStringLiteral("RUIZ"));
        QCOMPARE(vac.registro().paciente.gCodTipoId, QStringLiteral("RC"));
    }

    // The replace window changes exact matches only, all in one statement.
    void reemplazar_data() { VK_DATOS_MOTORES(); }
    void reemplazar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        // Three persons hold GOMEZ and MAR exactly; the fourth holds GOMEZ RUIZ and MARIA, which
        // only begin with those texts and must stay as they are.
        for (const char* p : {"GOMEZ|A|LUZ|MAR|RC|1|2010/01/01|1", "GOMEZ|B|LUZ|MAR|RC|2|2010/01/01|1",
                              "GOMEZ|C|LUZ|MAR|RC|3|2010/01/01|1", "GOMEZ RUIZ|D|LUZ|MARIA|RC|4|2010/01/01|1"})
            QVERIFY(persona(QString::fromUtf8(p)));
        MensajesGuionados mensajes;
        frmReemplazar w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* anterior = control<QLineEdit>(&w, QStringLiteral("txtTexto_Anterior"));
        auto* nuevo = control<QLineEdit>(&w, QStringLiteral("txtTexto_Nuevo"));
        auto* boton = control<QPushButton>(&w, QStringLiteral("cmdReemplazar"));
        // No field chosen; then no text.
        boton->click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar el campo al que va a reemplazar su contenido")});
        control<QRadioButton>(&w, QStringLiteral("optCampo_0"))->setChecked(true);
        mensajes.limpiar();
        boton->click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe digitar el texto a reemplazar y/o el texto nuevo")});
        // Typed in lower case, stored in upper case; No keeps the texts.
        escribir(anterior, QStringLiteral("gomez"));
        escribir(nuevo, QStringLiteral("gomes"));
        // Upper case is applied in the box itself, so "gomez" can match the stored names.
        QCOMPARE(anterior->text(), QStringLiteral("GOMEZ"));
        mensajes.limpiar();
        mensajes.responder(Respuesta::No);
        enter(&w);
        // After No both the texts and the table are untouched, and the same texts serve for the
        // second try.
        QCOMPARE(anterior->text(), QStringLiteral("GOMEZ"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblUsuarios WHERE strApellido1 = 'GOMES'"), QStringLiteral("0"));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        atajo(&w, Qt::Key_R);
        // The blank at the end belongs to the message. Three is the number of rows changed,
        // without GOMEZ RUIZ.
        QCOMPARE(mensajes.textos().last(), QStringLiteral("Se reemplazaron 3 coincidencias "));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblUsuarios WHERE strApellido1 = 'GOMES'"), QStringLiteral("3"));
        QCOMPARE(texto("SELECT strApellido1 FROM tblUsuarios WHERE strNumDoc = '4'"), QStringLiteral("GOMEZ RUIZ"));
        // A replacement that worked empties the box, unlike the answer No.
        QCOMPARE(anterior->text(), QString());
        // The second name says "registros".
        control<QRadioButton>(&w, QStringLiteral("optCampo_3"))->setChecked(true);
        escribir(anterior, QStringLiteral("MAR"));
        escribir(nuevo, QStringLiteral("MARTA"));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        enter(&w);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("Se remplazaron 3 registros "));
        // MARIA begins with MAR but is not equal to it, so replacing MAR by MARTA leaves it alone.
        QCOMPARE(texto("SELECT strNombre2 FROM tblUsuarios WHERE strNumDoc = '4'"), QStringLiteral("MARIA"));
        // Nobody holds it.
        escribir(anterior, QStringLiteral("NADIE"));
        escribir(nuevo, QStringLiteral("X"));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        enter(&w);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("No existe ninguna coincidencia "));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        // A new text longer than the column: nothing is replaced.
        const QStringList antes = instantanea(QStringLiteral("tblUsuarios"));
        qint64 cuenta = 0;
        // Field 2 is the first name, where all four persons hold LUZ. The call runs on both
        // engines because it stands first in the condition. The server has to refuse 25
        // characters, while the desktop engine does not enforce column lengths, so either result
        // is accepted there.
        QVERIFY(!bu::ReemplazarNombre(2, QStringLiteral("LUZ"), QString(25, QLatin1Char('X')), cuenta) ||
                gConexion.motor() == kMotorEscritorio);
        // A refused statement must not have changed some of the rows, so the whole table is
        // compared with the copy taken before.
        if (gConexion.motor() == kMotorServidor)
            QCOMPARE(instantanea(QStringLiteral("tblUsuarios")), antes);
    }

    // A replacement whose COMMIT fails, on the user's road by the keyboard (the
    // field, the texts, Alt+R, Yes): the failure is told once the transaction has
    // ended, "No se sabe" when the server did it and its answer was lost, the
    // engine's reason when the desktop file could not be written (another
    // workstation reading it, in rollback-journal mode). Nothing holds the file or
    // the rows afterwards, and the user's next action connects again and replaces
    // for real.
    void reemplazoConConfirmacionFallida_data()
    {
        QTest::addColumn<char>("motor");
        QTest::newRow("S, la respuesta del COMMIT perdida") << kMotorServidor;
        QTest::newRow("A, el archivo leído por otra estación") << kMotorEscritorio;
    }
    void reemplazoConConfirmacionFallida()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        for (const char* p : {"GOMEZ|A|LUZ|MAR|RC|1|2010/01/01|1", "GOMEZ|B|LUZ|MAR|RC|2|2010/01/01|1",
                              "GOMEZ|C|LUZ|MAR|RC|3|2010/01/01|1"})
            QVERIFY(persona(QString::fromUtf8(p)));
        const bool servidor = motor == kMotorServidor;
        // Copied from the connection already open, so that opening again with a shorter wait leads
        // to the same database.
        ParametrosConexion p = gConexion.parametros();
        p.tiempoEsperaSeg = 1;
        std::unique_ptr<Relevo> relevo;
        if (servidor) {
            // The relay listens on a port of its own and passes the traffic on to the real server.
            // Only gConexion is sent through it, so cutting it does not touch the other
            // connection.
            relevo = std::make_unique<Relevo>(p.servidor, quint16(p.puerto));
            p.puerto = relevo->puerto();
        }
        QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
        Conexion otra;
        if (servidor) {
            // Opened straight to the server and not through the relay, so it can still look at the
            // rows after the cut.
            QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        } else {
            QCOMPARE(gConexion.escalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString(),
                     QStringLiteral("delete"));
            // The other workstation opens the file while this one reads it: the file stays in
            // rollback-journal mode.
            gConexion.recorrer(QStringLiteral("SELECT strNumDoc FROM tblUsuarios"), {}, [&](const Fila&) {
                otra.abrir(p);
                // Stops after the first row: one open read is enough while the other connection is
                // being opened.
                return false;
            });
            QVERIFY2(otra.abierta(), qPrintable(Err().descripcion));
            QCOMPARE(otra.escalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        }
        VigilarAccionesUsuario();
        MensajesGuionados mensajes;
        frmReemplazar w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* campo = control<QRadioButton>(&w, QStringLiteral("optCampo_0"));
        campo->setFocus();
        // Space chooses the field as a keyboard user would, and the focus has to be on the button
        // for it.
        QTest::keyClick(campo, Qt::Key_Space);
        QVERIFY(campo->isChecked());
        auto* anterior = control<QLineEdit>(&w, QStringLiteral("txtTexto_Anterior"));
        auto* nuevo = control<QLineEdit>(&w, QStringLiteral("txtTexto_Nuevo"));
        escribir(anterior, QStringLiteral("gomez"));
        escribir(nuevo, QStringLiteral("gomes"));
        mensajes.responder(Respuesta::Si);
        if (servidor) {
            // Armed before the shortcut, so that the COMMIT reaches the server and the answer is
            // what gets lost. cortado() then confirms that the cut took place and that the message
            // comes from it.
            relevo->cortarTras("COMMIT");
            atajo(&w, Qt::Key_R);
            QVERIFY(relevo->cortado());
        } else {
            // The other workstation reads the file while the COMMIT waits to write it.
            QVERIFY(otra.recorrer(QStringLiteral("SELECT strNumDoc FROM tblUsuarios"), {}, [&](const Fila&) {
                // Runs inside the callback on purpose: the other connection's read is still open
                // at this moment and keeps its lock on the file, so the COMMIT cannot write.
                // Returning false afterwards ends the read and frees the file.
                atajo(&w, Qt::Key_R);
                return false;
            }));
        }
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        // The question and one failure message, with no second report of the same error.
        QCOMPARE(mensajes.textos().size(), 2);
        // With the answer lost, the program cannot tell whether the rows were changed and has to
        // say so. On the desktop engine the COMMIT was refused, and the engine's reason follows
        // the opening bracket.
        if (servidor)
            QCOMPARE(mensajes.textos().last(), kSinSaber);
        else
            QVERIFY2(mensajes.textos().last().startsWith(
                         QStringLiteral("Ha ocurrido un Error en frmReemplazar(cmdReemplazar_click)\n[ ")),
                     qPrintable(mensajes.textos().last()));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        // No message may appear while a transaction is open, as rows or file would stay locked
        // until the user answered it.
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        // What the server did stays; on the desktop engine nothing was written. The
        // other workstation writes at once.
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE strApellido1 = 'GOMES'")).toInt(),
                 servidor ? 3 : 0);
        {
            // A write by the other workstation would fail or wait if the failed replacement still
            // held a lock. It changes the second name only, so the surname counts below stay
            // valid.
            Transaccion t(otra);
            QVERIFY2(t.iniciada() &&
                         otra.ejecutar(QStringLiteral("UPDATE tblUsuarios SET strNombre2 = 'MARTA' WHERE strNumDoc = '1'")) &&
                         t.confirmar(),
                     qPrintable(Err().descripcion));
        }

        // The user's next action, by the keyboard too: the replacement done and kept.
        const QString antes = servidor ? QStringLiteral("GOMES") : QStringLiteral("GOMEZ");
        // On the server the first replacement did go through, so the rows now hold GOMES and the
        // second run turns them back. On the desktop engine they still hold GOMEZ and the first
        // replacement is simply repeated. Either way three rows match.
        const QString despues = servidor ? QStringLiteral("GOMEZ") : QStringLiteral("GOMES");
        escribir(anterior, antes);
        escribir(nuevo, despues);
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        atajo(&w, Qt::Key_R);
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("¿ Está seguro de realizar la actualización ?"),
                                                 QStringLiteral("Se reemplazaron 3 coincidencias ")}));
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        // The server connection was cut earlier, so this shows that the second action worked on a
        // restored one.
        QVERIFY(!gConexion.perdida());
        // Counted through the other connection, which sees the rows only if the replacement was
        // really committed.
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE strApellido1 = ?"), {despues}).toInt(),
                 3);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstFrmBuscarUsr)
#include "tst_frmBuscarUsr.moc"
