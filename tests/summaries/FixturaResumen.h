/*
 * Prepares the database and the session for tests that store, import and compare monthly dose
 * totals. `datosBase()` must run first, on a connection that is already open, because the codes
 * used by the later rows come from it. `dosis` writes stored rows and `staged` writes rows waiting
 * under a user's name, both with the same key, and `totalesDosis` reads either table back as short
 * lines to compare. `fallarEn` makes a later write fail on purpose. `sesion` and `derechos` belong
 * together through profile "09".
 */
#pragma once
// Rows for the monthly-summary tests: one municipality with two institutions
// (one that does not report vaccination), a regime with its insurer, a vaccine
// with newborn, dose and booster applications over three summary age groups,
// one with ten doses, biologicals, a syringe and completed-schedule definitions.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"

#include <QStringList>

namespace vk::prueba::resumen {

inline const QString kIps1 = QStringLiteral("050010000001");
inline const QString kIps2 = QStringLiteral("050010000002");

// Callers chain on the result, so a failed insert stops the fixture, and the warning shows the
// statement and the engine's error.
inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// A result that is null or not a number becomes 0, so a missing row and a stored zero look alike.
// Where the difference matters, count the rows instead.
inline qint64 numero(const QString& sql, const QVariantList& valores = {})
{
    return gConexion.escalar(sql, valores).toLongLong();
}

// Columns G2 "DE 1 A 4 AÑOS" (1-4), G3 "DE 5 A 9 AÑOS" (5-9), G1 "MENOR DE 1 AÑO" (0-0)
// in name order; G4 belongs to the vaccine but not to its summary.
// Vaccine V1 "POLIO": a newborn application from 0 to 5 years, two doses from 2
// months to 5 years, a booster from 1 to 5 years. Vaccine V10 "DIEZ": ten doses
// from 2 months to 5 years. Vaccine V0 "SIN ESQUEMA" has no schedule, V2
// "SIN GRUPOS" a schedule but no summary age group.
inline bool datosBase()
{
    if (!municipioDePrueba())
        return false;
    // The statements run from top to bottom, so catalogue rows come before the rows that use their
    // codes. Flags are bound as values and not written into the SQL. For the age groups of a
    // vaccine they leave out V1 with G004 and V2 with G002, and for the completed schedules the
    // definition of G004.
    const QList<QPair<QString, QVariantList>> filas{
        {"INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
         "logActiva, logInformanVac) VALUES ('057', '05', '001', ?, 'HOSPITAL UNO', ?, ?), "
         "('057', '05', '001', ?, 'CLINICA SIN VACUNAS', ?, ?)",
         {kIps1, true, true, kIps2, true, false}},
        {"INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES ('057', '01', '08', "
         "'ATLANTICO')",
         {}},
        {"INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) VALUES "
         "('057', '01', '05', '01', '002', 'BELLO')",
         {}},
        {"INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'NUEVA EPS')",
         {}},
        {"INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '1')", {}},
        {"INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (1, 'INDIGENA')", {}},
        {"INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin) VALUES "
         "('G001', 'MENOR DE 1 AÑO', 0, 0), ('G002', 'DE 1 A 4 AÑOS', 1, 4), ('G003', 'DE 5 A 9 AÑOS', 5, 9), "
         "('G004', 'ADULTOS', 20, 59)",
         {}},
        {"INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi) VALUES "
         "('V1', 'POLIO', 2, 1, 1), ('V10', 'DIEZ', 10, 0, 0), ('V0', 'SIN ESQUEMA', 1, 0, 0), "
         "('V2', 'SIN GRUPOS', 1, 0, 0)",
         {}},
        {"INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intEdad_I, strMedida_Edad_I, "
         "intEdad_F, strMedida_Edad_F) VALUES ('V1', 'A', 1, 0, 'A', 5, 'A'), ('V1', 'D', 1, 2, 'M', 5, 'A'), "
         "('V1', 'D', 2, 4, 'M', 5, 'A'), ('V1', 'R', 1, 1, 'A', 5, 'A'), ('V2', 'D', 1, 2, 'M', 5, 'A')",
         {}},
        {"INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen) VALUES ('V1', 'G001', ?), "
         "('V1', 'G002', ?), ('V1', 'G003', ?), ('V1', 'G004', ?), ('V10', 'G002', ?), ('V2', 'G002', ?)",
         {true, true, true, false, true, false}},
        {"INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, intValorApli, logResumen) "
         "VALUES ('G002', 'V1', 'D', 2, ?), ('G003', 'V1', 'R', 1, ?), ('G004', 'V1', 'D', 1, ?)",
         {true, true, false}},
        {"INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'ANTIPOLIO'), ('B2', 'BCG')", {}},
        {"INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('J1', 'JERINGA 1 ML', 'J')", {}},
    };
    // Stops at the first failure without undoing the rows already inserted, so after a false the
    // database is only partly filled.
    for (const auto& f : filas)
        if (!fijar(f.first, f.second))
            return false;
    // Doses 3 to 10 go in before doses 1 and 2, which follow in the last insert. The stored order
    // is therefore not the dose order, and a query that needs 1 to 10 has to sort by number.
    for (int i = 3; i <= 10; ++i)
        if (!fijar(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intEdad_I, "
                                  "strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES ('V10', 'D', ?, 2, 'M', 5, 'A')"),
                   {i}))
            return false;
    return fijar(QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intEdad_I, "
                                "strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES ('V10', 'D', 1, 2, 'M', 5, 'A'), "
                                "('V10', 'D', 2, 2, 'M', 5, 'A')"));
}

