// The report engine without a database: definitions, page layout with the formulas
// in the header, groups and totals, paper sizes, the preview window, PDF output page
// by page, and the no-data message. Rows come from a small source in memory.
#include "Dialogos.h"
#include "ErrorActual.h"
#include "LimiteArchivo.h"
#include "MensajesGuionados.h"
#include "TextoPdf.h"
#include "UsuarioDialogos.h"
#include "reportes/ControlReporte.h"
#include "reportes/DefinicionReporte.h"
#include "reportes/SalidaReporte.h"
#include "reportes/VentanaReporte.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

using namespace vk;
using namespace vk::prueba;
using namespace vk::reportes;

namespace {

// Rows held in memory, keyed by "tabla.columna"; the selection is not applied.
class FuenteMemoria : public FuenteDatosReporte {
public:
    // The control holds a pointer to this source, so rows changed between two requests are what
    // the next request reads. The fields named here must be spelled like those of the definition,
    // except for case; a field with no key in the map reaches the report as a null value.
    QList<QVariantMap> filas;
    // Counts the rows handed over in the current run, the one the visitor stops at included.
    int entregadas = 0;
    // Runs after the visitor has taken a row, with the count from 1. A page finished while row 45
    // is being visited therefore still sees 44 as the last number reported here.
    std::function<void(int)> trasEntregar;

    // Hands the visitor one list per row, its values in the order of the definition's
    // camposLeidos(), since the receiver knows a value only by its position. Both the selection
    // and the text argument are ignored. The answer is true also when the visitor stops early:
    // stopping is not a failure of the source.
    bool recorrer(const DefinicionReporte& def, const Seleccion&, const QString&,
                  const std::function<bool(const QVariantList&)>& visitante) override
    {
        // One source serves several runs within a test (paginas() and then escribirPdf(), for
        // instance), so the count starts again with each run.
        entregadas = 0;
        for (const QVariantMap& f : std::as_const(filas)) {
            QVariantList valores;
            for (const QString& campo : def.camposLeidos()) {
                // Declared inside the loop so that a field without a key gives a null value and
                // not the value of the field before it. The value is appended either way, which
                // keeps the later positions right.
                QVariant v;
                // A QMap lookup would distinguish case, so the keys are compared one by one. With
                // two keys that differ only in case, the last in key order would win.
                for (auto it = f.cbegin(); it != f.cend(); ++it)
                    if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
                        v = it.value();
                valores.append(v);
            }
            ++entregadas;
            if (!visitante(valores))
                return true;
            // An empty std::function throws when it is called, and most tests set none.
            if (trasEntregar)
                trasEntregar(entregadas);
        }
        return true;
    }
};

// Several tests depend on this exact text: paginasYPapel replaces "totalRegistros = si" to turn
// the page, and definicionReescrita replaces the title. QByteArray::replace does nothing when it
// finds no match, so a change of these words here must be made there too. The captions and their
// order are also what encabezadoConLasFormulas expects, joined with " | ".
const char* kListado = R"(
[reporte]
titulo = LISTADO DE PRUEBA
totalRegistros = si
[datos]
tabla = tblPrueba
[encabezado]
linea = centro, negrita | {@SUBTITULO}
leyendas = PAIS, REGION, DPTO, MPIO, ZONA, LOCALIDAD, AREA, lbl_GrupoEdad:Grupo de edad
linea = izquierda | Período: {@FECHA_INI} - {@FECHA_FIN}
[columnas]
columna = Código | 10 | izquierda | tblPrueba.strCod
columna = Nombre | 40 | izquierda | tblPrueba.strNom
columna = Valor  | 10 | derecha   | tblPrueba.intValor
columna = Activo | 6  | centro    | tblPrueba.logActivo|sino
)";

// The total names the same field as the second column, which is where its sum is printed; the
// caption takes the group's heading, as in "Total Grupo A | 6".
const char* kGrupos = R"(
[reporte]
titulo = TOTALES POR GRUPO
[datos]
tabla = tblPrueba
[grupos]
grupo = tblPrueba.strGrupo | Grupo {tblPrueba.strGrupo}
[columnas]
columna = Código | 10 | izquierda | tblPrueba.strCod
columna = Valor  | 10 | derecha   | tblPrueba.intValor
[totales]
total = tblPrueba.intValor | suma
)";

// Totals only: the outer group headed, the inner group one line with its total.
const char* kSoloTotales = R"(
[reporte]
titulo = SOLO TOTALES
soloTotales = si
[datos]
tabla = tblPrueba
[grupos]
grupo = tblPrueba.strGrupo | Grupo {tblPrueba.strGrupo}
grupo = tblPrueba.strNom | Clase {tblPrueba.strNom}
[columnas]
columna = Clase | 20 | izquierda | tblPrueba.strCod
columna = Valor | 10 | derecha   | tblPrueba.intValor
[totales]
total = tblPrueba.intValor | suma
)";

// One reference line takes its height from a formula and the other from a constant, so both ways
// are covered. The axis from -5 to 15 holds all the values that grafico() supplies, 3 to 7.5.
const char* kGrafico = R"(
[reporte]
titulo = TEMPERATURAS
[datos]
tabla = tblLecturas
[grafico]
tipo = lineas
categoria = tblLecturas.strDia
serie = tblLecturas.dblTemp | Temperatura
referencia = {@MINIMO} | Mínimo
referencia = 8 | Máximo
minimo = -5
maximo = 15
)";

// Column titles that are data: each page heads its columns with its first row's titles.
const char* kTitulosVariables = R"(
[reporte]
titulo = DOSIS
[datos]
tabla = tblPrueba
[columnas]
columna = Código | 10 | izquierda | tblPrueba.strCod
columna = {tblPrueba.strTitulo} | 10 | derecha | tblPrueba.intValor
)";

// Gives the fields that the list, group and totals definitions read. The variable column title is
// not among them: the test that needs it adds it to the map itself.
QVariantMap fila(const QString& cod, const QString& nom, int valor, bool activo = true, const QString& grupo = {})
{
    return {{"tblPrueba.strCod", cod},
            {"tblPrueba.strNom", nom},
            {"tblPrueba.intValor", valor},
            {"tblPrueba.logActivo", activo},
            {"tblPrueba.strGrupo", grupo}};
}

// Codes are padded to five digits, C00001 onwards, so up to row 9999 they all begin with "C0".
// paginasYPapel recognises the data rows by that prefix; with 10000 rows the last code, C10000,
// would escape its count.
QList<QVariantMap> filasNumeradas(int n)
{
    QList<QVariantMap> r;
    for (int i = 1; i <= n; ++i)
        r.append(fila(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("NOMBRE %1").arg(i), i));
    return r;
}

}  // namespace

// Qt Test runs the private slots in the order declared and feeds a slot from the one of the same
// name ending in _data. Definitions and rows live in the two members, which init() renews before
// each run, so a test may rewrite a definition or fill the source without leaving anything to the
// next.
class TestMaquetaReporte : public QObject {
    Q_OBJECT
private slots:
    void init();
    void definicionesEntregadas();
    void unionSinFilas();
    void definicionNoValida_data();
    void definicionNoValida();
    void separarFormulas_data();
    void separarFormulas();
    void encabezadoConLasFormulas();
    void paginasYPapel_data();
    void paginasYPapel();
    void gruposYTotales();
    void soloTotales();
    void unionConConstante();
    void pdfConLoMismoQueElTexto();
    void primeraPaginaAntesDeLaUltimaFila();
    void pdfEnDiscoLleno();
    void impresoraDeArchivoPdf();
    void vistaPrevia();
    void paginaMostrada_data();
    void paginaMostrada();
    void teclasDeLaBarra_data();
    void teclasDeLaBarra();
    void guardarPdfEnElArchivoPreguntado();
    void guardarPdfEnDiscoLlenoSigueAlFrente();
    void sinDatos();
    void archivoQueNoExiste();
    void definicionReescrita();
    void seleccionNoValida();
    void grafico();
    void valoresLargosImpresosEnteros_data();
    void valoresLargosImpresosEnteros();
    void diasHastaUnaFecha();
    void tituloDeColumnaDesdeLasFilas();
    void etiquetasDeTotalesEnteras_data();
    void etiquetasDeTotalesEnteras();

private:
    // Declared outside the slots section, because Qt Test would otherwise take helpers without
    // arguments for tests; these are called by the tests themselves.
    QString escribir(const QString& nombre, const char* texto);
    void preparar(ControlReporte& c, const QString& archivo);
    // Replacing the pointer destroys the earlier QTemporaryDir, and with it the folder and the
    // files of the previous run.
    std::unique_ptr<QTemporaryDir> dir_;
    // A member, so it outlives the controls, which are local to each test and keep its address.
    FuenteMemoria fuente_;
};

// Puts a definition in the run's folder, replacing one of the same name, and returns its full
// path, or an empty text when the file cannot be opened. The text ends at its first null
// character.
QString TestMaquetaReporte::escribir(const QString& nombre, const char* texto)
{
    QFile f(QDir(dir_->path()).filePath(nombre));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The bytes may stay in QFile's buffer until the local object is destroyed on return, which
    // closes the file; a caller that loads the definition afterwards finds it complete.
    f.write(texto);
    return f.fileName();
}

