// The table export window: its layout per table, the person conditions, the
// proposed names, the checks and their messages, the files of every exported
// table byte for byte on both engines, and the run through the keyboard.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "ExportacionTablas.h"
#include "FixturaImportacion.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ImportacionTablas.h"
#include "MensajesGuionados.h"
#include "UsuarioVacunacion.h"
#include "VentanaPrueba.h"
#include "frmExportacion.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModExportacionTablas;

namespace {

// Exact text of the compaction question, compared letter by letter. It asks whether to leave the
// step out, so Respuesta::Si skips the compaction and Respuesta::No runs it; the tests that answer
// it depend on that reversed sense.
const QString kCompactar = QStringLiteral("Se compactará su base de datos para eliminar espacios inutilizados.\n"
                                          "Este proceso toma varios minutos.\n¿ Desea OMITIRLO en este momento ?");

// Returns the raw bytes with no text conversion, so line ends and encoding are part of each
// comparison. A file that cannot be opened gives the same empty array as an empty file, which is
// why the tests ask about existence separately where the two must be told apart.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares a written file with its golden file; on a difference the bytes obtained
// are left beside the temporary folder's files to look at.
bool igualAlDorado(const QString& ruta, const QString& dorado)
{
    const QByteArray obtenido = leer(ruta);
    const QByteArray esperado = leer(QFINDTESTDATA(dorado));
    // An expected file that was not found reads as empty; without the first condition it would
    // match an output that is also empty or was never written.
    if (!esperado.isEmpty() && obtenido == esperado)
        return true;
    // The copy takes the golden file's name in the system's temporary folder, not in the test's
    // own one, which is removed at the end. Both engines compare against the same golden file, so
    // if both differ the second run's copy replaces the first.
    QFile copia(QDir::temp().filePath(dorado + QStringLiteral(".obtenido")));
    if (copia.open(QIODevice::WriteOnly))
        copia.write(obtenido);
    qWarning("%s difiere de %s (copia en %s)", qPrintable(ruta), qPrintable(dorado), qPrintable(copia.fileName()));
    return false;
}

// Runs on the global connection, which is whichever database was opened last, and binds the values
// in the order of the question marks. The result is narrowed to int, ample for the handful of rows
// the fixtures hold.
int contar(const QString& sql, const QVariantList& v = {})
{
    return int(gConexion.escalar(sql, v).toLongLong());
}

// Chooses an item as a user would. The focus moves first, so the field that had it is left before
// the choice; it then stays on this list, and the window sees the list being left only when
// something else takes the focus.
bool escoger(QComboBox* l, const QString& texto)
{
    // The match is exact and case sensitive, so a text that is missing fails here with the list's
    // name instead of leaving a wrong item chosen.
    const int i = l->findText(texto);
    if (i < 0) {
        qWarning("La lista %s no tiene '%s'", qPrintable(l->objectName()), qPrintable(texto));
        return false;
    }
    l->setFocus();
    l->setCurrentIndex(i);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex. Without this
    // line the item would show in the list but the window's handling of the choice would not run;
    // listasDeLugar uses setCurrentIndex alone to get precisely that state.
    emit l->activated(i);
    return true;
}

// Clicks six pixels from the left edge, at half height, where the round mark is drawn. A radio
// button stretched by its layout does not react over its whole width, so a click at its centre
// could fall on empty space and change nothing.
void marcar(QRadioButton* o)
{
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

// A registered person: the fixture's person of CC `doc`, active, 3 years old, of
// locality 0001, with the changes given.
bool persona(const QString& doc, const QVariantMap& cambios = {})
{
    QVariantMap v = personaBase(QString(), doc);
    // personaBase serves the import fixture, whose rows carry strGUI; the row written here goes to
    // tblUsuarios without it.
    v.remove(QStringLiteral("strGUI"));
    // Insert replaces the values already under these keys, so these defaults win over personaBase,
    // and `cambios`, handed to fila apart, wins over both. Person 1003, for instance, ends with no
    // locality although 0001 is the default here.
    v.insert({{"logUsrActivo", true},
              {"intValorEdad", 3},
              {"strUnidadMediEdad", "1"},
              {"logEmbarazada", false},
              {"strCodLocali", "0001"}});
    return fila(QStringLiteral("tblUsuarios"), v, cambios);
}

// Adds one dose to tblHistoria_Vac for the person of CC `doc`, built like persona: the fixture's
// base row without strGUI, then the changes. The date and the institution come from dosisBase
// unless `cambios` gives others, so the first dose of 1001 keeps the fixture's.
bool dosisRegistrada(const QString& doc, const QVariantMap& cambios)
{
    QVariantMap v = dosisBase(QString(), doc);
    v.remove(QStringLiteral("strGUI"));
    return fila(QStringLiteral("tblHistoria_Vac"), v, cambios);
}

// The catalogue rows the fixture's persons name beyond the import fixture's.
bool catalogosPersonas()
{
    // The codes are those the persons use: C1 is the cluster the conglomerado case looks for,
    // while ethnic group 3 and population group 12 belong to 1004 alone. The chain stops at the
    // first row refused.
    return fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'CONGLOMERADO UNO')") &&
           fijar("INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (3, 'INDIGENA')") &&
           fijar("INSERT INTO tblGruposPoblacionales (strCodGrupoPob, strNomGrupoPob) VALUES (12, 'MIGRANTES')");
}

// Five persons (1002 inactive), their responsible adults, doses, localities,
// areas, population, programming, coverage series and map points.
bool escenario()
{
    // The base rows go in first because the persons, doses and places below name their codes. Any
    // failure returns false at once, and the callers check that with QVERIFY before going on.
    if (!datosBase() || !catalogosPersonas())
        return false;
    // Codes repeat under different parents on purpose: locality 0001 exists in municipalities 001
    // and 002, and area 000001 in localities 0001 and 0002. A condition or a join that leaves out
    // the parent's code would bring in rows of the wrong place.
    const QStringList filas{
        "INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
        "strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0001', 'CENTRO', 'B'), "
        "('057', '01', '05', '01', '001', '0002', 'VEREDA ALTA', 'V'), "
        "('057', '01', '05', '01', '002', '0001', 'NIQUIA', 'B')",
        "INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
        "strCodArea, strNomArea) VALUES ('057', '01', '05', '01', '001', '0001', '000001', 'MANZANA UNO'), "
        "('057', '01', '05', '01', '001', '0002', '000001', 'FINCA')",
        "INSERT INTO tblcaractpais (strcodpais, strcoordX, strcoordY, strtampunto) VALUES ('057', '100', '200', "
        "'30')",
        "INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, strcoordX, "
        "strcoordY, strtampunto) VALUES ('057', '01', '05', '01', '001', '10', '20', '5'), "
        "('057', '01', '05', '01', '002', '11', '21', '6')",
    };
    for (const QString& f : filas)
        if (!fijar(f))
            return false;
    // Database null for the columns that must be left without a value, as opposed to an empty text
    // or a zero.
    const QVariant n = importacion::nulo();
    // Each person differs in what some condition looks at. 1001 is 3 years old; 1002 is inactive;
    // 1003 is a male of municipality 002 aged 5 in unit 2, months; 1004 is pregnant, 25 years old
    // and updated on 2013/03/05; 1005 is aged 10 in unit 3, days, and is the one of regime 5. The
    // surname of 1005 puts a comma, an apostrophe and an Ñ into the file. Changing any of these
    // values moves the expected lists and the golden files.
    if (!(persona("1001", {{"strNombre2", "MARIA"}}) && persona("1002", {{"logUsrActivo", false}}) &&
          persona("1003", {{"strCodMpio", "002"}, {"strSexo", "M"}, {"intValorEdad", 5}, {"strUnidadMediEdad", "2"},
                           {"strCodLocali", n}}) &&
          persona("1004", {{"strCodEtnia", 3},
                           {"strCodGrupoPob", 12},
                           {"logEmbarazada", true},
                           {"dtmFechAct", "2013/03/05"},
                           {"dtmFechIngreso", "2012/01/01"},
                           {"intValorEdad", 25},
                           {"strCodLocali", n}}) &&
          persona("1005", {{"strApellido1", QStringLiteral("MUÑOZ, O'HIGGINS")},
                           {"intValorEdad", 10},
                           {"strUnidadMediEdad", "3"},
                           {"strCodTipoUsr", "5"},
                           {"strCodAdmin", "EPS000"},
                           {"strCodConglomerado", n},
                           {"strCodLocali", n}})))
        return false;
    // The adult's number is the person's with a 9 in front, so 1001 answers to 91001. Persons 1003
    // and 1005 have no adult, and 1002 has one although inactive, so a file of responsible adults
    // can be told from one row per person.
    for (const char* doc : {"1001", "1002", "1004"})
        if (!fijar(QStringLiteral("INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strCodTipoId_Resp, "
                                  "strNumDoc_Resp, strNombre1_Resp, strApellido1_Resp, strCodParentesco) "
                                  "VALUES ('CC', ?, 'CC', ?, 'LUIS', 'GOMEZ', NULL)"),
                   {QString::fromLatin1(doc), QStringLiteral("9") + QString::fromLatin1(doc)}))
            return false;
    // The dates stand at the edges of March 2013: 1003 on the 31st is inside, 1004 on April 1 is
    // just outside, and 1002 on March 1 is inside but inactive. The second dose of 1001 falls in
    // May at kIps3, and its remark carries a comma and an accent.
    if (!(dosisRegistrada("1001", {{"dblValorProcedimiento", 1500.0}}) &&
          dosisRegistrada("1001", {{"intValorApli", 2},
                                   {"strFechaVacuna", "2013/05/10"},
                                   {"strCodPrestador", kIps3},
                                   {"strObservaciones", QStringLiteral("DOSIS, TARDÍA")}}) &&
          dosisRegistrada("1003", {{"strFechaVacuna", "2013/03/31"}, {"strCodPrestador", kIps3}}) &&
          dosisRegistrada("1002", {{"strFechaVacuna", "2013/03/01"}}) &&
          dosisRegistrada("1004", {{"strFechaVacuna", "2013/04/01"}})))
        return false;
    const QString pob = QStringLiteral(
        "INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strAñoPob, strEdadSimp, intTotHCab, intTotHResto, intTotMCab, intTotMResto, strCodtipousr, strCodAdmin, "
        "intGestantes) VALUES (?, '057', '01', '05', '01', ?, ?, ?, ?, 2, 3, 4, ?, ?, ?)");
    // The head count in the fifth value, 10 to 14, is different in each row, so a line in the file
    // can be traced to its row. Official population of 2013 in department 05 is the first three;
    // the fourth fails on the year and the fifth on the type. The second row has null pregnant
    // women beside the zeros of others.
    const QList<QVariantList> poblacion{{"O", "001", "2013", 0, 10, "5", "EPS000", 1},
                                        {"O", "001", "2013", 1, 11, "5", "EPS000", n},
                                        {"O", "002", "2013", 0, 12, "5", "EPS000", 0},
                                        {"O", "001", "2014", 0, 13, "5", "EPS000", 0},
                                        {"A", "001", "2013", 0, 14, "1", "EPS001", 0}};
    for (const QVariantList& v : poblacion)
        if (!fijar(pob, v))
            return false;
    const QString prog = QStringLiteral(
        "INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, "
        "intNroPersonas) VALUES (?, '057', '01', '05', '01', '001', ?, 'V1', 'G001', 'D', ?, ?, ?, ?)");
    // A single row is of type A, the one that archivosPorTabla asks for with regime 1, insurer
    // EPS001 and year 2013. The row of 2012 stands there to be left out when official programming
    // of 2013 is exported.
    const QList<QVariantList> programacion{{"O", "2013", 1, "5", "EPS000", 100},
                                           {"O", "2013", 2, "5", "EPS000", 90},
                                           {"A", "2013", 1, "1", "EPS001", 7},
                                           {"O", "2012", 1, "5", "EPS000", 80}};
    for (const QVariantList& v : programacion)
        if (!fijar(prog, v))
            return false;
    const QString serie = QStringLiteral(
        "INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strAño, "
        "strCodVacuna, strTipoapli, intNumApli, strCodGredad, lngPoblacion, lngVacunados, logAutomatico) "
        "VALUES ('057', '01', '05', '01', '001', ?, ?, 'D', 1, 'G001', ?, ?, ?)");
    // Years 2011 and 2014 lie just outside the range 2012 to 2013 that archivosPorTabla asks for,
    // and idaYVuelta widens the range to take them in. The vaccinated count is null in 2012 and
    // zero in 2014, so the two must be written and read back as different things.
    const QList<QVariantList> series{{"2011", "V1", 50, 40, true},
                                     {"2012", "V1", 60, n, false},
                                     {"2013", "V1", 70, 65, true},
                                     {"2012", "V2", 30, 10, false},
                                     {"2014", "V1", 80, 0, false}};
    for (const QVariantList& v : series)
        if (!fijar(serie, v))
            return false;
    return true;
}

// Gives each test the same session. Choosing places in a window writes to these globals, so
// without the reset a test would start with the codes the previous one left. gUsuario matters
// beyond the log: it is the mark of this user's work rows in rpt_Usuarios_exportar. gMotorBD is
// not assigned here, so tests that run an export through the window set it themselves.
void sesionExportacion()
{
    gUsuario = QStringLiteral("ANA");
    gNombreUsuario = QStringLiteral("Ana Pérez");
    gSuperUsuario = false;
    gNomPais = QStringLiteral("COLOMBIA");
    gCodPaisInst = QStringLiteral("057");
    gMapaCodPais.clear();
    gMapaCodDepto.clear();
    gCodLocali.clear();
    gCodAdmin.clear();
    ReiniciarGlobalesServicios();
}

// Runs the module's own conditions on a bare SELECT and returns the documents chosen, in text
// order. The two filter functions add to the same sentence, so the values they bind stay in step
// with its question marks; ORDER BY has to come after both.
QStringList docsSeleccionados(const SeleccionExportacion& s)
{
    Sentencia st{QStringLiteral("SELECT tblUsuarios.strNumDoc FROM tblUsuarios"), {}};
    Filtros_Usuarios_Exportar(s, st);
    Filtrar_GrupoEdad(s, st);
    st.sql += QStringLiteral(" ORDER BY tblUsuarios.strNumDoc");
    QStringList r;
    bool ok = true;
    for (const Fila& f : gConexion.consultar(st.sql, st.valores, &ok))
        r << f.texto(0);
    // A failed query yields no rows, which would look right to the cases that expect nobody. The
    // added element makes the comparison fail and carries the engine's message.
    if (!ok)
        r << QStringLiteral("ERROR: ") + Err().descripcion;
    return r;
}

// The least a selection needs: a table and the country 057. The place fields are optional values:
// one never set puts no condition, while one set to an empty text is a condition nothing meets, as
// the case of the department that was not found shows.
SeleccionExportacion base(const char* tabla = "tblUsuarios")
{
    SeleccionExportacion s;
    s.tabla = QString::fromLatin1(tabla);
    s.pais = QStringLiteral("057");
    return s;
}

// Counts log rows by their whole description, so an export of one table is not confused with
// another's. It grows with each export written during the test; a cancelled dialog or a run
// without rows must leave it at zero.
int registrosLog(const QString& descripcion)
{
    return contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?"), {descripcion});
}

}  // namespace

