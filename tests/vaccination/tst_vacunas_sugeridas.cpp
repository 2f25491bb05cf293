// The vaccines due for a person and their window, on both engines: the next
// application after the highest recorded one, the age window and the interval since
// the last dose of the person (never of another person under the same number), the
// pregnancy restriction, the hand-over to the appointments window by mouse and by
// Enter, and the print of both grids.
#include "BaseDatosPrueba.h"
#include "ConsultaReporte.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VacunasSugeridas.h"
#include "VentanaPrueba.h"
#include "frmCitas.h"
#include "frmVac_Sugeridas.h"
#include "reportes/MaquetaReporte.h"
#include "reportes/VentanaReporte.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModUsrVacunacion;

namespace {

// Fixed "today" handed to Sugerir_Vacunas and to the windows, so ages, windows and intervals don't
// move with the system clock. Dose dates are counted back from it.
const QDate kHoy(2025, 6, 1);

// Date as the yyyy/MM/dd text stored in strFechaVacuna, counted back from kHoy: haceDias(45) gives
// 2025/04/17 and haceDias(5) gives 2025/05/27.
QString haceDias(int dias)
{
    return kHoy.addDays(-dias).toString(QStringLiteral("yyyy/MM/dd"));
}

// Records one applied dose directly in the history table. The document type comes first among the
// parameters but third among the columns, so the bound list is in column order and not in
// parameter order. Both are strings, and a swap would compile and attach the dose to nobody.
bool dosis(const QString& tipoId, const QString& numDoc, const QString& vacuna, const QString& tipo, int numero,
           const QString& fecha)
{
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strFechaVacuna,"
                                " strCodVacuna, strCodTipoApli, intValorApli, logAplic) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {kIps, numDoc, tipoId, fecha, vacuna, tipo, numero, false});
}

// Vaccine with one row per application in the group's adequate schedule, each
// application's age window 0 to 99 years and, for the numbers above 1, the interval given.
bool vacunaEnGrupo(const QString& codigo, const QString& nombre, const QString& tipo, int cuantas, bool kev,
                   bool embarazo, int intervalo = 0, const QVariant& unidad = QStringLiteral(" "))
{
    VacunaPrueba v;
    v.codigo = codigo;
    v.nombre = nombre;
    // The count goes to the one field that matches the type; the other two stay at 0. The schedule
    // rows below are written for that same type, so the vaccine and its schedule agree on how many
    // applications there are.
    v.dosis = tipo == QLatin1String("D") ? cuantas : 0;
    v.refuerzos = tipo == QLatin1String("R") ? cuantas : 0;
    v.adicionales = tipo == QLatin1String("A") ? cuantas : 0;
    v.kev = kev;
    v.gestantes = embarazo;
    if (!vacuna(v))
        return false;
    // Application 1 has nothing before it, so it gets interval 0 and a blank unit whatever the
    // caller passed. With 3 applications and 28 "D", row 1 holds 0 and " ", and rows 2 and 3 hold
    // 28 and "D". Each row is also tied to group G099, so base() must have run first. The loop
    // stops at the first failed insert and leaves the earlier rows in place.
    for (int i = 1; i <= cuantas; ++i)
        if (!fijar(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli,"
                                  " intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I, intEdad_F,"
                                  " strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, 0, 'A', 99, 'A')"),
                   {codigo, tipo, i, i == 1 ? 0 : intervalo, i == 1 ? QVariant(QStringLiteral(" ")) : unidad}) ||
            !esquemaTer("G099", codigo, tipo, i, true, false))
            return false;
    return true;
}

