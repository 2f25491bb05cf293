// The age-group catalogue window: the grid, the range rules of the save in their
// order, the sex and pregnancy boxes, the code lookup, the delete of a group in
// use and the print.
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "GlobalesCatalogos.h"
#include "frmGruposEdad_todos.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace vk;
using namespace vk::prueba;

namespace {

// The order is the grid's own column order, and the enum is unscoped so that its values pass as
// plain column numbers. GEmbarazo is 7 only as long as the seven names before it keep their
// places.
enum ColGrid { GCodigo, GNombre, GIni, GUIni, GFin, GUFin, GGenero, GEmbarazo };

struct Ventana : VentanaAbierta<frmGruposEdad_todos> {
    QTableWidget* grid() { return control<QTableWidget>(&w, "grdEdades"); }
    // Rows are found by code because the grid is sorted by name: G01, the first group that
    // fixture() inserts, is shown in row 2, the last one.
    int fila(const QString& codigo) { return filaDe(grid(), codigo); }
    // Fills the form as a user would, without leaving the boxes.
    void llenar(const QString& cod, const QString& nom, const QString& min, const QString& max, int unidad,
                const QString& sexo, const QString& embarazo = {})
    {
        // The code first: leaving its box looks it up, as when the user tabs on.
        caja("txtCodigo")->setFocus();
        caja("txtCodigo")->setText(cod);
        // This change of focus is what sets off the look-up. An unknown code empties the rest of
        // the form, as codigoDigitado() shows, so all the other fields must be filled after this
        // line.
        caja("txtDescrip")->setFocus();
        caja("txtDescrip")->setText(nom);
        caja("txtMin")->setText(min);
        caja("txtMax")->setText(max);
        // Index 0 is days, 1 months and 2 years. With -1 neither group of options is touched,
        // which is how the "sin unidad" row reaches the rule of the missing unit.
        if (unidad >= 0)
            opcion(qPrintable(QStringLiteral("optMediEdad_Ini_%1").arg(unidad)))->setChecked(true);
        // Pregnancy first: the sex boxes then take it away where it does not apply.
        marca("chkSI")->setChecked(embarazo.contains('S'));
        // Both arguments are read as sets of capital letters, and a letter that is absent clears
        // its box. "SN" ticks both answers and "" clears both, so nothing is left over from an
        // earlier fill.
        marca("chkNO")->setChecked(embarazo.contains('N'));
        marca("chkF")->setChecked(sexo.contains('F'));
        marca("chkM")->setChecked(sexo.contains('M'));
    }
};

// Reads the row straight from the table, so a check does not depend on what the window shows. The
// result is empty when the code is not stored, and the delete tests use it as a plain yes or no.
std::optional<Fila> grupo(const QString& codigo)
{
    return gConexion.primeraFila(QStringLiteral("SELECT * FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"),
                                 {codigo});
}

// Each group serves a case: G01 has a null pregnancy condition, G02 is in use by the vaccine DPT
// and so cannot be deleted, and G03 is for pregnant women only. The link to DPT comes last, after
// both rows it joins, and the first insert that fails ends the chain with false.
bool fixture()
{
    // After the two ages come unit, sex and pregnancy. "A" means years as a unit, but both sexes
    // or both answers in the other two columns.
    return grupoEdad("G01", "MENORES DE UN AÑO", 0, 0, "A", "A", QVariant()) &&
           grupoEdad("G02", "DE 1 A 4 AÑOS", 1, 4, "A", "A", "A") &&
           grupoEdad("G03", "GESTANTES", 10, 49, "A", "F", "S") && vacunaConCuentas("DPT", "DPT", 3, 1, 0) &&
           grupoVacuna("DPT", "G02", true, false);
}

}  // namespace

class TstFrmGruposEdad : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so a level
    // changed by one test does not reach the next.
    void init()
    {
        prepararVentana(QStringLiteral("mnuGEG"));
        gNivelAcceso = QStringLiteral("S");
    }
    // Qt Test calls this even when a check has failed halfway and the test function has returned
    // early. The connection is global and would otherwise stay open for the next row.
    void cleanup() { gConexion.cerrar(); }

    void gridYClic_data() { VK_DATOS_MOTORES(); }
    void gridYClic();
    void reglasDeGrabar_data();
    void reglasDeGrabar();
    void grabaciones_data();
    void grabaciones();
    void edadCeroYActualizacion_data() { VK_DATOS_MOTORES(); }
    void edadCeroYActualizacion();
    void codigoDigitado_data() { VK_DATOS_MOTORES(); }
    void codigoDigitado();
    void eliminar_data() { VK_DATOS_MOTORES(); }
    void eliminar();
    void operadorSoloCodigoYNombre();
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir();
};

