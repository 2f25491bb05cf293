// The records of the vaccination catalogues and the rules between their rows.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "GlobalesServicios.h"
#include "ListasVacunas.h"
#include "RegistrosVacunacion.h"

#include <QComboBox>
#include <QTest>

using namespace vk;

// Makes the enum known to Qt's meta-type system, so that it can be a column of a test table and be
// read with QFETCH. The macro has to stand outside any namespace, with the full name of the type.
Q_DECLARE_METATYPE(vk::ReglaVentanaEdad)

class TstRegistrosVacunacion : public QObject {
    Q_OBJECT

private slots:
    void tiposSegunCuentas();
    void ordenDelEsquema();
    void primeraAplicacion_data();
    void primeraAplicacion();
    void propuestaNumero_data();
    void propuestaNumero();
    void ventanaEdad_data();
    void ventanaEdad();
    void edadesDeGrupo_data();
    void edadesDeGrupo();
    void entradaEnGrupo_data();
    void entradaEnGrupo();
    void nombresDeTipos();
    // This also runs after the tests of plain rules, which open no database.
    void cleanup() { gConexion.cerrar(); }
    void lectoresYTipos_data() { VK_DATOS_MOTORES(); }
    void lectoresYTipos();
};

void TstRegistrosVacunacion::tiposSegunCuentas()
{
    // The order is additional, doses, boosters, unlike the INSERT into tblVacunas further down,
    // which starts with the doses. With {0, 3, 1} type A has no applications and is left out of
    // the list.
    const CuentasAplicaciones c{0, 3, 1};
    QCOMPARE(c.tipos(), (QStringList{"D", "R"}));
    QCOMPARE(c.de("D"), 3);
    QVERIFY(!c.tiene("A"));
    // An unknown letter counts 0 and is not an error.
    QCOMPARE(c.de("X"), 0);
    QCOMPARE((CuentasAplicaciones{2, 0, 0}).tipos(), QStringList{"A"});
}

void TstRegistrosVacunacion::ordenDelEsquema()
{
    QList<EntradaEsquemaVac> e;
    // The entries go in out of order on purpose. Sorting is by type, A before D before R, and then
    // by number, so D2 and D1 must change places.
    for (const auto& [t, n] : QList<QPair<QString, int>>{{"R", 1}, {"A", 1}, {"D", 2}, {"D", 1}}) {
        EntradaEsquemaVac x;
        x.strCodTipoApli = t;
        x.intValorApli = n;
        e.append(x);
    }
    ordenarEsquema(e);
    QStringList visto;
    for (const auto& x : e)
        visto << x.strCodTipoApli + QString::number(x.intValorApli);
    QCOMPARE(visto, (QStringList{"A1", "D1", "D2", "R1"}));
}

// The first application is number 1 of the first type that has any, looking at A, then D, then R.
// With counts 1, 3, 1 that is A1, so D1 is not first; with 0, 3, 1 it is D1; with 0, 0, 2 it is
// R1.
void TstRegistrosVacunacion::primeraAplicacion_data()
{
    QTest::addColumn<int>("adicionales");
    QTest::addColumn<int>("dosis");
    QTest::addColumn<int>("refuerzos");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("primera");
    QTest::newRow("A1") << 1 << 3 << 1 << "A" << 1 << true;
    QTest::newRow("D1 con adicionales") << 1 << 3 << 1 << "D" << 1 << false;
    QTest::newRow("D1 sin adicionales") << 0 << 3 << 1 << "D" << 1 << true;
    QTest::newRow("D2") << 0 << 3 << 1 << "D" << 2 << false;
    QTest::newRow("R1 sin A ni D") << 0 << 0 << 2 << "R" << 1 << true;
    QTest::newRow("R1 con dosis") << 0 << 3 << 1 << "R" << 1 << false;
}

void TstRegistrosVacunacion::primeraAplicacion()
{
    QFETCH(int, adicionales);
    QFETCH(int, dosis);
    QFETCH(int, refuerzos);
    QFETCH(QString, tipo);
    QFETCH(int, numero);
    QFETCH(bool, primera);
    QCOMPARE(esPrimeraAplicacion({adicionales, dosis, refuerzos}, tipo, numero), primera);
}

