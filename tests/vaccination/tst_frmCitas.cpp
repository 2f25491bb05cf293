// The appointments window: the day's capacity counted in persons, the checks and
// messages of a booking, moving, cancelling, the print, the bound user and two
// workstations taking the last place of a day at once.
#include "BaseDatosPrueba.h"
#include "ConsultaPrueba.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmCitas.h"

#include <QCalendarWidget>
#include <QSemaphore>
#include <QTest>

#include <thread>

using namespace vk;
using namespace vk::prueba;

namespace {

// Worked out once, when the program loads, in the same text form in which the tests read
// tblCitas.dtmFechaCita back, so dates can be compared as plain strings.
const QString kManana = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy/MM/dd"));
const QString kLlena = QStringLiteral("No hay mas citas disponibles en esta fecha");
const QString kCapacidad = QStringLiteral("Para asignar citas con esta prestadora debe definirle el número de "
                                          "usuarios/dia.\nPuede hacerlo presionando el boton contiguo a la prestadora.");

// Writes the appointment straight into the table, past the window's checks, so a test can start
// from a full day or a fulfilled dose. Leaving out `cumplida` makes the appointment pending;
// moverYCancelar passes a date to get a fulfilled one. The result is that of fijar, for the caller
// to verify.
bool cita(const QString& numDoc, const QString& fecha, const QString& vacuna = QStringLiteral("VPEN"), int numero = 1,
          const QString& cumplida = QString())
{
    // The place codes are the ones registro() gives the window. With others, these rows would
    // belong to another place and would not count against the day under test.
    return fijar(QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " dtmFechaCita, strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli,"
                                " dtmFechaCumplida) VALUES ('057', '05', '001', ?, ?, ?, 'RC', ?, 'D', ?, ?)"),
                 {kIps, fecha, numDoc, vacuna, numero, cumplida});
}

// Institution kIps with room for `capacidad` persons a day; the vaccines VPEN
// (three doses) and VHB; the persons RC 1001 (the one in the window) to 1005.
bool escenario(int capacidad)
{
    // The connection must already be open, because the engine letter and its true and false values
    // are taken from it just below. The reset comes first so that it cannot undo the values set
    // after it.
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = false;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    // The name printed as ENTIDAD in the report. It differs on purpose from the institution's own
    // name, HOSPITAL DE PRUEBA, so imprimir can tell the two formulas apart.
    gInstitucion = QStringLiteral("HOSPITAL PRUEBA");
    // The appointment in hand is a global shared with the window, so choices left by an earlier
    // test or data row have to be dropped here.
    gCita = CitaEnMano();
    // The chain stops at the first step that fails. The UPDATE comes last because it needs the
    // institutions' rows, and having no WHERE it gives the same capacity to all of them.
    if (!(instituciones() && vacunaConCuentas("VPEN", "PENTAVALENTE", 3, 0, 0) &&
          vacunaConCuentas("VHB", "HEPATITIS B", 2, 0, 1) &&
          fijar(QStringLiteral("UPDATE tblPrestador SET intCitasDia = ?, logActiva = ?"), {capacidad, true})))
        return false;
    for (int i = 1; i <= 5; ++i)
        if (!personaRegistro("RC", QString::number(1000 + i), "2024/01/10", "F", "2", 5))
            return false;
    return true;
}

// The record the window is opened with: person 1001 and institution kIps. The texts "1001 RC" and
// "ANA PEREZ" come back in the log line that asignarCita expects, so change both together.
RegistroVacunacionActual registro()
{
    RegistroVacunacionActual r;
    r.paciente.txtDocIdentidad = QStringLiteral("1001");
    r.paciente.gCodTipoId = QStringLiteral("RC");
    r.paciente.txtIdUsr[0] = QStringLiteral("1001 RC");
    r.paciente.txtNomUsr[0] = QStringLiteral("ANA PEREZ");
    r.dosis.gCodPais_R = QStringLiteral("057");
    r.dosis.gCodDepto_R = QStringLiteral("05");
    r.dosis.gCodMpio_R = QStringLiteral("001");
    r.dosis.gCodIPS_R = kIps;
    return r;
}

// Finds a control by its type and object name together; if either differs the result is null. The
// names used in these tests must therefore follow the window's object names.
template <class T>
T* c(QWidget* w, const char* n)
{
    return w->findChild<T*>(QLatin1String(n));
}

