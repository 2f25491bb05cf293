/*
 * Fills the open global connection with known rows, so that a test can set stored summaries
 * against each other and work out the result by hand. `datosBase()` goes first and writes the
 * catalogues; the summary rows are then added month by month. `saldo` and `aplicadas` are short
 * forms of `movimiento`, which picks the biological or the syringe table, while `dosis` writes to
 * the vaccine table. Each insert goes through `fijar` and reports failure by its result, so
 * callers should check it. `sesion` sets the user globals and writes nothing.
 */
#pragma once
// Rows for the summary audit tests: one municipality with two institutions,
// vaccines, biologicals and the associations between them, syringes, and rows
// of the stock movement and dose summaries.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"

#include <QList>

namespace vk::prueba::auditoria {

inline const QString kIps1 = QStringLiteral("050010000001");
inline const QString kIps2 = QStringLiteral("050010000002");

// Prints the statement and the error text on failure, because the false that comes back does not
// say which insert of a chain went wrong.
inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// Vaccines V1 "ANTIPOLIO", V2 "TRIPLE VIRAL", V3 "SARAMPION", V4 "PAPERAS";
// biologicals B1 "VOP" (V1), B2 "SRP" (V2, V3, V4), B3 "SR" (V3), B4 "OTRO" (V1,
// not for the summary); syringes J1, J2.
inline bool datosBase()
{
    // The `&&` chain stops at the first insert that fails, and the rows already written stay. The
    // flags of the vaccine associations are bound in pairs, summary then history: five pairs are
    // true and true, and the last, B4 with V1, is false and true.
    return municipioDePrueba() &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, "
                                "strNomPrestador, logActiva) VALUES ('057', '05', '001', ?, 'HOSPITAL UNO', ?), "
                                "('057', '05', '001', ?, 'HOSPITAL DOS', ?)"),
                 {kIps1, true, kIps2, true}) &&
           fijar(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V1', 'ANTIPOLIO'), "
                                "('V2', 'TRIPLE VIRAL'), ('V3', 'SARAMPION'), ('V4', 'PAPERAS')")) &&
           fijar(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'VOP'), "
                                "('B2', 'SRP'), ('B3', 'SR'), ('B4', 'OTRO')")) &&
           fijar(QStringLiteral("INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria) VALUES "
                                "('B1', 'V1', ?, ?), ('B2', 'V2', ?, ?), ('B2', 'V3', ?, ?), ('B2', 'V4', ?, ?), "
                                "('B3', 'V3', ?, ?), ('B4', 'V1', ?, ?)"),
                 {true, true, true, true, true, true, true, true, true, true, false, true}) &&
           fijar(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES "
                                "('J1', 'JERINGA 1 ML', 'J'), ('J2', 'JERINGA 5 ML', 'J')")) &&
           fijar(QStringLiteral("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad) VALUES "
                                "('G1', 'MENORES DE 1 AÑO'), ('G2', '1 AÑO')"));
}

// A stock movement summary row at the test place; figures Saldo_Ant, Entradas,
// Distribuidas, Aplicadas, Perdidas, Saldo_Act.
inline bool movimiento(const QString& tipo, int ano, int mes, const QString& producto, const QString& sector,
                       const QList<qint64>& cifras, bool automatico = true, bool cerrado = true,
                       const QString& ips = kIps1)
{
    // "J" selects the syringe table and its column names; another value selects the biological
    // one. The two tables differ in those names, so one statement serves both.
    const bool jer = tipo == QLatin1String("J");
    QVariantList v{QStringLiteral("057"), QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("01"),
                   QStringLiteral("001"), ips, ano, mes, producto, sector};
    // `cifras` must hold exactly six figures in the column order. With the ten key values before
    // them and the two flags after, they make the eighteen values that the statement expects; a
    // shorter or longer list does not match its placeholders.
    for (qint64 x : cifras)
        v << x;
    v << automatico << cerrado;
    // Table and column names cannot be bound as parameters, so they are put into the text with
    // `arg`, while the data stays bound.
    return fijar(QStringLiteral("INSERT INTO %1 (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                                "strCodPrestador, %2, %3, %4, %5, lngSaldo_Ant, lngEntradas, lngDistribuidas, "
                                "lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) VALUES "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(jer ? QStringLiteral("tblResumen_MoviXJer") : QStringLiteral("tblResumen_MoviXBiol"),
                          jer ? QStringLiteral("intAñoResJer") : QStringLiteral("intAñoResBiol"),
                          jer ? QStringLiteral("intMesResJer") : QStringLiteral("intMesResBiol"),
                          jer ? QStringLiteral("strCodJer") : QStringLiteral("strCodBiol"),
                          jer ? QStringLiteral("strTipoJer") : QStringLiteral("strTipoBiol")),
                 v);
}

// Balances only: opening and closing.
inline bool saldo(const QString& tipo, int ano, int mes, const QString& producto, const QString& sector,
                  qint64 anterior, qint64 actual, bool automatico = true, const QString& ips = kIps1)
{
    // The closing figure is stored as given and not worked out. `saldo("B", 2015, 3, "B1", "O",
    // 10, 25)` stores 10 and 25 with no movement between them, which lets a test build a month
    // that does not add up.
    return movimiento(tipo, ano, mes, producto, sector, {anterior, 0, 0, 0, 0, actual}, automatico, true, ips);
}

// Applications of a biological in the month.
inline bool aplicadas(int ano, int mes, const QString& biol, qint64 n, const QString& sector = QStringLiteral("O"),
                      bool automatico = true, const QString& ips = kIps1)
{
    // The same n goes in as received and as applied, so the month balances at zero: with n = 8, 0
    // + 8 - 8 = 0.
    return movimiento(QStringLiteral("B"), ano, mes, biol, sector, {0, n, 0, n, 0, 0}, automatico, true, ips);
}

// A dose summary row (one age group and application).
inline bool dosis(int ano, int mes, const QString& vacuna, qint64 n, bool automatico = true,
                  const QString& grupo = QStringLiteral("G1"), const QString& ips = kIps1)
{
    // The application is fixed as type D, number 1. To give a vaccine several rows in one month,
    // vary the age group or the institution.
    return fijar(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                "strCodMpio, strCodPrestador, intAñoResVac, intMesResVac, strCodVacuna, "
                                "strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) VALUES "
                                "('057', '01', '05', '01', '001', ?, ?, ?, ?, 'D', 1, ?, ?, ?)"),
                 {ips, ano, mes, vacuna, grupo, n, automatico});
}

// Sets an administrator who is not a superuser. Without an argument the institution is emptied, so
// a value left by an earlier test does not carry over.
inline void sesion(const QString& ips = QString())
{
    gUsuario = QStringLiteral("ANA");
    gNombreUsuario = gUsuario;
    gAdministrador = true;
    gSuperUsuario = false;
    gCodIPSUsuario = ips;
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
}

}  // namespace vk::prueba::auditoria
