// Two workstations on one database, each with a data folder of its own: the built-in
// accounts' passwords chosen when the database was installed open those accounts on
// both and nothing else does, a change made on one is seen by the other, and a
// database installed by an earlier version, which kept them in one workstation's
// settings, gets them from that workstation only: any other one is asked nothing and
// told that they stay closed, no login there is offered to set them, a workstation
// whose copies differ from the database's is told and keeps them, and when none holds
// them an administrator's login sets them once the database's administrator has
// authorized it. Of two workstations setting them at once one wins both accounts. On
// the server, a role that may not create the new tables, or use them once made, is
// told the GRANT, and may not write the authorization itself.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ArchivoMotor.h"
#include "Arranque.h"
#include "Codificacion.h"
#include "EnLinea.h"
#include "Esquema.h"
#include "Seguridad.h"
#include "frmCapturaEntorno.h"
#include "frmFuenteDatos.h"
#include "frmSplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>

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

// Acts on the installation-data window (or another dialog, by its name) each time it
// opens; a window left open is closed, so that a step that did not answer ends.
struct AlAbrirCaptura : QObject {
    QTimer reloj;
    std::function<void(QDialog*)> accion;
    int vistas = 0;
    QString instrucciones;
    bool pideClaves = false;
    explicit AlAbrirCaptura(std::function<void(QDialog*)> a,
                            const QString& ventana = QStringLiteral("frmCapturaEntorno"))
        : accion(std::move(a))
    {
        connect(&reloj, &QTimer::timeout, this, [this, ventana] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == ventana &&
                                                         d->property("visto").isNull()) {
                    d->setProperty("visto", true);
                    ++vistas;
                    if (auto* l = d->findChild<QLabel*>(QStringLiteral("lblInstrucciones")))
                        instrucciones = l->text();
                    if (auto* g = d->findChild<QWidget*>(QStringLiteral("grpClaves")))
                        pideClaves = g->isVisible();
                    accion(d);
                    if (d->isVisible())
                        d->reject();
                }
        });
        reloj.start(10);
    }
};

// What a person does in the login window: types a name and its password and accepts.
std::function<void(QDialog*)> ingresarCon(const QString& nombre, const QString& clave)
{
    return [nombre, clave](QDialog* d) {
        escribir(control<QLineEdit>(d, QStringLiteral("TxtNombreUsuario")), nombre);
        escribir(control<QLineEdit>(d, QStringLiteral("TxtLogin")), clave);
        clic(control<QPushButton>(d, QStringLiteral("cmdOK")));
    };
}

// The start's text for built-in accounts the database holds no password for.
bool diceCerradas(const QStringList& textos)
{
    return textos.size() == 1 && textos.first().startsWith(QStringLiteral("Las cuentas incorporadas ")) &&
           textos.first().contains(QStringLiteral(" están cerradas: la base de datos no tiene sus contraseñas.")) &&
           textos.first().contains(QStringLiteral("hasta que ese equipo inicie esta versión de VAKELOR")) &&
           textos.first().contains(QStringLiteral("Los usuarios del sistema ingresan como siempre."));
}

const QString kClaveSuperAnterior = QStringLiteral("CuentasIncorporadas/ClaveSuperusuario");
const QString kClaveIPSAnterior = QStringLiteral("CuentasIncorporadas/ClaveInstitucion");

// What an earlier version left in the installing workstation's settings.
void guardarCopias(const QString& hashSuper, const QString& hashIPS)
{
    auto conf = configuracionInstalacion();
    conf->setValue(kClaveSuperAnterior, hashSuper);
    conf->setValue(kClaveIPSAnterior, hashIPS);
    conf->sync();
}

// The database administrator's authorization to set lost passwords again: a row
// written by SQL, which the program never writes.
bool autorizarFijarClaves(Conexion& c = gConexion)
{
    return c.ejecutar(QStringLiteral("INSERT INTO tblAutorizacionClaves (strAutorizadoPor) VALUES (?)"),
                      {QStringLiteral("ADMINISTRADOR DE LA BASE")});
}

qint64 autorizaciones(Conexion& c = gConexion)
{
    return c.escalar(QStringLiteral("SELECT COUNT(*) FROM tblAutorizacionClaves")).toLongLong();
}

