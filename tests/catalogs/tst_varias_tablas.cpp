// The generic code/name window driven end to end, on both engines: add, change,
// delete, a delete refused while the row is in use, the Delete key and the rights,
// the syringes' filter, the zone of the locality types, numeric codes, the print
// and the producers' unique names.
#include "ConsultaReporte.h"
#include "DescriptoresCatalogos.h"
#include "FixturaCatalogos.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmLaboratorios.h"
#include "frmVarias_Tablas.h"
#include "reportes/VentanaReporte.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>

using namespace vk;
using namespace vk::prueba;

namespace {

// A catalogue window opened as its menu item opens it, shown, with its controls.
struct Ventana : CatalogoAbierto {
    // These stay null when the window could not be created, so a test can check w and grid before
    // using them.
    QTableWidget* grid = nullptr;
    QLineEdit* txtCod = nullptr;
    QLineEdit* txtNom = nullptr;

    // The defaults are the control names of the generic window; a window with other names passes
    // its own.
    explicit Ventana(const QString& opcion, const char* nombreGrid = "grdTablas", const char* cod = "txtCod",
                     const char* nom = "txtNom")
        : CatalogoAbierto(opcion)
    {
        if (!w)
            return;
        grid = control<QTableWidget>(w.get(), QString::fromLatin1(nombreGrid));
        txtCod = control<QLineEdit>(w.get(), QString::fromLatin1(cod));
        txtNom = control<QLineEdit>(w.get(), QString::fromLatin1(nom));
    }
    // Types both values and presses save without judging the outcome; the caller reads the
    // messages. Other controls, such as the zone of a locality type, are left as they are.
    void grabar(const QString& codigo, const QString& nombre) const
    {
        escribir(txtCod, codigo);
        escribir(txtNom, nombre);
        clic(boton("cmdGrabar"));
    }
    // Reports a code that is not listed and keeps the current selection, so a QVERIFY around the
    // call stops the test at the real cause. Moving to the row is what makes the window fill its
    // boxes.
    bool elegirFila(const QString& codigo) const
    {
        const int f = filaDe(grid, codigo);
        if (f < 0)
            return false;
        grid->setCurrentCell(f, 0);
        return true;
    }
};

}  // namespace

