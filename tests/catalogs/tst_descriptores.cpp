// Every opener of the catalogue windows (menu item or button) opens its window
// with the caption, box lengths, grid widths and rights it was given.
#include "DescriptoresCatalogos.h"
#include "FixturaCatalogos.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmAsociacionTablas.h"
#include "frmLaboratorios.h"
#include "frmTiposMovto.h"
#include "reportes/DefinicionReporte.h"
#include "VentanaCodigoNombre.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// One opener and what its window must show. The entries in esperados() are positional, so a new
// field must go at the end or be added to each of them. Texts that may hold accents are read back
// with fromUtf8, object names with fromLatin1.
struct Esperado {
    const char* control;
    const char* ventana;  // objectName of the window
    const char* titulo;
    const char* opcion;   // option whose rights apply; the one in force when the opener keeps it
    // The lengths are compared with maxLength of the text boxes and count characters; only the two
    // widths are in twips. Association windows are checked in a branch of their own, so their
    // zeros are never compared. For the other windows a zero anchoCod skips the grid, but the
    // lengths are still compared.
    int longCod, longNom, anchoCod, anchoNom;  // twips; 0: not checked
    const char* titulo1;  // association lists
    const char* titulo2;
};

// The catalogue and system menus and the task windows' buttons, as the program
// must open them.
const QList<Esperado>& esperados()
{
    // Built once and handed out by reference. The data rows of abreSuVentana carry only an index
    // into this list, so its order must not change while the test runs.
    static const QList<Esperado> l = {
        {"mnuTiposID", "frmVarias_Tablas", "Tipos de identificación", "mnuTiposID", 2, 50, 700, 4800, "", ""},
        {"mnuTiposUsr", "frmVarias_Tablas", "Regímenes", "mnuTiposUsr", 1, 50, 1000, 4800, "", ""},
        {"mnuEtnias", "frmVarias_Tablas", "Pertenencias Etnicas", "mnuEtnias", 2, 100, 700, 6000, "", ""},
        {"mnuGruposPob", "frmVarias_Tablas", "Grupos Poblacionales", "mnuGruposPob", 2, 100, 700, 6000, "", ""},
        {"mnuConglo", "frmVarias_Tablas", "Conglomerados", "mnuConglo", 6, 50, 1000, 4600, "", ""},
        {"mnuParentescos", "frmVarias_Tablas", "Parentescos", "mnuParentescos", 2, 100, 1000, 4600, "", ""},
        {"mnuPaises", "frmVarias_Tablas", "Paises", "mnuPaises", 3, 50, 700, 3500, "", ""},
        {"mnuTiposLocali", "frmVarias_Tablas", "Tipos de localidades", "mnuTiposLocali", 2, 50, 700, 3500, "", ""},
        {"mnuProcedimientos", "frmVarias_Tablas", "Procedimientos", "mnuProcedimientos", 8, 255, 800, 6200, "", ""},
        {"mnuDiag", "frmVarias_Tablas", "Diagnósticos", "mnuDiag", 5, 255, 700, 6500, "", ""},
        {"mnuVa", "frmVarias_Tablas", "Vías de aplicación", "mnuVa", 2, 50, 1500, 3500, "", ""},
        {"mnuSVa", "frmVarias_Tablas", "Sitios de aplicación", "mnuSVa", 5, 50, 1500, 3500, "", ""},
        {"mnuContra", "frmVarias_Tablas", "Eventos que contraindican la vacunación", "mnuContra", 4, 50, 1000, 4500,
         "", ""},
        {"mnuTiposPresen", "frmVarias_Tablas", "Tipos de presentación de insumos", "mnuTiposPresen", 2, 50, 1500,
         3500, "", ""},
        {"mnuFormasI", "frmVarias_Tablas", "Formas de insumos", "mnuFormasI", 2, 50, 1500, 3500, "", ""},
        {"mnuJerin", "frmVarias_Tablas", "Jeringas", "mnuJerin", 11, 40, 2000, 3500, "", ""},
        {"mnuTiposEqui", "frmVarias_Tablas", "Tipos de equipos", "mnuTiposEqui", 2, 50, 1500, 3400, "", ""},
        {"frmRedFrio.cmdTiposEquipos", "frmVarias_Tablas", "Tipos de equipos", "mnuTiposEqui", 2, 50, 1500, 3400,
         "", ""},
        {"mnuSegPerfiles", "frmVarias_Tablas", "Perfiles de acceso", "mnuSegPerfiles", 3, 50, 700, 4800, "", ""},
        {"frmVacunadores.cmdCargos", "frmVarias_Tablas", "Cargos de vacunadores", "mnuVacunadores", 3, 50, 1500, 3500,
         "", ""},
        {"frmVacunadores.cmdTiposEdu", "frmVarias_Tablas", "Tipos de educación", "mnuVacunadores", 4, 50, 1500, 3500,
         "", ""},
        {"mnuBiol", "frmTablas_SN", "Biológicos (medicamentos)", "mnuBiol", 11, 40, 1200, 3000, "", ""},
        {"mnuAmbitos", "frmTablas_SN", "Ambitos de realización de procedimientos", "mnuAmbitos", 1, 50, 1200, 3000,
         "", ""},
        {"mnuTiposMovi", "frmTiposMovto", "Tipos de movimiento", "mnuTiposMovi", 2, 50, 0, 0, "", ""},
        {"frmInsumos.cmdVerTiposMovto", "frmTiposMovto", "Tipos de movimiento", "mnuTiposMovi", 2, 50, 0, 0, "", ""},
        {"mnuLab", "frmLaboratorios", "Casas productoras", "mnuLab", 15, 50, 0, 0, "", ""},
        {"mnuVacXBiol", "frmAsociacionTablas", "Vacunas contenidas en los biologicos", "mnuVacXBiol", 0, 0, 0, 0,
         "Biológico", "Vacuna"},
        {"mnuAsoJerBiol", "frmAsociacionTablas", "Jeringas por Biológicos", "mnuAsoJerBiol", 0, 0, 0, 0, "Biológico",
         "Jeringa"},
        {"mnuProcXvac", "frmAsociacionTablas", "Procedimientos por Biológicos", "mnuProcXVac", 0, 0, 0, 0, "Biológico",
         "Procedimiento"},
        {"mnuDiagXProc", "frmAsociacionTablas", "Diagnósticos por Procedimiento", "mnuDiagXProc", 0, 0, 0, 0,
         "Procedimiento", "Diagnóstico"},
        {"mnuViasV", "frmAsociacionTablas", "Asociación de Vías por Biológicos", "mnuViasV", 0, 0, 0, 0, "Biológico",
         "Vía"},
        {"mnuSV", "frmAsociacionTablas", "Asociación de Sitios por Vías", "mnuSV", 0, 0, 0, 0, "Vía", "Sitio"},
        {"mnuAsoContraBiol", "frmAsociacionTablas", "Biológicos por Contraindicaciones", "mnuAsoContraBiol", 0, 0, 0,
         0, "Contraindicación", "Biológico"},
        {"frmVacunas.cmdAsociacionVacs", "frmAsociacionTablas", "Vacunas Origen asociadas a las vacunas Destino",
         "mnuVacu", 0, 0, 0, 0, "Vacuna Destino", "Vacuna Origen"},
    };
    return l;
}

