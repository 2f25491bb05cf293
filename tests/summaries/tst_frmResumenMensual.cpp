// The monthly-summary window on both engines: its load (rights of each tab's
// process, the kind of summary, a user bound to an institution), the period
// boxes, the tabs, the cascades of the filters, the dose grid and its cell
// editor, the dose save and delete
// and the close. Actions are driven by keyboard where a
// user can: digits and Enter in the grid, Alt shortcuts on the buttons.
#include "VentanaResumen.h"
#include "MensajesGuionados.h"
#include "DepuradorResumen.h"
#include "Globales.h"
#include "ResumenMensual.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::resumen;


// Each test slot has a partner ending in _data whose rows carry at least the engine letter, so the
// same steps run against both engines. Qt Test calls init before and cleanup after every row, not
// once per slot. A failed QVERIFY or QCOMPARE returns from the slot at once, so whatever must be
// undone after a failure belongs in cleanup and not at the end of a slot.
class TstFrmResumenMensual : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // The fixed date of 15 June 2015 is what the expected results rest on: 2016 is the following
    // year, July 2015 is a later month, and July 2014 and March 2015 are in the past. With the
    // real clock, those period checks would give other answers as time goes by.
    void init()
    {
        Err().limpiar();
        sesion();
        ResumenMensual::establecerFechaActual(QDate(2015, 6, 15));
    }
    // Runs after the slot has returned, also when a check failed half way, so the slot's local
    // window is already destroyed when the shared connection is closed.
    void cleanup()
    {
        gConexion.cerrar();
        // A null date takes the place of the pinned one, so the fixed June 2015 does not outlive
        // the row.
        ResumenMensual::establecerFechaActual(QDate());
        establecerAbridorReporteResumen({});
    }

    // The buttons follow the rights of each tab's own process.
    void derechos_por_proceso_data()
    {
        VK_DATOS_MOTORES();
    }
    void derechos_por_proceso()
    {
        VK_ABRIR();
        // The three flags of a process are save, delete and report, in that order: false, true,
        // false on the first code leaves cmdEliminar as the one enabled button of the first tab.
        // Rights are stored before the window is built because the button states are checked
        // straight after its construction.
        QVERIFY(derechos({{QStringLiteral("01030100000000"), false, true, false},
                          {QStringLiteral("01030200000000"), true, false, true},
                          {QStringLiteral("01030400000000"), false, false, true}}));
        MensajesGuionados mensajes;
        Ventana v;
        // The _Jer buttons have no process in the rights above and are expected disabled, so a
        // missing right counts as a refusal. The _Esq buttons take theirs from the code 010304,
        // not from the third entry's position in the window.
        const QList<std::pair<const char*, bool>> esperado{
            {"cmdGrabar", false},        {"cmdEliminar", true},       {"cmdReporte_Dosis", false},
            {"cmdGrabar_Biol", true},    {"cmdEliminar_Biol", false}, {"cmdReporte_Biol", true},
            {"cmdGrabar_Jer", false},    {"cmdEliminar_Jer", false},  {"cmdReporte_Jer", false},
            {"cmdGrabar_Esq", false},    {"cmdEliminar_Esq", false},  {"cmdReporte_Esq", true},
        };
        for (const auto& [boton, activo] : esperado)
            QVERIFY2(v.b(boton)->isEnabled() == activo, boton);
        // A grid load that finds rows enables the delete button only with its right.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto, "
                                     "strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol, "
                                     "strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, lngDistribuidas, "
                                     "lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) VALUES "
                                     "('057', '01', '05', '01', '001', ?, 2015, 3, 'B1', 'O', 0, 5, 0, 0, 0, 5, ?, ?)"),
                      {kIps1, false, false}));
        // Place, year and month have to be filled before the tab changes: the change to tab 1
        // starts the grid load, and without a year that load stops with a message instead of
        // reading rows.
        QVERIFY(v.lugar());
        v.periodo(QStringLiteral("2015"), QStringLiteral("3"));
        v.c<QTabWidget>("tabResumen")->setCurrentIndex(1);
        // The row count shows that the load did find the stored movement. Without it, the disabled
        // delete button below would prove nothing, as an empty grid could explain it as well.
        QCOMPARE(v.c<QTableWidget>("grdMovimiento")->rowCount(), 1);
        QVERIFY(!v.b("cmdEliminar_Biol")->isEnabled());
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // Only the two built-in accounts, known by their login, choose the kind of summary.
    void tipo_de_resumen_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("habilitado");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "usuario")) << m << "ANA" << "ANA" << false;
            QTest::newRow(qPrintable(e + "nombre de superusuario sin su cuenta"))
                << m << "ANA" << nombreCuentaSuperusuario() << false;
            QTest::newRow(qPrintable(e + "superusuario")) << m << nombreCuentaSuperusuario() << "Admin" << true;
            QTest::newRow(qPrintable(e + "cuenta de institución")) << m << nombreCuentaInstitucion() << "Inst" << true;
        }
    }
    void tipo_de_resumen()
    {
        VK_ABRIR();
        QFETCH(QString, login);
        QFETCH(QString, nombre);
        QFETCH(bool, habilitado);
        QVERIFY(todosLosDerechos());
        // Both globals are set before the window exists, since the state of the group is settled
        // during construction and no later step here would refresh it.
        gUsuario = login;
        gNombreUsuario = nombre;
        MensajesGuionados mensajes;
        Ventana v;
        QCOMPARE(v.c<QGroupBox>("fraTipoRes")->isEnabled(), habilitado);
        // The defaults from here on are the same for every row: being allowed to choose the kind
        // of summary does not change which kind is preselected, nor the ethnic group, population
        // group or country.
        QVERIFY(v.c<QRadioButton>("optTipoResumen_0")->isChecked());
        QCOMPARE(v.l("cmbEtnia")->currentText(), QStringLiteral("OTRAS ETNIAS"));
        QCOMPARE(v.l("cmbGrupoPob")->currentText(), QStringLiteral("OTRO GRUPO POBLACIONAL"));
        QCOMPARE(v.l("cmbPais")->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(v.l("cmbPais_A")->currentText(), QStringLiteral("COLOMBIA"));
    }

    // A user bound to an institution: the place lists pinned, the residence preset.
    void usuario_de_institucion_data()
    {
        VK_DATOS_MOTORES();
    }
    void usuario_de_institucion()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        // Set before the window is built, because the load is what turns this code into a pinned
        // country, department, municipality and institution.
        gCodIPSUsuario = kIps1;
        MensajesGuionados mensajes;
        Ventana v;
        const QList<std::pair<const char*, QString>> fijos{{"cmbPais", QStringLiteral("COLOMBIA")},
                                                           {"cmbDepto", QStringLiteral("ANTIOQUIA")},
                                                           {"cmbMpio", QStringLiteral("MEDELLIN")},
                                                           {"cmbIPS", QStringLiteral("HOSPITAL UNO")}};
        for (const auto& [lista, texto] : fijos) {
            QCOMPARE(v.l(lista)->currentText(), texto);
            QVERIFY2(!v.l(lista)->isEnabled(), lista);
        }
        // The residence lists start with the institution's own department and municipality, but
        // the municipality stays enabled. The place of vaccination is fixed for this user, the
        // place of residence is a suggestion.
        QCOMPARE(v.l("cmbDepto_A")->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(v.l("cmbMpio_A")->currentText(), QStringLiteral("MEDELLIN"));
        QVERIFY(v.l("cmbMpio_A")->isEnabled());
        // The pinned place is enough for the dose grid, stored rows are found.
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        // No place is chosen by hand here, unlike in the other dose tests. The stored dose can be
        // written after the window opened because the grid reads the table when the vaccine is
        // chosen, which is the last filter set.
        QVERIFY(v.elegir("cmbRegimen", QStringLiteral("CONTRIBUTIVO")) && v.elegir("cmbAdmin", QStringLiteral("NUEVA EPS")));
        v.periodo(QStringLiteral("2015"), QStringLiteral("3"));
        QVERIFY(v.elegir("cmbVac_Aplic", QStringLiteral("POLIO")));
        // A grid row reads as label, one value for each age group, then the row total. The stored
        // 3 belongs to group G002, the first age column, so the row is 3, 0, 0 and a total of 3.
        QCOMPARE(v.filas().at(1), QStringLiteral("1a. Dosis|3|0|0|3"));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // An empty mes means that the row ends at the year box; otherwise the message, if there is
    // one, is about the month. mesFinal is the text left in the month box: one digit is padded to
    // two even when the month is refused, so 0 stays as 00 and 7 as 07.
    void periodo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("mesFinal");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "año cero")) << m << "0" << "" << "debe suministrar un año valido" << "";
            QTest::newRow(qPrintable(e + "año de tres cifras")) << m << "123" << "" << "El año debe contener 4 digitos" << "";
            QTest::newRow(qPrintable(e + "año siguiente"))
                << m << "2016" << "" << "el año no debe ser posterior que el año actual" << "";
            QTest::newRow(qPrintable(e + "año 0123")) << m << "0123" << "" << "" << "";
            QTest::newRow(qPrintable(e + "mes 5")) << m << "2015" << "5" << "" << "05";
            QTest::newRow(qPrintable(e + "mes 0")) << m << "2015" << "0" << "El mes debe estar entre 1 y 12" << "00";
            QTest::newRow(qPrintable(e + "mes 13")) << m << "2015" << "13" << "El mes debe estar entre 1 y 12" << "13";
            QTest::newRow(qPrintable(e + "mes posterior del año actual"))
                << m << "2015" << "7" << "El mes no debe ser posterior al mes actual" << "07";
            QTest::newRow(qPrintable(e + "mes 7 del año anterior")) << m << "2014" << "7" << "" << "07";
        }
    }
    // Follows the keyboard path through both boxes and checks three things together: the exact
    // message, where the focus ends and the text left in the month box.
    void periodo()
    {
        VK_ABRIR();
        QFETCH(QString, ano);
        QFETCH(QString, mes);
        QFETCH(QString, mensaje);
        QFETCH(QString, mesFinal);
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        // The window has to be on screen before any typing, because the checks on
        // QApplication::focusWidget depend on real focus.
        QVERIFY(v.mostrar());
        escribir(v.t("txtAno"), ano);
        // The fourth digit moves on to the month; a shorter year is left with Tab.
        if (ano.size() < 4)
            QTest::keyClick(v.t("txtAno"), Qt::Key_Tab);
        // The focus must have reached the month when the year was accepted. That is so when no
        // message is expected at all, or when a month is given, since the expected message then
        // comes from the month. A refused year, such as 2016 with an empty month, skips this
        // check.
        if (mensaje.isEmpty() || !mes.isEmpty())
            QCOMPARE(QApplication::focusWidget(), v.t("txtMes"));
        // The month is checked when it is left with Enter, so typing alone would not bring up its
        // message or pad its digit.
        if (!mes.isEmpty()) {
            escribir(v.t("txtMes"), mes);
            enter(v.w.get());
        }
        // The whole list of messages is compared, so a second message for the same mistake would
        // fail the row too.
        QCOMPARE(mensajes.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (!mensaje.isEmpty()) {
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            // After a refusal the focus goes back to the box at fault: the year when the row has
            // no month, the month otherwise.
            QCOMPARE(QApplication::focusWidget(), mes.isEmpty() ? v.t("txtAno") : v.t("txtMes"));
        }
        QCOMPARE(v.t("txtMes")->text(), mesFinal);
    }

    // The dose and schedule tabs ask for the period; the movement tabs leave it to
    // their grid load.
    void pestanas_data()
    {
        VK_DATOS_MOTORES();
    }
    void pestanas()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        auto* tab = v.c<QTabWidget>("tabResumen");
        QCOMPARE(tab->tabText(3), QStringLiteral("Esquemas Terminados"));
        // Starts from an empty period. The message of a movement tab comes from its grid load and
        // differs in wording from the one of the schedule tab below, which shows which of the two
        // checks has run.
        tab->setCurrentIndex(1);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar el año")});
        QVERIFY(!v.l("cmbRegimen")->isVisible() && !v.c<QGroupBox>("fraAmbito")->isVisibleTo(v.w.get()));
        // The recorder gathers messages until it is emptied, so it is cleared before each tab
        // change; the next comparison then sees the messages of that change alone.
        mensajes.limpiar();
        tab->setCurrentIndex(3);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe registrar el año del resúmen")});
        // isVisibleTo answers relative to the window, that is, whether the group would appear once
        // the window does, so it needs no shown window.
        QVERIFY(v.c<QGroupBox>("fraAmbito")->isVisibleTo(v.w.get()));
        mensajes.limpiar();
        // With the year now filled in, going back to the dose tab gets past the year check and
        // stops at the month, which shows the order of the two.
        escribir(v.t("txtAno"), QStringLiteral("2015"));
        tab->setCurrentIndex(0);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe registrar el mes del resúmen")});
    }

    // A choice in a place list refills, mirrors or empties the lists below it.
    void cascadas_data()
    {
        VK_DATOS_MOTORES();
    }
    void cascadas()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        // One choice of department has three effects: the residence department takes the same
        // value and both municipality lists are filled with its two municipalities. The residence
        // municipality still has to be chosen, or be mirrored from the municipality as below.
        QVERIFY(v.elegir("cmbDepto", QStringLiteral("ANTIOQUIA")));
        QCOMPARE(v.l("cmbDepto_A")->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(v.l("cmbMpio")->count(), 2);
        QCOMPARE(v.l("cmbMpio_A")->count(), 2);
        QVERIFY(v.elegir("cmbMpio", QStringLiteral("MEDELLIN")));
        QCOMPARE(v.l("cmbMpio_A")->currentText(), QStringLiteral("MEDELLIN"));
        // Only the municipality's institutions that report vaccination.
        QCOMPARE(v.l("cmbIPS")->count(), 1);
        QCOMPARE(v.l("cmbIPS")->itemText(0), QStringLiteral("HOSPITAL UNO"));
        QVERIFY(v.elegir("cmbIPS", QStringLiteral("HOSPITAL UNO")));
        // The municipality chosen again empties the institution.
        QVERIFY(v.elegir("cmbMpio", QStringLiteral("BELLO")));
        // BELLO has no institution to offer, so both the text and the list are empty. Checking the
        // count as well as the text tells a refilled list from one that merely lost its selection.
        QCOMPARE(v.l("cmbIPS")->currentText(), QString());
        QCOMPARE(v.l("cmbIPS")->count(), 0);
        // The department chosen again empties both municipality choices.
        QVERIFY(v.elegir("cmbDepto", QStringLiteral("ANTIOQUIA")));
        // Choosing the same department again still runs the cascade: the selections are dropped
        // although the value did not change. Code that fills these lists has to go from the top
        // down, or a later choice higher up wipes the lower ones.
        QCOMPARE(v.l("cmbMpio")->currentText(), QString());
        QCOMPARE(v.l("cmbMpio_A")->currentText(), QString());
        // Regime, insurer and the Delete key on the regime.
        QVERIFY(v.elegir("cmbRegimen", QStringLiteral("CONTRIBUTIVO")));
        QCOMPARE(v.l("cmbAdmin")->count(), 1);
        QVERIFY(v.elegir("cmbAdmin", QStringLiteral("NUEVA EPS")));
        v.l("cmbRegimen")->setFocus();
        // Delete on the regime clears its choice and must run the cascade as well; otherwise an
        // insurer of the former regime could remain selected.
        QTest::keyClick(v.l("cmbRegimen"), Qt::Key_Delete);
        QCOMPARE(v.l("cmbRegimen")->currentText(), QString());
        QCOMPARE(v.l("cmbAdmin")->count(), 0);
        // The required-field check, in its order.
        QVERIFY(!v.w->Verificar_Campos_Requeridos(false));
        // The department is still chosen and the municipality was just emptied, so the
        // municipality is the first thing missing. The empty year and regime are not mentioned
        // yet, because the check stops at its first failure.
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Debe seleccionar el Municipio"));
        QVERIFY(v.elegir("cmbMpio", QStringLiteral("MEDELLIN")) && v.elegir("cmbIPS", QStringLiteral("HOSPITAL UNO")));
        QVERIFY(!v.w->Verificar_Campos_Requeridos(false));
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("debe suministrar el año "));
        // With true, the year, which is still empty, is passed over and the check goes on to the
        // regime, emptied above by the Delete key. With false, the line before, the same state
        // stops at the year.
        QVERIFY(!v.w->Verificar_Campos_Requeridos(true));
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("debe suministrar el régimen"));
        QCOMPARE(QApplication::focusWidget(), v.l("cmbRegimen"));
    }

    // The grid of a vaccine: rows, summary age groups, stored totals of the key
    // only, closed cells, totals, and the staging of the stored rows.
    void grilla_dosis_data()
    {
        VK_DATOS_MOTORES();
    }
    void grilla_dosis()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        // These first three rows share the key used by the window: not automatic, sector O, March
        // 2015. The ones after them each differ from it in one part and must not be counted. The
        // automatic 99 sits in the same cell as the 3, so a wrong filter would show up as 102 or
        // 99 there.
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        QVERIFY(dosis("V1", "R", 1, "G003", 4));
        QVERIFY(dosis("V1", "A", 1, "G001", 2));
        QVERIFY(dosis("V1", "D", 1, "G002", 99, true));        // automatic
        QVERIFY(dosis("V1", "D", 2, "G001", 8, false, "P"));   // other sector
        QVERIFY(dosis("V1", "D", 2, "G001", 6, false, "O", 2015, 4));  // other month
        // Another user's staged value for the same cell. It must neither appear in ANA's grid nor
        // be removed when her staging is emptied.
        QVERIFY(staged("LUIS", "D", 1, "G002", 50));
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        // Columns 1, 2 and 3 stand for the groups G002, G003 and G001, so the column order is not
        // the order of the codes. The cell positions used in the dose tests depend on it.
        QCOMPARE(v.titulos(), (QStringList{"  Dosis / Edades", "DE 1 A 4 AÑOS", "DE 5 A 9 AÑOS", "MENOR DE 1 AÑO",
                                           "       Total"}));
        // The newborn 2 falls in the column for under one year, the 3 in the first and the 4 in
        // the second. The bottom row adds the columns, 3, 4 and 2, and the corner holds the sum of
        // 9.
        QCOMPARE(v.filas(), (QStringList{"           R.Nacido|0|0|2|2", "1a. Dosis|3|0|0|3", "2a. Dosis|0|0|0|0",
                                         "1o. Refuerzo|0|4|0|4", "          Total|3|4|2|9"}));
        // Builds one string for each dose row, with 1 for a white, open cell and 0 for a closed
        // one; the total row and total column are left out. So 101 means that the second age group
        // is closed for that dose.
        QStringList abiertas;
        for (int i = 0; i < 4; ++i) {
            QString f;
            for (int j = 1; j <= 3; ++j)
                f += v.grid()->item(i, j)->background().color() == QColor(0xFF, 0xFF, 0xFF) ? u'1' : u'0';
            abiertas << f;
        }
        QCOMPARE(abiertas, (QStringList{"111", "101", "101", "110"}));
        // Building the grid also copies the stored rows of the key into the user's staging, which
        // is what a later save works from. The three rows excluded from the grid are missing here
        // as well.
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")),
                 (QStringList{"A 1 G001 2", "D 1 G002 3", "R 1 G003 4"}));
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("LUIS")),
                 QStringList{"D 1 G002 50"});
        QVERIFY(v.b("cmdGrabar")->isEnabled() && v.b("cmdEliminar")->isEnabled());
        QVERIFY(v.c<QLabel>("lbl_dosis")->isVisible());
        QVERIFY(mensajes.vistos().isEmpty());

        // The cell messages, and nothing at all on the totals or for a letter.
        const QList<std::tuple<int, int, QString>> casos{
            {1, 2, "Según el esquema de vacunación, no es permitido registrar dosis aplicadas en esta celda"},
            {0, 1, "Las dosis de recien nacido solo se permiten para menores de 1 año"},
            {4, 1, ""},
            {1, 4, ""},
        };
        for (const auto& [f, c, texto] : casos) {
            mensajes.limpiar();
            v.teclear(f, c, QStringLiteral("5"));
            QCOMPARE(mensajes.textos(), texto.isEmpty() ? QStringList() : QStringList{texto});
            QVERIFY(!v.t("txtDato")->isVisible());
        }
        // Cell 2, 1 is open and would take a digit, so the editor staying hidden is due to the
        // letter and the minus sign and not to the cell.
        v.grid()->setCurrentCell(2, 1);
        QTest::keyClicks(v.grid(), QStringLiteral("a-"));
        QVERIFY(!v.t("txtDato")->isVisible());
        // Still the three rows copied by the build: none of the refused keys has staged anything.
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")).size(), 3);
    }

    // A first Enter on a cell inserts the staged row, a second one modifies it;
    // the cell and its totals follow, and the editor moves down.
    void celda_dosis_data()
    {
        VK_DATOS_MOTORES();
    }
    void celda_dosis()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        QVERIFY(dosis("V1", "R", 1, "G003", 4));
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        // The first digit opens the editor and is kept as its first character, so the user does
        // not have to type it again.
        v.teclear(2, 1, QStringLiteral("7"));
        QVERIFY(v.t("txtDato")->isVisible());
        QCOMPARE(v.t("txtDato")->text(), QStringLiteral("7"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        QVERIFY(!v.t("txtDato")->isVisible());
        // The 7 goes into the row total, the column total, 3 + 7 = 10, and the corner, 10 + 4 =
        // 14. The totals are updated with the cell, without choosing the vaccine again.
        QCOMPARE(v.filas(), (QStringList{"           R.Nacido|0|0|0|0", "1a. Dosis|3|0|0|3", "2a. Dosis|7|0|0|7",
                                         "1o. Refuerzo|0|4|0|4", "          Total|10|4|0|14"}));
        QCOMPARE(v.grid()->currentRow(), 3);
        QCOMPARE(v.grid()->currentColumn(), 1);
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")),
                 (QStringList{"D 1 G002 3", "D 2 G002 7", "R 1 G003 4"}));
        // Again on the same cell: the staged row is changed, not doubled.
        v.teclear(2, 1, QStringLiteral("25"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")),
                 (QStringList{"D 1 G002 3", "D 2 G002 25", "R 1 G003 4"}));
        // The 25 replaces the 7 in the sums: the column is 3 + 25 = 28 and the corner 28 + 4 = 32.
        // Adding the new value without taking out the old one would give 35 and 39.
        QCOMPARE(v.filas().at(4), QStringLiteral("          Total|28|4|0|32"));
        // The last booster row moves to the first row of the next column.
        v.teclear(3, 2, QStringLiteral("0"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        // Row 3 is the last one before the totals. Moving down from it would land on a total, so
        // the cursor wraps to row 0 of column 3 instead.
        QCOMPARE(v.grid()->currentRow(), 0);
        QCOMPARE(v.grid()->currentColumn(), 3);
        // Zero is a value like any other: it overwrites the stored 4 instead of being taken as no
        // input.
        QCOMPARE(v.filas().at(3), QStringLiteral("1o. Refuerzo|0|0|0|0"));
        // Backspace on an emptied editor shows 0; leaving the editor writes nothing.
        v.teclear(1, 1, QStringLiteral("9"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Backspace);
        QTest::keyClick(v.t("txtDato"), Qt::Key_Backspace);
        QCOMPARE(v.t("txtDato")->text(), QStringLiteral("0"));
        // Moving the focus elsewhere closes the editor without committing, unlike Enter. The cell
        // keeps its 3, so neither the typed 9 nor the 0 shown after it was written.
        v.l("cmbVac_Aplic")->setFocus();
        QVERIFY(!v.t("txtDato")->isVisible());
        QCOMPARE(v.filas().at(1), QStringLiteral("1a. Dosis|3|0|0|3"));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Every build empties the user's staging before the stored rows of the key are
    // staged, the builds that stop early too; a failed copy shows the error and
    // leaves nothing of the user staged; a failed clear leaves the staging as it
    // was. Another user's staging is never touched.
    void vaciado_del_staging_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("vacuna");
        QTest::addColumn<bool>("guardadas");
        QTest::addColumn<QString>("fallo");
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<QString>("mensaje");
        // The same two rows that the test stages by hand. The first shares its cell with the
        // stored 3, so the result of a good build tells replacing, 3, from leaving, 9, and from
        // adding, 12.
        const QStringList antes{"D 1 G002 9", "D 2 G001 4"};
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "filas guardadas")) << m << "POLIO" << true << "" << QStringList{"D 1 G002 3"}
                                                             << "";
            QTest::newRow(qPrintable(e + "nada guardado")) << m << "POLIO" << false << "" << QStringList() << "";
            QTest::newRow(qPrintable(e + "vacuna sin esquema"))
                << m << "SIN ESQUEMA" << true << "" << QStringList()
                << "Esta vacuna no tiene esquema de vacunación asociado";
            QTest::newRow(qPrintable(e + "falla la copia"))
                << m << "POLIO" << true << "INSERT" << QStringList() << "fallo provocado";
            QTest::newRow(qPrintable(e + "falla el vaciado"))
                << m << "POLIO" << false << "DELETE" << antes << "fallo provocado";
            QTest::newRow(qPrintable(e + "falla el vaciado con filas guardadas"))
                << m << "POLIO" << true << "DELETE" << antes << "fallo provocado";
        }
    }
    void vaciado_del_staging()
    {
        VK_ABRIR();
        QFETCH(QString, vacuna);
        QFETCH(bool, guardadas);
        QFETCH(QString, fallo);
        QFETCH(QStringList, despues);
        QFETCH(QString, mensaje);
        QVERIFY(todosLosDerechos());
        if (guardadas)
            QVERIFY(dosis("V1", "D", 1, "G002", 3));
        QVERIFY(staged("LUIS", "D", 1, "G002", 50));
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        // Place and period are set first because each of these choices can start a build that
        // empties the staging. Rows staged earlier would be gone before the vaccine's build, the
        // one under test, had run.
        QVERIFY(v.lugar());
        v.periodo(QStringLiteral("2015"), QStringLiteral("3"));
        // Staged after the builds of the place and the period, before the vaccine's.
        QVERIFY(staged("ANA", "D", 1, "G002", 9));
        QVERIFY(staged("ANA", "D", 2, "G001", 4));
        // The failure is planted after the rows above are staged; with INSERT made to fail
        // earlier, those preparatory rows could not be written either.
        if (!fallo.isEmpty())
            QVERIFY(fallarEn(QStringLiteral("tblResumenVacXVac_import"), fallo));
        mensajes.limpiar();
        QVERIFY(v.elegir("cmbVac_Aplic", vacuna));
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")), despues);
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("LUIS")),
                 QStringList{"D 1 G002 50"});
        if (mensaje.isEmpty()) {
            QVERIFY(mensajes.vistos().isEmpty());
        } else {
            QVERIFY(!mensajes.vistos().isEmpty());
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            // Looks for a part of the text, since a database error may come wrapped in words of
            // the engine that differ between the two.
            QVERIFY2(mensajes.ultimo()->texto.contains(mensaje), qPrintable(mensajes.ultimo()->texto));
        }
        // Checked for every row, failed ones included: an error path that returned without ending
        // its transaction would leave the depth above zero and draw later writes into it.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
    }

    // A staging write that fails shows the error and leaves the cell as it was.
    void celda_fallida_data()
    {
        VK_DATOS_MOTORES();
    }
    void celda_fallida()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        // Planted once the grid is up, so that the write of the cell is what meets it and not the
        // build.
        QVERIFY(fallarEn(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("INSERT")));
        v.teclear(1, 1, QStringLiteral("6"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        QVERIFY(!mensajes.vistos().isEmpty());
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        // The staging write has to succeed before the cell is changed. Showing the 6 after a
        // failure would promise a value that the save could not find; the totals stay at zero for
        // the same reason.
        QCOMPARE(v.filas().at(1), QStringLiteral("1a. Dosis|0|0|0|0"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac_import")), qint64(0));
    }

    // Ten doses: each row keeps its own application number. On the desktop engine
    // the build first merges the month's duplicated rows of the vaccine.
    void diez_dosis_data()
    {
        VK_DATOS_MOTORES();
    }
    void diez_dosis()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        gMotorBD = QString(QLatin1Char(motor));
        QStringList depuraciones;
        // Stands in for the real merge: it notes year, month and vaccine and reports success
        // without touching any row. The build goes on as if the merge had been done.
        establecerDepuradorResumenDosis([&](int ano, int mes, const QString& vacuna) {
            depuraciones << QStringLiteral("%1/%2 %3").arg(ano).arg(mes).arg(vacuna);
            return true;
        });
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis(QStringLiteral("DIEZ")));
        // The function above refers to the local list by reference, so it is taken out before the
        // checks below, which may return early and leave it pointing at a list that no longer
        // exists.
        establecerDepuradorResumenDosis({});
        // Choosing place, period and vaccine must add up to one merge, for the chosen vaccine, on
        // the desktop engine and none on the server. The builds that run before a vaccine is known
        // do not ask for one.
        QCOMPARE(depuraciones, motor == kMotorEscritorio ? QStringList{QStringLiteral("2015/3 V10")} : QStringList());
        // Rows count from 0, so the tenth dose is in row 9. This vaccine has no newborn row,
        // whereas for POLIO that row pushes the first dose down to row 1; the application number
        // therefore cannot be taken from the row index alone.
        QCOMPARE(v.grid()->item(9, 0)->text(), QStringLiteral("10a. Dosis"));
        v.teclear(9, 1, QStringLiteral("4"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        // The two digits matter: a number read from the first character of the label 10a. Dosis
        // would be staged as 1 and land on the first dose.
        QCOMPARE(numero(QStringLiteral("SELECT intNumApli FROM tblResumenVacXVac_import WHERE strGUI = 'ANA'")),
                 qint64(10));
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Vaccines the grid cannot show.
    void vacunas_sin_grilla_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("vacuna");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "sin esquema"))
                << m << "SIN ESQUEMA" << "Esta vacuna no tiene esquema de vacunación asociado" << "";
            QTest::newRow(qPrintable(e + "sin grupos"))
                << m << "SIN GRUPOS" << "La vacuna  SIN GRUPOS  no tiene grupos de edad asociados" << "VERIFIQUE";
        }
    }
    void vacunas_sin_grilla()
    {
        VK_ABRIR();
        QFETCH(QString, vacuna);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        // The choice itself succeeds; it is the build started by it that stops with a message.
        QVERIFY(v.dosis(vacuna));
        QCOMPARE(mensajes.textos(), QStringList{mensaje});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        if (!titulo.isEmpty())
            QCOMPARE(mensajes.ultimo()->titulo, titulo);
        // After the refusal the window goes back to having no vaccine: grid and save button are
        // hidden and the list is emptied, so nothing can be typed or saved under a vaccine without
        // a grid.
        QVERIFY(!v.grid()->isVisible());
        QVERIFY(!v.b("cmdGrabar")->isVisible());
        QCOMPARE(v.l("cmbVac_Aplic")->currentText(), QString());
    }

    // Typed values are not dropped without a word.
    void cambio_de_vacuna_data()
    {
        VK_DATOS_MOTORES();
    }
    void cambio_de_vacuna()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        v.teclear(1, 1, QStringLiteral("6"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        // The same vaccine again keeps the typed value.
        QVERIFY(v.elegir("cmbVac_Aplic", QStringLiteral("POLIO")));
        QCOMPARE(v.filas().at(1), QStringLiteral("1a. Dosis|6|0|0|6"));
        QVERIFY(mensajes.vistos().isEmpty());
        // Another vaccine asks; No puts the former one back.
        mensajes.responder(Respuesta::No);
        QVERIFY(v.elegir("cmbVac_Aplic", QStringLiteral("DIEZ")));
        QCOMPARE(mensajes.textos(),
                 QStringList{QStringLiteral("Aún tiene información pendiente por GRABAR, si cambia de vacuna sin antes "
                                            "grabar perderá los datos registrados.\nRealmente desea cambiar de vacuna ? ")});
        // Putting back the former vaccine must not rebuild its grid from the stored rows: nothing
        // is stored here, so a rebuild would turn the 6 into 0 and empty the staging.
        QCOMPARE(v.l("cmbVac_Aplic")->currentText(), QStringLiteral("POLIO"));
        QCOMPARE(v.filas().at(1), QStringLiteral("1a. Dosis|6|0|0|6"));
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")),
                 QStringList{"D 1 G002 6"});
        // A build stopped by a missing filter leaves the staging as it was.
        mensajes.limpiar();
        // Clearing the residence municipality makes a filter missing, and the click on the other
        // sector starts a build. The missing filter is noticed before the staging is emptied,
        // unlike a vaccine without a schedule, whose build stops after the emptying.
        v.l("cmbMpio_A")->setCurrentIndex(-1);
        v.c<QRadioButton>("optSectorVac_1")->click();
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar el Municipio")});
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import"), QStringLiteral("ANA")),
                 QStringList{"D 1 G002 6"});
    }

    // The save moves exactly the user's staged rows of the month; the failure of
    // either step leaves both tables as they were and never reports success.
    void grabar_dosis_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("fallo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "sin fallo")) << m << "";
            QTest::newRow(qPrintable(e + "falla el reemplazo")) << m << "UPDATE";
            QTest::newRow(qPrintable(e + "falla la inserción")) << m << "INSERT";
        }
    }
    void grabar_dosis()
    {
        VK_ABRIR();
        QFETCH(QString, fallo);
        QVERIFY(todosLosDerechos());
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        QVERIFY(staged("LUIS", "D", 1, "G002", 50));
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        v.teclear(0, 1, QStringLiteral("1"));  // newborn row, refused
        // The 8 changes a dose that is already stored and the 2 below adds one that is not, so a
        // save has both something to replace and something to insert, and either failure has work
        // to interrupt.
        v.teclear(1, 1, QStringLiteral("8"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        v.teclear(2, 3, QStringLiteral("2"));
        QTest::keyClick(v.t("txtDato"), Qt::Key_Return);
        // Both pictures are taken after the typing, when the staging holds the 8 and the 2 but the
        // final table still has its 3. They are the state to which a failed save must return.
        const QStringList antes = instantanea(QStringLiteral("tblResumenVacXVac"));
        const QStringList stagingAntes = instantanea(QStringLiteral("tblResumenVacXVac_import"));
        if (!fallo.isEmpty())
            QVERIFY(fallarEn(QStringLiteral("tblResumenVacXVac"), fallo));
        mensajes.limpiar();
        // Queued before the shortcut, since the question is asked while the shortcut is still
        // being processed.
        mensajes.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(mensajes.vistos().first().texto, kPregunta);
        QCOMPARE(mensajes.vistos().first().titulo, QStringLiteral("VERIFIQUE"));
        // Holds for a good save as well: the staged rows are copied and stay in the staging, and
        // LUIS's row is left alone.
        QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac_import")), stagingAntes);
        if (fallo.isEmpty()) {
            QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Resumen Actualizado exitosamente"));
            QCOMPARE(mensajes.ultimo()->icono, Icono::Informacion);
            // The stored 3 becomes 8, not 11: the save replaces a total and does not add to it.
            // LUIS's staged 50 for the same cell does not reach the final table.
            QCOMPARE(totalesDosis(), (QStringList{"D 1 G002 8", "D 2 G001 2"}));
        } else {
            QVERIFY(!mensajes.vio(QStringLiteral("Resumen Actualizado exitosamente")));
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            // The case that matters most is the failing INSERT: a replacement already made in the
            // same save has to be undone, or the table would hold the 8 without the 2.
            QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac")), antes);
        }
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The save's refusals come in order, before the question.
    void grabar_rechazos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("vaciar");
        QTest::addColumn<QString>("mensaje");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "institución")) << m << "cmbIPS" << "Debe seleccionar la prestadora";
            QTest::newRow(qPrintable(e + "etnia")) << m << "cmbEtnia" << "debe suministrar la pertenencia Etnica";
            QTest::newRow(qPrintable(e + "residencia"))
                << m << "cmbDepto_A" << "Debe seleccionar el Departamento de residencia";
        }
    }
    void grabar_rechazos()
    {
        VK_ABRIR();
        QFETCH(QString, vaciar);
        QFETCH(QString, mensaje);
        QVERIFY(todosLosDerechos());
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        // Emptied after the grid was built, so the form was complete up to this point and the save
        // meets exactly one missing field. Messages raised by the change itself are cleared before
        // the shortcut.
        v.l(qPrintable(vaciar))->setCurrentIndex(-1);
        mensajes.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        // One message and no more: the save stops at the refusal and does not go on to ask for
        // confirmation.
        QCOMPARE(mensajes.textos(), QStringList{mensaje});
        QCOMPARE(QApplication::focusWidget(), v.l(qPrintable(vaciar)));
    }

    // The delete removes the stored and the staged rows of the key together.
    void eliminar_dosis_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("fallo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e = m == kMotorEscritorio ? QStringLiteral("A ") : QStringLiteral("S ");
            QTest::newRow(qPrintable(e + "sin fallo")) << m << "";
            QTest::newRow(qPrintable(e + "falla la tabla")) << m << "tblResumenVacXVac";
            QTest::newRow(qPrintable(e + "falla la preparación")) << m << "tblResumenVacXVac_import";
        }
    }
    void eliminar_dosis()
    {
        VK_ABRIR();
        QFETCH(QString, fallo);
        QVERIFY(todosLosDerechos());
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        // Shares the cell of the row to be deleted and differs just in being automatic, and the
        // next one in its sector. Both must survive the delete, which is bound to the same key as
        // the grid.
        QVERIFY(dosis("V1", "D", 1, "G002", 99, true));
        QVERIFY(dosis("V1", "D", 2, "G001", 8, false, "P"));
        QVERIFY(staged("LUIS", "D", 1, "G002", 50));
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        const QStringList antes = instantanea(QStringLiteral("tblResumenVacXVac"));
        const QStringList stagingAntes = instantanea(QStringLiteral("tblResumenVacXVac_import"));
        if (!fallo.isEmpty())
            QVERIFY(fallarEn(fallo, QStringLiteral("DELETE")));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_E);
        QCOMPARE(mensajes.vistos().first().texto, QStringLiteral("¿ Está seguro de eliminar los datos de esta vacuna ?"));
        if (fallo.isEmpty()) {
            QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Resumen eliminado exitosamente"));
            // Of the stored rows the 3 is gone, while the automatic 99 and the 8 of the other
            // sector remain. The staging is read for all users, which shows that ANA's copy went
            // and LUIS's row stayed.
            QCOMPARE(totalesDosis(), (QStringList{"D 1 G002 99", "D 2 G001 8"}));
            QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import")), QStringList{"D 1 G002 50"});
            // The grid had five rows before; after a delete it is reset to a single one and does
            // not keep showing the removed values.
            QCOMPARE(v.grid()->rowCount(), 1);
        } else {
            QVERIFY(!mensajes.vio(QStringLiteral("Resumen eliminado exitosamente")));
            // Whichever table fails, both are unchanged, so the two deletes stand or fall
            // together. Otherwise a staged copy could bring back on the next save what had been
            // deleted, or the reverse.
            QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac")), antes);
            QCOMPARE(instantanea(QStringLiteral("tblResumenVacXVac_import")), stagingAntes);
        }
    }

    // Closing asks, and removes only the user's own staged rows.
    void cerrar_data()
    {
        VK_DATOS_MOTORES();
    }
    void cerrar()
    {
        VK_ABRIR();
        QVERIFY(todosLosDerechos());
        QVERIFY(dosis("V1", "D", 1, "G002", 3));
        QVERIFY(staged("LUIS", "D", 1, "G002", 50));
        MensajesGuionados mensajes;
        Ventana v;
        QVERIFY(v.mostrar());
        QVERIFY(v.dosis());
        // The first attempt is refused to show that neither the window nor the staging is touched
        // before the answer. The two rows counted are ANA's copy of the stored dose, made by the
        // build, and LUIS's own.
        mensajes.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_C);
        QVERIFY(v.w->isVisible());
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac_import")), qint64(2));
        mensajes.responder(Respuesta::Si);
        // Escape takes the same path as the close button, with the same question and the same
        // clearing of the staging.
        QTest::keyClick(v.w.get(), Qt::Key_Escape);
        QVERIFY(!v.w->isVisible());
        QCOMPARE(totalesDosis(QStringLiteral("tblResumenVacXVac_import")), QStringList{"D 1 G002 50"});
        QCOMPARE(mensajes.vistos().last().texto,
                 QStringLiteral("¿Está seguro de salir del resumen mensual ? Es posible que pierda datos no grabados."));
    }
};

// As the tests use widgets, this main creates a QApplication before it runs them. The moc file is
// included below because a class with Q_OBJECT is defined in this source and not in a header;
// without it the slots would have no meta-object code to link to.
QTEST_MAIN(TstFrmResumenMensual)
#include "tst_frmResumenMensual.moc"
