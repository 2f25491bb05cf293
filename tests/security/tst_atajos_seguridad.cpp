// The security and start-up windows' save, delete and accept reached from the
// keyboard (the button's underlined letter, or Enter on the default button) with
// the focus still in the box typed last: every check runs in the action itself,
// and an invalid or reserved value is refused with nothing written.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "frmAdmonusrs.h"
#include "frmCambiarContrasena.h"
#include "frmCapturaEntorno.h"
#include "frmProcesos.h"
#include "frmRegistro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// The box is looked up by its object name, and that name is read as Latin-1, so only plain names
// belong here. The text itself is a QString and may carry accents.
void teclearEn(QWidget* w, const char* n, const QString& texto)
{
    digitar(control<QLineEdit>(w, QString::fromLatin1(n)), texto);
}

// The users window filled for a new operator whose name is typed last.
void usuarioNuevo(QWidget* w, const QString& nombre, const QString& completo)
{
    // Every other box is filled first, so the focus is still in txtUserName when the shortcut is
    // pressed. The two passwords match and have 7 characters, inside the 6 to 10 allowed, so the
    // name is what gets the form refused.
    teclearEn(w, "txtNomCompleto", completo);
    teclearEn(w, "txtPassword", QStringLiteral("clave99"));
    teclearEn(w, "txtPassword2", QStringLiteral("clave99"));
    elegir(control<QComboBox>(w, QStringLiteral("cmbPerfil")), QStringLiteral("OPERADOR"));
    control<QRadioButton>(w, QStringLiteral("optAccesoIPS_0"))->click();
    teclearEn(w, "txtUserName", nombre);
}

// One refusal: which window to open, how to fill it, what triggers the action, the first message
// expected and the table that has to stay as it was.
struct Caso {
    const char* nombre;
    // Builds a new window on each call and hands its ownership to the test, so no row shares a
    // window with another.
    std::function<std::unique_ptr<QDialog>()> abrir;
    std::function<void(QDialog*)> llenar;
    const char* boton;  // reached by its underlined letter; nullptr: Enter
    // Compared whole with the first message shown after the trigger; later ones are not looked at.
    QString mensaje;
    QString tabla;
};

// The list is built once, on the first call, and never changes. An index taken while the rows are
// being made therefore still names the same case when the test runs.
const QList<Caso>& casos()
{
    static const QList<Caso> lista{
        {"usuarios grabar cuenta inicial", [] { return std::make_unique<frmAdmonusrs>(); },
         [](QDialog* w) { usuarioNuevo(w, QStringLiteral("VAKELOR"), QStringLiteral("OTRO")); }, "cmdGrabar",
         QStringLiteral("Este Usuario no puede ser actualizado."), QStringLiteral("Usuarios")},
        {"usuarios grabar cuenta de la institución", [] { return std::make_unique<frmAdmonusrs>(); },
         [](QDialog* w) { usuarioNuevo(w, nombreCuentaInstitucion(), QStringLiteral("OTRO")); }, "cmdGrabar",
         QStringLiteral("Este Usuario no puede ser actualizado."), QStringLiteral("Usuarios")},
        {"usuarios eliminar cuenta inicial", [] { return std::make_unique<frmAdmonusrs>(); },
         [](QDialog* w) { teclearEn(w, "txtUserName", QStringLiteral("VAKELOR")); }, "cmdEliminar",
         QStringLiteral("Este Usuario no puede ser actualizado."), QStringLiteral("Usuarios")},
        {"usuarios eliminar inexistente", [] { return std::make_unique<frmAdmonusrs>(); },
         [](QDialog* w) { teclearEn(w, "txtUserName", QStringLiteral("NADIE")); }, "cmdEliminar",
         QStringLiteral("No ha seleccionado un usuario para eliminar"), QStringLiteral("Usuarios")},
        {"usuarios grabar contraseña corta", [] { return std::make_unique<frmAdmonusrs>(); },
         [](QDialog* w) {
             // Here the passwords have to come last, so the name goes first and is left with Tab.
             // "corta" has 5 characters, one under the minimum, and both boxes agree, so the
             // length is the rule broken and not the confirmation.
             teclearEn(w, "txtUserName", QStringLiteral("NUEVO"));
             QTest::keyClick(control<QLineEdit>(w, QStringLiteral("txtUserName")), Qt::Key_Tab);
             teclearEn(w, "txtNomCompleto", QStringLiteral("NUEVO OPERADOR"));
             elegir(control<QComboBox>(w, QStringLiteral("cmbPerfil")), QStringLiteral("OPERADOR"));
             control<QRadioButton>(w, QStringLiteral("optAccesoIPS_0"))->click();
             teclearEn(w, "txtPassword", QStringLiteral("corta"));
             teclearEn(w, "txtPassword2", QStringLiteral("corta"));
         },
         "cmdGrabar", QStringLiteral("Por seguridad la contraseña debe tener de 6 a 10 caracteres"),
         QStringLiteral("Usuarios")},
        {"contraseña propia clave actual errada", [] { return std::make_unique<frmCambiarContrasena>(); },
         [](QDialog* w) {
             // The new password and its confirmation agree, which leaves the current one as the
             // only wrong value: the account is created with jefe123.
             teclearEn(w, "txtClaveActual", QStringLiteral("errada1"));
             teclearEn(w, "txtClaveNueva", QStringLiteral("nueva123"));
             teclearEn(w, "txtClaveNuevaConfirmada", QStringLiteral("nueva123"));
         },
         "cmdGrabar", QStringLiteral("La clave actual es incorrecta"), QStringLiteral("Usuarios")},
        {"contraseña propia Enter sin confirmar", [] { return std::make_unique<frmCambiarContrasena>(); },
         [](QDialog* w) {
             // The reverse of the case before: the current password is right and the confirmation
             // differs in its last character, 3 against 4.
             teclearEn(w, "txtClaveActual", QStringLiteral("jefe123"));
             teclearEn(w, "txtClaveNueva", QStringLiteral("nueva123"));
             teclearEn(w, "txtClaveNuevaConfirmada", QStringLiteral("nueva124"));
         },
         nullptr, QStringLiteral("La nueva contraseña no coincide con la confirmada"), QStringLiteral("Usuarios")},
        {"procesos grabar sin perfil", [] { return std::make_unique<frmProcesos>(); }, [](QDialog*) {}, "cmdContinuar",
         QStringLiteral("Debe seleccionar el perfil"), QStringLiteral("tblProcesosXPerfil")},
        {"registro actualizar sin institución", [] { return std::make_unique<frmRegistro>(); },
         [](QDialog* w) { teclearEn(w, "txtNomInst", QString()); }, "cmdActualizar",
         QStringLiteral("Escriba el nombre de la institución."), QStringLiteral("tblEntornoSis")},
        {"entorno aceptar sin institución", [] { return std::make_unique<frmCapturaEntorno>(); },
         [](QDialog* w) { teclearEn(w, "txtNomInst", QString()); }, "cmdAceptar",
         QStringLiteral("Escriba el nombre de la institución."), QStringLiteral("tblEntornoSis")},
    };
    return lista;
}

}  // namespace

