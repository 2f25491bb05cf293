// The dose-detail window: its modes and rights, the checks of its fields, the save of
// a dose typed from the card, the modification and the deletion with reversal.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "ConsultaPrueba.h"
#include "CopiaAplicaciones.h"
#include "ErrorActual.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "GrabacionHistoria.h"
#include "MensajesGuionados.h"
#include "ModUsrVacunacion.h"
#include "VentanaPrueba.h"
#include "frmDetallesHistoria.h"
#include "frmUsuarios.h"
#include "frmUsuariosHistoria.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;
namespace mu = vk::ModUsrVacunacion;

namespace {

// Stored dates are year/month/day text, while the window is opened with day/month/year, so this
// same day appears as "15/03/2024" in the tests. The person is born 2024/01/10, so on this date
// the age is two full months: the "2" and "Mes(es)" of dosisPenta and the age 2, measure "M", that
// grabacionSinVentana expects.
const QString kFecha = QStringLiteral("2024/03/15");
const QString kProceso = QStringLiteral("01010300000000");

// Must run after the database is open, because the engine letter and the two boolean literals are
// read from gConexion. Tests that need another session change the globals after this call; an
// earlier change would be lost to the assignments below.
void sesion()
{
    // Both resets come first. They clear what an earlier data row left in the process-wide
    // globals, and run any later they could undo the values set below.
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    // With the superuser flag off, the profile given by derechosHistoria decides what the user may
    // do. permisos turns it on again in the one row that needs it.
    gSuperUsuario = false;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("OPERADORA");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
}

// Profile "T01" with the rights given on the vaccination history.
bool derechosHistoria(bool grabar, bool eliminar)
{
    return derechos(QStringLiteral("mnuUsu2"), grabar, eliminar, true, kProceso);
}

// The vaccines (VPEN of three doses, VHB, VTRES of three doses and no booster), the
// biological BPENTA with its lots and the person RC 1001 born 2024/01/10.
bool escenario()
{
    // The chain stops at the first step that fails and returns false, which the QVERIFY of the
    // caller reports. Lot L1 starts with 10 units and syringe lot LJ1 with 20; eliminar expects
    // exactly these two amounts back after a full reversal. BPENTA covers both VPEN and VHB, which
    // is why deleting an applied dose also asks about the other vaccine.
    return instituciones() && vacunaConCuentas("VPEN", "PENTAVALENTE", 3, 0, 0) &&
           entradaEsquema("VPEN", "D", 1, 0, " ", 2, "M", 11, "M") &&
           entradaEsquema("VPEN", "D", 2, 2, "M", 2, "M", 11, "M") &&
           entradaEsquema("VPEN", "D", 3, 2, "M", 2, "M", 11, "M") && vacunaConCuentas("VHB", "HEPATITIS B", 2, 0, 1) &&
           entradaEsquema("VHB", "A", 1, 0, " ", 0, "D", 29, "D") &&
           entradaEsquema("VHB", "D", 1, 0, " ", 2, "M", 11, "M") &&
           entradaEsquema("VHB", "D", 2, 2, "M", 4, "M", 11, "M") &&
           biologico("BPENTA", "PENTAVALENTE", {{"VPEN", true}, {"VHB", true}}, "993102") &&
           grupoEdad("G000", "MENORES DE UN AÑO", 0, 0, "A", "A", "A") && grupoVacuna("VPEN", "G000", true, false) &&
           grupoVacuna("VHB", "G000", true, false) && grupoEdad("0000", "MENORES DE UN AÑO", 0, 11, "M", "A", "A") &&
           esquemaTer("0000", "VPEN", "D", 3, true, true) && lote("BPENTA", "L1", "B", "O", 10, 1250.5, 10, 5) &&
           jeringa("J01", "JERINGA 1 ML") && lote("J01", "LJ1", "J", "O", 20, 100, 20, 0) &&
           personaRegistro("RC", "1001", "2024/01/10", "F", "2", 9);
}

// A dose typed from the card.
bool dosisTipeada(const QString& vacuna, const QString& tipo, int numero, const QString& fecha)
{
    // The row goes straight into the table, so no stock, summary or log row is written along with
    // it. The false bound last is logAplic, the mark of a dose that was not applied here. 'ANTES'
    // is the text the tests look for to see that the window read this row. The stored age stays 2
    // whatever date is given.
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                                " strCodTipoApli, intValorApli, strFechaVacuna, strCodBiol, strCodProc, logAplic,"
                                " strObservaciones, intValorEdad, strUnidadMediEdad, strCodTipoUsr, strCodAdmin)"
                                " VALUES (?, '1001', 'RC', ?, ?, ?, ?, 'BPENTA', '993102', ?, 'ANTES', 2, '2', '2',"
                                " 'EPS000')"),
                 {kIps, vacuna, tipo, numero, fecha, false});
}

// The dose of VPEN "D" 1 applied here from lot L1 with a syringe of LJ1.
RegistroVacunacionActual dosisPenta()
{
    // Only builds the record and writes nothing; eliminar and eliminarCopia pass it to
    // RegistrarDosis. The age is filled by hand and must agree with the birth date and kFecha:
    // 2024/01/10 to 2024/03/15 is two full months.
    RegistroVacunacionActual r =
        registro("RC", "1001", "2024/01/10", "VPEN", "PENTAVALENTE", "BPENTA", "L1", kFecha);
    conJeringa(r, "J01", "LJ1");
    r.paciente.gCodGrupoPob = 9;
    r.paciente.txtEdad = QStringLiteral("2");
    r.paciente.lbl_MediEdad = QStringLiteral("Mes(es)");
    r.dosis.gAplTipoApli = QStringLiteral("D");
    r.dosis.gAplNumApli = 1;
    r.dosis.txtDosis_R = QStringLiteral("1");
    r.dosis.gAplCodBiol = QStringLiteral("993102");
    r.dosis.txtNumFac = QStringLiteral("F-1");
    r.dosis.txtVrProc = QStringLiteral("15000");
    return r;
}

