// The person conditions of the coverage reports and the coverage builders, on
// both engines: each case is checked as the persons it selects on a small registry.
#include "CoberturasReportes.h"
#include "ConsultaReporte.h"
#include "ContadorSentencias.h"
#include "FiltrosCoberturas.h"
#include "FixturaReportes.h"
#include "ImpresosReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "Relevo.h"
#include "TextosPerdida.h"
#include "TextoPdf.h"
#include "reportes/ControlReporte.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::ModReportes;
using namespace vk::prueba;

namespace {

// Rows are filled by position, so the field order must match the brace lists below. Ages carry the
// registry's own unit codes: "1" years, "2" months, "3" days, so P1 with 6 and "2" is six months
// old. An empty locali, area, regimen or conglomerado is stored as NULL.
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
    // Variants rather than plain integers, so that a row can leave either one NULL.
    QVariant etnia, grupoPob;
    const char* conglomerado;
    bool activo;
    // Three states: true, false and a null variant for a pregnancy nobody recorded, which must
    // match neither "pregnant" nor "not pregnant".
    QVariant embarazada;
};

// Inserts the persons in list order and stops at the first insert that fails, so a false result
// means the rest of the list was not tried.
bool personas(const QList<Persona>& l)
{
    for (const Persona& x : l) {
        // The region is not a field: department "05" gets region "01" and any other department
        // gets "02". The QByteArray makes this a comparison of the text and not of two pointers.
        const bool antioquia = QByteArray(x.depto) == "05";
        // Looks at the first character to turn an empty text into NULL. It reads through the
        // pointer, so these fields must be "" and not nullptr.
        auto nulo = [](const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        // The 17 values follow the order of the question marks. The document type is fixed to
        // 'CC', the same one dosis() writes, so a dose finds its person by type and number.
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
    // A null variant, written as NULL for an unknown ethnic group, population group or pregnancy.
    const QVariant n;
    // P6 repeats P1's place, zone, regimen, ethnic group and population group but is inactive. A
    // filter that lost the active condition would therefore show P6 beside P1 in those cases.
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

// Runs the assembled sentence and returns the documents in order. The sentence must end where an
// ORDER BY can follow and must have tblUsuarios in its FROM.
QStringList elegidos(const SentenciaPersonas& s)
{
    QStringList l;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(s.sql + QStringLiteral(" ORDER BY tblUsuarios.strNumDoc"), s.valores, &ok))
        l << f.texto(0);
    // A failed query also gives no rows. The extra text keeps it from passing in the cases that
    // expect an empty list.
    if (!ok)
        l << QStringLiteral("ERROR: ") + Err().descripcion;
    return l;
}

// The least a request needs here: the country and the user. The user matters because the work
// tables keep rows per user in strGUI, so "ANA" is the name the checks look for.
PeticionReporte base()
{
    PeticionReporte p;
    p.numero = 12;
    p.pais = QStringLiteral("057");
    p.usuario = QStringLiteral("ANA");
    return p;
}

// Builds the group as if chosen in the request. The units are given as letters, "D", "M" or "A",
// and go through unidadEdadPersona(), while the windows in Caso are passed on as letters.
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

// The same as grupo() under a second name. In detalle() a local QString called grupo hides the
// function, and this one can still be called there.
GrupoEdadElegido grupo_(const char* codigo, int ini, const char* ui, int fin, const char* uf, const char* sexo = "A",
                        const char* emb = "A")
{
    return grupo(codigo, ini, ui, fin, uf, sexo, emb);
}

// One row of filtros(). The defaults describe a window from 0 days to 120 years for both sexes,
// which keeps everyone, so a case states just what it changes. The cases use designated
// initialisers, which must follow the declaration order: moving a field here breaks their
// compilation.
struct Caso {
    // the row's own window (Filtro_Edad_Usuarios), units as stored
    int ini = 0;
    // Units of a window are letters: D for days, M for months, A for years. They differ from the
    // digits stored with the persons.
    const char* ui = "D";
    int fin = 120;
    const char* uf = "A";
    const char* sexo = "A";
    const char* emb = "A";
    const char* codigo = "";
    // Changes the base request before the filters are built. The default does nothing but is a
    // real function, because calling an empty std::function would throw.
    std::function<void(PeticionReporte&)> peticion = [](PeticionReporte&) {};
    // Passed on to Filtros_Coberturas_Det. When set, the zone or the locality of the request is
    // ignored even if it holds a value.
    bool sinZona = false, sinLocalidad = false;
    // Documents in ascending order, as elegidos() sorts them.
    QStringList esperados;
    // The numeric value of the class that Filtro_Edad_Usuarios returns: in the cases below 2 is
    // both sexes, 3 men, 4 women whatever their pregnancy, 5 pregnant and 6 not pregnant.
    int clase = 2;
};


// Declared ahead because mundoCoberturas() calls it before its definition. The default for tipo
// must stay here and not be repeated in the definition.
bool dosis(const char* doc, const char* vacuna, int numero, const char* tipo = "D");

// Department 05: municipality 001 with 4 active persons of one year (3 with the
// first dose) and an inactive one with it, 002 with 5 (2 with it), 003 a point
// without persons; a person of department 08 with the dose; the range of the
// vaccine and group without limits of its own, the saved thresholds 95, 80, 50.
bool mundoCoberturas()
{
    // The base world goes first, as everything below is added to it.
    if (!mundoReportes())
        return false;
    const QString mpio = QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                        "strCodMpio, strNomMpio) VALUES ('057', ?, ?, ?, ?, ?)");
    // A point puts a municipality on the map. 003 gets one although nobody lives there, so that
    // the reports and the map have a place with population 0.
    const QString punto = QStringLiteral("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, strcodsubreg, "
                                         "strcodmpio, strcoordX, strcoordY, strtampunto) VALUES ('057', ?, ?, ?, ?, "
                                         "'100', '100', '50')");
    // Doses 1 and 3 of the same vaccine: report 12 must give each its own row, and since nobody
    // gets the third here, its row must still appear with 0.
    const QString esquema = QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) "
                                           "VALUES (?, 'D', ?)");
    // The chain stops at the first insert that fails. Group G100 runs from 1 to 1 year, so it
    // takes the persons of one year exactly. Colours are stored as decimal text with red in the
    // lowest byte: 255 is read back as pure red and 33023 as ff8000.
    if (!(sql(mpio, {"01", "05", "01", "003", "ENVIGADO"}) && sql(punto, {"01", "05", "01", "001"}) &&
          sql(punto, {"01", "05", "02", "002"}) && sql(punto, {"01", "05", "01", "003"}) &&
          sql(punto, {"02", "08", "01", "001"}) &&
          sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC1', 'VACUNA UNO')")) &&
          sql(esquema, {"VAC1", 1}) && sql(esquema, {"VAC1", 3}) &&
          sql(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, "
                             "strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES "
                             "('G100', 'UN AÑO', 1, 1, 'A', 'A', 'A', 'A')")) &&
          sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) "
                             "VALUES ('VAC1', 'G100', FALSE, TRUE)")) &&
          sql(QStringLiteral("INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, intValorApli, "
                             "logHistoria, logResumen) VALUES ('G100', 'VAC1', 'D', 1, TRUE, FALSE)")) &&
          sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, "
                             "strTipo) VALUES ('VAC1', 'G100', 'D', 1, 'H')")) &&
          sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                             "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES "
                             "('65280', '16776960', '33023', '255', 95, 80, 50)"))))
        return false;
    const QVariant n;
    QList<Persona> l;
    // The loops use one literal per person because the rest of the row is equal. These four are
    // men, which makes the girls' groups of detalle() come out as 0 in municipality 001.
    for (const char* d : {"A1", "A2", "A3", "A4"})
        l.append({d, "M", 1, "1", "05", "01", "001", "0001", "", "U", "2", n, n, "", true, false});
    // Inactive but vaccinated below. If a count forgot the active condition, municipality 001
    // would read 5 persons and 4 vaccinated instead of 4 and 3.
    l.append({"A5", "M", 1, "1", "05", "01", "001", "0001", "", "U", "2", n, n, "", false, false});
    // The only women of this world, so a group for women must count 5 persons and 2 vaccinated.
    for (const char* d : {"B1", "B2", "B3", "B4", "B5"})
        l.append({d, "F", 1, "1", "05", "02", "002", "", "", "R", "2", n, n, "", true, false});
    // Outside department 05 and vaccinated. If the department filter were lost, the totals would
    // be 10 and 6 instead of 9 and 5.
    l.append({"C1", "M", 1, "1", "08", "01", "001", "", "", "U", "2", n, n, "", true, false});
    if (!personas(l))
        return false;
    // Within department 05 the active ones are A1, A2, A3, B1 and B2: 5 of 9 persons, which gives
    // the 55.56 used throughout.
    for (const char* d : {"A1", "A2", "A3", "A5", "B1", "B2", "C1"})
        if (!dosis(d, "VAC1", 1))
            return false;
    return true;
}

