// The vaccinators window on both engines: vaccinators per institution, the
// load-time repair of missing job titles and education types, the rights of the
// vaccinators' option whichever window opens it, nothing looked up or deleted
// without an institution shown, a bound user's fixed institution, and the print.
#include "ConsultaReporte.h"
#include "FixturaGeografia.h"
#include "MensajesGuionados.h"
#include "frmVacunadores.h"
#include "reportes/VentanaReporte.h"

using namespace vk;
using namespace vk::prueba;

namespace {

// Builds, shows and drives one window by its controls' object names. A test must set the globals,
// rights and rows it wants before declaring a Ventana, because loading happens in the constructor.
// The tests declare it after MensajesGuionados, so it is destroyed first and the scripted messages
// outlive the window.
struct Ventana {
    std::unique_ptr<frmVacunadores> w;
    QTableWidget* grid = nullptr;
    Ventana() : w(std::make_unique<frmVacunadores>())
    {
        w->show();
        w->activateWindow();
        // Typed keys need an active window. A failed activation only warns, so the test goes on
        // and a later check may fail because of it.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
        grid = control<QTableWidget>(w.get(), "grdVacunadores");
    }
    QLineEdit* caja(const char* n) const { return control<QLineEdit>(w.get(), QLatin1String(n)); }
    QComboBox* lista(const char* n) const { return control<QComboBox>(w.get(), QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    // Goes from department to municipality to institution, since choosing a place empties the
    // institution below it. The && stops at the first list that lacks the name.
    bool institucion(const QString& nombre) const
    {
        return elegirConTeclado(lista("cmbDeptos"), "ANTIOQUIA") && elegirConTeclado(lista("cmbMpios"), "MEDELLIN") &&
               elegirConTeclado(lista("cmbIPS"), nombre);
    }
    void grabar(const QString& c, const QString& n) const
    {
        escribir(caja("txtCodVacunador"), c);
        // Tab leaves the code box, which triggers the lookup of a stored code. The name is typed
        // afterwards because a code that is found fills the name box itself.
        QTest::keyClick(caja("txtCodVacunador"), Qt::Key_Tab);
        escribir(caja("txtNomVacunador"), n);
        elegirConTeclado(lista("cmbCargos"), "AUXILIAR");
        elegirConTeclado(lista("cmbTiposEdu"), "TECNICO");
        clic(boton("cmdGrabar"));
    }
    // Clicks the centre of the row's first cell, in viewport coordinates, as a user would. It
    // returns false when the code is not listed or the click did not make that row current.
    bool elegirFila(const QString& codigo) const
    {
        const int f = filaDe(grid, codigo);
        if (f < 0)
            return false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(f, 0)).center());
        return grid->currentRow() == f;
    }
};

bool catalogos()
{
    return fijar("INSERT INTO tblCargosPersonalVac (strCodCargo, strNomCargo) VALUES ('1', 'AUXILIAR')") &&
           fijar("INSERT INTO tblTiposEducacion (strCodTipoEdu, strNomTipoEdu) VALUES ('1', 'TECNICO')");
}

}  // namespace

