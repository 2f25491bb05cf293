// Master files: a table written and read back (replacing rows by key, bound
// values, in one transaction), the lines that are passed over or skipped and
// counted, and the export of the nineteen master tables.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"

#include "AvisosModulo.h"
#include "Codificacion.h"
#include "PlanosMaestros.h"

#include <QDir>
#include <QFile>

using namespace vk;
using namespace vk::prueba;

namespace {

// Builds one line in the format the master files use: each value goes through Codificar on its own
// and is followed by a plain comma, the last one included, so n values give n commas. The
// scrambled text is then converted to Windows-1252 and closed with CRLF. The separators stay
// unscrambled, which is what lets a reader split the line before decoding it.
QByteArray linea(const QStringList& valores)
{
    QString l;
    for (const QString& v : valores)
        l += Codificar(v) + QLatin1Char(',');
    return aWindows1252(l) + "\r\n";
}

// Creates the parent folder first, since init() removes it and open() does not create folders. An
// existing file is truncated. The result is false when the file can't be opened or fewer bytes
// than given are accepted; the file closes as f goes out of scope, before the caller's next step
// reads it.
bool escribirArchivo(const QString& ruta, const QByteArray& datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// Takes the first value of a query as an int. A value that can't be converted reads as 0, so an
// expected count of 0 would prove little here.
int contar(const QString& sql, const QVariantList& v = {}) { return gConexion.escalar(sql, v).toInt(); }

}  // namespace

// The tests share bd and the global gConexion, so each one opens its database before touching a
// table, and they depend on running one after another.
class TstPlanosMaestros : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Runs before every test function and every data row, so no file carries over. The "sin
    // carpeta" row depends on it: that case needs the folder to be absent.
    void init() { QDir(carpetaPlanos()).removeRecursively(); }
    void cleanupTestCase() { gConexion.cerrar(); }

