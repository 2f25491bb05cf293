// The start of the program: engine file, data-source window, new database,
// environment row, main window; the second start; unreachable databases; the
// environment-capture and institution-data windows; a server that never answers,
// at start and in the data-source window.
#include "ArchivoMotor.h"
#include "Arranque.h"
#include "BaseDatosPrueba.h"
#include "Codificacion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "InstanciaUnica.h"
#include "LimiteArchivo.h"
#include "MensajesGuionados.h"
#include "Rutas.h"
#include "ServidorMudo.h"
#include "TrabajoLargo.h"
#include "VentanaConexion.h"
#include "VentanaPrueba.h"
#include "Version.h"
#include "frmCapturaEntorno.h"
#include "frmFuenteDatos.h"
#include "frmRegistro.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

using namespace vk;
using namespace vk::prueba;

namespace {

// Answers the program's windows as they open, in the order given: each step waits
// for a visible top-level window with that objectName and acts on it. A window of
// the program that no step expects is recorded and closed, so a wrong road shows as
// a failure instead of a hang.
class Guion : public QObject {
public:
    // The windows are found by polling every 10 ms. A timer also fires inside the nested event
    // loop of a modal window, which is what lets a step answer a dialog while the test is still
    // blocked in its call to Main().
    Guion()
    {
        connect(&reloj_, &QTimer::timeout, this, &Guion::revisar);
        reloj_.start(10);
    }
    // Only the first step waiting is compared with a window that appears. If the window of the
    // second step comes up first, it counts as unexpected and is closed, so the order of these
    // calls is part of the check.
    void cuando(const QString& ventana, std::function<void(QWidget*)> accion)
    {
        pasos_.append({ventana, std::move(accion)});
    }
    bool terminado() const { return pasos_.isEmpty(); }
    void parar() { reloj_.stop(); }
    const QStringList& vistas() const { return vistas_; }
    const QStringList& inesperadas() const { return inesperadas_; }

private:
    void revisar()
    {
        // An action can turn the event loop, for instance by a click that opens something, and the
        // timer then fires again inside it. The flag makes that inner call return, so no other
        // step starts before the current one has finished.
        if (ocupado_)
            return;
        ocupado_ = true;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only names that start with "frm" are taken. The connection waiting window, named
            // VentanaConexion, is left alone here and is handled by verEspera.
            if (!w->isVisible() || atendidas_.contains(w) || !w->objectName().startsWith(QLatin1String("frm")))
                continue;
            // The window is noted before its action runs, so one that stays open after its step is
            // not taken again at the next tick and closed as unexpected.
            atendidas_.append(w);
            if (!pasos_.isEmpty() && w->objectName() == pasos_.first().ventana) {
                // The step is copied out and removed before it runs. The action may then add
                // further steps without disturbing the one being executed.
                const Paso p = pasos_.takeFirst();
                vistas_.append(p.ventana);
                p.accion(w);
            } else {
                inesperadas_.append(w->objectName());
                // A dialog is rejected, so the code that waits for it gets the answer of a user
                // who cancelled; any other window is just closed.
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
            // One window for each tick: the action may have destroyed others, and the list being
            // walked holds plain pointers taken before it ran.
            break;
        }
        ocupado_ = false;
    }
    struct Paso {
        QString ventana;
        std::function<void(QWidget*)> accion;
    };
    QList<Paso> pasos_;
    // A QPointer turns null when its window is destroyed. With plain pointers, a later window
    // created at the same address would be taken for one already attended and never answered.
    QList<QPointer<QWidget>> atendidas_;
    QStringList vistas_;
    QStringList inesperadas_;
    QTimer reloj_;
    bool ocupado_ = false;
};

// A PostgreSQL database of its own for a start test, dropped at the end.
class BaseServidorVacia {
public:
    // The process number in the name keeps two test runs on one server apart, and the suffix does
    // the same for two tests of one run. The work is done from the "postgres" database because a
    // database cannot be created or dropped from a session inside itself. If any step fails,
    // lista_ stays false, and the test has to check lista() before going on.
    explicit BaseServidorVacia(const QString& sufijo)
    {
        nombre_ = QStringLiteral("vk_arranque_%1_%2").arg(QCoreApplication::applicationPid()).arg(sufijo);
        ParametrosConexion p = parametrosServidorPrueba();
        p.baseDatos = QStringLiteral("postgres");
        if (admin_.abrir(p)) {
            // FORCE ends sessions that are still connected to the database; without it PostgreSQL
            // refuses to drop one that is in use.
            admin_.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre_ + QStringLiteral(" WITH (FORCE)"));
            // template0 is needed to choose the encoding freely: PostgreSQL refuses an encoding
            // that differs from that of template1, its usual template.
            lista_ = admin_.ejecutar(QStringLiteral("CREATE DATABASE ") + nombre_ +
                                     QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
        }
    }
    // The program's own connection is closed first, as it may still be inside the database that is
    // about to go. When the administrative connection never opened, nothing was created and
    // nothing is dropped.
    ~BaseServidorVacia()
    {
        gConexion.cerrar();
        if (admin_.abierta())
            admin_.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre_ + QStringLiteral(" WITH (FORCE)"));
    }
    bool lista() const { return lista_; }
    const QString& nombre() const { return nombre_; }

private:
    Conexion admin_;
    QString nombre_;
    bool lista_ = false;
};

// True when no group or other bit is set and the owner can both read and write: 0600 passes, 0640
// does not. The owner's execute bit is not looked at.
bool soloDueno(const QString& ruta)
{
    const QFileDevice::Permissions p = QFileInfo(ruta).permissions();
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & otros) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

void escribirArchivo(const QString& ruta, const QByteArray& contenido)
{
    // The folder of the file may not exist yet in a fresh data folder, so it is made first.
    // Opening for writing empties an existing file, so contenido is all it holds afterwards.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenido);
}

// The head of the box of an engine that could not be opened: the causes of that
// engine alone, numbered from 1, then the detail.
QString causasEsperadas(char motor)
{
    // Two causes for the desktop engine, three for the server. The numbering is part of the texts,
    // so a cause that is added or moved needs its number changed by hand.
    const QStringList escritorio = {
        QStringLiteral("1. El archivo de la base de datos no existe o fue movido a otra carpeta."),
        QStringLiteral("2. El archivo de la base de datos está dañado o no es una base de datos de VAKELOR.")};
    const QStringList servidor = {
        QStringLiteral("1. No hay comunicación con el servidor de base de datos (el equipo está apagado, la red no "
                       "responde o el servicio está detenido)."),
        QStringLiteral("2. El servidor de base de datos rechazó el usuario o la contraseña."),
        QStringLiteral("3. La base de datos no existe en el servidor y el usuario no tiene permiso para crearla.")};
    // The text ends at the opening bracket because what follows is the driver's own wording, which
    // varies. Callers therefore compare it with startsWith and not for equality.
    return QStringLiteral("No fue posible abrir la base de datos de VAKELOR.\n\nLas causas posibles son:\n") +
           (motor == kMotorServidor ? servidor : escritorio).join(u'\n') + QStringLiteral("\n\n[ ");
}

