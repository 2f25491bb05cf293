// The code/name/yes-no window driven end to end on both engines.
#include "DescriptoresCatalogos.h"
#include "FixturaCatalogos.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Reads the header texts from left to right. Each column must have a header item:
// horizontalHeaderItem() returns null for a column without one, and text() would be called on it.
QStringList titulos(const QTableWidget* g)
{
    QStringList r;
    for (int i = 0; i < g->columnCount(); ++i)
        r.append(g->horizontalHeaderItem(i)->text());
    return r;
}
}  // namespace

// Both tests open an engine, build the window from its menu option, work its controls and then
// compare the messages, the grid and the table. The window is a local of the test, so it is
// destroyed before cleanup() closes the shared connection.
class TstTablasSN : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { reiniciarTodo(); }
    // Qt Test runs this after each data row, even when a failed check has left the test early, so
    // the next engine does not inherit an open connection.
    void cleanup() { gConexion.cerrar(); }

    // Qt Test pairs a data function with its test by name, so this must keep the test's name plus
    // _data.
    void biologicos_data() { VK_DATOS_MOTORES(); }
    void biologicos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(derechos("mnuBiol", true, true, true));
        // Declared before the window so that it is destroyed after it and still there for whatever
        // the window shows.
        MensajesGuionados m;
        auto w = crearVentanaCatalogo("mnuBiol");
        QVERIFY(w);
        w->show();
        QCOMPARE(w->objectName(), QStringLiteral("frmTablas_SN"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Biológicos (medicamentos)"));
        auto* grid = control<QTableWidget>(w.get(), "grdTablas");
        auto* txtCod = control<QLineEdit>(w.get(), "txtCod");
        auto* txtNom = control<QLineEdit>(w.get(), "txtNom");
        auto* si = control<QRadioButton>(w.get(), "optSi");
        auto* no = control<QRadioButton>(w.get(), "optNo");
        QCOMPARE(control<QGroupBox>(w.get(), "fraSN")->title(), QStringLiteral("Inyectable ?"));
        QCOMPARE(txtCod->maxLength(), 11);
        QCOMPARE(txtNom->maxLength(), 40);
        QCOMPARE(titulos(grid), (QStringList{"Código", "Nombre", "Inyectable ?"}));
        // Widths are lower bounds in twips, 1440 to the inch: 1200 twips are 80 pixels at 96 dots
        // per inch.
        QVERIFY(grid->columnWidth(0) >= twipsAPixeles(1200));
        QVERIFY(grid->columnWidth(1) >= twipsAPixeles(3000));
        QVERIFY(grid->columnWidth(2) >= twipsAPixeles(1000));
        auto* grabar = control<QPushButton>(w.get(), "cmdGrabar");
        auto* eliminar = control<QPushButton>(w.get(), "cmdEliminar");

        // "No" is the starting choice and a save returns to it, which is why B2 below is stored as
        // NO without touching the buttons.
        QVERIFY(no->isChecked());
        escribir(txtCod, "B1");
        escribir(txtNom, "pentavalente");
        si->setChecked(true);
        clic(grabar);
        QVERIFY(no->isChecked());
        escribir(txtCod, "B2");
        // The apostrophe would break a statement that pasted the name between quotes.
        escribir(txtNom, "BCG D'ORIGEN");
        clic(grabar);
        QCOMPARE(m.textos(), (QStringList{kExito, kExito}));
        // Rows come ordered by name, not by code or entry: B2 (BCG) stands before B1
        // (PENTAVALENTE), so the third column reads NO, SI.
        QCOMPARE(columna(grid, 1), (QStringList{"BCG D'ORIGEN", "PENTAVALENTE"}));
        QCOMPARE(columna(grid, 2), (QStringList{"NO", "SI"}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblBiologicos WHERE logInyectada = ?", {true}), 1);

        // The chosen row shows its yes/no; a change is written.
        grid->setCurrentCell(filaDe(grid, "B1"), 0);
        QVERIFY(si->isChecked());
        no->setChecked(true);
        m.limpiar();
        clic(grabar);
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblBiologicos WHERE logInyectada = ?", {true}), 0);
        QCOMPARE(columna(grid, 2), (QStringList{"NO", "NO"}));

        // A biological that holds a vaccine stays; another one goes.
        QVERIFY(vacuna("PEN", "PENTA"));
        // This row refers to B1 and is what makes the delete below fail.
        QVERIFY(fijar("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna) VALUES ('B1', 'PEN')"));
        grid->setCurrentCell(filaDe(grid, "B1"), 0);
        m.limpiar();
        // The answer must be queued before the click, because the question is asked while the
        // click is being handled.
        m.responder(Respuesta::Si);
        clic(eliminar);
        // The count is checked first so that index 1 exists. The question still comes before the
        // error, since the refusal appears only when the delete is tried.
        QCOMPARE(m.vistos().size(), 2);
        QCOMPARE(m.vistos()[0].texto, kPreguntaEliminar);
        QVERIFY2(m.vistos()[1].texto.startsWith("Ha ocurrido un Error en frmTablas_SN(cmdEliminar_Click)\n"),
                 qPrintable(m.vistos()[1].texto));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblBiologicos"), 2);
        grid->setCurrentCell(filaDe(grid, "B2"), 0);
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(eliminar);
        QCOMPARE(m.textos(), (QStringList{kPreguntaEliminar, kEliminado}));
        QCOMPARE(columna(grid, 0), QStringList{"B1"});
    }

    void ambitos_data() { VK_DATOS_MOTORES(); }
    void ambitos()
    {
        VK_ABRIR_MOTOR(bd);
        // No rights are granted in this test; the superuser flag stands in for them.
        gSuperUsuario = true;
        MensajesGuionados m;
        auto w = crearVentanaCatalogo("mnuAmbitos");
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Ambitos de realización de procedimientos"));
        QCOMPARE(control<QGroupBox>(w.get(), "fraSN")->title(), QStringLiteral("Predeterminado"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtCod")->maxLength(), 1);
        QCOMPARE(control<QLineEdit>(w.get(), "txtNom")->maxLength(), 50);
        auto* grid = control<QTableWidget>(w.get(), "grdTablas");
        // The table already holds one predetermined row before anything is typed.
        QCOMPARE(columna(grid, 1), QStringList{"AMBULATORIO"});
        grid->setCurrentCell(0, 0);
        QVERIFY(control<QRadioButton>(w.get(), "optSi")->isChecked());
        // A new setting, not predetermined.
        escribir(control<QLineEdit>(w.get(), "txtCod"), "2");
        escribir(control<QLineEdit>(w.get(), "txtNom"), "HOSPITALARIO");
        control<QRadioButton>(w.get(), "optNo")->setChecked(true);
        clic(control<QPushButton>(w.get(), "cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        // One row for each value shows that saving with "No" left the existing predetermined row
        // as it was.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblAmbitosProc WHERE logPredeterminado = ?", {false}), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblAmbitosProc WHERE logPredeterminado = ?", {true}), 1);
    }
};

QTEST_MAIN(TstTablasSN)
#include "tst_tablas_sn.moc"
