// The system-users window: creating, updating and deleting accounts, the checks
// of a save with their exact messages, the one-administrator rule with the
// initial account, the delete refusals, and what a chosen row shows.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "frmAdmonusrs.h"
#include "reportes/VentanaReporte.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace vk;
using namespace vk::prueba;

namespace {

// Saving a new account and saving changes to an existing one both end with this text. Where a test
// compares the whole list of messages with just this one, it also proves that no question or
// warning came before it.
const QString kExito = QStringLiteral("Actualización exitosa");

// Drives the real window through its widgets, found by name, so the tests take the same path as a
// user. The account list is read straight after construction, so the database, the session globals
// and any accounts a test needs must be in place before one of these is created.
struct Ventana {
    frmAdmonusrs w;
    // The window must be active before a test goes on: hasFocus() is false for a widget in an
    // inactive window, and many checks here depend on which box has the focus.
    Ventana()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QLineEdit* caja(const char* n) { return control<QLineEdit>(&w, QString::fromLatin1(n)); }
    QComboBox* lista(const char* n) { return control<QComboBox>(&w, QString::fromLatin1(n)); }
    QTableWidget* grid() { return control<QTableWidget>(&w, QStringLiteral("grdUsuasis")); }
    void boton(const char* n) { clic(control<QPushButton>(&w, QString::fromLatin1(n))); }
    // 0 picks access to every institution and any other value picks access to one. There is no
    // value for "neither": acceso(-1) would click optAccesoIPS_1, so a test that wants no choice
    // must not call this. click() emits the button's signals as a user's click does, and the place
    // lists are enabled or disabled as a result.
    void acceso(int i)
    {
        control<QRadioButton>(&w, i == 0 ? QStringLiteral("optAccesoIPS_0") : QStringLiteral("optAccesoIPS_1"))->click();
    }
    // Fills the boxes in the order a user does; an empty argument leaves its box alone.
    void llenar(const QString& usuario, const QString& nombre, const QString& clave, const QString& clave2,
                const QString& perfil)
    {
        // The name goes first because leaving its box makes the window look the account up, which
        // can change the other boxes. digitar() selects and deletes the old text before it types,
        // so an empty usuario or nombre ends as an empty box.
        digitar(caja("txtUserName"), usuario);
        digitar(caja("txtNomCompleto"), nombre);
        escribir(caja("txtPassword"), clave);
        escribir(caja("txtPassword2"), clave2);
        // An empty perfil picks nothing in the list, which is how the "sin perfil" row reaches the
        // save without a profile.
        if (!perfil.isEmpty())
            QVERIFY(elegir(lista("cmbPerfil"), perfil));
    }
    // Reads column 0 from top to bottom, so a position in the result is also the row number in the
    // grid. Callers use indexOf() on it to reach other cells of the same row.
    QStringList usuariosListados()
    {
        QStringList r;
        for (int i = 0; i < grid()->rowCount(); ++i)
            r.append(grid()->item(i, 0)->text());
        return r;
    }
    // Sends a true mouse click to the middle of the name cell, so the window's own handling of a
    // chosen row runs. The click goes to the viewport because item views take their mouse events
    // there, and visualItemRect() already gives viewport coordinates. Reaching the end of the loop
    // means the name is not listed, and the test fails.
    void elegirFila(const QString& usuario)
    {
        for (int i = 0; i < grid()->rowCount(); ++i)
            if (grid()->item(i, 0)->text() == usuario) {
                const QRect r = grid()->visualItemRect(grid()->item(i, 0));
                QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        QFAIL("fila no encontrada");
    }
};

}  // namespace

// The test functions share this object and its database holder, as well as the global connection
// and the session globals. Each one therefore starts with abrir(), which puts all of them back to
// a known state, so no test depends on what an earlier one left.
class TstAdmonusrs : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // After this the database holds two accounts with the administrator profile 01: the initial
    // account VAKELOR from the seed and JEFE, who is marked as on line. Tests that need another
    // number of administrators change the profiles with SQL before they open the window.
    void abrir(char motor = kMotorEscritorio)
    {
        QVERIFY(abrirBaseSeguridad(bd, motor));
        QVERIFY(crearGeografia());
        // The administrator working in the window.
        QVERIFY(crearCuenta(QStringLiteral("JEFE"), QStringLiteral("jefe123"), QStringLiteral("EL JEFE"),
                            QStringLiteral("01"), QString(), true));
        // The session comes after abrirBaseSeguridad() because that call resets the globals; set
        // earlier, the user and the profile would be lost. Country 057 is the one under which
        // crearGeografia() stores its places.
        sesionDelJefe();
        gUsuarioEnLinea = gUsuario;
        gCodPais = QStringLiteral("057");
    }

private slots:
    // Runs once, after the last test. It closes the shared connection while bd still exists, since
    // the test object is destroyed only after all its functions have run.
    void cleanupTestCase() { gConexion.cerrar(); }

