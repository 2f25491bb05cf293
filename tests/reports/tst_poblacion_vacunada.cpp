// The up-to-date rule as a table of cases, and the vaccinated and unvaccinated
// lists of reports 17 and 16 built on one small registry, on both engines.
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "PoblacionVacunada.h"
#include "TablasTrabajo.h"
#include "TextoPdf.h"
#include "reportes/ControlReporte.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::ModReportes;
using namespace vk::prueba;

namespace {

// The defaults describe an entry without an interval whose age window is open from 0 days to 5
// years, so a case row spells out only what it tests. Interval and window units are letters here:
// D days, M months, A years.
EntradaEsquema entrada(const char* tipo, int numero, std::optional<int> intervalo = std::nullopt,
                       const char* unidad = "M", int ini = 0, const char* ui = "D", int fin = 5, const char* uf = "A")
{
    EntradaEsquema e;
    e.strCodTipoApli = QString::fromLatin1(tipo);
    e.intValorApli = numero;
    e.intIntervalo = intervalo;
    e.strMedida_Intervalo = QString::fromLatin1(unidad);
    e.intEdad_I = ini;
    e.strMedida_Edad_I = QString::fromLatin1(ui);
    e.intEdad_F = fin;
    e.strMedida_Edad_F = QString::fromLatin1(uf);
    return e;
}

// D1, D2 a month after D1 (from 2 to 11 months of age), D3 six months after D2.
QList<EntradaEsquema> esquemaBase()
{
    // D2's window closes at 11 months while D1 and D3 stay open to 5 years, so one schedule serves
    // the cases of a dose that is due but outside its age window.
    return {entrada("D", 1), entrada("D", 2, 1, "M", 2, "M", 11, "M"), entrada("D", 3, 6, "M", 0, "D", 5, "A")};
}

// One row of the rule's table. The rows use designated initialisers, which must follow the order
// of these fields, so reordering them breaks the rows. Fields left out keep the defaults: a person
// of 6 months, looked at on 2012/06/01.
struct CasoRegla {
    QList<EntradaEsquema> esquema;
    QList<DosisPersona> dosis;
    int edad = 6;
    // The person's age unit is a digit, unlike the letters of the schedule: the cases use "1" for
    // years, "2" for months and "3" for days.
    const char* unidad = "2";
    const char* hoy = "2012/06/01";
    bool alDia = false;
    // False only when the rule needed the last dose's date and could not read it; alDia is then
    // false as well, so both have to be compared.
    bool ok = true;
};

// The registry of the lists: persons of the group from 6 months to 2 years
// (A1, B2, C3, D4, G7, H8), an inactive one and one of 3 years.
bool registroListas()
{
    const QString vac = QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)");
    const QString esq = QStringLiteral(
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, "
        "intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The placeholders are, in order: document, first surname, first name, age, age unit, birth
    // date, locality, active, pregnant. Place codes down to the municipality are fixed, so all the
    // persons live in region 01, department 05.
    const QString per = QStringLiteral(
        "INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strApellido1, strApellido2, strNombre1, strSexo, "
        "intValorEdad, strUnidadMediEdad, dtmFecNac, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodLocali, strZona, strTelsUsu, strDirUsu, logUsrActivo, logEmbarazada) "
        "VALUES ('RC', ?, ?, 'PRUEBA', ?, 'F', ?, ?, ?, '057', '01', '05', '01', '001', ?, 'U', '5551234', "
        "'CALLE 1', ?, ?)");
    const QString dosis = QStringLiteral(
        "INSERT INTO tblHistoria_Vac (strCodTipoId, strNumDoc, strCodVacuna, strCodTipoApli, intValorApli, "
        "strFechaVacuna) VALUES ('RC', ?, ?, ?, ?, ?)");
    // A null variant: the schedule entries without an interval and the persons without a locality.
    const QVariant n;
    // The chain stops at the first insert that fails and returns false, which the tests check
    // before building. Two rows are odd on purpose: C3 has locality 0009, which comes out blank in
    // the list, and D4 has a birth date that is not in year/month/day form.
    return sql(vac, {"VAC1", "PENTAVALENTE"}) && sql(vac, {"VAC2", "OTRA"}) && sql(vac, {"VAC3", "SIN ESQUEMA"}) &&
           sql(esq, {"VAC1", "D", 1, n, " ", 0, "D", 5, "A"}) && sql(esq, {"VAC1", "D", 2, 2, "M", 2, "M", 5, "A"}) &&
           sql(esq, {"VAC1", "D", 3, 2, "M", 4, "M", 5, "A"}) && sql(esq, {"VAC1", "R", 1, 12, "M", 1, "A", 5, "A"}) &&
           sql(esq, {"VAC2", "D", 1, n, " ", 0, "D", 5, "A"}) && sql(esq, {"VAC2", "D", 11, 0, "D", 0, "D", 5, "A"}) &&
           sql(per, {"A1", "ALDANA", "ANA", 2, "1", "2010/05/17", "0001", true, false}) &&
           sql(per, {"B2", "BETANCUR", "BEA", 8, "2", "2011/10/01", "0002", true, false}) &&
           sql(per, {"C3", "CASTRO", "CELIA", 8, "2", "2011/10/01", "0009", true, false}) &&
           sql(per, {"D4", "DIAZ", "DORA", 2, "1", "10-05-2010", n, true, false}) &&
           sql(per, {"E5", "ESPITIA", "EVA", 1, "1", "2011/01/01", n, false, false}) &&
           sql(per, {"F6", "FLOREZ", "FE", 3, "1", "2009/01/01", n, true, false}) &&
           sql(per, {"G7", "GOMEZ", "GINA", 10, "2", "2011/08/01", n, true, false}) &&
           sql(per, {"H8", "HOYOS", "HILDA", 6, "2", "2011/12/01", n, true, false}) &&
           // A1: D1, D2, D3, the booster not yet due; B2: D1 and D3, the booster not yet due
           sql(dosis, {"A1", "VAC1", "D", 1, "2011/01/03"}) && sql(dosis, {"A1", "VAC1", "D", 2, "2011/03/03"}) &&
           sql(dosis, {"A1", "VAC1", "D", 3, "2011/10/03"}) && sql(dosis, {"B2", "VAC1", "D", 1, "2011/09/01"}) &&
           sql(dosis, {"B2", "VAC1", "D", 3, "2011/11/01"}) &&
           // C3: D2 overdue; E5 inactive; G7 doses of another vaccine; H8 D1 of VAC2
           sql(dosis, {"C3", "VAC1", "D", 1, "2011/10/01"}) && sql(dosis, {"E5", "VAC1", "D", 1, "2011/10/01"}) &&
           sql(dosis, {"G7", "VAC2", "D", 1, "2011/10/01"}) && sql(dosis, {"H8", "VAC2", "D", 1, "2012/01/02"});
}

// The request for list 16 or 17. Region and department stay unset, so the registry's persons are
// not narrowed by place. The user matters as much as the vaccine, because the list tables keep
// rows per user.
PeticionReporte peticionListas(int numero, const char* vacuna = "VAC1", const char* usuario = "ANA")
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.usuario = QString::fromLatin1(usuario);
    p.vacuna = QString::fromLatin1(vacuna);
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("PENTAVALENTE");
    p.nombres[QStringLiteral("cmbGrupoEdadXVac")] = QStringLiteral("6 MESES A 2 AÑOS");
    GrupoEdadElegido& g = p.grupoEdadXVac;
    g.codigo = QStringLiteral("G001");
    g.nombre = QStringLiteral("6 MESES A 2 AÑOS");
    // From 6 months to 2 years, with the digit units: H8 at 6 months and A1 at 2 years are the two
    // ends and both belong to the group; F6 at 3 years does not.
    g.edadIni = 6;
    g.unidadIni = QStringLiteral("2");
    g.edadFin = 2;
    g.unidadFin = QStringLiteral("1");
    g.sexo = QStringLiteral("A");
    g.embarazo = QStringLiteral("A");
    return p;
}

