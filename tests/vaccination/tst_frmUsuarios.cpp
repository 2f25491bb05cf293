// The vaccination window's shell and person record: states, tab guard, rights,
// toolbar and File menu, closing questions, identification in the window, save and
// delete, the field handlers and the load of a person.
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "UsuarioVacunacion.h"
#include "VentanaPrueba.h"
#include "frmUsuarios.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QKeyEvent>
#include <QTest>
#include <QToolBar>

using namespace vk;
using namespace vk::prueba;
namespace mu = vk::ModUsrVacunacion;

namespace {

// Runs one statement on the shared gConexion and returns whether it worked. On failure the
// statement and the last error text go to the test log, so a bare QVERIFY(sql(...)) that fails is
// explained by the warning just above it. The bound values are not logged. Returning a bool lets
// the fixtures chain calls with && and stop at the first failure.
bool sql(const QString& s, const QVariantList& v = {})
{
    if (!gConexion.ejecutar(s, v)) {
        qWarning("%s -> %s", qPrintable(s), qPrintable(Err().descripcion));
        return false;
    }
    return true;
}

// Reads a single value as a number. It serves both for COUNT queries and for reading one numeric
// column, such as intValorEdad. A null or non-numeric value converts to 0, so an expected 0 says
// nothing about whether a row was there.
qint64 contar(const QString& s, const QVariantList& v = {})
{
    return gConexion.escalar(s, v).toLongLong();
}

// The refusal given while an entry is open, expected both from the tab guard and from the toolbar.
// It is compared whole, so its mix of accented and unaccented words has to match the window's text
// letter for letter.
const QString kTerminar = QStringLiteral("Primero debe terminar o cancelar la operacion que está realizando");

// The place, an insurer of the subsidised regime, a locality and an area.
bool referencias()
{
    // The rows are picked so that lists can be told apart. Only EPS001 is tied to regime 2, so
    // EPS002 stands for an insurer the regime does not cover. Locality 0001 CENTRO has type B and
    // 0002 SANTA ELENA type V, so the urban and the rural zone list exactly one each. Area PRADO
    // hangs from CENTRO alone. The && chain stops at the first insert that fails.
    return municipioDePrueba() &&
           sql("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
               "VALUES ('057', '01', '05', '01', '002', 'ABEJORRAL')") &&
           sql("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'SALUD UNO')") &&
           sql("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS002', 'SALUD DOS')") &&
           sql("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '2')") &&
           sql("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
               "strNomLocali, strCodTipolocal) VALUES ('057', '01', '05', '01', '001', '0001', 'CENTRO', 'B')") &&
           sql("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
               "strNomLocali, strCodTipolocal) VALUES ('057', '01', '05', '01', '001', '0002', 'SANTA ELENA', 'V')") &&
           sql("INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
               "strCodArea, strNomArea) VALUES ('057', '01', '05', '01', '001', '0001', '000001', 'PRADO')") &&
           sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'CONGLO UNO')");
}

// Sets the session globals the window works with. It has to run after the database is opened,
// because the engine letter and the true and false literals are read from gConexion, and before
// the window is built, because the title shows gInstitucion. With super false the rights come from
// the profile tables for profile 09.
void sesionSuper(bool super = true)
{
    // Both resets come before the assignments, since run afterwards they could wipe the session
    // just set. They also drop what an earlier test left in the service globals, which cleanup()
    // does not reset.
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = super;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gCodPerfil = QStringLiteral("09");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("HOSPITAL PRUEBA");
}

// A stored person: CC 12345678, woman of about 30 years, subsidised, insurer EPS001.
bool personaGuardada(const QString& tipo = QStringLiteral("CC"), const QString& numero = QStringLiteral("12345678"),
                     const QString& zona = QStringLiteral("B"), const QVariant& etnia = QVariant(),
                     const QString& eps = QStringLiteral("EPS001"))
{
    // The date is counted back from today, so the age is 30 whatever day the tests run. The three
    // extra days keep the birthday clearly in the past. The row itself stores the age as 1, on
    // purpose out of step, so a test can see the load bring it up to 30.
    const QString nac = textoFecha(QDate::currentDate().addYears(-30).addDays(-3));
    // The bound values follow the column order: number, type, zone, insurer, birth date, pregnant,
    // active, ethnic group. The number goes before the type here, while the function takes the
    // type first, so a swap of the two would store a person no test finds. An etnia left out is an
    // invalid QVariant and is bound as null.
    return sql("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strNombre2, strApellido1, "
               "strApellido2, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, strCodArea, "
               "strZona, strCodAdmin, dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, dtmFUM, "
               "intMesesEmb, dtmFechIngreso, dtmFechAct, strDirUsu, strTelsUsu, logUsrActivo, strCodEtnia, "
               "strCodGrupoPob, strNomPadres, strObservaciones, strCodConglomerado) VALUES (?, ?, '2', 'ANA', '', "
               "'PEREZ', 'GOMEZ', '057', '01', '05', '01', '001', '0001', '000001', ?, ?, ?, '1', 1, 'F', ?, '', 0, "
               "'2020/01/02', '2020/03/04', 'CALLE 1', '555', ?, ?, 9, 'JUAN', 'NOTA', 'C1')",
               {numero, tipo, zona, eps, nac, false, true, etnia});
}

// Vaccine "VX" with two doses and three age groups with adequate-schedule rows:
// from 1 to 5 years anyone (dose 2), 10 to 49 years women not pregnant (dose 1) and
// pregnant (dose 2). Dose 1 is recorded for the person `conDosis`.
bool esquemasAdecuados(const QString& conDosis)
{
    // The group decides which dose counts. With dose 1 recorded, a woman of 30 who is not pregnant
    // falls in G030, which asks for dose 1, and holds her schedule. The same woman pregnant falls
    // in G032, which asks for dose 2, and does not. Once bien is false the && skips the remaining
    // statements and the function returns false.
    bool bien = sql("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('VX', 'VACUNA X')");
    for (int n : {1, 2})
        bien = bien && sql("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) VALUES ('VX', 'D', ?)",
                           {n});
    // Each tuple holds code, first age, last age, sex, pregnancy and the dose required, with both
    // ages in years. "A" in the sex and pregnancy places accepts anyone. G030 and G032 cover the
    // same ages and differ only in pregnancy and dose, so choosing the wrong one of them changes
    // the outcome a test sees. The code doubles as the group's name.
    const QList<std::tuple<const char*, int, int, const char*, const char*, int>> grupos{
        {"G005", 1, 5, "A", "A", 2}, {"G030", 10, 49, "F", "N", 1}, {"G032", 10, 49, "F", "S", 2}};
    for (const auto& [cod, ini, fin, genero, emb, dosis] : grupos)
        bien = bien &&
               sql("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, "
                   "strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas) VALUES (?, ?, ?, ?, 'A', 'A', ?, ?)",
                   {cod, cod, ini, fin, genero, emb}) &&
               sql("INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, intValorApli, "
                   "logHistoria, logResumen) VALUES (?, 'VX', 'D', ?, ?, ?)",
                   {cod, dosis, true, false});
    // The dose is stored under document type CC, so conDosis has to be the number of a person
    // stored with that type.
    return bien && sql("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, "
                       "intValorApli, strFechaVacuna) VALUES (?, 'CC', 'VX', 'D', 1, '2024/01/01')",
                       {conDosis});
}

// The stored adequate-schedule flag: "S", "N" or "" when never written.
QString esquemaGuardado(const QString& numero)
{
    // The person is looked up by number alone, without the document type, so a test that uses this
    // must not store the same number under two types.
    const QVariant v = gConexion.escalar(QStringLiteral("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = ?"),
                                         {numero});
    // Null is kept apart from false: "" means the schedule was never worked out for this person,
    // "N" that it was worked out and is not held.
    if (v.isNull())
        return QString();
    const QString t = v.toString().toLower();
    // The flag can arrive as a number or as a boolean. After lower-casing, "1" and "true" both
    // read as held and any other text as not held, so the same check serves on both engines.
    return t == QLatin1String("1") || t == QLatin1String("true") ? QStringLiteral("S") : QStringLiteral("N");
}

// Types a text key by key, accented letters included (the test library's own typing
// knows only ASCII).
void teclear(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        // Qt's key codes for letters equal the upper-case ASCII value, so 'j' is sent as 74,
        // Qt::Key_J. A character from 128 up, such as 'é', goes as Key_unknown and its text alone
        // carries the letter. A handler therefore has to look at the event's text to see which
        // accented letter was typed.
        const int tecla = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent tecleo(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        // sendEvent delivers the event at once and does not take ownership of it, so an event on
        // the stack is enough. Only the press is sent, with no release, which is all a text box
        // needs to insert a character.
        QApplication::sendEvent(w, &tecleo);
    }
}

// Clicks an option on its indicator (a click past the caption does not count).
void marcar(QRadioButton* opcion)
{
    // A real click is used instead of setChecked because setChecked does not emit clicked. The
    // option must be enabled at that moment, as a disabled button ignores the mouse, so tests open
    // an entry before they mark anything.
    QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(6, opcion->height() / 2));
}

// Owns one window and gives short names for its controls. Database and session must be ready
// before it is built. A message script or opener recorder declared before it in a test is
// destroyed after it, so both are still there while the window goes away.
struct Ventana {
    std::unique_ptr<frmUsuarios> w;
    explicit Ventana()
    {
        // The window is shown and made active before any step runs. Qt only reports a focus
        // widget, and only sends focus changes, inside the active window, and most of the handlers
        // tested here run when a box is left.
        w = std::make_unique<frmUsuarios>();
        w->show();
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowActive(w.get());
    }
    // With the arrow, as in v->modo(), a test reaches the window's own methods. With the dot, as
    // in v.b(...), it reaches the helpers of this struct.
    frmUsuarios* operator->() const { return w.get(); }
    template <class T>
    T* c(const char* nombre) const
    {
        // Controls are found by object name and type together, so renaming a control in the window
        // breaks the tests when they run and not when they compile.
        return control<T>(w.get(), QLatin1String(nombre));
    }
    QPushButton* b(const char* n) const { return c<QPushButton>(n); }
    QLineEdit* e(const char* n) const { return c<QLineEdit>(n); }
    QComboBox* l(const char* n) const { return c<QComboBox>(n); }
    QRadioButton* o(const char* n) const { return c<QRadioButton>(n); }
    QTabWidget* tabs() const { return c<QTabWidget>("SSTabUsr"); }
    // Toolbar and menu entries are actions, not widgets, so they are looked up apart. findChild
    // gives a null pointer for a name that is not there, and the tests trigger the result without
    // checking it.
    QAction* a(const char* n) const { return w->findChild<QAction*>(QLatin1String(n)); }
    // Moves the focus away from a control, as the user leaving it.
    void salir(QWidget* de, QWidget* a = nullptr) const
    {
        // The control gets the focus first because its leaving handler runs only if it had it.
        // setText alone does not count as leaving. The focus then goes to the target, or to the
        // address box when none is given. Both must be enabled, since a disabled control takes no
        // focus.
        de->setFocus(Qt::TabFocusReason);
        (a ? a : static_cast<QWidget*>(c<QLineEdit>("txtDireccion")))->setFocus(Qt::TabFocusReason);
    }
    void cargar(const QString& tipo = QStringLiteral("CC"), const QString& num = QStringLiteral("12345678"))
    {
        // The window takes number and then type, the reverse of this helper's own order. The
        // loaded flag is set afterwards whatever the load found, so a test of a person who does
        // not exist calls TraerDatosUsuario directly.
        w->TraerDatosUsuario(num, tipo);
        w->establecerUsuarioCargado(true);
    }
};

