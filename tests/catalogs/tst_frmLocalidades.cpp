// The localities window on both engines: codes stored as typed, the name rule for
// new localities, the type stored by name, the delete refused while the locality
// has areas, a choice higher up empties what stood below, the print's selection
// and the "&Mapa" picture and caption by the locality's type.
#include "ConsultaReporte.h"
#include "FixturaGeografia.h"
#include "MapasGeografia.h"
#include "MensajesGuionados.h"
#include "frmLocalidades.h"
#include "reportes/VentanaReporte.h"

using namespace vk;
using namespace vk::prueba;

namespace {

// Drives the localities window with keys and clicks as a user would, then checks the widgets, the
// messages shown and the rows read back through gConexion. A Ventana owns one open window and
// keeps raw pointers to its controls, so these are valid only while it lives. Each test opens the
// database, adds its places, creates the message script and then builds the window, and that order
// has to stay. The chosen place also travels in globals such as gMapaCodMpio and gCodLocali, so
// the tests compare them next to the widgets, and init() resets the state before each row.
struct Ventana {
    std::unique_ptr<frmLocalidades> w;
    QTableWidget* grid = nullptr;
    QLineEdit* txtCod = nullptr;
    QLineEdit* txtNom = nullptr;
    QComboBox* cmbTipos = nullptr;
    Ventana() : w(std::make_unique<frmLocalidades>())
    {
        // The window must be active and not just visible: QApplication::focusWidget() gives null
        // while no widget of the application has the focus, and the focus checks compare against
        // it. A window that does not activate in time is only logged, and the constructor goes on.
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
        // The controls are asked for by name, so a control renamed in the window has to be renamed
        // here too.
        grid = control<QTableWidget>(w.get(), "grdLocali");
        txtCod = control<QLineEdit>(w.get(), "txtCodLocali");
        txtNom = control<QLineEdit>(w.get(), "txtNomLocali");
        cmbTipos = control<QComboBox>(w.get(), "cmbTiposLocali");
    }
    QComboBox* lista(const char* n) const { return control<QComboBox>(w.get(), QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    // Chooses one name per list from the country down, in the order of listas: two names choose
    // the country and the region and leave the rest alone. An empty list chooses nothing and
    // returns true. It stops with false at the first name that cannot be chosen, and nombres may
    // hold at most five names, one per entry of listas.
    bool bajar(const QStringList& nombres) const
    {
        static const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg", "cmbMpios"};
        for (int i = 0; i < nombres.size(); ++i)
            if (!elegirConTeclado(lista(listas[i]), nombres[i]))
                return false;
        return true;
    }
    // Fills in the form and presses the save button without judging the outcome; callers read it
    // from the messages and the tables. An empty tipo leaves the type list as it stands, so it
    // means "no type" only when the list is already empty.
    void grabar(const QString& c, const QString& n, const QString& tipo) const
    {
        escribir(txtCod, c);
        escribir(txtNom, n);
        if (!tipo.isEmpty())
            elegirConTeclado(cmbTipos, tipo);
        clic(boton("cmdGrabar"));
    }
    // Chooses a row with a real click, so the window reacts as it does to a user. visualRect()
    // gives viewport coordinates, hence the click on the viewport and not on the grid itself.
    // False means that the code is not listed or that the click did not make its row current.
    bool elegirFila(const QString& codigo) const
    {
        const int f = filaDe(grid, codigo);
        if (f < 0)
            return false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(f, 0)).center());
        return grid->currentRow() == f;
    }
};

// One name per list in the order bajar() walks them, so a prefix of this list stops at a higher
// level.
const QStringList kMedellin{"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA", "MEDELLIN"};

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows of the
// slot it is named after. The fixture bd lasts for the whole run, while each test opens it anew.
class TstLocalidades : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Runs before each data row, not just once per test. The window is built directly here and not
    // through a menu option, so the option name has to be set by hand.
    void init()
    {
        reiniciarTodo();
        gSuperUsuario = true;
        gOpcionMenu = QStringLiteral("mnuLocali");
    }
    // Runs after a failed test as well. The test's own window is a local and already destroyed by
    // then, so the connection is closed only once no window uses it.
    void cleanup() { gConexion.cerrar(); }

