// The map window opened by the coverage and risk reports, on both engines: the
// picture named by the level and the place, "Mapa no encontrado" when it is
// missing or its name would leave the pictures' folder, the places coloured by
// their class with the general coverage, the municipal seat of a locality map,
// the risk map's months and its coverage as the report writes it, the risk map
// opened from the report window, and the class rules.
#include "AnalisisMapa.h"
#include "CoberturasReportes.h"
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "ImpresosReportes.h"
#include "ProgramaRiesgoReportes.h"
#include "frmConfig_Reportes.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMapa.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

// The sample pictures of the test geography, in a folder of the test's own.
struct Imagenes {
    QTemporaryDir dir;
    QByteArray antes;
    explicit Imagenes(QSize tam = QSize(400, 300))
    {
        antes = qgetenv("VAKELOR_RESOURCE_DIR");
        QDir(dir.path()).mkpath(QStringLiteral("Mapas"));
        for (const char* n : {"1", "057", "05705", "05705001", "0570500100"}) {
            QImage i(tam, QImage::Format_RGB32);
            i.fill(Qt::white);
            i.save(dir.filePath(QStringLiteral("Mapas/%1.jpg").arg(QLatin1String(n))), "JPG", 100);
        }
        qputenv("VAKELOR_RESOURCE_DIR", dir.path().toLocal8Bit());
    }
    ~Imagenes() { qputenv("VAKELOR_RESOURCE_DIR", antes); }
};

bool persona(const char* doc, const char* depto, const char* subReg, const char* mpio, const char* locali,
             const char* zona, bool activo = true)
{
    return sql(QStringLiteral("INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strNombre1, strApellido1, strSexo, "
                              "intValorEdad, strUnidadMediEdad, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodLocali, strZona, strCodTipoUsr, logUsrActivo, logEmbarazada) "
                              "VALUES ('CC', ?, 'P', 'PRUEBA', 'M', 1, '1', '057', ?, ?, ?, ?, ?, ?, '2', ?, ?)"),
               {doc, QByteArray(depto) == "05" ? "01" : "02", depto, subReg, mpio,
                *locali ? QVariant(locali) : QVariant(), zona, activo, false});
}

bool dosis(const char* doc)
{
    return sql(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, "
                              "intValorApli, strFechaVacuna) VALUES (?, 'CC', 'VAC1', 'D', 1, '2013/05/01')"),
               {doc});
}

// Department 05: municipality 001 with 4 active persons of one year (3 with the
// first dose) and an inactive one with it, 002 with 5 (2 with it), 003 a point
// without persons; a person of department 08 with the dose. The range of the
// vaccine and group has no limits of its own; the saved thresholds are 95, 80, 50.
// Points of size 150 twips (10 pixels) apart from each other.
bool mundoCoberturas()
{
    if (!mundoReportes())
        return false;
    const QString punto = QStringLiteral("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, "
                                         "strcodsubreg, strcodmpio, strcoordX, strcoordY, strtampunto) VALUES "
                                         "('057', ?, ?, ?, ?, ?, ?, '150')");
    if (!(sql(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                             "strNomMpio) VALUES ('057', '01', '05', '01', '003', 'ENVIGADO')")) &&
          sql(punto, {"01", "05", "01", "001", "1500", "1500"}) && sql(punto, {"01", "05", "02", "002", "4500", "1500"}) &&
          sql(punto, {"01", "05", "01", "003", "1500", "3000"}) && sql(punto, {"02", "08", "01", "001", "3000", "3000"}) &&
          sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC1', 'VACUNA UNO')")) &&
          sql(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) "
                             "VALUES ('VAC1', 'D', 1)")) &&
          sql(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, "
                             "strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES "
                             "('G100', 'UN AÑO', 1, 1, 'A', 'A', 'A', 'A')")) &&
          sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) "
                             "VALUES ('VAC1', 'G100', FALSE, TRUE)")) &&
          sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, "
                             "strTipo) VALUES ('VAC1', 'G100', 'D', 1, 'H')")) &&
          sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                             "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES "
                             "('65280', '16776960', '33023', '255', 95, 80, 50)"))))
        return false;
    for (const char* d : {"A1", "A2", "A3", "A4"})
        if (!persona(d, "05", "01", "001", "0001", "U"))
            return false;
    if (!persona("A5", "05", "01", "001", "0001", "U", false))
        return false;
    for (const char* d : {"B1", "B2", "B3", "B4", "B5"})
        if (!persona(d, "05", "02", "002", "", "R"))
            return false;
    if (!persona("C1", "08", "01", "001", "", "U"))
        return false;
    for (const char* d : {"A1", "A2", "A3", "A5", "B1", "B2", "C1"})
        if (!dosis(d))
            return false;
    return true;
}

