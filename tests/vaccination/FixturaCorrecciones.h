/*
 * Fills the database tables that the batch corrections work on, one row per call for persons,
 * doses and procedures, and reads single values back. The builders return a bool, so a test can
 * chain them with && and stop at the first failed insert. Persons and procedures are described by
 * structs whose defaults agree with each other, so a test changes only the field it wants to
 * differ. rechazar() then installs a trigger, written for whichever engine the connection uses, to
 * provoke a write error.
 */
#pragma once
// Builders for the batch corrections: persons with a stored age, historical and
// applied doses, service-record procedures, the schedule of an age group, and a
// trigger that makes one kind of write of a table fail.
#include "FixturaDosis.h"

namespace vk::prueba {

// Its codes match those persona() writes except the last, so setting mpio to "002" is enough to
// place a person here.
inline bool mpioDos()
{
    return fijar(QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
                                " strNomMpio) VALUES ('057', '01', '05', '01', '002', 'ABEJORRAL')"));
}

// The vaccine "VI0703" (three doses) in the schedule, and "DPT001" (one dose).
inline bool vacunasCorreccion()
{
    return vacunaConCuentas(QStringLiteral("VI0703"), QStringLiteral("POLIO"), 3, 0, 0) &&
           vacunaConCuentas(QStringLiteral("DPT001"), QStringLiteral("DPT"), 3, 0, 0) &&
           entradaEsquema("VI0703", "D", 1, 0, "D", 0, "D", 11, "M") &&
           entradaEsquema("VI0703", "D", 2, 60, "D", 0, "D", 11, "M") &&
           entradaEsquema("VI0703", "D", 3, 60, "D", 0, "D", 11, "M") &&
           entradaEsquema("DPT001", "D", 1, 0, "D", 0, "D", 11, "M") &&
           fijar(QStringLiteral("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E001', 'FIEBRE')"));
}

// num has no default and must be set for each person. The age is stored as given, not worked out
// from nacimiento, so the two can be made to disagree. The QVariant fields can also carry a null,
// to store NULL in their column.
struct PersonaCorreccion {
    QString tipo = QStringLiteral("RC");
    QString num;
    int edad = 5;
    QString unidad = QStringLiteral("2");
    QString sexo = QStringLiteral("F");
    bool activo = true;
    QString mpio = QStringLiteral("001");
    QVariant embarazada = false;
    bool completo = false;
    QString nacimiento = QStringLiteral("2013/10/01");
    QVariant apellido2 = QStringLiteral("GOMEZ");
    QVariant nombre2 = QStringLiteral("MARIA");
    QString apellido1 = QStringLiteral("PEREZ");
};

inline bool persona(const PersonaCorreccion& p)
{
    // The values are bound by position, with the document number before its type; procedimiento()
    // has them the other way round. The fixed '2', 'EPS000', 6 and 5 equal the defaults of
    // Procedimiento, so change them together.
    return fijar(QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strCodAdmin,"
                                " strNombre1, strNombre2, strApellido1, strApellido2, strCodPais, strCodRegion,"
                                " strCodDepto, strCodSubReg, strCodMpio, dtmFecNac, intValorEdad, strUnidadMediEdad,"
                                " strSexo, logEmbarazada, logUsrActivo, strCodEtnia, strCodGrupoPob,"
                                " logEsquemaCompleto) VALUES (?, ?, '2', 'EPS000', 'ANA', ?, ?, ?, '057', '01', '05',"
                                " '01', ?, ?, ?, ?, ?, ?, ?, 6, 5, ?)"),
                 {p.num, p.tipo, p.nombre2, p.apellido1, p.apellido2, p.mpio, p.nacimiento, p.edad, p.unidad, p.sexo,
                  p.embarazada, p.activo, p.completo});
}

// Only builds the struct: the caller can still adjust fields before persona() inserts it.
inline PersonaCorreccion personaNum(const QString& num)
{
    PersonaCorreccion p;
    p.num = num;
    return p;
}

