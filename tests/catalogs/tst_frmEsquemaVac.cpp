// The vaccine schedule window: the numbers it proposes, when the interval applies,
// the age-window rules, the save in its order, the grid, the delete and the print.
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "GlobalesCatalogos.h"
#include "Rutas.h"
#include "frmEsquemaVac.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vk;
using namespace vk::prueba;

namespace {

// The count of saves the window reports lives in a base of its own, so that it
// exists before the window that reports them.
struct Recargas {
    int recargas = 0;
};

// Recargas must stay ahead of VentanaAbierta in the base list: bases are built in that order and
// destroyed in reverse, so the counter is already 0 if the callback runs while the window opens
// and still exists while it closes. The tests drive the window through its named controls, then
// check the messages, the table rows and this count.
struct Ventana : Recargas, VentanaAbierta<frmEsquemaVac> {
    explicit Ventana(const QString& cod, const QString& nom = QStringLiteral("VACUNA"))
        : VentanaAbierta(cod, nom, [this] { ++recargas; })
    {
    }
    QComboBox* tipos() { return control<QComboBox>(&w, "cmbTipoApli"); }
    QTableWidget* grid() { return control<QTableWidget>(&w, "grdEsquemas"); }
    QGroupBox* intervalo() { return control<QGroupBox>(&w, "fraIntervalo"); }
    // Types the ages and chooses their units.
    void edades(const QString& ini, const char* uIni, const QString& fin, const char* uFin)
    {
        // setChecked emits toggled but not clicked, so this helper doesn't take the route of a
        // user's press on the option; reglasDeUnidades calls click() for that. The interval boxes
        // are left alone, and a test that needs them fills them itself.
        caja("txtEdadInicial")->setText(ini);
        opcion(uIni)->setChecked(true);
        caja("txtEdadFinal")->setText(fin);
        opcion(uFin)->setChecked(true);
    }
};

// Looks an entry up by vaccine, type code and application number, the three values that identify
// it in these tests. The result is empty when there is no such row, so it serves both to read
// columns and, as in eliminar, to prove that the row is gone.
std::optional<Fila> entrada(const QString& vac, const QString& tipo, int numero)
{
    return gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEsquemasVac WHERE strCodVacuna = ? AND "
                                                "strCodTipoApli = ? AND intValorApli = ?"),
                                 {vac, tipo, numero});
}

// Counts the entries of the vaccine across its types. Beside entrada it tells an update from an
// insert: the looked-up row changes while the count stays the same.
int entradas(const QString& vac)
{
    return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblEsquemasVac WHERE strCodVacuna = ?"), {vac})
        .toInt();
}

// DPT: no additional application, three doses, one booster. BCG: one additional
// application and doses. REF: boosters only.
bool fixture()
{
    // The three numbers are doses, boosters and additional applications, in that order: 3, 1, 0
    // for DPT. The chain stops at the first insert that fails and returns false. It returns a
    // bool, with no QVERIFY inside, because QVERIFY only leaves the function it stands in; the
    // callers wrap the call so that the test itself stops. The database must already be open.
    return vacunaConCuentas("DPT", "DPT", 3, 1, 0) && vacunaConCuentas("BCG", "BCG", 2, 0, 1) &&
           vacunaConCuentas("REF", "REFUERZOS", 0, 2, 0);
}

}  // namespace