// Records one application on a fixed date. The number is the dose: the same person may have dose 1
// and dose 3 as separate rows.
bool dosis(const char* doc, const char* vacuna, int numero, const char* tipo)
{
    return sql(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, "
                              "intValorApli, strFechaVacuna) VALUES (?, 'CC', ?, ?, ?, '2013/05/01')"),
               {doc, vacuna, tipo, numero});
}

// A request over the whole department: subregion and municipality stay empty. Codes and names are
// both set because the counts filter by code, while titles and the checks before a build read the
// texts in nombres, keyed by the name of the list.
PeticionReporte deptoAntioquia(int numero)
{
    PeticionReporte p = base();
    p.numero = numero;
    p.region = QStringLiteral("01");
    p.depto = QStringLiteral("05");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    p.vacuna = QStringLiteral("VAC1");
    p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("VACUNA UNO");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    return p;
}

// Rows of a query as texts joined by "|", one per row.
QStringList filasTexto(const QString& consulta, const QVariantList& v = {})
{
    QStringList l;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(consulta, v, &ok)) {
        QStringList c;
        // NULL is written as "null" so that it differs from an empty text. porLocalidad() needs
        // this: one zone is empty and another is NULL.
        for (int i = 0; i < f.columnas(); ++i)
            c << (f.esNulo(i) ? QStringLiteral("null") : f.texto(i));
        l << c.join(QLatin1Char('|'));
    }
    // Makes a failed query visible in the comparison, instead of looking like a table without
    // rows.
    if (!ok)
        l << QStringLiteral("ERROR: ") + Err().descripcion;
    return l;
}

// Two fixed decimals, so 0 reads "0.00" and 75 reads "75.00" whatever type the engine returns for
// the figure.
QString cifra(double d)
{
    return QString::number(d, 'f', 2);
}

}  // namespace

// Needed for Caso to travel through QFETCH. It must stand outside every namespace and after the
// complete type.
Q_DECLARE_METATYPE(Caso)

