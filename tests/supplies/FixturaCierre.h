/*
 * Fills a freshly opened test database with the data a month closing needs and reads the result
 * back as sorted text lines that a test compares whole. A test calls datosBase first, because
 * lots, movements and summary rows name the products, institutions and movement types it inserts.
 * The writing helpers work through the global gConexion and return false when a statement fails,
 * so calls are joined with && and checked at once. The failure triggers and the snapshot share one
 * list of tables.
 */
#pragma once
// Rows for the month-closing tests: one municipality with two institutions, two
// biologicals and a syringe, movement types for each summary column, kardex lots
// and movements, summary rows, and a failure that strikes at the n-th row written.
#include "BaseDatosPrueba.h"
#include "CierreMes.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"

#include <QStringList>
#include <QTest>

namespace vk::prueba::cierre {

// Starts with 05 and 001, the department and municipality that datosBase stores beside it.
// contexto takes it by default; kIps2 serves as the other institution.
inline const QString kIps1 = QStringLiteral("050010000001");
inline const QString kIps2 = QStringLiteral("050010000002");

// A failed statement is logged with the text from Err(), since the bool returned tells the caller
// that something failed but not which statement.
inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

inline qint64 numero(const QString& sql, const QVariantList& valores = {})
{
    return gConexion.escalar(sql, valores).toLongLong();
}

// Movement types: "E+" and "E-" add to and take from the entries, "A+" the
// applications, "D+" the distributions, "P+" the losses.
inline bool datosBase()
{
    // && stops at the first insert that fails; the municipality goes first because the
    // institutions carry its codes. In the types, strOperaConcepto decides whether units add to or
    // take from the column named by strConcepto: E- has E and R, so 10 in by E+ and 3 by E- sum to
    // 7 entries.
    return municipioDePrueba() &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, "
                                "strNomPrestador, logActiva) VALUES ('057', '05', '001', ?, 'HOSPITAL UNO', ?), "
                                "('057', '05', '001', ?, 'HOSPITAL DOS', ?)"),
                 {kIps1, true, kIps2, true}) &&
           fijar(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'ANTIPOLIO'), "
                                "('B2', 'TRIPLE VIRAL'), ('B3', 'BCG')")) &&
           fijar(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES "
                                "('J1', 'JERINGA 1 ML', 'J')")) &&
           fijar(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion, "
                                "strConcepto, strOperaConcepto, logMostrar) VALUES "
                                "('E+', 'ENTRADA', 'S', 'E', 'S', ?), ('E-', 'ANULA ENTRADA', 'R', 'E', 'R', ?), "
                                "('A+', 'APLICACION', 'R', 'A', 'S', ?), ('D+', 'DISTRIBUCION', 'R', 'D', 'S', ?), "
                                "('P+', 'PERDIDA', 'R', 'P', 'S', ?)"),
                 {true, true, true, true, true});
}

inline CierreMes::Contexto contexto(const QString& tipo = QStringLiteral("B"), const QString& sector = QStringLiteral("O"),
                                    const QString& ips = kIps1)
{
    // The place codes are the ones resumen writes; if they differed, a load would look for its
    // summary rows at another place.
    CierreMes::Contexto c;
    c.pais = QStringLiteral("057");
    c.region = QStringLiteral("01");
    c.depto = QStringLiteral("05");
    c.subReg = QStringLiteral("01");
    c.mpio = QStringLiteral("001");
    c.ips = ips;
    c.tipo = tipo;
    c.sector = sector;
    return c;
}

