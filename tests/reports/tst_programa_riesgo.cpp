// The programme report builders on both engines, worked out by hand on a small
// programming, dose summary and supply movement: the programmatic coverage (81),
// the continuity against dropout (83) and the supplies management (84).
#include "ProgramaRiesgoReportes.h"
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "ImpresosReportes.h"
#include "LanzadorReportes.h"
#include "Mantenimiento.h"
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

// The data rows of a table of cases on both engines: each case is its name
// followed by the lines it expects.
void filasEnAmbosMotores(const QList<QStringList>& casos)
{
    QTest::addColumn<char>("motor");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("esperadas");
    for (const char motor : {kMotorEscritorio, kMotorServidor})
        for (const QStringList& c : casos)
            QTest::newRow(qPrintable(QString(QLatin1Char(motor)) + QLatin1Char(' ') + c.first()))
                << motor << c.first() << c.mid(1);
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


// Report 83: TRIPLE (three doses) and UNICA (one) summarised in G001; TRIPLE in
// G002 is not summarised.
bool mundoContinuidad()
{
    return mundoReportes() &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis) VALUES "
                              "('V3', 'TRIPLE', 3), ('V1', 'UNICA', 1)")) &&
           sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) "
                              "VALUES ('V3', 'G001', TRUE, TRUE), ('V1', 'G001', TRUE, TRUE), "
                              "('V3', 'G002', FALSE, TRUE)"));
}

// Doses of the summary applied to the residents of a department's municipality 001.
bool aplicadas(const char* depto, int ano, int mes, const char* vacuna, int num, int total, const char* regimen = "2",
               const char* tipo = "D", const char* grupo = "G001")
{
    static int prestador = 0;
    const bool antioquia = QByteArray(depto) == "05";
    return sql(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, "
                              "strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, "
                              "strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) "
                              "VALUES ('057', '01', '05', '01', '001', ?, 'EPS001', ?, ?, ?, '057', ?, ?, '01', '001', "
                              "?, ?, ?, ?, ?, FALSE)"),
               {QStringLiteral("C%1").arg(++prestador), regimen, ano, mes, antioquia ? "01" : "02", depto, vacuna, tipo,
                num, grupo, total});
}

// Department 05: TRIPLE first doses 60 (regime 2) in November 2012 and 40 (regime
// 1) in February 2013, third doses 50 in December 2012 and 30 in January 2013;
// outside November to February, 9 first doses in October and 7 third ones in
// March. Second doses, an additional first dose, the unsummarised group and the
// one-dose vaccine never count. Department 08: 10 first doses in December 2012.
bool dosisContinuidad()
{
    return aplicadas("05", 2012, 11, "V3", 1, 60) && aplicadas("05", 2013, 2, "V3", 1, 40, "1") &&
           aplicadas("05", 2012, 12, "V3", 3, 50) && aplicadas("05", 2013, 1, "V3", 3, 30, "1") &&
           aplicadas("05", 2012, 10, "V3", 1, 9) && aplicadas("05", 2013, 3, "V3", 3, 7) &&
           aplicadas("05", 2012, 12, "V3", 2, 55) && aplicadas("05", 2012, 12, "V3", 1, 5, "2", "A") &&
           aplicadas("05", 2012, 12, "V3", 1, 6, "2", "D", "G002") && aplicadas("05", 2012, 12, "V1", 1, 20) &&
           aplicadas("08", 2012, 12, "V3", 1, 10);
}

PeticionReporte peticion83(const char* anoIni, const char* mesIni, const char* anoFin, const char* mesFin)
{
    PeticionReporte p;
    p.numero = 83;
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.anoRes = QString::fromLatin1(anoIni);
    p.mesRes = QString::fromLatin1(mesIni);
    p.anoResHasta = QString::fromLatin1(anoFin);
    p.mesResHasta = QString::fromLatin1(mesFin);
    return p;
}

const QString kContinuidad = QStringLiteral(
    "SELECT strCodvacuna, strCodGredad, strNomGrupoEdad, intCantidosis, strCodPais_Usrs, strCodDepto_Usrs, "
    "strCodMpio_Usrs, PRIMERAS, DOSIS_ULT, ULTIMAS, DESERCION FROM tmp_Continuidad_primeras "
    "ORDER BY strCodvacuna, strCodDepto_Usrs");