    void crear_data() { VK_DATOS_MOTORES(); }
    // Creates two accounts in one window, the first with access to every institution and the
    // second bound to one, and checks both the stored row and the state of the window after each
    // save.
    void crear()
    {
        QFETCH(char, motor);
        // Must come before abrir(), which would otherwise try to open a server that is not there.
        // QSKIP ends just this data row, so the desktop engine is still tested.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.usuariosListados(), QStringList{QStringLiteral("JEFE")});  // never the initial account
        // An account for every institution.
        v.llenar(QStringLiteral("ana"), QStringLiteral("ana gómez"), QStringLiteral("clave1"), QStringLiteral("clave1"),
                 QStringLiteral("OPERADOR"));
        // The boxes turn letters into capitals while they are typed, accented ones included: "ana
        // gómez" becomes "ANA GÓMEZ". The name is stored in that form, which is why the lookups
        // below use ANA.
        QCOMPARE(v.caja("txtUserName")->text(), QStringLiteral("ANA"));
        QCOMPARE(v.caja("txtNomCompleto")->text(), QStringLiteral("ANA GÓMEZ"));
        v.acceso(0);
        QVERIFY(!v.lista("cmbPais")->isEnabled());
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        auto ana = cuenta(QStringLiteral("ANA"));
        QVERIFY(ana.has_value());
        // The password is kept as a hash, so the stored text is not compared with "clave1". The
        // test checks first that it has the form of a hash and then that the password matches it.
        QVERIFY(EsHashClave(ana->texto(u"Clave")));
        QVERIFY(VerificarClave(ana->texto(u"Clave"), QStringLiteral("clave1")));
        QCOMPARE(ana->texto(u"NombreCompleto"), QStringLiteral("ANA GÓMEZ"));
        // The list shows the profile's name and the row stores its code: OPERADOR is 02 and
        // ADMINISTRADOR is 01. An empty strCodIPS means access to every institution.
        QCOMPARE(ana->texto(u"strCodPerfil"), QStringLiteral("02"));
        QCOMPARE(ana->texto(u"strCodIPS"), QString());
        QVERIFY(!ana->logico(u"Inicio"));
        QVERIFY(!ana->logico(u"logEnLinea"));
        QCOMPARE(lineasDelLog(), QStringList{QStringLiteral("ADICIONO EL USUARIO DE SISTEMA ANA")});
        QCOMPARE(v.usuariosListados(), (QStringList{QStringLiteral("ANA"), QStringLiteral("JEFE")}));
        // A successful save leaves the window ready for the next account, with empty boxes and the
        // focus on the name. The second account below is typed in the same window and relies on
        // this.
        QVERIFY(v.caja("txtUserName")->text().isEmpty());
        QVERIFY(v.caja("txtUserName")->hasFocus());

        // An account bound to one institution; closed institutions are not offered.
        m.limpiar();
        v.llenar(QStringLiteral("LUIS"), QStringLiteral("LUIS DIAZ"), QStringLiteral("clave2"), QStringLiteral("clave2"),
                 QStringLiteral("CONSULTA"));
        v.acceso(1);
        QVERIFY(v.lista("cmbPais")->isEnabled());
        QCOMPARE(v.lista("cmbPais")->currentText(), QStringLiteral("COLOMBIA"));
        QVERIFY(elegir(v.lista("cmbDepto"), QStringLiteral("ANTIOQUIA")));
        QVERIFY(elegir(v.lista("cmbMpio"), QStringLiteral("MEDELLIN")));
        // crearGeografia() adds three institutions to municipality 001, and CENTRO CERRADO has
        // logActiva false, so the list offers 3 - 1 = 2.
        QCOMPARE(v.lista("cmbIPS")->count(), 2);
        QVERIFY(elegir(v.lista("cmbIPS"), QStringLiteral("CLINICA NORTE")));
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(cuenta(QStringLiteral("LUIS"))->texto(u"strCodIPS"), QStringLiteral("050010000002"));
        // Column 5 shows the institution's name, while the account's row stores its code,
        // 050010000002. The row is looked up by name because the position of LUIS depends on the
        // other accounts listed.
        QCOMPARE(v.grid()->item(v.usuariosListados().indexOf(QStringLiteral("LUIS")), 5)->text(),
                 QStringLiteral("CLINICA NORTE"));
    }

