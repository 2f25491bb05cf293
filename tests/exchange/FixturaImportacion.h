/*
 * Builds the rows an import test starts from and reads back what the import rejected. datosBase()
 * lays the reference data; the staged-row helpers then take a map of valid-looking defaults, apply
 * the test's changes and insert the result through fila() into the _import tables. Staged rows and
 * rejected lines carry a user in strGUI, which must match the user set by sesion() for a test to
 * follow one user's import. Two helpers plant triggers that make chosen writes fail, and a
 * recording window keeps the captions and progress in order.
 */
#pragma once
// Rows for the import-transfer tests. Geography: the test municipality (057/01/05/
// 01/001), a second municipality "002" of the same subregion, and region "02"
// with department "08" only. Insurer EPS001 serves regime 1 (EPS000 regime 5, as
// seeded). Institutions: IPS1 active and IPS2 inactive in 001, IPS3 in 002.
// Vaccine V1 with the schedule D1 (2 to 11 months), D2 (4 to 11 months), R1 (1 to
// 4 years), age groups G001 "0 to 11 months" (months), G002 "1 to 4 years"
// (years), "0000" all ages, G004 (years) not used in the summary. Route "01",
// site "S1", biological B1, syringe J1, procedure "P1".
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "ModImportacion.h"

#include <QStringList>
#include <QVariantMap>

namespace vk::prueba::importacion {

// The first five digits repeat department and municipality, so the third code starts with 05002,
// where datosBase() registers it.
inline const QString kIps1 = QStringLiteral("050010000001");
inline const QString kIps2 = QStringLiteral("050010000002");
inline const QString kIps3 = QStringLiteral("050020000003");

// The connection is a parameter so that the same helpers can stage rows in a database other than
// the global one.
inline bool fijar(const QString& sql, const QVariantList& valores = {}, Conexion& c = gConexion)
{
    if (c.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// A value that is Null or not a number converts to 0, so a result of 0 does not prove that a zero
// was stored.
inline qint64 numero(const QString& sql, const QVariantList& valores = {}, Conexion& c = gConexion)
{
    return c.escalar(sql, valores).toLongLong();
}

inline bool datosBase()
{
    // Region 01, department 05 and subregion 01 have to exist before the second municipality is
    // added under them.
    if (!municipioDePrueba())
        return false;
    // Rows stand after those they refer to: region 02 before its department 08, the insurer before
    // its regime, the vaccines before the schedule. V2 has a dose count but no schedule and no age
    // group, which gives tests a vaccine that exists without either.
    const QStringList filas{
        "INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) VALUES "
        "('057', '01', '05', '01', '002', 'BELLO')",
        "INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('057', '02', 'CARIBE')",
        "INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES ('057', '02', '08', "
        "'ATLANTICO')",
        "INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'NUEVA EPS')",
        "INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '1')",
        "INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, strMediEdad_I, intEdadFin, "
        "strMediEdad_F) VALUES ('G001', 'MENOR DE 1 AÑO', 0, 'M', 11, 'M'), ('G002', 'DE 1 A 4 AÑOS', 1, 'A', 4, 'A'), "
        "('0000', 'TODAS', 0, 'A', 120, 'A'), ('G004', 'ADULTOS', 20, 'A', 59, 'A')",
        "INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi) VALUES "
        "('V1', 'POLIO', 2, 1, 0), ('V2', 'OTRA', 1, 0, 0)",
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intEdad_I, strMedida_Edad_I, "
        "intEdad_F, strMedida_Edad_F) VALUES ('V1', 'D', 1, 2, 'M', 11, 'M'), ('V1', 'D', 2, 4, 'M', 11, 'M'), "
        "('V1', 'R', 1, 1, 'A', 4, 'A')",
        "INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('01', 'ORAL')",
        "INSERT INTO tblSitios (strCodSitio, strNomSitio) VALUES ('S1', 'BRAZO')",
        "INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'ANTIPOLIO')",
        "INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('J1', 'JERINGA 1 ML', 'J')",
        "INSERT INTO tblProcedimientos (strCodProc, strNomProc) VALUES ('P1', 'VACUNACION')",
    };
    for (const QString& f : filas)
        if (!fijar(f))
            return false;
    // The flags are bound values, so the SQL holds no boolean literal tied to one engine. They
    // follow the order of the rows: G001, G002 and 0000 get true, G004 false; of the institutions
    // only the second gets false.
    return fijar(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen) VALUES "
                                "('V1', 'G001', ?), ('V1', 'G002', ?), ('V1', '0000', ?), ('V1', 'G004', ?)"),
                 {true, true, true, false}) &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, "
                                "strNomPrestador, logActiva) VALUES ('057', '05', '001', ?, 'UNO', ?), "
                                "('057', '05', '001', ?, 'DOS', ?), ('057', '05', '002', ?, 'TRES', ?)"),
                 {kIps1, true, kIps2, false, kIps3, true});
}