// Records the companion windows opened.
struct Abridores {
    // Names in the order of opening, repeats kept. The list is never emptied by itself, so a test
    // either looks at the last name or clears it before the step it watches.
    QStringList abiertos;
    Abridores()
    {
        // RegistrarDosis and CargarCarnet are left out, and the tests that need them install their
        // own openers. The window sees a companion as provided when an opener is set, so adding
        // one to this list can turn on buttons that derechos() expects to be off.
        const QList<QPair<Companera, QString>> todos{
            {Companera::Buscar, "Buscar"},           {Companera::DatosResp, "DatosResp"},
            {Companera::Conglomerados, "Conglomerados"}, {Companera::Citas, "Citas"},
            {Companera::ImprimirUsuario, "ImprimirUsuario"}, {Companera::VerHistoria, "VerHistoria"},
            {Companera::Importar, "Importar"}};
        for (const auto& [c, n] : todos) {
            // The name is copied to a plain variable because a lambda could not capture a
            // structured binding before C++20. The lambda also holds this, so the recorder must
            // stay where it is and outlive its openers; the destructor takes them away.
            const QString nombre = n;
            establecerAbridorVacunacion(c, [this, nombre](frmUsuarios&) { abiertos << nombre; });
        }
    }
    ~Abridores()
    {
        // An empty function removes an opener. The loop covers every value from 0 to CargarCarnet
        // and not just the ones set above, so openers a test installed itself in that range go
        // too. A companion added after CargarCarnet in the enumeration would keep its opener into
        // the next test.
        for (int i = 0; i <= int(Companera::CargarCarnet); ++i)
            establecerAbridorVacunacion(Companera(i), {});
    }
};

}  // namespace

