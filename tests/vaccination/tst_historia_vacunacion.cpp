// The vaccination card and the history tab: the card's columns and dates, the dose a
// date hands to the dose detail, the delete of the whole history and the three prints.
#include "BaseDatosPrueba.h"
#include "CarnetVacunacion.h"
#include "ConsultaPrueba.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "TextoPdf.h"
#include "frmUsuarios.h"
#include "frmUsuariosHistoria.h"
#include "reportes/ControlReporte.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
namespace mu = vk::ModUsrVacunacion;

namespace {

// Sets the globals the windows read. It must run after the connection is open, since the engine
// letter and the true and false values are taken from gConexion.
void sesion()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    // Not a super user, so a test that needs rights grants them to profile 09 through
    // derechosVacunacion().
    gSuperUsuario = false;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gCodPerfil = QStringLiteral("09");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("HOSPITAL PRUEBA");
}

// A profile with every right on the person record and on the history.
bool derechosVacunacion()
{
    return derechos(QStringLiteral("mnuUsu"), true, true, true, QStringLiteral("01010100000000")) &&
           derechos(QStringLiteral("mnuUsu2"), true, true, true, QStringLiteral("01010300000000"));
}

// The parameters are bound number first, then type, the reverse of the arguments. The
// complete-schedule flag starts as true so that deleting the history has something to clear.
bool persona(const QString& tipo, const QString& numero)
{
    return fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1,"
                                " dtmFecNac, strSexo, logEsquemaCompleto) VALUES (?, ?, 'ANA', 'PEREZ',"
                                " '2013/01/01', 'F', ?)"),
                 {numero, tipo, true});
}

// tipo is A for a newborn application, D for a dose and R for a booster; numero counts within that
// type. The date is stored as yyyy/MM/dd text, and the person's document type is fixed to RC.
bool dosis(const QString& numDoc, const QString& vacuna, const QString& tipo, int numero, const QString& fecha)
{
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli,"
                                " intValorApli, strFechaVacuna, logAplic) VALUES (?, 'RC', ?, ?, ?, ?, ?)"),
                 {numDoc, vacuna, tipo, numero, fecha, false});
}

// "CODE:NAME:doses:boosters:newborn[:c]" (c: complementary) and "CODE:type:number:yyyy/MM/dd".
bool montar(const QStringList& vacunas, const QStringList& aplicaciones)
{
    // "V1:ANTIPOLIO:5:2:1" gives five doses, two boosters and one newborn application. Parts 2 to
    // 4 are read without checking the length, so a vaccine text needs at least five parts.
    for (const QString& v : vacunas) {
        const QStringList p = v.split(QLatin1Char(':'));
        VacunaPrueba vp;
        vp.codigo = p[0];
        vp.nombre = p[1];
        vp.dosis = p[2].toInt();
        vp.refuerzos = p[3].toInt();
        vp.adicionales = p[4].toInt();
        // Five parts mean a main vaccine; a sixth, as in "V3:FIEBRE AMARILLA:1:0:0:c", makes it
        // complementary.
        vp.kev = p.size() < 6;
        if (!vacuna(vp))
            return false;
    }
    if (!persona(QStringLiteral("RC"), QStringLiteral("1001")))
        return false;
    // These applications all go to RC 1001, the person inserted just above; a test that wants
    // another person's doses calls dosis() itself.
    for (const QString& a : aplicaciones) {
        const QStringList p = a.split(QLatin1Char(':'));
        if (!dosis(QStringLiteral("1001"), p[0], p[1], p[2].toInt(), p[3]))
            return false;
    }
    return true;
}

// A column without a header item gives an empty string, so the list keeps one entry per column and
// positions still match.
QStringList titulos(const QTableWidget& g)
{
    QStringList t;
    for (int c = 0; c < g.columnCount(); ++c)
        t << (g.horizontalHeaderItem(c) ? g.horizontalHeaderItem(c)->text() : QString());
    return t;
}

