// The programme report builders on both engines: the programmatic coverage (81)
// worked out by hand on a small programming and dose summary.
#include "ProgramaRiesgoReportes.h"
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "TextoPdf.h"
#include "reportes/ControlReporte.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Department 05 (subregion 01: MEDELLIN 001 and ENVIGADO 003 without programming;
// subregion 02: RIONEGRO 002) and department 08. VAC1 in G001 has ranges for D1,
// A1 and D2 and programming for D1 only: official 60 in 001 and 40 in 002; regime
// "2" 60 for insurer EPS001 and 40 for EPS002. BA1374 in 0000 (the newborn dose)
// is programmed D1 30 in 001 and 20 in 002.
bool mundoProgramacion()
{
    if (!mundoReportes())
        return false;
    const QString rango = QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                         "intNumApli, strTipo) VALUES (?, ?, ?, ?, 'H')");
    const QString prog = QStringLiteral(
        "INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, "
        "intNroPersonas) VALUES (?, '057', '01', '05', ?, ?, '2013', ?, ?, 'D', 1, ?, ?, ?)");
    return sql(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                              "strNomMpio) VALUES ('057', '01', '05', '01', '003', 'ENVIGADO')")) &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC1', 'VACUNA UNO'), "
                              "('BA1374', 'BCG')")) &&
           sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) "
                              "VALUES ('VAC1', 'G001', TRUE, TRUE), ('BA1374', '0000', TRUE, TRUE)")) &&
           sql(rango, {"VAC1", "G001", "D", 1}) && sql(rango, {"VAC1", "G001", "A", 1}) &&
           sql(rango, {"VAC1", "G001", "D", 2}) && sql(rango, {"BA1374", "0000", "D", 1}) &&
           sql(rango, {"BA1374", "0000", "A", 1}) &&
           sql(prog, {"O", "01", "001", "VAC1", "G001", "5", "EPS000", 60}) &&
           sql(prog, {"O", "02", "002", "VAC1", "G001", "5", "EPS000", 40}) &&
           sql(prog, {"A", "01", "001", "VAC1", "G001", "2", "EPS001", 60}) &&
           sql(prog, {"A", "01", "001", "VAC1", "G001", "2", "EPS002", 40}) &&
           sql(prog, {"O", "01", "001", "BA1374", "0000", "5", "EPS000", 30}) &&
           sql(prog, {"O", "02", "002", "BA1374", "0000", "5", "EPS000", 20});
}

// Doses applied in 2013 to the residents of a municipality (region 01 unless 08).
bool dosis(const char* mpio, int mes, const char* vacuna, const char* tipo, int num, int total,
           const char* regimen = "2", const char* admin = "EPS001", const char* depto = "05")
{
    static int prestador = 0;
    const bool antioquia = QByteArray(depto) == "05";
    const char* subReg = QByteArray(mpio) == "002" ? "02" : "01";
    const char* grupo = QByteArray(vacuna) == "BA1374" ? "0000" : "G001";
    return sql(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, "
                              "strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, "
                              "strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) "
                              "VALUES ('057', '01', '05', '01', '001', ?, ?, ?, 2013, ?, '057', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "FALSE)"),
               {QStringLiteral("P%1").arg(++prestador), admin, regimen, mes, antioquia ? "01" : "02", depto, subReg, mpio,
                vacuna, tipo, num, grupo, total});
}

// VAC1: D1 50 (regime 2) in 001 and 30 + A1 10 (regime 1) in 002 in March, D1 7 in
// 001 in August, D2 7 in 001, D1 5 in department 08. BA1374: D1 12 + A1 3 in 001,
// D1 8 in 002, D1 4 in 003 (no programming there), A2 9 in 001.
bool dosisDelAno()
{
    return dosis("001", 3, "VAC1", "D", 1, 50) && dosis("002", 3, "VAC1", "D", 1, 30, "1", "EPS003") &&
           dosis("002", 3, "VAC1", "A", 1, 10, "1", "EPS003") && dosis("001", 8, "VAC1", "D", 1, 7) &&
           dosis("001", 4, "VAC1", "D", 2, 7) && dosis("001", 3, "VAC1", "D", 1, 5, "2", "EPS001", "08") &&
           dosis("001", 2, "BA1374", "D", 1, 12) && dosis("001", 2, "BA1374", "A", 1, 3) &&
           dosis("002", 2, "BA1374", "D", 1, 8) && dosis("003", 2, "BA1374", "D", 1, 4) &&
           dosis("001", 2, "BA1374", "A", 2, 9);
}

PeticionReporte peticion81(int forma)
{
    PeticionReporte p;
    p.numero = 81;
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.formaEvalua = forma;
    p.anoRes = QStringLiteral("2013");
    p.anoResHasta = QStringLiteral("2013");
    p.mesRes = QStringLiteral("01");
    p.mesResHasta = QStringLiteral("06");
    return p;
}

void departamento(PeticionReporte& p)
{
    p.region = QStringLiteral("01");
    p.depto = QStringLiteral("05");
    p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
}

