// The risk settings windows on both engines, driven from the keyboard: the
// coverage ranges of each vaccine (save, kind of range, pick-up from the grid,
// delete, rights, colours window, print), the class colours and thresholds, and
// the vaccines at risk of one municipality (add, duplicate, delete of the row
// chosen, print of exactly that municipality).
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "GlobalesCatalogos.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMpios_Riesgo.h"
#include "frmRiesgos_Colores.h"
#include "frmRiesgos_Rangos.h"
#include "reportes/VentanaReporte.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

// Chooses an item from the keyboard: the focus on the list and the arrow keys.
bool teclado(QComboBox* lista, const QString& texto)
{
    // The keys go to the list itself, and the focus gives it the state it has when a user arrives
    // with Tab.
    lista->setFocus(Qt::TabFocusReason);
    const int meta = lista->findText(texto);
    if (meta < 0)
        return false;
    // The bound stops the loop if the selection does not move. It is wide enough for the longest
    // way: with three items and nothing selected, going from -1 to 2 takes three Down presses, and
    // four are allowed.
    for (int i = 0; i < lista->count() + 1 && lista->currentIndex() != meta; ++i)
        QTest::keyClick(lista, lista->currentIndex() < meta ? Qt::Key_Down : Qt::Key_Up);
    return lista->currentIndex() == meta;
}

// Gives one text per grid row, its cells joined with "|". A cell without an item counts as empty
// text, and a row with no text at all is dropped, so a grid showing just its blank row gives an
// empty list.
QStringList filas(const QTableWidget* g)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < g->columnCount(); ++k)
            c << (g->item(r, k) ? g->item(r, k)->text() : QString());
        if (!c.join(QString()).isEmpty())
            l << c.join(QLatin1Char('|'));
    }
    return l;
}

// Runs a query and gives one text per record, its columns joined with "|" in the order of the
// SELECT, for example "VAC1|G100|D|2|R". Records keep the query's order, so a comparison of
// several rows needs an ORDER BY.
QStringList leer(const QString& s)
{
    QStringList l;
    for (const Fila& f : gConexion.consultar(s)) {
        QStringList c;
        for (int i = 0; i < f.columnas(); ++i)
            c << f.texto(i);
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// Two vaccines: VAC1 with 3 doses and a booster (no additional), VAC2 with one
// dose; the group G100 counted in VAC1's summaries.
bool vacunas()
{
    // The chain stops at the first step that fails, and the false reaches the caller's QVERIFY.
    // The counts decide what the windows offer: VAC1 gives dose numbers 1 to 3 and booster number
    // 1.
    return mundoReportes() &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, "
                              "intCantAdi) VALUES ('VAC1', 'VACUNA UNO', 3, 1, 0)")) &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, "
                              "intCantAdi) VALUES ('VAC2', 'VACUNA DOS', 1, 0, 0)")) &&
           sql(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, "
                              "intEdadFin, strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES "
                              "('G100', 'UN AÑO', 1, 1, 'A', 'A', 'A', 'A')")) &&
           sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                              "logOtrosProp) VALUES ('VAC1', 'G100', TRUE, FALSE)"));
}

}  // namespace

