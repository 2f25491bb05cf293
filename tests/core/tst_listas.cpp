// List loaders: what each one lists, in which order, with which codes; fixed
// filters; refused names; a second fill keeps names and codes together.
#include "FixturasServicios.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "MensajesGuionados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace vk;
using namespace vk::prueba;

namespace {

// "name|code" of every item, in list order.
QStringList items(const QComboBox& l)
{
    // itemData(i).toString() gives empty text for an item without a code, so such an item reads
    // "name|" with nothing after the bar. The age-group cases expect exactly that, for instance
    // "MENORES D'UN AÑO|".
    QStringList r;
    for (int i = 0; i < l.count(); ++i)
        r.append(l.itemText(i) + QLatin1Char('|') + l.itemData(i).toString());
    return r;
}

// One row of the loader table: a title, the call to make and the items it must leave. cargar
// returns a bool so that loaders of different kinds fit one table. CargarEPS_SegunRegimen returns
// a number of insurers, so its cases compare that number inside the lambda, as in "== 1" for one
// country and "== 2" for every country. A case whose loader promises no order must set enOrden to
// false, or the check depends on how the engine happens to return the rows.
struct Caso {
    const char* nombre;
    std::function<bool(QComboBox*)> cargar;
    QStringList esperado;
    bool enOrden = true;  // false: the database's order, compared as a set
};

// The position of a case in this list is its identity: the data function hands the list to
// filasMotorCaso and the test reads the case back as casos()[caso]. The list is therefore a
// function static, built once, so that references into it stay valid for the whole run. Cases may
// be added or moved freely, since no number is written down anywhere.
const QList<Caso>& casos()
{
    static const QList<Caso> c = {
        {"CargarCombo paises por nombre",
         [](QComboBox* l) { return CargarCombo("tblPaises", "strCodPais", "strNomPais", l); },
         {"COLOMBIA|057", "PAIS D'PRUEBA|058"}},
        {"CargarCombo codigo y nombre la misma columna",
         [](QComboBox* l) { return CargarCombo("tblPaises", "strCodPais", "strCodPais", l); },
         {"057|057", "058|058"}},
        {"CargarCombo nombres de columna sin importar mayusculas",
         [](QComboBox* l) { return CargarCombo("TBLPAISES", "STRCODPAIS", "strnompais", l); },
         {"COLOMBIA|057", "PAIS D'PRUEBA|058"}},
        {"CargarCombo tipos de movimiento solo los que se muestran",
         [](QComboBox* l) { return CargarCombo("tblTiposMovto", "strcodTipoMov", "strNomTipoMov", l); },
         {"BAJA|02", "ENTRADA D'COMPRA|01"}},
        {"CargarCombo insumos solo jeringas",
         [](QComboBox* l) { return CargarCombo("tblInsumos", "strCodInsumo", "strNomInsumo", l); },
         {"JERINGA D'1 ML|JER01"}},
        {"CargarCombo biologicos todos",
         [](QComboBox* l) {
             // The relation table is passed through a global and not as an argument, so it has to
             // be set inside the lambda, right before the load. This case and the next make the
             // same call and differ just in this value: here both B01 and B02 are listed, there
             // B01 drops out.
             gAsoTablaRel = "tblVacXVac";
             return CargarCombo("tblBiologicos", "strCodBiol", "strNomBiol", l);
         },
         {"PENTAVALENTE|B02", "POLIO D'ORAL|B01"}},
        {"CargarCombo biologicos inyectables con jeringas por biologico",
         [](QComboBox* l) {
             // With this relation table the loader leaves out "POLIO D'ORAL|B01" and keeps
             // "PENTAVALENTE|B02". The filter comes from the global alone, because the arguments
             // are the same as in the case above.
             gAsoTablaRel = "tblJeringasXBiol";
             return CargarCombo("tblBiologicos", "strCodBiol", "strNomBiol", l);
         },
         {"PENTAVALENTE|B02"}},
        {"CargarComboWHERE deptos de un pais",
         [](QComboBox* l) {
             // The column order differs from CargarCombo: here the name column comes before the
             // code column, while CargarCombo takes the code first. Swapping them still loads
             // without an error but gives "05|ANTIOQUIA" in place of "ANTIOQUIA|05".
             return CargarComboWHERE("tblDeptos", {{"strCodPais", "057"}}, "strNomDepto", "strCodDepto", l);
         },
         {"ANTIOQUIA|05", "D'ATLANTICO|08"}},
        {"CargarComboWHERE mpios de un depto",
         [](QComboBox* l) {
             // The conditions are joined with AND, and the column is spelled strcodpais on
             // purpose: condition columns are matched without regard to case, as the table and
             // column names of CargarCombo are.
             return CargarComboWHERE("tblMpios", {{"strcodpais", "057"}, {"strCodDepto", "05"}}, "strNomMpio",
                                     "strCodMpio", l);
         },
         {"MEDELLIN|001", "SAN JOSE D'LA MONTAÑA|002"}},
        {"CargarComboWHERE primer valor vacio da lista vacia",
         [](QComboBox* l) {
             // An empty first value means that nothing has been chosen to filter by, so the loader
             // succeeds with an empty list even though the second pair has a value. Dropping the
             // pair and listing by region alone would be the wrong answer here.
             return CargarComboWHERE("tblDeptos", {{"strCodPais", ""}, {"strCodRegion", "01"}}, "strNomDepto",
                                     "strCodDepto", l);
         },
         {}},
        {"CargarComboWHERE par sin columna se salta",
         [](QComboBox* l) {
             // A pair with an empty column is skipped, and the pairs after it still count: with
             // depto "08" only BARRANQUILLA remains. CargaDatos behaves differently, since there
             // an empty pair also switches off the ones that follow.
             return CargarComboWHERE("tblMpios", {{"strCodPais", "057"}, {"", "x"}, {"strCodDepto", "08"}},
                                     "strNomMpio", "strCodMpio", l);
         },
         {"BARRANQUILLA|001"}},
        {"CargarComboWHERE valor con apostrofe",
         [](QComboBox* l) {
             // The same value holds an apostrophe and a letter outside ASCII, and it must find its
             // row. That proves the text reaches the engine unchanged, where the apostrophe cases
             // at the end of the table only prove that nothing fails.
             return CargarComboWHERE("tblMpios", {{"strNomMpio", "SAN JOSE D'LA MONTAÑA"}}, "strNomMpio",
                                     "strCodMpio", l);
         },
         {"SAN JOSE D'LA MONTAÑA|002"}},
        {"CargarComboWHERE zona urbana como tipo de localidad",
         [](QComboBox* l) {
             // Zone "U" keeps localities 0001 and 0003 of the three in this town. The result
             // follows the name and not the code, so ALTAMIRA (0003) comes before EL PRADO (0001).
             return CargarComboWHERE("tblLocalidades",
                                     {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"},
                                      {"strCodTipolocal", "U"}},
                                     "strNomLocali", "strCodLocali", l);
         },
         {"ALTAMIRA|0003", "EL PRADO|0001"}},
        {"CargarComboWHERE zona rural como tipo de localidad",
         [](QComboBox* l) {
             return CargarComboWHERE("tblLocalidades",
                                     {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"},
                                      {"strCodTipolocal", "R"}},
                                     "strNomLocali", "strCodLocali", l);
         },
         {"LA VEREDA D'ARRIBA|0002"}},
        {"CargarPrestadoras solo activas",
         [](QComboBox* l) { return CargarPrestadoras("057", "05", "001", l); },
         {"HOSPITAL D'ORIENTE|050010000001", "CENTRO DE SALUD|050010000003"},
         false},
        {"CargarPrestadoras con otra columna de codigo",
         [](QComboBox* l) { return CargarPrestadoras("057", "08", "001", l, "strNumId"); },
         {"HOSPITAL COSTA|900"}},
        {"CargarCodigosPrestadoras solo las que informan",
         [](QComboBox* l) { return CargarCodigosPrestadoras("057", "05", "001", l); },
         {"050010000001|050010000001"}},
        {"CargarEPS_SegunRegimen de un pais",
         [](QComboBox* l) { return CargarEPS_SegunRegimen("057", "2", l) == 1; },
         {"SALUD D'TODOS|EPS001"}},
        {"CargarEPS_SegunRegimen de todos los paises",
         [](QComboBox* l) { return CargarEPS_SegunRegimen("", "2", l) == 2; },
         {"SALUD D'TODOS|EPS001", "EXTRANJERA|EPS001"},
         false},
        {"CargarLocalidades todas",
         [](QComboBox* l) { return CargarLocalidades("057", "05", "", "001", "", l); },
         {"EL PRADO|0001", "LA VEREDA D'ARRIBA|0002", "ALTAMIRA|0003"},
         false},
        {"CargarLocalidades urbanas",
         [](QComboBox* l) { return CargarLocalidades("057", "05", "01", "001", "U", l); },
         {"EL PRADO|0001", "ALTAMIRA|0003"},
         false},
        {"CargarLocalidades rurales",
         [](QComboBox* l) { return CargarLocalidades("057", "05", "01", "001", "R", l); },
         {"LA VEREDA D'ARRIBA|0002"}},
        {"CargarLocalidades otra subregion",
         [](QComboBox* l) { return CargarLocalidades("057", "05", "02", "001", "", l); },
         {}},
        {"Cargar_Localidades_Segun_Zona urbana por nombre",
         [](QComboBox* l) { return Cargar_Localidades_Segun_Zona(l, "057", "05", "001", "U"); },
         {"ALTAMIRA|0003", "EL PRADO|0001"}},
        {"CargarGruposEdad de resumen de la vacuna",
         [](QComboBox* l) { return CargarGruposEdad(l, "POL"); },
         {"MENORES D'UN AÑO|", "MUJERES EN EDAD FERTIL|"}},
        {"CargarComboGrupoEdad_Ter de resumen",
         [](QComboBox* l) {
             // The report type is another input passed through a global. With 0 the loader lists
             // the summary group, and with 14, in the next case, the history group, although the
             // call itself is the same.
             gTipoReporte = 0;
             return CargarComboGrupoEdad_Ter(l);
         },
         {"MUJERES EN EDAD FERTIL|"}},
        {"CargarComboGrupoEdad_Ter de historia en el reporte 14",
         [](QComboBox* l) {
             gTipoReporte = 14;
             return CargarComboGrupoEdad_Ter(l);
         },
         {"MENORES D'UN AÑO|"}},
        {"CargarTiposAplicacionXVac con los tres tipos",
         [](QComboBox* l) { return CargarTiposAplicacionXVac(l, "POL"); },
         {"ADICIONAL|A", "DOSIS|D", "REFUERZO|R"}},
        {"CargarTiposAplicacionXVac solo dosis",
         [](QComboBox* l) { return CargarTiposAplicacionXVac(l, "BCG"); },
         {"DOSIS|D"}},
        {"CargarTiposAplicacionXVac conteos nulos",
         [](QComboBox* l) { return CargarTiposAplicacionXVac(l, "SIN"); },
         {}},
        {"CargarNumerosAplicacionXVac dosis",
         [](QComboBox* l) { return CargarNumerosAplicacionXVac(l, "POL", "D"); },
         {"1|1", "2|2", "3|3"}},
        {"CargarNumerosAplicacionXVac refuerzos",
         [](QComboBox* l) { return CargarNumerosAplicacionXVac(l, "POL", "R"); },
         {"1|1", "2|2"}},
        {"CargarNumerosAplicacionXVac otra letra",
         [](QComboBox* l) { return CargarNumerosAplicacionXVac(l, "POL", "X"); },
         {}},
        {"CargarTiposAplicacionConEsquema",
         [](QComboBox* l) { return CargarTiposAplicacionConEsquema("POL", l); },
         {"R.NACIDO|A", "DOSIS|D", "REFUERZO|R"}},
        {"CargarNumerosAplicacionConEsquema",
         [](QComboBox* l) { return CargarNumerosAplicacionConEsquema("POL", "D", l); },
         {"1|1", "2|2"}},
        {"CargarVacunasConEsquema",
         [](QComboBox* l) { return CargarVacunasConEsquema(l); },
         {"POLIO|POL"}},
        {"CargarViasXVacuna del biologico",
         [](QComboBox* l) { return CargarViasXVacuna("B02", l); },
         {"GOTAS D'ORAL|02", "INTRAMUSCULAR|01"}},
        {"CargarSitiosxVia",
         [](QComboBox* l) { return CargarSitiosxVia(l, "01"); },
         {"BRAZO|S2", "MUSLO D'IZQUIERDO|S1"}},
        // Values with an apostrophe travel as values: no match, no failure.
        {"apostrofe en CargarPrestadoras",
         [](QComboBox* l) { return CargarPrestadoras("057", "05", "0'1", l); }, {}},
        {"apostrofe en CargarCodigosPrestadoras",
         [](QComboBox* l) { return CargarCodigosPrestadoras("05'7", "05", "001", l); }, {}},
        {"apostrofe en CargarEPS_SegunRegimen",
         [](QComboBox* l) { return CargarEPS_SegunRegimen("057", "'", l) == 0; }, {}},
        {"apostrofe en CargarLocalidades",
         [](QComboBox* l) { return CargarLocalidades("057", "05", "0'1", "001", "U", l); }, {}},
        {"apostrofe en Cargar_Localidades_Segun_Zona",
         [](QComboBox* l) { return Cargar_Localidades_Segun_Zona(l, "057", "05", "001", "U'"); }, {}},
        {"apostrofe en CargarGruposEdad", [](QComboBox* l) { return CargarGruposEdad(l, "P'OL"); }, {}},
        {"apostrofe en CargarTiposAplicacionXVac",
         [](QComboBox* l) { return CargarTiposAplicacionXVac(l, "P'OL"); }, {}},
        {"apostrofe en CargarNumerosAplicacionXVac",
         [](QComboBox* l) { return CargarNumerosAplicacionXVac(l, "P'OL", "D"); }, {}},
        {"apostrofe en CargarTiposAplicacionConEsquema",
         [](QComboBox* l) { return CargarTiposAplicacionConEsquema("P'OL", l); }, {}},
        {"apostrofe en CargarNumerosAplicacionConEsquema",
         [](QComboBox* l) { return CargarNumerosAplicacionConEsquema("POL", "D'", l); }, {}},
        {"apostrofe en CargarViasXVacuna", [](QComboBox* l) { return CargarViasXVacuna("B'02", l); }, {}},
        {"apostrofe en CargarSitiosxVia", [](QComboBox* l) { return CargarSitiosxVia(l, "0'1"); }, {}},
    };
    // Returning a reference is sound because the list is static, and the test keeps a reference to
    // one element while it runs.
    return c;
}

}  // namespace

