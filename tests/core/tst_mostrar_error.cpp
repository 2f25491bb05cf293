// The common error reporter: exact texts, icons, titles and flags; what it keeps
// while a transaction is open, also with a long job's worker and the interface
// thread reporting at once.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "TrabajoLargo.h"

#include <QPrinter>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace vk;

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

private:
    prueba::BaseDatosPrueba bd;
};

QTEST_MAIN(TstMostrarError)
#include "tst_mostrar_error.moc"
