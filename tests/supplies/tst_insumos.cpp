// The kardex writers on both engines: a movement as it is stored, the current
// quantity of a lot header (created from the other sector's header when missing),
// and the list of products that have lots.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "GeografiaPrueba.h"
#include "ModInsumos.h"

#include <QTest>

using namespace vk;
using namespace vk::ModInsumos;

namespace {

// Runs a seeding statement and returns whether it worked, so that calls can be chained with &&. On
// failure it prints the SQL and the database error, since the caller's QVERIFY would just say that
// the whole chain was false.
bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// Reads a single value as text, which is why numbers are compared with strings such as "5" in the
// tests.
QString texto(const QString& sql, const QVariantList& valores = {})
{
    return gConexion.escalar(sql, valores).toString();
}

// The municipality comes first, because the institutions carry its codes. The products sit in two
// tables: B1 and B2 among the biologicals, J1 among the other supplies, so the product list has to
// look in the right one for each kind.
bool datos()
{
    return prueba::municipioDePrueba() &&
           fijar(QStringLiteral("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " strNomPrestador) VALUES ('057', '05', '001', 'IPS1', 'UNO'),"
                                " ('057', '05', '001', 'IPS2', 'DOS')")) &&
           fijar(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'TRIPLE VIRAL'),"
                                " ('B2', 'ANTIPOLIO')")) &&
           fijar(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo)"
                                " VALUES ('J1', 'JERINGA 1 ML', 'J')"));
}

// Creates a lot header through the writer under test and not with plain SQL. Laboratory, dates and
// presentation are fixed here; cantidadDeLote() later expects those same values in the copied
// header.
bool encabezado(const QString& ips, const QString& producto, const QString& lote, const QString& sector,
                const QString& tipo, double valor, int cantidad)
{
    return InsertarKardexEncab(ips, producto, QStringLiteral("00"), 100, QStringLiteral("00"), lote, tipo, true,
                               QStringLiteral("LAB9"), QStringLiteral("2030/06/30"), QStringLiteral("2024/02/01"),
                               valor, sector, cantidad);
}

}  // namespace

// Calls the kardex functions directly, without windows, and reads the tables back to see what was
// stored. Nearly every check needs a header first, because a movement is refused for a lot that
// has none.
class TstInsumos : public QObject {
    Q_OBJECT
    prueba::BaseDatosPrueba bd;

private slots:
    void init() { Err().limpiar(); }
    void cleanup() { gConexion.cerrar(); }

