// Generic look-ups of the reference tables, on both engines.
#include "FixturaCatalogos.h"
#include "MensajesGuionados.h"
#include "ModActuali_tblBasicas.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Rows every case may look for: routes (one with an apostrophe), an institution
// with an apostrophe, a place down to a locality, and an age group of a vaccine.
bool datos()
{
    // The chain stops at the first statement that fails, so QVERIFY(datos()) ends the case. BCG
    // and group 0001 come before the row that joins them. The final UPDATE gives the user a
    // password that is not empty, without which existeDato() could not tell a password left out
    // from one that was blank.
    return fijar("INSERT INTO tblVias (strCodVia, strNomVia) VALUES (?, ?)", {"01", "INTRAMUSCULAR"}) &&
           fijar("INSERT INTO tblVias (strCodVia, strNomVia) VALUES (?, ?)", {"02", "D'ALEMAN"}) &&
           geografia() && prestador("050010001", "HOSPITAL D'LA PAZ") && prestador("050010002", "CLINICA NORTE") &&
           vacuna("BCG", "BCG") && grupoEdad("0001", "MENORES DE UN AÑO") &&
           fijar("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) "
                 "VALUES (?, ?, ?, ?)",
                 {"BCG", "0001", true, false}) &&
           fijar("UPDATE Usuarios SET Clave = ? WHERE NombreUsuario = ?", {"$argon2id$v=19$secreto", "VAKELOR"});
}

// Turns the flat list of a data row, column and value in turn, into the conditions the look-ups
// take: {"a", "1", "b", "2"} becomes (a, 1) and (b, 2). A flat QStringList is used because a QTest
// column can carry it as it is.
Condiciones pares(const QStringList& lista)
{
    Condiciones c;
    // Stops when no full pair is left: with 3 items it takes 0 and 1, and the item at 2 is
    // dropped. An empty list gives no conditions, as the case "sin condiciones" needs.
    for (int i = 0; i + 1 < lista.size(); i += 2)
        c.append({lista[i], lista[i + 1]});
    return c;
}

// The failure message of a look-up, or a check that no message came.
void verificarMensajes(const MensajesGuionados& m, bool fallo, const QString& ubicacion)
{
    // Finding nothing is an ordinary answer, so those cases come through here too and must have
    // shown no message.
    if (!fallo) {
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        return;
    }
    // Also protects the [0] reads below. A QCOMPARE that fails in this helper returns from the
    // helper alone: the test is marked as failed, but the calling function goes on.
    QCOMPARE(m.vistos().size(), 1);
    // Only the first line is compared, because what follows it is the detail of the error. The
    // newline is part of the prefix so that the location has to match up to its end.
    QVERIFY2(m.vistos()[0].texto.startsWith(QStringLiteral("Ha ocurrido un Error en ") + ubicacion + "\n"),
             qPrintable(m.vistos()[0].texto));
    QCOMPARE(m.vistos()[0].icono, Icono::Critico);
    QCOMPARE(m.vistos()[0].titulo, QStringLiteral("Error"));
}

}  // namespace