// Qt Test pairs each test with the _data slot of the same name and runs it once per row, with init
// before and cleanup after each run. Tests whose data come from VK_DATOS_MOTORES open their
// database with VK_ABRIR_MOTOR; the rest open kMotorEscritorio directly.
class TstFrmEsquemaVac : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so rights changed by one test through conDerechos are prepared
    // again under the same menu key for the next.
    void init() { prepararVentana(QStringLiteral("mnuVacu")); }
    // Runs even when a failed check returned early from the test. By then the test's local
    // objects, the window among them, are already destroyed.
    void cleanup() { gConexion.cerrar(); }

    void primeraDosisYSiguiente_data() { VK_DATOS_MOTORES(); }
    void primeraDosisYSiguiente();
    void intervaloSegunPrimeraAplicacion_data() { VK_DATOS_MOTORES(); }
    void intervaloSegunPrimeraAplicacion();
    void tipoQueLaVacunaNoTiene_data() { VK_DATOS_MOTORES(); }
    void tipoQueLaVacunaNoTiene();
    void tipoCompletoCargaLaUltima_data() { VK_DATOS_MOTORES(); }
    void tipoCompletoCargaLaUltima();
    void reglasDeGrabar_data();
    void reglasDeGrabar();
    void ventanaDeEdadDetieneGrabar_data();
    void ventanaDeEdadDetieneGrabar();
    void reglasDeUnidades_data();
    void reglasDeUnidades();
    void gridOrdenYClic_data() { VK_DATOS_MOTORES(); }
    void gridOrdenYClic();
    void eliminar_data() { VK_DATOS_MOTORES(); }
    void eliminar();
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir();
    // It has no _data slot, so it runs once.
    void cuentaInstitucionDeLaInstalacion();
};

void TstFrmEsquemaVac::primeraDosisYSiguiente()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // Declared before the window so that it also records what the window shows while opening, and
    // outlives it.
    MensajesGuionados msj;
    Ventana v("DPT", "DPT");
    // DPT has no additional applications, so R. NACIDO is not offered on opening.
    QCOMPARE(textosLista(v.tipos()), (QStringList{"DOSIS", "REFUERZO"}));
    QCOMPARE(v.caja("txtNomVacuna")->text(), QStringLiteral("DPT"));
    // The grid keeps one row even though the vaccine has no entries yet, so a row count of 1
    // doesn't mean that an entry exists.
    QCOMPARE(v.grid()->rowCount(), 1);
    QVERIFY(!v.intervalo()->isEnabled());

    // The first application of the schedule: number 1, no interval.
    QVERIFY(elegirComoUsuario(v.tipos(), "DOSIS"));
    QCOMPARE(v.caja("txtNumApli")->text(), QStringLiteral("1"));
    QVERIFY(!v.intervalo()->isEnabled());
    v.edades("2", "optMeses_Inicial", "6", "optAnos_Final");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    // The result is an optional, so QVERIFY(f) has to come before the first use of f->.
    auto f = entrada("DPT", "D", 1);
    QVERIFY(f);
    QCOMPARE(f->entero(u"intIntervalo"), 0);
    // With the interval disabled, its unit is stored as a single space, not as an empty string,
    // and the interval itself as 0.
    QCOMPARE(f->texto(u"strMedida_Intervalo"), QStringLiteral(" "));
    QCOMPARE(f->entero(u"intEdad_I"), 2);
    QCOMPARE(f->texto(u"strMedida_Edad_I"), QStringLiteral("M"));
    QCOMPARE(f->texto(u"strMedida_Edad_F"), QStringLiteral("A"));
    QCOMPARE(v.recargas, 1);
    // After a save the list holds every type, none chosen; the boxes are empty.
    QCOMPARE(textosLista(v.tipos()), (QStringList{"DOSIS", "R. NACIDO", "REFUERZO"}));
    QCOMPARE(v.tipos()->currentIndex(), -1);
    QCOMPARE(v.caja("txtNumApli")->text(), QString());
    QCOMPARE(v.caja("txtEdadInicial")->text(), QString());
    QCOMPARE(celda(v.grid(), 0, 0), QStringLiteral("DOSIS"));

    // The next dose: number 2, interval required and above zero.
    msj.limpiar();
    // The save cleared the choice, so the type has to be chosen again. That choice recomputes the
    // number: dose 1 is now stored, so 2 is proposed.
    QVERIFY(elegirComoUsuario(v.tipos(), "DOSIS"));
    QCOMPARE(v.caja("txtNumApli")->text(), QStringLiteral("2"));
    QVERIFY(v.intervalo()->isEnabled());
    v.edades("4", "optMeses_Inicial", "6", "optAnos_Final");
    clic(v.boton("cmdGrabar"));
    // The interval is checked in steps: present, above zero, then its unit. The test corrects one
    // thing at a time and leaves the ages as typed, since a refused save keeps the boxes.
    QCOMPARE(msj.textos(), QStringList{"Debe suministrar el intervalo entre esta dosis y la anterior"});
    QCOMPARE(QApplication::focusWidget(), v.caja("txtIntervalo"));
    // Zero is refused here because DPT already has dose 1; intervaloSegunPrimeraAplicacion shows
    // it accepted for a vaccine without entries.
    v.caja("txtIntervalo")->setText("0");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.ultimo()->texto, QStringLiteral("Debe suministrar un intervalo mayor a cero, para esta aplicación"));
    v.caja("txtIntervalo")->setText("2");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.ultimo()->texto, QStringLiteral("Debe seleccionar entre días, meses o años para el intervalo"));
    QCOMPARE(QApplication::focusWidget(), v.opcion("optDias_Intervalo"));
    v.opcion("optMeses_Intervalo")->setChecked(true);
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.ultimo()->texto, QStringLiteral("Actualización exitosa"));
    f = entrada("DPT", "D", 2);
    QVERIFY(f);
    QCOMPARE(f->entero(u"intIntervalo"), 2);
    QCOMPARE(f->texto(u"strMedida_Intervalo"), QStringLiteral("M"));
    // Three saves were refused and two went through, so exactly two rows must exist.
    QCOMPARE(entradas("DPT"), 2);
}

