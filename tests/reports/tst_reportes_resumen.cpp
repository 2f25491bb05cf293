// The monthly-summary reports on both engines: the summary filter conditions, the
// doses applied (41), the movement of biologicals and syringes (43, 44), the
// completed schedules (47) and the institutions and municipalities without a
// summary (451 to 464): the rows of the work tables, the rows the reports print,
// a failure at every statement, and two users side by side.
#include "AjustesReportes.h"
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "ParametrosVentanas.h"
#include "MensajesGuionados.h"
#include "ProgramaRiesgoReportes.h"
#include "ResumenesReportes.h"
#include "TablasTrabajo.h"
#include "frmConfig_Reportes.h"
#include "reportes/MaquetaReporte.h"
#include "reportes/VentanaReporte.h"
#include "../supplies/FixturaKardex.h"
#include "reportes/ControlReporte.h"
#include "Relevo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModReportes;

// Qt Test keeps data columns in a QVariant by metatype, so the two types used as columns,
// FiltroResumen in filtros_data and PeticionReporte in ajustes_data, are declared here. The macro
// specialises a Qt template and therefore has to stand at global scope, before the anonymous
// namespace opens and before addColumn or QFETCH names the types.
Q_DECLARE_METATYPE(vk::ModReportes::FiltroResumen)
Q_DECLARE_METATYPE(vk::PeticionReporte)

namespace {

// Each code begins with the department and the municipality its rows are stored under: 05 and 001
// for the first two, 08 and 001 for the third. The shared 001 is deliberate material for the
// tests: a condition on the municipality without its department would mix kIps3 with the other
// two.
const QString kIps1 = QStringLiteral("050010000001");
const QString kIps2 = QStringLiteral("050010000002");
const QString kIps3 = QStringLiteral("080010000001");

// ------------------------------------------------------------------ doses applied

// One row of the doses-applied summary; the defaults are the first institution of
// MEDELLIN, its residents, the first age group, typed, official, 2013.
struct Dosis {
    // The tests fill this aggregate by position, so the field order is a contract. {"X", "D", 1,
    // 2, 2} reads as vaccine X, type D, application 1, month 2, total 2: the fourth value is the
    // month and the fifth the doses. A field added in the middle would shift the values of the
    // calls below, and neighbours of the same type would shift without a compile error.
    QString vacuna, tipo;
    int numero = 1, mes = 1;
    qint64 total = 0;
    int ano = 2013;
    QString grupo = QStringLiteral("G001");
    bool automatico = false;
    QString sector = QStringLiteral("O");
    QString ips = kIps1;
    // The Usr fields say where the vaccinated person lives; ips and deptoIps say where the dose
    // was given. They vary independently, which lets a test place a resident of one department in
    // an institution of another and see which of the two places a condition reads.
    QString deptoUsr = QStringLiteral("05"), mpioUsr = QStringLiteral("001");
    QString regionUsr = QStringLiteral("01"), subRegUsr = QStringLiteral("01");
    QString tipoUsr = QStringLiteral("S"), admin = QStringLiteral("EPS001");
    int etnia = 0;
    QString paisUsr = QStringLiteral("057");
    QString deptoIps = QStringLiteral("05");  // "08": the institution lies in BARRANQUILLA
};

bool dosis(const Dosis& d)
{
    // The institution's region follows from its department, "08" giving "02" and any other value
    // "01", while its subregion 01 and municipality 001 are fixed. A Dosis therefore cannot place
    // the institution in another municipality; sinResumen writes its own INSERT for that. The
    // bound values follow the column list, where the residence's region and subregion come after
    // the automatic flag, apart from its department and municipality.
    return sql(QStringLiteral(
                   "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                   "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, "
                   "strCodDepto_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, "
                   "lngTotAplicadas, logAutomatico, strCodRegion_Usrs, strCodSubReg_Usrs, strCodEtnia, strCodGrupoPob, "
                   "strSector) VALUES ('057', ?, ?, '01', '001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "?, 0, ?)"),
               {d.deptoIps == QLatin1String("08") ? "02" : "01", d.deptoIps, d.ips, d.admin, d.tipoUsr, d.ano, d.mes, d.paisUsr, d.deptoUsr, d.mpioUsr, d.vacuna, d.tipo, d.numero, d.grupo,
                d.total, d.automatico, d.regionUsr, d.subRegUsr, d.etnia, d.sector});
}

bool esquema(const QString& vacuna, const QString& tipo, int numero)
{
    // A schedule row is what gives an application its title and column in report 41. Doses stored
    // for an application with no row here still count in the total but get no column, as
    // dosisAplicadasPivote shows with dose 5 of X.
    return sql(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) VALUES (?, ?, ?)"),
               {vacuna, tipo, numero});
}

// Vaccines X (D1, D2, R1), Y (A1, D1), W (no schedule) and Z (D1 to D11); the
// first age group is in the summary of all four, the third only of X and not flagged.
bool vacunas()
{
    // The && chain stops at the first failed insert, so the caller's QVERIFY on the result reports
    // a half-made set instead of letting later figures go wrong. Both statements are reused with
    // different values: v adds a vaccine, g ties it to an age group with its summary flag.
    const QString v = QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)");
    const QString g =
        QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen) VALUES (?, ?, ?)");
    bool ok = sql(v, {"X", "VACUNA X"}) && sql(v, {"Y", "VACUNA Y"}) && sql(v, {"W", "VACUNA W"}) &&
              sql(v, {"Z", "VACUNA Z"}) && esquema("X", "D", 1) && esquema("X", "D", 2) && esquema("X", "R", 1) &&
              esquema("Y", "A", 1) && esquema("Y", "D", 1) && sql(g, {"X", "G001", true}) &&
              sql(g, {"Y", "G001", true}) && sql(g, {"W", "G001", true}) && sql(g, {"Z", "G001", true}) &&
              sql(g, {"X", "G002", false});
    // Eleven doses take Z past nine, where ordering by number and ordering by text differ: as
    // text, D10 and D11 would come before D2. The ok in the condition ends the loop at the first
    // insert that fails.
    for (int n = 1; n <= 11 && ok; ++n)
        ok = esquema("Z", "D", n);
    return ok;
}

// The example: X 5 of D1 (over two months), 3 of D2, 2 of R1; Y 4 of A1, 6 of D1.
bool ejemplo()
{
    // Both vaccines add up to 10: X has 3 + 2 + 3 + 2 and Y has 4 + 6. Only D1 of X is spread over
    // two months, to show that a period sums them, and March is the one month both vaccines share,
    // with X's D2 and Y's A1, so the one-month checks have a row of each.
    return dosis({"X", "D", 1, 1, 3}) && dosis({"X", "D", 1, 2, 2}) && dosis({"X", "D", 2, 3, 3}) &&
           dosis({"X", "R", 1, 4, 2}) && dosis({"Y", "A", 1, 3, 4}) && dosis({"Y", "D", 1, 6, 6});
}

// This is the base of the other requests too: peticionMov and peticionSin start from it and change
// what differs. The months are kept as the text given, so a caller can pass "3" or "03" and check
// that both are understood alike.
PeticionReporte peticion41(const QString& mesIni = QStringLiteral("01"), const QString& mesFin = QStringLiteral("06"))
{
    PeticionReporte p;
    p.numero = 41;
    p.formaEvalua = 0;
    // The values used in these tests are 0 for typed and automatic rows together, 1 for the typed
    // ones and 2 for the automatic ones; ajustes_data also uses -1, for which no kind is
    // captioned.
    p.tipoResumen = 0;
    p.pais = QStringLiteral("057");
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.anoRes = QStringLiteral("2013");
    p.anoResHasta = QStringLiteral("2013");
    p.mesRes = mesIni;
    p.mesResHasta = mesFin;
    // ANA is the key of the rows in the shared rpt_ tables: filasDe, pivote and the SQL conditions
    // below look for strGUI = 'ANA'. A test with a second user overwrites this field with BETO.
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA DE SALUD");
    return p;
}

// The final rows: vaccine, month, the first four dose columns, the total.
QStringList filas41(int columnas = 4)
{
    // Rows are joined with blanks and then simplified, so an empty column vanishes from the text.
    // "X 0 0 5 3 2 10" is vaccine X, month 0, no institution, the columns 0 5 3 2 and the total
    // 10; "W 0 8" is month 0, four empty columns and the total 8. A shorter expected row thus
    // means columns that are empty, not columns that hold 0.
    QStringList cols;
    for (int k = 1; k <= columnas; ++k)
        cols << QStringLiteral("APLIC%1").arg(k);
    const Filas f = gConexion.consultar(
        QStringLiteral("SELECT strCodvacuna, intMesResVac, strCodPrestador, ") + cols.join(QStringLiteral(", ")) +
        QStringLiteral(", SumaDelngTotAplicadas FROM tmp_ResumenVac_Final ORDER BY strCodvacuna, intMesResVac"));
    QStringList r;
    for (const Fila& x : f) {
        QStringList c;
        for (int i = 0; i < x.columnas(); ++i)
            c << x.texto(i);
        r << c.join(QLatin1Char(' ')).simplified();
    }
    return r;
}

QStringList titulos41()
{
    // Any one row will do, because the titles are expected to be the same in the whole table: they
    // name columns shared by the vaccines of the run. An empty list means the table has no row,
    // and an empty fifth title means that column is unused.
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT E1, E2, E3, E4, E5 FROM tmp_ResumenVac_Final"));
    if (!f)
        return {};
    QStringList t;
    for (int i = 0; i < 5; ++i)
        t << f->texto(i);
    return t;
}

// The user's rows of the doses-applied table: vaccine, application and the first
// `columnas` dose columns.
QStringList pivote(const QString& usuario, int columnas = 4)
{
    // Unlike filas41, the text is not simplified here, so an empty dose column would leave two
    // blanks together and the comparison would fail. The expected rows therefore state that unused
    // columns of the pivoted table hold 0. The order by application makes the list the same on
    // both engines.
    QStringList cols;
    for (int k = 1; k <= columnas; ++k)
        cols << QStringLiteral("APLIC%1").arg(k);
    QStringList r;
    for (const Fila& x : gConexion.consultar(QStringLiteral("SELECT strCodvacuna, intMesResVac, strCodTipoapli, intNumApli, ") +
                                                 cols.join(QStringLiteral(", ")) +
                                                 QStringLiteral(" FROM rpt_ResumenVac WHERE strGUI = ? ORDER BY "
                                                                "strCodvacuna, intMesResVac, strCodTipoapli, intNumApli"),
                                             {usuario})) {
        QStringList c;
        for (int i = 0; i < x.columnas(); ++i)
            c << x.texto(i);
        r << c.join(QLatin1Char(' '));
    }
    return r;
}

// The connection's own result tables of the summary builds that hold rows ("table n").
QStringList privadasConFilas()
{
    QStringList r;
    for (const char* t : {"tmp_ResumenVac_Final", "tmp_ResumenxBiol", "tmp_ResumenxBiol_Eps", "tmp_ResumenxJer",
                          "tmp_ResumenxJer_Eps", "tmp_ResumenxEsq", "tmp_IPS_SinResumen", "tmp_MPIOS_SinResumen"}) {
        // The ok flag separates a count of 0 from a count that could not be made, since a rollback
        // may have taken the private table away with its rows. Either way the table is left out of
        // the answer.
        bool ok = false;
        const qint64 n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tablaPrivada(QString::fromLatin1(t)),
                                           {}, &ok)
                             .toLongLong();
        if (ok && n > 0)  // a table that is gone holds nothing
            r << QStringLiteral("%1 %2").arg(QString::fromLatin1(t)).arg(n);
    }
    // A count on a table that is gone leaves its error behind. Clearing it here keeps this helper
    // from changing what a later look at Err() finds.
    Err().limpiar();
    return r;
}

int filasDe(const QString& tabla, const QString& usuario)
{
    // The table name is joined into the statement because a name cannot be bound as a parameter;
    // the user is bound. It suits just the shared tables that have a strGUI column. The private
    // tmp_ tables are counted by privadasConFilas instead.
    return int(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE strGUI = ?"),
                                 {usuario})
                   .toLongLong());
}

// The report's printed text, after the settings (no preview).
QString impreso(const PeticionReporte& p)
{
    ControlReporte c;
    // The steps keep the launcher's order: the settings first, then the user, then the text. A
    // failure comes back as a text of its own, so a contains check fails with a readable reason.
    // Such a text would also satisfy a check that a name is absent, which is why the tests here
    // pair each absence with a name that must be present.
    if (!ajustarReporte(p, c))
        return QStringLiteral("sin ajustes");
    c.fijarUsuario(p.usuario);
    bool ok = false;
    const QString t = c.texto(&ok);
    return ok ? t : QStringLiteral("error: ") + Err().descripcion;
}

// ------------------------------------------------------------------ movements

bool movimiento(const QString& producto, int mes, const QList<qint64>& q, const QString& ips = kIps1,
                const QString& sector = QStringLiteral("O"), bool automatico = false, bool jeringa = false,
                const QString& mpio = QStringLiteral("001"), const QString& subReg = QStringLiteral("01"))
{
    // The two tables have the same layout and differ in the suffix of four column names, so one
    // statement serves both: %1 is replaced everywhere by Biol or Jer. The six figures of q go in
    // as previous balance, received, distributed, applied, lost and final balance. The year is
    // fixed at 2014 and the row is stored as closed, which mesCerrado relies on. No insurer is
    // written.
    const QString t = jeringa ? QStringLiteral("tblResumen_MoviXJer") : QStringLiteral("tblResumen_MoviXBiol");
    const QString s = jeringa ? QStringLiteral("Jer") : QStringLiteral("Biol");
    return sql(QStringLiteral("INSERT INTO ") + t +
                   QStringLiteral(" (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, "
                                  "intAñoRes%1, intMesRes%1, strCod%1, strTipo%1, lngSaldo_Ant, lngEntradas, "
                                  "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) "
                                  "VALUES ('057', '01', '05', ?, ?, ?, 2014, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, TRUE)")
                       .arg(s),
               {subReg, mpio, ips, mes, producto, sector, q.value(0), q.value(1), q.value(2), q.value(3), q.value(4),
                q.value(5), automatico});
}

// B1 in January to March; B2 from February; B3 only in January; typed and
// automatic, official and not; a second institution in RIONEGRO.
bool movimientos()
{
    // The typed official rows balance month by month: B1 has 100 + 10 - 5 - 20 - 1 = 84 in
    // January, and February starts at 84. The odd rows are marked by their figures: 1000 is the
    // non-official one and the nines are the automatic one, so a wrong sector or kind shows at
    // once in a total. The second institution has no February, which leaves a gap inside the
    // period.
    return sql(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'TRIPLE VIRAL'), "
                              "('B2', 'ANTIPOLIO'), ('B3', 'BCG')")) &&
           sql(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES "
                              "('J1', 'JERINGA 1 ML', 'J')")) &&
           movimiento("B1", 1, {100, 10, 5, 20, 1, 84}) && movimiento("B1", 2, {84, 0, 0, 30, 0, 54}) &&
           movimiento("B1", 3, {54, 50, 0, 10, 2, 92}) && movimiento("B2", 2, {0, 40, 0, 5, 0, 35}) &&
           movimiento("B2", 3, {35, 0, 0, 5, 0, 30}) && movimiento("B3", 1, {7, 0, 0, 2, 0, 5}) &&
           movimiento("B1", 1, {1000, 0, 0, 0, 0, 1000}, kIps1, QStringLiteral("P")) &&
           movimiento("B1", 1, {9, 9, 9, 9, 9, 9}, kIps1, QStringLiteral("O"), true) &&
           movimiento("B1", 1, {300, 0, 0, 60, 0, 240}, QStringLiteral("050020000001"), QStringLiteral("O"), false,
                      false, QStringLiteral("002"), QStringLiteral("02")) &&
           movimiento("B1", 3, {240, 0, 0, 40, 0, 200}, QStringLiteral("050020000001"), QStringLiteral("O"), false,
                      false, QStringLiteral("002"), QStringLiteral("02")) &&
           movimiento("J1", 2, {10, 5, 0, 3, 0, 12}, kIps1, QStringLiteral("O"), false, true);
}

