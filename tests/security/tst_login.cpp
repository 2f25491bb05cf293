// The login window: version gate, unknown user, wrong passwords, the on-line lock,
// a successful login, the built-in accounts, the monthly offer and the reload of
// the process tables; and the claim of one account by two workstations at once.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "PlanosMaestros.h"
#include "VentanaPrueba.h"

#include "Codificacion.h"
#include "EnLinea.h"
#include "Procesos.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <barrier>
#include <thread>

using namespace vk;
using namespace vk::prueba;

namespace {

// The tests compare message texts whole, so a change of one accent, space or line break in the
// window's wording fails them. Texts used by a single test are spelled out where they are checked.
const QString kClaveIncorrecta = QStringLiteral("El usuario y/o la contraseña es incorrecto(a)");
const QString kNombreInvalido = QStringLiteral("Digite un Nombre válido de Usuario");
const QString kDigiteClave = QStringLiteral("Digite la Contraseña de acceso");
const QString kOtraPersona = QStringLiteral("Otra persona ya esta trabajando en VAKELOR 2.7.5 con este usuario y "
                                            "contraseña.\n\n O es posible que su usuario se encuentre bloqueado, "
                                            "solícite al administrador del sistema desbloquear su usuario.");

// A program that logs an account in and keeps working until it is ended.
struct Titular {
    QProcess proceso;
    // Starts the helper program and returns true only when the first line it prints is exactly
    // HECHO. A helper that does not start, prints something else or stays silent gives false, so
    // callers wrap the call in QVERIFY before they rely on the account being held.
    bool iniciar(const QString& cuenta, const ParametrosConexion& p)
    {
        // The helper reads its arguments by position: account, engine letter, then server, port,
        // database and user for the server engine, or the file path alone for the other. That
        // makes six arguments in the first case and three in the second.
        QStringList args{cuenta, QString(QLatin1Char(p.motor))};
        if (p.motor == kMotorServidor)
            args << p.servidor << QString::number(p.puerto) << p.baseDatos << p.usuario;
        else
            args << p.archivo;
        // setProcessEnvironment replaces the whole environment of the child, so the copy starts
        // from the system one; otherwise the helper would lose variables such as the library path.
        // The password travels here and not among the arguments.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VK_AYUDANTE_CLAVE"), p.clave);
        proceso.setProcessEnvironment(env);
        proceso.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ayudante_reclamo"), args);
        if (!proceso.waitForStarted())
            return false;
        // waitForReadyRead may return with only part of a line, so the loop goes on until a full
        // line is there. It ends without one when ten seconds pass with no new data or the helper
        // exits; the limit is for each wait, not for the whole start.
        while (!proceso.canReadLine() && proceso.waitForReadyRead(10000)) {
        }
        // trimmed() takes off the line end, whether it is LF or CRLF, so that the comparison with
        // HECHO holds on each platform. When no line came this is empty, and the warning below
        // shows nothing after the colon.
        const QByteArray linea = proceso.readLine().trimmed();
        if (linea != "HECHO")
            qWarning("ayudante_reclamo: %s", linea.constData());
        return linea == "HECHO";
    }
    // kill() gives the helper no chance to hand the account back, which is what leaves the claim
    // in the table for reclamoDeProgramaTerminado. Waiting for the end matters as well: the tests
    // that follow take the process to be gone.
    void terminar()
    {
        proceso.kill();
        proceso.waitForFinished();
    }
    // A failed QVERIFY returns from the test at once, so the helper is ended here when the test
    // did not get as far as terminar(). After an explicit terminar() the state is NotRunning and
    // nothing is left to do.
    ~Titular()
    {
        if (proceso.state() != QProcess::NotRunning)
            terminar();
    }
};

// The login window on screen, driven like a user does.
struct Ingreso {
    frmSplash ventana;
    // Waits until the window is the active one, because hasFocus() and the key events of the tests
    // depend on that. Messages shown from here on reach the scripted ones only if the
    // MensajesGuionados object was made before, so tests declare it first.
    Ingreso()
    {
        ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }
    QLineEdit* nombre() { return control<QLineEdit>(&ventana, QStringLiteral("TxtNombreUsuario")); }
    QLineEdit* clave() { return control<QLineEdit>(&ventana, QStringLiteral("TxtLogin")); }
    // The order counts: going from the name to the password box runs the name test. An unknown
    // name therefore brings its message during this call, before aceptar(), as usuarioDesconocido
    // checks.
    void digitar(const QString& usuario, const QString& contrasena)
    {
        escribir(nombre(), usuario);
        escribir(clave(), contrasena);
    }
    // Clicks the accept button; the tests read resultado() and the messages straight after it,
    // with no wait. A button shortcut acts later, which is why soloTeclado waits in that case.
    void aceptar() { clic(control<QPushButton>(&ventana, QStringLiteral("cmdOK"))); }
    frmSplash::Resultado resultado() const { return ventana.resultado(); }
};

}  // namespace