// The window that waits for the server, when one is up.
QDialog* ventanaConexion(bool visible = true)
{
    // With visible = false a hidden window is found too. The tests use that after an attempt: a
    // null result then means that the window no longer exists, not merely that it is out of sight.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("VentanaConexion") && (w->isVisible() || !visible))
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// What a test saw of the waiting window while the attempt went on.
struct VistaEspera {
    // Both texts stay empty unless the window was still up when the chosen delay had passed. The
    // long-job case uses that to show that no window appeared, while the others check the texts so
    // that two untouched counters of -1 cannot pass as equal.
    QString servidor, espera;
    int latidos = -1;        // how often a timer of the program had fired when the window was first seen
    int latidosAlFinal = -1;  // and at the wait's last turn
    int vueltas = 0;
    bool hecho = false;
    QElapsedTimer reloj;
};

// Looks at the waiting window at each turn of the wait and, `alCabo` ms after this
// call, leaves it the way given: "Cancelar" clicked, Escape, the window closed, or
// left as it is ("nada"); `alMirar` runs then too. Until the test's cleanup.
void verEspera(VistaEspera& vista, const int& latidos, const QString& salida, int alCabo = 1000,
               std::function<void()> alMirar = {})
{
    // The clock starts here and not when the window appears, so the call belongs right before the
    // attempt. vista and latidos are kept by reference and must live through the whole wait.
    vista.reloj.start();
    observarEsperaSentencia([&vista, &latidos, salida, alCabo, alMirar](VentanaConexion* v) {
        ++vista.vueltas;
        // Stored at every turn, so it ends up with the count at the last one. Together with the
        // count of the first turn it shows whether a timer of the program fired in between: equal
        // numbers mean that none did.
        vista.latidosAlFinal = latidos;
        if (vista.latidos < 0)
            vista.latidos = latidos;
        // Before the delay has passed, a turn is only counted. After the exit has been tried once,
        // hecho keeps later turns from clicking again.
        if (vista.hecho || vista.reloj.elapsed() < alCabo)
            return;
        vista.hecho = true;
        // The texts are read before the window is left, since the exit ends the attempt and the
        // window goes with it.
        vista.servidor = v->findChild<QLabel*>(QStringLiteral("lblServidor"))->text();
        vista.espera = v->findChild<QLabel*>(QStringLiteral("lblEspera"))->text();
        if (alMirar)
            alMirar();
        // "nada" matches none of these branches, so the wait goes on until the connection's own
        // time-out ends it.
        if (salida == QLatin1String("Cancelar"))
            QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        else if (salida == QLatin1String("Escape"))
            QTest::keyClick(v, Qt::Key_Escape);
        else if (salida == QLatin1String("cerrar"))
            v->close();
    });
}

// The accented letters and the apostrophe show that the name survives the way through the window,
// the statement and the database, on both engines. An apostrophe pasted into SQL instead of bound
// would end the text early.
const QString kInstitucion = QStringLiteral("E.S.E. HOSPITAL SAN JOSÉ D'ALEMÁN");

// What the main window saw of the shared state while the program was running.
struct Estado {
    QString titulo, motor, institucion, fechaBD, carpetaReportes, codPais, cadena;
};

// This has to be called while the main window is up: Main() clears the globals when it ends, so a
// test that looked afterwards would find them empty. The values are listed in the order of the
// members of Estado.
Estado leerEstado(QWidget* principal)
{
    return {principal->windowTitle(), gMotorBD, gNomInstitucion, gFechaBD, gCarpetaReportes, gCodPais,
            gCadenaConexion};
}

}  // namespace

// Most tests run the real Main() or Arrancar() in this process and answer it from timers and
// scripted messages. The start reads its files from a data folder and keeps its state in globals,
// so every data row begins with a new folder and cleared globals; otherwise one row's engine file
// would decide how the next one starts.
class TstArranque : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> datos_;