PeticionReporte peticion131()
{
    PeticionReporte p;
    p.numero = 131;
    p.usuario = QStringLiteral("ANA");
    p.pais = QStringLiteral("057");
    p.region = QStringLiteral("01");
    p.depto = QStringLiteral("05");
    p.vacuna = QStringLiteral("VAC1");
    p.mapaVacuna = QStringLiteral("VAC1");
    p.mapaGrupoEdad = QStringLiteral("G100");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
    p.nombres[QStringLiteral("cmbVac_Mapa")] = QStringLiteral("VACUNA UNO");
    p.nombres[QStringLiteral("cmbGEdad_Mapa")] = QStringLiteral("UN AÑO");
    return p;
}

// The hand-over the coverage report gives the map.
std::optional<ModReportes::MapaAnalisis> mapaDe(const PeticionReporte& p)
{
    std::optional<ModReportes::MapaAnalisis> m;
    ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis& a) { m = a; });
    ModReportes::Mapa_Coberturas(p);
    ModReportes::establecerAbridorMapaAnalisis({});
    return m;
}

QString colorTexto(const QColor& c)
{
    return QString::number(c.rgb() & 0xFFFFFF, 16);
}

// "key|population|vaccinated|coverage|class|colour" of every place drawn.
QStringList lugares(const ModMapas::AnalisisMapa& a, const QColor& sinInformacion)
{
    QStringList l;
    for (const auto& x : a.lugares)
        l << x.punto.codigos.join(QLatin1Char('.')) + QLatin1Char('|') + QString::number(x.poblacion) +
                 QLatin1Char('|') + QString::number(x.vacunados) + QLatin1Char('|') +
                 QString::number(x.cobertura, 'f', 2) + QLatin1Char('|') + nombreClaseCobertura(x.clase) +
                 QLatin1Char('|') + (x.color.isValid() ? colorTexto(x.color) : colorTexto(sinInformacion) + "*");
    return l;
}

bool tablaRiesgos()
{
    return sql(QStringLiteral(
        "CREATE TEMP TABLE tmp_Riesgos_Def (strCodPais VARCHAR(3), strNomPais VARCHAR(60), strCodRegion VARCHAR(2), "
        "strNomRegion VARCHAR(60), strCodDepto VARCHAR(2), strNomDepto VARCHAR(60), strCodSubReg VARCHAR(2), "
        "strNomSubReg VARCHAR(60), strCodMpio VARCHAR(3), strNomMpio VARCHAR(60), TOT_POBLACION INTEGER, "
        "TOT_VACUNADOS INTEGER, COBERTURA DOUBLE PRECISION)"));
}

bool riesgo(const char* region, const char* depto, const char* subReg, const char* mpio, const char* nombre, int pob,
            int vac, const QVariant& cob)
{
    return sql(QStringLiteral("INSERT INTO tmp_Riesgos_Def (strCodPais, strNomPais, strCodRegion, strCodDepto, "
                              "strCodSubReg, strCodMpio, strNomMpio, TOT_POBLACION, TOT_VACUNADOS, COBERTURA) "
                              "VALUES ('057', 'COLOMBIA', ?, ?, ?, ?, ?, ?, ?, ?)"),
               {region, depto, subReg, mpio, nombre, pob, vac, cob});
}

ModReportes::MapaAnalisis mapaRiesgo(int mes)
{
    ModReportes::MapaAnalisis m;
    m.reporte = 88;
    m.tablaPuntos = QStringLiteral("tblcaractmpio");
    m.pais = QStringLiteral("057");
    m.depto = QStringLiteral("05");
    m.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    m.nombres[QStringLiteral("cmbVac")] = QStringLiteral("VACUNA UNO");
    m.nomGrupoEdadProg = QStringLiteral("UN AÑO");
    m.colores = {colorDesdeNumero(65280), colorDesdeNumero(16776960), colorDesdeNumero(33023), colorDesdeNumero(255)};
    m.claseRiesgo = QStringLiteral("Riesgo");
    m.maxUtil = 95;
    m.maxRiesgo = 80;
    m.maxCritico = 50;
    m.mesIndice = mes;
    return m;
}

}  // namespace

