// The report launcher: the checks of a request with their messages and focus, the
// dispatch to a registered builder (and what an unregistered or failing one
// says), the paper question, and the empty control each request starts from.
#include "AjustesReportes.h"
#include "ConsultaReporte.h"
#include "Esquema.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "PoblacionVacunada.h"
#include "reportes/ControlReporte.h"
#include "reportes/VentanaReporte.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <functional>
#include <optional>

using namespace vk;
using namespace vk::prueba;

namespace {

// A request of that number with a country chosen.
PeticionReporte peticion(int numero)
{
    // The country is set twice, as a code and as the text shown in its control, because a request
    // carries both. Cases that want it missing clear pais and nombres together.
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.usuario = QStringLiteral("ANA");
    return p;
}

// Gives each named list the placeholder text X while the code fields stay empty. That is enough
// for the checks, which accept a list once it shows a text: with cmbDepto shown, request 19 stops
// at the municipality instead.
void mostrar(PeticionReporte& p, const QStringList& listas)
{
    for (const QString& l : listas)
        p.nombres[l] = QStringLiteral("X");
}

// Cuts both dates by position, so they must be zero-padded yyyy/mm/dd: "2013/02/01" gives "2013",
// "02" and "01". It overwrites the six parts, so a case that wants one of them empty has to clear
// it after this call.
void fechas(PeticionReporte& p, const QString& ini = QStringLiteral("2013/01/01"),
            const QString& fin = QStringLiteral("2013/12/31"))
{
    p.anoIni = ini.mid(0, 4);
    p.mesIni = ini.mid(5, 2);
    p.diaIni = ini.mid(8, 2);
    p.anoFin = fin.mid(0, 4);
    p.mesFin = fin.mid(5, 2);
    p.diaFin = fin.mid(8, 2);
}

// The month period of the summaries, kept in other fields than the day period of fechas(). The
// texts are yyyy/mm, so "2013/06" gives "2013" and "06"; here too a part is cleared after the
// call, not before.
void resumen(PeticionReporte& p, const QString& desde, const QString& hasta)
{
    p.anoRes = desde.left(4);
    p.mesRes = desde.mid(5, 2);
    p.anoResHasta = hasta.left(4);
    p.mesResHasta = hasta.mid(5, 2);
}

// A registry on which the builders that fill shared tables leave rows: a vaccine
// of two doses linked to the group "6 MESES A 2 AÑOS", two persons of one year in
// MEDELLIN (one with both doses, one with none), doses applied and typed
// movements of biologicals and syringes in 2013.
bool registroDeReportes()
{
    // The five markers are the dose number, the interval with its measure and the starting age
    // with its measure. The final age is the same for both doses.
    const QString esq = QStringLiteral(
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, "
        "intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES ('VAC1', 'D', ?, ?, ?, ?, ?, 5, 'A')");
    // The markers are the document, the surname and the first name; the birth date 2012/01/15 is
    // shared. The doses inserted below for A1 on 2012/07/15 and 2012/09/15 therefore fall at six
    // and eight months, inside the group of 6 months to 2 years.
    const QString per = QStringLiteral(
        "INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strApellido1, strNombre1, strSexo, intValorEdad, "
        "strUnidadMediEdad, dtmFecNac, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
        "strZona, strTelsUsu, strDirUsu, logUsrActivo, logEmbarazada) VALUES ('RC', ?, ?, ?, 'F', 1, '1', "
        "'2012/01/15', '057', '01', '05', '01', '001', '0001', 'U', '5551234', 'CALLE 1', TRUE, FALSE)");
    const QString dosis = QStringLiteral("INSERT INTO tblHistoria_Vac (strCodTipoId, strNumDoc, strCodVacuna, "
                                         "strCodTipoApli, intValorApli, strFechaVacuna) VALUES ('RC', ?, 'VAC1', 'D', ?, ?)");
    // Takes the dose number and the total applied: 7 first doses and 4 second ones, in February
    // 2013. That month lies inside the period 2013/01 to 2013/06 that peticionCompleta() asks for,
    // so moving either one can leave the summary reports with no rows.
    const QString aplicadas = QStringLiteral(
        "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, strCodRegion_Usrs, "
        "strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, "
        "lngTotAplicadas, logAutomatico, strCodEtnia, strCodGrupoPob, strSector) VALUES ('057', '01', '05', '01', "
        "'001', '050010000001', 'EPS001', 'S', 2013, 2, '057', '01', '05', '01', '001', 'VAC1', 'D', ?, 'G001', ?, "
        "FALSE, 0, 0, 'O')");
    // One statement for two tables: %1 is the table and %2 the ending of its column names, so
    // "Biol" turns strCod%2 into strCodBiol. The quantities agree with each other: 10 before, plus
    // 5 in, minus 3 applied, leaves 12. The row is typed, not automatic.
    const QString movimiento = QStringLiteral(
        "INSERT INTO %1 (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, "
        "intAñoRes%2, intMesRes%2, strCod%2, strTipo%2, lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, "
        "lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) VALUES ('057', '01', '05', '01', '001', "
        "'050010000001', 2013, 2, ?, 'O', 10, 5, 0, 3, 0, 12, FALSE, TRUE)");
    // A null value, bound as the interval of the first dose, which has no earlier dose to count
    // from.
    const QVariant n;
    // The inserts run left to right and stop at the first that fails, so the result is false if
    // one row is missing. The callers run mundoReportes() first and check this result, since a
    // half-filled registry would make later failures hard to read.
    return sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC1', 'PENTAVALENTE')")) &&
           sql(esq, {1, n, " ", 0, "D"}) && sql(esq, {2, 2, "M", 2, "M"}) &&
           sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) "
                              "VALUES ('VAC1', 'G001', TRUE, TRUE)")) &&
           sql(per, {"A1", "ALDANA", "ANA"}) && sql(per, {"B2", "BETANCUR", "BEA"}) &&
           sql(dosis, {"A1", 1, "2012/07/15"}) && sql(dosis, {"A1", 2, "2012/09/15"}) &&
           sql(aplicadas, {1, 7}) && sql(aplicadas, {2, 4}) &&
           sql(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'PENTAVALENTE')")) &&
           sql(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES "
                              "('J1', 'JERINGA 1 ML', 'J')")) &&
           sql(movimiento.arg(QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("Biol")), {"B1"}) &&
           sql(movimiento.arg(QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("Jer")), {"J1"});
}

