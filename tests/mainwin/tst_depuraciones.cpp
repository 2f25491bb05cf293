// The utilities' purges and repairs as the main menu runs them: this run's work
// tables, the purge of temporary data, the purge of persons without histories, and
// the recovery of service-record procedures.
#include "../maintenance/FixturaDepuraciones.h"
#include "DepuracionTemporales.h"
#include "DepuradorResumen.h"
#include "Dialecto.h"
#include "Mantenimiento.h"
#include "MantenimientoPrincipal.h"
#include "MensajesGuionados.h"
#include "Relevo.h"
#include "TablasTemporales.h"
#include "TextosPerdida.h"
#include "VentanaConexion.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Adds one monthly summary row to tblResumen_MoviXBiol or tblResumen_MoviXJer. The two tables hold
// the same columns under different suffixes, so the suffix is taken from the end of the table's
// name and put into the year, month, code and type columns. The opening balance and the other
// movements are 0, so the closing balance equals entradas: 4 units in give lngEntradas 4 and
// lngSaldo_Act 4.
bool movimiento(const char* tabla, const char* producto, int ano, int mes, int entradas)
{
    const QString t = QString::fromLatin1(tabla);
    // A name that does not end in "Biol" gets the "Jer" columns, so a third kind of summary table
    // would need its own branch here.
    const QString sufijo = t.endsWith(QLatin1String("Biol")) ? QStringLiteral("Biol") : QStringLiteral("Jer");
    return fijar(QStringLiteral("INSERT INTO %1 (strCodPrestador, intAñoRes%2, intMesRes%2, strCod%2, strTipo%2, "
                                "lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, "
                                "logAutomatico, logCerrado) VALUES (?, ?, ?, ?, ?, 0, ?, 0, 0, 0, ?, ?, ?)")
                     .arg(t, sufijo),
                 {QStringLiteral("050010000001"), ano, mes, QString::fromLatin1(producto), QStringLiteral("O"),
                  entradas, entradas, true, false});
}

// A save dialog that lets something happen between the count and the deletion.
class DialogosConEfecto : public DialogosGuionados {
public:
    // Left unset, the dialog behaves as the plain scripted one. When set, it runs on each call
    // before the scripted path is returned, at a point where the purge has already counted its
    // persons and has deleted none.
    std::function<void()> efecto;
    QString guardarArchivo(QWidget* p, const QString& titulo, const QString& ruta, const QString& filtro) override
    {
        if (efecto)
            efecto();
        return DialogosGuionados::guardarArchivo(p, titulo, ruta, filtro);
    }
};

}  // namespace