    // Shows which characters the name box lets through. Of the seven sent, the space, the comma,
    // the bar and é are dropped, a and ñ become capitals and 1 stays, which gives "AÑ1". The
    // events carry the character as text with key code 0, so the result does not depend on a
    // keyboard layout.
    void teclasDelNombre()
    {
        abrir();
        Ventana v;
        auto* nombre = v.caja("txtUserName");
        nombre->setFocus();
        for (const QString& t : {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral(","), QStringLiteral("|"),
                                 QStringLiteral("é"), QStringLiteral("ñ"), QStringLiteral("1")}) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, t);
            QApplication::sendEvent(nombre, &tecla);
        }
        QCOMPARE(nombre->text(), QStringLiteral("AÑ1"));
        QCOMPARE(nombre->maxLength(), 10);
        QCOMPARE(v.caja("txtNomCompleto")->maxLength(), 50);
    }

    // Each row stops the save at one check and gives its exact message. Some rows break more than
    // one rule and so fix the order of the checks too: "sin contraseña" also has a confirmation
    // that does not match, yet the missing password is what gets reported.
    void rechazosAlGrabar_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("clave2");
        QTest::addColumn<QString>("perfil");
        // 0 is every institution, 1 is one institution and -1 leaves both options untouched.
        QTest::addColumn<int>("acceso");
        QTest::addColumn<int>("lugar");  // how far the place of a limited account is chosen
        QTest::addColumn<QString>("mensaje");
        // The box that must have the focus after the refusal. An empty text means that the focus
        // is not checked.
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin usuario") << "" << "ANA" << "clave1" << "clave1" << "OPERADOR" << 0 << 0
                                     << "Debe suministrar el usuario" << "txtUserName";
        QTest::newRow("sin nombre") << "ANA" << "" << "clave1" << "clave1" << "OPERADOR" << 0 << 0
                                    << "Debe suministrar el nombre completo del usuario" << "txtNomCompleto";
        QTest::newRow("sin contraseña") << "ANA" << "ANA" << "" << "clave1" << "OPERADOR" << 0 << 0
                                        << "Debe suministrar la contraseña del usuario" << "txtPassword";
        QTest::newRow("sin confirmar") << "ANA" << "ANA" << "clave1" << "" << "OPERADOR" << 0 << 0
                                       << "Debe confirmar la contraseña" << "txtPassword2";
        // The two passwords differ only in the first letter, clave1 against Clave1, so the
        // comparison must tell capitals from small letters.
        QTest::newRow("confirmación distinta")
            << "ANA" << "ANA" << "clave1" << "Clave1" << "OPERADOR" << 0 << 0
            << "Su contraseña no fue confirmada correctamente. Asegúrese de que la contraseña de confirmación "
               "coincida con la nueva."
            << "txtPassword2";
        QTest::newRow("sin perfil") << "ANA" << "ANA" << "clave1" << "clave1" << "" << 0 << 0
                                    << "debe seleccionar el perfil del usuario" << "cmbPerfil";
        QTest::newRow("sin acceso") << "ANA" << "ANA" << "clave1" << "clave1" << "OPERADOR" << -1 << 0
                                    << "debe seleccionar el tipo de acceso a la información de las IPS" << "";
        // This row and the next two share the same account and go one level deeper each time: with
        // lugar 0 the department is missing, with 1 the municipality and with 2 the institution.
        QTest::newRow("sin departamento") << "ANA" << "ANA" << "clave1" << "clave1" << "OPERADOR" << 1 << 0
                                          << "debe seleccionar el departamento" << "cmbDepto";
        QTest::newRow("sin municipio") << "ANA" << "ANA" << "clave1" << "clave1" << "OPERADOR" << 1 << 1
                                       << "debe seleccionar el municipio" << "cmbMpio";
        QTest::newRow("sin IPS") << "ANA" << "ANA" << "clave1" << "clave1" << "OPERADOR" << 1 << 2
                                 << "debe seleccionar la IPS" << "cmbIPS";
        // "clav5" has five characters, one below the minimum of 6. It is typed the same in both
        // boxes so that the confirmation check passes and the length check is reached.
        QTest::newRow("contraseña de cinco") << "ANA" << "ANA" << "clav5" << "clav5" << "OPERADOR" << 0 << 0
                                             << "Por seguridad la contraseña debe tener de 6 a 10 caracteres"
                                             << "txtPassword";
    }
    void rechazosAlGrabar()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, clave2);
        QFETCH(QString, perfil);
        QFETCH(int, acceso);
        QFETCH(int, lugar);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        abrir();
        MensajesGuionados m;
        Ventana v;
        v.llenar(usuario, nombre, clave, clave2, perfil);
        if (acceso >= 0)
            v.acceso(acceso);
        // The lists depend on one another, so the department has to be chosen before the
        // municipality. lugar 2 passes through both conditions, and lugar 1 stops after the first.
        if (lugar >= 1)
            QVERIFY(elegir(v.lista("cmbDepto"), QStringLiteral("ANTIOQUIA")));
        if (lugar >= 2)
            QVERIFY(elegir(v.lista("cmbMpio"), QStringLiteral("MEDELLIN")));
        // Drops whatever was recorded while the boxes were being filled, so the list compared
        // below holds just the messages of the save.
        m.limpiar();
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        if (!foco.isEmpty())
            QVERIFY(control<QWidget>(&v.w, foco)->hasFocus());
        // A refusal must leave no trace: neither the account nor a line in the log.
        QVERIFY(!cuenta(QStringLiteral("ANA")).has_value());
        QVERIFY(lineasDelLog().isEmpty());
        // A wrong confirmation empties the confirmation box, so it has to be typed again. The
        // other refusals must keep what the user typed. The rows give nombre in capitals because
        // the box would turn it into capitals anyway, and the texts must be equal.
        if (mensaje.startsWith(QLatin1String("Su contraseña")))
            QVERIFY(v.caja("txtPassword2")->text().isEmpty());
        else
            QCOMPARE(v.caja("txtNomCompleto")->text(), nombre);
    }

    // The limit counts accounts with profile 01, and the initial account is one of them. It
    // therefore leaves room for one administrator besides VAKELOR, and JEFE already takes that
    // place.
    void unSoloAdministrador()
    {
        abrir();
        MensajesGuionados m;
        Ventana v;
        // The initial account and JEFE hold the administrator profile: a third is refused.
        v.llenar(QStringLiteral("OTRO"), QStringLiteral("OTRO ADMIN"), QStringLiteral("clave1"),
                 QStringLiteral("clave1"), QStringLiteral("ADMINISTRADOR"));
        v.acceso(0);
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("No es posible tener mas de un usuario administrador")});
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QVERIFY(!cuenta(QStringLiteral("OTRO")).has_value());
        QVERIFY(v.lista("cmbPerfil")->hasFocus());

        // Saving an administrator that keeps the profile is not counted.
        m.limpiar();
        // JEFE is already counted as an administrator, so this save would be refused if the rule
        // ran for every save with that profile. The check at the end shows that the password
        // boxes, left empty, did not overwrite the stored hash.
        v.elegirFila(QStringLiteral("JEFE"));
        QCOMPARE(v.caja("txtUserName")->text(), QStringLiteral("JEFE"));
        QVERIFY(v.caja("txtPassword")->text().isEmpty());  // a stored password is never shown
        escribir(v.caja("txtNomCompleto"), QStringLiteral("EL JEFE MAYOR"));
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(cuenta(QStringLiteral("JEFE"))->texto(u"NombreCompleto"), QStringLiteral("EL JEFE MAYOR"));
        QVERIFY(VerificarClave(cuenta(QStringLiteral("JEFE"))->texto(u"Clave"), QStringLiteral("jefe123")));
    }

    // Inicio reads the other way round from what one may expect: true means that the initial
    // account is switched off, and false that it is on.
    void cuentaInicial()
    {
        // With only the initial account as administrator, a new administrator is
        // accepted and the initial account is switched off; changing that
        // administrator's profile switches it on again.
        abrir();
        // Takes the administrator profile from JEFE, so VAKELOR is the one account left with it
        // and there is room for NUEVO. It is done before the window opens, so that the window
        // starts from the changed data.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET strCodPerfil = ? WHERE NombreUsuario = ?"),
                                   {QStringLiteral("02"), QStringLiteral("JEFE")}));
        MensajesGuionados m;
        Ventana v;
        v.llenar(QStringLiteral("NUEVO"), QStringLiteral("NUEVO ADMIN"), QStringLiteral("clave1"),
                 QStringLiteral("clave1"), QStringLiteral("ADMINISTRADOR"));
        v.acceso(0);
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{kExito});
        QVERIFY(cuenta(QStringLiteral("VAKELOR"))->logico(u"Inicio"));

        // Another profile for the administrator: No writes nothing and empties the boxes.
        m.limpiar();
        // The answer is queued before the click, because the question is asked and answered while
        // the click is still being handled.
        m.responder(Respuesta::No);
        v.elegirFila(QStringLiteral("NUEVO"));
        QVERIFY(elegir(v.lista("cmbPerfil"), QStringLiteral("OPERADOR")));
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Está seguro de cambiarle el perfil al ADMINISTRADOR actual "
                                                        "por el de OPERADOR ? ")});
        QCOMPARE(cuenta(QStringLiteral("NUEVO"))->texto(u"strCodPerfil"), QStringLiteral("01"));
        QVERIFY(v.caja("txtUserName")->text().isEmpty());
        // Yes: the profile changes and the initial account is on again.
        m.limpiar();
        m.responder(Respuesta::Si);
        // The row has to be chosen again because the No above emptied the boxes.
        v.elegirFila(QStringLiteral("NUEVO"));
        QVERIFY(elegir(v.lista("cmbPerfil"), QStringLiteral("OPERADOR")));
        v.boton("cmdGrabar");
        // Two messages are expected, the question about the profile and then the success.
        QCOMPARE(m.vistos().size(), 2);
        QCOMPARE(m.ultimo()->texto, kExito);
        QCOMPARE(cuenta(QStringLiteral("NUEVO"))->texto(u"strCodPerfil"), QStringLiteral("02"));
        // NUEVO is no longer an administrator, so the initial account has to be usable again;
        // otherwise no administrator could log in.
        QVERIFY(!cuenta(QStringLiteral("VAKELOR"))->logico(u"Inicio"));
    }

    // Updates the same account twice, first with nothing changed and then with a new password and
    // wider access, and at the end loads it by its name instead of its row.
    void actualizarClave()
    {
        abrir();
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("vieja1"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02"), QStringLiteral("050010000001")));
        MensajesGuionados m;
        Ventana v;
        // A row bound to an institution shows its place.
        v.elegirFila(QStringLiteral("ANA"));
        QVERIFY(control<QRadioButton>(&v.w, QStringLiteral("optAccesoIPS_1"))->isChecked());
        QCOMPARE(v.lista("cmbPais")->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(v.lista("cmbDepto")->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(v.lista("cmbMpio")->currentText(), QStringLiteral("MEDELLIN"));
        QCOMPARE(v.lista("cmbIPS")->currentText(), QStringLiteral("HOSPITAL GENERAL"));
        QCOMPARE(v.lista("cmbPerfil")->currentText(), QStringLiteral("OPERADOR"));
        // Empty password boxes keep the password.
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{kExito});
        QVERIFY(VerificarClave(cuenta(QStringLiteral("ANA"))->texto(u"Clave"), QStringLiteral("vieja1")));
        QCOMPARE(cuenta(QStringLiteral("ANA"))->texto(u"strCodIPS"), QStringLiteral("050010000001"));
        // A new password (an update checks no length); and every institution.
        m.limpiar();
        v.elegirFila(QStringLiteral("ANA"));
        // Three characters would be refused for a new account, where the range is 6 to 10. The
        // confirmation still has to be filled in with the same text.
        escribir(v.caja("txtPassword"), QStringLiteral("abc"));
        escribir(v.caja("txtPassword2"), QStringLiteral("abc"));
        v.acceso(0);
        v.boton("cmdGrabar");
        QCOMPARE(m.textos(), QStringList{kExito});
        QVERIFY(VerificarClave(cuenta(QStringLiteral("ANA"))->texto(u"Clave"), QStringLiteral("abc")));
        // Choosing every institution clears the code 050010000001 that the account had, so no old
        // limit stays behind.
        QCOMPARE(cuenta(QStringLiteral("ANA"))->texto(u"strCodIPS"), QString());
        // One line for each save, including the first one, which changed no data.
        QCOMPARE(lineasDelLog(), (QStringList{QStringLiteral("MODIFICO EL USUARIO DE SISTEMA ANA"),
                                              QStringLiteral("MODIFICO EL USUARIO DE SISTEMA ANA")}));
        // Typing the name of an existing account loads it.
        escribir(v.caja("txtUserName"), QStringLiteral("ANA"));
        // Moving the focus out of the name box is what starts the lookup; writing the name alone
        // does not load the account.
        v.caja("txtNomCompleto")->setFocus(Qt::TabFocusReason);
        QCOMPARE(v.caja("txtNomCompleto")->text(), QStringLiteral("ANA GOMEZ"));
        QVERIFY(v.caja("txtPassword")->text().isEmpty());
    }

    void nombresReservados_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("cuenta inicial") << "VAKELOR";
        QTest::newRow("superusuario") << "SUPVTRQ92";
        QTest::newRow("institución") << "QMTLNE58";
    }
    // Checks a reserved name at the moment the user leaves the name box. Writing "X" in the next
    // box serves to move the focus there. The refusal must empty the name and bring the focus back
    // to it.
    void nombresReservados()
    {
        QFETCH(QString, nombre);
        abrir();
        MensajesGuionados m;
        {
            // The inner block destroys this window before the session changes, so the second
            // window is built entirely under the superuser's globals.
            Ventana v;
            escribir(v.caja("txtUserName"), nombre);
            escribir(v.caja("txtNomCompleto"), QStringLiteral("X"));
            QCOMPARE(m.textos(), QStringList{QStringLiteral("Este Usuario no puede ser actualizado.")});
            QVERIFY(v.caja("txtUserName")->text().isEmpty());
            QVERIFY(v.caja("txtUserName")->hasFocus());
        }
        // The superuser may.
        m.limpiar();
        // The name and the flag are set together so that the session is consistent as the
        // superuser's. The same steps as above must then give no message and keep the name in its
        // box.
        gUsuario = nombreCuentaSuperusuario();
        gSuperUsuario = true;
        Ventana v;
        escribir(v.caja("txtUserName"), nombre);
        escribir(v.caja("txtNomCompleto"), QStringLiteral("X"));
        QVERIFY(m.textos().isEmpty());
        QCOMPARE(v.caja("txtUserName")->text(), nombre);
    }

    // An empty name and a name without an account give the same message. The other rows each name
    // an account that exists but may not be deleted: one's own, one that is on line and the last
    // administrator.
    void rechazosAlEliminar_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("ninguno") << "" << "No ha seleccionado un usuario para eliminar";
        QTest::newRow("inexistente") << "NADIE" << "No ha seleccionado un usuario para eliminar";
        QTest::newRow("el propio") << "JEFE" << "No es posible eliminar el usuario con el que está trabajando";
        QTest::newRow("en línea") << "ENLINEA" << "No es posible eliminar un usuario que se encuentra en línea";
        QTest::newRow("último administrador")
            << "ADMIN" << "No es posible eliminar el único usuario administrador";
    }
    void rechazosAlEliminar()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, mensaje);
        abrir();
        // JEFE works as an operator here, so ADMIN is the one administrator once
        // the initial account has another profile.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET strCodPerfil = ? WHERE NombreUsuario IN (?, ?)"),
                                   {QStringLiteral("02"), QStringLiteral("JEFE"), QStringLiteral("VAKELOR")}));
        QVERIFY(crearCuenta(QStringLiteral("ENLINEA"), QStringLiteral("clave1"), QStringLiteral("EN LINEA"),
                            QStringLiteral("02"), QString(), true));
        QVERIFY(crearCuenta(QStringLiteral("ADMIN"), QStringLiteral("clave1"), QStringLiteral("EL ADMIN"),
                            QStringLiteral("01")));
        MensajesGuionados m;
        Ventana v;
        // setText() sends no key events, so the name reaches the box exactly as the data row gives
        // it, and the delete has to find the account from that text.
        v.caja("txtUserName")->setText(usuario);
        v.boton("cmdEliminar");
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // The four accounts are VAKELOR, JEFE, ENLINEA and ADMIN. Every row must end with all of
        // them still there.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM Usuarios")).toInt(), 4);
    }

    // Deletes an operator and then an administrator. The second delete is allowed because the
    // initial account can take over: the update below gives it a password, without which SEGUNDO
    // would be the last administrator able to log in.
    void eliminar()
    {
        abrir();
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave1"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02")));
        // The administrators are the initial account (switched off, with a
        // password of its own) and SEGUNDO.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET strCodPerfil = ? WHERE NombreUsuario = ?"),
                                   {QStringLiteral("02"), QStringLiteral("JEFE")}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Inicio = ?, Clave = ? WHERE NombreUsuario = ?"),
                                   {true, HashClave(QStringLiteral("inicial1")), QStringLiteral("VAKELOR")}));
        QVERIFY(crearCuenta(QStringLiteral("SEGUNDO"), QStringLiteral("clave1"), QStringLiteral("SEGUNDO ADMIN"),
                            QStringLiteral("01")));
        MensajesGuionados m;
        Ventana v;
        // No keeps the account.
        m.responder(Respuesta::No);
        v.elegirFila(QStringLiteral("ANA"));
        v.boton("cmdEliminar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("¿Está seguro de eliminar este usuario?")});
        QVERIFY(cuenta(QStringLiteral("ANA")).has_value());
        // Yes deletes it.
        m.limpiar();
        m.responder(Respuesta::Si);
        // The row is not chosen again: after a No to this question the boxes still hold ANA. This
        // differs from the question about changing the administrator's profile, where No empties
        // them.
        v.boton("cmdEliminar");
        QCOMPARE(m.textos(), (QStringList{QStringLiteral("¿Está seguro de eliminar este usuario?"),
                                          QStringLiteral("Usuario eliminado exitosamente")}));
        QVERIFY(!cuenta(QStringLiteral("ANA")).has_value());
        QVERIFY(!v.usuariosListados().contains(QStringLiteral("ANA")));
        QVERIFY(v.caja("txtUserName")->text().isEmpty());
        // Deleting an administrator leaves one: the initial account is on again.
        m.limpiar();
        m.responder(Respuesta::Si);
        v.elegirFila(QStringLiteral("SEGUNDO"));
        v.boton("cmdEliminar");
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Usuario eliminado exitosamente"));
        QVERIFY(!cuenta(QStringLiteral("VAKELOR"))->logico(u"Inicio"));
        // Two lines for two deletions. The attempt answered with No must not be logged.
        QCOMPARE(lineasDelLog(), (QStringList{QStringLiteral("ELIMINO EL USUARIO DE SISTEMA ANA"),
                                              QStringLiteral("ELIMINO EL USUARIO DE SISTEMA SEGUNDO")}));
    }

    // Alt+G and Alt+E move no focus: the name typed last is checked and looked up
    // by the action itself. A reserved name is refused and nothing is written.
    void reservadosPorAtajo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<char>("tecla");
        // Two engines, three names and two keys give twelve rows. G is the save and E the delete.
        // The engine and the key are part of each row's name, so a failure tells which combination
        // it was.
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const QString& n : {QStringLiteral("VAKELOR"), nombreCuentaSuperusuario(), nombreCuentaInstitucion()})
                for (const char t : {'G', 'E'})
                    QTest::newRow(qPrintable(QString(QLatin1Char(motor)) + u' ' + n + QStringLiteral(" Alt+") + QLatin1Char(t)))
                        << motor << n << t;
    }
    void reservadosPorAtajo()
    {
        QFETCH(char, motor);
        QFETCH(QString, nombre);
        QFETCH(char, tecla);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        // Both are taken before the window opens. The first serves to compare the number of
        // accounts and the second to compare the initial account's row value by value, since a
        // wrong save could change it without adding a row.
        const auto antes = gConexion.consultar(QStringLiteral("SELECT * FROM Usuarios ORDER BY NombreUsuario"));
        const QVariantList inicialAntes = cuenta(QStringLiteral("VAKELOR"))->valores();
        MensajesGuionados m;
        m.responder(Respuesta::Si);  // were a delete to ask, it would be answered
        Ventana v;
        // The other boxes first, the name last: the focus stays in the name box.
        digitar(v.caja("txtNomCompleto"), QStringLiteral("OTRO DUENO"));
        escribir(v.caja("txtPassword"), QStringLiteral("clave99"));
        escribir(v.caja("txtPassword2"), QStringLiteral("clave99"));
        QVERIFY(elegir(v.lista("cmbPerfil"), QStringLiteral("OPERADOR")));
        v.acceso(0);
        digitar(v.caja("txtUserName"), nombre);
        QVERIFY(v.caja("txtUserName")->hasFocus());
        atajo(&v.w, tecla == 'G' ? Qt::Key_G : Qt::Key_E);
        // The refusal has to be among the messages, but the list is not compared as a whole; the
        // checks after it rule out both success messages. On a failure the texts that were shown
        // are printed.
        QVERIFY2(m.textos().contains(QStringLiteral("Este Usuario no puede ser actualizado.")),
                 qPrintable(m.textos().join(u'|')));
        QVERIFY(!m.textos().contains(kExito));
        QVERIFY(!m.textos().contains(QStringLiteral("Usuario eliminado exitosamente")));
        QCOMPARE(gConexion.consultar(QStringLiteral("SELECT * FROM Usuarios ORDER BY NombreUsuario")).size(),
                 antes.size());
        const auto vakelor = cuenta(QStringLiteral("VAKELOR"));
        QVERIFY(vakelor.has_value());
        QCOMPARE(vakelor->valores(), inicialAntes);
        // VAKELOR has a row in Usuarios from the start, so its presence is expected. The other two
        // names must still have none.
        QVERIFY(!cuenta(nombre).has_value() || nombre == QLatin1String("VAKELOR"));
        QVERIFY(lineasDelLog().isEmpty());
        QVERIFY(v.caja("txtUserName")->text().isEmpty());
    }

    // With two administrators, a chosen administrator's row whose name is
    // replaced by a new one, saved with Alt+G, is a new account: its boxes are
    // those of a new account and the administrator rule counts it.
    void administradorPorAtajo_data() { VK_DATOS_MOTORES(); }
    void administradorPorAtajo()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        MensajesGuionados m;
        Ventana v;
        v.elegirFila(QStringLiteral("JEFE"));
        escribir(v.caja("txtPassword"), QStringLiteral("clave77"));
        escribir(v.caja("txtPassword2"), QStringLiteral("clave77"));
        digitar(v.caja("txtUserName"), QStringLiteral("TERCERO"));
        atajo(&v.w, Qt::Key_G);
        // TERCERO is a new name, so the data loaded from JEFE's row must not be saved under it.
        // The test asks for a refusal with the critical icon and does not fix which message it is.
        QVERIFY(!cuenta(QStringLiteral("TERCERO")).has_value());
        QVERIFY(!m.textos().contains(kExito));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // Once the new account is filled in, Alt+G meets the administrator rule.
        m.limpiar();
        // Everything but the name is filled in again. TERCERO is still in its box, which is why
        // the save now gets as far as the administrator rule.
        digitar(v.caja("txtNomCompleto"), QStringLiteral("TERCER ADMIN"));
        escribir(v.caja("txtPassword"), QStringLiteral("clave77"));
        escribir(v.caja("txtPassword2"), QStringLiteral("clave77"));
        QVERIFY(elegir(v.lista("cmbPerfil"), QStringLiteral("ADMINISTRADOR")));
        v.acceso(0);
        atajo(&v.w, Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("No es posible tener mas de un usuario administrador")});
        QVERIFY(!cuenta(QStringLiteral("TERCERO")).has_value());
        // The two are VAKELOR and JEFE, as abrir() left them.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(1) FROM Usuarios WHERE strCodPerfil = ?"),
                                   {QStringLiteral("01")}).toInt(), 2);
    }

    // The account saved or deleted is the one whose name is typed, not the row
    // chosen before: JEFE's row chosen, ANA's name typed, Alt+G changes ANA only
    // and takes ANA's stored profile as the one it had.
    void cuentaPorNombreEscrito_data() { VK_DATOS_MOTORES(); }
    void cuentaPorNombreEscrito()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave1"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02"), QStringLiteral("050010000001")));
        MensajesGuionados m;
        Ventana v;
        v.elegirFila(QStringLiteral("JEFE"));
        digitar(v.caja("txtUserName"), QStringLiteral("ANA"));
        atajo(&v.w, Qt::Key_G);
        // JEFE has profile 01 and ANA has 02. If the window still took JEFE's profile as the
        // earlier one, this save would look like an administrator losing the profile and would ask
        // for confirmation. A single success message shows that it did not.
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(cuenta(QStringLiteral("JEFE"))->texto(u"NombreCompleto"), QStringLiteral("EL JEFE"));
        QCOMPARE(cuenta(QStringLiteral("JEFE"))->texto(u"strCodPerfil"), QStringLiteral("01"));
        const auto ana = cuenta(QStringLiteral("ANA"));
        QCOMPARE(ana->texto(u"NombreCompleto"), QStringLiteral("ANA GOMEZ"));
        QCOMPARE(ana->texto(u"strCodPerfil"), QStringLiteral("02"));
        QCOMPARE(ana->texto(u"strCodIPS"), QStringLiteral("050010000001"));
        // The password boxes were left empty, so ANA keeps her own password.
        QVERIFY(VerificarClave(ana->texto(u"Clave"), QStringLiteral("clave1")));
    }

    // Typing an existing account's name (or Enter on its row) shows its scope:
    // "TOTAL" or "LIMITADO" with the place of its institution.
    void alcanceDeLaCuentaCargada()
    {
        abrir();
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave1"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02"), QStringLiteral("050010000002")));
        QVERIFY(crearCuenta(QStringLiteral("LUIS"), QStringLiteral("clave1"), QStringLiteral("LUIS DIAZ"),
                            QStringLiteral("02")));
        MensajesGuionados m;
        Ventana v;
        auto* total = control<QRadioButton>(&v.w, QStringLiteral("optAccesoIPS_0"));
        auto* limitado = control<QRadioButton>(&v.w, QStringLiteral("optAccesoIPS_1"));
        digitar(v.caja("txtUserName"), QStringLiteral("ANA"));
        // Tab is what takes the focus out of the name box and starts the lookup.
        QTest::keyClick(v.caja("txtUserName"), Qt::Key_Tab);
        QVERIFY(limitado->isChecked());
        QVERIFY(!total->isChecked());
        QCOMPARE(v.lista("cmbDepto")->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(v.lista("cmbMpio")->currentText(), QStringLiteral("MEDELLIN"));
        QCOMPARE(v.lista("cmbIPS")->currentText(), QStringLiteral("CLINICA NORTE"));
        digitar(v.caja("txtUserName"), QStringLiteral("LUIS"));
        QTest::keyClick(v.caja("txtUserName"), Qt::Key_Tab);
        QVERIFY(total->isChecked());
        QVERIFY(!limitado->isChecked());
        // LUIS was created without an institution, so his scope is total and the institution list
        // must be disabled after having shown ANA's.
        QVERIFY(!v.lista("cmbIPS")->isEnabled());
        // Enter on ANA's row in the list.
        const int fila = v.usuariosListados().indexOf(QStringLiteral("ANA"));
        v.grid()->setFocus();
        // Enter acts on the current cell, so ANA's row is made current first. No click is
        // involved, which keeps this apart from elegirFila().
        v.grid()->setCurrentCell(fila, 0);
        QTest::keyClick(v.grid(), Qt::Key_Return);
        QCOMPARE(v.caja("txtUserName")->text(), QStringLiteral("ANA"));
        QVERIFY(limitado->isChecked());
        QCOMPARE(v.lista("cmbIPS")->currentText(), QStringLiteral("CLINICA NORTE"));
        QVERIFY(m.textos().isEmpty());
    }

    // The last administrator who can log in is not deleted, even while the
    // initial account holds the profile without a password (or switched off).
    void ultimoAdministradorConAcceso_data()
    {
        QTest::addColumn<char>("motor");
        // An empty text is stored as NULL, an initial account that has no password yet.
        QTest::addColumn<QString>("claveInicial");
        QTest::addColumn<bool>("inicioApagada");
        // Whether JEFE must be gone at the end. It depends on claveInicial and not on
        // inicioApagada: with a password the delete goes through whether the initial account was
        // on or off.
        QTest::addColumn<bool>("eliminado");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            // Turns the engine's letter into a one-character text so that + joins it to the row's
            // name. Adding a string literal to a plain char would be pointer arithmetic.
            const QByteArray e(1, motor);
            QTest::newRow(e + " inicial sin contraseña") << motor << QString() << false << false;
            QTest::newRow(e + " inicial apagada sin contraseña") << motor << QString() << true << false;
            // Switched off, but the delete switches it on again and it has a password.
            QTest::newRow(e + " inicial apagada con contraseña") << motor << QStringLiteral("inicial1") << true << true;
            QTest::newRow(e + " inicial con acceso") << motor << QStringLiteral("inicial1") << false << true;
        }
    }
    void ultimoAdministradorConAcceso()
    {
        QFETCH(char, motor);
        QFETCH(QString, claveInicial);
        QFETCH(bool, inicioApagada);
        QFETCH(bool, eliminado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Clave = ?, Inicio = ? WHERE NombreUsuario = ?"),
                                   {claveInicial.isEmpty() ? QVariant() : QVariant(HashClave(claveInicial)),
                                    inicioApagada, QStringLiteral("VAKELOR")}));
        // The built-in superuser works in the window; JEFE is not logged in.
        gUsuario = nombreCuentaSuperusuario();
        gUsuarioEnLinea.clear();
        gSuperUsuario = true;
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ?"), {false}));
        MensajesGuionados m;
        m.responder(Respuesta::Si);
        Ventana v;
        digitar(v.caja("txtUserName"), QStringLiteral("JEFE"));
        atajo(&v.w, Qt::Key_E);
        QCOMPARE(cuenta(QStringLiteral("JEFE")).has_value(), !eliminado);
        if (eliminado) {
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Usuario eliminado exitosamente"));
        } else {
            QCOMPARE(m.textos(), QStringList{QStringLiteral("No es posible eliminar el único usuario administrador")});
            // The Yes queued above is still waiting, which proves that the refusal came before any
            // question was asked.
            QCOMPARE(m.respuestasPendientes(), 1);
        }
    }

    void imprimir_data() { VK_DATOS_MOTORES(); }
    // Prints the list of accounts and checks the report's text: it must show the accounts and the
    // name of their institution, and leave out the initial account and the stored passwords.
    void imprimir()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        instalarFuenteReportes();
        gInstitucion = QStringLiteral("IPS DE PRUEBA");
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("clave1"), QStringLiteral("ANA GOMEZ"),
                            QStringLiteral("02"), QStringLiteral("050010000001")));
        MensajesGuionados m;
        Ventana v;
        v.boton("cmdImprimir");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(u'|')));
        ControlReporte& informe = v.w.informe();
        QVERIFY(informe.archivo().endsWith(QStringLiteral("rpadmonusrs.rpt")));
        QCOMPARE(informe.formula(0), ControlReporte::formulaVersion());
        // The filter is part of the report's selection, so the initial account is kept out when
        // the rows are picked. The text is checked for its full name below as well.
        QCOMPARE(informe.formulaSeleccion(), QStringLiteral("{Usuarios.NombreUsuario} <> 'VAKELOR'"));
        const QString texto = informe.texto();
        QVERIFY(texto.contains(QStringLiteral("ANA GOMEZ")));
        QVERIFY(texto.contains(QStringLiteral("HOSPITAL GENERAL")));
        QVERIFY(texto.contains(QStringLiteral("EL JEFE")));
        QVERIFY(!texto.contains(QStringLiteral("ADMINISTRADOR VAKELOR")));
        // "$argon2id" is how an encoded Argon2id hash begins, so finding it would mean that the
        // report prints the password column.
        QVERIFY(!texto.contains(QStringLiteral("$argon2id")));
        // The report may have no window of its own. If it has one, it is closed here, while the
        // window that owns the report control still exists.
        if (informe.ventana())
            informe.ventana()->close();
    }
};

QTEST_MAIN(TstAdmonusrs)
#include "tst_admonusrs.moc"
