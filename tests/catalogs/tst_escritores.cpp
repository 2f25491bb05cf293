// Per-table writers of the reference tables, on both engines.
#include "AvisosModulo.h"
#include "Esquema.h"
#include "FixturaCatalogos.h"
#include "Mensajes.h"
#include "MensajesCatalogos.h"
#include "MensajesGuionados.h"
#include "ModActuali_tblBasicas.h"

#include <QTest>
#include <functional>

using namespace vk;
using namespace vk::prueba;

Q_DECLARE_METATYPE(vk::ResultadoEscritura)

namespace {

// One writer seen from outside: what it needs first, how to call it with a value
// that lands in one column, how to read that column back, and which child row
// keeps its row in use.
struct CasoEscritor {
    // Creates the parent rows that the written row, or its child row, refers to. It needs an open
    // database and returns false if a row could not be created.
    std::function<bool()> preparar;
    // The key is fixed inside each lambda and only the option and the value vary, so every step of
    // a test works on the same row.
    std::function<ResultadoEscritura(int opcion, const QString& valor, AvisosModulo& avisos)> escribir;
    // largoLeido() cuts this text at its blanks, so it must keep the form "SELECT column FROM
    // table WHERE …" with a single column and single blanks.
    QString leer;  // SELECT of the written column of the row
    // Bound to the question marks of leer in order. It must name the same key that escribir uses,
    // or the test would read another row.
    QVariantList clave;
    // The first value is inserted and the second one is used for the duplicate insert and the
    // update. They must differ, since the test tells by the value which write took effect. Several
    // second values hold an apostrophe, which a writer has to store unchanged.
    QString valor1, valor2;
    // When usar is empty, the step that deletes a row in use is left out.
    QString usar, dejarDeUsar;  // statements that make a child row refer to the row, and remove it
    QString ubicacion;
    // When false, the writer answers EnUso in silence, with neither a message nor a notice, and
    // leaves the telling to its caller.
    bool reportaEnUso = true;
};

// One case for each writer that fits the common sequence, keyed by the name of the function. The
// initialisers follow the field order of CasoEscritor; where the last one is missing, reportaEnUso
// stays true. The cases are built anew on each call, so a caller that iterates has to keep its own
// copy.
QMap<QString, CasoEscritor> casosEscritores()
{
    QMap<QString, CasoEscritor> c;
    // The value is the vaccine's name. A dose in tblEsquemasVac keeps the vaccine in use, and
    // emptying that table frees it again.
    c["ActualizarVacuna"] = {
        [] { return true; },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarVacuna("BCG", v, 1, 0, 0, true, "OBS", true, 1.5, "D", 1, "D", 1, "", true, op, a);
        },
        "SELECT strNomVacuna FROM tblVacunas WHERE strCodVacuna = ?",
        {"BCG"},
        "BCG NIÑOS",
        "B'CG",
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) VALUES ('BCG', 'D', 1)",
        "DELETE FROM tblEsquemasVac",
        "ModActuali_tblBasicas(ActualizarVacuna)"};
    // The value is the unit of the interval, a single letter. The dose itself needs only the
    // vaccine; the age group is there for the child row in tblEsquemasTer, which refers to both.
    c["ActualizarEsquemaVac"] = {
        [] { return vacuna("BCG", "BCG") && grupoEdad("0001", "MENORES"); },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarEsquemaVac("BCG", 30, v, 0, "D", 11, "M", "D", 1, op, a);
        },
        "SELECT strMedida_Intervalo FROM tblEsquemasVac WHERE strCodVacuna = ? AND strCodTipoApli = ? AND "
        "intValorApli = ?",
        {"BCG", "D", 1},
        "D",
        "M",
        "INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, intValorApli) "
        "VALUES ('0001', 'BCG', 'D', 1)",
        "DELETE FROM tblEsquemasTer",
        "ModActuali_tblBasicas(ActualizarEsquemaVac)"};
    // The vaccine is needed only by the child row, which links it to the age group. This is one of
    // the two cases whose refusal is silent.
    c["ActualizarGrupoEdad"] = {
        [] { return vacuna("BCG", "BCG"); },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarGrupoEdad("0001", v, 0, 11, "A", "N", "M", "M", op, a);
        },
        "SELECT strNomGrupoEdad FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?",
        {"0001"},
        "MENORES",
        "D'MENORES",
        "INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad) VALUES ('BCG', '0001')",
        "DELETE FROM tblGruposEdadXVac",
        "ModActuali_tblBasicas(ActualizarGrupoEdad)",
        false};
    // The row has a key of two parts, country and administrator code, and the statement that frees
    // it touches only the child rows of this administrator.
    c["ActualizarEPS"] = {
        [] { return true; },
        [](int op, const QString& v, AvisosModulo& a) { return ActualizarEPS("057", "EPS001", v, op, a); },
        "SELECT strNomAdmin FROM tblEntidadesAdmin WHERE strCodPais = ? AND strCodAdmin = ?",
        {"057", "EPS001"},
        "SALUD TOTAL",
        "SALUD D'TODOS",
        "INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '1')",
        "DELETE FROM tblRegimenXEps WHERE strCodAdmin = 'EPS001'",
        "ModActuali_tblBasicas(ActualizarEPS)"};
    // The vaccinator's key includes the institution, which in turn needs the geography, so both
    // are created first. No child statement is given, so the in-use step does not run for this
    // writer.
    c["ActualizarVacunador"] = {
        [] { return geografia() && prestador("050010001", "HOSPITAL"); },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarVacunador("71000", v, "000", "0000", "050010001", op, a);
        },
        "SELECT strNomVacunador FROM tblVacunadores WHERE strCodPrestador = ? AND strCodVacunador = ?",
        {"050010001", "71000"},
        "ANA PEREZ",
        "ANA D'PEREZ",
        {},
        {},
        "ModActuali_tblBasicas(ActualizarVacunador)"};
    // Only the geography must exist beforehand. The child is a vaccinator inserted directly with
    // the few columns it needs, not through ActualizarVacunador.
    c["ActualizarIPS"] = {
        [] { return geografia(); },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarIPS("057", "05", "001", "050010009", v, "", "", "", "", "", true, false, "O", true, 20, "",
                                 "", "NI", "890", op, a);
        },
        "SELECT strNomPrestador FROM tblPrestador WHERE strCodPrestador = ?",
        {"050010009"},
        "HOSPITAL SUR",
        "HOSPITAL D'SUR",
        "INSERT INTO tblVacunadores (strCodPrestador, strCodVacunador, strNomVacunador) "
        "VALUES ('050010009', '1', 'X')",
        "DELETE FROM tblVacunadores",
        "ModActuali_tblBasicas(ActualizarIPS)"};
    c["ActualizarCantidadesMin"] = {
        [] { return geografia() && prestador("050010001", "HOSPITAL"); },
        [](int op, const QString& v, AvisosModulo& a) {
            // This writer takes numbers, so the text is converted on the way in. The test reads
            // the column back as text, which is why "10" and "20" are written without leading
            // zeros or decimals.
            return ActualizarCantidadesMin("050010001", "JER1", v.toLongLong(), 5, 100, 50, "J", op, a);
        },
        "SELECT lngCantMinima_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?",
        {"050010001", "JER1"},
        "10",
        "20",
        {},
        {},
        "ModActuali_tblBasicas(ActualizarCantidadesMin)"};
    // The key has four parts, and the value is the one-letter type of the range. There is no child
    // statement here either.
    c["ActualizarRangoCobXVac"] = {
        [] { return vacuna("BCG", "BCG") && grupoEdad("0001", "MENORES"); },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarRangoCobXVac("BCG", "0001", "D", 1, v, op, a);
        },
        "SELECT strTipo FROM tblRiesgos_Rangos WHERE strcodVacuna = ? AND strCodGrupoEdad = ? AND strCodTipoapli = ? "
        "AND intNumApli = ?",
        {"BCG", "0001", "D", 1},
        "R",
        "H",
        {},
        {},
        "ModActuali_tblBasicas(ActualizarRangoCobXVac)"};
    // Covers the region level, whose codes below the region stay empty. A region with departments
    // answers EnUso in silence, unlike the lower levels in geografiaHijos(), which answer Negada
    // and hand back a text.
    c["ActualizarTablasGeo"] = {
        [] { return true; },
        [](int op, const QString& v, AvisosModulo& a) {
            return ActualizarTablasGeo("tblRegiones", "strNomRegion", v, "057", "07", "", "", "", "", "", op, a);
        },
        "SELECT strNomRegion FROM tblRegiones WHERE strCodPais = ? AND strCodRegion = ?",
        {"057", "07"},
        "CARIBE",
        "CARIBE D'ORIENTE",
        "INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES ('057', '07', '08', 'X')",
        "DELETE FROM tblDeptos WHERE strCodRegion = '07'",
        "ModActuali_tblBasicas(ActualizarTablasGeo)",
        false};
    return c;
}

