// Reports on the database, on both engines: the vaccine catalogue from a small
// fixture to text and to PDF, the selection cases (formula text and the rows they
// keep), the per-user work tables, and the shipped definitions against the schema.
#include "BaseDatosPrueba.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "MensajesGuionados.h"
#include "TextoPdf.h"
#include "reportes/ControlReporte.h"
#include "reportes/DefinicionReporte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::reportes;

namespace {

// Makes the table only when the open database lacks it. A table that already exists is taken as it
// stands, without comparing its columns with `t`. ddlTabla() may give several statements for one
// table; they run in order and the first failure ends the loop, so a false return can leave the
// table partly set up. Callers read the reason from Err().
bool crearSiFalta(const Tabla& t)
{
    if (gConexion.existeTabla(t.nombre()))
        return true;
    for (const QString& sql : ddlTabla(t, gConexion.motor()))
        if (!gConexion.ejecutar(sql))
            return false;
    return true;
}

// The vaccines of the fixture; the tables are made here when the schema does not have them yet.
bool crearVacunas()
{
    if (!crearSiFalta(Tabla(QStringLiteral("tblInsumos"))
                          .texto(QStringLiteral("strCodInsumo"), 11, true)
                          .texto(QStringLiteral("strNomInsumo"), 40)
                          .texto(QStringLiteral("strTipoInsumo"), 1)
                          .pk({QStringLiteral("strCodInsumo")})))
        return false;
    if (!crearSiFalta(Tabla(QStringLiteral("tblVacunas"))
                          .texto(QStringLiteral("strCodVacuna"), 6, true)
                          .texto(QStringLiteral("strNomVacuna"), 50)
                          .entero(QStringLiteral("intCantidosis"))
                          .entero(QStringLiteral("intCantiref"))
                          .entero(QStringLiteral("intCantAdi"))
                          .logico(QStringLiteral("logAplienbar"))
                          .texto(QStringLiteral("strObserva"), 50)
                          .logico(QStringLiteral("logKEV"))
                          .real(QStringLiteral("intFactorPerdida"))
                          .texto(QStringLiteral("strTipoApli_desde"), 1)
                          .entero(QStringLiteral("intNumApli_desde"))
                          .texto(QStringLiteral("strTipoApli_hasta"), 1)
                          .entero(QStringLiteral("intNumApli_hasta"))
                          .texto(QStringLiteral("strCodInsumo"), 11)
                          .logico(QStringLiteral("logPpal"))
                          .entero(QStringLiteral("intEdadMin"))
                          .entero(QStringLiteral("intEdadMax"))
                          .pk({QStringLiteral("strCodVacuna")})))
        return false;
    // VAC01 below refers to J05, and the report prints this row's name, JERINGA 0.5 ML, in its
    // Jeringa column.
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) "
                                           "VALUES (?, ?, ?)"),
                            {QStringLiteral("J05"), QStringLiteral("JERINGA 0.5 ML"), QStringLiteral("J")}))
        return false;
    // The columns are named, so the insert does not depend on their order in a table that
    // crearSiFalta() found already made. intEdadMin and intEdadMax are not given here.
    const QString insertar = QStringLiteral(
        "INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi, logAplienbar, "
        "strObserva, logKEV, intFactorPerdida, strTipoApli_desde, intNumApli_desde, strTipoApli_hasta, "
        "intNumApli_hasta, strCodInsumo, logPpal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each row holds 15 values in the order of `insertar`. The rows differ on purpose: VAC01 has
    // every value, VAC02 and VAC03 have no supply and no remark, and VAC04 has nulls from the loss
    // factor to the supply plus an apostrophe in its name. A new column needs a value in every row
    // and one more placeholder.
    const QList<QVariantList> filas = {
        {"VAC01", "BCG", 1, 0, 1, false, "APLICAR AL NACER", true, 1.5, "A", 1, "D", 1, "J05", true},
        {"VAC02", "HEPATITIS B", 3, 0, 1, true, QVariant(), true, 1.2, "A", 1, "D", 3, QVariant(), true},
        {"VAC03", "POLIO ORAL", 3, 2, 0, false, QVariant(), true, 1.25, "D", 1, "R", 2, QVariant(), false},
        {"VAC04", "VACUNA D'PRUEBA", 1, 0, 0, true, "NO KEV", false, QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), false},
    };
    for (const QVariantList& f : filas)
        if (!gConexion.ejecutar(insertar, f))
            return false;
    return true;
}

