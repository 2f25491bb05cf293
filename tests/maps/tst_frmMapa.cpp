// The map window opened by a geography window on both engines: the stored point
// drawn over the picture, the entry frame reached from the keyboard, the trial
// drawing's size rule, save and delete through the point store, the hover name,
// a click filling the coordinates, the print, and "&Editar" refused to a place with no code.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMapa.h"

#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vk;
using namespace vk::prueba;

namespace {

bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// A white picture, 300 × 200 pixels unless told.
struct Imagen {
    QTemporaryDir dir;
    QString ruta;
    explicit Imagen(QSize tamano = QSize(300, 200))
    {
        ruta = dir.filePath(QStringLiteral("05705.jpg"));
        QImage i(tamano, QImage::Format_RGB32);
        i.fill(Qt::white);
        i.save(ruta, "JPG", 100);
    }
};

// The municipalities window's hand-over for MEDELLIN (its code `mpio`).
void seleccionMedellin(const QString& mpio = QStringLiteral("001"))
{
    fijarSeleccionMapa({"057", "01", "05", "01", mpio, {}, {}});
    gTabla = QStringLiteral("tblMpios");
    gMapaFormOrigen = QStringLiteral("frmUbicacionGeografica");
}

struct Ventana {
    std::unique_ptr<frmMapa> w;
    explicit Ventana(const QString& imagen) : w(std::make_unique<frmMapa>(imagen, QStringLiteral("MEDELLIN")))
    {
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
    }
    QLineEdit* caja(const char* n) const { return control<QLineEdit>(w.get(), QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    QStringList cajas() const { return {caja("Text3")->text(), caja("Text4")->text(), caja("Text5")->text()}; }
};

}  // namespace

class TstFrmMapa : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        Err().limpiar();
    }
    void cleanup() { gConexion.cerrar(); }

    void editar_grabar_eliminar_data() { VK_DATOS_MOTORES(); }
    void editar_grabar_eliminar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        Imagen img;
        MensajesGuionados m;
        seleccionMedellin();
        Ventana v(img.ruta);
        QCOMPARE(m.textos(), QStringList{" No hay puntos registrados"});
        QVERIFY(v.w->modelo().isEmpty());
        QVERIFY(!v.w->findChild<QFrame*>("Frame1")->isVisible());

        // From the keyboard: Alt+E opens the entry frame with the last point (none).
        atajo(v.w.get(), Qt::Key_E);
        QVERIFY(v.w->findChild<QFrame*>("Frame1")->isVisible());
        QVERIFY(!v.boton("Command4")->isEnabled());
        QCOMPARE(v.cajas(), QStringList({"0", "0", "0"}));
        // Only digits and the minus sign go in.
        escribir(v.caja("Text3"), "1a|5.0,0");
        QCOMPARE(v.caja("Text3")->text(), QStringLiteral("1500"));
        escribir(v.caja("Text4"), "1500");
        escribir(v.caja("Text5"), "150");
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Punto ingresado exitosamente"});
        QCOMPARE(v.cajas(), QStringList({"", "", ""}));  // shown again from the store
        QCOMPARE(v.w->modelo().size(), 1);
        QCOMPARE(v.w->modelo()[0].nombre, QStringLiteral("MEDELLIN"));
        QCOMPARE(v.w->modelo()[0].centro, QPoint(100, 100));
        QCOMPARE(v.w->modelo()[0].radio, 10);

        // The drawn disc over the picture: the point's colour 9 pixels from the
        // centre, the picture's 12 pixels away.
        const QImage foto = v.w->grab().toImage();
        const QColor punto = v.w->modelo()[0].color;
        QCOMPARE(foto.pixelColor(109, 100).rgb(), punto.rgb());
        QCOMPARE(foto.pixelColor(100, 91).rgb(), punto.rgb());
        const QColor fondo = foto.pixelColor(112, 100);
        QVERIFY2(fondo.red() > 240 && fondo.green() > 240 && fondo.blue() > 240, qPrintable(fondo.name()));
        QVERIFY(punto.lightness() < 200);