void recienNacido(PeticionReporte& p, const char* vacuna = "BA1374", const char* grupo = "0000")
{
    p.vacuna = QString::fromLatin1(vacuna);
    p.grupoEdad.codigo = QString::fromLatin1(grupo);
    p.tipoAplic = QStringLiteral("D");
    p.numAplic = QStringLiteral("1");
    p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("BCG");
    p.nombres[QStringLiteral("cmbGrupoEdad_Ter")] = QStringLiteral("MENORES DE UN AÑO");
    p.nombres[QStringLiteral("cmbTipoAplic")] = QStringLiteral("DOSIS");
    p.nombres[QStringLiteral("cmbNumAplic")] = QStringLiteral("1");
}

QStringList filas(const QString& consulta)
{
    QStringList l;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(consulta, {}, &ok)) {
        QStringList c;
        for (int i = 0; i + 1 < f.columnas(); ++i)
            c << f.texto(i);
        c << QString::number(f.real(f.columnas() - 1), 'f', 2);
        l << c.join(QLatin1Char('|'));
    }
    if (!ok)
        l << QStringLiteral("ERROR: ") + Err().descripcion;
    return l;
}

const QString kConsolidado = QStringLiteral(
    "SELECT strcodVacuna, strCodTipoapli, intValorApli, strCodGrupoEdad, POBLACION, VACUNADOS, COBERTURA FROM "
    "tmp_Coberturas_Final ORDER BY strcodVacuna, strCodTipoapli, intValorApli");
const QString kDetallado = QStringLiteral(
    "SELECT strCodSubReg, strCodMpio, strNomMpio, strNomSubReg, POBLACION, VACUNADOS, COBERTURA FROM "
    "tmp_Coberturas_Final ORDER BY strCodSubReg, strCodMpio");

}  // namespace