// A request of that number that every check lets through, on the registry above:
// the department, the vaccine and its group, the first half of 2013, March for the
// missing summaries, the typed summaries (no closing needed), the data forms.
PeticionReporte peticionCompleta(int numero)
{
    // One request serves the whole list of registered reports, so it fills more than a single
    // report needs. A new check that wants another field must get it here, or
    // filasDeTrabajoDeCadaReporte() will see that report refused.
    PeticionReporte p = peticion(numero);
    p.region = QStringLiteral("01");
    p.depto = QStringLiteral("05");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    // The limits follow the name "6 MESES A 2 AÑOS": 6 with unit "2" is six months and 2 with unit
    // "1" is two years. The persons of the registry carry age 1 with unit '1', one year, and so
    // belong to the group.
    GrupoEdadElegido g;
    g.codigo = QStringLiteral("G001");
    g.nombre = QStringLiteral("6 MESES A 2 AÑOS");
    g.edadIni = 6;
    g.unidadIni = QStringLiteral("2");
    g.edadFin = 2;
    g.unidadFin = QStringLiteral("1");
    g.sexo = QStringLiteral("A");
    g.embarazo = QStringLiteral("A");
    // Different reports read the group, the vaccine and the map choices from different fields, so
    // the same choice is copied into each of them, and below into the text of each control.
    p.grupoEdad = p.grupoEdadXVac = g;
    p.vacuna = p.mapaVacuna = QStringLiteral("VAC1");
    p.mapaGrupoEdad = p.grupoEdadProg = QStringLiteral("G001");
    p.tipoAplic = QStringLiteral("D");
    p.numAplic = QStringLiteral("1");
    p.vacunasSel = QStringList{QStringLiteral("PENTAVALENTE")};
    p.biol = QStringLiteral("B1");
    // The texts have to agree with the codes set above: PENTAVALENTE is the name the registry
    // gives both to VAC1 and to B1.
    for (const char* l : {"cmbVac", "cmbVac_Mapa", "cmbBiol"})
        p.nombres[QString::fromLatin1(l)] = QStringLiteral("PENTAVALENTE");
    for (const char* l : {"cmbGrupoEdadXVac", "cmbGrupoEdad_Ter", "cmbGEdad_Mapa", "cmbGEdadProg"})
        p.nombres[QString::fromLatin1(l)] = g.nombre;
    p.nombres[QStringLiteral("cmbTipoAplic")] = QStringLiteral("DOSIS");
    p.nombres[QStringLiteral("cmbNumAplic")] = QStringLiteral("1");
    // Both kinds of period are filled, months for the summaries and days for the lists, because
    // the reports differ in which one they check.
    resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/06"));
    fechas(p);
    p.anoProg = QStringLiteral("2013");
    p.mes = QStringLiteral("3");
    // The value 1 is the one the "43 Manual abierto" case of mesCerrado() lets through with an
    // open month, so reports 43 and 44 are not held back here by the closing check.
    p.tipoResumen = 1;
    p.formaEvalua = 0;
    p.formaRep = 0;
    // Zero is a choice, not an absence: the "88 cobertura" case leaves this field untouched and is
    // refused for lacking a coverage type. Dropping these assignments would get such reports
    // refused.
    p.cob = 0;
    p.cobRes = 0;
    return p;
}

// Every work table of the schema (the tables shared by the workstations whose
// rows carry a login) that holds rows of the user: "table n".
QStringList filasDelUsuario(const QString& usuario = QStringLiteral("ANA"))
{
    QStringList r;
    // The tables come from the schema itself, so a work table added there is looked at without a
    // change here.
    for (const Tabla& t : tablasEsquema()) {
        if (!t.esTrabajo())
            continue;
        // The table name is joined to the text because a name cannot be a bound value; the login
        // is bound. The query needs a strGUI column in each work table.
        const qint64 n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.nombre() +
                                               QStringLiteral(" WHERE strGUI = ?"),
                                           {usuario})
                             .toLongLong();
        // An entry reads like "rpt_Coberturas 3". One caller cuts it at the first space to get the
        // name back, so the name has to stay first.
        if (n > 0)
            r << QStringLiteral("%1 %2").arg(t.nombre()).arg(n);
    }
    return r;
}

// Answers every question with "Sí", but the paper question with "No" after
// looking at the tables, while the report's rows are there for it.
class MensajesQueMiran : public MensajesGuionados {
public:
    // Runs inside the call that shows the paper question, while lanzarReporte() is still at work;
    // what it captures by reference must outlive that call. It may be left empty.
    std::function<void()> alPreguntarPapel;
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo) override
    {
        // The question is recognised by its opening words, the same ones papel() compares in full.
        // If they change, the hook no longer runs and the question gets "Sí", which opens a
        // preview instead of declining it.
        const bool papel = texto.startsWith(QStringLiteral("¿Para generar el reporte en la impresora"));
        if (papel && alPreguntarPapel)
            alPreguntarPapel();
        // The answer is prepared just before the base class takes the box, and just for boxes that
        // offer a choice; a plain Aceptar box gets none.
        if (botones != Botones::Aceptar)
            responder(papel ? Respuesta::No : Respuesta::Si);
        return MensajesGuionados::mostrar(texto, icono, botones, titulo);
    }
};

// A person of a user (the second value) in a shared work table of the reports.
const QString kPersonaDeTrabajo = QStringLiteral(
    "INSERT INTO rpt_PobSinVacunar (NUM_DOC, TIPO_DOC, APELLIDO1, NOMBRE1, TELEFONO, DIRECCION, strGUI) "
    "VALUES (?, 'CC', 'ALDANA', 'ANA', '5551234', 'CALLE 1', ?)");

// Rows of each engine with and without a preview of the request's own.
void motoresConVista(const char* con, const char* sin)
{
    // Two engines, each with and without a preview, make four rows. The column names are part of
    // the contract with the tests: QFETCH finds "vista" by that name, so renaming it here breaks
    // them at run time, not when compiling.
    QTest::addColumn<char>("motor");
    QTest::addColumn<bool>("vista");
    // The engine's character opens the row name, which keeps the four names distinct and tells
    // from a failure's heading which engine it happened on.
    for (const char m : {kMotorEscritorio, kMotorServidor})
        for (const bool vista : {true, false})
            QTest::addRow("%c, %s", m, vista ? con : sin) << m << vista;
}

}  // namespace

// Lets QTest store a request in a data column and fetch it back. It has to stand outside the
// namespaces and before the first addColumn of this type.
Q_DECLARE_METATYPE(vk::PeticionReporte)