// A row of `tabla` from column → value pairs: the defaults, changed by `cambios`
// (an invalid QVariant writes NULL).
inline bool fila(const QString& tabla, QVariantMap valores, const QVariantMap& cambios, Conexion& c = gConexion)
{
    // A key that the defaults lack becomes an extra column. A change can replace a value but not
    // take a column out, so the table's own default cannot be reached this way.
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        valores[it.key()] = it.value();
    QStringList marcas;
    QVariantList v;
    // QMap iterates in key order and keys() returns that same order, so names, marks and values
    // line up. Filling one of them from another order would put values into the wrong columns.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        marcas << QStringLiteral("?");
        // An invalid QVariant is turned into a Null of string type, so each bound value has a
        // type. An empty string is valid and stays an empty string.
        v << (it.value().isValid() ? it.value() : QVariant(QMetaType(QMetaType::QString)));
    }
    // Table and column names are joined into the text because a ? can stand only for a value.
    return fijar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + valores.keys().join(QStringLiteral(", ")) +
                     QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                 v, c);
}

inline QVariant nulo()
{
    // Gives the tests a name for the invalid value that fila() writes as Null.
    return QVariant();
}

// A staged person of `usuario`.
inline QVariantMap personaBase(const QString& usuario, const QString& doc)
{
    // Dates are year-first text here. The place is the test municipality and the insurer is EPS001
    // with regime 1, a pair that datosBase() registers, so a test changes just the field it wants
    // refused.
    return {{"strNumDoc", doc},          {"strCodTipoId", "CC"},         {"strCodTipoUsr", "1"},
            {"strNombre1", "ANA"},       {"strApellido1", "PEREZ"},      {"strCodPais", "057"},
            {"strCodRegion", "01"},      {"strCodDepto", "05"},          {"strCodSubReg", "01"},
            {"strCodMpio", "001"},       {"strZona", "U"},               {"strCodAdmin", "EPS001"},
            {"dtmFecNac", "2010/01/05"}, {"dtmFechIngreso", "2013/01/01"}, {"dtmFechAct", "2013/01/02"},
            {"strSexo", "F"},            {"strCodEtnia", 6},             {"strCodGrupoPob", 5},
            {"strCodConglomerado", "C1"}, {"strGUI", usuario}};
}
inline bool persona(const QString& usuario, const QString& doc, const QVariantMap& cambios = {},
                    Conexion& c = gConexion)
{
    return fila(QStringLiteral("tblUsuarios_import"), personaBase(usuario, doc), cambios, c);
}
// A registered person.
inline bool registrada(const QString& doc, const QVariantMap& cambios = {})
{
    // The column is removed from the map instead of being set to nulo(), because a Null would
    // still name strGUI in the INSERT for tblUsuarios.
    QVariantMap v = personaBase(QString(), doc);
    v.remove(QStringLiteral("strGUI"));
    return fila(QStringLiteral("tblUsuarios"), v, cambios);
}

// A staged dose of `usuario` (person CC doc, V1 D1 on 2013/03/05 at IPS1).
inline QVariantMap dosisBase(const QString& usuario, const QString& doc)
{
    // The document type and number are the same as in personaBase() for the same doc, which ties
    // the dose to its person. That person, born 2010/01/05, is three years old on the dose date,
    // while the D1 schedule ends at 11 months; a case that turns on age has to change one of the
    // dates.
    return {{"strCodPrestador", kIps1}, {"strNumDoc", doc},          {"strCodTipoId", "CC"},
            {"strCodAdmin", "EPS001"},  {"strCodTipoUsr", "1"},      {"strFechaVacuna", "2013/03/05"},
            {"strCodProc", "P1"},       {"strCodVacuna", "V1"},      {"strCodTipoApli", "D"},
            {"intValorApli", 1},        {"strNomVacunador", "LUZ"},  {"strCodVia", "01"},
            {"strCodSitioAplicacion", "S1"}, {"strCodBiol", "B1"},   {"strCodAmbito", "1"},
            {"strGUI", usuario}};
}
inline bool dosis(const QString& usuario, const QString& doc, const QVariantMap& cambios = {},
                  Conexion& c = gConexion)
{
    return fila(QStringLiteral("tblHistoria_Vac_import"), dosisBase(usuario, doc), cambios, c);
}