// What a dose changes outside its own history rows.
QStringList estado()
{
    // The order is part of the contract: eliminar compares the whole list with literal values and
    // reads the movement count at index 4. COALESCE turns the sum over an empty table into 0, so
    // those entries read "0" instead of null.
    return {
        texto("SELECT COALESCE(SUM(lngTotAplicadas), 0) FROM tblResumenVacXVac"),
        texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodProducto = 'BPENTA'"),
        texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodProducto = 'J01'"),
        texto("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'BPENTA'"),
        texto("SELECT COUNT(*) FROM tblKardMoviInst"),
        texto("SELECT COALESCE(SUM(lngAplicadas), 0) FROM tblResumen_MoviXBiol"),
        texto("SELECT COUNT(*) FROM tblRips_Procedim"),
        texto("SELECT COUNT(*) FROM tblRips_Facturas"),
    };
}

// Makes every delete of the table fail.
bool rechazarBorrados(const QString& tabla)
{
    // PostgreSQL needs a function and a trigger that calls it. The trigger fires once per row, so
    // a delete that matches no row still succeeds; the table must hold a row the tested operation
    // deletes. The table name is put in with arg because an identifier cannot be bound as a
    // parameter.
    if (gConexion.esServidor())
        return fijar(QStringLiteral("CREATE FUNCTION vk_rechazo_b() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'borrado rechazado'; END $$ LANGUAGE plpgsql")) &&
               fijar(QStringLiteral("CREATE TRIGGER vk_rechazo_b BEFORE DELETE ON %1 "
                                    "FOR EACH ROW EXECUTE FUNCTION vk_rechazo_b()")
                         .arg(tabla));
    // SQLite takes the refusal inside the trigger body. RAISE(ABORT) undoes the current statement
    // but leaves the transaction open, so taking back the earlier statements is left to the code
    // under test.
    return fijar(QStringLiteral("CREATE TRIGGER vk_rechazo_b BEFORE DELETE ON %1 BEGIN "
                                "SELECT RAISE(ABORT, 'borrado rechazado'); END")
                     .arg(tabla));
}

// Owns the vaccination window that each detail window is built over by reference, so it must
// outlive them. The tests declare it before the detail window, and destruction in reverse order
// then keeps that rule.
struct Vacunacion {
    std::unique_ptr<frmUsuarios> w;
    Vacunacion()
    {
        // The person is loaded here, so escenario must have run before this object is created.
        w = std::make_unique<frmUsuarios>();
        w->TraerDatosUsuario(QStringLiteral("1001"), QStringLiteral("RC"));
    }
    // The window over the vaccination window: mode 1, or 0 with the card's dose.
    std::unique_ptr<frmDetallesHistoria> abrir(int modo, const QString& vacuna = {}, const QString& tipo = {},
                                               int numero = 0, const QString& fecha = {}) const
    {
        // Mode and selection are set before the window is built, so they are in place from its
        // constructor on. The selection is global and outlives a window; in mode 1 the default
        // arguments overwrite what an earlier call chose. The date is expected as day/month/year.
        w->registro().dosis.gModoAplicacion = modo;
        SeleccionCarnet& s = gSeleccionCarnet;
        s.gSelNumDoc = QStringLiteral("1001");
        s.gSelCodVacuna = vacuna;
        s.gSelTipoApli = tipo;
        s.gSelNumApli = numero;
        s.gSelFecha = fecha;
        auto d = std::make_unique<frmDetallesHistoria>(*w);
        // Shortcuts, typed keys and focus changes need an active window, so the window is shown,
        // activated and waited for before a test gets it. The result of the wait is dropped, so a
        // timeout here does not fail the test by itself.
        d->show();
        QApplication::setActiveWindow(d.get());
        (void)QTest::qWaitForWindowActive(d.get());
        return d;
    }
};

// This helper and the two after it fix the widget type, so a test only gives the name of the
// control.
QPushButton* boton(QWidget* w, const char* n)
{
    return control<QPushButton>(w, QLatin1String(n));
}
QLineEdit* caja(QWidget* w, const char* n)
{
    return control<QLineEdit>(w, QLatin1String(n));
}
QComboBox* lista(QWidget* w, const char* n)
{
    return control<QComboBox>(w, QLatin1String(n));
}

// Types a date into the three boxes, each full box moving the focus on.
void teclearFecha(QWidget* d, const QString& dia, const QString& mes, const QString& ano)
{
    // A box with all its digits is expected to pass the focus on by itself. For a shorter text the
    // helper clicks the next control as a user would: for day "5" it clicks the month box. Empty
    // texts take the same path, so after a refused day "32" the year box and the vaccinator list
    // are still clicked, and further messages may follow the first.
    QTest::mouseClick(caja(d, "txtDia_Historia"), Qt::LeftButton);
    QTest::keyClicks(caja(d, "txtDia_Historia"), dia);
    if (dia.size() < 2)
        QTest::mouseClick(caja(d, "txtMes_Historia"), Qt::LeftButton);
    // The keys go to whatever widget has the focus, not to the month box by name. If the day box
    // did not move the focus on, the month digits would land in the wrong place and the comparison
    // of the boxes would show it.
    QTest::keyClicks(QApplication::focusWidget(), mes);
    if (mes.size() < 2)
        QTest::mouseClick(caja(d, "txtAno_Historia"), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), ano);
    // A year such as "199" never fills its box, so only leaving it can bring up the check for four
    // digits. The click on the vaccinator list does that.
    if (ano.size() < 4)
        QTest::mouseClick(lista(d, "cmbVacunador_H"), Qt::LeftButton);
}

// Chooses vaccine and biological the way a user does, leaving each list.
void elegirVacuna(QWidget* d, const QString& vacuna, const QString& biologico)
{
    // The focus is moved by hand because the checks belong to leaving a list: focusing the
    // biological list is what ends the choice of the vaccine. A QVERIFY that fails in this helper
    // marks the test as failed but returns only from the helper, so the caller goes on with its
    // next line.
    QComboBox* v = lista(d, "cmbVacuna_H");
    v->setFocus();
    QVERIFY(elegir(v, vacuna));
    QComboBox* b = lista(d, "cmbBiol_H");
    b->setFocus();
    // With an empty biological the choice stops with the focus on the biological list.
    // esquemaCompleto uses this to see the refusal of the vaccine alone.
    if (!biologico.isEmpty()) {
        QVERIFY(elegir(b, biologico));
        lista(d, "cmbVacunador_H")->setFocus();
    }
}

}  // namespace