void TstFrmEsquemaVac::intervaloSegunPrimeraAplicacion()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    {
        // With an additional application the first dose is not the first of the
        // schedule: the interval applies, and 0 passes while the vaccine has no entry.
        Ventana v("BCG");
        // BCG has 2 doses, 0 boosters and 1 additional application, so REFUERZO is the type left
        // out.
        QCOMPARE(textosLista(v.tipos()), (QStringList{"DOSIS", "R. NACIDO"}));
        QVERIFY(elegirComoUsuario(v.tipos(), "DOSIS"));
        QCOMPARE(v.caja("txtNumApli")->text(), QStringLiteral("1"));
        QVERIFY(v.intervalo()->isEnabled());
        v.caja("txtIntervalo")->setText("0");
        // The unit chosen is stored even though the interval is 0. This differs from the blank
        // written when the interval group is disabled.
        v.opcion("optDias_Intervalo")->setChecked(true);
        v.edades("2", "optMeses_Inicial", "5", "optAnos_Final");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
        QCOMPARE(entrada("BCG", "D", 1)->texto(u"strMedida_Intervalo"), QStringLiteral("D"));
    }
    // Boosters only: the first booster carries no interval.
    Ventana v("REF");
    QCOMPARE(textosLista(v.tipos()), QStringList{"REFUERZO"});
    QVERIFY(elegirComoUsuario(v.tipos(), "REFUERZO"));
    QCOMPARE(v.caja("txtNumApli")->text(), QStringLiteral("1"));
    QVERIFY(!v.intervalo()->isEnabled());
}

void TstFrmEsquemaVac::tipoQueLaVacunaNoTiene()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v("DPT");
    // This first save is needed as preparation: only after it does the list hold R. NACIDO, a type
    // DPT has no applications for.
    QVERIFY(elegirComoUsuario(v.tipos(), "DOSIS"));
    v.edades("2", "optMeses_Inicial", "6", "optAnos_Final");
    clic(v.boton("cmdGrabar"));
    msj.limpiar();
    QVERIFY(elegirComoUsuario(v.tipos(), "R. NACIDO"));
    QCOMPARE(msj.textos(), QStringList{"Esta vacuna no requiere adicionales"});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);
    QCOMPARE(v.caja("txtNumApli")->text(), QString());
    // The refused choice is undone, but the list keeps its three types, so the user can pick
    // another.
    QCOMPARE(v.tipos()->currentIndex(), -1);
    QCOMPARE(v.tipos()->count(), 3);
    // No type chosen: a save stops at its first check.
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.ultimo()->texto, QStringLiteral("Debe seleccionar el tipo de aplicación"));
}

