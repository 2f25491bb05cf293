// The vaccine catalogue window: the grid with the red names, the save rules in
// their order, the writes, the stored syringe, the delete and its rights, the print
// and the door to the schedule.
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "AyudasVentanasVacunas.h"
#include "ConsultaReporte.h"
#include "GlobalesCatalogos.h"
#include "frmEsquemaVac.h"
#include "frmVacunas.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

// Each value is used as a grid column index, so the order here must follow the window's columns.
// GCodigo is 0 and GPpal is 13, which fits the 14 columns the first test expects; a column put in
// the middle of the grid shifts every value after it.
enum ColGrid { GCodigo, GNombre, GDosis, GRef, GAdi, GGest, GKev, GObs, GFactor, GTipoIni, GNumIni, GTipoFin, GNumFin, GPpal };

// Rows come in name order, so a test asks fila() for a vaccine's code instead of fixing a row
// number. Both helpers find the grid by its object name in the open window, and a renamed widget
// breaks them.
struct Ventana : VentanaAbierta<frmVacunas> {
    QTableWidget* grid() { return control<QTableWidget>(&w, "grdVacunas"); }
    int fila(const QString& codigo) { return filaDe(grid(), codigo); }
};

// Reads the table directly and not through the window, so a check sees what was stored and not
// what the boxes show. An empty optional means there is no such row; using -> on the result needs
// the row to exist.
std::optional<Fila> filaVacuna(const QString& codigo)
{
    return gConexion.primeraFila(QStringLiteral("SELECT * FROM tblVacunas WHERE strCodVacuna = ?"), {codigo});
}

// Two vaccines with a schedule, one without, one syringe.
bool fixtureBasica()
{
    // The order matters: the syringe goes in before DPT, which names J01, and the vaccines before
    // their schedule entries. The chain stops at the first insert that fails. VPH is the odd one
    // out, with a null factor, no range, no syringe and no schedule entry.
    return jeringa("J01", "JERINGA 0.5") &&
           vacuna({"BCG", "BCG", 0, 0, 1, false, true, true, 0.0, "", 0, "", 0, "", "RECIEN NACIDO"}) &&
           vacuna({"DPT", "DPT", 3, 2, 0, false, true, true, 1.5, "D", 1, "R", 2, "J01", ""}) &&
           vacuna({"VPH", "PAPILOMA", 2, 0, 0, true, false, false, QVariant(), "", 0, "", 0, "", ""}) &&
           entradaEsquema("BCG", "A", 1, 0, " ", 0, "D", 11, "M") &&
           entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 6, "A");
}

}  // namespace

// Qt Test takes the rows of each test from the slot of the same name ending in _data, and calls
// init() and cleanup() around every row. Each test therefore builds its own data and its own
// window and can't lean on what another one left behind.
class TstFrmVacunas : public QObject {
    Q_OBJECT

private slots:
    // The same menu key is the one suprimirRespetaDerecho sets rights for and the one abreEsquema
    // expects to find in gOpcionMenu.
    void init() { prepararVentana(QStringLiteral("mnuVacu")); }
    // Runs after every row, also when a failed check has ended the test early. By then the test's
    // locals, its window among them, are already destroyed.
    void cleanup() { gConexion.cerrar(); }

    void gridConNombresEnRojo_data() { VK_DATOS_MOTORES(); }
    void gridConNombresEnRojo();
    void catalogoVacio_data() { VK_DATOS_MOTORES(); }
    void catalogoVacio();
    void clicYCodigoDigitado_data() { VK_DATOS_MOTORES(); }
    void clicYCodigoDigitado();
    // This test has its own data function because its rows vary the contents of the boxes and not
    // the engine.
    void reglasDeGrabar_data();
    void reglasDeGrabar();
    void grabaNuevaYActualiza_data() { VK_DATOS_MOTORES(); }
    void grabaNuevaYActualiza();
    void conservaJeringaGuardada_data() { VK_DATOS_MOTORES(); }
    void conservaJeringaGuardada();
    void escrituraFallidaConservaCampos_data() { VK_DATOS_MOTORES(); }
    void escrituraFallidaConservaCampos();
    void eliminar_data() { VK_DATOS_MOTORES(); }
    void eliminar();
    void suprimirRespetaDerecho_data() { VK_DATOS_MOTORES(); }
    void suprimirRespetaDerecho();
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir();
    void abreEsquema_data() { VK_DATOS_MOTORES(); }
    void abreEsquema();
    void teclasDeLasCajas_data() { VK_DATOS_MOTORES(); }
    void teclasDeLasCajas();
};

