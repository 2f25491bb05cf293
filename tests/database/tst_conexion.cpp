// The data-access facade on both engines: bound values, case-insensitive column
// names, nested transactions, the classification of the engines' errors, statements
// kept prepared across changes of their tables, locks between two connections, the
// bulk path, the shared connection kept to a long job's worker while the job runs,
// a server connection lost and opened again, the wait of a connection to a server
// that never answers, and a cancel request that reaches the server late.
#include "BaseDatosPrueba.h"
#include "CorteServidor.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "EsperaSocket.h"
#include "Relevo.h"
#include "ServidorMudo.h"
#include "TrabajoLargo.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <chrono>
#include <libpq-fe.h>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <thread>
#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

using namespace vk;
using namespace vk::prueba;

namespace {

// The wait of an attempt as a test plays it; counts its calls and its end.
struct Cuenta {
    int llamadas = 0;
    int terminadas = 0;
};
using Jugada = std::function<EstadoEspera(qintptr socket, bool escritura, int ms)>;
class EsperaGuionada final : public EsperaConexion {
public:
    EsperaGuionada(Jugada jugada, Cuenta& cuenta) : jugada_(std::move(jugada)), cuenta_(cuenta) {}
    ~EsperaGuionada() override { ++cuenta_.terminadas; }
    EstadoEspera esperar(qintptr socket, bool escritura, int ms) override
    {
        ++cuenta_.llamadas;
        return jugada_(socket, escritura, ms);
    }

private:
    Jugada jugada_;
    Cuenta& cuenta_;
};
// Installs that wait while it lives.
class EsperaInstalada {
public:
    EsperaInstalada(Jugada jugada, Cuenta& cuenta)
    {
        establecerEsperaConexion([jugada, &cuenta](const ParametrosConexion&) {
            return std::make_unique<EsperaGuionada>(jugada, cuenta);
        });
    }
    ~EsperaInstalada() { establecerEsperaConexion({}); }
};

EstadoEspera esperaSimple(qintptr socket, bool escritura, int ms)
{
    return esperarSocket(socket, escritura, ms) ? EstadoEspera::Lista : EstadoEspera::Agotada;
}

// While it lives, the user cancels each statement the server leaves unanswered for a
// tenth of a second; `alCancelar` runs at that moment.
class CancelarAlEsperar {
public:
    explicit CancelarAlEsperar(std::function<void()> alCancelar = {})
    {
        establecerEsperaSentencia([alCancelar](const ParametrosConexion&) { return std::make_unique<Cancela>(alCancelar); });
    }
    ~CancelarAlEsperar() { establecerEsperaSentencia({}); }

private:
    class Cancela final : public EsperaSentencia {
    public:
        explicit Cancela(std::function<void()> alCancelar) : alCancelar_(std::move(alCancelar)) {}
        void esperar(const std::function<bool(int)>& paso, std::atomic<bool>& cancelar, QDeadlineTimer) override
        {
            if (paso(100))
                return;
            if (alCancelar_)
                alCancelar_();
            cancelar.store(true);
            while (!paso(-1)) {
            }
        }

    private:
        std::function<void()> alCancelar_;
    };
};

}  // namespace

