// The rows the person-list, service-record and appointment reports print, on both
// engines: the selection the settings build runs against a small registry of
// persons of every age unit, with their service records, appointments, responsible
// adults, contraindications and doses.
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "AjustesReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "frmConfig_Reportes.h"
#include "reportes/ControlReporte.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace vk;
using namespace vk::prueba;

namespace {

// The region follows from the department: "05" gives region 01, and another code, such as the "08"
// of 1006, gives 02. Subregion 01, municipality 001 and zone U are the same for everyone, so two
// persons of different departments share a municipality code. The birth date is fixed too and does
// not agree with the ages given; the age the reports are tested on is the number and unit passed
// here.
bool persona(const char* tipo, const char* doc, const char* nombre, const char* sexo, int edad, const char* unidad,
             const char* depto, bool activo, bool embarazada = false, int meses = 0)
{
    // The QByteArray makes this a comparison of the characters; two const char pointers compared
    // with == would only compare addresses.
    const bool antioquia = QByteArray(depto) == "05";
    return sql(QStringLiteral("INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strNombre1, strApellido1, strSexo, "
                              "intValorEdad, strUnidadMediEdad, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strZona, logUsrActivo, logEmbarazada, intMesesEmb, dtmFecNac) "
                              "VALUES (?, ?, ?, 'PRUEBA', ?, ?, ?, '057', ?, ?, '01', '001', 'U', ?, ?, ?, '2012/01/01')"),
               {tipo, doc, nombre, sexo, edad, unidad, antioquia ? "01" : "02", depto, activo, embarazada, meses});
}

// Units are "1" for years, "2" for months and "3" for days. 1005 is the one inactive person and
// also a pregnant one, so a pregnancy list that forgets the active filter shows it. 1006 is the
// one person outside department 05. The && chain stops at the first insert that fails and hands
// false to the caller's QVERIFY.
bool registro()
{
    return persona("RC", "1001", "ANA", "F", 6, "2", "05", true) && persona("RC", "1002", "BETO", "M", 1, "1", "05", true) &&
           persona("TI", "1003", "CARLA", "F", 3, "1", "05", true) &&
           persona("TI", "1004", "DIANA", "F", 25, "1", "05", true, true, 5) &&
           persona("TI", "1005", "ELENA", "F", 30, "1", "05", false, true, 7) &&
           persona("RC", "1006", "FIDEL", "M", 10, "3", "08", true);
}

// The codes begin with the department and municipality they are used with: 05 and 001 for the
// first two, 08 and 001 for the northern one.
const QString kIps1 = QStringLiteral("050010000001");
const QString kIps2 = QStringLiteral("050010000002");
const QString kIpsNorte = QStringLiteral("080010000001");

bool vacunas()
{
    return sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V1', 'TRIPLE VIRAL'),"
                              " ('V2', 'ANTIHEPATITIS B')"));
}

// A service record: dates are day/month/year text, as the national files carry them.
bool servicio(const QString& ips, const char* doc, const char* fecha, int edad, const char* unidad, const char* vac,
              const char* tipo, int num, const char* vacunador, const char* regimen)
{
    // The values are bound in column order, not in the order of the parameters: vaccine, kind and
    // number go before the age and its unit. Document type RC and sex F are fixed, so the records
    // of 1003 and 1004 carry another type than their TI in the registry.
    return sql(QStringLiteral("INSERT INTO tblRips_Procedim (strCodPrestador, strCodTipoId, strNumDoc, strFechaProc,"
                              " CodVac, TipoAplic, NumAplic, intValorEdad, strUnidadMediEdad, strNomVacunador,"
                              " strCodTipoUsr, strSexo) VALUES (?, 'RC', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F')"),
               {ips, doc, fecha, vac, tipo, num, edad, unidad, vacunador, regimen});
}