void TstFrmEsquemaVac::tipoCompletoCargaLaUltima()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // After the vaccine, type and number come the interval with its unit, the start age with its
    // unit and the end age with its unit. The second row is dose 2, given 2 months after the
    // first, from 4 months to 6 years. Three rows use up the 3 doses of DPT.
    QVERIFY(entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 6, "A"));
    QVERIFY(entradaEsquema("DPT", "D", 2, 2, "M", 4, "M", 6, "A"));
    QVERIFY(entradaEsquema("DPT", "D", 3, 2, "M", 6, "M", 6, "A"));
    MensajesGuionados msj;
    Ventana v("DPT");
    QVERIFY(elegirComoUsuario(v.tipos(), "DOSIS"));
    QCOMPARE(msj.textos(), QStringList{"Esta vacuna ya tiene registradas todas las dosis"});
    // The number stays at 3 and doesn't go on to 4, because the fixture allows three doses.
    QCOMPARE(v.caja("txtNumApli")->text(), QStringLiteral("3"));
    QCOMPARE(v.w.numeroPropuesto(), 3);
    // The start ages stored are 2, 4 and 6 months, so a 6 here proves that dose 3 was loaded. The
    // interval could not tell, since doses 2 and 3 both have 2 months.
    QCOMPARE(v.caja("txtEdadInicial")->text(), QStringLiteral("6"));
    QVERIFY(v.opcion("optMeses_Inicial")->isChecked());
    QCOMPARE(v.caja("txtIntervalo")->text(), QStringLiteral("2"));
    QVERIFY(v.opcion("optMeses_Intervalo")->isChecked());
    // A save now updates dose 3.
    msj.limpiar();
    // Only the end age is changed. The save therefore also proves that the loaded values pass the
    // checks as they stand, and the count of 3 below that no fourth row was added.
    v.caja("txtEdadFinal")->setText("7");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    QCOMPARE(entradas("DPT"), 3);
    QCOMPARE(entrada("DPT", "D", 3)->entero(u"intEdad_F"), 7);
}

void TstFrmEsquemaVac::reglasDeGrabar_data()
{
    // An empty string leaves that part of the window unfilled. The rows without an age lack its
    // unit too, yet expect the message about the age, which fixes the order: each age is checked
    // before its unit, and the start before the end.
    QTest::addColumn<QStringList>("campos");  // type, start, start unit, end, end unit
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin tipo") << QStringList{"", "2", "optMeses_Inicial", "6", "optAnos_Final"}
                              << "Debe seleccionar el tipo de aplicación"
                              << "cmbTipoApli";
    QTest::newRow("sin edad inicial") << QStringList{"DOSIS", "", "", "6", "optAnos_Final"}
                                      << "Debe suministrar la edad inicial"
                                      << "txtEdadInicial";
    QTest::newRow("sin unidad inicial") << QStringList{"DOSIS", "2", "", "6", "optAnos_Final"}
                                        << "Debe seleccionar entre días, meses o años para la edad inicial" << "";
    QTest::newRow("sin edad final") << QStringList{"DOSIS", "2", "optMeses_Inicial", "", ""}
                                    << "Debe suministrar la edad final"
                                    << "txtEdadFinal";
    QTest::newRow("sin unidad final") << QStringList{"DOSIS", "2", "optMeses_Inicial", "6", ""}
                                      << "Debe seleccionar entre días, meses o años para la edad final" << "";
}

void TstFrmEsquemaVac::reglasDeGrabar()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v("DPT");
    // The type goes first because choosing one can load the age boxes, as
    // tipoCompletoCargaLaUltima shows. DOSIS proposes number 1 here, with the interval disabled,
    // so no interval message can get in the way.
    if (!campos[0].isEmpty())
        QVERIFY(elegirComoUsuario(v.tipos(), campos[0]));
    v.caja("txtEdadInicial")->setText(campos[1]);
    if (!campos[2].isEmpty())
        v.opcion(qPrintable(campos[2]))->setChecked(true);
    v.caja("txtEdadFinal")->setText(campos[3]);
    if (!campos[4].isEmpty())
        v.opcion(qPrintable(campos[4]))->setChecked(true);
    clic(v.boton("cmdGrabar"));
    // The whole list is compared, not just the last message, to prove that the save stops at the
    // first rule broken.
    QCOMPARE(msj.textos(), QStringList{mensaje});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);
    // An empty foco means that the row makes no claim about the focus.
    if (!foco.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(entradas("DPT"), 0);
}

