// The month criteria window, the refrigeration and freezing charts (drawn
// offscreen: points, day labels, value axes, limit lines, header texts, the print
// of the window) and the printed temperature sheet.
#include "ConsultaReporte.h"
#include "FixturaRedFrio.h"
#include "Frmcriterios.h"
#include "MensajesGuionados.h"
#include "TextoPdf.h"
#include "Version.h"
#include "VentanaPrueba.h"
#include "frmgraf.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>

using namespace vk;
using namespace vk::prueba;

namespace {

// Finds a child widget by object name and type, searching the whole tree below w. A wrong name or
// a wrong type both give null, and the warning tells which control it was before the caller uses
// the pointer.
template <class T>
T* c(QWidget* w, const char* n)
{
    T* x = w->findChild<T*>(QLatin1String(n));
    if (!x)
        qWarning("No existe el control %s", n);
    return x;
}

// nomTipoTemp is the field that decides which chart opens; the place and name fields come back in
// the chart's header labels and in the printed sheet's formulas, so changing one here changes the
// texts expected in the tests.
EquipoGrafica nevera()
{
    EquipoGrafica e;
    e.codIPS = kIps;
    e.codEquipo = QStringLiteral("N1");
    e.nomEquipo = QStringLiteral("NEVERA UNO");
    e.nomTipoTemp = QStringLiteral("REFRIGERACION");
    e.pais = QStringLiteral("COLOMBIA");
    e.depto = QStringLiteral("ANTIOQUIA");
    e.mpio = QStringLiteral("MEDELLIN");
    e.ips = kNomIps;
    return e;
}

// Starts from nevera() so that both devices share institution and place; only code, name and
// temperature type differ.
EquipoGrafica congelador()
{
    EquipoGrafica e = nevera();
    e.codEquipo = QStringLiteral("C1");
    e.nomEquipo = QStringLiteral("CONGELADOR UNO");
    e.nomTipoTemp = QStringLiteral("CONGELACION");
    return e;
}

// N1 with May 2013 opened (62 placeholders) and three readings in it, one in
// November 2012 and one of February 2013; C1 with two readings of May 2013;
// another institution's N1 with a reading of 2011.
bool lecturas()
{
    // The devices are created before the month is opened for N1, and && stops at the first step
    // that fails. C1's month is not opened this way, so C1 has only the rows its readings create,
    // which gives its chart a much shorter axis.
    if (!(equipo(kIps, "N1", "NEVERA UNO", "01", "01") && equipo(kIps, "C1", "CONGELADOR UNO", "02", "02") &&
          equipo(kOtraIps, "N1", "NEVERA OTRA", "01", "01") &&
          ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "05")))
        return false;
    // The fields common to the three readings are set once; the loop replaces only day, session,
    // hour and value, so the same object is saved three times.
    ModRedFrio::Lectura l;
    l.codIPS = kIps;
    l.codEquipo = "N1";
    l.ano = "2013";
    l.mes = "05";
    l.minutos = "00";
    l.responsable = "ANA";
    const struct {
        const char* dia;
        bool manana;
        const char* hora;
        const char* valor;
    } filas[] = {{"01", true, "07", "4"}, {"01", false, "15", "9.5"}, {"03", false, "14", "-1"}};
    for (const auto& f : filas) {
        l.dia = f.dia;
        l.manana = f.manana;
        l.hora = f.hora;
        l.actual = f.valor;
        if (!ModRedFrio::GrabarLectura(l))
            return false;
    }
    // The last reading has the same device code but another institution. Its year, 2011, must not
    // turn up in the list of years offered for kIps.
    return lectura("N1", "2012", "11", "10", true, "08", "5") && lectura("N1", "2013", "02", "01", true, "08", "5") &&
           lectura("C1", "2013", "05", "02", true, "08", "-20") && lectura("C1", "2013", "05", "02", false, "15", "-12") &&
           lectura("N1", "2011", "01", "01", true, "08", "5", kOtraIps);
}

QStringList itemsDe(QComboBox* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->itemText(i);
    return r;
}

// Keeps the chart's own order, which the tests rely on: index 0 holds the readings and the limit
// lines follow. A series of another type would come out as a null entry, not be skipped.
QList<QLineSeries*> series(QChart* ch)
{
    QList<QLineSeries*> l;
    for (QAbstractSeries* s : ch->series())
        l << qobject_cast<QLineSeries*>(s);
    return l;
}

