// The comma-separated table writer: the bytes of its lines on both engines, the
// per-layout defaults, the service-record lines, the messages and the failures
// that must leave any earlier file whole.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "Codificacion.h"
#include "ErrorActual.h"
#include "ExportacionTablas.h"
#include "Globales.h"
#include "MensajesGuionados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModBaseDatos;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const QString kFixtura = QStringLiteral("SELECT id, strTexto, strFecha, dblNumero, curValor, logValor "
                                        "FROM prueba_exportar ORDER BY id");

// Five rows covering what a value may hold: separators, an apostrophe, accents,
// characters outside the code page, the boolean texts, one and two blanks, nulls,
// whole, fractional, negative and large numbers, booleans and a date text.
bool crearFixtura()
{
    if (!gConexion.ejecutar(QStringLiteral("CREATE TABLE prueba_exportar (id INTEGER, strTexto VARCHAR(100), "
                                           "strFecha VARCHAR(10), dblNumero DOUBLE PRECISION, curValor NUMERIC, "
                                           "logValor BOOLEAN)")))
        return false;
    const QVariant nulo;
    const QList<QVariantList> filas = {
        {1, QStringLiteral("MUÑOZ, O'HIGGINS\r\nL2 € Ω ") + QString::fromUcs4(U"\U0001F600"),
         QStringLiteral("2013/03/05"), 1500.0, 1234.5, true},
        {2, QStringLiteral("Falso"), QString(""), 0.1, -250.75, false},
        {3, QStringLiteral(" "), nulo, nulo, nulo, nulo},
        {4, QStringLiteral("  "), QStringLiteral("Verdadero"), -3.0, 0.0, true},
        {5, QStringLiteral("A,B"), nulo, 1e20, 1500.0, false},
    };
    for (const QVariantList& f : filas)
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO prueba_exportar VALUES (?, ?, ?, ?, ?, ?)"), f))
            return false;
    return true;
}

int filasTrabajo(const QString& usuario)
{
    return int(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM rpt_Usuarios_exportar WHERE strGUI = ?"),
                                 {usuario})
                   .toLongLong());
}

// A query over the fixture that fails at its third row, when the first two have been read.
QString consultaQueFalla()
{
    if (gConexion.esServidor())
        return QStringLiteral("SELECT id, CAST(CASE WHEN id = 3 THEN 'x' ELSE '1' END AS INTEGER) "
                              "FROM prueba_exportar ORDER BY id");
    return QStringLiteral("SELECT id, abs(CASE WHEN id = 3 THEN -9223372036854775807 - 1 ELSE id END) "
                          "FROM prueba_exportar ORDER BY id");
}

}  // namespace

class TstExportarTabla : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;
    QTemporaryDir carpeta;

    QString ruta(const QString& nombre) const { return carpeta.filePath(nombre); }