class TstConexion : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    static qint64 pidDe(Conexion& c) { return PQbackendPID(static_cast<PGconn*>(c.manejadorNativo())); }

    // Ends a server connection from another one, as a stopped server does, and
    // waits until it is gone.
    static bool cortar(qint64 pid, Conexion& otra)
    {
        return otra.escalar(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).toBool();
    }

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

    // A COMMIT that fails ends the transaction, however the caller goes on (the bare
    // call alone, the caller's own rollback after it, the scoped transaction): the
    // depth is back to 0 at once and the end told once, Err() keeps the COMMIT's
    // reason, the file and the rows are let go for the other workstations, and the
    // next transaction saves for real. It fails on a deferred check the rows break,
    // on the desktop engine on a file in rollback-journal mode that another
    // connection is reading, and on the server when its answer is lost (the server
    // did it, so it cannot be known: the same action makes no new try, the next one
    // connects again).
    void confirmacionFallidaTerminaLaTransaccion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("causa");
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<int>("clase");
        QTest::addColumn<bool>("guardada");
        const struct {
            char motor;
            const char* causa;
            ClaseError clase;
            bool guardada;
        } causas[] = {{kMotorEscritorio, "diferida", ClaseError::Restriccion, false},
                      {kMotorEscritorio, "archivo ocupado", ClaseError::Bloqueo, false},
                      {kMotorServidor, "diferida", ClaseError::Restriccion, false},
                      {kMotorServidor, "respuesta perdida", ClaseError::ConexionPerdida, true}};
        for (const auto& c : causas)
            for (const char* cierre : {"confirmar", "revertir", "Transaccion"})
                QTest::addRow("%c, %s, %s", c.motor, c.causa, cierre)
                    << c.motor << QString::fromLatin1(c.causa) << QString::fromLatin1(cierre) << int(c.clase)
                    << c.guardada;
    }
    void confirmacionFallidaTerminaLaTransaccion()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, causa);
        QFETCH(QString, cierre);
        QFETCH(int, clase);
        QFETCH(bool, guardada);
        crearTabla();
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblHija (strCodigo VARCHAR(5) REFERENCES tblPrueba "
                                                  "(strCodigo) DEFERRABLE INITIALLY DEFERRED)")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")));
        ParametrosConexion p = gConexion.parametros();
        p.tiempoEsperaSeg = 1;
        std::unique_ptr<Relevo> relevo;
        sqlite3* lector = nullptr;
        sqlite3_stmt* lectura = nullptr;
        const auto soltar = qScopeGuard([&] {
            sqlite3_finalize(lectura);
            sqlite3_close(lector);
            gConexion.alTerminarTransaccion({});
        });
        if (causa == QLatin1String("archivo ocupado")) {
            QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
            QCOMPARE(gConexion.escalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString(), QStringLiteral("delete"));
            QCOMPARE(sqlite3_open_v2(p.archivo.toUtf8().constData(), &lector, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_prepare_v2(lector, "SELECT strCodigo FROM tblPrueba", -1, &lectura, nullptr), SQLITE_OK);
            // A read in course holds the file's shared lock: a COMMIT cannot write the file meanwhile.
            QCOMPARE(sqlite3_step(lectura), SQLITE_ROW);
        } else if (causa == QLatin1String("respuesta perdida")) {
            relevo = std::make_unique<Relevo>(p.servidor, quint16(p.puerto));
            p.puerto = relevo->puerto();
            QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
            relevo->cortarTras("COMMIT");
        }
        int finales = 0;
        gConexion.alTerminarTransaccion([&] { ++finales; });
        const QString escribir = causa == QLatin1String("diferida")
                                     ? QStringLiteral("INSERT INTO tblHija (strCodigo) VALUES ('X')")
                                     : QStringLiteral("UPDATE tblPrueba SET strNombre = 'NUEVO' WHERE strCodigo = 'A'");
        gConexion.nuevaAccion();  // the user's save
        Err().limpiar();
        bool confirmada = true;
        if (cierre == QLatin1String("Transaccion")) {
            Transaccion t;
            QVERIFY(t.iniciada());
            QVERIFY(gConexion.ejecutar(escribir));
            confirmada = t.confirmar();
        } else {
            QVERIFY(gConexion.iniciarTransaccion());
            QVERIFY(gConexion.ejecutar(escribir));
            confirmada = gConexion.confirmarTransaccion();
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            QCOMPARE(finales, 1);
            if (cierre == QLatin1String("revertir"))
                QVERIFY(!gConexion.revertirTransaccion());
        }
        QVERIFY(!confirmada);
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(finales, 1);
        QCOMPARE(int(Err().clase), clase);
        if (relevo) {
            QVERIFY(relevo->cortado());
            QCOMPARE(Err().numero, kPerdidaSinSaber);
            QVERIFY(gConexion.guardoEnLaAccion());
            // The rest of the same action makes no new try.
            const int conexiones = relevo->conexiones();
            QVERIFY(!gConexion.iniciarTransaccion());
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(relevo->conexiones(), conexiones);
        } else {
            QVERIFY(!gConexion.guardoEnLaAccion());
        }
        if (lectura)
            sqlite3_reset(lectura);

        // Another workstation writes at once: nothing holds the file or the row.
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QCOMPARE(otra.escalar(QStringLiteral("SELECT strNombre FROM tblPrueba WHERE strCodigo = 'A'")).toString(),
                 guardada ? QStringLiteral("NUEVO") : QStringLiteral("UNO"));
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblHija")).toInt(), 0);
        {
            Transaccion t(otra);
            QVERIFY2(t.iniciada() && otra.ejecutar(QStringLiteral("UPDATE tblPrueba SET strNombre = 'OTRA'")) &&
                         t.confirmar(),
                     qPrintable(Err().descripcion));
        }
        // The next action saves for real, on a new connection after the loss.
        gConexion.nuevaAccion();
        {
            Transaccion t;
            QVERIFY2(t.iniciada(), qPrintable(Err().descripcion));
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('B', 'DOS')")));
            QVERIFY2(t.confirmar(), qPrintable(Err().descripcion));
        }
        QCOMPARE(finales, 2);
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba WHERE strCodigo = 'B'")).toInt(), 1);
    }

    // While a long job works on the shared connection from its worker, the
    // interface thread can neither close it, nor open another database on it, nor
    // hook the end of the job's transactions; to that thread it is not open, also
    // while the job itself closes and reopens it (as the compaction does).
    void ajenaAlTrabajo_data() { VK_DATOS_MOTORES(); }
    void ajenaAlTrabajo()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        const ParametrosConexion p = gConexion.parametros();
        const quint64 sesion = gConexion.sesion();
        const QString ins = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, 'X')");
        int finesDelTrabajo = 0, finesAjenos = 0;
        const auto sinAviso = qScopeGuard([] { gConexion.alTerminarTransaccion({}); });
        gConexion.alTerminarTransaccion([&] { ++finesDelTrabajo; });

        // What the interface thread saw and got, handed over while the job waits.
        const auto esperar = [](const std::atomic<bool>& hecho) {
            for (int i = 0; i < 1000 && !hecho; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return hecho.load();
        };
        std::atomic<bool> hecho{false};
        bool vistaAbierta = true, abrio = true;
        QString motivo;
        bool segunda = false, confirmada = false, atendida = false;
        std::atomic<bool> reaperturas{false};
        std::atomic<int> vistaAbiertaAlReabrir{0}, consultas{0};
        bool reabierta = true;
        ejecutarTrabajoLargo([&] {
            {
                Transaccion t;
                if (!t.iniciada() || !gConexion.ejecutar(ins, {QStringLiteral("A")}))
                    return;
                enInterfaz([&] {
                    vistaAbierta = gConexion.abierta();
                    gConexion.cerrar();
                    Err().limpiar();
                    abrio = gConexion.abrir(p);
                    motivo = Err().descripcion;
                    gConexion.alTerminarTransaccion([&] { ++finesAjenos; });
                    hecho = true;
                });
                atendida = esperar(hecho);
                segunda = gConexion.ejecutar(ins, {QStringLiteral("B")});
                confirmada = t.confirmar();
            }
            // The job closes and reopens the connection while the interface thread keeps asking.
            std::atomic<bool> preguntando{false};
            enInterfaz([&] {
                preguntando = true;
                while (!reaperturas) {
                    if (gConexion.abierta() || gConexion.manejadorNativo())
                        ++vistaAbiertaAlReabrir;
                    ++consultas;
                }
            });
            esperar(preguntando);
            for (int i = 0; i < 20 && reabierta; ++i) {
                gConexion.cerrar();
                reabierta = gConexion.abrir(p);
            }
            reaperturas = true;
        });
        QVERIFY(atendida);
        QVERIFY(!vistaAbierta);
        QVERIFY(!abrio);
        QCOMPARE(motivo, QStringLiteral("La base de datos está ocupada por un proceso en curso; la operación no se "
                                        "realizó"));
        QVERIFY2(segunda, qPrintable(Err().descripcion));
        QVERIFY(confirmada);
        QCOMPARE(finesDelTrabajo, 1);
        QCOMPARE(finesAjenos, 0);
        QVERIFY(reabierta);
        QVERIFY(consultas > 0);
        QCOMPARE(vistaAbiertaAlReabrir.load(), 0);
        // The job's reopenings are new sessions; its rows are there, and the
        // connection serves everybody again.
        QVERIFY(gConexion.abierta());
        QVERIFY(gConexion.sesion() != sesion);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 2);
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

    // Texts travel as bound values exactly as given, whatever their letters: stored and
    // read back the same, and found again by the same value, also among many values of
    // one statement. A text that is no valid UTF-16 (a lone surrogate) is still bound and
    // found again by the same value.
    void textosLigados_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " ascii") << motor << QStringLiteral("CALLE 10 # 4-25") << true;
            QTest::newRow(m + " acentos y enie") << motor << QStringLiteral("José Ñandú, PEÑOL") << true;
            QTest::newRow(m + " vacio") << motor << QStringLiteral("") << true;
            QTest::newRow(m + " otra escritura") << motor << QStringLiteral("東京 Δ ж") << true;
            QTest::newRow(m + " fuera del plano basico") << motor << QString::fromUtf8("A \xF0\x9F\x98\x80 B") << true;
            const QString suelto = QStringLiteral("X") + QChar(0xD800) + QStringLiteral("Y");
            QTest::newRow(m + " sustituto suelto") << motor << suelto << false;
        }
    }
    void textosLigados()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, ?)"),
                                   {QStringLiteral("01"), texto}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, ?)"),
                                   {QStringLiteral("02"), QStringLiteral("OTRO")}));
        bool ok = false;
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT strCodigo, strNombre FROM tblPrueba WHERE strNombre = ?"), {texto}, &ok);
        QVERIFY(ok);
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strCodigo"), QStringLiteral("01"));
        if (valido) {
            QCOMPARE(f->texto(u"strNombre"), texto);
            QVERIFY(!f->esNulo(u"strNombre"));
        }
        // Ten values in one statement, the one that matches first.
        QVariantList valores{texto};
        for (int i = 0; i < 9; ++i)
            valores.append(QStringLiteral("NINGUNO %1 ñ").arg(i));
        const QString diez = QStringLiteral("SELECT COUNT(*) FROM tblPrueba WHERE strNombre IN "
                                            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QCOMPARE(gConexion.escalar(diez, valores).toInt(), 1);
        // And read in place by position.
        QString leido;
        QVERIFY(gConexion.recorrerCursor(
            QStringLiteral("SELECT strNombre FROM tblPrueba WHERE strCodigo = ? AND strNombre = ?"),
            {QStringLiteral("01"), texto}, [&leido](const FilaCursor& c) {
                leido = c.texto(0);
                return true;
            }));
        if (valido)
            QCOMPARE(leido, texto);
        else
            QVERIFY(!leido.isEmpty());
    }

    // A value is found under its name whatever the case of its letters, and under no
    // other name of the same length: a different letter, or signs that differ in the
    // bit that makes a letter small ('@' and '`', '[' and '{'), are other names;
    // letters outside ASCII fold as Qt folds them; of two names equal but for the case,
    // the first wins.
    void nombresDeColumnaSinMayusculas_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("valor");
        QTest::newRow("exacto") << QStringLiteral("strCodPais") << 1;
        QTest::newRow("mayúsculas") << QStringLiteral("STRCODPAIS") << 1;
        QTest::newRow("minúsculas") << QStringLiteral("strcoddepto") << 2;
        QTest::newRow("otra letra") << QStringLiteral("strCodPaiz") << -1;
        QTest::newRow("@ no es `") << QStringLiteral("a`b") << -1;
        QTest::newRow("[ no es {") << QStringLiteral("X{") << -1;
        QTest::newRow("x y X, mismo signo") << QStringLiteral("x[") << 7;
        QTest::newRow("Ñ y ñ") << QStringLiteral("AÑO") << 4;
        QTest::newRow("primera de dos") << QStringLiteral("DOBLE") << 5;
        QTest::newRow("más corto") << QStringLiteral("strCod") << -1;
    }
    void nombresDeColumnaSinMayusculas()
    {
        QFETCH(QString, buscado);
        QFETCH(int, valor);
        const auto nombres = std::make_shared<const QStringList>(QStringList{
            "strNumDoc", "strCodPais", "strCodDepto", "a@b", "año", "doble", "DOBLE", "X["});
        QVariantList valores;
        for (int i = 0; i < nombres->size(); ++i)
            valores.append(i);
        const Fila f(nullptr, nombres, valores);
        QCOMPARE(f.tiene(buscado), valor >= 0);
        QCOMPARE(f.valor(buscado).isValid() ? f.valor(buscado).toInt() : -1, valor);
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

    // A planner method set aside for some work is off while it runs and then back at
    // the value it had (off stays off), whether the work succeeds, answers false or
    // fails with the server's transaction aborted, inside an open transaction or not.
    // An open transaction goes on after the failure; the work that did not abort it
    // stays the caller's.
    void metodoDePlanRepuesto_data()
    {
        QTest::addColumn<bool>("apagadoAntes");
        QTest::addColumn<bool>("dentro");
        QTest::addColumn<int>("trabajo");  // 0 succeeds, 1 answers false, 2 a statement fails
        for (bool apagado : {false, true})
            for (bool dentro : {false, true})
                for (int trabajo : {0, 1, 2})
                    QTest::addRow("%s, %s, %s", apagado ? "off antes" : "on antes",
                                  dentro ? "en transacción" : "sin transacción",
                                  trabajo == 0 ? "bien" : trabajo == 1 ? "falso" : "falla")
                        << apagado << dentro << trabajo;
    }
    void metodoDePlanRepuesto()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, apagadoAntes);
        QFETCH(bool, dentro);
        QFETCH(int, trabajo);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        const auto valor = [] {
            bool ok = true;
            const QString v = gConexion.escalar(QStringLiteral("SELECT current_setting('enable_nestloop')"), {}, &ok)
                                  .toString();
            return ok ? v : QStringLiteral("sin lectura: ") + Err().descripcion;
        };
        const QString antes = apagadoAntes ? QStringLiteral("off") : QStringLiteral("on");
        std::optional<Transaccion> externa;
        if (dentro) {
            externa.emplace();
            QVERIFY(externa->iniciada());
        }
        if (apagadoAntes)
            QVERIFY(gConexion.ejecutar(dentro ? QStringLiteral("SET LOCAL enable_nestloop = off")
                                              : QStringLiteral("SET enable_nestloop = off")));
        QString durante;
        const bool hecho = sinMetodoDePlan(gConexion, "enable_nestloop", [&] {
            durante = valor();
            if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")))
                return false;
            if (trabajo == 2)
                return gConexion.ejecutar(QStringLiteral("INSERT INTO tblNoExiste (strCodigo) VALUES ('A')"));
            return trabajo == 0;
        });
        QCOMPARE(hecho, trabajo == 0);
        if (trabajo == 2)
            QCOMPARE(int(Err().clase), int(ClaseError::TablaInexistente));
        QCOMPARE(durante, QStringLiteral("off"));
        QCOMPARE(valor(), antes);
        QCOMPARE(gConexion.profundidadTransaccion(), dentro ? 1 : 0);
        if (dentro) {
            QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('B', 'DOS')")),
                     qPrintable(Err().descripcion));
            QVERIFY(externa->confirmar());
        }
        const int quedan = trabajo == 0 || (trabajo == 1 && dentro) ? 1 : 0;
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba WHERE strCodigo = 'A'")).toInt(),
                 quedan);
        // The caller's own SET LOCAL ends with its transaction.
        QCOMPARE(valor(), dentro ? QStringLiteral("on") : antes);
    }

    // Values an outsider may type go in and come out exactly, or are refused with
    // the right kind of error and nothing written.
    void valoresHostiles_data() { VK_DATOS_MOTORES(); }
    void valoresHostiles()
    {
        VK_ABRIR_MOTOR(bd);
        // The desktop engine does not enforce declared sizes by itself: this table checks its own.
        QVERIFY(gConexion.ejecutar(
            QStringLiteral("CREATE TABLE tblHostil (strCodigo VARCHAR(5) PRIMARY KEY, strNombre VARCHAR(50) "
                           "CHECK (length(strNombre) <= 50))")));
        const bool servidor = gConexion.esServidor();
        struct Caso {
            const char* codigo;
            QVariant valor;
            bool guardado;  // else refused with ValorInvalido
        };
        const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
        const QList<Caso> casos = {
            {"01", QStringLiteral("O'HIGGINS \"EL\" \\\\ `X`"), true},
            {"02", QStringLiteral("'); DROP TABLE tblHostil; --"), true},
            {"03", QStringLiteral("ÑANDÚ 😀 漢字"), true},
            {"04", QString(50, QChar(0x00D1)), true},
            {"05", QString(51, QChar(0x00D1)), false},
            {"06", QString(51, QLatin1Char('A')), false},
            {"07", nul, !servidor},  // the server cannot hold a NUL in text
            {"08", QVariant(), true},
            {"09", QStringLiteral(""), true},
            {"10", QStringLiteral("tab\\tnueva\\nlínea\\r"), true},
        };
        for (const Caso& c : casos) {
            const QString codigo = QString::fromLatin1(c.codigo);
            Err().limpiar();
            const bool ok = gConexion.ejecutar(QStringLiteral("INSERT INTO tblHostil (strCodigo, strNombre) VALUES (?, ?)"),
                                               {codigo, c.valor});
            QCOMPARE(ok, c.guardado);
            const auto f = gConexion.primeraFila(QStringLiteral("SELECT strNombre FROM tblHostil WHERE strCodigo = ?"),
                                                 {codigo});
            if (c.guardado) {
                QVERIFY2(f.has_value(), c.codigo);
                QCOMPARE(f->esNulo(u"strNombre"), c.valor.isNull());
                QCOMPARE(f->valor(0).toString(), c.valor.toString());
            } else {
                QCOMPARE(int(Err().clase), int(ClaseError::ValorInvalido));
                QVERIFY(!f.has_value());
            }
        }
        // The empty text stays text, not NULL.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblHostil WHERE strNombre IS NULL")).toInt(), 1);
        QVERIFY(gConexion.existeTabla(QStringLiteral("tblHostil")));
        // A value with NUL is refused before it reaches the server's text, in a search as well.
        if (servidor) {
            bool ok = true;
            gConexion.consultar(QStringLiteral("SELECT * FROM tblHostil WHERE strNombre = ?"), {nul}, &ok);
            QVERIFY(!ok);
            QCOMPARE(int(Err().clase), int(ClaseError::ValorInvalido));
        }
    }

    // The kinds of value the program receives, which callers test and print.
    void tiposDeLosValores_data() { VK_DATOS_MOTORES(); }
    void tiposDeLosValores()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblTipos (intN INTEGER, dblN %1, logN BOOLEAN, "
                                                  "strN VARCHAR(10), bigN BIGINT)")
                                       .arg(gConexion.esServidor() ? QStringLiteral("DOUBLE PRECISION")
                                                                   : QStringLiteral("REAL"))));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblTipos VALUES (?, ?, ?, ?, ?)"),
                                   {7, 1.0, true, QStringLiteral("007"), qlonglong(1) << 40}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblTipos VALUES (?, ?, ?, ?, ?)"),
                                   {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
        const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM tblTipos ORDER BY intN"));
        QCOMPARE(filas.size(), 2);
        const bool servidor = gConexion.esServidor();
        const Fila& nula = servidor ? filas[1] : filas[0];  // NULL sorts last on the server, first here
        const Fila& f = servidor ? filas[0] : filas[1];
        QCOMPARE(f.valor(u"intN").typeId(), servidor ? int(QMetaType::Int) : int(QMetaType::LongLong));
        QCOMPARE(f.valor(u"dblN").typeId(), int(QMetaType::Double));
        QCOMPARE(f.valor(u"dblN").toString(), QStringLiteral("1"));
        QCOMPARE(f.valor(u"logN").typeId(), servidor ? int(QMetaType::Bool) : int(QMetaType::LongLong));
        QVERIFY(f.logico(u"logN"));
        QCOMPARE(f.valor(u"strN").typeId(), int(QMetaType::QString));
        QCOMPARE(f.texto(u"strN"), QStringLiteral("007"));
        QCOMPARE(f.valor(u"bigN").toLongLong(), qlonglong(1) << 40);
        QCOMPARE(f.valor(u"bigN").typeId(), int(QMetaType::LongLong));
        for (int i = 0; i < nula.columnas(); ++i) {
            QVERIFY(nula.valor(i).isValid());
            QVERIFY(nula.valor(i).isNull());
        }
        QCOMPARE(nula.valor(u"strN").typeId(), int(QMetaType::QString));
        // An integer bound where the statement gives no other type stays an integer.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT ? + 1"), {41}).toInt(), 42);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT substr('ABCDEF', ?, ?)"), {2, 3}).toString(),
                 QStringLiteral("BCD"));
    }

    // A statement kept prepared follows its table when the table is dropped and made
    // again with other columns: here, by another workstation, or inside a transaction.
    void sentenciaSigueASuTabla_data() { VK_DATOS_MOTORES(); }
    void sentenciaSigueASuTabla()
    {
        VK_ABRIR_MOTOR(bd);
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        const QString leer = QStringLiteral("SELECT * FROM tblTrabajo WHERE 1 = ?");
        auto forma = [&](Conexion& c, const QString& columnas, const QVariantList& fila) {
            QVERIFY(c.eliminarTablaSiExiste(QStringLiteral("tblTrabajo")));
            QVERIFY(c.ejecutar(QStringLiteral("CREATE TABLE tblTrabajo (") + columnas + QLatin1Char(')')));
            QVERIFY(c.ejecutar(QStringLiteral("INSERT INTO tblTrabajo VALUES (") +
                                   QStringList(fila.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                                   QLatin1Char(')'),
                               fila));
        };
        forma(gConexion, QStringLiteral("a INTEGER, b VARCHAR(10)"), {1, QStringLiteral("UNO")});
        auto f = gConexion.primeraFila(leer, {1});
        QVERIFY(f.has_value());
        QCOMPARE(f->columnas(), 2);
        QCOMPARE(f->texto(u"b"), QStringLiteral("UNO"));

        // Made again by this connection.
        forma(gConexion, QStringLiteral("x VARCHAR(10), y INTEGER, z INTEGER"), {QStringLiteral("DOS"), 2, 3});
        f = gConexion.primeraFila(leer, {1});
        QVERIFY2(f.has_value(), qPrintable(Err().descripcion));
        QCOMPARE(f->columnas(), 3);
        QCOMPARE(f->texto(u"x"), QStringLiteral("DOS"));
        QCOMPARE(f->entero(u"z"), 3);
        QVERIFY(!f->tiene(u"b"));

        // Made again by another workstation.
        forma(otra, QStringLiteral("p VARCHAR(10)"), {QStringLiteral("TRES")});
        f = gConexion.primeraFila(leer, {1});
        QVERIFY2(f.has_value(), qPrintable(Err().descripcion));
        QCOMPARE(f->columnas(), 1);
        QCOMPARE(f->texto(u"p"), QStringLiteral("TRES"));

        // Again, and read inside a transaction: the server fails the transaction when
        // a kept statement changed shape; once rolled back the statement runs again.
        forma(otra, QStringLiteral("q INTEGER, r VARCHAR(10)"), {4, QStringLiteral("CUATRO")});
        {
            Transaccion t;
            QVERIFY(t.iniciada());
            bool ok = false;
            const Filas filas = gConexion.consultar(leer, {1}, &ok);
            if (!ok)
                QVERIFY(gConexion.esServidor());
            else
                QCOMPARE(filas.value(0).texto(u"r"), QStringLiteral("CUATRO"));
        }
        f = gConexion.primeraFila(leer, {1});
        QVERIFY2(f.has_value(), qPrintable(Err().descripcion));
        QCOMPARE(f->texto(u"r"), QStringLiteral("CUATRO"));
        QCOMPARE(f->entero(u"q"), 4);

        // The description of a kept statement follows a column added by another workstation.
        const QString vacia = QStringLiteral("SELECT * FROM tblTrabajo WHERE 1 = 0");
        ColumnasResultado columnas;
        QVERIFY(gConexion.columnasDe(vacia, {}, columnas));
        QCOMPARE(columnas.size(), 2);
        QVERIFY(otra.ejecutar(QStringLiteral("ALTER TABLE tblTrabajo ADD COLUMN s INTEGER")));
        QVERIFY2(gConexion.columnasDe(vacia, {}, columnas), qPrintable(Err().descripcion));
        QCOMPARE(columnas.size(), 3);
        QCOMPARE(columnas.last().nombre.toLower(), QStringLiteral("s"));
    }

    // A statement that failed inside a server transaction, the rollback, and the same
    // statement again: it runs (and fails or succeeds on its own merits) as before.
    void mismaSentenciaTrasRevertir_data() { VK_DATOS_MOTORES(); }
    void mismaSentenciaTrasRevertir()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        const QString ins = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre, intCantidad) VALUES (?, ?, ?)");
        QVERIFY(gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("UNO"), 1}));
        // First prepared inside the transaction that fails.
        const QString dividir = QStringLiteral("SELECT 10 / (intCantidad - ?) FROM tblPrueba WHERE strCodigo = ?");
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            Transaccion t;
            QVERIFY(t.iniciada());
            QVERIFY(!gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("OTRA"), 2}));
            QCOMPARE(int(Err().clase), int(ClaseError::Restriccion));
            bool ok = true;
            gConexion.escalar(dividir, {1, QStringLiteral("A")}, &ok);
            if (gConexion.esServidor())
                QVERIFY(!ok);  // division by zero, or refused because the transaction already failed
            t.revertir();
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            QVERIFY(!gConexion.ejecutar(ins, {QStringLiteral("A"), QStringLiteral("OTRA"), 2}));
            QCOMPARE(int(Err().clase), int(ClaseError::Restriccion));
            QVERIFY2(gConexion.ejecutar(ins, {QStringLiteral("B%1").arg(vuelta), QStringLiteral("DOS"), 3}),
                     qPrintable(Err().descripcion));
            QCOMPARE(gConexion.escalar(dividir, {-1, QStringLiteral("A")}).toInt(), 5);
        }
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 3);
    }

    // A second workstation that writes while another holds a write transaction waits
    // for it up to its time-out, then is told the data is locked (not that the
    // database cannot be reached); once the first one ends, it writes.
    void bloqueoEntreDosConexiones_data() { VK_DATOS_MOTORES(); }
    void bloqueoEntreDosConexiones()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")));
        ParametrosConexion p = bd.parametros();
        p.tiempoEsperaSeg = 1;
        Conexion segunda;
        QVERIFY2(segunda.abrir(p), qPrintable(Err().descripcion));
        const QString cambiar = QStringLiteral("UPDATE tblPrueba SET strNombre = ? WHERE strCodigo = 'A'");
        {
            Transaccion primera;
            QVERIFY(primera.iniciada());
            QVERIFY(gConexion.ejecutar(cambiar, {QStringLiteral("PRIMERA")}));
            QElapsedTimer reloj;
            reloj.start();
            Err().limpiar();
            {
                // It reads before it writes, as a window does when it saves.
                Transaccion t(segunda);
                QVERIFY(!(t.iniciada() && segunda.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt() == 1 &&
                          segunda.ejecutar(cambiar, {QStringLiteral("SEGUNDA")}) && t.confirmar()));
            }
            QCOMPARE(int(Err().clase), int(ClaseError::Bloqueo));
            // Spanish words on both engines, with no engine text added to them.
            QCOMPARE(Err().descripcion, QStringLiteral("La base de datos está ocupada: otra estación de trabajo la "
                                                       "está usando y no la dejó libre a tiempo. Intente de nuevo en "
                                                       "unos momentos."));
            QVERIFY2(reloj.elapsed() >= 500, "the second writer did not wait for the lock");
            QVERIFY(primera.confirmar());
        }
        {
            Transaccion t(segunda);
            QVERIFY2(t.iniciada(), qPrintable(Err().descripcion));
            QVERIFY(segunda.ejecutar(cambiar, {QStringLiteral("SEGUNDA")}));
            QVERIFY(t.confirmar());
        }
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNombre FROM tblPrueba WHERE strCodigo = 'A'")).toString(),
                 QStringLiteral("SEGUNDA"));
    }

    // The server's statement time-out ends a statement that runs too long.
    void tiempoAgotadoEnElServidor()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        ParametrosConexion p = bd.parametros();
        p.tiempoEsperaSeg = 1;
        Conexion c;
        QVERIFY(c.abrir(p));
        bool ok = true;
        c.escalar(QStringLiteral("SELECT pg_sleep(?)"), {5}, &ok);
        QVERIFY(!ok);
        QCOMPARE(int(Err().clase), int(ClaseError::TiempoAgotado));
        // The connection goes on.
        QCOMPARE(c.escalar(QStringLiteral("SELECT ?"), {3}).toInt(), 3);
    }

    // The bulk path writes exactly the rows given; when one row is refused, none.
    void cargaMasiva_data() { VK_DATOS_MOTORES(); }
    void cargaMasiva()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblCarga (intId INTEGER PRIMARY KEY, strTexto "
                                                  "VARCHAR(40), dblValor %1, logMarca BOOLEAN, lngGrande BIGINT)")
                                       .arg(gConexion.esServidor() ? QStringLiteral("DOUBLE PRECISION")
                                                                   : QStringLiteral("REAL"))));
        const QStringList columnas{"intId", "strTexto", "dblValor", "logMarca", "lngGrande"};
        const QStringList textos{QStringLiteral("O'NEILL"), QStringLiteral("tab\there"), QStringLiteral("a\nb\r\\N"),
                                 QStringLiteral("\\\\x00"), QStringLiteral("ÑANDÚ 😀"), QString(),
                                 QStringLiteral(""), QStringLiteral("\\N")};
        QList<QVariantList> filas;
        for (int i = 0; i < 3000; ++i)
            filas.append({i, textos[i % textos.size()], i % 5 == 0 ? QVariant() : QVariant(i / 8.0), i % 2 == 0,
                          (qlonglong(1) << 40) + i});
        QVERIFY2(gConexion.insertarFilas(QStringLiteral("tblCarga"), columnas, filas), qPrintable(Err().descripcion));
        int vistas = 0;
        QVERIFY(gConexion.recorrer(QStringLiteral("SELECT * FROM tblCarga ORDER BY intId"), {}, [&](const Fila& f) {
            const QVariantList& esperada = filas[vistas];
            [&] {
                QCOMPARE(f.entero(u"intId"), esperada[0].toLongLong());
                QCOMPARE(f.esNulo(u"strTexto"), esperada[1].toString().isNull());
                QCOMPARE(f.texto(u"strTexto"), esperada[1].toString());
                QCOMPARE(f.esNulo(u"dblValor"), esperada[2].isNull());
                QCOMPARE(f.real(u"dblValor"), esperada[2].toDouble());
                QCOMPARE(f.logico(u"logMarca"), esperada[3].toBool());
                QCOMPARE(f.entero(u"lngGrande"), esperada[4].toLongLong());
            }();
            ++vistas;
            return !QTest::currentTestFailed();
        }));
        QCOMPARE(vistas, filas.size());

        // One refused row (a repeated key, a text too long, a NUL on the server): nothing of
        // the load is written, and the work of an enclosing transaction goes on.
        struct Caso {
            QVariantList fila;
            ClaseError clase;
        };
        QList<Caso> casos = {{{5, QStringLiteral("REPETIDA"), 1.0, true, 1}, ClaseError::Restriccion}};
        if (gConexion.esServidor()) {
            casos.append({{9001, QString(41, QLatin1Char('X')), 1.0, true, 1}, ClaseError::ValorInvalido});
            casos.append({{9001, QStringLiteral("A") + QChar(0), 1.0, true, 1}, ClaseError::ValorInvalido});
        }
        for (const Caso& c : casos) {
            QList<QVariantList> otras;
            for (int i = 0; i < 500; ++i)
                otras.append({10000 + i, QStringLiteral("NUEVA"), 1.5, false, i});
            otras.insert(250, c.fila);
            Transaccion t;
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblCarga (intId) VALUES (?)"), {-1}));
            Err().limpiar();
            QVERIFY(!gConexion.insertarFilas(QStringLiteral("tblCarga"), columnas, otras));
            QCOMPARE(int(Err().clase), int(c.clase));
            QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblCarga WHERE intId = ?"), {-1}));
            QVERIFY(t.confirmar());
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblCarga")).toInt(), filas.size());
        }
    }

    // A load given value by value stores what the same values given as variants
    // store; a refused or short row writes nothing of the load.
    void cargaPorValores_data() { VK_DATOS_MOTORES(); }
    void cargaPorValores()
    {
        VK_ABRIR_MOTOR(bd);
        for (const char* t : {"tblVariantes", "tblValores"})
            QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE %1 (intId INTEGER PRIMARY KEY, strTexto "
                                                      "VARCHAR(40), lngNumero BIGINT, dblReal DOUBLE PRECISION)")
                                           .arg(QLatin1String(t))));
        const QStringList columnas{"intId", "strTexto", "lngNumero", "dblReal"};
        // Real numbers or none: whole, a fraction with no exact binary form, tiny, huge, zero.
        const QVariantList reales{QVariant(), 1500.0, 0.1, -2.5e-7, 1.7976931348623157e308, -0.0, 1234567.891};
        // Null text, empty text, the characters COPY escapes, non-ASCII, and numbers or none.
        const QStringList textos{QString(), QStringLiteral(""), QStringLiteral("tab\there"),
                                 QStringLiteral("a\nb\r\\N"), QStringLiteral("\\x00"), QStringLiteral("ÑANDÚ 😀"),
                                 QStringLiteral(" 7 ")};
        QList<QVariantList> filas;
        for (int i = 0; i < 2100; ++i)
            filas.append({i, textos[i % textos.size()], i % 3 == 0 ? QVariant() : QVariant(qlonglong(i) << 33),
                          reales[i % reales.size()]});
        QVERIFY2(gConexion.insertarFilas(QStringLiteral("tblVariantes"), columnas, filas), qPrintable(Err().descripcion));
        qsizetype siguiente = 0;
        QByteArray utf8;
        const auto fuente = [&](FilaCarga& f) {
            if (siguiente == filas.size())
                return false;
            const QVariantList& v = filas[siguiente++];
            f.entero(v[0].toLongLong());
            utf8 = v[1].toString().toUtf8();
            v[1].toString().isNull() ? f.nulo() : f.texto(utf8);
            v[2].isNull() ? f.nulo() : f.entero(v[2].toLongLong());
            v[3].isNull() ? f.nulo() : f.real(v[3].toDouble());
            return true;
        };
        QVERIFY2(gConexion.cargarFilas(QStringLiteral("tblValores"), columnas, fuente), qPrintable(Err().descripcion));
        const QString comparar = QStringLiteral(
            "SELECT COUNT(*) FROM tblVariantes a JOIN tblValores b ON a.intId = b.intId WHERE "
            "a.strTexto IS NOT DISTINCT FROM b.strTexto AND a.lngNumero IS NOT DISTINCT FROM b.lngNumero AND "
            "a.dblReal IS NOT DISTINCT FROM b.dblReal");
        QCOMPARE(gConexion.escalar(comparar).toInt(), filas.size());
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblValores")).toInt(), filas.size());

        // A repeated key, a row short of one value: nothing of the load is written.
        struct Caso {
            bool corta;
            ClaseError clase;
        };
        for (const Caso& c : {Caso{false, ClaseError::Restriccion}, Caso{true, ClaseError::Otro}}) {
            int n = 0;
            const auto mala = [&](FilaCarga& f) {
                if (n == 600)
                    return false;
                const int id = n == 300 && !c.corta ? 5 : 10000 + n;
                f.entero(id);
                f.texto("NUEVA");
                f.nulo();
                if (n != 300 || !c.corta)
                    f.nulo();
                ++n;
                return true;
            };
            Err().limpiar();
            QVERIFY(!gConexion.cargarFilas(QStringLiteral("tblValores"), columnas, mala));
            QCOMPARE(int(Err().clase), int(c.clase));
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblValores")).toInt(), filas.size());
        }
    }

    // A load whose COPY waits on a row another session holds: Cancelar ends it where
    // it stopped. No row is made or sent after the cancel, the load and the
    // transaction it runs in are undone, and it is told as every cancel is, never as
    // a time-out; the connection goes on.
    void cargaCanceladaEsperandoUnaFila_data()
    {
        QTest::addColumn<bool>("enTransaccion");
        QTest::addColumn<int>("filas");
        // Far more than the socket's buffers hold: the rows behind the first one wait to be sent.
        QTest::newRow("sola") << false << 400000;
        QTest::newRow("dentro de una transacción") << true << 400000;
        // All sent before the wait: the end of the COPY waits.
        QTest::newRow("pequeña") << false << 2000;
    }
    void cargaCanceladaEsperandoUnaFila()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, enTransaccion);
        QFETCH(int, filas);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        QVERIFY(gConexion.ejecutar(
            QStringLiteral("CREATE TABLE tblCarga (intId INTEGER PRIMARY KEY, strTexto VARCHAR(100))")));
        Conexion otra;
        QVERIFY2(otra.abrir(bd.parametros()), qPrintable(Err().descripcion));
        Transaccion retenida(otra);
        QVERIFY(otra.ejecutar(QStringLiteral("INSERT INTO tblCarga (intId, strTexto) VALUES (1, 'AJENA')")));

        const QByteArray relleno(90, 'X');
        std::atomic<int> hechas{0};
        std::atomic<int> alCancelar{-1};
        const auto fuente = [&](FilaCarga& f) {
            if (hechas.load() == filas)
                return false;
            f.entero(hechas.fetch_add(1) + 1);
            f.texto(relleno);
            return true;
        };
        std::optional<CancelarAlEsperar> cancelar;
        cancelar.emplace([&] { alCancelar.store(hechas.load()); });
        const qint64 pid = pidDe(gConexion);
        std::optional<Transaccion> t;
        if (enTransaccion) {
            t.emplace();
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")));
        }
        Err().limpiar();
        QVERIFY(!gConexion.cargarFilas(QStringLiteral("tblCarga"), {QStringLiteral("intId"), QStringLiteral("strTexto")},
                                       fuente));
        const ErrorActual error = Err();
        QVERIFY2(alCancelar.load() >= 0, "the load never waited for the held row");
        QCOMPARE(hechas.load(), alCancelar.load());
        if (filas > 100000)
            QVERIFY(hechas.load() < filas);
        QCOMPARE(int(error.clase), int(ClaseError::Cancelada));
        QCOMPARE(error.descripcion, QStringLiteral("Se canceló la espera de la respuesta del servidor; la transacción se "
                                                   "revirtió y lo que se estaba guardando no se guardó"));
        if (t) {
            QVERIFY(!t->confirmar());
            QCOMPARE(int(Err().clase), int(ClaseError::Cancelada));
            t.reset();
        }
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        cancelar.reset();
        retenida.revertir();
        QCOMPARE(pidDe(gConexion), pid);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblCarga")).toInt(), 0);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 0);
        // The same load runs whole once the row is free.
        hechas = 0;
        QVERIFY2(gConexion.cargarFilas(QStringLiteral("tblCarga"), {QStringLiteral("intId"), QStringLiteral("strTexto")},
                                       fuente),
                 qPrintable(Err().descripcion));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblCarga")).toInt(), filas);
    }

