// The regions window on both engines: codes stored as typed, renaming by code,
// the delete refused while the region has departments (its three lines), the
// delete of the chosen row only, the print and the "&Mapa" hand-over.
#include "ConsultaReporte.h"
#include "FixturaGeografia.h"
#include "MapasGeografia.h"
#include "MensajesGuionados.h"
#include "frmRegiones.h"
#include "reportes/VentanaReporte.h"

using namespace vk;
using namespace vk::prueba;

namespace {

// Exercises the regions window through its own controls and compares messages, tables, reports and
// map data with what is expected. Ventana opens the window, waits until it is active and offers
// the save and row-choosing steps that the tests combine. A region is identified by country and
// code together, so the tests put the same code under two countries to see that saving, deleting
// and printing keep them apart. Every test needs the database opened and filled before its Ventana
// is built, and cleanup() closes the connection after the window is gone.
struct Ventana {
    std::unique_ptr<frmRegiones> w;
    QComboBox* cmbPaises = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* txtCod = nullptr;
    QLineEdit* txtNom = nullptr;
    Ventana() : w(std::make_unique<frmRegiones>())
    {
        w->show();
        w->activateWindow();
        // Focus checks and shortcuts depend on an active window; failure to get one is logged and
        // does not stop the test here.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
        cmbPaises = control<QComboBox>(w.get(), "cmbPaises");
        grid = control<QTableWidget>(w.get(), "grdRegiones");
        txtCod = control<QLineEdit>(w.get(), "txtCodReg");
        txtNom = control<QLineEdit>(w.get(), "txtNomReg");
    }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    // Saves under whatever country is chosen at that moment, since the country is not a parameter;
    // callers choose it first.
    void grabar(const QString& c, const QString& n) const
    {
        escribir(txtCod, c);
        escribir(txtNom, n);
        clic(boton("cmdGrabar"));
    }
    // Returns false when the code is not listed or the click did not land on its row. The deletes
    // rely on the row being current, because a typed code alone is not enough in this window.
    bool elegirFila(const QString& codigo) const
    {
        const int f = filaDe(grid, codigo);
        if (f < 0)
            return false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(f, 0)).center());
        return grid->currentRow() == f;
    }
};

}  // namespace