// The report prints a single column, so the first value of each row is the code, while the
// selections filter on columns it does not print. The order by strCod is what lets the cases list
// their expected codes in a fixed sequence. The text holds accented letters in UTF-8 and must be
// decoded as such.
const char* kPrueba = R"(
[reporte]
titulo = PRUEBA DE SELECCIÓN
[datos]
tabla = tblPruebaSeleccion
orden = tblPruebaSeleccion.strCod
[columnas]
columna = Código | 10 | izquierda | tblPruebaSeleccion.strCod
)";

// Makes the table the selection cases run on. The insert names no columns, so the values of each
// row must follow the order in which the columns are declared here.
bool crearPrueba()
{
    if (!crearSiFalta(Tabla(QStringLiteral("tblPruebaSeleccion"))
                          .texto(QStringLiteral("strCod"), 4, true)
                          .texto(QStringLiteral("strNom"), 40)
                          .entero(QStringLiteral("intValor"))
                          .logico(QStringLiteral("logActivo"))
                          .texto(QStringLiteral("strFecha"), 10)
                          .texto(QStringLiteral("strNota"), 20)
                          .texto(QStringLiteral("strZona"), 1)
                          .texto(QStringLiteral("strEtnia"), 2)
                          .pk({QStringLiteral("strCod")})))
        return false;
    // The values are picked to tell similar conditions apart. strNota is null in A1 and E5 but
    // empty in C3. intValor has 10 and 20, which are above 9 as numbers but below "9" as text, so
    // the case that compares with '9' keeps C3 and E5 only if the comparison is numeric. strFecha
    // is text with the day first. Changing a value means working out the expected codes of every
    // case again.
    const QList<QVariantList> filas = {
        {"A1", "ANA", 1, true, "05/03/2014", QVariant(), "U", "3"},
        {"B2", "O'BRIEN", 5, false, "28/02/2014", "NOTA", "R", "1"},
        {"C3", "CARLOS", 10, true, "01/04/2014", "", "U", "3"},
        {"D4", "DIANA", 5, true, "31/03/2014", "OTRA", "R", "2"},
        {"E5", "ELENA", 20, false, "15/03/2013", QVariant(), "U", QVariant()},
    };
    for (const QVariantList& f : filas)
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPruebaSeleccion VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), f))
            return false;
    return true;
}

// Field of the test table by column name. The name is not checked here, which lets
// camposQueElReporteNoLee() build a condition on a column that does not exist.
Expresion p(const char* columna)
{
    return campo(QStringLiteral("tblPruebaSeleccion"), QString::fromUtf8(columna));
}

// One selection with the two results it must give: the exact formula text, blanks included, and
// the codes of the rows kept, in strCod order. `armar` is a function, so the selection is built
// when the test row runs and not when the list is made.
struct Caso {
    QString nombre;
    std::function<Seleccion()> armar;
    QString formula;
    QStringList codigos;
};

Seleccion una(const Expresion& e)
{
    Seleccion s;
    s.agregar(e);
    return s;
}