    void grabar_eliminar_data() { VK_DATOS_MOTORES(); }
    // One long sequence: each step relies on the rows and the emptied controls left by the one
    // before, so steps cannot be moved freely. Locality "1" is created, renamed and deleted, while
    // "0001" is there from the start and survives.
    void grabar_eliminar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugaresDePrueba());
        // Declared before the window and therefore destroyed after it, so the script outlives
        // whatever the window does while closing.
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Localidades"));
        QVERIFY(v.bajar(kMedellin));
        QCOMPARE(columna(v.grid, 1), QStringList{"CENTRO"});
        QCOMPARE(columna(v.grid, 2), QStringList{"BARRIO"});

        // "1" stays "1"; "0001" is the existing CENTRO; names lose "|" and ",".
        v.grabar("1", "la|s, flores", "VEREDA");
        QCOMPARE(m.textos(), QStringList{kExito});
        // The name typed as "la|s, flores" loses "|" and "," and is put in capitals, which gives
        // "LAS FLORES". Finding it under '1' also shows that the code was not padded to four
        // digits.
        QCOMPARE(gConexion.escalar("SELECT strNomLocali FROM tblLocalidades WHERE strCodLocali = '1'").toString(),
                 QStringLiteral("LAS FLORES"));
        // The list shows type names but the table keeps the type's code: VEREDA is stored as V.
        QCOMPARE(gConexion.escalar("SELECT strCodTipoLocal FROM tblLocalidades WHERE strCodLocali = '1'").toString(),
                 QStringLiteral("V"));
        // A successful save empties the type list. The missing type case further down needs this,
        // since it passes an empty type and so leaves the list untouched.
        QCOMPARE(v.cmbTipos->currentIndex(), -1);
        // A new locality may not take a name of the municipality; an existing one may.
        m.limpiar();
        v.grabar("2", "CENTRO", "BARRIO");
        QCOMPARE(m.textos(), QStringList{"Este nombre de localidad ya existe"});
        QCOMPARE(m.vistos()[0].icono, Icono::Ninguno);
        QCOMPARE(QApplication::focusWidget(), v.txtNom);
        m.limpiar();
        v.grabar("1", "CENTRO", "BARRIO");
        QCOMPARE(m.textos(), QStringList{kExito});
        // The same code changes its existing row, here from type V to B, and does not add another.
        QCOMPARE(gConexion.escalar("SELECT strCodTipoLocal FROM tblLocalidades WHERE strCodLocali = '1'").toString(),
                 QStringLiteral("B"));
        // The two rows are "0001" and the renamed "1", so the name rule did not apply to the
        // existing code.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLocalidades WHERE strNomLocali = 'CENTRO'"), 2);
        // The missing type is asked for.
        m.limpiar();
        v.grabar("3", "LA LOMA", "");
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar el tipo"});

        // Typing an existing code shows its name and type.
        escribir(v.txtCod, "0001");
        // The name and type are looked up when the code box is left, so the Tab is needed after
        // the typing.
        QTest::keyClick(v.txtCod, Qt::Key_Tab);
        QCOMPARE(v.txtNom->text(), QStringLiteral("CENTRO"));
        QCOMPARE(v.cmbTipos->currentText(), QStringLiteral("BARRIO"));
        QCOMPARE(gCodLocali, QStringLiteral("0001"));

        // A locality with areas stays; one without goes with its point.
        QVERIFY(fijar("INSERT INTO tblcaractlocali (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strCodLocali, strcoordX, strcoordY, strtampunto) VALUES ('057', '01', '05', '01', '001', '1', "
                      "'1', '2', '3')"));
        m.limpiar();
        // Answers are queued before the action, because the question is asked and answered while
        // the click or key is still being handled.
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_E);  // the typed code counts as chosen
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar esta localidad ? ",
                                          "No es posible eliminar esta localidad porque tiene areas relacionadas."}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLocalidades WHERE strCodLocali = '0001'"), 1);
        QVERIFY(v.elegirFila("1"));
        m.limpiar();
        m.responder(Respuesta::Si);
        QTest::keyClick(v.grid, Qt::Key_Delete);
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar esta localidad ? ", kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLocalidades WHERE strCodLocali = '1'"), 0);
        // The only point row was the one inserted for "1", so an empty table means that it went
        // with its locality.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractlocali"), 0);
        m.limpiar();
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la localidad a eliminar en el listado disponible"});
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The save's checks in order.
    void comprobaciones_grabar_data()
    {
        // listas is how many lists are chosen before saving, and the message expected is that of
        // the next one: with 2, country and region are chosen and the department is asked for.
        QTest::addColumn<int>("listas");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("país") << 0 << " Debe seleccionar el Pais ";
        QTest::newRow("región") << 1 << " Debe seleccionar la región ";
        QTest::newRow("departamento") << 2 << " Debe seleccionar el Departamento ";
        QTest::newRow("subregión") << 3 << " Debe seleccionar ls subregión ";
        QTest::newRow("municipio") << 4 << " Debe Seleccionar el Municipio ";
    }
    void comprobaciones_grabar()
    {
        QFETCH(int, listas);
        QFETCH(QString, mensaje);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v;
        // With listas at 0 the prefix is empty and bajar() returns true without touching a list.
        QVERIFY(v.bajar(kMedellin.mid(0, listas)));
        // Code, name and type are all given, so the place is the only thing missing. Below, a
        // single message shows that the save stops at its first failed check.
        v.grabar("9", "X", "BARRIO");
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
    }

    // A choice higher up empties the lists, grid, codes and selection below it,
    // so that neither a save nor a print acts on a municipality left behind.
    void cascada_y_impresion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.bajar(kMedellin));
        QVERIFY(v.elegirFila("0001"));
        clic(v.boton("cmdImprimir"));
        // The replace turns "= '057'" into "='057'", so a space after the sign makes no difference
        // to the comparison.
        QCOMPARE(v.w->informe().formulaSeleccion().replace("= '", "='"),
                 QStringLiteral("{tblLocalidades.strCodPais} ='057' AND {tblLocalidades.strCodRegion} ='01' AND "
                                "{tblLocalidades.strCodDepto} ='05' AND {tblLocalidades.strCodSubReg} ='01' AND "
                                "{tblLocalidades.strCodMpio} ='001'"));
        QVERIFY(v.w->informe().archivo().endsWith("rpLocali.rpt"));
        QVERIFY(v.w->informe().texto().contains("CENTRO"));
        // The preview is closed before going on, because the next steps type into the catalogue
        // window and need it to have the focus.
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        // ANTIOQUIA was already chosen; choosing the same name again must empty the lower levels
        // too.
        QVERIFY(elegirConTeclado(v.lista("cmbDeptos"), "ANTIOQUIA"));
        QCOMPARE(v.lista("cmbMpios")->count(), 0);
        QCOMPARE(v.grid->rowCount(), 0);
        QCOMPARE(v.txtCod->text(), QString());
        QCOMPARE((QStringList{gMapaCodSubReg, gMapaCodMpio, gCodLocali}), (QStringList{"", "", ""}));
        clic(v.boton("cmdImprimir"));
        // The condition now ends at the department, with no trace of the subregion and
        // municipality chosen earlier.
        QCOMPARE(v.w->informe().formulaSeleccion().replace("= '", "='"),
                 QStringLiteral("{tblLocalidades.strCodPais} ='057' AND {tblLocalidades.strCodRegion} ='01' AND "
                                "{tblLocalidades.strCodDepto} ='05'"));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        v.grabar("9", "NUEVA", "BARRIO");
        // The script was not cleared in this test, so this one message also shows that neither
        // print reported anything.
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar ls subregión "});
    }

    // "&Mapa" by the type shown: villages and the seat on the municipality's
    // picture, other neighbourhoods on the urban one, no type the municipality,
    // another type nothing.
    void mapa_data()
    {
        // An empty imagen means that no map may open. The file names join country 057, department
        // 05 and municipality 001 into "05705001", and the urban picture adds "00"; region and
        // subregion do not take part. Code 0000 is a BARRIO like 0001 but gets the municipality's
        // picture.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QString>("titulo");
        const QString lugar = "COLOMBIA-ANDINA-ANTIOQUIA-VALLE DE ABURRA-MEDELLIN";
        QTest::newRow("vereda") << "0002" << "VEREDA" << "05705001.jpg" << lugar + "- Vereda:LA LOMA";
        QTest::newRow("barrio") << "0001" << "BARRIO" << "0570500100.jpg" << lugar + "- Barrio:CENTRO";
        QTest::newRow("cabecera") << "0000" << "BARRIO" << "05705001.jpg" << "MEDELLIN  (CABECERA)";
        QTest::newRow("sin tipo") << "0001" << "" << "05705001.jpg" << "Municipio(MEDELLIN)";
        QTest::newRow("otro tipo") << "0003" << "CORREGIMIENTO" << "" << "";
    }
    void mapa()
    {
        QFETCH(QString, codigo);
        // Only tested for being empty, which clears the type list later on; otherwise the type
        // comes from the clicked row.
        QFETCH(QString, tipo);
        QFETCH(QString, imagen);
        QFETCH(QString, titulo);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(fijar("INSERT INTO TblTipolocalidad (strCodTipolocal, strNomTipolocali, strZona) VALUES ('C', 'CORREGIMIENTO', 'R')"));
        // CENTRO, "0001", is not added here because lugaresDePrueba() already provides it.
        for (const auto& [c, n, t] : {std::tuple{"0000", "CABECERA", "B"}, std::tuple{"0002", "LA LOMA", "V"},
                                      std::tuple{"0003", "SANTA ELENA", "C"}})
            QVERIFY(fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                          "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', ?, ?, ?)",
                          {c, n, t}));
        // Both pictures exist in every row, so a map that does not open for "otro tipo" is the
        // window's choice and not the result of a missing file.
        CarpetaMapas mapas({"05705001.jpg", "0570500100.jpg"});
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.bajar(kMedellin));
        QString vistaImagen, vistoTitulo;
        QStringList seleccion;
        // The globals are copied at the moment the map is opened, which is when the receiver would
        // read them. The lambda holds references to locals, hence the reset right after the click.
        establecerAbridorMapaGeografia([&](QWidget*, const QString& i, const QString& t) {
            vistaImagen = i;
            vistoTitulo = t;
            seleccion = {gMapaCodMpio, gCodLocali, gCodArea};
        });
        clic(v.boton("cmdMapa"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar una localidad para visualizar el mapa"});
        m.limpiar();
        QVERIFY(v.elegirFila(codigo));
        if (tipo.isEmpty())
            v.cmbTipos->setCurrentIndex(-1);
        // A stale area code from elsewhere; the selection compared below expects it emptied before
        // the map opens.
        gCodArea = QStringLiteral("7");
        clic(v.boton("cmdMapa"));
        establecerAbridorMapaGeografia({});
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        if (imagen.isEmpty()) {
            QVERIFY(vistaImagen.isEmpty());
            return;
        }
        QCOMPARE(vistaImagen, mapas.ruta(imagen));
        QCOMPARE(vistoTitulo, titulo);
        QCOMPARE(seleccion, (QStringList{"001", codigo, ""}));
        QCOMPARE(gTabla, QStringLiteral("tblLocalidades"));
        QCOMPARE(gMapaFormOrigen, QStringLiteral("frmLocalidades"));
    }

    // Without the picture the failure is reported under the button's name.
    void mapa_sin_imagen()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        CarpetaMapas mapas({});
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.bajar(kMedellin));
        QVERIFY(v.elegirFila("0001"));
        clic(v.boton("cmdMapa"));
        QCOMPARE(m.vistos().size(), 1);
        // Only the start of the message is compared, up to the name of the window and the button's
        // handler.
        QVERIFY(m.vistos()[0].texto.startsWith("Ha ocurrido un Error en frmLocalidades(cmdMapa_Click)"));
    }
};

// Supplies main() and the application object. The include after it brings in the code generated
// for Q_OBJECT, which is needed because the class is declared in a .cpp file.
QTEST_MAIN(TstLocalidades)
#include "tst_frmLocalidades.moc"