// The rows are checked by position, so the expected order has to hold first: 0 is BCG, 1 is DPT
// and 2 is VPH, whose name is PAPILOMA.
void TstFrmVacunas::gridConNombresEnRojo()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    // The window comes after the fixture because the grid is checked with no explicit load, so
    // opening it has to fill it. It also comes after the message recorder, so a message raised
    // while opening is seen, and as the last local it is destroyed before the database.
    Ventana v;
    QTableWidget* g = v.grid();
    QCOMPARE(g->columnCount(), 14);
    QCOMPARE(g->horizontalHeaderItem(GNombre)->text(), QStringLiteral("Nombre"));
    QCOMPARE(g->horizontalHeaderItem(GKev)->text(), QStringLiteral("KEV"));
    // Every column says what it holds, the numbers of the range's ends too.
    for (int c = 0; c < g->columnCount(); ++c)
        QVERIFY2(!g->isColumnHidden(c) && g->horizontalHeaderItem(c) &&
                     !g->horizontalHeaderItem(c)->text().trimmed().isEmpty(),
                 qPrintable(QString::number(c)));
    QCOMPARE(g->horizontalHeaderItem(GNumIni)->text(), QStringLiteral("Nro.ini."));
    // By name: BCG, DPT, PAPILOMA.
    QCOMPARE(columna(g, GCodigo), (QStringList{"BCG", "DPT", "VPH"}));
    QCOMPARE(g->item(2, GNombre)->foreground().color(), QColor(192, 0, 0));
    // Only the red is fixed as an exact colour. For vaccines that have a schedule it is enough
    // that the colour is a different one.
    QVERIFY(g->item(0, GNombre)->foreground().color() != QColor(192, 0, 0));
    QVERIFY(g->item(1, GNombre)->foreground().color() != QColor(192, 0, 0));
    // Row of DPT: counts, yes/no columns, the factor and the range by type name.
    QCOMPARE(celda(g, 1, GDosis), QStringLiteral("3"));
    // The fixture stores false for pregnancy and true for KEV in DPT, and the grid has to turn
    // these into NO and SI.
    QCOMPARE(celda(g, 1, GGest), QStringLiteral("NO"));
    QCOMPARE(celda(g, 1, GKev), QStringLiteral("SI"));
    QCOMPARE(celda(g, 1, GFactor), QStringLiteral("1.5"));
    // The table holds the letters D and R for the two ends of the range; the grid shows their
    // names.
    QCOMPARE(celda(g, 1, GTipoIni), QStringLiteral("DOSIS"));
    QCOMPARE(celda(g, 1, GNumIni), QStringLiteral("1"));
    QCOMPARE(celda(g, 1, GTipoFin), QStringLiteral("REFUERZO"));
    QCOMPARE(celda(g, 2, GFactor), QString());  // Null factor: blank
    QCOMPARE(celda(g, 2, GPpal), QStringLiteral("NO"));
    QCOMPARE(control<QLabel>(&v.w, "Label8")->text(),
             QStringLiteral("Vacunas con nombre en rojo, NO tienen esquema de vacunación definido."));
    QVERIFY(msj.vistos().isEmpty());

    // Its first schedule entry turns the name to the normal colour.
    QVERIFY(entradaEsquema("VPH", "D", 1, 0, " ", 9, "A", 14, "A"));
    // The entry was written straight to the table, so the window can't know of it until the grid
    // is loaded again. PAPILOMA stays in row 2 because its name didn't change, and the item is
    // fetched anew because a reload may replace it.
    v.w.CargarGridVacunas();
    QVERIFY(g->item(2, GNombre)->foreground().color() != QColor(192, 0, 0));
}

// With no vaccines the grid still shows one blank row. Clicking it must empty the boxes instead of
// loading a record, and a delete must then stop at its message without asking for confirmation.
void TstFrmVacunas::catalogoVacio()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    MensajesGuionados msj;
    Ventana v;
    QCOMPARE(v.grid()->rowCount(), 1);
    QCOMPARE(celda(v.grid(), 0, GCodigo), QString());
    // Some text is put in first; otherwise an empty name box after the click would prove nothing.
    v.caja("txtNomVac")->setText("algo");
    clicCelda(v.grid(), 0);
    QCOMPARE(v.caja("txtNomVac")->text(), QString());
    QCOMPARE(v.caja("txtND")->text(), QStringLiteral("0"));
    clic(v.boton("cmdEliminar"));
    // Texts are compared exactly, so the space at the end is part of the expected message.
    QCOMPARE(msj.textos(), QStringList{"Debe seleccionar la vacuna que desea eliminar "});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);
}