// The list is built on the first call and kept, so the reference stays valid and an index means
// the same case in selecciones_data() and in selecciones().
const QList<Caso>& casos()
{
    // The optional last argument of a comparison is the operator as it must appear in the formula.
    // With " =" the result is {tblPruebaSeleccion.strZona} ='R', without it the operator has a
    // blank on both sides. It changes the text expected, not the rows.
    static const QList<Caso> c = {
        {"igual", [] { return una(igual(p("strZona"), texto("R"), " =")); },
         "{tblPruebaSeleccion.strZona} ='R'", {"B2", "D4"}},
        {"distinto", [] { return una(distinto(p("strCod"), texto("A1"))); },
         "{tblPruebaSeleccion.strCod} <> 'A1'", {"B2", "C3", "D4", "E5"}},
        {"menor", [] { return una(menor(p("intValor"), numero(qint64(5)))); },
         "{tblPruebaSeleccion.intValor} < 5", {"A1"}},
        {"menor o igual", [] { return una(menorIgual(p("intValor"), numero(qint64(5)))); },
         "{tblPruebaSeleccion.intValor} <= 5", {"A1", "B2", "D4"}},
        {"mayor", [] { return una(mayor(p("intValor"), numero(QStringLiteral("5")))); },
         "{tblPruebaSeleccion.intValor} > 5", {"C3", "E5"}},
        {"mayor o igual", [] { return una(mayorIgual(p("intValor"), numero(qint64(10)), " >=")); },
         "{tblPruebaSeleccion.intValor} >=10", {"C3", "E5"}},
        {"y", [] {
             // conBlancos(" ") accounts for the blank at the start of the expected formula. Zone U
             // keeps A1, C3 and E5; E5 then falls out because it is not active.
             Seleccion s;
             s.agregar(igual(p("strZona"), texto("U")).conBlancos(" "));
             s.agregar(igual(p("logActivo"), logico(true), " ="));
             return s;
         },
         " {tblPruebaSeleccion.strZona} = 'U' AND {tblPruebaSeleccion.logActivo} =TRUE", {"A1", "C3"}},
        {"o entre paréntesis", [] {
             // intValor = 5 keeps B2 and D4. Of these only B2 meets the group, through its note,
             // as both are in zone R.
             Seleccion s;
             s.agregar(igual(p("intValor"), numero(qint64(5))));
             s.agregar(parentesis(o(igual(p("strZona"), texto("U")), igual(p("strNota"), texto("NOTA")))));
             return s;
         },
         "{tblPruebaSeleccion.intValor} = 5 AND ({tblPruebaSeleccion.strZona} = 'U' OR {tblPruebaSeleccion.strNota} = 'NOTA')",
         {"B2"}},
        {"o sin paréntesis", [] {
             // The second argument of agregar() is the text that joins the condition to the ones
             // before it; without it they are joined by AND.
             Seleccion s;
             s.agregar(igual(p("strZona"), texto("R")));
             s.agregar(igual(p("intValor"), numero(qint64(1))), " OR ");
             return s;
         },
         "{tblPruebaSeleccion.strZona} = 'R' OR {tblPruebaSeleccion.intValor} = 1", {"A1", "B2", "D4"}},
        {"y tras o", [] {
             // AND must bind tighter than OR, as in the formula read without parentheses. Zone R
             // gives B2 and D4, and intValor = 1 with logActivo false gives nothing, since A1 is
             // active. Grouping from left to right would lose D4, which is active, so D4 in the
             // result proves the precedence.
             Seleccion s;
             s.agregar(igual(p("strZona"), texto("R")));
             s.agregar(igual(p("intValor"), numero(qint64(1))), " OR ");
             s.agregar(igual(p("logActivo"), logico(false)));
             return s;
         },
         "{tblPruebaSeleccion.strZona} = 'R' OR {tblPruebaSeleccion.intValor} = 1 AND {tblPruebaSeleccion.logActivo} = FALSE",
         {"B2", "D4"}},
        {"no es nulo", [] { return una(no(esNulo(p("strNota")))); },
         "NOT ISNULL({tblPruebaSeleccion.strNota})", {"B2", "C3", "D4"}},
        {"not isnull en minúsculas y otra condición", [] {
             // The extra arguments only set the lower-case spelling in the formula. The first
             // condition drops the nulls of A1 and E5, the second drops the empty note of C3. The
             // case before this one keeps C3, because empty is not null.
             Seleccion s;
             s.agregar(no(esNulo(p("strNota"), "isnull"), "not "));
             s.agregar(distinto(p("strNota"), texto("")));
             return s;
         },
         "not isnull({tblPruebaSeleccion.strNota}) AND {tblPruebaSeleccion.strNota} <> ''", {"B2", "D4"}},
        {"apóstrofo", [] { return una(igual(p("strNom"), texto("O'BRIEN"))); },
         "{tblPruebaSeleccion.strNom} = 'O'BRIEN'", {"B2"}},
        {"fecha día/mes/año reordenada", [] {
             // Text dates compare correctly only with the year first: 05/03/2014 becomes
             // 2014/03/05. Both limits are included, so D4 on 31/03/2014 stays, while B2
             // (2014/02/28) and C3 (2014/04/01) fall just outside.
             const Expresion f = fechaDMAComoAMD(p("strFecha"));
             return una(parentesis(y(mayorIgual(f, texto("2014/03/01")), menorIgual(f, texto("2014/03/31")))));
         },
         "(Mid({tblPruebaSeleccion.strFecha},7 ,4) & '/' & Mid({tblPruebaSeleccion.strFecha},4 ,2) & '/' & "
         "Mid({tblPruebaSeleccion.strFecha},1,2) >= '2014/03/01' AND Mid({tblPruebaSeleccion.strFecha},7 ,4) & '/' & "
         "Mid({tblPruebaSeleccion.strFecha},4 ,2) & '/' & Mid({tblPruebaSeleccion.strFecha},1,2) <= '2014/03/31')",
         {"A1", "D4"}},
        {"año con MID", [] { return una(igual(mid(p("strFecha"), 7, 4, "MID"), texto("2013"))); },
         "MID({tblPruebaSeleccion.strFecha},7,4) = '2013'", {"E5"}},
        {"lógico falso", [] { return una(igual(p("logActivo"), logico(false), " =")); },
         "{tblPruebaSeleccion.logActivo} =FALSE", {"B2", "E5"}},
        {"número contra texto", [] { return una(igual(p("strEtnia"), numero(qint64(3)), " =")); },
         "{tblPruebaSeleccion.strEtnia} =3", {"A1", "C3"}},
        {"texto contra número", [] { return una(mayor(p("intValor"), texto("9"))); },
         "{tblPruebaSeleccion.intValor} > '9'", {"C3", "E5"}},
    };
    return c;
}

}  // namespace

