// The purge items of the main window open the purge window for their kind, and
// the start of the program installs the merge of the dose summary.
#include "FixturaPrincipal.h"
#include "DepuradorResumen.h"
#include "MensajesGuionados.h"
#include "Principal.h"
#include "frmMain.h"

#include <QAction>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

class TstMenuDepuracion : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { gConexion.cerrar(); }

    void itemsDeDepuracion_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("pasivos") << "mnuDepUsPas" << 2 << "Depurar información de usuarios pasivos";
        QTest::newRow("red de frío") << "mnuDepRF" << 4 << "Depurar información de red de frio (temperaturas)";
        QTest::newRow("programación") << "mnuDepProg" << 6 << "Depurar información de programación";
        QTest::newRow("citas") << "mnuDepCitas" << 7 << "Depurar citas";
        QTest::newRow("rips") << "mnuDepRips" << 10 << "Depurar Rips (Procedimientos, Facturas)";
        QTest::newRow("dosis") << "mnuDepResXVac" << 11 << "Depurar información de dosis aplicadas";
        QTest::newRow("biológicos") << "mnuDepResMoviBiol" << 13 << "Depurar información de movimiento de biológicos";
        QTest::newRow("jeringas") << "mnuDepResMovJer" << 14 << "Depurar información de movimiento de jeringas";
        QTest::newRow("esquemas") << "mnuDepResEsqTer" << 15 << "Depurar información de esquemas terminados";
    }
    void itemsDeDepuracion()
    {
        QFETCH(QString, control);
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        auto w = std::make_unique<frmMain>();
        w->MDIForm_Load();
        for (const char* c : {"mnuDepUsPas", "mnuDepRF", "mnuDepMovInsu", "mnuDepProg", "mnuDepCitas", "mnuDepRips",
                              "mnuDepResXVac", "mnuDepResMoviBiol", "mnuDepResMovJer", "mnuDepResEsqTer",
                              "mnuDepInfoIPS"})
            QVERIFY2(w->accion(QString::fromLatin1(c)) && w->accion(QString::fromLatin1(c))->isEnabled(), c);
        QVERIFY(w->ejecutarItem(control));
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmDepurarInfo")});
        QCOMPARE(gTipoDepuracion, tipo);
        QCOMPARE(vistas.vistas.first().titulo, titulo);
    }

    void depuradorInstalado()
    {
        establecerDepuradorResumenDosis({});
        InstalarVentanaPrincipal();
        QVERIFY(static_cast<bool>(depuradorResumenDosis()));
    }
};

QTEST_MAIN(TstMenuDepuracion)
#include "tst_menu_depuracion.moc"
