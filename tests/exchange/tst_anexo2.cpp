// The national annex without its window: the checks, the band clause, the dose
// rules, the build with its rejected rows, the dose dates and the file.
#include "BaseDatosPrueba.h"
#include "ChequeosAnexo2.h"
#include "Dialecto.h"
#include "FixturaAnexo2.h"
#include "Globales.h"
#include "ModAnexo2.h"
#include "ReglasDosisAnexo2.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModAnexo2;
using namespace vk::ModUsrVacunacion;

namespace {

// Sets only the three institution fields. A test that needs an age band or a list filter adds it
// to its own copy, as construccionFiltrada does, so a default added here would narrow every build
// that starts from this selection.
SeleccionAnexo2 seleccionIps()
{
    SeleccionAnexo2 s;
    s.nombreIps = kNombreIps;
    s.codIps = kIps;
    // One five-character code holds both parts of the place: characters 1 to 2 are the department
    // (05) and characters 3 to 5 the municipality (001). The clauses expected in filtrosAnexo_data
    // cut it at the same positions.
    s.dptoMpioIps = QStringLiteral("05001");
    return s;
}

// The column text is pasted into the statement unbound, so it can be an expression such as "EDAD
// || TIPOEDAD" and must come from a literal in the tests. Type and number are bound. QString
// treats null and empty text as equal, so a comparison with QString() accepts an SQL NULL as well
// as an empty text.
QString columna(const QString& col, const QString& tipo, const QString& numero)
{
    return valor(QStringLiteral("SELECT ") + col +
                     QStringLiteral(" FROM AnexoTecnico_2 WHERE TipoDocVacunado = ? AND NumDocVacunado = ?"),
                 {tipo, numero});
}

// Looks up the findings by number alone, without the document type, so the people of one test need
// different numbers. The order by description makes the list comparable as a whole: expected lists
// must be written in alphabetical order, and an empty list means that no finding was recorded.
QStringList errores(const QString& numero)
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT DescripcionError FROM AnexoTecnico_2_Err WHERE NumDocVacunado = ? "
                            "ORDER BY DescripcionError"),
             {numero}))
        r << f.texto(0);
    return r;
}

// A file that can't be opened reads as an empty array, just like an empty file. The bytes are
// taken without text mode, so line ends and encoding count in the comparisons.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. The first group works on plain values and rule tables; the later ones
// open bd through VK_ABRIR_MOTOR at their start, before any helper that reads or writes tables.
class TstAnexo2 : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;