// The days from the printing day to a year/month/day text; nothing for what is not a date.
void TestMaquetaReporte::diasHastaUnaFecha()
{
    const QDate hoy = QDate::currentDate();
    // The days format needs no value maps, but the function asks for them, so an empty set is
    // passed.
    const QHash<QString, QHash<QString, QString>> sinMapas;
    QCOMPARE(formatearValor(hoy.addDays(45).toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("dias"), sinMapas),
             QStringLiteral("45"));
    QCOMPARE(formatearValor(hoy.toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("dias"), sinMapas),
             QStringLiteral("0"));
    // A day already past gives a negative number, not an empty text: three days ago is "-3".
    QCOMPARE(formatearValor(hoy.addDays(-3).toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("dias"), sinMapas),
             QStringLiteral("-3"));
    // February has no 31st, so a text of the right shape still gives nothing. The null value on
    // the next line gives the same empty result.
    QCOMPARE(formatearValor(QStringLiteral("2014/02/31"), QStringLiteral("dias"), sinMapas), QString());
    QCOMPARE(formatearValor(QVariant(), QStringLiteral("dias"), sinMapas), QString());
}

// Rows 1 to 60 carry one title and rows 61 to 120 the other. The first page opens on row 1 and so
// is headed "DOSIS 1"; the last must open after row 60 to be headed "REF. 1", which is why there
// are 120 rows.
void TestMaquetaReporte::tituloDeColumnaDesdeLasFilas()
{
    // init() does not write this definition, so it has to be in the folder before the control is
    // asked for pages.
    escribir(QStringLiteral("rpTitulos.rpt"), kTitulosVariables);
    for (int i = 1; i <= 120; ++i) {
        QVariantMap f = fila(QStringLiteral("C%1").arg(i), {}, i);
        f.insert(QStringLiteral("tblPrueba.strTitulo"), i <= 60 ? QStringLiteral("DOSIS 1") : QStringLiteral("REF. 1"));
        fuente_.filas.append(f);
    }
    ControlReporte c;
    preparar(c, QStringLiteral("rpTitulos.rpt"));
    const QList<PaginaReporte> paginas = c.paginas();
    QVERIFY(paginas.size() >= 2);
    // The text is taken from one page alone; taken from all of them, a title found could belong to
    // another page.
    const QString primera = textoDePaginas({paginas.first()});
    QVERIFY2(primera.contains(QStringLiteral("Código | DOSIS 1")), qPrintable(primera));
    // The field's name must have been replaced by its value, not printed beside it.
    QVERIFY(!primera.contains(QStringLiteral("strTitulo")));
    // the last page opens on a row of the second title
    const QString ultima = textoDePaginas({paginas.last()});
    QVERIFY2(ultima.contains(QStringLiteral("Código | REF. 1")), qPrintable(ultima));
    // a title naming a field the report does not read is refused
    fuente_.filas.clear();
    escribir(QStringLiteral("rpTituloMalo.rpt"), R"(
[reporte]
titulo = DOSIS
[datos]
tabla = tblPrueba
[columnas]
columna = {otraTabla.strTitulo} | 10 | derecha | tblPrueba.intValor
)");
    ControlReporte m;
    preparar(m, QStringLiteral("rpTituloMalo.rpt"));
    QVERIFY(m.paginas().isEmpty());
}

// Joins a control to the run's folder and rows. The file is named with a full Windows path, as the
// program's windows give it, yet it is found in the folder set here by its last part. Formula 0
// carries the version printed at the foot of each page. A test may call this again on the same
// control to change the report, or set another folder after it.
void TestMaquetaReporte::preparar(ControlReporte& c, const QString& archivo)
{
    c.fijarCarpeta(dir_->path());
    c.fijarFuente(&fuente_);
    c.fijarArchivo(QStringLiteral("C:\\VAKELOR\\Reportes_SQL\\") + archivo);
    c.fijarFormula(0, ControlReporte::formulaVersion());
}

// Qt Test calls this before each test function and before each of its data rows, so the sizes of
// paper, for example, do not see each other's definitions.
void TestMaquetaReporte::init()
{
    // Has to come first: escribir() builds its paths from this folder.
    dir_ = std::make_unique<QTemporaryDir>();
    fuente_.filas.clear();
    // The hook of the previous test may hold references to that test's local variables, which no
    // longer exist.
    fuente_.trasEntregar = nullptr;
    escribir(QStringLiteral("rpListado.rpt"), kListado);
    escribir(QStringLiteral("rpGrupos.rpt"), kGrupos);
    escribir(QStringLiteral("rpSoloTotales.rpt"), kSoloTotales);
    escribir(QStringLiteral("rpGrafico.rpt"), kGrafico);
    // The error object is shared by the whole program; what an earlier test left in it would
    // otherwise be read as this one's.
    Err().limpiar();
}

void TestMaquetaReporte::definicionesEntregadas()
{
    const QDir carpeta(DefinicionReporte::carpetaPorOmision());
    const QStringList archivos = carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    // Without a file known to be there, a wrong or empty folder would make the loop below pass
    // with nothing loaded.
    QVERIFY(archivos.contains(QStringLiteral("rpvacunas.rpt")));
    for (const QString& a : archivos) {
        QString error;
        const auto def = DefinicionReporte::cargar(carpeta.filePath(a), &error);
        QVERIFY2(def.has_value(), qPrintable(error));
        QVERIFY2(!def->titulo.isEmpty(), qPrintable(a));
    }
    // The report file as the windows name it: full path, either folder, any case.
    QCOMPARE(QFileInfo(DefinicionReporte::buscarArchivo(QStringLiteral("C:\\VAKELOR\\Reportes_SQL\\RPVACUNAS.RPT"))).fileName(),
             QStringLiteral("rpvacunas.rpt"));
    // A name with just a leading backslash is found as well, and the answer has the case of the
    // file on disk.
    QCOMPARE(QFileInfo(DefinicionReporte::buscarArchivo(QStringLiteral("\\rpGruposEdadxVac.rpt"))).fileName(),
             QStringLiteral("rpGruposEdadxVac.rpt"));
    // A path never leads outside the report folder.
    QVERIFY(DefinicionReporte::buscarArchivo(QStringLiteral("..\\..\\LEEME.md/..")).isEmpty());
}

// "sin" keeps the rows with no match: the table is not read, only related.
void TestMaquetaReporte::unionSinFilas()
{
    // The join word is written in capitals, so this also checks that its case does not matter. "h
    // hv" gives the table and its alias, and the alias is what the conditions use.
    QString e;
    const auto d = DefinicionReporte::desdeTexto(
        QStringLiteral("[datos]\ntabla = u\nunir = SIN h hv : u.doc = hv.doc, u.tipo = hv.tipo\n"
                       "[columnas]\ncolumna = Doc | 5 | izquierda | u.doc\n"),
        QStringLiteral("rpSin.rpt"), &e);
    QVERIFY2(d.has_value(), qPrintable(e));
    QCOMPARE(d->uniones.size(), 1);
    QVERIFY(d->uniones[0].ausente);
    // A join for absent rows is marked by its own flag and is not a left join as well, so code
    // that tests one must not expect the other.
    QVERIFY(!d->uniones[0].izquierda);
    QCOMPARE(d->uniones[0].alias, QStringLiteral("hv"));
    QCOMPARE(d->uniones[0].igualdades.size(), 2);
    // Two tables are named but one is read. The field list follows from that: the columns of hv
    // take part in the condition and are not handed to the report.
    QCOMPARE(d->tablasLeidas().size(), 1);
    QCOMPARE(d->camposLeidos(), QStringList{QStringLiteral("u.doc")});
}