// Covers the two ways of bringing a vaccine into the boxes, a click on the grid and a typed code,
// and then a code that doesn't exist. gRegistroExiste is the shared flag that tells the known code
// from the new one.
void TstFrmVacunas::clicYCodigoDigitado()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    Ventana v;
    // The click lands on the name column, yet the code box must receive DPT: the whole row counts,
    // not the cell.
    clicCelda(v.grid(), v.fila("DPT"), GNombre);
    QVERIFY(gRegistroExiste);
    QCOMPARE(v.caja("txtCodVac")->text(), QStringLiteral("DPT"));
    QCOMPARE(v.caja("txtNR")->text(), QStringLiteral("2"));
    QVERIFY(v.opcion("optNO_Emba")->isChecked());
    QVERIFY(v.opcion("optSI_KEV")->isChecked());
    QVERIFY(v.opcion("optPpal_0")->isChecked());
    QCOMPARE(v.caja("txtFactorP")->text(), QStringLiteral("1.5"));
    QCOMPARE(v.lista("cmbTipoApli_desde")->currentText(), QStringLiteral("DOSIS"));
    // The list shows the name DOSIS while the accessor gives the letter that is stored, D.
    QCOMPARE(v.w.tipoApliDesde(), QStringLiteral("D"));
    QCOMPARE(v.w.tipoApliHasta(), QStringLiteral("R"));
    QCOMPARE(v.caja("txtNumApli_hasta")->text(), QStringLiteral("2"));

    // A typed code that exists shows the whole vaccine, as a click does.
    QLineEdit* codigo = v.caja("txtCodVac");
    // The code box gets the focus before the typing and loses it to the name box afterwards. The
    // loaded vaccine is checked only after that move, so leaving out the change of focus would
    // take away the step that ends the entry.
    codigo->setFocus();
    escribir(codigo, "bcg");
    QCOMPARE(codigo->text(), QStringLiteral("BCG"));  // typed in upper case
    v.caja("txtNomVac")->setFocus();
    QVERIFY(gRegistroExiste);
    QCOMPARE(v.caja("txtNomVac")->text(), QStringLiteral("BCG"));
    QCOMPARE(v.caja("txtNA")->text(), QStringLiteral("1"));
    QCOMPARE(v.caja("txtObserva")->text(), QStringLiteral("RECIEN NACIDO"));
    // BCG is stored without an initial type, so the list must drop the DOSIS that DPT left in it
    // and end with no selection, which is index -1.
    QCOMPARE(v.lista("cmbTipoApli_desde")->currentIndex(), -1);
    QCOMPARE(v.w.tipoApliDesde(), QString());

    // A new code empties name, counts and remarks and the yes/no options; the
    // factor and the range keep what they show.
    clicCelda(v.grid(), v.fila("DPT"));
    // DPT was clicked again just before, so that every box holds something and it can be seen
    // which ones a new code empties and which ones it keeps.
    codigo->setFocus();
    escribir(codigo, "NUEVA");
    v.caja("txtNomVac")->setFocus();
    QVERIFY(!gRegistroExiste);
    QCOMPARE(v.caja("txtNomVac")->text(), QString());
    QCOMPARE(v.caja("txtND")->text(), QStringLiteral("0"));
    // Neither option of a pair stays marked, so the user has to choose. A save without that choice
    // is refused, as the rows "sin kev" and "sin gestantes" of reglasDeGrabar show.
    QVERIFY(!v.opcion("optSI_KEV")->isChecked() && !v.opcion("optNO_KEV")->isChecked());
    QVERIFY(!v.opcion("optSI_Emba")->isChecked() && !v.opcion("optNO_Emba")->isChecked());
    QCOMPARE(v.caja("txtFactorP")->text(), QStringLiteral("1.5"));
    QCOMPARE(v.lista("cmbTipoApli_desde")->currentText(), QStringLiteral("DOSIS"));
    // ... but a syringe of its own it has not.
    QCOMPARE(v.w.codJeringa(), QString());
    QVERIFY(msj.vistos().isEmpty());
}