// Each test opens a database through the shared bd, creates the accounts it needs, drives one or
// more Ingreso windows and then checks the messages, the result, the global session variables and
// the account's row. The globals (gConexion, gUsuario, gIntentosLogin and the like) belong to the
// whole process, so a test that plays a second run of the program calls globalesDeArranque between
// the two windows. Tests for the server engine need a test server and are skipped without one.
class TstLogin : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Runs once after the last test and closes the connection that all of them share.
    void cleanupTestCase() { gConexion.cerrar(); }

    // Qt runs this before each test and before each data row. Removing the folder keeps files
    // written by recargaDeProcesos out of other tests, and gives that test the missing folder its
    // first part needs.
    void init()
    {
        QDir(carpetaPlanos()).removeRecursively();
    }

    // The rows stand around the program's own date, 2014/03/06: one day less is refused, the same
    // day and later ones pass. An invalid QVariant is bound as NULL and stands for a database that
    // never got a date; it is refused too.
    void versionBaseDatos_data()
    {
        QTest::addColumn<QVariant>("fecha");
        QTest::addColumn<bool>("pasa");
        QTest::newRow("un día antes") << QVariant(QStringLiteral("2014/03/05")) << false;
        QTest::newRow("la del programa") << QVariant(QStringLiteral("2014/03/06")) << true;
        QTest::newRow("posterior") << QVariant(QStringLiteral("2015/01/20")) << true;
        QTest::newRow("sin fecha") << QVariant() << false;
    }
    void versionBaseDatos()
    {
        QFETCH(QVariant, fecha);
        QFETCH(bool, pasa);
        QVERIFY(abrirBaseSeguridad(bd));
        // Without a WHERE the date is set in whatever rows the table has. It is done before the
        // window exists, so the version test sees it whenever it runs.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strFecha_BD = ?"), {fecha}));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        MensajesGuionados m;
        Ingreso ing;
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
        ing.aceptar();
        if (pasa) {
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
            QVERIFY(m.vistos().isEmpty());
            return;
        }
        // A database that is too old ends the run even though the name and password are right.
        // Terminado, unlike Abierta, leaves the user no further try in this window.
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Terminado);
        QCOMPARE(m.vistos().size(), 1);
        // The stored date goes into the message as it is, while 2014/03/06 is the fixed date of
        // the update needed. For the row without a date fecha.toString() is empty, so the text
        // goes straight from the colon to the line break.
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("La última actualización de su base de datos fué realizada en la fecha: ") +
                     fecha.toString() +
                     QStringLiteral("\n \nDebe volver a actualizarla ejecutando el utilitario "
                                    "Update_Vakelor_2.7.5.(2014/03/06)\n \nObténgalo en ") +
                     QStringLiteral("la página de actualizaciones de VAKELOR") +
                     QStringLiteral("\no solicítelo al grupo de desarrollo de la ZUKO."));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VAKELOR 2.7.5"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // The refusal comes without a claim on the account, so it is free once the database has
        // been updated.
        QVERIFY(!enLinea(QStringLiteral("PEDRO")));
    }

    void etiquetas_data() { VK_DATOS_MOTORES(); }
    void etiquetas()
    {
        // This macro opens the database for the engine of the current data row and gives the
        // variable motor that the rest of the test uses.
        VK_ABRIR_MOTOR(bd);
        globalesDeArranque(motor);
        // Set after globalesDeArranque and before the window is made, so that the label has the
        // name to show from the start.
        gNomInstitucion = QStringLiteral("HOSPITAL SAN JUAN");
        Ingreso ing;
        QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblVersion"))->text(), QStringLiteral("Versión 2.7.5"));
        // The label shows the date with dots, whereas the version check and its message use
        // slashes for the same day.
        QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblFechaVersion"))->text(),
                 QStringLiteral("2014.03.06"));
        // The engine in use by its name, and where the data is.
        const ParametrosConexion& p = bd.parametros();
        if (motor == kMotorServidor) {
            QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblMotor"))->text(),
                     QStringLiteral("Motor BD: PostgreSQL"));
            // Server, port and database name fill the three places: with localhost, 5432 and
            // prueba the label reads "Servidor : localhost:5432 (prueba)".
            QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblServidor"))->text(),
                     QStringLiteral("Servidor : %1:%2 (%3)").arg(p.servidor).arg(p.puerto).arg(p.baseDatos));
        } else {
            QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblMotor"))->text(),
                     QStringLiteral("Motor BD: SQLite (archivo)"));
            QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblServidor"))->text(),
                     QStringLiteral("Servidor : este equipo (Vakelor.db)"));
            // The label holds only the file name; the full path is in the tool tip, with the
            // separators of the platform.
            QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lblServidor"))->toolTip(),
                     QDir::toNativeSeparators(p.archivo));
        }
        QCOMPARE(control<QLabel>(&ing.ventana, QStringLiteral("lbl_Inst"))->text(),
                 QStringLiteral("HOSPITAL SAN JUAN"));
        QVERIFY(ing.nombre()->hasFocus());
        // Keys typed in the name box come out in upper case; accented vowels are dropped.
        teclear(ing.nombre(), QStringLiteral("ñandú pé"));
        // Traced key by key: ñ becomes Ñ, a, n and d become capitals, ú is dropped, the space
        // stays, p becomes P and é is dropped. Eight keys leave the six characters of "ÑAND P".
        QCOMPARE(ing.nombre()->text(), QStringLiteral("ÑAND P"));
        QCOMPARE(ing.clave()->echoMode(), QLineEdit::Password);
        // QLineEdit cuts anything beyond the limit, so passwords used by these tests must have at
        // most ten characters or the window would compare a shortened one.
        QCOMPARE(ing.clave()->maxLength(), 10);
    }

    void usuarioDesconocido()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        MensajesGuionados m;
        Ingreso ing;
        // The name test of the password box refuses the name at once.
        ing.digitar(QStringLiteral("NADIE"), QStringLiteral("clave123"));
        // The message is already there although nothing has been accepted yet; limpiar() below
        // then separates it from the one that Aceptar brings.
        QCOMPARE(m.textos(), QStringList{kNombreInvalido});
        QVERIFY(ing.nombre()->hasFocus());
        // The refused name stays selected, so the next key typed replaces it.
        QCOMPARE(ing.nombre()->selectedText(), QStringLiteral("NADIE"));
        m.limpiar();
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{kNombreInvalido});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
        QVERIFY(gUsuarioEnLinea.isEmpty());
        // An unknown name does not use up one of the three attempts; only a password refused for a
        // name that exists is counted, as tresIntentosFallidos shows.
        QCOMPARE(gIntentosLogin, 0);

        // An empty name and an empty password.
        m.limpiar();
        // An empty name has its own message, different from the one for a name that does not
        // exist.
        ing.nombre()->clear();
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Digite el Nombre del Usuario")});
        // The account is created with the window already open, and the name passes all the same:
        // the name test looks at the table when it runs, not when the window is made.
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        m.limpiar();
        ing.digitar(QStringLiteral("PEDRO"), QString());
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Digite la Contraseña de acceso")});
        QVERIFY(ing.clave()->hasFocus());
    }

    void cuentaApagada()
    {
        // An account switched off (Inicio) is refused even when an earlier name of
        // the run passed the name test.
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        // The last two arguments are the on-line flag, off here, and the switched-off mark, on
        // here. The password is right, so only that mark can cause the refusal.
        QVERIFY(crearCuenta(QStringLiteral("APAGADO"), QStringLiteral("clave123"), QStringLiteral("CUENTA APAGADA"),
                            QStringLiteral("02"), QString(), false, true));
        MensajesGuionados m;
        Ingreso ing;
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("x"));
        // Confirms the starting point of the test: PEDRO has passed the name test and the run
        // remembers it. Without this the refusal of APAGADO would prove nothing about an earlier
        // good name.
        QVERIFY(gLoginIniciado);
        escribir(ing.nombre(), QStringLiteral("APAGADO"));
        // setText fills the box without giving it the focus as a user would. The one message
        // expected below is then the answer to Aceptar, with the remembered name still in place.
        ing.clave()->setText(QStringLiteral("clave123"));
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{kNombreInvalido});
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
        QVERIFY(!enLinea(QStringLiteral("APAGADO")));
    }

    // The count belongs to the run and not to the account: PEDRO with mala1 makes 1, ANA with
    // PEDRO's password makes 2, and the superuser name with the institution's password makes 3,
    // which ends the run.
    void tresIntentosFallidos()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave456"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02")));
        MensajesGuionados m;
        Ingreso ing;
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("mala1"));
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{kClaveIncorrecta});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(ing.clave()->hasFocus());
        QCOMPARE(ing.clave()->selectedText(), QStringLiteral("mala1"));
        // Another name, and a built-in name with another account's password: each counts.
        ing.digitar(QStringLiteral("ANA"), QStringLiteral("clave123"));
        ing.aceptar();
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as
        // one between macro arguments.
        QCOMPARE(m.textos(), (QStringList{kClaveIncorrecta, kClaveIncorrecta}));
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
        ing.digitar(nombreCuentaSuperusuario(), kClaveIPSPrueba);
        ing.aceptar();
        // The third failure ends the run without a message.
        QCOMPARE(m.vistos().size(), 2);
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Terminado);
        QCOMPARE(gIntentosLogin, 3);
        // A built-in name alone gives no rights: the flag stays off when its password is refused.
        QVERIFY(!gSuperUsuario);
        QVERIFY(!enLinea(QStringLiteral("PEDRO")) && !enLinea(QStringLiteral("ANA")));
    }

    void cuentaYaEnLinea_data() { VK_DATOS_MOTORES(); }
    // An account already marked on line is refused, with no count of an attempt and no trace in
    // the session variables. The password is still tested before the flag, so only someone who
    // knows it learns that the account is in use.
    void cuentaYaEnLinea()
    {
        VK_ABRIR_MOTOR(bd);
        globalesDeArranque(motor);
        QVERIFY(prepararSeguridad());
        // The final true sets the on-line flag directly, with no program that logged in. A bare
        // flag of this kind keeps an ordinary account closed, while superusuarioNuncaBloqueado
        // shows the same flag having no effect on the superuser.
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02"), QString(), true));
        MensajesGuionados m;
        Ingreso ing;
        // The password is tested first: a wrong one is just a wrong password.
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("mala12"));
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{kClaveIncorrecta});
        m.limpiar();
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
        ing.aceptar();
        QCOMPARE(m.vistos().size(), 1);
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("Otra persona ya esta trabajando en VAKELOR 2.7.5 con este usuario y contraseña.\n\n"
                                " O es posible que su usuario se encuentre bloqueado, solícite al administrador del "
                                "sistema desbloquear su usuario."));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
        // The refusal leaves the session variables empty, so nothing later in the run can take
        // PEDRO for the working user.
        QVERIFY(gUsuarioEnLinea.isEmpty());
        QVERIFY(gCodPerfil.isEmpty());
        // The 1 comes from the wrong password mala12; the refusal for being on line added nothing.
        QCOMPARE(gIntentosLogin, 1);
    }

    void ingresoCorrecto_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("ips");
        QTest::addColumn<QString>("nombreCompleto");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("estado");
        using S = QString;
        // Two engines with three accounts each give six rows. The engine letter starts each row
        // name, which keeps the names apart in the test output.
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e(1, m);
            // Profile 02 gives level O and profile 01 level A; profile 03 gives O as well. The
            // status text joins the full name and the role, but is empty when the account has no
            // full name.
            QTest::newRow((e + " operador").constData())
                << m << S("02") << S("") << S("PEDRO PEREZ") << S("O") << S("PEDRO PEREZ : OPERADOR");
            QTest::newRow((e + " administrador de una IPS").constData())
                << m << S("01") << S("05001000001") << S("PEDRO PEREZ") << S("A") << S("PEDRO PEREZ : ADMINISTRADOR");
            QTest::newRow((e + " sin nombre completo").constData())
                << m << S("03") << S("") << S() << S("O") << S("");
        }
    }
    void ingresoCorrecto()
    {
        QFETCH(char, motor);
        QFETCH(QString, perfil);
        QFETCH(QString, ips);
        QFETCH(QString, nombreCompleto);
        QFETCH(QString, nivel);
        QFETCH(QString, estado);
        // Only the server rows are skipped when there is no test server; the other engine's rows
        // still run.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrirBaseSeguridad(bd, motor));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), nombreCompleto, perfil, ips));
        // What a failed attempt of the run set must not stay.
        gCodIPSUsuario = QStringLiteral("99999999999");
        gSuperUsuario = true;
        MensajesGuionados m;
        Ingreso ing;
        // The name is given in small letters and the account is in capitals; the login must still
        // find it, and gUsuario holds the capital form.
        ing.digitar(QStringLiteral("pedro"), QStringLiteral("clave123"));
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{});
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        QCOMPARE(gUsuario, QStringLiteral("PEDRO"));
        QCOMPARE(gNombreUsuario, nombreCompleto);
        QCOMPARE(gCodPerfil, perfil);
        QCOMPARE(gNivelAcceso, nivel);
        // gAdministrador has to agree with the level: true for A, false for O.
        QCOMPARE(gAdministrador, nivel == QLatin1String("A"));
        QVERIFY(!gSuperUsuario);
        QCOMPARE(gCodIPSUsuario, ips);
        QCOMPARE(gUsuarioEnLinea, QStringLiteral("PEDRO"));
        QCOMPARE(ing.ventana.textoEstado(), estado);
        QVERIFY(enLinea(QStringLiteral("PEDRO")));
        // After a good login the window is hidden but not destroyed, which is why its result and
        // status text can still be read above.
        QVERIFY(!ing.ventana.isVisible());
    }

    void claveDeVersionAnterior_data()
    {
        QTest::addColumn<bool>("cifrada");
        QTest::newRow("en claro") << false;
        QTest::newRow("codificada") << true;
    }
    void claveDeVersionAnterior()
    {
        // A password kept plain or scrambled by an earlier version opens the account,
        // which keeps a hash from then on.
        QFETCH(bool, cifrada);
        QVERIFY(abrirBaseSeguridad(bd));
        // The account is made with no password and the old form is then written straight into the
        // table, since crearCuenta is not what an earlier version used to store it.
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QString(), QStringLiteral("PEDRO PEREZ"), QStringLiteral("02")));
        const QString clave = QStringLiteral("vieja99");
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE NombreUsuario = ?"),
                                   {cifrada ? Codificar(clave) : clave, QStringLiteral("PEDRO")}));
        MensajesGuionados m;
        Ingreso ing;
        ing.digitar(QStringLiteral("PEDRO"), clave);
        ing.aceptar();
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        const QString guardada = claveGuardada(QStringLiteral("PEDRO"));
        // Two checks are needed: the first shows that the stored text has the form of a hash, the
        // second that it is the hash of this same password, so that the next login will work.
        QVERIFY(EsHashClave(guardada));
        QVERIFY(VerificarClave(guardada, clave));
    }

    void cuentasIncorporadas_data()
    {
        QTest::addColumn<bool>("super");
        QTest::newRow("superusuario") << true;
        QTest::newRow("administrador de la institución") << false;
    }
    // Runs the same steps for both built-in accounts and checks where they differ: the superuser
    // has level S, no profile and no on-line claim; the institution's administrator has level A,
    // profile 00 and a claim like other accounts.
    void cuentasIncorporadas()
    {
        QFETCH(bool, super);
        QVERIFY(abrirBaseSeguridad(bd));
        const QString nombre = super ? nombreCuentaSuperusuario() : QStringLiteral("QMTLNE58");
        const QString propia = super ? kClaveSuperPrueba : kClaveIPSPrueba;
        // The wrong password tried first is the real one of the other built-in account, so a test
        // that accepted either password for either name would fail here.
        const QString ajena = super ? kClaveIPSPrueba : kClaveSuperPrueba;
        MensajesGuionados m;
        Ingreso ing;
        // Each name accepts only its own password.
        ing.digitar(nombre, ajena);
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{kClaveIncorrecta});
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
        QCOMPARE(gIntentosLogin, 1);
        ing.digitar(nombre, propia);
        ing.aceptar();
        // On failure the messages that the window showed are printed, joined by a bar, which tells
        // why the login was refused.
        QVERIFY2(ing.resultado() == frmSplash::Resultado::Aceptado, qPrintable(m.textos().join(u'|')));
        QCOMPARE(gUsuario, nombre);
        QCOMPARE(gNombreUsuario, nombre);
        QCOMPARE(gSuperUsuario, super);
        QCOMPARE(gAdministrador, !super);
        QCOMPARE(gNivelAcceso, super ? QStringLiteral("S") : QStringLiteral("A"));
        QCOMPARE(gCodPerfil, super ? QString() : QStringLiteral("00"));
        QCOMPARE(ing.ventana.textoEstado(),
                 super ? QStringLiteral("SUPER ADMINISTRADOR") : QStringLiteral("ADMINISTRADOR IPS"));
        // The list was not cleared after the first refusal, so one message in total means that the
        // good login added none.
        QCOMPARE(m.vistos().size(), 1);
        if (super) {
            // The superuser touches no on-line flag: it is never locked out by one.
            QVERIFY(!cuenta(nombre).has_value());
            QVERIFY(gUsuarioEnLinea.isEmpty());
            // The question is asked in the name of OTRO, an account this test never creates, so a
            // claim by the account just logged in would count as another user.
            QVERIFY(!HayUsuariosEnLinea(QString(), gConexion, QStringLiteral("OTRO")));
        } else {
            // On line like any account, so the guard of other workstations counts it.
            QVERIFY(enLinea(nombre));
            QCOMPARE(gUsuarioEnLinea, nombre);
            QVERIFY(HayUsuariosEnLinea(QString(), gConexion, QStringLiteral("OTRO")));
        }

        // A second login of the same account while the first works: the institution
        // account is refused, the superuser is not.
        globalesDeArranque(kMotorEscritorio);
        m.limpiar();
        Ingreso otra;
        otra.digitar(nombre, propia);
        otra.aceptar();
        if (super) {
            QCOMPARE(otra.resultado(), frmSplash::Resultado::Aceptado);
            QVERIFY(m.vistos().isEmpty());
        } else {
            QCOMPARE(otra.resultado(), frmSplash::Resultado::Abierta);
            QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        }
    }

    // Keyboard only: Enter, Tab and the shortcuts, with the focus moved by the
    // keys, by the program or given back by the system after a message; the name
    // and password checks run whatever path the focus took.
    void soloTeclado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("aceptado");
        const QString bien = QStringLiteral("clave123");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* camino : {"Enter, Enter", "Tab, Enter", "Alt+U, Tab, Alt+A", "foco devuelto, Enter"}) {
                const QByteArray fila = QByteArray(1, m) + ' ' + camino;
                const QString c = QString::fromLatin1(camino);
                // Enter in the name box asks for the password first.
                const QStringList antes = c.startsWith(QLatin1String("Enter")) ? QStringList{kDigiteClave}
                                                                                 : QStringList{};
                QTest::newRow(fila + " cuenta valida") << m << c << QStringLiteral("PEDRO") << bien << antes << true;
                QTest::newRow(fila + " clave errada")
                    << m << c << QStringLiteral("PEDRO") << QStringLiteral("mala12") << (antes + QStringList{kClaveIncorrecta})
                    << false;
                QTest::newRow(fila + " nombre desconocido") << m << c << QStringLiteral("NADIE") << bien
                                                            << QStringList{kNombreInvalido} << false;
            }
    }
    void soloTeclado()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, camino);
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, aceptado);
        globalesDeArranque(motor);
        QVERIFY(prepararSeguridad());
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        MensajesGuionados m;
        Ingreso ing;
        QWidget* w = &ing.ventana;
        if (camino.startsWith(QLatin1String("Alt+U"))) {
            // The name box has the focus when the window opens, so it is first moved to another
            // control; otherwise Alt+U would seem to work without doing anything.
            control<QPushButton>(w, QStringLiteral("cmdCancel"))->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
        }
        QVERIFY(ing.nombre()->hasFocus());
        // Typed in small letters; the box turns them into capitals before the name is looked up.
        QTest::keyClicks(ing.nombre(), nombre.toLower());
        if (camino.startsWith(QLatin1String("Enter"))) {
            QTest::keyClick(ing.nombre(), Qt::Key_Return);
            if (nombre == QLatin1String("NADIE")) {
                // Refused at the first Enter; the name box keeps the focus.
                QCOMPARE(m.textos(), mensajes);
                QVERIFY(ing.nombre()->hasFocus());
                QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
                return;
            }
            QVERIFY(ing.clave()->hasFocus());
        } else if (camino.startsWith(QLatin1String("foco devuelto"))) {
            // The focus comes to the password box the way the window system gives it
            // back after a message: no name test runs then.
            ing.clave()->setFocus(Qt::ActiveWindowFocusReason);
        } else {
            QTest::keyClick(ing.nombre(), Qt::Key_Tab);
            if (nombre == QLatin1String("NADIE")) {
                QCOMPARE(m.textos(), mensajes);
                // Clears the refusal of the Tab, so the message checked at the end can only come
                // from the second refusal.
                m.limpiar();
                // Typing on regardless and pressing Enter is refused again.
                ing.clave()->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        QVERIFY(ing.clave()->hasFocus());
        QTest::keyClicks(ing.clave(), clave);
        if (camino.endsWith(QLatin1String("Alt+A")))
        {
            // A button's shortcut clicks it the way a mouse does, a moment later.
            QTest::keyClick(ing.clave(), Qt::Key_A, Qt::AltModifier);
            // The shortcut has acted when there is a message or the result has changed. Either one
            // ends the wait, since a refused login only shows a message and an accepted one only
            // changes the result.
            QTRY_VERIFY(!m.vistos().isEmpty() || ing.resultado() != frmSplash::Resultado::Abierta);
        }
        else
            QTest::keyClick(ing.clave(), Qt::Key_Return);
        // On the Tab and Alt+U paths the list was cleared after the first refusal, so a single
        // message is expected again. The other rows compare with the whole list of the data row.
        if (nombre == QLatin1String("NADIE") && camino.startsWith(QLatin1String("Tab")))
            QCOMPARE(m.textos(), QStringList{kNombreInvalido});
        else if (nombre == QLatin1String("NADIE") && camino.startsWith(QLatin1String("Alt")))
            QCOMPARE(m.textos(), QStringList{kNombreInvalido});
        else
            QCOMPARE(m.textos(), mensajes);
        QCOMPARE(ing.resultado(), aceptado ? frmSplash::Resultado::Aceptado : frmSplash::Resultado::Abierta);
        // The account is on line exactly when the login was accepted: a refused password or an
        // unknown name must leave PEDRO free.
        QCOMPARE(enLinea(QStringLiteral("PEDRO")), aceptado);
        if (aceptado)
            QCOMPARE(gUsuario, QStringLiteral("PEDRO"));
    }

    // A program that held the account and was ended without giving it back (killed,
    // crashed, power cut) leaves a claim that the next login takes over; one that
    // still runs keeps the account.
    void reclamoDeProgramaTerminado_data() { VK_DATOS_MOTORES(); }
    // Plays the whole life of a claim: the helper takes the account, a login is refused while it
    // runs, the helper is killed, and the same login then succeeds and writes its own process in
    // place of the old one.
    void reclamoDeProgramaTerminado()
    {
        VK_ABRIR_MOTOR(bd);
        globalesDeArranque(motor);
        QVERIFY(prepararSeguridad());
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        Titular otro;
        QVERIFY(otro.iniciar(QStringLiteral("PEDRO"), bd.parametros()));
        // A copy of the row as the helper wrote it. It is kept because the connection number is
        // needed again after the helper has been ended.
        const auto fila = cuenta(QStringLiteral("PEDRO"));
        QVERIFY(fila->logico(u"logEnLinea"));
        // A claim records who holds it: the process number, the computer and, on the server engine
        // only, the number of the database connection. With the file engine that last field is
        // null.
        QCOMPARE(fila->entero(u"intProcesoEnLinea"), otro.proceso.processId());
        QCOMPARE(fila->texto(u"strEquipoEnLinea"), identificadorEquipo());
        QCOMPARE(fila->esNulo(u"intConexionEnLinea"), motor != kMotorServidor);

        // While it runs: refused, and counted by the guard.
        MensajesGuionados m;
        {
            // The block destroys this window before the helper is ended, so the second attempt
            // starts with a window of its own.
            Ingreso ing;
            ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
            ing.aceptar();
            QCOMPARE(m.textos(), QStringList{kOtraPersona});
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
            QVERIFY(HayUsuariosEnLinea(QString(), gConexion, QStringLiteral("OTRO")));
        }

        // Ended the hard way: the claim is left behind, but its holder is gone.
        const qint64 conexion = fila->entero(u"intConexionEnLinea");
        otro.terminar();
        // The flag is still set after the kill: nothing clears it when the holder ends. What
        // changes is that the holder can be found to be gone.
        QVERIFY(enLinea(QStringLiteral("PEDRO")));
        // The server may take a moment to notice that the client has gone. Until its connection
        // leaves pg_stat_activity the claim still counts as alive, so without this wait the next
        // checks could fail now and then.
        if (motor == kMotorServidor)
            QTRY_COMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"),
                                           {conexion})
                             .toInt(),
                         0);
        // The guard ignores a claim whose holder has ended, even though the flag itself is still
        // on.
        QVERIFY(!HayUsuariosEnLinea(QString(), gConexion, QStringLiteral("OTRO")));
        globalesDeArranque(motor);
        m.limpiar();
        Ingreso ing;
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
        ing.aceptar();
        QCOMPARE(m.textos(), QStringList{});
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        // The claim was taken over and not merely ignored: the row now names this process in place
        // of the ended helper.
        QCOMPARE(cuenta(QStringLiteral("PEDRO"))->entero(u"intProcesoEnLinea"), procesoActual());
    }

    // A flag left set on the superuser's row (by an earlier version, a crash or by
    // hand) never keeps it out, and stays as it was.
    void superusuarioNuncaBloqueado_data() { VK_DATOS_MOTORES(); }
    void superusuarioNuncaBloqueado()
    {
        VK_ABRIR_MOTOR(bd);
        globalesDeArranque(motor);
        QVERIFY(prepararSeguridad());
        // The row is the worst case for an ordinary account: on line and switched off at once,
        // with an empty password. The login must still work with the superuser's own password.
        QVERIFY(crearCuenta(nombreCuentaSuperusuario(), QString(), nombreCuentaSuperusuario(), QString(), QString(),
                            true, true));
        MensajesGuionados m;
        Ingreso ing;
        // Keyboard only: name, Enter, password, Enter.
        QTest::keyClicks(ing.nombre(), nombreCuentaSuperusuario());
        QTest::keyClick(ing.nombre(), Qt::Key_Return);
        QCOMPARE(m.textos(), QStringList{kDigiteClave});
        QVERIFY(ing.clave()->hasFocus());
        // Enter with an empty password is a reminder, not a failed attempt, so the count stays at
        // zero.
        QCOMPARE(gIntentosLogin, 0);
        QTest::keyClicks(ing.clave(), kClaveSuperPrueba);
        QTest::keyClick(ing.clave(), Qt::Key_Return);
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        QVERIFY(gSuperUsuario);
        QVERIFY(enLinea(nombreCuentaSuperusuario()));
        // The flag is still on but no computer was written next to it, which shows that the login
        // neither cleared the flag nor took the claim for itself.
        QCOMPARE(cuenta(nombreCuentaSuperusuario())->texto(u"strEquipoEnLinea"), QString());
    }

    // Four logins in a row share one database and go through the answers to the offer: No, Yes
    // with someone else on line, Yes with nobody else, and no window to offer. In all four the
    // login itself is accepted.
    void ofertaMensual()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave456"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02")));
        const QString pregunta = QStringLiteral("Desea Actualizar edades y esquemas adecuados en este momento ?'");
        int ventanasLote = 0;
        // The batch-update window is a function the program can set; here it is one that counts
        // its calls. It is set again after each globalesDeArranque so that the next part does not
        // depend on what that call leaves in place.
        ventanasLogin().actualizarEdadesEsquemas = [&](QWidget*) { ++ventanasLote; };

        // Same month of another year: the question is asked; No goes on.
        gAnoUltimaAct = QDate::currentDate().year() - 1;
        {
            MensajesGuionados m;
            m.responder(Respuesta::No);
            Ingreso ing;
            ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
            ing.aceptar();
            QCOMPARE(m.textos(), QStringList{pregunta});
            QCOMPARE(m.ultimo()->botones, Botones::SiNo);
            QCOMPARE(m.ultimo()->icono, Icono::Ninguno);
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
            QCOMPARE(ventanasLote, 0);
        }
        // Yes while another user is on line: refused, and the login still goes on.
        globalesDeArranque(kMotorEscritorio);
        // No calendar month has the number 0, so the last update never matches the current month
        // and the question is due again.
        gMesUltimaAct = 0;
        ventanasLogin().actualizarEdadesEsquemas = [&](QWidget*) { ++ventanasLote; };
        {
            MensajesGuionados m;
            m.responder(Respuesta::Si);
            Ingreso ing;
            ing.digitar(QStringLiteral("ANA"), QStringLiteral("clave456"));
            ing.aceptar();
            QCOMPARE(m.textos(),
                     (QStringList{pregunta, QStringLiteral("En este momento no es conveniente realizar las "
                                                           "Actualizaciones de este módulo.\nPorque hay mas usuarios "
                                                           "en línea. Inténtelo mas tarde.")}));
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
            QVERIFY(enLinea(QStringLiteral("ANA")));
            QCOMPARE(ventanasLote, 0);
        }
        // Yes with nobody else on line opens the batch-update window.
        QVERIFY(UsuariosEnLinea(QStringLiteral("PEDRO"), false) == ResultadoEnLinea::Hecho);
        QVERIFY(UsuariosEnLinea(QStringLiteral("ANA"), false) == ResultadoEnLinea::Hecho);
        globalesDeArranque(kMotorEscritorio);
        gMesUltimaAct = 0;
        ventanasLogin().actualizarEdadesEsquemas = [&](QWidget*) { ++ventanasLote; };
        {
            MensajesGuionados m;
            m.responder(Respuesta::Si);
            Ingreso ing;
            ing.digitar(QStringLiteral("ANA"), QStringLiteral("clave456"));
            ing.aceptar();
            QCOMPARE(m.textos(), QStringList{pregunta});
            // The count was 0 until now, so 1 means that the window was opened once, and by this
            // login alone.
            QCOMPARE(ventanasLote, 1);
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        }
        // A build without the batch-update window does not offer it.
        QVERIFY(UsuariosEnLinea(QStringLiteral("ANA"), false) == ResultadoEnLinea::Hecho);
        globalesDeArranque(kMotorEscritorio);
        gMesUltimaAct = 0;
        // The month is overdue here as well, so the missing function is the only reason for the
        // question not to appear.
        ventanasLogin().actualizarEdadesEsquemas = nullptr;
        {
            MensajesGuionados m;
            Ingreso ing;
            ing.digitar(QStringLiteral("ANA"), QStringLiteral("clave456"));
            ing.aceptar();
            QVERIFY(!m.vio(pregunta));
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        }
    }

    // Without an update program beside this installation the button says so, naming
    // the program and the folder it is looked for in, and the login stays open.
    void actualizarSinPrograma()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        MensajesGuionados m;
        Ingreso ing;
        clic(control<QPushButton>(&ing.ventana, QStringLiteral("cmdUpdate")));
        QCOMPARE(m.vistos().size(), 1);
        const QString texto = m.ultimo()->texto;
        // Only the beginning is compared, because the rest of the message contains the folder,
        // which depends on where the tests run. On failure the whole text is printed.
        QVERIFY2(texto.startsWith(QStringLiteral("Esta instalación no tiene el programa de actualización "
                                                 "Update_Vakelor_2.7.5")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
#ifndef Q_OS_WIN
        // Outside Windows programs have no .exe ending, so the message must not name a file that
        // could not exist there.
        QVERIFY(!texto.contains(QStringLiteral(".exe")));
#endif
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
    }

    void loNuevo()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        // NULL means that nobody has chosen to hide the news, so it must be treated as a request
        // to show them.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = NULL")));
        int mostrado = 0;
        ventanasLogin().loNuevo = [&](QWidget*) { ++mostrado; };
        MensajesGuionados m;
        Ingreso ing;
        ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
        ing.aceptar();
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        // The window of news is shown once during the login, not once for each check or message.
        QCOMPARE(mostrado, 1);
    }

    void cuentaInicialConDosAdministradores()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        // JEFE has profile 01, the one that ingresoCorrecto shows to be an administrator. With
        // that account present the name VAKELOR is no longer accepted.
        QVERIFY(crearCuenta(QStringLiteral("JEFE"), QStringLiteral("clave123"), QStringLiteral("EL JEFE"),
                            QStringLiteral("01")));
        MensajesGuionados m;
        Ingreso ing;
        escribir(ing.nombre(), QStringLiteral("VAKELOR"));
        // The Tab reason stands for a user moving on, and that runs the name test; with the
        // active-window reason used in soloTeclado it would not run.
        ing.clave()->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Digite un nombre de usuario válido")});
        QVERIFY(ing.nombre()->hasFocus());
    }

    // Closing gives Cerrado, which callers can tell from Terminado, the result when the login
    // itself ends the run.
    void cerrar()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        MensajesGuionados m;
        Ingreso ing;
        clic(control<QPushButton>(&ing.ventana, QStringLiteral("cmdCancel")));
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Cerrado);
        QVERIFY(!ing.ventana.isVisible());
    }

    // Each access key of the window reaches what its caption says at the first
    // press, from the button "&Aceptar": Alt+U the name box, Alt+O the password box,
    // Alt+P the update button, Alt+C closes. No other control takes any of them.
    void teclasDeAcceso_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("alcanza");
        QTest::newRow("Alt+U") << int(Qt::Key_U) << QStringLiteral("TxtNombreUsuario");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << QStringLiteral("TxtLogin");
        QTest::newRow("Alt+P") << int(Qt::Key_P) << QStringLiteral("cmdUpdate");
        QTest::newRow("Alt+C") << int(Qt::Key_C) << QStringLiteral("cmdCancel");
    }
    void teclasDeAcceso()
    {
        QFETCH(int, tecla);
        QFETCH(QString, alcanza);
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        MensajesGuionados m;
        Ingreso ing;
        // A valid name is entered first so that moving to the password box with Alt+O passes the
        // name test and brings no message.
        escribir(ing.nombre(), QStringLiteral("PEDRO"));
        auto* aceptar = control<QPushButton>(&ing.ventana, QStringLiteral("cmdOK"));
        // All the keys start from the accept button, which none of the rows has as its target, so
        // a key that did nothing would be noticed.
        aceptar->setFocus(Qt::OtherFocusReason);
        QVERIFY(aceptar->hasFocus());
        QVERIFY(m.vistos().isEmpty());
        atajo(&ing.ventana, Qt::Key(tecla));
        // The close key is checked apart: the window is hidden afterwards, so there is no focus to
        // look at.
        if (alcanza == QLatin1String("cmdCancel")) {
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Cerrado);
            QVERIFY(!ing.ventana.isVisible());
            return;
        }
        QCOMPARE(ing.resultado(), frmSplash::Resultado::Abierta);
        if (alcanza == QLatin1String("cmdUpdate")) {
            // The button acted: this installation has no update program.
            QCOMPARE(m.vistos().size(), 1);
            QVERIFY2(m.ultimo()->texto.startsWith(QStringLiteral("Esta instalación no tiene el programa de "
                                                                 "actualización")),
                     qPrintable(m.ultimo()->texto));
            return;
        }
        QVERIFY(m.vistos().isEmpty());
        // For the two text boxes, reaching them means having the focus; nothing has been accepted
        // and no message shown.
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(&ing.ventana, alcanza));
    }

    // When the process table has fewer than kMinimoProcesos rows the login has to reload it from
    // files. The first part has no folder and ends the run; the second writes the files, logs in
    // and checks that the tables are complete again.
    void recargaDeProcesos()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        // Leave 181 processes (one without rights rows).
        const int total = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt();
        QVERIFY(total >= kMinimoProcesos);
        // The rights rows go before the processes they refer to. Codes are compared as text, so
        // 04100000000000 is at or after 04 and is deleted, while codes beginning with 01, 02 or 03
        // stay.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblProcesosXPerfil WHERE strCodProceso >= ?"),
                                   {QStringLiteral("04")}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblProcesos WHERE strCodProceso >= ?"),
                                   {QStringLiteral("04")}));
        QVERIFY(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt() < kMinimoProcesos);

        // No folder: the message and the end of the program.
        {
            MensajesGuionados m;
            Ingreso ing;
            ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
            ing.aceptar();
            QCOMPARE(m.textos(),
                     QStringList{QStringLiteral("Su Base de datos debe ser actualizada, pero no existe la Subcarpeta "
                                                "\\Update\\Planos \ndentro de la Carpeta principal de VAKELOR\n"
                                                "Solucione la situación y vuelva a ingresar a Vakelor.")});
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Terminado);
        }
        // With the files the tables are loaded and the login goes on.
        QVERIFY(QDir().mkpath(carpetaPlanos()));
        // Writes a file in the form the loader reads: each value is encoded on its own, each is
        // followed by a comma, the last one included, and lines end in CR LF in Windows-1252. A
        // row of eight values therefore has eight commas.
        auto escribirPlano = [](const QString& archivo, const QList<QStringList>& filas) {
            QFile f(rutaPlano(archivo));
            QVERIFY(f.open(QIODevice::WriteOnly));
            for (const QStringList& fila : filas) {
                QString linea;
                for (const QString& v : fila)
                    linea += Codificar(v) + QLatin1Char(',');
                f.write(aWindows1252(linea) + "\r\n");
            }
        };
        QList<QStringList> procesos;
        // Takes from the built-in list the same range that was deleted, codes from 04 on, so the
        // file fills the gap without repeating rows still in the table.
        for (const ProcesoInicial& p : procesosIniciales())
            if (p.codigo >= QLatin1String("04"))
                procesos.append({p.codigo, p.nombre, p.opcionMenu.isEmpty() ? QStringLiteral(" ") : p.opcionMenu,
                                 p.soloAdmin ? "1" : "0", "0", p.reporte ? "1" : "0", p.actualizar ? "1" : "0",
                                 p.eliminar ? "1" : "0"});
        escribirPlano(QStringLiteral("Procesos_Kev273.txt"), procesos);
        // One rights row names a process that the first file brings back and the other one,
        // 99990000000000, names none. The first must be loaded and the second left out.
        escribirPlano(QStringLiteral("ProcesosXPerfil_Kev273.txt"),
                      {{"02", "04100000000000", "1", "0", "0", "1"}, {"02", "99990000000000", "1", "0", "0", "1"}});
        {
            MensajesGuionados m;
            // The previous window ended its run, so the globals are set back as at a new start
            // before logging in again.
            globalesDeArranque(kMotorEscritorio);
            Ingreso ing;
            ing.digitar(QStringLiteral("PEDRO"), QStringLiteral("clave123"));
            ing.aceptar();
            // The rights row of an unknown process is skipped and counted.
            QCOMPARE(m.textos(),
                     QStringList{QStringLiteral("No se cargaron 1 líneas del archivo ") +
                                 QDir::toNativeSeparators(rutaPlano(QStringLiteral("ProcesosXPerfil_Kev273.txt")))});
            QCOMPARE(ing.resultado(), frmSplash::Resultado::Aceptado);
        }
        // The same number as at the start shows that the deleted processes came back and that none
        // was added twice.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt(), total);
        QVERIFY(gConexion
                    .primeraFila(QStringLiteral("SELECT * FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND "
                                                "strCodProceso = ?"),
                                 {QStringLiteral("02"), QStringLiteral("04100000000000")})
                    .has_value());
    }

    void dosEstacionesALaVez()
    {
        // Two workstations log the same account in at the same moment: exactly one
        // gets it. Each thread has its own connection to the same database.
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(prepararSeguridad());
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("clave123"), QStringLiteral("PEDRO PEREZ"),
                            QStringLiteral("02")));
        constexpr int kEstaciones = 2;
        // One round could pass by luck of timing; twenty give the two threads many chances to meet
        // at the critical step. Each round ends with the account free for the next one.
        for (int ronda = 0; ronda < 20; ++ronda) {
            // The threads only count, through atomics, and the main thread does the checks after
            // joining them, since a failed check returns only from the function it is in.
            std::atomic<int> reclamados{0}, rechazados{0}, fallos{0};
            // Each workstation keeps its connection until all have tried: on the
            // server a claim whose connection has gone is free for the taking.
            std::barrier salida(kEstaciones), fin(kEstaciones);
            auto estacion = [&](int i) {
                Conexion c;
                ParametrosConexion p = bd.parametros();
                // A workstation without a connection leaves both barriers for good. If it simply
                // returned, the other thread would wait for it for ever and the test would hang
                // instead of reporting the failure.
                if (!c.abrir(p)) {
                    ++fallos;
                    salida.arrive_and_drop();
                    fin.arrive_and_drop();
                    return;
                }
                Q_UNUSED(i);
                // Connecting takes a varying time, so both wait here and make their claims as
                // close together as possible.
                salida.arrive_and_wait();
                // The claim goes through this thread's own connection c and not through gConexion,
                // so the two attempts compete in the database as two programs would.
                switch (UsuariosEnLinea(QStringLiteral("PEDRO"), true, c, false)) {
                case ResultadoEnLinea::Hecho: ++reclamados; break;
                case ResultadoEnLinea::YaEnLinea: ++rechazados; break;
                case ResultadoEnLinea::Fallo: ++fallos; break;
                }
                fin.arrive_and_wait();
                c.cerrar();
            };
            std::vector<std::thread> hilos;
            for (int i = 0; i < kEstaciones; ++i)
                hilos.emplace_back(estacion, i);
            for (auto& h : hilos)
                h.join();
            // Failures are checked first: if a connection or a claim broke down, the counts below
            // would be wrong for that reason and not because of the lock.
            QCOMPARE(fallos.load(), 0);
            QCOMPARE(reclamados.load(), 1);
            QCOMPARE(rechazados.load(), kEstaciones - 1);
            QVERIFY(enLinea(QStringLiteral("PEDRO")));
            // The flag outlives the connections that were closed, so it is taken off here; the
            // next round then starts with a free account.
            QVERIFY(UsuariosEnLinea(QStringLiteral("PEDRO"), false) == ResultadoEnLinea::Hecho);
        }
    }
};

// Makes the main function with the application object that widgets need. The moc file included
// after it holds the code for the Q_OBJECT class declared in this source file.
QTEST_MAIN(TstLogin)
#include "tst_login.moc"