QVariant leer(const CasoEscritor& c)
{
    // A row that does not exist gives an invalid QVariant. The tests use this to tell a deleted or
    // never written row from one whose column is empty.
    return gConexion.escalar(c.leer, c.clave);
}

// The declared size of the text column a case reads back ("SELECT col FROM
// table WHERE …"), or 0 when it is no sized text.
int largoLeido(const CasoEscritor& c)
{
    // Words are counted from zero: in "SELECT strNomVacuna FROM tblVacunas WHERE …" word 1 is the
    // column and word 3 the table. value() gives an empty text past the end, so a short statement
    // finds no table instead of failing.
    const QStringList palabras = c.leer.split(QLatin1Char(' '));
    const Tabla* t = buscarTabla(palabras.value(3));
    const Columna* col = t ? t->columna(palabras.value(1)) : nullptr;
    // The size comes from the program's own schema, so the length test follows a change of the
    // schema by itself. An unknown table or column and a column of another type all give 0.
    return col && col->tipo == TipoColumna::Texto ? col->largo : 0;
}

// The one message of a step: a success handed back with its text (the writer
// itself showing nothing) and shown by the window as it was handed, or the
// writer's failure, which its error reporter shows at once.
void verificarUnMensaje(MensajesGuionados& m, AvisosModulo& a, const QString& exito, const QString& ubicacion)
{
    // An empty exito selects the failure branch; only then is ubicacion used. The check covers one
    // step, so it must be called before the next write.
    if (!exito.isEmpty()) {
        // The order matters here: the writer must have shown nothing before MostrarAvisos() runs,
        // otherwise the count of one message below could not tell who showed it.
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
        QCOMPARE(a.textos(), QStringList{exito});
        QVERIFY(!a.lista()[0].fallo);
        MostrarAvisos(a);
    } else {
        // A failure has already been shown by the error reporter. A notice handed back as well
        // would make the window show it twice.
        QVERIFY2(a.vacio(), qPrintable(a.textos().join(" | ")));
    }
    QCOMPARE(m.vistos().size(), 1);
    const MensajeVisto& v = m.vistos()[0];
    if (!exito.isEmpty()) {
        QCOMPARE(v.texto, exito);
        QCOMPARE(v.icono, Icono::Informacion);
        QCOMPARE(v.titulo, tituloPrograma());
    } else {
        // Only the start of the text is compared, up to the line break after the location. What
        // follows may differ between the two engines.
        QVERIFY2(v.texto.startsWith(QStringLiteral("Ha ocurrido un Error en ") + ubicacion + "\n"), qPrintable(v.texto));
        QCOMPARE(v.icono, Icono::Critico);
    }
    // Both records are emptied so that the next step is judged alone. A check that fails above
    // leaves only this function, not the test, and skips the emptying; later failures in the same
    // run may then be consequences of the first one.
    m.limpiar();
    a = AvisosModulo();
}

}  // namespace