// In March 2014 at the first institution: 1001 (6 months, the vaccinator with an
// apostrophe), 1002 (a booster, regime 2), 1006 (10 days). Left out of that month
// and institution: 1003 in April, 1006 in February (whose day/month text sorts
// after March's), 1004 at the second institution.
bool servicios()
{
    // Only 1001 and 1002 get a row in tblRips_Usuarios. Report 19 is still expected to print 1006
    // for March, so a service record must not drop out for lack of that row. 1006 has one record
    // inside March and one outside, and a period that lets both in would print it twice.
    return sql(QStringLiteral("INSERT INTO tblRips_Usuarios (strCodTipoId, strNumDoc, strApellido1, strNombre1, strSexo)"
                              " VALUES ('RC', '1001', 'PRUEBA', 'ANA', 'F'), ('RC', '1002', 'PRUEBA', 'BETO', 'M')")) &&
           servicio(kIps1, "1001", "05/03/2014", 6, "2", "V1", "D", 1, "JUAN D'ARCO", "1") &&
           servicio(kIps1, "1002", "31/03/2014", 1, "1", "V1", "R", 2, "PEDRO PAEZ", "2") &&
           servicio(kIps1, "1003", "01/04/2014", 3, "1", "V1", "D", 1, "PEDRO PAEZ", "1") &&
           servicio(kIps2, "1004", "10/03/2014", 25, "1", "V1", "D", 1, "PEDRO PAEZ", "1") &&
           servicio(kIps1, "1006", "28/02/2014", 10, "3", "V2", "A", 1, "JUAN D'ARCO", "1") &&
           servicio(kIps1, "1006", "15/03/2014", 10, "3", "V2", "A", 1, "JUAN D'ARCO", "1");
}

bool cita(const char* depto, const QString& ips, const char* tipo, const char* doc, const char* fecha,
          const char* cumplida, const char* vac = "V1")
{
    // The document number is bound before its type, the reverse of the parameters. An empty
    // cumplida marks an appointment not kept; whether it is pending or missed then depends on its
    // date against the day fixed for the reports.
    return sql(QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita,"
                              " strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli, dtmFechaCumplida)"
                              " VALUES ('057', ?, '001', ?, ?, ?, ?, ?, 'D', 1, ?)"),
               {depto, ips, fecha, doc, tipo, vac, cumplida});
}

// Today is 2014/03/06: 1001, 1004 (today) and 1006 (the other department with the
// same municipality code) pending, 1002 missed, 1003 kept. An empty completion
// date is written as the appointments window writes it: ''.
bool citas()
{
    // The last statement moves 1003 to the rural zone, the only R among persons created with U. It
    // updates a row that registro() inserts, so registro() has to run first. The rural cases of
    // reports 20 and 193 rest on it.
    return cita("05", kIps1, "RC", "1001", "2014/03/10", "") && cita("05", kIps1, "RC", "1002", "2014/03/01", "") &&
           cita("05", kIps1, "TI", "1003", "2014/03/02", "2014/03/02") &&
           cita("05", kIps2, "TI", "1004", "2014/03/06", "", "V2") &&
           cita("08", kIpsNorte, "RC", "1006", "2014/03/20", "") &&
           sql(QStringLiteral("UPDATE tblUsuarios SET strZona = 'R' WHERE strNumDoc = '1003'"));
}

// Entered on 2014/03/01 (1001), 2014/02/15 (1002) and 2014/03/31 (1003).
bool ingresos()
{
    // These are updates of persons already inserted by registro(). 1001 and 1003 sit exactly on
    // the first and last day of March, so an exclusive bound at either end of report 112 loses one
    // of them.
    const QString s = QStringLiteral("UPDATE tblUsuarios SET dtmFechIngreso = ? WHERE strNumDoc = ?");
    return sql(s, {"2014/03/01", "1001"}) && sql(s, {"2014/02/15", "1002"}) && sql(s, {"2014/03/31", "1003"});
}