// Each row starts from the same filled-in form and changes just enough to break one rule. As the
// window reports a single message, the fields that earlier rules look at must be in order for a
// later rule to be reached: "factor sin número final" fills the factor, both types and the initial
// number and leaves only the last box empty.
void TstFrmVacunas::reglasDeGrabar_data()
{
    QTest::addColumn<QStringList>("campos");  // code, name, emba, kev, factor, typeIni, numIni, typeFin, numFin, nd, nr, na
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    // The messages hold accented letters and are read as UTF-8; the focus column holds plain ASCII
    // object names, for which Latin-1 is enough.
    const auto caso = [](const char* nombre, QStringList c, const char* mensaje, const char* foco) {
        QTest::newRow(nombre) << c << QString::fromUtf8(mensaje) << QString::fromLatin1(foco);
    };
    // No factor and no range, with 3 doses, 1 booster and 0 additional applications. These three
    // counts are the limits the range rows below are measured against, so changing them changes
    // which rule a row breaks.
    const QStringList base{"NV", "NUEVA", "N", "S", "", "", "", "", "", "3", "1", "0"};
    // Works on a copy, so a change made for one case can't leak into the next. The first number of
    // each pair is a position in the column order above, from 0 to 11: {4, "1.5"} sets the factor
    // and {11, "1"} the additional count.
    auto con = [&](std::initializer_list<std::pair<int, const char*>> cambios) {
        QStringList c = base;
        for (const auto& [i, v] : cambios)
            c[i] = QString::fromUtf8(v);
        return c;
    };
    caso("sin código", con({{0, ""}}), "Debe suministrar el codigo de la vacuna", "txtCodVac");
    caso("sin nombre", con({{1, ""}}), "Debe suministrar el nombre de la vacuna", "txtNomVac");
    caso("sin gestantes", con({{2, ""}}), "debe especificar si o no la vacuna permite aplicarse en Gestantes ",
         "optNO_Emba");
    caso("sin kev", con({{3, ""}}), "debe especificar si o no la vacuna pertenece al esquema KEV ", "optNO_KEV");
    caso("factor sin tipo inicial", con({{4, "1.5"}}), "Debe suministrar el tipo de aplicación inicial",
         "cmbTipoApli_desde");
    // The type is given but the number is 0, which must be refused just as an empty box would be.
    caso("factor sin número inicial", con({{4, "1.5"}, {5, "DOSIS"}, {6, "0"}}),
         "Debe suministrar el número de aplicación inicial", "txtNumApli_desde");
    caso("factor sin tipo final", con({{4, "1.5"}, {5, "DOSIS"}, {6, "1"}}),
         "Debe suministrar el tipo de aplicación final", "cmbTipoApli_hasta");
    caso("factor sin número final", con({{4, "1.5"}, {5, "DOSIS"}, {6, "1"}, {7, "DOSIS"}}),
         "Debe suministrar el número de aplicación final", "txtNumApli_hasta");
    // This row and the next come from the other side: part of a range is given, first a type and
    // then only a final number, while the factor is 0 or empty. The missing factor is what must be
    // reported.
    caso("factor cero con tipo", con({{4, "0"}, {5, "DOSIS"}}), "Debe suministrar el factor de pérdida de la vacuna",
         "txtFactorP");
    caso("sin factor con número final", con({{8, "2"}}), "Debe suministrar el factor de pérdida de la vacuna",
         "txtFactorP");
    // R. NACIDO is the name of type A, whose count is 0 in the base row, so initial number 1 is
    // already above the total. The final end, DOSIS 1 of 3, is within its limit.
    caso("adicional inicial sin adicionales", con({{4, "1"}, {5, "R. NACIDO"}, {6, "1"}, {7, "DOSIS"}, {8, "1"}}),
         "El número de ADICIONAL inicial no debe ser mayor que el total de ADICIONALES de la vacuna",
         "txtNumApli_desde");
    // The dose count is lowered to 2, so final dose 3 is beyond it while initial dose 1 still
    // fits.
    caso("dosis final mayor", con({{4, "1.5"}, {5, "DOSIS"}, {6, "1"}, {7, "DOSIS"}, {8, "3"}, {9, "2"}}),
         "El número de DOSIS final no debe ser mayor que el total de DOSIS de la vacuna", "txtNumApli_hasta");
    // The base row has 1 booster, so final booster 2 is one too many.
    caso("refuerzo final mayor", con({{4, "1"}, {5, "DOSIS"}, {6, "1"}, {7, "REFUERZO"}, {8, "2"}}),
         "El número de REFUERZO final no debe ser mayor que el total de REFUERZOS de la vacuna", "txtNumApli_hasta");
    // Doses 3 and 1 both fit in the total of 3, so the limits pass and only the order is wrong.
    // The focus goes to the initial number, not to the final one.
    caso("final antes del inicial", con({{4, "1"}, {5, "DOSIS"}, {6, "3"}, {7, "DOSIS"}, {8, "1"}}),
         "El número de aplicación final debe ser mayor o igual que el inicial", "txtNumApli_desde");
    // Booster 1 of 1 and dose 2 of 3 are within their totals, and the numbers rise from 1 to 2, so
    // only the order of the types can be refused.
    caso("refuerzo a dosis", con({{4, "1"}, {5, "REFUERZO"}, {6, "1"}, {7, "DOSIS"}, {8, "2"}}),
         "Si el tipo de aplicación inicial es REFUERZO, el tipo final no debe ser DOSIS", "cmbTipoApli_hasta");
    // The additional count is raised to 1 here and in the next row. With the base's 0, R. NACIDO 1
    // would go over its total as well, and the row would no longer test the order of the types
    // alone.
    caso("dosis a adicional", con({{4, "1"}, {5, "DOSIS"}, {6, "1"}, {7, "R. NACIDO"}, {8, "1"}, {11, "1"}}),
         "Si el tipo de aplicación inicial es DOSIS, el tipo final no debe ser ADICIONAL", "cmbTipoApli_hasta");
    caso("refuerzo a adicional", con({{4, "1"}, {5, "REFUERZO"}, {6, "1"}, {7, "R. NACIDO"}, {8, "1"}, {11, "1"}}),
         "Si el tipo de aplicación inicial es REFUERZO, el tipo final no debe ser ADICIONAL", "cmbTipoApli_hasta");
}

