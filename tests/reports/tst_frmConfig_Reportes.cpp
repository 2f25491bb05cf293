// The report window: the layout of each reachable report number, the refinements
// of the number by the options, the cascade of places, the Delete key, "&Limpiar
// filtros", "&Cerrar", the boxes' rules, the summary windows' preset, the printer and
// the risk evaluation's programmed lists.
#include "AjustesReportes.h"
#include "ConsultaReporte.h"
#include "CoberturasReportes.h"
#include "FixturaReportes.h"
#include "LanzadorReportes.h"
#include "MensajesGuionados.h"
#include "ParametrosVentanas.h"
#include "ProgramaRiesgoReportes.h"
#include "VentanaPrueba.h"
#include "frmConfig_Reportes.h"
#include "reportes/ControlReporte.h"
#include "reportes/MaquetaReporte.h"
#include "reportes/SalidaReporte.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace vk;
using namespace vk::prueba;

namespace {

// The report number reaches the window through the global gTipoReporte, so it is written before
// the window is built. The caller owns the window, which closes and dies at the end of the
// caller's scope. The wait for activation matters to later steps: focus checks and shortcuts are
// only meaningful in the active window.
std::unique_ptr<frmConfig_Reportes> abrir(int id)
{
    gTipoReporte = id;
    auto w = std::make_unique<frmConfig_Reportes>();
    w->show();
    QApplication::setActiveWindow(w.get());
    // Only a warning is possible here: QVERIFY expands to a bare return, which does not compile in
    // a function that returns a pointer. A test that depends on the activation then fails at its
    // own focus check.
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("la ventana no quedó activa");
    return w;
}

// Chooses a name in a list the way a user does, then leaves the list.
void elegirYSalir(frmConfig_Reportes* w, QComboBox* c, const QString& texto)
{
    // The list must hold the focus before the choice, or moving the focus away below would cause
    // no focus-out on it and its leave step would not run.
    c->setFocus();
    // A failed check returns from this helper only. The failure is recorded, the list is not left,
    // and the calling test goes on to its next statement.
    QVERIFY2(elegir(c, texto), qPrintable(texto));
    // The button is given the focus and not pressed, so the filters chosen so far stay.
    w->botones().cmdLimpiar->setFocus();  // any other control: the list's leave step runs
}

// Names the frames and single lists that the window shows, sorted. isVisibleTo(w) also answers no
// for a control whose own frame is hidden, so a list inside a hidden frame is not reported. The
// two geographic frames are left out here: geografia() reports fraZona and the lists of places.
QStringList visibles(const frmConfig_Reportes* w)
{
    QStringList l;
    for (QGroupBox* g : w->findChildren<QGroupBox*>())
        if (g->isVisibleTo(w) && g->objectName() != QLatin1String("fraGeografica") &&
            g->objectName() != QLatin1String("fraZona"))
            l << g->objectName();
    // These lists are looked up one by one because the loop above sees group boxes only. A list
    // that the window does not have counts the same as a hidden one.
    for (const char* par : {"cmbBiol", "cmbLotes", "cmbVacunador", "cmbIPS2", "cmbContrain", "cmbGEdadProg"})
        if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(par)); c && c->isVisibleTo(w))
            l << QString::fromLatin1(par);
    // Sorting makes the result independent of the order in which the widgets were created; the
    // expected frames in disposicion_data() must be sorted too.
    l.sort();
    return l;
}

// Names the visible geographic controls in the fixed order of the table below, not sorted. An
// expected list must follow that order, for example cmbRegiones before cmbDepto and cmbSubReg
// before cmbMpio.
QStringList geografia(const frmConfig_Reportes* w)
{
    QStringList l;
    for (const char* n : {"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg", "cmbMpio", "fraZona", "cmbLocali",
                          "cmbArea", "cmbIPS", "txtAño_Prog", "txtMes"}) {
        // The names are read as UTF-8 because one of them, txtAño_Prog, is not plain ASCII; read
        // as Latin-1 it would match no object and the box would always count as hidden.
        QWidget* c = w->findChild<QWidget*>(QString::fromUtf8(n));
        if (c && c->isVisibleTo(w))
            l << QString::fromUtf8(n);
    }
    return l;
}

// Splits a literal into names at each single space. Empty text is treated apart because split() on
// an empty string returns a list with one empty name, which would never equal the empty list that
// visibles() gives. Two spaces in a row would add an empty name as well.
QStringList S(const char* t)
{
    return t[0] ? QString::fromUtf8(t).split(QLatin1Char(' ')) : QStringList();
}

// A user at the window, from the keyboard or with the mouse: a list's name reached
// with the arrows or clicked, an option given Space or clicked, "&Generar" by its
// shortcut (the control in hand is not left) or clicked.
struct Usuario {
    // Borrowed, not owned: the window must outlive the Usuario that drives it.
    frmConfig_Reportes* w;
    bool raton;

    // Makes the choice and stays in the list. Tests rely on this when they check that the focus is
    // still on the list after its dependants were reloaded; elegirYSalir() is the helper that also
    // leaves it.
    void elegir(QComboBox* c, const QString& texto) const
    {
        if (raton)
            elegirConRaton(w, c, texto);
        else
            elegirConFlechas(c, texto);
    }
    // Finds the list by object name first, then chooses as above.
    void elegir(const char* lista, const QString& texto) const
    {
        elegir(control<QComboBox>(w, QString::fromUtf8(lista)), texto);
    }
    // Chooses a radio button and checks that it took the choice. On the keyboard route the option
    // receives the focus, so whatever list was in hand is left and its leave step runs before
    // Space is pressed.
    void marcar(const char* nombre) const
    {
        auto* o = control<QRadioButton>(w, QLatin1String(nombre));
        if (raton) {
            // The click lands near the left edge, at mid height, where the indicator is. A radio
            // button reacts only on its indicator and caption, and the centre of a wide one can
            // lie beyond both.
            QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
        } else {
            o->setFocus(Qt::TabFocusReason);
            QTest::keyClick(o, Qt::Key_Space);
        }
        QVERIFY2(o->isChecked(), nombre);
    }
    // The two routes reach the report in different states. With the shortcut the focus stays in
    // the last control, so the window itself has to take what that control shows;
    // inventarioDeEquipos() and others press the button directly through clic().
    void generar() const
    {
        if (raton)
            QTest::mouseClick(w->botones().cmdGenerar, Qt::LeftButton);
        else
            atajo(w, Qt::Key_G);
    }
};