class TstCoberturas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    // gConexion is shared by all the tests, so it is closed once, after the last of them.
    void cleanupTestCase() { gConexion.cerrar(); }

    // The table holds the cases alone; filtros() itself goes through the engines for each one.
    void filtros_data()
    {
        QTest::addColumn<Caso>("caso");
        // Taking a Caso parameter is what lets each call below pass a bare brace list with just
        // the fields it changes.
        auto fila = [](const char* nombre, Caso c) { QTest::newRow(nombre) << c; };
        // Everyone but P6. This is the expected list wherever a filter must have no effect.
        const QStringList activos{"P1", "P2", "P3", "P4", "P5", "P7"};
        fila("sin lista de grupo: ningún filtro de edad", {.peticion = [](PeticionReporte& p) {
                                                                 p.grupoEdad = GrupoEdadElegido();
                                                             },
                                                             .esperados = activos});
        fila("sólo el país", {.esperados = activos});
        // Region "02" would leave P4, P5 and P7. It must be ignored because no department goes
        // with it.
        fila("región sin departamento no filtra", {.peticion = [](PeticionReporte& p) { p.region = "02"; },
                                                   .esperados = activos});
        fila("región con departamento", {.peticion = [](PeticionReporte& p) { p.region = "01", p.depto = "05"; },
                                         .esperados = {"P1", "P2", "P3"}});
        // Subregion "02" would leave P3 alone. Without a municipality it does not count, and the
        // whole department stays.
        fila("subregión sin municipio no filtra",
             {.peticion = [](PeticionReporte& p) { p.region = "01", p.depto = "05", p.subReg = "02"; },
              .esperados = {"P1", "P2", "P3"}});
        // The area alone would leave P1. Without its locality it is ignored, so P2 of the same
        // municipality stays.
        fila("área sin localidad no filtra",
             {.peticion = [](PeticionReporte& p) { p.depto = "05", p.mpio = "001", p.area = "000001"; },
              .esperados = {"P1", "P2"}});
        fila("área con localidad",
             {.peticion = [](PeticionReporte& p) { p.depto = "05", p.mpio = "001", p.locali = "0001", p.area = "000001"; },
              .esperados = {"P1"}});
        fila("zona urbana", {.peticion = [](PeticionReporte& p) { p.zona = "U"; }, .esperados = {"P1", "P3", "P4", "P7"}});
        fila("zona rural", {.peticion = [](PeticionReporte& p) { p.zona = "R"; }, .esperados = {"P2", "P5"}});
        // The request asks for the rural zone, yet the urban persons stay, because sinZona
        // switches that condition off.
        fila("sin zona", {.peticion = [](PeticionReporte& p) { p.zona = "R"; }, .sinZona = true, .esperados = activos});
        // Both switches at once: locality 0001 would drop P2 and zone R would drop P1, so keeping
        // the two shows that neither was applied.
        fila("sin zona ni localidad",
             {.peticion = [](PeticionReporte& p) { p.depto = "05", p.mpio = "001", p.locali = "0001", p.zona = "R"; },
              .sinZona = true,
              .sinLocalidad = true,
              .esperados = {"P1", "P2"}});
        fila("régimen", {.peticion = [](PeticionReporte& p) { p.tipoUsr = "1"; }, .esperados = {"P1"}});
        // P1 alone has this regimen among the active ones, and no administrator is stored for the
        // persons. The empty result shows that the administrator was added to the regimen
        // condition.
        fila("régimen y administradora",
             {.peticion = [](PeticionReporte& p) { p.tipoUsr = "1", p.admin = "EPS999"; }, .esperados = {}});
        // P6 has the same ethnic group and is kept out by being inactive.
        fila("etnia como número", {.peticion = [](PeticionReporte& p) { p.etnia = 6; }, .esperados = {"P1"}});
        fila("grupo poblacional como número", {.peticion = [](PeticionReporte& p) { p.grupoPob = 9; }, .esperados = {"P2"}});
        fila("conglomerado como texto", {.peticion = [](PeticionReporte& p) { p.conglomerado = "C1"; }, .esperados = {"P2"}});
        fila("hombres", {.sexo = "M", .esperados = {"P2", "P5"}, .clase = 3});
        // P7, whose pregnancy is NULL, must be here: with "A" the pregnancy must not be looked at,
        // not even to ask for a known value.
        fila("mujeres, embarazo A", {.sexo = "F", .emb = "A", .esperados = {"P1", "P3", "P4", "P7"}, .clase = 4});
        fila("mujeres, embarazo vacío", {.sexo = "F", .emb = "", .esperados = {"P1", "P3", "P4", "P7"}, .clase = 4});
        fila("embarazadas", {.sexo = "F", .emb = "S", .esperados = {"P3"}, .clase = 5});
        // P7 is left out, since an unknown pregnancy is not a "no". A condition written as "not
        // pregnant or NULL" would bring her in.
        fila("no embarazadas", {.sexo = "F", .emb = "N", .esperados = {"P1", "P4"}, .clase = 6});
        // The pregnancy value counts only for women. If it were applied here, P3 alone would
        // remain.
        fila("ambos sexos ignora el embarazo", {.sexo = "A", .emb = "S", .esperados = activos, .clase = 2});
        // A window of 0 to 0 years means the whole first year, so persons measured in months and
        // in days both belong: P1 with 6 months and P5 with 10 days.
        fila("0 a 0 años: menores de un año", {.ini = 0, .ui = "A", .fin = 0, .uf = "A", .esperados = {"P1", "P5"}});
        // The code decides over the window. One to eleven months would leave out P5, who is 10
        // days old, but code 0000 stands for all those under one year.
        fila("grupo 0000: menores de un año",
             {.ini = 1, .ui = "M", .fin = 11, .uf = "M", .codigo = "0000", .esperados = {"P1", "P5"}});
        // Limits in different units. P1 sits exactly on the lower limit, which is included; P6 is
        // 2 years old and fits, but is inactive.
        fila("6 meses a 2 años", {.ini = 6, .ui = "M", .fin = 2, .uf = "A", .esperados = {"P1", "P2"}});
        fila("0 a 5 años incluye meses y días", {.ini = 0, .ui = "A", .fin = 5, .uf = "A", .esperados = {"P1", "P2", "P5"}});
        // A window that ends before it starts selects nobody and must still be a query that runs,
        // since an error would appear in the list.
        fila("2 años a 6 meses: nadie", {.ini = 2, .ui = "A", .fin = 6, .uf = "M", .esperados = {}});
        // An unknown unit closes the window instead of opening it to everyone.
        fila("unidad desconocida: nadie", {.ini = 1, .ui = "X", .fin = 5, .uf = "A", .esperados = {}});
        // The group of the request comes on top of the row's own window, which by default keeps
        // everyone, so the group is what narrows the result.
        fila("grupo elegido de 6 meses a 2 años", {.peticion = [](PeticionReporte& p) {
                                                        p.grupoEdad = grupo("G001", 6, "M", 2, "A");
                                                    },
                                                    .esperados = {"P1", "P2"}});
        // All three women are of the right age. P4 is not pregnant and P7 is unknown, so P3 is
        // left.
        fila("grupo elegido de gestantes", {.peticion = [](PeticionReporte& p) {
                                                p.grupoEdad = grupo("G003", 15, "A", 49, "A", "F", "S");
                                            },
                                            .esperados = {"P3"}});
        // Just the code is given, so the limits and the sex of the group have to be found from it.
        fila("grupo del mapa por código", {.peticion = [](PeticionReporte& p) { p.mapaGrupoEdad = "G002"; },
                                           .esperados = {"P3", "P4", "P7"}});
        // With both set, the map's group wins: G002 would give P3, P4 and P7, and the two applied
        // together would give nobody.
        fila("grupo del mapa antes que el general", {.peticion = [](PeticionReporte& p) {
                                                         p.mapaGrupoEdad = "0000";
                                                         p.grupoEdad = grupo("G002", 15, "A", 49, "A", "F");
                                                     },
                                                     .esperados = {"P1", "P5"}});
    }

    void filtros()
    {
        QFETCH(Caso, caso);
        // The engines are a loop and not data rows because the data table is taken by the cases.
        // Without a test server the loop moves on instead of skipping, so the desktop engine's
        // result still counts.
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            if (motor == kMotorServidor && !hayServidorPrueba())
                continue;
            // Declared inside the loop, so each engine starts from a database of its own.
            BaseDatosPrueba bd;
            QVERIFY2(bd.abrir(motor), qPrintable(Err().descripcion));
            QVERIFY(mundoReportes());
            QVERIFY(registroFiltros());
            PeticionReporte p = base();
            caso.peticion(p);
            SentenciaPersonas s;
            s.agregar(QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios"));
            // Must come before Filtros_Coberturas_Det: it opens the WHERE with the active
            // condition, and the other adds to the same sentence and to the same list of values,
            // whose order must match the placeholders.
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
    // Builds two queries for each window, one with the limits written as values and one with the
    // limits read from columns, and compares the persons. The second form is what lets one
    // statement serve many groups.
    void ventanasEnColumnas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroFiltros());
        // The limits as a group row would hold them. emb is a variant because V6 needs a NULL, not
        // an empty text.
        struct V {
            const char* cod;
            int ini;
            const char* ui;
            int fin;
            const char* uf;
            const char* sexo;
            QVariant emb;
        };
        // Beside ordinary windows these include the special code 0000, 0 to 0 years, a NULL
        // pregnancy, a window in days, one that ends before it starts (V8) and an unknown unit
        // (V9). In the last two both forms must agree on nobody.
        const QList<V> ventanas{{"0000", 0, "M", 11, "M", "A", "A"}, {"V1", 0, "A", 0, "A", "A", "A"},
                                {"V2", 6, "M", 2, "A", "A", "A"},    {"V3", 0, "A", 5, "A", "M", "A"},
                                {"V4", 15, "A", 49, "A", "F", "S"},  {"V5", 15, "A", 49, "A", "F", "N"},
                                {"V6", 15, "A", 49, "A", "F", QVariant()}, {"V7", 1, "D", 30, "D", "A", "A"},
                                {"V8", 2, "A", 6, "M", "A", "A"},    {"V9", 1, "X", 9, "A", "A", "A"}};
        for (const V& v : ventanas) {
            QVariantList valores;
            // The literal condition and its values are made together; the values have to enter the
            // sentence along with the text.
            const QString literal = condicionVentanaEdad(
                ventanaDeGrupo(v.ini, QString::fromLatin1(v.ui), v.fin, QString::fromLatin1(v.uf),
                               QString::fromLatin1(v.cod)),
                valores);
            SentenciaPersonas a;
            a.agregar(QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios WHERE ") + literal, valores);
            // Applied after the literal window for the sex, pregnancy and active conditions. No
            // group code is passed, so code 0000 takes effect through the literal condition above.
            Filtro_Edad_Usuarios(a, v.ini, QString::fromLatin1(v.ui), v.fin, QString::fromLatin1(v.uf),
                                 QString::fromLatin1(v.sexo), v.emb.toString());
            // The sentence already has a WHERE and the call has just added a second one. The
            // replacement depends on that exact text: if the filter wrote it differently, the
            // query would fail and elegidos() would report the error.
            a.sql.replace(QStringLiteral(" WHERE tblUsuarios.logUsrActivo"), QStringLiteral(" AND tblUsuarios.logUsrActivo"));
            // The derived table g is a single row that plays the part of the groups table, so the
            // column conditions can refer to g.ini, g.ui and the others.
            SentenciaPersonas b;
            b.agregar(QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios, (SELECT ? AS cod, ? AS ini, ? AS ui, "
                                     "? AS fin, ? AS uf, ? AS sexo, ? AS emb) g WHERE tblUsuarios.logUsrActivo = TRUE AND "),
                      {v.cod, v.ini, v.ui, v.fin, v.uf, v.sexo, v.emb.isNull() ? QVariant(QString()) : v.emb});
            // A bare placeholder in a SELECT list has no type for the server to compare with, so
            // each gets one by CAST. The replacements keep the number and order of the
            // placeholders, so the seven values still fit.
            b.sql.replace(QStringLiteral("? AS ini"), QStringLiteral("CAST(? AS INTEGER) AS ini"))
                .replace(QStringLiteral("? AS fin"), QStringLiteral("CAST(? AS INTEGER) AS fin"))
                .replace(QStringLiteral("? AS cod"), QStringLiteral("CAST(? AS VARCHAR(4)) AS cod"))
                .replace(QStringLiteral("? AS ui"), QStringLiteral("CAST(? AS VARCHAR(1)) AS ui"))
                .replace(QStringLiteral("? AS uf"), QStringLiteral("CAST(? AS VARCHAR(1)) AS uf"))
                .replace(QStringLiteral("? AS sexo"), QStringLiteral("CAST(? AS VARCHAR(1)) AS sexo"))
                .replace(QStringLiteral("? AS emb"), QStringLiteral("CAST(? AS VARCHAR(1)) AS emb"));
            // The age and sex conditions are separate texts without a leading AND, so it has to be
            // written between them.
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
        // The "WHERE 1 = 1" gives Filtro_Edades something to continue with its own conditions. A
        // failed query would return an empty list, which no comparison below expects.
        auto dentro = [](const GrupoEdadElegido& g) {
            SentenciaPersonas s;
            s.agregar(QStringLiteral("SELECT strCodGrupoEdad FROM tblGruposEdad_Todos WHERE 1 = 1"));
            Filtro_Edades(s, g);
            QStringList l;
            for (const Fila& f : gConexion.consultar(s.sql + QStringLiteral(" ORDER BY strCodGrupoEdad"), s.valores))
                l << f.texto(0);
            return l;
        };
        // Groups kept in months and in years are compared together: 0000 and G004 both lie within
        // 0 to 5 years.
        QCOMPARE(dentro(grupo("X", 0, "A", 5, "A")), QStringList({"0000", "G001", "G004"}));
        // Asking for men leaves the group stored for men; those that take both sexes, such as
        // 0000, are out.
        QCOMPARE(dentro(grupo("X", 0, "A", 5, "A", "M")), QStringList({"G004"}));
        QCOMPARE(dentro(grupo("X", 1, "A", 60, "A", "F", "S")), QStringList({"G003"}));
        QCOMPARE(dentro(grupo("X", 1, "A", 60, "A", "F", "A")), QStringList({"G002", "G003", "G004"}));
        // The group of those under one year contains just itself.
        QCOMPARE(dentro(grupo("0000", 0, "M", 11, "M")), QStringList({"0000"}));
    }

    void cobertura_data()
    {
        QTest::addColumn<qint64>("vacunados");
        QTest::addColumn<qint64>("poblacion");
        QTest::addColumn<double>("esperada");
        QTest::newRow("3 de 4") << qint64(3) << qint64(4) << 75.0;
        QTest::newRow("2 de 5") << qint64(2) << qint64(5) << 40.0;
        // 5 / 9 is 55.555..., rounded to two decimals.
        QTest::newRow("5 de 9") << qint64(5) << qint64(9) << 55.56;
        // 1 / 32 is exactly 3.125 per cent. The tie goes to the even digit, 3.12, where ordinary
        // rounding up would give 3.13.
        QTest::newRow("mitad hacia abajo al par") << qint64(1) << qint64(32) << 3.12;
        // 3 / 32 is exactly 9.375, and here the even neighbour is above: 9.38. Together with the
        // row before, this tells rounding to even from rounding down.
        QTest::newRow("mitad hacia arriba al par") << qint64(3) << qint64(32) << 9.38;
        // Coverage is not capped: more vaccinated than persons gives more than 100.
        QTest::newRow("más del 100") << qint64(7) << qint64(4) << 175.0;
        // No population gives 0 and must not become a division by zero or a NULL.
        QTest::newRow("sin población") << qint64(0) << qint64(0) << 0.0;
    }
    void cobertura()
    {
        QFETCH(qint64, vacunados);
        QFETCH(qint64, poblacion);
        QFETCH(double, esperada);
        // The same figure is worked out in C++ and by an SQL expression, and a report and a map of
        // the same data must not differ. This checks the function; the loop checks the expression
        // on each engine.
        QCOMPARE(porcentajeCobertura(vacunados, poblacion), esperada);
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            if (motor == kMotorServidor && !hayServidorPrueba())
                continue;
            BaseDatosPrueba bd;
            QVERIFY(bd.abrir(motor, gConexion, false));
            bool ok = false;
            // Numbered placeholders let the expression name an operand several times and still
            // bind one value. The casts give the server their type.
            const QVariant v = gConexion.escalar(
                QStringLiteral("SELECT ") + expresionCobertura(QStringLiteral("CAST(?1 AS BIGINT)"),
                                                               QStringLiteral("CAST(?2 AS BIGINT)")),
                {vacunados, poblacion}, &ok);
            QVERIFY2(ok, qPrintable(Err().descripcion));
            QCOMPARE(v.toDouble(), esperada);
        }
    }

    // The figures of one fixture, worked out by hand, from every build that
    // counts them: report 12, 121 by municipality, 13, the map of 131 and its counts.
    void cifras_data() { VK_DATOS_MOTORES(); }
    void cifras()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        MensajesGuionados mensajes;
        // Like filasTexto(), but the last column goes through cifra(), so each query below must
        // put the coverage last.
        auto leer = [](const QString& consulta, const QVariantList& v = {}) {
            QStringList l;
            bool ok = false;
            for (const Fila& f : gConexion.consultar(consulta, v, &ok)) {
                QStringList c;
                for (int i = 0; i + 1 < f.columnas(); ++i)
                    c << f.texto(i);
                c << cifra(f.real(f.columnas() - 1));
                l << c.join(QLatin1Char('|'));
            }
            if (!ok)
                l << Err().descripcion;
            return l;
        };

        // Population 9 is 4 of municipality 001 plus 5 of 002; vaccinated 5 is 3 plus 2. Dose 3
        // keeps its row with the same population and 0 vaccinated.
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle(deptoAntioquia(12)));
        QCOMPARE(leer(QStringLiteral("SELECT strCodvacuna, strCodTipoApli, intValorApli, strCodGrupoEdad, Poblacion, "
                                     "Vacunados, Cobertura FROM rpt_Coberturas WHERE strGUI = 'ANA' ORDER BY intValorApli")),
                 QStringList({"VAC1|D|1|G100|9|5|55.56", "VAC1|D|3|G100|9|0|0.00"}));

        PeticionReporte p121 = deptoAntioquia(121);
        // Form 1 gives one row per municipality; porLocalidad() uses form 2 for localities.
        p121.forma = 1;
        p121.tipoAplic = QStringLiteral("D");
        p121.numAplic = QStringLiteral("1");
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle_MpioLocali(p121));
        // The parts add up to the figures of report 12: 4 + 5 persons and 3 + 2 vaccinated.
        // Municipality 003 must appear with zeros and not be missing.
        QCOMPARE(leer(QStringLiteral("SELECT strCodMpio, lngPoblacion, lngVacunados, dblCobertura FROM "
                                     "rpt_CoberturasDetXDet WHERE strGUI = 'ANA' ORDER BY strCodMpio")),
                 QStringList({"001|4|3|75.00", "002|5|2|40.00", "003|0|0|0.00"}));

        // This build leaves its rows in a table without a user column. Dose 1 alone comes out,
        // although the vaccine's schedule also has dose 3.
        QVERIFY(ModReportes::Analisis_Coberturas_Resumen(deptoAntioquia(13)));
        QCOMPARE(leer(QStringLiteral("SELECT strCodGrupoEdad, strCodvacuna, strCodTipoApli, intValorApli, POBLACION, "
                                     "VACUNADOS, COBERTURA FROM tmpCoberturas_Resumen")),
                 QStringList({"G100|VAC1|D|1|9|5|55.56"}));

        // The map has its own vaccine and group fields, apart from those of the reports, and its
        // title is made from the two names set here.
        PeticionReporte p131 = deptoAntioquia(131);
        p131.mapaVacuna = QStringLiteral("VAC1");
        p131.mapaGrupoEdad = QStringLiteral("G100");
        p131.nombres[QStringLiteral("cmbVac_Mapa")] = QStringLiteral("VACUNA UNO");
        p131.nombres[QStringLiteral("cmbGEdad_Mapa")] = QStringLiteral("UN AÑO");
        QList<ModReportes::MapaAnalisis> abiertos;
        // Stands in for the window that would open, so the test can look at what is handed over.
        // It holds a reference to the local list, hence its removal straight after the build.
        ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis& m) { abiertos << m; });
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_Coberturas, p131), ResultadoConstructor::Mostrado);
        ModReportes::establecerAbridorMapaAnalisis({});
        QCOMPARE(abiertos.size(), 1);
        const ModReportes::MapaAnalisis m = abiertos.first();
        QCOMPARE(m.poblacion, qint64(9));
        QCOMPARE(m.vacunados, qint64(5));
        QCOMPARE(m.cobertura, 55.56);
        // 55.56 lies above the critical limit of 50 and not above 80, so it is the risk class and
        // takes its colour, 33023.
        QCOMPARE(m.clase, ClaseCobertura::Riesgo);
        QCOMPARE(nombreClaseCobertura(m.clase), QStringLiteral("Alto riesgo"));
        QCOMPARE(m.colorPunto, colorDesdeNumero(33023));
        QCOMPARE(m.tablaPuntos, QStringLiteral("tblcaractmpio"));
        QCOMPARE(m.titulo, QStringLiteral("Análisis de coberturas  Vacuna : VACUNA UNO Grupo edad : UN AÑO"));
        QCOMPARE(m.limites.util, qint64(95));
        QCOMPARE(m.limites.riesgo, qint64(80));
        QCOMPARE(m.limites.critico, qint64(50));
        // None of the builds above may have shown a message.
        QVERIFY(mensajes.textos().isEmpty());

        const auto lugares = ModReportes::ContarLugaresMapa(m);
        QVERIFY(lugares);
        QStringList vistos;
        // One text per place: key, population, vaccinated, coverage, class and colour. With no
        // population the counts are replaced by "-". The mask drops the alpha byte so the colour
        // reads as six hexadecimal digits, and a place without a valid colour reads "sin".
        for (const auto& l : *lugares)
            vistos << l.clave.join(QLatin1Char('.')) + QLatin1Char('|') + QString::number(l.poblacion) +
                          QLatin1Char('|') + (l.poblacion > 0 ? QString::number(l.vacunados) + QLatin1Char('|') +
                                                                    cifra(l.cobertura)
                                                              : QStringLiteral("-")) +
                          QLatin1Char('|') + nombreClaseCobertura(l.clase) + QLatin1Char('|') +
                          (l.color.isValid() ? QString::number(l.color.rgb() & 0xFFFFFF, 16) : QStringLiteral("sin"));
        // The key is country, department and municipality. 75.00 is not above 80, so it is high
        // risk; 40.00 is not above 50, so critical; a place without persons gets neither a class
        // by limits nor a colour.
        QCOMPARE(vistos, QStringList({"057.05.001|4|3|75.00|Alto riesgo|ff8000",
                                      "057.05.002|5|2|40.00|Crítico|ff0000",
                                      "057.05.003|0|-|Sin Inf.|sin"}));
    }

    // The class limits: the range's own when any is set, else the saved thresholds,
    // else 0; no range row, no map.
    void clases_data() { VK_DATOS_MOTORES(); }
    void clases()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        bool ok = false;
        auto limites = LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"), &ok);
        QVERIFY(ok && limites);
        // Each limit belongs to the class under it: exactly 95 is still Util and 95.01 is already
        // Ideal, and in the same way 80 is Riesgo and 50 is Critico.
        const QList<std::pair<double, ClaseCobertura>> casos{{95, ClaseCobertura::Util},
                                                             {95.01, ClaseCobertura::Ideal},
                                                             {80, ClaseCobertura::Riesgo},
                                                             {50, ClaseCobertura::Critico},
                                                             {0, ClaseCobertura::Critico}};
        for (const auto& [c, clase] : casos)
            QCOMPARE(ClasificarCobertura(c, *limites), clase);

        // Now the range has limits of its own, and they must win over the saved 95, 80 and 50.
        QVERIFY(sql(QStringLiteral("UPDATE tblRiesgos_Rangos SET intMax_Util = 90, intMax_Riesgo = 70, intMax_Critico = 40")));
        limites = LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"), &ok);
        QVERIFY(ok && limites);
        QCOMPARE(limites->util, qint64(90));
        QCOMPARE(limites->riesgo, qint64(70));
        QCOMPARE(limites->critico, qint64(40));

        // no colours row: the map is refused with what to define and where (never all
        // black), and with no limits anywhere all is Crítico below 0
        QVERIFY(sql(QStringLiteral("UPDATE tblRiesgos_Rangos SET intMax_Util = NULL, intMax_Riesgo = 0, intMax_Critico = NULL")));
        QVERIFY(sql(QStringLiteral("DELETE FROM tblRiesgos_Colores")));
        limites = LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"), &ok);
        QVERIFY(ok && limites);
        // Both NULL and 0 in the range count as not set, and with the colours row deleted there
        // are no saved thresholds either.
        QCOMPARE(limites->util + limites->riesgo + limites->critico, qint64(0));
        MensajesGuionados mensajes;
        PeticionReporte p = deptoAntioquia(131);
        p.mapaVacuna = QStringLiteral("VAC1");
        p.mapaGrupoEdad = QStringLiteral("G100");
        // Mostrado says that the build ended by showing something itself. A refusal message and an
        // opened map give the same result, so the message and the last map have to be checked as
        // well.
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_Coberturas, p), ResultadoConstructor::Mostrado);
        QCOMPARE(mensajes.textos(), QStringList{kSinColoresRiesgo});
        QVERIFY(!ModReportes::ultimoMapaAnalisis());
        // colours without limits: the range's own classes, over limits of 0
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                                   "strColor_Critico) VALUES ('65280', '16776960', '33023', '255')")));
        // Forgets the earlier refusal, so the check for no messages speaks of this build alone.
        mensajes.limpiar();
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_Coberturas, p), ResultadoConstructor::Mostrado);
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join('|')));
        QVERIFY(ModReportes::ultimoMapaAnalisis());
        const auto& m = *ModReportes::ultimoMapaAnalisis();
        QCOMPARE(m.colores.ideal, QColor(0, 255, 0));
        QCOMPARE(m.colores.critico, QColor(255, 0, 0));
        QCOMPARE(m.clase, ClaseCobertura::Ideal);  // 55.56 above a limit of 0
        QCOMPARE(m.colorPunto, QColor(0, 255, 0));

        // no range row: the message and no hand-over
        QVERIFY(sql(QStringLiteral("DELETE FROM tblRiesgos_Rangos")));
        // The range left in the table belongs to another group. The lookup must miss because of
        // the group, not because the table is empty.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                   "intNumApli, strTipo) VALUES ('VAC1', '0000', 'D', 1, 'H')")));
        // No limits with ok true means "not found"; a query that failed would leave ok false.
        // Callers need both to tell the two apart.
        QVERIFY(!LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"), &ok) && ok);
        QCOMPARE(ModReportes::Esquemas_Ter(deptoAntioquia(14)), true);
        // ejecutarConstructor() takes a function of the request alone, so the wrapper supplies the
        // two further arguments.
        const auto calcular = [](const PeticionReporte& q) {
            return ModReportes::CalcularCobertura(q, QString(), QStringLiteral("G100"));
        };
        QCOMPARE(ejecutarConstructor(calcular, deptoAntioquia(14)), ResultadoConstructor::Mostrado);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("Este grupo de edad no tiene rangos asociados"));
        // A map was kept a few lines above. Its absence shows that a refused build also clears the
        // previous one.
        QVERIFY(!ModReportes::ultimoMapaAnalisis());
    }

    // Report 12: a group's counts reach its own rows, whatever its sex and
    // pregnancy condition; two users keep their own rows.
    void detalle_data() { VK_DATOS_MOTORES(); }
    void detalle()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        MensajesGuionados mensajes;
        // All these groups cover one year of age like G100; they differ in code, name, sex and
        // pregnancy value.
        const QString grupo = QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, "
                                             "intEdadIni, intEdadFin, strMediEdad_I, strMediEdad_F, strGenero, "
                                             "strEmbarazadas) VALUES (?, ?, 1, 1, 'A', 'A', ?, ?)");
        const QString liga = QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                            "logOtrosProp) VALUES ('VAC1', ?, FALSE, TRUE)");
        // With G102 to G104 this gives a women's group each of the pregnancy values "A", empty, an
        // unknown "X" and NULL. None of them asks for a pregnancy state, so all four must count
        // the same women.
        QVERIFY(sql(grupo, {"G101", "NIÑAS DE UN AÑO", "F", "A"}) && sql(liga, {"G101"}));
        QVERIFY(sql(grupo, {"G102", "NIÑAS, EMBARAZO VACÍO", "F", ""}) && sql(liga, {"G102"}));
        QVERIFY(sql(grupo, {"G103", "NIÑAS, EMBARAZO X", "F", "X"}) && sql(liga, {"G103"}));
        QVERIFY(sql(grupo, {"G104", "NIÑAS, SIN EMBARAZO", "F", QVariant()}) && sql(liga, {"G104"}));
        // a group not linked for coverage gives no row
        QVERIFY(sql(grupo, {"G105", "SIN LIGA", "A", "A"}));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                   "logOtrosProp) VALUES ('VAC1', 'G105', TRUE, FALSE)")));
        PeticionReporte p = deptoAntioquia(12);
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle(p));
        // Limited to dose 1, because each group also has a row for dose 3.
        auto filas = [](const char* usuario) {
            return filasTexto(QStringLiteral("SELECT strCodGrupoEdad, Poblacion, Vacunados FROM rpt_Coberturas WHERE "
                                             "strGUI = ? AND intValorApli = 1 ORDER BY strCodGrupoEdad"),
                              {usuario});
        };
        // B1..B5 are the women, B1 and B2 vaccinated; no one is pregnant
        const QStringList ana{"G100|9|5", "G101|5|2", "G102|5|2", "G103|5|2", "G104|5|2"};
        // G100 takes both sexes, so it has 9 and 5; the women's groups have B1 to B5, of whom two
        // are vaccinated.
        QCOMPARE(filas("ANA"), ana);

        // another user, another filter: each keeps their own rows
        PeticionReporte otro = deptoAntioquia(12);
        otro.usuario = QStringLiteral("BETO");
        otro.mpio = QStringLiteral("001");
        otro.subReg = QStringLiteral("01");
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle(otro));
        // Municipality 001 has just the four men as active persons, so the women's groups keep
        // their rows with 0.
        QCOMPARE(filas("BETO"), QStringList({"G100|4|3", "G101|0|0", "G102|0|0", "G103|0|0", "G104|0|0"}));
        QCOMPARE(filas("ANA"), ana);
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle(p));
        // ANA's second build replaces ANA's rows and must leave the five of BETO in place.
        QCOMPARE(filas("BETO").size(), 5);

        // a chosen group narrows the frame to its rows
        p.grupoEdad = grupo_("G101", 1, "A", 1, "A", "F", "A");
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle(p));
        // The four rows of the earlier build are gone: a build replaces all the rows of its user,
        // not just those of the chosen group.
        QCOMPARE(filas("ANA"), QStringList({"G101|5|2"}));

        // a group whose age is missing stops the build before anything is written
        QVERIFY(sql(QStringLiteral("UPDATE tblGruposEdad_Todos SET intEdadFin = NULL WHERE strCodGrupoEdad = 'G104'")));
        mensajes.limpiar();
        // This request has no chosen group, so a build that went through would have given all the
        // groups. The single G101 row still there afterwards shows that the old rows were not
        // deleted either.
        QVERIFY(!ModReportes::Analisis_Coberturas_Detalle(deptoAntioquia(12)));
        QVERIFY(mensajes.textos().value(0).contains(QStringLiteral("frmConfig_Reportes(Analisis_Coberturas_Det)")));
        QCOMPARE(filas("ANA"), QStringList({"G101|5|2"}));
    }

    // Report 121 by locality: the persons of no known locality, a locality of an
    // unknown type, the urban and rural totals, two users.
    void porLocalidad_data() { VK_DATOS_MOTORES(); }
    void porLocalidad()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        // A condition of the test itself: the zone totals below rely on type B being urban and V
        // rural.
        QCOMPARE(filasTexto(QStringLiteral("SELECT strCodTipolocal, strZona FROM TblTipolocalidad WHERE strCodTipolocal "
                                           "IN ('B', 'V') ORDER BY strCodTipolocal")),
                 QStringList({"B|U", "V|R"}));
        // A locality that exists but has no type, so its zone cannot be known.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                   "strCodMpio, strCodLocali, strNomLocali, strCodTipoLocal) VALUES "
                                   "('057', '01', '05', '01', '001', '0003', 'SIN TIPO', NULL)")));
        const QVariant n;
        // L1 is in a rural locality, L2 in the one without a type, L3 in a code missing from the
        // catalogue and L4 in none. All have regimen 2, the one the request asks for.
        QVERIFY(personas({{"L1", "M", 1, "1", "05", "01", "001", "0002", "", "R", "2", n, n, "", true, false},
                          {"L2", "M", 1, "1", "05", "01", "001", "0003", "", "U", "2", n, n, "", true, false},
                          {"L3", "M", 1, "1", "05", "01", "001", "9999", "", "U", "2", n, n, "", true, false},
                          {"L4", "M", 1, "1", "05", "01", "001", "", "", "U", "2", n, n, "", true, false}}));
        // L4 gets no dose, so the row for those without a locality must read 2 persons and 1
        // vaccinated.
        QVERIFY(dosis("L1", "VAC1", 1) && dosis("L2", "VAC1", 1) && dosis("L3", "VAC1", 1));
        MensajesGuionados mensajes;
        PeticionReporte p = deptoAntioquia(121);
        p.forma = 2;
        p.subReg = QStringLiteral("01");
        p.mpio = QStringLiteral("001");
        p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
        p.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("SUBSIDIADO");
        p.tipoUsr = QStringLiteral("2");
        p.tipoAplic = QStringLiteral("D");
        p.numAplic = QStringLiteral("1");
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle_MpioLocali(p));
        // The four totals repeat on every row: urban 4 and 3 from locality 0001, rural 1 and 1
        // from 0002. The persons of 0003 and those without a known locality are in neither, so the
        // totals cover 5 of the 8 persons. The name " SIN LOCALIDAD" starts with a space, which
        // puts it first in the order.
        const QString consulta = QStringLiteral(
            "SELECT strCodLocali, strNomLocali, ZONA, lngPoblacion, lngVacunados, MUNICIPIO, REGIMEN, ADMINISTRADORA, "
            "Tot_pob_Urbana, Tot_Vac_Urbana, Tot_pob_Rural, Tot_Vac_Rural FROM rpt_CoberturasDetXDet WHERE strGUI = ? "
            "ORDER BY strNomLocali");
        // 0001 urban: A1..A4 (A1..A3 vaccinated); 0002 rural: L1; 0003 of no type: L2;
        // no known locality: L3 (9999, vaccinated) and L4 (empty)
        const QStringList esperadas{
            "| SIN LOCALIDAD|null|2|1|MEDELLIN|SUBSIDIADO|null|4|3|1|1",
            "0001|EL POBLADO|U|4|3|MEDELLIN|SUBSIDIADO|null|4|3|1|1",
            "0002|SANTA ELENA|R|1|1|MEDELLIN|SUBSIDIADO|null|4|3|1|1",
            "0003|SIN TIPO||1|1|MEDELLIN|SUBSIDIADO|null|4|3|1|1"};
        QCOMPARE(filasTexto(consulta, {"ANA"}), esperadas);

        PeticionReporte otro = p;
        otro.usuario = QStringLiteral("BETO");
        // Nobody in this municipality has regimen 1, so all of BETO's counts must be 0.
        otro.tipoUsr = QStringLiteral("1");
        otro.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("CONTRIBUTIVO");
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle_MpioLocali(otro));
        QCOMPARE(filasTexto(consulta, {"ANA"}), esperadas);
        // The localities of the catalogue stay with 0, but the row for no known locality is gone,
        // as it exists only when there are such persons.
        QCOMPARE(filasTexto(QStringLiteral("SELECT strCodLocali, lngPoblacion, REGIMEN FROM rpt_CoberturasDetXDet "
                                           "WHERE strGUI = 'BETO' ORDER BY strNomLocali")),
                 QStringList({"0001|0|CONTRIBUTIVO", "0002|0|CONTRIBUTIVO", "0003|0|CONTRIBUTIVO"}));

        // each user's report prints only their rows
        QTemporaryDir dir;
        // Both users' rows are in the same table at this moment, so the user given to the control
        // is what separates the two prints.
        for (const char* usuario : {"ANA", "BETO"}) {
            ControlReporte c;
            c.fijarArchivo(QStringLiteral("\\rpCobertura_DetallexDet_Mpio.rpt"));
            c.fijarUsuario(QString::fromLatin1(usuario));
            const QString ruta = dir.filePath(QString::fromLatin1(usuario) + QStringLiteral(".pdf"));
            QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
            const QString texto = leerPdf(ruta).value(0).todo();
            QVERIFY(texto.contains(QStringLiteral("EL POBLADO")));
            // Checked both ways: the text must be in ANA's print and must be missing from BETO's.
            QCOMPARE(texto.contains(QStringLiteral("SIN LOCALIDAD")), QByteArray(usuario) == "ANA");
            QCOMPARE(texto.contains(QStringLiteral("75.00")), QByteArray(usuario) == "ANA");
        }
    }

    // The ranges of one age group over several vaccines: the first in application
    // order (type, then number as a number), the vaccine's code only between equal
    // applications.
    void rangosDeVariasVacunas_data() { VK_DATOS_MOTORES(); }
    void rangosDeVariasVacunas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        QVERIFY(sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC2', 'VACUNA DOS')")));
        // util doubles as the mark that tells which range was taken, since the other two limits
        // are equal in all of them.
        struct Rango {
            const char* vacuna;
            const char* tipo;
            int numero;
            int util;
        };
        // Hides the Caso of filtros() inside this function.
        struct Caso {
            const char* nombre;
            QList<Rango> rangos;
            int util;  // the limit of the range taken
        };
        // Types go A, then D, then R. In the third case text order would put "10" before "2" and
        // take limit 10; as numbers, dose 2 comes first and the limit is 90. In the last case type
        // and number are equal, so VAC1 wins although it was inserted second.
        const QList<Caso> casos{
            {"el tipo antes que la vacuna", {{"VAC1", "R", 1, 10}, {"VAC2", "D", 1, 90}}, 90},
            {"el número antes que la vacuna", {{"VAC1", "D", 3, 10}, {"VAC2", "D", 1, 90}}, 90},
            {"el número como número", {{"VAC1", "D", 10, 10}, {"VAC2", "D", 2, 90}}, 90},
            {"recién nacido primero", {{"VAC1", "D", 1, 10}, {"VAC2", "A", 1, 30}}, 30},
            {"la misma aplicación: la vacuna", {{"VAC2", "D", 1, 90}, {"VAC1", "D", 1, 10}}, 10},
        };
        for (const Caso& c : casos) {
            // Removes the previous case's ranges, which could otherwise be taken first.
            QVERIFY(sql(QStringLiteral("DELETE FROM tblRiesgos_Rangos")));
            for (const Rango& r : c.rangos)
                QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                           "intNumApli, strTipo, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES "
                                           "(?, 'G100', ?, ?, 'H', ?, 5, 1)"),
                            {r.vacuna, r.tipo, r.numero, r.util}));
            bool ok = false;
            // No vaccine is named here, so the ranges of all of them compete.
            const auto limites = LimitesClaseRango(QStringLiteral("G100"), QString(), &ok);
            QVERIFY2(ok && limites, c.nombre);
            QVERIFY2(limites->util == c.util, qPrintable(QStringLiteral("%1: %2").arg(c.nombre).arg(limites->util)));
            // one vaccine named: its own first range, whatever the others hold
            const auto propios = LimitesClaseRango(QStringLiteral("G100"), QStringLiteral("VAC1"), &ok);
            // Picks VAC1's range from the pair: the first if it is VAC1, otherwise the second.
            // This needs two ranges per case, one of them of VAC1.
            QVERIFY2(ok && propios && propios->util == c.rangos[c.rangos[0].vacuna == QLatin1String("VAC1") ? 0 : 1].util,
                     c.nombre);
        }
    }

    // Reports 13 and 131: no population, two ranges of one group, a failing count.
    void resumenYMapa_data() { VK_DATOS_MOTORES(); }
    void resumenYMapa()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        MensajesGuionados mensajes;
        // the third dose also has a range, with limits of its own; D1 is measured
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                   "intNumApli, strTipo, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES "
                                   "('VAC1', 'G100', 'D', 3, 'H', 10, 5, 1)")));
        QVERIFY(dosis("A1", "VAC1", 3));
        PeticionReporte p = deptoAntioquia(131);
        p.mapaVacuna = QStringLiteral("VAC1");
        p.mapaGrupoEdad = QStringLiteral("G100");
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_Coberturas, p), ResultadoConstructor::Mostrado);
        QVERIFY(ModReportes::ultimoMapaAnalisis());
        QCOMPARE(ModReportes::ultimoMapaAnalisis()->numAplic, 1);
        QCOMPARE(ModReportes::ultimoMapaAnalisis()->vacunados, qint64(5));
        QCOMPARE(ModReportes::ultimoMapaAnalisis()->limites.util, qint64(95));

        // nobody in the place chosen: "No existe poblacion", no hand-over
        p.depto = QStringLiteral("08");
        p.region = QStringLiteral("02");
        p.mpio = QStringLiteral("001");
        p.subReg = QStringLiteral("01");
        p.tipoUsr = QStringLiteral("1");
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_Coberturas, p), ResultadoConstructor::Mostrado);
        QCOMPARE(mensajes.textos(), QStringList({"No existe poblacion"}));
        // The map built before must not remain as the last one.
        QVERIFY(!ModReportes::ultimoMapaAnalisis());

        // a failing vaccinated count: no rows, no hand-over, the launcher's refusal
        mensajes.limpiar();
        // Renaming the table of applications makes the vaccinated count fail while the persons can
        // still be counted.
        QVERIFY(sql(QStringLiteral("ALTER TABLE tblHistoria_Vac RENAME TO tblHistoria_Vac_fuera")));
        // Tables left by the builds above are dropped, so finding one at the end could only come
        // from the failed run.
        QVERIFY(sql(QStringLiteral("DROP TABLE IF EXISTS tmpCoberturas_Resumen")));
        QVERIFY(sql(QStringLiteral("DROP TABLE IF EXISTS tmp_EsquemasTer")));
        ControlReporte c;
        PeticionReporte q = deptoAntioquia(131);
        q.mapaVacuna = QStringLiteral("VAC1");
        q.mapaGrupoEdad = QStringLiteral("G100");
        q.nombres[QStringLiteral("cmbVac_Mapa")] = QStringLiteral("VACUNA UNO");
        q.nombres[QStringLiteral("cmbGEdad_Mapa")] = QStringLiteral("UN AÑO");
        // Goes through the launcher and not just the builder, to see both messages in order: first
        // the builder's with its place, then the launcher's refusal.
        const auto r = lanzarReporte(q, c, nullptr);
        QCOMPARE(r.desenlace, Desenlace::FalloBuilder);
        QVERIFY(mensajes.textos().value(0).contains(QStringLiteral("Analisis_Coberturas_Resumen")));
        QCOMPARE(mensajes.textos().value(1), kNoEsPosible);
        QVERIFY(!ModReportes::ultimoMapaAnalisis());
        QVERIFY(!gConexion.existeTabla(QStringLiteral("tmpCoberturas_Resumen")));
        mensajes.limpiar();
        QVERIFY(!ModReportes::Analisis_Coberturas_Detalle(deptoAntioquia(12)));
        // No earlier step of this test builds report 12, so a row here would come from the failed
        // build.
        QCOMPARE(filasTexto(QStringLiteral("SELECT COUNT(1) FROM rpt_Coberturas")), QStringList({"0"}));
    }

    // The map's own checks, before anything is built.
    void mapaSinListas()
    {
        // Needs no database: the checks look at the request alone.
        PeticionReporte p = base();
        p.numero = 131;
        p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
        auto r = comprobarPeticion(p);
        QVERIFY(r);
        QCOMPARE(r->texto, QStringLiteral("Debe seleccionar la vacuna"));
        QCOMPARE(r->control, QStringLiteral("cmbVac_Mapa"));
        // A list counts as chosen when its text is in nombres; no vaccine code is set and still
        // the check moves on to the age group. The control returned names the list that is
        // missing.
        p.nombres[QStringLiteral("cmbVac_Mapa")] = QStringLiteral("VACUNA UNO");
        r = comprobarPeticion(p);
        QVERIFY(r);
        QCOMPARE(r->texto, QStringLiteral("Debe seleccionar el grupo de edad"));
        QCOMPARE(r->control, QStringLiteral("cmbGEdad_Mapa"));
    }

    // Report 14: the batch update must be whole, the question, the run's own copy.
    void esquemasAdecuados_data() { VK_DATOS_MOTORES(); }
    void esquemasAdecuados()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        // A5 has the complete schedule but is inactive, so of these three persons just A1 and B1
        // may be counted.
        QVERIFY(sql(QStringLiteral("UPDATE tblUsuarios SET logEsquemaCompleto = TRUE WHERE strNumDoc IN ('A1', 'A5', 'B1')")));
        // A second group with schedules. The batch table must have a row for each such group to
        // count as finished.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, "
                                   "intValorApli, logHistoria, logResumen) VALUES ('0000', 'VAC1', 'D', 1, TRUE, FALSE)")));
        // The stored 77 and 7 match no real count of this world, so they would give themselves
        // away if the report copied the batch figures instead of counting.
        const QString fila = QStringLiteral(
            "INSERT INTO rpt_EsquemasAdecuados (CODIGO_GRUPOEDAD, NOMBRE_GRUPOEDAD, EDAD_INI, UNI_EDAD_INI, EDAD_FIN, "
            "UNI_EDAD_FIN, Genero, Embarazadas, POBLACION, VACUNADOS, FECHA_EJECUCION, HORA_EJECUCION) VALUES "
            "(?, ?, ?, ?, ?, ?, 'A', NULL, 77, 7, '2014/03/01', '9:05')");
        QVERIFY(sql(fila, {"G100", "UN AÑO", 1, "A", 1, "A"}));
        MensajesGuionados mensajes;
        PeticionReporte p = deptoAntioquia(14);
        p.vacuna.clear();
        // In this test 0 is the report of counts, 1 the chart and 2 the list of who has the
        // complete schedule.
        p.formaRep = 0;
        p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
        ControlReporte c;
        // a group of the schedules without its row: the update was not finished
        auto r = lanzarReporte(p, c, nullptr);
        QCOMPARE(r.desenlace, Desenlace::FalloBuilder);
        QCOMPARE(mensajes.textos(),
                 QStringList({"La última actualización de esquemas adecuados no fué realizada en su totalidad, por "
                              "favor continúe el proceso",
                              kNoEsPosible}));
        QVERIFY(sql(fila, {"0000", "MENORES DE UN AÑO", 0, "M", 11, "M"}));
        // Taken once both rows are there, to prove later that the run did not change them.
        const QStringList antes = instantanea(QStringLiteral("rpt_EsquemasAdecuados"));

        // "No": nothing built, no report
        mensajes.limpiar();
        // The answer has to be waiting before the launch, because the question is asked during the
        // build.
        mensajes.responder(Respuesta::No);
        r = lanzarReporte(p, c, nullptr);
        QCOMPARE(r.desenlace, Desenlace::FalloBuilder);
        const QString pregunta = QStringLiteral(
            "La última actualización de esquemas adecuados fué realizada el dia: 2014/03/01 a las 9:05\n"
            "Es posible que haya ingresado y/o vacunado mas usuarios después de esa fecha y hora. \n"
            "En tal caso es necesario ejecutar de nuevo la actualización de esquemas adecuados.  \n\n"
            "¿ Desea generar el reporte en este momento, sabiendo esto ? ");
        QCOMPARE(mensajes.vistos().value(0).texto, pregunta);
        QCOMPARE(mensajes.vistos().value(0).titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(mensajes.vistos().value(0).botones, Botones::SiNo);
        // The copy is made after the answer, so a "No" must leave no table behind.
        QVERIFY(!gConexion.existeTabla(QStringLiteral("tmp_EsquemasAdecuados")));

        // "Yes": the counts of this request in the run's copy; the batch table untouched
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        QCOMPARE(ejecutarConstructor(ModReportes::Esquemas_Ter_Datos_Def, p), ResultadoConstructor::Exito);
        // G100 has 9 active persons and A1 and B1 complete. Nobody here is under one year, so 0000
        // keeps its row with zeros.
        QCOMPARE(filasTexto(QStringLiteral("SELECT CODIGO_GRUPOEDAD, POBLACION, VACUNADOS FROM tmp_EsquemasAdecuados "
                                           "ORDER BY CODIGO_GRUPOEDAD")),
                 QStringList({"0000|0|0", "G100|9|2"}));  // A5 is complete but inactive
        QCOMPARE(instantanea(QStringLiteral("rpt_EsquemasAdecuados")), antes);
        ControlReporte datos;
        // The group is chosen after the build, so the copy holds both groups and it is the print
        // that has to narrow to G100: 2 of 9 is 22.22.
        p.grupoEdad = grupo_("G100", 1, "A", 1, "A");
        p.nombres[QStringLiteral("cmbGrupoEdad_Ter")] = QStringLiteral("UN AÑO");
        QVERIFY(ajustarReporte(p, datos));
        datos.fijarUsuario(QStringLiteral("ANA"));
        QTemporaryDir dir;
        QVERIFY2(datos.escribirPdf(dir.filePath(QStringLiteral("e.pdf"))), qPrintable(Err().descripcion));
        const QString texto = leerPdf(dir.filePath(QStringLiteral("e.pdf"))).value(0).todo();
        QVERIFY2(texto.contains(QStringLiteral("UN AÑO")) && texto.contains(QStringLiteral("22.22")), qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("MENORES DE UN AÑO")));

        // "Quienes SI" asks the same and counts nothing
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        p.formaRep = 2;
        QCOMPARE(ejecutarConstructor(ModReportes::Esquemas_Ter_Datos_Def, p), ResultadoConstructor::Exito);
        // One question and no other message.
        QCOMPARE(mensajes.vistos().size(), 1);

        // "Gráfico": the completed schedules of the group's active persons
        p.formaRep = 1;
        mensajes.limpiar();
        // The chart reuses the request, with G100 still chosen, but the result is a map and not a
        // report.
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_EsquemasCompletos, p), ResultadoConstructor::Mostrado);
        QVERIFY(ModReportes::ultimoMapaAnalisis());
        QCOMPARE(ModReportes::ultimoMapaAnalisis()->poblacion, qint64(9));
        QCOMPARE(ModReportes::ultimoMapaAnalisis()->vacunados, qint64(2));
        const auto lugares = ModReportes::ContarLugaresMapa(*ModReportes::ultimoMapaAnalisis());
        // The size is checked before the places are read by position; the third is municipality
        // 003, without persons.
        QVERIFY(lugares && lugares->size() == 3);
        QCOMPARE(lugares->at(0).vacunados, qint64(1));  // A1 (A5 is inactive)
        QCOMPARE(lugares->at(1).vacunados, qint64(1));  // B1

        // a failure in the build: no map
        QVERIFY(sql(QStringLiteral("ALTER TABLE tblUsuarios RENAME COLUMN logEsquemaCompleto TO logFuera")));
        mensajes.limpiar();
        QList<ModReportes::MapaAnalisis> abiertos;
        // Replaces the opener just to see that nothing is opened. It refers to the local list, so
        // it is taken off before the checks.
        ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis& m) { abiertos << m; });
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_EsquemasCompletos, p), ResultadoConstructor::FalloInformado);
        ModReportes::establecerAbridorMapaAnalisis({});
        QVERIFY(abiertos.isEmpty());
        QVERIFY(!ModReportes::ultimoMapaAnalisis());
        QVERIFY(mensajes.textos().value(0).contains(QStringLiteral("frmConfig_Reportes(Esquemas_Ter)")));
    }

    // The reports print the rows and their coverage.
    void impresos_data() { VK_DATOS_MOTORES(); }
    void impresos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        MensajesGuionados mensajes;
        QTemporaryDir dir;
        // Each report goes to a file named by its number, so the prints do not overwrite one
        // another.
        auto imprimir = [&](const PeticionReporte& p) {
            return imprimirReporte(p, dir.filePath(QString::number(p.numero) + QStringLiteral(".pdf")));
        };
        PeticionReporte p12 = deptoAntioquia(12);
        p12.detalle = true;
        // The build must come before the print, which shows the rows the build left for the user.
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle(p12));
        QString t = imprimir(p12);
        QVERIFY2(t.contains(QStringLiteral("VACUNA UNO")) && t.contains(QStringLiteral("UN AÑO")) &&
                     t.contains(QStringLiteral("55.56")) && t.contains(QStringLiteral("Cobertura")),
                 qPrintable(t));
        QVERIFY(ModReportes::Analisis_Coberturas_Resumen(deptoAntioquia(13)));
        t = imprimir(deptoAntioquia(13));
        QVERIFY2(t.contains(QStringLiteral("VACUNA UNO")) && t.contains(QStringLiteral("55.56")), qPrintable(t));

        PeticionReporte p121 = deptoAntioquia(121);
        p121.tipoAplic = QStringLiteral("D");
        p121.numAplic = QStringLiteral("1");
        QVERIFY(ModReportes::Analisis_Coberturas_Detalle_MpioLocali(p121));
        // Prints the municipality rows through the control itself, with the report file for a
        // department. Without the user set, it could not find ANA's rows.
        ControlReporte c;
        c.fijarArchivo(QStringLiteral("\\rpCobertura_DetallexDet_Depto.rpt"));
        c.fijarUsuario(QStringLiteral("ANA"));
        QVERIFY2(c.escribirPdf(dir.filePath(QStringLiteral("121.pdf"))), qPrintable(Err().descripcion));
        t = leerPdf(dir.filePath(QStringLiteral("121.pdf"))).value(0).todo();
        // Includes ENVIGADO, the municipality without persons: it must be printed too.
        for (const char* x : {"MEDELLIN", "RIONEGRO", "ENVIGADO", "75.00", "40.00", "ANTIOQUIA"})
            QVERIFY2(t.contains(QString::fromUtf8(x)), x);
    }

    // The server connection lost while report 12 is built: its rows are written by
    // one statement of CTEs into the report's work table, so nothing of the user's
    // was being saved, whether the answer lost is that statement's or its COMMIT's,
    // and the box says nothing of saving.
    void perdidaEnLaConstruccion_data()
    {
        QTest::addColumn<QByteArray>("etiqueta");
        // The tag the server answers to the insert of the rows. The 2 is the number of rows: G100
        // with dose 1 and with dose 3. A change in the fixture's schedules or groups changes this
        // tag.
        QTest::newRow("las filas del reporte") << QByteArray("INSERT 0 2");
        QTest::newRow("la confirmación") << QByteArray("COMMIT");
    }
    void perdidaEnLaConstruccion()
    {
        // This case depends on cutting a network connection, so it has no desktop version.
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QByteArray, etiqueta);
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(mundoCoberturas());
        // The data is written over the direct connection first; from here on the session passes
        // through the relay, which can cut it.
        const std::unique_ptr<Relevo> relevo = abrirPorRelevo(bd.parametros());
        QVERIFY2(relevo, qPrintable(Err().descripcion));
        MensajesGuionados mensajes;
        ControlReporte control;
        gConexion.nuevaAccion();  // the click on the button that generates it
        // Set right before the launch, so that no earlier answer with the same tag triggers the
        // cut.
        relevo->cortarTras(etiqueta);
        const ResultadoLanzamiento r = lanzarReporte(deptoAntioquia(12), control, nullptr);
        // Without this check the test could pass on some other failure, with the connection never
        // cut.
        QVERIFY(relevo->cortado());
        QCOMPARE(r.desenlace, Desenlace::FalloBuilder);
        // Although many rows were written to prepare the data, they belong to before the new
        // action and must not count as saved by it.
        QVERIFY(!gConexion.guardoEnLaAccion());
        QCOMPARE(mensajes.textos().value(0), kPerdida + kConsejo);
        // The transaction open at the moment of the cut must be closed on this side too, and the
        // message must wait until it is.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // The statements a build sends do not grow with its rows or places.
    void sentencias_data() { VK_DATOS_MOTORES(); }
    void sentencias()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoCoberturas());
        MensajesGuionados mensajes;
        const QString grupo = QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, "
                                             "intEdadIni, intEdadFin, strMediEdad_I, strMediEdad_F, strGenero, "
                                             "strEmbarazadas) VALUES (?, ?, ?, ?, 'A', 'A', 'A', 'A')");
        const QString liga = QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                            "logOtrosProp) VALUES ('VX', ?, FALSE, TRUE)");
        QVERIFY(sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VX', 'VACUNA X')")));
        // Ten doses for one vaccine, so each linked group adds ten rows to report 12.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(sql(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) "
                                       "VALUES ('VX', 'D', ?)"),
                        {i}));
        // The difference of a running counter. A function that fails gives -1, which no real count
        // can be.
        auto medir = [](const std::function<bool()>& f) {
            const quint64 antes = sentenciasEnviadas();
            return f() ? qint64(sentenciasEnviadas() - antes) : qint64(-1);
        };
        PeticionReporte p = deptoAntioquia(12);
        p.vacuna = QStringLiteral("VX");
        QVERIFY(sql(grupo, {"X001", "X 1", 1, 5}) && sql(liga, {"X001"}));
        // One group with ten doses: ten rows.
        const qint64 diez = medir([&] { return ModReportes::Analisis_Coberturas_Detalle(p); });
        for (int i = 2; i <= 50; ++i) {
            // Codes X002 to X050, padded to three digits so that all have the same length.
            const QString cod = QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0'));
            QVERIFY(sql(grupo, {cod, cod, i % 7, i % 7 + 3}) && sql(liga, {cod}));
        }
        // Fifty groups with ten doses: five hundred rows, confirmed by the count that follows.
        const qint64 quinientos = medir([&] { return ModReportes::Analisis_Coberturas_Detalle(p); });
        QCOMPARE(filasTexto(QStringLiteral("SELECT COUNT(1) FROM rpt_Coberturas WHERE strGUI = 'ANA'")),
                 QStringList({"500"}));
        // Two failed builds would both give -1 and look equal; this rules that out.
        QVERIFY(diez > 0);
        QCOMPARE(quinientos, diez);

        // a map of 12 places and of 120
        PeticionReporte m = deptoAntioquia(131);
        m.mapaVacuna = QStringLiteral("VAC1");
        m.mapaGrupoEdad = QStringLiteral("G100");
        QCOMPARE(ejecutarConstructor(ModReportes::Mapa_Coberturas, m), ResultadoConstructor::Mostrado);
        // A copy, so the counts below do not depend on the last map staying the same.
        const ModReportes::MapaAnalisis mapa = *ModReportes::ultimoMapaAnalisis();
        const QString mpio = QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                            "strCodMpio, strNomMpio) VALUES ('057', '01', '05', '01', ?, ?)");
        const QString punto = QStringLiteral("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, "
                                             "strcodsubreg, strcodmpio, strcoordX, strcoordY, strtampunto) VALUES "
                                             "('057', '01', '05', '01', ?, '1', '1', '1')");
        // Completes the department to n places. It starts at 4 because 001, 002 and 003 have their
        // points already, and adds 100 to the number: for 12 it inserts 104 to 112, nine places
        // and the three.
        auto hasta = [&](int n) {
            for (int i = 4; i <= n; ++i) {
                const QString cod = QStringLiteral("%1").arg(i + 100, 3, 10, QLatin1Char('0'));
                if (!sql(mpio, {cod, cod}) || !sql(punto, {cod}))
                    return false;
            }
            return true;
        };
        QVERIFY(hasta(12));
        int lugares = 0;
        // Also keeps the number of places, or -1 on failure, so it is certain that the measured
        // run counted them all.
        const qint64 doce = medir([&] {
            const auto l = ModReportes::ContarLugaresMapa(mapa);
            lugares = l ? int(l->size()) : -1;
            return bool(l);
        });
        QCOMPARE(lugares, 12);
        // Removes the added places, since the next call starts again at 104 and would repeat their
        // codes. The comparison is by text, which keeps 001 to 003.
        QVERIFY(sql(QStringLiteral("DELETE FROM tblcaractmpio WHERE strcodmpio > '103'")) &&
                sql(QStringLiteral("DELETE FROM tblMpios WHERE strCodMpio > '103'")));
        QVERIFY(hasta(120));
        const qint64 cientoVeinte = medir([&] {
            const auto l = ModReportes::ContarLugaresMapa(mapa);
            lugares = l ? int(l->size()) : -1;
            return bool(l);
        });
        QCOMPARE(lugares, 120);
        // Ten times the places and the same number of statements: a query per place would show up
        // here.
        QCOMPARE(cientoVeinte, doce);
    }
};

QTEST_MAIN(TstCoberturas)
#include "tst_coberturas.moc"
