// The population and programming reports window: the layout of each id, the
// checks, what "&Generar" hands the report control, the lists of municipalities
// without data and their work tables, on both engines.
#include "BaseDatosPrueba.h"
#include "ConsultaReporte.h"
#include "FixturaProgramacion.h"
#include "MensajesGuionados.h"
#include "ModProgramacion.h"
#include "VentanaPrueba.h"
#include "frmReportesProgramacion.h"
#include "reportes/MaquetaReporte.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// Compared in full with the recorded messages, so accents and punctuation must match the window's
// text exactly.
const QString kPapel = QStringLiteral("¿Tiene papel tamaño CARTA en la impresora para generar el reporte?");
// Only this prefix of formula 0 is checked; the version text that follows it is left open.
const QString kVersion = QStringLiteral("VERSION = '");

// The caller owns the window. A problem here only warns, because QVERIFY returns without a value
// and so does not fit a helper that returns one; the test then fails at a later check.
std::unique_ptr<frmReportesProgramacion> abrir(int id)
{
    // The id travels through this global and not through an argument, so it has to be set before
    // the constructor runs.
    gTipoReporte = id;
    auto w = std::make_unique<frmReportesProgramacion>();
    w->show();
    // Keyboard focus and the shortcuts sent by atajo() need an active window; without this step
    // the tests could depend on what else is on the desktop.
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("la ventana no quedó activa");
    return w;
}

// Picks an entry by its visible text in the combo with that object name. A text that is not in the
// list leaves only a warning in the log, so look there first when a later comparison fails.
void elegirEn(QWidget* w, const char* nombre, const QString& texto)
{
    auto* c = control<QComboBox>(w, QString::fromLatin1(nombre));
    // Taking the focus makes Qt send a focus-out to the field used before, so whatever hangs on
    // leaving that field runs before the new choice is made.
    c->setFocus();
    if (!elegir(c, texto))
        qWarning("no hay %s en %s", qPrintable(texto), nombre);
}

// The window of report `id` run for 2020 (in the department when one is named), the
// paper question answered Yes.
std::unique_ptr<frmReportesProgramacion> generado(int id, MensajesGuionados& mensajes, const QString& depto = {})
{
    // The year goes in after the department, and the slot is called directly instead of through
    // the shortcut. Regime, insurer and vaccine are not chosen here, so it suits only ids that
    // need none of them, such as 71 and 75.
    auto w = abrir(id);
    if (!depto.isEmpty())
        elegirEn(w.get(), "cmbDepto", depto);
    escribir(control<QLineEdit>(w.get(), "txtAño_Prog"), QStringLiteral("2020"));
    // The answer is queued before the click because the question comes up inside
    // cmdGenerar_Click().
    mensajes.responder(Respuesta::Si);
    w->cmdGenerar_Click();
    return w;
}

// The text of the report the window shows.
QString textoDelInforme(frmReportesProgramacion& w)
{
    // The preview must exist: ventana() is dereferenced without a check, so callers verify it
    // first.
    return reportes::textoDePaginas(w.informe().ventana()->paginasReporte());
}

// The filter of the lists for Colombia in 2020.
FiltrosMpiosSin filtroColombia(int id)
{
    // Leaves the department, regime, insurer and vaccine unset, which means the whole country
    // without further filters; tests add what they need to the copy they receive.
    FiltrosMpiosSin f;
    f.id = id;
    f.pais = QStringLiteral("057");
    f.textoPais = QStringLiteral("COLOMBIA");
    f.ano = QStringLiteral("2020");
    return f;
}

// One population row in region 01, department 05, subregion 01 for 2020, where only the
// municipality varies. Just the men-seat figure is written; the other three are left to the column
// defaults.
bool poblacion(const QString& tipo, const QString& mpio, const QString& regimen, const QString& eps, int edad,
               qint64 hombres)
{
    // The bound values follow the column order and not the parameter order: edad goes in before
    // regimen and eps.
    return fijarSql(QStringLiteral("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, "
                                   "strCodSubReg, strCodMpio, strAñoPob, strEdadSimp, strCodtipousr, strCodAdmin, "
                                   "intTotHCab) VALUES (?, '057', '01', '05', '01', ?, '2020', ?, ?, ?, ?)"),
                    {tipo, mpio, edad, regimen, eps, hombres});
}

// One programming row in the same fixed place and year as poblacion(). The age group is always
// G001, so the tests change the municipality or the vaccine between calls to keep the rows
// distinct.
bool programacion(const QString& tipo, const QString& mpio, const QString& vacuna, const QString& regimen,
                  const QString& eps, qint64 personas)
{
    return fijarSql(QStringLiteral("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, "
                                   "strCodSubReg, strCodMpio, strAñoPob, strCodVacuna, strCodGrupoEdad, "
                                   "strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, intNroPersonas) "
                                   "VALUES (?, '057', '01', '05', '01', ?, '2020', ?, 'G001', 'D', 1, ?, ?, ?)"),
                    {tipo, mpio, vacuna, regimen, eps, personas});
}

