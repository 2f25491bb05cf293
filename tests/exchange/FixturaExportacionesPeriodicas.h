#pragma once
// The data of the periodic-export tests: two institutions of Medellín (05 001), one
// of Barranquilla (08 001); three persons with their service records, one of them
// with three doses in July 2013; a surname with "Ñ", a value holding a comma and
// Nulls; the July 2013 summaries (an automatic and a typed row of one key), the
// supplies of one lot and the cold chain of one refrigerator.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"

#include <QVariant>
#include <utility>

namespace vk::prueba::periodicas {

// A job as its window runs it: the job with its arguments and the list it hands
// its messages back in, then those messages shown, in order.
template <class R, class... P, class... A>
R mostrando(R (*trabajo)(P...), A&&... argumentos)
{
    // The list lives for this one call, so the messages of one job do not mix with those of the
    // next. P and A are deduced apart, which lets an argument convert to the parameter type, for
    // instance a literal to a QString.
    AvisosModulo avisos;
    // The list goes last, so the job must take it as its final parameter. The result is held while
    // the messages are shown, so R cannot be void.
    const R r = trabajo(std::forward<A>(argumentos)..., avisos);
    // Runs whatever r holds, so a job that reports failure still shows its messages; an exception
    // from the job would skip this step.
    MostrarAvisos(avisos);
    return r;
}

// The first five digits repeat the department and municipality of the institution's row in
// lugares(): 05 and 001 for the first two, 08 and 001 for the third. Change a code and its row
// together.
inline const QString kIps1 = QStringLiteral("050010000101");
inline const QString kIps2 = QStringLiteral("050010000202");
inline const QString kIps3 = QStringLiteral("080010000303");

// The values fill the ? marks from left to right. Literals written inside a statement take no
// value, so a list can be shorter than the column list.
inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    // The callers pass on a bare false, so this line is what tells which statement of a long chain
    // failed and why.
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// Must run on a database where municipioDePrueba() can still insert its own rows, since that call
// opens the chain. Department 08 is placed under region 01 here, with a subregion of its own
// numbered 01 like that of department 05.
inline bool lugares()
{
    // Stands for Null in the value lists. It is kept apart from "": the first institution has an
    // empty telephone but a Null manager, fax and e-mail, so both kinds of blank occur in one row.
    const QVariant n;
    // The first institution has every listed column spelled out and an address with a comma
    // inside; the other two name just nine columns and leave the rest to the table's defaults. The
    // first is the default one, and the second is the inactive one and the one of sector "P".
    return municipioDePrueba() &&
           fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                 "VALUES ('057', '01', '05', '01', '002', 'ENVIGADO')") &&
           fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) "
                 "VALUES ('057', '01', '08', 'ATLANTICO')") &&
           fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                 "VALUES ('057', '01', '08', '01', 'CENTRO')") &&
           fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                 "VALUES ('057', '01', '08', '01', '001', 'BARRANQUILLA')") &&
           fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "strGerente, strDireccion, strTelefonos, strFax, strEmail, logInformanVac, logPredeterminada, "
                 "strOfi_Pri, logActiva, intCitasDia, dtmFechaHabilitacion, dtmFechaCierre, strTipoId, strNumId) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {"057", "05", "001", kIps1, "HOSPITAL UNO", n, "CALLE 1, NO 2", "", n, n, true, false, "O", true, 20,
                  "01/01/2000", n, "NI", "890900123"}) &&
           fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "logInformanVac, logPredeterminada, strOfi_Pri, logActiva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {"057", "05", "001", kIps2, "CENTRO DOS", true, false, "P", false}) &&
           fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "logInformanVac, logPredeterminada, strOfi_Pri, logActiva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {"057", "08", "001", kIps3, "CLINICA TRES", true, false, "O", true}) &&
           fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES "
                 "('057', 'EPS001', 'SALUD UNO'), ('057', 'EPS002', 'SALUD DOS')") &&
           fijar("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES "
                 "('057', 'EPS001', '1'), ('057', 'EPS002', '2')");
}

inline bool catalogos()
{
    // HEPB01 and HEPB02 share the name HEPATITIS B but belong to age groups 0001 and 0002, so a
    // lookup by name alone meets two codes. BIO001 points to BCG001, the vaccine that the dose
    // summaries count.
    return fijar("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG001', 'BCG'), "
                 "('HEPB01', 'HEPATITIS B'), ('HEPB02', 'HEPATITIS B'), ('POL001', 'POLIO')") &&
           fijar("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad) VALUES ('0001', 'MENOR DE UN AÑO'), "
                 "('0002', 'DE UN AÑO')") &&
           // POLIO has no age group: the ministry summary does not offer it.
           fijar("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad) VALUES ('BCG001', '0001'), "
                 "('HEPB01', '0001'), ('HEPB02', '0002')") &&
           fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol, strCodVacResumen) VALUES ('BIO001', 'BCG X 10', "
                 "'BCG001')") &&
           fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('JER001', 'JERINGA', 'J')");
}