PeticionReporte peticionMov(int numero, const QString& mesIni, const QString& mesFin)
{
    // Both years are moved to 2014, the year movimiento stores; the inherited 2013 would find no
    // rows. Tests that need a span over the year end set anoRes back afterwards.
    PeticionReporte p = peticion41(mesIni, mesFin);
    p.numero = numero;
    p.anoRes = p.anoResHasta = QStringLiteral("2014");
    p.tipoResumen = 1;  // typed rows: no closing needed
    return p;
}

QStringList filasMov(const QString& tabla, const QString& codigo, const QString& donde = {})
{
    // codigo is the key to show and may be an expression, such as the insurer and the product
    // joined by a colon. donde is appended as it is and has to bring its own leading " WHERE".
    // Ordering by position covers a key of any form, with the previous balance deciding between
    // equal keys.
    const Filas f = gConexion.consultar(
        QStringLiteral("SELECT ") + codigo +
        QStringLiteral(", SumaDelngSaldo_Ant, SumaDelngEntradas, SumaDelngDistribuidas, SumaDelngAplicadas, "
                       "SumaDelngPerdidas, SumaDelngSaldo_Act FROM ") +
        tabla + donde + QStringLiteral(" ORDER BY 1, 2"));
    QStringList r;
    for (const Fila& x : f) {
        QStringList c;
        for (int i = 0; i < x.columnas(); ++i)
            c << x.texto(i);
        r << c.join(QLatin1Char(' '));
    }
    return r;
}

// ------------------------------------------------------------------ completed schedules

bool terminados(const QString& grupo, int mes, qint64 total, const QString& mpio = QStringLiteral("001"),
                const QString& ips = kIps1, bool automatico = false, const QString& tipoUsr = QStringLiteral("S"),
                const QString& admin = QStringLiteral("EPS001"), const QString& depto = QStringLiteral("05"))
{
    // The region and the subregion are derived to fit the place: department 05 gives region 01 and
    // others 02, and municipality 002 gives subregion 02 and others 01. The residence is MEDELLIN
    // in every row and the year is 2013, so a test that mixes these rows with those of movimiento
    // has to ask for a different year.
    return sql(QStringLiteral("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes, strCodPais_Usrs, "
                              "strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, "
                              "lngTotal, logAutomatico, strCodEtnia, strCodGrupoPob) VALUES ('057', ?, ?, ?, ?, ?, ?, ?, "
                              "2013, ?, '057', '01', '05', '01', '001', ?, ?, ?, 0, 0)"),
               {depto == QLatin1String("05") ? "01" : "02", depto, mpio == QLatin1String("002") ? "02" : "01", mpio, ips,
                tipoUsr, admin, mes, grupo, total, automatico});
}

QStringList filasEsq()
{
    // The name is read but not returned; a line is the code and the total, such as "G001 27".
    // esquemasTer checks a name by itself, where its apostrophe matters.
    const Filas f = gConexion.consultar(
        QStringLiteral("SELECT strCodGrupoEdad, strNomGrupoEdad, TOTAL FROM tmp_ResumenxEsq ORDER BY strCodGrupoEdad"));
    QStringList r;
    for (const Fila& x : f)
        r << x.texto(0) + QLatin1Char(' ') + x.texto(2);
    return r;
}

// ------------------------------------------------------------------ missing summaries

PeticionReporte peticionSin(int numero, const QString& mes = QStringLiteral("3"))
{
    // These reports take one month, from anoProg and mes, not the period that peticion41 fills.
    // The inherited period stays in the request, and a bad value in mes is what stops the build in
    // periodoMalo.
    PeticionReporte p = peticion41();
    p.numero = numero;
    p.anoProg = QStringLiteral("2013");
    p.mes = mes;
    return p;
}

QStringList codigos(const QString& sqlTexto)
{
    // Returns the first column of whatever the statement selects, in its order. The statement
    // needs an ORDER BY whenever more than one row is compared.
    QStringList r;
    for (const Fila& f : gConexion.consultar(sqlTexto))
        r << f.texto(0);
    return r;
}

}  // namespace

