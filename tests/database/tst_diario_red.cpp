// The desktop file's journal mode, which its folder decides: WAL on a local disk,
// where every program that opens the file runs on one computer, and the rollback
// journal on a network share, where WAL's shared memory is not shared between
// computers. An opening asks for its mode without waiting; a file still in WAL mode on
// a share, held by another program, is refused with nothing of it changed.
#include "Conexion.h"
#include "ErrorActual.h"
#include "UnidadRed.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;

class TstDiarioRed : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;
    QString archivo_;
    bool enRed_ = false;
    int archivos_ = 0;

    ParametrosConexion parametros() const
    {
        ParametrosConexion p;
        p.archivo = archivo_;
        return p;
    }
    static QString modo(Conexion& c) { return c.escalar(QStringLiteral("PRAGMA journal_mode")).toString(); }
    // A file with one row, closed, in the mode its folder gave it.
    void crear(bool red)
    {
        enRed_ = red;
        Conexion c;
        QVERIFY2(c.abrir(parametros()), qPrintable(Err().descripcion));
        QVERIFY(c.ejecutar(QStringLiteral("CREATE TABLE tblPrueba (strCodigo TEXT PRIMARY KEY)")));
        QVERIFY(c.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('A')")));
        QCOMPARE(modo(c), red ? QStringLiteral("delete") : QStringLiteral("wal"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(carpeta_.isValid());
        establecerDetectorRed([this](const QString& archivo) {
            // Only this test's file is on the pretended share.
            return enRed_ && QFileInfo(archivo).absolutePath() == QFileInfo(archivo_).absolutePath();
        });
    }
    void cleanupTestCase() { establecerDetectorRed({}); }
    void init()
    {
        archivo_ = carpeta_.filePath(QStringLiteral("Vakelor%1.db").arg(++archivos_));
    }

    // A new file takes its folder's mode; a file of one workstation (closed) moved
    // to a share, or back, takes the other mode at its next opening, its rows kept.
    void modoDeLaCarpeta_data()
    {
        QTest::addColumn<bool>("antes");
        QTest::addColumn<bool>("despues");
        QTest::newRow("local") << false << false;
        QTest::newRow("red") << true << true;
        QTest::newRow("local, luego en red") << false << true;
        QTest::newRow("en red, luego local") << true << false;
    }
    void modoDeLaCarpeta()
    {
        QFETCH(bool, antes);
        QFETCH(bool, despues);
        crear(antes);
        enRed_ = despues;
        Conexion c;
        QVERIFY2(c.abrir(parametros()), qPrintable(Err().descripcion));
        QCOMPARE(modo(c), despues ? QStringLiteral("delete") : QStringLiteral("wal"));
        QCOMPARE(c.escalar(QStringLiteral("SELECT strCodigo FROM tblPrueba")).toString(), QStringLiteral("A"));
        QVERIFY(c.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")));
        c.cerrar();
        // Closed on a share, nothing of WAL's is left beside the file.
        if (despues)
            QVERIFY(!QFileInfo::exists(archivo_ + QStringLiteral("-wal")));
    }

    // On a share, a file still in WAL mode that a program of the computer that holds
    // the folder has open cannot be used from here: the opening is refused at once,
    // in Spanish, and leaves the file as it was. Once that program has closed it, it
    // opens, in rollback-journal mode.
    void walAbiertoEnRed()
    {
        crear(false);
        Conexion local;
        QVERIFY2(local.abrir(parametros()), qPrintable(Err().descripcion));
        QCOMPARE(modo(local), QStringLiteral("wal"));
        enRed_ = true;
        Conexion c;
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!c.abrir(parametros()));
        QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(!c.abierta());
        QCOMPARE(int(Err().clase), int(ClaseError::Otro));
        QCOMPARE(Err().descripcion,
                 QStringLiteral("La base de datos %1 está en una carpeta compartida de la red y otro programa la "
                                "tiene abierta en modo WAL, que solo sirve entre programas de un mismo equipo: usarla "
                                "así desde otro equipo podría dañarla. Cierre VAKELOR en los demás equipos, también "
                                "en el que guarda la carpeta, y ábrala de nuevo; cada equipo debe abrirla desde la "
                                "carpeta compartida.")
                     .arg(QFileInfo(archivo_).fileName()));
        QCOMPARE(modo(local), QStringLiteral("wal"));
        QVERIFY(local.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('B')")));
        local.cerrar();
        QVERIFY2(c.abrir(parametros()), qPrintable(Err().descripcion));
        QCOMPARE(modo(c), QStringLiteral("delete"));
        QCOMPARE(c.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 2);
    }

    // On a local disk, a file in rollback-journal mode that another program is
    // reading opens at once and works in that mode, which is safe on one computer;
    // the next opening with the file free gives it WAL.
    void localOcupado()
    {
        crear(true);
        Conexion lectora;
        QVERIFY2(lectora.abrir(parametros()), qPrintable(Err().descripcion));
        QVERIFY(lectora.ejecutar(QStringLiteral("BEGIN")));
        QVERIFY(lectora.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).isValid());
        enRed_ = false;
        Conexion c;
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY2(c.abrir(parametros()), qPrintable(Err().descripcion));
        QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
        QVERIFY(!Err().hay());
        QCOMPARE(modo(c), QStringLiteral("delete"));
        QCOMPARE(c.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 1);
        QVERIFY(lectora.ejecutar(QStringLiteral("ROLLBACK")));
        lectora.cerrar();
        c.cerrar();
        QVERIFY2(c.abrir(parametros()), qPrintable(Err().descripcion));
        QCOMPARE(modo(c), QStringLiteral("wal"));
    }
};

QTEST_MAIN(TstDiarioRed)
#include "tst_diario_red.moc"
