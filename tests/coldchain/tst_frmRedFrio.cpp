// The cold-chain window: the institution (bound user, lists), the equipment
// register (look-up by code and name, save, delete), the temperature tab (its
// refusal, the preset date and shift, every box rule, the month placeholders) and
// the reading save with its warnings, prompt and log lines, driven by the mouse
// and by the keyboard.
#include "ConsultaReporte.h"
#include "FixturaRedFrio.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <optional>

using namespace vk;
using namespace vk::prueba;

namespace {

// Shared by the two refusals of the temperature tab: no equipment at all, and a code that has not
// been saved.
const QString kSinEquipo =
    QStringLiteral("Primero debe ingresar o seleccionar un equipo, para registrar las temperaturas");

// Finds a control by object name and type. A wrong name or type gives null, and the warning names
// the control before a caller that uses the pointer directly goes down.
template <class T>
T* c(QWidget* w, const char* n)
{
    T* x = w->findChild<T*>(QLatin1String(n));
    if (!x)
        qWarning("No existe el control %s", n);
    return x;
}

QLineEdit* caja(QWidget* w, const char* n)
{
    return c<QLineEdit>(w, n);
}

// Chooses an entry of a list as the user does.
bool elegirEn(QWidget* w, const char* lista, const QString& entrada)
{
    // The entry is searched by its text. A missing one gives false, so the caller's check fails
    // instead of the test going on with an old choice.
    auto* l = c<QComboBox>(w, lista);
    const int i = l->findText(entrada);
    if (i < 0)
        return false;
    l->setCurrentIndex(i);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so it is emitted
    // by hand. Without it, slots connected to activated would not run.
    emit l->activated(i);
    return true;
}

bool elegirInstitucion(QWidget* w, const QString& ips = kNomIps)
{
    // Department, municipality and institution are chosen from the widest to the narrowest, and
    // the && stops at the first entry not found. The country is not touched, because the window
    // presets it.
    return elegirEn(w, "cmbDeptos", "ANTIOQUIA") && elegirEn(w, "cmbMpios", "MEDELLIN") && elegirEn(w, "cmbIPS", ips);
}

// Types into a box and leaves it with Tab.
void teclearYSalir(QLineEdit* b, const QString& t)
{
    escribir(b, t);
    // Tab moves the focus on, and that makes a line edit report that editing has finished. The
    // look-ups and box rules under test are expected at that moment, not while typing.
    QTest::keyClick(b, Qt::Key_Tab);
}

QStringList columna(QTableWidget* g, int col)
{
    // A cell without an item yields an empty text, so the list has one entry for each grid row and
    // a missing cell shows up in the comparison.
    QStringList l;
    for (int i = 0; i < g->rowCount(); ++i)
        l << (g->item(i, col) ? g->item(i, col)->text() : QString());
    return l;
}

// Shows the window and waits until it is active, because shortcuts and focus checks depend on
// that. QVERIFY can stand in a constructor because it returns without a value; on failure it marks
// the test failed and leaves the constructor.
struct Ventana {
    frmRedFrio w;
    Ventana()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

// The window with kIps chosen and equipment N1 (refrigerator) and C1 (freezer).
bool conEquipos()
{
    // N1 has temperature type 01, whose range the tests expect as 2 to 8, and C1 has type 02,
    // expected as -25 to -15. In a grid sorted by name C1 comes first, because CONGELADOR UNO
    // precedes NEVERA UNO.
    return equipo(kIps, "N1", "NEVERA UNO", "01", "01") && equipo(kIps, "C1", "CONGELADOR UNO", "02", "02");
}

void irATemperaturas(QWidget* w)
{
    // Alt+2 opens the second tab, index 1, by the keyboard. The key goes to the window itself, so
    // it does not matter which box has the focus.
    QTest::keyClick(w, Qt::Key_2, Qt::AltModifier);
}

// Most tests' scene: the database, the scene with equipment N1 and C1, the messages
// scripted, and the window opened on them at the step the test starts from. The
// window steps answer null when the institution cannot be chosen.
struct Escena {
    // Members are destroyed in reverse order, so the window goes first, then the scripted messages
    // and last the database. Keep this order: the window uses the other two.
    BaseDatosPrueba bd;
    MensajesGuionados m;
    // Optional so that the window is built after the data is in place; its constructor already
    // reads the globals and the database.
    std::optional<Ventana> v;