class TstMapaAnalisis : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        Err().limpiar();
    }
    void cleanup() { gConexion.cerrar(); }

    // The picture of each level, and the title's end.
    void imagenes_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("codigos");  // country, department, municipality, locality
        QTest::addColumn<QString>("zona");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QString>("finTitulo");
        QTest::newRow("departamentos") << "tblcaractdepto" << QStringList{"057", "", "", ""} << "" << "057.jpg"
                                       << " - COLOMBIA";
        QTest::newRow("municipios") << "tblcaractmpio" << QStringList{"057", "05", "", ""} << "" << "05705.jpg"
                                    << " - ANTIOQUIA";
        QTest::newRow("urbana") << "tblcaractlocali" << QStringList{"057", "05", "001", ""} << "U"
                                << "0570500100.jpg" << " - MEDELLIN - ZONA URBANA";
        QTest::newRow("rural") << "tblcaractlocali" << QStringList{"057", "05", "001", ""} << "R"
                               << "05705001.jpg" << " - MEDELLIN - ZONA RURAL";
        QTest::newRow("sin zona") << "tblcaractlocali" << QStringList{"057", "05", "001", ""} << ""
                                  << "05705001.jpg" << " - MEDELLIN";
        QTest::newRow("areas") << "tblcaractarea" << QStringList{"057", "05", "001", "0001"} << ""
                               << "057050010001.jpg" << " - EL POBLADO";
    }
    void imagenes()
    {
        QFETCH(QString, tabla);
        QFETCH(QStringList, codigos);
        QFETCH(QString, zona);
        QFETCH(QString, imagen);
        QFETCH(QString, finTitulo);
        Imagenes img;
        ModReportes::MapaAnalisis m;
        m.reporte = 131;
        m.tablaPuntos = tabla;
        m.pais = codigos[0];
        m.depto = codigos[1];
        m.mpio = codigos[2];
        m.locali = codigos[3];
        m.zona = zona;
        m.nombres = {{"cmbPais", "COLOMBIA"}, {"cmbDepto", "ANTIOQUIA"}, {"cmbMpio", "MEDELLIN"},
                     {"cmbLocali", "EL POBLADO"}, {"cmbVac_Mapa", "VACUNA UNO"}, {"cmbGEdad_Mapa", "UN AÑO"}};
        const ModMapas::AnalisisMapa a = ModMapas::prepararAnalisis(m);
        QCOMPARE(QFileInfo(a.imagen).fileName(), imagen);
        QCOMPARE(QFileInfo(a.imagen).dir().dirName(), QStringLiteral("Mapas"));
        QCOMPARE(a.titulo, QStringLiteral("Análisis de coberturas  Vacuna : VACUNA UNO Grupo edad : UN AÑO") + finTitulo);
    }

    // A missing picture, or codes that would name a file outside the folder:
    // "Mapa no encontrado" and the window never opens. A level without points
    // says so and shows the picture.
    void sinMapa_data() { VK_DATOS_MOTORES(); }
    void sinMapa()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        Imagenes img;
        MensajesGuionados msj;
        ModReportes::MapaAnalisis m;
        m.reporte = 131;
        m.pais = QStringLiteral("057");
        m.tablaPuntos = QStringLiteral("tblcaractmpio");
        for (const char* depto : {"08", "0/", "..", "05/../.."}) {
            m.depto = QLatin1String(depto);
            msj.limpiar();
            frmMapa w(m);
            QVERIFY2(!w.cargada(), depto);
            QCOMPARE(msj.textos(), QStringList{"Mapa no encontrado"});
            QCOMPARE(msj.ultimo()->icono, Icono::Critico);
        }
        // the opener does not show the window after it
        msj.limpiar();
        frmMapa::abrirAnalisis(m, nullptr);
        QCOMPARE(msj.textos(), QStringList{"Mapa no encontrado"});

        m.depto = QStringLiteral("05");
        msj.limpiar();
        frmMapa w(m);
        QVERIFY(w.cargada());
        QCOMPARE(msj.textos(), QStringList{"No existen puntos en el mapa para esta ubicacion geográfica"});
        QCOMPARE(msj.ultimo()->icono, Icono::Critico);
        QVERIFY(w.modelo().isEmpty());
        // the analysis itself shows nothing: it hands the message to the window
        msj.limpiar();
        ModMapas::AnalisisMapa a = ModMapas::prepararAnalisis(m);
        QVERIFY(ModMapas::calcularAnalisis(m, a));
        QVERIFY(a.sinPuntos);
        QVERIFY(a.aviso);
        QCOMPARE(a.aviso->texto, QStringLiteral("No existen puntos en el mapa para esta ubicacion geográfica"));
        QCOMPARE(a.aviso->icono, Icono::Critico);
        QVERIFY(msj.textos().isEmpty());
    }

    // The coverage map of department 05: each municipality with its counts and
    // class colour, the one without persons in the colour without information,
    // and the general frame; the drawn discs over the picture.
    void coberturas_data() { VK_DATOS_MOTORES(); }
    void coberturas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        Imagenes img;
        MensajesGuionados msj;
        const auto m = mapaDe(peticion131());
        QVERIFY(m);
        frmMapa w(*m);
        QVERIFY(w.cargada());
        QVERIFY2(msj.textos().isEmpty(), qPrintable(msj.textos().join(QLatin1Char('\n'))));
        const QColor sinInf = w.palette().color(QPalette::ButtonText);
        QCOMPARE(lugares(*w.analisis(), sinInf),
                 QStringList({"057.01.05.01.001|4|3|75.00|Alto riesgo|ff8000",
                              "057.01.05.01.003|0|0|0.00|Sin Inf.|" + colorTexto(sinInf) + "*",
                              "057.01.05.02.002|5|2|40.00|Crítico|ff0000"}));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Análisis de coberturas  Vacuna : VACUNA UNO Grupo edad : UN AÑO - ANTIOQUIA"));
        QVERIFY(control<QGroupBox>(&w, "fraCob")->isVisibleTo(&w));
        QVERIFY(control<QGroupBox>(&w, "fraColor")->isVisibleTo(&w));
        QVERIFY(!control<QPushButton>(&w, "Command4")->isVisibleTo(&w));
        QCOMPARE(control<QLineEdit>(&w, "txtPob")->text(), QStringLiteral("9"));
        QCOMPARE(control<QLineEdit>(&w, "txtVac")->text(), QStringLiteral("5"));
        QCOMPARE(control<QLineEdit>(&w, "txtCob")->text(), QStringLiteral("55.56"));
        QCOMPARE(control<QLabel>(&w, "lblCob")->text(), QStringLiteral("Alto Riesgo"));
        QVERIFY(control<QLabel>(&w, "lblCob")->isVisibleTo(&w));
        QCOMPARE(control<QLineEdit>(&w, "txtCob")->palette().color(QPalette::Base), colorDesdeNumero(33023));
        QCOMPARE(control<QLineEdit>(&w, "txtRiesgo")->palette().color(QPalette::Base), colorDesdeNumero(33023));
        QCOMPARE(control<QLineEdit>(&w, "txtCritico")->palette().color(QPalette::Base), colorDesdeNumero(255));
        QCOMPARE(control<QLineEdit>(&w, "Text8")->palette().color(QPalette::Base), QColor(Qt::black));

        // the model as painted: 001 at (100, 100), radius 10 pixels
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.modelo()[0].centro, QPoint(100, 100));
        QCOMPARE(w.modelo()[0].radio, 10);
        const QImage foto = w.grab().toImage();
        auto cerca = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
        };
        QVERIFY(cerca(foto.pixelColor(109, 100), colorDesdeNumero(33023)));
        QVERIFY(cerca(foto.pixelColor(112, 100), Qt::white));
        QVERIFY(cerca(foto.pixelColor(300, 109), colorDesdeNumero(255)));

        // hover names the place; Alt+C closes the window
        QTest::mouseMove(&w, QPoint(1, 1));  // the test keeps the last position: a real move
        QTest::mouseMove(&w, QPoint(300, 100));
        QTRY_COMPARE(w.nombreBajoMouse(), QStringLiteral("RIONEGRO"));
        atajo(&w, Qt::Key_C);
        QTRY_VERIFY(!w.isVisible());
    }

    // A locality map with no zone chosen draws the villages and the municipal
    // seat, the seat counting the municipality's urban residents; the urban one
    // draws the neighbourhoods without the seat; hovering changes no shared state,
    // so the next urban map still loads its own picture.
    void localidades_data() { VK_DATOS_MOTORES(); }
    void localidades()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        const QString locali = QStringLiteral(
            "INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0000', "
            "'CABECERA', 'B')");
        const QString punto = QStringLiteral(
            "INSERT INTO tblcaractlocali (strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, "
            "strcodlocali, strcoordX, strcoordY, strtampunto) VALUES ('057', '01', '05', '01', '001', ?, ?, '600', "
            "'150')");
        QVERIFY(sql(locali) && sql(punto, {"0000", "600"}) && sql(punto, {"0001", "1200"}) &&
                sql(punto, {"0002", "1800"}));
        // an urban resident of no locality counts for the seat
        QVERIFY(persona("A6", "05", "01", "001", "", "U") && dosis("A6"));
        Imagenes img;
        MensajesGuionados msj;
        PeticionReporte p = peticion131();
        p.subReg = QStringLiteral("01");
        p.mpio = QStringLiteral("001");
        auto m = mapaDe(p);
        QVERIFY(m);
        QCOMPARE(m->tablaPuntos, QStringLiteral("tblcaractlocali"));
        {
            frmMapa w(*m);
            QVERIFY(w.cargada());
            const QColor sinInf = w.palette().color(QPalette::ButtonText);
            QCOMPARE(lugares(*w.analisis(), sinInf),
                     QStringList({"057.01.05.01.001.0000|5|4|80.00|Alto riesgo|ff8000",
                                  "057.01.05.01.001.0002|0|0|0.00|Sin Inf.|" + colorTexto(sinInf) + "*"}));
        }
        m->zona = QStringLiteral("U");
        for (int vez = 0; vez < 2; ++vez) {
            frmMapa w(*m);
            QVERIFY(w.cargada());
            QCOMPARE(QFileInfo(w.analisis()->imagen).fileName(), QStringLiteral("0570500100.jpg"));
            QCOMPARE(lugares(*w.analisis(), QColor()),
                     QStringList({"057.01.05.01.001.0001|4|3|75.00|Alto riesgo|ff8000"}));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::mouseMove(&w, QPoint(78 + 3 * vez, 40));
            QTRY_COMPARE(w.nombreBajoMouse(), QStringLiteral("EL POBLADO"));
        }
        QVERIFY(msj.textos().isEmpty());
    }

    // The risk map: the municipalities of the evaluation with their points, classed
    // with the yearly limits spread over the months; the frame from the table's
    // sums, hidden when no class was chosen.
    void riesgos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("esperados");
        const QStringList anual{"057.01.05.01.001|10|3|30.00|Crítico", "057.01.05.02.002|0|0|0.00|Sin Inf.",
                                "057.01.05.01.003|4|4|100.00|Util"};
        // 5 months: limits 39.58, 33.33, 20.83
        const QStringList cinco{"057.01.05.01.001|10|3|30.00|Alto riesgo", "057.01.05.02.002|0|0|0.00|Sin Inf.",
                                "057.01.05.01.003|4|4|100.00|Util"};
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray n(1, motor);
            QTest::newRow(n + " 1 a 12") << motor << 12 << anual;
            QTest::newRow(n + " 3 a 5") << motor << 5 << cinco;
        }
    }
    void riesgos()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(int, mes);
        QFETCH(QStringList, esperados);
        QVERIFY(mundoCoberturas());
        QVERIFY(tablaRiesgos());
        // ENVIGADO (003) has its point; BARRANQUILLA is not in the evaluation;
        // a municipality without a point draws nothing
        QVERIFY(sql(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                   "strCodMpio, strNomMpio) VALUES ('057', '01', '05', '01', '004', 'BELLO')")));
        QVERIFY(riesgo("01", "05", "01", "001", "MEDELLIN", 10, 3, 30.0) &&
                riesgo("01", "05", "02", "002", "RIONEGRO", 0, 0, QVariant()) &&
                riesgo("01", "05", "01", "003", "ENVIGADO", 4, 4, 100.0) &&
                riesgo("01", "05", "01", "004", "BELLO", 6, 1, 16.67));
        Imagenes img;
        MensajesGuionados msj;
        frmMapa w(mapaRiesgo(mes));
        QVERIFY(w.cargada());
        QVERIFY2(msj.textos().isEmpty(), qPrintable(msj.textos().join(QLatin1Char('\n'))));
        QStringList vistos;
        for (const auto& x : w.analisis()->lugares)
            vistos << x.punto.codigos.join(QLatin1Char('.')) + QLatin1Char('|') + QString::number(x.poblacion) +
                          QLatin1Char('|') + QString::number(x.vacunados) + QLatin1Char('|') +
                          QString::number(x.cobertura, 'f', 2) + QLatin1Char('|') + nombreClaseCobertura(x.clase);
        // in the order of the municipalities' names: ENVIGADO, MEDELLIN, RIONEGRO
        QStringList ordenados{esperados[2], esperados[0], esperados[1]};
        QCOMPARE(vistos, ordenados);
        QCOMPARE(w.windowTitle(), QStringLiteral("Riesgos de coberturas  Vacuna : VACUNA UNO Grupo edad : UN AÑO - ANTIOQUIA"));
        QCOMPARE(QFileInfo(w.analisis()->imagen).fileName(), QStringLiteral("05705.jpg"));
        QCOMPARE(control<QLineEdit>(&w, "txtPob")->text(), QStringLiteral("20"));
        QCOMPARE(control<QLineEdit>(&w, "txtVac")->text(), QStringLiteral("8"));
        QCOMPARE(control<QLineEdit>(&w, "txtCob")->text(), QStringLiteral("40.00"));
        QCOMPARE(control<QLabel>(&w, "lblTipoCob")->text(), QStringLiteral("Riesgo"));
        QVERIFY(!control<QGroupBox>(&w, "fraCob")->isVisibleTo(&w));  // no class option chosen
        QVERIFY(!control<QLabel>(&w, "lblCob")->isVisibleTo(&w));
    }

    // A risk evaluation whose total population is 0 shows "0"; a month outside 0
    // to 12 goes to the error reporter and the window stays with its frames.
    void riesgosSinPoblacion_data() { VK_DATOS_MOTORES(); }
    void riesgosSinPoblacion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        QVERIFY(tablaRiesgos());
        QVERIFY(riesgo("01", "05", "01", "001", "MEDELLIN", 0, 0, QVariant()));
        Imagenes img;
        MensajesGuionados msj;
        ModReportes::MapaAnalisis m = mapaRiesgo(1);
        m.claseElegida = true;
        {
            frmMapa w(m);
            QCOMPARE(control<QLineEdit>(&w, "txtPob")->text(), QStringLiteral("0"));
            QCOMPARE(control<QLineEdit>(&w, "txtCob")->text(), QStringLiteral("0"));
            QVERIFY(control<QGroupBox>(&w, "fraCob")->isVisibleTo(&w));
            QCOMPARE(w.analisis()->lugares.size(), 1);
            QVERIFY(!w.analisis()->lugares[0].color.isValid());
        }
        QVERIFY(msj.textos().isEmpty());
        m.mesIndice = 13;
        frmMapa w(m);
        QVERIFY(w.cargada());
        QCOMPARE(msj.textos().size(), 1);
        QVERIFY(msj.textos()[0].contains(QStringLiteral("frmMapa(Form_Activate)")));
        QVERIFY(w.modelo().isEmpty());
    }

    // The class of a coverage by the limits 95, 80, 50, a range's own limits,
    // the general label's rounding and the months of a risk map.
    void clases()
    {
        const LimitesClase l{95, 80, 50};
        const struct {
            double c;
            const char* clase;
        } casos[] = {{95.01, "Util"}, {95, "Bajo riesgo"}, {80.5, "Bajo riesgo"}, {80, "Alto riesgo"},
                     {50.01, "Alto riesgo"}, {50, "Crítico"}, {0, "Crítico"}};
        for (const auto& k : casos)
            QCOMPARE(nombreClaseCobertura(ClasificarCobertura(k.c, l)), QString::fromUtf8(k.clase));
        const struct {
            double c;
            const char* texto;
        } generales[] = {{95.4, "Bajo Riesgo"}, {95.6, "Util"}, {94.5, "Bajo Riesgo"}, {95.5, "Util"},
                         {80.5, "Alto Riesgo"}, {50.4, "Crítico"}, {55.56, "Alto Riesgo"}};
        for (const auto& k : generales)
            QCOMPARE(ModMapas::textoClaseGeneral(ModMapas::claseGeneral(k.c, l)), QString::fromUtf8(k.texto));
        QCOMPARE(ModMapas::redondearPar(2.5), 2.0);
        QCOMPARE(ModMapas::redondearPar(3.5), 4.0);
        QCOMPARE(ModMapas::redondearPar(0.125, 2), 0.12);

        const auto uno = ModMapas::limitesDelMes(95, 80, 50, 1);  // from month 3 to 3
        QVERIFY(uno);
        QCOMPARE(uno->util, 7.92);
        QCOMPARE(uno->riesgo, 6.67);
        QCOMPARE(uno->critico, 4.17);
        QCOMPARE(ModMapas::limitesDelMes(95, 80, 50, 12)->util, 95.0);  // from 1 to 12
        QCOMPARE(ModMapas::limitesDelMes(95, 80, 50, 5)->util, 39.58);  // from 3 to 5
        QCOMPARE(ModMapas::limitesDelMes(95, 80, 50, 0)->util, 0.0);
        QVERIFY(!ModMapas::limitesDelMes(95, 80, 50, 13));
        QVERIFY(!ModMapas::limitesDelMes(95, 80, 50, -1));
        QCOMPARE(ModMapas::clasificarEnMes(7.92, *uno), ClaseCobertura::Util);
        QCOMPARE(ModMapas::clasificarEnMes(7.93, *uno), ClaseCobertura::Ideal);
    }

    // Nothing of the window is clipped or covers the picture: each figure is whole in
    // its box (the risk map writes its coverage with two decimals, as its report: 2 of
    // 980 is 0.20), each caption whole in its frame, and the legend, the
    // general-coverage frame and the buttons stand beside or below a picture wider and
    // taller than the window.
    void legible_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("reporte");
        QTest::addColumn<QSize>("foto");
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray n(1, motor);
            for (int r : {131, 88}) {
                QTest::newRow(n + ' ' + QByteArray::number(r) + " usual") << motor << r << QSize(400, 300);
                QTest::newRow(n + ' ' + QByteArray::number(r) + " ancha") << motor << r << QSize(1100, 760);
            }
        }
    }
    void legible()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(int, reporte);
        QFETCH(QSize, foto);
        QVERIFY(mundoCoberturas());
        Imagenes img(foto);
        MensajesGuionados msj;
        std::optional<ModReportes::MapaAnalisis> m;
        if (reporte == 131) {
            m = mapaDe(peticion131());
        } else {
            QVERIFY(tablaRiesgos());
            QVERIFY(riesgo("01", "05", "01", "001", "MEDELLIN", 980, 2, 100.0 * 2 / 980));
            m = mapaRiesgo(12);
            m->claseElegida = true;
        }
        QVERIFY(m);
        frmMapa w(*m);
        QVERIFY(w.cargada());
        QVERIFY2(msj.textos().isEmpty(), qPrintable(msj.textos().join(QLatin1Char('\n'))));
        if (reporte == 88)
            QCOMPARE(control<QLineEdit>(&w, "txtCob")->text(), QStringLiteral("0.20"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const char* c : {"txtPob", "txtVac", "txtCob"}) {
            auto* t = control<QLineEdit>(&w, QLatin1String(c));
            const int marco = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
            // what the box shows of its text: inside its frame and its two pixels of margin
            const int visible = t->width() - 2 * marco - t->textMargins().left() - t->textMargins().right() - 4;
            QVERIFY2(t->fontMetrics().horizontalAdvance(t->text()) <= visible,
                     qPrintable(QStringLiteral("%1: \"%2\" en %3 px").arg(QLatin1String(c), t->text()).arg(visible)));
        }
        const QRect ventana = w.rect();
        const QRect imagen(QPoint(0, 0), foto);
        QList<QWidget*> marcos{control<QGroupBox>(&w, "fraColor"), control<QGroupBox>(&w, "fraCob")};
        for (QWidget* x : marcos)
            for (auto* l : x->findChildren<QLabel*>())
                if (l->isVisibleTo(&w))
                    QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName() + ": " + l->text()));
        for (const char* b : {"Command3", "cmdImprimirMapa"})
            marcos << control<QPushButton>(&w, QLatin1String(b));
        for (QWidget* x : marcos) {
            const QRect r = x->geometry();
            QVERIFY2(ventana.contains(r), qPrintable(x->objectName()));
            QVERIFY2(!r.intersects(imagen), qPrintable(x->objectName()));
        }
        QVERIFY(!marcos[0]->geometry().intersects(marcos[1]->geometry()));
        // the class over the figures only when there is one (the risk map's), no blank line
        QCOMPARE(control<QLabel>(&w, "lblTipoCob")->isVisibleTo(&w), reporte == 88);
        // the place is still drawn where its point says, on the picture
        QCOMPARE(w.modelo().value(0).centro, QPoint(100, 100));
    }

    // The risk map opened from the report window, from the keyboard and with the mouse:
    // one dose for 980 persons programmed is a general coverage of 0.10, written as the
    // evaluation's report writes it and whole in its box.
    void riesgosDesdeLaVentana_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::newRow("teclado") << false;
        QTest::newRow("ratón") << true;
    }
    void riesgosDesdeLaVentana()
    {
        QFETCH(bool, raton);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(mundoReportes() && programacionRiesgos());
        QVERIFY(sql(QStringLiteral("UPDATE tblProgramacion SET intNroPersonas = 980 WHERE strCodDepto = '05'")));
        QVERIFY(sql(QStringLiteral(
            "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, "
            "strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, "
            "intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) VALUES ('057', '01', '05', '01', '001', "
            "'050010000001', 'EPS001', '2', 2013, 3, '057', '01', '05', '01', '001', 'VAC1', 'D', 1, 'G001', 1, "
            "FALSE)")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, strcodsubreg, "
                                   "strcodmpio, strcoordX, strcoordY, strtampunto) VALUES ('057', '01', '05', '01', "
                                   "'001', '1500', '1500', '150')")));
        instalarFuenteReportes();
        auto img = std::make_unique<Imagenes>();
        MensajesGuionados msj;
        instalarMapaAnalisis();
        // the map is modal: it is read and closed once it shows
        QString cobertura;
        bool entera = false;
        bool visto = false;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* m = qobject_cast<frmMapa*>(QApplication::activeModalWidget());
            if (!m || QApplication::activeWindow() != m)
                return;
            espera.stop();
            visto = true;
            auto* t = control<QLineEdit>(m, QStringLiteral("txtCob"));
            cobertura = t->text();
            const int marco = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
            entera = t->fontMetrics().horizontalAdvance(t->text()) <=
                     t->width() - 2 * marco - t->textMargins().left() - t->textMargins().right() - 4;
            if (raton)
                clic(control<QPushButton>(m, QStringLiteral("Command3")));
            else
                atajo(m, Qt::Key_C);
        });

        gTipoReporte = 88;
        frmConfig_Reportes w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto elegirLista = [&](const char* nombre, const QString& texto) {
            auto* c = control<QComboBox>(&w, QLatin1String(nombre));
            if (raton)
                elegirConRaton(&w, c, texto);
            else
                elegirConFlechas(c, texto);
        };
        auto marcar = [&](const char* nombre) {
            auto* o = control<QRadioButton>(&w, QLatin1String(nombre));
            if (raton) {
                QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
            } else {
                o->setFocus(Qt::TabFocusReason);
                QTest::keyClick(o, Qt::Key_Space);
            }
        };
        const std::pair<const char*, const char*> cajas[] = {
            {"txtAño_Res", "2013"}, {"txtMes_Res", "01"}, {"txtMes_Res_Hasta", "06"}};
        for (const auto& [nombre, texto] : cajas) {
            auto* c = control<QLineEdit>(&w, QString::fromUtf8(nombre));
            escribir(c, QString::fromUtf8(texto));
            QTest::keyClick(c, Qt::Key_Tab);
        }
        marcar("optCob_3");
        elegirLista("cmbVac", QStringLiteral("VACUNA UNO"));
        elegirLista("cmbGEdadProg", QString::fromUtf8("6 MESES A 2 AÑOS"));
        marcar("optFormaRep_1");
        elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA"));
        espera.start();
        if (raton)
            clic(control<QPushButton>(&w, QStringLiteral("cmdGenerar")));
        else
            atajo(&w, Qt::Key_G);
        QVERIFY(visto);
        QVERIFY2(msj.textos().isEmpty(), qPrintable(msj.textos().join(QLatin1Char('|'))));
        QCOMPARE(cobertura, QStringLiteral("0.10"));
        QVERIFY(entera);

        // the report of the same evaluation writes its coverage so
        img.reset();  // the report definitions are read from beside the program again
        PeticionReporte p = w.peticion();
        p.formaRep = 0;
        QCOMPARE(ejecutarConstructor(ModReportes::Evaluacion_Riesgos_Detalle, p), ResultadoConstructor::Exito);
        QTemporaryDir dir;
        const QString impreso = imprimirReporte(p, dir.filePath(QStringLiteral("88.pdf")));
        const QStringList lineas = impreso.split(QLatin1Char('\n'));
        QVERIFY2(lineas.contains(QStringLiteral("MEDELLIN")) && lineas.contains(QStringLiteral("0.10")),
                 qPrintable(impreso));
        ModReportes::establecerAbridorMapaAnalisis({});
    }

    // A range with limits of its own keeps them; without, the saved thresholds.
    void limitesRango_data() { VK_DATOS_MOTORES(); }
    void limitesRango()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        auto l = LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"));
        QVERIFY(l);
        QCOMPARE(QList<qint64>({l->util, l->riesgo, l->critico}), QList<qint64>({95, 80, 50}));
        QVERIFY(sql(QStringLiteral("UPDATE tblRiesgos_Rangos SET intMax_Util = 90, intMax_Riesgo = 70, "
                                   "intMax_Critico = 40")));
        l = LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"));
        QVERIFY(l);
        QCOMPARE(QList<qint64>({l->util, l->riesgo, l->critico}), QList<qint64>({90, 70, 40}));
    }
};

QTEST_MAIN(TstMapaAnalisis)
#include "tst_mapa_analisis.moc"
