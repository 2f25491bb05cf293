/*
 * Loads a small, fixed set of rows into a test database through the global connection and sets the
 * session globals that go with them. mundoEn opens the database and lays the base world; the other
 * loaders then add risk programming or registered persons that refer to the base's codes by
 * literal value, so the base has to go in first. Each insert passes through one helper, and the
 * loaders chain its results with &&, so the first failure ends the load and comes back as false.
 * Rows already inserted by then are not undone here, and the globals are not restored.
 */
#pragma once
// A small world for the report window: two departments of two regions that share
// the municipality code "001" (MEDELLIN and BARRANQUILLA), a second municipality
// in another subregion of the first, urban and rural localities with an area,
// three institutions, age groups in every unit.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"

#include <QStringList>
#include <QTest>

namespace vk::prueba {

// Failure is reported only by the return value, so a caller that ignores it goes on with a
// half-filled database. Values in v bind to the question marks by position; the empty default
// serves statements that have none.
inline bool sql(const QString& s, const QVariantList& v = {})
{
    if (gConexion.ejecutar(s, v))
        return true;
    // The warning carries both the statement and the error text because the loaders return a bare
    // false, which alone would not tell which insert of a long chain failed.
    qWarning("fixture: %s -> %s", qPrintable(s), qPrintable(Err().descripcion));
    return false;
}

inline bool mundoReportes()
{
    // These globals are set before the first insert and stay set even if a later insert fails.
    // Code 057 is the same country literal that the SQL below writes into the geographic rows.
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gSuperUsuario = true;
    gCodPerfil.clear();
    gCodIPSUsuario.clear();
    gUsuario = QStringLiteral("ANA");
    gInstitucion = QStringLiteral("SECRETARIA DE SALUD");
    const QString region = QStringLiteral("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('057', ?, ?)");
    const QString depto = QStringLiteral(
        "INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES ('057', ?, ?, ?)");
    const QString subreg = QStringLiteral("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                          "strNomSubReg) VALUES ('057', ?, ?, ?, ?)");
    const QString mpio = QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                        "strCodMpio, strNomMpio) VALUES ('057', ?, ?, ?, ?, ?)");
    const QString locali = QStringLiteral(
        "INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
        "strNomLocali, strCodTipoLocal) VALUES ('057', ?, ?, ?, ?, ?, ?, ?)");
    const QString area = QStringLiteral(
        "INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
        "strCodArea, strNomArea) VALUES ('057', ?, ?, ?, ?, ?, ?, ?)");
    // An institution row has no region or subregion, only department and municipality. As "001"
    // exists in both 05 and 08, the municipality code alone would mix HOSPITAL GENERAL with
    // HOSPITAL DEL NORTE.
    const QString ips = QStringLiteral(
        "INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, logActiva, "
        "logInformanVac) VALUES ('057', ?, ?, ?, ?, ?, ?)");
    // Start and end ages each carry their own unit. G001 is 6 with "M" to 2 with "A", that is 6
    // months to 2 years, so its start number is larger than its end number and the two can't be
    // compared without their units.
    const QString grupo = QStringLiteral(
        "INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, strMediEdad_I, "
        "strMediEdad_F, strGenero, strEmbarazadas) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Rows go from region down to area, so the parent is present before rows that carry its code.
    // Codes repeat between branches: locality "0001" is EL POBLADO under 01/05 and CENTRO under
    // 02/08, which only the full path tells apart. Codes are bound as text, which keeps their
    // leading zeros, and binding also lets the apostrophe in CLINICA D'ORO pass without escaping.
    return sql(region, {"01", "ANDINA"}) && sql(region, {"02", "CARIBE"}) &&
           sql(depto, {"01", "05", "ANTIOQUIA"}) && sql(depto, {"02", "08", "ATLANTICO"}) &&
           sql(subreg, {"01", "05", "01", "VALLE DE ABURRA"}) && sql(subreg, {"01", "05", "02", "ORIENTE"}) &&
           sql(subreg, {"02", "08", "01", "METROPOLITANA"}) &&
           sql(mpio, {"01", "05", "01", "001", "MEDELLIN"}) && sql(mpio, {"01", "05", "02", "002", "RIONEGRO"}) &&
           sql(mpio, {"02", "08", "01", "001", "BARRANQUILLA"}) &&
           sql(locali, {"01", "05", "01", "001", "0001", "EL POBLADO", "B"}) &&
           sql(locali, {"01", "05", "01", "001", "0002", "SANTA ELENA", "V"}) &&
           sql(locali, {"02", "08", "01", "001", "0001", "CENTRO", "B"}) &&
           sql(area, {"01", "05", "01", "001", "0001", "000001", "MANILA"}) &&
           sql(ips, {"05", "001", "050010000001", "HOSPITAL GENERAL", true, true}) &&
           sql(ips, {"05", "001", "050010000002", "CLINICA D'ORO", true, true}) &&
           sql(ips, {"08", "001", "080010000001", "HOSPITAL DEL NORTE", true, true}) &&
           sql(grupo, {"0000", "MENORES DE UN AÑO", 0, 11, "M", "M", "A", "A"}) &&
           sql(grupo, {"G001", "6 MESES A 2 AÑOS", 6, 2, "M", "A", "A", "A"}) &&
           sql(grupo, {"G002", "MUJERES 15 A 49", 15, 49, "A", "A", "F", "A"});
}

// The risk evaluation's programming of 2013: VACUNA UNO, measured in "6 MESES A 2
// AÑOS", in both departments; VACUNA DOS, in "MUJERES 15 A 49", only in ATLANTICO.
// Each group is its vaccine's group of the monthly summary, each pair has its range,
// and the class colours are saved.
inline bool programacionRiesgos()
{
    // Subregion '01' and municipality '001' can be literals because both departments have that
    // pair: 01/05 leads to MEDELLIN and 02/08 to BARRANQUILLA. Every row programmes 100 persons.
    const QString programa = QStringLiteral(
        "INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, "
        "intNroPersonas) VALUES ('O', '057', ?, ?, '01', '001', '2013', ?, ?, 'D', 1, '5', 'EPS000', 100)");
    const QString grupo = QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                         "logOtrosProp) VALUES (?, ?, TRUE, FALSE)");
    // The 'D' and 1 here repeat the application type and number in the programming rows, so a
    // change to one statement has to be made in the other too.
    const QString rango = QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                         "intNumApli, strTipo) VALUES (?, ?, 'D', 1, 'R')");
    // Groups G001 and G002 come from mundoReportes; only the vaccines are created here. The colour
    // row is inserted by programacionLactantes as well, so running both loaders on one database
    // attempts it twice.
    return sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VAC1', 'VACUNA UNO'), "
                              "('VAC2', 'VACUNA DOS')")) &&
           sql(grupo, {"VAC1", "G001"}) && sql(grupo, {"VAC2", "G002"}) && sql(rango, {"VAC1", "G001"}) &&
           sql(rango, {"VAC2", "G002"}) && sql(programa, {"01", "05", "VAC1", "G001"}) &&
           sql(programa, {"02", "08", "VAC1", "G001"}) && sql(programa, {"02", "08", "VAC2", "G002"}) &&
           sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                              "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES ('65280', "
                              "'16776960', '33023', '255', 95, 80, 50)"));
}