// Each test opens its own BaseDatosPrueba behind the shared gConexion, fills it through the
// fixture's helpers, queues the answers to the boxes it expects, and only then calls the purge or
// repair. The answers must be queued first because the call shows its boxes before it returns. The
// checks then read both the boxes that were shown and the rows left in the tables.
class TstDepuraciones : public QObject {
    Q_OBJECT

private slots:
    // The connection is closed once, after the last test, since gConexion is used by them all and
    // not owned by one.
    void cleanupTestCase() { gConexion.cerrar(); }
    // Only the work tables this run made are dropped.
    void tablas_de_la_sesion_data() { VK_DATOS_MOTORES(); }
    void tablas_de_la_sesion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        // The list of work tables belongs to the process and not to the database just opened, so
        // it is started afresh before the tables below enter it.
        reiniciarTablasTrabajoSesion();
        MensajesGuionados mensajes;
        const QString select = QStringLiteral("SELECT strCodPais FROM tblPaises");
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmp_Cob"), select));
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmpTitulosResumen"), select));
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmp_ResumenVac"), select + QStringLiteral(" WHERE strCodPais = ?"),
                                          {QStringLiteral("057")}));
        // Another workstation's table of the same list.
        QVERIFY(fijar(QStringLiteral("CREATE TABLE tmp_RF (x INTEGER)")));
        // A table of this run that someone else dropped meanwhile.
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmp_Series"), select));
        // Dropped with plain SQL, the table is gone from the database while its name still stands
        // in this run's list. The purge below has to take that as done: it returns true and shows
        // no box.
        QVERIFY(fijar(QStringLiteral("DROP TABLE tmp_Series")));

        QVERIFY(Eliminar_TablasTemporales());
        for (const char* t : {"tmp_Cob", "tmpTitulosResumen", "tmp_ResumenVac", "tmp_Series"})
            QVERIFY2(!gConexion.existeTabla(QString::fromLatin1(t)), t);
        // tmp_RF was created with plain SQL and not through Dialecto::crearTablaDesde, so this
        // run's list never held it. That is the whole difference between it and the four tables
        // that had to go.
        QVERIFY(gConexion.existeTabla(QStringLiteral("tmp_RF")));
        QVERIFY(tablasTrabajoSesion().isEmpty());
        QVERIFY(mensajes.vistos().isEmpty());
        // This is the full catalogue of work-table names, which does not depend on what the run
        // created. Adding or removing a name there means changing this number too.
        QCOMPARE(tablasTemporales().size(), 86);
    }

    void temporales_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("ceros");
        QTest::newRow("A, dejando los ceros") << kMotorEscritorio << false;
        QTest::newRow("A, sin los ceros") << kMotorEscritorio << true;
        QTest::newRow("S, dejando los ceros") << kMotorServidor << false;
        QTest::newRow("S, sin los ceros") << kMotorServidor << true;
    }
    // Runs the whole purge of temporary data to its end on either engine. The same rows are
    // planted for both answers to the question about records in zero, so only the counts that
    // depend on ceros may differ between the data rows.
    void temporales()
    {
        QFETCH(bool, ceros);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        QVERIFY(lugarEInstitucion());
        // ANA's own account is marked as online, and the purge still starts. Only another user's
        // account stops it, as temporales_no_empieza shows.
        QVERIFY(crearCuenta(QStringLiteral("ANA"), QStringLiteral("01"), QString(), true));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"));
        QVERIFY(fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES (?, ?)", {"BIOL1", "BCG"}));
        QVERIFY(fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, ?)",
                      {"JER1", "JERINGA", "J"}));
        // Each row meets one rule of the purge. The first has no entries and goes only when ceros
        // is true; year 999 is below 1000 and month 0 is no month, so those two go in both cases.
        // June 2013 with 4 units must survive, which leaves one row with ceros and two without.
        // The syringe table gets only a row in zero and one of month 0.
        QVERIFY(movimiento("tblResumen_MoviXBiol", "BIOL1", 2013, 5, 0));
        QVERIFY(movimiento("tblResumen_MoviXBiol", "BIOL1", 999, 5, 3));
        QVERIFY(movimiento("tblResumen_MoviXBiol", "BIOL1", 2013, 0, 2));
        QVERIFY(movimiento("tblResumen_MoviXBiol", "BIOL1", 2013, 6, 4));
        QVERIFY(movimiento("tblResumen_MoviXJer", "JER1", 2013, 5, 0));
        QVERIFY(movimiento("tblResumen_MoviXJer", "JER1", 2013, 0, 1));
        // One row belongs to the session's user and one to somebody else. The count of 0 expected
        // later shows that the report tables are emptied for everyone, not just for ANA.
        for (const char* u : {"ANA", "PEDRO"})
            QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_ResumenBiol (strGUI) VALUES (?)"), {QString::fromLatin1(u)}));
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblResumenMinisterio (strCodDepto, strCodMpio, intAño, intMes, "
                                     "strSector, strCodVac, strCodGrupoEdad, strAplicacion, strGUI) "
                                     "VALUES ('05', '001', 2013, 5, 'O', 'BCG01', '0000', 'D1', 'PEDRO')")));
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmp_Cob"), QStringLiteral("SELECT strCodPais FROM tblPaises")));
        QVERIFY(fijar(QStringLiteral("CREATE TABLE tmp_RF (x INTEGER)")));
        QList<int> anos;
        // Stands in for the real merge of dose summaries, so the test sees which years are asked
        // for without the work being done. Only calls with month 0 and no vaccine are noted, and
        // true reports each call as successful.
        establecerDepuradorResumenDosis([&](int ano, int mes, const QString& vacuna) {
            if (mes == 0 && vacuna.isEmpty())
                anos.append(ano);
            return true;
        });

        MensajesGuionados mensajes;
        // Answers are given in the order the questions come: start the purge, delete the records
        // in zero, and on the desktop engine one more about compacting. That last question asks
        // whether to omit the step, so Si means that nothing is compacted.
        mensajes.responder(Respuesta::Si);
        mensajes.responder(ceros ? Respuesta::Si : Respuesta::No);
        const bool escritorio = !gConexion.esServidor();
        if (escritorio)
            mensajes.responder(Respuesta::Si);  // skips the compaction
        const auto fallidos = DepurarTemporales();
        // The lambda holds a reference to anos, so it is taken out before the test ends. No check
        // stands between installing and removing it, because a failing QVERIFY returns at once and
        // would leave it in place for later tests.
        establecerDepuradorResumenDosis({});
        QVERIFY(fallidos);
        QVERIFY2(fallidos->isEmpty(), qPrintable(fallidos->join(u'\n')));

        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_ResumenBiol")), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumenMinisterio")), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol WHERE intAñoResBiol < 1000")), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol WHERE intMesResBiol = 0")), 0);
        // Of the four vaccine rows only May 2013 has no entries, so one remains when the answer
        // was No and none when it was Si.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol WHERE lngEntradas = 0")), ceros ? 0 : 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXBiol WHERE lngEntradas = 4")), 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXJer WHERE lngEntradas = 0")), ceros ? 0 : 1);
        // The syringe summaries of month 0 stay.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblResumen_MoviXJer WHERE intMesResJer = 0")), 1);
        QVERIFY(!gConexion.existeTabla(QStringLiteral("tmp_Cob")));
        QVERIFY(gConexion.existeTabla(QStringLiteral("tmp_RF")));

        QVERIFY(mensajes.vio(QStringLiteral("Depuración de temporales exitosa")));
        QVERIFY(mensajes.vio(QStringLiteral("Desea eliminar todos los registros en cero de resúmenes mensuales ?")));
        // On the desktop engine the question about compacting is the last box of all, after the
        // success message. On the server it must not be the last one, hence the comparison with
        // escritorio in place of a plain check.
        QCOMPARE(mensajes.textos().last().endsWith(QStringLiteral("¿ Desea OMITIRLO en este momento ?")), escritorio);
        // The dose summaries are merged on the desktop engine only, every year up to this one.
        QList<int> esperados;
        // For a run in 2015 this gives 2000 to 2015, sixteen years in ascending order, and the
        // comparison below also checks that order. On the server the list stays empty, so a single
        // noted year would fail the test.
        if (escritorio)
            for (int a = 2000; a <= QDate::currentDate().year(); ++a)
                esperados.append(a);
        QCOMPARE(anos, esperados);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void temporales_no_empieza_data()
    {
        QTest::addColumn<bool>("otroEnLinea");
        QTest::newRow("otro usuario en línea") << true;
        QTest::newRow("respuesta No") << false;
    }
    // Covers the two ways the purge ends before touching data. With OTRO online it refuses by
    // itself with a critical box, so no answer is queued; otherwise it asks, and the answer is No.
    // Either way just one box appears and the report row stays.
    void temporales_no_empieza()
    {
        QFETCH(bool, otroEnLinea);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        // The account exists in both cases and only its online mark changes, so the refusal can
        // come from nothing but that mark.
        QVERIFY(crearCuenta(QStringLiteral("OTRO"), QStringLiteral("01"), QStringLiteral("050010000002"), otroEnLinea));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"), false, QStringLiteral("050010000001"));
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_ResumenBiol (strGUI) VALUES ('OTRO')")));
        MensajesGuionados mensajes;
        if (!otroEnLinea)
            mensajes.responder(Respuesta::No);
        // No value means that the purge never began. Once begun it returns a list of failed steps,
        // so an empty list and no value must not be confused by a caller.
        QVERIFY(!DepurarTemporales());
        QCOMPARE(mensajes.vistos().size(), 1);
        QCOMPARE(mensajes.ultimo()->icono, otroEnLinea ? Icono::Critico : Icono::Ninguno);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_ResumenBiol")), 1);
    }

    // A step that fails is named at the end instead of the success message; the
    // others still run.
    void temporales_con_fallo()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"));
        // SQLite fires a trigger once for each row deleted, so the table needs this row for the
        // trigger below to act. Emptying a table without rows would succeed and no step would
        // fail.
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_ResumenJer (strGUI) VALUES ('PEDRO')")));
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_ResumenVac (strGUI) VALUES ('PEDRO')")));
        QVERIFY(fijar(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON rpt_ResumenJer "
                                     "BEGIN SELECT RAISE(ABORT, 'borrado bloqueado'); END")));
        MensajesGuionados mensajes;
        mensajes.responder(Respuesta::Si);
        mensajes.responder(Respuesta::No);
        const auto fallidos = DepurarTemporales();
        QVERIFY(fallidos);
        // Exactly one entry is expected: the step's name, then the engine's error in brackets. The
        // steps that worked leave no trace in the list.
        QCOMPARE(fallidos->size(), 1);
        QVERIFY(fallidos->first().startsWith(QStringLiteral("- Vaciar rpt_ResumenJer [ ")));
        QVERIFY(fallidos->first().contains(QStringLiteral("borrado bloqueado")));
        QVERIFY(!mensajes.vio(QStringLiteral("Depuración de temporales exitosa")));
        QVERIFY(mensajes.ultimo()->texto.startsWith(
            QStringLiteral("La depuración de temporales no se completó. Fallaron estos pasos:\n- Vaciar rpt_ResumenJer")));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_ResumenVac")), 0);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // On the server, a step that meets a loss or the user's Cancelar ends the purge
    // there: the question between its two parts is not asked, no later step is tried
    // (a later table keeps its row), and one box of the purge's says where it stopped.
    // A step whose answer was lost after the server did it (the relay cuts at its
    // completion) cannot be known to be done: it is not listed as failed, and the loss
    // box comes first with the loss's advice. A Cancelar on a step that waits for a row
    // another session holds gets no box of an error: the step was not done, and the
    // purge's box says it was cancelled. Either way the run gives back the time-out it
    // lifted.
    void temporales_detenida_data()
    {
        QTest::addColumn<QString>("caso");  // "perdida", "cancelar"
        QTest::newRow("respuesta perdida") << QStringLiteral("perdida");
        QTest::newRow("Cancelar") << QStringLiteral("cancelar");
    }
    void temporales_detenida()
    {
        QFETCH(QString, caso);
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd, kMotorServidor));
        sesion(QStringLiteral("ANA"), QStringLiteral("01"));
        // The step under test must find exactly one row, so that PostgreSQL completes it with the
        // tag "DELETE 1", which is what the relay waits for. The row planted next, in
        // rpt_ResumenBiol, is the witness that no later step was tried.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tbl_ErroresImportacion (strRegistro, strGUI) VALUES ('X', 'PEDRO')")));
        QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_ResumenBiol (strGUI) VALUES ('PEDRO')")));
        std::unique_ptr<Relevo> relevo;
        Conexion otra;
        const EsperaConexionEnVentana esperaEnVentana;
        bool cancelado = false;
        if (caso == QLatin1String("perdida")) {
            relevo = abrirPorRelevo(bd.parametros());
            QVERIFY2(relevo, qPrintable(Err().descripcion));
            // The first statement that removes one row: the emptying of the rejected lines.
            relevo->cortarTras("DELETE 1");
        } else {
            QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
            QVERIFY(otra.iniciarTransaccion());
            // The update writes the value already there, yet in PostgreSQL it locks the row until
            // its transaction ends. The purge's DELETE of that row therefore waits, which gives
            // the user something to cancel.
            QVERIFY(otra.ejecutar(QStringLiteral("UPDATE tbl_ErroresImportacion SET strGUI = 'PEDRO'")));
            QElapsedTimer reloj;
            reloj.start();
            observarEsperaSentencia([&](VentanaConexion* w) {
                if (cancelado || reloj.elapsed() < 700)
                    return;
                // Set before the click, so that a further call of the observer, even one made
                // while the click is being handled, returns without pressing again.
                cancelado = true;
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
            });
        }
        gConexion.nuevaAccion();
        MensajesGuionados mensajes;
        // Only the opening question gets an answer. The one about records in zero belongs to the
        // second part, which neither case may reach.
        mensajes.responder(Respuesta::Si);
        const auto fallidos = DepurarTemporales();
        // Withdrawn before the first check that could return from the test, since its lambda
        // refers to cancelado.
        observarEsperaSentencia({});
        if (otra.abierta())
            QVERIFY(otra.revertirTransaccion());
        // A purge that was stopped still returns a value, because it did begin. The list is empty
        // in both cases: a step in doubt and a step cancelled are told to the user in the closing
        // box and are not counted as failures.
        QVERIFY(fallidos);
        QVERIFY2(fallidos->isEmpty(), qPrintable(fallidos->join(u'\n')));
        QStringList textos = mensajes.textos();
        QVERIFY(!textos.isEmpty());
        // The opening question is taken off first, so what remains are the boxes of the stop
        // itself: two after a loss, the connection's and then the purge's, and just the purge's
        // after Cancelar.
        QCOMPARE(textos.takeFirst(), PreguntaDepuracionTemporales());
        if (relevo) {
            QVERIFY(relevo->cortado());
            QCOMPARE(textos.size(), 2);
            QVERIFY2(textos.first().startsWith(kPerdida), qPrintable(textos.first()));
            QCOMPARE(textos.last(), QStringLiteral("La depuración de temporales se detuvo porque se perdió la conexión con "
                                                   "el servidor de base de datos. No se sabe si el servidor alcanzó a "
                                                   "realizar este paso:\n- Vaciar tbl_ErroresImportacion\nLos pasos "
                                                   "siguientes no se realizaron."));
            QCOMPARE(mensajes.ultimo()->icono, Icono::Exclamacion);
            gConexion.nuevaAccion();  // the next action connects again
        } else {
            QVERIFY(cancelado);
            QCOMPARE(textos, QStringList{QStringLiteral("La depuración de temporales fue cancelada. No se realizó este "
                                                        "paso ni los siguientes:\n- Vaciar tbl_ErroresImportacion")});
        }
        // The time-out the run lifted is given back, though its second part never ran.
        QCOMPARE(tiempoEsperaActual(), 60);
        // What the server did of the step, and nothing after it.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tbl_ErroresImportacion")), relevo ? 0 : 1);
        // The witness row of the later step is still there in both cases.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_ResumenBiol")), 1);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void usuarios_sin_historias_data() { VK_DATOS_MOTORES(); }
    // Four persons are registered and three count as having no histories: CC 1001, TI 1002 and CC
    // 1004. The last has no dose but does have a row in tblContrainPreca, so its deletion is
    // refused and reported while the other two go. CC 1002 stays because of its dose, which shows
    // that a person is matched by document type and number together.
    void usuarios_sin_historias()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        QVERIFY(lugarEInstitucion());
        QVERIFY(vacunaYProcedimiento());
        QVERIFY(persona("CC", "1001"));
        QVERIFY(persona("CC", "1002"));
        QVERIFY(persona("TI", "1002"));  // doses only under the other type of the same number
        QVERIFY(persona("CC", "1004"));
        QVERIFY(dosis("CC", "1002", "A", 1, true));
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES (?, ?)", {"0001", "ALERGIA"}));
        QVERIFY(fijar("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES (?, ?, ?)",
                      {"1004", "CC", "0001"}));
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("respaldo.txt"));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        dialogos.responderRuta(archivo);
        mensajes.responder(Respuesta::Si);

        const auto r = DepurarUsuariosSinHistorias();
        QVERIFY(r);
        QCOMPARE(r->eliminados, 2);
        QCOMPARE(r->rechazados.size(), 1);
        // A refused person is reported as type, number and reason, and does not stop the deletion
        // of the others.
        QVERIFY(r->rechazados.first().startsWith(QStringLiteral("CC 1004: ")));
        QVERIFY(mensajes.vio(QStringLiteral("Existen 3 usuarios sin historias. ¿Esta seguro de eliminarlos ahora mismo?")));
        QVERIFY(mensajes.vio(QStringLiteral("Información de Usuarios sin historias Respaldada exitosamente")));
        QVERIFY(mensajes.ultimo()->texto.startsWith(QStringLiteral("2 Usuarios sin historias eliminados exitosamente\n\n"
                                                                   "No fue posible eliminar estos usuarios:\nCC 1004")));
        QCOMPARE(dialogos.titulosVistos(),
                 QStringList{QStringLiteral("Escriba un nombre de archivo para respaldar Usuarios sin historias")});
        QStringList quedan;
        for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strCodTipoId, strNumDoc FROM tblUsuarios "
                                                                "ORDER BY strCodTipoId, strNumDoc")))
            quedan.append(f.texto(u"strCodTipoId") + u' ' + f.texto(u"strNumDoc"));
        QCOMPARE(quedan, (QStringList{QStringLiteral("CC 1002"), QStringLiteral("CC 1004")}));

        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lineas = f.readAll().split('\n');
        // Splitting at each line feed leaves an empty piece after the last one, hence 4 for three
        // persons. CC 1004 is among them although it is not deleted, since the backup is written
        // before the deletion.
        QCOMPARE(lineas.size(), 4);  // three lines, each ended by CR LF
        // The 34 fields of a person by position; those not set here are expected empty. The writer
        // also puts a comma after the last field, so the comparison adds ",\r" to the joined text.
        // The carriage return is there because the file was split at the line feed alone.
        QStringList esperada(34);
        esperada[0] = QStringLiteral("1001");
        esperada[1] = QStringLiteral("CC");
        esperada[3] = QStringLiteral("ANA");
        esperada[5] = QStringLiteral("PEREZ");
        esperada[16] = QStringLiteral("2000/01/02");
        esperada[17] = QStringLiteral("1");
        esperada[18] = QStringLiteral("13");
        esperada[19] = QStringLiteral("F");
        esperada[20] = QStringLiteral("0");
        esperada[28] = QStringLiteral("1");
        esperada[29] = QStringLiteral("6");
        esperada[30] = QStringLiteral("5");
        QByteArray linea;
        // The line is looked up by its beginning, so the test does not depend on the order in
        // which persons are written.
        for (const QByteArray& l : lineas)
            if (l.startsWith("1001,CC,"))
                linea = l;
        QCOMPARE(QString::fromLatin1(linea), esperada.join(u',') + QStringLiteral(",\r"));
    }

    // An address and an observation holding commas, quotes and a line break keep
    // their columns in the backup: quoted as every backup quotes them.
    void usuarios_sin_historias_comillas_data() { VK_DATOS_MOTORES(); }
    void usuarios_sin_historias_comillas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        QVERIFY(persona("CC", "1001"));
        // The address covers all the troublesome characters at once: a comma, quotes, and a line
        // break inside the field. The surname brings a letter outside ASCII, to check the encoding
        // of the file.
        QVERIFY(fijar(QStringLiteral("UPDATE tblUsuarios SET strApellido2 = ?, strDirUsu = ?, strObservaciones = ? "
                                     "WHERE strNumDoc = '1001'"),
                      {QStringLiteral("MUÑOZ"), QStringLiteral("CALLE 5, #3 \"B\"\r\nBARRIO"),
                       QStringLiteral("VIVE CON \"ABUELA\", TIO")}));
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("respaldo.txt"));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        dialogos.responderRuta(archivo);
        mensajes.responder(Respuesta::Si);
        const auto r = DepurarUsuariosSinHistorias();
        QVERIFY(r);
        QCOMPARE(r->eliminados, 1);
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared as raw bytes and as a whole, because the line break inside the address would
        // spoil a split by lines. The fields with commas or quotes are wrapped in quotes and their
        // inner quotes doubled, so "B" becomes ""B"", while plain fields stay bare. The Ñ is the
        // single Latin-1 byte D1, not the two bytes of UTF-8.
        QCOMPARE(f.readAll(), QByteArray("1001,CC,,ANA,,PEREZ,MU\xD1OZ,,,,,,,,,,2000/01/02,1,13,F,0,,,,,"
                                         "\"CALLE 5, #3 \"\"B\"\"\r\nBARRIO\",,,1,6,5,,"
                                         "\"VIVE CON \"\"ABUELA\"\", TIO\",,\r\n"));
    }

    void usuarios_sin_historias_sin_borrar_data()
    {
        QTest::addColumn<int>("caso");  // 0 none to purge, 1 No, 2 backup cancelled
        QTest::newRow("ninguno") << 0;
        QTest::newRow("respuesta No") << 1;
        QTest::newRow("respaldo cancelado") << 2;
    }
    // Each case stops one stage later than the one before: nobody to purge, then the question,
    // then the choice of the backup file. All return no value and leave the person in place, so
    // without a backup nothing is deleted.
    void usuarios_sin_historias_sin_borrar()
    {
        QFETCH(int, caso);
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(lugarEInstitucion());
        QVERIFY(vacunaYProcedimiento());
        QVERIFY(persona("CC", "1001"));
        if (caso == 0)
            QVERIFY(dosis("CC", "1001", "A", 1, true));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        if (caso >= 1)
            mensajes.responder(caso == 1 ? Respuesta::No : Respuesta::Si);
        if (caso == 2)
            dialogos.responderRuta(QString());
        QVERIFY(!DepurarUsuariosSinHistorias());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios")), 1);
        if (caso == 0)
            QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existen usuarios sin historias en su base de datos")});
        else
            QCOMPARE(mensajes.vistos().size(), 1);
        // The file dialog opens only after the user has said Si, so it is seen in case 2 alone.
        QCOMPARE(dialogos.titulosVistos().size(), caso == 2 ? 1 : 0);
    }

    // A person who gets a dose, or who is registered, while the backup is being
    // chosen is not deleted.
    void usuarios_sin_historias_cambios_durante_respaldo()
    {
        BaseDatosPrueba bd;
        QVERIFY(abrirBase(bd));
        QVERIFY(lugarEInstitucion());
        QVERIFY(vacunaYProcedimiento());
        QVERIFY(persona("CC", "1001"));
        QVERIFY(persona("CC", "1003"));
        QTemporaryDir dir;
        MensajesGuionados mensajes;
        DialogosConEfecto dialogos;
        // The results of both helpers are not checked here, but the counts below would show a
        // failure: without the dose 1001 would be deleted too, giving 2, and without the new
        // person the count of 1001 and 1005 would be 1.
        dialogos.efecto = [] {
            dosis("CC", "1001", "A", 1, true);
            persona("CC", "1005");
        };
        dialogos.responderRuta(dir.filePath(QStringLiteral("r.txt")));
        mensajes.responder(Respuesta::Si);
        const auto r = DepurarUsuariosSinHistorias();
        QVERIFY(r);
        // Only 1003 goes. 1001 was in the first count but has a dose by the time of the deletion,
        // and 1005 has no dose but was not in that count. The one passed over is not listed as
        // refused either.
        QCOMPARE(r->eliminados, 1);
        QVERIFY(r->rechazados.isEmpty());
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc IN ('1001', '1005')")), 2);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '1003'")), 0);
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("1 Usuarios sin historias eliminados exitosamente"));
    }

    void recuperar_rips_data() { VK_DATOS_MOTORES(); }
    void recuperar_rips()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(prepararBase());
        reiniciarTablasTrabajoSesion();
        QVERIFY(lugarEInstitucion());
        QVERIFY(vacunaYProcedimiento());
        QVERIFY(persona("CC", "1001", QStringLiteral("F"), true));
        QVERIFY(persona("CC", "1002", QStringLiteral("M"), false));
        QVERIFY(dosis("CC", "1001", "A", 1, true));                       // missing its procedure row
        QVERIFY(dosis("CC", "1002", "A", 1, true, QStringLiteral("2013/08/01"), false));  // has it
        QVERIFY(dosis("CC", "1002", "D", 1, false));                      // typed from the card
        // The same day is written in two ways: 2013/08/01 in the dose above, year first, and
        // 01/08/2013 in the procedure table, day first.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblRips_Procedim (strCodPrestador, strCodTipoId, strNumDoc, CodVac, "
                                     "TipoAplic, NumAplic, strFechaProc) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {"050010000001", "CC", "1002", "BCG01", "A", 1, "01/08/2013"}));
        MensajesGuionados mensajes;
        // The repair is run twice to show that it can be repeated. The first run adds the row for
        // CC 1001 to the one of CC 1002, making 2; the second finds both present and adds nothing.
        // The dose typed from the card gets no procedure in either run.
        for (int vez = 0; vez < 2; ++vez) {
            mensajes.responder(Respuesta::Si);
            QVERIFY(RecuperarRips());
            QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Proceso realizado exitosamente"));
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblRips_Procedim")), 2);
        }
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRips_Procedim WHERE strNumDoc = '1001'"));
        QVERIFY(f);
        QCOMPARE(f->texto(u"strFechaProc"), QStringLiteral("05/07/2013"));
        QCOMPARE(f->texto(u"strCodPrestador"), QStringLiteral("050010000001"));
        QCOMPARE(f->texto(u"strCodProc"), QStringLiteral("993102"));
        QCOMPARE(f->texto(u"strFinalidadProc"), QStringLiteral("3"));
        QCOMPARE(f->texto(u"strCodDiagPpal"), QStringLiteral("Z230"));
        // The amount is kept as text with a point as decimal mark, so this comparison also fixes
        // its format.
        QCOMPARE(f->texto(u"strValorProcedimiento"), QStringLiteral("1500.5"));
        QCOMPARE(f->texto(u"TipoAplic"), QStringLiteral("A"));
        QCOMPARE(f->entero(u"NumAplic"), 1);
        QCOMPARE(f->texto(u"strSexo"), QStringLiteral("F"));
        QVERIFY(f->logico(u"logEmbarazada"));  // the dose had none: the person's
        QCOMPARE(f->texto(u"strNomVacunador"), QStringLiteral("LUISA"));
        QCOMPARE(f->entero(u"strCodEtnia"), 6);
        // Its work tables belong to this run.
        QVERIFY(esTablaTrabajoDeSesion(QStringLiteral("tmp_HistoriasRips_unicas")));
        QVERIFY(esTablaTrabajoDeSesion(QStringLiteral("tmp_HistoriasSinRips")));
        // Being in this run's list is what makes the general clean-up drop these tables, as
        // tablas_de_la_sesion checks for the others.
        QVERIFY(Eliminar_TablasTemporales());
        QVERIFY(!gConexion.existeTabla(QStringLiteral("tmp_HistoriasSinRips")));
    }
};

QTEST_MAIN(TstDepuraciones)
#include "tst_depuraciones.moc"
