// The risk evaluation of the municipalities on both engines, worked out by hand:
// the monthly limits and the month index, the classes of a small department, the
// detailed (88) and summarised (89) reports printed, the map hand-over, and
// failures that leave nothing behind.
#include "ProgramaRiesgoReportes.h"
#include "CoberturasReportes.h"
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

// One line of programming of G001.
bool programa(const char* mpio, const char* ano, const char* vacuna, const char* tipo, int num, int personas,
              const char* regimen = "5", const char* admin = "EPS000", const char* tipoProg = "O")
{
    const char* subReg = QByteArray(mpio) == "002" ? "02" : "01";
    return sql(QStringLiteral("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, "
                              "strCodSubReg, strCodMpio, strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, "
                              "intValorApli, strCodtipousr, strCodAdmin, intNroPersonas) VALUES (?, '057', '01', '05', ?, "
                              "?, ?, ?, 'G001', ?, ?, ?, ?, ?)"),
               {tipoProg, subReg, mpio, ano, vacuna, tipo, num, regimen, admin, personas});
}

// Department 05 with five municipalities: MEDELLIN 001, ENVIGADO 003, BELLO 004 and
// ITAGUI 005 (subregion 01), RIONEGRO 002 (subregion 02). VAC1 in G001 is measured by
// its dose 3 (ranges D3 and R1, limits empty: the thresholds 95, 80, 50 kept with the
// colours); VAC2 by its booster 1, its range holding 90, 70, 40. Official programming
// of 2013 for VAC1 D3: MEDELLIN 70 + 30 (two lines), RIONEGRO 200, ENVIGADO 80, BELLO 0,
// ITAGUI 200; lines of other applications or not official never count.
bool mundoRiesgos()
{
    if (!mundoReportes())
        return false;
    const QString mpio = QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                        "strCodMpio, strNomMpio) VALUES ('057', '01', '05', '01', ?, ?)");
    const QString rango = QStringLiteral(
        "INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, strTipo, "
        "intMax_Util, intMax_Riesgo, intMax_Critico) VALUES (?, 'G001', ?, ?, 'H', ?, ?, ?)");
    return sql(mpio, {"003", "ENVIGADO"}) && sql(mpio, {"004", "BELLO"}) && sql(mpio, {"005", "ITAGUI"}) &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC1', 'VACUNA UNO'), "
                              "('VAC2', 'VACUNA DOS'), ('VAC3', 'VACUNA TRES')")) &&
           sql(rango, {"VAC1", "R", 1, QVariant(), QVariant(), QVariant()}) &&
           sql(rango, {"VAC1", "D", 3, QVariant(), 0, QVariant()}) && sql(rango, {"VAC2", "R", 1, 90, 70, 40}) &&
           sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                              "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES ('65280', "
                              "'16776960', '33023', '255', 95, 80, 50)")) &&
           programa("001", "2013", "VAC1", "D", 3, 70) && programa("001", "2013", "VAC1", "D", 3, 30, "1", "EPS003") &&
           programa("002", "2013", "VAC1", "D", 3, 200) && programa("003", "2013", "VAC1", "D", 3, 80) &&
           programa("004", "2013", "VAC1", "D", 3, 0) && programa("005", "2013", "VAC1", "D", 3, 200) &&
           programa("001", "2013", "VAC1", "D", 1, 999) && programa("001", "2013", "VAC1", "R", 1, 888) &&
           programa("001", "2013", "VAC1", "D", 3, 500, "2", "EPS001", "A") &&
           programa("001", "2013", "VAC3", "D", 1, 100);
}

// Doses of the summary applied to the residents of a municipality of department 05
// (08: BARRANQUILLA), reported by an institution of MEDELLIN.
bool aplicadas(const char* mpio, int ano, int mes, const char* vacuna, const char* tipo, int num, int total,
               const char* grupo = "G001", const char* depto = "05")
{
    static int prestador = 0;
    const bool antioquia = QByteArray(depto) == "05";
    const char* subReg = QByteArray(mpio) == "002" ? "02" : "01";
    return sql(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, "
                              "strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, "
                              "strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) "
                              "VALUES ('057', '01', '05', '01', '001', ?, 'EPS001', '2', ?, ?, '057', ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, FALSE)"),
               {QStringLiteral("R%1").arg(++prestador), ano, mes, antioquia ? "01" : "02", depto,
                antioquia ? subReg : "01", mpio, vacuna, tipo, num, grupo, total});
}