// Chooses an entry of a list as the user does.
void elegirEn(QWidget* w, const char* lista, const QString& textoEntrada)
{
    // A missing entry fails the check and returns from this helper only: the test is marked as
    // failed, but its caller goes on to the next line.
    auto* l = c<QComboBox>(w, lista);
    const int i = l->findText(textoEntrada);
    QVERIFY2(i >= 0, qPrintable(textoEntrada));
    // setCurrentIndex does not emit `activated`, which Qt keeps for choices made by the user, so
    // the signal is sent by hand. It also goes out when the entry was already the current one.
    l->setCurrentIndex(i);
    emit l->activated(i);
}

// Keeps the order vaccine, type, number, the same in which the booking asks for them. The type
// list is empty after a booking, so it cannot be chosen from before the vaccine.
void elegirDosis(QWidget* w, const QString& vacuna, const QString& tipo, int numero)
{
    elegirEn(w, "cmbVacuna", vacuna);
    elegirEn(w, "cmbTipoAplic", tipo);
    elegirEn(w, "cmbNumAplic", QString::number(numero));
}

}  // namespace

// Tests that open the window share one sequence: open a database, build the scenario, create
// MensajesGuionados, then frmCitas. The message script precedes the window so that it is in place
// for messages raised during construction, and as locals die in reverse order it also outlives the
// window. Qt Test runs each slot once per row of its `_data` partner.
class TstFrmCitas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    void cleanup()
    {
        // Qt Test calls cleanup after each data row, also after a failed one, so the binding made
        // by usuarioDeInstitucion cannot reach later tests even if that test stops halfway.
        gCodIPSUsuario.clear();
        // With no opener installed the cmdIPS button stays disabled, which asignarCita checks.
        establecerAbridorIPS({});
        gConexion.cerrar();
    }

    // Persons are counted, not appointments; a full day refuses with its message.
    void capacidadDelDia_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("otras");
        QTest::addColumn<bool>("dobleCita");
        QTest::addColumn<QString>("citados");
        QTest::addColumn<QString>("porCitar");
        // Two engines by three cases give six rows. The engine letter goes into the row name to
        // keep names distinct and show which engine failed.
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            const QString e{QLatin1Char(m)};
            // With a capacity of 3 and three persons booked the day is refused, and both counters
            // are expected at 0 rather than at 3 and 0.
            QTest::newRow(qPrintable(e + " tres personas")) << m << 3 << false << "0" << "0";
            QTest::newRow(qPrintable(e + " dos personas")) << m << 2 << false << "2" << "1";
            // Person 1002 has two appointments and 1003 one: three rows but two persons, so 3 - 2
            // leaves one place. Counting rows would give 3 and refuse the day.
            QTest::newRow(qPrintable(e + " una persona con dos citas")) << m << 2 << true << "2" << "1";
        }
    }
    void capacidadDelDia()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QFETCH(int, otras);
        QFETCH(bool, dobleCita);
        QFETCH(QString, citados);
        QFETCH(QString, porCitar);
        QVERIFY(escenario(3));
        // Books 1002, 1003 and 1004 at most, never 1001, so the person in the window is not among
        // those counted.
        for (int i = 0; i < otras; ++i)
            QVERIFY(cita(QString::number(1002 + i), kManana));
        if (dobleCita)
            QVERIFY(cita(QStringLiteral("1002"), kManana, QStringLiteral("VHB")));
        MensajesGuionados mensajes;
        frmCitas w(registro());
        // The capacity is already shown when the window opens, before a day is chosen.
        QCOMPARE(c<QLineEdit>(&w, "txtNumCitas")->text(), QStringLiteral("3"));
        w.dtmFechaCita_DateClick(QDate::currentDate().addDays(1));
        QCOMPARE(c<QLineEdit>(&w, "txtUsrsCitados")->text(), citados);
        QCOMPARE(c<QLineEdit>(&w, "txtUsrsPorCitar")->text(), porCitar);
        QCOMPARE(c<QPushButton>(&w, "cmdConfirmar")->isEnabled(), otras < 3);
        QCOMPARE(mensajes.vio(kLlena), otras >= 3);
    }

    // Yesterday is refused, today taken.
    void diaPasado_data() { VK_DATOS_MOTORES(); }
    void diaPasado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(3));
        MensajesGuionados mensajes;
        frmCitas w(registro());
        w.dtmFechaCita_DateClick(QDate::currentDate().addDays(-1));
        QVERIFY(mensajes.vio(QStringLiteral("La fecha de la cita debe ser posterior o igual a la fecha actual")));
        QCOMPARE(c<QLineEdit>(&w, "txtFecha")->text(), QString());
        // Forgets the refusal of yesterday, so that the empty list checked below speaks only for
        // today's click.
        mensajes.limpiar();
        w.dtmFechaCita_DateClick(QDate::currentDate());
        QVERIFY(mensajes.vistos().isEmpty());
        QCOMPARE(c<QLineEdit>(&w, "txtFecha")->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    }

    // A booking through the keyboard: the row, the counters, the log line, the lists emptied.
    void asignarCita_data() { VK_DATOS_MOTORES(); }
    void asignarCita()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(3));
        QVERIFY(cita(QStringLiteral("1002"), kManana));
        MensajesGuionados mensajes;
        frmCitas w(registro());
        w.show();
        // The booking is confirmed with a keyboard shortcut, and Qt delivers shortcuts only to the
        // active window, hence the activation and the wait.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!c<QPushButton>(&w, "cmdIPS")->isEnabled());  // no institutions window installed
        w.dtmFechaCita_DateClick(QDate::currentDate().addDays(1));
        elegirDosis(&w, QStringLiteral("PENTAVALENTE"), QStringLiteral("DOSIS"), 2);
        // The answer is queued before the key is pressed, because the question is raised and
        // answered while the shortcut is being handled.
        mensajes.responder(Respuesta::Si);
        atajo(&w, Qt::Key_O);
        QVERIFY2(mensajes.vio(QStringLiteral("Confirma cita al usuario actual, para la vacuna PENTAVALENTE el día ") + kManana),
                 qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        QCOMPARE(texto("SELECT dtmFechaCita FROM tblCitas WHERE strNumDoc = '1001' AND intNumApli = 2"), kManana);
        // A new appointment starts as pending, with no fulfilled date.
        QCOMPARE(texto("SELECT dtmFechaCumplida FROM tblCitas WHERE strNumDoc = '1001'"), QString());
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                 QStringLiteral("ASIGNO CITA A 1001 RC ANA PEREZ PARA LA VACUNA PENTAVALENTE EL ") + kManana);
        // Person 1002 was booked beforehand and 1001 has just been added: 2 persons, and 3 - 2 = 1
        // place left. The counters are refreshed without another click on the day.
        QCOMPARE(c<QLineEdit>(&w, "txtUsrsCitados")->text(), QStringLiteral("2"));
        QCOMPARE(c<QLineEdit>(&w, "txtUsrsPorCitar")->text(), QStringLiteral("1"));
        QCOMPARE(c<QComboBox>(&w, "cmbVacuna")->currentIndex(), -1);
        QCOMPARE(c<QComboBox>(&w, "cmbTipoAplic")->count(), 0);
        // The global is emptied along with the lists; otherwise a second confirmation could still
        // carry the dose just booked.
        QCOMPARE(gCita.gCitaNumApli, 0);
        QCOMPARE(c<QTableWidget>(&w, "grdCitas")->item(0, 0)->text(), QStringLiteral("PENTAVALENTE"));
        QVERIFY(c<QPushButton>(&w, "cmdImprimir")->isEnabled());
    }

    // The checks of the booking, in their order, each with its message.
    void comprobaciones_data() { VK_DATOS_MOTORES(); }
    void comprobaciones()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(3));
        MensajesGuionados mensajes;
        frmCitas w(registro());
        // Each round supplies just the item the last message asked for and confirms again, so the
        // sequence of messages proves the order of the checks: date, vaccine, type, number.
        w.cmdConfirmar_Click();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Debe seleccionar la fecha de la cita"));
        w.dtmFechaCita_DateClick(QDate::currentDate().addDays(2));
        w.cmdConfirmar_Click();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Debe seleccionar la vacuna"));
        elegirEn(&w, "cmbVacuna", QStringLiteral("PENTAVALENTE"));
        w.cmdConfirmar_Click();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Debe seleccionar el tipo de aplicación"));
        elegirEn(&w, "cmbTipoAplic", QStringLiteral("DOSIS"));
        w.cmdConfirmar_Click();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Debe seleccionar el número de aplicación"));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        // A dose already applied empties the dose lists.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna,"
                                     " strCodTipoApli, intValorApli, strFechaVacuna) VALUES ('1001', 'RC', 'VPEN', 'D',"
                                     " 1, '2024/03/01')")));
        // The applied dose was inserted with the window already open, so the refusal shows that
        // the history is looked up when the number is chosen, without waiting for the
        // confirmation.
        elegirEn(&w, "cmbNumAplic", QStringLiteral("1"));
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Este usuario ya tiene aplicada(o) DOSIS 1 de PENTAVALENTE"));
        QCOMPARE(c<QComboBox>(&w, "cmbTipoAplic")->count(), 0);
        QCOMPARE(gCita.gCitaCodVacuna, QString());
        // No place chosen.
        c<QComboBox>(&w, "cmbIPS")->setCurrentIndex(-1);
        // The dose lists were emptied above, so the vaccine is missing as well; getting the
        // institution's message shows that the place is checked before the vaccine.
        w.cmdConfirmar_Click();
        QCOMPARE(mensajes.ultimo()->texto, QStringLiteral("Debe seleccionar la Institución prestadora"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblCitas"), QStringLiteral("0"));
        // Capacity 0: the warning on choosing the institution, and the booking refused.
        QVERIFY(fijar(QStringLiteral("UPDATE tblPrestador SET intCitasDia = 0")));
        // The capacity changed while the window was open, and choosing the institution again is
        // what brings in the new value.
        elegirEn(&w, "cmbIPS", QStringLiteral("HOSPITAL DE PRUEBA"));
        QCOMPARE(mensajes.ultimo()->texto, kCapacidad);
        mensajes.limpiar();
        // With capacity 0 even a day with no appointments counts as full: 0 persons already reach
        // the limit of 0.
        w.dtmFechaCita_DateClick(QDate::currentDate().addDays(3));
        QVERIFY(mensajes.vio(kLlena));
        QVERIFY(!c<QPushButton>(&w, "cmdConfirmar")->isEnabled());
        QCOMPARE(texto("SELECT COUNT(*) FROM tblCitas"), QStringLiteral("0"));
    }

    // The same dose on another day asks to move it; No writes nothing; a fulfilled one
    // never moves nor is cancelled; cancelling deletes the row chosen.
    void moverYCancelar_data() { VK_DATOS_MOTORES(); }
    void moverYCancelar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(3));
        // The day the appointment is moved to, five days ahead, not a day gone by.
        const QString pasado = QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy/MM/dd"));
        QVERIFY(cita(QStringLiteral("1001"), kManana, QStringLiteral("VPEN"), 1));
        QVERIFY(cita(QStringLiteral("1001"), kManana, QStringLiteral("VPEN"), 2, QStringLiteral("2024/05/05")));
        MensajesGuionados mensajes;
        frmCitas w(registro());
        // Answers Yes to the booking and `r` to the move question, when one is given.
        const auto reservar = [&](int numero, std::optional<Respuesta> r) {
            // Day and dose are chosen anew in each call, because a booking leaves the dose lists
            // empty.
            w.dtmFechaCita_DateClick(QDate::currentDate().addDays(5));
            elegirDosis(&w, QStringLiteral("PENTAVALENTE"), QStringLiteral("DOSIS"), numero);
            // Answers are queued in the order of the questions: first the confirmation of the
            // booking, then the change of date.
            mensajes.responder(Respuesta::Si);
            if (r)
                mensajes.responder(*r);
            w.cmdConfirmar_Click();
        };
        reservar(1, Respuesta::No);
        QVERIFY(mensajes.vio(QStringLiteral("El usuario actual ya tiene asignada cita para esta vacuna, el dia ") +
                             kManana + QStringLiteral(" Desea cambiar la fecha por ") + pasado + QStringLiteral(" ?")));
        // The move question is still the last message, so answering No is followed by no other.
        QCOMPARE(mensajes.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(texto("SELECT dtmFechaCita FROM tblCitas WHERE intNumApli = 1"), kManana);
        reservar(1, Respuesta::Si);
        QCOMPARE(texto("SELECT dtmFechaCita FROM tblCitas WHERE intNumApli = 1"), pasado);
        mensajes.limpiar();
        // No answer is given for a move, since a fulfilled dose must be refused without that
        // question being asked.
        reservar(2, std::nullopt);
        QVERIFY(mensajes.vio(QStringLiteral("Este usuario ya tiene cita CUMPLIDA de PENTAVALENTE DOSIS 2")));
        QCOMPARE(texto("SELECT dtmFechaCita FROM tblCitas WHERE intNumApli = 2"), kManana);
        // Nothing is left in the queue: the single Yes was used up.
        QCOMPARE(mensajes.respuestasPendientes(), 0);
        mensajes.limpiar();
        // The grid: the fulfilled row cannot be cancelled, the pending one can.
        auto* g = c<QTableWidget>(&w, "grdCitas");
        // The rows are found by content, not position: column 4 is empty for a pending appointment
        // and holds the date of a fulfilled one. A -1 left over means that kind of row is missing
        // from the grid.
        int cumplida = -1, pendiente = -1;
        for (int r = 0; r < g->rowCount(); ++r)
            (g->item(r, 4)->text().isEmpty() ? pendiente : cumplida) = r;
        QVERIFY(cumplida >= 0 && pendiente >= 0);
        g->setCurrentCell(cumplida, 0);
        QVERIFY(!c<QPushButton>(&w, "cmdCancelar")->isEnabled());
        // Calling the handler directly goes past the disabled button, so the unchanged count shows
        // that the handler itself also refuses a fulfilled appointment.
        w.cmdCancelar_Click();
        QCOMPARE(texto("SELECT COUNT(*) FROM tblCitas"), QStringLiteral("2"));
        g->setCurrentCell(pendiente, 0);
        QVERIFY(c<QPushButton>(&w, "cmdCancelar")->isEnabled());
        mensajes.responder(Respuesta::Si);
        w.cmdCancelar_Click();
        QVERIFY(mensajes.vio(QStringLiteral(" ¿ Está seguro de cancelar esta cita ?")));
        QVERIFY(mensajes.vio(QStringLiteral("Cita cancelada exitosamente")));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblCitas"), QStringLiteral("1"));
        // The row left is dose 2, the fulfilled one, so the deletion hit the chosen row and not
        // its neighbour.
        QCOMPARE(texto("SELECT intNumApli FROM tblCitas"), QStringLiteral("2"));
    }

    // A user bound to an institution finds the place preset and locked.
    void usuarioDeInstitucion_data() { VK_DATOS_MOTORES(); }
    void usuarioDeInstitucion()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(4));
        // Must be set before the window is built, as the place is preset and locked on opening.
        gCodIPSUsuario = kIps;
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = registro();
        // The record names another institution on purpose: finding kIps in the window then proves
        // that the user's binding wins over the record.
        r.dosis.gCodIPS_R = kOtraIps;
        frmCitas w(r);
        for (const char* l : {"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS"})
            QVERIFY2(!c<QComboBox>(&w, l)->isEnabled(), l);
        QCOMPARE(c<QComboBox>(&w, "cmbIPS")->currentText(), QStringLiteral("HOSPITAL DE PRUEBA"));
        QCOMPARE(gCita.gCitaCodIPS, kIps);
        QCOMPARE(gCita.gCitaCodPais, QStringLiteral("057"));
        QCOMPARE(c<QLineEdit>(&w, "txtNumCitas")->text(), QStringLiteral("4"));
    }

    // The print of the person's appointments.
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(3));
        QVERIFY(cita(QStringLiteral("1001"), kManana, QStringLiteral("VHB"), 1));
        // An appointment of another person with another vaccine. PENTAVALENTE must not appear in
        // the print, which shows that it is limited to the person in the window.
        QVERIFY(cita(QStringLiteral("1002"), kManana, QStringLiteral("VPEN"), 1));
        MensajesGuionados mensajes;
        frmCitas w(registro());
        w.cmdImprimir_Click();
        // This local hides the helper template c<T>() for the rest of the test, so controls can no
        // longer be looked up with it below.
        ControlReporte& c = w.informe();
        // Takes what follows the last slash, so the check does not depend on the folder the report
        // is loaded from.
        QCOMPARE(c.archivo().section(QLatin1Char('/'), -1), QStringLiteral("rpCitas.rpt"));
        QCOMPARE(c.formula(1), QStringLiteral("ENTIDAD = 'HOSPITAL PRUEBA'"));
        QCOMPARE(c.formula(5), QStringLiteral("IPS = 'HOSPITAL DE PRUEBA'"));
        QCOMPARE(c.formula(6), QStringLiteral("TITULO = 'CITAS POR USUARIO'"));
        const QString t = c.texto();
        QVERIFY2(t.contains(QStringLiteral("HEPATITIS B")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("CITAS POR USUARIO")));
        QVERIFY(!t.contains(QStringLiteral("PENTAVALENTE")));
        // The preview window may not exist, so the pointer is tested first; it is closed while
        // `w`, which hands out the report, is still alive.
        if (auto* v = c.ventana())
            v->close();
    }

    // Two workstations booking the last place of a day at once: exactly one gets it.
    void ultimoCupoDosEstaciones()
    {
        BaseDatosPrueba bd;
        // The race is run on the server engine alone, and skipped when no test server is
        // configured.
        if (!hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(kMotorServidor));
        QVERIFY(escenario(3));
        // Two of the three places are taken, leaving one for 1001 and 1002 to compete for.
        QVERIFY(cita(QStringLiteral("1003"), kManana));
        QVERIFY(cita(QStringLiteral("1004"), kManana));
        CitaEnMano cm;
        cm.gCitaCodPais = QStringLiteral("057");
        cm.gCitaCodDepto = QStringLiteral("05");
        cm.gCitaCodMpio = QStringLiteral("001");
        cm.gCitaCodIPS = kIps;
        cm.gCitaCodVacuna = QStringLiteral("VPEN");
        cm.gCitaTipoApli = QStringLiteral("D");
        cm.gCitaNumApli = 1;
        // The interleaving of two threads varies from run to run, so the race is repeated. Each
        // round deletes only the two competitors and keeps 1003 and 1004.
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            QVERIFY(fijar(QStringLiteral("DELETE FROM tblCitas WHERE strNumDoc IN ('1001', '1002')")));
            QSemaphore salida;
            std::array<ModCitas::Reserva, 2> r{};
            std::array<bool, 2> abierta{};
            // Each thread has its own connection and writes only its own element of `r` and
            // `abierta`, while `cm` is only read, so no lock is needed. A failed opening is noted
            // here and checked after the joins, on the main thread.
            auto estacion = [&](int i) {
                Conexion con;
                abierta[i] = bd.abrirOtra(con);
                // The semaphore starts at 0, so both threads stop here until the two permits are
                // released together. It is acquired even if the connection failed, which keeps the
                // permits matched to the threads.
                salida.acquire();
                if (abierta[i])
                    r[i] = ModCitas::ReservarCita(cm, QString::number(1001 + i), QStringLiteral("RC"), kManana, 3,
                                                  false, con);
                con.cerrar();
            };
            std::thread a(estacion, 0), b(estacion, 1);
            // Gives both threads time to connect and reach the semaphore. A slower one still finds
            // its permit, but the two bookings would then overlap less.
            QTest::qWait(50);
            salida.release(2);
            // Both joins come before any check: a failing QVERIFY returns at once, and destroying
            // a thread that has not been joined ends the program. The results are also complete
            // only after the joins.
            a.join();
            b.join();
            QVERIFY(abierta[0] && abierta[1]);
            // One station must get the place and the other the answer that the day is full; two
            // successes, or a failure of another kind, break one of these two sums.
            QCOMPARE(int(r[0] == ModCitas::Reserva::Asignada) + int(r[1] == ModCitas::Reserva::Asignada), 1);
            QCOMPARE(int(r[0] == ModCitas::Reserva::Llena) + int(r[1] == ModCitas::Reserva::Llena), 1);
            // 1003, 1004 and the winner make 3 persons, exactly the capacity, so the table agrees
            // with the answers returned.
            QCOMPARE(texto("SELECT COUNT(DISTINCT strNumDoc) FROM tblCitas WHERE dtmFechaCita = ?", {kManana}),
                     QStringLiteral("3"));
        }
    }
};

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmCitas)
#include "tst_frmCitas.moc"