// The start's closed-account text says what the database's administrator runs to
// authorize setting them, or that it was authorized.
bool diceComoAutorizar(const QString& texto)
{
    return texto.contains(QStringLiteral("el administrador de la base de datos puede autorizar que se fijen de "
                                         "nuevo")) &&
           texto.contains(QStringLiteral("\n\nINSERT INTO tblAutorizacionClaves (strAutorizadoPor) VALUES ('su "
                                         "nombre');\n\n")) &&
           texto.contains(QStringLiteral("Sin esa autorización nadie puede fijarlas desde VAKELOR."));
}
bool diceAutorizada(const QString& texto)
{
    return texto.endsWith(QStringLiteral("El administrador de la base de datos autorizó fijarlas de nuevo: cuando "
                                         "ingrese un usuario del perfil Administrador, VAKELOR le ofrecerá "
                                         "fijarlas."));
}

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
    // has no table of the built-in passwords nor of their authorization (the start
    // makes them, empty).
    bool baseAnterior()
    {
        return prepararSeguridad() && gConexion.ejecutar(QStringLiteral("DROP TABLE tblClavesIncorporadas")) &&
               gConexion.ejecutar(QStringLiteral("DROP TABLE tblAutorizacionClaves"));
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

        // A copy a workstation still has never replaces what the database holds, and is
        // not dropped without a word: it stays, and the user is told, once.
        {
            auto conf = configuracionInstalacion();
            conf->setValue(kClaveSuperAnterior, HashClave(QStringLiteral("vieja.333")));
            conf->sync();
        }
        m.limpiar();
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QCOMPARE(m.textos().size(), 1);
        QVERIFY2(m.textos().first().startsWith(QStringLiteral("La base de datos ya tiene la contraseña de la cuenta "
                                                              "incorporada ") +
                                               nombreCuentaSuperusuario() +
                                               QStringLiteral(", fijada por otra estación, y no es la que")),
                 qPrintable(m.textos().first()));
        QVERIFY(m.textos().first().contains(
            QStringLiteral("DELETE FROM tblClavesIncorporadas WHERE strCuenta IN ('SUPERUSUARIO');")));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {QStringLiteral("vieja.333"), claveSuper}, m),
                 (QList<bool>{false, true}));
        QVERIFY(configuracionInstalacion()->contains(kClaveSuperAnterior));
        m.limpiar();
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
    }

    // A database installed by an earlier version, and another workstation that starts
    // this version before the installing one: it is asked nothing (what anybody typed
    // there would become the superuser's password), it is told at the end of its start
    // that the accounts stay closed until the installing workstation starts, and its
    // ordinary users log in. The installing workstation then brings its own, and
    // nobody is told anything more.
    void otraEstacionPrimero_data() { VK_DATOS_MOTORES(); }
    void otraEstacionPrimero()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseAnterior());
        QVERIFY(crearCuenta(QStringLiteral("OPERARIA"), QStringLiteral("operaria1"), QStringLiteral("UNA OPERARIA"),
                            QStringLiteral("02")));
        Estacion primera, segunda;
        primera.instalar(bd.parametros());
        segunda.instalar(bd.parametros());
        const QString claveSuper = QStringLiteral("deantes.3");
        const QString claveIPS = QStringLiteral("ipsantes4");
        primera.activar();
        guardarCopias(HashClave(claveSuper), HashClave(claveIPS));
        const QString intrusaSuper = QStringLiteral("intrusa.1");
        const QString intrusaIPS = QStringLiteral("intrusa.2");
        MensajesGuionados m;
        {
            // Whoever sits at the second workstation types passwords of his own when asked.
            AlAbrirCaptura captura([&](QDialog* d) { escribirClaves(d, intrusaSuper, intrusaIPS); });
            QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
            QCOMPARE(captura.vistas, 0);
            QVERIFY2(diceCerradas(m.textos()), qPrintable(m.textos().join(u'|')));
            QCOMPARE(m.vistos().first().botones, Botones::Aceptar);
        }
        QVERIFY(!EsHashClave(claveIncorporadaGuardada(kFilaSuperusuario)));
        QVERIFY(!EsHashClave(claveIncorporadaGuardada(kFilaInstitucion)));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {intrusaSuper, kOriginalSuper, claveSuper}, m),
                 (QList<bool>{false, false, false}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {intrusaIPS, kOriginalIPS, claveIPS}, m),
                 (QList<bool>{false, false, false}));
        QVERIFY2(ingresar(QStringLiteral("OPERARIA"), QStringLiteral("operaria1"), m),
                 qPrintable(m.textos().join(u'|')));

        m.limpiar();
        {
            AlAbrirCaptura captura([](QDialog*) {});
            QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
            QCOMPARE(captura.vistas, 0);
            QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        }
        QVERIFY(!configuracionInstalacion()->contains(kClaveSuperAnterior));
        QVERIFY(!configuracionInstalacion()->contains(kClaveIPSAnterior));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {intrusaSuper, claveSuper}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {intrusaIPS, claveIPS}, m), (QList<bool>{false, true}));
        m.limpiar();
        QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {claveSuper}, m), QList<bool>{true});
    }

    // The installing workstation finds the database holding other passwords, set
    // elsewhere first: it keeps the database's and tells its user once, with what to
    // do, and its own copies stay. Once the rows are deleted as the text says, its
    // next start brings them in.
    void copiasDistintas_data() { VK_DATOS_MOTORES(); }
    void copiasDistintas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararSeguridad());
        const QString enLaBase = claveIncorporadaGuardada(kFilaSuperusuario);
        Estacion primera;
        primera.instalar(bd.parametros());
        const QString claveSuper = QStringLiteral("propia.01");
        const QString claveIPS = QStringLiteral("propia.02");
        const QString hashSuper = HashClave(claveSuper);
        const QString hashIPS = HashClave(claveIPS);
        primera.activar();
        guardarCopias(hashSuper, hashIPS);
        MensajesGuionados m;
        AlAbrirCaptura captura([](QDialog*) {});

        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QCOMPARE(m.textos().size(), 1);
        const QString texto = m.textos().first();
        QVERIFY2(texto.startsWith(QStringLiteral("La base de datos ya tiene las contraseñas de las cuentas "
                                                 "incorporadas ") +
                                  nombreCuentaSuperusuario() + QStringLiteral(" y ") + nombreCuentaInstitucion() +
                                  QStringLiteral(", fijadas por otra estación, y no son las que este equipo "
                                                 "guardaba desde la instalación.")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("siguen en su archivo vakelor.ini")));
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), enLaBase);
        QCOMPARE(configuracionInstalacion()->value(kClaveSuperAnterior).toString(), hashSuper);
        QCOMPARE(configuracionInstalacion()->value(kClaveIPSAnterior).toString(), hashIPS);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {claveSuper, kClaveSuperPrueba}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {claveIPS, kClaveIPSPrueba}, m), (QList<bool>{false, true}));

        // Told once.
        m.limpiar();
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QVERIFY(configuracionInstalacion()->contains(kClaveSuperAnterior));

        // What the text tells a database administrator to run.
        const qsizetype desde = texto.indexOf(QStringLiteral("DELETE FROM"));
        QVERIFY(desde >= 0);
        const QString borrar = texto.mid(desde, texto.indexOf(u';', desde) - desde);
        QCOMPARE(borrar, QStringLiteral("DELETE FROM tblClavesIncorporadas WHERE strCuenta IN ('SUPERUSUARIO', "
                                        "'INSTITUCION')"));
        QVERIFY(gConexion.ejecutar(borrar));
        m.limpiar();
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), hashSuper);
        QVERIFY(!configuracionInstalacion()->contains(kClaveSuperAnterior));
        QVERIFY(!configuracionInstalacion()->contains(kClaveIPSAnterior));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {kClaveSuperPrueba, claveSuper}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {kClaveIPSPrueba, claveIPS}, m), (QList<bool>{false, true}));
        QCOMPARE(captura.vistas, 0);
    }

    // Nobody holds the passwords any longer. Until the database's administrator
    // authorizes setting them, nobody is offered it: an administrator's login is asked
    // nothing and nothing is written. Once authorized, an ordinary account of the
    // administrator profile that logs in is offered to set them and, if it says so,
    // types both, which are kept together and use the authorization up; the accounts
    // then open with them on every workstation. No other profile is offered.
    void administradorFijaLasClaves_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<bool>("autorizada");
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<bool>("ofrecida");
        QTest::newRow("administrador sin autorización")
            << kMotorEscritorio << QStringLiteral("01") << false << true << false;
        QTest::newRow("administrador autorizado que acepta")
            << kMotorEscritorio << QStringLiteral("01") << true << true << true;
        QTest::newRow("administrador autorizado que no")
            << kMotorEscritorio << QStringLiteral("01") << true << false << true;
        QTest::newRow("operador autorizado") << kMotorEscritorio << QStringLiteral("02") << true << true << false;
        QTest::newRow("administrador sin autorización en el servidor")
            << kMotorServidor << QStringLiteral("01") << false << true << false;
        QTest::newRow("administrador autorizado en el servidor")
            << kMotorServidor << QStringLiteral("01") << true << true << true;
    }
    void administradorFijaLasClaves()
    {
        QFETCH(char, motor);
        QFETCH(QString, perfil);
        QFETCH(bool, autorizada);
        QFETCH(bool, acepta);
        QFETCH(bool, ofrecida);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(baseAnterior());
        const QString nombre = QStringLiteral("JEFA");
        const QString clave = QStringLiteral("jefa.1234");
        QVERIFY(crearCuenta(nombre, clave, QStringLiteral("LA JEFA"), perfil));
        Estacion estacion, otra;
        estacion.instalar(bd.parametros());
        otra.instalar(bd.parametros());
        MensajesGuionados m;
        {
            AlAbrirCaptura cerrar([](QDialog*) {});
            QCOMPARE(arrancar(estacion), ResultadoArranque::Listo);
            QCOMPARE(cerrar.vistas, 0);
            QVERIFY2(diceCerradas(m.textos()), qPrintable(m.textos().join(u'|')));
            QVERIFY2(diceComoAutorizar(m.textos().first()), qPrintable(m.textos().first()));
        }
        // What the database's administrator runs, by SQL, where the text says.
        if (autorizada) {
            QVERIFY(autorizarFijarClaves());
            m.limpiar();
            QCOMPARE(arrancar(estacion), ResultadoArranque::Listo);
            QVERIFY2(diceCerradas(m.textos()) && diceAutorizada(m.textos().first()),
                     qPrintable(m.textos().join(u'|')));
        }

        m.limpiar();
        if (ofrecida)
            m.responder(acepta ? Respuesta::Si : Respuesta::No);
        const QString claveSuper = QStringLiteral("fijada.01");
        const QString claveIPS = QStringLiteral("fijada.02");
        const bool fijadas = ofrecida && acepta;
        {
            // Only this login is answered here; the later ones are the test's own.
            AlAbrirCaptura login(ingresarCon(nombre, clave), QStringLiteral("frmSplash"));
            AlAbrirCaptura captura([&](QDialog* d) { escribirClaves(d, claveSuper, claveIPS); });
            QVERIFY2(IngresarAlSistema(), qPrintable(m.textos().join(u'|')));
            UsuariosEnLinea(nombre, false);
            QCOMPARE(login.vistas, 1);
            QCOMPARE(m.textos().size(), ofrecida ? 1 : 0);
            if (ofrecida) {
                QVERIFY2(m.textos().first().startsWith(
                             QStringLiteral("La base de datos no tiene las contraseñas de las cuentas incorporadas ")),
                         qPrintable(m.textos().first()));
                QVERIFY(m.textos().first().contains(
                    QStringLiteral("El administrador de la base de datos autorizó fijarlas de nuevo")));
                QVERIFY(m.textos().first().endsWith(QStringLiteral("¿Desea fijarlas ahora?")));
                QCOMPARE(m.ultimo()->botones, Botones::SiNo);
            }
            QCOMPARE(captura.vistas, fijadas ? 1 : 0);
            if (fijadas) {
                QVERIFY(captura.pideClaves);
                QVERIFY2(captura.instrucciones.startsWith(QStringLiteral("La base de datos no tiene todavía las "
                                                                         "contraseñas de las cuentas incorporadas.")),
                         qPrintable(captura.instrucciones));
            }
            QCOMPARE(m.sinRespuesta(), QStringList());
        }
        // Both set, or nothing written; the authorization serves once.
        QCOMPARE(EsHashClave(claveIncorporadaGuardada(kFilaSuperusuario)), fijadas);
        QCOMPARE(EsHashClave(claveIncorporadaGuardada(kFilaInstitucion)), fijadas);
        QCOMPARE(autorizaciones(), qint64(autorizada && !fijadas ? 1 : 0));

        m.limpiar();
        QCOMPARE(arrancar(otra), ResultadoArranque::Listo);
        QCOMPARE(diceCerradas(m.textos()), !fijadas);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {claveSuper}, m), QList<bool>{fijadas});
        QCOMPARE(abren(nombreCuentaInstitucion(), {claveIPS}, m), QList<bool>{fijadas});
        if (!fijadas)
            return;
        // Set once: a later loss of them (rows a database administrator deleted) is not
        // offered again without a new authorization.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas")));
        m.limpiar();
        {
            AlAbrirCaptura login(ingresarCon(nombre, clave), QStringLiteral("frmSplash"));
            AlAbrirCaptura captura([&](QDialog* d) { escribirClaves(d, claveSuper, claveIPS); });
            QVERIFY2(IngresarAlSistema(), qPrintable(m.textos().join(u'|')));
            UsuariosEnLinea(nombre, false);
            QCOMPARE(m.textos(), QStringList());
            QCOMPARE(captura.vistas, 0);
        }
        QVERIFY(!EsHashClave(claveIncorporadaGuardada(kFilaSuperusuario)));
    }

    // A database upgraded from the earlier version, whose
    // installing workstation has not started this one yet. An ordinary user of the
    // administrator profile logging in at another workstation is asked nothing, even if
    // ready to type passwords of his own, and nothing is written; the installing
    // workstation's passwords then come in at its start and open the accounts.
    void administradorNoFijaLasDeLaInstalacion_data() { VK_DATOS_MOTORES(); }
    void administradorNoFijaLasDeLaInstalacion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseAnterior());
        const QString nombre = QStringLiteral("JEFE2");
        const QString clave = QStringLiteral("jefe2.123");
        QVERIFY(crearCuenta(nombre, clave, QStringLiteral("OTRO JEFE"), QStringLiteral("01")));
        Estacion instaladora, otra;
        instaladora.instalar(bd.parametros());
        otra.instalar(bd.parametros());
        const QString claveSuper = QStringLiteral("instala.1");
        const QString claveIPS = QStringLiteral("instala.2");
        instaladora.activar();
        guardarCopias(HashClave(claveSuper), HashClave(claveIPS));
        const QString intrusaSuper = QStringLiteral("intrusa.1");
        const QString intrusaIPS = QStringLiteral("intrusa.2");
        MensajesGuionados m;
        QCOMPARE(arrancar(otra), ResultadoArranque::Listo);
        QVERIFY2(diceCerradas(m.textos()), qPrintable(m.textos().join(u'|')));

        m.limpiar();
        // Whoever sits there would answer Sí and type passwords of his own.
        m.responder(Respuesta::Si);
        {
            AlAbrirCaptura login(ingresarCon(nombre, clave), QStringLiteral("frmSplash"));
            AlAbrirCaptura captura([&](QDialog* d) { escribirClaves(d, intrusaSuper, intrusaIPS); });
            QVERIFY2(IngresarAlSistema(), qPrintable(m.textos().join(u'|')));
            UsuariosEnLinea(nombre, false);
            QCOMPARE(login.vistas, 1);
            QCOMPARE(m.textos(), QStringList());
            QCOMPARE(captura.vistas, 0);
        }
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), QString());
        QCOMPARE(claveIncorporadaGuardada(kFilaInstitucion), QString());

        m.limpiar();
        QCOMPARE(arrancar(instaladora), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(arrancar(otra), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {intrusaSuper, claveSuper}, m), (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {intrusaIPS, claveIPS}, m), (QList<bool>{false, true}));
    }

    // The installation-data window opened to set them on an installed database keeps
    // nothing without the database administrator's authorization (withdrawn while it
    // was open, say): the user is told, the accounts stay closed.
    void ventanaSinAutorizacionNoGuarda_data() { VK_DATOS_MOTORES(); }
    void ventanaSinAutorizacionNoGuarda()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas")));
        QVERIFY(autorizarFijarClaves());
        MensajesGuionados m;
        frmCapturaEntorno w(nullptr, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(control<QWidget>(&w, QStringLiteral("grpClaves"))->isVisible());
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblAutorizacionClaves")));
        escribirClaves(&w, QStringLiteral("tarde.001"), QStringLiteral("tarde.002"));
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("El administrador de la base de datos ya no autoriza fijar las "
                                            "contraseñas de las cuentas incorporadas: VAKELOR no guardó las que "
                                            "usted escribió, y esas cuentas siguen cerradas.")});
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblClavesIncorporadas")).toInt(), 0);
    }

    // Two installing workstations whose vakelor.ini hold different passwords start at
    // one moment. The second finds in the database what the first had written by then
    // (one account or both): it writes nothing of its own beside it, is told, and keeps
    // its copies; the first then completes its pair. Both accounts come from the first.
    void dosEstacionesALaVez_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("superusuario");  // the first's rows the second finds
        QTest::addColumn<bool>("institucion");
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " la del superusuario") << motor << true << false;
            QTest::newRow(m + " la de la institución") << motor << false << true;
            QTest::newRow(m + " las dos") << motor << true << true;
        }
    }
    void dosEstacionesALaVez()
    {
        QFETCH(char, motor);
        QFETCH(bool, superusuario);
        QFETCH(bool, institucion);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        // Upgraded: the tables made, the passwords still in the workstations' files.
        QVERIFY(prepararSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas")));
        Estacion primera, segunda;
        primera.instalar(bd.parametros());
        segunda.instalar(bd.parametros());
        const QStringList clavesPrimera{QStringLiteral("primera.1"), QStringLiteral("primera.2")};
        const QStringList clavesSegunda{QStringLiteral("segunda.1"), QStringLiteral("segunda.2")};
        const QStringList hashesPrimera{HashClave(clavesPrimera[0]), HashClave(clavesPrimera[1])};
        const QStringList hashesSegunda{HashClave(clavesSegunda[0]), HashClave(clavesSegunda[1])};
        primera.activar();
        guardarCopias(hashesPrimera[0], hashesPrimera[1]);
        segunda.activar();
        guardarCopias(hashesSegunda[0], hashesSegunda[1]);
        {
            // What the first workstation's start had written when the second's read the table.
            Conexion otra;
            QVERIFY(bd.abrirOtra(otra));
            for (const auto& [escrita, fila, hash] :
                 {std::tuple{superusuario, kFilaSuperusuario, hashesPrimera[0]},
                  std::tuple{institucion, kFilaInstitucion, hashesPrimera[1]}})
                if (escrita)
                    QVERIFY(otra.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) "
                                                         "VALUES (?, ?)"),
                                          {fila, hash}));
        }
        MensajesGuionados m;
        AlAbrirCaptura captura([](QDialog*) {});
        QCOMPARE(arrancar(segunda), ResultadoArranque::Listo);
        // Nothing of the second's in the database: only the first's rows, or none.
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), superusuario ? hashesPrimera[0] : QString());
        QCOMPARE(claveIncorporadaGuardada(kFilaInstitucion), institucion ? hashesPrimera[1] : QString());
        QCOMPARE(configuracionInstalacion()->value(kClaveSuperAnterior).toString(), hashesSegunda[0]);
        QCOMPARE(configuracionInstalacion()->value(kClaveIPSAnterior).toString(), hashesSegunda[1]);
        QCOMPARE(m.textos().size(), 1);
        QVERIFY2(m.textos().first().startsWith(QStringLiteral("La base de datos ya tiene ")),
                 qPrintable(m.textos().first()));
        const bool una = superusuario != institucion;
        if (una) {
            const QString otraCuenta = superusuario ? nombreCuentaInstitucion() : nombreCuentaSuperusuario();
            QVERIFY2(m.textos().first().contains(
                         QStringLiteral("\n\nLa contraseña de la cuenta incorporada ") + otraCuenta +
                         QStringLiteral(" que este equipo guarda tampoco se llevó a la base de datos: las dos se "
                                        "llevan juntas, para que no queden una de esta instalación y otra de otra "
                                        "estación. Esa cuenta sigue cerrada.\n\n")),
                     qPrintable(m.textos().first()));
            QVERIFY(m.textos().first().endsWith(QStringLiteral("entonces llevará a la base de datos las suyas.")));
        }

        m.limpiar();
        QCOMPARE(arrancar(primera), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), hashesPrimera[0]);
        QCOMPARE(claveIncorporadaGuardada(kFilaInstitucion), hashesPrimera[1]);
        QCOMPARE(abren(nombreCuentaSuperusuario(), {clavesSegunda[0], clavesPrimera[0]}, m),
                 (QList<bool>{false, true}));
        QCOMPARE(abren(nombreCuentaInstitucion(), {clavesSegunda[1], clavesPrimera[1]}, m),
                 (QList<bool>{false, true}));
        QCOMPARE(captura.vistas, 0);
    }

    // Two workstations in the installation-data window of a new database, each at its
    // start. The other one accepts first, before this one's Aceptar or while this one's
    // waits on it, and keeps its passwords and its institution row together. This one
    // is told, keeps nothing of its own (its passwords neither, its institution row
    // neither), and its start goes on with the other's installation.
    void laPrimeraEstacionGana_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("aLaVez");  // the other's transaction still open at this one's Aceptar
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " antes") << motor << false;
            QTest::newRow(m + " a la vez") << motor << true;
        }
    }
    void laPrimeraEstacionGana()
    {
        QFETCH(char, motor);
        QFETCH(bool, aLaVez);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(DatosInicialesSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = NULL")));
        Estacion esta;
        esta.instalar(bd.parametros());
        // The other workstation's window as it accepts: its passwords and its row in one
        // transaction, committed at once, or once this one's statement waits on it.
        const ParametrosConexion parametros = bd.parametros();
        std::atomic<bool> otraBien{false};
        const auto otra = [&](std::latch* escrita) {
            Conexion c;
            ParametrosConexion p = parametros;
            bool bien = c.abrir(p);
            const QString hashSuper = HashClave(QStringLiteral("primera.1"));
            const QString hashIPS = HashClave(QStringLiteral("primera.2"));
            {
                Transaccion tx(c);
                bien = bien && tx.iniciada();
                for (const auto& [fila, hash] : {std::pair{kFilaSuperusuario, hashSuper},
                                                 std::pair{kFilaInstitucion, hashIPS}})
                    bien = bien && c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, "
                                                             "strClave) VALUES (?, ?)"),
                                              {fila, hash});
                bien = bien && c.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = ?"),
                                          {QStringLiteral("IPS PRIMERA")});
                escrita->count_down();
                if (bien && aLaVez) {
                    if (c.esServidor()) {
                        // Until this workstation's statement waits on this transaction.
                        QElapsedTimer reloj;
                        reloj.start();
                        while (bien && reloj.elapsed() < 20000 &&
                               c.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                        "pg_backend_pid() = ANY(pg_blocking_pids(pid))"),
                                         {}, &bien)
                                       .toLongLong() == 0)
                            QThread::msleep(20);
                    } else {
                        // The file's write lock: this workstation's waits meanwhile.
                        QThread::msleep(400);
                    }
                }
                bien = bien && tx.confirmar();
            }
            c.cerrar();
            otraBien = bien;
        };
        MensajesGuionados m;
        std::thread hilo;
        AlAbrirCaptura captura([&](QDialog* d) {
            escribir(control<QLineEdit>(d, QStringLiteral("txtNomInst")), QStringLiteral("IPS SEGUNDA"));
            for (const char* caja : {"txtClaveSuper", "txtClaveSuper2"})
                escribir(control<QLineEdit>(d, QLatin1String(caja)), QStringLiteral("segunda.1"));
            for (const char* caja : {"txtClaveIPS", "txtClaveIPS2"})
                escribir(control<QLineEdit>(d, QLatin1String(caja)), QStringLiteral("segunda.2"));
            std::latch escrita(1);
            hilo = std::thread(otra, &escrita);
            escrita.wait();
            if (!aLaVez)
                hilo.join();
            // Enter in the last box accepts.
            QTest::keyClick(control<QLineEdit>(d, QStringLiteral("txtClaveIPS2")), Qt::Key_Return);
            if (aLaVez)
                hilo.join();
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Accepted));
        });
        QCOMPARE(arrancar(esta), ResultadoArranque::Listo);
        if (hilo.joinable())
            hilo.join();
        QVERIFY(otraBien);
        QCOMPARE(captura.vistas, 1);
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("Las contraseñas de las cuentas incorporadas ") +
                             nombreCuentaSuperusuario() + QStringLiteral(" y ") + nombreCuentaInstitucion() +
                             QStringLiteral(" ya fueron fijadas por otra estación mientras se escribían aquí. "
                                            "VAKELOR conserva las de la base de datos y no guardó las que usted "
                                            "escribió: ingrese con las fijadas en la otra estación.")});
        QCOMPARE(gNomInstitucion, QStringLiteral("IPS PRIMERA"));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNomInst FROM tblEntornoSis")).toString(),
                 QStringLiteral("IPS PRIMERA"));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblEntornoSis")).toInt(), 1);
        QVERIFY(verificarClaveIncorporada(CuentaIncorporada::Superusuario, QStringLiteral("primera.1")));
        QVERIFY(!verificarClaveIncorporada(CuentaIncorporada::Superusuario, QStringLiteral("segunda.1")));
        QVERIFY(verificarClaveIncorporada(CuentaIncorporada::Institucion, QStringLiteral("primera.2")));
        QVERIFY(!verificarClaveIncorporada(CuentaIncorporada::Institucion, QStringLiteral("segunda.2")));
    }

    // The installation's row is kept with the passwords or not at all: when it cannot
    // be written, the passwords typed are not kept either (no workstation would be
    // asked for them again), the window says so and stays; once it can be, Aceptar
    // keeps both.
    void filaYClavesJuntas_data() { VK_DATOS_MOTORES(); }
    void filaYClavesJuntas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(DatosInicialesSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET strNomInst = NULL")));
        // The row refuses every change.
        if (gConexion.esServidor())
            QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE FUNCTION vk_rechazo_entorno() RETURNS trigger AS $$ "
                                                      "BEGIN RAISE EXCEPTION 'fila rechazada'; END $$ "
                                                      "LANGUAGE plpgsql")) &&
                    gConexion.ejecutar(QStringLiteral("CREATE TRIGGER vk_rechazo_entorno BEFORE UPDATE ON "
                                                      "tblEntornoSis FOR EACH ROW EXECUTE FUNCTION "
                                                      "vk_rechazo_entorno()")));
        else
            QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TRIGGER vk_rechazo_entorno BEFORE UPDATE ON "
                                                      "tblEntornoSis BEGIN SELECT RAISE(ABORT, 'fila rechazada'); "
                                                      "END")));
        MensajesGuionados m;
        frmCapturaEntorno w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        escribir(control<QLineEdit>(&w, QStringLiteral("txtNomInst")), QStringLiteral("IPS UNICA"));
        escribirClaves(&w, QStringLiteral("unica.001"), QStringLiteral("unica.002"));
        QCOMPARE(m.textos().size(), 1);
        QVERIFY2(m.textos().first().contains(QStringLiteral("fila rechazada")), qPrintable(m.textos().first()));
        QVERIFY(w.isVisible());
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblClavesIncorporadas")).toInt(), 0);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNomInst FROM tblEntornoSis")).toString(), QString());

        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TRIGGER vk_rechazo_entorno") +
                                   (gConexion.esServidor() ? QStringLiteral(" ON tblEntornoSis") : QString())));
        m.limpiar();
        clic(control<QPushButton>(&w, QStringLiteral("cmdAceptar")));
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(verificarClaveIncorporada(CuentaIncorporada::Superusuario, QStringLiteral("unica.001")));
        QVERIFY(verificarClaveIncorporada(CuentaIncorporada::Institucion, QStringLiteral("unica.002")));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNomInst FROM tblEntornoSis")).toString(),
                 QStringLiteral("IPS UNICA"));
    }

    // The setting statement itself: it writes only where the database holds no hash
    // for the account (no row, or a row holding anything else), keeps a hash already
    // there, and sets the two together: when the database holds one for either account,
    // neither given is written.
    void fijarSoloDondeNoHay_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("fila");
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("guardadaIPS");
        QTest::addColumn<bool>("fija");
        const QString hash = HashClave(QStringLiteral("otra.8888"));
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " sin fila") << motor << false << QString() << QString() << true;
            QTest::newRow(m + " fila nula") << motor << true << QString() << QString() << true;
            QTest::newRow(m + " fila sin hash") << motor << true << QStringLiteral("mobelnuk39") << QString() << true;
            QTest::newRow(m + " fila con hash") << motor << true << hash << QString() << false;
            QTest::newRow(m + " la otra cuenta con hash") << motor << false << QString() << hash << false;
            QTest::newRow(m + " la otra sin hash") << motor << true << QString() << QStringLiteral("wadyte4747")
                                                   << true;
        }
    }
    void fijarSoloDondeNoHay()
    {
        QFETCH(char, motor);
        QFETCH(bool, fila);
        QFETCH(QString, guardada);
        QFETCH(QString, guardadaIPS);
        QFETCH(bool, fija);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(DatosInicialesSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas")));
        auto nulo = [](const QString& v) { return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v); };
        if (fila)
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) "
                                                      "VALUES (?, ?)"),
                                       {kFilaSuperusuario, nulo(guardada)}));
        if (!guardadaIPS.isNull())
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) "
                                                      "VALUES (?, ?)"),
                                       {kFilaInstitucion, guardadaIPS}));
        // One account alone.
        const QString clave = QStringLiteral("nueva.4444");
        QList<CuentaIncorporada> ya;
        if (guardadaIPS.isNull()) {
            QCOMPARE(fijarClavesIncorporadas(clave, QString(), false, gConexion, &ya),
                     fija ? ClaveFijada::Fijada : ClaveFijada::YaFijada);
            QCOMPARE(ya, fija ? QList<CuentaIncorporada>{} : QList<CuentaIncorporada>{CuentaIncorporada::Superusuario});
            QCOMPARE(verificarClaveIncorporada(CuentaIncorporada::Superusuario, clave), fija);
            if (!fija)
                QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), guardada);
            // The other account's row is not touched.
            QCOMPARE(claveIncorporadaGuardada(kFilaInstitucion), QString());
            QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblClavesIncorporadas SET strClave = ? WHERE strCuenta "
                                                      "= ?"),
                                       {nulo(guardada), kFilaSuperusuario}));
        }
        // Both together: all or nothing.
        const QString claveIPS = QStringLiteral("nueva.5555");
        QCOMPARE(fijarClavesIncorporadas(clave, claveIPS, false, gConexion, &ya),
                 fija ? ClaveFijada::Fijada : ClaveFijada::YaFijada);
        QList<CuentaIncorporada> esperadas;
        if (!fija && !guardada.isNull())
            esperadas.append(CuentaIncorporada::Superusuario);
        if (!fija && !guardadaIPS.isNull())
            esperadas.append(CuentaIncorporada::Institucion);
        QCOMPARE(ya, esperadas);
        QCOMPARE(verificarClaveIncorporada(CuentaIncorporada::Superusuario, clave), fija);
        QCOMPARE(verificarClaveIncorporada(CuentaIncorporada::Institucion, claveIPS), fija);
        if (!fija) {
            QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario), guardada);
            QCOMPARE(claveIncorporadaGuardada(kFilaInstitucion), guardadaIPS);
        }
    }

    // Setting them with the database administrator's authorization: without one,
    // nothing is written; with it, both are set and it is used up. A setting that needs
    // none (the installing workstation's) uses it up too, so that it never outlives
    // the passwords it was given for.
    void fijarConAutorizacion_data() { VK_DATOS_MOTORES(); }
    void fijarConAutorizacion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(DatosInicialesSeguridad());
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas")));
        const QString clave = QStringLiteral("nueva.4444");
        const QString claveIPS = QStringLiteral("nueva.5555");
        QCOMPARE(fijarClavesIncorporadas(clave, claveIPS, true), ClaveFijada::SinAutorizacion);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblClavesIncorporadas")).toInt(), 0);
        // With it, both are set and it is used up.
        QVERIFY(autorizarFijarClaves());
        QCOMPARE(fijarClavesIncorporadas(clave, claveIPS, true), ClaveFijada::Fijada);
        QVERIFY(verificarClaveIncorporada(CuentaIncorporada::Superusuario, clave));
        QVERIFY(verificarClaveIncorporada(CuentaIncorporada::Institucion, claveIPS));
        QCOMPARE(autorizaciones(), qint64(0));

        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblClavesIncorporadas")));
        QVERIFY(autorizarFijarClaves());
        QVERIFY(autorizarFijarClaves());
        QCOMPARE(fijarClavesIncorporadas(clave, claveIPS, false), ClaveFijada::Fijada);
        QCOMPARE(autorizaciones(), qint64(0));
    }

    // A server role that worked with the earlier version but may not create tables.
    // Its start says, in Spanish, what is missing and the GRANTs that mend it; after the
    // owner's workstation made the tables, it names the GRANT on each table until the
    // role holds every right the program uses there; then the role works. With those
    // rights it uses the database administrator's authorization up, and may not write
    // one itself.
    void rolSinPermisoDeCrear()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(baseAnterior());
        const QString rol = QStringLiteral("vk_estacion_%1").arg(QCoreApplication::applicationPid());
        Conexion dueno;
        QVERIFY(bd.abrirOtra(dueno));
        struct Quitar {
            Conexion& dueno;
            QString rol;
            ~Quitar()
            {
                gConexion.cerrar();
                dueno.ejecutar(QStringLiteral("DROP OWNED BY ") + rol);
                dueno.ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
            }
        } quitar{dueno, rol};
        QVERIFY(dueno.ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol));
        QVERIFY(dueno.ejecutar(QStringLiteral("CREATE ROLE ") + rol + QStringLiteral(" LOGIN PASSWORD 'x1'")));
        // What the earlier version gave such a role: its tables, and no right to create one.
        QVERIFY(dueno.ejecutar(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC")));
        QVERIFY(dueno.ejecutar(
            QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + rol));
        QVERIFY(dueno.ejecutar(QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO ") + rol));
        Estacion propia, estacion;
        propia.instalar(bd.parametros());
        ParametrosConexion p = bd.parametros();
        p.usuario = rol;
        p.clave = QStringLiteral("x1");
        estacion.instalar(p);
        // The role's workstation is the one that made the installation.
        const QString claveSuper = QStringLiteral("conrol.01");
        const QString claveIPS = QStringLiteral("conrol.02");
        estacion.activar();
        guardarCopias(HashClave(claveSuper), HashClave(claveIPS));
        const QString concesion = QStringLiteral("GRANT SELECT, INSERT, UPDATE ON tblClavesIncorporadas TO ") + rol +
                                  u';';
        const QString concesionAutorizacion =
            QStringLiteral("GRANT SELECT, DELETE ON tblAutorizacionClaves TO ") + rol + u';';
        MensajesGuionados m;
        AlAbrirCaptura captura([](QDialog*) {});
        auto unaCritica = [&](const QString& comienzo, const QStringList& concesiones) {
            if (m.vistos().size() != 1)
                return QStringLiteral("mensajes: ") + m.textos().join(u'|');
            const MensajeVisto& v = m.vistos().first();
            if (v.icono != Icono::Critico || !v.texto.startsWith(comienzo) ||
                v.texto.contains(QStringLiteral("permission")) || v.texto.contains(QStringLiteral("denied")))
                return v.texto;
            for (const QString& g : {concesion, concesionAutorizacion})
                if (v.texto.contains(g) != concesiones.contains(g))
                    return v.texto;
            return QString();
        };

        QCOMPARE(arrancar(estacion), ResultadoArranque::SinBaseDatos);
        QCOMPARE(unaCritica(QStringLiteral("Esta versión de VAKELOR necesita en la base de datos las tablas "
                                           "tblClavesIncorporadas, tblAutorizacionClaves, que aún no existen, y el "
                                           "usuario ") +
                                rol +
                                QStringLiteral(" del servidor no tiene permiso para crear tablas (CREATE en el "
                                               "esquema public)."),
                            {concesion, concesionAutorizacion}),
                 QString());
        QVERIFY(m.textos().first().contains(QStringLiteral("GRANT CREATE ON SCHEMA public TO ") + rol + u';'));
        QVERIFY(m.textos().first().contains(QStringLiteral("dueño de la base de datos")));

        // The owner's workstation starts first and makes the tables.
        m.limpiar();
        QCOMPARE(arrancar(propia), ResultadoArranque::Listo);
        QVERIFY2(diceCerradas(m.textos()), qPrintable(m.textos().join(u'|')));

        const QString sinPermisos = QStringLiteral("El usuario ") + rol +
                                    QStringLiteral(" del servidor no tiene los permisos que esta versión de VAKELOR "
                                                   "necesita sobre ");
        m.limpiar();
        QCOMPARE(arrancar(estacion), ResultadoArranque::SinBaseDatos);
        QCOMPARE(unaCritica(sinPermisos + QStringLiteral("las tablas tblClavesIncorporadas, tblAutorizacionClaves."),
                            {concesion, concesionAutorizacion}),
                 QString());
        // Each table the role may not read is named until it may.
        QVERIFY(dueno.ejecutar(QStringLiteral("GRANT SELECT ON tblClavesIncorporadas TO ") + rol));
        m.limpiar();
        QCOMPARE(arrancar(estacion), ResultadoArranque::SinBaseDatos);
        QCOMPARE(unaCritica(sinPermisos + QStringLiteral("la tabla tblAutorizacionClaves."), {concesionAutorizacion}),
                 QString());
        // Read but not written: its copies cannot move in.
        QVERIFY(dueno.ejecutar(QStringLiteral("GRANT SELECT ON tblAutorizacionClaves TO ") + rol));
        m.limpiar();
        QCOMPARE(arrancar(estacion), ResultadoArranque::Cancelado);
        QCOMPARE(unaCritica(sinPermisos + QStringLiteral("la tabla tblClavesIncorporadas."), {concesion}), QString());

        // The GRANT the text names is what it takes; an authorization the database's
        // administrator gave meanwhile is used up by the copies moving in, which takes
        // the other GRANT.
        QVERIFY(autorizarFijarClaves(dueno));
        QVERIFY(dueno.ejecutar(concesion));
        m.limpiar();
        QCOMPARE(arrancar(estacion), ResultadoArranque::Cancelado);
        QCOMPARE(unaCritica(sinPermisos + QStringLiteral("la tabla tblAutorizacionClaves."), {concesionAutorizacion}),
                 QString());
        QCOMPARE(claveIncorporadaGuardada(kFilaSuperusuario, dueno), QString());
        QVERIFY(dueno.ejecutar(concesionAutorizacion));
        m.limpiar();
        QCOMPARE(arrancar(estacion), ResultadoArranque::Listo);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        QCOMPARE(autorizaciones(dueno), qint64(0));
        QCOMPARE(abren(nombreCuentaSuperusuario(), {claveSuper}, m), QList<bool>{true});
        QCOMPARE(abren(nombreCuentaInstitucion(), {claveIPS}, m), QList<bool>{true});
        QCOMPARE(captura.vistas, 0);
        // The role may read the authorization and use it up, but never write one.
        QVERIFY(!gConexion.ejecutar(QStringLiteral("INSERT INTO tblAutorizacionClaves (strAutorizadoPor) VALUES "
                                                   "('ROL')")));
        QCOMPARE(Err().numero, kErrorPermisoServidor);
        Err().limpiar();
        QCOMPARE(autorizaciones(dueno), qint64(0));
    }

    // Only an Argon2id hash read from the database opens an account; a row holding
    // anything else counts as no password, and the start says the account is closed.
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
        QCOMPARE(captura.vistas, 0);
        if (EsHashClave(guardada))
            QCOMPARE(m.textos(), QStringList());
        else
            QVERIFY2(m.textos().size() == 1 &&
                         m.textos().first().startsWith(QStringLiteral("La cuenta incorporada ") +
                                                       nombreCuentaSuperusuario() +
                                                       QStringLiteral(" está cerrada: la base de datos no tiene su "
                                                                      "contraseña.")),
                     qPrintable(m.textos().join(u'|')));
        QCOMPARE(ingresar(nombreCuentaSuperusuario(), QStringLiteral("clave.777"), m), abre);
        // The other account keeps its own.
        QVERIFY(ingresar(nombreCuentaInstitucion(), kClaveIPSPrueba, m));
    }
};

QTEST_MAIN(TstCuentasCompartidas)
#include "tst_cuentas_compartidas.moc"
