// The purge engine: its backups byte for byte, the units that back up and delete
// all or nothing, the summary, registry and kardex kinds, and the two repair
// services.
#include "../supplies/FixturaKardex.h"
#include "BaseDatosPrueba.h"
#include "Codificacion.h"
#include "Depuracion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "FallasSistema.h"
#include "Globales.h"
#include "LimiteArchivo.h"
#include "MensajesGuionados.h"
#include "ReparacionesBaseDatos.h"
#include "Respaldo.h"
#include "VentanaPrueba.h"
#include "frmDepurarInfo.h"
#include "procedimientos/Procedimientos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace vk;
using namespace vk::prueba;

namespace {

// A file that cannot be opened gives the marker "<sin archivo>" instead of an empty array, so a
// comparison tells a missing backup from an empty one. Without the text flag the bytes arrive
// untranslated, which the checks on \r\n rely on.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// Table and condition are pasted into the statement and the values of `v` are bound to the marks
// of the condition in order. An empty condition counts the whole table.
qint64 filas(const QString& tabla, const QString& condicion = QString(), const QVariantList& v = {})
{
    return enteroK(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                       (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion),
                   v);
}

// The row count of every table of the schema, by table.
QHash<QString, qint64> filasDeCadaTabla()
{
    // Comparing two of these maps shows a row lost or gained in a table that the purge had no
    // reason to touch, which a check of the purged tables alone would miss.
    QHash<QString, qint64> n;
    for (const Tabla& t : tablasEsquema())
        n.insert(t.nombre(), filas(t.nombre()));
    return n;
}

// Reads the whole action log, whatever user wrote it. Tests use it both to see what a purge
// recorded and to see that a failed one recorded nothing.
QStringList bitacora()
{
    QStringList l;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strDescripcion FROM tblTransacciones_Usrs")))
        l << f.texto(0);
    return l;
}

// A trigger that refuses every change of that kind ("DELETE" unless the text
// names another after a colon: "tblKardMoviInst:INSERT") on the table.
bool rechazar(const QString& falla)
{
    // "tblKardMoviInst:INSERT" splits into the table tblKardMoviInst and the event INSERT. Without
    // a colon the whole text is the table and the event is DELETE.
    const QString tabla = falla.section(QLatin1Char(':'), 0, 0);
    const QString evento = falla.contains(QLatin1Char(':')) ? falla.section(QLatin1Char(':'), 1) : QStringLiteral("DELETE");
    // On the server a trigger has to call a function, so the function is created first. The
    // trigger fires before each row: a statement that matches no row still succeeds, so the table
    // needs a row in the purge's range for the failure to happen.
    if (gConexion.esServidor())
        return fijarK(QStringLiteral("CREATE OR REPLACE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN RAISE "
                                     "EXCEPTION 'rechazo'; END $$ LANGUAGE plpgsql")) &&
               fijarK(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                     "vk_rechazo()")
                          .arg(tabla, evento));
    // The desktop engine takes the refusal inside the trigger itself. Both variants raise the same
    // word, "rechazo", which the tests look for in the error report, and both use one trigger
    // name.
    return fijarK(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                 "'rechazo'); END")
                      .arg(tabla, evento));
}

// The suffix ends the names of the year, month, code and type columns and must fit the table:
// "Biol" or "Jer". The municipality comes before the department in the parameters, the reverse of
// the order in which they are bound. An empty institution is stored as NULL, not as an empty text.
bool resumenMovimiento(const QString& tabla, const QString& suf, const QString& mpio, const QString& depto,
                       const QString& ips, int ano, int mes, const QString& sector, bool automatico,
                       const QString& producto = QStringLiteral("B1"))
{
    return fijarK(QStringLiteral("INSERT INTO %1 (strCodPais, strCodDepto, strCodMpio, strCodPrestador, intAñoRes%2,"
                                 " intMesRes%2, strCod%2, strTipo%2, lngEntradas, logAutomatico) VALUES ('057', ?, ?,"
                                 " ?, ?, ?, ?, ?, 5, ?)")
                      .arg(tabla, suf),
                  {depto, mpio, ips.isEmpty() ? QVariant() : QVariant(ips), ano, mes, producto, sector, automatico});
}

// The list must hold thirteen values in the order of the columns; a QVariant() stands for NULL.
// The region columns are not filled, so they remain NULL in these rows.
bool resumenDosis(const QVariantList& v)
{
    // strCodPais, strCodDepto, strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr, año, mes, total,
    // automático, etnia, grupo, sector
    return fijarK(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                 " strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, lngTotAplicadas,"
                                 " logAutomatico, strCodEtnia, strCodGrupoPob, strSector) VALUES (?, ?, ?, ?, ?, ?, ?,"
                                 " ?, ?, ?, ?, ?, ?)"),
                  v);
}

// A request for municipality 05/001 within 2024, the months as two-digit text. Institution,
// sector, regime and insurer are left for the test to add. Without a further choice the tests
// expect the automatic rows to be purged; `opcionTipo` 1 selects the typed ones.
SolicitudDepuracion resumen(int tipo, const QString& mes1, const QString& mes2)
{
    SolicitudDepuracion s;
    s.tipo = tipo;
    s.codPais = QStringLiteral("057");
    s.codDepto = QStringLiteral("05");
    s.codMpio = QStringLiteral("001");
    s.ano1 = s.ano2 = QStringLiteral("2024");
    s.mes1 = mes1;
    s.mes2 = mes2;
    return s;
}

// The kind-10 request of the institution for January 2024.
SolicitudDepuracion ripsEnero(const QString& ips)
{
    // The period includes both its first and last day. Regime and insurer stay empty, so the
    // request takes the records of all insurers.
    SolicitudDepuracion s;
    s.tipo = 10;
    s.codIPS = ips;
    s.ano1 = s.ano2 = QStringLiteral("2024");
    s.mes1 = s.mes2 = QStringLiteral("01");
    s.dia1 = QStringLiteral("01");
    s.dia2 = QStringLiteral("31");
    return s;
}

// A service record of person RC 1 on that day/month/year date.
bool procedimientoRips(const QString& ips, const QString& fecha, const QString& admin = QStringLiteral("EPS001"))
{
    // The date is stored as the text given, so it has to come as day/month/year. The regime is
    // fixed at "1", which matters to the tests that narrow by regime.
    return fijarK(QStringLiteral("INSERT INTO tblRips_Procedim (strCodPrestador, strCodTipoId, strNumDoc, strFechaProc,"
                                 " strCodTipoUsr, strCodAdmin) VALUES (?, 'RC', '1', ?, '1', ?)"),
                  {ips, fecha, admin});
}

// Person RC `doc` born 2020/01/02 with one BCG01 dose of the institution (the
// vaccine itself is the caller's).
bool personaConDosis(const QString& doc, bool activo, const QString& ips)
{
    // The person goes in before the dose, and the dose is skipped if the person is refused. With
    // `activo` false the person is one that the purge of passive persons takes, dose included. The
    // date 2020/02/02 and dose number are the same for each call.
    return fijarK(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac,"
                                 " logUsrActivo) VALUES (?, 'RC', 'ANA', 'PEREZ', '2020/01/02', ?)"),
                  {doc, activo}) &&
           fijarK(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                                 " strCodTipoApli, intValorApli, strFechaVacuna) VALUES (?, ?, 'RC', 'BCG01', 'D', 1,"
                                 " '2020/02/02')"),
                  {ips, doc});
}

}  // namespace

// In a test function with a "motor" column: opens that engine with the purge's
// data, or skips.
#define VK_ABRIR_DATOS()                                                                                              \
    QFETCH(char, motor);                                                                                              \
    if (motor == kMotorServidor && !hayServidorPrueba())                                                              \
        QSKIP("VAKELOR_TEST_PG no está definido");                                                                    \
    QVERIFY(abrirDatos(motor))

// Runs the purge and repair services against a real database, with messages and file dialogs
// played by scripted objects. A test prepares rows, queues the answers, starts the purge and then
// compares tables, files and the texts shown. Answers must be queued before the purge starts,
// since it asks for them while it runs. The test framework calls each slot once for each data row
// of its _data slot; the database handle and the directory are shared by all of them.
class PruebaDepuracion : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd_;
    // Lives as long as the test object, so backups of earlier tests and data rows are still there.
    // A test that checks that a file is absent needs a name of its own, which is why some names
    // carry the data tag.
    QTemporaryDir dir_;

    // Gives a path inside the shared directory and creates nothing. A name with folders in it,
    // such as "no/existe/x.txt", points to a place where no file can be written.
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    // Opens the engine and adds to the kardex data a second department, 08, whose municipality is
    // also 001. A purge that selected by the municipality code alone would then take rows of the
    // wrong department.
    bool abrirDatos(char motor)
    {
        if (!bd_.abrir(motor))
            return false;
        // Globals outlive a test, so the session's user is set again on each opening.
        gSuperUsuario = false;
        gNombreUsuario = QStringLiteral("PRUEBA");
        // The && chain creates department, subregion and municipality from the outside in and
        // stops at the first refusal, so `abrirDatos` answers true only when all the data is in
        // place.
        return datosKardex() &&
               fijarK(QStringLiteral("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto)"
                                     " VALUES ('057', '01', '08', 'ATLANTICO')")) &&
               fijarK(QStringLiteral("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                                     " strNomSubReg) VALUES ('057', '01', '08', '01', 'CENTRO')")) &&
               fijarK(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                                     " strCodMpio, strNomMpio) VALUES ('057', '01', '08', '01', '001', 'BARRANQUILLA')"));
    }

