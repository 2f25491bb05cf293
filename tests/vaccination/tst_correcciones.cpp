// The batch corrections on both engines: the adequate-schedule verification, the
// rebuild of the completed-schedule summary, the copy of a duplicated person's doses
// and the delete of the duplicate, the date corrections and the recount of the
// automatic applied doses.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "FixturaCorrecciones.h"
#include "MensajesGuionados.h"
#include "ModCorrecciones.h"
#include "ModUsrVacunacion.h"
#include "procedimientos/Procedimientos.h"

#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModCorrecciones;

namespace {

// Compared whole with the texts handed back in AvisosModulo, accents included, so a change of
// wording in the module has to be made here too. The runs that fail or find no schedule check that
// this notice is absent.
const QString kExitoVerificacion = QStringLiteral("Actualización de esquemas adecuados exitosa");
// Expected for two different requests: a month without procedures and a group code that does not
// exist.
const QString kSinRegistros = QStringLiteral("No existen registros de vacunas en el año y mes seleccionado");

// Reads the adequate-schedule mark by document number alone, without the document type, so a
// fixture must not give two persons the same number. A NULL mark converts to false, which means
// !completo() does not tell an unset mark from a cleared one.
bool completo(const QString& num)
{
    return gConexion.escalar(QStringLiteral("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = ?"), {num})
        .toBool();
}

// Returns the first value of the query as a whole number, with `v` bound to its placeholders. A
// NULL converts to 0, so where a test expects 0 and the presence of the row matters, a COUNT(*)
// beside it has to prove that the row is there.
qint64 total(const QString& sql, const QVariantList& v = {})
{
    return gConexion.escalar(sql, v).toLongLong();
}

// True for exactly one row of the transaction log with this text. A second run that logs the same
// description would turn it false, so it has to be asked before the action is repeated; negated,
// it also holds for two rows or more.
bool registrada(const QString& descripcion)
{
    return contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?", {descripcion}) == 1;
}

// The persons and doses of the verification: a group of 0 to 11 months, both sexes,
// three applications.
bool baseVerificacion()
{
    // The base stops at the first insert that fails and returns false, so the QVERIFY around it
    // reports a broken fixture before the code under test runs.
    if (!instituciones() || !mpioDos() || !vacunasCorreccion())
        return false;
    // The names start with A, B and C on purpose: in name order the groups come out G011, G25A,
    // 0114, while in code order 0114 would be first. G25A goes in by a direct INSERT because its
    // two ends use different units, months and years, and grupoEdad() takes a single unit for
    // both.
    if (!grupoEdad("G011", "A MENORES DE UN AÑO", 0, 11, "M", "A", "A") ||
        !fijar("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin,"
               " strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES ('G25A', 'B DE 2 MESES A 5 AÑOS',"
               " 2, 5, 'M', 'A', 'A', 'A')") ||
        !grupoEdad("0114", "C GRUPO 0114", 0, 11, "M", "A", "A"))
        return false;
    // G011 asks for applications 1, 2 and 3, while the other two groups ask for application 1
    // alone. That difference lets one person be incomplete for G011 and complete for 0114. Of the
    // two final flags, the first marks the adequate schedule and the second the completed schedule
    // of the monthly summary.
    for (int n = 1; n <= 3; ++n)
        if (!esquemaTer("G011", "VI0703", "D", n, true, true))
            return false;
    if (!esquemaTer("G25A", "VI0703", "D", 1, true, true) || !esquemaTer("0114", "VI0703", "D", 1, true, true))
        return false;
    PersonaCorreccion todas = personaNum("1"), dos = personaNum("2"), inactiva = personaNum("3"),
                      fuera = personaNum("4");
    // Person 2 starts with the mark set although dose 3 is missing, so the run has to clear it and
    // not just set new ones.
    dos.completo = true;
    // Persons 3 and 4 start marked and get no dose at all. If the run reached them it would clear
    // their marks, so a mark that survives shows that the inactive person and the one living in
    // 002 were left out.
    inactiva.activo = false;
    inactiva.completo = true;
    fuera.mpio = QStringLiteral("002");
    fuera.completo = true;
    if (!persona(todas) || !persona(dos) || !persona(inactiva) || !persona(fuera))
        return false;
    // Person 1 gets the three applications of G011 and is the one complete person of that group.
    for (int n = 1; n <= 3; ++n)
        if (!dosisDe("RC", "1", "VI0703", n, "2014/01/01"))
            return false;
    // Two doses of three: enough for 0114, which asks for the first, and short for G011.
    return dosisDe("RC", "2", "VI0703", 1, "2014/01/01") && dosisDe("RC", "2", "VI0703", 2, "2014/01/01");
}

// The summary rebuild: group G1223 of 12 to 23 months with one application counted
// for the summary (VI0703 D1); the institution kIps in 057/05/001.
bool baseResumen()
{
    // The four groups share the same one-dose schedule, so the dose of a test person completes
    // whichever group is asked for. What decides in the tests is then the choice of procedures by
    // age, unit and pregnancy mark. The last argument of grupoEdad() sets that mark: S for the
    // pregnant, N for the not pregnant, A for the groups that do not look at it.
    return instituciones() && mpioDos() && vacunasCorreccion() &&
           grupoEdad("G122", "DE 12 A 23 MESES", 12, 23, "M", "A", "A") &&
           grupoEdad("0000", "MENORES DE UN AÑO", 0, 11, "M", "A", "A") &&
           grupoEdad("GEMB", "GESTANTES", 10, 49, "A", "F", "S") &&
           grupoEdad("GNEM", "MUJERES NO GESTANTES", 10, 49, "A", "F", "N") &&
           esquemaTer("G122", "VI0703", "D", 1, true, true) && esquemaTer("0000", "VI0703", "D", 1, true, true) &&
           esquemaTer("GEMB", "VI0703", "D", 1, true, true) && esquemaTer("GNEM", "VI0703", "D", 1, true, true);
}

PeticionResumenEsqTer peticion(const QString& grupo)
{
    // Insurer, regime and ethnicity keep the defaults of the structure; resumenFiltros() sets them
    // one by one. The month travels as two-digit text, "03", while the tables store the number 3.
    PeticionResumenEsqTer p;
    p.ips = kIps;
    p.grupo = grupo;
    p.ano = QStringLiteral("2014");
    p.mes = QStringLiteral("03");
    return p;
}

// A person of 15 months living in `mpio`, with an applied dose of the month at kIps
// and its procedure.
bool vacunadoEnMarzo(const QString& num, int edad = 15, const QString& unidad = QStringLiteral("2"),
                     const QString& mpio = QStringLiteral("001"))
{
    // Age and unit are written both in the person and in the procedure, so the two agree whatever
    // the caller asks for. The default of 15 months falls inside G122, which runs from 12 to 23.
    // The final `true` of dosisDe() marks the dose as applied; resumen() passes false there for a
    // card registration.
    PersonaCorreccion p = personaNum(num);
    p.edad = edad;
    p.unidad = unidad;
    p.mpio = mpio;
    Procedimiento r;
    r.num = num;
    r.edad = edad;
    r.unidad = unidad;
    return persona(p) && dosisDe("RC", num, "VI0703", 1, "2014/03/15", true) && procedimiento(r);
}

qint64 totalResumen(const QString& grupo, const QString& mpioUsr = QStringLiteral("001"))
{
    // Adds up the automatic rows alone, so the typed total of 99 in resumen() does not enter. SUM
    // over no rows gives NULL, and COALESCE turns it into 0: a residence whose row was deleted
    // reads as 0.
    return total("SELECT COALESCE(SUM(lngTotal), 0) FROM tblResumen_EsqTer WHERE strCodPrestador = ? AND strCodGredad = ?"
                 " AND intAño = 2014 AND intMes = 3 AND logAutomatico = TRUE AND strCodMpio_Usrs = ?",
                 {kIps, grupo, mpioUsr});
}

// Person D with doses (VI0703, D, 1) and (VI0703, D, 2), a contraindication, an
// appointment, a responsible adult and a conglomerate; person S with (VI0703, D, 2).
bool baseFusion()
{
    // Both persons exist before any of their doses, and a failure here leaves the rest of the base
    // unwritten.
    if (!instituciones() || !vacunasCorreccion() || !persona(personaNum("D")) || !persona(personaNum("S")))
        return false;
    // Dose 1 of D fills many columns with values that differ from one another and leaves
    // logEmbarazada NULL. It is the dose that S lacks, so a column skipped or swapped by the copy
    // shows when fusion() compares the whole rows. Dose 2 exists for both persons with different
    // dates, 2014/02/01 for D and 2014/02/03 for S, which shows whether the copy overwrites what S
    // already had.
    return fijar("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodAdmin, intValorEdad,"
                 " strUnidadMediEdad, logEmbarazada, strNumFactura, strCodTipoUsr, strFechaVacuna, strCodProc,"
                 " strCodVacuna, strCodTipoApli, intValorApli, strNomVacunador, strCodVacunador, strCodVia,"
                 " strCodSitioAplicacion, strCodProducto, strCodLote, strNomLab, strCodBiol, logAplic, strCodAmbito,"
                 " strNumAutorizacion, dblValorProcedimiento, strObservaciones, strLoteJer, strCodLabJer, strNomLabJer,"
                 " strSectorJer, strSectorBiol, strCodEtnia, strCodGrupoPob, strCodConglomerado) VALUES (?, 'D', 'RC',"
                 " 'EPS000', 2, '2', NULL, 'F1', '2', '2013/12/01', '993', 'VI0703', 'D', 1, 'VACUNADOR NUEVE', 'V9',"
                 " 'IM', 'MSI', 'P1', 'L123', 'LAB', 'B1', TRUE, '1', 'AU1', 12.5, 'OBS', 'J1', 'LJ', 'LABJ', 'O', 'P',"
                 " 6, 5, 'C1')",
                 {kIps}) &&
           dosisDe("RC", "D", "VI0703", 2, "2014/02/01") && dosisDe("RC", "S", "VI0703", 2, "2014/02/03") &&
           fijar("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento, strCodTipoContraI)"
                 " VALUES ('D', 'RC', 'E001', 'P')") &&
           fijar("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita, strNumDoc,"
                 " strTipoDoc, strCodVacuna, strTipoAplic, intNumApli) VALUES ('057', '05', '001', ?, '2014/04/01',"
                 " 'D', 'RC', 'VI0703', 'D', 3)",
                 {kIps}) &&
           fijar("INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strNombre1_Resp) VALUES ('RC', 'D', 'LUZ')") &&
           fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')") &&
           fijar("INSERT INTO tblUsuarios_Conglo (strCodTipoId, strNumDoc, strCodConglomerado) VALUES ('RC', 'D', 'C1')") &&
           fijar("INSERT INTO tblEsqTerResumenXUsr (strCodIps, strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes)"
                 " VALUES (?, 'D', 'RC', 'G122', 2014, 3)",
                 {kIps});
}

// Every column of a dose but the person's document, as text.
QString filaDosis(const QString& num, int numero)
{
    // Takes the columns from the table itself, so a column added later to tblHistoria_Vac enters
    // the comparison without a change here.
    const std::optional<Fila> f = gConexion.primeraFila(
        "SELECT * FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodVacuna = 'VI0703' AND intValorApli = ?",
        {num, numero});
    // A missing dose gives a text that no real row can produce, so comparing it with an existing
    // dose fails with a readable message.
    if (!f)
        return QStringLiteral("(ninguna)");
    QStringList r;
    // Names go to lower case because PostgreSQL folds unquoted names that way and the other engine
    // may not. NULL is spelled out, so a NULL copied as empty text counts as a difference. Leaving
    // out the document lets a row of D equal its copy under S.
    for (int i = 0; i < f->columnas(); ++i) {
        const QString n = f->nombreColumna(i).toLower();
        if (n != "strnumdoc")
            r << n + "=" + (f->esNulo(i) ? QStringLiteral("NULL") : f->texto(i));
    }
    return r.join(", ");
}

// Procedures of March 2014 at kIps of (DPT001, D, 1), regime 2 and insurer EPS000:
// three infants in months, two in days (one without its age, completed from its
// dose), one without sex (completed from the person), one adult of 25, one with a
// null unit and no dose. Two automatic "0000" rows of the key (residences 001 and
// 002), a typed one, an automatic "A025" row and one of a group nobody counts.
bool baseRecalculo()
{
    // A025 covers a single year, 25 to 25, and women alone, which makes it the narrow counterpart
    // of the infants' group 0000.
    if (!instituciones() || !mpioDos() || !vacunasCorreccion() ||
        !grupoEdad("0000", "MENORES DE UN AÑO", 0, 11, "M", "A", "A") ||
        !grupoEdad("A025", "DE 25 AÑOS", 25, 25, "A", "F", "A") || !grupoEdad("G122", "DE 12 A 23", 12, 23, "M", "A", "A"))
        return false;
    // Numbers the persons in the order of the calls to proc(). The dose inserted further down
    // belongs to person '5', so a call added before the fifth would move that dose to another
    // procedure.
    int n = 0;
    // Null age, unit or sex reach the procedure as they are, while the person is created with the
    // defaults of personaNum(). That is what lets the recount fill in a missing sex from the
    // person.
    const auto proc = [&](const QVariant& edad, const QVariant& unidad, const QVariant& sexo) {
        Procedimiento p;
        p.num = QString::number(++n);
        p.vac = "DPT001";
        p.edad = edad;
        p.unidad = unidad;
        p.sexo = sexo;
        return persona(personaNum(p.num)) && procedimiento(p);
    };
    // Expected share of group 0000: 2, 3 and 4 months, 20 days, the fifth once its dose gives 15
    // days, and the 5 months without sex, which makes 6. The 25 years go to A025. The eighth has
    // neither age nor dose and enters no group.
    if (!proc(2, "2", "F") || !proc(3, "2", "M") || !proc(4, "2", "F") || !proc(20, "3", "F") ||
        !proc(QVariant(), QVariant(), "F") || !proc(5, "2", QVariant()) || !proc(25, "1", "F") ||
        !proc(QVariant(), QVariant(), "F"))
        return false;
    // The dose that completes procedure 5's age; procedure 8 has none.
    if (!fijar("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli,"
               " intValorEdad, strUnidadMediEdad, logAplic) VALUES ('5', 'RC', 'DPT001', 'D', 1, 15, '3', TRUE)"))
        return false;
    // The placeholders are the institution, the municipality of residence, the group, the starting
    // total and the automatic flag; the rest of the key is the same for all rows.
    const QString fila = QStringLiteral(
        "INSERT INTO tblResumenVacXVac (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr,"
        " intAñoResVac, intMesResVac, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad,"
        " lngTotAplicadas, logAutomatico) VALUES ('057', '05', '001', ?, 'EPS000', '2', 2014, 3, ?, 'DPT001', 'D', 1,"
        " ?, ?, ?)");
    // The starting totals 9, 50 and 7 differ from the results of the recount, 6, 0 and 1, so a row
    // that was not touched cannot be mistaken for one that was recounted.
    return fijar(fila, {kIps, "001", "0000", 9, true}) && fijar(fila, {kIps, "002", "0000", 9, true}) &&
           fijar(fila, {kIps, "003", "0000", 50, false}) && fijar(fila, {kIps, "001", "A025", 9, true}) &&
           fijar(fila, {kIps, "001", "G122", 7, true});
}

}  // namespace