    // The scene, with the clock of the temperature log at `ahora`, on the database the test opened.
    bool datos(const QDateTime& ahora = QDateTime(QDate(2013, 5, 20), QTime(15, 30)))
    {
        // escenario() must run first, because the equipment rows use the institution and the types
        // it inserts.
        return escenario(ahora) && conEquipos();
    }
    // The same on a new desktop database.
    bool escritorio(const QDateTime& ahora = QDateTime(QDate(2013, 5, 20), QTime(15, 30)))
    {
        return bd.abrir(kMotorEscritorio) && datos(ahora);
    }
    QWidget* abrir()
    {
        // emplace destroys an earlier window before it builds the new one, so a pointer from a
        // previous call no longer holds.
        v.emplace();
        return &v->w;
    }
    // The window with kIps chosen.
    QWidget* enInstitucion()
    {
        QWidget* w = abrir();
        // Null tells the test that the choice failed. conEquipo() and enTemperaturas() pass the
        // null on, so the test checks the pointer once, at the end of the chain.
        return elegirInstitucion(w) ? w : nullptr;
    }
    // ... and the equipment `cod` typed in its box and left.
    QWidget* conEquipo(const QString& cod)
    {
        QWidget* w = enInstitucion();
        if (w)
            teclearYSalir(caja(w, "Txtcodequipo"), cod);
        return w;
    }
    // ... and the temperature tab opened.
    QWidget* enTemperaturas(const QString& cod)
    {
        QWidget* w = conEquipo(cod);
        if (w)
            irATemperaturas(w);
        // The pointer just says that the institution was chosen, not that the tab opened. Tests
        // that depend on it check the tab index themselves.
        return w;
    }
};

}  // namespace

// Each test builds its own database, window and message script, so the tests can run in any order.
// What they do share, the globals, the clock and the connection, is put back by cleanup().
class TstFrmRedFrio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarFuenteReportes(); }
    // Runs after every test and every data row, also after a failed one. It undoes the bound
    // institution and the stopped clock, which would otherwise reach the next test.
    void cleanup()
    {
        gCodIPSUsuario.clear();
        // An empty function takes the place of the one that stopped the clock.
        establecerRelojRedFrio({});
        gConexion.cerrar();
    }

    // A bound user sees the place and the institution preset and locked and the
    // equipment at once, by name; nothing of an earlier opening is kept.
    void usuarioVinculado_data() { VK_DATOS_MOTORES(); }
    void usuarioVinculado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        // Inserted as Z, A, M so that the sorted grid cannot come from insertion order. O1 belongs
        // to the other institution and must not appear.
        QVERIFY(equipo(kIps, "Z1", "ZETA", "01", "01") && equipo(kIps, "A1", "ALFA", "02", "02") &&
                equipo(kIps, "M1", "MEDIA", "01", "02") && equipo(kOtraIps, "O1", "OTRA", "01", "01"));
        // Must be set after escenario(), which clears it, and before the window is built.
        gCodIPSUsuario = kIps;
        MensajesGuionados m;
        frmRedFrio w;
        QCOMPARE(gCodIPSRedFrio, kIps);
        for (const char* l : {"cmbPaises", "cmbDeptos", "cmbMpios", "cmbIPS"})
            QVERIFY2(!c<QComboBox>(&w, l)->isEnabled(), l);
        QCOMPARE(c<QComboBox>(&w, "cmbIPS")->currentText(), kNomIps);
        auto* g = c<QTableWidget>(&w, "grdEquipos");
        QCOMPARE(columna(g, 1), (QStringList{"ALFA", "MEDIA", "ZETA"}));
        QCOMPARE(columna(g, 0), (QStringList{"A1", "M1", "Z1"}));
        // M1 is of equipment type 01 but of temperature type 02, so CONGELACION in its row proves
        // that this column follows the temperature type and not the equipment type.
        QCOMPARE(columna(g, 3), (QStringList{"CONGELACION", "CONGELACION", "REFRIGERACION"}));
        QVERIFY(m.vistos().isEmpty());
    }

    // An unbound user starts without an institution, whatever an earlier opening
    // left: a name is not looked up in another institution.
    void sinInstitucionAlAbrir()
    {
        Escena e;
        QVERIFY(e.escritorio());
        // Set after the scene, which plants a code that does not exist, and before opening. Here
        // the left-over institution is a real one that does own NEVERA UNO, so a look-up with it
        // would find the equipment.
        gCodIPSRedFrio = kIps;
        QWidget* w = e.abrir();
        QVERIFY(gCodIPSRedFrio.isEmpty());
        QCOMPARE(c<QComboBox>(w, "cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
        teclearYSalir(caja(w, "txtNomEquipo"), "nevera uno");
        QCOMPARE(caja(w, "txtNomEquipo")->text(), QStringLiteral("NEVERA UNO"));
        // The name was turned into capitals but the code stays empty: without an institution no
        // equipment was matched.
        QVERIFY(caja(w, "Txtcodequipo")->text().isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Red de Frío - SECRETARIA DE SALUD"));
        QVERIFY(elegirInstitucion(w));
        // Choosing the institution writes the global and fills the grid, which is sorted by name.
        QCOMPARE(gCodIPSRedFrio, kIps);
        QCOMPARE(columna(c<QTableWidget>(w, "grdEquipos"), 1), (QStringList{"CONGELADOR UNO", "NEVERA UNO"}));
    }

    // A code or a name of a stored equipment fills the boxes, the types, the
    // summary of the temperature tab and its range, as a grid pick does.
    void busqueda_data() { VK_DATOS_MOTORES(); }
    void busqueda()
    {
        Escena e;
        VK_ABRIR_MOTOR(e.bd);
        QVERIFY(e.datos());
        MensajesGuionados& m = e.m;
        QWidget* w = e.enInstitucion();
        QVERIFY(w);
        auto* g = c<QTableWidget>(w, "grdEquipos");
        // Row 1 is N1, because CONGELADOR UNO sorts into row 0. The click goes to the viewport, as
        // that is where an item view receives the mouse and what visualItemRect is measured
        // against.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 1)).center());
        QCOMPARE(caja(w, "Txtcodequipo")->text(), QStringLiteral("N1"));
        QCOMPARE(caja(w, "txtRango")->text(), QStringLiteral("2 a 8"));
        QCOMPARE(c<QComboBox>(w, "Cmbtipoequipo")->currentText(), QStringLiteral("NEVERA"));
        // A typed code of another equipment.
        teclearYSalir(caja(w, "Txtcodequipo"), "c1");
        // The code was typed in small letters, so finding the stored C1 also shows that case makes
        // no difference.
        QCOMPARE(caja(w, "txtNomEquipo")->text(), QStringLiteral("CONGELADOR UNO"));
        QCOMPARE(c<QComboBox>(w, "Cmbtipotemp")->currentText(), QStringLiteral("CONGELACION"));
        QCOMPARE(caja(w, "Txtcodequipot")->text(), QStringLiteral("C1"));
        QCOMPARE(caja(w, "Txtnomequit")->text(), QStringLiteral("CONGELADOR UNO"));
        QCOMPARE(caja(w, "Txttipoequit")->text(), QStringLiteral("CONGELADOR"));
        QCOMPARE(caja(w, "Txttipotempt")->text(), QStringLiteral("CONGELACION"));
        QCOMPARE(caja(w, "txtRango")->text(), QStringLiteral("-25 a -15"));
        // By name.
        teclearYSalir(caja(w, "txtNomEquipo"), "NEVERA UNO");
        QCOMPARE(caja(w, "Txtcodequipo")->text(), QStringLiteral("N1"));
        QCOMPARE(caja(w, "Txtcodequipot")->text(), QStringLiteral("N1"));
        QCOMPARE(caja(w, "txtRango")->text(), QStringLiteral("2 a 8"));
        // A code typed and not left is looked up when the temperature tab opens.
        escribir(caja(w, "Txtcodequipo"), "C1");
        // The box still has the focus and was not left, so opening the tab has to do the pending
        // look-up. Without it the tab would show N1, the equipment loaded before, with its range
        // of 2 to 8.
        irATemperaturas(w);
        QCOMPARE(c<QTabWidget>(w, "ssRedFrio")->currentIndex(), 1);
        QCOMPARE(caja(w, "Txtcodequipot")->text(), QStringLiteral("C1"));
        QCOMPARE(caja(w, "txtRango")->text(), QStringLiteral("-25 a -15"));
        QVERIFY(m.vistos().isEmpty());
    }

    // A new equipment and a changed one, saved by the keyboard, both answer
    // "Actualización exitosa".
    void grabarEquipo_data() { VK_DATOS_MOTORES(); }
    void grabarEquipo()
    {
        Escena e;
        VK_ABRIR_MOTOR(e.bd);
        QVERIFY(e.datos());
        MensajesGuionados& m = e.m;
        QWidget* w = e.enInstitucion();
        QVERIFY(w);
        teclearYSalir(caja(w, "Txtcodequipo"), "n3");
        // An unknown code leaves the name empty for a new equipment, while the temperature tab
        // already shows the code in capitals.
        QVERIFY(caja(w, "txtNomEquipo")->text().isEmpty());
        QCOMPARE(caja(w, "Txtcodequipot")->text(), QStringLiteral("N3"));
        escribir(caja(w, "txtNomEquipo"), "nevera tres");
        QVERIFY(elegir(c<QComboBox>(w, "Cmbtipoequipo"), "NEVERA"));
        QVERIFY(elegir(c<QComboBox>(w, "Cmbtipotemp"), "REFRIGERACION"));
        atajo(w, Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Actualización exitosa"});
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        // The columns are joined with '/' so that one scalar query checks the name and both types
        // at once. 01/01 are the codes behind NEVERA and REFRIGERACION.
        QCOMPARE(texto("SELECT strNomEquipo || '/' || strCodTipoEqui || '/' || strCODTIPOTEMP FROM tblEquiFrio"
                       " WHERE strCodPrestador = ? AND strCodEquipo = 'N3'",
                       {kIps}),
                 QStringLiteral("NEVERA TRES/01/01"));
        QCOMPARE(columna(c<QTableWidget>(w, "grdEquipos"), 0), (QStringList{"C1", "N3", "N1"}));  // by name
        QCOMPARE(caja(w, "Txtnomequit")->text(), QStringLiteral("NEVERA TRES"));
        // Changed: another name and type, with Enter nowhere near.
        m.limpiar();
        // The code N3 stays in its box, so this second save must change the stored row.
        escribir(caja(w, "txtNomEquipo"), "NEVERA GRANDE");
        QVERIFY(elegir(c<QComboBox>(w, "Cmbtipoequipo"), "CONGELADOR"));
        clic(c<QPushButton>(w, "cmdAceptar"));
        QCOMPARE(m.textos(), QStringList{"Actualización exitosa"});
        QCOMPARE(texto("SELECT strNomEquipo || '/' || strCodTipoEqui FROM tblEquiFrio WHERE strCodEquipo = 'N3'"),
                 QStringLiteral("NEVERA GRANDE/02"));
        // C1, N1 and N3: a fourth row would mean that the change had been inserted as a new
        // equipment.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblEquiFrio"), 3);
    }

    // Each missing field of the save, in order.
    void grabarEquipoIncompleto_data()
    {
        // llenos is the number of fields filled in the order of the form: department,
        // municipality, institution, code, name, equipment type. With 2, the first two are chosen
        // and the institution is the first one missing; with 6, just the temperature type is left.
        QTest::addColumn<int>("llenos");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin departamento") << 0 << "Debe seleccionar el Departamento" << "cmbDeptos";
        QTest::newRow("sin institución") << 2 << "Debe seleccionar la prestadora" << "cmbIPS";
        QTest::newRow("sin código") << 3 << "Debe diligenciar el código del equipo" << "Txtcodequipo";
        QTest::newRow("sin nombre") << 4 << "Debe diligenciar el nombre del equipo" << "txtNomEquipo";
        QTest::newRow("sin tipo de equipo") << 5 << "Debe seleccionar el tipo de equipo" << "Cmbtipoequipo";
        QTest::newRow("sin tipo de temperatura") << 6 << "Debe seleccionar el tipo de temperatura" << "Cmbtipotemp";
    }
    void grabarEquipoIncompleto()
    {
        QFETCH(int, llenos);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        // The scene is used without conEquipos(), so the equipment table starts empty and the
        // final count must still be 0.
        QVERIFY(escenario());
        MensajesGuionados m;
        Ventana v;
        QWidget* w = &v.w;
        // Each condition adds one field, so a row with 4 runs the first four steps and stops
        // before the name.
        if (llenos > 0)
            QVERIFY(elegirEn(w, "cmbDeptos", "ANTIOQUIA"));
        if (llenos > 1)
            QVERIFY(elegirEn(w, "cmbMpios", "MEDELLIN"));
        if (llenos > 2)
            QVERIFY(elegirEn(w, "cmbIPS", kNomIps));
        // setText does not make the box report finished editing, so the code is placed without the
        // look-up that leaving the box starts.
        if (llenos > 3)
            caja(w, "Txtcodequipo")->setText("N9");
        if (llenos > 4)
            caja(w, "txtNomEquipo")->setText("NUEVA");
        if (llenos > 5)
            QVERIFY(elegir(c<QComboBox>(w, "Cmbtipoequipo"), "NEVERA"));
        atajo(w, Qt::Key_G);
        // One message, about the first missing field, although the later fields are empty as well.
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // The focus must land on the field the message asks for, so the user can fill it straight
        // away.
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblEquiFrio"), 0);
    }

    // The delete: nothing chosen, a real reading, and placeholders only.
    void eliminar_data() { VK_DATOS_MOTORES(); }
    void eliminar()
    {
        Escena e;
        VK_ABRIR_MOTOR(e.bd);
        QVERIFY(e.datos());
        // C1 gets a reading with an hour, which is what blocks its removal. It is from April while
        // the clock stands in May, so the check cannot be limited to the current month.
        QVERIFY(lectura("C1", "2013", "04", "02", true, "08", "-20"));
        // N1 gets just the empty rows of a month, which must not count as registered temperatures.
        QVERIFY(ModRedFrio::CargarTemperaturasMes(kIps, "N1", "2013", "05"));
        MensajesGuionados& m = e.m;
        QWidget* w = e.enInstitucion();
        QVERIFY(w);
        // No equipment has been chosen yet, so the delete must stop at its first check.
        atajo(w, Qt::Key_E);
        QCOMPARE(m.textos(), QStringList{" Primero seleccione el equipo a eliminar"});
        // Nothing is locked by it.
        for (const char* l : {"cmbPaises", "cmbDeptos", "cmbMpios", "cmbIPS"})
            QVERIFY2(c<QComboBox>(w, l)->isEnabled(), l);
        QVERIFY(caja(w, "Txtcodequipo")->isEnabled());
        m.limpiar();
        teclearYSalir(caja(w, "Txtcodequipo"), "C1");
        atajo(w, Qt::Key_E);
        QCOMPARE(m.textos(),
                 QStringList{"Este equipo tiene temperaturas registradas, por lo tanto no puede eliminarse"});
        // Both equipment rows are still there: the refusal came without a question and without
        // touching the table.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblEquiFrio"), 2);
        // Placeholders only: asked, then the equipment goes with its placeholders.
        m.limpiar();
        teclearYSalir(caja(w, "Txtcodequipo"), "N1");
        // The answer is queued before the click, since the question comes up while the click is
        // being handled.
        m.responder(Respuesta::No);
        clic(c<QPushButton>(w, "cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{"Esta seguro de eliminar este equipo ?"});
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblEquiFrio"), 2);
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(c<QPushButton>(w, "cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"Esta seguro de eliminar este equipo ?", "Equipo eliminado exitosamente"}));
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblEquiFrio WHERE strCodEquipo = 'N1'"), 0);
        // The empty month rows have to go with the equipment, otherwise they would stay behind for
        // a code that no longer exists.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = 'N1'"), 0);
        QCOMPARE(columna(c<QTableWidget>(w, "grdEquipos"), 0), QStringList{"C1"});
        // The form is emptied as well, so a second delete cannot act on the code just removed.
        QVERIFY(caja(w, "Txtcodequipo")->text().isEmpty());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The temperature tab needs a stored equipment: an empty name, and a new code
    // not yet saved, are both refused.
    void pestanaSinEquipo()
    {
        Escena e;
        QVERIFY(e.escritorio());
        MensajesGuionados& m = e.m;
        QWidget* w = e.enInstitucion();
        QVERIFY(w);
        auto* tabs = c<QTabWidget>(w, "ssRedFrio");
        // First way in: the keyboard, with both equipment boxes empty.
        irATemperaturas(w);
        QCOMPARE(m.textos(), QStringList{kSinEquipo});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(tabs->currentIndex(), 0);
        m.limpiar();
        // Second way in: a code with no stored equipment and a name typed but not saved. A filled
        // name box is therefore not enough to open the tab.
        teclearYSalir(caja(w, "Txtcodequipo"), "X9");
        escribir(caja(w, "txtNomEquipo"), "SIN GRABAR");
        // Changed directly on the tab widget this time. The window must answer with the same
        // message and go back to index 0.
        tabs->setCurrentIndex(1);
        QCOMPARE(m.textos(), QStringList{kSinEquipo});
        QCOMPARE(tabs->currentIndex(), 0);
        // The refusal must come before the month rows are written, or rows would appear for an
        // equipment that is not stored.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint"), 0);
    }

    // Each change of tab sets today's date, the time and the shift of that hour;
    // the first opening in a month writes its 62 placeholders.
    void fechaYJornadaAlCambiar_data()
    {
        // 11:59 and 12:00 are the two sides of the change of shift: noon already belongs to the
        // afternoon. 00:05 checks that midnight counts as morning and that hour and minute keep
        // their leading zero.
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<bool>("manana");
        QTest::newRow("11:59") << QTime(11, 59) << true;
        QTest::newRow("12:00") << QTime(12, 0) << false;
        QTest::newRow("00:05") << QTime(0, 5) << true;
    }
    void fechaYJornadaAlCambiar()
    {
        QFETCH(QTime, hora);
        QFETCH(bool, manana);
        Escena e;
        // A day and a month of one digit, so the boxes must show 07 and 03 with the zero added.
        QVERIFY(e.escritorio(QDateTime(QDate(2013, 3, 7), hora)));
        MensajesGuionados& m = e.m;
        QWidget* w = e.conEquipo("N1");
        QVERIFY(w);
        // Typed before the change of tab to show that the preset of date, time and shift leaves
        // the temperature boxes alone.
        caja(w, "txtTemp_max")->setText("7");
        irATemperaturas(w);
        QCOMPARE(c<QTabWidget>(w, "ssRedFrio")->currentIndex(), 1);
        QCOMPARE(caja(w, "Txtdiatemp")->text(), QStringLiteral("07"));
        QCOMPARE(caja(w, "Txtmestemp")->text(), QStringLiteral("03"));
        QCOMPARE(caja(w, "Txtanotemp")->text(), QStringLiteral("2013"));
        QCOMPARE(caja(w, "Txthoratemp")->text(), hora.toString("HH"));
        QCOMPARE(caja(w, "Txtminutemp")->text(), hora.toString("mm"));
        QCOMPARE(c<QRadioButton>(w, "optJornada_0")->isChecked(), manana);
        QCOMPARE(c<QRadioButton>(w, "optJornada_1")->isChecked(), !manana);
        QCOMPARE(caja(w, "txtTemp_max")->text(), QStringLiteral("7"));  // kept
        // March has 31 days with 2 shifts each, which makes 62 rows. A placeholder is recognised
        // by its null hour; a real reading has one.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = 'N1' AND strañotemp = '2013'"
                        " AND strmestemp = '03' AND strhoratemp IS NULL"),
                 62);
        QVERIFY(m.vistos().isEmpty());
    }

    // Every rule of a reading box, as the box is left.
    void reglasDeCajas_data()
    {
        // queda is the text the box must hold afterwards, and an empty mensaje means that no
        // message may appear. Temperature rows depend on the minimum and maximum that the test
        // fills in beforehand.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        const QString dia = QStringLiteral("El día debe estar entre 1 y 31");
        const QString mes = QStringLiteral("El mes  debe estar entre 1 y 12");
        QTest::newRow("día de una cifra") << "Txtdiatemp" << "5" << "" << "05";
        QTest::newRow("día 32") << "Txtdiatemp" << "32" << dia << "32";
        // The zero is added before the range check, so 0 becomes 00 and is then refused. A refused
        // day or month keeps its text, while a refused hour empties its box.
        QTest::newRow("día 0") << "Txtdiatemp" << "0" << dia << "00";
        QTest::newRow("día -1") << "Txtdiatemp" << "-1" << dia << "-1";
        QTest::newRow("mes 13") << "Txtmestemp" << "13" << mes << "13";
        QTest::newRow("mes de una cifra") << "Txtmestemp" << "4" << "" << "04";
        QTest::newRow("año corto") << "Txtanotemp" << "201" << "El año debe contener cuatro digitos" << "201";
        // The clock stands in 2013, so 2014 is the first year refused.
        QTest::newRow("año futuro") << "Txtanotemp" << "2014" << "El año  debe ser menor o igual al año actual"
                                    << "2014";
        QTest::newRow("hora 25") << "Txthoratemp" << "25" << "La hora debe estar entre 0 y 24" << "";
        QTest::newRow("hora -1") << "Txthoratemp" << "-1" << "La hora debe estar entre 0 y 24" << "";
        QTest::newRow("hora de una cifra") << "Txthoratemp" << "7" << "" << "07";
        // The date preset by the tab is the clock's own day and the time is 15:30, so 16 has not
        // come yet. On an earlier day the same hour is accepted, as the save test shows.
        QTest::newRow("hora futura") << "Txthoratemp" << "16"
                                     << "La hora de registro de la temperatura no puede ser superior a la hora actual"
                                     << "";
        // The letter is not accepted, so the box holds 1 and pads it to 01 when left.
        QTest::newRow("letras en el día") << "Txtdiatemp" << "a1" << "" << "01";
        // A sign or a point without digits is a legal start while typing, but it is no number, so
        // the box is emptied when left.
        QTest::newRow("menos solo en la máxima") << "txtTemp_max" << "-" << "" << "";
        QTest::newRow("punto solo en el ambiente") << "txtTemp_amb" << "." << "" << "";
        // The minus is accepted at the start of the text and dropped after a digit.
        QTest::newRow("menos tras cifra") << "txtTemp_act" << "5-" << "" << "5";
        // The second point is dropped and the digit after it is kept, so 1.2.3 becomes 1.23. That
        // lies below the maximum of 6, so no message follows.
        QTest::newRow("dos puntos") << "txtTemp_min" << "1.2.3" << "" << "1.23";
        // The maximum is 6, so 9 is refused and the box emptied.
        QTest::newRow("mínima mayor") << "txtTemp_min" << "9" << "La temperatura mínima debe ser menor que la "
                                                                  "temperatura máxima"
                                      << "";
        // 7 lies inside the 2 to 8 of the equipment but outside the 2 and 6 typed as minimum and
        // maximum. The typed pair decides, and the message quotes it.
        QTest::newRow("actual fuera de mínima y máxima") << "txtTemp_act" << "7"
                                                         << "La temperatura ACTUAL debe estar entre 2 y 6" << "7";
        // Minimum and maximum are empty in this row, so 1.5 is measured against the 2 to 8 of the
        // temperature type. The box keeps its text after the warning.
        QTest::newRow("actual fuera de rango") << "txtTemp_act" << "1.5"
                                               << "La temperatura máxima de REFRIGERACION debería estar entre 2 y 8"
                                               << "1.5";
        // The lower bound itself is accepted, so the comparison includes the limits.
        QTest::newRow("actual en el límite") << "txtTemp_act" << "2" << "" << "2";
    }
    void reglasDeCajas()
    {
        // This local hides the helper of the same name, which is why the calls below are written
        // ::caja.
        QFETCH(QString, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        Escena e;
        QVERIFY(e.escritorio(QDateTime(QDate(2013, 5, 20), QTime(15, 30))));
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas("N1");
        QVERIFY(w);
        QCOMPARE(c<QTabWidget>(w, "ssRedFrio")->currentIndex(), 1);
        // Every row starts with 2 and 6 except the one that types 9 as the minimum, where that box
        // is left for the row itself to fill.
        if (tecleado != QLatin1String("9") || caja != QLatin1String("txtTemp_min")) {
            ::caja(w, "txtTemp_min")->setText("2");
            ::caja(w, "txtTemp_max")->setText("6");
        } else {
            ::caja(w, "txtTemp_max")->setText("6");
        }
        // The row with 7 needs the pair 2 and 6. The other rows of the actual temperature clear
        // both boxes, so the range of the equipment's type applies.
        if (caja == QLatin1String("txtTemp_act") && tecleado != QLatin1String("7")) {
            ::caja(w, "txtTemp_min")->clear();
            ::caja(w, "txtTemp_max")->clear();
        }
        // Messages raised while opening and filling the tab are dropped, so the comparison sees
        // those of the box under test.
        m.limpiar();
        QLineEdit* b = ::caja(w, qPrintable(caja));
        escribir(b, tecleado);
        // Two digits of a day or month move on by themselves.
        const bool avanza = (caja == QLatin1String("Txtdiatemp") || caja == QLatin1String("Txtmestemp")) &&
                            b->text().size() == 2;
        // After 32, 13 or -1 the focus is already in the next box, so a Tab here would leave that
        // one and run its rule as well. A single digit stays in place and needs the Tab.
        if (!avanza)
            QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(b->text(), queda);
    }

    // The February day is corrected when the hour is left.
    void correccionFebrero_data()
    {
        // 2012 is a leap year and keeps 29 days, while 2013 has 28. The third row shows that a 29
        // is corrected too when the year does not have it.
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("30/02/2013") << "30" << "2013" << "28";
        QTest::newRow("30/02/2012") << "30" << "2012" << "29";
        QTest::newRow("29/02/2013") << "29" << "2013" << "28";
    }
    void correccionFebrero()
    {
        QFETCH(QString, dia);
        QFETCH(QString, ano);
        QFETCH(QString, resultado);
        Escena e;
        QVERIFY(e.escritorio());
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas("N1");
        QVERIFY(w);
        // The date is set with setText, so no box is left and nothing is corrected until the hour
        // is.
        caja(w, "Txtdiatemp")->setText(dia);
        caja(w, "Txtmestemp")->setText("02");
        caja(w, "Txtanotemp")->setText(ano);
        // Leaving the hour starts the correction, when day, month and year are all known. The date
        // lies before the clock's day, so the hour raises no message.
        teclearYSalir(caja(w, "Txthoratemp"), "9");
        QCOMPARE(caja(w, "Txtdiatemp")->text(), resultado);
        // The tab had preset the afternoon, from the clock's 15:30. The 9 must have switched it to
        // morning.
        QVERIFY(c<QRadioButton>(w, "optJornada_0")->isChecked());
        QVERIFY(m.vistos().isEmpty());
    }

    // A reading registered (range warning, question, log line) and then modified,
    // both by the keyboard; loaded back by its date and shift.
    void grabarLectura_data() { VK_DATOS_MOTORES(); }
    void grabarLectura()
    {
        Escena e;
        VK_ABRIR_MOTOR(e.bd);
        QVERIFY(e.datos(QDateTime(QDate(2013, 5, 20), QTime(15, 30))));
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas("N1");
        QVERIFY(w);
        // An earlier day of the open month, so the hour is not compared with the clock and the row
        // to fill is one of May's placeholders.
        caja(w, "Txtdiatemp")->setText("05");
        caja(w, "Txthoratemp")->setText("07");
        caja(w, "Txtminutemp")->setText("45");
        // Half a degree above the upper bound of 8: it brings up the range warning but does not
        // stop the save.
        caja(w, "txtTemp_act")->setText("8.5");
        escribir(caja(w, "txtResponsable"), "ana ruiz");
        // The maximum is typed with the focus in its box and the save comes by shortcut without
        // leaving it, so the save must read what the box holds at that moment.
        caja(w, "txtTemp_max")->setFocus();
        QTest::keyClicks(caja(w, "txtTemp_max"), "9");
        c<QPlainTextEdit>(w, "txtObs")->setPlainText("PUERTA ABIERTA");
        // One answer for three messages: the range warning and the final notice ask nothing, just
        // the question in between does.
        m.responder(Respuesta::Si);
        atajo(w, Qt::Key_B);
        QCOMPARE(m.textos(), (QStringList{"La temperatura para refrigeración debe estar entre 2 y 8",
                                          "¿Está seguro de grabar esta temperatura?",
                                          "Temperatura grabada correctamente"}));
        // The hour said morning, whatever the shift the tab preset.
        const QString fila = QStringLiteral(
            "SELECT strhoratemp || '|' || strminutemp || '|' || strvaltemp || '|' || strvaltemp_max || '|' ||"
            " strrespmedi || '|' || strobservmedi FROM tblmeditempint WHERE strcodequipo = 'N1' AND strdiatemp = '05'"
            " AND strmestemp = '05' AND logjornada = ?");
        // The shift is bound as true, so a row stored under the preset afternoon would not be
        // found. The responsible person was typed in small letters and is stored in capitals.
        QCOMPARE(texto(fila, {true}), QStringLiteral("07|45|8.5|9|ANA RUIZ|PUERTA ABIERTA"));
        QCOMPARE(transacciones(), QStringList{"REG.TEMPERATURA EQUIPO N1 EL DIA 2013/05/05 MAÑANA"});
        // After a save the measured values and the note are emptied, while date and responsible
        // person stay and the focus goes to the hour, ready for the next reading.
        QVERIFY(caja(w, "txtTemp_act")->text().isEmpty());
        QVERIFY(c<QPlainTextEdit>(w, "txtObs")->toPlainText().isEmpty());
        QCOMPARE(caja(w, "Txtdiatemp")->text(), QStringLiteral("05"));
        QCOMPARE(caja(w, "txtResponsable")->text(), QStringLiteral("ANA RUIZ"));
        QCOMPARE(QApplication::focusWidget(), caja(w, "Txthoratemp"));

        // The same date and shift again: the modify question; No keeps the row.
        m.limpiar();
        // 09 is another hour but the same morning, and a reading is identified by its day and
        // shift, so this one meets the row just stored.
        caja(w, "Txthoratemp")->setText("09");
        caja(w, "txtTemp_act")->setText("5");
        // Yes to the save and No to the modification; the answers are used in the order queued. 5
        // lies inside the range, so no warning comes before the questions.
        m.responder(Respuesta::Si);
        m.responder(Respuesta::No);
        atajo(w, Qt::Key_B);
        QCOMPARE(m.textos().last(),
                 QStringLiteral("Ya se habia registrado la temperatura para esta fecha y en esta jornada, ¿ desea "
                                "modificarla ?"));
        // The whole row is compared, hour included, to show that the No left nothing half written.
        QCOMPARE(texto(fila, {true}), QStringLiteral("07|45|8.5|9|ANA RUIZ|PUERTA ABIERTA"));
        m.limpiar();
        caja(w, "txtTemp_act")->setText("5");
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        clic(c<QPushButton>(w, "Cmdaceptartemp"));
        QCOMPARE(m.textos().last(), QStringLiteral("Temperatura grabada correctamente"));
        // The hour and the value are the new ones and the maximum is now empty, because its box
        // was cleared after the first save. The stored note is still there.
        QCOMPARE(texto(fila, {true}), QStringLiteral("09|45|5||ANA RUIZ|PUERTA ABIERTA"));
        // The modification gets a line of its own and comes first because the list is sorted by
        // text. The save answered with No left no line.
        QCOMPARE(transacciones(), (QStringList{"MODIFICO TEMPERATURA EQUIPO N1 EL DIA 2013/05/05 MAÑANA",
                                               "REG.TEMPERATURA EQUIPO N1 EL DIA 2013/05/05 MAÑANA"}));

        // An afternoon reading of the same day, then both loaded back.
        m.limpiar();
        // 14 belongs to the afternoon, whose row for that day is still a placeholder. One answer
        // is enough, because there is no earlier reading to modify.
        caja(w, "Txthoratemp")->setText("14");
        caja(w, "txtTemp_act")->setText("-1");
        m.responder(Respuesta::Si);
        atajo(w, Qt::Key_B);
        // The last line is the afternoon one because TARDE sorts after MAÑANA, not because it was
        // written last.
        QCOMPARE(transacciones().last(), QStringLiteral("REG.TEMPERATURA EQUIPO N1 EL DIA 2013/05/05 TARDE"));
        // Still the 62 rows of May: both readings filled existing placeholders instead of adding
        // rows.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint WHERE strcodequipo = 'N1'"), 62);
        // The loading takes the shift from this button and the date from the boxes. It is called
        // directly, so the test does not rely on the button starting it.
        c<QRadioButton>(w, "optJornada_0")->setChecked(true);
        // Reached through e.v because w is a plain QWidget pointer and does not have this method.
        e.v->w.Cargar_Temperatura();
        QCOMPARE(caja(w, "Txthoratemp")->text(), QStringLiteral("09"));
        QCOMPARE(caja(w, "txtTemp_act")->text(), QStringLiteral("5"));
        c<QRadioButton>(w, "optJornada_1")->setChecked(true);
        e.v->w.Cargar_Temperatura();
        QCOMPARE(caja(w, "Txthoratemp")->text(), QStringLiteral("14"));
        QCOMPARE(caja(w, "txtTemp_act")->text(), QStringLiteral("-1"));
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The save warns by the type's name when the actual temperature leaves the
    // range (both bounds inside), and stores the reading all the same.
    void avisoDeRango_data()
    {
        QTest::addColumn<QString>("equipo");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("aviso");
        const QString refri = QStringLiteral("La temperatura para refrigeración debe estar entre 2 y 8");
        const QString conge = QStringLiteral("La temperatura de congelación debe estar entre -25 y -15");
        // Each bound is tested on itself and just beyond it. For the freezer the lower bound is
        // the more negative one, so -25 passes and -25.5 warns.
        QTest::newRow("nevera 2") << "N1" << "2" << "";
        QTest::newRow("nevera 8") << "N1" << "8" << "";
        QTest::newRow("nevera 8.5") << "N1" << "8.5" << refri;
        QTest::newRow("nevera 1.9") << "N1" << "1.9" << refri;
        QTest::newRow("congelador -25") << "C1" << "-25" << "";
        QTest::newRow("congelador -15") << "C1" << "-15" << "";
        QTest::newRow("congelador -14") << "C1" << "-14" << conge;
        QTest::newRow("congelador -25.5") << "C1" << "-25.5" << conge;
    }
    void avisoDeRango()
    {
        QFETCH(QString, equipo);
        QFETCH(QString, actual);
        QFETCH(QString, aviso);
        Escena e;
        QVERIFY(e.escritorio(QDateTime(QDate(2013, 5, 20), QTime(15, 30))));
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas(equipo);
        QVERIFY(w);
        // Date and minutes stay as the tab preset them, that is the 20th of May. 08 makes it a
        // morning reading, earlier than the clock's 15:30.
        caja(w, "Txthoratemp")->setText("08");
        caja(w, "txtTemp_act")->setText(actual);
        caja(w, "txtResponsable")->setText("ANA");
        m.limpiar();
        // The single answer is for the question. With a warning in front there is still one
        // answer, since the warning does not ask.
        m.responder(Respuesta::Si);
        atajo(w, Qt::Key_B);
        QStringList esperados{"¿Está seguro de grabar esta temperatura?", "Temperatura grabada correctamente"};
        // The warning comes before the question, so the user knows about the range when deciding.
        if (!aviso.isEmpty())
            esperados.prepend(aviso);
        QCOMPARE(m.textos(), esperados);
        if (!aviso.isEmpty())
            QCOMPARE(m.vistos().first().icono, Icono::Ninguno);
        // The value is compared as text, so -25.5 must be stored exactly as typed. Day 20 and the
        // morning shift point to the one row of this reading.
        QCOMPARE(texto("SELECT strvaltemp FROM tblmeditempint WHERE strcodequipo = ? AND strdiatemp = '20'"
                       " AND logjornada = ?",
                       {equipo, true}),
                 actual);
    }

    // A February day changed after the hour was left is corrected by the save too.
    void febreroAlGrabar()
    {
        Escena e;
        QVERIFY(e.escritorio(QDateTime(QDate(2013, 5, 20), QTime(15, 30))));
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas("N1");
        QVERIFY(w);
        // The hour is left while the date is still the 20th of May, so there is nothing to correct
        // at that moment.
        teclearYSalir(caja(w, "Txthoratemp"), "08");
        // Set without leaving any box, so the save is the last point at which the 30th of February
        // can be corrected.
        caja(w, "Txtdiatemp")->setText("30");
        caja(w, "Txtmestemp")->setText("02");
        caja(w, "txtTemp_act")->setText("5");
        caja(w, "txtResponsable")->setText("ANA");
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(w, Qt::Key_B);
        QCOMPARE(m.textos().last(), QStringLiteral("Temperatura grabada correctamente"));
        // The box has to show the corrected day, and the stored row and the log line below must
        // carry the same 28.
        QCOMPARE(caja(w, "Txtdiatemp")->text(), QStringLiteral("28"));
        // There is no filter on the day, so the check relies on February holding just this
        // reading. The tab had written the placeholders of May.
        QCOMPARE(texto("SELECT strdiatemp FROM tblmeditempint WHERE strmestemp = '02'"), QStringLiteral("28"));
        QCOMPARE(transacciones(), QStringList{"REG.TEMPERATURA EQUIPO N1 EL DIA 2013/02/28 MAÑANA"});
    }

    // The save checks again what the boxes hold: nothing is stored and the boxes
    // keep what was typed.
    void grabarLecturaRechazada_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("responsable");
        QTest::addColumn<QString>("mensaje");
        // Each row spoils one value of a reading that would otherwise be accepted, so the expected
        // message can come from that value alone.
        QTest::newRow("sin día") << "" << "05" << "08" << "5" << "ANA"
                                 << "Debe suministrar el dia de toma de temperatura";
        // The correction of the day is for February. The 31st of April is not shortened to 30; it
        // ends in the save's error message, which names the date.
        QTest::newRow("31 de abril") << "31" << "04" << "08" << "5" << "ANA"
                                     << "Ha ocurrido un Error en frmRedFrio(cmdaceptartemp_click)\n[ La fecha "
                                        "2013/04/31 no existe ].";
        // One day after the clock's date. Its message starts with a blank, which the end of the
        // test uses to recognise this row.
        QTest::newRow("fecha futura") << "21" << "05" << "08" << "5" << "ANA" << " Esta fecha es mayor que la del sistema";
        QTest::newRow("hora futura") << "20" << "05" << "16" << "5" << "ANA"
                                     << "La hora de registro de la temperatura no puede ser superior a la hora actual";
        QTest::newRow("hora 25") << "20" << "05" << "25" << "5" << "ANA" << "La hora debe estar entre 0 y 24";
        QTest::newRow("sin actual") << "20" << "05" << "08" << "" << "ANA" << "Debe suministrar temperatura actual";
        // A lone minus counts as a missing temperature, while -. gets past that check and fails
        // when it is turned into a number, hence the error text of the next row.
        QTest::newRow("actual menos") << "20" << "05" << "08" << "-" << "ANA" << "Debe suministrar temperatura actual";
        QTest::newRow("actual sin cifra") << "20" << "05" << "08" << "-." << "ANA"
                                          << "Ha ocurrido un Error en frmRedFrio(cmdaceptartemp_click)\n[ La "
                                             "temperatura actual -. no es un número ].";
        QTest::newRow("sin responsable") << "20" << "05" << "08" << "5" << "" << "Debe suministrar el responsable ";
    }
    void grabarLecturaRechazada()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, hora);
        QFETCH(QString, actual);
        QFETCH(QString, responsable);
        QFETCH(QString, mensaje);
        Escena e;
        QVERIFY(e.escritorio(QDateTime(QDate(2013, 5, 20), QTime(15, 30))));
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas("N1");
        QVERIFY(w);
        // The open tab has already written the month's placeholders, so the count is compared with
        // this figure and not with 0.
        const qint64 antes = cuenta("SELECT COUNT(*) FROM tblmeditempint");
        caja(w, "Txthoratemp")->setText(hora);
        caja(w, "Txtminutemp")->setText("10");
        caja(w, "Txtdiatemp")->setText(dia);
        caja(w, "Txtmestemp")->setText(mes);
        caja(w, "txtTemp_act")->setText(actual);
        caja(w, "txtResponsable")->setText(responsable);
        m.limpiar();
        atajo(w, Qt::Key_B);
        // value(0) gives an empty text when there was no message, so the test fails with a
        // readable comparison instead of stopping on a bad index.
        QCOMPARE(m.textos().value(0), mensaje);
        QCOMPARE(m.textos().size(), 1);
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint"), antes);
        // The number of rows alone would not show a placeholder that had been filled in. A row
        // with an hour would be exactly that.
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint WHERE strhoratemp IS NOT NULL"), 0);
        QVERIFY(transacciones().isEmpty());
        // Of the messages above just the future-date one starts with a blank, so the text of the
        // temperature box is compared in all the other rows.
        if (!mensaje.startsWith(QLatin1Char(' ')))
            QCOMPARE(caja(w, "txtTemp_act")->text(), actual);
    }

    // "..." opens the equipment-type catalogue; back from it the type list is
    // refilled and has no type chosen, so the save asks for one.
    void tiposDeEquipo()
    {
        Escena e;
        QVERIFY(e.escritorio());
        MensajesGuionados& m = e.m;
        QWidget* w = e.conEquipo("N1");
        QVERIFY(w);
        QCOMPARE(c<QComboBox>(w, "Cmbtipoequipo")->currentText(), QStringLiteral("NEVERA"));
        QString titulo;
        // Queued before the click because the click does not return until the catalogue closes.
        // The timer then fires inside the catalogue's own event loop, and the locals taken by
        // reference still exist at that point.
        QTimer::singleShot(0, this, [&] {
            QWidget* catalogo = QApplication::activeModalWidget();
            QVERIFY(catalogo);
            titulo = catalogo->windowTitle();
            // A type added while the catalogue is open, so finding it later proves that the list
            // was read again.
            QVERIFY(fijar("INSERT INTO tblTiposEquipos (strCodTipoEqui, strNomTipoEqui) VALUES ('03', 'TERMO')"));
            catalogo->close();
        });
        clic(c<QPushButton>(w, "cmdTiposEquipos"));
        QCOMPARE(titulo, QStringLiteral("Tipos de equipos"));
        auto* tipos = c<QComboBox>(w, "Cmbtipoequipo");
        // NEVERA was chosen before; refilling the list must not leave it or the first entry
        // selected by accident.
        QCOMPARE(tipos->currentIndex(), -1);
        QVERIFY(tipos->findText("TERMO") >= 0);
        // The catalogue had taken the activation, and the shortcut works when this window is
        // active again.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        atajo(w, Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el tipo de equipo"});
    }

    // The buttons follow the profile's rights on the two processes; a disabled
    // button does not act by its shortcut either.
    void derechos()
    {
        Escena e;
        QVERIFY(e.escritorio());
        // Done before the window opens and on both processes of the profile. The right to delete
        // is left as it was, so the delete buttons serve as a counter-check.
        QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logActualizar = ?, logImprimir = ? WHERE strCodPerfil = '71'",
                      {false, false}));
        MensajesGuionados& m = e.m;
        QWidget* w = e.abrir();
        // The two save buttons follow the right to update and the two report buttons the right to
        // print.
        for (const char* b : {"cmdAceptar", "cmdReporteEquipos", "Cmdaceptartemp", "cmdImprimir"})
            QVERIFY2(!c<QPushButton>(w, b)->isEnabled(), b);
        for (const char* b : {"cmdEliminar", "Command8", "cmdTiposEquipos", "cmdCerrar", "Command4"})
            QVERIFY2(c<QPushButton>(w, b)->isEnabled(), b);
        QVERIFY(elegirInstitucion(w));
        // The form is filled completely, so the shortcut cannot be stopped by a missing field. The
        // disabled button is the one thing left to hold it back.
        teclearYSalir(caja(w, "Txtcodequipo"), "N9");
        escribir(caja(w, "txtNomEquipo"), "NUEVA");
        QVERIFY(elegir(c<QComboBox>(w, "Cmbtipoequipo"), "NEVERA"));
        QVERIFY(elegir(c<QComboBox>(w, "Cmbtipotemp"), "REFRIGERACION"));
        atajo(w, Qt::Key_G);
        // Neither a success message nor a complaint about a field: the save did not even start.
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblEquiFrio"), 2);
    }

    // Enter in the reading boxes moves nothing and saves nothing.
    void enterNoGraba()
    {
        Escena e;
        QVERIFY(e.escritorio());
        MensajesGuionados& m = e.m;
        QWidget* w = e.enTemperaturas("N1");
        QVERIFY(w);
        // Hour, temperature and person make a reading that could be saved, so a stray save would
        // get as far as asking its question and be seen.
        caja(w, "Txthoratemp")->setText("08");
        escribir(caja(w, "txtTemp_act"), "5");
        escribir(caja(w, "txtResponsable"), "ANA");
        m.limpiar();
        // In a dialog, Enter can press a default button or close the window. The checks below
        // cover both, along with the focus staying where it was.
        QTest::keyClick(caja(w, "txtResponsable"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), caja(w, "txtResponsable"));
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(cuenta("SELECT COUNT(*) FROM tblmeditempint WHERE strhoratemp IS NOT NULL"), 0);
        QVERIFY(w->isVisible());
    }

    // The equipment list of the chosen institution.
    void imprimirEquipos()
    {
        Escena e;
        QVERIFY(e.escritorio());
        // Equipment of the other institution, there to show that the report leaves it out.
        QVERIFY(equipo(kOtraIps, "O1", "OTRA NEVERA", "01", "01"));
        MensajesGuionados& m = e.m;
        QWidget* w = e.abrir();
        // Without a department the list is refused, so no report is prepared for an undefined
        // institution.
        atajo(w, Qt::Key_M);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el departamento"});
        m.limpiar();
        QVERIFY(elegirInstitucion(w));
        clic(c<QPushButton>(w, "cmdReporteEquipos"));
        QVERIFY(m.vistos().isEmpty());
        // A reference into the window held by e.v, so it holds as long as that window does.
        const ControlReporte& r = e.v->w.informe();
        QVERIFY(r.archivo().endsWith(QStringLiteral("rpEquipos.rpt")));
        // The filter uses the institution's code, while the headings below carry the names chosen
        // in the lists.
        QCOMPARE(r.formulaSeleccion(), QStringLiteral("{tblEquiFrio.strcodprestador} = '") + kIps + "'");
        QCOMPARE(r.formula(1), QStringLiteral("PAIS = 'COLOMBIA'"));
        QCOMPARE(r.formula(2), QStringLiteral("DPTO = 'ANTIOQUIA'"));
        QCOMPARE(r.formula(3), QStringLiteral("MPIO = 'MEDELLIN'"));
        QCOMPARE(r.formula(4), QStringLiteral("IPS = '") + kNomIps + "'");
        // Compared by its beginning, so a change of the number after the name does not break the
        // test.
        QVERIFY(r.formula(0).startsWith(QStringLiteral("VERSION = 'VAKELOR ")));
        bool ok = false;
        // informe() gives a const reference but producing the text is not a const operation, hence
        // the cast. ok separates a failed report from an empty one.
        const QString t = const_cast<ControlReporte&>(r).texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(t.contains(QStringLiteral("NEVERA UNO")));
        QVERIFY(t.contains(QStringLiteral("CONGELADOR UNO")));
        // The name of the temperature type shows that the report resolves the code 02 that C1 is
        // stored with.
        QVERIFY(t.contains(QStringLiteral("CONGELACION")));
        QVERIFY(!t.contains(QStringLiteral("OTRA NEVERA")));
        // The preview is closed if there is one, so it does not stay open into the next test.
        if (r.ventana())
            r.ventana()->close();
    }
};

QTEST_MAIN(TstFrmRedFrio)
#include "tst_frmRedFrio.moc"
