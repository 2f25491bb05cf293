/*
 * Builds the database rows and session globals that the cold-chain tests start from, and reads
 * back what a test has stored. Everything goes through the shared gConexion, so a test opens its
 * database first, then calls escenario(), and then adds equipment and readings, whose institution
 * and type codes refer to rows escenario() inserts. The writing helpers answer false after logging
 * the SQL and the error, so they can be chained with && inside a single check. The reading helpers
 * turn a failed query into a value that no expectation matches.
 */
#pragma once
// The cold chain's test scene: two active institutions of the test municipality,
// two equipment types, the clock of the temperature log, and helpers to write
// equipment and readings directly.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ModRedFrio.h"
#include "frmRedFrio.h"

#include <QDateTime>
#include <QTest>

namespace vk::prueba {

inline const QString kIps = QStringLiteral("050010000101");
inline const QString kOtraIps = QStringLiteral("050010000202");
inline const QString kNomIps = QStringLiteral("HOSPITAL DE PRUEBA");
inline const QString kNomOtraIps = QStringLiteral("CENTRO DE SALUD");

inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// A failed query comes back as a marker text holding the error description, so a comparison fails
// and shows the cause instead of passing as an empty value.
inline QString texto(const QString& sql, const QVariantList& valores = {})
{
    bool ok = true;
    const QVariant v = gConexion.escalar(sql, valores, &ok);
    return ok ? v.toString() : QStringLiteral("<fallo: %1>").arg(Err().descripcion);
}

// A failed query gives -1, which COUNT(*) cannot return, so a check for 0 rows does not pass
// because of an SQL error.
inline qint64 cuenta(const QString& sql, const QVariantList& valores = {})
{
    bool ok = true;
    const QVariant v = gConexion.escalar(sql, valores, &ok);
    return ok ? v.toLongLong() : -1;
}

// The institution comes before the equipment code in the parameters, but the code comes first in
// the column list and in the bound values. Keep the two orders apart when adding a column.
inline bool equipo(const QString& ips, const QString& cod, const QString& nombre, const QString& tipoEqui,
                   const QString& tipoTemp)
{
    return fijar(QStringLiteral("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo, strCodTipoEqui,"
                                " strCODTIPOTEMP) VALUES (?, ?, ?, ?, ?)"),
                 {cod, ips, nombre, tipoEqui, tipoTemp});
}

// A real reading (with an hour) of an equipment of kIps.
inline bool lectura(const QString& cod, const QString& ano, const QString& mes, const QString& dia, bool manana,
                    const QString& hora, const QString& valor, const QString& ips = kIps)
{
    // Minutes are fixed at '00' and the person at 'ANA'. The shift is bound last because
    // logjornada follows the literal minimum and maximum, although manana precedes the hour in the
    // parameters.
    return fijar(QStringLiteral("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp,"
                                " strdiatemp, strhoratemp, strminutemp, strvaltemp, strvaltempambi, strvaltemp_min,"
                                " strvaltemp_max, logjornada, strrespmedi) VALUES (?, ?, ?, ?, ?, ?, '00', ?, ' ', '',"
                                " '', ?, 'ANA')"),
                 {cod, ips, ano, mes, dia, hora, valor, manana});
}

// Profile "71" with the rights given on the two cold-chain processes (save, delete, print).
struct Derechos {
    // Every right defaults to true, so passing {} gives the process full rights, and a caller
    // spells out just the ones it wants to withdraw.
    bool grabar = true, eliminar = true, imprimir = true;
};
inline bool perfilRedFrio(const Derechos& equipos = {}, const Derechos& temperaturas = {})
{
    if (!fijar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('71', 'OPERADOR RED DE FRIO')")))
        return false;
    // The first process takes the equipment rights and the second the temperature rights. Both are
    // tied to profile 71, the one escenario() puts in gCodPerfil.
    const QList<QPair<QString, Derechos>> procesos{{QStringLiteral("01040100000000"), equipos},
                                                   {QStringLiteral("01040200000000"), temperaturas}};
    // The process row is inserted when its count is 0, so a database that already has it gets no
    // duplicate. The profile's rights are then added in either case, with the right to open fixed
    // at true.
    for (const auto& p : procesos)
        if ((cuenta(QStringLiteral("SELECT COUNT(*) FROM tblProcesos WHERE strCodProceso = ?"), {p.first}) == 0 &&
             !fijar(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu)"
                                   " VALUES (?, ?, 'mnuCF')"),
                    {p.first, QStringLiteral("RED DE FRIO ") + p.first})) ||
            !fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir,"
                                  " logActualizar, logEliminar, logImprimir) VALUES ('71', ?, ?, ?, ?, ?)"),
                   {p.first, true, p.second.grabar, p.second.eliminar, p.second.imprimir}))
            return false;
    return true;
}

// Globals of a session of user LUIS (no superuser, every right through profile 71),
// the place and the two institutions, and the types "01" NEVERA and "02"
// CONGELADOR; the clock of the temperature log stopped at `ahora`.
inline bool escenario(const QDateTime& ahora = QDateTime(QDate(2013, 5, 20), QTime(15, 30)))
{
    // The resets come first because they would wipe the globals assigned below. The connection
    // must already be open, since the engine letter and its true and false literals are read from
    // it.
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = false;
    gCodPerfil = QStringLiteral("71");
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("SECRETARIA DE SALUD");
    gCodIPSUsuario.clear();
    gCodIPSRedFrio = QStringLiteral("999999999999");  // left by an earlier opening
    // The date is captured by value because the clock function is called long after this one has
    // returned.
    establecerRelojRedFrio([ahora] { return ahora; });
    // The && chain stops at the first insert that fails, and fijar has by then logged which one it
    // was.
    return municipioDePrueba() && perfilRedFrio() &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " strNomPrestador, logActiva) VALUES ('057', '05', '001', ?, ?, ?)"),
                 {kIps, kNomIps, true}) &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " strNomPrestador, logActiva) VALUES ('057', '05', '001', ?, ?, ?)"),
                 {kOtraIps, kNomOtraIps, true}) &&
           fijar(QStringLiteral("INSERT INTO tblTiposEquipos (strCodTipoEqui, strNomTipoEqui) VALUES ('01', 'NEVERA'),"
                                " ('02', 'CONGELADOR')"));
}

// Sorted by text and not by time: a line starting with MODIFICO precedes one starting with REG.,
// and for the same day MAÑANA precedes TARDE. Expected lists must be written in that order.
inline QStringList transacciones()
{
    QStringList l;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT strDescripcion FROM tblTransacciones_Usrs"
                                                            " ORDER BY strDescripcion")))
        l << f.texto(u"strDescripcion");
    return l;
}

}  // namespace vk::prueba
