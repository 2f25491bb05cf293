// Two application objects, one after the other, in one process: a long job of the
// second holds the second's own queue of posted events as a job of the first held
// the first's, and says so truly. A call posted from the job waits for its end
// and the serving loop does not nest for it.
#include "TrabajoLargo.h"
#include "VentanaPrueba.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <thread>

using namespace vk;
using vk::prueba::debeRetenerCola;
using namespace std::chrono_literals;

class TstTrabajoLargoDosAplicaciones : public QObject {
    Q_OBJECT
private slots:
    void llamadaEsperaAlTrabajo()
    {
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QObject destino;
        bool llego = false, duranteElTrabajo = false;
        ejecutarTrabajoLargo([&] {
            QMetaObject::invokeMethod(
                &destino,
                [&] {
                    llego = true;
                    duranteElTrabajo = trabajoLargoEnCurso();
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(200ms);
        });
        QCOMPARE(colaRetenidaEnElUltimoTrabajo(), debeRetenerCola());
        QTRY_VERIFY(llego);
        QVERIFY(!duranteElTrabajo);
        if (debeRetenerCola())
            QCOMPARE(profundidadDelUltimoTrabajo(), 1);
    }
};

int main(int argc, char** argv)
{
    int fallos = 0;
    for (int vez = 0; vez < 2; ++vez) {
        QApplication aplicacion(argc, argv);
        TstTrabajoLargoDosAplicaciones prueba;
        fallos += QTest::qExec(&prueba, argc, argv);
    }
    return fallos;
}

#include "tst_trabajo_largo_dos_aplicaciones.moc"