// Each test has a data function that repeats it per engine. A test opens the shared bd, fills it
// through vacunas(), sets the rights globals and only then opens its window. It acts through
// shortcuts and clicks, and compares the messages, the focus and the stored rows.
class TstAjustesRiesgo : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        // The tests change global rights flags and geography codes. Without this reset, a flag
        // such as gAdministrador would pass from one data row to the next and change what the
        // windows permit.
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        Err().limpiar();
    }
    // Qt Test also calls this after a failed check, which leaves the test early, so the connection
    // is closed before the next data row opens its own.
    void cleanup() { gConexion.cerrar(); }

    // The save's checks in order, each with its focus; "Resumen" alone, then both
    // kinds on the same range; the grid's pick-up; the delete of a range that is
    // not stored and of one that is.
    void rangos_data() { VK_DATOS_MOTORES(); }
    void rangos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunas());
        MensajesGuionados m;
        Abierta<frmRiesgos_Rangos> v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Actualización de rangos de cobertura por vacuna"));
        QVERIFY(filas(v.grid("grdRangos")).isEmpty());
        // An empty grid still holds one blank row, which is why the line above compares texts and
        // not the row count.
        QCOMPARE(v.grid("grdRangos")->rowCount(), 1);

        // One step of the refusal sequence: elegir makes a selection and tells whether it worked,
        // mensaje is the refusal the next save must give, and foco is the control that must then
        // have the focus.
        struct Paso {
            std::function<bool()> elegir;
            const char* mensaje;
            const char* foco;
        };
        // The steps build on each other: each selection satisfies the refusal before it, and the
        // save then stops at the next missing field. A refused save must leave the earlier choices
        // in place for this to work, so the order cannot be changed.
        const QList<Paso> pasos{
            {[] { return true; }, "Debe seleccionar la vacuna", "cmbVac"},
            {[&] { return teclado(v.lista("cmbVac"), "VACUNA UNO"); }, "Debe seleccionar el grupo de edad",
             "cmbGrupoEdad"},
            {[&] { return teclado(v.lista("cmbGrupoEdad"), "UN AÑO"); }, "Debe seleccionar el tipo de aplicación",
             "cmbTipoAplic"},
            {[&] { return teclado(v.lista("cmbTipoAplic"), "DOSIS"); }, "Debe seleccionar el número de aplicación",
             "cmbNumAplic"},
            {[&] { return teclado(v.lista("cmbNumAplic"), "2"); }, "Debe seleccionar el tipo de Rango (Historia o Resumen)",
             "chkTipo_0"},
        };
        for (const Paso& p : pasos) {
            QVERIFY(p.elegir());
            m.limpiar();
            atajo(v.w.get(), Qt::Key_G);
            QCOMPARE(m.textos(), QStringList{QString::fromUtf8(p.mensaje)});
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(p.foco));
        }
        // the vaccine's kinds only: no additional application
        QCOMPARE(v.lista("cmbTipoAplic")->count(), 2);
        // The numbers follow the kind chosen: VAC1 has three doses, so DOSIS offers three.
        QCOMPARE(v.lista("cmbNumAplic")->count(), 3);
        QVERIFY(leer("SELECT * FROM tblRiesgos_Rangos").isEmpty());

        v.marca("chkTipo_1")->setFocus();
        QTest::keyClick(v.marca("chkTipo_1"), Qt::Key_Space);
        // No class colours saved yet: the range would be drawn all in black, so the save
        // is refused, naming where the colours are defined.
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kSinColoresRiesgo});
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String("cmdColores"));
        QVERIFY(leer("SELECT * FROM tblRiesgos_Rangos").isEmpty());
        // The colours are stored directly, and the same save is repeated without selecting
        // anything again. Its success shows that the refusal kept the selections and that the
        // colours are looked up at each save.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                                   "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES "
                                   "('65280', '16776960', '33023', '255', 95, 80, 50)")));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Actualización exitosa"});
        // The kind DOSIS is stored as D, and the second box ticked alone as R. The grid shows the
        // same row with names in place of the codes.
        QCOMPARE(leer("SELECT strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, strTipo FROM tblRiesgos_Rangos"),
                 QStringList{"VAC1|G100|D|2|R"});
        QCOMPARE(filas(v.grid("grdRangos")), QStringList{"VACUNA UNO|UN AÑO|DOSIS 2|R"});
        // A successful save clears the form. With no vaccine selected the age group list is empty,
        // not just unselected, because its contents depend on the vaccine.
        QCOMPARE(v.lista("cmbVac")->currentIndex(), -1);
        QCOMPARE(v.lista("cmbGrupoEdad")->count(), 0);

        // the grid gives the lists and the boxes back
        v.marca("chkTipo_1")->setChecked(false);
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the table. The box was unticked just before, so finding it ticked below proves
        // that the click restored it.
        const QRect celda = v.grid("grdRangos")->visualItemRect(v.grid("grdRangos")->item(0, 2));
        QTest::mouseClick(v.grid("grdRangos")->viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(v.lista("cmbVac")->currentText(), QStringLiteral("VACUNA UNO"));
        QCOMPARE(v.lista("cmbGrupoEdad")->currentText(), QStringLiteral("UN AÑO"));
        QCOMPARE(v.lista("cmbTipoAplic")->currentText(), QStringLiteral("DOSIS"));
        // The grid cell holds "DOSIS 2" as one text, while the pick-up has to fill two lists, the
        // kind and the number.
        QCOMPARE(v.lista("cmbNumAplic")->currentText(), QStringLiteral("2"));
        QVERIFY(!v.marca("chkTipo_0")->isChecked());
        QVERIFY(v.marca("chkTipo_1")->isChecked());

        // both kinds: the same row becomes "A"
        v.marca("chkTipo_0")->setChecked(true);
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Actualización exitosa"});
        // A single row with A in place of R shows that the save changed the stored range and did
        // not add a second one for the same vaccine, group, kind and number.
        QCOMPARE(leer("SELECT strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, strTipo FROM tblRiesgos_Rangos"),
                 QStringList{"VAC1|G100|D|2|A"});

        // a delete checks the lists first, then asks
        m.limpiar();
        // The save has just cleared the lists, so the delete stops at the missing vaccine and no
        // confirmation is asked.
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la vacuna"});
        // a range that is not stored
        QVERIFY(teclado(v.lista("cmbVac"), "VACUNA UNO") && teclado(v.lista("cmbGrupoEdad"), "UN AÑO") &&
                teclado(v.lista("cmbTipoAplic"), "REFUERZO") && teclado(v.lista("cmbNumAplic"), "1"));
        m.limpiar();
        // The answer is queued before the shortcut, because the question is asked and answered
        // while the shortcut is being handled.
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_E);
        // The confirmation comes before the search for the range, so a range that does not exist
        // gives two messages: the question, then the notice that nothing matched.
        QCOMPARE(m.textos(), QStringList({"¿ Está seguro de eliminar este rango ?",
                                          "No existen registros con los criterios seleccionados"}));
        // The stored range differs from the chosen one just in kind and number, so its survival
        // shows that the delete compares those too.
        QCOMPARE(leer("SELECT strTipo FROM tblRiesgos_Rangos"), QStringList{"A"});
        // "No" keeps it; "Sí" deletes it
        QVERIFY(teclado(v.lista("cmbVac"), "VACUNA UNO") && teclado(v.lista("cmbGrupoEdad"), "UN AÑO") &&
                teclado(v.lista("cmbTipoAplic"), "DOSIS") && teclado(v.lista("cmbNumAplic"), "2"));
        m.limpiar();
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(leer("SELECT strTipo FROM tblRiesgos_Rangos"), QStringList{"A"});
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(m.textos(), QStringList({"¿ Está seguro de eliminar este rango ?", "Eliminación exitosa"}));
        QVERIFY(leer("SELECT * FROM tblRiesgos_Rangos").isEmpty());
        QVERIFY(filas(v.grid("grdRangos")).isEmpty());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // Without the rights of the menu item the buttons are off and the handlers
    // refuse too; the print lists the ranges.
    void derechosEImpresion_data() { VK_DATOS_MOTORES(); }
    void derechosEImpresion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunas());
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                   "intNumApli, strTipo) VALUES ('VAC1', 'G100', 'R', 1, 'H')")));
        MensajesGuionados m;
        {
            gSuperUsuario = false;
            gCodPerfil = QStringLiteral("99");
            Abierta<frmRiesgos_Rangos> v;
            // The name passed to QVERIFY2 appears in the failure text and tells which button was
            // enabled.
            for (const char* b : {"cmdGrabar", "cmdEliminar", "cmdImprimir"})
                QVERIFY2(!v.boton(b)->isEnabled(), b);
            QVERIFY(v.boton("cmdColores")->isEnabled());
            QVERIFY(teclado(v.lista("cmbVac"), "VACUNA UNO") && teclado(v.lista("cmbGrupoEdad"), "UN AÑO") &&
                    teclado(v.lista("cmbTipoAplic"), "REFUERZO") && teclado(v.lista("cmbNumAplic"), "1"));
            // With all the lists chosen and a box ticked, the form is complete, so silence from
            // the handlers comes from the rights and not from a missing field. Ticking the summary
            // box also makes a save visible, since the stored kind is H.
            v.marca("chkTipo_1")->setChecked(true);
            v.w->cmdGrabar_Click();
            v.w->cmdEliminar_Click();
            QVERIFY(m.vistos().isEmpty());
            QCOMPARE(leer("SELECT strTipo FROM tblRiesgos_Rangos"), QStringList{"H"});
        }
        gSuperUsuario = true;
        instalarFuenteReportes();
        // The first window ended with its block. A new one is opened after the superuser flag is
        // set, so that its buttons start from the new rights.
        Abierta<frmRiesgos_Rangos> v;
        atajo(v.w.get(), Qt::Key_I);
        QVERIFY(v.w->informe().archivo().endsWith(QStringLiteral("rpRangosCobertura.rpt")));
        // An empty selection formula means that the print is not narrowed to a vaccine or a range.
        QVERIFY(v.w->informe().formulaSeleccion().isEmpty());
        const QString texto = v.w->informe().texto();
        // The row was stored as codes, R with number 1 and H. The print must turn them into
        // "REFUERZO 1" and "HISTORIA".
        QVERIFY2(texto.contains(QStringLiteral("VACUNA UNO")) && texto.contains(QStringLiteral("REFUERZO 1")) &&
                     texto.contains(QStringLiteral("HISTORIA")),
                 qPrintable(texto));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        QVERIFY(m.vistos().isEmpty());
    }

    // The thresholds window: its refusals in order, the value boxes' typing,
    // 10, 30, 20 stored as they are, one row only; opened from the range window,
    // a save repaints that window's colour boxes.
    void colores_data() { VK_DATOS_MOTORES(); }
    void colores()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunas());
        MensajesGuionados m;
        DialogosGuionados d;
        // The administrator flag without the superuser one is enough to save here. The reverse
        // pair is used further down for the range window.
        gSuperUsuario = false;
        gAdministrador = true;
        Abierta<frmRiesgos_Colores> v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Configuración de colores y Valores para manejo de riesgos"));
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QCOMPARE(v.caja("txtUtil")->text(), QString());

        // The messages are in the order in which the save checks the classes, so index i goes with
        // button cmdVerColor followed by i + 1.
        const char* sinColor[] = {"Debe seleccionar un color para el rango ideal",
                                  "Debe seleccionar un color para el rango util",
                                  "Debe seleccionar un color para el rango de riesgo",
                                  "Debe seleccionar un color para el rango crítico"};
        const QColor elegidos[] = {QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 128, 0), QColor(255, 0, 0)};
        // At round i the first i classes have a colour, so the save must name class i + 1. The
        // round then cancels the dialog once and accepts it the second time, which prepares the
        // next round.
        for (int i = 0; i < 4; ++i) {
            m.limpiar();
            atajo(v.w.get(), Qt::Key_G);
            QCOMPARE(m.textos(), QStringList{QString::fromUtf8(sinColor[i])});
            // a cancelled dialog leaves the box as it was
            d.responderColor(QColor());
            // The joined name is a temporary that lives until the end of the whole statement, so
            // the pointer from constData() stays valid during the call.
            clic(v.boton((QByteArray("cmdVerColor") + QByteArray::number(i + 1)).constData()));
            QVERIFY(!v.w->colorClase(i + 1));
            // The fourth class gets the first one's green on purpose: all four are then filled,
            // and the next save can reach the check for repeated colours.
            d.responderColor(i == 3 ? elegidos[0] : elegidos[i]);
            clic(v.boton((QByteArray("cmdVerColor") + QByteArray::number(i + 1)).constData()));
        }
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Todos los colores de los rangos deben ser diferentes"});
        // The focus goes to the first class, although the repeated colour was the last one chosen.
        QCOMPARE(QApplication::focusWidget(), v.boton("cmdVerColor1"));
        d.responderColor(elegidos[3]);
        clic(v.boton("cmdVerColor4"));
        QCOMPARE(v.caja("txtColor_Critico")->palette().color(QPalette::Base), elegidos[3]);

        // digits only; the second digit moves on
        v.caja("txtUtil")->setFocus();
        // The minus sign and the letter are dropped and 7 stays. One digit does not move the
        // focus, but the 5 that follows completes 75 and passes it to the next box.
        QTest::keyClicks(v.caja("txtUtil"), "-a7");
        QCOMPARE(v.caja("txtUtil")->text(), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), v.caja("txtUtil"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QCOMPARE(v.caja("txtUtil")->text(), QStringLiteral("75"));
        QCOMPARE(QApplication::focusWidget(), v.caja("txtRiesgo"));

        // One refusal of the thresholds: the three texts to enter, the expected message and the
        // box that gets the focus. Messages are compared whole, so a trailing space in them
        // counts.
        struct Caso {
            const char* util;
            const char* riesgo;
            const char* critico;
            const char* mensaje;
            const char* foco;
        } casos[] = {
            {"", "", "", "Debe registrar un valor para el Riesgo Bajo ", "txtUtil"},
            {"0", "", "", "Debe registrar un valor valido para el Riesgo Bajo ", "txtUtil"},
            {"10", "", "", "Debe registrar un valor para el Riesgo Alto ", "txtRiesgo"},
            {"10", "00", "", "Debe registrar un valor valido para el Riesgo Alto ", "txtRiesgo"},
            {"10", "30", "", "Debe registrar un valor para el Riesgo Crítico", "txtCritico"},
            {"10", "30", "0", "Debe registrar un valor valido para el Riesgo Crítico ", "txtCritico"},
        };
        // Each case keeps the boxes before the tested one valid, so the save stops exactly there.
        // "00" is refused just like "0", so the check is on the number and not on the text.
        for (const Caso& c : casos) {
            // setText() does not pass through the keyboard, so neither the digit filter nor the
            // jump after the second digit takes part. The focus checked below is the one set by
            // the save.
            v.caja("txtUtil")->setText(QLatin1String(c.util));
            v.caja("txtRiesgo")->setText(QLatin1String(c.riesgo));
            v.caja("txtCritico")->setText(QLatin1String(c.critico));
            m.limpiar();
            atajo(v.w.get(), Qt::Key_G);
            QCOMPARE(m.textos(), QStringList{QString::fromUtf8(c.mensaje)});
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(c.foco));
        }
        QVERIFY(leer("SELECT * FROM tblRiesgos_Colores").isEmpty());
        // The last case left 10 and 30 in the other boxes, so this value alone completes the form.
        escribir(v.caja("txtCritico"), "20");
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Colores y valores actualizados exitosamente"});
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        QVERIFY(!v.w->isVisible());
        QCOMPARE(v.w->result(), int(QDialog::Accepted));
        // A colour is stored as red + 256 × green + 65536 × blue. Green (0, 255, 0) gives 65280,
        // yellow (255, 255, 0) gives 65535, orange (255, 128, 0) gives 255 + 32768 = 33023, and
        // red gives 255.
        QCOMPARE(leer("SELECT strColor_Ideal, strColor_Util, strColor_Riesgo, strColor_Critico, intMax_Util, "
                      "intMax_Riesgo, intMax_Critico FROM tblRiesgos_Colores"),
                 QStringList{"65280|65535|33023|255|10|30|20"});

        // from the range window: a second save changes the one row and the range
        // window shows the new colour at once
        gAdministrador = false;
        gSuperUsuario = true;
        Abierta<frmRiesgos_Rangos> r;
        QCOMPARE(r.caja("txtColor_Ideal")->palette().color(QPalette::Base), elegidos[0]);
        // the colours window is modal: it is answered once it shows
        bool visto = false;
        // The shortcut that opens the colours window does not return until that window closes. The
        // timer must already be running by then, because its ticks inside the modal loop are what
        // answers the window.
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* c = qobject_cast<frmRiesgos_Colores*>(QApplication::activeModalWidget());
            if (!c || QApplication::activeWindow() != c)
                return;  // its shortcuts answer once it is the active window
            // Stopped before acting, since the clicks below process events and a further tick
            // would run this block a second time.
            espera.stop();
            visto = true;
            // A failed check in here could not end the test, so a wrong state closes the window
            // instead. No save message appears then, and the comparison after the shortcut fails.
            // The 10 shows that the stored row was loaded, and the flag that the range window was
            // the opener.
            if (c->findChild<QLineEdit*>("txtUtil")->text() != QLatin1String("10") || !gColoresDesdeRangos) {
                c->reject();
                return;
            }
            d.responderColor(QColor(0, 0, 255));
            clic(c->findChild<QPushButton*>("cmdVerColor1"));
            atajo(c, Qt::Key_G);
            // A refused save leaves the window open, and the shortcut below would then never
            // return. Closing it here turns that into a failed comparison.
            if (c->isVisible())
                c->reject();
        });
        espera.start();
        m.limpiar();
        atajo(r.w.get(), Qt::Key_O);
        QVERIFY(visto);
        QCOMPARE(m.textos(), QStringList{"Colores y valores actualizados exitosamente"});
        QVERIFY(!gColoresDesdeRangos);
        QCOMPARE(r.caja("txtColor_Ideal")->palette().color(QPalette::Base), QColor(0, 0, 255));
        // Blue (0, 0, 255) is 255 × 65536 = 16711680. The threshold is still 10, and one row in
        // the result means that the second save updated the first.
        QCOMPARE(leer("SELECT strColor_Ideal, intMax_Util FROM tblRiesgos_Colores"), QStringList{"16711680|10"});
        QVERIFY(d.sinRespuesta().isEmpty());
    }

    // Another user sees the settings and cannot save them, not even by the handler.
    void coloresSoloLectura_data() { VK_DATOS_MOTORES(); }
    void coloresSoloLectura()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunas());
        // Stored before the window is opened, so that it has values to show to a user who has
        // neither of the two flags.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                                   "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES "
                                   "('65280', '65535', '33023', '255', 95, 80, 50)")));
        MensajesGuionados m;
        gSuperUsuario = false;
        gAdministrador = false;
        Abierta<frmRiesgos_Colores> v;
        QVERIFY(!v.boton("cmdGrabar")->isEnabled());
        QCOMPARE(v.caja("txtUtil")->text(), QStringLiteral("95"));
        QCOMPARE(v.caja("txtCritico")->text(), QStringLiteral("50"));
        QCOMPARE(v.caja("txtColor_Riesgo")->palette().color(QPalette::Base), colorDesdeNumero(33023));
        // A value different from the stored 95 makes a save visible. The handler is called
        // directly because the disabled button would not react to a click.
        v.caja("txtUtil")->setText(QStringLiteral("90"));
        v.w->cmdGrabar_Click();
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(leer("SELECT intMax_Util FROM tblRiesgos_Colores"), QStringList{"95"});
        // Esc closes it
        QTest::keyClick(v.w.get(), Qt::Key_Escape);
        QVERIFY(!v.w->isVisible());
    }

    // One municipality's vaccines at risk: add, duplicate, delete of the row chosen
    // in the grid (not the vaccine of the list), and the print of exactly that
    // municipality where another department has the same municipality code.
    void municipio_data() { VK_DATOS_MOTORES(); }
    void municipio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunas());
        // This row has the same municipality code, 001, under department 08. It must survive the
        // delete below and stay out of the print.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblMpios_Riesgo (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                   "strCodMpio, strCodvacuna) VALUES ('057', '02', '08', '01', '001', 'VAC2')")));
        MensajesGuionados m;
        // The globals and the code given to the window together make the municipality's key, 057,
        // 01, 05, 01 and 001, so they are set before the window is opened.
        gGeoCodPais = QStringLiteral("057");
        gGeoCodRegion = QStringLiteral("01");
        gGeoCodDepto = QStringLiteral("05");
        gGeoCodSubReg = QStringLiteral("01");
        instalarFuenteReportes();
        Abierta<frmMpios_Riesgo> v(QStringLiteral("001"), QStringLiteral("MEDELLIN"));
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Riesgos del municipio - MEDELLIN"));
        QVERIFY(filas(v.grid("grdVacunas")).isEmpty());

        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la vacuna"});
        QCOMPARE(QApplication::focusWidget(), v.lista("cmbVac"));
        for (const char* vac : {"VACUNA UNO", "VACUNA DOS"}) {
            QVERIFY(teclado(v.lista("cmbVac"), vac));
            m.limpiar();
            atajo(v.w.get(), Qt::Key_G);
            QCOMPARE(m.textos(), QStringList{"Vacuna asociada exitosamente al municipio actual"});
            QCOMPARE(v.lista("cmbVac")->currentIndex(), -1);
        }
        // The grid is in order of name, so VACUNA DOS comes first although it was added second.
        // The clicks on row 0 below depend on this order.
        QCOMPARE(filas(v.grid("grdVacunas")), QStringList({"VACUNA DOS", "VACUNA UNO"}));
        QVERIFY(teclado(v.lista("cmbVac"), "VACUNA UNO"));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Esta vacuna ya está asociada al municipio seleccionado"});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // The department is enough to tell the two municipalities apart here. The order is by
        // code, so VAC1 comes first, the opposite of the grid.
        const QString medellin = QStringLiteral("SELECT strCodvacuna FROM tblMpios_Riesgo WHERE strCodDepto = '05' "
                                                "ORDER BY strCodvacuna");
        QCOMPARE(leer(medellin), QStringList({"VAC1", "VAC2"}));

        // the list shows VACUNA UNO; the row chosen is VACUNA DOS: that one goes
        QTableWidget* g = v.grid("grdVacunas");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 0)).center());
        // The list is changed after the click on the grid, so the two name different vaccines when
        // the delete is asked for.
        QVERIFY(teclado(v.lista("cmbVac"), "VACUNA UNO"));
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(m.textos(), QStringList({"Está seguro de eliminar esta vacuna ?",
                                          "Vacuna eliminada exitosamente al municipio actual"}));
        QCOMPARE(leer(medellin), QStringList{"VAC1"});
        QCOMPARE(filas(g), QStringList{"VACUNA UNO"});
        // BARRANQUILLA, also municipality 001, keeps its own
        QCOMPARE(leer("SELECT strCodDepto, strCodvacuna FROM tblMpios_Riesgo WHERE strCodDepto = '08'"),
                 QStringList{"08|VAC2"});

        // the print names the whole municipality
        m.limpiar();
        atajo(v.w.get(), Qt::Key_I);
        QVERIFY(v.w->informe().archivo().endsWith(QStringLiteral("rpRiesgos_Mpio.rpt")));
        const QString texto = v.w->informe().texto();
        // VACUNA DOS is gone from this municipality but still stored for department 08. It would
        // appear here if the print selected by the municipality code alone.
        QVERIFY2(texto.contains(QStringLiteral("VACUNA UNO")) && !texto.contains(QStringLiteral("VACUNA DOS")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("MEDELLIN")));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        QVERIFY(m.vistos().isEmpty());
        // Esc closes the window
        QTest::keyClick(v.w.get(), Qt::Key_Escape);
        QVERIFY(!v.w->isVisible());
    }
};

// Creates the application object that the windows need and runs the test slots. The .moc file is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TstAjustesRiesgo)
#include "tst_ajustes_riesgo.moc"
