// The geographic hierarchy window, one level per opening: codes stored as typed,
// the name rule for new items, each level's child refusal and the refusal of a
// place still used, the cascade of place lists (a choice empties what stood below
// it), the print's selection, the "&Mapa" hand-over and the keyboard path.
#include "ConsultaReporte.h"
#include "FixturaGeografia.h"
#include "MapasGeografia.h"
#include "MensajesGuionados.h"
#include "frmUbicacionGeografica.h"
#include "reportes/VentanaReporte.h"

#include <QLabel>

using namespace vk;
using namespace vk::prueba;

namespace {

// Tests one window class that serves several levels of the geography, with the menu option
// deciding which level it shows. CatalogoAbierto opens the window for an option, and Ventana adds
// the controls, the walk down the place lists and the choice of a row. Most tests are tables of
// rows: the _data slot names the option, the place and the expected result, and the slot itself
// runs the same steps for each. Two sets of globals are watched, gMapa... for the map and gGeo...
// for the place that saving and risks use; they are not emptied at the same moments.
struct Ventana : CatalogoAbierto {
    QTableWidget* grid = nullptr;
    QLineEdit* txtCod = nullptr;
    QLineEdit* txtNom = nullptr;
    explicit Ventana(const QString& opcion) : CatalogoAbierto(opcion)
    {
        // If the option opened no window, the control pointers stay null. A test can then check w
        // before using them, as niveles() does.
        if (!w)
            return;
        w->activateWindow();
        // Without an active window focusWidget() may be null and the shortcuts may not arrive, so
        // the wait comes before any control is used.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
        grid = control<QTableWidget>(w.get(), "grdUbicacion");
        txtCod = control<QLineEdit>(w.get(), "txtCod");
        txtNom = control<QLineEdit>(w.get(), "txtNom");
    }
    QComboBox* lista(const char* n) const { return control<QComboBox>(w.get(), QLatin1String(n)); }
    // Walks the lists down: country, region, department, subregion, municipality, locality.
    bool bajar(const QStringList& nombres) const
    {
        // The order is the hierarchy's, from the top down. nombres may hold at most six names and
        // should stop at the last list that the level shows: two for departments, six for areas.
        static const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg", "cmbMpios",
                                             "cmbLocali"};
        // The lists are taken in order because each choice fills the next; the walk ends with
        // false at the first name that cannot be chosen.
        for (int i = 0; i < nombres.size(); ++i)
            if (!elegirConTeclado(lista(listas[i]), nombres[i]))
                return false;
        return true;
    }
    // An unchecked cast, valid because the options used in this file all open
    // frmUbicacionGeografica. It gives access to informe(), which the base pointer does not offer.
    frmUbicacionGeografica* ventana() const { return static_cast<frmUbicacionGeografica*>(w.get()); }
    // Clicks the row's first cell in viewport coordinates, as visualRect() gives them. It returns
    // false for a code that is not listed and when the row did not become current, so callers wrap
    // it in QVERIFY before acting on the row.
    bool elegirFila(const QString& codigo) const
    {
        const int f = filaDe(grid, codigo);
        if (f < 0)
            return false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(f, 0)).center());
        return grid->currentRow() == f;
    }
};

// Ends at the subregion, so it suits the municipalities level as it is; the areas level appends
// "MEDELLIN" and then "CENTRO".
const QStringList kMedellin{"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA"};

}  // namespace