// "ultimo" is the input, the last number already used for the type, and the three columns after it
// are the expected proposal.
void TstRegistrosVacunacion::propuestaNumero_data()
{
    QTest::addColumn<int>("adicionales");
    QTest::addColumn<int>("dosis");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("ultimo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<bool>("intervalo");
    // Nothing comes before this application, so no interval is asked for. In the next row the
    // number is 1 as well, but an additional application precedes it and the interval applies.
    QTest::newRow("primera del esquema") << 0 << 3 << "D" << 0 << 1 << false << false;
    QTest::newRow("primera dosis tras adicional") << 1 << 3 << "D" << 0 << 1 << false << true;
    QTest::newRow("siguiente") << 0 << 3 << "D" << 1 << 2 << false << true;
    // 3 of 3 are used: the number stays at 3 instead of going to 4, and the proposal is marked
    // complete and not new.
    QTest::newRow("llena") << 0 << 3 << "D" << 3 << 3 << true << false;
}

void TstRegistrosVacunacion::propuestaNumero()
{
    QFETCH(int, adicionales);
    QFETCH(int, dosis);
    QFETCH(QString, tipo);
    QFETCH(int, ultimo);
    QFETCH(int, numero);
    QFETCH(bool, completo);
    QFETCH(bool, intervalo);
    // The booster count is fixed at 1, as no row asks about boosters.
    const PropuestaNumero p = proponerNumeroAplicacion({adicionales, dosis, 1}, tipo, ultimo);
    QCOMPARE(p.numero, numero);
    QCOMPARE(p.completo, completo);
    QCOMPARE(p.nueva, !completo);
    QCOMPARE(p.conIntervalo, intervalo);
}

// The units are compared before the numbers, with days below months and months below years. From 2
// months to 1 year is valid although 2 is more than 1, and from 1 year to 6 months is refused for
// its units. The numbers decide only when the units are the same, as in 3 to 2 months.
void TstRegistrosVacunacion::ventanaEdad_data()
{
    QTest::addColumn<int>("ini");
    QTest::addColumn<QString>("uIni");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("uFin");
    QTest::addColumn<ReglaVentanaEdad>("regla");
    QTest::newRow("2 meses a 1 año") << 2 << "M" << 1 << "A" << ReglaVentanaEdad::Valida;
    QTest::newRow("1 año a 6 meses") << 1 << "A" << 6 << "M" << ReglaVentanaEdad::UnidadesIlogicas;
    QTest::newRow("meses a días") << 1 << "M" << 20 << "D" << ReglaVentanaEdad::UnidadesIlogicas;
    QTest::newRow("iguales") << 2 << "M" << 2 << "M" << ReglaVentanaEdad::Valida;
    QTest::newRow("3 a 2 meses") << 3 << "M" << 2 << "M" << ReglaVentanaEdad::InicialMayor;
    // Without an initial unit there is nothing to compare, so 9 against 1 month is accepted.
    QTest::newRow("sin unidad") << 9 << "" << 1 << "M" << ReglaVentanaEdad::Valida;
}

void TstRegistrosVacunacion::ventanaEdad()
{
    QFETCH(int, ini);
    QFETCH(QString, uIni);
    QFETCH(int, fin);
    QFETCH(QString, uFin);
    QFETCH(ReglaVentanaEdad, regla);
    QCOMPARE(validarVentanaEdad(ini, uIni, fin, uFin), regla);
}

// The rows sit on both sides of the limits: 29 days pass and 30 don't, 12 months pass and 13
// don't. An age beyond its limit has to be given in the next larger unit.
void TstRegistrosVacunacion::edadesDeGrupo_data()
{
    QTest::addColumn<int>("edad");
    QTest::addColumn<QString>("unidad");
    QTest::addColumn<bool>("valida");
    QTest::newRow("0 días") << 0 << "D" << false;
    QTest::newRow("29 días") << 29 << "D" << true;
    QTest::newRow("30 días") << 30 << "D" << false;
    QTest::newRow("12 meses") << 12 << "M" << true;
    QTest::newRow("13 meses") << 13 << "M" << false;
    QTest::newRow("120 años") << 120 << "A" << true;
    QTest::newRow("-5 años") << -5 << "A" << true;
}

void TstRegistrosVacunacion::edadesDeGrupo()
{
    QFETCH(int, edad);
    QFETCH(QString, unidad);
    QFETCH(bool, valida);
    QCOMPARE(edadGrupoEnRango(edad, unidad), valida);
}

// The e columns are the age window of a schedule entry and the g columns an age group. The result
// is true when the group lies inside the window, not the other way round: 1 to 4 years lies in 0
// to 5 years, but not in 5 to 6.
void TstRegistrosVacunacion::entradaEnGrupo_data()
{
    QTest::addColumn<int>("eIni");
    QTest::addColumn<QString>("euIni");
    QTest::addColumn<int>("eFin");
    QTest::addColumn<QString>("euFin");
    QTest::addColumn<int>("gIni");
    QTest::addColumn<QString>("gu");
    QTest::addColumn<int>("gFin");
    QTest::addColumn<bool>("cabe");
    QTest::newRow("0-5 años en 1-4 años") << 0 << "A" << 5 << "A" << 1 << "A" << 4 << true;
    QTest::newRow("5-6 años en 1-4 años") << 5 << "A" << 6 << "A" << 1 << "A" << 4 << false;
    QTest::newRow("2-11 meses en 10-49 años") << 2 << "M" << 11 << "M" << 10 << "A" << 49 << false;
    QTest::newRow("meses a años en 10-14 años") << 2 << "M" << 5 << "A" << 10 << "A" << 14 << false;
    // Mixed units: the window opens at 2 months, before the group's 1 year, and closes at 5 years,
    // after its 4. In the row above, the group reaches 14 years and goes past the end.
    QTest::newRow("meses a años en 1-4 años") << 2 << "M" << 5 << "A" << 1 << "A" << 4 << true;
    QTest::newRow("2-11 meses en 2-11 meses") << 2 << "M" << 11 << "M" << 2 << "M" << 11 << true;
    // The group starts at 1 month, before the window opens at 2, so one end outside is enough to
    // refuse it.
    QTest::newRow("2-11 meses en 1-11 meses") << 2 << "M" << 11 << "M" << 1 << "M" << 11 << false;
    // Days against months: 400 days reach past 11 months, while the 300 of the next row end before
    // them.
    QTest::newRow("0-400 días en 6-11 meses") << 0 << "D" << 400 << "D" << 6 << "M" << 11 << true;
    QTest::newRow("0-300 días en 6-11 meses") << 0 << "D" << 300 << "D" << 6 << "M" << 11 << false;
    // A group of 6 to 11 months lies inside a window of 0 to 5 years, although
    // 11 is a larger number than 5.
    QTest::newRow("0-5 años en 6-11 meses") << 0 << "A" << 5 << "A" << 6 << "M" << 11 << true;
    // The window opens at 1 year, when the group of 6 to 11 months is already over.
    QTest::newRow("1-5 años en 6-11 meses") << 1 << "A" << 5 << "A" << 6 << "M" << 11 << false;
    // 12 months count as 1 year and the end itself is included, so the group still fits.
    QTest::newRow("0-1 año en 0-12 meses") << 0 << "A" << 1 << "A" << 0 << "M" << 12 << true;
}

void TstRegistrosVacunacion::entradaEnGrupo()
{
    QFETCH(int, eIni);
    QFETCH(QString, euIni);
    QFETCH(int, eFin);
    QFETCH(QString, euFin);
    QFETCH(int, gIni);
    QFETCH(QString, gu);
    QFETCH(int, gFin);
    QFETCH(bool, cabe);
    // Only the ages are filled in, as the rule is about them alone. A group has a single unit,
    // which is passed for both of its ends.
    EntradaEsquemaVac e;
    e.intEdad_I = eIni;
    e.strMedida_Edad_I = euIni;
    e.intEdad_F = eFin;
    e.strMedida_Edad_F = euFin;
    QCOMPARE(entradaCabeEnGrupo(e, gIni, gu, gFin, gu), cabe);
}

void TstRegistrosVacunacion::nombresDeTipos()
{
    // Type A has two spellings, with a space here and without one in the schedule. The way back to
    // the letter must accept both.
    QCOMPARE(nombreTipoApli("A"), QStringLiteral("R. NACIDO"));
    QCOMPARE(nombreTipoApliEsquema("A"), QStringLiteral("R.NACIDO"));
    QCOMPARE(tipoApliDeNombre("R.NACIDO"), QStringLiteral("A"));
    QCOMPARE(tipoApliDeNombre("R. NACIDO"), QStringLiteral("A"));
    QCOMPARE(tipoApliDeNombre("REFUERZO"), QStringLiteral("R"));
    // A name that isn't known gives an empty letter, not one of the valid types.
    QCOMPARE(tipoApliDeNombre("OTRO"), QString());
    QCOMPARE(nombreUnidad(" "), QString());
    QCOMPARE(letraDeNombreUnidad("Mes(es)"), QStringLiteral("M"));
}

// Follows one vaccine from its rows through the two readers to the list of types, and repeats the
// vaccine reader and the list with a code that doesn't exist.
void TstRegistrosVacunacion::lectoresYTipos()
{
    prueba::BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(gConexion.ejecutar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES (?, ?, ?)",
                               {"J01", "JERINGA 1ML", "J"}));
    // The name has an apostrophe and is passed as a bound value, so it needs no escaping and must
    // come back unchanged.
    QVERIFY(gConexion.ejecutar(
        "INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi, logAplienbar, "
        "logKEV, logPpal, intFactorPerdida, strCodInsumo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"DPT", "D'PT", 3, 1, 0, false, true, true, 1.5, "J01"}));
    // Inserted as R1, D2, D1, so the order checked below has to come from the reader and not from
    // the inserts.
    for (const auto& [t, n] : QList<QPair<QString, int>>{{"R", 1}, {"D", 2}, {"D", 1}})
        QVERIFY(gConexion.ejecutar("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, "
                                   "intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I, intEdad_F, "
                                   "strMedida_Edad_F) VALUES (?, ?, ?, 0, ' ', 2, 'M', 6, 'A')",
                                   {"DPT", t, n}));

    // Starts as false, so a reader that never sets it fails the check.
    bool ok = false;
    const auto v = LeerRegistroVacuna("DPT", &ok);
    QVERIFY(ok);
    QVERIFY(v);
    QCOMPARE(v->strNomVacuna, QStringLiteral("D'PT"));
    // The vaccine's row holds only the code J01; the name comes from tblInsumos.
    QCOMPARE(v->strNomInsumo, QStringLiteral("JERINGA 1ML"));
    QCOMPARE(v->intFactorPerdida, 1.5);
    QVERIFY(v->logKEV && v->logPpal && !v->logAplienbar);
    // A code that isn't there gives no record but leaves ok true. That is how a caller tells "not
    // found" from a read that failed.
    QVERIFY(!LeerRegistroVacuna("NADA", &ok));
    QVERIFY(ok);

    const auto esquema = LeerEsquemaVacuna("DPT", &ok);
    QVERIFY(ok);
    // The size is checked first because the lines below index into the list.
    QCOMPARE(esquema.size(), 3);
    QCOMPARE(esquema[0].strCodTipoApli + QString::number(esquema[0].intValorApli), QStringLiteral("D1"));
    QCOMPARE(esquema[2].strCodTipoApli, QStringLiteral("R"));
    QCOMPARE(esquema[0].strMedida_Intervalo, QStringLiteral(" "));

    QComboBox lista;
    // Besides filling the list, the call leaves the vaccine's counts in the gVacCant globals. Type
    // A has a count of 0 and gets no item, so two remain: each shows the name and carries the
    // letter as its data.
    QVERIFY(CargarComboTipoAplicacion("DPT", &lista));
    QCOMPARE(lista.count(), 2);
    QCOMPARE(lista.itemText(0), QStringLiteral("DOSIS"));
    QCOMPARE(lista.itemData(1).toString(), QStringLiteral("R"));
    // Nothing is selected after loading; the user has to choose a type.
    QCOMPARE(lista.currentIndex(), -1);
    QCOMPARE(gVacCantDosis, 3);
    QCOMPARE(gVacCantRefuerzos, 1);
    QCOMPARE(gVacCantAdicionales, 0);
    // An unknown code is no failure, but it must empty the list and set the counts to 0, or those
    // of DPT would stay in use for another vaccine.
    QVERIFY(CargarComboTipoAplicacion("NADA", &lista));
    QCOMPARE(lista.count(), 0);
    QCOMPARE(gVacCantDosis, 0);
}

QTEST_MAIN(TstRegistrosVacunacion)
#include "tst_registros_vacunacion.moc"
