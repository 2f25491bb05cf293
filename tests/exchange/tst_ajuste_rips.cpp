// The listing and the update of the service-record adjustment, on both engines:
// which records each reason and datum lists, what each update writes into the
// service records, the doses and the invoices.
#include "AjusteRips.h"
#include "FixturaAjusteRips.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::ajuste;
using namespace vk::AjusteRips;

namespace {

Seleccion seleccion(bool incompletos, bool facturaDato)
{
    Seleccion s;
    s.ips = kIps;
    s.regimen = QStringLiteral("1");
    s.admin = QStringLiteral("EPS001");
    s.dia = QStringLiteral("05");
    s.mes = QStringLiteral("07");
    s.ano = QStringLiteral("2013");
    s.incompletos = incompletos;
    s.factura = facturaDato;
    return s;
}

QStringList documentos(const QList<Registro>& rs)
{
    QStringList r;
    for (const Registro& x : rs)
        r << x[ColNumDoc];
    return r;
}

Solicitud solicitud(const Seleccion& s)
{
    Solicitud sol;
    sol.seleccion = s;
    sol.nomIps = QStringLiteral("HOSPITAL UNO");
    sol.nitIps = kNit;
    sol.nomAdmin = QStringLiteral("SALUD UNO");
    if (!Cargar_Registros(s, sol.registros))
        qWarning("listado: %s", qPrintable(Err().descripcion));
    return sol;
}

}  // namespace

class TstAjusteRips : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    bool abrir()
    {
        QFETCH(char, motor);
        if (motor == kMotorServidor && !hayServidorPrueba())
            return false;
        return bd.abrir(motor) && datosBase();
    }