        // Saving again changes the same row.
        escribir(v.caja("Text3"), "1200");
        escribir(v.caja("Text4"), "1500");
        escribir(v.caja("Text5"), "40");
        m.limpiar();
        clic(v.boton("Command5"));
        QCOMPARE(m.textos(), QStringList{"Cambios exitosos"});
        QCOMPARE(gConexion.escalar("SELECT strcoordX FROM tblcaractmpio").toString(), QStringLiteral("1200"));
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 1);

        // Answering No keeps the point; Yes deletes it.
        m.limpiar();
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_E);  // the frame's "&Eliminar" (Editar is disabled)
        QCOMPARE(m.textos(), QStringList{"Está seguro de eliminar este punto ?"});
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 1);
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList({"Está seguro de eliminar este punto ?", "Punto eliminado exitosamente",
                                          " No hay puntos registrados"}));
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 0);
        QVERIFY(v.w->modelo().isEmpty());

        // Cancelling closes the frame and gives "&Editar" back.
        clic(v.boton("Command6"));
        QVERIFY(!v.w->findChild<QFrame*>("Frame1")->isVisible());
        QVERIFY(v.boton("Command4")->isEnabled());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void dibujar_tamano_data() { VK_DATOS_MOTORES(); }
    void dibujar_tamano()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        Imagen img;
        MensajesGuionados m;
        seleccionMedellin();
        Ventana v(img.ruta);
        clic(v.boton("Command4"));
        const QString rango = QStringLiteral("El tamaño del punto debe estar entre 10 y 199");
        const QString requeridos = QStringLiteral("Las coordenas X,Y y el tamaño del punto son campos requeridos");
        struct Caso {
            QString x, y, tam, mensaje, tamDespues;
            int radio;  // -1: nothing drawn
        };
        const QList<Caso> casos{
            {"300", "300", "", "Tiene que ingresar un tamaño para el punto", "", -1},
            {"300", "300", "9", rango, "", -1},
            {"300", "300", "200", rango, "", -1},
            {"300", "300", "-", rango, "", -1},
            {"300", "300", "-15", rango, "", -1},
            {"300", "300", "999999", rango, "", -1},
            {"", "300", "50", requeridos, "50", -1},
            {"300", "-", "50", requeridos, "50", -1},
            {"300", "300", "10", "", "10", 1},
            {"300", "300", "199", "", "199", 13},
        };
        for (const Caso& c : casos) {
            escribir(v.caja("Text3"), c.x);
            escribir(v.caja("Text4"), c.y);
            escribir(v.caja("Text5"), c.tam);
            m.limpiar();
            atajo(v.w.get(), Qt::Key_D);
            QCOMPARE(m.textos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
            QCOMPARE(v.caja("Text5")->text(), c.tamDespues);
            QCOMPARE(v.cajas().mid(0, 2), QStringList({c.x, c.y}));
            if (c.radio < 0) {
                QVERIFY(v.w->modelo().isEmpty());
            } else {
                QCOMPARE(v.w->modelo().size(), 1);
                QCOMPARE(v.w->modelo()[0].radio, c.radio);
                QCOMPARE(v.w->modelo()[0].centro, QPoint(20, 20));
            }
        }
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblcaractmpio").toInt(), 0);  // nothing stored
    }

    void hover_y_clic_data() { VK_DATOS_MOTORES(); }
    void hover_y_clic()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        QVERIFY(fijar("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, "
                      "strcoordX, strcoordY, strtampunto) VALUES ('057', '01', '05', '01', '001', '1500', '1500', '30')"));
        Imagen img;
        MensajesGuionados m;
        seleccionMedellin();
        Ventana v(img.ruta);
        QVERIFY(m.textos().isEmpty());
        QCOMPARE(v.w->modelo().size(), 1);
        QLabel* tip = v.w->findChild<QLabel*>("tip");
        QTest::mouseMove(v.w.get(), QPoint(101, 99));
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("MEDELLIN"));
        QTest::mouseMove(v.w.get(), QPoint(150, 150));
        QTRY_VERIFY(!tip->isVisible());
        // A click fills the coordinates in twips, the frame closed or open.
        QTest::mouseClick(v.w.get(), Qt::LeftButton, {}, QPoint(20, 30));
        QCOMPARE(v.cajas(), QStringList({"300", "450", ""}));
        // "&Editar" starts from the stored point.
        clic(v.boton("Command4"));
        QCOMPARE(v.cajas(), QStringList({"1500", "1500", "30"}));
    }

    // The print: the window's picture on the printer, the buttons back as they were;
    // a printer that cannot be opened goes to the error reporter, buttons back too.
    void imprimir()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(municipioDePrueba());
        Imagen img;
        MensajesGuionados m;
        seleccionMedellin();
        Ventana v(img.ruta);
        m.limpiar();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("mapa.pdf");
        frmMapa::establecerImpresoraMapa([pdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        atajo(v.w.get(), Qt::Key_M);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(m.vistos().isEmpty());
        for (const char* b : {"Command4", "cmdImprimirMapa", "Command3"})
            QVERIFY2(v.boton(b)->isVisible(), b);
        frmMapa::establecerImpresoraMapa([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(dir.filePath("no/existe/mapa.pdf"));
        });
        v.boton("Command4")->hide();  // as in the analysis, where "&Editar" is hidden
        clic(v.boton("cmdImprimirMapa"));
        frmMapa::establecerImpresoraMapa({});
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(!v.boton("Command4")->isVisible());
        QVERIFY(v.boton("cmdImprimirMapa")->isVisible());
        QVERIFY(v.boton("Command3")->isVisible());
    }

    // The entry frame and the buttons stand beside the picture: a point saved in any corner of
    // it is drawn where its coordinates say and stays in sight while the frame is open, on a
    // picture of the shipped size and on a wider one (the window widens).
    void puntoEnLaEsquina_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("600x500") << QSize(600, 500);
        QTest::newRow("900x520") << QSize(900, 520);
    }
    void puntoEnLaEsquina()
    {
        QFETCH(QSize, tamano);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(municipioDePrueba());
        Imagen img(tamano);
        MensajesGuionados m;
        seleccionMedellin();
        Ventana v(img.ruta);
        atajo(v.w.get(), Qt::Key_E);
        auto* marco = v.w->findChild<QFrame*>("Frame1");
        QVERIFY(marco->isVisible());
        const QRect foto(QPoint(0, 0), tamano);
        for (const char* b : {"Command3", "Command4", "cmdImprimirMapa"})
            QVERIFY2(!v.boton(b)->geometry().intersects(foto), b);
        QVERIFY2(!marco->geometry().intersects(foto),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(marco->x()).arg(marco->y()).arg(marco->width()).arg(marco->height())));
        // The bottom right corner of the picture, clicked, then saved from the keyboard.
        const QPoint esquina(tamano.width() - 15, tamano.height() - 15);
        QTest::mouseClick(v.w.get(), Qt::LeftButton, {}, esquina);
        escribir(v.caja("Text5"), "150");
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Punto ingresado exitosamente"});
        QCOMPARE(v.w->modelo().size(), 1);
        QCOMPARE(v.w->modelo()[0].centro, esquina);
        const QImage pantalla = v.w->grab().toImage();
        QCOMPARE(pantalla.pixelColor(esquina).rgb(), v.w->modelo()[0].color.rgb());
        QCOMPARE(pantalla.pixelColor(esquina + QPoint(8, 0)).rgb(), v.w->modelo()[0].color.rgb());
    }

    void lugar_nuevo_sin_editar_data() { VK_DATOS_MOTORES(); }
    void lugar_nuevo_sin_editar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        QVERIFY(fijar("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, "
                      "strcoordX, strcoordY, strtampunto) VALUES ('057', '01', '05', '01', '001', '1500', '1500', '30')"));
        Imagen img;
        MensajesGuionados m;
        seleccionMedellin(QString());  // the municipalities window on a new municipality
        Ventana v(img.ruta);
        QCOMPARE(v.w->modelo().size(), 1);  // its neighbours' points are shown
        QVERIFY(!v.boton("Command4")->isEnabled());
        atajo(v.w.get(), Qt::Key_E);
        QVERIFY(!v.w->findChild<QFrame*>("Frame1")->isVisible());
    }
};

QTEST_MAIN(TstFrmMapa)
#include "tst_frmMapa.moc"