// Fills the form from one row, saves, and expects exactly one critical message, the focus on the
// box to correct and nothing written to the table.
void TstFrmVacunas::reglasDeGrabar()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    MensajesGuionados msj;
    Ventana v;
    // setText sends no key events, so the key filters checked in teclasDeLasCajas play no part and
    // the values reach the save rules as the row gives them.
    v.caja("txtCodVac")->setText(campos[0]);
    v.caja("txtNomVac")->setText(campos[1]);
    // An empty value leaves both options of the pair unmarked, which is a state of its own:
    // neither yes nor no.
    if (!campos[2].isEmpty())
        v.opcion(campos[2] == "S" ? "optSI_Emba" : "optNO_Emba")->setChecked(true);
    if (!campos[3].isEmpty())
        v.opcion(campos[3] == "S" ? "optSI_KEV" : "optNO_KEV")->setChecked(true);
    v.caja("txtFactorP")->setText(campos[4]);
    // An empty name leaves the list without a selection. The check on elegir ends the row if the
    // name can't be chosen, so a misspelt type isn't taken for a broken save rule.
    if (!campos[5].isEmpty())
        QVERIFY(elegir(v.lista("cmbTipoApli_desde"), campos[5]));
    v.caja("txtNumApli_desde")->setText(campos[6]);
    if (!campos[7].isEmpty())
        QVERIFY(elegir(v.lista("cmbTipoApli_hasta"), campos[7]));
    v.caja("txtNumApli_hasta")->setText(campos[8]);
    v.caja("txtND")->setText(campos[9]);
    v.caja("txtNR")->setText(campos[10]);
    v.caja("txtNA")->setText(campos[11]);
    clic(v.boton("cmdGrabar"));
    // The whole list is compared, so a second message after the first would fail too: the save
    // stops at the first rule that is broken.
    QCOMPARE(msj.textos(), QStringList{mensaje});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);
    QCOMPARE(msj.ultimo()->titulo, tituloPrograma());
    // focusWidget() is null when nothing has the focus, and the next line uses the pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(!filaVacuna(campos[0]));
    // The window keeps what was typed.
    QCOMPARE(v.caja("txtNomVac")->text(), campos[1]);
}