void TestMaquetaReporte::definicionNoValida_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("error");
    QTest::newRow("sección desconocida") << "[datos]\ntabla = t\n[otra]\n" << "línea 3: sección desconocida";
    QTest::newRow("clave desconocida") << "[reporte]\ncolor = rojo\n" << "línea 2: clave desconocida";
    QTest::newRow("ancho no válido") << "[datos]\ntabla = t\n[columnas]\ncolumna = A | ancho | izquierda | t.a\n"
                                     << "línea 4: ancho no válido";
    QTest::newRow("tabla que no se lee") << "[datos]\ntabla = t\n[columnas]\ncolumna = A | 5 | izquierda | u.a\n"
                                         << "u.a, de una tabla que el reporte no lee";
    QTest::newRow("formato desconocido") << "[datos]\ntabla = t\n[columnas]\ncolumna = A | 5 | izquierda | t.a|raro\n"
                                         << "formato desconocido 'raro'";
    QTest::newRow("unión sin igualdad") << "[datos]\ntabla = t\nunir = interna u :\n" << "no dice cómo se relacionan";
    QTest::newRow("sin tabla") << "[columnas]\ncolumna = A | 5 | izquierda | t.a\n" << "falta 'tabla'";
    QTest::newRow("total sin columna") << "[datos]\ntabla = t\n[columnas]\ncolumna = A | 5 | izquierda | t.a\n"
                                          "[totales]\ntotal = t.b | suma\n"
                                       << "el total de t.b no tiene columna";
    QTest::newRow("llave sin cerrar") << "[datos]\ntabla = t\n[encabezado]\nlinea = centro | {@PAIS\n"
                                      << "línea 4: llave sin cerrar";
    QTest::newRow("identificador con símbolos") << "[datos]\ntabla = t;drop\n" << "línea 2";
    // The counterpart of unionSinFilas: h takes part in the condition, but it has no row to give,
    // so a column of h is refused like that of any table not read.
    QTest::newRow("columna de la tabla sin filas")
        << "[datos]\ntabla = t\nunir = sin h : t.a = h.a\n[columnas]\ncolumna = A | 5 | izquierda | h.b\n"
        << "h.b, de una tabla que el reporte no lee";
    QTest::newRow("unión sin con campo ajeno") << "[datos]\ntabla = t\nunir = sin h : t.a = x.a\n"
                                                  "[columnas]\ncolumna = A | 5 | izquierda | t.a\n"
                                               << "x.a, de una tabla que el reporte no lee";
    QTest::newRow("solo totales sin totales") << "[reporte]\nsoloTotales = si\n[datos]\ntabla = t\n"
                                                 "[columnas]\ncolumna = A | 5 | izquierda | t.a\n"
                                              << "al menos un total";
    // The quote in the middle would end the constant early, so the whole condition is refused and
    // not cut at x.
    QTest::newRow("constante con comilla dentro") << "[datos]\ntabla = t\nunir = izquierda u : t.a = u.a, u.b = 'x'y'\n"
                                                     "[columnas]\ncolumna = A | 5 | izquierda | t.a\n"
                                                  << "igualdad de unión no válida";
    QTest::newRow("constante de campo ajeno") << "[datos]\ntabla = t\nunir = izquierda u : t.a = u.a, x.b = 'O'\n"
                                                 "[columnas]\ncolumna = A | 5 | izquierda | t.a\n"
                                              << "x.b, de una tabla que el reporte no lee";
    // A table joined to itself needs an alias; without one, t.a could mean either reading of it.
    QTest::newRow("tabla repetida sin alias") << "[datos]\ntabla = t\nunir = interna t : t.a = t.b\n"
                                                 "[columnas]\ncolumna = A | 5 | izquierda | t.a\n"
                                              << "se lee dos veces";
}

// The message must begin with the name given for the text, so that a person with many reports
// knows which to open, and only then is the particular reason looked for.
void TestMaquetaReporte::definicionNoValida()
{
    QFETCH(QString, texto);
    QFETCH(QString, error);
    QString e;
    QVERIFY(!DefinicionReporte::desdeTexto(texto, QStringLiteral("rpMalo.rpt"), &e).has_value());
    QVERIFY2(e.startsWith(QLatin1String("rpMalo.rpt")), qPrintable(e));
    QVERIFY2(e.contains(error), qPrintable(e));
}

void TestMaquetaReporte::separarFormulas_data()
{
    QTest::addColumn<QString>("asignacion");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("valor");
    QTest::newRow("versión") << ControlReporte::formulaVersion() << true << "VERSION" << "VAKELOR 2.7.5 (2014.03.06)";
    QTest::newRow("sin blancos") << "ETNIA='INDÍGENA'" << true << "ETNIA" << "INDÍGENA";
    QTest::newRow("número") << "AÑO = 2013" << true << "AÑO" << "2013";
    // The outer quotes alone are taken off: the apostrophe inside D'ARTAGNAN stays, so the value
    // cannot be read up to the first closing quote.
    QTest::newRow("apóstrofo") << "INSTITUCION = 'E.S.E. D'ARTAGNAN'" << true << "INSTITUCION" << "E.S.E. D'ARTAGNAN";
    QTest::newRow("vacía") << "" << false << "" << "";
    QTest::newRow("sin nombre") << "= 'X'" << false << "" << "";
}

void TestMaquetaReporte::separarFormulas()
{
    QFETCH(QString, asignacion);
    QFETCH(bool, valida);
    QFETCH(QString, nombre);
    QFETCH(QString, valor);
    QString n, v;
    QCOMPARE(separarFormula(asignacion, &n, &v), valida);
    // For a refused assignment only the answer counts; what is left in the two texts is not
    // examined.
    if (valida) {
        QCOMPARE(n, nombre);
        QCOMPARE(v, valor);
    }
}

// Formulas are set in scattered positions with gaps between them, and the report finds them by
// name. The same control is then asked a second time with two more, which shows that the earlier
// ones are kept and that the text is laid out anew.
void TestMaquetaReporte::encabezadoConLasFormulas()
{
    fuente_.filas = {fila("A1", "PRIMERO", 5, true), fila("B2", "SEGUNDO", 7, false)};
    ControlReporte c;
    // The file was written as rpListado.rpt and is asked for in small letters, so the case of the
    // name does not matter here either.
    preparar(c, QStringLiteral("rplistado.rpt"));
    // The list's definition does not mention this name: the engine places the institution in the
    // top line of the page by itself.
    c.fijarFormula(2, QStringLiteral("INSTITUCION = 'HOSPITAL SAN JUAN'"));
    c.fijarFormula(3, QStringLiteral("PAIS = 'COLOMBIA'"));
    c.fijarFormula(4, QStringLiteral("DPTO = 'ANTIOQUIA'"));
    c.fijarFormula(5, QStringLiteral("MPIO = ''"));
    c.fijarFormula(14, QStringLiteral("lbl_GrupoEdad='MENORES DE 1 AÑO'"));
    // A formula that the definition does not use is accepted and ignored, so a window may send the
    // same set to different reports.
    c.fijarFormula(15, QStringLiteral("FORMULA_QUE_EL_REPORTE_NO_USA = 'x'"));
    c.fijarTitulo(QStringLiteral("USUARIOS ACTIVOS"));
    bool ok = false;
    const QString t = c.texto(&ok);
    QVERIFY2(ok, qPrintable(Err().descripcion));
    QVERIFY2(t.contains(QLatin1String("HOSPITAL SAN JUAN | Fecha: ")), qPrintable(t));
    QVERIFY(t.contains(QLatin1String("\nLISTADO DE PRUEBA\n")));
    QVERIFY(t.contains(QLatin1String("\nUSUARIOS ACTIVOS\n")));
    // Names without a value leave no gap: of the eight in the legend, the three filled ones follow
    // each other in the definition's order. The entry with a colon shows its own caption, "Grupo
    // de edad", in place of its name.
    QVERIFY(t.contains(QStringLiteral("\nPaís: COLOMBIA    Departamento: ANTIOQUIA    Grupo de edad: MENORES DE 1 AÑO\n")));
    QVERIFY(!t.contains(QLatin1String("Municipio")));  // an empty formula leaves its caption out
    QVERIFY(!t.contains(QStringLiteral("Período")));    // a line whose formulas are all empty is left out
    QVERIFY(t.contains(QStringLiteral("\nCódigo | Nombre | Valor | Activo\n")));
    // The column's "sino" format turns the logical value into SI or NO; the next row checks the
    // other case.
    QVERIFY(t.contains(QLatin1String("\nA1 | PRIMERO | 5 | SI\n")));
    QVERIFY(t.contains(QLatin1String("\nB2 | SEGUNDO | 7 | NO\n")));
    QVERIFY(t.contains(QLatin1String("\nTotal registros: 2\n")));
    QVERIFY(t.contains(QStringLiteral("\nVAKELOR 2.7.5 (2014.03.06) | Página 1\n")));

    // One filled formula is enough to bring back a line that had been left out. The end date is
    // still missing, so the line reads "Período: 2014/01/01 - " with nothing after the dash.
    c.fijarFormula(1, QStringLiteral("SUBTITULO='PERSONAS'"));
    c.fijarFormula(13, QStringLiteral("FECHA_INI='2014/01/01'"));
    const QString t2 = c.texto();
    QVERIFY(t2.contains(QLatin1String("\nPERSONAS\n")));
    QVERIFY(t2.contains(QStringLiteral("\nPeríodo: 2014/01/01 - \n")));
}

// Sizes are in points, 72 to the inch: letter is 8.5 × 11 inches, so 612 × 792, and legal is 14
// inches high, so 1008. Turning the page exchanges width and height.
void TestMaquetaReporte::paginasYPapel_data()
{
    QTest::addColumn<int>("papel");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QSizeF>("tamano");
    QTest::newRow("carta") << int(Papel::Carta) << false << QSizeF(612, 792);
    QTest::newRow("oficio") << int(Papel::Oficio) << false << QSizeF(612, 1008);
    QTest::newRow("carta horizontal") << int(Papel::Carta) << true << QSizeF(792, 612);
}