// The summary period of the risk evaluation, each box typed and left with Tab.
void periodoRiesgos(frmConfig_Reportes* w, const QString& ano, const QString& desde, const QString& hasta)
{
    // The order is year, first month, last month, and the Tab after each one runs its leave rule
    // before the next is typed. Callers do this before they choose a vaccine or an age group,
    // because the lists depend on the period: anoSinProgramacion() shows a year that empties the
    // vaccine list.
    const std::pair<const char*, QString> cajas[] = {{"txtAño_Res", ano}, {"txtMes_Res", desde}, {"txtMes_Res_Hasta", hasta}};
    for (const auto& [nombre, texto] : cajas) {
        auto* c = control<QLineEdit>(w, QString::fromUtf8(nombre));
        escribir(c, texto);
        QTest::keyClick(c, Qt::Key_Tab);
    }
}

}  // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// _data. The tests declare the database first, then the scripted messages, then the window. Locals
// are destroyed in reverse order, so the window goes while the other two still exist. Keep that
// order in new tests.
class TstFrmConfigReportes : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the font is in place before a window is measured or a
    // report is laid out.
    void initTestCase() { instalarFuenteReportes(); }
    void cleanupTestCase() { gConexion.cerrar(); }
    // Runs after each test and each data row, also after one that failed. It puts back the globals
    // that tests change: the user's institution, the kind of missing summary and the fixed date.
    // Without it a test that binds an institution would leave the next windows locked.
    // gTipoReporte needs no reset, since abrir() writes it each time.
    void cleanup()
    {
        gCodIPSUsuario.clear();
        gTipoSinResumen = 0;
        fijarHoyReportes(QDate());
    }

    // Each number opens with its frames and its geographic fields, and no other.
    void disposicion_data()
    {
        // The id is what the menu puts in gTipoReporte; numero is what the window then reports.
        // They differ only for 11, which opens as 111. The frames are compared sorted and the
        // geographic controls in the order of geografia().
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("marcos");
        QTest::addColumn<QStringList>("geo");
        // The frames common to the reports about persons; mas() adds to them what each report
        // shows besides.
        const QStringList personas = S("fraConglomerado fraEtnia fraGrupoPob fraInstitucion");
        const QStringList geoPersonas = S("cmbPais cmbDepto cmbMpio fraZona cmbLocali cmbArea");
        auto mas = [&](const char* t) {
            QStringList l = personas + S(t);
            // Needed because visibles() sorts. Joined without it, fraGrupoEdad would come after
            // fraInstitucion and the comparison would fail although the same frames are shown.
            l.sort();
            return l;
        };
        // The same sorting for the rows that do not start from the person frames. The rows that
        // use neither helper expect one frame at most, so there is nothing to sort in them.
        auto orden = [](QStringList l) {
            l.sort();
            return l;
        };
        QTest::newRow("11") << 11 << 111 << mas("fraGrupoEdad fraPeriodo fraTipoUsr fraUsrActivos") << geoPersonas;
        QTest::newRow("21") << 21 << 21 << mas("fraGrupoEdad fraPeriodo fraTipoUsr fraUsrActivos") << geoPersonas;
        QTest::newRow("13") << 13 << 13 << mas("fraDetalles") << geoPersonas;
        QTest::newRow("14") << 14 << 14 << mas("fraGrupoEdad_Ter fraMapaEsq") << geoPersonas;
        QTest::newRow("15") << 15 << 15 << mas("fraGrupoEdad") << geoPersonas;
        QTest::newRow("16") << 16 << 16 << mas("fraGrupoEdadXVac fraVacuna") << geoPersonas;
        QTest::newRow("18") << 18 << 18 << mas("fraMesesEmb") << geoPersonas;
        QTest::newRow("19") << 19 << 19 << mas("cmbBiol cmbVacunador fraAplic fraGrupoEdad fraPeriodo fraVacuna")
                            << S("cmbPais cmbDepto cmbMpio cmbIPS");
        QTest::newRow("20") << 20 << 20 << mas("fraGrupoEdad fraPeriodo fraTipoUsr fraVacuna")
                            << S("cmbPais cmbDepto cmbMpio fraZona cmbLocali cmbArea cmbIPS");
        QTest::newRow("193") << 193 << 193 << mas("cmbBiol cmbIPS2 cmbLotes cmbVacunador fraPeriodo fraVacunadosPor")
                             << geoPersonas;
        QTest::newRow("22") << 22 << 22 << orden(S("cmbContrain fraInstitucion"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio fraZona cmbLocali cmbArea");
        QTest::newRow("41") << 41 << 41
                            << orden(S("fraEtnia fraFormaEvaluacion fraGrupoPob fraInstitucion fraOfi_Pri "
                                       "fraPeriodo_Resumen fraTipoResumen fraVacuna"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio cmbIPS");
        QTest::newRow("43") << 43 << 43
                            << orden(S("fraFormaEvaluacion fraOfi_Pri fraPeriodo_Resumen fraTipoResumen"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio cmbIPS");
        QTest::newRow("47") << 47 << 47
                            << orden(S("fraEtnia fraGrupoPob fraInstitucion fraPeriodo_Resumen fraTipoResumen"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio cmbIPS");
        // The programming year and month belong to the geographic list, so they are expected there
        // and not among the frames. Report 46 differs from 45 in having no municipality.
        QTest::newRow("45") << 45 << 45 << S("fraTipoR") << S("cmbPais cmbDepto cmbMpio txtAño_Prog txtMes");
        QTest::newRow("46") << 46 << 46 << S("fraTipoR") << S("cmbPais cmbDepto txtAño_Prog txtMes");
        QTest::newRow("51") << 51 << 51 << QStringList{} << S("cmbPais cmbDepto cmbMpio cmbIPS");
        QTest::newRow("61") << 61 << 61
                            << orden(S("cmbBiol cmbLotes fraBiolJer fraConcepto fraOfi_Pri fraPeriodo fraTipoKardex "
                                       "fraTipoMvto"))
                            << S("cmbPais cmbDepto cmbMpio cmbIPS");
        QTest::newRow("62") << 62 << 62 << orden(S("cmbBiol cmbLotes fraBiolJer fraOfi_Pri"))
                            << S("cmbPais cmbDepto cmbMpio cmbIPS");
        QTest::newRow("64") << 64 << 64 << orden(S("fraBiolJer fraOfi_Pri")) << S("cmbPais cmbDepto cmbMpio cmbIPS");
        QTest::newRow("81") << 81 << 81
                            << orden(S("fraFormaEvaluacion fraInstitucion fraPeriodo_Resumen fraVacuna"))
                            << S("cmbPais cmbDepto cmbSubReg cmbMpio");
        QTest::newRow("84") << 84 << 84 << orden(S("fraOfi_Pri fraPeriodo_Resumen"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio cmbIPS");
        QTest::newRow("88") << 88 << 88 << orden(S("cmbGEdadProg fraMapaEsq fraPeriodo_Resumen fraRiesgos fraVacuna"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg");
        QTest::newRow("89") << 89 << 89 << orden(S("cmbGEdadProg fraCob fraPeriodo_Resumen fraVac"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg");
        QTest::newRow("91") << 91 << 91 << orden(S("fraPeriodo_Resumen fraVacuna"))
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio");
        // 191 stands for a number without a layout of its own: it shows the institution frame and
        // the places, from the country down to the area, without the institution list or the
        // programming boxes.
        QTest::newRow("sin disposición") << 191 << 191 << S("fraInstitucion")
                                         << S("cmbPais cmbRegiones cmbDepto cmbSubReg cmbMpio fraZona cmbLocali cmbArea");
    }
    // Opens the window on a fresh database and compares number, frames and places before anything
    // is touched, so what is checked is the state that the opening itself leaves.
    void disposicion()
    {
        QFETCH(int, id);
        QFETCH(int, numero);
        QFETCH(QStringList, marcos);
        QFETCH(QStringList, geo);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        QCOMPARE(w->numero(), numero);
        QCOMPARE(visibles(w.get()), marcos);
        QCOMPARE(geografia(w.get()), geo);
        // Other tests count on this choice: they pick a department straight away without choosing
        // a country first.
        QCOMPARE(w->geografia().cmbPais->currentText(), QStringLiteral("COLOMBIA"));
        // "Usuarios" opens on the active persons, also where the report hides it
        QVERIFY(w->opciones().optActivos[0]->isChecked() && !w->opciones().optActivos[1]->isChecked());
        // nothing clipped: the window fits the screen the users have
        QVERIFY2(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 740,
                 qPrintable(QStringLiteral("%1x%2").arg(w->minimumSizeHint().width()).arg(w->minimumSizeHint().height())));
        // Opening has to be silent. A message here would also mean that a query or a rule of a box
        // ran and complained before the user did anything.
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The person lists as the menu opens them: the boxes shown filled, "&Generar",
    // and the persons the preview prints. Where "Usuarios" is hidden (14's two
    // lists, 15) the active persons are listed; where it is shown the lists open on
    // the active ones and "Inactivos" lists the inactive ones.
    void personasActivas_data()
    {
        // Four rows, two engines by two ways of working. The test body fetches only raton by
        // itself and leaves motor to VK_ABRIR_MOTOR. citasComoAbre_data() reuses these rows, so a
        // change here changes both tests.
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("raton");
        for (const auto& [motor, nombre] : {std::pair{kMotorEscritorio, "A"}, std::pair{kMotorServidor, "S"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 teclado").arg(QLatin1String(nombre)))) << motor << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 ratón").arg(QLatin1String(nombre)))) << motor << true;
        }
    }
    // Each case opens its own window, clicks the options, types the period if the case has one,
    // answers the questions and presses "&Generar". The document numbers are then read back from
    // the text of the preview's pages. The check thus covers the whole way from the menu number to
    // the printed list, not only the query.
    void personasActivas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, raton);
        QVERIFY(mundoReportes());
        QVERIFY(personasActivasEInactivas());
        // One line of the table below: the number the menu gives, what the user does in the
        // window, and what the pages must then show.
        struct Caso {
            const char* nombre;
            int menu;
            QStringList opciones;  // clicked, in order, before the boxes are filled
            bool marzo;            // the period typed: March 2014
            QStringList impresos;
            const char* subtitulo;
        };
        // Documents 7001 to 7003 are the active persons, 7011 and 7012 the inactive ones. The two
        // lists of 14 split the active persons between them, 7001 in one and 7002 with 7003 in the
        // other, and neither may show an inactive person.
        const QList<Caso> casos{
            {"15", 15, {}, false, {"7001", "7002", "7003"}, ""},
            {"14 quienes sí", 14, {"optFormaRep_2"}, false, {"7001"}, "USUARIOS QUE HAN TERMINADO ESQUEMA"},
            {"14 quienes no", 14, {"optFormaRep_3"}, false, {"7002", "7003"}, "USUARIOS QUE NO HAN TERMINADO ESQUEMA"},
            {"111", 11, {}, false, {"7001", "7002", "7003"}, "USUARIOS ACTIVOS"},
            {"111 inactivos", 11, {"optActivos_1"}, false, {"7011", "7012"}, "USUARIOS INACTIVOS"},
            {"112", 11, {"optTipoU_1"}, true, {"7001", "7002"}, "USUARIOS ACTIVOS"},
            {"112 inactivos", 11, {"optTipoU_1", "optActivos_1"}, true, {"7011", "7012"}, "USUARIOS INACTIVOS"},
            {"114", 11, {"optTipoU_4"}, false, {"7001", "7003"}, "USUARIOS ACTIVOS SIN HISTORIA DE VACUNACION"},
            {"114 inactivos", 11, {"optTipoU_4", "optActivos_1"}, false, {"7011"},
             "USUARIOS INACTIVOS SIN HISTORIA DE VACUNACION"},
            {"21", 21, {}, false, {"7001", "7003"}, "RESPONSABLES DE USUARIOS"},
            {"21 inactivos", 21, {"optActivos_1"}, false, {"7011"}, "RESPONSABLES DE USUARIOS"},
        };
        // Matches 7000 to 7019 as whole words, so an inactive person printed in a list of active
        // ones is caught too. 17001 or 70011 do not match. Every occurrence is collected, so the
        // comparison also fails on another order or on a person printed twice.
        const QRegularExpression documento(QStringLiteral("\\b(70[01][0-9])\\b"));
        for (const Caso& caso : casos) {
            const QString nombre = QString::fromUtf8(caso.nombre);
            // A new script for each case: its texts and pending answers start empty, which lets
            // the counts below refer to this case alone.
            MensajesGuionados mensajes;
            auto w = abrir(caso.menu);
            const Usuario u{w.get(), raton};
            for (const QString& o : caso.opciones)
                u.marcar(qPrintable(o));
            // The lists by date of entry are asked for one month, 01/03/2014 to 31/03/2014. Each
            // box is left with Tab so that its rule has run before the report is requested.
            if (caso.marzo) {
                const std::pair<const char*, const char*> cajas[] = {
                    {"txtDia_Ini", "01"}, {"txtMes_Ini", "03"}, {"txtAño_Ini", "2014"},
                    {"txtDia_Fin", "31"}, {"txtMes_Fin", "03"}, {"txtAño_Fin", "2014"}};
                for (const auto& [caja, texto] : cajas) {
                    auto* c = control<QLineEdit>(w.get(), QString::fromUtf8(caja));
                    escribir(c, QString::fromLatin1(texto));
                    QTest::keyClick(c, Qt::Key_Tab);
                }
            }
            // The answers are queued before "&Generar" because the questions come up while it
            // runs. Report 14 asks two and the others one, and the order of these calls is the
            // order of the questions.
            if (caso.menu == 14)
                mensajes.responder(Respuesta::Si);  // the last batch update's date, known
            mensajes.responder(Respuesta::Si);      // the paper
            u.generar();
            QVERIFY2(w->informe().ventana(), qPrintable(nombre + QStringLiteral(": ") + mensajes.textos().join(QLatin1Char('/'))));
            // The last text must be the question about the paper, which shows that nothing was
            // refused on the way. Menu 11 is asked under its refined number, for example 112, and
            // the others under their own. value() with an index of -1 returns an empty text when
            // no message came, so the comparison fails instead of reading outside the list.
            QCOMPARE(mensajes.textos().value(mensajes.textos().size() - 1), preguntaPapel(caso.menu == 11 ? w->numero() : caso.menu));
            // Together with the next check this fixes the exact number of questions: none came
            // without a scripted answer, and no answer was left over.
            QVERIFY(mensajes.sinRespuesta().isEmpty());
            QCOMPARE(mensajes.respuestasPendientes(), 0);
            const QString t = reportes::textoDePaginas(w->informe().ventana()->paginasReporte());
            QStringList impresos;
            for (auto it = documento.globalMatch(t); it.hasNext();)
                impresos << it.next().captured(1);
            QVERIFY2(impresos == caso.impresos, qPrintable(nombre + QStringLiteral(": ") + impresos.join(QLatin1Char(','))));
            // The total printed at the foot must agree with the list: for 112 with the active
            // persons it reads "Total registros: 2".
            QVERIFY2(t.contains(QStringLiteral("Total registros: %1").arg(caso.impresos.size())), qPrintable(nombre + QLatin1Char('\n') + t));
            QVERIFY2(t.contains(QString::fromUtf8(caso.subtitulo)), qPrintable(nombre + QLatin1Char('\n') + t));
            // The preview is deleted before the next case opens its window, so no earlier one
            // remains to take the activation.
            delete w->informe().ventana();
        }
    }

    // Each group of the report's form as each report that names it opens: shown
    // or not, the options it shows with their captions, and the option chosen
    // (-1: none). A group whose report opens with no option chosen refuses
    // "&Generar" until the user picks one, so that is what this guards.
    void opcionesAlAbrir_data()
    {
        // textos holds the captions of the visible options only, while elegida is a position among
        // all the radio buttons of the group, hidden ones included. The two need not count alike
        // in a group that hides an option.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<bool>("mostrado");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("elegida");
        auto fila = [](const char* nombre, int id, const char* grupo, bool mostrado, QStringList textos, int elegida) {
            QTest::newRow(nombre) << id << QString::fromLatin1(grupo) << mostrado << textos << elegida;
        };
        // Builds a list of whole captions. S() cannot serve here because the captions contain
        // spaces, and some end in one, as "Detallado (SubRegXDpto) " does; they are compared
        // exactly.
        auto T = [](std::initializer_list<const char*> l) {
            QStringList r;
            for (const char* t : l)
                r << QString::fromUtf8(t);
            return r;
        };
        // Position 1 is "Resumido", which is why the window keeps number 13 on opening; the other
        // two options turn it into 12 or 131.
        fila("13 forma", 13, "fraDetalles", true, T({"Detallado", "Resumido", "Mapa"}), 1);
        // shown by "Detallado", chosen already
        fila("13 nivel", 13, "fraForma", false, T({"Consolidado", "MpiosXDepto", "LocalidadesXMpio"}), 0);
        const QStringList personas = T({"Todos", "Nuevos", "Actualizados", "Sin Historia Vacunación"});
        fila("11 tipo", 11, "fraTipoUsr", true, personas, 0);
        fila("21 tipo", 21, "fraTipoUsr", true, personas, 0);
        // The appointments use the same frame as the person lists with other captions. They take
        // options 0 to 3, whereas the person lists take 0, 1, 2 and 4.
        fila("20 tipo", 20, "fraTipoUsr", true, T({"Todas", "Pendientes", "Cumplidas", "Incumplidas"}), 0);
        const QStringList resumenes = T({"Dosis Aplicadas", "Movimiento Biologicos", "Movimiento Jeringas",
                                         "Esquemas terminados"});
        // Nothing is chosen on opening, and the number stays 45 or 46 until the user picks a kind
        // of summary.
        fila("45 resumen", 45, "fraTipoR", true, resumenes, -1);
        fila("46 resumen", 46, "fraTipoR", true, resumenes, -1);
        fila("41 evaluación", 41, "fraFormaEvaluacion", true,
             T({"Consolidado", "Detallado (SubRegXDpto) ", "Detallado (MpiosXDpto) ", "Detallado (MpiosXSubReg) ",
                "Detallado (IPS X Mpios)", "Detallado EPS"}),
             0);
        const QStringList productos = T({"Consolidado", "Detallado Municipios por Departamento",
                                         "Detallado Prestadoras por Municipio", "Detallado EPS"});
        // The fourth caption, "Detallado EPS", belongs to optFormaEvalua_7: the suffix of an
        // option is not its place in the visible list.
        fila("43 evaluación", 43, "fraFormaEvaluacion", true, productos, 0);
        fila("44 evaluación", 44, "fraFormaEvaluacion", true, productos, 0);
        fila("81 evaluación", 81, "fraFormaEvaluacion", true,
             T({"Consolidado", "Detallado (SubRegXDpto) ", "Detallado (MpiosXDpto) ", "Detallado (MpiosXSubReg) ",
                "Detallado EPS"}),
             0);
        const QStringList filas = T({"Total", "Manual", "Automático"});
        for (const auto& [nombre, id] : {std::pair{"41 filas", 41}, std::pair{"43 filas", 43},
                                         std::pair{"44 filas", 44}, std::pair{"47 filas", 47}})
            fila(nombre, id, "fraTipoResumen", true, filas, 0);
        // One frame serves three reports with different captions, four for 14 and two for 88 and
        // 81. In 81 it stays hidden but still holds its first option.
        fila("14 forma", 14, "fraMapaEsq", true, T({"Totales", "Mapa", "Quienes SI", "Quienes NO"}), 0);
        fila("88 forma", 88, "fraMapaEsq", true, T({"Datos", "Mapa"}), 0);
        fila("81 forma", 81, "fraMapaEsq", false, T({"Datos", "Gráfico"}), 0);
        // The zone is a filter that may stay unset: personasActivas() generates 15 without
        // touching it. No option chosen is therefore the expected state in all these reports.
        for (const auto& [nombre, id] :
             {std::pair{"11 zona", 11}, std::pair{"13 zona", 13}, std::pair{"14 zona", 14}, std::pair{"15 zona", 15},
              std::pair{"16 zona", 16}, std::pair{"18 zona", 18}, std::pair{"20 zona", 20}, std::pair{"21 zona", 21},
              std::pair{"193 zona", 193}, std::pair{"22 zona", 22}, std::pair{"sin disposición zona", 191}})
            fila(nombre, id, "fraZona", true, T({"Urbana", "Rural"}), -1);
    }
    void opcionesAlAbrir()
    {
        QFETCH(int, id);
        QFETCH(QString, grupo);
        QFETCH(bool, mostrado);
        QFETCH(QStringList, textos);
        QFETCH(int, elegida);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        auto* marco = control<QGroupBox>(w.get(), grupo);
        QCOMPARE(marco->isVisibleTo(w.get()), mostrado);
        QStringList vistos;
        int marcada = -1;
        const QList<QRadioButton*> botones = marco->findChildren<QRadioButton*>();
        // Child order gives the position that elegida refers to, so hidden buttons are counted and
        // only their captions are skipped.
        for (int i = 0; i < botones.size(); ++i) {
            // Visibility is asked relative to the frame. The captions of a frame that is itself
            // hidden, as in "13 nivel", can still be listed and compared.
            if (botones[i]->isVisibleTo(marco))
                vistos << botones[i]->text();
            if (botones[i]->isChecked()) {
                // Fails at the second checked button. Without it two checked options would pass as
                // long as the last one was the expected one.
                QCOMPARE(marcada, -1);
                marcada = i;
            }
        }
        QCOMPARE(vistos, textos);
        QCOMPARE(marcada, elegida);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The groups that shape a report without renumbering it: each option leaves the
    // number the window opened with.
    void opcionSinRenumerar_data()
    {
        // Each row ends on option 0, so the way back to the opening choice is covered too. The
        // same optTipoU options that turn 11 into 112, 113 or 114 leave 21 and 20 as they are.
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("opciones");
        QTest::newRow("21 tipo") << 21 << S("optTipoU_1 optTipoU_2 optTipoU_4 optTipoU_0");
        QTest::newRow("20 tipo") << 20 << S("optTipoU_3 optTipoU_2 optTipoU_1 optTipoU_0");
        QTest::newRow("41 evaluación y filas") << 41 << S("optFormaEvalua_3 optTipoResumen_1 optTipoResumen_2 optFormaEvalua_0");
        QTest::newRow("43 evaluación") << 43 << S("optFormaEvalua_1 optFormaEvalua_2 optFormaEvalua_7 optFormaEvalua_0");
        QTest::newRow("81 evaluación") << 81 << S("optFormaEvalua_5 optFormaEvalua_7 optFormaEvalua_0");
        QTest::newRow("14 forma") << 14 << S("optFormaRep_1 optFormaRep_2 optFormaRep_3 optFormaRep_0");
        QTest::newRow("88 forma") << 88 << S("optFormaRep_1 optFormaRep_0");
    }
    void opcionSinRenumerar()
    {
        QFETCH(int, id);
        QFETCH(QStringList, opciones);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        const Usuario u{w.get(), true};
        for (const QString& o : opciones) {
            u.marcar(qPrintable(o));
            // Checked after every click, since a wrong number could be put right by the next
            // option and go unseen at the end.
            QCOMPARE(w->numero(), id);
        }
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The appointments as the menu opens them: "&Generar" at once lists every
    // appointment ("Todas"), and each kind lists its own; the number stays 20.
    // Today is 2014/03/06: 7001's appointment is to come, 7002 kept hers, 7003
    // missed his.
    void citasComoAbre_data() { personasActivas_data(); }
    // Uses one window for all the cases, unlike personasActivas(), so each list is asked for after
    // the previous one was printed and a leftover filter would show.
    void citasComoAbre()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, raton);
        QVERIFY(mundoReportes());
        QVERIFY(personasActivasEInactivas());
        const QString cita = QStringLiteral(
            "INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita, strNumDoc, "
            "strTipoDoc, strCodVacuna, strTipoAplic, intNumApli, dtmFechaCumplida) "
            "VALUES ('057', '05', '001', '050010000001', ?, ?, 'RC', 'VP', 'D', 1, ?)");
        // Against a today of 6 March, 7001's appointment is four days ahead, 7003's is five days
        // past, and 7002's row is the one that carries a date of attendance, its own day.
        QVERIFY(sql(cita, {"2014/03/10", "7001", ""}) && sql(cita, {"2014/03/02", "7002", "2014/03/02"}) &&
                sql(cita, {"2014/03/01", "7003", ""}));
        // The day is fixed before the window opens, because pending and missed appointments are
        // told apart by it. cleanup() takes it away again.
        fijarHoyReportes(QDate(2014, 3, 6));
        // The expected order is by date of the appointment: 7003 on the 1st, 7002 on the 2nd, 7001
        // on the 10th. The first case clicks nothing, and the last returns to "Todas" to show that
        // the filter of the previous kind is gone.
        const QList<std::tuple<const char*, QStringList, const char*>> casos{
            {nullptr, {"7003", "7002", "7001"}, "CITAS - TODAS"},
            {"optTipoU_1", {"7001"}, "CITAS - PENDIENTES"},
            {"optTipoU_2", {"7002"}, "CITAS - CUMPLIDAS"},
            {"optTipoU_3", {"7003"}, "CITAS - INCUMPLIDAS"},
            {"optTipoU_0", {"7003", "7002", "7001"}, "CITAS - TODAS"},
        };
        const QRegularExpression documento(QStringLiteral("\\b(700[0-9])\\b"));
        // One script serves all the cases, so the texts pile up. That is why only the last one is
        // compared in the loop, and unanswered questions are checked once at the end.
        MensajesGuionados mensajes;
        auto w = abrir(20);
        const Usuario u{w.get(), raton};
        for (const auto& [opcion, esperados, titulo] : casos) {
            const QString nombre = QString::fromLatin1(opcion ? opcion : "al abrir");
            if (opcion)
                u.marcar(opcion);
            QCOMPARE(w->numero(), 20);
            mensajes.responder(Respuesta::Si);  // the paper
            u.generar();
            QVERIFY2(w->informe().ventana(), qPrintable(nombre + QStringLiteral(": ") + mensajes.textos().join(QLatin1Char('/'))));
            QCOMPARE(mensajes.textos().value(mensajes.textos().size() - 1), preguntaPapel(20));
            QCOMPARE(mensajes.respuestasPendientes(), 0);
            const QString t = reportes::textoDePaginas(w->informe().ventana()->paginasReporte());
            QStringList impresos;
            for (auto it = documento.globalMatch(t); it.hasNext();)
                impresos << it.next().captured(1);
            QVERIFY2(impresos == esperados, qPrintable(nombre + QStringLiteral(": ") + impresos.join(QLatin1Char(','))));
            QVERIFY2(t.contains(QString::fromLatin1(titulo)), qPrintable(nombre + QLatin1Char('\n') + t));
            // Deleted so that the next round's check of ventana() speaks of its own preview and
            // not of this one.
            delete w->informe().ventana();
            // the window manager gives the activation back to the report window
            QApplication::setActiveWindow(w.get());
            // The next round sends keys and a shortcut, which need the window active and not
            // merely visible.
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // Keyboard order as the report's table gives it, the buttons last.
    void tabulacion_data()
    {
        // The order is read from ordenTabulacion() and not by pressing Tab, so no leave rule runs
        // and no list is reloaded during the check.
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("orden");
        QTest::newRow("15") << 15
                            << S("cmbPais cmbDepto cmbMpio optUrbana optRural cmbLocali cmbArea cmbRegimen cmbEPS "
                                 "cmbEtnia cmbGrupoPob cmbConglomerado cmbGrupoEdad cmdGenerar cmdConfigurar cmdLimpiar "
                                 "cmdCerrar");
        QTest::newRow("19") << 19
                            << S("cmbPais cmbDepto cmbMpio cmbIPS cmbRegimen cmbEPS cmbEtnia cmbGrupoPob "
                                 "cmbConglomerado txtDia_Ini txtMes_Ini txtAño_Ini txtDia_Fin txtMes_Fin cmbBiol "
                                 "cmbGrupoEdad cmbVac cmbTipoAplic cmbNumAplic cmbVacunador cmdGenerar cmdConfigurar cmdLimpiar "
                                 "cmdCerrar");
        // the class options as they stand, from the lowest risk to the highest
        QTest::newRow("88") << 88
                            << S("cmbPais cmbRegiones cmbDepto cmbSubReg txtAño_Res txtMes_Res txtMes_Res_Hasta optCob_0 "
                                 "optCob_2 optCob_1 optCob_3 cmbVac cmbGEdadProg optFormaRep_0 optFormaRep_1 cmdGenerar "
                                 "cmdConfigurar cmdLimpiar cmdCerrar");
        QTest::newRow("46") << 46
                            << S("cmbPais cmbDepto txtAño_Prog txtMes optTipoR_0 optTipoR_1 optTipoR_2 optTipoR_3 "
                                 "cmdGenerar cmdConfigurar cmdLimpiar cmdCerrar");
    }
    void tabulacion()
    {
        QFETCH(int, id);
        QFETCH(QStringList, orden);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        // Joined into one text so that a failure prints both whole sequences; comparing the lists
        // would report only the first position that differs.
        QCOMPARE(w->ordenTabulacion().join(QLatin1Char(' ')), orden.join(QLatin1Char(' ')));
    }

    // The summary period opens on the current month in both rows, with the month in two digits:
    // March gives "03". The expected values come from the system date, as this test fixes none.
    void periodoResumenPorDefecto()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(41);
        const QDate hoy = QDate::currentDate();
        QCOMPARE(w->periodos().txtAno_Res->text(), QString::number(hoy.year()));
        QCOMPARE(w->periodos().txtAno_Res_Hasta->text(), QString::number(hoy.year()));
        QCOMPARE(w->periodos().txtMes_Res->text(), QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
        QCOMPARE(w->periodos().txtMes_Res_Hasta->text(), w->periodos().txtMes_Res->text());
    }

    // The options refine the number; the kind of person list retitles the period.
    void refinamientos()
    {
        // Follows the number through the options of three groups of reports, each in its own
        // window. Every block goes on from one option to the next without reopening, so the number
        // has to be worked out from the options that stand and not added to the previous
        // refinement.
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        {
            auto w = abrir(11);
            QCOMPARE(w->numero(), 111);
            // Each line gives the option's index, the number, the period's title and whether the
            // period shows. The order matters: 114 hides the period, and the return to option 0
            // right after it proves that the frame comes back with its first title.
            const QList<std::tuple<int, int, QString, bool>> casos{
                {1, 112, QStringLiteral("Período de ingreso"), true},
                {2, 113, QStringLiteral("Período de actualización"), true},
                {4, 114, QString(), false},
                {0, 111, QStringLiteral("Nacidos en..."), true}};
            for (const auto& [opcion, numero, titulo, periodo] : casos) {
                clic(w->opciones().optTipoU[opcion]);
                QCOMPARE(w->numero(), numero);
                QCOMPARE(w->periodos().fraPeriodo->isVisible(), periodo);
                if (periodo)
                    QCOMPARE(w->periodos().fraPeriodo->title(), titulo);
            }
        }
        {
            // The path is 13, 12 by "Detallado", 121 by "MpiosXDepto", 12 again, 131 by "Mapa" and
            // 13 by "Resumido".
            auto w = abrir(13);
            const MarcoGeografico& g = w->geografia();
            clic(w->opciones().optDetalle);
            QCOMPARE(w->numero(), 12);
            QVERIFY(w->vacunas().fraVacuna->isVisible() && w->opciones().fraForma->isVisible());
            clic(w->opciones().optForma[1]);
            QCOMPARE(w->numero(), 121);
            // A report that sets the municipalities of a department side by side cannot be
            // narrowed to one of them, so the municipality and what hangs from it are disabled.
            QVERIFY(!g.cmbMpio->isEnabled() && !g.cmbLocali->isEnabled() && !g.fraZona->isEnabled());
            // "Consolidado" gives the lists back
            clic(w->opciones().optForma[0]);
            QCOMPARE(w->numero(), 12);
            QVERIFY(g.cmbMpio->isEnabled() && g.cmbLocali->isEnabled() && g.cmbArea->isEnabled() &&
                    g.fraZona->isEnabled());
            clic(w->opciones().optMapa);
            QCOMPARE(w->numero(), 131);
            QVERIFY(w->vacunas().fraMapa->isVisible() && !w->filtros().fraInstitucion->isVisible());
            clic(w->opciones().optResumen);
            QCOMPARE(w->numero(), 13);
        }
        for (const auto& [base, tipo, esperados] :
             QList<std::tuple<int, int, QList<int>>>{{45, 1, {451, 453, 454, 455}}, {46, 2, {461, 462, 463, 464}}}) {
            // Set before the window opens, like gTipoReporte: 1 goes with report 45 and 2 with 46.
            // The numbers do not always run on from the option's index: 45 goes from 451 straight
            // to 453.
            gTipoSinResumen = tipo;
            auto w = abrir(base);
            QCOMPARE(w->numero(), base);
            for (int i = 0; i < 4; ++i) {
                clic(w->opciones().optTipoR[i]);
                QCOMPARE(w->numero(), esperados[i]);
            }
        }
    }

    // A department shows its region, a municipality its subregion; a new
    // department empties every code below it.
    void cascada()
    {
        // Names are read from the lists and codes from peticion(), since a list can show the right
        // name while the request still carries an old code, or the reverse.
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(41);
        elegirYSalir(w.get(), w->geografia().cmbDepto, QStringLiteral("ANTIOQUIA"));
        QCOMPARE(w->geografia().cmbRegiones->currentText(), QStringLiteral("ANDINA"));
        elegirYSalir(w.get(), w->geografia().cmbMpio, QStringLiteral("RIONEGRO"));
        QCOMPARE(w->geografia().cmbSubReg->currentText(), QStringLiteral("ORIENTE"));
        PeticionReporte p = w->peticion();
        QCOMPARE(p.region, QStringLiteral("01"));
        QCOMPARE(p.depto, QStringLiteral("05"));
        QCOMPARE(p.subReg, QStringLiteral("02"));
        QCOMPARE(p.mpio, QStringLiteral("002"));
        // The region follows to 02 by itself, while the codes of RIONEGRO and ORIENTE must go:
        // kept under department 08 they would point to another place.
        elegirYSalir(w.get(), w->geografia().cmbDepto, QStringLiteral("ATLANTICO"));
        p = w->peticion();
        QCOMPARE(p.region, QStringLiteral("02"));
        QCOMPARE(p.depto, QStringLiteral("08"));
        QVERIFY(p.subReg.isEmpty() && p.mpio.isEmpty() && p.ips.isEmpty());
        QCOMPARE(w->geografia().cmbMpio->currentText(), QString());
        // the shared municipality code is taken within the department chosen
        elegirYSalir(w.get(), w->geografia().cmbMpio, QStringLiteral("BARRANQUILLA"));
        p = w->peticion();
        // MEDELLIN has the code 001 too, in department 05. A municipality is identified only
        // together with its department, and a lookup by the code alone could bring back the wrong
        // subregion and institutions.
        QCOMPARE(p.mpio, QStringLiteral("001"));
        QCOMPARE(p.subReg, QStringLiteral("01"));
        QCOMPARE(w->geografia().cmbIPS->count(), 1);
    }

    // A shortcut leaves no list: "&Generar" takes what the lists show.
    void atajoTomaLoQueMuestran()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(62);
        // The choice is made here without elegirYSalir(), because the point is that the department
        // list is still in hand when the shortcut comes.
        w->geografia().cmbDepto->setFocus();
        QVERIFY(elegir(w->geografia().cmbDepto, QStringLiteral("ANTIOQUIA")));
        atajo(w.get(), Qt::Key_G);
        // the department was taken; the municipality list still empty is the first refusal
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar un municipio")});
        QCOMPARE(QApplication::focusWidget(), w->geografia().cmbMpio);
        // A filled municipality list shows that the department's whole leave step ran, reload
        // included, and not just that its code was copied.
        QVERIFY(w->geografia().cmbMpio->count() > 0);
    }

    // The Delete key empties the list's filter and those below it; in the
    // locality list only the chosen municipality's localities come back.
    void suprimir()
    {
        // Builds a full chain down to the area, then deletes first in the middle and afterwards
        // higher up, to see that each deletion clears downwards only.
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(15);
        elegirYSalir(w.get(), w->geografia().cmbDepto, QStringLiteral("ANTIOQUIA"));
        elegirYSalir(w.get(), w->geografia().cmbMpio, QStringLiteral("MEDELLIN"));
        elegirYSalir(w.get(), w->geografia().cmbLocali, QStringLiteral("EL POBLADO"));
        elegirYSalir(w.get(), w->geografia().cmbArea, QStringLiteral("MANILA"));
        QCOMPARE(w->peticion().area, QStringLiteral("000001"));
        w->geografia().cmbLocali->setFocus();
        QTest::keyClick(w->geografia().cmbLocali, Qt::Key_Delete);
        QCOMPARE(w->geografia().cmbLocali->currentText(), QString());
        QCOMPARE(w->geografia().cmbLocali->count(), 2);  // EL POBLADO, SANTA ELENA; not BARRANQUILLA's CENTRO
        QCOMPARE(w->geografia().cmbArea->count(), 0);
        PeticionReporte p = w->peticion();
        QVERIFY(p.locali.isEmpty() && p.area.isEmpty());
        // The municipality stands above the locality and is kept when the locality is deleted.
        QCOMPARE(p.mpio, QStringLiteral("001"));
        w->geografia().cmbDepto->setFocus();
        QTest::keyClick(w->geografia().cmbDepto, Qt::Key_Delete);
        p = w->peticion();
        QVERIFY(p.depto.isEmpty() && p.mpio.isEmpty());
        QCOMPARE(w->geografia().cmbMpio->count(), 0);
        // the departments of the region still held
        QCOMPARE(w->geografia().cmbDepto->count(), 1);
    }

    // "&Limpiar filtros": an unbound user loses the places; a bound one keeps them.
    void limpiar_data()
    {
        QTest::addColumn<QString>("ips");
        QTest::newRow("sin institución") << QString();
        QTest::newRow("con institución") << QStringLiteral("050010000002");
    }
    void limpiar()
    {
        QFETCH(QString, ips);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        // Bound or not is decided when the window opens, so the institution is set before abrir().
        gCodIPSUsuario = ips;
        MensajesGuionados mensajes;
        auto w = abrir(62);
        if (ips.isEmpty()) {
            elegirYSalir(w.get(), w->geografia().cmbDepto, QStringLiteral("ANTIOQUIA"));
            elegirYSalir(w.get(), w->geografia().cmbMpio, QStringLiteral("MEDELLIN"));
            elegirYSalir(w.get(), w->geografia().cmbIPS, QStringLiteral("HOSPITAL GENERAL"));
        } else {
            // A bound user does not choose: the window opens with the institution's name in place
            // and the department locked.
            QCOMPARE(w->geografia().cmbIPS->currentText(), QStringLiteral("CLINICA D'ORO"));
            QVERIFY(!w->geografia().cmbDepto->isEnabled());
        }
        // Two choices that do not concern places, made so that "&Limpiar filtros" has something to
        // clear for the bound user as well.
        clic(w->insumos().optTipoInsu[0]);
        clic(w->insumos().optOfi);
        clic(w->botones().cmdLimpiar);
        const PeticionReporte p = w->peticion();
        QCOMPARE(p.pais, QStringLiteral("057"));
        // A negative tipoInsu means that no kind of supply is chosen.
        QVERIFY(p.tipoInsu < 0 && p.sector.isEmpty());
        if (ips.isEmpty()) {
            QVERIFY(p.depto.isEmpty() && p.mpio.isEmpty() && p.ips.isEmpty());
            QCOMPARE(w->geografia().cmbDepto->currentText(), QString());
        } else {
            // The codes are still in the request after the clearing, not just the names on the
            // screen; losing them would let a bound user generate for other institutions.
            QCOMPARE(p.depto, QStringLiteral("05"));
            QCOMPARE(p.mpio, QStringLiteral("001"));
            QCOMPARE(p.ips, ips);
            QCOMPARE(w->geografia().cmbIPS->currentText(), QStringLiteral("CLINICA D'ORO"));
        }
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The lock holds the user's institution even when its row is missing.
    void bloqueoSinFila()
    {
        // Opens 193 for a user whose institution has no row, and checks the request, since there
        // is no name for the lists to show.
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        // The code carries its place: 08 is the department, the next three digits, 001, the
        // municipality, and the rest the institution. The request can thus be filled without a row
        // in the table.
        gCodIPSUsuario = QStringLiteral("080010000099");
        MensajesGuionados mensajes;
        auto w = abrir(193);
        const PeticionReporte p = w->peticion();
        QVERIFY(p.bloqueado);
        QCOMPARE(p.ips, QStringLiteral("080010000099"));
        QCOMPARE(p.depto, QStringLiteral("08"));
        QCOMPARE(p.mpio, QStringLiteral("001"));
        // Report 193 does not show cmbIPS; its institution list is cmbIPS2, and the lock has to
        // reach that one as well.
        QVERIFY(!w->insumos().cmbIPS2->isEnabled());
        // an unlocked report keeps the lists free
        auto libre = abrir(15);
        // gCodIPSUsuario is still set here, so the lock depends on the report as well as on the
        // user.
        QVERIFY(!libre->peticion().bloqueado);
        QVERIFY(libre->geografia().cmbDepto->isEnabled());
    }

    // The kardex period is one row: "Desde" day, month, year, then "Hasta" day,
    // month, year, with no column captions.
    void periodoKardexEnUnaFila()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(61);
        const PeriodosReporte& per = w->periodos();
        QVERIFY(per.fraPeriodo->isVisible());
        QCOMPARE(per.fraPeriodo->title(), QStringLiteral("Período (dd/mm/aaaa)"));
        QCOMPARE(per.lblFecNacim->text(), QStringLiteral("Desde"));
        QCOMPARE(per.Label3->text(), QStringLiteral("Hasta"));
        // Vertical centres are compared, not tops, so boxes of different heights still count as
        // standing in one row.
        for (QLineEdit* e : {per.txtMes_Ini, per.txtAno_Ini, per.txtDia_Fin, per.txtMes_Fin, per.txtAno_Fin})
            QCOMPARE(e->geometry().center().y(), per.txtDia_Ini->geometry().center().y());
        QVERIFY(per.Label3->x() > per.txtAno_Ini->x());
        QVERIFY(per.txtDia_Fin->x() > per.Label3->x());
        for (const char* n : {"Label22", "Label27", "Label21"})
            QVERIFY(!w->findChild<QLabel*>(QString::fromLatin1(n))->isVisible());
        // the others keep the two rows under their column captions
        auto personas = abrir(112);
        // The opposite arrangement, taken from a list of persons: the final day stands below the
        // first day. It guards against the single row spreading to other reports.
        QVERIFY(personas->periodos().txtDia_Fin->y() > personas->periodos().txtDia_Ini->y());
        QVERIFY(personas->findChild<QLabel*>(QStringLiteral("Label22"))->isVisible());
    }

    // 43's "Detallado EPS" after "Detallado Municipios por Departamento": the
    // subregion, municipality and institution lists can be chosen again, the
    // product list stays; a bound user's lists stay locked.
    void movimientoPorAdministradora()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        // The same clicks are made for a free user and for a bound one. Option 7 has to undo the
        // disabling done by option 1, yet must not undo the lock of the user's institution, which
        // acts on the same lists.
        for (const bool ligado : {false, true}) {
            gCodIPSUsuario = ligado ? QStringLiteral("050010000002") : QString();
            auto w = abrir(43);
            // "Detallado Municipios por Departamento" disables the municipality and institution
            // lists for both kinds of user; that is the state the next click starts from.
            clic(w->opciones().optFormaEvalua[1]);
            QVERIFY(!w->geografia().cmbMpio->isEnabled() && !w->geografia().cmbIPS->isEnabled());
            clic(w->opciones().optFormaEvalua[7]);
            for (QComboBox* c : {w->geografia().cmbSubReg, w->geografia().cmbMpio, w->geografia().cmbIPS})
                QVERIFY2(c->isEnabled() == !ligado, qPrintable(c->objectName()));
            QVERIFY(w->insumos().cmbBiol->isVisible());
            QCOMPARE(w->peticion().formaEvalua, 7);
        }
    }

    // "Mapa" of the coverage report: the map's vaccine and age group in a frame
    // without caption, its labels bold, the other frames hidden.
    void mapaDeCobertura()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(13);
        QVERIFY(!w->vacunas().fraMapa->isVisible());
        // The positions are noted before the click, since the institution frame is hidden
        // afterwards and would no longer be laid out.
        const QRect forma = w->opciones().fraDetalles->geometry();
        const QRect institucion = w->filtros().fraInstitucion->geometry();
        QTest::mouseClick(w->opciones().optMapa, Qt::LeftButton);
        // Applies the pending layout at once. A layout is normally redone when the event loop next
        // runs, and the geometry read below would otherwise still be the old one.
        w->layout()->activate();
        // in the social-security frame's place; the report form does not move
        QCOMPARE(w->vacunas().fraMapa->geometry().topLeft(), institucion.topLeft());
        QCOMPARE(w->opciones().fraDetalles->geometry().topLeft(), forma.topLeft());
        QCOMPARE(w->peticion().numero, 131);
        QVERIFY(w->vacunas().fraMapa->isVisible());
        QVERIFY(w->vacunas().fraMapa->title().isEmpty());
        for (const char* n : {"Label9", "Label14"})
            QVERIFY(w->vacunas().fraMapa->findChild<QLabel*>(QString::fromLatin1(n))->font().bold());
        QVERIFY(!w->vacunas().fraVacuna->isVisible());
        QVERIFY(!w->filtros().fraInstitucion->isVisible());
    }

    // The risk evaluation offers only the vaccines programmed for the year: with none, its
    // refusal is followed by which catalogue is missing and where it is typed, reached
    // from the keyboard.
    void listaSinProgramacion()
    {
        // Works with the plain fixture, without programacionRiesgos() or programacionLactantes(),
        // and with the year 2030, so the vaccine list stays empty.
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(88);
        const std::pair<const char*, const char*> cajas[] = {
            {"txtAño_Res", "2030"}, {"txtMes_Res", "01"}, {"txtMes_Res_Hasta", "03"}};
        for (const auto& [nombre, texto] : cajas) {
            auto* c = w->findChild<QLineEdit*>(QString::fromUtf8(nombre));
            QVERIFY2(c, nombre);
            // Focus given with the Tab reason selects the whole text of a line edit, so the keys
            // typed next replace what the box held instead of being added to it.
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(c, QString::fromUtf8(texto));
            QTest::keyClick(c, Qt::Key_Tab);
        }
        auto* vacunas = w->findChild<QComboBox*>(QStringLiteral("cmbVac"));
        QCOMPARE(vacunas->count(), 0);
        QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("optCob_0")), Qt::LeftButton, {}, QPoint(6, 6));
        // Only what "&Generar" says is of interest from here on.
        mensajes.limpiar();
        atajo(w.get(), Qt::Key_G);
        // The expected notice comes from the same function that the window uses, so this
        // comparison covers when it is shown. Its content is checked separately by the menu path
        // two lines below.
        const QString aviso = avisoCatalogoReporte(88, Desenlace::Rechazado, QStringLiteral("cmbVac"), true);
        QCOMPARE(mensajes.textos(), QStringList({"Debe seleccionar la vacuna", aviso}));
        QVERIFY(aviso.contains(QStringLiteral("Actualización / Población/Programación")));
        // After both messages the focus rests on the list that caused the refusal, ready for the
        // user to act on it.
        QCOMPARE(QApplication::focusWidget(), vacunas);
        // A list that offers something needs no word more.
        QVERIFY(avisoCatalogoReporte(88, Desenlace::Rechazado, QStringLiteral("cmbVac"), false).isEmpty());
    }

    // The risk map from the keyboard and with the mouse: the period, "Criticas", the
    // vaccine and its group, then "Mapa" and the department. The department reloads
    // the programmed vaccines and groups: what is still offered stays chosen and is
    // what "&Generar" hands the map; what is no longer offered is emptied, and the
    // refusal names it.
    void mapaDeRiesgos_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::newRow("teclado") << false;
        QTest::newRow("ratón") << true;
    }
    // Runs three maps' worth of steps in one window: a department chosen last, another department,
    // and a department that lacks the vaccine in hand.
    void mapaDeRiesgos()
    {
        QFETCH(bool, raton);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        QVERIFY(programacionRiesgos());
        MensajesGuionados mensajes;
        QList<ModReportes::MapaAnalisis> mapas;
        // Replaces the opening of the map with a function that only records the request. It holds
        // a reference to the local list mapas, so it has to be withdrawn before the test ends.
        ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis& m) { mapas << m; });
        auto w = abrir(88);
        QComboBox* vacunas = control<QComboBox>(w.get(), QStringLiteral("cmbVac"));
        QComboBox* grupos = control<QComboBox>(w.get(), QStringLiteral("cmbGEdadProg"));
        QComboBox* deptos = w->geografia().cmbDepto;
        const Usuario u{w.get(), raton};
        auto elegirLista = [&](QComboBox* c, const QString& texto) { u.elegir(c, texto); };
        auto marcar = [&](const char* nombre) { u.marcar(nombre); };
        auto generar = [&] { u.generar(); };  // by its shortcut the list in hand is not left
        periodoRiesgos(w.get(), QStringLiteral("2013"), QStringLiteral("01"), QStringLiteral("06"));
        marcar("optCob_3");
        elegirLista(vacunas, QStringLiteral("VACUNA UNO"));
        elegirLista(grupos, QString::fromUtf8("6 MESES A 2 AÑOS"));
        marcar("optFormaRep_1");
        // The department is chosen last on purpose: it reloads the vaccines and groups that are
        // already chosen, and with the shortcut the list is still in hand when the map is
        // requested.
        elegirLista(deptos, QStringLiteral("ANTIOQUIA"));
        generar();
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        QCOMPARE(mapas.size(), 1);
        // The map receives codes, 05, VAC1 and G001, while its title is made of the names shown in
        // the lists.
        QCOMPARE(mapas[0].depto, QStringLiteral("05"));
        QCOMPARE(mapas[0].vacuna, QStringLiteral("VAC1"));
        QCOMPARE(mapas[0].codGrupoEdad, QStringLiteral("G001"));
        QCOMPARE(mapas[0].titulo, QString::fromUtf8("Riesgos de coberturas  Vacuna : VACUNA UNO Grupo edad : 6 MESES A 2 AÑOS"));
        QCOMPARE(vacunas->currentText(), QStringLiteral("VACUNA UNO"));
        QCOMPARE(grupos->currentText(), QString::fromUtf8("6 MESES A 2 AÑOS"));

        // the month offers the groups programmed for the place; another place, its own
        auto* mes = control<QLineEdit>(w.get(), QStringLiteral("txtMes_Res"));
        escribir(mes, QStringLiteral("02"));
        QTest::keyClick(mes, Qt::Key_Tab);
        // With ANTIOQUIA in hand one group is programmed; after the change to ATLANTICO the same
        // list offers two, which is checked further down.
        QCOMPARE(grupos->count(), 1);
        elegirLista(grupos, QString::fromUtf8("6 MESES A 2 AÑOS"));
        elegirLista(deptos, QStringLiteral("ATLANTICO"));
        generar();
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        QCOMPARE(mapas.size(), 2);
        QCOMPARE(mapas[1].depto, QStringLiteral("08"));
        QCOMPARE(mapas[1].vacuna, QStringLiteral("VAC1"));
        QCOMPARE(mapas[1].codGrupoEdad, QStringLiteral("G001"));
        QCOMPARE(grupos->count(), 2);

        // a vaccine the new department has not programmed goes, and its group with it
        elegirLista(vacunas, QStringLiteral("VACUNA DOS"));
        elegirLista(grupos, QStringLiteral("MUJERES 15 A 49"));
        elegirLista(deptos, QStringLiteral("ANTIOQUIA"));
        generar();
        // One text only: the vaccine list still offers VACUNA UNO, so the notice about a missing
        // catalogue does not follow. The group is empty as well, but the vaccine is asked for
        // first.
        QCOMPARE(mensajes.textos(), QStringList{"Debe seleccionar la vacuna"});
        // Still two: a refused request opens no map.
        QCOMPARE(mapas.size(), 2);
        QCOMPARE(vacunas->currentText(), QString());
        QCOMPARE(vacunas->findText(QStringLiteral("VACUNA DOS")), -1);
        QCOMPARE(grupos->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), vacunas);
        // Gives up the recording function, which refers to a local of this test.
        ModReportes::establecerAbridorMapaAnalisis({});
    }

    // Another vaccine reloads the programmed age groups at once, as another place does:
    // a group the vaccine also offers stays chosen and is what "&Generar" hands the
    // evaluation; one it does not offer is emptied before any other control is reached.
    void vacunaRecargaGrupos_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::newRow("teclado") << false;
        QTest::newRow("ratón") << true;
    }
    // Uses two vaccines with overlapping groups: ANTIPOLIO offers "<01 AÑO" and "1 AÑO", ROTAVIRUS
    // only the first. Changing between them shows both outcomes, a group that is kept and one that
    // is dropped.
    void vacunaRecargaGrupos()
    {
        QFETCH(bool, raton);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        QVERIFY(programacionLactantes());
        MensajesGuionados mensajes;
        QList<ModReportes::MapaAnalisis> mapas;
        ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis& m) { mapas << m; });
        auto w = abrir(88);
        const Usuario u{w.get(), raton};
        QComboBox* vacunas = control<QComboBox>(w.get(), QStringLiteral("cmbVac"));
        QComboBox* grupos = control<QComboBox>(w.get(), QStringLiteral("cmbGEdadProg"));
        const QString menores = QString::fromUtf8("<01 AÑO");
        periodoRiesgos(w.get(), QStringLiteral("2013"), QStringLiteral("01"), QStringLiteral("06"));
        u.marcar("optCob_3");
        u.elegir(vacunas, QStringLiteral("ANTIPOLIO"));
        u.elegir(grupos, menores);
        u.marcar("optFormaRep_1");
        u.elegir(w->geografia().cmbDepto, QStringLiteral("ANTIOQUIA"));

        // ROTAVIRUS offers the group too: it stays, among ROTAVIRUS's groups, before the list is left
        u.elegir(vacunas, QStringLiteral("ROTAVIRUS"));
        // The focus still in the vaccine list proves that the groups were reloaded by the choice
        // itself and not by leaving the list.
        QCOMPARE(QApplication::focusWidget(), vacunas);
        QCOMPARE(grupos->currentText(), menores);
        QCOMPARE(grupos->count(), 1);
        u.generar();
        // the group was taken; ROTAVIRUS has no range to measure it by
        QCOMPARE(mensajes.textos(), QStringList({"No hay registros con los criterios especificados",
                                                 avisoCatalogoReporte(88, Desenlace::SinFilas, QString(), false)}));
        QVERIFY(mapas.isEmpty());
        QCOMPARE(grupos->currentText(), menores);

        // back with the Up key, then "Mapa": the group stays, and the map is drawn for it
        elegirConFlechas(vacunas, QStringLiteral("ANTIPOLIO"));
        QCOMPARE(grupos->currentText(), menores);
        QCOMPARE(grupos->count(), 2);
        // The option is already chosen; marking it again takes the focus out of the vaccine list,
        // so the leave step runs and must not empty the group that was kept.
        u.marcar("optFormaRep_1");
        QCOMPARE(grupos->currentText(), menores);
        mensajes.limpiar();
        u.generar();
        QVERIFY2(mensajes.textos().isEmpty(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        QCOMPARE(mapas.size(), 1);
        QCOMPARE(mapas[0].vacuna, QStringLiteral("VOP"));
        QCOMPARE(mapas[0].codGrupoEdad, QStringLiteral("G010"));
        QCOMPARE(mapas[0].titulo, QString::fromUtf8("Riesgos de coberturas  Vacuna : ANTIPOLIO Grupo edad : <01 AÑO"));

        // a group ROTAVIRUS does not offer is emptied as soon as ROTAVIRUS is chosen
        u.elegir(grupos, QString::fromUtf8("1 AÑO"));
        u.elegir(vacunas, QStringLiteral("ROTAVIRUS"));
        QCOMPARE(QApplication::focusWidget(), vacunas);
        QCOMPARE(grupos->currentText(), QString());
        mensajes.limpiar();
        u.generar();
        QCOMPARE(mensajes.textos(), QStringList{"Debe seleccionar el grupo de edad"});
        QCOMPARE(QApplication::focusWidget(), grupos);
        // Still the one map drawn for ANTIPOLIO: the refusal came before anything was opened.
        QCOMPARE(mapas.size(), 1);
        ModReportes::establecerAbridorMapaAnalisis({});
    }

    // A programmed vaccine without a coverage range is offered, as every programmed
    // vaccine is, and the evaluation has nothing to measure: its answer, in the words of
    // the form chosen, is followed by what the evaluation reads and where it is typed.
    void vacunaSinRango_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("titulo");
        // Four rows. The two forms answer in different words and under different titles,
        // "VERIFIQUE" for the data and the program's own title for the map, while the notice that
        // follows is the same.
        for (const bool raton : {false, true}) {
            const char* como = raton ? "ratón" : "teclado";
            QTest::addRow("Datos, %s", como) << raton << QStringLiteral("optFormaRep_0")
                                             << QStringLiteral("No existen registros con estos criterios")
                                             << QStringLiteral("VERIFIQUE");
            QTest::addRow("Mapa, %s", como) << raton << QStringLiteral("optFormaRep_1")
                                            << QStringLiteral("No hay registros con los criterios especificados")
                                            << tituloPrograma();
        }
    }
    void vacunaSinRango()
    {
        QFETCH(bool, raton);
        QFETCH(QString, forma);
        QFETCH(QString, respuesta);
        QFETCH(QString, titulo);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        QVERIFY(programacionLactantes());
        MensajesGuionados mensajes;
        int mapas = 0;
        // A counter is enough here, because no map at all is expected.
        ModReportes::establecerAbridorMapaAnalisis([&](const ModReportes::MapaAnalisis&) { ++mapas; });
        auto w = abrir(88);
        const Usuario u{w.get(), raton};
        periodoRiesgos(w.get(), QStringLiteral("2013"), QStringLiteral("01"), QStringLiteral("06"));
        u.marcar("optCob_3");
        u.elegir("cmbVac", QStringLiteral("ROTAVIRUS"));
        u.elegir("cmbGEdadProg", QString::fromUtf8("<01 AÑO"));
        u.marcar(qPrintable(forma));
        u.elegir(w->geografia().cmbDepto, QStringLiteral("ANTIOQUIA"));
        u.generar();
        const QString aviso = avisoCatalogoReporte(88, Desenlace::SinFilas, QString(), false);
        // The order is part of the check: first the answer, then the explanation.
        QCOMPARE(mensajes.textos(), QStringList({respuesta, aviso}));
        QCOMPARE(mensajes.vistos().first().titulo, titulo);
        QCOMPARE(mensajes.vistos().first().icono, Icono::Critico);
        QVERIFY(aviso.contains(QStringLiteral("Tablas / Evaluación / Rangos de cobertura por vacuna")));
        QVERIFY(aviso.contains(QStringLiteral("Actualización / Población/Programación")));
        QCOMPARE(mapas, 0);
        // Neither form leaves anything open, no map and no preview.
        QCOMPARE(w->informe().ventana(), nullptr);
        ModReportes::establecerAbridorMapaAnalisis({});
    }

    // The summarised evaluation with a selected vaccine that has no range: its answer is
    // followed, as the detailed one's, by what the evaluation reads and where it is typed.
    void resumenSinRango_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::newRow("teclado") << false;
        QTest::newRow("ratón") << true;
    }
    void resumenSinRango()
    {
        QFETCH(bool, raton);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        QVERIFY(programacionLactantes());
        MensajesGuionados mensajes;
        auto w = abrir(89);
        const Usuario u{w.get(), raton};
        periodoRiesgos(w.get(), QStringLiteral("2013"), QStringLiteral("01"), QStringLiteral("06"));
        u.elegir("cmbGEdadProg", QString::fromUtf8("<01 AÑO"));
        QListWidget* disponibles = w->vacunas().lstVac_Disp;
        // the list is reached first: leaving the group list fills it again
        auto rotavirus = [&] {
            // The item is looked up at each use and not kept: filling the list again destroys its
            // items, and a stored pointer would be left dangling. value(0) gives null when the
            // vaccine is not offered, which the checks below turn into a failure.
            return disponibles->findItems(QStringLiteral("ROTAVIRUS"), Qt::MatchExactly).value(0);
        };
        if (raton) {
            // The first click falls at the bottom of the list, below its few names. It only takes
            // the focus from the group list, which makes the refill happen before the position of
            // ROTAVIRUS is measured for the real click.
            QTest::mouseClick(disponibles->viewport(), Qt::LeftButton, {},
                              QPoint(4, disponibles->viewport()->height() - 4));
            QVERIFY(rotavirus());
            QTest::mouseClick(disponibles->viewport(), Qt::LeftButton, {},
                              disponibles->visualItemRect(rotavirus()).center());
            clic(w->vacunas().cmdAdi1_Vac);
        } else {
            // Tab leaves the group list and so triggers the same refill; the vaccine is searched
            // for only afterwards.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), disponibles);
            QVERIFY(rotavirus());
            // The number of steps is limited to one more than the names in the list, so a vaccine
            // that the arrow cannot reach ends in the check below and not in an endless loop.
            for (int n = 0; n <= disponibles->count() && disponibles->currentItem() != rotavirus(); ++n)
                QTest::keyClick(disponibles, Qt::Key_Down);
            QCOMPARE(disponibles->currentItem(), rotavirus());
            QTest::keyClick(disponibles, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->vacunas().cmdAdi1_Vac);
            QTest::keyClick(w->vacunas().cmdAdi1_Vac, Qt::Key_Space);
        }
        // One vaccine left and one selected, out of the two programmed: the button moves the name
        // from one list to the other and does not copy it.
        QCOMPARE(disponibles->count(), 1);
        QCOMPARE(w->vacunas().lstVac_Sel->count(), 1);
        QCOMPARE(w->vacunas().lstVac_Sel->item(0)->text(), QStringLiteral("ROTAVIRUS"));
        // The summarised evaluation has its own class options, optCob_Res, apart from the optCob
        // ones of report 88.
        u.marcar("optCob_Res_3");
        u.generar();
        QCOMPARE(mensajes.textos(), QStringList({"No existen registros con estos criterios",
                                                 avisoCatalogoReporte(89, Desenlace::SinFilas, QString(), false)}));
        QCOMPARE(mensajes.vistos().first().titulo, QStringLiteral("VERIFIQUE"));
        QVERIFY(avisoCatalogoReporte(89, Desenlace::SinFilas, QString(), false)
                    .contains(QStringLiteral("Tablas / Evaluación / Rangos de cobertura por vacuna")));
    }

    // A year with nothing programmed, typed and "&Generar" at once: the year is taken as
    // leaving its box takes it, the refusal and its reason come then, in that order, and
    // nothing comes later while the user goes on typing.
    void anoSinProgramacion_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::newRow("teclado") << false;
        QTest::newRow("ratón") << true;
    }
    void anoSinProgramacion()
    {
        QFETCH(bool, raton);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        QVERIFY(programacionLactantes());
        MensajesGuionados mensajes;
        auto w = abrir(88);
        const Usuario u{w.get(), raton};
        QComboBox* vacunas = control<QComboBox>(w.get(), QStringLiteral("cmbVac"));
        // Types into a box and stays there, unlike periodoRiesgos(), so that "&Generar" meets a
        // year that has not been left yet.
        auto teclear = [&](const char* nombre, const QString& texto) {
            auto* c = control<QLineEdit>(w.get(), QString::fromUtf8(nombre));
            if (raton) {
                // A double click selects the number as one word, and the typing then replaces it.
                QTest::mouseDClick(c, Qt::LeftButton);  // the number selected
                QTest::keyClicks(c, texto);
            } else {
                escribir(c, texto);
            }
            return c;
        };
        periodoRiesgos(w.get(), QStringLiteral("2013"), QStringLiteral("01"), QStringLiteral("06"));
        u.marcar("optCob_3");
        u.elegir(vacunas, QStringLiteral("ANTIPOLIO"));
        teclear("txtAño_Res", QStringLiteral("2025"));
        u.generar();
        QCOMPARE(mensajes.textos(),
                 QStringList({"Debe seleccionar la vacuna",
                              avisoCatalogoReporte(88, Desenlace::Rechazado, QStringLiteral("cmbVac"), true)}));
        // An empty list shows that the year 2025 was taken by "&Generar" itself. The lists for
        // 2013 would still offer two vaccines.
        QCOMPARE(vacunas->count(), 0);
        QCOMPARE(QApplication::focusWidget(), vacunas);
        // the user goes on in the month and back to the year: no box breaks in, nothing typed is lost
        mensajes.limpiar();
        // The text is read back right after typing: a late message box would have taken some of
        // the keys.
        QCOMPARE(teclear("txtMes_Res", QStringLiteral("02"))->text(), QStringLiteral("02"));
        QCOMPARE(teclear("txtAño_Res", QStringLiteral("2013"))->text(), QStringLiteral("2013"));
        // Sent to whatever holds the focus, because a box that is full can already have moved on
        // to the next one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // With 2013 back, both programmed vaccines are offered again, so the empty list left
        // nothing behind.
        QCOMPARE(vacunas->count(), 2);
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
    }

    // A choice in a list that reloads others (the vaccine its age groups and kinds of
    // application, the kind its numbers, the map's vaccine its groups, the regime its
    // insurers, the department its municipalities) reloads them as soon as it is made,
    // from the keyboard or with the mouse: a choice still offered stays and is what
    // "&Generar" takes; one no longer offered is emptied before the list is left.
    void eleccionQueRecarga_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<QStringList>("pasos");   // "list=name", each chosen and left in turn
        QTest::addColumn<QString>("cambio");      // "list=name", chosen and not left
        QTest::addColumn<QStringList>("quedan");  // "list=name" (nothing: "list=")
        QTest::addColumn<QStringList>("respuesta");
        const QString menores = QString::fromUtf8("<01 AÑO"), uno = QString::fromUtf8("1 AÑO");
        // The steps shared by the rows of report 121: the place, ANTIPOLIO and a group that
        // ROTAVIRUS offers too, so that only the kind and number of application vary from row to
        // row.
        const QStringList vacuna121{"cmbDepto=ANTIOQUIA", "cmbVac=ANTIPOLIO", "cmbGrupoEdad_Ter=" + menores};
        // The two clicks that turn 13 into 121, through 12.
        const QStringList detalle{"optDetalle", "optForma_1"};
        for (const bool raton : {false, true}) {
            const char* como = raton ? "ratón" : "teclado";
            // An answer that is the question about the paper means that every choice passed the
            // report's checks.
            QTest::addRow("grupo de la vacuna que sigue, %s", como)
                << raton << 16 << QStringList{} << QStringList{"cmbVac=ANTIPOLIO", "cmbGrupoEdadXVac=" + menores}
                << QStringLiteral("cmbVac=ROTAVIRUS") << QStringList{"cmbGrupoEdadXVac=" + menores}
                << QStringList{preguntaPapel(16)};
            QTest::addRow("grupo de la vacuna que no sigue, %s", como)
                << raton << 16 << QStringList{} << QStringList{"cmbVac=ANTIPOLIO", "cmbGrupoEdadXVac=" + uno}
                << QStringLiteral("cmbVac=ROTAVIRUS") << QStringList{"cmbGrupoEdadXVac="}
                << QStringList{"Debe seleccionar el grupo de edad"};
            // The second dose exists for both vaccines, ANTIPOLIO having three and ROTAVIRUS two,
            // so kind and number stay.
            QTest::addRow("grupo y aplicación que siguen, %s", como)
                << raton << 13 << detalle << vacuna121 + QStringList{"cmbTipoAplic=DOSIS", "cmbNumAplic=2"}
                << QStringLiteral("cmbVac=ROTAVIRUS")
                << QStringList{"cmbGrupoEdad_Ter=" + menores, "cmbTipoAplic=DOSIS", "cmbNumAplic=2"}
                << QStringList{preguntaPapel(121)};
            // ROTAVIRUS has no boosters. The kind goes and the number with it, and the refusal
            // names the kind because it is checked first.
            QTest::addRow("refuerzo que no sigue, %s", como)
                << raton << 13 << detalle << vacuna121 + QStringList{"cmbTipoAplic=REFUERZO", "cmbNumAplic=1"}
                << QStringLiteral("cmbVac=ROTAVIRUS") << QStringList{"cmbTipoAplic=", "cmbNumAplic="}
                << QStringList{QString::fromUtf8("Debe seleccionar el tipo de aplicación")};
            // Dose 3 is beyond ROTAVIRUS's two: the kind "DOSIS" is still offered and stays, and
            // only the number is emptied.
            QTest::addRow("dosis que no sigue, %s", como)
                << raton << 13 << detalle << vacuna121 + QStringList{"cmbTipoAplic=DOSIS", "cmbNumAplic=3"}
                << QStringLiteral("cmbVac=ROTAVIRUS") << QStringList{"cmbTipoAplic=DOSIS", "cmbNumAplic="}
                << QStringList{QString::fromUtf8("Debe seleccionar el numero de aplicación")};
            // Here the kind changes and the vaccine stays. Number 1 exists among ANTIPOLIO's three
            // doses and also among its two boosters, so it is kept.
            QTest::addRow("número del otro tipo, %s", como)
                << raton << 13 << detalle << vacuna121 + QStringList{"cmbTipoAplic=DOSIS", "cmbNumAplic=1"}
                << QStringLiteral("cmbTipoAplic=REFUERZO") << QStringList{"cmbNumAplic=1"}
                << QStringList{preguntaPapel(121)};
            QTest::addRow("grupo del mapa que sigue, %s", como)
                << raton << 13 << QStringList{"optMapa"}
                << QStringList{"cmbVac_Mapa=ANTIPOLIO", "cmbGEdad_Mapa=" + menores} << QStringLiteral("cmbVac_Mapa=ROTAVIRUS")
                << QStringList{"cmbGEdad_Mapa=" + menores} << QStringList{"No existe poblacion"};
            QTest::addRow("grupo del mapa que no sigue, %s", como)
                << raton << 13 << QStringList{"optMapa"}
                << QStringList{"cmbVac_Mapa=ANTIPOLIO", "cmbGEdad_Mapa=" + uno} << QStringLiteral("cmbVac_Mapa=ROTAVIRUS")
                << QStringList{"cmbGEdad_Mapa="} << QStringList{"Debe seleccionar el grupo de edad"};
            QTest::addRow("administradora que sigue, %s", como)
                << raton << 15 << QStringList{} << QStringList{"cmbRegimen=CONTRIBUTIVO", "cmbEPS=SALUD UNO"}
                << QStringLiteral("cmbRegimen=ESPECIAL") << QStringList{"cmbEPS=SALUD UNO"}
                << QStringList{preguntaPapel(15)};
            // The insurer is emptied and the report still goes on to the question about the paper,
            // since an insurer is an optional filter in report 15.
            QTest::addRow("administradora que no sigue, %s", como)
                << raton << 15 << QStringList{} << QStringList{"cmbRegimen=CONTRIBUTIVO", "cmbEPS=SALUD DOS"}
                << QStringLiteral("cmbRegimen=ESPECIAL") << QStringList{"cmbEPS="} << QStringList{preguntaPapel(15)};
            // ANA RUIZ is registered with the first institution, yet she stays after the change to
            // the second. The answer concerns the period, which was not typed, and so comes after
            // the checks of the places.
            QTest::addRow("vacunador de otra institución, %s", como)
                << raton << 19 << QStringList{}
                << QStringList{"cmbDepto=ANTIOQUIA", "cmbMpio=MEDELLIN", "cmbIPS=HOSPITAL GENERAL", "cmbVacunador=ANA RUIZ"}
                << QStringLiteral("cmbIPS=CLINICA D'ORO") << QStringList{"cmbVacunador=ANA RUIZ"}
                << QStringList{"Debe suministrar el dia inicial"};
            QTest::addRow("vacunador del otro biológico, %s", como)
                << raton << 19 << QStringList{} << QStringList{"cmbBiol=POLIO ORAL", "cmbVacunador=ANA RUIZ"}
                << QStringLiteral("cmbBiol=ROTAVIRUS ORAL") << QStringList{"cmbVacunador=ANA RUIZ"}
                << QStringList{"Dede seleccionar el departamento"};
            // LUIS PAZ has a dose of the first biological only, so he is no longer offered for the
            // second. The answer is about the department, because this row chooses no place.
            QTest::addRow("vacunador que no aplicó el otro biológico, %s", como)
                << raton << 19 << QStringList{} << QStringList{"cmbBiol=POLIO ORAL", "cmbVacunador=LUIS PAZ"}
                << QStringLiteral("cmbBiol=ROTAVIRUS ORAL") << QStringList{"cmbVacunador="}
                << QStringList{"Dede seleccionar el departamento"};
            QTest::addRow("municipio de otro departamento, %s", como)
                << raton << 62 << QStringList{} << QStringList{"cmbDepto=ANTIOQUIA", "cmbMpio=MEDELLIN"}
                << QStringLiteral("cmbDepto=ATLANTICO") << QStringList{"cmbMpio="}
                << QStringList{"Debe seleccionar un municipio"};
        }
    }
    // Adds to the fixture whatever the rows need, then performs the steps, makes the one change
    // and compares the dependent lists twice, before and after "&Generar".
    void eleccionQueRecarga()
    {
        QFETCH(bool, raton);
        QFETCH(int, id);
        QFETCH(QStringList, opciones);
        QFETCH(QStringList, pasos);
        QFETCH(QString, cambio);
        QFETCH(QStringList, quedan);
        QFETCH(QStringList, respuesta);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        QVERIFY(programacionLactantes());
        // both vaccines' groups serve the other reports too, ROTAVIRUS's has a range for the map,
        // ANTIPOLIO has three doses and two boosters, ROTAVIRUS two doses
        QVERIFY(sql(QStringLiteral("UPDATE tblGruposEdadXVac SET logOtrosProp = ?"), {true}));
        // Dose 1 of ROTA in group G010 gets a range, without which the map row would end for lack
        // of a range and not at the population.
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, "
                                   "intNumApli, strTipo) VALUES ('ROTA', 'G010', 'D', 1, 'R')")));
        QVERIFY(sql(QStringLiteral("UPDATE tblVacunas SET intCantidosis = 3, intCantiref = 2, intCantAdi = 0 "
                                   "WHERE strCodVacuna = 'VOP'")));
        QVERIFY(sql(QStringLiteral("UPDATE tblVacunas SET intCantidosis = 2, intCantiref = 0, intCantAdi = 0 "
                                   "WHERE strCodVacuna = 'ROTA'")));
        // SALUD UNO serves the contributory and the special regimes, SALUD DOS only the contributory one
        QVERIFY(sql(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES "
                                   "('057', 'EPS001', 'SALUD UNO'), ('057', 'EPS002', 'SALUD DOS')")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES "
                                   "('057', 'EPS001', '1'), ('057', 'EPS001', '4'), ('057', 'EPS002', '1')")));
        QVERIFY(sql(QStringLiteral("INSERT INTO tblVacunadores (strCodPrestador, strCodVacunador, strNomVacunador) "
                                   "VALUES ('050010000001', 'V1', 'ANA RUIZ'), ('050010000002', 'V2', 'LUIS PAZ')")));
        // ANA RUIZ applied both biologicals, LUIS PAZ only the oral polio
        QVERIFY(sql(QStringLiteral("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'POLIO ORAL'), "
                                   "('B2', 'ROTAVIRUS ORAL')")));
        // One vaccinated person is enough, to carry the doses that tie each vaccinator to a
        // biological.
        QVERIFY(sql(QStringLiteral(
            "INSERT INTO tblUsuarios (strCodTipoId, strNumDoc, strApellido1, strNombre1, strSexo, intValorEdad, "
            "strUnidadMediEdad, dtmFecNac, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "logUsrActivo, logEmbarazada) VALUES ('RC', 'A1', 'ALDANA', 'ANA', 'F', 1, '1', '2013/01/15', '057', '01', "
            "'05', '01', '001', TRUE, FALSE)")));
        // The parameters are the vaccine, the number of the dose, the biological and the
        // vaccinator, who is recorded by name and not by code.
        const QString dosis = QStringLiteral(
            "INSERT INTO tblHistoria_Vac (strCodTipoId, strNumDoc, strCodVacuna, strCodTipoApli, intValorApli, "
            "strFechaVacuna, strCodBiol, strNomVacunador) VALUES ('RC', 'A1', ?, 'D', ?, '2013/03/15', ?, ?)");
        QVERIFY(sql(dosis, {"VOP", 1, "B1", "ANA RUIZ"}) && sql(dosis, {"VOP", 2, "B1", "LUIS PAZ"}) &&
                sql(dosis, {"ROTA", 1, "B2", "ANA RUIZ"}));
        MensajesGuionados mensajes;
        auto w = abrir(id);
        const Usuario u{w.get(), raton};
        // The options are simply clicked in both kinds of row; raton decides only how the lists
        // and "&Generar" are worked.
        for (const QString& o : opciones)
            clic(control<QAbstractButton>(w.get(), o));
        // Takes the part before the first equals sign as the list; nombre takes the rest.
        // "cmbNumAplic=" therefore gives an empty name, which is what an emptied list shows.
        auto lista = [&](const QString& par) { return control<QComboBox>(w.get(), par.section(QLatin1Char('='), 0, 0)); };
        auto nombre = [](const QString& par) { return par.section(QLatin1Char('='), 1); };
        // Choosing in the next list moves the focus there, and that is how the previous one is
        // left.
        for (const QString& p : pasos)
            u.elegir(lista(p), nombre(p));
        u.elegir(lista(cambio), nombre(cambio));
        // The changed list is still in hand, so the comparisons that follow speak of the choice
        // alone and not of the leave step.
        QCOMPARE(QApplication::focusWidget(), lista(cambio));
        for (const QString& q : quedan)
            QCOMPARE(lista(q)->currentText(), nombre(q));
        // a report that runs asks for its paper: not now
        if (respuesta == QStringList{preguntaPapel(w->numero())})
            mensajes.responder(Respuesta::No);
        u.generar();
        // The exact list of texts: one more message, or another refusal before the expected one,
        // fails the row.
        QCOMPARE(mensajes.textos(), respuesta);
        QCOMPARE(mensajes.respuestasPendientes(), 0);
        // Compared again because "&Generar" takes the list still in hand and could reload its
        // dependants a second time.
        for (const QString& q : quedan)
            QCOMPARE(lista(q)->currentText(), nombre(q));
    }

    // The risk evaluation's classes stand from the lowest risk to the highest, as the
    // map's legend does; each caption chooses its own class, clicked or reached with
    // the arrows and Space.
    void clasesDeRiesgo_data()
    {
        QTest::addColumn<bool>("raton");
        QTest::newRow("teclado") << false;
        QTest::newRow("ratón") << true;
    }
    void clasesDeRiesgo()
    {
        QFETCH(bool, raton);
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(88);
        QList<QRadioButton*> opciones = w->opciones().optCob;
        // The order on the screen is not the order of the indexes: by index the options stand 0,
        // 2, 1, 3, as the tab order of 88 shows. Positions are mapped to the window so that they
        // can be compared whatever the parent of each button.
        std::sort(opciones.begin(), opciones.end(), [&](QRadioButton* a, QRadioButton* b) {
            return a->mapTo(w.get(), QPoint()).y() < b->mapTo(w.get(), QPoint()).y();
        });
        QStringList textos;
        for (QRadioButton* o : opciones)
            textos << o->text();
        QCOMPARE(textos, QStringList({"Utiles", "Bajo Riesgo", "Alto Riesgo", "Criticas"}));
        // The classes in the same order as the captions above, so that position i of both belongs
        // to the same option.
        const ModReportes::ClaseRiesgo clases[] = {ModReportes::ClaseRiesgo::Ideal, ModReportes::ClaseRiesgo::Util,
                                                   ModReportes::ClaseRiesgo::Riesgo, ModReportes::ClaseRiesgo::Critico};
        // The starting point for the arrows, which move on from the button that has the focus.
        opciones[0]->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < opciones.size(); ++i) {
            if (raton) {
                QTest::mouseClick(opciones[i], Qt::LeftButton, {}, QPoint(6, opciones[i]->height() / 2));
            } else {
                // the arrows walk the options as they stand
                if (i > 0)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                QCOMPARE(QApplication::focusWidget(), opciones[i]);
                QTest::keyClick(opciones[i], Qt::Key_Space);
            }
            QVERIFY2(opciones[i]->isChecked(), qPrintable(textos[i]));
            // Compared through their texts so that a failure prints the names of both classes.
            QCOMPARE(ModReportes::textoClaseRiesgo(ModReportes::claseRiesgoElegida(w->peticion())),
                     ModReportes::textoClaseRiesgo(clases[i]));
        }
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The lock's read failing for a bound user: the error is reported and the
    // window does not open, so no report runs with the lists unlocked.
    void bloqueoQueNoSeLee()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        // Renaming the table makes the read fail as a database error, which differs from
        // bloqueoSinFila(), where the read works and finds no row.
        QVERIFY(sql(QStringLiteral("ALTER TABLE tblPrestador RENAME TO tblPrestador_fuera")));
        gCodIPSUsuario = QStringLiteral("050010000001");
        // The window is built by hand because abrir() would show it and wait for it to become
        // active, while this one must not get that far.
        gTipoReporte = 19;
        frmConfig_Reportes w;
        QVERIFY(!w.cargada());
        QVERIFY(!mensajes.textos().isEmpty());
        QVERIFY2(mensajes.textos().last().startsWith(QStringLiteral("Ha ocurrido un Error en frmConfig_Reportes(Form_Load)")),
                 qPrintable(mensajes.textos().join(QLatin1Char('\n'))));
        // The table gets its name back before the test database is torn down.
        QVERIFY(sql(QStringLiteral("ALTER TABLE tblPrestador_fuera RENAME TO tblPrestador")));
    }

    // Three attempts to leave: the button answered with No, Escape answered with No, and the
    // button answered with Yes. Escape matters because a QDialog rejects itself on that key by
    // default, which would skip the question.
    void cerrar()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(15);
        mensajes.responder(Respuesta::No);
        clic(w->botones().cmdCerrar);
        QVERIFY(w->isVisible());
        mensajes.responder(Respuesta::No);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        mensajes.responder(Respuesta::Si);
        clic(w->botones().cmdCerrar);
        QVERIFY(!w->isVisible());
        // The same question three times and nothing else, so Escape goes through the same step as
        // the button.
        QCOMPARE(mensajes.textos(), QStringList(3, QStringLiteral("Está seguro de salir de reportes ?")));
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // The boxes' rules when left, and again at "&Generar".
    void cajas()
    {
        // Goes through the rules of the date boxes in four parts: values refused, the zero added
        // to a single digit, the start year copied to the final one, and the final day cut to the
        // month.
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        auto w = abrir(112);
        const PeriodosReporte& per = w->periodos();
        struct Caso {
            QLineEdit* caja;
            QString texto;
            QString mensaje;
        };
        // The cases cover values out of range (0, 13, 32), text that is not a number ("1-" and
        // "-") and a year of two digits. The month's length is not judged here: day 31 passes this
        // rule for any month.
        const QList<Caso> casos{{per.txtDia_Ini, QStringLiteral("0"), QStringLiteral("El día inicial debe estar entre 1 y 31")},
                                {per.txtDia_Ini, QStringLiteral("1-"), QStringLiteral("El día inicial debe estar entre 1 y 31")},
                                {per.txtMes_Ini, QStringLiteral("13"), QStringLiteral("El mes inicial debe estar entre 1 y 12")},
                                {per.txtDia_Fin, QStringLiteral("32"), QStringLiteral("El día final debe estar entre 1 y 31")},
                                {per.txtMes_Fin, QStringLiteral("-"), QStringLiteral("El mes final debe estar entre 1 y 12")},
                                {per.txtAno_Fin, QStringLiteral("20"), QStringLiteral("El año final debe contener cuatro dígitos")}};
        for (const Caso& c : casos) {
            mensajes.limpiar();
            escribir(c.caja, c.texto);
            // a full box moves on and so is left already; leaving it again says it again
            QCOMPARE(w->reglaCaja(c.caja), false);
            QVERIFY(!mensajes.textos().isEmpty());
            for (const QString& t : mensajes.textos())
                QCOMPARE(t, c.mensaje);
            QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
            // "&Generar" repeats it and builds nothing
            mensajes.limpiar();
            // The content refused above is still in the box, so "&Generar" meets it without the
            // box being typed again.
            atajo(w.get(), Qt::Key_G);
            QVERIFY(!mensajes.textos().isEmpty());
            for (const QString& t : mensajes.textos())
                QCOMPARE(t, c.mensaje);
            // Emptied and passed through its rule so that the next case starts without this wrong
            // value; any message it gives is discarded by the clearing at the start of the loop.
            c.caja->clear();
            w->reglaCaja(c.caja);
        }
        // one digit gets its zero
        mensajes.limpiar();
        escribir(per.txtDia_Ini, QStringLiteral("7"));
        QVERIFY(w->reglaCaja(per.txtDia_Ini));
        QCOMPARE(per.txtDia_Ini->text(), QStringLiteral("07"));
        // a start year of three characters is refused and not copied
        escribir(per.txtAno_Fin, QStringLiteral("2010"));
        // The final year holds 2010 before the start year is typed. The refused "201" must leave
        // it alone, and the valid 2012 then replaces it.
        w->reglaCaja(per.txtAno_Fin);
        escribir(per.txtAno_Ini, QStringLiteral("201"));
        QCOMPARE(w->reglaCaja(per.txtAno_Ini), false);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("El año inicial debe contener cuatro dígitos")});
        QCOMPARE(per.txtAno_Fin->text(), QStringLiteral("2010"));
        escribir(per.txtAno_Ini, QStringLiteral("2012"));
        QVERIFY(w->reglaCaja(per.txtAno_Ini));
        QCOMPARE(per.txtAno_Fin->text(), QStringLiteral("2012"));
        // the final day past the month's length becomes its last day; a real day stays
        const QList<std::tuple<QString, QString, QString, QString>> dias{
            {QStringLiteral("31"), QStringLiteral("02"), QStringLiteral("2012"), QStringLiteral("29")},
            {QStringLiteral("29"), QStringLiteral("01"), QStringLiteral("2013"), QStringLiteral("29")},
            {QStringLiteral("31"), QStringLiteral("04"), QStringLiteral("2013"), QStringLiteral("30")}};
        // The typing order is day, month, year, and the year's rule does the cutting because the
        // length of a month needs all three. 31/02/2012 becomes the 29th, 2012 being a leap year,
        // 31/04/2013 becomes the 30th, and 29/01/2013 stays.
        for (const auto& [dia, mes, ano, queda] : dias) {
            escribir(per.txtDia_Fin, dia);
            escribir(per.txtMes_Fin, mes);
            escribir(per.txtAno_Fin, ano);
            QVERIFY(w->reglaCaja(per.txtAno_Fin));
            QCOMPARE(per.txtDia_Fin->text(), queda);
        }
    }

    // The summary windows' preset: names shown, codes held, one month in both rows,
    // the kind of summary, "&Generar" first.
    void preestablecido()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        // Here the number comes through the constructor and not through gTipoReporte, the way a
        // caller with a preset opens the window.
        frmConfig_Reportes w(nullptr, 43);
        PresetReporte p;
        p.pais = QStringLiteral("COLOMBIA");
        p.codPais = QStringLiteral("057");
        p.depto = QStringLiteral("ANTIOQUIA");
        p.codDepto = QStringLiteral("05");
        p.codRegion = QStringLiteral("01");
        p.mpio = QStringLiteral("MEDELLIN");
        p.codMpio = QStringLiteral("001");
        p.codSubReg = QStringLiteral("01");
        p.ips = QStringLiteral("HOSPITAL GENERAL");
        p.codIPS = QStringLiteral("050010000001");
        p.ano = QStringLiteral("2013");
        p.mes = QStringLiteral("05");
        p.tipo = QStringLiteral("Automático");
        // Applied before the window is shown, so the user sees it already filled and the focus can
        // start on "&Generar".
        w.preestablecer(p);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const PeticionReporte r = w.peticion();
        QCOMPARE(r.depto, QStringLiteral("05"));
        QCOMPARE(r.mpio, QStringLiteral("001"));
        QCOMPARE(r.ips, QStringLiteral("050010000001"));
        // Year and month of both rows joined: 2013 and 05 twice. The preset gives a single month,
        // which has to fill the start and the end.
        QCOMPARE(r.anoRes + r.mesRes + r.anoResHasta + r.mesResHasta, QStringLiteral("201305201305"));
        // "Automático" is the third option of the kinds of summary, after "Total" and "Manual",
        // hence 2.
        QCOMPARE(r.tipoResumen, 2);
        QCOMPARE(w.geografia().cmbMpio->currentText(), QStringLiteral("MEDELLIN"));
        QCOMPARE(QApplication::focusWidget(), w.botones().cmdGenerar);
    }

    // Report 51, the cold-chain equipment: the place alone in a frame without
    // caption; "&Generar" without a department refuses, then prints the equipment of
    // the institutions of the place chosen, as far down as it is chosen.
    void inventarioDeEquipos_data() { VK_DATOS_MOTORES(); }
    // Grows the place step by step in one window and prints after each step, comparing the
    // selection formula as well as the printed text.
    void inventarioDeEquipos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(mundoReportes());
        const QString equipo = QStringLiteral("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo, "
                                              "strCodTipoEqui, strCODTIPOTEMP) VALUES (?, ?, ?, ?, ?)");
        QVERIFY(sql(QStringLiteral("INSERT INTO tblTiposEquipos (strCodTipoEqui, strNomTipoEqui) VALUES ('01', 'NEVERA'), "
                                   "('02', 'CONGELADOR')")));
        // The equipment code 01 is used by three institutions, so a piece of equipment is known
        // only by its code together with its institution. The last one lies in department 08 and
        // must never appear below.
        QVERIFY(sql(equipo, {"01", "050010000001", "NEVERA GENERAL", "01", "01"}));
        QVERIFY(sql(equipo, {"02", "050010000001", "CONGELADOR GENERAL", "02", "02"}));
        QVERIFY(sql(equipo, {"01", "050010000002", "NEVERA DORO", "01", "01"}));
        QVERIFY(sql(equipo, {"01", "080010000001", "NEVERA NORTE", "01", "01"}));
        MensajesGuionados mensajes;
        auto w = abrir(51);
        QVERIFY(w->geografia().fraGeografica->title().isEmpty());
        QVERIFY(w->geografia().lblDepto->font().bold());

        clic(w->botones().cmdGenerar);
        QCOMPARE(mensajes.textos(), QStringList{QStringLiteral("Debe seleccionar un departamento")});
        QCOMPARE(QApplication::focusWidget(), w->geografia().cmbDepto);
        // The refusal comes before any preview is built.
        QCOMPARE(w->informe().ventana(), nullptr);

        // One step: the list and the name chosen, the selection formula expected, and the texts
        // that must and must not be on the pages.
        struct Paso {
            const char* lista;
            QString nombre;
            QString seleccion;
            QStringList impresos, ausentes;
        };
        // Each step keeps the previous choices, so the formula gains one condition at a time.
        // MEDELLIN prints the same equipment as ANTIOQUIA, since both institutions are there; only
        // the formula tells them apart. The institution then leaves out NEVERA DORO.
        const QList<Paso> pasos{
            {"cmbDepto", QStringLiteral("ANTIOQUIA"),
             QStringLiteral("{tblPrestador.strCodPais} ='057' AND {tblPrestador.strCodDepto} ='05'"),
             {"HOSPITAL GENERAL", "NEVERA GENERAL", "CONGELADOR GENERAL", "CONGELACION", "CLINICA D'ORO", "NEVERA DORO"},
             {"NEVERA NORTE"}},
            {"cmbMpio", QStringLiteral("MEDELLIN"),
             QStringLiteral("{tblPrestador.strCodPais} ='057' AND {tblPrestador.strCodDepto} ='05' AND "
                            "{tblPrestador.strCodMpio} ='001'"),
             {"NEVERA GENERAL", "NEVERA DORO"}, {"NEVERA NORTE"}},
            {"cmbIPS", QStringLiteral("HOSPITAL GENERAL"),
             QStringLiteral("{tblPrestador.strCodPais} ='057' AND {tblPrestador.strCodDepto} ='05' AND "
                            "{tblPrestador.strCodMpio} ='001' AND {tblEquiFrio.strcodprestador} ='050010000001'"),
             {"NEVERA GENERAL", "CONGELADOR GENERAL"}, {"NEVERA DORO", "NEVERA NORTE"}},
        };
        for (const Paso& paso : pasos) {
            // Leaving the list is needed: it fills the next one, from which the following step
            // chooses.
            elegirYSalir(w.get(), w->findChild<QComboBox*>(QString::fromLatin1(paso.lista)), paso.nombre);
            mensajes.limpiar();
            mensajes.responder(Respuesta::Si);  // the paper
            clic(w->botones().cmdGenerar);
            QVERIFY2(w->informe().ventana(), qPrintable(mensajes.textos().join(QLatin1Char('/'))));
            QVERIFY(w->informe().archivo().endsWith(QStringLiteral("rpEquipos.rpt")));
            QCOMPARE(w->informe().formulaSeleccion(), paso.seleccion);
            // None of the report's 17 formulas is filled for 51: the place goes into the selection
            // alone.
            for (int i = 1; i <= 17; ++i)
                QVERIFY2(w->informe().formula(i).isEmpty(), qPrintable(w->informe().formula(i)));
            const QString t = reportes::textoDePaginas(w->informe().ventana()->paginasReporte());
            for (const QString& x : paso.impresos)
                QVERIFY2(t.contains(x), qPrintable(paso.nombre + QStringLiteral(": ") + x + QLatin1Char('\n') + t));
            for (const QString& x : paso.ausentes)
                QVERIFY2(!t.contains(x), qPrintable(paso.nombre + QStringLiteral(": ") + x + QLatin1Char('\n') + t));
            QCOMPARE(mensajes.textos(), QStringList{preguntaPapel(51)});
            // Deleted so that the next step's check of ventana() is about its own preview.
            delete w->informe().ventana();
        }

        // an institution without a municipality adds nothing to the department
        PeticionReporte p = w->peticion();
        // Only the municipality's name is taken out of the request; the codes stay.
        // ajustarReporte() is then called without the window, and with no municipality named the
        // selection has to stop at the department.
        p.nombres.remove(QStringLiteral("cmbMpio"));
        ControlReporte c;
        QVERIFY(ajustarReporte(p, c));
        QCOMPARE(c.formulaSeleccion(), pasos[0].seleccion);
    }

    // The printer chosen is where the next preview starts; the system's default stays.
    void impresora()
    {
        BaseDatosPrueba bd;
        QVERIFY(mundoEn(bd, kMotorEscritorio));
        MensajesGuionados mensajes;
        // the user picks a printer that writes to a file
        struct Elige : DialogosGuionados {
            // Stands in for the print dialog. Naming an output file makes the printer recognisable
            // later without any real printer in the system.
            bool configurarImpresion(QWidget*, QPrinter& p) override
            {
                p.setOutputFileName(QDir::temp().filePath(QStringLiteral("oficina.pdf")));
                return true;
            }
        } dialogos;
        // Noted before the choice, to show afterwards that the system's default printer was not
        // changed.
        const QString antes = QPrinterInfo::defaultPrinterName();
        auto w = abrir(15);
        clic(w->botones().cmdConfigurar);
        QPrinter p;
        // A printer object that never passed through the dialog receives the chosen output, so the
        // choice is kept by the program and not by the window.
        reportes::prepararImpresora(p, reportes::Papel::Carta, false);
        QCOMPARE(p.outputFileName(), QDir::temp().filePath(QStringLiteral("oficina.pdf")));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), antes);
        // The chosen printer is kept for the whole program and cleanup() does not touch it, so the
        // test puts it back itself; later previews would otherwise start on the file.
        reportes::fijarImpresoraPrograma(QString());
    }
};

// Provides main() with a QApplication and runs the slots. The moc output is included after it
// because the class with Q_OBJECT is declared in this source and not in a header; without it the
// class would not link.
QTEST_MAIN(TstFrmConfigReportes)
#include "tst_frmConfig_Reportes.moc"
