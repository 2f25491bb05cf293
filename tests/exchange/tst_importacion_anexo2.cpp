// The annex import without its window: the line reader, the loading of an
// institution file, the checks of the staged rows, the merges, the separation of
// users, the all-or-nothing run, the work tables and a seeded mutation run.
#include "BaseDatosPrueba.h"
#include "ChequeosAnexo2.h"
#include "Codificacion.h"
#include "FixturaAnexo2.h"
#include "Globales.h"
#include "ImportacionAnexo2.h"
#include "ModAnexo2.h"
#include "TablasTrabajo.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModImportacion;

namespace {

// A file that cannot be opened and an empty file both come back as empty bytes, so a missing
// golden file shows up later, as a list with no lines in it.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of the golden institution file, as text.
QStringList lineasOro()
{
    // The bytes are split before they are decoded, and a trailing CR is cut from each piece. The
    // empty piece that follows the last line end is dropped, so the result holds real lines and no
    // blank one at the end.
    QStringList r;
    for (const QByteArray& b : leer(QFINDTESTDATA("anexo2_ips.txt")).split('\n'))
        if (!b.isEmpty())
            r << desdeWindows1252(b.endsWith('\r') ? b.chopped(1) : b);
    return r;
}

// The fields of the first golden line, to build cases from.
QStringList base() { return lineasOro().first().split(u'\t'); }

// Only the document type (index 4) and number (index 5) change. Name, birth date, age, institution
// and codes stay those of the first golden line, which is why findings for an otherwise unchanged
// person show age 2, unit A and the same institution name.
QStringList persona(const QString& tipo, const QString& numero)
{
    QStringList c = base();
    c[4] = tipo;
    c[5] = numero;
    return c;
}

// True only when the file opened and the whole array was accepted. The file is closed when f goes
// out of scope, so the bytes are on disk before the import opens the same path. An existing file
// of that name is truncated, which lets data rows reuse a name.
bool escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds a file in the institution's format: tabs between fields, Windows-1252 bytes and CRLF
// after every line, the last included. An empty field list becomes a bare CRLF, which the import
// reads as a blank line.
QByteArray archivo(const QList<QStringList>& lineas)
{
    QByteArray b;
    for (const QStringList& l : lineas)
        b += aWindows1252(l.join(u'\t')) + "\r\n";
    return b;
}

// Runs the import in its two steps: the counting pass fills p.conteo, and the request that carries
// it then goes to ImportarAnexo2. The defaults are evaluated at each call, so gUsuario is the
// login of that moment. If the count fails, the function returns false and leaves resultado
// untouched.
bool importar(const QString& ruta, bool total = false, AccionAnexo2 accion = AccionAnexo2::Rechazar,
              ResultadoImportacionAnexo2* resultado = nullptr, Conexion& c = gConexion,
              const QString& usuario = gUsuario, const AvisosImportacion& avisos = {})
{
    PeticionImportacionAnexo2 p;
    p.ruta = ruta;
    p.total = total;
    p.accion = accion;
    if (!ContarArchivoAnexo2(ruta, p.conteo))
        return false;
    ResultadoImportacionAnexo2 r;
    const bool ok = ImportarAnexo2(p, r, avisos, c, usuario);
    // The result is handed over even when the import failed, so a caller has to look at the return
    // value before it relies on the counts.
    if (resultado)
        *resultado = r;
    return ok;
}

// Joins ten columns of each finding of one user into a text that can be compared whole. A document
// finding reads 123|message|2|A|||||0|institution: number, message, age, unit, four empty codes,
// ethnicity 0 and the institution name.
QStringList hallazgos(const QString& usuario = gUsuario)
{
    QStringList r;
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT NumDocVacunado, DescripcionError, EDAD, TIPOEDAD, CodDepto, CodMpio, CodRegimen, "
                            "CodAdmin, CodEtnia, NombreIps FROM AnexoTecnico_2_Err_import WHERE STRGUI = ?"),
             {usuario}))
        r << QStringList{f.texto(0), f.texto(1), f.texto(2), f.texto(3), f.texto(4), f.texto(5), f.texto(6),
                         f.texto(7), f.texto(8), f.texto(9)}
                 .join(u'|');
    return r;
}

// Reads the first value of the query as a number. The narrowing to int lets it be compared
// directly with plain int literals and with int(list.size()).
int contar(const QString& sql, const QVariantList& v = {}) { return int(gConexion.escalar(sql, v).toLongLong()); }

// Counts one user's staged rows for a document number. 0 means that the row was never staged or
// that a check removed it; the findings tell the two apart.
int staged(const QString& numero, const QString& usuario = gUsuario)
{
    return contar("SELECT COUNT(*) FROM AnexoTecnico_2_import WHERE NumDocVacunado = ? AND STRGUI = ?",
                  {numero, usuario});
}

// The column name is spliced into the statement because an identifier cannot be bound as a
// parameter; the number and the login are bound. Pass column names written in the tests or taken
// from the column lists.
QString col(const QString& columna, const QString& numero, const QString& usuario = gUsuario)
{
    return valor(QStringLiteral("SELECT ") + columna +
                     QStringLiteral(" FROM AnexoTecnico_2_import WHERE NumDocVacunado = ? AND STRGUI = ?"),
                 {numero, usuario});
}

const QString kVacias = QStringLiteral("||||0");  // CodDepto to CodEtnia of a document finding

}  // namespace

// Qt Test runs every private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot named before the suffix. The database helper and the directory belong to the object
// and are shared by all rows. Many tests count whole tables, so they depend on opening the engine
// with the staging and findings tables empty.
class TstImportacionAnexo2 : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;
    // Holds the files the tests write; the directory is removed together with this object.
    QTemporaryDir dir;

    // Builds a path in the temporary directory and creates nothing there.
    QString ruta(const char* nombre) const { return dir.filePath(QLatin1String(nombre)); }

