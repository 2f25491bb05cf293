// A failure forced in each check, rule, replace and insert of the import transfer,
// inside an enclosing transaction as the import run holds it, on both engines: the
// routine answers false with its location, and after the caller's rollback the
// registry, the summaries, the rejected lines and the staging are as before.
// On the server, two workstations transferring at once move and count only
// their own rows.
#include "FixturaImportacion.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::importacion;
using namespace vk::ModImportacion;

namespace {

// Each transfer target stands next to its _import staging table, with the rejected lines last.
// Only the tables named here are compared after the rollback, so a table that the transfer starts
// writing must be added or a leftover row in it would go unnoticed.
const QStringList kTablas{"tblUsuarios",          "tblUsuarios_import",          "tblHistoria_Vac",
                          "tblHistoria_Vac_import", "tblResumenVacXVac",         "tblResumenVacXVac_import",
                          "tblResumen_MoviXBiol", "tblResumen_MoviXBiol_import", "tblResumen_EsqTer",
                          "tblResumen_EsqTer_import", "tbl_ErroresImportacion"};

// The table name goes in ahead of its snapshot and acts as a separator. A row that ended up in the
// neighbouring table would therefore still change the combined list, and a failed comparison can
// be traced to its table.
QStringList todo()
{
    QStringList r;
    for (const QString& t : kTablas)
        r << t << instantanea(t);
    return r;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs fallo() once per row of
// fallo_data(), with init() and cleanup() around each row. Rows share nothing but the fixture
// object, so each one opens its engine and stages its own data.
class TstImportacionFallos : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // fallo() reads the error text after the routine returns, so an error left by the previous row
    // must not still be there.
    void init() { Err().limpiar(); }
    // A failed QVERIFY leaves the test function at once, possibly with the run's transaction open.
    // Closing the connection here keeps that from reaching the next row.
    void cleanup() { gConexion.cerrar(); }

    // Which run, what is staged besides good rows, which statement fails, where.
    void fallo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("corrida");
        // Column values that replace the defaults of one extra staged row. An empty map means that
        // only good rows are staged, for the cases where a replace, an insert or the final
        // clearing fails.
        QTest::addColumn<QVariantMap>("malo");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("ubicacion");
        // Many cases break the same statement, an INSERT into tbl_ErroresImportacion, and the bad
        // row decides which routine reaches it. In the "dosis" run, the date 2013/3/5 makes it
        // fail in Insertar_Historias, while the unknown biological B9 makes it fail in
        // Validar_TblsReferencia.
        const QList<std::tuple<const char*, const char*, QVariantMap, const char*, const char*, const char*>> casos{
            {"fechas", "fechas", {{"dtmFecNac", "05/01/2010"}}, "tbl_ErroresImportacion", "INSERT", "borrarfechmalas"},
            {"falta documento", "personas", {{"strNumDoc", ""}}, "tbl_ErroresImportacion", "INSERT",
             "ActualizartblUsuarios"},
            {"chequeo de persona", "personas", {{"strCodMpio", "777"}}, "tbl_ErroresImportacion", "INSERT",
             "Validar_TblsReferencia"},
            {"borrado del chequeo", "personas", {{"strCodEtnia", 77}}, "tblUsuarios_import", "DELETE",
             "Validar_TblsReferencia"},
            {"persona repetida", "personas", {{"strNumDoc", "1"}}, "tbl_ErroresImportacion", "INSERT",
             "ActualizartblUsuarios"},
            {"reemplazo de personas", "personas", {}, "tblUsuarios", "UPDATE", "ActualizartblUsuarios"},
            {"inserción de personas", "personas", {}, "tblUsuarios", "INSERT", "ActualizartblUsuarios"},
            {"fecha de vacuna", "dosis", {{"strFechaVacuna", "2013/3/5"}}, "tbl_ErroresImportacion", "INSERT",
             "Insertar_Historias"},
            {"chequeo de dosis", "dosis", {{"strCodBiol", "B9"}}, "tbl_ErroresImportacion", "INSERT",
             "Validar_TblsReferencia"},
            {"reemplazo de dosis", "dosis", {}, "tblHistoria_Vac", "UPDATE", "Insertar_Historias"},
            {"inserción de dosis", "dosis", {}, "tblHistoria_Vac", "INSERT", "Insertar_Historias"},
            {"limpieza de dosis", "dosis", {}, "tblHistoria_Vac_import", "DELETE", "Insertar_Historias"},
            {"ceros", "resumen", {{"lngTotAplicadas", 0}}, "tblResumenVacXVac_import", "DELETE", "Transferir_Resumen"},
            {"periodo", "resumen", {{"intMesResVac", 1}}, "tbl_ErroresImportacion", "INSERT", "Transferir_Resumen"},
            {"chequeo de resumen", "resumen", {{"strCodMpio_Usrs", "777"}}, "tbl_ErroresImportacion", "INSERT",
             "Buscar_codigo_tblsReferencia"},
            {"regla", "resumen", {{"strCodTipoApli", "X"}}, "tbl_ErroresImportacion", "INSERT",
             "Validar_Aplicacion_Resumen"},
            {"régimen", "resumen", {{"strCodAdmin", "EPS000"}}, "tbl_ErroresImportacion", "INSERT",
             "Validar_RegimenXAdmin_Resumen"},
            {"IPS inactiva", "resumen", {{"strCodPrestador", kIps2}}, "tbl_ErroresImportacion", "INSERT",
             "Validar_IPS_Activa"},
            {"resumen repetido", "resumen", {{"intNumApli", 1}}, "tbl_ErroresImportacion", "INSERT",
             "Transferir_Resumen"},
            {"reemplazo de resumen", "resumen", {}, "tblResumenVacXVac", "UPDATE", "Reemplazar_Resumenes"},
            {"inserción de resumen", "resumen", {}, "tblResumenVacXVac", "INSERT", "Insertar_Resumenes"},
            {"reemplazo de biológicos", "biologicos", {}, "tblResumen_MoviXBiol", "UPDATE", "Reemplazar_Resumenes"},
            {"inserción de esquemas", "esquemas", {}, "tblResumen_EsqTer", "INSERT", "Insertar_Resumenes"},
        };
        // Every case runs on both engines, and the engine letter in front keeps the row names
        // distinct. The expected location is built here from the bare routine name, for example
        // ModImportacion(Insertar_Historias).
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [n, corrida, malo, tabla, op, u] : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QLatin1Char(' ') + QString::fromUtf8(n)))
                    << m << QString::fromUtf8(corrida) << malo << QString::fromUtf8(tabla) << QString::fromUtf8(op)
                    << QStringLiteral("ModImportacion(%1)").arg(QString::fromUtf8(u));
    }
    void fallo()
    {
        QFETCH(QString, corrida);
        QFETCH(QVariantMap, malo);
        QFETCH(QString, tabla);
        QFETCH(QString, operacion);
        QFETCH(QString, ubicacion);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datosBase());
        sesion();
        // Stored rows the replaces would change, good staged rows, the bad one, and
        // another user's rows.
        QVERIFY(registrada("1", {{"strApellido1", "ANTES"}}));
        // This has the same document, vaccine, type and number 1 as the default staged dose, so
        // the transfer finds the application already recorded and has something to replace.
        QVERIFY(fila("tblHistoria_Vac", {{"strNumDoc", "1"}, {"strCodTipoId", "CC"}, {"strCodVacuna", "V1"},
                                         {"strCodTipoApli", "D"}, {"intValorApli", 1}, {"strNomVacunador", "ANTES"}},
                     {}));
        // The stored summary is first built in the staging table under an empty user, which lets
        // it share the default key of the summaries staged later. Its total of 1 gives the replace
        // a value to change.
        QVERIFY(resumenDosis("", {{"lngTotAplicadas", 1}}));
        // The INSERT names no target columns, so this list must follow the column order of
        // tblResumenVacXVac.
        QVERIFY(gConexion.ejecutar("INSERT INTO tblResumenVacXVac SELECT " + QStringList{
                                       "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                       "strCodPrestador", "strCodAdmin", "strCodTipoUsr", "intAñoResVac",
                                       "intMesResVac", "strCodPais_Usrs", "strCodDepto_Usrs", "strCodMpio_Usrs",
                                       "strCodVacuna", "strCodTipoApli", "intNumApli", "strCodGredad",
                                       "lngTotAplicadas", "logAutomatico", "strCodRegion_Usrs", "strCodSubReg_Usrs",
                                       "strCodEtnia", "strCodGrupoPob", "strSector"}.join(", ") +
                                   " FROM tblResumenVacXVac_import"));
        // The row was only a template; left in staging, it would be part of the data under test.
        QVERIFY(gConexion.ejecutar("DELETE FROM tblResumenVacXVac_import"));
        // An earlier rejected line must survive the rollback, which may remove only the lines
        // added by the failed run.
        QVERIFY(gConexion.ejecutar("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, "
                                   "strFechaImportacion, strGUI) VALUES ('x', 'ANTERIOR', '2014/1/1', 'ANA')"));
        // Document 1 is already registered and takes the replace path, while document 2 is new and
        // takes the insert path. The bad row is staged as document 3 unless its own values say
        // otherwise: the repeated-person case sets it back to 1.
        if (corrida == "fechas" || corrida == "personas") {
            QVERIFY(persona("ANA", "1"));
            QVERIFY(persona("ANA", "2"));
            if (!malo.isEmpty())
                QVERIFY(persona("ANA", "3", malo));
            QVERIFY(persona("LUIS", "4", {{"dtmFecNac", "05/01/2010"}, {"strCodMpio", "777"}}));
        } else if (corrida == "dosis") {
            QVERIFY(dosis("ANA", "1"));
            QVERIFY(dosis("ANA", "1", {{"intValorApli", 2}}));
            if (!malo.isEmpty()) {
                QVariantMap m = malo;
                // Application numbers 1 and 2 are taken by the good doses, so a bad row gets 3 and
                // is not also a repeat. The date case keeps the default number.
                if (!m.contains("strFechaVacuna"))
                    m.insert("intValorApli", 3);
                QVERIFY(dosis("ANA", "1", m));
            }
            QVERIFY(dosis("LUIS", "1", {{"strFechaVacuna", "05/03/2013"}}));
        } else if (corrida == "resumen") {
            QVERIFY(resumenDosis("ANA"));
            // Number 1 matches the stored summary and is replaced; number 2 has no stored
            // counterpart and is inserted.
            QVERIFY(resumenDosis("ANA", {{"intNumApli", 2}}));
            if (!malo.isEmpty())
                QVERIFY(resumenDosis("ANA", malo));
            QVERIFY(resumenDosis("LUIS", {{"lngTotAplicadas", 0}}));
        } else if (corrida == "biologicos") {
            QVERIFY(movimiento("tblResumen_MoviXBiol", "ANA"));
            // A stored row for December 2013, inside the period transferred below, gives the
            // forced UPDATE a row to work on.
            QVERIFY(fila("tblResumen_MoviXBiol",
                         {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", "05"}, {"strCodSubReg", "01"},
                          {"strCodMpio", "001"}, {"strCodPrestador", kIps1}, {"intAñoResBiol", 2013},
                          {"intMesResBiol", 12}, {"strCodBiol", "B1"}, {"strTipoBiol", "O"}, {"lngSaldo_Ant", 1},
                          {"logAutomatico", false}, {"logCerrado", false}},
                         {}));
        } else {
            QVERIFY(esquema("ANA"));
        }
        // The failure is armed only after all the data is in place, because the setup itself
        // inserts into and deletes from some of these tables.
        QVERIFY(fallarEn(tabla, operacion));
        const QStringList antes = todo();

        QVERIFY(gConexion.iniciarTransaccion());
        bool ok = true;
        long omitidos = 0;
        // Doses run with replacement on, since otherwise the recorded application would be kept
        // and the UPDATE case would never fail. Summaries accept only December 2013, which is why
        // the staged month 1 is refused as out of period.
        if (corrida == "fechas")
            ok = borrarfechmalas(omitidos);
        else if (corrida == "personas")
            ok = ActualizartblUsuarios(1);
        else if (corrida == "dosis")
            ok = Insertar_Historias(true);
        else if (corrida == "resumen")
            ok = Transferir_Resumen("tblResumenVacXVac", 2013, 2013, 12, 12);
        else if (corrida == "biologicos")
            ok = Transferir_Resumen("tblResumen_MoviXBiol", 2013, 2013, 12, 12);
        else
            ok = Transferir_Resumen("tblResumen_EsqTer", 2013, 2013, 12, 12);
        QVERIFY(!ok);
        QCOMPARE(UbicacionFallo(), ubicacion);
        // The location alone could match another error in the same routine; this text ties the
        // failure to the one that was armed.
        QVERIFY(Err().descripcion.contains("fallo provocado"));
        // The run's transaction is still open and usable until the caller ends it.
        QCOMPARE(gConexion.profundidadTransaccion(), 1);
        QVERIFY(gConexion.revertirTransaccion());
        QCOMPARE(todo(), antes);
    }

    // Two workstations at once on the server: the second transfers its persons,
    // doses and dose summary while the first's run is still open; each moves its
    // own rows and counts its own rejected and all-zero rows.
    void dos_estaciones()
    {
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY2(bd.abrir(kMotorServidor), qPrintable(Err().descripcion));
        QVERIFY(datosBase());
        sesion();
        Conexion otra;
        QVERIFY(bd.abrirOtra(otra));
        // Each user gets one good person, dose and summary, plus rows to be refused or dropped.
        // For base 100, person 101 has an unknown municipality, person 102 a bad birth date, and
        // dose 2 a bad vaccination date: three rejected lines. The all-zero summary is counted
        // separately.
        for (const auto& [u, base] : QList<QPair<QString, int>>{{"ANA", 100}, {"LUIS", 200}}) {
            const QString d = QString::number(base);
            QVERIFY(persona(u, d));
            QVERIFY(persona(u, QString::number(base + 1), {{"strCodMpio", "777"}}));
            QVERIFY(persona(u, QString::number(base + 2), {{"dtmFecNac", "05/01/2010"}}));
            QVERIFY(dosis(u, d));
            QVERIFY(dosis(u, d, {{"intValorApli", 2}, {"strFechaVacuna", "2013/3/5"}}));
            QVERIFY(resumenDosis(u, {{"strCodMpio_Usrs", d.left(3)}}));
            QVERIFY(resumenDosis(u, {{"lngTotAplicadas", 0}, {"intNumApli", 2}}));
        }
        // LUIS has one more all-zero row and one more refused person.
        QVERIFY(resumenDosis("LUIS", {{"lngTotAplicadas", 0}, {"intNumApli", 3}}));
        QVERIFY(persona("LUIS", "203", {{"strCodTipoUsr", "9"}}));
        // The staged dose summaries name residence municipalities 100 and 200:
        // make them exist so that the rows move.
        QVERIFY(fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                      "strNomMpio) VALUES ('057', '01', '05', '01', '100', 'CIEN'), ('057', '01', '05', '01', '200', "
                      "'DOSCIENTOS')"));

        // The routines take no connection or user, so the scope object supplies both for the
        // length of the call. Rejected lines are counted through the same connection, because they
        // are still uncommitted.
        const auto correr = [](const QString& u, int enCero, int rechazados, Conexion& c) {
            AmbitoImportacion ambito(c, u);
            long omitidos = 0;
            QVERIFY(borrarfechmalas(omitidos));
            QCOMPARE(omitidos, 1L);
            QVERIFY(ActualizartblUsuarios(1));
            QVERIFY(Insertar_Historias(false));
            QVERIFY(Transferir_Resumen("tblResumenVacXVac", 2013, 2013, 12, 12));
            QCOMPARE(gRegistrosResumen, long(enCero));
            QCOMPARE(numero("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = ?", {u}, c), qint64(rechazados));
        };
        QVERIFY(gConexion.iniciarTransaccion());
        correr("ANA", 1, 3, gConexion);
        // A QVERIFY that fails inside the lambda returns only from the lambda, so the test has to
        // stop itself here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(otra.iniciarTransaccion());
        // ANA's transaction stays open throughout, and this same thread must finish LUIS's run
        // before it can commit hers. A transfer that waited on her locks would never get past this
        // call.
        correr("LUIS", 2, 4, otra);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(otra.confirmarTransaccion());
        QVERIFY(gConexion.confirmarTransaccion());
        // One good row per user arrives in each table. The two checks by municipality 100 and
        // document 200 then show that the pair is not two rows of the same user.
        QCOMPARE(numero("SELECT COUNT(*) FROM tblUsuarios"), qint64(2));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac"), qint64(2));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac"), qint64(2));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblResumenVacXVac WHERE strCodMpio_Usrs = '100'"), qint64(1));
        QCOMPARE(numero("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '200'"), qint64(1));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here for its
// meta-object to be compiled.
QTEST_MAIN(TstImportacionFallos)
#include "tst_importacion_fallos.moc"