// The _data slot supplies rows to grabar_eliminar only; the print and map tests have none and run
// once, on the kMotorEscritorio engine.
class TstRegiones : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Resets shared state before each run of a test, since the windows leave their selection in
    // globals that the next test would otherwise see.
    void init()
    {
        reiniciarTodo();
        gSuperUsuario = true;
        gOpcionMenu = QStringLiteral("mnuRegiones");
    }
    void cleanup() { gConexion.cerrar(); }

    void grabar_eliminar_data() { VK_DATOS_MOTORES(); }
    // A single story whose counts build on each other: Colombia starts with region "01", then
    // gains "5" and "05", and Venezuela gains its own "5". Moving or adding a save changes the
    // later counts.
    void grabar_eliminar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        QVERIFY(fijar("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES ('058', 'VENEZUELA')"));
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Regiones"));
        QCOMPARE(v.txtCod->maxLength(), 2);
        // Nothing is saved without a country.
        v.grabar("5", "CARIBE");
        // The country is checked first, and the focus goes to its list so that the user can
        // correct it at once.
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar el pais "});
        QCOMPARE(QApplication::focusWidget(), v.cmbPaises);
        QVERIFY(elegirConTeclado(v.cmbPaises, "COLOMBIA"));
        QCOMPARE(columna(v.grid, 1), QStringList{"ANDINA"});
        QCOMPARE(gMapaCodPais, QStringLiteral("057"));

        // "5" is stored as "5"; "05" is another region; two may share a name.
        m.limpiar();
        v.grabar("5", "caribe");
        v.grabar("05", "CARIBE");
        // Two successes and no refusal: unlike the localities window, this one has no rule against
        // a repeated name.
        QCOMPARE(m.textos(), (QStringList{kExito, kExito}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones WHERE strCodPais = '057' AND strNomRegion = 'CARIBE'"), 2);
        // Regions "01", "5" and "05" make three rows, so "5" and "05" were not merged.
        QCOMPARE(columna(v.grid, 0).size(), 3);
        // An existing code renames its region.
        m.limpiar();
        v.grabar("5", "PACIFICO");
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strNomRegion FROM tblRegiones WHERE strCodRegion = '5'").toString(),
                 QStringLiteral("PACIFICO"));
        // Still three, so the save on an existing code changed the row and added none.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones"), 3);
        // The same code under another country is a region of that country.
        QVERIFY(elegirConTeclado(v.cmbPaises, "VENEZUELA"));
        QCOMPARE(v.grid->rowCount(), 0);
        m.limpiar();
        v.grabar("5", "LLANOS");
        QCOMPARE(m.textos(), QStringList{kExito});
        // One "5" under 057 and one under 058: the code is unique only within its country.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones WHERE strCodRegion = '5'"), 2);

        // Delete: a region typed but not chosen in the list is not deleted.
        QVERIFY(elegirConTeclado(v.cmbPaises, "COLOMBIA"));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar el pais "});
        escribir(v.txtCod, "01");
        m.limpiar();
        atajo(v.w.get(), Qt::Key_E);
        // A typed code does not count as chosen here, whereas in the localities window it does.
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la región a eliminar en el listado disponible"});
        QCOMPARE(QApplication::focusWidget(), v.grid);

        // A region with departments stays, with its point; the three lines say why.
        QVERIFY(fijar("INSERT INTO tblcaractreg (strCodPais, strCodRegion, strcoordX, strcoordY, strtampunto) "
                      "VALUES ('057', '01', '1', '2', '3'), ('057', '5', '1', '2', '3')"));
        QVERIFY(v.elegirFila("01"));
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        // The expected text comes from the window's own class, so it is written in one place only.
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar esta región ? ", frmRegiones::mensajeConDepartamentos()}));
        QCOMPARE(m.vistos()[1].icono, Icono::Critico);
        // Two line breaks make the three lines.
        QVERIFY(m.vistos()[1].texto.count('\n') == 2);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones WHERE strCodPais = '057' AND strCodRegion = '01'"), 1);
        // A refused delete must leave the map point as well as the region.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractreg WHERE strCodRegion = '01'"), 1);
        // Without departments it goes, with its point; the Delete key does it too.
        QVERIFY(v.elegirFila("5"));
        m.limpiar();
        // Two answers are queued for two presses of Delete and are used in order: the first press
        // is declined and keeps the region, the second is accepted.
        m.responder(Respuesta::No);
        m.responder(Respuesta::Si);
        QTest::keyClick(v.grid, Qt::Key_Delete);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones WHERE strCodPais = '057' AND strCodRegion = '5'"), 1);
        QVERIFY(v.elegirFila("5"));
        QTest::keyClick(v.grid, Qt::Key_Delete);
        // The script was not cleared between the presses, so both questions appear before the one
        // success.
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar esta región ? ", "Esta seguro de eliminar esta región ? ",
                                          kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones WHERE strCodPais = '057' AND strCodRegion = '5'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractreg WHERE strCodRegion = '5'"), 0);
        // Venezuela's "5" is still there, so the delete was limited to the chosen country.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegiones WHERE strCodPais = '058' AND strCodRegion = '5'"), 1);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The print: every country's regions until a country is chosen.
    void imprimir()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(municipioDePrueba());
        QVERIFY(fijar("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES ('058', 'VENEZUELA')"));
        // A region in a second country is needed to tell the full print from the filtered one.
        QVERIFY(fijar("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('058', '1', 'LLANOS')"));
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        clic(v.boton("cmdImprimir"));
        QVERIFY(v.w->informe().archivo().endsWith("rpRegiones.rpt"));
        QCOMPARE(v.w->informe().formula(0), ControlReporte::formulaVersion());
        // An empty selection puts no condition on the report, so both countries' regions are
        // printed.
        QVERIFY(v.w->informe().formulaSeleccion().isEmpty());
        QString t = v.w->informe().texto();
        QVERIFY(t.contains("ANDINA") && t.contains("LLANOS"));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        QVERIFY(elegirConTeclado(v.cmbPaises, "VENEZUELA"));
        clic(v.boton("cmdImprimir"));
        QCOMPARE(v.w->informe().formulaSeleccion().replace("= '", "='"), QStringLiteral("{tblRegiones.strCodPais} ='058'"));
        t = v.w->informe().texto();
        // The text is checked besides the formula, to see that the condition really removes the
        // other country's rows.
        QVERIFY(!t.contains("ANDINA") && t.contains("LLANOS"));
        if (v.w->informe().ventana())
            v.w->informe().ventana()->close();
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
    }

    // "&Mapa": the country's picture with "0000", caption by names, the region's
    // own code only when one is shown; the messages without country or picture.
    void mapa()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        Ventana v;
        QString imagen, titulo;
        QStringList seleccion;
        // Takes the place of the real map window and records what it would receive. It refers to
        // locals of this test, so it is removed at the end.
        establecerAbridorMapaGeografia([&](QWidget*, const QString& i, const QString& t) {
            imagen = i;
            titulo = t;
            seleccion = {gMapaCodPais, gMapaCodRegion, gMapaCodDepto, gCodLocali, gCodArea};
        });
        clic(v.boton("cmdMapa"));
        QCOMPARE(m.textos(), QStringList{" Debe seleccionar un país "});
        QCOMPARE(m.vistos()[0].icono, Icono::Ninguno);
        QVERIFY(elegirConTeclado(v.cmbPaises, "COLOMBIA"));
        {
            // The block ends this folder's life before the next one is created, so the two never
            // overlap.
            CarpetaMapas sinMapas({});  // a picture folder without the country's regions
            m.limpiar();
            clic(v.boton("cmdMapa"));
            QCOMPARE(m.textos(), QStringList{" Este Pais no tiene Mapa asociado"});
            // Still empty, so the opener was not called after the message.
            QVERIFY(imagen.isEmpty());
        }
        {
            // The name is the country's code 057 followed by "0000".
            CarpetaMapas mapas({"0570000.jpg"});
            m.limpiar();
            gCodArea = QStringLiteral("9");
            clic(v.boton("cmdMapa"));
            QCOMPARE(imagen, mapas.ruta("0570000.jpg"));
            QCOMPARE(titulo, QStringLiteral("COLOMBIA"));
            // The "9" left in gCodArea is gone, and without a chosen row the region is empty too.
            QCOMPARE(seleccion, (QStringList{"057", "", "", "", ""}));
            QVERIFY(v.elegirFila("01"));
            clic(v.boton("cmdMapa"));
            // Choosing a row extends the caption with the region's name after a "-" and fills in
            // its code in the selection.
            QCOMPARE(titulo, QStringLiteral("COLOMBIA-ANDINA"));
            QCOMPARE(seleccion, (QStringList{"057", "01", "", "", ""}));
            QCOMPARE(gTabla, QStringLiteral("tblRegiones"));
            QCOMPARE(gMapaFormOrigen, QStringLiteral("frmRegiones"));
            QVERIFY(m.vistos().isEmpty());
        }
        establecerAbridorMapaGeografia({});
    }
};

// Each of these test files has its own main() and is therefore a program of its own.
QTEST_MAIN(TstRegiones)
#include "tst_frmRegiones.moc"
