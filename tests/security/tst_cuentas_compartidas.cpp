// Two workstations on one database, each with a data folder of its own: the built-in
// accounts' passwords chosen when the database was installed open those accounts on
// both and nothing else does, a change made on one is seen by the other, and a
// database installed by an earlier version, which kept them in one workstation's
// settings, gets them once: from that workstation at its next start, or asked in the
// installation-data window when no workstation brings them.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ArchivoMotor.h"
#include "Arranque.h"
#include "Codificacion.h"
#include "EnLinea.h"
#include "Seguridad.h"
#include "frmCapturaEntorno.h"
#include "frmFuenteDatos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// The passwords every copy of the earlier program accepted for the two accounts.
// No workstation may open an installed database with them.
const QString kOriginalSuper = QStringLiteral("mobelnuk39");
const QString kOriginalIPS = QStringLiteral("wadyte4747");

const QString kIncorrecta = QStringLiteral("El usuario y/o la contraseña es incorrecto(a)");

// One workstation: a data folder of its own (engine file, connection profile and
// installation settings), pointed at the test's database.
struct Estacion {
    QTemporaryDir carpeta;
    void activar() const { qputenv("VAKELOR_DATA_DIR", carpeta.path().toUtf8()); }
    void instalar(const ParametrosConexion& p) const
    {
        activar();
        QVERIFY(guardarPerfilConexion(p));
        QVERIFY(escribirArchivoMotor(ConfiguracionMotor{p.motor, p.motor == kMotorServidor ? p.usuario : QString(),
                                                        p.motor == kMotorServidor ? p.clave : QString()}));
    }
};

// Acts on the installation-data window each time the start opens it; a window left
// open is closed, so that a step that did not answer ends.
struct AlAbrirCaptura : QObject {
    QTimer reloj;
    std::function<void(QDialog*)> accion;
    int vistas = 0;
    QString instrucciones;
    bool pideClaves = false;
    explicit AlAbrirCaptura(std::function<void(QDialog*)> a) : accion(std::move(a))
    {
        connect(&reloj, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w);
                    d && d->isVisible() && d->objectName() == QLatin1String("frmCapturaEntorno") &&
                    d->property("visto").isNull()) {
                    d->setProperty("visto", true);
                    ++vistas;
                    instrucciones = control<QLabel>(d, QStringLiteral("lblInstrucciones"))->text();
                    pideClaves = control<QWidget>(d, QStringLiteral("grpClaves"))->isVisible();
                    accion(d);
                    if (d->isVisible())
                        d->reject();
                }
        });
        reloj.start(10);
    }
};

// Types both passwords, each twice, and accepts the window.
void escribirClaves(QDialog* d, const QString& claveSuper, const QString& claveIPS)
{
    for (const char* caja : {"txtClaveSuper", "txtClaveSuper2"})
        escribir(control<QLineEdit>(d, QLatin1String(caja)), claveSuper);
    for (const char* caja : {"txtClaveIPS", "txtClaveIPS2"})
        escribir(control<QLineEdit>(d, QLatin1String(caja)), claveIPS);
    clic(control<QPushButton>(d, QStringLiteral("cmdAceptar")));
}

}  // namespace

class TstCuentasCompartidas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;
    QByteArray carpetaPrueba_;

    // The start of the program on a workstation, up to the login: engine file,
    // database, installation data (the window when it opens, answered by `captura`).
    ResultadoArranque arrancar(const Estacion& e)
    {
        gConexion.cerrar();
        e.activar();
        ReiniciarGlobales();
        const ResultadoArranque r = Arrancar();
        gIntentosLogin = 0;
        gAnoUltimaAct = QDate::currentDate().year();
        gMesUltimaAct = QDate::currentDate().month();
        ventanasLogin() = VentanasLogin{};
        return r;
    }

    // A login through the login window; the account is given back at once.
    bool ingresar(const QString& nombre, const QString& clave, MensajesGuionados& m)
    {
        m.limpiar();
        gIntentosLogin = 0;
        frmSplash ventana;
        ventana.show();
        if (!QTest::qWaitForWindowActive(&ventana))
            return false;
        escribir(control<QLineEdit>(&ventana, QStringLiteral("TxtNombreUsuario")), nombre);
        escribir(control<QLineEdit>(&ventana, QStringLiteral("TxtLogin")), clave);
        clic(control<QPushButton>(&ventana, QStringLiteral("cmdOK")));
        const bool aceptado = ventana.resultado() == frmSplash::Resultado::Aceptado;
        if (!gUsuarioEnLinea.isEmpty())
            UsuariosEnLinea(gUsuarioEnLinea, false);
        if (!aceptado && m.textos() != QStringList{kIncorrecta})
            qWarning("ingreso de %s: %s", qPrintable(nombre), qPrintable(m.textos().join(u'|')));
        return aceptado;
    }

    // Which of the passwords open the account, in order.
    QList<bool> abren(const QString& nombre, const QStringList& claves, MensajesGuionados& m)
    {
        QList<bool> r;
        for (const QString& c : claves)
            r.append(ingresar(nombre, c, m));
        return r;
    }

    // A database installed by an earlier version: the installation is made, and it
    // has no table of the built-in passwords (the start makes it, empty).
    bool baseAnterior()
    {
        return prepararSeguridad() && gConexion.ejecutar(QStringLiteral("DROP TABLE tblClavesIncorporadas"));
    }