// Most tests run on both engines and write through the public functions, then read the tables back
// with plain SQL. Two channels are watched throughout: AvisosModulo, which collects what a writer
// hands back, and MensajesGuionados, which records what was really shown.
class TstEscritores : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { reiniciarTodo(); }
    void cleanup() { gConexion.cerrar(); }

    void mostrarMensajeActualizacion_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("texto");
        QTest::newRow("insertar") << 1 << kExito;
        QTest::newRow("modificar") << 2 << kExito;
        QTest::newRow("eliminar") << 3 << kEliminado;
        // Four and zero lie just outside the valid options 1 to 3, on either side; neither shows
        // anything.
        QTest::newRow("otra opcion") << 4 << QString();
        QTest::newRow("cero") << 0 << QString();
    }
    void mostrarMensajeActualizacion()
    {
        QFETCH(int, opcion);
        QFETCH(QString, texto);
        MensajesGuionados m;
        // Unlike the writers, this function shows its message itself, so the text is looked for in
        // the recorded messages and not in a list of notices.
        MostrarMensajeActualizacion(opcion);
        if (texto.isEmpty()) {
            QVERIFY(m.vistos().isEmpty());
            return;
        }
        QCOMPARE(m.textos(), QStringList{texto});
        QCOMPARE(m.vistos()[0].icono, Icono::Informacion);
        QCOMPARE(m.vistos()[0].titulo, tituloPrograma());
    }

    // Insert, a second insert of the same key, update, a delete while the row is in
    // use, delete, and an update of the row that is gone.
    void escritores_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("escritor");
        // The keys of a QMap come sorted, so the rows keep the same order in every run, grouped by
        // engine.
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const QString& e : casosEscritores().keys())
                QTest::newRow(QByteArray(1, motor) + " " + e.toUtf8()) << motor << e;
    }
    void escritores()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, escritor);
        const CasoEscritor c = casosEscritores().value(escritor);
        // The parents can only be created once the engine is open, and must exist before the first
        // insert.
        QVERIFY(c.preparar());
        MensajesGuionados m;
        AvisosModulo a;

        QCOMPARE(c.escribir(kOpcionIngresar, c.valor1, a), ResultadoEscritura::Hecha);
        verificarUnMensaje(m, a, kExito, {});
        QCOMPARE(leer(c).toString(), c.valor1);

        // The key is the same but the value is another one, so the read that follows proves that
        // the refused insert did not overwrite the first value.
        QCOMPARE(c.escribir(kOpcionIngresar, c.valor2, a), ResultadoEscritura::Fallida);
        verificarUnMensaje(m, a, {}, c.ubicacion);
        QCOMPARE(leer(c).toString(), c.valor1);

        QCOMPARE(c.escribir(kOpcionModificar, c.valor2, a), ResultadoEscritura::Hecha);
        verificarUnMensaje(m, a, kExito, {});
        QCOMPARE(leer(c).toString(), c.valor2);

        if (!c.usar.isEmpty()) {
            // The child row is written with plain SQL, so this step depends on no other writer.
            QVERIFY(fijar(c.usar));
            QCOMPARE(c.escribir(kOpcionEliminar, c.valor2, a), ResultadoEscritura::EnUso);
            if (c.reportaEnUso) {
                verificarUnMensaje(m, a, {}, c.ubicacion);
            } else {
                QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
                QVERIFY2(a.vacio(), qPrintable(a.textos().join(" | ")));
            }
            // Does nothing after verificarUnMensaje(), which has already emptied the record.
            m.limpiar();
            QCOMPARE(leer(c).toString(), c.valor2);
            // The child has to go before the next step, which repeats the same delete and expects
            // it to succeed.
            QVERIFY(fijar(c.dejarDeUsar));
        }

        QCOMPARE(c.escribir(kOpcionEliminar, c.valor2, a), ResultadoEscritura::Hecha);
        verificarUnMensaje(m, a, kEliminado, {});
        // Invalid rather than empty: the row itself must be gone, not just its value.
        QVERIFY(!leer(c).isValid());

        // Nothing is reported as saved when nothing was.
        QCOMPARE(c.escribir(kOpcionModificar, c.valor1, a), ResultadoEscritura::Fallida);
        verificarUnMensaje(m, a, {}, c.ubicacion);
        QVERIFY(!leer(c).isValid());

        // Seven is no known option. The writer refuses it with Negada and says nothing on either
        // channel, which sets it apart from a write that was tried and failed.
        QCOMPARE(c.escribir(7, c.valor1, a), ResultadoEscritura::Negada);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(a.vacio());
    }

    // A value one character longer than its column is refused by the database on
    // both engines, counted in characters: the writer reports it under its
    // location and nothing is written, neither by an insert nor by an update. A
    // value that just fits (also in Ñ, two bytes each) is stored whole.
    void valorMasLargoQueSuColumna_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("escritor");
        QTest::addColumn<QChar>("letra");
        // Kept in a local because casosEscritores() returns a new map each time, and begin and end
        // must come from the same one.
        const QMap<QString, CasoEscritor> casos = casosEscritores();
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (auto it = casos.cbegin(); it != casos.cend(); ++it) {
                // Cases whose column is not a sized text get no row, since there is no length to
                // exceed.
                if (largoLeido(it.value()) <= 0)
                    continue;
                // 0xD1 is Ñ. A limit counted in UTF-8 bytes would let A pass and refuse Ñ at half
                // the length, so the second letter shows which way the length is counted.
                for (const QChar letra : {QChar(u'A'), QChar(0xD1)})
                    QTest::newRow(QByteArray(1, motor) + " " + it.key().toUtf8() + " " + QString(letra).toUtf8())
                        << motor << it.key() << letra;
            }
    }
    void valorMasLargoQueSuColumna()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, escritor);
        QFETCH(QChar, letra);
        const CasoEscritor c = casosEscritores().value(escritor);
        const int largo = largoLeido(c);
        // With a column of 50, cabe has 50 characters and sobra 51, one on each side of the limit.
        const QString cabe(largo, letra), sobra(largo + 1, letra);
        QVERIFY(c.preparar());
        MensajesGuionados m;
        AvisosModulo a;

        // The value that is too long goes first, while the row does not exist yet. The insert that
        // follows then proves that the failed one left nothing behind to collide with.
        QCOMPARE(c.escribir(kOpcionIngresar, sobra, a), ResultadoEscritura::Fallida);
        verificarUnMensaje(m, a, {}, c.ubicacion);
        QVERIFY(!leer(c).isValid());

        QCOMPARE(c.escribir(kOpcionIngresar, cabe, a), ResultadoEscritura::Hecha);
        verificarUnMensaje(m, a, kExito, {});
        QCOMPARE(leer(c).toString(), cabe);

        // The row now holds the longest value that fits. After the refused update it must still be
        // there whole, neither cut nor replaced.
        QCOMPARE(c.escribir(kOpcionModificar, sobra, a), ResultadoEscritura::Fallida);
        verificarUnMensaje(m, a, {}, c.ubicacion);
        QCOMPARE(leer(c).toString(), cabe);
    }

    // Every column but the age limits, and the factor as a real number.
    void vacunaCadaColumna_data() { VK_DATOS_MOTORES(); }
    void vacunaCadaColumna()
    {
        VK_ABRIR_MOTOR(bd);
        // The vaccine inserted below names JER1 as its supply, so that supply is created first.
        QVERIFY(fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('JER1', 'J', 'J')"));
        MensajesGuionados m;
        AvisosModulo a;
        QCOMPARE(ActualizarVacuna("VOP", "POLIO", 3, 2, 1, false, "ORAL'ES", true, 1.25, "A", 1, "R", 2, "JER1", true,
                                  kOpcionIngresar, a),
                 ResultadoEscritura::Hecha);
        // ActualizarVacuna() takes no age limits, so they are set directly between the two writes.
        // They must still be 2 and 60 after the update, which shows that it leaves columns it does
        // not know alone.
        QVERIFY(fijar("UPDATE tblVacunas SET intEdadMin = 2, intEdadMax = 60"));
        // Each argument differs from the insert except the key and the "R" of strTipoApli_hasta,
        // so a column that the update forgot would still show its old value in the checks below.
        QCOMPARE(ActualizarVacuna("VOP", "POLIO ORAL", 4, 1, 0, true, "", false, 0.5, "D", 2, "R", 1, "", false,
                                  kOpcionModificar, a),
                 ResultadoEscritura::Hecha);
        const auto f = gConexion.primeraFila("SELECT * FROM tblVacunas WHERE strCodVacuna = ?", {"VOP"});
        QVERIFY(f);
        QCOMPARE(f->texto(u"strNomVacuna"), QStringLiteral("POLIO ORAL"));
        QCOMPARE(f->entero(u"intCantidosis"), 4);
        QCOMPARE(f->entero(u"intCantiref"), 1);
        QCOMPARE(f->entero(u"intCantAdi"), 0);
        QCOMPARE(f->logico(u"logAplienbar"), true);
        QCOMPARE(f->texto(u"strObserva"), QString());
        QCOMPARE(f->logico(u"logKEV"), false);
        // The factor goes from 1.25 to 0.5. Both have a fraction, so a column or binding that cut
        // it to a whole number would fail here.
        QCOMPARE(f->real(u"intFactorPerdida"), 0.5);
        QCOMPARE(f->texto(u"strTipoApli_desde"), QStringLiteral("D"));
        QCOMPARE(f->entero(u"intNumApli_desde"), 2);
        QCOMPARE(f->texto(u"strTipoApli_hasta"), QStringLiteral("R"));
        QCOMPARE(f->entero(u"intNumApli_hasta"), 1);
        QCOMPARE(f->texto(u"strCodInsumo"), QString());
        QCOMPARE(f->logico(u"logPpal"), false);
        QCOMPARE(f->entero(u"intEdadMin"), 2);
        QCOMPARE(f->entero(u"intEdadMax"), 60);
        // The notices were not cleared between the calls, so the list holds one per write in
        // order, while nothing was shown on screen.
        QCOMPARE(a.textos(), (QStringList{kExito, kExito}));
        QCOMPARE(m.textos(), QStringList());
    }

    // An institution's empty contact data and dates are stored as one blank; the
    // minimum-stock update changes the minimums only.
    void ipsYCantidades_data() { VK_DATOS_MOTORES(); }
    void ipsYCantidades()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        MensajesGuionados m;
        AvisosModulo a;
        // The five contact texts and both dates are passed empty, which makes the seven columns
        // that the loop below expects to hold one blank each.
        QCOMPARE(ActualizarIPS("057", "05", "001", "050010009", "HOSPITAL", "", "", "", "", "", true, true, "P", true, 12,
                               "", "", "NI", "890", kOpcionIngresar, a),
                 ResultadoEscritura::Hecha);
        auto f = gConexion.primeraFila("SELECT * FROM tblPrestador WHERE strCodPrestador = ?", {"050010009"});
        QVERIFY(f);
        for (const char* c : {"strGerente", "strDireccion", "strTelefonos", "strFax", "strEmail",
                              "dtmFechaHabilitacion", "dtmFechaCierre"})
            QCOMPARE(f->texto(QString::fromLatin1(c)), QStringLiteral(" "));
        QCOMPARE(f->texto(u"strOfi_Pri"), QStringLiteral("P"));
        QCOMPARE(f->entero(u"intCitasDia"), 12);
        QCOMPARE(f->logico(u"logPredeterminada"), true);
        // The fax stays empty while the other contact texts are filled, so the row shows both
        // rules at once: a given text replaces the blank, and an empty one is stored as a blank by
        // an update too.
        QCOMPARE(ActualizarIPS("057", "05", "001", "050010009", "HOSPITAL", "GERENTE", "CALLE 1", "555", "", "a@b.co",
                               false, false, "O", false, 0, "2014/01/01", "", "NI", "891", kOpcionModificar, a),
                 ResultadoEscritura::Hecha);
        f = gConexion.primeraFila("SELECT * FROM tblPrestador WHERE strCodPrestador = ?", {"050010009"});
        QCOMPARE(f->texto(u"strGerente"), QStringLiteral("GERENTE"));
        QCOMPARE(f->texto(u"strFax"), QStringLiteral(" "));
        QCOMPARE(f->texto(u"dtmFechaHabilitacion"), QStringLiteral("2014/01/01"));
        QCOMPARE(f->logico(u"logActiva"), false);
        QCOMPARE(f->texto(u"strNumId"), QStringLiteral("891"));

        QCOMPARE(ActualizarCantidadesMin("050010009", "JER1", 10, 5, 100, 50, "J", kOpcionIngresar, a),
                 ResultadoEscritura::Hecha);
        // Both current quantities and the type are passed with new values on purpose. Afterwards
        // the minimums are 30 and 15, but the quantities are still 100 and 50 and the type is
        // still "J", so an edit of the minimums cannot wipe the stock.
        QCOMPARE(ActualizarCantidadesMin("050010009", "JER1", 30, 15, 0, 0, "B", kOpcionModificar, a),
                 ResultadoEscritura::Hecha);
        // The institution alone is enough to find the row, since this test writes a single supply
        // for it.
        f = gConexion.primeraFila("SELECT * FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ?", {"050010009"});
        QVERIFY(f);
        QCOMPARE(f->entero(u"lngCantMinima_Ofi"), 30);
        QCOMPARE(f->entero(u"lngCantMinima_Pri"), 15);
        QCOMPARE(f->entero(u"lngCantiActual_Ofi"), 100);
        QCOMPARE(f->entero(u"lngCantiActual_Pri"), 50);
        QCOMPARE(f->texto(u"strTipoInsumo"), QStringLiteral("J"));
        QCOMPARE(a.textos(), (QStringList{kExito, kExito, kExito, kExito}));
        QCOMPARE(m.textos(), QStringList());
    }

    // Flags of an age group of a vaccine: the pair goes once neither flag is left.
    void grupoEdadxVac_data()
    {
        QTest::addColumn<char>("motor");
        // The first character is the option, the second the summary flag and the third the other
        // one. "3R-" therefore means: option 3, with R named and O not.
        QTest::addColumn<QStringList>("pasos");  // "<option><R|-><O|->"
        QTest::addColumn<QString>("final");      // "RO" flags left, "" none, "-" no row
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " insertar ambas") << motor << QStringList{"1RO"} << "RO";
            QTest::newRow(m + " quitar resumen deja historia") << motor << QStringList{"1RO", "3R-"} << "O";
            // Deleting removes only the named flag. "1RO" sets both, "3R-" leaves O, and "3-O"
            // takes the last one, so the row goes too.
            QTest::newRow(m + " quitar las dos en dos pasos") << motor << QStringList{"1RO", "3R-", "3-O"} << "-";
            QTest::newRow(m + " quitar la unica") << motor << QStringList{"1R-", "3R-"} << "-";
            // Removing a flag that is not set counts as done and leaves the other one as it was.
            QTest::newRow(m + " quitar la que no tiene") << motor << QStringList{"1R-", "3-O"} << "R";
            // Option 2 replaces both flags with the ones given, so "2-O" after "1R-" clears R and
            // sets O. An insert followed by a partial delete would not give this in one step.
            QTest::newRow(m + " cambiar las dos") << motor << QStringList{"1R-", "2-O"} << "O";
        }
    }
    void grupoEdadxVac()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QStringList, pasos);
        QFETCH(QString, final);
        QVERIFY(vacuna("BCG", "BCG") && grupoEdad("0001", "MENORES"));
        MensajesGuionados m;
        AvisosModulo a;
        // For "3R-" the call gets true, false and 3. Each step must succeed, even one that changes
        // nothing.
        for (const QString& p : pasos)
            QCOMPARE(ActualizarGrupoEdadxVac("BCG", "0001", p[1] == 'R', p[2] == 'O', p.left(1).toInt(), a),
                     ResultadoEscritura::Hecha);
        const auto f = gConexion.primeraFila(
            "SELECT logResumen, logOtrosProp FROM tblGruposEdadXVac WHERE strCodVacuna = ? AND strCodGrupoEdad = ?",
            {"BCG", "0001"});
        // A dash asks for no row at all, which is different from a row with both flags off.
        if (final == "-") {
            QVERIFY(!f);
        } else {
            QVERIFY(f);
            QCOMPARE(f->logico(u"logResumen"), final.contains('R'));
            QCOMPARE(f->logico(u"logOtrosProp"), final.contains('O'));
        }
        // Each step hands back exactly one notice, whether it removed the row or only a flag.
        QCOMPARE(a.lista().size(), pasos.size());
        QCOMPARE(m.textos(), QStringList());
    }

    // The two definitions of a completed schedule share one row.
    void esquemaTer_data()
    {
        QTest::addColumn<char>("motor");
        // The letter chooses the definition, history or summary, and the digit the option. There
        // is no step with 2, which this writer refuses.
        QTest::addColumn<QStringList>("pasos");  // "<H|R><1|3>"
        QTest::addColumn<QString>("final");      // "HR" flags set, "-" no row
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " historia") << motor << QStringList{"H1"} << "H";
            QTest::newRow(m + " resumen") << motor << QStringList{"R1"} << "R";
            // The second insert meets an existing row with the same key. It must set its own flag
            // on that row instead of failing as a duplicate, as the writers in escritores() do.
            QTest::newRow(m + " las dos") << motor << QStringList{"H1", "R1"} << "HR";
            // H1 and R1 give both flags; H3 then clears only the history flag, so the row stays
            // for the summary.
            QTest::newRow(m + " quitar historia deja resumen") << motor << QStringList{"H1", "R1", "H3"} << "R";
            QTest::newRow(m + " quitar las dos") << motor << QStringList{"H1", "R1", "H3", "R3"} << "-";
            QTest::newRow(m + " quitar la unica") << motor << QStringList{"R1", "R3"} << "-";
            QTest::newRow(m + " quitar la que no tiene") << motor << QStringList{"H1", "R3"} << "H";
        }
    }
    void esquemaTer()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QStringList, pasos);
        QFETCH(QString, final);
        QVERIFY(vacuna("BCG", "BCG") && grupoEdad("0001", "MENORES"));
        // A completed schedule refers to a dose of the vaccine, so that dose must exist besides
        // the vaccine and the age group.
        QVERIFY(fijar("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) VALUES (?, ?, ?)",
                      {"BCG", "D", 1}));
        MensajesGuionados m;
        AvisosModulo a;
        for (const QString& p : pasos)
            QCOMPARE(ActualizarEsquemaTer(p.left(1), "0001", "BCG", "D", 1, p.mid(1).toInt(), a),
                     ResultadoEscritura::Hecha);
        // No condition is needed, because all steps work on the same key and the table can hold
        // one row at most.
        const auto f = gConexion.primeraFila("SELECT logHistoria, logResumen FROM tblEsquemasTer");
        if (final == "-") {
            QVERIFY(!f);
        } else {
            QVERIFY(f);
            QCOMPARE(f->logico(u"logHistoria"), final.contains('H'));
            QCOMPARE(f->logico(u"logResumen"), final.contains('R'));
        }
        // An unknown definition and option 2 are both refused without a notice, so the count below
        // still equals the number of steps.
        QCOMPARE(ActualizarEsquemaTer("X", "0001", "BCG", "D", 1, 1, a), ResultadoEscritura::Negada);
        QCOMPARE(ActualizarEsquemaTer("H", "0001", "BCG", "D", 1, 2, a), ResultadoEscritura::Negada);
        QCOMPARE(a.lista().size(), pasos.size());
        QCOMPARE(m.textos(), QStringList());
    }

    // A contraindication is recorded and removed; option 2 has nothing to change.
    void contrainXUsr_data() { VK_DATOS_MOTORES(); }
    void contrainXUsr()
    {
        VK_ABRIR_MOTOR(bd);
        // The patient and the event are created first because the contraindication refers to both.
        // The apostrophe in the document number is part of the key, so it passes through every
        // statement of this writer, the delete included.
        QVERIFY(fijar("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId) VALUES (?, ?)", {"1017'2", "CC"}));
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES (?, ?)", {"E01", "FIEBRE"}));
        MensajesGuionados m;
        AvisosModulo a;
        QCOMPARE(ActualizarContrainXUsr("1017'2", "CC", "E01", kOpcionIngresar, a), ResultadoEscritura::Hecha);
        // The caller gives no type; the writer itself records the row with 'C'.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblContrainPreca WHERE strCodTipoContraI = 'C'"), 1);
        QCOMPARE(ActualizarContrainXUsr("1017'2", "CC", "E01", kOpcionIngresar, a), ResultadoEscritura::Fallida);
        // The update answers Hecha but adds no notice, so after three calls the list still holds
        // only the one of the first insert.
        QCOMPARE(ActualizarContrainXUsr("1017'2", "CC", "E01", kOpcionModificar, a), ResultadoEscritura::Hecha);
        QCOMPARE(a.textos(), QStringList{kExito});
        // The single message shown is that of the duplicate insert.
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.vistos()[0].texto.startsWith("Ha ocurrido un Error en ModActuali_tblBasicas(ActualizarContrainXUsr)"));
        QCOMPARE(ActualizarContrainXUsr("1017'2", "CC", "E01", kOpcionEliminar, a), ResultadoEscritura::Hecha);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblContrainPreca"), 0);
        QCOMPARE(a.textos().last(), kEliminado);
    }

    // A geography item with children is not deleted; without them it goes with its
    // map point.
    void geografiaHijos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("mensaje");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray m(1, motor);
            QTest::newRow(m + " departamento")
                << motor << "tblDeptos" << "No es posible eliminar este departamento porque tiene subregiones relacionadas.";
            QTest::newRow(m + " subregion")
                << motor << "tblSubReg" << "No es posible eliminar esta subregion porque tiene municipios relacionados.";
            QTest::newRow(m + " municipio")
                << motor << "tblMpios" << "No es posible eliminar este municipio porque tiene localidades relacionadas.";
            QTest::newRow(m + " localidad")
                << motor << "tblLocalidades" << "No es posible eliminar esta localidad porque tiene areas relacionadas.";
        }
    }
    void geografiaHijos()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        QFETCH(QString, mensaje);
        QVERIFY(geografia());
        MensajesGuionados m;
        AvisosModulo a;
        // geografia() creates one item at each level down to the locality. This area adds the
        // missing child, so that every level tested here has something below it.
        QCOMPARE(ActualizarTablasGeo("tblAreas", "strNomArea", "EL PRADO", "057", "01", "05", "01", "001", "0001",
                                     "000001", kOpcionIngresar, a),
                 ResultadoEscritura::Hecha);
        // Each list holds the name column, then the codes of the levels above, and last the item's
        // own code; levels that do not apply stay empty. For tblMpios that is country 057, region
        // 01, department 05 and subregion 01, with 001 as its own code in the last place.
        const QMap<QString, QStringList> argumentos{
            {"tblDeptos", {"strNomDepto", "057", "01", "", "", "", "", "05"}},
            {"tblSubReg", {"strNomSubReg", "057", "01", "05", "", "", "", "01"}},
            {"tblMpios", {"strNomMpio", "057", "01", "05", "01", "", "", "001"}},
            {"tblLocalidades", {"strNomLocali", "057", "01", "05", "01", "001", "B", "0001"}}};
        const QStringList g = argumentos.value(tabla);
        // A separate list, because the first one already holds the notice of the area that was
        // inserted.
        AvisosModulo rechazo;
        QCOMPARE(ActualizarTablasGeo(tabla, g[0], "X", g[1], g[2], g[3], g[4], g[5], g[6], g[7], kOpcionEliminar,
                                     rechazo),
                 ResultadoEscritura::Negada);
        // The refusal is handed back, and shown by the window in its box.
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(rechazo.textos(), QStringList{mensaje});
        MostrarAvisos(rechazo);
        QCOMPARE(m.textos(), QStringList{mensaje});
        // A refusal is shown with the critical icon, although it is handed back like a success
        // notice and not shown by the error reporter.
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QCOMPARE(m.vistos()[0].titulo, tituloPrograma());
        // One item per level was created, so a count of 1 means that the refused delete removed
        // nothing.
        QCOMPARE(contar("SELECT COUNT(*) FROM " + tabla), 1);
    }

    // The levels below the region: insert, rename, delete with the map point.
    void geografiaNiveles_data() { VK_DATOS_MOTORES(); }
    void geografiaNiveles()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        MensajesGuionados m;
        AvisosModulo a;
        // The place before the own code has two meanings: for a locality it is the type, here "V",
        // and for an area it is the code of its locality.
        QCOMPARE(ActualizarTablasGeo("tblLocalidades", "strNomLocali", "LA LOMA", "057", "01", "05", "01", "001", "V",
                                     "0002", kOpcionIngresar, a),
                 ResultadoEscritura::Hecha);
        // The type changes from "V" to "B" and the row is still found, so the type is a value to
        // write and not part of the key that is searched.
        QCOMPARE(ActualizarTablasGeo("tblLocalidades", "strNomLocali", "LA LOMA'S", "057", "01", "05", "01", "001",
                                     "B", "0002", kOpcionModificar, a),
                 ResultadoEscritura::Hecha);
        auto f = gConexion.primeraFila("SELECT * FROM tblLocalidades WHERE strCodLocali = ?", {"0002"});
        QVERIFY(f);
        QCOMPARE(f->texto(u"strNomLocali"), QStringLiteral("LA LOMA'S"));
        QCOMPARE(f->texto(u"strCodTipoLocal"), QStringLiteral("B"));
        QCOMPARE(ActualizarTablasGeo("tblAreas", "strNomArea", "EL PRADO", "057", "01", "05", "01", "001", "0002",
                                     "000001", kOpcionIngresar, a),
                 ResultadoEscritura::Hecha);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblAreas WHERE strCodLocali = '0002' AND strCodArea = '000001'"), 1);
        // The two map points are written directly, one for the area and one for the locality, so
        // that each delete below has a point to take with it.
        QVERIFY(fijar("INSERT INTO tblcaractarea (strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, "
                      "strcodlocali, strCodArea, strcoordX) VALUES ('057', '01', '05', '01', '001', '0002', '000001', '10')"));
        QVERIFY(fijar("INSERT INTO tblcaractlocali (strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, "
                      "strcodlocali, strcoordX) VALUES ('057', '01', '05', '01', '001', '0002', '10')"));
        // The area goes before its locality, because a locality that still has areas is refused. A
        // delete needs only the codes, so the name is left empty.
        QCOMPARE(ActualizarTablasGeo("tblAreas", "strNomArea", "", "057", "01", "05", "01", "001", "0002", "000001",
                                     kOpcionEliminar, a),
                 ResultadoEscritura::Hecha);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractarea"), 0);
        QCOMPARE(ActualizarTablasGeo("tblLocalidades", "strNomLocali", "", "057", "01", "05", "01", "001", "", "0002",
                                     kOpcionEliminar, a),
                 ResultadoEscritura::Hecha);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLocalidades WHERE strCodLocali = '0002'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblcaractlocali"), 0);
        // Five writes, five notices in the order of the calls: insert, rename, insert and two
        // deletes.
        QCOMPARE(a.textos(), (QStringList{kExito, kExito, kExito, kEliminado, kEliminado}));
        QCOMPARE(m.textos(), QStringList());

        // Only the six geography tables are written here.
        QCOMPARE(ActualizarTablasGeo("tblVias", "strNomVia", "X", "057", "", "", "", "", "", "01", kOpcionIngresar, a),
                 ResultadoEscritura::Fallida);
        // Nothing had been shown before this call, so the first message is its own. An unknown
        // table is reported as a failure at once instead of being handed back.
        QVERIFY(m.vistos()[0].texto.startsWith("Ha ocurrido un Error en ModActuali_tblBasicas(ActualizarTablasGeo)"));
    }

    // A child test that cannot run refuses the delete.
    void geografiaSinVerificar_data() { VK_DATOS_MOTORES(); }
    void geografiaSinVerificar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(geografia());
        // The map points hold the keys of the areas, so their table is dropped before the one they
        // refer to.
        QVERIFY(fijar("DROP TABLE tblcaractarea"));
        QVERIFY(fijar("DROP TABLE tblAreas"));
        MensajesGuionados m;
        AvisosModulo a;
        // With tblAreas gone, the search for children ends in an error and not in a count of zero.
        // The answer must be Negada, since treating the error as "no children" would delete an
        // item that might have some.
        QCOMPARE(ActualizarTablasGeo("tblLocalidades", "strNomLocali", "", "057", "01", "05", "01", "001", "", "0001",
                                     kOpcionEliminar, a),
                 ResultadoEscritura::Negada);
        // Here the error reporter has already shown the cause, so no notice is handed back. This
        // differs from geografiaHijos(), where the refusal comes as a notice and nothing is shown.
        QVERIFY(a.vacio());
        QCOMPARE(m.vistos().size(), 1);
        // The location named is that of the child check and not of ActualizarTablasGeo, which
        // tells this refusal apart from a delete that failed.
        QVERIFY2(m.vistos()[0].texto.startsWith(
                     "Ha ocurrido un Error en ModActuali_tblBasicas(VerificarRegistrosRelacionados)"),
                 qPrintable(m.vistos()[0].texto));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLocalidades"), 1);
    }
};

QTEST_MAIN(TstEscritores)
#include "tst_escritores.moc"
