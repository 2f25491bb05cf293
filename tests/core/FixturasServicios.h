/*
 * Fills a test's database and builds its data table, so that a test holds little more than its own
 * checks. Each builder ends in fijar, which reports a failed statement as a warning and a false,
 * so builders can be joined with && and stop at the first failure. They write through gConexion
 * unless a builder accepts another connection, so the database must be opened on it first. On the
 * table side, porMotor repeats a set of rows for both engines, and the macro at the end reads the
 * "motor" column back, skips server rows when there is no test server, and opens the database. A
 * test's data function and its body therefore have to agree on that column.
 */
#pragma once
// Small builders for the tests of the common services: rows written with bound
// values straight into a fresh database, and the engine × case tables.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "GlobalesServicios.h"

#include <QTest>
#include <functional>

namespace vk::prueba {

// Runs one statement of a fixture and fails the test when it fails.
inline bool fijar(const QString& sql, const QVariantList& valores, Conexion& c = gConexion)
{
    // Success returns here at once, so the warning below is written for a failed statement only.
    // The function itself ends no test: the false has to reach a QVERIFY in the caller.
    if (c.ejecutar(sql, valores))
        return true;
    // The description is read right after the failure, before another statement can change what
    // Err() holds. The SQL is printed with its question marks; the bound values are not shown.
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// For each engine, the rows that `filas` adds (their names get the engine letter
// in front). The data function adds the column "motor" and its own columns first.
inline void porMotor(const std::function<void(const QByteArray& prefijo, char motor)>& filas)
{
    // The callback runs twice, so columns must be added outside it or they would be added twice.
    // The letter in front keeps the names apart: a case "x" becomes "A x" and "S x".
    filas("A ", kMotorEscritorio);
    filas("S ", kMotorServidor);
}

// Opens `bd` on a new database of that engine with every table of the schema but
// none of the seed rows, so that a test's rows are the only ones.
inline bool abrirSinSemilla(BaseDatosPrueba& bd, char motor)
{
    // The database is opened on gConexion, the connection that the row builders here use by
    // default.
    return bd.abrirSinSemilla(motor, gConexion);
}

// The engine × case table of a test driven by a list of cases: columns "motor"
// and "caso", one row per engine and case, named by the case.
template <typename Casos>
inline void filasMotorCaso(const Casos& casos)
{
    // The columns are declared in the order in which the rows below stream their values, the char
    // first and the int second. QtTest checks the types when the rows are added, so a change of
    // order has to be made in both places.
    QTest::addColumn<char>("motor");
    QTest::addColumn<int>("caso");
    // Capturing the list by reference is enough because porMotor calls the lambda before it
    // returns and keeps nothing of it.
    porMotor([&casos](const QByteArray& m, char motor) {
        // The row holds the position of the case and not the case itself; the test reads "caso"
        // and looks it up in the same list. Three cases give six rows, with positions 0, 1 and 2
        // for each engine. A case needs a nombre that can be appended to a QByteArray.
        for (int i = 0; i < casos.size(); ++i)
            QTest::newRow(m + casos[i].nombre) << motor << i;
    });
}

// Every global, also those of the common services, as at program start.
inline void globalesIniciales()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
}

// The code written here is what derecho and usuario take as perfilCod, so a test has to pass the
// same text to all of them.
inline bool perfil(const QString& cod, const QString& nombre)
{
    return fijar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES (?, ?)"), {cod, nombre});
}

// The menu option is stored in strNomOpion_Menu; the column is named that way in the table, and an
// insert with another spelling would fail.
inline bool proceso(const QString& cod, const QString& nombre, const QString& opcionMenu)
{
    return fijar(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu) "
                                "VALUES (?, ?, ?)"),
                 {cod, nombre, opcionMenu});
}

// The four flags are plain bools in the order of the columns: open, update, delete, print.
// Swapping two of them still compiles, so check the order in each call: true, false, false, true
// lets a profile open and print but neither update nor delete.
inline bool derecho(const QString& perfilCod, const QString& procesoCod, bool abrir, bool actualizar, bool eliminar,
                    bool imprimir)
{
    return fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, "
                                "logActualizar, logEliminar, logImprimir) VALUES (?, ?, ?, ?, ?, ?)"),
                 {perfilCod, procesoCod, abrir, actualizar, eliminar, imprimir});
}