// The programming of 2013 in ANTIOQUIA for the youngest: ANTIPOLIO in "<01 AÑO" and
// "1 AÑO", each pair with its range; ROTAVIRUS in "<01 AÑO" only, programmed but
// without a range. Each group is its vaccine's group of the monthly summary, and the
// class colours are saved.
inline bool programacionLactantes()
{
    // Both units are fixed to 'A', so a one-year group has equal ends: 0 to 0 is the first year of
    // life, which group 0000 of the base world expresses as 0 to 11 months.
    const QString edad = QStringLiteral(
        "INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, strMediEdad_I, "
        "strMediEdad_F, strGenero, strEmbarazadas) VALUES (?, ?, ?, ?, 'A', 'A', 'A', 'A')");
    const QString programa = QStringLiteral(
        "INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
        "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, "
        "intNroPersonas) VALUES ('O', '057', '01', '05', '01', '001', '2013', ?, ?, 'D', 1, '5', 'EPS000', 100)");
    const QString grupo = QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, "
                                         "logOtrosProp) VALUES (?, ?, TRUE, FALSE)");
    const QString rango = QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                         "intNumApli, strTipo) VALUES (?, ?, 'D', 1, 'R')");
    // Three pairs are programmed but only two get a range. Adding a rango call for ROTA would
    // remove the one case of a programmed pair without a range.
    return sql(edad, {"G010", QString::fromUtf8("<01 AÑO"), 0, 0}) &&
           sql(edad, {"G011", QString::fromUtf8("1 AÑO"), 1, 1}) &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VOP', 'ANTIPOLIO'), "
                              "('ROTA', 'ROTAVIRUS')")) &&
           sql(grupo, {"VOP", "G010"}) && sql(grupo, {"VOP", "G011"}) && sql(grupo, {"ROTA", "G010"}) &&
           sql(rango, {"VOP", "G010"}) && sql(rango, {"VOP", "G011"}) && sql(programa, {"VOP", "G010"}) &&
           sql(programa, {"VOP", "G011"}) && sql(programa, {"ROTA", "G010"}) &&
           sql(QStringLiteral("INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, "
                              "strColor_Critico, intMax_Util, intMax_Riesgo, intMax_Critico) VALUES ('65280', "
                              "'16776960', '33023', '255', 95, 80, 50)"));
}