// A staged dose-summary row of `usuario`: 2013/12, IPS1, V1 D1 in G001, total 5.
inline QVariantMap resumenDosisBase(const QString& usuario)
{
    // The row holds two places, the institution's and the users' (the _Usrs columns), both 05 001
    // by default. Moving one in a test leaves the other where it was.
    return {{"strCodPais", "057"},       {"strCodRegion", "01"},     {"strCodDepto", "05"},
            {"strCodSubReg", "01"},      {"strCodMpio", "001"},      {"strCodPrestador", kIps1},
            {"strCodAdmin", "EPS001"},   {"strCodTipoUsr", "1"},     {"intAñoResVac", 2013},
            {"intMesResVac", 12},        {"strCodPais_Usrs", "057"}, {"strCodDepto_Usrs", "05"},
            {"strCodMpio_Usrs", "001"},  {"strCodVacuna", "V1"},     {"strCodTipoApli", "D"},
            {"intNumApli", 1},           {"strCodGredad", "G001"},   {"lngTotAplicadas", 5},
            {"logAutomatico", false},    {"strCodRegion_Usrs", "01"}, {"strCodSubReg_Usrs", "01"},
            {"strCodEtnia", 6},          {"strCodGrupoPob", 5},      {"strSector", "O"},
            {"strGUI", usuario}};
}
inline bool resumenDosis(const QString& usuario, const QVariantMap& cambios = {}, Conexion& c = gConexion)
{
    return fila(QStringLiteral("tblResumenVacXVac_import"), resumenDosisBase(usuario), cambios, c);
}

// A staged movement row (biological B1 or syringe J1), 2013/12, IPS1.
inline bool movimiento(const QString& tabla, const QString& usuario, const QVariantMap& cambios = {})
{
    // Takes the table name without _import. Any name other than tblResumen_MoviXBiol is treated as
    // the syringe table, so a misspelt one gets syringe columns.
    const bool biol = tabla == QLatin1String("tblResumen_MoviXBiol");
    // The suffix completes the column names that differ between the two tables, for example
    // intMesResBiol and intMesResJer; changes passed in must use the completed name.
    const QString s = biol ? QStringLiteral("Biol") : QStringLiteral("Jer");
    // The default figures agree: 10 + 5 - 0 - 3 - 0 = 12. Changing one of them without
    // lngSaldo_Act gives a row whose balance does not add up.
    QVariantMap v{{"strCodPais", "057"},   {"strCodRegion", "01"},   {"strCodDepto", "05"},
                  {"strCodSubReg", "01"},  {"strCodMpio", "001"},    {"strCodPrestador", kIps1},
                  {"intAñoRes" + s, 2013}, {"intMesRes" + s, 12},    {"strCod" + s, biol ? "B1" : "J1"},
                  {"strTipo" + s, "O"},    {"lngSaldo_Ant", 10},     {"lngEntradas", 5},
                  {"lngDistribuidas", 0},  {"lngAplicadas", 3},      {"lngPerdidas", 0},
                  {"lngSaldo_Act", 12},    {"logAutomatico", false}, {"logCerrado", false},
                  {"strGUI", usuario}};
    return fila(tabla + QStringLiteral("_import"), v, cambios);
}

// A staged completed-schedule row, 2013/12, IPS1, group G002.
inline bool esquema(const QString& usuario, const QVariantMap& cambios = {})
{
    // Year and month are plain intAño and intMes here, without the suffix of the other summaries,
    // and no vaccine is named. A change under a suffixed name would add a column instead of
    // replacing the value.
    QVariantMap v{{"strCodPais", "057"},     {"strCodRegion", "01"},      {"strCodDepto", "05"},
                  {"strCodSubReg", "01"},    {"strCodMpio", "001"},       {"strCodPrestador", kIps1},
                  {"strCodTipoUsr", "1"},    {"strCodAdmin", "EPS001"},   {"intAño", 2013},
                  {"intMes", 12},            {"strCodPais_Usrs", "057"},  {"strCodRegion_Usrs", "01"},
                  {"strCodDepto_Usrs", "05"}, {"strCodSubReg_Usrs", "01"}, {"strCodMpio_Usrs", "001"},
                  {"strCodGredad", "G002"},  {"lngTotal", 4},             {"logAutomatico", false},
                  {"strCodEtnia", 6},        {"strCodGrupoPob", 5},       {"strGUI", usuario}};
    return fila(QStringLiteral("tblResumen_EsqTer_import"), v, cambios);
}