// Each test row opens its engine on the shared gConexion through `bd`, fills its own tables and
// leaves the closing to cleanup(). Qt Test pairs every test with the _data method of the same
// name, so the two must be renamed together.
class TestConsultaReporte : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;
    // Held by pointer so that init() can replace it: each test gets a new folder, and the former
    // one is deleted with its files.
    std::unique_ptr<QTemporaryDir> dir_;

    // Writes the bytes as they come, so a definition stays in UTF-8, and replaces a file of the
    // same name. The file is closed on return. Gives the full path, or an empty string if the file
    // could not be opened.
    QString escribir(const QString& nombre, const char* texto)
    {
        QFile f(QDir(dir_->path()).filePath(nombre));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(texto);
        return f.fileName();
    }

private slots:
    // Runs once before the first init(), so the font is in place before any report is laid out.
    void initTestCase() { instalarFuenteReportes(); }
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // The session user is static and outlives each control. filasDelUsuario() ends with PEDRO
        // set, which would otherwise carry over to the next test.
        ControlReporte::fijarUsuarioSesion({});
    }
    // Qt Test calls this after a failed test too, when a QVERIFY has returned early, so the next
    // row does not start on a connection left open.
    void cleanup() { gConexion.cerrar(); }

    void catalogoDeVacunas_data() { VK_DATOS_MOTORES(); }
    void catalogoDeVacunas();
    void catalogoConUnaVacuna_data() { VK_DATOS_MOTORES(); }
    void catalogoConUnaVacuna();
    void selecciones_data();
    void selecciones();
    void filasDelUsuario_data() { VK_DATOS_MOTORES(); }
    void filasDelUsuario();
    void camposQueElReporteNoLee_data() { VK_DATOS_MOTORES(); }
    void camposQueElReporteNoLee();
    void definicionesContraEsquema_data() { VK_DATOS_MOTORES(); }
    void definicionesContraEsquema();
};