// Responsible adults of 1001, 1003 and the inactive 1005; contraindications of
// 1002, 1004 and 1006; doses of 1001 (applied here) and 1003 (from the card).
bool otrosRegistros()
{
    // Type goes before number in this statement, while the next two take the number first; the
    // argument lists below follow each one's own order. The responsible adults' numbers, 9001 and
    // so on, do not match the pattern 100[1-6] and so never count as persons printed.
    const QString resp = QStringLiteral(
        "INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strCodTipoId_Resp, strNumDoc_Resp, strNombre1_Resp,"
        " strApellido1_Resp, strCodParentesco) VALUES (?, ?, 'CC', ?, 'ROSA', 'MADRE', 'MA')");
    const QString contra =
        QStringLiteral("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES (?, ?, ?)");
    const QString dosis = QStringLiteral(
        "INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strFechaVacuna, strCodVacuna,"
        " strCodTipoApli, intValorApli, strCodBiol, logAplic, strCodLote, strNomVacunador, strCodTipoUsr)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // For report 193 with B1 in 2014 just the first two doses qualify: the third is of B2 and the
    // fourth falls in 2015. If the product filter were lost 1001 would come out twice, and without
    // the year 1003 would. The boolean is logAplic, false for a dose taken from the card. Since
    // 1001 and 1003 have doses and 1005 is inactive, report 114 is left with 1002, 1004 and 1006.
    return sql(QStringLiteral("INSERT INTO tblTiposParentesco (strCodParentesco, strNomParentesco) VALUES ('MA', 'MAMA')")) &&
           sql(resp, {"RC", "1001", "9001"}) && sql(resp, {"TI", "1003", "9003"}) && sql(resp, {"TI", "1005", "9005"}) &&
           sql(QStringLiteral("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'ALERGIA'),"
                              " ('E2', 'FIEBRE')")) &&
           sql(contra, {"1002", "RC", "E1"}) && sql(contra, {"1004", "TI", "E2"}) && sql(contra, {"1006", "RC", "E1"}) &&
           sql(dosis, {kIps1, "1001", "RC", "2014/03/05", "V1", "D", 1, "B1", true, "L'1", "JUAN D'ARCO", "1"}) &&
           sql(dosis, {kIps2, "1003", "TI", "2014/03/20", "V1", "D", 1, "B1", false, "L2", "PEDRO PAEZ", "2"}) &&
           sql(dosis, {kIps1, "1001", "RC", "2014/03/06", "V2", "A", 1, "B2", true, "L3", "JUAN D'ARCO", "1"}) &&
           sql(dosis, {kIps1, "1003", "TI", "2015/01/10", "V1", "D", 2, "B1", true, "L'1", "JUAN D'ARCO", "2"});
}

// The coverage series of V1 from 2011 to 2013 in MEDELLIN (2013 generated
// automatically), 2012 in BARRANQUILLA, 2012 of V2 and 2009: populations 501 to 506.
bool seriesCoberturas()
{
    // The population differs in each row and serves as the row's mark in the printed text; the 400
    // vaccinated is the same everywhere and tells nothing apart.
    const QString s = QStringLiteral(
        "INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strAño,"
        " strCodVacuna, strTipoapli, intNumApli, strCodGredad, lngPoblacion, lngVacunados, logAutomatico)"
        " VALUES ('057', ?, ?, '01', '001', ?, ?, 'D', 1, 'G001', ?, 400, ?)");
    // With V1 and the years 2010 to 2013, rows 501, 502 and 504 remain. 503 goes out as automatic,
    // 505 for its vaccine and 506 for its year, so each filter has one row that only it removes.
    return sql(s, {"01", "05", "2011", "V1", 501, false}) && sql(s, {"01", "05", "2012", "V1", 502, false}) &&
           sql(s, {"01", "05", "2013", "V1", 503, true}) && sql(s, {"02", "08", "2012", "V1", 504, false}) &&
           sql(s, {"01", "05", "2012", "V2", 505, false}) && sql(s, {"01", "05", "2009", "V1", 506, false});
}

// The document numbers the report prints, in order.
QStringList documentos(ControlReporte& c, const QString& patron = QStringLiteral("100[1-6]"))
{
    // A failed run is not reported by the return value: the error text goes to the test log and
    // the caller's comparison of the list decides.
    bool ok = false;
    const QString t = c.texto(&ok);
    if (!ok)
        qWarning("%s", qPrintable(Err().descripcion));
    QStringList l;
    // The word boundaries keep a number from matching inside a longer one: 1001 is not found in
    // 10010. Repeats are kept, so a person printed twice makes the list differ from the expected
    // one.
    const QRegularExpression re(QStringLiteral("\\b(") + patron + QStringLiteral(")\\b"));
    for (auto it = re.globalMatch(t); it.hasNext();)
        l << it.next().captured(1);
    return l;
}

// The least a request carries here: country, user and institution name, with no place, period or
// age group, so each test adds just the filters it is about. activos 0 asks for the active persons
// and 1 for the inactive ones.
PeticionReporte peticion(int numero)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA");
    p.activos = 0;
    return p;
}