// The group of everybody from 0 to 99 years and the persons RC 1001 (female, 30
// years, the one asked about) and TI 1001 (another person under the same number).
bool base()
{
    // The globals outlive a data row, so they are reset before being filled; resetting afterwards
    // would wipe the user set here. "LUIS" is also the literal that filasReporte() and the
    // selection formula in imprimir() compare with.
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gNomInstitucion = QStringLiteral("HOSPITAL PRUEBA");
    gCita = CitaEnMano();
    return instituciones() && grupoEdad("G099", "TODOS", 0, 99, "A", "A", "A") &&
           personaRegistro("RC", "1001", "1995/01/01", "F", "2", 5) &&
           personaRegistro("TI", "1001", "2010/01/01", "F", "2", 5);
}

// The same person as RC 1001 in base(), in the form Sugerir_Vacunas takes. Age and unit are
// parameters because the caller supplies the age: ana(3, "M") is three months old whatever birth
// date is registered. soloEnEmbarazo keeps its default.
PersonaSugeridas ana(int edad = 30, const QString& unidad = QStringLiteral("A"))
{
    PersonaSugeridas p;
    p.numDoc = QStringLiteral("1001");
    p.tipoId = QStringLiteral("RC");
    p.edad = edad;
    p.unidad = unidad;
    p.sexo = QStringLiteral("F");
    p.embarazo = QStringLiteral("N");
    return p;
}

// Flattens suggestions to name, type and number, as in "DPT D2". List order and repeats are kept,
// so comparing with the expected list also catches a wrong order or a vaccine proposed twice.
QStringList textos(const QList<Sugerida>& l)
{
    QStringList t;
    for (const Sugerida& s : l)
        t << s.nombreVacuna + QLatin1Char(' ') + s.tipo + QString::number(s.numero);
    return t;
}

// One string per row with the cells joined by a bar. A cell without an item reads as empty text,
// so a blank row of three columns gives "||" whether or not items were created for it.
QStringList filasGrid(const QTableWidget* g)
{
    QStringList t;
    for (int i = 0; i < g->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < g->columnCount(); ++j)
            c << (g->item(i, j) ? g->item(i, j)->text() : QString());
        t << c.join(QLatin1Char('|'));
    }
    return t;
}

// The same person as ana(), but as the registration window holds her: the age is text and its unit
// is the label "Año(s)" instead of "A". The window under test has to translate both. The two
// pregnancy options are kept opposite, and months are filled in only when she is pregnant.
RegistroVacunacionActual registro(bool embarazada = false)
{
    RegistroVacunacionActual r;
    PacienteActual& p = r.paciente;
    p.txtDocIdentidad = QStringLiteral("1001");
    p.gCodTipoId = QStringLiteral("RC");
    p.txtNombre1 = QStringLiteral("ANA");
    p.txtApellido1 = QStringLiteral("PEREZ");
    p.txtEdad = QStringLiteral("30");
    p.lbl_MediEdad = QStringLiteral("Año(s)");
    p.optF = true;
    p.optSI = embarazada;
    p.optNO = !embarazada;
    p.txtMesesEmb = embarazada ? QStringLiteral("3") : QString();
    r.dosis.gCodPais_R = QStringLiteral("057");
    r.dosis.gCodDepto_R = QStringLiteral("05");
    r.dosis.gCodMpio_R = QStringLiteral("001");
    r.dosis.gCodIPS_R = kIps;
    return r;
}

// Counts the report rows of the user set in base(). Rows of other users are left out, which lets
// imprimir() check those separately.
int filasReporte()
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM rpt_Vacunas_Sug WHERE strGUI = 'LUIS'"));
}

}  // namespace