// Qt Test runs every private slot as a test, once per row where a slot of the same name ending in
// _data gives rows. Each test builds what it needs in the same order: database, rows, session,
// message script, openers and last the window. Nothing passes from one test to the next except the
// globals and the connection, which cleanup() resets.
class TstFrmUsuarios : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test and every data row, also after one that failed halfway. The locals
        // of the test, its window included, are already destroyed by then.
        ReiniciarGlobales();
        gConexion.cerrar();
    }

    // The end of a person's entry, new or changed, closes its boxes, and a closed box
    // keeps no focus: it goes back to the button that began the entry, so that what
    // is typed next reaches the window (Space there begins the entry again). Begun and
    // ended by the keyboard or by the mouse, cancelled or saved.
    void focoAlTerminarEntrada_data()
    {
        QTest::addColumn<bool>("modificar");
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<bool>("grabar");
        QTest::newRow("ingresar, teclado, cancelar") << false << true << false;
        QTest::newRow("ingresar, ratón, cancelar") << false << false << false;
        QTest::newRow("modificar, teclado, cancelar") << true << true << false;
        QTest::newRow("modificar, ratón, cancelar") << true << false << false;
        // Saving is tried only when modifying. The stored person already fills the required boxes,
        // while an empty new entry would stop at the first missing one and never end.
        QTest::newRow("modificar, teclado, grabar") << true << true << true;
        QTest::newRow("modificar, ratón, grabar") << true << false << true;
    }
    void focoAlTerminarEntrada()
    {
        QFETCH(bool, modificar);
        QFETCH(bool, teclado);
        QFETCH(bool, grabar);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        if (modificar) {
            QVERIFY(personaGuardada());
            v.cargar();
        }
        // This button both begins the entry and is the one expected to hold the focus when it
        // ends. Mode 1 is adding, 2 is modifying and 0 is no entry open.
        QPushButton* inicio = v.b(modificar ? "cmdModificar" : "cmdIngresar");
        const int modo = modificar ? 2 : 1;
        // One lambda begins and ends the entry in the same way, by the button's key or by a click
        // on it. The two leave the focus by different routes, which is why both are tried.
        const auto pulsar = [&](QPushButton* b) {
            if (teclado)
                atajo(v.w.get(), b);
            else
                clic(b);
        };
        pulsar(inicio);
        QCOMPARE(v->modo(), modo);
        QCOMPARE(QApplication::focusWidget(), v.l("cmbTipoDoc"));
        pulsar(v.b(grabar ? "cmdGrabar" : "cmdCancelar"));
        QCOMPARE(v->modo(), 0);
        // Comparing the whole list of texts also proves that cancelling asks nothing and that a
        // save shows a single message.
        QCOMPARE(m.textos(), grabar ? QStringList{QStringLiteral("Usuario modificado exitosamente")} : QStringList());
        QCOMPARE(QApplication::focusWidget(), inicio);
        // Typed next: the entry begins again.
        m.limpiar();
        // Space goes to whatever holds the focus and not to the button by name. If the focus were
        // lost or on another control the mode would not change and the wait below would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(v->modo(), modo);
        QCOMPARE(QApplication::focusWidget(), v.l("cmbTipoDoc"));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(u'|')));
    }

    // Walks one window through its states in the order a user could meet them: nobody, adding,
    // cancelled, modifying with nobody loaded, person loaded, modifying, cancelled again and
    // searching. Each part starts from the state the previous one left, so the steps cannot be
    // reordered.
    void estadosDelRegistro()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        QCOMPARE(v->windowTitle(), QStringLiteral("Vacunación - HOSPITAL PRUEBA"));
        QCOMPARE(v.tabs()->tabText(0), QStringLiteral("&1. Información general"));
        QCOMPARE(v.tabs()->tabText(3), QStringLiteral("&4. Contraindicaciones"));
        // No person
        QVERIFY(v.b("cmdGrabar")->isHidden());
        QVERIFY(!v.c<QWidget>("fraInfoUsr")->isEnabled());
        QVERIFY(v.b("cmdIngresar")->isVisible());
        QCOMPARE(v.b("cmdCancelar")->text(), QStringLiteral("C&errar"));
        QCOMPARE(v.l("cmbEtnia")->currentText(), QStringLiteral("OTRAS ETNIAS"));
        // New person, with the keyboard
        atajo(v.w.get(), Qt::Key_I);
        QCOMPARE(v->modo(), 1);
        QVERIFY(v.b("cmdGrabar")->isVisible());
        for (const char* n : {"cmdBuscar", "cmdIngresar", "cmdModificar", "cmdEliminar", "cmdImprimir"})
            QVERIFY2(v.b(n)->isHidden(), n);
        QCOMPARE(v.b("cmdCancelar")->text(), QStringLiteral("&Cancelar"));
        QVERIFY(v.c<QWidget>("fraInfoUsr")->isEnabled());
        // No person has been stored at this point of the test, and the number offered is 1. The
        // person is inserted further down for that reason.
        QCOMPARE(v.e("txtConsecutivo")->text(), QStringLiteral("1"));
        QVERIFY(v.e("txtConsecutivo")->isVisible());
        QCOMPARE(v.e("txtFechaIng")->text(), textoFecha(QDate::currentDate()));
        QVERIFY(v.c<QCheckBox>("chk_UsrActivo")->isChecked());
        // Cancel: no person
        clic(v.b("cmdCancelar"));
        QCOMPARE(v->modo(), 0);
        QVERIFY(v.b("cmdGrabar")->isHidden());
        QCOMPARE(v.b("cmdCancelar")->text(), QStringLiteral("&Cerrar"));
        QVERIFY(!v.c<QWidget>("fraInfoUsr")->isEnabled());
        // Modify without a person: the message and the search
        clic(v.b("cmdModificar"));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Primero debe buscar el usuario que desea modificar"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(ab.abiertos, QStringList{"Buscar"});
        // Person loaded, then modifying
        QVERIFY(personaGuardada());
        v.cargar();
        QVERIFY(v->usuarioCargado());
        clic(v.b("cmdModificar"));
        QCOMPARE(v->modo(), 2);
        QVERIFY(v.b("cmdDatosResp")->isEnabled());
        QVERIFY(v.c<QWidget>("fraInfoUsr")->isEnabled());
        QVERIFY(v.b("cmdBuscar")->isHidden());
        // Cancelling a change keeps the person loaded, whereas cancelling a new entry leaves
        // nobody. The button for the responsible person's data goes off again, as it is on only
        // while the person is being edited.
        clic(v.b("cmdCancelar"));
        QCOMPARE(v->modo(), 0);
        QVERIFY(v->usuarioCargado());
        QVERIFY(!v.b("cmdDatosResp")->isEnabled());
        // Search clears the person state first
        clic(v.b("cmdBuscar"));
        // The recording opener finds nobody, so the check shows that the loaded state is dropped
        // by starting the search and not by its result.
        QVERIFY(!v->usuarioCargado());
        QCOMPARE(ab.abiertos.last(), QStringLiteral("Buscar"));
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void guardiaDePestanas_data()
    {
        // Each row names the tab asked for, the state the window is put in and the one message
        // expected. The wording depends on both: tab 1 speaks of applying vaccines, tab 2 of
        // historical ones and tab 3 of contraindications.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("estado");  // "inactivo", "sinregimen", "sineps", "modificando", "nuevo", "nadie"
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("1 inactivo") << 1 << "inactivo" << "Este usuario se encuentra inactivo, No es posible aplicarle vacunas.";
        QTest::newRow("2 sin régimen") << 1 << "sinregimen"
                                       << "No se ha seleccionado un Régimen para este usuario, No es posible aplicarle vacunas.";
        QTest::newRow("3 sin EPS") << 1 << "sineps"
                                   << "No se ha seleccionado una EPS para este usuario, No es posible aplicarle vacunas.";
        QTest::newRow("4 inactivo hist.") << 2 << "inactivo"
                                          << "Este usuario se encuentra inactivo, No es posible registrarle vacunas históricas.";
        QTest::newRow("5 sin régimen hist.")
            << 2 << "sinregimen" << "No se ha seleccionado un Régimen para este usuario, No es posible registrar vacunas históricas.";
        QTest::newRow("6 sin EPS hist.")
            << 2 << "sineps" << "No se ha seleccionado una EPS para este usuario, No es posible registrar vacunas históricas.";
        QTest::newRow("7 inactivo contra.") << 3 << "inactivo"
                                            << "Este usuario se encuentra inactivo, No es posible registrarle contraindicaciones.";
        QTest::newRow("8 modificando") << 3 << "modificando" << kTerminar;
        QTest::newRow("9 nadie") << 2 << "nadie" << "Primero Busque un usuario";
        QTest::newRow("9 nuevo sin grabar") << 1 << "nuevo" << "Primero Busque un usuario";
        // With two reasons to refuse, only the first is told: the inactive person comes before the
        // missing regime, and no second message follows.
        QTest::newRow("inactivo sin régimen") << 1 << "inactivo+sinregimen"
                                              << "Este usuario se encuentra inactivo, No es posible aplicarle vacunas.";
    }
    void guardiaDePestanas()
    {
        QFETCH(int, tab);
        QFETCH(QString, estado);
        QFETCH(QString, mensaje);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        // In these two states there is no stored person behind the window, so nothing is loaded.
        // "nuevo" then opens an entry that is not saved yet, and the guard treats it like having
        // nobody.
        if (estado != QLatin1String("nadie") && estado != QLatin1String("nuevo"))
            v.cargar();
        // A combined state such as "inactivo+sinregimen" has to match two branches, hence
        // contains() here and in the next test instead of an exact comparison.
        if (estado.contains(QLatin1String("inactivo")))
            v.c<QCheckBox>("chk_UsrActivo")->setChecked(false);
        if (estado.contains(QLatin1String("sinregimen")))
            v.l("cmbTipoUsuario")->setCurrentIndex(-1);
        if (estado == QLatin1String("sineps"))
            v.l("cmbEPS")->setCurrentIndex(-1);
        if (estado == QLatin1String("modificando"))
            clic(v.b("cmdModificar"));
        if (estado == QLatin1String("nuevo"))
            clic(v.b("cmdIngresar"));
        // Messages shown while the state was being prepared must not count, because the whole list
        // is compared with a single text below.
        m.limpiar();
        v.tabs()->setCurrentIndex(tab);
        // The guard acts after the tab has changed and brings it back, so the first tab is in view
        // again by the time setCurrentIndex returns.
        QCOMPARE(v.tabs()->currentIndex(), 0);
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // The search opens exactly when the message asks for a user. For an inactive person, or
        // one missing a regime or an insurer, the right person is already loaded and no search
        // follows.
        QCOMPARE(ab.abiertos.contains(QStringLiteral("Buscar")), mensaje == QLatin1String("Primero Busque un usuario"));
    }

    // The tab guard's box, and then the search window it opens, take the window
    // away and give it back: the focus colour is where the caret is then, and
    // typing goes there. By the tab's key and by a click on it.
    void colorFocoTrasLaGuardia_data()
    {
        QTest::addColumn<bool>("conTeclado");
        QTest::newRow("Alt+2") << true;
        QTest::newRow("clic") << false;
    }
    void colorFocoTrasLaGuardia()
    {
        QFETCH(bool, conTeclado);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        sesionSuper();
        QWidget otra;
        otra.resize(200, 100);
        // Shows another window and makes it active, so the tested window loses activation as it
        // would to a real dialog. The scripted messages open no window of their own, so without
        // this the focus would never leave.
        const auto tapar = [&otra] {
            otra.show();
            QApplication::setActiveWindow(&otra);
            (void)QTest::qWaitForWindowActive(&otra);
        };
        MensajesGuionados m;
        // Called as each message is shown, so the guard's message takes the window away before the
        // search opener does so again.
        m.alMostrar = [&](const QString&) { tapar(); };
        Ventana v;
        bool buscar = false;
        // The search window, opened and closed with nothing found.
        establecerAbridorVacunacion(Companera::Buscar, [&](frmUsuarios& w) {
            // The opener covers the window, uncovers it and gives the activation back, as a search
            // closed without a result. Control returns to the tab guard only after that.
            buscar = true;
            tapar();
            otra.hide();
            QApplication::setActiveWindow(&w);
            (void)QTest::qWaitForWindowActive(&w);
        });
        // The opener refers to local variables of this test. The guard removes it however the test
        // ends, including the early return of a failed check, and being declared after the window
        // it runs before the window is destroyed.
        const auto quitar = qScopeGuard([] { establecerAbridorVacunacion(Companera::Buscar, {}); });
        clic(v.b("cmdIngresar"));
        QLineEdit* numero = v.e("txtDocIdentidad");
        numero->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(numero->hasFocus());
        // The starting point is checked first: the number box holds the focus and shows its
        // colour. Without that the checks at the end could pass with no box coloured at all.
        QTRY_COMPARE(numero->palette().color(QPalette::Base), colorConFoco());
        if (conTeclado) {
            QTest::keyClick(v.w.get(), Qt::Key_2, Qt::AltModifier);
        } else {
            // The click goes to the middle of the second tab on the bar itself, since the tab
            // widget does not receive mouse presses made on its tabs.
            QTabBar* barra = v.tabs()->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
        }
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Primero Busque un usuario")});
        QVERIFY(buscar);
        QTRY_COMPARE(QApplication::activeWindow(), v.w.get());
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        // The match is checked both ways. No box may keep the focus colour without holding the
        // focus, and the box that holds it must show the colour. The last check adds that it is
        // the number box, where the user was before trying the tab.
        for (QLineEdit* c : v.w->findChildren<QLineEdit*>())
            if (c->palette().color(QPalette::Base) == colorConFoco())
                QCOMPARE(c, foco);
        if (qobject_cast<QLineEdit*>(foco))
            QCOMPARE(foco->palette().color(QPalette::Base), colorConFoco());
        QCOMPARE(foco, numero);
    }

    void pestanasPermitidas()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        int carnets = 0;
        // The counter shows when the card is loaded: once with the person, and once more by the
        // time the history tab is in view. The opener is set before the window is built and
        // removed at the end, because it refers to a local variable.
        establecerAbridorVacunacion(Companera::CargarCarnet, [&](frmUsuarios&) { ++carnets; });
        Ventana v;
        v.cargar();
        QCOMPARE(carnets, 1);
        QTest::keyClick(v.w.get(), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(v.tabs()->currentIndex(), 1);
        // The toolbar is hidden on the dose tab and comes back on the history and contraindication
        // tabs.
        QVERIFY(v->barraHerramientas()->isHidden());
        // The two blanks are right: the name is first name, second name and both surnames joined
        // by blanks, and her second name is empty. "ANA", "", "PEREZ" and "GOMEZ" give "ANA  PEREZ
        // GOMEZ".
        QCOMPARE(v.e("txtNomUsr_0")->text(), QStringLiteral("ANA  PEREZ GOMEZ"));
        v.tabs()->setCurrentIndex(2);
        QVERIFY(!v->barraHerramientas()->isHidden());
        QCOMPARE(carnets, 2);
        v.tabs()->setCurrentIndex(3);
        QVERIFY(!v->barraHerramientas()->isHidden());
        QVERIFY(m.vistos().isEmpty());
        establecerAbridorVacunacion(Companera::CargarCarnet, {});
    }

    // Each gated button follows the profile's right; without an opener a button stays off.
    void derechos()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        // An ordinary user, so that the rights are read from the profile tables filled below. With
        // a super user those rows would make no difference to the buttons.
        sesionSuper(false);
        QVERIFY(sql("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('09', 'OPERADOR')"));
        // Four processes exist and the profile gets a row for the first alone, with open and
        // update but neither delete nor print. That is why add and modify are on, delete and print
        // are off, and the dose and contraindication buttons, with no row at all, are off too.
        for (const char* p : {"01010100000000", "01010200000000", "01010300000000", "01010400000000"})
            QVERIFY(sql("INSERT INTO tblProcesos (strCodProceso, strNomProceso) VALUES (?, 'P')", {p}));
        QVERIFY(sql("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, logActualizar, logEliminar, "
                    "logImprimir) VALUES ('09', '01010100000000', TRUE, TRUE, FALSE, FALSE)"));
        MensajesGuionados m;
        Abridores ab;
        {
            // The inner block ends this window before the session changes, so the second window is
            // built from the start under the super user.
            Ventana v;
            QVERIFY(v.b("cmdIngresar")->isEnabled());
            QVERIFY(v.b("cmdModificar")->isEnabled());
            QVERIFY(!v.b("cmdEliminar")->isEnabled());
            QVERIFY(!v.b("cmdImprimir")->isEnabled());
            QVERIFY(!v.b("cmdIngre")->isEnabled());
            QVERIFY(!v.b("cmdAdi_Contra")->isEnabled());
            QVERIFY(v.b("cmdBuscar")->isEnabled());
            // The print right holds also from the toolbar and the File menu.
            v.a("tlbImprimir")->trigger();
            v.a("mnuImprimir")->trigger();
            QVERIFY(!ab.abiertos.contains(QStringLiteral("ImprimirUsuario")));
        }
        sesionSuper(true);
        Ventana v;
        for (const char* n : {"cmdIngresar", "cmdModificar", "cmdEliminar", "cmdImprimir"})
            QVERIFY2(v.b(n)->isEnabled(), n);
        // Provided by later parts of the program: off without their opener.
        for (const char* n : {"cmdAdi_H", "cmdEli_Historia", "cmdVerVac",
                              "cmdCrearVacunador", "cmdCopiarDpts"})
            QVERIFY2(!v.b(n)->isEnabled(), n);
        // The same action that did nothing for the ordinary user now opens the print window, once
        // and with no message, so the refusal above came from the right and not from a missing
        // person.
        v.a("tlbImprimir")->trigger();
        QCOMPARE(ab.abiertos, QStringList{"ImprimirUsuario"});
        QVERIFY(m.vistos().isEmpty());
    }

    void barraYMenu()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        QCOMPARE(v->barraHerramientas()->actions().size(), 7);  // six buttons and the separator
        QCOMPARE(v.a("tlbCitas")->text(), QStringLiteral("Citas"));
        // Appointments without a person
        v.a("tlbCitas")->trigger();
        // Without a person the button gives its message and then opens the search, as modify and
        // delete do.
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Primero debe buscar el usuario al que desea asignarle cita"));
        QCOMPARE(ab.abiertos, QStringList{"Buscar"});
        // While editing, every button of tab 0 is refused.
        clic(v.b("cmdIngresar"));
        m.limpiar();
        v.a("tlbBuscar")->trigger();
        QCOMPARE(m.textos(), QStringList{kTerminar});
        clic(v.b("cmdCancelar"));
        // A person is needed from here on for the other tabs to let the user in. The recorder is
        // cleared next so that the earlier search does not mix with the appointment window.
        v.cargar();
        ab.abiertos.clear();
        v.a("tlbCitas")->trigger();
        QCOMPARE(ab.abiertos, QStringList{"Citas"});
        v.tabs()->setCurrentIndex(3);
        m.limpiar();
        // The print entry acts on the tab in view: this one only shows an information message, the
        // history tab opens VerHistoria and the first tab opens ImprimirUsuario.
        v.a("mnuImprimir")->trigger();
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Imprime las contraindicaciones del usuario actual"));
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        v.tabs()->setCurrentIndex(2);
        v.a("mnuImprimir")->trigger();
        QCOMPARE(ab.abiertos.last(), QStringLiteral("VerHistoria"));
        v.a("mnuImportar")->trigger();
        QCOMPARE(ab.abiertos.last(), QStringLiteral("Importar"));
        // The import window is told which table to fill through this global, so it has to be set
        // by the time the window opens.
        QCOMPARE(gTablaImpExp, QStringLiteral("tblUsuarios_import"));
        // Conglomerates need a main one.
        v.tabs()->setCurrentIndex(0);
        clic(v.b("cmdModificar"));
        // The stored person has a conglomerate, so the choice is taken away by hand to reach the
        // refusal.
        v.l("cmbConglomerado")->setCurrentIndex(-1);
        clic(v.b("cmdAdicionarConglomerado"));
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("Para adicionar otros conglomerados debe tener un conglomerado principal"));
    }

    void entradaDeDosis()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        // Set before the window is built, because a button whose companion has no opener stays
        // disabled. The opener itself does nothing; the test only needs the entry to open.
        establecerAbridorVacunacion(Companera::RegistrarDosis, [](frmUsuarios&) {});
        Ventana v;
        v.cargar();
        v.tabs()->setCurrentIndex(1);
        QCOMPARE(v.tabs()->currentIndex(), 1);
        QVERIFY(v.b("cmdIngre")->isEnabled());
        // Closed: add and suggested vaccines shown, save hidden.
        QVERIFY(v.b("cmdAceptar")->isHidden());
        QVERIFY(v.c<QWidget>("fraAplica")->isHidden());
        QCOMPARE(v.b("cmdCancelar_R")->text(), QStringLiteral("&Cerrar"));
        clic(v.b("cmdIngre"));
        // The checks come one at a time and in a fixed order: department, then institution, then
        // whether the person is active. Each press of the button reveals the next one, and the
        // last press goes through.
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe seleccionar el departamento"));
        // setEditText only writes the text. The department takes effect when its list is left,
        // which is why the focus moves to the municipality before that is written.
        v.l("cmbDepto_R")->setEditText(QStringLiteral("ANTIOQUIA"));
        // Leaving a changed department empties the municipality list: choose it after.
        v.l("cmbMpio_R")->setFocus(Qt::TabFocusReason);
        v.l("cmbMpio_R")->setEditText(QStringLiteral("MEDELLIN"));
        // The press is refused again, but by taking the focus from the municipality it also lets
        // the window react to the one just written before the institution is filled in.
        clic(v.b("cmdIngre"));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe seleccionar la prestadora"));
        v.l("cmbIPS_R")->setEditText(QStringLiteral("HOSPITAL"));
        // The tab was entered while the person was active, so the tab guard has already been
        // passed. The button makes its own check, with a text of its own.
        v.c<QCheckBox>("chk_UsrActivo")->setChecked(false);
        clic(v.b("cmdIngre"));
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("Este usuario se encuentra INACTIVO, por lo tanto no es posible vacunarlo"));
        v.c<QCheckBox>("chk_UsrActivo")->setChecked(true);
        m.limpiar();
        clic(v.b("cmdIngre"));
        QVERIFY(m.vistos().isEmpty());
        // Entering
        QVERIFY(!v.c<QWidget>("fraAplica")->isHidden());
        QVERIFY(!v.b("cmdAceptar")->isHidden());
        QVERIFY(v.b("cmdIngre")->isHidden());
        QVERIFY(v.b("cmdVerVac")->isHidden());
        QCOMPARE(v.b("cmdCancelar_R")->text(), QStringLiteral("&Cancelar"));
        // The application mode in the shared record is 1 while the dose entry is open, and the
        // date boxes start from today's year.
        QCOMPARE(v->registro().dosis.gModoAplicacion, 1);
        QCOMPARE(v.e("txtAno_Aplica")->text(), QString::number(QDate::currentDate().year()));
        // Cancel keeps the window open; a second press asks whether to close.
        clic(v.b("cmdCancelar_R"));
        QVERIFY(v.c<QWidget>("fraAplica")->isHidden());
        QVERIFY(!v.b("cmdIngre")->isHidden());
        QCOMPARE(v.b("cmdCancelar_R")->text(), QStringLiteral("&Cerrar"));
        QVERIFY(v->isVisible());
        // The same button has two meanings: the first press closed the entry without a question,
        // this one asks to close the window. The answer is queued before the click because the
        // question is asked and answered while the click is being handled.
        m.responder(Respuesta::No);
        clic(v.b("cmdCancelar_R"));
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("¿Está seguro de salir de la actualización ? Es posible que pierda datos no grabados."));
        QVERIFY(v->isVisible());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void preguntasAlCerrar()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        m.responder(Respuesta::No);
        clic(v.b("cmdCancelar"));
        // The closing questions differ by where they come from. This button writes "es posible" in
        // lower case, the File menu adds a blank after the opening mark, and the buttons of the
        // dose and history tabs write "Es posible". Since whole texts are compared, they also show
        // which route was taken.
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("¿Está seguro de salir de la actualización ? es posible que pierda datos no grabados."));
        QVERIFY(v->isVisible());
        clic(v.b("cmdIngresar"));
        m.responder(Respuesta::No);
        v.a("mnuSalir")->trigger();
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("¿ Está seguro de salir de la actualización ? es posible que pierda datos no grabados."));
        QVERIFY(v->isVisible());
        // The history and contraindication tabs' close buttons do nothing without a person.
        v.b("cmdCancelar_Historia")->click();
        QCOMPARE(m.vistos().size(), 2);
        m.responder(Respuesta::Si);
        // An entry is still open from the earlier step, yet a single yes is enough to leave: the
        // menu's question is not followed by another from the closing of the window.
        v.a("mnuSalir")->trigger();
        QVERIFY(!v->isVisible());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The close buttons' keys do what their captions say, in each state the shell
    // goes through from its opening: "C&errar" at opening (Alt+C is nobody's there,
    // the tab that holds "&Cerrar" being out of sight), "&Cancelar" while a person is
    // typed in, "&Cerrar" after that. No two controls in sight share a key.
    void teclasDeCierre()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        // Collects which key each control answers to and returns those used twice, as text such as
        // "C: cmdA cmdB", so that a failed comparison names the culprits. An empty text means no
        // key is shared.
        const auto repetidas = [&] {
            QMap<QChar, QStringList> usos;
            for (QWidget* w : v.w->findChildren<QWidget*>()) {
                QString t;
                // A button answers to its own key, while a label does so only on behalf of its
                // buddy; a label without one is skipped because its key does nothing.
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    t = b->text();
                else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                    t = l->text();
                // The letter after the first ampersand is the key, so "C&errar" counts under E and
                // "&Cerrar" under C. An ampersand at the end of the text has no letter after it
                // and is passed over. Controls out of sight or disabled are left out, since their
                // keys do not act then.
                const int i = t.indexOf(QLatin1Char('&'));
                if (i >= 0 && i + 1 < t.size() && w->isVisible() && w->isEnabled())
                    usos[t.at(i + 1).toUpper()].append(w->objectName());
            }
            // The tabs are not widgets of their own, so their titles are read from the tab widget.
            // They share the same Alt keys with the buttons, for example "&1." under 1.
            for (int i = 0; i < v.tabs()->count(); ++i) {
                const QString t = v.tabs()->tabText(i);
                const int j = t.indexOf(QLatin1Char('&'));
                if (j >= 0 && j + 1 < t.size())
                    usos[t.at(j + 1).toUpper()].append(t);
            }
            QStringList r;
            for (auto it = usos.cbegin(); it != usos.cend(); ++it)
                if (it->size() > 1)
                    r.append(it.key() + QStringLiteral(": ") + it->join(QLatin1Char(' ')));
            return r.join(QLatin1String("; "));
        };
        const QString salir = QStringLiteral("¿Está seguro de salir de la actualización ? es posible que pierda datos no grabados.");
        // As it opens.
        QCOMPARE(v.b("cmdCancelar")->text(), QStringLiteral("C&errar"));
        QCOMPARE(repetidas(), QString());
        // A button's key presses it at once and clicks it a moment later.
        const auto pulsado = [&] {
            // A button pressed by its key stays down for a moment before it clicks, so looking for
            // any button that is down tells at once whether the key reached one.
            for (QAbstractButton* b : v.w->findChildren<QAbstractButton*>())
                if (b->isDown())
                    return true;
            return false;
        };
        const auto tecla = [&](Qt::Key k) {
            // The key goes to the control with the focus, as a real one would. If nothing in this
            // window has it, the window itself gets the key.
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && foco->window() == v.w.get() ? foco : v.w.get(), k, Qt::AltModifier);
        };
        tecla(Qt::Key_C);
        QVERIFY(!pulsado());
        // The click that follows a button's key comes about 100 ms later. Waiting 150 ms gives a
        // wrongly triggered close time to show its question before the test says there was none.
        QTest::qWait(150);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(v->isVisible());
        QCOMPARE(v->modo(), 0);
        m.responder(Respuesta::No);
        tecla(Qt::Key_E);
        // The click comes after the key event has returned, so the result is waited for. The
        // answer had to be queued before the key for the same reason.
        QTRY_COMPARE(m.textos(), QStringList{salir});
        QVERIFY(v->isVisible());
        m.limpiar();
        // A person being typed in: Alt+C cancels the entry, asking nothing.
        tecla(Qt::Key_I);
        QTRY_COMPARE(v->modo(), 1);
        QCOMPARE(v.b("cmdCancelar")->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(repetidas(), QString());
        tecla(Qt::Key_C);
        QTRY_COMPARE(v->modo(), 0);
        QVERIFY(m.vistos().isEmpty());
        // Then the button reads "&Cerrar", and Alt+C asks before closing.
        QCOMPARE(v.b("cmdCancelar")->text(), QStringLiteral("&Cerrar"));
        QCOMPARE(repetidas(), QString());
        m.responder(Respuesta::Si);
        tecla(Qt::Key_C);
        QTRY_COMPARE(m.textos(), QStringList{salir});
        QTRY_VERIFY(!v->isVisible());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // Escape or the close box with a person half typed, or a dose entry open, asks
    // before the typed work is lost; with nothing in course the window just closes.
    void escapeYCierreConDatosEscritos_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("cierre") << false;
    }
    void escapeYCierreConDatosEscritos()
    {
        QFETCH(bool, escape);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        establecerAbridorVacunacion(Companera::RegistrarDosis, [](frmUsuarios&) {});
        Ventana v;
        // Both ways of leaving go through the same steps below. Escape is sent to the control
        // being typed in, because that is where the user's key would arrive first.
        const auto cerrar = [&] {
            if (escape)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : v.w.get(), Qt::Key_Escape);
            else
                v->close();
        };
        const QString kPregunta =
            QStringLiteral("¿Está seguro de salir de la actualización ? es posible que pierda datos no grabados.");
        clic(v.b("cmdIngresar"));
        escribir(v.e("txtNombre1"), QStringLiteral("PEDRO"));
        m.responder(Respuesta::No);
        cerrar();
        QCOMPARE(m.ultimo()->texto, kPregunta);
        QVERIFY(v->isVisible());
        // After a no, not just the window but what was typed has to be still there.
        QCOMPARE(v.e("txtNombre1")->text(), QStringLiteral("PEDRO"));
        // The list's popup takes its own Escape.
        if (escape) {
            // This part is for the Escape run only. The key must close the list and go no further;
            // if it also reached the window, the question would appear or the window would close.
            m.limpiar();
            v.l("cmbTipoDoc")->setFocus();
            v.l("cmbTipoDoc")->showPopup();
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QVERIFY(v->isVisible());
            QVERIFY(m.vistos().isEmpty());
        }
        // Out of the edit: a dose entry open asks the same.
        clic(v.b("cmdCancelar"));
        // The second half tries the other kind of unfinished work. The person is loaded first
        // because the tab guard lets nobody into the dose tab otherwise.
        v.cargar();
        v.tabs()->setCurrentIndex(1);
        v.l("cmbDepto_R")->setEditText(QStringLiteral("ANTIOQUIA"));
        v.l("cmbMpio_R")->setFocus(Qt::TabFocusReason);
        v.l("cmbMpio_R")->setEditText(QStringLiteral("MEDELLIN"));
        clic(v.b("cmdIngre"));  // leaving the municipality fills its institutions
        v.l("cmbIPS_R")->setEditText(QStringLiteral("HOSPITAL"));
        // The first press was refused for lack of an institution, and it was needed to fill that
        // list. Its message is dropped so that the press below is judged alone.
        m.limpiar();
        clic(v.b("cmdIngre"));
        QVERIFY2(!v.c<QWidget>("fraAplica")->isHidden(), qPrintable(m.textos().join(QLatin1Char('|'))));
        m.limpiar();
        m.responder(Respuesta::No);
        // Saying no must leave the dose entry as it was, so the frame is checked as well as the
        // window.
        cerrar();
        QCOMPARE(m.textos(), QStringList{kPregunta});
        QVERIFY(v->isVisible());
        QVERIFY(!v.c<QWidget>("fraAplica")->isHidden());
        m.responder(Respuesta::Si);
        cerrar();
        QVERIFY(!v->isVisible());
        QVERIFY(m.sinRespuesta().isEmpty());
        // Nothing in course: closes without a question.
        Ventana otra;
        m.limpiar();
        // Both branches of the conditional must have the same type. keyClick returns nothing, so
        // the result of close() is cast to void to match.
        escape ? QTest::keyClick(otra.w.get(), Qt::Key_Escape) : (void)otra->close();
        QVERIFY(!otra->isVisible());
        QVERIFY(m.vistos().isEmpty());
    }

    // A two-month-old boy shows no pregnancy anywhere, the header copies included;
    // "Nombres Padres", filled only through "...", does not look like a box to type in.
    void ninoSinEmbarazoYPadresDeSoloLectura()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        // The row fills just a part of the columns; the second names, locality, insurer and dates
        // of entry stay null, so it also shows that a load copes with a sparse record. The bound
        // values are the birth date two months back, pregnant false and active true.
        QVERIFY(sql("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strApellido1,"
                    " strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strZona, dtmFecNac, strSexo,"
                    " logEmbarazada, intMesesEmb, logUsrActivo, strCodEtnia, strCodGrupoPob) VALUES ('777', 'RC', '2',"
                    " 'LUIS', 'PAEZ', '057', '01', '05', '01', '001', 'U', ?, 'M', ?, 0, ?, 6, 5)",
                    {textoFecha(QDate::currentDate().addMonths(-2)), false, true}));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.cargar(QStringLiteral("RC"), QStringLiteral("777"));
        QVERIFY(v.o("optM")->isChecked());
        // Three of these frames are on tabs out of view. isHidden() is used because it answers for
        // the frame itself; being out of view would make any of them invisible anyway.
        for (const char* marco : {"fraEmbarazada", "fraEmbarazo_0", "fraEmbarazo_1", "fraEmbarazo_2"})
            QVERIFY2(v.c<QWidget>(marco)->isHidden(), marco);
        QLineEdit* padres = v.e("txtNomPadres");
        QVERIFY(padres->isReadOnly());
        // The box takes the window's background instead of that of a text box, and the next check
        // compares it with the first name box to make sure the two colours really differ in the
        // style in use.
        QCOMPARE(padres->palette().color(QPalette::Base), padres->palette().color(QPalette::Window));
        QVERIFY(padres->palette().color(QPalette::Base) != v.e("txtNombre1")->palette().color(QPalette::Base));
        QVERIFY(m.vistos().isEmpty());
    }

    void ingresarUnoQueYaExiste()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        clic(v.b("cmdIngresar"));
        QVERIFY(elegir(v.l("cmbTipoDoc"), QStringLiteral("CEDULA CIUDADANIA")));
        // Leaving the type list is what makes the window take the type in, so it has to happen
        // before the number is typed.
        v.salir(v.l("cmbTipoDoc"), v.e("txtDocIdentidad"));
        // The letter and the hyphen are dropped as they are typed, so "12a345-678" ends as
        // "12345678", the number of the stored person. Typing key by key matters, because setText
        // would not pass through the key filter.
        QTest::keyClicks(v.e("txtDocIdentidad"), QStringLiteral("12a345-678"));
        QCOMPARE(v.e("txtDocIdentidad")->text(), QStringLiteral("12345678"));
        // The search for an existing person runs when the number box is left. The entry is then
        // given up and the window shows the stored person, outside any edit.
        v.e("txtNombre1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Verifique... Esta intentando ingresar un usuario que YA existe."));
        QCOMPARE(v->modo(), 0);
        QVERIFY(v->usuarioCargado());
        QCOMPARE(v.e("txtNombre1")->text(), QStringLiteral("ANA"));
        QVERIFY(!v.c<QWidget>("fraInfoUsr")->isEnabled());
        QVERIFY(v.b("cmdGrabar")->isHidden());
    }

    void grabarNuevoConElTeclado_data() { VK_DATOS_MOTORES(); }
    void grabarNuevoConElTeclado()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(referencias());
        // An ordinary user is needed because what a super user does leaves no trace in
        // tblTransacciones_Usrs, and this test checks that trace. The profile rows below then give
        // the right to add.
        sesionSuper(false);
        gCodPerfil = QStringLiteral("09");
        QVERIFY(sql("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES ('09', 'OPERADOR')"));
        QVERIFY(sql("INSERT INTO tblProcesos (strCodProceso, strNomProceso) VALUES ('01010100000000', 'P')"));
        QVERIFY(sql("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, logActualizar) VALUES "
                    "('09', '01010100000000', TRUE, TRUE)"));
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        clic(v.b("cmdIngresar"));
        // Required fields, in order
        const QStringList faltan{"Debe seleccionar el tipo de Documento",
                                 "Debe suministrar el numero del documento de identidad",
                                 "Debe suministrar el primer nombre",
                                 "Debe suministrar el primer apellido",
                                 "Debe suministrar la fecha de Nacimiento",
                                 "Debe especificar el Sexo ",
                                 "Debe seleccionar el Departamento",
                                 "Debe seleccionar el municipio",
                                 "Debe seleccionar la zona",
                                 "Debe seleccionar el régimen",
                                 "Debe seleccionar una Administradora"};
        const auto grabar = [&] { atajo(v.w.get(), Qt::Key_G); };
        // Each step does the least that satisfies one check, so the next save stops at the very
        // next one. Values that others depend on are also left, because the lists below them are
        // filled when the focus goes: municipality after department, insurers after regime.
        const std::function<void()> pasos[] = {
            [&] { elegir(v.l("cmbTipoDoc"), QStringLiteral("CEDULA CIUDADANIA")); },
            [&] { v.e("txtDocIdentidad")->setText(QStringLiteral("12345678")); },
            [&] { v.e("txtNombre1")->setText(QStringLiteral("ANA")); },
            [&] { v.e("txtApellido1")->setText(QStringLiteral("PEREZ")); },
            [&] {
                v.e("txtDia_Nac")->setText(QStringLiteral("07"));
                v.e("txtMes_Nac")->setText(QStringLiteral("03"));
                v.e("txtAno_Nac")->setText(QStringLiteral("1990"));
            },
            [&] { marcar(v.o("optM")); },
            [&] { elegir(v.l("cmbDepto"), QStringLiteral("ANTIOQUIA")); },
            [&] {
                v.salir(v.l("cmbDepto"), v.l("cmbMpio"));
                elegir(v.l("cmbMpio"), QStringLiteral("MEDELLIN"));
            },
            [&] {
                // The municipality is left before the zone is marked, because a change of
                // municipality clears the zone.
                v.salir(v.l("cmbMpio"));
                marcar(v.o("optUrbana"));
            },
            [&] {
                // The regime decides which insurers are listed. SUBSIDIADO is the one tied to
                // EPS001, so SALUD UNO can be chosen in the following step.
                elegir(v.l("cmbTipoUsuario"), QStringLiteral("SUBSIDIADO"));
                v.salir(v.l("cmbTipoUsuario"), v.e("txtTelefono"));
            },
            [&] { elegir(v.l("cmbEPS"), QStringLiteral("SALUD UNO")); },
        };
        for (int i = 0; i < faltan.size(); ++i) {
            m.limpiar();
            grabar();
            // Exactly one message per attempt: the save stops at the first thing missing and does
            // not go on to list the others.
            QCOMPARE(m.textos(), QStringList{faltan[i]});
            pasos[i]();
        }
        m.limpiar();
        grabar();
        QCOMPARE(m.textos(), QStringList{"Usuario adicionado exitosamente"});
        QCOMPARE(v->modo(), 0);
        QVERIFY(v->usuarioCargado());
        const auto f = gConexion.primeraFila("SELECT * FROM tblUsuarios WHERE strCodTipoId = 'CC' AND strNumDoc = '12345678'");
        QVERIFY(f);
        // The date typed as 07, 03 and 1990 is stored with the year first.
        QCOMPARE(f->texto(u"dtmFecNac"), QStringLiteral("1990/03/07"));
        QCOMPARE(f->texto(u"strCodMpio"), QStringLiteral("001"));
        QCOMPARE(f->texto(u"strCodAdmin"), QStringLiteral("EPS001"));
        QCOMPARE(f->texto(u"strCodTipoUsr"), QStringLiteral("2"));
        QCOMPARE(f->texto(u"strZona"), QStringLiteral("U"));
        QCOMPARE(f->texto(u"strSexo"), QStringLiteral("M"));
        // The last menstruation date is built from three boxes. All three are empty for a man, so
        // just the two separators are left.
        QCOMPARE(f->texto(u"dtmFUM"), QStringLiteral("//"));
        QVERIFY(!f->logico(u"logEmbarazada"));
        // No step touched the ethnic and population lists, so these are the values a new person
        // starts with: 6 is what the load shows as "OTRAS ETNIAS".
        QCOMPARE(f->entero(u"strCodEtnia"), 6);
        QCOMPARE(f->entero(u"strCodGrupoPob"), 5);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = 'INGRESO EL USUARIO CC 12345678'"), 1);
        QCOMPARE(v.e("txtIdUsr_2")->text(), QStringLiteral("CC 12345678"));
        QCOMPARE(v.e("txtNomUsr_0")->text(), QStringLiteral("ANA  PEREZ "));  // blanks kept for empty parts
        QCOMPARE(v.e("txtSexoUsr_1")->text(), QStringLiteral("Masculino"));
        QVERIFY(v.o("optEsquema_1")->isChecked());
    }

    void modificarIdentidad_data() { VK_DATOS_MOTORES(); }
    void modificarIdentidad()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(referencias());
        QVERIFY(personaGuardada("CC", "12345678"));
        QVERIFY(personaGuardada("CC", "1111111"));
        sesionSuper(false);
        // Raised directly on the global, so the rest of the session stays as it was and no profile
        // rows are needed for the right to modify.
        gSuperUsuario = true;
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.cargar();
        clic(v.b("cmdModificar"));
        // To another person's identity: refused, nothing written.
        v.e("txtDocIdentidad")->setFocus(Qt::TabFocusReason);
        v.e("txtDocIdentidad")->setText(QStringLiteral("1111111"));
        // Leaving the box asks two questions in a row before setFocus returns, so both answers are
        // queued first and in the order of the questions.
        m.responder(Respuesta::Si);  // confirm the change
        m.responder(Respuesta::No);  // do not show the other person
        v.e("txtNombre1")->setFocus(Qt::TabFocusReason);
        QVERIFY(m.vio(QStringLiteral("Verifique... Esta intentando modificar el tipo y/o el numero de documento por el de "
                                     "otro usuario que YA existe.")));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Por favor verifique bien los datos a modificar"));
        // The box goes back to the stored number, so a save made now would not carry the refused
        // identity.
        QCOMPARE(v.e("txtDocIdentidad")->text(), QStringLiteral("12345678"));
        // A change to a free number, confirmed once; the save moves the person.
        v.e("txtDocIdentidad")->setFocus(Qt::TabFocusReason);
        v.e("txtDocIdentidad")->setText(QStringLiteral("87654321"));
        m.responder(Respuesta::Si);
        v.e("txtNombre1")->setFocus(Qt::TabFocusReason);
        QVERIFY(v->cambioNumDoc());
        // Entering the box again keeps the previous identity.
        v.e("txtDocIdentidad")->setFocus(Qt::TabFocusReason);
        // The number is not touched this time. If entering the box took 87654321 as the previous
        // identity, the save would look for a row with that number, find none and move nothing.
        v.e("txtNombre1")->setFocus(Qt::TabFocusReason);
        m.limpiar();
        clic(v.b("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Usuario modificado exitosamente"});
        // The three counts together show a move and not a copy: one row under the new number, none
        // under the old one and one entry in the record of identity changes.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '87654321'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '12345678'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCambios_Id_Usr"), 1);
        QVERIFY(!v->cambioNumDoc());
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void reglaEnModificacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.cargar();
        clic(v.b("cmdModificar"));
        // A 30-year-old cannot take a minor's type: the previous type is shown again.
        elegir(v.l("cmbTipoDoc"), QStringLiteral("TARJETA IDENTIDAD"));
        // Leaving the list only asks whether the change is meant. The rule about age and document
        // type is checked later, by the save, so the change is accepted here and refused below.
        m.responder(Respuesta::Si);
        v.salir(v.l("cmbTipoDoc"), v.e("txtNombre1"));
        QVERIFY(v->cambioTipoId());
        m.limpiar();
        clic(v.b("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Para este usuario mayor de edad, debe seleccionar otro tipo de identificación."});
        QCOMPARE(v.l("cmbTipoDoc")->currentText(), QStringLiteral("CEDULA CIUDADANIA"));
        // The refused save leaves the entry open, with the earlier type shown again, and writes
        // nothing under TI.
        QCOMPARE(v->modo(), 2);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strCodTipoId = 'TI'"), 0);
    }

    void eliminar_data() { VK_DATOS_MOTORES(); }
    void eliminar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        clic(v.b("cmdEliminar"));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Primero debe buscar el usuario que desea eliminar"));
        QCOMPARE(ab.abiertos, QStringList{"Buscar"});
        v.cargar();
        QVERIFY(sql("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'EVENTO')"));
        QVERIFY(sql("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES ('12345678', 'CC', 'E1')"));
        // The confirmation is asked before the related rows are looked at, so a yes is needed even
        // for a deletion that will be refused.
        m.responder(Respuesta::Si);
        clic(v.b("cmdEliminar"));
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("Este usuario no puede eliminarse porque tiene registros de CONTRAINDICACIONES"));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(v->modo(), 0);
        // The contraindication is removed so that the vaccine row below is the only thing in the
        // way and its own message can be seen.
        QVERIFY(sql("DELETE FROM tblContrainPreca"));
        QVERIFY(sql("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V1', 'VACUNA')"));
        QVERIFY(sql("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli) "
                    "VALUES ('12345678', 'CC', 'V1', 'D', 1)"));
        m.responder(Respuesta::Si);
        // This time by the button's key, which is M.
        atajo(v.w.get(), Qt::Key_M);
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Este usuario no puede eliminarse porque tiene VACUNAS registradas"));
        QVERIFY(sql("DELETE FROM tblHistoria_Vac"));
        // With nothing left in the way, a no must still keep the person; the count after it stays
        // at one.
        m.responder(Respuesta::No);
        clic(v.b("cmdEliminar"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 2 - 1);
        m.responder(Respuesta::Si);
        clic(v.b("cmdEliminar"));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Usuario eliminado exitosamente"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 0);
        // The session here is a super user's, so no trace of the deletion is expected. The
        // condition keeps the check right if the test is run with an ordinary session, where one
        // row is written.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = 'ELIMINÓ EL USUARIO CC 12345678'"),
                 gSuperUsuario ? 0 : 1);
        QVERIFY(!v->usuarioCargado());
        QCOMPARE(v->modo(), 0);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void cascadaResidencia()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.cargar();
        clic(v.b("cmdModificar"));
        // The starting values are checked so that the empty lists further down prove a change and
        // not a load that never filled them.
        QCOMPARE(v.l("cmbLocali")->currentText(), QStringLiteral("CENTRO"));
        QCOMPARE(v.l("cmbArea")->currentText(), QStringLiteral("PRADO"));
        // Another municipality empties the levels below it.
        v.l("cmbMpio")->setFocus(Qt::TabFocusReason);
        elegir(v.l("cmbMpio"), QStringLiteral("ABEJORRAL"));
        v.e("txtDireccion")->setFocus(Qt::TabFocusReason);
        QVERIFY(!v.o("optUrbana")->isChecked());
        QCOMPARE(v.l("cmbLocali")->count(), 0);
        QCOMPARE(v.l("cmbArea")->count(), 0);
        // The municipality code changes in the shared record while the locality and area codes are
        // emptied. If they stayed, a save could pair ABEJORRAL with a locality of MEDELLIN.
        QCOMPARE(v->registro().paciente.gUsrCodMpio, QStringLiteral("002"));
        QVERIFY(v->registro().paciente.gUsrCodLocali.isEmpty());
        QVERIFY(v->registro().paciente.gCodArea.isEmpty());
        // The rural zone lists the rural localities of the municipality.
        v.l("cmbMpio")->setFocus(Qt::TabFocusReason);
        elegir(v.l("cmbMpio"), QStringLiteral("MEDELLIN"));
        v.e("txtDireccion")->setFocus(Qt::TabFocusReason);
        marcar(v.o("optRural"));
        // Of the two localities of MEDELLIN only SANTA ELENA has type V, so marking the rural zone
        // leaves a list of one.
        QCOMPARE(v.l("cmbLocali")->count(), 1);
        QCOMPARE(v.l("cmbLocali")->itemText(0), QStringLiteral("SANTA ELENA"));
        // Typed names are upper-cased; the first name takes no blank or accent.
        v.e("txtNombre1")->clear();
        // Of the eight characters typed four remain: the blank, "é", the comma and the bar are
        // dropped and "ñ" is kept, which gives "JOSÑ". The first name box is stricter than a plain
        // change to upper case.
        teclear(v.e("txtNombre1"), QStringLiteral("jo sé,ñ|"));
        QCOMPARE(v.e("txtNombre1")->text(), QStringLiteral("JOSÑ"));
    }

    // A zone marked before the municipality is chosen is cleared, visibly, the moment the municipality
    // changes (while the list still has the focus), by mouse, arrow keys or typing; marked again
    // afterwards it stays when the list is left.
    void zonaBorradaAlCambiarMunicipio_data()
    {
        // Each way of choosing reaches the list through different signals, so the zone has to be
        // cleared in all three and not in just one handler.
        QTest::addColumn<QString>("como");
        for (const char* c : {"raton", "flechas", "tecleado"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void zonaBorradaAlCambiarMunicipio()
    {
        QFETCH(QString, como);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        clic(v.b("cmdIngresar"));
        QVERIFY(elegir(v.l("cmbDepto"), QStringLiteral("ANTIOQUIA")));
        // The department is left so that the municipalities are listed. The zone is then marked
        // too early, on purpose, with no municipality chosen yet.
        v.salir(v.l("cmbDepto"));
        marcar(v.o("optUrbana"));
        QVERIFY(v.o("optUrbana")->isChecked());
        QComboBox* mpio = v.l("cmbMpio");
        QTest::mouseClick(mpio->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(mpio->hasFocus());
        QVERIFY(mpio->findText(QStringLiteral("MEDELLIN")) >= 0);
        if (como == QLatin1String("raton")) {
            mpio->showPopup();
            QTRY_VERIFY(QApplication::activePopupWidget());
            QAbstractItemView* vista = mpio->view();
            // The entry may be anywhere in the popup, so its rectangle is asked of the view, and
            // the click goes to the viewport, whose coordinates visualRect uses.
            const QRect r = vista->visualRect(vista->model()->index(mpio->findText(QStringLiteral("MEDELLIN")), 0));
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else if (como == QLatin1String("flechas")) {
            // Starting from no choice, each Down key moves one entry on. The loop is limited by
            // the number of entries, so a missing MEDELLIN ends in a failed comparison and not in
            // an endless loop.
            mpio->setCurrentIndex(-1);
            for (int n = 0; n < mpio->count() && mpio->currentText() != QLatin1String("MEDELLIN"); ++n)
                QTest::keyClick(mpio, Qt::Key_Down);
        } else {
            // Selecting everything makes the first key replace the old text instead of adding to
            // it.
            mpio->lineEdit()->selectAll();
            QTest::keyClicks(mpio->lineEdit(), QStringLiteral("MEDELLIN"));
        }
        QCOMPARE(mpio->currentText(), QStringLiteral("MEDELLIN"));
        // The focus is still in the list, so the zone was cleared by the change itself. Had it
        // been cleared on leaving, the user would mark a zone and then see it vanish.
        QVERIFY(mpio->hasFocus());
        QVERIFY(!v.o("optUrbana")->isChecked());
        QVERIFY(!v.o("optRural")->isChecked());
        QCOMPARE(v->registro().paciente.gUsrCodMpio, QStringLiteral("001"));
        // Marked now, the zone stays, and lists the municipality's urban localities.
        marcar(v.o("optUrbana"));
        v.salir(v.l("cmbMpio"));
        // Leaving the list must not clear the zone a second time, as the municipality has not
        // changed since it was marked.
        QVERIFY(v.o("optUrbana")->isChecked());
        QCOMPARE(v.l("cmbLocali")->count(), 1);
        QCOMPARE(v.l("cmbLocali")->itemText(0), QStringLiteral("CENTRO"));
    }

    // At the window's smallest size the identification types still open whole, the
    // longest one included (the program widens every list's popup to its entries).
    void tiposDocumentoEnteros()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        sesionSuper();
        // Applied before the window exists, as the program does for all its lists, so the popup
        // opened below has the widening in force.
        ListasDesplegadasComoSuContenido();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.w->resize(v.w->minimumSizeHint());
        clic(v.b("cmdIngresar"));
        QComboBox* l = v.l("cmbTipoDoc");
        QVERIFY(l->findText(QStringLiteral("NUMERO UNICO DE IDENTIFICACION")) >= 0);
        l->setFocus();
        // Alt and Down open a list from the keyboard.
        QTest::keyClick(l, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QAbstractItemView* vista = l->view();
        const int largo = vista->fontMetrics().horizontalAdvance(QStringLiteral("NUMERO UNICO DE IDENTIFICACION"));
        // The width available inside the popup, without frame or scroll bar, has to exceed that of
        // the longest text in the list's own font. On failure both widths are printed.
        QVERIFY2(vista->viewport()->width() > largo,
                 qPrintable(QStringLiteral("%1 px para %2 px").arg(vista->viewport()->width()).arg(largo)));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void fechaNacimiento_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("ultima");  // box left last
        QTest::addColumn<QString>("mensaje");
        // Each row fails a single rule, with the other parts correct. The column ultima matters
        // because the check depends on the box the user leaves last.
        QTest::newRow("día 32") << "32" << "01" << "2000" << "txtDia_Nac" << "El día debe estar entre 1 y 31";
        QTest::newRow("mes 13") << "01" << "13" << "2000" << "txtMes_Nac" << "El Mes debe estar entre 1 y 12";
        QTest::newRow("año corto") << "01" << "01" << "200" << "txtAno_Nac" << "El año de nacimiento debe contener cuatro dígitos";
        // This row and the next hold the same date. The limit on the year is checked when the year
        // box is left, so leaving the day box accepts it and just gives an age of more than a
        // hundred years.
        QTest::newRow("1899 desde el año") << "31" << "12" << "1899" << "txtAno_Nac" << "El año de nacimiento debe ser mayor a 1900";
        QTest::newRow("1899 desde el día") << "31" << "12" << "1899" << "txtDia_Nac" << "";
        // Every part is within its own range, but 2023 is not a leap year, so only the check of
        // the whole date can refuse it.
        QTest::newRow("29 de febrero") << "29" << "02" << "2023" << "txtAno_Nac" << "La fecha de nacimiento no es correcta. Verifique";
        // The year is worked out from today so that the row stays in the future whenever the tests
        // run.
        QTest::newRow("año futuro") << "01" << "01" << QString::number(QDate::currentDate().year() + 1) << "txtAno_Nac"
                                    << "El año de nacimiento debe ser anterior o igual al actual";
    }
    void fechaNacimiento()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, ultima);
        QFETCH(QString, mensaje);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        clic(v.b("cmdIngresar"));
        // setText moves no focus, so filling the three boxes runs no check by itself. The one box
        // named in the row is then entered and left.
        v.e("txtDia_Nac")->setText(dia);
        v.e("txtMes_Nac")->setText(mes);
        v.e("txtAno_Nac")->setText(ano);
        v.salir(v.e(qPrintable(ultima)));
        if (mensaje.isEmpty()) {
            QVERIFY(m.vistos().isEmpty());
            QVERIFY(v.e("txtEdad")->text().toInt() > 100);
            QCOMPARE(v.c<QLabel>("lbl_MediEdad")->text(), QStringLiteral("Año(s)"));
        } else {
            QCOMPARE(m.textos(), QStringList{mensaje});
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
        }
    }

    void embarazoEnLaVentana()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        clic(v.b("cmdIngresar"));
        // Types the birth date of someone who completed that age yesterday. The extra day keeps
        // the result clear of the birthday itself. The day and month are padded, so 7 is typed as
        // "07".
        const auto nacida = [&](int anos, int meses = 0) {
            const QDate n = QDate::currentDate().addYears(-anos).addMonths(-meses).addDays(-1);
            v.e("txtDia_Nac")->setText(QStringLiteral("%1").arg(n.day(), 2, 10, QLatin1Char('0')));
            v.e("txtMes_Nac")->setText(QStringLiteral("%1").arg(n.month(), 2, 10, QLatin1Char('0')));
            v.e("txtAno_Nac")->setText(QString::number(n.year()));
            v.salir(v.e("txtAno_Nac"));
        };
        const auto frame = [&] { return !v.c<QGroupBox>("fraEmbarazada")->isHidden(); };
        marcar(v.o("optF"));
        // The four ages mark the limits: 10 shows the frame, 9 and 50 do not, so the range is 10
        // to 49 years.
        nacida(10);
        QVERIFY(frame());
        QVERIFY(v.o("optNO")->isChecked());
        nacida(9);
        QVERIFY(!frame());
        nacida(50);
        QVERIFY(!frame());
        // An age of 11 months is the number 11 with another unit. Looking at the number alone, it
        // would fall between 10 and 49 and show the frame for a baby.
        nacida(0, 11);
        QVERIFY(!frame());
        nacida(30);
        QVERIFY(frame());
        marcar(v.o("optSI"));
        QVERIFY(v.e("txtDia_FUM")->isEnabled());
        // A date of last menstruation 9 calendar months back: 9 months, third trimester.
        const QDate hoy = QDate::currentDate();
        // Going to the first of the month before stepping back avoids the days that shorter months
        // lack, and the months are counted by calendar. On 20 October this gives 1 January, which
        // is 9 months and the third trimester.
        const QDate fum = QDate(hoy.year(), hoy.month(), 1).addMonths(-9);
        v.e("txtDia_FUM")->setText(QStringLiteral("01"));
        v.e("txtMes_FUM")->setText(QStringLiteral("%1").arg(fum.month(), 2, 10, QLatin1Char('0')));
        v.e("txtAno_FUM")->setText(QString::number(fum.year()));
        v.salir(v.e("txtAno_FUM"));
        QCOMPARE(v.e("txtMesesEmb")->text(), QStringLiteral("9"));
        QCOMPARE(v.e("txtTrimestre")->text(), QStringLiteral("3"));
        // Ten months: refused and emptied.
        const QDate diez = QDate(hoy.year(), hoy.month(), 1).addMonths(-10);
        // The day box still holds 01 from before, so only month and year are typed again.
        v.e("txtMes_FUM")->setText(QStringLiteral("%1").arg(diez.month(), 2, 10, QLatin1Char('0')));
        v.e("txtAno_FUM")->setText(QString::number(diez.year()));
        v.salir(v.e("txtAno_FUM"));
        QCOMPARE(m.ultimo()->texto, QStringLiteral("Sobrepasa el número máximo de meses de embarazo"));
        QVERIFY(v.e("txtMesesEmb")->text().isEmpty());
        // Typed months give the date back.
        v.e("txtMesesEmb")->setFocus(Qt::TabFocusReason);
        v.e("txtMesesEmb")->setText(QStringLiteral("2"));
        v.e("txtDireccion")->setFocus(Qt::TabFocusReason);
        // The expected date comes from the program's own function with the same today, so this
        // checks that the window fills the boxes from it, not the arithmetic. The boxes are
        // compared as numbers because they may be padded with a zero.
        const QDate atras = mu::FumDesdeMeses(2, hoy);
        QCOMPARE(v.e("txtMes_FUM")->text().toInt(), atras.month());
        QCOMPARE(v.e("txtDia_FUM")->text().toInt(), atras.day());
        QCOMPARE(v.e("txtTrimestre")->text(), QStringLiteral("1"));
        // A man: no pregnancy frame.
        marcar(v.o("optM"));
        QVERIFY(!frame());
    }

    void cargaDePersona()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        // Three people for three routes through the load: one with everything in order, one with
        // an insurer her regime does not cover and a rural zone, and one with an unknown zone and,
        // after the update below, a regime without insurers.
        QVERIFY(personaGuardada("CC", "12345678", "B", 6));
        QVERIFY(personaGuardada("CC", "222", "V", QVariant(), "EPS002"));
        QVERIFY(personaGuardada("CC", "333", "X", QVariant(), "EPS001"));
        QVERIFY(sql("UPDATE tblUsuarios SET strCodTipoUsr = '3' WHERE strNumDoc = '333'"));
        QVERIFY(sql("UPDATE tblUsuarios SET intValorEdad = 1, strCodGrupoPob = NULL WHERE strNumDoc = '222'"));
        QVERIFY(sql("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'ALERGIA')"));
        QVERIFY(sql("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES ('12345678', 'CC', 'E1')"));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.cargar("CC", "12345678");
        // A reference into the window's record, so it shows what the latest load left there and
        // not a copy taken now.
        const PacienteActual& p = v->registro().paciente;
        QCOMPARE(v.l("cmbTipoDoc")->currentText(), QStringLiteral("CEDULA CIUDADANIA"));
        QCOMPARE(v.e("txtNombre1")->text(), QStringLiteral("ANA"));
        QCOMPARE(v.e("txtApellido2")->text(), QStringLiteral("GOMEZ"));
        // The row stores 1; the 30 is worked out from the birth date at today.
        QCOMPARE(v.e("txtEdad")->text(), QStringLiteral("30"));
        QCOMPARE(v.c<QLabel>("lbl_MediEdad")->text(), QStringLiteral("Año(s)"));
        QVERIFY(v.o("optF")->isChecked());
        QVERIFY(v.o("optNO")->isChecked());
        QCOMPARE(v.e("txtMesesEmb")->text(), QStringLiteral("0"));
        QCOMPARE(v.e("txtTrimestre")->text(), QStringLiteral("1"));
        QCOMPARE(v.l("cmbDepto")->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(v.l("cmbMpio")->currentText(), QStringLiteral("MEDELLIN"));
        QVERIFY(v.o("optUrbana")->isChecked());
        // The stored "B" becomes "U" in the record, just as "V" becomes "R" for the rural person
        // further down. The stored letter is thus not the one the rest of the window works with.
        QCOMPARE(p.gUsrZona, QStringLiteral("U"));
        QCOMPARE(v.l("cmbLocali")->currentText(), QStringLiteral("CENTRO"));
        QCOMPARE(v.l("cmbArea")->currentText(), QStringLiteral("PRADO"));
        QCOMPARE(v.l("cmbTipoUsuario")->currentText(), QStringLiteral("SUBSIDIADO"));
        QCOMPARE(v.l("cmbEPS")->currentText(), QStringLiteral("SALUD UNO"));
        QCOMPARE(p.gCodAdmin, QStringLiteral("EPS001"));
        QCOMPARE(v.l("cmbConglomerado")->currentText(), QStringLiteral("CONGLO UNO"));
        QCOMPARE(v.l("cmbEtnia")->currentText(), QStringLiteral("OTRAS ETNIAS"));
        QCOMPARE(v.l("cmbGrupoPob")->currentText(), QStringLiteral("DESPLAZADOS"));
        QCOMPARE(p.gCodGrupoPob, 9);
        QCOMPARE(v.e("txtFechaIng")->text(), QStringLiteral("2020/01/02"));
        QCOMPARE(v.e("txtFechaAct")->text(), QStringLiteral("2020/03/04"));
        QCOMPARE(v.e("txtDireccion")->text(), QStringLiteral("CALLE 1"));
        QCOMPARE(v.c<QLineEdit>("txtNomPadres")->text(), QStringLiteral("JUAN"));
        QCOMPARE(v.c<QPlainTextEdit>("txtObserva")->toPlainText(), QStringLiteral("NOTA"));
        QVERIFY(v.c<QCheckBox>("chk_UsrActivo")->isChecked());
        QCOMPARE(v.c<QTableWidget>("grdContraI")->item(0, 0)->text(), QStringLiteral("ALERGIA"));
        // The copies on the dose and history tabs, as the user sees them there.
        QTest::keyClick(v.w.get(), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(v.tabs()->currentIndex(), 1);
        QCOMPARE(v.e("txtIdUsr_0")->text(), QStringLiteral("CC 12345678"));
        QTest::keyClick(v.w.get(), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(v.tabs()->currentIndex(), 2);
        QCOMPARE(v.e("txtSexoUsr_1")->text(), QStringLiteral("Femenino"));
        QTest::keyClick(v.w.get(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(v.tabs()->currentIndex(), 0);
        // The age is brought up to date in the row.
        QCOMPARE(contar("SELECT intValorEdad FROM tblUsuarios WHERE strNumDoc = '12345678'"), 30);
        QVERIFY(m.vistos().isEmpty());
        // An insurer the regime does not cover: the question; No gives "EPS000".
        m.responder(Respuesta::No);
        v.cargar("CC", "222");
        QCOMPARE(m.ultimo()->texto, QStringLiteral("La administradora SALUD DOS no cubre usuarios tipo SUBSIDIADO\n ¿ "
                                                   "Desea que este usuario siga asociado a esta administradora ?"));
        // EPS002 has no row for regime 2, so the load asks. After a no, the current insurer
        // becomes "EPS000" and the list shows none, while the stored one is remembered as the
        // previous insurer.
        QCOMPARE(v->registro().paciente.gCodAdmin, QStringLiteral("EPS000"));
        QCOMPARE(v->registro().paciente.gCodAdminAnt, QStringLiteral("EPS002"));
        QCOMPARE(v.l("cmbEPS")->currentIndex(), -1);
        QVERIFY(v.o("optRural")->isChecked());
        QCOMPARE(v.l("cmbLocali")->count(), 1);  // the rural locality of the municipality
        QCOMPARE(v.l("cmbGrupoPob")->currentText(), QStringLiteral("OTRO GRUPO POBLACIONAL"));
        // A regime without insurers of its own: "EPS000" without a question, zone unchanged.
        m.limpiar();
        v.cargar("CC", "333");
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(v->registro().paciente.gCodAdmin, QStringLiteral("EPS000"));
        // Zone "X" is neither urban nor rural, so the record keeps the "R" of person 222. The
        // check therefore depends on that person being loaded just before this one.
        QCOMPARE(v->registro().paciente.gUsrZona, QStringLiteral("R"));
        QCOMPARE(v.l("cmbLocali")->count(), 0);  // no zone: no locality type to list
        QCOMPARE(v.l("cmbEPS")->count(), 0);
        // Lists of the person loaded before do not stay behind: a person without a
        // locality shows no areas, one without a regime no insurers.
        v.cargar("CC", "12345678");
        QCOMPARE(v.l("cmbArea")->currentText(), QStringLiteral("PRADO"));
        // Nulls are written for a person whose lists were full a moment ago. Lists that are only
        // filled when there is something to show would still hold PRADO and SALUD UNO after the
        // load.
        QVERIFY(sql("UPDATE tblUsuarios SET strCodLocali = NULL, strCodArea = NULL, strCodTipoUsr = NULL "
                    "WHERE strNumDoc = '12345678'"));
        v.cargar("CC", "12345678");
        QCOMPARE(v.l("cmbArea")->count(), 0);
        QCOMPARE(v.l("cmbEPS")->count(), 0);
        QCOMPARE(v.l("cmbLocali")->currentIndex(), -1);
        QVERIFY(sql("UPDATE tblUsuarios SET strCodLocali = '0001', strCodArea = '000001', strCodTipoUsr = '2' "
                    "WHERE strNumDoc = '12345678'"));
        v.cargar("CC", "12345678");
        QCOMPARE(v.l("cmbArea")->currentText(), QStringLiteral("PRADO"));
        QCOMPARE(v.l("cmbEPS")->currentText(), QStringLiteral("SALUD UNO"));
        // No row: the record is emptied and the entry date hidden.
        v.w->TraerDatosUsuario(QStringLiteral("999"), QStringLiteral("CC"));
        // The loaded flag has to be dropped by the load itself, which is why the window's method
        // was called directly and not the helper that sets the flag.
        QVERIFY(!v->usuarioCargado());
        QVERIFY(v.e("txtNombre1")->text().isEmpty());
        QVERIFY(v.e("txtFechaIng")->isHidden());
        for (const char* lista : {"cmbLocali", "cmbArea", "cmbEPS"})
            QVERIFY2(v.l(lista)->count() == 0, lista);
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The contraindication grid follows each person loaded: the events of one, a single
    // empty row for one without, whatever the grid showed or had chosen before.
    void contraindicacionesDeCadaPersona()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada("CC", "12345678"));
        QVERIFY(personaGuardada("CC", "222"));
        QVERIFY(personaGuardada("CC", "333"));
        QVERIFY(sql("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'ALERGIA')"));
        QVERIFY(sql("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E2', 'FIEBRE')"));
        // FIEBRE is stored before ALERGIA, while the grid is expected to show ALERGIA first, so
        // the check also covers the ordering.
        QVERIFY(sql("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES ('12345678', 'CC', 'E2')"));
        QVERIFY(sql("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES ('12345678', 'CC', 'E1')"));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        auto* grid = v.c<QTableWidget>("grdContraI");
        // Gives the first column as text, with "(vacia)" for a cell that has no item at all. An
        // item with empty text would read as "", so the two kinds of empty row are told apart.
        const auto filas = [grid] {
            QStringList r;
            for (int i = 0; i < grid->rowCount(); ++i)
                r.append(grid->item(i, 0) ? grid->item(i, 0)->text() : QStringLiteral("(vacia)"));
            return r;
        };
        v.cargar("CC", "222");
        QCOMPARE(filas(), QStringList{"(vacia)"});
        QCOMPARE(grid->columnCount(), 1);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Evento"));
        v.cargar("CC", "12345678");
        QCOMPARE(filas(), (QStringList{"ALERGIA", "FIEBRE"}));
        v.cargar("CC", "333");
        QCOMPARE(filas(), QStringList{"(vacia)"});
        // The empty row chosen, then another person without events: nothing stays chosen.
        grid->setCurrentCell(0, 0);
        // The selection is checked before the load; otherwise its absence afterwards would prove
        // nothing.
        QVERIFY(grid->selectionModel()->hasSelection());
        v.cargar("CC", "222");
        QCOMPARE(filas(), QStringList{"(vacia)"});
        QVERIFY(!grid->currentIndex().isValid());
        QVERIFY(!grid->selectionModel()->hasSelection());
        // Something written in the empty row does not stay behind either.
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("ESCRITO")));
        v.cargar("CC", "333");
        QCOMPARE(filas(), QStringList{"(vacia)"});
        v.cargar("CC", "12345678");
        QCOMPARE(filas(), (QStringList{"ALERGIA", "FIEBRE"}));
        QVERIFY(m.vistos().isEmpty());
    }

    // The dose, history and contraindication tabs repeat the person's identification,
    // name, age and sex. Whatever the tab in view when a person comes, every tab shows
    // the person last loaded, what the window hands its companions is that person, and
    // the window's own checks and clears see the same as the user.
    void copiasDeLaPersonaEnLasOtrasPestanas()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada("CC", "12345678"));
        QVERIFY(personaGuardada("CC", "222"));
        QVERIFY(sql("UPDATE tblUsuarios SET strNombre1 = 'LUIS', strSexo = 'M' WHERE strNumDoc = '222'"));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        // One index runs through all these arrays: place n is tab n + 1, its copies on screen and
        // place n in the record's own arrays. Their order must stay the same as the keys below.
        const char* const ids[] = {"txtIdUsr_0", "txtIdUsr_1", "txtIdUsr_2"};
        const char* const noms[] = {"txtNomUsr_0", "txtNomUsr_1", "txtNomUsr_2"};
        const char* const edades[] = {"txtEdadUsr_0", "txtEdadUsr_1", "txtEdadUsr_2"};
        const char* const sexos[] = {"txtSexoUsr_0", "txtSexoUsr_1", "txtSexoUsr_2"};
        const Qt::Key teclas[] = {Qt::Key_2, Qt::Key_3, Qt::Key_4};
        struct Persona {
            QString id, nombre, edad, sexo;
        };
        const Persona ana{"CC 12345678", "ANA  PEREZ GOMEZ", "30", "Femenino"};
        const Persona luis{"CC 222", "LUIS  PEREZ GOMEZ", "30", "Masculino"};
        // Each tab, brought into view by its key, shows that person.
        const auto cadaPestana = [&](const Persona& quien) {
            // A failed comparison inside the lambda returns from the lambda alone. The test is
            // still marked as failed, but the steps after the call go on.
            for (int n = 0; n < 3; ++n) {
                QTest::keyClick(v.w.get(), teclas[n], Qt::AltModifier);
                QCOMPARE(v.tabs()->currentIndex(), n + 1);
                QCOMPARE(v.e(ids[n])->text(), quien.id);
                QCOMPARE(v.e(noms[n])->text(), quien.nombre);
                QCOMPARE(v.e(edades[n])->text(), quien.edad);
                QCOMPARE(v.e(sexos[n])->text(), quien.sexo);
            }
            QTest::keyClick(v.w.get(), Qt::Key_1, Qt::AltModifier);
            QCOMPARE(v.tabs()->currentIndex(), 0);
        };
        // What the companions are given, with no other tab seen yet.
        const auto entregado = [&](const Persona& quien) {
            // Reads the record and not the boxes, because the companions take their data from
            // there and the boxes may not have been filled yet.
            const PacienteActual& p = v->registro().paciente;
            for (int n = 0; n < 3; ++n) {
                QCOMPARE(p.txtIdUsr[n], quien.id);
                QCOMPARE(p.txtNomUsr[n], quien.nombre);
                QCOMPARE(p.txtEdadUsr[n], quien.edad);
                QCOMPARE(p.txtSexoUsr[n], quien.sexo);
            }
        };

        v.cargar("CC", "12345678");
        entregado(ana);
        // A second person loaded before the other tabs are seen replaces the first.
        v.cargar("CC", "222");
        entregado(luis);

        cadaPestana(luis);
        // A person loaded while a tab with copies is in view shows on it at once, and on
        // the others when they come.
        QTest::keyClick(v.w.get(), Qt::Key_4, Qt::AltModifier);
        QCOMPARE(v.tabs()->currentIndex(), 3);
        // The copies on the tab in view must change at once, since no change of tab follows that
        // would bring them up to date.
        v.cargar("CC", "12345678");
        QCOMPARE(v.e("txtNomUsr_2")->text(), ana.nombre);
        QCOMPARE(v.e("txtSexoUsr_2")->text(), ana.sexo);
        QTest::keyClick(v.w.get(), Qt::Key_1, Qt::AltModifier);
        cadaPestana(ana);
        // No such person: the copies stay those of the person shown before.
        v.cargar("CC", "222");
        // A person not found leaves the copies alone, although the load empties the record's main
        // boxes. actualizarCopias() then fills the boxes of tabs nobody has visited since, and
        // they must read the same person.
        v.w->TraerDatosUsuario(QStringLiteral("999"), QStringLiteral("CC"));
        entregado(luis);
        v->actualizarCopias();
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(v.e(ids[n])->text(), luis.id);
            QCOMPARE(v.e(noms[n])->text(), luis.nombre);
        }
        // The history tab's Close, pressed while another tab is in view, sees the person
        // loaded and asks before closing.
        v.cargar("CC", "12345678");
        m.responder(Respuesta::No);
        // The same button did nothing when no person was loaded. Asking here, with its tab out of
        // view, shows that it judges by the person loaded and not by what its own tab has on
        // screen.
        v.b("cmdCancelar_Historia")->click();
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("¿Está seguro de salir de la actualización ? Es posible que pierda datos no grabados."));
        QVERIFY(v->isVisible());
        // A new person clears every copy, pending or shown.
        m.limpiar();
        v.cargar("CC", "222");
        // No tab was visited since the load, so the copies may still be pending. They must be
        // empty both on screen and in the record, or the old name could come back when a tab is
        // opened.
        v.b("cmdIngresar")->click();
        for (int n = 0; n < 3; ++n) {
            for (const char* c : {ids[n], noms[n], edades[n], sexos[n]})
                QVERIFY2(v.e(c)->text().isEmpty(), c);
            QVERIFY(v->registro().paciente.txtNomUsr[n].isEmpty());
        }
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // The load finds the person's age group from the age at today, the sex and the
    // pregnancy, and shows and stores whether the group's adequate schedule is held.
    // A person loaded before (in group G030 with the schedule) leaves nothing behind.
    void grupoYEsquemaAlCargar_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("esquema");  // option shown and flag stored: "S", "N", "" none
        const QList<std::tuple<const char*, const char*, const char*>> casos{
            {"con la dosis", "G030", "S"},
            {"sin la dosis", "G030", "N"},
            {"gestante", "G032", "N"},
            {"hombre sin grupo", "", ""},
            {"menor de tres", "G005", "N"},
            {"nacimiento futuro", "", ""},
        };
        // Every case runs on both engines, 12 rows in all, with the engine letter at the head of
        // the row's name.
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const auto& [caso, grupo, esquema] : casos)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(caso))))
                    << m << QString::fromUtf8(caso) << QString::fromLatin1(grupo) << QString::fromLatin1(esquema);
    }
    void grupoYEsquemaAlCargar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, grupo);
        QFETCH(QString, esquema);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(referencias());
        QVERIFY(personaGuardada("CC", "12345678"));
        // Both start as the same woman of 30; only the first has the dose. The cases then change
        // person 555 and leave the other as she is.
        QVERIFY(personaGuardada("CC", "555"));
        QVERIFY(esquemasAdecuados("12345678"));
        const QDate hoy = QDate::currentDate();
        if (caso == QLatin1String("gestante"))
            QVERIFY(sql("UPDATE tblUsuarios SET logEmbarazada = ?, dtmFUM = ?, intMesesEmb = 2 WHERE strNumDoc = '555'",
                        {true, textoFecha(hoy.addMonths(-2))}));
        // At 30 a man is too old for G005, and G030 and G032 are for women, so no group is left
        // for him.
        if (caso == QLatin1String("hombre sin grupo"))
            QVERIFY(sql("UPDATE tblUsuarios SET strSexo = 'M' WHERE strNumDoc = '555'"));
        if (caso == QLatin1String("menor de tres"))
            QVERIFY(sql("UPDATE tblUsuarios SET strSexo = 'M', dtmFecNac = ? WHERE strNumDoc = '555'",
                        {textoFecha(hoy.addYears(-3).addDays(-1))}));
        if (caso == QLatin1String("nacimiento futuro"))
            QVERIFY(sql("UPDATE tblUsuarios SET dtmFecNac = ? WHERE strNumDoc = '555'", {textoFecha(hoy.addDays(5))}));
        const QString numero = caso == QLatin1String("con la dosis") ? QStringLiteral("12345678") : QStringLiteral("555");
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        // The same person is loaded first in every case, so group G030 and a held schedule are in
        // the window before the one under test arrives. A load that finds no group has to clear
        // them.
        v.cargar("CC", "12345678");
        QCOMPARE(v->registro().paciente.gCodGrupoEdadUsr, QStringLiteral("G030"));
        QVERIFY(v.o("optEsquema_0")->isChecked());
        if (numero != QLatin1String("12345678"))
            v.cargar("CC", numero);
        QCOMPARE(v->registro().paciente.gCodGrupoEdadUsr, grupo);
        // The two options are compared one by one. With an empty expected value neither may be
        // marked, and the stored flag must still be null rather than false.
        QCOMPARE(v.o("optEsquema_0")->isChecked(), esquema == QLatin1String("S"));
        QCOMPARE(v.o("optEsquema_1")->isChecked(), esquema == QLatin1String("N"));
        QCOMPARE(esquemaGuardado(numero), esquema);
        QVERIFY(m.vistos().isEmpty());
    }

    // A birth date completed while the person is modified gives the group of the new
    // age at once, shown and stored before any save; while adding, nothing is looked up.
    void grupoAlCambiarNacimiento_data() { VK_DATOS_MOTORES(); }
    void grupoAlCambiarNacimiento()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        QVERIFY(esquemasAdecuados("12345678"));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        // Four years and three days ago: an age inside G005, whose required dose 2 she does not
        // have.
        const QDate nac = QDate::currentDate().addYears(-4).addDays(-3);
        {
            Ventana v;
            v.cargar();
            QVERIFY(v.o("optEsquema_0")->isChecked());
            clic(v.b("cmdModificar"));
            QCOMPARE(v->modo(), 2);
            v.e("txtDia_Nac")->setText(QStringLiteral("%1").arg(nac.day(), 2, 10, QLatin1Char('0')));
            v.e("txtMes_Nac")->setText(QStringLiteral("%1").arg(nac.month(), 2, 10, QLatin1Char('0')));
            v.e("txtAno_Nac")->setText(QString::number(nac.year()));
            v.salir(v.e("txtAno_Nac"));
            QCOMPARE(v.e("txtEdad")->text(), QStringLiteral("4"));
            // The group changes when the box is left, with the entry still open. Her recorded dose
            // 1 does not meet G005, so the flag turns to "N" in the table although nobody has
            // pressed save.
            QCOMPARE(v->registro().paciente.gCodGrupoEdadUsr, QStringLiteral("G005"));
            QVERIFY(v.o("optEsquema_1")->isChecked());
            QCOMPARE(esquemaGuardado("12345678"), QStringLiteral("N"));
            // Back to her own age, from the day box: the schedule of G030 is held again.
            const QDate propia = QDate::currentDate().addYears(-30).addDays(-3);
            v.e("txtDia_Nac")->setText(QStringLiteral("%1").arg(propia.day(), 2, 10, QLatin1Char('0')));
            v.e("txtMes_Nac")->setText(QStringLiteral("%1").arg(propia.month(), 2, 10, QLatin1Char('0')));
            v.e("txtAno_Nac")->setText(QString::number(propia.year()));
            // The three boxes again hold a complete date, and leaving any of them is enough to
            // look the group up, not just the year box.
            v.salir(v.e("txtDia_Nac"));
            QCOMPARE(v->registro().paciente.gCodGrupoEdadUsr, QStringLiteral("G030"));
            QVERIFY(v.o("optEsquema_0")->isChecked());
            QCOMPARE(esquemaGuardado("12345678"), QStringLiteral("S"));
            QVERIFY(m.vistos().isEmpty());
        }

        // Adding a person: the birth date looks up no group.
        Ventana n;
        clic(n.b("cmdIngresar"));
        QCOMPARE(n->modo(), 1);
        n.e("txtDia_Nac")->setText(QStringLiteral("%1").arg(nac.day(), 2, 10, QLatin1Char('0')));
        n.e("txtMes_Nac")->setText(QStringLiteral("%1").arg(nac.month(), 2, 10, QLatin1Char('0')));
        n.e("txtAno_Nac")->setText(QString::number(nac.year()));
        n.salir(n.e("txtAno_Nac"));
        // The age is still worked out while adding; only the search for a group and its schedule
        // is left out, as there is no stored person to write the flag to.
        QCOMPARE(n.e("txtEdad")->text(), QStringLiteral("4"));
        QVERIFY(n->registro().paciente.gCodGrupoEdadUsr.isEmpty());
    }

    // A birth date that gives no age: nothing written, nothing shown.
    void cargaSinEdad()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(personaGuardada());
        // The birth date is five days ahead. The stored age is set to 4, different from what the
        // fixture stores, so an age written by the load would show. No WHERE is needed with a
        // single person in the table.
        QVERIFY(sql("UPDATE tblUsuarios SET dtmFecNac = ?, intValorEdad = 4", {textoFecha(QDate::currentDate().addDays(5))}));
        sesionSuper();
        MensajesGuionados m;
        Abridores ab;
        Ventana v;
        v.cargar();
        QVERIFY(v.e("txtEdad")->text().isEmpty());
        QCOMPARE(contar("SELECT intValorEdad FROM tblUsuarios"), 4);
        QVERIFY(m.vistos().isEmpty());
    }
};

// Provides the main function with the QApplication the widgets need. The class is declared in a
// source file, so its generated meta-object code has to be included at the end, after the
// declaration it refers to.
QTEST_MAIN(TstFrmUsuarios)
#include "tst_frmUsuarios.moc"