// The rejected lines of a user as "reason | row text", sorted.
inline QStringList rechazos(const QString& usuario = QStringLiteral("ANA"), Conexion& c = gConexion)
{
    // The query has no ORDER BY, so the list is sorted afterwards to make comparisons independent
    // of the engine. Equal lines are kept, so a reason given twice counts twice.
    QStringList r;
    for (const Fila& f : c.consultar(QStringLiteral("SELECT strMotivoRechazo, strRegistro FROM tbl_ErroresImportacion "
                                                    "WHERE strGUI = ?"),
                                     {usuario}))
        r << f.texto(0) + QStringLiteral(" | ") + f.texto(1);
    r.sort();
    return r;
}
// Only the reasons, sorted.
inline QStringList motivos(const QString& usuario = QStringLiteral("ANA"), Conexion& c = gConexion)
{
    QStringList r;
    for (const Fila& f : c.consultar(
             QStringLiteral("SELECT strMotivoRechazo FROM tbl_ErroresImportacion WHERE strGUI = ?"), {usuario}))
        r << f.texto(0);
    // Sorted apart from rechazos(), so the two lists match by position only when the row text does
    // not change the order.
    r.sort();
    return r;
}

// Makes every `operacion` ("INSERT", "UPDATE", "DELETE") on the table fail.
inline bool fallarEn(const QString& tabla, const QString& operacion)
{
    // Table and operation are both in the name, so several triggers can stand on one table. Asking
    // twice for the same pair fails, because CREATE TRIGGER does not replace an existing one.
    const QString nombre = QStringLiteral("vk_fallo_%1_%2").arg(tabla, operacion).toLower();
    // PostgreSQL needs a function for the trigger to call; OR REPLACE lets later calls declare it
    // again.
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE OR REPLACE FUNCTION vk_fallo() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'fallo provocado'; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION vk_fallo()")
                         .arg(nombre, operacion, tabla));
    // In SQLite the body is part of the trigger. ABORT undoes the current statement and leaves the
    // transaction open, whereas the PostgreSQL exception blocks the transaction until a rollback.
    // Both triggers fire per row, so an update or delete that matches no row still succeeds.
    return fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END")
                     .arg(nombre, operacion, tabla));
}

// Makes every update that writes `columna` of the table fail (the other updates of
// the same table go through).
inline bool fallarAlEscribir(const QString& tabla, const QString& columna)
{
    // The column takes the place of the operation in the name, so this trigger can stand beside
    // those of fallarEn() on the same table.
    const QString nombre = QStringLiteral("vk_fallo_%1_%2").arg(tabla, columna).toLower();
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE OR REPLACE FUNCTION vk_fallo() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'fallo provocado'; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 FOR EACH ROW EXECUTE FUNCTION "
                                    "vk_fallo()")
                         .arg(nombre, columna, tabla));
    // UPDATE OF looks at the columns named in SET, not at the values, so writing the same value
    // again fails too. Inserts are not affected.
    return fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 BEGIN SELECT RAISE(ABORT, 'fallo "
                                "provocado'); END")
                     .arg(nombre, columna, tabla));
}

// What the import window would show: records the captions and what each step
// reports on the bar, a count ("[1 de 2]") or none ("[sin cuenta]": the bar moves
// without a value).
struct VentanaGrabada : ModImportacion::VentanaImportacion {
    // Captions and progress share one list, so a test can check how they interleave, for example a
    // caption followed by "[1 de 2]".
    QStringList pasos;
    void fijarTitulo(const QString& t) override { pasos << t; }
    Avance avanceBarra() override
    {
        // The callable holds this, so the window must outlive each use of it. The text passed as
        // third argument is not recorded.
        return [this](qint64 hecho, qint64 total, const QString&) {
            // A total of 0 is read as no count, whatever the first number is.
            pasos << (total == 0 ? QStringLiteral("[sin cuenta]") : QStringLiteral("[%1 de %2]").arg(hecho).arg(total));
        };
    }
};

inline void sesion(const QString& usuario = QStringLiteral("ANA"))
{
    // The default is the same user that rechazos() and motivos() ask for, so a test that picks
    // another name must pass it to them too.
    gUsuario = usuario;
    // A fixed day, 6 March 2014, keeps results independent of the day the tests run. The default
    // rows, dated 2013 or earlier, all lie before it.
    ModImportacion::establecerFechaActual(QDate(2014, 3, 6));
}

}  // namespace vk::prueba::importacion