#ifdef Q_OS_LINUX
    // While a load's rows wait for the server, the bound on data left unacknowledged
    // covers the wait for a lock the session allows (its lock time-out, or its
    // statement time-out when shorter), so that no such wait is ended as a silent
    // network; the system does end a connection whose peer keeps its window closed
    // for that long. Outside the load the network's own minute holds again.
    void cotaDeLaCargaCubreLaEsperaDeBloqueo_data()
    {
        QTest::addColumn<int>("perfilSeg");  // the profile's time-out
        QTest::addColumn<int>("sesionSeg");  // the session's, -1 for the profile's
        QTest::newRow("perfil de un minuto") << 60 << -1;
        QTest::newRow("perfil de 200 s") << 200 << -1;
        QTest::newRow("perfil de 200 s, trabajo sin límite") << 200 << 0;
        QTest::newRow("perfil de 200 s, sentencias de 30 s") << 200 << 30;
        QTest::newRow("perfil de 10 s") << 10 << -1;
    }
    void cotaDeLaCargaCubreLaEsperaDeBloqueo()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(int, perfilSeg);
        QFETCH(int, sesionSeg);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblCarga (intId INTEGER PRIMARY KEY)")));
        ParametrosConexion p = bd.parametros();
        p.tiempoEsperaSeg = perfilSeg;
        Conexion c;
        QVERIFY2(c.abrir(p), qPrintable(Err().descripcion));
        if (sesionSeg >= 0) {
            QVERIFY(c.ejecutar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
                               {QString::number(sesionSeg * 1000)}));
            c.fijarTiempoEsperaSesion(sesionSeg);
        }
        // What the session allows a wait for a lock to last, as the server holds it.
        bool ok = false;
        const qint64 bloqueo = c.escalar(QStringLiteral("SELECT setting::bigint FROM pg_settings WHERE name = 'lock_timeout'"))
                                   .toLongLong(&ok);
        QVERIFY(ok && bloqueo > 0);
        const qint64 espera = sesionSeg > 0 ? qMin<qint64>(bloqueo, sesionSeg * 1000) : bloqueo;
        const int socket = PQsocket(static_cast<PGconn*>(c.manejadorNativo()));
        const auto cota = [socket] {
            unsigned int v = 0;
            socklen_t largo = sizeof v;
            return ::getsockopt(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, &v, &largo) == 0 ? qint64(v) : -1;
        };
        QCOMPARE(cota(), 60000);
        qint64 durante = -1;
        int n = 0;
        QVERIFY2(c.cargarFilas(QStringLiteral("tblCarga"), {QStringLiteral("intId")},
                               [&](FilaCarga& f) {
                                   if (n == 3)
                                       return false;
                                   durante = cota();
                                   f.entero(++n);
                                   return true;
                               }),
                 qPrintable(Err().descripcion));
        QVERIFY2(durante >= qMax<qint64>(60000, espera + 1000) && durante <= qMax<qint64>(60000, espera + 5000),
                 qPrintable(QStringLiteral("%1 ms for a lock wait of %2 ms").arg(durante).arg(espera)));
        QCOMPARE(cota(), 60000);
    }