void TstFrmEsquemaVac::ventanaDeEdadDetieneGrabar_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("uIni");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QString>("uFin");
    QTest::addColumn<QString>("mensaje");  // "" passes
    // The units count before the numbers: 2 months to 1 year passes although 2 is greater than 1.
    QTest::newRow("2 meses a 1 año") << "2" << "optMeses_Inicial" << "1" << "optAnos_Final" << "";
    // A start unit larger than the end unit is refused with a message about the units, without
    // reaching the one about the ages.
    QTest::newRow("1 año a 6 meses") << "1" << "optAnos_Inicial" << "6" << "optMeses_Final"
                                     << "Verifique. No existe lógica en las unidades de medida de las edades";
    // Equal ages in the same unit pass, although the message of the next row speaks of a start age
    // lower than the end age.
    QTest::newRow("2 y 2 meses") << "2" << "optMeses_Inicial" << "2" << "optMeses_Final" << "";
    QTest::newRow("3 a 2 meses") << "3" << "optMeses_Inicial" << "2" << "optMeses_Final"
                                 << "La edad inicial debe ser menor que la edad final";
}

void TstFrmEsquemaVac::ventanaDeEdadDetieneGrabar()
{
    QFETCH(QString, ini);
    QFETCH(QString, uIni);
    QFETCH(QString, fin);
    QFETCH(QString, uFin);
    QFETCH(QString, mensaje);
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v("DPT");
    QVERIFY(elegirComoUsuario(v.tipos(), "DOSIS"));
    v.caja("txtEdadInicial")->setText(ini);
    v.caja("txtEdadFinal")->setText(fin);
    v.opcion(qPrintable(uIni))->setChecked(true);
    v.opcion(qPrintable(uFin))->setChecked(true);
    // Drops whatever was shown while the type and units were being chosen, so that the comparison
    // below sees only what the save shows.
    msj.limpiar();
    clic(v.boton("cmdGrabar"));
    if (mensaje.isEmpty()) {
        QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
        QCOMPARE(entradas("DPT"), 1);
    } else {
        // The check shows its message once and the entry is not written.
        QCOMPARE(msj.textos(), QStringList{mensaje});
        QCOMPARE(QApplication::focusWidget(), v.caja("txtEdadInicial"));
        // The whole start age is left selected, so typing replaces it. Both refusals send the user
        // to this box, even when the end age is the wrong one.
        QCOMPARE(v.caja("txtEdadInicial")->selectedText(), ini);
        QCOMPARE(entradas("DPT"), 0);
    }
}

void TstFrmEsquemaVac::reglasDeUnidades_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QString>("mensaje");
    // The rows sit on both sides of each upper limit. Days stop at 29 for the end age but at 60
    // for the start age, and months at 11 for both; years are tried with 99 and pass.
    QTest::newRow("29 días final") << "txtEdadFinal" << "29" << "optDias_Final" << "";
    QTest::newRow("30 días final") << "txtEdadFinal" << "30" << "optDias_Final" << "Los días deben estar entre 1 y 29";
    QTest::newRow("60 días inicial") << "txtEdadInicial" << "60" << "optDias_Inicial" << "";
    QTest::newRow("61 días inicial") << "txtEdadInicial" << "61" << "optDias_Inicial"
                                     << "Para este numero de Dias, Ya debe especificar la medida de edad en meses";
    QTest::newRow("12 meses inicial") << "txtEdadInicial" << "12" << "optMeses_Inicial"
                                      << "Los meses deben estar entre 1 y 11";
    QTest::newRow("12 meses final") << "txtEdadFinal" << "12" << "optMeses_Final" << "Los meses deben estar entre 1 y 11";
    QTest::newRow("años sin límite") << "txtEdadFinal" << "99" << "optAnos_Final" << "";
}