// Follows one click from the grid to the form, for a group with a pregnancy condition, one without
// it and an empty cell. The three clicks share one window, so each also shows that what the
// previous one loaded has been replaced.
void TstFrmGruposEdad::gridYClic()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    // The window is declared last and is therefore destroyed first, before the message script and
    // the database that it works with. The data must also be in place by now, since the grid is
    // read without any further step.
    Ventana v;
    QTableWidget* g = v.grid();
    QCOMPARE(g->horizontalHeaderItem(GIni)->text(), QStringLiteral("Edad mín."));
    QCOMPARE(g->horizontalHeaderItem(GEmbarazo)->text(), QStringLiteral("Gestantes"));
    // Sorted by name, not by code or by order of insertion, which would both give G01, G02, G03.
    QCOMPARE(columna(g, GNombre), (QStringList{"DE 1 A 4 AÑOS", "GESTANTES", "MENORES DE UN AÑO"}));
    QCOMPARE(celda(g, 2, GEmbarazo), QString());  // Null: no condition

    clicCelda(g, v.fila("G03"), GNombre);
    QCOMPARE(v.caja("txtCodigo")->text(), QStringLiteral("G03"));
    QCOMPARE(v.caja("txtMin")->text(), QStringLiteral("10"));
    QVERIFY(v.opcion("optMediEdad_Ini_2")->isChecked());
    QVERIFY(v.opcion("optMediEdad_Fin_2")->isChecked());
    QVERIFY(v.marca("chkF")->isChecked() && !v.marca("chkM")->isChecked());
    QVERIFY(v.marca("chkSI")->isChecked() && !v.marca("chkNO")->isChecked());
    // Visible and enabled are two separate states of the frame. Here both must hold, while for G01
    // below the frame is hidden altogether.
    QVERIFY(v.marco("fraEmbarazo")->isVisible());
    QVERIFY(v.marco("fraEmbarazo")->isEnabled());

    // A group without pregnancy condition hides the frame.
    clicCelda(g, v.fila("G01"), GNombre);
    QVERIFY(!v.marco("fraEmbarazo")->isVisible());
    QVERIFY(v.marca("chkF")->isChecked() && v.marca("chkM")->isChecked());
    // Its empty "Gestantes" cell empties the form.
    clicCelda(g, v.fila("G01"), GEmbarazo);
    QCOMPARE(v.caja("txtCodigo")->text(), QString());
    QVERIFY(!v.marca("chkF")->isChecked());
    QVERIFY(!v.opcion("optMediEdad_Ini_2")->isChecked());
    QVERIFY(msj.vistos().isEmpty());
}

// Each row breaks one rule or several, and names the single message expected and the box that must
// take the focus. An empty "foco" means that the focus is not checked.
void TstFrmGruposEdad::reglasDeGrabar_data()
{
    QTest::addColumn<QStringList>("campos");  // code, name, min, max, unit index, sexes
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    const QString dias = QStringLiteral("La edad en dias debe estar entre 1 y 29");
    const QString meses = QStringLiteral("La edad en meses debe estar entre 1 y 12");
    // The end age is missing as well, yet the range of the start age is what gets reported: the
    // range rules run before those for missing data.
    QTest::newRow("30 días") << QStringList{"N1", "NUEVO", "30", "", "0", "F"} << dias << "txtMin";
    QTest::newRow("0 días") << QStringList{"N1", "NUEVO", "0", "0", "0", "F"} << dias << "txtMin";
    // A start of 5 passes the range of 1 to 29, so the end age of 30 is the one refused and the
    // focus goes to its box.
    QTest::newRow("5 a 30 días") << QStringList{"N1", "NUEVO", "5", "30", "0", "F"} << dias << "txtMax";
    QTest::newRow("13 meses") << QStringList{"N1", "NUEVO", "13", "14", "1", "F"} << meses << "txtMin";
    // The range rules come before the code.
    QTest::newRow("rango antes que código") << QStringList{"", "", "1", "13", "1", ""} << meses << "txtMax";
    QTest::newRow("sin código") << QStringList{"", "NUEVO", "1", "2", "2", "F"}
                                << "Debe suministrar el código del grupo de edad" << "txtCodigo";
    QTest::newRow("sin descripción") << QStringList{"N1", "", "1", "2", "2", "F"}
                                     << "Debe suministrar la descripción del grupo de edad" << "txtDescrip";
    QTest::newRow("sin mínima") << QStringList{"N1", "NUEVO", "", "2", "2", "F"} << "Debe suministrar la edad mínima"
                                << "txtMin";
    QTest::newRow("sin unidad") << QStringList{"N1", "NUEVO", "1", "2", "-1", "F"}
                                << "Debe especificar la unidad de medida de la edad inicial" << "";
    QTest::newRow("sin máxima") << QStringList{"N1", "NUEVO", "1", "", "2", "F"} << "Debe suministrar la edad máxima"
                                << "txtMax";
    // As numbers 10 is greater than 9, but as text "10" sorts before "9". The row would slip
    // through if the ages were compared as strings.
    QTest::newRow("10 a 9") << QStringList{"N1", "NUEVO", "10", "9", "2", "F"}
                            << "La edad minima debe ser menor o igual que la edad maxima" << "txtMin";
    QTest::newRow("sin género") << QStringList{"N1", "NUEVO", "1", "2", "2", ""}
                                << "Debe especificar el o los géneros del rango de edad" << "chkF";
}