// Every written cell as "row,column=text", names of column 0 left out.
QStringList fechas(const QTableWidget& g)
{
    // Cells are read row by row and left to right, so expected lists must be in that order and not
    // in the order the doses were inserted.
    QStringList f;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 1; c < g.columnCount(); ++c)
            if (g.item(r, c) && !g.item(r, c)->text().isEmpty())
                f << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(g.item(r, c)->text());
    return f;
}

// The titles for a vaccine set with one newborn application, five doses and two boosters: column 0
// is the name, 1 the newborn, 2 to 6 the doses, 7 and 8 the boosters. The spaces at the end belong
// to the titles.
const QStringList kDiez{QStringLiteral("Vacunas KEV "),   QStringLiteral("R.Nacido"),     QStringLiteral("1a. Dosis "),
                        QStringLiteral("2a. Dosis "),     QStringLiteral("3a. Dosis "),   QStringLiteral("4a. Dosis "),
                        QStringLiteral("5a. Dosis "),     QStringLiteral("1o. Refuerzo "), QStringLiteral("2o. Refuerzo ")};

// A real person window, shown with the history tab in front. Tests build it after sesion() and
// instalarHistoriaVacunacion(), and it is destroyed at the end of the test, before cleanup()
// closes the connection.
struct Ventana {
    std::unique_ptr<frmUsuarios> w;
    Ventana()
    {
        w = std::make_unique<frmUsuarios>();
        w->show();
        (void)QTest::qWaitForWindowExposed(w.get());
        // The history tab, as the tab guard lets a loaded person in.
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTabUsr"));
        // Blocks the tab widget's signals until the constructor ends, so code connected to the tab
        // change does not run while no person is loaded.
        const QSignalBlocker b(tabs);
        tabs->setCurrentIndex(2);
    }
    // Lookups go by object name and give null if the name does not match, so these names must
    // follow the ones used in the window.
    QTableWidget* grid(const char* n) const { return w->findChild<QTableWidget*>(QLatin1String(n)); }
    QLineEdit* caja(const char* n) const { return w->findChild<QLineEdit*>(QLatin1String(n)); }
    // The person shown on the history tab, as a load leaves it.
    void mostrar(const QString& tipo, const QString& numero) const
    {
        // Sets just the number, the shown name, the document type and the loaded flag. The
        // separate name boxes are left alone, and tests that read the card fill the grid
        // themselves.
        caja("txtDocIdentidad")->setText(numero);
        caja("txtNomUsr_1")->setText(QStringLiteral("ANA PEREZ"));
        w->registro().paciente.gCodTipoId = tipo;
        w->establecerUsuarioCargado(true);
    }
};

// The point is in viewport coordinates, which is why the clicks go to g->viewport() and not to the
// table.
QPoint centroCelda(QTableWidget* g, int fila, int columna)
{
    // Scrolls first: for a cell out of view, visualRect() would give a point outside the viewport
    // and the click would miss it.
    g->scrollTo(g->model()->index(fila, columna));
    return g->visualRect(g->model()->index(fila, columna)).center();
}