void TestMaquetaReporte::paginasYPapel()
{
    QFETCH(int, papel);
    QFETCH(bool, horizontal);
    QFETCH(QSizeF, tamano);
    if (horizontal) {
        // The orientation belongs to the definition and not to the control, so the turned case
        // rewrites the file in this run's folder; init() puts the usual one back for the next.
        QByteArray texto(kListado);
        texto.replace("totalRegistros = si", "totalRegistros = si\norientacion = horizontal");
        escribir(QStringLiteral("rpListado.rpt"), texto.constData());
    }
    const int n = 150;
    fuente_.filas = filasNumeradas(n);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    c.fijarPapel(Papel(papel));
    bool ok = false;
    const QList<PaginaReporte> paginas = c.paginas(&ok);
    QVERIFY(ok);
    QVERIFY(paginas.size() > 1);
    // Counts how often each code is printed over all the pages. The number of codes shows that no
    // row is lost, and the count of 1 for each that none is repeated after a page break.
    QHash<QString, int> vistas;
    for (int i = 0; i < paginas.size(); ++i) {
        QCOMPARE(paginas[i].numero, i + 1);
        QCOMPARE(paginas[i].tamano, tamano);
        const QString t = textoDePaginas({paginas[i]});
        QVERIFY(t.contains(QStringLiteral("Código | Nombre | Valor | Activo")));  // headings on every page
        QVERIFY(t.contains(QStringLiteral("| Página %1\n").arg(i + 1)));
        for (const ElementoPagina& e : paginas[i].elementos) {
            // Every element must end inside the sheet; one placed below the margin would vanish on
            // paper while the text of the page still held it.
            QVERIFY(e.rect.bottom() <= tamano.height() && e.rect.right() <= tamano.width());
            if (e.texto.startsWith(QLatin1String("C0")))
                ++vistas[e.texto];
        }
    }
    QCOMPARE(vistas.size(), n);  // every row once, none lost at a page break
    for (int v : std::as_const(vistas))
        QCOMPARE(v, 1);

    // Legal paper holds more rows per page than letter.
    if (Papel(papel) == Papel::Oficio) {
        // No paper is set on this second control, so it lays out on letter, the size that applies
        // when none is chosen. Both read the same rows.
        ControlReporte carta;
        preparar(carta, QStringLiteral("rpListado.rpt"));
        const auto filasPrimera = [](const PaginaReporte& p) {
            return std::count_if(p.elementos.begin(), p.elementos.end(),
                                 [](const ElementoPagina& e) { return e.texto.startsWith(QLatin1String("C0")); });
        };
        // Legal is 216 points higher, and more than ten extra rows are asked for, so a page that
        // merely grew without being filled would not pass. value(0) gives an empty page, not an
        // assertion, when there is none.
        QVERIFY(filasPrimera(carta.paginas().value(0)) + 10 < filasPrimera(paginas.value(0)));
    }
}

// Group A adds 1 + 2 + 3 = 6 and group B 80 × 10 = 800, which makes 806 in all. Three rows keep A
// on the first page, and eighty make B run over to the second.
void TestMaquetaReporte::gruposYTotales()
{
    for (int i = 1; i <= 3; ++i)
        fuente_.filas.append(fila(QStringLiteral("A%1").arg(i), {}, i, true, QStringLiteral("A")));
    for (int i = 1; i <= 80; ++i)
        fuente_.filas.append(fila(QStringLiteral("B%1").arg(i), {}, 10, true, QStringLiteral("B")));
    ControlReporte c;
    preparar(c, QStringLiteral("rpGrupos.rpt"));
    const QList<PaginaReporte> paginas = c.paginas();
    const QString t = textoDePaginas(paginas);
    QVERIFY(paginas.size() >= 2);
    QVERIFY(t.contains(QLatin1String("\nGrupo A\n")));
    QVERIFY(t.contains(QLatin1String("\nTotal Grupo A | 6\n")));
    QVERIFY(t.contains(QLatin1String("\nTotal Grupo B | 800\n")));
    QVERIFY(t.contains(QLatin1String("\nTOTAL GENERAL | 806\n")));
    // The group that runs over a page is headed again on the next one.
    const QString segunda = textoDePaginas({paginas[1]});
    QVERIFY2(segunda.contains(QStringLiteral("\nGrupo B (continuación)\n")), qPrintable(segunda));
    // The searched heading has line breaks on both sides, so it matches neither "Total Grupo B"
    // nor the repeated heading that ends in "(continuación)". A's total must be closed before B is
    // headed.
    QVERIFY(t.indexOf(QLatin1String("Total Grupo A")) < t.indexOf(QLatin1String("\nGrupo B\n")));
}

// Class X occurs in both outer groups and must not be joined across them: it gives 1 + 2 = 3 in A
// and 10 in B. With Y at 4, A totals 7, and 7 + 10 = 17 overall.
void TestMaquetaReporte::soloTotales()
{
    fuente_.filas = {fila("A1", "X", 1, true, "A"), fila("A2", "X", 2, true, "A"), fila("A3", "Y", 4, true, "A"),
                     fila("B1", "X", 10, true, "B")};
    ControlReporte c;
    preparar(c, QStringLiteral("rpSoloTotales.rpt"));
    bool ok = false;
    const QString t = c.texto(&ok);
    QVERIFY2(ok, qPrintable(Err().descripcion));
    // the rows are summed, never printed
    for (const char* cod : {"A1", "A2", "A3", "B1"})
        QVERIFY2(!t.contains(QLatin1String(cod)), qPrintable(t));
    // The lines are compared as one block, so a detail row, an inner heading or an extra total
    // between them would break the match.
    QVERIFY2(t.contains(QLatin1String("\nGrupo A\nClase X | 3\nClase Y | 4\nTotal Grupo A | 7\n")), qPrintable(t));
    QVERIFY2(t.contains(QLatin1String("\nGrupo B\nClase X | 10\nTotal Grupo B | 10\n")), qPrintable(t));
    QVERIFY(t.contains(QLatin1String("\nTOTAL GENERAL | 17\n")));
    QVERIFY(!t.contains(QLatin1String("Total Clase")));
}

// A join condition may compare a field with a constant, which travels bound.
void TestMaquetaReporte::unionConConstante()
{
    QString e;
    const auto d = DefinicionReporte::desdeTexto(
        QStringLiteral("[datos]\ntabla = k\nunir = izquierda m mo : k.ips = mo.ips, k.sector = 'O', mo.n = 5\n"
                       "[columnas]\ncolumna = Mín | 5 | derecha | mo.minimo\n"),
        QStringLiteral("rpConstante.rpt"), &e);
    QVERIFY2(d.has_value(), qPrintable(e));
    // Of the three conditions, just the one between two fields counts as an equality. The other
    // two go to the constants in the order written, whichever side of the join their field belongs
    // to; the quotes of 'O' are dropped and the number 5 is kept as text.
    QCOMPARE(d->uniones[0].igualdades.size(), 1);
    const QList<QPair<QString, QString>> constantes{{QStringLiteral("k.sector"), QStringLiteral("O")},
                                                    {QStringLiteral("mo.n"), QStringLiteral("5")}};
    QCOMPARE(d->uniones[0].constantes, constantes);
}

// Lays the report out twice, once as pages in memory and once as a PDF, and looks for each text of
// a page on the PDF page of the same number. Texts that begin with "Fecha" are passed over,
// because the two layouts come from separate calls.
void TestMaquetaReporte::pdfConLoMismoQueElTexto()
{
    fuente_.filas = filasNumeradas(90);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    c.fijarFormula(3, QStringLiteral("PAIS = 'COLOMBIA'"));
    const QList<PaginaReporte> paginas = c.paginas();
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("listado.pdf"));
    QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
    const QList<PaginaPdf> pdf = leerPdf(ruta);
    QCOMPARE(pdf.size(), paginas.size());
    for (int i = 0; i < pdf.size(); ++i) {
        QCOMPARE(pdf[i].tamano, QSizeF(612, 792));
        const QString todo = pdf[i].todo();
        for (const ElementoPagina& e : paginas[i].elementos)
            if (e.tipo == ElementoPagina::Tipo::Texto && !e.texto.startsWith(QLatin1String("Fecha")))
                QVERIFY2(pdf[i].textos.contains(e.texto), qPrintable(e.texto + QStringLiteral(" no está en:\n") + todo));
    }
    QVERIFY(pdf[0].todo().contains(QStringLiteral("País: COLOMBIA")));
    QVERIFY(pdf.last().textos.contains(QStringLiteral("VAKELOR 2.7.5 (2014.03.06)")));

    // The paper can be changed between two outputs of one control, and the second replaces the
    // file of the first.
    c.fijarPapel(Papel::Oficio);
    QVERIFY(c.escribirPdf(ruta));
    QCOMPARE(leerPdf(ruta).value(0).tamano, QSizeF(612, 1008));
}