void TstFrmGruposEdad::reglasDeGrabar()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    MensajesGuionados msj;
    Ventana v;
    v.llenar(campos[0], campos[1], campos[2], campos[3], campos[4].toInt(), campos[5]);
    clic(v.boton("cmdGrabar"));
    // The whole list is compared, so a second message would fail too: the save must stop at the
    // first broken rule. "rango antes que código" breaks several rules and still expects one
    // message.
    QCOMPARE(msj.textos(), QStringList{mensaje});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);
    if (!foco.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // fixture() is not called here, so the table starts empty and a count of 0 shows that the
    // refused save wrote nothing.
    QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblGruposEdad_Todos").toInt(), 0);
}

// Each row pairs what is entered with what must be stored, as unit index 1 becomes "M" and the
// ticks "FM" become "A". The rows are written once and added for both engines.
void TstFrmGruposEdad::grabaciones_data()
{
    QTest::addColumn<char>("motor");
    QTest::addColumn<QStringList>("campos");  // min, max, unit index, sexes, pregnancy
    QTest::addColumn<QStringList>("guardado");  // start, end, unit, sex, pregnancy
    // The engine's letter goes in front of each name, so "A 1 a 12 meses" and "S 1 a 12 meses"
    // remain distinct rows in the results.
    const auto filas = [](const char* motor, char m) {
        const auto fila = [&](const char* nombre, QStringList c, QStringList g) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(motor, nombre))) << m << c << g;
        };
        fila("1 a 12 meses", {"1", "12", "1", "F", ""}, {"1", "12", "M", "F", ""});
        // Valid as numbers, though "60" sorts after "120" as text. Both sexes and both answers are
        // each stored as a single "A".
        fila("60 a 120 años", {"60", "120", "2", "FM", "SN"}, {"60", "120", "A", "A", "A"});
        fila("9 a 10 años", {"9", "10", "2", "F", "S"}, {"9", "10", "A", "F", "S"});
        fila("-5 años", {"-5", "3", "2", "F", "N"}, {"-5", "3", "A", "F", "N"});
        // Both pregnancy answers are ticked first, and then the choice of men only takes them
        // away, so the stored condition is empty.
        fila("solo hombres", {"1", "4", "2", "M", "SN"}, {"1", "4", "A", "M", ""});
    };
    filas("A", kMotorEscritorio);
    filas("S", kMotorServidor);
}

void TstFrmGruposEdad::grabaciones()
{
    QFETCH(QStringList, campos);
    QFETCH(QStringList, guardado);
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    MensajesGuionados msj;
    Ventana v;
    v.llenar("N1", "NUEVO", campos[0], campos[1], campos[2].toInt(), campos[3], campos[4]);
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    const auto f = grupo("N1");
    QVERIFY(f);
    QCOMPARE(QString::number(f->entero(u"intEdadIni")), guardado[0]);
    QCOMPARE(QString::number(f->entero(u"intEdadFin")), guardado[1]);
    QCOMPARE(f->texto(u"strMediEdad_I"), guardado[2]);
    // The same expected value serves for both units: the form fills only the start unit, and the
    // end unit has to follow it.
    QCOMPARE(f->texto(u"strMediEdad_F"), guardado[2]);
    QCOMPARE(f->texto(u"strGenero"), guardado[3]);
    QCOMPARE(f->texto(u"strEmbarazadas"), guardado[4]);
    // The form is emptied and the grid shows the group.
    QCOMPARE(v.caja("txtCodigo")->text(), QString());
    QCOMPARE(columna(v.grid(), GCodigo), QStringList{"N1"});
    QCOMPARE(QApplication::focusWidget(), v.caja("txtCodigo"));
}

