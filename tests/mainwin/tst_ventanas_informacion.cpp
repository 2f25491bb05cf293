// The information windows: about, credits (which close themselves), what's new.
#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmAbout.h"
#include "frmLoNuevo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

// Builds the information windows with prepared globals or a test database and compares their
// labels, buttons and stored flags with expected values. The about window is checked row by row
// straight after construction, without being shown, so the globals have to be in place first. The
// credits window is shown, because its timer is what closes it. Tests that need a database open
// their own and share the connection gConexion, which is closed once at the end of the run.
class TstVentanasInformacion : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { gConexion.cerrar(); }
    void acerca_de_data()
    {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("fechaBD");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<bool>("super");
        QTest::addColumn<QString>("textoMotor");
        QTest::addColumn<bool>("registro");
        QTest::newRow("escritorio, administrador") << "A" << "2014/03/06" << "01" << false << "Motor: SQLite" << true;
        QTest::newRow("servidor, operador") << "S" << "2014/03/06" << "02" << false << "Motor: PostgreSQL" << false;
        // The letter X matches neither engine, so the label stays at the bare word "Motor". The
        // empty date hides its label, and the superuser flag alone enables the registration button
        // although the profile is empty.
        QTest::newRow("motor desconocido, superusuario") << "X" << "" << "" << true << "Motor" << true;
    }
    void acerca_de()
    {
        QFETCH(QString, motor);
        QFETCH(QString, fechaBD);
        QFETCH(QString, perfil);
        QFETCH(bool, super);
        QFETCH(QString, textoMotor);
        QFETCH(bool, registro);
        ReiniciarGlobales();
        gMotorBD = motor;
        gFechaBD = fechaBD;
        gCodPerfil = perfil;
        gSuperUsuario = super;
        gInstitucion = QStringLiteral("IPS DE PRUEBA");
        gNomDepto = QStringLiteral("ANTIOQUIA");
        gNomMpio = QStringLiteral("MEDELLIN");
        frmAbout w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Acerca de..."));
        QCOMPARE(control<QLabel>(&w, "lblVersion")->text(), QStringLiteral("Versión 2.7.5"));
        QCOMPARE(control<QLabel>(&w, "lblfecha")->text(), QStringLiteral("Ejecutable: 2014/03/06"));
        QCOMPARE(control<QLabel>(&w, "lblMotor")->text(), textoMotor);
        // isHidden() is used because the window is never shown: isVisible() would be false for the
        // label in every row, whatever the date.
        QCOMPARE(control<QLabel>(&w, "lbl_FechaBD")->isHidden(), fechaBD.isEmpty());
        QVERIFY(!control<QLabel>(&w, "lblBaseDatos")->isHidden());
        QCOMPARE(control<QLineEdit>(&w, "txtInstitucion")->text(), QStringLiteral("IPS DE PRUEBA"));
        QCOMPARE(control<QLineEdit>(&w, "txtDptoMpio")->text(), QStringLiteral("ANTIOQUIA-MEDELLIN"));
        QCOMPARE(control<QPushButton>(&w, "cmdVerRegistro")->isEnabled(), registro);
    }

    void ver_registro()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"));
        gOpcionMenu = QStringLiteral("mnuAcerca");
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmAbout w;
        clic(control<QPushButton>(&w, "cmdVerRegistro"));
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmRegistro")});
        // The option was mnuAcerca before the click, so an empty one here means it was not carried
        // over to the window that the button opens.
        QCOMPARE(vistas.vistas.first().opcion, QString());
        QCOMPARE(vistas.vistas.first().titulo, QStringLiteral("Actualización datos institución"));
    }

    // The credits show the run's data, then close themselves a second later.
    void creditos()
    {
        ReiniciarGlobales();
        gMotorBD = QStringLiteral("A");
        gInstitucion = QStringLiteral("IPS DE PRUEBA");
        frmAbout2 w;
        QVERIFY(control<QPushButton>(&w, "cmdOK")->isHidden());
        QVERIFY(control<QPushButton>(&w, "cmdVerRegistro")->isHidden());
        QCOMPARE(control<QLineEdit>(&w, "txtInstitucion")->text(), QStringLiteral("IPS DE PRUEBA"));
        QCOMPARE(w.Timer1().interval(), 1000);
        w.show();
        QVERIFY(w.isVisible());
        // The event loop has to run for the timer to fire, and this macro runs it while polling.
        // Five seconds against an interval of one leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
        // The name was set above and shown in the box, so the credits empty the global by the time
        // they have closed.
        QVERIFY(gInstitucion.isEmpty());
    }

    // Opened again from the help menu, the window repeats its notice and the flag stays set.
    void lo_nuevo_de_nuevo()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(frmLoNuevo::pendiente());
        MensajesGuionados mensajes;
        // The first pass starts with the notice pending and the second with it already cleared,
        // yet both add a message, which gives the two counted below.
        for (int vez = 0; vez < 2; ++vez) {
            frmLoNuevo w;
            QCOMPARE(w.windowTitle(), QStringLiteral("Novedades Versión 2.7.5."));
            QVERIFY(!frmLoNuevo::pendiente());
        }
        QCOMPARE(mensajes.vistos().size(), 2);
        QCOMPARE(mensajes.ultimo()->icono, Icono::Informacion);
        // No installation row: nothing is due.
        QVERIFY(fijar(QStringLiteral("DELETE FROM tblEntornoSis")));
        QVERIFY(!frmLoNuevo::pendiente());
    }
};

QTEST_MAIN(TstVentanasInformacion)
#include "tst_ventanas_informacion.moc"
