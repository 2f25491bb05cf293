// Bringing a database made by an earlier release up to this release's tables, on
// both engines: the missing columns and tables come back with their widths, defaults
// and indexes, the rows and anything the definition does not name are left alone, a
// second run changes nothing, and a failure leaves the database as it was.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "Esquema.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

const QStringList kColumnasEnLinea = {QStringLiteral("strEquipoEnLinea"), QStringLiteral("intProcesoEnLinea"),
                                      QStringLiteral("intConexionEnLinea")};

// The columns a table has, in lower case (the server folds unquoted names).
QStringList columnas(const QString& tabla)
{
    ColumnasResultado r;
    if (!gConexion.columnasDe(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), {}, r))
        return {};
    QStringList n;
    for (const ColumnaResultado& col : r)
        n.append(col.nombre.toLower());
    return n;
}

bool tieneColumna(const QString& tabla, const QString& columna)
{
    return columnas(tabla).contains(columna.toLower());
}

bool hayIndice(const QString& nombre)
{
    const QString sql = gConexion.esServidor()
                            ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                                             "AND indexname = lower(?)")
                            : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    return gConexion.escalar(sql, {nombre}).isValid();
}

// What the previous release left: Usuarios without the on-line holder columns and
// no log of user actions, plus an account, a column of its own on Usuarios and a
// work table the program made at run time.
bool baseAnterior()
{
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO Usuarios (NombreUsuario, NombreCompleto, logEnLinea) "
                                           "VALUES (?, ?, ?)"),
                            {QStringLiteral("ANA"), QStringLiteral("Ana Peña"), true}))
        return false;
    for (const QString& c : kColumnasEnLinea)
        if (!gConexion.ejecutar(QStringLiteral("ALTER TABLE Usuarios DROP COLUMN ") + c))
            return false;
    return gConexion.ejecutar(QStringLiteral("DROP TABLE tblTransacciones_Usrs")) &&
           gConexion.ejecutar(QStringLiteral("ALTER TABLE Usuarios ADD COLUMN strAntiguo VARCHAR(5)")) &&
           gConexion.ejecutar(QStringLiteral("CREATE TABLE tmpTrabajoCorrida (strGUI VARCHAR(50), lngN INTEGER)"));
}

}  // namespace

