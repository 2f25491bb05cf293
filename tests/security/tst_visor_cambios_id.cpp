// The identification-change log viewer: its filter by user and period, the
// single delete, and the delete of every row the grid shows.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "frmCambiosID.h"
#include "reportes/VentanaReporte.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace vk;
using namespace vk::prueba;

namespace {

// The message for a query that finds nothing. It is shared because the delete of every row ends
// with it too.
const QString kSinRegistros =
    QStringLiteral("No existen registros de cambios de identificacion con los criterios especificados");

// Owns the viewer under test and reaches its controls by name. Here boton() returns the button
// without pressing it, since the tests also read whether it is enabled.
struct Ventana {
    frmCambiosID w;
    Ventana()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit* caja(const QString& n) { return control<QLineEdit>(&w, n); }
    QComboBox* usuarios() { return control<QComboBox>(&w, QStringLiteral("cmbNomUsr")); }
    QTableWidget* grid() { return control<QTableWidget>(&w, QStringLiteral("grdCambiosId")); }
    QPushButton* boton(const char* n) { return control<QPushButton>(&w, QString::fromLatin1(n)); }
    // Takes day, month and year of the start, then the same for the end. value(i) gives an empty
    // text past the end of the list, so an empty list clears the six boxes.
    void periodo(const QStringList& p)
    {
        const QStringList nombres{"txtDiaIni", "txtMesIni", "txtAnoIni", "txtDiaFin", "txtMesFin", "txtAnoFin"};
        for (int i = 0; i < 6; ++i)
            caja(nombres[i])->setText(p.value(i));
    }
    // An empty user leaves the combo box as it is, while a single blank chooses its blank entry.
    // The filter test has a row for each case.
    void consultar(const QString& usuario)
    {
        if (!usuario.isEmpty())
            QVERIFY(elegir(usuarios(), usuario));
        boton("cmdConsultar")->click();
    }
    // Column 0 holds the old document number. The order of the rows is kept, so the comparisons
    // also check that the newest change comes first.
    QStringList documentos()
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i)
            r.append(grid()->item(i, 0)->text());
        return r;
    }
};

// Stores the same number as old and new, so just the type of document changes. The date is text as
// year/month/day with leading zeros, which makes the order of the text the order of the dates.
bool cambio(const char* doc, const char* tipo, const char* tipoNuevo, const char* fecha, const char* usuario)
{
    return gConexion.ejecutar(QStringLiteral("INSERT INTO tblCambios_Id_Usr (strNumDoc_Ant, strCodTipoId_Ant, "
                                             "strNumDoc_Nuevo, strCodTipoId_Nuevo, strFecha_Cambio, strGUI) VALUES "
                                             "(?, ?, ?, ?, ?, ?)"),
                              {QString::fromLatin1(doc), QString::fromLatin1(tipo), QString::fromLatin1(doc),
                               QString::fromLatin1(tipoNuevo), QString::fromLatin1(fecha), QString::fromLatin1(usuario)});
}

// Counts the whole table, whatever the grid is filtered to, so a delete that takes too much is
// noticed.
int cambios() { return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblCambios_Id_Usr")).toInt(); }

}  // namespace

class TstVisorCambiosId : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Four changes, one a month from January to April, the first two by ANA and the last two by
    // LUIS. A period of February and March thus cuts across both users, and filtering by period,
    // by user or by both gives three different results.
    void abrir(char motor = kMotorEscritorio)
    {
        QVERIFY(abrirBaseSeguridad(bd, motor));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave1"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02")));
        QVERIFY(crearCuenta(QStringLiteral("LUIS"), QStringLiteral("clave1"), QStringLiteral("LUIS DIAZ"),
                            QStringLiteral("02")));
        QVERIFY(cambio("111", "RC", "TI", "2014/01/10", "ANA"));
        QVERIFY(cambio("222", "RC", "TI", "2014/02/15", "ANA"));
        QVERIFY(cambio("333", "TI", "CC", "2014/03/20", "LUIS"));
        QVERIFY(cambio("444", "RC", "TI", "2014/04/25", "LUIS"));
        gUsuario = QStringLiteral("JEFE");
        gNombreUsuario = QStringLiteral("EL JEFE");
        gCodPerfil = QStringLiteral("01");
    }

