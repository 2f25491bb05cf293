/*
 * Fills an open database with a fixed registry and takes snapshots of its tables to compare before
 * and after a change of codes. The row builders hand column and value pairs to `filaH`, which
 * writes the INSERT, and `fijarH` runs it on the shared connection and prints what fails.
 * `fixturaHomologacion` calls the builders from the catalogues down to the rows that use them and
 * answers whether all of them went in. `tablasVigiladas` then picks the tables worth comparing,
 * and `instantaneas` reads their contents into a map by table name.
 */
#pragma once
// A small registry on which every code the homologation rewrites is carried by at
// least one row: two insurers, two institutions of two municipalities, two
// syringes, two localities with areas and map points, persons with doses,
// contraindications, responsible adults, appointments, service records, summaries
// and kardex rows.
//
//   insurers      EPS001 (regimes 1 and 2), EPS002 (regime 2)
//   institutions  IPS_A 050010000001 (05/001), IPS_B 123450000001 (12/345)
//   syringes      JER00000001, JER00000002 (biological BIO00000001 takes both)
//   localities    0001 CENTRO (areas 000001, 000002), 0002 NORTE (area 000001), in 05/001
//   persons       CC 1 (0001/000001, EPS001 regime 1), CC 2 (0001/000002, EPS001 regime 2),
//                 CC 3 (0002/000001, EPS002 regime 2)
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "GlobalesServicios.h"

#include <QTest>