private slots:
    void respaldoByteAByte_data() { VK_DATOS_MOTORES(); }
    // Pins the format of a backup line. A comma follows each field, the last one included, and
    // \r\n ends the row. NULL and an empty text both become an empty field, booleans become 1 or
    // 0, and text that holds quotes, commas or line breaks goes in quotes with the inner quotes
    // doubled.
    void respaldoByteAByte()
    {
        VK_ABRIR_MOTOR(bd_);
        // Column `d` is not exported; it fixes the order of the rows, without which a comparison
        // of whole files would be unreliable.
        QVERIFY(fijarK(QStringLiteral("CREATE TABLE tmp_prueba (a VARCHAR(20), b VARCHAR(20), c BOOLEAN, d INTEGER)")));
        QVERIFY(fijarK(QStringLiteral("INSERT INTO tmp_prueba VALUES ('ABC', NULL, TRUE, 1), ('X', '', FALSE, 2),"
                                      " (?, ?, FALSE, 3)"),
                       {QStringLiteral("Ñ"), QStringLiteral("di \"x\", y\r\nz")}));
        qint64 n = 0;
        const QString archivo = ruta(QStringLiteral("bytes.txt"));
        // The last argument receives the number of rows written, three here.
        QVERIFY(EscribirRespaldo(archivo, QStringLiteral("SELECT a, b, c FROM tmp_prueba ORDER BY d"), {}, &n));
        QCOMPARE(n, 3);
        // The first row, 'ABC', NULL and TRUE, gives "ABC,,1," and the second, 'X', '' and FALSE,
        // gives "X,,0,". The Ñ takes a single byte, D1, so the file is not UTF-8. In the third row
        // the line break stays inside the quotes, which means that counting \r\n counts rows only
        // where no text holds one.
        QCOMPARE(leer(archivo), QByteArray("ABC,,1,\r\nX,,0,\r\n\xD1,\"di \"\"x\"\", y\r\nz\",0,\r\n"));
        // The list form writes the same bytes.
        const QString lista = ruta(QStringLiteral("lista.txt"));
        // This form receives rows that were already read instead of a query, and has to format
        // them the same way.
        QVERIFY(EscribirRespaldo(lista, gConexion.consultar(QStringLiteral("SELECT a, b, c FROM tmp_prueba ORDER BY d"))));
        QCOMPARE(leer(lista), leer(archivo));
        // A failed query leaves the earlier file as it was, and nothing under the name otherwise.
        QVERIFY(!EscribirRespaldo(archivo, QStringLiteral("SELECT nada FROM tmp_prueba"), {}, &n));
        // The file written before is intact although the same path was given: a new backup must
        // not destroy an older one until it is complete.
        QCOMPARE(leer(archivo), QByteArray("ABC,,1,\r\nX,,0,\r\n\xD1,\"di \"\"x\"\", y\r\nz\",0,\r\n"));
        QVERIFY(!EscribirRespaldo(ruta(QStringLiteral("nuevo.txt")), QStringLiteral("SELECT nada FROM tmp_prueba"), {}, &n));
        QVERIFY(!QFile::exists(ruta(QStringLiteral("nuevo.txt"))));
        // The query is valid here and the folder is what is missing, so the failure comes from the
        // file side.
        QVERIFY(!EscribirRespaldo(ruta(QStringLiteral("no/existe/x.txt")), QStringLiteral("SELECT a FROM tmp_prueba"), {}, &n));
    }

    // Numbers of the real and currency columns as the two engines return them (a
    // double from either; an integer from the desktop engine where a currency value
    // has no fraction): plain decimal with ".", no exponent, no trailing zeros, the
    // same on both engines and in both forms of the writer.
    void respaldoNumeros_data() { VK_DATOS_MOTORES(); }
    // Writes each value into a real and a currency column and compares the file with the text
    // expected for it, once through the query form and once through the list form.
    void respaldoNumeros()
    {
        VK_ABRIR_MOTOR(bd_);
        // The cases cover what a plain conversion of a double gets wrong: large round values and
        // 0.0001, which tend to turn into exponents, fifteen digits in full, negative fractions,
        // and -0.0, which has to lose its sign. A null value gives an empty field.
        const struct {
            QVariant valor;
            const char* texto;
        } casos[] = {
            {200000.0, "200000"},
            {100000.0, "100000"},
            {1000000.0, "1000000"},
            {20000000.0, "20000000"},
            {-20000000.0, "-20000000"},
            {300000000000.0, "300000000000"},
            {999999999999999.0, "999999999999999"},
            {0.5, "0.5"},
            {1234.25, "1234.25"},
            {-1500.75, "-1500.75"},
            {12.5, "12.5"},
            {0.0001, "0.0001"},
            {0.0, "0"},
            {-0.0, "0"},
            {QVariant(), ""},
        };
        // The column types come from the dialect of the engine that is open, so the same test
        // builds a fitting table on both.
        const Dialecto d = Dialecto::de();
        QVERIFY(fijarK(QStringLiteral("CREATE TABLE tmp_numeros (n INTEGER, r %1, m %2)")
                           .arg(d.tipoColumna(TipoColumna::Real), d.tipoColumna(TipoColumna::Moneda))));
        QByteArray esperado;
        int n = 0;
        for (const auto& c : casos) {
            // The counter runs from 1 and is the sort key of the export, which keeps the rows in
            // the order in which the expected bytes are put together.
            QVERIFY(fijarK(QStringLiteral("INSERT INTO tmp_numeros (n, r, m) VALUES (?, ?, ?)"), {++n, c.valor, c.valor}));
            // The same text appears twice because the value went into both columns: 0.5 gives
            // "0.5,0.5," and the line end.
            esperado += QByteArray(c.texto) + ',' + c.texto + ",\r\n";
        }
        const QString sql = QStringLiteral("SELECT r, m FROM tmp_numeros ORDER BY n");
        const QString archivo = ruta(QStringLiteral("numeros.txt"));
        QVERIFY(EscribirRespaldo(archivo, sql, {}));
        QCOMPARE(leer(archivo), esperado);
        const QString lista = ruta(QStringLiteral("numeros_lista.txt"));
        QVERIFY(EscribirRespaldo(lista, gConexion.consultar(sql)));
        QCOMPARE(leer(lista), esperado);
    }

    void resumenDosisArchivo_data() { VK_DATOS_MOTORES(); }
    // Kind 11 over one month with three candidate rows. The first is the one to go; the second
    // lies in municipality 001 of department 08, and the third is a typed row, not an automatic
    // one.
    void resumenDosisArchivo()
    {
        VK_ABRIR_DATOS();
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 7, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "08", "001", QVariant(), "EPS001", "1", 2024, 3, 9, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 4, false, 6, 5, "O"}));
        MensajesGuionados m;
        DialogosGuionados d;
        // One answer is queued, for the opening question. The two notices that follow need none,
        // and the check for unanswered messages at the end shows that nothing else was asked.
        m.responder(Respuesta::Si);
        const QString archivo = ruta(QStringLiteral("dosis.txt"));
        d.responderRuta(archivo);
        QVERIFY(DepurarInformacion(resumen(11, QStringLiteral("03"), QStringLiteral("03"))));
        // The row is exported with all the columns of the table, and those the test left NULL
        // appear as empty fields. The 7 is the total and the 1 behind it the automatic flag.
        QCOMPARE(leer(archivo), QByteArray("057,,05,,001,,EPS001,1,2024,3,,,,,,,,7,1,,,6,5,O,\r\n"));
        QCOMPARE(m.textos(), QStringList({QStringLiteral("Está seguro de realizar la depuración de información?"),
                                          QStringLiteral("Se intentará depurar la información de Dosis aplicadas "
                                                         "AUTOMATICA ."),
                                          QStringLiteral("Información de Resumen de Dosis aplicadas Respaldada "
                                                         "exitosamente")}));
        // Municipality 001 of department 08 and the typed row stay.
        QCOMPARE(filas(QStringLiteral("tblResumenVacXVac")), 2);
        QCOMPARE(filas(QStringLiteral("tblResumenVacXVac"), QStringLiteral("strCodDepto = '08'")), 1);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The regime narrows the dose summary, the insurer only under a regime; a choice
    // that matches no row says so and writes nothing.
    void resumenDosisRegimen_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QString>("eps");
        QTest::addColumn<QStringList>("quedan");  // regime/insurer of the rows left
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString e = QString(QLatin1Char(motor));
            QTest::addRow("%s-todo", qPrintable(e)) << motor << "" << "" << QStringList();
            // An insurer without a regime has no effect: all three rows go, those of EPS001
            // included, although EPS002 was asked for.
            QTest::addRow("%s-eps-sin-regimen", qPrintable(e)) << motor << "" << "EPS002" << QStringList();
            // Regime 1 takes the rows of both its insurers and leaves the one of regime 2.
            QTest::addRow("%s-regimen", qPrintable(e)) << motor << "1" << "" << QStringList({"2/EPS001"});
            // With the regime set the insurer counts as well, so only the row of regime 1 and
            // EPS002 disappears.
            QTest::addRow("%s-regimen-eps", qPrintable(e))
                << motor << "1" << "EPS002" << QStringList({"1/EPS001", "2/EPS001"});
            // No row has regime 3, so the three rows stay. The test recognises this case by the
            // size of the expected list.
            QTest::addRow("%s-nada", qPrintable(e))
                << motor << "3" << "" << QStringList({"1/EPS001", "1/EPS002", "2/EPS001"});
        }
    }
    void resumenDosisRegimen()
    {
        QFETCH(QString, regimen);
        QFETCH(QString, eps);
        QFETCH(QStringList, quedan);
        VK_ABRIR_DATOS();
        // Three rows that differ in regime and insurer, with everything else equal, so that what
        // remains depends on these two criteria alone.
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 7, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS002", "1", 2024, 3, 8, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "2", 2024, 3, 9, true, 6, 5, "O"}));
        SolicitudDepuracion s = resumen(11, "03", "03");
        s.codRegimen = regimen;
        s.codEPS = eps;
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        // The data rows share one directory, so the tag goes into the name; otherwise the check
        // that no file was written could find the backup of an earlier row.
        const QString archivo = ruta(QStringLiteral("dosis-%1.txt").arg(QTest::currentDataTag()));
        d.responderRuta(archivo);
        // Three rows were inserted, so three expected survivors mean that nothing matches and the
        // purge has to answer false.
        const bool nada = quedan.size() == 3;
        QCOMPARE(DepurarInformacion(s), !nada);
        QStringList l;
        for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strCodTipoUsr, strCodAdmin FROM tblResumenVacXVac"
                                                                " ORDER BY strCodTipoUsr, strCodAdmin")))
            l << f.texto(0) + QLatin1Char('/') + f.texto(1);
        QCOMPARE(l, quedan);
        if (nada) {
            QCOMPARE(m.ultimo()->texto, QStringLiteral("No existe información en este período para depurar."));
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            // The search for rows comes before the question for a file: with nothing to purge, no
            // dialog opens.
            QVERIFY(d.titulosVistos().isEmpty());
            QVERIFY(!QFile::exists(archivo));
        } else {
            // The backup holds one line for each row that disappeared: with one survivor out of
            // three, two lines.
            QCOMPARE(leer(archivo).count("\r\n"), 3 - quedan.size());
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Información de Resumen de Dosis aplicadas Respaldada exitosamente"));
        }
    }

    // A summary purge that finds no row of its month says which, and shows no dialog.
    void resumenSinFilas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString e = QString(QLatin1Char(motor));
            QTest::addRow("%s-13", qPrintable(e)) << motor << 13
                                                  << "No existe información de movimiento de biológicos automática, en "
                                                     "este periodo para depurar.";
            QTest::addRow("%s-14", qPrintable(e)) << motor << 14
                                                  << "No existe información de movimiento de jeringas automática, en "
                                                     "este periodo para depurar.";
        }
    }
    // Kinds 13 and 14 with rows that miss the request in one respect: automatic ones of February
    // and typed ones of March, while automatic ones of March are asked for. Looking at the month
    // alone or at the flag alone would find something to delete.
    void resumenSinFilas()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        VK_ABRIR_DATOS();
        // Rows of another month, and typed rows of the month.
        QVERIFY(resumenMovimiento("tblResumen_MoviXBiol", "Biol", "001", "05", "", 2024, 2, "O", true));
        QVERIFY(resumenMovimiento("tblResumen_MoviXBiol", "Biol", "001", "05", "", 2024, 3, "O", false));
        QVERIFY(resumenMovimiento("tblResumen_MoviXJer", "Jer", "001", "05", "", 2024, 2, "O", true, "J1"));
        QVERIFY(resumenMovimiento("tblResumen_MoviXJer", "Jer", "001", "05", "", 2024, 3, "O", false, "J1"));
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        QVERIFY(!DepurarInformacion(resumen(tipo, "03", "03")));
        QCOMPARE(m.ultimo()->texto, texto);
        QVERIFY(d.titulosVistos().isEmpty());
        // Two rows in each of the two tables, so a total of four proves that neither was touched.
        QCOMPARE(filas("tblResumen_MoviXBiol") + filas("tblResumen_MoviXJer"), 4);
    }

    void mesesPosteriores_data() { VK_DATOS_MOTORES(); }
    // Automatic rows of a month may not go while the same year holds automatic rows of a later
    // month. Each block has its own scripted messages and dialogs, so its answers and texts do not
    // mix with those of the others, but the table carries over from block to block.
    void mesesPosteriores()
    {
        VK_ABRIR_DATOS();
        const QString t = QStringLiteral("tblResumen_MoviXBiol"), b = QStringLiteral("Biol");
        QVERIFY(resumenMovimiento(t, b, "001", "05", "", 2024, 3, "O", true));
        QVERIFY(resumenMovimiento(t, b, "001", "05", "", 2024, 3, "O", false));
        QVERIFY(resumenMovimiento(t, b, "001", "05", "", 2024, 5, "O", true));
        QVERIFY(resumenMovimiento(t, b, "001", "05", "", 2024, 5, "O", false));
        const QString refusal = QStringLiteral("Tiene registros de meses posteriores, por lo tanto no es conveniente "
                                               "depurar la informacion de este periodo.");
        {
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            // The row of May stands in the way of March, and the refusal leaves all four rows.
            QVERIFY(!DepurarInformacion(resumen(13, "03", "03")));
            QCOMPARE(m.ultimo()->texto, refusal);
            QCOMPARE(filas(t), 4);
        }
        {
            // Typed rows: no refusal.
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            d.responderRuta(ruta(QStringLiteral("manual.txt")));
            SolicitudDepuracion s = resumen(13, "03", "03");
            // Option 1 selects the typed rows. The typed row of May does not hold back the one of
            // March, so one row goes and three remain.
            s.opcionTipo = 1;
            QVERIFY(DepurarInformacion(s));
            QVERIFY(!m.vio(refusal));
            QCOMPARE(filas(t), 3);
        }
        {
            // The later month purged first; a later year does not refuse.
            QVERIFY(resumenMovimiento(t, b, "001", "05", "", 2025, 1, "O", true));
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            d.responderRuta(ruta(QStringLiteral("mayo.txt")));
            // April to May contains the automatic row of May and nothing later in 2024. Once it is
            // gone, March can be purged; the row of January 2025 belongs to another year and does
            // not prevent either run.
            QVERIFY(DepurarInformacion(resumen(13, "04", "05")));
            m.responder(Respuesta::Si);
            d.responderRuta(ruta(QStringLiteral("marzo.txt")));
            QVERIFY(DepurarInformacion(resumen(13, "03", "03")));
            // Of the automatic rows only the one of 2025 is left.
            QCOMPARE(filas(t, QStringLiteral("logAutomatico = ?"), {true}), 1);
        }
    }

    void periodoYLugar_data() { VK_DATOS_MOTORES(); }
    // Checks how the period is validated and how institution and sector narrow the purge. The
    // three rows are of the same month: two of one institution in sectors O and P, and one of
    // another institution in sector O.
    void periodoYLugar()
    {
        VK_ABRIR_DATOS();
        const QString t = QStringLiteral("tblResumen_MoviXJer"), j = QStringLiteral("Jer");
        QVERIFY(resumenMovimiento(t, j, "001", "05", "050010000001", 2024, 3, "O", true, "J1"));
        QVERIFY(resumenMovimiento(t, j, "001", "05", "050010000002", 2024, 3, "O", true, "J1"));
        QVERIFY(resumenMovimiento(t, j, "001", "05", "050010000001", 2024, 3, "P", true, "J1"));
        {
            // A backward period is refused by the engine itself.
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            // June to March of the same year is refused with a message, before any row is looked
            // at for deletion.
            QVERIFY(!DepurarInformacion(resumen(14, "06", "03")));
            QCOMPARE(m.ultimo()->texto, QStringLiteral("El periodo final debe ser mayor o igual que el periodo inicial"));
            m.responder(Respuesta::Si);
            SolicitudDepuracion s = resumen(14, "03", "03");
            // A period that ends in another year is refused too, although its end is later than
            // its start.
            s.ano2 = QStringLiteral("2025");
            QVERIFY(!DepurarInformacion(s));
            QCOMPARE(filas(t), 3);
        }
        {
            // The institution beats the municipality; the sector narrows.
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            d.responderRuta(ruta(QStringLiteral("jer.txt")));
            SolicitudDepuracion s = resumen(14, "03", "03");
            // The request still names the municipality, to which all three rows belong, but with
            // the institution given the row of the other one stays. The sector then spares the row
            // in P, so one of the three goes.
            s.codIPS = QStringLiteral("050010000001");
            s.sector = QStringLiteral("O");
            QVERIFY(DepurarInformacion(s));
            QCOMPARE(filas(t), 2);
            QCOMPARE(filas(t, QStringLiteral("strCodPrestador = '050010000001'")), 1);
        }
        {
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            // Kind 15 finds no completed-schedule rows in this database and says so with a text of
            // its own.
            QVERIFY(!DepurarInformacion(resumen(15, "03", "03")));
            QCOMPARE(m.ultimo()->texto, QStringLiteral("No existe información de esquemas terminados automática, en "
                                                       "este periodo para depurar."));
        }
    }

    // Cancel, an unwritable file and a refused delete leave every row.
    void nadaSePierde_data()
    {
        // The data rows combine an engine, a kind of purge and a way of failing. Thirteen kind and
        // table pairs, four ways and two engines make 104 rows.
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("falla");  // "cancelar", "ruta" or a table whose deletes fail
        QTest::addColumn<int>("dialogos");   // dialogs answered before the failure
        QTest::addColumn<QString>("ubicacion");  // where the error report says the run failed
        // Most cases fail in the delete that follows the backups; only the two of kind 5 name
        // other places.
        const char* borrado = "frmMain(EliminarExportados)";
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString e = QString(QLatin1Char(motor));
            // `dialogos` depends on the data that the test inserts: kind 99 asks for four files
            // because it finds movements, headers and both summaries, kind 2 for two because the
            // passive person has a dose and nothing else. Kinds 6 and 10 stop at one, since the
            // failure of their first unit ends the run before the second asks. An empty form makes
            // the table the failure, and the other forms lose their hyphen: "ruta-" becomes
            // "ruta".
            for (const auto& [tipo, tabla, dialogos, ubicacion] :
                 {std::tuple{11, "tblResumenVacXVac", 1, borrado}, std::tuple{13, "tblResumen_MoviXBiol", 1, borrado},
                  std::tuple{99, "tblKardeencabeinst", 4, borrado}, std::tuple{99, "tblResumen_MoviXJer", 4, borrado},
                  std::tuple{5, "tblKardMoviInst", 2, "ModGeneral(Eliminar_Registros_InsumosCero_Kardex)"},
                  std::tuple{5, "tblKardMoviInst:INSERT", 2, "ModGeneral(ConsolidarSaldosCeroXMes)"},
                  std::tuple{2, "tblHistoria_Vac", 2, borrado}, std::tuple{2, "tblUsuarios", 2, borrado},
                  std::tuple{4, "tblmeditempint", 1, borrado}, std::tuple{6, "tblProgramacion", 1, borrado},
                  std::tuple{10, "tblRips_Procedim", 1, borrado}, std::tuple{14, "tblResumen_MoviXJer", 1, borrado},
                  std::tuple{15, "tblResumen_EsqTer", 1, borrado}}) {
                // Each kind fails four ways: cancelled, an unwritable file, a disk that
                // fills under the backups, a refused write.
                for (const char* forma : {"cancelar-", "ruta-", "lleno-", ""})
                    QTest::addRow("%s-%d-%s%s", qPrintable(e), tipo, forma, tabla)
                        << motor << tipo << (*forma ? QString::fromLatin1(forma).chopped(1) : QString::fromLatin1(tabla))
                        << dialogos
                        << QString::fromLatin1(*forma == 'r' || *forma == 'l' ? "frmMain(ExportarRegsDepurar)"
                                                                              : ubicacion);
            }
        }
    }
    void nadaSePierde()
    {
        QFETCH(int, tipo);
        QFETCH(QString, falla);
        QFETCH(int, dialogos);
        QFETCH(QString, ubicacion);
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        // One set of data for all kinds, so each run also shows that the tables of the other kinds
        // are left alone. All of it belongs to the same institution and, where there is a period,
        // to March 2024.
        QVERIFY(resumenDosis({"057", "05", "001", ips, "EPS001", "1", 2024, 3, 7, true, 6, 5, "O"}));
        QVERIFY(resumenMovimiento("tblResumen_MoviXBiol", "Biol", "001", "05", ips, 2024, 3, "O", true));
        QVERIFY(resumenMovimiento("tblResumen_MoviXJer", "Jer", "001", "05", ips, 2024, 3, "O", true, "J1"));
        QVERIFY(loteK(ips, "B1", "L1", "O", 0));
        // Kind 5 takes lots whose balance is zero, so the header has 0 and the movements cancel
        // each other: 10 in and 10 out.
        QVERIFY(movK(ips, "B1", "L1", "O", 1, "01", 10));
        QVERIFY(movK(ips, "B1", "L1", "O", 2, "10", 10));
        QVERIFY(fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')"));
        // Inactive, as kind 2 requires; the dose that comes with the person is what makes the
        // second dialog appear.
        QVERIFY(personaConDosis("1", false, ips));
        // Readings, programming and population, service records with their invoice
        // and a completed-schedule summary of the same month.
        QVERIFY(fijarK("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo) VALUES ('01', ?, 'A')",
                       {ips}));
        QVERIFY(fijarK("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp, strdiatemp,"
                       " strvaltemp, logjornada) VALUES ('01', ?, '2024', '03', '15', '4.5', ?)",
                       {ips, true}));
        QVERIFY(fijarK("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                       " strCodMpio, strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli,"
                       " strCodtipousr, strCodAdmin) VALUES ('O', '057', '01', '05', '01', '001', '2024', 'V1', 'G001',"
                       " 'D', 1, '0', '0')"));
        QVERIFY(fijarK("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                       " strCodMpio, strAñoPob, strEdadSimp, strCodtipousr, strCodAdmin) VALUES ('O', '057', '01', '05',"
                       " '01', '001', '2024', 0, '0', '0')"));
        QVERIFY(procedimientoRips(ips, QStringLiteral("15/03/2024")));
        QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin) VALUES (?, 'F1',"
                       " '15/03/2024', 'EPS001')",
                       {ips}));
        QVERIFY(fijarK("INSERT INTO tblResumen_EsqTer (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                       " strCodTipoUsr, strCodAdmin, intAño, intMes, lngTotal, logAutomatico) VALUES ('057', '05',"
                       " '001', ?, '1', 'EPS001', 2024, 3, 4, ?)",
                       {ips, true}));
        QStringList antes;
        // Includes tables that no case names as the failing one, such as the minimum stock, the
        // population and the invoices, which a purge could have changed before it failed.
        const QStringList tablas{"tblResumenVacXVac", "tblResumen_MoviXBiol", "tblResumen_MoviXJer",
                                 "tblKardeencabeinst", "tblKardMoviInst", "tblUsuarios", "tblHistoria_Vac",
                                 "tblInsumos_CantiMinXIPS", "tblmeditempint", "tblProgramacion", "tblPoblacion",
                                 "tblRips_Procedim", "tblRips_Facturas", "tblResumen_EsqTer"};
        for (const QString& t : tablas)
            antes << instantanea(t);
        // The trigger comes after the data and after the snapshots, since one on INSERT would
        // refuse the rows of the test itself. For the three other ways of failing no trigger is
        // needed.
        if (falla != QLatin1String("cancelar") && falla != QLatin1String("ruta") && falla != QLatin1String("lleno"))
            QVERIFY(rechazar(falla));

        // One request serves all kinds, with the days for those that work by day. Kind 5 also
        // needs a supply and a lot.
        SolicitudDepuracion s = resumen(tipo, "03", "03");
        s.codIPS = ips;
        s.sector = QStringLiteral("O");
        s.dia1 = QStringLiteral("01");
        s.dia2 = QStringLiteral("31");
        if (tipo == 5) {
            s.codInsumo = QStringLiteral("B1");
            s.lote = QStringLiteral("L1");
        }
        MensajesGuionados m;
        DialogosGuionados d;
        // The disk fills once the last backup's file is chosen: no backup can be
        // written whole from then on.
        std::optional<LimiteArchivo> lleno;
        // Counts the answers given so far, to act exactly when the last file has been chosen.
        int respondidos = 0;
        if (falla == QLatin1String("lleno"))
            d.alResponder = [&](const QString&) {
                // Starting the limit any earlier could make an earlier step fail; with `dialogos`
                // at 4 it begins at the fourth answer, when the run has asked for everything it
                // needs.
                if (++respondidos == dialogos)
                    lleno.emplace(8);
            };
        m.responder(Respuesta::Si);
        if (falla == QLatin1String("cancelar")) {
            // An empty path is what a cancelled dialog returns. One answer is enough, because the
            // run has to stop at the first dialog.
            d.responderRuta(QString());
        } else {
            // All paths are good except, in the "ruta" case, the last. With four dialogs three
            // backups can be written before the fourth fails, which is the situation in which
            // leftovers would show.
            for (int i = 0; i < dialogos; ++i)
                d.responderRuta(falla == QLatin1String("ruta") && i == dialogos - 1
                                    ? ruta(QStringLiteral("no/existe/x.txt"))
                                    : ruta(QStringLiteral("r%1-%2.txt").arg(QTest::currentDataTag()).arg(i)));
        }
        QVERIFY(!DepurarInformacion(s));
        // The limit ends here, before the tables and files are examined, so that it cannot disturb
        // the checks.
        lleno.reset();
        QStringList despues;
        for (const QString& t : tablas)
            despues << instantanea(t);
        // Compares contents, not counts: a row that was changed, or deleted and put back
        // differently, would show too.
        QCOMPARE(despues, antes);
        // The action log must not speak of a purge that did not happen.
        QVERIFY(bitacora().isEmpty());
        QVERIFY(!m.vio(QStringLiteral("Depuración exitosa")));
        for (const QString& texto : m.textos())
            QVERIFY2(!texto.contains(QStringLiteral("Respaldada exitosamente")), qPrintable(texto));
        if (falla == QLatin1String("cancelar")) {
            QCOMPARE(d.titulosVistos().size(), 1);
        } else {
            // The number of dialogs shows how far the run came: it has to reach the failure, and
            // must not ask for more files afterwards.
            QCOMPARE(d.titulosVistos().size(), dialogos);
            // The last message is the error report of the step that failed; a refused
            // write carries the database's refusal.
            const QString texto = m.ultimo()->texto;
            // The report names the step that failed, so an export failure and a delete failure
            // cannot pass for one another.
            QVERIFY2(texto.startsWith(QStringLiteral("Ha ocurrido un Error en ") + ubicacion + QStringLiteral("\n[ ")),
                     qPrintable(texto));
            // With an unwritable path the reason is not checked. A refused write must carry the
            // trigger's word, and a full disk the reason that the limit itself gives.
            QVERIFY2(falla == QLatin1String("ruta") || texto.contains(QStringLiteral("rechazo")) ||
                         (falla == QLatin1String("lleno") &&
                          texto.contains(QStringLiteral("[ ") + LimiteArchivo::razon() + QStringLiteral(" ]"))),
                     qPrintable(texto));
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            // No chosen file exists, not even those of backups that had succeeded before the
            // failure: the files of a unit appear together or not at all.
            for (int i = 0; i < dialogos; ++i)
                QVERIFY(!QFile::exists(ruta(QStringLiteral("r%1-%2.txt").arg(QTest::currentDataTag()).arg(i))));
        }
    }

    void pasivos_data() { VK_DATOS_MOTORES(); }
    // Kind 2 takes the inactive persons together with what hangs on them. Persons 1 and 3 are
    // passive; person 2 is active and has a dose and a conglomerate that must stay.
    void pasivos()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')"));
        QVERIFY(fijarK("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'ALERGIA')"));
        QVERIFY(fijarK("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')"));
        for (const auto& [doc, activo] : {std::pair{"1", false}, std::pair{"2", true}, std::pair{"3", false}})
            QVERIFY(personaConDosis(QString::fromLatin1(doc), activo, ips));
        // The dependent rows are spread over the persons: contraindication and responsible adult
        // on person 1, appointment on person 3. Each of these tables therefore has something to
        // back up, which is why five dialogs open.
        QVERIFY(fijarK("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES ('1', 'RC', 'E1')"));
        QVERIFY(fijarK("INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strNombre1_Resp) VALUES ('RC', '1', 'LUIS')"));
        QVERIFY(fijarK("INSERT INTO tblUsuarios_Conglo (strCodTipoId, strNumDoc, strCodConglomerado) VALUES ('RC', '2', 'C1')"));
        QVERIFY(fijarK("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita,"
                       " strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli) VALUES ('057', '05', '001', ?,"
                       " '2020/05/05', '3', 'RC', 'BCG01', 'D', 2)",
                       {ips}));
        // Taken once all the rows are in, so the differences further down are the work of the
        // purge alone.
        const QHash<QString, qint64> antes = filasDeCadaTabla();
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        // The names follow the order in which the purge asks for its files, which the titles below
        // confirm. An exchange here would put a backup under another one's name.
        for (const char* n : {"usuarios.txt", "historias.txt", "contra.txt", "resp.txt", "citas.txt"})
            d.responderRuta(ruta(QString::fromLatin1(n)));
        SolicitudDepuracion s;
        s.tipo = 2;
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(d.titulosVistos(),
                 QStringList({"Escriba un nombre de archivo para respaldar Usuarios pasivos",
                              "Escriba un nombre de archivo para respaldar Historias",
                              "Escriba un nombre de archivo para respaldar Contraindicaciones",
                              "Escriba un nombre de archivo para respaldar Responsables",
                              "Escriba un nombre de archivo para respaldar Citas"}));
        // Every table of the schema keeps its rows but those of the passive persons.
        QHash<QString, qint64> esperadas = antes;
        // Two persons with one dose each, and one row in each of the three other tables; no other
        // table may change its count.
        esperadas["tblUsuarios"] -= 2;
        esperadas["tblHistoria_Vac"] -= 2;
        esperadas["tblContrainPreca"] -= 1;
        esperadas["tblUsuarios_Resp"] -= 1;
        esperadas["tblCitas"] -= 1;
        const QHash<QString, qint64> despues = filasDeCadaTabla();
        // A table missing from the second map reads as -1, which no expected count equals, so its
        // absence is reported instead of passing as zero.
        for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
            QVERIFY2(despues.value(it.key(), -1) == it.value(),
                     qPrintable(QStringLiteral("%1: %2 filas, se esperaban %3")
                                    .arg(it.key())
                                    .arg(despues.value(it.key(), -1))
                                    .arg(it.value())));
        QCOMPARE(despues.size(), antes.size());
        QCOMPARE(filas("tblUsuarios"), 1);
        QCOMPARE(filas("tblUsuarios", "strNumDoc = '2' AND logUsrActivo = ?", {true}), 1);
        QCOMPARE(filas("tblHistoria_Vac", "strNumDoc = '2'"), 1);
        QCOMPARE(filas("tblUsuarios_Conglo"), 1);
        QCOMPARE(leer(ruta("historias.txt")).count("\r\n"), 2);
        QCOMPARE(leer(ruta("contra.txt")), QByteArray("1,RC,E1,,\r\n"));
        // This kind leaves no entry in the action log, unlike the purges of appointments and of
        // the kardex.
        QVERIFY(bitacora().isEmpty());
        QVERIFY(m.sinRespuesta().isEmpty() && d.sinRespuesta().isEmpty());
    }

    // The passive persons' purge when the disk refuses to flush its backups: nothing
    // is deleted, no backup takes its name, and the failure says the system's reason.
    // The control, with the same flushes watched and accepted, deletes the persons
    // and leaves their backup.
    void pasivosVolcado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("rechaza");
        for (const char m : {kMotorEscritorio, kMotorServidor})
            for (const bool rechaza : {false, true})
                QTest::addRow("%c-%s", m, rechaza ? "rechaza" : "acepta") << m << rechaza;
    }
    // Runs the same purge twice per engine, once with the flush of the files refused. The checks
    // are about what a refusal leaves behind; the control shows that the arrangement itself does
    // not make the purge fail.
    void pasivosVolcado()
    {
        QFETCH(bool, rechaza);
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')"));
        for (const auto& [doc, activo] : {std::pair{"1", false}, std::pair{"2", true}, std::pair{"3", false}})
            QVERIFY(personaConDosis(QString::fromLatin1(doc), activo, ips));
        const QHash<QString, qint64> antes = filasDeCadaTabla();
        // Hidden files are listed as well, so a temporary file that was left behind would be
        // noticed.
        const QStringList archivosAntes = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
        const QString usuarios = ruta(QStringLiteral("volcado-%1-usuarios.txt").arg(QTest::currentDataTag()));
        const QString historias = ruta(QStringLiteral("volcado-%1-historias.txt").arg(QTest::currentDataTag()));
        // The control aims the refusal at this other directory, to which no backup goes, so the
        // object is in place in both runs and only the target differs.
        QTemporaryDir otra;
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(usuarios);
        d.responderRuta(historias);
        SolicitudDepuracion s;
        s.tipo = 2;
        int rechazados = 0;
        bool depurado = false;
        {
            // The object lives in its own block, so the refusal ends before the checks start; its
            // counter has to be read while it still exists.
            VolcadoRechazado disco(rechaza ? dir_.path() : otra.path());
            depurado = DepurarInformacion(s);
            rechazados = disco.rechazados();
        }
        QVERIFY(d.sinRespuesta().isEmpty());
        if (!rechaza) {
            QVERIFY(depurado);
            // The active person and that person's dose remain, and each backup holds the two
            // passive ones.
            QCOMPARE(filas("tblUsuarios"), 1);
            QCOMPARE(filas("tblHistoria_Vac"), 1);
            QCOMPARE(leer(usuarios).count("\r\n"), 2);
            QCOMPARE(leer(historias).count("\r\n"), 2);
            QVERIFY(m.vio(QStringLiteral("Información de Usuarios pasivos Respaldada exitosamente")));
            return;
        }
        QVERIFY(!depurado);
        // Without this check the test could pass for another reason: it proves that a flush was in
        // fact refused.
        QVERIFY(rechazados > 0);
        QCOMPARE(filasDeCadaTabla(), antes);
        // The same list of files as before: neither a backup under its name nor a leftover under
        // another.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), archivosAntes);
        for (const QString& texto : m.textos())
            QVERIFY2(!texto.contains(QStringLiteral("Respaldada exitosamente")), qPrintable(texto));
        const QString texto = m.ultimo()->texto;
        QVERIFY2(texto.startsWith(QStringLiteral("Ha ocurrido un Error en frmMain(ExportarRegsDepurar)\n[ ")) &&
                     texto.contains(QStringLiteral("[ ") + VolcadoRechazado::razon() + QStringLiteral(" ]")),
                 qPrintable(texto));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(bitacora().isEmpty());
    }

    void citas_data() { VK_DATOS_MOTORES(); }
    // Kind 7 deletes appointments without making a backup, hence no scripted dialogs. Unfulfilled
    // means dated before today with an empty or NULL fulfilment date; both forms are among the
    // data.
    void citas()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        const QString hoy = QDate::currentDate().toString("yyyy/MM/dd");
        QVERIFY(fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')"));
        QVERIFY(fijarK("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac,"
                       " logUsrActivo) VALUES ('1', 'RC', 'ANA', 'PEREZ', '2020/01/02', TRUE)"));
        int n = 0;
        // The third appointment is of today and unfulfilled, but it can still be kept, so it has
        // to survive even though the period of the request ends today. The fourth was fulfilled.
        for (const auto& [fecha, cumplida] : {std::pair{QVariant("2020/05/05"), QVariant("")},
                                              std::pair{QVariant("2020/05/06"), QVariant()},
                                              std::pair{QVariant(hoy), QVariant("")},
                                              std::pair{QVariant("2020/05/07"), QVariant("2020/05/07")}})
            QVERIFY(fijarK("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita,"
                           " strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli, dtmFechaCumplida) VALUES"
                           " ('057', '05', '001', ?, ?, '1', 'RC', 'BCG01', 'D', ?, ?)",
                           {ips, fecha, ++n, cumplida}));
        SolicitudDepuracion s;
        s.tipo = 7;
        s.codIPS = ips;
        // Option 1 stands for the unfulfilled appointments and option 0, further down, for the
        // fulfilled ones.
        s.opcionTipo = 1;
        s.ano1 = "2020";
        s.mes1 = s.dia1 = "01";
        const QDate d = QDate::currentDate();
        s.ano2 = QString::number(d.year());
        s.mes2 = d.toString("MM");
        s.dia2 = d.toString("dd");
        MensajesGuionados m;
        m.responder(Respuesta::Si);
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Depuración de Citas Incumplidas exitosa"));
        // The two old unfulfilled ones are gone; those of today and the fulfilled one remain.
        QCOMPARE(filas("tblCitas"), 2);
        QCOMPARE(bitacora(), QStringList({"DEPURO CITAS INCUMPLIDAS"}));
        // The same request with the other option removes the fulfilled appointment, and the one of
        // today is left as the last.
        s.opcionTipo = 0;
        m.responder(Respuesta::Si);
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Depuración de Citas Cumplidas exitosa"));
        QCOMPARE(filas("tblCitas"), 1);
    }

    void temperaturas_data() { VK_DATOS_MOTORES(); }
    // Kind 4 takes the readings of one piece of equipment within a range of days. Of the four
    // readings, one is of other equipment and one is a day past the end, so two go and two stay.
    void temperaturas()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(fijarK("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo) VALUES ('01', ?, 'A'),"
                       " ('02', ?, 'B')",
                       {ips, ips}));
        for (const auto& [equipo, dia] : {std::pair{"01", "01"}, std::pair{"01", "15"}, std::pair{"02", "15"},
                                          std::pair{"01", "16"}})
            QVERIFY(fijarK("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp,"
                           " strdiatemp, strvaltemp, logjornada) VALUES (?, ?, '2024', '03', ?, '4.5', ?)",
                           {equipo, ips, dia, true}));
        SolicitudDepuracion s;
        s.tipo = 4;
        s.codIPS = ips;
        s.codEquipo = QStringLiteral("01");
        s.ano1 = s.ano2 = QStringLiteral("2024");
        s.mes1 = s.mes2 = QStringLiteral("03");
        s.dia1 = QStringLiteral("01");
        s.dia2 = QStringLiteral("15");
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(ruta("temperaturas.txt"));
        QVERIFY(DepurarInformacion(s));
        // Both bounds inclusive, only equipment 01, the date last on each line.
        QCOMPARE(filas("tblmeditempint"), 2);
        const QByteArray archivo = leer(ruta("temperaturas.txt"));
        QCOMPARE(archivo.count("\r\n"), 2);
        // The line begins with the columns of the table and ends with a date put together from
        // year, month and day, 2024/03/01 for the first reading.
        QVERIFY2(archivo.startsWith("01,050010000001,2024,03,01,,,4.5,"), archivo.constData());
        QVERIFY(archivo.contains(",2024/03/01,\r\n") && archivo.endsWith(",2024/03/15,\r\n"));
    }

    void programacion_data() { VK_DATOS_MOTORES(); }
    // Kind 6 covers a range of years and treats its two tables differently: the programming is
    // backed up and deleted, the population is backed up and kept.
    void programacion()
    {
        VK_ABRIR_DATOS();
        for (const char* ano : {"2019", "2020", "2021"}) {
            QVERIFY(fijarK("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto,"
                           " strCodSubReg, strCodMpio, strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli,"
                           " intValorApli, strCodtipousr, strCodAdmin) VALUES ('O', '057', '01', '05', '01', '001',"
                           " ?, 'V1', 'G001', 'D', 1, '0', '0')",
                           {ano}));
            QVERIFY(fijarK("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto,"
                           " strCodSubReg, strCodMpio, strAñoPob, strEdadSimp, strCodtipousr, strCodAdmin) VALUES"
                           " ('O', '057', '01', '05', '01', '001', ?, 0, '0', '0')",
                           {ano}));
        }
        SolicitudDepuracion s;
        s.tipo = 6;
        s.codPais = "057";
        s.codDepto = "05";
        s.codMpio = "001";
        s.ano1 = "2019";
        // 2019 and 2020 are inside the range, 2021 is not. So one programming row remains, both
        // files get two lines, and the population still has its three rows.
        s.ano2 = "2020";
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(ruta("programacion.txt"));
        d.responderRuta(ruta("poblacion.txt"));
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(filas("tblProgramacion"), 1);
        QCOMPARE(filas("tblPoblacion"), 3);
        QCOMPARE(leer(ruta("programacion.txt")).count("\r\n"), 2);
        QCOMPARE(leer(ruta("poblacion.txt")).count("\r\n"), 2);
        QVERIFY(m.vio("Información de Población Respaldada exitosamente"));
    }

    void rips_data() { VK_DATOS_MOTORES(); }
    // Kind 10 with dates on both edges of January: the last day before, the first, the last, and
    // the first day after. The dates are day/month/year text, so comparing them as plain text
    // would order them wrongly: "01/02/2024" comes before "31/01/2024".
    void rips()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        for (const char* fecha : {"31/12/2023", "01/01/2024", "31/01/2024", "01/02/2024"})
            QVERIFY(procedimientoRips(ips, QString::fromLatin1(fecha)));
        SolicitudDepuracion s = ripsEnero(ips);
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        // One path is enough, because without invoices the second part ends in a notice and opens
        // no dialog.
        d.responderRuta(ruta("procedimientos.txt"));
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(filas("tblRips_Procedim"), 2);
        QCOMPARE(m.textos(),
                 QStringList({"Está seguro de realizar la depuración de información?",
                              "Se respaldará la información de Rips Procedimientos, antes de depurarla.",
                              "Información de Rips_Procedimientos Respaldada exitosamente",
                              "Depurada la información de Rips Procedimientos, según los criterios seleccionados",
                              "No existen registros de Rips_Facturas con los criterios especificados"}));
    }

    // The engine alone: its steps show nothing and open no dialog; they ask for
    // each backup's file in turn, hand back their messages in order with what the
    // run would answer if it stopped there, and tell the run's sink how far each
    // backup has come.
    void etapasSinVentanas_data() { VK_DATOS_MOTORES(); }
    // Drives the steps by hand, as a caller without windows would. The scripted messages and
    // dialogs exist only to prove that the steps do not use them.
    void etapasSinVentanas()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        for (const char* fecha : {"05/01/2024", "06/01/2024"})
            QVERIFY(procedimientoRips(ips, QString::fromLatin1(fecha)));
        QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin) VALUES (?, 'F1',"
                       " '15/01/2024', 'EPS001')",
                       {ips}));
        MensajesGuionados m;
        DialogosGuionados d;
        QStringList avances;
        // Keeps the texts of the progress and drops reports without one.
        const Avance avance = [&avances](qint64, qint64, const QString& t) {
            if (!t.isEmpty())
                avances << t;
        };
        RutasRespaldo rutas;
        QStringList pedidos;
        QList<AvisoDepuracion> avisos;
        QList<bool> unidades, depurados;
        for (const EtapaDepuracion& e : EtapasDepuracion(ripsEnero(ips), avance)) {
            unidades << e.unidad;
            // The steps run in the order given and share `rutas`: the path chosen after one step
            // is what a later one writes to.
            const PasoDepuracion p = e.correr(rutas);
            QVERIFY(!p.fallo);
            QVERIFY(!p.fin);
            avisos << p.avisos;
            depurados << p.depurado;
            if (!p.respaldo.isEmpty()) {
                pedidos << p.respaldo;
                // The file has to be chosen before the next step runs, since that step is the one
                // that writes the backup and deletes.
                rutas.elegir(p.respaldo, ruta(p.respaldo + QStringLiteral("-etapas.txt")));
            }
        }
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(d.titulosVistos().isEmpty());
        // Two pairs, one for each table: a step that counts and asks for the file, then the unit
        // that backs up and deletes.
        QCOMPARE(unidades, QList<bool>({false, true, false, true}));
        // False before the first unit has purged anything and true from then on, also after the
        // count of the invoices. This is why a run that fails in its second part still answers
        // true.
        QCOMPARE(depurados, QList<bool>({false, true, true, true}));
        QCOMPARE(pedidos, QStringList({"Rips_Procedimientos", "Rips_Facturas"}));
        const Icono i = Icono::Informacion;
        QCOMPARE(avisos,
                 QList<AvisoDepuracion>(
                     {{"Se respaldará la información de Rips Procedimientos, antes de depurarla.", i},
                      {"Información de Rips_Procedimientos Respaldada exitosamente", i},
                      {"Depurada la información de Rips Procedimientos, según los criterios seleccionados", i},
                      {"Se respaldará la información de Rips Facturas, antes de depurarla.", i},
                      {"Información de Rips_Facturas Respaldada exitosamente", i},
                      {"Depurada la información de Rips Facturas, según los criterios seleccionados", i}}));
        QVERIFY(!avances.isEmpty());
        QCOMPARE(avances.first(), QStringLiteral("Respaldando 0 de 2 registros"));
        QVERIFY(avances.contains(QStringLiteral("Respaldando 2 de 2 registros")));
        QCOMPARE(avances.last(), QStringLiteral("Respaldando 1 de 1 registros"));
        // Both tables are empty, so the units did delete although no window took part.
        QCOMPARE(filas("tblRips_Procedim") + filas("tblRips_Facturas"), 0);
        QCOMPARE(leer(ruta("Rips_Procedimientos-etapas.txt")).count("\r\n"), 2);
        QCOMPARE(leer(ruta("Rips_Facturas-etapas.txt")).count("\r\n"), 1);
    }

    // The bar through the same purge: each backup counts its rows, and each delete
    // that follows it has no count (the rows are still there when it says so).
    void borradoSinCuenta_data() { VK_DATOS_MOTORES(); }
    // Follows the same steps as the test of the engine alone, but looks at the tables at the
    // moment of each progress report.
    void borradoSinCuenta()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        for (const char* fecha : {"05/01/2024", "06/01/2024"})
            QVERIFY(procedimientoRips(ips, QString::fromLatin1(fecha)));
        QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin) VALUES (?, 'F1',"
                       " '15/01/2024', 'EPS001')",
                       {ips}));
        MensajesGuionados m;
        QStringList pasos;
        // Adds the current row counts of both tables to each report, which ties what the bar shows
        // to what has been deleted so far. A total of 0 means progress without a count.
        const Avance avance = [&](qint64 hecho, qint64 total, const QString&) {
            const QString filasAhora = QStringLiteral(" (%1+%2)").arg(filas("tblRips_Procedim")).arg(filas("tblRips_Facturas"));
            const QString paso = (total == 0 ? QStringLiteral("sin cuenta") : QStringLiteral("%1 de %2").arg(hecho).arg(total)) +
                                 filasAhora;
            // Equal reports in a row are kept once, so the result does not depend on how often the
            // engine repeats itself.
            if (pasos.isEmpty() || pasos.last() != paso)
                pasos << paso;
        };
        RutasRespaldo rutas;
        for (const EtapaDepuracion& e : EtapasDepuracion(ripsEnero(ips), avance)) {
            const PasoDepuracion p = e.correr(rutas);
            QVERIFY(!p.fallo);
            if (!p.respaldo.isEmpty())
                rutas.elegir(p.respaldo, ruta(p.respaldo + QStringLiteral("-sin-cuenta.txt")));
        }
        // In "sin cuenta (2+1)" the delete is announced while the two records are still there. The
        // next report, "0 de 1 (0+1)", already belongs to the invoices and shows the records gone.
        QCOMPARE(pasos, (QStringList{"0 de 2 (2+1)", "2 de 2 (2+1)", "sin cuenta (2+1)", "0 de 1 (0+1)", "1 de 1 (0+1)",
                                     "sin cuenta (0+1)"}));
        QCOMPARE(filas("tblRips_Procedim") + filas("tblRips_Facturas"), 0);
    }

    // The same purge run on a window's bar: each step, the counts included, shows it
    // moving without a count while it works, and while the run waits on the user
    // (a message, a backup's file) no bar moves.
    void barraEntrePasos_data() { VK_DATOS_MOTORES(); }
    // Watches the bar from two sides: at each message or dialog it must not be moving, and while
    // the steps work it must have been painted moving.
    void barraEntrePasos()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(procedimientoRips(ips, QStringLiteral("05/01/2024")));
        QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin) VALUES (?, 'F1',"
                       " '15/01/2024', 'EPS001')",
                       {ips}));
        QWidget ventana;
        auto* barra = new QProgressBar(&ventana);
        (new QVBoxLayout(&ventana))->addWidget(barra);
        barra->hide();
        ventana.show();
        // The bar has to be on a window that is really shown, since the test counts paintings.
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // A progress bar whose range is 0 to 0 shows movement without a count, so a visible bar
        // with a maximum of 0 is one that moves.
        const auto moviendose = [barra] { return barra->isVisible() && barra->maximum() == 0; };
        QStringList esperaMoviendose;
        MensajesGuionados m;
        // The base class answers the dialog; this one adds a call at the moment the file is asked
        // for, which is when the state of the bar matters.
        struct Dialogos : DialogosGuionados {
            std::function<void(const QString&)> alPreguntar;
            QString guardarArchivo(QWidget* p, const QString& titulo, const QString& a, const QString& b) override
            {
                alPreguntar(titulo);
                return DialogosGuionados::guardarArchivo(p, titulo, a, b);
            }
        } d;
        // Messages and dialogs share one observer, and what it collects are the texts shown while
        // the bar was still moving.
        m.alMostrar = d.alPreguntar = [&](const QString& texto) {
            if (moviendose())
                esperaMoviendose << texto;
        };
        VigiaBarra vigia(barra);
        m.responder(Respuesta::Si);
        d.responderRuta(ruta("proc-barra.txt"));
        d.responderRuta(ruta("fac-barra.txt"));
        QVERIFY(DepurarInformacion(ripsEnero(ips), &ventana, barra));
        // The opening question plus three notices for each of the two tables makes seven.
        QCOMPARE(m.textos().size(), 7);
        QCOMPARE(d.titulosVistos().size(), 2);
        QVERIFY2(esperaMoviendose.isEmpty(), qPrintable(esperaMoviendose.join(u'\n')));
        // Two counts and two units: four steps, each painted moving at least once.
        const auto ocupadas = std::count_if(vigia.pinturas.cbegin(), vigia.pinturas.cend(),
                                            [](const PinturaBarra& p) { return p.ocupada(); });
        // A lower bound, because the number of times a bar is repainted depends on the platform.
        QVERIFY2(ocupadas >= 4, qPrintable(QString::number(ocupadas)));
        QVERIFY(barra->isHidden());
        QCOMPARE(filas("tblRips_Procedim") + filas("tblRips_Facturas"), 0);
    }

    // A failure a step reports from inside its job (the action log that cannot take
    // the appointments' purge) is kept until the job ends: its box, and the step's
    // message after it, come with the bar already down.
    void barraBajoElFalloDelPaso_data() { VK_DATOS_MOTORES(); }
    // Checks the order of events when a step succeeds in its main work and fails in a side task:
    // the purge goes through, the log entry does not.
    void barraBajoElFalloDelPaso()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')"));
        QVERIFY(fijarK("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac,"
                       " logUsrActivo) VALUES ('1', 'RC', 'ANA', 'PEREZ', '2020/01/02', TRUE)"));
        QVERIFY(fijarK("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita,"
                       " strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli, dtmFechaCumplida) VALUES"
                       " ('057', '05', '001', ?, '2020/05/05', '1', 'RC', 'BCG01', 'D', 1, '')",
                       {ips}));
        // Removing the log table after the data is in makes the entry fail without disturbing the
        // delete of the appointments.
        QVERIFY(fijarK("DROP TABLE tblTransacciones_Usrs"));
        SolicitudDepuracion s;
        s.tipo = 7;
        s.codIPS = ips;
        s.opcionTipo = 1;
        s.ano1 = "2020";
        s.mes1 = s.dia1 = "01";
        // A period well in the past, so the result does not depend on the day the test runs.
        s.ano2 = "2020";
        s.mes2 = "12";
        s.dia2 = "31";
        QWidget ventana;
        auto* barra = new QProgressBar(&ventana);
        (new QVBoxLayout(&ventana))->addWidget(barra);
        barra->hide();
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        MensajesGuionados m;
        QStringList conBarra;
        // Collects the texts of messages that open while the bar is visible, moving or not; the
        // list has to stay empty.
        m.alMostrar = [&](const QString& texto) {
            if (barra->isVisible())
                conBarra << texto;
        };
        VigiaBarra vigia(barra);
        m.responder(Respuesta::Si);
        // The answer is true: a log that cannot be written does not undo the purge.
        QVERIFY(DepurarInformacion(s, &ventana, barra));
        const QStringList textos = m.textos();
        // The question, the failure of the log and the success of the purge, in that order.
        QCOMPARE(textos.size(), 3);
        QVERIFY2(textos[1].startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(AdicionarTransaccion_Usr)")),
                 qPrintable(textos[1]));
        QCOMPARE(textos[2], QStringLiteral("Depuración de Citas Incumplidas exitosa"));
        // The bar was painted at some point, so the empty list below is not due to a bar that did
        // not appear.
        QVERIFY(!vigia.pinturas.isEmpty());
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
        QVERIFY(barra->isHidden());
        QCOMPARE(filas("tblCitas"), 0);
    }

    // Both steps with data: the invoices of the days inside the period (their dates
    // are day/month/year text) follow the service records; the insurer narrows the
    // invoices only when a regime is chosen.
    void ripsConFacturas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("regimen");
        QTest::addColumn<QString>("eps");
        QTest::addColumn<int>("procQuedan");
        QTest::addColumn<int>("facQuedan");
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString e = QString(QLatin1Char(motor));
            // Two of the four service records lie in January, so two remain; of the five invoices
            // two go and three remain.
            QTest::addRow("%s-todo", qPrintable(e)) << motor << "" << "" << 2 << 3;
            // An insurer without a regime is ignored, and the counts equal those of the full
            // purge.
            QTest::addRow("%s-eps-sin-regimen", qPrintable(e)) << motor << "" << "EPS002" << 2 << 3;
            // With regime and insurer only the records of 31 January belong to EPS002, so one of
            // each table goes: 4 - 1 = 3 and 5 - 1 = 4.
            QTest::addRow("%s-regimen-eps", qPrintable(e)) << motor << "1" << "EPS002" << 3 << 4;
        }
    }
    void ripsConFacturas()
    {
        QFETCH(QString, regimen);
        QFETCH(QString, eps);
        QFETCH(int, procQuedan);
        QFETCH(int, facQuedan);
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        int n = 0;
        // The records and invoices are created in pairs with the same date and insurer, numbered
        // F1 to F4. The two in the middle lie inside January, one for each insurer.
        for (const auto& [fecha, admin] : {std::pair{"31/12/2023", "EPS002"}, std::pair{"01/01/2024", "EPS001"},
                                           std::pair{"31/01/2024", "EPS002"}, std::pair{"01/02/2024", "EPS002"}}) {
            QVERIFY(procedimientoRips(ips, QString::fromLatin1(fecha), QString::fromLatin1(admin)));
            QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin, strNetoAPagar)"
                           " VALUES (?, ?, ?, ?, '15000')",
                           {ips, QStringLiteral("F%1").arg(++n), fecha, admin}));
        }
        // Another institution's invoice of the same days stays.
        QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin) VALUES"
                       " ('050010000002', 'F9', '15/01/2024', 'EPS002')"));
        SolicitudDepuracion s = ripsEnero(ips);
        s.codRegimen = regimen;
        s.codEPS = eps;
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(ruta("proc.txt"));
        d.responderRuta(ruta("fac.txt"));
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(d.titulosVistos(), QStringList({"Escriba un nombre de archivo para respaldar Rips_Procedimientos",
                                                 "Escriba un nombre de archivo para respaldar Rips_Facturas"}));
        QCOMPARE(m.textos(),
                 QStringList({"Está seguro de realizar la depuración de información?",
                              "Se respaldará la información de Rips Procedimientos, antes de depurarla.",
                              "Información de Rips_Procedimientos Respaldada exitosamente",
                              "Depurada la información de Rips Procedimientos, según los criterios seleccionados",
                              "Se respaldará la información de Rips Facturas, antes de depurarla.",
                              "Información de Rips_Facturas Respaldada exitosamente",
                              "Depurada la información de Rips Facturas, según los criterios seleccionados"}));
        QCOMPARE(filas("tblRips_Procedim"), procQuedan);
        QCOMPARE(filas("tblRips_Facturas"), facQuedan);
        // F3, of 31 January and EPS002, matches in all the data rows, so it is gone each time,
        // while F1, F4 and F9 lie outside the period or the institution and stay each time.
        QCOMPARE(filas("tblRips_Facturas", "strFechaFac = '31/01/2024'"), 0);
        QCOMPARE(filas("tblRips_Facturas", "strNumFac IN ('F1', 'F4', 'F9')"), 3);
        const QByteArray fac = leer(ruta("fac.txt"));
        // Five invoices were inserted, so the lines of the backup and the rows left add up to
        // five.
        QCOMPARE(fac.count("\r\n"), 5 - facQuedan);
        // F3 is the last line in all the cases, which allows one check for them all. The net
        // amount appears as it was stored, and the columns without a value as empty fields.
        QVERIFY2(fac.endsWith("050010000001,,,,F3,31/01/2024,,,EPS002,,,,,,,15000,\r\n"), fac.constData());
    }

    // A failure of the invoices' unit leaves them all; the service records purged
    // before it stay purged, and no success of the invoices is shown.
    void ripsFallaFacturas_data() { VK_DATOS_MOTORES(); }
    // The two tables of kind 10 are separate units: a failure of the second does not bring back
    // what the first has deleted.
    void ripsFallaFacturas()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(procedimientoRips(ips, QStringLiteral("15/01/2024")));
        QVERIFY(fijarK("INSERT INTO tblRips_Facturas (strCodIPS, strNumFac, strFechaFac, strCodAdmin) VALUES (?, 'F1',"
                       " '15/01/2024', 'EPS001')",
                       {ips}));
        // Only deletes on the invoices are refused, so the run gets through the service records
        // first.
        QVERIFY(rechazar(QStringLiteral("tblRips_Facturas")));
        const QStringList antes = instantanea("tblRips_Facturas");
        SolicitudDepuracion s = ripsEnero(ips);
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(ruta("proc-falla.txt"));
        d.responderRuta(ruta("fac-falla.txt"));
        // True in spite of the failure, because part of the purge was carried out.
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(filas("tblRips_Procedim"), 0);
        QCOMPARE(instantanea("tblRips_Facturas"), antes);
        // The backup of the unit that succeeded remains, as its rows are gone from the database;
        // the one of the failed unit does not appear.
        QVERIFY(QFile::exists(ruta("proc-falla.txt")));
        QVERIFY(!QFile::exists(ruta("fac-falla.txt")));
        QVERIFY(m.ultimo()->texto.contains("frmMain(EliminarExportados)"));
        QVERIFY(!m.vio("Información de Rips_Facturas Respaldada exitosamente"));
        QVERIFY(!m.vio("Depurada la información de Rips Facturas, según los criterios seleccionados"));
    }

    void saldosCero_data() { VK_DATOS_MOTORES(); }
    // Kind 5 replaces the movements of a lot with zero balance by two closing movements for each
    // month, 81 for the entries and 82 for the applied doses. The test purges, adds movements,
    // purges again and finally tries a header that is not zero.
    void saldosCero()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(loteK(ips, "B1", "L1", "O", 0));
        QVERIFY(movK(ips, "B1", "L1", "O", 1, "01", 100, 100, "2024/01/05"));
        QVERIFY(movK(ips, "B1", "L1", "O", 2, "10", 90, 100, "2024/01/06"));
        // January balances as 100 in, 90 out under code 10 and 10 out under code 20. The closing
        // pair carries 90 on both sides, not 100.
        QVERIFY(movK(ips, "B1", "L1", "O", 3, "20", 10, 100, "2024/01/07"));
        // 40000 is beyond the range of a signed 16-bit integer, so the sums need a wider type to
        // survive.
        QVERIFY(movK(ips, "B1", "L1", "O", 4, "01", 40000, 100, "2024/02/01"));
        QVERIFY(movK(ips, "B1", "L1", "O", 5, "10", 40000, 100, "2024/02/02"));
        SolicitudDepuracion s;
        s.tipo = 5;
        s.codIPS = ips;
        s.codInsumo = "B1";
        s.sector = "O";
        s.lote = "L1";
        // Runs the same request with two new file names. It counts as successful only if the purge
        // answers true and the last message is the final success one.
        auto purgar = [&](const QString& a, const QString& b) {
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            d.responderRuta(ruta(a));
            d.responderRuta(ruta(b));
            const bool ok = DepurarInformacion(s);
            return ok && m.ultimo()->texto == QStringLiteral("Depuración exitosa");
        };
        QVERIFY(purgar("enc.txt", "det.txt"));
        // Reads the closing movements as text, ordered by their consecutive number, so that date,
        // code, quantity, number and remark are compared at once.
        const auto finales = [] {
            QStringList l;
            for (const Fila& f : gConexion.consultar(
                     "SELECT strFechamov, strCodTipomovi, lngCantiuni, lngConsecutivo, strObservaciones FROM"
                     " tblKardMoviInst ORDER BY lngConsecutivo"))
                l << QStringLiteral("%1 %2 %3 %4 %5").arg(f.texto(0), f.texto(1)).arg(f.entero(2)).arg(f.entero(3)).arg(f.texto(4));
            return l;
        };
        // The closing movements are dated on the first day of their month and numbered anew from
        // 1, without gaps.
        QCOMPARE(finales(), QStringList({"2024/01/01 81 90 1 SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS",
                                         "2024/01/01 82 90 2 SALDO FINAL APLICADAS X DEPURACION DE INSUMOS",
                                         "2024/02/01 81 40000 3 SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS",
                                         "2024/02/01 82 40000 4 SALDO FINAL APLICADAS X DEPURACION DE INSUMOS"}));
        QCOMPARE(enteroK("SELECT lngCantiActual FROM tblKardeencabeinst"), 0);
        QCOMPARE(bitacora(), QStringList({"RECALCULÓ SALDOS KARDEX ", "REALIZO DEPURACION INSUMOS CON SALDOS=0"}));
        // The five original movements are in the backup of the detail, although four rows now
        // stand in their place.
        QCOMPARE(leer(ruta("det.txt")).count("\r\n"), 5);
        // A new pair in January: the finals hold old and new, once.
        QVERIFY(movK(ips, "B1", "L1", "O", 5, "01", 7, 100, "2024/01/20"));
        // With the numbers 5 and 6 the new pair follows the four closing movements. It adds 7 in
        // and 7 out, so the balance stays at zero and the lot still qualifies.
        QVERIFY(movK(ips, "B1", "L1", "O", 6, "10", 7, 100, "2024/01/21"));
        QVERIFY(purgar("enc2.txt", "det2.txt"));
        // January goes from 90 to 97, the old closing amount plus the new one, and there is still
        // one pair for it. February has nothing new and keeps its amounts and numbers.
        QCOMPARE(finales(), QStringList({"2024/01/01 81 97 1 SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS",
                                         "2024/01/01 82 97 2 SALDO FINAL APLICADAS X DEPURACION DE INSUMOS",
                                         "2024/02/01 81 40000 3 SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS",
                                         "2024/02/01 82 40000 4 SALDO FINAL APLICADAS X DEPURACION DE INSUMOS"}));
        // No row is left with this remark after the purge; the closing movements carry their final
        // texts.
        QCOMPARE(filas("tblKardMoviInst", "strObservaciones = 'SF_DEPURACION'"), 0);
        // A negative header is refused.
        QVERIFY(fijarK("UPDATE tblKardeencabeinst SET lngCantiActual = -1"));
        MensajesGuionados m;
        m.responder(Respuesta::Si);
        // A balance of -1 is not zero, so the lot is not eligible and the message says that
        // nothing was found.
        QVERIFY(!DepurarInformacion(s));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("No existen registros en encabezados del Kardex con saldos en cero, "
                                                   "con los criterios seleccionados"));
    }

    void inicializarKardex_data() { VK_DATOS_MOTORES(); }
    // Kind 99 empties the kardex of one sector of an institution. For each kind of row there is
    // one of sector O, which goes, and one of sector P, which stays.
    void inicializarKardex()
    {
        VK_ABRIR_DATOS();
        const QString ips = QStringLiteral("050010000001");
        QVERIFY(loteK(ips, "B1", "L1", "O", 5));
        QVERIFY(loteK(ips, "B1", "L2", "P", 8));
        QVERIFY(movK(ips, "B1", "L1", "O", 1, "01", 5));
        QVERIFY(movK(ips, "B1", "L2", "P", 1, "01", 8));
        QVERIFY(fijarK("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, strTipoInsumo, lngCantiActual_Ofi,"
                       " lngCantiActual_Pri) VALUES (?, 'B1', 'B', 5, 8)",
                       {ips}));
        // Three summary rows, of which only the automatic one of sector O may go; the typed one of
        // O and the automatic one of P stay.
        QVERIFY(resumenMovimiento("tblResumen_MoviXBiol", "Biol", "001", "05", ips, 2024, 3, "O", true));
        QVERIFY(resumenMovimiento("tblResumen_MoviXBiol", "Biol", "001", "05", ips, 2024, 3, "O", false));
        QVERIFY(resumenMovimiento("tblResumen_MoviXBiol", "Biol", "001", "05", ips, 2024, 3, "P", true));
        SolicitudDepuracion s;
        s.tipo = 99;
        s.codIPS = ips;
        s.sector = "O";
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        // Three files, for movements, headers and the summary of biologicals; there are no syringe
        // rows here, so that file is not asked for.
        for (const char* n : {"mov.txt", "enc.txt", "bio.txt"})
            d.responderRuta(ruta(QString::fromLatin1(n)));
        QVERIFY(DepurarInformacion(s));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Depuración exitosa"));
        QCOMPARE(filas("tblKardeencabeinst"), 1);
        QCOMPARE(filas("tblKardMoviInst", "strSector = 'P'"), 1);
        QCOMPARE(filas("tblKardMoviInst"), 1);
        QCOMPARE(filas("tblResumen_MoviXBiol"), 2);
        QCOMPARE(filas("tblResumen_MoviXBiol", "strTipoBiol = 'O' AND logAutomatico = ?", {false}), 1);
        // The current amount of the purged sector returns to zero while the row itself and the
        // amount of the other sector, 8, are kept.
        QCOMPARE(enteroK("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS"), 0);
        QCOMPARE(enteroK("SELECT lngCantiActual_Pri FROM tblInsumos_CantiMinXIPS"), 8);
        QCOMPARE(bitacora(), QStringList({"INICIALIZO KARDEX"}));
    }

    void fusionResumen_data() { VK_DATOS_MOTORES(); }
    // Checks the service that joins repeated cells of the dose summary and fills in missing
    // defaults. Eight rows go in and five come out.
    void fusionResumen()
    {
        VK_ABRIR_DATOS();
        // Counts 3 and 5 of one cell (NULL region in both), a typed twin, and a row
        // lacking its defaults next to its defaulted twin of another year.
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 3, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 5, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 4, false, 6, 5, "O"}));
        // Group 0, a NULL and an empty sector are the missing defaults. Filled in as 6, 5 and "O",
        // this row becomes the same cell as the next one.
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2019, 3, 2, true, 0, QVariant(), ""}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2019, 3, 9, true, 6, 5, "O"}));
        // A cell whose user type is NULL, held twice, beside the same cell with an
        // empty user type: an empty text is not NULL, so that row stays as it is.
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", QVariant(), 2024, 4, 1, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", QVariant(), 2024, 4, 2, true, 6, 5, "O"}));
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "", 2024, 4, 8, true, 6, 5, "O"}));
        const QStringList antes = instantanea("tblResumenVacXVac");
        {
            // A failure between delete and insert leaves the table as it was.
            QVERIFY(rechazar(QStringLiteral("tblResumenVacXVac:INSERT")));
            MensajesGuionados m;
            const FusionResumen r = Depurar_ResumenVacXVac(2024, 0, QString());
            // The result converts to false and brings the text of the error, and no message is
            // shown: reporting it is up to the caller.
            QVERIFY(!r);
            QVERIFY2(r.error.startsWith("Error ") && r.error.contains("rechazo"), qPrintable(r.error));
            QVERIFY(m.textos().isEmpty());
            QCOMPARE(instantanea("tblResumenVacXVac"), antes);
            // Dropping a trigger needs the table's name on the server and does not on the desktop
            // engine.
            QVERIFY(fijarK(gConexion.esServidor() ? "DROP TRIGGER vk_rechazo ON tblResumenVacXVac"
                                                  : "DROP TRIGGER vk_rechazo"));
        }
        MensajesGuionados m;
        // The same call as before, now without the trigger. The year passed is 2024, but the rows
        // of 2019 are put in order too.
        QVERIFY(Depurar_ResumenVacXVac(2024, 0, QString()));
        QVERIFY(m.textos().isEmpty());
        // The pairs of March 2024, April 2024 and 2019 become one row each; the typed row and the
        // one with the empty user type stay: 3 + 2 = 5.
        QCOMPARE(filas("tblResumenVacXVac"), 5);
        // Joining keeps one of the totals and does not add them: 3 and 5 leave 5, not 8. In the
        // same way 1 and 2 leave 2, and 2 and 9 leave 9.
        QCOMPARE(enteroK("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE intAñoResVac = 2024 AND intMesResVac = 3 "
                         "AND logAutomatico = ?",
                         {true}),
                 5);
        QCOMPARE(enteroK("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE intMesResVac = 4 AND strCodTipoUsr IS NULL"),
                 2);
        QCOMPARE(enteroK("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE intMesResVac = 4 AND strCodTipoUsr = ''"), 8);
        QCOMPARE(enteroK("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE intAñoResVac = 2019"), 9);
        QCOMPARE(filas("tblResumenVacXVac", "strSector = 'O' AND strCodEtnia = 6 AND strCodGrupoPob = 5"), 5);
    }

    void procedimientosLimpieza_data() { VK_DATOS_MOTORES(); }
    // Runs the five cleaning procedures by name over a database with one consistent row, which has
    // to be the same afterwards.
    void procedimientosLimpieza()
    {
        VK_ABRIR_DATOS();
        QVERIFY(resumenDosis({"057", "05", "001", QVariant(), "EPS001", "1", 2024, 3, 3, true, 6, 5, "O"}));
        const QStringList antes = instantanea("tblResumenVacXVac");
        MensajesGuionados m;
        for (const char* n : {"sp_EliminarRegsInconsistentes_MvtoBiol", "sp_EliminarRegsInconsistentes_MvtoJer",
                              "sp_EliminarRegsInconsistentes_Historias", "sp_EliminarRegsInconsistentes_Dosis_1",
                              "sp_EliminarRegsInconsistentes_Dosis_2"}) {
            // Asking first whether the name is registered separates a missing procedure from one
            // that fails when it runs.
            QVERIFY(procedimientos::existeProcedimiento(QString::fromLatin1(n)));
            QVERIFY(Eliminar_Registros_Inconsistentes(QString::fromLatin1(n)));
        }
        // An unknown name gives false and a message that names the service, instead of passing as
        // a cleaning with nothing to do.
        QVERIFY(!Eliminar_Registros_Inconsistentes("sp_NoExiste"));
        QVERIFY(m.ultimo()->texto.contains("ModBaseDatos(Eliminar_Registros_Inconsistentes)"));
        m.limpiar();
        QCOMPARE(instantanea("tblResumenVacXVac"), antes);
    }
};

// Provides the main function with the application object that the tests with windows need. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(PruebaDepuracion)
#include "tst_depuracion.moc"