// Tests act through Ventana, compare the scripted messages, and then query the table to see what
// was really written. Data needed beforehand goes in by SQL, before the window opens when its grid
// must list it.
class TstVariasTablas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { reiniciarTodo(); }
    void cleanup() { gConexion.cerrar(); }

    void agregarCambiarEliminar_data() { VK_DATOS_MOTORES(); }
    void agregarCambiarEliminar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(derechos("mnuVa", true, true, true));
        MensajesGuionados m;
        Ventana v("mnuVa");
        QVERIFY(v.w && v.grid);
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Vías de aplicación"));
        QCOMPARE(v.grid->rowCount(), 0);

        // Add: typed letters become upper case.
        escribir(v.txtCod, "01");
        escribir(v.txtNom, "intramuscular");
        // Read before the save, so the change to upper case happens in the box and not only in the
        // table.
        QCOMPARE(v.txtNom->text(), QStringLiteral("INTRAMUSCULAR"));
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(m.vistos()[0].icono, Icono::Informacion);
        // Empty boxes after a save let the next record be typed at once.
        QCOMPARE(v.txtCod->text(), QString());
        QCOMPARE(v.txtNom->text(), QString());
        v.grabar("02", "D'ALEMAN");
        QCOMPARE(columna(v.grid, 0), (QStringList{"02", "01"}));  // ordered by name
        QCOMPARE(columna(v.grid, 1), (QStringList{"D'ALEMAN", "INTRAMUSCULAR"}));

        // Change the row chosen in the grid.
        QVERIFY(v.elegirFila("01"));
        QCOMPARE(v.txtCod->text(), QStringLiteral("01"));
        QCOMPARE(v.txtNom->text(), QStringLiteral("INTRAMUSCULAR"));
        // Only the name is retyped; the code comes from the chosen row and decides which record is
        // changed.
        escribir(v.txtNom, "INTRADERMICA");
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strNomVia FROM tblVias WHERE strCodVia = '01'").toString(),
                 QStringLiteral("INTRADERMICA"));
        // Still two rows, so the save updated 01 and did not add a record.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 2);

        // A typed code that exists is changed, not added again.
        m.limpiar();
        v.grabar("02", "D'ALEMAN ORAL");
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 2);

        // Delete: refused without a chosen row; a "No" keeps the row; "Si" deletes.
        m.limpiar();
        // The save before this one left no row chosen. The window must say so without asking for
        // confirmation first.
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el registro que desea eliminar"});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QVERIFY(v.elegirFila("02"));
        m.limpiar();
        m.responder(Respuesta::No);
        clic(v.boton("cmdEliminar"));
        // After a "No" the question is the only message: neither success nor error follows it.
        QCOMPARE(m.textos(), QStringList{kPreguntaEliminar});
        QCOMPARE(m.vistos()[0].botones, Botones::SiNo);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 2);
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{kPreguntaEliminar, kEliminado}));
        QCOMPARE(columna(v.grid, 0), QStringList{"01"});

        // A route still used by a biological is not deleted.
        QVERIFY(fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'PENTAVALENTE')"));
        // The link stores the biological's code B1 under strCodVacuna and points to route 01. This
        // reference is what makes the delete fail.
        QVERIFY(fijar("INSERT INTO tblViasAplicacionVac (strCodVacuna, strCodVia) VALUES ('B1', '01')"));
        QVERIFY(v.elegirFila("01"));
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        // The user is asked first and the refusal comes afterwards, when the delete is tried.
        // Checking the size first keeps index 1 valid.
        QCOMPARE(m.vistos().size(), 2);
        QVERIFY2(m.vistos()[1].texto.startsWith("Ha ocurrido un Error en frmVarias_Tablas(cmdEliminar_Click)\n"),
                 qPrintable(m.vistos()[1].texto));
        QCOMPARE(m.vistos()[1].icono, Icono::Critico);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 1);
        // The grid must still list the route after the failed delete, in step with the table.
        QCOMPARE(columna(v.grid, 0), QStringList{"01"});
        QCOMPARE(m.sinRespuesta(), QStringList());
    }

    void entradasIncompletas_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin codigo") << "" << "ORAL" << "Debe digitar el código";
        // Three spaces count as no name, so the window cannot merely test for an empty string.
        QTest::newRow("sin nombre") << "03" << "   " << "Debe digitar el nombre";
    }
    void entradasIncompletas()
    {
        // One engine is enough here: the input is refused before anything is written, as the final
        // count of 0 confirms.
        QVERIFY(bd.abrir(kMotorEscritorio));
        gSuperUsuario = true;
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        MensajesGuionados m;
        Ventana v("mnuVa");
        v.grabar(codigo, nombre);
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 0);
    }

    // Without a right the button is off and its action does nothing even when run;
    // the Delete key deletes only with the delete right.
    void derechosYTeclaSuprimir_data() { VK_DATOS_MOTORES(); }
    void derechosYTeclaSuprimir()
    {
        VK_ABRIR_MOTOR(bd);
        // Inserted by SQL since the rights granted next do not allow saving.
        QVERIFY(fijar("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('01', 'ORAL')"));
        QVERIFY(derechos("mnuVa", false, false, true));
        MensajesGuionados m;
        {
            // The inner block destroys this window before the rights change, so the second one
            // opens with the new rights.
            Ventana v("mnuVa");
            QVERIFY(!v.boton("cmdGrabar")->isEnabled());
            QVERIFY(!v.boton("cmdEliminar")->isEnabled());
            QVERIFY(v.boton("cmdImprimir")->isEnabled());
            escribir(v.txtCod, "02");
            escribir(v.txtNom, "NASAL");
            // The cast is unchecked and relies on this menu option opening a window derived from
            // VentanaCodigoNombre.
            auto* w = static_cast<VentanaCodigoNombre*>(v.w.get());
            // Called directly because a click on a disabled button would never reach it. This
            // shows that the action itself checks the right.
            w->cmdGrabar_Click();
            // A row has to be chosen first. Without one, the delete could be stopped for lack of a
            // selection and the test would prove nothing about the right.
            QVERIFY(v.elegirFila("01"));
            w->cmdEliminar_Click();
            v.grid->setFocus();
            QTest::keyClick(v.grid, Qt::Key_Delete);
            // Nothing is shown at all, not even the confirmation question, and row 01 is still
            // there.
            QVERIFY(m.vistos().isEmpty());
            QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 1);
        }
        // There is no WHERE clause, so the delete right is switched on in every row of the table.
        QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logEliminar = ?", {true}));
        Ventana v("mnuVa");
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
        QVERIFY(v.elegirFila("01"));
        // The answer is queued only now because the first half of the test must not ask anything.
        m.responder(Respuesta::Si);
        QTest::keyClick(v.grid, Qt::Key_Delete);
        QCOMPARE(m.textos(), (QStringList{kPreguntaEliminar, kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVias"), 0);
    }

    // The syringes share tblInsumos with other supplies: the window lists and
    // writes only type "J".
    void jeringas_data() { VK_DATOS_MOTORES(); }
    void jeringas()
    {
        VK_ABRIR_MOTOR(bd);
        gSuperUsuario = true;
        // This supply has type B and must stay out of the window's list.
        QVERIFY(fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, ?)",
                      {"BIO1", "OTRO INSUMO", "B"}));
        QVERIFY(fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, ?)",
                      {"JER1", "JERINGA 1 ML", "J"}));
        MensajesGuionados m;
        Ventana v("mnuJerin");
        QCOMPARE(v.txtCod->maxLength(), 11);
        QCOMPARE(v.txtNom->maxLength(), 40);
        QCOMPARE(columna(v.grid, 0), QStringList{"JER1"});
        v.grabar("JER2", "JERINGA 0.5 ML");
        QCOMPARE(m.textos(), QStringList{kExito});
        // The window has no box for the type, so it must write the J itself.
        QCOMPARE(gConexion.escalar("SELECT strTipoInsumo FROM tblInsumos WHERE strCodInsumo = 'JER2'").toString(),
                 QStringLiteral("J"));
        // The order is by name: "JERINGA 0.5 ML" sorts before "JERINGA 1 ML", which puts JER2
        // ahead of JER1.
        QCOMPARE(columna(v.grid, 0), (QStringList{"JER2", "JER1"}));
        // The code of another supply is neither found nor overwritten here.
        m.limpiar();
        // BIO1 exists with type B, outside this window's filter. The save must end in an error,
        // since treating the code as found would rename another kind of supply.
        v.grabar("BIO1", "JERINGA NUEVA");
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.vistos()[0].texto.startsWith("Ha ocurrido un Error en frmVarias_Tablas(cmdGrabar_Click)"));
        QCOMPARE(gConexion.escalar("SELECT strNomInsumo FROM tblInsumos WHERE strCodInsumo = 'BIO1'").toString(),
                 QStringLiteral("OTRO INSUMO"));
    }

    // The locality types carry their zone.
    void tiposLocalidad_data() { VK_DATOS_MOTORES(); }
    void tiposLocalidad()
    {
        VK_ABRIR_MOTOR(bd);
        gSuperUsuario = true;
        MensajesGuionados m;
        Ventana v("mnuTiposLocali");
        auto* zona = vk::prueba::control<QGroupBox>(v.w.get(), "fraZona");
        auto* rural = vk::prueba::control<QRadioButton>(v.w.get(), "optRural");
        auto* urbana = vk::prueba::control<QRadioButton>(v.w.get(), "optUrbana");
        // isVisible() is true only when the parents are shown too, so the window must already be
        // on screen.
        QVERIFY(zona->isVisible());
        QVERIFY(!v.boton("cmdMapa")->isVisible());
        // No zone is chosen yet and the save is refused. The code and name remain, so the next
        // click completes the same record.
        v.grabar("C", "CORREGIMIENTO");
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la zona"});
        m.limpiar();
        rural->setChecked(true);
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strZona FROM TblTipolocalidad WHERE strCodTipolocal = 'C'").toString(),
                 QStringLiteral("R"));
        // Neither button is left on after a save, so each new type needs a zone chosen on purpose.
        QVERIFY(!rural->isChecked() && !urbana->isChecked());
        // Type B is already in the table with an urban zone; C was saved above as rural. Moving
        // between them must switch the buttons.
        QVERIFY(v.elegirFila("B"));
        QVERIFY(urbana->isChecked());
        QVERIFY(v.elegirFila("C"));
        QVERIFY(rural->isChecked());
    }

    // A numeric code column takes digits only and is stored as a number.
    void codigoNumerico_data() { VK_DATOS_MOTORES(); }
    void codigoNumerico()
    {
        VK_ABRIR_MOTOR(bd);
        gSuperUsuario = true;
        MensajesGuionados m;
        Ventana v("mnuEtnias");
        QCOMPARE(v.txtCod->maxLength(), 2);
        QCOMPARE(v.txtNom->maxLength(), 100);
        // The letter is dropped and the digit kept: "A7" leaves "7" in the box.
        escribir(v.txtCod, "A7");
        QCOMPARE(v.txtCod->text(), QStringLiteral("7"));
        escribir(v.txtNom, "INDIGENA");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        // The code is bound as the integer 7, not as text, to match the numeric column.
        QCOMPARE(gConexion.escalar("SELECT strNomEtnia FROM tblEtnias WHERE strCodEtnia = ?", {7}).toString(),
                 QStringLiteral("INDIGENA"));
        // Leaving the code box finds a stored code.
        escribir(v.txtCod, "6");
        // The line edit sends this signal on Enter or when it loses focus. It is sent by hand here
        // to run the lookup without moving the focus.
        emit v.txtCod->editingFinished();
        QCOMPARE(v.txtNom->text(), QStringLiteral("OTRAS ETNIAS"));
        QVERIFY(static_cast<VentanaCodigoNombre*>(v.w.get())->registroExiste());
        // Typing another code must drop the found state at once, without leaving the box;
        // otherwise the save could take 8 for the record of 6.
        escribir(v.txtCod, "8");
        QVERIFY(!static_cast<VentanaCodigoNombre*>(v.w.get())->registroExiste());
    }

    // The print fills the report control and the report lists the table.
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir()
    {
        VK_ABRIR_MOTOR(bd);
        gSuperUsuario = true;
        // A marker text that is checked again below, to show that the report control received this
        // global.
        gCadenaConexion = QStringLiteral("VAKELOR PRUEBA");
        instalarFuenteReportes();
        // The doubled quote is SQL for a single apostrophe, so the stored name is D'ALEMAN.
        QVERIFY(fijar("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('01', 'D''ALEMAN')"));
        MensajesGuionados m;
        Ventana v("mnuVa");
        clic(v.boton("cmdImprimir"));
        // Printing should show no message. If it does, the joined texts appear in the test output
        // as the reason.
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        // A reference to the window's own report control, so v must stay alive while it is used.
        auto& informe = static_cast<VentanaCodigoNombre*>(v.w.get())->informe();
        QVERIFY(informe.archivo().endsWith("rpvias.rpt"));
        QCOMPARE(informe.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(informe.cadenaConexion(), QStringLiteral("VAKELOR PRUEBA"));
        QCOMPARE(informe.propiedad(ControlReporte::kPropiedadEstadoVentana).toInt(), 2);
        // An empty selection formula means that the report is not narrowed to some of the rows.
        QVERIFY(informe.formulaSeleccion().isEmpty());
        QVERIFY(informe.texto().contains("D'ALEMAN"));
        // The viewer may not exist, so it is checked before being closed.
        if (informe.ventana())
            informe.ventana()->close();
    }

    // "&Mapa" is offered for the countries only; without the picture it says so.
    void mapa()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        gSuperUsuario = true;
        // a picture folder without the countries' picture (the program ships one)
        QTemporaryDir sinMapas;
        // The old value is read before it is replaced, so that it can be put back at the end.
        const QByteArray recursos = qgetenv("VAKELOR_RESOURCE_DIR");
        qputenv("VAKELOR_RESOURCE_DIR", sinMapas.path().toLocal8Bit());
        // Restores the variable from a destructor, because a failed check returns from the test
        // early and would skip a plain call at the end. It is declared after the folder and so
        // runs before the folder is deleted.
        struct Restaurar {
            QByteArray valor;
            ~Restaurar() { qputenv("VAKELOR_RESOURCE_DIR", valor); }
        } restaurar{recursos};
        MensajesGuionados m;
        Ventana v("mnuPaises");
        QVERIFY(v.boton("cmdMapa")->isVisible());
        QCOMPARE(v.txtCod->maxLength(), 3);
        bool abierto = false;
        // The opener is replaced by one that only notes it was called. It holds a reference to the
        // local flag, so it must be removed before the test returns; no check that could return
        // early stands between setting and removing it.
        frmVarias_Tablas::establecerAbridorMapaPais([&](QWidget*, const QString&, const QString&, const QString&) {
            abierto = true;
        });
        clic(v.boton("cmdMapa"));
        frmVarias_Tablas::establecerAbridorMapaPais({});
        // The leading space belongs to the message and is compared too.
        QCOMPARE(m.textos(), QStringList{" Este Pais no tiene Mapa asociado"});
        QVERIFY(!abierto);
    }

    // Producers: two may not share a name (the kardex finds a code by its name).
    void laboratorios_data() { VK_DATOS_MOTORES(); }
    void laboratorios()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(derechos("mnuLab", true, true, true));
        MensajesGuionados m;
        // Another window class, as its object name shows, but its controls have the default names,
        // so Ventana needs no extra arguments.
        Ventana v("mnuLab");
        QCOMPARE(v.w->objectName(), QStringLiteral("frmLaboratorios"));
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Casas productoras"));
        QCOMPARE(v.txtCod->maxLength(), 15);
        QCOMPARE(v.txtNom->maxLength(), 50);
        v.grabar("LAB1", "SANOFI'S");
        v.grabar("LAB2", "SERUM");
        QCOMPARE(m.textos(), (QStringList{kExito, kExito}));
        m.limpiar();
        // LAB2 tries to take the name of LAB1. The message gives the code of the producer that
        // holds the name, and LAB2 must keep SERUM.
        v.grabar("LAB2", "SANOFI'S");
        QCOMPARE(m.textos(), QStringList{"Ya existe una casa productora con ese nombre (código LAB1)"});
        QCOMPARE(gConexion.escalar("SELECT strNomLab FROM tblLaboratorios WHERE strCodLab = 'LAB2'").toString(),
                 QStringLiteral("SERUM"));
        // Its own name again is no conflict.
        m.limpiar();
        // The search for a repeated name has to leave out the record being saved, or a producer
        // could never be saved again unchanged.
        v.grabar("LAB1", "SANOFI'S");
        QCOMPARE(m.textos(), QStringList{kExito});
        QVERIFY(v.elegirFila("LAB2"));
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        // Only the chosen producer is gone; the one it clashed with stays.
        QCOMPARE(columna(v.grid, 0), QStringList{"LAB1"});
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstVariasTablas)
#include "tst_varias_tablas.moc"