// Whether this connection can read the table, its own temporary tables included.
bool legible(const QString& tabla)
{
    // The condition 1 = 0 returns no rows, so the answer comes from ok alone: whether the
    // statement could run. The name is joined into the text because SQL cannot bind a table name.
    bool ok = false;
    gConexion.consultar(QStringLiteral("SELECT 1 FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), {}, &ok);
    return ok;
}

// Gives each row as "name due/reported": "ENVIGADO 3/1" means that three municipalities had to
// report and one did. The result of the query is not checked, so an unreadable table and an empty
// one both give an empty list.
QStringList lista(const QString& tabla)
{
    QStringList l;
    gConexion.recorrer(QStringLiteral("SELECT strNomMpio, DEBEN_INFORMAR, INFORMARON FROM ") + tabla +
                           QStringLiteral(" ORDER BY strNomMpio"),
                       {}, [&](const Fila& f) {
                           l << QStringLiteral("%1 %2/%3")
                                    .arg(f.texto(u"strNomMpio"))
                                    .arg(f.entero(u"DEBEN_INFORMAR"))
                                    .arg(f.entero(u"INFORMARON"));
                           return true;
                       });
    return l;
}

// Rows of the table, -1 when this connection cannot read it.
int filasDe(const QString& tabla)
{
    // Zero and -1 keep an empty table apart from an unreadable one: generar() accepts both with <=
    // 0, while vista_previa() insists on 0.
    bool ok = false;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(1) FROM ") + tabla, {}, &ok);
    return ok ? n.toInt() : -1;
}

// A wider catalogue for the lists: BELLO in the fixture's department and
// BARRANQUILLA in another department of another region.
bool catalogoAmplio()
{
    // Region, department and subregion go in before BARRANQUILLA so that each row finds its
    // parents; BELLO uses those of the fixture. With the fixture's three municipalities the
    // country now has five and department 05 has four, which are the DEBEN_INFORMAR figures of the
    // cases that use this catalogue.
    return fijarSql(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                   "strCodMpio, strNomMpio) VALUES ('057', '01', '05', '01', '004', 'BELLO')")) &&
           fijarSql(QStringLiteral("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) "
                                   "VALUES ('057', '02', 'CARIBE')")) &&
           fijarSql(QStringLiteral("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) "
                                   "VALUES ('057', '02', '08', 'ATLANTICO')")) &&
           fijarSql(QStringLiteral("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                   "strNomSubReg) VALUES ('057', '02', '08', '01', 'METROPOLITANA')")) &&
           fijarSql(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                   "strCodMpio, strNomMpio) VALUES ('057', '02', '08', '01', '001', 'BARRANQUILLA')"));
}

// Rows written as "kind country/region/department/subregion/municipality year …":
// population "… regime insurer men-seat men-rest women-seat women-rest",
// programming "… vaccine regime insurer persons" (persons may be NULL).
bool escribirFilas(bool programacion, const QStringList& filas)
{
    // Counts the rows of one call. It becomes the age of a population row or the number of an age
    // group (G000, G001, ...), so two rows with otherwise equal text can both be stored.
    int edad = 0;
    for (const QString& t : filas) {
        // Fields are taken by position after a split on single spaces, so a double space would
        // shift every later field by one.
        const QStringList c = t.split(QLatin1Char(' '));
        const QStringList l = c.at(1).split(QLatin1Char('/'));
        // Kind, the five place codes and the year open the column list of both tables; each branch
        // then appends its own values in the order of its INSERT.
        QVariantList v{c.at(0), l.at(0), l.at(1), l.at(2), l.at(3), l.at(4), c.at(2)};
        bool ok = false;
        if (programacion) {
            // A null QVariant is bound as SQL NULL, which lets the cases tell a missing figure
            // from a zero.
            const QVariant personas = c.at(6) == QLatin1String("NULL") ? QVariant() : QVariant(c.at(6).toLongLong());
            // Each row its own age group, so that rows never collide on the key.
            v << c.at(3) << QStringLiteral("G%1").arg(edad++, 3, 10, QLatin1Char('0')) << c.at(4) << c.at(5)
              << personas;
            // Twelve values are bound: the seven common ones, then vaccine, age group, regime,
            // insurer and persons. The application type and its value are constants at the end, so
            // they do not disturb the count.
            ok = fijarSql(QStringLiteral("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, "
                                         "strCodDepto, strCodSubReg, strCodMpio, strAñoPob, strCodVacuna, "
                                         "strCodGrupoEdad, strCodtipousr, strCodAdmin, intNroPersonas, "
                                         "strCodTipoApli, intValorApli) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "'D', 1)"),
                          v);
        } else {
            // For "O 057/01/05/01/001 2020 5 EPS000 0 3 0 0" the first row gets age 0, regime 5,
            // insurer EPS000 and a 3 in intTotHResto, with zeros in the other three figures.
            v << edad++ << c.at(3) << c.at(4) << c.at(5).toLongLong() << c.at(6).toLongLong() << c.at(7).toLongLong()
              << c.at(8).toLongLong();
            ok = fijarSql(QStringLiteral("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, "
                                         "strCodDepto, strCodSubReg, strCodMpio, strAñoPob, strEdadSimp, "
                                         "strCodtipousr, strCodAdmin, intTotHCab, intTotHResto, intTotMCab, "
                                         "intTotMResto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          v);
        }
        // The first row that fails ends the load, and the caller's QVERIFY stops the test before a
        // partial set of cases is compared.
        if (!ok)
            return false;
    }
    return true;
}

// The list as the sums of every group of rows of the year had it: a municipality
// has data when one group of its rows (kind, place, year, regime, insurer, and
// vaccine for programming) adds up to more than zero; INFORMARON counts the
// distinct municipalities that have it.
QStringList listaPorSumas(const FiltrosMpiosSin& f, bool programacion)
{
    // Ids 75 and 77 look at kind O, 76 and 78 at kind A. The order of the three values is that of
    // the first three placeholders in both queries below.
    QVariantList v{(f.id == 75 || f.id == 77) ? QStringLiteral("O") : QStringLiteral("A"), f.ano, f.pais};
    QString sql;
    if (programacion) {
        sql = QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio "
                             "FROM tblProgramacion WHERE strTipoProg = ? AND strAñoPob = ? AND strCodPais = ?");
        // Each optional filter adds its text and its values in the same step; splitting the two
        // would bind later values to the wrong placeholder.
        if (f.conDepto) {
            sql += QStringLiteral(" AND strCodRegion = ? AND strCodDepto = ?");
            v << f.region << f.depto;
        }
        if (!f.textoVacuna.isEmpty()) {
            sql += QStringLiteral(" AND strCodVacuna = ?");
            v << f.vacuna;
        }
        // Whether a filter applies is decided by its visible text, while the code is what gets
        // bound. The insurer counts only inside a chosen regime, and a regime without an insurer
        // is a valid filter too.
        if (!f.textoRegimen.isEmpty()) {
            sql += QStringLiteral(" AND strCodtipousr = ?");
            v << f.regimen;
            if (!f.textoEps.isEmpty()) {
                sql += QStringLiteral(" AND strCodAdmin = ?");
                v << f.admin;
            }
        }
        // SUM skips NULL, so NULL and 2 add up to 2. A group made only of NULLs sums to NULL,
        // which is not greater than zero, and HAVING drops it just like a group of zeros.
        sql += QStringLiteral(" GROUP BY strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                              "strAñoPob, strCodVacuna, strCodtipousr, strCodAdmin HAVING SUM(intNroPersonas) > 0");
    } else {
        sql = QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio "
                             "FROM tblPoblacion WHERE strTipoPoblacion = ? AND strAñoPob = ? AND strCodPais = ?");
        // For 76 the regime and insurer codes are bound unconditionally, unlike the programming
        // branch, so a case with this id has to supply both.
        if (f.id == 76) {
            sql += QStringLiteral(" AND strCodtipousr = ? AND strCodAdmin = ?");
            v << f.regimen << f.admin;
        }
        if (f.conDepto) {
            sql += QStringLiteral(" AND strCodRegion = ? AND strCodDepto = ?");
            v << f.region << f.depto;
        }
        // Age is not part of the group, so the ages of one insurer add up together: rows of 0 0 0
        // 0 and 0 0 0 1 give 1 and count. Two insurers stay apart, and one of them above zero is
        // enough for the municipality.
        sql += QStringLiteral(" GROUP BY strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                              "strCodMpio, strCodtipousr, strCodAdmin, strAñoPob "
                              "HAVING SUM(intTotHCab) + SUM(intTotHResto) + SUM(intTotMCab) + SUM(intTotMResto) > 0");
    }
    // The full path is needed because the last code repeats between departments: 001 is MEDELLIN
    // under 057/01/05/01 and BARRANQUILLA under 057/02/08/01. Both queries must therefore select
    // these five columns.
    auto clave = [](const Fila& r) {
        return QStringList{r.texto(u"strCodPais"), r.texto(u"strCodRegion"), r.texto(u"strCodDepto"),
                           r.texto(u"strCodSubReg"), r.texto(u"strCodMpio")}
            .join(QLatin1Char('/'));
    };
    // A set, so that a municipality with several groups above zero, such as two vaccines, is
    // counted once.
    QSet<QString> conDatos;
    gConexion.recorrer(sql, v, [&](const Fila& r) {
        conDatos.insert(clave(r));
        return true;
    });
    // The catalogue query has its own values: only the place narrows who must report, never the
    // regime, insurer or vaccine.
    QVariantList vm{f.pais};
    QString lugar = QStringLiteral(" WHERE m.strCodPais = ?");
    if (f.conDepto) {
        lugar += QStringLiteral(" AND m.strCodRegion = ? AND m.strCodDepto = ?");
        vm << f.region << f.depto;
    }
    int deben = 0;
    QStringList sin;
    // The left join keeps a municipality whose department row is missing, so it still counts among
    // those that must report.
    gConexion.recorrer(QStringLiteral("SELECT m.strCodPais, m.strCodRegion, m.strCodDepto, m.strCodSubReg, "
                                      "m.strCodMpio, m.strNomMpio, d.strNomDepto FROM tblMpios m "
                                      "LEFT JOIN tblDeptos d ON d.strCodPais = m.strCodPais "
                                      "AND d.strCodRegion = m.strCodRegion AND d.strCodDepto = m.strCodDepto") +
                           lugar,
                       vm, [&](const Fila& r) {
                           ++deben;
                           // Listed only when it has no data and its department has a name; the
                           // total above has already counted it either way.
                           if (!conDatos.contains(clave(r)) && !r.valor(u"strNomDepto").isNull())
                               sin << r.texto(u"strNomMpio");
                           return true;
                       });
    // Matches the ORDER BY of lista(), which holds as long as the names in the cases are plain
    // capitals that Qt and both engines sort alike.
    sin.sort();
    // The totals are known only after the whole catalogue has been read, so they are appended at
    // the end. The second one is the size of the set, which equals INFORMARON only while the rows
    // in the country belong to catalogued municipalities; keep new cases within the catalogue.
    for (QString& n : sin)
        n += QStringLiteral(" %1/%2").arg(deben).arg(conDatos.size());
    return sin;
}

}  // namespace

// Every test builds its own BaseDatosPrueba and fills it, so no rows are shared; gConexion and the
// gRep globals are. Where a test uses a window, the database and the message script are declared
// before it, so the window is destroyed first and both are still there while it goes. Functions
// ending in _data feed the test of the same name, mostly once for each engine.
class TstFrmReportesProgramacion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    // Qt Test calls this once after the last test, even when some have failed, so the shared
    // connection is closed in either case.
    void cleanupTestCase() { gConexion.cerrar(); }

    // The ids follow a pattern: 71 and 72 show the form, 71 to 74 the municipality, the even ids
    // the institution, and 73, 74, 77 and 78 the vaccine.
    void disposicion_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("forma");
        QTest::addColumn<bool>("municipio");
        QTest::addColumn<bool>("institucion");
        QTest::addColumn<bool>("vacuna");
        QTest::newRow("71") << 71 << true << true << false << false;
        QTest::newRow("72") << 72 << true << true << true << false;
        QTest::newRow("73") << 73 << false << true << false << true;
        QTest::newRow("74") << 74 << false << true << true << true;
        QTest::newRow("75") << 75 << false << false << false << false;
        QTest::newRow("76") << 76 << false << false << true << false;
        QTest::newRow("77") << 77 << false << false << false << true;
        QTest::newRow("78") << 78 << false << false << true << true;
    }
    void disposicion()
    {
        QFETCH(int, id);
        QFETCH(bool, forma);
        QFETCH(bool, municipio);
        QFETCH(bool, institucion);
        QFETCH(bool, vacuna);
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        // isVisible() is true only when the widget and all its parents are shown, so these checks
        // mean something only after abrir() has shown the window.
        QCOMPARE(control<QGroupBox>(w.get(), "fraForma")->isVisible(), forma);
        // The age group frame is expected to appear exactly when the form frame does, which is why
        // it has no column of its own.
        QCOMPARE(control<QGroupBox>(w.get(), "fraGrupoEdad")->isVisible(), forma);
        QCOMPARE(control<QComboBox>(w.get(), "cmbMpio")->isVisible(), municipio);
        QCOMPARE(control<QGroupBox>(w.get(), "fraInstitucion")->isVisible(), institucion);
        QCOMPARE(control<QGroupBox>(w.get(), "fraVacuna")->isVisible(), vacuna);
        // The country is already chosen when the window opens, and its code is already in the
        // global filter, without any user action.
        QCOMPARE(control<QComboBox>(w.get(), "cmbPais")->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(gRepCodPais, QStringLiteral("057"));
        // The age list runs from 0 to 100.
        const QStringList edades = textos(control<QComboBox>(w.get(), "cmbGEdad"));
        // Both ends are included, hence 101 entries and not 100.
        QCOMPARE(edades.size(), 101);
        QCOMPARE(edades.last(), QStringLiteral("100"));
        // Opening the window must raise no message for any id.
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Each row fills in everything the check needs except one thing, so the expected message can
    // only come from that gap. Form 0 means that the form is left as the window opened it.
    void validacion_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QString>("eps");
        QTest::addColumn<QString>("mensaje");
        // The blank at the end of the message belongs to the compared text.
        QTest::newRow("sin año") << 71 << 0 << "" << "" << "" << "Debe suministrar el año ";
        QTest::newRow("72 sin régimen") << 72 << 0 << "2020" << "" << "" << "Debe seleccionar el regimen";
        QTest::newRow("78 sin administradora") << 78 << 0 << "2020" << "CONTRIBUTIVO" << ""
                                              << "Debe seleccionar la administradora";
        QTest::newRow("detallado sin edad") << 71 << 2 << "2020" << "" << "" << "Debe seleccionar la edad";
    }
    void validacion()
    {
        QFETCH(int, id);
        QFETCH(int, forma);
        QFETCH(QString, ano);
        QFETCH(QString, regimen);
        QFETCH(QString, eps);
        QFETCH(QString, mensaje);
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        // Form 0 does not call the slot, so those rows also cover the state in which the window
        // opens.
        if (forma > 0)
            w->optForma_Click(forma);
        escribir(control<QLineEdit>(w.get(), "txtAño_Prog"), ano);
        if (!regimen.isEmpty())
            elegirEn(w.get(), "cmbRegimen", regimen);
        // Moves the focus on even when no insurer is to be chosen, so that the year and regime
        // fields have been left before the shortcut is sent.
        control<QComboBox>(w.get(), "cmbEPS")->setFocus();
        if (!eps.isEmpty())
            elegirEn(w.get(), "cmbEPS", eps);
        // Goes through the mnemonic of "&Generar" and not the slot, so the key binding is tested
        // as well.
        atajo(w.get(), Qt::Key_G);
        // The list must hold this one message: a failed check ends the run before the paper
        // question and before any second check speaks.
        QCOMPARE(mensajes.textos(), QStringList{mensaje});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
    }

    // What "&Generar" hands the report control for each id and form.
    void generar_data()
    {
        // The body of generar() does not fetch this column itself; it only hands bd to
        // VK_ABRIR_MOTOR.
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("seleccion");
        QTest::addColumn<QStringList>("formulas");  // positions 1 to 6
        QTest::addColumn<QString>("titulo");
        // Start of the selection for the consolidated reports. It includes department 05 because
        // those runs choose ANTIOQUIA.
        const QString pob = QStringLiteral("{tblPoblacion.strCodPais} = '057' AND {tblPoblacion.strAñoPob} = '2020' "
                                           "AND {tblPoblacion.strCodDepto} = '05'");
        // Start of the selection for the detailed reports. It has no blank after the equals sign,
        // unlike the consolidated one; the comparison is exact, so the two cannot be merged.
        const QString det = QStringLiteral("{tblPoblacion.strCodPais} ='057' AND {tblPoblacion.strAñoPob} ='2020'");
        // The run of blanks between label and name is part of the value handed to the report and
        // is compared as it stands.
        const QString reg = QStringLiteral("REGIMEN = 'REGIMEN              CONTRIBUTIVO'");
        const QString adm = QStringLiteral("ADMIN = 'ADMINISTRADORA      SALUD TOTAL'");
        // The engine letter opens each row name, so the rows of the two engines stay distinct and
        // a failure shows which one it was.
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString m = QString(QLatin1Char(motor)) + QLatin1Char(' ');
            QTest::newRow(qPrintable(m + "71 consolidado"))
                << motor << 71 << 0 << "rpPob_Consolidada.rpt"
                << pob + " AND {tblPoblacion.strTipoPoblacion} = 'O'"
                << QStringList{"PAIS = 'COLOMBIA'", "INSTITUCION = 'IPS PRUEBA'", "DPTO = 'ANTIOQUIA'", "", "", ""}
                << "";
            QTest::newRow(qPrintable(m + "72 consolidado"))
                << motor << 72 << 0 << "rpPob_Consolidada.rpt"
                << pob + " AND {tblPoblacion.strTipoPoblacion} = 'A' AND {tblPoblacion.strCodtipousr} = '1' "
                         "AND {tblPoblacion.strCodAdmin} = 'EPS001'"
                << QStringList{"PAIS = 'COLOMBIA'", "INSTITUCION = 'IPS PRUEBA'", "DPTO = 'ANTIOQUIA'", "", reg, adm}
                << "";
            // Forms 1 and 2 cover the whole country: the selection has no department and position
            // 3 carries the age instead of DPTO. Position 6 holds GESTANTES in this row but the
            // insurer in those of id 72, so its meaning depends on the report.
            QTest::newRow(qPrintable(m + "71 municipios por país, 15 años"))
                << motor << 71 << 2 << "rpPobXEdad_Mpio.rpt"
                << det + " AND {tblPoblacion.strEdadSimp} =15 AND {tblPoblacion.strTipoPoblacion} ='O'"
                << QStringList{"PAIS = 'COLOMBIA'", "", "EDAD = '15'", "", "", "GESTANTES = 'SI'"}
                << "POBLACION DETALLADA - MUNICIPIOS POR PAIS";
            // Form 3 is the detailed one that filters by department. At age 10 the sixth position
            // is expected to be empty, where the row above expects GESTANTES at 15.
            QTest::newRow(qPrintable(m + "71 subregiones por departamento, 10 años"))
                << motor << 71 << 3 << "rpPobXEdad_SubRegXDpto.rpt"
                << det + " AND {tblPoblacion.strCodDepto} ='05' AND {tblPoblacion.strEdadSimp} =10 "
                         "AND {tblPoblacion.strTipoPoblacion} ='O'"
                << QStringList{"PAIS = 'COLOMBIA'", "", "EDAD = '10'", "", "", ""}
                << "POBLACION DETALLADA - SUBREGION POR DEPARTAMENTO";
            QTest::newRow(qPrintable(m + "72 departamentos por país"))
                << motor << 72 << 1 << "rpPobXEdad_DptosXPais.rpt"
                << det + " AND {tblPoblacion.strEdadSimp} =15 AND {tblPoblacion.strTipoPoblacion} ='A' "
                         "AND {tblPoblacion.strCodtipousr} ='1' AND {tblPoblacion.strCodAdmin} ='EPS001'"
                << QStringList{"PAIS = 'COLOMBIA'", "", "EDAD = '15'", "", reg, adm}
                << "POBLACION DETALLADA - DEPARTAMENTOS POR PAIS";
            // The column is written strCodvacuna in this selection, with a small v; the comparison
            // is case-sensitive.
            QTest::newRow(qPrintable(m + "73 con vacuna"))
                << motor << 73 << 0 << "rpProg_Consolidada.rpt"
                << "{tblProgramacion.strCodPais} = '057' AND {tblProgramacion.strAñoPob} = '2020' "
                   "AND {tblProgramacion.strCodDepto} = '05' AND {tblProgramacion.strTipoProg} = 'O' "
                   "AND {tblProgramacion.strCodvacuna} ='VOP'"
                << QStringList{"PAIS = 'COLOMBIA'", "INSTITUCION = 'IPS PRUEBA'", "DPTO = 'ANTIOQUIA'", "", "", ""}
                << "";
            // The lists have no selection formula, since the filters were applied when the work
            // table was built. Position 3 carries the year here.
            QTest::newRow(qPrintable(m + "75"))
                << motor << 75 << 0 << "rpMpios_SinPoblacion.rpt" << ""
                << QStringList{"PAIS = 'COLOMBIA'", "INSTITUCION = 'IPS PRUEBA'", "AÑO = '2020'", "", "", ""} << "";
            // REGIMEN holds the bare name here, without the padded label of the population
            // reports, and the insurer goes under EPS and not ADMIN.
            QTest::newRow(qPrintable(m + "76"))
                << motor << 76 << 0 << "rpMpios_SinPoblacion.rpt" << ""
                << QStringList{"PAIS = 'COLOMBIA'", "INSTITUCION = 'IPS PRUEBA'", "AÑO = '2020'",
                               "REGIMEN = 'CONTRIBUTIVO'", "EPS = 'SALUD TOTAL'", ""}
                << "";
            QTest::newRow(qPrintable(m + "78"))
                << motor << 78 << 0 << "rpMpios_SinProgramacion.rpt" << ""
                << QStringList{"PAIS = 'COLOMBIA'", "INSTITUCION = 'IPS PRUEBA'", "", "", "", ""} << "";
        }
    }
    void generar()
    {
        QFETCH(int, id);
        QFETCH(int, forma);
        QFETCH(QString, archivo);
        QFETCH(QString, seleccion);
        QFETCH(QStringList, formulas);
        QFETCH(QString, titulo);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        // Set before the window runs, because it is expected back in the INSTITUCION formula.
        gInstitucion = QStringLiteral("IPS PRUEBA");
        QVERIFY(poblacion("O", "001", "5", "EPS000", 15, 10));
        QVERIFY(programacion("O", "001", "VOP", "5", "EPS000", 20));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        // A detailed run first: a consolidated run after it leaves no title behind.
        if (forma == 0 && (id == 71 || id == 72)) {
            w->optForma_Click(2);
            elegirEn(w.get(), "cmbGEdad", QStringLiteral("15"));
            escribir(control<QLineEdit>(w.get(), "txtAño_Prog"), QStringLiteral("2020"));
            // Id 72 requires regime and insurer; without them the first run would stop at the
            // checks and never set a title.
            if (id == 72) {
                elegirEn(w.get(), "cmbRegimen", QStringLiteral("CONTRIBUTIVO"));
                elegirEn(w.get(), "cmbEPS", QStringLiteral("SALUD TOTAL"));
            }
            mensajes.responder(Respuesta::No);
            w->cmdGenerar_Click();
            // Proves that the first run did set a title; otherwise the empty title expected at the
            // end would prove nothing.
            QVERIFY(!w->informe().titulo().isEmpty());
            // Forgets the first run's question, so that the message list checked below belongs to
            // the second run alone.
            mensajes.limpiar();
            w->optForma_Click(0);
        }
        if (forma != 0)
            w->optForma_Click(forma);
        // Forms 1 and 2 report on the whole country and their expected selection has no
        // department, so none is chosen for them.
        if (forma != 1 && forma != 2)
            elegirEn(w.get(), "cmbDepto", QStringLiteral("ANTIOQUIA"));
        // The ages must agree with the EDAD formulas in the data: 10 for form 3, 15 for forms 1
        // and 2.
        if (forma > 0)
            elegirEn(w.get(), "cmbGEdad", forma == 3 ? QStringLiteral("10") : QStringLiteral("15"));
        // The even ids ask for regime and insurer. The regime goes first, as a user would fill
        // them in.
        if (id == 72 || id == 74 || id == 76 || id == 78) {
            elegirEn(w.get(), "cmbRegimen", QStringLiteral("CONTRIBUTIVO"));
            elegirEn(w.get(), "cmbEPS", QStringLiteral("SALUD TOTAL"));
        }
        if (id == 73)
            elegirEn(w.get(), "cmbVac", QStringLiteral("POLIO"));
        escribir(control<QLineEdit>(w.get(), "txtAño_Prog"), QStringLiteral("2020"));
        // Even when the paper question is answered No, the file, selection, formulas and title
        // have to be in place on the control, so they can be checked without opening a preview.
        mensajes.responder(Respuesta::No);
        atajo(w.get(), Qt::Key_G);
        QCOMPARE(mensajes.textos(), QStringList{kPapel});
        const ControlReporte& r = w->informe();
        // Only the end is compared, since the folder depends on where the tests run.
        QVERIFY2(r.archivo().endsWith(archivo), qPrintable(r.archivo()));
        QCOMPARE(r.formulaSeleccion(), seleccion);
        QVERIFY(r.formula(0).startsWith(kVersion));
        QStringList vistas;
        // All six positions are read, the empty ones too, so a formula left over from the first
        // run shows up as a difference.
        for (int i = 1; i <= 6; ++i)
            vistas << r.formula(i);
        QCOMPARE(vistas, formulas);
        QCOMPARE(r.titulo(), titulo);
        // A list of municipalities lives only for its report: nothing is left to read.
        for (const char* t : {"tmp_Mpios_ConPoblacion", "tmp_Mpios_ConProgramacion"})
            QVERIFY2(!legible(QString::fromLatin1(t)), t);
        // Either outcome will do: the table is gone (-1) or it is there without rows (0).
        for (const char* t : {"tmp_Mpios_SinPoblacion", "tmp_Mpios_SinProgramacion"})
            QVERIFY2(filasDe(QString::fromLatin1(t)) <= 0, t);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A run answered Yes shows the report with its rows.
    void vista_previa_data() { VK_DATOS_MOTORES(); }
    void vista_previa()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        // MEDELLIN alone has data, so the list must print the other two municipalities and not
        // this one.
        QVERIFY(poblacion("O", "001", "5", "EPS000", 0, 10));
        MensajesGuionados mensajes;
        auto w = generado(75, mensajes, QStringLiteral("ANTIOQUIA"));
        // On failure the recorded messages are printed, which usually tell why no preview was
        // opened.
        QVERIFY2(w->informe().ventana(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        const QString texto = textoDelInforme(*w);
        QVERIFY2(texto.contains(QStringLiteral("ENVIGADO")) && texto.contains(QStringLiteral("ITAGUI")) &&
                     !texto.contains(QStringLiteral("MEDELLIN")),
                 qPrintable(texto));
        w->informe().ventana()->close();
        // Zero and not -1: this connection can still read the table, but its rows are gone once
        // the report has been closed.
        QCOMPARE(filasDe(QStringLiteral("tmp_Mpios_SinPoblacion")), 0);

        // The consolidated population report prints the stored figures.
        auto p = generado(71, mensajes, QStringLiteral("ANTIOQUIA"));
        QVERIFY(p->informe().ventana());
        // MEDELLIN is now expected in the text: the same row that kept it off the list is what
        // report 71 prints.
        QVERIFY(textoDelInforme(*p).contains(QStringLiteral("MEDELLIN")));
        p->informe().ventana()->close();
    }

    // The lists of municipalities without population or programming.
    void municipios_sin_datos_data() { VK_DATOS_MOTORES(); }
    void municipios_sin_datos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        // MEDELLIN has official population; ENVIGADO only zeros; ITAGUI affiliated population only.
        QVERIFY(poblacion("O", "001", "5", "EPS000", 3, 10));
        QVERIFY(poblacion("O", "002", "5", "EPS000", 3, 0));
        QVERIFY(poblacion("A", "003", "1", "EPS001", 3, 4));
        FiltrosMpiosSin f = filtroColombia(75);
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        // Three municipalities must report and only MEDELLIN did: ENVIGADO's row of zero is no
        // report, and ITAGUI's row is of kind A while 75 looks at kind O.
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinPoblacion")), (QStringList{"ENVIGADO 3/1", "ITAGUI 3/1"}));
        // Without a regime the column holds fifty blanks, not NULL and not an empty text. MAX is
        // just a way to read one value from a column that is equal in every row.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT MAX(REGIMEN) FROM tmp_Mpios_SinPoblacion")).toString(),
                 QString(50, QLatin1Char(' ')));
        // Affiliated of one regime and insurer, within the department.
        f.id = 76;
        // From here the region and department codes apply. The total stays at 3 because the
        // fixture's three municipalities are all in this department.
        f.conDepto = true;
        f.region = QStringLiteral("01");
        f.depto = QStringLiteral("05");
        f.regimen = QStringLiteral("1");
        f.admin = QStringLiteral("EPS001");
        f.textoRegimen = QStringLiteral("CONTRIBUTIVO");
        f.textoEps = QStringLiteral("SALUD TOTAL");
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        // Only ITAGUI has affiliated population of regime 1 and EPS001, so the other two are
        // listed. The rows of the previous build must have been replaced, or ITAGUI would still
        // appear.
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinPoblacion")), (QStringList{"ENVIGADO 3/1", "MEDELLIN 3/1"}));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT MAX(TIPO_POBLACION) FROM tmp_Mpios_SinPoblacion")).toString(),
                 QStringLiteral("AFILIADA"));

        // Programming: MEDELLIN has two vaccines, counted once.
        QVERIFY(programacion("O", "001", "VOP", "5", "EPS000", 20));
        QVERIFY(programacion("O", "001", "HB", "5", "EPS000", 5));
        QVERIFY(programacion("O", "002", "HB", "5", "EPS000", 7));
        FiltrosMpiosSin g = filtroColombia(77);
        QVERIFY(ConstruirMpiosSinProgramacion(g));
        // MEDELLIN and ENVIGADO have programming. The count is 2 although three rows were written,
        // because MEDELLIN's VOP and HB are one municipality.
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinProgramacion")), QStringList{"ITAGUI 3/2"});
        // The vaccine needs both its code and its name. ENVIGADO has only HB, so with VOP it joins
        // the list and the count falls to 1.
        g.vacuna = QStringLiteral("VOP");
        g.textoVacuna = QStringLiteral("POLIO");
        QVERIFY(ConstruirMpiosSinProgramacion(g));
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinProgramacion")), (QStringList{"ENVIGADO 3/1", "ITAGUI 3/1"}));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT MAX(VACUNA) FROM tmp_Mpios_SinProgramacion")).toString(),
                 QStringLiteral("POLIO"));
        // Success is expected for all four names, without looking first at which of the tables
        // exist.
        for (const char* t : {"tmp_Mpios_ConPoblacion", "tmp_Mpios_SinPoblacion", "tmp_Mpios_ConProgramacion",
                              "tmp_Mpios_SinProgramacion"})
            QVERIFY(EliminarTablaTrabajo(QString::fromLatin1(t)));
    }

    // The builders against the sums of every group of rows that the lists were
    // once made from, on a table of cases: the same list and counts.
    void mismo_resultado_que_las_sumas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("programacion");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("conDepto");
        QTest::addColumn<QString>("regimen");  // codes; empty: not chosen
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("vacuna");
        QTest::addColumn<QStringList>("filas");
        // The first three come from the fixture, BELLO and BARRANQUILLA from catalogoAmplio(). The
        // last repeats MEDELLIN's codes under country 058, so a builder that forgot to compare the
        // country would count MEDELLIN as reported.
        const QString med = QStringLiteral("057/01/05/01/001"), env = QStringLiteral("057/01/05/01/002"),
                      ita = QStringLiteral("057/01/05/01/003"), bel = QStringLiteral("057/01/05/01/004"),
                      baq = QStringLiteral("057/02/08/01/001"),
                      ext = QStringLiteral("058/01/05/01/001");
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString m = QString(QLatin1Char(motor)) + QStringLiteral(" ");
            // Fills in what is the same for every population case: no programming and no vaccine.
            // The row name gets the engine letter and the topic, so both lambdas can use the same
            // case names.
            auto pob = [&](const char* nombre, int id, bool depto, const QString& reg, const QString& adm,
                           const QStringList& filas) {
                QTest::newRow(qPrintable(m + QStringLiteral("población: ") + QString::fromUtf8(nombre)))
                    << motor << false << id << depto << reg << adm << QString() << filas;
            };
            auto prog = [&](const char* nombre, int id, bool depto, const QString& reg, const QString& adm,
                            const QString& vac, const QStringList& filas) {
                QTest::newRow(qPrintable(m + QStringLiteral("programación: ") + QString::fromUtf8(nombre)))
                    << motor << true << id << depto << reg << adm << vac << filas;
            };
            pob("sin filas", 75, false, {}, {}, {});
            pob("solo ceros", 75, false, {}, {},
                {"O " + med + " 2020 5 EPS000 0 0 0 0", "O " + med + " 2020 5 EPS000 0 0 0 0"});
            // MEDELLIN's two rows add up to 0 + 1, so it has data; ENVIGADO's zeros do not count.
            // Four municipalities remain, each with 5/1.
            pob("ceros y una cifra", 75, false, {}, {},
                {"O " + med + " 2020 5 EPS000 0 0 0 0", "O " + med + " 2020 5 EPS000 0 0 0 1",
                 "O " + env + " 2020 5 EPS000 0 0 0 0"});
            // Each municipality has a single figure in a different column, so a builder that
            // skipped one column would list one too many. Only BELLO remains, with 5/4.
            pob("cada una de las cuatro cifras", 75, false, {}, {},
                {"O " + med + " 2020 5 EPS000 7 0 0 0", "O " + env + " 2020 5 EPS000 0 7 0 0",
                 "O " + ita + " 2020 5 EPS000 0 0 7 0", "O " + baq + " 2020 5 EPS000 0 0 0 7"});
            // Year, kind and country each rule out one row, and only ITAGUI's passes all three:
            // 5/1.
            pob("otro año, otro tipo, otro país", 75, false, {}, {},
                {"O " + med + " 2019 5 EPS000 9 9 9 9", "A " + env + " 2020 1 EPS001 9 9 9 9",
                 "O " + ext + " 2020 5 EPS000 9 9 9 9", "O " + ita + " 2020 5 EPS000 9 9 9 9"});
            // One insurer with zeros must not hide another with 3: MEDELLIN counts as reported,
            // ENVIGADO does not.
            pob("ceros en una administradora, cifras en otra", 75, false, {}, {},
                {"O " + med + " 2020 5 EPS000 0 0 0 0", "O " + med + " 2020 5 EPS009 0 3 0 0",
                 "O " + env + " 2020 5 EPS009 0 0 0 0"});
            // The department limits both sides: four municipalities must report and BARRANQUILLA's
            // row is outside, so the three left show 4/1.
            pob("departamento", 75, true, {}, {},
                {"O " + med + " 2020 5 EPS000 1 1 1 1", "O " + baq + " 2020 5 EPS000 1 1 1 1"});
            // With nobody missing the table is empty, so the counts have no row to appear in.
            pob("todos informaron", 75, false, {}, {},
                {"O " + med + " 2020 5 EPS000 1 0 0 0", "O " + env + " 2020 5 EPS000 1 0 0 0",
                 "O " + ita + " 2020 5 EPS000 1 0 0 0", "O " + bel + " 2020 5 EPS000 1 0 0 0",
                 "O " + baq + " 2020 5 EPS000 1 0 0 0"});
            // MEDELLIN differs in insurer, ENVIGADO in regime and BELLO in kind. ITAGUI counts,
            // and so does BARRANQUILLA, whose two rows add up to 2: the other three show 5/2.
            pob("afiliada de otro régimen o administradora", 76, false, QStringLiteral("1"),
                QStringLiteral("EPS001"),
                {"A " + med + " 2020 1 EPS002 5 5 5 5", "A " + env + " 2020 2 EPS001 5 5 5 5",
                 "A " + ita + " 2020 1 EPS001 5 5 5 5", "O " + bel + " 2020 5 EPS000 5 5 5 5",
                 "A " + baq + " 2020 1 EPS001 0 0 0 0", "A " + baq + " 2020 1 EPS001 0 0 2 0"});
            prog("sin filas", 77, false, {}, {}, {}, {});
            // Neither a zero nor a NULL is programming, alone or together: all five are listed
            // with 5/0.
            prog("ceros y vacíos", 77, false, {}, {}, {},
                 {"O " + med + " 2020 VOP 5 EPS000 0", "O " + med + " 2020 HB 5 EPS000 NULL",
                  "O " + env + " 2020 VOP 5 EPS000 NULL"});
            prog("una vacuna con cifras", 77, false, {}, {}, {},
                 {"O " + med + " 2020 VOP 5 EPS000 0", "O " + med + " 2020 HB 5 EPS000 4",
                  "O " + env + " 2020 VOP 5 EPS000 0", "O " + env + " 2020 VOP 5 EPS000 2"});
            // Only VOP counts: MEDELLIN has 0 there despite its 4 in HB, ENVIGADO has NULL plus 2,
            // and ITAGUI has only HB. That leaves ENVIGADO as the one that reported, 5/1.
            prog("la vacuna elegida sin cifras", 77, false, {}, {}, QStringLiteral("VOP"),
                 {"O " + med + " 2020 VOP 5 EPS000 0", "O " + med + " 2020 HB 5 EPS000 4",
                  "O " + env + " 2020 VOP 5 EPS000 NULL", "O " + env + " 2020 VOP 5 EPS000 2",
                  "O " + ita + " 2020 HB 5 EPS000 3"});
            prog("otro año, otro tipo, otro país", 77, false, {}, {}, {},
                 {"O " + med + " 2019 VOP 5 EPS000 9", "A " + env + " 2020 VOP 1 EPS001 9",
                  "O " + ext + " 2020 VOP 5 EPS000 9", "O " + ita + " 2020 VOP 5 EPS000 9",
                  "O " + baq + " 2020 HB 5 EPS000 1"});
            prog("departamento", 77, true, {}, {}, {},
                 {"O " + med + " 2020 VOP 5 EPS000 1", "O " + baq + " 2020 VOP 5 EPS000 1"});
            prog("afiliada de otra administradora", 78, false, QStringLiteral("1"), QStringLiteral("EPS001"), {},
                 {"A " + med + " 2020 VOP 1 EPS002 5", "A " + env + " 2020 VOP 1 EPS001 5",
                  "O " + ita + " 2020 VOP 5 EPS000 5", "A " + bel + " 2020 VOP 2 EPS001 5"});
            // The regime alone filters, so MEDELLIN and ENVIGADO count under different insurers;
            // BELLO is of another regime and ITAGUI has zero: 5/2.
            prog("régimen sin administradora", 78, false, QStringLiteral("1"), {}, {},
                 {"A " + med + " 2020 VOP 1 EPS002 5", "A " + env + " 2020 VOP 1 EPS001 5",
                  "A " + bel + " 2020 VOP 2 EPS001 5", "A " + ita + " 2020 VOP 1 EPS001 0"});
        }
    }
    void mismo_resultado_que_las_sumas()
    {
        QFETCH(bool, programacion);
        QFETCH(int, id);
        QFETCH(bool, conDepto);
        QFETCH(QString, regimen);
        QFETCH(QString, admin);
        QFETCH(QString, vacuna);
        QFETCH(QStringList, filas);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        // Must come after the fixture, whose region, department and subregion BELLO relies on.
        QVERIFY(catalogoAmplio());
        QVERIFY(escribirFilas(programacion, filas));
        FiltrosMpiosSin f = filtroColombia(id);
        f.conDepto = conDepto;
        // The codes are filled in for every case, so conDepto alone has to decide whether they
        // apply.
        f.region = QStringLiteral("01");
        f.depto = QStringLiteral("05");
        f.regimen = regimen;
        f.admin = admin;
        // Any text will do here, as only its being empty or not tells whether the filter was
        // chosen; the rows are matched by the codes.
        f.textoRegimen = regimen.isEmpty() ? QString() : QStringLiteral("REGIMEN");
        f.textoEps = admin.isEmpty() ? QString() : QStringLiteral("EPS");
        f.vacuna = vacuna;
        f.textoVacuna = vacuna.isEmpty() ? QString() : QStringLiteral("VACUNA");
        const QString tabla =
            programacion ? QStringLiteral("tmp_Mpios_SinProgramacion") : QStringLiteral("tmp_Mpios_SinPoblacion");
        // Worked out from the base tables alone and before any build, so it cannot be affected by
        // the builders' work tables.
        const QStringList esperada = listaPorSumas(f, programacion);
        // Twice on the same connection: the second build finds the table of the
        // first and replaces its rows.
        for (int vez = 0; vez < 2; ++vez) {
            QVERIFY(programacion ? ConstruirMpiosSinProgramacion(f) : ConstruirMpiosSinPoblacion(f));
            QCOMPARE(lista(tabla), esperada);
        }
        QVERIFY(EliminarMpiosSinDatos(tabla));
    }

    // The list table outlives its builds: many builds in a row on one connection
    // (the server's table is emptied in the build's statement, and truncated now
    // and then), a table dropped between builds and a connection opened again
    // each leave exactly the rows of the last build.
    void construcciones_seguidas_data() { VK_DATOS_MOTORES(); }
    void construcciones_seguidas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        // MEDELLIN has official population and ENVIGADO affiliated population, so the two lists
        // differ by exactly one name each.
        QVERIFY(poblacion("O", "001", "5", "EPS000", 3, 10));
        QVERIFY(poblacion("A", "002", "1", "EPS001", 3, 4));
        FiltrosMpiosSin f = filtroColombia(75);
        // These codes stay set in the builds of 75 as well, where they must have no effect on the
        // list.
        f.regimen = QStringLiteral("1");
        f.admin = QStringLiteral("EPS001");
        const QString tabla = QStringLiteral("tmp_Mpios_SinPoblacion");
        const QStringList oficial{"ENVIGADO 3/1", "ITAGUI 3/1"}, afiliada{"ITAGUI 3/1", "MEDELLIN 3/1"};
        for (int i = 0; i < 120; ++i) {
            // The ids run 76, 75, 75, 76, ..., so a build follows both one of the other list and
            // one of its own. Rows left from the other list would show up at once, as each list
            // names a municipality that the other leaves out.
            f.id = i % 3 == 0 ? 76 : 75;
            f.textoRegimen = f.id == 76 ? QStringLiteral("CONTRIBUTIVO") : QString();
            f.textoEps = f.id == 76 ? QStringLiteral("SALUD TOTAL") : QString();
            QVERIFY(ConstruirMpiosSinPoblacion(f));
            QCOMPARE(lista(tabla), f.id == 76 ? afiliada : oficial);
        }
        f.id = 75;
        f.textoRegimen.clear();
        f.textoEps.clear();
        // Removal is tried through both functions in turn, and a build must succeed after either
        // of them.
        QVERIFY(EliminarMpiosSinDatos(tabla));
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        QCOMPARE(lista(tabla), oficial);
        QVERIFY(EliminarTablaTrabajo(tabla));
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        QCOMPARE(lista(tabla), oficial);
        // The connection's temporary tables go with it.
        const ParametrosConexion p = gConexion.parametros();
        // The parameters were copied before this point, as they are needed to open the same
        // database again.
        gConexion.cerrar();
        QVERIFY(gConexion.abrir(p));
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        QCOMPARE(lista(tabla), oficial);
        QVERIFY(EliminarMpiosSinDatos(tabla));
    }

    // Rows of a municipality that is no longer in the catalogue do not count among
    // those that reported: INFORMARON never exceeds DEBEN_INFORMAR.
    void informaron_solo_del_catalogo_data() { VK_DATOS_MOTORES(); }
    void informaron_solo_del_catalogo()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        QVERIFY(poblacion("O", "001", "5", "EPS000", 3, 10));
        // Code 777 has no row in tblMpios. Its population must not raise the count, so the list
        // says 3/1 and not 3/2.
        QVERIFY(poblacion("O", "777", "5", "EPS000", 3, 10));
        QVERIFY(programacion("O", "777", "VOP", "5", "EPS000", 20));
        FiltrosMpiosSin f = filtroColombia(75);
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinPoblacion")), (QStringList{"ENVIGADO 3/1", "ITAGUI 3/1"}));
        f.id = 77;
        QVERIFY(ConstruirMpiosSinProgramacion(f));
        // The only programming belongs to code 777, so all three catalogued municipalities are
        // missing and the count is 0.
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinProgramacion")),
                 (QStringList{"ENVIGADO 3/0", "ITAGUI 3/0", "MEDELLIN 3/0"}));
        QVERIFY(EliminarMpiosSinDatos(QStringLiteral("tmp_Mpios_SinPoblacion")));
        QVERIFY(EliminarMpiosSinDatos(QStringLiteral("tmp_Mpios_SinProgramacion")));
    }

    // The lists are the connection's own: a table of the same name that another
    // workstation left in the shared database is neither read nor dropped.
    void lista_propia_de_la_conexion_data() { VK_DATOS_MOTORES(); }
    void lista_propia_de_la_conexion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        QVERIFY(poblacion("O", "001", "5", "EPS000", 3, 10));
        // The shared table has just the three columns lista() reads, so the same helper works on
        // whichever table the name reaches.
        QVERIFY(fijarSql(QStringLiteral("CREATE TABLE tmp_Mpios_SinPoblacion (strNomMpio VARCHAR(30), "
                                        "DEBEN_INFORMAR INTEGER, INFORMARON INTEGER)")));
        // A name and figures that the fixture cannot produce, so this row is recognised wherever
        // it turns up.
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tmp_Mpios_SinPoblacion VALUES ('AJENO', 9, 9)")));
        FiltrosMpiosSin f = filtroColombia(75);
        QVERIFY(ConstruirMpiosSinPoblacion(f));
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinPoblacion")), (QStringList{"ENVIGADO 3/1", "ITAGUI 3/1"}));

        // The window's run prints its own list and drops only that.
        MensajesGuionados mensajes;
        auto w = generado(75, mensajes);
        QVERIFY2(w->informe().ventana(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        const QString texto = textoDelInforme(*w);
        QVERIFY2(texto.contains(QStringLiteral("ITAGUI")) && !texto.contains(QStringLiteral("AJENO")),
                 qPrintable(texto));
        w->informe().ventana()->close();
        QVERIFY(EliminarMpiosSinDatos(QStringLiteral("tmp_Mpios_SinPoblacion")));
        // Once the connection's own list is removed the same name reaches the shared table, which
        // must still hold its row untouched.
        QCOMPARE(lista(QStringLiteral("tmp_Mpios_SinPoblacion")), QStringList{"AJENO 9/9"});
        // Now the shared table itself is dropped, since this test created it.
        QVERIFY(EliminarTablaTrabajo(QStringLiteral("tmp_Mpios_SinPoblacion")));
    }

    // A builder that fails stops the report.
    void constructor_fallido_detiene_el_reporte()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        // With its source table renamed the builder cannot read the population and has to fail.
        QVERIFY(fijarSql(QStringLiteral("ALTER TABLE tblPoblacion RENAME TO tblPoblacion_fuera")));
        MensajesGuionados mensajes;
        auto w = abrir(75);
        escribir(control<QLineEdit>(w.get(), "txtAño_Prog"), QStringLiteral("2020"));
        // No answer is queued, because the run must end before the paper question.
        w->cmdGenerar_Click();
        // The name is restored before any check: a failed QCOMPARE leaves the function at once and
        // the table would stay renamed.
        QVERIFY(fijarSql(QStringLiteral("ALTER TABLE tblPoblacion_fuera RENAME TO tblPoblacion")));
        // A single message: the builder's failure is reported once and nothing else is asked.
        QCOMPARE(mensajes.vistos().size(), 1);
        QVERIFY(mensajes.ultimo()->texto.contains(QStringLiteral("Generar_Mpios_Sin_Poblacion")));
        QVERIFY(!w->informe().ventana());
    }

    // Closing asks first and leaves no filter behind.
    void cerrar_limpia_filtros()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEnEscritorio(bd));
        MensajesGuionados mensajes;
        auto w = abrir(72);
        elegirEn(w.get(), "cmbDepto", QStringLiteral("ANTIOQUIA"));
        elegirEn(w.get(), "cmbMpio", QStringLiteral("MEDELLIN"));
        elegirEn(w.get(), "cmbRegimen", QStringLiteral("CONTRIBUTIVO"));
        elegirEn(w.get(), "cmbEPS", QStringLiteral("SALUD TOTAL"));
        // Moves the focus off the insurer combo, so that leaving it has been handled before the
        // globals are read.
        control<QLineEdit>(w.get(), "txtAño_Prog")->setFocus();
        QCOMPARE(gRepCodMpio, QStringLiteral("001"));
        // The subregion was never chosen in the window; its code comes along with the
        // municipality.
        QCOMPARE(gRepCodSubReg, QStringLiteral("01"));
        QCOMPARE(gRepCodAdmin, QStringLiteral("EPS001"));
        // The first attempt uses the shortcut and is refused, so the window stays open; the second
        // calls the slot and is accepted. Both must ask, hence the same question twice in the
        // message list.
        mensajes.responder(Respuesta::No);
        atajo(w.get(), Qt::Key_C);
        QVERIFY(w->isVisible());
        mensajes.responder(Respuesta::Si);
        w->cmdCerrar_Click();
        QVERIFY(!w->isVisible());
        QCOMPARE(mensajes.textos(), QStringList(2, QStringLiteral("Está seguro de salir de reportes ?")));
        // Destroys the window before the globals are read, so the check covers what remains after
        // both closing and destruction.
        w.reset();
        for (const QString* g : {&gRepCodPais, &gRepCodRegion, &gRepCodDepto, &gRepCodSubReg, &gRepCodMpio,
                                 &gRepCodTipoUsr, &gRepCodAdmin})
            QVERIFY(g->isEmpty());
    }
};

// Supplies main() with a QApplication and runs the private slots. The include after it is needed
// because a class with Q_OBJECT defined in a .cpp file has its moc code compiled into that same
// file.
QTEST_MAIN(TstFrmReportesProgramacion)
#include "tst_frmReportesProgramacion.moc"
