// The stored procedures on both engines: what each family writes, the keys it
// finds its rows by, and its refusals (unknown name, wrong count, values that do
// not fit, duplicate rows, rows in use, modifications of rows that do not exist).
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "procedimientos/Procedimientos.h"

#include <QTest>
#include <algorithm>
#include <tuple>

using namespace vk;
using namespace vk::prueba;
using namespace vk::procedimientos;

// QTest stores the values of a data column by their meta type, so ClaseError must be declared one
// before rechazosPorLosValores can use it in addColumn, newRow and QFETCH. The macro specialises a
// Qt template, so it stands at global scope, outside the namespaces opened above.
Q_DECLARE_METATYPE(vk::ClaseError)

namespace {

// These codes are inserted by escenario(), and the test rows refer to them. The institution's code
// is also written out as a literal in the SQL of catalogosCodigoNombre_data(), so a change here
// must be repeated there.
const QString kIps = QStringLiteral("050010000001");
const QString kVac = QStringLiteral("BCG001");
const QString kVac2 = QStringLiteral("HEPB01");
const QString kBiol = QStringLiteral("J07AN010001");
const QString kJer = QStringLiteral("JER0000001");

// Builds texts of an exact length to go past a parameter's limit: 51 characters for the user of a
// transaction, 60 for the user of a kardex movement.
QString repetir(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

}  // namespace

// Skips a test whose tables the schema does not define yet.
#define REQUIERE(...)                                                                              \
    do {                                                                                           \
        for (const char* t_ : {__VA_ARGS__})                                                       \
            if (!buscarTabla(QString::fromLatin1(t_)))                                             \
                QSKIP(qPrintable(QStringLiteral("La tabla %1 no está definida").arg(t_)));         \
    } while (0)

// The tests share two globals, the connection gConexion and the error holder Err(). QTest runs
// init() and cleanup() around each data row, so a row starts with no error and a closed
// connection. Most tests then open their engine and seed it with ABRIR_ESCENARIO, call procedures
// and read the tables back with contar() and fila(). Each refusal goes through esperarRechazo(),
// which also clears the error for the next step.
class TstProcedimientos : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Inserts a row unless one with the same first nClave values exists (the seed
    // data may already hold it).
    bool asegurar(const QString& tabla, const QStringList& columnas, const QVariantList& valores, int nClave = 1)
    {
        // The key is taken from the front of the lists, so key columns and their values must come
        // first. With nClave 2, tblRegiones is searched by "strCodPais = ? AND strCodRegion = ?"
        // with 057 and 01.
        QStringList cond;
        for (int i = 0; i < nClave; ++i)
            cond.append(columnas[i] + QStringLiteral(" = ?"));
        // The flag tells a query that failed from a count of zero. Without it a failed count would
        // read as 0 and lead on to an INSERT.
        bool ok = false;
        const int n = gConexion
                          .escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE ") +
                                       cond.join(QStringLiteral(" AND ")),
                                   valores.mid(0, nClave), &ok)
                          .toInt();
        if (!ok)
            return false;
        // An existing row is accepted whatever its other columns hold, so a test must not count on
        // the names given in escenario() being the ones stored.
        if (n > 0)
            return true;
        // One marker is made per column, so columnas and valores must have the same length.
        // Binding the values also lets a name with an apostrophe, such as E.S.E. D'ALEMAN, go in
        // without quoting.
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        if (gConexion.ejecutar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                   columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                   marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                               valores))
            return true;
        // The caller only gets false from a long chain of calls, so the table that failed is named
        // here, next to the engine's message.
        qWarning("%s: %s", qPrintable(tabla), qPrintable(Err().descripcion));
        return false;
    }

    // The places, catalogues and institution that the rows of these tests refer to.
    bool escenario()
    {
        // The rows go in from the general to the particular, because later ones repeat the codes
        // of earlier ones: country, region, department, subregion, municipality, then institution.
        // The && chain stops at the first row that fails, and its error stays in Err() for
        // ABRIR_ESCENARIO to print.
        const QString p = QStringLiteral("057");
        // The last argument of asegurar() grows with the depth of the place, from 1 for the
        // country to 5 for the municipality, because each level is identified by its own code plus
        // those above it. Region 01 alone would not identify a row; country 057 with region 01
        // does.
        return asegurar("tblPaises", {"strCodPais", "strNomPais"}, {p, "COLOMBIA"}) &&
               asegurar("tblRegiones", {"strCodPais", "strCodRegion", "strNomRegion"}, {p, "01", "REGION UNO"}, 2) &&
               asegurar("tblDeptos", {"strCodPais", "strCodRegion", "strCodDepto", "strNomDepto"},
                        {p, "01", "05", "ANTIOQUIA"}, 3) &&
               asegurar("tblSubReg", {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strNomSubReg"},
                        {p, "01", "05", "01", "VALLE"}, 4) &&
               asegurar("tblMpios",
                        {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strNomMpio"},
                        {p, "01", "05", "01", "001", "MEDELLIN"}, 5) &&
               asegurar("tblTiposIdentificacion", {"strCodTipoId", "strDescripcion"}, {"RC", "REGISTRO CIVIL"}) &&
               asegurar("tblTiposIdentificacion", {"strCodTipoId", "strDescripcion"}, {"CC", "CEDULA"}) &&
               asegurar("tblTiposUsuario", {"strCodTipoUsr", "strNomTipoUsr"}, {"2", "SUBSIDIADO"}) &&
               asegurar("tblEtnias", {"strCodEtnia", "strNomEtnia"}, {6, "OTRAS ETNIAS"}) &&
               asegurar("tblGruposPoblacionales", {"strCodGrupoPob", "strNomGrupoPob"}, {5, "OTRO"}) &&
               asegurar("tblGruposPoblacionales", {"strCodGrupoPob", "strNomGrupoPob"}, {9, "DESPLAZADOS"}) &&
               asegurar("tblEntidadesAdmin", {"strCodPais", "strCodAdmin", "strNomAdmin"}, {p, "EPS000", "SIN DATO"},
                        2) &&
               asegurar("tblPrestador", {"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador", "strNomPrestador"},
                        {p, "05", "001", kIps, "E.S.E. D'ALEMAN"}, 4) &&
               asegurar("tblVacunas", {"strCodVacuna", "strNomVacuna"}, {kVac, "BCG"}) &&
               asegurar("tblVacunas", {"strCodVacuna", "strNomVacuna"}, {kVac2, "HEPATITIS B"}) &&
               asegurar("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"A", "R. NACIDO"}) &&
               asegurar("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"D", "DOSIS"}) &&
               asegurar("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"R", "REFUERZO"}) &&
               asegurar("tblGruposEdad_Todos", {"strCodGrupoEdad", "strNomGrupoEdad"}, {"0000", "<01 AÑO"}) &&
               asegurar("tblGruposEdad_Todos", {"strCodGrupoEdad", "strNomGrupoEdad"}, {"0101", "01 AÑO"}) &&
               asegurar("tblBiologicos", {"strCodBiol", "strNomBiol"}, {kBiol, "BCG LIOFILIZADA"}) &&
               asegurar("tblInsumos", {"strCodInsumo", "strNomInsumo", "strTipoInsumo"}, {kJer, "JERINGA", "J"}) &&
               asegurar("tblTiposPresentacionBiol", {"strcodpresent", "strNompresent"}, {"00", "SIN DATO"}) &&
               asegurar("tblFormasInsumos", {"strCodForma", "strNomForma"}, {"00", "SIN DATO"}) &&
               asegurar("tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "strFormaOperacion"},
                        {"00", "SALIDA POR APLICACION", "R"}) &&
               asegurar("tblConglomerados", {"strCod", "strNom"}, {"C1", "UNO"}) &&
               asegurar("tblConglomerados", {"strCod", "strNom"}, {"C2", "DOS"}) &&
               asegurar("tblTiposParentesco", {"strCodParentesco", "strNomParentesco"}, {"01", "MADRE"});
    }

// This is a macro because QVERIFY2 ends a test by returning from the function it is written in.
// Inside a helper function it would leave just the helper, and the test would run on without its
// rows.
#define ABRIR_ESCENARIO()                                                  \
    VK_ABRIR_MOTOR(bd);                                                    \
    QVERIFY2(escenario(), qPrintable(Err().descripcion))

    // Returns the first value of a query as an integer. Besides counts, the tests use it to read
    // one stored figure such as lngTotAplicadas, and then the condition must select a single row.
    int contar(const QString& sql, const QVariantList& valores = {})
    {
        bool ok = false;
        const int n = gConexion.escalar(sql, valores, &ok).toInt();
        // A failed query gives -1, which no test expects, so a misspelt table or column cannot
        // pass for the zero rows that many checks look for.
        return ok ? n : -1;
    }

    // Returns an empty optional when there is no row, so tests check the result before reading
    // columns where the row's existence is in question. The queries passed carry no ORDER BY, so
    // the condition has to pick out one row.
    std::optional<Fila> fila(const QString& sql, const QVariantList& valores = {})
    {
        return gConexion.primeraFila(sql, valores);
    }

    // Inserts a person with fixed data and a chosen document, type and first surname. The defaults
    // make a person with document type RC, and the tests that follow refer to that person by the
    // same pair.
    static bool persona(const QString& doc, const QString& tipo = QStringLiteral("RC"),
                        const QString& apellido = QStringLiteral("PEREZ"))
    {
        // The document and its type go in twice because the procedure takes two identities, the
        // current one and the one to store. An insertion has no earlier identity, so both pairs
        // are equal here. The codes EPS000, 2, C1, 6 and 5 are among those seeded by escenario().
        return sp_IngresarUsrVac("057", "01", "05", "01", "001", "0000", "", "EPS000", "2", doc, tipo, doc, tipo, "ANA",
                                 "MARIA", apellido, "", "2013/01/05", "1", 1, "F", false, 0, "//", "U", "2014/03/01",
                                 "2014/03/06", "CALLE 1", "5550000", true, "C1", 6, 5, "LUZ Y JUAN", "");
    }

    // Inserts or modifies one dose. Person, vaccine, type of application and number pick the row;
    // the value and the vaccinator are what the tests vary to see whether a modification reached
    // it.
    static bool dosis(const QString& doc, const QString& tipo, const QString& vacuna, const QString& tipoApli, int num,
                      const QString& valor = QStringLiteral("0"), bool modificar = false,
                      const QString& vacunador = QStringLiteral("MARTA D'ALEMAN"))
    {
        // Both procedures take the same parameters in the same order, so one pointer type fits
        // both and a single argument list serves insertion and modification. A parameter added to
        // just one of them would stop this line from compiling.
        auto f = modificar ? &sp_ModificarHistoria : &sp_IngresarHistoria;
        // The value of the procedure travels as text, which lets the tests send an empty value or
        // one that is not a number.
        return f(kIps, doc, tipo, "EPS000", 1, "1", false, "", "2", "2014/03/06", "", vacuna, tipoApli, num, vacunador,
                 "", "", "", "", "LOTE1", "LAB", kBiol, true, "1", "", valor, "", "", "", "", "O", "O", 6, 5, "C1");
    }

    // The 24 values of the registered-dose summary of one key.
    static QVariantList resumenDosis(const QString& ips, int total, const QString& tipo = QStringLiteral("D"),
                                     int num = 1, const QString& sector = QStringLiteral("O"),
                                     const QString& etnia = QStringLiteral("6"))
    {
        // Tests change entries by position, so the order matters: 5 is the institution, 9 the
        // month, 13 the vaccine, 17 the total, 18 the automatic flag and 23 the sector. The flag
        // is true here; rows meant for the typed-summary window set position 18 to false.
        // Ethnicity goes as text, unlike in celda().
        return {"057", "01", "05", "01", "001", ips, "EPS000", "2", 2014, 3, "057", "05", "001", kVac, tipo, num,
                "0000", total, true, "01", "01", etnia, "5", sector};
    }

    // The filter of the typed-summary window (20 values), then what follows it.
    static QVariantList filtro(const QString& ips, bool automatico = false)
    {
        // Compared with resumenDosis(), the filter has no type, number, age group or total, so one
        // filter covers every type and number stored under the key. The automatic flag is at
        // position 14 and must equal the stored one for rows to be found. Procedures that work on
        // the staging take the user as a further value, appended by the caller.
        return {"057", "01", "05", "01", "001", ips, "EPS000", "2", 2014, 3, "057", "05", "001", kVac, automatico,
                "01", "01", 6, 5, "O"};
    }
    // One staged cell in 25 values: the same order as resumenDosis() with the automatic flag
    // false, and the user who owns the cell at the end. resumenDosisRecarga() reads the owner with
    // last(), so the user must stay in the final place.
    static QVariantList celda(const QString& ips, const QString& tipo, int num, int total, const QString& gui)
    {
        return {"057", "01", "05", "01", "001", ips, "EPS000", "2", 2014, 3, "057", "05", "001", kVac, tipo, num,
                "0000", total, false, "01", "01", 6, 5, "O", gui};
    }

    // Called right after a procedure returned false. It checks why it was refused: in these tests
    // Restriccion stands for a key or reference that the tables protect, Otro for a value that
    // does not fit or a row that is not there, and Sintaxis for a wrong name or number of values.
    static void esperarRechazo(ClaseError clase)
    {
        // On a mismatch QVERIFY2 marks the test as failed and returns from this helper alone; the
        // calling test goes on to its next line with the error still in Err(). The message shows
        // the class found as a number and its description.
        QVERIFY2(Err().clase == clase, qPrintable(QStringLiteral("clase %1: %2")
                                                       .arg(int(Err().clase))
                                                       .arg(Err().descripcion)));
        // Err() is shared by the calls of a test, so the expected error is cleared here and does
        // not appear in the message of a later step.
        Err().limpiar();
    }

private slots:
    // Err() outlives a single test, so an error left by a test that ended early is dropped before
    // the next data row.
    void init() { Err().limpiar(); }
    // QTest runs this even when a check made the test return early. Closing here also lets
    // rechazosPorLosValores() require that no connection is open.
    void cleanup() { gConexion.cerrar(); }

    // ------------------------------------------------------------ the registry by name

    void nombresYParametros()
    {
        // Calls by name depend on these exact names, so a procedure renamed or left out of the
        // registry fails here with its name in the message. The list proves presence; a new
        // procedure must be added by hand to be covered.
        const QStringList esperados{
            "sp_IngresarUsrVac", "sp_ModificarUsrVac", "sp_EliminarUsrVac", "sp_IngresarHistoria",
            "sp_ModificarHistoria", "sp_EliminarHistoriaCompleta", "sp_Ingresar_Resp", "sp_Modificar_Resp",
            "sp_Ingresar_ConglomeradoXUsr", "sp_Eliminar_ConglomeradoXUsr", "sp_IngresarResumenDosis",
            "sp_ModificarResumenDosis", "sp_IngresarResumenEsqTer", "sp_ModificarResumenEsqTer",
            "sp_EliminarResumenEsqTer", "sp_CargarResumenDosis_Temp", "sp_CargarResumenDosis_Temp_mpio",
            "sp_IngresarResumenDosis_temp", "sp_ModificarResumenDosis_temp", "sp_ModificarResumenDosis_temp_mpio",
            "sp_EliminarResumenDosis", "sp_EliminarResumenDosis_temp", "sp_IngresarResumenBiol",
            "sp_ModificarResumenBiol", "sp_IngresarResumenJer", "sp_ModificarResumenJer", "sp_Ingresar_KardexEncab",
            "sp_Ingresar_KardexMov", "sp_Ingresar_RipsProc", "sp_Ingresar_RipsUsr", "sp_ModificarUsr_Rips",
            "sp_Ingresar_RipsFac", "sp_IngresarTransaccion", "sp_ActualizarGrupoEdadXVac",
            "sp_ActualizarRangoRiesgo", "sp_SeriesCrono_Eliminar", "sp_IngresarTipoLoc", "sp_ModificarTipoLoc",
            "sp_EliminarTipoLoc", "sp_IngresarCargo", "sp_ModificarCargo", "sp_EliminarCargo", "sp_IngresarTipoEdu",
            "sp_ModificarTipoEdu", "sp_EliminarTipoEdu", "sp_IngresarTipoEquipo", "sp_ModificarTipoEquipo",
            "sp_EliminarTipoEquipo"};
        for (const QString& n : esperados)
            QVERIFY2(existeProcedimiento(n), qPrintable(n));
        // Names are found without regard to case, as the server found them.
        QVERIFY(existeProcedimiento(QStringLiteral("SP_INGRESARUSRVAC")));
        // An unregistered name has to be denied as well. Otherwise a lookup that said yes to
        // everything would pass the checks above.
        QVERIFY(!existeProcedimiento(QStringLiteral("sp_TraerCodigo")));
        // Parameter lists as declared: count, order, sizes.
        QCOMPARE(parametrosProcedimiento(QStringLiteral("sp_IngresarHistoria"))->size(), 35);
        // These sizes must agree with the lists the tests send. The person's list in
        // clavesYMesesFueraDeLoPermitido_data() has 35 entries, and celda() makes the 25 of the
        // staged cell.
        QCOMPARE(parametrosProcedimiento(QStringLiteral("sp_IngresarUsrVac"))->size(), 35);
        QCOMPARE(parametrosProcedimiento(QStringLiteral("sp_IngresarResumenDosis_temp"))->size(), 25);
        // The index counts from zero, so 3 is the last of the four values of a transaction, the
        // description, with room for 200 characters.
        const QList<Parametro>* t = parametrosProcedimiento(QStringLiteral("sp_IngresarTransaccion"));
        QCOMPARE(t->at(3).nombre, QStringLiteral("strDescripcion"));
        QCOMPARE(t->at(3).largo, 200);
        QCOMPARE(parametrosProcedimiento(QStringLiteral("sp_IngresarTipoLoc"))->size(), 3);
        QCOMPARE(parametrosProcedimiento(QStringLiteral("sp_EliminarCargo"))->size(), 1);
    }

    // Refusals decided from the values alone: nothing reaches the database.
    void rechazosPorLosValores_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<ClaseError>("clase");
        // A complete call with its four values. The rows that follow spoil one thing at a time, by
        // cutting the list or by replacing the user.
        const QVariantList transaccion{"2014/03/06", "10:00:00", "ANA", "INGRESO AL SISTEMA "};
        QTest::newRow("nombre desconocido") << "sp_NoExiste" << QVariantList{} << ClaseError::Sintaxis;
        QTest::newRow("faltan valores") << "sp_IngresarTransaccion" << transaccion.mid(0, 3) << ClaseError::Sintaxis;
        QTest::newRow("sobran valores") << "sp_EliminarUsrVac" << QVariantList{"1", "RC", "X"} << ClaseError::Sintaxis;
        // The filter has 20 values and the staged delete takes 21, the last being the user.
        // Dropping the sector and adding the user gives 20 again, with ANA at position 19 where
        // the sector belongs. The refusal comes from the count, before the user could be taken for
        // a sector.
        QVariantList sinSector = filtro(kIps);
        sinSector.removeLast();
        sinSector.append(QStringLiteral("ANA"));
        QTest::newRow("sector omitido corre el usuario") << "sp_EliminarResumenDosis_temp" << sinSector
                                                         << ClaseError::Sintaxis;
        QVariantList largo = transaccion;
        // Position 2 is the user's name; a text of 51 characters is refused whole, not cut to fit.
        largo[2] = repetir('N', 51);
        QTest::newRow("texto más largo que su parámetro") << "sp_IngresarTransaccion" << largo << ClaseError::Otro;
        QTest::newRow("entero que no es número")
            << "sp_ActualizarRangoRiesgo" << QVariantList{"uno", kVac, "0000", "D", 1, "H"} << ClaseError::Otro;
        // An integer parameter does not round or truncate: 1.5 is refused and does not become 1 or
        // 2.
        QTest::newRow("entero con decimales")
            << "sp_ActualizarRangoRiesgo" << QVariantList{1.5, kVac, "0000", "D", 1, "H"} << ClaseError::Otro;
        // A signed 16-bit integer ends at 32767, so 40000 does not fit and must not wrap round to
        // a negative number.
        QTest::newRow("fuera del rango de 16 bits")
            << "sp_ActualizarRangoRiesgo" << QVariantList{1, kVac, "0000", "D", 40000, "H"} << ClaseError::Otro;
        QTest::newRow("lógico que no es verdadero ni falso")
            << "sp_ActualizarGrupoEdadXVac" << QVariantList{kVac, "0000", "quizas", false, 1} << ClaseError::Otro;
        // The regime 12 has two real characters. serviciosRips() sends "7 " to the same parameter
        // and it is stored as 7, so what is refused is a second character, not a trailing blank.
        // The zone UR and the sector OP below follow the same rule, against "U  " and "O "
        // elsewhere.
        QTest::newRow("régimen de dos caracteres")
            << "sp_Ingresar_RipsUsr"
            << QVariantList{"RC", "1", "EPS000", "12", "A", "", "B", "", 1, "1", "F", "05", "001", "U"}
            << ClaseError::Otro;
        QTest::newRow("zona de dos letras")
            << "sp_ModificarUsr_Rips"
            << QVariantList{"RC", "1", "EPS000", "2", "A", "", "B", "", 1, "1", "F", "05", "001", "UR"}
            << ClaseError::Otro;
        QTest::newRow("sector de dos letras") << "sp_IngresarResumenDosis" << resumenDosis(kIps, 1, "D", 1, "OP")
                                              << ClaseError::Otro;
        QTest::newRow("grupo de edad de cinco caracteres")
            << "sp_IngresarResumenEsqTer"
            << QVariantList{"057", "01", "05", "01", "001", kIps, "2", "EPS000", 2014, 3, "057", "01", "05", "01", "001",
                            "00001", 1, false, 6, 5}
            << ClaseError::Otro;
    }
    void rechazosPorLosValores()
    {
        QFETCH(QString, nombre);
        QFETCH(QVariantList, valores);
        QFETCH(ClaseError, clase);
        // With the connection closed no statement could succeed, so an expected error class here
        // has to come from looking at the name and the values. This check guards that condition,
        // since with an open engine the rows would prove less.
        QVERIFY(!gConexion.abierta());
        QVERIFY(!ejecutarProcedimiento(nombre, valores));
        esperarRechazo(clase);
    }

    // A key left NULL, empty or blank and a month outside 1 to 12 are refused with
    // nothing written; the same call with the value filled in is stored.
    void clavesYMesesFueraDeLoPermitido_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QVariantList>("valores");  // a call that is stored
        // Counts from zero, and is used twice: to replace the value in the call and to look up the
        // name of the parameter that the error message must contain.
        QTest::addColumn<int>("posicion");          // the value spoiled
        QTest::addColumn<QVariant>("malo");
        QTest::addColumn<QString>("tabla");         // where nothing may appear
        // A null value of type QString, which differs from an empty text and from a text of
        // blanks. The cases use all three, because each could slip past a check written for
        // another.
        const QVariant nulo(QMetaType(QMetaType::QString));
        // Positions 11 and 12 hold the document and type to be stored, the ones the cases spoil.
        // The earlier identity at 9 and 10 is empty and the call is still stored. Document 2001
        // differs from the 1001 that the test inserts first, so the unspoiled call adds a new row.
        const QVariantList persona{"057", "01", "05", "01", "001", "0000", "", "EPS000", "2", "", "", "2001", "RC",
                                   "ANA", "MARIA", "PEREZ", "", "2013/01/05", "1", 1, "F", false, 0, "//", "U",
                                   "2014/03/01", "2014/03/06", "CALLE 1", "5550000", true, "C1", 6, 5, "LUZ", ""};
        // The dose belongs to person 1001, which the test inserts before calling. Positions 11 and
        // 12 are the vaccine and the type of application.
        const QVariantList historia{kIps, "1001", "RC", "EPS000", 1, "1", false, "", "2", "2014/03/06", "", kVac,
                                    "D", 1, "MARTA", "", "", "", "", "LOTE1", "LAB", kBiol, true, "1", "", "0", "", "",
                                    "", "", "O", "O", 6, 5, "C1"};
        // Position 7 is the month and 8 the product. The figures agree with each other: a previous
        // balance of 0 plus 1 entry gives the current balance of 1.
        const QVariantList biol{"057", "01", "05", "01", "001", kIps, 2014, 3, kBiol, "O", 0, 1, 0, 0, 0, 1, true, false};
        // Position 9 is the month and 15 the age group. The regime comes before the insurer here,
        // the reverse of the order in resumenDosis().
        const QVariantList esqTer{"057", "01", "05", "01", "001", kIps, "2", "EPS000", 2014, 3, "057", "01", "05", "01",
                                  "001", "0000", 1, false, 6, 5};
        // Position 5 is the lot number, L-01, one of the values that identify the lot's header.
        const QVariantList encab{kIps, kBiol, "00", 20, "00", "L-01", "B", false, "LAB", "2015/06/30", "2014/03/05",
                                 1250.5, "O", 20};
        // Groups a case without its engine, so the list is written once and the loop below crosses
        // it with both engines. The name is a plain C string because addRow formats it with %s.
        struct Caso {
            const char* fila;
            QString nombre;
            QVariantList valores;
            int posicion;
            QVariant malo;
            QString tabla;
        };
        // The valid values sit inside the range and the spoiled ones just outside or beyond it:
        // the syringes are stored for month 12 and refused for 13, and other summaries are refused
        // for 0 and -1. Each table named is the one the valid call adds a row to.
        const QList<Caso> casos{
            {"cargo con código NULL", "sp_IngresarCargo", {"X1", "NOMBRE"}, 0, nulo, "tblCargosPersonalVac"},
            {"cargo con código vacío", "sp_IngresarCargo", {"X1", "NOMBRE"}, 0, "", "tblCargosPersonalVac"},
            {"cargo con código en blanco", "sp_IngresarCargo", {"X1", "NOMBRE"}, 0, "   ", "tblCargosPersonalVac"},
            {"tipo de localidad sin código", "sp_IngresarTipoLoc", {"X1", "RURAL", "R"}, 0, "", "TblTipolocalidad"},
            {"persona sin documento", "sp_IngresarUsrVac", persona, 11, "", "tblUsuarios"},
            {"persona sin tipo de documento", "sp_IngresarUsrVac", persona, 12, nulo, "tblUsuarios"},
            {"dosis sin vacuna", "sp_IngresarHistoria", historia, 11, nulo, "tblHistoria_Vac"},
            {"dosis sin tipo de aplicación", "sp_IngresarHistoria", historia, 12, " ", "tblHistoria_Vac"},
            {"conglomerado vacío", "sp_Ingresar_ConglomeradoXUsr", {"RC", "1001", "C2"}, 2, "", "tblUsuarios_Conglo"},
            {"resumen de dosis del mes 13", "sp_IngresarResumenDosis", resumenDosis(kIps, 1), 9, 13,
             "tblResumenVacXVac"},
            {"resumen de dosis del mes 0", "sp_IngresarResumenDosis", resumenDosis(kIps, 1), 9, 0, "tblResumenVacXVac"},
            {"resumen de dosis sin vacuna", "sp_IngresarResumenDosis", resumenDosis(kIps, 1), 13, "",
             "tblResumenVacXVac"},
            {"celda del mes 13", "sp_IngresarResumenDosis_temp", celda(kIps, "D", 1, 1, "ANA"), 9, 13,
             "tblResumenVacXVac_import"},
            {"esquemas terminados del mes 13", "sp_IngresarResumenEsqTer", esqTer, 9, 13, "tblResumen_EsqTer"},
            {"esquemas terminados sin grupo", "sp_IngresarResumenEsqTer", esqTer, 15, nulo, "tblResumen_EsqTer"},
            {"biológicos del mes 13", "sp_IngresarResumenBiol", biol, 7, 13, "tblResumen_MoviXBiol"},
            {"biológicos del mes -1", "sp_IngresarResumenBiol", biol, 7, -1, "tblResumen_MoviXBiol"},
            {"biológicos sin producto", "sp_IngresarResumenBiol", biol, 8, "", "tblResumen_MoviXBiol"},
            {"jeringas del mes 13", "sp_IngresarResumenJer",
             QVariantList{"057", "01", "05", "01", "001", kIps, 2014, 12, kJer, "O", 0, 1, 0, 0, 0, 1, true, false}, 7,
             13, "tblResumen_MoviXJer"},
            {"lote sin número", "sp_Ingresar_KardexEncab", encab, 5, "", "tblKardeencabeinst"},
            {"grupo de edad de vacuna sin grupo", "sp_ActualizarGrupoEdadXVac", {kVac, "0000", true, false, 1}, 1, "",
             "tblGruposEdadXVac"},
        };
        // Each case is run on both engines, and the engine's letter opens the row name so that a
        // failure says where it happened. The column "motor" is filled here although the test
        // function does not fetch it itself.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::addRow("%c: %s", m, c.fila) << m << c.nombre << c.valores << c.posicion << c.malo << c.tabla;
    }
    void clavesYMesesFueraDeLoPermitido()
    {
        ABRIR_ESCENARIO();
        QFETCH(QString, nombre);
        QFETCH(QVariantList, valores);
        QFETCH(int, posicion);
        QFETCH(QVariant, malo);
        QFETCH(QString, tabla);
        // The cases for doses and conglomerates refer to this person. It goes in before the first
        // count, so it does not disturb the comparison when the table is tblUsuarios.
        QVERIFY(persona("1001"));
        const QString cuantas = QStringLiteral("SELECT COUNT(*) FROM ") + tabla;
        // The table may hold rows already, from the seed data or from the person above, so the
        // test compares counts before and after instead of expecting fixed numbers.
        const int antes = contar(cuantas);
        QVariantList mal = valores;
        // A copy is spoiled and the good list kept, because the same values are sent again at the
        // end.
        mal[posicion] = malo;
        QVERIFY(!ejecutarProcedimiento(nombre, mal));
        // The message has to name the parameter at fault, so the user can tell which value to fill
        // in. This is read before esperarRechazo(), which clears the error.
        QVERIFY2(Err().descripcion.contains(parametrosProcedimiento(nombre)->at(posicion).nombre),
                 qPrintable(Err().descripcion));
        esperarRechazo(ClaseError::Otro);
        QCOMPARE(contar(cuantas), antes);
        // The same call with the good value must add exactly one row. This shows that the refusal
        // came from the spoiled position and not from some other value or a reference that was not
        // met.
        QVERIFY2(ejecutarProcedimiento(nombre, valores), qPrintable(Err().descripcion));
        QCOMPARE(contar(cuantas), antes + 1);
    }

    // A delete of one row by its key that finds none is a failure; the deletes of a
    // set of rows succeed with none to remove.
    void eliminarLoQueNoExiste_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QVariantList>("valores");
        // The expected return value: false where the procedure names one row, true where it
        // empties a set that may have no rows.
        QTest::addColumn<bool>("exito");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::addRow("%c: tipo de localidad", m) << m << "sp_EliminarTipoLoc" << QVariantList{"Z9"} << false;
            QTest::addRow("%c: cargo", m) << m << "sp_EliminarCargo" << QVariantList{"Z9"} << false;
            QTest::addRow("%c: tipo de educación", m) << m << "sp_EliminarTipoEdu" << QVariantList{"Z9"} << false;
            QTest::addRow("%c: tipo de equipo", m) << m << "sp_EliminarTipoEquipo" << QVariantList{"Z9"} << false;
            QTest::addRow("%c: persona", m) << m << "sp_EliminarUsrVac" << QVariantList{"9999", "RC"} << false;
            // Person 1001 exists and C2 is a seeded conglomerate, but the two are not linked, so
            // it is the link that is not found.
            QTest::addRow("%c: conglomerado de la persona", m)
                << m << "sp_Eliminar_ConglomeradoXUsr" << QVariantList{"RC", "1001", "C2"} << false;
            QTest::addRow("%c: esquemas terminados", m)
                << m << "sp_EliminarResumenEsqTer"
                << QVariantList{"057", "01", "05", "01", "001", kIps, "2", "EPS000", 2014, 3, "057", "01", "05", "01",
                                "001", "0000", 1, false, 6, 5}
                << false;
            // A person without doses is a normal case for this delete, so removing zero rows
            // counts as success. personaAltaCambioDeIdentidadYBaja() calls it before deleting a
            // person.
            QTest::addRow("%c: todas las dosis de una persona", m)
                << m << "sp_EliminarHistoriaCompleta" << QVariantList{"1001", "RC"} << true;
            QTest::addRow("%c: resumen de dosis de un filtro", m)
                << m << "sp_EliminarResumenDosis" << filtro(kIps) << true;
            QTest::addRow("%c: serie de coberturas", m)
                << m << "sp_SeriesCrono_Eliminar" << QVariantList{"057", "05", "001", "2014"} << true;
        }
    }
    void eliminarLoQueNoExiste()
    {
        ABRIR_ESCENARIO();
        QFETCH(QString, nombre);
        QFETCH(QVariantList, valores);
        QFETCH(bool, exito);
        // One person is present in each case, so the final count can show that a delete that found
        // nothing, or that took the doses of 1001, left the person in place.
        QVERIFY(persona("1001"));
        QCOMPARE(ejecutarProcedimiento(nombre, valores), exito);
        if (!exito)
            esperarRechazo(ClaseError::Otro);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '1001'"), 1);
    }

    // ------------------------------------------------------------ persons

    void personaAltaCambioDeIdentidadYBaja_data() { VK_DATOS_MOTORES(); }
    void personaAltaCambioDeIdentidadYBaja()
    {
        // The check looks at the schema's definition and comes before the engine is opened, so a
        // skipped test opens nothing.
        REQUIERE("tblUsuarios", "tblHistoria_Vac", "tblUsuarios_Resp", "tblUsuarios_Conglo", "tblContrainPreca");
        ABRIR_ESCENARIO();
        // The surname carries an apostrophe so that a value pasted into the SQL text without
        // quoting would break the statement. Several other tests use such names for the same
        // purpose.
        QVERIFY2(persona("1001", "RC", "D'ALEMAN"), qPrintable(Err().descripcion));
        auto p = fila("SELECT * FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?", {"1001", "RC"});
        QVERIFY(p);
        QCOMPARE(p->texto(u"strApellido1"), QStringLiteral("D'ALEMAN"));
        // QCOMPARE takes a null QString and an empty one as equal, so this line alone would also
        // accept NULL if it were read as a null text. The next check separates the two.
        QCOMPARE(p->texto(u"strApellido2"), QString());
        QVERIFY(!p->esNulo(u"strApellido2"));  // empty text, not NULL
        QCOMPARE(p->texto(u"dtmFUM"), QStringLiteral("//"));
        QCOMPARE(p->entero(u"strCodEtnia"), 6);
        QCOMPARE(p->entero(u"strCodGrupoPob"), 5);
        QVERIFY(!p->logico(u"logEmbarazada"));
        QVERIFY(p->logico(u"logUsrActivo"));
        QCOMPARE(p->texto(u"strCodConglomerado"), QStringLiteral("C1"));

        // The same identity twice is refused by the key.
        QVERIFY(!persona("1001", "RC"));
        // A repeated key is reported as Restriccion, while a row that is not found is reported as
        // Otro. Callers can tell the two apart by the class.
        esperarRechazo(ClaseError::Restriccion);

        // Change of identity: the dose and the responsible adult follow the person.
        QVERIFY2(dosis("1001", "RC", kVac, "D", 1), qPrintable(Err().descripcion));
        QVERIFY(sp_Ingresar_Resp("RC", "1001", "CC", "43000", "LUZ", "", "GOMEZ", "", "01", "", 6, false));
        // The first pair, 1001 and RC, finds the row; the second, 2002 and CC, replaces it. The
        // other values differ from the insertion as well, so one call shows the identity and the
        // data changing together.
        QVERIFY2(sp_ModificarUsrVac("057", "01", "05", "01", "001", "0000", "", "EPS000", "2", "1001", "RC", "2002",
                                    "CC", "ANA", "MARIA", "D'ALEMAN", "RUIZ", "2013/01/05", "1", 2, "F", false, 0, "//",
                                    "R", "2014/03/01", "2014/04/01", "CALLE 2", "", false, "C2", 6, 9, "", "NOTA"),
                 qPrintable(Err().descripcion));
        // No row is left under the old identity, so the change moved the person and did not copy
        // it.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '1001'"), 0);
        p = fila("SELECT * FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?", {"2002", "CC"});
        QVERIFY(p);
        QCOMPARE(p->texto(u"strApellido2"), QStringLiteral("RUIZ"));
        QCOMPARE(p->texto(u"strZona"), QStringLiteral("R"));
        QCOMPARE(p->entero(u"strCodGrupoPob"), 9);
        QVERIFY(!p->logico(u"logUsrActivo"));
        // The dose was written for 1001 RC and is now counted under 2002 CC, as is the responsible
        // adult below. Had they stayed behind, they would refer to a person who no longer exists.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '2002' AND strCodTipoId = 'CC'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Resp WHERE strNumDoc = '2002' AND strCodTipoId = 'CC'"), 1);

        // A modification of a person that does not exist is not reported as saved.
        QVERIFY(!sp_ModificarUsrVac("057", "01", "05", "01", "001", "0000", "", "EPS000", "2", "9999", "RC", "9999",
                                    "RC", "X", "", "Y", "", "", "1", 1, "M", false, 0, "//", "U", "", "", "", "", true,
                                    "", 6, 5, "", ""));
        // An update that matches no row is not an error for the engine, so the procedure itself
        // has to turn zero rows into a failure. The count that follows shows that it did not
        // insert the person instead.
        esperarRechazo(ClaseError::Otro);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '9999'"), 0);

        // A person with doses is kept by the references, responsible adult included.
        QVERIFY(sp_Ingresar_ConglomeradoXUsr("CC", "2002", "C1"));
        // The dose inserted earlier still refers to this person. The delete also covers the
        // responsible adult and the extra conglomerates, so the refusal must leave those rows in
        // place too, as the next counts check for the responsible adult and the person.
        QVERIFY(!sp_EliminarUsrVac("2002", "CC"));
        esperarRechazo(ClaseError::Restriccion);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Resp WHERE strNumDoc = '2002'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '2002'"), 1);

        // Without doses it goes, with its responsible adult and extra conglomerates.
        QVERIFY(sp_EliminarHistoriaCompleta("2002", "CC"));
        // Succeeds now because the doses were removed first. The caller has to empty the history
        // itself; the responsible adult and the extra conglomerates go with the person without a
        // separate call.
        QVERIFY2(sp_EliminarUsrVac("2002", "CC"), qPrintable(Err().descripcion));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '2002'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Resp WHERE strNumDoc = '2002'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Conglo WHERE strNumDoc = '2002'"), 0);

        // A contraindication also keeps the person.
        QVERIFY(persona("3003"));
        // escenario() does not seed this event, so it is added here before the contraindication
        // that uses its code.
        QVERIFY(asegurar("tblEventContra", {"strCodEvento", "strNomEvento"}, {"E1", "FIEBRE"}));
        QVERIFY(gConexion.ejecutar("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento, "
                                   "strCodTipoContraI) VALUES ('3003', 'RC', 'E1', 'C')"));
        QVERIFY(!sp_EliminarUsrVac("3003", "RC"));
        esperarRechazo(ClaseError::Restriccion);
    }

    void historiaValorYModificacion_data() { VK_DATOS_MOTORES(); }
    void historiaValorYModificacion()
    {
        REQUIERE("tblUsuarios", "tblHistoria_Vac");
        ABRIR_ESCENARIO();
        QVERIFY(persona("1001"));
        QVERIFY(persona("1002"));
        // The value is written with a decimal point and no thousands separator, and comes back
        // from the table as the number 1500.5.
        QVERIFY2(dosis("1001", "RC", kVac, "D", 1, "1500.5"), qPrintable(Err().descripcion));
        // Same person and vaccine but another type of application, so it is a separate row. Its
        // empty value must be stored as 0.
        QVERIFY(dosis("1001", "RC", kVac, "R", 1, ""));
        // Another person with the same vaccine, type and number. Later checks use this row to see
        // that a modification and a delete stay with person 1001.
        QVERIFY(dosis("1002", "RC", kVac, "D", 1));
        auto d = fila("SELECT * FROM tblHistoria_Vac WHERE strNumDoc = '1001' AND strCodTipoApli = 'D'");
        QVERIFY(d);
        QCOMPARE(d->real(u"dblValorProcedimiento"), 1500.5);
        QCOMPARE(d->texto(u"strNomVacunador"), QStringLiteral("MARTA D'ALEMAN"));
        QCOMPARE(d->texto(u"strCodPrestador"), kIps);
        QCOMPARE(d->entero(u"strCodEtnia"), 6);
        QCOMPARE(d->texto(u"strCodConglomerado"), QStringLiteral("C1"));
        QVERIFY(d->logico(u"logAplic"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodTipoApli = 'R' AND "
                        "dblValorProcedimiento = 0"),
                 1);

        // A value that is not a number writes nothing.
        QVERIFY(!dosis("1001", "RC", kVac, "D", 2, "1.500,5"));
        esperarRechazo(ClaseError::Otro);
        // The refused call used number 2, which no other dose here has, so a row written in spite
        // of the error would be counted.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE intValorApli = 2"), 0);
        // The same application twice is refused by the key.
        QVERIFY(!dosis("1001", "RC", kVac, "D", 1));
        esperarRechazo(ClaseError::Restriccion);

        // The modification rewrites the row of the same person, vaccine, type and number.
        QVERIFY2(dosis("1001", "RC", kVac, "D", 1, "20", true, "OTRO"), qPrintable(Err().descripcion));
        d = fila("SELECT * FROM tblHistoria_Vac WHERE strNumDoc = '1001' AND strCodTipoApli = 'D'");
        QCOMPARE(d->texto(u"strNomVacunador"), QStringLiteral("OTRO"));
        QCOMPARE(d->real(u"dblValorProcedimiento"), 20.0);
        // Exactly one row has the new vaccinator. If the update had left out part of the key, the
        // dose of type R or the one of person 1002 would carry it too.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNomVacunador = 'OTRO'"), 1);
        // No dose number 3 exists, so there is nothing to modify, and the failure must not turn
        // into an insertion.
        QVERIFY(!dosis("1001", "RC", kVac, "D", 3, "0", true));
        esperarRechazo(ClaseError::Otro);

        // The whole history of one person, and only of that person.
        QVERIFY(sp_EliminarHistoriaCompleta("1001", "RC"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1001'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1002'"), 1);
    }

    void responsableYConglomerados_data() { VK_DATOS_MOTORES(); }
    void responsableYConglomerados()
    {
        REQUIERE("tblUsuarios", "tblUsuarios_Resp", "tblUsuarios_Conglo");
        ABRIR_ESCENARIO();
        QVERIFY(persona("1001"));
        QVERIFY2(sp_Ingresar_Resp("RC", "1001", "CC", "43000", "LUZ", "", "O'NEILL", "", "01", "luz@correo.co", 6, true),
                 qPrintable(Err().descripcion));
        // The second adult has another document number and is refused all the same: a person has
        // one responsible adult, and the row is identified by the person.
        QVERIFY(!sp_Ingresar_Resp("RC", "1001", "CC", "1", "X", "", "Y", "", "01", "", 6, false));
        esperarRechazo(ClaseError::Restriccion);
        // The row is found by the child's identity, RC 1001, so the adult's own document can
        // change from 43000 to 43001 in the same call.
        QVERIFY(sp_Modificar_Resp("RC", "1001", "CC", "43001", "LUZ", "ELENA", "O'NEILL", "PAZ", "01", "", 6, false));
        auto r = fila("SELECT * FROM tblUsuarios_Resp WHERE strNumDoc = '1001'");
        QVERIFY(r);
        QCOMPARE(r->texto(u"strNumDoc_Resp"), QStringLiteral("43001"));
        QCOMPARE(r->texto(u"strApellido1_Resp"), QStringLiteral("O'NEILL"));
        QCOMPARE(r->texto(u"strNombre2_Resp"), QStringLiteral("ELENA"));
        QCOMPARE(r->entero(u"strEtnia"), 6);
        QVERIFY(!r->logico(u"logDesplazado"));
        QVERIFY(!sp_Modificar_Resp("RC", "7777", "CC", "1", "X", "", "Y", "", "01", "", 6, false));
        esperarRechazo(ClaseError::Otro);

        QVERIFY(sp_Ingresar_ConglomeradoXUsr("RC", "1001", "C1"));
        QVERIFY(sp_Ingresar_ConglomeradoXUsr("RC", "1001", "C2"));
        QVERIFY(!sp_Ingresar_ConglomeradoXUsr("RC", "1001", "C2"));
        esperarRechazo(ClaseError::Restriccion);
        QVERIFY(!sp_Ingresar_ConglomeradoXUsr("RC", "1001", "ZZ"));  // not a conglomerate
        esperarRechazo(ClaseError::Restriccion);
        // C2 is left in place, which shows that the delete uses the conglomerate as part of the
        // key and does not clear all those of the person.
        QVERIFY(sp_Eliminar_ConglomeradoXUsr("RC", "1001", "C1"));
        const Filas f = gConexion.consultar("SELECT strCodConglomerado FROM tblUsuarios_Conglo WHERE strNumDoc = '1001'");
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0].texto(u"strCodConglomerado"), QStringLiteral("C2"));
    }

    // ------------------------------------------------------------ monthly summaries

    void resumenDosisSinInstitucion_data() { VK_DATOS_MOTORES(); }
    void resumenDosisSinInstitucion()
    {
        REQUIERE("tblResumenVacXVac");
        ABRIR_ESCENARIO();
        // An institution-level row and a municipality-level one (empty institution).
        QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis", resumenDosis(kIps, 1)), qPrintable(Err().descripcion));
        // Institution is empty and the sector comes as "O " with a trailing blank. The row is
        // stored with a NULL institution and the sector O, as the lines below read it back.
        QVERIFY2(sp_IngresarResumenDosis("057", "01", "05", "01", "001", "", "EPS000", "2", 2014, 3, "057", "05", "001",
                                         kVac, "D", 1, "0000", 4, true, "01", "01", "6", "5", "O "),
                 qPrintable(Err().descripcion));
        // NULL stands for the municipality's own row in this table. An equality against an empty
        // text would not find it, in SQL, so the condition has to be IS NULL.
        auto r = fila("SELECT * FROM tblResumenVacXVac WHERE strCodPrestador IS NULL");
        QVERIFY(r);
        QCOMPARE(r->entero(u"lngTotAplicadas"), 4);
        QCOMPARE(r->entero(u"strCodEtnia"), 6);
        QCOMPARE(r->texto(u"strSector"), QStringLiteral("O"));
        // "No institution" counts once: a second row of the same key is refused
        // whether the institution comes empty or as a blank.
        QVERIFY(!ejecutarProcedimiento("sp_IngresarResumenDosis", resumenDosis(" ", 1)));
        // In a plain unique key SQL does not treat two NULLs as equal, so a NULL institution alone
        // would not stop a duplicate. The refusal as Restriccion shows that the uniqueness covers
        // the municipality's row too.
        esperarRechazo(ClaseError::Restriccion);

        // The modification finds each row by its whole key.
        QVERIFY2(ejecutarProcedimiento("sp_ModificarResumenDosis", resumenDosis(" ", 5)), qPrintable(Err().descripcion));
        QVERIFY(ejecutarProcedimiento("sp_ModificarResumenDosis", resumenDosis(kIps, 2)));
        // The two modifications differ in the institution alone. The blank one gives the
        // municipality's row a total of 5 and the other gives the institution's row 2, so neither
        // reached the other's row.
        QCOMPARE(contar("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodPrestador IS NULL"), 5);
        QCOMPARE(contar("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodPrestador = ?", {kIps}), 2);
        // Another sector or ethnicity is another row: none to modify.
        QVERIFY(!ejecutarProcedimiento("sp_ModificarResumenDosis", resumenDosis(kIps, 9, "D", 1, "P")));
        esperarRechazo(ClaseError::Otro);
        // Ethnicity 3 has no stored row. The total of 9 sent in these calls would show up in the
        // sum below if either of them had changed a row.
        QVERIFY(!ejecutarProcedimiento("sp_ModificarResumenDosis", resumenDosis(kIps, 9, "D", 1, "O", "3")));
        esperarRechazo(ClaseError::Otro);
        // Ethnicity arrives as text and must be a number.
        QVERIFY(!ejecutarProcedimiento("sp_IngresarResumenDosis", resumenDosis(kIps, 1, "R", 1, "O", "X")));
        esperarRechazo(ClaseError::Otro);
        // The sum is 5 + 2 = 7, the totals left by the two modifications. None of the refused
        // calls, with their totals of 1 and 9, added anything.
        QCOMPARE(contar("SELECT SUM(lngTotAplicadas) FROM tblResumenVacXVac"), 7);

        // The delete of the key takes every type and number, and only that institution.
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis", resumenDosis(kIps, 1, "R", 1)));
        // The institution now has rows of types D, R and A under one key, enough to see that the
        // delete does not depend on the type.
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis", resumenDosis(kIps, 1, "A", 1)));
        // The rows made by resumenDosis() have the automatic flag set, so the filter must ask for
        // true; with its default of false it would find none of them. The three rows of the
        // institution go, and the municipality's remains.
        QVariantList automatico = filtro(kIps, true);
        QVERIFY2(ejecutarProcedimiento("sp_EliminarResumenDosis", automatico), qPrintable(Err().descripcion));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac"), 1);
        QVERIFY(ejecutarProcedimiento("sp_EliminarResumenDosis", filtro("", true)));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac"), 0);
    }

    void resumenDosisTemporal_data() { VK_DATOS_MOTORES(); }
    void resumenDosisTemporal()
    {
        REQUIERE("tblResumenVacXVac", "tblResumenVacXVac_import");
        ABRIR_ESCENARIO();
        // Typed rows (not automatic) of the institution and of the municipality.
        QVariantList fila1 = resumenDosis(kIps, 3, "D", 1);
        // Position 18 is the automatic flag. The window's filter asks for rows that are not
        // automatic, so each row of this test is stored with false.
        fila1[18] = false;
        QVariantList fila2 = resumenDosis(kIps, 2, "D", 2);
        fila2[18] = false;
        QVariantList fila3 = resumenDosis("", 7, "D", 1);
        fila3[18] = false;
        // Differs from the first row in the vaccine alone, at position 13. It must stay out of the
        // staging, because the load is for one vaccine.
        QVariantList otraVacuna = resumenDosis(kIps, 1, "D", 1);
        otraVacuna[13] = kVac2;
        otraVacuna[18] = false;
        for (const QVariantList& f : {fila1, fila2, fila3, otraVacuna})
            QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis", f), qPrintable(Err().descripcion));

        // Loading the institution's rows of the vaccine stages both numbers for the user.
        QVERIFY2(ejecutarProcedimiento("sp_CargarResumenDosis_Temp", filtro(kIps) << "ANA"), qPrintable(Err().descripcion));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'ANA' AND strCodPrestador = ?",
                        {kIps}),
                 2);
        // The sum is 3 + 2 = 5: the institution's two rows of the vaccine. The other vaccine's 1
        // and the municipality's 7 are not in it.
        QCOMPARE(contar("SELECT SUM(lngTotAplicadas) FROM tblResumenVacXVac_import WHERE strGUI = 'ANA'"), 5);
        // The municipality's rows are staged with a single blank as institution.
        QVERIFY2(ejecutarProcedimiento("sp_CargarResumenDosis_Temp_mpio", filtro("") << "ANA"),
                 qPrintable(Err().descripcion));
        // The stored table marks the municipality by NULL, but the staging holds a single blank.
        // Conditions written for one table do not find the row in the other.
        QCOMPARE(contar("SELECT lngTotAplicadas FROM tblResumenVacXVac_import WHERE strGUI = 'ANA' AND "
                        "strCodPrestador = ' '"),
                 7);

        // Cell writes: a new staged cell, then its total changed; the municipality's cell.
        QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "R", 1, 4, "ANA")),
                 qPrintable(Err().descripcion));
        // The cell goes in with 4 and is changed to 6, so the check below can tell the
        // modification from the insertion.
        QVERIFY(ejecutarProcedimiento("sp_ModificarResumenDosis_temp", celda(kIps, "R", 1, 6, "ANA")));
        // The municipality's cell is addressed with the blank institution, the form in which the
        // load staged it.
        QVERIFY(ejecutarProcedimiento("sp_ModificarResumenDosis_temp_mpio", celda(" ", "D", 1, 8, "ANA")));
        QCOMPARE(contar("SELECT lngTotAplicadas FROM tblResumenVacXVac_import WHERE strCodTipoApli = 'R'"), 6);
        QCOMPARE(contar("SELECT lngTotAplicadas FROM tblResumenVacXVac_import WHERE strCodPrestador = ' '"), 8);
        // Another user's staging is not touched: no row of that user to modify.
        QVERIFY(!ejecutarProcedimiento("sp_ModificarResumenDosis_temp", celda(kIps, "R", 1, 1, "LUIS")));
        esperarRechazo(ClaseError::Otro);
        // ANA already has a staged cell for type D, number 1 of this institution. The same cell
        // for LUIS is accepted, so the user is part of what tells staged rows apart.
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "D", 1, 9, "LUIS")));

        // The staged delete takes the user's rows of the key only.
        QVERIFY2(ejecutarProcedimiento("sp_EliminarResumenDosis_temp", filtro(kIps) << "ANA"),
                 qPrintable(Err().descripcion));
        // The filter named the institution, so ANA's row with the blank institution is not matched
        // and is the one that remains.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'ANA'"), 1);  // the blank one
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'LUIS'"), 1);
        // An empty institution in the filter reaches the staged row with the blank, as it reaches
        // the NULL row in the stored table.
        QVERIFY(ejecutarProcedimiento("sp_EliminarResumenDosis_temp", filtro("") << "ANA"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'ANA'"), 0);
        // The permanent rows were never touched by the staging.
        QCOMPARE(contar("SELECT SUM(lngTotAplicadas) FROM tblResumenVacXVac"), 13);
    }

    // The staging load is one statement and runs without a transaction of its own
    // when none is open: a row that fails still leaves none of the others staged;
    // inside a caller's transaction only the load is taken back and the caller
    // goes on.
    void resumenDosisTemporalFallido_data() { VK_DATOS_MOTORES(); }
    void resumenDosisTemporalFallido()
    {
        REQUIERE("tblResumenVacXVac", "tblResumenVacXVac_import");
        ABRIR_ESCENARIO();
        // Three stored rows, of which only number 2, with total 2, is stopped by the trigger. The
        // other two can be staged, so a load that kept the rows copied so far would leave a trace.
        for (const auto& [total, num] : {std::pair{3, 1}, std::pair{2, 2}, std::pair{5, 3}}) {
            QVariantList f = resumenDosis(kIps, total, "D", num);
            f[18] = false;
            QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis", f), qPrintable(Err().descripcion));
        }
        // The row of total 2 cannot be staged.
        if (gConexion.esServidor())
            QVERIFY(gConexion.ejecutar(QStringLiteral(
                        "CREATE FUNCTION vk_fallo_staging() RETURNS trigger AS $$ BEGIN IF NEW.lngTotAplicadas = 2 "
                        "THEN RAISE EXCEPTION 'fallo provocado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")) &&
                    gConexion.ejecutar(QStringLiteral("CREATE TRIGGER vk_fallo_staging BEFORE INSERT ON "
                                                      "tblResumenVacXVac_import FOR EACH ROW EXECUTE FUNCTION "
                                                      "vk_fallo_staging()")));
        else
            QVERIFY(gConexion.ejecutar(QStringLiteral(
                "CREATE TRIGGER vk_fallo_staging BEFORE INSERT ON tblResumenVacXVac_import WHEN "
                "NEW.lngTotAplicadas = 2 BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END")));

        // The trigger raises an error for the row of total 2 in each engine's own syntax.
        // RAISE(ABORT) in SQLite undoes the statement under way, as an exception does on the
        // server, so the rows of totals 3 and 5 must not remain either.
        QVERIFY(!ejecutarProcedimiento("sp_CargarResumenDosis_Temp", filtro(kIps) << "ANA"));
        QVERIFY(!Err().descripcion.isEmpty());
        Err().limpiar();
        // A failed call must also leave no transaction open, or later calls would run inside it
        // without being committed.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import"), 0);

        {
            // This object opens the caller's transaction for the block. Unless confirmar() is
            // called, its work is undone at the end of the scope, as enLaTransaccionDelLlamador()
            // checks.
            Transaccion tx;
            QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "R", 1, 4, "ANA")));
            QVERIFY(!ejecutarProcedimiento("sp_CargarResumenDosis_Temp", filtro(kIps) << "ANA"));
            Err().limpiar();
            // On the server a failed statement makes the transaction refuse further ones until it
            // is rolled back to an earlier point. This write succeeds only if the load has already
            // undone its own failure.
            QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "R", 2, 6, "ANA")),
                     qPrintable(Err().descripcion));
            QVERIFY(tx.confirmar());
        }
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import"), 2);
        // The cells written before and after the failed load are both committed: 4 + 6 = 10.
        QCOMPARE(contar("SELECT SUM(lngTotAplicadas) FROM tblResumenVacXVac_import WHERE strCodTipoApli = 'R'"), 10);
    }

    // Every staged row of every user, in a fixed order.
    QStringList staging()
    {
        // Gives each staged row as one line of text, so two states of the table can be compared
        // with a plain list comparison and printed when they differ. It takes in the rows of all
        // users, so a change to someone else's staging is noticed too.
        QStringList filas;
        // The comparison is by position, and without ORDER BY the engine could return equal
        // contents in a different order. The total is the last sort column, so repeated keys with
        // different totals also come out in a fixed order.
        const Filas f = gConexion.consultar(QStringLiteral(
            "SELECT strGUI, strCodPrestador, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, "
            "logAutomatico FROM tblResumenVacXVac_import ORDER BY strGUI, strCodPrestador, strCodVacuna, "
            "strCodTipoApli, intNumApli, lngTotAplicadas"));
        // A staged row reads, for example, "ANA|050010000001|BCG001|D 1|0000|3|0": user,
        // institution, vaccine, type and number, age group, total and the automatic flag as 0 or
        // 1.
        for (const Fila& x : f)
            filas << QStringLiteral("%1|%2|%3|%4 %5|%6|%7|%8")
                         .arg(x.texto(u"strGUI"), x.texto(u"strCodPrestador"), x.texto(u"strCodVacuna"),
                              x.texto(u"strCodTipoApli"))
                         .arg(x.entero(u"intNumApli"))
                         .arg(x.texto(u"strCodGredad"))
                         .arg(x.entero(u"lngTotAplicadas"))
                         .arg(x.logico(u"logAutomatico"));
        return filas;
    }

    // The grid's reload (the user's staging cleared and the key's stored rows
    // copied, all or nothing) leaves the staging as the clear followed by the
    // plain load does.
    void resumenDosisRecarga_data() { VK_DATOS_MOTORES(); }
    void resumenDosisRecarga()
    {
        REQUIERE("tblResumenVacXVac", "tblResumenVacXVac_import");
        ABRIR_ESCENARIO();
        // The institution gets three stored rows with totals 3, 2 and 4. The municipality's row of
        // 7 comes next, and the four sum to the 16 checked at the end.
        for (const auto& [total, tipo, num] : {std::tuple{3, "D", 1}, std::tuple{2, "D", 2}, std::tuple{4, "R", 1}}) {
            QVariantList f = resumenDosis(kIps, total, tipo, num);
            f[18] = false;
            QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis", f), qPrintable(Err().descripcion));
        }
        QVariantList mpio = resumenDosis("", 7, "D", 1);
        mpio[18] = false;
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis", mpio));
        // A staged cell of another vaccine, with a total of 11 that no stored row has, so a
        // leftover is easy to see in the listing.
        QVariantList otraVacuna = celda(kIps, "D", 1, 11, "ANA");
        otraVacuna[13] = kVac2;

        // Describes the staging before the load and the key to load. Each case is run twice from
        // the same starting point, once by each way of loading.
        struct Caso {
            const char* nombre;
            QList<QVariantList> antes;  // staged rows before the load
            QString ips;                // the key's institution ("": the municipality's rows)
            bool automatico;            // true: no stored row of the key
        };
        // The cases cover an empty staging, rows with the same key, rows of other keys, rows of
        // another user, a key without stored rows and the municipality. Only LUIS's rows may
        // survive; all of ANA's are cleared, including those of the other vaccine.
        const QList<Caso> casos{
            {"nada preparado", {}, kIps, false},
            {"la misma clave ya preparada", {celda(kIps, "D", 1, 9, "ANA"), celda(kIps, "D", 2, 2, "ANA")}, kIps, false},
            {"otra clave preparada", {otraVacuna, celda(" ", "D", 1, 5, "ANA")}, kIps, false},
            {"otro usuario", {celda(kIps, "D", 1, 3, "LUIS"), celda(kIps, "R", 1, 8, "ANA")}, kIps, false},
            {"nada guardado", {celda(kIps, "D", 1, 9, "ANA"), celda(kIps, "D", 1, 1, "LUIS")}, kIps, true},
            {"municipio", {celda(" ", "D", 1, 7, "ANA"), celda(kIps, "D", 1, 1, "LUIS")}, QString(), false},
        };
        for (const Caso& caso : casos) {
            // Empties the staging of all users and writes the case's rows again. It runs before
            // each of the two loads, because the first one changes what the second must start
            // from.
            const auto preparar = [&] {
                if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumenVacXVac_import")))
                    return false;
                for (const QVariantList& c : caso.antes)
                    if (!ejecutarProcedimiento("sp_IngresarResumenDosis_temp", c))
                        return false;
                return true;
            };
            // With caso.automatico true the filter matches nothing, since all the rows stored
            // above have the flag false. That gives the case of a key without stored rows.
            const QVariantList f = filtro(caso.ips, caso.automatico);
            // Loads the staging for ANA in one of two ways. With juntas false it clears the user's
            // rows and then calls the plain load, two separate steps; with true it makes the
            // single reload call under test.
            const auto cargar = [&](bool juntas) {
                const bool sinIps = caso.ips.isEmpty();
                // An empty institution means the municipality's rows, which have their own pair of
                // procedures. The two reload functions share one signature, so a single pointer
                // can hold either.
                const auto una = sinIps ? &RecargarResumenDosis_Temp_mpio : &RecargarResumenDosis_Temp;
                const QString vieja =
                    sinIps ? QStringLiteral("sp_CargarResumenDosis_Temp_mpio") : QStringLiteral("sp_CargarResumenDosis_Temp");
                // The typed function takes the filter's 20 values one by one, so each index must
                // agree with the order in filtro(): 8 and 9 are year and month, 14 the automatic
                // flag, 17 and 18 ethnicity and population group. The user comes last.
                if (juntas)
                    return una(f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(), f[4].toString(),
                               f[5].toString(), f[6].toString(), f[7].toString(), f[8].toInt(), f[9].toInt(),
                               f[10].toString(), f[11].toString(), f[12].toString(), f[13].toString(), f[14].toBool(),
                               f[15].toString(), f[16].toString(), f[17].toInt(), f[18].toInt(), f[19].toString(),
                               QStringLiteral("ANA"));
                // Clears ANA's rows of any key, not just the one being loaded, and leaves other
                // users alone. The load runs only if the clear succeeded.
                return gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumenVacXVac_import WHERE strGUI = ?"),
                                          {QStringLiteral("ANA")}) &&
                       ejecutarProcedimiento(vieja, QVariantList(f) << "ANA");
            };
            QVERIFY2(preparar(), qPrintable(Err().descripcion));
            // The two-step way goes first and its result becomes the expected state. The reload is
            // then judged against the plain procedures and not against a list written by hand.
            QVERIFY2(cargar(false), caso.nombre);
            const QStringList esperado = staging();
            QVERIFY2(preparar(), qPrintable(Err().descripcion));
            QVERIFY2(cargar(true), qPrintable(QString::fromUtf8(caso.nombre) + QStringLiteral(": ") + Err().descripcion));
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            const QStringList obtenido = staging();
            // The states are compared whole and, on a difference, both are printed, first what the
            // reload left and then what was expected.
            if (obtenido != esperado)
                QFAIL(qPrintable(QString::fromUtf8(caso.nombre) + QStringLiteral(":\n  ") +
                                 obtenido.join(QStringLiteral("; ")) + QStringLiteral("\n  ") +
                                 esperado.join(QStringLiteral("; "))));
            // The user's rows are exactly the key's stored rows; another user's stay.
            const int deLuis = int(std::count_if(caso.antes.begin(), caso.antes.end(),
                                                 [](const QVariantList& c) { return c.last().toString() == QLatin1String("LUIS"); }));
            // The expected number of ANA's rows: 0 when the filter asks for automatic rows, 1 for
            // the municipality, and 3 for the institution (D 1, D 2 and R 1). This count is
            // independent of the two-step load, so a mistake common to both ways would show.
            const int guardadas = caso.automatico ? 0 : caso.ips.isEmpty() ? 1 : 3;
            QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'ANA'"), guardadas);
            QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strGUI = 'LUIS'"), deLuis);
        }
        // The sum is 3 + 2 + 4 + 7 = 16, so none of the loads changed the stored rows.
        QCOMPARE(contar("SELECT SUM(lngTotAplicadas) FROM tblResumenVacXVac"), 16);
    }

    // A reload that fails leaves the staging as it was (the user's earlier rows
    // too), alone and inside a caller's transaction, which goes on.
    void resumenDosisRecargaFallida_data() { VK_DATOS_MOTORES(); }
    void resumenDosisRecargaFallida()
    {
        REQUIERE("tblResumenVacXVac", "tblResumenVacXVac_import");
        ABRIR_ESCENARIO();
        for (const auto& [total, num] : {std::pair{3, 1}, std::pair{2, 2}, std::pair{5, 3}}) {
            QVariantList f = resumenDosis(kIps, total, "D", num);
            f[18] = false;
            QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis", f), qPrintable(Err().descripcion));
        }
        // ANA starts with staged totals 9 and 4 and LUIS with 6. They go in before the trigger
        // exists. The reload clears ANA's rows first, so these two are what a failure halfway
        // would lose.
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "D", 1, 9, "ANA")));
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "R", 1, 4, "ANA")));
        QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "D", 1, 6, "LUIS")));
        // The stored row of total 2 cannot be staged.
        if (gConexion.esServidor())
            QVERIFY(gConexion.ejecutar(QStringLiteral(
                        "CREATE FUNCTION vk_fallo_staging() RETURNS trigger AS $$ BEGIN IF NEW.lngTotAplicadas = 2 "
                        "THEN RAISE EXCEPTION 'fallo provocado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")) &&
                    gConexion.ejecutar(QStringLiteral("CREATE TRIGGER vk_fallo_staging BEFORE INSERT ON "
                                                      "tblResumenVacXVac_import FOR EACH ROW EXECUTE FUNCTION "
                                                      "vk_fallo_staging()")));
        else
            QVERIFY(gConexion.ejecutar(QStringLiteral(
                "CREATE TRIGGER vk_fallo_staging BEFORE INSERT ON tblResumenVacXVac_import WHEN "
                "NEW.lngTotAplicadas = 2 BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END")));
        const QStringList antes = staging();
        QCOMPARE(antes.size(), 3);
        const QVariantList f = filtro(kIps);
        // Takes the values from filtro() by position, as in resumenDosisRecarga(). It is called
        // once alone and once inside a transaction, so the two failures come from the same call.
        const auto recargar = [&] {
            return RecargarResumenDosis_Temp(f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(),
                                             f[4].toString(), f[5].toString(), f[6].toString(), f[7].toString(),
                                             f[8].toInt(), f[9].toInt(), f[10].toString(), f[11].toString(),
                                             f[12].toString(), f[13].toString(), f[14].toBool(), f[15].toString(),
                                             f[16].toString(), f[17].toInt(), f[18].toInt(), f[19].toString(),
                                             QStringLiteral("ANA"));
        };
        QVERIFY(!recargar());
        QVERIFY(!Err().descripcion.isEmpty());
        Err().limpiar();
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        // The whole listing is compared, so ANA's two earlier rows must be back with their totals.
        // Checking that no new rows appeared would not be enough, since the clear had already
        // taken hers.
        QCOMPARE(staging(), antes);

        {
            // The caller's transaction holds a write before the failed reload and one after it.
            // Both must be committed, so the reload may undo its own clear and copy but nothing
            // that came earlier.
            Transaccion tx;
            QVERIFY(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "R", 2, 6, "ANA")));
            QVERIFY(!recargar());
            Err().limpiar();
            QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenDosis_temp", celda(kIps, "R", 3, 7, "ANA")),
                     qPrintable(Err().descripcion));
            QVERIFY(tx.confirmar());
        }
        // The 3 rows from before the block plus the 2 written inside it.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumenVacXVac_import"), 5);
        // The sum is 9 + 4 from before, 6 written ahead of the failed reload and 7 after it, 26 in
        // all. LUIS's row, also with a total of 6, is left out by the condition.
        QCOMPARE(contar("SELECT SUM(lngTotAplicadas) FROM tblResumenVacXVac_import WHERE strGUI = 'ANA'"), 26);
    }

    void resumenEsquemasTerminados_data() { VK_DATOS_MOTORES(); }
    void resumenEsquemasTerminados()
    {
        REQUIERE("tblResumen_EsqTer");
        ABRIR_ESCENARIO();
        // Builds the 20 values of a row. Only the institution, the total and the ethnicity change
        // between calls; the institution and the ethnicity decide which row is meant, and the
        // total shows whether it was changed.
        auto valores = [](const QString& ips, int total, int etnia = 6) {
            return QVariantList{"057", "01", "05", "01", "001", ips, "2", "EPS000", 2014, 3, "057", "01", "05", "01",
                                "001", "0000", total, false, etnia, 5};
        };
        // The institution comes as a blank and is stored as NULL. The calls below use an empty
        // text for the same row, so both forms must lead to it.
        QVERIFY2(ejecutarProcedimiento("sp_IngresarResumenEsqTer", valores(" ", 3)), qPrintable(Err().descripcion));
        QVERIFY(sp_IngresarResumenEsqTer("057", "01", "05", "01", "001", kIps, "2", "EPS000", 2014, 3, "057", "01", "05",
                                         "01", "001", "0000", 4, false, 6, 5));
        QCOMPARE(contar("SELECT lngTotal FROM tblResumen_EsqTer WHERE strCodPrestador IS NULL"), 3);
        QVERIFY(!ejecutarProcedimiento("sp_IngresarResumenEsqTer", valores("", 1)));
        esperarRechazo(ClaseError::Restriccion);
        QVERIFY(ejecutarProcedimiento("sp_ModificarResumenEsqTer", valores("", 10)));
        QCOMPARE(contar("SELECT lngTotal FROM tblResumen_EsqTer WHERE strCodPrestador IS NULL"), 10);
        // The population group and the rest of the key match a stored row, but ethnicity 0 does
        // not, so nothing is found to modify.
        QVERIFY(!ejecutarProcedimiento("sp_ModificarResumenEsqTer", valores("", 10, 0)));
        esperarRechazo(ClaseError::Otro);
        // The delete takes the row of the key whatever total it is given.
        QVERIFY(ejecutarProcedimiento("sp_EliminarResumenEsqTer", valores(" ", 0)));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblResumen_EsqTer"), 1);
        // The institution's row keeps its total of 4: deleting the municipality's row did not take
        // the other row of the same month.
        QCOMPARE(contar("SELECT lngTotal FROM tblResumen_EsqTer WHERE strCodPrestador = ?", {kIps}), 4);
    }

    // Biologicals and syringes share the writers' shape.
    void movimientoMensual_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        // The ending shared by the names of a family: "Biol" gives sp_IngresarResumenBiol and the
        // column strCodBiol, "Jer" gives the same for syringes. One test body covers both by
        // building the names from it.
        QTest::addColumn<QString>("sufijo");
        QTest::addColumn<QString>("producto");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::addRow("%c: biológicos", m) << m << "tblResumen_MoviXBiol" << "Biol" << kBiol;
            QTest::addRow("%c: jeringas", m) << m << "tblResumen_MoviXJer" << "Jer" << kJer;
        }
    }
    void movimientoMensual()
    {
        REQUIERE("tblResumen_MoviXBiol", "tblResumen_MoviXJer");
        ABRIR_ESCENARIO();
        QFETCH(QString, tabla);
        QFETCH(QString, sufijo);
        QFETCH(QString, producto);
        // Computes the current balance from the other figures, so the values sent agree with each
        // other: 10 before, 5 in and 2 applied give 13. The two figures fixed at 0 take no part.
        auto valores = [&](int saldoAnt, int entradas, int aplicadas, bool automatico, bool cerrado) {
            return QVariantList{"057", "01", "05", "01", "001", kIps, 2014, 3, producto, "O", saldoAnt, entradas, 0,
                                aplicadas, 0, saldoAnt + entradas - aplicadas, automatico, cerrado};
        };
        const QString ingresar = QStringLiteral("sp_IngresarResumen") + sufijo;
        const QString modificar = QStringLiteral("sp_ModificarResumen") + sufijo;
        QVERIFY2(ejecutarProcedimiento(ingresar, valores(10, 5, 2, true, true)), qPrintable(Err().descripcion));
        // The same month, product and sector with the automatic flag false. It is accepted beside
        // the automatic row, so the flag is part of the key.
        QVERIFY(ejecutarProcedimiento(ingresar, valores(0, 1, 0, false, false)));
        // Another automatic row, this time with the closed flag false. It is refused, which shows
        // that the closed flag does not tell rows apart.
        QVERIFY(!ejecutarProcedimiento(ingresar, valores(1, 1, 1, true, false)));
        esperarRechazo(ClaseError::Restriccion);

        // The six figures of the automatic row change; its closed flag stays.
        QVERIFY2(ejecutarProcedimiento(modificar, valores(10, 7, 3, true, false)), qPrintable(Err().descripcion));
        // The modification above sent the closed flag as false. The row read below must still have
        // it true, along with the new balance of 10 + 7 - 3 = 14.
        const QString cod = QStringLiteral("strCod") + sufijo;
        auto r = fila("SELECT * FROM " + tabla + " WHERE logAutomatico = TRUE AND " + cod + " = ?", {producto});
        QVERIFY(r);
        QCOMPARE(r->entero(u"lngEntradas"), 7);
        QCOMPARE(r->entero(u"lngAplicadas"), 3);
        QCOMPARE(r->entero(u"lngSaldo_Act"), 14);
        QVERIFY(r->logico(u"logCerrado"));
        // The column name has a letter outside ASCII. Qt reads a plain literal as UTF-8, so the
        // source file must be kept in that encoding for the name to match the table's.
        QCOMPARE(r->entero(QString("intAñoRes" + sufijo)), 2014);
        QCOMPARE(r->texto(QString("strTipo" + sufijo)), QStringLiteral("O"));
        // The typed row keeps its 1 entry, so the modification of the automatic row of the same
        // key did not reach it.
        r = fila("SELECT * FROM " + tabla + " WHERE logAutomatico = FALSE");
        QCOMPARE(r->entero(u"lngEntradas"), 1);
        // Another sector: no row to modify.
        QVariantList otroSector = valores(0, 0, 0, true, false);
        // Position 9 holds the sector. With P instead of O the rest of the key matches a stored
        // row, and still none may be changed.
        otroSector[9] = QStringLiteral("P");
        QVERIFY(!ejecutarProcedimiento(modificar, otroSector));
        esperarRechazo(ClaseError::Otro);
    }

    // ------------------------------------------------------------ kardex

    void kardex_data() { VK_DATOS_MOTORES(); }
    void kardex()
    {
        REQUIERE("tblKardeencabeinst", "tblKardMoviInst");
        ABRIR_ESCENARIO();
        QVERIFY2(sp_Ingresar_KardexEncab(kIps, kBiol, "00", 20, "00", "L-01", "B", false, "LAB", "2015/06/30",
                                         "2014/03/05", 1250.5, "O", 20),
                 qPrintable(Err().descripcion));
        QVERIFY(!sp_Ingresar_KardexEncab(kIps, kBiol, "00", 20, "00", "L-01", "B", false, "LAB", "2015/06/30",
                                         "2014/03/05", 1250.5, "O", 20));
        esperarRechazo(ClaseError::Restriccion);
        // The movement carries its own figures: 20 units at 1250.5 make the balance of 25010. The
        // caller supplies both the quantity and the value, and the procedure stores them as given.
        QVERIFY2(sp_Ingresar_KardexMov(kIps, kBiol, "L-01", "LAB", "2014/03/05", "00", 20, 1250.5, 20, 25010, "ANA", 1,
                                       "ENTRADA", "O", "2014/03/06"),
                 qPrintable(Err().descripcion));
        // One unit leaves: 19 remain, worth 19 x 1250.5 = 23759.5. The consecutive number 2 puts
        // it after the first movement in the query below.
        QVERIFY(sp_Ingresar_KardexMov(kIps, kBiol, "L-01", "LAB", "2014/03/06", "00", 1, 1250.5, 19, 23759.5,
                                      "ANA", 2, "AL USUARIO RC 1001", "O", "2014/03/06"));
        const Filas m = gConexion.consultar("SELECT * FROM tblKardMoviInst ORDER BY lngConsecutivo");
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].real(u"lngSaldoUni"), 19.0);
        QCOMPARE(m[1].real(u"lngSaldoValor"), 23759.5);
        QCOMPARE(m[1].texto(u"strObservaciones"), QStringLiteral("AL USUARIO RC 1001"));
        auto h = fila("SELECT * FROM tblKardeencabeinst");
        QCOMPARE(h->real(u"intValorUni"), 1250.5);
        QCOMPARE(h->entero(u"lngCantiActual"), 20);  // the writer recomputes nothing
        // A movement of a lot without header is refused.
        QVERIFY(!sp_Ingresar_KardexMov(kIps, kBiol, "L-99", "LAB", "2014/03/06", "00", 1, 1, 1, 1, "ANA", 1, "", "O",
                                       "2014/03/06"));
        // The lot exists in no header, and the movement refers to the header, so the engine's
        // reference refuses it. The header therefore has to be written before its first movement.
        esperarRechazo(ClaseError::Restriccion);
        // The user's name is cut by the caller; a longer one is refused.
        QVERIFY(!sp_Ingresar_KardexMov(kIps, kBiol, "L-01", "LAB", "2014/03/06", "00", 1, 1, 1, 1, repetir('A', 60), 3,
                                       "", "O", "2014/03/06"));
        esperarRechazo(ClaseError::Otro);
    }

    // ------------------------------------------------------------ service records

    void serviciosRips_data() { VK_DATOS_MOTORES(); }
    void serviciosRips()
    {
        REQUIERE("tblRips_Procedim", "tblRips_Usuarios", "tblRips_Facturas");
        ABRIR_ESCENARIO();
        // The value and the ethnicity are parameters because both travel as text that must hold a
        // number. The tests send them well formed, empty and wrong.
        auto proc = [](const QString& valor, const QString& etnia) {
            return sp_Ingresar_RipsProc("F-1", kIps, "RC", "1001", "06/03/2014", "", "993102", "1", "3", "", "Z271",
                                        "", "", "", valor, kVac, "D", 1, kBiol, 1, "1", "EPS000", "2", "F", false, "C1",
                                        "MARTA D'ALEMAN", etnia, "9");
        };
        QVERIFY2(proc("17000.50", "0"), qPrintable(Err().descripcion));
        // The same service again with another value and ethnicity is accepted; unlike the user and
        // invoice tables below, this one does not refuse the repetition.
        QVERIFY(proc("", "6"));  // several rows may be equal but for the value
        // Ethnicity 0 belongs to the first of the two rows, so it serves to pick that one out. It
        // also shows that a 0 is stored as a number and not taken for an empty value.
        auto p = fila("SELECT * FROM tblRips_Procedim WHERE strCodEtnia = 0");
        QVERIFY(p);
        // The column holds text, but the value is read as a number and written back in plain form,
        // so "17000.50" becomes "17000.5". The empty value of the second row becomes "0" in the
        // same way.
        QCOMPARE(p->texto(u"strValorProcedimiento"), QStringLiteral("17000.5"));
        QCOMPARE(p->entero(u"strCodGrupoPob"), 9);
        QCOMPARE(p->texto(u"CodVac"), kVac);
        QCOMPARE(p->entero(u"NumAplic"), 1);
        QCOMPARE(p->texto(u"strFechaProc"), QStringLiteral("06/03/2014"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRips_Procedim WHERE strValorProcedimiento = '0'"), 1);
        QVERIFY(!proc("abc", "6"));
        esperarRechazo(ClaseError::Otro);
        QVERIFY(!proc("1", "seis"));
        esperarRechazo(ClaseError::Otro);

        // User row: the regime and zone of the wider declaration are stored as one character.
        QVERIFY2(sp_Ingresar_RipsUsr("RC", "1001", "EPS000", "7 ", "D'ALEMAN", "", "ANA", "", 1, "1", "F", "05", "001",
                                     "U  "),
                 qPrintable(Err().descripcion));
        auto u = fila("SELECT * FROM tblRips_Usuarios");
        // The regime was sent as "7 " and the zone as "U  ". The trailing blanks are dropped and
        // one character is stored.
        QCOMPARE(u->texto(u"strCodTipoUsr"), QStringLiteral("7"));
        QCOMPARE(u->texto(u"strZona"), QStringLiteral("U"));
        QVERIFY(!sp_Ingresar_RipsUsr("RC", "1001", "EPS000", "2", "X", "", "Y", "", 1, "1", "F", "05", "001", "U"));
        esperarRechazo(ClaseError::Restriccion);
        QVERIFY(sp_ModificarUsr_Rips("RC", "1001", "EPS000", "2", "D'ALEMAN", "RUIZ", "ANA", "", 2, "1", "F", "05",
                                     "001", "R"));
        u = fila("SELECT * FROM tblRips_Usuarios");
        QCOMPARE(u->texto(u"strApellido2"), QStringLiteral("RUIZ"));
        QCOMPARE(u->entero(u"intValorEdad"), 2);
        QCOMPARE(u->texto(u"strZona"), QStringLiteral("R"));
        // The number 1001 exists with type RC but not with CC, so the type of document is part of
        // what finds the row.
        QVERIFY(!sp_ModificarUsr_Rips("CC", "1001", "EPS000", "2", "X", "", "Y", "", 2, "1", "F", "05", "001", "R"));
        esperarRechazo(ClaseError::Otro);

        // Invoice: one per institution, number and insurer; the net amount as plain decimal text.
        QVERIFY2(sp_Ingresar_RipsFac(kIps, "E.S.E. D'ALEMAN", "NI", "890900", "F-1", "06/03/2014", "", "", "EPS000",
                                     "SIN DATO", "", "", "", "", "", "15000.00"),
                 qPrintable(Err().descripcion));
        auto fac = fila("SELECT * FROM tblRips_Facturas");
        // The amount goes through the same conversion as the value of a service: "15000.00" loses
        // its decimals because they are zero.
        QCOMPARE(fac->texto(u"strNetoAPagar"), QStringLiteral("15000"));
        QCOMPARE(fac->texto(u"strFechaFac"), QStringLiteral("06/03/2014"));
        QCOMPARE(fac->texto(u"strCodAdmin"), QStringLiteral("EPS000"));
        // Reads the second column by its position, counting from zero, so this check depends on
        // the column order of the table.
        QCOMPARE(fac->valor(1).toString(), QStringLiteral("E.S.E. D'ALEMAN"));
        // Another date, name and amount, but the same institution, invoice F-1 and insurer EPS000.
        // Those three alone decide that it is a duplicate.
        QVERIFY(!sp_Ingresar_RipsFac(kIps, "X", "NI", "1", "F-1", "07/03/2014", "", "", "EPS000", "X", "", "", "", "",
                                     "", "1"));
        esperarRechazo(ClaseError::Restriccion);
    }

    // ------------------------------------------------------------ catalogues

    void catalogosCodigoNombre_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("sufijo");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columnaCodigo");
        QTest::addColumn<QString>("columnaNombre");
        // Localities take a third value and the other catalogues do not. The list is appended to
        // each insertion and modification, so the same test body sends three values or two.
        QTest::addColumn<QVariantList>("extra");  // the third value, if any
        QTest::addColumn<QString>("enUso");       // a row that uses code "X1"; empty: no reference
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // The row that uses the code is given as SQL because it belongs to another table. It
            // names X1, the code the test inserts, so it can run only after that insertion.
            QTest::addRow("%c: tipos de localidad", m)
                << m << "TipoLoc" << "TblTipolocalidad" << "strCodTipolocal" << "strNomTipolocali" << QVariantList{"U"}
                << "INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                   "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0001', "
                   "'CENTRO', 'X1')";
            QTest::addRow("%c: tipos de equipo", m)
                << m << "TipoEquipo" << "tblTiposEquipos" << "strCodTipoEqui" << "strNomTipoEqui" << QVariantList{}
                << "INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo, strCodTipoEqui) "
                   "VALUES ('01', '050010000001', 'NEVERA', 'X1')";
            // With no referring row the test takes the other path at the end, where the delete has
            // to succeed.
            QTest::addRow("%c: cargos", m) << m << "Cargo" << "tblCargosPersonalVac" << "strCodCargo" << "strNomCargo" << QVariantList{}
                                           << QString();
            QTest::addRow("%c: tipos de educación", m)
                << m << "TipoEdu" << "tblTiposEducacion" << "strCodTipoEdu" << "strNomTipoEdu" << QVariantList{} << QString();
        }
    }
    void catalogosCodigoNombre()
    {
        REQUIERE("TblTipolocalidad", "tblTiposEquipos", "tblCargosPersonalVac", "tblTiposEducacion", "tblLocalidades",
                 "tblEquiFrio");
        ABRIR_ESCENARIO();
        QFETCH(QString, sufijo);
        QFETCH(QString, tabla);
        QFETCH(QString, columnaCodigo);
        QFETCH(QString, columnaNombre);
        QFETCH(QVariantList, extra);
        QFETCH(QString, enUso);
        const QString ingresar = "sp_Ingresar" + sufijo, modificar = "sp_Modificar" + sufijo,
                      eliminar = "sp_Eliminar" + sufijo;
        QVERIFY2(ejecutarProcedimiento(ingresar, QVariantList{"X1", "NOMBRE D'UNO"} + extra), qPrintable(Err().descripcion));
        // The name is different but the code X1 is taken, so the code alone is the key of the
        // catalogue.
        QVERIFY(!ejecutarProcedimiento(ingresar, QVariantList{"X1", "OTRO"} + extra));
        esperarRechazo(ClaseError::Restriccion);
        QVERIFY(ejecutarProcedimiento(modificar, QVariantList{"X1", "NUEVO"} + extra));
        const QString porCodigo = "SELECT * FROM " + tabla + " WHERE " + columnaCodigo + " = ?";
        auto r = fila(porCodigo, {"X1"});
        QVERIFY(r);
        QCOMPARE(r->texto(columnaNombre), QStringLiteral("NUEVO"));
        // The third value is read by position because its column name is not among the test's
        // data. For localities it must still be U after the modification.
        if (!extra.isEmpty())
            QCOMPARE(r->valor(2).toString(), extra[0].toString());
        // X9 was never inserted, so the modification has no row to change and must not create one.
        QVERIFY(!ejecutarProcedimiento(modificar, QVariantList{"X9", "NADIE"} + extra));
        esperarRechazo(ClaseError::Otro);
        // A code longer than the catalogue's is refused before it reaches the table.
        QVERIFY(!ejecutarProcedimiento(ingresar, QVariantList{"X123456", "LARGO"} + extra));
        // The code has seven characters. The class is Otro and not Restriccion, so the refusal is
        // told apart from a duplicate code.
        esperarRechazo(ClaseError::Otro);
        if (!enUso.isEmpty()) {
            // Puts the code in use. From here on the delete has to be refused by the reference,
            // and the renamed row must still be there afterwards.
            QVERIFY2(gConexion.ejecutar(enUso), qPrintable(Err().descripcion));
            QVERIFY(!ejecutarProcedimiento(eliminar, {"X1"}));
            esperarRechazo(ClaseError::Restriccion);
            QCOMPARE(contar("SELECT COUNT(*) FROM " + tabla + " WHERE " + columnaNombre + " = 'NUEVO'"), 1);
        } else {
            // Nothing refers to the code, so it can be deleted. The count by the new name shows
            // that the row itself is gone.
            QVERIFY(ejecutarProcedimiento(eliminar, {"X1"}));
            QCOMPARE(contar("SELECT COUNT(*) FROM " + tabla + " WHERE " + columnaNombre + " = 'NUEVO'"), 0);
        }
    }

    void bitacoraGruposRangosYSeries_data() { VK_DATOS_MOTORES(); }
    void bitacoraGruposRangosYSeries()
    {
        REQUIERE("tblTransacciones_Usrs", "tblGruposEdadXVac", "tblRiesgos_Rangos", "tblCoberturas_Prog");
        ABRIR_ESCENARIO();
        QVERIFY2(sp_IngresarTransaccion("2014/03/06", "17:05:09", "ANA D'ALEMAN", "APLICO LA VACUNA BCG"),
                 qPrintable(Err().descripcion));
        auto t = fila("SELECT * FROM tblTransacciones_Usrs");
        QCOMPARE(t->texto(u"strNomUsr"), QStringLiteral("ANA D'ALEMAN"));
        QCOMPARE(t->texto(u"dtmHora"), QStringLiteral("17:05:09"));

        // Age groups of a vaccine: insert, set both flags, clear one, clear the other.
        const QString par = "SELECT * FROM tblGruposEdadXVac WHERE strCodVacuna = ?";
        // The explicit QString makes the list hold one value. The same list is reused for each
        // reading of the group's row below.
        const QVariantList vac{QString(kVac)};
        QVERIFY2(sp_ActualizarGrupoEdadXVac(kVac, "0000", true, false, 1), qPrintable(Err().descripcion));
        // The last argument chooses the action: 1 inserts, 2 sets the flags of an existing row and
        // 3 clears them. Inserting the same vaccine and age group twice is refused by the key,
        // even with other flags.
        QVERIFY(!sp_ActualizarGrupoEdadXVac(kVac, "0000", true, true, 1));
        esperarRechazo(ClaseError::Restriccion);
        QVERIFY(sp_ActualizarGrupoEdadXVac(kVac, "0000", true, true, 2));
        QVERIFY(fila(par, vac)->logico(u"logOtrosProp"));
        // In action 3 a flag given as true is one to clear, and false leaves it as it is. From
        // both set, (true, false) clears logResumen and leaves logOtrosProp on.
        QVERIFY(sp_ActualizarGrupoEdadXVac(kVac, "0000", true, false, 3));
        auto g = fila(par, vac);
        QVERIFY(g);
        QVERIFY(!g->logico(u"logResumen"));
        QVERIFY(g->logico(u"logOtrosProp"));
        // This clears the second flag. A row with neither flag has no use left and is removed, so
        // the reading below finds none.
        QVERIFY(sp_ActualizarGrupoEdadXVac(kVac, "0000", false, true, 3));
        QVERIFY(!fila(par, vac));
        QVERIFY(!sp_ActualizarGrupoEdadXVac(kVac, "0000", true, true, 2));
        esperarRechazo(ClaseError::Otro);
        // Numbers other than the three actions are refused and not ignored, so a caller does not
        // take a call that did nothing for a success.
        QVERIFY(!sp_ActualizarGrupoEdadXVac(kVac, "0000", true, true, 4));
        esperarRechazo(ClaseError::Otro);

        // Risk ranges.
        QVERIFY2(sp_ActualizarRangoRiesgo(1, kVac, "0000", "D", 1, "H"), qPrintable(Err().descripcion));
        // The first argument works as above but with its own meanings: 1 inserts, 2 changes the
        // type and 3 deletes. Here H, stored by the insertion, becomes A.
        QVERIFY(sp_ActualizarRangoRiesgo(2, kVac, "0000", "D", 1, "A"));
        QCOMPARE(gConexion.escalar("SELECT strTipo FROM tblRiesgos_Rangos").toString(), QStringLiteral("A"));
        QVERIFY(!sp_ActualizarRangoRiesgo(2, kVac, "0000", "D", 2, "R"));
        esperarRechazo(ClaseError::Otro);
        // Action 0 is refused while the row exists, so the failure is due to the action and not to
        // a key that was not found.
        QVERIFY(!sp_ActualizarRangoRiesgo(0, kVac, "0000", "D", 1, "R"));
        esperarRechazo(ClaseError::Otro);
        // The delete goes by the vaccine, age group, type of application and number. The range
        // type is empty here although the stored one is A, so it takes no part in finding the row.
        QVERIFY(sp_ActualizarRangoRiesgo(3, kVac, "0000", "D", 1, ""));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRiesgos_Rangos"), 0);

        // Coverage series: the rows of one municipality and year.
        const QString ins = "INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                            "strCodMpio, strAño, strCodVacuna, strTipoapli, intNumApli, strCodGredad, lngPoblacion) "
                            "VALUES ('057', '01', '05', '01', ?, ?, ?, 'D', 1, '0000', 100)";
        // Four rows that differ in one thing at a time: two vaccines in municipality 001 for 2014,
        // one row of the same municipality for 2013 and one of municipality 002 for 2014.
        QVERIFY(gConexion.ejecutar(ins, {"001", "2014", kVac}));
        QVERIFY(gConexion.ejecutar(ins, {"001", "2014", kVac2}));
        QVERIFY(gConexion.ejecutar(ins, {"001", "2013", kVac}));
        QVERIFY(gConexion.ejecutar(ins, {"002", "2014", kVac}));
        QVERIFY2(sp_SeriesCrono_Eliminar("057", "05", "001", "2014"), qPrintable(Err().descripcion));
        // Both vaccines of 001 in 2014 are deleted, leaving the row of another year and the row of
        // another municipality. The next count finds the latter, the one row of 2014 that remains.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCoberturas_Prog"), 2);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCoberturas_Prog WHERE strAño = '2014'"), 1);
    }

    // ------------------------------------------------------------ transactions and calls by name

    void enLaTransaccionDelLlamador_data() { VK_DATOS_MOTORES(); }
    void enLaTransaccionDelLlamador()
    {
        REQUIERE("tblUsuarios", "tblHistoria_Vac", "tblUsuarios_Resp");
        ABRIR_ESCENARIO();
        {
            // The caller's rollback takes back what the procedures wrote.
            Transaccion tx;
            // The block ends without confirmar(), so the destructor undoes the person and the dose
            // even though both procedures reported success. A procedure called within a
            // transaction must therefore not commit by itself.
            QVERIFY(persona("1001"));
            QVERIFY(dosis("1001", "RC", kVac, "D", 1));
        }
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac"), 0);
        {
            // A failed procedure takes back only its own work; the caller goes on
            // and commits (the server too, whose failed statement would otherwise
            // spoil the whole transaction).
            Transaccion tx;
            QVERIFY(persona("1001"));
            // The duplicate is the failure wanted here: it comes from the engine itself, after a
            // statement has been sent, and not from a check of the values.
            QVERIFY(!persona("1001"));
            esperarRechazo(ClaseError::Restriccion);
            // The dose refers to the person inserted before the failure. Its success shows both
            // that the transaction still accepts work and that the person was not undone with the
            // failed call.
            QVERIFY2(dosis("1001", "RC", kVac, "D", 1), qPrintable(Err().descripcion));
            QVERIFY(tx.confirmar());
        }
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac"), 1);
        // The block has closed its transaction, so the procedures that follow run without a
        // caller's one and answer for their own work.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        // A procedure that fails on its own leaves nothing half written: the person
        // is deleted with its responsible adult or not at all.
        QVERIFY(sp_Ingresar_Resp("RC", "1001", "CC", "43000", "LUZ", "", "GOMEZ", "", "01", "", 6, false));
        // The dose committed above still refers to the person, so the person cannot be deleted.
        QVERIFY(!sp_EliminarUsrVac("1001", "RC"));
        esperarRechazo(ClaseError::Restriccion);
        // The responsible adult is still there, so nothing of the refused delete was kept.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Resp"), 1);
    }

    void llamadaPorNombreConLiteralesDelOriginal_data() { VK_DATOS_MOTORES(); }
    void llamadaPorNombreConLiteralesDelOriginal()
    {
        REQUIERE("tblGruposEdadXVac", "tblUsuarios", "tblUsuarios_Resp");
        ABRIR_ESCENARIO();
        // Booleans as the engine literals of the original, integers as text.
        QVERIFY2(ejecutarProcedimiento("sp_ActualizarGrupoEdadXVac", {kVac, "0000", "True", "0", "1"}),
                 qPrintable(Err().descripcion));
        // Written in capitals to show that a call by name, too, ignores case. Here "1" and "-1"
        // both stand for true, while the call above used "True" and "0".
        QVERIFY(ejecutarProcedimiento("SP_ACTUALIZARGRUPOEDADXVAC", {kVac2, "0000", "1", "-1", 1}));
        // One row per vaccine: the first call gives true and false, the second true and true. Each
        // of the two counts must find exactly its own row.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblGruposEdadXVac WHERE logResumen = TRUE AND logOtrosProp = FALSE"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblGruposEdadXVac WHERE logResumen = TRUE AND logOtrosProp = TRUE"), 1);
        // A missing text value (NULL) is stored as an empty text.
        QVERIFY(persona("1001"));
        // The empty QVariant entries are the second name, the second surname and the value after
        // the relationship code. The ethnicity comes as the text "6" and the last flag as "False",
        // so the conversion is tested on the same call.
        QVariantList resp{"RC", "1001", "CC", "1", "LUZ", QVariant(), "GOMEZ", QVariant(), "01", QVariant(), "6", "False"};
        QVERIFY2(ejecutarProcedimiento("sp_Ingresar_Resp", resp), qPrintable(Err().descripcion));
        auto r = fila("SELECT * FROM tblUsuarios_Resp");
        QVERIFY(!r->esNulo(u"strNombre2_Resp"));
        // The text compares equal to an empty one even when it is null, which is why the line
        // above checks esNulo() separately.
        QCOMPARE(r->texto(u"strNombre2_Resp"), QString());
        QCOMPARE(r->entero(u"strEtnia"), 6);
    }
};

// Makes a main() that needs no display, since the tests use the database and no windows. The class
// with Q_OBJECT is defined in a .cpp file, so its generated code has to be included after it, as
// the next line does.
QTEST_GUILESS_MAIN(TstProcedimientos)
#include "tst_procedimientos.moc"