    void idaYVuelta_data() { VK_DATOS_MOTORES(); }
    void idaYVuelta()
    {
        VK_ABRIR_MOTOR(bd);
        globalesDeArranque(motor);
        QVERIFY(prepararSeguridad());
        const QString ruta = rutaPlano(QStringLiteral("Procesos_Kev273.txt"));
        // Counted before the export, as the notice, the number of lines and the reload are all
        // measured against it instead of a fixed figure.
        const int total = contar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos"));
        MensajesGuionados m;
        AvisosModulo avisos;
        QVERIFY(GenerarPlano_TablaMaestra(QStringLiteral("tblProcesos"), ruta, avisos));
        // The count is put in before the path, so a percent sign in the path can't be taken for a
        // place marker.
        QCOMPARE(avisos.textos(), QStringList{QStringLiteral("Se exportaron %1 registros. \nen el archivo plano %2")
                                                  .arg(total)
                                                  .arg(QDir::toNativeSeparators(ruta))});
        QCOMPARE(avisos.lista().first().icono, Icono::Informacion);
        QCOMPARE(m.textos(), QStringList());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray datos = f.readAll();
        f.close();
        // One CRLF per row and nothing more: the file has no heading line, and its last row is
        // closed too.
        QCOMPARE(datos.count("\r\n"), total);
        // The first row: every value scrambled and followed by a comma, a null as a blank,
        // booleans as 1 and 0.
        const QByteArray primera = datos.left(datos.indexOf("\r\n"));
        // chopped(2) drops the CRLF that linea() adds, because primera was cut just before its
        // own; the comma after the last value stays in both. The comparison also fixes which
        // process is written first.
        QCOMPARE(primera, linea({"01010000000000", "Vacunación", " ", "0", "0", "0", "1", "1"}).chopped(2));

        // Changed and missing rows come back from the file; the others are replaced by key.
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblProcesos SET strNomProceso = ? WHERE strCodProceso = ?"),
                                   {QStringLiteral("OTRO NOMBRE"), QStringLiteral("01050100000000")}));
        // The rights that point to the process go before the process itself, so that no row is
        // left referring to one that is gone.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblProcesosXPerfil WHERE strCodProceso = ?"),
                                   {QStringLiteral("04100000000000")}));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblProcesos WHERE strCodProceso = ?"),
                                   {QStringLiteral("04100000000000")}));
        ResumenCarga r;
        QVERIFY(CargarPlanoEnTabla(QStringLiteral("tblProcesos"), ruta, &r));
        // Every line counts as loaded, whether it replaced a row or put back the deleted one. With
        // the table count still equal to total, replacing by key has left no duplicates.
        QCOMPARE(r.cargadas, total);
        QCOMPARE(r.omitidas, 0);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")), total);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strNomProceso FROM tblProcesos WHERE strCodProceso = ?"),
                                   {QStringLiteral("01050100000000")})
                     .toString(),
                 QStringLiteral("Kárdex"));
        const auto transac = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblProcesos WHERE strCodProceso = ?"),
                                                   {QStringLiteral("04100000000000")});
        QVERIFY(transac.has_value());
        QCOMPARE(transac->texto(u"strNomOpion_Menu"), QStringLiteral("mnuTransac"));
        QVERIFY(transac->logico(u"logEliminar"));
        QVERIFY(transac->esNulo(u"strNomProceso") == false);
    }

    void lineasOmitidas_data() { VK_DATOS_MOTORES(); }
    void lineasOmitidas()
    {
        VK_ABRIR_MOTOR(bd);
        globalesDeArranque(motor);
        QVERIFY(prepararSeguridad());
        // Clears the profile's rights so that the count at the end sees only rows that came from
        // the file.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblProcesosXPerfil WHERE strCodPerfil = ?"),
                                   {QStringLiteral("03")}));
        const QString ruta = rutaPlano(QStringLiteral("ProcesosXPerfil_Kev273.txt"));
        QByteArray datos;
        datos += linea({"03", "01010100000000", "1", "0", "0", "1"});
        datos += "\r\n";                                                   // empty: passed over
        datos += aWindows1252(QStringLiteral(",")) + "\r\n";                // a lone comma: passed over
        datos += linea({"03", "01010200000000", "1", "1"});                // too few values: skipped
        datos += linea({"03", "01010300000000", "1", "1", "0", "1", "X", "Y"});  // more: the first ones load
        datos += linea({"03", "01010400000000", "si", "0", "0", "1"});      // not a boolean: skipped
        datos += linea({"03", "99999999999999", "1", "0", "0", "1"});      // no such process: skipped
        datos += linea({"03", "03010100000000", "1", "0", "0", "1"});
        QVERIFY(escribirArchivo(ruta, datos));
        ResumenCarga r;
        QVERIFY(CargarPlanoEnTabla(QStringLiteral("tblProcesosXPerfil"), ruta, &r));
        // Of the eight lines, three load (01010100000000, 01010300000000 and 03010100000000),
        // three are skipped, and the two without values enter neither count. Skipped lines don't
        // make the call return false, and the good line after them still loads.
        QCOMPARE(r.cargadas, 3);
        QCOMPARE(r.omitidas, 3);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblProcesosXPerfil WHERE strCodPerfil = ?"),
                        {QStringLiteral("03")}),
                 3);
        // Looks for the line that had eight values: the surplus X and Y must not have kept it out
        // or upset its flags.
        QVERIFY(gConexion
                    .primeraFila(QStringLiteral("SELECT * FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND "
                                                "strCodProceso = ? AND logActualizar = ?"),
                                 {QStringLiteral("03"), QStringLiteral("01010300000000"), true})
                    .has_value());
    }

    // The reload of the process tables at the login: what it meets is handed back in
    // order, and nothing is shown while its transaction is open.
    void recargaDeProcesos_data()
    {
        // The values of each row below are streamed in the order of these columns, and QFETCH
        // finds them by these names. The flag carpeta decides whether the process file, and with
        // it the folder, is written.
        QTest::addColumn<bool>("carpeta");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<Icono>>("iconos");
        const QString procesos = QDir::toNativeSeparators(rutaPlano(QStringLiteral("Procesos_Kev273.txt")));
        const QString derechos = QDir::toNativeSeparators(rutaPlano(QStringLiteral("ProcesosXPerfil_Kev273.txt")));
        QTest::newRow("sin carpeta")
            << false << int(ResultadoPlanos::SinCarpeta)
            << QStringList{QStringLiteral("Su Base de datos debe ser actualizada, pero no existe la Subcarpeta "
                                          "\\Update\\Planos \ndentro de la Carpeta principal de VAKELOR\n"
                                          "Solucione la situación y vuelva a ingresar a Vakelor.")}
            << QList<Icono>{Icono::Critico};
        // The second line written by the test has two values where the table takes eight, hence
        // the 1 in the first text; the rights file is never written, hence the second text.
        // Neither stops the load from ending as Cargados.
        QTest::newRow("una línea omitida y un archivo que falta")
            << true << int(ResultadoPlanos::Cargados)
            << QStringList{QStringLiteral("No se cargaron 1 líneas del archivo ") + procesos,
                           QStringLiteral("53 No se encontró el archivo ") + derechos}
            << QList<Icono>{Icono::Exclamacion, Icono::Ninguno};
    }
    void recargaDeProcesos()
    {
        QFETCH(bool, carpeta);
        QFETCH(int, resultado);
        QFETCH(QStringList, textos);
        QFETCH(QList<Icono>, iconos);
        QVERIFY(abrirBaseSeguridad(bd));
        if (carpeta)
            QVERIFY(escribirArchivo(rutaPlano(QStringLiteral("Procesos_Kev273.txt")),
                                    linea({"01010000000000", "OTRO NOMBRE", " ", "0", "0", "0", "1", "1"}) +
                                        linea({"01020000000000", "CORTA"})));
        MensajesGuionados m;
        AvisosModulo avisos;
        QCOMPARE(int(CargarPlanosProcesos(avisos)), resultado);
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(avisos.textos(), textos);
        // Icons are gathered in notice order, so each one is checked against the text in the same
        // position.
        QList<Icono> vistos;
        for (const AvisoModulo& a : avisos.lista())
            vistos.append(a.icono);
        QCOMPARE(vistos, iconos);
        // The good line must have taken effect despite the skipped one and the missing rights
        // file.
        if (carpeta)
            QCOMPARE(gConexion
                         .escalar(QStringLiteral("SELECT strNomProceso FROM tblProcesos WHERE strCodProceso = ?"),
                                  {QStringLiteral("01010000000000")})
                         .toString(),
                     QStringLiteral("OTRO NOMBRE"));
    }

    void exportarTodas()
    {
        QVERIFY(abrirBaseSeguridad(bd));
        MensajesGuionados m;
        // An earlier file of an empty table stays as it was.
        const QString vacunas = rutaPlano(QStringLiteral("Vacunas_273.txt"));
        // Written beforehand because only a file with known content can show that the export
        // neither truncates nor deletes it.
        QVERIFY(escribirArchivo(vacunas, "anterior\r\n"));
        AvisosModulo avisos;
        ExportarTablasMaestras(avisos);
        QCOMPARE(m.textos(), QStringList());
        QVERIFY(!avisos.vacio());
        // The closing notice must come after those of the tables, so it is looked for at the end
        // of the list.
        QCOMPARE(avisos.textos().last(),
                 QStringLiteral("Generación de Archivos Planos de Tablas Maestras finalizado con exito"));
        QVERIFY(QFile::exists(rutaPlano(QStringLiteral("Procesos_Kev273.txt"))));
        QVERIFY(QFile::exists(rutaPlano(QStringLiteral("ProcesosXPerfil_Kev273.txt"))));
        QVERIFY(QFile::exists(rutaPlano(QStringLiteral("TiposMovto_273.txt"))));
        QFile f(vacunas);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior\r\n"));
        // One message per table written, and no error.
        for (const AvisoModulo& a : avisos.lista())
            QVERIFY2(!a.fallo && a.icono != Icono::Critico, qPrintable(a.texto));
        // Pins the size of the list: adding or removing a master table means changing this number
        // as well.
        QCOMPARE(planosMaestros().size(), 19);
    }
};

// Supplies main(). The moc output is included below it because the Q_OBJECT class is declared in a
// .cpp file, and it has to come after the class definition.
QTEST_MAIN(TstPlanosMaestros)
#include "tst_planos_maestros.moc"