// Test class for the window and the module behind it. Qt Test runs each private slot in the order
// declared, and those with a _data partner once for each engine. Every test opens `bd` and fills
// it again, or needs no database at all, so tests share no rows, but they do share the files in
// `carpeta`.
class TstFrmExportacion : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;
    // One folder for the whole run, removed with the object. What one engine's pass writes is
    // still there for the next, so a test that expects a file to be absent deletes it first.
    QTemporaryDir carpeta;

    QString ruta(const QString& nombre) const { return carpeta.filePath(nombre); }

    // The window as the main window opens it for `tabla`.
    std::unique_ptr<frmExportacion> abrir(const QString& tabla, const QStringList& marcos = {})
    {
        // The window gets its table from this global, not from an argument, so it must be set
        // before the constructor runs. The option for histories later changes the same global from
        // inside the window.
        gTablaImpExp = tabla;
        auto w = std::make_unique<frmExportacion>();
        // The frames listed belong to the opener's part: it shows them on top of what the window
        // decides for the table. Doing it before the window itself is shown lets the first layout
        // count them.
        for (const QString& m : marcos)
            control<QWidget>(w.get(), m)->show();
        w->show();
        // The tests depend on focus and on Alt shortcuts, which reach an active window. A platform
        // that does not activate it gets a warning here, which helps to read any focus failure
        // that follows.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("La ventana no se activó");
        return w;
    }

    // Presses "&Generar en..." with Alt+G.
    void generar(frmExportacion& w) { atajo(&w, control<QPushButton>(&w, "Command1")); }

