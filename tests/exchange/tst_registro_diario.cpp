// The national daily register: the twelve tables and files of a department and
// month, byte for byte on both engines and the same when run again; the month
// without doses; and a failure at any statement of the build leaving no file and
// the tables as the last run left them.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "ExportacionesPeriodicas.h"
#include "FixturaExportacionesPeriodicas.h"
#include "FixturaImportacion.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "RegistroDiario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using namespace vk;
using namespace vk::prueba;
namespace EP = vk::ExportacionesPeriodicas;
namespace RD = vk::RegistroDiario;
using periodicas::fijar;
using periodicas::mostrando;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Antioquia (05) with three municipalities, the third without doses; two
// ethnicities. July 2013 doses of its residents: BCG in regime 1; SR in two of the
// five groups of its last column, of regime 2 and group 9; rabies of the
// non-official sector, a fifth dose and a newborn's, with no ethnicity; polio
// of a person without regime; VIP given in Barranquilla to a resident of
// Envigado, in both sectors. Left out: a Barranquilla resident's dose given in
// Medellín and a June dose.
bool registro()
{
    const QVariant n;
    if (!(periodicas::lugares() &&
          fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                "VALUES ('057', '01', '05', '01', '003', 'BELLO')") &&
          fijar("INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (1, 'INDIGENA')") &&
          fijar("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BA1374', 'BCG'), ('SR0001', 'SR'), "
                "('VI0712', 'ANTIRRABICA'), ('VIP459', 'VIP'), ('VI0459', 'VOP')") &&
          fijar("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad) VALUES ('0000', 'RN'), "
                "('0001', 'UNO'), ('0005', 'CINCO'), ('0009', 'NUEVE'), ('0124', 'OTRO')")))
        return false;
    const QString sql = QStringLiteral(
        "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, strCodDepto_Usrs, "
        "strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico, "
        "strCodRegion_Usrs, strCodSubReg_Usrs, strCodEtnia, strCodGrupoPob, strSector) "
        "VALUES ('057', '01', ?, '01', '001', ?, 'EPS001', ?, 2013, ?, '057', ?, ?, ?, ?, ?, ?, ?, false, '01', '01', "
        "?, ?, ?)");
    const QString i1 = periodicas::kIps1, i3 = periodicas::kIps3;
    const QList<QVariantList> dosis{
        {"05", i1, "1", 7, "05", "001", "BA1374", "D", 1, "0001", 3, 6, 5, "O"},
        {"05", i1, "2", 7, "05", "001", "SR0001", "D", 1, "0009", 2, 6, 9, "O"},
        {"05", i1, "2", 7, "05", "001", "SR0001", "D", 1, "0124", 4, 6, 9, "O"},
        {"05", i1, "3", 7, "05", "002", "VI0712", "D", 5, "0005", 1, n, 9, "P"},
        {"05", i1, "3", 7, "05", "002", "VI0712", "A", 1, "0000", 2, n, 9, "P"},
        {"08", i3, "1", 7, "05", "002", "VIP459", "D", 1, "0000", 1, 6, 5, "O"},
        {"08", i3, "1", 7, "05", "002", "VIP459", "D", 1, "0000", 5, 6, 5, "P"},
        {"05", i1, "", 7, "05", "001", "VI0459", "R", 1, "0001", 4, 1, 5, "O"},
        {"05", i1, "1", 7, "08", "001", "BA1374", "D", 1, "0001", 7, 6, 9, "O"},
        {"05", i1, "1", 6, "05", "001", "BA1374", "D", 1, "0001", 8, 6, 9, "O"},
    };
    for (const QVariantList& d : dosis)
        if (!fijar(sql, d))
            return false;
    return true;
}

EP::Seleccion julio()
{
    EP::Seleccion s;
    s.pais = QStringLiteral("057");
    s.depto = QStringLiteral("05");
    s.ano = QStringLiteral("2013");
    s.mes = QStringLiteral("07");
    return s;
}

