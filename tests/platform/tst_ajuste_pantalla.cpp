// Windows larger than a 1024 × 768 screen: each is made to fit the screen's free
// area; where its contents cannot be smaller they scroll, and the keyboard still
// reaches every control. A message box with a long text too.
#include "AjustePantalla.h"
#include "Mensajes.h"
#include "PantallaPrueba.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

using namespace vk;

namespace {

constexpr int kAncho = 1024, kAlto = 768;

// A window of a box and a button in a row, the row at least `anchoFila` wide.
struct Ventana {
    QDialog d;
    QLineEdit* caja;
    QPushButton* boton;
    explicit Ventana(int anchoFila)
    {
        auto* raiz = new QVBoxLayout(&d);
        auto* fila = new QHBoxLayout;
        caja = new QLineEdit(&d);
        caja->setObjectName(QStringLiteral("txtPrimera"));
        caja->setMinimumWidth(anchoFila - 120);
        boton = new QPushButton(QStringLiteral("Últi&mo"), &d);
        boton->setObjectName(QStringLiteral("cmdUltimo"));
        fila->addWidget(caja);
        fila->addWidget(boton);
        raiz->addLayout(fila);
        raiz->addStretch();
    }
    // Whether the control shows whole inside the window and the screen.
    bool aLaVista(QWidget* w) const
    {
        QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
        QRect visto = r;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            visto &= QRect(p->mapTo(&d, QPoint(0, 0)), p->size());
            if (p == &d)
                break;
        }
        return visto == r;
    }
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<QPoint>)

