// The dose transfer of the monthly summary on both engines (what a save moves, at
// institution and at municipality level, and that a failure leaves both tables
// as they were), the rule that opens a dose cell, and the losses of a movement row.
#include "FixturaResumen.h"
#include "ResumenMensual.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::resumen;
using namespace vk::ResumenMensual;

// Calls the summary's functions directly, with no window. The transfer tests store rows, stage
// rows for a user, run the transfer and compare both tables; the other two tests check plain
// calculations and need no database.
class TstResumenMensual : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // The base data is loaded only if the engine opened; a false result covers either step.
    bool abrir(char motor) { return bd.abrir(motor) && datosBase(); }

    // The save in its plainest form, as a reference: the institution compared as
    // it is, the replace and then the insert of the keys not stored.
    static bool transferenciaReferencia(const QString& usuario, int ano, int mes, bool conInstitucion)
    {
        // The columns that make up a row's key, apart from the institution. That one is handled
        // separately below, because at municipality level it is null or blank and a plain equality
        // would not match a null.
        const QStringList clave{"strCodPais",       "strCodRegion",      "strCodDepto",      "strCodSubReg",
                                "strCodMpio",       "strCodAdmin",       "strCodTipoUsr",    "intAñoResVac",
                                "intMesResVac",     "strCodPais_Usrs",   "strCodDepto_Usrs", "strCodMpio_Usrs",
                                "strCodVacuna",     "strCodTipoApli",    "intNumApli",       "strCodGredad",
                                "logAutomatico",    "strCodRegion_Usrs", "strCodSubReg_Usrs", "strCodEtnia",
                                "strCodGrupoPob",   "strSector"};
        // Null and blank both count as no institution. TRIM is needed because the municipality
        // rows are staged with a single space.
        const auto vacia = [](const QString& a) {
            return QStringLiteral("(%1.strCodPrestador IS NULL OR TRIM(%1.strCodPrestador) = '')").arg(a);
        };
        // Compares a summary row, under the name or alias r, with the staged row i. At institution
        // level the codes must be equal; at municipality level the summary row must have none, so
        // an institution's row with the same key is not touched.
        const auto misma = [&](const QString& r) {
            QStringList p;
            for (const QString& c : clave)
                p << QStringLiteral("%1.%2 = i.%2").arg(r, c);
            p << (conInstitucion ? QStringLiteral("%1.strCodPrestador = i.strCodPrestador").arg(r) : vacia(r));
            return p.join(QStringLiteral(" AND "));
        };
        // Picks the user's rows of the month at the wanted level. The three question marks here
        // are the only ones in either statement, which is why one list of values serves both.
        const QString staged = QStringLiteral("i.strGUI = ? AND i.intAñoResVac = ? AND i.intMesResVac = ? AND ") +
                               (conInstitucion ? QStringLiteral("NOT ") : QString()) + vacia(QStringLiteral("i"));
        QStringList columnas = clave;
        columnas << QStringLiteral("strCodPrestador") << QStringLiteral("lngTotAplicadas");
        // Built in step with columnas, since the insert pairs them by position. A municipality row
        // is written with a null institution and not with the blank it was staged with.
        QStringList origen;
        for (const QString& c : columnas)
            origen << (c == QLatin1String("strCodPrestador") && !conInstitucion ? QStringLiteral("NULL")
                                                                                 : QStringLiteral("i.") + c);
        const QVariantList v{usuario, ano, mes};
        // The replace runs first, and the insert only if it succeeded. NOT EXISTS then leaves out
        // the keys already stored. With 3 stored and 9 staged for one key the update writes 9 and
        // the insert skips it; a staged key without a stored row is added by the insert alone.
        return gConexion.ejecutar(QStringLiteral("UPDATE tblResumenVacXVac SET lngTotAplicadas = i.lngTotAplicadas "
                                                 "FROM tblResumenVacXVac_import i WHERE ") +
                                      staged + QStringLiteral(" AND ") + misma(QStringLiteral("tblResumenVacXVac")),
                                  v) &&
               gConexion.ejecutar(QStringLiteral("INSERT INTO tblResumenVacXVac (") + columnas.join(QStringLiteral(", ")) +
                                      QStringLiteral(") SELECT ") + origen.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM tblResumenVacXVac_import i WHERE ") + staged +
                                      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tblResumenVacXVac r WHERE ") +
                                      misma(QStringLiteral("r")) + QStringLiteral(")"),
                                  v);
    }

