// The windows with a menu bar of their own (the main window, vaccination, and
// population and programming): on each of their tabs, and in the states that
// change what their controls show, no two controls, tabs or menus in sight share
// an access key (Alt and the underlined letter), the menu bar's included; each key
// reaches what its caption says at the first press. In every menu and submenu of
// their menu bars the same holds for the items.
//
// Every window as it opens and on each of its tabs, these among them, is looked
// at in tst_teclas_ventanas.

#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "TeclasAcceso.h"
#include "VentanaPrueba.h"
#include "frmMain.h"
#include "frmProgramacion.h"
#include "frmUsuarios.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Shows the window and makes it the active one, as the program opens it.
void mostrar(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The keys shared in the window as it is, each named with the state it is in.
QStringList repetidas(QWidget* w, const QString& estado)
{
    QStringList r;
    for (const QString& t : teclasRepetidas(w))
        r.append(estado + QStringLiteral(": ") + t);
    return r;
}

// Each tab of the tab row in turn, as the person turns to it (the window's own
// reaction to the turn runs); the tab shown before comes back at the end.
QStringList enCadaPestana(QWidget* w, QTabWidget* pestanas, const QString& estado)
{
    QStringList r;
    const int antes = pestanas->currentIndex();
    for (int i = 0; i < pestanas->count(); ++i) {
        pestanas->setCurrentIndex(i);
        QCoreApplication::processEvents();
        if (pestanas->currentIndex() != i) {
            r.append(estado + QStringLiteral(": la pestaña ") + pestanas->tabText(i) +
                     QStringLiteral(" no se abrió"));
            continue;
        }
        r += repetidas(w, estado + QStringLiteral(", ") + pestanas->tabText(i));
    }
    pestanas->setCurrentIndex(antes);
    return r;
}

// Alt+A where the focus is opens the window's "&Archivo" menu at the first press;
// Escape closes it, and Escape again leaves the menu bar, the focus back where it was.
void abreArchivo(QWidget* w, const char* menu)
{
    auto* archivo = w->findChild<QMenu*>(QLatin1String(menu));
    QVERIFY(archivo);
    QCOMPARE(archivo->title(), QStringLiteral("&Archivo"));
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco && foco->window() == w);
    QTest::keyClick(foco, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(archivo->isVisible());
    QTest::keyClick(archivo, Qt::Key_Escape);
    QTRY_VERIFY(!archivo->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), foco);
    QVERIFY(w->isVisible());
    // The test platform may hand the activation to the closed menu late: it goes back.
    QTest::qWait(20);
    QApplication::setActiveWindow(w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
}

// Every menu and submenu of the window's menu bar through the keyboard
// (teclasMenus). Each item is chosen for real: the window's reactions to its menu
// items are taken away first, for good.
QStringList menusDe(QWidget* w)
{
    auto* barra = w->findChild<QMenuBar*>();
    if (!barra)
        return {QStringLiteral("la ventana no tiene barra de menús")};
    QList<QMenu*> menus{};
    for (QAction* a : barra->actions())
        if (a->menu())
            menus.append(a->menu());
    for (int i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions()) {
            QObject::disconnect(a, &QAction::triggered, w, nullptr);
            if (a->menu())
                menus.append(a->menu());
        }
    return teclasMenus(w, barra);
}

// An institution of the test place, an insurer of the subsidised regime and a
// stored person of it, CC 12345678, active.
bool personaConEps()
{
    return lugarEInstitucion() &&
           fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) "
                 "VALUES ('057', 'EPS001', 'SALUD UNO')") &&
           fijar("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '2')") &&
           fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strNomLocali, strCodTipolocal) "
                 "VALUES ('057', '01', '05', '01', '001', '0001', 'CENTRO', 'B')") &&
           fijar("INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
                 "strCodArea, strNomArea) VALUES ('057', '01', '05', '01', '001', '0001', '000001', 'PRADO')") &&
           fijar("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strNombre2, "
                 "strApellido1, strApellido2, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strCodArea, "
                 "strZona, strCodAdmin, dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, dtmFUM, "
                 "intMesesEmb, dtmFechIngreso, dtmFechAct, strDirUsu, strTelsUsu, logUsrActivo, strCodGrupoPob, "
                 "strNomPadres, strObservaciones) VALUES ('12345678', 'CC', '2', 'ANA', '', 'PEREZ', 'GOMEZ', '057', "
                 "'01', '05', '01', '001', '0001', '000001', 'B', 'EPS001', '1990/05/06', '1', 30, 'F', ?, '', 0, "
                 "'2020/01/02', '2020/03/04', 'CALLE 1', '555', ?, 9, 'JUAN', 'NOTA')",
                 {false, true});
}

// The vaccination window's data and session: the person of personaConEps, and a
// user of the institution (the dose entry presets its place).
bool vacunacionConPersona()
{
    if (!prepararBase() || !personaConEps())
        return false;
    sesion(QStringLiteral("SUPVTRQ92"), QString(), true, QStringLiteral("050010000001"));
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    return true;
}