// The registry the person lists choose from: three active persons and two inactive
// ones, all of MEDELLIN. 7001 (complete schedule, a responsible adult, entered
// 2014/03/10), 7002 (incomplete, a dose, entered 2014/03/20), 7003 (incomplete, a
// responsible adult, entered 2013/01/01); inactive 7011 (complete, a responsible
// adult, entered 2014/03/05) and 7012 (incomplete, a dose, entered 2014/03/15).
inline bool personasActivasEInactivas()
{
    // The placeholders are document, first name, active flag, complete-schedule flag and entry
    // date. Everything else is the same for all five persons, so only these values can make a list
    // include one and leave out another.
    const QString persona = QStringLiteral(
        "INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strNombre1, strApellido1, strSexo, intValorEdad, "
        "strUnidadMediEdad, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strZona, logUsrActivo, "
        "logEsquemaCompleto, dtmFecNac, dtmFechIngreso) "
        "VALUES ('RC', ?, ?, 'PRUEBA', 'F', 2, '1', '057', '01', '05', '01', '001', 'U', ?, ?, '2012/01/01', ?)");
    // The child is found by type 'RC' plus number, the same pair that persona writes. The
    // relationship 'MA' gets its name from the tblTiposParentesco row inserted below.
    const QString responsable = QStringLiteral(
        "INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strCodTipoId_Resp, strNumDoc_Resp, strNombre1_Resp, "
        "strApellido1_Resp, strCodParentesco) VALUES ('RC', ?, 'CC', ?, 'ROSA', 'MADRE', 'MA')");
    // The dose is recorded at HOSPITAL GENERAL, whose row comes from mundoReportes, and its date
    // falls after the entry of both persons who receive it.
    const QString dosis = QStringLiteral(
        "INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strFechaVacuna, strCodVacuna, "
        "strCodTipoApli, intValorApli, strCodBiol, logAplic) VALUES ('050010000001', ?, 'RC', '2014/03/21', 'VP', "
        "'D', 1, 'B1', TRUE)");
    // The first flag is active, the second complete: DORA with false, true is inactive with a
    // complete schedule. Entry dates within March 2014 take in everyone except 7003. Each person
    // has either a responsible adult or a dose, never both, so the two kinds of filter select
    // separate people.
    return sql(persona, {"7001", "ANA", true, true, "2014/03/10"}) &&
           sql(persona, {"7002", "BETO", true, false, "2014/03/20"}) &&
           sql(persona, {"7003", "CARLA", true, false, "2013/01/01"}) &&
           sql(persona, {"7011", "DORA", false, true, "2014/03/05"}) &&
           sql(persona, {"7012", "EMILIO", false, false, "2014/03/15"}) &&
           sql(QStringLiteral("INSERT INTO tblTiposParentesco (strCodParentesco, strNomParentesco) VALUES ('MA', 'MAMA')")) &&
           sql(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VP', 'VACUNA PRUEBA')")) &&
           sql(responsable, {"7001", "9001"}) && sql(responsable, {"7003", "9003"}) &&
           sql(responsable, {"7011", "9011"}) && sql(dosis, {"7002"}) && sql(dosis, {"7012"});
}

inline bool mundoEn(BaseDatosPrueba& bd, char motor)
{
    // The order matters: the inserts use gConexion rather than bd, and if abrir fails,
    // mundoReportes doesn't run and the globals keep their earlier values.
    return bd.abrir(motor) && mundoReportes();
}

}  // namespace vk::prueba