private slots:
    void cleanupTestCase() { gConexion.cerrar(); }

    void filtro_data()
    {
        QTest::addColumn<QStringList>("periodo");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("documentos");
        QTest::newRow("sin filtro") << QStringList{} << "" << QStringList{"444", "333", "222", "111"};
        QTest::newRow("la entrada en blanco") << QStringList{} << " " << QStringList{"444", "333", "222", "111"};
        QTest::newRow("un usuario") << QStringList{} << "ANA" << QStringList{"222", "111"};
        // From 2014/02/01 to 2014/03/31: 222 of February 15 and 333 of March 20 fall inside, 111
        // and 444 outside.
        QTest::newRow("un periodo") << QStringList{"01", "02", "2014", "31", "03", "2014"} << ""
                                    << QStringList{"333", "222"};
        QTest::newRow("periodo y usuario") << QStringList{"01", "02", "2014", "31", "03", "2014"} << "LUIS"
                                           << QStringList{"333"};
        // The day of the end is missing. The result is every row, those of ANA included, although
        // LUIS is chosen: an incomplete period sets the user aside as well.
        QTest::newRow("periodo a medias: todo")
            << QStringList{"01", "02", "2014", "", "03", "2014"} << "LUIS" << QStringList{"444", "333", "222", "111"};
        // April 1 to January 1 holds no date, so it gives an empty grid and the message for no
        // records, not a separate complaint about the order.
        QTest::newRow("inicio después del fin") << QStringList{"01", "04", "2014", "01", "01", "2014"} << ""
                                                << QStringList{};
    }
    void filtro()
    {
        QFETCH(QStringList, periodo);
        QFETCH(QString, usuario);
        QFETCH(QStringList, documentos);
        abrir();
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.usuarios()->itemText(0), QStringLiteral(" "));
        // Both deletes start disabled, since nothing has been queried or chosen yet.
        QVERIFY(!v.boton("cmdEliminar")->isEnabled());
        QVERIFY(!v.boton("cmdEliminarTodos")->isEnabled());
        v.periodo(periodo);
        v.consultar(usuario);
        QCOMPARE(v.documentos(), documentos);
        // The message must appear exactly when the grid is empty; a query with rows has to stay
        // silent.
        QCOMPARE(m.textos(), documentos.isEmpty() ? QStringList{kSinRegistros} : QStringList{});
        QCOMPARE(v.boton("cmdEliminarTodos")->isEnabled(), !documentos.isEmpty());
    }

    void anoFinal()
    {
        abrir();
        MensajesGuionados m;
        Ventana v;
        escribir(v.caja(QStringLiteral("txtAnoFin")), QStringLiteral("14"));
        // Moving the focus away is what sets off the check of the year. The box must then get the
        // focus back, so the user stays on the wrong value.
        v.caja(QStringLiteral("txtDiaFin"))->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("El año final debe contener 4 digitos")});
        QVERIFY(v.caja(QStringLiteral("txtAnoFin"))->hasFocus());
    }

    void eliminarUno()
    {
        abrir();
        MensajesGuionados m;
        Ventana v;
        v.consultar(QStringLiteral("ANA"));
        // The grid shows 222 and then 111, so row 1 is the change of 111. The click is what
        // enables the single delete.
        QTest::mouseClick(v.grid()->viewport(), Qt::LeftButton, {},
                          v.grid()->visualItemRect(v.grid()->item(1, 0)).center());
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Está seguro de eliminar este registro ?")});
        QCOMPARE(cambios(), 3);
        // The grid is filled again with ANA still as the filter: 222 remains, and the rows of LUIS
        // do not come in.
        QCOMPARE(v.documentos(), QStringList{QStringLiteral("222")});
    }

    void eliminarTodos_data() { VK_DATOS_MOTORES(); }
    void eliminarTodos()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        MensajesGuionados m;
        Ventana v;
        v.consultar(QStringLiteral("LUIS"));
        // These two rows are what the delete has to take, whatever the boxes say later.
        QCOMPARE(v.documentos(), (QStringList{"444", "333"}));
        // The boxes changed after the query do not change what goes: the grid's rows.
        v.periodo({"01", "01", "2014", "31", "12", "2014"});
        // The boxes now describe the whole year and no user, which would match the four rows. The
        // question must still speak of 2, and 2 rows must survive.
        QVERIFY(elegir(v.usuarios(), QStringLiteral(" ")));
        m.responder(Respuesta::No);
        clic(v.boton("cmdEliminarTodos"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Está seguro de eliminar los 2 registros ?")});
        // Answering No deletes nothing.
        QCOMPARE(cambios(), 4);
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminarTodos"));
        // After the delete the window reports that no records are left, though 111 and 222 would
        // match the boxes as they now stand.
        QCOMPARE(m.textos(), (QStringList{QStringLiteral("Está seguro de eliminar los 2 registros ?"), kSinRegistros}));
        QCOMPARE(cambios(), 2);
        QVERIFY(!v.boton("cmdEliminarTodos")->isEnabled());
        // A single line is expected, so the refused attempt left no trace in the log. The space at
        // the end belongs to the text.
        QCOMPARE(lineasDelLog(), QStringList{QStringLiteral("ELIMINO TODOS LOS CAMBIOS DE IDENTIFICACION ")});
        // Clearing the filter shows what is left.
        m.limpiar();
        clic(v.boton("cmdLimpiar"));
        QCOMPARE(v.documentos(), (QStringList{"222", "111"}));
        QVERIFY(v.caja(QStringLiteral("txtDiaIni"))->text().isEmpty());
    }

    void imprimir()
    {
        abrir();
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        // The boxes are filled but Consultar is not pressed: the report takes its filter from them
        // directly.
        v.periodo({"01", "02", "2014", "31", "03", "2014"});
        QVERIFY(elegir(v.usuarios(), QStringLiteral("LUIS")));
        clic(v.boton("cmdImprimir"));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(u'|')));
        ControlReporte& informe = v.w.informe();
        // Day, month and year typed apart are joined as year/month/day, so 01, 02, 2014 becomes
        // 2014/02/01. The report compares text, and this form is the one stored. The leading space
        // is part of the expected formula.
        QCOMPARE(informe.formulaSeleccion(),
                 QStringLiteral(" {tblCambios_Id_Usr.strFecha_Cambio} >= '2014/02/01' AND "
                                "{tblCambios_Id_Usr.strFecha_Cambio} <= '2014/03/31' AND {tblCambios_Id_Usr.strGUI} = "
                                "'LUIS'"));
        QString texto = informe.texto();
        QVERIFY(texto.contains(QStringLiteral("333")));
        // 444 also belongs to LUIS but is dated April 25, so its absence shows that the period is
        // applied along with the user.
        QVERIFY(!texto.contains(QStringLiteral("444")));
        if (informe.ventana())
            informe.ventana()->close();
        // After clearing the filter every row is printed.
        clic(v.boton("cmdLimpiar"));
        clic(v.boton("cmdImprimir"));
        // No formula may be left over from the first print, or the second would repeat its filter.
        QVERIFY(informe.formulaSeleccion().isEmpty());
        texto = informe.texto();
        QVERIFY(texto.contains(QStringLiteral("444")) && texto.contains(QStringLiteral("111")));
        if (informe.ventana())
            informe.ventana()->close();
    }
};

// The test builds as a program of its own, with its main() made here, so the types named Ventana
// in the two sources do not meet.
QTEST_MAIN(TstVisorCambiosId)
#include "tst_visor_cambios_id.moc"
