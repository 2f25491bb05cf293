// The user-action log viewer: the search by user and period, the date boxes, the
// single delete, and the delete of every row of a search with its backup.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "frmTransacciones.h"
#include "reportes/VentanaReporte.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kSinRegistros = QStringLiteral("No existen registros de transacciones con los criterios especificados");

// Shows the form on construction and waits until it is active, because the focus and shortcut
// checks need an active window. Build it after `abrir()`: the user list is already filled from the
// log once the form exists, and `derechos` sets the rights globals before creating it. A QVERIFY
// that fails inside a helper marks the test as failed but, by default, returns from that helper
// alone, so the calling test goes on.
struct Ventana {
    frmTransacciones w;
    Ventana()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit* caja(const char* n) { return control<QLineEdit>(&w, QString::fromLatin1(n)); }
    QComboBox* usuarios() { return control<QComboBox>(&w, QStringLiteral("cmbNomUsr")); }
    QTableWidget* grid() { return control<QTableWidget>(&w, QStringLiteral("grdTransacc")); }
    QPushButton* boton(const char* n) { return control<QPushButton>(&w, QString::fromLatin1(n)); }
    // Boxes filled as typed, without leaving them.
    void periodo(const QString& dia, const QString& mes, const QString& ano, const QString& diaFin = {},
                 const QString& mesFin = {}, const QString& anoFin = {})
    {
        // `setText` neither moves the focus nor counts as finishing an edit, so text such as "2"
        // or "0" reaches the search as it stands. Leaving out the last three arguments empties the
        // end boxes, which makes the search one for a single day.
        caja("txtDia")->setText(dia);
        caja("txtMes")->setText(mes);
        caja("txtAno")->setText(ano);
        caja("txtDiaFin")->setText(diaFin);
        caja("txtMesFin")->setText(mesFin);
        caja("txtAnoFin")->setText(anoFin);
    }
    // An empty `usuario` leaves the combo untouched, which is how the case without a user is
    // reached. `click()` fires the button without giving it the focus, unlike `QTest::mouseClick`,
    // so the search gets no help from the checks made on leaving a box.
    void buscar(const QString& usuario)
    {
        if (!usuario.isEmpty())
            QVERIFY(elegir(usuarios(), usuario));
        boton("cmdBuscar")->click();  // as Enter does: the box being typed is not left
    }
    // Joins columns 0 to 2 of each row with spaces, giving date, time and user as in "2014/05/02
    // 09:00:00 ANA GOMEZ". Row order is kept, so comparing the list also checks the sorting.
    // Column 3 is left out, so a test that cares about the description has to look elsewhere.
    QStringList filas()
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i)
            r.append(grid()->item(i, 0)->text() + QLatin1Char(' ') + grid()->item(i, 1)->text() + QLatin1Char(' ') +
                     grid()->item(i, 2)->text());
        return r;
    }
    // `visualItemRect` gives viewport coordinates, so the click has to go to the viewport and not
    // to the table itself. The row must exist and have an item in column 3, because the item is
    // used without a null check.
    void clicFila(int fila)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualItemRect(grid()->item(fila, 3)).center());
    }
};

bool registrar(const char* fecha, const char* hora, const char* usuario, const char* descripcion)
{
    return gConexion.ejecutar(QStringLiteral("INSERT INTO tblTransacciones_Usrs (dtmFecha, dtmHora, strNomUsr, "
                                             "strDescripcion) VALUES (?, ?, ?, ?)"),
                              {QString::fromUtf8(fecha), QString::fromUtf8(hora), QString::fromUtf8(usuario),
                               QString::fromUtf8(descripcion)});
}

// Counts in the database and not in the grid, so a test can tell a row that was deleted from one
// that is just no longer shown. An empty name counts the whole log.
int filasDelLog(const QString& usuario = QString())
{
    return usuario.isEmpty()
               ? gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toInt()
               : gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strNomUsr = ?"),
                                   {usuario})
                     .toInt();
}

}  // namespace

