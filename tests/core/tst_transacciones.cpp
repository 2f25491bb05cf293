// The user-action log: the row's formats, the superuser skip and failures.
#include "FixturasServicios.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "Transacciones.h"

#include <QRegularExpression>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

// Checks the user-action log by calling AdicionarTransaccion_Usr against a real database and
// reading the table back through filasLog. The tests meet in global state: the connection
// gConexion, the gSuperUsuario and gHuboError flags, and the current error. Each database test
// therefore opens its engine first, and the log is then read with a plain SELECT over the whole
// table, so the row counts rely on that table starting empty. MensajesGuionados records the
// messages shown, which lets a test tell a reported failure from a silent one.
class TstTransacciones : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    Filas filasLog() { return gConexion.consultar(QStringLiteral("SELECT * FROM tblTransacciones_Usrs")); }

private slots:
    // Qt Test runs init and cleanup around every data row, so a superuser flag or error flag set
    // by one row does not reach the next.
    void init() { ReiniciarGlobales(); }
    // Also runs after fallos, which has already closed the connection itself, so closing twice has
    // to be harmless.
    void cleanup() { gConexion.cerrar(); }

    void formatos()
    {
        const QDateTime m(QDate(2014, 3, 6), QTime(7, 5, 9));
        QCOMPARE(fechaTransaccion(m), QStringLiteral("2014/03/06"));
        // One-digit parts must keep their leading zero: 7, 5 and 9 give 07:05:09.
        QCOMPARE(horaTransaccion(m), QStringLiteral("07:05:09"));
        QCOMPARE(horaTransaccion(QDateTime(QDate(2014, 12, 31), QTime(23, 59, 0))), QStringLiteral("23:59:00"));
    }

    void escribeUnaFila_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombreGuardado");
        QTest::addColumn<QString>("textoGuardado");
        const QString largo60 = QString(60, QLatin1Char('N'));
        const QString largo250 = QString(250, QLatin1Char('T'));
        porMotor([&](const QByteArray& m, char motor) {
            QTest::newRow(m + "comun") << motor << QStringLiteral("ANA PEREZ") << QStringLiteral("INGRESO AL SISTEMA ")
                                       << QStringLiteral("ANA PEREZ") << QStringLiteral("INGRESO AL SISTEMA ");
            QTest::newRow(m + "apostrofe")
                << motor << QStringLiteral("D'ALEMAN") << QStringLiteral("ELIMINÓ EL USUARIO CC 12'3")
                << QStringLiteral("D'ALEMAN") << QStringLiteral("ELIMINÓ EL USUARIO CC 12'3");
            // Over-long values are cut and the call still succeeds: 60 letters are stored as the
            // first 50, and 250 as the first 200.
            QTest::newRow(m + "textos largos") << motor << largo60 << largo250 << largo60.left(50)
                                               << largo250.left(200);
        });
    }
    void escribeUnaFila()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(QString, nombreGuardado);
        QFETCH(QString, textoGuardado);
        MensajesGuionados msg;
        // The date is taken on both sides of the call, so a run that crosses midnight still
        // matches one of the two.
        const QDate antes = QDate::currentDate();
        QVERIFY(AdicionarTransaccion_Usr(nombre, texto));
        const QDate despues = QDate::currentDate();
        const Filas f = filasLog();
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0].texto(u"strNomUsr"), nombreGuardado);
        QCOMPARE(f[0].texto(u"strDescripcion"), textoGuardado);
        const QString fecha = f[0].texto(u"dtmFecha");
        QVERIFY(fecha == antes.toString(QStringLiteral("yyyy/MM/dd")) ||
                fecha == despues.toString(QStringLiteral("yyyy/MM/dd")));
        QVERIFY2(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"))
                     .match(f[0].texto(u"dtmHora"))
                     .hasMatch(),
                 qPrintable(f[0].texto(u"dtmHora")));
        QVERIFY(msg.vistos().isEmpty());
    }

    // The superuser is never written, whatever display name it carries; an
    // ordinary account whose display name looks like a built-in one is written.
    void superusuarioNoSeRegistra_data() { VK_DATOS_MOTORES(); }
    void superusuarioNoSeRegistra()
    {
        VK_ABRIR_MOTOR(bd);
        gSuperUsuario = true;
        // A skipped entry returns true as well, so the result alone does not tell that a row was
        // written.
        QVERIFY(AdicionarTransaccion_Usr(QStringLiteral("SUPER USUARIO"), QStringLiteral("SALIO DEL SISTEMA ")));
        QCOMPARE(filasLog().size(), 0);
        gSuperUsuario = false;
        QVERIFY(AdicionarTransaccion_Usr(QStringLiteral("SUPVTRQ92"), QStringLiteral("SALIO DEL SISTEMA ")));
        QCOMPARE(filasLog().size(), 1);
    }

    // A statement the database refuses is reported; a general failure is not
    // shown. The caller goes on in both cases.
    void fallos_data() { VK_DATOS_MOTORES(); }
    void fallos()
    {
        VK_ABRIR_MOTOR(bd);
        MensajesGuionados msg;
        // With the table gone but the connection open, the insert itself is what fails.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblTransacciones_Usrs")));
        QVERIFY(!AdicionarTransaccion_Usr(QStringLiteral("ANA"), QStringLiteral("INGRESO AL SISTEMA ")));
        QCOMPARE(msg.vistos().size(), 1);
        QVERIFY(msg.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModBaseDatos(AdicionarTransaccion_Usr)\n[ ")));
        QCOMPARE(msg.ultimo()->titulo, QStringLiteral("Error"));
        QVERIFY(gHuboError);

        // Forgets the first failure's message, so the empty check below speaks only for the second
        // one.
        msg.limpiar();
        gConexion.cerrar();
        // Must come before the call that logs the warning; Qt Test also fails the test if no
        // matching warning arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("AdicionarTransaccion_Usr")));
        QVERIFY(!AdicionarTransaccion_Usr(QStringLiteral("ANA"), QStringLiteral("INGRESO AL SISTEMA ")));
        QVERIFY(msg.vistos().isEmpty());
        // The silent failure must not leave its error pending for whatever code runs next.
        QVERIFY(!Err().hay());
    }
};

QTEST_MAIN(TstTransacciones)
#include "tst_transacciones.moc"
