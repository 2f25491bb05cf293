// The coverage series window: rows typed one at a time by their ten-column key,
// the coverage shown, generated rows locked, the year rules of both modes, and
// the automatic series of a municipality and year on both engines.
#include "BaseDatosPrueba.h"
#include "FixturaProgramacion.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmCoberturas.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// Schedules two doses and one booster for VOP. Tests that go on to elegirFila call this first,
// because that helper picks dose number 2.
bool esquemaPolio()
{
    const QString e = QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) "
                                     "VALUES (?, ?, ?)");
    return fijarSql(e, {"VOP", "D", 1}) && fijarSql(e, {"VOP", "D", 2}) && fijarSql(e, {"VOP", "R", 1});
}

// Shows the window and waits until it is active, since the tests depend on focus changes and
// shortcuts. A window that stays inactive only logs a warning, and the test goes on. Callers
// declare the result after their database and message objects, so the window is destroyed before
// both.
std::unique_ptr<frmCoberturas> abrir()
{
    auto w = std::make_unique<frmCoberturas>();
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("la ventana no quedó activa");
    return w;
}

// Walks the lists as a user does: each list is left for the next one, so its
// leave handler runs on its own.
void elegirEn(QWidget* w, const char* nombre, const QString& texto)
{
    // fromLatin1 suits the plain ASCII names passed here; txtAño has to go through QStringLiteral
    // instead, because its ñ takes more than one byte in UTF-8.
    auto* c = control<QComboBox>(w, QString::fromLatin1(nombre));
    // Focus moves before the choice, so the previous list's leave handler has finished by the time
    // an item of this one is looked up.
    c->setFocus();
    elegir(c, texto);
}

// Types the place from country down to municipality, then the year. The closing focus change
// leaves the year box, which is what sets off the year check that reglas_del_anio reads without
// saving anything.
void elegirLugar(frmCoberturas& w, const QString& ano)
{
    elegirEn(&w, "cmbPais", QStringLiteral("COLOMBIA"));
    elegirEn(&w, "cmbDepto", QStringLiteral("ANTIOQUIA"));
    elegirEn(&w, "cmbMpio", QStringLiteral("MEDELLIN"));
    escribir(control<QLineEdit>(&w, QStringLiteral("txtAño")), ano);
    control<QComboBox>(&w, QStringLiteral("cmbVac"))->setFocus();
}

// Completes the key that elegirLugar began: vaccine, application type, number and age group.
// Moving on to txtVac leaves the age group list, the last part of the key, and a stored row is
// then expected in the boxes. After a save it can be called alone, because the place stays.
void elegirFila(frmCoberturas& w)
{
    elegirEn(&w, "cmbVac", QStringLiteral("POLIO"));
    elegirEn(&w, "cmbTipoApli", QStringLiteral("DOSIS"));
    elegirEn(&w, "cmbNumAplic", QStringLiteral("2"));
    elegirEn(&w, "cmbGrupoEdad", QStringLiteral("<01 AÑO"));
    control<QLineEdit>(&w, QStringLiteral("txtVac"))->setFocus();
}

// Reads the row straight from the table, not from the window, under the same key that elegirLugar
// with 2020 and elegirFila type. Population 3 with 2 vaccinated and a false flag gives
// "3/2/manual"; no row gives "ninguna".
QString fila()
{
    const auto f = gConexion.primeraFila(QStringLiteral(
        "SELECT lngPoblacion, lngVacunados, logAutomatico FROM tblCoberturas_Prog WHERE strCodPais = '057' "
        "AND strCodRegion = '01' AND strCodDepto = '05' AND strCodSubReg = '01' AND strCodMpio = '001' "
        "AND strAño = '2020' AND strCodVacuna = 'VOP' AND strTipoapli = 'D' AND intNumApli = 2 "
        "AND strCodGredad = 'G001'"));
    if (!f)
        return QStringLiteral("ninguna");
    return QStringLiteral("%1/%2/%3").arg(f->entero(u"lngPoblacion")).arg(f->entero(u"lngVacunados")).arg(
        f->logico(u"logAutomatico") ? QStringLiteral("auto") : QStringLiteral("manual"));
}

// Takes nine values in this order: programming type, subregion, year as text, age group,
// application type, application number, regime, insurer, persons.
const QString kProg = QStringLiteral(
    "INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
    "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, strCodAdmin, "
    "intNroPersonas) VALUES (?, '057', '01', '05', ?, '001', ?, 'VOP', ?, ?, ?, ?, ?, ?)");
