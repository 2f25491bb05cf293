// The common error reporter: exact texts, icons, titles and flags; what it keeps
// while a transaction is open, also with a long job's worker and the interface
// thread reporting at once.
#include "TextosPerdida.h"
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "CorteServidor.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "Relevo.h"
#include "TrabajoLargo.h"

#include <QAction>

#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace vk;
using namespace vk::prueba;

class TstMostrarError : public QObject {
    Q_OBJECT
private slots:
    void init() { ReiniciarGlobales(); }
    void cleanup() { gConexion.cerrar(); }

    void errorComun()
    {
        prueba::MensajesGuionados m;
        Err().fijar(ClaseError::Otro, QStringLiteral("no such table: tblX"));
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(CalcularEdad)"));
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(CalcularEdad)\n[ no such table: tblX ]."));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("Error"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(gHuboError);
        QVERIFY(!gHuboErrorProceso);
        QVERIFY(!Err().hay());
    }

    void tiempoAgotado()
    {
        prueba::MensajesGuionados m;
        Err().fijar(ClaseError::TiempoAgotado, QStringLiteral("database is locked"));
        Mostrar_Error(QStringLiteral("frmCierreMes(cmdAceptar_click)"));
        QVERIFY(m.ultimo()->texto.startsWith(
            QStringLiteral("No ha sido posible establecer comunicación con el equipo donde se encuentra la base de datos. \n")));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VAKELOR"));
        QVERIFY(gHuboError);
        QVERIFY(gHuboErrorProceso);
        QVERIFY(!Err().hay());
    }

