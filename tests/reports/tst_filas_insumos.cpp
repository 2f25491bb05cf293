// The rows the kardex reports print, on both engines: the selection the settings
// build runs against a few lots of two institutions and their movements.
#include "../supplies/FixturaKardex.h"
#include "ConsultaReporte.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "frmConfig_Reportes.h"
#include "reportes/ControlReporte.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kIps1 = QStringLiteral("050010000001");
const QString kIps2 = QStringLiteral("050010000002");

bool venceEl(const QString& lote, const char* fecha)
{
    return sql(QStringLiteral("UPDATE tblKardeencabeinst SET dtmFechaVenc = ? WHERE strNroLote = ?"), {fecha, lote});
}

// Lots of the first institution: in stock, used up, a syringe, one below zero;
// one lot of the second. Movements in and around March 2014.
bool insumos()
{
    const QString l1 = QStringLiteral("L1"), l2 = QStringLiteral("L'2"), j1 = QStringLiteral("J-1"),
                  l3 = QStringLiteral("L3"), x9 = QStringLiteral("X9");
    const QString o = QStringLiteral("O"), pr = QStringLiteral("P"), b1 = QStringLiteral("B1");
    return sql(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol, logInyectada) VALUES"
                              " ('B1', 'TRIPLE VIRAL', TRUE), ('B2', 'ANTIPOLIO', FALSE)")) &&
           sql(QStringLiteral("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo)"
                              " VALUES ('J1', 'JERINGA 1 ML', 'J')")) &&
           sql(QStringLiteral("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES ('LAB1', 'LABORATORIO UNO')")) &&
           sql(QStringLiteral("INSERT INTO tblTiposPresentacionBiol (strcodpresent, strNompresent) VALUES ('01', 'UNIDOSIS')")) &&
           sql(QStringLiteral("INSERT INTO tblFormasInsumos (strCodForma, strNomForma) VALUES ('01', 'LIOFILIZADO')")) &&
           sql(QStringLiteral("INSERT INTO tblTiposMovto (strcodTipoMov, strNomTipoMov, strFormaOperacion,"
                              " strConcepto, strOperaConcepto, logMostrar) VALUES"
                              " ('K1', 'ENTRADA DE PRUEBA', 'S', 'E', 'S', TRUE),"
                              " ('K2', 'SALIDA DE PRUEBA', 'R', 'A', 'S', TRUE)")) &&
           loteK(kIps1, b1, l1, o, 40) && loteK(kIps1, b1, l2, o, 0) &&
           loteK(kIps1, QStringLiteral("J1"), j1, pr, 100, 50, QStringLiteral("J")) &&
           loteK(kIps1, QStringLiteral("B2"), l3, pr, -2) && loteK(kIps2, b1, x9, o, 7) &&
           venceEl(l1, "2014/06/30") && venceEl(l2, "2014/04/15") && venceEl(j1, "2015/01/31") &&
           venceEl(l3, "2014/03/20") && venceEl(x9, "2014/05/01") &&
           movK(kIps1, b1, l1, o, 1, "K1", 50, 100, QStringLiteral("2014/03/01"), QStringLiteral("MOV1")) &&
           movK(kIps1, b1, l1, o, 2, "K2", 10, 100, QStringLiteral("2014/03/15"), QStringLiteral("MOV2")) &&
           movK(kIps1, b1, l1, o, 3, "K2", 5, 100, QStringLiteral("2014/04/01"), QStringLiteral("MOV3")) &&
           movK(kIps1, QStringLiteral("J1"), j1, pr, 4, "K1", 100, 50, QStringLiteral("2014/03/31"),
                QStringLiteral("MOV4")) &&
           movK(kIps2, b1, x9, o, 5, "K1", 7, 100, QStringLiteral("2014/03/10"), QStringLiteral("MOV5"));
}

