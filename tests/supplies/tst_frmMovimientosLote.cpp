// The lot movements window and the recalculation window, on both engines.
#include "ConsultaReporte.h"
#include "FixturaKardex.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMovimientosLote.h"
#include "frmRecalcularKardex.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Institution code shared by the seeded rows and by the window's input. The expected selection
// formula in lista() spells out the same digits as text, so a change here has to be made there
// too.
const QString kIps = QStringLiteral("050010000001");

// Builds the window's input by hand, without reading the database. Its values therefore have to
// agree with movimientosL1(): saldoLote is 12 because the official movements of L1 add up to 10 -
// 3 + 5 = 12. Just the lot varies, so that sinMovimientos() can point the window at a lot that has
// no history.
DatosLoteMovimientos datos(const QString& lote = QStringLiteral("L1"))
{
    DatosLoteMovimientos d;
    d.ips = kIps;
    d.producto = QStringLiteral("B1");
    d.lote = lote;
    d.sector = QStringLiteral("O");
    d.nomIps = QStringLiteral("HOSPITAL UNO");
    d.nomInsumo = QStringLiteral("TRIPLE VIRAL");
    d.oficial = true;
    // Already formatted text, which the window is expected to show unchanged, while saldoLote is a
    // number that the window turns into text itself.
    d.saldoInsumo = QStringLiteral("1,250");
    d.saldoLote = 12;
    d.pais = QStringLiteral("COLOMBIA");
    d.depto = QStringLiteral("ANTIOQUIA");
    d.mpio = QStringLiteral("MEDELLIN");
    return d;
}

// Reads one grid column from top to bottom. A cell without an item yields an empty string instead
// of a null dereference, so the list has one entry per row, but a missing cell and a blank one
// look the same to the caller.
QStringList columna(const QTableWidget* g, int c)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l.append(g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
}

// Seeds lot L1 in both sectors: three official movements and one non-official. The && chain stops
// at the first statement that fails, and the caller's QVERIFY reports it.
bool movimientosL1()
{
    // The rows go in as 2, 1, 3 so that an ordered grid has to come from the window's query and
    // not from insertion order. The UPDATE that sets the remark to NULL filters by consecutive
    // alone; it has to run before the sector P movement is added, because that one is also number
    // 1.
    return loteK(kIps, "B1", "L1", "O", 12) &&
           movK(kIps, "B1", "L1", "O", 2, "10", 3, 1500, "2024/04/30", "USO") &&
           movK(kIps, "B1", "L1", "O", 1, "01", 10, 1500, "2024/04/02", QString()) &&
           movK(kIps, "B1", "L1", "O", 3, "01", 5, 0, "2024/05/01", "OTRO") &&
           fijarK("UPDATE tblKardMoviInst SET strObservaciones = NULL WHERE lngConsecutivo = 1") &&
           loteK(kIps, "B1", "L1", "P", 4) && movK(kIps, "B1", "L1", "P", 1, "01", 4);
}

}  // namespace

