// The association window driven end to end on both engines: every association
// descriptor adds, refuses and removes pairs; the routes' default; the list filters
// of the syringes; the superuser's marks; the read-only vaccine pairs.
#include "ConsultaReporte.h"
#include "DescriptoresCatalogos.h"
#include "FixturaCatalogos.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmAsociacionTablas.h"
#include "reportes/VentanaReporte.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kPregunta = QStringLiteral("Esta seguro de eliminar esta asociación ?");

// One row in each table the association descriptors link (the second syringe
// and biological must stay out of their lists).
bool catalogos()
{
    // The codes and names are picked to tell cases apart: "ANTIPOLIO ORAL" has the later code B2
    // but the earlier name, so a list showing it first is ordered by name. B1 and J1 pass the
    // syringe window's filters, B2 and X1 don't. The chain stops at the first refused row.
    return fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol, logInyectada) VALUES (?, ?, ?)",
                 {"B1", "PENTAVALENTE", true}) &&
           fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol, logInyectada) VALUES (?, ?, ?)",
                 {"B2", "ANTIPOLIO ORAL", false}) &&
           vacuna("V1", "DPT") && vacuna("V2", "HEPATITIS B") &&
           fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, ?)",
                 {"J1", "JERINGA 0.5", "J"}) &&
           fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, ?)",
                 {"X1", "ALGODON", "B"}) &&
           fijar("INSERT INTO tblProcedimientos (strCodProc, strNomProc) VALUES ('P1', 'VACUNACION')") &&
           fijar("INSERT INTO tblDiagnosticos (strCodDiagnostico, strNomDiagnostico) VALUES ('D1', 'CONTROL')") &&
           fijar("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('01', 'INTRAMUSCULAR')") &&
           fijar("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('02', 'ORAL')") &&
           fijar("INSERT INTO tblSitios (strCodSitio, strNomSitio) VALUES ('S1', 'DELTOIDES')") &&
           fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'FIEBRE')");
}

// Owns the dialog through w; the other pointers refer to the dialog itself or to its controls and
// are valid only while w lives.
struct Asociacion {
    std::unique_ptr<QDialog> w;
    frmAsociacionTablas* v = nullptr;
    QComboBox* duena = nullptr;
    QComboBox* asociada = nullptr;
    QTableWidget* grid = nullptr;

    // When the option opens no association window, v and the control pointers stay null and
    // nothing is shown, so a test that may meet this checks v first. The parameter hides the
    // helper template of the same name, which is why the calls below are qualified.
    explicit Asociacion(const QString& control) : w(crearVentanaCatalogo(control))
    {
        v = qobject_cast<frmAsociacionTablas*>(w.get());
        if (!v)
            return;
        w->show();
        duena = vk::prueba::control<QComboBox>(w.get(), "cmbTabla1");
        asociada = vk::prueba::control<QComboBox>(w.get(), "cmbTabla2");
        grid = vk::prueba::control<QTableWidget>(w.get(), "grdAsociacion");
    }
    QPushButton* boton(const char* nombre) const
    {
        return vk::prueba::control<QPushButton>(w.get(), QString::fromLatin1(nombre));
    }
    // Reads whichever list it is handed, not just its own, so one instance can read the lists of
    // another window.
    QStringList textos(QComboBox* c) const
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r.append(c->itemText(i));
        return r;
    }
};

// Counts the whole link table and not one pair, so 0 or 1 also shows that no stray row was
// written. A failed query gives -1, which matches no expected count.
int pares(const DescriptorAsociacion& d)
{
    return contar("SELECT COUNT(*) FROM " + d.tablaRel);
}

}  // namespace