// Qt Test runs the private slots in the order written, and calls a slot named with _data first to
// get the rows for its namesake. For tests on both engines those rows come from VK_DATOS_MOTORES
// and VK_ABRIR_MOTOR opens the base inside the test. Each such test fills its own base, so none
// depends on the rows of another.
class TstReportesResumen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }
    void cleanup()
    {
        // A failed QVERIFY leaves the test function at once and skips whatever resets follow it.
        // This slot still runs after each data row, so an injected failure or a bound institution
        // left by one test cannot reach the next.
        fijarFalloEnSentencia(0);
        gCodIPSUsuario.clear();
    }

    // ------------------------------------------------------------ the filter conditions

    void filtros_data()
    {
        QTest::addColumn<FiltroResumen>("f");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        const QString t = QStringLiteral("tblResumenVacXVac");
        FiltroResumen base;
        base.tabla = t;
        QTest::newRow("nada") << base << QString() << QVariantList{};
        FiltroResumen f = base;
        // With an institution the place conditions reduce to its code alone. The region,
        // department and municipality are set as well to show that they add nothing to the text or
        // to the values.
        f.region = "01", f.depto = "05", f.mpio = "001", f.ips = kIps1;
        QTest::newRow("la institución gana") << f << " AND tblResumenVacXVac.strCodPrestador = ?" << QVariantList{kIps1};
        f = base;
        // The place levels are read from the top and stop at the first empty one. Without a region
        // the department and the municipality are ignored; in the next case the region is used and
        // the municipality dropped, because the department between them is missing.
        f.depto = "05", f.mpio = "001";
        QTest::newRow("departamento sin región") << f << QString() << QVariantList{};
        f = base;
        f.region = "01", f.mpio = "001";
        QTest::newRow("región y municipio sin departamento")
            << f << " AND tblResumenVacXVac.strCodRegion_Usrs = ?" << QVariantList{"01"};
        f = base;
        f.region = "01", f.depto = "05", f.subReg = "01", f.mpio = "001", f.modo = QLatin1Char('I');
        QTest::newRow("modo I") << f
                                << " AND tblResumenVacXVac.strCodRegion = ? AND tblResumenVacXVac.strCodDepto = ? AND "
                                   "tblResumenVacXVac.strCodSubReg = ? AND tblResumenVacXVac.strCodMpio = ?"
                                << QVariantList{"01", "05", "01", "001"};
        f.modo = QLatin1Char('X');
        QTest::newRow("otro modo") << f << QString() << QVariantList{};
        f = base;
        // An insurer is used just together with its regime. Alone it is ignored without a message,
        // so the result is wider than the request might suggest; the next case adds the regime and
        // gets both conditions.
        f.admin = "EPS001";
        QTest::newRow("administradora sin régimen") << f << QString() << QVariantList{};
        f.tipoUsr = "S";
        QTest::newRow("régimen y administradora")
            << f << " AND tblResumenVacXVac.strCodTipoUsr = ? AND tblResumenVacXVac.strCodAdmin = ?"
            << QVariantList{"S", "EPS001"};
        f = base;
        f.etnia = 3;
        QTest::newRow("etnia 3") << f << " AND tblResumenVacXVac.strCodEtnia = ?" << QVariantList{3};
        f = base;
        f.sector = "P";
        QTest::newRow("sector P") << f << " AND tblResumenVacXVac.strSector = ?" << QVariantList{"P"};
        f = base;
        f.mesIni = "10", f.mesFin = "03";
        QTest::newRow("meses sin año") << f << QString() << QVariantList{};
        // Year and month are joined as year * 100 + month, so 2012 and "10" give 201210, and 2013
        // and "03" give 201303. Comparing the month by itself would ask for months from 10 to 3
        // and find none. The two plain conditions on the year come first in the text, and the
        // values must keep that order.
        f.anoIni = "2012", f.anoFin = "2013";
        QTest::newRow("un período a través del año")
            << f
            << " AND tblResumenVacXVac.intAñoResVac >= ? AND tblResumenVacXVac.intAñoResVac <= ? AND "
               "tblResumenVacXVac.intAñoResVac * 100 + tblResumenVacXVac.intMesResVac BETWEEN ? AND ?"
            << QVariantList{2012, 2013, 201210, 201303};
        f = base;
        // Group "0000" is a code like any other and produces its own condition; it does not stand
        // for no group. An empty field is what means no condition.
        f.grupoEdad = "0000", f.vacuna = "X";
        QTest::newRow("grupo 0000 y vacuna")
            << f << " AND tblResumenVacXVac.strCodGredad = ? AND tblResumenVacXVac.strCodvacuna = ?"
            << QVariantList{"0000", "X"};
    }
    void filtros()
    {
        // The statement and the value list both start with something in them, so the comparison
        // proves that the function appends and neither replaces nor reorders. Its optional result
        // is empty on success and holds a message on refusal.
        QFETCH(FiltroResumen, f);
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        QString s = QStringLiteral("SELECT 1 FROM tblResumenVacXVac WHERE 1 = 1");
        QVariantList v{QStringLiteral("antes")};
        QVERIFY(!Filtros_Resumenes(f, s, v));
        QCOMPARE(s, QStringLiteral("SELECT 1 FROM tblResumenVacXVac WHERE 1 = 1") + texto);
        QCOMPARE(v, QVariantList{QStringLiteral("antes")} + valores);
    }

    // A bound that is no whole number: the window's message for that box, nothing appended.
    void filtroMalo()
    {
        FiltroResumen f;
        f.tabla = QStringLiteral("tblResumenVacXVac");
        // The years and the first month are valid and only the last bound is bad. Statement and
        // values must still be empty, which means the four bounds are checked before the first
        // piece is appended; otherwise a caller could be left with conditions that lack their
        // values.
        f.anoIni = "2013", f.anoFin = "2013", f.mesIni = "1", f.mesFin = "x";
        QString s;
        QVariantList v;
        QCOMPARE(Filtros_Resumenes(f, s, v).value_or(QString()),
                 QStringLiteral("Debe suministrar el mes final para el resumen"));
        QVERIFY(s.isEmpty());
        QVERIFY(v.isEmpty());
    }

    // The span across a year end, on the engines: October to March.
    void periodo_data() { VK_DATOS_MOTORES(); }
    void periodo()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        // September and April lie one month outside the period on each side, so the list of four
        // months fails if either end is off by one. The remaining months are on the ends or
        // inside: 201210, 201212, 201301 and 201303.
        for (int m : {9, 10, 12})
            QVERIFY(dosis({"X", "D", 1, m, 1, 2012}));
        for (int m : {1, 3, 4})
            QVERIFY(dosis({"X", "D", 1, m, 1, 2013}));
        FiltroResumen f;
        f.tabla = QStringLiteral("tblResumenVacXVac");
        f.anoIni = "2012", f.anoFin = "2013", f.mesIni = "10", f.mesFin = "03";
        QString s = QStringLiteral("SELECT intAñoResVac * 100 + intMesResVac FROM tblResumenVacXVac WHERE 1 = 1");
        QVariantList v;
        QVERIFY(!Filtros_Resumenes(f, s, v));
        QStringList meses;
        for (const Fila& x : gConexion.consultar(s + QStringLiteral(" ORDER BY 1"), v))
            meses << x.texto(0);
        QCOMPARE(meses, (QStringList{"201210", "201212", "201301", "201303"}));
    }

    void titulos()
    {
        // The wording depends on the number and on the third argument together. A dose is worded
        // at 3, "DOSIS 12", but becomes its code at 10, "D10". A booster 5 at 2 is "REF. 5", a
        // booster 6 at 2 is "R6", and a booster 12 at 9 is worded again. Type A ignores its
        // number, and the blank that ends "R.NACIDO " belongs to the title.
        QCOMPARE(tituloAplicacion("A", 2, 1), QStringLiteral("R.NACIDO "));
        QCOMPARE(tituloAplicacion("D", 12, 3), QStringLiteral("DOSIS 12"));
        QCOMPARE(tituloAplicacion("R", 12, 9), QStringLiteral("REF. 12"));
        QCOMPARE(tituloAplicacion("R", 5, 2), QStringLiteral("REF. 5"));
        QCOMPARE(tituloAplicacion("R", 6, 2), QStringLiteral("R6"));
        QCOMPARE(tituloAplicacion("D", 10, 10), QStringLiteral("D10"));
    }

    // ------------------------------------------------------------ 41

    void dosisAplicadas_data() { VK_DATOS_MOTORES(); }
    void dosisAplicadas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        MensajesGuionados mensajes;

        // January to June: month 0, each application in its column, the whole total
        PeticionReporte p = peticion41();
        // January to June merges the months, which the work table marks with month 0. The columns
        // are A1, D1, D2 and R1, the applications scheduled for the vaccines present. X has 3 + 2
        // = 5 in D1, then 3 and 2, total 10; Y has 4 and 6, total 10.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), (QStringList{"X 0 0 5 3 2 10", "Y 0 4 6 0 0 10"}));
        QCOMPARE(titulos41(), (QStringList{"R.NACIDO ", "DOSIS 1", "DOSIS 2", "REF. 1", ""}));
        QCOMPARE(filasDe(QStringLiteral("rpt_TitulosResumen"), "ANA"), 1);
        // There is one row per vaccine and application, not per stored row: X gives D1, D2 and R1
        // and Y gives A1 and D1. The two months of X's D1 have become a single row.
        QCOMPARE(filasDe(QStringLiteral("rpt_ResumenVac"), "ANA"), 5);
        // the printed report: the worded titles over the columns, the figures
        const QString t = impreso(p);
        for (const char* s : {"R.NACIDO", "DOSIS 1", "DOSIS 2", "REF. 1", "VACUNA X", "VACUNA Y"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);

        // one month keeps its month: 3 to 3 and 3 to 03
        for (const char* fin : {"3", "03"}) {
            // The bounds are compared as numbers, so "3" to "03" is one month and the row keeps
            // month 3 in place of 0. The columns still come from the schedules: X has its 3 in the
            // D2 column, with a 0 for D1 although no dose of D1 falls in March.
            p = peticion41(QStringLiteral("3"), QString::fromUtf8(fin));
            QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
            QCOMPARE(filas41(), (QStringList{"X 3 0 0 3 0 3", "Y 3 4 0 0 0 4"}));
        }

        // an institution: per country and institution
        p = peticion41();
        // With an institution its code is part of the row, so the text gains a field between the
        // month and the columns. The figures stay the same because the example was given at kIps1.
        p.ips = kIps1;
        p.region = "01", p.depto = "05";
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), (QStringList{"X 0 050010000001 0 5 3 2 10", "Y 0 050010000001 4 6 0 0 10"}));
        p.ips = kIps2;
        // kIps2 has no doses. The build still succeeds and leaves an empty table; at this level,
        // no rows are not a failure.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), QStringList{});

        // "Manual", "Automático", "Total"; the sector
        QVERIFY(dosis({"X", "D", 1, 5, 7, 2013, "G001", true}));
        // The two added doses separate the filters: 7 automatic ones of X's D1, and 1 typed dose
        // of Y's A1 in the other sector. Automatic gives X alone with 7, typed gives Y 4 + 1 = 5
        // in A1, and both kinds together give X 5 + 7 = 12 in D1 and 17 in total.
        QVERIFY(dosis({"Y", "A", 1, 5, 1, 2013, "G001", false, "P"}));
        p = peticion41();
        p.tipoResumen = 2;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        // With X as the only vaccine the columns are its D1, D2 and R1, and the fourth is empty
        // and drops out of the text. The columns thus move with the vaccines found: D1 is the
        // second column when Y is present and the first here.
        QCOMPARE(filas41(), QStringList{"X 0 7 0 0 7"});
        p.tipoResumen = 1;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), (QStringList{"X 0 0 5 3 2 10", "Y 0 5 6 0 0 11"}));
        p.tipoResumen = 0;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), (QStringList{"X 0 0 12 3 2 17", "Y 0 5 6 0 0 11"}));
        p.sector = "P";
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), QStringList{"Y 0 1 0 1"});  // two titles: no third or fourth column

        // an age group not flagged for the summary of the vaccine stays out, even as the filter
        QVERIFY(dosis({"X", "D", 1, 1, 50, 2013, "G002"}));
        p = peticion41();
        // The 50 doses belong to group G002, which vacunas ties to X with the summary flag off.
        // Asking for that very group does not bring them in: the flag decides before the filter
        // does. They also stay out of the figures of X further down.
        p.grupoEdad.codigo = QStringLiteral("G002");
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), QStringList{});

        // a vaccine without applications keeps its rows, with nothing in the columns
        QVERIFY(dosis({"W", "D", 1, 2, 8}));
        p = peticion41();
        p.vacuna = QStringLiteral("W");
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        // Month 0 and the total 8, with the dose columns empty. Without a schedule there are no
        // titles either, so the user's row in the titles table is missing; the previous run's row
        // has to be gone for this count to be 0.
        QCOMPARE(filas41(), QStringList{"W 0 8"});
        QCOMPARE(filasDe(QStringLiteral("rpt_TitulosResumen"), "ANA"), 0);

        // eleven applications: the eleventh in its own column, its title its code
        QVERIFY(dosis({"Z", "D", 11, 2, 4}));
        // Doses 9 and 11 leave 10 as a gap. After the month come eight zeros, then 1 in column 9,
        // 0 in column 10, 4 in column 11 and the total 5, so the columns follow the number of the
        // dose. Column 9 is still worded as "DOSIS 9" while column 11 shows its code.
        QVERIFY(dosis({"Z", "D", 9, 2, 1}));
        p.vacuna = QStringLiteral("Z");
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(11), QStringList{"Z 0 0 0 0 0 0 0 0 0 1 0 4 5"});
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT E11 FROM tmp_ResumenVac_Final")).toString(),
                 QStringLiteral("D11"));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT E9 FROM tmp_ResumenVac_Final")).toString(),
                 QStringLiteral("DOSIS 9"));

        // the residence levels as far as they go without a gap
        QVERIFY(dosis({"X", "D", 2, 2, 9, 2013, "G001", false, "O", kIps1, "08", "001", "02", "01"}));
        // The 9 doses were given at kIps1, in department 05, to residents of department 08. Region
        // 02 and department 08 find them, which shows that the place of report 41 is the
        // residence. Subregion and municipality stay empty, so the conditions end at the
        // department.
        p = peticion41();
        p.vacuna = QStringLiteral("X");
        p.region = "02", p.depto = "08";
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), QStringList{"X 0 0 9 0 9"});
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strCodDepto_Usrs FROM tmp_ResumenVac_Final")).toString(),
                 QStringLiteral("08"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The user's rows of the doses-applied table are pivoted: every row of a place,
    // year, month, vaccine and age group holds the doses of each of the group's
    // applications in the column of its title, side by side; an application
    // without a title is not pivoted; another user's rows are left alone.
    void dosisAplicadasPivote_data() { VK_DATOS_MOTORES(); }
    void dosisAplicadasPivote()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        // This dose checks that the total and the columns are separate sums. For January to June X
        // shows 5, 3 and 2 in its columns but 11 in the total, because the fifth dose is counted
        // and has no column to go to.
        QVERIFY(dosis({"X", "D", 5, 2, 1}));  // X has no fifth dose in its schedule
        MensajesGuionados mensajes;
        PeticionReporte beto = peticion41(QStringLiteral("3"), QStringLiteral("3"));
        beto.usuario = QStringLiteral("BETO");
        // BETO's run comes first and ANA's runs follow on the same shared table. Comparing his
        // rows again afterwards proves that clearing, inserting and pivoting for ANA are all
        // limited to her rows.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, beto), ResultadoConstructor::Exito);
        const QStringList deBeto{"X 3 D 2 0 0 3 0", "Y 3 A 1 4 0 0 0"};
        QCOMPARE(pivote(QStringLiteral("BETO")), deBeto);

        // January to June: one group per vaccine, titles A1, D1, D2, R1
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, peticion41()), ResultadoConstructor::Exito);
        // A row per application stays in the table after the pivot, and each repeats the figures
        // of its whole group: the four rows of X carry 0 5 3 2 and the two of Y 4 6 0 0. The row
        // for D5 exists as well, yet no column shows its single dose, and the fifth column is 0.
        QCOMPARE(pivote(QStringLiteral("ANA"), 5), (QStringList{"X 0 D 1 0 5 3 2 0", "X 0 D 2 0 5 3 2 0", "X 0 D 5 0 5 3 2 0",
                                                               "X 0 R 1 0 5 3 2 0", "Y 0 A 1 4 6 0 0 0",
                                                               "Y 0 D 1 4 6 0 0 0"}));
        QCOMPARE(pivote(QStringLiteral("BETO")), deBeto);
        // the printed report's table is the same figures, one row per group
        QCOMPARE(filas41(), (QStringList{"X 0 0 5 3 2 11", "Y 0 4 6 0 0 10"}));

        // February holds two doses of D1 and the one of D5, both of X. With Y absent the A1 column
        // is gone and D1 is first, so both rows read 2 0 0 0. Titles left from the run before
        // would put the 2 in the second column.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, peticion41(QStringLiteral("2"), QStringLiteral("2"))), ResultadoConstructor::Exito);
        // February alone: only X's titles (D1, D2, R1), its own rows
        QCOMPARE(pivote(QStringLiteral("ANA")), (QStringList{"X 2 D 1 2 0 0 0", "X 2 D 5 2 0 0 0"}));

        // an institution: the group is the institution's
        PeticionReporte p = peticion41();
        // Grouping by institution must not change the figures: the first and last rows have the
        // same columns as in the run for the whole country, since the example has no other
        // institution.
        p.ips = kIps1;
        p.region = "01", p.depto = "05";
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(pivote(QStringLiteral("ANA")).first(), QStringLiteral("X 0 D 1 0 5 3 2"));
        QCOMPARE(pivote(QStringLiteral("ANA")).last(), QStringLiteral("Y 0 D 1 4 6 0 0"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A build of 41 that runs past the statement time-out rolls back whole and
    // shows the communication notice (not the procedure error), with the error flag
    // raised; the printed table keeps nothing of the run before it. On the server a
    // trigger makes the work-table insert outlast a short time-out; the embedded
    // engine has no sleeping statement.
    void dosisAplicadasTiempoAgotado()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        PeticionReporte p = peticion41();
        // A good run comes first so that there is something to lose and something to compare: its
        // rows are needed at the end, and its count of titles right after the failure.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        const QStringList antes = filas41();
        const int titulos = filasDe(QStringLiteral("rpt_TitulosResumen"), "ANA");
        // The function waits 3 seconds and the trigger below runs it for each row inserted, while
        // the limit set further down is 300 milliseconds. The insert is thus cut on its first row,
        // well inside the build and not at its beginning.
        QVERIFY(gConexion.ejecutar(QStringLiteral(
            "CREATE FUNCTION vk_lenta() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(3); RETURN NEW; END $$"
            " LANGUAGE plpgsql")));
        QVERIFY(gConexion.ejecutar(QStringLiteral(
            "CREATE TRIGGER vk_lenta BEFORE INSERT ON rpt_ResumenVac FOR EACH ROW EXECUTE FUNCTION vk_lenta()")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("SET statement_timeout = 300")));
        MensajesGuionados mensajes;
        // The flag is lowered first, so that finding it raised afterwards can be put down to this
        // build and not to something earlier.
        gHuboError = false;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::FalloInformado);
        // The limit applies to the whole session. It is lifted before the checks, whose own
        // statements should not be measured against 300 milliseconds.
        QVERIFY(gConexion.ejecutar(QStringLiteral("RESET statement_timeout")));
        QVERIFY(gHuboError);
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("No ha sido posible establecer comunicación con el equipo donde se "
                                            "encuentra la base de datos. Inténtelo mas tarde")});
        // Depth 0 shows that the transaction was closed and that the next statement does not run
        // inside one that has failed.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(filas41(), QStringList{});
        // The two kinds of table end differently. The private printed table is empty, so the
        // earlier figures cannot be printed by mistake, while the rollback gives the shared titles
        // table the row it had before. Called through lanzarReporte, as in fallos, the shared rows
        // are cleared too.
        QCOMPARE(filasDe(QStringLiteral("rpt_TitulosResumen"), "ANA"), titulos);
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TRIGGER vk_lenta ON rpt_ResumenVac")));
        // With the trigger gone the same request succeeds on the same connection and gives the
        // rows of the first run, so the failure has left nothing behind that needs a new
        // connection or another base.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::Exito);
        QCOMPARE(filas41(), antes);
        gHuboError = false;
    }


    // ------------------------------------------------------------ 41, detail levels

    void dosisDetallado_data() { VK_DATOS_MOTORES(); }
    void dosisDetallado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        // residents of RIONEGRO; a non-resident vaccinated in MEDELLIN; another regime;
        // residents of MEDELLIN vaccinated in BARRANQUILLA (municipality code 001 too)
        Dosis rionegro{"X", "D", 1, 1, 4};
        // Subregion and municipality change together: RIONEGRO is 002 in subregion 02, and level 3
        // groups by that subregion. Leaving 01 here would merge these 4 doses with those of
        // MEDELLIN at that level.
        rionegro.mpioUsr = "002", rionegro.subRegUsr = "02";
        Dosis extranjero{"X", "D", 2, 1, 6};
        // The country of residence is 058, but the region 01 exists in country 057 too. Levels
        // tied to department 05 must leave these 6 doses out, while level 7, asked without a
        // department, must keep them.
        extranjero.paisUsr = "058", extranjero.deptoUsr = "01", extranjero.regionUsr = "01";
        Dosis contributivo{"X", "D", 1, 5, 1};
        contributivo.tipoUsr = "C", contributivo.admin = "EPS002";
        Dosis norte{"X", "D", 1, 6, 9};
        // The residence stays at the default, MEDELLIN, and the institution moves to department
        // 08. The 9 doses therefore belong to municipality 001 when counting by residence, and to
        // kIps3 when counting by institution.
        norte.ips = kIps3, norte.deptoIps = "08";
        QVERIFY(dosis(rionegro) && dosis(extranjero) && dosis(contributivo) && dosis(norte));
        MensajesGuionados mensajes;
        PeticionReporte p = peticion41();
        p.vacuna = "X";
        p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("VACUNA X");
        p.grupoEdad.codigo = "G001";
        p.nombres[QStringLiteral("cmbGrupoEdad_Ter")] = QStringLiteral("6 MESES A 2 AÑOS");
        p.region = "01", p.depto = "05";
        p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        // The key is any SQL expression, and the rows come out ordered by it. Here the values are
        // not simplified as in filas41, so the blanks that stand for an unused level remain
        // visible in the compared text.
        auto filas = [](const char* clave) {
            QStringList r;
            for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT ") + QString::fromUtf8(clave) +
                                                     QStringLiteral(", APLIC1, APLIC2, APLIC3, SumaDelngTotAplicadas "
                                                                    "FROM tmp_ResumenVac_Final ORDER BY 1")))
                r << QStringLiteral("%1 %2 %3 %4 %5").arg(f.texto(0), f.texto(1), f.texto(2), f.texto(3), f.texto(4));
            return r;
        };
        // level 4: one row per municipality of residence, each application in its column
        p.formaEvalua = 4;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas_Detallado, p), ResultadoConstructor::Exito);
        // Municipality 001 has 5 of the example, 1 of the other regime and 9 given in
        // BARRANQUILLA, 15 in D1, then 3 and 2, total 20. Municipality 002 has its 4. The 6 doses
        // of the non-resident are in neither row.
        QCOMPARE(filas("strCodmpio_Usrs"), (QStringList{"001 15 3 2 20", "002 4 0 0 4"}));
        // At the levels that do not go down to the institution its column holds twelve blanks, the
        // length of a code, and not an empty text. The slashes make those blanks visible in the
        // comparison.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT NOMAPLIC1 || '/' || NOMAPLIC3 || '/' || strCodPrestador || '/' "
                                                  "FROM tmp_ResumenVac_Final WHERE strCodmpio_Usrs = '002'"))
                     .toString(),
                 QStringLiteral("DOSIS 1/REF. 1/            /"));
        // level 3: per subregion, three blanks for the municipality
        p.formaEvalua = 3;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas_Detallado, p), ResultadoConstructor::Exito);
        // The key is the subregion followed by three blanks, and one more blank separates the
        // figures, hence four in a row. The figures equal those of level 4 because each subregion
        // has one municipality here.
        QCOMPARE(filas("strCodSubReg_Usrs || strCodmpio_Usrs"), (QStringList{"01    15 3 2 20", "02    4 0 0 4"}));
        // "Manual" only the typed rows (all of them here), "Automático" none
        p.tipoResumen = 2;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas_Detallado, p), ResultadoConstructor::Exito);
        QCOMPARE(filas("strCodSubReg_Usrs"), QStringList{});
        // Set back before the copy for level 7 is taken; with 2 both that copy and the level 6 run
        // below would come out empty.
        p.tipoResumen = 0;
        // level 7: per institution, regime and insurer, the non-resident's doses kept
        PeticionReporte q = p;
        q.formaEvalua = 7;
        // The place is cleared in the codes and its caption removed from the names, as the window
        // would do for the whole country. Without a department the residence is no condition, and
        // the doses of the non-resident come in.
        q.region.clear(), q.depto.clear();
        q.nombres.remove(QStringLiteral("cmbDepto"));
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas_Detallado, q), ResultadoConstructor::Exito);
        // Each row is an institution with its regime. kIps1 has 1 dose under C; under S it has 5 +
        // 4 = 9 in D1, 3 + 6 = 9 in D2 and 2 in R1, total 20, with RIONEGRO and the non-resident
        // included. kIps3 has its 9.
        QCOMPARE(filas("strCodPrestador || strCodtipousr"),
                 (QStringList{"050010000001C 1 0 0 1", "050010000001S 9 9 2 20", "080010000001S 9 0 0 9"}));
        // printed, each regime apart
        const QString t7 = impreso(q);
        QVERIFY2(t7.contains(QStringLiteral("HOSPITAL DEL NORTE")) && t7.contains(QStringLiteral("DOSIS 2")),
                 qPrintable(t7));
        // level 6: residents of MEDELLIN by vaccinating institution; the one in
        // BARRANQUILLA (municipality 001 of another department) is not printed
        p.formaEvalua = 6;
        p.subReg = "01", p.mpio = "001";
        p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
        p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas_Detallado, p), ResultadoConstructor::Exito);
        // The work table still holds both institutions: kIps1 with 5 + 1 = 6, 3 and 2, total 11,
        // and kIps3 with 9. The second is dropped when printing, not when building, so a check of
        // the table alone would not notice if the printed report changed.
        QCOMPARE(filas("strCodPrestador"), (QStringList{"050010000001 6 3 2 11", "080010000001 9 0 0 9"}));
        const QString t6 = impreso(p);
        QVERIFY2(t6.contains(QStringLiteral("HOSPITAL GENERAL")) && !t6.contains(QStringLiteral("HOSPITAL DEL NORTE")),
                 qPrintable(t6));
        {
            ControlReporte c;
            QVERIFY(ajustarReporte(p, c));
            QCOMPARE(c.seleccion().formula(), QStringLiteral(" {tmp_ResumenVac_Final.strCoddepto_Usrs } = '05' AND "
                                                             "{tmp_ResumenVac_Final.strCodmpio_Usrs } = '001'"));
        }

        // a vaccine with R4 and R5 and an application number 10: their own columns
        QVERIFY(sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V', 'VACUNA V')")));
        // Without the summary flag for G001 the doses of V would stay out of the report
        // altogether, like those of X in group G002.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen) VALUES "
                                   "('V', 'G001', TRUE)")));
        // Five boosters and one dose fill six columns. The dose goes first whatever its number, so
        // D10 takes column 1, R1 to R3 take 2 to 4, and R4 and R5 take 5 and 6.
        for (int n = 1; n <= 5; ++n)
            QVERIFY(esquema("V", "R", n));
        QVERIFY(esquema("V", "D", 10));
        QVERIFY(dosis({"V", "R", 4, 2, 7}) && dosis({"V", "R", 5, 2, 8}) && dosis({"V", "D", 10, 2, 3}));
        p = peticion41();
        p.vacuna = "V";
        p.region = "01", p.depto = "05";
        p.formaEvalua = 4;
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas_Detallado, p), ResultadoConstructor::Exito);
        const auto f = gConexion.primeraFila(QStringLiteral(
            "SELECT NOMAPLIC1, APLIC1, NOMAPLIC5, APLIC5, NOMAPLIC6, APLIC6, SumaDelngTotAplicadas FROM tmp_ResumenVac_Final"));
        QVERIFY(f);
        // Columns 1, 5 and 6 hold 3, 7 and 8, and the total is 18. Here D10 is worded as "DOSIS
        // 10" because it stands in the first column; in titulos the same dose at place 10 is
        // "D10".
        QCOMPARE((QStringList{f->texto(0), f->texto(1), f->texto(2), f->texto(3), f->texto(4), f->texto(5), f->texto(6)}),
                 (QStringList{"DOSIS 10", "3", "REF. 4", "7", "REF. 5", "8", "18"}));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A bound that is no whole number refuses with the box's message and builds nothing.
    void periodoMalo_data() { VK_DATOS_MOTORES(); }
    void periodoMalo()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        MensajesGuionados mensajes;
        PeticionReporte p = peticion41(QStringLiteral("1"), QStringLiteral("x"));
        // FalloInformado means the user has already been told, so exactly one text must appear:
        // the box's own message, with no general error after it. The comparison is with the whole
        // list, so a second message would fail it.
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, p), ResultadoConstructor::FalloInformado);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe suministrar el mes final para el resumen")});
        // The builders of missing summaries check mes by themselves, and their text ends in a
        // blank that belongs to the message. The list is emptied next, so that the first refusal
        // is not counted again.
        p = peticionSin(451, QStringLiteral("tres"));
        mensajes.limpiar();
        QCOMPARE(ejecutarConstructor(Instituciones_SinResumen, p), ResultadoConstructor::FalloInformado);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe suministrar el mes ")});
        // the builder itself shows nothing: it hands the message to the launcher
        mensajes.limpiar();
        // Calling the builder directly, and not through ejecutarConstructor, separates the two
        // duties: the result carries the text, the icon and no question, and the scripted messages
        // stay empty until somebody shows it.
        const SalidaConstructor s = Resumen_DosisAplicadas(peticion41(QStringLiteral("1"), QStringLiteral("x")));
        QCOMPARE(s.resultado, ResultadoConstructor::FalloInformado);
        QVERIFY(!s.pregunta);
        QCOMPARE(s.avisos.size(), 1);
        QCOMPARE(s.avisos.first().texto, QStringLiteral("Debe suministrar el mes final para el resumen"));
        QCOMPARE(s.avisos.first().icono, Icono::Critico);
        QVERIFY(mensajes.textos().isEmpty());
    }

    // ------------------------------------------------------------ 43, 44

    void consolidadoMovimiento_data() { VK_DATOS_MOTORES(); }
    void consolidadoMovimiento()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(movimientos());
        MensajesGuionados mensajes;
        // The work table is shared between users, so each reading of it carries this condition. It
        // begins with a blank because filasMov joins it straight after the table name.
        const QString gui = QStringLiteral(" WHERE strGUI = 'ANA'");

        // one month: that month's figures
        PeticionReporte p = peticionMov(43, QStringLiteral("02"), QStringLiteral("2"));
        p.sector = "O";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        // The month is given as "02" and "2" and must count as one. B1 is just kIps1's February
        // row, since the institution in RIONEGRO has none, and for a single month the previous and
        // final balances both come from that month.
        QCOMPARE(filasMov("rpt_ResumenBiol", "strCodBiol", gui),
                 (QStringList{"B1 84 0 0 30 0 54", "B2 0 40 0 5 0 35"}));
        // January to March: the movements summed, January's previous and March's final
        // balance; B2 has no January (starts at 0), B3 only January (ends at 0)
        p = peticionMov(43, QStringLiteral("01"), QStringLiteral("03"));
        p.sector = "O";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        // B1 starts with 100 + 300 = 400 from January and ends with 92 + 200 = 292 from March.
        // Between them it receives 10 + 50 = 60, distributes 5, applies 20 + 30 + 10 + 60 + 40 =
        // 160 and loses 1 + 2 = 3. Summing the monthly balances instead would count the same stock
        // several times.
        QCOMPARE(filasMov("rpt_ResumenBiol", "strCodBiol", gui),
                 (QStringList{"B1 400 60 5 160 3 292", "B2 0 40 0 10 0 30", "B3 7 0 0 2 0 0"}));
        // Packs year and months into one number: 2014 * 10000 + 1 * 100 + 3 = 20140103. It shows
        // that the months given as "01" and "03" are stored as numbers in the user's rows.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT MIN(AÑO * 10000 + MES_INI * 100 + MES_FIN) FROM "
                                                  "rpt_ResumenBiol"))
                     .toInt(),
                 20140103);
        // neither sector sums both; the automatic rows apart
        p.sector.clear();
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        // Without a sector the 1000 of the non-official row joins the previous balance, 1400, and
        // nothing else: that row has no movement and exists just in January, so it adds nothing to
        // March's final balance. The nines stay out because the request still asks for typed rows.
        QCOMPARE(filasMov("rpt_ResumenBiol", "strCodBiol", gui + QStringLiteral(" AND strCodBiol = 'B1'")),
                 QStringList{"B1 1400 60 5 160 3 292"});
        p.tipoResumen = 2;
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        // The automatic row is January's alone. Its previous balance and movements come through as
        // 9, but the final balance is taken from March, where there is no automatic row, and is
        // therefore 0.
        QCOMPARE(filasMov("rpt_ResumenBiol", "strCodBiol", gui), QStringList{"B1 9 9 9 9 9 0"});
        // the unit: a municipality, its columns filled, the ones below empty
        p = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
        p.region = "01", p.depto = "05", p.subReg = "02", p.mpio = "002";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        // This municipality has January and March and no February. The ends are found, 300 and
        // 200, and the applied doses are 60 + 40 = 100; a month missing in the middle does no
        // harm.
        QCOMPARE(filasMov("rpt_ResumenBiol", "strCodBiol", gui), QStringList{"B1 300 0 0 100 0 200"});
        // The level asked for is written in the row and the one under it is left empty, so the
        // text ends at the slash. Unlike the detailed tables, the gap here is an empty text and
        // not a run of blanks.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strCodMpio || '/' || strCodPrestador FROM rpt_ResumenBiol"))
                     .toString(),
                 QStringLiteral("002/"));
        // a period across two years: nothing before it, one span
        p = peticionMov(43, QStringLiteral("12"), QStringLiteral("2"));
        // Only the first year is moved, giving December 2013 to February 2014. There are no rows
        // in December, so the previous balances are 0. B1 applies 20 + 30 + 60 = 110 in January
        // and February and ends with February's 54.
        p.anoRes = QStringLiteral("2013");
        p.sector = "O";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        QCOMPARE(filasMov("rpt_ResumenBiol", "strCodBiol", gui),
                 (QStringList{"B1 0 10 5 110 1 54", "B2 0 40 0 5 0 35", "B3 0 0 0 2 0 0"}));
        // syringes
        p = peticionMov(44, QStringLiteral("1"), QStringLiteral("3"));
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        // J1 has one row, in February, the middle of the period. Received 5 and applied 3 come
        // through, while both balances are 0 because neither January nor March has a row.
        QCOMPARE(filasMov("rpt_ResumenJer", "strCodJer", gui), QStringList{"J1 0 5 0 3 0 0"});
        // the printed report holds the user's rows
        p = peticionMov(43, QStringLiteral("01"), QStringLiteral("03"));
        p.sector = "O";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, p), ResultadoConstructor::Exito);
        const QString t = impreso(p);
        for (const char* s : {"TRIPLE VIRAL", "ANTIPOLIO", "BCG", "292"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), qPrintable(t));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    void movimientoDetallado_data() { VK_DATOS_MOTORES(); }
    void movimientoDetallado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(movimientos());
        // A second institution in MEDELLIN, with February alone. It lets the municipality's row
        // differ from kIps1's own and gives the institution level a row whose period begins and
        // ends without data.
        QVERIFY(::movimiento("B1", 2, {5, 5, 0, 0, 0, 10}, kIps2));
        MensajesGuionados mensajes;
        const QString tabla = QStringLiteral("tmp_ResumenxBiol");
        // per municipality of the department
        PeticionReporte p = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
        p.formaEvalua = 1;
        p.region = "01", p.depto = "05";
        p.biol = "B1";
        p.sector = "O";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
        // Municipality 001 joins its two institutions: received 60 + 5 = 65, applied 60, balances
        // 100 and 92 from kIps1 alone. The balances of 5 and 10 of the second institution are
        // February's and belong to neither end of the period.
        QCOMPARE(filasMov(tabla, "strCodMpio"), (QStringList{"001 100 65 5 60 3 92", "002 300 0 0 100 0 200"}));
        // At this level the institution is twelve blanks and the sector is written as asked, so
        // the smallest joined value is those blanks followed by O.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT MIN(strCodPrestador || strTipoBiol) FROM tmp_ResumenxBiol"))
                     .toString(),
                 QString(12, QLatin1Char(' ')) + QLatin1Char('O'));
        // per institution of the municipality: the second starts in February at 0
        p.formaEvalua = 2;
        // Level 2 takes one municipality, so the whole chain of place codes down to it is set.
        // Both institutions appear, the second with its 5 received and 0 at both ends.
        p.subReg = "01", p.mpio = "001";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
        QCOMPARE(filasMov(tabla, "strCodPrestador"),
                 (QStringList{"050010000001 100 60 5 60 3 92", "050010000002 0 5 0 0 0 0"}));
        // neither sector: no sector written
        p.sector.clear();
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
        // The count is 2, one row per institution: joining the sectors must not split kIps1 into
        // an official and a non-official row, although both exist in January.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tmp_ResumenxBiol WHERE strTipoBiol = ''"))
                     .toInt(),
                 2);
        // a user bound to an institution: only its own
        p.bloqueado = true;
        // The bound user's code goes into ips while the municipality is still that of the run
        // before, which alone would give two rows. One row left shows that the binding narrows the
        // result.
        p.ips = kIps2;
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
        QCOMPARE(codigos(QStringLiteral("SELECT strCodPrestador FROM tmp_ResumenxBiol")), QStringList{kIps2});
        const QString t = impreso(p);
        QVERIFY2(t.contains(QStringLiteral("CLINICA D'ORO")), qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("HOSPITAL GENERAL")));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // "Detallado EPS": one row per insurer and product; the rows without an insurer
    // make the empty insurer's row; the place down to the institution, the product
    // and the bound user narrow it.
    void movimientoPorAdministradora_data() { VK_DATOS_MOTORES(); }
    void movimientoPorAdministradora()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(movimientos());
        QVERIFY(::movimiento("B1", 2, {5, 5, 0, 0, 0, 10}, kIps2));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES "
                                   "('057', 'EPS001', 'SALUD TOTAL'), ('057', 'EPS002', 'NUEVA EPS')")));
        // Three states result: kIps1's rows belong to EPS001, RIONEGRO's to EPS002, and the one of
        // kIps2 keeps no insurer because movimiento writes none. That last one has to show as a
        // row with an empty code and not disappear.
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXBiol SET strCodAdmin = 'EPS001' WHERE strCodPrestador = ?"),
                    {kIps1}));
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXBiol SET strCodAdmin = 'EPS002' WHERE strCodPrestador = "
                                   "'050020000001'")));
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXJer SET strCodAdmin = 'EPS002'")));
        MensajesGuionados mensajes;
        const QString tabla = QStringLiteral("tmp_ResumenxBiol_Eps");
        // The colon keeps an empty insurer visible: ":B1" is product B1 without an insurer. It
        // also sets the order, with those rows coming before the EPS codes.
        const QString clave = QStringLiteral("strCodAdmin || ':' || strCodBiol");
        struct Caso {
            const char* nombre;
            // The change is applied after the common values of the loop, so a case can replace any
            // of them; "otro sector" overwrites the sector that the loop sets to O.
            std::function<void(PeticionReporte&)> ajustar;
            QStringList filas;
        };
        // For the whole country EPS001 has kIps1's three products, EPS002 has RIONEGRO's 300 to
        // 200 with 100 applied, and the row without insurer has the 5 received in February. In
        // another sector B1 shows 1000 and ends at 0, since that row is January's alone. An
        // institution is honoured even when its municipality is missing.
        const QList<Caso> casos{
            {"todo el país", [](PeticionReporte&) {},
             {":B1 0 5 0 0 0 0", "EPS001:B1 100 60 5 60 3 92", "EPS001:B2 0 40 0 10 0 30", "EPS001:B3 7 0 0 2 0 0",
              "EPS002:B1 300 0 0 100 0 200"}},
            {"un producto", [](PeticionReporte& p) { p.biol = "B1"; },
             {":B1 0 5 0 0 0 0", "EPS001:B1 100 60 5 60 3 92", "EPS002:B1 300 0 0 100 0 200"}},
            {"un municipio", [](PeticionReporte& p) { p.region = "01", p.depto = "05", p.subReg = "02", p.mpio = "002"; },
             {"EPS002:B1 300 0 0 100 0 200"}},
            {"una institución",
             [](PeticionReporte& p) { p.region = "01", p.depto = "05", p.subReg = "01", p.mpio = "001", p.ips = kIps2; },
             {":B1 0 5 0 0 0 0"}},
            {"otro sector", [](PeticionReporte& p) { p.sector = "P"; }, {"EPS001:B1 1000 0 0 0 0 0"}},
            {"una institución sin su municipio", [](PeticionReporte& p) { p.region = "01", p.depto = "05", p.ips = kIps2; },
             {":B1 0 5 0 0 0 0"}},
            // the bound user's institution, whatever place the request names
            {"usuario ligado", [](PeticionReporte& p) { p.bloqueado = true, p.ips = kIps2, p.depto = "08"; },
             {":B1 0 5 0 0 0 0"}},
        };
        for (const Caso& c : casos) {
            PeticionReporte p = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
            p.formaEvalua = 7;
            p.sector = "O";
            c.ajustar(p);
            QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
            // QVERIFY2 is used instead of QCOMPARE so that a failure names the case; within a loop
            // the data tag of the test tells only the engine.
            QVERIFY2(filasMov(tabla, clave) == c.filas,
                     qPrintable(QString::fromUtf8(c.nombre) + QStringLiteral(": ") +
                                filasMov(tabla, clave).join(QLatin1Char('/'))));
        }
        // printed: the insurer heads its products, the rows without one come apart
        PeticionReporte p = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
        p.formaEvalua = 7;
        p.sector = "O";
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
        QString t = impreso(p);
        for (const char* x : {"POR ADMINISTRADORA", "EPS001 SALUD TOTAL", "EPS002 NUEVA EPS", "TRIPLE VIRAL", "BCG",
                              "ADMINISTRADORAS"})
            QVERIFY2(t.contains(QString::fromUtf8(x)), qPrintable(QString::fromUtf8(x) + QLatin1Char('\n') + t));
        // syringes
        p.numero = 44;
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa_Detallado, p), ResultadoConstructor::Exito);
        // For syringes the result goes to another private table with its own code column, though
        // the request differs in its number alone. J1 has been given to EPS002 above, and its
        // single row in February gives 0 at both ends.
        QCOMPARE(filasMov(QStringLiteral("tmp_ResumenxJer_Eps"), QStringLiteral("strCodAdmin || ':' || strCodJer")),
                 QStringList{"EPS002:J1 0 5 0 3 0 0"});
        t = impreso(p);
        QVERIFY2(t.contains(QStringLiteral("JERINGA 1 ML")) && t.contains(QStringLiteral("NUEVA EPS")), qPrintable(t));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A user bound to an institution: the movement (43, 44, also per insurer), the
    // completed schedules (47) and the supplies management (84) hold only its
    // institution's rows, whatever place the request names; an institution missing
    // from tblPrestador still locks to its code.
    void usuarioLigado_data() { VK_DATOS_MOTORES(); }
    void usuarioLigado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(movimientos());
        // Rows for an institution that the register does not know. They must still be found by
        // code: a build that joined the register strictly, or looked the code up to fix the place,
        // would lose them or widen the request.
        const QString fuera = QStringLiteral("059990000009");  // no row in tblPrestador
        // The period asked for below is February to March, and these added rows are all in March.
        // The previous balance is February's, so the 1 stored here is expected as 0, while the
        // final balance 6 is kept: "B2 0 2 3 4 5 6".
        QVERIFY(::movimiento("B2", 3, {1, 2, 3, 4, 5, 6}, kIps2));
        QVERIFY(::movimiento("J1", 3, {0, 7, 0, 1, 0, 6}, kIps2, QStringLiteral("O"), false, true));
        QVERIFY(::movimiento("B3", 3, {9, 1, 0, 2, 0, 8}, fuera));
        // Each institution gets its own group or total: 5, 7, 4 and 3. A single row "G002 7" or
        // "0000 3" can then come from just one of them, and the other group names must be missing
        // from the print.
        QVERIFY(terminados("G001", 3, 5, "001", kIps1) && terminados("G002", 3, 7, "001", kIps2) &&
                terminados("0000", 3, 4, "002", QStringLiteral("050020000001")) &&
                terminados("0000", 3, 3, "999", fuera, false, "S", "EPS001", "05"));
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXBiol SET strCodAdmin = 'EPS001'")));
        auto consulta = [](const char* texto) {
            QStringList r;
            for (const Fila& f : gConexion.consultar(QString::fromUtf8(texto))) {
                QStringList c;
                for (int i = 0; i < f.columnas(); ++i)
                    c << f.texto(i);
                r << c.join(QLatin1Char(' '));
            }
            return r;
        };
        const char* mov = "SELECT strCodBiol, SumaDelngSaldo_Ant, SumaDelngEntradas, SumaDelngDistribuidas, "
                          "SumaDelngAplicadas, SumaDelngPerdidas, SumaDelngSaldo_Act FROM ";
        struct Caso {
            const char* nombre;
            // forma is the option to click in the window before the request is read, and -1 leaves
            // the window as it opens, for the reports tested here without a level.
            int numero, forma;
            QString ips;
            QString filas;  // the statement reading the work table
            QStringList esperadas, impresos, ausentes;
        };
        // Lines without doses applied are left out, so the list holds just what the bound
        // institution used. The expected available figures agree with previous plus received minus
        // distributed minus final: 1 + 2 - 3 - 6 = -6 for ANTIPOLIO, 0 + 7 - 0 - 6 = 1 for the
        // syringe and 9 + 1 - 0 - 8 = 2 for BCG.
        const QString suministros = QStringLiteral(
            "SELECT INSUMO, DISPONIBLES, APLICADAS, PERDIDAS FROM tmp_Suministros WHERE APLICADAS <> 0 ORDER BY ORDEN");
        // Each case names what must be printed and what must not. The unwanted names belong to
        // products or groups that other institutions have in the same base, so one of them in the
        // text means that the lock was lost somewhere between the work table and the page.
        const QList<Caso> casos{
            {"43 consolidado", 43, 0, kIps2,
             QString::fromUtf8(mov) + QStringLiteral("rpt_ResumenBiol WHERE strGUI = 'ANA'"), {"B2 0 2 3 4 5 6"},
             {"ANTIPOLIO"}, {"TRIPLE VIRAL", "BCG"}},
            {"43 por administradora", 43, 7, kIps2,
             QString::fromUtf8(mov) + QStringLiteral("tmp_ResumenxBiol_Eps"), {"B2 0 2 3 4 5 6"},
             {"ANTIPOLIO", "EPS001"}, {"TRIPLE VIRAL"}},
            {"43 institución sin fila en tblPrestador", 43, 0, fuera,
             QString::fromUtf8(mov) + QStringLiteral("rpt_ResumenBiol WHERE strGUI = 'ANA'"), {"B3 0 1 0 2 0 8"},
             {"BCG"}, {"TRIPLE VIRAL", "ANTIPOLIO"}},
            {"44 consolidado", 44, 0, kIps2,
             QStringLiteral("SELECT strCodJer, SumaDelngEntradas, SumaDelngAplicadas, SumaDelngSaldo_Act FROM "
                            "rpt_ResumenJer WHERE strGUI = 'ANA'"),
             {"J1 7 1 6"}, {"JERINGA 1 ML"}, {}},
            {"47", 47, -1, kIps2,
             QStringLiteral("SELECT strCodGrupoEdad, TOTAL FROM tmp_ResumenxEsq"), {"G002 7"},
             {"MUJERES 15 A 49"}, {"6 MESES A 2 AÑOS", "MENORES DE UN AÑO"}},
            {"84", 84, -1, kIps2, suministros, {"ANTIPOLIO -6 4 5", "JERINGA 1 ML 1 1 0"}, {"ANTIPOLIO"},
             {"TRIPLE VIRAL"}},
            {"84 institución sin fila en tblPrestador", 84, -1, fuera, suministros, {"BCG 2 2 0"}, {"BCG"},
             {"ANTIPOLIO", "JERINGA 1 ML"}},
            {"47 institución sin fila en tblPrestador", 47, -1, fuera,
             QStringLiteral("SELECT strCodGrupoEdad, TOTAL FROM tmp_ResumenxEsq"), {"0000 3"}, {"MENORES DE UN AÑO"},
             {"MUJERES 15 A 49"}},
        };
        auto constructores = constructoresResumenes();
        // Report 84 is not taken from the table of summary builders; it is added to this copy so
        // that the loop can treat it like the others.
        constructores.insert(84, {Manejo_Insumos, {}});
        for (const Caso& c : casos) {
            const QString nombre = QString::fromUtf8(c.nombre);
            MensajesGuionados mensajes;
            // The globals have to be set before the window is made, because the request it returns
            // is already locked to this institution. The check on bloqueado and ips below confirms
            // it before anything is built.
            gCodIPSUsuario = c.ips;
            gTipoReporte = c.numero;
            frmConfig_Reportes w(nullptr, c.numero);
            if (c.forma >= 0) {
                auto* op = w.findChild<QRadioButton*>(QStringLiteral("optFormaEvalua_%1").arg(c.forma));
                QVERIFY2(op, c.nombre);
                op->click();
            }
            PeticionReporte p = w.peticion();
            QVERIFY2(p.bloqueado && p.ips == c.ips, c.nombre);
            // The rows of terminados are of 2013 and those of movimiento of 2014, so the year
            // depends on the report. The months and the kind are put straight into the request,
            // which leaves the window responsible for the lock and the level only.
            p.anoRes = p.anoResHasta = c.numero == 47 ? QStringLiteral("2013") : QStringLiteral("2014");
            p.mesRes = QStringLiteral("02");
            p.mesResHasta = QStringLiteral("03");
            p.tipoResumen = 1;
            QVERIFY2(constructores.contains(p.numero), c.nombre);
            // The builder is called through its table entry, without the launcher. Its result
            // alone decides here, and the check for messages at the end of the loop covers the
            // window, the settings and the printing.
            QCOMPARE(constructores.value(p.numero).construir(p).resultado, ResultadoConstructor::Exito);
            const QStringList filas = consulta(c.filas.toUtf8().constData());
            QVERIFY2(filas == c.esperadas, qPrintable(nombre + QStringLiteral(": ") + filas.join(QLatin1Char('/'))));
            const QString t = impreso(p);
            for (const QString& x : c.impresos)
                QVERIFY2(t.contains(x), qPrintable(nombre + QStringLiteral(": ") + x + QLatin1Char('\n') + t));
            for (const QString& x : c.ausentes)
                QVERIFY2(!t.contains(x), qPrintable(nombre + QStringLiteral(": ") + x + QLatin1Char('\n') + t));
            QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(nombre + mensajes.textos().join(QLatin1Char('/'))));
        }
        gCodIPSUsuario.clear();
    }

    // ------------------------------------------------------------ 47

    void esquemasTer_data() { VK_DATOS_MOTORES(); }
    void esquemasTer()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        // The doubled quote is how SQL writes one apostrophe. The name is there to pass through
        // the build and the printed text, where a name pasted into a statement or a formula would
        // break it.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad) VALUES "
                                   "('G003', 'NIÑOS D''ORO')")));
        // April's 100 lies just after the period and would stand out in a total. G001 comes from
        // two places, 7 in RIONEGRO and 20 in BARRANQUILLA under another regime and insurer, and
        // G003 is the one automatic row, so each condition below removes a different part.
        QVERIFY(terminados("0000", 1, 5) && terminados("0000", 3, 2) && terminados("0000", 4, 100) &&
                terminados("G001", 2, 7, "002", QStringLiteral("050020000001")) &&
                terminados("G003", 2, 1, "001", kIps2, true) &&
                terminados("G001", 2, 20, "001", kIps3, false, "C", "EPS002", "08"));
        MensajesGuionados mensajes;
        // both end months included; per age group; the name with an apostrophe
        PeticionReporte p = peticion41(QStringLiteral("01"), QStringLiteral("03"));
        p.numero = 47;
        QCOMPARE(ejecutarConstructor(Resumen_EsquemasTer, p), ResultadoConstructor::Exito);
        // Group 0000 is 5 + 2 = 7, January and March both counted, and G001 is 7 + 20 = 27.
        // Without conditions the automatic G003 is included as well.
        QCOMPARE(filasEsq(), (QStringList{"0000 7", "G001 27", "G003 1"}));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNomGrupoEdad FROM tmp_ResumenxEsq WHERE "
                                                  "strCodGrupoEdad = 'G003'"))
                     .toString(),
                 QStringLiteral("NIÑOS D'ORO"));
        // the place and insurance conditions
        struct Caso {
            const char* nombre;
            std::function<void(PeticionReporte&)> fijar;
            QStringList filas;
        };
        // The institution counts here just when its municipality is given; without it the result
        // is the department's, 7, 7 and 1. That differs from the filter of report 41 and from the
        // movement per insurer, where the code is enough. An insurer without its regime is again
        // ignored, and a regime with an insurer that has no such rows gives an empty result, not a
        // failure.
        const QList<Caso> casos{
            {"departamento", [](PeticionReporte& q) { q.region = "01", q.depto = "05"; }, {"0000 7", "G001 7", "G003 1"}},
            {"subregión", [](PeticionReporte& q) { q.region = "01", q.depto = "05", q.subReg = "02"; }, {"G001 7"}},
            {"municipio", [](PeticionReporte& q) { q.region = "01", q.depto = "05", q.subReg = "01", q.mpio = "001"; },
             {"0000 7", "G003 1"}},
            {"institución sin municipio", [](PeticionReporte& q) { q.region = "01", q.depto = "05", q.ips = kIps2; },
             {"0000 7", "G001 7", "G003 1"}},
            {"institución", [](PeticionReporte& q) {
                 q.region = "01", q.depto = "05", q.subReg = "01", q.mpio = "001", q.ips = kIps2;
             }, {"G003 1"}},
            {"región", [](PeticionReporte& q) { q.region = "02"; }, {"G001 20"}},
            {"régimen", [](PeticionReporte& q) { q.tipoUsr = "C"; }, {"G001 20"}},
            {"administradora sin régimen", [](PeticionReporte& q) { q.admin = "EPS002"; },
             {"0000 7", "G001 27", "G003 1"}},
            {"régimen y otra administradora", [](PeticionReporte& q) { q.tipoUsr = "S", q.admin = "EPS002"; }, {}},
            {"automático", [](PeticionReporte& q) { q.tipoResumen = 2; }, {"G003 1"}},
            {"manual", [](PeticionReporte& q) { q.tipoResumen = 1; }, {"0000 7", "G001 27"}},
        };
        for (const Caso& c : casos) {
            // Each case works on a copy of the base request, so the place or regime set by one is
            // not carried into the next.
            PeticionReporte q = p;
            c.fijar(q);
            QCOMPARE(ejecutarConstructor(Resumen_EsquemasTer, q), ResultadoConstructor::Exito);
            QVERIFY2(filasEsq() == c.filas, c.nombre);
        }
        // a period across two years: one span
        p.anoRes = "2012", p.mesRes = "12", p.mesResHasta = "1";
        QCOMPARE(ejecutarConstructor(Resumen_EsquemasTer, p), ResultadoConstructor::Exito);
        // The period is December 2012 to January 2013, because the last year keeps its 2013. Just
        // the 5 of January fall in it. Months compared without their year would run from 12 to 1
        // and find nothing.
        QCOMPARE(filasEsq(), QStringList{"0000 5"});
        // printed, with its period as bare numbers
        p = peticion41(QStringLiteral("01"), QStringLiteral("03"));
        p.numero = 47;
        QCOMPARE(ejecutarConstructor(Resumen_EsquemasTer, p), ResultadoConstructor::Exito);
        const QString t = impreso(p);
        // The request says "01" and the page must say 1: report 47 receives its period as numbers,
        // while the captions of 41 repeat the text as typed.
        for (const char* s : {"NIÑOS D'ORO", "MENORES DE UN AÑO", "27", "Mes inicial: 1"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), qPrintable(t));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // ------------------------------------------------------------ 451 to 464

    void sinResumen_data() { VK_DATOS_MOTORES(); }
    void sinResumen()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        const QString ips = QStringLiteral(
            "INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, logActiva, "
            "logInformanVac, dtmFechaHabilitacion, dtmFechaCierre) VALUES ('057', ?, ?, ?, ?, TRUE, TRUE, ?, ?)");
        // closed, enabled later, enabled in the month (the fixture's have no date)
        QVERIFY(sql(ips, {"05", "001", "050010000003", "CERRADA", "2010/01/01", "2014/01/01"}));
        // NUEVA is enabled on the first day after the month asked for, and RECIENTE in the middle
        // of it. The first is not expected to report for March 2013 and the second is, so the
        // whole month in which an institution is enabled counts.
        QVERIFY(sql(ips, {"05", "001", "050010000004", "NUEVA", "2013/04/01", ""}));
        QVERIFY(sql(ips, {"05", "001", "050010000005", "RECIENTE", "2013/03/15", ""}));
        // HOSPITAL GENERAL reports from two places; rows without an institution give
        // RIONEGRO a summary; HOSPITAL DEL NORTE reports in February only
        QVERIFY(dosis({"X", "D", 1, 3, 1}));
        // The row without an institution must count for its municipality and not as an
        // institution. kIps1 gets a row in a second municipality, which must not make it count
        // twice, and kIps3 has one in February, which does not count for March.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, "
                                   "strCodSubReg, strCodMpio, strCodPrestador, intAñoResVac, intMesResVac, strCodVacuna, "
                                   "strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico, "
                                   "strCodEtnia, strCodGrupoPob, strSector) VALUES "
                                   "('057', '01', '05', '02', '002', ?, 2013, 3, 'X', 'D', 2, 'G001', 1, FALSE, 0, 0, 'O'), "
                                   "('057', '01', '05', '02', '002', '', 2013, 3, 'X', 'D', 1, 'G001', 1, FALSE, 0, 0, 'O'), "
                                   "('057', '02', '08', '01', '001', ?, 2013, 2, 'X', 'D', 1, 'G001', 1, FALSE, 0, 0, 'O')"),
                    {kIps1, kIps3}));
        MensajesGuionados mensajes;
        for (const char* mes : {"3", "03"}) {
            // The month is accepted with or without the leading zero, and the list must be the
            // same both times. The second run also shows that the work table is emptied first,
            // since otherwise each name would appear twice.
            PeticionReporte p = peticionSin(451, QString::fromUtf8(mes));
            QCOMPARE(ejecutarConstructor(Instituciones_SinResumen, p), ResultadoConstructor::Exito);
            QCOMPARE(codigos(QStringLiteral("SELECT strNomprestador FROM tmp_IPS_SinResumen ORDER BY 1")),
                     (QStringList{"CLINICA D'ORO", "HOSPITAL DEL NORTE", "RECIENTE"}));
            // Four institutions are expected: the three listed and HOSPITAL GENERAL, the one that
            // has reported. The figures belong to the last build run, so they have to be read
            // before another one.
            QCOMPARE(totalesSinResumen().ipsDebenInformar, 4);
            QCOMPARE(totalesSinResumen().ipsConResumen, 1);
        }
        // a department: the place of the list and of the figures
        PeticionReporte p = peticionSin(451);
        // A department without its region is enough here, unlike the place conditions of the
        // summary filter. BARRANQUILLA's hospital leaves the list and the expected figure falls
        // from 4 to 3.
        p.depto = "05";
        p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        QCOMPARE(ejecutarConstructor(Instituciones_SinResumen, p), ResultadoConstructor::Exito);
        QCOMPARE(codigos(QStringLiteral("SELECT strNomprestador FROM tmp_IPS_SinResumen ORDER BY 1")),
                 (QStringList{"CLINICA D'ORO", "RECIENTE"}));
        const QString t = impreso(p);
        for (const char* s : {"Deben informar: 3", "Con resumen: 1", "RECIENTE", "Mes: 3", "DOSIS APLICADAS"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), qPrintable(t));
        // nothing expected: the message, no report
        QVERIFY(sql(QStringLiteral("UPDATE tblPrestador SET logActiva = FALSE")));
        // With every institution inactive nothing is pending. Mostrado says that the user has had
        // an answer, the kSinPendientes text, and that there is no report to open, which is
        // different from both a success and a failure.
        QCOMPARE(ejecutarConstructor(Instituciones_SinResumen, p), ResultadoConstructor::Mostrado);
        QCOMPARE(mensajes.textos(), QStringList{kSinPendientes});
        mensajes.limpiar();

        // municipalities: RIONEGRO has a summary through rows without institution
        PeticionReporte m = peticionSin(461);
        // The institutions are all inactive at this point, and the municipalities are still
        // expected to report: their list does not depend on active institutions. MEDELLIN and
        // RIONEGRO have doses in March, so 3 expected minus 2 leaves BARRANQUILLA.
        QCOMPARE(ejecutarConstructor(Municipios_SinResumen, m), ResultadoConstructor::Exito);
        QCOMPARE(codigos(QStringLiteral("SELECT strNomMpio FROM tmp_MPIOS_SinResumen ORDER BY 1")),
                 (QStringList{"BARRANQUILLA"}));
        QCOMPARE(totalesSinResumen().mpiosDebenInformar, 3);
        QCOMPARE(totalesSinResumen().mpiosConResumen, 2);
        QVERIFY2(impreso(m).contains(QStringLiteral("Deben informar: 3")), qPrintable(impreso(m)));
        // the biological movement: nobody reported
        m.numero = 462;
        // No movement rows exist in this base, so all three municipalities come out, although two
        // of them have doses. The number of the request decides which summary is looked for.
        QCOMPARE(ejecutarConstructor(Municipios_SinResumen, m), ResultadoConstructor::Exito);
        QCOMPARE(codigos(QStringLiteral("SELECT TABLA FROM tmp_MPIOS_SinResumen")).size(), 3);
        // a department without municipalities: the no-data answer
        QVERIFY(sql(QStringLiteral("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES "
                                   "('057', '01', '99', 'VACIO')")));
        m.depto = "99";
        // A place without any municipality answers SinFilas and shows nothing itself, whereas the
        // institutions above answered with a message of their own. A caller has to handle both
        // endings.
        QCOMPARE(ejecutarConstructor(Municipios_SinResumen, m), ResultadoConstructor::SinFilas);
        QVERIFY(mensajes.vistos().isEmpty());
    }


    // ------------------------------------------------------------ the settings

    void ajustes_data()
    {
        // Each row gives the request, the report file, the selection formula, the captions by slot
        // and the message expected from the settings. No base is opened: the settings work from
        // the codes and names in the request alone, so the names have to be put in by hand here.
        QTest::addColumn<PeticionReporte>("p");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QStringList>("formulas");  // "slot|text"
        QTest::addColumn<QString>("aviso");
        auto lugar = [](PeticionReporte& p, bool conIps) {
            // Codes and names are set as pairs because they serve different ends: the codes go
            // into the selection formulas and the names into the captions.
            p.region = "01", p.depto = "05", p.subReg = "01", p.mpio = "001";
            p.nombres[QStringLiteral("cmbRegiones")] = QStringLiteral("ANDINA");
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
            p.nombres[QStringLiteral("cmbSubReg")] = QStringLiteral("VALLE DE ABURRA");
            p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
            if (conIps) {
                p.ips = kIps1;
                p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
            }
        };
        // The captions keep the months as typed, '3' and '03', even though the build treats them
        // as the same month. These four slots are common to the consolidated forms of 41, with or
        // without a place.
        const QStringList periodo41{"10|Mes_Ini = '3'", "11|Mes_Fin = '03'", "12|AÑO = '2013'",
                                    "13|INSTITUCION = 'SECRETARIA DE SALUD'"};
        {
            PeticionReporte p = peticion41(QStringLiteral("3"), QStringLiteral("03"));
            QTest::newRow("41 sólo país") << p << "\\rpResumenxvac.rpt" << QString()
                                          << QStringList{"1|TipoResumen = 'MANUAL Y AUTOMATICO'", "2|PAIS = 'COLOMBIA'"} +
                                                 periodo41
                                          << QString();
        }
        {
            PeticionReporte p = peticion41(QStringLiteral("3"), QStringLiteral("03"));
            lugar(p, true);
            // With -1 slot 1 stays empty. The insurer has a name but no regime, so slots 8 and 9
            // stay empty too, in line with the filter, which ignores such an insurer; a caption
            // would claim a condition that was not applied. Sector P is worded 'NO KEV' in this
            // report.
            p.tipoResumen = -1;
            p.sector = "P";
            p.admin = "EPS001";
            p.nombres[QStringLiteral("cmbEPS")] = QStringLiteral("SALUD TOTAL");
            p.nombres[QStringLiteral("cmbEtnia")] = QStringLiteral("INDIGENA");
            QTest::newRow("41 institución, sin tipo, administradora sin régimen")
                << p << "\\rpResumenxvac.rpt" << QString()
                << QStringList{"2|PAIS = 'COLOMBIA'", "3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'",
                               "5|SUBREG = 'VALLE DE ABURRA'", "6|MPIO = 'MEDELLIN'", "7|IPS = 'HOSPITAL GENERAL'",
                               "14|ETNIA = 'INDIGENA'", "16|SECTOR = 'NO KEV'"} +
                       periodo41
                << "Se generará el consolidado de Dosis que se aplicaron en la Prestadora HOSPITAL GENERAL";
        }
        {
            PeticionReporte p = peticion41(QStringLiteral("3"), QStringLiteral("03"));
            lugar(p, false);
            // Without an institution the message speaks of users who live in the municipality, and
            // with one, in the case above, of doses applied at it. This mirrors the filter, which
            // goes by residence until an institution is given. Regime and insurer together fill
            // slots 8 and 9.
            p.tipoResumen = 1;
            p.sector = "O";
            p.tipoUsr = "S", p.admin = "EPS001";
            p.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("SUBSIDIADO");
            p.nombres[QStringLiteral("cmbEPS")] = QStringLiteral("SALUD TOTAL");
            QTest::newRow("41 municipio")
                << p << "\\rpResumenxvac.rpt" << QString()
                << QStringList{"1|TipoResumen = 'MANUAL'", "2|PAIS = 'COLOMBIA'", "3|REGION = 'ANDINA'",
                               "4|DPTO = 'ANTIOQUIA'", "5|SUBREG = 'VALLE DE ABURRA'", "6|MPIO = 'MEDELLIN'",
                               "8|REGIMEN = 'SUBSIDIADO'", "9|ADMIN = 'SALUD TOTAL'", "16|SECTOR = 'KEV'"} +
                       periodo41
                << "Se generará el consolidado de Dosis que se aplicaron a usuarios que viven en el municipio MEDELLIN";
        }
        // The detailed forms number their slots differently from the consolidated one: the
        // institution is slot 2 here and 13 there. A caption moved between them needs its slot
        // changed.
        const QStringList detalle{"2|INSTITUCION = 'SECRETARIA DE SALUD'", "3|AÑO = '2013'", "4|Mes_Ini = '3'",
                                  "5|Mes_Fin = '03'", "6|VACUNA = 'VACUNA X'", "7|GRUPOEDAD = 'G001'"};
        auto nivel = [&](int n, bool conLugar) {
            PeticionReporte p = peticion41(QStringLiteral("3"), QStringLiteral("03"));
            p.formaEvalua = n;
            p.nombres[QStringLiteral("cmbVac")] = QStringLiteral("VACUNA X");
            p.nombres[QStringLiteral("cmbGrupoEdad_Ter")] = QStringLiteral("G001");
            if (conLugar)
                lugar(p, false);
            return p;
        };
        {
            // The whole place is set, yet level 4 asks for no selection formula, and the insurer
            // without a regime leaves no trace. The build has already narrowed the rows.
            PeticionReporte p = nivel(4, true);
            p.admin = "EPS001";
            p.nombres[QStringLiteral("cmbEPS")] = QStringLiteral("SALUD TOTAL");
            QTest::newRow("41 nivel 4") << p << "\\rpResumenxvac_detallado.rpt" << QString()
                                        << QStringList{"1|SUBTITULO = 'MUNICIPIOS  POR DEPARTAMENTO'"} + detalle
                                        << QString();
        }
        {
            // Level 6 prints a selection of the work table, by department and municipality
            // together. The municipality code alone would not do, because 001 exists in more than
            // one department.
            PeticionReporte p = nivel(6, true);
            QTest::newRow("41 nivel 6")
                << p << "\\rpResumenxvac_detallado_ips.rpt"
                << " {tmp_ResumenVac_Final.strCoddepto_Usrs } = '05' AND {tmp_ResumenVac_Final.strCodmpio_Usrs } = '001'"
                << QStringList{"1|SUBTITULO = 'PRESTADORAS  POR MUNICIPIOS'"} + detalle << QString();
        }
        {
            // Level 7 picks its file by the deepest place given: the country's form without a
            // department, the municipality's in the next case and the institution's in the last.
            // The regime adds its own condition to the selection in each of them.
            PeticionReporte p = nivel(7, false);
            p.tipoUsr = "S";
            p.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("SUBSIDIADO");
            QTest::newRow("41 nivel 7 sin departamento, con régimen")
                << p << "\\rpResumenxvac_detallado_Eps_pais.rpt" << " {tmp_ResumenVac_Final.strCodtipoUsr } = 'S'"
                << QStringList{"1|SUBTITULO = 'POR ADMINISTRADORAS'"} + detalle << QString();
        }
        {
            PeticionReporte p = nivel(7, true);
            QTest::newRow("41 nivel 7 municipio")
                << p << "\\rpResumenxvac_detallado_Eps_mpio.rpt"
                << " {tmp_ResumenVac_Final.strCoddepto_Usrs } = '05' AND {tmp_ResumenVac_Final.strCodmpio_Usrs } = '001'"
                << QStringList{"1|SUBTITULO = 'POR ADMINISTRADORAS'"} + detalle << QString();
            // Reusing p is harmless, as the row above was stored by value. With an institution the
            // selection goes by its code and drops the department and municipality, and slot 8 is
            // filled with its name.
            lugar(p, true);
            p.tipoUsr = "S";
            p.nombres[QStringLiteral("cmbRegimen")] = QStringLiteral("SUBSIDIADO");
            QTest::newRow("41 nivel 7 institución y régimen")
                << p << "\\rpResumenxvac_detallado_Eps_ips.rpt"
                << " {tmp_ResumenVac_Final.strCodPrestador } = '050010000001' AND {tmp_ResumenVac_Final.strCodtipoUsr } = 'S'"
                << QStringList{"1|SUBTITULO = 'POR ADMINISTRADORAS'", "8|IPS = 'HOSPITAL GENERAL'"} + detalle
                << QString();
        }
        const QStringList mov{"1|TipoResumen = 'MANUAL'", "2|PAIS = 'COLOMBIA'"};
        {
            // The consolidated movement prints from the shared table, so the selection formula
            // must name the user. The detailed forms below read private tables and have no
            // selection.
            PeticionReporte p = peticionMov(44, QStringLiteral("1"), QStringLiteral("3"));
            QTest::newRow("44 consolidado") << p << "\\rpResumenXJer.rpt" << " {rpt_ResumenJer.strGUI} = 'ANA'"
                                            << mov + QStringList{"8|TIPO_INSUMOS = 'OFICIALES Y NO OFICIALES'",
                                                                 "9|INSTITUCION = 'SECRETARIA DE SALUD'"}
                                            << QString();
        }
        {
            PeticionReporte p = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
            lugar(p, true);
            p.sector = "O";
            QTest::newRow("43 consolidado con institución")
                << p << "\\rpResumenXBiol.rpt" << " {rpt_ResumenBiol.strGUI} = 'ANA'"
                << mov + QStringList{"3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'", "5|SUBREG = 'VALLE DE ABURRA'",
                                     "6|MPIO = 'MEDELLIN'", "7|IPS = 'HOSPITAL GENERAL'", "8|TIPO_INSUMOS = 'OFICIALES'",
                                     "9|INSTITUCION = 'SECRETARIA DE SALUD'"}
                << QString();
            // The request keeps its full place from the case before. Level 1 lists the
            // municipalities of a department, so the captions stop at the department: naming one
            // municipality or institution would be untrue of the rows.
            p.formaEvalua = 1;
            QTest::newRow("43 nivel 1") << p << "\\rpResumenXBiol_Detallado.rpt" << QString()
                                        << mov + QStringList{"3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'",
                                                             "8|TIPO_INSUMOS = 'OFICIALES'",
                                                             "9|INSTITUCION = 'SECRETARIA DE SALUD'",
                                                             "10|TIPO_DETALLE = 'MUNICIPIOS POR DEPARTAMENTO'"}
                                        << QString();
            // Level 2 adds slot 11, the heading of the institution column, which level 1 leaves
            // empty. Sector P is worded 'NO OFICIALES' in the movement, where report 41 says 'NO
            // KEV'.
            p.formaEvalua = 2;
            p.sector = "P";
            QTest::newRow("43 nivel 2") << p << "\\rpResumenXBiol_Detallado.rpt" << QString()
                                        << mov + QStringList{"3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'",
                                                             "8|TIPO_INSUMOS = 'NO OFICIALES'",
                                                             "9|INSTITUCION = 'SECRETARIA DE SALUD'",
                                                             "10|TIPO_DETALLE = 'PRESTADORES POR MUNICIPIO'",
                                                             "11|TITULO_PRESTADOR = 'PRESTADOR'"}
                                        << QString();
            // per insurer the rows are the place's down to the institution: all captioned
            p.formaEvalua = 7;
            QTest::newRow("43 nivel 7") << p << "\\rpResumenXBiol_Detallado_Eps.rpt" << QString()
                                        << mov + QStringList{"3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'",
                                                             "5|SUBREG = 'VALLE DE ABURRA'", "6|MPIO = 'MEDELLIN'",
                                                             "7|IPS = 'HOSPITAL GENERAL'",
                                                             "8|TIPO_INSUMOS = 'NO OFICIALES'",
                                                             "9|INSTITUCION = 'SECRETARIA DE SALUD'",
                                                             "10|TIPO_DETALLE = 'ADMINISTRADORAS'"}
                                        << QString();
            p.numero = 44;
            QTest::newRow("44 nivel 7") << p << "\\rpResumenXJer_Detallado_Eps.rpt" << QString()
                                        << mov + QStringList{"3|REGION = 'ANDINA'", "4|DPTO = 'ANTIOQUIA'",
                                                             "5|SUBREG = 'VALLE DE ABURRA'", "6|MPIO = 'MEDELLIN'",
                                                             "7|IPS = 'HOSPITAL GENERAL'",
                                                             "8|TIPO_INSUMOS = 'NO OFICIALES'",
                                                             "9|INSTITUCION = 'SECRETARIA DE SALUD'",
                                                             "10|TIPO_DETALLE = 'ADMINISTRADORAS'"}
                                        << QString();
        }
        {
            // The period goes in as bare numbers, so "03" becomes 3 with no quotes; the quoted
            // captions of the other reports would be another type. Slots 3 to 7 stay empty because
            // the department has no region with it.
            PeticionReporte p = peticion41(QStringLiteral("03"), QStringLiteral("11"));
            p.numero = 47;
            p.depto = "05";
            p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");  // no region: not captioned
            p.nombres[QStringLiteral("cmbEtnia")] = QStringLiteral("INDIGENA");
            p.nombres[QStringLiteral("cmbGrupoPob")] = QStringLiteral("DESPLAZADOS");
            QTest::newRow("47") << p << "\\rpResumenxEsq.rpt" << QString()
                                << QStringList{"1|INSTITUCION = 'SECRETARIA DE SALUD'", "2|PAIS = 'COLOMBIA'",
                                               "8|TipoResumen = 'MANUAL Y AUTOMATICO'", "11|AÑO = 2013", "12|MES_INI = 3",
                                               "13|MES_FIN = 11", "14|ETNIA = 'INDIGENA'", "15|GRUPOPOB = 'DESPLAZADOS'"}
                                << QString();
        }
        {
            // The month "03" is captioned '3', normalised unlike in report 41, and the region is
            // not captioned although the request has one. The two figures end in * since they
            // depend on whichever build ran last.
            PeticionReporte p = peticionSin(454, QStringLiteral("03"));
            lugar(p, false);
            QTest::newRow("454") << p << "\\rpIPS_SinResumen.rpt" << QString()
                                 << QStringList{"1|TIPO_RESUMEN = 'MOVIMIENTO DE JERINGAS'", "2|PAIS = 'COLOMBIA'",
                                                "3|DPTO = 'ANTIOQUIA'", "4|MPIO = 'MEDELLIN'", "5|AÑO = '2013'",
                                                "6|MES = '3'", "7|IPS_DEBEN_INFORMAR = *", "8|IPS_CON_RESUMEN = *",
                                                "9|INSTITUCION = 'SECRETARIA DE SALUD'"}
                                 << QString();
            // The last digit does not mean the same in both families: 454 is the movement of
            // syringes and 464 the completed schedules. The municipal form also leaves slots 3 and
            // 4 empty with the same place in the request.
            p.numero = 464;
            QTest::newRow("464 sin departamento en el título")
                << p << "\\rpMpios_SinResumen.rpt" << QString()
                << QStringList{"1|TIPO_RESUMEN = 'ESQUEMAS TERMINADOS'", "2|PAIS = 'COLOMBIA'", "5|AÑO = '2013'",
                               "6|MES = '3'", "7|MPIOS_DEBEN_INFORMAR = *", "8|MPIOS_CON_RESUMEN = *",
                               "9|INSTITUCION = 'SECRETARIA DE SALUD'"}
                << QString();
        }
    }
    void ajustes()
    {
        QFETCH(PeticionReporte, p);
        QFETCH(QString, archivo);
        QFETCH(QString, seleccion);
        QFETCH(QStringList, formulas);
        QFETCH(QString, aviso);
        MensajesGuionados mensajes;
        ControlReporte c;
        // The settings are applied to a bare ControlReporte, with neither a build nor a print.
        // Everything checked afterwards is what they wrote into the control and what they left in
        // avisosDeAjustes.
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.archivo(), archivo);
        QCOMPARE(c.formulaSeleccion(), seleccion);
        QVERIFY(c.seleccion().valida());
        QMap<int, QString> esperadas;
        for (const QString& f : formulas) {
            // Split at the first bar only, so the text after it may contain anything, bars
            // included.
            const int i = f.indexOf(QLatin1Char('|'));
            esperadas.insert(f.left(i).toInt(), f.mid(i + 1));
        }
        // "*": the figures of the last build (sinResumen tests them)
        for (int slot = 1; slot < 25; ++slot)
            if (esperadas.value(slot).endsWith(QLatin1Char('*')))
                QVERIFY2(c.formula(slot).startsWith(esperadas.value(slot).chopped(1)), qPrintable(c.formula(slot)));
            else
                QCOMPARE(c.formula(slot), esperadas.value(slot));
        // the settings hand their message to the launcher, which shows it (plain,
        // no icon) before the paper question; they show nothing themselves
        QStringList avisos;
        // The list is read after a single call of the settings. Cases that expect no message need
        // it to be empty, so a message left from the case before would show here.
        for (const AvisoReporte& a : avisosDeAjustes()) {
            avisos << a.texto;
            QCOMPARE(a.icono, Icono::Ninguno);
            QCOMPARE(a.titulo, QString());
        }
        QCOMPARE(avisos, aviso.isEmpty() ? QStringList{} : QStringList{aviso});
        QCOMPARE(mensajes.textos(), QStringList{});
    }


    // ------------------------------------------------------------ from the window

    // The summary and audit windows open the report window preset on one month;
    // "&Generar" by the keyboard builds, asks for the paper and shows the preview.
    void ventana_data() { VK_DATOS_MOTORES(); }
    void ventana()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        QVERIFY(movimientos());
        // One completed schedule, for MEDELLIN in March. It serves report 47 and, as the one
        // municipality with such a summary, leaves BARRANQUILLA and RIONEGRO for the report of
        // municipalities without one.
        QVERIFY(terminados("0000", 3, 5));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES "
                                   "('057', 'EPS001', 'SALUD TOTAL')")));
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXBiol SET strCodAdmin = 'EPS001'")));
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXJer SET strCodAdmin = 'EPS001'")));
        struct Caso {
            int id;
            QString ano, mes, tipo;
            int opcionR;  // optTipoR for 45 and 46 (-1: none)
            QStringList impresos;
            int forma = -1;  // optFormaEvalua (-1: as it opens)
        };
        // In March of report 41 "REF. 1" is expected although no booster was given, because the
        // title comes from the schedule. The last column, where present, chooses the level per
        // insurer. Reports 45 and 46 are window numbers, and optTipoR picks which summary is
        // looked for.
        const QList<Caso> casos{
            {41, "2013", "03", "", -1, {"VACUNA X", "VACUNA Y", "REF. 1"}},
            {43, "2014", "03", "Manual", -1, {"TRIPLE VIRAL", "ANTIPOLIO"}},
            {44, "2014", "02", "Manual", -1, {"JERINGA 1 ML"}},
            {43, "2014", "03", "Manual", -1, {"EPS001 SALUD TOTAL", "TRIPLE VIRAL", "ANTIPOLIO"}, 7},
            {44, "2014", "02", "Manual", -1, {"EPS001 SALUD TOTAL", "JERINGA 1 ML"}, 7},
            {47, "2013", "03", "", -1, {"MENORES DE UN AÑO"}},
            {45, "2013", "03", "", 0, {"CLINICA D'ORO", "HOSPITAL DEL NORTE"}},
            {46, "2013", "03", "", 3, {"BARRANQUILLA", "RIONEGRO", "ESQUEMAS TERMINADOS"}},
        };
        for (const Caso& c : casos) {
            MensajesGuionados mensajes;
            // The answer is queued before the key is pressed, since the question comes up inside
            // the click and has to find it there. respuestasPendientes at the end of the loop
            // proves that the question was really asked.
            mensajes.responder(Respuesta::Si);  // the paper
            // Set before the window is constructed: 1 for institutions, 2 for municipalities and 0
            // for the other reports. It is a global, so it has to be set in each round and put
            // back after the loop.
            gTipoSinResumen = c.id == 45 ? 1 : c.id == 46 ? 2 : 0;
            frmConfig_Reportes w(nullptr, c.id);
            PresetReporte pr;
            pr.pais = QStringLiteral("COLOMBIA");
            pr.codPais = QStringLiteral("057");
            pr.ano = c.ano;
            pr.mes = c.mes;
            pr.tipo = c.tipo;
            w.preestablecer(pr);
            if (c.forma >= 0) {
                auto* op = w.findChild<QRadioButton*>(QStringLiteral("optFormaEvalua_%1").arg(c.forma));
                // Visibility is checked as well as existence, because click() would also work on a
                // hidden button and the case would pass with an option the user cannot reach.
                QVERIFY(op && op->isVisibleTo(&w));
                op->click();
            }
            if (c.opcionR >= 0) {
                auto* op = w.findChild<QRadioButton*>(QStringLiteral("optTipoR_%1").arg(c.opcionR));
                QVERIFY(op);
                op->click();
                // The reports of missing summaries read their own year and month boxes. These are
                // filled by hand here, after the option is chosen, and the year and month of the
                // preset are the same values.
                w.geografia().txtAno_Prog->setText(c.ano);
                w.geografia().txtMes->setText(c.mes);
            }
            w.show();
            // Key events need the active window and the focused button. Space on the button goes
            // the way of a keyboard user, where click() would skip the focus.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.botones().cmdGenerar->setFocus();
            QTest::keyClick(w.botones().cmdGenerar, Qt::Key_Space);
            QVERIFY2(w.informe().ventana(), qPrintable(QString::number(c.id) + QLatin1Char(' ') +
                                                       mensajes.textos().join(QLatin1Char('/'))));
            const QString t = reportes::textoDePaginas(w.informe().ventana()->paginasReporte());
            for (const QString& x : c.impresos)
                QVERIFY2(t.contains(x), qPrintable(QString::number(c.id) + QStringLiteral(": ") + x + QLatin1Char('\n') + t));
            QCOMPARE(mensajes.respuestasPendientes(), 0);
            // The preview is deleted in each round, before the window that launched it goes out of
            // scope, so the next case starts with no preview of an earlier one.
            delete w.informe().ventana();
        }
        gTipoSinResumen = 0;
    }

    // Reports 43 and 44 ask for a closed month unless the typed rows are asked for:
    // an open month, or one whose movements of the kardex have no summary yet, stops
    // the request before anything is built.
    void mesCerrado_data() { VK_DATOS_MOTORES(); }
    void mesCerrado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(movimientos());
        // The kardex rows that follow need their laboratory, presentation, form and movement type.
        // They give kIps1 a movement of syringes on 10 January 2014, a month for which movimientos
        // has no summary row of syringes.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES ('LAB1', 'LABORATORIO UNO')")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblTiposPresentacionBiol (strcodpresent, strNompresent) VALUES ('01', 'UNIDOSIS')")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblFormasInsumos (strCodForma, strNomForma) VALUES ('01', 'LIOFILIZADO')")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion, strConcepto, "
                                   "strOperaConcepto, logMostrar) VALUES ('K1', 'ENTRADA DE PRUEBA', 'S', 'E', 'S', TRUE)")));
        QVERIFY(loteK(kIps1, QStringLiteral("J1"), QStringLiteral("J-1"), QStringLiteral("O"), 100, 50, QStringLiteral("J")));
        QVERIFY(movK(kIps1, QStringLiteral("J1"), QStringLiteral("J-1"), QStringLiteral("O"), 1, "K1", 10, 50,
                     QStringLiteral("2014/01/10")));
        MensajesGuionados mensajes;
        ControlReporte control;
        // The class of product appears twice in the text, and the line breaks differ between the
        // two classes: two for BIOLOGICOS and one for JERINGAS. They are passed in so that the
        // comparison can cover the whole message.
        auto cerrado = [](const char* clase, const char* saltos) {
            return QStringLiteral("No es posible generar el reporte, pues el movimiento de %1 OFICIAL del mes seleccionado "
                                  "NO se encuentra CERRADO.%2si desea revisar los acumulados del movimiento de %1 OFICIAL "
                                  "puede ingresar a la opción CIERRE DE MES, sin necesidad de cerrarlo.")
                .arg(QString::fromLatin1(clase), QString::fromLatin1(saltos));
        };
        // January of the biologicals: its automatic rows are closed
        PeticionReporte p = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
        // Kind 0 includes the automatic rows and therefore brings in the check of the closing.
        // movimiento stores its rows as closed, so this first request goes through and gives the
        // reference for the refusals.
        p.tipoResumen = 0;
        mensajes.responder(Respuesta::Si);
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Ejecutado);
        delete control.ventana();
        // one of them open again: refused, nothing built
        QVERIFY(sql(QStringLiteral("UPDATE tblResumen_MoviXBiol SET logCerrado = FALSE WHERE logAutomatico = TRUE")));
        mensajes.limpiar();
        // Rechazado comes before any build: one message with its own title, no paper question, and
        // no row of ANA in the work table. The rows of her previous request are gone as well, or
        // the count would not be 0.
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Rechazado);
        QCOMPARE(mensajes.textos(), QStringList{cerrado("BIOLOGICOS", "\n\n")});
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(filasDe(QStringLiteral("rpt_ResumenBiol"), "ANA"), 0);
        // "Manual" needs no closing
        p.tipoResumen = 1;
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        // The same rows are still open. Just the kind has changed, so the result shows that the
        // check is skipped for typed rows and not that the month has been closed.
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Ejecutado);
        delete control.ventana();
        // syringes moved in January in the institution's kardex, no summary rows yet:
        // not closed (the month's rows are made on the way)
        p = peticionMov(44, QStringLiteral("1"), QStringLiteral("3"));
        // The automatic kind brings the check in, and the place goes down to the institution so
        // that the month's missing rows can be made from its kardex. They are made but not closed,
        // and the request is refused all the same.
        p.tipoResumen = 2;
        p.region = "01", p.depto = "05", p.subReg = "01", p.mpio = "001", p.ips = kIps1;
        mensajes.limpiar();
        const auto r44 = lanzarReporte(p, control, nullptr).desenlace;
        QVERIFY2(r44 == Desenlace::Rechazado, qPrintable(mensajes.textos().join(QLatin1Char('/'))));
        QCOMPARE(mensajes.textos(), QStringList{cerrado("JERINGAS", "\n")});
        QCOMPARE(control.ventana(), nullptr);
        // The same month asked for the whole country while it has kardex movements and no
        // summary rows: the month's rows cannot be made without a department, the check
        // fails and says so once, and nothing is built or shown after it.
        QVERIFY(sql(QStringLiteral("DELETE FROM tblResumen_MoviXJer")));
        // The rows made by the request before have just been deleted, which puts the month back in
        // the state of movements without a summary. Clearing the place then leaves no department
        // to make them for.
        p.region.clear(), p.depto.clear(), p.subReg.clear(), p.mpio.clear(), p.ips.clear();
        mensajes.limpiar();
        QCOMPARE(lanzarReporte(p, control, nullptr).desenlace, Desenlace::Rechazado);
        QCOMPARE(mensajes.textos().size(), 1);
        QVERIFY2(!mensajes.textos().constFirst().contains(QStringLiteral("CERRADO")), qPrintable(mensajes.textos().constFirst()));
        QCOMPARE(control.ventana(), nullptr);
        QCOMPARE(filasDe(QStringLiteral("rpt_ResumenJer"), "ANA"), 0);
    }

    // ------------------------------------------------------------ failures and users

    // A failure at any statement of a build leaves no row of that run, nor of the
    // run before it, and the other user's rows as they were; the launcher shows the
    // error, then its own message.
    void fallos_data() { VK_DATOS_MOTORES(); }
    void fallos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        QVERIFY(movimientos());
        QVERIFY(terminados("0000", 1, 5));
        MensajesGuionados mensajes;
        struct Caso {
            PeticionReporte p;
            const char* procedimiento;
        };
        // BETO has rows in both shared tables before ANA's requests begin. His counts must be
        // above 0, or comparing them after each failure would prove nothing.
        PeticionReporte beto41 = peticion41();
        beto41.usuario = QStringLiteral("BETO");
        QCOMPARE(ejecutarConstructor(Resumen_DosisAplicadas, beto41), ResultadoConstructor::Exito);
        PeticionReporte beto43 = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
        beto43.usuario = QStringLiteral("BETO");
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, beto43), ResultadoConstructor::Exito);
        // The level and place are the least the detailed form needs, and the names go with the
        // codes because the launcher also runs the settings.
        PeticionReporte det = peticionMov(43, QStringLiteral("1"), QStringLiteral("3"));
        det.formaEvalua = 1, det.region = "01", det.depto = "05", det.biol = "B1";
        det.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        det.nombres[QStringLiteral("cmbBiol")] = QStringLiteral("TRIPLE VIRAL");
        PeticionReporte esq = peticion41();
        esq.numero = 47;
        PeticionReporte det41 = peticion41();
        det41.formaEvalua = 4, det41.region = "01", det41.depto = "05", det41.vacuna = "X";
        det41.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
        det41.nombres[QStringLiteral("cmbVac")] = QStringLiteral("VACUNA X");
        det41.nombres[QStringLiteral("cmbGrupoEdad_Ter")] = QStringLiteral("6 MESES A 2 AÑOS");
        const QList<Caso> casos{{peticion41(), "Resumen_DosisAplicadas"},
                                {det41, "Resumen_DosisAplicadas_Detallado"},
                                {peticionMov(43, QStringLiteral("1"), QStringLiteral("3")), "Resumen_Biologico_Jeringa"},
                                {det, "Resumen_Biologico_Jeringa_Detallado"},
                                {esq, "Resumen_EsquemasTer"},
                                {peticionSin(451), "Instituciones_SinResumen"},
                                {peticionSin(461), "Municipios_SinResumen"}};
        const int betoVac = filasDe(QStringLiteral("rpt_ResumenVac"), "BETO");
        const int betoBiol = filasDe(QStringLiteral("rpt_ResumenBiol"), "BETO");
        QVERIFY(betoVac > 0 && betoBiol > 0);
        for (const Caso& c : casos) {
            ControlReporte control;
            mensajes.limpiar();
            mensajes.responder(Respuesta::No);  // the paper question: nothing opens
            // A whole request is run first with the paper question declined. The build takes place
            // and its number of statements becomes known, but no preview opens; the loop then
            // knows how many places there are to fail at.
            QCOMPARE(lanzarReporte(c.p, control, nullptr).desenlace, Desenlace::Declinado);
            const int n = sentenciasUltimaConstruccion();
            QVERIFY2(n >= 2, c.procedimiento);
            for (int i = 1; i <= n; ++i) {
                // The failure is set anew in each round, one statement further on, from the first
                // to the last. The messages are emptied without queuing an answer, because a
                // failed build must never reach the paper question.
                fijarFalloEnSentencia(i);
                mensajes.limpiar();
                QCOMPARE(lanzarReporte(c.p, control, nullptr).desenlace, Desenlace::FalloBuilder);
                const QStringList vistos = mensajes.textos();
                // Two boxes in this order: the error that names the procedure, then the launcher's
                // own. A third would mean that the failure was reported twice, and a missing one
                // that it was swallowed.
                QCOMPARE(vistos.size(), 2);
                QVERIFY2(vistos[0].startsWith(QStringLiteral("Ha ocurrido un Error en frmConfig_Reportes(") +
                                              QString::fromUtf8(c.procedimiento) + QLatin1Char(')')),
                         qPrintable(vistos[0]));
                QCOMPARE(vistos[1], kNoEsPosible);
                QCOMPARE(control.ventana(), nullptr);
                // Through the launcher the shared tables end with no row of ANA, whichever
                // statement failed. A rollback alone could restore rows of an earlier run, so this
                // depends on the cleaning around the transaction as well.
                QCOMPARE(filasDe(QStringLiteral("rpt_ResumenVac"), "ANA"), 0);
                QCOMPARE(filasDe(QStringLiteral("rpt_TitulosResumen"), "ANA"), 0);
                QCOMPARE(filasDe(QStringLiteral("rpt_ResumenBiol"), "ANA"), 0);
                QCOMPARE(filasDe(QStringLiteral("rpt_ResumenVac"), "BETO"), betoVac);
                QCOMPARE(filasDe(QStringLiteral("rpt_ResumenBiol"), "BETO"), betoBiol);
                // nor does the rollback bring back the rows of the run before it
                QVERIFY2(privadasConFilas().isEmpty(), qPrintable(QStringLiteral("%1 %2: ").arg(c.procedimiento).arg(i) +
                                                                  privadasConFilas().join(QLatin1Char('/'))));
                // No box may be open while a transaction is: the user could leave it on the screen
                // and hold the locks meanwhile. The rollback therefore has to come before the
                // message.
                QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
            }
            // Switched off before the next case, whose first run must succeed in order to count
            // its statements.
            fijarFalloEnSentencia(0);
        }
    }

    // The server connection lost under a report's request, wherever the answer of
    // one of its statements is dropped (a relay cuts it): the request writes only
    // work tables (the user's rows of the shared report tables, told apart by user),
    // in the build's transaction and outside it, so nothing of the user's was being
    // saved and the box says nothing of saving.
    void perdidaEnLaConstruccion_data()
    {
        // The tag is the server's completion text for a statement, and the cut comes when that
        // answer passes. "INSERT 0 5" fits the five rows the example gives in January to June:
        // three applications of X and two of Y. A change in the example's rows would leave this
        // cut without a match.
        QTest::addColumn<QByteArray>("etiqueta");
        QTest::addColumn<int>("desenlace");
        QTest::newRow("la limpieza antes de la construcción") << QByteArray("DELETE 0") << int(Desenlace::Error);
        QTest::newRow("el comienzo de la transacción") << QByteArray("BEGIN") << int(Desenlace::FalloBuilder);
        QTest::newRow("las filas del reporte") << QByteArray("INSERT 0 5") << int(Desenlace::FalloBuilder);
        // Here the server may have committed, and the client cannot know. The expected outcome is
        // still a failed build, because the answer never arrived.
        QTest::newRow("la confirmación") << QByteArray("COMMIT") << int(Desenlace::FalloBuilder);
    }
    void perdidaEnLaConstruccion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QByteArray, etiqueta);
        QFETCH(int, desenlace);
        BaseDatosPrueba bd;
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(mundoReportes());
        QVERIFY(vacunas());
        QVERIFY(ejemplo());
        // The base is created and filled over a direct connection, and the relay comes in
        // afterwards. The statements that prepare the data thus cannot set off the cut, which is
        // armed just before the request.
        const std::unique_ptr<Relevo> relevo = abrirPorRelevo(bd.parametros());
        QVERIFY2(relevo, qPrintable(Err().descripcion));
        MensajesGuionados mensajes;
        ControlReporte control;
        gConexion.nuevaAccion();  // the click on the button that generates it
        relevo->cortarTras(etiqueta);
        const ResultadoLanzamiento r = lanzarReporte(peticion41(), control, nullptr);
        // Checked before the outcome: if the tag never passed, the request would simply have
        // succeeded and the later comparisons would fail for a misleading reason.
        QVERIFY(relevo->cortado());
        QCOMPARE(int(r.desenlace), desenlace);
        QVERIFY2(!mensajes.textos().isEmpty(), "no box");
        QCOMPARE(mensajes.textos().first(),
                 QStringLiteral("Se perdió la conexión con el servidor de base de datos.\n\nEspere a que el servidor "
                                "vuelva a estar disponible y repita la operación: VAKELOR se conectará de nuevo. Si no "
                                "lo logra, cierre VAKELOR y vuelva a iniciarlo."));
        // After a failed build the request's own clean-up cannot reach the server either.
        const QStringList despues = desenlace == int(Desenlace::FalloBuilder)
                                        ? QStringList{kNoEsPosible, kFilasDeTrabajoQuedaron}
                                        : QStringList{};
        // The cut before the build ends with the one box of the lost connection. After a failed
        // build two more follow in order: the launcher's own and the one about the work rows that
        // could not be removed.
        QCOMPARE(mensajes.textos().mid(1), despues);
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // Two users' runs of report 43 side by side: each prints only its own rows, and
    // after the request none of them remain.
    void dosUsuarios_data() { VK_DATOS_MOTORES(); }
    void dosUsuarios()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(movimientos());
        MensajesGuionados mensajes;
        // The two requests differ in month and sector so that their products differ. ANA's
        // February has B1 and B2, and BETO's January has B1 and B3; ANTIPOLIO and BCG therefore
        // each belong to one user alone.
        PeticionReporte ana = peticionMov(43, QStringLiteral("2"), QStringLiteral("2"));
        ana.sector = "O";
        PeticionReporte beto = peticionMov(43, QStringLiteral("1"), QStringLiteral("1"));
        beto.usuario = QStringLiteral("BETO");
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, ana), ResultadoConstructor::Exito);
        QCOMPARE(ejecutarConstructor(Resumen_Biologico_Jeringa, beto), ResultadoConstructor::Exito);
        // Both are printed after both builds, with the rows of the two users in the table
        // together. Printing straight after each build would not show whether the selection by
        // user works.
        const QString tAna = impreso(ana), tBeto = impreso(beto);
        QVERIFY2(tAna.contains(QStringLiteral("ANTIPOLIO")) && !tAna.contains(QStringLiteral("BCG")), qPrintable(tAna));
        QVERIFY2(tBeto.contains(QStringLiteral("BCG")) && !tBeto.contains(QStringLiteral("ANTIPOLIO")),
                 qPrintable(tBeto));
        // the whole request: the paper question answered, the preview, then nothing left
        ControlReporte control;
        mensajes.responder(Respuesta::Si);
        QCOMPARE(lanzarReporte(ana, control, nullptr).desenlace, Desenlace::Ejecutado);
        QCOMPARE(filasDe(QStringLiteral("rpt_ResumenBiol"), "ANA"), 0);
        // BETO keeps his two rows, B1 and B3, after ANA's complete request. Her cleaning at the
        // end has to name her, since emptying the shared table would take his report away.
        QCOMPARE(filasDe(QStringLiteral("rpt_ResumenBiol"), "BETO"), 2);
        delete control.ventana();
    }
};

// The macro makes the application object that the windows in these tests need and runs the class
// as one test program. The .moc include has to follow because the Q_OBJECT class is defined in a
// source file and not in a header; without it the link fails for lack of the class's meta-object.
QTEST_MAIN(TstReportesResumen)
#include "tst_reportes_resumen.moc"