// Drives both windows through their real widgets against a freshly seeded database.
// MensajesGuionados stands in for the user: answers are queued before a click, and the messages
// raised are compared afterwards. A test therefore seeds first, then creates the message script,
// then builds the window, because a constructor may already raise a message.
class TstFrmMovimientosLote : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // The windows read process-wide globals, and some tests change them. A failed QCOMPARE leaves
    // its test at once, possibly before the test has put a global back, so the known state is set
    // again here before each test row.
    void init()
    {
        Err().limpiar();
        gCodPais = QStringLiteral("057");
        gCodIPSUsuario.clear();
        gSuperUsuario = true;
        gNombreUsuario = QStringLiteral("PRUEBA");
    }
    // Runs after failed rows as well, so the next row does not start on the connection of the one
    // before.
    void cleanup() { gConexion.cerrar(); }

    void lista_data() { VK_DATOS_MOTORES(); }
    // Follows one window through a whole session: initial load, query by period, printout, a
    // refused period and an incomplete one. The steps build on each other, since the dates typed
    // for one step are the starting point of the next.
    void lista()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosKardex() && movimientosL1());
        MensajesGuionados m;
        // The grid is compared with no click in between, so loading the movements is part of
        // construction. It must also happen silently, which the empty message list checks further
        // down.
        frmMovimientosLote w(datos());
        QCOMPARE(w.windowTitle(), QStringLiteral("Movimientos del lote seleccionado"));
        QCOMPARE(columna(w.grdMovi, 1), (QStringList{"2024/04/02", "2024/04/30", "2024/05/01"}));
        QCOMPARE(columna(w.grdMovi, 2),
                 (QStringList{"ENTRADA POR COMPRA", "SALIDA POR APLICACION MANUAL", "ENTRADA POR COMPRA"}));
        // The first remark is NULL in the database and must come out as an empty cell.
        QCOMPARE(columna(w.grdMovi, 3), (QStringList{"", "USO", "OTRO"}));
        QCOMPARE(columna(w.grdMovi, 4), (QStringList{"10", "3", "5"}));
        QCOMPARE(columna(w.grdMovi, 5), (QStringList{"1,500.00", "1,500.00", "0.00"}));
        // Units times unit value for each row: 10 x 1500 = 15,000.00, 3 x 1500 = 4,500.00, and 5 x
        // 0 = 0.00 for the movement without a value.
        QCOMPARE(columna(w.grdMovi, 6), (QStringList{"15,000.00", "4,500.00", "0.00"}));
        QCOMPARE(w.lblDetalles[0]->text(), QStringLiteral("Inst. Prestadora: HOSPITAL UNO"));
        QCOMPARE(w.lblDetalles[1]->text(), QStringLiteral("Insumo:           TRIPLE VIRAL"));
        QCOMPARE(w.lblDetalles[2]->text(), QStringLiteral("Lote:               L1 (Oficial)"));
        QCOMPARE(w.txtSaldoLote->text(), QStringLiteral("12"));
        QCOMPARE(w.txtSaldoInsumo->text(), QStringLiteral("1,250"));
        QVERIFY(m.vistos().isEmpty());

        // A period, both ends included, after the question.
        escribir(w.txtDia_Ini, QStringLiteral("30"));
        // Typed as one digit on purpose: the box must end up as 04. Dates are compared as
        // yyyy/mm/dd text, so without the zero "2024/4/30" would sort after "2024/05/01".
        escribir(w.txtMes_Ini, QStringLiteral("4"));
        escribir(w.txtAno_Ini, QStringLiteral("2024"));
        escribir(w.txtDia_Fin, QStringLiteral("1"));
        escribir(w.txtMes_Fin, QStringLiteral("05"));
        escribir(w.txtAno_Fin, QStringLiteral("2024"));
        // Queued before the click, because the question is raised and answered while the click is
        // being handled.
        m.responder(Respuesta::Si);
        clic(w.cmdConsultar);
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(w.txtMes_Ini->text(), QStringLiteral("04"));
        QCOMPARE(w.txtDia_Fin->text(), QStringLiteral("01"));
        // The movements dated exactly on the first and the last day stay, and the one of 2 April
        // drops out.
        QCOMPARE(columna(w.grdMovi, 1), (QStringList{"2024/04/30", "2024/05/01"}));

        // The printout: selection and formulas of the lot and the period.
        DialogosGuionados dialogos;
        w.cmdImprimir->click();
        const ControlReporte& c = w.informe();
        // The sector is part of the selection because L1 also has a movement in sector P, which
        // must not reach this printout. The dates are the padded values of the boxes, compared as
        // text.
        QCOMPARE(c.formulaSeleccion(),
                 QStringLiteral("{tblKardMoviInst.strCodPrestador} ='050010000001' AND {tblKardMoviInst.strCodProd} ='B1'"
                                " AND {tblKardMoviInst.strNroLote} ='L1' AND {tblKardMoviInst.strSector} ='O' AND"
                                " {tblKardMoviInst.strFechamov} >= '2024/04/30' AND {tblKardMoviInst.strFechamov} <="
                                " '2024/05/01'"));
        QCOMPARE(c.formula(1), QStringLiteral("PAIS = 'COLOMBIA'"));
        QCOMPARE(c.formula(5), QStringLiteral("INSUMO = 'TRIPLE VIRAL'"));
        // A number, so it has no quotes, unlike the text formulas around it. It is the lot balance
        // handed to the window, not a sum over the printed period, which would give -3 + 5 = 2.
        QCOMPARE(c.formula(6), QStringLiteral("SaldoActual = 12"));
        QCOMPARE(c.formula(7), QStringLiteral("DESDE = '2024/04/30'"));
        QCOMPARE(c.formula(8), QStringLiteral("HASTA = '2024/05/01'"));
        QVERIFY(c.archivo().endsWith(QStringLiteral("rpMovi_Lote.rpt")));
        // The report reads its rows: the period's two movements.
        instalarFuenteReportes();
        // The window hands out its report as a const reference, so the text is produced from a
        // second control that takes over the file, the selection and the formulas. All three are
        // needed for the copy to describe the same printout.
        ControlReporte copia;
        copia.fijarArchivo(c.archivo());
        copia.seleccion().fijar(c.seleccion().expresion());
        for (auto it = c.formulas().cbegin(); it != c.formulas().cend(); ++it)
            copia.fijarFormula(it.key(), it.value());
        bool ok = false;
        const QString texto = copia.texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(texto.contains(QStringLiteral("USO")));
        QVERIFY(texto.contains(QStringLiteral("OTRO")));
        // Shows that the selection really filters the rows that are read, and not just that its
        // text is right.
        QVERIFY(!texto.contains(QStringLiteral("2024/04/02")));

        // Start after end is refused and the grid stays.
        escribir(w.txtDia_Ini, QStringLiteral("02"));
        // With the day set to 02 and the year left at 2024, the start becomes 2024/05/02, one day
        // after the end that is still in the other boxes.
        escribir(w.txtMes_Ini, QStringLiteral("05"));
        m.responder(Respuesta::Si);
        clic(w.cmdConsultar);
        QCOMPARE(m.textos().last(), QStringLiteral("La fecha inicial debe ser menor o igual a la fecha final"));
        // Two rows are those of the previous valid period: a refused query must not empty or
        // reload the grid.
        QCOMPARE(w.grdMovi->rowCount(), 2);
        // Five boxes of six: every movement, after the notice.
        w.txtAno_Fin->clear();
        clic(w.cmdConsultar);
        QCOMPARE(m.textos().last(), QStringLiteral("Se cargaran todos los movimientos registrados de este lote"));
        // An incomplete period counts as no period at all, so the movement of 2 April is back.
        QCOMPARE(w.grdMovi->rowCount(), 3);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // Each row names a box, a wrong text and the message it must raise. Days and months use the
    // values just outside their range (0 and 32, 0 and 13); years are judged by their number of
    // digits. Start and end boxes are mixed because their messages differ in "inicial" and
    // "final".
    void cajas_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("día 0") << "txtDia_Ini" << "0" << "El día inicial debe estar entre 1 y 31";
        QTest::newRow("día 32") << "txtDia_Fin" << "32" << "El día final debe estar entre 1 y 31";
        QTest::newRow("mes 0") << "txtMes_Ini" << "0" << "El mes inicial debe estar entre 1 y 12";
        QTest::newRow("mes 13") << "txtMes_Fin" << "13" << "El mes final debe estar entre 1 y 12";
        QTest::newRow("año corto") << "txtAno_Ini" << "202" << "El año inicial debe contener cuatro dígitos";
        QTest::newRow("año final corto") << "txtAno_Fin" << "99" << "El año final debe contener cuatro dígitos";
    }
    // Checks each wrong value along two paths: on leaving the box, and again when the query is
    // started with the keyboard. It runs on the desktop engine alone, as the data rows vary the
    // box and not the engine.
    void cajas()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        BaseDatosPrueba bd2;
        QVERIFY(bd2.abrir(kMotorEscritorio));
        QVERIFY(datosKardex() && movimientosL1());
        MensajesGuionados m;
        frmMovimientosLote w(datos());
        // The window has to be shown and active: Qt delivers focus changes and shortcuts to the
        // active window, and without them neither check would run.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Looks the box up by its object name, so the names in the data rows depend on the
        // objectName set in the window. A wrong name gives null and is stopped by the next line.
        auto* c = w.findChild<QLineEdit*>(caja);
        QVERIFY(c);
        c->setFocus();
        c->setText(texto);
        // Moving the focus to another widget is what triggers the check. The button is focused but
        // not pressed.
        w.cmdLimpiar->setFocus();
        // value(0) gives an empty string when no message was raised, so the comparison fails
        // normally instead of reading past the end of the list.
        QCOMPARE(m.textos().value(0), mensaje);
        // The query checks the boxes again (the shortcut leaves no box).
        m.limpiar();
        // Set again so that the second check meets the same wrong value, whatever the first one
        // left in the box.
        c->setText(texto);
        atajo(&w, Qt::Key_O);
        QCOMPARE(m.textos().value(0), mensaje);
    }

    void sinMovimientos_data() { VK_DATOS_MOTORES(); }
    // Lot L7 has a header but no movements. The window must still open, with its notice and an
    // empty grid, and must refuse to print.
    void sinMovimientos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosKardex() && loteK(kIps, "B1", "L7", "O", 0));
        // Has to exist before the window, since the notice is raised inside the window's
        // constructor.
        MensajesGuionados m;
        frmMovimientosLote w(datos(QStringLiteral("L7")));
        QCOMPARE(m.textos(), QStringList{"No existen movimientos de este lote"});
        QCOMPARE(w.grdMovi->rowCount(), 0);
        clic(w.cmdImprimir);
        QCOMPARE(m.textos().last(), QStringLiteral("No existen registros para imprimir"));
    }

    // The recalculation window: both sectors give both messages; a sector before a kind is refused.
    void recalcular_data() { VK_DATOS_MOTORES(); }
    // Runs the same window three times with narrower choices: refused sector, whole institution,
    // then one product and lot. The question and the closing messages are compared word for word
    // because they tell the user what was covered.
    void recalcular()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosKardex() && movimientosL1());
        MensajesGuionados m;
        frmRecalcularKardex w;
        QVERIFY(elegir(w.cmbDepto, QStringLiteral("ANTIOQUIA")));
        QVERIFY(elegir(w.cmbMpio, QStringLiteral("MEDELLIN")));
        QVERIFY(elegir(w.cmbIps, QStringLiteral("HOSPITAL UNO")));
        clic(w.optSectorO);
        QCOMPARE(m.textos().last(), QStringLiteral("Para seleccionar el sector, primero debe seleccionar el tipo insumo"));
        // The refused option must not stay marked, or the window would show a sector that it did
        // not accept.
        QVERIFY(!w.optSectorO->isChecked());
        // A kind without a product: No clears the kind.
        clic(w.optInsumoB);
        m.responder(Respuesta::No);
        clic(w.cmdIniciar);
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QVERIFY(!w.optInsumoB->isChecked());
        // Empties the list so that the exact comparison below covers this run alone.
        m.limpiar();
        m.responder(Respuesta::Si);
        // The kind was cleared by the No and no sector is marked, so the run covers the whole
        // institution in both sectors, the official one first.
        clic(w.cmdIniciar);
        QCOMPARE(m.textos(), (QStringList{"Desea recalcular el Kardex Oficial y No oficial ?",
                                          "Kardex OFICIAL Recalculado exitosamente ",
                                          "Kardex NO OFICIAL Recalculado exitosamente "}));
        // Sum of the official movements in order of consecutive: 10 - 3 + 5 = 12. Sector P has a
        // single entry of 4.
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strSector = 'O'"), 12);
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strSector = 'P'"), 4);
        QCOMPARE(w.windowTitle(), QStringLiteral("Recalcular Kardex"));
        // isHidden() and not isVisible(): the window is not shown in this test, so isVisible()
        // would be false whatever the state of the bar.
        QVERIFY(w.ProgressBar1->isHidden());
        // One product and lot of one sector.
        clic(w.optInsumoB);
        clic(w.optSectorP);
        QVERIFY(elegir(w.cmbInsumos, QStringLiteral("TRIPLE VIRAL")));
        QVERIFY(elegir(w.cmbLote, QStringLiteral("L1")));
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(w.cmdIniciar);
        // One sector gives one closing message, which now also names the product and the lot.
        QCOMPARE(m.textos(), (QStringList{"Desea recalcular el Kardex No Oficial ?",
                                          "Kardex NO OFICIAL de TRIPLE VIRAL Lote L1 Recalculado exitosamente "}));
    }

    // Both sectors are one user action: one action-log line, and a failure in the
    // second sector leaves the first as it was, with no closing message.
    void recalcularAmbosSectores_data()
    {
        // The columns are declared by hand because the engine is crossed with a second condition:
        // two engines, each with and without a failure, make four rows.
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("falla");
        for (char mo : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(mo == kMotorEscritorio ? "A" : "S") << mo << false;
            QTest::newRow(mo == kMotorEscritorio ? "A fallo en No oficial" : "S fallo en No oficial") << mo << true;
        }
    }
    // The failure is provoked by a trigger that rejects updates of sector P movements. The
    // official sector goes first, so its rows have already been rewritten when the error comes,
    // and this is what makes the rollback across both sectors visible.
    void recalcularAmbosSectores()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, falla);
        QVERIFY(datosKardex() && movimientosL1());
        if (falla) {
            // The server engine needs a function plus a trigger that calls it; the desktop engine
            // accepts the condition and the RAISE in the trigger itself. Both let sector O through
            // and cancel the statement for sector P.
            if (gConexion.esServidor())
                QVERIFY(fijarK("CREATE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN IF OLD.strSector = 'P'"
                               " THEN RAISE EXCEPTION 'rechazo'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql") &&
                        fijarK("CREATE TRIGGER vk_rechazo BEFORE UPDATE ON tblKardMoviInst"
                               " FOR EACH ROW EXECUTE FUNCTION vk_rechazo()"));
            else
                QVERIFY(fijarK("CREATE TRIGGER vk_rechazo BEFORE UPDATE ON tblKardMoviInst WHEN OLD.strSector = 'P'"
                               " BEGIN SELECT RAISE(ABORT, 'rechazo'); END"));
        }
        // Sector, consecutive and unit balance of each movement, ordered by row id. That order
        // does not depend on the renumbering, so lists taken before and after a run can be
        // compared line by line.
        auto saldos = [] {
            QStringList l;
            for (const Fila& f : gConexion.consultar(QStringLiteral(
                     "SELECT strSector, lngConsecutivo, lngSaldoUni FROM tblKardMoviInst ORDER BY lngIdMovimiento")))
                l.append(QStringLiteral("%1 %2 %3")
                             .arg(f.texto(u"strSector"))
                             .arg(f.entero(u"lngConsecutivo"))
                             .arg(f.real(u"lngSaldoUni")));
            return l;
        };
        const QStringList antes = saldos();
        MensajesGuionados m;
        frmRecalcularKardex w;
        QVERIFY(elegir(w.cmbDepto, QStringLiteral("ANTIOQUIA")));
        QVERIFY(elegir(w.cmbMpio, QStringLiteral("MEDELLIN")));
        QVERIFY(elegir(w.cmbIps, QStringLiteral("HOSPITAL UNO")));
        // An ordinary user's actions are logged (a super user's are not).
        const bool superUsuario = gSuperUsuario;
        // Set just around the click. It is put back before the comparisons, because a failed one
        // returns from the test immediately.
        gSuperUsuario = false;
        gNombreUsuario = QStringLiteral("PRUEBA");
        m.responder(Respuesta::Si);
        clic(w.cmdIniciar);
        gSuperUsuario = superUsuario;
        // The trailing space belongs to the stored description; the query compares for equality
        // and would count 0 without it.
        const QVariantList log{QStringLiteral("RECALCULÓ SALDOS KARDEX ")};
        if (falla) {
            // Also covers the official rows, whose new balances had been written before the error
            // and have to be undone.
            QCOMPARE(saldos(), antes);
            QCOMPARE(enteroK("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?", log), 0);
            QVERIFY(m.textos().last().contains(QStringLiteral("ModInsumos(Recalcular_MoviKardex)")));
            // The message of the first sector has to wait until both are finished; shown earlier,
            // it would announce work that was then undone.
            QVERIFY(!m.vio(QStringLiteral("Kardex OFICIAL Recalculado exitosamente ")));
        } else {
            // Balances run by consecutive while the list is in row id order: number 1 gives 10,
            // number 2 gives 10 - 3 = 7, number 3 gives 7 + 5 = 12. Sector P starts its own count
            // at 4.
            QCOMPARE(saldos(), (QStringList{"O 2 7", "O 1 10", "O 3 12", "P 1 4"}));
            QCOMPARE(enteroK("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?", log), 1);
            QCOMPARE(m.textos(), (QStringList{"Desea recalcular el Kardex Oficial y No oficial ?",
                                              "Kardex OFICIAL Recalculado exitosamente ",
                                              "Kardex NO OFICIAL Recalculado exitosamente "}));
            // Position 0 is the question, so the two closing messages are at 1 and 2.
            QCOMPARE(m.vistos().at(1).icono, Icono::Informacion);
            QCOMPARE(m.vistos().at(2).icono, Icono::Informacion);
        }
        // Outside the branches on purpose: the bar and the cursor must be back to normal after a
        // failed run too.
        QVERIFY(w.ProgressBar1->isHidden());
        // The wait cursor went with the run.
        QVERIFY(!QApplication::overrideCursor());
    }

    // A bound user finds the place and institution preset and locked, and runs at once.
    void recalcularVinculado()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(datosKardex() && movimientosL1());
        // Set before the window is built, because the constructor reads it to preset and lock the
        // lists. It is cleared right afterwards, so the run works from what the constructor left
        // in the window.
        gCodIPSUsuario = kIps;
        MensajesGuionados m;
        frmRecalcularKardex w;
        gCodIPSUsuario.clear();
        // Needed for the shortcut further down, which reaches just an active window.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.cmbIps->currentText(), QStringLiteral("HOSPITAL UNO"));
        for (QComboBox* l : {w.cmbPais, w.cmbDepto, w.cmbMpio, w.cmbIps})
            QVERIFY(!l->isEnabled());
        clic(w.optInsumoB);
        clic(w.optSectorO);
        QVERIFY(elegir(w.cmbInsumos, QStringLiteral("TRIPLE VIRAL")));
        // B1 has one official lot here, L1. It is left unchosen, which is why the closing message
        // names the product but no lot.
        QCOMPARE(w.cmbLote->count(), 1);
        m.responder(Respuesta::Si);
        atajo(&w, Qt::Key_I);
        QCOMPARE(m.textos(), (QStringList{"Desea recalcular el Kardex Oficial ?",
                                          "Kardex OFICIAL de TRIPLE VIRAL Recalculado exitosamente "}));
    }
};

// Q_OBJECT is used in a class defined in this source file, so the generated .moc has to be
// included at the end, after the class; without it the test does not link.
QTEST_MAIN(TstFrmMovimientosLote)
#include "tst_frmMovimientosLote.moc"
