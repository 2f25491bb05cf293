/*
 * Prepares a kardex by plain inserts: datosKardex fills the catalogues, and loteK and movK then
 * write stock rows straight into the tables. Nothing here keeps lots and movements in step, so a
 * test that needs a lot quantity equal to the sum of its movements must pass matching figures. All
 * of it goes through the global gConexion.
 */
#pragma once
// Rows the kardex tests hang on: the test municipality with two institutions, two
// biologicals and a syringe, a producer, movement types that add and subtract, and
// helpers to write lots and movements directly.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"

#include <QString>
#include <QVariantList>

namespace vk::prueba {

// Returns false after logging the statement, so calls can be chained with && and checked in one
// place.
inline bool fijarK(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

inline qint64 enteroK(const QString& sql, const QVariantList& valores = {})
{
    return gConexion.escalar(sql, valores).toLongLong();
}

inline bool datosKardex()
{
    // These rows come before any lot or movement, because loteK and movK name LAB1, presentation
    // 01 and form 01 in fixed text. Type 10 takes units from stock but adds to the applications,
    // 20 takes from both stock and entries, and 30 has the operation N, neither S nor R.
    return municipioDePrueba() &&
           fijarK(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                 " strNomPrestador, logActiva) VALUES ('057', '05', '001', '050010000001',"
                                 " 'HOSPITAL UNO', TRUE), ('057', '05', '001', '050010000002', 'HOSPITAL DOS', TRUE)")) &&
           fijarK(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol, logInyectada) VALUES"
                                 " ('B1', 'TRIPLE VIRAL', TRUE), ('B2', 'ANTIPOLIO', FALSE)")) &&
           fijarK(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo)"
                                 " VALUES ('J1', 'JERINGA 1 ML', 'J')")) &&
           fijarK(QStringLiteral("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES ('LAB1', 'LABORATORIO UNO')")) &&
           fijarK(QStringLiteral("INSERT INTO tblTiposPresentacionBiol (strcodpresent, strNompresent) VALUES"
                                 " ('01', 'UNIDOSIS'), ('02', 'MULTIDOSIS')")) &&
           fijarK(QStringLiteral("INSERT INTO tblFormasInsumos (strCodForma, strNomForma) VALUES ('01', 'LIOFILIZADO')")) &&
           fijarK(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion,"
                                 " strConcepto, strOperaConcepto, logMostrar) VALUES"
                                 " ('01', 'ENTRADA POR COMPRA', 'S', 'E', 'S', TRUE),"
                                 " ('10', 'SALIDA POR APLICACION MANUAL', 'R', 'A', 'S', TRUE),"
                                 " ('20', 'DEVOLUCION AL PROVEEDOR', 'R', 'E', 'R', TRUE),"
                                 " ('30', 'AJUSTE SIN EFECTO', 'N', 'P', 'S', TRUE)"));
}

inline bool loteK(const QString& ips, const QString& producto, const QString& lote, const QString& sector,
                  qint64 cantidad, double valor = 100, const QString& tipo = QStringLiteral("B"))
{
    // The kind is not read off the product code, so a syringe needs J passed explicitly. The
    // expiry in 2099 keeps the lot from being out of date on the day a test runs.
    return fijarK(QStringLiteral("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strCodPresen,"
                                 " intCantiPresen, strCodformaprod, strNroLote, strTipoInsumo, logBiolPrell, strCodlab,"
                                 " dtmFechaVenc, dtmFechaRecep, intValorUni, strSector, lngCantiActual)"
                                 " VALUES (?, ?, '01', 10, '01', ?, ?, FALSE, 'LAB1', '2099/12/31', '2024/01/02', ?, ?, ?)"),
                  {ips, producto, lote, tipo, valor, sector, cantidad});
}

inline bool movK(const QString& ips, const QString& producto, const QString& lote, const QString& sector,
                 qint64 consecutivo, const QVariant& tipo, const QVariant& unidades, double valor = 100,
                 const QString& fecha = QStringLiteral("2024/01/05"), const QString& obs = QString(),
                 double saldo = 0)
{
    // tipo and unidades are QVariant, so a NULL can be stored in either. The value of the balance
    // is worked out here: a balance of 4 at 100 gives 400. The quantity in the lot's header is not
    // changed.
    return fijarK(QStringLiteral("INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab,"
                                 " strFechamov, strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor,"
                                 " strPersonaMovi, lngConsecutivo, strObservaciones, strSector, dtmFechaSistema)"
                                 " VALUES (?, ?, ?, 'LAB1', ?, ?, ?, ?, ?, ?, 'PRUEBA', ?, ?, ?, '2024/01/05')"),
                  {ips, producto, lote, fecha, tipo, unidades, valor, saldo, saldo * valor, consecutivo, obs, sector});
}

}  // namespace vk::prueba