// VAC1 D3 in the first half of 2013: MEDELLIN 35 + 25, RIONEGRO 70, ENVIGADO 20, BELLO 5,
// ITAGUI 95. Never counted: MEDELLIN's July, its first doses and boosters, another age
// group, BARRANQUILLA's residents.
bool dosisRiesgos()
{
    return aplicadas("001", 2013, 1, "VAC1", "D", 3, 35) && aplicadas("001", 2013, 6, "VAC1", "D", 3, 25) &&
           aplicadas("002", 2013, 3, "VAC1", "D", 3, 70) && aplicadas("003", 2013, 2, "VAC1", "D", 3, 20) &&
           aplicadas("004", 2013, 4, "VAC1", "D", 3, 5) && aplicadas("005", 2013, 5, "VAC1", "D", 3, 95) &&
           aplicadas("001", 2013, 7, "VAC1", "D", 3, 400) && aplicadas("001", 2013, 2, "VAC1", "D", 1, 300) &&
           aplicadas("001", 2013, 2, "VAC1", "R", 1, 300) && aplicadas("001", 2013, 2, "VAC1", "D", 3, 300, "G002") &&
           aplicadas("001", 2013, 2, "VAC1", "D", 3, 300, "G001", "08");
}

PeticionReporte peticion(int numero, const char* anoIni, const char* mesIni, const char* anoFin, const char* mesFin)
{
    PeticionReporte p;
    p.numero = numero;
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    p.pais = QStringLiteral("057");
    p.region = QStringLiteral("01");
    p.depto = QStringLiteral("05");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    p.anoRes = QString::fromLatin1(anoIni);
    p.mesRes = QString::fromLatin1(mesIni);
    p.anoResHasta = QString::fromLatin1(anoFin);
    p.mesResHasta = QString::fromLatin1(mesFin);
    p.grupoEdadProg = QStringLiteral("G001");
    p.nombres[QStringLiteral("cmbGEdadProg")] = QStringLiteral("6 MESES A 2 AÑOS");
    p.formaRep = 0;
    if (numero == 88) {
        p.vacuna = QStringLiteral("VAC1");
        p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("VACUNA UNO");
    }
    return p;
}

// The rows of the result: municipality, population, vaccinated, coverage and year.
QStringList resultado()
{
    QStringList l;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strNomMpio, TOT_POBLACION, TOT_VACUNADOS, COBERTURA, "
                                                            "strAñoPob FROM tmp_Riesgos_Def ORDER BY strNomMpio, strAñoPob"),
                                             {}, &ok))
        l << QStringList{f.texto(0), QString::number(f.real(1)), QString::number(f.real(2)),
                         QString::number(f.real(3), 'f', 2), f.texto(4)}
                 .join(QLatin1Char('|'));
    if (!ok)
        l << QStringLiteral("ERROR: ") + Err().descripcion;
    return l;
}

QStringList municipios()
{
    QStringList l;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT strNomDepto, strNomSubReg, strNomMpio FROM tmp_Riesgos_Def ORDER BY strNomMpio"), {},
             &ok))
        l << f.texto(0) + QLatin1Char('|') + f.texto(1) + QLatin1Char('|') + f.texto(2);
    if (!ok)
        l << QStringLiteral("ERROR: ") + Err().descripcion;
    return l;
}

}  // namespace