// A fixed day, so that what is due does not depend on when the test runs. From A1's D3 in October
// 2011 it is 8 months, short of the booster's 12; from C3's D1, also in October, it is 8 months,
// past D2's 2.
const QDate kHoy(2012, 6, 1);

// The rows of a list of a user, by document: the columns asked for, joined by "|".
QMap<QString, QString> filas(const char* tabla, const QString& columnas, const char* usuario = "ANA")
{
    QMap<QString, QString> m;
    bool ok = false;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT NUM_DOC, ") + columnas + QStringLiteral(" FROM ") +
                                                 QLatin1String(tabla) + QStringLiteral(" WHERE strGUI = ?"),
                                             {QString::fromLatin1(usuario)}, &ok)) {
        QStringList v;
        // Column 0 is the document, which becomes the key; the joined text starts at column 1.
        for (int i = 1; i < f.columnas(); ++i)
            v << f.texto(i);
        m.insert(f.texto(0), v.join(QLatin1Char('|')));
    }
    // A failed query puts in an ERROR entry, so the checks for an empty list fail instead of
    // taking the failure for a list without rows, and a comparison prints the engine's text.
    if (!ok)
        m.insert(QStringLiteral("ERROR"), Err().descripcion);
    return m;
}

// The date in APLICn belongs to the header in NOMAPLICn. Eight columns are read however short the
// schedule is, so unused ones show up as empty pieces between bars.
const QString kFechas = QStringLiteral("APLIC1, APLIC2, APLIC3, APLIC4, APLIC5, APLIC6, APLIC7, APLIC8");
const QString kEncabezados =
    QStringLiteral("NOMAPLIC1, NOMAPLIC2, NOMAPLIC3, NOMAPLIC4, NOMAPLIC5, NOMAPLIC6, NOMAPLIC7, NOMAPLIC8");

}  // namespace

