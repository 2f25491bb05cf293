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

// Rows run one after another in one process, so gTipoDepuracion and the connection gConexion carry
// over from row to row. Each row therefore opens its own test database and builds its own main
// window.
class TstMenuDepuracion : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, after the last row, so the connection stays usable for all the
    // tests above it.
    void cleanupTestCase() { gConexion.cerrar(); }

    // `tipo` is the number expected in gTipoDepuracion once the item has run. Kinds 5 and 99 are
    // left to kardexDesdeElMenu, because their items show a message first.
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
        // Declared first so that it is destroyed last: the window, the window recorder and the
        // message script all go before the database they were used with.
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        // Must come before MDIForm_Load. A what's-new window shown at the start would be recorded
        // too, and the comparison with a list of one class would fail.
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        auto w = std::make_unique<frmMain>();
        w->MDIForm_Load();
        // Checked on each row, and for the two kardex items as well. The pointer is tested before
        // isEnabled, and the item's name is printed on failure.
        for (const char* c : {"mnuDepUsPas", "mnuDepRF", "mnuDepMovInsu", "mnuDepProg", "mnuDepCitas", "mnuDepRips",
                              "mnuDepResXVac", "mnuDepResMoviBiol", "mnuDepResMovJer", "mnuDepResEsqTer",
                              "mnuDepInfoIPS"})
            QVERIFY2(w->accion(QString::fromLatin1(c)) && w->accion(QString::fromLatin1(c))->isEnabled(), c);
        QVERIFY(w->ejecutarItem(control));
        // Comparing the whole list proves that exactly one window opened. A mismatch leaves the
        // test here, so first() below has an element to read.
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmDepurarInfo")});
        QCOMPARE(gTipoDepuracion, tipo);
        QCOMPARE(vistas.vistas.first().titulo, titulo);
    }

    // The kardex items: the supply purge comes with its advice, the kardex
    // initialisation only after its warning is answered Sí.
    void kardexDesdeElMenu_data()
    {
        QTest::addColumn<QString>("control");
        // The answer travels as an int so that -1 can mark a row without a question; other values
        // are cast back to Respuesta.
        QTest::addColumn<int>("respuesta");  // to the warning; -1: no question
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");  // of the window; "" none
        QTest::newRow("saldos cero") << "mnuDepMovInsu" << -1
                                     << "Antes de Depurar insumos con saldos = 0, se recomienda Recalcular Kardex"
                                     << "Depurar información de insumos con SALDOS = 0";
        const QString aviso = QStringLiteral(
            "Este proceso elimina TODOS los registros del Kárdex (o de un Insumo o Lote específico) .\nSolo debe "
            "ejecutarse si es estrictamente necesario.\n \nEstá totalmente seguro de inicializar el Kárdex ?");
        QTest::newRow("inicializar, sí") << "mnuDepInfoIPS" << int(Respuesta::Si) << aviso
                                         << "Depurar información - Inicializar Kardex";
        QTest::newRow("inicializar, no") << "mnuDepInfoIPS" << int(Respuesta::No) << aviso << "";
    }
    void kardexDesdeElMenu()
    {
        QFETCH(QString, control);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("SUPVTRQ92"), QString(), true);
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        bool sectorVisible = false;
        // isHidden reports only whether the frame itself was hidden, whatever the state of the
        // dialog around it. Without a fraSector in the dialog the flag stays false and the check
        // at the end fails.
        vistas.alMostrar = [&](QDialog& d) {
            if (auto* f = d.findChild<QWidget*>(QStringLiteral("fraSector")))
                sectorVisible = !f->isHidden();
        };
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        auto w = std::make_unique<frmMain>();
        w->MDIForm_Load();
        // The global may still hold the kind of an earlier row; from 0, a final 5 or 99 can only
        // come from this run.
        gTipoDepuracion = 0;
        mensajes.limpiar();
        if (respuesta >= 0)
            mensajes.responder(Respuesta(respuesta));
        const bool corrio = w->ejecutarItem(control);
        // All three rows expect a single message: the advice for the supply purge, the warning for
        // the initialisation.
        QCOMPARE(mensajes.textos(), QStringList{mensaje});
        if (titulo.isEmpty()) {
            // Answered No: nothing opens.
            QVERIFY(vistas.vistas.isEmpty());
            QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("Cuidado"));
            return;
        }
        QVERIFY(corrio);
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmDepurarInfo")});
        QCOMPARE(vistas.vistas.first().titulo, titulo);
        QCOMPARE(gTipoDepuracion, control == QLatin1String("mnuDepMovInsu") ? 5 : 99);
        QVERIFY(sectorVisible);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void depuradorInstalado()
    {
        // The hook is emptied first, so that finding it filled afterwards proves that
        // InstalarVentanaPrincipal did it. Only its presence is tested; the merge itself is not
        // run.
        establecerDepuradorResumenDosis({});
        InstalarVentanaPrincipal();
        QVERIFY(static_cast<bool>(depuradorResumenDosis()));
    }
};

// Q_OBJECT stands in a .cpp file, so the moc output has to be included at the end for the test to
// link.
QTEST_MAIN(TstMenuDepuracion)
#include "tst_menu_depuracion.moc"