    // Nothing is shown while the shared connection holds a transaction: the failure
    // stays in Err() for the caller and its box comes once the transaction has ended,
    // after warnings kept before it, in their order.
    void retenidoHastaTerminarLaTransaccion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("A revierte") << kMotorEscritorio << false;
        QTest::newRow("A confirma") << kMotorEscritorio << true;
        QTest::newRow("S revierte") << kMotorServidor << false;
        QTest::newRow("S confirma") << kMotorServidor << true;
    }
    void retenidoHastaTerminarLaTransaccion()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, confirma);
        prueba::MensajesGuionados m;
        {
            Transaccion externa;
            QVERIFY(externa.iniciada());
            Avisar(QStringLiteral("Aviso del servicio"), Icono::Exclamacion);
            {
                Transaccion interna;  // a savepoint ending changes nothing
                QVERIFY(interna.iniciada());
                Err().fijar(ClaseError::Otro, QStringLiteral("escritura rechazada"));
                Mostrar_Error(QStringLiteral("ModGeneral(ActualizarMovimientoBiol_Jer)"));
                QVERIFY(gHuboError);
                QCOMPARE(Err().descripcion, QStringLiteral("escritura rechazada"));
            }
            QVERIFY(m.vistos().isEmpty());
            if (confirma)
                QVERIFY(externa.confirmar());
        }
        QCOMPARE(m.textos(), (QStringList{QStringLiteral("Aviso del servicio"),
                                          QStringLiteral("Ha ocurrido un Error en ModGeneral(ActualizarMovimientoBiol_Jer)"
                                                         "\n[ escritura rechazada ].")}));
        QCOMPARE(m.vistos().at(0).icono, Icono::Exclamacion);
        QCOMPARE(m.vistos().at(1).titulo, QStringLiteral("Error"));
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
        // The next transaction starts with nothing kept.
        m.limpiar();
        {
            Transaccion otra;
            QVERIFY(otra.iniciada());
        }
        QVERIFY(m.vistos().isEmpty());
        // Outside a transaction the box comes at once.
        Avisar(QStringLiteral("Inmediato"));
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Inmediato")});
    }

    // A caller that reports the failure itself takes it before rolling back: the
    // warnings kept beside it still come after the rollback, the failure does not.
    void fallaTomadaPorQuienAbrio_data() { VK_DATOS_MOTORES(); }
    void fallaTomadaPorQuienAbrio()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        QVERIFY(!TomarFalloRetenido());
        std::optional<FalloRetenido> f;
        {
            Transaccion t;
            QVERIFY(t.iniciada());
            Err().fijar(ClaseError::Restriccion, QStringLiteral("clave duplicada"));
            Mostrar_Error(QStringLiteral("ModGeneral(MesCerrado)"));
            Avisar(QStringLiteral("No existen vacunas"), Icono::Critico);
            f = TomarFalloRetenido();
            QVERIFY(!TomarFalloRetenido());
        }
        QVERIFY(f);
        QCOMPARE(f->ubicacion, QStringLiteral("ModGeneral(MesCerrado)"));
        QCOMPARE(f->error.descripcion, QStringLiteral("clave duplicada"));
        QCOMPARE(f->error.clase, ClaseError::Restriccion);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("No existen vacunas")});
    }

    // While a long job holds its transaction on the worker, a failure the interface
    // thread reports (careless code of a window being painted) is not the job's:
    // it does not wait among the job's, the job's caller cannot take it for its own,
    // and it is shown, as every box the job meets, once the job has ended.
    void fallaDeLaVentanaDuranteElTrabajo_data() { VK_DATOS_MOTORES(); }
    void fallaDeLaVentanaDuranteElTrabajo()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        QWidget w;
        w.show();
        std::atomic<bool> reportada{false};
        bool errorQueQuedo = true;
        bool esperada = false;
        std::optional<FalloRetenido> tomado, otro;
        ejecutarTrabajoLargo([&] {
            Transaccion t;
            if (!t.iniciada())
                return;
            enInterfaz([&] {
                Err().fijar(ClaseError::Otro, QStringLiteral("de la ventana"));
                Mostrar_Error(QStringLiteral("frmVentana(Pintar)"));
                errorQueQuedo = Err().hay();
                reportada = true;
            });
            for (int i = 0; i < 1000 && !reportada; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            esperada = reportada;
            Err().fijar(ClaseError::Restriccion, QStringLiteral("del proceso"));
            Mostrar_Error(QStringLiteral("ModProceso(Paso)"));
            tomado = TomarFalloRetenido();
            otro = TomarFalloRetenido();
            t.revertir();
        });
        QVERIFY(esperada);
        QVERIFY(!errorQueQuedo);
        QVERIFY(tomado);
        QCOMPARE(tomado->ubicacion, QStringLiteral("ModProceso(Paso)"));
        QCOMPARE(tomado->error.descripcion, QStringLiteral("del proceso"));
        QVERIFY(!otro);
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Ha ocurrido un Error en frmVentana(Pintar)\n[ de la ventana ].")});
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }

    // The job's failure waits among its kept messages while the interface thread
    // (a window's code, during the job) asks for the failure kept: it gets nothing,
    // and the job still takes its own to report it itself.
    void fallaDelTrabajoNoLaTomaLaVentana_data() { VK_DATOS_MOTORES(); }
    void fallaDelTrabajoNoLaTomaLaVentana()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        QWidget w;
        w.show();
        std::atomic<bool> preguntada{false};
        bool esperada = false;
        std::optional<FalloRetenido> enLaVentana, delTrabajo;
        ejecutarTrabajoLargo([&] {
            Transaccion t;
            if (!t.iniciada())
                return;
            Err().fijar(ClaseError::Restriccion, QStringLiteral("del proceso"));
            Mostrar_Error(QStringLiteral("ModProceso(Paso)"));
            enInterfaz([&] {
                enLaVentana = TomarFalloRetenido();
                preguntada = true;
            });
            for (int i = 0; i < 1000 && !preguntada; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            esperada = preguntada;
            delTrabajo = TomarFalloRetenido();
            t.revertir();
        });
        QVERIFY(esperada);
        QVERIFY(!enLaVentana);
        QVERIFY(delTrabajo);
        QCOMPARE(delTrabajo->ubicacion, QStringLiteral("ModProceso(Paso)"));
        QCOMPARE(delTrabajo->error.descripcion, QStringLiteral("del proceso"));
        QVERIFY(m.textos().isEmpty());
    }

    // The job's worker and the interface thread both report, many times and at the
    // same moments, while the job's transaction is open: none of the boxes is lost
    // or doubled, and each thread's come in its order.
    void avisosDeDosHilos_data() { VK_DATOS_MOTORES(); }
    void avisosDeDosHilos()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        QWidget w;
        w.show();
        constexpr int kAvisos = 20000;
        // Both threads start reporting together, each once it has seen the other ready.
        std::atomic<bool> ventanaLista{false}, procesoListo{false}, termino{false};
        const auto esperarA = [](const std::atomic<bool>& otro) {
            for (int i = 0; i < 5000000 && !otro; ++i)
                std::this_thread::yield();
            return otro.load();
        };
        bool juntos = false;
        ejecutarTrabajoLargo([&] {
            Transaccion t;
            if (!t.iniciada())
                return;
            enInterfaz([&] {
                ventanaLista = true;
                if (esperarA(procesoListo))
                    for (int i = 0; i < kAvisos; ++i)
                        Avisar(QStringLiteral("ventana %1").arg(i));
                termino = true;
            });
            juntos = esperarA(ventanaLista);
            procesoListo = true;
            for (int i = 0; i < kAvisos; ++i)
                Avisar(QStringLiteral("proceso %1").arg(i));
            for (int i = 0; i < 2000 && !termino; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            juntos = juntos && termino;
            t.revertir();
        });
        QVERIFY(juntos);
        QStringList ventana, proceso;
        for (const QString& t : m.textos())
            (t.startsWith(QStringLiteral("ventana")) ? ventana : proceso) << t;
        QCOMPARE(ventana.size(), kAvisos);
        QCOMPARE(proceso.size(), kAvisos);
        for (int i = 0; i < kAvisos; ++i) {
            QCOMPARE(ventana[i], QStringLiteral("ventana %1").arg(i));
            QCOMPARE(proceso[i], QStringLiteral("proceso %1").arg(i));
        }
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
        QVERIFY(!TomarFalloRetenido());
    }

    // The tests' message service itself sees a box shown with a transaction open.
    void guardiaDeLasPruebas_data() { VK_DATOS_MOTORES(); }
    void guardiaDeLasPruebas()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        m.vigilarTransacciones(false);  // this test shows one on purpose
        MsgBox(QStringLiteral("Antes"));
        QVERIFY(gConexion.iniciarTransaccion());
        MsgBox(QStringLiteral("Dentro"), Icono::Critico);
        QVERIFY(gConexion.revertirTransaccion());
        MsgBox(QStringLiteral("Después"));
        QCOMPARE(m.mostradosEnTransaccion(), QStringList{QStringLiteral("Dentro")});
    }

    // Every dialog of the tests' services, the message box and each common dialog,
    // fails the test that opens it with a transaction open; before and after the
    // transaction none is held against the test.
    void guardiaDeCadaDialogo_data() { VK_DATOS_MOTORES(); }
    void guardiaDeCadaDialogo()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        prueba::DialogosGuionados d;
        QPrinter impresora;
        const std::pair<QString, std::function<void()>> dialogos[] = {
            {QStringLiteral("Mensaje"), [] { MsgBox(QStringLiteral("Mensaje")); }},
            {QStringLiteral("Abrir"), [] { servicioDialogos().abrirArchivo(nullptr, QStringLiteral("Abrir"), {}, {}); }},
            {QStringLiteral("Guardar"),
             [] { servicioDialogos().guardarArchivo(nullptr, QStringLiteral("Guardar"), {}, {}); }},
            {QStringLiteral("Carpeta"), [] { servicioDialogos().elegirCarpeta(nullptr, QStringLiteral("Carpeta"), {}); }},
            {QStringLiteral("impresion"), [&impresora] { servicioDialogos().configurarImpresion(nullptr, impresora); }},
            {QStringLiteral("color"), [] { servicioDialogos().elegirColor(nullptr, Qt::red); }},
        };
        for (const auto& [nombre, abrir] : dialogos)
            abrir();
        QVERIFY(gConexion.iniciarTransaccion());
        QVERIFY(gConexion.iniciarTransaccion());  // a savepoint is as much inside
        for (const auto& [nombre, abrir] : dialogos) {
            // A dialog the guard let through leaves this expectation to the next
            // one, which Qt Test refuses, or to the rollback's check, which then passes
            // unexpectedly: either fails the test.
            QEXPECT_FAIL("", qPrintable(nombre + QStringLiteral(" abierto con la transacción")), Continue);
            abrir();
        }
        QVERIFY(gConexion.revertirTransaccion());
        QVERIFY(gConexion.revertirTransaccion());
        for (const auto& [nombre, abrir] : dialogos)
            abrir();
        QCOMPARE(m.mostradosEnTransaccion(), QStringList{QStringLiteral("Mensaje")});
        QCOMPARE(d.abiertosEnTransaccion(), (QStringList{QStringLiteral("Abrir"), QStringLiteral("Guardar"),
                                                         QStringLiteral("Carpeta"), QStringLiteral("impresion"),
                                                         QStringLiteral("color")}));
    }

    // A lost server connection is told in one text, whatever routine met it, and
    // once: the routines failing with the same loss afterwards show nothing more,
    // until the user's next action makes another try. Inside a transaction the text
    // says that what was being saved was not saved, and comes after the rollback.
    void perdidaUnSoloMensaje_data()
    {
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("sin transacción") << false;
        QTest::newRow("en transacción") << true;
    }
    void perdidaUnSoloMensaje()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, enTransaccion);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        prueba::CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        QVERIFY(corte.admitir(false));
        prueba::MensajesGuionados m;
        const QString consejo = QStringLiteral(
            "\n\nEspere a que el servidor vuelva a estar disponible y repita la operación: VAKELOR se conectará de "
            "nuevo. Si no lo logra, cierre VAKELOR y vuelva a iniciarlo.");
        const auto rutina = [](const char* ubicacion) {
            bool ok = true;
            gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
            if (!ok)
                Mostrar_Error(QString::fromLatin1(ubicacion));
            return ok;
        };
        if (!enTransaccion) {
            QVERIFY(corte.cortar(gConexion));
            QVERIFY(!rutina("ModGeneral(CargarCombo)"));
            QVERIFY(!rutina("frmVacunas(Form_Load)"));
            QCOMPARE(m.textos(), QStringList{QStringLiteral("Se perdió la conexión con el servidor de base de datos.") +
                                             consejo});
            // The next action tries once more; the server still takes no connection.
            gConexion.nuevaAccion();
            QVERIFY(!rutina("ModGeneral(CargarCombo)"));
            QVERIFY(!rutina("ModGeneral(CargarCombo)"));
            QCOMPARE(m.vistos().size(), 2);
        } else {
            {
                Transaccion t;
                QVERIFY(t.iniciada());
                QVERIFY(corte.cortar(gConexion));
                QVERIFY(!rutina("ModGeneral(ActualizarMovimientoBiol_Jer)"));
                QVERIFY(m.vistos().isEmpty());
            }
            // The caller reports its failure after the rollback too.
            Mostrar_Error(QStringLiteral("frmMovimientoBiol(cmdGuardar_Click)"));
            QCOMPARE(m.textos(), QStringList{QStringLiteral("Se perdió la conexión con el servidor de base de datos. Lo "
                                                            "que se estaba guardando no se guardó.") +
                                             consejo});
        }
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VAKELOR"));
        QVERIFY(gHuboError);
        QVERIFY(gHuboErrorProceso);
        QVERIFY(!Err().hay());
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }

    // The user's next click or key lets a lost connection be tried once more; the
    // click that closes the box telling the loss does not, so the rest of that
    // action makes no new wait.
    void laSiguienteAccionReconecta()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        prueba::CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        VigilarAccionesUsuario();
        QWidget ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        prueba::MensajesGuionados m;
        m.alMostrar = [&](const QString&) {
            QTest::keyClick(&ventana, Qt::Key_Return);  // the box's own key
            QTest::mouseClick(&ventana, Qt::LeftButton);
        };
        QVERIFY(corte.admitir(false));
        QVERIFY(corte.cortar(gConexion));
        bool ok = true;
        gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
        QVERIFY(!ok);
        Mostrar_Error(QStringLiteral("ModGeneral(CargarCombo)"));
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(corte.admitir(true));
        gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
        QVERIFY2(!ok, "the click on the box made another try");
        QVERIFY(gConexion.perdida());
        Err().limpiar();
        QCOMPARE(m.vistos().size(), 1);  // the same loss, not told again

        // A key of the user's next action: its first statement opens the connection again.
        m.alMostrar = nullptr;
        QTest::keyClick(&ventana, Qt::Key_F5);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT 2"), {}, &ok).toInt(), 2);
        QVERIFY(ok);
        QVERIFY(!gConexion.perdida());
        QCOMPARE(m.vistos().size(), 1);
    }

    // The answer to a save is lost on its way back, after the server did it (a
    // relay cuts both sides at the command's completion). A COMMIT, or a write with
    // no transaction open, may have been saved: the box says it cannot be known and
    // to look before repeating, and the row is indeed there. A write inside a
    // transaction whose COMMIT was never sent was not saved, and the box says so.
    void respuestaPerdida_data()
    {
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<QByteArray>("etiqueta");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("COMMIT") << true << QByteArray("COMMIT") << kPerdidaSinSaber << true << kSinSaber;
        QTest::newRow("escritura sin transacción") << false << QByteArray("INSERT 0 1") << kPerdidaSinSaber << true
                                                   << kSinSaber;
        QTest::newRow("escritura en transacción") << true << QByteArray("INSERT 0 1") << kPerdidaNoGuardado << false
                                                  << kPerdida + kNoGuardado + kConsejo;
    }
    void respuestaPerdida()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, enTransaccion);
        QFETCH(QByteArray, etiqueta);
        QFETCH(int, numero);
        QFETCH(bool, guardada);
        QFETCH(QString, texto);
        std::unique_ptr<prueba::Relevo> relevo;
        abrirConRelevo(relevo);
        if (!relevo)
            return;
        const QString insertar = QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES (?)");
        QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("A")}));  // the statement prepared before the cut
        gConexion.nuevaAccion();  // the user's save begins
        prueba::MensajesGuionados m;

        relevo->cortarTras(etiqueta);
        bool ok = false;
        if (enTransaccion) {
            Transaccion t;
            ok = t.iniciada() && gConexion.ejecutar(insertar, {QStringLiteral("B")}) && t.confirmar();
        } else {
            ok = gConexion.ejecutar(insertar, {QStringLiteral("B")});
        }
        QVERIFY(!ok);
        QVERIFY(relevo->cortado());
        QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
        QCOMPARE(Err().numero, numero);
        Mostrar_Error(QStringLiteral("frmPrueba(cmdGuardar_Click)"));
        QCOMPARE(m.textos(), QStringList{texto});
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba WHERE strCodigo = 'B'")).toInt(),
                 guardada ? 1 : 0);
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }

    // A report's work table (a table of the session's own) holds nothing the user
    // saves: a write to it whose answer is lost is told as a read's loss, with no
    // word of saving; a write to a table of the database's, as before. Inside a
    // transaction (a report's build, whose step reports before its caller rolls
    // back) too: one that held only reads and work tables had nothing to save. And
    // so for rows loaded into a table at once.
    void respuestaPerdidaEnTablaDeTrabajo_data()
    {
        QTest::addColumn<QString>("sentencia");  // "" for a load of rows, `carga`: "insertar:tabla", "cargar:tabla"
        QTest::addColumn<QString>("carga");
        QTest::addColumn<QByteArray>("etiqueta");
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::newRow("insertar") << QStringLiteral("INSERT INTO tmp_Trabajo (n) VALUES (2)") << QString() << QByteArray("INSERT 0 1")
                                  << false << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("actualizar, con su esquema")
            << QStringLiteral("UPDATE pg_temp.tmp_trabajo SET n = 3") << QString() << QByteArray("UPDATE 1") << false
            << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("borrar") << QStringLiteral("DELETE FROM TMP_TRABAJO") << QString() << QByteArray("DELETE 1") << false
                                << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("hacer otra") << QStringLiteral("CREATE TEMP TABLE tmp_Otra (n INTEGER)") << QString()
                                    << QByteArray("CREATE TABLE") << false << kPerdidaSinTransaccion
                                    << kPerdida + kConsejo;
        QTest::newRow("tabla de la base") << QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")
                                          << QString() << QByteArray("INSERT 0 1") << false << kPerdidaSinSaber << kSinSaber;
        QTest::newRow("insertar, en una transacción")
            << QStringLiteral("INSERT INTO tmp_Trabajo (n) VALUES (2)") << QString() << QByteArray("INSERT 0 1") << true
            << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("tabla de la base, en una transacción")
            << QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')") << QString() << QByteArray("INSERT 0 1")
            << true << kPerdidaNoGuardado << kPerdida + kNoGuardado + kConsejo;
        // Rows built from CTEs are classed by the statement after them, and by what their CTEs write.
        const QString conCte = QStringLiteral("WITH x (n) AS (VALUES (2)) INSERT INTO tmp_Trabajo (n) SELECT n FROM x");
        QTest::newRow("insertar tras una CTE") << conCte << QString() << QByteArray("INSERT 0 1") << false
                                               << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("insertar tras una CTE, en una transacción") << conCte << QString() << QByteArray("INSERT 0 1")
                                                                    << true << kPerdidaSinTransaccion
                                                                    << kPerdida + kConsejo;
        QTest::newRow("rehacer en una sentencia")
            << QStringLiteral("WITH v AS (DELETE FROM tmp_Trabajo) INSERT INTO tmp_Trabajo (n) VALUES (2)") << QString()
            << QByteArray("INSERT 0 1") << false << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("una CTE que borra de la base")
            << QStringLiteral("WITH v AS (DELETE FROM tblPrueba RETURNING strCodigo) INSERT INTO tmp_Trabajo (n) "
                              "VALUES (2)")
            << QString() << QByteArray("INSERT 0 1") << false << kPerdidaSinSaber << kSinSaber;
        for (const char* modo : {"insertar", "cargar"}) {
            QTest::addRow("%s filas en ella", modo) << QString() << QStringLiteral("%1:tmp_Trabajo").arg(modo)
                                                    << QByteArray("COPY 1") << false << kPerdidaSinTransaccion
                                                    << kPerdida + kConsejo;
            QTest::addRow("%s filas en una de la base", modo)
                << QString() << QStringLiteral("%1:tblPrueba").arg(modo) << QByteArray("COPY 1") << false
                << kPerdidaNoGuardado << kPerdida + kNoGuardado + kConsejo;
        }
    }
    void respuestaPerdidaEnTablaDeTrabajo()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QString, sentencia);
        QFETCH(QString, carga);
        QFETCH(QByteArray, etiqueta);
        QFETCH(bool, enTransaccion);
        QFETCH(int, numero);
        QFETCH(QString, texto);
        std::unique_ptr<prueba::Relevo> relevo;
        abrirConRelevo(relevo);
        if (!relevo)
            return;
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TEMP TABLE tmp_Trabajo (n INTEGER)")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tmp_Trabajo (n) VALUES (1)")));
        gConexion.nuevaAccion();  // the report's request begins
        prueba::MensajesGuionados m;
        relevo->cortarTras(etiqueta);
        {
            std::optional<Transaccion> t;
            if (enTransaccion) {
                t.emplace();
                QVERIFY(t->iniciada());
                QVERIFY(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tmp_Trabajo")).isValid());
            }
            const QString tabla = carga.section(u':', 1);
            const QStringList columnas{tabla == QLatin1String("tblPrueba") ? QStringLiteral("strCodigo")
                                                                           : QStringLiteral("n")};
            bool dada = false;
            if (carga.startsWith(QLatin1String("insertar")))
                QVERIFY(!gConexion.insertarFilas(tabla, columnas, {{QStringLiteral("2")}}));
            else if (!carga.isEmpty())
                QVERIFY(!gConexion.cargarFilas(tabla, columnas, [&dada](FilaCarga& fila) {
                    if (std::exchange(dada, true))
                        return false;
                    fila.texto("2");
                    return true;
                }));
            else
                QVERIFY(!gConexion.ejecutar(sentencia));
            QVERIFY(relevo->cortado());
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(Err().numero, numero);
            Mostrar_Error(QStringLiteral("frmReportes(cmdGenerar_Click)"));
        }
        QCOMPARE(m.textos(), QStringList{texto});
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }

    // The server away when a statement begins with no transaction open: a write was
    // never sent, so the box says it was not saved; a read, or the start of a
    // transaction, says nothing of saving, but in a routine that saves (its name says
    // so) nothing of it was saved. When the same action of the user had saved
    // something already (a write or a COMMIT the server did), whatever the routine
    // and whatever the statement, the box says that whether it was saved cannot be
    // known, never that nothing was saved nor to repeat the operation. A write the
    // server refused, a transaction of reads, and a work table (one the schema keeps
    // as such, or one of the session's own) saved nothing of the user's. A key in a
    // message box goes on with the routine's action.
    void servidorAusenteAlEmpezar_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("rutina");
        // What the action did before the server went: statements, "BEGIN" and
        // "COMMIT" for a transaction's start and end.
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<bool>("rechazada");  // the server refuses the last of them
        QTest::addColumn<QString>("tecla");   // pressed after them: "", "ventana", "caja"
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        const QString leer = QStringLiteral("SELECT COUNT(*) FROM tblEntornoSis");
        const QString actualizar = QStringLiteral("UPDATE tblEntornoSis SET strNomInst = 'X'");
        const QStringList nada;
        const QStringList escritura{QStringLiteral("INSERT INTO tblPrueba (n) VALUES (1)")};
        const QStringList transaccion{QStringLiteral("BEGIN"), QStringLiteral("INSERT INTO tblPrueba (n) VALUES (1)"),
                                      QStringLiteral("COMMIT")};
        QTest::newRow("lectura") << leer << QStringLiteral("Form_Load") << nada << false << QString()
                                 << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("lectura, tras una escritura") << leer << QStringLiteral("Form_Load") << escritura << false
                                                     << QString() << kPerdidaSinTransaccion << kSinSaber;
        QTest::newRow("escritura") << actualizar << QStringLiteral("cmdGuardar_Click") << nada << false << QString()
                                   << kPerdidaNoGuardado << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("escritura, tras otra") << actualizar << QStringLiteral("cmdGuardar_Click") << escritura << false
                                              << QString() << kPerdidaNoGuardado << kSinSaber;
        QTest::newRow("transacción") << QString() << QStringLiteral("cmdGuardar_Click") << nada << false << QString()
                                     << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("transacción, en otra rutina") << QString() << QStringLiteral("cmdAceptar_Click") << nada << false
                                                     << QString() << kPerdidaSinTransaccion << kPerdida + kConsejo;
        QTest::newRow("transacción, tras una escritura") << QString() << QStringLiteral("cmdAceptar_Click") << escritura
                                                         << false << QString() << kPerdidaSinTransaccion << kSinSaber;
        QTest::newRow("lectura al grabar") << leer << QStringLiteral("cmdGrabar_Click") << nada << false << QString()
                                           << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("lectura al eliminar, tras una escritura")
            << leer << QStringLiteral("cmdEliminar_click") << escritura << false << QString() << kPerdidaSinTransaccion
            << kSinSaber;
        QTest::newRow("lectura en otra rutina, tras una transacción confirmada")
            << leer << QStringLiteral("cmdAceptar_Click") << transaccion << false << QString() << kPerdidaSinTransaccion
            << kSinSaber;
        QTest::newRow("lectura al grabar, tras una escritura rechazada")
            << leer << QStringLiteral("cmdGrabar_Click")
            << QStringList{QStringLiteral("INSERT INTO tblPrueba (n) VALUES (CAST('x' AS INTEGER))")} << true
            << QString() << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("lectura al grabar, tras una transacción de lecturas")
            << leer << QStringLiteral("cmdGrabar_Click")
            << QStringList{QStringLiteral("BEGIN"), QStringLiteral("SELECT COUNT(*) FROM tblPrueba"),
                           QStringLiteral("COMMIT")}
            << false << QString() << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("lectura al grabar, tras vaciar una tabla de trabajo")
            << leer << QStringLiteral("cmdGrabar_Click")
            << QStringList{QStringLiteral("DELETE FROM rpt_TitulosResumen WHERE strGUI = 'ANA'")} << false << QString()
            << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("lectura al grabar, tras quitar una tabla de la sesión")
            << leer << QStringLiteral("cmdGrabar_Click")
            << QStringList{QStringLiteral("DROP TABLE IF EXISTS pg_temp.tmp_Trabajo")} << false << QString()
            << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("lectura al grabar, la escritura en la acción anterior")
            << leer << QStringLiteral("cmdGrabar_Click") << escritura << false << QStringLiteral("ventana")
            << kPerdidaSinTransaccion << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("lectura al grabar, tras una escritura y una tecla en una caja")
            << leer << QStringLiteral("cmdGrabar_Click") << escritura << false << QStringLiteral("caja")
            << kPerdidaSinTransaccion << kSinSaber;
    }
    void servidorAusenteAlEmpezar()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QString, sentencia);
        QFETCH(QString, rutina);
        QFETCH(QStringList, antes);
        QFETCH(bool, rechazada);
        QFETCH(QString, tecla);
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        prueba::CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        VigilarAccionesUsuario();
        QWidget ventana;
        auto* caja = new QLineEdit(&ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QMessageBox pregunta(QMessageBox::Question, QStringLiteral("VAKELOR"), QStringLiteral("¿Desea continuar?"),
                             QMessageBox::Yes | QMessageBox::No);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblPrueba (n INTEGER)")));
        // A work table of the schema's, by its name.
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE rpt_TitulosResumen (strGUI VARCHAR(50))")));
        // The user's action begins here.
        QTest::keyClick(caja, Qt::Key_A);
        for (qsizetype i = 0; i < antes.size(); ++i) {
            bool ok = false;
            if (antes[i] == QLatin1String("BEGIN"))
                ok = gConexion.iniciarTransaccion();
            else if (antes[i] == QLatin1String("COMMIT"))
                ok = gConexion.confirmarTransaccion();
            else
                ok = gConexion.ejecutar(antes[i]);
            QVERIFY2(ok != (rechazada && i == antes.size() - 1), qPrintable(antes[i] + u' ' + Err().descripcion));
        }
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        if (tecla == QLatin1String("ventana")) {
            QTest::keyClick(caja, Qt::Key_B);
        } else if (tecla == QLatin1String("caja")) {
            pregunta.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pregunta));
            QTest::keyClick(&pregunta, Qt::Key_Left);
            pregunta.hide();
        }
        QVERIFY(corte.admitir(false));
        QVERIFY(corte.cortar(gConexion));
        prueba::MensajesGuionados m;
        Err().limpiar();
        const bool ok = sentencia.isEmpty() ? gConexion.iniciarTransaccion() : gConexion.ejecutar(sentencia);
        QVERIFY(!ok);
        QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
        QCOMPARE(Err().numero, numero);
        Mostrar_Error(QStringLiteral("frmPrueba(%1)").arg(rutina));
        QCOMPARE(m.textos(), QStringList{texto});
    }

    // One action of the user, one try to connect again and one box: a routine whose
    // statement met the loss shows its box, then a box of its own, then its next
    // statement finds the server still away. Closing either box (a key or a click in
    // it) goes on with the routine's action: that statement fails at once with the
    // same loss, with no new connection and no second box. The user's next action
    // tries once more.
    void unaAccionUnIntento_data()
    {
        QTest::addColumn<bool>("conRaton");
        QTest::newRow("las cajas cerradas con Intro") << false;
        QTest::newRow("las cajas cerradas con un clic") << true;
    }
    void unaAccionUnIntento()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, conRaton);
        std::unique_ptr<prueba::Relevo> relevo;
        abrirConRelevo(relevo);
        if (!relevo)
            return;
        prueba::CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        VigilarAccionesUsuario();
        QWidget ventana;
        auto* accion = new QAction(&ventana);
        accion->setShortcut(QKeySequence(Qt::Key_F5));
        ventana.addAction(accion);
        const QString propia = QStringLiteral("Proceso terminado");
        int leidas = 0;
        connect(accion, &QAction::triggered, this, [&] {
            bool ok = true;
            if (gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok).toInt() == 1)
                ++leidas;
            if (!ok)
                Mostrar_Error(QStringLiteral("frmPrueba(cmdAceptar_Click)"));
            MsgBox(propia, Icono::Informacion);
            if (gConexion.escalar(QStringLiteral("SELECT 2"), {}, &ok).toInt() == 2)
                ++leidas;
            if (!ok)
                Mostrar_Error(QStringLiteral("frmPrueba(cmdAceptar_Click)"));
        });
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        prueba::MensajesGuionados m;
        // Each box is a message box the user closes, as the program's are.
        m.alMostrar = [&](const QString& texto) {
            QMessageBox caja(QMessageBox::Information, QStringLiteral("VAKELOR"), texto, QMessageBox::Ok);
            caja.show();
            if (!QTest::qWaitForWindowExposed(&caja))
                return;
            if (conRaton)
                QTest::mouseClick(caja.button(QMessageBox::Ok), Qt::LeftButton);
            else
                QTest::keyClick(&caja, Qt::Key_Return);
        };
        QVERIFY(corte.admitir(false));
        QVERIFY(corte.cortar(gConexion));
        const int antes = relevo->conexiones();

        QTest::keyClick(&ventana, Qt::Key_F5);
        QCOMPARE(relevo->conexiones() - antes, 1);
        QCOMPARE(m.textos(), (QStringList{kPerdida + kConsejo, propia}));
        QCOMPARE(leidas, 0);
        QVERIFY(gConexion.perdida());

        // The next action, with the server back: one new connection, and the routine runs.
        QVERIFY(corte.admitir(true));
        m.limpiar();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QTest::keyClick(&ventana, Qt::Key_F5);
        QCOMPARE(relevo->conexiones() - antes, 2);
        QCOMPARE(m.textos(), QStringList{propia});
        QCOMPARE(leidas, 2);
        QVERIFY(!gConexion.perdida());
    }

    // The server ends the idle connection again before each statement of one click:
    // the click makes one new connection (its first statement runs on it) and shows
    // one box, its other statements failing at once with the same loss; the next
    // click connects again.
    void cortadaAntesDeCadaSentencia()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        std::unique_ptr<prueba::Relevo> relevo;
        abrirConRelevo(relevo);
        if (!relevo)
            return;
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        bool cortar = true;
        int leidas = 0;
        VigilarAccionesUsuario();
        QWidget ventana;
        auto* accion = new QAction(&ventana);
        accion->setShortcut(QKeySequence(Qt::Key_F5));
        ventana.addAction(accion);
        connect(accion, &QAction::triggered, this, [&] {
            for (int i = 1; i <= 3; ++i) {
                if (cortar)
                    otra.escalar(QStringLiteral(
                        "SELECT COUNT(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity WHERE datname = "
                        "current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend'"));
                bool ok = true;
                if (gConexion.escalar(QStringLiteral("SELECT %1").arg(i), {}, &ok).toInt() == i)
                    ++leidas;
                if (!ok)
                    Mostrar_Error(QStringLiteral("frmPrueba(cmdAceptar_Click)"));
            }
        });
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        prueba::MensajesGuionados m;
        const int antes = relevo->conexiones();

        QTest::keyClick(&ventana, Qt::Key_F5);
        QCOMPARE(relevo->conexiones() - antes, 1);
        QCOMPARE(leidas, 1);
        QCOMPARE(m.textos(), QStringList{kPerdida + kConsejo});
        QVERIFY(gConexion.perdida());

        cortar = false;
        leidas = 0;
        QTest::keyClick(&ventana, Qt::Key_F5);
        QCOMPARE(relevo->conexiones() - antes, 2);
        QCOMPARE(leidas, 3);
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(!gConexion.perdida());
    }

    // A key bound to a shortcut is the user's next action as much as any other key,
    // with a modifier or without one (then Qt delivers no KeyPress at all).
    void atajoEsUnaAccion_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::newRow("sin modificador") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("con Ctrl") << int(Qt::Key_G) << int(Qt::ControlModifier);
    }
    void atajoEsUnaAccion()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        prueba::CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        VigilarAccionesUsuario();
        QWidget ventana;
        int disparos = 0;
        bool ok = false;
        auto* accion = new QAction(&ventana);
        accion->setShortcut(QKeySequence(tecla | modificador));
        ventana.addAction(accion);
        connect(accion, &QAction::triggered, this, [&] {
            ++disparos;
            ok = gConexion.escalar(QStringLiteral("SELECT 2")).toInt() == 2;
        });
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        prueba::MensajesGuionados m;
        QVERIFY(corte.admitir(false));
        QVERIFY(corte.cortar(gConexion));
        bool leida = true;
        gConexion.escalar(QStringLiteral("SELECT 1"), {}, &leida);
        QVERIFY(!leida);
        Mostrar_Error(QStringLiteral("ModGeneral(CargarCombo)"));
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(corte.admitir(true));

        QTest::keyClick(&ventana, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QCOMPARE(disparos, 1);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(!gConexion.perdida());
    }

    // A long job's box telling the loss comes once the job has ended: the click and
    // the key that close it are not the user's next action, so the rest of the
    // action that ran the job makes no new wait.
    void cajaDelTrabajoNoEsUnaAccion()
    {
        if (!prueba::hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        prueba::CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        VigilarAccionesUsuario();
        QWidget ventana;
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        prueba::MensajesGuionados m;
        m.alMostrar = [&](const QString&) {
            QTest::keyClick(&ventana, Qt::Key_Return);
            QTest::mouseClick(&ventana, Qt::LeftButton);
        };
        QVERIFY(corte.admitir(false));
        const qint64 pid = gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        bool ok = true;
        ejecutarTrabajoLargo([&] {
            corte.cortar(pid);
            gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
            if (!ok)
                Mostrar_Error(QStringLiteral("ModImportacion(Importar)"));
        });
        QVERIFY(!ok);
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(corte.admitir(true));
        gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
        QVERIFY2(!ok, "closing the job's box made another try");
        QVERIFY(gConexion.perdida());
        Err().limpiar();
    }

private:
    prueba::BaseDatosPrueba bd;
    // The server's database with the test's table, and the program's connection
    // opened again through a relay that can cut it (null when something failed).
    void abrirConRelevo(std::unique_ptr<prueba::Relevo>& relevo)
    {
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblPrueba (strCodigo VARCHAR(5) PRIMARY KEY)")));
        auto nuevo = std::make_unique<prueba::Relevo>(bd.parametros().servidor, quint16(bd.parametros().puerto));
        ParametrosConexion p = bd.parametros();
        p.puerto = nuevo->puerto();
        QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
        relevo = std::move(nuevo);
    }

};

QTEST_MAIN(TstMostrarError)
#include "tst_mostrar_error.moc"