// A dose of the person; applied (logAplic) by the institution on the date.
inline bool dosisDe(const QString& tipo, const QString& num, const QString& vac, int numero, const QString& fecha,
                    bool aplicada = false, const QString& ips = kIps, const QString& biol = QStringLiteral("B1"))
{
    // The type is fixed to 'D' and the age to 5 with unit '2', the same as the defaults of
    // PersonaCorreccion.
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                                " strCodTipoApli, intValorApli, strFechaVacuna, logAplic, strCodBiol, intValorEdad,"
                                " strUnidadMediEdad) VALUES (?, ?, ?, ?, 'D', ?, ?, ?, ?, 5, '2')"),
                 {ips, num, tipo, vac, numero, fecha, aplicada, biol});
}

// A service-record procedure of the institution.
struct Procedimiento {
    // The date is day/month/year text here, while the birth date of PersonaCorreccion starts with
    // the year. embarazada defaults to null, where a default person has false.
    QString tipo = QStringLiteral("RC");
    QString num;
    QString fecha = QStringLiteral("15/03/2014");
    QString vac = QStringLiteral("VI0703");
    int numero = 1;
    QVariant edad = 5;
    QVariant unidad = QStringLiteral("2");
    QVariant sexo = QStringLiteral("F");
    QVariant embarazada = QVariant();
    QString regimen = QStringLiteral("2");
    QString admin = QStringLiteral("EPS000");
    int etnia = 6;
    int grupoPob = 5;
    QString ips = kIps;
};

inline bool procedimiento(const Procedimiento& p)
{
    return fijar(QStringLiteral("INSERT INTO tblRips_Procedim (strCodPrestador, strCodTipoId, strNumDoc, strFechaProc,"
                                " CodVac, TipoAplic, NumAplic, intValorEdad, strUnidadMediEdad, strSexo, logEmbarazada,"
                                " strCodTipoUsr, strCodAdmin, strCodEtnia, strCodGrupoPob)"
                                " VALUES (?, ?, ?, ?, ?, 'D', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {p.ips, p.tipo, p.num, p.fecha, p.vac, p.numero, p.edad, p.unidad, p.sexo, p.embarazada, p.regimen,
                  p.admin, p.etnia, p.grupoPob});
}

// Makes the writes of `evento` ("INSERT", "UPDATE" or "DELETE") on the table fail,
// for the rows that meet `cuando` (over NEW or OLD; empty: every row).
inline bool rechazar(const QString& tabla, const QString& evento, const QString& cuando = QString())
{
    // The counter lasts for the whole process, giving vk_rechazo_1, vk_rechazo_2 and so on, so
    // several rejections can be installed without their names clashing.
    static int n = 0;
    const QString nombre = QStringLiteral("vk_rechazo_%1").arg(++n);
    // PostgreSQL needs the function to exist before the trigger that calls it, and parentheses
    // around the WHEN condition. FOR EACH ROW is what lets that condition look at NEW or OLD; an
    // INSERT has only NEW and a DELETE only OLD.
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql")
                         .arg(nombre)) &&
               fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1()")
                         .arg(nombre, evento, tabla,
                              cuando.isEmpty() ? QString() : QStringLiteral("WHEN (") + cuando + QStringLiteral(")")));
    // SQLite takes the body inside the trigger itself. ABORT undoes the failing statement but
    // leaves the transaction and its earlier statements in place, whereas a PostgreSQL error
    // blocks the transaction until a rollback.
    return fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, 'escritura rechazada');"
                                " END")
                     .arg(nombre, evento, tabla, cuando.isEmpty() ? QString() : QStringLiteral("WHEN ") + cuando));
}

inline QString texto1(const QString& sql, const QVariantList& v = {})
{
    // A NULL value comes back as an empty string. No success flag is requested here, unlike in
    // texto(), which turns a failed query into a visible message.
    return gConexion.escalar(sql, v).toString();
}

}  // namespace vk::prueba
