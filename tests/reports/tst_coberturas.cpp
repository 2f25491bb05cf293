// The person conditions of the coverage reports and the coverage builders, on
// both engines: each case is checked as the persons it selects on a small registry.
#include "FiltrosCoberturas.h"
#include "FixturaReportes.h"

#include <QTest>

using namespace vk;
using namespace vk::ModReportes;
using namespace vk::prueba;

namespace {

struct Persona {
    const char* doc;
    const char* sexo;
    int edad;
    const char* unidad;
    const char* depto;
    const char* subReg;
    const char* mpio;
    const char* locali;
    const char* area;
    const char* zona;
    const char* regimen;
    QVariant etnia, grupoPob;
    const char* conglomerado;
    bool activo;
    QVariant embarazada;
};

bool personas(const QList<Persona>& l)
{
    for (const Persona& x : l) {
        const bool antioquia = QByteArray(x.depto) == "05";
        auto nulo = [](const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        if (!sql(QStringLiteral("INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strNombre1, strApellido1, strSexo, "
                                "intValorEdad, strUnidadMediEdad, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                "strCodMpio, strCodLocali, strCodArea, strZona, strCodTipoUsr, strCodEtnia, "
                                "strCodGrupoPob, strCodConglomerado, logUsrActivo, logEmbarazada) "
                                "VALUES ('CC', ?, 'P', 'PRUEBA', ?, ?, ?, '057', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {x.doc, x.sexo, x.edad, x.unidad, antioquia ? "01" : "02", x.depto, x.subReg, x.mpio, nulo(x.locali),
                  nulo(x.area), x.zona, nulo(x.regimen), x.etnia, x.grupoPob, nulo(x.conglomerado), x.activo,
                  x.embarazada}))
            return false;
    }
    return true;
}

// P1 6 months, P2 1 year, P3 pregnant woman, P4 woman not pregnant, P5 10 days,
// P6 inactive, P7 a woman whose pregnancy is unknown.
bool registroFiltros()
{
    const QVariant n;
    return personas({
        {"P1", "F", 6, "2", "05", "01", "001", "0001", "000001", "U", "1", 6, 5, "", true, false},
        {"P2", "M", 1, "1", "05", "01", "001", "0002", "", "R", "2", n, 9, "C1", true, false},
        {"P3", "F", 25, "1", "05", "02", "002", "", "", "U", "2", n, n, "", true, true},
        {"P4", "F", 30, "1", "08", "01", "001", "0001", "", "U", "2", n, n, "", true, false},
        {"P5", "M", 10, "3", "08", "01", "001", "", "", "R", "2", n, n, "", true, false},
        {"P6", "F", 2, "1", "05", "01", "001", "0001", "", "U", "1", 6, 5, "", false, false},
        {"P7", "F", 40, "1", "08", "01", "001", "", "", "U", "2", n, n, "", true, n},
    });
}

QStringList elegidos(const SentenciaPersonas& s)
{
    QStringList l;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(s.sql + QStringLiteral(" ORDER BY tblUsuarios.strNumDoc"), s.valores, &ok))
        l << f.texto(0);
    if (!ok)
        l << QStringLiteral("ERROR: ") + Err().descripcion;
    return l;
}

PeticionReporte base()
{
    PeticionReporte p;
    p.numero = 12;
    p.pais = QStringLiteral("057");
    p.usuario = QStringLiteral("ANA");
    return p;
}

GrupoEdadElegido grupo(const char* codigo, int ini, const char* ui, int fin, const char* uf, const char* sexo = "A",
                       const char* emb = "A")
{
    GrupoEdadElegido g;
    g.codigo = QString::fromLatin1(codigo);
    g.nombre = g.codigo;
    g.edadIni = ini;
    g.edadFin = fin;
    g.unidadIni = unidadEdadPersona(QString::fromLatin1(ui));
    g.unidadFin = unidadEdadPersona(QString::fromLatin1(uf));
    g.sexo = QString::fromLatin1(sexo);
    g.embarazo = QString::fromLatin1(emb);
    return g;
}

struct Caso {
    // the row's own window (Filtro_Edad_Usuarios), units as stored
    int ini = 0;
    const char* ui = "D";
    int fin = 120;
    const char* uf = "A";
    const char* sexo = "A";
    const char* emb = "A";
    const char* codigo = "";
    std::function<void(PeticionReporte&)> peticion = [](PeticionReporte&) {};
    bool sinZona = false, sinLocalidad = false;
    QStringList esperados;
    int clase = 2;
};


}  // namespace

Q_DECLARE_METATYPE(Caso)