// Report 84, November 2012 to February 2013. Official BCG at department 05: 100 +
// 50 - 10 - 70 in December; in January a typed row (70 + 0 - 0 - 50) and an
// automatic one (0 + 10 - 0 - 5) of the same month, both counted; in March (out of
// the span) another 40 applied; at department 08 2 available and 7 applied in
// December. Non-official ANTIPOLIO 10 - 5 in February. Official JERINGA 22: 200 +
// 100 - 50 - 190 in February.
bool mundoInsumos()
{
    if (!(mundoReportes() &&
          sql(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'BCG'), "
                             "('B2', 'ANTIPOLIO')")) &&
          sql(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo) VALUES ('J1', 'JERINGA 22')"))))
        return false;
    auto movimiento = [](const char* tabla, const char* sufijo, const char* depto, int ano, int mes, const char* codigo,
                         const char* sector, bool automatico, QList<int> cifras) {
        const QString s = QStringLiteral("INSERT INTO %1 (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                                         "strCodPrestador, intAñoRes%2, intMesRes%2, strCod%2, strTipo%2, lngSaldo_Ant, "
                                         "lngEntradas, lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, "
                                         "logAutomatico, logCerrado, strCodAdmin) VALUES ('057', ?, ?, '01', '001', "
                                         "'050010000001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, '')")
                              .arg(QLatin1String(tabla), QLatin1String(sufijo));
        QVariantList v{QByteArray(depto) == "05" ? "01" : "02", depto, ano, mes, codigo, sector};
        for (int c : cifras)
            v << c;
        v << automatico;
        return sql(s, v);
    };
    const char* b = "tblResumen_MoviXBiol";
    return movimiento(b, "Biol", "05", 2012, 12, "B1", "O", false, {100, 50, 10, 60, 5, 70}) &&
           movimiento(b, "Biol", "05", 2013, 1, "B1", "O", false, {70, 0, 0, 20, 1, 50}) &&
           movimiento(b, "Biol", "05", 2013, 1, "B1", "O", true, {0, 10, 0, 5, 0, 5}) &&
           movimiento(b, "Biol", "05", 2013, 3, "B1", "O", false, {50, 0, 0, 40, 0, 10}) &&
           movimiento(b, "Biol", "08", 2012, 12, "B1", "O", false, {5, 0, 0, 7, 0, 3}) &&
           movimiento(b, "Biol", "05", 2013, 2, "B2", "P", false, {10, 0, 0, 4, 1, 5}) &&
           movimiento("tblResumen_MoviXJer", "Jer", "05", 2013, 2, "J1", "O", false, {200, 100, 50, 60, 2, 190});
}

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
        const QList<QStringList> casos{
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
        filasEnAmbosMotores(casos);
    }
    void consolidado()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, esperadas);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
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
        QFETCH(int, forma);
        QFETCH(QString, subReg);
        QFETCH(QString, vacuna);
        QFETCH(QStringList, esperadas);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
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
            return imprimirReporte(p, dir.filePath(QString::number(p.formaEvalua) + QStringLiteral(".pdf")));
        };

        PeticionReporte p = peticion81(0);
        departamento(p);
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        QString falta = faltanEn(imprimir(p), {"COBERTURAS PROGRAMÁTICAS", "VACUNA UNO", "90.00", "BCG", "54.00", "ANTIOQUIA"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));

        PeticionReporte d = peticion81(4);
        departamento(d);
        recienNacido(d);
        QCOMPARE(ModReportes::Coberturas_Programaticas(d), ResultadoConstructor::Exito);
        falta = faltanEn(imprimir(d), {"MEDELLIN", "RIONEGRO", "ENVIGADO", "50.00", "40.00", "MUNICIPIOS POR DEPARTAMENTO"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));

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
        falta = falloInformado(mensajes, QStringLiteral("frmConfig_Reportes(Coberturas_Programaticas)"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));

        // the doses fail once the programming is counted: not even the last run's rows remain
        mensajes.limpiar();
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::Exito);
        QVERIFY(sql(QStringLiteral("DROP TABLE tblResumenVacXVac")));
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::FalloBuilder);
        falta = falloInformado(mensajes, QStringLiteral("frmConfig_Reportes(Coberturas_Programaticas)"),
                               QStringLiteral("tmp_Coberturas_Final"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }

    // Doses of the year without any programming: no line at all, not even those of
    // the unprogrammed doses, consolidated or detailed.
    void sinProgramacion_data() { VK_DATOS_MOTORES(); }
    void sinProgramacion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion() && dosisDelAno());
        QVERIFY(sql(QStringLiteral("DELETE FROM tblProgramacion")));
        MensajesGuionados mensajes;
        PeticionReporte p = peticion81(0);
        departamento(p);
        QCOMPARE(ModReportes::Coberturas_Programaticas(p), ResultadoConstructor::SinFilas);
        QCOMPARE(filas(kConsolidado), QStringList());
        PeticionReporte d = peticion81(4);
        departamento(d);
        recienNacido(d);
        QCOMPARE(ModReportes::Coberturas_Programaticas(d), ResultadoConstructor::SinFilas);
        QCOMPARE(filas(kDetallado), QStringList());
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));
    }

    // Report 83: the first and the last doses of the vaccines of more than one dose
    // in the span (across a year end), the residence columns of the chosen levels,
    // the regime on the first doses only, the dropout with its sign.
    void continuidad_data()
    {
        const QList<QStringList> casos{
            // department 08 adds first doses only
            {"pais", "V3|G001|6 MESES A 2 AÑOS|3|057|||110|3|80|27.27"},
            {"departamento", "V3|G001|6 MESES A 2 AÑOS|3|057|05||100|3|80|20.00"},
            // without its region the department filters but adds no column
            {"departamento sin region", "V3|G001|6 MESES A 2 AÑOS|3|057|||100|3|80|20.00"},
            {"municipio", "V3|G001|6 MESES A 2 AÑOS|3|057|05|001|100|3|80|20.00"},
            // the department's column without a chosen department: a line per
            // department, each against the last doses of the whole country
            {"departamentos del pais", "V3|G001|6 MESES A 2 AÑOS|3|057|05||100|3|80|20.00",
             "V3|G001|6 MESES A 2 AÑOS|3|057|08||10|3|80|-700.00"},
            // regime 2: its 60 first doses against the 80 last ones of every regime
            {"regimen", "V3|G001|6 MESES A 2 AÑOS|3|057|05||60|3|80|-33.33"},
            {"enero a febrero", "V3|G001|6 MESES A 2 AÑOS|3|057|05||40|3|30|25.00"},
            // first doses without last ones
            {"sin ultimas", "V3|G001|6 MESES A 2 AÑOS|3|057|05||40|0|0|100.00"},
            {"sin primeras"},
        };
        filasEnAmbosMotores(casos);
    }
    void continuidad()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, esperadas);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoContinuidad() && dosisContinuidad());
        MensajesGuionados mensajes;
        PeticionReporte p = peticion83("2012", "11", "2013", "02");
        auto depto = [&](bool region) {
            p.depto = QStringLiteral("05");
            p.region = QStringLiteral("01");
            if (region)
                p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        };
        if (caso != QLatin1String("pais") && caso != QLatin1String("departamentos del pais"))
            depto(caso != QLatin1String("departamento sin region"));
        if (caso == QLatin1String("departamentos del pais")) {
            p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        } else if (caso == QLatin1String("municipio")) {
            p.subReg = QStringLiteral("01");
            p.mpio = QStringLiteral("001");
            p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
            p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
        } else if (caso == QLatin1String("regimen")) {
            p.tipoUsr = QStringLiteral("2");
        } else if (caso == QLatin1String("enero a febrero")) {
            p = peticion83("2013", "01", "2013", "02");
            depto(true);
        } else if (caso == QLatin1String("sin ultimas")) {
            p = peticion83("2013", "02", "2013", "02");
            depto(true);
        } else if (caso == QLatin1String("sin primeras")) {
            p = peticion83("2013", "03", "2013", "12");
        }
        AmpliarTiempoEspera(45);
        QCOMPARE(ejecutarConstructor(ModReportes::Continuidad_Desercion, p), ResultadoConstructor::Exito);
        QCOMPARE(tiempoEsperaActual(), 45);
        QCOMPARE(filas(kContinuidad), esperadas);
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));
    }

    // Report 83 through the launcher: printed; a failure says so, leaves no rows and
    // gives the time-out back.
    void continuidadLanzada_data() { VK_DATOS_MOTORES(); }
    void continuidadLanzada()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoContinuidad() && dosisContinuidad());
        MensajesGuionados mensajes;
        const PeticionReporte p = peticion83("2012", "11", "2013", "02");
        QCOMPARE(ejecutarConstructor(ModReportes::Continuidad_Desercion, p), ResultadoConstructor::Exito);
        QTemporaryDir dir;
        const QString t = imprimirReporte(p, dir.filePath(QStringLiteral("83.pdf")));
        const QString falta = faltanEn(t, {"TRIPLE", "6 MESES A 2 AÑOS", "110", "80", "27.27", "COLOMBIA"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(!t.contains(QStringLiteral("UNICA")));
        ControlReporte c;

        AmpliarTiempoEspera(45);
        QVERIFY(sql(QStringLiteral("DROP TABLE tblGruposEdadXVac")));
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(tiempoEsperaActual(), 45);
        const QString fallo = falloInformado(mensajes, QStringLiteral("frmConfig_Reportes(Continuidad_Desercion)"),
                                             QStringLiteral("tmp_Continuidad_primeras"));
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // Report 84: the lines of each sector in their order, texts as printed, the
    // units available as balances and movements of the span give them.
    void insumos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<bool>("departamento");
        QTest::addColumn<QStringList>("esperadas");
        const QString blancos(50, QLatin1Char(' '));
        const QStringList oficiales{"          O F I C I A L E S|0|0|0", "**** BIOLOGICOS ****|0|0|0",
                                    "BCG|95|85|6", "**** JERINGAS ****|0|0|0", "JERINGA 22|60|60|2"};
        // the non-official sector has no syringe movement: its headings stay
        const QStringList noOficiales{"          N O  O F I C I A L E S|0|0|0", "**** BIOLOGICOS ****|0|0|0",
                                      "ANTIPOLIO|5|4|1", "**** JERINGAS ****|0|0|0"};
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString m = QString(QLatin1Char(motor)) + QLatin1Char(' ');
            QTest::newRow(qPrintable(m + "ambos")) << motor << QString() << true
                                                   << oficiales + QStringList{blancos + "|0|0|0", blancos + "|0|0|0"} +
                                                          noOficiales;
            QTest::newRow(qPrintable(m + "oficial")) << motor << "O" << true << oficiales;
            QTest::newRow(qPrintable(m + "no oficial")) << motor << "P" << true << noOficiales;
            // department 08's BCG joins at the country
            QStringList pais = oficiales;
            pais[2] = QStringLiteral("BCG|97|92|6");
            QTest::newRow(qPrintable(m + "pais")) << motor << "O" << false << pais;
        }
    }
    void insumos()
    {
        QFETCH(QString, sector);
        QFETCH(bool, departamento);
        QFETCH(QStringList, esperadas);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoInsumos());
        MensajesGuionados mensajes;
        PeticionReporte p = peticion83("2012", "11", "2013", "02");
        p.numero = 84;
        p.sector = sector;
        if (departamento) {
            p.region = QStringLiteral("01");
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        }
        QCOMPARE(ModReportes::Manejo_Insumos(p), ResultadoConstructor::Exito);
        QStringList l;
        bool ok = false;
        for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT INSUMO, DISPONIBLES, APLICADAS, PERDIDAS FROM "
                                                                "tmp_Suministros ORDER BY ORDEN, INSUMO"),
                                                 {}, &ok))
            l << f.texto(0) + QLatin1Char('|') + f.texto(1) + QLatin1Char('|') + f.texto(2) + QLatin1Char('|') +
                     f.texto(3);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QCOMPARE(l, esperadas);
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));

        if (!sector.isEmpty())
            return;
        // printed, and a failure in the middle leaves no lines
        QTemporaryDir dir;
        QString falta = faltanEn(imprimirReporte(p, dir.filePath(QStringLiteral("84.pdf"))),
                                 {"O F I C I A L E S", "N O  O F I C I A L E S", "**** BIOLOGICOS ****", "BCG", "95",
                                  "ANTIPOLIO", "JERINGA 22", "MANEJO DE INSUMOS"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(sql(QStringLiteral("DROP TABLE tblResumen_MoviXJer")));
        ControlReporte c;
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::FalloBuilder);
        falta = falloInformado(mensajes, QStringLiteral("frmConfig_Reportes(Manejo_insumos)"),
                               QStringLiteral("tmp_Suministros"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }
};

QTEST_MAIN(TstProgramaRiesgo)
#include "tst_programa_riesgo.moc"