// Covers how the end age depends on the start age, and then the update of a stored group. The age
// rules run when txtMin loses the focus, so each step types there and moves on to txtDescrip
// before checking.
void TstFrmGruposEdad::edadCeroYActualizacion()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v;
    // Start 0: the end age becomes 0 and is locked.
    v.caja("txtMin")->setFocus();
    escribir(v.caja("txtMin"), "0");
    v.caja("txtDescrip")->setFocus();
    QCOMPARE(v.caja("txtMax")->text(), QStringLiteral("0"));
    QVERIFY(!v.caja("txtMax")->isEnabled());
    // Another start unlocks it, empties it and moves there.
    v.caja("txtMin")->setFocus();
    escribir(v.caja("txtMin"), "5");
    v.caja("txtDescrip")->setFocus();
    QVERIFY(v.caja("txtMax")->isEnabled());
    QCOMPARE(v.caja("txtMax")->text(), QString());
    // The test sent the focus to txtDescrip, but the window moves it on to the end age, which has
    // just been emptied and needs a new value.
    QCOMPARE(QApplication::focusWidget(), v.caja("txtMax"));
    // A lone "-" leaves the end age alone.
    v.caja("txtMax")->setText("7");
    v.caja("txtMin")->setFocus();
    escribir(v.caja("txtMin"), "-");
    v.caja("txtDescrip")->setFocus();
    QCOMPARE(v.caja("txtMax")->text(), QStringLiteral("7"));
    // ... and the save reports it.
    v.llenar("N1", "NUEVO", "-", "7", 2, "F");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.vistos().size(), 1);
    // Only the start of the text is compared, so the detail that follows the name of the procedure
    // is left free.
    QVERIFY(msj.ultimo()->texto.startsWith("Ha ocurrido un Error en frmGruposEdad_Todos(cmdGrabar_click)"));

    // Saving an existing code updates it; the end-unit option does not decide the unit.
    msj.limpiar();
    clicCelda(v.grid(), v.fila("G02"), GNombre);
    // G02 is stored in years. Choosing months for the start sets the end to months too; the next
    // step puts the end back to years by hand, and the save must still write "M" in both columns.
    v.opcion("optMediEdad_Ini_1")->setChecked(true);
    QVERIFY(v.opcion("optMediEdad_Fin_1")->isChecked());
    v.opcion("optMediEdad_Fin_2")->setChecked(true);
    v.caja("txtDescrip")->setText("DE 1 A 4 MESES");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    const auto f = grupo("G02");
    QCOMPARE(f->texto(u"strNomGrupoEdad"), QStringLiteral("DE 1 A 4 MESES"));
    QCOMPARE(f->texto(u"strMediEdad_I"), QStringLiteral("M"));
    QCOMPARE(f->texto(u"strMediEdad_F"), QStringLiteral("M"));
    // Still the three groups of the fixture: the changed G02 did not become a new row, and the
    // earlier attempt with "-" as start age left no N1 behind.
    QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblGruposEdad_Todos").toInt(), 3);
}

// Typing a code and leaving its box loads the stored group, or empties the form if there is none.
// The known code goes first, so that the unknown one has values of G03 to clear.
void TstFrmGruposEdad::codigoDigitado()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v;
    QLineEdit* codigo = v.caja("txtCodigo");
    codigo->setFocus();
    escribir(codigo, "g03");
    // The box turns the text into capitals while it is typed, before the look-up, so "g03" finds
    // G03.
    QCOMPARE(codigo->text(), QStringLiteral("G03"));
    v.caja("txtDescrip")->setFocus();
    QCOMPARE(v.caja("txtDescrip")->text(), QStringLiteral("GESTANTES"));
    QCOMPARE(v.caja("txtMax")->text(), QStringLiteral("49"));
    QVERIFY(v.marca("chkSI")->isChecked());
    QVERIFY(v.opcion("optMediEdad_Ini_2")->isChecked());

    codigo->setFocus();
    escribir(codigo, "ZZ");
    v.caja("txtDescrip")->setFocus();
    // The unknown code itself stays in the box, so the user can go on and fill in a new group
    // under it.
    QCOMPARE(codigo->text(), QStringLiteral("ZZ"));
    QCOMPARE(v.caja("txtDescrip")->text(), QString());
    QCOMPARE(v.caja("txtMax")->text(), QString());
    QVERIFY(!v.marca("chkF")->isChecked() && !v.marca("chkSI")->isChecked());
    QVERIFY(!v.opcion("optMediEdad_Ini_2")->isChecked());
    QVERIFY(msj.vistos().isEmpty());
}