// The one name fills both NombreUsuario and NombreCompleto, so a test that must tell the two apart
// needs a row of its own. With another connection in c, the account can be written by a second
// session while gConexion stays as it is.
inline bool usuario(const QString& nombre, const QString& perfilCod, const QString& codIPS, bool enLinea,
                    Conexion& c = gConexion)
{
    return fijar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, strCodPerfil, "
                                "logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString(), nombre, nombre, perfilCod, enLinea, codIPS}, c);
}

// One row of any table: columns and values in the same order.
inline bool fila(const char* tabla, const QStringList& columnas, const QVariantList& valores)
{
    // One question mark for each column, so the statement always has as many places as columns.
    // Columns a and b in table t give "INSERT INTO t (a, b) VALUES (?, ?)". The caller has to give
    // as many values, in the same order.
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas.append(QStringLiteral("?"));
    // SQL cannot bind the name of a table or a column, so these go into the text itself and have
    // to be names written in the test; the values are bound. The three replacements are made in
    // one arg() call, so a percent sign inside one of them is not taken for a place to fill.
    return fijar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromUtf8(tabla), columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 valores);
}

// Places, institutions, insurers and catalogues shared by the list and look-up
// tests. Many names carry an apostrophe, which must travel as a value.
inline bool fixtureCatalogos()
{
    // Each list below names the columns of one table and is reused for its rows, which give their
    // values in exactly this order. A column added to a list needs a value in every row that uses
    // it.
    const QStringList pais{"strCodPais", "strNomPais"};
    const QStringList region{"strCodPais", "strCodRegion", "strNomRegion"};
    const QStringList depto{"strCodPais", "strCodRegion", "strCodDepto", "strNomDepto"};
    const QStringList subreg{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strNomSubReg"};
    const QStringList mpio{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strNomMpio"};
    const QStringList locali{"strCodPais",  "strCodRegion", "strCodDepto",    "strCodSubReg",
                             "strCodMpio",  "strCodLocali", "strNomLocali",   "strCodTipoLocal"};
    // The four institutions differ in their two flags: one neither reports nor is active, one is
    // active without reporting, and two are both. The one that does neither also has a null
    // strNumId.
    const QStringList ips{"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador", "strNomPrestador",
                          "logInformanVac", "logActiva", "strNumId"};
    // EPS001 exists in countries 057 and 058 under different names, so a search by the insurer's
    // code alone finds two.
    const QStringList eps{"strCodPais", "strCodAdmin", "strNomAdmin"};
    const QStringList regXEps{"strCodPais", "strCodAdmin", "strCodTipoUsr"};
    // The vaccine SIN has only a code and a name and null everywhere else, which exercises the
    // reading of missing counts. POL has every column filled.
    const QStringList vacuna{"strCodVacuna",      "strNomVacuna",     "intCantidosis",     "intCantiref",
                             "intCantAdi",        "logAplienbar",     "intFactorPerdida",  "strTipoApli_desde",
                             "intNumApli_desde",  "strTipoApli_hasta", "intNumApli_hasta", "strCodInsumo"};
    // Groups 0001 and 0002 have the same ages, units and gender and differ in strEmbarazadas, null
    // in one and "S" in the other, so a test can see whether that column is looked at.
    const QStringList grupo{"strCodGrupoEdad", "strNomGrupoEdad", "intEdadIni", "intEdadFin",
                            "strMediEdad_I",   "strMediEdad_F",   "strGenero",  "strEmbarazadas"};
    // A default QVariant is bound as SQL NULL, which is not the same as an empty text or a zero.
    const QVariant nulo;
    // Places go in from the country down, so a row's parents are there before it. Codes repeat on
    // purpose across parents: department 05 is in both countries and municipality 001 in
    // departments 05 and 08, so a query that leaves out part of the key returns too many rows.
    // Some rows go in out of code order, such as P2 before P1, so a list that forgets to sort is
    // likely to show it. The && chain stops at the first failed insert.
    return fila("tblPaises", pais, {"057", "COLOMBIA"}) && fila("tblPaises", pais, {"058", "PAIS D'PRUEBA"}) &&
           fila("tblRegiones", region, {"057", "01", "REGION D'UNO"}) &&
           fila("tblRegiones", region, {"058", "09", "REGION EXTRANJERA"}) &&
           fila("tblDeptos", depto, {"057", "01", "05", "ANTIOQUIA"}) &&
           fila("tblDeptos", depto, {"057", "01", "08", "D'ATLANTICO"}) &&
           fila("tblDeptos", depto, {"058", "09", "05", "ESTADO EXTRANJERO"}) &&
           fila("tblSubReg", subreg, {"057", "01", "05", "01", "VALLE D'ABURRA"}) &&
           fila("tblSubReg", subreg, {"057", "01", "05", "02", "ORIENTE"}) &&
           fila("tblSubReg", subreg, {"057", "01", "08", "03", "COSTA"}) &&
           fila("tblMpios", mpio, {"057", "01", "05", "01", "001", "MEDELLIN"}) &&
           fila("tblMpios", mpio, {"057", "01", "05", "02", "002", "SAN JOSE D'LA MONTAÑA"}) &&
           fila("tblMpios", mpio, {"057", "01", "08", "03", "001", "BARRANQUILLA"}) &&
           fila("TblTipolocalidad", {"strCodTipolocal", "strNomTipolocali", "strZona"}, {"B", "BARRIO", "U"}) &&
           fila("TblTipolocalidad", {"strCodTipolocal", "strNomTipolocali", "strZona"}, {"V", "VEREDA", "R"}) &&
           fila("tblLocalidades", locali, {"057", "01", "05", "01", "001", "0001", "EL PRADO", "B"}) &&
           fila("tblLocalidades", locali, {"057", "01", "05", "01", "001", "0002", "LA VEREDA D'ARRIBA", "V"}) &&
           fila("tblLocalidades", locali, {"057", "01", "05", "01", "001", "0003", "ALTAMIRA", "B"}) &&
           fila("tblLocalidades", locali, {"057", "01", "05", "02", "002", "0001", "CENTRO", "B"}) &&
           fila("tblPrestador", ips, {"057", "05", "001", "050010000001", "HOSPITAL D'ORIENTE", true, true, "890'1"}) &&
           fila("tblPrestador", ips, {"057", "05", "001", "050010000002", "CLINICA INACTIVA", false, false, nulo}) &&
           fila("tblPrestador", ips, {"057", "05", "001", "050010000003", "CENTRO DE SALUD", false, true, "800"}) &&
           fila("tblPrestador", ips, {"057", "08", "001", "080010000001", "HOSPITAL COSTA", true, true, "900"}) &&
           fila("tblTiposUsuario", {"strCodTipoUsr", "strNomTipoUsr"}, {"1", "CONTRIBUTIVO"}) &&
           fila("tblTiposUsuario", {"strCodTipoUsr", "strNomTipoUsr"}, {"2", "SUBSIDIADO"}) &&
           fila("tblEntidadesAdmin", eps, {"057", "EPS001", "SALUD D'TODOS"}) &&
           fila("tblEntidadesAdmin", eps, {"057", "EPS002", "OTRA EPS"}) &&
           fila("tblEntidadesAdmin", eps, {"058", "EPS001", "EXTRANJERA"}) &&
           fila("tblRegimenXEps", regXEps, {"057", "EPS001", "2"}) &&
           fila("tblRegimenXEps", regXEps, {"057", "EPS002", "1"}) &&
           fila("tblRegimenXEps", regXEps, {"058", "EPS001", "2"}) &&
           fila("tblInsumos", {"strCodInsumo", "strNomInsumo", "strTipoInsumo"}, {"JER01", "JERINGA D'1 ML", "J"}) &&
           fila("tblInsumos", {"strCodInsumo", "strNomInsumo", "strTipoInsumo"}, {"OTRO", "ALGODON", "B"}) &&
           fila("tblVacunas", vacuna, {"BCG", "BCG D'PRUEBA", 1, 0, 0, false, 1.5, "D", 1, "D", 1, nulo}) &&
           fila("tblVacunas", vacuna, {"POL", "POLIO", 3, 2, 1, true, 2.0, "A", 1, "R", 2, "JER01"}) &&
           fila("tblVacunas", vacuna, {"SIN", "SIN CONTEOS", nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo}) &&
           fila("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"A", "R. NACIDO"}) &&
           fila("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"D", "DOSIS"}) &&
           fila("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"R", "REFUERZO"}) &&
           fila("tblEsquemasVac", {"strCodVacuna", "strCodTipoApli", "intValorApli"}, {"POL", "R", 1}) &&
           fila("tblEsquemasVac", {"strCodVacuna", "strCodTipoApli", "intValorApli"}, {"POL", "D", 2}) &&
           fila("tblEsquemasVac", {"strCodVacuna", "strCodTipoApli", "intValorApli"}, {"POL", "D", 1}) &&
           fila("tblEsquemasVac", {"strCodVacuna", "strCodTipoApli", "intValorApli"}, {"POL", "A", 1}) &&
           fila("tblGruposEdad_Todos", grupo, {"0000", "MENORES D'UN AÑO", 0, 0, "M", "M", "A", "N"}) &&
           fila("tblGruposEdad_Todos", grupo, {"0001", "MUJERES EN EDAD FERTIL", 10, 49, "A", "A", "F", nulo}) &&
           fila("tblGruposEdad_Todos", grupo, {"0002", "GESTANTES", 10, 49, "A", "A", "F", "S"}) &&
           fila("tblGruposEdadXVac", {"strCodVacuna", "strCodGrupoEdad", "logResumen", "logOtrosProp"},
                {"POL", "0000", true, false}) &&
           fila("tblGruposEdadXVac", {"strCodVacuna", "strCodGrupoEdad", "logResumen", "logOtrosProp"},
                {"POL", "0001", true, true}) &&
           fila("tblGruposEdadXVac", {"strCodVacuna", "strCodGrupoEdad", "logResumen", "logOtrosProp"},
                {"POL", "0002", false, true}) &&
           fila("tblEsquemasTer",
                {"strCodGrupoEdad", "strCodvacuna", "strCodTipoApli", "intValorApli", "logHistoria", "logResumen"},
                {"0000", "POL", "D", 1, true, false}) &&
           fila("tblEsquemasTer",
                {"strCodGrupoEdad", "strCodvacuna", "strCodTipoApli", "intValorApli", "logHistoria", "logResumen"},
                {"0001", "POL", "D", 2, false, true}) &&
           fila("tblBiologicos", {"strCodBiol", "strNomBiol", "logInyectada"}, {"B01", "POLIO D'ORAL", false}) &&
           fila("tblBiologicos", {"strCodBiol", "strNomBiol", "logInyectada"}, {"B02", "PENTAVALENTE", true}) &&
           fila("tblProcedimientos", {"strCodProc", "strNomProc"}, {"P2", "PROCEDIMIENTO 2"}) &&
           fila("tblProcedimientos", {"strCodProc", "strNomProc"}, {"P1", "PROCEDIMIENTO 1"}) &&
           fila("tblProcedimXBiol", {"strCodBiol", "strCodProc"}, {"B02", "P2"}) &&
           fila("tblProcedimXBiol", {"strCodBiol", "strCodProc"}, {"B02", "P1"}) &&
           fila("tblVias", {"strCodVia", "strNomVia"}, {"01", "INTRAMUSCULAR"}) &&
           fila("tblVias", {"strCodVia", "strNomVia"}, {"02", "GOTAS D'ORAL"}) &&
           fila("tblVias", {"strCodVia", "strNomVia"}, {"03", "SUBCUTANEA"}) &&
           fila("tblViasAplicacionVac", {"strCodVacuna", "strCodVia"}, {"B02", "01"}) &&
           fila("tblViasAplicacionVac", {"strCodVacuna", "strCodVia"}, {"B02", "02"}) &&
           fila("tblSitios", {"strCodSitio", "strNomSitio"}, {"S1", "MUSLO D'IZQUIERDO"}) &&
           fila("tblSitios", {"strCodSitio", "strNomSitio"}, {"S2", "BRAZO"}) &&
           fila("tblSitios", {"strCodSitio", "strNomSitio"}, {"S3", "GLUTEO"}) &&
           fila("tblSitiosXVia", {"strCodVia", "strCodSitio"}, {"01", "S1"}) &&
           fila("tblSitiosXVia", {"strCodVia", "strCodSitio"}, {"01", "S2"}) &&
           fila("tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "logMostrar"}, {"00", "SALIDA POR APLICACION", false}) &&
           fila("tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "logMostrar"}, {"01", "ENTRADA D'COMPRA", true}) &&
           fila("tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "logMostrar"}, {"02", "BAJA", true});
}

}  // namespace vk::prueba

// As VK_ABRIR_MOTOR, on a database without seed rows.
#define VK_ABRIR_MOTOR_SIN_SEMILLA(bd)                                             \
    QFETCH(char, motor);                                                           \
    if (motor == vk::kMotorServidor && !vk::prueba::hayServidorPrueba())           \
        QSKIP("VAKELOR_TEST_PG no está definido");                                 \
    QVERIFY2(vk::prueba::abrirSinSemilla((bd), motor), qPrintable(vk::Err().descripcion))