class TstUbicacionGeografica : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Runs once before the first test. The windows here are opened by option and not constructed
    // by the test, so the window has to be installed before any Ventana is built.
    void initTestCase() { instalarVentanaGeografia(); }
    // Runs before each data row. No menu option is set here, because opening through an option
    // leaves gOpcionMenu set, which niveles() checks.
    void init()
    {
        reiniciarTodo();
        gSuperUsuario = true;
    }
    // Called after failures and skips too, when the test's window no longer exists.
    void cleanup() { gConexion.cerrar(); }

    // Each level: its caption, the lists it shows, the length of its codes and the
    // "&Riesgos..." of the municipalities only.
    void niveles_data()
    {
        // listas counts the visible lists from the country down, and longitud is the longest code
        // the level accepts.
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("listas");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<bool>("riesgos");
        QTest::newRow("departamentos") << "mnuDeptos" << "Departamentos" << 2 << 2 << false;
        QTest::newRow("subregiones") << "mnuSubReg" << "Subregiones" << 3 << 2 << false;
        QTest::newRow("municipios") << "mnuMpios" << "Municipios" << 4 << 3 << true;
        QTest::newRow("areas") << "mnuAreas" << "Areas" << 6 << 6 << false;
    }
    // Needs no places in the database, since only the look of the window and the filtering of its
    // text boxes are checked.
    void niveles()
    {
        QFETCH(QString, opcion);
        QFETCH(QString, titulo);
        QFETCH(int, listas);
        QFETCH(int, longitud);
        QFETCH(bool, riesgos);
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados m;
        Ventana v(opcion);
        QVERIFY(v.w);
        QCOMPARE(v.w->windowTitle(), titulo);
        QCOMPARE(gOpcionMenu, opcion);
        const char* const nombres[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg", "cmbMpios", "cmbLocali"};
        // The first listas names must be visible and the rest hidden: with 3, the country, region
        // and department lists show and the other three do not.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(v.lista(nombres[i])->isVisible(), i < listas);
        QCOMPARE(v.boton("cmdRiesgos")->isVisible(), riesgos);
        // Digits and "-" only, up to the level's length.
        escribir(v.txtCod, "1a-2b34567");
        // Typed "1a-2b34567" keeps "1-234567", of which the level takes its length: "1-" for 2,
        // "1-2" for 3 and "1-2345" for 6. The rejected letters do not use up any of the length;
        // cutting first would leave just "1" for a length of 2.
        QCOMPARE(v.txtCod->text(), QStringLiteral("1-234567").left(longitud));
        escribir(v.txtNom, "la|s, flores");
        // Names lose "|" and "," and turn to capitals in the box itself, before any save.
        QCOMPARE(v.txtNom->text(), QStringLiteral("LAS FLORES"));
        QVERIFY(m.vistos().isEmpty());
    }

    // Departments on both engines: codes stored as typed, the name rule for new
    // items only, the child refusal (grid refilled, boxes emptied), the delete of a
    // department without children (its map point goes too).
    void departamentos_data() { VK_DATOS_MOTORES(); }
    // The steps depend on one another: "5" is created as CALDAS, "05" is renamed to the same name,
    // "8" repeats it under another region, and the deletes then work on "05" and "5". A step
    // inserted between them shifts the counts that follow.
    void departamentos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        // A second region is needed later to show that a name is compared within its region only.
        QVERIFY(fijar("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('057', '02', 'CARIBE')"));
        MensajesGuionados m;
        Ventana v("mnuDeptos");
        QVERIFY(v.bajar({"COLOMBIA", "ANDINA"}));
        QCOMPARE(columna(v.grid, 1), QStringList{"ANTIOQUIA"});

        // Real key presses into the focused box, to cover typing as well as the filling done by
        // escribir().
        v.txtCod->setFocus();
        QTest::keyClicks(v.txtCod, "5");
        escribir(v.txtNom, "caldas");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strNomDepto FROM tblDeptos WHERE strCodDepto = '5'").toString(),
                 QStringLiteral("CALDAS"));
        // The existing "05" is still one row, so saving "5" neither replaced it nor was taken for
        // it.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblDeptos WHERE strCodDepto = '05'"), 1);
        QCOMPARE(columna(v.grid, 0), (QStringList{"05", "5"}));
        // The boxes are emptied after a successful save, ready for the next item.
        QCOMPARE(v.txtCod->text(), QString());

        // A new item may not take a name of its parent; an existing one may.
        m.limpiar();
        escribir(v.txtCod, "17");
        escribir(v.txtNom, "CALDAS");
        clic(v.boton("cmdGrabar"));
        // Code "17" is new, so the name rule applies: CALDAS already belongs to "5" in the same
        // region.
        QCOMPARE(m.textos(), QStringList{"Ya existe otro departamento con este nombre"});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QCOMPARE(QApplication::focusWidget(), v.txtNom);
        // Only "05" and "5" exist, so the refused "17" left nothing behind.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblDeptos"), 2);
        m.limpiar();
        escribir(v.txtCod, "05");
        escribir(v.txtNom, "CALDAS");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        // "05" already exists, so it may take the name that was refused to "17" a moment ago.
        QCOMPARE(gConexion.escalar("SELECT strNomDepto FROM tblDeptos WHERE strCodDepto = '05'").toString(),
                 QStringLiteral("CALDAS"));
        // The same name under another region is a new department.
        QVERIFY(v.bajar({"COLOMBIA", "CARIBE"}));
        m.limpiar();
        escribir(v.txtCod, "8");
        escribir(v.txtNom, "CALDAS");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        // The three are "05" and "5" under region 01 and "8" under region 02.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblDeptos WHERE strNomDepto = 'CALDAS'"), 3);

        // A department with subregions is refused by the writer; the grid is
        // refilled and the boxes emptied all the same.
        QVERIFY(v.bajar({"COLOMBIA", "ANDINA"}));
        QVERIFY(v.elegirFila("05"));
        // Clicking a row fills the boxes from it. The name is CALDAS and no longer ANTIOQUIA
        // because of the earlier rename.
        QCOMPARE(v.txtNom->text(), QStringLiteral("CALDAS"));
        m.limpiar();
        // The answer must be waiting before the click, as the question is asked while the click is
        // handled.
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar este registro ? ",
                                          "No es posible eliminar este departamento porque tiene subregiones relacionadas."}));
        QCOMPARE(m.vistos()[0].botones, Botones::SiNo);
        // Empty even though nothing was deleted. The refusal for a place still in use behaves
        // differently and keeps the boxes.
        QCOMPARE(v.txtCod->text(), QString());
        QCOMPARE(contar("SELECT COUNT(*) FROM tblDeptos WHERE strCodDepto = '05'"), 1);

        // Without children it goes, with its map point.
        QVERIFY(fijar("INSERT INTO tblcaractdepto (strCodPais, strCodRegion, strCodDepto, strcoordX, strcoordY, "
                      "strtampunto) VALUES ('057', '01', '5', '10', '20', '3')"));
        // The refused delete refilled the grid, so the row has to be chosen anew.
        QVERIFY(v.elegirFila("5"));
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar este registro ? ", kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblDeptos WHERE strCodDepto = '5'"), 0);
        // The table held only the point of "5", so it is empty once that department is gone.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractdepto"), 0);
        QCOMPARE(columna(v.grid, 0), QStringList{"05"});
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // Each level's refusals of a delete: children (the writer's words) and a place
    // still used (the window's words, nothing deleted, the boxes kept).
    void rechazos_eliminar_data()
    {
        // codigo is the row to delete and mensaje the refusal expected after the confirmation;
        // lugar leads down to the grid that lists the row.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QStringList>("lugar");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensaje");
        // Three cases for each of two engines give six rows.
        for (char mo : {kMotorEscritorio, kMotorServidor}) {
            // A one-character string from the engine's code, added to the row names so that the
            // same case has a different name for each engine.
            const QByteArray e(1, mo);
            QTest::newRow("subregión con municipios " + e)
                << mo << "mnuSubReg" << QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA"} << "01"
                << "No es posible eliminar esta subregion porque tiene municipios relacionados.";
            QTest::newRow("municipio con localidades " + e)
                << mo << "mnuMpios" << kMedellin << "001"
                << "No es posible eliminar este municipio porque tiene localidades relacionadas.";
            // Municipality "002" is the one that the provider inserted by the test refers to, so
            // it is refused as still in use and with the window's own message.
            QTest::newRow("municipio con una institución " + e)
                << mo << "mnuMpios" << QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA", "ORIENTE"} << "002"
                << frmUbicacionGeografica::mensajeUsuariosAsociados();
        }
    }
    void rechazos_eliminar()
    {
        QFETCH(char, motor);
        QFETCH(QString, opcion);
        QFETCH(QStringList, lugar);
        QFETCH(QString, codigo);
        QFETCH(QString, mensaje);
        // The server engine is tested only where a test server is configured. The skip comes
        // before the database is opened and affects this row alone.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(lugaresDePrueba());
        // Inserted for every row, but it only matters to municipality 002; the subregion and "001"
        // are refused because of what they contain.
        QVERIFY(fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                      "logActiva) VALUES ('057', '05', '002', '050020000001', 'HOSPITAL', ?)",
                      {true}));
        MensajesGuionados m;
        Ventana v(opcion);
        QVERIFY(v.bajar(lugar));
        QVERIFY(v.elegirFila(codigo));
        // Remembered before the delete, to compare with the box afterwards.
        const QString nombre = v.txtNom->text();
        // The table follows the option: tblSubReg for subregions, tblMpios for the two
        // municipality cases. Counting the whole table also notices a delete that removed some
        // other row.
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM ") + (opcion == "mnuSubReg" ? "tblSubReg" : "tblMpios"));
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar este registro ? ", mensaje}));
        QCOMPARE(m.vistos()[1].icono, Icono::Critico);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM ") + (opcion == "mnuSubReg" ? "tblSubReg" : "tblMpios")), antes);
        // Only the refusal for a place in use keeps code and name in the boxes, so the check is
        // limited to that message.
        if (mensaje == frmUbicacionGeografica::mensajeUsuariosAsociados()) {
            QCOMPARE(v.txtCod->text(), codigo);
            QCOMPARE(v.txtNom->text(), nombre);
        }
    }

    // The cascade at the municipalities level: a department lists the municipalities
    // of all its subregions, a subregion narrows them, a clicked municipality brings
    // its subregion; a choice higher up empties the lists, grid and selection below.
    void cascada_municipios()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v("mnuMpios");
        QVERIFY(v.bajar({"COLOMBIA", "ANDINA", "ANTIOQUIA"}));
        // No subregion is chosen yet, so the municipalities of both are listed: MEDELLIN from 01
        // and RIONEGRO from 02.
        QCOMPARE(columna(v.grid, 1), (QStringList{"MEDELLIN", "RIONEGRO"}));
        QCOMPARE(v.lista("cmbSubReg")->currentIndex(), -1);
        QVERIFY(v.elegirFila("002"));
        // The click fills in the level that was skipped: RIONEGRO, "002", belongs to ORIENTE.
        QCOMPARE(v.lista("cmbSubReg")->currentText(), QStringLiteral("ORIENTE"));
        // The subregion is kept for saving as "02", and the clicked municipality goes to the map
        // selection.
        QCOMPARE(gGeoCodSubReg, QStringLiteral("02"));
        QCOMPARE(gMapaCodMpio, QStringLiteral("002"));
        // The subregion of the clicked municipality is that of a following save.
        escribir(v.txtCod, "003");
        escribir(v.txtNom, "GUARNE");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        // GUARNE was saved without choosing a subregion by hand; its "02" comes from the earlier
        // click on RIONEGRO.
        QCOMPARE(gConexion.escalar("SELECT strCodSubReg FROM tblMpios WHERE strCodMpio = '003'").toString(),
                 QStringLiteral("02"));
        QVERIFY(elegirConTeclado(v.lista("cmbSubReg"), "VALLE DE ABURRA"));
        // RIONEGRO and the new GUARNE both belong to ORIENTE and so leave the grid.
        QCOMPARE(columna(v.grid, 1), QStringList{"MEDELLIN"});
        QVERIFY(v.elegirFila("001"));
        QCOMPARE(gMapaCodMpio, QStringLiteral("001"));

        // Choosing the region again: below it nothing is left to act on.
        QVERIFY(elegirConTeclado(v.lista("cmbRegiones"), "ANDINA"));
        QCOMPARE(v.lista("cmbSubReg")->count(), 0);
        QCOMPARE(v.grid->rowCount(), 0);
        QCOMPARE(v.txtCod->text(), QString());
        QCOMPARE(gMapaCodDepto, QString());
        QCOMPARE(gMapaCodSubReg, QString());
        QCOMPARE(gMapaCodMpio, QString());
        // The region itself stays, because it is the level just chosen; only what lies under it is
        // cleared.
        QCOMPARE(gGeoCodRegion, QStringLiteral("01"));
        m.limpiar();
        escribir(v.txtCod, "004");
        escribir(v.txtNom, "ENVIGADO");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar ls subRegión "});
        // The code is new and the name is free, so the missing place alone stopped the save.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblMpios WHERE strCodMpio = '004'"), 0);
    }

    // The save's checks, in order, at each level.
    void comprobaciones_grabar_data()
    {
        // Each row leaves out exactly one thing and fills in the rest, so the message and the
        // focus can only come from that gap. foco is the object name of the control that must
        // receive the focus.
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QStringList>("lugar");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin país") << "mnuDeptos" << QStringList{} << "1" << "X" << " Debe seleccionar el pais " << "cmbPaises";
        QTest::newRow("sin región") << "mnuDeptos" << QStringList{"COLOMBIA"} << "1" << "X"
                                    << " Debe seleccionar la región " << "cmbRegiones";
        QTest::newRow("sin departamento") << "mnuSubReg" << QStringList{"COLOMBIA", "ANDINA"} << "1" << "X"
                                          << " Debe seleccionar el departamento " << "cmbDeptos";
        // The walk stops at the subregion, so municipality and locality are both missing, and the
        // message must be about the upper of the two.
        QTest::newRow("sin municipio") << "mnuAreas" << kMedellin << "1" << "X" << " Debe seleccionar el municipio "
                                       << "cmbMpios";
        QTest::newRow("sin localidad") << "mnuAreas" << (kMedellin + QStringList{"MEDELLIN"}) << "1" << "X"
                                       << " Debe seleccionar la localidad " << "cmbLocali";
        // The whole place is chosen here and the code is left empty; the next row does the same
        // with the name.
        QTest::newRow("sin código") << "mnuSubReg" << QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA"} << "" << "X"
                                    << " Debe escribir el código del area " << "txtCod";
        QTest::newRow("sin nombre") << "mnuMpios" << kMedellin << "9" << "" << " Debe escribir el nombre del area "
                                    << "txtNom";
    }
    void comprobaciones_grabar()
    {
        QFETCH(QString, opcion);
        QFETCH(QStringList, lugar);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v(opcion);
        QVERIFY(v.bajar(lugar));
        escribir(v.txtCod, codigo);
        escribir(v.txtNom, nombre);
        clic(v.boton("cmdGrabar"));
        // A single message means that the save stops at the first check that fails.
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        // Compared by object name, so the table above can name the control as text.
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    }

    // An area saved from the keyboard alone: the code typed and Alt+G without
    // leaving the box; stored under its locality, then deleted with the Delete key.
    void areas_teclado_data() { VK_DATOS_MOTORES(); }
    // Covers the areas, the lowest level, which is why all six lists are walked before anything is
    // typed.
    void areas_teclado()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v("mnuAreas");
        QVERIFY(v.bajar(kMedellin + QStringList{"MEDELLIN", "CENTRO"}));
        QCOMPARE(columna(v.grid, 1), QStringList{"EL PRADO"});
        QCOMPARE(gCodLocali, QStringLiteral("0001"));
        // The name goes in first and the code last, so the cursor is still in the code box when
        // the shortcut arrives. The save therefore has to work without the box having been left.
        v.txtNom->setFocus();
        QTest::keyClicks(v.txtNom, "la america");
        v.txtCod->setFocus();
        QTest::keyClicks(v.txtCod, "2");
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kExito});
        // The lookup includes the locality because the area's code is only meaningful under it.
        QCOMPARE(gConexion.escalar("SELECT strNomArea FROM tblAreas WHERE strCodArea = '2' AND strCodLocali = '0001'")
                     .toString(),
                 QStringLiteral("LA AMERICA"));
        // Typing an existing code shows its name when the box is left.
        escribir(v.txtCod, "000001");
        // The Tab triggers the lookup: the name appears on leaving the box, not while typing.
        QTest::keyClick(v.txtCod, Qt::Key_Tab);
        QCOMPARE(v.txtNom->text(), QStringLiteral("EL PRADO"));
        // A typed code that is not the grid's current row is not deleted.
        m.limpiar();
        atajo(v.w.get(), Qt::Key_E);
        // "000001" exists and is shown in the boxes, yet the delete wants the grid's row. The
        // focus moves to the grid so that the user can choose it.
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el registro a eliminar"});
        QCOMPARE(QApplication::focusWidget(), v.grid);
        QVERIFY(v.elegirFila("2"));
        m.limpiar();
        m.responder(Respuesta::Si);
        QTest::keyClick(v.grid, Qt::Key_Delete);
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar este registro ? ", kEliminado}));
        QCOMPARE(columna(v.grid, 0), QStringList{"000001"});
        m.limpiar();
        // With the code box empty the delete stops earlier, with a message different from the one
        // for a code that is not the current row.
        escribir(v.txtCod, "");
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar el registro que desea eliminar "});
    }

    // Rights of the menu option: without the delete right neither the button nor
    // the Delete key deletes.
    void derechos_opcion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        // Only the first right is granted; the checks below show it to be the save, while delete
        // and print are refused. It is set before the window opens. The map button stays enabled,
        // so it does not depend on these three.
        QVERIFY(derechos("mnuSubReg", true, false, false));
        MensajesGuionados m;
        Ventana v("mnuSubReg");
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QVERIFY(!v.boton("cmdEliminar")->isEnabled());
        QVERIFY(!v.boton("cmdImprimir")->isEnabled());
        QVERIFY(v.boton("cmdMapa")->isEnabled());
        QVERIFY(v.bajar({"COLOMBIA", "ANDINA", "ANTIOQUIA"}));
        QVERIFY(v.elegirFila("02"));
        // The key is a second way into the delete and must respect the same right. No message at
        // all may appear, not even the question.
        QTest::keyClick(v.grid, Qt::Key_Delete);
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(contar("SELECT COUNT(*) FROM tblSubReg"), 2);
    }

    // The print: the level's report and the selection of the chosen place.
    void imprimir_data()
    {
        // seleccion is the complete condition expected, and fila is a name that has to appear in
        // the printed text.
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QStringList>("lugar");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QString>("fila");
        QTest::newRow("departamentos") << "mnuDeptos" << QStringList{"COLOMBIA", "ANDINA"} << "rpDeptos.rpt"
                                       << "{tblDeptos.strCodPais} ='057' AND {tblDeptos.strCodRegion} ='01'"
                                       << "ANTIOQUIA";
        // No place is chosen, so the condition is empty and subregions of the whole table are
        // printed.
        QTest::newRow("subregiones sin lugar") << "mnuSubReg" << QStringList{} << "rpSubReg.rpt" << "" << "ORIENTE";
        QTest::newRow("municipios") << "mnuMpios" << kMedellin << "rpMpios.rpt"
                                    << "{tblMpios.strCodPais} ='057' AND {tblMpios.strCodRegion} ='01' AND "
                                       "{tblMpios.strCodDepto} ='05' AND {tblMpios.strCodSubReg} ='01'"
                                    << "MEDELLIN";
        // The condition has one part for each chosen list, joined by AND, from the country down to
        // the locality.
        QTest::newRow("areas") << "mnuAreas" << (kMedellin + QStringList{"MEDELLIN", "CENTRO"}) << "rpAreas.rpt"
                               << "{tblAreas.strCodPais} ='057' AND {tblAreas.strCodRegion} ='01' AND "
                                  "{tblAreas.strCodDepto} ='05' AND {tblAreas.strCodSubReg} ='01' AND "
                                  "{tblAreas.strCodMpio} ='001' AND {tblAreas.strCodLocali} ='0001'"
                               << "EL PRADO";
    }
    void imprimir()
    {
        QFETCH(QString, opcion);
        QFETCH(QStringList, lugar);
        QFETCH(QString, archivo);
        QFETCH(QString, seleccion);
        QFETCH(QString, fila);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        // Given a recognisable value before the window opens, so that the report can be seen to
        // receive this very string.
        gCadenaConexion = QStringLiteral("VAKELOR PRUEBA");
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v(opcion);
        QVERIFY(v.bajar(lugar));
        clic(v.boton("cmdImprimir"));
        // Checked right after the click: if the print failed with a message, its text is shown as
        // the reason.
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        auto& informe = v.ventana()->informe();
        QVERIFY(informe.archivo().endsWith(archivo));
        QCOMPARE(informe.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(informe.cadenaConexion(), QStringLiteral("VAKELOR PRUEBA"));
        QCOMPARE(informe.propiedad(ControlReporte::kPropiedadEstadoVentana).toInt(), 2);
        // Spaces after the equals sign are evened out, so "= '057'" and "='057'" compare equal; an
        // empty condition stays empty.
        QCOMPARE(informe.formulaSeleccion().replace("= '", "='"), seleccion);
        QVERIFY(informe.texto().contains(fila));
        // The preview is closed here because it is a separate window that would otherwise remain
        // when the test ends.
        if (informe.ventana())
            informe.ventana()->close();
    }

    // "&Mapa": the picture and caption of each level, the selection handed over
    // (levels above, the item's own code, nothing below), gTabla and the opener.
    void mapa_data()
    {
        // seleccion lists seven codes from the country down to the area, in the order in which the
        // opener below collects them.
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QStringList>("lugar");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("seleccion");
        // An empty fila means that no row is clicked: the caption ends at the region and the
        // department's code stays empty, while the picture is still the country's.
        QTest::newRow("departamentos sin elegir") << "mnuDeptos" << QStringList{"COLOMBIA", "ANDINA"} << "" << "057.jpg"
                                                  << "COLOMBIA-ANDINA"
                                                  << QStringList{"057", "01", "", "", "", "", ""};
        QTest::newRow("departamento") << "mnuDeptos" << QStringList{"COLOMBIA", "ANDINA"} << "05" << "057.jpg"
                                      << "COLOMBIA-ANDINA-ANTIOQUIA" << QStringList{"057", "01", "05", "", "", "", ""};
        // The picture is country 057 and department 05 followed by "00"; the subregion appears
        // only in the caption and the selection.
        QTest::newRow("subregión") << "mnuSubReg" << QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA"} << "02"
                                   << "0570500.jpg" << "COLOMBIA-ANDINA-ANTIOQUIA  Sub-región:(ORIENTE)"
                                   << QStringList{"057", "01", "05", "02", "", "", ""};
        // Built from country and department alone, without the "00" that the subregions use.
        QTest::newRow("municipio") << "mnuMpios" << kMedellin << "001" << "05705.jpg"
                                   << "COLOMBIA-ANDINA-ANTIOQUIA-VALLE DE ABURRA-MEDELLIN"
                                   << QStringList{"057", "01", "05", "01", "001", "", ""};
        // Country 057, department 05, municipality 001 and locality 0001 joined: the area's own
        // code is not in the picture's name, nor are region and subregion.
        QTest::newRow("área") << "mnuAreas" << (kMedellin + QStringList{"MEDELLIN", "CENTRO"}) << "000001"
                              << "057050010001.jpg"
                              << "COLOMBIA-ANDINA-ANTIOQUIA-VALLE DE ABURRA-MEDELLIN-CENTRO  Area:(EL PRADO)"
                              << QStringList{"057", "01", "05", "01", "001", "0001", "000001"};
    }
    void mapa()
    {
        QFETCH(QString, opcion);
        QFETCH(QStringList, lugar);
        QFETCH(QString, fila);
        QFETCH(QString, imagen);
        QFETCH(QString, titulo);
        QFETCH(QStringList, seleccion);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        // The folder holds only the picture expected, so a window that asked for another name
        // would report it missing.
        CarpetaMapas mapas({imagen});
        MensajesGuionados m;
        Ventana v(opcion);
        QVERIFY(v.bajar(lugar));
        if (!fila.isEmpty())
            QVERIFY(v.elegirFila(fila));
        // The rows above the areas level expect it emptied in the selection, and the areas row
        // expects its own "000001" instead.
        gCodArea = QStringLiteral("XX");  // left by another window
        QString vistaImagen, vistoTitulo;
        QStringList vistaSeleccion;
        // Copies the globals when the map is opened, because they are the hand-over itself;
        // reading them later could show a different state. The lambda refers to locals and is
        // removed right after the shortcut.
        establecerAbridorMapaGeografia([&](QWidget*, const QString& i, const QString& t) {
            vistaImagen = i;
            vistoTitulo = t;
            vistaSeleccion = {gMapaCodPais, gMapaCodRegion, gMapaCodDepto, gMapaCodSubReg, gMapaCodMpio, gCodLocali, gCodArea};
        });
        atajo(v.w.get(), Qt::Key_M);
        establecerAbridorMapaGeografia({});
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        QCOMPARE(vistaImagen, mapas.ruta(imagen));
        QCOMPARE(vistoTitulo, titulo);
        QCOMPARE(vistaSeleccion, seleccion);
        // The table's name is taken from the option's own descriptor and compared without regard
        // to case.
        QCOMPARE(gTabla.toLower(), buscarDescriptorCatalogo(opcion)->geografia.tabla.toLower());
        QCOMPARE(gMapaFormOrigen, QStringLiteral("frmUbicacionGeografica"));
    }

    // Without the picture, or without the place the picture needs, the level's
    // message and no map.
    void mapa_rechazos_data()
    {
        // Two kinds of refusal: rows "sin imagen" choose enough places to form a name whose file
        // does not exist, while the others lack a place that the name is made from.
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QStringList>("lugar");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("departamentos sin país") << "mnuDeptos" << QStringList{} << " Debe seleccionar un país";
        // The country is enough for this level's picture, so the check of the place passes and the
        // missing file is reported.
        QTest::newRow("departamentos sin imagen") << "mnuDeptos" << QStringList{"COLOMBIA"}
                                                  << " Este departamento no tiene Mapa asociado";
        // The picture needs the department's code, and the walk stops at the region.
        QTest::newRow("subregiones sin departamento") << "mnuSubReg" << QStringList{"COLOMBIA", "ANDINA"}
                                                      << " Faltan criterios de busqueda para generar el mapa";
        QTest::newRow("subregiones sin imagen") << "mnuSubReg" << QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA"}
                                                << " Esta subregion no tiene mapa asociado";
        QTest::newRow("municipios sin imagen") << "mnuMpios" << QStringList{"COLOMBIA", "ANDINA", "ANTIOQUIA"}
                                               << " Este Municipio no tiene mapa ";
        // Country to subregion are chosen, but this level's picture also needs the municipality
        // and the locality.
        QTest::newRow("areas sin localidad") << "mnuAreas" << kMedellin
                                             << " Faltan criterios de busqueda para generar el mapa";
        QTest::newRow("areas sin imagen") << "mnuAreas" << (kMedellin + QStringList{"MEDELLIN", "CENTRO"})
                                          << " Esta area no tiene mapa asociado";
    }
    void mapa_rechazos()
    {
        QFETCH(QString, opcion);
        QFETCH(QStringList, lugar);
        QFETCH(QString, mensaje);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        // An empty folder, so no picture can be found whatever its name.
        CarpetaMapas mapas({});
        MensajesGuionados m;
        Ventana v(opcion);
        QVERIFY(v.bajar(lugar));
        bool abierto = false;
        // Only whether it is called matters here, so the arguments are ignored.
        establecerAbridorMapaGeografia([&](QWidget*, const QString&, const QString&) { abierto = true; });
        clic(v.boton("cmdMapa"));
        establecerAbridorMapaGeografia({});
        QCOMPARE(m.textos(), QStringList{mensaje});
        QVERIFY(!abierto);
    }

    // A picture name is made of digits and "-" only: a code with anything else
    // names no picture, whatever files lie around.
    void nombres_imagen_data()
    {
        // Tests the name on its own, without a window or database; an empty nombre means that no
        // path may be returned.
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("sufijo");
        QTest::addColumn<QString>("nombre");
        // The codes come first, then the suffix, then ".jpg": "057" and "0000" give "0570000.jpg".
        QTest::newRow("país y región") << QStringList{"057"} << "0000" << "0570000.jpg";
        // The codes are joined without a separator, so "057" and "5-1" give "0575-1.jpg".
        QTest::newRow("con guion") << QStringList{"057", "5-1"} << "" << "0575-1.jpg";
        QTest::newRow("subida") << QStringList{"057", "../x"} << "" << "";
        QTest::newRow("separador") << QStringList{"057", "a/b"} << "" << "";
        // One empty code voids the whole name. If it were merely skipped, the result would be
        // "057.jpg", which is the picture of another level.
        QTest::newRow("vacío") << QStringList{"057", ""} << "" << "";
    }
    void nombres_imagen()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, sufijo);
        QFETCH(QString, nombre);
        const QString r = rutaImagenMapa(codigos, sufijo);
        if (nombre.isEmpty())
            QVERIFY2(r.isEmpty(), qPrintable(r));
        else
            QVERIFY2(r.endsWith("/Mapas/" + nombre), qPrintable(r));
    }

    // "&Riesgos...": a municipality must be chosen; the risk window gets it with
    // the place above it.
    void riesgos()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v("mnuMpios");
        QVERIFY(v.bajar(kMedellin));
        QString visto;
        // Code and name are joined with "|" so that one comparison covers both arguments.
        establecerAbridorRiesgosMpio([&](QWidget*, const QString& c, const QString& n) { visto = c + "|" + n; });
        clic(v.boton("cmdRiesgos"));
        // The place is chosen down to the subregion but no row is clicked, so there is no
        // municipality yet; the focus goes to the grid to have one chosen.
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el municipio al que va a definirle los riesgos"});
        QCOMPARE(QApplication::focusWidget(), v.grid);
        QVERIFY(v.elegirFila("001"));
        m.limpiar();
        clic(v.boton("cmdRiesgos"));
        establecerAbridorRiesgosMpio({});
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(visto, QStringLiteral("001|MEDELLIN"));
        // The opener receives only the municipality's code and name, so the four levels above it
        // travel in the gGeo... globals and must be filled in by then.
        QCOMPARE((QStringList{gGeoCodPais, gGeoCodRegion, gGeoCodDepto, gGeoCodSubReg}),
                 (QStringList{"057", "01", "05", "01"}));
        // Closing empties the map selection; the risk window's place stays.
        clic(v.boton("cmdCancelar"));
        QCOMPARE(gMapaCodPais, QString());
        QCOMPARE(gMapaCodMpio, QString());
        // These globals outlast the catalogue window, so a reader of them must not assume that
        // closing it clears them.
        QCOMPARE(gGeoCodDepto, QStringLiteral("05"));
    }
};

// Starts the application and runs the slots above, beginning with initTestCase(). The .moc file
// included last belongs to the Q_OBJECT class declared in this source.
QTEST_MAIN(TstUbicacionGeografica)
#include "tst_frmUbicacionGeografica.moc"