class TstAtajosSeguridad : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // The global connection is closed here, while the bd member still exists; bd goes away later,
    // with the test object.
    void cleanupTestCase() { gConexion.cerrar(); }

    void rechazosPorTeclado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("caso");
        // Every case runs on both engines, so 10 cases give 20 rows. The engine letter starts the
        // row's name and keeps the names distinct.
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (int i = 0; i < casos().size(); ++i)
                QTest::newRow(qPrintable(QString(QLatin1Char(motor)) + u' ' + QString::fromUtf8(casos()[i].nombre)))
                    << motor << i;
    }
    void rechazosPorTeclado()
    {
        QFETCH(char, motor);
        QFETCH(int, caso);
        // Without a test server its rows are skipped instead of failing, and this is decided
        // before any database is opened.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrirBaseSeguridad(bd, motor));
        QVERIFY(crearGeografia());
        QVERIFY(crearCuenta(QStringLiteral("JEFE"), QStringLiteral("jefe123"), QStringLiteral("EL JEFE"),
                            QStringLiteral("01"), QString(), true));
        sesionDelJefe();
        gUsuarioEnLinea = gUsuario;
        gCodPais = QStringLiteral("057");
        const Caso& c = casos()[caso];
        MensajesGuionados m;
        // With Yes as the answer, a confirmation cannot be what stops the action. A No would also
        // leave the table untouched and could hide a check that did not run.
        for (int i = 0; i < 3; ++i)
            m.responder(Respuesta::Si);
        // Taken before the window is built, so anything written while it opens or is filled counts
        // as a change too.
        const QStringList antes = instantanea(c.tabla);
        const int transacciones =
            gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toInt();
        std::unique_ptr<QDialog> w = c.abrir();
        w->show();
        // Shortcuts and focus work only in the active window, so the keys must wait for it.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        c.llenar(w.get());
        // Drops whatever was shown while opening and filling, so the first message read below
        // belongs to the action.
        m.limpiar();
        if (c.boton) {
            auto* boton = control<QPushButton>(w.get(), QString::fromLatin1(c.boton));
            // A disabled button ignores its shortcut. Checking it here, along with the shortcut,
            // tells a button that cannot be reached from an action that gave no message.
            QVERIFY(boton && boton->isEnabled());
            QVERIFY(!boton->shortcut().isEmpty());
            atajo(w.get(), boton);
        } else {
            enter(w.get());
        }
        // The emptiness test goes first because first() needs an element. On failure all the
        // messages are printed, joined by a bar.
        QVERIFY2(!m.textos().isEmpty() && m.textos().first() == c.mensaje, qPrintable(m.textos().join(u'|')));
        QVERIFY(m.vistos().first().icono != Icono::Informacion);
        // Comparing the rows and not just their number also catches an existing row changed in
        // place.
        QCOMPARE(instantanea(c.tabla), antes);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")).toInt(),
                 transacciones);
    }
};

QTEST_MAIN(TstAtajosSeguridad)
#include "tst_atajos_seguridad.moc"