// Needed for the case to travel through addColumn and QFETCH. The macro specialises a Qt template,
// so it stays outside the anonymous namespace even though the type lives inside it.
Q_DECLARE_METATYPE(CasoRegla)

class TstPoblacionVacunada : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    // The rows pin the rule down: take the last dose, find the entry that follows it in the
    // schedule, and call the person late when that entry's interval has passed and the age is
    // inside its window. Otherwise the person is up to date, except for a dose the schedule does
    // not have or a date that cannot be read.
    void regla_data()
    {
        QTest::addColumn<CasoRegla>("caso");
        // The CasoRegla parameter gives the braced list a type; streamed straight into newRow it
        // would have none.
        auto fila = [](const char* nombre, CasoRegla c) { QTest::newRow(nombre) << c; };
        const auto base = esquemaBase();
        // Nothing follows D3, so its date plays no part, however old it is.
        fila("la última entrada del esquema, fecha cualquiera",
             {.esquema = base, .dosis = {{"D", 3, "1990/01/01"}}, .alDia = true});
        // The date is unreadable but not needed, so ok stays true; compare the last row, where it
        // is needed.
        fila("la última entrada aunque la fecha no sea fecha", {.esquema = base, .dosis = {{"D", 3, "xx"}}, .alDia = true});
        // D9 has no place in the schedule, so no next entry can be found: not up to date, yet not
        // an error either.
        fila("una dosis fuera del esquema", {.esquema = base, .dosis = {{"D", 9, "2012/05/31"}}, .alDia = false});
        fila("esquema vacío", {.esquema = {}, .dosis = {{"D", 1, "2012/05/31"}}, .alDia = false});
        // Months are counted by calendar month and not by days: January to February is 1, which
        // meets D2's interval of 1. The age, 6 months, lies within 2 to 11 months.
        fila("31 de enero a 29 de febrero: D2 debida, edad en su ventana",
             {.esquema = base, .dosis = {{"D", 1, "2012/01/31"}}, .edad = 6, .hoy = "2012/02/29", .alDia = false});
        // Same dates, but at 1 year the person is past D2's limit of 11 months, so the missed dose
        // no longer counts against them.
        fila("debida pero fuera de la ventana de D2 (muy mayor)",
             {.esquema = base, .dosis = {{"D", 1, "2012/01/31"}}, .edad = 1, .unidad = "1", .hoy = "2012/02/29",
              .alDia = true});
        fila("debida pero fuera de la ventana de D2 (muy pequeño)",
             {.esquema = base, .dosis = {{"D", 1, "2012/01/31"}}, .edad = 20, .unidad = "3", .hoy = "2012/02/29",
              .alDia = true});
        // One day apart, and still one month, because only the month number changes.
        fila("31 de enero a 1 de febrero es un mes",
             {.esquema = base, .dosis = {{"D", 1, "2012/01/31"}}, .hoy = "2012/02/01", .alDia = false});
        // Thirty days apart within January count as 0 months, less than the interval of 1.
        fila("el mismo mes: aún no debida",
             {.esquema = base, .dosis = {{"D", 1, "2012/01/01"}}, .hoy = "2012/01/31", .alDia = true});
        // Years go by the year number in the same way: 2012 less 2011 is 1, after a single day.
        fila("31 de diciembre a 1 de enero es un año",
             {.esquema = {entrada("D", 1), entrada("D", 2, 1, "A", 0, "D", 5, "A")}, .dosis = {{"D", 1, "2011/12/31"}},
              .hoy = "2012/01/01", .alDia = false});
        // Days are exact: from 3 May to 1 June there are 29, one short of 30. The next row starts
        // on 2 May and reaches 30, which is already due.
        fila("días: uno menos que el intervalo",
             {.esquema = {entrada("D", 1), entrada("D", 2, 30, "D", 0, "D", 5, "A")}, .dosis = {{"D", 1, "2012/05/03"}},
              .alDia = true});
        fila("días: el intervalo justo", {.esquema = {entrada("D", 1), entrada("D", 2, 30, "D", 0, "D", 5, "A")},
                                          .dosis = {{"D", 1, "2012/05/02"}}, .alDia = false});
        // A unit that is not D, M or A counts as 0 elapsed, so even twelve years do not meet an
        // interval of 1.
        fila("otra unidad cuenta 0: intervalo 1 no cumplido",
             {.esquema = {entrada("D", 1), entrada("D", 2, 1, " ", 0, "D", 5, "A")}, .dosis = {{"D", 1, "2000/01/01"}},
              .alDia = true});
        // 0 days elapsed meets an interval of 0: the comparison includes equality.
        fila("intervalo 0 vence el mismo día",
             {.esquema = {entrada("D", 1), entrada("D", 2, 0, "D", 0, "D", 5, "A")}, .dosis = {{"D", 1, "2012/06/01"}},
              .alDia = false});
        // The elapsed days are negative here (-30), which does not meet even an interval of 0.
        fila("dosis fechada después de hoy: aún no debida",
             {.esquema = {entrada("D", 1), entrada("D", 2, 0, "D", 0, "D", 5, "A")}, .dosis = {{"D", 1, "2012/07/01"}},
              .alDia = true});
        // The last dose is chosen by type and number, not by date. From D1 in January, D2 is 5
        // months on and due. Had A1 been taken for being newer, its next entry D1 would be at 0
        // months of 1 and the result would turn to true.
        fila("A1 más reciente que D1: la última es D1",
             {.esquema = {entrada("A", 1), entrada("D", 1, 1, "M"), entrada("D", 2, 1, "M", 0, "D", 5, "A")},
              .dosis = {{"A", 1, "2012/06/01"}, {"D", 1, "2012/01/01"}}, .alDia = false});
        // Schedule and doses are both given out of order. By number the schedule is D2, D9, D10,
        // so D10 is the last dose and the last entry and nothing is left to fall due.
        fila("D10 va después de D9",
             {.esquema = {entrada("D", 10), entrada("D", 2), entrada("D", 9, 1, "M")},
              .dosis = {{"D", 10, "2012/01/01"}, {"D", 9, "2012/05/30"}}, .alDia = true});
        // D2 follows D1, so the date is needed, and month 13 cannot be read: ok turns false.
        fila("última dosis sin fecha válida", {.esquema = base, .dosis = {{"D", 1, "2012/13/45"}}, .alDia = false,
                                               .ok = false});
    }

    void regla()
    {
        QFETCH(CasoRegla, caso);
        QList<EntradaEsquema> esquema = caso.esquema;
        // The rule looks for the entry after the last dose, so the schedule has to be in order
        // before the call; the table holds rows that are not.
        ordenarEsquema(esquema);
        const DosisPersona* u = ultimaDosis(caso.dosis);
        // Guards the dereference below. Each row of the table gives at least one dose.
        QVERIFY(u);
        bool ok = false;
        const bool alDia = UltimaAplicacion_OK(esquema, *u, caso.edad, QString::fromLatin1(caso.unidad),
                                               QDate::fromString(QString::fromLatin1(caso.hoy), QStringLiteral("yyyy/MM/dd")),
                                               &ok);
        QCOMPARE(alDia, caso.alDia);
        QCOMPARE(ok, caso.ok);
    }

    void ordenYEncabezados()
    {
        // The order is additional doses, then doses, then boosters, and by number within each
        // type, so 10 comes after 9 and not before 2.
        QList<EntradaEsquema> e{entrada("R", 1), entrada("D", 10), entrada("A", 1), entrada("D", 9), entrada("D", 2)};
        ordenarEsquema(e);
        QStringList t;
        for (const EntradaEsquema& x : e)
            t << encabezadoAplicacion(x.strCodTipoApli, x.intValorApli);
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE(t, (QStringList{"ADICIONAL1", "DOSIS2", "DOSIS9", "DOSIS10", "REF.1"}));
        QCOMPARE(InvertirFecha(QStringLiteral("2011/01/03")), QStringLiteral("03/01/2011"));
        // Only a year/month/day text is turned round; any other form comes back as it was, which
        // is how D4's birth date reaches the list unchanged.
        QCOMPARE(InvertirFecha(QStringLiteral("10-05-2010")), QStringLiteral("10-05-2010"));
        QCOMPARE(InvertirFecha(QString()), QString());
    }

    // Both lists on one registry: who is in each, the headers, the dates under
    // their own headers, the dates turned, the persons left out.
    void listas_data() { VK_DATOS_MOTORES(); }
    void listas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroListas());
        MensajesGuionados mensajes;
        QCOMPARE(Poblacion_Vacunada(peticionListas(17), kHoy), ResultadoConstructor::Exito);
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16), kHoy), ResultadoConstructor::Exito);
        // Success also means silence: neither build may have reported anything.
        QCOMPARE(mensajes.textos(), QStringList());

        const QString persona = QStringLiteral("FECHA_NAC, EDAD, UNI_EDAD, LOCALI, TELEFONO, ") + kFechas;
        // B2 has no D2, and its D3 date still sits in the third column: dates are placed by
        // schedule entry, not one after another. E5, inactive, and F6, too old, are in neither
        // list.
        QCOMPARE(filas("tmp_PobVacunada", persona),
                 (QMap<QString, QString>{
                     {"A1", "17/05/2010|2|1|EL POBLADO|5551234|03/01/2011|03/03/2011|03/10/2011|||||"},
                     {"B2", "01/10/2011|8|2|SANTA ELENA|5551234|01/09/2011||01/11/2011|||||"}}));
        // G7 and H8 have doses, but of VAC2, so for VAC1 their date columns are blank and they
        // count as unvaccinated.
        QCOMPARE(filas("rpt_PobSinVacunar", persona),
                 (QMap<QString, QString>{{"C3", "01/10/2011|8|2||5551234|01/10/2011|||||||"},
                                         {"D4", "10-05-2010|2|1||5551234||||||||"},
                                         {"G7", "01/08/2011|10|2||5551234||||||||"},
                                         {"H8", "01/12/2011|6|2||5551234||||||||"}}));
        for (const char* t : {"tmp_PobVacunada", "rpt_PobSinVacunar"})
            for (const QString& h : filas(t, kEncabezados))
                QCOMPARE(h, QStringLiteral("DOSIS1|DOSIS2|DOSIS3|REF.1||||"));

        // D1 and D11: a D1 date goes under DOSIS1 only
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16, "VAC2"), kHoy), ResultadoConstructor::Exito);
        // Sixteen columns, headers first: after DOSIS1 and DOSIS11 come six blank headers, then
        // the eight dates. H8 is listed because D11 has an interval of 0 days and is due since D1.
        const auto v2 = filas("rpt_PobSinVacunar", kEncabezados + QStringLiteral(", ") + kFechas);
        QCOMPARE(v2.value("H8"), QStringLiteral("DOSIS1|DOSIS11|||||||02/01/2012|||||||"));
        QCOMPARE(v2.value("G7"), QStringLiteral("DOSIS1|DOSIS11|||||||01/10/2011|||||||"));

        // a vaccine without schedule: no headers, everybody unvaccinated
        QCOMPARE(Poblacion_Vacunada(peticionListas(17, "VAC3"), kHoy), ResultadoConstructor::Exito);
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16, "VAC3"), kHoy), ResultadoConstructor::Exito);
        QVERIFY(filas("tmp_PobVacunada", kFechas).isEmpty());
        const auto v3 = filas("rpt_PobSinVacunar", kEncabezados + QStringLiteral(", ") + kFechas);
        QCOMPARE(v3.keys(), (QStringList{"A1", "B2", "C3", "D4", "G7", "H8"}));
        // Sixteen empty columns joined give fifteen bars: no headers and no dates, even though A1
        // has doses of VAC1.
        QCOMPARE(v3.value("A1"), QString(15, QLatin1Char('|')));

        // an empty population is an empty list, not an error
        PeticionReporte nadie = peticionListas(16);
        // No person of the registry lives in region 02, department 08. The rows left by the build
        // before must go too, or the list would not be empty.
        nadie.depto = QStringLiteral("08");
        nadie.region = QStringLiteral("02");
        QCOMPARE(Poblacion_SinVacunar(nadie, kHoy), ResultadoConstructor::Exito);
        QVERIFY(filas("rpt_PobSinVacunar", kFechas).isEmpty());
        QCOMPARE(mensajes.textos(), QStringList());
    }

    // Two users: each run replaces only its own user's rows.
    void usuarios_data() { VK_DATOS_MOTORES(); }
    void usuarios()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroListas());
        MensajesGuionados mensajes;
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16), kHoy), ResultadoConstructor::Exito);
        const auto deAna = filas("rpt_PobSinVacunar", kFechas);
        // C3, D4, G7 and H8, as in the VAC1 list above.
        QCOMPARE(deAna.size(), 4);
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16, "VAC2", "BETO"), kHoy), ResultadoConstructor::Exito);
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16, "VAC2", "BETO"), kHoy), ResultadoConstructor::Exito);
        QCOMPARE(filas("rpt_PobSinVacunar", kFechas), deAna);
        // For VAC2 all six are listed: A1, B2, C3 and D4 have no dose of it, and G7 and H8 lack
        // D11.
        QCOMPARE(filas("rpt_PobSinVacunar", kFechas, "BETO").size(), 6);

        // each report reads its user's rows only
        for (const char* usuario : {"ANA", "BETO"}) {
            // Both requests name VAC1, yet BETO's rows were built for VAC2. The report prints the
            // stored rows of its user, so what tells the two apart is the user given to the
            // control.
            PeticionReporte p = peticionListas(16, "VAC1", usuario);
            ControlReporte c;
            QVERIFY(ajustarReporte(p, c));
            c.fijarCadenaConexion(gConexion.cadenaConexion());
            c.fijarUsuario(p.usuario);
            bool ok = false;
            const QString t = c.texto(&ok);
            QVERIFY2(ok, qPrintable(Err().descripcion));
            QVERIFY(t.contains(QLatin1String("DIAZ")));
            // ALDANA is up to date for VAC1 and so missing from ANA's list, but has no VAC2 dose
            // and appears in BETO's. DIAZ, without any dose, is in both.
            QCOMPARE(t.contains(QLatin1String("ALDANA")), QByteArray(usuario) == "BETO");
        }
    }

    // A failed read ends the build with its message and no list rows; the
    // launcher then refuses the report.
    void fallo_data() { VK_DATOS_MOTORES(); }
    void fallo()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroListas());
        MensajesGuionados mensajes;
        // A good build first, so that there are two rows which the failed build must not leave
        // behind.
        QCOMPARE(Poblacion_Vacunada(peticionListas(17), kHoy), ResultadoConstructor::Exito);
        QCOMPARE(filas("tmp_PobVacunada", kFechas).size(), 2);
        // the history hidden by a table of this connection without its columns
        QVERIFY(sql(QStringLiteral("CREATE TEMPORARY TABLE tblHistoria_Vac (x INTEGER)")));
        // From here the temporary table answers for the history on this connection, and the
        // builder's read fails for want of its columns.
        ControlReporte control;
        QCOMPARE(lanzarReporte(peticionListas(17), control, nullptr).desenlace, Desenlace::FalloBuilder);
        // One message from the builder, naming the read that failed, and then one from the
        // launcher, which gives up on the report.
        QCOMPARE(mensajes.textos().size(), 2);
        QVERIFY2(mensajes.textos().first().startsWith(QLatin1String("Ha ocurrido un Error en ModReportes(Traer_UsrsAlgunaDosis)")),
                 qPrintable(mensajes.textos().join('\n')));
        QCOMPARE(mensajes.textos().last(), QStringLiteral("No es posible generar el reporte"));
        QVERIFY(filas("tmp_PobVacunada", kFechas).isEmpty());
        // The real history must be visible again before the UPDATE that follows, which would
        // otherwise go to the temporary table.
        QVERIFY(sql(QStringLiteral("DROP TABLE ") + tablaPrivada(QStringLiteral("tblHistoria_Vac"))));

        // a last dose whose date is not a date
        QVERIFY(sql(QStringLiteral("UPDATE tblHistoria_Vac SET strFechaVacuna = 'ayer' WHERE strNumDoc = 'C3'")));
        // Drops the two messages of the first part, so that the count below is of this build
        // alone.
        mensajes.limpiar();
        QCOMPARE(Poblacion_SinVacunar(peticionListas(16), kHoy), ResultadoConstructor::FalloInformado);
        QCOMPARE(mensajes.vistos().size(), 1);
        // One unreadable date spoils the whole build: D4, G7 and H8 are not listed either, though
        // their own data is fine.
        QVERIFY(filas("rpt_PobSinVacunar", kFechas).isEmpty());
    }

    // The statements a build sends do not grow with the population.
    void sentencias_data() { VK_DATOS_MOTORES(); }
    void sentencias()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroListas());
        MensajesGuionados mensajes;
        // Adds the persons numbered from desde up to but not including hasta, so consecutive calls
        // can share a bound without repeating a document.
        auto personas = [](int desde, int hasta) {
            QList<QVariantList> p, d;
            for (int i = desde; i < hasta; ++i) {
                const QString doc = QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
                p.append({"RC", doc, "NUEVO", "N", "F", 9, "2", "057", "01", "05", "01", "001", "U", true});
                d.append({"RC", doc, "VAC1", "D", 1, "2012/01/01"});
                // Everybody has D1 in January, which alone leaves D2 overdue by June. The odd ones
                // also have D2 in May, and D3 needs 2 months where only 1 has passed, so just the
                // odd half is up to date.
                if (i % 2)
                    d.append({"RC", doc, "VAC1", "D", 2, "2012/05/01"});
            }
            return gConexion.insertarFilas(QStringLiteral("tblUsuarios"),
                                           {"strCodTipoId", "strNumDoc", "strApellido1", "strNombre1", "strSexo",
                                            "intValorEdad", "strUnidadMediEdad", "strCodPais", "strCodRegion",
                                            "strCodDepto", "strCodSubReg", "strCodMpio", "strZona", "logUsrActivo"},
                                           p) &&
                   gConexion.insertarFilas(QStringLiteral("tblHistoria_Vac"),
                                           {"strCodTipoId", "strNumDoc", "strCodVacuna", "strCodTipoApli",
                                            "intValorApli", "strFechaVacuna"},
                                           d);
        };
        QVERIFY(personas(0, 10));
        QCOMPARE(Poblacion_Vacunada(peticionListas(17), kHoy), ResultadoConstructor::Exito);
        // Read before the next build, as the count is that of the latest list.
        const int pocas = sentenciasUltimaLista();
        // A1 and B2 plus the odd numbers below 10. After the second batch it is the same two plus
        // the 500 odd numbers below 1000.
        QCOMPARE(filas("tmp_PobVacunada", kFechas).size(), 2 + 5);
        QVERIFY(personas(10, 1000));
        QCOMPARE(Poblacion_Vacunada(peticionListas(17), kHoy), ResultadoConstructor::Exito);
        QCOMPARE(filas("tmp_PobVacunada", kFechas).size(), 2 + 500);
        // Equal counts for 7 and 502 listed persons: a query per person, or inserts that grow with
        // the rows, would show here.
        QCOMPARE(sentenciasUltimaLista(), pocas);
    }

    // The printed lists: names, headers and dates.
    void impreso_data() { VK_DATOS_MOTORES(); }
    void impreso()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroListas());
        MensajesGuionados mensajes;
        QTemporaryDir dir;
        for (const int numero : {16, 17}) {
            const PeticionReporte p = peticionListas(numero);
            // The control only prints what is stored, so each list is built before its report is
            // written.
            QCOMPARE((numero == 16 ? Poblacion_SinVacunar(p, kHoy) : Poblacion_Vacunada(p, kHoy)),
                     ResultadoConstructor::Exito);
            ControlReporte c;
            QVERIFY(ajustarReporte(p, c));
            c.fijarCadenaConexion(gConexion.cadenaConexion());
            c.fijarUsuario(p.usuario);
            const QString ruta = dir.filePath(QStringLiteral("lista%1.pdf").arg(numero));
            QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
            const QList<PaginaPdf> pdf = leerPdf(ruta);
            QVERIFY(!pdf.isEmpty());
            // Only the first page is searched; the registry is small enough for the expected names
            // to be there.
            const QString todo = pdf[0].todo();
            QStringList esperados{"DOSIS1", "DOSIS2", "DOSIS3", "REF.1", "PENTAVALENTE", "6 MESES A 2 AÑOS"};
            if (numero == 16)
                esperados << "CASTRO" << "DIAZ" << "01/10/2011";
            else
                esperados << "ALDANA" << "BETANCUR" << "17/05/2010" << "03/01/2011" << "POBLADO";
            for (const QString& s : esperados)
                QVERIFY2(todo.contains(s), qPrintable(s + QStringLiteral(" no está en ") + todo));
            // ESPITIA is the inactive person and must be on neither printed list, despite having a
            // dose of VAC1.
            QCOMPARE(todo.contains(QLatin1String("ESPITIA")), false);
        }
    }
};

// Writing the reports needs fonts and painting, so this test runs with a full application object
// rather than the guiless main.
QTEST_MAIN(TstPoblacionVacunada)
#include "tst_poblacion_vacunada.moc"