void TstFrmEsquemaVac::reglasDeUnidades()
{
    QFETCH(QString, caja);
    QFETCH(QString, valor);
    QFETCH(QString, opcion);
    QFETCH(QString, mensaje);
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v("DPT");
    // The value has to be in the box before the option is clicked, because the click is what sets
    // off the check.
    v.caja(qPrintable(caja))->setText(valor);
    // click() acts like the user and emits clicked. The message comes at this point, with no type
    // chosen and no save.
    v.opcion(qPrintable(opcion))->click();
    QCOMPARE(msj.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    // The value stays in the box, selected for the correction.
    QCOMPARE(v.caja(qPrintable(caja))->text(), valor);
    if (!mensaje.isEmpty())
        QCOMPARE(QApplication::focusWidget(), v.caja(qPrintable(caja)));
}

void TstFrmEsquemaVac::gridOrdenYClic()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // The entries go in as dose 2, additional 1, dose 1, an order the grid must not keep. It has
    // to show the doses by number and then R. NACIDO, which is not the order of the stored codes
    // either, as A would come before D.
    QVERIFY(entradaEsquema("BCG", "D", 2, 8, "S", 4, "M", 5, "A"));  // an interval unit the grid does not name
    QVERIFY(entradaEsquema("BCG", "A", 1, 0, " ", 0, "D", 11, "M"));
    QVERIFY(entradaEsquema("BCG", "D", 1, 2, "M", 2, "M", 5, "A"));
    MensajesGuionados msj;
    Ventana v("BCG");
    QTableWidget* g = v.grid();
    QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Tipo Aplic."));
    QCOMPARE(g->horizontalHeaderItem(4)->text(), QStringLiteral("Edad Inicial"));
    QCOMPARE(columna(g, 0), (QStringList{"DOSIS", "DOSIS", "R. NACIDO"}));
    QCOMPARE(columna(g, 1), (QStringList{"1", "2", "1"}));
    QCOMPARE(celda(g, 0, 3), QStringLiteral("Mes(es)"));
    // The unit S has no name in the grid, so the cell is left empty while the row itself is still
    // listed.
    QCOMPARE(celda(g, 1, 3), QString());
    QCOMPARE(celda(g, 2, 3), QString());  // the blank unit of the first application
    QCOMPARE(celda(g, 2, 5), QStringLiteral("Día(s)"));

    // The click falls on the interval column and the next one on the type column: either loads the
    // whole entry of its row.
    clicCelda(g, 0, 2);
    QCOMPARE(v.tipos()->currentText(), QStringLiteral("DOSIS"));
    QCOMPARE(v.caja("txtNumApli")->text(), QStringLiteral("1"));
    QCOMPARE(v.caja("txtIntervalo")->text(), QStringLiteral("2"));
    QVERIFY(v.opcion("optMeses_Intervalo")->isChecked());
    QVERIFY(v.intervalo()->isEnabled());
    QVERIFY(v.opcion("optAnos_Final")->isChecked());
    clicCelda(g, 2, 0);
    QVERIFY(!v.intervalo()->isEnabled());
    // The months option was checked by the previous row. This entry has a blank unit, so no other
    // option takes its place and the window has to clear the old one itself.
    QVERIFY(!v.opcion("optMeses_Intervalo")->isChecked());
    QVERIFY(v.opcion("optDias_Inicial")->isChecked());
    // Saving the row clicked updates it.
    v.caja("txtEdadFinal")->setText("10");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    // The end age goes from 11 to 10 months, still within the limit of 11, and the count of 3
    // shows that the row was updated in place.
    QCOMPARE(entrada("BCG", "A", 1)->entero(u"intEdad_F"), 10);
    QCOMPARE(entradas("BCG"), 3);
}