// Checks the look-ups in pairs of functions: the _data one lists rows per engine, the other opens
// that engine, loads datos() and asks. What a look-up returns, the globals it changes and the
// messages it shows are all compared.
class TstBusquedas : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Runs before each data row, because the look-ups leave results in globals that would
    // otherwise pass from one row to the next.
    void init() { reiniciarTodo(); }
    // Runs after a failed row too. After falloBaseDatos() the connection is already closed, so
    // cerrar() is called a second time there.
    void cleanup() { gConexion.cerrar(); }

    // The "fallo" column tells apart the two ways of getting an empty answer: nothing found,
    // without a message, and a look-up that could not be made, with one.
    void traerCodigo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("condiciones");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("fallo");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            // Puts the engine letter before the row name, so the same case can be listed once for
            // each engine without a clash. It captures by reference and is used only inside this
            // turn of the loop.
            auto fila = [&](const char* nombre, const char* tabla, const char* columna, const QStringList& cond,
                            const char* esperado, bool fallo) {
                QTest::newRow(m + " " + nombre) << motor << QString::fromUtf8(tabla) << QString::fromUtf8(columna)
                                                << cond << QString::fromUtf8(esperado) << fallo;
            };
            fila("encontrado", "tblVias", "strCodVia", {"strNomVia", "INTRAMUSCULAR"}, "01", false);
            // ORAL is not among the routes of datos(): the answer is empty and no message comes.
            fila("no encontrado", "tblVias", "strCodVia", {"strNomVia", "ORAL"}, "", false);
            fila("apostrofo", "tblVias", "strCodVia", {"strNomVia", "D'ALEMAN"}, "02", false);
            // The value must be compared as plain text. Were it pasted into the statement, its
            // quote would close the literal and the OR would hold for each row, so a code would
            // come back and not an empty string.
            fila("apostrofo que no es condicion", "tblVias", "strCodVia", {"strNomVia", "X' OR '1'='1"}, "", false);
            // Table and columns are given in another case than the other rows use; they must be
            // accepted and find the same route.
            fila("nombres sin distinguir mayusculas", "TBLVIAS", "strcodvia", {"STRNOMVIA", "INTRAMUSCULAR"}, "01",
                 false);
            // The key is numeric in the table but the look-up answers in text, hence "6".
            fila("clave numerica por nombre", "tblEtnias", "strCodEtnia", {"strNomEtnia", "OTRAS ETNIAS"}, "6", false);
            fila("clave numerica dada como texto", "tblEtnias", "strCodEtnia", {"strCodEtnia", "6"}, "6", false);
            // A word compared with a numeric key counts as not found, not as an error, and must do
            // so on both engines.
            fila("clave numerica que no es numero", "tblEtnias", "strCodEtnia", {"strCodEtnia", "SEIS"}, "", false);
            // All the pairs have to hold together. The name comes last and picks the second of the
            // two institutions that datos() adds.
            fila("cuatro pares", "tblPrestador", "strCodPrestador",
                 {"strCodPais", "057", "strCodDepto", "05", "strCodMpio", "001", "strNomPrestador", "CLINICA NORTE"},
                 "050010002", false);
            // pares() passes on three pairs, the middle one blank. Reading stops at the blank, so
            // strCodVia = 99 is ignored and the answer is 01; if it were applied, no route would
            // match.
            fila("la primera columna vacia termina los pares", "tblVias", "strCodVia",
                 {"strNomVia", "INTRAMUSCULAR", "", "", "strCodVia", "99"}, "01", false);
            fila("columna desconocida", "tblVias", "strCodVia", {"strNomViaX", "ORAL"}, "", true);
            fila("tabla desconocida", "tblNoExiste", "strCodVia", {"strNomVia", "ORAL"}, "", true);
            // A look-up without conditions is refused with a message; it does not return the first
            // row of the table.
            fila("sin condiciones", "tblVias", "strCodVia", {}, "", true);
        }
    }
    void traerCodigo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QStringList, condiciones);
        QFETCH(QString, esperado);
        QFETCH(bool, fallo);
        // Created before the look-up so that a message it shows is recorded here.
        MensajesGuionados m;
        QCOMPARE(TraerCodigo(tabla, columna, pares(condiciones)), esperado);
        verificarMensajes(m, fallo, QStringLiteral("ModActualizar_tblBasicas(TraerCodigo)"));
    }

    // Adds "tipoLocal", the value gCodTipoLocal must hold after the call. The word "previo" is
    // what the test body puts there beforehand, so expecting it means the look-up must leave the
    // global alone.
    void traerNombre_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("condiciones");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("tipoLocal");
        QTest::addColumn<bool>("fallo");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            auto fila = [&](const char* nombre, const char* tabla, const char* columna, const QStringList& cond,
                            const char* esperado, const char* tipoLocal, bool fallo) {
                QTest::newRow(m + " " + nombre) << motor << QString::fromUtf8(tabla) << QString::fromUtf8(columna)
                                                << cond << QString::fromUtf8(esperado) << QString::fromUtf8(tipoLocal)
                                                << fallo;
            };
            fila("encontrado", "tblVias", "strNomVia", {"strCodVia", "02"}, "D'ALEMAN", "previo", false);
            fila("no encontrado", "tblVias", "strNomVia", {"strCodVia", "77"}, "", "previo", false);
            // The column read need not be a name: here a code is asked for by a name that has an
            // apostrophe.
            fila("apostrofo", "tblPrestador", "strCodPrestador", {"strNomPrestador", "HOSPITAL D'LA PAZ"},
                 "050010001", "previo", false);
            fila("clave numerica", "tblEtnias", "strNomEtnia", {"strCodEtnia", "6"}, "OTRAS ETNIAS", "previo", false);
            // Reading a locality has a side effect: besides the name CENTRO, its type, B, goes to
            // gCodTipoLocal.
            fila("localidad: su tipo", "tblLocalidades", "strNomLocali",
                 {"strCodPais", "057", "strCodDepto", "05", "strCodMpio", "001", "strCodLocali", "0001"}, "CENTRO", "B",
                 false);
            // With no row there is no type to copy, and the earlier value must stay; it is not
            // blanked.
            fila("localidad que no existe: el tipo queda", "tblLocalidades", "strNomLocali",
                 {"strCodPais", "057", "strCodLocali", "9999"}, "", "previo", false);
            fila("columna desconocida", "tblVias", "strNombre", {"strCodVia", "01"}, "", "previo", true);
        }
    }
    void traerNombre()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QStringList, condiciones);
        QFETCH(QString, esperado);
        QFETCH(QString, tipoLocal);
        QFETCH(bool, fallo);
        // Starts with a value so that the clearing can be seen. TraerNombre() must leave gCodZona
        // empty in each row of the table, found, not found or failed.
        gCodZona = QStringLiteral("U");
        gCodTipoLocal = QStringLiteral("previo");
        MensajesGuionados m;
        QCOMPARE(TraerNombre(tabla, columna, pares(condiciones)), esperado);
        QCOMPARE(gCodZona, QString());
        QCOMPARE(gCodTipoLocal, tipoLocal);
        verificarMensajes(m, fallo, QStringLiteral("ModActualizar_tblBasicas(TraerNombre)"));
    }

    // The same look-up asked again and again, as a window asks it, answers each time for
    // the values it is given then; a column outside the schema is refused every time.
    void mismaBusquedaRepetida_data() { VK_DATOS_MOTORES(); }
    void mismaBusquedaRepetida()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        MensajesGuionados m;
        // The second turn repeats the same calls when the statements of the first may already be
        // kept, so an answer that depends on being asked for the first time fails here.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QCOMPARE(TraerNombre("tblVias", "strNomVia", {{"strCodVia", "02"}}), QStringLiteral("D'ALEMAN"));
            QCOMPARE(TraerNombre("tblVias", "strNomVia", {{"strCodVia", "01"}}), QStringLiteral("INTRAMUSCULAR"));
            // A miss right after two hits on the same columns: the name found before must not come
            // back.
            QCOMPARE(TraerNombre("tblVias", "strNomVia", {{"strCodVia", "77"}}), QString());
            // The value that is not a number goes first and the valid 6 follows, so the refused
            // conversion must not spoil the next call.
            QCOMPARE(TraerNombre("tblEtnias", "strNomEtnia", {{"strCodEtnia", "SEIS"}}), QString());
            QCOMPARE(TraerNombre("tblEtnias", "strNomEtnia", {{"strCodEtnia", "6"}}), QStringLiteral("OTRAS ETNIAS"));
            // The pairs after the blank one are ignored here as well, also when the same call is
            // repeated.
            QCOMPARE(TraerCodigo("tblVias", "strCodVia", {{"strNomVia", "INTRAMUSCULAR"}, {"", ""}, {"strCodVia", "99"}}),
                     QStringLiteral("01"));
            // Kept statements of one table told apart by their condition columns (how many,
            // which, and how the caller spells them) and by what they read.
            QCOMPARE(TraerCodigo("tblVias", "strCodVia", {{"strNomVia", "D'ALEMAN"}}), QStringLiteral("02"));
            // The two conditions contradict each other, since D'ALEMAN is 02, so nothing matches.
            // Reusing the statement of one condition from the call above would wrongly answer 02.
            // The next call, with 02, agrees and finds the row.
            QCOMPARE(TraerCodigo("tblVias", "strCodVia", {{"strNomVia", "D'ALEMAN"}, {"strCodVia", "01"}}), QString());
            QCOMPARE(TraerCodigo("tblVias", "strCodVia", {{"strNomVia", "D'ALEMAN"}, {"strCodVia", "02"}}),
                     QStringLiteral("02"));
            QCOMPARE(TraerCodigo("tblVias", "strCodVia", {{"STRNOMVIA", "INTRAMUSCULAR"}}), QStringLiteral("01"));
            // Same table and same condition as the look-up that answered 02, but another column is
            // read. Statements told apart by their conditions alone would give the code in place
            // of the name.
            QCOMPARE(TraerNombre("tblVias", "strNomVia", {{"strNomVia", "D'ALEMAN"}}), QStringLiteral("D'ALEMAN"));
            // Needed inside the loop: the locality found further down leaves B in the global, and
            // the second turn would start with it.
            gCodTipoLocal = QStringLiteral("previo");
            QCOMPARE(TraerNombre("tblLocalidades", "strNomLocali", {{"strCodPais", "057"}, {"strCodLocali", "9999"}}),
                     QString());
            QCOMPARE(gCodTipoLocal, QStringLiteral("previo"));
            // The same table and column as the miss above, now with four conditions in place of
            // two, and this time the type is copied.
            QCOMPARE(TraerNombre("tblLocalidades", "strNomLocali",
                                 {{"strCodPais", "057"}, {"strCodDepto", "05"}, {"strCodMpio", "001"},
                                  {"strCodLocali", "0001"}}),
                     QStringLiteral("CENTRO"));
            QCOMPARE(gCodTipoLocal, QStringLiteral("B"));
            QCOMPARE(TraerCodigo("tblLocalidades", "strCodLocali", {{"strCodPais", "057"}, {"strNomLocali", "CENTRO"}}),
                     QStringLiteral("0001"));
            // Checked before the call that is meant to fail, so its message cannot hide one from
            // the calls above.
            QVERIFY(m.vistos().isEmpty());
            // The refusal must be repeated in the second turn, with its message, and not be
            // skipped because the column was already met.
            QCOMPARE(TraerNombre("tblVias", "strNombre", {{"strCodVia", "01"}}), QString());
            verificarMensajes(m, true, QStringLiteral("ModActualizar_tblBasicas(TraerNombre)"));
            // verificarMensajes() wants exactly one message, so the one of this turn has to go
            // before the next turn begins.
            m.limpiar();
        }
    }

    // ExisteDato() answers yes or no and may also fill four globals; how many it fills depends on
    // the table.
    void existeDato_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QStringList>("condiciones");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QStringList>("globales");  // gDatoCodigo, gDatoNombre, gDatoAdicional1, gDatoAdicional2
        QTest::addColumn<bool>("fallo");
        // The same four values the test body stores beforehand. A row that expects them says that
        // the look-up must not touch the globals; a single one of them, such as "a2", says so for
        // that slot.
        const QStringList previos{"c", "n", "a1", "a2"};
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            auto fila = [&](const char* nombre, const char* tabla, const QStringList& cond, bool existe,
                            const QStringList& globales, bool fallo) {
                QTest::newRow(m + " " + nombre)
                    << motor << QString::fromUtf8(tabla) << cond << existe << globales << fallo;
            };
            // A region fills the code and the name and leaves both additional slots as they were.
            fila("region", "tblRegiones", {"strCodPais", "057", "strCodRegion", "01"}, true,
                 {"01", "ANDINA", "a1", "a2"}, false);
            // A locality fills one slot more: its type, B, goes to gDatoAdicional1.
            fila("localidad", "tblLocalidades",
                 {"strCodPais", "057", "strCodDepto", "05", "strCodMpio", "001", "strCodLocali", "0001"}, true,
                 {"0001", "CENTRO", "B", "a2"}, false);
            fila("aseguradora", "tblEntidadesAdmin", {"strCodAdmin", "EPS000"}, true,
                 {"EPS000", "SIN DATO", "a1", "a2"}, false);
            // Here the first two slots hold no code or name but the two flags stored by datos(),
            // logResumen true and logOtrosProp false, written as the words True and False.
            fila("grupo de edad de una vacuna", "tblGruposEdadXVac", {"strCodVacuna", "BCG", "strCodGrupoEdad", "0001"},
                 true, {"True", "False", "a1", "a2"}, false);
            // gDatoCodigo must end up empty: neither the stored password nor the earlier "c". The
            // column name is also given in lower case.
            fila("usuario: la clave no se copia", "Usuarios", {"nombreusuario", "VAKELOR"}, true,
                 {"", "VAKELOR", "", "01"}, false);
            // The row exists, so the answer is true, yet this table copies nothing to the globals.
            fila("tabla sin lista propia", "tblVias", {"strCodVia", "01"}, true, previos, false);
            fila("no existe", "tblRegiones", {"strCodPais", "057", "strCodRegion", "99"}, false, previos, false);
            fila("apostrofo", "tblPrestador", {"strNomPrestador", "HOSPITAL D'LA PAZ"}, true, previos, false);
            fila("clave numerica", "tblGruposPoblacionales", {"strCodGrupoPob", "9"}, true, previos, false);
            // As in TraerCodigo(), a word given for a numeric key means "does not exist", with no
            // message.
            fila("clave numerica que no es numero", "tblGruposPoblacionales", {"strCodGrupoPob", "NUEVE"}, false,
                 previos, false);
            // A failure also answers false; the message is what sets it apart from a row that is
            // not there.
            fila("columna desconocida", "tblRegiones", {"strCodigo", "01"}, false, previos, true);
        }
    }
    void existeDato()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        QFETCH(QString, tabla);
        QFETCH(QStringList, condiciones);
        QFETCH(bool, existe);
        QFETCH(QStringList, globales);
        QFETCH(bool, fallo);
        // Four different marks, so that a value written to the wrong slot shows up in the
        // comparison.
        gDatoCodigo = QStringLiteral("c");
        gDatoNombre = QStringLiteral("n");
        gDatoAdicional1 = QStringLiteral("a1");
        gDatoAdicional2 = QStringLiteral("a2");
        MensajesGuionados m;
        QCOMPARE(ExisteDato(tabla, pares(condiciones)), existe);
        // The list is wrapped in parentheses because the macro would otherwise split it at its
        // commas.
        QCOMPARE((QStringList{gDatoCodigo, gDatoNombre, gDatoAdicional1, gDatoAdicional2}), globales);
        verificarMensajes(m, fallo, QStringLiteral("ModActualizar_tblBasicas(ExisteDato)"));
    }

    void esquemaYRango_data() { VK_DATOS_MOTORES(); }
    // Checks the two look-ups that take fixed keys and not a list of conditions. One row is added
    // for each, and then a single part of the key is changed at a time.
    void esquemaYRango()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        QVERIFY(fijar("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intEdad_I, "
                      "strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {"BCG", "D", 1, 0, "D", 11, "M"}));
        QVERIFY(fijar("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, "
                      "strTipo) VALUES (?, ?, ?, ?, ?)",
                      {"BCG", "0001", "D", 1, "R"}));
        MensajesGuionados m;
        EdadesEsquema edades;
        // The optional last argument receives the ages of the row found: from 0 D to 11 M, as
        // inserted above. The calls that follow leave it out and ask only whether the row exists.
        QVERIFY(ExisteEsquemaVac("BCG", "D", 1, &edades));
        QCOMPARE(edades.edadIni, 0);
        QCOMPARE(edades.medidaIni, QStringLiteral("D"));
        QCOMPARE(edades.edadFin, 11);
        QCOMPARE(edades.medidaFin, QStringLiteral("M"));
        QVERIFY(!ExisteEsquemaVac("BCG", "D", 2));
        QVERIFY(!ExisteEsquemaVac("BCG", "R", 1));
        // An apostrophe inside a key must simply fail to match, as with the other look-ups.
        QVERIFY(!ExisteEsquemaVac("B'CG", "D", 1));
        // The strTipo stored with the row is not among the arguments: vaccine, group, type of
        // application and number are enough to find it.
        QVERIFY(ExisteRangoRiesgo("BCG", "0001", "D", 1));
        QVERIFY(!ExisteRangoRiesgo("BCG", "0001", "D", 2));
        QVERIFY(!ExisteRangoRiesgo("BCG", "0'01", "D", 1));
        // Checked once at the end, so it covers the hits and the misses together: none of them may
        // show a message.
        QVERIFY(m.vistos().isEmpty());
    }

    // A database that does not answer: every look-up reports under its own location
    // and answers "none".
    void falloBaseDatos_data() { VK_DATOS_MOTORES(); }
    void falloBaseDatos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        // Closed only after datos() has stored its rows. The values asked for below do exist, so
        // an empty or false answer comes from the failure and not from a missing row.
        gConexion.cerrar();
        MensajesGuionados m;
        QCOMPARE(TraerCodigo("tblVias", "strCodVia", {{"strNomVia", "INTRAMUSCULAR"}}), QString());
        verificarMensajes(m, true, QStringLiteral("ModActualizar_tblBasicas(TraerCodigo)"));
        // Without this the message of the previous look-up would still be counted, and the check
        // for exactly one would fail.
        m.limpiar();
        QCOMPARE(TraerNombre("tblVias", "strNomVia", {{"strCodVia", "01"}}), QString());
        verificarMensajes(m, true, QStringLiteral("ModActualizar_tblBasicas(TraerNombre)"));
        m.limpiar();
        QVERIFY(!ExisteDato("tblVias", {{"strCodVia", "01"}}));
        verificarMensajes(m, true, QStringLiteral("ModActualizar_tblBasicas(ExisteDato)"));
        m.limpiar();
        // Called without the ages argument; the failure has to be reported in the same way.
        QVERIFY(!ExisteEsquemaVac("BCG", "D", 1));
        verificarMensajes(m, true, QStringLiteral("ModActualizar_tblBasicas(ExisteEsquemaVac)"));
        m.limpiar();
        QVERIFY(!ExisteRangoRiesgo("BCG", "0001", "D", 1));
        verificarMensajes(m, true, QStringLiteral("ModActualizar_tblBasicas(ExisteRangoRiesgo)"));
    }
};

// Provides main() for this test program. The .moc include has to follow the class, whose Q_OBJECT
// code it brings in.
QTEST_MAIN(TstBusquedas)
#include "tst_busquedas.moc"