private slots:
    // ------------------------------------------------------------ checks without a database

    void documento_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensaje");
        // The messages are compared whole, odd wording included: the TI text lacks the "para" that
        // the others have. A changed word in the check needs the same change here and in
        // construccion.
        const QString letras = QStringLiteral("Numero de identificacion contiene letras");
        const QString rc = QStringLiteral("Longitud del numero de documento incorrecto para RC (Debe ser de 8, 10, 11)");
        const QString cc = QStringLiteral("Longitud del numero de documento incorrecto para CC (Debe ser de 3 a 8 o 10)");
        const QString ce = QStringLiteral("Longitud del numero de documento incorrecto para CE (Debe ser de 6)");
        const QString cn = QStringLiteral("Longitud del numero de documento incorrecto para CN (Debe ser de 8 a 11)");
        const QString pa = QStringLiteral("Longitud del numero de documento incorrecto para PA (Debe ser de 16)");
        const QString ti = QStringLiteral("Longitud del numero de documento incorrecto TI (Debe ser de 10 a 11)");
        // Builds a number of nothing but sevens, so the digits check can't fail and the length
        // alone decides the row.
        const auto n = [](int largo) { return QString(largo, u'7'); };
        struct Caso {
            const char* tipo;
            int largo;
            QString mensaje;
        };
        // Each type is probed on both sides of its limits; an empty message means accepted. RC
        // takes 8, 10 and 11 but not the 9 in between, and CC takes 3 to 8 and then 10, so neither
        // is a plain range. MS passes with 1 and with 25 digits and AS with 4, which shows that a
        // type without a length rule is not refused for its length.
        const Caso casos[] = {{"RC", 8, {}},  {"RC", 10, {}}, {"RC", 11, {}}, {"RC", 9, rc},  {"RC", 12, rc},
                              {"CC", 2, cc},  {"CC", 3, {}},  {"CC", 8, {}},  {"CC", 9, cc},  {"CC", 10, {}},
                              {"CC", 11, cc}, {"CE", 5, ce},  {"CE", 6, {}},  {"CE", 7, ce},  {"CN", 7, cn},
                              {"CN", 8, {}},  {"CN", 11, {}}, {"CN", 12, cn}, {"PA", 15, pa}, {"PA", 16, {}},
                              {"TI", 9, ti},  {"TI", 10, {}}, {"TI", 11, {}}, {"TI", 12, ti}, {"MS", 1, {}},
                              {"MS", 25, {}}, {"AS", 4, {}}};
        for (const Caso& c : casos)
            QTest::addRow("%s %d", c.tipo, c.largo) << QString::fromLatin1(c.tipo) << n(c.largo) << c.mensaje;
        // Several of these would survive a conversion to a number ("1E5", "-3", "1.5", " 12"), so
        // the check has to look at each character. The empty number gets the same message. MS is
        // used because its length is not checked, which leaves the digits check as the one that
        // answers.
        for (const char* malo : {"12A45", "1E5", "-3", "", " 12", "1.5", "12 "})
            QTest::addRow("letras '%s'", malo) << QStringLiteral("MS") << QString::fromLatin1(malo) << letras;
        // This number breaks two rules at once, a letter and nine characters for RC. The letters
        // message must win, so the digits check has to come before the length check.
        QTest::addRow("letras antes que largo") << QStringLiteral("RC") << QStringLiteral("1234567X9") << letras;
    }
    void documento()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, mensaje);
        QCOMPARE(ChequeoDocumentoAnexo2(tipo, numero), mensaje);
    }

    // The expected form is day-month-year with two-digit day and month. The check is about form
    // and not about the calendar: 00-00-0000 passes, while day 32 and month 13 don't.
    void fechas_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("bien");
        QTest::newRow("bien") << "07-05-2013" << true;
        QTest::newRow("ceros") << "00-00-0000" << true;
        // Eleven characters pass because the length has a lower limit only, as the "longitud < 10"
        // of the message says.
        QTest::newRow("larga") << "01-01-20101" << true;
        QTest::newRow("dia 32") << "32-01-2010" << false;
        QTest::newRow("mes 13") << "01-13-2010" << false;
        QTest::newRow("corta") << "1-1-2010" << false;
        // Ten characters long, yet refused: a date that still has the year first must not slip
        // through on its length.
        QTest::newRow("al reves") << "2010-01-01" << false;
        QTest::newRow("barras") << "01/01/2010" << false;
        QTest::newRow("vacia") << "" << false;
        // This row and the next feed the converter's own result to the check. An unpadded or null
        // registry date must come out of the conversion as something the check refuses, since the
        // build and the dose dates rely on that pair to report it.
        QTest::newRow("sin ceros") << FechaAnexoDesdeRegistro(QStringLiteral("2013/5/7")) << false;
        QTest::newRow("nula convertida") << FechaAnexoDesdeRegistro(QString()) << false;
    }
    void fechas()
    {
        QFETCH(QString, fecha);
        QFETCH(bool, bien);
        QCOMPARE(FechaAnexoBienFormada(fecha), bien);
    }

    void fechasOrdenYConversion()
    {
        QCOMPARE(FechaAnexoDesdeRegistro(QStringLiteral("2013/05/07")), QStringLiteral("07-05-2013"));
        // A plain text comparison would put "31-12-2009" after "01-01-2010", because the day comes
        // first. The comparison has to weigh the year before the month and the day.
        QVERIFY(FechaAnexoAnterior(QStringLiteral("31-12-2009"), QStringLiteral("01-01-2010")));
        // Equal dates are not "earlier". A dose given on the day of birth, like the VI0703 dose of
        // 2012/11/30 in archivo, is therefore not before birth.
        QVERIFY(!FechaAnexoAnterior(QStringLiteral("01-01-2010"), QStringLiteral("01-01-2010")));
        QCOMPARE(MensajeFormatoFechaAnexo(QStringLiteral("BCG_1D")),
                 QStringLiteral("Formato campo fecha BCG_1D incorrecto o longitud < 10 o dia > 31 o mes > 12"));
    }

    // Each of the 75 rules takes its own dose; nothing else takes it.
    void reglasUnaPorFila()
    {
        // Collects the column of each rule, to be compared afterwards with the number of rules and
        // with the annex's own list of dose columns.
        QSet<QString> columnas;
        for (const ReglaDosisAnexo& r : kReglasDosisAnexo) {
            DosisHistoria d;
            d.vacuna = QString::fromLatin1(r.vacuna);
            d.tipo = QString(QLatin1Char(r.tipo));
            d.numero = r.numero;
            // A rule without a product gets an arbitrary one, and must still be found: such a rule
            // doesn't look at the product.
            d.biologico = r.biologico ? QString::fromLatin1(r.biologico) : QStringLiteral("X");
            const ReglaDosisAnexo* hallada = ReglaDeDosis(d);
            // The address is compared, not the contents. If two rules matched the same dose, the
            // lookup could return only one of them and the other would fail here, so this also
            // proves that no rule hides another.
            QVERIFY(hallada == &r);
            columnas.insert(QString::fromUtf8(r.columna));
        }
        // A set drops repeats, so the sizes agree only if no two rules fill the same column.
        QCOMPARE(columnas.size(), kNumReglasDosisAnexo);
        // Every rule names a dose column of the annex; three adult columns have none.
        const QStringList& dosis = ColumnasDosisAnexo2();
        // The 78 columns are the 75 that have a rule plus the three listed below. Adding a dose
        // column without a rule, or a rule without a column, breaks one of these checks.
        QCOMPARE(dosis.size(), 78);
        for (const QString& c : columnas)
            QVERIFY2(dosis.contains(c), qPrintable(c));
        QStringList sinRegla;
        for (const QString& c : dosis)
            if (!columnas.contains(c))
                sinRegla << c;
        QCOMPARE(sinRegla, QStringList({"ANTIGR_ADU_1D", "ANTIGR_ADU_1R", "ANTIGR_ADU_2R"}));
    }

    // An empty expected column means that no rule takes the dose. BA0360 is the code where the
    // product decides: the same vaccine, type and number lead to MENINGO_C_1D or MENINGO_ACYW_1D,
    // and an unknown or missing product leads nowhere.
    void reglasCasos_data()
    {
        QTest::addColumn<QString>("vacuna");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QVariant>("biologico");
        QTest::addColumn<QString>("columna");
        QTest::newRow("C 1") << "BA0360" << "D" << 1 << QVariant("J07AV040701") << "MENINGO_C_1D";
        QTest::newRow("C 2") << "BA0360" << "D" << 2 << QVariant("J07AV040701") << "MENINGO_C_2D";
        QTest::newRow("ACYW 1") << "BA0360" << "D" << 1 << QVariant("J07AV038701") << "MENINGO_ACYW_1D";
        QTest::newRow("ACYW 2") << "BA0360" << "D" << 2 << QVariant("J07AV038701") << "MENINGO_ACYW_2D";
        QTest::newRow("otro biologico") << "BA0360" << "D" << 1 << QVariant("J07AV099999") << "";
        QTest::newRow("sin biologico") << "BA0360" << "D" << 1 << QVariant() << "";
        // Here and in the next two rows the match is exact: neither letter case nor a trailing
        // blank is forgiven, although VI0703 with type D does have rules.
        QTest::newRow("minusculas") << "vi0703" << "D" << 1 << QVariant() << "";
        QTest::newRow("tipo minuscula") << "VI0703" << "d" << 1 << QVariant() << "";
        QTest::newRow("blanco final") << "VI0703 " << "D" << 1 << QVariant() << "";
        QTest::newRow("A1") << "VI0703" << "A" << 1 << QVariant() << "HB_1A";
        // Type A of this vaccine has a column for number 1 only, so the number counts for that
        // type too.
        QTest::newRow("A2") << "VI0703" << "A" << 2 << QVariant() << "";
        QTest::newRow("quinta") << "VI0703" << "D" << 5 << QVariant() << "";
        QTest::newRow("adulto R3") << "VI0415" << "R" << 3 << QVariant() << "ANTIGR_ADU_3R";
        QTest::newRow("SR 2") << "SR0001" << "D" << 2 << QVariant() << "SR_2D";
    }
    void reglasCasos()
    {
        QFETCH(QString, vacuna);
        QFETCH(QString, tipo);
        QFETCH(int, numero);
        QFETCH(QVariant, biologico);
        QFETCH(QString, columna);
        DosisHistoria d;
        d.vacuna = vacuna;
        d.tipo = tipo;
        d.numero = numero;
        // The null state is passed separately because toString() turns a null variant into an
        // empty text, after which the two can't be told apart.
        d.biologicoNulo = biologico.isNull();
        d.biologico = biologico.toString();
        const ReglaDosisAnexo* r = ReglaDeDosis(d);
        // ReglaDeDosis returns a null pointer when nothing matches; it is mapped to an empty text
        // so that it compares equal to the empty column of the data rows.
        QCOMPARE(r ? QString::fromUtf8(r->columna) : QString(), columna);
    }

    // The expected texts are built from the limits in kBandasEdadAnexo itself, so this test proves
    // the shape of the clause and not the limits. The limits are pinned separately in bandasTabla.
    void bandasClausula_data()
    {
        QTest::addColumn<QString>("banda");
        QTest::addColumn<QString>("anexo");
        QTest::addColumn<QString>("registro");
        for (const BandaEdadAnexo& b : kBandasEdadAnexo) {
            QString anexo, registro;
            // A band of this kind compares the unit alone and leaves the ages out of the clause,
            // whatever its limits in the table.
            if (b.limite == LimiteBanda::SoloUnidad) {
                anexo = QStringLiteral(" WHERE (TIPOEDAD = '3')");
                registro = QStringLiteral(" AND (strUnidadMediEdad = '3')");
            } else if (b.limite == LimiteBanda::Desde) {
                // The open band has no upper limit in the clause: an age of 205 is still selected,
                // even though bandasTabla finds 200 as the end of the band that starts at 88.
                anexo = QStringLiteral(" WHERE (EDAD >=88 AND TIPOEDAD = '1')");
                registro = QStringLiteral(" AND (intValorEdad >=88 AND strUnidadMediEdad = '1')");
            } else {
                // With limits 1 and 2 and unit '1' this gives " WHERE (EDAD >=1 and EDAD <=2 AND
                // TIPOEDAD = '1')". The texts are compared character by character, so the mix of
                // "and" and "AND" and the spacing are part of the expectation.
                anexo = QStringLiteral(" WHERE (EDAD >=%1 and EDAD <=%2 AND TIPOEDAD = '%3')")
                            .arg(b.edadIni)
                            .arg(b.edadFin)
                            .arg(QLatin1Char(b.unidad));
                registro = QStringLiteral(" AND (intValorEdad >=%1 and intValorEdad <=%2 AND strUnidadMediEdad = '%3')")
                               .arg(b.edadIni)
                               .arg(b.edadFin)
                               .arg(QLatin1Char(b.unidad));
            }
            QTest::addRow("%s", b.nombre) << NombreBanda(b) << anexo << registro;
        }
    }
    void bandasClausula()
    {
        QFETCH(QString, banda);
        QFETCH(QString, anexo);
        QFETCH(QString, registro);
        SeleccionAnexo2 s;
        s.rangoEdad = true;
        s.grupoEdad = banda;
        // The same band goes through both builders. The annex clause opens its own WHERE over EDAD
        // and TIPOEDAD; the registry clause starts with AND over intValorEdad and
        // strUnidadMediEdad, because it is appended to a condition that already exists.
        QCOMPARE(Filtros_Edad_Anexo2(s, Dialecto(kMotorEscritorio)).texto, anexo);
        QCOMPARE(FiltroGrupoEdadAnexo2(banda, {}, {}, {}, {}, 0).texto, registro);
    }

    void bandasTabla()
    {
        // Literal values on purpose: bandasClausula takes its limits from the table and would
        // follow a wrong one without complaint.
        QCOMPARE(kBandasEdadAnexo[0].edadIni, 0);
        QCOMPARE(kBandasEdadAnexo[0].edadFin, 29);
        QCOMPARE(kBandasEdadAnexo[0].unidad, '3');
        QCOMPARE(kBandasEdadAnexo[24].edadIni, 88);
        QCOMPARE(kBandasEdadAnexo[24].edadFin, 200);
        QCOMPARE(NombreBanda(kBandasEdadAnexo[1]), QStringLiteral("Menores 1 año (1 a 11 meses)"));
        // Contiguous: every year from 1 to 200 in exactly one band of years.
        for (int edad = 1; edad <= 200; ++edad) {
            // Counts the year bands that hold this age; a true comparison adds 1. A gap between
            // bands gives 0 and an overlap gives 2, and either one fails: a person would be left
            // out of every band or be picked by two of them.
            int n = 0;
            for (const BandaEdadAnexo& b : kBandasEdadAnexo)
                n += b.unidad == '1' && edad >= b.edadIni && edad <= b.edadFin;
            QCOMPARE(n, 1);
        }
    }

    void filtrosAnexo_data()
    {
        QTest::addColumn<QString>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QStringList>("listas");  // depto, mpio, regimen, eps, etnia
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        // Five empty texts stand for five lists with nothing chosen, in the order depto, mpio,
        // regimen, eps, etnia.
        const QStringList nada{"", "", "", "", ""};
        // The unit arrives as the word shown to the user and leaves as a code: Años '1', Meses
        // '2', Días '3'. The age itself is written into the text, so there are no bound values
        // here.
        QTest::newRow("12 meses") << "12" << "Meses" << nada << 'A' << " WHERE (EDAD =12 AND TIPOEDAD = '2')"
                                  << QVariantList();
        QTest::newRow("100 años") << "100" << "Años" << nada << 'A' << " WHERE (EDAD =100 AND TIPOEDAD = '1')"
                                  << QVariantList();
        QTest::newRow("25 días") << "25" << "Días" << nada << 'A' << " WHERE (EDAD =25 AND TIPOEDAD = '3')"
                                 << QVariantList();
        // The "X" only marks the list as used. What gets bound is the code "05" that the test body
        // sets, not the visible text.
        QTest::newRow("depto") << "5" << "Años" << QStringList{"X", "", "", "", ""} << 'A'
                               << " WHERE (EDAD =5 AND TIPOEDAD = '1') AND substr(DptoMpioIps, 1, 2) = ?"
                               << QVariantList{"05"};
        // For engine 'S' the column is cast to text before it is cut. The municipality starts at
        // position 3 and is three long, so "05001" gives "05" and "001".
        QTest::newRow("depto mpio servidor")
            << "5" << "Años" << QStringList{"X", "X", "", "", ""} << 'S'
            << " WHERE (EDAD =5 AND TIPOEDAD = '1') AND substr(CAST(DptoMpioIps AS TEXT), 1, 2) = ? AND "
               "substr(CAST(DptoMpioIps AS TEXT), 3, 3) = ?"
            << QVariantList{"05", "001"};
        // A municipality code means nothing without its department, so on its own it adds no
        // condition at all, not even the WHERE. The EPS depends on the regimen in the same way, as
        // the row "eps sin regimen" shows.
        QTest::newRow("mpio sin depto") << "" << "" << QStringList{"", "X", "", "", ""} << 'A' << "" << QVariantList();
        QTest::newRow("regimen") << "" << "" << QStringList{"", "", "X", "", ""} << 'A'
                                 << " WHERE RegimenVacunado = ?" << QVariantList{"2"};
        QTest::newRow("regimen eps") << "" << "" << QStringList{"", "", "X", "X", ""} << 'A'
                                     << " WHERE RegimenVacunado = ? AND CodAdminVacunado = ?"
                                     << QVariantList{"2", "EPS001"};
        QTest::newRow("eps sin regimen") << "" << "" << QStringList{"", "", "", "X", ""} << 'A' << ""
                                         << QVariantList();
        // Without an age clause the first filter has to open the WHERE itself; with one it would
        // be joined by AND, as in the row "depto".
        QTest::newRow("etnia sin edad") << "" << "" << QStringList{"", "", "", "", "X"} << 'A'
                                        << " WHERE EtniaVacunado = ?" << QVariantList{"3"};
    }
    void filtrosAnexo()
    {
        QFETCH(QString, edad);
        QFETCH(QString, unidad);
        QFETCH(QStringList, listas);
        QFETCH(char, motor);
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        SeleccionAnexo2 s;
        s.edadSimple = !edad.isEmpty();
        s.edadSimpleTexto = edad;
        s.unidadEdad = unidad;
        s.textoDepto = listas[0];
        s.textoMpio = listas[1];
        s.textoRegimen = listas[2];
        s.textoEPS = listas[3];
        s.textoEtnia = listas[4];
        // The five codes are set in every row, including those whose lists are empty. A filter
        // that looked at the code instead of the text would therefore add conditions that the rows
        // don't expect.
        s.codDepto = QStringLiteral("05");
        s.codMpio = QStringLiteral("001");
        s.codRegimen = QStringLiteral("2");
        s.codEPS = QStringLiteral("EPS001");
        s.codEtnia = QStringLiteral("3");
        const CondicionSql c = Filtros_Edad_Anexo2(s, Dialecto(motor));
        QCOMPARE(c.texto, texto);
        QCOMPARE(c.valores, valores);
    }

    void filtroRegistro()
    {
        // A single age comes as one text and is split into number and unit: "5 Días" gives 5 and
        // '3'. The remaining arguments are department, municipality, regimen, EPS and ethnicity.
        const CondicionSql c = FiltroGrupoEdadAnexo2(QStringLiteral("5 Días"), QStringLiteral("05"),
                                                     QStringLiteral("001"), QStringLiteral("2"),
                                                     QStringLiteral("EPS001"), 3);
        QCOMPARE(c.texto, QStringLiteral(" AND (intValorEdad =5 AND strUnidadMediEdad = '3') AND "
                                         "tblUsuarios.strCodDepto = ? AND tblUsuarios.strCodMpio = ? AND "
                                         "tblUsuarios.strCodTipoUsr = ? AND tblUsuarios.strCodadmin = ? AND "
                                         "tblUsuarios.strCodEtnia = ?"));
        // The values must stand in the order of the question marks in the text. The ethnicity is
        // bound as a number, unlike the other four codes.
        QCOMPARE(c.valores, (QVariantList{"05", "001", "2", "EPS001", 3}));
        QCOMPARE(FiltroGrupoEdadAnexo2(QStringLiteral("TODOS"), {}, QStringLiteral("001"), {}, QStringLiteral("E"), 0)
                     .texto,
                 QString());
        // A three-digit age shows that the number is read up to the blank and not cut at a fixed
        // width.
        QCOMPARE(FiltroGrupoEdadAnexo2(QStringLiteral("100 Años"), {}, {}, {}, {}, 0).texto,
                 QStringLiteral(" AND (intValorEdad =100 AND strUnidadMediEdad = '1')"));
    }

    // ------------------------------------------------------------ the build, both engines

    void construccion_data() { VK_DATOS_MOTORES(); }
    // One person for each outcome of the build, otherwise left at the fixture's defaults, so that
    // each finding has a single cause. Eleven people are active: three end as annex rows, five are
    // rejected during the walk, two are minors with CC removed after it, and one has the type NU.
    void construccion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugarAnexo(QString(60, u'N')));
        // Starts from the fixture's defaults and sets only the document; each case below then
        // spoils or changes the field that it is about.
        const auto p = [](const char* tipo, const char* numero) {
            PersonaAnexo x;
            x.tipo = QString::fromLatin1(tipo);
            x.numero = QString::fromLatin1(numero);
            return x;
        };
        PersonaAnexo a = p("RC", "10000001");  // written
        a.regimen = QStringLiteral("2");
        a.grupoPob = 9;
        // Thirteen digits: the annex keeps the first ten, as checked further down, and the person
        // is not rejected for it.
        a.telefono = QStringLiteral("3001234567890");
        // The apostrophe would end a literal if names were pasted into the statement, so it has to
        // arrive in the annex unchanged.
        a.apellido1 = QStringLiteral("D'ALEMAN");
        a.fechaNac = QStringLiteral("2010/03/07");
        QVERIFY(persona(a));
        QVERIFY(responsable("RC", "10000001", "01"));
        PersonaAnexo b = p("RC", "10000002");
        b.telefono = QStringLiteral(" ");
        b.locali = QStringLiteral("0009");  // no such locality
        QVERIFY(persona(b));
        PersonaAnexo c = p("RC", "100000003");  // 9 digits
        QVERIFY(persona(c));
        PersonaAnexo d = p("RC", "12A45678");
        QVERIFY(persona(d));
        // Eight digits, so the document passes. Without the padding zeros the birth date converts
        // to a text that fails the format check, and that is the finding expected.
        PersonaAnexo e = p("RC", "10000005");
        e.fechaNac = QStringLiteral("2010/3/7");
        QVERIFY(persona(e));
        // A missing birth date has its own message ("Fecha de nacimiento vacía") and must not end
        // up as a format error, which is what a null dose date gets in fechasDosis.
        PersonaAnexo f = p("RC", "10000006");
        f.fechaNac = QString();
        QVERIFY(persona(f));
        // Unlike the institution's name and the telephone, which are cut to fit, an address of 41
        // characters rejects the person.
        PersonaAnexo g = p("RC", "10000007");
        g.direccion = QString(41, u'D');
        QVERIFY(persona(g));
        PersonaAnexo h = p("NU", "10000008");
        QVERIFY(persona(h));
        PersonaAnexo cc17 = p("CC", "1000009");
        cc17.edad = 17;
        QVERIFY(persona(cc17));
        // The unit counts as much as the number: 5 with unit '2' is five months, and the person is
        // a minor like the one of 17 years.
        PersonaAnexo cc5m = p("CC", "1000010");
        cc5m.edad = 5;
        cc5m.unidad = QStringLiteral("2");
        QVERIFY(persona(cc5m));
        // The boundary: 18 years with CC stays in the annex, 17 doesn't.
        PersonaAnexo cc18 = p("CC", "1000011");
        cc18.edad = 18;
        QVERIFY(persona(cc18));
        // An inactive person is left out of the selection altogether, so the counts below don't
        // include this one.
        PersonaAnexo inactivo = p("RC", "10000012");
        inactivo.activo = false;
        QVERIFY(persona(inactivo));

        SeleccionAnexo2 s = seleccionIps();
        s.nombreIps = QString(60, u'N');
        ResultadoConstruccion r;
        QList<QPair<qint64, qint64>> pasos;
        // Keeps each pair of done and total and drops the text, so that the whole sequence can be
        // checked after the build.
        const Avance anotar = [&](qint64 hecho, qint64 total, const QString&) { pasos.append({hecho, total}); };
        QVERIFY2(Construir_Anexo2(s, false, false, anotar, &r), qPrintable(Err().descripcion));
        // The progress: no count while the build clears, checks and counts; the
        // persons walked of those counted, from none; no count again while the rows
        // are written and the CC minors removed; then all.
        using Paso = QPair<qint64, qint64>;
        QCOMPARE(pasos.first(), (Paso(0, 0)));
        QCOMPARE(pasos.at(1), (Paso(0, 10)));
        // The walk reports the persons already done, so its last step is 9 of 10 and not 10 of 10.
        // The full count comes only at the very end, after the rows are written and the minors
        // removed.
        QCOMPARE(pasos.mid(pasos.size() - 3), (QList<Paso>{Paso(9, 10), Paso(0, 0), Paso(10, 10)}));
        // The ten are five rejected in the walk, three written and the two CC minors. Those minors
        // are counted neither in rechazados nor in escritos, and the NU person, who gets a finding
        // from the check before the walk, is in none of the three figures.
        QCOMPARE(r.seleccionados, qint64(10));
        QCOMPARE(r.rechazados, qint64(5));
        QCOMPARE(r.escritos, qint64(3));
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2"), QStringLiteral("3"));
        // Everybody is an annex row or has a reason.
        for (const char* n : {"10000001", "10000002", "1000011"})
            QVERIFY2(errores(QString::fromLatin1(n)).isEmpty(), n);
        QCOMPARE(errores("100000003"),
                 QStringList{"Longitud del numero de documento incorrecto para RC (Debe ser de 8, 10, 11)"});
        QCOMPARE(errores("12A45678"), QStringList{"Numero de identificacion contiene letras"});
        QCOMPARE(errores("10000005"),
                 QStringList{"Formato campo fecha FechaNacVacunado incorrecto o longitud < 10 o dia > 31 o mes > 12"});
        QCOMPARE(errores("10000006"), QStringList{"Fecha de nacimiento vacía"});
        QCOMPARE(errores("10000007"), QStringList{"Error de datos en algun(os) campo(s) (caracteres no validos). "
                                                  "Puede ser el campo Direccion"});
        QCOMPARE(errores("10000008"), QStringList{"Tipo Identificacion NU no es valido"});
        QCOMPARE(errores("1000009"), QStringList{"Menor de edad con tipo documento CC"});
        QCOMPARE(errores("1000010"), QStringList{"Menor de edad con tipo documento CC"});
        // The findings table keeps the unit as a letter, M for months and A for years, while the
        // annex keeps the digit. Queries over the two tables must not share the unit value.
        QCOMPARE(valor("SELECT TIPOEDAD FROM AnexoTecnico_2_Err WHERE NumDocVacunado = '1000010'"),
                 QStringLiteral("M"));
        QCOMPARE(valor("SELECT TIPOEDAD FROM AnexoTecnico_2_Err WHERE NumDocVacunado = '1000009'"),
                 QStringLiteral("A"));
        // The rejected row carries the institution's place and the person's own codes.
        QCOMPARE(valor("SELECT CodDepto || CodMpio || CodRegimen || CodAdmin || CodEtnia FROM AnexoTecnico_2_Err "
                       "WHERE NumDocVacunado = '12A45678'"),
                 QStringLiteral("050012EPS0006"));
        // The name has 60 characters in the selection and is cut to 50, both here and in the
        // annex.
        QCOMPARE(valor("SELECT NombreIps FROM AnexoTecnico_2_Err WHERE NumDocVacunado = '12A45678'"), QString(50, u'N'));

        // Columns of a written person.
        QCOMPARE(columna("Consecutivo", "RC", "10000001"), QStringLiteral("0"));
        QCOMPARE(columna("DptoMpioIps || CodigoIps", "RC", "10000001"), QStringLiteral("05001") + kIps);
        QCOMPARE(columna("NombreIps", "RC", "10000001"), QString(50, u'N'));
        QCOMPARE(columna("Apellido1Vacunado", "RC", "10000001"), QStringLiteral("D'ALEMAN"));
        // The registry holds 2010/03/07 and the annex 07-03-2010; day and month differ here, so a
        // swap would show.
        QCOMPARE(columna("FechaNacVacunado", "RC", "10000001"), QStringLiteral("07-03-2010"));
        QCOMPARE(columna("RegimenVacunado", "RC", "10000001"), QStringLiteral("2"));
        QCOMPARE(columna("DesplazadoVacunado", "RC", "10000001"), QStringLiteral("9"));
        QCOMPARE(columna("EtniaVacunado", "RC", "10000001"), QStringLiteral("6"));
        // The responsible person was stored with the code "01", and the annex carries the word
        // that belongs to it instead of the code.
        QCOMPARE(columna("CodParentescoAcudiente", "RC", "10000001"), QStringLiteral("MADRE"));
        QCOMPARE(columna("NumDocAcudiente", "RC", "10000001"), QStringLiteral("43111222"));
        QCOMPARE(columna("BarrioResidenciaVacunado", "RC", "10000001"), QStringLiteral("LA FLORESTA"));
        QCOMPARE(columna("TelefonoVacunadoContacto", "RC", "10000001"), QStringLiteral("3001234567"));
        // The digits cut off the long telephone are not moved to the mobile number, which stays
        // empty.
        QCOMPARE(columna("CelularVacunadoContacto", "RC", "10000001"), QString());
        QCOMPARE(columna("TelefonoVacunadoContacto", "RC", "10000002"), QStringLiteral(" "));
        // Nobody was registered as responsible for this person. The row is written all the same
        // with those columns empty, so a missing responsible person must not drop anybody from the
        // annex.
        QCOMPARE(columna("CodParentescoAcudiente || NumDocAcudiente || Apellido2Acudiente", "RC", "10000002"),
                 QString());
        // The locality 0009 doesn't exist, and the person still has a row: the lookup of the
        // neighbourhood may come back empty but must not filter.
        QCOMPARE(columna("BarrioResidenciaVacunado", "RC", "10000002"), QString());
        // 18 followed by the unit digit '1', read as one text.
        QCOMPARE(columna("EDAD || TIPOEDAD", "CC", "1000011"), QStringLiteral("181"));
    }

    // Building again with both answers Yes leaves the same rows and findings, once each.
    void construirDosVeces_data() { VK_DATOS_MOTORES(); }
    void construirDosVeces()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugarAnexo());
        // With the default type RC the first two numbers have eight digits and pass; "99" has two
        // and is rejected. Together with the NU person below this gives two annex rows and two
        // findings.
        for (const char* n : {"10000001", "10000002", "99"}) {
            PersonaAnexo x;
            x.numero = QString::fromLatin1(n);
            QVERIFY(persona(x));
        }
        PersonaAnexo nu;
        nu.tipo = QStringLiteral("NU");
        nu.numero = QStringLiteral("5");
        QVERIFY(persona(nu));
        QVERIFY(Construir_Anexo2(seleccionIps(), false, false));
        // Both tables are kept as they stand after the first build. Comparing whole contents and
        // not just counts also catches a row that is replaced by a different one.
        const QStringList anexo = instantanea("AnexoTecnico_2");
        const QStringList errores = instantanea("AnexoTecnico_2_Err");
        QCOMPARE(anexo.size(), 2);
        QCOMPARE(errores.size(), 2);
        ResultadoConstruccion r;
        QVERIFY(Construir_Anexo2(seleccionIps(), true, true, nullptr, &r));
        QCOMPARE(r.escritos, qint64(2));
        QCOMPARE(instantanea("AnexoTecnico_2"), anexo);
        QCOMPARE(instantanea("AnexoTecnico_2_Err"), errores);
    }

    // An age band and a filter narrow the registry; the pre-check follows them.
    void construccionFiltrada_data() { VK_DATOS_MOTORES(); }
    void construccionFiltrada()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugarAnexo());
        struct P {
            const char* tipo;
            const char* numero;
            int edad;
            const char* unidad;
            int etnia;
        };
        // Band 1 to 2 years and ethnicity 3 are selected below. 20000001 fits; 20000002 fails on
        // the ethnicity and 20000003 on the age. Of the two NU people, 20000004 fits the filter
        // and gets a finding, while 20000005, aged 7, must leave none.
        for (const P& x : {P{"RC", "20000001", 1, "1", 3}, P{"RC", "20000002", 2, "1", 6},
                           P{"RC", "20000003", 3, "1", 3}, P{"NU", "20000004", 2, "1", 3},
                           P{"NU", "20000005", 7, "1", 3}}) {
            PersonaAnexo p;
            p.tipo = QString::fromLatin1(x.tipo);
            p.numero = QString::fromLatin1(x.numero);
            p.edad = x.edad;
            p.unidad = QString::fromLatin1(x.unidad);
            p.etnia = x.etnia;
            QVERIFY(persona(p));
        }
        SeleccionAnexo2 s = seleccionIps();
        s.rangoEdad = true;
        s.grupoEdad = QStringLiteral("Niños y niñas (1 a 2 años)");
        // Both fields are needed: the text switches the filter on and the code is the value
        // compared.
        s.textoEtnia = QStringLiteral("INDIGENA");
        s.codEtnia = QStringLiteral("3");
        bool ok = false;
        // The count leaves out the NU person inside the band, so it agrees with the persons walked
        // and not with everybody who fits the filter.
        QCOMPARE(ContarPersonasAnexo2(s, &ok), qint64(1));
        QVERIFY(Construir_Anexo2(s, false, false));
        QCOMPARE(valor("SELECT NumDocVacunado FROM AnexoTecnico_2"), QStringLiteral("20000001"));
        // The number 20000004 followed by its ethnicity 3.
        QCOMPARE(valor("SELECT NumDocVacunado || CodEtnia FROM AnexoTecnico_2_Err"), QStringLiteral("200000043"));
    }

    // ------------------------------------------------------------ dose dates

    void fechasDosis_data() { VK_DATOS_MOTORES(); }
    void fechasDosis()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugarAnexo());
        // VI9999 is put in the catalogue although no rule names it, so that a dose of it can exist
        // in the history.
        QVERIFY(vacunas({"BA1374", "VI0703", "BA0360", "SR0001", "VI9999"}));
        PersonaAnexo a;
        a.numero = QStringLiteral("30000001");
        a.fechaNac = QStringLiteral("2013/01/15");
        QVERIFY(persona(a));
        PersonaAnexo b;
        b.numero = QStringLiteral("30000002");
        QVERIFY(persona(b));
        QVERIFY(dosis("RC", "30000001", "BA1374", "D", 1, "2013/05/07"));
        // Neither this date nor the null one below reaches the annex; each leaves a format finding
        // that names its column.
        QVERIFY(dosis("RC", "30000001", "VI0703", "D", 1, "2013/5/7"));
        QVERIFY(dosis("RC", "30000001", "VI0703", "D", 2, QVariant()));
        QVERIFY(dosis("RC", "30000001", "SR0001", "D", 2, "2012/12/31"));  // before birth
        // The product decides between the two meningococcal sets: J07AV038701 leads to
        // MENINGO_ACYW_1D.
        QVERIFY(dosis("RC", "30000001", "BA0360", "D", 1, "2013/06/01", "J07AV038701"));
        QVERIFY(dosis("RC", "30000001", "VI0703", "D", 5, "2013/06/01"));  // no column
        QVERIFY(dosis("RC", "30000001", "VI9999", "D", 1, "2013/06/01"));
        QVERIFY(Construir_Anexo2(seleccionIps(), false, false));
        // A date left from an earlier pass goes when the history no longer has it.
        QVERIFY(sql("UPDATE AnexoTecnico_2 SET HB_3D = '01-01-2014', FT_1D = '01-01-2014'"));
        SeleccionAnexo2 s = seleccionIps();
        qint64 personas = 0;
        QList<QPair<qint64, qint64>> pasos;
        const Avance anotar = [&](qint64 hecho, qint64 total, const QString&) { pasos.append({hecho, total}); };
        QVERIFY2(CargarFechas_Vacunas(s, anotar, &personas), qPrintable(Err().descripcion));
        // The second person has no doses and is counted as well. That person has to be visited,
        // because the leftover date put in FT_1D must be cleared for them too.
        QCOMPARE(personas, qint64(2));
        // The progress: no count before the first person and after the last one is
        // gathered; it ends with every counted annex row done.
        QVERIFY(pasos.size() > 3);
        QCOMPARE(pasos.first(), (QPair<qint64, qint64>(0, 0)));
        QCOMPARE(pasos.at(1).first, qint64(0));
        QVERIFY(pasos.at(1).second > 0);
        QCOMPARE(pasos.at(pasos.size() - 2), (QPair<qint64, qint64>(0, 0)));
        // The total is compared with itself as the done count, so the test doesn't fix how many
        // rows are counted, only that the end is complete and covers at least the persons.
        QCOMPARE(pasos.last(), (QPair<qint64, qint64>(pasos.last().second, pasos.last().second)));
        QVERIFY(pasos.last().second >= personas);
        QCOMPARE(columna("BCG_1D", "RC", "30000001"), QStringLiteral("07-05-2013"));
        QCOMPARE(columna("HB_1D", "RC", "30000001"), QString());
        QCOMPARE(columna("HB_2D", "RC", "30000001"), QString());
        // A dose before birth is reported but still written, unlike a badly formed date, whose
        // column stays empty. The finding here is a warning beside the value, not a rejection.
        QCOMPARE(columna("SR_2D", "RC", "30000001"), QStringLiteral("31-12-2012"));
        QCOMPARE(columna("MENINGO_ACYW_1D", "RC", "30000001"), QStringLiteral("01-06-2013"));
        QCOMPARE(columna("HB_3D", "RC", "30000001"), QString());
        QCOMPARE(columna("FT_1D", "RC", "30000002"), QString());
        QCOMPARE(columna("BLANCO1 || BLANCO2", "RC", "30000002"), QString());
        // Exactly three findings: the fifth dose of VI0703 and the dose of VI9999 have no column
        // and are passed over in silence. The null date of HB_2D gets the same format message as
        // the unpadded one.
        QCOMPARE(errores("30000001"),
                 (QStringList{"Fecha de vacuna SR_2D < la fecha de nacimiento",
                              "Formato campo fecha HB_1D incorrecto o longitud < 10 o dia > 31 o mes > 12",
                              "Formato campo fecha HB_2D incorrecto o longitud < 10 o dia > 31 o mes > 12"}));
        QCOMPARE(valor("SELECT CodDepto || CodMpio || CodRegimen || CodAdmin || CodEtnia || TIPOEDAD FROM "
                       "AnexoTecnico_2_Err WHERE DescripcionError LIKE 'Fecha de vacuna%'"),
                 QStringLiteral("050012EPS0006A"));
        // A second pass writes the same and records nothing twice.
        const QStringList anexo = instantanea("AnexoTecnico_2");
        const QStringList err = instantanea("AnexoTecnico_2_Err");
        // The pass has to replace its own earlier findings; adding them again would make the
        // second snapshot longer than the first.
        QVERIFY(CargarFechas_Vacunas(s));
        QCOMPARE(instantanea("AnexoTecnico_2"), anexo);
        QCOMPARE(instantanea("AnexoTecnico_2_Err"), err);
    }

    // ------------------------------------------------------------ failures leave the tables as they were

    void fallas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<bool>("fechas");
        // Four rows for each engine, each refusing one kind of write on one table so that a
        // different step fails: writing the rows, recording the findings, removing the CC minors,
        // and filling the dates.
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::addRow("%c anexo", m) << m << "AnexoTecnico_2" << "INSERT" << false;
            QTest::addRow("%c errores", m) << m << "AnexoTecnico_2_Err" << "INSERT" << false;
            QTest::addRow("%c menores CC", m) << m << "AnexoTecnico_2" << "DELETE" << false;
            QTest::addRow("%c fechas", m) << m << "AnexoTecnico_2" << "UPDATE" << true;
        }
    }
    void fallas()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        QFETCH(QString, operacion);
        QFETCH(bool, fechas);
        QVERIFY(lugarAnexo());
        QVERIFY(vacunas({"BA1374"}));
        PersonaAnexo a;
        a.numero = QStringLiteral("40000001");
        QVERIFY(persona(a));
        QVERIFY(dosis("RC", "40000001", "BA1374", "D", 1, "2013/05/07"));
        PersonaAnexo malo;
        // Letters in the number make this person a finding, so the build is certain to reach the
        // insert into the findings table that one of the rows refuses.
        malo.numero = QStringLiteral("4X");
        QVERIFY(persona(malo));
        // A valid CC number with an age of 10 years: the person is written first and removed
        // later, which gives the refused DELETE a row to work on.
        PersonaAnexo menor;
        menor.tipo = QStringLiteral("CC");
        menor.numero = QStringLiteral("4000003");
        menor.edad = 10;
        QVERIFY(persona(menor));
        // An earlier finding and an earlier row of another institution.
        QVERIFY(Insertar_Errores_Anexo2(QStringLiteral("OTRA"), QStringLiteral("RC"), QStringLiteral("1"),
                                        QStringLiteral("x"), 1, QStringLiteral("1"), {}, {}, {}, {}, 0,
                                        kTablaErroresAnexo));
        // The dates are updates of existing annex rows, so the build has to succeed before any
        // refusal is set up. In the other rows the build itself is what must fail.
        if (fechas)
            QVERIFY(Construir_Anexo2(seleccionIps(), true, true));
        // Taken before the refusal is set, so the comparison at the end shows that the failed step
        // undid everything, including its clearing of earlier rows and findings.
        const QStringList anexo = instantanea("AnexoTecnico_2");
        const QStringList err = instantanea("AnexoTecnico_2_Err");
        QVERIFY(rechazar(tabla, operacion));
        if (fechas)
            QVERIFY(!CargarFechas_Vacunas(seleccionIps()));
        else
            QVERIFY(!Construir_Anexo2(seleccionIps(), true, true));
        QVERIFY(!Err().descripcion.isEmpty());
        // A depth above zero would mean that the failed call left a transaction open, and later
        // work on the connection would run inside it.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(instantanea("AnexoTecnico_2"), anexo);
        QCOMPARE(instantanea("AnexoTecnico_2_Err"), err);
    }

    // ------------------------------------------------------------ the file

    void archivo_data() { VK_DATOS_MOTORES(); }
    void archivo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugarAnexo());
        QVERIFY(vacunas({"BA1374", "VI0703"}));
        PersonaAnexo a;
        a.numero = QStringLiteral("1234567890");
        a.nombre2 = QString();  // Null second name
        a.apellido1 = QStringLiteral("ÑUSTES");
        a.apellido2 = QStringLiteral("D'ALEMAN");
        // The tab inside the address has to become a blank in the file, since the tab separates
        // the fields there.
        a.direccion = QStringLiteral("CRA 5\t# 6-7");
        a.fechaNac = QStringLiteral("2012/11/30");
        a.edad = 2;
        QVERIFY(persona(a));
        QVERIFY(responsable("RC", "1234567890", "03"));
        QVERIFY(dosis("RC", "1234567890", "BA1374", "D", 1, "2012/12/01"));
        QVERIFY(dosis("RC", "1234567890", "VI0703", "A", 1, "2012/11/30"));
        PersonaAnexo b;
        b.tipo = QStringLiteral("TI");
        b.numero = QStringLiteral("1098765432");
        b.nombre1 = QStringLiteral("JOSÉ");
        b.nombre2 = QStringLiteral("MARÍA");
        // A leap day in a century year that does have one; it must pass the date check and come
        // out as 29-02-2000.
        b.fechaNac = QStringLiteral("2000/02/29");
        b.edad = 14;
        b.sexo = QStringLiteral("M");
        b.regimen = QStringLiteral("1");
        b.etnia = 3;
        b.grupoPob = 9;
        b.telefono = QStringLiteral("3001234567890");
        QVERIFY(persona(b));
        PersonaAnexo c;
        c.numero = QStringLiteral("87654321");
        c.edad = 8;
        c.unidad = QStringLiteral("2");
        c.fechaNac = QStringLiteral("2014/01/02");
        // A null telephone and, on the first person, a null second name: both must come out
        // without shifting the fields that follow.
        c.telefono = QString();
        QVERIFY(persona(c));
        QVERIFY(responsable("RC", "87654321", "01"));
        const SeleccionAnexo2 s = seleccionIps();
        QVERIFY(Construir_Anexo2(s, false, false));
        QVERIFY(CargarFechas_Vacunas(s));
        // A stored line break becomes a blank too, and a Null number of order a blank.
        QVERIFY(sql("UPDATE AnexoTecnico_2 SET Nombre2Acudiente = 'LUZ\r\nELENA' WHERE NumDocVacunado = '87654321'"));

        // The folder and what it holds are deleted when this object goes out of scope, also when a
        // check ends the test early.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Anexo2.txt"));
        const QStringList antes = instantanea("AnexoTecnico_2");
        qint64 lineas = 0;
        QCOMPARE(ContarFilasExportar(kModoInstitucion, s, nullptr), qint64(3));
        QVERIFY2(Exportar_Anexo2(ruta, kModoInstitucion, s, &lineas), qPrintable(Err().descripcion));
        QCOMPARE(lineas, qint64(3));
        const QByteArray hecho = leer(ruta);
        // QFile::copy doesn't overwrite, so the earlier copy goes first. The copy is made before
        // the comparison because a failed check leaves the function, and it outlives the temporary
        // folder for a look at the bytes. The engine letter keeps the two runs apart.
        QFile::remove(QStringLiteral("/tmp/h47_anexo2_ips_%1.txt").arg(QLatin1Char(gConexion.motor())));
        QFile::copy(ruta, QStringLiteral("/tmp/h47_anexo2_ips_%1.txt").arg(QLatin1Char(gConexion.motor())));
        // Both engines are held against the same reference file, so their output must be identical
        // to the byte, order of rows and encoding included.
        QCOMPARE(hecho, leer(QFINDTESTDATA("anexo2_ips.txt")));
        QCOMPARE(instantanea("AnexoTecnico_2"), antes);
        // The piece after the last line break is empty and is skipped. Every real line needs
        // exactly 111 tabs; the tab in "CRA 5\t# 6-7", if let through, would make 112.
        for (const QByteArray& l : hecho.split('\n'))
            if (!l.isEmpty())
                QCOMPARE(l.count('\t'), 111);
        // Exporting again, and building, filling and exporting again, give the same bytes.
        QVERIFY(Exportar_Anexo2(ruta, kModoInstitucion, s));
        QCOMPARE(leer(ruta), hecho);
        QVERIFY(Construir_Anexo2(s, true, true));
        QVERIFY(CargarFechas_Vacunas(s));
        // The rebuild writes the rows anew and loses the value set by hand, so it is set again.
        // Without this the file would differ from the first one for a reason that has nothing to
        // do with the export.
        QVERIFY(sql("UPDATE AnexoTecnico_2 SET Nombre2Acudiente = 'LUZ\r\nELENA' WHERE NumDocVacunado = '87654321'"));
        QVERIFY(Exportar_Anexo2(ruta, kModoInstitucion, s));
        QCOMPARE(leer(ruta), hecho);

        // The consolidated file: the staged rows of two users, 110 fields.
        QVERIFY(sql("INSERT INTO AnexoTecnico_2_import SELECT AnexoTecnico_2.*, 'ANA' FROM AnexoTecnico_2 "
                    "WHERE NumDocVacunado = '1234567890'"));
        // The import table has the annex's columns and one more at the end for the user. The
        // select lists them with a star, so the two tables must keep the same column order.
        QVERIFY(sql("INSERT INTO AnexoTecnico_2_import SELECT AnexoTecnico_2.*, 'LUIS' FROM AnexoTecnico_2 "
                    "WHERE NumDocVacunado <> '1234567890'"));
        const QString consolidado = dir.filePath(QStringLiteral("Consolidado.txt"));
        // An empty selection is enough in this mode: the rows come from the import table, those of
        // ANA and LUIS together, which makes three lines.
        QVERIFY(Exportar_Anexo2(consolidado, kModoConsolidado, SeleccionAnexo2(), &lineas));
        QCOMPARE(lineas, qint64(3));
        QFile::remove(QStringLiteral("/tmp/h47_anexo2_cons_%1.txt").arg(QLatin1Char(gConexion.motor())));
        QFile::copy(consolidado, QStringLiteral("/tmp/h47_anexo2_cons_%1.txt").arg(QLatin1Char(gConexion.motor())));
        QCOMPARE(leer(consolidado), leer(QFINDTESTDATA("anexo2_consolidado.txt")));

        // An unwritable place leaves no file, and an earlier file stays whole.
        const QString sinCarpeta = dir.filePath(QStringLiteral("no/existe/Anexo2.txt"));
        QVERIFY(!Exportar_Anexo2(sinCarpeta, kModoInstitucion, s));
        QVERIFY(!QFile::exists(sinCarpeta));
        // A selection that fails midway leaves the file as it was.
        QVERIFY(sql("CREATE TABLE vk_nada (x INTEGER)"));
        // Without its table the consolidated selection can't run, and the file of the earlier
        // export must still hold its old content.
        QVERIFY(sql("DROP TABLE AnexoTecnico_2_import"));
        QVERIFY(!Exportar_Anexo2(consolidado, kModoConsolidado, SeleccionAnexo2()));
        QCOMPARE(leer(consolidado), leer(QFINDTESTDATA("anexo2_consolidado.txt")));
        // Only Anexo2.txt and Consolidado.txt may remain, so a failed export must also clear away
        // any working file it put in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void listado_data() { VK_DATOS_MOTORES(); }
    void listado()
    {
        VK_ABRIR_MOTOR(bd);
        // The number of each finding is its age as text, so the lists below show directly which
        // ages were picked. The unit is given as a letter here, while other callers give the
        // digit; the insert takes both.
        for (const auto& e : QList<QPair<int, const char*>>{{1, "A"}, {2, "A"}, {3, "A"}, {5, "M"}, {20, "D"}})
            QVERIFY(Insertar_Errores_Anexo2(QStringLiteral("IPS"), QStringLiteral("RC"), QString::number(e.first),
                                            QStringLiteral("x"), e.first, QString::fromLatin1(e.second), {}, {}, {},
                                            {}, 0, kTablaErroresAnexo));
        // Reads the second field of each row, so the document number has to stay in that position
        // of the query.
        const auto numeros = [](const CondicionSql& c) {
            QStringList r;
            for (const Fila& f : gConexion.consultar(c.texto, c.valores))
                r << f.texto(1);
            return r;
        };
        // Both limits are included: 1 to 2 returns ages 1 and 2 and leaves out 3. The unit narrows
        // as well, since 5 months and 20 days are not asked for here.
        QCOMPARE(numeros(ConsultaInconsistencias(true, 1, 2, QStringLiteral("A"))), (QStringList{"1", "2"}));
        QCOMPARE(numeros(ConsultaInconsistencias(true, 5, 5, QStringLiteral("M"))), QStringList{"5"});
        QCOMPARE(numeros(ConsultaInconsistencias(true, 0, 29, QStringLiteral("D"))), QStringList{"20"});
        // With the first argument false the limits and the unit are ignored, and all five findings
        // come back.
        QCOMPARE(numeros(ConsultaInconsistencias(false, 0, 0, {})).size(), 5);
    }

    void erroresSinPerder_data() { VK_DATOS_MOTORES(); }
    void erroresSinPerder()
    {
        VK_ABRIR_MOTOR(bd);
        // Too long, no age, no ethnicity: the finding is kept, cut to its columns.
        QVERIFY(Insertar_Errores_Anexo2(QString(70, u'I'), QStringLiteral("RC"), QString(30, u'9'), QString(250, u'x'),
                                        QVariant(), QStringLiteral("3"), QStringLiteral("055"), {}, {}, {}, QVariant(),
                                        kTablaErroresAnexo));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM AnexoTecnico_2_Err"));
        QVERIFY(f);
        QCOMPARE(f->texto(QStringLiteral("NombreIps")), QString(50, u'I'));
        QCOMPARE(f->texto(QStringLiteral("NumDocVacunado")).size(), 20);
        QCOMPARE(f->texto(QStringLiteral("DescripcionError")).size(), 200);
        // An unknown age stays NULL, whereas an unknown ethnicity is stored as 0, as checked
        // below. A reader of the table has to expect both forms.
        QVERIFY(f->esNulo(QStringLiteral("EDAD")));
        QCOMPARE(f->texto(QStringLiteral("TIPOEDAD")), QStringLiteral("D"));
        // "055" is cut to the two characters of the column, which keeps the finding at the price
        // of an inexact code.
        QCOMPARE(f->texto(QStringLiteral("CodDepto")), QStringLiteral("05"));
        QCOMPARE(f->texto(QStringLiteral("CodEtnia")), QStringLiteral("0"));
        // The import's table takes the login as twelfth value.
        gUsuario = QStringLiteral("ANA");
        QVERIFY(Insertar_Errores_Anexo2(QStringLiteral("IPS"), QStringLiteral("RC"), QStringLiteral("1"),
                                        QStringLiteral("x"), 1, QStringLiteral("1"), {}, {}, {}, {}, 3,
                                        kTablaErroresAnexoImport));
        // Login ANA, unit '1' stored as A, and ethnicity 3, read as one text. The login is taken
        // from the global gUsuario and is not an argument of the call.
        QCOMPARE(valor("SELECT STRGUI || TIPOEDAD || CodEtnia FROM AnexoTecnico_2_Err_import"), QStringLiteral("ANAA3"));
        // The table name is an argument, so the function must refuse a name that isn't one of its
        // findings tables and report failure instead of writing there.
        QVERIFY(!Insertar_Errores_Anexo2(QStringLiteral("IPS"), QStringLiteral("RC"), QStringLiteral("1"),
                                         QStringLiteral("x"), 1, QStringLiteral("1"), {}, {}, {}, {}, 3,
                                         QStringLiteral("tblUsuarios")));
    }
};

// Creates the application object and runs the slots. The .moc include that follows is needed
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstAnexo2)
#include "tst_anexo2.moc"