// Each test function opens its own database, then sets up the session, the scenario and the rights
// in that order, and creates the windows last. gConexion and the session values are global, so a
// test must not count on anything left by another.
class TstFrmDetallesHistoria : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test runs this after every data row, also when the row failed. The connection and the
    // openers are global, so without it the next row would start with an open database and with an
    // opener from the previous one.
    void cleanup()
    {
        establecerAbridorVacunacion(Companera::CargarCarnet, {});
        gConexion.cerrar();
    }

    // The buttons of each mode follow the rights on the history's process.
    void permisos_data()
    {
        // The superuser row has both rights off, so a button enabled in that row owes it to the
        // superuser flag alone. The two rows with a single right show that saving and deleting are
        // granted apart from each other.
        QTest::addColumn<bool>("super");
        QTest::addColumn<bool>("grabar");
        QTest::addColumn<bool>("eliminar");
        QTest::newRow("sin derechos") << false << false << false;
        QTest::newRow("sólo grabar") << false << true << false;
        QTest::newRow("sólo eliminar") << false << false << true;
        QTest::newRow("superusuario") << true << false << false;
    }
    void permisos()
    {
        QFETCH(bool, super);
        QFETCH(bool, grabar);
        QFETCH(bool, eliminar);
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        // The dose must be stored before the second window opens, since mode 0 shows an existing
        // row.
        QVERIFY(dosisTipeada("VPEN", "D", 1, kFecha));
        QVERIFY(derechosHistoria(grabar, eliminar));
        // Set after sesion, which turns the flag off, and before any window is built.
        gSuperUsuario = super;
        MensajesGuionados mensajes;
        Vacunacion v;
        {
            // The inner block destroys the entry window before the detail window is opened over
            // the same vaccination window.
            auto d = v.abrir(1);
            QCOMPARE(d->windowTitle(), QStringLiteral("Ingreso de vacunas Históricas"));
            QVERIFY(boton(d.get(), "cmdGrabar_H")->isVisible());
            QCOMPARE(boton(d.get(), "cmdGrabar_H")->isEnabled(), super || grabar);
            QVERIFY(!boton(d.get(), "cmdModi_H")->isVisible());
            QVERIFY(!boton(d.get(), "cmdEli_H")->isVisible());
            // The fields can be used in entry mode even without the right to save; only the save
            // button follows the right. In detail mode below, the same group is locked for every
            // profile, superuser included.
            QVERIFY(control<QGroupBox>(d.get(), QStringLiteral("fraDetalles"))->isEnabled());
        }
        auto d = v.abrir(0, "VPEN", "D", 1, "15/03/2024");
        QCOMPARE(d->windowTitle(), QStringLiteral("Detalles de la aplicación seleccionada"));
        QVERIFY(!boton(d.get(), "cmdGrabar_H")->isVisible());
        QCOMPARE(boton(d.get(), "cmdModi_H")->isEnabled(), super || grabar);
        QCOMPARE(boton(d.get(), "cmdEli_H")->isEnabled(), super || eliminar);
        QVERIFY(!control<QGroupBox>(d.get(), QStringLiteral("fraDetalles"))->isEnabled());
        QCOMPARE(caja(d.get(), "txtDia_Historia")->text(), QStringLiteral("15"));
        // 'ANTES' exists only in the row written by dosisTipeada, so finding it here proves that
        // the window loaded that row.
        QCOMPARE(caja(d.get(), "txtObserva")->text(), QStringLiteral("ANTES"));
        QCOMPARE(lista(d.get(), "cmbVacuna_H")->currentText(), QStringLiteral("PENTAVALENTE"));
        QCOMPARE(caja(d.get(), "txtDosis")->text(), QStringLiteral("1"));
        // A shortcut of a button the profile lacks does nothing.
        if (!(super || eliminar)) {
            // The count of one shows that nothing was deleted, and the empty message list that not
            // even the confirmation was asked. Rows that hold the right to delete skip this step,
            // since there the shortcut would start a real deletion.
            atajo(d.get(), Qt::Key_E);
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("1"));
            QCOMPARE(mensajes.textos(), QStringList());
        }
        QCOMPARE(mensajes.sinRespuesta(), QStringList());
    }

    // The messages of the date boxes; the save repeats them on Enter.
    void fechas_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");  // day/month/year left in the boxes
        // Worked out when the test runs, so the date stays in the future whenever that is. The
        // "dd" and "MM" formats below pad with zeros, so both boxes are filled and move the focus
        // on by themselves.
        const QDate manana = QDate::currentDate().addDays(1);
        // "//" means that all three boxes end up empty. An out-of-range value clears its own box
        // and keeps the ones before it: month 13 after day 05 leaves "05//".
        QTest::newRow("día 32") << "32" << "" << "" << "El dia debe estar entre 1 y 31" << "//";
        QTest::newRow("día 00") << "00" << "" << "" << "El dia debe estar entre 1 y 31" << "//";
        QTest::newRow("mes 13") << "05" << "13" << "" << "El Mes debe estar entre 1 y 12" << "05//";
        QTest::newRow("año de tres cifras") << "05" << "03" << "199" << "El año de aplicación debe contener cuatro digitos"
                                            << "05/03/";
        // Unlike the three-digit year above, which is cleared, a refused four-digit year stays in
        // its box.
        QTest::newRow("año 1899") << "05" << "03" << "1899" << "El año de aplicación debe ser posterior a 1900"
                                  << "05/03/1899";
        // Each part is within its own range, so only the check of the whole date can refuse it.
        // The boxes keep what was typed.
        QTest::newRow("31 de febrero") << "31" << "02" << "2024"
                                       << "La fecha de aplicacion de la vacuna es incorrecta. Verifique" << "31/02/2024";
        // A valid calendar date that breaks a rule empties all three boxes. The same happens in
        // the next row, one day before the birth date of 2024/01/10.
        QTest::newRow("mañana") << manana.toString("dd") << manana.toString("MM") << manana.toString("yyyy")
                                << "La fecha de aplicación debe ser anterior o igual a la fecha actual" << "//";
        QTest::newRow("antes de nacer") << "09" << "01" << "2024"
                                        << "La fecha de aplicación de la vacuna no debe ser anterior que la fecha de "
                                           "nacimiento"
                                        << "//";
        // The empty message marks the accepted case. The single digit comes back padded, "5" as
        // "05".
        QTest::newRow("un día de 5") << "5" << "04" << "2024" << "" << "05/04/2024";
    }
    void fechas()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        MensajesGuionados mensajes;
        Vacunacion v;
        auto d = v.abrir(1);
        // Vaccine and biological are chosen first because the dose number depends on them. The
        // empty message list checked next makes sure that the first message found later comes from
        // the date.
        elegirVacuna(d.get(), QStringLiteral("PENTAVALENTE"), QStringLiteral("PENTAVALENTE"));
        QCOMPARE(mensajes.textos(), QStringList());
        teclearFecha(d.get(), dia, mes, ano);
        if (mensaje.isEmpty())
            QCOMPARE(mensajes.textos().join('|'), QString());
        else
            QCOMPARE(mensajes.textos().value(0), mensaje);
        // Joining the three boxes with slashes checks in one comparison what was kept and what was
        // cleared, in the format of the queda column.
        QCOMPARE(caja(d.get(), "txtDia_Historia")->text() + QLatin1Char('/') + caja(d.get(), "txtMes_Historia")->text() +
                     QLatin1Char('/') + caja(d.get(), "txtAno_Historia")->text(),
                 queda);
        if (mensaje.isEmpty()) {
            // A good date gets its application: the first dose.
            QCOMPARE(caja(d.get(), "txtDosis")->text(), QStringLiteral("1"));
            QCOMPARE(control<QLabel>(d.get(), QStringLiteral("lblDosis_Ref"))->text(), QStringLiteral("Dosis"));
        }
        // Holds for good and bad dates alike: typing a date may work out the dose but must not
        // save anything.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("0"));
    }

    // A vaccine whose schedule the person completed cannot be typed again.
    void esquemaCompleto()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        // Writes doses 1 to 3 on the 15th of March, April and May 2024, since n + 2 gives months
        // 3, 4 and 5. They match the three "D" entries that escenario gives VPEN, so the schedule
        // is complete.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(dosisTipeada("VPEN", "D", n, QStringLiteral("2024/0%1/15").arg(n + 2)));
        MensajesGuionados mensajes;
        Vacunacion v;
        auto d = v.abrir(1);
        // No biological is given: the refusal has to come on leaving the vaccine list, which is
        // also emptied.
        elegirVacuna(d.get(), QStringLiteral("PENTAVALENTE"), QString());
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Este usuario ya tiene el esquema completo con esta vacuna")});
        QCOMPARE(lista(d.get(), "cmbVacuna_H")->currentIndex(), -1);
        // The save by its shortcut refuses it again, whatever the lists show.
        mensajes.limpiar();
        // The vaccine is put back and the other boxes are filled directly with setText, so the
        // save meets a form that looks filled in. Dose 4 is one more than the schedule has, and
        // 01/01/2025 falls after the birth and after the three stored doses.
        QVERIFY(elegir(lista(d.get(), "cmbVacuna_H"), QStringLiteral("PENTAVALENTE")));
        caja(d.get(), "txtDosis")->setText(QStringLiteral("4"));
        for (const char* c : {"txtDia_Historia", "txtMes_Historia"})
            caja(d.get(), c)->setText(QStringLiteral("01"));
        caja(d.get(), "txtAno_Historia")->setText(QStringLiteral("2025"));
        atajo(d.get(), Qt::Key_G);
        // Looks for the message anywhere in the list and not as the only one, because other checks
        // may have spoken while the fields were filled. The row count after it proves that nothing
        // was saved.
        QVERIFY(mensajes.vio(QStringLiteral("Este usuario ya tiene el esquema completo con esta vacuna")));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("3"));
    }

    // The vaccination window opens the window from the card's entry button and from
    // Enter on a date of the card; Esc closes it and the card is drawn again.
    void abridores()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        // This test works in the vaccination window itself, so the profile also gets rights on
        // mnuUsu with its own process code, besides those on the history.
        QVERIFY(derechos(QStringLiteral("mnuUsu"), true, true, true, QStringLiteral("01010100000000")));
        QVERIFY(dosisTipeada("VPEN", "D", 1, kFecha));
        // The other tests build the detail window directly. Here the vaccination window has to
        // open it, so the openers must be installed before its button or its card is used.
        instalarHistoriaVacunacion();
        instalarDetallesHistoria();
        MensajesGuionados mensajes;
        Vacunacion v;
        v.w->show();
        QStringList vistos;
        // The detail window is modal, so the call that opens it does not return until it closes.
        // The look is queued with a zero timer beforehand and runs inside the window's own event
        // loop; mirar must therefore be called before each opening. If no detail window is active
        // then, nothing is added and the comparison of vistos fails.
        const auto mirar = [&] {
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<frmDetallesHistoria*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                // Title and observations are noted before Esc closes the window. The observations
                // tell the two openings apart: empty for a new entry, ANTES for the stored dose.
                vistos << d->windowTitle() + QLatin1Char('|') + caja(d, "txtObserva")->text();
                QTest::keyClick(d, Qt::Key_Escape);
            });
        };
        mirar();
        // Returns only after the queued look has closed the window with Esc.
        boton(v.w.get(), "cmdAdi_H")->click();
        QTableWidget* carnet = v.w->findChild<QTableWidget*>(QStringLiteral("grdCarnet"));
        // Row 1 is PENTAVALENTE (names in order), column 2 its first dose.
        QVERIFY(carnet->item(1, 2) && !carnet->item(1, 2)->text().isEmpty());
        carnet->setFocus();
        carnet->setCurrentCell(1, 2);
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the table.
        QTest::mouseClick(carnet->viewport(), Qt::LeftButton, {}, carnet->visualItemRect(carnet->item(1, 2)).center());
        mirar();
        QTest::keyClick(carnet, Qt::Key_Return);
        // cleanup only takes away the opener of the card, so this one is removed here, ahead of
        // the last comparisons, which would leave the function if they failed.
        establecerAbridorVacunacion(Companera::DetallesHistoria, {});
        QCOMPARE(vistos, (QStringList{QStringLiteral("Ingreso de vacunas Históricas|"),
                                      QStringLiteral("Detalles de la aplicación seleccionada|ANTES")}));
        QCOMPARE(carnet->item(1, 2)->text(), QStringLiteral("15/03/2024"));
    }

    // A user bound to an institution: the place is preset and locked, and another
    // institution's dose can be neither modified nor deleted, not even by shortcut.
    void usuarioDeInstitucion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        QVERIFY(dosisTipeada("VPEN", "D", 1, kFecha));  // recorded at the first institution
        // Set after sesion, which resets the globals, and before the windows are built. From here
        // on the stored dose belongs to an institution other than the user's.
        gCodIPSUsuario = kOtraIps;
        MensajesGuionados mensajes;
        Vacunacion v;
        {
            auto d = v.abrir(1);
            // Locks only the group of the place, and the code box already shows the user's own
            // institution.
            QVERIFY(!control<QGroupBox>(d.get(), QStringLiteral("Frame9"))->isEnabled());
            QCOMPARE(caja(d.get(), "txtCodIPS")->text(), kOtraIps);
        }
        auto d = v.abrir(0, "VPEN", "D", 1, "15/03/2024");
        QVERIFY(!boton(d.get(), "cmdModi_H")->isEnabled());
        QVERIFY(!boton(d.get(), "cmdEli_H")->isEnabled());
        // A Yes is left ready on purpose: if the deletion went as far as asking, it would be
        // answered and the row would disappear. The count of one and the empty message list show
        // that it never asked.
        mensajes.responder(Respuesta::Si);
        // The handlers are called directly, past the disabled buttons, so they have to check the
        // institution by themselves. The mode staying at 0 shows that no modification began.
        d->cmdEli_H_Click();
        d->cmdModi_H_Click();
        QCOMPARE(d->modo(), 0);
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("1"));
        QCOMPARE(mensajes.textos(), QStringList());
        // The institution's own dose can be.
        gCodIPSUsuario = kIps;
        auto propia = v.abrir(0, "VPEN", "D", 1, "15/03/2024");
        QVERIFY(boton(propia.get(), "cmdEli_H")->isEnabled());
        gCodIPSUsuario.clear();
    }

    // A dose typed from the card: one row, not applied here, nothing else moves; the
    // log line and the message. A refused log line leaves nothing written.
    void historica_data() { VK_DATOS_MOTORES(); }
    void historica()
    {
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        // Taken before any window is used and compared again after the save, to show that a typed
        // dose touches no stock, summary, movement or billing row.
        const QStringList antes = estado();
        MensajesGuionados mensajes;
        Vacunacion v;
        auto d = v.abrir(1);
        elegirVacuna(d.get(), QStringLiteral("PENTAVALENTE"), QStringLiteral("PENTAVALENTE"));
        teclearFecha(d.get(), "15", "03", "2024");
        QCOMPARE(mensajes.textos(), QStringList());
        // Typing filters the text: "ana, luz" loses its comma and turns to capitals. In the
        // observations the apostrophe, comma, backquote and bar are dropped, so "o'k,`|" becomes
        // "OK".
        QTest::keyClicks(lista(d.get(), "cmbVacunador_H"), QStringLiteral("ana, luz"));
        QCOMPARE(lista(d.get(), "cmbVacunador_H")->currentText(), QStringLiteral("ANA LUZ"));
        QTest::keyClicks(caja(d.get(), "txtObserva"), QStringLiteral("o'k,`|"));
        QCOMPARE(caja(d.get(), "txtObserva")->text(), QStringLiteral("OK"));
        // A failing log line: nothing stays, only the error is told.
        QVERIFY(rechazarEscrituras(QStringLiteral("tblTransacciones_Usrs")));
        mensajes.responder(Respuesta::Si);
        atajo(d.get(), Qt::Key_G);
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("0"));
        QVERIFY(!mensajes.vio(QStringLiteral("Historia adicionada exitosamente")));
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("Error"));
        // The refusal must be gone before the second attempt. On the server, dropping the function
        // with CASCADE also drops the triggers that use it; on the desktop engine there are two
        // triggers, one ending in _i and one in _u, dropped one by one.
        QVERIFY(gConexion.ejecutar(gConexion.esServidor() ? QStringLiteral("DROP FUNCTION vk_rechazo() CASCADE")
                                                          : QStringLiteral("DROP TRIGGER vk_rechazo_i")));
        if (!gConexion.esServidor())
            QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TRIGGER vk_rechazo_u")));
        // Again, with Enter on the default button.
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        // Enter in the observations box is swallowed; in the lot box it saves.
        caja(d.get(), "txtObserva")->setFocus();
        enter(d.get());
        QCOMPARE(mensajes.textos(), QStringList());
        caja(d.get(), "txtLote")->setFocus();
        enter(d.get());
        QCOMPARE(mensajes.textos(), (QStringList{QStringLiteral("¿Están correctos los datos ?"),
                                                 QStringLiteral("Historia adicionada exitosamente")}));
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN'"));
        QVERIFY(f.has_value());
        // logAplic is what separates a typed dose from one applied here; the deletion later
        // depends on it to know whether there is stock and summary to give back.
        QVERIFY(!f->logico(u"logAplic"));
        QCOMPARE(f->texto(u"strCodTipoApli"), QStringLiteral("D"));
        QCOMPARE(int(f->entero(u"intValorApli")), 1);
        QCOMPARE(f->texto(u"strFechaVacuna"), kFecha);
        QCOMPARE(f->texto(u"strNomVacunador"), QStringLiteral("ANA LUZ"));
        QCOMPARE(f->texto(u"strObservaciones"), QStringLiteral("OK"));
        QCOMPARE(f->texto(u"strCodBiol"), QStringLiteral("BPENTA"));
        QCOMPARE(estado(), antes);
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                 QStringLiteral("REGISTRO LA VACUNA HISTORICA PENTAVALENTE AL USUARIO RC 1001"));
        // Ready for the next one.
        QCOMPARE(lista(d.get(), "cmbVacuna_H")->currentIndex(), -1);
        QCOMPARE(caja(d.get(), "txtDia_Historia")->text(), QString());
        QVERIFY(d->isVisible());
    }

    // The save without the window: the outcome and what to tell come back as data,
    // and a refused save leaves no row.
    void grabacionSinVentana_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        // Three cases on two engines give six rows, each named after the engine letter and the
        // case.
        for (const char* c : {"completa", "sin biologico", "falla registro"})
            for (char m : {kMotorEscritorio, kMotorServidor})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(c))))
                    << m << QString::fromLatin1(c);
    }
    void grabacionSinVentana()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, caso);
        sesion();
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        Vacunacion v;
        // The request is filled by hand with what the window would otherwise supply. The
        // vaccination window is created only to load the person, and no rights are given, since
        // this path goes through no button.
        mu::PeticionGrabacionHistoria p;
        p.modo = 1;
        p.registro = v.w->registro();
        p.registro.dosis.gAplTipoApli = QStringLiteral("D");
        p.registro.dosis.gAplNumApli = 1;
        // The same patient data stand on both sides of the request, so the save finds no
        // difference between the person on record and the one on screen.
        p.actual = p.registro.paciente;
        p.medidaEdad = QStringLiteral("M");
        p.sexo = QStringLiteral("F");
        p.embarazada = QStringLiteral("N");
        p.vacuna = QStringLiteral("PENTAVALENTE");
        p.codVacuna = QStringLiteral("VPEN");
        // An empty biological stands for a required field left out. It must end as missing data
        // and not as an error.
        p.codBiol = caso == QLatin1String("sin biologico") ? QString() : QStringLiteral("BPENTA");
        p.codPais = QStringLiteral("057");
        p.codDepto = QStringLiteral("05");
        p.codMpio = QStringLiteral("001");
        p.codIPS = kIps;
        p.fecha = kFecha;
        p.usuario = gNombreUsuario;
        // Placed after the person is loaded and right before the save, so that only the save meets
        // the refusal.
        if (caso == QLatin1String("falla registro"))
            QVERIFY(rechazarEscrituras(QStringLiteral("tblTransacciones_Usrs")));
        // Err is global. Cleared here, whatever it holds afterwards comes from this save, and the
        // checks of Err().hay() below depend on that.
        Err().limpiar();
        const mu::ResultadoGrabacionHistoria r = mu::GrabarDosisHistoria(p);
        // What the save says comes back to the caller; only a failing step's own
        // report may show, once the rollback has ended the transaction.
        for (const MensajeVisto& m : mensajes.vistos())
            QCOMPARE(m.titulo, QStringLiteral("Error"));
        if (caso != QLatin1String("falla registro"))
            QCOMPARE(mensajes.textos(), QStringList());
        using Estado = mu::ResultadoGrabacionHistoria::Estado;
        // Text and title are joined by a bar for a single comparison. A notice with no title ends
        // in the bar, as in the successful case.
        QStringList avisos;
        for (const mu::AvisoHistoria& a : r.avisos)
            avisos << a.texto + QLatin1Char('|') + a.titulo;
        const QString filas = texto("SELECT COUNT(*) FROM tblHistoria_Vac");
        if (caso == QLatin1String("completa")) {
            QCOMPARE(r.estado, Estado::Grabada);
            QCOMPARE(avisos, QStringList{QStringLiteral("Historia adicionada exitosamente|")});
            QCOMPARE(r.avisos[0].icono, Icono::Informacion);
            QCOMPARE(r.codBiol, QStringLiteral("BPENTA"));
            // From 2024/01/10 to 2024/03/15 is two full months, so the result carries 2 with
            // measure "M".
            QCOMPARE(r.edad, 2);
            QCOMPARE(r.medidaEdad, QStringLiteral("M"));
            // The dose of the chosen vaccine, dated as typed, from the chosen biological.
            QCOMPARE(texto("SELECT strFechaVacuna || ' ' || strCodBiol FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN'"
                           " AND strCodTipoApli = 'D' AND intValorApli = 1"),
                     kFecha + QStringLiteral(" BPENTA"));
            QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                     QStringLiteral("REGISTRO LA VACUNA HISTORICA PENTAVALENTE AL USUARIO RC 1001"));
        } else if (caso == QLatin1String("sin biologico")) {
            QCOMPARE(r.estado, Estado::FaltanDatos);
            QCOMPARE(avisos,
                     QStringList{QStringLiteral("Verifique si realmente registró todos los datos requeridos...|VERIFIQUE")});
            QCOMPARE(r.avisos[0].icono, Icono::Critico);
            QCOMPARE(filas, QStringLiteral("0"));
            // A refusal over missing data is an ordinary outcome: it brings a notice and leaves no
            // error behind. The failing case below is the reverse, with no notices, an error set
            // and a place filled in ubicacion.
            QVERIFY(!Err().hay());
        } else {
            QCOMPARE(r.estado, Estado::Fallo);
            QVERIFY(r.avisos.isEmpty());
            QVERIFY(!r.ubicacion.isEmpty());
            QVERIFY(Err().hay());
            QCOMPARE(filas, QStringLiteral("0"));
            // The log table was the one that refused the write, and the history count of zero
            // shows that the dose written with it was rolled back.
            QCOMPARE(texto("SELECT COUNT(*) FROM tblTransacciones_Usrs"), QStringLiteral("0"));
        }
    }

    // A vaccine with the longest name the catalogue takes shows whole once chosen, and the
    // window still fits the screen.
    void nombresEnteros()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        const QString largo = QStringLiteral("PENTAVALENTE MONOINYECTABLE ACELULAR - CINCO DOSIS");
        // Holds the sample at the full 50 characters, so editing the text cannot quietly make the
        // test easier.
        QCOMPARE(largo.size(), 50);
        // The catalogue is changed before the window is built, so its list loads the long name.
        // Only the vaccine is renamed; the biological is still chosen as PENTAVALENTE.
        QVERIFY(fijar("UPDATE tblVacunas SET strNomVacuna = ? WHERE strCodVacuna = 'VPEN'", {largo}));
        MensajesGuionados mensajes;
        Vacunacion v;
        auto d = v.abrir(1);
        elegirVacuna(d.get(), largo, QStringLiteral("PENTAVALENTE"));
        // Gives the event loop a moment to apply pending layout changes before anything is
        // measured.
        QTest::qWait(20);
        for (const char* nombre : {"cmbVacuna_H", "cmbBiol_H"}) {
            QComboBox* l = lista(d.get(), nombre);
            QStyleOptionComboBox opcion;
            // initFrom copies only what any widget has, such as rectangle, state and font.
            // Editable and frame are specific to combo boxes and change the room left for the
            // text, so they are set by hand.
            opcion.initFrom(l);
            opcion.editable = l->isEditable();
            opcion.frame = l->hasFrame();
            // The part of the list where the text is drawn, without frame or arrow. Comparing with
            // the full width of the widget would pass even when the arrow covers the end of the
            // name.
            const QRect campo = l->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, l);
            const int texto = l->fontMetrics().horizontalAdvance(l->currentText());
            QVERIFY2(campo.width() >= texto, qPrintable(QStringLiteral("%1: %2 px para %3 px")
                                                            .arg(QLatin1String(nombre)).arg(campo.width()).arg(texto)));
        }
        // frameGeometry includes the frame the window system adds, so the whole window is measured
        // and not only its contents.
        QVERIFY(d->frameGeometry().width() <= 1366);
    }

    // A modification keeps vaccine, type and number; Cancel shows the dose as stored.
    void modificar_data() { VK_DATOS_MOTORES(); }
    void modificar()
    {
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        // The only stored dose is number 2, so a save that worked out the number again instead of
        // keeping it would show in the final checks.
        QVERIFY(dosisTipeada("VPEN", "D", 2, kFecha));
        MensajesGuionados mensajes;
        Vacunacion v;
        auto d = v.abrir(0, "VPEN", "D", 2, "15/03/2024");
        atajo(d.get(), Qt::Key_M);
        // Modifying reuses the save and close buttons under other captions, and the shortcuts
        // follow the captions: A updates and C cancels. After the cancel C belongs to "&Cerrar",
        // so pressing it once more would close the window.
        QCOMPARE(boton(d.get(), "cmdGrabar_H")->text(), QStringLiteral("&Actualizar"));
        QCOMPARE(boton(d.get(), "cmdCancelar_Historia")->text(), QStringLiteral("&Cancelar"));
        QVERIFY(!lista(d.get(), "cmbVacuna_H")->isEnabled());
        QVERIFY(caja(d.get(), "txtDia_Historia")->isEnabled());
        escribir(caja(d.get(), "txtObserva"), QStringLiteral("CAMBIADA"));
        atajo(d.get(), Qt::Key_C);
        // The typed CAMBIADA is gone and the stored text is back, which shows that Cancel discards
        // the edit and writes nothing over the row.
        QCOMPARE(caja(d.get(), "txtObserva")->text(), QStringLiteral("ANTES"));
        QCOMPARE(boton(d.get(), "cmdCancelar_Historia")->text(), QStringLiteral("&Cerrar"));
        QVERIFY(boton(d.get(), "cmdModi_H")->isVisible());
        atajo(d.get(), Qt::Key_M);
        escribir(caja(d.get(), "txtObserva"), QStringLiteral("CAMBIADA"));
        // Only the day changes; month and year keep their loaded values, so the stored date must
        // go from 2024/03/15 to 2024/03/20.
        escribir(caja(d.get(), "txtDia_Historia"), QStringLiteral("20"));
        mensajes.responder(Respuesta::Si);
        atajo(d.get(), Qt::Key_A);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("Historia actualizada exitosamente"));
        QVERIFY(!d->isVisible());
        const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN'"));
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strCodTipoApli"), QStringLiteral("D"));
        QCOMPARE(int(f->entero(u"intValorApli")), 2);
        QCOMPARE(f->texto(u"strObservaciones"), QStringLiteral("CAMBIADA"));
        QCOMPARE(f->texto(u"strFechaVacuna"), QStringLiteral("2024/03/20"));
        QVERIFY(!f->logico(u"logAplic"));
        // Still a single row: the update changed the existing dose and did not add another.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("1"));
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                 QStringLiteral("MODIFICO EL REGISTRO DE LA VACUNA PENTAVALENTE AL USUARIO RC 1001"));
    }

    // Deleting: only the last dose; an applied dose of an open month takes everything
    // back; of a closed month only the row goes; a typed dose lowers no summary.
    void eliminar_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        // "falla" cases: a write ("e") or a delete ("b") refused on one table of the reversal.
        for (const char* c : {"posterior", "aplicada", "mes cerrado", "tipeada", "falla b tblHistoria_Vac",
                              "falla b tblRips_Procedim", "falla e tblKardMoviInst", "falla e tblKardeencabeinst",
                              "falla e tblResumenVacXVac", "falla e tblResumen_MoviXBiol",
                              "falla e tblTransacciones_Usrs", "falla e tblUsuarios"})
            for (char m : {kMotorEscritorio, kMotorServidor})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(c))))
                    << m << QString::fromLatin1(c);
    }
    void eliminar()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, caso);
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        MensajesGuionados mensajes;
        const QStringList inicial = estado();
        // The cases part here: typed doses are written straight into the table, while the others
        // go through RegistrarDosis so that there is stock, summary and billing to give back.
        if (caso == QLatin1String("tipeada") || caso == QLatin1String("posterior")) {
            QVERIFY(dosisTipeada("VPEN", "D", 1, kFecha));
            if (caso == QLatin1String("posterior"))
                QVERIFY(dosisTipeada("VPEN", "D", 2, QStringLiteral("2024/05/15")));
            // A summary row the typed dose never raised.
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto,"
                                         " strCodSubReg, strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr,"
                                         " intAñoResVac, intMesResVac, strCodVacuna, strCodTipoApli, intNumApli,"
                                         " strCodGredad, strCodEtnia, strCodGrupoPob, lngTotAplicadas, logAutomatico,"
                                         " strSector) VALUES ('057', '01', '05', '01', '001', ?, 'EPS000', '2', 2024, 3,"
                                         " 'VPEN', 'D', 1, 'G000', 6, 9, 4, ?, 'O')"),
                          {kIps, true}));
        } else {
            RegistroVacunacionActual r = dosisPenta();
            AvisosModulo avisos;
            QVERIFY2(mu::RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
            // Drops anything the registration may have said, so later checks see only the messages
            // of the deletion.
            mensajes.limpiar();
        }
        // The month is closed after the dose has been registered, so the dose exists with its
        // effects but its month no longer accepts changes.
        if (caso == QLatin1String("mes cerrado"))
            QVERIFY(fijar(QStringLiteral("UPDATE tblResumen_MoviXBiol SET logCerrado = ?"), {true}));
        Vacunacion v;
        auto d = v.abrir(0, "VPEN", "D", 1, "15/03/2024");
        // The reference is taken after the dose and the closing of the month, and before any
        // refusal is set up. The cases that must change nothing are compared with this list.
        const QStringList antes = estado();
        const QString filasAntes = texto("SELECT COUNT(*) FROM tblHistoria_Vac");
        const QString esquemaAntes = texto("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = '1001'");
        const bool falla = caso.startsWith(QLatin1String("falla"));
        if (falla) {
            const QStringList p = caso.split(QLatin1Char(' '));
            // Set up only now because the registration writes to several of the same tables and
            // would have been refused itself.
            QVERIFY(p[1] == QLatin1String("b") ? rechazarBorrados(p[2]) : rechazarEscrituras(p[2]));
        }
        // The answers must match the questions of each path in number: one for a typed dose, two
        // for a closed month, three for an applied dose and for the failures, which start from an
        // applied dose too.
        mensajes.responder(Respuesta::Si);  // sure?
        if (caso == QLatin1String("aplicada") || falla || caso == QLatin1String("mes cerrado"))
            mensajes.responder(Respuesta::Si);  // applied here / closed month
        if (caso == QLatin1String("aplicada") || falla)
            mensajes.responder(Respuesta::Si);  // the other vaccines of the biological
        atajo(d.get(), Qt::Key_E);
        // No answer may be left over, so each expected question was really asked. In the
        // "posterior" case this also shows that the confirmation comes before the check for later
        // doses.
        QCOMPARE(mensajes.respuestasPendientes(), 0);
        // value returns an empty text for index -1, so a run without messages fails in the
        // comparisons below and does not read outside the list.
        const QString ultimo = mensajes.textos().value(mensajes.textos().size() - 1);
        if (caso == QLatin1String("posterior")) {
            QCOMPARE(ultimo, QStringLiteral("No es posible eliminar esta dosis porque existen dosis posteriores"));
            QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
            QVERIFY(d->isVisible());
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), filasAntes);
            return;
        }
        if (falla) {
            QVERIFY(!mensajes.vio(QStringLiteral("Registro eliminado exitosamente")));
            QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("Error"));
            // Whichever table refuses, everything else must be as before: amounts, history rows
            // and the person's schedule flag. This is what shows that the reversal is a single
            // transaction.
            QCOMPARE(estado(), antes);
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), filasAntes);
            QCOMPARE(texto("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = '1001'"), esquemaAntes);
            // Filters by the start of the text because the registration of the dose may have left
            // its own log line in the same table.
            QCOMPARE(texto("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion LIKE 'ELIMINO%'"),
                     QStringLiteral("0"));
            QVERIFY(d->isVisible());
            return;
        }
        QCOMPARE(ultimo, QStringLiteral("Registro eliminado exitosamente"));
        QVERIFY(!d->isVisible());
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN'"), QStringLiteral("0"));
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs WHERE strDescripcion LIKE 'ELIMINO%'"),
                 QStringLiteral("ELIMINO APLICACION D-1 DE LA VACUNA PENTAVALENTE DEL USUARIO RC 1001"));
        if (caso == QLatin1String("aplicada")) {
            QVERIFY(mensajes.vio(QStringLiteral("Esta vacuna fué registrada por aplicación, está seguro de eliminarla ?")));
            // Stocks return to the opening 10 and 20, and the summaries and billing rows to zero.
            // The movements grow by two instead of shrinking: the reversal adds entries, both of
            // type '94' as the next check shows, and keeps those of the application.
            QCOMPARE(estado(), QStringList({"0", "10", "20", "10", antes[4].isEmpty() ? QString() : QString::number(antes[4].toInt() + 2), "0", "0", "0"}));
            QCOMPARE(texto("SELECT COUNT(*) FROM tblKardMoviInst WHERE strCodTipomovi = '94'"), QStringLiteral("2"));
            // The whole history table is empty, not just VPEN, because the third Yes also took the
            // other vaccine of the biological.
            QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("0"));
            Q_UNUSED(inicial);
        } else if (caso == QLatin1String("mes cerrado")) {
            QVERIFY(mensajes.textos().join(QLatin1Char('|')).contains(QStringLiteral("ya está cerrado")));
            // With the month closed the row and its log line are dealt with as usual, but stocks,
            // movements, summaries and billing stay as the application left them.
            QCOMPARE(estado(), antes);
        } else {
            // Typed: no month question, the summary it never raised stays.
            QCOMPARE(mensajes.textos().size(), 2);
            QCOMPARE(estado(), antes);
            QCOMPARE(texto("SELECT lngTotAplicadas FROM tblResumenVacXVac"), QStringLiteral("4"));
        }
    }

    // A dose copied from a paired vaccine is a typed record: deleting it in this window
    // gives back no stock and lowers no summary, and the applied dose it came from stays.
    void eliminarCopia_data() { VK_DATOS_MOTORES(); }
    void eliminarCopia()
    {
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(derechosHistoria(true, true));
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo avisos;
        QVERIFY2(mu::RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        // A vaccine outside the biological, so that only the copy gives it a row.
        QVERIFY(vacunaConCuentas("VCOP", "COPIA DE PENTAVALENTE", 3, 0, 0) &&
                entradaEsquema("VCOP", "D", 1, 0, " ", 2, "M", 11, "M") &&
                entradaEsquema("VCOP", "D", 2, 2, "M", 2, "M", 11, "M"));
        // The target vaccine comes first and the source second: VPEN's dose is copied to VCOP.
        QCOMPARE(ModBaseDatos::CopiaAplicacionesPar(QStringLiteral("VCOP"), QStringLiteral("VPEN"), QStringLiteral("RC"),
                                                    QStringLiteral("1001"), QString(), avisos),
                 ModBaseDatos::ResultadoCopia::Copiada);
        const auto copia = gConexion.primeraFila(
            QStringLiteral("SELECT strCodTipoApli, intValorApli, logAplic FROM tblHistoria_Vac WHERE strCodVacuna = 'VCOP'"));
        QVERIFY(copia);
        // The copy is marked as not applied here even though its source was. The deletion below
        // relies on this mark.
        QVERIFY(!copia->logico(u"logAplic"));
        const QStringList antes = estado();
        mensajes.limpiar();
        Vacunacion v;
        // Type and number are read from the copied row instead of being assumed, so the window
        // opens on whatever dose the copy recorded.
        auto d = v.abrir(0, QStringLiteral("VCOP"), copia->texto(u"strCodTipoApli"), int(copia->entero(u"intValorApli")),
                         QStringLiteral("15/03/2024"));
        // One Yes is enough: a typed record brings no question about an applied dose or about
        // other vaccines.
        mensajes.responder(Respuesta::Si);  // sure?
        atajo(d.get(), Qt::Key_E);
        QCOMPARE(mensajes.textos().value(mensajes.textos().size() - 1),
                 QStringLiteral("Registro eliminado exitosamente"));
        QVERIFY(!mensajes.vio(QStringLiteral("Esta vacuna fué registrada por aplicación, está seguro de eliminarla ?")));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VCOP'"), QStringLiteral("0"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN'"), QStringLiteral("1"));
        // The reference was taken after both the application and the copy, so equality means that
        // removing the copy gave back nothing of what the source dose had used.
        QCOMPARE(estado(), antes);
    }
};

// Supplies main with a QApplication, which the windows need. The .moc include after it is required
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstFrmDetallesHistoria)
#include "tst_frmDetallesHistoria.moc"