private slots:
    void init()
    {
        // Each start gets a data folder of its own: no engine file, no database.
        datos_ = std::make_unique<QTemporaryDir>();
        // The variable is set before anything in the test asks for a path, so the engine file, the
        // settings and the desktop database all fall inside this folder. Assigning the new folder
        // above removed the previous one with its contents.
        qputenv("VAKELOR_DATA_DIR", datos_->path().toUtf8());
        gConexion.cerrar();
        ReiniciarGlobales();
        Err().limpiar();
    }
    void cleanup()
    {
        // The observer holds references to variables of the test that has just ended, so it has to
        // go before another wait can call it.
        observarEsperaSentencia({});
        gConexion.cerrar();
        ReiniciarGlobales();
    }

    // ------------------------------------------------------------ first and second start

    void primerArranque_data()
    {
        QTest::addColumn<char>("motor");
        QTest::newRow("escritorio") << kMotorEscritorio;
        QTest::newRow("servidor") << kMotorServidor;
    }
    void primerArranque()
    {
        QFETCH(char, motor);
        const bool servidor = motor == kMotorServidor;
        if (servidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        // Filled for the server engine only. It is declared before the scripts and the hook's
        // guard, so it is destroyed after them, and the database is dropped when nothing of the
        // start is left running.
        std::optional<BaseServidorVacia> base;
        if (servidor) {
            base.emplace(QStringLiteral("primero"));
            QVERIFY(base->lista());
        }
        const ParametrosConexion pg = parametrosServidorPrueba();

        // The parts above this one add their data to the new database, once.
        int preparadas = 0;
        bool conEsquema = false;
        // The hook records whether tblEntornoSis is already there, which shows that it runs after
        // the tables are made. Its counter is checked after the second start and must still be 1,
        // as opening an existing database is no occasion to prepare it.
        establecerPreparacionBaseNueva([&](Conexion& c) {
            ++preparadas;
            conEsquema = c.existeTabla(QStringLiteral("tblEntornoSis"));
            return true;
        });
        // The guard takes the hook off also when a failed check leaves the function early. The
        // hook refers to local variables, and a later test that creates a database would otherwise
        // call it after they are gone.
        struct Quitar {
            ~Quitar() { establecerPreparacionBaseNueva(nullptr); }
        } quitar;

        MensajesGuionados mensajes;
        mensajes.responder(Respuesta::Si);  // create the new database (file, or tables in the empty server database)
        QString archivoPropuesto;
        Estado estado;
        Guion guion;
        // The proposed file is read before anything is changed in the window. For the desktop
        // engine the proposal is accepted as it stands, so that row also shows that the default
        // can be used without typing.
        guion.cuando(QStringLiteral("frmFuenteDatos"), [&](QWidget* w) {
            archivoPropuesto = control<QLineEdit>(w, QStringLiteral("txtArchivo"))->text();
            if (servidor) {
                control<QRadioButton>(w, QStringLiteral("optServidor"))->setChecked(true);
                escribir(control<QLineEdit>(w, QStringLiteral("txtServidor")), pg.servidor);
                control<QSpinBox>(w, QStringLiteral("txtPuerto"))->setValue(pg.puerto);
                escribir(control<QLineEdit>(w, QStringLiteral("txtBaseDatos")), base->nombre());
                escribir(control<QLineEdit>(w, QStringLiteral("txtUsuario")), pg.usuario);
                escribir(control<QLineEdit>(w, QStringLiteral("txtClave")), pg.clave);
            }
            clic(control<QPushButton>(w, QStringLiteral("cmdAceptar")));
        });
        guion.cuando(QStringLiteral("frmCapturaEntorno"), [&](QWidget* w) {
            escribir(control<QLineEdit>(w, QStringLiteral("txtNomInst")), kInstitucion);
            clic(control<QPushButton>(w, QStringLiteral("cmdAceptar")));
        });
        guion.cuando(QStringLiteral("frmMain"), [&](QWidget* w) {
            estado = leerEstado(w);
            w->close();
        });
        // The three windows are answered from inside this call, which returns when the main window
        // closes. The order in vistas() is thus the order in which the program opened them.
        QCOMPARE(Main(), 0);
        QCOMPARE(guion.vistas(), QStringList({"frmFuenteDatos", "frmCapturaEntorno", "frmMain"}));
        QVERIFY2(guion.inesperadas().isEmpty(), qPrintable(guion.inesperadas().join(u',')));
        QVERIFY2(mensajes.sinRespuesta().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
        QCOMPARE(mensajes.respuestasPendientes(), 0);

        // The proposed desktop file is the data folder's; the engine file says the engine, owner-only.
        QCOMPARE(QDir::fromNativeSeparators(archivoPropuesto), rutaBaseDatosPredeterminada());
        QVERIFY(soloDueno(rutaArchivoMotor()));
        const auto leido = leerArchivoMotor();
        QVERIFY(leido.has_value());
        QCOMPARE(leido->motor, motor);
        if (servidor) {
            QCOMPARE(leido->usuario, pg.usuario);
            // The connection string shown to the rest of the program names the database but must
            // not have a "pwd" key, so the password is not passed around with it.
            QVERIFY(estado.cadena.contains(base->nombre()));
            QVERIFY(!estado.cadena.contains(QLatin1String("pwd")));
        } else {
            QVERIFY(QFileInfo(rutaBaseDatosPredeterminada()).isFile());
        }
        QCOMPARE(estado.titulo, QStringLiteral("VAKELOR"));
        QCOMPARE(estado.motor, QString(QChar::fromLatin1(motor)));
        QCOMPARE(estado.institucion, kInstitucion);
        QCOMPARE(estado.fechaBD, QString::fromLatin1(kFechaVersion));
        QCOMPARE(estado.carpetaReportes, servidor ? QStringLiteral("Reportes_SQL") : QStringLiteral("Reportes"));
        // The session's state is cleared at exit.
        QVERIFY(gMotorBD.isEmpty() && gNomInstitucion.isEmpty() && !gConexion.abierta());

        // The next start goes straight to the main window.
        guion.parar();
        mensajes.limpiar();
        Estado segundo;
        Guion otra;
        otra.cuando(QStringLiteral("frmMain"), [&](QWidget* w) {
            segundo = leerEstado(w);
            w->close();
        });
        QCOMPARE(Main(), 0);
        QVERIFY2(otra.inesperadas().isEmpty(), qPrintable(otra.inesperadas().join(u',')));
        QCOMPARE(otra.vistas(), QStringList({"frmMain"}));
        // The reply list was emptied above, and no message at all may appear: an existing database
        // has to open without a question.
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
        QCOMPARE(segundo.institucion, kInstitucion);
        QCOMPARE(segundo.motor, QString(QChar::fromLatin1(motor)));
        QCOMPARE(preparadas, 1);
        QVERIFY(conEsquema);
    }

    // ------------------------------------------------------------ engine file missing or damaged

    void archivoMotorDanado_data()
    {
        // An empty content stands for no file at all, since the test writes one only when there is
        // something to write. The others are files that exist but are not accepted: the engine
        // letter without its quotes, an unknown letter, and a server engine with no login after
        // it.
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("no existe") << QByteArray();
        QTest::newRow("sin comillas") << QByteArray("A\r\n");
        QTest::newRow("motor desconocido") << QByteArray("\"X\"\r\n");
        QTest::newRow("servidor sin usuario") << QByteArray("\"S\"\r\n");
    }
    void archivoMotorDanado()
    {
        QFETCH(QByteArray, contenido);
        if (!contenido.isEmpty())
            escribirArchivo(rutaArchivoMotor(), contenido);
        // Even with a database in its usual place, a damaged engine file asks again.
        QVERIFY(crearBaseDatosPrueba());
        MensajesGuionados mensajes;
        Guion guion;
        // Arrancar() is called here instead of Main() because its result says why the start
        // stopped: leaving the window must give Cancelado.
        guion.cuando(QStringLiteral("frmFuenteDatos"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        QCOMPARE(Arrancar(), ResultadoArranque::Cancelado);
        QCOMPARE(guion.vistas(), QStringList({"frmFuenteDatos"}));
        QVERIFY(!gConexion.abierta());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // ------------------------------------------------------------ database that cannot be opened

    void baseInalcanzable_data()
    {
        QTest::addColumn<QByteArray>("motorBD");
        QTest::addColumn<QString>("caso");
        QTest::newRow("archivo movido") << QByteArray("\"A\"") << QStringLiteral("movido");
        QTest::newRow("archivo dañado") << QByteArray("\"A\"") << QStringLiteral("dañado");
        QTest::newRow("otra base de datos") << QByteArray("\"A\"") << QStringLiteral("ajena");
        QTest::newRow("servidor apagado") << QByteArray("\"S,tb,y\"") << QStringLiteral("apagado");
    }
    void baseInalcanzable()
    {
        QFETCH(QByteArray, motorBD);
        QFETCH(QString, caso);
        // The content starts with a quotation mark, so motorBD.at(1) further down is the engine
        // letter: 'A' for the desktop, 'S' for the server. It selects the list of causes that the
        // message must show.
        escribirArchivo(rutaArchivoMotor(), motorBD);
        // The sentence has 29 characters, so the file gets 5800 bytes: neither empty nor short,
        // and plainly no database. The same bytes are compared at the end of the test.
        const QByteArray basura = QByteArray("esto no es una base de datos ").repeated(200);
        // The profile points into a folder that is not there. The start must report this and must
        // not make a new, empty database at that path, which would hide the user's real one.
        if (caso == QLatin1String("movido")) {
            ParametrosConexion p;
            p.archivo = unirRuta(datos_->path(), QStringLiteral("otra/Vakelor.db"));
            guardarPerfilConexion(p);
        } else if (caso == QLatin1String("dañado")) {
            escribirArchivo(rutaBaseDatosPredeterminada(), basura);
        } else if (caso == QLatin1String("ajena")) {
            // The file is a valid database with one table of someone else. It opens without an
            // error, so the start has to look at its contents to refuse it.
            Conexion c;
            ParametrosConexion p;
            p.archivo = rutaBaseDatosPredeterminada();
            QVERIFY(c.abrir(p));
            QVERIFY(c.ejecutar(QStringLiteral("CREATE TABLE otra (x INTEGER)")));
        } else {
            ParametrosConexion p;
            p.motor = kMotorServidor;
            p.servidor = QStringLiteral("127.0.0.1");
            p.puerto = 1;  // nothing listens there
            guardarPerfilConexion(p);
        }
        MensajesGuionados mensajes;
        Guion guion;
        // The script has no steps, so any window of the program would be recorded as unexpected. A
        // database that is known but cannot be opened ends the start with 1 after one message,
        // without going to the data-source window.
        QCOMPARE(Main(), 1);
        QVERIFY2(guion.inesperadas().isEmpty(), qPrintable(guion.inesperadas().join(u',')));
        QCOMPARE(mensajes.vistos().size(), 1);
        const MensajeVisto& m = mensajes.vistos().first();
        QCOMPARE(m.icono, Icono::Critico);
        QCOMPARE(m.titulo, QStringLiteral("VAKELOR"));
        // Only the causes that fit the engine of the engine file.
        QVERIFY2(m.texto.startsWith(causasEsperadas(motorBD.at(1))), qPrintable(m.texto));
        // The message ends by telling the user which file to delete in order to be asked for the
        // database again. The path is compared whole, so it has to be the engine file of this data
        // folder.
        QVERIFY2(m.texto.endsWith(QStringLiteral("elimine el archivo ") + rutaArchivoMotor() +
                                  QStringLiteral(" y vuelva a iniciar VAKELOR.")),
                 qPrintable(m.texto));
        // Nothing was created or overwritten in the attempt.
        if (caso == QLatin1String("movido"))
            QVERIFY(!QFileInfo::exists(unirRuta(datos_->path(), QStringLiteral("otra/Vakelor.db"))));
        if (caso == QLatin1String("dañado")) {
            QFile f(rutaBaseDatosPredeterminada());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), basura);
        }
    }

    // ------------------------------------------------------------ a server database that does not exist

    void baseInexistenteReconocida_data()
    {
        // The server words its errors in its own language, so the English and the Spanish text are
        // both recognised, as is 3D000, PostgreSQL's code for a database that does not exist. A
        // wrong password or a refused connection must not match, or the program would offer to
        // create a database that may well exist.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inexistente");
        QTest::newRow("servidor en ingles")
            << QStringLiteral("connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  database \"vk\" does "
                              "not exist QPSQL: Unable to connect")
            << true;
        QTest::newRow("servidor en espanol") << QStringLiteral("FATAL:  no existe la base de datos «vk»") << true;
        QTest::newRow("codigo") << QStringLiteral("3D000: la base no está") << true;
        QTest::newRow("clave errada") << QStringLiteral("FATAL:  password authentication failed for user \"x\"")
                                      << false;
        QTest::newRow("servidor apagado") << QStringLiteral("could not connect to server: Connection refused") << false;
    }
    void baseInexistenteReconocida()
    {
        QFETCH(QString, texto);
        QFETCH(bool, inexistente);
        ErrorActual e;
        // The error class is the general one in every row, so the answer can come only from the
        // text.
        e.fijar(ClaseError::Otro, texto);
        QCOMPARE(esBaseDatosInexistente(e), inexistente);
    }

    void nombreCreable_data()
    {
        // The name is placed in a CREATE DATABASE statement, where it cannot be bound as a value,
        // so only unaccented letters, digits and the underscore are let through. The limit is
        // PostgreSQL's 63 bytes for a name: a longer one would be cut, and the database created
        // would not have the name that was asked for. The last two rows stand on either side of
        // that limit.
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("creable");
        QTest::newRow("simple") << QStringLiteral("vakelor") << true;
        QTest::newRow("mayusculas y digitos") << QStringLiteral("Vakelor_2026") << true;
        QTest::newRow("comilla") << QStringLiteral("vk\"; DROP DATABASE postgres; --") << false;
        QTest::newRow("guion") << QStringLiteral("vk-prueba") << false;
        QTest::newRow("espacio") << QStringLiteral("vk prueba") << false;
        QTest::newRow("acento") << QStringLiteral("vacunación") << false;
        QTest::newRow("vacio") << QString() << false;
        QTest::newRow("63") << QString(63, u'v') << true;
        QTest::newRow("64") << QString(64, u'v') << false;
    }
    void nombreCreable()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, creable);
        QCOMPARE(nombreBaseDatosCreable(nombre), creable);
    }

    // The engine file names a server database that does not exist: offered as a
    // new one (Yes creates it with its tables, No ends the program), or, when the
    // login may not create databases, told in Spanish with the causes.
    void servidorSinLaBase_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("se crea") << QStringLiteral("si");
        QTest::newRow("no se quiere") << QStringLiteral("no");
        QTest::newRow("usuario sin permiso") << QStringLiteral("sin permiso");
    }
    void servidorSinLaBase()
    {
        QFETCH(QString, caso);
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        const QString nombre = QStringLiteral("vk_nueva_%1").arg(QCoreApplication::applicationPid());
        const QString rol = QStringLiteral("vk_sin_permiso_%1").arg(QCoreApplication::applicationPid());
        Conexion admin;
        ParametrosConexion pa = parametrosServidorPrueba();
        pa.baseDatos = QStringLiteral("postgres");
        QVERIFY(admin.abrir(pa));
        admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre + QStringLiteral(" WITH (FORCE)"));
        // Cleans up at every exit, also after a failed check. The program's connection is closed
        // first, then the database is dropped, and the role last, because PostgreSQL does not drop
        // a role that still owns a database. The struct is declared after admin and so is
        // destroyed before it, while the connection is still usable.
        struct Limpiar {
            Conexion& admin;
            QString nombre, rol;
            ~Limpiar()
            {
                gConexion.cerrar();
                admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre + QStringLiteral(" WITH (FORCE)"));
                admin.ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
            }
        } limpiar{admin, nombre, rol};

        ParametrosConexion p = parametrosServidorPrueba();
        p.baseDatos = nombre;
        ConfiguracionMotor c{kMotorServidor, p.usuario, p.clave};
        if (caso == QLatin1String("sin permiso")) {
            QVERIFY(admin.ejecutar(QStringLiteral("DROP ROLE IF EXISTS ") + rol));
            // A role made with LOGIN alone does not have the right to create databases, so the
            // server accepts the login and refuses the creation.
            QVERIFY(admin.ejecutar(QStringLiteral("CREATE ROLE ") + rol + QStringLiteral(" LOGIN PASSWORD 'x1'")));
            c.usuario = rol;
            c.clave = QStringLiteral("x1");
        }
        // The connection data is split in two: the profile in the settings gives the server, the
        // port and the database, and the engine file gives the engine with its login. Both have to
        // be written for the start to reach the server.
        guardarPerfilConexion(p);
        QVERIFY(escribirArchivoMotor(c));

        MensajesGuionados mensajes;
        Guion guion;
        // The whole question is compared, so it must name this database and this server. The same
        // text is expected whether the answer is Yes or No.
        const QString pregunta = QStringLiteral("No existe la base de datos ") + nombre +
                                 QStringLiteral(" en el servidor ") + p.servidor +
                                 QStringLiteral(".\n¿ Desea crear una base de datos nueva de VAKELOR ?");
        if (caso == QLatin1String("si")) {
            mensajes.responder(Respuesta::Si);
            // There is no step for frmFuenteDatos: the missing database is offered directly, with
            // the connection data already on file, and the next window is the one for the new
            // environment row.
            guion.cuando(QStringLiteral("frmCapturaEntorno"), [&](QWidget* w) {
                escribir(control<QLineEdit>(w, QStringLiteral("txtNomInst")), kInstitucion);
                clic(control<QPushButton>(w, QStringLiteral("cmdAceptar")));
            });
            guion.cuando(QStringLiteral("frmMain"), [&](QWidget* w) { w->close(); });
            QCOMPARE(Main(), 0);
            QCOMPARE(guion.vistas(), QStringList({"frmCapturaEntorno", "frmMain"}));
            QCOMPARE(mensajes.textos(), QStringList{pregunta});
            QCOMPARE(mensajes.ultimo()->botones, Botones::SiNo);
            // The new database has the program's tables and its environment row.
            Conexion nueva;
            // A separate connection, opened after the program has ended, looks at the database, so
            // what it finds was really saved and was not just visible to the session that wrote
            // it.
            QVERIFY(nueva.abrir(p));
            QCOMPARE(nueva.escalar(QStringLiteral("SELECT strNomInst FROM tblEntornoSis")).toString(), kInstitucion);
            nueva.cerrar();
        } else if (caso == QLatin1String("no")) {
            mensajes.responder(Respuesta::No);
            // Declining is a choice of the user and no failure, so the program ends with 0; the
            // row without permission ends with 1.
            QCOMPARE(Main(), 0);
            QCOMPARE(mensajes.textos(), QStringList{pregunta});
            QVERIFY(guion.vistas().isEmpty());
            QVERIFY(admin.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {nombre})
                        .toInt() == 0);
        } else {
            QCOMPARE(Main(), 1);
            QCOMPARE(mensajes.vistos().size(), 1);
            const MensajeVisto& m = mensajes.vistos().first();
            QCOMPARE(m.icono, Icono::Critico);
            // The server's causes alone, this one among them as its third.
            QVERIFY2(m.texto.startsWith(causasEsperadas(kMotorServidor)), qPrintable(m.texto));
            QVERIFY(m.texto.contains(QStringLiteral("\n3. La base de datos no existe en el servidor")));
            // The driver's words only as the detail between brackets.
            QVERIFY2(m.texto.contains(QStringLiteral("[ ")) && m.texto.contains(nombre), qPrintable(m.texto));
            QVERIFY(admin.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {nombre})
                        .toInt() == 0);
        }
    }

    // The data-source window offers a new server database as it offers a new file,
    // and tells any other connection failure in Spanish.
    void fuenteDatosServidorNuevo_data()
    {
        QTest::addColumn<bool>("existeServidor");
        QTest::newRow("base que no existe") << true;
        QTest::newRow("servidor apagado") << false;
    }
    void fuenteDatosServidorNuevo()
    {
        QFETCH(bool, existeServidor);
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        const QString nombre = QStringLiteral("vk_fuente_%1").arg(QCoreApplication::applicationPid());
        Conexion admin;
        ParametrosConexion pa = parametrosServidorPrueba();
        pa.baseDatos = QStringLiteral("postgres");
        QVERIFY(admin.abrir(pa));
        admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre + QStringLiteral(" WITH (FORCE)"));
        const ParametrosConexion pg = parametrosServidorPrueba();
        MensajesGuionados mensajes;
        // The reply is prepared for both rows, but only the missing database asks a question. With
        // the server unreachable the single message is an error.
        mensajes.responder(Respuesta::Si);
        frmFuenteDatos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        control<QRadioButton>(&w, QStringLiteral("optServidor"))->setChecked(true);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtServidor")), pg.servidor);
        // Port 1 makes the connection fail before the server can say anything about the database,
        // so the two rows differ in this value alone.
        control<QSpinBox>(&w, QStringLiteral("txtPuerto"))->setValue(existeServidor ? pg.puerto : 1);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtBaseDatos")), nombre);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtUsuario")), pg.usuario);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtClave")), pg.clave);
        // The window is shown and not executed as a modal dialog, and the whole attempt runs
        // inside the click. When the click returns, the message has been answered and the window
        // has its result.
        clic(control<QPushButton>(&w, QStringLiteral("cmdAceptar")));
        if (existeServidor) {
            QCOMPARE(mensajes.vistos().size(), 1);
            QCOMPARE(mensajes.ultimo()->icono, Icono::Pregunta);
            QCOMPARE(w.result(), int(QDialog::Accepted));
            ParametrosConexion p = pg;
            p.baseDatos = nombre;
            Conexion nueva;
            QVERIFY(nueva.abrir(p));
            QVERIFY(nueva.existeTabla(QStringLiteral("tblEntornoSis")));
            nueva.cerrar();
            QVERIFY(admin.ejecutar(QStringLiteral("DROP DATABASE ") + nombre + QStringLiteral(" WITH (FORCE)")));
        } else {
            QCOMPARE(mensajes.vistos().size(), 1);
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            QVERIFY2(mensajes.ultimo()->texto.startsWith(causasEsperadas(kMotorServidor)),
                     qPrintable(mensajes.ultimo()->texto));
            // At the start the same failure tells the user to delete the engine file. Here the
            // advice would be pointless, because the window is still open and the data can be
            // corrected in it.
            QVERIFY(!mensajes.ultimo()->texto.contains(rutaArchivoMotor()));
            QVERIFY(w.isVisible());
        }
    }

    // ------------------------------------------------------------ a server that never answers

    // The data-source window connects to a server that takes the connection and
    // never answers: a window names the server and the database, every window stays
    // painted while none of the program's code runs (a timer of its own fires only
    // once the attempt has ended), this window's buttons start nothing more, and the
    // waiting window's Cancelar (its Escape, its closing) ends the attempt at once,
    // far under the 60 s time-out, with nothing said, written or left behind: the
    // window stays for another try. Aceptar clicked, or Enter in the password.
    void fuenteDatosServidorSinRespuesta_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<QString>("salida");
        // Two ways of starting the attempt by three ways of leaving it, six rows in all, with
        // names such as "Enter-Escape".
        for (const bool teclado : {false, true})
            for (const char* salida : {"Cancelar", "Escape", "cerrar"})
                QTest::addRow("%s-%s", teclado ? "Enter" : "Aceptar", salida) << teclado << QString::fromLatin1(salida);
    }
    void fuenteDatosServidorSinRespuesta()
    {
        QFETCH(bool, teclado);
        QFETCH(QString, salida);
        ServidorMudo mudo;
        // Kept alive through the whole attempt, as this test opens the window without Main(). The
        // test of the start has no such object and still gets the waiting window.
        const EsperaConexionEnVentana espera;
        MensajesGuionados mensajes;
        frmFuenteDatos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        control<QRadioButton>(&w, QStringLiteral("optServidor"))->setChecked(true);
        escribir(control<QLineEdit>(&w, QStringLiteral("txtServidor")), QStringLiteral("127.0.0.1"));
        control<QSpinBox>(&w, QStringLiteral("txtPuerto"))->setValue(mudo.puerto());
        escribir(control<QLineEdit>(&w, QStringLiteral("txtBaseDatos")), QStringLiteral("vk_remota"));
        escribir(control<QLineEdit>(&w, QStringLiteral("txtUsuario")), QStringLiteral("vakelor"));
        auto* clave = control<QLineEdit>(&w, QStringLiteral("txtClave"));
        escribir(clave, QStringLiteral("secreta"));
        auto* aceptar = control<QPushButton>(&w, QStringLiteral("cmdAceptar"));
        auto* cancelar = control<QPushButton>(&w, QStringLiteral("cmdCancelar"));

        // A timer that fires every 20 ms would count about 50 times in the second before the exit.
        // If the counter does not move in that time, no timer event of the program was delivered.
        int latidos = 0;
        QTimer latido;
        connect(&latido, &QTimer::timeout, [&latidos] { ++latidos; });
        latido.start(20);
        VistaEspera vista;
        bool bloqueados = false;
        // The buttons are looked at from inside the wait, just before the exit is tried, because
        // once the click has returned they are enabled again.
        verEspera(vista, latidos, salida, 1000, [&] { bloqueados = !aceptar->isEnabled() && !cancelar->isEnabled(); });
        QElapsedTimer reloj;
        reloj.start();
        // Either way the call returns only when the attempt is over, so the clock around it
        // measures the whole wait.
        if (teclado)
            QTest::keyClick(clave, Qt::Key_Return);
        else
            clic(aceptar);
        const qint64 ms = reloj.elapsed();

        QVERIFY2(vista.servidor.contains(QStringLiteral("127.0.0.1:%1").arg(mudo.puerto())), qPrintable(vista.servidor));
        QVERIFY2(vista.servidor.contains(QLatin1String("vk_remota")), qPrintable(vista.servidor));
        // The exit comes about one second into a wait of 60, so the countdown should show a little
        // under 60. Anything from 50 to 60 is accepted, to leave room for a slow machine.
        QVERIFY2(QRegularExpression(QStringLiteral("la espera termina en (5\\d|60) segundos\\.$")).match(vista.espera).hasMatch(),
                 qPrintable(vista.espera));
        // None of the program's code ran while the window was up: its timer neither.
        QCOMPARE(vista.latidosAlFinal, vista.latidos);
        // The observer must have been called several times. A wait that was entered once and then
        // blocked would leave the two counters equal as well, but its window would not be
        // repainted.
        QVERIFY(vista.vueltas > 5);
        QVERIFY(bloqueados);
        // One second passes before the exit by design, which leaves three for closing down. The
        // limit is far enough from 60 s to show that the attempt was cut short and did not run
        // out.
        QVERIFY2(ms < 4000, qPrintable(QString::number(ms)));
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
        QVERIFY(w.isVisible());
        QVERIFY(aceptar->isEnabled() && cancelar->isEnabled());
        // The window is active again, the focus where it was before the attempt.
        QCOMPARE(w.focusWidget(), teclado ? static_cast<QWidget*>(clave) : static_cast<QWidget*>(aceptar));
        // The window system hands activation back some time after the other window closes, so this
        // check is repeated for a while instead of being made once.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
        // The argument includes hidden windows, so the waiting window must have been destroyed.
        // The next line makes sure that the wait cursor was taken off as well.
        QVERIFY(!ventanaConexion(false));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(mudo.soltada());
        QVERIFY(!QFileInfo::exists(rutaArchivoMotor()));
        // It does once the attempt has ended.
        QTRY_VERIFY(latidos > vista.latidosAlFinal);
        // The window is still there to be closed as usual.
        clic(cancelar);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // At start, the engine file naming a server that never answers: a window names
    // the server, and its Cancelar ends the program at once with nothing more said.
    // Meanwhile none of the program's code runs, a timer of its own neither.
    void arranqueServidorSinRespuesta()
    {
        ServidorMudo mudo;
        escribirArchivo(rutaArchivoMotor(), QByteArray("\"S,tb,y\""));
        // The argument is the time-out in seconds. With 60, an end within 4 seconds can only come
        // from the button.
        ParametrosConexion p = mudo.parametros(60);
        QVERIFY(guardarPerfilConexion(p));
        MensajesGuionados mensajes;
        // There are no steps, so neither the data-source window nor the main window may appear
        // after the cancelled attempt.
        Guion guion;
        int latidos = 0;
        QTimer latido;
        connect(&latido, &QTimer::timeout, [&latidos] { ++latidos; });
        latido.start(20);
        VistaEspera vista;
        verEspera(vista, latidos, QStringLiteral("Cancelar"));
        QElapsedTimer reloj;
        reloj.start();
        // A cancelled wait ends with 0, like a declined new database, and not with the 1 of a
        // connection that failed.
        QCOMPARE(Main(), 0);
        const qint64 ms = reloj.elapsed();
        QVERIFY2(vista.servidor.contains(QStringLiteral("127.0.0.1:%1").arg(mudo.puerto())), qPrintable(vista.servidor));
        QVERIFY2(vista.servidor.contains(QLatin1String("vakelor")), qPrintable(vista.servidor));
        QCOMPARE(vista.latidosAlFinal, vista.latidos);
        QVERIFY2(ms < 4000, qPrintable(QString::number(ms)));
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(u'|')));
        QVERIFY2(guion.inesperadas().isEmpty(), qPrintable(guion.inesperadas().join(u',')));
        QVERIFY(!gConexion.abierta());
        QVERIFY(!ventanaConexion(false));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(mudo.soltada());
        QTRY_VERIFY(latidos > vista.latidosAlFinal);
    }

    // The profile's time-out still ends the wait in the window: the attempt fails as
    // timed out, and the window goes; the program's timer waits for the attempt's end.
    // On a long job's worker the plain wait holds (no window), bounded the same.
    void esperaEnVentanaAgotada_data()
    {
        QTest::addColumn<bool>("enTrabajo");
        QTest::newRow("ventana") << false;
        QTest::newRow("trabajo largo") << true;
    }
    void esperaEnVentanaAgotada()
    {
        QFETCH(bool, enTrabajo);
        ServidorMudo mudo;
        const EsperaConexionEnVentana espera;
        MensajesGuionados mensajes;
        int latidos = 0;
        QTimer latido;
        connect(&latido, &QTimer::timeout, [&latidos] { ++latidos; });
        latido.start(20);
        VistaEspera vista;
        // Nobody leaves the window in this test, so only the time-out of 2 seconds can end the
        // attempt.
        verEspera(vista, latidos, QStringLiteral("nada"));
        Conexion c;
        // It starts as true so that an attempt that never ran cannot pass the check below.
        bool abierta = true;
        ErrorActual error;
        QElapsedTimer reloj;
        reloj.start();
        // The error is copied right after the attempt and on the thread that made it, since in the
        // second row this runs on the worker. The checks then use the copy.
        const auto intento = [&] {
            abierta = c.abrir(mudo.parametros(2));
            error = Err();
        };
        if (enTrabajo)
            ejecutarTrabajoLargo(intento);
        else
            intento();
        const qint64 ms = reloj.elapsed();
        QVERIFY(!abierta);
        QCOMPARE(int(error.clase), int(ClaseError::TiempoAgotado));
        // The lower bound shows that the time-out was really waited for, with 100 ms allowed for
        // the clock; the upper one shows that nothing added a second wait after the 2 seconds.
        QVERIFY2(ms >= 1900 && ms < 5000, qPrintable(QString::number(ms)));
        if (enTrabajo) {
            QVERIFY(vista.servidor.isEmpty());
        } else {
            QVERIFY2(vista.servidor.contains(QStringLiteral("127.0.0.1:%1").arg(mudo.puerto())),
                     qPrintable(vista.servidor));
            // The texts are read after about one second of two, so one or two seconds may be left.
            // The pattern asks for the singular with 1 and the plural with 2.
            QVERIFY2(QRegularExpression(QStringLiteral("la espera termina en (1 segundo|2 segundos)\\.$"))
                         .match(vista.espera)
                         .hasMatch(),
                     qPrintable(vista.espera));
            QCOMPARE(vista.latidosAlFinal, vista.latidos);
            QTRY_VERIFY(latidos > vista.latidosAlFinal);
        }
        QVERIFY(!ventanaConexion(false));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(mudo.soltada());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A connection profile the installation settings cannot take is said, with the
    // reason, and the window stays: the engine file is not written and the earlier
    // profile stays in the file, so the next start asks again instead of opening the
    // earlier database without a word. The settings file is a folder, or the disk is
    // full; Aceptar is clicked, or pressed with its letter.
    void perfilNoGuardado_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<bool>("teclado");
        for (const char* falla : {"carpeta", "lleno"})
            for (const bool teclado : {false, true})
                QTest::addRow("%s-%s", falla, teclado ? "teclado" : "raton") << QString::fromLatin1(falla) << teclado;
    }
    void perfilNoGuardado()
    {
        QFETCH(QString, falla);
        QFETCH(bool, teclado);
        const QString anterior = unirRuta(datos_->path(), QStringLiteral("anterior.db"));
        const QString nueva = unirRuta(datos_->path(), QStringLiteral("nueva.db"));
        // The new database is made beforehand, so the window finds an existing file and has no
        // question to ask. The only step that can fail is the saving of the profile.
        QVERIFY2(crearBaseDatosEscritorio(nueva), qPrintable(Err().descripcion));
        const QString ajustes = rutaConfiguracionInstalacion();
        QString razon;
        if (falla == QLatin1String("carpeta")) {
            // A folder under the name of the settings file makes every attempt to write that file
            // fail. The test tries the same kind of write itself, to learn the wording of the
            // reason that the message must repeat.
            QVERIFY(QDir().mkpath(ajustes));
            QSaveFile sobre(ajustes);
            QVERIFY(!sobre.open(QIODevice::WriteOnly));
            razon = sobre.errorString();
        } else {
            ParametrosConexion p;
            p.archivo = anterior;
            QVERIFY(guardarPerfilConexion(p));
            razon = LimiteArchivo::razon();
        }
        QFile leido(ajustes);
        // With the folder in place the file cannot be opened and antes is empty; with the full
        // disk it holds the earlier profile. The same expression is used after the attempt, so one
        // comparison serves both rows.
        const QByteArray antes = leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
        leido.close();
        // Checks the preparation itself: the earlier profile must be in the file in the "lleno"
        // rows and only in those.
        QCOMPARE(antes.contains("anterior.db"), falla == QLatin1String("lleno"));

        MensajesGuionados mensajes;
        frmFuenteDatos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        escribir(control<QLineEdit>(&w, QStringLiteral("txtArchivo")), QDir::toNativeSeparators(nueva));
        {
            // The limit holds only inside this block, around the accepting of the window. It has
            // to end before the checks, which later save another setting and need that to succeed.
            std::optional<LimiteArchivo> lleno;
            if (falla == QLatin1String("lleno"))
                lleno.emplace(8);
            if (teclado)
                atajo(&w, Qt::Key_A);
            else
                clic(control<QPushButton>(&w, QStringLiteral("cmdAceptar")));
        }
        QCOMPARE(mensajes.vistos().size(), 1);
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QCOMPARE(mensajes.ultimo()->texto,
                 QStringLiteral("No fue posible guardar el perfil de la conexión en la configuración de la "
                                "instalación ") +
                     QDir::toNativeSeparators(ajustes) + QStringLiteral(".\n[ ") + razon + QStringLiteral(" ]"));
        QVERIFY(w.isVisible());
        QVERIFY(w.result() != QDialog::Accepted);
        // Without an engine file the next start shows the data-source window. If it had been
        // written, the start would go to the database of the profile that stayed in the settings,
        // which is the earlier one.
        QVERIFY(!QFileInfo::exists(rutaArchivoMotor()));
        QFile despues(ajustes);
        QCOMPARE(despues.open(QIODevice::ReadOnly) ? despues.readAll() : QByteArray(), antes);
        // A save that goes through a temporary file could leave it beside the settings when it
        // fails. Hidden files are included in the search, and none may be found.
        QVERIFY(QDir(datos_->path()).entryList({QStringLiteral("vakelor.ini.*")}, QDir::Files | QDir::Hidden).isEmpty());
        // The failure was already told in the message, so it must not stay in Err(), where later
        // code could take it for an error of its own.
        QVERIFY(!Err().hay());
        // Qt keeps what a failed save left pending for the file and writes it with the
        // next save of any other setting: the refused profile must not reach the file
        // that way, under an engine file that still names the earlier one.
        if (falla == QLatin1String("lleno")) {
            // Another setting is now saved without the limit. Should the refused path still be
            // pending, this save would carry it into the file, and the check below would find
            // nueva.db there.
            auto otro = configuracionInstalacion();
            otro->setValue(QStringLiteral("Prueba/Otra"), 1);
            otro->sync();
            QCOMPARE(otro->status(), QSettings::NoError);
            QFile luego(ajustes);
            QVERIFY(luego.open(QIODevice::ReadOnly));
            const QByteArray escrito = luego.readAll();
            QVERIFY2(escrito.contains("anterior.db") && !escrito.contains("nueva.db"), escrito.constData());
            // Reading the profile through the program's own function covers what is held in memory
            // as well as what is on disk.
            QCOMPARE(parametrosConexion(ConfiguracionMotor{}).archivo, anterior);
        }
    }

    // The login installed by its window runs after the environment row; when the user
    // closes it the program ends without the main window.
    void ingreso_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("aceptado") << true;
        QTest::newRow("cerrado") << false;
    }
    void ingreso()
    {
        QFETCH(bool, acepta);
        QVERIFY(crearBaseDatosPrueba());
        QVERIFY(escribirArchivoMotor(ConfiguracionMotor{}));
        QVERIFY(gConexion.abrir(parametrosConexion(ConfiguracionMotor{})));
        // The row of the new database is replaced by one that has the institution's name and the
        // program's version date. The start then has no reason to open the capture window, and the
        // login comes next.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblEntornoSis")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strNomInst, strFecha_BD) VALUES (?, ?)"),
                                   {kInstitucion, QString::fromLatin1(kFechaVersion)}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO Usuarios (NombreUsuario, logEnLinea) VALUES (?, ?)"),
                                   {QStringLiteral("ANA"), false}));
        // The connection used for the preparation is closed so that Main() opens the database
        // itself, as in a real start.
        gConexion.cerrar();
        QString institucionAlIngresar;
        // The institution's name is noted at the moment of the login. It is there only if the
        // environment row was loaded before, which is the order being checked. When accepting, the
        // hook does what a login would: it sets the user and marks the account as on line.
        establecerIngreso([&] {
            institucionAlIngresar = gNomInstitucion;
            if (acepta) {
                gUsuarioEnLinea = QStringLiteral("ANA");
                gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET logEnLinea = ? WHERE NombreUsuario = ?"),
                                   {true, gUsuarioEnLinea});
            }
            return acepta;
        });
        MensajesGuionados mensajes;
        Guion guion;
        guion.cuando(QStringLiteral("frmMain"), [](QWidget* w) { w->close(); });
        // The result is kept and the hook removed before the first check. A failed QCOMPARE
        // returns from the function, and the hook would otherwise stay installed with references
        // to variables that no longer exist.
        const int r = Main();
        establecerIngreso(nullptr);
        QCOMPARE(r, 0);
        QCOMPARE(institucionAlIngresar, kInstitucion);
        QCOMPARE(guion.vistas(), acepta ? QStringList({"frmMain"}) : QStringList());
        QVERIFY(guion.inesperadas().isEmpty());
        // The account's on-line flag is free again after the session.
        QVERIFY(gConexion.abrir(parametrosConexion(ConfiguracionMotor{})));
        // In the accepted row the hook had set the flag to true, so a count of 0 shows that the
        // end of the session cleared it. In the other row it was never set.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE logEnLinea = ?"), {true})
                     .toLongLong(),
                 qint64(0));
    }

    void otraInstancia()
    {
        // The lock is taken before Main() runs and is held for the length of the test, so the
        // start finds it occupied.
        InstanciaUnicaRetenida retenida;
        MensajesGuionados mensajes;
        Guion guion;
        // The message is the only thing that may appear: the start stops with 1 before any window,
        // which the two empty lists of the script confirm.
        QCOMPARE(Main(), 1);
        QCOMPARE(mensajes.textos(), QStringList({QStringLiteral("Ya existe una instancia de VAKELOR ") +
                                                 versionPrograma() + QStringLiteral(". ejecutándose")}));
        QVERIFY(guion.vistas().isEmpty() && guion.inesperadas().isEmpty());
    }

    // ------------------------------------------------------------ environment row

    void capturaEntorno_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("conFila");
        QTest::newRow("A fila sin institución") << kMotorEscritorio << true;
        QTest::newRow("A sin fila") << kMotorEscritorio << false;
        QTest::newRow("S fila sin institución") << kMotorServidor << true;
        QTest::newRow("S sin fila") << kMotorServidor << false;
    }
    void capturaEntorno()
    {
        QFETCH(bool, conFila);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        // The row that came with the database is removed first, so each case starts from exactly
        // what it names: a row that has only a version date, or no row at all.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblEntornoSis")));
        if (conFila)
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strFecha_BD) VALUES (?)"),
                                       {QStringLiteral("2015/01/01")}));
        // The places are written before the window is created, so that they are there when it
        // fills its lists.
        QVERIFY(geografiaPrueba());

        MensajesGuionados mensajes;
        frmCapturaEntorno w;
        w.show();
        auto* pais = control<QComboBox>(&w, QStringLiteral("cboPais"));
        auto* depto = control<QComboBox>(&w, QStringLiteral("cboDepto"));
        auto* mpio = control<QComboBox>(&w, QStringLiteral("cboMpio"));
        escribir(control<QLineEdit>(&w, QStringLiteral("txtNomInst")), kInstitucion);
        QVERIFY(elegir(pais, QStringLiteral("PAIS DE PRUEBA")));
        // With two departments none is chosen for the user, hence the index of -1. A list with a
        // single entry is chosen by itself, as the municipality shows further down.
        QCOMPARE(depto->count(), 2);
        QCOMPARE(depto->currentIndex(), -1);
        // The first attempt leaves out the department on purpose: one message asks for it and the
        // window stays open. The second click, with everything chosen, is the one that saves.
        clic(control<QPushButton>(&w, QStringLiteral("cmdAceptar")));
        QCOMPARE(mensajes.textos(), QStringList({QStringLiteral("Seleccione el departamento.")}));
        QVERIFY(w.isVisible());
        QVERIFY(elegir(depto, QStringLiteral("DEPTO DOS")));
        // Only the department's own municipalities; the one there is comes chosen.
        QCOMPARE(mpio->count(), 1);
        QCOMPARE(mpio->currentText(), QStringLiteral("MUNICIPIO DOS"));
        clic(control<QPushButton>(&w, QStringLiteral("cmdAceptar")));
        QCOMPARE(w.result(), int(QDialog::Accepted));

        const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM tblEntornoSis"));
        // One row in both cases: an existing row is completed and a missing one is added. A second
        // row beside the first would make every later reading of the environment ambiguous.
        QCOMPARE(filas.size(), 1);
        const Fila& f = filas.first();
        QCOMPARE(f.texto(u"strNomInst"), kInstitucion);
        QCOMPARE(f.texto(u"strCodPais"), QStringLiteral("058"));
        QCOMPARE(f.texto(u"strNomDepto"), QStringLiteral("DEPTO DOS"));
        QCOMPARE(f.texto(u"strCodMpio"), QStringLiteral("002"));
        QCOMPARE(f.texto(u"strNomMpio"), QStringLiteral("MUNICIPIO DOS"));
        // The version date of the row is kept; a new row gets the program's.
        QCOMPARE(f.texto(u"strFecha_BD"), conFila ? QStringLiteral("2015/01/01") : QString::fromLatin1(kFechaVersion));
        // The saved row is loaded again through the program's own function, which shows that what
        // the window writes is what the start reads. The name goes into two globals,
        // gNomInstitucion and gInstitucion, and both are checked.
        QVERIFY(CargarEntorno());
        QCOMPARE(gNomInstitucion, kInstitucion);
        QCOMPARE(gInstitucion, kInstitucion);
        QCOMPARE(gCodDeptoInst, QStringLiteral("02"));
        QCOMPARE(gCodPais, QStringLiteral("058"));
    }

    void registro_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("superusuario");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<bool>("puede");
        QTest::newRow("A superusuario") << kMotorEscritorio << true << QString() << true;
        QTest::newRow("A perfil 01") << kMotorEscritorio << false << QStringLiteral("01") << true;
        QTest::newRow("A perfil 02") << kMotorEscritorio << false << QStringLiteral("02") << false;
        QTest::newRow("S perfil 01") << kMotorServidor << false << QStringLiteral("01") << true;
    }
    void registro()
    {
        QFETCH(bool, superusuario);
        QFETCH(QString, perfil);
        QFETCH(bool, puede);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblEntornoSis")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strNomInst, strNomPais, strNomMpio, "
                                                  "strTelefonos) VALUES (?, ?, ?, ?)"),
                                   {QStringLiteral("HOSPITAL"), QStringLiteral("COLOMBIA"), QStringLiteral("CALI"),
                                    QStringLiteral("555")}));
        // Either of these two gives the right to change the data: being the superuser, even
        // without a profile, or having profile 01. Profile 02 sees the same data with both buttons
        // disabled. They are set before the window is created, which reads them for its buttons.
        gSuperUsuario = superusuario;
        gCodPerfil = perfil;

        MensajesGuionados mensajes;
        frmRegistro w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Actualización datos institución"));
        QCOMPARE(control<QLineEdit>(&w, QStringLiteral("txtPais"))->text(), QStringLiteral("COLOMBIA"));
        QCOMPARE(control<QLineEdit>(&w, QStringLiteral("txtTelefonos"))->text(), QStringLiteral("555"));
        auto* actualizar = control<QPushButton>(&w, QStringLiteral("cmdActualizar"));
        QCOMPARE(actualizar->isEnabled(), puede);
        QCOMPARE(control<QPushButton>(&w, QStringLiteral("cmdImprimir"))->isEnabled(), puede);
        if (!puede)
            return;

        // "No" to the question changes nothing; "Yes" writes the contact data and the name.
        auto* tel = control<QLineEdit>(&w, QStringLiteral("txtTelefonos"));
        escribir(tel, QStringLiteral("602 555 0101"));
        escribir(control<QLineEdit>(&w, QStringLiteral("txtResponsable")), QStringLiteral("ANA O'NEILL"));
        // One reply for each click, given just before it. After the No the database must still
        // hold 555, although the field on the screen already shows the new number.
        mensajes.responder(Respuesta::No);
        clic(actualizar);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strTelefonos FROM tblEntornoSis")).toString(),
                 QStringLiteral("555"));
        mensajes.responder(Respuesta::Si);
        clic(actualizar);
        // The question appears twice, once for each click, and the success message only after the
        // Yes.
        QCOMPARE(mensajes.textos(), QStringList({QStringLiteral("¿ Todos los datos suministrados están correctos ?"),
                                                 QStringLiteral("¿ Todos los datos suministrados están correctos ?"),
                                                 QStringLiteral("Datos actualizados exitosamente")}));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEntornoSis"));
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strTelefonos"), QStringLiteral("602 555 0101"));
        QCOMPARE(f->texto(u"strResponsable"), QStringLiteral("ANA O'NEILL"));
        // The municipality was not touched, so the update must leave it as it was.
        QCOMPARE(f->texto(u"strNomMpio"), QStringLiteral("CALI"));
        // The sheet is HTML, where an apostrophe may be written as an entity or as it is; both
        // forms are accepted because they print the same.
        QVERIFY(w.hojaImpresion().contains(QStringLiteral("ANA O&#39;NEILL")) ||
                w.hojaImpresion().contains(QStringLiteral("ANA O'NEILL")));
    }

