/*
 * Fills the open database with rows for tests that match service records against doses and
 * invoices, and reads values back as text. Every insert goes through fijar, which reports a failed
 * statement and returns false, so the builders chain with && and stop at the first failure. The
 * base data goes in first, since the defaults of the record struct name a person, a vaccine, an
 * institution and an insurer that datosBase inserts. One such struct feeds both the service record
 * and its dose, so the two agree unless a test changes it between the calls. The builders open no
 * transaction of their own.
 */
#pragma once
// The data of the service-record adjustment tests: one municipality with two
// reporting institutions (one without NIT), two insurers of the contributory
// regime, three vaccines, and builders of service records, doses and invoices.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"

#include <QVariant>

namespace vk::prueba::ajuste {

inline const QString kIps = QStringLiteral("050010000101");
inline const QString kIpsSinNit = QStringLiteral("050010000202");
inline const QString kNit = QStringLiteral("890900123");
inline const QString kFecha = QStringLiteral("05/07/2013");  // as the service records store it
// The same day as kFecha in the year-first form that dosis writes.
inline const QString kFechaDosis = QStringLiteral("2013/07/05");

// The warning quotes the statement because a chain of calls hands its caller nothing but false,
// which would not tell which insert was refused.
inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

inline bool datosBase()
{
    if (!municipioDePrueba())
        return false;
    const QString ips = QStringLiteral(
        "INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
        "strNumId, logInformanVac, logActiva) VALUES ('057', '05', '001', ?, ?, ?, ?, ?)");
    // The third institution has logInformanVac false, so a query that forgets that filter returns
    // three rows instead of two. EPS002 is tied to regimes 1 and 2, EPS001 only to 1.
    return fijar(ips, {kIps, "HOSPITAL UNO", kNit, true, true}) &&
           fijar(ips, {kIpsSinNit, "CENTRO SIN NIT", QVariant(), true, true}) &&
           fijar(ips, {"050010000303", "NO INFORMA", "1", false, true}) &&
           fijar("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES "
                 "('057', 'EPS001', 'SALUD UNO'), ('057', 'EPS002', 'SALUD DOS')") &&
           fijar("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES "
                 "('057', 'EPS001', '1'), ('057', 'EPS002', '1'), ('057', 'EPS002', '2')") &&
           fijar("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG001', 'BCG'), "
                 "('HEPB01', 'HEPATITIS B'), ('POL001', 'POLIO')") &&
           fijar("INSERT INTO tblUsuarios (strCodTipoId, strNumDoc) VALUES ('RC', '1001'), ('RC', '1002'), "
                 "('TI', '2001')");
}

// A test overrides just the fields its case is about.
struct Rips {
    QString numDoc = QStringLiteral("1001");
    QString tipoId = QStringLiteral("RC");
    QString fecha = kFecha;
    QString codProc = QStringLiteral("993102");
    QString codVac = QStringLiteral("BCG001");
    // The invoice number and the value are QVariant so that a test can also store NULL in them.
    QVariant numFac = QString();
    QVariant valor = QStringLiteral("0");
    QString ips = kIps;
    QString regimen = QStringLiteral("1");
    QString admin = QStringLiteral("EPS001");
    int numApli = 1;
};

inline bool rips(const Rips& r)
{
    return fijar("INSERT INTO tblRips_Procedim (strNumFactura, strCodPrestador, strCodTipoId, strNumDoc, "
                 "strFechaProc, strCodProc, strValorProcedimiento, CodVac, TipoAplic, NumAplic, CodBiol, "
                 "strCodAdmin, strCodTipoUsr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'D', ?, 'B1', ?, ?)",
                 {r.numFac, r.ips, r.tipoId, r.numDoc, r.fecha, r.codProc, r.valor, r.codVac, r.numApli, r.admin,
                  r.regimen});
}

// The dose a service record stands for.
inline bool dosis(const Rips& r, double valor = 0)
{
    // The date is cut by position, so fecha must be a zero-padded dd/mm/yyyy: "05/07/2013" gives
    // "2013", "07" and "05", joined as "2013/07/05". The value stored in the dose is the valor
    // argument, not r.valor, which lets a test make the record and the dose disagree.
    const QString f = r.fecha;
    return fijar("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli, "
                 "strCodPrestador, strFechaVacuna, strCodProc, strNumFactura, dblValorProcedimiento) "
                 "VALUES (?, ?, ?, 'D', ?, ?, ?, ?, ?, ?)",
                 {r.numDoc, r.tipoId, r.codVac, r.numApli, r.ips, f.mid(6, 4) + '/' + f.mid(3, 2) + '/' + f.left(2),
                  r.codProc, QString(r.numFac.toString() + QStringLiteral("")), valor});  // '' as the dose road writes it
}

inline bool ripsConDosis(const Rips& r, double valor = 0)
{
    return rips(r) && dosis(r, valor);
}

// The insurer's name is fixed in the statement, so passing another admin changes the code alone.
inline bool factura(const QString& numFac, const QString& neto, const QString& fecha = kFecha,
                    const QString& admin = QStringLiteral("EPS001"))
{
    return fijar("INSERT INTO tblRips_Facturas (strCodIPS, strNomIPS, strTipoId, strNumId, strNumFac, strFechaFac, "
                 "strCodAdmin, strNomAdmin, strNetoAPagar) VALUES (?, 'HOSPITAL UNO', 'NI', ?, ?, ?, ?, 'SALUD UNO', ?)",
                 {kIps, kNit, numFac, fecha, admin, neto});
}

// NULL and a failed query come back as marks of their own, so a comparison can tell both from an
// empty string.
inline QString texto(const QString& sql, const QVariantList& valores = {})
{
    bool ok = true;
    const QVariant v = gConexion.escalar(sql, valores, &ok);
    return ok ? (v.isNull() ? QStringLiteral("<NULL>") : v.toString()) : QStringLiteral("<ERROR>");
}

inline QString netoFactura(const QString& numFac, const QString& admin = QStringLiteral("EPS001"))
{
    return texto("SELECT strNetoAPagar FROM tblRips_Facturas WHERE strCodIPS = ? AND strCodAdmin = ? AND strNumFac = ?",
                 {kIps, admin, numFac});
}

// Makes the inserts or the updates of a table fail, as a database that refuses the write.
inline bool rechazar(const QString& tabla, const QString& operacion)
{
    // PostgreSQL needs a function for the trigger to call; OR REPLACE lets a second table be
    // blocked with the same one. The table and the operation are pasted into the text because a
    // trigger definition takes no bound values.
    if (gConexion.esServidor())
        return fijar("CREATE OR REPLACE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN "
                     "RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql") &&
               fijar(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION vk_rechazo()")
                         .arg(operacion, tabla));
    return fijar(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                "'escritura rechazada'); END")
                     .arg(operacion, tabla));
}

// The resets run before the assignments so that the values set here are the ones left standing.
// The rows in the database are not touched.
inline void reiniciar()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    Err().limpiar();
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gSuperUsuario = true;
    gUsuario = QStringLiteral("SUPVTRQ92");
    gCodPerfil = QStringLiteral("01");
}

}  // namespace vk::prueba::ajuste