void TestConsultaReporte::catalogoDeVacunas()
{
    VK_ABRIR_MOTOR(bd);
    QVERIFY2(crearVacunas(), qPrintable(Err().descripcion));
    ControlReporte crpInforme;
    crpInforme.fijarFormula(0, ControlReporte::formulaVersion());
    crpInforme.fijarArchivo(QStringLiteral("C:\\VAKELOR\\Reportes_SQL\\rpvacunas.rpt"));
    crpInforme.fijarCadenaConexion(gConexion.cadenaConexion());
    crpInforme.fijarPropiedad(34, true);
    crpInforme.fijarPropiedad(67, 2);

    bool ok = false;
    const QString t = crpInforme.texto(&ok);
    QVERIFY2(ok, qPrintable(Err().descripcion));
    QVERIFY2(t.contains(QStringLiteral("\nCódigo | Nombre | Nro. Dosis | Nro. Ref. | Nro. R.Nacido | Aplic. Gest. | KEV | "
                                       "Ppal | F. Pérdida | Aplic. inicial | Aplic. final | Jeringa | Observaciones\n")),
             qPrintable(t));
    // Codes come out as words: "A" with 1 is R. NACIDO 1, "D" with 1 is DOSIS 1, and J05 becomes
    // the name of the supply. The line breaks at both ends of the expected text make it match a
    // whole line.
    QVERIFY2(t.contains(QStringLiteral("\nVAC01 | BCG | 1 | 0 | 1 | NO | SI | SI | 1.5 | R. NACIDO 1 | DOSIS 1 | "
                                       "JERINGA 0.5 ML | APLICAR AL NACER\n")),
             qPrintable(t));
    // VAC02 has no supply and must still be listed, so the join has to keep vaccines without a
    // match. Its empty last cells leave no separators behind.
    QVERIFY(t.contains(QStringLiteral("\nVAC02 | HEPATITIS B | 3 | 0 | 1 | SI | SI | SI | 1.2 | R. NACIDO 1 | DOSIS 3\n")));
    QVERIFY2(t.contains(QStringLiteral("\nVAC03 | POLIO ORAL | 3 | 2 | 0 | NO | SI | NO | 1.25 | DOSIS 1 | REFUERZO 2\n")), qPrintable(t));
    // The nulls in the middle are dropped as well: after the NO of Ppal comes the remark directly.
    // In the text form the position of a value therefore does not tell its column.
    QVERIFY(t.contains(QStringLiteral("\nVAC04 | VACUNA D'PRUEBA | 1 | 0 | 0 | SI | NO | NO | NO KEV\n")));
    // In the order of the names.
    QVERIFY(t.indexOf(QLatin1String("BCG")) < t.indexOf(QLatin1String("HEPATITIS")));
    QVERIFY(t.indexOf(QLatin1String("HEPATITIS")) < t.indexOf(QLatin1String("POLIO")));
    // Looks for D'PRUEBA and not VACUNA, since the title CATÁLOGO DE VACUNAS also contains that
    // word and would give an earlier position.
    QVERIFY(t.indexOf(QLatin1String("POLIO")) < t.indexOf(QLatin1String("D'PRUEBA")));
    QVERIFY(t.contains(QStringLiteral("\nCATÁLOGO DE VACUNAS\n")));
    QVERIFY(t.contains(QLatin1String("\nTotal registros: 4\n")));
    QVERIFY(t.contains(QStringLiteral("\nVAKELOR 2.7.5 (2014.03.06) | Página 1\n")));

    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("vacunas.pdf"));
    QVERIFY2(crpInforme.escribirPdf(ruta), qPrintable(Err().descripcion));
    const QList<PaginaPdf> pdf = leerPdf(ruta);
    // Must come before pdf[0]: a failed comparison leaves the test, so an empty list is never
    // indexed.
    QCOMPARE(pdf.size(), 1);
    // In points, 72 to the inch: 11 x 72 = 792 and 8.5 x 72 = 612.
    QCOMPARE(pdf[0].tamano, QSizeF(792, 612));  // letter, landscape
    // Text blocks in drawing order; a heading wrapped on two lines is two blocks.
    const QString todo = QLatin1Char(' ') + pdf[0].textos.join(QLatin1Char(' ')) + QLatin1Char(' ');
    for (const char* s : {"CATÁLOGO DE VACUNAS", "Código", "Nombre", "Nro. Dosis", "Nro. R.Nacido", "Aplic. Gest.", "KEV",
                          "F. Pérdida", "Aplic. inicial", "Aplic. final", "Observaciones", "VAC01", "BCG", "VAC02",
                          "HEPATITIS B", "VAC03", "POLIO ORAL", "VAC04", "VACUNA D'PRUEBA", "JERINGA 0.5 ML", "REFUERZO 2",
                          "Total registros: 4", "VAKELOR 2.7.5 (2014.03.06)"})
        QVERIFY2(todo.contains(QLatin1Char(' ') + QString::fromUtf8(s) + QLatin1Char(' ')),
                 qPrintable(QString::fromUtf8(s) + QStringLiteral(" no está en ") + todo));
}