private slots:
    void initTestCase()
    {
        carpetaPrueba_ = qgetenv("VAKELOR_DATA_DIR");
        InstalarSeguridad();
        establecerPreparacionBaseNueva(nullptr);
    }
    void cleanup()
    {
        gConexion.cerrar();
        qputenv("VAKELOR_DATA_DIR", carpetaPrueba_);
    }

    // The installation made on one workstation; a second one on the same database
    // is asked nothing and opens the accounts with the passwords chosen there only.
    // A password changed on the second is the one the first opens with next.
    void segundaEstacion_data() { VK_DATOS_MOTORES(); }
    void segundaEstacion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(DatosInicialesSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = NULL")));
        Estacion primera, segunda;
        primera.instalar(bd.parametros());
        segunda.instalar(bd.parametros());
        MensajesGuionados m;
        const QString claveSuper = QStringLiteral("elegida.1");
        const QString claveIPS = QStringLiteral("ips.elegi");

        {
            AlAbrirCaptura captura([&](QDialog* d) {
                escribir(control<QLineEdit>(d, QStringLiteral("txtNomInst")), QStringLiteral("IPS COMPARTIDA"));
                escribirClaves(d, claveSuper, claveIPS);
            });
            QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
            QCOMPARE(captura.vistas, 1);
            QVERIFY(captura.pideClaves);
        }
        QVERIFY2(ingresar(nombreCuentaSuperusuario(), claveSuper, m), qPrintable(m.textos().join(u'|')));

        {
            AlAbrirCaptura captura([](QDialog*) {});
            QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
            QCOMPARE(captura.vistas, 0);
        }
        QCOMPARE(gNomInstitucion, QStringLiteral("IPS COMPARTIDA"));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {kOriginalSuper, claveIPS, claveSuper}, m),
                 (QList<bool>{false, false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {kOriginalIPS, claveSuper, claveIPS}, m),
                 (QList<bool>{false, false, true}));

        // Changed on the second workstation, seen by the first at its next start.
        const QString nueva = QStringLiteral("cambio.22");
        QVERIFY2(cambiarClaveIncorporada(CuentaIncorporada::Superusuario, nueva), qPrintable(Err().descripcion));
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {claveSuper, kOriginalSuper, nueva}, m),
                 (QList<bool>{false, false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {claveIPS}, m), QList<bool>{true});
    }

    // A database installed by an earlier version, whose passwords the first
    // workstation kept in its settings: they move into the database at that
    // workstation's next start, keep working there, and open the accounts on the
    // second workstation too; the original ones open them nowhere.
    void baseAnteriorTraeLasClaves_data() { VK_DATOS_MOTORES(); }
    void baseAnteriorTraeLasClaves()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseAnterior());
        Estacion primera, segunda;
        primera.instalar(bd.parametros());
        segunda.instalar(bd.parametros());
        const QString claveSuper = QStringLiteral("deantes.1");
        const QString claveIPS = QStringLiteral("ipsantes2");
        // Where the earlier version kept them: the first workstation's settings.
        QString hashSuper, hashIPS;
        {
            primera.activar();
            hashSuper = HashClave(claveSuper);
            hashIPS = HashClave(claveIPS);
            auto conf = configuracionInstalacion();
            conf->setValue(QStringLiteral("CuentasIncorporadas/ClaveSuperusuario"), hashSuper);
            conf->setValue(QStringLiteral("CuentasIncorporadas/ClaveInstitucion"), hashIPS);
            conf->sync();
        }
        MensajesGuionados m;
        AlAbrirCaptura captura([](QDialog*) {});

        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {kOriginalSuper, claveSuper}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {kOriginalIPS, claveIPS}, m), (QList<bool>{false, true}));

        QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {kOriginalSuper, claveSuper}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {kOriginalIPS, claveIPS}, m), (QList<bool>{false, true}));
        QCOMPARE(captura.vistas, 0);

        // The database holds the very hashes, and the first workstation's copy is gone:
        // the database is what counts from now on.
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), hashSuper);
        QCOMPARE(claveIncorporadaGuardada(kFilaInstitucion), hashIPS);
        primera.activar();
        QVERIFY(!configuracionInstalacion()->contains(QStringLiteral("CuentasIncorporadas/ClaveSuperusuario")));
        QVERIFY(!configuracionInstalacion()->contains(QStringLiteral("CuentasIncorporadas/ClaveInstitucion")));

        // A copy a workstation still has never replaces what the database holds.
        {
            auto conf = configuracionInstalacion();
            conf->setValue(QStringLiteral("CuentasIncorporadas/ClaveSuperusuario"),
                           HashClave(QStringLiteral("vieja.333")));
            conf->sync();
        }
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {QStringLiteral("vieja.333"), claveSuper}, m),
                 (QList<bool>{false, true}));
        QVERIFY(!configuracionInstalacion()->contains(QStringLiteral("CuentasIncorporadas/ClaveSuperusuario")));
    }

    // A database installed by an earlier version and no workstation that brings its
    // passwords: the installation-data window asks for them, saying why, until they are
    // typed; meanwhile the accounts open with nothing, the original passwords neither.
    void baseAnteriorPideLasClaves_data() { VK_DATOS_MOTORES(); }
    void baseAnteriorPideLasClaves()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseAnterior());
        Estacion primera, segunda;
        primera.instalar(bd.parametros());
        segunda.instalar(bd.parametros());
        MensajesGuionados m;
        {
            AlAbrirCaptura captura([](QDialog* d) { clic(control<QPushButton>(d, QStringLiteral("cmdCancelar"))); });
            QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
            QCOMPARE(captura.vistas, 1);
            QVERIFY(captura.pideClaves);
            QVERIFY2(captura.instrucciones.startsWith(
                         QStringLiteral("Esta base de datos se instaló con una versión anterior de VAKELOR y no "
                                        "guarda todavía las contraseñas de las cuentas incorporadas.")),
                     qPrintable(captura.instrucciones));
        }
        QCOMPARE(gNomInstitucion, QStringLiteral("IPS DE PRUEBA"));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {kOriginalSuper}, m), QList<bool>{false});
        QCOMPARE(abren(nombreCuentaInstitucion(), {kOriginalIPS}, m), QList<bool>{false});

        const QString claveSuper = QStringLiteral("pedida.01");
        const QString claveIPS = QStringLiteral("pedida.02");
        {
            AlAbrirCaptura captura([&](QDialog* d) { escribirClaves(d, claveSuper, claveIPS); });
            m.limpiar();
            QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
            QCOMPARE(captura.vistas, 1);
            QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        }
        QCOMPARE(gNomInstitucion, QStringLiteral("IPS DE PRUEBA"));
        // Asked once: the other workstation opens with them and is asked nothing.
        AlAbrirCaptura captura([](QDialog*) {});
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QCOMPARE(captura.vistas, 0);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {kOriginalSuper, claveSuper}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {kOriginalIPS, claveIPS}, m), (QList<bool>{false, true}));
        QVERIFY(EsHashClave(claveIncorporadaGuardada(kFilaSuperusuario)));
    }

    // Only an Argon2id hash read from the database opens an account; a row holding
    // anything else counts as no password, and the start asks for one.
    void soloUnHashAbre_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("abre");
        const QString clave = QStringLiteral("clave.777");
        QTest::newRow("hash") << HashClave(clave) << true;
        QTest::newRow("la contraseña misma") << clave << false;
        QTest::newRow("codificada") << Codificar(clave) << false;
        QTest::newRow("vacía") << QString() << false;
        QTest::newRow("hash de otra") << HashClave(QStringLiteral("otra.7777")) << false;
    }
    void soloUnHashAbre()
    {
        QFETCH(QString, guardada);
        QFETCH(bool, abre);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(prepararSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblClavesIncorporadas SET strClave = ? WHERE strCuenta = ?"),
                                   {guardada, kFilaSuperusuario}));
        Estacion estacion;
        estacion.instalar(bd.parametros());
        MensajesGuionados m;
        AlAbrirCaptura captura([](QDialog*) {});
        QCOMPARE(arrancar(estacion), ResultadoArranque::Listo);
        QCOMPARE(captura.vistas, EsHashClave(guardada) ? 0 : 1);
        QCOMPARE(ingresar(nombreCuentaSuperusuario(), QStringLiteral("clave.777"), m), abre);
        // The other account keeps its own.
        QVERIFY(ingresar(nombreCuentaInstitucion(), kClaveIPSPrueba, m));
    }
};

QTEST_MAIN(TstCuentasCompartidas)
#include "tst_cuentas_compartidas.moc"