class TstProgramaRiesgo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    // Consolidated: one line per vaccine, application and age group of the area,
    // additional doses counted as the dose of the same number, a regime's doses
    // against the sum of its insurers' programming, the span's months only.
    void consolidado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("esperadas");
        const QStringList casos[] = {
            // official programming of the department: 100 against D1 80 + A1 10;
            // the dose 2 without programming has its own line
            {"departamento", "BA1374|D|1|0000|50|27|54.00", "VAC1|D|1|G001|100|90|90.00", "VAC1|D|2|G001|0|7|0.00"},
            // the country adds department 08's residents
            {"pais", "BA1374|D|1|0000|50|27|54.00", "VAC1|D|1|G001|100|95|95.00", "VAC1|D|2|G001|0|7|0.00"},
            // regime 2: its insurers' 60 + 40 against the regime's 50 doses of the department
            {"regimen", "BA1374|D|1|0000|0|27|0.00", "VAC1|D|1|G001|100|50|50.00", "VAC1|D|2|G001|0|7|0.00"},
            // one insurer: its own programming and doses
            {"administradora", "BA1374|D|1|0000|0|27|0.00", "VAC1|D|1|G001|60|50|83.33", "VAC1|D|2|G001|0|7|0.00"},
            // the subregion 02 only: RIONEGRO's programming and residents
            {"subregion", "BA1374|D|1|0000|20|8|40.00", "VAC1|D|1|G001|40|40|100.00"},
            // February alone holds the newborn's doses only
            {"meses", "BA1374|D|1|0000|50|27|54.00", "VAC1|D|1|G001|100|0|0.00"},
        };
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const QStringList& c : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(motor)) + QLatin1Char(' ') + c.first()))
                    << motor << c.first() << c.mid(1);
    }
    void consolidado()
    {
        QFETCH(char, motor);
        QFETCH(QString, caso);
        QFETCH(QStringList, esperadas);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("sin servidor de pruebas");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(mundoProgramacion() && dosisDelAno());
        MensajesGuionados mensajes;
        PeticionReporte p = peticion81(0);
        if (caso != QLatin1String("pais"))
            departamento(p);
        if (caso == QLatin1String("regimen") || caso == QLatin1String("administradora")) {
            p.tipoUsr = QStringLiteral("2");
            if (caso == QLatin1String("administradora"))
                p.admin = QStringLiteral("EPS001");
        } else if (caso == QLatin1String("subregion")) {
            p.subReg = QStringLiteral("02");
            p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("ORIENTE");
        } else if (caso == QLatin1String("meses")) {
            p.mesRes = QStringLiteral("02");
            p.mesResHasta = QStringLiteral("02");
        }
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        QCOMPARE(filas(kConsolidado), esperadas);
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));
    }

    // Detailed by subregion or municipality, the newborn dose counting the first
    // doses of both kinds; the chosen subregion bounds the doses and the places.
    void detallado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("subReg");
        QTest::addColumn<QString>("vacuna");
        QTest::addColumn<QStringList>("esperadas");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString m = QString(QLatin1Char(motor)) + QLatin1Char(' ');
            QTest::newRow(qPrintable(m + "municipios del departamento"))
                << motor << 4 << QString() << "BA1374"
                << QStringList{"01|001|MEDELLIN|VALLE DE ABURRA|30|15|50.00", "01|003|ENVIGADO||0|0|0.00",
                               "02|002|RIONEGRO|ORIENTE|20|8|40.00"};
            QTest::newRow(qPrintable(m + "municipios de la subregión"))
                << motor << 5 << "01" << "BA1374"
                << QStringList{"01|001|MEDELLIN|VALLE DE ABURRA|30|15|50.00", "01|003|ENVIGADO||0|0|0.00"};
            QTest::newRow(qPrintable(m + "subregiones"))
                << motor << 3 << QString() << "BA1374"
                << QStringList{"01|||VALLE DE ABURRA|30|19|63.33", "02|||ORIENTE|20|8|40.00"};
            // any other vaccine counts the doses of its own kind only
            QTest::newRow(qPrintable(m + "otra vacuna"))
                << motor << 4 << QString() << "VAC1"
                << QStringList{"01|001|MEDELLIN|VALLE DE ABURRA|60|50|83.33", "01|003|ENVIGADO||0|0|0.00",
                               "02|002|RIONEGRO|ORIENTE|40|30|75.00"};
        }
    }
    void detallado()
    {
        QFETCH(char, motor);
        QFETCH(int, forma);
        QFETCH(QString, subReg);
        QFETCH(QString, vacuna);
        QFETCH(QStringList, esperadas);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("sin servidor de pruebas");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(mundoProgramacion() && dosisDelAno());
        MensajesGuionados mensajes;
        PeticionReporte p = peticion81(forma);
        departamento(p);
        if (!subReg.isEmpty()) {
            p.subReg = subReg;
            p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
        }
        if (vacuna == QLatin1String("VAC1"))
            recienNacido(p, "VAC1", "G001");
        else
            recienNacido(p);
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        QCOMPARE(filas(kDetallado), esperadas);
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));
    }

    // Through the launcher: no programming, the by-insurer detail and a failure in
    // the middle of the build say so and leave no rows; the reports print the lines.
    void lanzador_data() { VK_DATOS_MOTORES(); }
    void lanzador()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion() && dosisDelAno());
        MensajesGuionados mensajes;
        QTemporaryDir dir;
        auto imprimir = [&](const PeticionReporte& p) {
            ControlReporte c;
            if (!ajustarReporte(p, c))
                return QStringLiteral("sin ajustes");
            c.fijarUsuario(p.usuario);
            const QString ruta = dir.filePath(QString::number(p.formaEvalua) + QStringLiteral(".pdf"));
            if (!c.escribirPdf(ruta))
                return QStringLiteral("ERROR: ") + Err().descripcion;
            return leerPdf(ruta).value(0).todo();
        };

        PeticionReporte p = peticion81(0);
        departamento(p);
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        QString t = imprimir(p);
        for (const char* x : {"COBERTURAS PROGRAMÁTICAS", "VACUNA UNO", "90.00", "BCG", "54.00", "ANTIOQUIA"})
            QVERIFY2(t.contains(QString::fromUtf8(x)), qPrintable(QString::fromUtf8(x) + QLatin1Char('\n') + t));

        PeticionReporte d = peticion81(4);
        departamento(d);
        recienNacido(d);
        QCOMPARE(ModReportes::Coberturas_Programaticas(d), ResultadoConstructor::Exito);
        t = imprimir(d);
        for (const char* x : {"MEDELLIN", "RIONEGRO", "ENVIGADO", "50.00", "40.00", "MUNICIPIOS POR DEPARTAMENTO"})
            QVERIFY2(t.contains(QString::fromUtf8(x)), qPrintable(QString::fromUtf8(x) + QLatin1Char('\n') + t));

        ControlReporte c;
        // a year without programming, whatever the doses
        PeticionReporte vacio = p;
        vacio.anoRes = QStringLiteral("2014");
    vacio.anoResHasta = QStringLiteral("2014");
        QCOMPARE(lanzarReporte(vacio, c, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(mensajes.textos(), QStringList{"No existen registros con los criterios seleccionados"});
        QCOMPARE(filas(kConsolidado), QStringList());

        // the by-insurer detail has no lines of its own
        mensajes.limpiar();
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        PeticionReporte eps = peticion81(7);
        departamento(eps);
        recienNacido(eps);
        QCOMPARE(lanzarReporte(eps, c, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(mensajes.textos().size(), 2);
        QVERIFY(mensajes.textos().first().contains(QStringLiteral("frmConfig_Reportes(Coberturas_Programaticas)")));
        QCOMPARE(mensajes.textos().last(), kNoEsPosible);

        // the doses fail once the programming is counted: not even the last run's rows remain
        mensajes.limpiar();
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        QVERIFY(sql(QStringLiteral("DROP TABLE tblResumenVacXVac")));
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(mensajes.textos().size(), 2);
        QVERIFY(mensajes.textos().first().contains(QStringLiteral("frmConfig_Reportes(Coberturas_Programaticas)")));
        QCOMPARE(mensajes.textos().last(), kNoEsPosible);
        bool ok = true;
        const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(1) FROM tmp_Coberturas_Final"), {}, &ok);
        QVERIFY(!ok || n.toLongLong() == 0);
    }
};

QTEST_MAIN(TstProgramaRiesgo)
#include "tst_programa_riesgo.moc"
