/*
 * Writes the registry rows that annex tests start from and reads single values back as text. Each
 * builder sends its inserts through sql, which warns and returns false on failure, so a test can
 * check one result for a whole chain. The place comes first: persona writes the codes of the
 * municipality, and by default those of the locality, that lugarAnexo relies on or creates.
 * Responsible adults and doses are then tied to a person by document type and number, which must
 * be given the same in each call.
 */
#pragma once
// Small builders for the annex tests: the test municipality with two institutions,
// registry persons with their responsible adult, locality and doses, and a trigger
// that makes the writes of one table fail.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"

#include <QMap>

namespace vk::prueba {

inline bool sql(const QString& s, const QVariantList& v = {})
{
    if (gConexion.ejecutar(s, v))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(s), qPrintable(Err().descripcion));
    return false;
}

// Unlike sql, this prints no warning when the query fails.
inline QString valor(const QString& s, const QVariantList& v = {})
{
    return Fila::textoDe(gConexion.escalar(s, v));
}

inline const QString kIps = QStringLiteral("050010000001");
// The Ñ makes a loss of encoding show up in a comparison; the source has to be compiled as UTF-8
// for the literal to hold it.
inline const QString kNombreIps = QStringLiteral("E.S.E. HOSPITAL ÑUÑOA");

// The municipality "05" "001", its locality "0001" "LA FLORESTA", a second
// department "08" with a municipality "001" also named "MEDELLIN", the kinships
// "01" MADRE and "03" TIA, the ethnicity 3 and the institution.
inline bool lugarAnexo(const QString& nombreIps = kNombreIps)
{
    // Each department, subregion and municipality is inserted after the level above it. Since
    // 05/001 and 08/001 share both code and name, neither is enough to find the municipality
    // without its department.
    return municipioDePrueba() &&
           sql("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES ('057', '01', '08', "
               "'ATLANTICO')") &&
           sql("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) VALUES "
               "('057', '01', '08', '01', 'NORTE')") &&
           sql("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
               "VALUES ('057', '01', '08', '01', '001', 'MEDELLIN')") &&
           sql("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
               "VALUES ('057', '01', '05', '01', '002', 'ABEJORRAL')") &&
           sql("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
               "strCodLocali, strNomLocali, strCodTipoLocal) VALUES ('057', '01', '05', '01', '001', '0001', "
               "'LA FLORESTA', 'B')") &&
           sql("INSERT INTO tblTiposParentesco (strCodParentesco, strNomParentesco) VALUES ('01', 'MADRE'), "
               "('03', 'TIA')") &&
           sql("INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (3, 'INDIGENA')") &&
           sql("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
               "logActiva) VALUES ('057', '05', '001', ?, ?, TRUE)",
               {kIps, nombreIps});
}

// A registry person; `extra` sets further columns of tblUsuarios.
struct PersonaAnexo {
    QString tipo = QStringLiteral("RC");
    // Has no default: each person needs a number of their own.
    QString numero;
    QString nombre1 = QStringLiteral("ANA"), nombre2, apellido1 = QStringLiteral("PEREZ"), apellido2;
    QString fechaNac = QStringLiteral("2013/01/15");
    // Age and unit are stored as given, not worked out from fechaNac, so a test that moves the
    // birth date has to set them too.
    int edad = 1;
    QString unidad = QStringLiteral("1");
    QString sexo = QStringLiteral("F");
    QString regimen = QStringLiteral("2");
    QString admin = QStringLiteral("EPS000");
    int etnia = 6;
    int grupoPob = 5;
    QString zona = QStringLiteral("U");
    QString locali = QStringLiteral("0001");
    QString direccion = QStringLiteral("CALLE 1 # 2-3");
    QString telefono = QStringLiteral("5551234");
    bool activo = true;
};

// The values are bound by position, the number before the type, and must stay in the order of the
// column list. A nombre2 left unset is stored as NULL, while one set to an empty string is stored
// as that string.
inline bool persona(const PersonaAnexo& p)
{
    return sql("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strNombre2, "
               "strApellido1, strApellido2, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
               "strCodLocali, strZona, strCodAdmin, dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, strDirUsu, "
               "strTelsUsu, logUsrActivo, strCodEtnia, strCodGrupoPob) VALUES (?, ?, ?, ?, ?, ?, ?, '057', '01', "
               "'05', '01', '001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {p.numero, p.tipo, p.regimen, p.nombre1, p.nombre2.isNull() ? QVariant() : QVariant(p.nombre2),
                p.apellido1, p.apellido2, p.locali, p.zona, p.admin, p.fechaNac, p.unidad, p.edad, p.sexo,
                p.direccion, p.telefono, p.activo, p.etnia, p.grupoPob});
}

// The adult is the same for every person, so two calls give two persons one responsible document;
// only the kinship varies, with "01" and "03" available after lugarAnexo. Here the type is bound
// before the number.
inline bool responsable(const QString& tipo, const QString& numero, const QString& parentesco)
{
    return sql("INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strCodTipoId_Resp, strNumDoc_Resp, "
               "strNombre1_Resp, strNombre2_Resp, strApellido1_Resp, strApellido2_Resp, strCodParentesco) VALUES "
               "(?, ?, 'CC', '43111222', 'MARIA', 'LUZ', 'GOMEZ', 'RUA', ?)",
               {tipo, numero, parentesco});
}

// The code doubles as the name, so a test can look for one text in either column. An empty list
// succeeds without writing.
inline bool vacunas(const QStringList& codigos)
{
    for (const QString& c : codigos)
        if (!sql("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)", {c, c}))
            return false;
    return true;
}

// The date is a QVariant so that a dose without one can be stored, and biologico left out is bound
// as NULL. Inside this function valor is the dose number and hides the query helper of that name.
inline bool dosis(const QString& tipo, const QString& numero, const QString& vacuna, const QString& tipoApli,
                  int valor, const QVariant& fecha, const QVariant& biologico = {})
{
    return sql("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli, "
               "strFechaVacuna, strCodBiol) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {numero, tipo, vacuna, tipoApli, valor, fecha, biologico});
}

// Every write of `operacion` ("INSERT", "UPDATE" or "DELETE") on the table fails.
inline bool rechazar(const QString& tabla, const QString& operacion)
{
    // The triggers fire per row, so an UPDATE or DELETE that matches no row still succeeds. On
    // PostgreSQL the exception also leaves an open transaction unusable until it is rolled back to
    // a point before the failure.
    if (gConexion.esServidor())
        return sql("CREATE OR REPLACE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN "
                   "RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql") &&
               sql(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                  "vk_rechazo()")
                       .arg(operacion, tabla));
    // RAISE(ABORT) undoes the failing statement but keeps earlier work of the transaction, so the
    // code under test must roll that back itself. SQLite trigger names are unique in the whole
    // schema, so one refusal can be in place at a time.
    return sql(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE %1 ON %2 BEGIN "
                              "SELECT RAISE(ABORT, 'escritura rechazada'); END")
                   .arg(operacion, tabla));
}

}  // namespace vk::prueba