class TstEvaluacionRiesgos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanup() { ModReportes::establecerAbridorMapaAnalisis({}); }
    void cleanupTestCase() { gConexion.cerrar(); }

    // A yearly limit spread over the months: two decimals, the yearly value at 12.
    void limitesMensuales_data()
    {
        QTest::addColumn<qint64>("anual");
        QTest::addColumn<int>("mes");
        QTest::addColumn<double>("limite");
        QTest::newRow("95 en 1") << qint64(95) << 1 << 7.92;
        QTest::newRow("95 en 3") << qint64(95) << 3 << 23.75;
        QTest::newRow("95 en 4") << qint64(95) << 4 << 31.67;
        QTest::newRow("95 en 6") << qint64(95) << 6 << 47.5;
        QTest::newRow("95 en 11") << qint64(95) << 11 << 87.08;
        QTest::newRow("95 en 12") << qint64(95) << 12 << 95.0;
        QTest::newRow("80 en 6") << qint64(80) << 6 << 40.0;
        QTest::newRow("50 en 7") << qint64(50) << 7 << 29.17;
        QTest::newRow("0 en 5") << qint64(0) << 5 << 0.0;
    }
    void limitesMensuales()
    {
        QFETCH(qint64, anual);
        QFETCH(int, mes);
        QFETCH(double, limite);
        QCOMPARE(ModReportes::limiteMensual(anual, mes), limite);
    }

    // The months the span covers, a year end included; beyond a year, the yearly level.
    void indiceMes_data()
    {
        QTest::addColumn<QStringList>("periodo");
        QTest::addColumn<int>("indice");
        QTest::newRow("un mes") << QStringList{"2013", "05", "2013", "05"} << 1;
        QTest::newRow("enero a junio") << QStringList{"2013", "01", "2013", "06"} << 6;
        QTest::newRow("abril a junio") << QStringList{"2013", "04", "2013", "06"} << 3;
        QTest::newRow("año entero") << QStringList{"2013", "01", "2013", "12"} << 12;
        QTest::newRow("noviembre a febrero") << QStringList{"2012", "11", "2013", "02"} << 4;
        QTest::newRow("dieciocho meses") << QStringList{"2012", "01", "2013", "06"} << 12;
    }
    void indiceMes()
    {
        QFETCH(QStringList, periodo);
        QFETCH(int, indice);
        const PeticionReporte p = peticion(88, qPrintable(periodo[0]), qPrintable(periodo[1]), qPrintable(periodo[2]),
                                           qPrintable(periodo[3]));
        QCOMPARE(ModReportes::indiceMesRiesgo(p), indice);
    }

    // January to June of 2013 (limits 47.5, 40, 25): each class option and none, the
    // coverage equal to a limit in the lower class, 0 programmed persons giving 0.
    void clases_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QStringList>("esperadas");
        const QString medellin = QStringLiteral("MEDELLIN|100|60|60.00|2013");
        const QString rionegro = QStringLiteral("RIONEGRO|200|70|35.00|2013");
        const QString envigado = QStringLiteral("ENVIGADO|80|20|25.00|2013");
        const QString bello = QStringLiteral("BELLO|0|5|0.00|2013");
        const QString itagui = QStringLiteral("ITAGUI|200|95|47.50|2013");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString m = QString(QLatin1Char(motor)) + QLatin1Char(' ');
            // the options of the detailed report: 0 Utiles, 1 Alto Riesgo, 2 Bajo Riesgo, 3 Criticas
            QTest::newRow(qPrintable(m + "ideal")) << motor << 0 << "Ideal" << QStringList{medellin};
            QTest::newRow(qPrintable(m + "util")) << motor << 2 << "Util" << QStringList{itagui};
            QTest::newRow(qPrintable(m + "riesgo")) << motor << 1 << "Riesgo" << QStringList{rionegro};
            QTest::newRow(qPrintable(m + "critico")) << motor << 3 << QString::fromUtf8("Crítico")
                                                     << QStringList{bello, envigado};
            QTest::newRow(qPrintable(m + "ninguna"))
                << motor << -1 << QString() << QStringList{bello, envigado, itagui, medellin, rionegro};
        }
    }
    void clases()
    {
        QFETCH(char, motor);
        QFETCH(int, opcion);
        QFETCH(QString, clase);
        QFETCH(QStringList, esperadas);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("sin servidor de pruebas");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
        QVERIFY(mundoRiesgos() && dosisRiesgos());
        MensajesGuionados mensajes;
        PeticionReporte p = peticion(88, "2013", "01", "2013", "06");
        p.cob = opcion;
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QCOMPARE(resultado(), esperadas);
        const auto& e = ModReportes::ultimaEvaluacionRiesgos();
        QCOMPARE(ModReportes::textoClaseRiesgo(e.clase), clase);
        QVERIFY(e.rangosHallados && e.poblacionHallada);
        QCOMPARE(e.mesIndice, 6);
        QCOMPARE(e.limites.util, qint64(95));
        QCOMPARE(e.limites.riesgo, qint64(80));
        QCOMPARE(e.limites.critico, qint64(50));
        QCOMPARE(e.totalMpios, qint64(5));
        QCOMPARE(e.totalPoblacion, qint64(580));
        // the twin keeps the same rows, with the place names
        bool ok = false;
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(1) FROM tmp_Riesgos_Def_2"), {}, &ok).toLongLong(),
                 qint64(esperadas.size()));
        if (opcion == 3)
            QCOMPARE(municipios(), (QStringList{"ANTIOQUIA|VALLE DE ABURRA|BELLO", "ANTIOQUIA|VALLE DE ABURRA|ENVIGADO"}));
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));
    }

    // A range row with limits of its own keeps them; the region and subregion narrow
    // the programming; each year's programming meets its own year's doses.
    void variantes_data() { VK_DATOS_MOTORES(); }
    void variantes()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoRiesgos() && dosisRiesgos());
        MensajesGuionados mensajes;

        // 90, 70, 40 over six months: 45, 35, 20
        QVERIFY(sql(QStringLiteral("UPDATE tblRiesgos_Rangos SET intMax_Util = 90, intMax_Riesgo = 70, intMax_Critico = "
                                   "40 WHERE strcodVacuna = 'VAC1' AND strCodTipoapli = 'D'")));
        PeticionReporte p = peticion(88, "2013", "01", "2013", "06");
        p.cob = 0;
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QCOMPARE(resultado(), (QStringList{"ITAGUI|200|95|47.50|2013", "MEDELLIN|100|60|60.00|2013"}));
        QCOMPARE(ModReportes::ultimaEvaluacionRiesgos().limites.util, qint64(90));
        // at risk above 20 up to 35: ENVIGADO's 25, critical by the thresholds, and RIONEGRO's 35
        p.cob = 1;
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QCOMPARE(resultado(), (QStringList{"ENVIGADO|80|20|25.00|2013", "RIONEGRO|200|70|35.00|2013"}));

        // the subregion 01 only; the count of municipalities is of the subregion too
        p.cob = -1;
        p.subReg = QStringLiteral("01");
        p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QCOMPARE(resultado(), (QStringList{"BELLO|0|5|0.00|2013", "ENVIGADO|80|20|25.00|2013",
                                           "ITAGUI|200|95|47.50|2013", "MEDELLIN|100|60|60.00|2013"}));
        QCOMPARE(ModReportes::ultimaEvaluacionRiesgos().totalMpios, qint64(4));

        // November 2012 to February 2013: 2012's 50 persons meet November and
        // December's 10 doses, 2013's 100 January and February's 35 + 7
        QVERIFY(programa("001", "2012", "VAC1", "D", 3, 50) && aplicadas("001", 2012, 11, "VAC1", "D", 3, 4) &&
                aplicadas("001", 2012, 12, "VAC1", "D", 3, 6) && aplicadas("001", 2013, 2, "VAC1", "D", 3, 7) &&
                aplicadas("001", 2012, 10, "VAC1", "D", 3, 900) && aplicadas("001", 2013, 3, "VAC1", "D", 3, 900));
        PeticionReporte cruce = peticion(88, "2012", "11", "2013", "02");
        cruce.mpio = QStringLiteral("001");
        cruce.subReg = QStringLiteral("01");
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, cruce), ResultadoConstructor::Exito);
        QCOMPARE(resultado(), (QStringList{"MEDELLIN|50|10|20.00|2012", "MEDELLIN|100|42|42.00|2013"}));
        QCOMPARE(ModReportes::ultimaEvaluacionRiesgos().mesIndice, 4);
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));
    }

    // Report 88 through the launcher: printed with its figures; no range row or no
    // programming says so under "VERIFIQUE"; a failure in the middle says so, leaves
    // no rows and gives the time-out back.
    void detalleLanzado_data() { VK_DATOS_MOTORES(); }
    void detalleLanzado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoRiesgos() && dosisRiesgos());
        MensajesGuionados mensajes;
        QTemporaryDir dir;
        PeticionReporte p = peticion(88, "2013", "01", "2013", "06");
        p.cob = 3;
        AmpliarTiempoEspera(45);
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QCOMPARE(tiempoEsperaActual(), 45);
        const QString t = imprimirReporte(p, dir.filePath(QStringLiteral("88.pdf")));
        QString falta = faltanEn(t, {"EVALUACIÓN DE RIESGOS", "VACUNA UNO", "6 MESES A 2 AÑOS", "ANTIOQUIA", "ENVIGADO",
                                     "BELLO", "25.00", "0.00", "CRITICAS", "Total municipios: 5",
                                     "Población total: 580", "Cobertura útil %: 95"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(!t.contains(QStringLiteral("MEDELLIN")));

        ControlReporte c;
        // no range row for the vaccine and age group
        PeticionReporte sinRango = p;
        sinRango.vacuna = QStringLiteral("VAC3");
        QCOMPARE(lanzarReporte(sinRango, c, nullptr).desenlace, Desenlace::SinFilas);
        QVERIFY(mensajes.ultimo());
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("No existen registros con estos criterios"));
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QVERIFY(sinFilas("tmp_Riesgos_Def"));
        QVERIFY(!ModReportes::ultimaEvaluacionRiesgos().rangosHallados);
        // no programming in the years
        mensajes.limpiar();
        PeticionReporte sinProgramacion = p;
        sinProgramacion.anoRes = sinProgramacion.anoResHasta = QStringLiteral("2014");
        QCOMPARE(lanzarReporte(sinProgramacion, c, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(mensajes.textos(), QStringList{"No existen registros con estos criterios"});
        QVERIFY(ModReportes::ultimaEvaluacionRiesgos().rangosHallados);
        QVERIFY(!ModReportes::ultimaEvaluacionRiesgos().poblacionHallada);

        // the doses fail once the population is written: not even the last run's rows remain
        mensajes.limpiar();
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QVERIFY(!sinFilas("tmp_Riesgos_Def"));
        QVERIFY(sql(QStringLiteral("DROP TABLE tblResumenVacXVac")));
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(tiempoEsperaActual(), 45);
        falta = falloInformado(mensajes, QStringLiteral("frmConfig_Reportes(Vacunados_Riesgos)"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        for (const char* tabla : {"tmp_Riesgos_Def", "tmp_Riesgos_Def_2", "tmp_Coberturas", "tmp_Vacunados"})
            QVERIFY2(sinFilas(tabla), tabla);
    }

    // Report 89: each vaccine with its own doses and its own limits, a municipality
    // listed once; printed; a failure in the classification leaves no rows.
    void resumen_data() { VK_DATOS_MOTORES(); }
    void resumen()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoRiesgos() && dosisRiesgos());
        // VAC2 (booster 1, limits over six months 45, 35, 20): MEDELLIN 100 / 10 = 10
        // (critical, as for VAC1 it is ideal), RIONEGRO 100 / 30 = 30 (at risk, critical
        // with no doses counted); BELLO 50 / 5 = 10, critical for both vaccines
        QVERIFY(programa("001", "2013", "VAC2", "R", 1, 100) && programa("002", "2013", "VAC2", "R", 1, 100) &&
                programa("004", "2013", "VAC2", "R", 1, 50) && aplicadas("001", 2013, 3, "VAC2", "R", 1, 10) &&
                aplicadas("002", 2013, 3, "VAC2", "R", 1, 30) && aplicadas("004", 2013, 3, "VAC2", "R", 1, 5));
        MensajesGuionados mensajes;
        PeticionReporte p = peticion(89, "2013", "01", "2013", "06");
        p.vacunasSel = QStringList{"VACUNA UNO", "VACUNA DOS"};
        p.cobRes = 3;
        AmpliarTiempoEspera(45);
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Resumen, p), ResultadoConstructor::Exito);
        QCOMPARE(tiempoEsperaActual(), 45);
        // ENVIGADO's 25 is critical by VAC1's 25, not by VAC2's 20
        QCOMPARE(municipios(), (QStringList{"ANTIOQUIA|VALLE DE ABURRA|BELLO", "ANTIOQUIA|VALLE DE ABURRA|ENVIGADO",
                                            "ANTIOQUIA|VALLE DE ABURRA|MEDELLIN"}));
        const auto& e = ModReportes::ultimaEvaluacionRiesgos();
        QCOMPARE(e.totalMpios, qint64(5));
        QCOMPARE(e.totalPoblacion, qint64(830));
        QCOMPARE(ModReportes::textoClaseRiesgo(e.clase), QString::fromUtf8("Crítico"));

        // "Bajo Riesgo" of the summary options: ITAGUI's 47.5 by VAC1
        p.cobRes = 1;
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Resumen, p), ResultadoConstructor::Exito);
        QCOMPARE(municipios(), QStringList{"ANTIOQUIA|VALLE DE ABURRA|ITAGUI"});

        QTemporaryDir dir;
        p.cobRes = 3;
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Resumen, p), ResultadoConstructor::Exito);
        const QString t = imprimirReporte(p, dir.filePath(QStringLiteral("89.pdf")));
        QString falta = faltanEn(t, {"EVALUACIÓN DE RIESGOS RESUMIDA", "BELLO", "ENVIGADO", "MEDELLIN", "CRITICAS",
                                     "Total municipios: 5", "Población total: 830", "6 MESES A 2 AÑOS"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(!t.contains(QStringLiteral("RIONEGRO")));

        // a vaccine without programming adds nothing; none at all: "VERIFIQUE"
        ControlReporte c;
        PeticionReporte vacia = p;
        vacia.vacunasSel = QStringList{"VACUNA TRES"};
        QCOMPARE(lanzarReporte(vacia, c, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(mensajes.textos(), QStringList{"No existen registros con estos criterios"});
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));

        // the classification fails: nothing remains
        mensajes.limpiar();
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Resumen, p), ResultadoConstructor::Exito);
        QVERIFY(sql(QStringLiteral("ALTER TABLE tblMpios RENAME TO tblMpios_aparte")));
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(tiempoEsperaActual(), 45);
        falta = falloInformado(mensajes, QStringLiteral("frmConfig_Reportes(Evaluacion_Riesgos_Resumen)"));
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        for (const char* tabla : {"tmp_Riesgos_Def", "tmp_Riesgos_Def_2", "tmp_RF", "tmp_Coberturas"})
            QVERIFY2(sinFilas(tabla), tabla);
    }

    // The map form: one evaluation, then the hand-over with the classified
    // municipalities readable while the map is open, the month index and the colours.
    void mapa_data() { VK_DATOS_MOTORES(); }
    void mapa()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoRiesgos() && dosisRiesgos());
        MensajesGuionados mensajes;
        int abiertos = 0;
        std::optional<ModReportes::MapaAnalisis> visto;
        QStringList filasAbierto;
        ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis& m) {
            ++abiertos;
            visto = m;
            filasAbierto = resultado();
        });
        PeticionReporte p = peticion(88, "2013", "04", "2013", "06");
        p.formaRep = 1;
        p.cob = 0;
        ControlReporte c;
        const quint64 antes = ModReportes::ultimaEvaluacionRiesgos().corrida;
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::Mostrado);
        QCOMPARE(ModReportes::ultimaEvaluacionRiesgos().corrida, antes + 1);
        QCOMPARE(abiertos, 1);
        QVERIFY(visto);
        // April to June: 23.75, 20, 12.5; of the quarter's doses ITAGUI's 95 / 200 = 47.5
        // and MEDELLIN's 25 / 100 = 25 are ideal, RIONEGRO and ENVIGADO have none
        QCOMPARE(filasAbierto, (QStringList{"ITAGUI|200|95|47.50|2013", "MEDELLIN|100|25|25.00|2013"}));
        QCOMPARE(visto->reporte, 88);
        QCOMPARE(visto->tablaPuntos, QStringLiteral("tblcaractmpio"));
        QCOMPARE(visto->pais, QStringLiteral("057"));
        QCOMPARE(visto->depto, QStringLiteral("05"));
        QCOMPARE(visto->titulo,
                 QString::fromUtf8("Riesgos de coberturas  Vacuna : VACUNA UNO Grupo edad : 6 MESES A 2 AÑOS"));
        QCOMPARE(visto->claseRiesgo, QStringLiteral("Ideal"));
        QVERIFY(visto->claseElegida);
        QCOMPARE(visto->maxUtil, 95);
        QCOMPARE(visto->maxRiesgo, 80);
        QCOMPARE(visto->maxCritico, 50);
        QCOMPARE(visto->mesIndice, 3);
        QCOMPARE(visto->vacuna, QStringLiteral("VAC1"));
        QCOMPARE(visto->nomVacuna, QStringLiteral("VACUNA UNO"));
        QCOMPARE(visto->codGrupoEdad, QStringLiteral("G001"));
        QCOMPARE(visto->nomGrupoEdadProg, QString::fromUtf8("6 MESES A 2 AÑOS"));
        QCOMPARE(visto->poblacion, qint64(300));
        QCOMPARE(visto->vacunados, qint64(120));
        // stored numbers hold red in the lowest byte
        QCOMPARE(visto->colores.ideal, QColor(0, 255, 0));
        QCOMPARE(visto->colores.critico, QColor(255, 0, 0));
        QCOMPARE(visto->colores.riesgo, QColor(255, 128, 0));
        QVERIFY(ModReportes::ultimoMapaAnalisis());
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('\n')));

        // no class chosen: every municipality
        QVERIFY(sql(QStringLiteral("UPDATE tblRiesgos_Rangos SET intMax_Util = 90, intMax_Riesgo = 70, intMax_Critico "
                                   "= 40 WHERE strcodVacuna = 'VAC1' AND strCodTipoapli = 'D'")));
        p.cob = -1;
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::Mostrado);
        QCOMPARE(abiertos, 2);
        QCOMPARE(filasAbierto.size(), 5);
        QVERIFY(!visto->claseElegida);
        QCOMPARE(visto->claseRiesgo, QString());
        QCOMPARE(visto->maxUtil, 90);
        QCOMPARE(visto->colores.ideal, QColor(0, 255, 0));
        QCOMPARE(visto->colores.critico, QColor(255, 0, 0));
        QCOMPARE(visto->poblacion, qint64(580));
        QCOMPARE(visto->vacunados, qint64(125));

        // no class colours saved: the map is refused with what to define and where, never
        // drawn all in black
        QVERIFY(sql(QStringLiteral("DELETE FROM tblRiesgos_Colores")));
        mensajes.limpiar();
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::Mostrado);
        QCOMPARE(abiertos, 2);
        QCOMPARE(mensajes.textos(), QStringList{kSinColoresRiesgo});
        QVERIFY(!ModReportes::ultimoMapaAnalisis());

        // without programming: the message alone, no map, and an outcome of no rows
        p.anoRes = p.anoResHasta = QStringLiteral("2014");
        mensajes.limpiar();
        QCOMPARE(lanzarReporte(p, c, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(abiertos, 2);
        QVERIFY(!ModReportes::ultimoMapaAnalisis());
        QCOMPARE(mensajes.textos(), QStringList{"No hay registros con los criterios especificados"});
    }
};

QTEST_MAIN(TstEvaluacionRiesgos)
#include "tst_evaluacion_riesgos.moc"