class TstLanzadorReportes : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the first test and cleanupTestCase() once after the last. The
    // tests between them run in the order they are declared, and some leave the registry of
    // builders changed, so moving one can alter what a later one finds.
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    // Each check: its message and the control it focuses; the first failing one wins.
    void comprobaciones_data()
    {
        // Each block below builds its request in its own scope and stops it at one chosen check.
        // The fields set up to that point are what the earlier checks need, so they also record
        // the order of the checks. An empty "foco" means that the refusal names no control.
        QTest::addColumn<PeticionReporte>("p");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        {
            // Two faults at once: 2013/02/01 comes a day after 2013/01/31, and the country is
            // missing. Just the first may be reported.
            PeticionReporte p = peticion(15);
            fechas(p, QStringLiteral("2013/02/01"), QStringLiteral("2013/01/31"));
            p.pais.clear();
            p.nombres.clear();
            // the period's order comes before the country, for any number
            QTest::newRow("orden del período") << p << "La fecha inicial debe ser menor o igual a la fecha final"
                                               << "txtDia_Ini";
        }
        {
            // No dates are given either, so this also shows that an empty period does not trip the
            // check of its order.
            PeticionReporte p = peticion(21);
            p.pais.clear();
            p.nombres.clear();
            QTest::newRow("país") << p << "Debe seleccionar el país" << "";
        }
        {
            // The dates are filled and then the final month is removed; the other way round
            // fechas() would put it back.
            PeticionReporte p = peticion(112);
            fechas(p);
            p.mesFin.clear();
            QTest::newRow("112 mes final") << p << "Debe suministrar el mes final" << "txtMes_Fin";
        }
        {
            PeticionReporte p = peticion(19);
            mostrar(p, {"cmbDepto"});
            QTest::newRow("19 municipio") << p << "Dede seleccionar el municipio" << "cmbMpio";
        }
        {
            // With the places chosen, the day is the next thing asked for. The same gap in report
            // 61 below has a longer wording, ending in "para el reporte", so the text depends on
            // the report as well as on the field.
            PeticionReporte p = peticion(19);
            mostrar(p, {"cmbDepto", "cmbMpio", "cmbIPS"});
            fechas(p);
            p.diaIni.clear();
            QTest::newRow("19 día, redacción B") << p << "Debe suministrar el dia inicial" << "txtDia_Ini";
        }
        {
            // No department, municipality or institution is shown, and still the day is what is
            // asked for: a blocked request skips the places that stop the unblocked one in "19
            // municipio".
            PeticionReporte p = peticion(19);
            p.bloqueado = true;
            QTest::newRow("19 bloqueado, día") << p << "Debe suministrar el dia inicial" << "txtDia_Ini";
        }
        {
            PeticionReporte p = peticion(61);
            mostrar(p, {"cmbDepto", "cmbMpio", "cmbIPS"});
            QTest::newRow("61 redacción C") << p << "Debe suministrar el dia inicial para el reporte" << "txtDia_Ini";
        }
        {
            PeticionReporte p = peticion(62);
            QTest::newRow("62 departamento") << p << "Debe seleccionar un departamento" << "cmbDepto";
        }
        {
            PeticionReporte p = peticion(16);
            mostrar(p, {"cmbVac"});
            QTest::newRow("16 grupo") << p << "Debe seleccionar el grupo de edad" << "cmbGrupoEdadXVac";
        }
        // One value under the range, one over it and one that is no number. pasan_data() holds the
        // other side: 1 and 9 pass, so both ends belong to the range, and an empty text passes
        // too.
        for (const QString& m : {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("-")}) {
            PeticionReporte p = peticion(18);
            p.mesesEmb = m;
            QTest::newRow(qPrintable(QStringLiteral("18 meses ") + m))
                << p << "Los meses de embarazo deben estar entre 1 y 9" << "txtMesesEmb";
        }
        {
            PeticionReporte p = peticion(20);
            QTest::newRow("20 tipo de citas") << p << "Debe especificar el tipo de Citas" << "";
        }
        {
            // Within one year the month decides: 12 comes after 11.
            PeticionReporte p = peticion(41);
            resumen(p, QStringLiteral("2013/12"), QStringLiteral("2013/11"));
            QTest::newRow("41 mes final antes") << p << "El mes inicial debe ser menor o igual que el mes final"
                                                << "txtMes_Res";
        }
        {
            // Here the months alone would look right, 01 before 12; the period is refused because
            // 2014 comes after 2013. The year has to be compared before the month, though the
            // focus goes to the month control either way.
            PeticionReporte p = peticion(41);
            resumen(p, QStringLiteral("2014/01"), QStringLiteral("2013/12"));
            QTest::newRow("41 año final antes") << p << "El mes inicial debe ser menor o igual que el mes final"
                                                << "txtMes_Res";
        }
        {
            PeticionReporte p = peticion(47);
            resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/01"));
            p.anoResHasta.clear();
            QTest::newRow("47 año final") << p << "Debe suministrar el año final para el resumen" << "txtAño_Res_Hasta";
        }
        {
            // Form 5 asks for a subregion once the department is shown. With form 0, pasan_data()
            // lets the same report through with just the country, so which places are required
            // depends on formaEvalua.
            PeticionReporte p = peticion(41);
            resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/02"));
            p.formaEvalua = 5;
            mostrar(p, {"cmbDepto"});
            QTest::newRow("41 subregión") << p << "Debe seleccionar la subregion" << "cmbSubReg";
        }
        {
            // The lists are asked for in turn, and this request shows the ones before the
            // application number, so that number is the first one missing.
            PeticionReporte p = peticion(121);
            mostrar(p, {"cmbDepto", "cmbVac", "cmbGrupoEdad_Ter", "cmbTipoAplic"});
            QTest::newRow("121 número") << p << "Debe seleccionar el numero de aplicación" << "cmbNumAplic";
        }
        {
            // The space at the end of the expected text is part of the message, as it is in the
            // rows for 453 and 88; trimming it makes the comparison fail.
            PeticionReporte p = peticion(14);
            p.formaRep = 1;
            QTest::newRow("14 gráfico") << p << "Debe seleccionar el grupo de edad " << "cmbGrupoEdad_Ter";
        }
        {
            PeticionReporte p = peticion(45);
            QTest::newRow("45 tipo") << p << "Debe seleccionar el tipo de resumen" << "";
        }
        {
            PeticionReporte p = peticion(453);
            p.anoProg = QStringLiteral("2013");
            QTest::newRow("453 mes") << p << "Debe suministrar el mes " << "txtMes";
        }
        {
            PeticionReporte p = peticion(89);
            resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/02"));
            QTest::newRow("89 vacunas") << p << "Debe seleccionar la(s) vacuna(s) para la evaluación" << "lstVac_Disp";
        }
        {
            // The form is chosen but the coverage is not, so the untouched value of cob must count
            // as unset and differ from option 0.
            PeticionReporte p = peticion(88);
            resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/02"));
            p.formaRep = 0;
            QTest::newRow("88 cobertura") << p << "Debe seleccionar el tipo de cobertura " << "optCob_0";
        }
        {
            // Just the starting year is given. The refusal names the final year and not a starting
            // month, so this report asks for years where the summaries ask for months.
            PeticionReporte p = peticion(91);
            p.anoRes = QStringLiteral("2013");
            QTest::newRow("91 año final") << p << "Debe suministrar el año final para el reporte" << "txtAño_Res_Hasta";
        }
        {
            PeticionReporte p = peticion(193);
            QTest::newRow("193 biológico") << p << "Debe seleccionar el biológico" << "cmbBiol";
        }
        {
            // Form 3 makes the department compulsory, which the period and the country alone do
            // not satisfy.
            PeticionReporte p = peticion(81);
            p.formaRep = 0;
            p.formaEvalua = 3;
            resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/02"));
            QTest::newRow("81 departamento") << p << "Debe seleccionar el departamento" << "cmbDepto";
        }
    }
    void comprobaciones()
    {
        QFETCH(PeticionReporte, p);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        // Calls the check directly, with no launcher and no database opened by this test: these
        // refusals depend on the request alone.
        const auto r = comprobarPeticion(p);
        // Must come before the lines that read r: QVERIFY leaves the function when it fails, so an
        // empty result is never dereferenced.
        QVERIFY(r.has_value());
        // Compared character by character, accents and closing spaces included, since the user
        // sees this very text.
        QCOMPARE(r->texto, texto);
        QCOMPARE(r->control, foco);
        // These refusals carry no title of their own. The ones for a month left open do, as
        // mesCerrado() checks.
        QVERIFY(r->titulo.isEmpty());
    }

    void pasan_data()
    {
        QTest::addColumn<PeticionReporte>("p");
        // A period of one single day sits on the edge of the order check, which refuses a start
        // after the end but not one equal to it.
        PeticionReporte igual = peticion(112);
        fechas(igual, QStringLiteral("2013/01/05"), QStringLiteral("2013/01/05"));
        QTest::newRow("fechas iguales") << igual;
        PeticionReporte anos = peticion(41);
        resumen(anos, QStringLiteral("2013/01"), QStringLiteral("2014/12"));
        anos.formaEvalua = 0;
        QTest::newRow("años distintos") << anos;
        // The months of pregnancy are optional, so a null text passes along with the two ends of
        // the range.
        for (const QString& m : {QString(), QStringLiteral("1"), QStringLiteral("9")}) {
            PeticionReporte p = peticion(18);
            p.mesesEmb = m;
            QTest::newRow(qPrintable(QStringLiteral("18 meses '%1'").arg(m))) << p;
        }
        QTest::newRow("114 sin comprobaciones") << peticion(114);
    }
    void pasan()
    {
        QFETCH(PeticionReporte, p);
        const auto r = comprobarPeticion(p);
        // The description reads r just when it holds a refusal; on success there is none to read.
        QVERIFY2(!r, r ? qPrintable(r->texto) : "");
    }

    // Every registered report, asked for in turn: while it stands at the paper
    // question its builder's shared tables hold the user's rows, and rows of a
    // person list left by a run cut short are gone; once the request ends no work
    // table holds a row of the user. (Before the launcher tests that replace
    // builders: it asks the program's own.)
    void filasDeTrabajoDeCadaReporte_data() { VK_DATOS_MOTORES(); }
    void filasDeTrabajoDeCadaReporte()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        // The base data come first and the rows of registroDeReportes() are laid on top of them.
        // Both are built once and shared by the whole loop, so a request that leaves something
        // behind can affect the next number.
        QVERIFY(mundoReportes());
        QVERIFY(registroDeReportes());
        const QList<int> numeros = numerosConConstructor();
        // The loop below takes its numbers from the registry and would pass without doing anything
        // if that were empty. This makes sure that at least these reports are in it.
        for (int n : {12, 121, 13, 14, 16, 17, 41, 43, 44, 47, 451, 461, 81, 83, 84, 88, 89})
            QVERIFY2(numeros.contains(n), qPrintable(QString::number(n)));
        // Rows as an interrupted run would leave them: under the login ANA, the one peticion()
        // uses, and with the document CORTADA, which no person of the registry has, so they can be
        // told apart from what a builder writes.
        const QString cortada = QStringLiteral(
            "INSERT INTO %1 (NUM_DOC, TIPO_DOC, APELLIDO1, NOMBRE1, TELEFONO, DIRECCION, strGUI) "
            "VALUES ('CORTADA', 'CC', 'DE UNA', 'CORRIDA', '5550000', 'CALLE 9', 'ANA')");
        QSet<QString> llenadas;  // the shared tables a report's builder filled
        for (int n : numeros) {
            const QString numero = QString::number(n);
            // Planted anew for each number, because the request before this one is expected to
            // have deleted them.
            QVERIFY(sql(cortada.arg(QStringLiteral("rpt_PobSinVacunar"))));
            QVERIFY(sql(cortada.arg(QStringLiteral("tmp_PobVacunada"))));
            MensajesQueMiran mensajes;
            // Looks at the tables at the one moment when the builder has finished and the rows are
            // not yet cleared. A failed QVERIFY2 in here leaves just the lambda; the launcher
            // carries on, and the check of currentTestFailed() further down ends the loop.
            mensajes.alPreguntarPapel = [&] {
                // Keeps the part before the first space, so "rpt_Coberturas 3" is stored as
                // "rpt_Coberturas". The set gathers names over the whole run, as each report fills
                // just some of the tables.
                for (const QString& t : filasDelUsuario())
                    llenadas.insert(t.section(QLatin1Char(' '), 0, 0));
                for (const char* t : {"rpt_PobSinVacunar", "tmp_PobVacunada"})
                    QVERIFY2(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t) +
                                               QStringLiteral(" WHERE NUM_DOC = 'CORTADA'"))
                                     .toLongLong() == 0,
                             qPrintable(numero + QStringLiteral(": ") + QLatin1String(t)));
            };
            ControlReporte control;
            const Desenlace d = lanzarReporte(peticionCompleta(n), control, nullptr).desenlace;
            // Rechazado would mean that peticionCompleta() lacks something a check wants, and
            // NoEjecutable that a builder or settings are missing. Other outcomes are left open,
            // and a failure prints the messages that were shown.
            QVERIFY2(d != Desenlace::Rechazado && d != Desenlace::NoEjecutable,
                     qPrintable(numero + QStringLiteral(": ") + mensajes.textos().join(QLatin1Char('/'))));
            QVERIFY2(filasDelUsuario().isEmpty(),
                     qPrintable(numero + QStringLiteral(": ") + filasDelUsuario().join(QLatin1Char('/'))));
            // The paper question was answered "No", so no preview may have been opened.
            QVERIFY(control.ventana() == nullptr);
            if (QTest::currentTestFailed())
                return;
        }
        // the builders that fill shared tables did fill them, and each of those is emptied
        for (const char* t : {"rpt_Coberturas", "rpt_CoberturasDetXDet", "rpt_PobSinVacunar", "tmp_PobVacunada",
                              "rpt_ResumenVac", "rpt_TitulosResumen", "rpt_ResumenBiol", "rpt_ResumenJer"}) {
            // Two sides of one rule: some report has been seen to fill the table, and the table is
            // on the list of shared work tables. The second search ignores case, so a difference
            // in capitals between the two spellings does not count.
            QVERIFY2(llenadas.contains(QString::fromLatin1(t)), t);
            QVERIFY2(tablasTrabajoCompartidas().contains(QString::fromLatin1(t), Qt::CaseInsensitive), t);
        }
    }

    // A builder's three outcomes, an unregistered builder, a number without settings.
    void despacho()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        ControlReporte control;
        // Report 47 with a one-month period passes the checks, so the outcomes below come from the
        // dispatch and not from a refusal.
        PeticionReporte p = peticion(47);
        resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/01"));

        // Takes away the program's own builder for 47, and this test does not put it back at its
        // end. Tests that need that builder therefore have to be declared earlier.
        quitarConstructor(47);
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::NoEjecutable);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No es posible generar el reporte")});

        // Counts the runs of the builders that raise it, namely the failing one and the last one.
        // It has to stay at 1 to the end, which proves that the last one was never called.
        int llamadas = 0;
        QString anoVisto;
        mensajes.limpiar();
        // This builder shows its own error and reports the failure as already told; the launcher
        // still adds its general message after it. The lambda refers to local variables, so it
        // must be replaced or removed before the test returns.
        registrarConstructor(47, [&](const PeticionReporte& q) -> ResultadoConstructor {
            ++llamadas;
            anoVisto = q.anoRes;
            MsgBox(QStringLiteral("Ha ocurrido un Error en prueba"), Icono::Critico, Botones::Aceptar,
                   QStringLiteral("Error"));
            return ResultadoConstructor::FalloInformado;
        }, {});
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("Ha ocurrido un Error en prueba"),
                                                 QStringLiteral("No es posible generar el reporte")}));
        QCOMPARE(control.ventana(), nullptr);
        QCOMPARE(anoVisto, QStringLiteral("2013"));

        mensajes.limpiar();
        registrarConstructor(47, [&](const PeticionReporte&) { return ResultadoConstructor::SinFilas; }, {});
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(mensajes.textos(), QStringList{ControlReporte::mensajeSinDatos()});

        // a builder that succeeded but whose report has no settings yet
        quitarAjustes(47);
        mensajes.limpiar();
        registrarConstructor(47, [&](const PeticionReporte&) { return ResultadoConstructor::Exito; }, {});
        // A builder's success is not enough: without settings the request ends with the same
        // outcome and message as an unregistered builder.
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::NoEjecutable);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No es posible generar el reporte")});
        QCOMPARE(llamadas, 1);
        quitarConstructor(47);
        // The settings of 47 go back to the initial ones so that the request below is refused for
        // its missing month, and so that later tests on 47 find them.
        registrarAjustes(47, ajustesIniciales().value(47));

        // a refused request runs no builder
        mensajes.limpiar();
        registrarConstructor(47, [&](const PeticionReporte&) {
            ++llamadas;
            return ResultadoConstructor::Exito;
        }, {});
        // With the final month empty, the same request that was accepted above no longer passes
        // the checks.
        p.mesResHasta.clear();
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Rechazado);
        QCOMPARE(llamadas, 1);
        quitarConstructor(47);
    }

    // A risk report whose classification found no ranges or no programmed
    // population ends with its own message, titled, and no preview.
    void riesgoSinHallazgo()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        ControlReporte control;
        PeticionReporte p = peticion(89);
        resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/03"));
        p.vacunasSel = QStringList{QStringLiteral("TRIPLE VIRAL")};
        p.cobRes = 0;
        registrarConstructor(89, [](const PeticionReporte&) { return ResultadoConstructor::Exito; }, {});
        fijarResultadoRiesgos({true, false, 0, 0, 0});
        // The builder reported success, yet the outcome is SinFilas: the classification's result
        // overrides it before the paper question.
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(mensajes.vistos().size(), 1);
        QCOMPARE(mensajes.vistos()[0].texto, QStringLiteral("No existen registros con estos criterios"));
        QCOMPARE(mensajes.vistos()[0].titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(mensajes.vistos()[0].icono, Icono::Critico);
        QCOMPARE(control.ventana(), nullptr);
        // found: the report goes on to the paper question
        mensajes.limpiar();
        mensajes.responder(Respuesta::No);
        fijarResultadoRiesgos({true, true, 4, 95, 1000});
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Declinado);
        // The 4 given in the result above reaches the report through formula slot 10, which shows
        // that the settings read the same shared result.
        QCOMPARE(control.formula(10), QStringLiteral("TOTAL_MPIOS = 4"));
        quitarConstructor(89);
        // The result is shared state that outlives the request, so it is emptied to keep these
        // figures out of later tests.
        fijarResultadoRiesgos({});
    }

    // A builder shows nothing: its question is asked before it builds ("Sí" calls
    // it again with the answer, "No" ends the request as a failed build) and its
    // messages follow it, in order, before the launcher's own.
    void salidaDelConstructor()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        ControlReporte control;
        PeticionReporte p = peticion(47);
        resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/01"));
        QList<bool> llamadas;  // `confirmado`, call by call
        bool preguntaSiempre = false;
        // Asks on the call without confirmation and builds on the confirmed one. With
        // preguntaSiempre it asks on both, which the last part of the test uses.
        const ConstructorReporte constructor = [&](const PeticionReporte& q) {
            llamadas << q.confirmado;
            if (!q.confirmado || preguntaSiempre)
                return SalidaConstructor::preguntar({QStringLiteral("¿Seguir?"), Icono::Ninguno, QStringLiteral("VERIFIQUE")});
            // The output holds the result and its first message; further ones are appended to
            // avisos and shown in that order. This builder ends as a failure even after "Sí", so
            // the launcher's own text has to come last.
            SalidaConstructor s(ResultadoConstructor::FalloInformado, {QStringLiteral("primero"), Icono::Critico});
            s.avisos << AvisoReporte{QStringLiteral("segundo"), Icono::Exclamacion, QStringLiteral("T")};
            return s;
        };
        registrarConstructor(47, constructor, {});

        mensajes.responder(Respuesta::No);
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::FalloBuilder);
        // After "No" there is no second call, so nothing is built without a confirmation.
        QCOMPARE(llamadas, QList<bool>{false});
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("¿Seguir?"), kNoEsPosible}));
        QCOMPARE(mensajes.vistos().value(0).botones, Botones::SiNo);
        QCOMPARE(mensajes.vistos().value(0).titulo, QStringLiteral("VERIFIQUE"));

        mensajes.limpiar();
        llamadas.clear();
        mensajes.responder(Respuesta::Si);
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::FalloBuilder);
        QCOMPARE(llamadas, (QList<bool>{false, true}));
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("¿Seguir?"), QStringLiteral("primero"),
                                                 QStringLiteral("segundo"), kNoEsPosible}));
        QCOMPARE(mensajes.vistos().value(1).icono, Icono::Critico);
        QCOMPARE(mensajes.vistos().value(2).icono, Icono::Exclamacion);
        QCOMPARE(mensajes.vistos().value(2).titulo, QStringLiteral("T"));
        QCOMPARE(mensajes.vistos().value(2).botones, Botones::Aceptar);

        // one question a request: a builder that asks again after "Sí" has failed
        mensajes.limpiar();
        llamadas.clear();
        preguntaSiempre = true;
        mensajes.responder(Respuesta::Si);
        // Called without the launcher, so its closing text is missing from the messages. The
        // second question is not shown either: the builder runs twice at most, which keeps one
        // that always asks from looping.
        QCOMPARE(ejecutarConstructor(constructor, p), ResultadoConstructor::FalloInformado);
        QCOMPARE(llamadas, (QList<bool>{false, true}));
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("¿Seguir?")});
        quitarConstructor(47);
    }

    // The settings' messages come after the settings, in order, before the paper
    // question; one that stops the request follows them.
    void avisosDeLosAjustes()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        ControlReporte control;
        bool detener = false;
        // Only settings are registered for 9001 here, and its request still gets to the paper
        // question, whereas despacho() sees 47 turned away without its builder. The lambda reads
        // detener by reference, so one registration serves both requests.
        registrarAjustes(9001, [&](const PeticionReporte&, ControlReporte& c) {
            avisarConAjustes({QStringLiteral("uno")});
            avisarConAjustes({QStringLiteral("dos"), Icono::Informacion, QStringLiteral("T")});
            if (detener)
                detenerConAviso(QStringLiteral("alto"));
            c.fijarArchivo(QStringLiteral("rpPaises.rpt"));
        });
        PeticionReporte p = peticion(9001);
        mensajes.responder(Respuesta::No);
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Declinado);
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos"), preguntaPapel(9001)}));
        QCOMPARE(mensajes.vistos().value(0).icono, Icono::Ninguno);
        QCOMPARE(mensajes.vistos().value(1).icono, Icono::Informacion);
        QCOMPARE(mensajes.vistos().value(1).titulo, QStringLiteral("T"));
        QVERIFY(avisosDeAjustes().isEmpty());  // shown once, not again on the next request

        mensajes.limpiar();
        detener = true;
        // The two messages queued before the stop are still shown, then the stopping one. The
        // paper question is not asked, and the request counts as one without rows.
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("alto")}));
        // The registered lambda refers to a local variable of this test, so it has to go before
        // the test returns.
        quitarAjustes(9001);
    }

    // OFICIO for 16, 17, 19 and 112; CARTA for the rest; "No" runs nothing and says nothing.
    void papel()
    {
        // The question depends on the number alone, so this half needs no database; the one opened
        // further down is for the launcher.
        for (int n : {16, 17, 19, 112})
            QVERIFY(preguntaPapel(n).contains(QStringLiteral("papel tamaño OFICIO, Desea visualizarlo")));
        for (int n : {15, 111, 113, 114, 193})
            QCOMPARE(preguntaPapel(n), QStringLiteral("¿Para generar el reporte en la impresora necesitará papel "
                                                      "tamaño CARTA, Desea visualizarlo en este momento ?"));
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        ControlReporte control;
        registrarAjustes(9001, [](const PeticionReporte&, ControlReporte& c) { c.fijarArchivo(QStringLiteral("rpPaises.rpt")); });
        PeticionReporte p = peticion(9001);
        mensajes.responder(Respuesta::No);
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Declinado);
        // One message, the question itself: declining adds no text after it.
        QCOMPARE(mensajes.vistos().size(), 1);
        QCOMPARE(mensajes.ultimo()->botones, Botones::SiNo);
        QCOMPARE(control.ventana(), nullptr);
    }

    // Each request starts from an empty control: no file, selection or slot of the last one.
    void controlVacio()
    {
        // The control is soiled by hand with a file, a formula and a selection, and then given to
        // the settings of report 31 directly, without the launcher.
        ControlReporte control;
        control.fijarArchivo(QStringLiteral("rpViejo.rpt"));
        control.fijarFormula(18, QStringLiteral("X = 'viejo'"));
        control.seleccion().agregar(reportes::igual(reportes::campo(QStringLiteral("t"), QStringLiteral("c")),
                                                    reportes::texto(QStringLiteral("v"))));
        QVERIFY(!ajustarReporte(peticion(31), control));
        QVERIFY(control.archivo().isEmpty());
        QVERIFY(control.formulaSeleccion().isEmpty());
        QVERIFY(control.formula(18).isEmpty());
        // Slot 0 is the exception to the emptying: it holds the version formula from the start.
        QCOMPARE(control.formula(0), ControlReporte::formulaVersion());
    }

    // Reports 43 and 44: the first month of the period must be closed, the official
    // movement first, then the non-official one when the official has nothing to
    // close; "Manual" skips it. A check that failed has said so and refuses silently.
    void mesCerrado_data() { VK_DATOS_MOTORES(); }
    void mesCerrado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(sql(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'PENTAVALENTE')")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES "
                                   "('J1', 'JERINGA 1 ML', 'J')")));
        const QString kInconsistente =
            QStringLiteral("Existe información inconsistente en el resumen mensual de Biologicos Oficial");
        // The kind and the sector appear twice in the text, and arg() fills both places. The line
        // breaks are a parameter because the two kinds differ: biologicals have two and syringes
        // one.
        auto texto = [](const char* clase, const char* sector, const char* saltos) {
            return QStringLiteral("No es posible generar el reporte, pues el movimiento de %1 %2 del mes seleccionado "
                                  "NO se encuentra CERRADO.%3si desea revisar los acumulados del movimiento de %1 %2 "
                                  "puede ingresar a la opción CIERRE DE MES, sin necesidad de cerrarlo.")
                .arg(QString::fromLatin1(clase), QString::fromLatin1(sector), QString::fromLatin1(saltos));
        };
        // An automatic or typed row of January 2013: the kind, its sector, closed or not.
        struct Fila {
            bool jeringa;
            const char* sector;
            bool automatico, cerrado;
        };
        struct Caso {
            const char* nombre;
            int numero;
            QList<Fila> filas;
            // An empty optional is the expected pass, so each case states in one field both
            // whether it is refused and with which words.
            std::optional<QString> rechazo;  // nothing: the request goes on
            // The last two fields have defaults, so a case names them just when it departs from
            // them: 1 for the manual summary, and an empty year for the inconsistent one.
            int tipoResumen = 0;
            const char* ano = "2013";
        };
        // One open official row among closed ones is enough to refuse. Each report looks at its
        // own kind, so 44 ignores open biologicals. The non-official rows count just when there is
        // no official row to close, and typed rows count as nothing to close.
        const QList<Caso> casos{
            {"43 cerrado", 43, {{false, "O", true, true}, {false, "O", true, true}}, std::nullopt},
            {"43 oficial abierto", 43, {{false, "O", true, true}, {false, "O", true, false}},
             texto("BIOLOGICOS", "OFICIAL", "\n\n")},
            {"44 oficial abierto", 44, {{true, "O", true, false}, {false, "O", true, true}},
             texto("JERINGAS", "OFICIAL", "\n")},
            {"44 sólo biológicos abiertos", 44, {{true, "O", true, true}, {false, "O", true, false}}, std::nullopt},
            {"43 oficial cerrado: el no oficial no cuenta", 43, {{false, "O", true, true}, {false, "P", true, false}},
             std::nullopt},
            {"43 sin oficial, no oficial abierto", 43, {{false, "P", true, false}},
             texto("BIOLOGICOS", "NO OFICIAL", "\n\n")},
            {"43 sin oficial, no oficial cerrado", 43, {{false, "P", true, true}}, std::nullopt},
            {"43 sólo digitadas: nada que cerrar", 43, {{false, "O", false, false}}, std::nullopt},
            {"43 Manual abierto", 43, {{false, "O", true, false}}, std::nullopt, 1},
            {"43 sin año: el resumen es inconsistente", 43, {{false, "O", true, true}}, kInconsistente, 0, ""},
        };
        // The quantities are zero because just the sector and the two flags decide. The markers
        // are the institution, the item, the sector, automatic and closed; the month is January
        // 2013, the first of the period asked for.
        const QString fila = QStringLiteral(
            "INSERT INTO %1 (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, "
            "intAñoRes%2, intMesRes%2, strCod%2, strTipo%2, lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, "
            "lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) VALUES ('057', '01', '05', '01', '001', ?, 2013, 1, "
            "?, ?, 0, 0, 0, 0, 0, 0, ?, ?)");
        for (const Caso& c : casos) {
            // The cases share one database, so both tables are emptied first; a row left from the
            // case before could change which sector is looked at.
            QVERIFY(sql(QStringLiteral("DELETE FROM tblResumen_MoviXBiol")));
            QVERIFY(sql(QStringLiteral("DELETE FROM tblResumen_MoviXJer")));
            // Raised before use, so the first row gets the institution ending in 1 and the second
            // the one ending in 2. A third row would get the first institution again, so a case
            // with more rows of one kind and sector needs more institutions.
            int i = 0;
            for (const Fila& f : c.filas) {
                // each row its own institution, so that a kind's rows never share a key
                const QString ips = ++i % 2 ? QStringLiteral("050010000001") : QStringLiteral("050010000002");
                QVERIFY(sql(f.jeringa ? fila.arg(QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("Jer"))
                                      : fila.arg(QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("Biol")),
                            {ips, f.jeringa ? "J1" : "B1", f.sector, f.automatico, f.cerrado}));
            }
            PeticionReporte p = peticion(c.numero);
            p.tipoResumen = c.tipoResumen;
            resumen(p, QStringLiteral("2013/01"), QStringLiteral("2013/01"));
            // Set after resumen(), which would otherwise fill the year again; the last case relies
            // on it being empty.
            p.anoRes = QString::fromLatin1(c.ano);
            MensajesGuionados mensajes;
            const auto r = comprobarMesCerrado(p);
            // Compares whether there is a refusal before reading one, and prints the case's name,
            // since the cases share one test row.
            QVERIFY2(r.has_value() == c.rechazo.has_value(), c.nombre);
            if (!r)
                continue;
            QVERIFY2(r->texto == *c.rechazo, qPrintable(QString::fromUtf8(c.nombre) + QStringLiteral(": ") + r->texto));
            if (r->texto == kInconsistente) {
                // the check hands it back as the refusal, under the program's title, for
                // the launcher to say once
                QVERIFY(r->titulo.isEmpty());
                QVERIFY(mensajes.vistos().isEmpty());
            } else {
                QCOMPARE(r->titulo, QStringLiteral("VERIFIQUE"));
                QVERIFY(mensajes.vistos().isEmpty());
            }
        }
        // Report 41 is outside this rule: it is let through without even a period.
        QVERIFY(!comprobarMesCerrado(peticion(41)));
    }

    // The end of a request cannot delete the user's persons from a shared work
    // table: they stay, the user is told once the preview has closed (at once when
    // there is none), and the next request's start deletes them.
    void filasQueQuedanAlTerminar_data()
    {
        motoresConVista("con vista previa", "sin vista previa");
    }
    void filasQueQuedanAlTerminar()
    {
        QFETCH(bool, vista);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroDeReportes());
        // The two engines write triggers differently, so the statements that create and drop the
        // one below are chosen by this flag.
        const bool servidor = gConexion.esServidor();
        const QString persona = kPersonaDeTrabajo;
        const auto personasDe = [](const char* usuario) {
            return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM rpt_PobSinVacunar WHERE strGUI = ?"),
                                     {QString::fromLatin1(usuario)})
                .toInt();
        };
        // A row of another user. It has to survive both requests, which shows that the deletes are
        // limited to the login of the request.
        QVERIFY(sql(persona, {"OTRO1", "BETO"}));
        // The list's rows are written, then their delete is refused until the trigger goes.
        registrarConstructor(16, [&](const PeticionReporte& q) -> SalidaConstructor {
            // The rows go in first and the trigger after them, so just the deleting fails.
            // PostgreSQL needs a function for the trigger to call, while SQLite takes the body in
            // place; both raise an error on the first row that is to be deleted.
            const bool ok =
                sql(persona, {"D1", q.usuario}) && sql(persona, {"D2", q.usuario}) &&
                (servidor ? sql(QStringLiteral("CREATE FUNCTION bloqueo() RETURNS trigger LANGUAGE plpgsql AS "
                                               "$$ BEGIN RAISE EXCEPTION 'borrado bloqueado'; END $$")) &&
                                sql(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON rpt_PobSinVacunar FOR EACH "
                                                   "ROW EXECUTE FUNCTION bloqueo()"))
                          : sql(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON rpt_PobSinVacunar BEGIN "
                                               "SELECT RAISE(ABORT, 'borrado bloqueado'); END")));
            return ok ? ResultadoConstructor::Exito : ResultadoConstructor::FalloInformado;
        }, {QStringLiteral("rpt_PobSinVacunar")});

        MensajesGuionados mensajes;
        mensajes.responder(vista ? Respuesta::Si : Respuesta::No);
        ControlReporte control;
        const Desenlace d = lanzarReporte(peticionCompleta(16), control, nullptr).desenlace;
        // Rows that could not be deleted do not change the outcome: the request still counts as
        // run or declined.
        QCOMPARE(d, vista ? Desenlace::Ejecutado : Desenlace::Declinado);
        QCOMPARE(personasDe("ANA"), 2);
        QCOMPARE(personasDe("BETO"), 1);
        QCOMPARE(control.ventana() != nullptr, vista);
        if (vista) {
            // nothing said while the preview is open
            QCOMPARE(mensajes.textos(), QStringList{preguntaPapel(16)});
            // Closing the preview is what ends this request for the user, and the warning has to
            // appear during this call.
            control.ventana()->close();
        }
        QCOMPARE(mensajes.textos(), (QStringList{preguntaPapel(16), kFilasDeTrabajoQuedaron}));
        QCOMPARE(mensajes.vistos().last().icono, Icono::Exclamacion);
        QCOMPARE(mensajes.vistos().last().titulo, QStringLiteral("VERIFIQUE"));
        // The refused delete is told to the user as a message and must not stay behind as a
        // pending error.
        QVERIFY(!Err().hay());

        // the next request deletes them when it starts, and says nothing of them
        QVERIFY(sql(QStringLiteral("DROP TRIGGER bloqueo") + (servidor ? QStringLiteral(" ON rpt_PobSinVacunar")
                                                                      : QString())));
        // Starts at -1 so that a builder that never ran is not mistaken for one that found no
        // rows.
        int filasAlConstruir = -1;
        registrarConstructor(16, [&](const PeticionReporte&) -> SalidaConstructor {
            // Counted inside the builder, which shows that the leftovers are deleted before the
            // build and not after it.
            filasAlConstruir = personasDe("ANA");
            return ResultadoConstructor::SinFilas;
        }, {QStringLiteral("rpt_PobSinVacunar")});
        mensajes.limpiar();
        QCOMPARE(lanzarReporte(peticionCompleta(16), control, nullptr).desenlace, Desenlace::SinFilas);
        QCOMPARE(filasAlConstruir, 0);
        QCOMPARE(mensajes.textos(), QStringList{ControlReporte::mensajeSinDatos()});
        QCOMPARE(personasDe("BETO"), 1);

        // Puts the program's own builder for 16 back, with its shared tables, by filling a fresh
        // registry and copying that one entry from it.
        RegistroConstructores propios;
        ModReportes::registrarListasPoblacion(propios);
        registrarConstructor(16, propios.value(16).construir, propios.value(16).tablasCompartidas);
    }

    // The preview of an earlier request is still open when a request whose rows
    // stay ends: with no preview of its own the user is told at once, not when that
    // other preview closes; with its own, when its own closes. Either way once.
    void filasQueQuedanConOtraVistaAbierta_data()
    {
        motoresConVista("con vista propia", "sin vista propia");
    }
    void filasQueQuedanConOtraVistaAbierta()
    {
        QFETCH(bool, vista);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registroDeReportes());
        const bool servidor = gConexion.esServidor();
        const QString persona = kPersonaDeTrabajo;
        // Runs on leaving the test, even when a failed check returns early, so the replacement
        // builders, which refer to local variables, do not outlive it.
        const auto restaurar = qScopeGuard([] {
            RegistroConstructores propios;
            ModReportes::registrarListasPoblacion(propios);
            registrarConstructor(16, propios.value(16).construir, propios.value(16).tablasCompartidas);
        });
        MensajesGuionados mensajes;
        ControlReporte control;

        // The earlier request: its preview stays open, its rows went.
        registrarConstructor(16, [&](const PeticionReporte& q) -> SalidaConstructor {
            return sql(persona, {"D1", q.usuario}) ? ResultadoConstructor::Exito : ResultadoConstructor::FalloInformado;
        }, {QStringLiteral("rpt_PobSinVacunar")});
        mensajes.responder(Respuesta::Si);
        QCOMPARE(lanzarReporte(peticionCompleta(16), control, nullptr).desenlace, Desenlace::Ejecutado);
        // The pointer turns null if the window is destroyed, so checking it again after the second
        // request proves that the first preview is still there.
        const QPointer<QWidget> anterior = control.ventana();
        QVERIFY(anterior);
        QCOMPARE(mensajes.textos(), QStringList{preguntaPapel(16)});

        // This request's rows cannot be deleted when it ends.
        registrarConstructor(16, [&](const PeticionReporte& q) -> SalidaConstructor {
            // The trigger is set up by the second builder, after the first request has cleared its
            // own row, so the delete that fails belongs to the second request alone.
            const bool ok =
                sql(persona, {"D2", q.usuario}) &&
                (servidor ? sql(QStringLiteral("CREATE FUNCTION bloqueo() RETURNS trigger LANGUAGE plpgsql AS "
                                               "$$ BEGIN RAISE EXCEPTION 'borrado bloqueado'; END $$")) &&
                                sql(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON rpt_PobSinVacunar FOR EACH "
                                                   "ROW EXECUTE FUNCTION bloqueo()"))
                          : sql(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON rpt_PobSinVacunar BEGIN "
                                               "SELECT RAISE(ABORT, 'borrado bloqueado'); END")));
            return ok ? ResultadoConstructor::Exito : ResultadoConstructor::FalloInformado;
        }, {QStringLiteral("rpt_PobSinVacunar")});
        mensajes.limpiar();
        mensajes.responder(vista ? Respuesta::Si : Respuesta::No);
        QCOMPARE(lanzarReporte(peticionCompleta(16), control, nullptr).desenlace,
                 vista ? Desenlace::Ejecutado : Desenlace::Declinado);
        QVERIFY(anterior);
        // The control gives the latest preview: a new window when this request opened one, and
        // otherwise still the earlier one.
        QCOMPARE(control.ventana() != anterior.data(), vista);
        const QStringList dicho{preguntaPapel(16), kFilasDeTrabajoQuedaron};
        if (vista) {
            QCOMPARE(mensajes.textos(), QStringList{preguntaPapel(16)});
            // Closing the other request's preview must say nothing; the warning waits for the
            // window of the request whose rows stayed.
            anterior->close();
            QCOMPARE(mensajes.textos(), QStringList{preguntaPapel(16)});
            control.ventana()->close();
        } else {
            QCOMPARE(mensajes.textos(), dicho);
            // The warning has already been given, and closing the earlier preview must not repeat
            // it; the comparison below would show a third text.
            anterior->close();
        }
        QCOMPARE(mensajes.textos(), dicho);
        QCOMPARE(mensajes.vistos().last().icono, Icono::Exclamacion);
        QCOMPARE(mensajes.vistos().last().titulo, QStringLiteral("VERIFIQUE"));
        // No question was shown without an answer prepared for it, so the outcomes above come from
        // the answers this test gave.
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        // PostgreSQL wants the table named when a trigger is dropped and SQLite does not, hence
        // the ending added for the server.
        QVERIFY(sql(QStringLiteral("DROP TRIGGER bloqueo") + (servidor ? QStringLiteral(" ON rpt_PobSinVacunar")
                                                                      : QString())));
    }
};

// Supplies main() with the application object that the preview windows need. The moc file is
// included below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstLanzadorReportes)
#include "tst_lanzador_reportes.moc"