// A PDF that the disk cannot hold: the report fails with the system's reason, and
// the file of that name written before is still there, whole; nothing else is left.
void TestMaquetaReporte::pdfEnDiscoLleno()
{
    // Enough rows for the PDF to exceed the 4000 bytes allowed further down; a short report could
    // fit, and nothing would fail.
    fuente_.filas = filasNumeradas(400);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("listado.pdf"));
    QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
    const QByteArray anterior = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(anterior.startsWith("%PDF"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show
    // in the comparison at the end.
    const QStringList antes = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
    // Cleared so that the description checked below can only come from the write that fails.
    Err().limpiar();
    bool escrito = true;
    {
        // The limit lasts for this block alone; the files are read and compared after it. The next
        // line makes sure that it took effect, since without it the write would succeed for the
        // wrong reason.
        LimiteArchivo lleno(4000);
        QVERIFY(lleno.activo());
        escrito = c.escribirPdf(ruta);
    }
    QVERIFY(!escrito);
    // Only the end of the description is compared, which leaves the report free to say first what
    // it was doing.
    QVERIFY2(Err().descripcion.endsWith(LimiteArchivo::razon()), qPrintable(Err().descripcion));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), anterior);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), antes);
}

// Printed on the program's printer when it is a PDF file: the file holds every page,
// on the report's paper; on a disk that fills, the print fails with the system's
// reason and the file printed before stays whole.
void TestMaquetaReporte::impresoraDeArchivoPdf()
{
    fuente_.filas = filasNumeradas(400);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    const int paginas = int(c.paginas().size());
    QVERIFY(paginas >= 2);
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("impresora.pdf"));
    // The printer is a setting of the whole program and not of this control, so it would also
    // reach the tests that run later.
    fijarImpresoraPrograma(ruta);
    // The failing QVERIFY and QCOMPARE macros return from the function at once, so the printer is
    // reset in a destructor, which runs on those paths too.
    struct Devolver {
        ~Devolver() { fijarImpresoraPrograma(QString()); }
    } devolver;
    DialogosGuionados dialogos;
    // The answer has to be ready before imprimir() is called, because the print dialog is answered
    // from this script; a new one is given before the second print.
    dialogos.responderImpresion(true);
    QVERIFY2(c.imprimir(nullptr), qPrintable(Err().descripcion));
    const QList<PaginaPdf> pdf = leerPdf(ruta);
    QCOMPARE(pdf.size(), paginas);
    QCOMPARE(pdf[0].tamano, QSizeF(612, 792));
    QVERIFY(pdf[0].todo().contains(QStringLiteral("LISTADO DE PRUEBA")));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray anterior = f.readAll();
    // Closed so that the same object can open the file again after the failed print and read it
    // from its start.
    f.close();
    const QStringList antes = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);

    Err().limpiar();
    dialogos.responderImpresion(true);
    bool impreso = true;
    {
        LimiteArchivo lleno(4000);
        QVERIFY(lleno.activo());
        impreso = c.imprimir(nullptr);
    }
    QVERIFY(!impreso);
    QVERIFY2(Err().descripcion.endsWith(LimiteArchivo::razon()), qPrintable(Err().descripcion));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), anterior);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), antes);
}

// Shows that rows are laid out as they arrive. The hook of the source notes the rows already
// taken, and the page callback copies that number when the first page is written; were all rows
// gathered first, it would be close to 3000 and not below 100.
void TestMaquetaReporte::primeraPaginaAntesDeLaUltimaFila()
{
    const int n = 3000;
    fuente_.filas = filasNumeradas(n);
    // Stays at -1 if no page is ever reported, which the first check below tells apart from a real
    // count.
    int filaAlPrimerPaginado = -1;
    int filasEntregadas = 0;
    fuente_.trasEntregar = [&](int i) { filasEntregadas = i; };
    QList<int> paginasEscritas;
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("largo.pdf"));
    QVERIFY(c.escribirPdf(ruta, [&](int pagina) {
        if (paginasEscritas.isEmpty())
            filaAlPrimerPaginado = filasEntregadas;
        paginasEscritas.append(pagina);
    }));
    // The first page was on paper while the source still had most rows to give.
    QVERIFY(filaAlPrimerPaginado > 0);
    QVERIFY2(filaAlPrimerPaginado < 100, qPrintable(QString::number(filaAlPrimerPaginado)));
    // The callback receives page numbers from 1 without gaps or repeats, and the file must then
    // hold as many pages as were announced.
    for (int i = 0; i < paginasEscritas.size(); ++i)
        QCOMPARE(paginasEscritas[i], i + 1);
    QCOMPARE(leerPdf(ruta).size(), paginasEscritas.size());
}

void TestMaquetaReporte::vistaPrevia()
{
    MensajesGuionados mensajes;
    DialogosGuionados dialogos;
    fuente_.filas = filasNumeradas(200);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    // Controls decides whether the window's bar shows, and the window state 2 opens it maximized;
    // both are set before the preview is asked for.
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    const int esperadas = int(c.paginas().size());
    QVERIFY(esperadas >= 2);

    QVERIFY(c.ejecutar(ControlReporte::kAccionVistaPrevia));
    // The window deletes itself when closed. A QPointer turns null at that moment, where a plain
    // pointer would be left pointing at freed memory.
    QPointer<VentanaReporte> v = c.ventana();
    QVERIFY(v);
    QVERIFY(v->isVisible());
    QVERIFY(v->isMaximized());
    QVERIFY(v->barra()->isVisible());
    // Has the preview draw its pages now, so that pageCount() reflects this report when it is read
    // on the next line.
    v->vista()->updatePreview();
    QCOMPARE(v->vista()->pageCount(), esperadas);
    QCOMPARE(v->impresoraVista()->pageLayout().pageSize().id(), QPageSize::Letter);

    // Saving as PDF from the window writes the same pages, in the file the dialog
    // answered: the dialog makes the name, the window renames nothing after it.
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("vista"));
    dialogos.responderRuta(ruta);
    QVERIFY(v->guardarPdf());
    QCOMPARE(leerPdf(ruta).size(), esperadas);
    QVERIFY(!QFile::exists(ruta + QStringLiteral(".pdf")));
    // Printing asks for the printer; a cancelled dialog prints nothing.
    dialogos.responderImpresion(false);
    QVERIFY(!v->imprimir());
    // No dialog may have opened without an answer prepared for it, so the save and the print asked
    // exactly what was expected.
    QVERIFY(dialogos.sinRespuesta().isEmpty());
    v->close();
    // The deletion comes through the event loop, so the test has to wait for it and cannot look
    // right after close().
    QTRY_VERIFY(v.isNull());  // deleted on close

    // Legal paper gives the preview another page size.
    c.fijarPapel(Papel::Oficio);
    c.fijarPropiedad(ControlReporte::kPropiedadControles, false);
    VentanaReporte* v2 = c.vistaPrevia();
    QVERIFY(v2);
    // The program's Oficio is Qt's Legal. With more rows to a page, the same 200 rows need fewer
    // pages than the letter preview had.
    QCOMPARE(v2->impresoraVista()->pageLayout().pageSize().id(), QPageSize::Legal);
    QVERIFY(!v2->barra()->isVisible());
    v2->vista()->updatePreview();
    QVERIFY(v2->vista()->pageCount() < esperadas);
    const QRectF carta = QPageSize(QPageSize::Letter).rect(QPageSize::Point);
    QVERIFY(v2->impresoraVista()->pageLayout().fullRect(QPageLayout::Point).height() > carta.height());
    v2->close();
    QVERIFY(mensajes.vistos().isEmpty());
}

void TestMaquetaReporte::paginaMostrada_data()
{
    // Each step: a way of moving and the page it must show, by number (0 the last
    // page, -1 the one before it) or, for the scrolling ways whose step the view
    // decides, by direction ('+' further on, '-' back). The zoom keeps the page.
    QTest::addColumn<QStringList>("pasos");
    // Expected pages are parted by blanks, one for each step. With 8 pages in all, "0 -1" means
    // page 8 and then page 7, so the rows hold whatever the total is.
    QTest::addColumn<QString>("esperadas");
    QTest::newRow("Siguiente") << QStringList{"accSiguiente", "accSiguiente"} << "2 3";
    QTest::newRow("Última y Anterior") << QStringList{"accUltima", "accAnterior"} << "0 -1";
    QTest::newRow("Primera desde la última") << QStringList{"accUltima", "accPrimera"} << "0 1";
    // Moving past either end keeps the page, and the label must agree; the following row does the
    // same at the first page.
    QTest::newRow("Siguiente en la última") << QStringList{"accUltima", "accSiguiente"} << "0 0";
    QTest::newRow("Anterior en la primera") << QStringList{"accAnterior", "accSiguiente"} << "1 2";
    QTest::newRow("teclas de página") << QStringList{"AvPag", "AvPag", "RePag"} << "+ + -";
    // A click on a button comes before each key, which would go astray if the button had taken the
    // keyboard from the page view.
    QTest::newRow("teclas tras un botón") << QStringList{"accUltima", "RePag", "accPrimera", "AvPag"} << "0 - 1 +";
    QTest::newRow("rueda") << QStringList{"ruedaAbajo", "ruedaArriba"} << "+ -";
    QTest::newRow("barra de desplazamiento") << QStringList{"barraAlFinal", "accAnterior", "barraAlInicio"} << "0 -1 1";
    QTest::newRow("zoom") << QStringList{"accAcercar", "accSiguiente", "accAncho", "accAlejar", "accUltima"}
                          << "1 2 2 2 0";
}