QStringList instantaneas()
{
    QStringList r;
    for (const RD::TablaRegistro& t : RD::tablasRegistro())
        r << t.tabla << instantanea(t.tabla);
    return r;
}

}  // namespace

class TstRegistroDiario : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;
    std::unique_ptr<QTemporaryDir> carpeta, trabajo;

    // Builds and publishes every file under its proposed name.
    bool exportar(const EP::Seleccion& s)
    {
        const auto planos = RD::Construir(s, trabajo->path());
        if (!planos)
            return false;
        for (const RD::Plano& p : *planos) {
            const RD::TablaRegistro& t = RD::tablasRegistro().at(p.indice);
            if (!mostrando(RD::Publicar, p, carpeta->filePath(RD::nombreArchivo(t, s))))
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        carpeta = std::make_unique<QTemporaryDir>();
        trabajo = std::make_unique<QTemporaryDir>();
        gUsuario = QStringLiteral("ANA");
        Err().limpiar();
    }

    // The twelve files against the ones written from the counting rules; twice.
    void archivos_data() { VK_DATOS_MOTORES(); }
    void archivos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(registro());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio();
        QCOMPARE(mostrando(RD::hayDosis, s), EP::Resultado::Escrito);
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QVERIFY2(exportar(s), qPrintable(Err().descripcion));
            for (const RD::TablaRegistro& t : RD::tablasRegistro()) {
                const QString nombre = RD::nombreArchivo(t, s);
                QCOMPARE(leer(carpeta->filePath(nombre)),
                         leer(QFINDTESTDATA(QStringLiteral("periodicas/registro/") + nombre)));
            }
        }
        QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files).size(), 12);
        QVERIFY(mensajes.vio(QStringLiteral("Se exportaron 16 registros. \nen el archivo plano ") +
                             QDir::toNativeSeparators(carpeta->filePath(QStringLiteral("VAC201307_05xReg_1.txt")))));
    }

    // The counting rules, cell by cell, after one build.
    void celdas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("valor");
        const auto fila = [](const char* nombre, const char* donde, const char* columna, int valor) {
            for (char m : {kMotorEscritorio, kMotorServidor})
                QTest::addRow("%c %s", m, nombre) << m << QString::fromLatin1(donde) << QString::fromLatin1(columna)
                                                  << valor;
        };
        fila("sin dosis, regimen 5", "_REDIARIO_Reg1 WHERE CODMPIO = '003' AND REGIMEN = '5'", "BCG_1A", 0);
        fila("sin dosis, grupo 9", "_REDIARIO_GP2 WHERE CODMPIO = '003' AND GRUPOPOB = 9", "SR_9a99", 0);
        fila("SR dos grupos", "_REDIARIO_Reg2 WHERE CODMPIO = '001' AND REGIMEN = '2'", "SR_9a99", 6);
        fila("SR grupo 9", "_REDIARIO_GP2 WHERE CODMPIO = '001' AND GRUPOPOB = 9", "SR_9a99", 6);
        fila("RAB todo el sector P", "_REDIARIO_Reg4 WHERE CODMPIO = '002' AND REGIMEN = '3'", "RAB", 3);
        fila("TRAT quintas D", "_REDIARIO_Reg4 WHERE CODMPIO = '002' AND REGIMEN = '3'", "TRAT", 1);
        fila("sin etnia", "_REDIARIO_Etn4 WHERE CODMPIO = '002' AND ETNIA IS NULL", "RAB", 3);
        fila("sin regimen", "_REDIARIO_Reg1 WHERE CODMPIO = '001' AND REGIMEN = ''", "VOP_1_R1", 4);
        fila("aplicada fuera, sector O", "_REDIARIO_Reg1 WHERE CODMPIO = '002' AND REGIMEN = '1'", "VIP_0_1", 1);
        fila("aplicada fuera, sector P", "_REDIARIO_Reg4 WHERE CODMPIO = '002' AND REGIMEN = '1'", "VIP_0_1", 5);
        fila("otro departamento y junio fuera", "_REDIARIO_Reg1 WHERE CODMPIO = '001' AND REGIMEN = '1'", "BCG_1A", 3);
        fila("grupo 5 fuera", "_REDIARIO_GP1 WHERE CODMPIO = '001'", "BCG_1A", 0);
        fila("VOP_0_0", "_REDIARIO_Reg1 WHERE CODMPIO = '001' AND REGIMEN = ''", "VOP_0_0", 0);
        fila("SUEROS", "_REDIARIO_Reg4 WHERE CODMPIO = '002' AND REGIMEN = '3'", "SUEROS", 0);
    }
    void celdas()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, donde);
        QFETCH(QString, columna);
        QFETCH(int, valor);
        QVERIFY(registro());
        MensajesGuionados mensajes;
        QVERIFY(RD::Construir(julio(), trabajo->path()));
        const Filas f = gConexion.consultar(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM ") + donde);
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().valor(0).toInt(), valor);
    }

    // Doses of residents whose municipality is missing, Null or empty: counted
    // together in one row of the department with an empty municipality, written
    // as a blank, first in the file; no row is left at zero with their doses lost.
    void sinMunicipio_data() { VK_DATOS_MOTORES(); }
    void sinMunicipio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(registro());
        const QString sql = QStringLiteral(
            "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, "
            "strCodDepto_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, "
            "lngTotAplicadas, logAutomatico, strCodRegion_Usrs, strCodSubReg_Usrs, strCodEtnia, strCodGrupoPob, "
            "strSector) VALUES ('057', '01', '05', '01', '001', ?, 'EPS001', '1', 2013, 7, '057', '05', ?, 'BA1374', "
            "'D', 1, ?, ?, false, '01', '01', 6, 5, 'O')");
        QVERIFY(fijar(sql, {periodicas::kIps1, QVariant(), "0001", 2}));
        QVERIFY(fijar(sql, {periodicas::kIps3, QStringLiteral(""), "0001", 5}));  // empty, not Null
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio();
        QVERIFY2(exportar(s), qPrintable(Err().descripcion));
        const auto celda = [](const char* donde) {
            const Filas f = gConexion.consultar(QStringLiteral("SELECT BCG_1A FROM ") + QString::fromLatin1(donde));
            return f.size() == 1 ? f.first().valor(0).toInt() : -f.size();
        };
        QCOMPARE(celda("_REDIARIO_Reg1 WHERE CODMPIO = '' AND REGIMEN = '1'"), 7);
        QCOMPARE(celda("_REDIARIO_Etn1 WHERE CODMPIO = '' AND ETNIA = 6"), 7);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM _REDIARIO_Reg1 WHERE CODMPIO IS NULL")).toInt(), 0);
        // the municipalities' own rows keep their counts
        QCOMPARE(celda("_REDIARIO_Reg1 WHERE CODMPIO = '001' AND REGIMEN = '1'"), 3);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT SUM(BCG_1A) FROM _REDIARIO_Reg1")).toInt(), 10);
        const QByteArray archivo = leer(carpeta->filePath(RD::nombreArchivo(RD::tablasRegistro().first(), s)));
        QVERIFY2(archivo.startsWith("05, ,1,2013,7,0,0,7,"), archivo.left(80).constData());
    }

    // A month without doses of the department's residents: its message, nothing built.
    void sinDosis_data() { VK_DATOS_MOTORES(); }
    void sinDosis()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(registro());
        MensajesGuionados mensajes;
        EP::Seleccion agosto = julio();
        agosto.mes = QStringLiteral("08");
        QCOMPARE(mostrando(RD::hayDosis, agosto), EP::Resultado::Vacio);
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("No se generó archivo plano de Dosis aplicadas, porque no existen registros "
                                            "con los criterios seleccionados")});
    }

    // A failure at the emptying or the filling of any register table: no work
    // file, every table as the last run left it, the failure shown once after
    // the rollback.
    void fallo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("operacion");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const RD::TablaRegistro& t : RD::tablasRegistro())
                for (const char* op : {"DELETE", "INSERT"})
                    QTest::addRow("%c %s %s", m, qPrintable(t.tabla), op)
                        << m << t.tabla << QString::fromLatin1(op);
    }
    void fallo()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        QFETCH(QString, operacion);
        QVERIFY(registro());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio();
        QVERIFY(exportar(s));
        const QStringList antes = instantaneas();
        // A later dose that the failed run would have counted.
        QVERIFY(fijar(QStringLiteral("UPDATE tblResumenVacXVac SET lngTotAplicadas = lngTotAplicadas + 10")));
        QVERIFY(importacion::fallarEn(tabla, operacion));
        mensajes.limpiar();
        QDir(trabajo->path()).removeRecursively();
        QVERIFY(QDir().mkpath(trabajo->path()));
        QVERIFY(!RD::Construir(s, trabajo->path()));
        QCOMPARE(instantaneas(), antes);
        QCOMPARE(mensajes.textos().size(), 1);
    }

    // Two workstations at once on the server: while one run is building, the
    // other workstation's writes to a register table it has already filled wait
    // for its end, so its files hold its own rows alone.
    void dosPuestos()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(registro());
        MensajesGuionados mensajes;
        const EP::Seleccion s = julio();
        const ParametrosConexion p = bd.parametros();
        std::atomic<bool> okOtra{false};
        std::latch lista(1), empezar(1);
        std::thread otra([&] {
            Conexion c;
            const bool abierta = c.abrir(p);
            lista.count_down();
            empezar.wait();
            okOtra = abierta && c.ejecutar(QStringLiteral("INSERT INTO _REDIARIO_Reg1 (CODDEP, CODMPIO, REGIMEN, ANO, "
                                                          "MES) VALUES ('05', '999', '9', 2013, 7)"));
            c.cerrar();
        });
        lista.wait();
        const auto planos = RD::Construir(s, trabajo->path(), [&](qint64 hechas, qint64 total, const QString&) {
            QCOMPARE(total, qint64(RD::tablasRegistro().size()));
            if (hechas == 2) {  // the first table is filled, the run goes on
                empezar.count_down();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
        otra.join();
        QVERIFY(okOtra);
        QVERIFY2(planos, qPrintable(mensajes.textos().join(QStringLiteral(" | "))));
        for (const RD::Plano& pl : *planos) {
            const RD::TablaRegistro& t = RD::tablasRegistro().at(pl.indice);
            const QString nombre = RD::nombreArchivo(t, s);
            QVERIFY(mostrando(RD::Publicar, pl, carpeta->filePath(nombre)));
            QCOMPARE(leer(carpeta->filePath(nombre)),
                     leer(QFINDTESTDATA(QStringLiteral("periodicas/registro/") + nombre)));
        }
        // The other workstation's row came after the run.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM _REDIARIO_Reg1 WHERE CODMPIO = '999'")).toInt(), 1);
    }

    // A file that cannot be made: nothing under its name, the failure reported.
    void archivoImposible_data() { VK_DATOS_MOTORES(); }
    void archivoImposible()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(registro());
        MensajesGuionados mensajes;
        const auto planos = RD::Construir(julio(), trabajo->path());
        QVERIFY(planos && !planos->isEmpty());
        const QString malo = carpeta->filePath(QStringLiteral("no/existe.txt"));
        QVERIFY(!mostrando(RD::Publicar, planos->first(), malo));
        QVERIFY(!QFile::exists(malo));
        QCOMPARE(mensajes.textos().size(), 1);
    }
};

QTEST_MAIN(TstRegistroDiario)
#include "tst_registro_diario.moc"