namespace vk::prueba {

// The first five digits of an institution code repeat its place in tblPrestador: 05001 for
// department 05 and municipality 001, 12345 for department 12 and municipality 345. A change to
// one of these codes has to keep that match.
inline const QString kIpsA = QStringLiteral("050010000001");
inline const QString kIpsB = QStringLiteral("123450000001");
inline const QString kJer1 = QStringLiteral("JER00000001");
inline const QString kJer2 = QStringLiteral("JER00000002");

// A refused statement does not stop the test by itself: it prints the statement with the
// description of the global error and returns false, so the caller has to check the result.
inline bool fijarH(const QString& sql, const QVariantList& v = {})
{
    if (gConexion.ejecutar(sql, v))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// A failed query gives -1, which cannot be confused with a count of zero. A NULL scalar converts
// to 0.
inline int contarH(const QString& sql, const QVariantList& v = {})
{
    bool ok = true;
    const QVariant x = gConexion.escalar(sql, v, &ok);
    return ok ? x.toInt() : -1;
}

// Inserts one row given as column -> value.
inline bool filaH(const char* tabla, const QList<QPair<const char*, QVariant>>& valores)
{
    // Names, marks and values grow together in the loop, so the n-th mark belongs to the n-th
    // column. The pairs strCodBiol and strCodInsumo give "(strCodBiol, strCodInsumo) VALUES (?,
    // ?)".
    QStringList cols, marcas;
    QVariantList v;
    for (const auto& [c, x] : valores) {
        // Column names such as intAño hold letters outside ASCII, so the bytes are read as UTF-8.
        cols << QString::fromUtf8(c);
        marcas << QStringLiteral("?");
        v << x;
    }
    // Table and column names are pasted into the statement as they come and have to be literals of
    // the code; the values travel as bound parameters.
    return fijarH(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QString::fromUtf8(tabla), cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  v);
}

// Takes the document first and no document type, which is fixed at "CC". The home municipality is
// fixed too, at 05/001, so `locali` and `area` must name a locality and an area of that
// municipality.
inline bool persona(const QString& doc, const QString& locali, const QString& area, const QString& regimen,
                    const QString& eps, const QString& conglom)
{
    // Person "1" differs from the others in two columns: the complete-schedule flag is true, and
    // the remarks hold an apostrophe, the character that closes a string literal in SQL text. A
    // statement that pasted the remark instead of binding it would break on this row.
    return filaH("tblUsuarios", {{"strNumDoc", doc},       {"strCodTipoId", "CC"},    {"strCodTipoUsr", regimen},
                                 {"strNombre1", "ANA"},    {"strApellido1", "PEREZ"}, {"strCodPais", "057"},
                                 {"strCodRegion", "01"},   {"strCodDepto", "05"},     {"strCodSubReg", "01"},
                                 {"strCodMpio", "001"},    {"strCodLocali", locali},  {"strCodArea", area},
                                 {"strZona", "U"},         {"strCodAdmin", eps},      {"dtmFecNac", "2020/01/01"},
                                 {"strSexo", "F"},         {"strDirUsu", "CALLE 1"},  {"strCodConglomerado", conglom},
                                 {"logUsrActivo", true},   {"strCodEtnia", 6},        {"strCodGrupoPob", 5},
                                 {"strObservaciones", doc == "1" ? "O'HARA" : ""},
                                 {"logEsquemaCompleto", doc == "1"}});
}

// A summary-cell row of tblResumenVacXVac with every key column filled.
inline bool celdaVac(const QString& ips, const QString& depto, const QString& mpio, const QString& eps, int total)
{
    // The place of the institution varies with the arguments, while the place of the vaccinated
    // persons (the columns ending in _Usrs) stays 05/001. Two calls that differ in the insurer
    // alone give rows that would coincide in all their key columns once both insurers had one
    // code.
    return filaH("tblResumenVacXVac",
                 {{"strCodPais", "057"},      {"strCodRegion", "01"},     {"strCodDepto", depto},
                  {"strCodSubReg", "01"},     {"strCodMpio", mpio},       {"strCodPrestador", ips},
                  {"strCodAdmin", eps},       {"strCodTipoUsr", "2"},     {"intAñoResVac", 2024},
                  {"intMesResVac", 1},        {"strCodPais_Usrs", "057"}, {"strCodDepto_Usrs", "05"},
                  {"strCodMpio_Usrs", "001"}, {"strCodVacuna", "VAC001"}, {"strCodTipoApli", "D"},
                  {"intNumApli", 1},          {"strCodGredad", "0001"},   {"lngTotAplicadas", total},
                  {"logAutomatico", true},    {"strCodRegion_Usrs", "01"}, {"strCodSubReg_Usrs", "01"},
                  {"strCodEtnia", 6},         {"strCodGrupoPob", 5},      {"strSector", "O"}});
}

// A completed-schedule cell of January 2024 for regime 2. Institution, insurer and total are what
// tells one cell from another; the remaining columns are constant.
inline bool celdaEsqTer(const QString& ips, const QString& eps, int total)
{
    return filaH("tblResumen_EsqTer",
                 {{"strCodPais", "057"},       {"strCodRegion", "01"},      {"strCodDepto", "05"},
                  {"strCodSubReg", "01"},      {"strCodMpio", "001"},       {"strCodPrestador", ips},
                  {"strCodTipoUsr", "2"},      {"strCodAdmin", eps},        {"intAño", 2024},
                  {"intMes", 1},               {"strCodPais_Usrs", "057"},  {"strCodRegion_Usrs", "01"},
                  {"strCodDepto_Usrs", "05"},  {"strCodSubReg_Usrs", "01"}, {"strCodMpio_Usrs", "001"},
                  {"strCodGredad", "0001"},    {"lngTotal", total},         {"logAutomatico", true},
                  {"strCodEtnia", 6},          {"strCodGrupoPob", 5}});
}

// Serves the two movement summaries, whose columns differ in their ending. With the suffix "Biol"
// the names become intAñoResBiol, intMesResBiol, strCodBiol and strTipoBiol; with "Jer" they end
// in Jer. The table and the suffix have to be passed as a matching pair.
inline bool movimiento(const char* tabla, const char* sufijo, const QString& ips, const QString& depto,
                       const QString& mpio, const QString& producto, const QString& eps, int entradas)
{
    // The column list keeps bare pointers to these texts, so they need names that outlive the call
    // to `filaH`. Built inside the list, the temporaries would be less plain to keep alive.
    const QByteArray anio = QByteArray("intAñoRes") + sufijo, mes = QByteArray("intMesRes") + sufijo,
                     cod = QByteArray("strCod") + sufijo, tipo = QByteArray("strTipo") + sufijo;
    // The balance adds up: previous 0, plus the entries, minus 1 applied, with nothing distributed
    // or lost. Entries of 10 leave a current balance of 9.
    return filaH(tabla, {{"strCodPais", "057"},
                         {"strCodRegion", "01"},
                         {"strCodDepto", depto},
                         {"strCodSubReg", "01"},
                         {"strCodMpio", mpio},
                         {"strCodPrestador", ips},
                         {anio.constData(), 2024},
                         {mes.constData(), 1},
                         {cod.constData(), producto},
                         {tipo.constData(), "O"},
                         {"lngSaldo_Ant", 0},
                         {"lngEntradas", entradas},
                         {"lngDistribuidas", 0},
                         {"lngAplicadas", 1},
                         {"lngPerdidas", 0},
                         {"lngSaldo_Act", entradas - 1},
                         {"logAutomatico", true},
                         {"logCerrado", false},
                         {"strCodAdmin", eps}});
}

// Creates the header of a lot and its one movement with the same quantity, so that the header's
// current amount equals the movement's balance. The supply type is fixed at "J", hence the product
// has to be a syringe. When the header is refused, the movement is not tried.
inline bool lote(const QString& ips, const QString& producto, const QString& nroLote, int cantidad)
{
    return filaH("tblKardeencabeinst", {{"strCodPrestador", ips},
                                        {"strCodProducto", producto},
                                        {"strNroLote", nroLote},
                                        {"strTipoInsumo", "J"},
                                        {"strSector", "O"},
                                        {"lngCantiActual", cantidad}}) &&
           filaH("tblKardMoviInst", {{"strCodPrestador", ips},
                                     {"strCodProd", producto},
                                     {"strNroLote", nroLote},
                                     {"strFechamov", "2024/01/02"},
                                     {"strCodTipomovi", "00"},
                                     {"lngCantiuni", cantidad},
                                     {"lngSaldoUni", cantidad},
                                     {"lngConsecutivo", 1},
                                     {"strSector", "O"}});
}

// Needs an open database that does not hold these rows yet. The order follows the dependencies:
// geography, insurers and institutions, catalogues, persons, and then the rows that carry their
// codes.
inline bool fixturaHomologacion()
{
    bool ok = true;
    // The insert is the argument of `f`, so it has already run when the result is joined. Unlike
    // an && chain, this goes on after a failure: one run prints a warning for each refused row,
    // and `ok` stays false from the first one on.
    const auto f = [&ok](bool x) { ok = ok && x; };
    // Geography: 05/001 with two localities, 12/345.
    f(filaH("tblRegiones", {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strNomRegion", "ANDINA"}}));
    for (const auto& [d, n] : {std::pair{"05", "ANTIOQUIA"}, std::pair{"12", "DOCE"}})
        f(filaH("tblDeptos", {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", d}, {"strNomDepto", n}}));
    // Both departments use the same subregion code "01", so that code identifies a subregion only
    // together with its department.
    for (const char* d : {"05", "12"})
        f(filaH("tblSubReg",
                {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", d}, {"strCodSubReg", "01"}, {"strNomSubReg", "SUB"}}));
    f(filaH("tblMpios", {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", "05"}, {"strCodSubReg", "01"},
                         {"strCodMpio", "001"}, {"strNomMpio", "MEDELLIN"}}));
    f(filaH("tblMpios", {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", "12"}, {"strCodSubReg", "01"},
                         {"strCodMpio", "345"}, {"strNomMpio", "TRESCUARENTA"}}));
    // Puts the five columns of municipality 05/001 in front of the columns given. Rows built with
    // it all belong to that municipality; rows of 12/345 have to spell out their place.
    const auto lugar = [](QList<QPair<const char*, QVariant>> mas) {
        QList<QPair<const char*, QVariant>> l{{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", "05"},
                                              {"strCodSubReg", "01"}, {"strCodMpio", "001"}};
        return l + mas;
    };
    f(filaH("tblLocalidades", lugar({{"strCodLocali", "0001"}, {"strNomLocali", "CENTRO"}, {"strCodTipoLocal", "B"}})));
    f(filaH("tblLocalidades", lugar({{"strCodLocali", "0002"}, {"strNomLocali", "NORTE"}, {"strCodTipoLocal", "B"}})));
    // Area 000001 exists in both localities, with the names UNO and NORTE UNO. An area is
    // therefore identified by locality and area code together, and a change that looked at the
    // area code alone would touch both rows.
    for (const auto& [l, a, n] : {std::tuple{"0001", "000001", "UNO"}, std::tuple{"0001", "000002", "DOS"},
                                  std::tuple{"0002", "000001", "NORTE UNO"}})
        f(filaH("tblAreas", lugar({{"strCodLocali", l}, {"strCodArea", a}, {"strNomArea", n}})));
    // The Y coordinate repeats the locality code, which makes each point recognisable after its
    // codes have been rewritten. The area points below do the same with the area code.
    for (const char* l : {"0001", "0002"})
        f(filaH("tblcaractlocali", lugar({{"strcodlocali", l}, {"strcoordX", "10"}, {"strcoordY", l}, {"strtampunto", "5"}})));
    for (const auto& [l, a] : {std::pair{"0001", "000001"}, std::pair{"0001", "000002"}, std::pair{"0002", "000001"}})
        f(filaH("tblcaractarea",
                lugar({{"strcodlocali", l}, {"strCodArea", a}, {"strcoordX", "1"}, {"strcoordY", a}, {"strtampunto", "2"}})));

    // Insurers and institutions.
    f(filaH("tblEntidadesAdmin", {{"strCodPais", "057"}, {"strCodAdmin", "EPS001"}, {"strNomAdmin", "SALUD UNO"}}));
    f(filaH("tblEntidadesAdmin", {{"strCodPais", "057"}, {"strCodAdmin", "EPS002"}, {"strNomAdmin", "SALUD DOS"}}));
    f(filaH("tblPrestador", {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"},
                             {"strCodPrestador", kIpsA}, {"strNomPrestador", "HOSPITAL A"}, {"logActiva", true}}));
    f(filaH("tblPrestador", {{"strCodPais", "057"}, {"strCodDepto", "12"}, {"strCodMpio", "345"},
                             {"strCodPrestador", kIpsB}, {"strNomPrestador", "HOSPITAL B"}, {"logActiva", true}}));
    // EPS001 under regime 1 is the one pairing that also names an institution, so this table
    // carries an institution code as well as insurer codes. The two pairings that follow leave
    // that column unset.
    f(filaH("tblRegimenXEps", {{"strCodPais", "057"}, {"strCodAdmin", "EPS001"}, {"strCodTipoUsr", "1"},
                               {"strCodPrestador", kIpsA}}));
    f(filaH("tblRegimenXEps", {{"strCodPais", "057"}, {"strCodAdmin", "EPS001"}, {"strCodTipoUsr", "2"}}));
    f(filaH("tblRegimenXEps", {{"strCodPais", "057"}, {"strCodAdmin", "EPS002"}, {"strCodTipoUsr", "2"}}));

    // Catalogues the rows hang on.
    f(filaH("tblInsumos", {{"strCodInsumo", kJer1}, {"strNomInsumo", "JERINGA UNO"}, {"strTipoInsumo", "J"}}));
    f(filaH("tblInsumos", {{"strCodInsumo", kJer2}, {"strNomInsumo", "JERINGA DOS"}, {"strTipoInsumo", "J"}}));
    // A supply of type "O" among the two of type "J", so that a step meant for syringes has a row
    // it must leave alone.
    f(filaH("tblInsumos", {{"strCodInsumo", "OTR00000001"}, {"strNomInsumo", "ALGODON"}, {"strTipoInsumo", "O"}}));
    f(filaH("tblBiologicos", {{"strCodBiol", "BIO00000001"}, {"strNomBiol", "BIOLOGICO"}, {"logInyectada", true}}));
    // One biological tied to both syringes: if one syringe code were replaced by the other, these
    // two rows would become the same pair.
    f(filaH("tblJeringasXBiol", {{"strCodBiol", "BIO00000001"}, {"strCodInsumo", kJer1}}));
    f(filaH("tblJeringasXBiol", {{"strCodBiol", "BIO00000001"}, {"strCodInsumo", kJer2}}));
    f(filaH("tblVacunas", {{"strCodVacuna", "VAC001"}, {"strNomVacuna", "VACUNA"}, {"strCodInsumo", kJer1}}));
    f(filaH("tblGruposEdad_Todos", {{"strCodGrupoEdad", "0001"}, {"strNomGrupoEdad", "MENORES"}}));
    f(filaH("tblEventContra", {{"strCodEvento", "E001"}, {"strNomEvento", "ALERGIA"}}));
    f(filaH("tblConglomerados", {{"strCod", "C1"}, {"strNom", "CONGLO UNO"}}));
    f(filaH("tblConglomerados", {{"strCod", "C2"}, {"strNom", "CONGLO DOS"}}));

    // Persons and what hangs on them.
    f(persona("1", "0001", "000001", "1", "EPS001", "C1"));
    f(persona("2", "0001", "000002", "2", "EPS001", "C1"));
    f(persona("3", "0002", "000001", "2", "EPS002", "C2"));
    // This dose carries the codes of an institution, an insurer, a regime, a syringe, a biological
    // and a conglomerate in one row, so several kinds of rewriting can be observed on it.
    f(filaH("tblHistoria_Vac", {{"strCodPrestador", kIpsA}, {"strNumDoc", "1"}, {"strCodTipoId", "CC"},
                                {"strCodAdmin", "EPS001"}, {"strCodTipoUsr", "1"}, {"strFechaVacuna", "2024/01/02"},
                                {"strCodVacuna", "VAC001"}, {"strCodTipoApli", "D"}, {"intValorApli", 1},
                                {"strCodProducto", kJer1}, {"strLoteJer", "L1"}, {"strCodBiol", "BIO00000001"},
                                {"strCodConglomerado", "C1"}}));
    f(filaH("tblContrainPreca", {{"strNumDoc", "1"}, {"strCodTipoId", "CC"}, {"strCodEvento", "E001"}}));
    f(filaH("tblUsuarios_Resp", {{"strCodTipoId", "CC"}, {"strNumDoc", "1"}, {"strNombre1_Resp", "MAMA"}}));
    // The two appointments agree in person, day, vaccine and dose number and differ in the
    // institution alone. Giving both institutions one code would make them duplicates. The
    // fulfilment date is an empty text, not NULL.
    for (const QString& ips : {kIpsA, kIpsB})
        f(filaH("tblCitas", {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"},
                             {"strCodPrestador", ips}, {"dtmFechaCita", "2024/03/01"}, {"strNumDoc", "1"},
                             {"strTipoDoc", "CC"}, {"strCodVacuna", "VAC001"}, {"strTipoAplic", "D"},
                             {"intNumApli", 2}, {"dtmFechaCumplida", ""}}));
    f(filaH("tblCitas", {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"}, {"strCodPrestador", kIpsA},
                         {"dtmFechaCita", "2024/04/01"}, {"strNumDoc", "2"}, {"strTipoDoc", "CC"},
                         {"strCodVacuna", "VAC001"}, {"strTipoAplic", "D"}, {"intNumApli", 1}, {"dtmFechaCumplida", ""}}));

    // Service records.
    f(filaH("tblRips_Usuarios", {{"strCodTipoId", "CC"}, {"strNumDoc", "1"}, {"strCodAdmin", "EPS001"}}));
    // The service records keep their dates as day/month/year text, so this is 2 January 2024, the
    // day of the dose above, which is written year first.
    f(filaH("tblRips_Procedim", {{"strCodPrestador", kIpsA}, {"strCodTipoId", "CC"}, {"strNumDoc", "1"},
                                 {"strFechaProc", "02/01/2024"}, {"strCodAdmin", "EPS001"}, {"strCodTipoUsr", "1"},
                                 {"strCodConglomerado", "C1"}}));
    f(filaH("tblRips_Facturas", {{"strCodIPS", kIpsA}, {"strNumFac", "F1"}, {"strCodAdmin", "EPS001"}}));
    // The remissions of the two institutions share date and file code; the totals 3 and 4 still
    // tell which row is which if the institution codes become equal.
    f(filaH("tblRips_Control", {{"strCodPrestador", kIpsA}, {"strFechaRemision", "01/02/2024"},
                                {"strCodigoArchivo", "AP0124"}, {"lngTotalRegistros", 3}}));
    f(filaH("tblRips_Control", {{"strCodPrestador", kIpsB}, {"strFechaRemision", "01/02/2024"},
                                {"strCodigoArchivo", "AP0124"}, {"lngTotalRegistros", 4}}));

    // Population and programming of both insurers.
    for (const auto& [eps, n] : {std::pair{"EPS001", 10}, std::pair{"EPS002", 20}}) {
        // The insurers get 10 and 20 under otherwise equal keys, so it can be seen whether two
        // rows were added up (30) or one of them was kept.
        f(filaH("tblPoblacion", lugar({{"strTipoPoblacion", "P"}, {"strAñoPob", "2024"}, {"strEdadSimp", 1},
                                       {"intTotHCab", n}, {"strCodtipousr", "2"}, {"strCodAdmin", eps}})));
        f(filaH("tblProgramacion", lugar({{"strTipoProg", "P"}, {"strAñoPob", "2024"}, {"strCodVacuna", "VAC001"},
                                          {"strCodGrupoEdad", "0001"}, {"strCodTipoApli", "D"}, {"intValorApli", 1},
                                          {"strCodtipousr", "2"}, {"strCodAdmin", eps}, {"intNroPersonas", n}})));
    }

    // Summaries: one cell of each insurer at IPS_A, the second insurer's at IPS_B too.
    f(celdaVac(kIpsA, "05", "001", "EPS001", 3));
    // At IPS_A the insurers hold 3 and 4 in cells that differ only in the insurer; joined into one
    // they would add up to 7. The cell of 5 at the other institution has no such twin.
    f(celdaVac(kIpsA, "05", "001", "EPS002", 4));
    f(celdaVac(kIpsB, "12", "345", "EPS002", 5));
    f(celdaEsqTer(kIpsA, "EPS001", 1));
    f(celdaEsqTer(kIpsA, "EPS002", 2));
    f(celdaEsqTer(kIpsB, "EPS002", 6));
    // One biological at two institutions, with 10 and 20 entries.
    f(movimiento("tblResumen_MoviXBiol", "Biol", kIpsA, "05", "001", "BIO00000001", "EPS001", 10));
    f(movimiento("tblResumen_MoviXBiol", "Biol", kIpsB, "12", "345", "BIO00000001", "EPS001", 20));
    // The three syringe rows cover both ways of meeting: 30 and 40 share the institution and
    // differ in syringe, 30 and 50 share the syringe and differ in institution. The sums 70 and 80
    // differ, so a wrong pairing shows.
    f(movimiento("tblResumen_MoviXJer", "Jer", kIpsA, "05", "001", kJer1, "EPS001", 30));
    f(movimiento("tblResumen_MoviXJer", "Jer", kIpsA, "05", "001", kJer2, "EPS001", 40));
    f(movimiento("tblResumen_MoviXJer", "Jer", kIpsB, "12", "345", kJer1, "EPS001", 50));
    f(filaH("tblEsqTerResumenXUsr", {{"strCodIps", kIpsA}, {"strCodRegimen", "1"}, {"strCodAdmin", "EPS001"},
                                     {"strNumDoc", "1"}, {"strCodTipoId", "CC"}, {"strCodGEdad", "0001"},
                                     {"intAño", 2024}, {"intMes", 1}}));

    // Kardex, minimum stock, vaccinators, cold chain, a system user.
    f(lote(kIpsA, kJer1, "L1", 10));
    // The lots have numbers of their own, L1 to L3, so a lot can still be told apart when two
    // institutions or two syringes end up with one code.
    f(lote(kIpsB, kJer1, "L2", 5));
    f(lote(kIpsA, kJer2, "L3", 7));
    // The current amounts of these three rows, 10, 5 and 7, repeat the quantities of the lots just
    // created for the same institution and syringe. Change them together.
    f(filaH("tblInsumos_CantiMinXIPS", {{"strCodPrestador", kIpsA}, {"strCodInsumo", kJer1}, {"lngCantMinima_Ofi", 1},
                                        {"lngCantiActual_Ofi", 10}, {"strTipoInsumo", "J"}}));
    f(filaH("tblInsumos_CantiMinXIPS", {{"strCodPrestador", kIpsB}, {"strCodInsumo", kJer1}, {"lngCantMinima_Ofi", 2},
                                        {"lngCantiActual_Ofi", 5}, {"strTipoInsumo", "J"}}));
    f(filaH("tblInsumos_CantiMinXIPS", {{"strCodPrestador", kIpsA}, {"strCodInsumo", kJer2}, {"lngCantMinima_Ofi", 3},
                                        {"lngCantiActual_Ofi", 7}, {"strTipoInsumo", "J"}}));
    // Vaccinator V1 exists at both institutions as different people, PEDRO A and PEDRO B, while V2
    // exists at IPS_A only. The code is unique within an institution, not across them.
    for (const auto& [ips, v, n] : {std::tuple{kIpsA, "V1", "PEDRO A"}, std::tuple{kIpsA, "V2", "LUIS A"},
                                    std::tuple{kIpsB, "V1", "PEDRO B"}})
        f(filaH("tblVacunadores", {{"strCodPrestador", ips}, {"strCodVacunador", v}, {"strNomVacunador", n}}));
    // Equipment 01 repeats across the institutions in the same way, with 02 as the unit that has
    // no counterpart.
    for (const auto& [ips, e, n] : {std::tuple{kIpsA, "01", "NEVERA A1"}, std::tuple{kIpsA, "02", "NEVERA A2"},
                                    std::tuple{kIpsB, "01", "NEVERA B1"}})
        f(filaH("tblEquiFrio", {{"strCodEquipo", e}, {"strCodPrestador", ips}, {"strNomEquipo", n}}));
    // Each piece of equipment has one reading. The two units numbered 01 were read on the same
    // day, so their rows differ in the institution alone.
    for (const auto& [ips, e, dia] : {std::tuple{kIpsA, "01", "01"}, std::tuple{kIpsA, "02", "02"},
                                      std::tuple{kIpsB, "01", "01"}})
        f(filaH("tblmeditempint", {{"strcodequipo", e}, {"strcodprestador", ips}, {"strañotemp", "2024"},
                                   {"strmestemp", "01"}, {"strdiatemp", dia}, {"strvaltemp", "4"}, {"logjornada", true}}));
    f(filaH("Usuarios", {{"NombreUsuario", "OPERA"}, {"NombreCompleto", "OPERADOR A"}, {"strCodIPS", kIpsA}}));
    // False if at least one row was refused; the rows that did go in stay in the database.
    return ok;
}

// Every permanent table that some homologation touches or reads, for snapshots.
inline QStringList tablasVigiladas()
{
    QStringList r;
    for (const Tabla& t : tablasEsquema()) {
        // The name is lowered for the comparisons, so the prefixes and names below must be written
        // in lower case to match.
        const QString n = t.nombre().toLower();
        // Leaves out the tables that start with rpt_, tmp_ or anexo, those ending in _import, and
        // two named ones, the action log and the import errors, so a change in them does not show
        // up as a difference.
        if (n.startsWith(QStringLiteral("rpt_")) || n.startsWith(QStringLiteral("tmp_")) ||
            n.endsWith(QStringLiteral("_import")) || n.startsWith(QStringLiteral("anexo")) ||
            n == QStringLiteral("tbltransacciones_usrs") || n == QStringLiteral("tbl_erroresimportacion"))
            continue;
        // The list keeps the name as the schema spells it, not the lowered one.
        r << t.nombre();
    }
    return r;
}

// Two maps taken over the same list can be compared table by table. A table named twice in the
// list has one entry.
inline QHash<QString, QStringList> instantaneas(const QStringList& tablas)
{
    QHash<QString, QStringList> r;
    for (const QString& t : tablas)
        r.insert(t, instantanea(t));
    return r;
}

}  // namespace vk::prueba