// Tests of the list loaders, run by Qt Test through the private slots. A slot whose name ends in
// _data supplies the rows for the slot of the same name, and init() and cleanup() run around each
// row, not once per function. The loaders work on the shared connection gConexion and on globals,
// so a test first opens its database through bd, then fills the catalogues where it needs them,
// and only then loads lists.
class TstListas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Cases write gAsoTablaRel and gTipoReporte without putting them back, and some tests read
    // gHuboError and gEpsMarcadaRegimen. The starting state of each row therefore rests on this
    // call, and a row must not count on what an earlier one left.
    void init() { globalesIniciales(); }
    // A failed QVERIFY or QCOMPARE returns from the test at once, so closing the connection at the
    // end of each test would be missed on a failure. Qt Test still calls this slot then, and the
    // next row can open its own database.
    void cleanup() { gConexion.cerrar(); }

    void cargadores_data()
    {
        filasMotorCaso(casos());
    }
    void cargadores()
    {
        // Opening comes before fixtureCatalogos(), which needs an open database to write its rows
        // to. The variant without seed data matters because the expected lists are exact: an extra
        // country or insurer would break them.
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(int, caso);
        const Caso& c = casos()[caso];
        // Created before the load, so that any message the loader raises is recorded here and can
        // be checked.
        MensajesGuionados msg;
        QComboBox l;
        // Stale content and a chosen item must go.
        l.addItem(QStringLiteral("VIEJO"), QStringLiteral("X"));
        l.setCurrentIndex(0);
        // The spy is attached after the old item has been chosen, so that choice is not counted.
        // The load then takes the current index from 0 to -1, and a count of 0 proves that the
        // loader does it without a signal. Forms that react to the index would otherwise run their
        // handlers in the middle of a fill.
        QSignalSpy cambios(&l, &QComboBox::currentIndexChanged);
        QVERIFY(c.cargar(&l));
        QStringList vistos = items(l);
        QStringList esperado = c.esperado;
        // Both sides are sorted when the case promises no order, which turns the comparison into
        // one of contents; duplicates still count. The expected list stays sorted from here on, so
        // after the second fill only the new reading needs sorting.
        if (!c.enOrden) {
            std::sort(vistos.begin(), vistos.end());
            std::sort(esperado.begin(), esperado.end());
        }
        QCOMPARE(vistos, esperado);
        // A plain fill leaves nothing chosen. Qt selects the first item by itself when items are
        // added to an empty list that is not editable, so the loader has to set the index back to
        // -1.
        QCOMPARE(l.currentIndex(), -1);
        QCOMPARE(cambios.count(), 0);
        // This also covers the cases that expect an empty list: finding no rows is a normal result
        // and must not be reported as an error.
        QVERIFY(msg.vistos().isEmpty());
        // A second fill gives the same list: names and codes stay together.
        QVERIFY(c.cargar(&l));
        QStringList otra = items(l);
        if (!c.enOrden)
            std::sort(otra.begin(), otra.end());
        QCOMPARE(otra, esperado);
    }

    // The numbers of a schedule go to both lists, both emptied first.
    void numerosConEsquemaEnDosListas_data() { VK_DATOS_MOTORES(); }
    // The optional second list receives the same numbers as the first. Filling twice shows that
    // both are emptied each time: without that, the first list would hold 4 items and not 2, and
    // the second would still start with the "9" put there by hand.
    void numerosConEsquemaEnDosListas()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QComboBox a, b;
        b.addItem(QStringLiteral("9"));
        QVERIFY(CargarNumerosAplicacionConEsquema(QStringLiteral("POL"), QStringLiteral("D"), &a, &b));
        QVERIFY(CargarNumerosAplicacionConEsquema(QStringLiteral("POL"), QStringLiteral("D"), &a, &b));
        QCOMPARE(items(b), items(a));
        QCOMPARE(a.count(), 2);
        // The companion of the age-group list is emptied and left empty.
        QComboBox grupos, companera;
        // The companion starts with one item, because an empty one would look right even if the
        // loader never touched it.
        companera.addItem(QStringLiteral("X"));
        QVERIFY(CargarGruposEdad(&grupos, QStringLiteral("POL"), &companera));
        QCOMPARE(companera.count(), 0);
    }

    // The insurer flag is raised when the regime has insurers, and never lowered.
    void epsMarcadaRegimen_data() { VK_DATOS_MOTORES(); }
    // The steps must stay in this order. Regime 5 finds 0 insurers and leaves the flag down,
    // regime 1 finds 1 and raises it, and regime 5 again finds 0 but the flag stays up. Code that
    // relies on the flag for one particular load therefore has to lower it beforehand.
    void epsMarcadaRegimen()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QComboBox l;
        QCOMPARE(CargarEPS_SegunRegimen(QStringLiteral("057"), QStringLiteral("5"), &l), 0);
        QVERIFY(!gEpsMarcadaRegimen);
        QCOMPARE(CargarEPS_SegunRegimen(QStringLiteral("057"), QStringLiteral("1"), &l), 1);
        QVERIFY(gEpsMarcadaRegimen);
        QCOMPARE(CargarEPS_SegunRegimen(QStringLiteral("057"), QStringLiteral("5"), &l), 0);
        QVERIFY(gEpsMarcadaRegimen);
        // The last load found nothing, yet the insurer listed for regime 1 must be gone: a result
        // of 0 empties the list too.
        QCOMPARE(l.count(), 0);

        // The check looks at country, insurer and regime together. EPS001 belongs to regime 2, so
        // regime 1 gives false although that regime does have an insurer, as the count of 1 above
        // shows.
        QVERIFY(EpsMarcadaConRegimen(QStringLiteral("057"), QStringLiteral("EPS001"), QStringLiteral("2")));
        QVERIFY(!EpsMarcadaConRegimen(QStringLiteral("057"), QStringLiteral("EPS001"), QStringLiteral("1")));
        QVERIFY(!EpsMarcadaConRegimen(QStringLiteral("057"), QStringLiteral("EPS'001"), QStringLiteral("2")));
    }

    void cargaDatos_data() { VK_DATOS_MOTORES(); }
    void cargaDatos()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        // Reads one column of the rows into a list so that results compare with plain text. A
        // refused load, which has no value, becomes an empty list; the comparisons that use this
        // helper expect at least one entry, so a refusal still fails them. In the skipped-pair
        // check, the empty second pair switches off the third, strCodDepto = "08", and both "05"
        // and "08" come back.
        auto codigos = [](const std::optional<Filas>& f, QStringView col) {
            QStringList r;
            if (f)
                for (const Fila& x : *f)
                    r.append(x.texto(col));
            return r;
        };
        // Whole table, ordered.
        QCOMPARE(codigos(CargaDatos(QStringLiteral("tblDeptos"), {}, {}, {}, {}, {}, {}, QStringLiteral("strNomDepto")),
                         u"strNomDepto"),
                 (QStringList{"ANTIOQUIA", "D'ATLANTICO", "ESTADO EXTRANJERO"}));
        // Two pairs.
        QCOMPARE(codigos(CargaDatos(QStringLiteral("tblDeptos"), QStringLiteral("strCodPais"), QStringLiteral("057"),
                                    QStringLiteral("strNomDepto"), QStringLiteral("D'ATLANTICO")),
                         u"strCodDepto"),
                 QStringList{"08"});
        // A later pair applies only when the one before it did.
        QCOMPARE(codigos(CargaDatos(QStringLiteral("tblDeptos"), QStringLiteral("strCodPais"), QStringLiteral("057"),
                                    QString(), QString(), QStringLiteral("strCodDepto"), QStringLiteral("08"),
                                    QStringLiteral("strCodDepto")),
                         u"strCodDepto"),
                 (QStringList{"05", "08"}));
        // A numeric column compares as a number even when the value comes as text.
        QCOMPARE(codigos(CargaDatos(QStringLiteral("tblEsquemasVac"), QStringLiteral("strCodVacuna"),
                                    QStringLiteral("POL"), QStringLiteral("intValorApli"), QStringLiteral("2")),
                         u"strCodTipoApli"),
                 QStringList{"D"});
        QCOMPARE(CargaDatos(QStringLiteral("tblDeptos"), QStringLiteral("strCodPais"), QStringLiteral("999"))->size(), 0);
        // gSQL holds the text of the last statement, so it has to be read straight after the load
        // it belongs to. The value "999" appears in it as a placeholder, which shows that values
        // are bound and not written into the SQL.
        QCOMPARE(gSQL, QStringLiteral("SELECT * FROM tblDeptos WHERE strCodPais = ?"));
    }

    // Names the schema does not know never reach the database.
    void nombresDesconocidos_data()
    {
        // The number in "caso" selects a branch of the switch in the test below, so the two must
        // be kept in step. "ubicacion" is the place named in the error message, and it has to
        // match the loader that the branch calls.
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("ubicacion");
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "tabla de CargarCombo") << motor << 0 << QStringLiteral("ModGeneral(CargarCombo)");
            QTest::newRow(m + "columna de CargarCombo") << motor << 1 << QStringLiteral("ModGeneral(CargarCombo)");
            QTest::newRow(m + "inyeccion en CargarCombo") << motor << 2 << QStringLiteral("ModGeneral(CargarCombo)");
            QTest::newRow(m + "tabla de CargarComboWHERE")
                << motor << 3 << QStringLiteral("ModGeneral(CargarComboWHERE)");
            QTest::newRow(m + "columna de condicion")
                << motor << 4 << QStringLiteral("ModGeneral(CargarComboWHERE)");
            QTest::newRow(m + "sin condiciones") << motor << 5 << QStringLiteral("ModGeneral(CargarComboWHERE)");
            QTest::newRow(m + "tabla de CargaDatos") << motor << 6 << QStringLiteral("ModGeneral(CargaDatos)");
            QTest::newRow(m + "orden de CargaDatos") << motor << 7 << QStringLiteral("ModGeneral(CargaDatos)");
            QTest::newRow(m + "codigo de CargarPrestadoras")
                << motor << 8 << QStringLiteral("ModGeneral(CargarPrestadoras)");
        });
    }
    void nombresDesconocidos()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(int, caso);
        QFETCH(QString, ubicacion);
        MensajesGuionados msg;
        QComboBox l;
        // A list a failed load was meant to refill must not keep what it showed.
        if (caso != 6 && caso != 7)
            l.addItem(QStringLiteral("VIEJO"), QStringLiteral("X"));
        // Starting from true makes a row without a matching branch fail at the check below, where
        // starting from false would let it pass unnoticed.
        bool r = true;
        switch (caso) {
        case 0: r = CargarCombo("tblNoExiste", "strCod", "strNom", &l); break;
        // The name column carries a second statement. Only a known column name may go into the SQL
        // text, since names cannot be bound as values, and the count of tblPaises at the end shows
        // that the DROP did not run.
        case 1: r = CargarCombo("tblPaises", "strCodPais", "strNomPais; DROP TABLE tblPaises", &l); break;
        case 2: r = CargarCombo("tblPaises WHERE 1=1 --", "strCodPais", "strNomPais", &l); break;
        case 3: r = CargarComboWHERE("Paises", {{"strCodPais", "057"}}, "strNomDepto", "strCodDepto", &l); break;
        case 4: r = CargarComboWHERE("tblDeptos", {{"strCodPais = '057' OR 1", "x"}}, "strNomDepto", "strCodDepto", &l); break;
        // No conditions at all is an error with a message. This differs from a first condition
        // with an empty value, which succeeds with an empty list.
        case 5: r = CargarComboWHERE("tblDeptos", {}, "strNomDepto", "strCodDepto", &l); break;
        case 6: r = CargaDatos("tblPaises;").has_value(); break;
        // The order argument takes a bare column name. Even a harmless addition such as DESC makes
        // it a name the schema does not know, and the load is refused.
        case 7: r = CargaDatos("tblPaises", {}, {}, {}, {}, {}, {}, "strNomPais DESC").has_value(); break;
        case 8: r = CargarPrestadoras("057", "05", "001", &l, "strCodPrestador || 'x'"); break;
        }
        QVERIFY(!r);
        // Holds for the failing loads too: the item put in beforehand is removed. The two
        // CargaDatos rows use no list, so for them it simply stays empty.
        QCOMPARE(l.count(), 0);
        QCOMPARE(msg.vistos().size(), 1);
        // The newline right after the location makes the comparison exact: a longer location that
        // merely begins with the same text would not pass.
        QVERIFY2(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ") + ubicacion + u'\n'),
                 qPrintable(msg.ultimo()->texto));
        QVERIFY(gHuboError);
        // The table is still there.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPaises")).toInt(), 2);
    }

    // A list filled by condition asked again and again: each fill lists the rows of the
    // values given then, and names outside the schema are refused every time.
    void listaPorCondicionRepetida_data() { VK_DATOS_MOTORES(); }
    void listaPorCondicionRepetida()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        MensajesGuionados msg;
        QComboBox l;
        // The second round repeats the same requests after many different ones on the same table.
        // A loader that kept something from an earlier request, such as a prepared statement
        // chosen by too little of the request, would give a wrong list here even if the first
        // round passed.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (const auto& [zona, esperado] :
                 {std::pair<const char*, QStringList>{"U", {"ALTAMIRA|0003", "EL PRADO|0001"}},
                  {"R", {"LA VEREDA D'ARRIBA|0002"}}}) {
                QVERIFY(CargarComboWHERE("tblLocalidades",
                                         {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"},
                                          {"strCodTipolocal", zona}},
                                         "strNomLocali", "strCodLocali", &l));
                QCOMPARE(items(l), esperado);
            }
            // Lists of one table kept apart by their condition columns: how many, which,
            // and how the caller spells them; a later condition without a column is skipped.
            const Condiciones mpio{{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"}};
            // The three localities of the town in name order. The blank-column request below must
            // give this full list as well: if its "U" were applied, LA VEREDA D'ARRIBA would be
            // missing.
            const QStringList todas{"ALTAMIRA|0003", "EL PRADO|0001", "LA VEREDA D'ARRIBA|0002"};
            QVERIFY(CargarComboWHERE("tblLocalidades", mpio, "strNomLocali", "strCodLocali", &l));
            QCOMPARE(items(l), todas);
            QVERIFY(CargarComboWHERE("tblLocalidades", mpio + Condiciones{{"", "U"}}, "strNomLocali", "strCodLocali",
                                     &l));
            QCOMPARE(items(l), todas);
            QVERIFY(CargarComboWHERE("tblLocalidades", mpio + Condiciones{{"STRCODTIPOLOCAL", "R"}}, "strNomLocali",
                                     "strCodLocali", &l));
            QCOMPARE(items(l), QStringList{"LA VEREDA D'ARRIBA|0002"});
            // This request has the same number of conditions as the zone request before it and
            // differs in the fourth column. The number of conditions alone is therefore not enough
            // to tell two requests apart.
            QVERIFY(CargarComboWHERE("tblLocalidades", mpio + Condiciones{{"strCodLocali", "0001"}}, "strNomLocali",
                                     "strCodLocali", &l));
            QCOMPARE(items(l), QStringList{"EL PRADO|0001"});
            // With the name and code columns swapped, the order follows the column that is shown:
            // 0001, 0002, 0003, where the same rows by name began with 0003.
            QVERIFY(CargarComboWHERE("tblLocalidades", mpio, "strCodLocali", "strNomLocali", &l));
            QCOMPARE(items(l), (QStringList{"0001|EL PRADO", "0002|LA VEREDA D'ARRIBA", "0003|ALTAMIRA"}));
            QVERIFY(msg.vistos().isEmpty());
            QVERIFY(!CargarComboWHERE("tblDeptos", {{"strCodPais = '057' OR 1", "x"}}, "strNomDepto", "strCodDepto", &l));
            QCOMPARE(l.count(), 0);
            QCOMPARE(msg.vistos().size(), 1);
            QVERIFY(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModGeneral(CargarComboWHERE)")));
            // The messages are cleared because the next round again expects none before its
            // refused name, and exactly one after it.
            msg.limpiar();
        }
    }

    // Refilling a list with what it holds keeps its items only when they are exactly
    // what a fill builds; whatever was chosen, typed or changed on an item goes.
    void rellenoConLoMismo_data()
    {
        // "cambio" selects a branch of the switch in the test below. Value 0 has no branch: the
        // entry is merely chosen, or typed over when the list is editable, and the items stay
        // untouched.
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("cambio");
        porMotor([](const QByteArray& m, char motor) {
            for (const bool editable : {false, true}) {
                const QByteArray e = editable ? "editable " : "fija ";
                QTest::newRow(m + e + "elegida") << motor << editable << 0;
                QTest::newRow(m + e + "item deshabilitado") << motor << editable << 1;
                QTest::newRow(m + e + "item con color") << motor << editable << 2;
                QTest::newRow(m + e + "codigo cambiado") << motor << editable << 3;
                QTest::newRow(m + e + "fila nueva en la tabla") << motor << editable << 4;
                QTest::newRow(m + e + "nombre cambiado en la tabla") << motor << editable << 5;
            }
        });
    }
    void rellenoConLoMismo()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(bool, editable);
        QFETCH(int, cambio);
        MensajesGuionados msg;
        QComboBox l;
        l.setEditable(editable);
        const auto cargar = [&l] {
            return CargarComboWHERE("tblDeptos", {{"strCodPais", "057"}}, "strNomDepto", "strCodDepto", &l);
        };
        QVERIFY(cargar());
        QStringList esperado{"ANTIOQUIA|05", "D'ATLANTICO|08"};
        QCOMPARE(items(l), esperado);
        l.setCurrentIndex(1);
        if (editable)
            l.setEditText(QStringLiteral("ESCRITO"));
        // The default model of a combo box is a QStandardItemModel, which gives access to the
        // state of single items. The pointer is also used after the refill, so the checks below
        // rely on the loader keeping the same model and changing only its contents.
        auto* modelo = qobject_cast<QStandardItemModel*>(l.model());
        QVERIFY(modelo);
        switch (cambio) {
        case 1: modelo->item(0)->setEnabled(false); break;
        case 2: modelo->item(0)->setForeground(Qt::red); break;
        // The name stays the same and the code becomes "99". A loader that compared only the
        // visible names would take the list as unchanged and keep the wrong code.
        case 3: l.setItemData(0, QStringLiteral("99")); break;
        case 4:
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblDeptos (strCodPais, strCodDepto, strNomDepto, "
                                                      "strCodRegion) VALUES ('057', '11', 'BOGOTA', '01')")));
            // BOGOTA falls between ANTIOQUIA and D'ATLANTICO by name, hence position 1 and not the
            // end of the list.
            esperado.insert(1, QStringLiteral("BOGOTA|11"));
            break;
        case 5:
            QVERIFY(gConexion.ejecutar(
                QStringLiteral("UPDATE tblDeptos SET strNomDepto = 'ANTIOQUIA NUEVA' WHERE strCodDepto = '05'")));
            esperado[0] = QStringLiteral("ANTIOQUIA NUEVA|05");
            break;
        }
        // Attached after the preparation, because choosing entry 1 above sends a signal of its
        // own. From here on the refill must send none.
        QSignalSpy cambios(&l, &QComboBox::currentIndexChanged);
        QVERIFY(cargar());
        QCOMPARE(items(l), esperado);
        QCOMPARE(l.currentIndex(), -1);
        QCOMPARE(l.currentText(), QString());
        QCOMPARE(cambios.count(), 0);
        // Checks that nothing remains of a disabled or coloured item. An invalid QVariant for the
        // foreground means that no colour is set at all, which is different from one set back to
        // black.
        for (int i = 0; i < l.count(); ++i) {
            const QStandardItem* item = modelo->item(i);
            QVERIFY(item->isEnabled());
            QCOMPARE(item->data(Qt::ForegroundRole), QVariant());
        }
        QVERIFY(msg.vistos().isEmpty());
    }

    // A refill with the entries the list holds over whatever was chosen or typed ends as
    // a fresh fill would: the entry asked for chosen and shown (none: nothing chosen and
    // the line edit empty), with no signal.
    void rellenoSobreLoElegido_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("antes");       // entry chosen before the refill (-1: none)
        QTest::addColumn<QString>("escrito"); // text typed afterwards ("" none)
        QTest::addColumn<QString>("elegir");
        QTest::addColumn<int>("indice");
        porMotor([](const QByteArray& m, char motor) {
            for (const bool editable : {false, true}) {
                const QByteArray e = m + (editable ? "editable: " : "fija: ");
                // Adds one row under the engine and list-kind prefix. The arguments are the entry
                // chosen before, the text typed, the name asked for and the index expected
                // afterwards.
                auto fila = [&](const char* nombre, int antes, const char* escrito, const char* elegir, int indice) {
                    QTest::newRow(e + nombre) << motor << editable << antes << QString::fromUtf8(escrito)
                                              << QString::fromUtf8(elegir) << indice;
                };
                fila("la misma, mostrada", 1, "", "D'ATLANTICO", 1);
                fila("otra", 0, "", "D'ATLANTICO", 1);
                fila("ninguna sobre una", 1, "", "", -1);
                fila("ninguna sobre ninguna", -1, "", "", -1);
                fila("una sobre ninguna", -1, "", "ANTIOQUIA", 0);
                // Typed text is tried only on editable lists, since a fixed list has no line edit
                // to hold it. In the last row, the text typed already equals the name asked for
                // while the index is still -1, so a loader that looked only at the text would
                // leave nothing chosen; 0 is expected.
                if (editable) {
                    fila("la misma con texto escrito", 1, "ATL", "D'ATLANTICO", 1);
                    fila("ninguna con texto escrito", -1, "ATL", "", -1);
                    fila("escrito igual a la elegida", -1, "ANTIOQUIA", "ANTIOQUIA", 0);
                }
            }
        });
    }
    void rellenoSobreLoElegido()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(bool, editable);
        QFETCH(int, antes);
        QFETCH(QString, escrito);
        QFETCH(QString, elegir);
        QFETCH(int, indice);
        MensajesGuionados msg;
        QComboBox l;
        l.setEditable(editable);
        const auto cargar = [&l](const QString& nombre) {
            return CargarComboWHERE("tblDeptos", {{"strCodPais", "057"}}, "strNomDepto", "strCodDepto", &l, nombre);
        };
        QVERIFY(cargar(QString()));
        l.setCurrentIndex(antes);
        if (!escrito.isEmpty())
            l.setEditText(escrito);
        QSignalSpy cambios(&l, &QComboBox::currentIndexChanged);
        QVERIFY(cargar(elegir));
        QCOMPARE(items(l), (QStringList{"ANTIOQUIA|05", "D'ATLANTICO|08"}));
        QCOMPARE(l.currentIndex(), indice);
        QCOMPARE(l.currentText(), indice < 0 ? QString() : elegir);
        // lineEdit() is null on a list that is not editable, hence the condition. The text is
        // checked here as well as through currentText(), so that the field the user sees is
        // covered.
        if (editable)
            QCOMPARE(l.lineEdit()->text(), indice < 0 ? QString() : elegir);
        QCOMPARE(cambios.count(), 0);
        QVERIFY(msg.vistos().isEmpty());
    }

    // A fill given a name to choose leaves that entry chosen (text shown, no signal),
    // whether the list was built anew or kept; a name it lacks leaves none chosen.
    void llenarYElegir_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("elegir");
        QTest::addColumn<int>("indice");
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "existe") << motor << QStringLiteral("D'ATLANTICO") << 1;
            QTest::newRow(m + "no existe") << motor << QStringLiteral("CALDAS") << -1;
            QTest::newRow(m + "vacio") << motor << QString() << -1;
            // Choosing by name is case-sensitive: "d'atlantico" does not select D'ATLANTICO. Table
            // and column names are compared without regard to case, but this is data.
            QTest::newRow(m + "otra mayuscula") << motor << QStringLiteral("d'atlantico") << -1;
        });
    }
    void llenarYElegir()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(QString, elegir);
        QFETCH(int, indice);
        for (const bool editable : {false, true}) {
            QComboBox l;
            l.setEditable(editable);
            QSignalSpy cambios(&l, &QComboBox::currentIndexChanged);
            for (const int vez : {1, 2}) {
                // The first pass fills an empty list. The second starts from entry 0 of a full
                // one, an index that no row expects, so the result must come from the loader and
                // not from what was there before.
                l.setCurrentIndex(vez == 2 ? 0 : -1);
                // Moving to entry 0 may send a signal, which is dropped here so that the count
                // below covers the fill alone.
                cambios.clear();
                QVERIFY(CargarComboWHERE("tblDeptos", {{"strCodPais", "057"}}, "strNomDepto", "strCodDepto", &l,
                                         elegir));
                QCOMPARE(l.count(), 2);
                QCOMPARE(l.currentIndex(), indice);
                QCOMPARE(l.currentText(), indice < 0 ? QString() : elegir);
                QCOMPARE(cambios.count(), 0);
            }
            // The same list now takes another table's rows, and CargarCombo accepts a name to
            // choose as its last argument too.
            QVERIFY(CargarCombo("tblPaises", "strCodPais", "strNomPais", &l, QStringLiteral("COLOMBIA")));
            QCOMPARE(l.currentText(), QStringLiteral("COLOMBIA"));
        }
    }

    // A failing query is reported under the loader's own location.
    void falloDeConsulta_data() { VK_DATOS_MOTORES(); }
    void falloDeConsulta()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        MensajesGuionados msg;
        // The table is removed from the database, so here the query itself fails in the engine,
        // whereas nombresDesconocidos covers names refused before a query is sent. Both kinds of
        // failure carry the same opening text and the loader's location.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblSitiosXVia")));
        QComboBox l;
        QVERIFY(!CargarSitiosxVia(&l, QStringLiteral("01")));
        QVERIFY(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModGeneral(CargarSitiosxVia)\n")));
    }

    void colores_data() { VK_DATOS_MOTORES(); }
    void colores()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        // An empty colour table gives no value at all, not a set of default colours, so callers
        // have to handle that case.
        QVERIFY(!CargarColores().has_value());
        // 255 = red, 65280 = green, 16711680 = blue, 65535 = yellow (0x00BBGGRR).
        QVERIFY(fila("tblRiesgos_Colores", {"strColor_Ideal", "strColor_Util", "strColor_Riesgo", "strColor_Critico"},
                     {"65280", "65535", "33023", "255"}));
        const auto c = CargarColores();
        QVERIFY(c.has_value());
        QCOMPARE(c->ideal, QColor(0, 255, 0));
        QCOMPARE(c->util, QColor(255, 255, 0));
        // The red part is in the lowest byte. 33023 is 0x0080FF: red 0xFF = 255, green 0x80 = 128,
        // blue 0, which is an orange. Reading the bytes in the usual RGB order would swap red and
        // blue.
        QCOMPARE(c->riesgo, QColor(255, 128, 0));
        QCOMPARE(c->critico, QColor(255, 0, 0));
        QCOMPARE(colorDesdeNumero(16711680), QColor(0, 0, 255));
    }
};

// A combo box needs a QApplication, which this macro creates when the test is built with Qt
// Widgets. The .moc include after it is required because the class with Q_OBJECT is declared in a
// .cpp file.
QTEST_MAIN(TstListas)
#include "tst_listas.moc"
