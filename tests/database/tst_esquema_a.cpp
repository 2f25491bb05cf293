// Keys of the registry, summary and kardex tables that the program relies on:
// a municipality-level summary row (no institution) exists once whether the
// institution is NULL or empty, a change of a person's identity carries the
// person's doses and companions along, and kardex lots keep their movements.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Inserts the row unless one with the same first column already exists (the seed
// data may hold it).
bool asegurar(const QString& tabla, const QStringList& columnas, const QVariantList& valores)
{
    // One marker is built per column, so the statement text adapts to any table while the values
    // travel as bound parameters. Only table and column names are spliced into the SQL, which is
    // why callers pass them as literals.
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas.append(QStringLiteral("?"));
    // The first value is bound twice: once as inserted data and once more for the lookup in the
    // subquery. For tblPaises the list becomes "998", "PRUEBA", "998", matching two markers in the
    // SELECT and one after NOT EXISTS. The first column given must therefore be the one that
    // identifies the row.
    QVariantList p = valores;
    p.append(valores.first());
    // When the row is already there the SELECT yields nothing, so the statement inserts zero rows
    // without raising an error. The existing row keeps its other columns; a seeded name is not
    // replaced by "PRUEBA".
    return gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS "
                                             "(SELECT 1 FROM %1 WHERE %4 = ?)")
                                  .arg(tabla, columnas.join(u','), marcas.join(u','), columnas.first()),
                              p);
}

// Plain insert with no existence check, so a repeated key or a missing parent comes back as false.
// The tests rely on that result to see whether the database refuses a row.
bool insertar(const QString& tabla, const QStringList& columnas, const QVariantList& valores)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas.append(QStringLiteral("?"));
    // Values are matched to columns by position, so both lists need the same length and order.
    return gConexion.ejecutar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(u','), marcas.join(u',')),
        valores);
}

int contar(const QString& sql, const QVariantList& p = {})
{
    return gConexion.escalar(sql, p).toInt();
}