void TstFrmGruposEdad::eliminar()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    {
        Ventana v;
        clic(v.boton("cmdEliminar"));
        QCOMPARE(msj.textos(), QStringList{"Debe seleccionar el grupo de edad que desea eliminar"});

        // A group that a vaccine uses: the four-line refusal; group and form stay.
        msj.limpiar();
        clicCelda(v.grid(), v.fila("G02"), GNombre);
        // The answer must be given before the click, because the question is opened and answered
        // inside it.
        msj.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(msj.vistos().first().titulo, QStringLiteral("CUIDADO"));
        QCOMPARE(msj.vistos().first().botones, Botones::SiNo);
        QCOMPARE(msj.textos(), (QStringList{"¿ Está seguro de eliminar este grupo de edad ?",
                                            "No es posible eliminar este grupo de edad, \n"
                                            "porque existen registros asociados en la(s) tabla(s)\n"
                                            "Grupos de edad por Vacuna o por Biológico.\n"
                                            "Primero debe eliminar los registros asociados"}));
        QCOMPARE(msj.ultimo()->icono, Icono::Critico);
        QVERIFY(grupo("G02"));
        QCOMPARE(v.caja("txtCodigo")->text(), QStringLiteral("G02"));

        msj.limpiar();
        clicCelda(v.grid(), v.fila("G03"), GNombre);
        msj.responder(Respuesta::No);
        clic(v.boton("cmdEliminar"));
        QVERIFY(grupo("G03"));
        // No new click on the grid: the group chosen before must survive the "No" for this second
        // attempt to work.
        msj.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(msj.ultimo()->texto, QStringLiteral("Eliminación exitosa"));
        QVERIFY(!grupo("G03"));
        QCOMPARE(v.caja("txtCodigo")->text(), QString());
    }
    // Without the delete right the Delete key asks nothing and deletes nothing.
    msj.limpiar();
    QVERIFY(conDerechos("mnuGEG", true, false, true));
    Ventana v;
    clicCelda(v.grid(), v.fila("G01"), GNombre);
    // A "Yes" is kept ready on purpose. If the Delete key did start the delete, the question would
    // be confirmed and the check on G01 would fail.
    msj.responder(Respuesta::Si);
    pulsarSuprimir(v.grid());
    QVERIFY(msj.vistos().isEmpty());
    QVERIFY(grupo("G01"));
}

void TstFrmGruposEdad::operadorSoloCodigoYNombre()
{
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    // Replaces the level "S" that init() has set, and does so before the window is opened. The
    // next init() puts it back.
    gNivelAcceso = QStringLiteral("O");
    Ventana v;
    for (const char* marco : {"fraEdadIni", "fraEdadFin", "fraGenero", "fraEmbarazo"})
        QVERIFY2(!v.marco(marco)->isEnabled(), marco);
    QVERIFY(v.caja("txtCodigo")->isEnabled());
}

void TstFrmGruposEdad::imprimir()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v;
    clic(v.boton("cmdImprimir"));
    // A reference to the report that belongs to the window, so it is valid only while v exists.
    ControlReporte& r = v.w.informe();
    QVERIFY2(msj.vistos().isEmpty(), qPrintable(msj.textos().join(" | ")));
    QVERIFY(r.archivo().endsWith("rpgrupedad.rpt"));
    QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
    // An empty selection formula places no condition on the print, so the groups are not filtered.
    QCOMPARE(r.formulaSeleccion(), QString());
    QCOMPARE(r.propiedad(67).toInt(), 2);
    QVERIFY(r.ventana());
    QVERIFY(r.texto().contains("GESTANTES"));
    r.ventana()->close();
}

// Provides main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstFrmGruposEdad)
#include "tst_frmGruposEdad_todos.moc"
