// The writer of the program's files (backups, exports, the annex, the service
// records, report PDFs): a file is under its name only when all of it was written,
// and a write the disk refuses says the system's reason, however the bytes came
// (in one piece smaller or larger than the writer's block, or line by line), with
// an earlier file of the same name left as it was and no temporary file left over.
// A file counts as written only once the disk said it holds it.
#include "EscritorArchivo.h"
#include "FallasSistema.h"
#include "LimiteArchivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

using namespace vk;
using namespace vk::prueba;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList archivosEn(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TstEscritorArchivo : public QObject {
    Q_OBJECT

private slots:
    // Bytes written as `piezas` writes of `largo` each under a file-size limit of
    // `limite`; a file that fits is written whole.
    void escritura_data()
    {
        QTest::addColumn<int>("piezas");
        QTest::addColumn<int>("largo");
        QTest::addColumn<int>("limite");  // 0: none
        QTest::addColumn<bool>("anterior");  // an earlier file of the same name
        QTest::newRow("entero") << 3 << 40000 << 0 << true;
        QTest::newRow("justo en el límite") << 10 << 100 << 1000 << false;
        // Held until the end: the system refuses it only when the file is put in place.
        QTest::newRow("corto, falla al confirmar") << 1 << 2000 << 1000 << false;
        QTest::newRow("corto sobre uno anterior") << 1 << 2000 << 1000 << true;
        // Larger than what the writer gathers: refused while it is written.
        QTest::newRow("largo, falla al escribir") << 1 << 300000 << 1000 << true;
        // A line at a time, as the backups and exports write: the disk fills midway.
        QTest::newRow("por líneas") << 5000 << 52 << 100000 << true;
    }
    void escritura()
    {
        QFETCH(int, piezas);
        QFETCH(int, largo);
        QFETCH(int, limite);
        QFETCH(bool, anterior);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("respaldo.txt"));
        const QByteArray previo("ANTERIOR\r\n");
        if (anterior) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(previo) == previo.size());
        }
        QByteArray todo;
        bool escrito = true;
        bool confirmado = false;
        QString razon;
        {
            EscritorArchivo archivo(ruta);
            QVERIFY2(archivo.abrir(), qPrintable(archivo.errorString()));
            LimiteArchivo lleno(limite > 0 ? rlim_t(limite) : RLIM_INFINITY);
            QVERIFY(lleno.activo());
            for (int i = 0; i < piezas && escrito; ++i) {
                QByteArray pieza(largo - 2, char('a' + i % 26));
                pieza += "\r\n";
                todo += pieza;
                escrito = archivo.write(pieza) == pieza.size();
            }
            confirmado = escrito && archivo.confirmar();
            razon = archivo.errorString();
        }
        const bool cabe = limite == 0 || qint64(piezas) * largo <= limite;
        QCOMPARE(confirmado, cabe);
        if (cabe) {
            QCOMPARE(leer(ruta), todo);
        } else {
            QCOMPARE(razon, LimiteArchivo::razon());
            QCOMPARE(QFile::exists(ruta), anterior);
            if (anterior)
                QCOMPARE(leer(ruta), previo);
        }
        // No temporary file stays beside it.
        QCOMPARE(archivosEn(carpeta.path()), cabe || anterior ? QStringList{"respaldo.txt"} : QStringList());
    }

    // The whole-file form: the same reason, nothing under the name; a folder that
    // does not exist says so at once.
    void archivoEntero()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("plano.txt"));
        QString razon;
        {
            LimiteArchivo lleno(10);
            QVERIFY(!EscribirArchivo(ruta, QByteArray(100, 'x'), &razon));
        }
        QCOMPARE(razon, LimiteArchivo::razon());
        QVERIFY(archivosEn(carpeta.path()).isEmpty());

        razon.clear();
        QVERIFY(!EscribirArchivo(carpeta.filePath(QStringLiteral("no/existe/plano.txt")), "x", &razon));
        QVERIFY(!razon.isEmpty());
        QVERIFY2(razon != QFile().errorString(), qPrintable(razon));

        QVERIFY(EscribirArchivo(ruta, "uno,dos,\r\n", nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(leer(ruta), QByteArray("uno,dos,\r\n"));
        QCOMPARE(QFile::permissions(ruta) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }

    // The disk refuses to flush the file: it never takes its name, an earlier file of
    // the name stays as it was, nothing stays beside it, and the reason is the
    // system's, whether the refusal comes at the flush a caller asks for before it
    // goes on (a purge, before it deletes) or at the confirmation. A refused flush of
    // the folder comes after the rename, which cannot be undone: the file is there,
    // and the answer is still a failure. With the disk accepting, the file lands.
    void volcado_data()
    {
        QTest::addColumn<int>("rechazo");  // -1: none, else a VolcadoRechazado::Alcance
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<bool>("volcarAntes");
        const int archivos = int(VolcadoRechazado::Alcance::Archivos);
        const int carpeta = int(VolcadoRechazado::Alcance::Carpeta);
        QTest::newRow("el disco acepta") << -1 << true << true;
        QTest::newRow("rechazado al confirmar") << archivos << false << false;
        QTest::newRow("rechazado, sobre uno anterior") << archivos << true << false;
        QTest::newRow("rechazado al volcar") << archivos << true << true;
        QTest::newRow("rechazada la carpeta") << carpeta << true << false;
    }
    void volcado()
    {
        QFETCH(int, rechazo);
        QFETCH(bool, anterior);
        QFETCH(bool, volcarAntes);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("respaldo.txt"));
        const QByteArray previo("ANTERIOR\r\n");
        if (anterior)
            QVERIFY(EscribirArchivo(ruta, previo));
        // More than one of the writer's blocks, a line at a time.
        const QByteArray linea("1,RC,ANA,PEREZ,2020/01/02,\r\n");
        const QByteArray datos = linea.repeated(3000);
        std::optional<VolcadoRechazado> disco;
        if (rechazo >= 0)
            disco.emplace(carpeta.path(), VolcadoRechazado::Alcance(rechazo));
        bool volcado = true;
        bool confirmado = false;
        QString razon;
        {
            EscritorArchivo archivo(ruta);
            QVERIFY2(archivo.abrir(), qPrintable(archivo.errorString()));
            for (int i = 0; i < 3000; ++i)
                QCOMPARE(archivo.write(linea), qint64(linea.size()));
            if (volcarAntes)
                volcado = archivo.volcar();
            confirmado = archivo.confirmar();
            razon = archivo.errorString();
        }
        const int rechazados = disco ? disco->rechazados() : 0;
        disco.reset();
        if (rechazo < 0) {
            QVERIFY2(volcado && confirmado, qPrintable(razon));
            QCOMPARE(leer(ruta), datos);
        } else if (rechazo == int(VolcadoRechazado::Alcance::Carpeta)) {
            QVERIFY(volcado);
            QVERIFY(!confirmado);
            QCOMPARE(razon, VolcadoRechazado::razon());
            QCOMPARE(leer(ruta), datos);
        } else {
            QCOMPARE(volcado, !volcarAntes);
            QVERIFY(!confirmado);
            QVERIFY(rechazados > 0);
            QCOMPARE(razon, VolcadoRechazado::razon());
            QCOMPARE(QFile::exists(ruta), anterior);
            if (anterior)
                QCOMPARE(leer(ruta), previo);
        }
        const bool queda = rechazo != int(VolcadoRechazado::Alcance::Archivos) || anterior;
        QCOMPARE(archivosEn(carpeta.path()), queda ? QStringList{"respaldo.txt"} : QStringList());
    }

    // A write that stores nothing and sets no error code says so, and not the code an
    // earlier call left behind ("Permission denied").
    void escrituraVacia()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("anexo.txt"));
        QVERIFY(EscribirArchivo(ruta, "ANTERIOR"));
        bool confirmado = true;
        QString razon;
        {
            EscritorArchivo archivo(ruta);
            QVERIFY(archivo.abrir());
            QCOMPARE(archivo.write("uno,dos,\r\n"), qint64(10));
            EscrituraVacia vacia(carpeta.path());
            errno = EACCES;  // left by an earlier call
            confirmado = archivo.confirmar();
            razon = archivo.errorString();
        }
        QVERIFY(!confirmado);
        QVERIFY2(razon != qt_error_string(EACCES), qPrintable(razon));
        QCOMPARE(razon, QStringLiteral("El sistema no escribió nada en el archivo y no dio ninguna razón"));
        QCOMPARE(leer(ruta), QByteArray("ANTERIOR"));
        QCOMPARE(archivosEn(carpeta.path()), QStringList{"anexo.txt"});
    }

    // A file given up is never put under its name, nor does it remove an earlier one.
    void descartado()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("anexo.txt"));
        QVERIFY(EscribirArchivo(ruta, "ANTERIOR"));
        {
            EscritorArchivo archivo(ruta);
            QVERIFY(archivo.abrir());
            QCOMPARE(archivo.write(QByteArray(200000, 'z')), qint64(200000));
        }
        QCOMPARE(leer(ruta), QByteArray("ANTERIOR"));
        QCOMPARE(archivosEn(carpeta.path()), QStringList{"anexo.txt"});
    }
};

QTEST_GUILESS_MAIN(TstEscritorArchivo)
#include "tst_escritor_archivo.moc"