private slots:
    void init() { reiniciar(); }

    // Rows of one date with the invoice NULL, '' and "F1" and the value '0', ''
    // and NULL, and rows of another date, regime and insurer that never show.
    void listado_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("incompletos");
        QTest::addColumn<bool>("facturaDato");
        QTest::addColumn<QStringList>("esperados");
        const QList<QPair<char, QString>> motores{{kMotorEscritorio, "A"}, {kMotorServidor, "S"}};
        for (const auto& [m, n] : motores) {
            // document = 1 + invoice kind (0 NULL, 1 '', 2 F1) + value kind (0 '0', 1 '', 2 NULL)
            QTest::newRow(qPrintable(n + " incompletos factura"))
                << m << true << true << QStringList{"100", "101", "102", "110", "111", "112"};
            QTest::newRow(qPrintable(n + " incompletos valor")) << m << true << false << QStringList{"100", "110", "120"};
            QTest::newRow(qPrintable(n + " error factura")) << m << false << true << QStringList{"120", "121", "122"};
            QTest::newRow(qPrintable(n + " error valor")) << m << false << false << QStringList{"101", "111", "121"};
        }
    }
    void listado()
    {
        QFETCH(bool, incompletos);
        QFETCH(bool, facturaDato);
        QFETCH(QStringList, esperados);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        const QVariantList facturas{QVariant(QMetaType(QMetaType::QString)), QString(""), QString("F1")};
        const QVariantList valores{QString("0"), QString(""), QVariant(QMetaType(QMetaType::QString))};
        // Inserted in reverse, to show the order is the listing's own.
        for (int f = 2; f >= 0; --f)
            for (int v = 2; v >= 0; --v) {
                Rips r;
                r.numDoc = QStringLiteral("1%1%2").arg(f).arg(v);
                r.numFac = facturas[f];
                r.valor = valores[v];
                QVERIFY(rips(r));
                Rips otra = r;  // another date, regime or insurer: never listed
                otra.fecha = QStringLiteral("06/07/2013");
                QVERIFY(rips(otra));
                otra = r;
                otra.regimen = QStringLiteral("2");
                QVERIFY(rips(otra));
                otra = r;
                otra.admin = QStringLiteral("EPS002");
                QVERIFY(rips(otra));
            }
        QList<Registro> rs;
        QVERIFY2(Cargar_Registros(seleccion(incompletos, facturaDato), rs), qPrintable(Err().descripcion));
        QCOMPARE(documentos(rs), esperados);
        for (const Registro& r : rs) {
            const int f = r[ColNumDoc].mid(1, 1).toInt();
            const int v = r[ColNumDoc].mid(2, 1).toInt();
            QCOMPARE(r[facturaDato ? ColDato : ColOtroDato], facturas[f].toString());
            QCOMPARE(r[facturaDato ? ColOtroDato : ColDato], valores[v].toString());
            QCOMPARE(r[ColFechaProc], kFechaDosis);
            QCOMPARE(r[ColValorAnt], valores[v].toString());
            QCOMPARE(r[ColNumFacAnt], facturas[f].toString());
            QCOMPARE(r[ColCodVac], QStringLiteral("BCG001"));
            QCOMPARE(r[ColNumAplic], QStringLiteral("1"));
        }
    }

    // Two records of one person, date and procedure, one per vaccine, and a third
    // person: the fixed order is document type, document, procedure, vaccine.
    void orden_data() { VK_DATOS_MOTORES(); }
    void orden()
    {
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        Rips a;
        a.tipoId = QStringLiteral("TI");
        a.numDoc = QStringLiteral("2001");
        QVERIFY(rips(a));
        Rips b;
        b.codVac = QStringLiteral("HEPB01");
        QVERIFY(rips(b));
        Rips c;
        c.codProc = QStringLiteral("993101");
        c.codVac = QStringLiteral("POL001");
        QVERIFY(rips(c));
        QVERIFY(rips(Rips()));
        QList<Registro> rs;
        QVERIFY(Cargar_Registros(seleccion(true, true), rs));
        QStringList claves;
        for (const Registro& r : rs)
            claves << r[ColTipoId] + r[ColNumDoc] + '/' + r[ColCodProc] + '/' + r[ColCodVac];
        QCOMPARE(claves, (QStringList{"RC1001/993101/POL001", "RC1001/993102/BCG001", "RC1001/993102/HEPB01",
                                      "TI2001/993102/BCG001"}));
    }

    // "Uno a uno": only the cells left with a value are written, each into its own
    // record and dose (two vaccines of one person, date and procedure apart).
    void uno_a_uno_data() { VK_DATOS_MOTORES(); }
    void uno_a_uno()
    {
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        Rips a, b, c;
        b.codVac = QStringLiteral("HEPB01");
        c.numDoc = QStringLiteral("1002");
        a.valor = b.valor = c.valor = QStringLiteral("1000");
        QVERIFY(ripsConDosis(a) && ripsConDosis(b) && ripsConDosis(c));
        Solicitud sol = solicitud(seleccion(true, true));
        QCOMPARE(sol.registros.size(), 3);
        sol.registros[0][ColDato] = QStringLiteral("F7");   // 1001 BCG
        sol.registros[1][ColDato] = QStringLiteral("F8");   // 1001 HEPB
        sol.registros[2][ColDato] = QString();              // 1002 left alone
        QVERIFY2(Aplicar(sol), qPrintable(Err().descripcion));
        const QString sql = QStringLiteral("SELECT COALESCE(strNumFactura, '<NULL>') FROM tblRips_Procedim "
                                           "WHERE strNumDoc = ? AND CodVac = ?");
        const QString sqlDosis = QStringLiteral("SELECT strNumFactura FROM tblHistoria_Vac WHERE strNumDoc = ? "
                                                "AND strCodVacuna = ?");
        QCOMPARE(texto(sql, {"1001", "BCG001"}), QStringLiteral("F7"));
        QCOMPARE(texto(sql, {"1001", "HEPB01"}), QStringLiteral("F8"));
        QCOMPARE(texto(sql, {"1002", "BCG001"}), QStringLiteral("<NULL>"));
        QCOMPARE(texto(sqlDosis, {"1001", "BCG001"}), QStringLiteral("F7"));
        QCOMPARE(texto(sqlDosis, {"1001", "HEPB01"}), QStringLiteral("F8"));
        QCOMPARE(texto(sqlDosis, {"1002", "BCG001"}), QStringLiteral(""));
        QCOMPARE(netoFactura("F7"), QStringLiteral("1000"));
        QCOMPARE(netoFactura("F8"), QStringLiteral("1000"));
        // No invoice with an empty number is touched or made.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Facturas"), QStringLiteral("2"));
    }

    // "Todos": a new invoice on two records valued 1000 and 2500 is one invoice
    // dated on the chosen date with their sum; a quote is stored as typed.
    void todos_factura_nueva_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("numero");
        for (const auto& [m, n] : QList<QPair<char, QString>>{{kMotorEscritorio, "A"}, {kMotorServidor, "S"}}) {
            QTest::newRow(qPrintable(n + " F9")) << m << QStringLiteral("F9");
            QTest::newRow(qPrintable(n + " comilla")) << m << QStringLiteral("F'9");
        }
    }
    void todos_factura_nueva()
    {
        QFETCH(QString, numero);
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        Rips a, b;
        a.valor = QStringLiteral("1000");
        b.numDoc = QStringLiteral("1002");
        b.valor = QStringLiteral("2500");
        QVERIFY(ripsConDosis(a) && ripsConDosis(b));
        Solicitud sol = solicitud(seleccion(true, true));
        sol.todos = true;
        sol.valorTodos = numero;
        QVERIFY2(Aplicar(sol), qPrintable(Err().descripcion));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Procedim WHERE strNumFactura = ?", {numero}), QStringLiteral("2"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumFactura = ?", {numero}), QStringLiteral("2"));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRips_Facturas"));
        QVERIFY(f);
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Facturas"), QStringLiteral("1"));
        QCOMPARE(f->texto(u"strNumFac"), numero);
        QCOMPARE(f->texto(u"strTipoId"), QStringLiteral("NI"));
        QCOMPARE(f->texto(u"strNumId"), kNit);
        QCOMPARE(f->texto(u"strFechaFac"), kFecha);
        QCOMPARE(f->texto(u"strNomIPS"), QStringLiteral("HOSPITAL UNO"));
        QCOMPARE(f->texto(u"strNomAdmin"), QStringLiteral("SALUD UNO"));
        QCOMPARE(f->texto(u"strCodAdmin"), QStringLiteral("EPS001"));
        QCOMPARE(f->texto(u"strNetoAPagar"), QStringLiteral("3500"));
    }

    // Value mode: "0150" is stored as typed in the record and as 150 in the dose;
    // the invoice of the record takes the sum of all its records, whatever their
    // date, and an empty value counts 0.
    void valor_y_factura_de_varias_fechas_data() { VK_DATOS_MOTORES(); }
    void valor_y_factura_de_varias_fechas()
    {
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        Rips a, b, otroDia, vacio;
        a.numFac = b.numFac = otroDia.numFac = vacio.numFac = QStringLiteral("F1");
        b.numDoc = QStringLiteral("1002");
        otroDia.fecha = QStringLiteral("04/07/2013");
        otroDia.valor = QStringLiteral("700");
        vacio.numDoc = QStringLiteral("1003");
        vacio.fecha = QStringLiteral("03/07/2013");
        vacio.valor = QString("");
        QVERIFY(ripsConDosis(a) && ripsConDosis(b) && rips(otroDia) && rips(vacio));
        QVERIFY(factura("F1", "700", "04/07/2013"));
        Solicitud sol = solicitud(seleccion(true, false));
        QCOMPARE(sol.registros.size(), 2);
        sol.registros[0][ColDato] = QStringLiteral("0150");
        sol.registros[1][ColDato] = QStringLiteral("2000");
        QVERIFY2(Aplicar(sol), qPrintable(Err().descripcion));
        QCOMPARE(texto("SELECT strValorProcedimiento FROM tblRips_Procedim WHERE strNumDoc = '1001'"),
                 QStringLiteral("0150"));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT dblValorProcedimiento FROM tblHistoria_Vac "
                                                  "WHERE strNumDoc = '1001'"))
                     .toDouble(),
                 150.0);
        QCOMPARE(netoFactura("F1"), QStringLiteral("2850"));
        // The invoice keeps its own date.
        QCOMPARE(texto("SELECT strFechaFac FROM tblRips_Facturas WHERE strNumFac = 'F1'"), QStringLiteral("04/07/2013"));
    }

    // A number replaced on all its records leaves the old invoice at "0"; a number
    // replaced on some leaves it the rest; no invoice is deleted.
    void numero_reemplazado_data() { VK_DATOS_MOTORES(); }
    void numero_reemplazado()
    {
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        Rips a, b, c;
        a.numFac = b.numFac = QStringLiteral("F1");
        c.numFac = QStringLiteral("F2");
        b.numDoc = QStringLiteral("1002");
        c.numDoc = QStringLiteral("2001");
        c.tipoId = QStringLiteral("TI");
        a.valor = QStringLiteral("100");
        b.valor = QStringLiteral("200");
        c.valor = QStringLiteral("300");
        QVERIFY(ripsConDosis(a) && ripsConDosis(b) && ripsConDosis(c));
        QVERIFY(factura("F1", "300") && factura("F2", "300") && factura("", "55"));
        Solicitud sol = solicitud(seleccion(false, true));
        QCOMPARE(sol.registros.size(), 3);
        sol.registros[0][ColDato] = QStringLiteral("F3");  // RC 1001, was F1
        sol.registros[1][ColDato] = QStringLiteral("F3");  // RC 1002, was F1
        // TI 2001 keeps F2: written again, unchanged
        QVERIFY2(Aplicar(sol), qPrintable(Err().descripcion));
        QCOMPARE(netoFactura("F1"), QStringLiteral("0"));
        QCOMPARE(netoFactura("F2"), QStringLiteral("300"));
        QCOMPARE(netoFactura("F3"), QStringLiteral("300"));
        QCOMPARE(netoFactura(""), QStringLiteral("55"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblRips_Facturas"), QStringLiteral("4"));
    }

    // A value that is not a number is refused before anything is written; so is
    // an invoice whose records hold one.
    void valor_no_numerico_data() { VK_DATOS_MOTORES(); }
    void valor_no_numerico()
    {
        if (!abrir())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(!valorNumerico(QStringLiteral("12a")) && !valorNumerico(QStringLiteral("-")) &&
                !valorNumerico(QString()) && valorNumerico(QStringLiteral("0150")));
        Rips a, malo;
        a.numFac = malo.numFac = QStringLiteral("F1");
        malo.numDoc = QStringLiteral("1002");
        malo.fecha = QStringLiteral("01/01/2013");
        malo.valor = QStringLiteral("abc");
        QVERIFY(ripsConDosis(a) && rips(malo));
        const QStringList antes = instantanea(QStringLiteral("tblRips_Procedim")) +
                                  instantanea(QStringLiteral("tblHistoria_Vac")) +
                                  instantanea(QStringLiteral("tblRips_Facturas"));
        Solicitud sol = solicitud(seleccion(true, false));
        sol.todos = true;
        sol.valorTodos = QStringLiteral("1x");
        QVERIFY(!Aplicar(sol));
        sol.valorTodos = QStringLiteral("1500");
        QVERIFY(!Aplicar(sol));  // the other record of F1 holds "abc"
        QVERIFY(Err().descripcion.contains(QStringLiteral("abc")));
        QCOMPARE(instantanea(QStringLiteral("tblRips_Procedim")) + instantanea(QStringLiteral("tblHistoria_Vac")) +
                     instantanea(QStringLiteral("tblRips_Facturas")),
                 antes);
    }
};

QTEST_MAIN(TstAjusteRips)
#include "tst_ajuste_rips.moc"