class TstAsociacion : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { reiniciarTodo(); }
    // Qt Test runs this after a failed check too, so the next row doesn't inherit an open
    // connection.
    void cleanup() { gConexion.cerrar(); }

    // Each association descriptor: missing choices, add, a repeated pair, remove.
    void cadaDescriptor_data()
    {
        // The rows are the product of both engines and the association descriptors, so a new
        // descriptor is tested without a change here. It does need rows for both its tables in
        // catalogos, or the check for filled lists fails.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("control");
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const EntradaCatalogo& e : descriptoresCatalogos())
                if (e.ventana == VentanaCatalogo::AsociacionTablas)
                    QTest::newRow(QByteArray(1, motor) + " " + e.control.toUtf8()) << motor << e.control;
    }
    void cadaDescriptor()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, control);
        gSuperUsuario = true;
        QVERIFY(catalogos());
        MensajesGuionados m;
        Asociacion a(control);
        QVERIFY(a.v);
        const DescriptorAsociacion& d = a.v->descriptor();
        QVERIFY(a.duena->count() > 0 && a.asociada->count() > 0);

        // The lists open filled but with nothing chosen. The owner is asked for first, so the
        // second message appears only once an owner is set.
        clic(a.boton("cmdIngresar"));
        QCOMPARE(m.textos(), QStringList{"debe seleccionar la " + d.titulo1});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        m.limpiar();
        a.duena->setCurrentIndex(0);
        clic(a.boton("cmdIngresar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el " + d.titulo2});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QCOMPARE(pares(d), 0);

        m.limpiar();
        // Taking the first owner and the last associated entry matters where both lists hold the
        // vaccines: the pair becomes DPT with HEPATITIS B and not a vaccine with itself.
        a.asociada->setCurrentIndex(a.asociada->count() - 1);
        clic(a.boton("cmdIngresar"));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        QCOMPARE(pares(d), 1);
        // Table and column names can't be bound, so they are put in the text from the descriptor,
        // while the two codes are bound. With the total of 1 above, this proves the single row is
        // the chosen pair.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                            .arg(d.tablaRel, d.campoRel1, d.campoRel2),
                        {a.duena->currentData(), a.asociada->currentData()}),
                 1);
        QCOMPARE(columna(a.grid, 0), QStringList{a.asociada->currentData().toString()});
        QCOMPARE(columna(a.grid, 1), QStringList{a.asociada->currentText()});

        // Both choices still stand, so the second click offers the same pair again; it must be
        // refused and the count stay at 1.
        clic(a.boton("cmdIngresar"));
        QCOMPARE(m.textos(), QStringList{"Esta asociación ya existe"});
        QCOMPARE(m.vistos()[0].titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(pares(d), 1);

        m.limpiar();
        // The grid has a row but none is current, since adding a pair doesn't select it, so the
        // delete asks for a choice.
        clic(a.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{"debe seleccionar la asociación que desea eliminar"});
        m.limpiar();
        a.grid->setCurrentCell(0, 0);
        // The answer is queued before the click because the question is asked and answered within
        // it.
        m.responder(Respuesta::Si);
        clic(a.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{kPregunta});
        QCOMPARE(m.vistos()[0].botones, Botones::SiNo);
        QCOMPARE(pares(d), 0);
        QCOMPARE(a.grid->rowCount(), 0);
        QCOMPARE(m.sinRespuesta(), QStringList());
    }

    // Routes of a biological: the lists, the grid per owner, the default route,
    // the Delete key, and the association in force while the window is open.
    void viasPorBiologico_data() { VK_DATOS_MOTORES(); }
    void viasPorBiologico()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(catalogos());
        // Runs as an ordinary profile with full rights, so the later loss of the delete right
        // takes effect; a superuser would not show it.
        QVERIFY(derechos("mnuViasV", true, true, true));
        MensajesGuionados m;
        {
            // The inner scope destroys this window before the rights change, so that the second
            // one is built under the new rights.
            Asociacion a("mnuViasV");
            // This global names the link table only while an association window is open; closing
            // must empty it, as checked at the end of the block.
            QCOMPARE(gAsoTablaRel, QStringLiteral("tblViasAplicacionVac"));
            QCOMPARE(a.w->windowTitle(), QStringLiteral("Asociación de Vías por Biológicos"));
            QCOMPARE(control<QLabel>(a.w.get(), "lblTitulo1")->text(), QStringLiteral("Biológico"));
            QCOMPARE(control<QLabel>(a.w.get(), "lblTitulo2")->text(), QStringLiteral("Vía"));
            QVERIFY(control<QLabel>(a.w.get(), "lblPredeterminar")->isVisible());
            QCOMPARE(control<QLabel>(a.w.get(), "lblPredeterminar")->text(),
                     QStringLiteral("Para predeterminar la via debe hacer doble click sobre la fila que la contiene"));
            QVERIFY(!control<QGroupBox>(a.w.get(), "fraResumenHistoria")->isVisible());
            QCOMPARE(a.textos(a.duena), (QStringList{"ANTIPOLIO ORAL", "PENTAVALENTE"}));
            QCOMPARE(a.textos(a.asociada), (QStringList{"INTRAMUSCULAR", "ORAL"}));

            QVERIFY(elegir(a.duena, "PENTAVALENTE"));
            // The routes are added with ORAL first, yet the grid must show INTRAMUSCULAR first, so
            // its order doesn't come from the order of entry.
            for (const char* via : {"ORAL", "INTRAMUSCULAR"}) {
                QVERIFY(elegir(a.asociada, via));
                clic(a.boton("cmdIngresar"));
            }
            QCOMPARE(columna(a.grid, 1), (QStringList{"INTRAMUSCULAR", "ORAL"}));
            // The column of the link table named after vaccines holds the biological.
            QCOMPARE(contar("SELECT COUNT(*) FROM tblViasAplicacionVac WHERE strCodVacuna = 'B1'"), 2);
            // Changing the owner must reload the grid: ANTIPOLIO ORAL has no routes and gives 0
            // rows, and going back brings the two routes again.
            QVERIFY(elegir(a.duena, "ANTIPOLIO ORAL"));
            QCOMPARE(a.grid->rowCount(), 0);
            QVERIFY(elegir(a.duena, "PENTAVALENTE"));

            // A double click makes the route the biological's default, replacing the former one.
            emit a.grid->cellDoubleClicked(filaDe(a.grid, "02"), 0);
            // This one lands on column 1 and the former on column 0, since the row and not the
            // cell decides the route.
            emit a.grid->cellDoubleClicked(filaDe(a.grid, "01"), 1);
            QCOMPARE(m.textos(), (QStringList{"Actualización exitosa", "Actualización exitosa"}));
            QCOMPARE(gConexion.escalar("SELECT strCodVia FROM tbl_Pred_ViasXBiol WHERE strCodBiol = 'B1'").toString(),
                     QStringLiteral("01"));
            // Two defaults were set but one row remains, with 01 in place of 02. The third column
            // then reads "SI" on the row of 01 and is empty on that of 02.
            QCOMPARE(contar("SELECT COUNT(*) FROM tbl_Pred_ViasXBiol"), 1);
            QCOMPARE(columna(a.grid, 2), (QStringList{"SI", ""}));

            // The Delete key removes the chosen route after the question; a "No" keeps it.
            m.limpiar();
            a.grid->setCurrentCell(filaDe(a.grid, "02"), 0);
            a.grid->setFocus();
            // The "No" must leave both links in place; the same key press with "Sí" then removes
            // 02 and leaves 01. The messages aren't cleared in between, so the question is
            // expected twice.
            m.responder(Respuesta::No);
            QTest::keyClick(a.grid, Qt::Key_Delete);
            QCOMPARE(contar("SELECT COUNT(*) FROM tblViasAplicacionVac"), 2);
            m.responder(Respuesta::Si);
            QTest::keyClick(a.grid, Qt::Key_Delete);
            QCOMPARE(m.textos(), (QStringList{kPregunta, kPregunta}));
            QCOMPARE(columna(a.grid, 0), QStringList{"01"});
            a.w->reject();
            QCOMPARE(gAsoTablaRel, QString());
        }
        // Without the delete right neither the button nor the key deletes.
        QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logEliminar = ?", {false}));
        m.limpiar();
        Asociacion a("mnuViasV");
        QVERIFY(!a.boton("cmdEliminar")->isEnabled());
        QVERIFY(elegir(a.duena, "PENTAVALENTE"));
        a.grid->setCurrentCell(0, 0);
        QTest::keyClick(a.grid, Qt::Key_Delete);
        // A disabled button can't be clicked, so the slot is called directly to show that it
        // checks the right itself. Not even the question may appear, and the link to 01 left by
        // the first window stays.
        a.v->cmdEliminar_Click();
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(contar("SELECT COUNT(*) FROM tblViasAplicacionVac"), 1);
    }

    // Sites of a route: a double click sets the route's default site.
    void sitiosPorVia_data() { VK_DATOS_MOTORES(); }
    void sitiosPorVia()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(catalogos());
        gSuperUsuario = true;
        MensajesGuionados m;
        Asociacion a("mnuSV");
        // The hint on setting a default stays hidden for this association, although the double
        // click below still works.
        QVERIFY(!control<QLabel>(a.w.get(), "lblPredeterminar")->isVisible());
        QVERIFY(elegir(a.duena, "ORAL"));
        QVERIFY(elegir(a.asociada, "DELTOIDES"));
        clic(a.boton("cmdIngresar"));
        // The signal is emitted directly, without a mouse event. ORAL has code 02, so the default
        // site S1 is stored under route 02.
        emit a.grid->cellDoubleClicked(0, 0);
        QCOMPARE(gConexion.escalar("SELECT strCodSitio FROM tbl_Pred_SitiosXVias WHERE strCodVia = '02'").toString(),
                 QStringLiteral("S1"));
        QCOMPARE(m.textos(), QStringList{"Actualización exitosa"});
    }

    // Syringes of a biological: only injectable biologicals and only syringes are offered.
    void jeringasPorBiologico_data() { VK_DATOS_MOTORES(); }
    void jeringasPorBiologico()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(catalogos());
        gSuperUsuario = true;
        Asociacion a("mnuAsoJerBiol");
        // B2 is left out because its logInyectada is false, and X1 because its type is "B" and not
        // "J", so each list keeps one entry.
        QCOMPARE(a.textos(a.duena), QStringList{"PENTAVALENTE"});
        QCOMPARE(a.textos(a.asociada), QStringList{"JERINGA 0.5"});
        // The routes test closes with reject and this one with accept; both must clear the link
        // table global.
        a.w->accept();
        QCOMPARE(gAsoTablaRel, QString());
        // The next association window lists every biological again.
        Asociacion b("mnuVacXBiol");
        // The instance a only lends its reader here; the list belongs to b. Both biologicals in it
        // show that the syringe filter didn't carry over.
        QCOMPARE(a.textos(b.duena), (QStringList{"ANTIPOLIO ORAL", "PENTAVALENTE"}));
    }

    // Vaccines of a biological: the superuser marks a link for the summaries and
    // the history; nobody else sees the marks.
    void marcasResumenHistoria_data() { VK_DATOS_MOTORES(); }
    void marcasResumenHistoria()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(catalogos());
        // The two marks start with opposite values, so a window that mixed up the two boxes would
        // fail the checks below.
        QVERIFY(fijar("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria) "
                      "VALUES ('B1', 'V1', ?, ?)",
                      {false, true}));
        // Even with every right granted to the profile, the frame must stay hidden: the superuser
        // flag alone decides.
        QVERIFY(derechos("mnuVacXBiol", true, true, true));
        {
            Asociacion a("mnuVacXBiol");
            QVERIFY(!control<QGroupBox>(a.w.get(), "fraResumenHistoria")->isVisible());
        }
        // Set after derechos, which turns the flag off, and before the next window is built.
        gSuperUsuario = true;
        MensajesGuionados m;
        Asociacion a("mnuVacXBiol");
        auto* marco = control<QGroupBox>(a.w.get(), "fraResumenHistoria");
        auto* resumen = control<QCheckBox>(a.w.get(), "chkResumen");
        auto* historia = control<QCheckBox>(a.w.get(), "chkHistoria");
        QVERIFY(marco->isVisible());
        QVERIFY(elegir(a.duena, "PENTAVALENTE"));
        // Choosing an owner isn't enough; the marks belong to one link, so the frame waits for a
        // current row in the grid.
        QVERIFY(!marco->isEnabled());
        a.grid->setCurrentCell(0, 0);
        QVERIFY(marco->isEnabled());
        QVERIFY(!resumen->isChecked());
        QVERIFY(historia->isChecked());
        // Each click saves at once, with no button pressed and no message. From false and true the
        // row becomes true and false, and as it is the table's only row, the query needs no
        // condition.
        resumen->click();
        historia->click();
        const auto f = gConexion.primeraFila("SELECT logResumen, logHistoria FROM tblVacunaXBiol");
        QVERIFY(f);
        QCOMPARE(f->logico(u"logResumen"), true);
        QCOMPARE(f->logico(u"logHistoria"), false);
        QVERIFY(m.vistos().isEmpty());
    }

    // Vaccine pairs opened from the vaccine window are read-only but for the
    // superuser, whatever the profile's rights; the superuser writes (destination, origin).
    void paresDeVacunas_data() { VK_DATOS_MOTORES(); }
    void paresDeVacunas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(catalogos());
        QVERIFY(derechos("mnuVacu", true, true, true));
        MensajesGuionados m;
        {
            Asociacion a("frmVacunas.cmdAsociacionVacs");
            // derechos doesn't set this global, so the value comes from opening the window: its
            // rights are those of the vaccine menu option.
            QCOMPARE(gOpcionMenu, QStringLiteral("mnuVacu"));
            QCOMPARE(a.w->windowTitle(), QStringLiteral("Vacunas Origen asociadas a las vacunas Destino"));
            QVERIFY(!a.boton("cmdIngresar")->isEnabled());
            QVERIFY(!a.boton("cmdEliminar")->isEnabled());
            QVERIFY(a.boton("cmdImprimir")->isEnabled());
            QVERIFY(elegir(a.duena, "DPT"));
            QVERIFY(elegir(a.asociada, "HEPATITIS B"));
            // Called directly because the button is disabled; with both vaccines chosen, only the
            // slot's own check keeps the table empty.
            a.v->cmdIngresar_Click();
            QCOMPARE(contar("SELECT COUNT(*) FROM tblVacXVac"), 0);
        }
        gSuperUsuario = true;
        // A new window is built after the flag is raised, and its add button is now enabled.
        Asociacion a("frmVacunas.cmdAsociacionVacs");
        QVERIFY(a.boton("cmdIngresar")->isEnabled());
        QVERIFY(elegir(a.duena, "DPT"));
        QVERIFY(elegir(a.asociada, "HEPATITIS B"));
        clic(a.boton("cmdIngresar"));
        // The owner list gives the destination and the associated list the origin, so DPT goes in
        // as V1 and HEPATITIS B as V2; swapped columns would count 0.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacXVac WHERE strCodVacDestino = 'V1' AND strCodVacOrigen = 'V2'"), 1);
        QVERIFY(m.vistos().isEmpty());
    }

    // The print fills the report control with the association's report.
    void imprimir()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(catalogos());
        // The pair gives the report a row to print; its origin, V2, is the "HEPATITIS B" looked
        // for in the text below.
        QVERIFY(fijar("INSERT INTO tblVacXVac (strCodVacDestino, strCodVacOrigen) VALUES ('V1', 'V2')"));
        gSuperUsuario = true;
        // Installed before the print, which draws its data from this source.
        instalarFuenteReportes();
        Asociacion a("frmVacunas.cmdAsociacionVacs");
        MensajesGuionados m;
        clic(a.boton("cmdImprimir"));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        ControlReporte& informe = a.v->informe();
        // Only the end of the path is compared, since the folder depends on where the test runs.
        QVERIFY(informe.archivo().endsWith("rpvacxvac.rpt"));
        QCOMPARE(informe.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(informe.propiedad(ControlReporte::kPropiedadEstadoVentana).toInt(), 2);
        QVERIFY(informe.texto().contains("HEPATITIS B"));
        // The report may have its own window, so it is closed here if there is one and doesn't
        // stay open after the test.
        if (informe.ventana())
            informe.ventana()->close();
    }
};

// Supplies main with a QApplication, which the widgets need. The class is declared in a .cpp with
// Q_OBJECT, so the moc file has to be included after it.
QTEST_MAIN(TstAsociacion)
#include "tst_asociacion.moc"
