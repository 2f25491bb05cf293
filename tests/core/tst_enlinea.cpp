// The on-line guard (who else is working), the claim of an account's on-line flag,
// and the claim and the session's time-out held again when the server connection
// was lost and opened again.
#include "TextosPerdida.h"
#include "ArchivoMotor.h"
#include "Arranque.h"
#include "EnLinea.h"
#include "FixturasServicios.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "VentanasLote.h"

#include "Procesos.h"
#include "Relevo.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <latch>
#include <thread>

using namespace vk;
using namespace vk::prueba;

namespace {

// Accounts: ANA and O'NEIL at institution IPS1, LUIS at IPS2; `enLinea` lists
// who is flagged.
bool fixtureUsuarios(const QStringList& enLinea)
{
    if (!perfil(QStringLiteral("T01"), QStringLiteral("OPERADOR")))
        return false;
    const QList<std::pair<QString, QString>> cuentas = {{QStringLiteral("ANA"), QStringLiteral("IPS1")},
                                                        {QStringLiteral("O'NEIL"), QStringLiteral("IPS1")},
                                                        {QStringLiteral("LUIS"), QStringLiteral("IPS2")}};
    for (const auto& [nombre, ips] : cuentas)
        if (!usuario(nombre, QStringLiteral("T01"), ips, enLinea.contains(nombre)))
            return false;
    return true;
}

bool enLinea(const QString& nombre, Conexion& c = gConexion)
{
    return c.primeraFila(QStringLiteral("SELECT logEnLinea FROM Usuarios WHERE NombreUsuario = ?"), {nombre})
        ->logico(u"logEnLinea");
}

// Records a holder on an account's claim, as a login on some workstation leaves it.
bool fijarTitular(const QString& nombre, const QString& equipo, qint64 proceso, qint64 conexion = 0)
{
    return gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ?, strEquipoEnLinea = ?, "
                                             "intProcesoEnLinea = ?, intConexionEnLinea = ? WHERE NombreUsuario = ?"),
                              {true, equipo, proceso,
                               conexion > 0 ? QVariant(conexion) : QVariant(QMetaType::fromType<qint64>()), nombre});
}

// The id of a process of this workstation that has ended (started, ended and collected).
qint64 procesoTerminado()
{
    QProcess p;
    p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    if (!p.waitForStarted())
        return 0;
    const qint64 pid = p.processId();
    p.kill();
    p.waitForFinished();
    return pid;
}

qint64 conexionDe(Conexion& c) { return c.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

}  // namespace

