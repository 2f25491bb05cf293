// A database made by the previous release, opened by this one: the start brings it up
// to date so that a login claims its account as usual, and a database it cannot bring
// up to date is reported and left as it was, with the program not going on.
#include "ArchivoMotor.h"
#include "Arranque.h"
#include "EnLinea.h"
#include "FixturasServicios.h"
#include "MensajesGuionados.h"

#include <QTest>
#include <algorithm>

using namespace vk;
using namespace vk::prueba;

namespace {

const QStringList kColumnasEnLinea = {QStringLiteral("strEquipoEnLinea"), QStringLiteral("intProcesoEnLinea"),
                                      QStringLiteral("intConexionEnLinea")};

// Usuarios as the previous release made it: without the holder of the on-line claim.
bool quitarColumnasEnLinea()
{
    for (const QString& c : kColumnasEnLinea)
        if (!fijar(QStringLiteral("ALTER TABLE Usuarios DROP COLUMN ") + c, {}))
            return false;
    return true;
}

bool tieneColumna(Conexion& c, const QString& tabla, const QString& columna)
{
    ColumnasResultado r;
    if (!c.columnasDe(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), {}, r))
        return false;
    return std::any_of(r.cbegin(), r.cend(), [&](const ColumnaResultado& col) {
        return col.nombre.compare(columna, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

class TstBaseAnterior : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // The engine and the profile of the test database, as an installation keeps them;
    // the shared connection is left closed.
    ConfiguracionMotor instalar(char motor)
    {
        gConexion.cerrar();
        guardarPerfilConexion(bd.parametros());
        return ConfiguracionMotor{motor, motor == kMotorServidor ? bd.parametros().usuario : QString(),
                                  motor == kMotorServidor ? bd.parametros().clave : QString()};
    }

private slots:
    void init() { globalesIniciales(); }
    void cleanup() { gConexion.cerrar(); }

    void ingresoTrasActualizar_data() { VK_DATOS_MOTORES(); }
    void ingresoTrasActualizar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(perfil(QStringLiteral("T01"), QStringLiteral("OPERADOR")));
        QVERIFY(usuario(QStringLiteral("ANA"), QStringLiteral("T01"), QStringLiteral("IPS1"), false));
        QVERIFY(quitarColumnasEnLinea());
        const ConfiguracionMotor c = instalar(motor);

        QVERIFY2(AbrirBaseDatos(c), qPrintable(Err().descripcion));
        MensajesGuionados mensajes;
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), true), ResultadoEnLinea::Hecho);
        const std::optional<Fila> f = gConexion.primeraFila(
            QStringLiteral("SELECT logEnLinea, strEquipoEnLinea, intProcesoEnLinea FROM Usuarios "
                           "WHERE NombreUsuario = ?"),
            {QStringLiteral("ANA")});
        QVERIFY(f);
        QVERIFY(f->logico(u"logEnLinea"));
        QVERIFY(!f->texto(u"strEquipoEnLinea").isEmpty());
        QCOMPARE(f->entero(u"intProcesoEnLinea"), QCoreApplication::applicationPid());
        QCOMPARE(UsuariosEnLinea(QStringLiteral("ANA"), false), ResultadoEnLinea::Hecho);
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(u'\n')));
    }

    // The log of user actions comes back with an index whose name is taken by a table
    // the installation made: the start reports the failure and stops, and the
    // columns added before it are undone.
    void arranqueSinActualizar_data() { VK_DATOS_MOTORES(); }
    void arranqueSinActualizar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(quitarColumnasEnLinea());
        QVERIFY(fijar(QStringLiteral("DROP TABLE tblTransacciones_Usrs"), {}));
        QVERIFY(fijar(QStringLiteral("CREATE TABLE ix_tblTransacciones_Usrs_1 (x INTEGER)"), {}));
        const ConfiguracionMotor c = instalar(motor);
        QVERIFY(escribirArchivoMotor(c));

        MensajesGuionados mensajes;
        QCOMPARE(Arrancar(), ResultadoArranque::SinBaseDatos);
        QVERIFY(!gConexion.abierta());
        QCOMPARE(mensajes.vistos().size(), 1);
        const MensajeVisto& m = mensajes.vistos().first();
        QCOMPARE(m.icono, Icono::Critico);
        QVERIFY2(m.texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModBaseDatos(AbrirBaseDatos)")),
                 qPrintable(m.texto));
        QVERIFY2(m.texto.contains(
                     QStringLiteral("No se pudo actualizar la estructura de la base de datos (tblTransacciones_Usrs)")),
                 qPrintable(m.texto));

        Conexion revisar;
        QVERIFY(revisar.abrir(bd.parametros()));
        for (const QString& col : kColumnasEnLinea)
            QVERIFY2(!tieneColumna(revisar, QStringLiteral("Usuarios"), col), qPrintable(col));
        QVERIFY(!revisar.existeTabla(QStringLiteral("tblTransacciones_Usrs")));
    }
};

QTEST_MAIN(TstBaseAnterior)
#include "tst_base_anterior.moc"