    void movimiento_data() { VK_DATOS_MOTORES(); }
    void movimiento()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        QVERIFY(encabezado("IPS1", "B1", "L1", "O", "B", 1250.5, 3));
        // The user name has 60 characters on purpose, to see it cut to the 50 that are kept.
        QVERIFY(InsertarKardexMov("IPS1", "B1", "L1", "LAB9", "2014/03/01", "81", 3, 1250.5, 3, QString(60, 'U'), 1,
                                  "ENTRADA", "O"));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardMoviInst"));
        QVERIFY(f.has_value());
        // Unit balance times unit value: 3 x 1250.5 = 3751.5, with the decimals kept.
        QCOMPARE(f->real(u"lngSaldoValor"), 3751.5);
        QCOMPARE(f->texto(u"strPersonaMovi"), QString(50, 'U'));
        // The system date is the day of the run, whereas strFechamov keeps the date that was
        // passed in, here ten years away from the header's.
        QCOMPARE(f->texto(u"dtmFechaSistema"), textoFecha(QDate::currentDate()));
        QCOMPARE(f->texto(u"strFechamov"), QStringLiteral("2014/03/01"));
        QCOMPARE(f->entero(u"lngConsecutivo"), 1);
        // Counters are 32-bit: past the 16-bit range they are stored as given.
        QVERIFY(InsertarKardexMov("IPS1", "B1", "L1", "LAB9", "2014/03/02", "00", 1, 1250.5, 40000, "U", 40001, "",
                                  "O"));
        // Filters by type 00 to single out the second movement, as the first was stored with type
        // 81.
        QCOMPARE(texto("SELECT lngConsecutivo FROM tblKardMoviInst WHERE strCodTipomovi = '00'"),
                 QStringLiteral("40001"));
        // A movement of a lot without header is refused.
        QVERIFY(!InsertarKardexMov("IPS1", "B1", "NOHAY", "LAB9", "2014/03/02", "00", 1, 1, 1, "U", 1, "", "O"));
    }

    void cantidadDeLote_data() { VK_DATOS_MOTORES(); }
    // Goes through the three situations in order: the header exists, it exists just in the other
    // sector, or there is none. The first call leaves sector P at 5, and the later check relies on
    // it.
    void cantidadDeLote()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        QVERIFY(encabezado("IPS1", "B1", "L1", "P", "B", 800, 7));
        // An existing header changes only its quantity.
        QVERIFY(InsertarActualizar_Lote_KardexEncabezado("IPS1", "B1", "P", "L1", 5));
        // Needs no WHERE: an update must not have added a second header.
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst"), QStringLiteral("5"));
        // The other sector is created as a copy, with its own sector and quantity.
        QVERIFY(InsertarActualizar_Lote_KardexEncabezado("IPS1", "B1", "O", "L1", 2));
        const auto o = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardeencabeinst WHERE strSector = 'O'"));
        QVERIFY(o.has_value());
        QCOMPARE(o->entero(u"lngCantiActual"), 2);
        // Value, laboratory, expiry date, kind and flag come from the sector P header, since the
        // call itself passes none of them.
        QCOMPARE(o->real(u"intValorUni"), 800.0);
        QCOMPARE(o->texto(u"strCodlab"), QStringLiteral("LAB9"));
        QCOMPARE(o->texto(u"dtmFechaVenc"), QStringLiteral("2030/06/30"));
        QCOMPARE(o->texto(u"strTipoInsumo"), QStringLiteral("B"));
        QVERIFY(o->logico(u"logBiolPrell"));
        // Creating sector O must leave the header it was copied from at 5, not at 2.
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strSector = 'P'"), QStringLiteral("5"));
        // A lot without any header starts from nothing.
        QVERIFY(InsertarActualizar_Lote_KardexEncabezado("IPS2", "B2", "O", "L7", 4));
        const auto n = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblKardeencabeinst WHERE strNroLote = 'L7'"));
        QVERIFY(n.has_value());
        QCOMPARE(n->entero(u"lngCantiActual"), 4);
        // With nothing to copy from, the header gets presentation 00 and value 0.
        QCOMPARE(n->texto(u"strCodPresen"), QStringLiteral("00"));
        QCOMPARE(n->real(u"intValorUni"), 0.0);
    }

    void listaDeProductos_data() { VK_DATOS_MOTORES(); }
    void listaDeProductos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        // B1 gets two lots in two institutions, so the list has to show its name once and not once
        // per lot.
        QVERIFY(encabezado("IPS1", "B1", "L1", "O", "B", 1, 1));
        QVERIFY(encabezado("IPS2", "B1", "L2", "O", "B", 1, 1));
        QVERIFY(encabezado("IPS1", "B2", "L3", "P", "B", 1, 1));
        QVERIFY(encabezado("IPS1", "J1", "L4", "O", "J", 1, 1));
        QStringList nombres;
        QVERIFY(CargarCombo_InsumosKardex("B", QString(), nombres));
        // Sorted by name: ANTIPOLIO comes first although its lot was added later.
        QCOMPARE(nombres, QStringList({"ANTIPOLIO", "TRIPLE VIRAL"}));
        // The same list is passed again and must be replaced, not extended. B2 has a lot in sector
        // P alone, so it disappears here.
        QVERIFY(CargarCombo_InsumosKardex("B", "O", nombres));
        QCOMPARE(nombres, QStringList({"TRIPLE VIRAL"}));
        QVERIFY(CargarCombo_InsumosKardex("J", QString(), nombres));
        QCOMPARE(nombres, QStringList({"JERINGA 1 ML"}));
        // No match is a success with an empty list, not an error.
        QVERIFY(CargarCombo_InsumosKardex("J", "P", nombres));
        QVERIFY(nombres.isEmpty());
    }
};

// The generated .moc is included after this line because the Q_OBJECT class is defined in this
// same source file.
QTEST_MAIN(TstInsumos)
#include "tst_insumos.moc"