class TstEnLinea : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { ReiniciarGlobales(); }
    void cleanup() { gConexion.cerrar(); }

    void hayUsuariosEnLinea_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("ambito");
        QTest::addColumn<bool>("hay");
        porMotor([](const QByteArray& m, char motor) {
            auto fila = [&](const char* n, const QStringList& marcados, const char* login, const char* ambito,
                            bool hay) {
                QTest::newRow(m + n) << motor << marcados << QString::fromUtf8(login) << QString::fromUtf8(ambito)
                                     << hay;
            };
            fila("nadie", {}, "ANA", "", false);
            fila("solo yo", {"ANA"}, "ANA", "", false);
            fila("yo y otro", {"ANA", "O'NEIL"}, "ANA", "", true);
            // A session that is not flagged (a built-in account) still sees the other one.
            fila("otro sin mi marca", {"LUIS"}, "SUPVTRQ92", "", true);
            fila("login en minusculas", {"ANA"}, "ana", "", false);
            fila("otro de otra institucion, ambito mio", {"ANA", "LUIS"}, "ANA", "IPS1", false);
            fila("otro de mi institucion, ambito mio", {"ANA", "O'NEIL"}, "ANA", "IPS1", true);
            fila("otro de otra institucion, todas", {"ANA", "LUIS"}, "ANA", "", true);
            fila("ambito con apostrofe", {"ANA", "LUIS"}, "ANA", "IPS'2", false);
        });
    }
    void hayUsuariosEnLinea()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QStringList, marcados);
        QFETCH(QString, login);
        QFETCH(QString, ambito);
        QFETCH(bool, hay);
        QVERIFY(fixtureUsuarios(marcados));
        gUsuario = login;
        bool ok = false;
        QCOMPARE(HayUsuariosEnLinea(ambito, &ok), hay);
        QVERIFY(ok);
    }

    // When the count cannot be made, the guard refuses and leaves the error.
    void hayUsuariosEnLineaFalla_data() { VK_DATOS_MOTORES(); }
    void hayUsuariosEnLineaFalla()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE Usuarios")));
        bool ok = true;
        QVERIFY(HayUsuariosEnLinea(QString(), &ok));
        QVERIFY(!ok);
        QVERIFY(Err().hay());
        Err().limpiar();
    }

    void mensajes()
    {
        MensajesGuionados msg;
        // The texts are the guard's; the window that refuses shows them.
        QCOMPARE(TextoUsuariosEnLinea(QStringLiteral("el proceso de Cierre de mes")),
                 QStringLiteral("En este momento no es conveniente realizar el proceso de Cierre de mes.\nPorque hay "
                                "mas usuarios en línea. Inténtelo mas tarde."));
        QVERIFY(msg.vistos().isEmpty());
        MensajeUsuariosEnLinea(QStringLiteral("el proceso de Cierre de mes"));
        QCOMPARE(msg.ultimo()->texto, QStringLiteral("En este momento no es conveniente realizar el proceso de Cierre "
                                                     "de mes.\nPorque hay mas usuarios en línea. Inténtelo mas tarde."));
        QCOMPARE(msg.ultimo()->icono, Icono::Critico);
        MensajeUsuariosEnLinea();
        QCOMPARE(msg.ultimo()->texto, QStringLiteral("En este momento no es conveniente realizar el proceso, \n"
                                                     "Porque hay varios usuarios en línea. Inténtelo mas tarde"));
        QCOMPARE(msg.ultimo()->icono, Icono::Critico);
        QCOMPARE(msg.ultimo()->titulo, tituloPrograma());
    }

    // Claim, refusal from a second workstation, release, claim again.
    void reclamarYLiberar_data() { VK_DATOS_MOTORES(); }
    void reclamarYLiberar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureUsuarios({}));
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("O'NEIL"), true), ResultadoEnLinea::Hecho);
        QVERIFY(enLinea(QStringLiteral("O'NEIL")));
        QVERIFY(!enLinea(QStringLiteral("ANA")));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("o'neil"), true, otra), ResultadoEnLinea::YaEnLinea);
        QCOMPARE(UsuariosEnLinea(QStringLiteral("O'NEIL"), false), ResultadoEnLinea::Hecho);
        QVERIFY(!enLinea(QStringLiteral("O'NEIL")));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("O'NEIL"), true, otra), ResultadoEnLinea::Hecho);
        QVERIFY(enLinea(QStringLiteral("O'NEIL"), otra));
        // An account that does not exist cannot be claimed.
        QCOMPARE(UsuariosEnLinea(QStringLiteral("NADIE"), true), ResultadoEnLinea::YaEnLinea);
        // A flag left NULL counts as off line.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = NULL WHERE NombreUsuario = ?"),
                                   {QStringLiteral("ANA")}));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true), ResultadoEnLinea::Hecho);
    }

    void reclamarFalla_data() { VK_DATOS_MOTORES(); }
    void reclamarFalla()
    {
        VK_ABRIR_MOTOR(bd);
        MensajesGuionados msg;
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE Usuarios")));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true), ResultadoEnLinea::Fallo);
        QVERIFY(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(UsuariosEnLinea)")));
    }

    // Only claims whose holder still runs keep others out; a dead holder's claim
    // is taken over, a live one's never.
    void titularDelReclamo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("titular");
        QTest::addColumn<bool>("vivo");
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "este programa") << motor << QStringLiteral("propio") << true;
            QTest::newRow(m + "proceso terminado de este equipo") << motor << QStringLiteral("terminado") << false;
            QTest::newRow(m + "sin titular (version anterior)") << motor << QStringLiteral("ninguno") << true;
            if (motor == kMotorEscritorio)
                QTest::newRow(m + "otro equipo") << motor << QStringLiteral("otro equipo") << true;
            else {
                QTest::newRow(m + "conexion abierta de otro equipo") << motor << QStringLiteral("conexion abierta")
                                                                     << true;
                QTest::newRow(m + "conexion cerrada de otro equipo") << motor << QStringLiteral("conexion cerrada")
                                                                     << false;
            }
        });
    }
    void titularDelReclamo()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, titular);
        QFETCH(bool, vivo);
        QVERIFY(fixtureUsuarios({}));
        Conexion otra;
        if (titular == QLatin1String("propio")) {
            QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true), ResultadoEnLinea::Hecho);
        } else if (titular == QLatin1String("terminado")) {
            const qint64 pid = procesoTerminado();
            QVERIFY(pid > 0);
            QVERIFY(!procesoEnEjecucion(pid));
            QVERIFY(fijarTitular(QStringLiteral("ANA"), identificadorEquipo(), pid));
        } else if (titular == QLatin1String("ninguno")) {
            QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ? WHERE NombreUsuario = ?"),
                                       {true, QStringLiteral("ANA")}));
        } else if (titular == QLatin1String("otro equipo")) {
            QVERIFY(fijarTitular(QStringLiteral("ANA"), QStringLiteral("OTRA-ESTACION"), 1));
        } else {
            QVERIFY(bd.abrirOtra(otra));
            QVERIFY(fijarTitular(QStringLiteral("ANA"), QStringLiteral("OTRA-ESTACION"), 1, conexionDe(otra)));
            if (titular == QLatin1String("conexion cerrada")) {
                const qint64 pid = conexionDe(otra);
                otra.cerrar();
                QTRY_COMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"),
                                               {pid})
                                 .toInt(),
                             0);
            }
        }
        bool ok = false;
        QCOMPARE(HayUsuariosEnLinea(QString(), gConexion, QStringLiteral("LUIS"), &ok), vivo);
        QVERIFY(ok);

        // Another workstation's login: refused while the holder runs, else it takes the claim over.
        Conexion estacion;
        QVERIFY(bd.abrirOtra(estacion));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true, estacion, false),
                 vivo ? ResultadoEnLinea::YaEnLinea : ResultadoEnLinea::Hecho);
        QVERIFY(enLinea(QStringLiteral("ANA")));
        if (!vivo) {
            const auto f = gConexion.primeraFila(QStringLiteral("SELECT strEquipoEnLinea, intProcesoEnLinea, "
                                                                "intConexionEnLinea FROM Usuarios WHERE "
                                                                "NombreUsuario = ?"),
                                                 {QStringLiteral("ANA")});
            QCOMPARE(f->texto(u"strEquipoEnLinea"), identificadorEquipo());
            QCOMPARE(f->entero(u"intProcesoEnLinea"), procesoActual());
            if (motor == kMotorServidor)
                QCOMPARE(f->entero(u"intConexionEnLinea"), conexionDe(estacion));
            else
                QVERIFY(f->esNulo(u"intConexionEnLinea"));
            // Now held by a live holder: nobody else gets it.
            QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true, gConexion, false), ResultadoEnLinea::YaEnLinea);
        }
    }

    // Giving back gives back only one's own claim.
    void soltarSoloElPropio_data() { VK_DATOS_MOTORES(); }
    void soltarSoloElPropio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureUsuarios({}));
        QVERIFY(fijarTitular(QStringLiteral("ANA"), QStringLiteral("OTRA-ESTACION"), 1));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), false), ResultadoEnLinea::Hecho);
        QVERIFY(enLinea(QStringLiteral("ANA")));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("LUIS"), true), ResultadoEnLinea::Hecho);
        QCOMPARE(UsuariosEnLinea(QStringLiteral("LUIS"), false), ResultadoEnLinea::Hecho);
        QVERIFY(!enLinea(QStringLiteral("LUIS")));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT strEquipoEnLinea, intProcesoEnLinea FROM Usuarios "
                                                            "WHERE NombreUsuario = ?"),
                                             {QStringLiteral("LUIS")});
        QVERIFY(f->esNulo(u"strEquipoEnLinea") && f->esNulo(u"intProcesoEnLinea"));
    }

    // Names are stored upper case: the typed name is folded by the program (ñ
    // too) and compared as stored, so a name differing only in case is another account.
    void nombreComoSeGuarda_data() { VK_DATOS_MOTORES(); }
    void nombreComoSeGuarda()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureUsuarios({}));
        QVERIFY(usuario(QStringLiteral("PEÑA"), QStringLiteral("T01"), QStringLiteral("IPS1"), false));
        QVERIFY(usuario(QStringLiteral("luis"), QStringLiteral("T01"), QStringLiteral("IPS1"), false));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("peña"), true), ResultadoEnLinea::Hecho);
        QVERIFY(enLinea(QStringLiteral("PEÑA")));
        QCOMPARE(UsuariosEnLinea(QStringLiteral("Luis"), true), ResultadoEnLinea::Hecho);
        QVERIFY(enLinea(QStringLiteral("LUIS")));
        QVERIFY(!enLinea(QStringLiteral("luis")));
        // The session "peña" is not counted as another user, LUIS is.
        gUsuario = QStringLiteral("peña");
        QCOMPARE(UsuariosEnLinea(QStringLiteral("LUIS"), false), ResultadoEnLinea::Hecho);
        bool ok = false;
        QVERIFY(!HayUsuariosEnLinea(QString(), &ok));
        QVERIFY(ok);
    }

    // Two workstations log the same account in at the same moment: exactly one
    // gets it, round after round.
    void dosEstacionesALaVez_data() { VK_DATOS_MOTORES(); }
    void dosEstacionesALaVez()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureUsuarios({}));
        const ParametrosConexion p = bd.parametros();
        for (int ronda = 0; ronda < 20; ++ronda) {
            QVERIFY(UsuariosEnLinea(QStringLiteral("ANA"), false) == ResultadoEnLinea::Hecho);
            std::atomic<int> hechos{0}, fallos{0};
            // Each workstation keeps its connection until both have tried: on the
            // server a claim whose connection has gone is free for the taking.
            std::latch listos(2), terminados(2);
            auto estacion = [&] {
                Conexion c;
                const bool abierta = c.abrir(p);
                listos.arrive_and_wait();
                if (!abierta) {
                    ++fallos;
                    terminados.count_down();
                    return;
                }
                switch (UsuariosEnLinea(QStringLiteral("ANA"), true, c, false)) {
                case ResultadoEnLinea::Hecho: ++hechos; break;
                case ResultadoEnLinea::YaEnLinea: break;
                case ResultadoEnLinea::Fallo: ++fallos; break;
                }
                terminados.arrive_and_wait();
                c.cerrar();
            };
            std::thread a(estacion), b(estacion);
            a.join();
            b.join();
            QCOMPARE(fallos.load(), 0);
            QCOMPARE(hechos.load(), 1);
            QVERIFY(enLinea(QStringLiteral("ANA")));
        }
    }

    // The server ended the session's connection while ANA was on line, with a long
    // job's "no limit" time-out in force. The connection opened again at the next
    // statement has the same time-out, and ANA's claim names the new connection at
    // once, so another workstation still finds ANA held. A claim given back
    // meanwhile is claimed again; one that another workstation took meanwhile is
    // that workstation's: the new connection is refused, the loss stands and the
    // claim is left alone.
    void sesionTrasReconexion_data()
    {
        QTest::addColumn<QString>("entretanto");
        QTest::newRow("sigue siendo propio") << QString();
        QTest::newRow("liberado") << QStringLiteral("liberado");
        QTest::newRow("tomado por otra estación") << QStringLiteral("tomado");
    }
    void sesionTrasReconexion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QString, entretanto);
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(fixtureUsuarios({}));
        gConexion.cerrar();
        guardarPerfilConexion(bd.parametros());
        QVERIFY2(AbrirBaseDatos(ConfiguracionMotor{kMotorServidor, bd.parametros().usuario, bd.parametros().clave}),
                 qPrintable(Err().descripcion));
        const auto alFinal = qScopeGuard([] { AmpliarTiempoEspera(60); });
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true), ResultadoEnLinea::Hecho);
        gUsuarioEnLinea = QStringLiteral("ANA");
        AmpliarTiempoEspera(0);
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        const qint64 antes = conexionDe(gConexion);
        QVERIFY(otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {antes}).toBool());
        const QString titular = QStringLiteral("UPDATE Usuarios SET logEnLinea = ?, strEquipoEnLinea = ?, "
                                               "intProcesoEnLinea = ?, intConexionEnLinea = ? WHERE NombreUsuario = ?");
        const QVariant nulo(QMetaType::fromType<qint64>());
        if (entretanto == QLatin1String("liberado"))
            QVERIFY(otra.ejecutar(titular, {false, QVariant(QMetaType::fromType<QString>()), nulo, nulo,
                                            QStringLiteral("ANA")}));
        if (entretanto == QLatin1String("tomado"))
            QVERIFY(otra.ejecutar(titular, {true, QStringLiteral("OTRA-ESTACION"), 4242, conexionDe(otra),
                                            QStringLiteral("ANA")}));

        MensajesGuionados m;
        bool ok = true;
        const qint64 despues = gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()"), {}, &ok).toLongLong();
        const auto reclamo = otra.primeraFila(QStringLiteral("SELECT logEnLinea, strEquipoEnLinea, intProcesoEnLinea, "
                                                             "intConexionEnLinea FROM Usuarios WHERE NombreUsuario = ?"),
                                              {QStringLiteral("ANA")});
        QVERIFY(reclamo);
        QVERIFY(reclamo->logico(u"logEnLinea"));
        if (entretanto == QLatin1String("tomado")) {
            QVERIFY(!ok);
            QCOMPARE(Err().descripcion, QStringLiteral("Mientras no había conexión con el servidor de base de datos, "
                                                       "otra persona ingresó con este usuario"));
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(Err().numero, kPerdidaSesionAjena);
            QVERIFY(gConexion.perdida());
            // Every routine of the action fails with it, and every action after it
            // (each box closed, each click): one box, and no new server connection.
            const quint64 sesion = gConexion.sesion();
            const quint64 hallazgos = gConexion.perdidasHalladas();
            Mostrar_Error(QStringLiteral("frmPrueba(Form_Load)"));
            for (int i = 0; i < 3; ++i) {
                gConexion.nuevaAccion();
                bool leida = true;
                gConexion.escalar(QStringLiteral("SELECT 1"), {}, &leida);
                QVERIFY(!leida);
                QCOMPARE(Err().numero, kPerdidaSesionAjena);
                Mostrar_Error(QStringLiteral("ModGeneral(CargarCombo)"));
            }
            QCOMPARE(gConexion.sesion(), sesion);
            QCOMPARE(gConexion.perdidasHalladas(), hallazgos);
            QCOMPARE(m.textos(),
                     QStringList{QStringLiteral(
                         "Mientras no había conexión con el servidor de base de datos, otra persona ingresó con este "
                         "usuario.\n\nVAKELOR ya no puede trabajar con la base de datos en esta sesión: cierre "
                         "VAKELOR. Podrá volver a ingresar con este usuario cuando esa persona salga de VAKELOR.")});
            QCOMPARE(reclamo->texto(u"strEquipoEnLinea"), QStringLiteral("OTRA-ESTACION"));
            QCOMPARE(reclamo->entero(u"intConexionEnLinea"), conexionDe(otra));
            return;
        }
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(despues != antes);
        QCOMPARE(reclamo->entero(u"intConexionEnLinea"), despues);
        QCOMPARE(reclamo->texto(u"strEquipoEnLinea"), identificadorEquipo());
        QCOMPARE(reclamo->entero(u"intProcesoEnLinea"), procesoActual());
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true, otra, false), ResultadoEnLinea::YaEnLinea);
        QCOMPARE(gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("0"));
        QVERIFY(m.vistos().isEmpty());
    }

    // A statement that opens the lost connection again and whose own answer is then
    // lost (a relay drops it) is told by what it is, not by what the program's hook
    // ran on the new connection before it. In a built-in account's session the hook
    // only reads: an INSERT sent with no transaction open may have been saved, and
    // was. In an ordinary session the hook claims the account on the new connection
    // (an UPDATE): that is not the user's, so a read after it says nothing of saving,
    // and in a save's routine nothing of the save was saved.
    void perdidaTrasReconexion_data()
    {
        QTest::addColumn<QString>("cuenta");  // "" for a built-in account's session
        QTest::addColumn<QString>("antes");   // run first, opening the connection again; "" for none
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QByteArray>("etiqueta");
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("guardadas");
        const QString insertar =
            QStringLiteral("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES ('999', 'PAIS DE PRUEBA')");
        const QString leer = QStringLiteral("SELECT n FROM generate_series(1, 3) n");
        QTest::newRow("cuenta incorporada, escritura") << QString() << QString() << insertar << QByteArray("INSERT 0 1")
                                                       << QStringLiteral("cmdGuardar_Click") << kPerdidaSinSaber
                                                       << kSinSaber << 1;
        QTest::newRow("sesión común, escritura") << QStringLiteral("ANA") << QString() << insertar
                                                 << QByteArray("INSERT 0 1") << QStringLiteral("cmdGuardar_Click")
                                                 << kPerdidaSinSaber << kSinSaber << 1;
        QTest::newRow("sesión común, lectura") << QStringLiteral("ANA") << QString() << leer << QByteArray("SELECT 3")
                                               << QStringLiteral("Form_Load") << kPerdidaSinTransaccion
                                               << kPerdida + kConsejo << 0;
        QTest::newRow("sesión común, lectura de un guardado tras otra lectura")
            << QStringLiteral("ANA") << QStringLiteral("SELECT 2") << leer << QByteArray("SELECT 3")
            << QStringLiteral("cmdGrabar_Click") << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo << 0;
    }
    void perdidaTrasReconexion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QString, cuenta);
        QFETCH(QString, antes);
        QFETCH(QString, sentencia);
        QFETCH(QByteArray, etiqueta);
        QFETCH(QString, rutina);
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QFETCH(int, guardadas);
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(fixtureUsuarios({}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblPaises WHERE strCodPais = '999'")));
        gConexion.cerrar();
        // The program's session, through a relay that can drop an answer.
        prueba::Relevo relevo(bd.parametros().servidor, quint16(bd.parametros().puerto));
        ParametrosConexion p = bd.parametros();
        p.puerto = relevo.puerto();
        guardarPerfilConexion(p);
        QVERIFY2(AbrirBaseDatos(ConfiguracionMotor{kMotorServidor, p.usuario, p.clave}), qPrintable(Err().descripcion));
        if (!cuenta.isEmpty()) {
            QCOMPARE(UsuariosEnLinea(cuenta, true), ResultadoEnLinea::Hecho);
            gUsuarioEnLinea = cuenta;
        }
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        const qint64 anterior = conexionDe(gConexion);
        QVERIFY(otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {anterior}).toBool());
        // The user's action begins.
        gConexion.nuevaAccion();
        const quint64 sesion = gConexion.sesion();
        MensajesGuionados m;
        if (!antes.isEmpty())
            QVERIFY2(gConexion.escalar(antes).isValid(), qPrintable(Err().descripcion));
        relevo.cortarTras(etiqueta);
        Err().limpiar();
        bool ok = false;
        if (sentencia.startsWith(QLatin1String("SELECT")))
            gConexion.escalar(sentencia, {}, &ok);
        else
            ok = gConexion.ejecutar(sentencia);
        QVERIFY(!ok);
        QVERIFY(relevo.cortado());
        QVERIFY(gConexion.sesion() != sesion);
        QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
        QCOMPARE(Err().numero, numero);
        Mostrar_Error(QStringLiteral("frmPrueba(%1)").arg(rutina));
        QCOMPARE(m.textos(), QStringList{texto});
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPaises WHERE strCodPais = '999'")).toInt(),
                 guardadas);
        // The hook did claim the account on the new connection.
        if (!cuenta.isEmpty())
            QVERIFY(otra.escalar(QStringLiteral("SELECT intConexionEnLinea FROM Usuarios WHERE NombreUsuario = ?"),
                                 {cuenta})
                        .toLongLong() != anterior);
    }
};

QTEST_MAIN(TstEnLinea)
#include "tst_enlinea.moc"