private slots:
    // transferencia_fallida() expects an error text in Err(), so one left over from an earlier row
    // must not be there to satisfy it.
    void init() { Err().limpiar(); }
    void cleanup() { gConexion.cerrar(); }

    // The user's staged rows of the month replace the stored totals of their keys
    // and add the others; rows of another month, of another level and of another
    // user stay where they are.
    void transferencia_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("conInstitucion");
        QTest::addColumn<QStringList>("esperado");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A") : QStringLiteral("S");
            // D 1 G002 goes from 3 to 9 and D 2 G002 is added although its total is 0. The
            // municipality's 7 and the R row, for which nothing is staged at this level, stay.
            QTest::newRow(qPrintable(e + " institución"))
                << m << true
                << QStringList{"D 1 G001 7 NULL", "D 1 G002 9", "D 2 G002 0", "R 1 G003 4"};
            // The municipality's 7 becomes 11. R 1 G003 ends up twice, the institution's 4 and a
            // new municipality row with 8, because the level is part of the key.
            QTest::newRow(qPrintable(e + " municipio"))
                << m << false
                << QStringList{"D 1 G001 11 NULL", "D 1 G002 3", "R 1 G003 4", "R 1 G003 8 NULL"};
        }
    }
    void transferencia()
    {
        QFETCH(char, motor);
        QFETCH(bool, conInstitucion);
        QFETCH(QStringList, esperado);
        // The server cases are skipped when no test server is configured, so the desktop cases can
        // still run alone.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        // Stored: two institution rows and one municipality row (no institution).
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        QVERIFY(dosis("V1", "R", 1, "G003", 4));
        // The null QVariant makes this a municipality row; the two rows above take the default
        // institution.
        QVERIFY(dosis("V1", "D", 1, "G001", 7, false, "O", 2015, 3, QVariant()));
        // Staged by ANA: an update and a new zero at institution level, an update
        // and a new row at municipality level, and a row of another month.
        QVERIFY(staged("ANA", "D", 1, "G002", 9));
        QVERIFY(staged("ANA", "D", 2, "G002", 0));
        QVERIFY(staged("ANA", "D", 1, "G001", 11, 2015, 3, QStringLiteral(" ")));
        QVERIFY(staged("ANA", "R", 1, "G003", 8, 2015, 3, QStringLiteral(" ")));
        QVERIFY(staged("ANA", "D", 1, "G003", 5, 2015, 4));
        // Another user's staging of the same keys.
        QVERIFY(staged("LUIS", "D", 1, "G002", 50));
        // The transfer copies and does not move: the staged rows, ANA's included, must be the same
        // afterwards.
        const QStringList stagingAntes = instantanea(QStringLiteral("tblResumenVacXVac_import"));

        QVERIFY2(TransferirResumenDosis(QStringLiteral("ANA"), 2015, 3, conInstitucion),
                 qPrintable(Err().descripcion));
        // Compared without sorting, so the lists in the data function have to follow the order in
        // which totalesDosis() returns the rows.
        QCOMPARE(totalesDosis(), esperado);
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac_import")), stagingAntes);
    }

    // A failure in the replace step or in the insert step leaves the summary as it was.
    void transferencia_fallida_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<bool>("enTransaccion");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "reemplazo")) << m << QStringLiteral("UPDATE") << false;
            QTest::newRow(qPrintable(e + "inserción")) << m << QStringLiteral("INSERT") << false;
            QTest::newRow(qPrintable(e + "reemplazo en una transacción")) << m << QStringLiteral("UPDATE") << true;
            QTest::newRow(qPrintable(e + "inserción en una transacción")) << m << QStringLiteral("INSERT") << true;
        }
    }
    void transferencia_fallida()
    {
        QFETCH(char, motor);
        QFETCH(QString, operacion);
        QFETCH(bool, enTransaccion);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        // This row has a stored counterpart and the next has none, so both steps have work to do.
        // When the insert fails, the replace has already turned 3 into 9 and that has to be
        // undone.
        QVERIFY(staged("ANA", "D", 1, "G002", 9));
        QVERIFY(staged("ANA", "D", 2, "G002", 6));
        const QStringList antes = instantanea(QStringLiteral("tblResumenVacXVac"));
        const QStringList stagingAntes = instantanea(QStringLiteral("tblResumenVacXVac_import"));
        // Set up after the rows are stored, because a failing INSERT on the summary table would
        // stop dosis() as well.
        QVERIFY(fallarEn(QStringLiteral("tblResumenVacXVac"), operacion));
        if (enTransaccion)
            QVERIFY(gConexion.iniciarTransaccion());
        QVERIFY(!TransferirResumenDosis(QStringLiteral("ANA"), 2015, 3, true));
        QVERIFY(!Err().descripcion.isEmpty());
        // The caller's transaction goes on: its own work is still written.
        if (enTransaccion) {
            // On PostgreSQL a failed statement blocks its transaction until there is a rollback,
            // at least to a savepoint. That this insert works shows that the transfer undid its
            // own part and left the caller's transaction usable.
            QVERIFY2(staged("ANA", "R", 1, "G003", 1), qPrintable(Err().descripcion));
            QVERIFY(gConexion.confirmarTransaccion());
            QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac_import WHERE strCodTipoApli = 'R'")),
                     qint64(1));
            // The extra row has served its purpose and is removed, so that the staging table can
            // be compared with the snapshot taken before it.
            QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumenVacXVac_import WHERE strCodTipoApli = 'R'")));
        }
        // With a caller's transaction this is checked after its commit, so a half-done transfer
        // would have become permanent and would be seen here.
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac")), antes);
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac_import")), stagingAntes);
    }

    // The save's two forms store the same: the replace and the insert in turn
    // inside a caller's transaction, and on its own (on the server one statement
    // in which both parts see the summary as it was). Stored rows read
    // "type num group total [NULL|VACIA]" (no institution, or a blank one); staged rows
    // "user type num group total [month] [M]" (M: municipality level).
    void transferencia_formas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("conInstitucion");
        QTest::addColumn<QStringList>("guardadas");
        QTest::addColumn<QStringList>("enStaging");
        QTest::addColumn<QStringList>("esperado");
        // One scenario in the short notation described above, written once and then run on each
        // engine.
        struct Caso {
            const char* nombre;
            bool conInstitucion;
            QStringList guardadas, enStaging, esperado;
        };
        // In the first case 9 replaces 3 and a staged 0 replaces 4, so zero is a total like any
        // other, while the 50 of LUIS is ignored. In the mixed case ANA's 11 is staged for the
        // municipality and must not reach the stored 7 during an institution save.
        const QList<Caso> casos{
            {"claves guardadas", true, {"D 1 G002 3", "R 1 G003 4"},
             {"ANA D 1 G002 9", "ANA R 1 G003 0", "LUIS D 1 G002 50"}, {"D 1 G002 9", "R 1 G003 0"}},
            {"claves nuevas", true, {"D 1 G002 3"}, {"ANA D 2 G002 6", "ANA A 1 G001 2", "LUIS D 1 G002 50"},
             {"A 1 G001 2", "D 1 G002 3", "D 2 G002 6"}},
            {"guardadas y nuevas", true, {"D 1 G002 3", "D 1 G001 7 NULL"},
             {"ANA D 1 G002 9", "ANA D 2 G002 0", "ANA D 1 G001 11 M", "LUIS D 2 G002 50"},
             {"D 1 G001 7 NULL", "D 1 G002 9", "D 2 G002 0"}},
            {"nada del usuario en el mes", true, {"D 1 G002 3"}, {"LUIS D 1 G002 50", "ANA D 1 G002 8 4"},
             {"D 1 G002 3"}},
            // A stored row of the municipality or with a blank institution is not the
            // institution's row of the same key.
            {"institución frente a fila sin institución", true, {"D 1 G002 3 NULL", "D 1 G001 4 VACIA"},
             {"ANA D 1 G002 9", "ANA D 1 G001 6"}, {"D 1 G001 4", "D 1 G001 6", "D 1 G002 3 NULL", "D 1 G002 9"}},
            {"municipio: guardadas y nuevas", false, {"D 1 G001 7 NULL", "D 1 G001 5"},
             {"ANA D 1 G001 11 M", "ANA R 1 G003 8 M", "ANA D 1 G001 9", "LUIS R 1 G003 40 M"},
             {"D 1 G001 11 NULL", "D 1 G001 5", "R 1 G003 8 NULL"}},
            {"municipio: nada guardado ni en staging", false, {}, {}, {}},
        };
        // The names contain accented letters and are held as char pointers, so they are decoded as
        // UTF-8 for the row title.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::newRow(qPrintable(QString(QLatin1Char(m)) + QStringLiteral(" ") + QString::fromUtf8(c.nombre)))
                    << m << c.conInstitucion << c.guardadas << c.enStaging << c.esperado;
    }
    void transferencia_formas()
    {
        QFETCH(char, motor);
        QFETCH(bool, conInstitucion);
        QFETCH(QStringList, guardadas);
        QFETCH(QStringList, enStaging);
        QFETCH(QStringList, esperado);
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(abrir(motor));
        for (const QString& g : guardadas) {
            const QStringList p = g.split(QLatin1Char(' '));
            // Four fields mean the default institution. A fifth one takes it away: NULL stores a
            // null, the other word stores text that is not null, since both forms have to be kept
            // apart from an institution's row.
            const QVariant ips = p.size() < 5 ? QVariant(kIps1)
                                 : p[4] == QLatin1String("NULL") ? QVariant()
                                                                 : QVariant(QStringLiteral(""));
            QVERIFY(dosis("V1", p[0], p[1].toInt(), p[2], p[3].toLongLong(), false, "O", 2015, 3, ips));
        }
        for (const QString& e : enStaging) {
            const QStringList p = e.split(QLatin1Char(' '));
            // The sixth field is a month unless it is M, and without a month the row belongs to
            // March: "ANA D 1 G002 8 4" is staged for April, which the transfer of March has to
            // pass over.
            const int mes = p.size() > 5 && p[5] != QLatin1String("M") ? p[5].toInt() : 3;
            // Looks at the last element of the list and not at the last letter of the line. The
            // single space is how the municipality level is staged.
            const QString ips = p.endsWith(QStringLiteral("M")) ? QStringLiteral(" ") : kIps1;
            QVERIFY(staged(p[0], p[1], p[2].toInt(), p[3], p[4].toLongLong(), 2015, mes, ips));
        }
        const QStringList antes = instantanea(QStringLiteral("tblResumenVacXVac"));
        const QStringList stagingAntes = instantanea(QStringLiteral("tblResumenVacXVac_import"));

        // The reference form, thrown away with its transaction.
        QVERIFY(gConexion.iniciarTransaccion());
        QVERIFY2(transferenciaReferencia(QStringLiteral("ANA"), 2015, 3, conInstitucion), qPrintable(Err().descripcion));
        QStringList referencia = totalesDosis();
        // The roll-back lets the next run start from the same stored rows, and the check after it
        // confirms that nothing remained. The totals have to be read before this point.
        QVERIFY(gConexion.revertirTransaccion());
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac")), antes);

        // Inside the caller's transaction, then thrown away with it.
        QVERIFY(gConexion.iniciarTransaccion());
        QVERIFY2(TransferirResumenDosis(QStringLiteral("ANA"), 2015, 3, conInstitucion),
                 qPrintable(Err().descripcion));
        QStringList enTransaccion = totalesDosis();
        // Complete rows, not only totals: the run without a transaction is compared with this
        // further down, so a difference in another column between the two forms would show too.
        const QStringList filasEnTransaccion = instantanea(QStringLiteral("tblResumenVacXVac"));
        QVERIFY(gConexion.revertirTransaccion());
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac")), antes);

        // On its own.
        QVERIFY2(TransferirResumenDosis(QStringLiteral("ANA"), 2015, 3, conInstitucion),
                 qPrintable(Err().descripcion));
        QStringList solo = totalesDosis();
        // Both forms started from the same rows, so the tables must now agree row by row.
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac")), filasEnTransaccion);
        // The scenarios list their rows in free order, so each list is sorted before it is
        // compared.
        enTransaccion.sort();
        solo.sort();
        esperado.sort();
        referencia.sort();
        // The reference comes first: if it fails, the expected list or the reference is in doubt,
        // and not the transfer itself.
        QCOMPARE(referencia, esperado);
        QCOMPARE(solo, esperado);
        QCOMPARE(enTransaccion, esperado);
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac_import")), stagingAntes);
    }

    // Whether a dose cell is open depends on the type, the age group in years (gi to gf) and the
    // schedule's window (wi to wf), whose ends each have their own unit: A years, M months, D
    // days. The D in the type column is a dose type and has nothing to do with days.
    void celda_abierta_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("gi");
        QTest::addColumn<int>("gf");
        QTest::addColumn<int>("wi");
        QTest::addColumn<QString>("ui");
        QTest::addColumn<int>("wf");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<bool>("abierta");
        // -1 stands for a null value.
        QTest::newRow("recién nacido, menores de un año") << "A" << 0 << 0 << 3 << "A" << 5 << "A" << true;
        // Same group and window as the row above; only the type differs. Type A opens the 0-0
        // group even though the window starts at 3 years, type D does not.
        QTest::newRow("dosis, menores de un año, ventana en años desde 3") << "D" << 0 << 0 << 3 << "A" << 5 << "A" << false;
        QTest::newRow("grupo dentro de la ventana en años") << "D" << 1 << 4 << 1 << "A" << 5 << "A" << true;
        // Sharing one year is enough: group 5-9 and window 1-5 meet at 5. Group 0-1 and window
        // 2-5, two rows below, have no year in common and stay closed.
        QTest::newRow("grupo que empieza dentro y acaba fuera") << "D" << 5 << 9 << 1 << "A" << 5 << "A" << true;
        QTest::newRow("grupo que empieza antes de la ventana") << "D" << 0 << 4 << 2 << "A" << 5 << "A" << true;
        QTest::newRow("grupo por debajo de la ventana") << "D" << 0 << 1 << 2 << "A" << 5 << "A" << false;
        QTest::newRow("ventana en meses hasta años, grupo dentro") << "D" << 1 << 4 << 2 << "M" << 5 << "A" << true;
        QTest::newRow("ventana en meses hasta años, grupo mayor") << "D" << 5 << 9 << 2 << "M" << 4 << "A" << false;
        // A window from 10 days to 2 months lies within the first year, so it opens group 0-0 and,
        // in the next row, not group 1-4.
        QTest::newRow("ventana en días, grupo 0-0") << "D" << 0 << 0 << 10 << "D" << 2 << "M" << true;
        QTest::newRow("ventana en días hasta meses, grupo 1-4") << "D" << 1 << 4 << 10 << "D" << 2 << "M" << false;
        // A missing bound closes the cell, whether it belongs to the window or, as in the next
        // row, to the group. Here the group starts at the window's own start and would otherwise
        // fit.
        QTest::newRow("fin de la ventana nulo") << "D" << 1 << 4 << 1 << "A" << -1 << "A" << false;
        QTest::newRow("inicio del grupo nulo") << "R" << -1 << 4 << 1 << "A" << 5 << "A" << false;
    }
    void celda_abierta()
    {
        QFETCH(QString, tipo);
        QFETCH(int, gi);
        QFETCH(int, gf);
        QFETCH(int, wi);
        QFETCH(QString, ui);
        QFETCH(int, wf);
        QFETCH(QString, uf);
        QFETCH(bool, abierta);
        // Turns the -1 of the table into an empty optional. No real bound is negative, so no value
        // is lost.
        const auto opt = [](int x) { return x < 0 ? std::optional<int>() : std::optional<int>(x); };
        GrupoColumna g{QStringLiteral("G"), QStringLiteral("G"), opt(gi), opt(gf)};
        // The order changes here: the data columns pair each bound with its unit, while the window
        // takes both bounds first and both units after them.
        VentanaEsquema w{opt(wi), opt(wf), ui, uf};
        QCOMPARE(CeldaAbierta(tipo, g, w), abierta);
    }

    // Twelve-digit quantities neither fail nor wrap; text that is no number counts 0.
    void perdidas()
    {
        // 5 + 10 - 0 - 3 - 2 = 10, the same figures as in the window's own test of the losses. The
        // next line gives -5, so the function returns a negative result as it is and leaves the
        // refusal to its callers.
        QCOMPARE(Perdidas(5, 10, 0, 3, 2), qint64(10));
        QCOMPARE(Perdidas(0, 0, 0, 5, 0), qint64(-5));
        // The sum of the two, 1999999999998, is far beyond 32 bits, so the arithmetic has to be
        // done in 64.
        QCOMPARE(Perdidas(999999999999, 999999999999, 0, 0, 0), qint64(1999999999998));
        // The whole text has to be a number: "12a" counts as 0 and not as 12. The sign is
        // accepted, as the -4 below shows.
        QCOMPARE(NumeroCaja(QStringLiteral("12a")), qint64(0));
        QCOMPARE(NumeroCaja(QStringLiteral("")), qint64(0));
        QCOMPARE(NumeroCaja(QStringLiteral("-4")), qint64(-4));
        QCOMPARE(NumeroCaja(QStringLiteral("999999999999")), qint64(999999999999));
    }
};

// Nothing here creates a widget, so the application object without a GUI is enough and the tests
// can run without a display.
QTEST_GUILESS_MAIN(TstResumenMensual)
#include "tst_resumen_mensual.moc"
