// Two workstations on the server exporting histories at the same time, each its
// own process and connection, for the same place but persons of another regime:
// each file holds exactly the histories of the persons its user chose (while one
// run reads, the other's chosen persons are staged beside its own), and neither
// run leaves staged persons behind. The second
// workstation is this program started again with VK_SEGUNDO_PUESTO set.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "ExportacionTablas.h"
#include "FixturaImportacion.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "ExportacionProceso.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModExportacionTablas;

namespace {

constexpr int kPersonas = 300;  // per regime, one dose each
constexpr int kVueltas = 30;    // exports per workstation

// Both workstations start their exports together: the second says it is connected
// by a file "listo" and waits for the file "empezar" of the first.
bool esperarArchivo(const QString& ruta)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(ruta))
        if (t.elapsed() > 120000)
            return false;
        else
            QThread::msleep(5);
    return true;
}

bool crearArchivo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly);
}

// The histories of the persons of `regimen` in the department, into `ruta` + the
// round, kVueltas times.
bool exportarVarias(const QString& usuario, const QString& regimen, const QString& ruta)
{
    gUsuario = usuario;
    gNombreUsuario = usuario;
    gSuperUsuario = false;
    ReiniciarGlobalesServicios();
    SeleccionExportacion s;
    s.tabla = QStringLiteral("tblHistoria_Vac");
    s.pais = QStringLiteral("057");
    s.depto = QStringLiteral("05");
    s.regimen = regimen;
    for (int i = 0; i < kVueltas; ++i)
        if (EjecutarExportacion(s, ruta + QString::number(i)).resultado != Resultado::Escrito) {
            qWarning("%s: la exportación %d no se escribió: %s", qPrintable(usuario), i,
                     qPrintable(Err().descripcion));
            return false;
        }
    return true;
}

// The documents of a histories file (its second field), or why it is not one.
QStringList documentos(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("sin archivo ") + ruta};
    QStringList r;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            r << QString::fromLatin1(l.split(',').value(1));
    r.sort();
    return r;
}

QStringList esperados(int desde)
{
    QStringList r;
    for (int i = 0; i < kPersonas; ++i)
        r << QString::number(desde + i);
    r.sort();
    return r;
}

}  // namespace

class TstExportacionPuestos : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;

private slots:
    void historiasAlMismoTiempo()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(datosBase());
        gMotorBD = QStringLiteral("S");
        // Persons 10000… are of regime 1, 20000… of regime 5, all of the same municipality.
        QVERIFY(gConexion.iniciarTransaccion());
        for (const auto& [regimen, desde, ips] : {std::tuple{"1", 10000, kIps1}, std::tuple{"5", 20000, kIps3}})
            for (int i = 0; i < kPersonas; ++i) {
                const QString doc = QString::number(desde + i);
                QVERIFY(registrada(doc, {{"strCodTipoUsr", regimen}, {"logUsrActivo", true}}));
                QVERIFY(fila("tblHistoria_Vac",
                             {{"strCodPrestador", ips}, {"strNumDoc", doc}, {"strCodTipoId", "CC"},
                              {"strFechaVacuna", "2013/03/05"}, {"strCodVacuna", "V1"}, {"strCodTipoApli", "D"},
                              {"intValorApli", 1}, {"strNomVacunador", "LUZ"}},
                             {}));
            }
        QVERIFY(gConexion.confirmarTransaccion());

        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        MensajesGuionados mensajes;
        // The second workstation: this program again, on the same database as LUIS.
        QProcess otro;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("VK_SEGUNDO_PUESTO"), carpeta.filePath(QStringLiteral("LUIS_")));
        entorno.insert(QStringLiteral("VAKELOR_TEST_PG"), qEnvironmentVariable("VAKELOR_TEST_PG") +
                                                              QStringLiteral(" dbname=") + bd.parametros().baseDatos);
        otro.setProcessEnvironment(entorno);
        otro.setProcessChannelMode(QProcess::ForwardedChannels);
        otro.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(otro.waitForStarted());
        QVERIFY(esperarArchivo(carpeta.filePath(QStringLiteral("listo"))));
        QVERIFY(crearArchivo(carpeta.filePath(QStringLiteral("empezar"))));
        const bool hecho = exportarVarias(QStringLiteral("ANA"), QStringLiteral("1"),
                                          carpeta.filePath(QStringLiteral("ANA_")));
        QVERIFY(otro.waitForFinished(300000));
        QVERIFY(hecho);
        QCOMPARE(otro.exitStatus(), QProcess::NormalExit);
        QCOMPARE(otro.exitCode(), 0);
        for (int i = 0; i < kVueltas; ++i) {
            QCOMPARE(documentos(carpeta.filePath(QStringLiteral("ANA_%1").arg(i))), esperados(10000));
            QCOMPARE(documentos(carpeta.filePath(QStringLiteral("LUIS_%1").arg(i))), esperados(20000));
        }
        QCOMPARE(numero("SELECT COUNT(*) FROM rpt_Usuarios_exportar"), qint64(0));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = 'REALIZO EXPORTACION DE "
                        "tblHistoria_Vac'"),
                 qint64(2 * kVueltas));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString segundo = qEnvironmentVariable("VK_SEGUNDO_PUESTO");
    if (segundo.isEmpty()) {
        TstExportacionPuestos t;
        return QTest::qExec(&t, argc, argv);
    }
    // The second workstation: its own connection to the database the first one made.
    if (!gConexion.abrir(parametrosServidorPrueba())) {
        qWarning("segundo puesto: %s", qPrintable(Err().descripcion));
        return 2;
    }
    gMotorBD = QStringLiteral("S");
    MensajesGuionados mensajes;
    const QString carpeta = QFileInfo(segundo).path();
    if (!crearArchivo(carpeta + QStringLiteral("/listo")) || !esperarArchivo(carpeta + QStringLiteral("/empezar")))
        return 3;
    return exportarVarias(QStringLiteral("LUIS"), QStringLiteral("5"), segundo) ? 0 : 1;
}

#include "tst_exportacion_puestos.moc"
