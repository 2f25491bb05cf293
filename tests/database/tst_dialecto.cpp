// The dialect helper: every form it writes runs on both engines and gives the
// same result there.
#include "BaseDatosPrueba.h"
#include "Dialecto.h"
#include "ErrorActual.h"

#include <QRegularExpression>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Writes SQL through Dialecto, runs it on a three-row table called tblDatos and compares the
// result with a fixed value, so one expectation holds for both engines. Tests whose data rows
// carry an engine letter open with ABRIR, which calls abrir to connect gConexion and build the
// table, and skips server rows when no test server is configured. Dialecto::de() follows that
// connection, so the opening must come first; cleanup closes it after each row. The values here
// name the expressions that expresiones tries, because its data rows are built before a
// connection, and so a dialect, is at hand.
enum class Forma {
    SubcadenaTexto,
    SubcadenaNumero,
    ConcatenarTextoNumero,
    ConcatenarNumeros,
    ConcatenarLiteral,
    ConcatenarConNulo,
    ComoTextoNumero,
    SiNulo,
    SiNuloConValor,
};

}  // namespace

// Lets a Forma travel inside a QVariant, as addColumn and QFETCH need. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Forma)

class TstDialecto : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // A database without the program's schema: the forms are checked on a table of
    // their own, made with the dialect's column types.
    bool abrir(char motor)
    {
        if (!bd.abrir(motor, gConexion, false))
            return false;
        // Asked for only after the opening, since de() takes its engine from gConexion.
        const Dialecto d = Dialecto::de();
        // The column types fill the seven marks in order, in one arg call. The date is kept as
        // text of ten characters, year first, so comparing two of them as text also orders them by
        // day.
        const QString sql = QStringLiteral("CREATE TABLE tblDatos (strCodigo %1 PRIMARY KEY, strFecha %2, "
                                           "intAno %3, strNombre %4, logActivo %5, dblValor %6, curValor %7)")
                                .arg(d.tipoColumna(TipoColumna::Texto, 2), d.tipoColumna(TipoColumna::Texto, 10),
                                     d.tipoColumna(TipoColumna::Entero), d.tipoColumna(TipoColumna::Texto, 50),
                                     d.tipoColumna(TipoColumna::Logico), d.tipoColumna(TipoColumna::Real),
                                     d.tipoColumna(TipoColumna::Moneda));
        if (!gConexion.ejecutar(sql))
            return false;
        const QString ins = QStringLiteral("INSERT INTO tblDatos VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The counts and values in the tests rest on these rows: 01 is the only one with a true
        // logActivo, 02 the only one with a null name and the only one of 2013, and 03 has the
        // apostrophe. The null still carries the string type. The chain stops at the first insert
        // that fails, so abrir returns false with that error still in Err().
        return gConexion.ejecutar(ins, {QStringLiteral("01"), QStringLiteral("2014/03/06"), 2014,
                                        QStringLiteral("ANA"), true, 1.5, 1250.5}) &&
               gConexion.ejecutar(ins, {QStringLiteral("02"), QStringLiteral("2013/12/31"), 2013,
                                        QVariant(QMetaType(QMetaType::QString)), false, 2.0, 0.0}) &&
               gConexion.ejecutar(ins, {QStringLiteral("03"), QStringLiteral("2014/01/15"), 2014,
                                        QStringLiteral("D'ALEMAN"), false, 3.25, 17000.0});
    }

// As VK_ABRIR_MOTOR, on a database without the program's schema.
#define ABRIR()                                                                  \
    QFETCH(char, motor);                                                         \
    if (motor == kMotorServidor && !hayServidorPrueba())                         \
        QSKIP("VAKELOR_TEST_PG no está definido");                               \
    QVERIFY2(abrir(motor), qPrintable(Err().descripcion))

    // Gives the number of rows that meet the condition, or -1 when the query fails. Without ok, a
    // failed query would convert to 0 and could pass for a condition that matches nothing.
    int contar(const QString& condicion)
    {
        bool ok = false;
        const int n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblDatos WHERE ") + condicion, {}, &ok)
                          .toInt();
        return ok ? n : -1;
    }

private slots:
    // Qt Test calls this after every data row, also when a check has returned early or the row was
    // skipped, so no row inherits the connection of the one before.
    void cleanup() { gConexion.cerrar(); }

    void eligePorMotorDeLaConexion_data() { VK_DATOS_MOTORES(); }
    void eligePorMotorDeLaConexion()
    {
        ABRIR();
        QCOMPARE(Dialecto::de().motor(), motor);
        QCOMPARE(Dialecto::de().esServidor(), motor == kMotorServidor);
        // This dialect is built from the engine letter, not from the connection. The literal ends
        // in a space, and literalesLogicosEnCondiciones counts on that when it appends AND
        // straight after one.
        QCOMPARE(Dialecto(motor).logico(true), QStringLiteral("TRUE "));
    }

    // One expression per row, evaluated on one row of the fixture.
    void expresiones_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<Forma>("forma");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QVariant>("esperado");
        // An invalid QVariant reports isNull(), which is how expresiones knows that a case expects
        // a null.
        const QVariant nulo;
        struct Caso {
            const char* nombre;
            Forma forma;
            const char* codigo;
            QVariant esperado;
        };
        const QList<Caso> casos{
            {"subcadena de texto", Forma::SubcadenaTexto, "01", QStringLiteral("03")},
            {"subcadena de un número", Forma::SubcadenaNumero, "01", QStringLiteral("14")},
            {"concatenar texto y número", Forma::ConcatenarTextoNumero, "01", QStringLiteral("ANA2014")},
            {"concatenar dos números", Forma::ConcatenarNumeros, "02", QStringLiteral("20132013")},
            {"concatenar con literal y apóstrofo", Forma::ConcatenarLiteral, "03", QStringLiteral("03-D'ALEMAN")},
            {"concatenar con nulo da nulo", Forma::ConcatenarConNulo, "02", nulo},
            {"número como texto", Forma::ComoTextoNumero, "01", QStringLiteral("2014")},
            {"si nulo toma la alternativa", Forma::SiNulo, "02", QStringLiteral("SIN NOMBRE")},
            {"si nulo conserva el valor", Forma::SiNuloConValor, "03", QStringLiteral("D'ALEMAN")},
        };
        // Nine cases on two engines make eighteen rows. The engine letter leads each tag, so the
        // same case keeps a distinct name on each engine.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::addRow("%c: %s", m, c.nombre) << m << c.forma << QString::fromLatin1(c.codigo) << c.esperado;
    }
    void expresiones()
    {
        ABRIR();
        QFETCH(Forma, forma);
        QFETCH(QString, codigo);
        QFETCH(QVariant, esperado);
        const Dialecto d = Dialecto::de();
        QString expr;
        switch (forma) {
        // Positions count from 1: in 2014/03/06 the sixth and seventh characters are 03, the
        // month.
        case Forma::SubcadenaTexto: expr = d.subcadena(QStringLiteral("strFecha"), 6, 2); break;
        // The number has to be treated as text first: from the third digit of 2014, two digits
        // give 14.
        case Forma::SubcadenaNumero: expr = d.subcadena(QStringLiteral("intAno"), 3, 2); break;
        case Forma::ConcatenarTextoNumero:
            expr = d.concatenar({QStringLiteral("strNombre"), QStringLiteral("intAno")});
            break;
        // A plain plus sign would add the years and give 4026; the expected 20132013 shows that
        // both numbers become text before they are joined.
        case Forma::ConcatenarNumeros: expr = d.concatenar({QStringLiteral("intAno"), QStringLiteral("intAno")}); break;
        // The pieces are SQL expressions, not values, so a literal comes with its own quotes.
        case Forma::ConcatenarLiteral:
            expr = d.concatenar({QStringLiteral("strCodigo"), QStringLiteral("'-'"), QStringLiteral("strNombre")});
            break;
        // Row 02 has no name, and one null piece must make the whole result null on both engines,
        // not leave just the code.
        case Forma::ConcatenarConNulo:
            expr = d.concatenar({QStringLiteral("strCodigo"), QStringLiteral("strNombre")});
            break;
        case Forma::ComoTextoNumero: expr = d.comoTexto(QStringLiteral("intAno")); break;
        // Both forms run the same expression and differ in the row: 02 has a null name and takes
        // the alternative, 03 keeps its own.
        case Forma::SiNulo:
        case Forma::SiNuloConValor:
            expr = d.siNulo(QStringLiteral("strNombre"), QStringLiteral("'SIN NOMBRE'"));
            break;
        }
        bool ok = false;
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT ") + expr +
                                                 QStringLiteral(" AS valor FROM tblDatos WHERE strCodigo = ?"),
                                             {codigo}, &ok);
        // Two different failures are told apart: ok is false when the engine rejects the
        // statement, while an empty optional means that it ran and found no row.
        QVERIFY2(ok, qPrintable(expr + QStringLiteral(": ") + Err().descripcion));
        QVERIFY(f.has_value());
        if (esperado.isNull()) {
            QVERIFY2(f->esNulo(u"valor"), qPrintable(f->texto(u"valor")));
        } else {
            // Null is ruled out before the texts are compared, so a null cannot pass as an empty
            // text. Comparing as text lets one expectation serve a number and a string alike.
            QVERIFY(!f->esNulo(u"valor"));
            QCOMPARE(f->texto(u"valor"), esperado.toString());
        }
    }

    void literalesLogicosEnCondiciones_data() { VK_DATOS_MOTORES(); }
    void literalesLogicosEnCondiciones()
    {
        ABRIR();
        const Dialecto d = Dialecto::de();
        // Row 01 alone is true; 02 and 03 are false, and of those two only 03 is of 2014.
        QCOMPARE(contar(QStringLiteral("logActivo = ") + d.verdadero()), 1);
        QCOMPARE(contar(QStringLiteral("logActivo = ") + d.falso()), 2);
        QCOMPARE(contar(QStringLiteral("logActivo = ") + d.logico(false) + QStringLiteral("AND intAno = 2014")), 1);
        // A boolean read back is true or false on both engines.
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT logActivo FROM tblDatos WHERE strCodigo = '01'"));
        QVERIFY(f && f->logico(u"LOGACTIVO"));
    }

    void nulosYPrimero_data() { VK_DATOS_MOTORES(); }
    void nulosYPrimero()
    {
        ABRIR();
        const Dialecto d = Dialecto::de();
        QCOMPARE(contar(d.esNulo(QStringLiteral("strNombre"))), 1);
        QCOMPARE(contar(d.noEsNulo(QStringLiteral("strNombre"))), 2);
        // The year 2014 groups rows 01 and 03. The expected date is that of 03, the earlier day,
        // although 01 was inserted first, so the result must not depend on insertion order.
        const Filas filas = gConexion.consultar(QStringLiteral("SELECT intAno, ") + d.primero(QStringLiteral("strFecha")) +
                                                QStringLiteral(" AS fecha FROM tblDatos GROUP BY intAno ORDER BY intAno"));
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[0].texto(u"fecha"), QStringLiteral("2013/12/31"));
        QCOMPARE(filas[1].texto(u"fecha"), QStringLiteral("2014/01/15"));
    }

    void limitarFilas_data() { VK_DATOS_MOTORES(); }
    void limitarFilas()
    {
        ABRIR();
        const Dialecto d = Dialecto::de();
        // The limit has to apply after the ordering: descending codes 03, 02, 01 cut at two leave
        // 03 and 02. A limit of 0 further down must give no rows, not all of them.
        const Filas filas =
            gConexion.consultar(d.limitar(QStringLiteral("SELECT strCodigo FROM tblDatos ORDER BY strCodigo DESC"), 2));
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[0].texto(u"strCodigo"), QStringLiteral("03"));
        QCOMPARE(filas[1].texto(u"strCodigo"), QStringLiteral("02"));
        QCOMPARE(gConexion.consultar(d.limitar(QStringLiteral("SELECT strCodigo FROM tblDatos"), 0)).size(), 0);
    }

    void tablaDeTrabajoDesdeSelect_data() { VK_DATOS_MOTORES(); }
    void tablaDeTrabajoDesdeSelect()
    {
        ABRIR();
        // With bound values, in the select list and in the condition.
        QVERIFY2(Dialecto::crearTablaDesde(QStringLiteral("tmp_Datos"),
                                           QStringLiteral("SELECT strCodigo, intAno, dblValor, logActivo, "
                                                          "? AS strGUI FROM tblDatos WHERE intAno = ?"),
                                           {QStringLiteral("D'ALEMAN"), 2014}),
                 qPrintable(Err().descripcion));
        // The table is looked up in capitals although it was created in mixed case, and the
        // columns below are read the same way: names must match whatever their case.
        QVERIFY(gConexion.existeTabla(QStringLiteral("TMP_DATOS")));
        const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM tmp_Datos ORDER BY strCodigo"));
        // Rows 01 and 03 are the ones of 2014, so filas[1] is 03, with 3.25, and filas[0] is 01,
        // the true one.
        QCOMPARE(filas.size(), 2);
        QCOMPARE(filas[1].texto(u"STRCODIGO"), QStringLiteral("03"));
        QCOMPARE(filas[1].entero(u"intano"), 2014);
        QCOMPARE(filas[1].real(u"dblValor"), 3.25);
        QVERIFY(filas[0].logico(u"logActivo"));
        QCOMPARE(filas[0].texto(u"strGUI"), QStringLiteral("D'ALEMAN"));
        // The new table takes rows like any other, and a second one without values
        // is made the same way.
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tmp_Datos (strCodigo, intAno) VALUES (?, ?)"),
                                   {QStringLiteral("99"), 1999}));
        QVERIFY(Dialecto::crearTablaDesde(QStringLiteral("tmp_Vacia"),
                                          QStringLiteral("SELECT strCodigo FROM tblDatos WHERE intAno = 1")));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tmp_Vacia")).toInt(), 0);
    }

    // A value the server refuses for the column aborts the caller's transaction while the
    // shape of the result is read: rolling back leaves no statement behind on the server.
    void tablaDeTrabajoFallidaEnTransaccion()
    {
        // Only the server has pg_prepared_statements, the view that lists the statements prepared
        // in the current session.
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(abrir(kMotorServidor), qPrintable(Err().descripcion));
        // A warning that mentions freeing a statement fails the test, even if every check below
        // passes.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("free statement")));
        const QString preparadas = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements");
        const int antes = gConexion.escalar(preparadas).toInt();
        // The second turn shows that a new transaction can begin on the same connection after the
        // first one was aborted. Each Transaccion goes out of scope at the end of its turn without
        // a commit.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            Transaccion tx;
            QVERIFY(tx.iniciada());
            QVERIFY(!Dialecto::crearTablaDesde(QStringLiteral("tmp_Mal"),
                                               QStringLiteral("SELECT strCodigo FROM tblDatos WHERE intAno = ?"),
                                               {QStringLiteral("no es un año")}));
            QVERIFY(Err().hay());
        }
        QCOMPARE(gConexion.escalar(preparadas).toInt(), antes);
        QVERIFY(!gConexion.existeTabla(QStringLiteral("tmp_Mal")));
    }

    void actualizarConJoin_data() { VK_DATOS_MOTORES(); }
    void actualizarConJoin()
    {
        ABRIR();
        const Dialecto d = Dialecto::de();
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblDestino (strCodigo %1, intTotal %2)")
                                       .arg(d.tipoColumna(TipoColumna::Texto, 2), d.tipoColumna(TipoColumna::Largo))));
        // Code 02 meets the whole condition. Code 01 has a partner in tblDatos but its logActivo
        // is true, and 09 has no partner, so both must keep their 0.
        for (const char* c : {"01", "02", "09"})
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblDestino VALUES (?, 0)"), {QString::fromLatin1(c)}));
        const QString sql = d.actualizarConJoin(QStringLiteral("tblDestino"), QStringLiteral("intTotal = o.intAno"),
                                                QStringLiteral("tblDatos o"),
                                                QStringLiteral("tblDestino.strCodigo = o.strCodigo AND o.logActivo = ") +
                                                    d.falso());
        // Starts at a value that no update reports, so a count that is never filled in cannot look
        // like a result.
        qint64 afectadas = -1;
        QVERIFY2(gConexion.ejecutar(sql, {}, &afectadas), qPrintable(sql + QStringLiteral(": ") + Err().descripcion));
        QCOMPARE(afectadas, 1);
        const Filas filas = gConexion.consultar(QStringLiteral("SELECT strCodigo, intTotal FROM tblDestino ORDER BY strCodigo"));
        QCOMPARE(filas.size(), 3);
        QCOMPARE(filas[0].entero(u"intTotal"), 0);
        QCOMPARE(filas[1].entero(u"intTotal"), 2013);
        QCOMPARE(filas[2].entero(u"intTotal"), 0);
    }

    void tiposDeColumna_data() { VK_DATOS_MOTORES(); }
    void tiposDeColumna()
    {
        ABRIR();
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblDatos WHERE strCodigo = ?"),
                                             {QStringLiteral("01")});
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strFecha"), QStringLiteral("2014/03/06"));
        QCOMPARE(f->entero(u"intAno"), 2014);
        QCOMPARE(f->real(u"dblValor"), 1.5);
        QCOMPARE(f->real(u"curValor"), 1250.5);
        QVERIFY(f->logico(u"logActivo"));
    }
};

// Runs the tests with a core application and no GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstDialecto)
#include "tst_dialecto.moc"