#endif

    // A visitor may run the very statement being read, and write while rows are read.
    void visitanteRepiteLaSentencia_data() { VK_DATOS_MOTORES(); }
    void visitanteRepiteLaSentencia()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        for (int i = 0; i < 5; ++i)
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre, intCantidad) "
                                                      "VALUES (?, 'X', ?)"),
                                       {QString::number(i), i}));
        const QString sql = QStringLiteral("SELECT strCodigo, intCantidad FROM tblPrueba WHERE intCantidad >= ? "
                                           "ORDER BY strCodigo");
        int vistas = 0, interiores = 0;
        QVERIFY(gConexion.recorrer(sql, {0}, [&](const Fila& f) {
            ++vistas;
            interiores += int(gConexion.consultar(sql, {f.entero(u"intCantidad")}).size());
            return gConexion.ejecutar(QStringLiteral("UPDATE tblPrueba SET strNombre = 'Y' WHERE strCodigo = ?"),
                                      {f.texto(u"strCodigo")});
        }));
        QCOMPARE(vistas, 5);
        QCOMPARE(interiores, 5 + 4 + 3 + 2 + 1);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba WHERE strNombre = 'Y'")).toInt(), 5);
    }

    // A value named by its number ("?2") is bound once and read wherever the
    // statement names it; quoted text keeps its question marks.
    void marcadoresNumerados_data() { VK_DATOS_MOTORES(); }
    void marcadoresNumerados()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        for (int i = 0; i < 12; ++i)
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre, intCantidad) "
                                                      "VALUES (?, ?, ?)"),
                                       {QString::number(i), QStringLiteral("N%1").arg(i % 3), i}));
        const QString sql = QStringLiteral(
            "SELECT strCodigo, '?1 ?' AS marca FROM tblPrueba WHERE (strNombre = ?2 AND intCantidad >= ?1) OR "
            "(strNombre = ?3 AND intCantidad < ?1) OR intCantidad = ?4 ORDER BY intCantidad");
        QVariantList valores{6, QStringLiteral("N0"), QStringLiteral("N1"), 11};
        QStringList vistos;
        bool ok = false;
        for (const Fila& f : gConexion.consultar(sql, valores, &ok)) {
            QCOMPARE(f.texto(u"marca"), QStringLiteral("?1 ?"));
            vistos << f.texto(u"strCodigo");
        }
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QCOMPARE(vistos, (QStringList{"1", "4", "6", "9", "11"}));
        // One value too few is refused.
        valores.removeLast();
        gConexion.consultar(sql, valores, &ok);
        QVERIFY(!ok);
    }

    // A row read in place gives, position by position, what the generic row gives:
    // every kind of value the engines hand over, NULLs, numbers kept as text,
    // expressions without a declared type and positions past the last column.
    void cursorLeeComoLaFila_data() { VK_DATOS_MOTORES(); }
    void cursorLeeComoLaFila()
    {
        VK_ABRIR_MOTOR(bd);
        const bool servidor = gConexion.esServidor();
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblLectura (intOrden INTEGER, intN INTEGER, dblN %1, "
                                                  "logN BOOLEAN, strN VARCHAR(20), bigN BIGINT)")
                                       .arg(servidor ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"))));
        const QList<QVariantList> casos = {
            {1, 7, 2.7, true, QStringLiteral("007"), qlonglong(1) << 40},
            {2, -3, -2.5, false, QStringLiteral(" Si "), -(qlonglong(1) << 50)},
            {3, 0, 0.0, true, QStringLiteral("true"), qlonglong(0)},
            {4, 1, 1e10, false, QStringLiteral("12abc"), qlonglong(-1)},
            {5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {6, 2147483647, 0.5, true, QString::fromUtf8("Niño ü \xF0\x9D\x84\x9E"), qlonglong(9)},
            {7, -1, -0.5, false, QStringLiteral(""), qlonglong(1)},
            {8, 5, 3.0, true, QStringLiteral("-1"), qlonglong(2)},
            // The extremes: the smallest 64-bit integer comes as bigN - 1.
            {9, -2147483647 - 1, 0.25, false, QStringLiteral("x"), std::numeric_limits<qlonglong>::min() + 1},
            {10, 2147483647, -0.25, true, QStringLiteral("y"), std::numeric_limits<qlonglong>::max()},
        };
        for (const QVariantList& c : casos)
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblLectura VALUES (?, ?, ?, ?, ?, ?)"), c));
        const QString sql = QStringLiteral(
            "SELECT intN, dblN, logN, strN, bigN, bigN - 1 AS resta, CASE WHEN logN THEN 'S' ELSE NULL END AS marca, "
            "COUNT(*) OVER () AS total, NULL AS nada FROM tblLectura WHERE intOrden >= ? ORDER BY intOrden");
        bool ok = false;
        const Filas filas = gConexion.consultar(sql, {1}, &ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QCOMPARE(filas.size(), casos.size());
        int leidas = 0;
        QVERIFY(gConexion.recorrerCursor(sql, {1}, [&](const FilaCursor& c) {
            const Fila& f = filas[leidas];
            if (c.columnas() != f.columnas())
                return false;
            for (int i = -1; i <= c.columnas(); ++i) {
                const QByteArray donde = QByteArray::number(leidas) + "/" + QByteArray::number(i);
                [&] {
                    QVERIFY2(c.esNulo(i) == f.esNulo(i), donde.constData());
                    QVERIFY2(c.texto(i) == f.texto(i), donde.constData());
                    QVERIFY2(c.texto(i).isNull() == f.texto(i).isNull(), donde.constData());
                    QVERIFY2(c.entero(i) == f.entero(i), donde.constData());
                    QVERIFY2(c.logico(i) == f.logico(i), donde.constData());
                    QVERIFY2(c.real(i) == f.real(i), donde.constData());
                }();
                if (QTest::currentTestFailed())
                    return false;
            }
            ++leidas;
            return true;
        }));
        QCOMPARE(leidas, int(casos.size()));

        // The visitor stops the walk, and may run statements of its own (the same one included).
        int vistas = 0, interiores = 0;
        QVERIFY(gConexion.recorrerCursor(sql, {1}, [&](const FilaCursor& c) {
            ++vistas;
            interiores += int(gConexion.consultar(sql, {vistas}).size());
            return c.entero(0) == 7 || c.entero(0) == -3;
        }));
        QCOMPARE(vistas, 3);
        QCOMPARE(interiores, 10 + 9 + 8);

        // A failure is reported as the other readings report it.
        Err().limpiar();
        QVERIFY(!gConexion.recorrerCursor(QStringLiteral("SELECT * FROM tblNoExiste"), {},
                                          [](const FilaCursor&) { return true; }));
        QCOMPARE(int(Err().clase), int(ClaseError::TablaInexistente));
        gConexion.cerrar();
        QVERIFY(!gConexion.recorrerCursor(sql, {1}, [](const FilaCursor&) { return true; }));
    }

    // The statements kept prepared stay bounded however many different ones run.
    // Measuring tools run bare calls on the program's own connection: the handle must be
    // that connection (it sees what the program's open transaction wrote) and none once closed.
    void manejadorEsLaMismaConexion_data() { VK_DATOS_MOTORES(); }
    void manejadorEsLaMismaConexion()
    {
        VK_ABRIR_MOTOR(bd);
        crearTabla();
        Transaccion t;
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")));
        const char* sql = "SELECT strNombre FROM tblPrueba WHERE strCodigo = 'A'";
        QByteArray visto;
        void* h = gConexion.manejadorNativo();
        QVERIFY(h);
        if (gConexion.esServidor()) {
            PGresult* r = PQexec(static_cast<PGconn*>(h), sql);
            if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
                visto = PQgetvalue(r, 0, 0);
            PQclear(r);
        } else {
            sqlite3_stmt* st = nullptr;
            QCOMPARE(sqlite3_prepare_v2(static_cast<sqlite3*>(h), sql, -1, &st, nullptr), SQLITE_OK);
            if (sqlite3_step(st) == SQLITE_ROW)
                visto = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        QCOMPARE(visto, QByteArray("UNO"));
        QVERIFY(t.confirmar());
        gConexion.cerrar();
        QVERIFY(!gConexion.manejadorNativo());
    }

    void sentenciasPreparadasAcotadas()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        for (int i = 0; i < 600; ++i)
            QCOMPARE(gConexion.escalar(QStringLiteral("SELECT %1 + ?").arg(i), {1}).toInt(), i + 1);
        const int preparadas = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt();
        QVERIFY2(preparadas <= 250, qPrintable(QString::number(preparadas)));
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

    // A server connection ended from the server's side, as a stopped or restarted
    // server ends it: with no transaction open the next statement runs on a new
    // connection of the same profile (its prepared statements made again, the
    // program's hook run once on it); inside a transaction the work is lost, every
    // level's ending fails with the loss, the depth goes back to 0 and the next
    // action opens it again.
    void perdidaYReconexion_data()
    {
        QTest::addColumn<int>("profundidad");
        QTest::newRow("sin transacción") << 0;
        QTest::newRow("en transacción") << 1;
        QTest::newRow("en punto de guardado") << 2;
    }
    void perdidaYReconexion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(int, profundidad);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        const QString insertar = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES (?, ?)");
        QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("A"), QStringLiteral("UNO")}));
        int ganchos = 0;
        gConexion.alReconectar([&] {
            ++ganchos;
            return gConexion.escalar(QStringLiteral("SELECT set_config('vk.prueba', 'repuesta', false)")).isValid();
        });
        const QString espera = gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString();
        const quint64 sesion = gConexion.sesion();
        const qint64 pid = pidDe(gConexion);

        for (int i = 0; i < profundidad; ++i)
            QVERIFY(gConexion.iniciarTransaccion());
        if (profundidad > 0)
            QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("B"), QStringLiteral("DOS")}));
        QVERIFY(cortar(pid, otra));
        if (profundidad > 0) {
            Err().limpiar();
            QVERIFY(!gConexion.ejecutar(insertar, {QStringLiteral("C"), QStringLiteral("TRES")}));
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(Err().numero, kPerdidaNoGuardado);
            QVERIFY(!gConexion.confirmarTransaccion());
            while (gConexion.profundidadTransaccion() > 0)
                QVERIFY(!gConexion.revertirTransaccion());
            QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
            QCOMPARE(Err().numero, kPerdidaNoGuardado);
            QVERIFY(gConexion.perdida());
            QCOMPARE(ganchos, 0);
            gConexion.nuevaAccion();  // the user's next action
        }
        QVERIFY2(gConexion.ejecutar(insertar, {QStringLiteral("C"), QStringLiteral("TRES")}),
                 qPrintable(Err().descripcion));
        QCOMPARE(ganchos, 1);
        QVERIFY(!gConexion.perdida());
        QVERIFY(gConexion.sesion() != sesion);
        QVERIFY(pidDe(gConexion) != pid);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT current_setting('vk.prueba', true)")).toString(),
                 QStringLiteral("repuesta"));
        QCOMPARE(gConexion.escalar(QStringLiteral("SHOW statement_timeout")).toString(), espera);
        {
            Transaccion t;
            QVERIFY(t.iniciada());
            QVERIFY(gConexion.ejecutar(insertar, {QStringLiteral("D"), QStringLiteral("CUATRO")}));
            QVERIFY(t.confirmar());
        }
        QCOMPARE(otra.escalar(QStringLiteral("SELECT string_agg(strCodigo, ',' ORDER BY strCodigo) FROM tblPrueba"))
                     .toString(),
                 QStringLiteral("A,C,D"));
        QCOMPARE(ganchos, 1);
    }

    // While the server takes no connection, one action makes one try: the
    // statements after it fail at once with the loss, even once the server takes
    // connections again, until the user's next action, whose first statement opens
    // the connection again. A hook that refuses the new connection leaves the loss.
    void reconexionUnaVezPorAccion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        bool aceptarGancho = false;
        int ganchos = 0;
        gConexion.alReconectar([&] {
            ++ganchos;
            if (!aceptarGancho)
                Err().fijar(ClaseError::Otro, QStringLiteral("rechazada por el gancho"));
            return aceptarGancho;
        });
        QVERIFY2(corte.admitir(false), qPrintable(Err().descripcion));
        QVERIFY(corte.cortar(pidDe(gConexion)));

        const auto falla = [&](const char* paso) {
            bool ok = true;
            Err().limpiar();
            gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
            if (ok || Err().clase != ClaseError::ConexionPerdida || Err().numero != kPerdidaSinTransaccion) {
                qWarning("%s: %s", paso, qPrintable(Err().descripcion));
                return false;
            }
            return gConexion.perdida();
        };
        QVERIFY(falla("el intento"));
        const quint64 hallazgos = gConexion.perdidasHalladas();
        QVERIFY(corte.admitir(true));
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; i < 3; ++i)
            QVERIFY(falla("la misma acción"));
        QVERIFY(!gConexion.iniciarTransaccion());
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(gConexion.perdidasHalladas(), hallazgos);
        QCOMPARE(ganchos, 0);
        QVERIFY2(reloj.elapsed() < 1000, "the statements after the try waited");

        // The next action: the hook refuses the new connection, and the loss stands.
        gConexion.nuevaAccion();
        bool ok = true;
        gConexion.escalar(QStringLiteral("SELECT 1"), {}, &ok);
        QVERIFY(!ok);
        QCOMPARE(Err().descripcion, QStringLiteral("rechazada por el gancho"));
        QCOMPARE(ganchos, 1);
        QVERIFY(gConexion.perdida());
        QVERIFY(!gConexion.abierta());
        QVERIFY(falla("tras el gancho"));
        QCOMPARE(ganchos, 1);

        aceptarGancho = true;
        gConexion.nuevaAccion();
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT 2")).toInt(), 2);
        QCOMPARE(ganchos, 2);
        QVERIFY(!gConexion.perdida());
    }

    // The server ends the idle connection again before each statement of one
    // action: the first statement opens it again and runs, the action's one try;
    // the next ones fail at once with the loss (a write, never sent, was not
    // saved), found once, with no new connection, until the user's next action.
    void unIntentoPorAccionAunqueSeCorteOtraVez()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        int ganchos = 0;
        gConexion.alReconectar([&] {
            ++ganchos;
            return true;
        });
        const QString insertar = QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('B', 'DOS')");
        gConexion.nuevaAccion();  // the click
        QVERIFY(cortar(pidDe(gConexion), otra));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT 1")).toInt(), 1);
        QCOMPARE(ganchos, 1);
        QVERIFY(cortar(pidDe(gConexion), otra));
        QElapsedTimer reloj;
        reloj.start();
        Err().limpiar();
        QVERIFY(!gConexion.ejecutar(insertar));
        QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
        QCOMPARE(Err().numero, kPerdidaNoGuardado);
        const quint64 hallazgos = gConexion.perdidasHalladas();
        bool ok = true;
        gConexion.escalar(QStringLiteral("SELECT 2"), {}, &ok);
        QVERIFY(!ok);
        QCOMPARE(Err().numero, kPerdidaSinTransaccion);
        QVERIFY(!gConexion.iniciarTransaccion());
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(gConexion.perdidasHalladas(), hallazgos);
        QCOMPARE(ganchos, 1);
        QVERIFY2(reloj.elapsed() < 1000, "the statements after the try waited");
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 0);

        gConexion.nuevaAccion();  // the next click
        QVERIFY2(gConexion.ejecutar(insertar), qPrintable(Err().descripcion));
        QCOMPARE(ganchos, 2);
        QCOMPARE(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM tblPrueba")).toInt(), 1);
    }

    // A statement with CTEs is told by what it writes, its main statement after the
    // CTEs and its data-modifying CTEs alike (what counts as the user's save: a
    // write done outside a transaction, or the COMMIT of a transaction that held
    // one). Rows built from CTEs into a report's work table, or a session's own
    // table, save nothing of the user's; a write of a table of the user's anywhere
    // in it does. Texts, quoted names and comments do not mislead the reading. The
    // two writes of Dialecto::ejecutarJuntas, one statement on the server, count
    // the same on both engines.
    void sentenciaConCteSeLeePorLoQueEscribe_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("sentencia");
        QTest::addColumn<QString>("segunda");  // with it, the two are run by Dialecto::ejecutarJuntas
        QTest::addColumn<bool>("guarda");
        const struct {
            const char* nombre;
            const char* sentencia;
            const char* segunda;
            bool guarda;
            bool soloServidor;
        } casos[] = {
            {"filas de un reporte", "WITH x AS (SELECT 'ANA' AS u) INSERT INTO rpt_BusquedaUsrs (strNombreCompleto, "
             "strGUI) SELECT u, u FROM x", "", false, false},
            {"tabla de la sesión", "WITH x (n) AS (VALUES (1)) INSERT INTO tmp_Trabajo (n) SELECT n FROM x", "", false,
             false},
            {"tabla del usuario", "WITH x AS (SELECT 'B' AS c) INSERT INTO tblPrueba (strCodigo, strNombre) SELECT c, "
             "'DOS' FROM x", "", true, false},
            {"actualización recursiva", "WITH RECURSIVE x (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM x WHERE n < 3) "
             "UPDATE tblPrueba SET intCantidad = (SELECT MAX(n) FROM x)", "", true, false},
            {"borrado", "WITH x AS (SELECT 'Z' AS c) DELETE FROM tblPrueba WHERE strCodigo IN (SELECT c FROM x)", "",
             true, false},
            {"lectura con un texto que parece escribir", "WITH x AS (SELECT 'INSERT INTO tblPrueba (' AS t) SELECT t "
             "FROM x", "", false, false},
            {"materializada", "WITH x AS MATERIALIZED (SELECT 1 AS n) SELECT n FROM x", "", false, false},
            {"nombres entre comillas y comentarios", "WITH \"y\" AS (SELECT 1 AS n /* ) */), z AS (SELECT n FROM "
             "\"y\" -- )\n) INSERT INTO rpt_BusquedaUsrs (strGUI) SELECT 'ANA' FROM z", "", false, false},
            {"dos escrituras de un reporte", "DELETE FROM rpt_BusquedaUsrs WHERE strGUI = 'ANA'",
             "INSERT INTO rpt_BusquedaUsrs (strGUI) VALUES ('ANA')", false, false},
            {"dos escrituras, una del usuario", "DELETE FROM tblPrueba WHERE strCodigo = 'Z'",
             "INSERT INTO rpt_BusquedaUsrs (strGUI) VALUES ('ANA')", true, false},
            {"el reporte rehecho en una sentencia", "WITH v AS (DELETE FROM rpt_BusquedaUsrs WHERE strGUI = 'ANA') "
             "INSERT INTO rpt_BusquedaUsrs (strGUI) VALUES ('ANA')", "", false, true},
            {"una CTE que borra del usuario", "WITH v AS (DELETE FROM tblPrueba WHERE strCodigo = 'Z' RETURNING "
             "strCodigo) INSERT INTO tmp_Trabajo (n) SELECT COUNT(*) FROM v", "", true, true},
            {"una lectura cuya CTE actualiza", "WITH v AS (UPDATE tblPrueba SET intCantidad = 1 RETURNING strCodigo) "
             "SELECT COUNT(*) FROM v", "", true, true},
        };
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const auto& c : casos)
                if (motor == kMotorServidor || !c.soloServidor)
                    QTest::addRow("%c, %s", motor, c.nombre) << motor << QString::fromUtf8(c.sentencia)
                                                              << QString::fromUtf8(c.segunda) << c.guarda;
    }
    void sentenciaConCteSeLeePorLoQueEscribe()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, sentencia);
        QFETCH(QString, segunda);
        QFETCH(bool, guarda);
        crearTabla();
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TEMP TABLE tmp_Trabajo (n INTEGER)")));
        gConexion.nuevaAccion();
        QVERIFY(!gConexion.guardoEnLaAccion());
        const bool ok = segunda.isEmpty() ? gConexion.ejecutar(sentencia)
                                          : Dialecto::ejecutarJuntas(sentencia, {}, segunda, {});
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QCOMPARE(gConexion.guardoEnLaAccion(), guarda);
    }

    // A session bounds what a silent workstation keeps on the server: the server
    // drops it after a minute of unanswered keepalives or unacknowledged data (and
    // looks every second whether it is gone while it runs a statement), and
    // ends it after 10 minutes idle inside a transaction; and its own end of the
    // connection gives a silent network up after the same minute (libpq's keywords,
    // as the socket holds them). After the opening and after a reconnection alike.
    void cotasDeLaSesion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        CorteServidor corte(bd);
        QVERIFY2(corte.abierta(), qPrintable(Err().descripcion));
        const QList<QPair<QString, QString>> servidor = {
            {QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("10min")},
            // What the server's socket holds, as it shows it: seconds, and milliseconds.
            {QStringLiteral("tcp_keepalives_idle"), QStringLiteral("30")},
            {QStringLiteral("tcp_keepalives_interval"), QStringLiteral("10")},
            {QStringLiteral("tcp_keepalives_count"), QStringLiteral("3")},
            {QStringLiteral("tcp_user_timeout"), QStringLiteral("60000")},
            // A statement running when the workstation is given up ends then, not when it is done.
            {QStringLiteral("client_connection_check_interval"), QStringLiteral("1s")},
        };
        const QHash<QByteArray, QByteArray> cliente = {
            {"keepalives", "1"},       {"keepalives_idle", "30"},      {"keepalives_interval", "10"},
            {"keepalives_count", "3"}, {"tcp_user_timeout", "60000"},
        };
        for (const char* vuelta : {"al abrir", "tras reconectar"}) {
            if (qstrcmp(vuelta, "tras reconectar") == 0) {
                const qint64 pid = pidDe(gConexion);
                QVERIFY(corte.cortar(pid));
                QCOMPARE(gConexion.escalar(QStringLiteral("SELECT 1")).toInt(), 1);
                QVERIFY(pidDe(gConexion) != pid);
            }
            for (const auto& [nombre, valor] : servidor)
                QVERIFY2(gConexion.escalar(QStringLiteral("SHOW ") + nombre).toString() == valor,
                         qPrintable(QStringLiteral("%1 %2: %3")
                                        .arg(QLatin1String(vuelta), nombre,
                                             gConexion.escalar(QStringLiteral("SHOW ") + nombre).toString())));
            auto* c = static_cast<PGconn*>(gConexion.manejadorNativo());
            QHash<QByteArray, QByteArray> pasadas;
            PQconninfoOption* opciones = PQconninfo(c);
            for (const PQconninfoOption* o = opciones; o && o->keyword; ++o)
                if (cliente.contains(o->keyword))
                    pasadas.insert(o->keyword, o->val ? QByteArray(o->val) : QByteArray());
            PQconninfoFree(opciones);
            QCOMPARE(pasadas, cliente);
#ifdef Q_OS_LINUX
            const int socket = PQsocket(c);
            const auto opcion = [socket](int nivel, int nombre) {
                int v = -1;
                socklen_t largo = sizeof v;
                return ::getsockopt(socket, nivel, nombre, &v, &largo) == 0 ? v : -1;
            };
            QCOMPARE(opcion(SOL_SOCKET, SO_KEEPALIVE), 1);
            QCOMPARE(opcion(IPPROTO_TCP, TCP_KEEPIDLE), 30);
            QCOMPARE(opcion(IPPROTO_TCP, TCP_KEEPINTVL), 10);
            QCOMPARE(opcion(IPPROTO_TCP, TCP_KEEPCNT), 3);
            QCOMPARE(opcion(IPPROTO_TCP, TCP_USER_TIMEOUT), 60000);
#endif
        }
    }

