// A PostgreSQL server really stopped and started again under an open connection,
// as a workstation's server is restarted: with no transaction open and inside one,
// the next statement run while the server is back or while it is still stopped,
// and the one box the common reporter shows for the loss. The server is a cluster
// of this program's own (VAKELOR_TEST_PGBIN names the server's programs), never the
// shared one of VAKELOR_TEST_PG, which other test programs use meanwhile.
#include "TextosPerdida.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ModGeneral.h"
#include "ServidorMudo.h"
#include "ServidorPropio.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <optional>

using namespace vk;
using namespace vk::prueba;
using vk::prueba::ServidorPropio;

namespace {


}  // namespace

class TstReinicioServidor : public QObject {
    Q_OBJECT
    std::unique_ptr<ServidorPropio> servidor_;

    static qint64 pidServidor() { return gConexion.escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

    // A routine of the program that meets the loss: its statement fails with that
    // number, and the failure goes to the common reporter, as the routine's does.
    static bool falla(const QString& sql, const QVariantList& valores, int numero)
    {
        Err().limpiar();
        const bool ok = gConexion.ejecutar(sql, valores);
        if (ok || Err().clase != ClaseError::ConexionPerdida || Err().numero != numero) {
            qWarning("%s: %s (número %d)", qPrintable(sql), ok ? "se ejecutó" : qPrintable(Err().descripcion),
                     Err().numero);
            return false;
        }
        Mostrar_Error(QStringLiteral("frmPrueba(cmdGuardar_Click)"));
        return true;
    }

private slots:
    void initTestCase()
    {
        const QString bin = qEnvironmentVariable("VAKELOR_TEST_PGBIN");
        if (bin.isEmpty())
            QSKIP("VAKELOR_TEST_PGBIN no está definido: no hay programas del servidor con que iniciar uno propio");
        QString error;
        servidor_ = prueba::servidorConTablaPrueba(bin, error);
        QVERIFY2(servidor_, qPrintable(error));
    }
    void cleanupTestCase() { servidor_.reset(); }
    void init() { ReiniciarGlobales(); }
    void cleanup()
    {
        gConexion.cerrar();
        // A case that failed while the server was stopped leaves it running for the next.
        QString error;
        if (servidor_ && !servidor_->enMarcha() && !servidor_->iniciar(error))
            qWarning("%s", qPrintable(error));
    }

    // The server stopped (as its administrator restarts it) under an open
    // connection. With no transaction open and the server back, the next statement
    // runs on a new connection with the profile's settings, and the user is told
    // nothing. When the loss is met by a statement (the server still stopped, or a
    // transaction open) it fails at once, the transaction's work is lost and said so
    // once; the rest of that action fails at once with no new try, even once the
    // server is back; the user's next action connects again.
    void servidorReiniciado_data()
    {
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<bool>("sigueParado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin transacción, el servidor de vuelta") << false << false << QString();
        // The save's first statement, a read, found the server away: nothing of it was saved.
        QTest::newRow("sin transacción, el servidor parado") << false << true << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("en transacción, el servidor de vuelta") << true << false << kPerdida + kNoGuardado + kConsejo;
        QTest::newRow("en transacción, el servidor parado") << true << true << kPerdida + kNoGuardado + kConsejo;
    }
    void servidorReiniciado()
    {
        QFETCH(bool, enTransaccion);
        QFETCH(bool, sigueParado);
        QFETCH(QString, mensaje);
        const QStringList mensajes = mensaje.isEmpty() ? QStringList() : QStringList{mensaje};
        QVERIFY2(gConexion.abrir(servidor_->parametros()), qPrintable(Err().descripcion));
        const QString insertar = QStringLiteral("INSERT INTO tblPrueba (strCodigo) VALUES (?)");
        const QString filas = QStringLiteral("SELECT string_agg(strCodigo, ',' ORDER BY strCodigo) FROM tblPrueba");
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblPrueba")));
        QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("A")}));
        const QString espera = gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString();
        QCOMPARE(espera, QStringLiteral("7s"));
        const qint64 pid = pidServidor();
        prueba::MensajesGuionados m;
        // What follows is another action of the user's than the rows written above.
        gConexion.nuevaAccion();

        std::optional<Transaccion> t;
        if (enTransaccion) {
            t.emplace();
            QVERIFY(t->iniciada());
            QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("B")}));
        }
        QString error;
        QVERIFY2(servidor_->parar(error), qPrintable(error));
        if (!sigueParado)
            QVERIFY2(servidor_->iniciar(error), qPrintable(error));

        QElapsedTimer reloj;
        reloj.start();
        if (enTransaccion) {
            QVERIFY(falla(insertar, {QStringLiteral("C")}, kPerdidaNoGuardado));
            QVERIFY(!t->confirmar());
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(Err().numero, kPerdidaNoGuardado);
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            Mostrar_Error(QStringLiteral("frmPrueba(cmdGuardar_Click)"));
        } else if (sigueParado) {
            // The one try of this action finds no server: refused, not waited for.
            QVERIFY(falla(QStringLiteral("SELECT 1"), {}, kPerdidaSinTransaccion));
        }
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(reloj.elapsed())));
        if (enTransaccion || sigueParado) {
            QVERIFY(gConexion.perdida());
            const quint64 hallazgos = gConexion.perdidasHalladas();
            QVERIFY(falla(QStringLiteral("SELECT 1"), {}, kPerdidaSinTransaccion));
            if (sigueParado)
                QVERIFY2(servidor_->iniciar(error), qPrintable(error));
            reloj.restart();
            // A row save that found the server away was never sent: not saved.
            QVERIFY(falla(insertar, {QStringLiteral("C")}, kPerdidaNoGuardado));
            QVERIFY(!gConexion.iniciarTransaccion());
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            QVERIFY(reloj.elapsed() < 500);
            QCOMPARE(gConexion.perdidasHalladas(), hallazgos);
            QVERIFY(gConexion.perdida());
        }
        QCOMPARE(m.textos(), mensajes);

        // The user's next action. The insert prepared on the old connection is made again on the new one.
        gConexion.nuevaAccion();
        QVERIFY2(gConexion.ejecutar(insertar, {QStringLiteral("C")}), qPrintable(Err().descripcion));
        QVERIFY(!gConexion.perdida());
        QVERIFY(pidServidor() != pid);
        QCOMPARE(gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString(), espera);
        QCOMPARE(gConexion.escalar(filas).toString(), QStringLiteral("A,C"));
        QCOMPARE(m.textos(), mensajes);
        if (!mensajes.isEmpty())
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }
};

QTEST_MAIN(TstReinicioServidor)
#include "tst_reinicio_servidor.moc"