// Qt Test runs the private slots as tests, feeding each one from the slot of the same name ending
// in _data. Every database test runs once per engine: the row carries a `motor` column that the
// bodies do not fetch, and VK_ABRIR_MOTOR(bd) opens the database before any fixture is written.
// Each test builds its own base and relies on nothing left by another.
class TstCorrecciones : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test calls this before every row of every test. The globals are set after
    // reiniciarTodo(), so they are the values the test sees. OPERARIA is also the owner written in
    // strGUI by the tests of the print tables.
    void init()
    {
        reiniciarTodo();
        gNombreUsuario = QStringLiteral("OPERARIA");
        gUsuario = QStringLiteral("OPERARIA");
        gSuperUsuario = false;
    }

    // ------------------------------------------------------------ verification

    void verificacion_data() { VK_DATOS_MOTORES(); }
    // Runs the verification twice on one base: first for all groups, then for 0114 alone. The
    // second part depends on the two report rows left by the first.
    void verificacion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseVerificacion());
        MensajesGuionados m;
        ResultadoVerificacion r;
        AvisosModulo avisos;
        // An empty group code asks for all groups. Country, department and municipality limit the
        // population to the residence 057/05/001, which leaves person 4 out.
        QVERIFY(Verificar_Esquemas_Completos(QString(), nullptr, "057", "05", "001", r, avisos));
        // Person 1 has the three doses of G011 and ends marked; person 2, who came in marked, has
        // two and loses the mark.
        QVERIFY(completo("1"));
        QVERIFY(!completo("2"));
        QVERIFY2(completo("3"), "una persona inactiva conserva su marca");
        QVERIFY2(completo("4"), "una persona de otra residencia conserva su marca");
        // Groups in name order; "0114" left out.
        QCOMPARE(r.grupos.size(), 2);
        // The run over all groups skips 0114, which by its name would have come third.
        QCOMPARE(r.grupos[0].codigo, QStringLiteral("G011"));
        // Population 2 is persons 1 and 2, since 3 is inactive and 4 lives in 002. Of those two,
        // person 1 alone is complete.
        QCOMPARE(r.grupos[0].poblacion, 2);
        QCOMPARE(r.grupos[0].completos, 1);
        QCOMPARE(r.grupos[1].codigo, QStringLiteral("G25A"));
        // A group without population is still listed and still gets its row in the report.
        QCOMPARE(r.grupos[1].poblacion, 0);
        QCOMPARE(total("SELECT COUNT(*) FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = '0114'"), 0);
        QCOMPARE(total("SELECT POBLACION FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = 'G011'"), 2);
        QCOMPARE(total("SELECT VACUNADOS FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = 'G011'"), 1);
        // The sum is 0 only if both counts are, but total() would also give 0 for a missing row.
        // The count of two rows with today's date, just below, shows that the row of G25A exists.
        QCOMPARE(total("SELECT POBLACION + VACUNADOS FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = 'G25A'"), 0);
        const QString hoy = QDate::currentDate().toString("yyyy/MM/dd");
        QCOMPARE(total("SELECT COUNT(*) FROM rpt_EsquemasAdecuados WHERE FECHA_EJECUCION = ?", {hoy}), 2);
        // All the rows of a run share one time, so the time must be taken once per run and not
        // once per group.
        QCOMPARE(total("SELECT COUNT(DISTINCT HORA_EJECUCION) FROM rpt_EsquemasAdecuados"), 1);
        const QString hora = texto1("SELECT HORA_EJECUCION FROM rpt_EsquemasAdecuados");
        // The time is an hour without a leading zero and two digits of minutes. "9:05" passes both
        // checks; "09:05" fits the expression but is refused by the next line; "0:05", just after
        // midnight, passes both.
        QVERIFY2(QRegularExpression("^\\d{1,2}:\\d\\d$").match(hora).hasMatch(), qPrintable(hora));
        QVERIFY(!hora.startsWith('0') || hora.startsWith("0:"));
        // The run shows nothing: its message is handed back for the window to show.
        QVERIFY(m.vistos().isEmpty());
        // The list must hold this one notice and nothing else, so an extra notice added to the run
        // would also fail here.
        QCOMPARE(avisos.textos(), QStringList{kExitoVerificacion});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Informacion);
        // The logged text ends in a blank and is compared with it. This is asked before the second
        // run, because registrada() wants exactly one row.
        QVERIFY(registrada("ACTUALIZO ESQUEMAS ADECUADOS "));

        // The group alone: "0114" runs, and the other rows take the run's date too.
        QVERIFY(fijar("UPDATE rpt_EsquemasAdecuados SET FECHA_EJECUCION = '2000/01/01'"));
        // Three rows with today's date means that the new row of 0114 and the two old ones, just
        // set back to 2000/01/01, were all dated. If the run dated its own row alone, the count
        // would be 1.
        QVERIFY(Verificar_Esquemas_Completos("0114", nullptr, "057", "05", "001", r, avisos));
        QCOMPARE(total("SELECT COUNT(*) FROM rpt_EsquemasAdecuados WHERE FECHA_EJECUCION = ?", {hoy}), 3);
        QCOMPARE(r.poblacion, 2);
        QCOMPARE(r.completos, 2);  // one application of 0114: both have D1
    }

    void verificacionNombreConApostrofo_data() { VK_DATOS_MOTORES(); }
    // The group name is read from one table and written to another, so it has to travel as a bound
    // value: joined into the statement, the apostrophe of D'ARTAGNAN would end the text literal.
    // No person is loaded, so this also shows that a group with a schedule and no population is a
    // successful run.
    void verificacionNombreConApostrofo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones() && vacunasCorreccion());
        QVERIFY(grupoEdad("G011", "NIÑOS D'ARTAGNAN", 0, 11, "M", "A", "A"));
        QVERIFY(esquemaTer("G011", "VI0703", "D", 1, true, true));
        MensajesGuionados m;
        ResultadoVerificacion r;
        AvisosModulo avisos;
        QVERIFY(Verificar_Esquemas_Completos("G011", nullptr, "", "", "", r, avisos));
        QCOMPARE(texto1("SELECT NOMBRE_GRUPOEDAD FROM rpt_EsquemasAdecuados"), QStringLiteral("NIÑOS D'ARTAGNAN"));
    }

    // No adequate schedule defined: the run writes nothing (report 14 would take an empty
    // run for none) and says what is missing and where it is typed, for all groups and
    // for a group chosen.
    void verificacionSinEsquemas_data() { VK_DATOS_MOTORES(); }
    // The schedule loaded has the adequate flag off and the summary flag on, so the run must look
    // at the first flag and not just at the existence of a row.
    void verificacionSinEsquemas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones() && vacunasCorreccion());
        QVERIFY(grupoEdad("G011", "DE 0 A 11 MESES", 0, 11, "M", "A", "A"));
        // A completed schedule (monthly summary) is not an adequate one.
        QVERIFY(esquemaTer("G011", "VI0703", "D", 1, false, true));
        // The two requests differ in their notice: with no code, the text says that no group has
        // an adequate schedule; with G011, that the chosen group has none. The expected texts are
        // the module's own constants, held by reference.
        const struct {
            const char* grupo;
            const QString& texto;
        } casos[] = {{"", kSinEsquemasAdecuados}, {"G011", kGrupoSinEsquemaAdecuado}};
        // Messages, result and notices are new in each turn, so what the first request produced
        // cannot satisfy the checks of the second.
        for (const auto& c : casos) {
            MensajesGuionados m;
            ResultadoVerificacion r;
            AvisosModulo avisos;
            QVERIFY(!Verificar_Esquemas_Completos(QLatin1String(c.grupo), nullptr, "", "", "", r, avisos));
            QVERIFY(m.vistos().isEmpty());
            QCOMPARE(avisos.textos(), QStringList{c.texto});
            QCOMPARE(avisos.lista().value(0).icono, Icono::Exclamacion);
            // The constant would equal itself whatever it said, so the menu path is checked apart:
            // the notice has to tell the user where the schedule is typed.
            QVERIFY(c.texto.contains("Tablas / Vacunación / Esquemas terminados para la edad"));
            QCOMPARE(total("SELECT COUNT(*) FROM rpt_EsquemasAdecuados"), 0);
            QVERIFY(!registrada("ACTUALIZO ESQUEMAS ADECUADOS "));
        }
    }

    // A failure in the second group: the first group's work stays, the second is as
    // it was, and no success follows.
    void verificacionFalloSegundoGrupo_data() { VK_DATOS_MOTORES(); }
    // Relies on the name order: G011 is finished before G25A is reached. Each group therefore has
    // to be confirmed by itself, since a single transaction around the run would also take back
    // the work of the first.
    void verificacionFalloSegundoGrupo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseVerificacion());
        // G25A needs a row beforehand so that the run updates it, because the refusal is set on
        // UPDATE. The 7 is a value the run would not write, as the group has no population.
        QVERIFY(fijar("INSERT INTO rpt_EsquemasAdecuados (CODIGO_GRUPOEDAD, NOMBRE_GRUPOEDAD, POBLACION, VACUNADOS)"
                      " VALUES ('G25A', 'B DE 2 MESES A 5 AÑOS', 7, 7)"));
        QVERIFY(rechazar("rpt_EsquemasAdecuados", "UPDATE", "NEW.CODIGO_GRUPOEDAD = 'G25A'"));
        MensajesGuionados m;
        ResultadoVerificacion r;
        AvisosModulo avisos;
        QVERIFY(!Verificar_Esquemas_Completos(QString(), nullptr, "057", "05", "001", r, avisos));
        // Person 1 marked and the 1 in the row of G011 are the work that stays; the 7 of G25A
        // shows that its update left no trace.
        QVERIFY(completo("1"));
        QCOMPARE(total("SELECT VACUNADOS FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = 'G011'"), 1);
        QCOMPARE(total("SELECT POBLACION FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = 'G25A'"), 7);
        // A failure is shown at once as a message, while a success or a missing schedule is handed
        // back in `avisos`. That is why there is one message here and no notice.
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith("Ha ocurrido un Error en ModBaseDatos(Verificar_Esquemas_Completos)"));
        QVERIFY(avisos.vacio());
        QVERIFY(!registrada("ACTUALIZO ESQUEMAS ADECUADOS "));
    }

    // ------------------------------------------------------------ completed-schedule summary

    void resumen_data() { VK_DATOS_MOTORES(); }
    // Four persons, of whom two count: 10, living in 001, and 13, living in 002. Person 11 was
    // already recorded in February and 12 has a dose that was not applied in the month, so `n`
    // must be 2.
    void resumen()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseResumen());
        // 10: two procedures in the month, counted once.
        QVERIFY(vacunadoEnMarzo("10"));
        // A second procedure of person 10 in the same month. Dates of procedures are written day
        // first, 20/03/2014, while those of doses are written year first, 2014/03/15.
        Procedimiento otro;
        otro.num = "10";
        otro.fecha = "20/03/2014";
        otro.edad = 15;
        QVERIFY(procedimiento(otro));
        // 11: recorded in an earlier month: not counted again.
        QVERIFY(vacunadoEnMarzo("11"));
        // The record says that 11 completed this group in month 2 of the same year, which keeps
        // the person out of the count for March even with a procedure and an applied dose in that
        // month.
        QVERIFY(fijar("INSERT INTO tblEsqTerResumenXUsr (strCodIps, strCodRegimen, strCodAdmin, strCodEtnia,"
                      " strCodGrupoPob, strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes)"
                      " VALUES (?, '2', 'EPS000', 6, 5, '11', 'RC', 'G122', 2014, 2)",
                      {kIps}));
        // 12: complete, but the dose of the month was a card registration.
        PersonaCorreccion p12 = personaNum("12");
        // Same age as person 10, so the one thing that keeps 12 out is the false passed to
        // dosisDe().
        p12.edad = 15;
        Procedimiento r12;
        r12.num = "12";
        r12.edad = 15;
        QVERIFY(persona(p12) && dosisDe("RC", "12", "VI0703", 1, "2014/03/15", false) && procedimiento(r12));
        // 13: lives in the other municipality.
        QVERIFY(vacunadoEnMarzo("13", 20, "2", "002"));
        // A stale automatic row of a key that no longer comes out, and a typed row.
        QVERIFY(fijar("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
                      " strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes, strCodPais_Usrs, strCodRegion_Usrs,"
                      " strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico,"
                      " strCodEtnia, strCodGrupoPob) VALUES ('057', '01', '05', '01', '001', ?, '2', 'EPS000', 2014, 3,"
                      " '057', '01', '05', '01', '009', 'G122', 40, ?, 6, 5)",
                      {kIps, true}));
        // This typed row shares institution, period, group and residence with the automatic row
        // that person 10 will produce. The delete before the rebuild must therefore look at
        // logAutomatico, or the 99 would be lost.
        QVERIFY(fijar("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
                      " strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes, strCodPais_Usrs, strCodRegion_Usrs,"
                      " strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico,"
                      " strCodEtnia, strCodGrupoPob) VALUES ('057', '01', '05', '01', '001', ?, '2', 'EPS000', 2014, 3,"
                      " '057', '01', '05', '01', '001', 'G122', 99, ?, 6, 5)",
                      {kIps, false}));
        MensajesGuionados m;
        qint64 n = 0;
        AvisosModulo avisos;
        // The second turn finds 10 and 13 already recorded for March by the first. It must count
        // them again and not take them for persons recorded earlier, and it must replace the
        // totals and not add to them.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(Actualizar_ResumenEsqTer(peticion("G122"), n, avisos), ResultadoResumen::Hecho);
            QCOMPARE(n, 2);
            QCOMPARE(totalResumen("G122", "001"), 1);
            QCOMPARE(totalResumen("G122", "002"), 1);
            // The stale row of residence 009 came in with 40 and must disappear in the first turn.
            QCOMPARE(totalResumen("G122", "009"), 0);
            QCOMPARE(total("SELECT lngTotal FROM tblResumen_EsqTer WHERE logAutomatico = FALSE"), 99);
        }
        // Two records after two rebuilds: 10 and 13 were not written twice, and 11 keeps the
        // February record alone.
        QCOMPARE(total("SELECT COUNT(*) FROM tblEsqTerResumenXUsr WHERE strCodGEdad = 'G122' AND intMes = 3"), 2);
        // peticion() sets no region, so the code written in the automatic row has to be found by
        // the rebuild itself.
        QCOMPARE(texto1("SELECT strCodRegion FROM tblResumen_EsqTer WHERE logAutomatico = TRUE"), QStringLiteral("01"));

        // 13 moves: the next rebuild counts 13 under the new residence only.
        QVERIFY(fijar("UPDATE tblUsuarios SET strCodMpio = '001' WHERE strNumDoc = '13'"));
        // With 13 now in 001, that residence goes from 1 to 2. The row of 002 must be gone and not
        // left with a zero, which is why the next check counts rows and not totals.
        QCOMPARE(Actualizar_ResumenEsqTer(peticion("G122"), n, avisos), ResultadoResumen::Hecho);
        QCOMPARE(totalResumen("G122", "001"), 2);
        QCOMPARE(total("SELECT COUNT(*) FROM tblResumen_EsqTer WHERE strCodMpio_Usrs = '002'"), 0);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(avisos.vacio());
    }

    void resumenSinProcedimientos_data() { VK_DATOS_MOTORES(); }
    // The automatic row of April has a total of 5 and no procedures behind it. A request that
    // finds nothing must stop before deleting the old rows, so the table has to equal its earlier
    // copy.
    void resumenSinProcedimientos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseResumen());
        QVERIFY(vacunadoEnMarzo("10"));
        QVERIFY(fijar("INSERT INTO tblResumen_EsqTer (strCodPrestador, intAño, intMes, strCodGredad, lngTotal,"
                      " logAutomatico) VALUES (?, 2014, 4, 'G122', 5, ?)",
                      {kIps, true}));
        const QStringList antes = instantanea("tblResumen_EsqTer");
        MensajesGuionados m;
        qint64 n = -1;
        AvisosModulo avisos;
        PeticionResumenEsqTer p = peticion("G122");
        // Person 10 was vaccinated in March, so month 04 leaves the request without a single
        // procedure.
        p.mes = "04";
        QCOMPARE(Actualizar_ResumenEsqTer(p, n, avisos), ResultadoResumen::SinRegistros);
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(avisos.textos(), QStringList{kSinRegistros});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Critico);
        QCOMPARE(instantanea("tblResumen_EsqTer"), antes);
        // A group code that does not exist selects nothing.
        AvisosModulo otroGrupo;
        // A separate list of notices, because `avisos` still holds the one from the request
        // before.
        QCOMPARE(Actualizar_ResumenEsqTer(peticion("ZZZZ"), n, otroGrupo), ResultadoResumen::SinRegistros);
        QCOMPARE(otroGrupo.textos(), QStringList{kSinRegistros});
    }

    // Matching procedures, nobody recorded: the automatic rows of the key go, the
    // typed row stays.
    void resumenNadieRegistrado_data() { VK_DATOS_MOTORES(); }
    // Marks the border between two results: a matching procedure with nobody complete is Hecho
    // with 0, and the old automatic rows go, while no matching procedure is SinRegistros, and they
    // stay.
    void resumenNadieRegistrado()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseResumen());
        PersonaCorreccion p = personaNum("10");
        p.edad = 15;
        Procedimiento r;
        r.num = "10";
        r.edad = 15;
        QVERIFY(persona(p) && procedimiento(r));  // no dose at all
        // One automatic row for residence 001 and one typed row for 002, both with 5, so the flag
        // decides which of them is deleted.
        for (const bool automatico : {true, false})
            QVERIFY(fijar("INSERT INTO tblResumen_EsqTer (strCodPrestador, intAño, intMes, strCodGredad, lngTotal,"
                          " logAutomatico, strCodMpio_Usrs) VALUES (?, 2014, 3, 'G122', 5, ?, ?)",
                          {kIps, automatico, automatico ? "001" : "002"}));
        MensajesGuionados m;
        qint64 n = -1;
        AvisosModulo avisos;
        QCOMPARE(Actualizar_ResumenEsqTer(peticion("G122"), n, avisos), ResultadoResumen::Hecho);
        // `n` starts at -1, so the 0 must have been written by the call.
        QCOMPARE(n, 0);
        QCOMPARE(total("SELECT COUNT(*) FROM tblResumen_EsqTer WHERE logAutomatico = TRUE"), 0);
        QCOMPARE(total("SELECT lngTotal FROM tblResumen_EsqTer WHERE logAutomatico = FALSE"), 5);
    }

    // Which procedures each kind of group takes.
    void resumenGrupos_data()
    {
        // The rows are added by hand, so the engine goes in as the column `motor`; the letter A or
        // S in front keeps the row names different between engines.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QVariant>("embarazada");
        QTest::addColumn<bool>("cuenta");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const char* e = motor == kMotorEscritorio ? "A" : "S";
            // Group 0000 takes infants in months and also in days: 20 days count although 20 is
            // above the group's upper end of 11, because that end is in months. One year does not
            // count, although the bare number 1 lies between 0 and 11.
            QTest::addRow("%s 0000 meses", e) << motor << "0000" << 5 << "2" << QVariant() << true;
            QTest::addRow("%s 0000 días", e) << motor << "0000" << 20 << "3" << QVariant() << true;
            QTest::addRow("%s 0000 años", e) << motor << "0000" << 1 << "1" << QVariant() << false;
            // Months are taken from 12 to 23 with the ends included, so 12 enters and 24 does not.
            // The unit is compared as it is, without conversion: 1 year does not enter, although
            // it is 12 months.
            QTest::addRow("%s 12-23 meses 12", e) << motor << "G122" << 12 << "2" << QVariant() << true;
            QTest::addRow("%s 12-23 meses 24", e) << motor << "G122" << 24 << "2" << QVariant() << false;
            QTest::addRow("%s 12-23 meses en años", e) << motor << "G122" << 1 << "1" << QVariant() << false;
            // At the same age of 25 years, the pregnancy mark of the procedure alone decides: true
            // goes to GEMB and not to GNEM, false the other way round.
            QTest::addRow("%s gestante marcada", e) << motor << "GEMB" << 25 << "1" << QVariant(true) << true;
            QTest::addRow("%s gestante sin marca", e) << motor << "GEMB" << 25 << "1" << QVariant(false) << false;
            QTest::addRow("%s no gestante", e) << motor << "GNEM" << 25 << "1" << QVariant(false) << true;
            QTest::addRow("%s no gestante marcada", e) << motor << "GNEM" << 25 << "1" << QVariant(true) << false;
        }
    }
    void resumenGrupos()
    {
        QFETCH(QString, grupo);
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QFETCH(QVariant, embarazada);
        QFETCH(bool, cuenta);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseResumen());
        // Person, dose and procedure are complete in every row of the table, so a result of
        // SinRegistros comes from the selection by group and not from a missing dose.
        PersonaCorreccion p = personaNum("10");
        p.edad = edad;
        p.unidad = unidad;
        Procedimiento r;
        r.num = "10";
        r.edad = edad;
        r.unidad = unidad;
        r.embarazada = embarazada;
        QVERIFY(persona(p) && dosisDe("RC", "10", "VI0703", 1, "2014/03/15", true) && procedimiento(r));
        MensajesGuionados m;
        qint64 n = -1;
        AvisosModulo avisos;
        QCOMPARE(Actualizar_ResumenEsqTer(peticion(grupo), n, avisos),
                 cuenta ? ResultadoResumen::Hecho : ResultadoResumen::SinRegistros);
        QCOMPARE(n, cuenta ? 1 : 0);
    }

    // Filters: an insurer without a regime does not filter; ethnicity 0 is any.
    void resumenFiltros_data() { VK_DATOS_MOTORES(); }
    // The same request is changed step by step, and each answer depends on the fields left by the
    // steps before it.
    void resumenFiltros()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseResumen());
        QVERIFY(fijar("INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (1, 'INDIGENA')"));
        QVERIFY(vacunadoEnMarzo("10"));
        // Sets the ethnicity of the procedure to 1, so that the request for ethnicity 6 finds
        // nothing.
        QVERIFY(fijar("UPDATE tblRips_Procedim SET strCodEtnia = 1"));
        MensajesGuionados m;
        qint64 n = -1;
        AvisosModulo avisos;
        PeticionResumenEsqTer p = peticion("G122");
        // Person 10 belongs to another insurer and is still counted, because the request has no
        // regime.
        p.eps = "OTRA01";
        QCOMPARE(Actualizar_ResumenEsqTer(p, n, avisos), ResultadoResumen::Hecho);
        QCOMPARE(n, 1);
        p.etnia = 6;
        QCOMPARE(Actualizar_ResumenEsqTer(p, n, avisos), ResultadoResumen::SinRegistros);
        // Ethnicity goes back to 0 first, so that it no longer filters. Regime 2 is the one of the
        // procedure, which leaves insurer OTRA01 as the reason for finding nothing.
        p.etnia = 0;
        p.regimen = "2";
        QCOMPARE(Actualizar_ResumenEsqTer(p, n, avisos), ResultadoResumen::SinRegistros);  // the insurer now filters
    }

    // A failure at each write leaves both tables as they were.
    void resumenFallo_data()
    {
        // One row for each write of the rebuild: the record of the person, the delete of the old
        // automatic rows and the insert of the new ones. Failing at the later ones shows that the
        // earlier writes are undone with them.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const char* e = motor == kMotorEscritorio ? "A" : "S";
            QTest::addRow("%s registro", e) << motor << "tblEsqTerResumenXUsr" << "INSERT";
            QTest::addRow("%s borrado", e) << motor << "tblResumen_EsqTer" << "DELETE";
            QTest::addRow("%s resumen", e) << motor << "tblResumen_EsqTer" << "INSERT";
        }
    }
    void resumenFallo()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseResumen());
        QVERIFY(vacunadoEnMarzo("10"));
        // The delete needs an old automatic row of the key to act on; without it the refusal set
        // on DELETE would have nothing to refuse. Its 5 also has to be back after a failure at the
        // later insert.
        QVERIFY(fijar("INSERT INTO tblResumen_EsqTer (strCodPrestador, intAño, intMes, strCodGredad, lngTotal,"
                      " logAutomatico, strCodMpio_Usrs) VALUES (?, 2014, 3, 'G122', 5, ?, '009')",
                      {kIps, true}));
        QVERIFY(rechazar(tabla, evento));
        // Copies of both tables, taken once the base is complete and before the call, because the
        // rebuild writes to the two of them in one piece of work.
        const QStringList resumen = instantanea("tblResumen_EsqTer"), personas = instantanea("tblEsqTerResumenXUsr");
        MensajesGuionados m;
        qint64 n = -1;
        AvisosModulo avisos;
        QCOMPARE(Actualizar_ResumenEsqTer(peticion("G122"), n, avisos), ResultadoResumen::Fallo);
        QCOMPARE(instantanea("tblResumen_EsqTer"), resumen);
        QCOMPARE(instantanea("tblEsqTerResumenXUsr"), personas);
        // One message for the whole failure: the rollback must not add a second one.
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith("Ha ocurrido un Error en ModBaseDatos(Actualizar_ResumenEsqTer)"));
    }

    // The age recount by name: the ages batch's rule, within the place and the unit.
    void recalcularEdad_data() { VK_DATOS_MOTORES(); }
    void recalcularEdad()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones() && mpioDos());
        const QDate hoy = QDate::currentDate();
        // The cases in order: years, months, days, born today, a day that does not exist, 29
        // February of a leap year, and a date without its zeros. The first four are counted back
        // from today, so the test does not age.
        const QStringList fechas{hoy.addYears(-3).toString("yyyy/MM/dd"), hoy.addMonths(-5).toString("yyyy/MM/dd"),
                                 hoy.addDays(-12).toString("yyyy/MM/dd"), hoy.toString("yyyy/MM/dd"), "2013/02/30",
                                 "2012/02/29", "2013/5/7"};
        for (int i = 0; i < fechas.size(); ++i) {
            PersonaCorreccion p = personaNum(QString::number(i));
            p.nacimiento = fechas[i];
            // Every person starts with age 0 in months. This is also the value expected at the end
            // when no age can be worked out from the date.
            p.edad = 0;
            p.unidad = "2";
            QVERIFY(persona(p));
        }
        // F lives in another municipality and U has its age in years. Both were born three years
        // ago, so an age other than 0 would show that the procedure went beyond the place and the
        // unit it was given.
        PersonaCorreccion fuera = personaNum("F"), otraUnidad = personaNum("U");
        fuera.mpio = "002";
        fuera.edad = 0;
        otraUnidad.unidad = "1";
        otraUnidad.edad = 0;
        fuera.nacimiento = otraUnidad.nacimiento = fechas[0];
        QVERIFY(persona(fuera) && persona(otraUnidad));
        // The arguments are country, department, municipality and unit; the unit "2" keeps to
        // persons whose age is stored in months.
        QVERIFY2(procedimientos::ejecutarProcedimiento("sp_ReCalcularEdad", {"057", "05", "001", "2"}),
                 qPrintable(Err().descripcion));
        for (int i = 0; i < fechas.size(); ++i) {
            QString f = fechas[i];
            QDate nac = QDate::fromString(f, "yyyy/MM/dd");
            // Repeats the rule of the ages batch: a date that cannot be read gets one attempt at
            // correcting an impossible day, which changes the text in `f`, and is then read again.
            if (!nac.isValid() && ModUsrVacunacion::CorregirDiaImposible(f))
                nac = QDate::fromString(f, "yyyy/MM/dd");
            const auto edad = ModUsrVacunacion::EdadEntre(nac, hoy);
            // Value and unit are joined to compare them at once: value 3 with unit 1 reads "31".
            // "02" is age 0 with unit 2, as the person was inserted, and is expected when the date
            // gives no age.
            const QString esperado = edad ? QString::number(edad->valor) + edad->unidad : QStringLiteral("02");
            QCOMPARE(QString::number(total("SELECT intValorEdad FROM tblUsuarios WHERE strNumDoc = ?", {QString::number(i)})) +
                         texto1("SELECT strUnidadMediEdad FROM tblUsuarios WHERE strNumDoc = ?", {QString::number(i)}),
                     esperado);
        }
        QCOMPARE(total("SELECT intValorEdad FROM tblUsuarios WHERE strNumDoc IN ('F', 'U')"), 0);
        // The working table of the recount must be left empty.
        QCOMPARE(total("SELECT COUNT(*) FROM tbl_Edades"), 0);
    }

    // ------------------------------------------------------------ duplicated persons

    void duplicados_data() { VK_DATOS_MOTORES(); }
    // Covers the list of groups, the persons of each group and the rows of the print, which must
    // all agree on what a duplicate is.
    void duplicados()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones());
        QList<GrupoDuplicado> grupos;
        // With no persons the call still succeeds and gives an empty list, so the window can tell
        // "no duplicates" from a failure.
        QVERIFY(CargarGruposDuplicados(grupos));
        QVERIFY(grupos.isEmpty());
        PersonaCorreccion a = personaNum("1"), b = personaNum("2"), c = personaNum("3");
        QVERIFY(persona(a) && persona(b) && persona(c));
        // A null second name, and an apostrophe in a surname.
        PersonaCorreccion n1 = personaNum("4"), n2 = personaNum("5"), o1 = personaNum("6"), o2 = personaNum("7");
        // In SQL a NULL is not equal to another NULL, so finding the persons of this group needs a
        // condition of its own for the missing name. The apostrophe in the other pair shows that
        // the names are bound and not joined into the statement.
        n1.nombre2 = n2.nombre2 = QVariant();
        o1.apellido1 = o2.apellido1 = "D'ANGELO";
        QVERIFY(persona(n1) && persona(n2) && persona(o1) && persona(o2));
        // A null first surname never forms a group.
        PersonaCorreccion s1 = personaNum("8"), s2 = personaNum("9");
        // These two share a birth date and would be a fourth group if NULL surnames were grouped
        // together. The surname is cleared afterwards with an UPDATE.
        s1.nacimiento = s2.nacimiento = "2010/01/01";
        QVERIFY(persona(s1) && persona(s2));
        QVERIFY(fijar("UPDATE tblUsuarios SET strApellido1 = NULL WHERE strNumDoc IN ('8', '9')"));
        QVERIFY(CargarGruposDuplicados(grupos));
        QCOMPARE(grupos.size(), 3);
        QMap<QString, QStringList> personas;
        for (const GrupoDuplicado& g : grupos) {
            QList<PersonaDuplicada> p;
            QVERIFY(CargarPersonasGrupo(g, p));
            QStringList docs;
            for (const PersonaDuplicada& d : p)
                docs << d.numDoc;
            // The key is first surname, slash, second name. A null second name becomes empty text,
            // so that group is found under "PEREZ/", apart from "PEREZ/MARIA".
            personas.insert(g.apellido1.toString() + "/" + g.nombre2.toString(), docs);
            // The count given by the grouping must equal the persons loaded; they would differ if
            // the two queries treated a NULL name in different ways.
            QCOMPARE(g.regs, qint64(p.size()));
        }
        QCOMPARE(personas.value("PEREZ/MARIA"), (QStringList{"1", "2", "3"}));
        QCOMPARE(personas.value("PEREZ/"), (QStringList{"4", "5"}));
        QCOMPARE(personas.value("D'ANGELO/MARIA"), (QStringList{"6", "7"}));

        // The print's rows: the user's, refilled; another user's stay.
        QVERIFY(fijar("INSERT INTO tmp_Dupli (APELLIDO1, CANT, strGUI) VALUES ('OTRO', 2, 'OTRO')"));
        // An old row of the same user. It has to go before the refill, or the count below would be
        // 4 and not 3.
        QVERIFY(fijar("INSERT INTO tmp_Dupli (APELLIDO1, CANT, strGUI) VALUES ('VIEJO', 2, 'OPERARIA')"));
        QVERIFY(LlenarTmpDupli("OPERARIA"));
        QCOMPARE(total("SELECT COUNT(*) FROM tmp_Dupli WHERE strGUI = 'OPERARIA'"), 3);
        QCOMPARE(total("SELECT CANT FROM tmp_Dupli WHERE strGUI = 'OPERARIA' AND NOMBRE2 = 'MARIA'"
                       " AND APELLIDO1 = 'PEREZ'"),
                 3);
        QCOMPARE(total("SELECT COUNT(*) FROM tmp_Dupli WHERE strGUI = 'OTRO'"), 1);
    }

    // The merge: D's doses and contraindication copied to S, then D deleted; what the
    // schema would delete with D moves to S.
    void fusion_data() { VK_DATOS_MOTORES(); }
    // Follows the order the delete needs: ask what is missing, copy doses and contraindications,
    // ask again, and delete once nothing is missing.
    void fusion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseFusion());
        bool tiene = false;
        // The question has a direction: does the first person have something the second lacks? D
        // has dose 1 and a contraindication that S lacks, so the answer is yes. The other way
        // round it is no, because the one dose of S, number 2, is also in D; the different date
        // does not matter.
        QVERIFY(TieneLoQueElOtroNo("RC", "D", "RC", "S", tiene));
        QVERIFY(tiene);
        QVERIFY(TieneLoQueElOtroNo("RC", "S", "RC", "D", tiene));
        QVERIFY(!tiene);
        // Both texts are taken before the copy: one to show that the dose S already had is not
        // touched, the other to compare the copied row with its origin.
        const QString dosisS2 = filaDosis("S", 2);
        const QString dosisD1 = filaDosis("D", 1);
        qint64 copiadas = 0;
        QVERIFY2(Pasar_Vacunas("RC", "D", "RC", "S", &copiadas), qPrintable(Err().descripcion));
        // One dose copied out of two, since number 2 was already there.
        QCOMPARE(copiadas, 1);
        QVERIFY(Pasar_Contraindicaciones("RC", "D", "RC", "S", &copiadas));
        QCOMPARE(copiadas, 1);
        QCOMPARE(filaDosis("S", 2), dosisS2);
        QCOMPARE(filaDosis("S", 1), dosisD1);  // the whole row, under S
        // Multiplied by ten to compare as a whole number: 12.5 gives 125, while a copy that lost
        // its decimal would give 120.
        QCOMPARE(total("SELECT dblValorProcedimiento * 10 FROM tblHistoria_Vac WHERE strNumDoc = 'S'"
                       " AND intValorApli = 1"),
                 125);
        // The pregnancy mark was NULL in D and must not turn into false on the way.
        QVERIFY(gConexion.escalar("SELECT logEmbarazada FROM tblHistoria_Vac WHERE strNumDoc = 'S' AND intValorApli = 1")
                    .isNull());
        QCOMPARE(texto1("SELECT strCodTipoContraI FROM tblContrainPreca WHERE strNumDoc = 'S'"), QStringLiteral("P"));
        // Nothing pending any more, which is the condition EliminarDuplicado() checks again before
        // it deletes.
        QVERIFY(TieneLoQueElOtroNo("RC", "D", "RC", "S", tiene));
        QVERIFY(!tiene);

        QCOMPARE(EliminarDuplicado("RC", "D", "RC", "S"), EliminacionDuplicado::Eliminado);
        // A table name cannot be a bound value, so it is put into the text from this fixed list.
        for (const char* t : {"tblHistoria_Vac", "tblContrainPreca", "tblUsuarios", "tblUsuarios_Resp",
                              "tblUsuarios_Conglo"})
            QCOMPARE(total(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE strNumDoc = 'D'").arg(t)), 0);
        QCOMPARE(total("SELECT COUNT(*) FROM tblCitas WHERE strNumDoc = 'D'"), 0);
        // The two doses left are numbers 1 and 2 of S. The counts over the whole table also show
        // that no row was left behind under another document.
        QCOMPARE(total("SELECT COUNT(*) FROM tblHistoria_Vac"), 2);
        QCOMPARE(total("SELECT COUNT(*) FROM tblContrainPreca"), 1);
        QCOMPARE(total("SELECT COUNT(*) FROM tblCitas WHERE strNumDoc = 'S'"), 1);
        QCOMPARE(texto1("SELECT strNombre1_Resp FROM tblUsuarios_Resp WHERE strNumDoc = 'S'"), QStringLiteral("LUZ"));
        // The record of the completed schedule is the exception: it stays under D and is neither
        // moved nor deleted.
        QCOMPARE(total("SELECT COUNT(*) FROM tblEsqTerResumenXUsr WHERE strNumDoc = 'D'"), 1);
    }

    // The window found that S has all D has; then another workstation records for D
    // a dose or a contraindication that S lacks. The delete finds it inside its
    // transaction and refuses: every table stays as it was.
    void eliminarTrasOtroRegistro_data()
    {
        // Each row carries the statement of the other workstation and its values. Dose 3 and event
        // E002 are in neither person, so either of them gives D something that S lacks.
        // eliminarMientrasOtroRegistra() uses the same rows and reads the table name out of the
        // statement.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QVariantList>("valores");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const char* e = motor == kMotorEscritorio ? "A" : "S";
            QTest::addRow("%s dosis", e) << motor
                                         << QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, "
                                                           "strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli, "
                                                           "strFechaVacuna, logAplic, strCodBiol) VALUES (?, 'D', 'RC', "
                                                           "'VI0703', 'D', 3, '2014/05/01', FALSE, 'B1')")
                                         << QVariantList{kIps};
            QTest::addRow("%s contraindicación", e) << motor
                                                    << QStringLiteral("INSERT INTO tblContrainPreca (strNumDoc, "
                                                                      "strCodTipoId, strCodEvento) VALUES ('D', 'RC', "
                                                                      "'E002')")
                                                    << QVariantList{};
        }
    }
    void eliminarTrasOtroRegistro()
    {
        QFETCH(QString, registro);
        QFETCH(QVariantList, valores);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseFusion());
        // The event is created beforehand, so the contraindication that names it can be recorded.
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E002', 'OTRO')"));
        QVERIFY(Pasar_Vacunas("RC", "D", "RC", "S") && Pasar_Contraindicaciones("RC", "D", "RC", "S"));
        // Starts as true, the opposite of what is expected, so that a call that left it alone
        // would be noticed.
        bool tiene = true;
        QVERIFY(TieneLoQueElOtroNo("RC", "D", "RC", "S", tiene));
        QVERIFY(!tiene);
        // A connection of its own stands for the other workstation. It records without an open
        // transaction and is closed before the delete, so it is its record, and not a lock, that
        // stops the delete.
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        QVERIFY2(otra.ejecutar(registro, valores), qPrintable(Err().descripcion));
        otra.cerrar();
        const QStringList tablas{"tblHistoria_Vac", "tblContrainPreca", "tblUsuarios", "tblUsuarios_Resp", "tblCitas",
                                 "tblUsuarios_Conglo", "tblEsqTerResumenXUsr"};
        // Taken after the other record, so the new dose or contraindication is part of what must
        // remain.
        QList<QStringList> antes;
        for (const QString& t : tablas)
            antes << instantanea(t);
        QCOMPARE(EliminarDuplicado("RC", "D", "RC", "S"), EliminacionDuplicado::TieneLoQueElOtroNo);
        // A refusal is not an error, but it also has to close the transaction it opened; otherwise
        // later work would go on inside it.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        for (int i = 0; i < tablas.size(); ++i)
            QCOMPARE(instantanea(tablas[i]), antes[i]);
    }

    // The window found that S has all D has; the delete begins and locks the two
    // persons, and only then another workstation records for D a dose or a
    // contraindication. On the server the delete is held (another session keeps the
    // responsible adults' table) after its check: the other insert must wait for the
    // persons' lock and then be refused, for D is gone. On the desktop engine the
    // delete holds the file's write lock from its start (a slow delete of the person
    // keeps it a while): the other workstation waits for it and is refused the same
    // way. Never a record of a person that is not there, nor one accepted and then
    // deleted unseen.
    void eliminarMientrasOtroRegistra_data() { eliminarTrasOtroRegistro_data(); }
    void eliminarMientrasOtroRegistra()
    {
        QFETCH(QString, registro);
        QFETCH(QVariantList, valores);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseFusion());
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E002', 'OTRO')"));
        QVERIFY(Pasar_Vacunas("RC", "D", "RC", "S") && Pasar_Contraindicaciones("RC", "D", "RC", "S"));
        const bool servidor = gConexion.esServidor();
        // The third word of "INSERT INTO table ..." is the table, so the statements of the data
        // rows must keep that beginning.
        const QString tabla = registro.section(QLatin1Char(' '), 2, 2);
        const auto registrosDeD = [&] {
            return contar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                          QStringLiteral(" WHERE strNumDoc = 'D' AND strCodTipoId = 'RC'"));
        };
        const qint64 antes = registrosDeD();

        // Besides the program's connection there are three: `otra` writes the new record,
        // `bloqueo` holds the delete back on the server and `vigia` just watches.
        Conexion otra, bloqueo, vigia;
        QVERIFY(bd.abrirOtra(otra) && bd.abrirOtra(bloqueo) && bd.abrirOtra(vigia));
        if (servidor) {
            QVERIFY(bloqueo.iniciarTransaccion());
            // EXCLUSIVE mode lets others read the table but not write to it. The delete passes its
            // check and stops when it comes to move the responsible adult, until `bloqueo` ends
            // its transaction.
            QVERIFY(bloqueo.ejecutar(QStringLiteral("LOCK TABLE tblUsuarios_Resp IN EXCLUSIVE MODE")));
        } else {
            QVERIFY(fijar("CREATE TABLE tblLento (n INTEGER)"));
            // 200 rows joined three times give 200 x 200 x 200 = 8,000,000 combinations to go
            // through, which is what makes the delete of the person slow. Fewer rows would shorten
            // the time in which the lock can be seen.
            for (int i = 0; i < 200; ++i)
                QVERIFY(fijar("INSERT INTO tblLento (n) VALUES (?)", {i}));
            QVERIFY(fijar("CREATE TRIGGER lento BEFORE DELETE ON tblUsuarios BEGIN SELECT COUNT(*) FROM tblLento a, "
                          "tblLento b, tblLento c WHERE a.n + b.n <> c.n; END"));
            // The watcher asks for the file's write lock and must hear at once that it is held.
            QVERIFY2(vigia.ejecutar(QStringLiteral("PRAGMA busy_timeout = 0")), qPrintable(Err().descripcion));
        }
        // The server's numbers for the two sessions are read now, because once the threads start
        // each connection is busy with its own work and cannot be asked.
        const qint64 pidPrograma = servidor ? gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
        const qint64 pidOtra = servidor ? otra.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;

        // The other workstation and whoever watches work on their own threads, each on
        // its own connection (the error state is each thread's own).
        std::atomic<bool> hecha{false};
        bool aceptada = false, esperoAlPrograma = false, vioAlPrograma = false;
        std::thread escritor;
        // Asks up to 2000 times with 5 ms between tries, about ten seconds of waiting, and gives
        // false if the condition did not come true. A run that goes wrong thus ends with a failed
        // check and does not hang.
        const auto esperar = [](const std::function<bool()>& condicion) {
            for (int i = 0; i < 2000; ++i) {
                if (condicion())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return false;
        };
        // True while that session is waiting for a lock held by another one, as the server itself
        // reports it.
        const auto esperaUnBloqueo = [&](qint64 pid) {
            return vigia
                       .escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                               "AND pid = ?"),
                                {pid})
                       .toLongLong() == 1;
        };
        std::thread vigilante([&] {
            // The program's delete holds its lock.
            vioAlPrograma = servidor ? esperar([&] { return esperaUnBloqueo(pidPrograma); }) : esperar([&] {
                // If the watcher manages to begin, nobody holds the write lock yet: it undoes its
                // transaction at once, so as not to stand in the way of the delete, and tries
                // again. A failure counts as a sighting only when its class is Bloqueo; Err() is
                // read in the thread that made the attempt.
                if (vigia.iniciarTransaccion()) {
                    vigia.revertirTransaccion();
                    return false;
                }
                return Err().clase == ClaseError::Bloqueo;
            });
            // Started after the wait for the delete, so the delete goes first. It is started even
            // when that wait ran out, because the main thread will join it in any case.
            escritor = std::thread([&] {
                // The desktop engine's write lock is asked for at the start, as the program does.
                Transaccion tx(otra);
                // The record counts as accepted only if beginning, writing and confirming all
                // succeed. The value is set before `hecha`, so whoever sees `hecha` finds the
                // writer finished.
                aceptada = tx.iniciada() && otra.ejecutar(registro, valores) && tx.confirmar();
                hecha = true;
            });
            if (servidor) {
                // The other insert waits for the persons' lock (or, without one, is over at once).
                esperoAlPrograma = esperar([&] { return hecha || esperaUnBloqueo(pidOtra); }) && !hecha;
                // Releases the delete. This happens whatever was seen before, or the main thread
                // would stay inside EliminarDuplicado().
                bloqueo.confirmarTransaccion();
            }
        });
        // Runs in the main thread on the program's own connection, while the other two threads
        // work on theirs.
        const EliminacionDuplicado resultado = EliminarDuplicado("RC", "D", "RC", "S");
        // The watcher is joined first because it is the one that creates the writer; until it
        // ends, `escritor` may still be empty. The checks come after both joins: a failed QVERIFY
        // leaves the function, and destroying a thread that was not joined ends the program.
        vigilante.join();
        escritor.join();
        QVERIFY(vioAlPrograma);
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        const qint64 personas = contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = 'D' AND strCodTipoId = 'RC'");
        const qint64 despues = registrosDeD();
        // Either D stays with the new record, or the record was refused: never one
        // accepted and gone, never one left without its person.
        QVERIFY2((personas == 1 && aceptada && despues == antes + 1) || (!aceptada && (personas == 0 || despues == antes)),
                 qPrintable(QStringLiteral("persona %1, aceptada %2, registros %3 de %4")
                                .arg(personas).arg(aceptada).arg(despues).arg(antes)));
        // The delete went first: the other workstation waited for it and was refused.
        QCOMPARE(resultado, EliminacionDuplicado::Eliminado);
        QVERIFY(!aceptada);
        QCOMPARE(personas, 0);
        QCOMPARE(despues, 0);
        if (servidor)
            QVERIFY(esperoAlPrograma);
    }

    // A failure at each write of the copy and of the delete leaves every table as it was.
    void fusionFallo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("evento");
        // Tells whether the refused write belongs to the copy or to the delete. In the delete,
        // UPDATE rows stand for what moves to S and DELETE rows for what goes with D.
        QTest::addColumn<bool>("enCopia");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const char* e = motor == kMotorEscritorio ? "A" : "S";
            QTest::addRow("%s copia dosis", e) << motor << "tblHistoria_Vac" << "INSERT" << true;
            QTest::addRow("%s copia contraindicación", e) << motor << "tblContrainPreca" << "INSERT" << true;
            QTest::addRow("%s responsable", e) << motor << "tblUsuarios_Resp" << "UPDATE" << false;
            QTest::addRow("%s cita", e) << motor << "tblCitas" << "UPDATE" << false;
            QTest::addRow("%s conglomerado", e) << motor << "tblUsuarios_Conglo" << "UPDATE" << false;
            QTest::addRow("%s contraindicaciones", e) << motor << "tblContrainPreca" << "DELETE" << false;
            QTest::addRow("%s dosis", e) << motor << "tblHistoria_Vac" << "DELETE" << false;
            QTest::addRow("%s persona", e) << motor << "tblUsuarios" << "DELETE" << false;
        }
    }
    void fusionFallo()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, evento);
        QFETCH(bool, enCopia);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseFusion());
        // For a failure of the delete the copy has to be done first, and before the refusal is
        // set. Without it the delete would stop at its check with TieneLoQueElOtroNo and never
        // reach the write under test.
        if (!enCopia)
            QVERIFY(Pasar_Vacunas("RC", "D", "RC", "S") && Pasar_Contraindicaciones("RC", "D", "RC", "S"));
        QVERIFY(rechazar(tabla, evento));
        const QStringList tablas{"tblHistoria_Vac", "tblContrainPreca", "tblUsuarios", "tblUsuarios_Resp", "tblCitas",
                                 "tblUsuarios_Conglo"};
        // The copies are taken after the preparation, so for the delete cases they already include
        // what was copied to S.
        QList<QStringList> antes;
        for (const QString& t : tablas)
            antes << instantanea(t);
        // Doses and contraindications are copied by separate calls, so the table of the row
        // decides which of the two must fail.
        if (enCopia && tabla == "tblHistoria_Vac")
            QVERIFY(!Pasar_Vacunas("RC", "D", "RC", "S"));
        else if (enCopia)
            QVERIFY(!Pasar_Contraindicaciones("RC", "D", "RC", "S"));
        else
            QCOMPARE(EliminarDuplicado("RC", "D", "RC", "S"), EliminacionDuplicado::Fallo);
        for (int i = 0; i < tablas.size(); ++i)
            QCOMPARE(instantanea(tablas[i]), antes[i]);
    }

    // ------------------------------------------------------------ inconsistent dates

    void fechas_data() { VK_DATOS_MOTORES(); }
    void fechas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones() && vacunasCorreccion());
        QVERIFY(persona(personaNum("1")));  // born 2013/10/01
        // Three doses not applied, each with its own inconsistency: an empty date, a date without
        // its zeros and a date one day before the birth.
        QVERIFY(dosisDe("RC", "1", "VI0703", 1, "", false, kIps, "B1"));
        QVERIFY(dosisDe("RC", "1", "VI0703", 2, "2013/5/7", false, kIps, "B1"));
        QVERIFY(dosisDe("RC", "1", "DPT001", 1, "2013/09/30", false, kIps, "B1"));
        QVERIFY(dosisDe("RC", "1", "DPT001", 2, "2013/09/30", true, kIps, "B1"));  // applied: never listed
        // A dose of another type with a NULL date. Neither list shows it, and it later serves to
        // check that a correction of type D does not reach type R.
        QVERIFY(fijar("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                      " strCodTipoApli, intValorApli, strFechaVacuna, logAplic) VALUES (?, '1', 'RC', 'DPT001', 'R', 1,"
                      " NULL, FALSE)",
                      {kIps}));
        // Builds the query for a type of inconsistency, binds the values it asks for and reduces
        // each row to vaccine, number and date. Without an institution the list covers all of
        // them.
        const auto lista = [](int tipo, const QString& ips = QString()) {
            QVariantList v;
            const QString sql = ConsultaInconsistenciasVacunas(tipo, ips, v);
            QStringList r;
            for (const Fila& f : gConexion.consultar(sql, v))
                r << f.texto(u"CODVAC") + " " + f.texto(u"NUMAPLIC") + " " + f.texto(u"FECHAVAC");
            return r;
        };
        // The first entry ends in a blank because its date is empty. Type 1 gathers the empty and
        // badly written dates; type 2 the well written ones that fall before the birth.
        QCOMPARE(lista(1), (QStringList{"VI0703 1 ", "VI0703 2 2013/5/7"}));
        QCOMPARE(lista(2), (QStringList{"DPT001 1 2013/09/30"}));
        QCOMPARE(lista(1, kOtraIps), QStringList());

        // Two vaccines of one biological with the same type and number both move;
        // another type does not.
        QVERIFY(fijar("UPDATE tblHistoria_Vac SET strCodBiol = 'B9' WHERE strCodVacuna = 'DPT001'"));
        // Leaves both vaccines under biological B9 with an application D 1, which is what the
        // correction looks for: biological, type and number, and not the vaccine.
        QVERIFY(fijar("UPDATE tblHistoria_Vac SET strCodBiol = 'B9', strFechaVacuna = '' WHERE strCodVacuna = 'VI0703'"
                      " AND intValorApli = 1"));
        QVERIFY(CorregirFechaVacuna("RC", "1", "B9", "D", 1, "2014/01/02"));
        // The two are DPT001 D 1 and VI0703 D 1. DPT001 D 2 shares the biological but has another
        // number, and R 1 has another type.
        QCOMPARE(total("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strFechaVacuna = '2014/01/02'"), 2);
        QVERIFY(gConexion.escalar("SELECT strFechaVacuna FROM tblHistoria_Vac WHERE strCodTipoApli = 'R'").isNull());
        QCOMPARE(lista(1), (QStringList{"VI0703 2 2013/5/7"}));

        // Birth dates.
        QVERIFY(fijar("UPDATE tblUsuarios SET dtmFecNac = '2013/1/5'"));
        // The date exists but lacks its zeros, and that alone puts the person in the list; writing
        // the same day as 2013/01/05 takes it out.
        QCOMPARE(gConexion.consultar(ConsultaInconsistenciasFechaNac()).size(), 1);
        QVERIFY(CorregirFechaNacimiento("RC", "1", "2013/01/05"));
        QCOMPARE(gConexion.consultar(ConsultaInconsistenciasFechaNac()).size(), 0);

        // The print's rows: NUMAPLIC of two digits fits.
        QVERIFY(LlenarTmpInconsistencias("OPERARIA", {{"RC 1", "PEREZ GOMEZ ANA MARIA", "VI0703", "POLIO", "DOSIS",
                                                       "10", "2013/5/7", "2013/10/01"}}));
        QCOMPARE(texto1("SELECT NUMAPLIC FROM tmp_Inconsistencias WHERE strGUI = 'OPERARIA'"), QStringLiteral("10"));
    }

    // No engine column here: the validation works on the three texts and the test opens no
    // database.
    void fechaCorregida_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<bool>("valida");
        QTest::newRow("válida") << "2013" << "02" << "28" << true;
        // 29 February is accepted for 2012, a leap year, so the check follows the calendar and not
        // a fixed number of days per month.
        QTest::newRow("bisiesto") << "2012" << "02" << "29" << true;
        QTest::newRow("31 de febrero") << "2013" << "02" << "31" << false;
        QTest::newRow("31 de abril") << "2013" << "04" << "31" << false;
        // A year of three digits is refused although its month and day are right.
        QTest::newRow("año corto") << "201" << "01" << "01" << false;
    }
    void fechaCorregida()
    {
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(bool, valida);
        // An empty text means that the date is valid; otherwise the text is the message for the
        // user.
        QCOMPARE(ValidarFechaCorregida(ano, mes, dia).isEmpty(), valida);
        if (!valida)
            QCOMPARE(ValidarFechaCorregida(ano, mes, dia), QStringLiteral("La fecha digitada no es válida"));
    }

    // ------------------------------------------------------------ applied doses

    void recalcular_data() { VK_DATOS_MOTORES(); }
    void recalcular()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseRecalculo());
        MensajesGuionados m;
        AvisosModulo avisos;
        // The year goes as a number and the month as two-digit text.
        QVERIFY(Recalcular_DosisAplicadas(kIps, 2014, "03", avisos));
        // The recount asks nothing and shows nothing: the window does, before and after it.
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(avisos.textos(), QStringList{QStringLiteral("Dosis aplicadas recalculadas exitosamente")});
        QCOMPARE(avisos.lista().value(0).icono, Icono::Informacion);
        // 3 infants in months, 2 in days (one completed from its dose), one with no sex
        // completed from the person.
        QCOMPARE(total("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodGredad = '0000'"
                       " AND logAutomatico = TRUE AND strCodMpio_Usrs = '001'"),
                 6);
        // Two automatic rows differ only in residence, and the 6 doses must be written once. The
        // first row takes the total and the other goes to 0, so the sum for the institution is
        // still 6 and not 12.
        QCOMPARE(total("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodGredad = '0000'"
                       " AND logAutomatico = TRUE AND strCodMpio_Usrs = '002'"),
                 0);
        // The typed row shares the rest of the key and keeps its 50.
        QCOMPARE(total("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE logAutomatico = FALSE"), 50);
        // 25 years: only the group of exactly that age and sex.
        QCOMPARE(total("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodGredad = 'A025'"), 1);
        // The unmatched row keeps its total.
        QCOMPARE(total("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodGredad = 'G122'"), 7);
        // A procedure whose dose is missing keeps its null unit.
        QCOMPARE(total("SELECT COUNT(*) FROM tblRips_Procedim WHERE strUnidadMediEdad IS NULL"), 1);
    }

    // More keys than one statement of the write takes (130, application numbers 1 to
    // 130, number 7 counted twice), each with its automatic row. Key 120 also has a
    // typed row made before its automatic rows and a second automatic row; key 131
    // has a row but no procedure left; key 5 has rows in April and at the other
    // institution. A refused update of key 125 (in the second statement) undoes the
    // first statement's totals too.
    void recalcularPorTandas_data()
    {
        // Each engine runs twice, once to the end and once with the refused update.
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("fallo");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const char* e = motor == kMotorEscritorio ? "A" : "S";
            QTest::addRow("%s escrito", e) << motor << false;
            QTest::addRow("%s fallo", e) << motor << true;
        }
    }
    void recalcularPorTandas()
    {
        QFETCH(bool, fallo);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(instituciones() && mpioDos() && vacunasCorreccion() &&
                grupoEdad("0000", "MENORES DE UN AÑO", 0, 11, "M", "A", "A") && persona(personaNum("1")));
        // One person and one procedure are enough: the loop changes the application number alone,
        // and each number is a different key.
        Procedimiento p;
        p.num = QStringLiteral("1");
        p.vac = QStringLiteral("DPT001");
        const QString fila = QStringLiteral(
            "INSERT INTO tblResumenVacXVac (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strCodAdmin,"
            " strCodTipoUsr, intAñoResVac, intMesResVac, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli,"
            " strCodGredad, lngTotAplicadas, logAutomatico) VALUES ('057', '05', '001', ?, 'EPS000', '2', 2014, ?, ?,"
            " 'DPT001', 'D', ?, '0000', ?, ?)");
        // The order of the inserts matters for key 120: the typed row goes in before the automatic
        // ones, so choosing the first row of the key without looking at the flag would pick the
        // wrong one.
        for (int k = 1; k <= 131; ++k) {
            p.numero = k;
            if (k <= 130)
                QVERIFY(procedimiento(p));
            if (k == 7)
                QVERIFY(procedimiento(p));
            if (k == 120)
                QVERIFY(fijar(fila, {kIps, 3, "000", k, 50, false}));
            QVERIFY(fijar(fila, {kIps, 3, "001", k, 9, true}));
            if (k == 120)
                QVERIFY(fijar(fila, {kIps, 3, "002", k, 9, true}));
        }
        // Both rows have the number and residence of a key that is recounted, but another month or
        // another institution, so a condition missing from the update would change their 9.
        QVERIFY(fijar(fila, {kIps, 4, "001", 5, 9, true}));
        QVERIFY(fijar(fila, {kOtraIps, 3, "001", 5, 9, true}));
        if (fallo)
            QVERIFY(rechazar("tblResumenVacXVac", "UPDATE", "NEW.intNumApli = 125"));
        // Taken after all the rows are in and before the recount; in the failed run the table must
        // equal this copy, including keys 1 onwards that were written before the refusal.
        const QStringList antes = instantanea("tblResumenVacXVac");
        MensajesGuionados m;
        AvisosModulo avisos;
        QCOMPARE(Recalcular_DosisAplicadas(kIps, 2014, "03", avisos), !fallo);
        if (fallo) {
            QCOMPARE(instantanea("tblResumenVacXVac"), antes);
            QVERIFY(m.ultimo()->texto.startsWith("Ha ocurrido un Error en frmMain(mnuRecalDosis)"));
            QVERIFY(avisos.vacio());
            return;
        }
        QCOMPARE(avisos.textos(), QStringList{QStringLiteral("Dosis aplicadas recalculadas exitosamente")});
        // Gives each row as number/residence=total, sorted by number and residence, so a mismatch
        // shows at once which key is wrong.
        const auto totales = [](const QString& donde, const QVariantList& v) {
            QStringList r;
            for (const Fila& f : gConexion.consultar(
                     QStringLiteral("SELECT intNumApli, strCodMpio_Usrs, lngTotAplicadas FROM tblResumenVacXVac WHERE ") +
                         donde + QStringLiteral(" ORDER BY intNumApli, strCodMpio_Usrs"),
                     v))
                r << f.texto(0) + QLatin1Char('/') + f.texto(1) + QLatin1Char('=') + f.texto(2);
            return r;
        };
        QStringList esperados;
        for (int k = 1; k <= 131; ++k) {
            // One dose for each key, 2 for number 7, which has two procedures, and the original 9
            // for 131, which has none. Number 120 adds its second automatic row, left at 0 so that
            // its dose is not counted twice.
            esperados << QStringLiteral("%1/001=%2").arg(k).arg(k == 7 ? 2 : k == 131 ? 9 : 1);
            if (k == 120)
                esperados << QStringLiteral("120/002=0");
        }
        QCOMPARE(totales("strCodPrestador = ? AND intMesResVac = 3 AND logAutomatico = TRUE", {kIps}), esperados);
        QCOMPARE(totales("logAutomatico = FALSE", {}), QStringList{"120/000=50"});
        QCOMPARE(totales("intMesResVac = 4", {}), QStringList{"5/001=9"});
        QCOMPARE(totales("strCodPrestador = ?", {kOtraIps}), QStringList{"5/001=9"});
    }

    void recalcularRechazos_data() { VK_DATOS_MOTORES(); }
    // Asks for April on a base whose procedures are of March. The recount stops with a notice and
    // no error message, and the totals stay as they were.
    void recalcularRechazos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(baseRecalculo());
        const QStringList resumen = instantanea("tblResumenVacXVac");
        {
            // A period without procedures: the completions stay.
            MensajesGuionados m;
            AvisosModulo avisos;
            QVERIFY(!Recalcular_DosisAplicadas(kIps, 2014, "04", avisos));
            QVERIFY(m.vistos().isEmpty());
            QCOMPARE(avisos.textos(), QStringList{QStringLiteral("No existen registros de dosis aplicadas de esta "
                                                                 "prestadora y en este periodo")});
            QCOMPARE(avisos.lista().value(0).icono, Icono::Critico);
            QCOMPARE(avisos.lista().value(0).titulo, QStringLiteral("VERIFIQUE"));
        }
        QCOMPARE(instantanea("tblResumenVacXVac"), resumen);
        // One procedure came without sex and now has it, so the filling in of missing data remains
        // although the recount was refused. Of the two without a unit, the one with a dose was
        // completed and the other keeps its NULL.
        QCOMPARE(total("SELECT COUNT(*) FROM tblRips_Procedim WHERE strSexo IS NULL"), 0);
        QCOMPARE(total("SELECT COUNT(*) FROM tblRips_Procedim WHERE strUnidadMediEdad IS NULL"), 1);
    }
};

// Supplies main() for the test program. The class with Q_OBJECT is declared in a .cpp, so the
// output of moc has to be included below it for the program to link.
QTEST_MAIN(TstCorrecciones)
#include "tst_correcciones.moc"