// Takes eleven values: subregion, provider, year and month as numbers, the users' department and
// municipality, application type, number, age group, doses applied, automatic flag. Insurer and
// regime are fixed.
const QString kDosis = QStringLiteral(
    "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
    "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, strCodDepto_Usrs, "
    "strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) "
    "VALUES ('057', '01', '05', ?, '001', ?, 'EPS000', '5', ?, ?, '057', ?, ?, 'VOP', ?, ?, ?, ?, ?)");

}  // namespace

// Each test builds its own database, seeds it, creates the message script and only then opens the
// window. Replies are queued before the action that asks, and results are checked both in the
// messages and in tblCoberturas_Prog.
class TstFrmCoberturas : public QObject {
    Q_OBJECT

private slots:
    // gConexion is global and outlives each test's database object, so it is closed once, after
    // the last test.
    void cleanupTestCase() { gConexion.cerrar(); }

    void registro_manual_data() { VK_DATOS_MOTORES(); }
    // Takes one manual row through its whole life: insert, reload by key, update, delete, then
    // cancel and close. The steps build on each other, so their order matters.
    void registro_manual()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        QVERIFY(esquemaPolio());
        MensajesGuionados mensajes;
        auto w = abrir();
        QVERIFY(!control<QGroupBox>(w.get(), "fraMpio")->isEnabled());
        QVERIFY(!control<QGroupBox>(w.get(), "fraDatos")->isVisible());
        QVERIFY(!control<QPushButton>(w.get(), "cmdGenerar")->isEnabled());
        // Only vaccines counted in the summaries are offered.
        QCOMPARE(textos(control<QComboBox>(w.get(), "cmbVac")), (QStringList{"HEPATITIS B", "POLIO"}));
        atajo(w.get(), Qt::Key_R);
        // Mode 1 is manual entry, and the close button turns into Cancel; the end of this test
        // relies on that when one click returns to mode 0 and a second closes.
        QCOMPARE(w->modo(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Series cronológicas - Registro manual"));
        QCOMPARE(control<QPushButton>(w.get(), "cmdCerrar")->text(), QStringLiteral("&Cancelar"));
        elegirLugar(*w, QStringLiteral("2020"));
        elegirFila(*w);
        // "02 AÑOS" is absent because its link to VOP has logResumen false. "01 AÑO" comes first
        // since the character 0 sorts before <.
        QCOMPARE(textos(control<QComboBox>(w.get(), "cmbGrupoEdad")), (QStringList{"01 AÑO", "<01 AÑO"}));
        auto* pob = control<QLineEdit>(w.get(), "txtPob");
        auto* vac = control<QLineEdit>(w.get(), "txtVac");
        auto* cob = control<QLineEdit>(w.get(), "txtCob");
        QVERIFY(pob->text().isEmpty());
        QVERIFY(!control<QPushButton>(w.get(), "cmdEliminar")->isEnabled());
        // Whole numbers only: no minus sign, no point.
        escribir(pob, QStringLiteral("-3.0"));
        // Refused characters are dropped one at a time, so the 0 after the point still enters and
        // gives 30, not 3.
        QCOMPARE(pob->text(), QStringLiteral("30"));
        escribir(pob, QStringLiteral("3"));
        escribir(vac, QStringLiteral("2"));
        // Leaving the vaccinated box brings the coverage up to date: 2 of 3 is 66.67, rounded to
        // two decimals.
        pob->setFocus();
        QCOMPARE(cob->text(), QStringLiteral("66.67"));
        atajo(w.get(), Qt::Key_G);
        QCOMPARE(mensajes.textos(), QStringList{"Actualización exitosa"});
        QCOMPARE(fila(), QStringLiteral("3/2/manual"));
        // After a save the place stays and the row's lists start again.
        QCOMPARE(control<QComboBox>(w.get(), "cmbMpio")->currentText(), QStringLiteral("MEDELLIN"));
        QCOMPARE(control<QComboBox>(w.get(), "cmbTipoApli")->count(), 0);
        // The same key is found again and updated.
        elegirFila(*w);
        QCOMPARE(pob->text(), QStringLiteral("3"));
        QCOMPARE(cob->text(), QStringLiteral("66.67"));
        QVERIFY(control<QPushButton>(w.get(), "cmdEliminar")->isEnabled());
        escribir(pob, QStringLiteral("8"));
        escribir(vac, QStringLiteral("1"));
        // Focus enters the vaccinated box and leaves it again, so its leave handler runs whichever
        // box had focus. 1 of 8 shows as 12.5, without a trailing zero.
        vac->setFocus();
        pob->setFocus();
        QCOMPARE(cob->text(), QStringLiteral("12.5"));
        mensajes.limpiar();
        w->cmdGrabar_Click();
        QCOMPARE(fila(), QStringLiteral("8/1/manual"));
        // A count of 1 over the whole table shows that the second save updated the row and did not
        // insert another.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblCoberturas_Prog")), 1);
        // The delete asks and removes the row of the same key.
        elegirFila(*w);
        mensajes.limpiar();
        // The reply is queued first because the question is asked and answered inside the shortcut
        // call below.
        mensajes.responder(Respuesta::Si);
        atajo(w.get(), Qt::Key_E);
        QCOMPARE(mensajes.textos(),
                 (QStringList{"¿ Está seguro de eliminar este registro de cobertura ?", "Eliminación exitosa"}));
        QCOMPARE(fila(), QStringLiteral("ninguna"));
        // Cancel goes back to the start; close then closes.
        w->cmdCerrar_Click();
        QCOMPARE(w->modo(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Series cronológicas"));
        QVERIFY(w->isVisible());
        w->cmdCerrar_Click();
        QVERIFY(!w->isVisible());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    void fila_automatica_bloqueada()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(mundoProgramacion());
        QVERIFY(esquemaPolio());
        // Stores a row flagged automatic under the very key that elegirFila selects and fila
        // reads; 10 of 40 gives the coverage of 25 expected below.
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, "
                                        "strCodSubReg, strCodMpio, strAño, strCodVacuna, strTipoapli, intNumApli, "
                                        "strCodGredad, lngPoblacion, lngVacunados, logAutomatico) "
                                        "VALUES ('057','01','05','01','001','2020','VOP','D',2,'G001',40,10,?)"),
                         {true}));
        MensajesGuionados mensajes;
        auto w = abrir();
        w->cmdRegistrar_Click();
        elegirLugar(*w, QStringLiteral("2020"));
        elegirFila(*w);
        QCOMPARE(control<QLineEdit>(w.get(), "txtCob")->text(), QStringLiteral("25"));
        QVERIFY(!control<QPushButton>(w.get(), "cmdGrabar")->isEnabled());
        QVERIFY(!control<QPushButton>(w.get(), "cmdEliminar")->isEnabled());
        // The actions themselves refuse it too.
        escribir(control<QLineEdit>(w.get(), "txtPob"), QStringLiteral("99"));
        // The handlers are called directly because disabled buttons would swallow a click, and the
        // handlers must hold the lock on their own.
        w->cmdGrabar_Click();
        // With a yes waiting, a delete that got as far as asking would go through and the row
        // would vanish. The empty message list below shows that neither action even asks.
        mensajes.responder(Respuesta::Si);
        w->cmdEliminar_Click();
        QCOMPARE(fila(), QStringLiteral("40/10/auto"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // A non-empty ano is typed as it stands and desfase is then ignored; otherwise the year is the
    // current one plus desfase, so the cases do not age. An empty mensaje means no message is
    // expected.
    void reglas_del_anio_data()
    {
        QTest::addColumn<bool>("generacion");
        QTest::addColumn<int>("desfase");  // from the current year
        QTest::addColumn<QString>("ano");   // when not a year of the current one
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("manual, año actual") << false << 0 << "" << "El año debe ser menor que el actual";
        QTest::newRow("manual, año anterior") << false << -1 << "" << "";
        QTest::newRow("manual, tres cifras") << false << 0 << "201" << "El año debe contener cuatro dígitos";
        // Generation accepts the current and the next year, while manual entry takes the current
        // one as an error.
        QTest::newRow("automática, año actual") << true << 0 << "" << "";
        QTest::newRow("automática, año siguiente") << true << 1 << "" << "";
        QTest::newRow("automática, tres cifras") << true << 0 << "201" << "El año debe contener cuatro dígitos";
    }
    void reglas_del_anio()
    {
        QFETCH(bool, generacion);
        QFETCH(int, desfase);
        QFETCH(QString, ano);
        QFETCH(QString, mensaje);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(mundoProgramacion());
        MensajesGuionados mensajes;
        auto w = abrir();
        generacion ? w->cmdGenerar_Click() : w->cmdRegistrar_Click();
        elegirLugar(*w, ano.isEmpty() ? QString::number(QDate::currentDate().year() + desfase) : ano);
        // Nothing is saved here: the message comes from leaving the year box. Comparing whole
        // lists also catches a message shown twice.
        QCOMPARE(mensajes.textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    }

    // The automatic series of a municipality and year.
    void generacion_data()
    {
        // VK_ABRIR_MOTOR in the test picks the engine of the row, so this table supplies the motor
        // column by hand next to caso.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        for (const char* caso : {"primera", "recalculo", "recalculo rechazado", "sin programacion",
                                 "sin dosis digitadas", "recalculo sin programacion"}) {
            // The A or S prefix keeps row names distinct, as every case runs once per engine.
            QTest::newRow(qPrintable(QStringLiteral("A ") + caso)) << kMotorEscritorio << QString::fromUtf8(caso);
            QTest::newRow(qPrintable(QStringLiteral("S ") + caso)) << kMotorServidor << QString::fromUtf8(caso);
        }
    }
    // The text of caso steers everything: which rows are seeded, which reply is queued and which
    // rows and messages are expected. A new case therefore needs its branch in the seeding and in
    // the expectations.
    void generacion()
    {
        QFETCH(QString, caso);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoProgramacion());
        if (caso != QLatin1String("sin programacion") && caso != QLatin1String("recalculo sin programacion")) {
            // One key under two regimes: their persons add up.
            QVERIFY(fijarSql(kProg, {"O", "01", "2020", "G001", "D", 2, "5", "EPS000", 30}));
            QVERIFY(fijarSql(kProg, {"O", "01", "2020", "G001", "D", 2, "1", "EPS001", 10}));
            // Affiliated programming and another year do not count.
            QVERIFY(fijarSql(kProg, {"A", "01", "2020", "G002", "D", 1, "1", "EPS001", 99}));
            QVERIFY(fijarSql(kProg, {"O", "01", "2019", "G002", "D", 1, "5", "EPS000", 77}));
            // This booster key has no typed doses, so it must still appear in the series, as 50
            // persons and 0 vaccinated.
            QVERIFY(fijarSql(kProg, {"O", "01", "2020", "G002", "R", 1, "5", "EPS000", 50}));
        }
        if (caso != QLatin1String("sin dosis digitadas")) {
            // Typed doses of two months add up; automatic ones, other subregions and
            // keys the programming lacks are left out.
            QVERIFY(fijarSql(kDosis, {"01", "I1", 2020, 1, "05", "001", "D", 2, "G001", 4, false}));
            // 4 and 3 make the 7 expected for D2 G001. The rows left out carry larger, differing
            // amounts, so one wrongly counted would show: the automatic 100 would give 107, the
            // other subregion's 50 would give 57.
            QVERIFY(fijarSql(kDosis, {"01", "I1", 2020, 2, "05", "001", "D", 2, "G001", 3, false}));
            QVERIFY(fijarSql(kDosis, {"01", "I2", 2020, 2, "05", "001", "D", 2, "G001", 100, true}));
            QVERIFY(fijarSql(kDosis, {"02", "I1", 2020, 3, "05", "001", "D", 2, "G001", 50, false}));
            QVERIFY(fijarSql(kDosis, {"01", "I1", 2020, 4, "05", "001", "D", 3, "G001", 60, false}));
            QVERIFY(fijarSql(kDosis, {"01", "I1", 2019, 4, "05", "001", "D", 2, "G001", 70, false}));
        }
        // The old row uses D9, a key the programming never holds, so its presence afterwards tells
        // whether the earlier series was kept or removed.
        if (caso.startsWith(QLatin1String("recalculo")))
            QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, "
                                            "strCodSubReg, strCodMpio, strAño, strCodVacuna, strTipoapli, intNumApli, "
                                            "strCodGredad, lngPoblacion, lngVacunados, logAutomatico) "
                                            "VALUES ('057','01','05','01','001','2020','VOP','D',9,'G002',5,5,?)"),
                             {false}));
        MensajesGuionados mensajes;
        auto w = abrir();
        w->cmdGenerar_Click();
        elegirLugar(*w, QStringLiteral("2020"));
        // Only these cases start with a stored series, so only they are asked about recalculating.
        if (caso.startsWith(QLatin1String("recalculo")))
            mensajes.responder(caso == QLatin1String("recalculo rechazado") ? Respuesta::No : Respuesta::Si);
        atajo(w.get(), Qt::Key_G);
        // The year box ends up empty in every case, including the refused and the unsuccessful
        // ones.
        QCOMPARE(control<QLineEdit>(w.get(), "txtAño")->text(), QString());

        QStringList filas;
        // The fixed order makes the list comparable: D rows come before R rows.
        gConexion.recorrer(QStringLiteral("SELECT strTipoapli, intNumApli, strCodGredad, lngPoblacion, lngVacunados, "
                                          "logAutomatico FROM tblCoberturas_Prog ORDER BY strTipoapli, intNumApli"),
                           {}, [&](const Fila& f) {
                               // Yields texts such as "D2 G001 40/7 auto"; a row that is not
                               // automatic ends after the numbers, as in "D9 G002 5/5".
                               filas << QStringLiteral("%1%2 %3 %4/%5%6")
                                            .arg(f.texto(u"strTipoapli"))
                                            .arg(f.entero(u"intNumApli"))
                                            .arg(f.texto(u"strCodGredad"))
                                            .arg(f.entero(u"lngPoblacion"))
                                            .arg(f.entero(u"lngVacunados"))
                                            .arg(f.logico(u"logAutomatico") ? QStringLiteral(" auto") : QString());
                               return true;
                           });
        QStringList esperadas;
        QStringList vistos;
        // Both cases end in the same rows: recalculating replaces the old series, so D9 is gone.
        if (caso == QLatin1String("primera") || caso == QLatin1String("recalculo")) {
            esperadas = {"D2 G001 40/7 auto", "R1 G002 50/0 auto"};
            vistos = {"Generación automática de cobertura exitosa"};
        } else if (caso == QLatin1String("recalculo rechazado")) {
            // After a no, the old row stays as it was and no message follows the question.
            esperadas = {"D9 G002 5/5"};
        } else if (caso == QLatin1String("sin programacion")) {
            vistos = {"No existe PROGRAMACION en este año. No es posible realizar el proceso."};
        } else if (caso == QLatin1String("sin dosis digitadas")) {
            // Missing doses do not stop the series: the programmed keys are written with 0
            // vaccinated, and the message differs from the success one.
            esperadas = {"D2 G001 40/0 auto", "R1 G002 50/0 auto"};
            vistos = {"No existen vacunados con estos criterios"};
        } else {
            // Here esperadas stays empty: after the yes the old row is removed, and without
            // programming nothing takes its place.
            vistos = {"No existe poblacion con estos criterios"};
        }
        // The question is asked before the work starts, so it stands ahead of the result message.
        if (caso.startsWith(QLatin1String("recalculo")))
            vistos.prepend(QStringLiteral("Este año ya tiene cobertura calculada, desea recalcularla ?"));
        QCOMPARE(filas, esperadas);
        QCOMPARE(mensajes.textos(), vistos);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A failed delete stops the rebuild and leaves the old series.
    void generacion_fallida_no_deja_nada_a_medias()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(mundoProgramacion());
        // Programming is present so that the run gets past the check for it. Its 30 persons differ
        // from the stored 5, which makes a replaced row easy to tell from the old one.
        QVERIFY(fijarSql(kProg, {"O", "01", "2020", "G001", "D", 2, "5", "EPS000", 30}));
        QVERIFY(fijarSql(QStringLiteral("INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, "
                                        "strCodSubReg, strCodMpio, strAño, strCodVacuna, strTipoapli, intNumApli, "
                                        "strCodGredad, lngPoblacion, lngVacunados) "
                                        "VALUES ('057','01','05','01','001','2020','VOP','D',2,'G001',5,5)")));
        // The dose summary is missing: the build fails after the delete.
        QVERIFY(fijarSql(QStringLiteral("ALTER TABLE tblResumenVacXVac RENAME TO tblResumen_fuera")));
        MensajesGuionados mensajes;
        auto w = abrir();
        w->cmdGenerar_Click();
        elegirLugar(*w, QStringLiteral("2020"));
        // The stored row makes the window ask about recalculating, and the yes lets the rebuild
        // begin.
        mensajes.responder(Respuesta::Si);
        w->Generar_Automatica();
        QVERIFY(fijarSql(QStringLiteral("ALTER TABLE tblResumen_fuera RENAME TO tblResumenVacXVac")));
        // Only the two numbers are compared, since the insert above sets no automatic flag. A
        // delete that was not undone would give "ninguna" here.
        QCOMPARE(fila().section(QLatin1Char('/'), 0, 1), QStringLiteral("5/5"));
        // The last message has to name the window and the method in which the error arose.
        QVERIFY(mensajes.ultimo()->texto.contains(QStringLiteral("frmCoberturas(Generar_Automatica)")));
    }
};

// QTEST_MAIN supplies the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TstFrmCoberturas)
#include "tst_frmCoberturas.moc"