// Presenter that records the windows shown and runs `alMostrar` on each.
struct Presentados {
    QStringList clases;
    std::function<void(QDialog&)> alMostrar;
    Presentados()
    {
        // The lambda holds this, so the object must stay alive and in place while it is
        // registered; the destructor puts an empty presenter back.
        establecerPresentadorRedFrio([this](QDialog& d) {
            QString clase = QString::fromLatin1(d.metaObject()->className());
            // Drops any namespace: in "a::B" the last colon is at 2, so mid(3) leaves "B"; with no
            // colon, -1 + 1 = 0 keeps the whole name. The name is stored before alMostrar runs, so
            // a window opened from inside another is listed after its opener.
            clases << clase.mid(clase.lastIndexOf(u':') + 1);
            if (alMostrar)
                alMostrar(d);
        });
    }
    ~Presentados() { establecerPresentadorRedFrio({}); }
};

}  // namespace

// Each test builds its own database and readings, so none depends on another having run. Windows
// are driven through their controls, found by object name, and messages are collected by a
// MensajesGuionados. Where a slot has a _data partner, Qt Test runs it once per row of that
// partner.
class TstGraficas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    // Qt Test calls this after every test and every data row, also when a QVERIFY has returned
    // early, so the global clock, printer hook, mode and connection never carry over into the next
    // run.
    void cleanup()
    {
        establecerRelojRedFrio({});
        establecerImpresoraGraficas({});
        gModoCriterios = 0;
        gConexion.cerrar();
    }

    // Only the years and months with rows of this equipment of this institution.
    void criterios_data() { VK_DATOS_MOTORES(); }
    void criterios()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        QVERIFY(lecturas());
        MensajesGuionados m;
        // The mode is set before the window is built; 1 asks for the chart and 2 for the sheet,
        // and the title follows it.
        gModoCriterios = 1;
        Frmcriterios f(nevera());
        QCOMPARE(f.windowTitle(), QStringLiteral("Seleccione el año y mes a graficar"));
        auto* anos = c<QComboBox>(&f, "Cmbano");
        auto* meses = c<QComboBox>(&f, "Cmbmes");
        QCOMPARE(itemsDe(anos), (QStringList{"2012", "2013"}));
        // Nothing is preselected and the months stay empty until a year is picked, which is why
        // the first click complains about the year and not the month.
        QCOMPARE(anos->currentIndex(), -1);
        QCOMPARE(meses->count(), 0);
        clic(c<QPushButton>(&f, "CmdGRAF"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el año"});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(elegir(anos, "2013"));
        QCOMPARE(itemsDe(meses), (QStringList{"02", "05"}));
        // textos() accumulates, so the earlier message is cleared before the next exact
        // comparison.
        m.limpiar();
        clic(c<QPushButton>(&f, "CmdGRAF"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el mes"});
        // Going back to another year must replace the months: 2012 leaves only "11", with no "02"
        // or "05" remaining from 2013.
        QVERIFY(elegir(anos, "2012"));
        QCOMPARE(itemsDe(meses), QStringList{"11"});
        gModoCriterios = 2;
        Frmcriterios g(nevera());
        QCOMPARE(g.windowTitle(), QStringLiteral("Seleccione el año y mes a imprimir"));
    }

    // "&Generar" opens the chart of the equipment's type; any other type name
    // (other letter case too) draws nothing.
    void tipoDeGrafica_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("ventanas");
        QTest::newRow("refrigeración") << "REFRIGERACION" << QStringList{"frmgraf"};
        QTest::newRow("congelación") << "CONGELACION" << QStringList{"frmgrafcon"};
        // The type is matched by exact letter case, so this row expects an empty list of windows.
        QTest::newRow("otra letra") << "Refrigeracion" << QStringList();
        QTest::newRow("otro tipo") << "ULTRACONGELACION" << QStringList();
    }
    void tipoDeGrafica()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, ventanas);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        QVERIFY(lecturas());
        MensajesGuionados m;
        Presentados p;
        gModoCriterios = 1;
        EquipoGrafica e = nevera();
        e.nomTipoTemp = tipo;
        Frmcriterios f(e);
        QVERIFY(elegir(c<QComboBox>(&f, "Cmbano"), "2013"));
        QVERIFY(elegir(c<QComboBox>(&f, "Cmbmes"), "05"));
        clic(c<QPushButton>(&f, "CmdGRAF"));
        // For an unmatched type the list is empty, yet the chosen year and month are still stored
        // in the globals and no message appears.
        QCOMPARE(p.clases, ventanas);
        QCOMPARE(gAnioGrafica, QStringLiteral("2013"));
        QCOMPARE(gMesGrafica, QStringLiteral("05"));
        QVERIFY(m.vistos().isEmpty());
    }

    // The refrigeration chart: one point per reading at its row's place, each day
    // a category "Dia" + day, the axis -10 to +20 by degrees, limits +8 and +2,
    // and the header; "&Imprimir" only after drawing.
    void graficaRefrigeracion_data() { VK_DATOS_MOTORES(); }
    void graficaRefrigeracion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        QVERIFY(lecturas());
        MensajesGuionados m;
        frmgraf g(nevera(), "2013", "05");
        g.show();
        // Shortcuts reach only the active window, so the test waits for activation before sending
        // any.
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto* imprimir = c<QPushButton>(&g, "cmdImprimir");
        QVERIFY(!imprimir->isVisible());
        QVERIFY(!c<QWidget>(&g, "chrGrafica")->isVisible());
        QCOMPARE(c<QLabel>(&g, "lbl_Vakelor")->text(), QStringLiteral("Vakelor ") + versionPrograma());
        QCOMPARE(c<QLabel>(&g, "lbl_Titulo")->text(), QStringLiteral("CONTROL DE TEMPERATURA - REFRIGERACION"));
        QCOMPARE(c<QLabel>(&g, "lbl_pais_dpto")->text(), QStringLiteral("COLOMBIA - ANTIOQUIA"));
        QCOMPARE(c<QLabel>(&g, "lbl_Mpio")->text(), QStringLiteral("MEDELLIN"));
        QCOMPARE(c<QLabel>(&g, "lbl_Ips")->text(), kNomIps);
        QCOMPARE(c<QLabel>(&g, "lbl_Equipo")->text(), QStringLiteral("Equipo: NEVERA UNO"));
        QCOMPARE(c<QLabel>(&g, "lbl_Fecha")->text(), QStringLiteral("Mes 05 de 2013"));
        atajo(&g, Qt::Key_V);
        QVERIFY(imprimir->isVisible());
        QVERIFY(c<QWidget>(&g, "fraEncabezado")->isVisible());
        QCOMPARE(c<QLabel>(&g, "lbl_FechaHoy")->text(),
                 QStringLiteral("Fecha Reporte: ") + QDate::currentDate().toString("yyyy/MM/dd"));
        QChart* ch = g.grafica();
        const QList<QLineSeries*> s = series(ch);
        QCOMPARE(s.size(), 3);
        // Day 1: morning 4 and afternoon 9.5 (rows 0 and 1); day 3's afternoon -1
        // after its morning placeholder (row 5).
        QCOMPARE(s[0]->points(), (QList<QPointF>{{0.5, 4}, {1.5, 9.5}, {5.5, -1}}));
        auto* ejeX = qobject_cast<QCategoryAxis*>(ch->axes(Qt::Horizontal).value(0));
        QVERIFY(ejeX);
        QStringList dias;
        for (int d = 1; d <= 31; ++d)
            dias << QStringLiteral("Dia%1").arg(d, 2, 10, QLatin1Char('0'));
        // Every day of May has its category, with or without readings, because the opened month
        // has a row for each session. A category ends at twice its day: Dia01 at 2 and Dia31 at
        // 62, the axis maximum.
        QCOMPARE(ejeX->categoriesLabels(), dias);
        QCOMPARE(ejeX->endValue(QStringLiteral("Dia01")), 2.0);
        QCOMPARE(ejeX->max(), 62.0);
        auto* ejeY = qobject_cast<QValueAxis*>(ch->axes(Qt::Vertical).value(0));
        QVERIFY(ejeY);
        QCOMPARE(ejeY->min(), -10.0);
        QCOMPARE(ejeY->max(), 20.0);
        // One tick per degree with both ends counted: 20 - (-10) + 1 = 31.
        QCOMPARE(ejeY->tickCount(), 31);
        QCOMPARE(s[1]->points(), (QList<QPointF>{{0, 8}, {62, 8}}));
        QCOMPARE(s[2]->points(), (QList<QPointF>{{0, 2}, {62, 2}}));
        // Drawn again: the same chart.
        clic(c<QPushButton>(&g, "cmdMPG"));
        // Drawing again must replace the series: still 3 points, where appending would give 6. The
        // chart is asked for again because the pointers in s were taken before the redraw.
        QCOMPARE(series(g.grafica()).value(0)->points().size(), 3);
        QCOMPARE(series(g.grafica()).value(1)->points(), (QList<QPointF>{{0, 8}, {62, 8}}));
        QVERIFY(m.vistos().isEmpty());

        // The print: the window's picture, without its buttons, on the printer.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("grafica.pdf");
        // Redirects the print to a PDF file in the temporary folder, so no real printer is needed;
        // cleanup() removes the hook.
        establecerImpresoraGraficas([pdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        atajo(&g, Qt::Key_I);
        // A file that was never written has size 0, so this fails both when nothing was printed
        // and when the output is next to empty.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // The button frame, left out of the picture, must be visible again once printing is over.
        QVERIFY(c<QWidget>(&g, "fraBotones")->isVisible());
        QVERIFY(m.vistos().isEmpty());
    }

    // The freezing chart: -25 to +5, one limit at -15; a month without rows is
    // said and the window closes.
    void graficaCongelacion_data() { VK_DATOS_MOTORES(); }
    void graficaCongelacion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        QVERIFY(lecturas());
        MensajesGuionados m;
        {
            frmgrafcon g(congelador(), "2013", "05");
            g.show();
            QCOMPARE(c<QLabel>(&g, "lbl_Titulo")->text(), QStringLiteral("CONTROL DE TEMPERATURA - CONGELACION"));
            clic(c<QPushButton>(&g, "cmdMPG2"));
            const QList<QLineSeries*> s = series(g.grafica());
            QCOMPARE(s.size(), 2);
            // Positions count rows, not days: C1 has only two rows, both of day 2, so they sit at
            // 0.5 and 1.5 instead of further along the axis.
            QCOMPARE(s[0]->points(), (QList<QPointF>{{0.5, -20}, {1.5, -12}}));
            auto* ejeY = qobject_cast<QValueAxis*>(g.grafica()->axes(Qt::Vertical).value(0));
            QCOMPARE(ejeY->min(), -25.0);
            QCOMPARE(ejeY->max(), 5.0);
            QCOMPARE(ejeY->tickCount(), 31);
            // The limit line runs the full width of the axis, here 2 for two rows, against 62 in
            // the opened month of N1.
            QCOMPARE(s[1]->points(), (QList<QPointF>{{0, -15}, {2, -15}}));
            auto* ejeX = qobject_cast<QCategoryAxis*>(g.grafica()->axes(Qt::Horizontal).value(0));
            QCOMPARE(ejeX->categoriesLabels(), QStringList{"Dia02"});
            QVERIFY(m.vistos().isEmpty());
        }
        {
            // June has no rows for this device, so drawing gives the message and closes the window
            // in place of an empty chart.
            frmgrafcon g(congelador(), "2013", "06");
            g.show();
            clic(c<QPushButton>(&g, "cmdMPG2"));
            QCOMPARE(m.textos(), QStringList{"Este equipo no tiene temperaturas registradas"});
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            QVERIFY(!g.isVisible());
        }
        {
            // The refrigeration window closes without a word.
            m.limpiar();
            frmgraf g(nevera(), "2013", "06");
            g.show();
            clic(c<QPushButton>(&g, "cmdMPG"));
            QVERIFY(m.vistos().isEmpty());
            QVERIFY(!g.isVisible());
        }
    }

    // The printed sheet: placeholders left out by the selection, the place formulas.
    void hojaTemperaturas_data() { VK_DATOS_MOTORES(); }
    void hojaTemperaturas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        QVERIFY(lecturas());
        // Marks the afternoon reading of day 3 so that its remark can be looked for in the printed
        // text. The other institution's N1 has only a row of January 2011, so the update does not
        // touch it.
        QVERIFY(fijar("UPDATE tblmeditempint SET strobservmedi = 'REVISADA' WHERE strcodequipo = 'N1'"
                      " AND strdiatemp = '03' AND strmestemp = '05' AND logjornada = ?",
                      {false}));
        MensajesGuionados m;
        gModoCriterios = 2;
        Frmcriterios f(nevera());
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(elegir(c<QComboBox>(&f, "Cmbano"), "2013"));
        QVERIFY(elegir(c<QComboBox>(&f, "Cmbmes"), "05"));
        atajo(&f, Qt::Key_G);
        QVERIFY(m.vistos().isEmpty());
        ControlReporte& r = const_cast<ControlReporte&>(f.informe());
        QVERIFY(r.archivo().endsWith(QStringLiteral("rptemperaturas.rpt")));
        // The whole selection is compared as text, spaces included. Its two NOT ISNULL conditions
        // are what drop rows without hour or minute.
        QCOMPARE(r.formulaSeleccion(),
                 QStringLiteral("{tblmeditempint.strcodequipo} ='N1' AND {tblmeditempint.strcodprestador} ='") + kIps +
                     QStringLiteral("' AND {tblmeditempint.strañotemp} ='2013' AND {tblmeditempint.strmestemp} ='05'"
                                    " AND NOT ISNULL({tblmeditempint.strhoratemp})"
                                    " AND NOT ISNULL({tblmeditempint.strminutemp})"));
        QCOMPARE(r.formula(0), QStringLiteral("VERSION = '") + textoVersionReporte() + QLatin1Char('\''));
        QCOMPARE(r.formula(1), QStringLiteral("PAIS = 'COLOMBIA'"));
        QCOMPARE(r.formula(2), QStringLiteral("DPTO = 'ANTIOQUIA'"));
        QCOMPARE(r.formula(3), QStringLiteral("MPIO = 'MEDELLIN'"));
        QCOMPARE(r.formula(4), QStringLiteral("IPS = '") + kNomIps + QLatin1Char('\''));
        bool ok = false;
        const QString t = r.texto(&ok);
        // On failure the error's description is printed, since an empty text alone would not tell
        // why the report did not run.
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(t.contains(QStringLiteral("9.5")));
        QVERIFY(t.contains(QStringLiteral("REVISADA")));
        QVERIFY(t.contains(QStringLiteral("Tarde")));
        QVERIFY(!t.contains(QStringLiteral("SIN REGISTRAR")));
        // Of the 62 rows of N1 in May 2013 only the three with a reading are counted; its readings
        // of November 2012 and February 2013 fall outside the selection.
        QVERIFY(t.contains(QStringLiteral("Total registros: 3")));
        if (r.ventana())
            r.ventana()->close();
    }

    // From the temperature tab: "Gr&afica " opens the criteria window for the
    // chart and, with a month chosen, the refrigeration chart; "&Imprimir" opens it
    // for the sheet.
    void desdeLaVentana()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        QVERIFY(lecturas());
        MensajesGuionados m;
        Presentados p;
        QString titulo;
        // Runs for every window presented. The chart window fails the cast and is left alone. A
        // QVERIFY in here returns from the lambda only; the failure is still recorded, but the
        // test function goes on.
        p.alMostrar = [&](QDialog& d) {
            if (auto* f = qobject_cast<Frmcriterios*>(&d)) {
                titulo = f->windowTitle();
                // Only the chart mode chooses a month and clicks. That click presents the chart
                // while this call is still running, so the presenter is entered a second time.
                if (gModoCriterios == 1) {
                    QVERIFY(elegir(c<QComboBox>(f, "Cmbano"), "2013"));
                    QVERIFY(elegir(c<QComboBox>(f, "Cmbmes"), "05"));
                    clic(c<QPushButton>(f, "CmdGRAF"));
                }
            }
        };
        frmRedFrio w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QComboBox* l = c<QComboBox>(&w, "cmbDeptos");
        l->setCurrentIndex(l->findText("ANTIOQUIA"));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so it
        // is emitted by hand. Department, municipality and institution go in that order, each
        // looked up in its list by text.
        emit l->activated(l->currentIndex());
        l = c<QComboBox>(&w, "cmbMpios");
        l->setCurrentIndex(l->findText("MEDELLIN"));
        emit l->activated(l->currentIndex());
        l = c<QComboBox>(&w, "cmbIPS");
        l->setCurrentIndex(l->findText(kNomIps));
        emit l->activated(l->currentIndex());
        escribir(c<QLineEdit>(&w, "Txtcodequipo"), "N1");
        // Tab takes the focus out of the code field, as a user would after typing it.
        QTest::keyClick(c<QLineEdit>(&w, "Txtcodequipo"), Qt::Key_Tab);
        // Alt+2 goes to the second tab, index 1; the shortcuts sent next are meant for that tab.
        QTest::keyClick(&w, Qt::Key_2, Qt::AltModifier);
        QCOMPARE(c<QTabWidget>(&w, "ssRedFrio")->currentIndex(), 1);
        atajo(&w, Qt::Key_A);
        QCOMPARE(p.clases, (QStringList{"Frmcriterios", "frmgraf"}));
        QCOMPARE(titulo, QStringLiteral("Seleccione el año y mes a graficar"));
        // Emptied so that the next comparison sees only what the print shortcut opens: in mode 2
        // the lambda chooses nothing, so no second window follows.
        p.clases.clear();
        atajo(&w, Qt::Key_I);
        QCOMPARE(p.clases, QStringList{"Frmcriterios"});
        QCOMPARE(titulo, QStringLiteral("Seleccione el año y mes a imprimir"));
        QVERIFY(m.vistos().isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The .moc include has to come
// after the class, because a Q_OBJECT class defined in a .cpp gets its meta-object code from
// there.
QTEST_MAIN(TstGraficas)
#include "tst_graficas.moc"
