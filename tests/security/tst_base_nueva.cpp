// A new database: the processes of every menu item and the profiles are there, so
// the built-in administrator logs in, creates an account with a profile, and that
// account then opens exactly the menu items of its profile.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "EnLinea.h"
#include "Esquema.h"
#include "Permisos.h"
#include "PlanosMaestros.h"
#include "Seguridad.h"
#include "frmCapturaEntorno.h"
#include "frmFuenteDatos.h"
#include "frmAdmonusrs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

using namespace vk;
using namespace vk::prueba;

namespace {

// Drives the login window as a user would and leaves the session globals as the login set them,
// for the caller to inspect. The window is gone on return. False means refused, but also that the
// window never became active, so callers print the messages gathered.
bool ingresar(const QString& usuario, const QString& clave)
{
    frmSplash ventana;
    ventana.show();
    if (!QTest::qWaitForWindowActive(&ventana))
        return false;
    escribir(control<QLineEdit>(&ventana, QStringLiteral("TxtNombreUsuario")), usuario);
    escribir(control<QLineEdit>(&ventana, QStringLiteral("TxtLogin")), clave);
    clic(control<QPushButton>(&ventana, QStringLiteral("cmdOK")));
    return ventana.resultado() == frmSplash::Resultado::Aceptado;
}

// Every menu item the processes name, plus the headers and help items.
struct Menus {
    // The menu owns the actions and the list only points to them, so the pointers are good for as
    // long as this object lives.
    QMenu menu;
    QList<QAction*> acciones;
    Menus()
    {
        // A set, because a name may be both in the processes and in the always enabled list, and
        // it must give a single action. The order of the actions is therefore not defined.
        QSet<QString> nombres;
        for (const ProcesoInicial& p : procesosIniciales())
            if (!p.opcionMenu.isEmpty())
                nombres.insert(p.opcionMenu);
        for (const QString& m : menusSiempreHabilitados())
            nombres.insert(m);
        for (const QString& n : nombres) {
            QAction* a = menu.addAction(n);
            // The object name is what habilitados() reports, so it has to be the exact menu name.
            a->setObjectName(n);
            acciones.append(a);
        }
    }
    // Actions start enabled, so the answer means something only after HabilitarMenusXPerfil has
    // gone over the list; before that it returns every name.
    QSet<QString> habilitados() const
    {
        QSet<QString> r;
        for (QAction* a : acciones)
            if (a->isEnabled())
                r.insert(a->objectName());
        return r;
    }
};

}  // namespace