// The private slots are the tests, and a slot ending in _data supplies the rows for the one it is
// named after. All of them share bd, so each test opens its own database through it.
class TstVacunadores : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // QtTest runs this before each data row as well as each plain test, so the country globals are
    // set again every time.
    void init()
    {
        reiniciarTodo();
        gCodPais = QStringLiteral("057");
        gNomPais = QStringLiteral("COLOMBIA");
    }
    // Runs even when a QVERIFY has left the test early, so the connection does not stay open for
    // the next row.
    void cleanup() { gConexion.cerrar(); }

    void por_institucion_data() { VK_DATOS_MOTORES(); }
    void por_institucion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugaresDePrueba());
        QVERIFY(catalogos());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        QVERIFY(prestador("050010000046", "CLINICA"));
        // Stored without job title or education type: repaired when the window opens.
        QVERIFY(fijar("INSERT INTO tblVacunadores (strCodPrestador, strCodVacunador, strNomVacunador, strCodCargo, "
                      "strCodTipoEdu) VALUES ('050010000046', '77', 'PEDRO', '', NULL)"));
        // The vaccination window opens it under its own option: the vaccinators' rights hold.
        QVERIFY(derechos("mnuVacunadores", true, true, true));
        // The option in force differs from the one granted above. Enabled buttons therefore show
        // that the rights are read from mnuVacunadores.
        gOpcionMenu = QStringLiteral("mnuUsu");
        gCodIPSVacunador = QStringLiteral("050010000046");  // left by an earlier opening
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Actualización de vacunadores"));
        QVERIFY(v.boton("cmdGrabar")->isEnabled() && v.boton("cmdEliminar")->isEnabled());
        // The empty job title became 000 and the NULL education type 0000, so both kinds of
        // missing value are covered.
        QCOMPARE(gConexion.escalar("SELECT strCodCargo FROM tblVacunadores WHERE strCodVacunador = '77'").toString(),
                 QStringLiteral("000"));
        QCOMPARE(gConexion.escalar("SELECT strCodTipoEdu FROM tblVacunadores WHERE strCodVacunador = '77'").toString(),
                 QStringLiteral("0000"));
        // No institution shown: a stored code is neither found nor deleted.
        QCOMPARE(gCodIPSVacunador, QString());
        // Code 77 does exist, under the institution left in gCodIPSVacunador. If that old value
        // had survived the opening, Tab would bring up PEDRO.
        escribir(v.caja("txtCodVacunador"), "77");
        QTest::keyClick(v.caja("txtCodVacunador"), Qt::Key_Tab);
        QCOMPARE(v.caja("txtNomVacunador")->text(), QString());
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el vacunador que desea eliminar"});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores"), 1);
        m.limpiar();

        QVERIFY(v.institucion("HOSPITAL"));
        QCOMPARE(gCodIPSVacunador, QStringLiteral("050010000045"));
        QCOMPARE(v.grid->rowCount(), 0);
        // The raw name checks the clean-up on saving: the bar and the comma go, the spaces stay
        // and the letters become capitals, giving ANA RUIZ M.
        v.grabar("77", "ana| ruiz, m");
        QCOMPARE(m.textos(), QStringList{kExito});
        // Two rows now hold code 77, one per institution: a code is unique only within its
        // institution.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores WHERE strCodVacunador = '77'"), 2);
        QCOMPARE(gConexion.escalar("SELECT strNomVacunador FROM tblVacunadores WHERE strCodPrestador = '050010000045'")
                     .toString(),
                 QStringLiteral("ANA RUIZ M"));
        QCOMPARE(columna(v.grid, 2), QStringList{"AUXILIAR"});
        // A stored code is found with its lists; saving it changes it.
        escribir(v.caja("txtCodVacunador"), "77");
        QTest::keyClick(v.caja("txtCodVacunador"), Qt::Key_Tab);
        QCOMPARE(v.caja("txtNomVacunador")->text(), QStringLiteral("ANA RUIZ M"));
        QCOMPARE(v.lista("cmbTiposEdu")->currentText(), QStringLiteral("TECNICO"));
        escribir(v.caja("txtNomVacunador"), "ANA RUIZ");
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kExito});
        // An update by code alone would also have renamed PEDRO's row and counted 2.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores WHERE strNomVacunador = 'ANA RUIZ'"), 1);
        // The other institution's vaccinator is listed with its repaired catalogue names.
        QVERIFY(elegirConTeclado(v.lista("cmbIPS"), "CLINICA"));
        QCOMPARE(columna(v.grid, 1), QStringList{"PEDRO"});
        QCOMPARE(columna(v.grid, 2), QStringList{"SIN DATO"});
        // Choosing another place empties the institution shown and its vaccinators.
        QVERIFY(elegirConTeclado(v.lista("cmbDeptos"), "ANTIOQUIA"));
        // ANTIOQUIA was already the department, so picking the same one again is enough to empty
        // what depends on it.
        QCOMPARE(gCodIPSVacunador, QString());
        QCOMPARE(v.grid->rowCount(), 0);
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el municipio"});
        // Delete: the grid's row, after the question.
        QVERIFY(v.institucion("HOSPITAL"));
        QVERIFY(v.elegirFila("77"));
        m.limpiar();
        // The answer is queued first because the question appears while the key press is still
        // being handled.
        m.responder(Respuesta::Si);
        QTest::keyClick(v.grid, Qt::Key_Delete);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m.textos(), (QStringList{"¿ Está seguro de eliminar este vacunador ?", kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores WHERE strCodPrestador = '050010000045'"), 0);
        // The remaining row is the other institution's 77, so the delete goes by institution and
        // code together.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores"), 1);
    }

    // The save's checks in order.
    void comprobaciones_data()
    {
        // paso is the position of the check expected to fail; everything asked for before it gets
        // filled in.
        QTest::addColumn<int>("paso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("municipio") << 1 << "Debe seleccionar el municipio";
        QTest::newRow("prestadora") << 2 << "Debe seleccionar la prestadora";
        QTest::newRow("código") << 3 << "Debe suministrar el codigo del vacunador";
        QTest::newRow("nombre") << 4 << "Debe suministrar el nombre del vacunador";
        QTest::newRow("cargo") << 5 << "Debe seleccionar el cargo";
        QTest::newRow("educación") << 6 << "Debe seleccionar el tipo de educación";
    }
    // With paso 4, for example, the municipality, the institution and code 1 are filled in and the
    // name stays empty, so the name's message is expected. The education type is never chosen,
    // which is what paso 6 relies on.
    void comprobaciones()
    {
        QFETCH(int, paso);
        QFETCH(QString, mensaje);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(catalogos());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        gSuperUsuario = true;
        MensajesGuionados m;
        Ventana v;
        QVERIFY(elegirConTeclado(v.lista("cmbDeptos"), "ANTIOQUIA"));
        if (paso > 1)
            QVERIFY(elegirConTeclado(v.lista("cmbMpios"), "MEDELLIN"));
        if (paso > 2)
            QVERIFY(elegirConTeclado(v.lista("cmbIPS"), "HOSPITAL"));
        if (paso > 3)
            escribir(v.caja("txtCodVacunador"), "1");
        if (paso > 4)
            escribir(v.caja("txtNomVacunador"), "X");
        if (paso > 5)
            QVERIFY(elegirConTeclado(v.lista("cmbCargos"), "AUXILIAR"));
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        // Comparing the whole list also proves that the save stops at its first failed check
        // instead of reporting several.
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores"), 0);
    }

    // A bound user: the four lists fixed on his institution, its vaccinators shown;
    // the print selects it.
    void usuario_ligado()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(catalogos());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        QVERIFY(fijar("INSERT INTO tblVacunadores (strCodPrestador, strCodVacunador, strNomVacunador, strCodCargo, "
                      "strCodTipoEdu) VALUES ('050010000045', '5', 'LUZ', '1', '1')"));
        gSuperUsuario = true;
        // Must be set before the window is built, since the lists are expected to be fixed as soon
        // as it opens.
        gCodIPSUsuario = QStringLiteral("050010000045");
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        for (const char* l : {"cmbPaises", "cmbDeptos", "cmbMpios", "cmbIPS"})
            QVERIFY2(!v.lista(l)->isEnabled(), l);
        QCOMPARE(v.lista("cmbIPS")->currentText(), QStringLiteral("HOSPITAL"));
        QCOMPARE(columna(v.grid, 1), QStringList{"LUZ"});
        clic(v.boton("cmdImprimir"));
        // The replace evens out the spacing after the equals sign, so either way of writing the
        // formula matches.
        QCOMPARE(v.w->informe().formulaSeleccion().replace("= '", "='"),
                 QStringLiteral("{tblPrestador.strCodPais} ='057' AND {tblPrestador.strCodDepto} ='05' AND "
                                "{tblPrestador.strCodMpio} ='001' AND {tblVacunadores.strCodPrestador} ='050010000045'"));
        QVERIFY(v.w->informe().archivo().endsWith("rpVacunadores.rpt"));
        QVERIFY(v.w->informe().texto().contains("LUZ"));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        // Any message at all fails the test, and its text is printed as the reason.
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
    }
};

// Supplies main with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstVacunadores)
#include "tst_frmVacunadores.moc"