// Each test calls `abrir()` first, then installs the scripted messages, then creates the window.
// The scripts are declared before the window, so they are destroyed after it. The expected counts
// start from the five rows of `abrir()`, so adding a row there changes the figures in several
// tests.
class TstVisorTransacciones : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Four rows belong to ANA GOMEZ and one to LUIS DIAZ. They are inserted out of date order, so
    // the ascending lists expected by the tests show that the viewer sorts them. The row of
    // 2014/05/04 has the text of a delete-all, which `eliminarUno` needs as the last of ANA
    // GOMEZ's four.
    void abrir(char motor = kMotorEscritorio)
    {
        QVERIFY(abrirBaseSeguridad(bd, motor));
        QVERIFY(registrar("2014/05/03", "10:00:00", "ANA GOMEZ", "SALIO DEL SISTEMA "));
        QVERIFY(registrar("2014/05/01", "08:00:00", "ANA GOMEZ", "INGRESO AL SISTEMA "));
        QVERIFY(registrar("2014/05/02", "09:00:00", "ANA GOMEZ", "APLICO LA VACUNA BCG"));
        QVERIFY(registrar("2014/05/02", "11:00:00", "LUIS DIAZ", "INGRESO AL SISTEMA "));
        QVERIFY(registrar("2014/05/04", "12:00:00", "ANA GOMEZ",
                          "ELIMINO TODAS LAS TRANSACCIONES DEL USUARIO LUIS DIAZ"));
        // The session decides the name under which a delete-all is logged: `eliminarTodos` looks
        // for that row under EL JEFE. A test that wants other rights must change the globals after
        // this call, as `derechos` does.
        sesionDelJefe();
        gOpcionMenu = QStringLiteral("mnuTransac");
    }