class TstAjustePantalla : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::primaryScreen()->geometry().size() != QSize(kAncho, kAlto))
            QSKIP("la pantalla de la prueba no es de 1024 × 768");
        instalarAjustePantalla();
        instalarAjustePantalla();  // a second time changes nothing
    }

    void ventanaCabe_data()
    {
        QTest::addColumn<int>("anchoFila");
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QSize>("minimoPropio");
        QTest::addColumn<QPoint>("lugar");  // (-1, -1): not placed by its code
        QTest::addColumn<bool>("desplaza");
        QTest::newRow("cabe: queda como está") << 400 << QSize(600, 400) << QSize() << QPoint(-1, -1) << false;
        QTest::newRow("más ancha, su contenido se encoge")
            << 500 << QSize(1340, 700) << QSize() << QPoint(-1, -1) << false;
        QTest::newRow("más alta, su contenido se encoge") << 500 << QSize(700, 1000) << QSize() << QPoint(-1, -1) << false;
        QTest::newRow("contenido más ancho que la pantalla")
            << 1500 << QSize(1500, 600) << QSize() << QPoint(-1, -1) << true;
        QTest::newRow("mínimo propio más ancho que la pantalla")
            << 400 << QSize(1057, 599) << QSize(1053, 595) << QPoint(-1, -1) << true;
        QTest::newRow("puesta fuera por su código") << 500 << QSize(1300, 685) << QSize() << QPoint(600, 400) << false;
    }
    void ventanaCabe()
    {
        QFETCH(int, anchoFila);
        QFETCH(QSize, tamano);
        QFETCH(QSize, minimoPropio);
        QFETCH(QPoint, lugar);
        QFETCH(bool, desplaza);
        Ventana v(anchoFila);
        if (minimoPropio.isValid())
            v.d.setMinimumSize(minimoPropio);
        v.d.resize(tamano);
        if (lugar.x() >= 0)
            v.d.move(lugar);
        v.d.show();
        QApplication::setActiveWindow(&v.d);
        QVERIFY(QTest::qWaitForWindowActive(&v.d));
        const QRect libre = v.d.screen()->availableGeometry();
        QVERIFY2(libre.contains(v.d.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3 × %4")
                                                                     .arg(v.d.frameGeometry().x())
                                                                     .arg(v.d.frameGeometry().y())
                                                                     .arg(v.d.frameGeometry().width())
                                                                     .arg(v.d.frameGeometry().height())));
        if (tamano.width() <= libre.width() && tamano.height() <= libre.height())
            QCOMPARE(v.d.size(), tamano);
        auto* area = v.d.findChild<QScrollArea*>();
        QCOMPARE(area != nullptr, desplaza);
        // The controls keep their least size: none is squeezed to fit.
        QVERIFY(v.caja->width() >= v.caja->minimumWidth());
        if (minimoPropio.isValid())
            QVERIFY(v.caja->parentWidget()->width() >= minimoPropio.width());
        // The keyboard reaches the last control: its key presses it, Tab brings it into view.
        QSignalSpy pulsado(v.boton, &QPushButton::clicked);
        v.caja->setFocus();
        QTest::keyClick(&v.d, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(pulsado.count(), 1);
        QTest::keyClick(v.caja, Qt::Key_Tab);
        QVERIFY(v.boton->hasFocus());
        QVERIFY(v.aLaVista(v.boton));
        // And back to the first box, which shows from its start again.
        QTest::keyClick(v.boton, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(v.caja->hasFocus());
        if (area && v.caja->width() >= area->viewport()->width())
            QVERIFY(area->horizontalScrollBar()->value() <= v.caja->mapTo(area->widget(), QPoint(0, 0)).x());
        else
            QVERIFY(v.aLaVista(v.caja));
    }

    // A window that fits by its size opens wholly inside the free area: one placed
    // partly outside by its code is moved in, and so is one that its layout makes
    // wider once it shows (its lists filled), where Qt had centred it for its first
    // width; one wholly inside stays where it is. Where the person moves it, it stays.
    void ventanaQueCabeSeColoca_data()
    {
        QTest::addColumn<std::optional<QPoint>>("lugar");  // none: not placed by its code, Qt centres it
        QTest::addColumn<int>("crece");                    // how much wider its layout makes it once shown
        QTest::addColumn<bool>("queda");                   // whether it stays where it was
        QTest::newRow("puesta en parte fuera a la derecha") << std::optional(QPoint(700, 300)) << 0 << false;
        QTest::newRow("puesta en parte fuera abajo") << std::optional(QPoint(100, 600)) << 0 << false;
        QTest::newRow("puesta en parte fuera arriba a la izquierda") << std::optional(QPoint(-60, -20)) << 0 << false;
        QTest::newRow("puesta dentro: queda donde está") << std::optional(QPoint(100, 80)) << 0 << true;
        QTest::newRow("centrada, crece hasta salirse") << std::optional<QPoint>() << 380 << false;
        QTest::newRow("puesta dentro, crece y sigue dentro") << std::optional(QPoint(20, 80)) << 200 << true;
        QTest::newRow("puesta dentro, crece hasta salirse") << std::optional(QPoint(300, 80)) << 380 << false;
    }
    void ventanaQueCabeSeColoca()
    {
        using Lugar = std::optional<QPoint>;
        QFETCH(Lugar, lugar);
        QFETCH(int, crece);
        QFETCH(bool, queda);
        Ventana v(400);
        v.d.resize(560, 300);
        if (lugar)
            v.d.move(*lugar);
        v.d.show();
        QApplication::setActiveWindow(&v.d);
        QVERIFY(QTest::qWaitForWindowActive(&v.d));
        const QRect libre = v.d.screen()->availableGeometry();
        const QPoint puesta = v.d.pos();
        if (crece > 0) {
            // The box takes more room, as a list filled once the window shows does.
            const int ancho = v.d.width();
            v.caja->setMinimumWidth(v.caja->width() + crece);
            QTRY_VERIFY(v.d.width() >= ancho + crece);
        }
        QCoreApplication::processEvents();
        const QRect marco = v.d.frameGeometry();
        QVERIFY2(libre.contains(marco), qPrintable(QStringLiteral("%1,%2 %3 × %4")
                                                       .arg(marco.x())
                                                       .arg(marco.y())
                                                       .arg(marco.width())
                                                       .arg(marco.height())));
        if (crece == 0)
            QCOMPARE(v.d.size(), QSize(560, 300));
        // Nothing scrolls: the window is only moved.
        QVERIFY(!v.d.findChild<QScrollArea*>());
        // Where it was: where its code put it, or where Qt centred it for its first width.
        const QPoint antes = lugar.value_or(puesta);
        QCOMPARE(v.d.pos() == antes, queda);
        // The person drags it partly off the screen: it stays where it is let go.
        const QPoint arrastrada(libre.right() - 100, marco.y());
        v.d.windowHandle()->setFramePosition(arrastrada);
        QTRY_COMPARE(v.d.frameGeometry().topLeft(), arrastrada);
        QTest::qWait(20);
        QCOMPARE(v.d.frameGeometry().topLeft(), arrastrada);
    }

    // The contents scroll; the window's size grip stays in its corner.
    void agarreEnSuEsquina()
    {
        Ventana v(1500);
        v.d.setSizeGripEnabled(true);
        v.d.resize(1500, 600);
        v.d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.d));
        QVERIFY(v.d.findChild<QScrollArea*>());
        auto* agarre = v.d.findChild<QSizeGrip*>();
        QVERIFY(agarre);
        QCOMPARE(agarre->parentWidget(), &v.d);
    }

    // A box of the message service as long as a job's list of steps: on a 1024 × 768
    // screen it opens wholly inside the free area, its buttons in view, and its text
    // scrolls to the last line; a box that fits keeps Qt's own layout. Answered by
    // the keyboard, as a person would.
    void cajaLarga_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<int>("desplaza");  // 1: its text scrolls; 0: Qt's own layout; -1: by the font
        QTest::newRow("corta") << 3 << false << 0;
        QTest::newRow("la lista de una depuración") << 27 << false << -1;
        QTest::newRow("muy larga") << 200 << false << 1;
        QTest::newRow("pregunta larga") << 120 << true << 1;
    }
    void cajaLarga()
    {
        QFETCH(int, lineas);
        QFETCH(bool, pregunta);
        QFETCH(int, desplaza);
        QStringList l;
        for (int i = 1; i <= lineas; ++i)
            l << QStringLiteral("- Vaciar la tabla de trabajo número %1 [ no fue posible vaciarla ]").arg(i);
        l << QStringLiteral("ÚLTIMA LÍNEA");
        QDialog dueno;
        dueno.resize(300, 200);
        dueno.show();
        QVERIFY(QTest::qWaitForWindowActive(&dueno));
        struct {
            bool vista = false;
            QRect marco;
            QRect libre;
            bool botonesDentro = false;
            bool ultimaAlcanzable = false;
            bool hayArea = false;
        } v;
        QTimer reloj;
        reloj.setInterval(20);
        connect(&reloj, &QTimer::timeout, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || v.vista || !caja->isVisible())
                return;
            v.vista = true;
            v.marco = caja->frameGeometry().isValid() && caja->frameGeometry() != caja->geometry()
                          ? caja->frameGeometry()
                          : caja->geometry().marginsAdded(margenesMarco(*caja));
            v.libre = areaLibre(*caja);
            v.botonesDentro = true;
            for (QAbstractButton* b : caja->buttons())
                v.botonesDentro = v.botonesDentro && b->isVisible() &&
                                  caja->rect().contains(QRect(b->mapTo(caja, QPoint(0, 0)), b->size()));
            auto* area = caja->findChild<QScrollArea*>(QStringLiteral("areaTextoMensaje"));
            v.hayArea = area != nullptr;
            if (area) {
                auto* texto = qobject_cast<QLabel*>(area->widget());
                area->setFocus();
                QScrollBar* barra = area->verticalScrollBar();
                for (int i = 0; i < 200 && barra->value() < barra->maximum(); ++i)
                    QTest::keyClick(area, Qt::Key_PageDown);
                v.ultimaAlcanzable = texto && texto->text().endsWith(QStringLiteral("ÚLTIMA LÍNEA")) &&
                                     area->verticalScrollBar()->value() == area->verticalScrollBar()->maximum() &&
                                     area->verticalScrollBar()->maximum() > 0 &&
                                     texto->wordWrap() && texto->width() <= area->viewport()->width();
            }
            // Enter answers with the default button, Aceptar or Sí, wherever the focus is.
            QTest::keyClick(caja, Qt::Key_Return);
        });
        reloj.start();
        const Respuesta r = MsgBox(l.join(QLatin1Char('\n')), Icono::Critico,
                                   pregunta ? Botones::SiNo : Botones::Aceptar);
        reloj.stop();
        QVERIFY(v.vista);
        QCOMPARE(r, pregunta ? Respuesta::Si : Respuesta::Aceptar);
        QVERIFY2(v.libre.contains(v.marco), qPrintable(QStringLiteral("%1x%2 en (%3, %4)")
                                                          .arg(v.marco.width())
                                                          .arg(v.marco.height())
                                                          .arg(v.marco.x())
                                                          .arg(v.marco.y())));
        QVERIFY(v.botonesDentro);
        if (desplaza >= 0)
            QCOMPARE(v.hayArea, desplaza == 1);
        if (v.hayArea)
            QVERIFY(v.ultimaAlcanzable);
    }

    // Shown a second time, a fitted window stays as it is.
    void segundaVez()
    {
        Ventana v(1500);
        v.d.resize(1500, 600);
        v.d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.d));
        const QSize antes = v.d.size();
        v.d.hide();
        v.d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.d));
        QCOMPARE(v.d.size(), antes);
        QCOMPARE(v.d.findChildren<QScrollArea*>().size(), 1);
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir carpeta;
    vk::prueba::pedirPantalla(carpeta, kAncho, kAlto);
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstAjustePantalla t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ajuste_pantalla.moc"