// The limits go in as number and unit, so a group may start in months and end in years. With "A"
// in sexo the group 0000 still prints both 1001, F, and 1006, M. The name repeats the code because
// no test reads it.
GrupoEdadElegido grupo(const char* codigo, int ini, const char* ui, int fin, const char* uf)
{
    GrupoEdadElegido g;
    g.codigo = QString::fromLatin1(codigo);
    g.nombre = g.codigo;
    g.edadIni = ini;
    g.edadFin = fin;
    g.unidadIni = QString::fromLatin1(ui);
    g.unidadFin = QString::fromLatin1(uf);
    g.sexo = QStringLiteral("A");
    g.embarazo = QStringLiteral("A");
    return g;
}

}  // namespace

// Qt Test runs each slot once per row that its _data slot supplies, here one per engine, and each
// run opens and fills its own database. The connection, the bound institution, the report type and
// the reports' day live outside the class, so a slot that changes one of them affects those that
// follow.
class TstFilasReportes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    void personas_data() { VK_DATOS_MOTORES(); }
    void personas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registro());
        MensajesGuionados mensajes;
        ControlReporte c;
        // The lambda returns a list, so QVERIFY cannot be used in it: on failure that macro does a
        // plain return. A refused setting gives a marker text instead, which no expected list
        // contains. The same control serves every request, so a selection left over from one would
        // show in the next.
        auto correr = [&](const PeticionReporte& p) {
            if (!ajustarReporte(p, c))
                return QStringList{QStringLiteral("sin ajustes")};
            c.fijarUsuario(p.usuario);
            return documentos(c);
        };
        // the persons under one year: months or days, whatever the group's row holds
        PeticionReporte p = peticion(15);
        // 1006 is 10 days old, in a unit the group does not name, and must still fall between 0
        // and 11 months. 1002, at 1 year, is just outside.
        p.grupoEdad = grupo("0000", 0, "2", 11, "2");
        QCOMPARE(correr(p), (QStringList{"1001", "1006"}));
        // a group across units: 6 months to 2 years
        p.grupoEdad = grupo("G001", 6, "2", 2, "1");
        // Both ends need a common measure: 6 months is the lower limit itself and counts, 1 year
        // lies between, 10 days is below and 3 years above. Comparing the bare numbers 6 and 2
        // would leave an empty range.
        QCOMPARE(correr(p), (QStringList{"1001", "1002"}));
        // a department with its region; the inactive person left out
        p = peticion(15);
        // 1006 stays out by department and 1005 because it is inactive.
        p.region = QStringLiteral("01");
        p.depto = QStringLiteral("05");
        p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        QCOMPARE(correr(p), (QStringList{"1001", "1002", "1003", "1004"}));
        // the inactive persons
        p = peticion(111);
        p.activos = 1;
        QCOMPARE(correr(p), QStringList{"1005"});
        // pregnant women: active, and with the months typed
        p = peticion(18);
        // 1005 is pregnant as well but inactive, so it must not appear beside 1004.
        QCOMPARE(correr(p), QStringList{"1004"});
        // Checked before the empty run below, so that the single message expected at the end can
        // only come from that run.
        QVERIFY(mensajes.vistos().isEmpty());
        // Seven months is what 1005 has, and 1005 is inactive; 1004 has five. Nothing is left to
        // print, and the control says so with its message.
        p.mesesEmb = QStringLiteral("7");
        QCOMPARE(correr(p), QStringList());
        QCOMPARE(mensajes.textos(), QStringList{ControlReporte::mensajeSinDatos()});
    }
    // Service records (19), appointments (20), responsible adults (21),
    // contraindications (22) and persons without history (114): each case prints
    // exactly the hand-computed persons, in the report's order.
    void registros_data() { VK_DATOS_MOTORES(); }
    void registros()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        // registro() comes first because citas() and ingresos() update the persons it inserts.
        QVERIFY(registro() && vacunas() && servicios() && citas() && otrosRegistros() && ingresos() &&
                seriesCoberturas());
        // Pending and missed depend on the current day. With a fixed one, 1004's appointment of
        // that same day stays pending and 1002's of 2014/03/01 stays missed whenever the test
        // runs.
        fijarHoyReportes(QDate(2014, 3, 6));
        MensajesGuionados mensajes;

        // The helpers overwrite the fields they set, so a case calls them first and changes single
        // fields afterwards; the other way round its own values would be lost.
        auto marzo = [](PeticionReporte& p) {
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("03");
            p.anoIni = QStringLiteral("2014");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("03");
            p.anoFin = QStringLiteral("2014");
        };
        auto r19 = [&](PeticionReporte& p) {
            p.numero = 19;
            p.ips = kIps1;
            p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
            marzo(p);
        };
        auto antioquia = [](PeticionReporte& p) {
            p.region = QStringLiteral("01");
            p.depto = QStringLiteral("05");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        };
        // The municipality code 001 also exists in department 08, so the department has to go with
        // it to keep 1006 out.
        auto medellin = [&](PeticionReporte& p) {
            antioquia(p);
            p.subReg = QStringLiteral("01");
            p.mpio = QStringLiteral("001");
            p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
        };
        // The whole of 2014, which takes in both March doses of B1 and leaves out the one of
        // 2015/01/10.
        auto r193 = [](PeticionReporte& p) {
            p.numero = 193;
            p.diaIni = QStringLiteral("01");
            p.mesIni = QStringLiteral("01");
            p.anoIni = QStringLiteral("2014");
            p.diaFin = QStringLiteral("31");
            p.mesFin = QStringLiteral("12");
            p.anoFin = QStringLiteral("2014");
            p.tipoInsumo = QStringLiteral("B1");
            p.nombres[QStringLiteral("cmbBiol")] = QStringLiteral("TRIPLE VIRAL");
        };
        auto r91 = [](PeticionReporte& p) {
            p.anoRes = QStringLiteral("2010");
            p.anoResHasta = QStringLiteral("2013");
            p.vacuna = QStringLiteral("V1");
            p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("TRIPLE VIRAL");
        };
        // One line of the table: the number and ajustar build the request, patron picks the tokens
        // to read from the printed text, and esperados holds them in printed order, so a wrong
        // order fails like a wrong person.
        struct Caso {
            const char* nombre;
            int numero;
            std::function<void(PeticionReporte&)> ajustar;
            QStringList esperados;
            QString patron = QStringLiteral("100[1-6]");
        };
        // Report 91 has no persons to look for; its rows are recognised by the populations of
        // seriesCoberturas().
        const QString poblaciones = QStringLiteral("50[1-6]");
        // Compared as plain text, 28/02/2014 and 01/04/2014 both lie between 01/03/2014 and
        // 31/03/2014, so the March cases would wrongly gain February's 1006 and April's 1003. For
        // report 20 the order is by date: 1002 on the 1st, 1003 on the 2nd, 1004 on the 6th, 1001
        // on the 10th and 1006 on the 20th.
        const QList<Caso> casos = {
            // 19: the period compares the day/month/year dates as year/month/day
            {"19 marzo", 19, r19, {"1001", "1002", "1006"}},
            {"19 menores de un año", 19,
             [&](PeticionReporte& p) { r19(p); p.grupoEdad = grupo("0000", 0, "2", 11, "2"); }, {"1001", "1006"}},
            {"19 de 6 meses a 2 años", 19,
             [&](PeticionReporte& p) { r19(p); p.grupoEdad = grupo("G001", 6, "2", 2, "1"); }, {"1001", "1002"}},
            {"19 vacunador con apóstrofo", 19,
             [&](PeticionReporte& p) {
                 r19(p);
                 // The apostrophe would end a quoted text early if it reached the selection as it
                 // stands.
                 p.vacunador = QStringLiteral("JUAN D'ARCO");
                 p.nombres[QStringLiteral("cmbVacunador")] = p.vacunador;
             },
             {"1001", "1006"}},
            {"19 refuerzo 2", 19,
             [&](PeticionReporte& p) {
                 r19(p);
                 p.tipoAplic = QStringLiteral("R");
                 p.nombres[QStringLiteral("cmbTipoAplic")] = QStringLiteral("REFUERZO");
                 p.numAplic = QStringLiteral("2");
                 p.nombres[QStringLiteral("cmbNumAplic")] = QStringLiteral("2");
             },
             {"1002"}},
            {"19 régimen", 19,
             [&](PeticionReporte& p) {
                 // The regime is that of the service record, the last value given to servicio();
                 // only 1002's has "2" at this institution.
                 r19(p);
                 p.tipoUsr = QStringLiteral("2");
                 p.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("SUBSIDIADO");
             },
             {"1002"}},
            {"19 otra institución", 19,
             [&](PeticionReporte& p) { r19(p); p.ips = kIps2; }, {"1004"}},
            // 20: by appointment date; today is 2014/03/06
            {"20 todas", 20, [](PeticionReporte& p) { p.tipoU = 0; }, {"1002", "1003", "1004", "1001", "1006"}},
            {"20 pendientes", 20, [](PeticionReporte& p) { p.tipoU = 1; }, {"1004", "1001", "1006"}},
            {"20 cumplidas", 20, [](PeticionReporte& p) { p.tipoU = 2; }, {"1003"}},
            {"20 incumplidas", 20, [](PeticionReporte& p) { p.tipoU = 3; }, {"1002"}},
            {"20 pendientes de Medellín", 20,
             [&](PeticionReporte& p) { p.tipoU = 1; medellin(p); }, {"1004", "1001"}},
            {"20 institución", 20,
             [&](PeticionReporte& p) {
                 p.tipoU = 0;
                 medellin(p);
                 p.ips = kIps2;
                 p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("CLINICA D'ORO");
             },
             {"1004"}},
            {"20 zona rural", 20,
             [&](PeticionReporte& p) { p.tipoU = 0; antioquia(p); p.zona = QStringLiteral("R"); }, {"1003"}},
            {"20 menores de un año", 20,
             [&](PeticionReporte& p) { p.tipoU = 0; p.grupoEdad = grupo("0000", 0, "2", 11, "2"); }, {"1001", "1006"}},
            {"20 período", 20,
             [&](PeticionReporte& p) {
                 // marzo() fills in both dates and then the days are narrowed to the 5th to the
                 // 10th. 1001 falls on the last day and still counts; 1002 and 1003 come too early
                 // and 1006 too late.
                 p.tipoU = 0;
                 marzo(p);
                 p.diaIni = QStringLiteral("05");
                 p.diaFin = QStringLiteral("10");
             },
             {"1004", "1001"}},
            {"20 vacuna", 20,
             [&](PeticionReporte& p) {
                 p.tipoU = 0;
                 p.vacuna = QStringLiteral("V2");
                 p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("ANTIHEPATITIS B");
             },
             {"1004"}},
            // 21: only the persons with a responsible adult
            {"21 activos", 21, [](PeticionReporte&) {}, {"1001", "1003"}},
            {"21 inactivos", 21, [](PeticionReporte& p) { p.activos = 1; }, {"1005"}},
            // 22: each contraindication of the persons chosen
            {"22 todas", 22, [](PeticionReporte&) {}, {"1002", "1004", "1006"}},
            {"22 un evento", 22,
             [](PeticionReporte& p) {
                 p.evento = QStringLiteral("E1");
                 p.nombres[QStringLiteral("cmbContrain")] = QStringLiteral("ALERGIA");
             },
             {"1002", "1006"}},
            {"22 Antioquia", 22, antioquia, {"1002", "1004"}},
            // 112: entered in the period, both days included
            {"112 ingresados en marzo", 112, marzo, {"1001", "1003"}},
            // 114: active persons with no dose at all
            {"114", 114, [](PeticionReporte&) {}, {"1002", "1004", "1006"}},
            {"114 Antioquia", 114, antioquia, {"1002", "1004"}},
            // 193: the doses of the biological in the period, by date
            {"193", 193, r193, {"1001", "1003"}},
            {"193 institución", 193,
             [&](PeticionReporte& p) {
                 // This report takes its institution from ips2, not from ips as reports 19 and 20
                 // do. 1003 also has a dose at this institution, but in 2015, so only 1001
                 // remains.
                 r193(p);
                 p.ips2 = kIps1;
                 p.nombres[QStringLiteral("cmbIPS2")] = QStringLiteral("HOSPITAL GENERAL");
             },
             {"1001"}},
            {"193 institución de un usuario ligado", 193,
             [&](PeticionReporte& p) { r193(p); p.ips2 = kIps2; p.bloqueado = true; }, {"1003"}},
            {"193 lote con apóstrofo", 193,
             [&](PeticionReporte& p) { r193(p); p.nombres[QStringLiteral("cmbLotes")] = QStringLiteral("L'1"); },
             {"1001"}},
            {"193 vacunador", 193,
             [&](PeticionReporte& p) {
                 // Only the displayed name is set: in report 193 the texts under cmbVacunador and
                 // cmbLotes themselves choose the rows, so they are more than headings.
                 r193(p);
                 p.nombres[QStringLiteral("cmbVacunador")] = QStringLiteral("PEDRO PAEZ");
             },
             {"1003"}},
            {"193 del carné", 193, [&](PeticionReporte& p) { r193(p); p.vacunadosPor = 0; }, {"1003"}},
            {"193 aplicadas", 193, [&](PeticionReporte& p) { r193(p); p.vacunadosPor = 1; }, {"1001"}},
            {"193 zona rural", 193, [&](PeticionReporte& p) { r193(p); p.zona = QStringLiteral("R"); }, {"1003"}},
            {"193 régimen de la dosis", 193,
             [&](PeticionReporte& p) { r193(p); p.tipoUsr = QStringLiteral("2"); }, {"1003"}},
            {"193 Medellín", 193, [&](PeticionReporte& p) { r193(p); medellin(p); }, {"1001", "1003"}},
            {"193 Barranquilla", 193,
             [&](PeticionReporte& p) {
                 // Both persons with a B1 dose in 2014, and the institutions that hold those
                 // doses, belong to department 05. The list is empty, and this is the case behind
                 // the one message checked after the loop.
                 r193(p);
                 p.region = QStringLiteral("02");
                 p.depto = QStringLiteral("08");
                 p.mpio = QStringLiteral("001");
             },
             {}},
            // 91: typed rows of the vaccine in the years, never the automatic ones
            {"91", 91, r91, {"501", "502", "504"}, poblaciones},
            {"91 Antioquia", 91,
             [&](PeticionReporte& p) {
                 // The region and department leave out 504, the row of department 08 that the
                 // plain case prints.
                 r91(p);
                 antioquia(p);
                 p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
             },
             {"501", "502"}, poblaciones},
        };
        ControlReporte c;
        for (const Caso& caso : casos) {
            // A fresh request for each case, so its filters end with it; only the control is
            // carried over.
            PeticionReporte p = peticion(caso.numero);
            caso.ajustar(p);
            // Stays as it is if the settings are refused, so such a case fails even when it
            // expects an empty list.
            QStringList impresos = QStringList{QStringLiteral("sin ajustes")};
            if (ajustarReporte(p, c)) {
                c.fijarUsuario(p.usuario);
                impresos = documentos(c, caso.patron);
            }
            // The failure text gives the case's name and what was printed, since one line of code
            // checks the whole table. The test ends at the first case that differs.
            QVERIFY2(impresos == caso.esperados,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(caso.nombre), impresos.join(QLatin1Char(',')))));
        }
        // The fixed day is given up with a null QDate before the following slots run.
        fijarHoyReportes(QDate());
        // the one case that finds nothing says so
        QCOMPARE(mensajes.textos(), QStringList{ControlReporte::mensajeSinDatos()});
    }
    // A user bound to an institution sees only its service records, appointments
    // and doses, whatever the request's lists would show.
    void usuarioLigado_data() { VK_DATOS_MOTORES(); }
    void usuarioLigado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(registro() && vacunas() && servicios() && citas() && otrosRegistros());
        // Set before any window is built, because the request is expected to come out of the
        // window already locked to this institution.
        gCodIPSUsuario = kIps2;
        MensajesGuionados mensajes;
        ControlReporte c;
        // 1004 has the one service record and the one appointment at the second institution, and
        // 1003 the one dose of B1 there.
        const QList<std::pair<int, QStringList>> casos{{19, {"1004"}}, {20, {"1004"}}, {193, {"1003"}}};
        for (const auto& [n, esperados] : casos) {
            // The window's constructor takes no argument and the request's number is not set here,
            // so the type has to be in place before the window exists.
            gTipoReporte = n;
            frmConfig_Reportes w;
            PeticionReporte p = w.peticion();
            QVERIFY(p.bloqueado);
            QCOMPARE(p.ips, kIps2);
            p.diaIni = QStringLiteral("01");
            // Report 193 is asked for the whole year and the others for March, as in the cases
            // without a bound user.
            p.mesIni = n == 193 ? QStringLiteral("01") : QStringLiteral("03");
            p.anoIni = QStringLiteral("2014");
            p.diaFin = QStringLiteral("31");
            p.mesFin = n == 193 ? QStringLiteral("12") : QStringLiteral("03");
            p.anoFin = QStringLiteral("2014");
            // Set for all three reports alike: tipoU 0 asks report 20 for appointments in any
            // state, and the product is the one report 193 needs.
            p.tipoU = 0;
            p.tipoInsumo = QStringLiteral("B1");
            QVERIFY(ajustarReporte(p, c));
            c.fijarUsuario(p.usuario);
            QVERIFY2(documentos(c) == esperados, qPrintable(QString::number(n)));
        }
        // The institution is global, and left set it would bind the user of the slots that follow.
        gCodIPSUsuario.clear();
        QVERIFY(mensajes.vistos().isEmpty());
    }
    // Two workstations on one server: each prints only its user's work rows, and
    // the end of one user's run leaves the other's rows alone.
    void dosConexiones_data() { VK_DATOS_MOTORES(); }
    void dosConexiones()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        // strGUI holds the user's name and is what separates the rows of users who share the
        // table.
        const QString fila = QStringLiteral("INSERT INTO rpt_InfoUsr (strNombreCompleto, strGUI) VALUES (?, ?)");
        QVERIFY(gConexion.ejecutar(fila, {"PERSONA DE ANA", "ANA"}));
        QVERIFY(otra.ejecutar(fila, {"PERSONA DE BETO", "BETO"}));
        // Each control reads through its own connection. The sources are declared before the
        // controls that are given their addresses, so they are destroyed after them.
        ConsultaReporte fuenteAna(gConexion), fuenteBeto(otra);
        ControlReporte ana, beto;
        ana.fijarFuente(&fuenteAna);
        beto.fijarFuente(&fuenteBeto);
        ana.fijarUsuario(QStringLiteral("ANA"));
        beto.fijarUsuario(QStringLiteral("BETO"));
        for (ControlReporte* c : {&ana, &beto})
            c->fijarArchivo(QStringLiteral("\\rpinfousr.rpt"));
        // Both texts are produced while both users' rows are in the table; otherwise the checks
        // that the other's person is absent would prove nothing.
        bool ok = false;
        const QString deAna = ana.texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        const QString deBeto = beto.texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(deAna.contains(QLatin1String("PERSONA DE ANA")) && !deAna.contains(QLatin1String("PERSONA DE BETO")));
        QVERIFY(deBeto.contains(QLatin1String("PERSONA DE BETO")) && !deBeto.contains(QLatin1String("PERSONA DE ANA")));
        // the report window's work rows of a run
        const QString cobertura = QStringLiteral("INSERT INTO rpt_Coberturas (strCodvacuna, strGUI) VALUES ('V1', ?)");
        QVERIFY(gConexion.ejecutar(cobertura, {"ANA"}));
        QVERIFY(otra.ejecutar(cobertura, {"BETO"}));
        // Only the user's name is passed, so the name alone has to limit what is deleted.
        QVERIFY(borrarFilasDeTrabajo(QStringLiteral("ANA")));
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM rpt_Coberturas WHERE strGUI = ?");
        // Both counts are read through the second connection, so Ana's row must be gone for the
        // other workstation too, while Beto's single row is still there.
        QCOMPARE(otra.consultar(cuenta, {"ANA"}).value(0).valor(0).toInt(), 0);
        QCOMPARE(otra.consultar(cuenta, {"BETO"}).value(0).valor(0).toInt(), 1);
        otra.cerrar();
    }
};

// QTEST_MAIN supplies main() and the application object. The class is declared in a .cpp file, so
// its generated .moc has to be included here for Q_OBJECT to link.
QTEST_MAIN(TstFilasReportes)
#include "tst_filas_reportes.moc"