// A municipality with one institution, a vaccine with one schedule entry, an age
// group, and one person.
bool datosBase()
{
    // The && chain stops at the first failing insert, which leaves Err() describing that one when
    // the caller prints it. The order goes from parent to child: country, region, department,
    // subregion, municipality, then institution, and the person last because that row uses the
    // codes entered before it.
    const QString pais = QStringLiteral("998");
    return asegurar("tblPaises", {"strCodPais", "strNomPais"}, {pais, "PRUEBA"}) &&
           insertar("tblRegiones", {"strCodPais", "strCodRegion", "strNomRegion"}, {pais, "01", "R"}) &&
           insertar("tblDeptos", {"strCodPais", "strCodRegion", "strCodDepto", "strNomDepto"}, {pais, "01", "05", "D"}) &&
           insertar("tblSubReg", {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strNomSubReg"},
                    {pais, "01", "05", "01", "S"}) &&
           insertar("tblMpios",
                    {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strNomMpio"},
                    {pais, "01", "05", "01", "001", "M"}) &&
           insertar("tblPrestador", {"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador", "strNomPrestador"},
                    {pais, "05", "001", "050010000001", "IPS"}) &&
           asegurar("tblTiposIdentificacion", {"strCodTipoId", "strDescripcion"}, {"ZZ", "PRUEBA"}) &&
           asegurar("tblTiposUsuario", {"strCodTipoUsr", "strNomTipoUsr"}, {"9", "PRUEBA"}) &&
           asegurar("tblEtnias", {"strCodEtnia", "strNomEtnia"}, {90, "PRUEBA"}) &&
           asegurar("tblGruposPoblacionales", {"strCodGrupoPob", "strNomGrupoPob"}, {90, "PRUEBA"}) &&
           asegurar("tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {"D", "DOSIS"}) &&
           insertar("tblVacunas", {"strCodVacuna", "strNomVacuna", "intCantidosis"}, {"ZV0001", "VACUNA", 1}) &&
           insertar("tblEsquemasVac", {"strCodVacuna", "strCodTipoApli", "intValorApli"}, {"ZV0001", "D", 1}) &&
           insertar("tblGruposEdad_Todos", {"strCodGrupoEdad", "strNomGrupoEdad"}, {"Z001", "GRUPO"}) &&
           insertar("tblUsuarios",
                    {"strNumDoc", "strCodTipoId", "strCodTipoUsr", "strNombre1", "strApellido1", "strCodPais",
                     "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodEtnia", "strCodGrupoPob"},
                    {"100", "ZZ", "9", "ANA", "D'ALEMAN", pais, "01", "05", "01", "001", 90, 90});
}

}  // namespace

// Qt Test runs every slot on a single instance, so bd is shared by all tests and data rows. Each
// test body opens its engine first and then loads its own base rows.
class TstEsquemaA : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test calls this after each data row, also when a QVERIFY or QCOMPARE has left the test
    // body early, so the next row does not start on a connection that is still open.
    void cleanup() { gConexion.cerrar(); }

    // The logical key of the dose summary counts a missing institution once,
    // whether it was written NULL or ''.
    void resumenSinInstitucionUnaVez_data()
    {
        // The values streamed into each row below must follow this column order and these exact
        // types, because QFETCH looks them up by name and type.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QVariant>("primera");
        QTest::addColumn<QVariant>("segunda");
        QTest::addColumn<bool>("admitida");
        // A null variant that still carries the string type, to stand for NULL in the institution
        // column.
        const QVariant nulo(QMetaType(QMetaType::QString));
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // The engine letter is turned into a byte array so that + concatenates; adding a char
            // to a string literal would only move the pointer. Two engines with three pairs give
            // six rows with distinct names.
            const QByteArray e(1, m);
            QTest::newRow(e + " NULL y NULL") << m << nulo << nulo << false;
            // In Qt 6 a variant that holds a null QString is not itself null, so this value is a
            // different input from nulo.
            QTest::newRow(e + " NULL y vacío") << m << nulo << QVariant(QString()) << false;
            QTest::newRow(e + " NULL e institución") << m << nulo << QVariant("050010000001") << true;
        }
    }
    void resumenSinInstitucionUnaVez()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QVariant, primera);
        QFETCH(QVariant, segunda);
        QFETCH(bool, admitida);
        QVERIFY2(datosBase(), qPrintable(Err().descripcion));
        // These 24 names run parallel to the values in fila: the institution is at index 5 and
        // logAutomatico at index 18. A column added or moved here needs the same change there.
        const QStringList cols{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                               "strCodPrestador", "strCodAdmin", "strCodTipoUsr", "intAñoResVac",
                               "intMesResVac", "strCodPais_Usrs", "strCodDepto_Usrs", "strCodMpio_Usrs",
                               "strCodVacuna", "strCodTipoApli", "intNumApli", "strCodGredad", "lngTotAplicadas",
                               "logAutomatico", "strCodRegion_Usrs", "strCodSubReg_Usrs", "strCodEtnia",
                               "strCodGrupoPob", "strSector"};
        // Only the institution varies between rows, so a different outcome for the second insert
        // can come only from that value.
        auto fila = [](const QVariant& ips) {
            return QVariantList{"998", "01", "05", "01", "001", ips, "EPS000", "5", 2014, 3, "998", "05", "001",
                                "ZV0001", "D", 1, "Z001", 1, true, "01", "01", 6, 5, "O"};
        };
        QVERIFY2(insertar("tblResumenVacXVac", cols, fila(primera)), qPrintable(Err().descripcion));
        // For NULL followed by empty the insert must return false, equal to admitida; for NULL
        // followed by a real institution it must return true.
        QCOMPARE(insertar("tblResumenVacXVac", cols, fila(segunda)), admitida);
        // Checking the error class tells a refused key from a failure of another kind, such as a
        // malformed statement, which would also return false.
        if (!admitida)
            QCOMPARE(Err().clase, ClaseError::Restriccion);
        // The same key as a typed (not automatic) row is another row.
        QVariantList tecleada = fila(primera);
        // Index 18 is logAutomatico, true in fila. The row otherwise repeats the first one
        // exactly, so its acceptance shows that the flag takes part in the key.
        tecleada[18] = false;
        QVERIFY2(insertar("tblResumenVacXVac", cols, tecleada), qPrintable(Err().descripcion));
    }

    // A new identity is written on the person first; the doses, responsible adult,
    // contraindications and appointments follow it. A person with doses cannot be
    // deleted; without them, the responsible adult and appointments go along.
    void identidadYBorradoDePersona_data() { VK_DATOS_MOTORES(); }
    void identidadYBorradoDePersona()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY2(datosBase(), qPrintable(Err().descripcion));
        QVERIFY(asegurar("tblTiposParentesco", {"strCodParentesco", "strNomParentesco"}, {"ZM", "MADRE"}));
        QVERIFY(asegurar("tblEventContra", {"strCodEvento", "strNomEvento"}, {"Z001", "EVENTO"}));
        QVERIFY2(insertar("tblHistoria_Vac", {"strNumDoc", "strCodTipoId", "strCodVacuna", "strCodTipoApli", "intValorApli"},
                          {"100", "ZZ", "ZV0001", "D", 1}),
                 qPrintable(Err().descripcion));
        // The responsible adult, document 200, is not a person added by datosBase; the row hangs
        // from person 100 through the first two columns.
        QVERIFY(insertar("tblUsuarios_Resp",
                         {"strCodTipoId", "strNumDoc", "strCodTipoId_Resp", "strNumDoc_Resp", "strCodParentesco", "strEtnia"},
                         {"ZZ", "100", "ZZ", "200", "ZM", 90}));
        QVERIFY(insertar("tblContrainPreca", {"strNumDoc", "strCodTipoId", "strCodEvento"}, {"100", "ZZ", "Z001"}));
        QVERIFY(insertar("tblCitas",
                         {"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador", "strNumDoc", "strTipoDoc",
                          "strCodVacuna", "strTipoAplic", "intNumApli"},
                         {"998", "05", "001", "050010000001", "100", "ZZ", "ZV0001", "D", 1}));

        // Only tblUsuarios is written here, and only the number changes from 100 to 101. The
        // dependent rows have to be moved by the database itself, as no other statement touches
        // them before the counts.
        QVERIFY2(gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET strNumDoc = ? WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                    {"101", "100", "ZZ"}),
                 qPrintable(Err().descripcion));
        for (const char* tabla : {"tblHistoria_Vac", "tblUsuarios_Resp", "tblContrainPreca"})
            QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE strNumDoc = '101'").arg(tabla)), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCitas WHERE strNumDoc = '101'"), 1);

        const QString borrar = QStringLiteral("DELETE FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?");
        // At this point the person still has a dose and a contraindication. Both are removed
        // before the same statement is tried again.
        QVERIFY(!gConexion.ejecutar(borrar, {"101", "ZZ"}));
        QCOMPARE(Err().clase, ClaseError::Restriccion);
        QVERIFY(gConexion.ejecutar("DELETE FROM tblHistoria_Vac WHERE strNumDoc = '101'"));
        QVERIFY(gConexion.ejecutar("DELETE FROM tblContrainPreca WHERE strNumDoc = '101'"));
        QVERIFY2(gConexion.ejecutar(borrar, {"101", "ZZ"}), qPrintable(Err().descripcion));
        // Neither table was emptied by a statement of this test, so zero rows means that deleting
        // the person took them along. The counts have no filter and expect the whole table to be
        // empty.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Resp"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCitas"), 0);
    }

    // Movements belong to an existing lot; two movements of a lot may share a
    // consecutive until the recalculation renumbers them; a lot with movements
    // cannot be deleted before them.
    void kardexLoteYMovimientos_data() { VK_DATOS_MOTORES(); }
    void kardexLoteYMovimientos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY2(datosBase(), qPrintable(Err().descripcion));
        QVERIFY(asegurar("tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "strFormaOperacion"},
                         {"00", "SALIDA POR APLICACION", "R"}));
        QVERIFY(insertar("tblBiologicos", {"strCodBiol", "strNomBiol"}, {"ZB000000001", "BIOLOGICO"}));
        // The lot must exist before its movements. Institution, product, lot number and sector "O"
        // are the values that the movements below repeat; the product column is named
        // strCodProducto here and strCodProd there.
        QVERIFY2(insertar("tblKardeencabeinst",
                          {"strCodPrestador", "strCodProducto", "strNroLote", "strTipoInsumo", "strSector", "lngCantiActual"},
                          {"050010000001", "ZB000000001", "L1", "B", "O", 10}),
                 qPrintable(Err().descripcion));
        const QStringList mov{"strCodPrestador", "strCodProd", "strNroLote", "strSector", "strCodTipomovi",
                              "lngCantiuni", "lngConsecutivo"};
        QVERIFY2(insertar("tblKardMoviInst", mov, {"050010000001", "ZB000000001", "L1", "O", "00", 1, 1}),
                 qPrintable(Err().descripcion));
        // Every value repeats the previous insert, including consecutive 1, and the row is still
        // accepted.
        QVERIFY2(insertar("tblKardMoviInst", mov, {"050010000001", "ZB000000001", "L1", "O", "00", 1, 1}),
                 qPrintable(Err().descripcion));
        // lngIdMovimiento is not among the inserted columns, so the database assigns it; two
        // distinct values show that it tells apart movements sharing a consecutive.
        QCOMPARE(contar("SELECT COUNT(DISTINCT lngIdMovimiento) FROM tblKardMoviInst"), 2);
        // Another sector is another lot, which does not exist.
        QVERIFY(!insertar("tblKardMoviInst", mov, {"050010000001", "ZB000000001", "L1", "P", "00", 1, 1}));
        QCOMPARE(Err().clase, ClaseError::Restriccion);
        // Refused while the two movements remain. Deleting them first lets the same statement
        // succeed at the end.
        QVERIFY(!gConexion.ejecutar("DELETE FROM tblKardeencabeinst WHERE strNroLote = 'L1'"));
        QCOMPARE(Err().clase, ClaseError::Restriccion);
        QVERIFY(gConexion.ejecutar("DELETE FROM tblKardMoviInst WHERE strNroLote = 'L1'"));
        QVERIFY(gConexion.ejecutar("DELETE FROM tblKardeencabeinst WHERE strNroLote = 'L1'"));
    }
};

// Runs the tests under QCoreApplication, without a graphical session. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstEsquemaA)
#include "tst_esquema_a.moc"