// Qt Test runs the private slots, repeating a slot once per row of its _data partner and calling
// cleanup() after each row. The slots that need data open their own database and call base()
// before adding vaccines, so no row depends on what an earlier one stored.
class TstVacunasSugeridas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    // Also runs after rows that failed or were skipped, and after those of intervalo(), which open
    // no database. Both steps must therefore work when there is nothing to undo.
    void cleanup()
    {
        // The handler set by entregaACitas() captures that function's local variables by
        // reference. Left in place, it would point at destroyed objects in the next slot.
        frmVac_Sugeridas::fijarMostrarCitas({});
        gConexion.cerrar();
    }

    // Time elapsed since the last dose against the interval asked for.
    void intervalo_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<bool>("cumplido");
        QTest::newRow("45 días, 28 D") << 45 << 28 << "D" << true;
        // The unit decides the outcome: the same 45 days satisfy 28 days but neither two months
        // nor one year.
        QTest::newRow("45 días, 2 M") << 45 << 2 << "M" << false;
        QTest::newRow("45 días, 1 A") << 45 << 1 << "A" << false;
        QTest::newRow("400 días, 6 M") << 400 << 6 << "M" << true;
        QTest::newRow("400 días, 1 A") << 400 << 1 << "A" << true;
        QTest::newRow("400 días, 2 A") << 400 << 2 << "A" << false;
        // Twelve months and one year are not interchangeable: 365 days complete 12 "M" but not 1
        // "A". Replacing one conversion with the other would break one of these two rows.
        QTest::newRow("365 días, 12 M") << 365 << 12 << "M" << true;
        QTest::newRow("365 días, 1 A") << 365 << 1 << "A" << false;
        QTest::newRow("20 días, 28 D") << 20 << 28 << "D" << false;
        QTest::newRow("20 días, 1 M") << 20 << 1 << "M" << false;
        // Together with the next row this fixes the month boundary: 30 days fall short of one
        // month and 31 reach it.
        QTest::newRow("30 días, 1 M") << 30 << 1 << "M" << false;
        QTest::newRow("31 días, 1 M") << 31 << 1 << "M" << true;
        // A nonzero interval without a usable unit counts as not met, however long ago the dose
        // was. An empty unit and a blank one behave alike.
        QTest::newRow("sin unidad") << 400 << 1 << "" << false;
        QTest::newRow("unidad en blanco") << 400 << 1 << " " << false;
        // Interval 0 is met even with no unit and no days elapsed. Schedule rows that ask for no
        // waiting time depend on this.
        QTest::newRow("sin intervalo") << 0 << 0 << "" << true;
    }
    void intervalo()
    {
        QFETCH(int, dias);
        QFETCH(int, intervalo);
        QFETCH(QString, unidad);
        QFETCH(bool, cumplido);
        // The call takes interval, unit, days, while the columns are declared as days, interval,
        // unit. Two of them are int, so a swap would go unnoticed by the compiler.
        QCOMPARE(IntervaloSugeridaCumplido(intervalo, unidad, dias), cumplido);
    }

    // What is proposed for the person from the schedule, the doses recorded and the dates.
    void sugerencias_data()
    {
        QTest::addColumn<char>("motor");
        // Selects the set-up branch in sugerencias(), by exact text. A name that matches no branch
        // would leave the database without vaccines, and a row expecting empty lists would then
        // pass without checking anything.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("kev");
        QTest::addColumn<QStringList>("complementarias");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e{QLatin1Char(m)};
            // D1 recorded, schedule rows D1 to D3: D2 only, never D3, and once although
            // the rows of D2 and D3 both propose it.
            QTest::newRow(qPrintable(e + " siguiente")) << m << "siguiente" << QStringList{"DPT D2"} << QStringList{};
            // With nothing recorded the next application is number 1, so D2 and D3 stay out
            // although their rows exist.
            QTest::newRow(qPrintable(e + " sin dosis")) << m << "sin dosis" << QStringList{"DPT D1"} << QStringList{};
            // D1 and D2 are recorded and the schedule ends at D2; there is no D3 row to propose.
            QTest::newRow(qPrintable(e + " completo")) << m << "completo" << QStringList{} << QStringList{};
            // Interval of 28 days since the person's last dose, 45 days ago: met; another
            // person under the same number dosed 5 days ago decides nothing.
            QTest::newRow(qPrintable(e + " intervalo cumplido")) << m << "28 D" << QStringList{"DPT D2"} << QStringList{};
            // 45 days are less than two months, so D2 is held back and nothing else takes its
            // place.
            QTest::newRow(qPrintable(e + " intervalo no cumplido")) << m << "2 M" << QStringList{} << QStringList{};
            QTest::newRow(qPrintable(e + " unidad nula")) << m << "nula" << QStringList{} << QStringList{};
            // The booster is the last dose whatever its date: 10 days ago against 28 days.
            QTest::newRow(qPrintable(e + " refuerzo antiguo es la última")) << m << "refuerzo" << QStringList{}
                                                                           << QStringList{};
            QTest::newRow(qPrintable(e + " complementaria")) << m << "complementaria" << QStringList{"DPT D1"}
                                                             << QStringList{"ROTAVIRUS D1"};
            // The age window is narrowed to 0 to 5 years and the person is 30. She still belongs
            // to the age group, so it is the window that empties the lists.
            QTest::newRow(qPrintable(e + " fuera de ventana")) << m << "ventana" << QStringList{} << QStringList{};
        }
    }
    void sugerencias()
    {
        QFETCH(char, motor);
        QFETCH(QString, caso);
        QFETCH(QStringList, kev);
        QFETCH(QStringList, complementarias);
        // Checked before anything is opened: without a configured server only that engine's rows
        // are skipped, and the desktop ones still run.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(base());
        if (caso == QLatin1String("siguiente")) {
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 3, true, false));
            // The interval is left at its default of 0, so only the application number decides
            // here.
            QVERIFY(dosis("RC", "1001", "VDPT", "D", 1, haceDias(100)));
        } else if (caso == QLatin1String("sin dosis")) {
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 3, true, false));
        } else if (caso == QLatin1String("completo")) {
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 2, true, false));
            QVERIFY(dosis("RC", "1001", "VDPT", "D", 1, haceDias(200)));
            QVERIFY(dosis("RC", "1001", "VDPT", "D", 2, haceDias(100)));
        } else if (caso == QLatin1String("28 D") || caso == QLatin1String("2 M") || caso == QLatin1String("nula")) {
            const int intervalo = caso == QLatin1String("2 M") ? 2 : caso == QLatin1String("28 D") ? 28 : 1;
            // The unit is the last character of the case name: "28 D" gives "D" and "2 M" gives
            // "M". For "nula" an invalid QVariant is bound, so the column holds NULL instead of a
            // blank.
            const QVariant unidad = caso == QLatin1String("nula") ? QVariant() : QVariant(caso.right(1));
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 2, true, false, intervalo, unidad));
            QVERIFY(dosis("RC", "1001", "VDPT", "D", 1, haceDias(45)));
            // Same number, other document type. If the last dose were looked up by number alone,
            // it would be 5 days old instead of 45, and the 28-day case would lose its D2.
            QVERIFY(dosis("TI", "1001", "VDPT", "R", 1, haceDias(5)));
        } else if (caso == QLatin1String("refuerzo")) {
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 2, true, false, 28, "D"));
            // D1 alone, 300 days ago, would satisfy the 28 days. The booster of the next line, 10
            // days ago, is what blocks D2, so the last dose is taken across application types and
            // not only among doses.
            QVERIFY(dosis("RC", "1001", "VDPT", "D", 1, haceDias(300)));
            QVERIFY(dosis("RC", "1001", "VDPT", "R", 1, haceDias(10)));
        } else if (caso == QLatin1String("complementaria")) {
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 1, true, false));
            QVERIFY(vacunaEnGrupo("VROT", "ROTAVIRUS", "D", 1, false, false));
        } else if (caso == QLatin1String("ventana")) {
            QVERIFY(vacunaEnGrupo("VDPT", "DPT", "D", 1, true, false));
            // No WHERE clause: it changes every schedule row, which here is the single one just
            // inserted. The units stay "A", so the window becomes 0 to 5 years.
            QVERIFY(fijar(QStringLiteral("UPDATE tblEsquemasVac SET intEdad_I = 0, intEdad_F = 5")));
        }
        ResultadoSugeridas r;
        QVERIFY(Sugerir_Vacunas(ana(), r, kHoy));
        // The group is found in all the cases, including those expecting empty lists, so an empty
        // result cannot be blamed on a missing group.
        QCOMPARE(r.grupoEdad, QStringLiteral("G099"));
        QCOMPARE(textos(r.kev), kev);
        QCOMPARE(textos(r.complementarias), complementarias);
    }

    // A pregnant person is offered only vaccines allowed in pregnancy, in both grids;
    // an age that fits no group gets nothing.
    void embarazoYSinGrupo_data() { VK_DATOS_MOTORES(); }
    void embarazoYSinGrupo()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        // The four vaccines cover the combinations of programme or complementary with allowed or
        // not allowed in pregnancy, so each grid has one to keep and one to drop.
        QVERIFY(vacunaEnGrupo("VTD", "TOXOIDE", "D", 1, true, true));
        QVERIFY(vacunaEnGrupo("VSRP", "TRIPLE VIRAL", "D", 1, true, false));
        QVERIFY(vacunaEnGrupo("VINF", "INFLUENZA", "D", 1, false, true));
        QVERIFY(vacunaEnGrupo("VVPH", "PAPILOMA", "D", 1, false, false));
        PersonaSugeridas p = ana();
        ResultadoSugeridas r;
        QVERIFY(Sugerir_Vacunas(p, r, kHoy));
        QCOMPARE(textos(r.kev), QStringList({"TOXOIDE D1", "TRIPLE VIRAL D1"}));
        QCOMPARE(textos(r.complementarias), QStringList({"INFLUENZA D1", "PAPILOMA D1"}));
        // The restriction is requested with both fields, the pregnancy answer and soloEnEmbarazo.
        // The same result object is reused, so the call must replace its lists; appending would
        // leave TOXOIDE twice.
        p.embarazo = QStringLiteral("S");
        p.soloEnEmbarazo = true;
        QVERIFY(Sugerir_Vacunas(p, r, kHoy));
        QCOMPARE(textos(r.kev), QStringList{"TOXOIDE D1"});
        QCOMPARE(textos(r.complementarias), QStringList{"INFLUENZA D1"});
        // 3 months: no group in months.
        QVERIFY(Sugerir_Vacunas(ana(3, QStringLiteral("M")), r, kHoy));
        // The previous call left G099 and suggestions in r. Finding no group must clear them too,
        // or the caller would show another query's vaccines.
        QCOMPARE(r.grupoEdad, QString());
        QVERIFY(r.kev.isEmpty() && r.complementarias.isEmpty());
    }

    // The window: the person, both grids with their titles and a blank row after the
    // last suggestion, and no group: titles and one blank row each.
    void ventana_data() { VK_DATOS_MOTORES(); }
    void ventana()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(base());
        QVERIFY(vacunaEnGrupo("VHB", "HEPATITIS B", "A", 1, true, false));
        QVERIFY(vacunaEnGrupo("VBCG", "BCG", "D", 1, true, false));
        QVERIFY(vacunaEnGrupo("VROT", "ROTAVIRUS", "D", 1, false, false));
        RegistroVacunacionActual r = registro(true);
        // The vaccines above were created as not allowed in pregnancy and this person is pregnant.
        // Without this update both grids would come out with no suggestions.
        QVERIFY(fijar(QStringLiteral("UPDATE tblVacunas SET logAplienbar = ?"), {true}));
        MensajesGuionados msj;
        frmVac_Sugeridas w(r, nullptr, kHoy);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vacunas sugeridas"));
        QCOMPARE(control<QLineEdit>(&w, "txtNomUsr")->text(), QStringLiteral("ANA PEREZ"));
        QCOMPARE(control<QLineEdit>(&w, "txtEdadUsr")->text(), QStringLiteral("30"));
        QCOMPARE(control<QLineEdit>(&w, "txtSexoUsr")->text(), QStringLiteral("Femenino"));
        QCOMPARE(control<QLineEdit>(&w, "txtMesesE")->text(), QStringLiteral("3"));
        QVERIFY(control<QRadioButton>(&w, "optSI")->isChecked());
        // The pregnancy answer is displayed but cannot be changed from this window.
        QVERIFY(!control<QRadioButton>(&w, "optSI")->isEnabled());
        // Opening the window writes back to the caller's registration: the age text "30" ends up
        // as the number 30 in gEdadResumen.
        QCOMPARE(r.dosis.gEdadResumen, 30);
        auto* kev = control<QTableWidget>(&w, "grdVacunasKEV");
        auto* comple = control<QTableWidget>(&w, "grdVacunasComple");
        QCOMPARE(kev->horizontalHeaderItem(0)->text(), QStringLiteral("Vacuna"));
        QCOMPARE(kev->horizontalHeaderItem(1)->text(), QStringLiteral("Nro. aplic."));
        QCOMPARE(kev->horizontalHeaderItem(2)->text(), QStringLiteral("Tipo aplic."));
        // HEPATITIS B was inserted first but BCG comes first in the grid, so insertion order does
        // not count. The type letters appear as words: "D" as "Dosis" and this "A" as "R.Nacido".
        QCOMPARE(filasGrid(kev), QStringList({"BCG|1|Dosis", "HEPATITIS B|1|R.Nacido", "||"}));
        QCOMPARE(filasGrid(comple), QStringList({"ROTAVIRUS|1|Dosis", "||"}));
        QVERIFY(msj.vistos().isEmpty());

        // An age that fits no group.
        r.paciente.txtEdad = QStringLiteral("3");
        // The unit is taken from this label, so 3 now means three months and G099, defined in
        // years, no longer fits.
        r.paciente.lbl_MediEdad = QStringLiteral("Mes(es)");
        frmVac_Sugeridas vacia(r, nullptr, kHoy);
        for (const char* g : {"grdVacunasKEV", "grdVacunasComple"}) {
            auto* grid = control<QTableWidget>(&vacia, g);
            QCOMPARE(filasGrid(grid), QStringList{"||"});
            QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Vacuna"));
        }
        QCOMPARE(control<QLabel>(&vacia, "lblEdad")->text(), QStringLiteral("Mes(es)"));
    }

    // The hand-over to the appointments window, by double click and by Enter; No,
    // the title row and the blank row change nothing.
    void entregaACitas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("teclado");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " doble clic")) << m << false;
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " Enter")) << m << true;
        }
    }
    void entregaACitas()
    {
        QFETCH(char, motor);
        QFETCH(bool, teclado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(base());
        QVERIFY(vacunaEnGrupo("VHB", "HEPATITIS B", "A", 1, true, false));
        QVERIFY(vacunaEnGrupo("VBCG", "BCG", "D", 1, true, false));
        RegistroVacunacionActual r = registro();
        MensajesGuionados msj;
        QStringList vistas;
        // Receives the appointments window in place of the normal display and notes what its three
        // combos show. An empty list afterwards therefore means that the window was never handed
        // over.
        frmVac_Sugeridas::fijarMostrarCitas([&](frmCitas& c) {
            vistas << control<QComboBox>(&c, "cmbVacuna")->currentText() + QLatin1Char('|') +
                          control<QComboBox>(&c, "cmbTipoAplic")->currentText() + QLatin1Char('|') +
                          control<QComboBox>(&c, "cmbNumAplic")->currentText();
        });
        frmVac_Sugeridas w(r, nullptr, kHoy);
        w.show();
        // Row positions, focus and mouse events need a window that is really on screen, so the
        // slot waits for it before activating a row.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* kev = control<QTableWidget>(&w, "grdVacunasKEV");
        // Activates a grid row in the way the data row asks for. Rows count from 0 below the
        // titles: 0 is BCG, 1 is HEPATITIS B and 2 is the blank row.
        const auto activar = [&](int fila) {
            if (teclado) {
                kev->setFocus();
                kev->setCurrentCell(fila, 0);
                QTest::keyClick(kev, Qt::Key_Return);
            } else {
                // visualItemRect() returns an empty rectangle for a null item, so it is of no use
                // on a blank row without items. There the point is taken from the row's position
                // instead, 5 pixels in and 3 below its top edge.
                const QRect celda = kev->visualItemRect(kev->item(fila, 0) ? kev->item(fila, 0) : nullptr);
                const QPoint p = fila < kev->rowCount() && kev->item(fila, 0)
                                     ? celda.center()
                                     : QPoint(5, kev->rowViewportPosition(fila) + 3);
                // Item views receive mouse events on the viewport, and the coordinates are
                // relative to it. The single click makes the cell current before the double click
                // arrives.
                QTest::mouseClick(kev->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(kev->viewport(), Qt::LeftButton, {}, p);
            }
        };
        // No: nothing reaches the appointments window.
        msj.responder(Respuesta::No);
        // The answer is queued before the row is activated, because the question is asked and
        // answered while the event is being handled.
        activar(1);
        QCOMPARE(msj.textos(), QStringList{"Desea asignar cita para la vacuna HEPATITIS B ? "});
        QVERIFY(vistas.isEmpty());
        QCOMPARE(gCita.gCitaCodVacuna, QString());
        QCOMPARE(gCita.gCitaTipoApli, QString());
        // The blank row under the last suggestion does nothing.
        msj.limpiar();
        activar(2);
        // No answer is queued for this step; the blank row must not even ask.
        QVERIFY(msj.vistos().isEmpty());
        // Yes: the newborn application reaches it as "ADICIONAL", "A" and number 1.
        msj.responder(Respuesta::Si);
        activar(1);
        // Exactly one entry: neither the refusal nor the blank row had reached the appointments
        // window. The grid's "R.Nacido" is not carried over as text; the type is.
        QCOMPARE(vistas, QStringList{"HEPATITIS B|ADICIONAL|1"});
        QCOMPARE(gCita.gCitaCodVacuna, QStringLiteral("VHB"));
        QCOMPARE(gCita.gCitaTipoApli, QStringLiteral("A"));
        QCOMPARE(gCita.gCitaNumApli, 1);
        msj.responder(Respuesta::Si);
        activar(0);
        // A second hand-over replaces the first: BCG arrives with its own type, and nothing of
        // HEPATITIS B stays in gCita.
        QCOMPARE(vistas.last(), QStringLiteral("BCG|DOSIS|1"));
        QCOMPARE(gCita.gCitaTipoApli, QStringLiteral("D"));
        // No message came up beyond those that had an answer queued.
        QVERIFY(msj.sinRespuesta().isEmpty());
    }

    // The print: programme rows before complementary ones, each in grid order, and no
    // row of the user left after Yes or No; empty grids: the message, nothing written.
    void imprimir_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("ver");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " Sí")) << m << true;
            QTest::newRow(qPrintable(QString(QLatin1Char(m)) + " No")) << m << false;
        }
    }
    void imprimir()
    {
        QFETCH(char, motor);
        QFETCH(bool, ver);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(base());
        // The names are chosen so that plain alphabetical order would put this complementary
        // vaccine first. Only sorting by grid before name gives BCG, HEPATITIS B, AAA, ZZZ.
        QVERIFY(vacunaEnGrupo("VAAA", "AAA COMPLEMENTARIA", "D", 1, false, false));
        QVERIFY(vacunaEnGrupo("VHB", "HEPATITIS B", "A", 1, true, false));
        QVERIFY(vacunaEnGrupo("VBCG", "BCG", "D", 1, true, false));
        QVERIFY(vacunaEnGrupo("VZZZ", "ZZZ COMPLEMENTARIA", "D", 1, false, false));
        // Another user's rows stay.
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_Vacunas_Sug (strNomVacuna, intNumApli, intGrilla, strGUI)"
                                     " VALUES ('OTRA', 1, 1, 'PEDRO')")));
        RegistroVacunacionActual r = registro();
        MensajesGuionados msj;
        frmVac_Sugeridas w(r, nullptr, kHoy);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Queued before the shortcut is sent, since the confirmation appears while that key press
        // is being processed.
        msj.responder(ver ? Respuesta::Si : Respuesta::No);
        atajo(&w, Qt::Key_I);
        QVERIFY2(msj.textos() == QStringList{"Está seguro de visualizar el reporte?"}, qPrintable(msj.textos().join(" | ")));
        // Checked for both answers: the user's rows serve only to build the report and must be
        // gone when the command ends.
        QCOMPARE(filasReporte(), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_Vacunas_Sug WHERE strGUI = 'PEDRO'")), 1);
        ControlReporte& c = w.informe();
        if (!ver) {
            // After No the report control exists but has opened no window, so the remaining checks
            // do not apply.
            QVERIFY(!c.ventana());
            return;
        }
        QVERIFY(c.archivo().endsWith(QStringLiteral("rpVacunas_Sugeridas.rpt")));
        QCOMPARE(c.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(c.formulaSeleccion(), QStringLiteral("{rpt_Vacunas_Sug.strGUI} = 'LUIS'"));
        QCOMPARE(c.propiedad(ControlReporte::kPropiedadEstadoVentana).toInt(), 2);
        QVERIFY(c.ventana());
        // The table is already empty of this user's rows at this point, so the text comes from the
        // pages laid out earlier, not from a new query.
        const QString texto = reportes::textoDePaginas(c.ventana()->paginasReporte());
        const QStringList orden{"BCG", "HEPATITIS B", "AAA COMPLEMENTARIA", "ZZZ COMPLEMENTARIA"};
        int desde = 0;
        for (const QString& nombre : orden) {
            // Each search starts just past the previous match, so a name printed too early is not
            // found and gives -1. If AAA COMPLEMENTARIA came before BCG, its search would fail
            // even though the text contains it.
            const int en = texto.indexOf(nombre, desde);
            QVERIFY2(en >= 0, qPrintable(nombre + QStringLiteral(" en ") + texto));
            desde = en + 1;
        }
        // PEDRO's row is still in the table, so it is the selection by user that keeps it out of
        // the report.
        QVERIFY(!texto.contains(QStringLiteral("OTRA")));
        QVERIFY(texto.contains(QStringLiteral("R.Nacido")));
        c.ventana()->close();
    }

    void imprimirVacio_data() { VK_DATOS_MOTORES(); }
    void imprimirVacio()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        // Group and persons exist but no vaccine is created, so both grids hold just their blank
        // row. That row must not count as something to print.
        QVERIFY(base());
        RegistroVacunacionActual r = registro();
        MensajesGuionados msj;
        frmVac_Sugeridas w(r, nullptr, kHoy);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Uses the button, while imprimir() uses the keyboard shortcut, so both ways into the
        // print command are covered.
        clic(control<QPushButton>(&w, "cmdImprimir"));
        QCOMPARE(msj.textos(), QStringList{"No existen vacunas sugeridas para imprimir"});
        QCOMPARE(msj.ultimo()->icono, Icono::Critico);
        QCOMPARE(filasReporte(), 0);
        // Esc closes the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        // Esc works with no further question; the message list was already used up by the
        // empty-grid warning.
        QVERIFY(!w.isVisible());
    }
};

// Supplies main() with an application object, which the widgets need. The .moc include below is
// required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstVacunasSugeridas)
#include "tst_vacunas_sugeridas.moc"