// The vaccination window's companion windows open nothing while it is looked at.
struct SinCompaneras {
    SinCompaneras()
    {
        for (int i = 0; i <= int(Companera::CargarCarnet); ++i)
            establecerAbridorVacunacion(Companera(i), [](frmUsuarios&) {});
    }
    ~SinCompaneras()
    {
        for (int i = 0; i <= int(Companera::CargarCarnet); ++i)
            establecerAbridorVacunacion(Companera(i), {});
    }
};

}  // namespace

class TstTeclasAcceso : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { gConexion.cerrar(); }

    void ventanaPrincipal_data() { VK_DATOS_MOTORES(); }
    void ventanaPrincipal()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        mostrar(&w);
        QCOMPARE(repetidas(&w, QStringLiteral("principal")), QStringList());
        // Every menu and submenu from the keyboard: no two items of one menu share a
        // key, and each item's key reaches it at the first press, its way there
        // pressed as a person would (Alt+U, then D for an item of Utilidades).
        const QStringList menus = menusDe(&w);
        QVERIFY2(menus.isEmpty(), qPrintable(menus.join(u'\n')));
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
        QCOMPARE(vistas.clases(), QStringList());
    }

    void vacunacion_data() { VK_DATOS_MOTORES(); }
    void vacunacion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunacionConPersona());
        MensajesGuionados mensajes;
        SinCompaneras companeras;
        frmUsuarios w;
        mostrar(&w);
        auto* pestanas = control<QTabWidget>(&w, QStringLiteral("SSTabUsr"));
        QStringList faltas = repetidas(&w, QStringLiteral("al abrir"));
        // A person being typed in: the buttons of the entry show.
        clic(control<QPushButton>(&w, QStringLiteral("cmdIngresar")));
        QCOMPARE(w.modo(), 1);
        faltas += repetidas(&w, QStringLiteral("ingresando"));
        clic(control<QPushButton>(&w, QStringLiteral("cmdCancelar")));
        QCOMPARE(w.modo(), 0);
        // A person found: every tab opens.
        w.TraerDatosUsuario(QStringLiteral("12345678"), QStringLiteral("CC"));
        w.establecerUsuarioCargado(true);
        faltas += enCadaPestana(&w, pestanas, QStringLiteral("con persona"));
        // A dose being entered: its frame shows in the place of "A&dicionar".
        pestanas->setCurrentIndex(1);
        QCOMPARE(pestanas->currentIndex(), 1);
        clic(control<QPushButton>(&w, QStringLiteral("cmdIngre")));
        QVERIFY(control<QWidget>(&w, QStringLiteral("fraAplica"))->isVisible());
        faltas += repetidas(&w, QStringLiteral("aplicando una dosis"));
        faltas += menusDe(&w);
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
    }

    // On the contraindications tab Alt+A is the menu's alone, and "&Cerrar" takes Alt+C.
    void vacunacionContraindicaciones_data() { VK_DATOS_MOTORES(); }
    void vacunacionContraindicaciones()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(vacunacionConPersona());
        MensajesGuionados mensajes;
        SinCompaneras companeras;
        frmUsuarios w;
        mostrar(&w);
        w.TraerDatosUsuario(QStringLiteral("12345678"), QStringLiteral("CC"));
        w.establecerUsuarioCargado(true);
        auto* pestanas = control<QTabWidget>(&w, QStringLiteral("SSTabUsr"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::AltModifier);
        QTRY_COMPARE(pestanas->currentIndex(), 3);
        abreArchivo(&w, "mnuArchivo");
        auto* cerrar = control<QPushButton>(&w, QStringLiteral("cmdCancelar_Contra"));
        QCOMPARE(cerrar->text(), QStringLiteral("&Cerrar"));
        const QString salir =
            QStringLiteral("¿Está seguro de salir de la actualización ? Es posible que pierda datos no grabados.");
        mensajes.responder(Respuesta::No);
        atajo(&w, Qt::Key_C);
        QCOMPARE(mensajes.textos(), QStringList{salir});
        QVERIFY(w.isVisible());
        mensajes.responder(Respuesta::Si);
        atajo(&w, Qt::Key_C);
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void programacion_data() { VK_DATOS_MOTORES(); }
    void programacion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        QVERIFY(municipioDePrueba());
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        frmProgramacion w;
        mostrar(&w);
        auto* pestanas = control<QTabWidget>(&w, QStringLiteral("tabProgramacion"));
        const QStringList faltas = enCadaPestana(&w, pestanas, QStringLiteral("al abrir"));
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        // On the official programming tab Alt+A is the menu's alone, and "&Grabar" takes Alt+G.
        pestanas->setCurrentIndex(2);
        QCOMPARE(pestanas->currentIndex(), 2);
        abreArchivo(&w, "mnuArchi");
        auto* grabar = control<QPushButton>(&w, QStringLiteral("cmdGrabar_Vac"));
        QCOMPARE(grabar->text(), QStringLiteral("&Grabar"));
        QSignalSpy pulsado(grabar, &QPushButton::clicked);
        atajo(&w, Qt::Key_G);
        QCOMPARE(pulsado.count(), 1);
        const QStringList menus = menusDe(&w);
        QVERIFY2(menus.isEmpty(), qPrintable(menus.join(u'\n')));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TstTeclasAcceso t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_teclas_acceso.moc"