PeticionReporte peticion(int numero, const QString& ips = kIps1)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = QStringLiteral("057");
    p.depto = QStringLiteral("05");
    p.mpio = QStringLiteral("001");
    p.ips = ips;
    p.nombres[QStringLiteral("cmbPais")] = QStringLiteral("COLOMBIA");
    p.nombres[QStringLiteral("cmbDepto")] = QStringLiteral("ANTIOQUIA");
    p.nombres[QStringLiteral("cmbMpio")] = QStringLiteral("MEDELLIN");
    p.nombres[QStringLiteral("cmbIPS")] = QStringLiteral("HOSPITAL GENERAL");
    p.usuario = QStringLiteral("ANA");
    p.institucion = QStringLiteral("SECRETARIA");
    p.diaIni = QStringLiteral("01");
    p.mesIni = QStringLiteral("03");
    p.anoIni = QStringLiteral("2014");
    p.diaFin = QStringLiteral("31");
    p.mesFin = QStringLiteral("03");
    p.anoFin = QStringLiteral("2014");
    return p;
}

// The tokens of `patron` the report prints, in order.
QStringList impreso(ControlReporte& c, const PeticionReporte& p, const QString& patron)
{
    if (!ajustarReporte(p, c))
        return {QStringLiteral("sin ajustes")};
    c.fijarUsuario(p.usuario);
    bool ok = false;
    const QString t = c.texto(&ok);
    if (!ok)
        return {QStringLiteral("error: ") + Err().descripcion};
    QStringList l;
    // a number inside the printing time ("09:17") or a date is not a value of the rows
    const QRegularExpression re(QStringLiteral("(?<![\\w'/:-])(") + patron + QStringLiteral(")(?![\\w'/:-])"));
    for (auto it = re.globalMatch(t); it.hasNext();)
        l << it.next().captured(1);
    return l;
}

const QString kMovimientos = QStringLiteral("MOV[0-9]");
const QString kLotes = QStringLiteral("L'2|L1|L3|J-1|X9");

}  // namespace