// The page label of the preview follows the page shown, whichever way the user
// moves: the buttons, the keys and the wheel of the page view, its scroll bar.
void TestMaquetaReporte::paginaMostrada()
{
    QFETCH(QStringList, pasos);
    QFETCH(QString, esperadas);
    MensajesGuionados mensajes;
    // Enough rows for at least four pages, checked below, so that the second, the third and the
    // one before the last are different pages.
    fuente_.filas = filasNumeradas(300);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    QPointer<VentanaReporte> v = c.vistaPrevia();
    QVERIFY(v);
    // A fixed size keeps the distance that a key or a wheel notch scrolls from depending on the
    // size the window would open with.
    v->resize(900, 700);
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    QPrintPreviewWidget* vista = v->vista();
    const int total = vista->pageCount();
    QVERIFY2(total >= 4, qPrintable(QString::number(total)));
    // QPrintPreviewWidget shows its pages in a graphics view of its own and has no accessor for
    // it, so it is found by type. That view is what receives the keys and the wheel.
    auto* vistaPaginas = vista->findChild<QGraphicsView*>();
    QVERIFY(vistaPaginas);
    // the page view holds the keyboard as the window opens: the buttons take no focus
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(vistaPaginas));
    auto* etiqueta = v->findChild<QLabel*>(QStringLiteral("lblPagina"));
    QVERIFY(etiqueta);
    auto dice = [&](int pagina) { return QStringLiteral("Página %1 de %2").arg(pagina).arg(total); };
    QTRY_COMPARE(etiqueta->text().trimmed(), dice(1));

    // Sends one wheel event to the middle of the viewport. In Qt's units 120 is one notch of a
    // common mouse; a negative value moves on through the pages and a positive one moves back.
    auto rueda = [&](int delta) {
        QWidget* vp = vistaPaginas->viewport();
        const QPointF en(vp->width() / 2.0, vp->height() / 2.0);
        QWheelEvent e(en, vp->mapToGlobal(en), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    };
    const QStringList esperado = esperadas.split(QLatin1Char(' '));
    QCOMPARE(esperado.size(), pasos.size());
    // The preview opens on page 1, as the label has just shown; after that this holds the page of
    // the previous step, against which '+' and '-' are judged.
    int antes = 1;
    for (int i = 0; i < pasos.size(); ++i) {
        const QString& paso = pasos[i];
        if (paso.startsWith(QLatin1String("acc"))) {
            auto* a = v->findChild<QAction*>(paso);
            QVERIFY2(a, qPrintable(paso));
            // The button itself is clicked, where triggering the action would skip what a real
            // click does to the focus and would pass even with the button hidden.
            QWidget* boton = v->barra()->widgetForAction(a);
            QVERIFY(boton && boton->isVisible());
            QTest::mouseClick(boton, Qt::LeftButton);
        } else if (paso == QLatin1String("AvPag") || paso == QLatin1String("RePag")) {
            // The key goes to whichever widget has the focus, as a person's would. Sent straight
            // to the page view, it would hide a button that keeps the keyboard.
            QTest::keyClick(QApplication::focusWidget(), paso == QLatin1String("AvPag") ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else if (paso.startsWith(QLatin1String("rueda"))) {
            // notch by notch until the view shows another page
            const int delta = paso == QLatin1String("ruedaAbajo") ? -120 : 120;
            // Stops at the first change of page; the bound of 100 notches ends the loop when the
            // view does not move, and the check below then fails with the page it stayed on.
            for (int n = 0; n < 100 && vista->currentPage() == antes; ++n)
                rueda(delta);
        } else {
            QScrollBar* barra = vistaPaginas->verticalScrollBar();
            barra->setValue(paso == QLatin1String("barraAlFinal") ? barra->maximum() : barra->minimum());
        }
        // Lets pending events run, so that the current page and the label are read after the view
        // has settled.
        QCoreApplication::processEvents();
        const int ahora = vista->currentPage();
        const QString& e = esperado[i];
        const QString donde = QStringLiteral("%1 (paso %2): página %3").arg(paso).arg(i + 1).arg(ahora);
        if (e == QLatin1String("+"))
            QVERIFY2(ahora > antes, qPrintable(donde));
        else if (e == QLatin1String("-"))
            QVERIFY2(ahora < antes, qPrintable(donde));
        else
            QVERIFY2(ahora == (e.toInt() > 0 ? e.toInt() : total + e.toInt()), qPrintable(donde));
        // Checked after every step and not just at the end, since a label can be right again later
        // after having missed one way of moving.
        QVERIFY2(etiqueta->text().trimmed() == dice(ahora), qPrintable(donde + QStringLiteral(", dice ") + etiqueta->text()));
        antes = ahora;
    }
    v->close();
    QTRY_VERIFY(v.isNull());
    QVERIFY(mensajes.vistos().isEmpty());
}

void TestMaquetaReporte::teclasDeLaBarra_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("dialogo");  // empty: the window closes
    QTest::newRow("Alt+I imprime") << int(Qt::Key_I) << "impresion";
    QTest::newRow("Alt+G guarda") << int(Qt::Key_G) << "Guardar reporte como PDF";
    QTest::newRow("Alt+C cierra") << int(Qt::Key_C) << "";
}

// The buttons whose captions underline a letter answer Alt and that letter, from
// the page view that holds the keyboard.
void TestMaquetaReporte::teclasDeLaBarra()
{
    QFETCH(int, tecla);
    QFETCH(QString, dialogo);
    MensajesGuionados mensajes;
    DialogosGuionados dialogos;
    // Both dialogs are answered with a cancel beforehand, whichever key is tried: the test looks
    // at which dialog opened, and nothing is printed or saved.
    dialogos.responderImpresion(false);
    dialogos.responderRuta(QString());
    fuente_.filas = filasNumeradas(20);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    QPointer<VentanaReporte> v = c.vistaPrevia();
    QVERIFY(v);
    QApplication::setActiveWindow(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    // The key starts from the focused widget of the preview, so it has to find its way from there
    // to the button in the bar.
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco && foco->window() == v);
    QTest::keyClick(foco, Qt::Key(tecla), Qt::AltModifier);
    if (dialogo.isEmpty()) {
        QTRY_VERIFY(v.isNull());
        QVERIFY2(dialogos.titulosVistos().isEmpty(), qPrintable(dialogos.titulosVistos().join(QLatin1Char('/'))));
    } else {
        // The list of titles must hold this one and no other, which also shows that one key press
        // did not open the dialog twice.
        QTRY_COMPARE(dialogos.titulosVistos(), QStringList{dialogo});
        QVERIFY(v && v->isVisible());
        for (const auto& [accion, texto] : {std::pair{"accImprimir", "&Imprimir"}, std::pair{"accGuardarPdf", "&Guardar PDF"},
                                            std::pair{"accCerrar", "&Cerrar"}}) {
            auto* boton = qobject_cast<QAbstractButton*>(
                v->barra()->widgetForAction(v->findChild<QAction*>(QString::fromLatin1(accion))));
            QVERIFY(boton);
            QCOMPARE(boton->text(), QString::fromUtf8(texto));  // the letter shown underlined
        }
        v->close();
    }
    QVERIFY(mensajes.vistos().isEmpty());
}

// "Guardar PDF" in the window, at the real dialog: a name typed with another kind's
// ending ("datos.csv") is saved as a PDF ending in ".pdf", the question before
// replacing names that file, and it is the file written; the file of the typed name
// itself is left alone.
void TestMaquetaReporte::guardarPdfEnElArchivoPreguntado()
{
    // Both files exist beforehand: the one whose name is typed and the one that the save really
    // writes. The question, the file replaced and the file left alone can so be told apart.
    MensajesGuionados mensajes;
    fuente_.filas = filasNumeradas(80);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    const int esperadas = int(c.paginas().size());
    QVERIFY(esperadas >= 1);
    QTemporaryDir carpeta;
    const QDir d(carpeta.path());
    const auto crear = [&](const QString& nombre, const QByteArray& contenido) {
        QFile f(d.filePath(nombre));
        return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
    };
    QVERIFY(crear(QStringLiteral("datos.csv"), "1;2\n"));
    QVERIFY(crear(QStringLiteral("datos.csv.pdf"), "anterior"));
    recordarCarpetaDialogo(d.filePath(QStringLiteral("datos.csv")));  // where the dialog starts

    QPointer<VentanaReporte> v = c.vistaPrevia();
    QVERIFY(v);
    QVERIFY(QTest::qWaitForWindowExposed(v));
    auto* guardar = v->findChild<QAction*>(QStringLiteral("accGuardarPdf"));
    QVERIFY(guardar);
    // All four actions are queued before the trigger, because the dialog and its question are
    // answered while trigger() is still running; the checks after it see the finished result.
    UsuarioDialogos usuario;
    usuario.escribir(QStringLiteral("datos.csv"));
    usuario.responder(QMessageBox::No);  // the dialog stays open: nothing written yet
    usuario.escribir(QStringLiteral("datos.csv"));
    usuario.responder(QMessageBox::Yes);
    guardar->trigger();
    const QString pregunta =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("datos.csv.pdf"));
    // Answering No and typing the name again brings the same question a second time, and both
    // times it names the file with the added ending.
    QCOMPARE(usuario.preguntas, QStringList({pregunta, pregunta}));
    QVERIFY(!usuario.cancelado);
    QCOMPARE(usuario.pendientes(), 0);
    QCOMPARE(leerPdf(d.filePath(QStringLiteral("datos.csv.pdf"))).size(), esperadas);
    QFile csv(d.filePath(QStringLiteral("datos.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll(), QByteArray("1;2\n"));
    // The folder holds the same two names as before, so the save left neither a temporary file nor
    // a third variant of the name.
    QCOMPARE(d.entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("datos.csv"), QStringLiteral("datos.csv.pdf")}));
    QVERIFY(mensajes.vistos().isEmpty());
    v->close();
    QTRY_VERIFY(v.isNull());
}

// "Guardar PDF" on a disk that fills, at the real dialog and the real box, in a
// report window opened maximized over the task window that asked for it (modal, as
// the program shows its task windows): the box that says why belongs to the report
// window, so that once it is answered (Enter) the window manager gives the
// activation back to the report window, which stays maximized. A box of no window is
// the whole program's: answering it left the window manager to choose a window to
// bring in front, and it chose the task window. The test platform has no window
// manager to hand the activation back, so what is checked is whose box it was.
void TestMaquetaReporte::guardarPdfEnDiscoLlenoSigueAlFrente()
{
    fuente_.filas = filasNumeradas(400);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    QDialog tarea;
    tarea.setWindowTitle(QStringLiteral("Tarea"));
    tarea.setWindowModality(Qt::ApplicationModal);
    tarea.show();
    QVERIFY(QTest::qWaitForWindowActive(&tarea));
    // The task window is passed as the one that asks for the report; it is modal for the
    // application, and the preview still has to become the active window over it.
    QVERIFY(c.ejecutar(ControlReporte::kAccionVistaPrevia, &tarea));
    QPointer<VentanaReporte> v = c.ventana();
    QVERIFY(v);
    QVERIFY(QTest::qWaitForWindowActive(v));
    QVERIFY(v->isMaximized());
    auto* guardar = v->findChild<QAction*>(QStringLiteral("accGuardarPdf"));
    QVERIFY(guardar);
    QTemporaryDir carpeta;
    recordarCarpetaDialogo(QDir(carpeta.path()).filePath(QStringLiteral("listado.pdf")));

    UsuarioDialogos usuario;
    usuario.escribir(QStringLiteral("listado"));
    // This key press answers the box with the reason, not the file dialog, whose name was given by
    // the step before.
    usuario.pulsar(Qt::Key_Return);
    {
        LimiteArchivo lleno(4000);
        QVERIFY(lleno.activo());
        guardar->trigger();
    }
    QVERIFY(!usuario.cancelado);
    QCOMPARE(usuario.pendientes(), 0);
    // The folder starts empty, so there is no question about replacing a file: the one text seen
    // is that of the failure.
    QCOMPARE(usuario.preguntas.size(), 1);
    QVERIFY2(usuario.preguntas[0].endsWith(LimiteArchivo::razon()), qPrintable(usuario.preguntas[0]));
    QCOMPARE(usuario.botones, QStringList{QStringLiteral("Aceptar")});
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(v);
    // The owner noted while the box was open must be the preview's native window; a box owned by
    // the task window or by none gives another value here.
    QCOMPARE(usuario.duenos.value(0).data(), v->windowHandle());
    QVERIFY(v->isVisible());
    QVERIFY(v->isMaximized());

    // The same window saves once the disk has room, with no box.
    UsuarioDialogos otro;
    otro.escribir(QStringLiteral("listado"));
    // Triggered again outside the limit: the failed attempt must leave the window and its report
    // able to save in full, under the name that was refused before.
    guardar->trigger();
    QVERIFY(!otro.cancelado);
    QCOMPARE(otro.pendientes(), 0);
    QVERIFY(otro.preguntas.isEmpty());
    QCOMPARE(leerPdf(QDir(carpeta.path()).filePath(QStringLiteral("listado.pdf"))).size(), int(c.paginas().size()));
    v->close();
    QTRY_VERIFY(v.isNull());
}

// A report without rows is not a failure: ejecutar() answers true, sinDatos() says why no window
// came, and the person gets one message. Writing a PDF behaves alike, with true, no file and a
// second message, so a caller cannot take true to mean that the file exists.
void TestMaquetaReporte::sinDatos()
{
    MensajesGuionados mensajes;
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    QVERIFY(c.ejecutar());
    QVERIFY(c.sinDatos());
    QVERIFY(!c.ventana());
    QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existen registros con los criterios seleccionados")});
    QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("vacio.pdf"));
    QVERIFY(c.escribirPdf(ruta));
    QVERIFY(!QFile::exists(ruta));  // nothing is written
    QCOMPARE(mensajes.vistos().size(), 2);
}

