// The data-access facade on both engines: bound values, case-insensitive column
// names, nested transactions and the classification of driver errors.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"

#include <QRegularExpression>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

class TstConexion : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    void crearTabla()
    {
        QVERIFY(gConexion.ejecutar(QStringLiteral(
            "CREATE TABLE tblPrueba (strCodigo VARCHAR(5) PRIMARY KEY, strNombre VARCHAR(50) NOT NULL, "
            "intCantidad INTEGER, logActivo BOOLEAN)")));
    }

private slots:
    void cleanup() { gConexion.cerrar(); }

    void confirmarTrasUnFalloNoMiente_data() { VK_DATOS_MOTORES(); }
    void confirmarTrasUnFalloNoMiente()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        const QString ins = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, ?)");
        bool confirmada;
        {
            Transaccion t;
            QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("UNO")}));
            QVERIFY(!gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("OTRO")}));
            confirmada = t.confirmar();
        }
        const int filas = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt();
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        if (gConexion.esServidor()) {
            // The server discards the whole transaction after a failed statement:
            // confirming must say so rather than report success.
            QVERIFY(!confirmada);
            QVERIFY(Err().hay());
            QCOMPARE(filas, 0);
        } else {
            // The desktop engine undoes only the failed statement.
            QVERIFY(confirmada);
            QCOMPARE(filas, 1);
        }
        // The connection is usable afterwards.
        QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("B"), QStringLiteral("DOS")}));
    }

    void visitanteQueEscribeNoPierdeFilas_data() { VK_DATOS_MOTORES(); }
    void visitanteQueEscribeNoPierdeFilas()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblCopia (strCodigo VARCHAR(5))")));
        for (const char* c : {"01", "02", "03", "04", "05"})
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, 'X')"),
                                       {QString::fromLatin1(c)}));
        int vistas = 0;
        QVERIFY(gConexion.recorrer(QStringLiteral("SELECT strCodigo FROM tblPrueba ORDER BY strCodigo"), {},
                                   [&](const Fila& f) {
                                       ++vistas;
                                       return gConexion.ejecutar(
                                           QStringLiteral("INSERT INTO tblCopia (strCodigo) VALUES (?)"),
                                           {f.texto(u"strCodigo")});
                                   }));
        QCOMPARE(vistas, 5);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblCopia")).toInt(), 5);
    }

    void valoresLigadosYNombresSinMayusculas_data() { VK_DATOS_MOTORES(); }
    void valoresLigadosYNombresSinMayusculas()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        const QString conApostrofe = QStringLiteral("O'HIGGINS; DROP TABLE tblPrueba --");
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba VALUES (?, ?, ?, ?)"),
                                   {QStringLiteral("01"), conApostrofe, 7, true}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba VALUES (?, ?, ?, ?)"),
                                   {QStringLiteral("02"), QStringLiteral("ÑUÑOA"), QVariant(), false}));
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT strCodigo, strNombre, intCantidad, logActivo FROM tblPrueba WHERE strNombre = ?"),
            {conApostrofe});
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"STRCODIGO"), QStringLiteral("01"));
        QCOMPARE(f->texto(u"strnombre"), conApostrofe);
        QCOMPARE(f->entero(u"intCantidad"), 7);
        QVERIFY(f->logico(u"logActivo"));
        const auto g = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblPrueba WHERE strCodigo = ?"),
                                             {QStringLiteral("02")});
        QVERIFY(g.has_value());
        QCOMPARE(g->texto(u"strNombre"), QStringLiteral("ÑUÑOA"));
        QVERIFY(g->esNulo(u"intCantidad"));
        QCOMPARE(g->entero(u"intCantidad"), 0);
        QVERIFY(!g->logico(u"logActivo"));
        // The boolean literal of the dialect works in statement text on both engines.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba WHERE logActivo = ") +
                                   gConexion.verdadero())
                     .toInt(),
                 1);
        QVERIFY(gConexion.existeTabla(QStringLiteral("TBLPRUEBA")));
        QVERIFY(!g->tiene(u"noExiste"));
    }

    void transaccionesAnidadas_data() { VK_DATOS_MOTORES(); }
    void transaccionesAnidadas()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        const QString ins = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, ?)");
        {
            Transaccion externa;
            QVERIFY(externa.iniciada());
            QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("UNO")}));
            {
                Transaccion interna;
                QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("B"), QStringLiteral("DOS")}));
                // leaves scope without confirming: only its own row goes
            }
            QVERIFY(externa.confirmar());
        }
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 1);
        {
            Transaccion t;
            QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("C"), QStringLiteral("TRES")}));
        }
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 1);
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
    }

    // On the server a failed statement aborts the transaction, and the driver cannot free
    // the statement it prepared until the transaction is rolled back: nothing may be left
    // behind on the server, and no complaint printed, however often it happens.
    void fallaEnTransaccionNoDejaSentencias_data()
    {
        QTest::addColumn<int>("donde");
        QTest::newRow("transacción") << 0;
        QTest::newRow("punto de guardado") << 1;
        QTest::newRow("consulta") << 2;
    }
    void fallaEnTransaccionNoDejaSentencias()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(int, donde);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("free statement")));
        const QString ins = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, ?)");
        const auto duplicar = [&] { return gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("OTRA")}); };
        QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("UNO")}));
        const QString preparadas = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements");
        const int antes = gConexion.escalar(preparadas).toInt();
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            Transaccion externa;
            QVERIFY(externa.iniciada());
            if (donde == 0) {
                QVERIFY(!duplicar());
            } else if (donde == 1) {
                QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("B%1").arg(vuelta), QStringLiteral("DOS")}));
                {
                    Transaccion interna;
                    QVERIFY(!duplicar());
                }
                // Rolling back to the savepoint cleared the failure: the outer work goes on and is kept.
                QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("C%1").arg(vuelta), QStringLiteral("TRES")}));
                QVERIFY(externa.confirmar());
            } else {
                // The failure comes while the rows are read.
                bool ok = true;
                gConexion.consultar(QStringLiteral("SELECT 1 / (COUNT(*) - ?) FROM tblPrueba"), {1}, &ok);
                QVERIFY(!ok);
            }
        }
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(gConexion.escalar(preparadas).toInt(), antes);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), donde == 1 ? 7 : 1);
    }

    void erroresClasificados_data() { VK_DATOS_MOTORES(); }
    void erroresClasificados()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        struct Caso {
            QString sql;
            ClaseError clase;
        };
        const QList<Caso> casos = {
            {QStringLiteral("SELECT * FROM tblNoExiste"), ClaseError::TablaInexistente},
            {QStringLiteral("SELEC strCodigo FROM tblPrueba"), ClaseError::Sintaxis},
            {QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES ('X')"), ClaseError::Restriccion},
        };
        for (const Caso& c : casos) {
            Err().limpiar();
            bool ok = true;
            const Filas filas = gConexion.consultar(c.sql, {}, &ok);
            QVERIFY2(!ok, qPrintable(c.sql));
            QVERIFY(filas.isEmpty());
            QCOMPARE(int(Err().clase), int(c.clase));
            QVERIFY(!Err().descripcion.isEmpty());
        }
    }

    void loginRechazado()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        ParametrosConexion p = parametrosServidorPrueba();
        p.usuario = QStringLiteral("vk_no_existe");
        p.clave = QStringLiteral("x");
        Conexion c;
        QVERIFY(!c.abrir(p));
        QCOMPARE(int(Err().clase), int(ClaseError::LoginFallido));
    }

    void archivoInaccesible()
    {
        ParametrosConexion p;
        p.archivo = QStringLiteral("/proc/no/existe/Vakelor.db");
        Conexion c;
        QVERIFY(!c.abrir(p));
        QVERIFY(Err().hay());
    }
};

QTEST_MAIN(TstConexion)
#include "tst_conexion.moc"