// Takes one code through three saves: an insert, an update and a save that fails. Each builds on
// the row left by the one before, so their order can't be changed.
void TstFrmVacunas::grabaNuevaYActualiza()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    Ventana v;

    // A new vaccine with no factor and no range: factor 0, empty types, numbers 0.
    v.caja("txtCodVac")->setText("HEPB");
    v.caja("txtNomVac")->setText("HEPATITIS B");
    v.caja("txtND")->setText("3");
    v.opcion("optNO_Emba")->setChecked(true);
    v.opcion("optSI_KEV")->setChecked(true);
    v.caja("txtNumApli_desde")->setText("0");  // a number 0 is no supplied number
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    QCOMPARE(msj.ultimo()->icono, Icono::Informacion);
    auto f = filaVacuna("HEPB");
    QVERIFY(f);
    QCOMPARE(f->entero(u"intCantidosis"), 3);
    QCOMPARE(f->real(u"intFactorPerdida"), 0.0);
    QCOMPARE(f->texto(u"strTipoApli_desde"), QString());
    QCOMPARE(f->entero(u"intNumApli_desde"), 0);
    // The yes/no options are stored as true or false. The main-vaccine option was never touched
    // and ends as false.
    QVERIFY(!f->logico(u"logAplienbar"));
    QVERIFY(f->logico(u"logKEV"));
    QVERIFY(!f->logico(u"logPpal"));
    // Grid reloaded, fields cleared, focus in the code box.
    QVERIFY(columna(v.grid(), GCodigo).contains("HEPB"));
    QCOMPARE(v.caja("txtCodVac")->text(), QString());
    QCOMPARE(v.caja("txtND")->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), v.caja("txtCodVac"));

    // The same code again, now with a factor and a range: an update.
    msj.limpiar();
    // The first save emptied the boxes, so the click has to bring HEPB back before it can be
    // changed.
    clicCelda(v.grid(), v.fila("HEPB"));
    v.caja("txtFactorP")->setText("1.5");
    QVERIFY(elegir(v.lista("cmbTipoApli_desde"), "DOSIS"));
    v.caja("txtNumApli_desde")->setText("1");
    QVERIFY(elegir(v.lista("cmbTipoApli_hasta"), "DOSIS"));
    v.caja("txtNumApli_hasta")->setText("3");
    // optPpal_0 is the "yes" of its pair: it is marked for DPT, stored with true, and it makes
    // logPpal true here.
    v.opcion("optPpal_0")->setChecked(true);
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    f = filaVacuna("HEPB");
    QCOMPARE(f->real(u"intFactorPerdida"), 1.5);
    QCOMPARE(f->texto(u"strTipoApli_desde"), QStringLiteral("D"));
    QCOMPARE(f->entero(u"intNumApli_hasta"), 3);
    QVERIFY(f->logico(u"logPpal"));
    // One row proves that the second save changed the vaccine and didn't add it again.
    QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblVacunas WHERE strCodVacuna = 'HEPB'").toInt(), 1);

    // A count holding only "-" fails through the error reporter; nothing written.
    msj.limpiar();
    clicCelda(v.grid(), v.fila("HEPB"));
    v.caja("txtNomVac")->setText("OTRO NOMBRE");
    // setText puts in a lone minus sign, which is not a number. The error names the click handler
    // and not the writer, and the table keeps HEPATITIS B while the box keeps OTRO NOMBRE.
    v.caja("txtNR")->setText("-");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.vistos().size(), 1);
    QVERIFY(msj.ultimo()->texto.startsWith("Ha ocurrido un Error en frmVacunas(cmdGrabar_click)"));
    QCOMPARE(msj.ultimo()->titulo, QStringLiteral("Error"));
    QCOMPARE(filaVacuna("HEPB")->texto(u"strNomVacuna"), QStringLiteral("HEPATITIS B"));
    QCOMPARE(v.caja("txtNomVac")->text(), QStringLiteral("OTRO NOMBRE"));
}

// Only the remarks are changed, but a save handles the whole vaccine. The syringe that the click
// loaded into codJeringa() must be written back with it, or an edit of the remarks would lose it.
void TstFrmVacunas::conservaJeringaGuardada()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    Ventana v;
    clicCelda(v.grid(), v.fila("DPT"));
    QCOMPARE(v.w.codJeringa(), QStringLiteral("J01"));
    v.caja("txtObserva")->setText("CAMBIADA");
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    const auto f = filaVacuna("DPT");
    QCOMPARE(f->texto(u"strObserva"), QStringLiteral("CAMBIADA"));
    QCOMPARE(f->texto(u"strCodInsumo"), QStringLiteral("J01"));
    // The range survives a save as well.
    QCOMPARE(f->texto(u"strTipoApli_hasta"), QStringLiteral("R"));
    QCOMPARE(f->entero(u"intNumApli_hasta"), 2);
}

void TstFrmVacunas::escrituraFallidaConservaCampos()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    // Writes are refused only from here on, because the fixture itself has to write tblVacunas.
    QVERIFY(rechazarEscrituras("tblVacunas"));
    MensajesGuionados msj;
    Ventana v;
    v.caja("txtCodVac")->setText("NUEVA");
    v.caja("txtNomVac")->setText("VACUNA NUEVA");
    v.caja("txtND")->setText("2");
    v.opcion("optSI_Emba")->setChecked(true);
    v.opcion("optNO_KEV")->setChecked(true);
    clic(v.boton("cmdGrabar"));
    // Exactly one message: the writer reports its own failure and the window adds neither another
    // error nor the success text. The name in the text, ActualizarVacuna, tells this case from an
    // error in the click handler.
    QCOMPARE(msj.vistos().size(), 1);
    QVERIFY(msj.ultimo()->texto.startsWith("Ha ocurrido un Error en ModActuali_tblBasicas(ActualizarVacuna)"));
    QVERIFY(!msj.vio("Actualización exitosa"));
    QVERIFY(!filaVacuna("NUEVA"));
    // Nothing the user typed is lost.
    QCOMPARE(v.caja("txtCodVac")->text(), QStringLiteral("NUEVA"));
    QCOMPARE(v.caja("txtNomVac")->text(), QStringLiteral("VACUNA NUEVA"));
    QCOMPARE(v.caja("txtND")->text(), QStringLiteral("2"));
    QVERIFY(v.opcion("optSI_Emba")->isChecked());
}

