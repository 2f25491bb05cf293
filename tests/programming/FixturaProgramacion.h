/*
 * Fills a test database with fixed rows and gives small helpers to run, count and read back
 * values. Statements go through the shared gConexion, so a database must be open before seeding or
 * counting; mundoEnEscritorio does both steps in that order. Seeding also sets global country and
 * user values, which stay set after the call, and stops at the first statement that fails. The
 * codes and names written here are the ones tests later pick from lists and compare.
 */
#pragma once
// A small world for the population and programming tests: two municipalities of
// one department, two vaccines with their summary age groups (one of them the
// under-one-year group), and one insurer serving two regimes.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"

#include <QComboBox>
#include <QStringList>
#include <QTest>

namespace vk::prueba {

inline bool fijarSql(const QString& sql, const QVariantList& v = {})
{
    if (gConexion.ejecutar(sql, v))
        return true;
    // Callers get only a bool, so the statement and its error text are logged here; a failed
    // QVERIFY would not tell which insert broke.
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

inline bool mundoProgramacion()
{
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gSuperUsuario = true;
    gCodPerfil.clear();
    if (!municipioDePrueba())
        return false;
    const QString mpio = QStringLiteral("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                        "strCodMpio, strNomMpio) VALUES (?, ?, ?, ?, ?, ?)");
    const QString grupo = QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, "
                                         "intEdadIni, intEdadFin) VALUES (?, ?, ?, ?)");
    const QString vac = QStringLiteral(
        "INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi, "
        "intFactorPerdida, strTipoApli_desde, intNumApli_desde, strTipoApli_hasta, intNumApli_hasta) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString gxv = QStringLiteral(
        "INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) VALUES (?, ?, ?, ?)");
    // The && chain stops at the first false, so rows that others name by code come first: vaccines
    // and age groups before tblGruposEdadXVac, the insurer before its regimes. XX gets no age
    // group, and G003 is tied to VOP with logResumen false.
    return fijarSql(mpio, {"057", "01", "05", "01", "002", "ENVIGADO"}) &&
           fijarSql(mpio, {"057", "01", "05", "01", "003", "ITAGUI"}) &&
           fijarSql(grupo, {"G001", "<01 AÑO", 0, 0}) && fijarSql(grupo, {"G002", "01 AÑO", 1, 1}) &&
           fijarSql(grupo, {"G003", "02 AÑOS", 2, 2}) &&
           // Three doses and two boosters, all programmed; loss factor 1.5.
           fijarSql(vac, {"VOP", "POLIO", 3, 2, 0, 1.5, "D", 1, "R", 2}) &&
           // One additional application, three doses and one booster.
           fijarSql(vac, {"HB", "HEPATITIS B", 3, 1, 1, 2.0, "A", 1, "R", 1}) &&
           // No programming range.
           fijarSql(vac, {"XX", "SIN RANGO", 1, 0, 0, 1.0, QVariant(), 0, QVariant(), 0}) &&
           fijarSql(gxv, {"VOP", "G001", true, false}) && fijarSql(gxv, {"VOP", "G002", true, false}) &&
           fijarSql(gxv, {"VOP", "G003", false, true}) && fijarSql(gxv, {"HB", "G001", true, false}) &&
           fijarSql(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) "
                                   "VALUES (?, ?, ?)"),
                    {"057", "EPS001", "SALUD TOTAL"}) &&
           fijarSql(QStringLiteral("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES (?, ?, ?)"),
                    {"057", "EPS001", "1"}) &&
           fijarSql(QStringLiteral("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES (?, ?, ?)"),
                    {"057", "EPS001", "2"});
}

// The world on a new desktop database.
inline bool mundoEnEscritorio(BaseDatosPrueba& bd)
{
    return bd.abrir(kMotorEscritorio) && mundoProgramacion();
}

inline QStringList textos(const QComboBox* c)
{
    // List order is kept, so comparing the result also checks the sorting.
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

inline qint64 contar(const QString& sql, const QVariantList& v = {})
{
    // toLongLong turns a null or non-numeric value into 0, so a 0 alone does not prove that the
    // query ran.
    return gConexion.escalar(sql, v).toLongLong();
}

}  // namespace vk::prueba