class TstFilasInsumos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }
    void cleanup() { gCodIPSUsuario.clear(); }

    void filas_data() { VK_DATOS_MOTORES(); }
    void filas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(insumos());
        MensajesGuionados mensajes;
        ControlReporte c;

        // 61: the institution's movements in the period, both days inclusive, by product and lot
        PeticionReporte p = peticion(61);
        QCOMPARE(impreso(c, p, kMovimientos), (QStringList{"MOV1", "MOV2", "MOV4"}));
        p.concepto = 0;  // entries
        QCOMPARE(impreso(c, p, kMovimientos), (QStringList{"MOV1", "MOV4"}));
        p = peticion(61);
        p.tipoInsu = 1;  // syringes
        QCOMPARE(impreso(c, p, kMovimientos), QStringList{"MOV4"});
        p = peticion(61);
        p.biol = QStringLiteral("B1");
        p.nombres[QStringLiteral("cmbBiol")] = QStringLiteral("TRIPLE VIRAL");
        p.lote = QStringLiteral("L1");
        p.tipoMovto = QStringLiteral("K2");
        p.nombres[QStringLiteral("cmbTipoMovto")] = QStringLiteral("SALIDA DE PRUEBA");
        QCOMPARE(impreso(c, p, kMovimientos), QStringList{"MOV2"});
        p.tipoKardex = 1;
        const QStringList tipos = impreso(c, p, QStringLiteral("ENTRADA DE PRUEBA|SALIDA DE PRUEBA"));
        // the totals form: only the chosen movement type
        QVERIFY(tipos.contains(QStringLiteral("SALIDA DE PRUEBA")));
        QVERIFY(!tipos.contains(QStringLiteral("ENTRADA DE PRUEBA")));
        // and only its totals: one line per movement type, no movement printed
        p = peticion(61);
        p.tipoKardex = 1;
        QCOMPARE(impreso(c, p, kMovimientos), QStringList());
        QCOMPARE(impreso(c, p, QStringLiteral("K[12] [A-Z ]+PRUEBA \\| [0-9]+|TOTAL GENERAL \\| [0-9]+")),
                 (QStringList{"K1 ENTRADA DE PRUEBA | 50", "K2 SALIDA DE PRUEBA | 10", "K1 ENTRADA DE PRUEBA | 100",
                              "TOTAL GENERAL | 160"}));

        // 62: every lot without a sector, zero and below zero included
        p = peticion(62);
        QCOMPARE(impreso(c, p, kLotes), (QStringList{"L'2", "L1", "L3", "J-1"}));
        p.sector = QStringLiteral("O");  // a sector: only the lots in stock
        QCOMPARE(impreso(c, p, kLotes), QStringList{"L1"});
        p.sector = QStringLiteral("P");
        QCOMPARE(impreso(c, p, kLotes), QStringList{"J-1"});
        p = peticion(62);
        p.biol = QStringLiteral("B1");
        p.nombres[QStringLiteral("cmbBiol")] = QStringLiteral("TRIPLE VIRAL");
        p.lote = QStringLiteral("L'2");
        QCOMPARE(impreso(c, p, kLotes), QStringList{"L'2"});

        // 63: soonest expiry first; the product and lot lists do not narrow it
        p.numero = 63;
        QCOMPARE(impreso(c, p, kLotes), (QStringList{"L3", "L'2", "L1", "J-1"}));
        p.sector = QStringLiteral("O");
        QCOMPARE(impreso(c, p, kLotes), QStringList{"L1"});
        const QString faltan = QString::number(QDate::currentDate().daysTo(QDate(2014, 6, 30)));
        QCOMPARE(impreso(c, p, faltan), QStringList{faltan});  // the days left beside the lot

        // 64: beside the lot, the institution's minimum for its product in the lot's
        // sector (not the other sector's, nor the other institution's)
        QVERIFY(sql(QStringLiteral("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, lngCantMinima_Ofi,"
                                   " lngCantMinima_Pri, lngCantiActual_Ofi, lngCantiActual_Pri, strTipoInsumo)"
                                   " VALUES (?, 'B1', 30, 17, 0, 0, 'B'), (?, 'B1', 99, 98, 0, 0, 'B'),"
                                   " (?, 'J1', 70, 60, 0, 0, 'J')"),
                    {kIps1, kIps2, kIps1}));
        p.numero = 64;
        const QString minimos = kLotes + QStringLiteral("|40|30|17|99|98|70|60");
        QCOMPARE(impreso(c, p, minimos).join(QLatin1Char(',')), QStringLiteral("L1,40,30"));
        p.sector.clear();
        QCOMPARE(impreso(c, p, minimos).join(QLatin1Char(',')), QStringLiteral("L'2,30,L1,40,30,L3,J-1,60"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A user bound to an institution sees only its lots and movements, whatever
    // the request's lists would show.
    void usuarioLigado_data() { VK_DATOS_MOTORES(); }
    void usuarioLigado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        QVERIFY(insumos());
        gCodIPSUsuario = kIps2;
        MensajesGuionados mensajes;
        ControlReporte c;
        for (int n : {61, 62, 63, 64}) {
            gTipoReporte = n;
            frmConfig_Reportes w;
            PeticionReporte p = w.peticion();
            QVERIFY(p.bloqueado);
            QCOMPARE(p.ips, kIps2);
            const PeticionReporte dada = peticion(n);
            p.diaIni = dada.diaIni;
            p.mesIni = dada.mesIni;
            p.anoIni = dada.anoIni;
            p.diaFin = dada.diaFin;
            p.mesFin = dada.mesFin;
            p.anoFin = dada.anoFin;
            QCOMPARE(impreso(c, p, n == 61 ? kMovimientos : kLotes), QStringList{n == 61 ? "MOV5" : "X9"});
        }
    }
};

QTEST_MAIN(TstFilasInsumos)
#include "tst_filas_insumos.moc"