class TstActualizarEsquema : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void cleanup() { gConexion.cerrar(); }

    void baseAnteriorSeActualiza_data() { VK_DATOS_MOTORES(); }
    void baseAnteriorSeActualiza()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY2(baseAnterior(), qPrintable(Err().descripcion));
        QVERIFY(!tieneColumna(QStringLiteral("Usuarios"), QStringLiteral("strEquipoEnLinea")));

        QStringList cambios;
        QVERIFY2(actualizarEsquema(gConexion, &cambios), qPrintable(Err().descripcion));
        cambios.sort();
        QCOMPARE(cambios, QStringList({"Usuarios.intConexionEnLinea", "Usuarios.intProcesoEnLinea",
                                       "Usuarios.strEquipoEnLinea", "tblTransacciones_Usrs"}));

        // Every table of the definition has every column of it.
        for (const Tabla& t : tablasEsquema()) {
            const QStringList hay = columnas(t.nombre());
            for (const Columna& c : t.columnas())
                QVERIFY2(hay.contains(c.nombre.toLower()), qPrintable(t.nombre() + u'.' + c.nombre));
        }
        // The account is kept whole; its new columns are empty.
        const std::optional<Fila> ana = gConexion.primeraFila(
            QStringLiteral("SELECT * FROM Usuarios WHERE NombreUsuario = ?"), {QStringLiteral("ANA")});
        QVERIFY(ana);
        QCOMPARE(ana->texto(u"NombreCompleto"), QStringLiteral("Ana Peña"));
        QVERIFY(ana->logico(u"logEnLinea"));
        for (const QString& c : kColumnasEnLinea)
            QVERIFY2(ana->esNulo(c), qPrintable(c));
        // The added columns carry their type and width: a holder fits, a longer name does not.
        QVERIFY2(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET strEquipoEnLinea = ?, intProcesoEnLinea = ?, "
                                                   "intConexionEnLinea = ? WHERE NombreUsuario = ?"),
                                    {QString(100, u'E'), 2000000000, 77, QStringLiteral("ANA")}),
                 qPrintable(Err().descripcion));
        QVERIFY(!gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET strEquipoEnLinea = ?"), {QString(101, u'E')}));
        // The table is back with its index and takes rows.
        QVERIFY(hayIndice(QStringLiteral("ix_tblTransacciones_Usrs_1")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblTransacciones_Usrs (strNomUsr, strDescripcion) "
                                                  "VALUES (?, ?)"),
                                   {QStringLiteral("ANA"), QStringLiteral("Ingreso")}));
        // What the definition does not name is left alone.
        QVERIFY(tieneColumna(QStringLiteral("Usuarios"), QStringLiteral("strAntiguo")));
        QCOMPARE(columnas(QStringLiteral("tmpTrabajoCorrida")), QStringList({"strgui", "lngn"}));

        // A second run finds nothing to do.
        cambios = {QStringLiteral("x")};
        QVERIFY2(actualizarEsquema(gConexion, &cambios), qPrintable(Err().descripcion));
        QCOMPARE(cambios, QStringList());
    }

    // The server's own index of the movements' dates by bytes: made with the
    // tables there and never on the desktop engine; a server database made before
    // it gets it from the update, which says so, and a second run does nothing.
    void indiceDelServidor_data() { VK_DATOS_MOTORES(); }
    void indiceDelServidor()
    {
        VK_ABRIR_MOTOR(bd);
        const QString indice = QStringLiteral("ix_tblKardMoviInst_fecha_bytes");
        const bool servidor = gConexion.esServidor();
        QCOMPARE(hayIndice(indice), servidor);
        if (servidor)
            QVERIFY(gConexion.ejecutar(QStringLiteral("DROP INDEX ") + indice));
        QStringList cambios;
        QVERIFY2(actualizarEsquema(gConexion, &cambios), qPrintable(Err().descripcion));
        QCOMPARE(cambios, servidor ? QStringList{QStringLiteral("tblKardMoviInst.") + indice} : QStringList());
        QCOMPARE(hayIndice(indice), servidor);
        cambios = {QStringLiteral("x")};
        QVERIFY2(actualizarEsquema(gConexion, &cambios), qPrintable(Err().descripcion));
        QCOMPARE(cambios, QStringList());
    }

    // Existing rows take a column's default; a required column without a default
    // comes in nullable, since those rows have nothing to put in it.
    void columnasConDefecto_data() { VK_DATOS_MOTORES(); }
    void columnasConDefecto()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("CREATE TABLE tblPruebaVieja (strCod VARCHAR(3) NOT NULL, "
                                                  "PRIMARY KEY (strCod))")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPruebaVieja (strCod) VALUES (?)"),
                                   {QStringLiteral("A1")}));
        const QList<Tabla> definicion = {Tabla(QStringLiteral("tblPruebaVieja"))
                                             .texto(QStringLiteral("strCod"), 3, true)
                                             .entero(QStringLiteral("intCuenta"), true, QStringLiteral("7"))
                                             .logico(QStringLiteral("logActivo"), false, QStringLiteral("TRUE"))
                                             .texto(QStringLiteral("strNombre"), 20, true)
                                             .pk({QStringLiteral("strCod")})
                                             .indice({QStringLiteral("strNombre")}, true)};
        QVERIFY2(actualizarEsquema(gConexion, definicion), qPrintable(Err().descripcion));
        const std::optional<Fila> f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblPruebaVieja"));
        QVERIFY(f);
        QCOMPARE(f->entero(u"intCuenta"), qint64(7));
        QVERIFY(f->logico(u"logActivo"));
        QVERIFY(f->esNulo(u"strNombre"));
        // The index over the new column came with it.
        QVERIFY(hayIndice(QStringLiteral("ix_tblPruebaVieja_1")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblPruebaVieja SET strNombre = ?"), {QStringLiteral("X")}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPruebaVieja (strCod, strNombre) VALUES (?, ?)"),
                                   {QStringLiteral("B2"), QStringLiteral("Y")}));
        QVERIFY(!gConexion.ejecutar(QStringLiteral("INSERT INTO tblPruebaVieja (strCod, strNombre) VALUES (?, ?)"),
                                    {QStringLiteral("C3"), QStringLiteral("X")}));
    }

    // A step that fails undoes the steps before it: the program never works on a
    // half-changed database, and the connection stays usable.
    void falloNoDejaMedioCambio_data() { VK_DATOS_MOTORES(); }
    void falloNoDejaMedioCambio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY2(baseAnterior(), qPrintable(Err().descripcion));
        const QList<Tabla> definicion = {*buscarTabla(QStringLiteral("Usuarios")),
                                         *buscarTabla(QStringLiteral("tblTransacciones_Usrs")),
                                         Tabla(QStringLiteral("tblPerfiles"))
                                             .texto(QStringLiteral("strCodPerfil"), 3, true)
                                             .entero(QStringLiteral("intMalo"), false, QStringLiteral("("))};
        QStringList cambios = {QStringLiteral("x")};
        QVERIFY(!actualizarEsquema(gConexion, definicion, &cambios));
        QVERIFY2(Err().descripcion.contains(QLatin1String("tblPerfiles.intMalo")), qPrintable(Err().descripcion));
        QCOMPARE(cambios, QStringList({"x"}));
        Err().limpiar();
        for (const QString& c : kColumnasEnLinea)
            QVERIFY2(!tieneColumna(QStringLiteral("Usuarios"), c), qPrintable(c));
        QVERIFY(!gConexion.existeTabla(QStringLiteral("tblTransacciones_Usrs")));
        QVERIFY(!tieneColumna(QStringLiteral("tblPerfiles"), QStringLiteral("intMalo")));
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT NombreCompleto FROM Usuarios WHERE NombreUsuario = ?"),
                                   {QStringLiteral("ANA")})
                     .toString(),
                 QStringLiteral("Ana Peña"));
    }
};

QTEST_GUILESS_MAIN(TstActualizarEsquema)
#include "tst_actualizar_esquema.moc"