// Goes through refusing the question, accepting it, and accepting it for a vaccine that can't be
// deleted.
void TstFrmVacunas::eliminar()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    Ventana v;
    clicCelda(v.grid(), v.fila("VPH"));
    // The question is asked and answered inside the click, so the answer must be queued before it.
    msj.responder(Respuesta::No);
    clic(v.boton("cmdEliminar"));
    QCOMPARE(msj.textos(), QStringList{"Esta seguro de eliminar esta vacuna ?"});
    QCOMPARE(msj.ultimo()->icono, Icono::Ninguno);
    QCOMPARE(msj.ultimo()->botones, Botones::SiNo);
    QVERIFY(filaVacuna("VPH"));

    msj.limpiar();
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdEliminar"));
    QCOMPARE(msj.textos(), (QStringList{"Esta seguro de eliminar esta vacuna ?", "Eliminación exitosa"}));
    QVERIFY(!filaVacuna("VPH"));
    // VPH could go because it has no schedule entry. The list of codes also shows that the grid
    // was loaded again after the delete.
    QCOMPARE(columna(v.grid(), GCodigo), (QStringList{"BCG", "DPT"}));
    QCOMPARE(v.caja("txtCodVac")->text(), QString());

    // A vaccine that its schedule still uses: the writer reports the refusal, the grid stays.
    msj.limpiar();
    // The fixture gives DPT a schedule entry, which is what makes this delete fail.
    clicCelda(v.grid(), v.fila("DPT"));
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdEliminar"));
    // The two messages are the question and the writer's error; there is no success text.
    QCOMPARE(msj.vistos().size(), 2);
    QVERIFY(msj.ultimo()->texto.startsWith("Ha ocurrido un Error en ModActuali_tblBasicas(ActualizarVacuna)"));
    QVERIFY(filaVacuna("DPT"));
    // Every queued answer was used, so no expected question was skipped.
    QVERIFY(msj.sinRespuesta().isEmpty());
}

void TstFrmVacunas::suprimirRespetaDerecho()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    // With these flags saving is allowed and deleting is not, as the two buttons show. They are
    // set before the window is opened.
    QVERIFY(conDerechos("mnuVacu", true, false, true));
    MensajesGuionados msj;
    {
        // This window lives in a block of its own, so it is gone before the right is changed, and
        // the second part opens a new one under the new right.
        Ventana v;
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QVERIFY(!v.boton("cmdEliminar")->isEnabled());
        clicCelda(v.grid(), v.fila("VPH"));
        // A yes is queued although no question is expected: if the key did ask, VPH would be
        // deleted and the checks would fail. The unused answer stays in the queue and serves the
        // second window, which is why no other is queued there.
        msj.responder(Respuesta::Si);
        pulsarSuprimir(v.grid());
        QVERIFY(msj.vistos().isEmpty());
        QVERIFY(filaVacuna("VPH"));
    }
    // With the right, the key asks as the button does.
    QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logEliminar = ?", {true}));
    Ventana v;
    clicCelda(v.grid(), v.fila("VPH"));
    pulsarSuprimir(v.grid());
    QCOMPARE(msj.textos(), (QStringList{"Esta seguro de eliminar esta vacuna ?", "Eliminación exitosa"}));
    QVERIFY(!filaVacuna("VPH"));
}

void TstFrmVacunas::imprimir()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    // A marker value, compared further down to see that the window hands the global connection
    // string to the report.
    gCadenaConexion = QStringLiteral("prueba");
    MensajesGuionados msj;
    Ventana v;
    clic(v.boton("cmdImprimir"));
    ControlReporte& r = v.w.informe();
    // Only the end of the path is compared, so the folder the reports are in doesn't matter.
    QVERIFY(r.archivo().endsWith("rpvacunas.rpt"));
    QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
    QVERIFY(r.formula(0).startsWith("VERSION = 'VAKELOR "));
    // No selection formula means that the report isn't narrowed to the selected vaccine.
    QCOMPARE(r.formulaSeleccion(), QString());
    QCOMPARE(r.cadenaConexion(), QStringLiteral("prueba"));
    QCOMPARE(r.propiedad(34).toBool(), true);
    QCOMPARE(r.propiedad(67).toInt(), 2);
    // On failure the texts of the messages are printed, which tells why the report didn't run.
    QVERIFY2(msj.vistos().isEmpty(), qPrintable(msj.textos().join(" | ")));
    // The report ran into its preview window.
    QVERIFY(r.ventana());
    QVERIFY(!r.sinDatos());
    const QString texto = r.texto();
    // PAPILOMA has neither schedule nor syringe and must still be printed. JERINGA 0.5 is the name
    // of J01, so the report has to go from the code in the vaccine to the syringe's own row.
    QVERIFY(texto.contains("PAPILOMA"));
    QVERIFY(texto.contains("JERINGA 0.5"));
    r.ventana()->close();
}