// Service records: RC 1001 three procedures in July 2013 at the first institution,
// TI 2001 one there and one at the second, CC 3001 one in June.
inline bool rips()
{
    const QVariant n;
    // Takes fourteen values in column order. Age is a number with its unit beside it, so 2 with
    // unit "2" and 12 with unit "1" cannot be compared by the number alone.
    const QString usuario = QStringLiteral(
        "INSERT INTO tblRips_Usuarios (strCodTipoId, strNumDoc, strCodAdmin, strCodTipoUsr, strApellido1, strApellido2, "
        "strNombre1, strNombre2, intValorEdad, strUnidadMediEdad, strSexo, strCodDepto, strCodMpio, strZona) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Takes fourteen values for seventeen columns, because scope, purpose and main diagnosis are
    // literals. The four values after the procedure code are therefore the attending person,
    // related diagnosis, complication and form, followed by value, insurer and regime.
    const QString proc = QStringLiteral(
        "INSERT INTO tblRips_Procedim (strNumFactura, strCodPrestador, strCodTipoId, strNumDoc, strFechaProc, "
        "strNumAutori, strCodProc, strCodAmbito, strFinalidadProc, strCodPersonaAtiende, strCodDiagPpal, "
        "strCodDiagRela, strCodComplica, strFormaRealizacion, strValorProcedimiento, strCodAdmin, strCodTipoUsr) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, '1', '3', ?, 'Z238', ?, ?, ?, ?, ?, ?)");
    // Takes six values: institution, number, invoice date, plan, policy and net amount. The period
    // is fixed to July 2013 and the insurer to EPS001 whatever the invoice date, so F003, dated
    // 02/08/2013, still has a July period.
    const QString factura = QStringLiteral(
        "INSERT INTO tblRips_Facturas (strCodIPS, strNomIPS, strTipoId, strNumId, strNumFac, strFechaFac, strFechaIni, "
        "strFechaFin, strCodAdmin, strNomAdmin, strPlanBenef, strNumPoliza, strVrPagoComp, strVrComision, strVrDescto, "
        "strNetoAPagar) VALUES (?, 'HOSPITAL UNO', 'NI', '890900123', ?, ?, '01/07/2013', '31/07/2013', 'EPS001', "
        "'SALUD UNO', ?, ?, '0', '0', '0', ?)");
    // Dates are day-first text, so text order is not date order: "28/06/2013" sorts after
    // "05/07/2013". F001 covers records of July and June and nets 1500 + 0 + 0 = 1500. F003 has no
    // record, F009 has a record but no invoice, and one record of TI 2001 has a Null number.
    return fijar(usuario, {"RC", "1001", "EPS001", "1", QStringLiteral("MUÑOZ"), "PEREZ", "ANA", n, 2, "2", "F", "05",
                           "001", "U"}) &&
           fijar(usuario, {"TI", "2001", "EPS002", "2", "GOMEZ", "DE LA CRUZ, J", "LUIS", "", 12, "1", "M", "05", "002",
                           "R"}) &&
           fijar(usuario, {"CC", "3001", "EPS001", "1", "ROJAS", n, "PEDRO", n, 40, "1", "M", "05", "001", "U"}) &&
           // Inserted out of order: the file orders them.
           fijar(proc, {"F002", kIps1, "RC", "1001", "20/07/2013", n, "993102", n, n, n, n, "0", "EPS001", "1"}) &&
           fijar(proc, {"F001", kIps1, "RC", "1001", "05/07/2013", n, "993103", n, n, n, n, "1500", "EPS001", "1"}) &&
           fijar(proc, {n, kIps1, "TI", "2001", "12/07/2013", "", "993501", n, n, n, n, "2500.5", "EPS002", "2"}) &&
           fijar(proc, {"F001", kIps1, "RC", "1001", "05/07/2013", n, "993102", n, n, n, n, "0", "EPS001", "1"}) &&
           fijar(proc, {"F001", kIps1, "CC", "3001", "28/06/2013", n, "993102", n, n, n, n, "0", "EPS001", "1"}) &&
           fijar(proc, {"F009", kIps2, "TI", "2001", "12/07/2013", n, "993102", n, n, n, n, "0", "EPS002", "2"}) &&
           fijar(factura, {kIps1, "F002", "20/07/2013", n, n, "0"}) &&
           fijar(factura, {kIps1, "F001", "05/07/2013", n, n, "1500"}) &&
           fijar(factura, {kIps1, "F003", "02/08/2013", n, n, "700"});
}

// July 2013 summaries of Antioquia: at the first institution an automatic and a
// typed row of one key, at the second one typed row of the same key; Barranquilla
// and June rows that no Antioquia July file holds.
inline bool resumenes()
{
    const QVariant n;
    // Takes department, institution, month, total and the automatic flag. The department is the
    // institution's; the users' place stays 05 001 even in the Barranquilla row, so filtering on
    // the wrong pair of columns would let that row into an Antioquia file.
    const QString vac = QStringLiteral(
        "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, strCodDepto_Usrs, "
        "strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico, "
        "strCodRegion_Usrs, strCodSubReg_Usrs, strCodEtnia, strCodGrupoPob, strSector) "
        "VALUES ('057', '01', ?, '01', '001', ?, 'EPS001', '1', 2013, ?, '057', '05', '001', 'BCG001', 'D', 1, '0001', "
        "?, ?, '01', NULL, 6, 5, 'O')");
    // Takes institution, sector, previous balance, current balance and two flags. The movements
    // are fixed, so the caller must pass balances that agree: 10 + 5 - 0 - 3 - 1 = 11 for the
    // first institution, 4 + 5 - 0 - 3 - 1 = 5 for the second.
    const QString biol = QStringLiteral(
        "INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodPrestador, intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, "
        "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado, strCodAdmin) "
        "VALUES ('057', '01', '05', '01', '001', ?, 2013, 7, 'BIO001', ?, ?, 5, 0, 3, 1, ?, ?, ?, 'EPS000')");
    // The figures are all fixed and agree among themselves: 20 + 0 - 0 - 3 - 0 = 17.
    const QString jer = QStringLiteral(
        "INSERT INTO tblResumen_MoviXJer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodPrestador, intAñoResJer, intMesResJer, strCodJer, strTipoJer, lngSaldo_Ant, lngEntradas, "
        "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) "
        "VALUES ('057', '01', '05', '01', '001', ?, 2013, 7, 'JER001', 'O', 20, 0, 0, 3, 0, 17, ?, ?)");
    // The dose totals tell the rows apart. Antioquia in July gives 3 + 2 + 4 = 9; letting June in
    // would make it 17, and letting Barranquilla in would make it 10. The first two rows differ
    // only in total and flag, so a reader that keeps one row per key loses 3 or 2.
    return fijar(vac, {"05", kIps1, 7, 3, true}) && fijar(vac, {"05", kIps1, 7, 2, false}) &&
           fijar(vac, {"05", kIps2, 7, 4, false}) && fijar(vac, {"05", kIps1, 6, 8, false}) &&
           fijar(vac, {"08", kIps3, 7, 1, false}) && fijar(biol, {kIps1, "O", 10, 11, false, false}) &&
           fijar(biol, {kIps2, "P", 4, 5, false, false}) && fijar(jer, {kIps1, false, false}) &&
           fijar("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes, strCodPais_Usrs, strCodRegion_Usrs, "
                 "strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, "
                 "strCodEtnia, strCodGrupoPob) VALUES ('057', '01', '05', '01', '001', ?, '1', 'EPS001', 2013, 7, "
                 "'057', '01', '05', '01', '001', '0001', 2, ?, ?, 5)",
                 {kIps1, true, n});
}

inline bool insumos()
{
    const QVariant n;
    // Takes nine values: institution, laboratory, date, quantity, unit balance, value balance,
    // consecutive, remark and system date. Product, lot, movement type and unit price are literals
    // shared by the three movements.
    const QString mov = QStringLiteral(
        "INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab, strFechamov, strCodTipomovi, "
        "lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor, strPersonaMovi, lngConsecutivo, strObservaciones, "
        "strSector, dtmFechaSistema) VALUES (?, 'BIO001', 'L1', ?, ?, '00', ?, 1500.5, ?, ?, 'ANA', ?, ?, 'O', ?)");
    // Both institutions hold the same product and lot, so the institution is what separates their
    // cards. The first card's 7 units match its last movement: 10 received, 3 out, and 7 x 1500.5
    // = 10503.5 as value balance.
    return fijar("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strCodPresen, intCantiPresen, "
                 "strCodformaprod, strNroLote, strTipoInsumo, logBiolPrell, strCodlab, dtmFechaVenc, dtmFechaRecep, "
                 "intValorUni, strSector, lngCantiActual) VALUES (?, 'BIO001', '00', 10, '00', 'L1', 'B', ?, ?, "
                 "'31/12/2014', '01/07/2013', 1500.5, 'O', 7)",
                 {kIps1, false, n}) &&
           fijar("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strCodPresen, intCantiPresen, "
                 "strCodformaprod, strNroLote, strTipoInsumo, logBiolPrell, strCodlab, dtmFechaVenc, dtmFechaRecep, "
                 "intValorUni, strSector, lngCantiActual) VALUES (?, 'BIO001', '00', 10, '00', 'L1', 'B', ?, ?, "
                 "'31/12/2014', '01/07/2013', 1500, 'O', 1)",
                 {kIps2, false, n}) &&
           // The second movement first: the file follows the consecutive.
           fijar(mov, {kIps1, n, "05/07/2013", 3, 7.0, 10503.5, 2, "", "05/07/2013"}) &&
           fijar(mov, {kIps1, "LAB, S.A.", "01/07/2013", 10, 10.0, 15005.0, 1, "RECIBIDO", "01/07/2013"}) &&
           fijar(mov, {kIps2, n, "01/07/2013", 1, 1.0, 1500.0, 1, n, "01/07/2013"});
}

inline bool redFrio()
{
    const QVariant n;
    // Takes eight values: institution, year, month, day, hour, temperature, the flag and the
    // remark. The equipment is fixed to 01, the minutes to 00 and the limits to 2 and 8, so the
    // readings of 3 to 5 lie within the range.
    const QString lectura = QStringLiteral(
        "INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp, strdiatemp, strhoratemp, "
        "strminutemp, strvaltemp, strvaltempambi, strvaltemp_min, strvaltemp_max, logjornada, strrespmedi, "
        "strfechagraf, strhoragraf, strobservmedi) VALUES ('01', ?, ?, ?, ?, ?, '00', ?, '20', '2', '8', ?, 'ANA', "
        "NULL, NULL, ?)");
    // Equipment 02 goes in before 01, and code 01 exists at both institutions, so the code alone
    // does not identify a refrigerator. The readings cross the year end and skip January 2014.
    // Date parts are text, and the December day is "5" without a zero, which as text sorts after
    // "24". On 25 November the 14 hour reading precedes the 08 one.
    return fijar("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo, strCodTipoEqui, strCodFteEner, "
                 "strCODTIPOTEMP) VALUES ('02', ?, 'CONGELADOR', NULL, '', '02'), ('01', ?, 'NEVERA 1', NULL, "
                 "'ELECTRICA', '01')",
                 {kIps1, kIps1}) &&
           fijar("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo, strCODTIPOTEMP) "
                 "VALUES ('01', ?, 'OTRA', '01')",
                 {kIps2}) &&
           fijar(lectura, {kIps1, "2013", "11", "24", "08", "4", false, n}) &&
           fijar(lectura, {kIps1, "2013", "11", "25", "14", "5", false, "PUERTA ABIERTA, REVISAR"}) &&
           fijar(lectura, {kIps1, "2013", "11", "25", "08", "4", true, n}) &&
           fijar(lectura, {kIps1, "2013", "12", "5", "08", "3", true, n}) &&
           fijar(lectura, {kIps1, "2014", "02", "05", "08", "4", true, n}) &&
           fijar(lectura, {kIps1, "2014", "02", "06", "08", "4", true, n});
}

// Stock of biologicals of the national register in July 2013: "J07BV020701"
// (groups SA, MR and RU) in both sectors, "J07BV004201" (PO), and "J07AV010701"
// (BC) in Envigado.
inline bool saldos()
{
    // Takes twelve values, from municipality to the closed flag. Unlike the rows of resumenes(),
    // these leave the insurer column out, so it gets the table's default.
    const QString fila = QStringLiteral(
        "INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strCodPrestador, intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, "
        "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) "
        "VALUES ('057', '01', '05', '01', ?, ?, 2013, 7, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Each balance follows from its row: 10 + 5 - 0 - 3 - 1 = 11, 4 + 5 - 0 - 3 - 1 = 5, 20 + 0 -
    // 2 - 3 - 0 = 15 and 7 + 0 - 0 - 1 - 0 = 6. The first two add up to 16 across sectors. The
    // last row puts the second institution under municipality 002, although lugares() registers it
    // in 001.
    return fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('J07BV020701', 'SRP'), "
                 "('J07BV004201', 'VOP'), ('J07AV010701', 'BCG')") &&
           fijar(fila, {"001", kIps1, "J07BV020701", "O", 10, 5, 0, 3, 1, 11, false, false}) &&
           fijar(fila, {"001", kIps2, "J07BV020701", "P", 4, 5, 0, 3, 1, 5, false, false}) &&
           fijar(fila, {"001", kIps1, "J07BV004201", "O", 20, 0, 2, 3, 0, 15, false, false}) &&
           fijar(fila, {"002", kIps2, "J07AV010701", "O", 7, 0, 0, 1, 0, 6, false, false});
}

inline bool todo()
{
    // The stock rows of saldos() are left out; they go into the same table as the biological rows
    // of resumenes(), for the same month, so adding them changes what a July export of that table
    // finds.
    return lugares() && catalogos() && rips() && resumenes() && insumos() && redFrio();
}

}  // namespace vk::prueba::periodicas
