// The map window reached from the municipalities window through the installed
// opener (the "&Mapa" button pressed from the keyboard): the municipality's stored point on its picture,
// "&Editar" open to it, and the countries window's map of the country shown.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "VentanasPrincipal.h"
#include "frmMapa.h"

#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

// Returns false when the list lacks the text or the keys never reach it. Only Down is pressed, so
// the search must start above the target.
bool elegirConTeclado(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i < 0)
        return false;
    lista->setFocus();
    // Starting at or past the target would leave the loop with nothing to press. From -1, even an
    // entry that is already current takes at least one Down, so the window gets the signals of a
    // user's choice.
    if (lista->currentIndex() >= i)
        lista->setCurrentIndex(-1);
    // The bound of count + 1 presses ends the loop when the index stops moving, instead of hanging
    // the test.
    for (int n = 0; n <= lista->count() && lista->currentIndex() < i; ++n)
        QTest::keyClick(lista, Qt::Key_Down);
    return lista->currentIndex() == i;
}

// The pictures folder of one test.
struct CarpetaMapas {
    // Its folder is removed with this object, so the object must outlive the map window that reads
    // from it.
    QTemporaryDir dir;
    explicit CarpetaMapas(const QStringList& nombres)
    {
        // Saving an image does not create folders, so the subfolder has to exist first.
        QDir(dir.path()).mkpath(QStringLiteral("Mapas"));
        QImage imagen(200, 150, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        for (const QString& n : nombres)
            imagen.save(dir.filePath(QStringLiteral("Mapas/") + n), "JPG");
        qputenv("VAKELOR_RESOURCE_DIR", dir.path().toUtf8());
    }
    // Runs before the member folder is deleted, so the variable never names a folder that is gone.
    ~CarpetaMapas() { qunsetenv("VAKELOR_RESOURCE_DIR"); }
};

// What the map window showed when it opened; closes it.
struct AlAbrirMapa : QObject {
    // Polling lets the map be inspected even if opening it blocks the test inside a nested event
    // loop, because timers still fire there.
    QTimer reloj;
    QString titulo;
    QList<PuntoDibujado> modelo;
    bool editar = false;
    bool marcoAbierto = false;
    int vistas = 0;
    AlAbrirMapa()
    {
        connect(&reloj, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<frmMapa*>(w); m && m->isVisible() && m->property("visto").isNull()) {
                    // Marked before anything else, so a later tick does not count or click the
                    // same window twice.
                    m->setProperty("visto", true);
                    ++vistas;
                    titulo = m->windowTitle();
                    modelo = m->modelo();
                    // Read before the click on the same button; the frame's visibility is read
                    // after it, as the click's result.
                    editar = m->findChild<QPushButton*>("Command4")->isEnabled();
                    clic(m->findChild<QPushButton*>("Command4"));
                    marcoAbierto = m->findChild<QFrame*>("Frame1")->isVisible();
                    m->findChild<QPushButton*>("Command3")->click();
                }
        });
        reloj.start(20);
    }
};

}  // namespace

class TstMapaGeografia : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void initTestCase() { ventanasDisponibles(); }  // installs the openers
    void init()
    {
        // The resets come first, so none of them can undo the superuser flag set at the end.
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        ReiniciarGlobalesCatalogos();
        Err().limpiar();
        gSuperUsuario = true;
    }
    // Runs after each data row, even one that failed; the test's local windows are already
    // destroyed by then.
    void cleanup() { gConexion.cerrar(); }

    void municipio_data() { VK_DATOS_MOTORES(); }
    void municipio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        QVERIFY(gConexion.ejecutar("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, strcodsubreg, "
                                   "strcodmpio, strcoordX, strcoordY, strtampunto) "
                                   "VALUES ('057', '01', '05', '01', '001', '1500', '750', '150')"));
        // The picture's name joins the row's country code 057 and department code 05.
        CarpetaMapas mapas({"05705.jpg"});
        MensajesGuionados m;
        gOpcionMenu = QStringLiteral("mnuMpios");
        auto w = crearVentanaCatalogo(QStringLiteral("mnuMpios"));
        QVERIFY(w);
        w->show();
        // Keyboard focus and shortcuts need an active window, hence the wait before any key is
        // sent.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg"};
        const QStringList lugar{"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA"};
        // From the outermost place to the innermost, each chosen within the one before.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(elegirConTeclado(control<QComboBox>(w.get(), QLatin1String(listas[i])), lugar[i]),
                     qPrintable(lugar[i]));
        auto* grid = control<QTableWidget>(w.get(), "grdUbicacion");
        QVERIFY(grid->rowCount() > 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QCOMPARE(control<QLineEdit>(w.get(), "txtCod")->text(), QStringLiteral("001"));
        // Must exist before the shortcut is sent, or a blocking map window would have nobody to
        // close it.
        AlAbrirMapa mapa;
        atajo(w.get(), Qt::Key_M);
        QTRY_COMPARE(mapa.vistas, 1);
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        QVERIFY(mapa.titulo.contains(QStringLiteral("MEDELLIN")));
        QCOMPARE(mapa.modelo.size(), 1);
        QCOMPARE(mapa.modelo[0].nombre, QStringLiteral("MEDELLIN"));
        // The stored 1500 and 750 are expected divided by 15: 100 and 50.
        QCOMPARE(mapa.modelo[0].centro, QPoint(100, 50));
        QVERIFY(mapa.editar);
        QVERIFY(mapa.marcoAbierto);
    }

    // The countries window: the country shown is the place edited on "1.jpg".
    void pais_data() { VK_DATOS_MOTORES(); }
    void pais()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar("INSERT INTO tblcaractpais (strcodpais, strcoordX, strcoordY, strtampunto) "
                                   "VALUES ('057', '300', '450', '60')"));
        CarpetaMapas mapas({"1.jpg"});
        MensajesGuionados m;
        gOpcionMenu = QStringLiteral("mnuPaises");
        auto w = crearVentanaCatalogo(QStringLiteral("mnuPaises"));
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* grid = control<QTableWidget>(w.get(), "grdTablas");
        QVERIFY(grid->rowCount() > 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QCOMPARE(control<QLineEdit>(w.get(), "txtCod")->text(), QStringLiteral("057"));
        AlAbrirMapa mapa;
        atajo(w.get(), Qt::Key_M);
        QTRY_COMPARE(mapa.vistas, 1);
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        QCOMPARE(mapa.titulo, QStringLiteral("COLOMBIA"));
        QCOMPARE(mapa.modelo.size(), 1);
        QCOMPARE(mapa.modelo[0].nombre, QStringLiteral("COLOMBIA"));
        // The same ratio of 15 applies here: 300 gives 20 and 450 gives 30.
        QCOMPARE(mapa.modelo[0].centro, QPoint(20, 30));
        QVERIFY(mapa.editar);
        // Both globals are read after the map has closed, so they must keep their values past it.
        QCOMPARE(gTabla, QStringLiteral("tblPaises"));
        QCOMPARE(gMapaCodPais, QStringLiteral("057"));
    }
};

QTEST_MAIN(TstMapaGeografia)
#include "tst_mapa_geografia.moc"