// A stored dose-summary row of the test key (institution kIps1 unless given,
// regime 1, insurer EPS001, residence = place, ethnicity 6, population group 5).
inline bool dosis(const QString& vacuna, const QString& tipo, int num, const QString& grupo, qint64 total,
                  bool automatico = false, const QString& sector = QStringLiteral("O"), int ano = 2015, int mes = 3,
                  const QVariant& ips = kIps1)
{
    // The institution is a QVariant, unlike the QString of `staged`, so that a row can be stored
    // with a null one; `totalesDosis` marks such a row. By default the row is not automatic and
    // belongs to sector O in March 2015, which is also the month that `staged` uses.
    return fijar(QStringLiteral(
                     "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                     "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, "
                     "strCodDepto_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, "
                     "lngTotAplicadas, logAutomatico, strCodRegion_Usrs, strCodSubReg_Usrs, strCodEtnia, "
                     "strCodGrupoPob, strSector) VALUES ('057', '01', '05', '01', '001', ?, 'EPS001', '1', ?, ?, "
                     "'057', '05', '001', ?, ?, ?, ?, ?, ?, '01', '01', 6, 5, ?)"),
                 {ips, ano, mes, vacuna, tipo, num, grupo, total, automatico, sector});
}

// A staged row of `usuario` for the same key.
inline bool staged(const QString& usuario, const QString& tipo, int num, const QString& grupo, qint64 total,
                   int ano = 2015, int mes = 3, const QString& ips = kIps1)
{
    // The user goes into `strGUI`, which keeps apart the staged rows of different users. The
    // vaccine V1, sector O and the non-automatic flag are fixed, so a staged row matches a `dosis`
    // row for V1 with the same type, number, group and month.
    return fijar(QStringLiteral(
                     "INSERT INTO tblResumenVacXVac_import (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                     "strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, "
                     "strCodPais_Usrs, strCodDepto_Usrs, strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, "
                     "strCodGredad, lngTotAplicadas, logAutomatico, strCodRegion_Usrs, strCodSubReg_Usrs, "
                     "strCodEtnia, strCodGrupoPob, strSector, strGUI) VALUES ('057', '01', '05', '01', '001', ?, "
                     "'EPS001', '1', ?, ?, '057', '05', '001', 'V1', ?, ?, ?, ?, ?, '01', '01', 6, 5, 'O', ?)"),
                 {ips, ano, mes, tipo, num, grupo, total, false, usuario});
}