class TstBaseNueva : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Deletes the whole folder with its contents, so nothing left there by an earlier run takes
    // part in these tests.
    void initTestCase() { QDir(carpetaPlanos()).removeRecursively(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    void procesosDeCadaMenu()
    {
        // Codes of 14 digits, unique, grouped under an existing first-level process;
        // names unique (the window lists them); one process per menu item.
        QSet<QString> codigos, nombres, menus;
        // The sets grow as the list is walked, so each check sees only the processes already
        // passed, and the order of the list matters too.
        for (const ProcesoInicial& p : procesosIniciales()) {
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}$")).match(p.codigo).hasMatch(), qPrintable(p.codigo));
            QVERIFY2(!codigos.contains(p.codigo), qPrintable(p.codigo));
            QVERIFY2(!nombres.contains(p.nombre), qPrintable(p.nombre));
            // Menu names are compared without regard to case, unlike codes and names. Many
            // processes may have no menu item, so empty ones are left out of the check.
            QVERIFY2(p.opcionMenu.isEmpty() || !menus.contains(p.opcionMenu.toLower()), qPrintable(p.opcionMenu));
            codigos.insert(p.codigo);
            nombres.insert(p.nombre);
            if (!p.opcionMenu.isEmpty())
                menus.insert(p.opcionMenu.toLower());
            // The first four digits plus ten zeros give the first-level code: 01010200000000 needs
            // 01010000000000. It must already be in the set, so a parent has to come before its
            // children; a first-level process finds itself, having just been inserted.
            QVERIFY2(codigos.contains(p.codigo.left(4) + QStringLiteral("0000000000")), qPrintable(p.codigo));
        }
        // A floor on the size, since the loop above would pass on an empty or shortened list.
        QVERIFY(procesosIniciales().size() >= kMinimoProcesos);
        // The codes the toolbar and the task windows test, with their items.
        const QList<QPair<const char*, const char*>> fijos{
            {"01010100000000", "mnuUsu"},        {"01030100000000", "mnuDiario"},
            {"01040100000000", "mnuCF"},         {"01050100000000", "mnuKard"},
            {"01050200000000", "mnuCierreMes"},  {"03010200000000", "mnuCober"},
            {"03010300000000", "mnuEsqueTer"},   {"03040700000000", "mnuAuditoria"},
            {"03090100000000", "mnuCobProg"},    {"04010000000000", "mnuCompactar"},
            {"04030400000000", "mnuImpResumen"}, {"04040400000000", "mnuRM"},
            {"01010200000000", ""},              {"01010300000000", ""},
            {"01010400000000", ""},              {"01030400000000", ""},
            {"01040200000000", ""},              {"01060400000000", ""},
            {"04100000000000", "mnuTransac"}};
        // An empty menu name in the table is also a requirement: the process must exist and have
        // no menu item.
        for (const auto& [codigo, menu] : fijos) {
            // Without this flag a code absent from the list would compare nothing and pass.
            bool hallado = false;
            for (const ProcesoInicial& p : procesosIniciales())
                if (p.codigo == QLatin1String(codigo)) {
                    hallado = true;
                    QCOMPARE(p.opcionMenu, QString::fromLatin1(menu));
                }
            QVERIFY2(hallado, codigo);
        }
        // A first-level process takes the highest level of its sub-processes.
        QCOMPARE(nivelInicial(QStringLiteral("02"), QStringLiteral("01010000000000")), QStringLiteral("3"));
        QCOMPARE(nivelInicial(QStringLiteral("03"), QStringLiteral("03010000000000")), QStringLiteral("1"));
        // An empty level means the profile has no right to the process. The same process gives "3"
        // to profile 00 and nothing to 02, so the answer depends on both arguments.
        QCOMPARE(nivelInicial(QStringLiteral("02"), QStringLiteral("05010300000000")), QString());
        QCOMPARE(nivelInicial(QStringLiteral("00"), QStringLiteral("05010300000000")), QStringLiteral("3"));
    }

    void laCreacionLaIncluye()
    {
        // Installed, the security data is part of every database the start-up creates.
        InstalarSeguridad();
        QVERIFY(bd.abrir(kMotorEscritorio, gConexion, false));
        QVERIFY2(crearBaseDatosNueva(gConexion), qPrintable(Err().descripcion));
        // The preparation step is global to the program, so it is taken off once the database is
        // made; the other tests load the security data by calling DatosInicialesSeguridad
        // themselves.
        establecerPreparacionBaseNueva(nullptr);
        // One row for each initial process: fewer would mean that the creation left the security
        // data out or loaded part of it.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt(),
                 int(procesosIniciales().size()));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPerfiles")).toInt(), 4);
    }

    // A new installation asks the built-in accounts' passwords (twice, never shown)
    // and keeps only their hashes, in the database; the accounts then open with them
    // and no other.
    void instalacionNuevaFijaLasClaves_data() { VK_DATOS_MOTORES(); }
    void instalacionNuevaFijaLasClaves()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(DatosInicialesSeguridad());
        globalesDeArranque(motor);
        InstalarSeguridad();
        establecerPreparacionBaseNueva(nullptr);
        // The pending passwords are shared state. A failed check returns from the test at once, so
        // the reset sits in a destructor, which runs on every way out.
        struct Restaurar {
            ~Restaurar() { clavesIncorporadasNuevas() = ClavesIncorporadasNuevas{}; }
        } restaurar;
        // Both have 8 characters, inside the 6 to 10 allowed, and they differ, so that one
        // account's password can be tried on the other.
        const QString claveSuper = QStringLiteral("Sup3r!x7");
        const QString claveIPS = QStringLiteral("ips-9876");
        MensajesGuionados m;
        {
            frmCapturaEntorno w;
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // No built-in password is stored yet, so the window has to ask for them.
            QVERIFY(control<QWidget>(&w, QStringLiteral("grpClaves"))->isVisible());
            // Each password is followed by its confirmation. The rows of values below keep this
            // order, and index 3 is the last box, where Enter is pressed.
            const QStringList cajas{QStringLiteral("txtClaveSuper"), QStringLiteral("txtClaveSuper2"),
                                    QStringLiteral("txtClaveIPS"), QStringLiteral("txtClaveIPS2")};
            for (const QString& n : cajas) {
                QCOMPARE(control<QLineEdit>(&w, n)->echoMode(), QLineEdit::Password);
                QCOMPARE(control<QLineEdit>(&w, n)->maxLength(), 10);  // what the login's box takes
            }
            auto caja = [&](int i) { return control<QLineEdit>(&w, cajas.at(i)); };
            auto llenar = [&](const QStringList& valores) {
                for (int i = 0; i < 4; ++i)
                    digitar(caja(i), valores.at(i));
            };
            escribir(control<QLineEdit>(&w, QStringLiteral("txtNomInst")), QStringLiteral("IPS NUEVA"));
            // Each row breaks one rule: a confirmation with another last character, an empty
            // password, one of 5 characters, and a confirmation that differs only in upper case,
            // which shows that case counts.
            const struct {
                QStringList valores;
                QString mensaje;
            } malos[] = {
                {{claveSuper, QStringLiteral("Sup3r!x8"), claveIPS, claveIPS},
                 QStringLiteral("La confirmación de la contraseña del superusuario no coincide. Escríbala de nuevo.")},
                {{QString(), QString(), claveIPS, claveIPS},
                 QStringLiteral("Escriba la contraseña del superusuario, de 6 a 10 caracteres.")},
                {{claveSuper, claveSuper, QStringLiteral("corta"), QStringLiteral("corta")},
                 QStringLiteral("Escriba la contraseña del administrador de la institución, de 6 a 10 caracteres.")},
                {{claveSuper, claveSuper, claveIPS, claveIPS.toUpper()},
                 QStringLiteral("La confirmación de la contraseña del administrador de la institución no coincide. "
                                "Escríbala de nuevo.")},
            };
            for (const auto& malo : malos) {
                // Cleared for each row, so the comparison below demands exactly one message. The
                // same window serves all the rows, and the four boxes are filled again each time.
                m.limpiar();
                llenar(malo.valores);
                // Enter in the last box accepts the window.
                QTest::keyClick(caja(3), Qt::Key_Return);
                QCOMPARE(m.textos(), QStringList{malo.mensaje});
                QVERIFY(w.isVisible());
                // Both accounts are checked after every refusal. In the third row the superuser's
                // password is good and only the other is short, and still neither may be saved.
                QVERIFY(!tieneClaveIncorporada(CuentaIncorporada::Superusuario));
                QVERIFY(!tieneClaveIncorporada(CuentaIncorporada::Institucion));
            }
            m.limpiar();
            llenar({claveSuper, claveSuper, claveIPS, claveIPS});
            QTest::keyClick(caja(3), Qt::Key_Return);
            // The good values must go through without any message at all.
            QCOMPARE(m.textos(), QStringList{});
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Only hashes are kept, never the passwords, and only in the database.
        {
            QVERIFY(EsHashClave(claveIncorporadaGuardada(kFilaSuperusuario)));
            QVERIFY(EsHashClave(claveIncorporadaGuardada(kFilaInstitucion)));
            // All the rows are joined in one text, so a password in clear would be found in
            // whatever column it was.
            const QString filas = instantanea(QStringLiteral("tblClavesIncorporadas")).join(u'|');
            QVERIFY(!filas.contains(claveSuper) && !filas.contains(claveIPS));
            // The installation's settings must not hold the keys either, not even with a hash as
            // the value.
            auto conf = configuracionInstalacion();
            QVERIFY(!conf->contains(QStringLiteral("CuentasIncorporadas/ClaveSuperusuario")));
            QVERIFY(!conf->contains(QStringLiteral("CuentasIncorporadas/ClaveInstitucion")));
        }
        // The accounts open with their new passwords only, each with its own.
        QVERIFY(!verificarClaveIncorporada(CuentaIncorporada::Superusuario, kClaveSuperPrueba));
        // A password of the other account must fail, which shows that the two are not checked
        // against a common list.
        QVERIFY(!verificarClaveIncorporada(CuentaIncorporada::Superusuario, claveIPS));
        QVERIFY2(ingresar(nombreCuentaSuperusuario(), claveSuper), qPrintable(m.textos().join(u'|')));
        // The first login left its session in the globals; they go back to their start-up values
        // before the second account enters.
        globalesDeArranque(motor);
        QVERIFY2(ingresar(nombreCuentaInstitucion(), claveIPS), qPrintable(m.textos().join(u'|')));
        // An installation that has them is not asked again.
        frmCapturaEntorno otra;
        // The window has to be shown before asking: a child of a hidden window is never visible,
        // so the check would pass for the wrong reason.
        otra.show();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        QVERIFY(!control<QWidget>(&otra, QStringLiteral("grpClaves"))->isVisible());
    }

    void semillaRepetible_data() { VK_DATOS_MOTORES(); }
    void semillaRepetible()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(DatosInicialesSeguridad());
        // The counts after the first load are the reference for the second one.
        const int procesos = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt();
        const int derechos = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesosXPerfil")).toInt();
        QCOMPARE(procesos, int(procesosIniciales().size()));
        // A second run adds nothing and keeps what an administrator changed.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblPerfiles SET strNomPerfil = ? WHERE strCodPerfil = ?"),
                                   {QStringLiteral("DIGITADOR"), QStringLiteral("02")}));
        // Profile 02 was renamed just before, so a load that rewrote existing rows would bring the
        // old name back and be caught below.
        QVERIFY(DatosInicialesSeguridad());
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt(), procesos);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesosXPerfil")).toInt(), derechos);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNomPerfil FROM tblPerfiles WHERE strCodPerfil = ?"),
                                   {QStringLiteral("02")})
                     .toString(),
                 QStringLiteral("DIGITADOR"));
        // The initial account must be there exactly once: the second load may neither repeat it
        // nor lose it.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE NombreUsuario = ?"),
                                   {QStringLiteral("VAKELOR")})
                     .toInt(),
                 1);
    }

    void administradorCreaUnaCuenta_data() { VK_DATOS_MOTORES(); }
    void administradorCreaUnaCuenta()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(DatosInicialesSeguridad());
        // The built-in accounts need a stored password before they can log in, so this comes after
        // the initial data and before the first login.
        QVERIFY(clavesIncorporadasDePrueba());
        globalesDeArranque(motor);
        MensajesGuionados m;

        // The built-in administrator of the installation logs in; its profile
        // opens the system users.
        QVERIFY2(ingresar(QStringLiteral("QMTLNE58"), kClaveIPSPrueba), qPrintable(m.textos().join(u'|')));
        QCOMPARE(gCodPerfil, QStringLiteral("00"));
        {
            // A separate set of menus for the administrator. The new account gets its own further
            // down, so no enabled state passes from one profile to the other.
            Menus menus;
            QVERIFY(HabilitarMenusXPerfil(menus.acciones));
            QVERIFY(menus.habilitados().contains(QStringLiteral("mnuSegUsr")));
        }
        {
            frmAdmonusrs w;
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            escribir(control<QLineEdit>(&w, QStringLiteral("txtUserName")), QStringLiteral("MARIA"));
            escribir(control<QLineEdit>(&w, QStringLiteral("txtNomCompleto")), QStringLiteral("MARIA LOPEZ"));
            escribir(control<QLineEdit>(&w, QStringLiteral("txtPassword")), QStringLiteral("maria123"));
            escribir(control<QLineEdit>(&w, QStringLiteral("txtPassword2")), QStringLiteral("maria123"));
            QVERIFY(elegir(control<QComboBox>(&w, QStringLiteral("cmbPerfil")), QStringLiteral("CONSULTA")));
            control<QRadioButton>(&w, QStringLiteral("optAccesoIPS_0"))->click();
            clic(control<QPushButton>(&w, QStringLiteral("cmdGrabar")));
            // Only the last message counts here, and it has to be the one for a successful save.
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Actualización exitosa"));
        }
        // The administrator leaves; the new account logs in.
        QVERIFY(UsuariosEnLinea(gUsuarioEnLinea, false) == ResultadoEnLinea::Hecho);
        globalesDeArranque(motor);
        // If the next login fails, the text printed is then its own and not the messages of the
        // administrator's work.
        m.limpiar();
        QVERIFY2(ingresar(QStringLiteral("MARIA"), QStringLiteral("maria123")), qPrintable(m.textos().join(u'|')));
        // The profile was chosen by its name, CONSULTA, and the session must hold its code.
        QCOMPARE(gCodPerfil, QStringLiteral("03"));
        QCOMPARE(gNombreUsuario, QStringLiteral("MARIA LOPEZ"));
        QCOMPARE(gNivelAcceso, QStringLiteral("O"));

        // Exactly the items of the profile, with the headers and help items.
        Menus menus;
        QVERIFY(HabilitarMenusXPerfil(menus.acciones));
        // The expected set is worked out from the initial processes, keeping those with a menu
        // item and a level for profile 03. Comparing whole sets catches an item too many as well
        // as one missing.
        QSet<QString> esperados;
        for (const QString& h : menusSiempreHabilitados())
            esperados.insert(h);
        for (const ProcesoInicial& p : procesosIniciales())
            if (!p.opcionMenu.isEmpty() && !nivelInicial(QStringLiteral("03"), p.codigo).isEmpty())
                esperados.insert(p.opcionMenu);
        QCOMPARE(menus.habilitados(), esperados);
        // The expected set comes from nivelInicial, so a wrong level there could alter both sides
        // alike. These items are named one by one to hold the result to fixed cases, enabled and
        // disabled.
        QVERIFY(menus.habilitados().contains(QStringLiteral("mnuCober")));
        QVERIFY(menus.habilitados().contains(QStringLiteral("mnuCambiarClave")));
        QVERIFY(!menus.habilitados().contains(QStringLiteral("mnuSegUsr")));
        QVERIFY(!menus.habilitados().contains(QStringLiteral("mnuTransac")));
        QVERIFY(!menus.habilitados().contains(QStringLiteral("mnuVacu")));
    }
};

// The test needs a widget application, which this macro creates when Qt Widgets is in use. The moc
// output is included after it because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstBaseNueva)
#include "tst_base_nueva.moc"