private slots:
    void init()
    {
        gUsuario = QStringLiteral("ANA");
        gRegistrosExportados = -1;
    }

    // The fixture's file, byte for byte, in both line forms and on both engines.
    void archivoCompleto_data()
    {
        VK_DATOS_MOTORES();
    }
    void archivoCompleto()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY2(crearFixtura(), qPrintable(Err().descripcion));
        MensajesGuionados mensajes;
        const QString archivo = ruta(QStringLiteral("tabla.txt"));
        AvisosModulo avisos;
        QVERIFY(Exportar(QString(), kFixtura, {}, archivo, false, &avisos));
        QCOMPARE(leer(archivo), leer(QFINDTESTDATA("exportar_tabla.txt")));
        QCOMPARE(gRegistrosExportados, 5);
        // The writer shows nothing itself: the window shows what it hands back.
        QVERIFY(mensajes.vistos().isEmpty());
        MostrarAvisos(avisos);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Se exportaron 5 registros. \nen el archivo plano ") +
                                                QDir::toNativeSeparators(archivo)});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Informacion);

        const QString rips = ruta(QStringLiteral("AP201305.txt"));
        QVERIFY(Exportar(QString(), kFixtura, {}, rips, false, nullptr, FinDeLinea::SinComa));
        QCOMPARE(leer(rips), leer(QFINDTESTDATA("exportar_tabla_rips.txt")));
        QCOMPARE(mensajes.vistos().size(), 1);
        // A later file of any other kind ends its lines with a comma again.
        QVERIFY(Exportar(QString(), kFixtura, {}, archivo, false, nullptr));
        QCOMPARE(leer(archivo), leer(QFINDTESTDATA("exportar_tabla.txt")));
    }

    // Single rows, one behaviour each: the line written for a query.
    void linea_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QByteArray>("esperada");
        const int con = int(FinDeLinea::ConComa);
        const int sin = int(FinDeLinea::SinComa);
        QTest::newRow("verdadero, nulo, texto") << QString() << "SELECT TRUE, NULL, 'ABC'" << con
                                                << QByteArray("\x31\x2C\x20\x2C\x41\x42\x43\x2C\x0D\x0A");
        QTest::newRow("registros de servicio") << QString() << "SELECT TRUE, NULL, 'ABC'" << sin
                                               << QByteArray("1, ,ABC\r\n");
        QTest::newRow("un solo valor sin coma") << QString() << "SELECT 'X'" << sin << QByteArray("X\r\n");
        // The defaults go by the exact layout name and the position in the query.
        const auto nulos = [](int n, int pos, const char* valor) {
            QStringList l(n, QStringLiteral("NULL"));
            if (pos >= 0)
                l[pos] = QString::fromLatin1(valor);
            return QStringLiteral("SELECT ") + l.join(QStringLiteral(", "));
        };
        const auto blancos = [](int n, QList<QPair<int, QByteArray>> puestos) {
            QList<QByteArray> l(n, QByteArray(" "));
            for (const auto& [p, v] : puestos)
                l[p] = v;
            QByteArray r;
            for (const QByteArray& v : l)
                r += v + ',';
            return r + "\r\n";
        };
        QTest::newRow("personas") << "tblUsuarios" << nulos(31, -1, "") << con
                                  << blancos(31, {{29, "6"}, {30, "5"}});
        QTest::newRow("personas sin nombre") << QString() << nulos(31, -1, "") << con << blancos(31, {});
        QTest::newRow("nombre distinto en mayusculas") << "TBLUSUARIOS" << nulos(31, -1, "") << con
                                                       << blancos(31, {});
        QTest::newRow("personas, un blanco") << "tblUsuarios" << nulos(31, 29, "' '") << con
                                             << blancos(31, {{29, "6"}, {30, "5"}});
        QTest::newRow("personas, dos blancos") << "tblUsuarios" << nulos(31, 29, "'  '") << con
                                               << blancos(31, {{29, "  "}, {30, "5"}});
        QTest::newRow("personas, vacio") << "tblUsuarios" << nulos(31, 30, "''") << con
                                         << blancos(31, {{29, "6"}, {30, "5"}});
        QTest::newRow("personas, con valor") << "tblUsuarios" << nulos(31, 29, "'2'") << con
                                             << blancos(31, {{29, "2"}, {30, "5"}});
        QTest::newRow("historias") << "tblHistoria_Vac" << nulos(35, -1, "") << con
                                   << blancos(35, {{25, "0"}, {32, "6"}, {33, "5"}});
        QTest::newRow("dosis aplicadas") << "tblResumenVacXVac" << nulos(24, -1, "") << con
                                         << blancos(24, {{6, "EPS000"}, {7, "5"}, {21, "6"}, {22, "5"}});
        QTest::newRow("esquemas terminados") << "tblResumen_EsqTer" << nulos(20, -1, "") << con
                                             << blancos(20, {{6, "5"}, {7, "EPS000"}, {18, "6"}, {19, "5"}});
        QTest::newRow("esquemas, sin coma final") << "tblResumen_EsqTer" << nulos(8, -1, "") << sin
                                                  << QByteArray(" , , , , , ,5,EPS000\r\n");
        QTest::newRow("otra tabla") << "tblLocalidades" << nulos(31, -1, "") << con << blancos(31, {});
    }
    void linea()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, select);
        QFETCH(int, fin);
        QFETCH(QByteArray, esperada);
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            if (motor == kMotorServidor && !hayServidorPrueba())
                continue;
            QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
            const QString archivo = ruta(QStringLiteral("linea.txt"));
            QVERIFY(Exportar(tabla, select, {}, archivo, false, nullptr, FinDeLinea(fin)));
            QCOMPARE(leer(archivo), esperada);
            QCOMPARE(gRegistrosExportados, 1);
        }
    }

    // A value bound into the query travels like a stored one.
    void valoresLigados_data()
    {
        VK_DATOS_MOTORES();
    }
    void valoresLigados()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(crearFixtura());
        const QString archivo = ruta(QStringLiteral("ligado.txt"));
        QVERIFY(Exportar(QString(), QStringLiteral("SELECT strTexto FROM prueba_exportar WHERE id = ?"), {5},
                         archivo, false, nullptr));
        QCOMPARE(leer(archivo), QByteArray("A B,\r\n"));
    }

    // Scrambled files: each value on its own, the commas and line ends plain.
    void codificado_data()
    {
        VK_DATOS_MOTORES();
    }
    void codificado()
    {
        VK_ABRIR_MOTOR(bd);
        const QString archivo = ruta(QStringLiteral("codificado.txt"));
        QVERIFY(Exportar(QString(), QStringLiteral("SELECT 'AB', NULL, 12"), {}, archivo, true, nullptr));
        QCOMPARE(leer(archivo), aWindows1252(Codificar(QStringLiteral("AB")) + u',' + Codificar(QStringLiteral(" ")) +
                                             u',' + Codificar(QStringLiteral("12")) + QStringLiteral(",\r\n")));
    }

    // A value of the server's date type (the stored dates are text and pass unchanged)
    // in the program's short date form.
    void fechaDelServidor()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        const QString archivo = ruta(QStringLiteral("fecha.txt"));
        QVERIFY(Exportar(QString(), QStringLiteral("SELECT CAST('2013-03-05' AS DATE), '2013/03/05'"), {}, archivo,
                         false, nullptr));
        QCOMPARE(leer(archivo), QByteArray("05/03/2013,2013/03/05,\r\n"));
    }

    // No row: an empty file (replacing an earlier one) and its own message.
    void vacio_data()
    {
        VK_DATOS_MOTORES();
    }
    void vacio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(crearFixtura());
        MensajesGuionados mensajes;
        const QString archivo = ruta(QStringLiteral("vacio.txt"));
        QVERIFY(escribir(archivo, "ANTERIOR,\r\n"));
        AvisosModulo avisos;
        QVERIFY(Exportar(QStringLiteral("tblUsuarios"), kFixtura + QStringLiteral(" LIMIT 0"), {}, archivo, false,
                         &avisos));
        MostrarAvisos(avisos);
        QVERIFY(QFileInfo::exists(archivo));
        QCOMPARE(QFileInfo(archivo).size(), 0);
        QCOMPARE(gRegistrosExportados, 0);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El archivo plano ") +
                                                QDir::toNativeSeparators(archivo) +
                                                QStringLiteral(" Se generó vacío.")});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Ninguno);
    }

    // After a file the user's work rows of the export are gone, another user's stay.
    void filasDeTrabajo_data()
    {
        VK_DATOS_MOTORES();
    }
    void filasDeTrabajo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(crearFixtura());
        for (const char* u : {"ANA", "ANA", "LUIS"})
            QVERIFY(gConexion.ejecutar(
                QStringLiteral("INSERT INTO rpt_Usuarios_exportar (strNumDoc, strCodTipoId, strGUI) VALUES (?, ?, ?)"),
                {QStringLiteral("1"), QStringLiteral("CC"), QString::fromLatin1(u)}));
        QVERIFY(Exportar(QString(), kFixtura, {}, ruta(QStringLiteral("trabajo.txt")), false, nullptr));
        QCOMPARE(filasTrabajo(QStringLiteral("ANA")), 0);
        QCOMPARE(filasTrabajo(QStringLiteral("LUIS")), 1);
    }

    // A place where no file can be made: reported, nothing written, the work rows kept.
    void lugarSinEscritura_data()
    {
        VK_DATOS_MOTORES();
    }
    void lugarSinEscritura()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(crearFixtura());
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO rpt_Usuarios_exportar (strNumDoc, strGUI) VALUES "
                                                  "('1', 'ANA')")));
        MensajesGuionados mensajes;
        const QString archivo = ruta(QStringLiteral("no_existe/tabla.txt"));
        AvisosModulo avisos;
        // With nothing waiting before it, the failure is reported at once.
        QVERIFY(!Exportar(QString(), kFixtura, {}, archivo, false, &avisos));
        QVERIFY(avisos.vacio());
        QVERIFY(!QFileInfo::exists(archivo));
        QVERIFY(!QFileInfo::exists(ruta(QStringLiteral("no_existe"))));
        QCOMPARE(gRegistrosExportados, 0);
        QCOMPARE(mensajes.vistos().size(), 1);
        QVERIFY2(mensajes.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(Exportar)\n[ ")),
                 qPrintable(mensajes.ultimo()->texto));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QCOMPARE(filasTrabajo(QStringLiteral("ANA")), 1);
    }

    // The query fails after some rows: the earlier file stays whole, no part-written
    // file is left beside it, and inside a transaction the report waits for its end.
    void falloAMitad_data()
    {
        VK_DATOS_MOTORES();
    }
    void falloAMitad()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(crearFixtura());
        QTemporaryDir sola;
        const QString archivo = sola.filePath(QStringLiteral("tabla.txt"));
        const QByteArray anterior("ANTERIOR,1,\r\nSEGUNDA,2,\r\n");
        QVERIFY(escribir(archivo, anterior));
        MensajesGuionados mensajes;
        {
            Transaccion tx;
            QVERIFY(tx.iniciada());
            AvisosModulo avisos;
            QVERIFY(!Exportar(QString(), consultaQueFalla(), {}, archivo, false, &avisos));
            QVERIFY(avisos.vacio());
            QVERIFY(mensajes.vistos().isEmpty());
            tx.revertir();
        }
        QCOMPARE(mensajes.vistos().size(), 1);
        QVERIFY2(mensajes.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(Exportar)")),
                 qPrintable(mensajes.ultimo()->texto));
        QCOMPARE(leer(archivo), anterior);
        QCOMPARE(QDir(sola.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tabla.txt")});
        QCOMPARE(gRegistrosExportados, 0);

        // Without an earlier file there is none afterwards.
        const QString nuevo = sola.filePath(QStringLiteral("nuevo.txt"));
        QVERIFY(!Exportar(QString(), consultaQueFalla(), {}, nuevo, false, nullptr));
        QVERIFY(!QFileInfo::exists(nuevo));
    }

    // A failure met after a message the window has still to show waits behind it,
    // so the user sees them in the order the job met them.
    void falloDetrasDeUnAviso_data()
    {
        VK_DATOS_MOTORES();
    }
    void falloDetrasDeUnAviso()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(crearFixtura());
        MensajesGuionados mensajes;
        gHuboError = false;
        AvisosModulo avisos;
        avisos.informar(QStringLiteral("Primer archivo"), Icono::Informacion);
        const QString archivo = ruta(QStringLiteral("no_existe/tabla.txt"));
        QVERIFY(!Exportar(QString(), kFixtura, {}, archivo, false, &avisos));
        QVERIFY(mensajes.vistos().isEmpty());
        QVERIFY(gHuboError);
        QVERIFY(!Err().hay());
        QCOMPARE(avisos.textos(),
                 (QStringList{QStringLiteral("Primer archivo"), QStringLiteral("ModBaseDatos(Exportar)")}));
        MostrarAvisos(avisos);
        QCOMPARE(mensajes.vistos().size(), 2);
        QCOMPARE(mensajes.vistos().at(0).texto, QStringLiteral("Primer archivo"));
        QVERIFY2(mensajes.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(Exportar)\n[ ")),
                 qPrintable(mensajes.ultimo()->texto));
        QVERIFY2(mensajes.ultimo()->texto.size() > QStringLiteral("Ha ocurrido un Error en ModBaseDatos(Exportar)\n[  ].").size(),
                 qPrintable(mensajes.ultimo()->texto));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QVERIFY(!QFileInfo::exists(archivo));
    }
};

QTEST_MAIN(TstExportarTabla)
#include "tst_exportar_tabla.moc"