private slots:
    // Qt Test calls this before each test function and before each data row. The global login is
    // set again each time because many checks name 'ANA' literally or take gUsuario as their
    // default.
    void init() { gUsuario = QStringLiteral("ANA"); }

    // ------------------------------------------------------------ the line reader

    void lector_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("razon");
        const QStringList b = base();
        // Returns the golden line with one field replaced, so a case differs from an accepted line
        // in a single place and the expected reason can come from nowhere else.
        const auto con = [&](int i, const QString& v) {
            QStringList c = b;
            c[i] = v;
            return c.join(u'\t');
        };
        // The states travel as int because a test data column needs a type known to Qt's meta-type
        // system; the test casts the reader's answer the same way.
        const int acepta = int(EstadoLinea::Aceptada), rechaza = int(EstadoLinea::Rechazada),
                  blanco = int(EstadoLinea::EnBlanco);
        // Commas do not separate fields here. The text has no tab, so it counts as one field.
        QTest::newRow("sin tabulador") << "1,05001,x" << rechaza << "Estructura incorrecta (campos: 1, se esperan 112)";
        // 112 fields is the minimum, and the next cases fix the boundary: 111 is rejected, 112 is
        // accepted, and 115 is accepted with the last three fields ignored.
        QTest::newRow("111 campos") << QStringList(b.mid(0, 111)).join(u'\t') << rechaza
                                    << "Estructura incorrecta (campos: 111, se esperan 112)";
        QTest::newRow("112 campos") << b.join(u'\t') << acepta << "";
        QTest::newRow("115 campos") << (b + QStringList{"a", "b", "c"}).join(u'\t') << acepta << "";
        // The width limit of the document number lies between this case and the next: 21
        // characters are rejected and 20 are accepted. The reason names the column, not the value.
        QTest::newRow("documento de 21") << con(5, QString(21, u'1')) << rechaza
                                         << "Estructura incorrecta (valor demasiado largo en NumDocVacunado)";
        QTest::newRow("documento de 20") << con(5, QString(20, u'1')) << acepta << "";
        QTest::newRow("NUL") << con(8, QStringLiteral("PE") + QChar(0) + QStringLiteral("Z")) << rechaza
                             << "Estructura incorrecta (carácter no válido en Apellido1Vacunado)";
        // A CR that ends a line is part of the line end, but one inside a field is a character the
        // reader refuses.
        QTest::newRow("CR en un campo") << con(27, QStringLiteral("CALLE\r1")) << rechaza
                                        << "Estructura incorrecta (carácter no válido en DirResidenciaVacunado)";
        // A numeric column may be blank but not hold text. A blank EDAD is accepted here and
        // checked further down to be staged as Null.
        QTest::newRow("EDAD abc") << con(110, "abc") << rechaza << "Estructura incorrecta (EDAD no es un número)";
        QTest::newRow("EDAD blanco") << con(110, " ") << acepta << "";
        QTest::newRow("EDAD 7") << con(110, "7") << acepta << "";
        QTest::newRow("Consecutivo x") << con(0, "x1") << rechaza
                                       << "Estructura incorrecta (Consecutivo no es un número)";
        // An empty line and a lone comma are skipped as blank. They are not rejected, so they
        // carry no reason.
        QTest::newRow("vacia") << "" << blanco << "";
        QTest::newRow("coma") << "," << blanco << "";
    }
    void lector()
    {
        QFETCH(QString, linea);
        QFETCH(int, estado);
        QFETCH(QString, razon);
        const LineaAnexo2 l = LeerLineaAnexo2(linea);
        QCOMPARE(int(l.estado), estado);
        QCOMPARE(l.razon, razon);
        // The fields are checked only for accepted lines: the first 112 pieces, in file order and
        // untrimmed. The staged values add the login as the 113th. EDAD (index 110) is Null when
        // its field is blank after trimming, and otherwise the number it holds.
        if (l.estado == EstadoLinea::Aceptada) {
            QCOMPARE(l.campos.size(), kCamposAnexo2);
            QCOMPARE(l.campos, linea.split(u'\t').mid(0, kCamposAnexo2));
            const QVariantList v = ValoresStaging(l, QStringLiteral("ANA"));
            QCOMPARE(v.size(), kCamposAnexo2 + 1);
            QCOMPARE(v.last().toString(), QStringLiteral("ANA"));
            const QString edad = l.campos[110].trimmed();
            QCOMPARE(v[110].isNull(), edad.isEmpty());
            if (!edad.isEmpty())
                QCOMPARE(v[110].toInt(), edad.toInt());
        }
    }

    // The bytes of a file: encodings, BOM, line ends, a last line without its end.
    void archivoBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lineas");
        // Byte D1 is Ñ in Windows-1252. Followed by the letter U it is not valid UTF-8, so the
        // file has to be read as Windows-1252.
        QTest::newRow("1252") << QByteArray("\xd1U\xd1OA\r\nB") << QStringList{"ÑUÑOA", "B"};
        // The bytes C3 91 are Ñ in UTF-8. The lines end in a bare LF, and the LF after B does not
        // start a third, empty line.
        QTest::newRow("utf8") << QByteArray("\xc3\x91U\xc3\x91OA\nB\n") << QStringList{"ÑUÑOA", "B"};
        // The byte order mark must not reach the first field. The empty line and the comma line
        // are still counted and returned here, since deciding that a line is blank belongs to
        // LeerLineaAnexo2.
        QTest::newRow("bom") << QByteArray("\xef\xbb\xbf\xc3\x91\r\n\r\n,\r\n") << QStringList{"Ñ", "", ","};
        QTest::newRow("sin fin") << QByteArray("A\tB\tC\tD") << QStringList{"A\tB\tC\tD"};
    }
    void archivoBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lineas);
        const QString r = ruta("bytes.txt");
        QVERIFY(escribir(r, bytes));
        ConteoAnexo2 conteo;
        // The counting pass comes first because it also finds the encoding, which the reader is
        // then given. Its count has to equal the number of lines the reader returns, blank ones
        // included.
        QVERIFY(ContarArchivoAnexo2(r, conteo));
        QCOMPARE(conteo.lineas, qint64(lineas.size()));
        LectorAnexo2 lector;
        QVERIFY(lector.abrir(r, conteo.utf8));
        QStringList leidas;
        QString l;
        while (lector.siguiente(l))
            leidas << l;
        QCOMPARE(leidas, lineas);
        // A file that cannot be read is a failure, not an empty file.
        QVERIFY(!ContarArchivoAnexo2(dir.filePath(QStringLiteral("no/existe.txt")), conteo));
        // The failed count has to leave an error behind as well as return false.
        QVERIFY(Err().hay());
    }

    // ------------------------------------------------------------ the institution file

    void idaYVuelta_data() { VK_DATOS_MOTORES(); }
    void idaYVuelta()
    {
        VK_ABRIR_MOTOR(bd);
        const QString oro = QFINDTESTDATA("anexo2_ips.txt");
        ResultadoImportacionAnexo2 r;
        // All three golden lines have to load and pass the checks. A finding here would mean that
        // the golden file and the rules no longer agree.
        QVERIFY2(importar(oro, true, AccionAnexo2::Complementar, &r), qPrintable(Err().descripcion));
        QCOMPARE(r.leidas, qint64(3));
        QCOMPARE(r.cargadas, qint64(3));
        QCOMPARE(hallazgos(), QStringList());
        // Every field as the file has it, the login last.
        const QStringList cols = ColumnasAnexo2();
        for (const QString& linea : lineasOro()) {
            const QStringList campos = linea.split(u'\t');
            const std::optional<Fila> f = gConexion.primeraFila(
                QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                    QStringLiteral(", STRGUI FROM AnexoTecnico_2_import WHERE NumDocVacunado = ?"),
                {campos[5]});
            QVERIFY(f);
            // Number columns are compared as text too, so a value that came back in another form
            // than the file's would fail here.
            for (int i = 0; i < kCamposAnexo2; ++i)
                QCOMPARE(f->texto(i), campos[i]);
            // The login was selected after the 112 columns, so it sits at index 112.
            QCOMPARE(f->texto(kCamposAnexo2), QStringLiteral("ANA"));
        }
        // The consolidated file gives the same lines without the age columns.
        QByteArray esperado;
        // Indexes 110 and 111 are the age and its unit, so the first 110 fields are what the
        // export must write. The comparison is byte by byte and covers encoding, line ends and
        // line order.
        for (const QString& linea : lineasOro())
            esperado += aWindows1252(QStringList(linea.split(u'\t').mid(0, 110)).join(u'\t')) + "\r\n";
        const QString consolidado = ruta("Consolidado.txt");
        QVERIFY(ModAnexo2::Exportar_Anexo2(consolidado, ModAnexo2::kModoConsolidado, ModAnexo2::SeleccionAnexo2()));
        QCOMPARE(leer(consolidado), esperado);
        // A second "Total" import of the same file replaces, and adds nothing.
        QVERIFY(importar(oro, true, AccionAnexo2::Rechazar, &r));
        QCOMPARE(r.cargadas, qint64(3));
        QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_import"), 3);
        QCOMPARE(hallazgos(), QStringList());
    }

    // The row the import stages for a line is the row its values write given as
    // variants: an empty field '', a blank number Null, a number among blanks a
    // number, letters beyond ASCII, a backslash, the fields past the 112th dropped.
    void cargaComoValores_data() { VK_DATOS_MOTORES(); }
    void cargaComoValores()
    {
        VK_ABRIR_MOTOR(bd);
        // Builds an RC person with the given number, some fields changed by index and optional
        // fields after the 112th. The numbers differ from line to line because the comparison
        // below joins on them.
        const auto linea = [](const QString& numero, const QList<QPair<int, QString>>& cambios,
                              const QStringList& extra = {}) {
            QStringList c = persona(QStringLiteral("RC"), numero);
            for (const auto& [i, v] : cambios)
                c[i] = v;
            return c + extra;
        };
        const QList<QStringList> lineas{
            linea(QStringLiteral("1234567891"), {}),
            linea(QStringLiteral("1234567892"), {{7, ""}, {12, ""}, {40, ""}, {109, ""}}),
            linea(QStringLiteral("1234567893"), {{0, " "}, {110, " 7 "}}),
            linea(QStringLiteral("1234567894"), {{0, "  12"}, {110, ""}, {111, ""}}),
            linea(QStringLiteral("1234567895"), {{8, QStringLiteral("MUÑOZ ÁVILA")}, {27, QStringLiteral("CRA 1 \\ 2")}}),
            linea(QStringLiteral("1234567896"), {}, {QStringLiteral("a"), QString(), QStringLiteral("c")})};
        const QString r = ruta("valores.txt");
        QVERIFY(escribir(r, archivo(lineas)));
        ResultadoImportacionAnexo2 resultado;
        QVERIFY2(importar(r, false, AccionAnexo2::Rechazar, &resultado), qPrintable(Err().descripcion));
        QCOMPARE(resultado.cargadas, qint64(lineas.size()));
        QCOMPARE(hallazgos(), QStringList());
        const QStringList cols = ColumnasAnexo2() + QStringList{QStringLiteral("STRGUI")};
        QList<QVariantList> filas;
        // The same lines, read and turned into values one by one and inserted directly under
        // another login. BETO's rows are the reference for the rows ANA's import staged.
        for (const QStringList& l : lineas)
            filas << ValoresStaging(LeerLineaAnexo2(l.join(u'\t')), QStringLiteral("BETO"));
        QVERIFY(gConexion.insertarFilas(QStringLiteral("AnexoTecnico_2_import"), cols, filas));
        QStringList iguales;
        // With a plain equals sign two Nulls would not compare as equal, and the pair would drop
        // out of the count. IS NOT DISTINCT FROM treats Null as equal to Null and different from
        // ''.
        for (const QString& c : ColumnasAnexo2())
            iguales << QStringLiteral("a.%1 IS NOT DISTINCT FROM b.%1").arg(c);
        // Each number occurs once per user, so the join gives one pair per line. The count reaches
        // six only if all 112 columns agree in every pair. STRGUI is left out of the comparison
        // because it differs by design.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2_import a JOIN AnexoTecnico_2_import b ON "
                                       "a.NumDocVacunado = b.NumDocVacunado WHERE a.STRGUI = ? AND b.STRGUI = ? AND ") +
                            iguales.join(QStringLiteral(" AND ")),
                        {gUsuario, QStringLiteral("BETO")}),
                 int(lineas.size()));
        QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_import WHERE STRGUI = ? AND EDAD = 7 AND Consecutivo IS NULL",
                        {gUsuario}),
                 1);
    }

    // ------------------------------------------------------------ checks

    void chequeos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("esperados");  // numero|descripcion|edad|unidad|codes|ips
        QTest::addColumn<bool>("queda");
        const QString ips = QStringLiteral("|E.S.E. HOSPITAL ÑUÑOA");
        // Adds the case once for each engine, with the engine's letter at the end of the row name.
        const auto caso = [&](const char* nombre, QStringList c, const QStringList& esperados, bool queda) {
            for (char m : {kMotorEscritorio, kMotorServidor})
                QTest::addRow("%s %c", nombre, m) << m << c << esperados << queda;
        };
        // The expected text of a finding about the document or the birth date being empty. These
        // findings carry no codes: the four code columns are empty and the ethnicity is 0.
        const auto doc = [&](const QString& num, const QString& msg, const QString& edad, const QString& unidad) {
            return num + u'|' + msg + u'|' + edad + u'|' + unidad + u'|' + kVacias + ips;
        };
        const auto con = [&](QStringList c, std::initializer_list<std::pair<int, QString>> cambios) {
            for (const auto& [i, v] : cambios)
                c[i] = v;
            return c;
        };
        caso("NU", persona("NU", "123"), {doc("123", "Tipo Identificacion NU no es valido", "2", "A")}, false);
        // The three CC cases fix the age rule. 17 years is a minor and 18 is not; 30 with unit
        // code 2 means 30 months, shown as M, so the number alone must not be taken for years.
        caso("CC 17 años", con(persona("CC", "12345"), {{110, "17"}}),
             {doc("12345", "Menor de edad con tipo documento CC", "17", "A")}, false);
        caso("CC meses", con(persona("CC", "12345"), {{110, "30"}, {111, "2"}}),
             {doc("12345", "Menor de edad con tipo documento CC", "30", "M")}, false);
        caso("CC 18 años", con(persona("CC", "12345"), {{110, "18"}}), {}, true);
        // Tests the length rules on the desktop engine alone. The number is a run of fives so that
        // the letters rule stays quiet, and the age is 30 so that a CC is not reported as a minor
        // before its length matters.
        const auto largo = [&](const char* tipo, int n, bool mal) {
            const QString num(n, u'5');
            QStringList c = con(persona(QLatin1String(tipo), num), {{110, "30"}});
            QTest::addRow("%s de %d", tipo, n)
                << kMotorEscritorio << c
                << (mal ? QStringList{doc(num, ModUsrVacunacion::MensajeLongitudImportacion(QLatin1String(tipo)),
                                          "30", "A")}
                        : QStringList{})
                << !mal;
        };
        largo("RC", 9, true);
        largo("RC", 8, false);
        largo("CC", 2, true);
        largo("CC", 11, true);
        largo("CE", 7, true);
        largo("CN", 12, true);
        largo("PA", 15, true);
        largo("TI", 12, true);
        largo("TI", 10, false);
        // A birth date of blanks counts as empty, and the row goes.
        caso("nacimiento vacío", con(persona("RC", "12345678"), {{10, " "}}),
             {doc("12345678", "Fecha de nacimiento vacía", "2", "A")}, false);
        caso("letras 12A45", persona("RC", "12A45"), {doc("12A45", "Numero de identificacion contiene letras", "2", "A")},
             false);
        // 1E5 would pass a test that merely asks whether the text converts to a number, since it
        // is 100000 in scientific notation. It has to be reported as containing letters.
        caso("letras 1E5", persona("RC", "1E5"), {doc("1E5", "Numero de identificacion contiene letras", "2", "A")},
             false);
        // Date findings carry the row's codes: 05 and 001 from DptoMpioIps, regime
        // 2, insurer EPS000 and ethnicity 6.
        const auto fecha = [&](const QString& msg) {
            return QStringLiteral("12345678|") + msg + QStringLiteral("|2|A|05|001|2|EPS000|6") + ips;
        };
        // Born 01-01-2000: a malformed date whose rearranged text sorts before the
        // birth date is recorded by both tests before its row goes.
        const QString formato = fecha(ModUsrVacunacion::MensajeFormatoFechaAnexo("BCG_1D"));
        const QString antes = fecha(ModUsrVacunacion::MensajeFechaAntesDeNacimiento("BCG_1D"));
        // The flag says whether the before-birth finding is expected next to the format finding.
        // 32-01-2010 gives one finding and 2010-01-01 gives two; the row is removed in both cases.
        const struct {
            const char* fecha;
            bool antes;
        } malas[] = {{"32-01-2010", false}, {"01-13-2010", false}, {"1-1-2010", true}, {"2010-01-01", true},
                     {"01/01/2010", false}};
        // The temporary text behind qPrintable lives until the call to caso ends, and the row name
        // has been formatted from it by then.
        for (const auto& m : malas)
            caso(qPrintable(QStringLiteral("dosis %1").arg(QLatin1String(m.fecha))),
                 con(persona("RC", "12345678"), {{10, "01-01-2000"}, {30, QLatin1String(m.fecha)}}),
                 m.antes ? QStringList{formato, antes} : QStringList{formato}, false);
        // 00-00-0000 gets no format finding, yet it sorts before any birth date. It is recorded as
        // before birth and the row stays staged.
        caso("00-00-0000 antes de nacer", con(persona("RC", "12345678"), {{40, "00-00-0000"}}),
             {fecha(ModUsrVacunacion::MensajeFechaAntesDeNacimiento("POLIOINY_1R"))}, true);
        // The date test lets 01-01-20101 pass, but the dose columns hold ten characters.
        caso("01-01-20101 largo", con(persona("RC", "12345678"), {{10, "01-01-2000"}, {30, "01-01-20101"}}),
             {"|Estructura incorrecta (valor demasiado largo en BCG_1D)|2|A|05|001|2|EPS000|6" + ips}, false);
        // A dose dated before birth is recorded but does not remove the row, in contrast to a
        // malformed date. The dose is at index 108, FT_2D, so the last dose column is covered too.
        caso("antes de nacer", con(persona("RC", "12345678"), {{10, "01-01-2010"}, {108, "31-12-2009"}}),
             {fecha(ModUsrVacunacion::MensajeFechaAntesDeNacimiento("FT_2D"))}, true);
        // The comparison with the birth date is strict: a dose on the day of birth gives no
        // finding.
        caso("el día de nacer", con(persona("RC", "12345678"), {{10, "01-01-2010"}, {30, "01-01-2010"}}), {}, true);
        // A malformed birth date gives its own finding and the row goes. The dose of 01-01-2000
        // adds no before-birth finding.
        caso("nacimiento mal", con(persona("RC", "12345678"), {{10, "2010/01/01"}, {30, "01-01-2000"}}),
             {fecha(ModUsrVacunacion::MensajeFormatoFechaAnexo("FechaNacVacunado"))}, false);
        // Every empty field a blank: the row passes every check.
        QStringList blancos = persona("RC", "12345678");
        // Index 110 is where the blanks stop, so the age and its unit keep their values, as do the
        // identity fields and the birth date below index 12.
        for (int i = 12; i < 110; ++i)
            blancos[i] = QStringLiteral(" ");
        caso("blancos", blancos, {}, true);
    }
    void chequeos()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, esperados);
        QFETCH(bool, queda);
        const QString r = ruta("caso.txt");
        QVERIFY(escribir(r, archivo({campos})));
        // The import succeeds even when its only row is recorded and removed, or rejected as a
        // line. Findings are a result, not a failure.
        QVERIFY2(importar(r), qPrintable(Err().descripcion));
        QCOMPARE(hallazgos(), esperados);
        QCOMPARE(staged(campos[5]), queda ? 1 : 0);
        // No finding may be written under a login other than the importing one.
        QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_Err_import WHERE STRGUI <> 'ANA'"), 0);
    }

    // The order of the findings: by rule, then column, then person; the same
    // through the single-column check.
    void ordenHallazgos_data() { VK_DATOS_MOTORES(); }
    void ordenHallazgos()
    {
        VK_ABRIR_MOTOR(bd);
        // The file holds the people in the order a, b, c, but the findings have to follow the
        // rules. The document finding of c comes first, then the date findings by column: b in
        // BCG_1D, a in HB_1A and b again in POLIO_1D. The two findings of b are therefore split by
        // the one of a.
        QStringList a = persona("RC", "22222222");
        a[31] = QStringLiteral("99-99-9999");
        QStringList b = persona("RC", "11111111");
        b[10] = QStringLiteral("01-01-2020");
        b[30] = QStringLiteral("01-01-2019");
        // Blank, so that b has nothing to report in the column where a is wrong.
        b[31] = QStringLiteral(" ");
        b[32] = QStringLiteral("01-01-2019");
        QStringList c = persona("NU", "33");
        const QString r = ruta("orden.txt");
        QVERIFY(escribir(r, archivo({a, b, c})));
        QVERIFY(importar(r));
        QStringList orden;
        for (const QString& h : hallazgos())
            orden << h.section(u'|', 0, 1);
        QCOMPARE(orden, QStringList({"33|Tipo Identificacion NU no es valido",
                                     "11111111|Fecha de vacuna BCG_1D < la fecha de nacimiento",
                                     "22222222|Formato campo fecha HB_1A incorrecto o longitud < 10 o dia > 31 o mes > 12",
                                     "11111111|Fecha de vacuna POLIO_1D < la fecha de nacimiento"}));
        // One column alone, the format skipped: the row still goes.
        QVERIFY(sql("DELETE FROM AnexoTecnico_2_Err_import"));
        // A new number, since the row of 22222222 was removed by the import and its findings have
        // just been deleted. The bad HB_1A date of a is kept.
        a[5] = QStringLiteral("44444444");
        // Inserts directly so that no check runs before the one under test. The text ",?" repeated
        // 113 times, without its first comma, gives one placeholder for each of the 112 columns
        // and one for the login.
        QVERIFY(sql(QStringLiteral("INSERT INTO AnexoTecnico_2_import (") + ColumnasAnexo2().join(u',') +
                        QStringLiteral(",STRGUI) VALUES (") + QString(",?").repeated(113).mid(1) +
                        QStringLiteral(")"),
                    ValoresStaging(LeerLineaAnexo2(a.join(u'\t')), gUsuario)));
        // With the last argument true the malformed date is not recorded, but the row is removed
        // all the same. The two checks below show both halves.
        QVERIFY(ModUsrVacunacion::ValidarFechas_Anexo2("HB_1A", "AnexoTecnico_2_import", "AnexoTecnico_2_Err_import",
                                                       true));
        QCOMPARE(hallazgos(), QStringList());
        QCOMPARE(staged("44444444"), 0);
        // The same check has to run on the other pair of tables too, this time with format
        // findings switched on.
        QVERIFY(ModUsrVacunacion::ValidarFechas_Anexo2("HB_1A", "AnexoTecnico_2", "AnexoTecnico_2_Err", false));
        // One length rule alone.
        QStringList t = persona("TI", "123");
        QVERIFY(sql(QStringLiteral("INSERT INTO AnexoTecnico_2_import (") + ColumnasAnexo2().join(u',') +
                        QStringLiteral(",STRGUI) VALUES (") + QString(",?").repeated(113).mid(1) +
                        QStringLiteral(")"),
                    ValoresStaging(LeerLineaAnexo2(t.join(u'\t')), gUsuario)));
        // The rule arrives as a condition in SQL text together with its message. The number 123
        // has three digits, fewer than ten, so the row is recorded with that message and removed.
        QVERIFY(ModUsrVacunacion::BuscarInconsistenciasXTipoYNumDoc(
            "TI", "(length(NumDocVacunado) < 10 OR length(NumDocVacunado) > 11)",
            ModUsrVacunacion::MensajeLongitudImportacion("TI"), {}, {}, {}, {}, 0, "AnexoTecnico_2_import",
            "AnexoTecnico_2_Err_import"));
        QCOMPARE(hallazgos(), QStringList{"123|Longitud del numero de documento incorrecto para TI (Debe ser de 10 a "
                                          "11)|2|A|||||0|E.S.E. HOSPITAL ÑUÑOA"});
        QCOMPARE(staged("123"), 0);
        // A condition that brings a second statement with it must make the call return false.
        QVERIFY(!ModUsrVacunacion::BuscarInconsistenciasXTipoYNumDoc("TI", "1 = 1; DROP TABLE x", "x", {}, {}, {}, {},
                                                                     0, "AnexoTecnico_2_import",
                                                                     "AnexoTecnico_2_Err_import"));
    }

    // ------------------------------------------------------------ rejected lines

    void rechazos_data() { VK_DATOS_MOTORES(); }
    void rechazos()
    {
        VK_ABRIR_MOTOR(bd);
        // Cut to 20 fields, the line still reaches the institution, regime, insurer and ethnicity
        // but not the age at index 110. Its reject row therefore shows the codes and leaves age
        // and unit empty.
        QStringList corta = base().mid(0, 20);
        QStringList larga = persona("RC", QString(21, u'7'));
        larga[14] = QStringLiteral("123");  // too wide for the reject row's ethnicity: 0
        // The same person as the first line of the same file. A person counts as present once
        // staged by an earlier line of the run, and the blank age shows as 0 in the reject row.
        QStringList repetida = persona("RC", "12345678");
        repetida[110] = QStringLiteral(" ");
        const QString r = ruta("rechazos.txt");
        // Six lines: one good, one short, one with a number that is too long, one blank, one
        // repeated and one without tabs, the last appended as raw bytes.
        QVERIFY(escribir(r, archivo({persona("RC", "12345678"), corta, larga, {}, repetida}) + "sin tabulador\r\n"));
        ResultadoImportacionAnexo2 res;
        QVERIFY(importar(r, false, AccionAnexo2::Rechazar, &res));
        // The six lines read split into 1 loaded, 1 blank, 3 with a wrong structure and 1 already
        // present.
        QCOMPARE(res.leidas, qint64(6));
        QCOMPARE(res.cargadas, qint64(1));
        QCOMPARE(res.enBlanco, qint64(1));
        QCOMPARE(res.estructura, qint64(3));
        QCOMPARE(res.existentes, qint64(1));
        const QString ips = QStringLiteral("E.S.E. HOSPITAL ÑUÑOA");
        // The blank line leaves no finding. A structure finding has an empty document number, and
        // for the line without tabs, which has no fields to take a name from, the text of the line
        // stands in the institution column.
        QCOMPARE(hallazgos(),
                 QStringList({"|Estructura incorrecta (campos: 20, se esperan 112)|||05|001|2|EPS000|6|" + ips,
                              "|Estructura incorrecta (valor demasiado largo en NumDocVacunado)|2|A|05|001|2|EPS000|0|" +
                                  ips,
                              "12345678|Usuario ya existe|0|A|05|001|2|EPS000|6|" + ips,
                              "|Estructura incorrecta (campos: 1, se esperan 112)|||||||0|sin tabulador"}));
    }

    // ------------------------------------------------------------ merges

    void fusion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("reemplazar");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::addRow("complementar %c", m) << m << false;
            QTest::addRow("reemplazar %c", m) << m << true;
        }
    }
    void fusion()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, reemplazar);
        // Stored: a Null, an empty and a blank second name column each, and doses
        // in the stored row only, in the line only, in both and in neither.
        QStringList primera = persona("RC", "12345678");
        primera[7] = QStringLiteral(" ");
        primera[9] = QStringLiteral("VIEJO");
        primera[30] = QStringLiteral("01-01-2013");  // stored only
        primera[31] = QStringLiteral(" ");           // line only
        primera[32] = QStringLiteral("02-02-2013");  // both
        primera[70] = QStringLiteral("B1");
        primera[109] = QStringLiteral("B2");
        const QString r1 = ruta("primera.txt");
        QVERIFY(escribir(r1, archivo({primera})));
        QVERIFY(importar(r1));
        // An empty field is staged as '', so Null text columns have to be set by hand. A merge
        // must treat Null, '' and a blank alike, as a gap to fill.
        QVERIFY(sql("UPDATE AnexoTecnico_2_import SET Nombre2Acudiente = NULL, Apellido2Acudiente = '', "
                    "CelularVacunadoContacto = NULL, EDAD = NULL"));
        QStringList segunda = persona("RC", "12345678");
        segunda[2] = QStringLiteral("050010000002");
        segunda[3] = QStringLiteral("OTRA IPS");
        segunda[6] = QStringLiteral("NUEVO1");
        segunda[7] = QStringLiteral("NOMBRE2");
        segunda[9] = QStringLiteral("NUEVO2");
        segunda[20] = QStringLiteral("ACU2");
        segunda[22] = QStringLiteral("APE2");
        segunda[29] = QStringLiteral("3001");
        // Blanks the whole dose range first, because the dates set below would otherwise be wiped.
        // Index 70 lies inside the range but is BLANCO1, not a dose, and gets its own value.
        for (int i = 30; i <= 108; ++i)
            if (i != 70)
                segunda[i] = QStringLiteral(" ");
        segunda[31] = QStringLiteral("03-03-2013");
        segunda[32] = QStringLiteral("04-04-2013");
        segunda[71] = QStringLiteral("05-05-2013");
        segunda[95] = QStringLiteral("06-06-2013");
        segunda[108] = QStringLiteral("07-07-2013");
        segunda[70] = QStringLiteral("X1");
        segunda[109] = QStringLiteral("X2");
        segunda[110] = QStringLiteral("9");
        const QString r2 = ruta("segunda.txt");
        QVERIFY(escribir(r2, archivo({segunda})));
        QVERIFY2(importar(r2, false, reemplazar ? AccionAnexo2::Reemplazar : AccionAnexo2::Complementar),
                 qPrintable(Err().descripcion));
        // The line was merged into the stored row; no second row was added.
        QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_import"), 1);
        const QString n = QStringLiteral("12345678");
        // The institution's code and name are taken from the new line with either action.
        QCOMPARE(col("CodigoIps", n), QStringLiteral("050010000002"));
        QCOMPARE(col("NombreIps", n), QStringLiteral("OTRA IPS"));
        // Where both sides have a value the action decides: complementing keeps ANA, replacing
        // takes NUEVO1.
        QCOMPARE(col("Nombre1Vacunado", n), reemplazar ? QStringLiteral("NUEVO1") : QStringLiteral("ANA"));
        QCOMPARE(col("Nombre2Vacunado", n), QStringLiteral("NOMBRE2"));  // a blank counts as empty
        QCOMPARE(col("Apellido2Vacunado", n), reemplazar ? QStringLiteral("NUEVO2") : QStringLiteral("VIEJO"));
        QCOMPARE(col("Nombre2Acudiente", n), QStringLiteral("ACU2"));  // Null
        QCOMPARE(col("Apellido2Acudiente", n), QStringLiteral("APE2"));  // empty
        QCOMPARE(col("CelularVacunadoContacto", n), QStringLiteral("3001"));
        // The new line is blank here, and a blank does not erase a stored date even when
        // replacing.
        QCOMPARE(col("BCG_1D", n), QStringLiteral("01-01-2013"));
        QCOMPARE(col("HB_1A", n), QStringLiteral("03-03-2013"));
        // Both sides have a date: replacing takes 04-04-2013 and complementing keeps 02-02-2013.
        QCOMPARE(col("POLIO_1D", n), reemplazar ? QStringLiteral("04-04-2013") : QStringLiteral("02-02-2013"));
        QCOMPARE(col("TDNIÑO_1D", n), QStringLiteral("05-05-2013"));
        QCOMPARE(col("VPH_1D", n), QStringLiteral("06-06-2013"));
        QCOMPARE(col("FT_2D", n), QStringLiteral("07-07-2013"));
        // The two BLANCO columns keep their stored values with either action, although the new
        // line brings X1 and X2.
        QCOMPARE(col("BLANCO1", n), QStringLiteral("B1"));
        QCOMPARE(col("BLANCO2", n), QStringLiteral("B2"));
        // The stored age was set to Null above, so the 9 of the new line fills it whatever the
        // action.
        QCOMPARE(col("EDAD", n), QStringLiteral("9"));
        // Every dose column with a date on either side keeps a date.
        for (const QString& c : ModUsrVacunacion::ColumnasDosisAnexo2()) {
            // Fields and column names share one order, so a column's place in the list is also its
            // index in the line.
            const int i = int(ColumnasAnexo2().indexOf(c));
            if (!primera[i].trimmed().isEmpty() || !segunda[i].trimmed().isEmpty())
                QVERIFY2(!col(c, n).trimmed().isEmpty(), qPrintable(c));
        }
        QCOMPARE(hallazgos(), QStringList());
    }

    // ------------------------------------------------------------ users apart

    void usuarios_data() { VK_DATOS_MOTORES(); }
    void usuarios()
    {
        VK_ABRIR_MOTOR(bd);
        const QString r = ruta("letras.txt");
        QVERIFY(escribir(r, archivo({persona("RC", "12A45")})));
        // The login passed in is BETO while the global one is still ANA, so the import has to work
        // with its argument.
        QVERIFY(importar(r, false, AccionAnexo2::Rechazar, nullptr, gConexion, QStringLiteral("BETO")));
        // BETO's findings went; his staged row too (it has letters), so stage it again directly.
        QVERIFY(sql(QStringLiteral("INSERT INTO AnexoTecnico_2_import (") + ColumnasAnexo2().join(u',') +
                        QStringLiteral(",STRGUI) VALUES (") + QString(",?").repeated(113).mid(1) +
                        QStringLiteral(")"),
                    ValoresStaging(LeerLineaAnexo2(persona("RC", "12A45").join(u'\t')), QStringLiteral("BETO"))));
        // Taken before ANA's import, to show afterwards that it neither added to nor removed from
        // BETO's findings.
        const QStringList deBeto = hallazgos(QStringLiteral("BETO"));
        QVERIFY(importar(r));
        // BETO's row breaks the same letters rule, but ANA's checks may remove only her own rows.
        // His stays and hers goes.
        QCOMPARE(staged("12A45", QStringLiteral("BETO")), 1);
        QCOMPARE(staged("12A45"), 0);
        QCOMPARE(hallazgos(QStringLiteral("BETO")), deBeto);
        QCOMPARE(hallazgos().size(), 1);
    }

    // Two users importing at the same time on the server: one import runs while
    // the other's transaction is open.
    void simultaneos()
    {
        // Needs the test server; without it the test is reported as skipped, not as passed.
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        QStringList nu = persona("NU", "99");
        const QString r = ruta("simultaneo.txt");
        QVERIFY(escribir(r, archivo({persona("RC", "12345678"), nu, persona("RC", "87654321")})));
        bool hecho = false, corrida = false;
        AvisosImportacion avisos;
        // The second import starts from inside the first one's progress notice, after two lines,
        // when the first transaction is already open. Both run in this one thread, so if the
        // second had to wait for a lock of the first, neither could go on.
        avisos.alLeer = [&](qint64 n) {
            if (n == 2 && !corrida) {
                // Set before the nested call so that the second import runs once. The nested call
                // passes no notices of its own and cannot come back here.
                corrida = true;
                hecho = importar(r, true, AccionAnexo2::Rechazar, nullptr, otra, QStringLiteral("BETO"));
            }
        };
        QVERIFY(importar(r, true, AccionAnexo2::Rechazar, nullptr, gConexion, gUsuario, avisos));
        // The nested result is checked out here because a failing QVERIFY inside the lambda would
        // leave only the lambda. It also fails if the notice never came.
        QVERIFY2(hecho, qPrintable(Err().descripcion));
        for (const QString& u : {QStringLiteral("ANA"), QStringLiteral("BETO")}) {
            // The file has three people and the NU row is recorded and removed, which leaves two
            // staged rows and one finding per user. Both imports were "Total", so this also shows
            // that clearing is limited to the user's own rows.
            QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_import WHERE STRGUI = ?", {u}), 2);
            QCOMPARE(hallazgos(u).size(), 1);
        }
    }

    // ------------------------------------------------------------ all or nothing

    void fallas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<bool>("total");
        QTest::addColumn<int>("accion");
        // Each case names the table and operation that must fail, with the options that make the
        // import reach it. An UPDATE of the staging table needs a person already present and the
        // action Reemplazar; the DELETE on the findings table is provoked with a "Total" import.
        const struct {
            const char* nombre;
            const char* tabla;
            const char* op;
            bool total;
            AccionAnexo2 accion;
        } casos[] = {
            {"carga", "AnexoTecnico_2_import", "INSERT", false, AccionAnexo2::Rechazar},
            {"rechazo", "AnexoTecnico_2_Err_import", "INSERT", false, AccionAnexo2::Rechazar},
            {"fusion", "AnexoTecnico_2_import", "UPDATE", false, AccionAnexo2::Reemplazar},
            {"borrado", "AnexoTecnico_2_import", "DELETE", false, AccionAnexo2::Complementar},
            {"limpieza total", "AnexoTecnico_2_Err_import", "DELETE", true, AccionAnexo2::Complementar},
            {"hallazgo", "AnexoTecnico_2_Err_import", "INSERT", false, AccionAnexo2::Complementar},
        };
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& c : casos)
                QTest::addRow("%s %c", c.nombre, m)
                    << m << QString::fromLatin1(c.tabla) << QString::fromLatin1(c.op) << c.total << int(c.accion);
    }
    void fallas()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        QFETCH(QString, operacion);
        QFETCH(bool, total);
        QFETCH(int, accion);
        // An earlier import with a reject row, then a file with a new person, a
        // person already present, a bad line and a row the checks remove.
        const QString r0 = ruta("antes.txt");
        // Leaves one staged row and one reject row, so both tables have content that a failed
        // import could damage.
        QVERIFY(escribir(r0, archivo({persona("RC", "12345678"), base().mid(0, 5)})));
        QVERIFY(importar(r0));
        // Taken before the failure is set up; these are the contents both tables must have again
        // at the end.
        const QStringList staging = instantanea("AnexoTecnico_2_import");
        const QStringList errores = instantanea("AnexoTecnico_2_Err_import");
        QVERIFY(rechazar(tabla, operacion));
        // In the finding case the file has no bad line. A rejected line would otherwise be the
        // first INSERT into the findings table, and the test would repeat the reject case without
        // ever reaching the checks.
        const QString r = ruta("despues.txt");
        // The finding case: only a row the checks record and remove.
        QVERIFY(escribir(r, QTest::currentDataTag() == QByteArray("hallazgo A") ||
                                    QTest::currentDataTag() == QByteArray("hallazgo S")
                                ? archivo({persona("RC", "1A")})
                                : archivo({persona("RC", "87654321"), persona("RC", "12345678"), base().mid(0, 5),
                                           persona("RC", "1A")})));
        // The import must report the failure, leave an error, close its transaction (depth 0) and
        // leave both tables as they were, whichever step was stopped.
        QVERIFY(!importar(r, total, AccionAnexo2(accion)));
        QVERIFY(Err().hay());
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(instantanea("AnexoTecnico_2_import"), staging);
        QCOMPARE(instantanea("AnexoTecnico_2_Err_import"), errores);
    }

    // ------------------------------------------------------------ work tables

    void tablasTrabajo_data() { VK_DATOS_MOTORES(); }
    void tablasTrabajo()
    {
        VK_ABRIR_MOTOR(bd);
        // A table of the old layout is made again with the user's column.
        QVERIFY(sql("CREATE TABLE tmpUsrsSinHistoria (Consecutivo INT)"));
        // The INSERT that follows uses NombreIps and strGUI, which the table just created by hand
        // does not have. It can work only if the call made the table again.
        QVERIFY(Crear_tmpUsrsSinHistoria());
        QVERIFY(sql("INSERT INTO tmpUsrsSinHistoria (Consecutivo, NombreIps, strGUI) VALUES (1, 'A', 'ANA'), "
                    "(2, 'B', 'BETO')"));
        // Called on a table that already has the right layout, it removes the rows of the current
        // user, ANA, and keeps the one of BETO: one row of two is left.
        QVERIFY(Crear_tmpUsrsSinHistoria());
        QCOMPARE(contar("SELECT COUNT(*) FROM tmpUsrsSinHistoria"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tmpUsrsSinHistoria WHERE strGUI = 'BETO'"), 1);
        QVERIFY(Crear_tmpDupli());
        QVERIFY(Crear_tmpAnexos2FechaVacMenorFechaNac());
        QVERIFY(Crear_tmpAnexos2_RechazadosImportacion());
        // The second call finds the table already there and has to succeed as well.
        QVERIFY(Crear_tmpAnexos2_RechazadosImportacion());
        // This INSERT and the next show that the new tables have the columns they name.
        QVERIFY(sql("INSERT INTO tmpAnexos2RechazadosImportacion (NombreIps, TipoDocVacunado, NumDocVacunado, EDAD, "
                    "TIPOEDAD, DescripcionError, strGUI) VALUES ('X', 'RC', '1', 2, 'A', 'D', 'ANA')"));
        QVERIFY(sql("INSERT INTO tmpAnexos2FechaVacMenorFechaNac (NombreIps, EDAD, strGUI) VALUES ('X', 1, 'ANA')"));
        for (const char* t : {"tmp_Dupli", "tmpUsrsSinHistoria", "tmpAnexos2FechaVacMenorFechaNac",
                              "tmpAnexos2RechazadosImportacion"})
            QVERIFY(esTablaTrabajoDeSesion(QLatin1String(t)));

        // The imported institutions: Null names skipped.
        QStringList lista;
        // With nothing staged the call succeeds and gives an empty list.
        QVERIFY(IPS_Importadas(lista));
        QCOMPARE(lista.size(), 0);
        const QString r = ruta("dos.txt");
        QStringList otra = persona("RC", "87654321");
        otra[3] = QStringLiteral("OTRA IPS");
        QVERIFY(escribir(r, archivo({persona("RC", "12345678"), otra})));
        QVERIFY(importar(r));
        // Leaves two staged rows with one institution name between them, so the list has to hold
        // one entry and no empty one.
        QVERIFY(sql("UPDATE AnexoTecnico_2_import SET NombreIps = NULL WHERE NumDocVacunado = '87654321'"));
        QVERIFY(IPS_Importadas(lista));
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.at(0), QStringLiteral("E.S.E. HOSPITAL ÑUÑOA"));
    }

    // ------------------------------------------------------------ mutations

    // Lines of the golden file mutated from a fixed seed: each is staged, skipped
    // or rejected with a reason, the counts add up, a rejected line stages nothing,
    // and a staged line with a bad date is removed with its finding.
    void mutaciones_data() { VK_DATOS_MOTORES(); }
    void mutaciones()
    {
        VK_ABRIR_MOTOR(bd);
        // With a fixed seed both engines get the same 300 lines and a failure can be repeated.
        // Adding or reordering calls to azar changes every line after that point.
        QRandomGenerator azar(4848);
        // Keeps the golden lines as raw bytes without their CR, so that the mutations can also
        // produce bytes that are no valid text.
        const QList<QByteArray> oro = [] {
            QList<QByteArray> r;
            for (const QByteArray& b : leer(QFINDTESTDATA("anexo2_ips.txt")).split('\n'))
                if (!b.isEmpty())
                    r << b.chopped(1);
            return r;
        }();
        // The pieces aim at different rules: an extra tab shifts the fields, sixty letters exceed
        // narrow columns, and 32-13-2010 is no date. The NUL is built with a count because a plain
        // "\0" literal would convert to an empty array.
        const QList<QByteArray> piezas{"", "\t", QByteArray(1, '\0'), "32-13-2010", "XX", QByteArray(60, 'A'), "ZZ9", "\xff", "-", " "};
        QByteArray todo;
        int n = 0;
        for (int i = 0; i < 300; ++i) {
            QByteArray l = oro[azar.bounded(oro.size())];
            // A distinct number per line so that no line is a person already present.
            QList<QByteArray> campos = l.split('\t');
            // Eight digits, from 10000000 to 10000299. The number is set before the mutations, so
            // these may still damage it.
            campos[5] = QByteArray::number(10000000 + i);
            l = campos.join('\t');
            // Zero to three changes, so some lines go through untouched.
            const int cambios = azar.bounded(4);
            for (int k = 0; k < cambios; ++k) {
                // The position may be the end of the line, where inserting is possible but there
                // is no byte to overwrite; case 0 checks for that.
                const int pos = azar.bounded(l.size() + 1);
                switch (azar.bounded(5)) {
                case 0:
                    if (pos < l.size())
                        l[pos] = char(azar.bounded(256));
                    break;
                case 1: l.insert(pos, piezas[azar.bounded(piezas.size())]); break;
                case 2: l.truncate(pos); break;
                case 3: {
                    // Removing a tab joins two fields, which leaves the line with one field fewer.
                    const int tab = int(l.indexOf('\t', pos));
                    if (tab >= 0)
                        l.remove(tab, 1);
                    break;
                }
                // Overwrites up to ten bytes, the length of a date, with a malformed one. Near the
                // end fewer bytes are left to replace, and the line grows.
                case 4: l.replace(pos, qMin<qsizetype>(10, l.size() - pos), "99-99-2010"); break;
                }
            }
            // A random byte may be an LF, which would split the line in two and make the number of
            // lines read differ from n.
            l.replace('\n', ' ');
            todo += l + "\r\n";
            ++n;
        }
        const QString r = ruta("mutado.txt");
        QVERIFY(escribir(r, todo));
        ResultadoImportacionAnexo2 res;
        QVERIFY2(importar(r, false, AccionAnexo2::Rechazar, &res), qPrintable(Err().descripcion));
        QCOMPARE(res.leidas, qint64(n));
        // Every line falls under exactly one of the four counts. Loaded lines are counted even if
        // a check later removes their rows, or the sum would fall short.
        QCOMPARE(res.cargadas + res.enBlanco + res.estructura + res.existentes, res.leidas);
        // One structure finding is expected for each line rejected for its structure.
        QCOMPARE(contar("SELECT COUNT(*) FROM AnexoTecnico_2_Err_import WHERE DescripcionError LIKE 'Estructura "
                        "incorrecta%'"),
                 int(res.estructura));
        // Each line judged again: a rejected one is not staged; a staged one that
        // failed the date test is gone with its finding.
        LectorAnexo2 lector;
        ConteoAnexo2 conteo;
        // The file is read again with the encoding the counting pass finds, as the import does, so
        // that both judge the same text.
        QVERIFY(ContarArchivoAnexo2(r, conteo));
        QVERIFY(lector.abrir(r, conteo.utf8));
        QString texto;
        int rechazadas = 0;
        while (lector.siguiente(texto)) {
            const LineaAnexo2 l = LeerLineaAnexo2(texto);
            if (l.estado == EstadoLinea::Rechazada) {
                ++rechazadas;
                QVERIFY(l.razon.startsWith(QLatin1String("Estructura incorrecta")));
                continue;
            }
            if (l.estado != EstadoLinea::Aceptada)
                continue;
            const QString num = l.campos[5];
            bool fechaMala = false;
            // Looks for a dose that is not blank and not a well-formed date. The column's place in
            // the list gives the index of its field.
            for (const QString& c : ModUsrVacunacion::ColumnasDosisAnexo2()) {
                const QString v = l.campos[int(ColumnasAnexo2().indexOf(c))];
                if (!v.trimmed().isEmpty() && !ModUsrVacunacion::FechaAnexoBienFormada(v))
                    fechaMala = true;
            }
            if (fechaMala) {
                QCOMPARE(staged(num), 0);
                // Any finding for the number is enough. The rules on the document run before the
                // date tests, so a row with letters in its number, for example, can be gone before
                // its bad date is looked at.
                QVERIFY(contar("SELECT COUNT(*) FROM AnexoTecnico_2_Err_import WHERE NumDocVacunado = ? AND "
                               "DescripcionError LIKE 'Formato campo fecha%'",
                               {num}) +
                            contar("SELECT COUNT(*) FROM AnexoTecnico_2_Err_import WHERE NumDocVacunado = ?",
                                   {num}) >
                        0);
            }
        }
        // The reader used alone and the import have to reject the same number of lines.
        QCOMPARE(rechazadas, int(res.estructura));
    }
};

// Supplies the main function that runs the class. The moc output is included below because a class
// with Q_OBJECT defined in a source file needs its generated code in the same file.
QTEST_MAIN(TstImportacionAnexo2)
#include "tst_importacion_anexo2.moc"
