// The flat-file import reached from the windows that open it: the vaccination
// window's "I&mportar" and the programming window's "&Importar población", each
// from its File menu with the keyboard, open the import window for its table with
// its own caption and sentence.
#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "VentanasPrincipal.h"
#include "frmImpusuarios.h"

#include <QLabel>
#include <QMenu>

using namespace vk;
using namespace vk::prueba;

namespace {

// Drives a registered window from the keyboard and records what the import window shows, so the
// tests compare plain values after both windows are gone. Each test opens a database and a
// session, then calls abrirDesde with the object names and the key for its window. A presenter
// callback fills one Vista for each presentation, and the tests expect exactly one, with no
// message shown on the way.
struct Vista {
    QString titulo, frase, etiqueta, tabla;
    bool sobreVentana = false;  // opened over the window of the item
};

// Opens the registered window `nombre`, then its File menu with Alt+A, then the
// item by its underlined letter; returns what the import window showed.
QList<Vista> abrirDesde(const QString& nombre, const QString& menu, const QString& item, Qt::Key letra)
{
    QList<Vista> vistas;
    // The texts and gTablaImpExp are copied while the import window is being presented, because
    // the table name lives in a global and the labels belong to a dialog that does not outlast the
    // call.
    establecerPresentadorImportacion([&](QDialog& w) {
        vistas << Vista{w.windowTitle(), control<QLabel>(&w, "Label2")->text(),
                        control<QLabel>(&w, "lbl_Archivo")->text(), gTablaImpExp, w.parentWidget() != nullptr};
    });
    // The Qt check macros leave with a plain return, which a function returning a list cannot use.
    // Failures here are warnings, and the empty list then fails the caller's size comparison.
    const FabricaVentana* fabrica = fabricaVentana(nombre);
    if (!fabrica) {
        qWarning("no window %s", qPrintable(nombre));
        return vistas;
    }
    // The opener gets no parent, so a parent seen later in the callback is the import window's
    // own.
    std::unique_ptr<QDialog> w = (*fabrica)(nullptr);
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("window %s not active", qPrintable(nombre));
    QMenu* archivo = w->findChild<QMenu*>(menu);
    QAction* accion = w->findChild<QAction*>(item);
    if (!archivo || !accion || !accion->isEnabled()) {
        qWarning("menu %s / %s missing or disabled", qPrintable(menu), qPrintable(item));
        return vistas;
    }
    // The key goes to the widget with the focus, as a user's would, and to the window itself when
    // nothing holds it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_A,
                    Qt::AltModifier);
    if (!QTest::qWaitFor([&] { return archivo->isVisible(); }))
        qWarning("menu %s did not open", qPrintable(menu));
    // An open menu takes the underlined letter without Alt, so this must wait until the menu is
    // visible.
    QTest::keyClick(archivo, letra);
    if (!QTest::qWaitFor([&] { return !vistas.isEmpty(); }))
        qWarning("menu %s / %s showed nothing", qPrintable(menu), qPrintable(item));
    establecerPresentadorImportacion({});
    return vistas;
}

}  // namespace

class TstImportacionAbridores : public QObject {
    Q_OBJECT

private slots:
    void vacunacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(municipioDePrueba());
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        const QList<Vista> v = abrirDesde(QStringLiteral("frmUsuarios"), QStringLiteral("mnuArchivo"),
                                          QStringLiteral("mnuImportar"), Qt::Key_M);
        // The size is checked first because a failed comparison leaves the test, so v[0] is never
        // read from an empty list. A second presentation would fail here too.
        QCOMPARE(v.size(), 1);
        QCOMPARE(v[0].titulo, QStringLiteral("Importación de usuarios"));
        QCOMPARE(v[0].frase, QStringLiteral("Este proceso realiza una transferencia de información de un archivo "
                                            "texto o plano que contenga USUARIOS."));
        QCOMPARE(v[0].etiqueta, QStringLiteral("USUARIOS."));
        QCOMPARE(v[0].tabla, QStringLiteral("tblUsuarios_import"));
        QVERIFY(v[0].sobreVentana);
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(" / ")));
    }

    void programacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(municipioDePrueba());
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), true);
        MensajesGuionados mensajes;
        const QList<Vista> v = abrirDesde(QStringLiteral("frmProgramacion"), QStringLiteral("mnuArchi"),
                                          QStringLiteral("mnuImpo"), Qt::Key_I);
        QCOMPARE(v.size(), 1);
        QCOMPARE(v[0].titulo, QStringLiteral("Importación de población"));
        QCOMPARE(v[0].frase, QStringLiteral("Este proceso realiza una transferencia de información de un archivo "
                                            "texto o plano que contenga POBLACION. Desde un diskette o desde una "
                                            "carpeta de este mismo disco duro o desde una unidad de red a la base de "
                                            "datos de Vakelor 2.0."));
        QCOMPARE(v[0].etiqueta, QStringLiteral("POBLACION."));
        QCOMPARE(v[0].tabla, QStringLiteral("tblPoblacion"));
        QVERIFY(v[0].sobreVentana);
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(" / ")));
    }
};

QTEST_MAIN(TstImportacionAbridores)
#include "tst_importacion_abridores.moc"