// A double click as the mouse makes it: the first click, then the second.
void dobleClicEn(QTableWidget* g, int fila, int columna)
{
    const QPoint p = centroCelda(g, fila, columna);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace

// The tests follow one order: open the engine, call sesion(), insert with montar(), then install
// the history code and build the window where one is needed. sesion() reads the connection and the
// window reads the globals, so the order matters.
class TstHistoriaVacunacion : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the report font is in place for the tests that write PDF
    // files.
    void initTestCase() { instalarFuenteReportes(); }
    void cleanup()
    {
        // An empty opener replaces whatever a test installed. The one in dobleClic() captures
        // local variables by reference and must not outlive that test.
        for (Companera c : {Companera::CargarCarnet, Companera::EliminarHistoria, Companera::VerCarnet,
                            Companera::VerHistoria, Companera::ImprimirUsuario, Companera::DetallesHistoria})
            establecerAbridorVacunacion(c, {});
        gConexion.cerrar();
    }

    void fechaDelCarne()
    {
        // Dates are stored year first and shown day first, which is why the expected cells below
        // read dd/MM/yyyy.
        QCOMPARE(mu::FechaCarnet(QStringLiteral("2013/04/25")), QStringLiteral("25/04/2013"));
    }

    // The columns and the cell of every recorded dose.
    void carne_data()
    {
        // The names and types here must match the QFETCH lines in carne(). The engine column is
        // the exception: carne() does not fetch it by itself.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("vacunas");
        QTest::addColumn<QStringList>("aplicaciones");
        QTest::addColumn<QStringList>("cabeceras");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QStringList>("celdas");
        // Row 0 with two newborn columns: applications A1 and A2 fall in columns 1 and 2, so dose
        // 1 moves to 2 + 1 = 3 and dose 2 to 4.
        const QStringList dosFechas = {QStringLiteral("0,1=01/01/2020"), QStringLiteral("0,2=05/01/2020"),
                                       QStringLiteral("0,3=01/03/2020"), QStringLiteral("0,4=01/05/2020")};
        // The five cases are repeated for both engines.
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // The engine letter starts the row name and keeps names distinct. In the first case,
            // booster 2 of V1 lands in column 1 + 5 + 2 = 8 and dose 1 of V2 in 1 + 1 = 2. Five
            // applications leave three cells: dose 6 of V2 has no column and V3 is complementary.
            const QString e{QLatin1Char(m)};
            // At most 1 newborn, 5 doses and 2 boosters: the name column and eight application
            // columns (the fixed left column is the row header). A dose beyond the counts has no cell,
            // a complementary vaccine has its own grid.
            QTest::newRow(qPrintable(e + " diez columnas"))
                << m
                << QStringList{"V1:ANTIPOLIO:5:2:1", "V2:BCG:1:0:0", "V3:FIEBRE AMARILLA:1:0:0:c"}
                << QStringList{"V2:D:1:2013/04/25", "V1:A:1:2013/01/01", "V1:R:2:2015/01/01", "V2:D:6:2016/01/01",
                               "V3:D:1:2014/01/01"}
                << kDiez << QStringList{"ANTIPOLIO", "BCG"}
                << QStringList{"0,1=01/01/2013", "0,8=01/01/2015", "1,2=25/04/2013"};
            // Two newborn columns: each application in its own, the doses after them.
            QTest::newRow(qPrintable(e + " dos R.Nacido"))
                << m << QStringList{"HB:HEPATITIS B:2:0:2"}
                << QStringList{"HB:A:1:2020/01/01", "HB:A:2:2020/01/05", "HB:D:1:2020/03/01", "HB:D:2:2020/05/01"}
                << QStringList{"Vacunas KEV ", "R.Nacido", "R.Nacido", "1a. Dosis ", "2a. Dosis "}
                << QStringList{"HEPATITIS B"} << dosFechas;
            // Boosters show without dose columns.
            QTest::newRow(qPrintable(e + " refuerzos sin dosis"))
                << m << QStringList{"TD:TOXOIDE:0:2:0"} << QStringList{"TD:R:1:2021/02/03"}
                << QStringList{"Vacunas KEV ", "1o. Refuerzo ", "2o. Refuerzo "} << QStringList{"TOXOIDE"}
                << QStringList{"0,1=03/02/2021"};
            // Two vaccines of one name share a row and both write into it.
            QTest::newRow(qPrintable(e + " mismo nombre"))
                << m << QStringList{"D1:DPT:3:0:0", "D2:DPT:3:0:0"}
                << QStringList{"D1:D:1:2019/01/01", "D2:D:2:2019/03/01"}
                << QStringList{"Vacunas KEV ", "1a. Dosis ", "2a. Dosis ", "3a. Dosis "} << QStringList{"DPT"}
                << QStringList{"0,1=01/01/2019", "0,2=01/03/2019"};
            // No main vaccine of the flag: one empty cell, under the card's title.
            QTest::newRow(qPrintable(e + " sin vacunas"))
                << m << QStringList{"V3:FIEBRE AMARILLA:1:0:0:c"} << QStringList{"V3:D:1:2014/01/01"}
                << QStringList{"Vacunas KEV "} << QStringList{""} << QStringList{};
        }
    }
    // Fills a grid that belongs to no window and compares titles, names and dates separately, so a
    // failure tells which part is off.
    void carne()
    {
        QFETCH(QStringList, vacunas);
        QFETCH(QStringList, aplicaciones);
        QFETCH(QStringList, cabeceras);
        QFETCH(QStringList, filas);
        QFETCH(QStringList, celdas);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(montar(vacunas, aplicaciones));
        QTableWidget g;
        g.setObjectName(QStringLiteral("grdCarnet"));
        // The true asks for the main vaccines; those marked with c are left out.
        QVERIFY(mu::LlenarGridCarnet(QStringLiteral("1001"), QStringLiteral("RC"), true, &g));
        QCOMPARE(titulos(g), cabeceras);
        QStringList nombres;
        // fechas() skips column 0, so the names are collected here. A missing item reads as empty
        // text, which is also what the case without vaccines expects of its one row.
        for (int r = 0; r < g.rowCount(); ++r)
            nombres << (g.item(r, 0) ? g.item(r, 0)->text() : QString());
        QCOMPARE(nombres, filas);
        QCOMPARE(fechas(g), celdas);
        // Laid out empty, the same columns and rows, no date.
        QVERIFY(mu::PintarGridsHistoria(true, &g));
        // The same grid is used again without clearing it, so this also shows that the earlier
        // dates are wiped while the layout stays.
        QCOMPARE(titulos(g), cabeceras);
        QCOMPARE(fechas(g), QStringList());
    }

    // A double click (or Enter) on a date hands its dose to the dose detail; type and
    // number come from the column's place.
    void dobleClic_data() { VK_DATOS_MOTORES(); }
    // The opener installed here takes the place of the dose detail: it counts the openings and
    // notes the mode, while the chosen dose is read from the global gSeleccionCarnet.
    void dobleClic()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(montar({"V1:ANTIPOLIO:5:2:1", "V2:BCG:1:0:0"},
                       {"V1:A:1:2013/01/01", "V1:D:2:2013/04/25", "V1:R:1:2015/01/01", "V2:D:1:2013/02/02"}));
        instalarHistoriaVacunacion();
        int abiertos = 0;
        int modo = -1;
        // Set after instalarHistoriaVacunacion(), so this opener is the last one registered and
        // the one in force.
        establecerAbridorVacunacion(Companera::DetallesHistoria, [&](frmUsuarios& w) {
            ++abiertos;
            // Read inside the opener, because the mode has to be right at the moment the detail
            // opens.
            modo = w.registro().dosis.gModoAplicacion;
        });
        MensajesGuionados mensajes;
        Ventana v;
        v.mostrar(QStringLiteral("RC"), QStringLiteral("1001"));
        // Starts at 2 so that the 0 expected later shows that opening from the card resets the
        // mode.
        v.w->registro().dosis.gModoAplicacion = 2;
        QTableWidget* g = v.grid("grdCarnet");
        QVERIFY(mu::LlenarGridCarnet(QStringLiteral("1001"), QStringLiteral("RC"), true, g));
        // Column 3 is dose 2, after the name and one newborn column; column 7 is booster 1,
        // because 1 + 5 + 1 = 7. Row 0 is ANTIPOLIO, hence V1 in the three cases.
        const struct {
            int columna;
            QString tipo;
            int numero;
            QString fecha;
        } casos[] = {{3, "D", 2, "25/04/2013"}, {1, "A", 1, "01/01/2013"}, {7, "R", 1, "01/01/2015"}};
        for (const auto& c : casos) {
            dobleClicEn(g, 0, c.columna);
            const SeleccionCarnet& s = gSeleccionCarnet;
            QCOMPARE(s.gSelTipoApli, c.tipo);
            QCOMPARE(s.gSelNumApli, c.numero);
            // The selection carries the date as the card shows it, not as it is stored.
            QCOMPARE(s.gSelFecha, c.fecha);
            QCOMPARE(s.gSelCodVacuna, QStringLiteral("V1"));
            QCOMPARE(s.gSelNumDoc, QStringLiteral("1001"));
            QCOMPARE(modo, 0);
        }
        // Three double clicks, three openings: the single click that starts each one opens
        // nothing.
        QCOMPARE(abiertos, 3);
        // The keyboard: Enter on the BCG dose.
        g->setCurrentCell(1, 2);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(abiertos, 4);
        QCOMPARE(gSeleccionCarnet.gSelCodVacuna, QStringLiteral("V2"));
        QCOMPARE(gSeleccionCarnet.gSelTipoApli, QStringLiteral("D"));
        QCOMPARE(gSeleccionCarnet.gSelNumApli, 1);
        // An empty date or the name column opens nothing and forgets the dose.
        dobleClicEn(g, 1, 4);
        QCOMPARE(abiertos, 4);
        QCOMPARE(gSeleccionCarnet.gSelNumDoc, QString());
        QCOMPARE(gSeleccionCarnet.gSelNumApli, 0);
        dobleClicEn(g, 0, 0);
        QCOMPARE(abiertos, 4);
        QCOMPARE(gSeleccionCarnet.gSelCodVacuna, QString());
        // A single click remembers the date and the vaccine.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centroCelda(g, 1, 2));
        QCOMPARE(gSeleccionCarnet.gAplFecha, QStringLiteral("02/02/2013"));
        QCOMPARE(v.w->registro().dosis.gAplCodVacunaReg, QStringLiteral("V2"));
        // The message script saw nothing, so none of these clicks raised a message.
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The whole history goes in one step: the doses, the complete-schedule flag and the log
    // line; nothing else is reversed. A failure leaves every dose.
    void eliminarHistoria_data()
    {
        // Three rows per engine. A row that names a table has writes to that table refused, which
        // makes the delete fail partway.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("rechazada");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* t : {"", "tblUsuarios", "tblTransacciones_Usrs"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(t))))
                    << m << QString::fromLatin1(t);
    }
    // Follows one delete through both outcomes. The checks on the other person and on the stock
    // come before the branch because they hold whether the delete succeeds or fails.
    void eliminarHistoria()
    {
        QFETCH(QString, rechazada);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        // Three doses in total, two in the main grid and one complementary, so the delete has to
        // reach both kinds.
        QVERIFY(montar({"V1:ANTIPOLIO:5:2:1", "V3:FIEBRE AMARILLA:1:0:0:c"},
                       {"V1:D:1:2013/04/25", "V1:D:2:2013/06/25", "V3:D:1:2014/01/01"}));
        // The second person has the same name and document type and differs by number; their dose
        // must survive.
        QVERIFY(persona(QStringLiteral("RC"), QStringLiteral("2002")));
        QVERIFY(dosis(QStringLiteral("2002"), QStringLiteral("V1"), QStringLiteral("D"), 1, QStringLiteral("2013/05/05")));
        QVERIFY(derechosVacunacion());
        // The lot exists so that there is a stock figure to watch: deleting the history must not
        // give the applied doses back.
        QVERIFY(instituciones() && biologico(QStringLiteral("B1"), QStringLiteral("POLIO ORAL"), {{"V1", true}}) &&
                lote(QStringLiteral("B1"), QStringLiteral("L1"), QStringLiteral("B"), QStringLiteral("O"), 7, 10, 7, 0));
        const QString stock = texto("SELECT lngCantiActual FROM tblKardeencabeinst");
        instalarHistoriaVacunacion();
        MensajesGuionados mensajes;
        Ventana v;
        v.mostrar(QStringLiteral("RC"), QStringLiteral("1001"));
        QTableWidget* g = v.grid("grdCarnet");
        QVERIFY(mu::LlenarGridCarnet(QStringLiteral("1001"), QStringLiteral("RC"), true, g));
        // Refused from here on and not earlier, because the fixture itself writes to tblUsuarios.
        if (!rechazada.isEmpty())
            QVERIFY(rechazarEscrituras(rechazada));
        // Queued before the click, since click() does not return until the question has been
        // answered.
        mensajes.responder(Respuesta::Si);
        QPushButton* b = v.w->findChild<QPushButton*>(QStringLiteral("cmdEli_Historia"));
        QVERIFY(b->isEnabled());
        b->click();
        QVERIFY(mensajes.vio(QStringLiteral("¿Está totalmente seguro de eliminar toda la historia de este usuario ?")));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '2002'"), QStringLiteral("1"));
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst"), stock);
        if (!rechazada.isEmpty()) {
            // The refused write concerns the person's row or the log and not the doses, yet the
            // three doses are still there: the delete of the doses was undone with the rest.
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001'"), QStringLiteral("3"));
            QVERIFY(!mensajes.vio(QStringLiteral("Transacción exitosa")));
            // The grid was not repainted either: it still shows doses 1 and 2 of V1. The dose of
            // V3 was never in this grid.
            QCOMPARE(fechas(*g).size(), 2);
            return;
        }
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001'"), QStringLiteral("0"));
        // persona() stored true, so a false here was written by the delete.
        QVERIFY(!gConexion.primeraFila(QStringLiteral("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = '1001'"))
                     ->logico(u"logEsquemaCompleto"));
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                 QStringLiteral("ELIMINO HISTORIA COMPLETA DEL USUARIO 1001 RC"));
        QVERIFY(mensajes.ultimo() && mensajes.ultimo()->texto == QStringLiteral("Transacción exitosa") &&
                mensajes.ultimo()->icono == Icono::Informacion);
        // The two mid() parts join to the whole of kDiez: the card keeps its columns and loses its
        // dates.
        QCOMPARE(titulos(*g), kDiez.mid(0, 1) + kDiez.mid(1));
        QCOMPARE(fechas(*g), QStringList());
        // The test never filled this grid, so its title shows that the delete lays out both grids
        // again.
        QCOMPARE(titulos(*v.grid("grdNOKEV")).first(), QStringLiteral("Vacunas COMPLEMENTARIAS "));
        QCOMPARE(fechas(*v.grid("grdNOKEV")), QStringList());
    }

    // No answer Yes, or no person on the tab: nothing is deleted.
    void eliminarHistoriaSinConfirmar_data() { VK_DATOS_MOTORES(); }
    // The first click comes before mostrar(), when no person is loaded, and must not even ask. The
    // second has a person and is answered No.
    void eliminarHistoriaSinConfirmar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(montar({"V1:ANTIPOLIO:5:2:1"}, {"V1:D:1:2013/04/25"}));
        QVERIFY(derechosVacunacion());
        instalarHistoriaVacunacion();
        MensajesGuionados mensajes;
        Ventana v;
        QPushButton* b = v.w->findChild<QPushButton*>(QStringLiteral("cmdEli_Historia"));
        b->click();
        QVERIFY(mensajes.vistos().isEmpty());
        v.mostrar(QStringLiteral("RC"), QStringLiteral("1001"));
        mensajes.responder(Respuesta::No);
        b->click();
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("1"));
        // Nothing is logged for a delete that was not confirmed.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblTransacciones_Usrs"), QStringLiteral("0"));
    }

    // The card and history reports print the person's doses and formulas.
    void informesCarne_data() { VK_DATOS_MOTORES(); }
    // The two buttons go through the same checks, and what differs is chosen by the button's name:
    // the report file, and the person's heading, which is checked for the card alone.
    void informesCarne()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(montar({"V1:ANTIPOLIO:5:2:1", "V2:BCG:1:0:0"}, {"V1:D:2:2013/04/25", "V2:D:1:2013/02/02"}));
        QVERIFY(persona(QStringLiteral("RC"), QStringLiteral("2002")));
        // The date 2019/09/09 is used for no other dose, so finding it in the print would mean the
        // report took in another person.
        QVERIFY(dosis(QStringLiteral("2002"), QStringLiteral("V1"), QStringLiteral("D"), 1, QStringLiteral("2019/09/09")));
        instalarHistoriaVacunacion();
        MensajesGuionados mensajes;
        Ventana v;
        v.mostrar(QStringLiteral("RC"), QStringLiteral("1001"));
        // The directory and the PDF files in it are removed when the test ends.
        QTemporaryDir dir;
        for (const char* boton : {"cmdVerCarnet", "cmdCarnet"}) {
            QPushButton* b = v.w->findChild<QPushButton*>(QLatin1String(boton));
            QVERIFY(b->isEnabled());
            b->click();
            ControlReporte& c = informeCarnet(*v.w);
            // Cuts the folder off whichever separator the path uses; a name without a separator
            // stays whole.
            QCOMPARE(c.archivo().section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1),
                     QLatin1String(boton) == QLatin1String("cmdVerCarnet") ? QStringLiteral("rpCarnet_Vac.rpt")
                                                                         : QStringLiteral("rpHistoria_Vac.rpt"));
            QCOMPARE(c.formula(0), ControlReporte::formulaVersion());
            QCOMPARE(c.formula(1), QStringLiteral("INSTITUCION = 'HOSPITAL PRUEBA'"));
            // Named after the button, so the second report does not overwrite the first.
            const QString ruta = dir.filePath(QLatin1String(boton) + QStringLiteral(".pdf"));
            QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
            QString todo;
            // The line break keeps the last word of one page from joining the first of the next.
            for (const PaginaPdf& p : leerPdf(ruta))
                todo += p.todo() + QLatin1Char('\n');
            QVERIFY2(todo.contains(QStringLiteral("ANTIPOLIO")), qPrintable(todo));
            // The reports show the date as stored, year first, unlike the grid.
            QVERIFY(todo.contains(QStringLiteral("2013/04/25")));
            QVERIFY(todo.contains(QStringLiteral("BCG")));
            QVERIFY(todo.contains(QStringLiteral("HOSPITAL PRUEBA")));
            QVERIFY2(!todo.contains(QStringLiteral("2019/09/09")), "another person's dose");
            // The card says whose it is: document type and number, surnames and names, birth date.
            if (QLatin1String(boton) == QLatin1String("cmdVerCarnet")) {
                // Runs of spaces and line breaks become one space, so the heading is found however
                // the layout splits it.
                const QString simple = todo.simplified();
                QVERIFY2(simple.contains(QStringLiteral("Usuario: RC 1001 PEREZ ANA")), qPrintable(todo));
                QVERIFY2(simple.contains(QStringLiteral("Fecha de nacimiento: 2013/01/01")), qPrintable(todo));
                QVERIFY2(!todo.contains(QStringLiteral("2002")), "another person's heading");
            }
            // ventana() may give null; when there is a preview it is closed before the next button
            // is tried.
            if (auto* vp = c.ventana())
                vp->close();
        }
        QVERIFY(!mensajes.vio(QStringLiteral("Error")));
    }

    // The person's print: its row in the work table while the report reads it, none after,
    // and another user's rows never touched.
    void imprimirUsuario_data() { VK_DATOS_MOTORES(); }
    // Starts without a loaded person, then prints the same person twice, and at the end writes the
    // work row by hand, because the print itself removes its row before the test could read it.
    void imprimirUsuario()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(montar({"V1:ANTIPOLIO:5:2:1"}, {}));
        // The work table is shared and strGUI tells whose row it is. This row of MARIA must
        // survive the prints made as LUIS.
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_InfoUsr (strNombreCompleto, strGUI, intMesesEmb)"
                                     " VALUES ('OTRA PERSONA', 'MARIA', 0)")));
        QVERIFY(derechosVacunacion());
        instalarHistoriaVacunacion();
        MensajesGuionados mensajes;
        Ventana v;
        // Without a stored person: the message and the search.
        int busquedas = 0;
        // Stands in for the search window and counts how often it is asked for.
        establecerAbridorVacunacion(Companera::Buscar, [&](frmUsuarios&) { ++busquedas; });
        v.w->cmdImprimir_Click();
        QVERIFY(mensajes.vio(QStringLiteral("Primero debe buscar un usuario para imprimir sus datos")));
        QCOMPARE(busquedas, 1);
        // Cleared straight after use: the opener captures busquedas by reference, and cleanup()
        // does not list Buscar.
        establecerAbridorVacunacion(Companera::Buscar, {});
        v.mostrar(QStringLiteral("RC"), QStringLiteral("1001"));
        // mostrar() sets the full name but not these boxes, so they are filled here before
        // printing.
        v.caja("txtApellido1")->setText(QStringLiteral("PEREZ"));
        v.caja("txtNombre1")->setText(QStringLiteral("ANA"));
        // Twice, so that a row or an open preview left by the first print would disturb the
        // second.
        for (int vez = 0; vez < 2; ++vez) {
            // Forgets the earlier messages; otherwise the second pass could be satisfied by the
            // message of the first.
            mensajes.limpiar();
            v.w->cmdImprimir_Click();
            QVERIFY(mensajes.vio(QStringLiteral("Presione tecla para visualizar el reporte")));
            // The row of LUIS is gone by the time the print returns, while the one of MARIA is
            // untouched.
            QCOMPARE(texto("SELECT COUNT(*) FROM rpt_InfoUsr WHERE strGUI = 'LUIS'"), QStringLiteral("0"));
            QCOMPARE(texto("SELECT COUNT(*) FROM rpt_InfoUsr WHERE strGUI = 'MARIA'"), QStringLiteral("1"));
            if (auto* vp = vk::informeUsuario(*v.w).ventana())
                vp->close();
        }
        ControlReporte& c = vk::informeUsuario(*v.w);
        QCOMPARE(c.archivo().section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1), QStringLiteral("rpinfousr.rpt"));
        QCOMPARE(c.formula(0), ControlReporte::formulaVersion());
        // What the report shows of the row the window writes.
        PacienteActual p = v.w->registro().paciente;
        // Not pregnant but with 5 months filled in: the row must say NO, with no date and 0
        // months, so the leftover 5 is not stored.
        p.optSI = false;
        p.optNO = true;
        p.txtMesesEmb = QStringLiteral("5");
        // Puts the row of LUIS back so that the report has something to read; it stays until
        // BorrarInfoUsr() at the end.
        QVERIFY(GrabarInfoUsr(p, QStringLiteral("LUIS")));
        const auto fila = gConexion.primeraFila(QStringLiteral("SELECT * FROM rpt_InfoUsr WHERE strGUI = 'LUIS'"));
        QVERIFY(fila.has_value());
        QCOMPARE(fila->texto(u"strEmbarazada"), QStringLiteral("NO"));
        QCOMPARE(fila->texto(u"dtmFUM"), QString());
        QCOMPARE(int(fila->entero(u"intMesesEmb")), 0);
        QCOMPARE(fila->texto(u"strNumDoc"), QStringLiteral("1001"));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("usr.pdf"));
        // Uses the report object set up by the last print, now reading the row written above.
        QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
        QString todo;
        for (const PaginaPdf& pg : leerPdf(ruta))
            todo += pg.todo() + QLatin1Char('\n');
        QVERIFY2(todo.contains(QStringLiteral("PEREZ")), qPrintable(todo));
        QVERIFY(todo.contains(QStringLiteral("1001")));
        // The row of MARIA is still in the table, so its absence from the text shows that the
        // report selects by user.
        QVERIFY(!todo.contains(QStringLiteral("OTRA PERSONA")));
        QVERIFY(BorrarInfoUsr(QStringLiteral("LUIS")));
    }
};

QTEST_MAIN(TstHistoriaVacunacion)
#include "tst_historia_vacunacion.moc"