void TestMaquetaReporte::archivoQueNoExiste()
{
    MensajesGuionados mensajes;
    fuente_.filas = filasNumeradas(3);
    ControlReporte c;
    preparar(c, QStringLiteral("rpNoExiste.rpt"));
    // Here the answer is false and the reason stays in the error object. No message is shown, or
    // the person would see it twice once the caller reports it.
    QVERIFY(!c.ejecutar());
    QVERIFY(Err().hay());
    QVERIFY2(Err().descripcion.contains(QLatin1String("rpNoExiste.rpt")), qPrintable(Err().descripcion));
    QVERIFY(!c.ventana());
    QVERIFY(mensajes.vistos().isEmpty());  // the caller reports the error

    // A broken definition is a failure too, naming the file and the line.
    escribir(QStringLiteral("rpRoto.rpt"), "[datos]\ntabla = t\n[columnas]\ncolumna = A | x | izquierda | t.a\n");
    // The same control is pointed at another report after its failure. The column with the bad
    // width is the fourth line of the text.
    preparar(c, QStringLiteral("rpRoto.rpt"));
    QVERIFY(!c.ejecutar());
    QVERIFY2(Err().descripcion.contains(QStringLiteral("rpRoto.rpt, línea 4")), qPrintable(Err().descripcion));
}

// A definition file changed between two requests is read as it now is: the same
// size and the same path (the title changed by one letter), then broken.
void TestMaquetaReporte::definicionReescrita()
{
    // A definition kept from the first request would show the old title. The new one has the same
    // length and path, so neither of those is enough to notice the change. The third text cannot
    // be read, and the control must then fail and not fall back on the version that worked.
    fuente_.filas = filasNumeradas(2);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    bool ok = false;
    QVERIFY(c.texto(&ok).contains(QLatin1String("LISTADO DE PRUEBA")));
    QVERIFY(ok);
    QByteArray otra(kListado);
    otra.replace("LISTADO DE PRUEBA", "LISTADO DE PRUEBO");
    escribir(QStringLiteral("rpListado.rpt"), otra.constData());
    const QString t = c.texto(&ok);
    QVERIFY(ok);
    QVERIFY2(t.contains(QLatin1String("LISTADO DE PRUEBO")) && !t.contains(QLatin1String("LISTADO DE PRUEBA")),
             qPrintable(t));
    escribir(QStringLiteral("rpListado.rpt"), "[datos]\ntabla = t\n[columnas]\ncolumna = A | x | izquierda | t.a\n");
    c.texto(&ok);
    QVERIFY(!ok);
    QVERIFY2(Err().descripcion.contains(QStringLiteral("rpListado.rpt, línea 4")), qPrintable(Err().descripcion));
}

void TestMaquetaReporte::seleccionNoValida()
{
    fuente_.filas = filasNumeradas(3);
    ControlReporte c;
    preparar(c, QStringLiteral("rpListado.rpt"));
    // The value compared with a numeric field is not a number. The source in memory never looks at
    // the selection, so the refusal has to come from the engine and not from the rows.
    c.seleccion().agregar(igual(campo("tblPrueba", "intValor"), numero(QStringLiteral("tres"))));
    // Starts as true, so the false checked below must have been set by the call.
    bool ok = true;
    c.texto(&ok);
    QVERIFY(!ok);
    QCOMPARE(Err().clase, ClaseError::Sintaxis);
}