void TestConsultaReporte::catalogoConUnaVacuna()
{
    VK_ABRIR_MOTOR(bd);
    QVERIFY2(crearVacunas(), qPrintable(Err().descripcion));
    ControlReporte crpInforme;
    crpInforme.fijarFormula(0, ControlReporte::formulaVersion());
    crpInforme.fijarArchivo(QStringLiteral("\\rpvacunas.rpt"));
    crpInforme.seleccion().agregar(
        igual(campo(QStringLiteral("tblVacunas"), QStringLiteral("strNomVacuna")), texto(QStringLiteral("VACUNA D'PRUEBA")), " ="));
    // The apostrophe of the value is not doubled in the formula, and the query must still find the
    // row.
    QCOMPARE(crpInforme.formulaSeleccion(), QStringLiteral("{tblVacunas.strNomVacuna} ='VACUNA D'PRUEBA'"));
    const QString t = crpInforme.texto();
    QVERIFY2(t.contains(QStringLiteral("\nVAC04 | VACUNA D'PRUEBA | ")), qPrintable(t));
    for (const char* otra : {"VAC01", "VAC02", "VAC03"})
        QVERIFY(!t.contains(QLatin1String(otra)));
    QVERIFY(t.contains(QLatin1String("\nTotal registros: 1\n")));
    QVERIFY(t.contains(QLatin1String("VAKELOR 2.7.5 (2014.03.06)")));

    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("una.pdf"));
    // Without this the new condition would be joined by AND to the one on the name, and no vaccine
    // has both that name and the code VAC02.
    crpInforme.seleccion().limpiar();
    crpInforme.seleccion().agregar(igual(campo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna")), texto("VAC02")));
    QVERIFY(crpInforme.escribirPdf(ruta));
    const QList<PaginaPdf> pdf = leerPdf(ruta);
    QCOMPARE(pdf.size(), 1);
    // Here contains() works on the list, so each text must be a whole block by itself, unlike the
    // joined text searched in catalogoDeVacunas().
    QVERIFY(pdf[0].textos.contains(QStringLiteral("HEPATITIS B")));
    QVERIFY(pdf[0].textos.contains(QStringLiteral("Código")));
    QVERIFY(pdf[0].textos.contains(QStringLiteral("VAKELOR 2.7.5 (2014.03.06)")));
    for (const char* otra : {"BCG", "POLIO ORAL", "VACUNA D'PRUEBA"})
        QVERIFY(!pdf[0].textos.contains(QLatin1String(otra)));
}

// Crosses both engines with every case. The row name starts with the engine letter, so a failure
// shows which of the two gave it. selecciones() fetches only `caso` itself and leaves the engine
// to VK_ABRIR_MOTOR.
void TestConsultaReporte::selecciones_data()
{
    QTest::addColumn<char>("motor");
    QTest::addColumn<int>("caso");
    for (char m : {kMotorEscritorio, kMotorServidor})
        for (int i = 0; i < casos().size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1Char(m)).arg(casos()[i].nombre))) << m << i;
}

void TestConsultaReporte::selecciones()
{
    VK_ABRIR_MOTOR(bd);
    QFETCH(int, caso);
    const Caso& c = casos()[caso];
    QVERIFY2(crearPrueba(), qPrintable(Err().descripcion));
    QString error;
    const auto def = DefinicionReporte::desdeTexto(QString::fromUtf8(kPrueba), QStringLiteral("rpPrueba.rpt"), &error);
    // Checked before `def` is dereferenced below; on failure the message is the reason the parser
    // left in `error`.
    QVERIFY2(def, qPrintable(error));
    const Seleccion s = c.armar();
    QCOMPARE(s.formula(), c.formula);

    ConsultaReporte consulta;
    QStringList codigos;
    const bool ok = consulta.recorrer(*def, s, {}, [&](const QVariantList& f) {
        codigos.append(f.value(0).toString());
        return true;
    });
    QVERIFY2(ok, qPrintable(Err().descripcion));
    // Compares the order as well as the set of codes, so it also tests the `orden` line of
    // kPrueba.
    QCOMPARE(codigos, c.codigos);

    // The statement carries no value: they travel bound.
    QString sql;
    QVariantList valores;
    QVERIFY(consulta.construir(*def, s, {}, &sql, &valores, &error));
    // No quote at all may appear, so even the '/' separators of the reordered date cannot stand in
    // the statement as quoted text. The next check asks for one value per placeholder.
    QVERIFY2(!sql.contains(QLatin1Char('\'')), qPrintable(sql));
    QCOMPARE(sql.count(QLatin1Char('?')), valores.size());
}

