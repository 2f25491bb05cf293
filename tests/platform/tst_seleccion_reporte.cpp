// The selection of a report: built from structured pieces, it writes exactly the
// formula texts the report settings hand over, and turns into SQL with every value
// bound apart from the text.
#include "reportes/SeleccionReporte.h"

#include <QTest>

using namespace vk::reportes;

// Exercises the report filter from three sides: the formula text it writes, the SQL it turns into,
// and the pieces it refuses. Small helpers build Expresion trees, which a Seleccion joins clause
// by clause; formula() gives the text, while expresion() passes the same tree to sqlDe with a
// context that knows the column kinds. sqlDe returns SQL with placeholders, fills a list with the
// values in placeholder order, and signals failure by an empty text plus an error message. Both
// types are declared as metatypes so that they can travel through the test data columns. The tests
// share no state: each builds its own selection, value list and context.
Q_DECLARE_METATYPE(vk::reportes::Seleccion)
Q_DECLARE_METATYPE(vk::reportes::Expresion)

namespace {

// Decodes both names as UTF-8 because some columns have letters outside ASCII, such as strañotemp.
// It leaves out campo's optional third argument, the blank kept inside the braces.
Expresion c(const char* tabla, const char* columna)
{
    return campo(QString::fromUtf8(tabla), QString::fromUtf8(columna));
}

// Clauses of the service-records report, appended as its settings do.
Seleccion registrosVacunacion()
{
    // Turns day/month/year text into year/month/day by taking 4 characters from position 7, 2 from
    // position 4 and 2 from position 1, so "31/03/2014" becomes "2014/03/31". Only in that order
    // does comparing texts also compare dates.
    const Expresion fecha = fechaDMAComoAMD(c("tblRips_Procedim", "strFechaProc"));
    Seleccion s;
    s.agregar(igual(c("tblRips_Procedim", "strCodPrestador"), texto("050010000001")));
    // The last argument is the operator as the formula spells it: " =" gives ={'C'} without the
    // braces, that is ='C' with no blank after the sign, while the default gives = with a blank on
    // both sides. The SQL ignores this spelling.
    s.agregar(igual(c("tblRips_Procedim", "strCodTipoUsr"), texto("C"), " ="));
    // The one fecha expression stands on both sides of the range, so its positions, lengths and
    // separators are bound twice in the SQL: eight values before each limit.
    s.agregar(parentesis(y(mayorIgual(fecha, texto("2014/03/01")), menorIgual(fecha, texto("2014/03/31")))));
    s.agregar(parentesis(y(mayorIgual(c("tblRips_Procedim", "intValorEdad"), numero(QStringLiteral("1"))),
                           igual(c("tblRips_Procedim", "strUnidadMediEdad"), texto("1")))));
    s.agregar(igual(c("tblRips_Usuarios", "strSexo"), texto("F"), " ="));
    // The spelling "true" and the trailing blank exist only for the formula, which therefore has
    // two blanks before the next AND. In the desktop SQL this clause binds no value at all.
    s.agregar(igual(c("tblRips_Procedim", "logEmbarazada"), logico(true, "true")).conBlancos({}, " "));
    s.agregar(igual(c("tblRips_Procedim", "TipoAplic"), texto("R")));
    s.agregar(igual(c("tblRips_Procedim", "NumAplic"), numero(QStringLiteral("2")), " ="));
    // A bare number against a column the resolver calls text: the formula writes 3 without quotes,
    // but the SQL must bind the string "3".
    s.agregar(igual(c("tblRips_Procedim", "strCodEtnia"), numero(qint64(3)), " ="));
    s.agregar(igual(c("tblRips_Procedim", "strNomVacunador"), texto("MARIA D'ANGELO"), " ="));
    return s;
}

// A resolver over a few columns of known kinds, as the database layer gives them.
ContextoSql contexto(bool servidor)
{
    ContextoSql ctx;
    // Chooses the SQL dialect: it decides how logical columns are compared and whether ordered
    // text comparisons carry a collation.
    ctx.servidor = servidor;
    // Returns false for an unknown column and leaves both outputs untouched; ref and tipo are set
    // only together with true. The table takes no part in the lookup, which lets the shorter tests
    // use "t" as the table.
    ctx.resolver = [](const QString& tabla, const QString& columna, QString* ref, TipoDato* tipo) {
        // Keys must be lower case, because the lookup lowers the column name first. The reference
        // handed back keeps the caller's own capitals.
        static const QHash<QString, TipoDato> tipos = {
            {"strcodprestador", TipoDato::Texto}, {"strcodtipousr", TipoDato::Texto},
            {"strfechaproc", TipoDato::Texto},    {"intvaloredad", TipoDato::Numero},
            {"strunidadmediedad", TipoDato::Texto}, {"strsexo", TipoDato::Texto},
            {"logembarazada", TipoDato::Logico},  {"tipoaplic", TipoDato::Texto},
            {"numaplic", TipoDato::Numero},       {"strcodetnia", TipoDato::Texto},
            {"strnomvacunador", TipoDato::Texto},
        };
        if (!tipos.contains(columna.toLower()))
            return false;
        *ref = tabla + QLatin1Char('.') + columna;
        *tipo = tipos.value(columna.toLower());
        return true;
    };
    return ctx;
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to supply the
// rows of the test with the same name.
class TestSeleccionReporte : public QObject {
    Q_OBJECT
private slots:
    void formulaDeLosAjustes_data();
    void formulaDeLosAjustes();
    void registrosVacunacionASql();
    void logicoSegunMotor();
    void ordenDeTextosEnServidor();
    void piezasNoValidas_data();
    void piezasNoValidas();
    void campoQueElReporteNoLee();
    void anidadoConservaSuSentido();
    void textoVacioNoEsNulo();
};

// Blanks, capitals and operator spelling are all part of the expected text here. The connector is
// written between clauses, so the one belonging to the first clause does not appear; without an
// explicit connector it is " AND ".
void TestSeleccionReporte::formulaDeLosAjustes_data()
{
    QTest::addColumn<Seleccion>("seleccion");
    QTest::addColumn<QString>("formula");

    QTest::newRow("registros de vacunación")
        << registrosVacunacion()
        << QStringLiteral(
               "{tblRips_Procedim.strCodPrestador} = '050010000001'"
               " AND {tblRips_Procedim.strCodTipoUsr} ='C'"
               " AND (Mid({tblRips_Procedim.strFechaProc},7 ,4) & '/' & Mid({tblRips_Procedim.strFechaProc},4 ,2) & '/' & "
               "Mid({tblRips_Procedim.strFechaProc},1,2) >= '2014/03/01'"
               " AND Mid({tblRips_Procedim.strFechaProc},7 ,4) & '/' & Mid({tblRips_Procedim.strFechaProc},4 ,2) & '/' & "
               "Mid({tblRips_Procedim.strFechaProc},1,2) <= '2014/03/31')"
               " AND ({tblRips_Procedim.intValorEdad} >= 1 AND {tblRips_Procedim.strUnidadMediEdad} = '1')"
               " AND {tblRips_Usuarios.strSexo} ='F'"
               " AND {tblRips_Procedim.logEmbarazada} = true "
               " AND {tblRips_Procedim.TipoAplic} = 'R'"
               " AND {tblRips_Procedim.NumAplic} =2"
               " AND {tblRips_Procedim.strCodEtnia} =3"
               " AND {tblRips_Procedim.strNomVacunador} ='MARIA D'ANGELO'");

    {
        Seleccion s;
        s.agregar(igual(c("tblUsuarios", "strCodPais"), texto("057")).conBlancos(" "));
        s.agregar(igual(c("tblUsuarios", "strCodRegion"), texto("01")));
        s.agregar(parentesis(o(igual(c("tblUsuarios", "strUnidadMediEdad"), texto("2")),
                               igual(c("tblUsuarios", "strUnidadMediEdad"), texto("3")))));
        s.agregar(igual(c("tblUsuarios", "logUsrActivo"), logico(true), " ="));
        // The text "05" goes through an integer, so the formula ends in 5 without the leading
        // zero.
        s.agregar(igual(c("tblUsuarios", "intMesesEmb"), numero(qint64(QStringLiteral("05").toInt()))));
        QTest::newRow("personas de meses o días")
            << s
            << QStringLiteral(" {tblUsuarios.strCodPais} = '057' AND {tblUsuarios.strCodRegion} = '01'"
                              " AND ({tblUsuarios.strUnidadMediEdad} = '2' OR {tblUsuarios.strUnidadMediEdad} = '3')"
                              " AND {tblUsuarios.logUsrActivo} =TRUE AND {tblUsuarios.intMesesEmb} = 5");
    }
    {
        Seleccion s;
        s.agregar(igual(c("tblUsuarios", "strCodPais"), texto("057")).conBlancos(" "));
        // The function name is written as given, and this form puts no blanks between its
        // arguments: MID(...,1,7), unlike the "7 ,4" of the rearranged dates above.
        s.agregar(igual(mid(c("tblUsuarios", "dtmFecNac"), 1, 7, "MID"), texto("2013/05")));
        QTest::newRow("nacidos en un mes")
            << s << QStringLiteral(" {tblUsuarios.strCodPais} = '057' AND MID({tblUsuarios.dtmFecNac},1,7) = '2013/05'");
    }
    {
        Seleccion s;
        // Here fijar supplies the opening clause and agregar continues from it. The third argument
        // of campo is the blank before the closing brace, separate from the blank that conBlancos
        // puts before the whole clause.
        s.fijar(igual(campo("tmp_ResumenVac_Final", "strCodmpio_Usrs", " "), texto("001")).conBlancos(" "));
        s.agregar(igual(campo("tmp_ResumenVac_Final", "strCodtipoUsr", " "), texto("C")));
        QTest::newRow("blanco dentro de las llaves")
            << s
            << QStringLiteral(" {tmp_ResumenVac_Final.strCodmpio_Usrs } = '001' AND {tmp_ResumenVac_Final.strCodtipoUsr } = 'C'");
    }
    {
        Seleccion s;
        s.agregar(igual(c("tblmeditempint", "strcodequipo"), texto("E1"), " ="));
        s.agregar(igual(c("tblmeditempint", "strañotemp"), texto("2014"), " ="));
        // The negation is written as NOT in front of ISNULL(...), with no parentheses of its own.
        s.agregar(no(esNulo(c("tblmeditempint", "strhoratemp"))));
        s.agregar(no(esNulo(c("tblmeditempint", "strminutemp"))));
        QTest::newRow("lecturas con hora")
            << s
            << QStringLiteral("{tblmeditempint.strcodequipo} ='E1' AND {tblmeditempint.strañotemp} ='2014'"
                              " AND NOT ISNULL({tblmeditempint.strhoratemp}) AND NOT ISNULL({tblmeditempint.strminutemp})");
    }
    {
        Seleccion s;
        s.agregar(igual(c("tblHistoria_Vac", "strCodBiol"), texto("B1"), " ="));
        // An explicit connector is kept letter for letter, capitals and blanks included, and must
        // still pass valida, which the test calls before comparing.
        s.agregar(igual(c("tblHistoria_Vac", "strCodprestador"), texto("050010000001"), " ="), " And ");
        s.agregar(igual(c("tblHistoria_Vac", "strCodLote"), texto("L-1"), " ="), "  And ");
        QTest::newRow("And y blancos propios")
            << s
            << QStringLiteral("{tblHistoria_Vac.strCodBiol} ='B1' And {tblHistoria_Vac.strCodprestador} ='050010000001'"
                              "  And {tblHistoria_Vac.strCodLote} ='L-1'");
    }
    {
        Seleccion s;
        s.agregar(igual(c("tblCitas", "strCodPais"), texto("057")).conBlancos(" "));
        // An empty text has to appear as two quotes; leaving it out would make the clause
        // incomplete.
        s.agregar(igual(c("tblCitas", "dtmFechaCumplida"), texto("")));
        s.agregar(menor(c("tblCitas", "dtmFechaCita"), texto("2014/03/06"), " <"));
        s.agregar(distinto(c("tblCitas", "dtmFechaCumplida"), texto("")));
        QTest::newRow("citas incumplidas")
            << s
            << QStringLiteral(" {tblCitas.strCodPais} = '057' AND {tblCitas.dtmFechaCumplida} = ''"
                              " AND {tblCitas.dtmFechaCita} <'2014/03/06' AND {tblCitas.dtmFechaCumplida} <> ''");
    }
    {
        Seleccion s;
        s.agregar(igual(c("tblEsquemasTer", "logResumen"), logico(true)));
        s.agregar(igual(c("tblEsquemasTer", "strCodGrupoEdad"), texto("0001"), " ="), " AND  ");
        QTest::newRow("dos blancos tras AND")
            << s << QStringLiteral("{tblEsquemasTer.logResumen} = TRUE AND  {tblEsquemasTer.strCodGrupoEdad} ='0001'");
    }
    {
        Seleccion s;
        s.agregar(mayor(c("tblKardeencabeinst", "lngCantiActual"), numero(qint64(0))));
        s.agregar(mayor(c("tblKardMoviInst", "strFechamov"), texto("2014/01/01"), " >"));
        s.agregar(menorIgual(c("tblKardMoviInst", "strFechamov"), texto("2014/12/31"), " <="));
        QTest::newRow("mayor y menor o igual")
            << s
            << QStringLiteral("{tblKardeencabeinst.lngCantiActual} > 0 AND {tblKardMoviInst.strFechamov} >'2014/01/01'"
                              " AND {tblKardMoviInst.strFechamov} <='2014/12/31'");
    }
    // A selection with no clauses is valid and writes nothing. QCOMPARE takes a null and an empty
    // QString as equal, so either one satisfies the row.
    QTest::newRow("vacía") << Seleccion() << QString();
}

// Validity is checked before the text, so a refused piece fails with its own message instead of a
// puzzling difference between two long formulas.
void TestSeleccionReporte::formulaDeLosAjustes()
{
    QFETCH(Seleccion, seleccion);
    QFETCH(QString, formula);
    QString error;
    QVERIFY2(seleccion.valida(&error), qPrintable(error));
    QCOMPARE(seleccion.formula(), formula);
}

// Takes the full service-records selection through the desktop dialect and checks the text and its
// values separately.
void TestSeleccionReporte::registrosVacunacionASql()
{
    QVariantList valores;
    QString error;
    const QString sql = sqlDe(registrosVacunacion().expresion(), contexto(false), valores, &error);
    QVERIFY2(!sql.isEmpty(), qPrintable(error));
    // No value is ever pasted into the text.
    QVERIFY(!sql.contains(QLatin1String("ANGELO")));
    QVERIFY(!sql.contains(QLatin1String("2014")));
    // The SQL has no quote marks, not even around the "/" separators, which are bound like the
    // other texts. The apostrophe in the name stays in its value.
    QVERIFY(!sql.contains(QLatin1Char('\'')));
    // Placeholders are matched by position, so a count that differs would shift the values after
    // the gap. This selection gives 27 of each.
    QCOMPARE(sql.count(QLatin1Char('?')), valores.size());
    // Grouping comes from the tree, with parentheses around each comparison, so the result does
    // not lean on operator precedence. Joining with & becomes ||, and Mid becomes substr over a
    // cast to text.
    QCOMPARE(sql,
             QStringLiteral(
                 "((tblRips_Procedim.strCodPrestador = ?) AND (tblRips_Procedim.strCodTipoUsr = ?)"
                 " AND ((((substr(CAST(tblRips_Procedim.strFechaProc AS TEXT), ?, ?) || ? || "
                 "substr(CAST(tblRips_Procedim.strFechaProc AS TEXT), ?, ?) || ? || "
                 "substr(CAST(tblRips_Procedim.strFechaProc AS TEXT), ?, ?)) >= ?)"
                 " AND ((substr(CAST(tblRips_Procedim.strFechaProc AS TEXT), ?, ?) || ? || "
                 "substr(CAST(tblRips_Procedim.strFechaProc AS TEXT), ?, ?) || ? || "
                 "substr(CAST(tblRips_Procedim.strFechaProc AS TEXT), ?, ?)) <= ?)))"
                 " AND (((tblRips_Procedim.intValorEdad >= ?) AND (tblRips_Procedim.strUnidadMediEdad = ?)))"
                 " AND (tblRips_Usuarios.strSexo = ?) AND (tblRips_Procedim.logEmbarazada <> 0)"
                 " AND (tblRips_Procedim.TipoAplic = ?) AND (tblRips_Procedim.NumAplic = ?)"
                 " AND (tblRips_Procedim.strCodEtnia = ?) AND (tblRips_Procedim.strNomVacunador = ?))"));
    // Listed in the order the placeholders appear, left to right. The logical clause has no entry,
    // so "R" follows "F" directly.
    const QVariantList esperados = {QStringLiteral("050010000001"), QStringLiteral("C"),
                                    7, 4, QStringLiteral("/"), 4, 2, QStringLiteral("/"), 1, 2, QStringLiteral("2014/03/01"),
                                    7, 4, QStringLiteral("/"), 4, 2, QStringLiteral("/"), 1, 2, QStringLiteral("2014/03/31"),
                                    1, QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("R"), 2,
                                    QStringLiteral("3"), QStringLiteral("MARIA D'ANGELO")};
    // Must come before the loop, which indexes both lists by the size of the first.
    QCOMPARE(valores.size(), esperados.size());
    for (int i = 0; i < valores.size(); ++i) {
        // Comparing as text accepts any integer type for the positions and numbers. The type check
        // that follows is what tells the string "3" from the number 3.
        QCOMPARE(valores[i].toString(), esperados[i].toString());
        // The bare number compared with a text column travels as text.
        if (esperados[i].typeId() == QMetaType::QString)
            QCOMPARE(valores[i].typeId(), int(QMetaType::QString));
    }
}

void TestSeleccionReporte::logicoSegunMotor()
{
    // Two ways of asking for true: equal to true, and different from false. The desktop dialect
    // reduces both to the same test against zero, while the server one keeps each operator and
    // binds its boolean.
    const Expresion e = y(igual(c("t", "logEmbarazada"), logico(true)), distinto(c("t", "logEmbarazada"), logico(false)));
    QVariantList v;
    QString error;
    // Desktop engine: any non-zero value stored in the column is true.
    QCOMPARE(sqlDe(e, contexto(false), v, &error), QStringLiteral("((t.logEmbarazada <> 0) AND (t.logEmbarazada <> 0))"));
    QVERIFY(v.isEmpty());
    // The list is emptied between calls so that each check sees only the values of the conversion
    // just made.
    v.clear();
    QCOMPARE(sqlDe(e, contexto(true), v, &error), QStringLiteral("((t.logEmbarazada = ?) AND (t.logEmbarazada <> ?))"));
    QCOMPARE(v, (QVariantList{true, false}));
    // A number column (a boolean kept as 1 or -1) is true when it is not zero, on either engine.
    v.clear();
    QCOMPARE(sqlDe(igual(c("t", "intValorEdad"), logico(true)), contexto(true), v, &error),
             QStringLiteral("(t.intValorEdad <> 0)"));
}

void TestSeleccionReporte::ordenDeTextosEnServidor()
{
    // Pairs an ordered comparison on a text column with one on a number column whose value is
    // given as text, so that one expression shows both treatments.
    const Expresion e = y(mayorIgual(c("t", "strFechaProc"), texto("2014/03/01")), menor(c("t", "intValorEdad"), texto("12")));
    QVariantList v;
    QString error;
    // Text compares byte by byte on both engines; numbers need no collation.
    QCOMPARE(sqlDe(e, contexto(true), v, &error),
             QStringLiteral("((t.strFechaProc >= ? COLLATE \"C\") AND (t.intValorEdad < ?))"));
    // value(1) yields an invalid variant if the entry is missing, so the check fails instead of
    // reading past the end.
    QCOMPARE(v.value(1).typeId(), int(QMetaType::LongLong));  // '12' compared with a number column is a number
    v.clear();
    QCOMPARE(sqlDe(e, contexto(false), v, &error), QStringLiteral("((t.strFechaProc >= ?) AND (t.intValorEdad < ?))"));
}

void TestSeleccionReporte::piezasNoValidas_data()
{
    QTest::addColumn<Expresion>("expresion");
    // Holds a fragment to look for in the message, not the whole message.
    QTest::addColumn<QString>("error");
    QTest::newRow("número que no es número") << igual(c("t", "intValorEdad"), numero(QStringLiteral("12a"))) << "No es un número";
    // Table and column names are written into the SQL text and cannot be bound as values, so their
    // characters have to be checked.
    QTest::newRow("tabla con símbolos") << igual(campo("t;DROP TABLE x", "c"), texto("1")) << "Nombre de tabla no válido";
    QTest::newRow("columna con blancos") << igual(campo("t", "c d"), texto("1")) << "Nombre de columna no válido";
    QTest::newRow("conector extraño") << y(igual(c("t", "a"), texto("1")), igual(c("t", "b"), texto("2")), " XOR ")
                                      << "Conector no válido";
    // conBlancos takes blanks only. Any other text would change what the formula selects without
    // being part of the tree, and so without reaching the SQL.
    QTest::newRow("texto alrededor") << igual(c("t", "a"), texto("1")).conBlancos(" OR 1=1 ") << "blancos";
    // The spelling contradicts the value: the formula would say FALSE while the SQL asked for
    // true.
    QTest::newRow("lógico mal escrito") << igual(c("t", "a"), logico(true, "FALSE")) << "lógico";
    // A default-constructed Expresion stands for a missing operand; the comparison around it must
    // be refused too.
    QTest::newRow("comparación incompleta") << igual(c("t", "a"), Expresion()) << "incompleta";
}

// Each piece goes through both doors: valida must refuse it with the expected reason, and sqlDe,
// called without relying on that earlier check, must return no SQL and give a message.
void TestSeleccionReporte::piezasNoValidas()
{
    QFETCH(Expresion, expresion);
    QFETCH(QString, error);
    QString e;
    QVERIFY(!expresion.valida(&e));
    QVERIFY2(e.contains(error), qPrintable(e));
    QVariantList v;
    QString e2;
    QVERIFY(sqlDe(expresion, contexto(false), v, &e2).isEmpty());
    QVERIFY(!e2.isEmpty());
}

void TestSeleccionReporte::campoQueElReporteNoLee()
{
    QVariantList v;
    QString error;
    // The name is well formed, so the refusal comes from the resolver returning false. The message
    // must name the field in its brace form, as the formula writes it.
    QVERIFY(sqlDe(igual(c("t", "columnaAjena"), texto("1")), contexto(false), v, &error).isEmpty());
    QVERIFY2(error.contains(QLatin1String("{t.columnaAjena}")), qPrintable(error));
}

void TestSeleccionReporte::anidadoConservaSuSentido()
{
    // Built as a structure, an OR under an AND gets parentheses in its text, so that
    // the text means what the SQL does.
    const Expresion e = y(o(igual(c("t", "strSexo"), texto("F")), igual(c("t", "strSexo"), texto("M"))),
                          igual(c("t", "strCodPrestador"), texto("1")));
    // parentesis was not called here; the formula adds the pair because of the nesting. Without it
    // AND would bind first, and a record with 'F' and provider '2' would be selected, though the
    // tree excludes it.
    QCOMPARE(e.formula(), QStringLiteral("({t.strSexo} = 'F' OR {t.strSexo} = 'M') AND {t.strCodPrestador} = '1'"));
    QVariantList v;
    QString error;
    QCOMPARE(sqlDe(e, contexto(false), v, &error),
             QStringLiteral("(((t.strSexo = ?) OR (t.strSexo = ?)) AND (t.strCodPrestador = ?))"));

    // Appended clause by clause, the selection means what the appended text means:
    // AND binds more tightly than OR.
    Seleccion s;
    // The same three comparisons, now appended one by one. The last clause joins only the 'M' one,
    // so a record with 'F' and provider '2' is selected here, unlike in the nested form.
    s.agregar(igual(c("t", "strSexo"), texto("F")));
    s.agregar(igual(c("t", "strSexo"), texto("M")), " OR ");
    s.agregar(igual(c("t", "strCodPrestador"), texto("1")));
    QCOMPARE(s.formula(), QStringLiteral("{t.strSexo} = 'F' OR {t.strSexo} = 'M' AND {t.strCodPrestador} = '1'"));
    v.clear();
    QCOMPARE(sqlDe(s.expresion(), contexto(false), v, &error),
             QStringLiteral("((t.strSexo = ?) OR ((t.strSexo = ?) AND (t.strCodPrestador = ?)))"));
}

void TestSeleccionReporte::textoVacioNoEsNulo()
{
    // "the field is empty" binds '', never NULL (which equals nothing), however the
    // empty text was made
    for (const QString& vacio : {QString(), QStringLiteral("")}) {
        // The loop covers both a null QString and an empty one. Qt's SQL layer treats a null
        // string as NULL, so the bound value must be a string that is empty but not null.
        QVariantList v;
        QString error;
        const Expresion e = igual(c("t", "strFechaProc"), texto(vacio));
        QCOMPARE(e.formula(), QStringLiteral("{t.strFechaProc} = ''"));
        QCOMPARE(sqlDe(e, contexto(false), v, &error), QStringLiteral("(t.strFechaProc = ?)"));
        QCOMPARE(v.size(), 1);
        QCOMPARE(v[0].typeId(), int(QMetaType::QString));
        QVERIFY(!v[0].toString().isNull());
        QVERIFY(v[0].toString().isEmpty());
    }
}

// Runs without a graphical application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSeleccionReporte)
#include "tst_seleccion_reporte.moc"