void TestMaquetaReporte::grafico()
{
    for (int d = 1; d <= 10; ++d)
        fuente_.filas.append({{"tblLecturas.strDia", QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'))},
                              {"tblLecturas.dblTemp", d == 5 ? QVariant() : QVariant(2.5 + d * 0.5)}});
    ControlReporte c;
    preparar(c, QStringLiteral("rpGrafico.rpt"));
    c.fijarFormula(1, QStringLiteral("MINIMO = 2"));
    const QList<PaginaReporte> paginas = c.paginas();
    QCOMPARE(paginas.size(), 1);
    int polilineas = 0, referencias = 0;
    for (const ElementoPagina& e : paginas[0].elementos) {
        if (e.tipo == ElementoPagina::Tipo::Polilinea) {
            ++polilineas;
            // Ten days less the empty one. There is also a single polyline, so the line goes on
            // from day 4 to day 6; a null drawn as zero would give ten points.
            QCOMPARE(e.puntos.size(), 9);  // the missing reading is left out
        }
        // The reference lines are recognised by their dark red, which sets them apart from other
        // straight lines of the page such as those of the axes.
        if (e.tipo == ElementoPagina::Tipo::Linea && e.color == QColor(192, 0, 0))
            ++referencias;
    }
    QCOMPARE(polilineas, 1);
    QCOMPARE(referencias, 2);
    const QString t = textoDePaginas(paginas);
    QVERIFY(t.contains(QStringLiteral("Mínimo")));
    QVERIFY(t.contains(QLatin1String("Temperatura")));
}

// A catalogue value longer than its column goes on more lines, the row grows with
// it, and the PDF holds every character: nothing is cut short with "…".
void TestMaquetaReporte::valoresLargosImpresosEnteros_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    // The other fields that the same report reads, so that the long value is the one thing that
    // changes between the two rows printed.
    QTest::addColumn<QVariantMap>("resto");
    const QString vacuna = QStringLiteral("VACUNA ANTIPOLIOMIELITICA INACTIVADA TRIVALENTES");
    const QString jeringa = QStringLiteral("JERINGA AUTODESTRUCTIBLE 0.5 ML");
    QTest::newRow("vacuna de 48 caracteres")
        << "rpvacunas.rpt" << "tblVacunas.strNomVacuna" << vacuna
        << QVariantMap{{"tblVacunas.strCodVacuna", "VIP"}, {"tblInsumos.strNomInsumo", jeringa}};
    QTest::newRow("jeringa de 31 caracteres en el catálogo de vacunas")
        << "rpvacunas.rpt" << "tblInsumos.strNomInsumo" << jeringa
        << QVariantMap{{"tblVacunas.strCodVacuna", "VIP"}, {"tblVacunas.strNomVacuna", vacuna}};
    QTest::newRow("jeringa de 31 caracteres por biológico")
        << "rpjerxbiol.rpt" << "tblInsumos.strNomInsumo" << jeringa
        << QVariantMap{{"tblJeringasXBiol.strCodInsumo", "J05"}, {"tblJeringasXBiol.strCodBiol", "B1"},
                       {"tblBiologicos.strNomBiol", "BIOLOGICO"}};
    // A word with no blank in it cannot be wrapped between words, so it has to be broken inside.
    QTest::newRow("palabra más ancha que la columna")
        << "rpjerxbiol.rpt" << "tblJeringasXBiol.strCodInsumo" << "JER0000000000000000000000000001"
        << QVariantMap{{"tblInsumos.strNomInsumo", jeringa}, {"tblJeringasXBiol.strCodBiol", "B1"},
                       {"tblBiologicos.strNomBiol", "BIOLOGICO"}};
}

void TestMaquetaReporte::valoresLargosImpresosEnteros()
{
    QFETCH(QString, archivo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QVariantMap, resto);
    // Guards the data: the row names promise 48 or 31 characters, and a value shortened by mistake
    // might fit its column and prove nothing.
    QVERIFY(valor.size() == 48 || valor.size() == 31);
    QVariantMap larga = resto;
    larga.insert(campo, valor);
    // A second row with a short value follows the long one, to show that it is pushed down by as
    // many lines as the first needs.
    QVariantMap siguiente = resto;
    siguiente.insert(campo, QStringLiteral("CORTO"));
    fuente_.filas = {larga, siguiente};
    ControlReporte c;
    preparar(c, archivo);
    // Set after preparar(), which points the control at the run's own folder; these cases are
    // about the shipped reports.
    c.fijarCarpeta(DefinicionReporte::carpetaPorOmision());
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("largo.pdf"));
    QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
    const QList<PaginaPdf> pdf = leerPdf(ruta);
    QCOMPARE(pdf.size(), 1);
    // Wrapping puts line breaks where the value had blanks or had none, so both sides are compared
    // with all white space removed.
    const auto sinBlancos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    QVERIFY2(sinBlancos(pdf[0].todo()).contains(sinBlancos(valor)), qPrintable(pdf[0].todo()));
    QVERIFY2(!pdf[0].todo().contains(QChar(0x2026)), qPrintable(pdf[0].todo()));
    // Each piece is a whole line of the value and the row below starts under its last line.
    const QList<PaginaReporte> paginas = c.paginas();
    QCOMPARE(paginas.size(), 1);
    double abajoLargo = 0, arribaSiguiente = 1e9;
    QString unido;
    for (const ElementoPagina& e : paginas[0].elementos) {
        if (e.tipo != ElementoPagina::Tipo::Texto)
            continue;
        // A piece of the wrapped value is known by being part of it. Single characters are
        // skipped, as one could match by chance.
        if (valor.contains(e.texto) && e.texto.size() > 1) {
            unido += e.texto;
            abajoLargo = std::max(abajoLargo, e.rect.top());
            // Each piece is measured in its own size and weight against the width of its
            // rectangle, so a line that runs over the next column is caught even though its text
            // is complete.
            QVERIFY2(anchoTexto(e.texto, e.letra, e.negrita) <= e.rect.width(), qPrintable(e.texto));
        }
        if (e.texto == QLatin1String("CORTO"))
            arribaSiguiente = e.rect.top();
    }
    // Joined in the order of the page, the pieces must give the value again, with nothing missing,
    // repeated or out of place.
    QCOMPARE(sinBlancos(unido), sinBlancos(valor));
    QVERIFY(arribaSiguiente > abajoLargo);
}

// Every shipped report with totals prints the captions of its total lines whole on
// paper ("TOTAL GENERAL", "Total …"), also where the first column without a total
// is narrow, as the group code of the completed schedules' summary (report 47).
void TestMaquetaReporte::etiquetasDeTotalesEnteras_data()
{
    QTest::addColumn<QString>("archivo");
    const QDir carpeta(DefinicionReporte::carpetaPorOmision());
    // Named beforehand and not left to the search, so that its absence makes its own row fail when
    // it is loaded, where a search would pass it over in silence.
    QStringList archivos{QStringLiteral("rpResumenxEsq.rpt")};
    for (const QString& a : carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QFile f(carpeta.filePath(a));
        // The line break in the searched text means that the section must start a line. A file
        // already in the list is skipped, which keeps its name from appearing twice among the
        // rows.
        if (!archivos.contains(a) && f.open(QIODevice::ReadOnly) && f.readAll().contains("\n[totales]"))
            archivos.append(a);
    }
    for (const QString& a : std::as_const(archivos))
        QTest::newRow(qPrintable(a)) << a;
}

void TestMaquetaReporte::etiquetasDeTotalesEnteras()
{
    QFETCH(QString, archivo);
    QString error;
    const auto def = DefinicionReporte::cargar(QDir(DefinicionReporte::carpetaPorOmision()).filePath(archivo), &error);
    QVERIFY2(def.has_value(), qPrintable(error));
    QVERIFY(!def->totales.isEmpty());
    // One row: names as long as a place's, figures of one digit. A name longer than
    // its column goes on more lines; a caption is never cut.
    QVariantMap f;
    // The kind of value follows from the column's name: for "tblInsumos.strNomInsumo" the part
    // after the last dot begins with "str" and gets the long text; any other field gets the number
    // 1, which can be added up.
    for (const QString& campo : def->camposLeidos())
        f.insert(campo, campo.section(QLatin1Char('.'), -1).startsWith(QLatin1String("str"), Qt::CaseInsensitive)
                            ? QVariant(QStringLiteral("SAN JOSE DE LA MONTAÑA"))
                            : QVariant(1));
    fuente_.filas = {f};
    ControlReporte c;
    // The control is set up by hand because the definition comes from the shipped folder; no
    // version formula is given.
    c.fijarCarpeta(DefinicionReporte::carpetaPorOmision());
    c.fijarFuente(&fuente_);
    c.fijarArchivo(QStringLiteral("C:\\VAKELOR\\Reportes_SQL\\") + archivo);
    const QString ruta = QDir(dir_->path()).filePath(QStringLiteral("totales.pdf"));
    QVERIFY2(c.escribirPdf(ruta), qPrintable(Err().descripcion));
    const QList<PaginaPdf> pdf = leerPdf(ruta);
    QVERIFY(!pdf.isEmpty());
    // The caption must be one text of the page by itself; split over two lines, it would not be
    // found in this list.
    QVERIFY2(pdf.last().textos.contains(QStringLiteral("TOTAL GENERAL")), qPrintable(pdf.last().todo()));
    // nothing cut short, whichever mark the font gives it
    for (const PaginaPdf& p : pdf)
        QVERIFY2(!p.todo().contains(QChar(0x2026)) && !p.todo().contains(QLatin1String("...")), qPrintable(p.todo()));
}

// The preview and its dialogs need a full QApplication, which this main creates before it runs the
// tests.
QTEST_MAIN(TestMaquetaReporte)
#include "tst_maqueta_reporte.moc"