// Covers the three sources of a user: one set on the control, the session's, and a user with no
// rows.
void TestConsultaReporte::filasDelUsuario()
{
    VK_ABRIR_MOTOR(bd);
    QVERIFY(crearSiFalta(Tabla(QStringLiteral("rpt_PruebaUsuario"))
                             .texto(QStringLiteral("strGUI"), 20, true)
                             .texto(QStringLiteral("strCod"), 4, true)
                             .entero(QStringLiteral("intValor"))));
    for (const QVariantList& f : QList<QVariantList>{{"ANA", "X1", 1}, {"ANA", "X2", 2}, {"LUIS", "Y1", 3}})
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO rpt_PruebaUsuario VALUES (?, ?, ?)"), f));
    // The `usuario` line names the column matched against the user of the control. The filter has
    // to reach the totals as well: ANA's sum is 1 + 2 = 3, while the whole table adds up to 6.
    escribir(QStringLiteral("rpPorUsuario.rpt"), R"(
[reporte]
titulo = FILAS DEL USUARIO
[datos]
tabla = rpt_PruebaUsuario
usuario = rpt_PruebaUsuario.strGUI
orden = rpt_PruebaUsuario.strCod
[columnas]
columna = Código | 10 | izquierda | rpt_PruebaUsuario.strCod
columna = Valor  | 10 | derecha   | rpt_PruebaUsuario.intValor
[totales]
total = rpt_PruebaUsuario.intValor | suma
)");
    // Declared ahead of the reports because the last check wants exactly one message in its list,
    // so the texto() calls before it must raise none.
    MensajesGuionados mensajes;
    ControlReporte c;
    c.fijarCarpeta(dir_->path());
    c.fijarArchivo(QStringLiteral("rpPorUsuario.rpt"));
    c.fijarUsuario(QStringLiteral("ANA"));
    QString t = c.texto();
    QVERIFY(t.contains(QLatin1String("\nX1 | 1\n")) && t.contains(QLatin1String("\nX2 | 2\n")));
    QVERIFY(!t.contains(QLatin1String("Y1")));
    QVERIFY(t.contains(QLatin1String("\nTOTAL GENERAL | 3\n")));

    // Without a user of its own the control takes the session's.
    ControlReporte d;
    d.fijarCarpeta(dir_->path());
    d.fijarArchivo(QStringLiteral("rpPorUsuario.rpt"));
    // Set after `d` exists, and changed again below on the same control: the session user is taken
    // when the report runs, not when the control is made.
    ControlReporte::fijarUsuarioSesion(QStringLiteral("LUIS"));
    t = d.texto();
    QVERIFY(t.contains(QLatin1String("\nY1 | 3\n")));
    QVERIFY(!t.contains(QLatin1String("X1")));

    // A user whose builder left nothing: the no-data message, and no report.
    ControlReporte::fijarUsuarioSesion(QStringLiteral("PEDRO"));
    // An empty result is not a failure: ejecutar() returns true, and sinDatos() is what tells it
    // apart from a report that was shown.
    QVERIFY(d.ejecutar());
    QVERIFY(d.sinDatos());
    QVERIFY(!d.ventana());
    QCOMPARE(mensajes.textos(), QStringList{ControlReporte::mensajeSinDatos()});
}