private slots:
    // Qt calls this before every test function and again before every data row, so the second
    // engine does not inherit the first one's session.
    void init()
    {
        sesionExportacion();
        // idaYVuelta fixes the import's current date; passing an empty one here keeps that date
        // from reaching the tests after it.
        ModImportacion::establecerFechaActual({});
    }

    // The person conditions, case by case, on both engines.
    void condicionesPersonas_data() { VK_DATOS_MOTORES(); }
    // Checks the conditions without the window: each case alters a plain selection, and the
    // documents that come back are compared as a list. No case expects 1002, so each of them also
    // checks that inactive persons are left out.
    void condicionesPersonas()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        // `cambiar` turns a fresh selection into the one of the case, and `esperados` holds the
        // documents in the text order that docsSeleccionados gives.
        struct Caso {
            const char* nombre;
            std::function<void(SeleccionExportacion&)> cambiar;
            QStringList esperados;
        };
        // Builds the change for an age group: code, first age and unit, last age and unit, sex and
        // pregnancy, where A stands for either sex and for any pregnancy. The units in the ages
        // are letters while the persons store numbers: 1 to 4 with unit A takes 1001, whose 3 has
        // unit 1, and leaves 1003, whose 5 has unit 2. The inner lambda copies its captures
        // because it runs after this one has returned.
        const auto grupo = [](const char* cod, int ini, const char* ui, int fin, const char* uf, const char* sexo,
                              const char* emb) {
            return [=](SeleccionExportacion& s) {
                s.codGrupoEdad = QString::fromLatin1(cod);
                s.edadIni = ini;
                s.edadFin = fin;
                s.unidadIni = QString::fromLatin1(ui);
                s.unidadFin = QString::fromLatin1(uf);
                s.genero = QString::fromLatin1(sexo);
                s.embarazo = QString::fromLatin1(emb);
            };
        };
        // Three rules are easy to break here. A place counts only when the levels above it are
        // given. Code 0000 goes by the stored unit and not by the limits, so 0 to 120 years still
        // takes just 1003 and 1005. The pregnancy mark does not apply to men: 1003 is chosen with
        // S although not pregnant.
        const QList<Caso> casos{
            {"solo el país: los activos", [](SeleccionExportacion&) {}, {"1001", "1003", "1004", "1005"}},
            {"municipio sin departamento no filtra",
             [](SeleccionExportacion& s) { s.mpio = QStringLiteral("001"); },
             {"1001", "1003", "1004", "1005"}},
            {"departamento y municipio",
             [](SeleccionExportacion& s) {
                 s.depto = QStringLiteral("05");
                 s.mpio = QStringLiteral("001");
             },
             {"1001", "1004", "1005"}},
            {"localidad",
             [](SeleccionExportacion& s) {
                 s.depto = QStringLiteral("05");
                 s.mpio = QStringLiteral("001");
                 s.locali = QStringLiteral("0001");
             },
             {"1001"}},
            {"localidad sin municipio no filtra",
             [](SeleccionExportacion& s) {
                 s.depto = QStringLiteral("05");
                 s.locali = QStringLiteral("0001");
             },
             {"1001", "1003", "1004", "1005"}},
            {"departamento que no se encontró",
             [](SeleccionExportacion& s) { s.depto = QString(); },
             {}},
            {"etnia 3 y grupo 12",
             [](SeleccionExportacion& s) {
                 s.etnia = 3;
                 s.grupoPob = 12;
             },
             {"1004"}},
            {"régimen", [](SeleccionExportacion& s) { s.regimen = QStringLiteral("5"); }, {"1005"}},
            {"administradora", [](SeleccionExportacion& s) { s.eps = QStringLiteral("EPS001"); },
             {"1001", "1003", "1004"}},
            {"conglomerado", [](SeleccionExportacion& s) { s.conglomerado = QStringLiteral("C1"); },
             {"1001", "1003", "1004"}},
            {"ingresados o actualizados en marzo",
             [](SeleccionExportacion& s) {
                 // Either date is enough. Person 1004 was registered on 2012/01/01, outside the
                 // range, and is taken for the update of 2013/03/05.
                 s.fechaIni = QStringLiteral("2013/03/01");
                 s.fechaFin = QStringLiteral("2013/03/31");
             },
             {"1004"}},
            {"rango con un solo extremo no filtra",
             [](SeleccionExportacion& s) { s.fechaIni = QStringLiteral("2013/03/01"); },
             {"1001", "1003", "1004", "1005"}},
            {"0000: meses o días", grupo("0000", 0, "A", 120, "A", "A", "A"), {"1003", "1005"}},
            {"de 1 a 4 años", grupo("G002", 1, "A", 4, "A", "A", "A"), {"1001"}},
            {"mujeres embarazadas", grupo("G004", 20, "A", 59, "A", "F", "S"), {"1004"}},
            {"mujeres no embarazadas", grupo("G005", 0, "A", 100, "A", "F", "N"), {"1001"}},
            {"mujeres sin condición", grupo("G005", 0, "A", 100, "A", "F", "A"), {"1001", "1004"}},
            {"hombres", grupo("G006", 0, "M", 11, "M", "M", "S"), {"1003"}},
            {"unidades distintas no eligen a nadie", grupo("G007", 0, "M", 5, "A", "A", "A"), {}},
        };
        for (const Caso& c : casos) {
            // A new selection for each case, so that no condition carries over from the one
            // before.
            SeleccionExportacion s = base();
            c.cambiar(s);
            QCOMPARE(docsSeleccionados(s), c.esperados);
            if (QTest::currentTestFailed())
                qWarning("caso: %s", c.nombre);
        }
    }

    // The proposed name is worked out from the selection alone, so no database is opened. Each
    // expected name pins down which codes enter, in what order and under what prefix.
    void nombresPropuestos()
    {
        // The second argument is the name already in the box. It is a value no table could
        // produce, so seeing it come back means that nothing new was proposed.
        const auto con = [](const char* tabla, const std::function<void(SeleccionExportacion&)>& f) {
            SeleccionExportacion s = base(tabla);
            f(s);
            return NombreArchivoPropuesto(s, QStringLiteral("ANTERIOR.txt"));
        };
        const auto lugar = [](SeleccionExportacion& s) {
            s.depto = QStringLiteral("05");
            s.mpio = QStringLiteral("001");
        };
        // Read as U, country 057, department 05, municipality 001. With a regime and an insurer
        // the next case adds R1 and then EPS001.
        QCOMPARE(con("tblUsuarios", lugar), QStringLiteral("U05705001.txt"));
        QCOMPARE(con("tblUsuarios",
                     [&](SeleccionExportacion& s) {
                         lugar(s);
                         s.regimen = QStringLiteral("1");
                         s.eps = QStringLiteral("EPS001");
                     }),
                 QStringLiteral("U05705001R1EPS001.txt"));
        // The insurer is chosen here without a regime and leaves no trace in the name: it enters
        // after the regime's part or not at all.
        QCOMPARE(con("tblUsuarios", [](SeleccionExportacion& s) { s.eps = QStringLiteral("EPS001"); }),
                 QStringLiteral("U057.txt"));
        // Population adds its type to the prefix, P and O for official, and ends with an
        // underscore and the year: PO, 057, 05, _2013. Its sibling below does the same with PR and
        // A, and places R1 ahead of the year.
        QCOMPARE(con("tblPoblacion",
                     [](SeleccionExportacion& s) {
                         s.depto = QStringLiteral("05");
                         s.tipoPoblacion = TipoPoblacion::Oficial;
                         s.ano = QStringLiteral("2013");
                     }),
                 QStringLiteral("PO05705_2013.txt"));
        QCOMPARE(con("tblProgramacion",
                     [](SeleccionExportacion& s) {
                         s.depto = QStringLiteral("05");
                         s.tipoPoblacion = TipoPoblacion::Afiliada;
                         s.regimen = QStringLiteral("1");
                         s.ano = QStringLiteral("2014");
                     }),
                 QStringLiteral("PRA05705R1_2014.txt"));
        // For a single person the number and the document type take the place of the location,
        // although the country is still set in the selection.
        QCOMPARE(con("tblUsuarios",
                     [](SeleccionExportacion& s) {
                         s.uno = true;
                         s.numDoc = QStringLiteral("123");
                         s.tipoId = QStringLiteral("CC");
                     }),
                 QStringLiteral("U123CC.txt"));
        // The locality is marked with an L, which keeps its four digits apart from the
        // municipality's three: A, 057, 05, 001, L0001.
        QCOMPARE(con("tblAreas",
                     [&](SeleccionExportacion& s) {
                         lugar(s);
                         s.locali = QStringLiteral("0001");
                     }),
                 QStringLiteral("A05705001L0001.txt"));
        QCOMPARE(con("tblHistoria_Vac", [](SeleccionExportacion&) {}), QStringLiteral("H057.txt"));
        // Map points have no prefix letter, so the name is just the place codes.
        QCOMPARE(con("tblcaractmpio", lugar), QStringLiteral("05705001.txt"));
        // Without a country there is nothing to build a name from, and the one already in the box
        // stays.
        QCOMPARE(con("tblUsuarios", [](SeleccionExportacion& s) { s.pais.reset(); }), QStringLiteral("ANTERIOR.txt"));
    }

    // What each opener's table shows.
    void disposicion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        // Only these widgets are compared, so a control added to the window is not covered until
        // its name is listed here and in the cases that show it.
        const QStringList vigilados{"fraUbicacion", "cmbPaises",   "cmbDepto",  "cmbMpio",     "cmbLocali",
                                    "cmbTipoUsuario", "cmbEPS",    "cmbEtnia",  "cmbGrupoPob", "cmbConglomerado",
                                    "fraGrupoEdad", "fraOpcion",   "fraOpcionUsrHis", "fraFechas", "fraIPS",
                                    "fraTipoPob",  "txtAno",       "txtAnoIni", "cmbVacuna",   "fraUsr"};
        const QStringList lugar{"fraUbicacion", "cmbPaises", "cmbDepto", "cmbMpio"};
        // `marcos` is what abrir shows on the opener's behalf, and `visibles` the complete set
        // expected afterwards, those frames included. A listed widget missing from `visibles` must
        // be hidden.
        struct Caso {
            const char* tabla;
            QStringList marcos;  // shown by the opener
            QStringList visibles;
        };
        // Shared by persons and histories. The responsible adults' case spells out its own list
        // because it has no locality and no choice between several persons and one.
        const QStringList personas = lugar + QStringList{"cmbLocali", "cmbTipoUsuario", "cmbEPS", "cmbEtnia",
                                                         "cmbGrupoPob", "cmbConglomerado", "fraGrupoEdad", "fraIPS"};
        const QList<Caso> casos{
            {"tblUsuarios", {"fraFechas", "fraOpcionUsrHis"},
             personas + QStringList{"fraOpcion", "fraOpcionUsrHis", "fraFechas"}},
            {"tblHistoria_Vac", {"fraFechas"}, personas + QStringList{"fraOpcion", "fraFechas"}},
            {"tblUsuarios_Resp", {"fraFechas"},
             lugar + QStringList{"cmbTipoUsuario", "cmbEPS", "cmbEtnia", "cmbGrupoPob", "cmbConglomerado",
                                 "fraGrupoEdad", "fraIPS", "fraFechas"}},
            {"tblPoblacion", {}, lugar + QStringList{"fraTipoPob", "txtAno"}},
            {"tblProgramacion", {}, lugar + QStringList{"fraTipoPob", "txtAno"}},
            {"tblLocalidades", {}, lugar},
            {"tblAreas", {}, lugar + QStringList{"cmbLocali"}},
            {"tblCoberturas_Prog", {}, lugar + QStringList{"txtAno", "txtAnoIni", "cmbVacuna"}},
            {"tblcaractpais", {}, {}},
            {"tblcaractreg", {}, {"fraUbicacion", "cmbPaises"}},
            {"tblcaractdepto", {}, {"fraUbicacion", "cmbPaises"}},
            {"tblcaractsubreg", {}, {"fraUbicacion", "cmbPaises", "cmbDepto"}},
            {"tblcaractmpio", {}, {"fraUbicacion", "cmbPaises", "cmbDepto"}},
            {"tblcaractlocali", {}, lugar},
            {"tblcaractarea", {}, lugar + QStringList{"cmbLocali"}},
            {"tblEntidadesAdmin", {}, {"fraUbicacion", "fraIPS"}},
        };
        // Each layout must fit, with its title bar and borders, on a screen of 1366 by 768.
        const QSize pantalla(1366, 768);
        for (const Caso& c : casos) {
            auto w = abrir(QString::fromLatin1(c.tabla), c.marcos);
            QStringList visibles;
            // isVisibleTo takes the parents up to the window into account, so a list inside a
            // hidden frame counts as hidden even if nobody hid the list itself.
            for (const QString& n : vigilados)
                if (control<QWidget>(w.get(), n)->isVisibleTo(w.get()))
                    visibles << n;
            QStringList esperados = c.visibles;
            // Both lists are sorted because they are written in different orders; the comparison
            // is about which widgets show and not where.
            esperados.sort();
            visibles.sort();
            QVERIFY2(visibles == esperados,
                     qPrintable(QString::fromLatin1(c.tabla) + QStringLiteral(": ") + visibles.join(u',')));
            // The institution frame starts disabled in all of these windows, also in those that
            // show it. It is choosing histories with optUsrHis_1, further down, that enables it.
            QVERIFY2(!control<QWidget>(w.get(), "fraIPS")->isEnabled(), c.tabla);
            QVERIFY2(!control<QWidget>(w.get(), "txtFileName")->isVisibleTo(w.get()), c.tabla);
            QVERIFY2(!control<QWidget>(w.get(), "cmdExport")->isVisibleTo(w.get()), c.tabla);
            QVERIFY2(w->frameGeometry().width() <= pantalla.width() && w->frameGeometry().height() <= pantalla.height(),
                     c.tabla);
            // The installation's country is preset; its departments wait for the country list.
            QCOMPARE(control<QComboBox>(w.get(), "cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
            // A preset country is not a choice made by the user, so the residence departments are
            // not loaded yet, whereas those of the place of application are there from the start.
            // This is why the tests choose COLOMBIA again before any department.
            QCOMPARE(control<QComboBox>(w.get(), "cmbDepto")->count(), 0);
            QCOMPARE(control<QComboBox>(w.get(), "cmbDepto_Aplic")->count(), 2);
        }
        QVERIFY(mensajes.vistos().isEmpty());

        // Persons and histories, several and one.
        auto w = abrir(QStringLiteral("tblUsuarios"), {"fraFechas", "fraOpcionUsrHis"});
        // Switching to histories changes more than the title: the global table name goes with it,
        // and the place of application becomes available. Switching back must undo both, as the
        // last lines of this block check.
        marcar(control<QRadioButton>(w.get(), "optUsrHis_1"));
        QCOMPARE(gTablaImpExp, QStringLiteral("tblHistoria_Vac"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Exportación de Historias de Usuarios activos"));
        QVERIFY(control<QWidget>(w.get(), "fraIPS")->isEnabled());
        QCOMPARE(control<QGroupBox>(w.get(), "fraFechas")->title(),
                 QStringLiteral("Historias de usuarios ingresados o actualizados "));
        // One person is looked up by document, so the place frame gives way to the search frame
        // and the focus goes straight to the number.
        marcar(control<QRadioButton>(w.get(), "optUsrs_1"));
        QVERIFY(!control<QWidget>(w.get(), "fraUbicacion")->isVisible());
        QVERIFY(control<QWidget>(w.get(), "fraUsr")->isVisible());
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "txtDoc"));
        marcar(control<QRadioButton>(w.get(), "optUsrs_0"));
        QVERIFY(control<QWidget>(w.get(), "fraUbicacion")->isVisible());
        marcar(control<QRadioButton>(w.get(), "optUsrHis_0"));
        QCOMPARE(gTablaImpExp, QStringLiteral("tblUsuarios"));
        QVERIFY(!control<QWidget>(w.get(), "fraIPS")->isEnabled());

        // "Oficial" after "Afiliada" empties the regime choice and the insurer list.
        w = abrir(QStringLiteral("tblPoblacion"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbPaises"), "COLOMBIA"));
        marcar(control<QRadioButton>(w.get(), "optAFI"));
        QVERIFY(control<QWidget>(w.get(), "cmbTipoUsuario")->isVisible());
        // Regime CONTRIBUTIVO leaves one insurer in the list. Returning to official population
        // then has to clear the regime and the insurers, since both lists are hidden and a value
        // left there would go unnoticed into the export.
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbTipoUsuario"), "CONTRIBUTIVO"));
        QCOMPARE(control<QComboBox>(w.get(), "cmbEPS")->count(), 1);
        marcar(control<QRadioButton>(w.get(), "optOFI"));
        QVERIFY(!control<QWidget>(w.get(), "cmbTipoUsuario")->isVisible());
        QCOMPARE(control<QComboBox>(w.get(), "cmbTipoUsuario")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(w.get(), "cmbEPS")->count(), 0);
    }

    // Leaving a place list takes the item chosen and loads the list just below it:
    // nothing is forgotten and no list emptied, in the residence and in the place of
    // application alike; the residence's codes also reach the shared globals.
    void listasDeLugar()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        auto w = abrir(QStringLiteral("tblUsuarios"), {"fraFechas", "fraOpcionUsrHis"});
        // The place of application belongs to the histories; its frame is disabled while persons
        // are being exported.
        marcar(control<QRadioButton>(w.get(), "optUsrHis_1"));
        const auto lista = [&w](const char* n) { return control<QComboBox>(w.get(), QString::fromLatin1(n)); };
        // Gives the items in list order, so the comparisons below also check that places come
        // sorted by name: BELLO, code 002, before MEDELLIN, code 001.
        const auto textos = [&lista](const char* n) {
            QStringList t;
            for (int i = 0; i < lista(n)->count(); ++i)
                t << lista(n)->itemText(i);
            return t;
        };
        QVERIFY(escoger(lista("cmbPaises"), "COLOMBIA"));
        QCOMPARE(gMapaCodPais, QStringLiteral("057"));
        QVERIFY(escoger(lista("cmbDepto"), "ANTIOQUIA"));
        QCOMPARE(gMapaCodDepto, QStringLiteral("05"));
        QCOMPARE(gCodDepto, QStringLiteral("05"));
        QCOMPARE(textos("cmbMpio"), (QStringList{"BELLO", "MEDELLIN"}));
        QVERIFY(escoger(lista("cmbMpio"), "MEDELLIN"));
        QCOMPARE(textos("cmbLocali"), (QStringList{"CENTRO", "VEREDA ALTA"}));
        QVERIFY(escoger(lista("cmbLocali"), "VEREDA ALTA"));
        QCOMPARE(gCodLocali, QStringLiteral("0002"));
        // the country and the department again: the lists below and their codes stay
        QVERIFY(escoger(lista("cmbPaises"), "COLOMBIA"));
        QVERIFY(escoger(lista("cmbDepto"), "ANTIOQUIA"));
        QCOMPARE(textos("cmbLocali"), (QStringList{"CENTRO", "VEREDA ALTA"}));
        QCOMPARE(lista("cmbLocali")->currentText(), QStringLiteral("VEREDA ALTA"));
        // Choosing the department again reloads the municipalities, and that list is left with no
        // current item. The selection therefore has no municipality while the department and the
        // locality 0002 remain, since the locality list was not touched.
        SeleccionExportacion s = w->seleccion();
        QCOMPARE(s.depto.value_or("-"), QStringLiteral("05"));
        QCOMPARE(s.mpio.value_or("-"), QStringLiteral("-"));  // its list shows nothing now
        QCOMPARE(s.locali.value_or("-"), QStringLiteral("0002"));

        QVERIFY(escoger(lista("cmbDepto_Aplic"), "ANTIOQUIA"));
        QCOMPARE(textos("cmbMpio_Aplic"), (QStringList{"BELLO", "MEDELLIN"}));
        QVERIFY(escoger(lista("cmbMpio_Aplic"), "BELLO"));
        // Counted after choosing BELLO, so it is the number of institutions of that municipality.
        // Choosing the department again must leave the list at this count and its chosen item in
        // the selection.
        const int instituciones = lista("cmbIPS")->count();
        QVERIFY(instituciones > 0);
        QVERIFY(escoger(lista("cmbIPS"), lista("cmbIPS")->itemText(0)));
        // The item's data holds the institution's code, which is what the selection carries; the
        // text is only for display.
        const QString ips = lista("cmbIPS")->itemData(0).toString();
        QVERIFY(escoger(lista("cmbDepto_Aplic"), "ANTIOQUIA"));
        QCOMPARE(lista("cmbIPS")->count(), instituciones);
        s = w->seleccion();
        QCOMPARE(s.deptoAplic.value_or("-"), QStringLiteral("05"));
        QCOMPARE(s.mpioAplic.value_or("-"), QStringLiteral("-"));
        QCOMPARE(s.ips.value_or("-"), ips);
        // municipalities chosen without leaving their lists are read at the action
        lista("cmbMpio")->setCurrentIndex(lista("cmbMpio")->findText("BELLO"));
        lista("cmbMpio_Aplic")->setCurrentIndex(lista("cmbMpio_Aplic")->findText("MEDELLIN"));
        QCOMPARE(w->seleccion().mpio.value_or("-"), QStringLiteral("001"));
        QCOMPARE(w->seleccion().mpioAplic.value_or("-"), QStringLiteral("002"));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        // An empty path stands for a cancelled dialog. The button's handler still gets as far as
        // reading the lists, which is all this test needs, and no file is written.
        dialogos.responderRuta(QString());
        generar(*w);
        QCOMPARE(w->seleccion().mpio.value_or("-"), QStringLiteral("002"));
        QCOMPARE(w->seleccion().mpioAplic.value_or("-"), QStringLiteral("001"));
    }

    // The persons file through the window and the keyboard: the proposed name, the
    // bytes, the log line and the compaction question; a cancelled dialog writes nothing.
    void personasPorVentana_data() { VK_DATOS_MOTORES(); }
    void personasPorVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        // Takes the letter of the engine under test, so the compaction question is expected on the
        // desktop engine and must not appear on the other.
        gMotorBD = QString(QLatin1Char(motor));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        auto w = abrir(QStringLiteral("tblUsuarios"), {"fraFechas", "fraOpcionUsrHis"});
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbPaises"), "COLOMBIA"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbDepto"), "ANTIOQUIA"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbMpio"), "MEDELLIN"));

        const QString archivo = ruta(QStringLiteral("U05705001.txt"));
        // The pass on the other engine writes the same path in the shared folder, and the check
        // after the cancelled dialog needs it absent.
        QFile::remove(archivo);
        // The first press is cancelled. The proposed name stays in its hidden box, but no message,
        // no log row and no file may follow; the second press then runs the export with the same
        // places chosen.
        dialogos.responderRuta(QString());
        generar(*w);
        QCOMPARE(dialogos.titulosVistos(), QStringList{QStringLiteral("Escriba el Nombre del archivo texto ")});
        QCOMPARE(control<QLineEdit>(w.get(), "txtFileName")->text(), QStringLiteral("U05705001.txt"));
        QVERIFY(mensajes.vistos().isEmpty());
        QCOMPARE(registrosLog(QStringLiteral("REALIZO EXPORTACION DE tblUsuarios")), 0);
        QVERIFY(!QFile::exists(archivo));


        dialogos.responderRuta(archivo);
        // Yes means skipping the compaction. It is queued on the desktop engine alone, where the
        // question comes up.
        if (motor == kMotorEscritorio)
            mensajes.responder(Respuesta::Si);
        generar(*w);
        QVERIFY(igualAlDorado(archivo, QStringLiteral("exportacion_usuarios.txt")));
        // The three are 1001, 1004 and 1005. Person 1003 lives in municipality 002, and 1002 lives
        // in 001 but is inactive.
        QStringList esperados{QStringLiteral("Se exportaron 3 registros. \nen el archivo plano ") +
                              QDir::toNativeSeparators(archivo)};
        if (motor == kMotorEscritorio)
            esperados << kCompactar;
        QCOMPARE(mensajes.textos(), esperados);
        QCOMPARE(registrosLog(QStringLiteral("REALIZO EXPORTACION DE tblUsuarios")), 1);
        // A finished run empties the proposed name, unlike the cancelled one above, which kept it.
        QVERIFY(control<QLineEdit>(w.get(), "txtFileName")->text().isEmpty());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // Histories: the staged persons, the vaccination dates and the place of
    // application; only the user's work rows are read, and none stay.
    void historiasPorVentana_data() { VK_DATOS_MOTORES(); }
    void historiasPorVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        gMotorBD = QStringLiteral("S");  // no compaction question here
        // Another user's staged persons (1003 and the inactive 1002) stay theirs.
        for (const char* doc : {"1002", "1003"})
            QVERIFY(fijar(QStringLiteral("INSERT INTO rpt_Usuarios_exportar (strNumDoc, strCodTipoId, strCodPais, "
                                         "strCodDepto, strCodMpio, strGUI) VALUES (?, 'CC', '057', '05', '001', 'LUIS')"),
                          {QString::fromLatin1(doc)}));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        auto w = abrir(QStringLiteral("tblUsuarios"), {"fraFechas", "fraOpcionUsrHis"});
        marcar(control<QRadioButton>(w.get(), "optUsrHis_1"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbPaises"), "COLOMBIA"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbDepto"), "ANTIOQUIA"));
        // Vaccinated in March, at any institution of Antioquia.
        escribir(control<QLineEdit>(w.get(), "txtDia_I_Vac"), "1");
        escribir(control<QLineEdit>(w.get(), "txtMes_I_Vac"), "3");
        escribir(control<QLineEdit>(w.get(), "txtAno_I_Vac"), "2013");
        escribir(control<QLineEdit>(w.get(), "txtDia_F_Vac"), "31");
        escribir(control<QLineEdit>(w.get(), "txtMes_F_Vac"), "3");
        escribir(control<QLineEdit>(w.get(), "txtAno_F_Vac"), "2013");
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbDepto_Aplic"), "ANTIOQUIA"));
        const QString archivo = ruta(QStringLiteral("H05705.txt"));
        dialogos.responderRuta(archivo);
        generar(*w);
        // The boxes hold 1 and 3, and the stored date is padded to two digits. As text, such dates
        // sort in calendar order.
        QCOMPARE(w->mFechaIni_Vac, QStringLiteral("2013/03/01"));
        QVERIFY(igualAlDorado(archivo, QStringLiteral("exportacion_historias.txt")));
        // One is the dose of 1003 on March 31; the other, by elimination, is the first of 1001.
        // The May dose and that of April 1 are out of range, and the March dose of 1002 belongs to
        // an inactive person.
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Se exportaron 2 registros. \nen el archivo plano ") +
                                                QDir::toNativeSeparators(archivo)});
        QCOMPARE(registrosLog(QStringLiteral("REALIZO EXPORTACION DE tblHistoria_Vac")), 1);
        // The run's own rows are gone once it ends, and the two of the other user are still there.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_Usuarios_exportar WHERE strGUI = 'ANA'")), 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM rpt_Usuarios_exportar WHERE strGUI = 'LUIS'")), 2);

        // The municipality of application narrows to the institutions of Bello.
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbMpio_Aplic"), "BELLO"));
        dialogos.responderRuta(archivo);
        generar(*w);
        QCOMPARE(ModBaseDatos::gRegistrosExportados, 1);
        QVERIFY(leer(archivo).startsWith(kIps3.toLatin1() + ",1003,CC,"));
    }

    // The bar of a run from the keyboard: for as long as the run lasts it moves as a
    // busy bar (the rows are not counted before they are written), it clips nothing
    // of the window, and the window ends the size it began; the insurers' run keeps
    // it through the regimes' file too.
    void barraDeLaCorrida()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        gMotorBD = QStringLiteral("S");  // no compaction question here
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        // `mensajes` is the number of boxes the run must show: one count for a plain table, two
        // for the insurers, whose regimes go to a second file with its own count.
        struct Caso {
            const char* tabla;
            QStringList marcos;
            const char* archivo;
            int mensajes;
        };
        const QList<Caso> casos{
            {"tblUsuarios", {"fraFechas", "fraOpcionUsrHis"}, "U057.txt", 1},
            {"tblLocalidades", {}, "L057.txt", 1},
            {"tblEntidadesAdmin", {}, "AD057.txt", 2},
        };
        // With no regimes file in the folder there is no question about replacing it, which would
        // make three boxes for the insurers and leave one without an answer.
        QFile::remove(ruta(QStringLiteral("REGIMENES_ADMIN.TXT")));
        for (const Caso& c : casos) {
            auto w = abrir(QString::fromLatin1(c.tabla), c.marcos);
            auto* paises = control<QComboBox>(w.get(), "cmbPaises");
            // The insurers' window does not show the country list, so there is nothing to choose
            // in it.
            if (paises->isVisible())
                QVERIFY(escoger(paises, "COLOMBIA"));
            auto* barra = control<QProgressBar>(w.get(), "ProgressBar1");
            // Lets pending layout work finish before the size is noted; otherwise a late
            // adjustment would look like a change caused by the bar.
            QTest::qWait(20);
            const QSize antes = w->size();
            VigiaBarra vigia(barra);
            // The run's messages wait on the user: the busy bar is not shown under them.
            QStringList conBarra;
            // Called as each box appears, while the bar's state at that moment can still be seen;
            // after the run it would be hidden in any case. The texts are gathered so that a
            // failure names the boxes involved.
            mensajes.alMostrar = [&](const QString& texto) {
                if (barra->isVisible())
                    conBarra << texto;
            };
            // The script object serves all the cases, so the earlier boxes are dropped before this
            // run's are counted.
            mensajes.limpiar();
            dialogos.responderRuta(ruta(QString::fromLatin1(c.archivo)));
            generar(*w);
            QCOMPARE(mensajes.textos().size(), c.mensajes);
            for (const QString& t : mensajes.textos())
                QVERIFY2(t.startsWith(QStringLiteral("Se exportaron ")), qPrintable(t));
            // The loop below passes on an empty list, so this line is what requires the bar to
            // have been painted during the run.
            QVERIFY2(!vigia.pinturas.isEmpty(), c.tabla);
            for (const PinturaBarra& p : vigia.pinturas) {
                QVERIFY2(p.ocupada(), qPrintable(QStringLiteral("%1: %2 a %3").arg(c.tabla).arg(p.minimo).arg(p.maximo)));
                QVERIFY2(p.apretados.isEmpty(), qPrintable(p.apretados.join(u'\n')));
            }
            QVERIFY(!barra->isVisible());
            QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
            // Hiding the bar resizes the window through the event loop, so the size is waited for
            // and not read just once.
            QTRY_COMPARE(w->size(), antes);
        }
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The compaction the desktop engine offers after a run, when the user does not
    // skip it, moves the window's own bar as a busy bar for as long as it runs; the bar
    // is down under the question and under the box that says the file was compacted.
    void barraDeLaCompactacion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        // With A the window offers the compaction after the export, where the tests that want none
        // use S.
        gMotorBD = QStringLiteral("A");
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        auto w = abrir(QStringLiteral("tblLocalidades"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbPaises"), "COLOMBIA"));
        // Created before the button is pressed, so that it sees the bar from the start. It gets
        // the question's text to find the point from which the bar is expected, and falta returns
        // what was not fulfilled, or nothing.
        VigiaCompactacion vigia(control<QProgressBar>(w.get(), "ProgressBar1"), mensajes, kCompactar);
        dialogos.responderRuta(ruta(QStringLiteral("L057.txt")));
        mensajes.responder(Respuesta::No);  // do not skip it
        generar(*w);
        // In order: the count of exported localities, the compaction question, and the notice that
        // it succeeded. With the opposite answer the third would not come.
        QCOMPARE(mensajes.textos().size(), 3);
        QCOMPARE(mensajes.textos()[1], kCompactar);
        QCOMPARE(mensajes.textos()[2], QStringLiteral("La base de datos se compactó con éxito"));
        const QString falta = vigia.falta();
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A failure the run reports from inside its job (the histories' staging of the
    // persons refused; the regimes' file that cannot be written, a folder standing
    // where it goes) is kept for the job's end: its box comes with the bar already
    // down, and so do the messages after it.
    void barraBajoElFallo_data() { VK_DATOS_MOTORES(); }
    void barraBajoElFallo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        gMotorBD = QStringLiteral("S");  // no compaction question here
        // Refuses the INSERT into the work table where a histories export stages its persons.
        // Neither of the two cases writes histories beyond that point, and the insurers do not
        // need the table.
        QVERIFY(fallarEn(QStringLiteral("rpt_Usuarios_exportar"), QStringLiteral("INSERT")));
        // A folder of its own: the one standing in the regimes' place goes with it.
        QTemporaryDir propia;
        // A folder by that name exists, so the replacement question is asked, and it cannot be
        // opened as a file, so the writing fails after a yes. Both the question and the failure
        // come from this one step.
        QVERIFY(QDir(propia.path()).mkdir(QStringLiteral("REGIMENES_ADMIN.TXT")));
        struct Caso {
            const char* tabla;
            QStringList marcos;
            const char* opcion;
            const char* archivo;
            // True for the insurers, whose run asks before it reaches the failure. An answer
            // queued for the histories would stay unused and fail the last check of the loop.
            bool pregunta;  // whether the regimes' file already there is asked about
            QString fallo;
        };
        const QList<Caso> casos{
            {"tblUsuarios", {"fraFechas", "fraOpcionUsrHis"}, "optUsrHis_1", "H057.txt", false,
             "Ha ocurrido un Error en frmExportacion(cmdExport_clik)"},
            {"tblEntidadesAdmin", {}, nullptr, "AD057.txt", true, "Ha ocurrido un Error en ModBaseDatos(Exportar)"},
        };
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        for (const Caso& c : casos) {
            auto w = abrir(QString::fromLatin1(c.tabla), c.marcos);
            if (c.opcion)
                marcar(control<QRadioButton>(w.get(), c.opcion));
            auto* paises = control<QComboBox>(w.get(), "cmbPaises");
            if (paises->isVisible())
                QVERIFY(escoger(paises, "COLOMBIA"));
            auto* barra = control<QProgressBar>(w.get(), "ProgressBar1");
            QStringList conBarra;
            mensajes.alMostrar = [&](const QString& texto) {
                if (barra->isVisible())
                    conBarra << texto;
            };
            mensajes.limpiar();
            dialogos.responderRuta(propia.filePath(QString::fromLatin1(c.archivo)));
            if (c.pregunta)
                mensajes.responder(Respuesta::Si);  // the regimes' file is replaced
            generar(*w);
            // Compared by the beginning because the rest of the text carries details of the
            // failure that depend on the engine. Exactly one is asked for: a second box for the
            // same failure would be as wrong as none.
            const auto fallos = std::count_if(mensajes.vistos().cbegin(), mensajes.vistos().cend(),
                                              [&](const MensajeVisto& m) { return m.texto.startsWith(c.fallo); });
            QVERIFY2(fallos == 1, qPrintable(mensajes.textos().join(u'\n')));
            QVERIFY2(conBarra.isEmpty(), qPrintable(QString::fromLatin1(c.tabla) + u'\n' + conBarra.join(u'\n')));
            QVERIFY(!barra->isVisible());
            // The queued yes has to be used up, which shows that the question about the regimes
            // file was really asked.
            QCOMPARE(mensajes.respuestasPendientes(), 0);
        }
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // Every other table's file from the fixture, the same bytes on both engines.
    void archivosPorTabla_data() { VK_DATOS_MOTORES(); }
    void archivosPorTabla()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        // `dorado` serves twice: it names the golden file to compare with and, inside the test's
        // folder, the file to write. Adding a table takes a line here and its golden file.
        struct Caso {
            const char* tabla;
            std::function<void(SeleccionExportacion&)> cambiar;
            const char* dorado;
        };
        const auto depto = [](SeleccionExportacion& s) { s.depto = QStringLiteral("05"); };
        const QList<Caso> casos{
            {"tblUsuarios_Resp", [](SeleccionExportacion&) {}, "exportacion_responsables.txt"},
            {"tblLocalidades",
             [](SeleccionExportacion& s) {
                 s.depto = QStringLiteral("05");
                 s.mpio = QStringLiteral("001");
             },
             "exportacion_localidades.txt"},
            {"tblAreas", depto, "exportacion_areas.txt"},
            {"tblPoblacion",
             [](SeleccionExportacion& s) {
                 s.depto = QStringLiteral("05");
                 s.tipoPoblacion = TipoPoblacion::Oficial;
                 s.ano = QStringLiteral("2013");
             },
             "exportacion_poblacion.txt"},
            {"tblProgramacion",
             [](SeleccionExportacion& s) {
                 s.depto = QStringLiteral("05");
                 s.tipoPoblacion = TipoPoblacion::Afiliada;
                 s.regimen = QStringLiteral("1");
                 s.eps = QStringLiteral("EPS001");
                 s.ano = QStringLiteral("2013");
             },
             "exportacion_programacion.txt"},
            {"tblCoberturas_Prog",
             [](SeleccionExportacion& s) {
                 // Both years are included, and no vaccine is chosen, so the rows of V1 and V2 are
                 // open to the export. Dropping the first year would not be possible:
                 // ComprobarAntesDeGuardar asks for it.
                 s.anoIni = QStringLiteral("2012");
                 s.ano = QStringLiteral("2013");
             },
             "exportacion_series.txt"},
            {"tblcaractpais", [](SeleccionExportacion&) {}, "exportacion_puntos_pais.txt"},
            {"tblcaractmpio", depto, "exportacion_puntos_mpio.txt"},
        };
        for (const Caso& c : casos) {
            SeleccionExportacion s = base(c.tabla);
            c.cambiar(s);
            const QString archivo = ruta(QString::fromLatin1(c.dorado));
            // The run is called without the window, with no proposed name, bar or dialog. It
            // returns its result and its messages instead of showing the boxes itself, which the
            // checks on the insurers below depend on.
            QCOMPARE(EjecutarExportacion(s, archivo).resultado, Resultado::Escrito);
            QVERIFY2(igualAlDorado(archivo, QString::fromLatin1(c.dorado)), c.tabla);
            // One is the right count because each table appears once among the cases and the
            // database is filled anew for each engine.
            QCOMPARE(registrosLog(QStringLiteral("REALIZO EXPORTACION DE ") + QString::fromLatin1(c.tabla)), 1);
        }

        // The insurers, then their regimes beside them, in two steps with the
        // window's question between them: an existing regimes file is replaced only
        // when the user says so.
        const QString archivo = ruta(QStringLiteral("AD057.txt"));
        const QString regimenes = ruta(QStringLiteral("REGIMENES_ADMIN.TXT"));
        QFile::remove(regimenes);
        mensajes.limpiar();
        SalidaExportacion r = EjecutarExportacion(base("tblEntidadesAdmin"), archivo);
        QCOMPARE(r.resultado, Resultado::Escrito);
        QVERIFY(mensajes.vistos().isEmpty());
        QVERIFY(leer(archivo).startsWith("057,EPS000,SIN DATO,"));
        // The expected number comes from the file itself: each record ends with a carriage return
        // and a line feed, so counting those pairs counts the records.
        QCOMPARE(r.avisos.textos(), QStringList{QStringLiteral("Se exportaron ") +
                                                 QString::number(leer(archivo).count("\r\n")) +
                                                 QStringLiteral(" registros. \nen el archivo plano ") +
                                                 QDir::toNativeSeparators(archivo)});
        QCOMPARE(r.rutaRegimenes, regimenes);
        QVERIFY(!QFileInfo::exists(regimenes));  // nothing more before the window's turn
        // No file there, so no question; the caller may go on to write the regimes directly.
        QVERIFY(!PreguntaReemplazoRegimenes(r.rutaRegimenes));
        AvisosModulo avisos;
        QVERIFY(ExportarRegimenes(r.rutaRegimenes, avisos));
        // One line for each insurer: country, insurer, regime, and two columns holding a single
        // space, with a comma after the last one too. EPS000 belongs to regime 5 and EPS001 to
        // regime 1.
        QCOMPARE(leer(regimenes), QByteArray("057,EPS000,5, , ,\r\n057,EPS001,1, , ,\r\n"));
        QCOMPARE(avisos.textos(), QStringList{QStringLiteral("Se exportaron 2 registros. \nen el archivo plano ") +
                                               QDir::toNativeSeparators(regimenes)});
        // Opening a temporary QFile for writing creates an empty file, and its destructor closes
        // it at once. Empty contents make it easy to see later whether anybody wrote to it.
        QVERIFY(QFile::remove(regimenes) && QFile(regimenes).open(QIODevice::WriteOnly));
        r = EjecutarExportacion(base("tblEntidadesAdmin"), archivo);
        QCOMPARE(r.resultado, Resultado::Escrito);
        const std::optional<AvisoModulo> pregunta = PreguntaReemplazoRegimenes(r.rutaRegimenes);
        QVERIFY(pregunta);
        QCOMPARE(pregunta->texto, QStringLiteral("El archivo ") + QDir::toNativeSeparators(regimenes) +
                                      QStringLiteral(" ya existe.\n¿ Desea reemplazarlo ?"));
        QCOMPARE(pregunta->icono, Icono::Exclamacion);
        // Still empty: neither exporting the insurers again nor composing the question writes to
        // the regimes file. That is left to ExportarRegimenes.
        QCOMPARE(leer(regimenes), QByteArray());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The insurers through the window: their count, then the question about the
    // regimes file already there, then the regimes' count, in that order; a "No"
    // keeps the file as it was.
    void aseguradorasYRegimenes_data() { VK_DATOS_MOTORES(); }
    void aseguradorasYRegimenes()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        gMotorBD = QStringLiteral("S");  // no compaction question here
        MensajesGuionados mensajes;
        // Has the boxes watched for an open transaction, since a box waits on the user and would
        // hold the transaction for as long as it is up.
        mensajes.vigilarTransacciones(true);
        DialogosGuionados dialogos;
        const QString archivo = ruta(QStringLiteral("AD057.txt"));
        const QString regimenes = ruta(QStringLiteral("REGIMENES_ADMIN.TXT"));
        QFile::remove(regimenes);
        // An existing file is what brings up the question; the removal just before makes sure that
        // it starts empty.
        QVERIFY(QFile(regimenes).open(QIODevice::WriteOnly));
        auto w = abrir(QStringLiteral("tblEntidadesAdmin"));
        const QString pregunta = QStringLiteral("El archivo ") + QDir::toNativeSeparators(regimenes) +
                                 QStringLiteral(" ya existe.\n¿ Desea reemplazarlo ?");
        // Reads the file when it is called, so it has to be used after the run and before the file
        // is replaced again.
        const auto cuenta = [&](const QString& ruta) {
            return QStringLiteral("Se exportaron ") + QString::number(leer(ruta).count("\r\n")) +
                   QStringLiteral(" registros. \nen el archivo plano ") + QDir::toNativeSeparators(ruta);
        };
        dialogos.responderRuta(archivo);
        mensajes.responder(Respuesta::Si);
        generar(*w);
        // The regimes count comes after the question because their file is written only once the
        // answer is known. The insurers' file is already complete by then, so a no does not undo
        // it.
        QCOMPARE(mensajes.textos(), (QStringList{cuenta(archivo), pregunta, cuenta(regimenes)}));
        QCOMPARE(mensajes.vistos().at(1).icono, Icono::Exclamacion);
        QCOMPARE(leer(regimenes), QByteArray("057,EPS000,5, , ,\r\n057,EPS001,1, , ,\r\n"));
        QVERIFY(control<QLineEdit>(w.get(), "txtFileName")->text().isEmpty());

        // Back to an empty file, so that the second run meets the same question. The two regime
        // lines from the first run would hide whether the no was respected.
        QVERIFY(QFile::remove(regimenes) && QFile(regimenes).open(QIODevice::WriteOnly));
        mensajes.limpiar();
        dialogos.responderRuta(archivo);
        mensajes.responder(Respuesta::No);
        generar(*w);
        QCOMPARE(mensajes.textos(), (QStringList{cuenta(archivo), pregunta}));
        QCOMPARE(leer(regimenes), QByteArray());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
        QVERIFY(dialogos.sinRespuesta().isEmpty());
    }

    // Exported from one database, imported into another and exported again: the
    // same bytes; importing the files a second time changes nothing. The persons
    // come back with their empty last-menstruation dates and no months; their
    // ages, which the import reckons again, at the import's own date.
    void idaYVuelta_data() { VK_DATOS_MOTORES(); }
    void idaYVuelta()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        // The registry as of the import's date: ages brought up to it, and the pregnant
        // person with her date and months (a pregnancy without a date is ended by the
        // import).
        const QDate hoy(2014, 3, 6);
        // The import reckons ages up to this date. Fixed at 2014/03/06, it gives the same ages
        // whatever day the test is run.
        ModImportacion::establecerFechaActual(hoy);
        QString aviso;
        // The ages stored by the fixture are set by hand. Unless they are brought to the import's
        // date before the first export, the second file would differ from it in each age the
        // import changed.
        QVERIFY(ModUsrVacunacion::ActualizarEdades(nullptr, QStringLiteral("tblUsuarios"), {}, {}, {}, hoy, {}, &aviso));
        // From 2014/01/01 to 2014/03/06 there are two whole months, so the date and the stored 2
        // agree on the day of the import.
        QVERIFY(fijar("UPDATE tblUsuarios SET dtmFUM = '2014/01/01', intMesesEmb = 2 WHERE strNumDoc = '1004'"));
        struct Caso {
            const char* tabla;
            std::function<void(SeleccionExportacion&)> cambiar;
        };
        const auto nada = [](SeleccionExportacion&) {};
        // The order is also the order of the import: localities before the areas inside them, and
        // persons before the doses that name them.
        const QList<Caso> casos{
            {"tblLocalidades", nada},
            {"tblAreas", nada},
            {"tblPoblacion",
             [](SeleccionExportacion& s) {
                 s.tipoPoblacion = TipoPoblacion::Oficial;
                 s.ano = QStringLiteral("2013");
             }},
            {"tblProgramacion",
             [](SeleccionExportacion& s) {
                 s.tipoPoblacion = TipoPoblacion::Oficial;
                 s.ano = QStringLiteral("2013");
             }},
            {"tblCoberturas_Prog",
             [](SeleccionExportacion& s) {
                 s.anoIni = QStringLiteral("2011");
                 s.ano = QStringLiteral("2014");
             }},
            {"tblcaractpais", nada},
            {"tblcaractmpio", nada},
            {"tblUsuarios", nada},
            {"tblHistoria_Vac", nada},
        };
        // Exports from whichever database is connected at the time, so the same lambda writes the
        // first set from the full fixture and the second from the database filled by the import.
        // The suffix keeps the two sets apart.
        const auto exportar = [&](const QString& sufijo) {
            QStringList rutas;
            for (const Caso& c : casos) {
                SeleccionExportacion s = base(c.tabla);
                c.cambiar(s);
                rutas << ruta(QString::fromLatin1(c.tabla) + sufijo);
                if (EjecutarExportacion(s, rutas.last()).resultado != Resultado::Escrito)
                    qWarning("no se exportó %s", c.tabla);
            }
            return rutas;
        };
        const QStringList primeros = exportar(QStringLiteral("_1.txt"));

        // From here on the helpers work on this second database. It receives the catalogues and
        // not the scenario, so its persons, doses and places can come from the files alone.
        BaseDatosPrueba otra;
        QVERIFY(otra.abrir(motor));
        QVERIFY(datosBase() && catalogosPersonas());
        // The first time every line loads; the second time plain tables reject their stored keys.
        const auto importar = [&](bool primera) {
            for (int i = 0; i < casos.size(); ++i) {
                const QStringList lineas =
                    ModImportacionTablas::LineasDe(ModImportacionTablas::DecodificarArchivo(leer(primeros[i])));
                const auto r = ModImportacionTablas::ImportarLineas(
                    ModImportacionTablas::DestinoDe(QString::fromLatin1(casos[i].tabla)), lineas);
                QVERIFY2(r.estado == ModImportacionTablas::ResultadoImportacion::Estado::Hecho &&
                             (!primera || r.rechazadas == 0),
                         qPrintable(QString::fromLatin1(casos[i].tabla) + QStringLiteral(": ") +
                                    rechazos().join(QStringLiteral(" / "))));
            }
        };
        importar(true);
        const QStringList segundos = exportar(QStringLiteral("_2.txt"));
        // Compared with each other and not with a golden file: what matters is that nothing is
        // lost or altered on the way.
        for (int i = 0; i < casos.size(); ++i)
            QVERIFY2(leer(primeros[i]) == leer(segundos[i]), casos[i].tabla);
        QStringList tablas;
        for (const Caso& c : casos)
            tablas << QString::fromLatin1(c.tabla);
        // The tables' contents before the second import. Equal files would not show it if a row
        // had been duplicated later, so the comparison is made on the tables themselves.
        QStringList antes;
        for (const QString& t : tablas)
            antes << instantanea(t);
        importar(false);
        QStringList despues;
        for (const QString& t : tablas)
            despues << instantanea(t);
        QCOMPARE(despues, antes);
    }

    // The checks and their messages, each leaving no file behind.
    void comprobaciones_data() { VK_DATOS_MOTORES(); }
    void comprobaciones()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        gMotorBD = QString(QLatin1Char(motor));
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        const QString archivo = ruta(QStringLiteral("nada.txt"));
        QFile::remove(archivo);

        // Before the dialog: no dialog, no compaction question.
        auto w = abrir(QStringLiteral("tblPoblacion"));
        // The checks run one at a time, stop at the first that fails and put the focus on the
        // field at fault. The test fills in one field after each message, so the order is fixed:
        // type, department, regime, year, and the year's four digits. No path is queued because
        // the dialog must not open yet.
        generar(*w);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar el tipo de poblaciòn")});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "optOFI"));
        marcar(control<QRadioButton>(w.get(), "optAFI"));
        mensajes.limpiar();
        generar(*w);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar el departamento")});
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbPaises"), "COLOMBIA"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbDepto"), "ANTIOQUIA"));
        mensajes.limpiar();
        generar(*w);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar el régimen")});
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "cmbTipoUsuario"));
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbTipoUsuario"), "CONTRIBUTIVO"));
        mensajes.limpiar();
        generar(*w);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe suministrar el año ")});
        escribir(control<QLineEdit>(w.get(), "txtAno"), "201");
        mensajes.limpiar();
        generar(*w);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El año debe contener cuatro digitos")});
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "txtAno"));
        // Past the dialog: the run's own checks, then the compaction question.
        escribir(control<QLineEdit>(w.get(), "txtAno"), "2013");
        mensajes.limpiar();
        dialogos.responderRuta(archivo);
        if (motor == kMotorEscritorio)
            mensajes.responder(Respuesta::Si);
        generar(*w);
        QStringList esperados{QStringLiteral("Debe seleccionar la administradora")};
        if (motor == kMotorEscritorio)
            esperados << kCompactar;
        QCOMPARE(mensajes.textos(), esperados);
        QVERIFY(!QFile::exists(archivo));
        QVERIFY(dialogos.sinRespuesta().isEmpty());

        // Nothing to export.
        SeleccionExportacion s = base("tblLocalidades");
        // The scenario has no localities in department 08, so the query is valid and returns
        // nothing. That is a result of its own, SinRegistros, different from a rejected selection
        // or a failure.
        s.depto = QStringLiteral("08");
        mensajes.limpiar();
        SalidaExportacion salida = EjecutarExportacion(s, archivo);
        QCOMPARE(salida.resultado, Resultado::SinRegistros);
        // Nothing is shown until the caller passes the notices to MostrarAvisos, which lets the
        // window take its bar down first.
        QVERIFY(mensajes.vistos().isEmpty());
        MostrarAvisos(salida.avisos);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("No existen registros para exportar")});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QVERIFY(!QFile::exists(archivo));
        QCOMPARE(registrosLog(QStringLiteral("REALIZO EXPORTACION DE tblLocalidades")), 0);

        // The ranges: a start after the end; a date that is none.
        s = base("tblUsuarios");
        // A start one day after the end. The rejection also says which box should get the focus,
        // txtDia_I, because the module has no window to act on.
        s.fechaIni = QStringLiteral("2013/04/01");
        s.fechaFin = QStringLiteral("2013/03/31");
        mensajes.limpiar();
        salida = EjecutarExportacion(s, archivo);
        QCOMPARE(salida.resultado, Resultado::Rechazado);
        MostrarAvisos(salida.avisos);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("La fecha inicial debe ser menor que la fecha final")});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        QCOMPARE(salida.rechazo.foco, QStringLiteral("txtDia_I"));
        // The end moves to April 1 so that the start, in February, no longer comes after it. What
        // stops the run now is that February 31 does not exist, and that counts as a failure and
        // not as a rejection.
        s.fechaFin = QStringLiteral("2013/04/01");
        s.fechaIni = QStringLiteral("2013/02/31");
        mensajes.limpiar();
        salida = EjecutarExportacion(s, archivo);
        QCOMPARE(salida.resultado, Resultado::Fallo);
        QVERIFY(salida.avisos.vacio());  // reported at once, as ever
        QCOMPARE(mensajes.vistos().size(), 1);
        QVERIFY(mensajes.textos().first().contains(QStringLiteral("frmExportacion(cmdExport_clik)")));
        QVERIFY(!QFile::exists(archivo));

        // Histories of several persons need the residence country.
        s = base("tblHistoria_Vac");
        s.pais.reset();
        QCOMPARE(ComprobarAntesDeGuardar(s)->texto, QStringLiteral("Debe seleccionar el país"));
        // The first year is asked for before the last one, and setting only the first brings up
        // the second message.
        s = base("tblCoberturas_Prog");
        QCOMPARE(ComprobarAntesDeGuardar(s)->texto, QStringLiteral("Debe suministrar el año inicial"));
        s.anoIni = QStringLiteral("2012");
        QCOMPARE(ComprobarAntesDeGuardar(s)->texto, QStringLiteral("Debe suministrar el año final"));
        s = base("tblProgramacion");
        QCOMPARE(ComprobarAntesDeGuardar(s)->texto, QStringLiteral("Debe seleccionar el tipo de programación"));
        s.tipoPoblacion = TipoPoblacion::Oficial;
        s.depto = QStringLiteral("05");
        s.ano = QStringLiteral("2013");
        // Official programming needs no regime and no insurer, so type, department and year are
        // enough to pass. The affiliated population above had to give a regime as well.
        QVERIFY(!ComprobarAntesDeGuardar(s));
        s.tipoPoblacion = TipoPoblacion::Ninguno;
        s.uno = true;  // the run checks it again
        QCOMPARE(ConstruirSentencia(s).rechazo->texto,
                 QStringLiteral("Debe especificar el tipo de peogramación a exportar"));
    }

    // The date boxes: the key filter, the move to the next box, the month's last day.
    void fechas()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        gMotorBD = QStringLiteral("S");
        auto w = abrir(QStringLiteral("tblUsuarios"), {"fraFechas", "fraOpcionUsrHis"});
        auto* diaF = control<QLineEdit>(w.get(), "txtDia_F");
        diaF->setFocus();
        // The letter is dropped and the second digit fills the box, which moves the focus to the
        // month. A single 4 could still be the start of a longer entry, so the focus stays there
        // until the dash moves it on.
        QTest::keyClicks(diaF, "3a1");
        QCOMPARE(diaF->text(), QStringLiteral("31"));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "txtMes_F"));
        QTest::keyClicks(QApplication::focusWidget(), "4");
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "txtMes_F"));
        QTest::keyClicks(QApplication::focusWidget(), "-");
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(w.get(), "txtAno_F"));
        escribir(control<QLineEdit>(w.get(), "txtMes_F"), "4");
        escribir(control<QLineEdit>(w.get(), "txtAno_F"), "2013");
        // Leaving the last box is what settles the end date: April has 30 days, so the 31 typed
        // becomes 30 in the box and in mFechaFin.
        control<QWidget>(w.get(), "txtDia_I")->setFocus();
        QCOMPARE(diaF->text(), QStringLiteral("30"));
        QCOMPARE(w->mFechaFin, QStringLiteral("2013/04/30"));
        // The start keeps its day as typed.
        escribir(control<QLineEdit>(w.get(), "txtDia_I"), "31");
        escribir(control<QLineEdit>(w.get(), "txtMes_I"), "4");
        escribir(control<QLineEdit>(w.get(), "txtAno_I"), "2013");
        diaF->setFocus();
        QCOMPARE(control<QLineEdit>(w.get(), "txtDia_I")->text(), QStringLiteral("31"));
        QCOMPARE(w->mFechaIni, QStringLiteral("2013/04/31"));
        // 29 of February, by year.
        control<QLineEdit>(w.get(), "txtMes_F")->setText(QStringLiteral("02"));
        control<QLineEdit>(w.get(), "txtAno_F")->setText(QStringLiteral("2012"));
        escribir(diaF, "29");
        QCOMPARE(diaF->text(), QStringLiteral("29"));
        control<QLineEdit>(w.get(), "txtAno_F")->setText(QStringLiteral("2013"));
        escribir(diaF, "29");
        QCOMPARE(diaF->text(), QStringLiteral("28"));
        QCOMPARE(w->mFechaFin, QStringLiteral("2013/02/28"));

        // 1/3/2013 to 31/3/2013 takes the person updated on 2013/03/05; the boxes are
        // read when the button is pressed with Alt+G, without leaving them first.
        QVERIFY(escoger(control<QComboBox>(w.get(), "cmbPaises"), "COLOMBIA"));
        escribir(control<QLineEdit>(w.get(), "txtDia_I"), "1");
        escribir(control<QLineEdit>(w.get(), "txtMes_I"), "3");
        escribir(control<QLineEdit>(w.get(), "txtAno_I"), "2013");
        // The month has to change before the day. The boxes still hold February 2013, and a 31
        // typed now would be cut to 28 on leaving the day, which would shorten the range.
        escribir(control<QLineEdit>(w.get(), "txtMes_F"), "3");
        escribir(diaF, "31");
        control<QLineEdit>(w.get(), "txtAno_F")->setText(QStringLiteral("2013"));
        const QString archivo = ruta(QStringLiteral("marzo.txt"));
        dialogos.responderRuta(archivo);
        generar(*w);
        // Person 1004, registered in 2012 and updated on March 5. The count is a global of the
        // last export written.
        QCOMPARE(ModBaseDatos::gRegistrosExportados, 1);
        QVERIFY(leer(archivo).startsWith("1004,CC,"));
    }

    // One person: the search, the pick in the grid (mouse and Enter) and the file,
    // whether the person is active or not.
    void unaPersona()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        gMotorBD = QStringLiteral("S");
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        auto w = abrir(QStringLiteral("tblUsuarios"), {"fraFechas", "fraOpcionUsrHis"});
        marcar(control<QRadioButton>(w.get(), "optUsrs_1"));
        auto* grid = control<QTableWidget>(w.get(), "grdUsr");
        // Nobody with that number: an empty grid, no message; a click does nothing.
        escribir(control<QLineEdit>(w.get(), "txtDoc"), "777");
        atajo(w.get(), control<QPushButton>(w.get(), "cmdBuscar"));
        QCOMPARE(grid->rowCount(), 0);
        // Called directly because an empty grid has no cell to click. The handler must notice that
        // there is no row, and the check below shows that no dialog was opened.
        w->grdUsr_Click();
        QVERIFY(dialogos.titulosVistos().isEmpty());

        // Person 1002 is inactive, and no export of several persons takes it. Found by number it
        // can be exported, since the active condition does not apply to one person.
        escribir(control<QLineEdit>(w.get(), "txtDoc"), "1002");
        atajo(w.get(), control<QPushButton>(w.get(), "cmdBuscar"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("PEREZ"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("CC"));
        // The dialog is cancelled on the first pick, which leaves the proposed name in its box to
        // be looked at: U, the number 1002 and the type CC, read from the fifth column of the row.
        dialogos.responderRuta(QString());
        // The click goes to the viewport, since visualItemRect gives its coordinates. It lands on
        // the second column: any cell of the row picks the person, not just the first.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
        QCOMPARE(w->mCodTipoId, QStringLiteral("CC"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtFileName")->text(), QStringLiteral("U1002CC.txt"));
        const QString archivo = ruta(QStringLiteral("U1002CC.txt"));
        dialogos.responderRuta(archivo);
        grid->setFocus();
        // Enter on the grid does the same as the click. This time there is a path to write to, and
        // a single record comes out.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(ModBaseDatos::gRegistrosExportados, 1);
        QVERIFY(leer(archivo).startsWith("1002,CC,"));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }
};

// Provides a main with a QApplication, which widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstFrmExportacion)
#include "tst_frmExportacion.moc"
