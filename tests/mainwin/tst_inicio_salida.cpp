// The main window's start sequence (caption, log line, engine, bounds, what's new)
// and its exit sequence (on-line flag first, this run's work rows and tables,
// log line, users file, compaction offer, bounds, credits), also with the server's
// connection lost before it.
#include "FixturaPrincipal.h"
#include "CorteServidor.h"
#include "Dialecto.h"
#include "Mantenimiento.h"
#include "MensajesGuionados.h"
#include "frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

// Runs frmMain through MDIForm_Load and close() against a fresh test database, then reads the
// results back from the database, the stored bounds, the messages and the list of windows shown.
// The connection, the user and the bounds are shared state, so bounds are cleared before every
// test and each test sets its own session before it builds the window. A completed exit closes
// gConexion, which is why later checks go through a second connection. Tests not about what's new
// mostly set logNoMostrarNew beforehand, so that window stays out of their results.
class TstInicioSalida : public QObject {
    Q_OBJECT

private:
    // A missing label gives an empty string, so it shows up as a failed comparison and not as a
    // null read.
    static QString texto(frmMain& w, const char* nombre)
    {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(nombre));
        return l ? l->text() : QString();
    }

private slots:
    // Qt calls this before each test and each data row. Without it, the bounds saved by one exit
    // would place the window of the next start.
    void init() { borrarLimites(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    void inicio_data() { VK_DATOS_MOTORES(); }
    void inicio()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        MensajesGuionados mensajes;
        VentanasVistas vistas;

        frmMain w;
        // Set before the load to show that the load makes the bar visible and keeps the text
        // already in it.
        w.fijarTextoEstado(QStringLiteral("NOMBRE ANA : OPERADOR"));
        QVERIFY(w.sbStatusBar()->isHidden());
        w.MDIForm_Load();

        QCOMPARE(w.windowTitle(), QStringLiteral("Vakelor 2.7.5 - 2014.03.06 - IPS DE PRUEBA (ANTIOQUIA - MEDELLIN)"));
        QCOMPARE(texto(w, "lblVersion"), QStringLiteral("Versión 2.7.5"));
        QCOMPARE(texto(w, "lbl_Motor"), gConexion.esServidor() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
        QVERIFY(!w.sbStatusBar()->isHidden());
        QCOMPARE(w.textoEstado(), QStringLiteral("NOMBRE ANA : OPERADOR"));
        QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA")), QStringList{QStringLiteral("INGRESO AL SISTEMA ")});
        // First start with an empty settings store: 1000, 1000, 6500, 6500 twips.
        QCOMPARE(w.pos(), QPoint(66, 66));
        // At 15 twips to the pixel, 6500 gives 433.33 and shows as 433; 1000 gives 66.67 and shows
        // as 66, so the fraction is cut off and not rounded.
        QCOMPARE(w.size(), QSize(433, 433));
        // What's new, once per database: the window sets the flag as it loads.
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmLoNuevo")});
        QVERIFY(mensajes.vio(QStringLiteral("Por favor lea ATENTAMENTE la siguiente información, para que conozca "
                                            "las novedades de la versión 2.7.5")));
        // The test never writes this flag itself, so a true value here comes from the start that
        // has just run.
        QVERIFY(gConexion.primeraFila(QStringLiteral("SELECT logNoMostrarNew FROM tblEntornoSis"))
                    ->logico(u"logNoMostrarNew"));
        QVERIFY(mensajes.sinRespuesta().isEmpty());

        // The next start finds the flag set.
        vistas.vistas.clear();
        // The first window is still open and has saved nothing; what differs for this second start
        // is the flag in the database.
        frmMain otra;
        otra.MDIForm_Load();
        QVERIFY(vistas.vistas.isEmpty());
        // One line for each load: the entry is logged whether or not what's new is shown.
        QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA")).size(), 2);
    }

    void limites_data()
    {
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<QPoint>("posicion");
        QTest::addColumn<QSize>("tamano");
        // The order is left, top, width, height. Divided by 15, 1500 and 3000 give the position
        // 100, 200, and 9000 and 7500 give the size 600 by 500.
        QTest::newRow("guardados") << QStringList{"1500", "3000", "9000", "7500"} << QPoint(100, 200) << QSize(600, 500);
        // "1500.0" must read as 1500, giving 100, and "0" is a valid top edge, not a missing
        // value. 12000 and 6000 give 800 by 400.
        QTest::newRow("decimales") << QStringList{"1500.0", "0", "12000", "6000"} << QPoint(100, 0) << QSize(800, 400);
    }
    void limites()
    {
        QFETCH(QStringList, guardados);
        QFETCH(QPoint, posicion);
        QFETCH(QSize, tamano);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // With the flag set what's new stays closed, so the empty message list at the end speaks
        // for the bounds alone.
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        // The bounds have to be stored before the load, which is where the window reads them.
        fijarLimites(guardados);
        MensajesGuionados mensajes;
        frmMain w;
        w.MDIForm_Load();
        QCOMPARE(w.pos(), posicion);
        QCOMPARE(w.size(), tamano);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A bound that is not a number is an error of the start: reported, and the
    // steps after it (locale, what's new) do not run.
    void limite_no_numerico()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        // Only the second value, the top, is bad. One unreadable bound is enough to stop the
        // start, though the other three are valid numbers.
        fijarLimites({"1000", "arriba", "6500", "6500"});
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        QVERIFY(mensajes.ultimo());
        QVERIFY(mensajes.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en frmMain(MDIForm_Load)")));
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("Error"));
        // The flag was not set in this test, so a start that had gone on would have opened what's
        // new. The empty list therefore shows where it stopped.
        QVERIFY(vistas.vistas.isEmpty());
        // The log line comes before the bounds.
        QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA")), QStringList{QStringLiteral("INGRESO AL SISTEMA ")});
    }

    void salida_data() { VK_DATOS_MOTORES(); }
    void salida()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        // Both accounts are created with the on-line flag on, the last argument. The exit must
        // clear ANA's and leave PEDRO's, which also makes PEDRO count as another user at work.
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("02"), QString(), true));
        QVERIFY(crearCuenta(QStringLiteral("PEDRO"), QStringLiteral("02"), QString(), true));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        // Report rows of this user and of another one: the stock summaries' and the
        // persons a request could not delete when it ended.
        const char* const filasDeReportes[] = {"rpt_ResumenBiol", "rpt_ResumenJer", "rpt_PobSinVacunar",
                                               "tmp_PobVacunada", "rpt_Coberturas"};
        // Two users by five tables make ten rows, one for each pair, hence the later counts of 0
        // for ANA and 1 for PEDRO. The table name is put into the text because a bound value
        // cannot stand for a table.
        for (const char* u : {"ANA", "PEDRO"})
            for (const char* t : filasDeReportes)
                QVERIFY(fijar(QStringLiteral("INSERT INTO %1 (strGUI) VALUES (?)").arg(QLatin1String(t)),
                              {QString::fromLatin1(u)}));

        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        // A work table this run made, and one of another workstation's run.
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmp_Cob"), QStringLiteral("SELECT strCodPais FROM tblPaises")));
        // Made with plain SQL and not through crearTablaDesde. Both names begin with tmp_, so the
        // later checks also show that the exit does not drop tables by that prefix alone.
        QVERIFY(fijar(QStringLiteral("CREATE TABLE tmp_RF (x INTEGER)")));
        // The window is put in its normal state first, since a minimized one does not save its
        // position (see salida_minimizada).
        w.setWindowState(Qt::WindowNoState);
        w.move(100, 200);
        w.resize(600, 500);

        // close() runs the whole exit before it returns, so everything below can be checked at
        // once.
        QVERIFY(w.close());
        QVERIFY(w.salidaEjecutada());
        QVERIFY(!gConexion.abierta());

        Conexion c;
        // The exit has closed gConexion, so the results are read through a connection of the
        // test's own, which is also passed to contar and transacciones.
        QVERIFY(bd.abrirOtra(c));
        const auto enLinea = [&](const char* u) {
            return c.primeraFila(QStringLiteral("SELECT logEnLinea FROM Usuarios WHERE NombreUsuario = ?"),
                                 {QString::fromLatin1(u)})
                ->logico(u"logEnLinea");
        };
        QVERIFY(!enLinea("ANA"));
        QVERIFY(enLinea("PEDRO"));
        for (const char* t : filasDeReportes) {
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE strGUI = 'ANA'").arg(QLatin1String(t)), {}, c),
                     0);
            QCOMPARE(
                contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE strGUI = 'PEDRO'").arg(QLatin1String(t)), {}, c),
                1);
        }
        QVERIFY(!c.existeTabla(QStringLiteral("tmp_Cob")));
        QVERIFY(c.existeTabla(QStringLiteral("tmp_RF")));
        // The comparison is exact: order, number of lines and the space at the end of each text
        // all count.
        QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA"), c),
                 (QStringList{QStringLiteral("INGRESO AL SISTEMA "), QStringLiteral("SALIO DEL SISTEMA ")}));
        QVERIFY(QFileInfo::exists(rutaUsuariosSistema()));

        // The desktop engine offers compaction, which refuses while PEDRO works.
        QCOMPARE(mensajes.vio(QStringLiteral("En este momento no es conveniente realizar el proceso de Compactar la "
                                             "base de datos.\nPorque hay mas usuarios en línea. Inténtelo mas tarde.")),
                 !c.esServidor());
        // Taking the last message also checks the order: the recommendations come after anything
        // said about compaction.
        const MensajeVisto* recomendaciones = mensajes.ultimo();
        QVERIFY(recomendaciones);
        QCOMPARE(recomendaciones->titulo, QStringLiteral("RECOMENDACIONES..."));
        QCOMPARE(recomendaciones->icono, Icono::Exclamacion);
        QVERIFY(recomendaciones->texto.startsWith(QStringLiteral("1. Mantener ANTIVIRUS Actualizado y Activo.\n\n2. "
                                                                 "ELIMINAR información temporal")));
        // It names what this installation has, nothing of another platform.
        for (const char* ajeno : {".mdb", "explorador de Windows", "Shrink", "Access:"})
            QVERIFY2(!recomendaciones->texto.contains(QLatin1String(ajeno)), ajeno);
        // The expected advice is built from the connection's own parameters: the database name for
        // pg_dump on the server, or the file name and its folder, with the platform's separators,
        // on the desktop engine.
        const QString copia = c.esServidor() ? QStringLiteral("pg_dump de la base de datos ") + c.parametros().baseDatos
                                             : QStringLiteral("copiar el archivo ") +
                                                   QFileInfo(c.parametros().archivo).fileName() +
                                                   QStringLiteral(" de la carpeta ") +
                                                   QDir::toNativeSeparators(QFileInfo(c.parametros().archivo).absolutePath());
        QVERIFY2(recomendaciones->texto.contains(copia), qPrintable(recomendaciones->texto));

        // The reverse of the conversion at the start: 100, 200, 600 and 500 pixels times 15 are
        // stored as 1500, 3000, 9000 and 7500, as whole numbers.
        QCOMPARE(limite("MainLeft"), QStringLiteral("1500"));
        QCOMPARE(limite("MainTop"), QStringLiteral("3000"));
        QCOMPARE(limite("MainWidth"), QStringLiteral("9000"));
        QCOMPARE(limite("MainHeight"), QStringLiteral("7500"));
        // The credits close the run; the shared state is cleared.
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmAbout2")});
        QVERIFY(gUsuario.isEmpty());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void salida_minimizada()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        fijarLimites({"1500", "3000", "9000", "7500"});
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        // Had this position been saved, both values would read 150 (10 times 15). The stored 1500
        // and 3000 must survive instead.
        w.move(10, 10);
        w.setWindowState(Qt::WindowMinimized);
        // Queued before close(), which asks about compaction when nobody else is on line; "Yes"
        // leaves it out.
        mensajes.responder(Respuesta::Si);
        w.close();
        QCOMPARE(limite("MainLeft"), QStringLiteral("1500"));
        QCOMPARE(limite("MainTop"), QStringLiteral("3000"));
    }

    // A failure the exit does not pass over ends it at once; the on-line flag was
    // cleared before.
    void salida_con_fallo()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("02"), QString(), true));
        // The trigger below fires once for each deleted row, so without a row of ANA's the delete
        // would succeed and the exit would not fail.
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_ResumenBiol (strGUI) VALUES ('ANA')")));
        QVERIFY(fijar(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON rpt_ResumenBiol "
                                     "BEGIN SELECT RAISE(ABORT, 'borrado bloqueado'); END")));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        w.close();
        QVERIFY(mensajes.ultimo());
        QVERIFY(mensajes.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en frmMain(MDIForm_Unload)")));
        // Read through gConexion itself: this exit stops at the failed delete, before the step
        // that closes the connection.
        QVERIFY(!gConexion.primeraFila(QStringLiteral("SELECT logEnLinea FROM Usuarios WHERE NombreUsuario = 'ANA'"))
                     ->logico(u"logEnLinea"));
        // No exit line, because logging it comes after the deletion of the report rows that
        // failed.
        QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA")), QStringList{QStringLiteral("INGRESO AL SISTEMA ")});
        QVERIFY(vistas.vistas.isEmpty());
    }

    // The server ended the session's connection before the exit. When it takes
    // connections again the exit opens a new one and does all its steps; while it
    // is away the exit says so once, leaves out the steps on the database and ends
    // as always (recommendations, credits, the connection closed).
    void salida_sin_servidor_data()
    {
        QTest::addColumn<bool>("vuelve");
        QTest::newRow("servidor ausente") << false;
        QTest::newRow("servidor de vuelta") << true;
    }
    void salida_sin_servidor()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, vuelve);
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(prepararBase());
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("02"), QString(), true));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        // Drops whatever the start showed, so that the titles collected below belong to the exit
        // alone.
        mensajes.limpiar();

        CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        // Whether new connections are admitted is settled before the cut. Otherwise, in the row
        // with the server away, the exit might still manage to reconnect.
        QVERIFY(corte.admitir(vuelve));
        QVERIFY(corte.cortar(gConexion));

        QVERIFY(w.close());
        QVERIFY(!gConexion.abierta());
        // Closing must also clear the lost state, not only the open one.
        QVERIFY(!gConexion.perdida());
        QCOMPARE(vistas.clases(), QStringList{QStringLiteral("frmAbout2")});
        QStringList titulos;
        for (const MensajeVisto& m : mensajes.vistos())
            titulos << m.titulo;
        // The test needs a connection of its own for the checks, so the server is let back in
        // after the exit has ended, whichever row is running.
        QVERIFY(corte.admitir(true));
        Conexion c;
        QVERIFY(bd.abrirOtra(c));
        const bool anaEnLinea = c.primeraFila(QStringLiteral("SELECT logEnLinea FROM Usuarios WHERE NombreUsuario = ?"),
                                              {QStringLiteral("ANA")})
                                    ->logico(u"logEnLinea");
        if (vuelve) {
            // The reconnection is silent: the recommendations are the only message, and both log
            // lines are there although the original connection was gone.
            QCOMPARE(titulos, QStringList{QStringLiteral("RECOMENDACIONES...")});
            QVERIFY(!anaEnLinea);
            QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA"), c),
                     (QStringList{QStringLiteral("INGRESO AL SISTEMA "), QStringLiteral("SALIO DEL SISTEMA ")}));
        } else {
            // The exact list shows that the loss is reported a single time, however many database
            // steps are left out, and that the recommendations still follow.
            QCOMPARE(titulos, (QStringList{QStringLiteral("VAKELOR"), QStringLiteral("RECOMENDACIONES...")}));
            // Nothing is left to repeat: the program is ending.
            QCOMPARE(mensajes.vistos().first().texto,
                     QStringLiteral("Se perdió la conexión con el servidor de base de datos.\n\nVAKELOR se cerrará sin "
                                    "registrar en la base de datos la salida de este usuario."));
            QCOMPARE(transacciones(QStringLiteral("NOMBRE ANA"), c), QStringList{QStringLiteral("INGRESO AL SISTEMA ")});
        }
    }

    // "SUPER USUARIO" leaves no exit line.
    void salida_super_usuario()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}));
        sesion(QStringLiteral("ANA"), QStringLiteral("02"));
        // Set after sesion, which gives the session its usual name. The log goes by this name and
        // not by the account, which is still ANA.
        gNombreUsuario = QStringLiteral("SUPER USUARIO");
        MensajesGuionados mensajes;
        VentanasVistas vistas;
        frmMain w;
        w.MDIForm_Load();
        // Nobody else works: the desktop engine asks; "Yes" skips the compaction.
        mensajes.responder(Respuesta::Si);
        w.close();
        // No account is on line here, so the question itself appears, where salida gets the
        // refusal because of PEDRO.
        QVERIFY(mensajes.vio(QStringLiteral("Se compactará su base de datos para eliminar espacios inutilizados.\n"
                                            "Este proceso toma varios minutos.\n¿ Desea OMITIRLO en este momento ?")));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        Conexion c;
        QVERIFY(bd.abrirOtra(c));
        // The entry line is still written under this name; only the exit line is left out.
        QCOMPARE(transacciones(QStringLiteral("SUPER USUARIO"), c), QStringList{QStringLiteral("INGRESO AL SISTEMA ")});
    }
};

QTEST_MAIN(TstInicioSalida)
#include "tst_inicio_salida.moc"
