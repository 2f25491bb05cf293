// The own-password change: the order of the checks with their exact messages, the
// stored hash, the log line, and a second save with the same boxes.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "frmCambiarContrasena.h"

#include <QLineEdit>
#include <QPushButton>

using namespace vk;
using namespace vk::prueba;

// Drives the real password window against a database opened afresh for each data row, with one
// test for refused saves and one for accepted ones. Both go through abrir, which leaves PEDRO
// stored with the password actual1 and set as the session's user, then fill the three boxes and
// click cmdGrabar. Results are read in two places: the messages collected by MensajesGuionados,
// and the database, through the shared gConexion.
class TstCambiarContrasena : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    void abrir()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("actual1"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        // The tests type no user name: rechazos expects PEDRO already in a read-only box, so the
        // session globals must be set before a window is built.
        gUsuario = QStringLiteral("PEDRO");
        gNombreUsuario = QStringLiteral("PEDRO PEREZ");
    }

private slots:
    // Runs while the test object, and so its bd member, still exists: the connection is closed
    // before bd is destroyed.
    void cleanupTestCase() { gConexion.cerrar(); }

    void rechazos_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("confirmada");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("titulo");
        const QString v = QStringLiteral("VAKELOR");
        QTest::newRow("sin la actual") << "" << "nueva12" << "nueva12" << "Debe registrar la contraseña actual"
                                       << "txtClaveActual" << v;
        // The empty new password also differs from the confirmation and is too short, so this
        // message proves that the empty check runs before both of those.
        QTest::newRow("sin la nueva") << "actual1" << "" << "nueva12" << "Debe registrar la nueva contraseña"
                                      << "txtClaveNueva" << v;
        QTest::newRow("sin confirmar") << "actual1" << "nueva12" << "" << "Debe confirmar la nueva contraseña"
                                       << "txtClaveNuevaConfirmada" << v;
        // The two differ only in the case of the first letter, so the comparison has to be
        // case-sensitive.
        QTest::newRow("confirmada en otras mayúsculas")
            << "actual1" << "nueva12" << "Nueva12" << "La nueva contraseña no coincide con la confirmada"
            << "txtClaveNuevaConfirmada" << v;
        // Both boxes hold the same five characters, which gets past the comparison and reaches the
        // lower limit of six.
        QTest::newRow("cinco caracteres") << "actual1" << "nuev5" << "nuev5"
                                          << "Por seguridad la contraseña debe tener de 6 a 10 caracteres"
                                          << "txtClaveNueva" << v;
        // The new pair is valid here, so only the check against the stored password can refuse it.
        // It is also the one row with another title.
        QTest::newRow("actual equivocada") << "actual2" << "nueva12" << "nueva12" << "La clave actual es incorrecta"
                                           << "txtClaveActual" << "VERIFIQUE";
    }
    void rechazos()
    {
        QFETCH(QString, actual);
        QFETCH(QString, nueva);
        QFETCH(QString, confirmada);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        QFETCH(QString, titulo);
        abrir();
        const QString antes = claveGuardada(QStringLiteral("PEDRO"));
        MensajesGuionados m;
        frmCambiarContrasena w;
        w.show();
        // hasFocus at the end is true only in an active window, so the test waits for activation
        // before typing.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(control<QLineEdit>(&w, QStringLiteral("txtUsuario"))->text(), QStringLiteral("PEDRO"));
        QVERIFY(control<QLineEdit>(&w, QStringLiteral("txtUsuario"))->isReadOnly());
        escribir(control<QLineEdit>(&w, QStringLiteral("txtClaveActual")), actual);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtClaveNueva")), nueva);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtClaveNuevaConfirmada")), confirmada);
        clic(control<QPushButton>(&w, QStringLiteral("cmdGrabar")));
        // Comparing the whole list also fails if a second message follows the first, so each
        // refusal stops at one check.
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(m.ultimo()->titulo, titulo);
        QVERIFY(control<QLineEdit>(&w, foco)->hasFocus());
        // A refusal must leave the stored value identical, not merely still valid for the old
        // password.
        QCOMPARE(claveGuardada(QStringLiteral("PEDRO")), antes);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toInt(), 0);
    }

    void cambio_data()
    {
        QTest::addColumn<QString>("nueva");
        // Six and ten are the accepted ends of the length range. The third row shows that reusing
        // the current password is allowed.
        QTest::newRow("seis caracteres") << "nueva1";
        QTest::newRow("diez caracteres") << "Nueva12345";
        QTest::newRow("igual a la actual") << "actual1";
    }
    void cambio()
    {
        QFETCH(QString, nueva);
        abrir();
        MensajesGuionados m;
        frmCambiarContrasena w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* nuevaCaja = control<QLineEdit>(&w, QStringLiteral("txtClaveNueva"));
        escribir(control<QLineEdit>(&w, QStringLiteral("txtClaveActual")), QStringLiteral("actual1"));
        escribir(nuevaCaja, nueva + QStringLiteral("X"));  // an eleventh character cannot be typed
        // Only the ten-character row reaches the limit: Nueva12345X has eleven characters, while
        // nueva1X has seven and fits whole.
        QVERIFY(nuevaCaja->text().size() <= 10);
        escribir(nuevaCaja, nueva);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtClaveNuevaConfirmada")), nueva);
        clic(control<QPushButton>(&w, QStringLiteral("cmdGrabar")));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Cambio de clave exitoso")});
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        const QString guardada = claveGuardada(QStringLiteral("PEDRO"));
        QVERIFY(EsHashClave(guardada));
        QVERIFY(VerificarClave(guardada, nueva));
        // When the new password equals the old one, the old one rightly still verifies, so that
        // row skips the second half.
        QVERIFY(nueva == QLatin1String("actual1") || !VerificarClave(guardada, QStringLiteral("actual1")));
        const auto linea = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblTransacciones_Usrs"));
        QVERIFY(linea.has_value());
        QCOMPARE(linea->texto(u"strNomUsr"), QStringLiteral("PEDRO PEREZ"));
        // The trailing space is part of the stored text and of the comparison.
        QCOMPARE(linea->texto(u"strDescripcion"), QStringLiteral("CAMBIO SU CONTRASEÑA "));
        QVERIFY(w.isVisible());

        // The same boxes again: the current password is now the new one.
        if (nueva != QLatin1String("actual1")) {
            // Clears the success message so that the next comparison sees only the second save.
            // The current-password box still holds actual1, which no longer matches the stored
            // hash.
            m.limpiar();
            clic(control<QPushButton>(&w, QStringLiteral("cmdGrabar")));
            QCOMPARE(m.textos(), QStringList{QStringLiteral("La clave actual es incorrecta")});
        }
    }
};

QTEST_MAIN(TstCambiarContrasena)
#include "tst_cambiar_contrasena.moc"