private slots:
    // Runs after the last test and before the test object, and with it `bd`, is destroyed, so the
    // global connection is closed while its database fixture still exists.
    void cleanupTestCase() { gConexion.cerrar(); }

    // In each row either `filas` or `mensaje` is empty: a search that succeeds says nothing, and
    // one that is refused or finds nothing leaves the grid empty.
    void busqueda_data()
    {
        QTest::addColumn<QStringList>("periodo");  // day, month, year, end day, end month, end year
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("mensaje");
        const QStringList ana{"2014/05/01 08:00:00 ANA GOMEZ", "2014/05/02 09:00:00 ANA GOMEZ",
                              "2014/05/03 10:00:00 ANA GOMEZ", "2014/05/04 12:00:00 ANA GOMEZ"};
        QTest::newRow("usuario sin periodo") << QStringList{"", "", "", "", "", ""} << "ANA GOMEZ" << ana << "";
        // A start date without an end date means that one day, so just the row of 2014/05/02 is
        // left out of ANA GOMEZ's four.
        QTest::newRow("un día") << QStringList{"02", "05", "2014", "", "", ""} << "ANA GOMEZ"
                                << QStringList{"2014/05/02 09:00:00 ANA GOMEZ"} << "";
        // Both ends of the period are included: from 02 to 03 May gives the rows of both days and
        // drops those of 1 and 4 May.
        QTest::newRow("periodo") << QStringList{"02", "05", "2014", "03", "05", "2014"} << "ANA GOMEZ"
                                 << QStringList{"2014/05/02 09:00:00 ANA GOMEZ", "2014/05/03 10:00:00 ANA GOMEZ"}
                                 << "";
        // Equal dates are accepted, although the message for a wrong order says that the end must
        // be greater than the start.
        QTest::newRow("inicio igual al fin") << QStringList{"03", "05", "2014", "03", "05", "2014"} << "ANA GOMEZ"
                                             << QStringList{"2014/05/03 10:00:00 ANA GOMEZ"} << "";
        // The end year "14" has two digits, so the end date does not count as complete and the
        // search falls back to the start day. The row of 1 May comes back, and those of 2 and 3
        // May do not.
        QTest::newRow("fin incompleto: el día inicial")
            << QStringList{"01", "05", "2014", "03", "05", "14"} << "ANA GOMEZ"
            << QStringList{"2014/05/01 08:00:00 ANA GOMEZ"} << "";
        // With the start day missing but its month and year filled, the dates are ignored, even
        // though the end is complete, and the user's four rows come back. Compare the case with
        // three empty start boxes below, which is refused.
        QTest::newRow("inicio incompleto: todo el usuario")
            << QStringList{"", "05", "2014", "03", "05", "2014"} << "ANA GOMEZ" << ana << "";
        // The search checks the boxes as leaving them does: a one-digit day is that day.
        QTest::newRow("día de un dígito sin salir de la caja")
            << QStringList{"2", "05", "2014", "03", "05", "2014"} << "ANA GOMEZ"
            << QStringList{"2014/05/02 09:00:00 ANA GOMEZ", "2014/05/03 10:00:00 ANA GOMEZ"} << "";
        // Zero is refused by the search itself. The box is filled by `setText` and is not left, so
        // the message cannot come from the check made on leaving it.
        QTest::newRow("mes cero sin salir de la caja")
            << QStringList{"02", "0", "2014", "03", "05", "2014"} << "ANA GOMEZ" << QStringList{}
            << "El mes inicial debe ser mayor que cero";
        QTest::newRow("inicio después del fin")
            << QStringList{"04", "05", "2014", "02", "05", "2014"} << "ANA GOMEZ" << QStringList{}
            << "La fecha final debe ser mayor a la fecha inicial.";
        // The three start boxes are empty here, and a complete end date alone is an error. One
        // filled start box would be enough to make it the incomplete start above.
        QTest::newRow("fin sin inicio") << QStringList{"", "", "", "02", "05", "2014"} << "ANA GOMEZ"
                                        << QStringList{} << "Debe especificar tanto fecha inicial como fecha final";
        QTest::newRow("sin usuario") << QStringList{"", "", "", "", "", ""} << "" << QStringList{}
                                     << "Debe seleccionar el nombre del usuario a buscar";
        // LUIS DIAZ has a row, but on 2014/05/02, so the search is valid and finds nothing on 9
        // September. That result is reported by message too, with the critical icon that
        // `busqueda` checks.
        QTest::newRow("sin filas") << QStringList{"09", "09", "2014", "", "", ""} << "LUIS DIAZ" << QStringList{}
                                   << kSinRegistros;
    }
    void busqueda()
    {
        QFETCH(QStringList, periodo);
        QFETCH(QString, usuario);
        QFETCH(QStringList, filas);
        QFETCH(QString, mensaje);
        abrir();
        MensajesGuionados m;
        Ventana v;
        // Five log rows give two entries, so repeated names are merged and there is no blank entry
        // to choose.
        QCOMPARE(v.usuarios()->count(), 2);  // the names found in the log
        v.periodo(periodo[0], periodo[1], periodo[2], periodo[3], periodo[4], periodo[5]);
        v.buscar(usuario);
        // The whole list of messages is compared, so a check that spoke twice, once per box or
        // once per step, would fail here.
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(v.filas(), filas);
        if (!filas.isEmpty())
            QVERIFY(v.boton("cmdEliminarTodos")->isEnabled());
    }

    // Follows the focus from box to box, since the padding and the refusals happen when a box is
    // left. The steps build on each other: the text, the focus and the recorded messages carry
    // over until `limpiar()` empties the record.
    void cajasDeFecha()
    {
        abrir();
        MensajesGuionados m;
        Ventana v;
        // Digits and the minus sign only; a full box moves on.
        v.caja("txtDia")->setFocus();
        // The letter is dropped and the digit kept, so the box holds "1" and still has room for
        // one more.
        QTest::keyClicks(v.caja("txtDia"), QStringLiteral("a1"));
        QCOMPARE(v.caja("txtDia")->text(), QStringLiteral("1"));
        QTest::keyClicks(v.caja("txtDia"), QStringLiteral("5"));
        QCOMPARE(v.caja("txtDia")->text(), QStringLiteral("15"));
        QVERIFY(v.caja("txtMes")->hasFocus());
        // Left with one digit, a month is written with two; zero is refused.
        QTest::keyClicks(v.caja("txtMes"), QStringLiteral("5"));
        // Moving the focus by code stands in for the Tab key. It is needed because one digit does
        // not fill the month box, so the focus has not moved on by itself.
        v.caja("txtAno")->setFocus(Qt::TabFocusReason);
        QCOMPARE(v.caja("txtMes")->text(), QStringLiteral("05"));
        escribir(v.caja("txtDiaFin"), QStringLiteral("0"));
        v.caja("txtMesFin")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("El dia final debe ser mayor que cero")});
        QVERIFY(v.caja("txtDiaFin")->hasFocus());
        // No upper bound.
        escribir(v.caja("txtDiaFin"), QStringLiteral("45"));
        v.caja("txtMesFin")->setFocus(Qt::TabFocusReason);
        // Still the one message from the zero before: 45 was accepted as an end day without a new
        // one.
        QCOMPARE(m.vistos().size(), 1);
        // A start year of fewer than four digits; the end year has no check.
        escribir(v.caja("txtAno"), QStringLiteral("201"));
        v.caja("txtDiaFin")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.ultimo()->texto, QStringLiteral("El año inicial debe contener 4 digitos"));
        QVERIFY(v.caja("txtAno")->hasFocus());
        escribir(v.caja("txtAno"), QStringLiteral("2014"));
        // Drops the earlier refusals, so the empty list below speaks for the end year alone.
        m.limpiar();
        escribir(v.caja("txtAnoFin"), QStringLiteral("20"));
        v.caja("txtDiaFin")->setFocus(Qt::TabFocusReason);
        QVERIFY(m.textos().isEmpty());
        // A lone minus sign is no day.
        escribir(v.caja("txtDia"), QStringLiteral("-"));
        v.caja("txtMes")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("El dia inicial debe ser mayor que cero")});
    }

    // The search checks the date boxes itself: Alt+B straight from a month box
    // holding 0 is refused once; a click on "Buscar", which leaves the box
    // first, says it once too.
    void busquedaPorTecladoYRaton()
    {
        // The month is typed last because it must be the box with the focus when the search
        // starts. A single digit does not fill it, so the focus stays there.
        abrir();
        MensajesGuionados m;
        Ventana v;
        QVERIFY(elegir(v.usuarios(), QStringLiteral("ANA GOMEZ")));
        escribir(v.caja("txtDia"), QStringLiteral("02"));
        escribir(v.caja("txtAno"), QStringLiteral("2014"));
        escribir(v.caja("txtMes"), QStringLiteral("0"));
        // The shortcut starts the search with the month box still focused, so the check on leaving
        // it has not run. After the refusal the focus is in that box and the grid has no rows.
        atajo(&v.w, v.boton("cmdBuscar"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("El mes inicial debe ser mayor que cero")});
        QVERIFY(v.caja("txtMes")->hasFocus());
        QVERIFY(v.filas().isEmpty());
        m.limpiar();
        // A real click takes the focus from the month box first, so both the leaving check and the
        // search have cause to refuse the zero. The list must still hold a single message.
        QTest::mouseClick(v.boton("cmdBuscar"), Qt::LeftButton);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("El mes inicial debe ser mayor que cero")});
        QVERIFY(v.filas().isEmpty());
        // A one-digit month typed last is that month.
        m.limpiar();
        escribir(v.caja("txtMes"), QStringLiteral("5"));
        atajo(&v.w, v.boton("cmdBuscar"));
        QVERIFY(m.textos().isEmpty());
        // The search also writes the padded month back into the box. With the end boxes empty, the
        // result is the single row of 2 May.
        QCOMPARE(v.caja("txtMes")->text(), QStringLiteral("05"));
        QCOMPARE(v.filas(), QStringList{QStringLiteral("2014/05/02 09:00:00 ANA GOMEZ")});
    }

    // Row numbers refer to ANA GOMEZ's four rows in date order: row 3 is the delete-all line of 4
    // May and row 1 the vaccine line of 2 May.
    void eliminarUno()
    {
        abrir();
        MensajesGuionados m;
        Ventana v;
        v.buscar(QStringLiteral("ANA GOMEZ"));
        // The line of a delete-all cannot be deleted alone.
        v.clicFila(3);
        // The button does not reflect the ban on this row: it is enabled, and the refusal comes
        // after the click, without asking for confirmation.
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("No es permitido eliminar este registro")});
        // No keeps it; Yes deletes it and the grid shows the whole log.
        m.limpiar();
        m.responder(Respuesta::No);
        v.clicFila(1);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Está seguro de eliminar este registro ?")});
        QCOMPARE(filasDelLog(), 5);
        m.responder(Respuesta::Si);
        // Clicked again without choosing the row again, so the selection must survive the answer
        // No.
        clic(v.boton("cmdEliminar"));
        QCOMPARE(filasDelLog(), 4);
        // LUIS DIAZ appears although the search was for ANA GOMEZ, which shows that the search
        // filter is dropped after the delete. The count of 4 also shows that a single delete adds
        // no log row. The extra parentheses keep the commas of the braces from splitting the
        // macro's arguments.
        QCOMPARE(v.filas(), (QStringList{"2014/05/01 08:00:00 ANA GOMEZ", "2014/05/02 11:00:00 LUIS DIAZ",
                                         "2014/05/03 10:00:00 ANA GOMEZ", "2014/05/04 12:00:00 ANA GOMEZ"}));
    }

    void eliminarTodos_data() { VK_DATOS_MOTORES(); }
    // Runs once per engine supplied by the data function, and skips the server case where no test
    // server is configured.
    void eliminarTodos()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        MensajesGuionados m;
        Ventana v;
        v.periodo(QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("2014"));
        v.buscar(QStringLiteral("ANA GOMEZ"));
        // The start day alone narrows the search to one row. The confirmation text below repeats
        // that number.
        QCOMPARE(v.filas().size(), 1);
        // Another user chosen after the search changes nothing: the grid's rows go.
        QVERIFY(elegir(v.usuarios(), QStringLiteral("LUIS DIAZ")));
        m.responder(Respuesta::No);
        clic(v.boton("cmdEliminarTodos"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Está seguro de eliminar los 1 registros de esta búsqueda?")});
        QCOMPARE(filasDelLog(), 5);
        m.limpiar();
        // The answers are used in the order in which the questions come: Yes to the delete, then
        // No to the backup. A No to the first question, as above, ends the matter without the
        // second being asked.
        m.responder(Respuesta::Si);
        m.responder(Respuesta::No);
        clic(v.boton("cmdEliminarTodos"));
        QCOMPARE(m.textos(), (QStringList{QStringLiteral("Está seguro de eliminar los 1 registros de esta búsqueda?"),
                                          QStringLiteral("¿ Desea respaldar los registros que va a eliminar ?")}));
        // One of ANA GOMEZ's four rows is gone, and LUIS DIAZ keeps his although he is the user
        // now chosen in the combo.
        QCOMPARE(filasDelLog(QStringLiteral("ANA GOMEZ")), 3);
        QCOMPARE(filasDelLog(QStringLiteral("LUIS DIAZ")), 1);
        // The delete leaves its own trace under the session user. Its text names the user and the
        // day that were searched, not the user chosen afterwards.
        QVERIFY(gConexion
                    .primeraFila(QStringLiteral("SELECT * FROM tblTransacciones_Usrs WHERE strNomUsr = ? AND "
                                                "strDescripcion = ?"),
                                 {QStringLiteral("EL JEFE"),
                                  QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES DEL USUARIO ANA GOMEZ EN LA FECHA "
                                                 "2014/05/02")})
                    .has_value());
        QCOMPARE(v.grid()->rowCount(), 0);
        // With an empty grid there is nothing to delete.
        m.limpiar();
        clic(v.boton("cmdEliminarTodos"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("No hay registros en pantalla para eliminar")});
    }

    // Three attempts on the same single row: cancelled, unwritable and written. The row must
    // outlive the first two, so the file has to be written before the rows are deleted.
    void respaldo()
    {
        abrir();
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("respaldo.txt"));
        MensajesGuionados m;
        DialogosGuionados d;
        Ventana v;
        v.buscar(QStringLiteral("LUIS DIAZ"));
        // A cancelled backup deletes nothing.
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        // An empty path plays the part of a cancelled file dialog. The two messages counted below
        // are the two questions, so cancelling adds no message of its own.
        d.responderRuta(QString());
        clic(v.boton("cmdEliminarTodos"));
        QCOMPARE(d.titulosVistos(), QStringList{QStringLiteral("Escriba un nombre de archivo para respaldar Transacciones")});
        QCOMPARE(filasDelLog(QStringLiteral("LUIS DIAZ")), 1);
        QCOMPARE(m.vistos().size(), 2);
        // A backup that cannot be written deletes nothing either.
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        // The folder "no/existe" is not created in the temporary directory, so the file cannot be
        // opened for writing.
        d.responderRuta(dir.filePath(QStringLiteral("no/existe/respaldo.txt")));
        clic(v.boton("cmdEliminarTodos"));
        // Compares the start of the text alone, because what follows depends on the error.
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en frmTransacciones(cmdEliminarTodos_Click)")));
        QCOMPARE(filasDelLog(QStringLiteral("LUIS DIAZ")), 1);
        // Written: the rows are in the file and gone from the log.
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        d.responderRuta(archivo);
        clic(v.boton("cmdEliminarTodos"));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Información de Transacciones Respaldada exitosamente"));
        QCOMPARE(filasDelLog(QStringLiteral("LUIS DIAZ")), 0);
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // One line per row, with a comma after each field including the last, and a CRLF ending.
        // The space that closes the description is kept. The file is opened without text mode, so
        // the line ending is compared byte for byte.
        QCOMPARE(f.readAll(), QByteArray("2014/05/02,11:00:00,LUIS DIAZ,INGRESO AL SISTEMA ,\r\n"));
        // No period was given in this search, so the logged text has no date part, unlike the one
        // in `eliminarTodos`.
        QCOMPARE(lineasDelLog().last(), QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES DEL USUARIO LUIS DIAZ"));
    }

    void derechos()
    {
        // A profile without the delete right: the delete buttons stay off.
        abrir();
        // These globals must change after `abrir()`, which sets up the session, and before the
        // window is created, since the buttons are checked as soon as it opens.
        gAdministrador = false;
        gCodPerfil = QStringLiteral("03");
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, "
                                                  "logAbrir, logActualizar, logEliminar, logImprimir) VALUES "
                                                  "(?, ?, ?, ?, ?, ?)"),
                                   {QStringLiteral("03"), QStringLiteral("04100000000000"), true, false, false, true}));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(!v.boton("cmdEliminar")->isEnabled());
        QVERIFY(!v.boton("cmdEliminarTodos")->isEnabled());
        QVERIFY(v.boton("cmdImprimir")->isEnabled());
        // Rows in the grid turn the delete-all button on in `busqueda`. Here a search and a chosen
        // row must leave it off, because the right is missing.
        v.buscar(QStringLiteral("ANA GOMEZ"));
        v.clicFila(0);
        QVERIFY(!v.boton("cmdEliminarTodos")->isEnabled());
    }

    void imprimir()
    {
        abrir();
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        clic(v.boton("cmdImprimir"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("No hay registros en pantalla para imprimir")});
        m.limpiar();
        v.periodo(QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("2014"));
        v.buscar(QStringLiteral("ANA GOMEZ"));
        clic(v.boton("cmdImprimir"));
        // On failure this prints the texts of the unexpected messages, joined by a bar.
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(u'|')));
        ControlReporte& informe = v.w.informe();
        QVERIFY(informe.archivo().endsWith(QStringLiteral("rptransacciones.rpt")));
        // The single-day search reaches the report as a range with the same day at both ends. The
        // report picks its rows by this formula, so it must match what the grid shows.
        QCOMPARE(informe.formulaSeleccion(),
                 QStringLiteral("{tblTransacciones_Usrs.strNomUsr} ='ANA GOMEZ' AND {tblTransacciones_Usrs.dtmFecha} "
                                ">='2014/05/02' AND {tblTransacciones_Usrs.dtmFecha} <='2014/05/02'"));
        QCOMPARE(informe.propiedad(ControlReporte::kPropiedadEstadoVentana).toInt(), 2);
        const QString texto = informe.texto();
        // The first text belongs to 2 May and the second to 3 May, both of ANA GOMEZ, so this pair
        // shows that the date part of the formula is applied.
        QVERIFY(texto.contains(QStringLiteral("APLICO LA VACUNA BCG")));
        QVERIFY(!texto.contains(QStringLiteral("SALIO DEL SISTEMA")));
        // The preview window may be null. If there is one, it is closed here so that it does not
        // stay open after the test.
        if (informe.ventana())
            informe.ventana()->close();
    }
};

QTEST_MAIN(TstVisorTransacciones)
#include "tst_visor_transacciones.moc"