#ifdef Q_OS_LINUX
    // A statement the server is running when its workstation's connection goes away
    // is ended then, with its transaction and locks, not when it would have been done.
    void sentenciaDeUnaEstacionIdaTermina()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        Conexion estacion;
        QVERIFY2(estacion.abrir(bd.parametros()), qPrintable(Err().descripcion));
        const qint64 pid = pidDe(estacion);
        auto* c = static_cast<PGconn*>(estacion.manejadorNativo());
        QVERIFY(PQsendQuery(c, "BEGIN; LOCK TABLE tblPrueba IN EXCLUSIVE MODE; SELECT pg_sleep(30)"));
        const auto activa = [&] {
            return gConexion
                .escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event = 'PgSleep'"),
                         {pid})
                .toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(activa(), 1, 5000);
        // The workstation's end goes away, as its system does once the network gave it up.
        QCOMPARE(::shutdown(PQsocket(c), SHUT_RDWR), 0);
        const auto sigue = [&] {
            return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(sigue(), 0, 10000);
        QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")),
                 qPrintable(Err().descripcion));
    }
#endif

    // The server's temporary tables go with the connection that made them. When the
    // connection is opened again between two statements of a piece of work, the one
    // that reads a table made before fails with the loss (the work is to be done
    // again), not with the engine's missing relation; a table never made is still
    // missing, as is one dropped by name (the clean-up of the work tables goes on),
    // and one made on the new connection is there.
    void temporalesTrasReconexion_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<int>("clase");
        QTest::newRow("hecha antes") << QStringLiteral("SELECT COUNT(*) FROM pg_temp.tmp_Prueba")
                                     << int(ClaseError::ConexionPerdida);
        QTest::newRow("hecha antes, en una unión")
            << QStringLiteral("SELECT COUNT(*) FROM tblPrueba p JOIN TMP_PRUEBA t ON t.n = p.intCantidad")
            << int(ClaseError::ConexionPerdida);
        // A report's work table holds nothing the user saves: a write to it is told as a read.
        QTest::newRow("escrita, hecha antes") << QStringLiteral("INSERT INTO tmp_prueba (n) VALUES (2)")
                                              << int(ClaseError::ConexionPerdida);
        QTest::newRow("nunca hecha") << QStringLiteral("SELECT COUNT(*) FROM pg_temp.tmp_Prueba2")
                                     << int(ClaseError::TablaInexistente);
        QTest::newRow("borrada") << QStringLiteral("DROP TABLE tmp_Prueba") << int(ClaseError::TablaInexistente);
        QTest::newRow("hecha después") << QStringLiteral("SELECT COUNT(*) FROM pg_temp.tmp_Nueva")
                                       << int(ClaseError::Ninguno);
    }
    void temporalesTrasReconexion()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(QString, consulta);
        QFETCH(int, clase);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE pg_temp.tmp_Prueba (n INTEGER)")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO pg_temp.tmp_Prueba (n) VALUES (1)")));
        QVERIFY(cortar(pidDe(gConexion), otra));
        const quint64 hallazgos = gConexion.perdidasHalladas();
        // The next statement runs on a new connection, and tells nothing.
        QVERIFY2(gConexion.ejecutar(QStringLiteral("CREATE TEMP TABLE tmp_Nueva (n INTEGER)")),
                 qPrintable(Err().descripcion));
        QVERIFY(!gConexion.perdida());
        Err().limpiar();
        bool ok = true;
        const QVariant n = gConexion.escalar(consulta, {}, &ok);
        QCOMPARE(int(Err().clase), clase);
        QCOMPARE(ok, clase == int(ClaseError::Ninguno));
        if (clase == int(ClaseError::ConexionPerdida)) {
            QCOMPARE(Err().numero, kPerdidaSinTransaccion);
            // A finding of its own: the box comes even when the loss was told before.
            QVERIFY(gConexion.perdidasHalladas() > hallazgos + 1);
        }
        if (ok)
            QCOMPARE(n.toInt(), 0);
    }

    // A work table made by the statement that opens the connection again is noted
    // as the new connection's, whatever the program's hook ran before it on that
    // connection: once the connection is lost again, a statement over it fails with
    // the loss, not with a missing table.
    void temporalHechaAlReconectar_data()
    {
        QTest::addColumn<bool>("gancho");
        QTest::newRow("sin gancho") << false;
        QTest::newRow("con un gancho que lee") << true;
    }
    void temporalHechaAlReconectar()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(bool, gancho);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        Conexion otra;
        QVERIFY2(bd.abrirOtra(otra), qPrintable(Err().descripcion));
        int ganchos = 0;
        if (gancho)
            gConexion.alReconectar([&] {
                ++ganchos;
                return gConexion.escalar(QStringLiteral("SHOW statement_timeout")).isValid();
            });
        QVERIFY(cortar(pidDe(gConexion), otra));
        QVERIFY2(gConexion.ejecutar(QStringLiteral("CREATE TEMP TABLE tmp_Nueva (n INTEGER)")),
                 qPrintable(Err().descripcion));
        QCOMPARE(ganchos, gancho ? 1 : 0);
        QVERIFY(cortar(pidDe(gConexion), otra));
        bool ok = true;
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tmp_Nueva"), {}, &ok);
        QVERIFY(!ok);
        QCOMPARE(int(Err().clase), int(ClaseError::ConexionPerdida));
        QCOMPARE(Err().numero, kPerdidaSinTransaccion);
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

    // A cancel request that reaches the server late: a slow link holds every new
    // connection, the request's own too, longer than the statement still runs, so the
    // statement ends first. Its wait lasts until the request is settled (the server has
    // it), so that the request cannot cancel the next statement, nor what follows in the
    // transaction; a request still unsettled at the end of the grace gives the
    // connection up as lost, and the next statement, on a new connection, runs its
    // whole course too.
    void cancelacionTardia_data()
    {
        QTest::addColumn<int>("retrasoMs");  // how long the link holds a new connection
        QTest::addColumn<bool>("enTransaccion");
        QTest::newRow("tarde") << 1500 << false;
        QTest::newRow("tarde, en transacción") << 1500 << true;
        QTest::newRow("pasada la gracia") << 2600 << false;
    }
    void cancelacionTardia()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QFETCH(int, retrasoMs);
        QFETCH(bool, enTransaccion);
        QVERIFY2(bd.abrir(kMotorServidor, gConexion, false), qPrintable(Err().descripcion));
        crearTabla();
        Relevo relevo(bd.parametros().servidor, quint16(bd.parametros().puerto));
        ParametrosConexion p = bd.parametros();
        p.puerto = relevo.puerto();
        QVERIFY2(gConexion.abrir(p), qPrintable(Err().descripcion));
        const qint64 pid = pidDe(gConexion);
        std::optional<Transaccion> t;
        if (enTransaccion) {
            t.emplace();
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) VALUES ('A', 'UNO')")));
        }
        relevo.retrasarNuevas(retrasoMs);
        QElapsedTimer reloj;
        reloj.start();
        bool ok = false;
        {
            const CancelarAlEsperar cancelar;
            ok = gConexion.ejecutar(QStringLiteral("SELECT pg_sleep(1)"));
        }
        const qint64 ms = reloj.elapsed();
        const ErrorActual error = Err();
        relevo.retrasarNuevas(0);
        // The next statement is running when the request comes to the server.
        const QString siguiente = enTransaccion ? QStringLiteral("INSERT INTO tblPrueba (strCodigo, strNombre) "
                                                                 "SELECT 'B', 'DOS' FROM pg_sleep(1.5)")
                                                : QStringLiteral("SELECT pg_sleep(3)");
        if (retrasoMs < 2000) {
            // The statement ran its course before the request came: it did its work, and
            // its wait lasted until the request was settled.
            QVERIFY2(ok, qPrintable(error.descripcion));
            QVERIFY2(gConexion.ejecutar(siguiente), qPrintable(Err().descripcion));
            if (t)
                QVERIFY2(t->confirmar(), qPrintable(Err().descripcion));
            QVERIFY2(ms >= retrasoMs - 100 && ms < retrasoMs + 1000, qPrintable(QString::number(ms)));
            QCOMPARE(pidDe(gConexion), pid);
        } else {
            // Given up at the grace, as a cancel the server does not answer.
            QVERIFY(!ok);
            QCOMPARE(int(error.clase), int(ClaseError::ConexionPerdida));
            QVERIFY2(ms >= 1900 && ms < 2600, qPrintable(QString::number(ms)));
            QVERIFY(gConexion.perdida());
            gConexion.nuevaAccion();
            QVERIFY2(gConexion.ejecutar(siguiente), qPrintable(Err().descripcion));
            QVERIFY(pidDe(gConexion) != pid);
        }
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT string_agg(strCodigo, ',' ORDER BY strCodigo) FROM tblPrueba"))
                     .toString(),
                 enTransaccion ? QStringLiteral("A,B") : QString());
    }

    // A server that takes the connection and never answers: the attempt waits
    // through the installed wait, which may cancel it or give up; without one the
    // plain wait holds, no longer than the profile's time-out. Every way out fails
    // with its own class and lets the connection go.
    void servidorQueNoResponde_data()
    {
        QTest::addColumn<QString>("espera");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<int>("clase");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("desdeMs");
        QTest::addColumn<int>("hastaMs");
        QTest::newRow("cancelada") << QStringLiteral("cancelar") << 20 << int(ClaseError::Cancelada)
                                   << QStringLiteral("Se canceló la conexión con el servidor") << 200 << 2000;
        QTest::newRow("la espera se rinde") << QStringLiteral("agotar") << 20 << int(ClaseError::TiempoAgotado)
                                            << QStringLiteral("El servidor 127.0.0.1:%1 no respondió en 20 segundos")
                                            << 0 << 2000;
        QTest::newRow("plazo del perfil") << QStringLiteral("simple") << 2 << int(ClaseError::TiempoAgotado)
                                          << QStringLiteral("El servidor 127.0.0.1:%1 no respondió en 2 segundos")
                                          << 1900 << 5000;
        QTest::newRow("plazo del perfil, espera instalada")
            << QStringLiteral("instalada") << 2 << int(ClaseError::TiempoAgotado)
            << QStringLiteral("El servidor 127.0.0.1:%1 no respondió en 2 segundos") << 1900 << 5000;
    }
    void servidorQueNoResponde()
    {
        QFETCH(QString, espera);
        QFETCH(int, segundos);
        QFETCH(int, clase);
        QFETCH(QString, texto);
        QFETCH(int, desdeMs);
        QFETCH(int, hastaMs);
        ServidorMudo mudo;
        const ParametrosConexion p = mudo.parametros(segundos);
        Cuenta cuenta;
        std::optional<EsperaInstalada> instalada;
        if (espera == QLatin1String("cancelar"))
            instalada.emplace(
                [](qintptr s, bool escritura, int ms) {
                    // The user gives up after a while.
                    return esperarSocket(s, escritura, qMin(ms, 200)) ? EstadoEspera::Lista : EstadoEspera::Cancelada;
                },
                cuenta);
        else if (espera == QLatin1String("agotar"))
            instalada.emplace([](qintptr, bool, int) { return EstadoEspera::Agotada; }, cuenta);
        else if (espera == QLatin1String("instalada"))
            instalada.emplace(esperaSimple, cuenta);
        Conexion c;
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!c.abrir(p));
        const qint64 ms = reloj.elapsed();
        QCOMPARE(int(Err().clase), clase);
        QCOMPARE(Err().descripcion, texto.contains(u'%') ? texto.arg(p.puerto) : texto);
        QVERIFY2(ms >= desdeMs && ms < hastaMs, qPrintable(QString::number(ms)));
        QVERIFY(!c.abierta());
        QVERIFY(mudo.soltada());
        if (instalada) {
            QVERIFY(cuenta.llamadas >= 1);
            QCOMPARE(cuenta.terminadas, 1);
        }
        // The same connection opens afterwards on a server that answers.
        instalada.reset();
        if (hayServidorPrueba()) {
            ParametrosConexion otra = parametrosServidorPrueba();
            otra.baseDatos = QStringLiteral("postgres");
            QVERIFY2(c.abrir(otra), qPrintable(Err().descripcion));
            QCOMPARE(c.escalar(QStringLiteral("SELECT 1")).toInt(), 1);
        }
    }

    // A server that answers: the attempt waits through the installed wait, which
    // ends once, and the session is set as before.
    void servidorQueRespondeEsperaInstalada()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        Cuenta cuenta;
        EsperaInstalada instalada(esperaSimple, cuenta);
        ParametrosConexion p = parametrosServidorPrueba();
        p.baseDatos = QStringLiteral("postgres");
        p.tiempoEsperaSeg = 7;
        Conexion c;
        QVERIFY2(c.abrir(p), qPrintable(Err().descripcion));
        QVERIFY(cuenta.llamadas >= 1);
        QCOMPARE(cuenta.terminadas, 1);
        QCOMPARE(c.escalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("7s"));
    }

    // What the wait serves meanwhile (a window's timers) may reach the same
    // connection: it is neither opened again nor closed under the attempt.
    void conexionTocadaDuranteLaEspera_data()
    {
        QTest::addColumn<bool>("cerrar");
        QTest::newRow("abrir otra vez") << false;
        QTest::newRow("cerrar") << true;
    }
    void conexionTocadaDuranteLaEspera()
    {
        QFETCH(bool, cerrar);
        ServidorMudo mudo;
        const ParametrosConexion p = mudo.parametros(20);
        Conexion c;
        bool reabierta = true;
        QString razon;
        Cuenta cuenta;
        EsperaInstalada instalada(
            [&](qintptr, bool, int) {
                if (cuenta.llamadas == 1) {
                    if (cerrar) {
                        QTest::ignoreMessage(QtWarningMsg,
                                             "Cierre rechazado: la conexión con el servidor está en curso");
                        c.cerrar();
                    } else {
                        reabierta = c.abrir(p);
                        razon = Err().descripcion;
                    }
                }
                return EstadoEspera::Cancelada;
            },
            cuenta);
        QVERIFY(!c.abrir(p));
        QCOMPARE(int(Err().clase), int(ClaseError::Cancelada));
        QCOMPARE(cuenta.llamadas, 1);
        if (!cerrar) {
            QVERIFY(!reabierta);
            QCOMPARE(razon, QStringLiteral("Ya se está conectando con el servidor"));
        }
        QVERIFY(!c.abierta());
        QVERIFY(mudo.soltada());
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