void TstFrmEsquemaVac::eliminar()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 6, "A"));
    QVERIFY(entradaEsquema("DPT", "R", 1, 1, "A", 4, "A", 6, "A"));
    MensajesGuionados msj;
    {
        Ventana v("DPT");
        // DOSIS is listed first, so row 1 is the booster.
        clicCelda(v.grid(), 1);
        // The answer has to be ready before the click, since the confirmation is asked while the
        // click is being handled.
        msj.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(msj.textos(), (QStringList{"¿ Está seguro de eliminar este esquema ?", "Eliminación exitosa"}));
        QCOMPARE(msj.vistos().first().botones, Botones::SiNo);
        QVERIFY(!entrada("DPT", "R", 1));
        QCOMPARE(columna(v.grid(), 0), QStringList{"DOSIS"});
        QCOMPARE(QApplication::focusWidget(), v.tipos());
        // A delete reports through the same callback as a save, once.
        QCOMPARE(v.recargas, 1);
    }
    // Without the delete right the grid's Delete key does nothing.
    msj.limpiar();
    // The second flag is the delete right. It is changed after the first window has closed and
    // before the next one opens.
    QVERIFY(conDerechos("mnuVacu", true, false, true));
    Ventana v("DPT");
    QVERIFY(!v.boton("cmdEliminar")->isEnabled());
    clicCelda(v.grid(), 0);
    // A yes is left waiting on purpose: if the key did bring up the question, the delete would go
    // ahead and the check on the entry below would fail.
    msj.responder(Respuesta::Si);
    pulsarSuprimir(v.grid());
    QVERIFY(msj.vistos().isEmpty());
    QVERIFY(entrada("DPT", "D", 1));
}

void TstFrmEsquemaVac::imprimir()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 6, "A"));
    // This entry gives the report something to leave out when it is limited to DPT, and something
    // to add when all are printed.
    QVERIFY(entradaEsquema("BCG", "A", 1, 0, " ", 0, "D", 11, "M"));
    // A connection string that is not empty is needed for the later check that the report's own
    // copy was emptied to mean anything.
    gCadenaConexion = QStringLiteral("prueba");
    MensajesGuionados msj;
    Ventana v("DPT");
    // The report control belongs to the window, so the reference is valid only while v exists.
    // Both print buttons work on this same control.
    ControlReporte& r = v.w.informe();
    clic(v.boton("cmdImprimir"));
    // On failure the output lists the messages shown instead of a bare false.
    QVERIFY2(msj.vistos().isEmpty(), qPrintable(msj.textos().join(" | ")));
    QCOMPARE(r.formulaSeleccion(), QStringLiteral("{tblEsquemasVac.strCodVacuna} ='DPT'"));
    QVERIFY(r.archivo().endsWith("rpesquemas_vac.rpt"));
    QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
    QCOMPARE(r.propiedad(67).toInt(), 2);
    QCOMPARE(r.cadenaConexion(), QString());  // emptied again after the run
    QVERIFY(r.ventana());
    QString texto = r.texto();
    QVERIFY(texto.contains("DPT"));
    QVERIFY(!texto.contains("BCG"));
    r.ventana()->close();

    clic(v.boton("cmdImprimirTodos"));
    // The filter left by the first run has to be cleared; otherwise this report would again hold
    // only DPT.
    QCOMPARE(r.formulaSeleccion(), QString());
    texto = r.texto();
    QVERIFY(texto.contains("BCG"));
    QVERIFY(r.ventana());
    r.ventana()->close();
}

void TstFrmEsquemaVac::cuentaInstitucionDeLaInstalacion()
{
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    QVERIFY(fixture());
    // All three rights are denied to the account, so the buttons found enabled below can only owe
    // it to the setting that names it.
    QVERIFY(conDerechos("mnuVacu", false, false, false, "CUENTAIPS"));
    configuracionInstalacion()->setValue("CuentasIncorporadas/Institucion", "CUENTAIPS");
    {
        Ventana v("DPT");
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
        // The exception covers saving and deleting only; printing still follows the denied right.
        QVERIFY(!v.boton("cmdImprimir")->isEnabled());
    }
    // The original name no longer has the rule once the installation names another account.
    gUsuario = QStringLiteral("QMTLNE58");
    {
        Ventana v("DPT");
        QVERIFY(!v.boton("cmdGrabar")->isEnabled());
        QVERIFY(!v.boton("cmdEliminar")->isEnabled());
    }
    // The setting lives in the installation's configuration and not in the test database, so it
    // has to be removed here.
    configuracionInstalacion()->remove("CuentasIncorporadas/Institucion");
    QCOMPARE(gAsoTablaRel, QString());
}

// Supplies main with the QApplication that the widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstFrmEsquemaVac)
#include "tst_frmEsquemaVac.moc"