void TestConsultaReporte::camposQueElReporteNoLee()
{
    VK_ABRIR_MOTOR(bd);
    QVERIFY(crearPrueba());
    const QString archivo = escribir(QStringLiteral("rpPrueba.rpt"), kPrueba);
    ControlReporte c;
    c.fijarCarpeta(dir_->path());
    c.fijarArchivo(QStringLiteral("rpPrueba.rpt"));
    // The column name exists in the report's table, but the table tblOtra is not one the report
    // reads. The error must name the field in the braces of the formula.
    c.seleccion().agregar(igual(campo(QStringLiteral("tblOtra"), QStringLiteral("strCod")), texto("A1")));
    QVERIFY(!c.ejecutar());
    QCOMPARE(Err().clase, ClaseError::Sintaxis);
    QVERIFY2(Err().descripcion.contains(QLatin1String("{tblOtra.strCod}")), qPrintable(Err().descripcion));

    // fijar() replaces the selection, so the condition on tblOtra is gone and the failure can only
    // come from the missing column.
    c.seleccion().fijar(igual(p("strNoExiste"), texto("A1")));
    QVERIFY(!c.ejecutar());
    QVERIFY2(Err().descripcion.contains(QLatin1String("strNoExiste")), qPrintable(Err().descripcion));

    // A definition that reads a table the database lacks fails with the engine's reason.
    escribir(QStringLiteral("rpSinTabla.rpt"), "[datos]\ntabla = tblNoExiste\n[columnas]\ncolumna = A | 5 | izquierda | tblNoExiste.a\n");
    ControlReporte d;
    d.fijarCarpeta(dir_->path());
    d.fijarArchivo(QStringLiteral("rpSinTabla.rpt"));
    QVERIFY(!d.ejecutar());
    QCOMPARE(Err().clase, ClaseError::TablaInexistente);
    Q_UNUSED(archivo);
}

// Checks every definition in the default folder in two steps: field names against the schema in
// memory, then the complete query on the engine.
void TestConsultaReporte::definicionesContraEsquema()
{
    VK_ABRIR_MOTOR(bd);
    const QDir carpeta(DefinicionReporte::carpetaPorOmision());
    int completas = 0;
    for (const QString& a : carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QString error;
        const auto def = DefinicionReporte::cargar(carpeta.filePath(a), &error);
        QVERIFY2(def, qPrintable(error));
        // Every field of a table the schema defines must be one of its columns.
        QHash<QString, QString> tablaDe;
        // Fields are written with the name by which the definition refers to a table, which need
        // not be the table's own, so this maps one to the other. Keys are in lower case to make
        // the lookup ignore case.
        for (const auto& t : def->tablasLeidas())
            tablaDe.insert(t.referencia().toLower(), t.tabla);
        // A local copy, to which the fields used only in joins, order or filters are added, so
        // that these are checked too.
        QStringList campos = def->camposLeidos();
        for (const auto& u : def->uniones)
            for (const auto& par : u.igualdades)
                campos << par.first << par.second;
        for (const auto& o : def->orden)
            campos << o.first;
        for (const auto& f : def->filtros)
            campos << f.campo;
        bool todas = true;
        for (const auto& t : def->tablasLeidas())
            todas = todas && buscarTabla(t.tabla);
        for (const QString& campoLeido : std::as_const(campos)) {
            // The field is split at its first point: tblVacunas.strCodVacuna gives the table
            // reference and then the column. A table the schema does not define gives null and its
            // fields are passed over.
            const Tabla* t = buscarTabla(tablaDe.value(campoLeido.section(QLatin1Char('.'), 0, 0).toLower()));
            if (t)
                QVERIFY2(t->columna(campoLeido.section(QLatin1Char('.'), 1)),
                         qPrintable(a + QStringLiteral(": ") + campoLeido + QStringLiteral(" no es columna de ") + t->nombre()));
        }
        // A report whose tables all exist runs on the empty database.
        if (todas) {
            ++completas;
            ConsultaReporte consulta;
            // Having no rows does not matter, since the aim is that the engine accepts the
            // statement. The user is an arbitrary name for the definitions that filter by one.
            QVERIFY2(consulta.recorrer(*def, Seleccion(), QStringLiteral("USUARIO"), [](const QVariantList&) { return true; }),
                     qPrintable(a + QStringLiteral(": ") + Err().descripcion));
        }
    }
    // Definitions that read a table outside the schema are not run, so the count shows how many
    // really reached the engine.
    qInfo("%d definiciones probadas completas contra el esquema", completas);
}

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file gets
// its generated code that way.
QTEST_MAIN(TestConsultaReporte)
#include "tst_consulta_reporte.moc"