// The stored totals of V1 as "type num group total" lines, in a fixed order.
inline QStringList totalesDosis(const QString& tabla = QStringLiteral("tblResumenVacXVac"),
                                const QString& usuario = QString())
{
    // The one filter is the staging user, so pass `usuario` just with a table that has a `strGUI`
    // column, such as the import table. Without it the lines cover the whole table.
    QStringList r;
    const QString donde = usuario.isEmpty() ? QString() : QStringLiteral(" WHERE strGUI = ?");
    const QVariantList v = usuario.isEmpty() ? QVariantList() : QVariantList{usuario};
    // The table name is joined to the text because it cannot be bound. The total is the last sort
    // key, so rows that share type, number and group still come out in a fixed order.
    for (const Fila& f : gConexion.consultar(
             QStringLiteral("SELECT strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, strCodPrestador FROM ") +
                 tabla + donde + QStringLiteral(" ORDER BY strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas"),
             v))
        r << QStringLiteral("%1 %2 %3 %4%5")
                 .arg(f.texto(u"strCodTipoApli"))
                 .arg(f.entero(u"intNumApli"))
                 .arg(f.texto(u"strCodGredad"))
                 .arg(f.entero(u"lngTotAplicadas"))
                 .arg(f.esNulo(u"strCodPrestador") ? QStringLiteral(" NULL") : QString());
    return r;
}

// Makes every `operacion` ("INSERT", "UPDATE", "DELETE") on the table fail.
inline bool fallarEn(const QString& tabla, const QString& operacion)
{
    // The name joins table and operation, for example "vk_fallo_tblresumenvacxvac_insert", so
    // several failures can be set up together. Asking twice for the same pair fails, because the
    // trigger already exists.
    const QString nombre = QStringLiteral("vk_fallo_%1_%2").arg(tabla, operacion).toLower();
    // On the server a trigger needs a function, and `OR REPLACE` lets later calls define it again.
    // It fires for each row, so an UPDATE or DELETE that matches no row still succeeds. The
    // exception also leaves an open transaction unusable until it is rolled back.
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE OR REPLACE FUNCTION vk_fallo() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'fallo provocado'; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION vk_fallo()")
                         .arg(nombre, operacion, tabla));
    // The desktop engine raises the error inside the trigger itself. ABORT undoes the current
    // statement but leaves an open transaction active, so undoing the earlier statements is up to
    // the code under test.
    return fijar(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END")
                     .arg(nombre, operacion, tabla));
}

// `gAdministrador` is not touched here, so it keeps the value it had. The profile code must stay
// equal to the one that `derechos` inserts, or the session gets none of those rights.
inline void sesion(const QString& usuario = QStringLiteral("ANA"), bool super = false, const QString& ips = QString())
{
    gUsuario = usuario;
    gNombreUsuario = usuario;
    gSuperUsuario = super;
    gCodIPSUsuario = ips;
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gCodPerfil = QStringLiteral("09");
}

// Profile "09" with these rights (update, delete, print) on the summary processes.
inline bool derechos(const QList<std::tuple<QString, bool, bool, bool>>& procesos)
{
    // The profile row is inserted on each call, so give the processes in a single list and not in
    // several calls.
    if (!fijar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('09', 'PRUEBA')")))
        return false;
    // The three flags are update, delete and print, in that order. The right to open is stored as
    // true for each process listed; a process left out gets no rights row at all.
    for (const auto& [proceso, gr, el, im] : procesos)
        if (!fijar(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso) VALUES (?, 'RESUMEN')"),
                   {proceso}) ||
            !fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, "
                                  "logActualizar, logEliminar, logImprimir) VALUES ('09', ?, ?, ?, ?, ?)"),
                   {proceso, true, gr, el, im}))
            return false;
    return true;
}

// Gives profile "09" full rights on four processes. For a test of a missing right, call `derechos`
// directly instead of this, with the flag in question set to false.
inline bool todosLosDerechos()
{
    return derechos({{QStringLiteral("01030100000000"), true, true, true},
                     {QStringLiteral("01030200000000"), true, true, true},
                     {QStringLiteral("01030300000000"), true, true, true},
                     {QStringLiteral("01030400000000"), true, true, true}});
}

}  // namespace vk::prueba::resumen