inline bool lote(const QString& ips, const QString& producto, const QString& numero, const QString& sector,
                 const QString& recepcion = QStringLiteral("2014/01/02"), qint64 cantidad = 0)
{
    // The kind follows from the first letter: J1 gives J, B1 or C1 gives B. The quantity is stored
    // as given and not derived from movements.
    const QString tipo = producto.startsWith(QLatin1Char('J')) ? QStringLiteral("J") : QStringLiteral("B");
    return fijar(QStringLiteral("INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strNroLote, "
                                "strTipoInsumo, strSector, dtmFechaRecep, lngCantiActual) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {ips, producto, numero, tipo, sector, recepcion, cantidad});
}

inline bool mov(const QString& ips, const QString& producto, const QString& numero, const QString& sector,
                const QString& fecha, const QString& tipoMov, qint64 unidades)
{
    // Units are passed as positive numbers even for movements that take away, because the type
    // gives the sign. The sequence number is 1 in every row.
    return fijar(QStringLiteral("INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strFechamov, "
                                "strCodTipomovi, lngCantiuni, lngConsecutivo, strSector) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                 {ips, producto, numero, fecha, tipoMov, unidades, sector});
}

// A summary row at the test place; figures Saldo_Ant, Entradas, Distribuidas,
// Aplicadas, Perdidas, Saldo_Act.
inline bool resumen(const QString& tipo, const QString& ips, int ano, int mes, const QString& producto,
                    const QString& sector, const QList<qint64>& cifras, bool automatico, bool cerrado)
{
    const CierreMes::TablaResumen t = CierreMes::tablaDe(tipo);
    QVariantList v{QStringLiteral("057"), QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("01"),
                   QStringLiteral("001"), ips, ano, mes, producto, sector};
    // Six figures are needed: 10 key values, 6 figures and 2 flags fill the 18 placeholders.
    for (qint64 x : cifras)
        v << x;
    v << automatico << cerrado;
    return fijar(QStringLiteral("INSERT INTO %1 (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                                "strCodPrestador, %2, %3, %4, %5, lngSaldo_Ant, lngEntradas, lngDistribuidas, "
                                "lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) VALUES "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(t.tabla, t.ano, t.mes, t.producto, t.sector),
                 v);
}

// The summary rows of the kind as "ips|año/mes|producto|sector|cifras|A or M|C or -", sorted.
inline QStringList filas(const QString& tipo = QStringLiteral("B"))
{
    const CierreMes::TablaResumen t = CierreMes::tablaDe(tipo);
    QStringList r;
    for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT * FROM %1").arg(t.tabla))) {
        // The first arg call fills %1 to %5 at once, and each later one takes the lowest marker
        // left. The month has no leading zero, so March reads 2014/3.
        r << QStringLiteral("%1|%2/%3|%4|%5|%6,%7,%8,%9,%10,%11|%12|%13")
                 .arg(f.texto(u"strCodPrestador"), QString::number(f.entero(t.ano)),
                      QString::number(f.entero(t.mes)), f.texto(t.producto), f.texto(t.sector))
                 .arg(f.entero(u"lngSaldo_Ant"))
                 .arg(f.entero(u"lngEntradas"))
                 .arg(f.entero(u"lngDistribuidas"))
                 .arg(f.entero(u"lngAplicadas"))
                 .arg(f.entero(u"lngPerdidas"))
                 .arg(f.entero(u"lngSaldo_Act"))
                 .arg(f.logico(u"logAutomatico") ? QStringLiteral("A") : QStringLiteral("M"),
                      f.logico(u"logCerrado") ? QStringLiteral("C") : QStringLiteral("-"));
    }
    // The query gives no order, so the lines are sorted as text: 2014/11 comes before 2014/3.
    r.sort();
    return r;
}

// Every table a load, a closing or an undo may write.
inline const QStringList& tablasEscritas()
{
    static const QStringList t{QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("tblResumen_MoviXJer"),
                               QStringLiteral("tblKardeencabeinst"), QStringLiteral("tblKardMoviInst"),
                               QStringLiteral("tblInsumos_CantiMinXIPS")};
    return t;
}

inline QStringList instantaneaTodo()
{
    QStringList r;
    // The table name ahead of its rows keeps equal rows of two tables apart.
    for (const QString& t : tablasEscritas())
        r << t << instantanea(t);
    return r;
}

// From now on the n-th row written (inserted, changed or deleted) in any of those
// tables is refused by the database; falloEn sets n again.
inline bool instalarFallo()
{
    // The counter starts at 0, so the first write takes it to -1 and away from 0: nothing fails
    // until falloEn sets n. With n = 3 two rows pass, leaving 2 and 1, and the third reaches 0 and
    // is refused.
    if (!fijar(QStringLiteral("CREATE TABLE vk_fallo (n INTEGER)")) ||
        !fijar(QStringLiteral("INSERT INTO vk_fallo (n) VALUES (0)")))
        return false;
    if (gConexion.esServidor()) {
        // A BEFORE trigger that returns NULL makes PostgreSQL skip the row, and NEW is null on a
        // delete, hence OLD there.
        if (!fijar(QStringLiteral("CREATE FUNCTION vk_fallo_f() RETURNS trigger AS $$ BEGIN "
                                  "UPDATE vk_fallo SET n = n - 1; "
                                  "IF (SELECT n FROM vk_fallo) = 0 THEN RAISE EXCEPTION 'fallo provocado'; END IF; "
                                  "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")))
            return false;
        for (const QString& t : tablasEscritas())
            if (!fijar(QStringLiteral("CREATE TRIGGER vk_fallo_t BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                      "FOR EACH ROW EXECUTE FUNCTION vk_fallo_f()")
                           .arg(t)))
                return false;
        return true;
    }
    // An SQLite trigger handles one kind of event and its name is unique in the whole database, so
    // each table gets three, named after table and operation.
    for (const QString& t : tablasEscritas())
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            if (!fijar(QStringLiteral("CREATE TRIGGER vk_fallo_%1_%2 BEFORE %2 ON %1 BEGIN "
                                      "UPDATE vk_fallo SET n = n - 1; "
                                      "SELECT RAISE(ABORT, 'fallo provocado') WHERE (SELECT n FROM vk_fallo) = 0; END")
                           .arg(t, QLatin1String(op))))
                return false;
    return true;
}

inline bool falloEn(int n)
{
    // vk_fallo carries no trigger itself, so this update is not counted.
    return fijar(QStringLiteral("UPDATE vk_fallo SET n = ?"), {n});
}

// Sets the session: an administrator unless told otherwise.
inline void sesion(const QString& usuario = QStringLiteral("ANA"), bool admin = true, bool super = false,
                   const QString& ips = QString())
{
    // These globals outlive a test, so all six are set on each call; otherwise one test's user
    // would reach the next.
    gUsuario = usuario;
    gNombreUsuario = usuario;
    gAdministrador = admin;
    gSuperUsuario = super;
    gCodIPSUsuario = ips;
    gCodPais = QStringLiteral("057");
}

}  // namespace vk::prueba::cierre