class TstCoberturas : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { gConexion.cerrar(); }

    void filtros_data()
    {
        QTest::addColumn<Caso>("caso");
        auto fila = [](const char* nombre, Caso c) { QTest::newRow(nombre) << c; };
        const QStringList activos{"P1", "P2", "P3", "P4", "P5", "P7"};
        fila("sin lista de grupo: ningún filtro de edad", {.peticion = [](PeticionReporte& p) {
                                                                 p.grupoEdad = GrupoEdadElegido();
                                                             },
                                                             .esperados = activos});
        fila("sólo el país", {.esperados = activos});
        fila("región sin departamento no filtra", {.peticion = [](PeticionReporte& p) { p.region = "02"; },
                                                   .esperados = activos});
        fila("región con departamento", {.peticion = [](PeticionReporte& p) { p.region = "01", p.depto = "05"; },
                                         .esperados = {"P1", "P2", "P3"}});
        fila("subregión sin municipio no filtra",
             {.peticion = [](PeticionReporte& p) { p.region = "01", p.depto = "05", p.subReg = "02"; },
              .esperados = {"P1", "P2", "P3"}});
        fila("área sin localidad no filtra",
             {.peticion = [](PeticionReporte& p) { p.depto = "05", p.mpio = "001", p.area = "000001"; },
              .esperados = {"P1", "P2"}});
        fila("área con localidad",
             {.peticion = [](PeticionReporte& p) { p.depto = "05", p.mpio = "001", p.locali = "0001", p.area = "000001"; },
              .esperados = {"P1"}});
        fila("zona urbana", {.peticion = [](PeticionReporte& p) { p.zona = "U"; }, .esperados = {"P1", "P3", "P4", "P7"}});
        fila("zona rural", {.peticion = [](PeticionReporte& p) { p.zona = "R"; }, .esperados = {"P2", "P5"}});
        fila("sin zona", {.peticion = [](PeticionReporte& p) { p.zona = "R"; }, .sinZona = true, .esperados = activos});
        fila("sin zona ni localidad",
             {.peticion = [](PeticionReporte& p) { p.depto = "05", p.mpio = "001", p.locali = "0001", p.zona = "R"; },
              .sinZona = true,
              .sinLocalidad = true,
              .esperados = {"P1", "P2"}});
        fila("régimen", {.peticion = [](PeticionReporte& p) { p.tipoUsr = "1"; }, .esperados = {"P1"}});
        fila("régimen y administradora",
             {.peticion = [](PeticionReporte& p) { p.tipoUsr = "1", p.admin = "EPS999"; }, .esperados = {}});
        fila("etnia como número", {.peticion = [](PeticionReporte& p) { p.etnia = 6; }, .esperados = {"P1"}});
        fila("grupo poblacional como número", {.peticion = [](PeticionReporte& p) { p.grupoPob = 9; }, .esperados = {"P2"}});
        fila("conglomerado como texto", {.peticion = [](PeticionReporte& p) { p.conglomerado = "C1"; }, .esperados = {"P2"}});
        fila("hombres", {.sexo = "M", .esperados = {"P2", "P5"}, .clase = 3});
        fila("mujeres, embarazo A", {.sexo = "F", .emb = "A", .esperados = {"P1", "P3", "P4", "P7"}, .clase = 4});
        fila("mujeres, embarazo vacío", {.sexo = "F", .emb = "", .esperados = {"P1", "P3", "P4", "P7"}, .clase = 4});
        fila("embarazadas", {.sexo = "F", .emb = "S", .esperados = {"P3"}, .clase = 5});
        fila("no embarazadas", {.sexo = "F", .emb = "N", .esperados = {"P1", "P4"}, .clase = 6});
        fila("ambos sexos ignora el embarazo", {.sexo = "A", .emb = "S", .esperados = activos, .clase = 2});
        fila("0 a 0 años: menores de un año", {.ini = 0, .ui = "A", .fin = 0, .uf = "A", .esperados = {"P1", "P5"}});
        fila("grupo 0000: menores de un año",
             {.ini = 1, .ui = "M", .fin = 11, .uf = "M", .codigo = "0000", .esperados = {"P1", "P5"}});
        fila("6 meses a 2 años", {.ini = 6, .ui = "M", .fin = 2, .uf = "A", .esperados = {"P1", "P2"}});
        fila("0 a 5 años incluye meses y días", {.ini = 0, .ui = "A", .fin = 5, .uf = "A", .esperados = {"P1", "P2", "P5"}});
        fila("2 años a 6 meses: nadie", {.ini = 2, .ui = "A", .fin = 6, .uf = "M", .esperados = {}});
        fila("unidad desconocida: nadie", {.ini = 1, .ui = "X", .fin = 5, .uf = "A", .esperados = {}});
        fila("grupo elegido de 6 meses a 2 años", {.peticion = [](PeticionReporte& p) {
                                                        p.grupoEdad = grupo("G001", 6, "M", 2, "A");
                                                    },
                                                    .esperados = {"P1", "P2"}});
        fila("grupo elegido de gestantes", {.peticion = [](PeticionReporte& p) {
                                                p.grupoEdad = grupo("G003", 15, "A", 49, "A", "F", "S");
                                            },
                                            .esperados = {"P3"}});
        fila("grupo del mapa por código", {.peticion = [](PeticionReporte& p) { p.mapaGrupoEdad = "G002"; },
                                           .esperados = {"P3", "P4", "P7"}});
        fila("grupo del mapa antes que el general", {.peticion = [](PeticionReporte& p) {
                                                         p.mapaGrupoEdad = "0000";
                                                         p.grupoEdad = grupo("G002", 15, "A", 49, "A", "F");
                                                     },
                                                     .esperados = {"P1", "P5"}});
    }

    void filtros()
    {
        QFETCH(Caso, caso);
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            if (motor == kMotorServidor && !hayServidorPrueba())
                continue;
            BaseDatosPrueba bd;
            QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
            QVERIFY(mundoReportes());
            QVERIFY(registroFiltros());
            PeticionReporte p = base();
            caso.peticion(p);
            SentenciaPersonas s;
            s.agregar(QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios"));
            const ClaseGeneroEmbarazo clase =
                Filtro_Edad_Usuarios(s, caso.ini, QString::fromLatin1(caso.ui), caso.fin, QString::fromLatin1(caso.uf),
                                     QString::fromLatin1(caso.sexo), QString::fromLatin1(caso.emb),
                                     QString::fromLatin1(caso.codigo));
            QVERIFY(Filtros_Coberturas_Det(s, p, caso.sinZona, caso.sinLocalidad));
            QCOMPARE(elegidos(s), caso.esperados);
            QCOMPARE(int(clase), caso.clase);
        }
    }

    // The set-based age and sex rule selects, for every window, exactly the
    // persons the written condition selects.
    void ventanasEnColumnas_data() { VK_DATOS_MOTORES(); }
    void ventanasEnColumnas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroFiltros());
        struct V {
            const char* cod;
            int ini;
            const char* ui;
            int fin;
            const char* uf;
            const char* sexo;
            QVariant emb;
        };
        const QList<V> ventanas{{"0000", 0, "M", 11, "M", "A", "A"}, {"V1", 0, "A", 0, "A", "A", "A"},
                                {"V2", 6, "M", 2, "A", "A", "A"},    {"V3", 0, "A", 5, "A", "M", "A"},
                                {"V4", 15, "A", 49, "A", "F", "S"},  {"V5", 15, "A", 49, "A", "F", "N"},
                                {"V6", 15, "A", 49, "A", "F", QVariant()}, {"V7", 1, "D", 30, "D", "A", "A"},
                                {"V8", 2, "A", 6, "M", "A", "A"},    {"V9", 1, "X", 9, "A", "A", "A"}};
        for (const V& v : ventanas) {
            QVariantList valores;
            const QString literal = condicionVentanaEdad(
                ventanaDeGrupo(v.ini, QString::fromLatin1(v.ui), v.fin, QString::fromLatin1(v.uf),
                               QString::fromLatin1(v.cod)),
                valores);
            SentenciaPersonas a;
            a.agregar(QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios WHERE ") + literal, valores);
            Filtro_Edad_Usuarios(a, v.ini, QString::fromLatin1(v.ui), v.fin, QString::fromLatin1(v.uf),
                                 QString::fromLatin1(v.sexo), v.emb.toString());
            a.sql.replace(QStringLiteral(" WHERE tblUsuarios.logUsrActivo"), QStringLiteral(" AND tblUsuarios.logUsrActivo"));
            SentenciaPersonas b;
            b.agregar(QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios, (SELECT ? AS cod, ? AS ini, ? AS ui, "
                                     "? AS fin, ? AS uf, ? AS sexo, ? AS emb) g WHERE tblUsuarios.logUsrActivo = TRUE AND "),
                      {v.cod, v.ini, v.ui, v.fin, v.uf, v.sexo, v.emb.isNull() ? QVariant(QString()) : v.emb});
            b.sql.replace(QStringLiteral("? AS ini"), QStringLiteral("CAST(? AS INTEGER) AS ini"))
                .replace(QStringLiteral("? AS fin"), QStringLiteral("CAST(? AS INTEGER) AS fin"))
                .replace(QStringLiteral("? AS cod"), QStringLiteral("CAST(? AS VARCHAR(4)) AS cod"))
                .replace(QStringLiteral("? AS ui"), QStringLiteral("CAST(? AS VARCHAR(1)) AS ui"))
                .replace(QStringLiteral("? AS uf"), QStringLiteral("CAST(? AS VARCHAR(1)) AS uf"))
                .replace(QStringLiteral("? AS sexo"), QStringLiteral("CAST(? AS VARCHAR(1)) AS sexo"))
                .replace(QStringLiteral("? AS emb"), QStringLiteral("CAST(? AS VARCHAR(1)) AS emb"));
            b.agregar(condicionEdadEnColumnas(QStringLiteral("tblUsuarios.intValorEdad"),
                                              QStringLiteral("tblUsuarios.strUnidadMediEdad"), QStringLiteral("g.cod"),
                                              QStringLiteral("g.ini"), QStringLiteral("g.ui"), QStringLiteral("g.fin"),
                                              QStringLiteral("g.uf")) +
                      QStringLiteral(" AND ") +
                      condicionSexoEnColumnas(QStringLiteral("tblUsuarios.strSexo"),
                                              QStringLiteral("tblUsuarios.logEmbarazada"), QStringLiteral("g.sexo"),
                                              QStringLiteral("g.emb")));
            QCOMPARE(elegidos(b), elegidos(a));
        }
    }

    // The age groups inside a chosen group, whatever their units.
    void gruposDentro_data() { VK_DATOS_MOTORES(); }
    void gruposDentro()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(sql(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, "
                                   "intEdadFin, strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES "
                                   "('G003', 'GESTANTES', 15, 49, 'A', 'A', 'F', 'S'), "
                                   "('G004', 'NIÑOS 1 A 4', 1, 4, 'A', 'A', 'M', 'A')")));
        auto dentro = [](const GrupoEdadElegido& g) {
            SentenciaPersonas s;
            s.agregar(QStringLiteral("SELECT strCodGrupoEdad FROM tblGruposEdad_Todos WHERE 1 = 1"));
            Filtro_Edades(s, g);
            QStringList l;
            for (const Fila& f : gConexion.consultar(s.sql + QStringLiteral(" ORDER BY strCodGrupoEdad"), s.valores))
                l << f.texto(0);
            return l;
        };
        QCOMPARE(dentro(grupo("X", 0, "A", 5, "A")), QStringList({"0000", "G001", "G004"}));
        QCOMPARE(dentro(grupo("X", 0, "A", 5, "A", "M")), QStringList({"G004"}));
        QCOMPARE(dentro(grupo("X", 1, "A", 60, "A", "F", "S")), QStringList({"G003"}));
        QCOMPARE(dentro(grupo("X", 1, "A", 60, "A", "F", "A")), QStringList({"G002", "G003", "G004"}));
        QCOMPARE(dentro(grupo("0000", 0, "M", 11, "M")), QStringList({"0000"}));
    }

    void cobertura_data()
    {
        QTest::addColumn<qint64>("vacunados");
        QTest::addColumn<qint64>("poblacion");
        QTest::addColumn<double>("esperada");
        QTest::newRow("3 de 4") << qint64(3) << qint64(4) << 75.0;
        QTest::newRow("2 de 5") << qint64(2) << qint64(5) << 40.0;
        QTest::newRow("5 de 9") << qint64(5) << qint64(9) << 55.56;
        QTest::newRow("mitad hacia abajo al par") << qint64(1) << qint64(32) << 3.12;
        QTest::newRow("mitad hacia arriba al par") << qint64(3) << qint64(32) << 9.38;
        QTest::newRow("más del 100") << qint64(7) << qint64(4) << 175.0;
        QTest::newRow("sin población") << qint64(0) << qint64(0) << 0.0;
    }
    void cobertura()
    {
        QFETCH(qint64, vacunados);
        QFETCH(qint64, poblacion);
        QFETCH(double, esperada);
        QCOMPARE(porcentajeCobertura(vacunados, poblacion), esperada);
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            if (motor == kMotorServidor && !hayServidorPrueba())
                continue;
            BaseDatosPrueba bd;
            QVERIFY(bd.abrir(motor, gConexion, false));
            bool ok = false;
            const QVariant v = gConexion.escalar(
                QStringLiteral("SELECT ") + expresionCobertura(QStringLiteral("CAST(?1 AS BIGINT)"),
                                                               QStringLiteral("CAST(?2 AS BIGINT)")),
                {vacunados, poblacion}, &ok);
            QVERIFY2(ok, qPrintable(Err().descripcion));
            QCOMPARE(v.toDouble(), esperada);
        }
    }

};

QTEST_MAIN(TstCoberturas)
#include "tst_coberturas.moc"