void TstFrmVacunas::abreEsquema()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    Ventana v;
    clic(v.boton("cmdEsquemas"));
    QCOMPARE(msj.textos(), QStringList{"Debe seleccionar la vacuna "});

    msj.limpiar();
    // A wrong value is put in first, so that the later check proves the button itself sets the
    // menu key.
    gOpcionMenu = QStringLiteral("otra");
    clicCelda(v.grid(), v.fila("VPH"));
    QString visto;
    QString asociacion;
    // The schedule window is modal and the click doesn't return until it closes, so the checks
    // must be queued beforehand; the timer fires inside the event loop of that window. What it
    // sees is copied to visto and asociacion, because the window and the key are no longer there
    // after the click.
    QTimer::singleShot(0, [&] {
        // If another window is active the cast gives null and the step ends; visto stays empty and
        // the comparison after the click fails.
        auto* esquema = qobject_cast<frmEsquemaVac*>(QApplication::activeModalWidget());
        if (!esquema)
            return;
        visto = control<QLineEdit>(esquema, "txtNomVacuna")->text();
        asociacion = gAsoTablaRel;
        // Closes the schedule window, which lets the click below return.
        esquema->reject();
    });
    clic(v.boton("cmdEsquemas"));
    QCOMPARE(visto, QStringLiteral("PAPILOMA"));
    QCOMPARE(gOpcionMenu, QStringLiteral("mnuVacu"));
    QCOMPARE(asociacion, QStringLiteral("tblEsquemasVac"));
    // The association key does not outlive the schedule window.
    QCOMPARE(gAsoTablaRel, QString());
    QVERIFY(msj.vistos().isEmpty());
}

void TstFrmVacunas::teclasDeLasCajas()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixtureBasica());
    MensajesGuionados msj;
    Ventana v;
    // The box with the focus stands out; the others keep the scroll-bar grey.
    QLineEdit* nombre = v.caja("txtNomVac");
    // Read before the box ever gets the focus here, to have the resting colour to compare with.
    QCOMPARE(nombre->palette().color(QPalette::Base), colorSinFoco());
    nombre->setFocus();
    QCOMPARE(nombre->palette().color(QPalette::Base), colorConFoco());
    v.caja("txtObserva")->setFocus();
    QCOMPARE(nombre->palette().color(QPalette::Base), colorSinFoco());

    QLineEdit* factor = v.caja("txtFactorP");
    // A factor brought by a click is not counted: one more point is taken, and
    // only one.
    clicCelda(v.grid(), v.fila("DPT"));
    QCOMPARE(factor->text(), QStringLiteral("1.5"));
    factor->setFocus();
    // Moves the cursor to the end without selecting, so the points are added to 1.5 and don't
    // replace it. The first one is taken and the second refused, which gives "1.5.".
    factor->end(false);
    QTest::keyClicks(factor, "..");
    QCOMPARE(factor->text(), QStringLiteral("1.5."));
    // A deleted point stays counted until the fields are cleared.
    escribir(factor, "1a.5.|");
    QCOMPARE(factor->text(), QStringLiteral("15"));

    QLineEdit* dosis = v.caja("txtND");
    // A letter is refused in a count, so the box ends empty; the next step needs it empty when the
    // focus leaves.
    escribir(dosis, "x");
    QCOMPARE(dosis->text(), QString());
    v.caja("txtNomVac")->setFocus();
    QCOMPARE(dosis->text(), QStringLiteral("0"));  // an empty count becomes 0 on leaving

    QLineEdit* observa = v.caja("txtObserva");
    // The apostrophe, comma, backtick and bar are dropped and the letters around them stay.
    escribir(observa, "a'b,c`d|e");
    QCOMPARE(observa->text(), QStringLiteral("abcde"));

    // The Delete key in the initial type list clears it and its number.
    QCOMPARE(v.lista("cmbTipoApli_desde")->currentText(), QStringLiteral("DOSIS"));
    // DOSIS is still there from the click on DPT, as typing in the other boxes doesn't touch the
    // range.
    v.lista("cmbTipoApli_desde")->setFocus();
    QTest::keyClick(v.lista("cmbTipoApli_desde"), Qt::Key_Delete);
    QCOMPARE(v.lista("cmbTipoApli_desde")->currentIndex(), -1);
    QCOMPARE(v.caja("txtNumApli_desde")->text(), QString());
    QCOMPARE(v.w.tipoApliDesde(), QString());
    // Only the initial end is cleared; the final type keeps the R of DPT.
    QCOMPARE(v.w.tipoApliHasta(), QStringLiteral("R"));
}

// Creates the QApplication that widgets need and runs the class. The .moc include below is
// required because a Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TstFrmVacunas)
#include "tst_frmVacunas.moc"