private:
    // A database like the one the data-source window would make, in the usual place.
    bool crearBaseDatosPrueba()
    {
        return crearBaseDatosEscritorio(rutaBaseDatosPredeterminada());
    }

    // Country 058 with two departments of one municipality each.
    static bool geografiaPrueba()
    {
        // The country and the region go in first, as the departments below carry their codes.
        const QList<std::pair<QString, QVariantList>> filas = {
            {QStringLiteral("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES (?, ?)"),
             {QStringLiteral("058"), QStringLiteral("PAIS DE PRUEBA")}},
            {QStringLiteral("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES (?, ?, ?)"),
             {QStringLiteral("058"), QStringLiteral("01"), QStringLiteral("REGION")}},
        };
        for (const auto& [sql, v] : filas)
            if (!gConexion.ejecutar(sql, v))
                return false;
        // Department 01 gets municipality 001 and department 02 gets 002, with names ending in UNO
        // and DOS. Region and subregion use code 01 in both, so a list of municipalities that
        // ignored the department would show two entries where the test expects one.
        for (const QString& d : {QStringLiteral("01"), QStringLiteral("02")}) {
            const QString nombre = d == QLatin1String("01") ? QStringLiteral("UNO") : QStringLiteral("DOS");
            const QString mpio = d == QLatin1String("01") ? QStringLiteral("001") : QStringLiteral("002");
            // The two departments are built by the same three inserts, department, subregion and
            // municipality, and the first failure ends the function with false.
            if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, "
                                                   "strNomDepto) VALUES (?, ?, ?, ?)"),
                                    {QStringLiteral("058"), QStringLiteral("01"), d, QStringLiteral("DEPTO ") + nombre}) ||
                !gConexion.ejecutar(QStringLiteral("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, "
                                                   "strCodSubReg, strNomSubReg) VALUES (?, ?, ?, ?, ?)"),
                                    {QStringLiteral("058"), QStringLiteral("01"), d, QStringLiteral("01"),
                                     QStringLiteral("SUBREGION")}) ||
                !gConexion.ejecutar(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, "
                                                   "strCodSubReg, strCodMpio, strNomMpio) VALUES (?, ?, ?, ?, ?, ?)"),
                                    {QStringLiteral("058"), QStringLiteral("01"), d, QStringLiteral("01"), mpio,
                                     QStringLiteral("MUNICIPIO ") + nombre}))
                return false;
        }
        return true;
    }

    // Holds the single-instance lock of the data folder, as a running program would.
    struct InstanciaUnicaRetenida {
        // Taking the lock in the constructor means that declaring the object is enough, and that a
        // test cannot forget a separate step.
        InstanciaUnicaRetenida() { bloqueo.adquirir(); }
        InstanciaUnica bloqueo;
    };
};

// The test class is defined in this .cpp file, so the include of its moc output has to follow it
// for the meta-object to be built.
QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