// Searches the whole tree of children and gives null when no button has that name. The callers use
// the result directly, so the name has to exist in the window under test.
QPushButton* boton(QWidget* w, const char* nombre)
{
    return w->findChild<QPushButton*>(QString::fromLatin1(nombre));
}

}  // namespace

// Checks the table of descriptors on its own first (names, reports, geography), then opens real
// windows against a test database. The tests share global state such as gOpcionMenu, gSuperUsuario
// and gConexion, so each run starts from a reset.
class TstDescriptores : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test calls init() and cleanup() around each data row, not once per function, so neither
    // options nor rights pass from one row to the next.
    void init() { reiniciarTodo(); }
    void cleanup() { gConexion.cerrar(); }

    // The table holds exactly the openers above, found without regard to case.
    void tablaCompleta()
    {
        // Collects the names as the descriptor table spells them, not as esperados() does, because
        // the loop further down compares with exact case.
        QSet<QString> nombres;
        for (const Esperado& e : esperados()) {
            // The name is looked up in capitals, so "mnuVa" is sought as "MNUVA" and is found only
            // if the lookup ignores case.
            const EntradaCatalogo* d = buscarDescriptorCatalogo(QString::fromLatin1(e.control).toUpper());
            QVERIFY2(d, e.control);
            nombres.insert(d->control);
        }
        // The four geography openers have their own test, geografia(), and no entry in
        // esperados(). They are added here so that the reverse check accepts them.
        for (const char* c : {"mnuDeptos", "mnuSubReg", "mnuMpios", "mnuAreas"})
            nombres.insert(QString::fromLatin1(c));
        // The reverse direction: an opener added to the descriptor table without an entry in
        // esperados() fails here and is named in the message.
        for (const EntradaCatalogo& d : descriptoresCatalogos())
            QVERIFY2(nombres.contains(d.control), qPrintable(d.control));
        // An unknown opener gives a null descriptor and an empty window pointer, which callers can
        // test.
        QVERIFY(!buscarDescriptorCatalogo("mnuNoExiste"));
        QVERIFY(!crearVentanaCatalogo("mnuNoExiste"));
    }

    // Every print names a report definition the program ships, and it reads.
    void reportes()
    {
        // These two windows keep their report in a descriptor of their own, so they start the list
        // and the loop adds those of the catalogue entries.
        QStringList archivos{frmLaboratorios::descriptorLaboratorios().reporte,
                             frmTiposMovto::descriptorTiposMovto().reporte};
        for (const EntradaCatalogo& e : descriptoresCatalogos()) {
            // The kind of window decides which part of the entry holds the report name. Entries of
            // other kinds, such as geography, add nothing here.
            if (e.ventana == VentanaCatalogo::AsociacionTablas)
                archivos.append(e.asociacion.reporte);
            else if (e.ventana == VentanaCatalogo::VariasTablas || e.ventana == VentanaCatalogo::TablasSN)
                archivos.append(e.tabla.reporte);
        }
        for (const QString& a : archivos) {
            // An empty path means that the file was not found. This is checked before loading, so
            // that a missing file and an unreadable one fail with different messages.
            const QString ruta = reportes::DefinicionReporte::buscarArchivo(a);
            QVERIFY2(!ruta.isEmpty(), qPrintable(a));
            QString error;
            QVERIFY2(reportes::DefinicionReporte::cargar(ruta, &error), qPrintable(a + ": " + error));
        }
    }

    // The levels of the geography window: table, columns, caption, code length,
    // the lists left, the risks button and the layout of a level with fewer lists.
    // The window itself is provided by the geography part of the program.
    void geografia_data()
    {
        QTest::addColumn<QString>("control");
        // The order must match the list that geografia() builds from tabla, campoCodigo,
        // campoNombre and titulo, since the two are compared whole.
        QTest::addColumn<QStringList>("datos");  // table, code, name, caption
        QTest::addColumn<int>("longCod");
        // A count, not a set: the lists left visible are always the first ones of the fixed order
        // in geografia().
        QTest::addColumn<int>("listas");
        QTest::addColumn<bool>("riesgos");
        QTest::addColumn<QList<int>>("reubicacion");
        QTest::newRow("departamentos") << "mnuDeptos"
                                       << QStringList{"tblDeptos", "strCodDepto", "strNomDepto", "Departamentos"} << 2
                                       << 2 << false << QList<int>{1295, 1815, 2600, 2295, 5625, 4700};
        QTest::newRow("subregiones") << "mnuSubReg"
                                     << QStringList{"tblSubReg", "strCodSubReg", "strNomSubReg", "Subregiones"} << 2
                                     << 3 << false << QList<int>{1595, 2115, 2900, 2595, 5925, 5000};
        QTest::newRow("municipios") << "mnuMpios" << QStringList{"tblMpios", "strCodMpio", "strNomMpio", "Municipios"}
                                    << 3 << 4 << true << QList<int>{1995, 2415, 3200, 2895, 6225, 5300};
        QTest::newRow("areas") << "mnuAreas" << QStringList{"tblAreas", "strCodArea", "strNomArea", "Areas"} << 6 << 6
                               << false << QList<int>{};
    }
    void geografia()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, datos);
        QFETCH(int, longCod);
        QFETCH(int, listas);
        QFETCH(bool, riesgos);
        QFETCH(QList<int>, reubicacion);
        const EntradaCatalogo* e = buscarDescriptorCatalogo(control);
        QVERIFY(e);
        QCOMPARE(e->ventana, VentanaCatalogo::UbicacionGeografica);
        const DescriptorGeografia& g = e->geografia;
        QCOMPARE((QStringList{g.tabla, g.campoCodigo, g.campoNombre, g.titulo}), datos);
        QCOMPARE(g.longCod, longCod);
        // From the widest level to the narrowest. A level shows a prefix of this list: for
        // "mnuSubReg" listas is 3, so mid(0, 3) gives País, Región and Departamento. For
        // "mnuAreas" it is 6, the whole list.
        const QStringList todas{"País", "Región", "Departamento", "SubRegión", "Municipio", "Barrio - Vereda"};
        QCOMPARE(g.listasVisibles, todas.mid(0, listas));
        QCOMPARE(g.riesgos, riesgos);
        QCOMPARE(g.reubicacion, reubicacion);

        // A foreign option is put in force first, so that the last comparison proves that opening
        // the window changed it. With no factory set, a geography opener creates no window.
        gOpcionMenu = QStringLiteral("mnuOtra");
        QVERIFY(!crearVentanaCatalogo(control));
        QString abierta;
        establecerFabricaGeografia([&](const EntradaCatalogo& x, QWidget*) {
            abierta = x.geografia.tabla;
            return std::make_unique<QDialog>();
        });
        QVERIFY(crearVentanaCatalogo(control));
        // The lambda refers to a local variable of this run, and the next data row again expects
        // no window without a factory, so it is taken away as soon as the window has been created.
        establecerFabricaGeografia({});
        QCOMPARE(abierta, datos[0]);
        QCOMPARE(gOpcionMenu, control);
    }

    // Caption, lengths, widths and the rights of the option (save and print
    // granted, delete not). The process of "mnuProcXVac" is stored as the
    // control is spelled, "mnuProcXvac".
    void abreSuVentana_data()
    {
        QTest::addColumn<char>("motor");
        // An index is enough to find the expected entry, and the struct need not be a test data
        // type. The row name joins the engine letter and the opener, which lets one case be run
        // alone.
        QTest::addColumn<int>("i");
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (int i = 0; i < esperados().size(); ++i)
                QTest::newRow(QByteArray(1, motor) + " " + esperados()[i].control) << motor << i;
    }
    void abreSuVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(int, i);
        const Esperado& e = esperados()[i];
        const QString opcion = QString::fromUtf8(e.opcion);
        // The rights are stored before the window is created. For "mnuProcXVac" the stored name
        // differs in one letter's case, so the buttons checked below are right only if the rights
        // are found all the same.
        QVERIFY(derechos(opcion == "mnuProcXVac" ? QStringLiteral("mnuProcXvac") : opcion, true, false, true));
        const EntradaCatalogo* d = buscarDescriptorCatalogo(e.control);
        QVERIFY(d);
        // An empty opcionMenu means that the opener leaves the option in force untouched, so the
        // expected one must already be set. For the others a foreign option is set, and the
        // comparison after show() proves that it was replaced.
        if (d->opcionMenu.isEmpty())
            gOpcionMenu = opcion;  // the option already in force stays
        else
            gOpcionMenu = QStringLiteral("mnuOtra");
        // Created before the window, so that a message raised while the window loads is recorded
        // and fails the check on vistos().
        MensajesGuionados m;
        auto w = crearVentanaCatalogo(e.control);
        QVERIFY(w);
        w->show();
        QCOMPARE(gOpcionMenu, opcion);
        QCOMPARE(w->objectName(), QString::fromLatin1(e.ventana));
        QCOMPARE(w->windowTitle(), QString::fromUtf8(e.titulo));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));

        if (auto* a = qobject_cast<frmAsociacionTablas*>(w.get())) {
            QCOMPARE(control<QLabel>(w.get(), "lblTitulo1")->text(), QString::fromUtf8(e.titulo1));
            QCOMPARE(control<QLabel>(w.get(), "lblTitulo2")->text(), QString::fromUtf8(e.titulo2));
            // Vaccine pairs stay read-only for everyone but the superuser.
            const bool pares = a->descriptor().tablaRel == QLatin1String("tblVacXVac");
            QCOMPARE(boton(w.get(), "cmdIngresar")->isEnabled(), !pares);
            // The right to delete was not granted, so this button stays off while printing, which
            // was granted, is on.
            QVERIFY(!boton(w.get(), "cmdEliminar")->isEnabled());
            QVERIFY(boton(w.get(), "cmdImprimir")->isEnabled());
            // The global holds the relation table only while the association window is open;
            // closing it with reject() must empty it again.
            QCOMPARE(gAsoTablaRel, a->descriptor().tablaRel);
            w->reject();
            QCOMPARE(gAsoTablaRel, QString());
            return;
        }
        auto* v = qobject_cast<VentanaCodigoNombre*>(w.get());
        QVERIFY(v);
        // The movement types window names its two boxes differently; the others checked here use
        // txtCod and txtNom.
        const QString cod = w->objectName() == "frmTiposMovto" ? "txtCodTipoMov" : "txtCod";
        const QString nom = w->objectName() == "frmTiposMovto" ? "txtNomTipoMov" : "txtNom";
        QCOMPARE(control<QLineEdit>(w.get(), cod)->maxLength(), e.longCod);
        QCOMPARE(control<QLineEdit>(w.get(), nom)->maxLength(), e.longNom);
        if (e.anchoCod > 0) {
            auto* grid = control<QTableWidget>(w.get(), "grdTablas");
            // The descriptor's widths are the least; a column grows to its header and content.
            QVERIFY(grid->columnWidth(0) >= twipsAPixeles(e.anchoCod));
            QVERIFY(grid->columnWidth(1) >= twipsAPixeles(e.anchoNom));
        }
        if (w->objectName() == "frmVarias_Tablas") {
            // isVisible() is true only once the window itself has been shown, so these checks
            // depend on the show() above. The zone frame belongs to locality types alone and the
            // map button to countries alone.
            QCOMPARE(control<QGroupBox>(w.get(), "fraZona")->isVisible(), QString(e.control) == "mnuTiposLocali");
            QCOMPARE(boton(w.get(), "cmdMapa")->isVisible(), QString(e.control) == "mnuPaises");
        }
        QVERIFY(boton(w.get(), "cmdGrabar")->isEnabled());
        QVERIFY(!boton(w.get(), "cmdEliminar")->isEnabled());
        QVERIFY(boton(w.get(), "cmdImprimir")->isEnabled());
    }

    // The superuser gets every button; a profile without a row for the option none.
    void derechosExtremos_data()
    {
        QTest::addColumn<bool>("super");
        QTest::newRow("superusuario") << true;
        QTest::newRow("sin derechos") << false;
    }
    void derechosExtremos()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QFETCH(bool, super);
        // No rights are stored in this test, so the superuser flag alone decides whether the
        // buttons are on.
        gSuperUsuario = super;
        gCodPerfil = QStringLiteral("01");
        // One opener for each kind of window in esperados(): plain table, table with yes/no
        // column, association, movement types and laboratories.
        for (const char* c : {"mnuVa", "mnuBiol", "mnuViasV", "mnuTiposMovi", "mnuLab"}) {
            auto w = crearVentanaCatalogo(c);
            // The association window saves with cmdIngresar, the others with cmdGrabar. The window
            // is never shown here, which is enough because isEnabled(), unlike isVisible(), does
            // not depend on it.
            const QString primero = qobject_cast<frmAsociacionTablas*>(w.get()) ? "cmdIngresar" : "cmdGrabar";
            for (const QString& b : {primero, QStringLiteral("cmdEliminar"), QStringLiteral("cmdImprimir")})
                QVERIFY2(w->findChild<QPushButton*>(b)->isEnabled() == super, c);
        }
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included after
// it; without it the Q_OBJECT class does not link.
QTEST_MAIN(TstDescriptores)
#include "tst_descriptores.moc"
